// Lesson index files.
#include <gtest/gtest.h>

#include <string>

#include "lesson/lesson_index.h"
#include "lesson/lesson_test_files.h"

namespace {

using LessonIndexTest = LessonTest;

TEST_F(LessonIndexTest, GroupsAndItemsAreRead) {
  // After the header line, "@INDXn" gives a group's number, its item count and the longest text
  // kept. An item line holds text, type number and file name. The "/" line and the blank line
  // don't count as items, or "Second" would be missed.
  dir_.Write("idx/a.idx",
             "VKT_IDXv1.0 sample\n"
             "@INDX0 2 30\n"
             "First 1 first.lpn\n"
             "/ a comment between the items\n"
             "\n"
             "Second 2 second.lpn\n"
             "@INDX1 1 30\n"
             "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 3 quiz.lpn\n"
             "@INDX2 0 30\n");
  ASSERT_EQ(QLPE_LessonIndexLoad(Path("idx/a.idx").c_str()), 1)
      << ::testing::PrintToString(messages_.Texts());
  ASSERT_NE(QLPE_LessonIndex, nullptr);
  EXPECT_EQ(QLPE_LessonIndex[0].itemCount, 2);
  EXPECT_EQ(QLPE_LessonIndex[1].itemCount, 1);
  EXPECT_EQ(QLPE_LessonIndex[2].itemCount, 0);
  // The item text has 36 characters and the group allows 30, so it ends after "0123".
  EXPECT_STREQ(QLPE_LessonIndexText(1, 0), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");  // cut to the group's length
  EXPECT_STREQ(QLPE_LessonIndexFile(1, 0), "quiz.lpn");
  EXPECT_EQ(LessonPtr(QLPE_LessonIndex[1].types)[0], 3);
  EXPECT_TRUE(messages_.Texts().empty());
  QLPE_LessonIndexFree();
  EXPECT_EQ(QLPE_LessonIndex, nullptr);
}

// A group out of range is reported but loading goes on and returns 1. A wrong header, a file that
// ends before its items or one that can't be opened returns 0.
TEST_F(LessonIndexTest, BadFilesAndGroupsAreReported) {
  struct Case {
    const char* text;
    uint8_t result;
    // Null means that the load must report nothing.
    const char* message;
  } const cases[] = {
      {"VKT_IDXv1.0\n@INDX0 0 40\n", 1, nullptr},
      {"NOT_AN_INDEX\n", 0, "The Selected file is not a valid Lesson plan Index file"},
      {"VKT_IDXv1.0\n@INDX0 2 30\n@INDX3 1 30\nlost 1 x.lpn\n", 1, "Encountered a index out of range"},
      {"VKT_IDXv1.0\n@INDX1 1 30\nx 1 x.lpn\n", 1, "Encountered a index out of range"},
      {"VKT_IDXv1.0\n@INDX0 1 30\n@INDX1 2 30\nonly 1 x.lpn\n", 0, "ERROR: EOF before Lesson index loaded"},
      // A group declared twice used to be allocated again over the first.
      {"VKT_IDXv1.0\n@INDX0 1 30\n@INDX1 1 30\nfirst 1 a.lpn\n@INDX1 1 30\nsecond 1 b.lpn\n", 1,
       "Encountered a index out of range"},
      {"VKT_IDXv1.0\n@INDX0 1 30\n@INDX1 99999 30\n", 1, "Encountered a index out of range"},
  };
  for (const Case& c : cases) {
    dir_.Write("idx/b.idx", c.text);
    // Clearing first makes message 0 belong to this load. Later messages are not compared.
    messages_.Clear();
    EXPECT_EQ(QLPE_LessonIndexLoad(Path("idx/b.idx").c_str()), c.result) << c.text;
    if (c.message) {
      ASSERT_FALSE(messages_.Texts().empty()) << c.text;
      EXPECT_EQ(messages_.Texts()[0], c.message) << c.text;
    } else {
      EXPECT_TRUE(messages_.Texts().empty()) << c.text;
    }
    // Runs after failed loads too, so that no case starts with groups left by the one before.
    QLPE_LessonIndexFree();
  }
  // The repeated group keeps what it declared first.
  dir_.Write("idx/c.idx",
             "VKT_IDXv1.0\n@INDX0 1 30\n@INDX1 1 30\nfirst 1 a.lpn\n@INDX1 1 30\nsecond 1 b.lpn\n");
  ASSERT_EQ(QLPE_LessonIndexLoad(Path("idx/c.idx").c_str()), 1);
  EXPECT_STREQ(QLPE_LessonIndexText(1, 0), "first");
  QLPE_LessonIndexFree();
  messages_.Clear();
  EXPECT_EQ(QLPE_LessonIndexLoad(Path("idx/missing.idx").c_str()), 0);
  EXPECT_EQ(messages_.Texts().at(0), "Unable to open the selected file [" + Path("idx/missing.idx") + "]");
}

}  // namespace
