// Which side's sources the unit takes and which format each display unit
// shows, by the source switches, the display selectors and the failure flags.
#include <gtest/gtest.h>

#include <vector>

#include "deu_fixture.h"

namespace {

// Checks how a unit picks its source side, turns that side into record indices and gives its six
// display units their format codes. The table tests write inputs straight into the unit and call
// one step at a time; ChooseSources works from the sourceSide that ChooseSide leaves behind. The
// later tests go through Start, SetItem and Frames, so a failure item has to reach the same fields
// by way of whole frames. One unit serves all rows of a table, so a row must set every input it
// depends on.
TEST_F(DeuTest, TheSideFollowsTheGeneralSwitchTheUnitFailureAndTheOtherUnitsFailure) {
  struct Case {
    int16_t general;
    uint8_t failItemB, crossFailed;
    int16_t side;
  };
  // General switch 1 or 2 forces that side whatever the failures. With 0, side 2 is taken only
  // when this unit has failed and the other has not: {0, 1, 0} gives 2, but {0, 1, 1} stays on 1.
  // The row with 7 gives the same side as 0 does for those flags.
  const Case cases[] = {{0, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 2}, {0, 1, 1, 1}, {1, 0, 0, 1},
                        {1, 1, 1, 1}, {2, 0, 0, 2}, {2, 1, 1, 2}, {7, 1, 0, 2}};
  for (const Case& c : cases) {
    unit->in.sourceSwitch[0] = c.general;
    unit->failItemB = c.failItemB;
    unit->in.prevOutputCopy.bytes[29] = c.crossFailed;
    unit->ChooseSide();
    // The unary plus promotes the bytes to int, so a failure prints them as numbers and not as
    // characters.
    EXPECT_EQ(unit->sourceSide, c.side) << c.general << " " << +c.failItemB << " " << +c.crossFailed;
  }
}

TEST_F(DeuTest, TheSwitchesPickRecordOneOrTwoForBothReferencesAndAnyOtherValueTheOwnSide) {
  struct Case {
    int16_t side, sw;
    int first, second;
  };
  // Sides count from 1 and records from 0, so side 2 with switch 0 expects first 1 and second 0.
  // Switch 2 on side 1 expects record 1 for both.
  const Case cases[] = {{1, 0, 0, 1}, {2, 0, 1, 0}, {1, 1, 0, 0}, {2, 1, 0, 0},
                        {1, 2, 1, 1}, {2, 2, 1, 1}, {2, 5, 1, 0}, {1, -1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << c.side << " switch " << c.sw);
    unit->sourceSide = c.side;
    for (int16_t& s : unit->in.sourceSwitch) s = c.sw;
    unit->ChooseSources();
    EXPECT_EQ(unit->src.airData, c.first);
    EXPECT_EQ(unit->src.airDataOther, c.second);
    EXPECT_EQ(unit->src.inertial, c.first);
    EXPECT_EQ(unit->src.vhfNav, c.first);
    EXPECT_EQ(unit->src.vhfNavOther, c.second);
    EXPECT_EQ(unit->src.ecp, c.first);
    EXPECT_EQ(unit->src.fmc, c.first);
    EXPECT_EQ(unit->fmcSide, c.first + 1);
  }
}

TEST_F(DeuTest, FormatCodesFollowTheSelectorsAndTheFailedUnits) {
  struct Case {
    int16_t a, b, c, d;
    std::vector<int> failed;  // units 1-6
    int16_t codes[6];
  };
  // A failed unit shows code 1 and a neighbour may change with it: unit 1 failing moves code 3 to
  // unit 2, and unit 3 failing gives unit 4 code 8. With units 1 and 2 both failed, nothing takes
  // over code 3.
  const Case cases[] = {
      {0, 0, 0, 0, {}, {3, 4, 0, 0, 0, 0}},     {0, 0, 0, 0, {1}, {1, 3, 0, 0, 0, 0}},
      {0, 0, 0, 0, {1, 2}, {1, 1, 0, 0, 0, 0}}, {3, 0, 0, 0, {}, {2, 3, 0, 0, 0, 0}},
      {1, 0, 0, 0, {}, {3, 2, 0, 0, 0, 0}},     {2, 0, 0, 0, {}, {3, 8, 2, 0, 0, 0}},
      {4, 0, 0, 0, {}, {3, 9, 0, 0, 0, 0}},     {0, 1, 0, 0, {}, {3, 4, 8, 4, 0, 0}},
      {0, 2, 0, 0, {}, {3, 4, 2, 8, 0, 0}},     {0, 0, 0, 1, {}, {3, 4, 0, 0, 0, 0}},
      {0, 0, 0, 0, {3}, {3, 4, 1, 8, 0, 0}},    {0, 0, 0, 0, {4}, {3, 4, 8, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << c.b << c.c << c.d);
    const int16_t sel[4] = {c.a, c.b, c.c, c.d};
    std::memcpy(unit->in.displaySelector, sel, sizeof sel);
    // Failure flags stay set between rows, so all six are cleared before this row's are raised.
    for (int u = 0; u < 6; ++u) unit->in.unitSlot[u].channel.failed = 0;
    for (int u : c.failed) unit->in.unitSlot[u - 1].channel.failed = 1;
    unit->options.flag[kDeuFlagGlassDisplays] = 1;
    unit->FormatCodes();
    for (int u = 0; u < 6; ++u) EXPECT_EQ(unit->formatCode[u], c.codes[u]) << "unit " << u + 1;
  }
}

TEST_F(DeuTest, ASelectorOutsideItsRangeKeepsUnitTwosCodeAndRoundDialsGiveTheDialFormats) {
  unit->options.flag[kDeuFlagGlassDisplays] = 1;
  unit->in.displaySelector[0] = 4;
  unit->FormatCodes();
  // The 9 expected below is the code that selector 4 produced in the first call, not the selector
  // value; without that call there would be no known code to keep.
  unit->in.displaySelector[0] = 9;
  unit->FormatCodes();
  EXPECT_EQ(unit->formatCode[1], 9);

  unit->options.flag[kDeuFlagGlassDisplays] = 0;
  unit->FormatCodes();
  const int16_t dials[6] = {5, 7, 10, 0, 0, 0};
  for (int u = 0; u < 6; ++u) EXPECT_EQ(unit->formatCode[u], dials[u]);
}

TEST_F(DeuTest, AChangedSelectorMarksEveryChannelChanged) {
  Start();
  Frames(1);
  for (const DeuUnitSlot& s : unit->in.unitSlot) EXPECT_EQ(s.channel.changed, 0);
  unit->in.displaySelector[2] = 1;
  unit->SelectorChange();
  for (const DeuUnitSlot& s : unit->in.unitSlot) EXPECT_EQ(s.channel.changed, 1);
}

TEST_F(DeuTest, TheUnitFailureItemMovesTheUnitToTheSecondSideWithoutBlankingAndClearsUnitValid) {
  Start();
  Frames(2);
  EXPECT_EQ(unit->sourceSide, 1);
  EXPECT_EQ(+unit->output.unitValid, 1);
  SetItem(1, true);
  Frames(2);
  EXPECT_EQ(unit->sourceSide, 2);
  // Index 1 is the second side's record.
  EXPECT_EQ(unit->src.ecp, 1);
  EXPECT_EQ(unit->blankAllUnits, 0);
  EXPECT_EQ(+unit->output.unitValid, 0);
  EXPECT_EQ(+unit->output.unitFailure, 1);
  // The failure does not latch: once the item is cleared, the unit returns to side 1.
  SetItem(1, false);
  Frames(2);
  EXPECT_EQ(unit->sourceSide, 1);
}

TEST_F(DeuTest, OptionsAreReadAtTheStartUpPassAndPowerStandsInEveryFrame) {
  Start();
  EXPECT_EQ(unit->firstCall, 0);
  EXPECT_TRUE(unit->options.GlassDisplays());
  EXPECT_EQ(unit->powered1, 0);  // initialise clears what the start-up input stage set
  Frames(1);
  EXPECT_EQ(unit->powered1, 1);
  EXPECT_EQ(unit->powered2, 1);
  EXPECT_EQ(+unit->output.powered2, 1);
}

TEST_F(DeuTest, FailureItemADrivesItsFourCopiesOverTheCopyOfTheLastOutput) {
  Start();
  Frames(1);
  SetItem(0, true);
  Frames(1);
  for (uint8_t b : unit->in.failItemA) EXPECT_EQ(b, 1);
  EXPECT_EQ(+unit->shared.failCount, 4);
  EXPECT_EQ(+unit->output.failA34, 1);
  EXPECT_EQ(+unit->output.failCopies[0], 1);
  EXPECT_EQ(+unit->output.failCopies[2], 0);
  SetItem(0, false);
  Frames(1);
  for (uint8_t b : unit->in.failItemA) EXPECT_EQ(b, 0);
}

}  // namespace
