// The thrust-limit mode through a take-off, a climb and a go-around.
#include <gtest/gtest.h>

#include "perf_fixture.h"

namespace {

class ThrustMode : public PerfTest {
 protected:
  void Airborne(float height, float altitude) {
    perf.in.onGround = 0;
    perf.in.heightAboveGround = perf.in.heightAboveGroundCopy = height;
    perf.in.aircraftAltitude = altitude;
  }
  uint8_t Selected() const { return perf.out.thrustModeSelected; }
  uint8_t Active() const { return perf.out.thrustModeActive; }
};

TEST_F(ThrustMode, AutomaticOnTheGroundFollowsTheTakeoffDerate) {
  perf.in.takeoffTemperature = 20;
  Frames();
  EXPECT_EQ(Selected(), 10);
  EXPECT_EQ(Active(), 1);
  Frames();
  EXPECT_FLOAT_EQ(perf.out.activeN1Limit[1], perf.out.takeoffN1[1]);
  perf.in.thrustRating[1] = 20;
  perf.in.takeoffDerateSelect = 1;
  Frames(2);
  EXPECT_EQ(Active(), 2);
  EXPECT_FLOAT_EQ(perf.out.activeN1Limit[0], perf.out.takeoffN1Derate1[0]);
  EXPECT_LT(perf.out.takeoffN1Derate1[0], perf.out.takeoffN1[0]);
  perf.in.takeoffDerateSelect = 2;
  Frames();
  EXPECT_EQ(Active(), 3);
}

TEST_F(ThrustMode, TakeoffThrustUntilTheClimbBegins) {
  struct Case {
    const char* what;
    int16_t mode;
    uint8_t mcp;
    float reductionHeight;
  } cases[] = {{"flight-control mode 2", 2, 0, kPerfNoAltitude},
               {"flight-control mode 14", 14, 0, kPerfNoAltitude},
               {"the mode control panel", 0, 1, kPerfNoAltitude},
               {"the reduction height", 0, 0, 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(800);
    perf.in.optionLevel = 80;  // the selection starts at take-off
    perf.Reset();
    perf.in.thrustReductionEnabled = c.reductionHeight > 0;
    perf.in.thrustReductionHeight = static_cast<int32_t>(c.reductionHeight);
    Frames();
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Active(), 1);
    Airborne(500, 500);
    Frames();
    EXPECT_EQ(Selected(), 10);  // airborne: automatic
    EXPECT_EQ(Active(), 1);
    perf.in.fccModeCode = c.mode;
    perf.in.mcpModeFlag = c.mcp;
    Airborne(1000, 1000);
    Frames();
    EXPECT_EQ(Active(), 7);
    EXPECT_FLOAT_EQ(perf.out.activeN1Limit[0], perf.out.climbN1[0]);
  }
}

TEST_F(ThrustMode, AfterTwoAndAHalfMinutesFlightControlModeSixEndsTheTakeoff) {
  Frames();
  Airborne(300, 300);
  perf.in.fccModeCode = 6;
  Frames(1400);  // 140 s
  EXPECT_EQ(Active(), 1);
  int frames = 0;
  while (Active() == 1 && frames < 200) {
    Frames();
    ++frames;
  }
  EXPECT_NEAR(frames, 100, 2);  // 150 s after lift-off
  EXPECT_EQ(Active(), 7);
  EXPECT_EQ(perf.out.reductionCrossed, 1);  // as if the reduction height had been crossed
  Frames();
  EXPECT_EQ(perf.out.reductionCrossed, 0);
}

TEST_F(ThrustMode, ASelectedModePublishesItsLimit) {
  perf.in.takeoffTemperature = 20;
  Frames();
  Airborne(3000, 3000);
  perf.in.fccModeCode = 2;
  Frames();
  ASSERT_EQ(Active(), 7);
  perf.in.thrustModeRequest = 5;  // continuous
  Frames();
  EXPECT_EQ(Selected(), 5);
  EXPECT_EQ(Active(), 5);
  EXPECT_FLOAT_EQ(perf.out.activeN1Limit[0], perf.out.continuousN1[0]);
  EXPECT_GE(perf.out.continuousN1[0], perf.out.climbN1[0]);
  perf.in.thrustModeRequest = 10;  // back to automatic: climb goes on
  Frames();
  EXPECT_EQ(Selected(), 10);
  EXPECT_EQ(Active(), 6);  // leaving a selected mode in automatic: the cruise limit
  EXPECT_FLOAT_EQ(perf.out.activeN1Limit[0], perf.out.climbN1[0]);
}

TEST_F(ThrustMode, ExtendingTheFlapsLowArmsTheGoAroundLimit) {
  perf.in.takeoffTemperature = 20;
  Frames();
  Airborne(5000, 5000);
  perf.in.fccModeCode = 2;
  Frames();
  ASSERT_EQ(Active(), 7);
  perf.in.flightPhase = 7;  // the descent
  Frames();
  EXPECT_EQ(Active(), 6);
  Airborne(1800, 1800);
  perf.in.flapValueBLow = 0;  // the flaps come out below 2,000 ft
  Frames();
  EXPECT_EQ(Active(), 4);
  EXPECT_FLOAT_EQ(perf.out.activeN1Limit[0], perf.out.goAroundN1[0]);
  perf.in.fccModeCode = 10;  // go-around flown, then left
  Frames();
  EXPECT_EQ(Active(), 4);
  perf.in.fccModeCode = 2;
  Frames();
  EXPECT_EQ(Active(), 7);
}

TEST_F(ThrustMode, AReducedTakeoffAsksForAClimbDerateOnlyWhenItHasATakeoffN1) {
  // A take-off N1 lowered by an assumed temperature below the climb N1: the
  // first climb derate follows.
  perf.in.takeoffTemperature = 15;
  Frames(2);
  ASSERT_EQ(Active(), 1);
  perf.in.assumedTemperature = 55;
  Frames();
  ASSERT_LT(perf.out.takeoffN1[0] + 0.0f, perf.out.climbN1[0] + kPerfTakeoffN1Margin);
  EXPECT_EQ(perf.out.climbSubMode, 8);

  // Without a take-off N1 (none computed outside the take-off modes and no
  // temperature entered) nothing asks for a derate.
  Start(800);
  perf.in.thrustModeRequest = 5;
  Frames(2);
  ASSERT_EQ(Active(), 5);
  ASSERT_EQ(perf.out.takeoffN1[0], -999.0f);
  perf.in.assumedTemperature = 40;
  Frames();
  EXPECT_EQ(perf.out.climbSubMode, 7);
}

TEST_F(ThrustMode, TheClimbDerateEndsAtItsWashOutAltitudeOrWhenDeleted) {
  perf.in.climbModeRequest = 8;
  Frames();
  EXPECT_EQ(perf.out.climbSubMode, 8);
  EXPECT_EQ(perf.out.climbModeRequest, 8);
  Airborne(13000, 14900);
  Frames();
  EXPECT_EQ(perf.out.climbSubMode, 8);
  Airborne(13200, 15100);
  Frames();
  EXPECT_EQ(perf.out.climbSubMode, 7);
  EXPECT_EQ(perf.out.climbModeRequest, 7);  // written back to the page
  EXPECT_EQ(perf.resetClimbModeFlag, 1);

  Start(800);
  perf.in.climbModeRequest = 9;
  Frames();
  EXPECT_EQ(perf.out.climbSubMode, 9);
  perf.in.climbModeRequest = 0;
  perf.in.climbDerateFlag = 1;  // the derate deleted on the page
  Frames();
  EXPECT_EQ(perf.out.climbSubMode, 7);
  EXPECT_EQ(perf.resetClimbModeFlag, 0);
}

}  // namespace
