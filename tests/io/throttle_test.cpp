// The throttle quadrant: the lever calibration, the step buttons, the
// automatic drive within the levers' range, the parted drives meeting at
// their mean, the published flags, and the block and model in snapshots.
#include <gtest/gtest.h>

#include <cstring>

#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/ios/cios_output.h"
#include "exec/config_file.h"
#include "io/cio_thr.h"
#include "io/cshwthr.h"
#include "io/cspthr.h"
#include "snap/snap_file.h"
#include "support/executive_harness.h"
#include "support/temp_dir.h"
#include "windows/cyrd/cyrdcont.h"

namespace {

// Checks the throttle's angle and percent tables on a bare block, then runs block, model and
// on-screen panel together under the executive. Lever angles live in the block: the panel's step
// buttons change them at once, while the automatic drive moves them frame by frame from the rate
// command and servo flag in a stand-alone autothrottle output. The model publishes angles,
// percents and flags from them. Angles may be set before Start, because initialising keeps them.
TEST(ThrottleCalibration, AnglesAndPercentsMeetThroughTheTwoTables) {
  CIO_THR b{"CIO_THR@calibration"};
  // Forward angles run from 0.01 to 70 deg, so 35.005 gives 34.995 / 69.99 = 50 percent. Reverse
  // runs from 0 to -110 deg for 0 to -30 percent, and angles beyond either end are held at its
  // percent.
  struct Case {
    double angle, percent;
  };
  // Forward, the idle detent's 0.01 deg lies below 0 percent.
  const Case cases[] = {{-120.0, -30.0}, {-110.0, -30.0}, {-55.0, -15.0}, {0.0, 0.0},    {0.01, 0.0},
                        {35.005, 50.0},  {70.0, 100.0},   {80.0, 100.0},  {14.008, 20.0}};
  for (const Case& c : cases) {
    b.leverAngle[0] = c.angle;
    EXPECT_NEAR(b.LeverPercent(0), c.percent, 1e-3) << c.angle;
  }
  // The way back counts from 0 deg, not 0.01, so 50 percent gives 35.0 and not 35.005. Percents
  // beyond the range stop at the end angles.
  const Case back[] = {{-110.0, -40.0}, {-110.0, -30.0}, {0.0, 0.0},
                       {35.0, 50.0},    {70.0, 100.0},   {70.0, 120.0}};
  for (const Case& c : back) {
    EXPECT_EQ(b.SetLeverPercent(c.percent, 1), 1);
    EXPECT_NEAR(b.leverAngle[1], c.angle, 1e-3) << c.percent;
  }
  // An index beyond the two levers is the nearest lever.
  b.leverAngle[1] = 35.005;
  EXPECT_NEAR(b.LeverPercent(2), 50.0, 1e-3);
  // The return value is the index of the lever that was set: -4 becomes lever 0, as index 1 gave 1
  // above.
  EXPECT_EQ(b.SetLeverPercent(10.0, -4), 0);
}

class ThrottleTest : public ::testing::Test {
 protected:
  // The slots are filled before Start, so the modules already find these two outputs when they
  // initialise; the tests then steer the drive by writing to them.
  void SetUp() override {
    harness.SetSlot<kSlotCIOS>(ios.get());
    harness.SetSlot<kSlotCSAPTMC>(&tmc);
  }
  void TearDown() override { OptionsDat = ConfigFile("options.dat"); }
  void Start(const char* options = "") {
    dir.Write("options.dat", options);
    OptionsDat = ConfigFile("options.dat");
    OptionsDat.Load(dir.Str().c_str());
    ASSERT_EQ(harness.Initialise(), 1);
  }
  void Frame(int n = 1) { ASSERT_EQ(harness.RunFrames(n), 1); }
  void Percents(double p0, double p1) {
    block.SetLeverPercent(p0, 0);
    block.SetLeverPercent(p1, 1);
  }
  // A step acts on the press, so the release has nothing to do and reports false.
  void Step(const char* hotspot) {
    EXPECT_TRUE(panel.OnHotspotDown(hotspot));
    EXPECT_FALSE(panel.OnHotspotUp(hotspot));
  }

  TempDir dir{"throttle"};
  ExecutiveHarness harness;
  CYRDCONT clients;
  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
  CSAPTMCOutput tmc{};
  CIO_THR block{"CIO_THR@cioTHR"};
  CSHWTHR model{&block, "CSHWTHR@cSHWTHR", CSHWTHRreadInputs, XEQ_RATE_EVERY_FRAME, 0};
  CSPTHR panel{&block, kThrottlePanelName, XEQ_RATE_EVERY_FRAME, 0};
};

TEST_F(ThrottleTest, TheStepButtonsMoveBothLeversWithinTheirRange) {
  Start();
  struct Case {
    double p0, p1;
    const char* hotspot;
    double after0, after1;
  };
  // A step is 1 percent on both levers and keeps their gap. 99.6 is cut short at 100, but a lever
  // already at 0 blocks a step down for both, and a lever in reverse blocks a step up for both.
  const Case cases[] = {
      {50.0, 50.0, "THROT_UP", 51.0, 51.0},   {40.0, 50.0, "THROT_UP", 41.0, 51.0},
      {99.6, 99.6, "THROT_UP", 100.0, 100.0}, {0.5, 0.5, "THROT_DN", 0.0, 0.0},
      {0.0, 20.0, "THROT_DN", 0.0, 20.0},     {-30.0, 50.0, "THROT_UP", -30.0, 50.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hotspot << " from " << c.p0 << "/" << c.p1);
    Percents(c.p0, c.p1);
    Step(c.hotspot);
    // The two tables meet within a few hundredths of a percent.
    EXPECT_NEAR(block.LeverPercent(0), c.after0, 0.05);
    EXPECT_NEAR(block.LeverPercent(1), c.after1, 0.05);
  }
  EXPECT_FALSE(panel.OnHotspotDown("THROT_LEFT"));
}

TEST_F(ThrottleTest, WithTheSyncOptionTheLeversMeetAtTheirMeanBeforeTheStep) {
  Start("[THROTTLE]\nSYNC = 1\n");
  Frame();
  EXPECT_EQ(+block.syncOption, 1);
  // The mean of 40 and 50 is 45, and the step makes it 46 on both levers.
  Percents(40.0, 50.0);
  Step("THROT_UP");
  EXPECT_NEAR(block.LeverPercent(0), 46.0, 0.05);
  EXPECT_NEAR(block.LeverPercent(1), 46.0, 0.05);
}

TEST_F(ThrottleTest, TheAutomaticDriveClimbsAtTheRateAndStopsAtTheForwardStop) {
  Percents(50.0, 50.0);  // 35 deg
  Start();
  tmc.servoActive = 1;
  tmc.leverRateCommand = 10.0;
  // A frame lasts 0.1 s, so 10 deg/s adds 1 deg a frame: 35 becomes 37 after two.
  Frame(2);
  EXPECT_EQ(+block.automatic[0], 1);
  EXPECT_NEAR(+block.leverAngle[0], 37.0, 1e-3);
  EXPECT_NEAR(+block.leverAngle[1], 37.0, 1e-3);
  // Sixty more frames would add 60 deg to 37, far past the stop.
  Frame(60);
  // The drive ends at the levers' forward stop, where thrust is full.
  EXPECT_NEAR(+block.leverAngle[0], kThrottleMaxAngle, 1e-3);
  EXPECT_NEAR(+model.output.leverAngle[1], kThrottleMaxAngle, 1e-3);
  EXPECT_NEAR(+model.output.leverPercent[0], 100.0, 1e-3);
  // Pulling back from the stop starts at once.
  tmc.leverRateCommand = -10.0;
  // One frame back takes a full degree off, which shows that the drive stored no excess travel
  // while it stood at the stop.
  Frame();
  EXPECT_NEAR(+block.leverAngle[0], kThrottleMaxAngle - 1.0, 1e-3);
  // Freeze stops the drive; a held lever follows the hand.
  ios->freeze = 1;
  Frame(3);
  EXPECT_EQ(+block.automatic[0], 0);
  EXPECT_NEAR(+block.leverAngle[0], kThrottleMaxAngle - 1.0, 1e-3);
}

TEST_F(ThrottleTest, PartedDrivesMeetAtTheLeversMean) {
  // With a rate of zero, the move to (10 + 30) / 2 = 20 comes from the meeting alone.
  block.leverAngle[0] = 10.0;
  block.leverAngle[1] = 30.0;
  Start();
  tmc.servoActive = 1;
  tmc.leverRateCommand = 0.0;
  Frame(2);
  EXPECT_NEAR(+block.driveOutput[0], 20.0, 1e-3);
  EXPECT_NEAR(+block.driveOutput[1], 20.0, 1e-3);
  EXPECT_NEAR(+block.leverAngle[0], 20.0, 1e-3);
  EXPECT_NEAR(+block.leverAngle[1], 20.0, 1e-3);
  // Held by the trainee, the levers stay where the hand puts them, and a
  // release on another panel does not let them go.
  EXPECT_TRUE(panel.OnHotspotDown("THROT_HANDLE"));
  EXPECT_FALSE(panel.OnHotspotUp("SPDBRK_RET"));
  EXPECT_EQ(+panel.dragging, 1);
  block.leverAngle[0] = 5.0;
  Frame(2);
  EXPECT_NEAR(+block.leverAngle[0], 5.0, 1e-3);
  // The drive's output follows the held lever, so the drive has no old angle to jump back to after
  // the release.
  EXPECT_NEAR(+block.driveOutput[0], 5.0, 1e-3);
  // False means that this hotspot has no release action of its own, yet the release still ends the
  // hold.
  EXPECT_FALSE(panel.OnHotspotUp("THROT_UP"));
  EXPECT_EQ(+block.manualOverride[0], 0);
}

TEST_F(ThrottleTest, ThePublishedFlagsFollowTheAngles) {
  Start();
  struct Case {
    double angle;
    uint8_t t1, t2, t3, idle;
  };
  // The angles bracket the thresholds: the first lies between 0.5 and 6 deg, the second between 6
  // and 30, the third between 30 and 60. Idle also covers reverse.
  const Case cases[] = {{-50.0, 0, 0, 0, 1}, {0.0, 0, 0, 0, 1},  {0.5, 0, 0, 0, 1},
                        {6.0, 1, 0, 0, 0},   {30.0, 1, 1, 0, 0}, {60.0, 1, 1, 1, 0}};
  for (const Case& c : cases) {
    block.leverAngle[1] = c.angle;
    Frame();
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(+model.output.aboveT1[1], c.t1);
    EXPECT_EQ(+model.output.aboveT2[1], c.t2);
    EXPECT_EQ(+model.output.aboveT3[1], c.t3);
    EXPECT_EQ(+model.output.idle[1], c.idle);
  }
}

TEST_F(ThrottleTest, ASnapshotBringsBackTheLeversAndTheDrive) {
  Percents(30.0, 30.0);
  block.switchA[1] = 1;
  Start();
  SNAPsetScratchFolder(dir.Str().c_str());
  tmc.servoActive = 1;
  tmc.leverRateCommand = 5.0;
  Frame(3);
  const CioThrFields saved = block;
  const CSHWTHROutput out = model.output;
  ASSERT_EQ(SNAPsaveFile("thr.snp", dir.Str().c_str()), 0);
  // Four more frames move the levers on by 2 deg, so the comparison below needs the load to bring
  // them back.
  Frame(4);
  ASSERT_EQ(SNAPloadFile("thr.snp", dir.Str().c_str()), 0);
  SNAPsetScratchFolder(nullptr);
  EXPECT_EQ(std::memcmp(&saved, static_cast<CioThrFields*>(&block), sizeof saved), 0);
  EXPECT_EQ(std::memcmp(&out, &model.output, sizeof out), 0);
  // The drive goes on from the restored angle.
  const double angle = block.leverAngle[0];
  Frame();
  // 5 deg/s over 0.1 s is 0.5 deg, added to the restored angle.
  EXPECT_NEAR(+block.leverAngle[0], angle + 0.5, 1e-3);
}

}  // namespace
