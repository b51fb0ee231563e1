// The sample lessons under data/lessons: what the generator builds now, and
// files the reader takes and writes again unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "exec/fixed_text.h"
#include "exec/whole_file.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_test_files.h"
#include "sample_lessons.h"

namespace {

using SampleLessonsTest = LessonTest;

const std::string kSampleFolder = std::string(TARVEN_FIXTURES) + "/../../data/lessons";

TEST_F(SampleLessonsTest, TheCommittedLessonsAreTheGeneratorsAndReadBack) {
  std::vector<SampleLesson> lessons;
  ASSERT_TRUE(BuildSampleLessons(&lessons));
  QLPE_Engine.lessonOpen = true;
  ASSERT_EQ(lessons.size(), 3u);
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
        if (e->kind == kKindJump && lesson.name == "first-flight.lpn") {
          EXPECT_EQ(std::string(QLPE_Part(e)->jump.fname), Path("quiz.lpn"));
          EXPECT_STREQ(QLPE_Part(e)->jump.label, "QUIZ");
        }
        // A question's right answer counts from 1 (0 is none) and is one it shows.
        if (e->kind == kKindTestQuestion) {
          const QLPE_TestQuestionPart& t = QLPE_Part(e)->test;
          const bool some = t.right >= 1 && t.right <= 5;
          EXPECT_TRUE(some) << lesson.name << ": " << t.question;
          if (some) EXPECT_STRNE(t.answers[t.right - 1], "") << t.question;
        }
      }
    }
    if (lesson.name == "every-kind.lpn") {
      EXPECT_EQ(kinds.size(), static_cast<size_t>(kLessonKindCount));
    }
    QLPE_LessonFree(&back);
  }
}

}  // namespace
