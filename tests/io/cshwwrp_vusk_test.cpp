// The weather-radar control panel: modes by the buttons' precedence, TEST,
// transfer of the other half's settings, gain and tilt limits, and the first
// frame's held WX+T buttons.
#include <gtest/gtest.h>

#include <vector>

#include "io/cio_wrp_vusk.h"
#include "io/cshwwrp_vusk.h"
#include "io/cspwrp_vusk.h"
#include "snap/snap_transfer.h"
#include "support/executive_harness.h"
#include "windows/cyrd/cyrdcont.h"

namespace {

class WrpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(harness.Initialise(), 1);
    Frame();  // the held WX+T buttons fire, the pending tilt is taken
  }
  void Frame() { ASSERT_EQ(harness.RunFrames(1), 1); }
  // A click: press in one frame, release before the next.
  void Click(const char* hotspot) {
    ASSERT_TRUE(panel.OnHotspotDown(hotspot));
    Frame();
    ASSERT_TRUE(panel.OnHotspotUp(hotspot));
  }
  std::vector<int> Modes() const { return {model.output.wxrMode[0], model.output.wxrMode[1]}; }

  ExecutiveHarness harness;
  CYRDCONT clients;
  CIO_WRP_VUSK block{"CIO_WRP_VUSK@cioWRP_VUSK"};
  CSHWWRP_VUSK model{&block, "CSHWWRP_VUSK@cSHWWRP_VUSK", CSHWWRP_VUSKreadInputs, XEQ_RATE_EVERY_FRAME, 0};
  CSPWRP_VUSK panel{&block, kWrpPanelName, XEQ_RATE_EVERY_FRAME, 0};
};

TEST_F(WrpTest, TheFirstFrameGivesWxTAndTheStartingTiltAndTheFirstClickOnlyFreesWxT) {
  EXPECT_EQ(Modes(), (std::vector<int>{kWrpWxT, kWrpWxT}));
  EXPECT_EQ(+model.output.side[0].wxrSetting, 7);
  EXPECT_EQ(+model.output.side[1].wxrSetting, 7);
  EXPECT_DOUBLE_EQ(model.output.side[0].gain, 100.0);
  EXPECT_EQ(+model.output.side[0].wxrSwitchFlag, 1);
  Click("MapBtnL");
  Click("WxtBtnL");  // still held since start-up: no edge
  EXPECT_EQ(Modes(), (std::vector<int>{kWrpMap, kWrpWxT}));
  Frame();
  Click("WxtBtnL");
  EXPECT_EQ(Modes(), (std::vector<int>{kWrpWxT, kWrpWxT}));
}

TEST_F(WrpTest, ButtonsInOneFrameFollowTheirPrecedenceAndTestServesBothHalves) {
  ASSERT_TRUE(panel.OnHotspotDown("WxBtnL"));
  ASSERT_TRUE(panel.OnHotspotDown("mapbtnl"));
  Frame();
  EXPECT_EQ(Modes()[0], kWrpMap);
  ASSERT_TRUE(panel.OnHotspotUp("WxBtnL"));
  ASSERT_TRUE(panel.OnHotspotUp("MapBtnL"));
  Click("IdntBtnR");
  EXPECT_EQ(Modes(), (std::vector<int>{kWrpMap, kWrpIdnt}));
  Click("TfrBtnR");
  Click("TestBtn");
  EXPECT_EQ(model.half[0].mode, kWrpTest);
  EXPECT_EQ(model.half[1].mode, kWrpTfr) << "a half in transfer ignores TEST";
  EXPECT_FALSE(panel.OnHotspotDown("Range_Inc"));
  EXPECT_FALSE(panel.OnHotspotUp("TiltKnbL_Inc"));
}

TEST_F(WrpTest, AHalfInTransferShowsTheOtherHalfAndKeepsItsTiltClicksForLater) {
  ASSERT_TRUE(panel.OnHotspotDown("GainKnbR_Dec"));
  Click("MapBtnR");
  Click("TfrBtnL");
  EXPECT_EQ(Modes(), (std::vector<int>{kWrpMap, kWrpMap}));
  EXPECT_DOUBLE_EQ(model.output.side[0].gain, 90.0);
  EXPECT_EQ(+model.output.side[0].wxrSwitchFlag, 0);
  // Left clicks meanwhile: gain lost, tilt kept.
  ASSERT_TRUE(panel.OnHotspotDown("GainKnbL_Dec"));
  ASSERT_TRUE(panel.OnHotspotDown("TiltKnbL_Inc"));
  Frame();
  EXPECT_EQ(+block.tiltSteps[0], 1);
  Click("TfrBtnL");
  EXPECT_EQ(Modes()[0], kWrpWxT);
  Frame();
  EXPECT_EQ(+model.output.side[0].wxrSetting, 8);
  EXPECT_DOUBLE_EQ(model.output.side[0].gain, 100.0);
  // Both halves in transfer: each channel carries the other's mode 4.
  Click("TfrBtnL");
  Click("TfrBtnR");
  EXPECT_EQ(Modes(), (std::vector<int>{kWrpTfr, kWrpTfr}));
}

TEST_F(WrpTest, GainAndTiltStopAtTheirEnds) {
  struct Case {
    const char* hotspot;
    int clicks;
    double gain;
    int tilt;
  };
  const Case cases[] = {{"GainKnbL_Dec", 3, 70.0, 7},    {"GainKnbL_Dec", 20, 0.0, 7},
                        {"GainKnbL_Inc", 4, 40.0, 7},    {"GainKnbL_Inc", 50, 100.0, 7},
                        {"TiltKnbL_Inc", 20, 100.0, 15}, {"TiltKnbL_Dec", 40, 100.0, -15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotspot);
    for (int i = 0; i < c.clicks; ++i) ASSERT_TRUE(panel.OnHotspotDown(c.hotspot));
    Frame();
    EXPECT_DOUBLE_EQ(model.output.side[0].gain, c.gain);
    EXPECT_EQ(+model.output.side[0].wxrSetting, c.tilt);
    EXPECT_EQ(+block.uncalibratedLamp[0], c.gain < kWrpGainCalibrated ? 1 : 0);
  }
  block.tiltSteps[1] = INT32_MAX;
  Frame();
  EXPECT_EQ(+model.output.side[1].wxrSetting, 15);
}

// The block's record came in with file version 6: a newer file brings the
// block back, an older one holds nothing for it and leaves it as it is.
TEST_F(WrpTest, TheBlockIsInFilesFromVersion6On) {
  const int16_t saved = SnapVersion;
  block.gainSteps[0] = 3;
  block.tiltSteps[1] = -4;
  block.left[2] = 1;
  std::vector<uint8_t> image;
  SnapVersion = 6;
  ASSERT_TRUE(SNAPsaveToMemory([&] { block.Snap(); }, &image));
  EXPECT_FALSE(image.empty());
  for (const int16_t version : {int16_t{6}, int16_t{5}}) {
    SCOPED_TRACE(version);
    block.gainSteps[0] = 0;
    block.tiltSteps[1] = 0;
    block.left[2] = 0;
    const std::vector<uint8_t> file = version >= 6 ? image : std::vector<uint8_t>{};
    ASSERT_TRUE(SNAPrestoreFromMemory(file, [&] {
      SnapVersion = version;  // the memory file reads as the writer's version otherwise
      block.Snap();
    }));
    EXPECT_EQ(+block.gainSteps[0], version >= 6 ? 3 : 0);
    EXPECT_EQ(+block.tiltSteps[1], version >= 6 ? -4 : 0);
    EXPECT_EQ(+block.left[2], version >= 6 ? 1 : 0);
  }
  SnapVersion = saved;
}

}  // namespace
