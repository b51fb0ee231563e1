// Rolling-digit readouts, drawn through the recording driver: which labels
// each drum shows where, and the zero marks by column style.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "deu/draw/readouts.h"
#include "gfx/qsd.h"
#include "recording_driver.h"

using ::testing::Contains;
using ::testing::Not;

namespace {

// Every column in slot 2: 10 wide, rows 20 apart. The readout centred on
// x 150 and 40 wide with gaps of 2 puts the columns' centres, units first,
// at 165, 153, 141, 129 and 117; the current digits sit on y 150.
constexpr double kX = 150, kY = 150;
constexpr double kUnits = 165, kTens = 153, kHundreds = 141, kThousands = 129, kTenThousands = 117;
constexpr int kPen = 15;

// A short stroke as the zero mark.
const QSD_SHAPE kZeroMark[] = {1, 0, QSD_POLYLINE, 0, 2, 0, -3, 0, 3, 0};

struct Row {
  double x, y;
  std::string label;
};

class Readout : public ::testing::Test {
 protected:
  void SetUp() override {
    rec.LoadWithView();
    QSDsetTextScale(1.0, 1.0);
    QSDsetWindowScale(4.0, 4.0);  // quarter-unit resolution in the log
    fonts.ResetMetrics().SetFont(2, 10.0, 20.0).SetFontSpacing(2, 2.0);
    desc = {};
    desc.zeroSymbol = kZeroMark;
    desc.zeroSymbolPen = 2;
    desc.width = 40;
    desc.height = 30;
    for (auto& column : desc.columns) column = {2, 0.0};
    desc.digitPen = kPen;
    desc.columnGap = 2;
  }
  void Styles(int16_t roll, std::initializer_list<int16_t> columns) {
    desc.rollStyle = roll;
    std::copy(columns.begin(), columns.end(), desc.columnStyle);
  }
  std::vector<std::string> Draw(double value) {
    rec.Calls();
    scratch.DEUdrawReadout(kX, kY, desc, value, fonts);
    return rec.Calls();
  }
  // What one centred label draws, on its own.
  std::string TextAt(double x, double y, const std::string& text) {
    rec.Calls();
    fonts.Text(x, y, 2, 0.0, kPen, kDeuTextCentred, text.c_str());
    return rec.Calls().at(1);
  }
  // A drum's five rows, top first, its current digit on y.
  static std::vector<Row> Drum(double x, double y, std::vector<std::string> labels) {
    std::vector<Row> rows;
    for (int k = 0; k < 5; ++k)
      if (!labels[k].empty()) rows.push_back({x, y + (k - 2) * 20.0, labels[k]});
    return rows;
  }
  // The glyph calls of these rows, sorted; and of a drawing.
  std::vector<std::string> Expected(std::vector<std::vector<Row>> drums) {
    std::vector<std::string> out;
    for (const auto& drum : drums)
      for (const Row& row : drum) out.push_back(TextAt(row.x, row.y, row.label));
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::vector<std::string> Glyphs(std::vector<std::string> calls) {
    std::erase_if(calls, [](const std::string& c) { return c.rfind("polypolyline", 0) != 0; });
    std::sort(calls.begin(), calls.end());
    return calls;
  }
  RecordingDriver rec;
  CDEUTEXT fonts;
  CDEUREADOUT scratch;
  DEUReadoutDesc desc;
};

}  // namespace

TEST_F(Readout, SeparateDrumsRollWithTheUnitsAndCarry) {
  Styles(kDeuRollSeparate, {1, 1, 2, 3, 3});
  // 123: nothing displaced.
  EXPECT_EQ(Glyphs(Draw(123.0)), Expected({Drum(kHundreds, kY, {"3", "2", "1", "0", "9"}),
                                           Drum(kTens, kY, {"4", "3", "2", "1", "0"}),
                                           Drum(kUnits, kY, {"5", "4", "3", "2", "1"})}));
  // 129.5: units half a row on, and the tens with them (units at 9); hundreds still.
  EXPECT_EQ(Glyphs(Draw(129.5)), Expected({Drum(kHundreds, kY, {"3", "2", "1", "0", "9"}),
                                           Drum(kTens, kY + 10, {"4", "3", "2", "1", "0"}),
                                           Drum(kUnits, kY + 10, {"1", "0", "9", "8", "7"})}));
  // 199.5: the carry reaches the hundreds.
  EXPECT_EQ(Glyphs(Draw(199.5)), Expected({Drum(kHundreds, kY + 10, {"3", "2", "1", "0", "9"}),
                                           Drum(kTens, kY + 10, {"1", "0", "9", "8", "7"}),
                                           Drum(kUnits, kY + 10, {"1", "0", "9", "8", "7"})}));
  // 23: the hundreds' current zero is blank; the rows around it still show.
  EXPECT_EQ(Glyphs(Draw(23.0)), Expected({Drum(kHundreds, kY, {"2", "1", "", "9", "8"}),
                                          Drum(kTens, kY, {"4", "3", "2", "1", "0"}),
                                          Drum(kUnits, kY, {"5", "4", "3", "2", "1"})}));
}

TEST_F(Readout, TwentiesDrumRollsTheHundredsAtTheLastFifthOfEachHundred) {
  Styles(kDeuRollTwenties, {1, 1, 1, 1, 1});
  struct Case {
    double value;
    double hundredsShift;  // rows
    const char* hundred;
  };
  const Case cases[] = {
      {1280, 0.0, "2"}, {1290, 0.5, "2"}, {1299, 0.95, "2"}, {1300, 0.0, "3"}, {1279, 0.0, "2"}};
  for (const Case& c : cases) {
    const auto calls = Draw(c.value);
    EXPECT_THAT(calls, Contains(TextAt(kHundreds, kY + c.hundredsShift * 20, c.hundred))) << c.value;
    EXPECT_THAT(calls, Contains(TextAt(kThousands, kY, "1"))) << c.value;
  }
  // The carry into the thousands and ten-thousands.
  EXPECT_THAT(Draw(1990), Contains(TextAt(kThousands, kY + 10, "1")));
  EXPECT_THAT(Draw(9990), Contains(TextAt(kTenThousands, kY + 10, "0")));
  EXPECT_THAT(Draw(9890), Contains(TextAt(kTenThousands, kY, "0")));
}

TEST_F(Readout, TwentiesDrumPutsTheRowOfAMultipleOfTwentyOnTheLine) {
  Styles(kDeuRollTwenties, {1, 1, 1, 1, 1});
  for (auto [value, label] : {std::pair{0.0, "0"}, std::pair{20.0, "2"}, std::pair{40.0, "4"},
                              std::pair{1260.0, "6"}, std::pair{-40.0, "4"}}) {
    const auto calls = Draw(value);
    EXPECT_THAT(calls, Contains(TextAt(kTens, kY, label))) << value;
    EXPECT_THAT(calls, Contains(TextAt(kUnits, kY, "0"))) << value;
  }
  // Between two multiples the line falls between two rows.
  const auto calls = Draw(10);
  EXPECT_THAT(calls, Contains(TextAt(kTens, kY - 10, "2")));
  EXPECT_THAT(calls, Contains(TextAt(kTens, kY + 10, "0")));
  EXPECT_THAT(calls, Not(Contains(TextAt(kTens, kY, "0"))));
}

TEST_F(Readout, ColumnStylesShowTheZeroMarkADigitABlankOrNothing) {
  // The ten-thousands column of 1280, whose digit is 0, in each style.
  struct Case {
    int16_t style;
    bool mark, zero, rowsAround;
  };
  const Case cases[] = {
      {0, true, false, true}, {1, false, true, true}, {2, false, false, true}, {3, false, false, false}};
  const std::string mark = "poly(2, 0: 456 600; 480 600)";  // the stroke at (117, 150), four pixels a unit
  for (const Case& c : cases) {
    Styles(kDeuRollTwenties, {1, 1, 1, 1, c.style});
    const auto calls = Draw(1280);
    const auto at = std::find(calls.begin(), calls.end(), mark);
    EXPECT_EQ(at != calls.end(), c.mark) << c.style;
    if (at != calls.end()) {
      EXPECT_EQ(*(at - 1), "penColor(2)");  // in the mark's own pen
    }
    EXPECT_EQ(std::count(calls.begin(), calls.end(), TextAt(kTenThousands, kY, "0")), c.zero ? 1 : 0)
        << c.style;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), TextAt(kTenThousands, kY - 20, "1")),
              c.rowsAround ? 1 : 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), TextAt(kTenThousands, kY + 20, "9")),
              c.rowsAround ? 1 : 0);
  }
  // A current digit other than zero is a digit in every drawn style.
  Styles(kDeuRollTwenties, {1, 1, 1, 1, 0});
  EXPECT_THAT(Draw(12345), Contains(TextAt(kTenThousands, kY, "1")));
}

TEST_F(Readout, TheTenThousandsColumnCountsOnPastNine) {
  Styles(kDeuRollTwenties, {1, 1, 1, 1, 1});
  EXPECT_EQ(Glyphs(Draw(125000)),
            Expected({Drum(kTenThousands, kY, {"14", "13", "12", "11", "10"}),
                      Drum(kThousands, kY, {"7", "6", "5", "4", "3"}),
                      Drum(kHundreds, kY, {"2", "1", "0", "9", "8"}),
                      // The twenties drum: 4 2 0 8 6 4 2 0 8 6 with "0" beside each, "0" on the line.
                      [] {
                        std::vector<Row> rows;
                        const char* labels[] = {"4", "2", "0", "8", "6", "4", "2", "0", "8", "6"};
                        for (int r = 0; r < 10; ++r) {
                          rows.push_back({kTens, kY + (r - 7) * 20.0, labels[r]});
                          rows.push_back({kUnits, kY + (r - 7) * 20.0, "0"});
                        }
                        return rows;
                      }()}));
}

TEST_F(Readout, TensDrumMovesWithTheUnits) {
  Styles(kDeuRollTens, {1, 1, 3, 3, 3});
  const auto calls = Draw(5);  // half a ten: the drum around 0 half a row on
  EXPECT_THAT(calls, Contains(TextAt(kTens, kY - 10, "1")));
  EXPECT_THAT(calls, Contains(TextAt(kTens, kY + 10, "0")));
  EXPECT_THAT(calls, Contains(TextAt(kTens, kY + 30, "9")));
  EXPECT_THAT(calls, Contains(TextAt(kUnits, kY + 10, "0")));
}

TEST_F(Readout, PlainReadoutRewritesTheThousandsStyleAndDrawsTheMarkInThePenAsItStands) {
  DEUReadoutPlainDesc plain{};
  plain.rollStyle = kDeuRollTwenties;
  plain.zeroSymbol = kZeroMark;
  plain.width = 40;
  for (auto& column : plain.columns) column = {2, 0.0};
  plain.digitPen = kPen;
  plain.columnGap = 2;
  struct Case {
    int16_t before;
    double value;
    int16_t after;
  };
  const Case cases[] = {{2, 500, 2}, {2, 1500, 1}, {0, 500, 1}, {3, 500, 1}};
  for (const Case& c : cases) {
    plain.columnStyle[3] = c.before;
    scratch.DEUdrawReadoutPlain(kX, kY, plain, c.value, fonts);
    EXPECT_EQ(plain.columnStyle[3], c.after) << c.before << " " << c.value;
  }
  plain.columnStyle[4] = kDeuColumnZeroSymbol;
  rec.Calls();
  scratch.DEUdrawReadoutPlain(kX, kY, plain, 1280, fonts);
  const auto calls = rec.Calls();
  const auto at = std::find(calls.begin(), calls.end(), "poly(2, 0: 456 600; 480 600)");
  ASSERT_NE(at, calls.end());
  // The last pen selected before the mark: the digits' pen, as it stood.
  const auto pen = std::find_if(std::make_reverse_iterator(at), calls.rend(),
                                [](const std::string& c) { return c.rfind("penColor", 0) == 0; });
  ASSERT_NE(pen, calls.rend());
  EXPECT_EQ(*pen, "penColor(15)");
}

TEST_F(Readout, ValuesBeyondTheCountersRangeAreHeldAndAnUndefinedValueDrawsNothing) {
  Styles(kDeuRollSeparate, {1, 1, 1, 1, 1});
  EXPECT_TRUE(Draw(std::nan("")).empty());
  // Held at 999 999 999: the digits of that, not undefined conversions.
  const auto high = Draw(1e300);
  EXPECT_THAT(high, Contains(TextAt(kUnits, kY, "9")));
  // ...99 999 999 is at the end of its hundred: the high drums stand 0.95 rows on.
  EXPECT_THAT(high, Contains(TextAt(kTenThousands, kY + 19, "99999")));
  EXPECT_THAT(Draw(-1e300), Contains(TextAt(kTenThousands, kY, "99999")));
}
