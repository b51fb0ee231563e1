/*
 * Draws strings at a size where one cell unit is one device unit, so the logged coordinates can be
 * read straight off the glyph tables. The Text tests load a fresh driver with a view and check
 * placement, advance, turning, glyph options and batching through the log. The Glyphs tests need
 * no driver and walk the tables themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gfx/qsd.h"
#include "recording_driver.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Text : public ::testing::Test {
 protected:
  void SetUp() override { rec.LoadWithView(); }
  RecordingDriver rec;
};

// Size 0.1 gives glyph scales of 1 device unit per cell unit along both axes.
constexpr double kUnitSize = 0.1;

// The glyph's points 0 0, 12 0 and 3 18 are moved by 100 50. The fourth point, 104 68, is the end
// point again, one pixel further right.
TEST_F(Text, SevenIsOnePolylineWithItsLastPixel) {
  QSDtext(100, 50, kUnitSize, 0, "7");
  EXPECT_THAT(rec.Calls(), ElementsAre("polypolyline(1: 100 50; 112 50; 103 68; 104 68)"));
}

// The advance is width plus pitch, 12 + 6 = 18, so the second minus starts at 2 + 18 = 20.
TEST_F(Text, MetricsAndAdvance) {
  EXPECT_DOUBLE_EQ(QSDtextHeight(0.06), 10.8);
  EXPECT_DOUBLE_EQ(QSDtextWidth(kUnitSize), 12.0);
  EXPECT_DOUBLE_EQ(QSDtextPitch(kUnitSize), 6.0);
  // "--": the second glyph starts W * 1.5 = 18 to the right of the first.
  QSDtext(0, 0, kUnitSize, 0, "--");
  EXPECT_THAT(rec.Calls(), ElementsAre("polypolyline(2: 2 9; 10 9; 11 9 | 20 9; 28 9; 29 9)"));
  // The origin shifts text positions.
  QSDsetOrigin(10, 0);
  QSDtext(0, 0, kUnitSize, 0, "-");
  EXPECT_THAT(rec.Calls(), ElementsAre("polypolyline(1: 12 9; 20 9; 21 9)"));
}

// The empty string still logs a call, with zero polylines. 'a' has no glyph but takes up its 18
// units, which puts the minus at 20 instead of 2.
TEST_F(Text, EmptyAndUnknownCharactersDrawNothingButStillAdvance) {
  QSDtext(0, 0, kUnitSize, 0, "");
  QSDtext(0, 0, kUnitSize, 0, "a-");
  EXPECT_THAT(rec.Calls(), ElementsAre("polypolyline(0: )", "polypolyline(1: 20 9; 28 9; 29 9)"));
}

// Cell point 2 9 goes to 109 98: the distance along the text is taken off y and the depth in the
// cell is added to x. The extra last pixel does not turn with the text; it is still one step
// right, from 109 90 to 110 90.
TEST_F(Text, AngleNinetyRunsUpward) {
  QSDtext(100, 100, kUnitSize, 90, "--");
  const auto calls = rec.Calls();
  ASSERT_EQ(calls.size(), 1u);
  // The second minus is 18 units above the first; each stroke runs upward.
  EXPECT_EQ(calls[0], "polypolyline(2: 109 98; 109 90; 110 90 | 109 80; 109 72; 110 72)");
}

TEST_F(Text, OptionsChooseTheGlyph) {
  EXPECT_EQ(QSDglyph('0'), QSD_GLYPHS[0]);
  EXPECT_EQ(QSDglyph('O'), QSD_GLYPHS[24]);
  QSDsetSlashedZero();
  QSDsetSerifI();
  EXPECT_EQ(QSDglyph('0'), QSD_GLYPHS[52]);
  EXPECT_EQ(QSDglyph('O'), QSD_GLYPHS[24]);
  EXPECT_EQ(QSDglyph('I'), QSD_GLYPHS[64]);
  QSDclearSlashedZero();
  QSDclearSerifI();
  EXPECT_EQ(QSDglyph('I'), QSD_GLYPHS[18]);
  EXPECT_EQ(QSDglyph('@'), QSD_GLYPHS[67]);
  QSDsetAtGlyph(0);
  EXPECT_EQ(QSDglyph('@'), QSD_GLYPHS[41]);
  QSDsetAtGlyph(5);
  EXPECT_EQ(QSDglyph('@'), QSD_GLYPHS[67]);
  EXPECT_EQ(QSDglyph(' '), nullptr);
  EXPECT_EQ(QSDglyph('z'), nullptr);
  // Where char is signed this value is negative, so the lookup must not use it directly as an
  // index.
  EXPECT_EQ(QSDglyph(static_cast<char>(0xB0)), nullptr);
}

// The box runs from -3 to 14 in cell units, hence 7 to 24 at x 10. The outline repeats its first
// corner to close and then adds the last pixel, 8 0. The filled box leaves no strokes, yet the
// empty polyline call is still logged.
TEST_F(Text, HashIsAnOutlinedOrFilledBoxSeventeenUnitsWide) {
  QSDtext(10, 0, kUnitSize, 0, "#");
  EXPECT_THAT(rec.Calls(), ElementsAre("polypolyline(1: 7 0; 24 0; 24 18; 7 18; 7 0; 8 0)"));
  QSDsetBoxGlyph(1);
  QSDtext(10, 0, kUnitSize, 0, "#");
  EXPECT_THAT(rec.Calls(), ElementsAre("polyFill(4: 7 0; 24 0; 24 18; 7 18)", "polypolyline(0: )"));
  QSDsetBoxGlyph(0);
}

// The minus comes first in the string but is logged last, because strokes are gathered while fills
// are sent on at once.
TEST_F(Text, FilledPartsAreDrawnBeforeStrokes) {
  QSDtext(0, 0, kUnitSize, 0, "-d");
  const auto calls = rec.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_THAT(calls[0], HasSubstr("polyFill(3:"));
  EXPECT_THAT(calls[1], HasSubstr("polypolyline(1:"));
}

// The first call takes 25 glyphs, 500 points in 50 polylines; the other 5 give the 10 polylines of
// the second call.
TEST_F(Text, LongTextIsSplitAcrossCallsInsteadOfOverflowingTheBatch) {
  // "8" takes 20 batch points; 30 of them need 600.
  QSDtext(0, 0, kUnitSize, 0, std::string(30, '8').c_str());
  const auto calls = rec.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_THAT(calls[0], HasSubstr("polypolyline(50:"));
  EXPECT_THAT(calls[1], HasSubstr("polypolyline(10:"));
}

// Every character the displays and the CDU use has a glyph that stays near
// its cell and fits its slot.
TEST(Glyphs, EveryGlyphIsAWellFormedShapeInItsCell) {
  for (int g = 0; g < QSD_GLYPH_COUNT; ++g) {
    const double* s = QSD_GLYPHS[g];
    const int items = static_cast<int>(s[0]);
    ASSERT_GE(items, 1) << g;
    // Items start after two leading doubles. Each has four header doubles, with the opcode first
    // and the point count third, followed by its x, y pairs.
    int at = 2;
    for (int i = 0; i < items; ++i) {
      const int op = static_cast<int>(s[at]);
      ASSERT_TRUE(op == 50 || op == 51) << "glyph " << g;
      const int n = static_cast<int>(s[at + 2]);
      ASSERT_GE(n, 2) << g;
      for (int k = 0; k < n; ++k) {
        const double x = s[at + 4 + 2 * k];
        const double y = s[at + 5 + 2 * k];
        EXPECT_TRUE(x >= -3 && x <= 18 && y >= 0 && y <= 18) << "glyph " << g << " point " << k;
      }
      // Now one past the item's last double, so a value equal to the slot size means the slot is
      // exactly full. Glyph 7 ends at 2 + 4 + 6 = 12.
      at += 4 + 2 * n;
      ASSERT_LE(at, QSD_GLYPH_SLOT) << g;
    }
  }
  const std::string charset = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-/.%:@~{_}*'+()c><[]^!\"=#b?$;|de";
  for (char c : charset) EXPECT_NE(QSDglyph(c), nullptr) << c;
}

TEST(Glyphs, GivenGlyphsKeepTheirStrokes) {
  const double seven[] = {1, 0, 50, 0, 3, 0, 0, 0, 12, 0, 3, 18};
  // Exact comparison works because small whole numbers are held exactly in a double. Whatever
  // follows these values in the slot is not compared.
  for (size_t i = 0; i < std::size(seven); ++i) EXPECT_EQ(QSD_GLYPHS[7][i], seven[i]);
  const double a[] = {1, 0, 50, 0, 6, 0, 0, 18, 6, 0, 10, 12, 2, 12, 10, 12, 12, 18};
  for (size_t i = 0; i < std::size(a); ++i) EXPECT_EQ(QSD_GLYPHS[10][i], a[i]);
  const double filledBox[] = {1, 0, 51, 0, 4, 0, -3, 0, 14, 0, 14, 18, -3, 18};
  for (size_t i = 0; i < std::size(filledBox); ++i) EXPECT_EQ(QSD_GLYPHS[68][i], filledBox[i]);
}
