// The lateral and vertical modes: arming, engagement and the published codes
// through short scripted sequences of inputs and frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "blocks/fms/fmc_output.h"
#include "fcc_mode_fixture.h"

namespace {

using I = FccInputBlock;

// One scripted step: inputs, frames, then the codes of computer 1
// (armed pitch, pitch, armed roll, roll).
struct Step {
  std::function<void(FccModeTest&)> inputs;
  int frames;
  int armedPitch, pitch, armedRoll, roll;
};
struct ModeCase {
  const char* name;
  std::vector<Step> steps;
};

void OnGround(FccModeTest& t) {
  t.Set<uint8_t>(&I::onGround, 1);
  t.Set(&I::radioAltitude, 0.0);
  t.Set(&I::cas, 0.0);
  t.Set(&I::altitude, 0.0);
  t.Set(&I::pressureAltitude, 0.0);
}
void IlsTuned(FccModeTest& t) {
  t.Set(&I::ilsFrequency, 109.5);
  t.Set<uint8_t>(&I::locValid, 1);
  t.Set(&I::locCourse, 60.0);  // 30 degrees to intercept
  t.Set(&I::locDeviation, 3.0);
  t.Set(&I::ilsDistance, 20.0);
  t.Set(&I::locBearingOffset, 0.0);
  t.Set<uint8_t>(&I::gsValid, 1);
  t.Set(&I::gsDeviation, 1.5);
}
std::function<void(FccModeTest&)> Press(uint8_t I::*p) {
  return [p](FccModeTest& t) { t.Set<uint8_t>(p, 1); };
}
const std::function<void(FccModeTest&)> kNothing = [](FccModeTest&) {};

const std::vector<ModeCase>& Cases() {
  static const std::vector<ModeCase> cases = {
      {"HdgSelEngagesAtOnce", {{Press(&I::hdgSelPress), 1, 0, 0, 0, kRollHdgSel}}},
      {"LnavArmsOnTheGroundAndEngagesAboveTheLowHeight",
       {{[](FccModeTest& t) {
           OnGround(t);
           t.Set<uint8_t>(&I::fmcLnavValid, 1);
           t.Set<uint8_t>(&I::fmcRunning, 1);
         },
         25, 0, 0, 0, 0},
        {Press(&I::togaPress), 1, 0, kPitchTakeoff, 0, kRollNone},
        {Press(&I::lnavPress), 1, 0, kPitchTakeoff, kArmedRollLnav, kRollNone},
        {[](FccModeTest& t) {
           t.Set<uint8_t>(&I::onGround, 0);
           t.Set(&I::cas, 160.0);
           t.Set(&I::radioAltitude, 300.0);
         },
         5, 0, kPitchTakeoff, kArmedRollLnav, kRollNone},
        {[](FccModeTest& t) { t.Set(&I::radioAltitude, 450.0); }, 2, 0, kPitchTakeoff, 0, kRollLnav}}},
      // Pressed on the runway before the take-off, LNAV arms and waits for
      // the climb-out; it never engages on the ground.
      {"LnavPressedOnTheRunwayBeforeTheTakeoffArms",
       {{[](FccModeTest& t) {
           OnGround(t);
           t.Set<uint8_t>(&I::fmcLnavValid, 1);
           t.Set<uint8_t>(&I::fmcRunning, 1);
         },
         25, 0, 0, 0, 0},
        {Press(&I::lnavPress), 5, 0, 0, kArmedRollLnav, 0},
        {Press(&I::togaPress), 1, 0, kPitchTakeoff, kArmedRollLnav, kRollNone},
        {[](FccModeTest& t) {
           t.Set<uint8_t>(&I::onGround, 0);
           t.Set(&I::cas, 160.0);
           t.Set(&I::radioAltitude, 450.0);
         },
         2, 0, kPitchTakeoff, 0, kRollLnav}}},
      {"LnavEngagesAtOnceWithoutTakeoffAndDropsWithTheFmc",
       {{[](FccModeTest& t) {
           t.Set<uint8_t>(&I::fmcLnavValid, 1);
           t.Set<uint8_t>(&I::fmcRunning, 1);
           t.Set<uint8_t>(&I::lnavPress, 1);
         },
         2, 0, 0, 0, kRollLnav},
        {[](FccModeTest& t) { t.Set<uint8_t>(&I::fmcLnavValid, 0); }, 1, 0, 0, 0, 0}}},
      {"VorLocArmsTheLocaliserAndCapturesNearTheBeam",
       {{[](FccModeTest& t) {
           IlsTuned(t);
           t.Set<uint8_t>(&I::vorLocPress, 1);
         },
         1, 0, 0, kArmedRollLocVor, 0},
        {kNothing, 5, 0, 0, kArmedRollLocVor, 0},
        {[](FccModeTest& t) { t.Set(&I::locDeviation, 0.4); }, 1, 0, 0, kArmedRollLocVor, kRollLocVor},
        {kNothing, 1, 0, 0, 0, kRollLocVor},
        {Press(&I::vorLocPress), 1, 0, 0, 0, 0}}},
      {"VorEngagesNoEarlierThanThreeSecondsAfterArming",
       {{[](FccModeTest& t) {
           t.Set(&I::vorFrequency, 113.0);
           t.Set<uint8_t>(&I::vorValid, 1);
           t.Set(&I::vorCourse, 60.0);
           t.Set(&I::vorDeviation, 0.3);  // the capture test already holds
           t.Set(&I::vorDistance, 20.0);
           t.Set<uint8_t>(&I::vorLocPress, 1);
         },
         1, 0, 0, kArmedRollLocVor, 0},
        {kNothing, 25, 0, 0, kArmedRollLocVor, 0},
        {kNothing, 10, 0, 0, 0, kRollLocVor}}},
      {"VsArmsAfterTheAltitudeKnobInAltitudeHoldAndEngagesOnTheVsKnob",
       {{Press(&I::altHoldPress), 1, 0, kPitchAltHold, 0, 0},
        {[](FccModeTest& t) {
           t.Set(&I::mcpAltitude, 6000.0);
           t.Set<uint8_t>(&I::altKnobMoved, 1);
         },
         1, 0, kPitchAltHold, 0, 0},
        {kNothing, 30, kArmedPitchVs, kPitchAltHold, 0, 0},
        {Press(&I::vsKnobMoved), 1, kArmedPitchVs, kPitchVs, 0, 0},
        {kNothing, 1, 0, kPitchVs, 0, 0}}},
      {"VorLocWithNothingTunedArmsNothing", {{Press(&I::vorLocPress), 1, 0, 0, 0, 0}}},
      {"AppArmsBothAndTheGlideslopeCapturesOnlyAfterTheLocaliser",
       {{[](FccModeTest& t) {
           IlsTuned(t);
           t.Set<uint8_t>(&I::appPress, 1);
         },
         1, kArmedPitchGlideslope, 0, kArmedRollLocVor, 0},
        {[](FccModeTest& t) { t.Set(&I::gsDeviation, 0.2); }, 3, kArmedPitchGlideslope, 0, kArmedRollLocVor,
         0},
        {[](FccModeTest& t) { t.Set(&I::locDeviation, 0.2); }, 1, kArmedPitchGlideslope, 0, kArmedRollLocVor,
         kRollLocVor},
        {kNothing, 1, 0, kPitchGlideslope, 0, kRollLocVor}}},
      {"VsThenAltitudeCaptureThenAltitudeHold",
       {{[](FccModeTest& t) { t.SelectAltitude(6000.0); }, 0, 0, 0, 0, 0},
        {[](FccModeTest& t) {
           t.Set(&I::verticalSpeed, 1500.0);
           t.Set<uint8_t>(&I::vsPress, 1);
         },
         1, 0, kPitchVs, 0, 0},
        {[](FccModeTest& t) { t.Set(&I::altitude, 5300.0); }, 1, 0, kPitchVs, 0, 0},
        {[](FccModeTest& t) { t.Set(&I::altitude, 5500.0); }, 1, 0, kPitchAltCapture, 0, 0},
        {[](FccModeTest& t) {
           t.Set(&I::altitude, 5990.0);
           t.Set(&I::verticalSpeed, 200.0);
         },
         1, 0, kPitchAltHold, 0, 0}}},
      {"VsPressNearTheSelectedAltitudeDoesNothing",
       {{[](FccModeTest& t) { t.SelectAltitude(5050.0); }, 0, 0, 0, 0, 0},
        {Press(&I::vsPress), 1, 0, 0, 0, 0}}},
      {"SelectedAltitudeChangeDuringCaptureGoesToVs",
       {{[](FccModeTest& t) { t.SelectAltitude(6000.0); }, 0, 0, 0, 0, 0},
        {[](FccModeTest& t) {
           t.Set(&I::verticalSpeed, 1500.0);
           t.Set<uint8_t>(&I::lvlChgPress, 1);
         },
         1, 0, kPitchLevelChange, 0, 0},
        {[](FccModeTest& t) { t.Set(&I::altitude, 5500.0); }, 1, 0, kPitchAltCapture, 0, 0},
        {[](FccModeTest& t) {
           t.Set(&I::mcpAltitude, 9000.0);
           t.Set<uint8_t>(&I::altKnobMoved, 1);
         },
         1, 0, kPitchVs, 0, 0},
        {kNothing, 1, 0, kPitchVs, 0, 0}}},
      {"VnavArmsOnTheGroundAndEngagesOnceAirborneWithReduction",
       {{[](FccModeTest& t) {
           OnGround(t);
           t.Set<uint8_t>(&I::fmcVerticalValid, 1);
           t.Set<uint8_t>(&I::fmcRunning, 1);
           t.Set<uint8_t>(&I::tmcArmed, 1);
           t.Set<uint8_t>(&I::vnavPress, 1);
         },
         1, kArmedPitchVnav, 0, 0, 0},
        {[](FccModeTest& t) { t.Set<uint8_t>(&I::tmcReduction, 1); }, 3, kArmedPitchVnav, 0, 0, 0},
        {[](FccModeTest& t) { t.Set<uint8_t>(&I::onGround, 0); }, 1, kArmedPitchVnav, kPitchVnav, 0, 0},
        {[](FccModeTest& t) { t.Set<uint8_t>(&I::fmcVnavMode, 2); }, 1, 0, kPitchVnavPath, 0, 0},
        {[](FccModeTest& t) { t.Set<uint8_t>(&I::fmcRunning, 0); }, 1, 0, 0, 0, 0}}},
      // On the ground the FMC's vertical speed is not valid (below 400 ft)
      // but its VNAV outputs are: VNAV arms before the take-off and engages
      // once the vertical speed is valid in the air.
      {"VnavArmsOnTheRunwayWithTheFmcsVnavOutputsValid",
       {{[](FccModeTest& t) {
           OnGround(t);
           t.Set<uint8_t>(&I::fmcVnavValid, 1);
           t.Set<uint8_t>(&I::fmcRunning, 1);
           t.Set<uint8_t>(&I::tmcArmed, 1);
           t.Set<uint8_t>(&I::vnavPress, 1);
         },
         1, kArmedPitchVnav, 0, 0, 0},
        {kNothing, 25, kArmedPitchVnav, 0, 0, 0},
        {[](FccModeTest& t) {
           t.Set<uint8_t>(&I::onGround, 0);
           t.Set(&I::radioAltitude, 1000.0);
           t.Set<uint8_t>(&I::tmcReduction, 1);
         },
         2, kArmedPitchVnav, 0, 0, 0},
        {[](FccModeTest& t) { t.Set<uint8_t>(&I::fmcVerticalValid, 1); }, 2, 0, kPitchVnav, 0, 0}}},
      {"TakeoffNeedsTwoSecondsOnTheGround",
       {{[](FccModeTest& t) { OnGround(t); }, 5, 0, 0, 0, 0},
        {Press(&I::togaPress), 1, 0, 0, 0, 0},
        {kNothing, 20, 0, 0, 0, 0},
        {Press(&I::togaPress), 1, 0, kPitchTakeoff, 0, kRollNone}}},
      {"GoAroundBelowItsHeightAfterTheGlideslope",
       {{[](FccModeTest& t) {
           IlsTuned(t);
           t.Set(&I::gsDeviation, 0.1);
           t.Set(&I::locDeviation, 0.1);
           t.Set(&I::radioAltitude, 1200.0);
           t.Set<uint8_t>(&I::appPress, 1);
         },
         3, 0, kPitchGlideslope, 0, kRollLocVor},
        {Press(&I::togaPress), 1, 0, kPitchGlideslope, 0, kRollLocVor},
        {kNothing, 1, 0, kPitchGoAround, 0, kRollNone}}},
      {"TogaAtOrAboveTheGoAroundHeightEngagesNothing",
       {{[](FccModeTest& t) {
           t.Set(&I::radioAltitude, kFccGoAroundHeight);
           t.Set<uint8_t>(&I::togaPress, 1);
         },
         1, 0, 0, 0, 0}}},
  };
  return cases;
}

class ScriptedTransition : public FccModeTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(ScriptedTransition, GivesTheExpectedCodes) {
  const ModeCase& c = Cases()[GetParam()];
  int n = 0;
  for (const Step& s : c.steps) {
    ++n;
    s.inputs(*this);
    Frames(s.frames);
    SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(n));
    EXPECT_EQ(ArmedPitch(), s.armedPitch);
    EXPECT_EQ(Pitch(), s.pitch);
    EXPECT_EQ(ArmedRoll(), s.armedRoll);
    EXPECT_EQ(Roll(), s.roll);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ScriptedTransition, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& param) {
                           return std::string(Cases()[param.param].name);
                         });

}  // namespace

namespace {

using ModeLogic = FccModeTest;

TEST_F(ModeLogic, AnAutopilotInCommandWithNoModeFliesWheelSteering) {
  a.in.cmdOwnPress = 1;
  Frames(1);
  ASSERT_TRUE(a.output.apEngaged);
  EXPECT_EQ(Pitch(), kPitchCws);
  EXPECT_EQ(Roll(), kRollCws);
  Press(&I::hdgSelPress);
  EXPECT_EQ(Roll(), kRollHdgSel);
  EXPECT_EQ(Pitch(), kPitchCws);
}

// Both autopilots on the localizer and glideslope: the flare arms in the
// dual approach and engages below 50 ft.
TEST_F(ModeLogic, TheFlareArmsOnADualApproachAndEngagesLow) {
  IlsTuned(*this);
  Set(&I::radioAltitude, 1400.0);
  Press(&I::appPress);
  a.in.cmdOwnPress = b.in.cmdOwnPress = 1;
  Frames(1);
  ASSERT_TRUE(a.output.apEngaged && b.output.apEngaged);
  Set(&I::locDeviation, 0.1);
  Set(&I::gsDeviation, 0.1);
  Frames(2);
  ASSERT_EQ(Pitch(), kPitchGlideslope);
  ASSERT_EQ(Roll(), kRollLocVor);
  Frames(25);
  ASSERT_TRUE(a.dualApproach);
  EXPECT_EQ(ArmedPitch(), kArmedPitchFlare);
  Set(&I::radioAltitude, 60.0);
  Frames(1);
  EXPECT_EQ(Pitch(), kPitchGlideslope);
  Set(&I::radioAltitude, 40.0);
  Frames(1);
  EXPECT_EQ(Pitch(), kPitchFlare);
  EXPECT_TRUE(a.modes.glideslopeMode.engaged) << "the glideslope stays during the flare";
}

// VNAV flying with the selected altitude set elsewhere: an FMC level (the
// cruise, a constraint) with the selected altitude ahead keeps VNAV, as
// before the top of descent with the next clearance set below; only an FMC
// target the other way than the selected altitude hands over to altitude
// hold.
TEST_F(ModeLogic, VnavKeepsAnFmcLevelWithTheSelectedAltitudeAheadAndHandsOverWhenTheyDisagree) {
  struct Case {
    double altitude, selected, fmcTarget;  // ft
    int pitch;
  };
  const Case cases[] = {
      {35000, 24000, 35000, kPitchVnav},     // cruise, the clearance below set before the descent
      {35000, 37000, 35000, kPitchVnav},     // cruise, a higher level set
      {20000, 35000, 20000, kPitchVnav},     // climb, levelled at a constraint
      {30000, 24000, 10000, kPitchVnav},     // descent towards the selected altitude
      {20000, 35000, 21000, kPitchVnav},     // climb towards a constraint
      {35000, 24000, 35400, kPitchAltHold},  // the FMC climbs, the selected altitude is below
      {20000, 35000, 19700, kPitchAltHold},  // the FMC descends, the selected altitude is above
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.altitude << " selected " << c.selected << " FMC " << c.fmcTarget);
    Set(&I::altitude, c.altitude);
    Set(&I::pressureAltitude, c.altitude);
    Set(&I::fmcTargetAltitude, kFccNoAltitude);
    SelectAltitude(c.selected);
    Set<uint8_t>(&I::fmcVerticalValid, 1);
    Set<uint8_t>(&I::fmcRunning, 1);
    Set<uint8_t>(&I::tmcArmed, 1);
    Set<uint8_t>(&I::tmcReduction, 1);
    // Engaged from the case before, VNAV stays: a press would end it.
    if (!a.modes.vnavMode.ArmedOrEngaged()) Press(&I::vnavPress);
    Frames(2);
    ASSERT_EQ(Pitch(), kPitchVnav);
    Set(&I::fmcTargetAltitude, c.fmcTarget);
    Frames(5);
    EXPECT_EQ(Pitch(), c.pitch);
  }
}

// VNAV's outputs dropped while it held or captured its level (the FMC's
// descent began there with the selected altitude not below): altitude hold
// keeps that level when it is close, else holds where the aircraft is.
TEST_F(ModeLogic, AHandOverFromVnavsLevelKeepsThatLevel) {
  struct Case {
    int subMode;          // the FMC's VNAV annunciation before the hand-over
    double altitude;      // ft
    double heldAltitude;  // ft
  };
  const Case cases[] = {
      {kVnavAnnAltitudeHold, 34960, 35000},     // holding its level, 40 ft to go
      {kVnavAnnAltitudeCapture, 34960, 35000},  // capturing it
      {kVnavAnnAltitudeHold, 34900, 34900},     // 100 ft off: not that close
      {kVnavAnnSpeed, 34960, 34960},            // a speed climb, no level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "annunciation " << c.subMode << " at " << c.altitude);
    Set(&I::altitude, c.altitude);
    Set(&I::pressureAltitude, c.altitude);
    SelectAltitude(35000);
    Set(&I::fmcTargetAltitude, 35000.0);
    Set<uint8_t>(&I::fmcVerticalValid, 1);
    Set<uint8_t>(&I::fmcVnavValid, 1);
    Set<uint8_t>(&I::fmcRunning, 1);
    Set<uint8_t>(&I::tmcArmed, 1);
    Set<uint8_t>(&I::tmcReduction, 1);
    Set<int32_t>(&I::fmcVnavSubMode, c.subMode);
    Press(&I::vnavPress);
    Frames(3);
    ASSERT_TRUE(a.modes.vnavMode.engaged);
    Set<uint8_t>(&I::fmcVerticalValid, 0);
    Set<uint8_t>(&I::fmcVnavValid, 0);
    Set<int32_t>(&I::fmcVnavSubMode, 0);
    Frames(1);
    ASSERT_EQ(Pitch(), kPitchAltHold);
    EXPECT_DOUBLE_EQ(a.altHoldTarget, c.heldAltitude);
  }
}

}  // namespace
