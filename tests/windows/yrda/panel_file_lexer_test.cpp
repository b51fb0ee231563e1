// Lines, items, numbers and colour names of panel files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/message_capture.h"
#include "windows/yrda/files/colour_names.h"
#include "windows/yrda/files/panel_file_lexer.h"

namespace {

// Collects items until Next reports the end, copying each view into a string of its own.
std::vector<std::string> Items(std::string_view text, std::string_view separators = kYrdaSeparators) {
  YrdaItems items(text);
  std::vector<std::string> out;
  std::string_view item;
  while (items.Next(&item, separators)) out.emplace_back(item);
  return out;
}

// The logical body lines of a file, read past its header and count line.
std::vector<std::string> BodyLines(const std::string& text, std::vector<int>* lineNumbers = nullptr) {
  YrdaLineReader reader(text, "f.yrd");
  std::vector<std::string> lines;
  std::string line;
  // The calls have an order: header, count line, then body lines. If either of the first two
  // fails, the result is empty.
  if (reader.Header() && reader.CountLine(&line)) {
    while (reader.BodyLine(&line)) {
      lines.push_back(line);
      // For a joined record this is the line where it starts, not the one where it ends.
      if (lineNumbers) lineNumbers->push_back(reader.LineNumber());
    }
  }
  return lines;
}

bool HeaderOf(const std::string& text) { return YrdaLineReader(text, "f.yrd").Header(); }

TEST(PanelFileLexer, ItemsSplitAtColonsAndCommasAndARunOfSeparatorsIsOne) {
  EXPECT_EQ(Items("a:b,c"), (std::vector<std::string>{"a", "b", "c"}));
  // An empty field cannot be expressed: b becomes the second item, not the fourth. A blank is no
  // separator, so a field holding just a space does count, as the next case shows.
  EXPECT_EQ(Items("a,,:b"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Items(",a, ,b:"), (std::vector<std::string>{"a", " ", "b"}));
  EXPECT_EQ(Items("{n}:x,y", kYrdaSeparatorsBraces), (std::vector<std::string>{"n", "x", "y"}));
  // An item that runs to the next colon keeps its commas.
  YrdaItems items("10,20,30:next");
  std::string_view item;
  ASSERT_TRUE(items.Next(&item, kYrdaColon));
  EXPECT_EQ(item, "10,20,30");
  // Ended tells which separator stopped the last item, and gives 0 when the text ran out instead.
  EXPECT_EQ(items.Ended(), ':');
  ASSERT_TRUE(items.Next(&item));
  EXPECT_EQ(item, "next");
  EXPECT_EQ(items.Ended(), 0);
}

TEST(PanelFileLexer, IntegersReadLikeDecimalNumbersWithinTheirLimit) {
  const struct {
    const char* item;
    int32_t value;
  } cases[] = {
      {"12", 12},
      {"-7", -7},
      {"+3", 3},
      {" 45", 45},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"99999999999", kYrdaFileNumberMax},
      {"-99999999999", -kYrdaFileNumberMax},
  };
  // Reading stops at the first character that does not fit, and text without digits gives 0.
  // Numbers too large for the range are held at the limit, with their sign, instead of wrapping.
  for (const auto& c : cases) EXPECT_EQ(YrdaInt(c.item), c.value) << c.item;
  EXPECT_DOUBLE_EQ(YrdaReal("1.5"), 1.5);
  EXPECT_DOUBLE_EQ(YrdaReal("nan"), 0.0);
  EXPECT_DOUBLE_EQ(YrdaReal("1e300"), kYrdaFileRealMax);
  // The second argument is where the digits start, just after the six characters of "@HOTS_". They
  // are read as decimal despite the leading zero; a tag too short to have any gives -1, which no
  // real record number can be.
  EXPECT_EQ(YrdaTagNumber("@HOTS_012", 6), 12);
  EXPECT_EQ(YrdaTagNumber("@HOTS", 6), -1);
}

TEST(PanelFileLexer, TheHeaderIsExactAfterLeadingBlanks) {
  EXPECT_TRUE(HeaderOf("@VKTYRDAv1.0\n"));
  EXPECT_TRUE(HeaderOf("  \t@VKTYRDAv1.0\r\n"));
  // A trailing blank spoils the header, while the carriage return of a Windows line end does not.
  EXPECT_FALSE(HeaderOf("@VKTYRDAv1.0 \n"));
  EXPECT_FALSE(HeaderOf("@vktyrdav1.0\n"));
  EXPECT_FALSE(HeaderOf(""));
}

TEST(PanelFileLexer, BodyLinesSkipCommentsAndShortLinesAndJoinContinuations) {
  std::vector<int> numbers;
  const std::vector<std::string> lines = BodyLines(
      "@VKTYRDAv1.0\nanything\n@YRDA:@HOTS_001\n\n"
      "//a comment\n"
      "@X:1,2\n"  // shorter than 7: ignored
      "@HOTS_000:a,\\\n"
      "//skipped inside the record\n"
      "   b,\\\n"
      "\tc\n"
      "   @RECT_000:RED\n",
      &numbers);
  EXPECT_EQ(lines, (std::vector<std::string>{"@HOTS_000:a,b,c", "@RECT_000:RED"}));
  EXPECT_EQ(numbers, (std::vector<int>{7, 11}));
}

TEST(PanelFileLexer, ALineLongerThanTheReaderTakesIsCutAndReported) {
  MessageCapture messages;
  // With its ten-character tag the line has 610 characters, 99 more than the 511 named in the
  // message.
  const std::string body = "@TEXT_000:" + std::string(600, 'x');
  const std::vector<std::string> lines =
      BodyLines("@VKTYRDAv1.0\n@YRDA:@TEXT_001\n" + body + "\n@RECT_000:RED\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], body.substr(0, kYrdaBodyLineChars));
  EXPECT_EQ(lines[1], "@RECT_000:RED");  // the rest of the long line is not a line of its own
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{
                "YRDA: f.yrd line 3 is longer than 511 characters; the rest of it is ignored"});
}

TEST(PanelFileLexer, ColourNamesReadByTheTableOrAsUserColours) {
  const struct {
    const char* name;
    int32_t code;
  } cases[] = {
      {"BLACK", 0},     {"RESERVED", 0}, {"YELLOW", 8},    {"LTGRAY", 20}, {"DKYELLOW", 47}, {"COLR_003", 63},
      {"COLR_100", 60}, {"COLR_021", 0}, {"COLR_020", 80}, {"red", 60},    {"", 0},          {" ", 0},
  };
  // User colours start at 60: COLR_003 gives 60 + 3 = 63 and COLR_020 gives 80, the highest, while
  // COLR_021 falls back to 0. Table names are matched by case, so "red" is not found there and
  // gives 60, not black.
  for (const auto& c : cases) EXPECT_EQ(YRDAcolorFromName(c.name), c.code) << c.name;
  EXPECT_EQ(YRDAcolorFromName(nullptr), 0);
  char name[16];
  const struct {
    int32_t code;
    const char* name;
  } back[] = {{0, "BLACK"}, {9, "WHITE"}, {47, "DKYELLOW"}, {63, "COLR_003"}, {15, "BLACK"}, {-1, "BLACK"}};
  // Codes without a name, such as 15 and -1, come back as BLACK, so turning a code into a name and
  // back can change it.
  for (const auto& c : back) {
    YRDAcolorToName(name, c.code, sizeof name);
    EXPECT_STREQ(name, c.name) << c.code;
  }
}

}  // namespace
