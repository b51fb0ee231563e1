// The launch file and the result written back.
#include "lesson/lesson_launch.h"

#include <gtest/gtest.h>

#include <fstream>

#include "exec/whole_file.h"
#include "support/temp_dir.h"

namespace {

// Reads a launch file of key and value lines into a record and writes a lesson's result to the
// path that record holds. The result path is taken relative to the launch file's folder, and one
// that leads out of it is dropped. A written result has the same line form, so the same reader can
// take it back. The last test picks the launch file's name from the command line.
TEST(LessonLaunch, TheLaunchFileNamesTheLessonAndTheResultIsWrittenBesideIt) {
  TempDir dir("launch");
  const std::string launch = (dir.Path() / "Launch.txt").string();
  std::ofstream(launch) << "  lesson First-Flight.lpn\r\n"
                           "Result_File Out/Result.txt\r\n"
                           "student_name Kim Lee \r\n"
                           "score 12.9\r\n"
                           "LESSON_LOCATION " +
                               std::string(400, 'L') + "\r\n";
  LessonLaunchRecord r;
  ASSERT_TRUE(LessonReadLaunchFile(launch, &r));
  EXPECT_EQ(r.lesson, "First-Flight.lpn");  // names keep their case
  EXPECT_EQ(r.resultPath, (dir.Path() / "Out/Result.txt").string());
  // The fraction is cut off, not rounded: 12.9 gives 12.
  EXPECT_EQ(r.score, 12);
  EXPECT_EQ(r.studentName, "Kim Lee");  // a name keeps its blanks
  // A line is cut at 250 characters with its key counted in. The key and its blank take 16, which
  // leaves 234 of the 400 letters.
  EXPECT_EQ(r.location.size(), 250u - std::string("LESSON_LOCATION ").size());
  EXPECT_FALSE(LessonReadLaunchFile((dir.Path() / "none.txt").string(), &r));

  std::filesystem::create_directories(dir.Path() / "Out");
  ASSERT_TRUE(LessonWriteLaunchResult(&r, kLaunchIncomplete, 3, "TAKEOFF", 20));
  EXPECT_FALSE(r.quitAfterResult);
  // 3725 seconds are 3600 + 2 * 60 + 5, written as 1:02:05. This result replaces the incomplete
  // one from before.
  ASSERT_TRUE(LessonWriteLaunchResult(&r, kLaunchCompleted, 7, "DEBRIEF", 3725));
  EXPECT_TRUE(r.quitAfterResult);  // a launched lesson that completes ends the program
  std::string bytes;
  ASSERT_EQ(ReadWholeFile(r.resultPath, &bytes), WholeFileResult::kOk);
  EXPECT_EQ(bytes,
            "[LESSON RESULT]\r\nLESSON_LOCATION TAKEOFF\r\nLESSON_STATUS completed\r\nSCORE 7\r\nTIME "
            "1:02:05\r\n");
  LessonLaunchRecord back;
  ASSERT_TRUE(LessonReadLaunchFile(r.resultPath, &back));
  EXPECT_EQ(back.status, "completed");
  EXPECT_EQ(back.time, "1:02:05");
  EXPECT_EQ(back.location, "TAKEOFF");
}

TEST(LessonLaunch, AResultOutsideTheLaunchFolderIsRefusedAndAStopEndsAsIncomplete) {
  TempDir dir("launch");
  std::filesystem::create_directories(dir.Path() / "in");
  const std::string launch = (dir.Path() / "in/launch.txt").string();
  std::ofstream(launch) << "RESULT_FILE ../stolen.txt\nLESSON a.lpn\n";
  LessonLaunchRecord r;
  ASSERT_TRUE(LessonReadLaunchFile(launch, &r));
  EXPECT_EQ(r.resultPath, "");
  // With the result path emptied there is nowhere to write, yet the call still succeeds and sets
  // the status and the quit flag.
  EXPECT_TRUE(LessonWriteLaunchResult(&r, kLaunchStopped, 0, "", 0));
  EXPECT_EQ(r.status, kLaunchIncomplete);
  EXPECT_TRUE(r.quitAfterResult);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "stolen.txt"));
}

TEST(LessonLaunch, TheLaunchFileIsTheFirstWordThatSetsNoKeyAndIsNotDr) {
  struct Case {
    std::vector<std::string> args;
    std::string file;
  };
  // The default path is used only when there are no arguments at all. With arguments that name no
  // file, as in the third and fourth cases, the answer is empty.
  for (const Case& k : {Case{{"tarven", "PATH_SNAP=/tmp", "first.lnch", "second.lnch"}, "first.lnch"},
                        Case{{"tarven", "DR", "quiz.lnch"}, "quiz.lnch"}, Case{{"tarven", "dr"}, ""},
                        Case{{"tarven", "PATH_SNAP=/tmp"}, ""},
                        Case{{"tarven"}, "/home/u/.config/tarven/lesson-launch.txt"}}) {
    SCOPED_TRACE(k.args.size());
    EXPECT_EQ(LessonLaunchFileArgument(k.args, "/home/u/.config/tarven/lesson-launch.txt"), k.file);
  }
}

}  // namespace
