/*
 * Tests the path of markup from file to tag object and back. TAGread cuts one tag text at a time
 * out of a file, TAGparse turns such a text into a CTAG, and TAGreadText takes the content up to
 * the next tag. The reading calls share the file position, so their order matters: content is read
 * after its opening tag and before the closing one. TAGwrite and TAGwriteText go the other way,
 * and the round trips require that what they write is read back with equal values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "gfx/markup_tag.h"
#include "markup_test_support.h"

using ::testing::ElementsAre;
using Attrs = std::vector<std::pair<std::string, std::string>>;

namespace {

// Copies the used slots in order, so one comparison covers the count, the order, the names and the
// values.
Attrs AttrsOf(const CTAG& tag) {
  Attrs out;
  for (int i = 0; i < tag.GetAttrCount(); ++i) out.emplace_back(tag.GetAttrName(i), tag.GetAttrValue(i));
  return out;
}

// The texts TAGread delivers until the end of the file.
std::vector<std::string> Texts(const std::string& file, int size = TAG_TEXT_SIZE) {
  // The loop ends only at -1, so a text that was refused for its length shows up as an empty
  // string instead of ending the list. The size can be lowered to reach that case with short
  // input.
  MemoryFile f(file);
  std::vector<char> buffer(static_cast<size_t>(size));
  std::vector<std::string> out;
  while (TAGread(f.get(), buffer.data(), size) != -1) out.emplace_back(buffer.data());
  return out;
}

std::string Repeat(char c, size_t n) { return std::string(n, c); }

}  // namespace

TEST(Markup, ParsesEachFormOfTag) {
  // The kind, name and attributes are compared for refused texts too, because a refusal can leave
  // part of the tag filled in.
  struct Case {
    const char* text;
    bool accepted;
    int32_t kind;
    const char* name;
    Attrs attrs;
  };
  const Case cases[] = {
      {"<NAME/>", true, TAG_EMPTY, "NAME", {}},
      {"<NAME />", true, TAG_EMPTY, "NAME", {}},
      {"<NAME A=\"1\"/>", true, TAG_EMPTY, "NAME", {{"A", "1"}}},
      {"<NAME>", true, TAG_OPEN, "NAME", {}},
      {"</NAME A=\"1\">", true, TAG_CLOSE, "NAME", {}},
      {"<!DOCTYPE FONT SYSTEM \"fnt.dtd\">", true, TAG_DECLARATION, "", {}},
      {"<!-- a comment -->", true, TAG_DECLARATION, "", {}},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
       true,
       TAG_PROCESSING,
       "xml",
       {{"version", "1.0"}, {"encoding", "ISO-8859-1"}}},
      // Without a space the "?" belongs to the name.
      {"<?xml?>", true, TAG_PROCESSING, "xml?", {}},
      // Indented: refused, the kind untouched (unset in a new tag).
      {" <NAME>", false, -1, "", {}},
      {"\t<NAME A=\"1\">", false, -1, "", {}},
      // Two spaces before the first attribute keep one in its name; spaces
      // between attributes and around "=" are harmless.
      {"<NAME  A=\"1\">", true, TAG_OPEN, "NAME", {{" A", "1"}}},
      {"<NAME A = \"1\"   B=\"2\">", true, TAG_OPEN, "NAME", {{"A", "1"}, {"B", "2"}}},
      {"<NAME A='say \"hi\"' B=\"it's\">", true, TAG_OPEN, "NAME", {{"A", "say \"hi\""}, {"B", "it's"}}},
      // An unquoted or unclosed value refuses the text; earlier attributes stay.
      {"<NAME A=\"1\" B=2>", false, TAG_OPEN, "NAME", {{"A", "1"}}},
      {"<NAME A=\"1\" B=\"2>", false, TAG_OPEN, "NAME", {{"A", "1"}}},
      // References are decoded; what is not one of them stays as written.
      {"<N V=\"&quot;&lt;&gt;&amp;&apos;&#10;&#x41;&#65;\">", true, TAG_OPEN, "N", {{"V", "\"<>&'\nAA"}}},
      {"<N V=\"&bogus; &#0; &#256; & &amp\">", true, TAG_OPEN, "N", {{"V", "&bogus; &#0; &#256; & &amp"}}},
  };
  for (const Case& c : cases) {
    // A new tag for each case keeps the unset kind of -1 visible; a reused one would show the kind
    // of the case before.
    CTAG tag;
    EXPECT_EQ(TAGparse(c.text, &tag), c.accepted) << c.text;
    EXPECT_EQ(tag.GetKind(), c.kind) << c.text;
    EXPECT_STREQ(tag.GetName(), c.name) << c.text;
    EXPECT_EQ(AttrsOf(tag), c.attrs) << c.text;
  }
}

TEST(Markup, RefusedTextKeepsThePreviousKindAndEmptiesTheRest) {
  CTAG tag;
  // This gives the tag a kind and a name. The refused text after it must keep the first and empty
  // the second.
  ASSERT_TRUE(TAGparse("<CLOSE/>", &tag));
  EXPECT_FALSE(TAGparse(" <NAME A=\"1\">", &tag));
  EXPECT_TRUE(tag.IsEmpty());
  EXPECT_STREQ(tag.GetName(), "");
  EXPECT_EQ(tag.GetAttrCount(), 0);
  EXPECT_FALSE(tag.IsStart() && tag.IsClose());
}

TEST(Markup, LimitsCutNeverRefuse) {
  std::string text = "<N";
  // The names run from A0 to A32, one more than the 32 slots. The parse still succeeds, A31 takes
  // the last slot and A32 is dropped.
  for (int i = 0; i < 33; ++i) text += " A" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  text += ">";
  CTAG tag;
  EXPECT_TRUE(TAGparse(text.c_str(), &tag));
  EXPECT_EQ(tag.GetAttrCount(), TAG_MAX_ATTRS);
  EXPECT_STREQ(tag.GetAttrName(31), "A31");
  EXPECT_STREQ(tag.GetAttrName(32), "");  // outside the slots
  EXPECT_STREQ(tag.GetAttrValue(-1), "");

  const std::string longName = Repeat('n', 80);
  const std::string longValue = Repeat('v', 300);
  EXPECT_TRUE(TAGparse(("<" + longName + " " + longName + "=\"" + longValue + "\">").c_str(), &tag));
  // One byte of each buffer is kept for the terminator, so the stored text is one character
  // shorter than the size.
  EXPECT_EQ(std::string(tag.GetName()), Repeat('n', TAG_NAME_SIZE - 1));
  EXPECT_EQ(std::string(tag.GetAttrName(0)), Repeat('n', TAG_NAME_SIZE - 1));
  EXPECT_EQ(std::string(tag.GetAttrValue(0)), Repeat('v', TAG_VALUE_SIZE - 1));
  // Unused slots read empty after a parse with fewer attributes.
  EXPECT_TRUE(TAGparse("<N A=\"1\">", &tag));
  // The first parse of this test filled these slots with A1 and the value 5, so leftovers would
  // show here.
  EXPECT_STREQ(tag.GetAttrName(1), "");
  EXPECT_STREQ(tag.GetAttrValue(5), "");
}

TEST(Markup, EveryByteOtherThanTheSyntaxIsStoredAsRead) {
  std::string value;
  // Zero is left out because it would end the C string. The quote closes the value, ">" ends a
  // tag, "&" can start a reference and the reader drops line breaks. Bytes above 127 become
  // negative where char is signed and must be stored all the same.
  for (int c = 1; c < 256; ++c)
    if (c != '"' && c != '>' && c != '&' && c != '\n') value += static_cast<char>(c);
  const std::string text = "<N V=\"" + value.substr(0, 250) + "\">";
  CTAG tag;
  ASSERT_TRUE(TAGparse(text.c_str(), &tag));
  EXPECT_EQ(std::string(tag.GetAttrValue(0)), value.substr(0, 250));
}

TEST(Markup, ReadDropsLineBreaksAndSplitsAtTheFirstGreaterThan) {
  // A line break inside a tag joins its pieces; a comment holding ">" ends
  // there and the rest is text that does not begin with "<".
  EXPECT_THAT(Texts("<NAME\nA=\"1\" B=\"2\">\n<!-- a > b -->\n<END/>\n"),
              ElementsAre("<NAMEA=\"1\" B=\"2\">", "<!-- a >", " b -->", "<END/>"));
  CTAG tag;
  // The dropped line break leaves no space behind, and the name runs to the first space, so it
  // swallows the first attribute and only B remains.
  TAGparse("<NAMEA=\"1\" B=\"2\">", &tag);
  EXPECT_STREQ(tag.GetName(), "NAMEA=\"1\"");
  EXPECT_EQ(AttrsOf(tag), (Attrs{{"B", "2"}}));
  EXPECT_FALSE(TAGparse(" b -->", &tag));

  // The end of the file inside a tag drops it.
  EXPECT_THAT(Texts("<A>\n<B X=\"1\""), ElementsAre("<A>"));
  MemoryFile none("");
  char buffer[8];
  // An empty file reports its end with -1, while a null file gives 0. A loop that waits for -1
  // would therefore not end on a null file.
  EXPECT_EQ(TAGread(none.get(), buffer, sizeof buffer), -1);
  EXPECT_EQ(TAGread(nullptr, buffer, sizeof buffer), 0);
}

TEST(Markup, ATagLongerThanTheBufferReadsAsARefusedTextAndReadingGoesOn) {
  // The tag has 48 characters for a buffer of 16. Its remainder has to be skipped up to its ">",
  // otherwise the next read would not start at "<B>".
  const std::string longTag = "<N V=\"" + Repeat('x', 40) + "\">";
  EXPECT_THAT(Texts("<A>" + longTag + "<B>", 16), ElementsAre("<A>", "", "<B>"));
  // Exactly fitting: 15 characters and the terminator.
  EXPECT_THAT(Texts("<N V=\"1234567\">", 16), ElementsAre("<N V=\"1234567\">"));
  // One digit more makes 16 characters, which leaves no room for the terminator.
  EXPECT_THAT(Texts("<N V=\"12345678\">", 16), ElementsAre(""));
}

TEST(Markup, ReadTextStopsBeforeTheNextTag) {
  MemoryFile f("<STRING>A &lt;B&gt; &amp;\nC</STRING>\n<STRING></STRING>\n");
  char buffer[TAG_TEXT_SIZE];
  ASSERT_NE(TAGread(f.get(), buffer, sizeof buffer), -1);
  // The count is that of the decoded text: each reference gives one character and the line break
  // none, so "A <B> &C" makes 8.
  EXPECT_EQ(TAGreadText(f.get(), buffer, sizeof buffer), 8);
  EXPECT_STREQ(buffer, "A <B> &C");
  ASSERT_NE(TAGread(f.get(), buffer, sizeof buffer), -1);
  EXPECT_STREQ(buffer, "</STRING>");
  ASSERT_NE(TAGread(f.get(), buffer, sizeof buffer), -1);
  // Empty content gives 0 and leaves the closing tag unread. The -1 further down means the end of
  // the file, even though a line break still stands before it.
  EXPECT_EQ(TAGreadText(f.get(), buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  ASSERT_NE(TAGread(f.get(), buffer, sizeof buffer), -1);
  EXPECT_STREQ(buffer, "</STRING>");
  EXPECT_EQ(TAGreadText(f.get(), buffer, sizeof buffer), -1);
  // Content beyond the buffer is cut.
  MemoryFile big("abcdefghij<X>");
  char small[5];
  // Four characters and the terminator fill the buffer. The rest of the content is consumed as
  // well, or the next TAGread would begin at "efghij".
  EXPECT_EQ(TAGreadText(big.get(), small, sizeof small), 4);
  EXPECT_STREQ(small, "abcd");
  ASSERT_NE(TAGread(big.get(), buffer, sizeof buffer), -1);
  EXPECT_STREQ(buffer, "<X>");
}

TEST(Markup, WrittenTagsReadBackIdentically) {
  CTAG pi;
  pi.SetName("xml");
  pi.SetProcessing();
  CTAGATTR a;
  a.SetName("version");
  a.SetValue("1.0");
  pi.AddAttr(a);
  CTAG empty;
  empty.SetName("VERTEX");
  empty.SetEmpty();
  // The attribute object is reused. AddAttr has stored its own copy, so the tags filled earlier
  // keep their values.
  a.SetName("X");
  a.SetNumber(-2.5);
  empty.AddAttr(a);
  a.SetName("Q");
  a.SetChar('Y');
  empty.AddAttr(a);
  CTAG close;
  close.SetName("FONT");
  close.SetClose();
  CTAG bare;  // an instruction without attributes keeps its name
  bare.SetName("xml");
  bare.SetProcessing();
  const std::string text = Written([&](FILE* f) {
    TAGwrite(f, &pi);
    TAGwrite(f, &empty);
    TAGwrite(f, &close);
    TAGwrite(f, &bare);
  });
  // An instruction without attributes is written with a space before "?", because the parser would
  // otherwise take the "?" into the name and read "xml?".
  EXPECT_EQ(text, "<?xml version=\"1.0\"?>\n<VERTEX X=\"-2.5\" Q=\"Y\"/>\n</FONT>\n<?xml ?>\n");
  MemoryFile f(text);
  char buffer[TAG_TEXT_SIZE];
  // The tags must be listed in the order they were written, since the file is read straight
  // through.
  for (const CTAG* expected : {&pi, &empty, &close, &bare}) {
    ASSERT_NE(TAGread(f.get(), buffer, sizeof buffer), -1);
    CTAG tag;
    ASSERT_TRUE(TAGparse(buffer, &tag));
    EXPECT_EQ(tag.GetKind(), expected->GetKind());
    EXPECT_STREQ(tag.GetName(), expected->GetName());
    EXPECT_EQ(AttrsOf(tag), AttrsOf(*expected));
  }
  // Nothing is compared here: writing to a null file just has to return.
  TAGwrite(nullptr, &pi);
}

TEST(Markup, ValuesWithQuotesBracketsAndLineBreaksRoundTrip) {
  std::string value = "say \"<hi>\" & go\nnext\rline\t";
  // Adds the bytes 1, 8, 15 and so on up to 253, so control characters and bytes above 127 make
  // the trip too. The size condition keeps the value short enough not to be cut, which would spoil
  // the comparison.
  for (int c = 1; c < 256 && value.size() < TAG_VALUE_SIZE - 1; c += 7) value += static_cast<char>(c);
  CTAG tag;
  tag.SetName("FONT");
  tag.SetOpen();
  CTAGATTR a;
  a.SetName("NAME");
  a.SetValue(value.c_str());
  tag.AddAttr(a);
  const std::string text = Written([&](FILE* f) { TAGwrite(f, &tag); });
  // The sole line break is the one that ends the tag. The one inside the value has to be written
  // in another form, because the reader drops raw breaks.
  EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line";
  MemoryFile f(text);
  char buffer[TAG_TEXT_SIZE];
  ASSERT_NE(TAGread(f.get(), buffer, sizeof buffer), -1);
  CTAG back;
  ASSERT_TRUE(TAGparse(buffer, &back));
  EXPECT_EQ(std::string(back.GetAttrValue(0)), value);

  // The added tag gives TAGreadText something to stop at. The 7 counts the decoded characters,
  // line break included.
  const std::string content = Written([&](FILE* out) { TAGwriteText(out, "a<b>\n&c"); }) + "<END>";
  MemoryFile g(content);
  EXPECT_EQ(TAGreadText(g.get(), buffer, sizeof buffer), 7);
  EXPECT_STREQ(buffer, "a<b>\n&c");
}

TEST(Markup, NumbersReadBackExactlyAndConvertAsTheCLibraryDoes) {
  CTAG tag;
  CTAGATTR a;
  for (double v : {0.1, 1.0 / 3.0, -123.456, 1e-300, 6.02e23, 0.0, 12.0, -2.0}) {
    tag.Clear();
    a.SetNumber(v);
    tag.AddAttr(a);
    // The comparison is exact, so the written digits must identify the double: 1.0 / 3.0 cut to
    // six digits would fail.
    EXPECT_EQ(tag.GetAttrDouble(0), v) << a.GetValue();
  }
  a.SetNumber(12.0);
  EXPECT_STREQ(a.GetValue(), "12");
  a.SetInt(-42);
  EXPECT_STREQ(a.GetValue(), "-42");

  struct Case {
    const char* text;
    int32_t i;
    double d;
  };
  // The integer conversion stops at the first character that does not belong, so "1e3" gives 1
  // while the double gives 1000. Beyond 32 bits it stays at the nearest limit: 99999999999 becomes
  // 2147483647.
  const Case cases[] = {
      {"  -2.5xyz", -2, -2.5},
      {"+7", 7, 7.0},
      {"abc", 0, 0.0},
      {"", 0, 0.0},
      {"1e3", 1, 1000.0},
      {"99999999999", INT32_MAX, 99999999999.0},
      {"-99999999999", INT32_MIN, -99999999999.0},
  };
  for (const Case& c : cases) {
    tag.Clear();
    a.SetValue(c.text);
    tag.AddAttr(a);
    EXPECT_EQ(tag.GetAttrInt(0), c.i) << c.text;
    EXPECT_EQ(tag.GetAttrDouble(0), c.d) << c.text;
  }
}

TEST(Markup, AddAttrStopsAtTheLastSlot) {
  CTAG tag;
  CTAGATTR a;
  a.SetName("A");
  // The return value is the index of the slot just filled. Once all are taken it is -1 and the
  // count does not change.
  for (int i = 0; i < TAG_MAX_ATTRS; ++i) EXPECT_EQ(tag.AddAttr(a), i);
  EXPECT_EQ(tag.AddAttr(a), -1);
  EXPECT_EQ(tag.GetAttrCount(), TAG_MAX_ATTRS);
}
