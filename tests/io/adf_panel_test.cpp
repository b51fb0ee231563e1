// The ADF control panel: the model's three knobs per receiver, the band
// stops, the digit codes and flags, the on-screen panel's hotspots and first
// frame, and both in snapshots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "exec/config_file.h"
#include "io/cio_adf_pelnor.h"
#include "io/cshwadf_pelnor.h"
#include "io/cspadf.h"
#include "snap/snap_file.h"
#include "support/executive_harness.h"
#include "support/temp_dir.h"
#include "windows/cyrd/cyrdcont.h"

namespace {

// The model and the panel both hold a pointer to the block, so the block is declared before them
// and destroyed after them. Side 0 is the left receiver, adf1 in the model's output, and side 1
// the right, adf2. A test calls Start to write and load its options before running frames.
class AdfPanelTest : public ::testing::Test {
 protected:
  // OptionsDat outlives the fixture, so an empty one is put back; otherwise the next test would
  // begin with this test's options.
  void TearDown() override { OptionsDat = ConfigFile("options.dat"); }
  void Start(const char* options = "[ADF]\nL_MODE = 2\nR_MODE = 1\n") {
    dir.Write("options.dat", options);
    OptionsDat = ConfigFile("options.dat");
    OptionsDat.Load(dir.Str().c_str());
    // A failed ASSERT here returns from Start but not from the test that called it.
    ASSERT_EQ(harness.Initialise(), 1);
  }
  void Frame(int n = 1) { ASSERT_EQ(harness.RunFrames(n), 1); }
  // Turns the five digit codes of one side into text, with a blank code as a space, so that a
  // leading blank stays distinct from a zero.
  std::string Digits(int side) const {
    std::string s;
    for (uint8_t d : block.digits[side]) s.push_back(d == kAdfDigitBlank ? ' ' : static_cast<char>('0' + d));
    return s;
  }

  TempDir dir{"adfpanel"};
  ExecutiveHarness harness;
  CYRDCONT clients;  // the client list's owner, as the panel host has it
  CIO_ADF_PELNOR block{"CIO_ADF_PELNOR@cioADFL_PELNOR"};
  CSHWADF_PELNOR model{&block, "CSHWADF_PELNOR@cSHWADFL_PELNOR", CSHWADF_PELNORreadInputs,
                       XEQ_RATE_EVERY_FRAME, 0};
  CSPADF panel{&block, kAdfPanelName, XEQ_RATE_EVERY_FRAME, 0};
};

TEST_F(AdfPanelTest, TheFirstFrameShowsTheBottomOfTheBandAndTheOptionsModes) {
  Start();
  EXPECT_EQ(Digits(0), "     ");
  Frame();
  EXPECT_EQ(Digits(0), " 1900");
  EXPECT_EQ(Digits(1), " 1900");
  EXPECT_EQ(+block.point[0], 1);
  // The digits show tenths: 1900 on the display is 190.0 in the output.
  EXPECT_DOUBLE_EQ(model.output.adf1Frequency, 190.0);
  EXPECT_EQ(+block.mode[0], kAdfModeAdf);
  EXPECT_EQ(+block.mode[1], kAdfModeAnt);
  Frame();
  // ADF lights the ADF flag only, ANT the ANT flag only.
  EXPECT_EQ(+block.adfFlag[0], 1);
  EXPECT_EQ(+block.antFlag[0], 0);
  EXPECT_EQ(+block.adfFlag[1], 0);
  EXPECT_EQ(+block.antFlag[1], 1);
  EXPECT_EQ(+model.output.adf1Mode, kAdfModeAdf);
}

// Out-of-range values are not clamped to the nearest position: 7 and -1 both give off.
TEST_F(AdfPanelTest, AModeOptionOutsideTheSwitchStartsAtOff) {
  Start("[ADF]\nL_MODE = 7\nR_MODE = -1\nSPARE_FLAG = 1\n");
  Frame();
  EXPECT_EQ(+block.mode[0], kAdfModeOff);
  EXPECT_EQ(+block.mode[1], kAdfModeOff);
  EXPECT_EQ(+model.output.spareFlag, 1);
}

// Frequency before, outer, middle and inner counts, frequency after.
struct TurnCase {
  int32_t from, outer, middle, inner, to;
};

// Outer steps by 1000 without wrapping, middle by 100 within the hundreds digit, and inner by 5
// within the last two digits; the result is then held between 1900 and 17500. So 3000 with 2, -1,
// 3 goes to 5000, 5900 and 5915, while 1950 with one middle step becomes 1050 and is raised to
// 1900. An untuned value counts as 1900 before the knobs are applied.
TEST(AdfKnobs, EachKnobStepsWithinItsPlaceAndTheBandStopsTheValue) {
  const TurnCase cases[] = {
      {17500, 1, 0, 0, 17500},      {1900, -1, 0, 0, 1900},       {1995, 0, 0, 1, 1900},
      {1900, 0, 0, -1, 1995},       {1950, 0, 1, 0, 1900},        {17450, 0, 1, 0, 17500},
      {11950, 0, 1, 0, 11050},      {3000, 2, -1, 3, 5915},       {3000, 0, 0, 0, 3000},
      {kAdfUntuned, 0, 0, 0, 1900}, {kAdfUntuned, 1, 0, 1, 2905}, {5000, 400, 0, 0, 17500},
      {5000, -400, 0, 0, 1900},     {5000, 0, 0, 21, 5005},       {5000, 0, 12, 0, 5200}};
  for (const TurnCase& c : cases) {
    EXPECT_EQ(CSHWADF_PELNOR::Turn(c.from, c.outer, c.middle, c.inner), c.to)
        << c.from << " " << c.outer << " " << c.middle << " " << c.inner;
  }
}

TEST_F(AdfPanelTest, HotspotsSetTheSwitchesButtonsAndCountsOfTheirSide) {
  Start();
  Frame();
  EXPECT_TRUE(panel.OnHotspotDown("RhAdfAntModeSw_Adf"));
  // Hotspot names match regardless of case.
  EXPECT_TRUE(panel.OnHotspotDown("lhadfantmodesw_off"));
  EXPECT_TRUE(panel.OnHotspotDown("TONE_R"));
  EXPECT_TRUE(panel.OnHotspotDown("R_OUTER_PLUS"));
  EXPECT_TRUE(panel.OnHotspotDown("R_MIDDL_MINUS"));
  // A turn stores the signed count it is given, so 3 stays positive in spite of the name's MINUS.
  EXPECT_TRUE(panel.OnHotspotTurn("L_INNER_MINUS", 3));
  EXPECT_TRUE(panel.OnHotspotDown("RhTestPushbutton"));
  EXPECT_FALSE(panel.OnHotspotDown("Nothing"));
  EXPECT_EQ(+block.outerCount[1], 1);
  EXPECT_EQ(+block.middleCount[1], -1);
  EXPECT_EQ(+block.innerCount[0], 3);
  Frame();
  EXPECT_EQ(Digits(0), " 1915");
  // From 1900, one outer step gives 2900 and one middle step back gives 2800.
  EXPECT_EQ(Digits(1), " 2800");
  EXPECT_EQ(+model.output.adf2Mode, kAdfModeAdf);
  EXPECT_EQ(+model.output.adf1Mode, kAdfModeOff);
  EXPECT_EQ(+model.output.toneSwitch, 2);
  EXPECT_EQ(+model.output.adf2Test, 1);
  EXPECT_EQ(+block.adfFlag[1], 1);
  // The frame uses up the counts; a count left standing would turn the knob again in the next
  // frame.
  EXPECT_EQ(+block.innerCount[0], 0);
  panel.OnHotspotUp("RhTestPushbutton");
  Frame();
  EXPECT_EQ(+model.output.adf2Test, 0);
}

TEST_F(AdfPanelTest, ASnapshotBringsBackTheFrequenciesTheModelTunesOnFrom) {
  Start();
  SNAPsetScratchFolder(dir.Str().c_str());
  block.outerCount[0] = 3;
  block.outerCount[1] = 2;
  Frame();
  // Left pending on purpose: the snapshot is taken before a frame uses this count, so it has to
  // come back with the block.
  block.innerCount[0] = 1;
  CioAdfPelnorFields blockSaved = block;
  ASSERT_EQ(SNAPsaveFile("adf.snp", dir.Str().c_str()), 0);
  // Moves the frequency and a mode well away from the saved state, so that a load that restored
  // nothing would be noticed.
  block.outerCount[0] = 4;
  block.mode[1] = kAdfModeOff;
  Frame(2);
  ASSERT_EQ(SNAPloadFile("adf.snp", dir.Str().c_str()), 0);
  SNAPsetScratchFolder(nullptr);
  EXPECT_EQ(std::memcmp(&blockSaved, static_cast<CioAdfPelnorFields*>(&block), sizeof blockSaved), 0);
  EXPECT_DOUBLE_EQ(model.output.adf1Frequency, 490.0);
  // The next step tunes on from the restored frequency, not the one before.
  Frame();
  // The restored 4900 plus the restored pending inner step of 5.
  EXPECT_EQ(Digits(0), " 4905");
  EXPECT_EQ(Digits(1), " 3900");
  EXPECT_DOUBLE_EQ(model.output.adf2Frequency, 390.0);
}

}  // namespace
