// The EFIS control panel model: power-up and self-test, the baro knob in both
// units with the standard setting and its preselection, the minimums, the
// map options, the selectors, failure and snapshots.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ecp_fixture.h"
#include "snap/snap_transfer.h"

namespace {

using EcpModel = EcpTest;

// Status 2 marks the self-test and 3 normal operation. During the test the outputs carry test
// values, and the real settings appear once the timer has run out.
TEST_F(EcpModel, PowerUpPublishesTestValuesThenTheStandardSetting) {
  ASSERT_EQ(harness.Initialise(), 1);
  Frame();
  EXPECT_EQ(+Out().statusA, 2);
  EXPECT_EQ(+Out().statusC, 2);
  EXPECT_EQ(+Out().operating, 0);
  EXPECT_FLOAT_EQ(Out().baroSetting, kEcpBaroTest);
  EXPECT_FLOAT_EQ(Out().preselectHpa, kEcpBaroTest);
  EXPECT_EQ(+Out().radioMinimums, kEcpMinimumsTest);
  // The cast rounds the number of frames down, so one more is run to be past the end of the
  // self-test.
  Frame(static_cast<int>(kEcpSelfTestSeconds / ExecutiveHarness::kFrame) + 1);
  EXPECT_EQ(+Out().statusA, 3);
  EXPECT_EQ(+Out().statusB, 3);
  EXPECT_EQ(+Out().operating, 1);
  EXPECT_EQ(+Out().testComplete, 1);
  EXPECT_FLOAT_EQ(Out().baroSetting, 29.92f);
  // The hPa and kPa values follow the inch setting through the conversion.
  EXPECT_NEAR(Out().baroHpa, 1013.25f, 0.05);
  // 29.92 inHg is about 1013.21 hPa and not exactly 1013.25, which is why these two tolerances are
  // wider than those for the knob.
  EXPECT_NEAR(Out().baroKpa, 101.325f, 0.005);
  EXPECT_EQ(+Out().radioMinimums, 200);
  EXPECT_EQ(+Out().baroMinimums, 200);
  EXPECT_EQ(+Out().inHgUnits, 1);
  // The panel's first frame: MAP and the default range of 5 nm.
  EXPECT_EQ(+Out().modeMap, 1);
  EXPECT_EQ(+Out().range[0], 1);
}

// The radio value stays within 0 to 999 and the baro value within -100 to 15000. Each case writes
// its own start value into the model, so one power-up serves the whole table.
TEST_F(EcpModel, MinimumsMoveOneOrTenAClickWithinTheirLimits) {
  struct Case {
    uint8_t baro;
    int32_t start, count, expected;
  };
  // Six clicks up in one frame count ten each, 200 to 260, while five count one each, 200 to 205.
  // Six clicks down still count one each, 200 to 194. With the two extreme counts the result must
  // land on the limit, so the sum may not wrap before it is limited.
  const Case cases[] = {
      {0, 995, 10, 999},        {0, 3, -5, 0},           {0, 200, 6, 260},     {0, 200, 5, 205},
      {0, 200, -6, 194},        {1, -95, -10, -100},     {1, 14990, 3, 14993}, {1, 14000, 200, 15000},
      {0, 500, INT32_MAX, 999}, {1, 0, INT32_MIN, -100},
  };
  PowerUp();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.count));
    // This byte chooses which of the two minimums the count moves.
    block.minimumsBaro = c.baro;
    (c.baro ? model.baroMinimums : model.radioMinimums) = c.start;
    block.minimumsCount = c.count;
    Frame();
    EXPECT_EQ(+(c.baro ? Out().baroMinimums : Out().radioMinimums), c.expected);
    EXPECT_FLOAT_EQ(c.baro ? Out().baroMinimumsReal : Out().radioMinimumsReal,
                    static_cast<float>(c.expected));
    EXPECT_EQ(+Out().minimumsCount, c.count);
    EXPECT_EQ(+Out().minimumsBaro, c.baro);
    EXPECT_EQ(+Out().minimumsChanged, 1);
    EXPECT_EQ(+block.minimumsCount, 0) << "the count is consumed";
  }
}

TEST_F(EcpModel, MinsResetGivesOnePulseOnThePress) {
  PowerUp();
  // The byte stays 1 through both frames, so the pulse has to come from its change and not from
  // its level.
  block.minsRstButton = 1;
  Frame();
  EXPECT_EQ(+Out().minsRstPulse, 1);
  Frame();
  EXPECT_EQ(+Out().minsRstPulse, 0) << "held: no second pulse";
}

TEST_F(EcpModel, BaroKnobTurnsInInchesAndHectopascalsAndStopsAtTheBounds) {
  PowerUp();
  // A click is 0.01 inHg, so three take 29.92 to 29.95.
  Click("BaroDelta_Inc", 3);
  EXPECT_NEAR(Out().baroSetting, 29.95f, 1e-4);
  EXPECT_NEAR(Out().baroHpa, 29.95f * kEcpHpaPerInHg, 1e-2);
  EXPECT_NEAR(Out().preselectInHg, 29.95f, 1e-4) << "without STD the preselection follows";
  // Written straight into the block, as a count that would carry the setting 10 inHg down; it
  // stops at the lower bound instead.
  block.baroCount = -1000;
  Frame();
  EXPECT_FLOAT_EQ(Out().baroSetting, kEcpMinInHg);

  ASSERT_TRUE(panel.OnHotspotDown("Baro_HPA"));
  // Starts just under the upper bound. Three clicks of 1 hPa would give 1087, but the value stops
  // at 1084.25, and the two clicks down then count from there to 1082.25.
  model.hPa = 1084.0f;
  Click("BaroDelta_Inc", 3);
  EXPECT_EQ(+Out().units, 1);
  EXPECT_EQ(+Out().hPaUnits, 1);
  EXPECT_FLOAT_EQ(Out().baroHpa, 1084.25f);
  EXPECT_NEAR(Out().baroKpa, 108.425f, 1e-3);
  // In this unit the knob moves the hPa value and the inch setting is divided from it; in inches
  // the conversion runs the other way.
  EXPECT_NEAR(Out().baroSetting, 1084.25f / kEcpHpaPerInHg, 1e-4);
  Click("BaroDelta_Dec", 2);
  EXPECT_FLOAT_EQ(Out().baroHpa, 1082.25f);
}

// Pressing STD puts 29.92 in the current setting and keeps the old one as the preselection. While
// STD is on the knob moves the preselection alone, and the next press makes that the current
// setting.
TEST_F(EcpModel, StandardKeepsAPreselectionThatBecomesCurrentWhenItIsLeft) {
  PowerUp();
  Click("BaroDelta_Inc", 10);  // 30.02
  EXPECT_EQ(+Out().preselectStarted, 0) << "only a turn under STD starts the preselection";
  Press("BaroStd");
  EXPECT_EQ(+Out().baroStd, 1);
  EXPECT_FLOAT_EQ(Out().baroSetting, 29.92f);
  EXPECT_NEAR(Out().preselectInHg, 30.02f, 1e-4);
  // The first turn under STD after power-up starts the preselection at standard.
  Click("BaroDelta_Inc", 4);
  EXPECT_EQ(+Out().preselectStarted, 1);
  // The four clicks are used up by the start: the result is 29.92 and not 29.96.
  EXPECT_NEAR(Out().preselectInHg, 29.92f, 1e-4);
  // This turn does count, ten clicks of 0.01 down from 29.92.
  Click("BaroDelta_Dec", 10);
  EXPECT_NEAR(Out().preselectInHg, 29.82f, 1e-4);
  EXPECT_FLOAT_EQ(Out().baroSetting, 29.92f);
  Press("BaroStd");
  EXPECT_EQ(+Out().baroStd, 0);
  EXPECT_NEAR(Out().baroSetting, 29.82f, 1e-4);
  // Without a turn under STD, leaving it returns to the setting it left.
  Press("BaroStd");
  // The second press leaves STD again, with no turn in between, so 29.82 comes back.
  Press("BaroStd");
  EXPECT_NEAR(Out().baroSetting, 29.82f, 1e-4);
}

TEST_F(EcpModel, TheFirstTurnAfterPowerUpUnderStandardStartsThePreselectionAtStandard) {
  for (uint8_t hpa : {0, 1}) {
    SCOPED_TRACE(hpa ? "hPa" : "inHg");
    PowerUp();
    block.baroHpa = hpa;
    Press("BaroStd");
    ASSERT_EQ(+Out().baroStd, 1);
    // Both stale values differ from the standard, so a start that reused them would show 31.00 or
    // 1050.
    model.preInHg = 31.0f;  // left over from before the power-up
    model.preHpa = 1050.0f;
    Click("BaroDelta_Inc", 5);
    EXPECT_EQ(+Out().preselectStarted, 1);
    // In hPa the inch value is divided from 1013.25 and comes out near 29.921, hence the wider
    // tolerance.
    EXPECT_NEAR(Out().preselectInHg, 29.92f, hpa ? 2e-3 : 1e-4);
    EXPECT_NEAR(Out().preselectHpa, hpa ? 1013.25f : 29.92f * kEcpHpaPerInHg, 1e-2);
    // The second five clicks move the value: 5 hPa to 1018.25, or 0.05 inHg to 29.97.
    Click("BaroDelta_Inc", 5);
    EXPECT_NEAR(Out().preselectHpa, hpa ? 1018.25f : 29.97f * kEcpHpaPerInHg, 1e-2);
    Press("BaroStd");
    // Cleared by hand so that the pass in the other unit meets a first turn again; the press
    // before it has already left STD.
    model.preselectStarted = 0;
  }
}

TEST_F(EcpModel, MapOptionButtonsToggleOnThePressOnly) {
  PowerUp();
  struct Case {
    const char* hotspot;
    const uint8_t* flag;
  };
  // The table keeps pointers into the live output, so each check sees the latest frame.
  const CSHWECPOutput& o = Out();
  const Case cases[] = {{"Wxr", &o.wxr},          {"Sta", &o.sta},      {"Wpt", &o.wpt},    {"Arpt", &o.arpt},
                        {"Data", &o.data},        {"Pos", &o.pos},      {"Terr", &o.terr},  {"Mtrs", &o.mtrs},
                        {kEcpFpvHotspot, &o.fpv}, {"RangeTfc", &o.tfc}, {"ModeCtr", &o.ctr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotspot);
    ASSERT_TRUE(panel.OnHotspotDown(c.hotspot));
    Frame(3);  // held: one toggle
    // The unary plus promotes the byte to int, so a failure prints a number instead of a
    // character.
    EXPECT_EQ(+*c.flag, 1);
    ASSERT_TRUE(panel.OnHotspotUp(c.hotspot));
    Frame();
    EXPECT_EQ(+*c.flag, 1);
    Press(c.hotspot);
    EXPECT_EQ(+*c.flag, 0);
  }
  // The loop left each option off after two toggles, so these presses switch both on, and the
  // second copies of the flags must follow.
  Press("Wxr");
  Press("Mtrs");
  EXPECT_EQ(+o.wxrAgain, 1);
  EXPECT_EQ(+o.mtrsAgain, 1);
}

TEST_F(EcpModel, SelectorsTakeTheFirstSetByteAndKeepTheirPositionWhenNoneIs) {
  PowerUp();
  Click("VOR_Mode_Selected");
  EXPECT_EQ(+Out().modeVor, 1);
  // CTR is one toggle, published under the mode that is selected: VOR here, so the APP flag stays
  // 0.
  Press("ModeCtr");
  EXPECT_EQ(+Out().vorCentred, 1);
  EXPECT_EQ(+Out().appCentred, 0);
  Click("Range640Miles");
  // The ranges double from 5 nm at index 0, so 640 is index 7. The entry for 320 in the other
  // array must not light for it.
  EXPECT_EQ(+Out().range[7], 1);
  EXPECT_EQ(+Out().rangeTo320[6], 0);
  Click("LeftRadioSwAdf1");
  Click("RightRadioSwVor1");
  EXPECT_EQ(+Out().leftPointer, 2);
  EXPECT_EQ(+Out().rightPointer, 1);
  EXPECT_EQ(+Out().pointers, 1);
  // Nothing selected: the last positions stay.
  block.vor = 0;
  block.range[7] = 0;
  block.leftAdf = block.rightVor = 0;
  Frame();
  EXPECT_EQ(+Out().modeVor, 1);
  EXPECT_EQ(+Out().range[7], 1);
  EXPECT_EQ(+Out().leftPointer, 2);
  EXPECT_EQ(+Out().rightPointer, 1);
  Click("Plan_Mode_Selected");
  EXPECT_EQ(+Out().selector, 1) << "the PLN flag the FMC reads";
  EXPECT_EQ(+Out().vorCentred, 0);
}

TEST_F(EcpModel, AFailureShowsTheOffStateAndItsEndRepeatsTheSelfTest) {
  // The item goes into the table before power-up, so that the model can find it when it
  // initialises.
  const int32_t item = AddItem(kEcpFailureItem);
  PowerUp();
  Press("Wxr");
  Press("Mtrs");
  ios->itemTable[item].state = 1;
  Frame();
  EXPECT_EQ(+Out().statusA, 0);
  EXPECT_EQ(+Out().statusC, 0);
  EXPECT_EQ(+Out().operating, 0);
  // The off values are separate constants from the self-test values, so a failed panel can be told
  // from one under test.
  EXPECT_FLOAT_EQ(Out().baroSetting, kEcpBaroOff);
  EXPECT_EQ(+Out().baroMinimums, kEcpMinimumsOff);
  EXPECT_EQ(+Out().modeMap, 0);
  EXPECT_EQ(+Out().wxr, 0);
  EXPECT_EQ(+Out().mtrs, 1) << "MTRS survives a power loss";
  // The end of the failure acts as a new power-up: status 2 first, then 3 with the settings back
  // after the self-test time.
  ios->itemTable[item].state = 0;
  Frame();
  EXPECT_EQ(+Out().statusA, 2);
  Frame(static_cast<int>(kEcpSelfTestSeconds / ExecutiveHarness::kFrame) + 1);
  EXPECT_EQ(+Out().statusA, 3);
  EXPECT_FLOAT_EQ(Out().baroSetting, 29.92f);
  EXPECT_EQ(+Out().radioMinimums, 200);
}

TEST_F(EcpModel, OptionsSetTheInoperativeFlagsUnitsAndTheFirstPositions) {
  // RANGE is given in miles and becomes a position: 160 is 5 doubled five times, so index 5. The
  // switch options use the published pointer codes, 1 for VOR and 2 for ADF.
  OptionsDat.Parse(
      "[ECP]\nADF1_INOP=1\nADF2_INOP=0\nBARO_HPA=1\nLEFT_SWITCH=2\nRIGHT_SWITCH=1\nRANGE=160\nMINS_BARO=0\n"
      "TOOLTIP=Captain's EFIS panel\n");
  PowerUp();
  EXPECT_EQ(+block.adf1Inop, 1);
  EXPECT_EQ(+block.adf2Inop, 0);
  EXPECT_EQ(+Out().units, 1);
  EXPECT_EQ(+Out().leftPointer, 2);
  EXPECT_EQ(+Out().rightPointer, 1);
  EXPECT_EQ(+Out().range[5], 1);
  EXPECT_EQ(+Out().minimumsBaro, 0);
  EXPECT_STREQ(block.tooltipText, "Captain's EFIS panel");
}

TEST_F(EcpModel, ARangeOptionOffTheSelectorLeavesNoRangeByte) {
  // 100 is not 5 doubled any number of times, so it matches no position.
  OptionsDat.Parse("[ECP]\nRANGE=100\n");
  PowerUp();
  for (uint8_t r : block.range) EXPECT_EQ(+r, 0);
  // The self-test steps read no selector, so no range is published ...
  for (uint8_t r : Out().range) EXPECT_EQ(+r, 0);
  // ... until one is chosen.
  Click("Range80Miles");
  EXPECT_EQ(+Out().range[4], 1);
}

TEST_F(EcpModel, ASnapshotBringsBackTheBlockAndTheModel) {
  PowerUp();
  Click("BaroDelta_Inc", 7);
  Press("BaroStd");
  Click("BaroDelta_Inc", 2);
  Press("Terr");
  Click("Range320Miles");
  block.minimumsCount = 4;  // waiting for the next frame
  // Gathers the block's plain fields, the output and the model's internal values into one string.
  // The floats go in as raw bytes, so the comparison is exact to the bit.
  auto state = [this] {
    std::string s(reinterpret_cast<const char*>(static_cast<const CioEcpFields*>(&block)),
                  sizeof(CioEcpFields));
    s.append(reinterpret_cast<const char*>(&model.output), sizeof model.output);
    for (float f : {model.inHg, model.preInHg, model.hPa, model.preHpa, model.timer})
      s.append(reinterpret_cast<const char*>(&f), sizeof f);
    for (uint8_t b : {model.baroStd, model.preselectActive, model.preselectStarted, model.terr,
                      model.firstPower, model.previousOn, model.edges[kEcpTerr].previous})
      s.push_back(static_cast<char>(b));
    for (int32_t n : {model.mode, model.range, model.radioMinimums, model.units})
      s += std::to_string(n) + ",";
    return s;
  };
  std::vector<uint8_t> image;
  ASSERT_TRUE(SNAPsaveToMemory(
      [&] {
        // The restore below calls the two in the same order as they are written here.
        block.Snap();
        model.Snap();
      },
      &image));
  const std::string saved = state();
  Press("BaroStd");
  Press("Terr");
  Click("Range5Miles");
  Click("MinsDelta_Inc", 3);
  // Guards the final check: it would prove nothing if the presses had left the state as saved.
  ASSERT_NE(state(), saved);
  ASSERT_TRUE(SNAPrestoreFromMemory(image, [&] {
    block.Snap();
    model.Snap();
  }));
  EXPECT_EQ(state(), saved);
}

}  // namespace
