// Text sets and the text engine, drawn through the recording driver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deu/draw/text_set.h"
#include "gfx/qsd.h"
#include "recording_driver.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Size 0.1 at text scale 1 and spacing 0.5: characters 12 wide, 18 high, 6 apart.
constexpr double kSize = 0.1;

class TextEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    rec.LoadWithView();
    QSDsetTextScale(1.0, 1.0);
  }
  std::vector<std::string> Draw(double x, double y, int flags, const char* text, double angle = 0) {
    rec.Calls();
    DEUdrawText(x, y, kSize, angle, 0x0705, flags, text);
    return rec.Calls();
  }
  // What the layer draws for the same string on its own, at the drawn origin.
  std::string Glyphs(double x, double y, const char* text) { return GlyphCalls(x, y, text).at(0); }
  // A long text goes to the driver in more than one call.
  std::vector<std::string> GlyphCalls(double x, double y, const char* text) {
    rec.Calls();
    QSDtext(x, y, kSize, 0, text);
    return rec.Calls();
  }
  std::vector<std::string> PenThen(std::vector<std::string> calls) {
    calls.insert(calls.begin(), "penColor(5)");
    return calls;
  }
  RecordingDriver rec;
};

struct AlignCase {
  int flags;
  double originX, originY;  // where the text's first cell starts, for (100, 100)
};

}  // namespace

TEST_F(TextEngine, AlignmentFlagsPlaceTheStringAroundThePoint) {
  // "12": L = 2 * 12 + 6 = 30, h = 18; boxed texts move by the gap, 6.
  const AlignCase cases[] = {
      {0, 100, 100},
      {kDeuTextRight, 70, 100},
      {kDeuTextCentreX, 85, 100},
      {kDeuTextBottom, 100, 82},
      {kDeuTextCentreY, 100, 91},
      {kDeuTextCentred, 85, 91},
      {kDeuTextRight | kDeuTextCentreX, 85, 100},  // centred wins
      {kDeuTextBottom | kDeuTextCentreY, 100, 91},
      {kDeuTextOutline, 106, 106},
      {kDeuTextOutline | kDeuTextRight | kDeuTextBottom, 64, 76},
      {kDeuTextOutline | kDeuTextCentred, 85, 91},
      {kDeuTextUnderline | kDeuTextRight, 70, 100},  // an underline does not count as a box
  };
  for (const AlignCase& c : cases) {
    const auto calls = Draw(100, 100, c.flags, "12");
    EXPECT_THAT(calls, ::testing::Contains(Glyphs(c.originX, c.originY, "12"))) << std::hex << c.flags;
  }
}

TEST_F(TextEngine, BoxesUnderlineAndTheirPens) {
  // Centred outline box: (x - L/2 - g, y - h/2 - g) to (x + L/2 + g, y + h/2 + g), in the text pen after the
  // text.
  EXPECT_THAT(Draw(100, 100, 0x20a, "12"), ElementsAre("penColor(5)", Glyphs(85, 91, "12"), "penColor(5)",
                                                       "poly(4, 1: 79 85; 121 85; 121 115; 79 115)"));
  // Background box: its top-left corner on the point, in the box pen (the
  // second byte), before the text at (x + g, y + g).
  EXPECT_THAT(Draw(100, 100, 0x100, "12"),
              ElementsAre("penColor(7)", "polyFill(4: 100 100; 142 100; 142 130; 100 130)", "penColor(5)",
                          Glyphs(106, 106, "12")));
  // Underline, below the text by one gap; not with an outline box.
  EXPECT_THAT(Draw(100, 100, 0x400, "12"), ElementsAre("penColor(5)", Glyphs(100, 100, "12"), "penColor(5)",
                                                       "poly(2, 0: 94 124; 136 124)"));
  EXPECT_THAT(Draw(100, 100, 0x600, "12"),
              ::testing::Not(::testing::Contains("poly(2, 0: 94 124; 136 124)")));
  // A box pen of 0xFF is read as a signed byte, -1, which the layer refuses.
  rec.Calls();
  DEUdrawText(100, 100, kSize, 0, 0xFF05, 0x100, "1");
  EXPECT_THAT(rec.Calls(), ::testing::Not(::testing::Contains("penColor(255)")));
}

TEST_F(TextEngine, EmptyTextDrawsNothingEvenBoxed) {
  EXPECT_TRUE(Draw(100, 100, 0x300, "").empty());
  EXPECT_TRUE(Draw(100, 100, 0x80a, "").empty());
}

TEST_F(TextEngine, SymbolCharactersTakeTheirCellsAndTheDecimalPointTakesNone) {
  // "12p5" and, with the decimal flag, "12.5": glyphs 1, 2, 5 in three cells
  // and a small diamond in the gap between the 2 and the 5 (cell 2 starts at
  // 36; the gap's middle is 33), raised by 2 units.
  const std::string point = "poly(4, 1: 133 117; 131 116; 129 117; 131 119)";
  for (auto [flags, text] : {std::pair{0, "12p5"}, std::pair{kDeuTextDecimalDot, "12.5"}}) {
    const auto calls = Draw(100, 100, flags, text);
    EXPECT_THAT(calls, ElementsAre("penColor(5)", Glyphs(100, 100, "125"), point)) << text;
  }
  // Without the flag a "." is a glyph.
  EXPECT_THAT(Draw(100, 100, 0, "12.5"), ElementsAre("penColor(5)", Glyphs(100, 100, "12.5")));
  // "5.." with the flag: the first "." is the point, the second stays a glyph.
  EXPECT_THAT(Draw(100, 100, kDeuTextDecimalDot, "5.."),
              ElementsAre("penColor(5)", Glyphs(100, 100, "5."), HasSubstr("poly(4, 1: 115 ")));
  // "270'": the ring in the fourth cell (x 154..166), no glyph there.
  const auto ring = Draw(100, 100, 0, "270'");
  ASSERT_EQ(ring.size(), 3u);
  EXPECT_EQ(ring[1], Glyphs(100, 100, "270 "));
  EXPECT_THAT(ring[2], HasSubstr("arc(160 104, 4 4, 0, 360)"));
  // A leading "d": the triangle in the first cell, apex at its top middle.
  EXPECT_THAT(Draw(100, 100, 0, "d10"), ElementsAre("penColor(5)", Glyphs(100, 100, " 10"),
                                                    "poly(4, 0: 100 118; 106 100; 112 118; 100 118)"));
}

TEST_F(TextEngine, VerticalTextIsAColumnOfCharacters) {
  // Three rows, centred: origin (x - w/2, y - (3h + 2g)/2) = (94, 67); rows 24 apart.
  EXPECT_THAT(Draw(100, 100, 0x80a, "ABC"), ElementsAre("penColor(5)", "penColor(5)", Glyphs(94, 67, "A"),
                                                        Glyphs(94, 91, "B"), Glyphs(94, 115, "C")));
  // A decimal point sits with the row before it and takes no row.
  const auto calls = Draw(100, 100, kDeuTextVertical, "1p2");
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[2], Glyphs(100, 100, "1"));
  EXPECT_EQ(calls[4], Glyphs(100, 124, "2"));
}

TEST_F(TextEngine, TurnedTextTurnsItsAlignmentAndBox) {
  // At 90 degrees a right-aligned text ends at the point going upward.
  const auto calls = Draw(100, 100, kDeuTextRight, "12", 90);
  rec.Calls();
  QSDtext(100, 130, kSize, 90, "12");
  EXPECT_THAT(calls, ElementsAre("penColor(5)", rec.Calls().at(0)));
}

TEST_F(TextEngine, ALongTextIsCutNeverWrittenPast) {
  const std::string longText(2000, '1');
  const auto cut = PenThen(GlyphCalls(0, 0, std::string(511, '1').c_str()));
  EXPECT_EQ(Draw(0, 0, 0, longText.c_str()), cut);
  rec.Calls();
  DEUprintText(0, 0, kSize, 0, 5, 0, "%s%s", longText.c_str(), "2");
  EXPECT_EQ(rec.Calls(), cut);
  // Outside text drawn through a "%s" stays as it is.
  const auto literal = PenThen(GlyphCalls(0, 0, "%S%X"));
  DEUprintText(0, 0, kSize, 0, 5, 0, "%s", "%S%X");
  EXPECT_EQ(rec.Calls(), literal);
}

// ---- Text sets ----------------------------------------------------------------

class TextSet : public TextEngine {};

TEST_F(TextSet, ResetLeavesEverySlotEmpty) {
  CDEUTEXT text;
  text.ResetMetrics().SetFont(2, 6, 12).SetFontSpacing(2, 1.0);
  text.Reset();
  for (int k = 0; k < kDeuFontSlots; ++k) {
    EXPECT_EQ(text.FontWidth(k), 0.0);
    EXPECT_EQ(text.FontHeight(k), 0.0);
    EXPECT_EQ(text.FontSpacing(k), 0.0);
    EXPECT_EQ(text.heightScale[k], 1.0);
    EXPECT_EQ(text.spacingFactor[k], 1.0);
  }
}

TEST_F(TextSet, ASlotDrawsItsWidthAndHeightAndItsGapFromTheLayersSpacingAtSetUp) {
  struct Case {
    double layerSpacing;  // in force while the slot is set up
    double gap;           // drawn for a spacing of 1.0
  };
  for (const Case& c : {Case{0.5, 2.0}, Case{0.4, 2.5}, Case{1.0, 1.0}}) {
    QSDsetTextSpacing(c.layerSpacing);
    QSDsetTextScale(2.0, 3.0);
    CDEUTEXT text;
    text.ResetMetrics().SetFont(1, 6.0, 12.0);
    text.SetFontSpacing(1, 1.0);
    EXPECT_EQ(text.FontWidth(1), 6.0);
    EXPECT_EQ(text.FontHeight(1), 12.0);
    EXPECT_EQ(text.FontSpacing(1), 1.0);  // as given, not the drawn gap
    // Whatever text scale and spacing stand when the slot draws.
    QSDsetTextScale(5.0, 5.0);
    QSDsetTextSpacing(0.9);
    text.Text(0, 0, 1, 0, 5, 0, "1");
    EXPECT_DOUBLE_EQ(QSDtextWidth(text.size[1]), 6.0) << c.layerSpacing;
    EXPECT_DOUBLE_EQ(QSDtextHeight(text.size[1]), 12.0) << c.layerSpacing;
    EXPECT_DOUBLE_EQ(QSDtextPitch(text.size[1]), c.gap) << c.layerSpacing;
  }
}

TEST_F(TextSet, FontsSetUpOnceHoldWhileTheLayerChangesBetweenFrames) {
  CDEUTEXT text;
  QSDsetTextSpacing(0.5);
  text.ResetMetrics().SetFont(3, 5.58, 11.21).SetFontSpacing(3, 1.722);
  rec.Calls();
  text.Text(100, 100, 3, 0, 5, 0, "250");
  const auto first = rec.Calls();
  // A later frame: the view chosen again, another format's text in between.
  QSDsetView("V", -1000.0, -1000.0);
  QSDsetTextScale(1.0, 4.0);
  QSDsetTextSpacing(0.4);
  rec.Calls();
  text.Text(100, 100, 3, 0, 5, 0, "250");
  EXPECT_EQ(rec.Calls(), first);
}

TEST_F(TextSet, PrintfCutsAtTheBufferAndAnOutOfRangeSlotDrawsNothing) {
  CDEUTEXT text;
  text.ResetMetrics().SetFont(0, 12.0, 18.0).SetFontSpacing(0, 6.0);
  const std::string longText(700, '7');
  rec.Calls();
  text.Printf(0, 0, 0, 0, 5, 0, "%s", longText.c_str());
  const auto calls = rec.Calls();
  EXPECT_EQ(calls, PenThen(GlyphCalls(0, 0, std::string(511, '7').c_str())));
  text.Text(0, 0, 5, 0, 5, 0, "7");
  text.Text(0, 0, -1, 0, 5, 0, "7");
  text.Printf(0, 0, 7, 0, 5, 0, "%d", 7);
  EXPECT_TRUE(rec.Calls().empty());
}
