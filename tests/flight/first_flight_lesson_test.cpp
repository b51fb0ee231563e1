// The shipped first-flight lesson flown as a trainee flies it, from a cold
// start, at a person's pace: each text read for a while, each CDU step keyed
// as the text says with a pause for thought, the MCP set, then the engines,
// the runway and TO/GA. The lesson's own trigger (airspeed above 100 kt) must
// be met by the flight, not skipped. The lesson ends in the quiz beside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <string>
#include <vector>

#include "blocks/ios/cios_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnviru_output.h"
#include "build_paths.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "instructor.h"
#include "io/cio_mcp.h"
#include "ios/cios.h"
#include "ios/ios_names.h"
#include "lesson/clpn.h"
#include "lesson/lesson_model.h"
#include "mcp_settings.h"
#include "sim/csnviru.h"

namespace {

using flight::FlightDeck;

constexpr int kFramesPerSecond = 10;
// A person's pace: a text read in 10 s, a CDU step thought over for 20 s.
constexpr int kReadFrames = 10 * kFramesPerSecond;
constexpr int kStepFrames = 20 * kFramesPerSecond;
// The whole lesson, with the take-off, well inside 20 minutes.
constexpr int kLessonLimitFrames = 20 * 60 * kFramesPerSecond;

LessonPlayer& Player() { return CLPN::Instance()->player; }

struct CduStep {
  const char* keys;
  int row;
  const char* shows;
};

// What the lesson's texts ask for on the CDU, keyed as they say.
const struct {
  const char* text;
  std::vector<CduStep> steps;
} kCduTexts[] = {
    {"Position",
     {{"INIT-REF 6L 2L", 0, "      POS INIT"},
      {"LSXA 2L", 4, "LSXA  N47'27.9 E008'33.0"},
      {"CLR N4727.2E00833.8 4R", 8, "      N47'27.2 E008'33.8"}}},
    {"Route", {{"6R XAXB01 2L", 8, "ARVO1A.ARVOS       ARVOS"}, {"6R EXEC", 0, " ACT   RTE 1"}}},
    {"Departure and arrival",
     {{"F3 1L", 0, " LSXA DEPARTURES"},
      {"2R EXEC", 4, "             <ACT>    32"},
      {"F3 2R", 0, " LSXB ARRIVALS"},
      {"1L 1R EXEC", 2, "TENO1B <ACT> <ACT> ILS34"}}},
    {"Performance",
     {{"INIT-REF 6L 3L 97.3 3L 5.4 4L 80 5L FL120 1R", 2, "117.3              FL120"},
      {"EXEC", 0, "     ACT PERF INIT"}}},
    {"Route discontinuity", {{"LEGS TABIR 4L", 8, "TABIR"}, {"EXEC", 0, "ACT RTE 1 LEGS"}}},
    {"Take-off speeds",
     {{"INIT-REF 6L 3L 6R 15 1L", 0, "      TAKEOFF REF"},
      {"140 1R 145 2R 150 3R", 6, "22K   90.8/90.8      150"}}},
};

// The trainee clicks the OK of the lesson's window that shows one.
bool ClickOk() {
  for (QWidget* w : QApplication::allWidgets()) {
    auto* ok = qobject_cast<QPushButton*>(w);
    if (ok && ok->isVisible() && ok->text() == QStringLiteral("OK")) {
      QTest::mouseClick(ok, Qt::LeftButton);
      return true;
    }
  }
  return false;
}

bool Navigating() {
  return ModuleData<kSlotCSNVIRU1>()->alignState == CSNVIRU::kNavigating &&
         ModuleData<kSlotCSNVIRU2>()->alignState == CSNVIRU::kNavigating;
}

TEST(FirstFlightLesson, FlownAtAPersonsPaceFromAColdStartItTakesOffAndHandsOverToTheQuiz) {
  FlightDeck deck{TARVEN_BUILD_ROOT};
  ASSERT_TRUE(deck.Start()) << deck.Error();
  ASSERT_TRUE(deck.AwaitCdu()) << deck.CduScreen();
  ASSERT_FALSE(Navigating()) << "a cold start";
  ASSERT_TRUE(Player().StartLesson(TARVEN_BUILD_ROOT "/data/lessons/first-flight.lpn"));
  const IosStation& station = CIOS::Instance()->station;
  const CSENVOutput* env = ModuleData<kSlotCSENV>();

  std::vector<std::string> segments;
  const QLPE_Event* handled = nullptr;
  bool triggerMet = false, airborneAtDebrief = false;
  double triggerSeconds = -1;
  long resumedAt = 0;
  while (Player().Running() && deck.FrameCount() < kLessonLimitFrames) {
    const LessonRun* run = Player().CurrentRun();
    const QLPE_Event* e = run ? run->event : nullptr;
    const std::string segment = run && run->segment ? run->segment->label : "";
    if (!segment.empty() && (segments.empty() || segments.back() != segment)) {
      segments.push_back(segment);
      if (segment == "DEBRIEF") airborneAtDebrief = env->onGround == 0 && env->heightAboveGround > 35.0;
      // The first flight's last event hands over to the quiz beside it.
      if (segment == "QUIZ") break;
    }
    if (!e || e == handled) {
      // A pause that has run out waits for the instructor's PAUSE.
      if (e && e->kind == kKindPause && station.in.lessonFreezeState && deck.FrameCount() > resumedAt + 30) {
        ASSERT_TRUE(flight::ClickHotspot(deck, kIosToolbarPanel, kIosLessonPauseHotspot));
        resumedAt = deck.FrameCount();
      }
      // The lesson's windows run on their own timers too (a callout fades in).
      ASSERT_TRUE(deck.Frame());
      QCoreApplication::processEvents();
      continue;
    }
    if (e->kind == kKindTrigger || e->kind == kKindMonitor) {
      // Met by the flight only: the test never moves past it.
      if (std::string(e->description) == "Indicated airspeed above 100 kt" && !triggerMet) {
        ASSERT_TRUE(
            deck.FramesUntil([&] { return Player().CurrentRun() && Player().CurrentRun()->event != e; },
                             5 * 60 * kFramesPerSecond))
            << "the lesson waits for 100 kt; at " << deck.Seconds() << " s";
        triggerMet = true;
        triggerSeconds = deck.Seconds();
        continue;
      }
      ASSERT_TRUE(deck.Frame());
      continue;
    }
    handled = e;
    if (e->kind != kKindText) {
      // Nothing to read or do.
      continue;
    }
    const std::string what = e->description;
    SCOPED_TRACE(segment + ": " + what);
    std::fprintf(stderr, "first flight at %.0f s: %s %s\n", deck.Seconds(), segment.c_str(), what.c_str());
    ASSERT_TRUE(deck.Frames(kReadFrames));
    for (const auto& t : kCduTexts) {
      if (what != t.text) continue;
      for (const CduStep& s : t.steps) {
        ASSERT_TRUE(deck.Keys(s.keys)) << deck.Error();
        ASSERT_EQ(deck.CduRow(s.row).compare(0, std::string(s.shows).size(), s.shows), 0)
            << "after " << s.keys << ":\n"
            << deck.CduScreen();
        ASSERT_TRUE(deck.Frames(kStepFrames));
      }
    }
    if (what == "Guidance") {
      EXPECT_TRUE(Navigating()) << "the units navigate when the lesson asks for A/T ARM, at "
                                << deck.Seconds() << " s";
      deck.FlightDirectors(true);
      deck.AutothrottleArm(true);
      ASSERT_TRUE(deck.Frames(kStepFrames));
      deck.Flaps(5);
      ASSERT_TRUE(deck.Frames(50));
      flight::SetSpeed(deck, 150);
      flight::SetAltitude(deck, 12000);
      deck.Press(&CioMcpFields::lnavButton);
      deck.Press(&CioMcpFields::vnavButton);
      ASSERT_TRUE(deck.Frames(kStepFrames));
    } else if (what == "Engines and runway") {
      const std::string started = flight::StartEnginesAndReleaseBrakes(deck);
      ASSERT_TRUE(started.empty()) << started;
    } else if (what == "TO/GA") {
      deck.ToGa();
      ASSERT_TRUE(deck.Frames(5));
    }
    // Read and done: the OK of its window.
    EXPECT_TRUE(ClickOk());
    ASSERT_TRUE(deck.Frames(2));
  }
  EXPECT_FALSE(segments.empty() || segments.back() != "QUIZ")
      << "the first flight ends in the quiz; at " << deck.Seconds() << " s it is in "
      << (segments.empty() ? "" : segments.back()) << ", at "
      << (Player().CurrentRun() && Player().CurrentRun()->event ? Player().CurrentRun()->event->description
                                                                : "no event");
  EXPECT_TRUE(triggerMet);
  EXPECT_GT(triggerSeconds, 0.0);
  EXPECT_TRUE(airborneAtDebrief) << "the aircraft climbs away before the debrief";
  EXPECT_EQ(segments, (std::vector<std::string>{"PREFLIGHT", "MCP", "TAKEOFF", "DEBRIEF", "QUIZ"}));
  Player().EndLesson();
}

}  // namespace
