// The page compiler: what it refuses, and that what it writes loads as written.
#include <gtest/gtest.h>

#include <string>

#include "cdu_fixture.h"
#include "support/message_capture.h"

namespace {

struct RefusedCase {
  const char* name;
  const char* source;
  const char* error;  // part of the message
};

// Version 1.0 reads masks of 9 and texts of 23 characters (the line end takes
// the last place); binary versions before 1.3 have no in-field entry place.
const RefusedCase kRefused[] = {
    {"1.0 mask of 10",
     "version 1.0\nfield 20 row 2 column 0 width 10\n variant 0 kind 3 mask \"nnnnnnnnnn\"\n",
     "mask longer than 9 characters"},
    {"1.0 text of 24",
     "version 1.0\nfield 20 row 2 column 0 width 10\n variant 0 kind 2 text \"ABCDEFGHIJKLMNOPQRSTUVWX\"\n",
     "text longer than 23 characters"},
    {"1.3 mask of 11", "field 20 row 2 column 0 width 10\n variant 0 kind 3 mask \"nnnnnnnnnnn\"\n",
     "mask longer than 10 characters"},
    {"1.3 text of 25",
     "field 20 row 2 column 0 width 10\n variant 0 kind 2 text \"ABCDEFGHIJKLMNOPQRSTUVWXY\"\n",
     "text longer than 24 characters"},
    {"1.2 in-field entry", "version 1.2\nfield 20 row 2 column 0 width 10\n variant 0 kind 3 entry 1 0 4\n",
     "in-field entry needs version 1.3"},
    {"1.1 more than 14 rows", "version 1.1\nrows 16\n", "version 1.1 holds 14 rows"},
    {"1.0 key mask of 24", "version 1.0\nkey 1 kind 1 mask \"nnnnnnnnnnnnnnnnnnnnnnnn\"\n",
     "key mask longer than 23 characters"},
};

TEST(CduPageCompiler, RefusesWhatTheVersionCannotHold) {
  for (const RefusedCase& k : kRefused) {
    SCOPED_TRACE(k.name);
    PageSource page;
    std::string error;
    EXPECT_FALSE(ParsePage(k.source, page, error));
    EXPECT_NE(error.find(k.error), std::string::npos) << error;
  }
}

// The longest mask and text version 1.0 holds come back whole, and the line
// key after them still reads right.
TEST(CduPageCompiler, LongestVersion10TextsLoadWhole) {
  CduFolder folder;
  folder.AddPage("A",
                 "version 1.0\nfield 20 row 2 column 0 width 23\n"
                 " variant 0 kind 2 mask \"nnnnnnnnn\" text \"ABCDEFGHIJKLMNOPQRSTUVW\"\n"
                 "key 1 kind 5 mask \"nnnnnnnnnnnnnnnnnnnnnnn\" min 1 max 9\n");
  folder.AddList(ListSource(2, {"A"}));
  MessageCapture boxes;
  Engine c = LoadedEngine(folder);
  ASSERT_EQ(+c->pages[0].tagCount, 1);
  EXPECT_STREQ(c->pages[0].tags[0].mask[0], "nnnnnnnnn");
  EXPECT_STREQ(c->pages[0].tags[0].staticText[0], "ABCDEFGHIJKLMNOPQRSTUVW");
  EXPECT_STREQ(c->pages[0].lineKeys[0].mask, "nnnnnnnnnnnnnnnnnnnnnnn");
  EXPECT_EQ(+c->pages[0].lineKeys[0].entryKind, 5);
  EXPECT_EQ(+c->pages[0].lineKeys[0].maximum, 9.0);
  EXPECT_TRUE(boxes.Texts().empty());
}

}  // namespace

namespace {

// Page names are file names in two folders: only letters, digits and '-'.
TEST(CduPageCompiler, PageNamesAreLettersDigitsAndDashes) {
  const char* const bad[] = {
      "page 0 ../escaped\n",
      "page 0 A\npage 1 a/b\n",
      "page 0 .hidden\n",
      "page 0 A\nstart ../A\n",
      "page 0 A\nlink A from ../B key 1\n",
      "page 0 A_B\n",
  };
  for (const char* list : bad) {
    SCOPED_TRACE(list);
    PageListSource out;
    std::string error;
    EXPECT_FALSE(ParsePageList(std::string("type 2\n") + list, out, error));
    EXPECT_NE(error.find("letters, digits and '-'"), std::string::npos) << error;
  }
  PageListSource out;
  std::string error;
  EXPECT_TRUE(ParsePageList("page 0 PERF-INIT-2\npage 1 menu\nstart menu\n", out, error)) << error;
}

}  // namespace
