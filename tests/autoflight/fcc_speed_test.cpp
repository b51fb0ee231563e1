// Speed targets, limit speeds and the speed-protection latches.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "blocks/fms/fmc_output.h"
#include "fcc_mode_fixture.h"

namespace {

using Speeds = FccModeTest;
using I = FccInputBlock;

// The selected speed taken by a turn of the speed knob.
void SelectSpeed(FccModeTest& t, double kt) {
  t.Set(&I::mcpSpeed, kt);
  t.Press(&I::speedKnobMoved);
}

// On the runway at a 1,500 ft field, flaps 5, gear down, V2 selected.
void LinedUpForTakeoff(FccModeTest& t, double v2) {
  t.Set<uint8_t>(&I::onGround, 1);
  t.Set(&I::radioAltitude, 0.0);
  t.Set(&I::altitude, 1500.0);
  t.Set(&I::pressureAltitude, 1500.0);
  t.Set(&I::cas, 0.0);
  t.Set(&I::flapDetent, 5.0);
  t.Set<uint8_t>(&I::flapsUp, 0);
  t.Set<uint8_t>(&I::gearLeverUp, 0);
  t.Set(&I::gearLimitSpeed, kFccGearLimitDown);
  SelectSpeed(t, v2);
  t.Frames(25);
}

// Just off the runway: 200 ft above it at cas, a few frames flown.
void LiftedOff(FccModeTest& t, double cas) {
  t.Set<uint8_t>(&I::onGround, 0);
  t.Set(&I::cas, cas);
  t.Set(&I::radioAltitude, 200.0);
  t.Set(&I::altitude, 1700.0);
  t.Set(&I::pressureAltitude, 1700.0);
  t.Frames(5);
}

TEST_F(Speeds, TheFlapAndGearLimitsCapTheSelectedSpeed) {
  struct Case {
    double detent;
    bool gearDown;
    double limit;   // kt, flap limit speed
    double target;  // kt, for a selected 330 kt
  };
  const Case cases[] = {
      {0, false, 400, 330},  {1, false, 230, 225},
      {2, false, 400, 330},  // 2 matches no detent
      {5, false, 225, 220},  {15, false, 195, 190},
      {40, false, 158, 153}, {0, true, 400, kFccGearLimitDown - kFccTargetMargin},
      {40, true, 158, 153},
  };
  // The 300's placards, the airframe an unknown variant code takes.
  for (CSAPFCC* f : {&a, &b}) f->in.tunables.airframeVariant = kFccFallbackVariant;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.detent << (c.gearDown ? " gear down" : ""));
    Set(&I::flapDetent, c.detent);
    Set<uint8_t>(&I::gearLeverUp, !c.gearDown);
    Set(&I::gearLimitSpeed, c.gearDown ? kFccGearLimitDown : kFccGearLimitUp);
    SelectSpeed(*this, 330.0);
    EXPECT_DOUBLE_EQ(a.flapLimitSpeed, c.limit);
    EXPECT_DOUBLE_EQ(a.targetCas, c.target);
  }
}

// Other airframes take the placard of the flap setting as well (a lever
// between two placarded detents the larger flap's), and no limit with the
// flaps up. The stall-warning reference speed is a minimum speed: as a
// limit it held every target 5 kt below the flaps-up manoeuvre speed, and
// its markers (on the ground, invalid) must not become one either.
TEST_F(Speeds, OtherAirframesTakeTheFlapPlacardNotTheStallWarningSpeed) {
  struct Case {
    int variant;
    double detent;
    double swcSpeed;  // kt, the stall-warning reference speed
    double limit, target;
  };
  const Case cases[] = {
      {800, 0, 215.0, 400, 250},  {800, 0, -888.0, 400, 250}, {800, 0, 0.0, 400, 250},
      {800, 1, 180.0, 230, 225},  {800, 2, 170.0, 225, 220},  {800, 5, 160.0, 225, 220},
      {800, 15, 150.0, 195, 190}, {800, 30, 140.0, 185, 180}, {400, 40, -999.0, 158, 153},
      {400, 0, 200.0, 400, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.variant << " flaps " << c.detent << " swc " << c.swcSpeed);
    for (CSAPFCC* f : {&a, &b}) f->in.tunables.airframeVariant = c.variant;
    Set(&I::flapDetent, c.detent);
    Set(&I::swcFlapSpeed, c.swcSpeed);
    Set(&I::cas, 150.0);
    SelectSpeed(*this, 250.0);
    EXPECT_DOUBLE_EQ(a.flapLimitSpeed, c.limit);
    EXPECT_DOUBLE_EQ(a.targetCas, c.target);
    EXPECT_FALSE(a.output.overspeedWarning);
  }
}

TEST_F(Speeds, TheOverspeedLatchesSetAndClearWithTheirHysteresis) {
  struct Case {
    double cas;  // kt
    bool flapLatch;
  };
  Set(&I::flapDetent, 15.0);  // limit 195 kt
  Set<uint8_t>(&I::flapsUp, 0);
  const Case flap[] = {{192.0, false}, {193.5, true}, {191.0, true}, {189.9, false}};
  for (const Case& c : flap) {
    Set(&I::cas, c.cas);
    Frames(1);
    EXPECT_EQ(static_cast<bool>(a.flapSpeedLatch), c.flapLatch) << c.cas;
    EXPECT_EQ(static_cast<bool>(a.output.overspeedWarning), c.flapLatch) << c.cas;
  }
  Set(&I::flapDetent, 0.0);
  const Case vmo[] = {{338.5, false}, {339.5, true}, {337.5, true}, {336.5, false}};
  for (const Case& c : vmo) {
    Set(&I::cas, c.cas);
    Frames(1);
    EXPECT_EQ(static_cast<bool>(a.vmoMmoLatch), c.flapLatch) << c.cas;
  }
}

// Low speed in V/S is the airspeed below the minimum manoeuvre speed plus
// 3 kt; it warns and hands over to level change. A failed airspeed is never
// low speed.
struct LowSpeedCase {
  double cas;  // kt
  bool low;
};
void PrintTo(const LowSpeedCase& c, std::ostream* os) { *os << c.cas << " kt"; }
class LowSpeed : public FccModeTest, public ::testing::WithParamInterface<LowSpeedCase> {};

TEST_P(LowSpeed, InVsNeedsAMeasuredAirspeedBelowItsThreshold) {
  const LowSpeedCase c = GetParam();
  Set(&I::swcMinManeuverSpeed, 150.0);
  SelectAltitude(9000.0);
  Set(&I::verticalSpeed, 1000.0);
  Press(&I::vsPress);
  ASSERT_EQ(Pitch(), kPitchVs);
  Set(&I::cas, c.cas);
  Frames(1);
  EXPECT_EQ(static_cast<bool>(a.output.lowSpeedWarning), c.low);
  Frames(1);
  EXPECT_EQ(Pitch(), c.low ? kPitchLevelChange : kPitchVs);
}

INSTANTIATE_TEST_SUITE_P(Speeds, LowSpeed,
                         ::testing::Values(LowSpeedCase{154.0, false}, LowSpeedCase{152.0, true},
                                           LowSpeedCase{kFccFailed, false}, LowSpeedCase{kFccNoData, false}));

TEST_F(Speeds, LevelChangeTakesThePresentSpeedAsItsTarget) {
  SelectAltitude(9000.0);
  Set(&I::cas, 263.4);
  Press(&I::lvlChgPress);
  ASSERT_EQ(Pitch(), kPitchLevelChange);
  Frames(1);
  EXPECT_DOUBLE_EQ(a.targetCas, 263.0);
  EXPECT_EQ(+a.output.targetSpeedInt, 263);
}

TEST_F(Speeds, ClimbingThroughTheChangeoverAltitudeTurnsTheTargetToMach) {
  Set(&I::altitude, kFccChangeoverAltitude - 100.0);
  Frames(1);
  ASSERT_FALSE(a.speedIsMach);
  Set(&I::altitude, kFccChangeoverAltitude + 10.0);
  Set(&I::mach, 0.734);
  Frames(1);
  EXPECT_TRUE(a.speedIsMach);
  EXPECT_TRUE(a.speedUnitChangedNow);
  EXPECT_NEAR(a.targetMach, 0.73, 1e-9);
  Frames(1);
  EXPECT_FALSE(a.speedUnitChangedNow) << "in that frame only";
}

TEST_F(Speeds, TheTurnSideHoldsUntilTheHeadingIsReached) {
  Set(&I::mcpHeading, 180.0);
  Press(&I::headingKnobMoved);
  EXPECT_EQ(a.turnDirection, 2);
  EXPECT_EQ(a.turnSign, 1);
  for (double h : {120.0, 170.0, 178.0}) {
    Set(&I::heading, h);
    Frames(1);
    EXPECT_EQ(a.turnDirection, 2) << h;
  }
  Set(&I::heading, 179.4);
  Frames(1);
  EXPECT_EQ(a.turnDirection, 0);
  EXPECT_EQ(a.turnSign, 0);
}

// A go-around at a few feet: altitude hold keeps the -10 ft radio floor of
// every other mode, so a press does not end the go-around there.
TEST_F(Speeds, AltitudeHoldDuringAGoAroundNeedsTheLowHeightOrTheFloor) {
  Set(&I::radioAltitude, 5.0);
  Press(&I::togaPress);
  ASSERT_EQ(Pitch(), kPitchGoAround);
  Press(&I::altHoldPress);
  EXPECT_EQ(Pitch(), kPitchGoAround);
  Set(&I::radioAltitude, 450.0);
  Press(&I::altHoldPress);
  EXPECT_EQ(Pitch(), kPitchAltHold);
}

// The go-around speed is the flap speed of the table; without the table the
// target stays where it was.
TEST_F(Speeds, TheGoAroundTargetIsTheFlapSpeedOrTheOldTargetWithoutATable) {
  Set(&I::flapDetent, 15.0);
  Set(&I::radioAltitude, 900.0);
  SelectSpeed(*this, 170.0);
  Press(&I::togaPress);
  Frames(1);
  EXPECT_DOUBLE_EQ(a.targetCas, a.flapTableSpeed);
  EXPECT_GT(a.flapTableSpeed, 100.0);

  Set(&I::radioAltitude, 450.0);
  Press(&I::lvlChgPress);  // ends the go-around
  ASSERT_NE(Pitch(), kPitchGoAround);
  Frames(1);  // level change takes the present speed first
  LFIfree(a.flapSpeedTable);
  a.flapSpeedTable = nullptr;
  SelectSpeed(*this, 170.0);
  Set(&I::radioAltitude, 900.0);
  Press(&I::togaPress);
  ASSERT_EQ(Pitch(), kPitchGoAround);
  Frames(1);
  EXPECT_DOUBLE_EQ(a.targetCas, 170.0);
}

// After lift-off in take-off mode the law climbs at V2 + 20 kt; the autopilot
// engaged, N1 or a turn of the speed knob then sets that speed as the
// target, and the law goes on flying what the target shows. A later turn
// of the knob selects the knob's speed.
struct LatchCase {
  const char* name;
  uint8_t I::*latch;
};
std::ostream& operator<<(std::ostream& o, const LatchCase& c) { return o << c.name; }
class TakeoffLatch : public FccModeTest, public ::testing::WithParamInterface<LatchCase> {};

TEST_P(TakeoffLatch, FliesTheSpeedItShows) {
  constexpr double kV2 = 150.0, kCas = 165.0;
  LinedUpForTakeoff(*this, kV2);
  Press(&I::togaPress);
  ASSERT_EQ(Pitch(), kPitchTakeoff);

  LiftedOff(*this, kCas);
  EXPECT_DOUBLE_EQ(a.targetCas, kV2) << "the target shows V2 until the latch";
  EXPECT_NEAR(a.law.prevSpeedError, kV2 + 20.0 - kCas, 1e-9) << "the law climbs at V2 + 20";

  Press(GetParam().latch);
  Frames(2);
  ASSERT_EQ(Pitch(), kPitchTakeoff);
  EXPECT_TRUE(a.takeoffClimbLatched);
  EXPECT_DOUBLE_EQ(a.targetCas, kV2 + 20.0);
  EXPECT_EQ(+a.output.targetSpeedInt, kV2 + 20.0);
  EXPECT_NEAR(a.law.prevSpeedError, kV2 + 20.0 - kCas, 1e-9) << "the law flies the target shown";

  SelectSpeed(*this, 180.0);
  Frames(1);
  EXPECT_DOUBLE_EQ(a.targetCas, 180.0);
  EXPECT_NEAR(a.law.prevSpeedError, 180.0 - kCas, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TakeoffLatch,
                         ::testing::Values(LatchCase{"CmdA", &I::cmdOwnPress}, LatchCase{"N1", &I::n1Press},
                                           LatchCase{"SpeedKnob", &I::speedKnobMoved}),
                         [](const auto& param) { return std::string(param.param.name); });

// The instructor's take-off without the take-off mode (the flight
// directors off) climbs at V2 + 20 kt as well; N1 latches that climb speed,
// which the target then shows, and a turn of the speed knob selects the
// knob's speed. Neither latched, and the aircraft flew the selected speed
// plus 20 kt.
TEST_F(Speeds, TheInstructorsTakeoffWithoutTheModeLatchesItsClimbSpeed) {
  constexpr double kV2 = 150.0, kCas = 165.0, kSelected = 190.0;
  struct Case {
    const char* name;
    bool knob;
    double target;  // kt, flown after the latch
  } cases[] = {{"N1", false, kV2 + 20.0}, {"SpeedKnob", true, kSelected}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a.takeoffClimbLatched = 0;
    Set<uint8_t>(&I::fdSwitch, 0);
    LinedUpForTakeoff(*this, kV2);
    Set<uint8_t>(&I::iosTakeoffFlag, 1);
    Frames(1);
    LiftedOff(*this, kCas);
    ASSERT_NE(Pitch(), kPitchTakeoff);
    EXPECT_NEAR(a.law.prevSpeedError, kV2 + 20.0 - kCas, 1e-9) << "the law climbs at V2 + 20";

    if (c.knob)
      SelectSpeed(*this, kSelected);
    else
      Press(&I::n1Press);
    Frames(2);
    EXPECT_TRUE(a.takeoffClimbLatched);
    EXPECT_DOUBLE_EQ(a.targetCas, c.target);
    EXPECT_NEAR(a.law.prevSpeedError, c.target - kCas, 1e-9) << "the law flies the target shown";
    Frames(20);
    EXPECT_NEAR(a.law.prevSpeedError, c.target - kCas, 1e-9) << "and goes on flying it";
  }
}

// The instructor's take-off, its flag kept until an autopilot engages, hands
// the pitch to VNAV once VNAV engages: the speed-on-pitch law answers VNAV's
// speed alone. Stepped by both laws toward speeds more than its jump bound
// apart, it restarted every frame from the present climb and held it while
// the aircraft slowed.
TEST_F(Speeds, TheInstructorsTakeoffHandsThePitchToVnav) {
  constexpr double kV2 = 150.0, kCas = 168.0, kClimb = 3000.0, kVnavSpeed = 210.0;
  LinedUpForTakeoff(*this, kV2);
  // VNAV armed on the runway for the climb-out, as the crew does.
  SelectAltitude(12000.0);
  Set<uint8_t>(&I::fmcVnavValid, 1);
  Set<uint8_t>(&I::fmcRunning, 1);
  Set<uint8_t>(&I::tmcArmed, 1);
  Set<int32_t>(&I::fmcVnavSubMode, kVnavAnnSpeed);
  Set(&I::fmcTargetAltitude, 12000.0);
  Set(&I::fmcTargetSpeed, kVnavSpeed);
  Press(&I::vnavPress);
  Press(&I::togaPress);
  ASSERT_EQ(Pitch(), kPitchTakeoff);
  ASSERT_TRUE(a.modes.vnavMode.armed);

  Set<uint8_t>(&I::onGround, 0);
  Set<uint8_t>(&I::iosTakeoffFlag, 1);
  Set(&I::cas, kCas);
  Set(&I::verticalSpeed, kClimb);
  Set(&I::radioAltitude, 500.0);
  Set(&I::heightAboveTerrain, 500.0);
  Set(&I::altitude, 2000.0);
  Set(&I::pressureAltitude, 2000.0);
  Frames(5);
  Set<uint8_t>(&I::fmcVerticalValid, 1);
  Set<uint8_t>(&I::tmcReduction, 1);
  Set(&I::fmcVerticalSpeed, 4800.0);
  Frames(2);
  ASSERT_TRUE(a.modes.vnavMode.engaged) << Pitch();
  Frames(20);
  EXPECT_DOUBLE_EQ(a.targetCas, kVnavSpeed);
  EXPECT_NEAR(a.law.prevSpeedError, kVnavSpeed - kCas, 1e-9) << "VNAV's speed alone";
  // 42 kt slow: the climb given up for speed, down to the law's floor.
  EXPECT_LT(a.output.vsCommandOut, kClimb - 500.0);
  EXPECT_GE(a.output.vsCommandOut, 1000.0);
}

}  // namespace
