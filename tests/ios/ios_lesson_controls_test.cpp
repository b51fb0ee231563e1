// The toolbar's lesson controls with a lesson player, frame by frame as the
// trainer runs them: the player steps, the station reads its block, the
// station's frame, then the player takes the station's commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "fake_panels.h"
#include "ios/ios_names.h"
#include "ios/ios_station.h"
#include "lesson/clpn.h"
#include "lesson/lesson_engine.h"
#include "lesson/lesson_model.h"
#include "lesson/lesson_player.h"
#include "support/temp_dir.h"

namespace {

int64_t g_now = 0;
int64_t FakeClock() { return g_now; }

class LessonControls : public ::testing::Test {
 protected:
  LessonControls() {
    QLPE_Engine = LessonEngine{};
    std::filesystem::create_directories(dir.Path() / "scratch");
    QLPE_Engine.scratchFolder = (dir.Path() / "scratch").string();
    QLPE_Engine.lessonFolder = dir.Str();
    QLPE_Engine.lessonOpen = true;
    player.clock = &FakeClock;
  }
  ~LessonControls() override {
    player.EndLesson();
    if (LessonPtr(lesson.firstSegment)) QLPE_LessonFree(&lesson);
    QLPE_Engine = LessonEngine{};
  }
  void Start(const std::string& options = "") {
    block = std::make_unique<CIOSOutput>();
    station = std::make_unique<IosStation>(*block);
    ConfigFile file("options.dat");
    file.Parse(options);
    station->LoadSettings(file, {dir.Str(), dir.Str(), dir.Str()});
    station->Init(panels);
  }
  // A lesson of segments, each a list of event kinds; events by segment and
  // place.
  void Build(std::initializer_list<std::initializer_list<int>> segments) {
    ASSERT_EQ(QLPE_LessonNew(&lesson), 1);
    TextCopy(lesson.fileName, (dir.Path() / "lesson.lpn").string());
    QLPE_Segment* s = LessonPtr(lesson.firstSegment);
    bool first = true;
    for (const auto& kinds : segments) {
      if (!first) {
        QLPE_Segment* n = QLPE_SegmentAlloc();
        QLPE_SegmentInsert(s, n, 1);
        s = n;
      }
      first = false;
      for (int kind : kinds) {
        QLPE_Event* e = QLPE_EventAlloc(kind);
        // Pauses wait until the instructor goes on.
        if (kind == kKindPause) QLPE_Part(e)->pause.milliseconds = 1000000;
        QLPE_SegmentAppendEvent(s, e);
      }
    }
    shape = lesson;
  }
  QLPE_Event* Event(int segment, int index) {
    QLPE_Segment* s = LessonPtr(shape.firstSegment);
    for (int i = 0; i < segment; ++i) s = LessonPtr(s->next);
    QLPE_Event* e = LessonPtr(s->firstEvent);
    for (int i = 0; i < index; ++i) e = LessonPtr(e->next);
    return e;
  }
  void Play() { ASSERT_TRUE(player.StartLesson(&lesson)); }
  // One frame of the trainer.
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      g_now += 100;
      player.Step();
      IosReadLessonBlock(&player.block, &station->in);
      station->Frame(panels, 0.1);
      CLPNtakeStationCommands(*block, &player.inputs);
    }
  }
  // A press and release on a toolbar button, then frames for it to act.
  void Click(const char* hotspot, int frames = 3) {
    ASSERT_TRUE(station->OnHotspotPressed(hotspot)) << hotspot;
    station->OnHotspotReleased(hotspot);
    Frame(frames);
  }
  int Segment() const { return player.CurrentRun() ? player.CurrentRun()->segmentNumber : 0; }
  // The usable lesson buttons: PAUSE, HOLD, NEXT, AGAIN, AUDIO.
  std::string Usable() const {
    std::string s;
    for (const IosControl* c : {&station->lessonFreezeControl, &station->lessonHoldControl,
                                &station->lessonControlB, &station->lessonControlC, &station->lessonControlD})
      s += c->enabled ? '1' : '0';
    return s;
  }

  TempDir dir;
  FakePanels panels;
  std::unique_ptr<CIOSOutput> block;
  std::unique_ptr<IosStation> station;
  QLPE_Lesson lesson{}, shape{};
  LessonPlayer player;
};

TEST_F(LessonControls, TheButtonsFollowThePlayerAndDriveIt) {
  Start();
  Build({{kKindPause}, {kKindFlightAction, kKindPause}, {kKindPause}});
  Frame();
  EXPECT_EQ(Usable(), "00000");  // no lesson
  Play();
  Frame(2);
  EXPECT_EQ(Usable(), "11110");  // no audio to repeat
  EXPECT_EQ(panels.tooltips[kIosLessonPauseHotspot], kIosLessonPauseTip);

  // The next segment, and it again: each start passes its flight action.
  int actions = 0;
  const auto framesUntil = [&](const QLPE_Event* e) {
    for (int n = 1; n <= 8; ++n) {
      Frame();
      actions += player.block.flightAction;
      if (player.CurrentRun()->event == e && player.CurrentRun()->started) return true;
    }
    return false;
  };
  ASSERT_TRUE(station->OnHotspotPressed(kIosLessonNextHotspot));
  ASSERT_TRUE(framesUntil(Event(1, 1)));
  EXPECT_EQ(Segment(), 2);
  ASSERT_TRUE(station->OnHotspotPressed(kIosLessonRestartHotspot));
  for (int n = 0; n < 6; ++n) {
    Frame();
    actions += player.block.flightAction;
  }
  EXPECT_EQ(actions, 2);
  EXPECT_EQ(player.CurrentRun()->event, Event(1, 1));

  // Paused: the simulation stands, the button flashes its resume looks;
  // pressed again it resumes.
  Click(kIosLessonPauseHotspot);
  EXPECT_EQ(player.block.paused, 1);
  EXPECT_EQ(+block->freeze, 1);
  EXPECT_EQ(+station->lessonFreezeControl.displayValue, 1);
  EXPECT_EQ(+station->lessonFreezeControl.flashValue, 2);
  EXPECT_EQ(panels.tooltips[kIosLessonPauseHotspot], kIosLessonResumeTip);
  Click(kIosLessonPauseHotspot);
  EXPECT_EQ(player.block.paused, 0);
  EXPECT_EQ(+block->freeze, 0);
  EXPECT_EQ(+station->lessonFreezeControl.flashValue, 0);

  // Held: the trainee flies freely and only the hold (and audio) answer.
  Click(kIosLessonHoldHotspot);
  EXPECT_EQ(player.block.freePlay, 1);
  EXPECT_EQ(Usable(), "01000");
  EXPECT_EQ(+station->lessonHoldControl.flashValue, 2);
  Click(kIosLessonNextHotspot);
  EXPECT_EQ(Segment(), 2);  // not while held
  Click(kIosLessonHoldHotspot);
  EXPECT_EQ(player.block.freePlay, 0);
  EXPECT_EQ(Usable(), "11110");

  // A pause that prompts the instructor: one press of the flashing button
  // goes on, and the lesson, at its end, leaves the buttons unusable.
  QLPE_Part(Event(2, 0))->pause.isPrompt = 1;
  QLPE_Part(Event(2, 0))->pause.milliseconds = 0;
  Click(kIosLessonNextHotspot, 4);
  ASSERT_EQ(player.CurrentRun()->event, Event(2, 0));
  EXPECT_EQ(+station->in.lessonFreezeState, 1);
  EXPECT_EQ(+block->freeze, 1);
  Click(kIosLessonPauseHotspot, 6);
  EXPECT_FALSE(player.Running());
  EXPECT_EQ(+block->freeze, 0);
  EXPECT_EQ(Usable(), "00000");
}

// The lesson's release of HOLD puts the held state back, and a restored
// state starts frozen: the station says why, and FREEZE flies on. Only the
// restore that follows a release is told.
TEST_F(LessonControls, TheHeldStateComesBackFrozenAndTheStationSaysWhyAndHowToGoOn) {
  Start();
  Build({{kKindPause}, {kKindIcons, kKindPause}});
  QLPE_Part(Event(1, 0))->raw[0] = 1;  // the lesson locks FREEZE
  Play();
  Frame(2);
  // The snapshot module's restore, as the station's input stage reports it.
  const auto restored = [&] {
    station->in.snapRestoreDone = 1;
    Frame();
    station->in.snapRestoreDone = 0;
    Frame();
  };
  restored();
  EXPECT_EQ(panels.boxes, std::vector<std::string>{});
  EXPECT_EQ(+block->freeze, 1);
  Click(kIosFreezeHotspot);
  EXPECT_EQ(+block->freeze, 0);

  Click(kIosLessonHoldHotspot);
  Click(kIosLessonHoldHotspot);
  restored();
  EXPECT_EQ(panels.boxes, std::vector<std::string>{kIosHoldReleasedNote});
  EXPECT_EQ(+block->freeze, 1);
  Click(kIosFreezeHotspot);
  EXPECT_EQ(+block->freeze, 0) << "FREEZE flies on";
  restored();
  EXPECT_EQ(panels.boxes.size(), 1u) << "said once";

  // Where the lesson keeps FREEZE locked the box says so.
  Click(kIosLessonNextHotspot, 6);
  ASSERT_EQ(Segment(), 2);
  Click(kIosLessonHoldHotspot);
  Click(kIosLessonHoldHotspot);
  restored();
  EXPECT_EQ(panels.boxes.back(), kIosHoldReleasedLockedNote);

  // A release whose restore never came: a later restore is not taken for it.
  Click(kIosLessonHoldHotspot);
  Click(kIosLessonHoldHotspot);
  Frame(kIosHoldRestoreFrames);
  restored();
  EXPECT_EQ(panels.boxes.size(), 2u);
}

// While the lesson demonstrates a keystroke sequence on the panels NEXT
// stays off, so the instructor cannot cut the demonstration short; an
// interactive sequence, where the trainee presses the keys, leaves it on.
TEST_F(LessonControls, NextIsOffWhileTheLessonDemonstratesKeystrokes) {
  Start();
  for (const bool interactive : {false, true}) {
    SCOPED_TRACE(interactive ? "interactive" : "demonstration");
    Build({{kKindKeySequence, kKindPause}});
    QLPE_Part(Event(0, 0))->keys.interactive = interactive ? 1 : 0;
    Play();
    std::string next;  // NEXT's state in each frame the sequence is current
    for (int n = 0; n < 12 && Segment() == 1; ++n) {
      Frame();
      if (player.CurrentRun() && player.CurrentRun()->event == Event(0, 0)) next += Usable()[2];
    }
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next, std::string(next.size(), interactive ? '1' : '0'));
    for (int n = 0; n < 12 && player.CurrentRun()->event != Event(0, 1); ++n) Frame();
    Frame();
    EXPECT_EQ(Usable()[2], '1') << "the pause after it";
    player.EndLesson();
  }
}

// With the setting, the program's button asks for the lesson's help at a
// help step and starts nothing then, F1 neither; without a lesson it is the
// program's again.
TEST_F(LessonControls, AtAHelpStepTheProgramButtonAsksForTheHelp) {
  dir.Write("tool", "#!/bin/sh\n");
  Start("[INSTRUCTOR]\nPROGRAM = " + dir.Str() + "/tool\nLESSON_HELP_PROGRAM = 1\n");
  Build({{kKindHelp, kKindPause}});
  QLPE_Event* hint = QLPE_EventAlloc(kKindPause);
  QLPE_Part(hint)->pause.milliseconds = 1000000;
  QLPE_EventAppendChild(LessonPtr(shape.firstSegment), Event(0, 0), hint);
  Play();
  Frame(2);
  EXPECT_EQ(+station->programControl.displayValue, 2);
  EXPECT_EQ(+station->programControl.enabled, 1);
  Click(kIosProgramHotspot);
  EXPECT_EQ(player.CurrentRun()->event, hint);
  station->in.keyF1 = 1;
  Frame();
  station->in.keyF1 = 0;
  EXPECT_TRUE(panels.started.empty());

  player.EndLesson();
  Frame();
  EXPECT_EQ(+station->programControl.displayValue, 0);
  Click(kIosProgramHotspot);
  EXPECT_EQ(panels.started.size(), 1u);
}

// A lesson's flight action sets the freeze and fast time as the instructor
// would, and resets and aligns once; its icons lock the toolbar's freeze and
// fast-time buttons until the lesson ends.
TEST_F(LessonControls, AFlightActionAndTheIconsReachTheStation) {
  Start();
  Build({{kKindFlightAction, kKindIcons, kKindPause}});
  QLPE_Part(Event(0, 2))->pause.milliseconds = 1000;
  uint8_t* action = QLPE_Part(Event(0, 0))->raw;
  action[0] = action[1] = action[3] = action[4] = 1;  // freeze, fast time, reset, alignment
  QLPE_Part(Event(0, 1))->raw[0] = 1;                 // the freeze button locked
  Play();
  int resets = 0, alignments = 0;
  for (int n = 0; n < 6; ++n) {
    Frame();
    resets += block->simSwitch876;
    alignments += block->iruCommand;
  }
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(alignments, 1);
  EXPECT_EQ(+block->freeze, 1);
  EXPECT_EQ(+block->fastTime, 1);
  EXPECT_FALSE(panels.enabled[kIosFreezeHotspot]);
  EXPECT_TRUE(panels.enabled[kIosFastTimeHotspot]);
  Frame(12);  // the pause ends, and the lesson with it
  ASSERT_FALSE(player.Running());
  EXPECT_TRUE(panels.enabled[kIosFreezeHotspot]);
  // The instructor's own again.
  EXPECT_EQ(+block->freeze, 1);
  EXPECT_EQ(+block->fastTime, 1);
}

}  // namespace
