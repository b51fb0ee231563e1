/*
 * Checks the font model, the drawing of text through it and the registry that owns loaded fonts.
 * Drawing tests build a small font of one-stroke characters, send text through it and compare the
 * calls a recording driver received, so positions can be worked out by hand. Calls() hands over
 * what was recorded since it was last asked, which lets one test check several texts in turn. A
 * font is freed by the test unless it was registered; registered fonts go when the registry is
 * freed or a driver is loaded again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "build_paths.h"
#include "gfx/font.h"
#include "gfx/qsd.h"
#include "recording_driver.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A line from (0, 0) to (1, 0): its first point shows where a character's
// origin lands.
CFONTLINE* Tick() {
  auto* line = new CFONTLINE;
  line->SetStart({0, 0});
  line->SetEnd({1, 0});
  return line;
}

// A font whose A, B and C are ticks, size 2 as the Standard Font's (12 x 18, gap 3).
CFONT* TickFont() {
  auto* font = new CFONT;
  // Code 200 lies above 127, where a plain char may be negative, so it checks that text bytes are
  // taken as unsigned.
  for (int c : {int{'A'}, int{'B'}, int{'C'}, 200}) font->AddPrimitive(Tick(), c);
  font->SetSize(2, 12.0, 18.0, 3.0);
  return font;
}

// The first point of every stroke a text sent (texts send their strokes in
// batches: "polypolyline(n: x y; x y | x y; x y)").
std::vector<std::string> Origins(const std::vector<std::string>& calls) {
  // For "polypolyline(2: 0 100; 1 100 | 15 100; 16 100)" this gives "0 100" and "15 100": it reads
  // up to the first semicolon, then jumps past the next bar. A call without a further bar ends the
  // loop.
  std::vector<std::string> out;
  for (const std::string& c : calls) {
    if (c.rfind("polypolyline(", 0) != 0) continue;
    for (size_t from = c.find(": ") + 2; from != std::string::npos && from < c.size();) {
      out.push_back(c.substr(from, c.find(';', from) - from));
      const size_t bar = c.find(" | ", from);
      from = bar == std::string::npos ? bar : bar + 3;
    }
  }
  return out;
}

// How many strokes the batches held.
int Strokes(const std::vector<std::string>& calls) {
  // The count follows the 13 characters of "polypolyline(", and stoi stops at the colon after it.
  int n = 0;
  for (const std::string& c : calls)
    if (c.rfind("polypolyline(", 0) == 0) n += std::stoi(c.substr(13));
  return n;
}

}  // namespace

// Loading the driver also sets up the registry with the Standard Font at index 0, so the first
// font a test registers gets 1.
class Fonts : public ::testing::Test {
 protected:
  void SetUp() override { rec.LoadWithView(); }
  RecordingDriver rec;
};

TEST(FontModel, ANewFontHasItsDesignBoxInEverySize) {
  CFONT font;
  // The design metrics do not feed the size table: after 10 x 20 with space 1 each size still has
  // 12 x 18 with space 4.
  font.SetMetrics(10.0, 20.0, 1.0);
  for (int size = 0; size < FONT_SIZES; ++size) {
    EXPECT_EQ(font.GetSizeWidth(size), 12.0);
    EXPECT_EQ(font.GetSizeHeight(size), 18.0);
    EXPECT_EQ(font.GetSizeSpace(size), 4.0);
  }
  // Sizes run from 0 to 4; one outside gives 0 instead of reading past the table.
  EXPECT_EQ(font.GetSizeWidth(5), 0.0);
  font.SetSize(-1, 1, 1, 1);
  font.SetName(std::string(300, 'n').c_str());
  EXPECT_EQ(std::string(font.GetName()), std::string(256, 'n'));
  // A primitive for code 0 or above 255 is refused (and freed).
  font.AddPrimitive(Tick(), 0);
  font.AddPrimitive(Tick(), 256);
  font.AddPrimitive(nullptr, 65);
  font.AddPrimitive(Tick(), 255);
  // This covers both refusals, since 256 cut to eight bits would also have landed on code 0.
  EXPECT_TRUE(font.Character(0).IsEmpty());
  EXPECT_EQ(font.Character(255).GetCount(), 1);
  // Clearing does wrap the code, unlike adding: 511 modulo 256 is 255, so character 255 is
  // emptied.
  font.ClearCharacter(255 + 256);
  EXPECT_TRUE(font.Character(255).IsEmpty());
}

TEST_F(Fonts, AfterADriverLoadFontZeroIsTheStandardFont) {
  const CFONT* font = QSDgetFont(0);
  ASSERT_NE(font, nullptr);
  EXPECT_STREQ(font->GetName(), "Standard Font");
  EXPECT_EQ(font->GetDesignWidth(), 12.0);
  EXPECT_EQ(font->GetDesignHeight(), 18.0);
  EXPECT_EQ(font->GetDesignSpace(), 3.0);
  // Rows run from XS to XL, each with width, height and space.
  const double sizes[FONT_SIZES][3] = {{8, 12, 2}, {10, 15, 2}, {12, 18, 3}, {18, 27, 4}, {24, 36, 4}};
  for (int size = 0; size < FONT_SIZES; ++size) {
    double w = 0, h = 0, s = 0;
    QSDgetFontSize(0, size, &w, &h, &s);
    EXPECT_EQ(w, sizes[size][0]);
    EXPECT_EQ(h, sizes[size][1]);
    EXPECT_EQ(s, sizes[size][2]);
  }
  EXPECT_EQ(QSDgetCurrentFont(), 0);
  EXPECT_EQ(QSDgetFont(1), nullptr);
  for (int code = 0; code < 256; ++code) {
    // Of the small letters just b to e have strokes. The other characters left out are the space,
    // the five in the string and the codes outside 33 to 126.
    const bool drawn =
        code >= 33 && code <= 126 && !std::strchr("&,\\`a", code) && !(code >= 'f' && code <= 'z');
    EXPECT_EQ(!font->Character(code).IsEmpty(), drawn) << code;
  }
}

TEST_F(Fonts, StandardFontCharactersAreTheGlyphStrokesAboutTheCellCentre) {
  const CFONT* font = QSDgetFont(0);
  ASSERT_NE(font, nullptr);
  for (int code = 33; code <= 126; ++code) {
    const QSD_SHAPE* glyph = QSDglyph(static_cast<char>(code));
    if (!glyph) continue;
    const CLIST<CFONTPRIMITIVE*>& list = font->Character(code);
    auto pos = list.GetHeadPosition();
    // A glyph is a flat array of doubles: the item count first, and the items from the third value
    // on. Each item has four leading values, with the operation at 0, the vertex count at 2 and
    // the closed flag at 3, and then its x and y pairs. An item of 3 vertices therefore takes 10
    // values.
    const double* p = glyph + 2;
    for (int item = 0; item < static_cast<int>(glyph[0]); ++item, p += 4 + 2 * static_cast<int>(p[2])) {
      ASSERT_TRUE(pos) << static_cast<char>(code);
      const auto* poly = dynamic_cast<const CFONTPOLYGON*>(list.GetNext(pos));
      ASSERT_NE(poly, nullptr) << static_cast<char>(code);
      const int op = static_cast<int>(p[0]);
      const int n = static_cast<int>(p[2]);
      EXPECT_EQ(poly->IsFilled(), op == QSD_POLYFILL) << static_cast<char>(code);
      // A filled shape counts as closed whatever its flag says.
      EXPECT_EQ(poly->IsClosed(), op == QSD_POLYFILL || p[3] != 0) << static_cast<char>(code);
      EXPECT_EQ(poly->GetPenWidth(), 1.0);
      ASSERT_EQ(poly->GetVertexCount(), n) << static_cast<char>(code);
      auto v = poly->Vertices().GetHeadPosition();
      for (int i = 0; i < n; ++i) {
        const QSD_POINT vertex = poly->Vertices().GetNext(v);
        // Glyph points are measured from the cell's corner and font points from its centre, so
        // half of 12 x 18 is taken off: (0, 0) becomes (-6, -9).
        EXPECT_EQ(vertex.x, p[4 + 2 * i] - 6.0) << static_cast<char>(code);
        EXPECT_EQ(vertex.y, p[5 + 2 * i] - 9.0) << static_cast<char>(code);
      }
    }
    // No primitive may be left over once every glyph item has been matched.
    EXPECT_FALSE(pos) << static_cast<char>(code);
  }
}

TEST_F(Fonts, HorizontalAlignmentsPlaceTheCharactersOfATextApart) {
  CFONT* font = TickFont();
  // L = 3 x 15 - 3 = 42; characters 15 apart; vertical alignment 1 keeps y.
  struct Case {
    int hAlign;
    int vAlign;
    std::vector<std::string> origins;
  };
  const Case cases[] = {
      {0, 1, {"106 100", "121 100", "136 100"}},  // x + W / 2
      {1, 1, {"85 100", "100 100", "115 100"}},   // centred on x
      {2, 1, {"64 100", "79 100", "94 100"}},     // x - L + W / 2
      {0, 0, {"106 109", "121 109", "136 109"}},  // the top at y
      {0, 2, {"106 91", "121 91", "136 91"}},     // the bottom at y
      {7, 7, {"100 100", "115 100", "130 100"}},  // other values: on the position
  };
  for (const Case& c : cases) {
    // Text takes the vertical alignment before the horizontal one. With W = 12, centring puts the
    // first character at 100 - 21 + 6 = 85, and aligning right puts it at 100 - 42 + 6 = 64.
    font->Text(100, 100, 2, 0, c.vAlign, c.hAlign, "ABC");
    EXPECT_EQ(Origins(rec.Calls()), c.origins) << c.hAlign << " " << c.vAlign;
  }
  // Unknown characters advance; code 200 has its own list; nothing for no text.
  font->Text(100, 100, 2, 0, 1, 0, "A?\xC8");
  // The question mark has no strokes but keeps its place at 121, so code 200 follows at 136.
  EXPECT_THAT(Origins(rec.Calls()), ElementsAre("106 100", "136 100"));
  font->Text(100, 100, 2, 0, 1, 0, "");
  font->Text(100, 100, 2, 0, 1, 0, nullptr);
  font->Text(100, 100, 5, 0, 1, 0, "A");
  // An empty text, a null text and a size out of range send nothing, not even a line width.
  EXPECT_THAT(rec.Calls(), IsEmpty());
  // Turned 90 degrees the text runs up the screen.
  font->Text(100, 100, 2, 90, 1, 0, "AB");
  // The half width now counts upward: 100 - 6 = 94, then 15 further up at 79, while x stays at
  // 100.
  EXPECT_THAT(Origins(rec.Calls()), ElementsAre("100 94", "100 79"));
  delete font;
}

TEST_F(Fonts, ATextSendsItsStrokesTogetherAndItsPenOnlyWhenItChanges) {
  CFONT* font = TickFont();
  auto* wide = Tick();
  wide->SetPenWidth(2);
  font->AddPrimitive(wide, 'W');
  auto* box = new CFONTRECTANGLE;
  box->SetCorner({0, 0});
  box->SetOppositeCorner({2, 2});
  box->SetFilled(true);
  font->AddPrimitive(box, 'F');
  // Alignment 7 puts the origins on the position itself, 15 apart from x = 0. The change to width
  // 2 ends the first batch. The fill is a call of its own, so the last A starts a new batch, but
  // the width is still 1 and is not sent again.
  font->Text(0, 100, 2, 0, 1, 7, "AAWFA");
  EXPECT_THAT(rec.Calls(),
              ElementsAre("setLineWidth(1)", "polypolyline(2: 0 100; 1 100 | 15 100; 16 100)",
                          "setLineWidth(2)", "polypolyline(1: 30 100; 31 100)", "setLineWidth(1)",
                          "polyFill(4: 45 100; 47 100; 47 102; 45 102)", "polypolyline(1: 60 100; 61 100)"));
  delete font;
}

TEST_F(Fonts, VerticalTextStacksDownward) {
  CFONT* font = TickFont();
  // L = 3 x 21 - 3 = 60.
  font->TextVertical(100, 100, 2, 0, 0, 1, "ABC");
  // Characters step by height plus space, 18 + 3 = 21. The first centre lies half a height below
  // the top: 100 + 9 = 109.
  EXPECT_THAT(Origins(rec.Calls()), ElementsAre("100 109", "100 130", "100 151"));
  font->TextVertical(100, 100, 2, 0, 1, 0, "ABC");
  EXPECT_THAT(Origins(rec.Calls()), ElementsAre("106 79", "106 100", "106 121"));
  font->TextVertical(100, 100, 2, 0, 2, 2, "ABC");
  // Aligned to the bottom the column starts at 100 - 60 + 9 = 49; aligned right, x is 100 - 6 =
  // 94.
  EXPECT_THAT(Origins(rec.Calls()), ElementsAre("94 49", "94 70", "94 91"));
  font->PrintfVertical(100, 100, 2, 0, 0, 1, "%c", 'B');
  EXPECT_THAT(Origins(rec.Calls()), ElementsAre("100 109"));
  delete font;
}

TEST_F(Fonts, ATurnedCellKeepsItsGlyphsInProportion) {
  // A stroke the full design height of a 12 x 18 design, drawn in a 12 x 12
  // cell turned a quarter: it spans the cell's height, 12, across the screen.
  auto* font = new CFONT;
  auto* stem = new CFONTLINE;
  stem->SetStart({0, -9});
  stem->SetEnd({0, 9});
  font->AddPrimitive(stem, 'I');
  font->SetSize(0, 12.0, 12.0, 0.0);
  font->Text(100, 100, 0, 90, 1, 1, "I");
  // Height is scaled before the turn: 9 x 12 / 18 = 6 to each side of 100. Scaling after the turn
  // would use the width factor, 1, and give 91 to 109.
  EXPECT_THAT(rec.Calls(), ElementsAre("setLineWidth(1)", "polypolyline(1: 94 100; 106 100)"));
  delete font;
}

TEST_F(Fonts, CurrentFontTextFallsBackToTheGlyphs) {
  CFONT* font = TickFont();
  const int index = QSDregisterFont(font);
  ASSERT_EQ(index, 1);
  QSDsetCurrentFont(index);
  QSDfontText(100, 100, 2, 0, 2, 1, "ABC");  // horizontal alignment first here
  EXPECT_THAT(Origins(rec.Calls()), ElementsAre("64 100", "79 100", "94 100"));
  QSDfontTextVertical(100, 100, 2, 0, 2, 0, "A");
  EXPECT_THAT(Origins(rec.Calls()), ElementsAre("94 109"));
  // Cut to 511 characters.
  QSDfontText(0, 0, 2, 0, 0, 1, std::string(600, 'A').c_str());
  // Each A is a single stroke, so strokes count characters.
  EXPECT_EQ(Strokes(rec.Calls()), 511);

  // An empty slot within the registry is accepted as current; drawing then falls back to the plain
  // glyph text.
  QSDsetCurrentFont(5);  // no font there
  QSDfontText(10, 20, 4, 30, 2, 2, "AB");
  const auto fallback = rec.Calls();
  // The fallback ignores both alignments, and size 4 corresponds to a glyph text size of 0.08.
  QSDtext(10, 20, 0.08, 30, "AB");
  EXPECT_EQ(fallback, rec.Calls());
  QSDsetCurrentFont(40);  // outside the registry: ignored
  EXPECT_EQ(QSDgetCurrentFont(), 5);
}

TEST_F(Fonts, TheRegistryStopsAtThirtyOneFonts) {
  for (int i = 1; i < QSD_FONT_LIMIT; ++i) EXPECT_EQ(QSDregisterFont(new CFONT), i);
  auto* extra = new CFONT;
  EXPECT_EQ(QSDregisterFont(extra), -1);
  // A refused font still belongs to the caller, who has to free it.
  delete extra;
  EXPECT_NE(QSDgetFont(30), nullptr);
  EXPECT_EQ(QSDgetFont(31), nullptr);
  // Indexes outside the registry find no font and change nothing.
  EXPECT_EQ(QSDgetFont(40), nullptr);
  EXPECT_EQ(QSDgetFont(-1), nullptr);
  // A value no size would have shows that the output is not written at all. Outputs that are not
  // wanted may be null.
  double w = -5;
  QSDgetFontSize(-1, 0, &w, nullptr, nullptr);
  QSDgetFontSize(40, 0, &w, nullptr, nullptr);
  QSDgetFontSize(0, 9, &w, nullptr, nullptr);
  EXPECT_EQ(w, -5);
  QSDsetFontSize(-1, 0, 1, 1, 1);
  QSDsetFontSize(31, 0, 1, 1, 1);
  // Loading from a file meets the same limit as registering.
  EXPECT_EQ(QSDloadFont(TARVEN_FIXTURES "/gfx/fonts/valid_small.fnt"), -1);
}

TEST_F(Fonts, AFontOfAnExistingNameIsRegisteredAnewAndTheSameFontOnlyOnce) {
  auto* twin = new CFONT;
  twin->SetName("Standard Font");
  EXPECT_EQ(QSDregisterFont(twin), 1);
  // Identity is the pointer, not the name: the same font again gives its old index and takes no
  // new slot, so the next new font gets 2.
  EXPECT_EQ(QSDregisterFont(twin), 1);
  EXPECT_EQ(QSDregisterFont(QSDgetFont(0)), 0);
  EXPECT_EQ(QSDregisterFont(nullptr), -1);
  EXPECT_EQ(QSDregisterFont(new CFONT), 2);
}

TEST_F(Fonts, FreeingKeepsTheCountAndEmptiesTheSlots) {
  QSDregisterFont(new CFONT);
  QSDfreeFonts();
  EXPECT_EQ(QSDgetFont(0), nullptr);
  EXPECT_EQ(QSDgetFont(1), nullptr);
  // Indexes are not handed out again after freeing: 0 and 1 were used, so the next is 2. Stale
  // indexes therefore find no font instead of a wrong one.
  EXPECT_EQ(QSDregisterFont(new CFONT), 2);
}

namespace {
// A primitive that counts how many of its kind are alive.
struct CountedPrimitive : CFONTPRIMITIVE {
  // The count drops when the destructor runs, which makes it visible whether a freed font also
  // frees its primitives.
  static inline int alive = 0;
  CountedPrimitive() { ++alive; }
  ~CountedPrimitive() override { --alive; }
};
}  // namespace

TEST_F(Fonts, LoadingADriverAgainFreesTheFontsOfTheLastLoad) {
  auto* font = new CFONT;
  font->AddPrimitive(new CountedPrimitive, 'A');
  ASSERT_EQ(QSDregisterFont(font), 1);
  ASSERT_EQ(CountedPrimitive::alive, 1);
  ASSERT_EQ(rec.Load(1), 1);
  // Ownership runs from the registry to the font and on to its primitives, so one reload destroys
  // all three levels.
  EXPECT_EQ(CountedPrimitive::alive, 0);
  EXPECT_EQ(QSDgetFont(1), nullptr);
  EXPECT_STREQ(QSDgetFont(0)->GetName(), "Standard Font");
}
