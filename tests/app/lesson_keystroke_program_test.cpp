// A keystroke sequence in the running trainer on the bundled data: three CDU
// keys clicked as an author would while the recorder listens, the CDU moved
// elsewhere, then the recorded sequence played by a lesson through the
// panel library's press path; the CDU ends on the page the recording left.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <string>

#include "bundled_panel.h"
#include "cdu_panel.h"
#include "exec/cxeq.h"
#include "exec/main_window.h"
#include "fms/csfmfmc.h"
#include "ios/ios_names.h"
#include "lesson/clpn.h"
#include "lesson/keystroke_fields.h"
#include "lesson/keystroke_playback.h"
#include "lesson/keystroke_recorder.h"
#include "lesson/lesson_model.h"
#include "platform/lesson_overlays.h"
#include "support/message_capture.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"
#include "windows/yrda/window/mouse_queue.h"

// Two tasks that run once per frame inside the trainer act as the author, trainee or instructor,
// and the tests read what they stored after the trainer has closed. Each task counts its own run
// frames and ties every step to a frame number, so the gaps between steps are the time the panels
// and the lesson player get to work. The steps share one lesson event: the recorder fills its key
// sequence first, and the player gets the lesson only after recording is off. Failed lookups are
// collected as text, and each task posts the main window's close event.
extern CSFMFMC cSFMFMC1;

namespace {

// A snapshot held by value, so the pages seen at different frames can be compared after the
// trainer has ended. The page starts at -1, which marks a snapshot that was not taken.
struct CduState {
  int page = -1;
  std::string title, scratchpad;
};

// Copies row 0 as the title and the engine's scratch row as the scratchpad, 24 characters each.
// Zero cells become spaces, so both strings keep their full width and two snapshots compare
// character by character.
CduState ReadCdu() {
  CduState s;
  const SMcdu& engine = cSFMFMC1.Engine(0);
  s.page = engine.currentPage;
  for (int c = 0; c < 24; ++c) {
    s.title += engine.characters[c] ? engine.characters[c] : ' ';
    // The cells lie row after row in one array, so the scratch row begins at its row number times
    // the plane's column count.
    const char ch = engine.characters[engine.scratchRow * kCduPlaneColumns + c];
    s.scratchpad += ch ? ch : ' ';
  }
  return s;
}

class KeystrokeAuthor : public CXEQ {
 public:
  // Interactive: the lesson waits for the trainee, who clicks the keys again.
  explicit KeystrokeAuthor(bool interactiveRun)
      : CXEQ("KeystrokeAuthor", nullptr, XEQ_RATE_EVERY_FRAME, 0), interactive(interactiveRun) {}

  // Only run calls advance the frame count; other kinds return at once and leave the timetable
  // untouched.
  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    ++frames;
    // Frame 0 of the timetable is the 40th run call. Before that f is negative and matches none of
    // the steps.
    const int f = frames - kStart;
    if (f == 0) {
      QLPE_LessonNew(&lesson);
      event = QLPE_EventAlloc(kKindKeySequence);
      QLPE_SegmentAppendEvent(LessonPtr(lesson.firstSegment), event);
      QLPE_KeySequence& keys = QLPE_Part(event)->keys;
      // The cast wraps -1 to 255, the largest value the byte can hold.
      keys.speed = static_cast<uint8_t>(-1);  // immediate selection
      keys.interactive = interactive ? 1 : 0;
      keys.attempts = 0;  // the hint at once
      keys.highlightWidth = 3;
      // Red is in the low byte of this value; RedIn later looks for red pixels, not blue ones.
      keys.highlightColour = 0x0000FF;
      // The recorder writes straight into the event's own sequence, so the lesson already holds
      // the keystrokes when it is played. The event must therefore stay alive through recording
      // and playback.
      QLPE_KeyseqRec.sequence = &keys;
      QLPE_KeyseqRec.selected = nullptr;
      QLPE_KeyseqRec.recording = true;
      QLPE_KeyseqEvClockReset();
    }
    // Recorded: DEP ARR, A, INIT REF; then CLR and MENU move the CDU away.
    const char* legends[] = {"DEP\nARR", "A", "INIT\nREF", "CLR", "MENU"};
    // Each key is pressed for two frames. The recorded keys go down at 1, 5 and 9 and come up at
    // 3, 7 and 11; CLR and MENU go down at 21 and 25 and come up at 23 and 27.
    for (int i = 0; i < 5; ++i) {
      const int at = i < 3 ? 1 + 4 * i : 9 + 4 * i;
      if (f == at) Click(legends[i], true);
      if (f == at + 2) Click(legends[i], false);
    }
    // Recording stops one frame after the release of INIT REF at 11, so that release still belongs
    // to the sequence, and well before CLR at 21, which must stay out of it.
    if (f == 12) QLPE_KeyseqRec.recording = false;
    // This must come before the press of CLR at 21: the snapshot has to show what the three
    // recorded keys alone left on the CDU.
    if (f == 20) {
      afterRecording = ReadCdu();
      // Walks the linked keystrokes in order and joins their labels with semicolons, so the test
      // can compare the whole recording as one string.
      for (const QLPE_Keystroke* k = LessonPtr(QLPE_Part(event)->keys.first); k; k = LessonPtr(k->next))
        recorded += QLPE_KeyseqEvLabel(*k) + ";";
    }
    // MENU came up at 27, so the CDU has had seven frames to change page before this snapshot is
    // taken and the lesson starts.
    if (f == 34) {
      beforePlayback = ReadCdu();
      CLPN* clpn = CLPN::Instance();
      started = clpn && clpn->player.StartLesson(&lesson);
    }
    // Four frames after the start and two before the trainee's first press at 40, so the lesson is
    // still waiting at its first key when the hint is captured.
    if (interactive && f == 38) {
      hintFrames = PlatformHintFrameCount();
      YRDA_PANEL* cdu = YRDAfindPanel(YRDAstate().topPanel, "CDUL");
      if (cdu && cdu->window) hinted = static_cast<QWidget*>(cdu->window)->grab().toImage();
    }
    // The trainee repeats only the three recorded keys, pressing at 40, 44 and 48 and releasing
    // two frames later.
    for (int i = 0; interactive && i < 3; ++i) {
      if (f == 40 + 4 * i) Click(legends[i], true);
      if (f == 42 + 4 * i) Click(legends[i], false);
    }
    // Latches the first frame on which the player is found stopped. A lesson that did not start
    // also counts as ended here, which is why the tests check started first.
    if (f > 34 && !ended && CLPN::Instance() && !CLPN::Instance()->player.Running()) {
      ended = true;
      endFrame = f;
    }
    // Waits four frames after the end before reading the CDU, so that the effect of the last key
    // can still arrive. The close event is posted, not sent, so it is handled after this call has
    // returned; Qt takes ownership of it.
    if (ended && f == endFrame + 4) {
      afterPlayback = ReadCdu();
      QCoreApplication::postEvent(static_cast<QWidget*>(XEQMainWindow), new QCloseEvent);
    }
    // A limit for a sequence that does not end: the trainer still closes, and the test fails on
    // ended instead of hanging.
    if (f == 400 && !ended)
      QCoreApplication::postEvent(static_cast<QWidget*>(XEQMainWindow), new QCloseEvent);
    return 1;
  }

  // Turns a legend into the key's hotspot name, finds that hotspot on the CDU and sends the mouse
  // event to the middle of its current rectangle.
  void Click(const char* legend, bool press) {
    std::string hotspot;
    for (const panelart::cdu::Key& k : panelart::cdu::Keys(cSFMFMC1.options.pageModeA))
      if (k.legend == legend) hotspot = k.name;
    YRDA_PANEL* cdu = YRDAfindPanel(YRDAstate().topPanel, "CDUL");
    auto* window = cdu ? static_cast<QWidget*>(cdu->window) : nullptr;
    const YRDA_HOTSPOT* h = YRDAfindHotspot(YRDAstate().topPanel, "CDUL", hotspot.c_str());
    if (!window || !h) {
      // Noted as text rather than asserted here, so the run goes on to its close step and the test
      // reports the legend afterwards.
      missing += std::string(legend) + ";";
      return;
    }
    // The position is relative to the panel's window; edges at 100 and 140, for example, give 120.
    const QPoint at((h->rectCurrent.left + h->rectCurrent.right) / 2,
                    (h->rectCurrent.top + h->rectCurrent.bottom) / 2);
    if (press)
      QTest::mousePress(window, Qt::LeftButton, {}, at);
    else
      QTest::mouseRelease(window, Qt::LeftButton, {}, at);
  }

  static constexpr int kStart = 40;
  bool interactive = false;
  int hintFrames = 0;
  QImage hinted;
  int frames = 0, endFrame = 0;
  bool started = false, ended = false;
  QLPE_Lesson lesson{};
  QLPE_Event* event = nullptr;
  std::string recorded, missing;
  CduState afterRecording, beforePlayback, afterPlayback;
};

// The author is not handed to the trainer, yet its Run is called during the run, so it has to be
// constructed before RunTheTrainer and outlive it.
TEST(KeystrokesInTheTrainer, ThreeRecordedCduKeysPlayedBackLeaveTheCduOnTheRecordedPage) {
  KeystrokeAuthor author(false);
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(bundled::RunTheTrainer(), 0);
  EXPECT_EQ(author.missing, "");
  // Each key gives a press and a release, six entries for three keys. CLR and MENU are absent
  // because recording had ended before they were clicked.
  EXPECT_EQ(author.recorded,
            "#Sel CDUL DepArrFansK;#Rel CDUL DepArrFansK;#Sel CDUL A;#Rel CDUL A;#Sel CDUL InitRefK;"
            "#Rel CDUL InitRefK;");
  ASSERT_TRUE(author.started);
  ASSERT_TRUE(author.ended) << "the sequence did not end";
  // Without this check the comparisons below would also hold if playback did nothing and the CDU
  // had simply stayed where it was.
  EXPECT_NE(author.beforePlayback.page, author.afterRecording.page) << "MENU did not move the CDU away";
  EXPECT_EQ(author.afterPlayback.page, author.afterRecording.page);
  EXPECT_EQ(author.afterPlayback.title, author.afterRecording.title);
  EXPECT_EQ(author.afterPlayback.scratchpad, author.afterRecording.scratchpad);
  EXPECT_NE(author.afterRecording.scratchpad.find('A'), std::string::npos)
      << author.afterRecording.scratchpad;
}

// Red pixels (the hint's colour) in the picture.
int RedIn(const QImage& image) {
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      // All three limits are strict: 255, 0, 0 counts, while 200, 0, 0 does not.
      if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60) ++red;
    }
  return red;
}

TEST(KeystrokesInTheTrainer, AnInteractiveSequenceHintsAtTheFirstKeyAndEndsWhenTheTraineeHasClickedThemAll) {
  KeystrokeAuthor author(true);
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(bundled::RunTheTrainer(), 0);
  EXPECT_EQ(author.missing, "");
  ASSERT_TRUE(author.started);
  EXPECT_EQ(author.hintFrames, 1) << "the hint frames the first key only";
  EXPECT_GT(RedIn(author.hinted), 50) << "no hint drawn on the CDU";
  if (const char* out = std::getenv("TARVEN_PANEL_SCREENSHOT")) author.hinted.save(out);
  ASSERT_TRUE(author.ended) << "the sequence did not end";
  // The third key goes down at frame 40 + 4 * 2 = 48, so an earlier end would mean the lesson did
  // not wait for it.
  EXPECT_GE(author.endFrame, 40 + 8) << "it ended before the last key was clicked";
  EXPECT_EQ(author.afterPlayback.page, author.afterRecording.page);
  EXPECT_EQ(author.afterPlayback.scratchpad, author.afterRecording.scratchpad);
}

// While a lesson demonstrates a keystroke on the CDU at the slowest
// pointer speed, the instructor presses the toolbar's PAUSE and the trainee
// a CDU key: the panels keep the trainee's press out, the toolbar's reaches
// the library's press queue and pauses the lesson.
class ControlsDuringDemonstration : public CXEQ {
 public:
  ControlsDuringDemonstration() : CXEQ("ControlsDuringDemonstration", nullptr, XEQ_RATE_EVERY_FRAME, 0) {}

  int Run(int kind, double) override {
    if (kind != XEQ_RUN) return 1;
    const int f = ++frames - kStart;
    CLPN* clpn = CLPN::Instance();
    if (f == 0) {
      QLPE_LessonNew(&lesson);
      event = QLPE_EventAlloc(kKindKeySequence);
      QLPE_SegmentAppendEvent(LessonPtr(lesson.firstSegment), event);
      QLPE_KeySequence& keys = QLPE_Part(event)->keys;
      keys.interactive = 0;
      QLPE_KeyseqRec.sequence = &keys;
      QLPE_KeyseqRec.selected = nullptr;
      QLPE_KeyseqRec.recording = true;
      QLPE_KeyseqEvClockReset();
    }
    if (f == 1) Press("CDUL", "A", true);
    if (f == 3) Press("CDUL", "A", false);
    // The single recorded key is A, pressed at 1 and released at 3. Recording is switched off
    // before the lesson starts, so the demonstration does not add to the sequence it is playing.
    if (f == 5) {
      QLPE_KeyseqRec.recording = false;
      QLPE_KeySequence& keys = QLPE_Part(event)->keys;
      keys.speed = 1;
      keys.realtime = 0;
      started = clpn && clpn->player.StartLesson(&lesson);
    }
    // Notes whether a demonstration is playing at this moment, then compares the queue count
    // before and after a full click, so only entries added by this click are measured.
    if (f == 10) {
      playingAtPress = QLPE_Keyseq.playing;
      const int32_t before = YRDAmouseCount();
      Press("CDUL", "A", true);
      Press("CDUL", "A", false);
      cduQueued = YRDAmouseCount() - before;
    }
    // Only the press falls between the two counts, so one entry is expected; the release follows
    // at 14.
    if (f == 12) {
      const int32_t before = YRDAmouseCount();
      Press(kIosToolbarPanel, kIosLessonPauseHotspot, true);
      barQueued = YRDAmouseCount() - before;
    }
    if (f == 14) Press(kIosToolbarPanel, kIosLessonPauseHotspot, false);
    // The pause flag is copied before EndLesson, so ending the lesson cannot change the value the
    // test sees.
    if (f == 20 && clpn) {
      pausedAfter = clpn->player.block.paused;
      clpn->player.EndLesson();
    }
    if (f == 24) QCoreApplication::postEvent(static_cast<QWidget*>(XEQMainWindow), new QCloseEvent);
    return 1;
  }

  // For the CDU the second argument is a key legend and is translated to the hotspot name; for
  // other panels it is already the hotspot name.
  void Press(const char* panel, const char* hotspot, bool down) {
    std::string name = hotspot;
    if (std::string(panel) == "CDUL")
      for (const panelart::cdu::Key& k : panelart::cdu::Keys(cSFMFMC1.options.pageModeA))
        if (k.legend == hotspot) name = k.name;
    const YRDA_PANEL* p = YRDAfindShown(panel);
    auto* window = p ? static_cast<QWidget*>(p->window) : nullptr;
    const QPoint at = bundled::HotspotMiddle(panel, name.c_str());
    // A point of 0, 0 is taken as a hotspot that was not found.
    if (!window || at.isNull()) {
      missing += std::string(panel) + " " + name + ";";
      return;
    }
    if (down)
      QTest::mousePress(window, Qt::LeftButton, {}, at);
    else
      QTest::mouseRelease(window, Qt::LeftButton, {}, at);
  }

  static constexpr int kStart = 40;
  int frames = 0;
  bool started = false, playingAtPress = false;
  // Starting at -1 tells a count that was not taken from a measured 0, which is the expected
  // result for the CDU.
  int32_t cduQueued = -1, barQueued = -1;
  uint8_t pausedAfter = 0;
  QLPE_Lesson lesson{};
  QLPE_Event* event = nullptr;
  std::string missing;
};

TEST(KeystrokesInTheTrainer, TheToolbarsLessonControlsStayInReachWhileADemonstrationPlays) {
  ControlsDuringDemonstration run;
  MessageCapture boxes(IDYES, /*withMainWindow=*/false);
  EXPECT_EQ(bundled::RunTheTrainer(), 0);
  EXPECT_EQ(run.missing, "");
  ASSERT_TRUE(run.started);
  // A count of 0 on the CDU proves something only if the demonstration was playing when the key
  // was clicked.
  ASSERT_TRUE(run.playingAtPress) << "the demonstration ended before the presses";
  EXPECT_EQ(run.cduQueued, 0) << "a trainee's press reached the CDU during the demonstration";
  EXPECT_EQ(run.barQueued, 1) << "the toolbar's press did not reach the press queue";
  EXPECT_EQ(run.pausedAfter, 1) << "PAUSE did not pause the lesson";
}

}  // namespace
