// What the pilot enters on the descent, descent forecast and speed limits
// pages reaches vertical guidance and the predictions through their input
// gathering, as the FMC's frame runs it; nothing is set on their inputs.
#include <gtest/gtest.h>

#include "fms/guidance/vertical_objects.h"
#include "fms/pages/descent_forecast_page.h"
#include "fms/pages/speed_limits_page.h"
#include "speed_pages_fixture.h"

namespace {

class GuidanceInputsTest : public SpeedPagesTest {
 protected:
  void SetUp() override {
    SpeedPagesTest::SetUp();
    fmc->pageManager.leftState.routeIndex = 1;
  }
  // The inputs vertical guidance gathers now. The objects live only for the
  // gathering: the fixture's stand-in keeps the flight phase of the frames.
  CFMVNAV::Inputs VnavInputs() {
    FmcVerticalObjects objects(*fmc);
    objects.ReadInputs();
    return objects.vnav.in;
  }
  PredInputs PredictionInputs() {
    pred->ReadInputs(*fmc);
    return pred->in;
  }
  void Exec() { Press(Function(kFunctionExec)); }
};

// SEL SPD, the descent mode and the early descent of the descent page.
TEST_F(GuidanceInputsTest, TheDescentPageReachesVerticalGuidanceAndThePredictions) {
  Show(kDescentPage);
  Frames(1);
  CFMVNAV::Inputs v = VnavInputs();
  EXPECT_EQ(+v.descentMode, kDescentModeEcon);
  EXPECT_FLOAT_EQ(v.descentPairs[1][0], 280.0f) << "the economy pair";
  EXPECT_FLOAT_EQ(v.descentPairs[1][1], 0.77f);
  EXPECT_EQ(+v.descentPageState, kDescentPath);

  Enter("260/.74", 2);
  Exec();
  Frames(1);
  v = VnavInputs();
  EXPECT_EQ(+v.descentMode, kDescentModeSelected);
  EXPECT_FLOAT_EQ(v.descentPairs[0][0], 260.0f);
  EXPECT_FLOAT_EQ(v.descentPairs[0][1], 0.74f);
  const PredInputs p = PredictionInputs();
  EXPECT_FLOAT_EQ(p.activeSets.descent.cas, 260.0f);
  EXPECT_FLOAT_EQ(p.activeSets.descent.mach, 0.74f);
  // The first restriction is the speed limit of the descent.
  EXPECT_EQ(p.activeSets.descent.limitSpeed, 240);
  EXPECT_FLOAT_EQ(p.activeSets.descent.limitAltitude, 10000.0f);

  Press(LineKey(11));  // the descent on speed
  Exec();
  Frames(1);
  EXPECT_EQ(+VnavInputs().descentPageState, kDescentSpeed);

  // Descend now: armed in the cruise near the descent point, executed by EXEC.
  NearTheDescentPoint();
  guidance.flightPhase = 4;
  Frames(1);
  EXPECT_EQ(+VnavInputs().descentNow, 0);
  Press(LineKey(12));
  Exec();
  EXPECT_EQ(+VnavInputs().descentNow, 1);
  guidance.flightPhase = 7;
  Frames(1);
  EXPECT_EQ(+VnavInputs().descentNow, 0) << "taken once the descent has begun";
}

// While the lateral check fails vertical guidance flies the descent on
// speed; once it passes the pilot's path mode comes back. A speed descent
// the pilot chose stays.
TEST_F(GuidanceInputsTest, TheLateralCheckHoldsTheSpeedDescentOnlyWhileItFails) {
  Show(kDescentPage);
  Frames(1);
  struct Step {
    bool hold;
    uint8_t mode;
  };
  for (const Step& s : {Step{true, kDescentSpeed}, Step{true, kDescentSpeed}, Step{false, kDescentPath}}) {
    descent->HoldSpeedDescent(s.hold);
    EXPECT_EQ(+descent->working.descentMode, s.mode);
    EXPECT_EQ(+VnavInputs().descentPageState, s.mode);
  }
  Press(LineKey(11));
  Exec();
  descent->HoldSpeedDescent(true);
  descent->HoldSpeedDescent(false);
  EXPECT_EQ(+VnavInputs().descentPageState, kDescentSpeed);
}

// A missed approach's cruise altitude becomes the entered one, so that it
// stays after the frame that made it.
TEST_F(GuidanceInputsTest, TheMissedApproachCruiseAltitudeIsKept) {
  FmcVerticalObjects objects(*fmc);
  objects.vnav.missedApproachAltitude = 8000;
  objects.Step();
  EXPECT_EQ(objects.vnav.missedApproachAltitude, -10000) << "taken";
  EXPECT_EQ(fmc->pageManager.Find<CPAGE02>()->cruiseAltitude, 8000);
  EXPECT_EQ(cruise->working.cruiseAltitude, 8000);
  objects.ReadInputs();
  EXPECT_EQ(objects.vnav.in.enteredCruiseAltitude, 8000);
}

// The forecast rows (sorted by altitude) and the speed limits' rows.
TEST_F(GuidanceInputsTest, TheForecastAndTheSpeedLimitsReachThePredictions) {
  Show(kDescentForecastPage);
  Enter("5000", 3);
  Enter("20000", 4);
  Enter("270/50", 10);
  Exec();
  PredInputs p = PredictionInputs();
  EXPECT_EQ(p.descentForecast[0][0], 20000);
  EXPECT_EQ(p.descentForecast[1][0], 5000);
  EXPECT_EQ(p.descentForecast[1][1], 270);
  EXPECT_EQ(p.descentForecast[1][2], 50);
  EXPECT_LT(p.descentForecast[2][2], 0) << "an empty row is not used";

  Show(kSpeedLimitsPage);
  Enter("230/.70", 3);
  Enter("300/.75", 9);
  EXPECT_FLOAT_EQ(PredictionInputs().speedLimits[1][0], 210.0f) << "the active set waits for EXEC";
  Exec();
  p = PredictionInputs();
  const float cruiseLimits[4] = {230.0f, 0.70f, 300.0f, 0.75f};
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(p.speedLimits[1][k], cruiseLimits[k]) << k;
  EXPECT_FLOAT_EQ(p.speedLimits[0][0], 210.0f);
  EXPECT_FLOAT_EQ(p.speedLimits[2][3], 0.82f);
}

}  // namespace
