// The navigation database a lesson asks for: the request, the switch the
// player carries out frame by frame with its snapshots, and the way back to
// the first database after a played lesson.
#include "lesson/lesson_database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/lesson_database_window.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_player.h"
#include "lesson/lesson_reference_snapshot.h"
#include "lesson/lesson_test_files.h"
#include "scripted_dialog.h"

namespace {

std::vector<std::string> g_switched;
int g_switchResult = 1;
bool g_same = false;
int FakeSwitch(const char* folder) {
  g_switched.emplace_back(folder);
  return g_switchResult;
}
bool FakeSame(const char*, const char*) { return g_same; }

class LessonDatabase : public LessonTest {
 protected:
  LessonDatabase() {
    g_switched.clear();
    g_switchResult = 1;
    g_same = false;
    for (const char* folder : {"ndb/first", "ndb/other"}) std::filesystem::create_directories(Path(folder));
    QLPE_Engine.databaseFolder = Path("ndb/first");
    player_.switchDatabase = &FakeSwitch;
    player_.sameDatabase = &FakeSame;
  }
  ~LessonDatabase() override { player_.EndLesson(); }

  // The frames a switch takes: those it holds and the one it finishes in
  // (at most 20).
  int SwitchFrames() {
    int frames = 0;
    while (frames < 20 && QLPE_Engine.databasePending) {
      if (player_.SwitchDatabase())
        ++frames;
      else if (!QLPE_Engine.databasePending && g_switched.size() > 0)
        ++frames;
      else
        break;
    }
    return frames;
  }

  LessonPlayer player_;
};

TEST_F(LessonDatabase, ASwitchTakesFiveFramesAndNoneWhenTheDatabaseStaysTheSame) {
  struct Case {
    const char* folder;
    bool sameIdentity;
    int frames;
  } const cases[] = {
      {"ndb/first/.", false, 0},  // the folder in use, named otherwise
      {"ndb/other", true, 0},     // another folder holding the same database
      {"ndb/other", false, 5},
  };
  for (const Case& c : cases) {
    QLPE_Engine.databaseFolder = Path("ndb/first");
    g_switched.clear();
    g_same = c.sameIdentity;
    QLPE_SetDatabasePath(Path(c.folder).c_str());
    EXPECT_EQ(SwitchFrames(), c.frames) << c.folder;
    EXPECT_EQ(g_switched.size(), c.frames ? 1u : 0u) << c.folder;
  }
  EXPECT_EQ(QLPE_Engine.databaseFolder, Path("ndb/other"));
  EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(LessonDatabase, TheSwitchRestoresThenSwitchesThenSavesTheSwitchedState) {
  QLPE_SetDatabasePath(Path("ndb/other").c_str());
  // Frame 1 asks for the restore: no reference snapshot, so an empty name.
  ASSERT_TRUE(player_.SwitchDatabase());
  EXPECT_EQ(int32_t{player_.block.snapRestore}, 2);
  EXPECT_STREQ(player_.block.snapFileName, "");
  // Frame 2: the snapshot module restores.
  ASSERT_TRUE(player_.SwitchDatabase());
  EXPECT_EQ(int32_t{player_.block.snapRestore}, 1);
  EXPECT_TRUE(g_switched.empty());
  // Frame 3: the switch, and the save of the state it leaves.
  ASSERT_TRUE(player_.SwitchDatabase());
  EXPECT_EQ(g_switched, std::vector<std::string>{Path("ndb/other")});
  EXPECT_EQ(int32_t{player_.block.snapSave}, 2);
  EXPECT_STREQ(player_.block.snapFileName, kLessonSwitchedSnapshot);
  EXPECT_STREQ(player_.block.snapFolder, QLPE_Engine.scratchFolder.c_str());
  ASSERT_TRUE(player_.SwitchDatabase());
  EXPECT_EQ(int32_t{player_.block.snapSave}, 1);
  // Frame 5 finishes and lets the frame go on.
  EXPECT_FALSE(player_.SwitchDatabase());
  EXPECT_EQ(int32_t{player_.block.snapSave}, 0);
  EXPECT_FALSE(QLPE_Engine.databasePending);
  ASSERT_FALSE(player_.log.empty());
  EXPECT_NE(player_.log.back().find("loaded in"), std::string::npos) << player_.log.back();
}

int64_t g_now = 0;
int64_t FakeClock() { return g_now; }

TEST_F(LessonDatabase, TheSwitchWindowShowsWhatLoadsThenHowLongItTookUntilTheTraineeClosesIt) {
  ScriptedDialogs dialogs;
  LessonDatabaseWindowsInstall(&player_.windows, nullptr);
  player_.clock = &FakeClock;
  g_now = 50000;
  // The folder is shown without its "." steps.
  QLPE_SetDatabasePath(Path("./ndb/./other").c_str());
  ASSERT_TRUE(player_.SwitchDatabase());
  ASSERT_EQ(g_modeless.size(), 1u);
  ScriptedDialog& loading = *g_modeless[0];
  EXPECT_EQ(g_captions, std::vector<std::string>{kDatabaseWindowCaption});
  EXPECT_EQ(loading.texts[kDatabaseWindowText], "Loading the navigation database\n" + Path("ndb/other"));
  g_now += 1200;
  EXPECT_TRUE(player_.SwitchDatabase());
  EXPECT_FALSE(loading.ended) << "up until the database is switched";
  g_now += 1250;
  EXPECT_TRUE(player_.SwitchDatabase());
  EXPECT_TRUE(loading.ended);
  ASSERT_EQ(g_modeless.size(), 2u);
  ScriptedDialog& loaded = *g_modeless[1];
  EXPECT_EQ(loaded.texts[kDatabaseWindowText],
            "The navigation database\n" + Path("ndb/other") + "\nwas loaded in 2.4 s.");
  // It stays after the switch, the frames going on, until the trainee's OK.
  EXPECT_TRUE(player_.SwitchDatabase());
  EXPECT_FALSE(player_.SwitchDatabase());
  EXPECT_FALSE(loaded.ended);
  loaded.Press(kDatabaseWindowOk);
  EXPECT_TRUE(loaded.ended);
  EXPECT_TRUE(messages_.Texts().empty());

  // Closed by the trainee while the database loads: the switch goes on and
  // still tells its time.
  auto finish = [&] {
    for (int n = 0; n < 6 && QLPE_Engine.databasePending; ++n) player_.SwitchDatabase();
    EXPECT_FALSE(QLPE_Engine.databasePending);
  };
  QLPE_SetDatabasePath(Path("ndb/first").c_str());
  ASSERT_TRUE(player_.SwitchDatabase());
  ASSERT_EQ(g_modeless.size(), 3u);
  g_modeless[2]->Press(2);
  EXPECT_TRUE(g_modeless[2]->ended);
  finish();
  EXPECT_EQ(QLPE_Engine.databaseFolder, Path("ndb/first"));
  ASSERT_EQ(g_modeless.size(), 4u);
  EXPECT_FALSE(g_modeless[3]->ended);
  // The time left up goes with the next switch, and one that fails tells no time.
  g_switchResult = 0;
  QLPE_SetDatabasePath(Path("ndb/other").c_str());
  ASSERT_TRUE(player_.SwitchDatabase());
  EXPECT_TRUE(g_modeless[3]->ended);
  ASSERT_EQ(g_modeless.size(), 5u);
  finish();
  EXPECT_TRUE(g_modeless[4]->ended);
  EXPECT_EQ(g_modeless.size(), 5u);
  EXPECT_EQ(messages_.Texts().size(), 1u);
}

TEST_F(LessonDatabase, AFailedSwitchIsToldAndSavesNoSwitchedState) {
  g_switchResult = 0;
  QLPE_SetDatabasePath(Path("ndb/other").c_str());
  for (int n = 0; n < 8; ++n) {
    player_.SwitchDatabase();
    EXPECT_EQ(int32_t{player_.block.snapSave}, 0) << "frame " << n + 1;
  }
  EXPECT_EQ(g_switched.size(), 1u);
  EXPECT_EQ(QLPE_Engine.databaseFolder, Path("ndb/first"));
  ASSERT_EQ(messages_.Texts().size(), 1u);
  EXPECT_NE(messages_.Texts()[0].find(Path("ndb/other")), std::string::npos) << messages_.Texts()[0];
}

TEST_F(LessonDatabase, AFolderThatCannotBeOpenedIsToldAndNothingSwitches) {
  QLPE_SetDatabasePath(Path("ndb/missing").c_str());
  EXPECT_EQ(SwitchFrames(), 0);
  EXPECT_TRUE(g_switched.empty());
  ASSERT_EQ(messages_.Texts().size(), 1u);
  EXPECT_NE(messages_.Texts()[0].find("ndb/missing"), std::string::npos);
}

TEST_F(LessonDatabase, AfterAPlayedLessonTheFirstDatabaseComesBackThroughTheSwitchedState) {
  QLPE_Engine.lessonOpen = false;  // no lesson of the editor's own
  QLPE_Lesson lesson{};
  NewLesson(&lesson);
  QLPE_SegmentAppendEvent(LessonPtr(lesson.firstSegment), QLPE_EventAlloc(kKindFlightAction));
  TextCopy(lesson.databasePath, Path("ndb/other"));
  QLPE_SetDatabasePath(lesson.databasePath);
  ASSERT_TRUE(player_.StartLesson(&lesson));
  // The lesson's database first: its first event waits for the switch.
  for (int n = 0; n < 4; ++n) {
    player_.Step();
    EXPECT_FALSE(player_.CurrentRun()->started) << "frame " << n + 1;
  }
  player_.Step();
  EXPECT_EQ(QLPE_Engine.databaseFolder, Path("ndb/other"));
  std::ofstream(std::filesystem::path(QLPE_Engine.scratchFolder) / kLessonSwitchedSnapshot) << "state";
  for (int n = 0; n < 10 && player_.Running(); ++n) player_.Step();
  ASSERT_FALSE(player_.Running());
  // The frame that ends the lesson asks for the first database; the next
  // restores the state the switch saved.
  EXPECT_TRUE(QLPE_Engine.databasePending);
  EXPECT_EQ(QLPE_Engine.databaseRequest, "");
  player_.Step();
  EXPECT_EQ(int32_t{player_.block.snapRestore}, 2);
  EXPECT_STREQ(player_.block.snapFileName, kLessonSwitchedSnapshot);
  for (int n = 0; n < 5; ++n) player_.Step();
  EXPECT_EQ(g_switched.back(), Path("ndb/first"));
  EXPECT_EQ(QLPE_Engine.databaseFolder, Path("ndb/first"));
}

TEST_F(LessonDatabase, WhenAPlayedLessonEndsTheEditorsLessonAsksForItsDatabaseAgain) {
  struct Case {
    bool editorOpen;
    uint8_t dontReload;
    bool pending;
    const char* request;  // below the test's folder; null: the first database ("")
  } const cases[] = {
      {true, 0, true, "ndb/edited"},
      {true, 1, false, nullptr},
      {false, 0, true, nullptr},  // no lesson in the editor: back to the first database
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "open " << c.editorOpen << ", don't reload " << int{c.dontReload});
    QLPE_Lesson edited{};
    NewLesson(&edited, "les/edited.lpn");
    TextCopy(edited.databasePath, Path("ndb/edited"));
    edited.dontReloadDatabase = c.dontReload;
    QLPE_Engine.editorLesson = &edited;
    QLPE_Engine.lessonOpen = c.editorOpen;
    QLPE_Lesson played{};
    NewLesson(&played);
    QLPE_SegmentAppendEvent(LessonPtr(played.firstSegment), QLPE_EventAlloc(kKindFlightAction));
    ASSERT_TRUE(player_.StartLesson(&played));
    QLPE_Engine.databasePending = false;
    QLPE_Engine.databaseRequest = "none";
    for (int n = 0; n < 10 && player_.Running(); ++n) player_.Step();
    ASSERT_FALSE(player_.Running());
    EXPECT_EQ(QLPE_Engine.databasePending, c.pending);
    if (c.pending) {
      EXPECT_EQ(QLPE_Engine.databaseRequest, c.request ? Path(c.request) : "");
    }
    QLPE_Engine.editorLesson = nullptr;
    QLPE_LessonFree(&edited);
  }
}

TEST_F(LessonDatabase, ALoadedLessonAsksForItsDatabaseUnlessItSaysNotTo) {
  // A background lesson with a database of its own does not override the lesson's.
  QLPE_Lesson background{};
  NewLesson(&background, "les/back.lpn");
  TextCopy(background.databasePath, Path("ndb/first"));
  ASSERT_EQ(QLPE_LessonSave(&background), 1);
  QLPE_LessonFree(&background);
  for (uint8_t dontReload : {0, 1}) {
    QLPE_Engine.databasePending = false;
    QLPE_Engine.databaseRequest.clear();
    QLPE_Lesson lesson{};
    NewLesson(&lesson);
    TextCopy(lesson.databasePath, Path("ndb/other"));
    TextCopy(lesson.backgroundPath, Path("les/back.lpn"));
    lesson.dontReloadDatabase = dontReload;
    ASSERT_EQ(QLPE_LessonSave(&lesson), 1);
    QLPE_LessonFree(&lesson);
    QLPE_Lesson loaded{};
    ASSERT_EQ(QLPE_LessonLoad(Path("les/a/lesson.lpn").c_str(), &loaded, 0), 1);
    ASSERT_EQ(QLPE_LessonPrependLinkedSegment(&loaded), 1);
    EXPECT_EQ(QLPE_Engine.databasePending, dontReload == 0);
    EXPECT_EQ(QLPE_Engine.databaseRequest, dontReload ? "" : Path("ndb/other"));
    QLPE_LessonFree(&loaded);
  }
}

TEST(LessonDurationText, WholeUnitsAndTenthsForShortTimes) {
  struct Case {
    double seconds;
    const char* text;
  } const cases[] = {
      {3725, "1 h 2 min 5 s"}, {120, "2 min 0 s"}, {59.6, "1 min 0 s"},
      {12.4, "12 s"},          {0.46, "0.4 s"},    {-3, "0.0 s"},
  };
  for (const Case& c : cases) EXPECT_EQ(LessonDurationText(c.seconds), c.text) << c.seconds;
}

}  // namespace

// The start state: saved when the player starts, and a lesson started by
// itself waits for it; a save that leaves no file is told and waits no more.
TEST_F(LessonDatabase, AStartLessonWaitsForTheStartStateAndNeverForEver) {
  struct Case {
    const char* name;
    bool moduleWrites;
  };
  for (const Case c : {Case{"saved", true}, Case{"not saved", false}}) {
    SCOPED_TRACE(c.name);
    messages_.Clear();
    LessonPlayer player;
    const std::string file = Path(std::string("scratch/") + kLessonReferenceSnapshot);
    std::ofstream(file) << "an earlier run's start";
    LessonReferenceSnapshot reference;
    reference.Request(&player, QLPE_Engine.scratchFolder);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_STREQ(player.block.snapFileName, kLessonReferenceSnapshot);
    EXPECT_STREQ(player.block.snapFolder, QLPE_Engine.scratchFolder.c_str());
    EXPECT_EQ(int32_t{player.block.snapSave}, 2);
    // Frames: the snapshot module acts on the save when the block reads 1.
    int frames = 0;
    while (!reference.Ready(player) && frames < 10) {
      player.Step();
      if (player.block.snapSave == 1 && c.moduleWrites) std::ofstream(file) << "state";
      ++frames;
    }
    EXPECT_LT(frames, 10);
    EXPECT_GE(frames, 1);
    EXPECT_EQ(std::filesystem::exists(file), c.moduleWrites);
    EXPECT_EQ(messages_.Texts().size(), c.moduleWrites ? 0u : 1u);
    EXPECT_TRUE(reference.Ready(player));
    EXPECT_EQ(messages_.Texts().size(), c.moduleWrites ? 0u : 1u) << "told once";
    std::filesystem::remove(file);
  }
}
