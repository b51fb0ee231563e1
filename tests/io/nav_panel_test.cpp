// The navigation control panels: the model's knobs, transfer and test
// sequence, the on-screen panel's hotspots, and both in snapshots.
#include <gtest/gtest.h>

#include <string>

#include "exec/config_file.h"
#include "io/cio_nav.h"
#include "io/cshwnav.h"
#include "io/cspnav.h"
#include "snap/snap_file.h"
#include "support/executive_harness.h"
#include "support/temp_dir.h"
#include "windows/cyrd/cyrdcont.h"

namespace {

// Runs one navigation panel through three objects that meet in one block: the on-screen panel
// writes buttons and knob counts into it, the model acts on them during a frame, and the tests
// then read the block's windows and the model's output. Start must come before the first frame,
// since it loads the options that tune the pair and initialises the executive. The members stand
// in order of dependence, so the panel and the model, which are given the block's address, are
// destroyed before the block.
class NavPanelTest : public ::testing::Test {
 protected:
  // OptionsDat is global; a fresh one keeps this test's tuning from reaching the next test.
  void TearDown() override { OptionsDat = ConfigFile("options.dat"); }
  // The options are loaded before Initialise because the tests expect the tuned pair as soon as it
  // returns. The figures are hundredths of a MHz: 11030 is 110.30.
  void Start(const char* options = "[NAV1]\nACTIVE = 11030\nSTANDBY = 10810\n") {
    dir.Write("options.dat", options);
    OptionsDat = ConfigFile("options.dat");
    OptionsDat.Load(dir.Str().c_str());
    ASSERT_EQ(harness.Initialise(), 1);
  }
  void Frame(int n = 1) { ASSERT_EQ(harness.RunFrames(n), 1); }
  // The length is given explicitly, so the result does not depend on a terminator after the
  // window's characters.
  std::string Active() const { return std::string(block.activeWindow, kNavWindowChars); }
  std::string Standby() const { return std::string(block.standbyWindow, kNavWindowChars); }

  TempDir dir{"navpanel"};
  ExecutiveHarness harness;
  CYRDCONT clients;  // the client list's owner, as the panel host has it
  CIO_NAV block{"CIO_NAV@cioNAV1"};
  CSHWNAV model{&block, "CSHWNAV@cSHWNAV1", CSHWNAVreadInputs1, XEQ_RATE_EVERY_FRAME, 0};
  CSPNAV panel{&block, kNav1PanelName, XEQ_RATE_EVERY_FRAME, 0};
};

TEST_F(NavPanelTest, TheOptionsTuneThePairAndTheWindowsShowIt) {
  Start();
  EXPECT_EQ(Active(), "11030");
  EXPECT_EQ(Standby(), "10810");
  EXPECT_EQ(+block.activePoint, 1);
  EXPECT_DOUBLE_EQ(model.output.frequency, 110.30);
  EXPECT_DOUBLE_EQ(model.output.standbyFrequency, 108.10);
}

TEST_F(NavPanelTest, AnOptionOutsideTheBandOrOffAChannelStartsOnAChannelOfTheBand) {
  // 13500 lies outside the band and falls back to kNavLowest. 11033.7 lies inside it but between
  // two channels and goes down to 11030, although 11035 is nearer.
  Start("[NAV1]\nACTIVE = 13500\nSTANDBY = 11033.7\n");
  EXPECT_EQ(model.active, kNavLowest);
  EXPECT_EQ(model.standby, 11030);
}

// Standby before, inner and outer counts, standby after.
struct KnobCase {
  int32_t from, inner, outer, to;
};

TEST_F(NavPanelTest, KnobsTurnTheStandbyAndWrapInsideTheBand) {
  Start();
  // An inner step is 5 and wraps within its whole MHz: 11795 + 5 becomes 11700, and 25 steps make
  // 125, of which 25 remain. An outer step is 100, and one that leaves the band lands on its
  // opposite end, so 11795 + 100 gives 10800 and not 10895.
  const KnobCase cases[] = {{11795, 0, 1, 10800},  {10800, 0, -1, 11795}, {11790, 1, 0, 11795},
                            {11795, 1, 0, 11700},  {10895, 1, 0, 10800},  {10800, -1, 0, 10895},
                            {11000, 3, 2, 11215},  {11000, 0, 0, 11000},  {11000, 25, 0, 11025},
                            {11000, -40, 0, 11000}};
  for (const KnobCase& c : cases) {
    model.standby = c.from;
    block.innerCount = c.inner;
    block.outerCount = c.outer;
    Frame();
    EXPECT_EQ(model.standby, c.to) << c.from << " " << c.inner << " " << c.outer;
    // The frame uses up both counts; left standing, they would turn the knobs again on the next
    // frame.
    EXPECT_EQ(+block.innerCount, 0);
    EXPECT_EQ(+block.outerCount, 0);
  }
}

TEST_F(NavPanelTest, APressOfTransferSwapsThePairOnceHoweverLongItIsHeld) {
  Start();
  ASSERT_TRUE(panel.OnHotspotDown("TFR"));
  Frame(3);
  EXPECT_EQ(Active(), "10810");
  EXPECT_EQ(Standby(), "11030");
  EXPECT_DOUBLE_EQ(model.output.frequency, 108.10);
  panel.OnHotspotUp("Tfr");
  // This frame lets the model see the button released, so that the next press counts as a new one.
  Frame();
  panel.OnHotspotDown("Tfr");
  Frame();
  EXPECT_EQ(Active(), "11030");
}

TEST_F(NavPanelTest, TheHotspotsTurnTheKnobsAndTheWheelTurnsThemFurther) {
  Start();
  panel.OnHotspotDown("TuneInnerDelta_Inc");
  panel.OnHotspotDown("tuneouterdelta_dec");
  // The wheel adds to what the press left: -1 + 3 = 2. The frame then gives 10810 + 1 * 5 + 2 *
  // 100 = 11015.
  panel.OnHotspotTurn("TuneOuterDelta_Inc", 3);
  EXPECT_EQ(+block.innerCount, 1);
  EXPECT_EQ(+block.outerCount, 2);
  EXPECT_FALSE(panel.OnHotspotDown("Nothing"));
  Frame();
  EXPECT_EQ(Standby(), "11015");
}

TEST_F(NavPanelTest, HoldingTestShowsThePatternWhileTheTunedPairStaysPublished) {
  Start();
  panel.OnHotspotDown("Test");
  Frame(2);
  EXPECT_EQ(Active(), "18888");
  EXPECT_EQ(Standby(), "18888");
  EXPECT_DOUBLE_EQ(model.output.frequency, 110.30);
  EXPECT_DOUBLE_EQ(model.output.standbyFrequency, 108.10);
  EXPECT_EQ(+model.output.testHeld, 1);
  // Knob turns under the pattern are lost when the pair comes back.
  block.outerCount = 2;
  Frame();
  panel.OnHotspotUp("Test");
  Frame();
  EXPECT_EQ(Active(), "11030");
  EXPECT_EQ(Standby(), "10810");
  EXPECT_EQ(+model.output.testHeld, 0);
}

// The test sequence of an ILS frequency runs its two phases for the whole
// press, also once the window shows the pattern; a VOR frequency runs the
// VOR test timer.
TEST_F(NavPanelTest, TheTestSequenceFollowsTheKindOfTheTunedFrequency) {
  struct Case {
    const char* options;
    bool ils;
  };
  // 108.10 has an odd tenth below 112 MHz and counts as ILS. 108.20 has an even tenth and 112.10
  // lies above that range, so both count as VOR.
  for (const Case& c : {Case{"[NAV1]\nACTIVE = 10810\n", true}, Case{"[NAV1]\nACTIVE = 10820\n", false},
                        Case{"[NAV1]\nACTIVE = 11210\n", false}}) {
    Start(c.options);
    block.testButton = 1;
    Frame();
    EXPECT_EQ(+model.output.ilsTestPhase1, c.ils ? 1 : 0) << c.options;
    EXPECT_EQ(+model.output.vorTestRunning, c.ils ? 0 : 1) << c.options;
    // Past the first frames and into the second phase.
    Frame(static_cast<int>(kNavIlsPhase1End / ExecutiveHarness::kFrame) + 1);
    EXPECT_EQ(+model.output.ilsTestPhase2, c.ils ? 1 : 0) << c.options;
    EXPECT_EQ(+model.output.vorTestRunning, c.ils ? 0 : 1) << c.options;
    if (c.ils) {
      EXPECT_DOUBLE_EQ(model.output.vorTestTimer, -1.0);
    }
    block.testButton = 0;
    Frame();
    EXPECT_EQ(+model.output.ilsTestPhase1 + model.output.ilsTestPhase2 + model.output.vorTestRunning, 0);
    EXPECT_DOUBLE_EQ(model.testTimer, -1.0);
  }
}

TEST_F(NavPanelTest, ASnapshotBringsBackTheBlockAndTheModel) {
  Start();
  SNAPsetScratchFolder(dir.Str().c_str());
  block.testButton = 1;
  Frame(4);
  block.innerCount = 3;
  // The copies are taken just before the save, with the pattern showing and a knob count waiting.
  // The frames after the save change the state, so that the comparison depends on the load.
  const CioNavFields blockSaved = block;
  const CSHWNAVOutput outSaved = model.output;
  const double timer = model.testTimer;
  ASSERT_EQ(SNAPsaveFile("nav.snp", dir.Str().c_str()), 0);
  block.testButton = 0;
  Frame(2);
  block.outerCount = 1;
  Frame();
  ASSERT_EQ(SNAPloadFile("nav.snp", dir.Str().c_str()), 0);
  SNAPsetScratchFolder(nullptr);
  EXPECT_EQ(
      std::string(reinterpret_cast<const char*>(&blockSaved), sizeof blockSaved),
      std::string(reinterpret_cast<const char*>(static_cast<CioNavFields*>(&block)), sizeof blockSaved));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&outSaved), sizeof outSaved),
            std::string(reinterpret_cast<const char*>(&model.output), sizeof outSaved));
  EXPECT_DOUBLE_EQ(model.testTimer, timer);
  // The test button was held at the save, so active holds the pattern while the tuned 11030 waits
  // in savedActive. The frame after the release puts it back.
  EXPECT_EQ(model.savedActive, 11030);
  EXPECT_EQ(model.active, kNavTestPattern);
  block.testButton = 0;
  Frame();
  EXPECT_EQ(Active(), "11030");
}

}  // namespace
