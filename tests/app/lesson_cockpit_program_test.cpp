// Lessons keep the cockpit, in the running trainer on the bundled data, with
// the instructor's toolbar clicked as an instructor clicks it: the shipped
// first flight played to its end leaves the layout's CDU and MCP up; HOLD
// and its release in the segment that shows the MCP keep both, and the
// station then says why the aircraft stands frozen and FREEZE flies on; a
// panel an earlier segment showed stays when a later event that showed it
// again ends.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "build_paths.h"
#include "bundled_panel.h"
#include "exec/cxeq.h"
#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "ios/cios.h"
#include "ios/ios_names.h"
#include "lesson/clpn.h"
#include "lesson/lesson_model.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/window/lesson_services.h"

namespace {

const std::string kFirstFlight = TARVEN_BUILD_ROOT "/data/lessons/first-flight.lpn";

LessonPlayer& Player() { return CLPN::Instance()->player; }
IosStation& Station() { return CIOS::Instance()->station; }

std::string Segment() {
  const LessonRun* run = Player().CurrentRun();
  return Player().Running() && run && run->segment ? run->segment->label : "";
}

// The instructor: presses a button (of the toolbar unless told) in one frame and lets it go two
// frames later, through the window system's input path; the script runs
// every frame from kStart on.
class Instructor : public CXEQ {
 public:
  explicit Instructor(std::function<void(Instructor&)> script)
      : CXEQ("Instructor", nullptr, XEQ_RATE_EVERY_FRAME, 0), script_(std::move(script)) {}

  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    ++frames;
    if (pressed_ && frames == releaseAt_) {
      QTest::mouseRelease(pressed_, Qt::LeftButton, {}, at_);
      pressed_ = nullptr;
    }
    if (frames >= kStart && !closing) script_(*this);
    if (frames == kLastFrame) Close();
    return 1;
  }

  void Press(const char* hotspot, const char* panel = kIosToolbarPanel) {
    const YRDA_PANEL* p = YRDAfindShown(panel);
    auto* w = p ? static_cast<QWidget*>(p->window) : nullptr;
    const QPoint at = bundled::HotspotMiddle(panel, hotspot);
    if (!w || at.isNull() || pressed_) return;
    QTest::mousePress(w, Qt::LeftButton, {}, at);
    pressed_ = w, at_ = at, releaseAt_ = frames + 2;
    ++presses;
  }

  // NEXT where the lesson may go on, PAUSE (resume) where a Pause waits for
  // the instructor; one press in a while.
  void MoveOn() {
    if (frames < nextPress_) return;
    if (Station().in.lessonFreezeState) {
      Press(kIosLessonPauseHotspot);
    } else if (Station().lessonControlB.enabled) {
      Press(kIosLessonNextHotspot);
    } else {
      return;
    }
    nextPress_ = frames + 30;
  }

  void Screenshot(const char* variable) {
    if (const char* out = std::getenv(variable)) QGuiApplication::primaryScreen()->grabWindow(0).save(out);
  }

  void Close() {
    if (closing) return;
    closing = true;
    QCoreApplication::postEvent(static_cast<QWidget*>(XEQMainWindow), new QCloseEvent);
  }

  static constexpr int kStart = 40, kLastFrame = 2500;
  int frames = 0, presses = 0, mark = 0, stage = 0;
  bool closing = false;

 private:
  std::function<void(Instructor&)> script_;
  QWidget* pressed_ = nullptr;
  QPoint at_;
  int releaseAt_ = 0, nextPress_ = kStart + 30;
};

bool Shown(const char* panel) { return YRDApanelShown(panel); }

TEST(LessonCockpitInTheTrainer, TheFirstFlightPlayedToItsEndKeepsTheCduAndTheMcp) {
  std::vector<std::string> segments, trail;
  std::vector<std::string> missing;  // "SEGMENT: PANEL" where a layout panel was gone
  bool started = false, ended = false;
  Instructor instructor([&](Instructor& i) {
    if (i.frames == Instructor::kStart) {
      started = Player().StartLesson(kFirstFlight.c_str());
      return;
    }
    const std::string segment = Segment();
    if (!segment.empty() && (segments.empty() || segments.back() != segment)) segments.push_back(segment);
    if (!started) return i.Close();
    const LessonRun* run = Player().CurrentRun();
    const std::string where = segment + " " + std::to_string(run && run->event ? run->event->kind : -1) +
                              (Station().in.lessonFreezeState ? " paused" : "") +
                              (Station().lessonControlB.enabled ? " next" : "");
    if (trail.empty() || trail.back().substr(trail.back().find(' ') + 1) != where) {
      trail.push_back(std::to_string(i.frames) + " " + where);
      std::fprintf(stderr, "first flight: %s\n", trail.back().c_str());
    }
    if (i.frames == Instructor::kLastFrame - 1) i.Screenshot("TARVEN_FIRST_FLIGHT_SCREENSHOT");
    if (Player().Running()) {
      // The trainee sets the take-off flaps the lesson asks for.
      if (i.frames == Instructor::kStart + 10) i.Press("FLAP_5", "SMFLP");
      i.mark = i.frames;
      for (const char* p : {"CDUL", "MCP"})
        if (!Shown(p) && (missing.empty() || missing.back() != segment + ": " + p))
          missing.push_back(segment + ": " + p);
      i.MoveOn();
    } else if (i.frames == i.mark + 20) {
      // Whatever the lesson's end left to do has been done.
      ended = true;
      for (const char* p : {"CDUL", "MCP"})
        if (!Shown(p)) missing.push_back(std::string("after the lesson: ") + p);
      i.Screenshot("TARVEN_FIRST_FLIGHT_SCREENSHOT");
      i.Close();
    }
  });
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(bundled::RunTheTrainer(), 0);
  ASSERT_TRUE(started);
  EXPECT_TRUE(ended) << "the lesson did not end: " << ::testing::PrintToString(trail);
  // The instructor's NEXT takes it through every segment in its order.
  EXPECT_EQ(segments, (std::vector<std::string>{"PREFLIGHT", "MCP", "TAKEOFF", "DEBRIEF", "FLAPS"}));
  EXPECT_EQ(missing, std::vector<std::string>{});
}

TEST(LessonCockpitInTheTrainer, HoldAndReleaseKeepTheCduAndTheMcpAndFreezeThenFliesOn) {
  bool started = false, heldShown = false, releasedShown = false, frozenAfter = false, runsAfter = false;
  bool endShown = false;
  Instructor instructor([&](Instructor& i) {
    const CIOSOutput& out = Station().out;
    switch (i.stage) {
      case 0:
        started = Player().StartLesson(kFirstFlight.c_str());
        i.stage = started ? 1 : 9;
        break;
      case 1:  // NEXT to the MCP segment, then wait until its panel has played
        if (Segment() == "PREFLIGHT") i.MoveOn();
        if (Segment() == "MCP" && Player().CurrentRun()->event &&
            Player().CurrentRun()->event->kind != kKindPanel) {
          i.Press(kIosLessonHoldHotspot);
          i.stage = 2, i.mark = i.frames;
        }
        break;
      case 2:  // held
        if (i.frames == i.mark + 30) {
          heldShown = Shown("CDUL") && Shown("MCP");
          i.Press(kIosLessonHoldHotspot);
          i.stage = 3, i.mark = i.frames;
        }
        break;
      case 3:  // released: the held state comes back frozen
        if (i.frames == i.mark + 30) {
          releasedShown = Shown("CDUL") && Shown("MCP");
          frozenAfter = out.freeze == 1;
          i.Screenshot("TARVEN_HOLD_SCREENSHOT");
          i.Press(kIosFreezeHotspot);
          i.stage = 4, i.mark = i.frames;
        }
        break;
      case 4:
        if (i.frames == i.mark + 10) {
          runsAfter = out.freeze == 0;
          i.stage = 5;
        }
        break;
      case 5:  // NEXT ends the MCP segment
        if (Segment() == "MCP") i.MoveOn();
        if (Segment() == "TAKEOFF") i.stage = 6, i.mark = i.frames;
        break;
      case 6:
        if (i.frames == i.mark + 20) {
          endShown = Shown("CDUL") && Shown("MCP");
          i.Close();
        }
        break;
      default:
        i.Close();
        break;
    }
  });
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(bundled::RunTheTrainer(), 0);
  ASSERT_TRUE(started);
  EXPECT_TRUE(heldShown) << "the CDU or the MCP went while held";
  EXPECT_TRUE(releasedShown) << "the CDU or the MCP went after the release";
  EXPECT_TRUE(frozenAfter) << "the held state came back flying";
  EXPECT_TRUE(runsAfter) << "FREEZE did not let the aircraft fly on";
  EXPECT_TRUE(endShown) << "the MCP segment's end removed the CDU or the MCP";
  int notes = 0;
  for (const std::string& text : boxes.Texts()) notes += text == kIosHoldReleasedNote;
  EXPECT_EQ(notes, 1) << ::testing::PrintToString(boxes.Texts());
}

TEST(LessonCockpitInTheTrainer, APanelAnEarlierSegmentShowedStaysWhenALaterEventThatShowedItEnds) {
  // The highlight styles panel, shown by the first segment to stay and
  // shown again by the second to be removed at its end. The lesson has no
  // Free Play: the cockpit is locked, the instructor's toolbar is not.
  QLPE_Lesson lesson{};
  bool started = false, shownFirst = false, shownSecond = false, shownAfter = false;
  std::vector<int32_t> reached;  // the segment of each look
  Instructor instructor([&](Instructor& i) {
    switch (i.stage) {
      case 0: {
        QLPE_LessonNew(&lesson);
        TextCopy(lesson.fileName, TARVEN_BUILD_ROOT "/data/lessons/panels.lpn");
        QLPE_Segment* s = LessonPtr(lesson.firstSegment);
        for (int segment = 0; segment < 3; ++segment) {
          if (segment > 0) {
            QLPE_Segment* n = QLPE_SegmentAlloc();
            QLPE_SegmentInsert(s, n, 1);
            s = n;
          }
          if (segment < 2) {
            QLPE_Event* panel = QLPE_EventAlloc(kKindPanel);
            QLPE_PanelPart& p = QLPE_Part(panel)->panel;
            TextCopy(p.name, "HILITE");
            p.x = 340, p.y = 200, p.dx = 600, p.dy = 424;
            p.scaleX = p.scaleY = 1.0;
            p.removeAtEnd = segment == 1 ? 1 : 0;
            QLPE_SegmentAppendEvent(s, panel);
          }
          QLPE_Event* pause = QLPE_EventAlloc(kKindPause);
          QLPE_Part(pause)->pause.milliseconds = 600000;
          QLPE_SegmentAppendEvent(s, pause);
        }
        started = Player().StartLesson(&lesson);
        i.stage = started ? 1 : 9, i.mark = i.frames;
        break;
      }
      case 1:
      case 2:
      case 3:
        // Each segment waits at its Pause; NEXT ends it.
        if (Player().CurrentRun() && Player().CurrentRun()->event &&
            Player().CurrentRun()->event->kind == kKindPause && i.frames >= i.mark + 20) {
          const bool shown = Shown("HILITE");
          const int32_t segment = Player().CurrentRun()->segmentNumber;
          if (i.stage == 3) {
            reached.push_back(segment);
            shownAfter = shown;
            i.Screenshot("TARVEN_PANELS_SCREENSHOT");
            i.Close();
            break;
          }
          const int presses = i.presses;
          i.MoveOn();
          if (i.presses == presses) break;
          reached.push_back(segment);
          (i.stage == 1 ? shownFirst : shownSecond) = shown;
          ++i.stage, i.mark = i.frames;
        }
        break;
      default:
        i.Close();
        break;
    }
  });
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(bundled::RunTheTrainer(), 0);
  ASSERT_TRUE(started);
  // NEXT moved the lesson on each time.
  ASSERT_EQ(reached.size(), 3u);
  EXPECT_TRUE(reached[0] < reached[1] && reached[1] < reached[2]) << ::testing::PrintToString(reached);
  EXPECT_TRUE(shownFirst);
  EXPECT_TRUE(shownSecond);
  EXPECT_TRUE(shownAfter) << "the second segment's end removed the panel the first one showed";
}

}  // namespace
