// The on-screen EFIS control panel's hotspots: momentary buttons, switch and
// selector positions, the stepping selectors through their ends, knob clicks,
// and the options taken in the first frame.
#include <gtest/gtest.h>

#include <vector>

#include "ecp_fixture.h"

namespace {

using EcpHotspots = EcpTest;

// Buttons are momentary: the byte is 1 from the press to the release, and both calls report the
// hotspot as handled.
TEST_F(EcpHotspots, ButtonsAreSetByThePressAndClearedByTheRelease) {
  struct Case {
    const char* hotspot;
    // Points into the fixture's block, so each read sees what the panel has just written there.
    const uint8_t* byte;
  };
  const Case cases[] = {
      {"Mtrs", &block.mtrsButton},       {kEcpFpvHotspot, &block.fpvButton},
      {"minsrst", &block.minsRstButton}, {"BaroStd", &block.baroStdButton},
      {"ModeCtr", &block.ctrButton},     {"RangeTfc", &block.tfcButton},
      {"Wxr", &block.wxrButton},         {"Sta", &block.staButton},
      {"Wpt", &block.wptButton},         {"Arpt", &block.arptButton},
      {"Data", &block.dataButton},       {"Pos", &block.posButton},
      {"TERR", &block.terrButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotspot);
    EXPECT_TRUE(panel.OnHotspotDown(c.hotspot));
    // The unary plus promotes the byte to an int, so a failure prints a number and not a
    // character.
    EXPECT_EQ(+*c.byte, 1);
    EXPECT_TRUE(panel.OnHotspotUp(c.hotspot));
    EXPECT_EQ(+*c.byte, 0);
  }
  // A mode control panel hotspot is not taken here, and a null name is refused too.
  EXPECT_FALSE(panel.OnHotspotDown("N1_Sw"));
  EXPECT_FALSE(panel.OnHotspotDown(nullptr));
}

TEST_F(EcpHotspots, SwitchesTakeTheirPositionsAndTheirReleaseChangesNothing) {
  // The rows run in order on one block, and each lists the whole state after its press.
  // RightRadioSwAdf1 therefore still expects the left VOR set by the row before it; moving a row
  // changes what the later ones must expect.
  const std::vector<std::pair<const char*, std::vector<int>>> script = {
      // left VOR OFF ADF, right VOR OFF ADF, mins BARO, baro hPa
      {"LeftRadioSwVor1", {1, 0, 0, 0, 0, 0, 0, 0}}, {"RightRadioSwAdf1", {1, 0, 0, 0, 0, 1, 0, 0}},
      {"LeftRadioSwOff", {0, 1, 0, 0, 0, 1, 0, 0}},  {"RightRadioSwOff", {0, 1, 0, 0, 1, 0, 0, 0}},
      {"LeftRadioSwAdf1", {0, 0, 1, 0, 1, 0, 0, 0}}, {"RightRadioSwVor1", {0, 0, 1, 1, 0, 0, 0, 0}},
      {"Mins_Baro", {0, 0, 1, 1, 0, 0, 1, 0}},       {"Baro_HPA", {0, 0, 1, 1, 0, 0, 1, 1}},
      {"Mins_Radio", {0, 0, 1, 1, 0, 0, 0, 1}},      {"Baro_IN", {0, 0, 1, 1, 0, 0, 0, 0}},
  };
  auto now = [this] {
    return std::vector<int>{block.leftVor,  block.leftOff,  block.leftAdf,      block.rightVor,
                            block.rightOff, block.rightAdf, block.minimumsBaro, block.baroHpa};
  };
  for (const auto& [hotspot, expected] : script) {
    SCOPED_TRACE(hotspot);
    EXPECT_TRUE(panel.OnHotspotDown(hotspot));
    EXPECT_EQ(now(), expected);
    // Unlike a button's release, a switch's release is reported as not handled.
    EXPECT_FALSE(panel.OnHotspotUp(hotspot));
    EXPECT_EQ(now(), expected);
  }
}

TEST_F(EcpHotspots, TheRangeSelectorStepsFrom5To640NmAndStopsAtBothEnds) {
  // Gives the selected range in nm only when exactly one position is set. Otherwise it gives 0 for
  // none or, say, -2 for two, which match no range, so a step that leaves the old position set
  // fails.
  auto range = [this] {
    int set = -1, count = 0;
    for (int i = 0; i < kEcpRanges; ++i) {
      if (block.range[i]) set = i, ++count;
    }
    return count == 1 ? kEcpRangeMiles[set] : -count;
  };
  ASSERT_TRUE(panel.OnHotspotDown("Range40Miles"));
  ASSERT_TRUE(panel.OnHotspotDown("Range_Inc"));
  EXPECT_EQ(range(), 80);
  std::vector<int> seen;
  // From 80, three steps reach 640 and the other two must stay there.
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(panel.OnHotspotDown("Range_Inc"));
    seen.push_back(range());
  }
  EXPECT_EQ(seen, (std::vector<int>{160, 320, 640, 640, 640}));
  seen.clear();
  // Seven steps lead from 640 down to 5, and the last two must neither wrap nor clear the
  // selection.
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(panel.OnHotspotDown("Range_Dec"));
    seen.push_back(range());
  }
  EXPECT_EQ(seen, (std::vector<int>{320, 160, 80, 40, 20, 10, 5, 5, 5}));
  for (int i = 0; i < kEcpRanges; ++i) {
    const std::string hotspot = "Range" + std::to_string(kEcpRangeMiles[i]) + "Miles";
    ASSERT_TRUE(panel.OnHotspotDown(hotspot.c_str()));
    EXPECT_EQ(range(), kEcpRangeMiles[i]);
  }
}

TEST_F(EcpHotspots, TheModeSelectorStepsFromAppToPlanAndStopsAtBothEnds) {
  // The columns are in the selector's order, so a step up moves the 1 one place to the right.
  auto mode = [this] { return std::vector<int>{block.app, block.vor, block.map, block.pln}; };
  ASSERT_TRUE(panel.OnHotspotDown("Map_Mode_Selected"));
  EXPECT_TRUE(panel.OnHotspotDown("MODE_INC"));
  EXPECT_EQ(mode(), (std::vector<int>{0, 0, 0, 1}));
  EXPECT_TRUE(panel.OnHotspotDown("MODE_INC"));
  EXPECT_EQ(mode(), (std::vector<int>{0, 0, 0, 1}));
  ASSERT_TRUE(panel.OnHotspotDown("VOR_Mode_Selected"));
  EXPECT_TRUE(panel.OnHotspotDown("MODE_DEC"));
  EXPECT_EQ(mode(), (std::vector<int>{1, 0, 0, 0}));
  // The lower-case name must work as well, and at APP the step is still handled but changes
  // nothing.
  EXPECT_TRUE(panel.OnHotspotDown("mode_dec"));
  EXPECT_EQ(mode(), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_TRUE(panel.OnHotspotDown("App_Mode_Selected"));
  EXPECT_TRUE(panel.OnHotspotDown("Plan_Mode_Selected"));
  EXPECT_EQ(mode(), (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(EcpHotspots, KnobClicksAddUpAndTheModelTakesThemInTheSameFrame) {
  PowerUp();
  // The setting is compared with its value before the clicks, so the test does not depend on the
  // starting pressure.
  const float before = model.output.baroSetting;
  EXPECT_TRUE(panel.OnHotspotDown("BaroDelta_Inc"));
  EXPECT_TRUE(panel.OnHotspotDown("BaroDelta_Inc"));
  EXPECT_TRUE(panel.OnHotspotDown("MinsDelta_Dec"));
  EXPECT_EQ(+block.baroCount, 2);
  EXPECT_EQ(+block.minimumsCount, -1);
  // The presses only add to the counts. The frame lets the model apply them and set them back to
  // 0, so no click is counted twice.
  Frame();
  EXPECT_EQ(+block.baroCount, 0);
  EXPECT_EQ(+block.minimumsCount, 0);
  EXPECT_NEAR(model.output.baroSetting, before + 2 * kEcpInHgStep, 1e-4);
  EXPECT_EQ(+model.output.baroMinimums, 199);
  // Clicks held at the count's end do not wrap it.
  block.baroCount = INT32_MAX;
  // One more click would overflow the signed count, so it has to stay at its maximum while the
  // press is still handled.
  EXPECT_TRUE(panel.OnHotspotDown("BaroDelta_Inc"));
  EXPECT_EQ(+block.baroCount, INT32_MAX);
}

TEST_F(EcpHotspots, TheFirstFrameSetsTheSwitchesFromTheOptions) {
  struct Case {
    const char* options;
    std::vector<int> expected;  // left VOR OFF ADF, right VOR OFF ADF, mins BARO, range nm
  };
  const Case cases[] = {
      {"", {0, 1, 0, 0, 1, 0, 1, 5}},
      {"LEFT_SWITCH=1\nRIGHT_SWITCH=2\nRANGE=640\nMINS_BARO=0\n", {1, 0, 0, 0, 0, 1, 0, 640}},
      {"RANGE=7\n", {0, 1, 0, 0, 1, 0, 1, 0}},
  };
  // Each case builds its own block, model and panel, because the options are taken only in a
  // panel's first frame. They are parsed before that frame runs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    OptionsDat = ConfigFile("options.dat");
    OptionsDat.Parse(std::string("[ECP]\n") + c.options);
    CIO_ECP ecp{"CIO_ECP@cioECP_X"};
    CSHWECP ecpModel{&ecp, "CSHWECP@cSHWECP_X", CSHWECPreadInputs, XEQ_RATE_EVERY_FRAME, 0};
    CSPECP ecpPanel{&ecp, "ECPX", XEQ_RATE_EVERY_FRAME, 0};
    ASSERT_EQ(harness.Initialise(), 1);
    // Initialising alone selects MAP and 40 nm; the frame below then replaces the range with the
    // one from the options, or with 5 nm when none is given.
    EXPECT_EQ(+ecp.map, 1);
    EXPECT_EQ(+ecp.range[3], 1);
    Frame();
    // Stays 0 when no position is set, as with RANGE=7, which matches none of the selector's
    // ranges.
    int miles = 0;
    for (int i = 0; i < kEcpRanges; ++i) {
      if (ecp.range[i]) miles = kEcpRangeMiles[i];
    }
    EXPECT_EQ((std::vector<int>{ecp.leftVor, ecp.leftOff, ecp.leftAdf, ecp.rightVor, ecp.rightOff,
                                ecp.rightAdf, ecp.minimumsBaro, miles}),
              c.expected);
  }
}

}  // namespace
