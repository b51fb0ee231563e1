// Lesson parameters and segment labels as the editor's dialogs change them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "lesson/editor/lesson_params.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_test_files.h"

namespace {

using LessonParamsTest = LessonTest;

// Checks the list of lesson parameters and the segment labels that the editor changes. Param makes
// a zeroed parameter with a name and a description; the tests add, replace and delete such entries
// in a working vector, which LessonParamsCopy takes from a lesson and LessonParamsStore writes
// back. Refusals are read from messages_, which collects the texts shown to the user.
QLPE_LessonParam Param(const std::string& name, const std::string& description = "") {
  QLPE_LessonParam p{};
  TextCopy(p.name, name);
  TextCopy(p.description, description);
  return p;
}

TEST_F(LessonParamsTest, NamesStayUniqueOnAddAndEditAndTheListHoldsAHundred) {
  std::vector<QLPE_LessonParam> params;
  EXPECT_TRUE(LessonParamAdd(&params, Param("Speed", "kt")));
  EXPECT_TRUE(LessonParamAdd(&params, Param("speed")));  // letter case tells them apart
  EXPECT_TRUE(LessonParamAdd(&params, Param("Alt")));
  EXPECT_FALSE(LessonParamAdd(&params, Param("Speed")));
  // Entry 2 is "Alt", so the name "Speed" would clash with entry 0. The entry keeps its old name.
  EXPECT_FALSE(LessonParamReplace(&params, 2, Param("Speed")));
  EXPECT_TRUE(LessonParamReplace(&params, 0, Param("Speed", "knots")));  // its own name
  EXPECT_EQ(LessonParamLine(params[0]), "Speed(knots)");
  EXPECT_EQ(TextView(params[2].name), "Alt");
  EXPECT_EQ(messages_.Texts(),
            (std::vector<std::string>{"Parameter's name already exists", "Parameter's name already exists"}));
  EXPECT_TRUE(LessonParamDelete(&params, 1));
  // Two entries are left, so index 5 is out of range and the list stays as it is.
  EXPECT_FALSE(LessonParamDelete(&params, 5));
  EXPECT_EQ(params.size(), 2u);

  // Starting from two entries, this adds P2 to P99, so no name repeats and only the size limit can
  // refuse P101.
  while (params.size() < 100)
    ASSERT_TRUE(LessonParamAdd(&params, Param("P" + std::to_string(params.size()))));
  messages_.Clear();
  EXPECT_FALSE(LessonParamAdd(&params, Param("P101")));
  EXPECT_EQ(params.size(), 100u);
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{"A lesson holds at most 100 parameters"}));
}

TEST_F(LessonParamsTest, TheWorkingCopyGoesBackIntoTheLessonOnlyWhenStored) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  std::vector<QLPE_LessonParam> params = LessonParamsCopy(&lesson);
  LessonParamAdd(&params, Param("Speed"));
  LessonParamAdd(&params, Param("speed"));
  EXPECT_EQ(+(lesson.paramCount), 0) << "a cancelled dialog leaves the lesson as it was";
  LessonParamsStore(&lesson, params);
  EXPECT_EQ(+(lesson.paramCount), 2);
  // Indexes follow the order of adding, and a name in another letter case is not found.
  EXPECT_EQ(QLPE_ParamFind(&lesson, "speed"), 1);
  EXPECT_EQ(QLPE_ParamFind(&lesson, "Speed"), 0);
  EXPECT_EQ(QLPE_ParamFind(&lesson, "SPEED"), -1);
  QLPE_LessonFree(&lesson);
}

TEST_F(LessonParamsTest, SegmentLabelsAreUniqueExceptEmptyOnes) {
  QLPE_Lesson lesson;
  NewLesson(&lesson);
  QLPE_Segment* s1 = LessonPtr(lesson.firstSegment);
  QLPE_Segment* s2 = QLPE_SegmentAlloc();
  QLPE_SegmentInsert(s1, s2, 1);
  // The insert links s2 after s1, but the lesson's own last pointer is set by hand.
  lesson.lastSegment = LessonRef(s2);
  EXPECT_TRUE(LessonSegmentSetLabel(&lesson, s1, "QUIZ", "one"));
  EXPECT_TRUE(LessonSegmentSetLabel(&lesson, s1, "QUIZ", "again"));  // its own label
  EXPECT_FALSE(LessonSegmentSetLabel(&lesson, s2, "QUIZ", "two"));
  EXPECT_EQ(TextView(s2->description), "") << "a refused label changes nothing";
  EXPECT_TRUE(LessonSegmentSetLabel(&lesson, s2, "quiz", "two"));
  EXPECT_TRUE(LessonSegmentSetLabel(&lesson, s1, "", ""));
  EXPECT_TRUE(LessonSegmentSetLabel(&lesson, s2, "", ""));
  // One message from six calls: only the repeated "QUIZ" was refused, as "quiz" differs by case
  // and empty labels may repeat.
  EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{"This label already exists"}));
  QLPE_LessonFree(&lesson);
}

}  // namespace
