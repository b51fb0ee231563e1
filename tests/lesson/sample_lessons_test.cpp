// The sample lessons under data/lessons: what the generator builds now, and
// files the reader takes and writes again unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "build_paths.h"
#include "exec/fixed_text.h"
#include "exec/whole_file.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_player.h"
#include "lesson/lesson_test_files.h"
#include "sample_lessons.h"

namespace {

using SampleLessonsTest = LessonTest;

const std::string kSampleFolder = std::string(TARVEN_FIXTURES) + "/../../data/lessons";

TEST_F(SampleLessonsTest, TheCommittedLessonsAreTheGeneratorsAndReadBack) {
  std::vector<SampleLesson> lessons;
  ASSERT_TRUE(BuildSampleLessons(&lessons));
  QLPE_Engine.lessonOpen = true;
  ASSERT_EQ(lessons.size(), 4u);
  for (const SampleLesson& lesson : lessons) {
    std::string committed;
    ASSERT_EQ(ReadWholeFile(kSampleFolder + "/" + lesson.name, &committed), WholeFileResult::kOk)
        << lesson.name;
    EXPECT_TRUE(committed == lesson.bytes) << lesson.name << ": run tools/lessongen/lessongen data/lessons";
    QLPE_Lesson back;
    messages_.Clear();
    ASSERT_EQ(LessonReadBytes(committed, Path(lesson.name).c_str(), &back), 1) << lesson.name;
    EXPECT_TRUE(messages_.Texts().empty()) << ::testing::PrintToString(messages_.Texts());
    // Written again from where it was read, only the file name in it differs.
    std::string again = Bytes(&back);
    std::string before = committed;
    ASSERT_EQ(again.size(), before.size());
    std::memset(&again[653], 0, 255);
    std::memset(&before[653], 0, 255);
    EXPECT_TRUE(again == before) << lesson.name;
    // The first flight jumps to the quiz beside it; the every-kind lesson holds all kinds.
    std::set<int> kinds;
    for (const QLPE_Segment* s = LessonPtr(back.firstSegment); s; s = LessonPtr(s->next)) {
      for (const QLPE_Event* e = LessonPtr(s->firstEvent); e; e = LessonPtr(e->next)) {
        kinds.insert(e->kind);
        // The highlight lesson opens the bundled panel of highlight styles.
        if (e->kind == kKindPanel && lesson.name == "highlights.lpn") {
          EXPECT_STREQ(QLPE_Part(e)->panel.name, "HILITE");
        }
        if (e->kind == kKindJump && lesson.name == "first-flight.lpn") {
          EXPECT_EQ(std::string(QLPE_Part(e)->jump.fname), Path("quiz.lpn"));
          EXPECT_STREQ(QLPE_Part(e)->jump.label, "QUIZ");
        }
        // A question's right answer counts from 1 (0 is none) and is one it shows.
        if (e->kind == kKindTestQuestion) {
          const QLPE_TestQuestionPart& t = QLPE_Part(e)->test;
          const bool some = t.right >= 1 && t.right <= 5;
          EXPECT_TRUE(some) << lesson.name << ": " << t.question;
          if (some) {
            EXPECT_STRNE(t.answers[t.right - 1], "") << t.question;
          }
        }
      }
    }
    if (lesson.name == "every-kind.lpn") {
      EXPECT_EQ(kinds.size(), static_cast<size_t>(kLessonKindCount));
    }
    QLPE_LessonFree(&back);
  }
}

int64_t g_sampleNow = 0;
int64_t SampleClock() { return g_sampleNow; }

TEST_F(SampleLessonsTest, TheEveryKindLessonPlaysToItsEndWithEveryFileItNames) {
  // The sample folder copied into the lesson folder: the run writes nothing into data/.
  std::filesystem::copy(kSampleFolder, Path("samples"));
  const std::string path = Path("samples/every-kind.lpn");
  QLPE_Lesson lesson;
  ASSERT_EQ(QLPE_LessonLoad(path.c_str(), &lesson, 0), 1) << ::testing::PrintToString(messages_.Texts());
  for (const QLPE_Segment* s = LessonPtr(lesson.firstSegment); s; s = LessonPtr(s->next)) {
    for (const QLPE_Event* e = LessonPtr(s->firstEvent); e; e = LessonPtr(e->next)) {
      const QLPE_EventUnion* u = QLPE_Part(e);
      const char* file = e->kind == kKindBitmap      ? u->bitmap.file
                         : e->kind == kKindAudio     ? u->audio.file
                         : e->kind == kKindVideo     ? u->video.file
                         : e->kind == kKindGraphics  ? u->graphics.file
                         : e->kind == kKindAnimation ? u->animation.file
                                                     : nullptr;
      if (!file) continue;
      EXPECT_TRUE(std::filesystem::is_regular_file(file)) << QLPE_KindName(e->kind) << ": " << file;
    }
  }
  QLPE_LessonFree(&lesson);

  // Played without windows (each event finishes at once), it goes through
  // the segment its jump calls and back, waits for the instructor, and ends.
  LessonPlayer player;
  player.clock = &SampleClock;
  ASSERT_TRUE(player.StartLesson(path.c_str()));
  std::vector<std::string> segments;
  for (int frame = 0; frame < 400 && player.Running(); ++frame) {
    g_sampleNow += 1000;
    const std::string label = player.CurrentRun()->segment->label;
    if (segments.empty() || segments.back() != label) segments.push_back(label);
    // The instructor moves the lesson on where it waits for that.
    const QLPE_Event* e = player.CurrentRun()->event;
    player.inputs.nextSegment = e && e->kind == kKindWinKeys && player.CurrentRun()->started;
    player.Step();
  }
  EXPECT_FALSE(player.Running()) << "held by " << QLPE_KindName(player.CurrentRun()->event->kind);
  EXPECT_TRUE(player.completed);
  EXPECT_EQ(segments, (std::vector<std::string>{"KINDS", "CALLED", "KINDS", "WAITS", "END"}));
}

}  // namespace
