// The flap, gear and speed-brake levers: the detents the on-screen levers
// set and what the models publish for the aircraft, automatic lever
// operation, the speed brake's position classes, the one-detent-a-frame
// drag, and the blocks and models in snapshots.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "io/cio_levers.h"
#include "io/cshwlevers.h"
#include "io/csplevers.h"
#include "snap/snap_file.h"
#include "support/executive_harness.h"
#include "support/temp_dir.h"
#include "windows/cyrd/cyrdcont.h"

namespace {

class LeverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.SetSlot<kSlotCIOS>(ios.get());
    harness.SetSlot<kSlotCSENV>(&env);
    harness.SetSlot<kSlotCSAERO>(&aero);
    harness.SetSlot<kSlotCSNVADC1>(&adc);
    harness.SetSlot<kSlotCSAPFCC1>(&fcc1);
    harness.SetSlot<kSlotCSAPFCC2>(&fcc2);
    harness.SetSlot<kSlotCSHWFLP>(&flpModel.output);
    env.onGround = 1;
  }
  void Start() { ASSERT_EQ(harness.Initialise(), 1); }
  void Frame(int n = 1) { ASSERT_EQ(harness.RunFrames(n), 1); }
  void Automatic(bool on) { ios->panelCommand = on ? 1 : 0; }
  void Airborne(double height) {
    env.onGround = 0;
    env.heightAboveGround = height;
  }
  void Press(CYRDCONT& lever, const char* hotspot) {
    lever.OnHotspotDown(hotspot);
    lever.OnHotspotUp(hotspot);
  }

  TempDir dir{"levers"};
  ExecutiveHarness harness;
  CYRDCONT clients;
  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
  CSENVOutput env{};
  CSAEROOutput aero{};
  CSNVADCOutput adc{};
  CSAPFCCOutput fcc1{}, fcc2{};
  CIO_FLP flp{"CIO_FLP@cioFLP"};
  CIO_GEAR gear{"CIO_GEAR@cioGEAR"};
  CIO_SBK sbk{"CIO_SBK@cioSBK"};
  CSHWFLP flpModel{&flp, "CSHWFLP@cSHWFLP", CSHWFLPreadInputs, XEQ_RATE_EVERY_FRAME, 0};
  CSHWGEAR gearModel{&gear, "CSHWGEAR@cSHWGEAR", CSHWGEARreadInputs, XEQ_RATE_EVERY_FRAME, 0};
  CSHWSBK sbkModel{&sbk, "CSHWSBK@cSHWSBK", CSHWSBKreadInputs, XEQ_RATE_EVERY_FRAME, 0};
  CSPFLP flpLever{&flp, kFlapPanelName, XEQ_RATE_EVERY_FRAME, 0};
  CSPGEAR gearLever{&gear, kGearPanelName, XEQ_RATE_EVERY_FRAME, 0};
  CSPSBK sbkLever{&sbk, kSpeedBrakePanelName, XEQ_RATE_EVERY_FRAME, 0};
};

TEST_F(LeverTest, EachFlapDetentPublishesItsDegreesFractionAndLeadingEdge) {
  Start();
  struct Case {
    const char* hotspot;
    int32_t degrees;
    double leadingEdge;
  };
  // From UP straight to 40 first: the leading edge is out beyond 5 deg
  // whichever detent the lever came from.
  const Case cases[] = {{"FLAP_40", 40, 1.0}, {"FLAP_UP", 0, 0.0},  {"flap_1", 1, 0.5},
                        {"FLAP_2", 2, 0.5},   {"FLAP_5", 5, 0.5},   {"FLAP_10", 10, 1.0},
                        {"FLAP_15", 15, 1.0}, {"FLAP_25", 25, 1.0}, {"FLAP_30", 30, 1.0},
                        {"FLAP_UP", 0, 0.0},  {"FLAP_25", 25, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotspot);
    Press(flpLever, c.hotspot);
    Frame();
    EXPECT_EQ(+flpModel.output.handle, c.degrees);
    EXPECT_DOUBLE_EQ(+flpModel.output.leverFraction, c.degrees / 40.0);
    EXPECT_DOUBLE_EQ(+flpModel.output.position, c.leadingEdge);
  }
  EXPECT_FALSE(flpLever.OnHotspotDown("GEAR_UP"));
}

TEST_F(LeverTest, AutomaticFlapsFollowTheScheduleWithinTheTakeoffAndGoAroundLimits) {
  Automatic(true);
  Start();
  Frame();
  EXPECT_EQ(+flp.automatic, 1);
  // The trainee's press changes nothing but marks the lever touched.
  EXPECT_TRUE(flpLever.OnHotspotDown("FLAP_30"));
  Frame();
  EXPECT_EQ(+flpModel.output.touched, 1);
  EXPECT_EQ(+flpModel.output.handle, 0);
  flpLever.OnHotspotUp("FLAP_30");
  // On the ground with the take-off hold: the take-off flap (the FMC gives none).
  ios->aeroCommandB = 1;
  Frame(2);
  EXPECT_EQ(+flpModel.output.handle, kDefaultTakeoffFlap);
  ios->aeroCommandB = 0;
  // Airborne without a reference speed (140 kt): the schedule by airspeed.
  Airborne(3000.0);
  struct Case {
    double airspeed;
    int32_t degrees;
  };
  const Case cases[] = {{250.0, 0},  {170.0, 1},  {150.0, 5},  {135.0, 10},
                        {125.0, 15}, {115.0, 25}, {105.0, 30}, {90.0, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.airspeed);
    adc.calibratedAirspeed = c.airspeed;
    Frame(2);
    EXPECT_EQ(+flpModel.output.handle, c.degrees);
  }
  // Go-around on the engaged computer holds the flaps at 15.
  fcc2.engagedB = 1;
  fcc2.pitchMode = kFccGoAroundMode;
  Frame(2);
  EXPECT_EQ(+flpModel.output.handle, 15);
}

// The FMC's take-off flaps hold the take-off, its approach flaps end the
// schedule; a take-off flap below 1 is taken as 5.
TEST_F(LeverTest, TheFmcsTakeoffAndApproachFlapsLimitTheAutomaticFlaps) {
  auto fmc = std::make_unique<FmcOutputBlock>();
  fmc->refSpeed = 140;
  harness.SetSlot<kSlotCSFMFMC>(fmc.get());
  Automatic(true);
  Start();
  struct Case {
    int8_t takeoff, approach;
    int32_t held, slowest;  // deg: on the ground with the take-off hold; in the air at 90 kt
  } cases[] = {{15, 30, 15, 30}, {0, 40, kDefaultTakeoffFlap, 40}, {10, 0, 10, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << +c.takeoff << "/" << +c.approach);
    fmc->takeoffFlap = c.takeoff;
    fmc->landingFlap = c.approach;
    env.onGround = 1;
    ios->aeroCommandB = 1;
    adc.calibratedAirspeed = 0;
    Frame(2);
    EXPECT_EQ(+flpModel.output.handle, c.held);
    ios->aeroCommandB = 0;
    Airborne(3000.0);
    adc.calibratedAirspeed = 90.0;
    Frame(2);
    EXPECT_EQ(+flpModel.output.handle, c.slowest);
  }
}

TEST_F(LeverTest, TheGearLeverRaisesLowersAndKeepsTheGearAtOff) {
  Start();
  Press(gearLever, "GEAR_UP");
  Frame();
  EXPECT_EQ(+gearModel.output.gearUp, 1);
  EXPECT_DOUBLE_EQ(+gearModel.output.gearUpValue, 1.0);
  EXPECT_EQ(+gearModel.output.leverPosition, kGearLeverUp);
  Press(gearLever, "GEAR_OFF");
  Frame();
  EXPECT_EQ(+gearModel.output.gearUp, 1);
  EXPECT_EQ(+gearModel.output.leverPosition, kGearLeverOff);
  Press(gearLever, "GEAR_DN");
  Frame();
  EXPECT_EQ(+gearModel.output.gearUp, 0);
  EXPECT_DOUBLE_EQ(+gearModel.output.gearUpValue, 0.0);
  // A locked lever does not go up.
  gear.leverLock = 1;
  EXPECT_TRUE(gearLever.OnHotspotDown("GEAR_UP"));
  EXPECT_EQ(+gear.lever, kGearLeverDown);
}

TEST_F(LeverTest, AutomaticGearGoesUpOnlyInTheAir) {
  Automatic(true);
  Start();
  // Go-around mode on the ground must not take the gear from under the aircraft.
  fcc1.pitchMode = kFccGoAroundMode;
  Frame(3);
  EXPECT_EQ(+gearModel.output.gearUp, 0);
  EXPECT_EQ(+gear.shownLever, kGearLeverDown);
  // In the air it does, even low.
  Airborne(20.0);
  adc.calibratedAirspeed = 150.0;
  Frame(2);
  EXPECT_EQ(+gearModel.output.gearUp, 1);
  fcc1.pitchMode = 0;
  // Climbing past the gear height with the take-off flap: up; the flaps
  // going below 5 put the lever to OFF, the gear stays up.
  Airborne(500.0);
  adc.calibratedAirspeed = 250.0;
  Frame(3);
  EXPECT_EQ(+gearModel.output.gearUp, 1);
  EXPECT_EQ(+gear.shownLever, kGearLeverOff);
  EXPECT_EQ(+gear.lever, kGearLeverOff);
  // Flaps beyond the take-off flap lower it again.
  adc.calibratedAirspeed = 100.0;
  Frame(3);
  EXPECT_EQ(+gearModel.output.gearUp, 0);
  EXPECT_EQ(+gear.shownLever, kGearLeverDown);
}

// The automatic gear goes up after lift-off only with the flaps at or
// inside the FMC's take-off flap, and comes down when they go beyond it; an
// FMC without a take-off flap (0) counts as flaps 5.
TEST_F(LeverTest, TheAutomaticGearFollowsTheFmcsTakeoffFlap) {
  auto fmc = std::make_unique<FmcOutputBlock>();
  harness.SetSlot<kSlotCSFMFMC>(fmc.get());
  // The flap lever as the gear reads it, held at 10 degrees.
  CSHWFLPOutput flaps{};
  flaps.handle = 10;
  harness.SetSlot<kSlotCSHWFLP>(&flaps);
  Automatic(true);
  Start();
  struct Case {
    int8_t takeoff;
    bool up;  // after lift-off with flaps 10
  } cases[] = {{15, true}, {10, true}, {5, false}, {0, false}, {20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(+c.takeoff);
    fmc->takeoffFlap = c.takeoff;
    env.onGround = 1;
    Frame(2);
    ASSERT_EQ(+gearModel.output.gearUp, 0);
    Airborne(500.0);
    Frame(2);
    EXPECT_EQ(+gearModel.output.gearUp, c.up ? 1 : 0);
  }
  // Up with a take-off flap of 15: the FMC's flap falling to 5 lowers it.
  fmc->takeoffFlap = 15;
  Frame(2);
  ASSERT_EQ(+gearModel.output.gearUp, 1);
  fmc->takeoffFlap = 5;
  Frame(2);
  EXPECT_EQ(+gearModel.output.gearUp, 0);
  harness.SetSlot<kSlotCSHWFLP>(&flpModel.output);
}

TEST(SpeedBrakeClass, PositionsFallIntoTheirSliderClasses) {
  struct Case {
    double position;
    int cls;
  };
  const Case cases[] = {{0.0, 0}, {0.5, 0},  {1.0, 1},  {3.0, 2}, {5.0, 2}, {8.0, 3}, {kSpeedBrakeB2, -1},
                        {9.0, 4}, {10.0, 4}, {-1.0, -1}};
  for (const Case& c : cases) EXPECT_EQ(SpeedBrakeClass(c.position), c.cls) << c.position;
}

TEST_F(LeverTest, TheSpeedBrakeLeverAndItsAutomaticArming) {
  Start();
  const struct {
    const char* hotspot;
    double position;
  } presses[] = {{"SpdBrkLvrArmed", 1.0},
                 {"SPDBRK_HALF", 5.0},
                 {"SpdBrkLvrFltDt", 8.0},
                 {"SPDBRK_FULL", 10.0},
                 {"SPDBRK_RET", 0.0}};
  for (const auto& p : presses) {
    EXPECT_TRUE(sbkLever.OnHotspotDown(p.hotspot));
    EXPECT_FALSE(sbkLever.OnHotspotUp(p.hotspot));
    Frame();
    EXPECT_DOUBLE_EQ(+sbkModel.output.leverPosition, p.position) << p.hotspot;
  }
  // Automatic: flaps out to 5 in the air arm the brake, and it stays armed
  // while they are out; flaps in below 5 retract it.
  Automatic(true);
  Airborne(2000.0);
  adc.calibratedAirspeed = 250.0;
  Frame(3);
  EXPECT_DOUBLE_EQ(+sbkModel.output.leverPosition, 0.0);
  adc.calibratedAirspeed = 125.0;
  Frame(3);
  ASSERT_GE(+flpModel.output.handle, 5);
  EXPECT_DOUBLE_EQ(+sbkModel.output.leverPosition, kSpeedBrakeArmed);
  Frame(5);
  EXPECT_DOUBLE_EQ(+sbkModel.output.leverPosition, kSpeedBrakeArmed);
  adc.calibratedAirspeed = 250.0;
  Frame(4);
  EXPECT_DOUBLE_EQ(+sbkModel.output.leverPosition, 0.0);
}

TEST(LeverDrag, AHeldLeverMovesOneDetentAFrameAndStaysOnItsTrack) {
  struct Case {
    int current, target, count, next;
  };
  const Case cases[] = {{0, 8, 9, 1}, {5, -3, 9, 4}, {3, 100, 9, 4}, {4, 4, 9, 4},
                        {2, 0, 3, 1}, {12, 2, 9, 2}, {0, 1, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(LeverStepToward(c.current, c.target, c.count), c.next) << c.current << " to " << c.target;
  // A fast drag from UP to 40 passes every detent on the way.
  int detent = 0, frames = 0;
  while (detent != 8 && frames < 20) {
    const int next = LeverStepToward(detent, 8, kFlapTrack.count);
    EXPECT_EQ(next, detent + 1);
    detent = next;
    ++frames;
  }
  EXPECT_EQ(frames, 8);
}

TEST_F(LeverTest, ASnapshotBringsBackTheLeversAndTheGearThatIsUp) {
  Start();
  SNAPsetScratchFolder(dir.Str().c_str());
  Press(flpLever, "FLAP_15");
  Press(gearLever, "GEAR_UP");
  sbkLever.OnHotspotDown("SPDBRK_HALF");
  Frame();
  Press(gearLever, "GEAR_OFF");
  Frame();
  const CioFlpFields flpSaved = flp;
  const CioGearFields gearSaved = gear;
  const CioSbkFields sbkSaved = sbk;
  const CSHWFLPOutput flpOut = flpModel.output;
  const CSHWGEAROutput gearOut = gearModel.output;
  ASSERT_EQ(SNAPsaveFile("levers.snp", dir.Str().c_str()), 0);
  Press(flpLever, "FLAP_40");
  Press(gearLever, "GEAR_DN");
  sbkLever.OnHotspotDown("SPDBRK_RET");
  Frame(2);
  ASSERT_EQ(SNAPloadFile("levers.snp", dir.Str().c_str()), 0);
  SNAPsetScratchFolder(nullptr);
  EXPECT_EQ(std::memcmp(&flpSaved, static_cast<CioFlpFields*>(&flp), sizeof flpSaved), 0);
  EXPECT_EQ(std::memcmp(&gearSaved, static_cast<CioGearFields*>(&gear), sizeof gearSaved), 0);
  EXPECT_EQ(std::memcmp(&sbkSaved, static_cast<CioSbkFields*>(&sbk), sizeof sbkSaved), 0);
  EXPECT_EQ(std::memcmp(&flpOut, &flpModel.output, sizeof flpOut), 0);
  EXPECT_EQ(std::memcmp(&gearOut, &gearModel.output, sizeof gearOut), 0);
  EXPECT_DOUBLE_EQ(+sbkModel.output.leverPosition, 5.0);
  // The lever at OFF keeps the restored gear up through the next step.
  Frame();
  EXPECT_EQ(+gearModel.output.gearUp, 1);
}

}  // namespace
