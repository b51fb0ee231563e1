// Vertical guidance in the FMC's frame: it takes the vertical slots and read
// interface while it lives and publishes its outputs and flight phase.
#include <gtest/gtest.h>

#include <cstring>

#include "fmc_fixture.h"
#include "fms/guidance/vertical_objects.h"

namespace {

class VerticalObjectsTest : public FmcTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    objects = std::make_unique<FmcVerticalObjects>(*fmc);
  }
  void TearDown() override {
    objects.reset();
    FmcTest::TearDown();
  }
  std::unique_ptr<FmcVerticalObjects> objects;
};

TEST_F(VerticalObjectsTest, TakesTheVerticalSlotsAndGivesThemBack) {
  EXPECT_EQ(fmc->verticalGuidance, objects.get());
  EXPECT_NE(fmc->guidanceObjects.vertical, &NoGuidanceObject());
  EXPECT_NE(fmc->guidanceObjects.verticalSpeed, &NoGuidanceObject());
  objects.reset();
  EXPECT_EQ(fmc->verticalGuidance, &fmc->guidance);
  EXPECT_EQ(fmc->guidanceObjects.vertical, &NoGuidanceObject());
  EXPECT_EQ(fmc->guidanceObjects.verticalSpeed, &NoGuidanceObject());
}

TEST_F(VerticalObjectsTest, PublishesThePhaseAndWaitsForPendingPredictions) {
  StartUp();
  // No sequencing or predictions here: route 0 is taken as it stands.
  FlightPlan& route0 = fmc->planSet.plans[0];
  route0.routeChange = route0.pathChange = 0;
  ASSERT_EQ(harness.RunFrames(2), 1);
  const FmcOutputBlock& o = *ModuleData<kSlotCSFMFMC>();
  EXPECT_EQ(fmc->flightPhase, 1);
  EXPECT_EQ(o.vnavPhaseOut, 1);
  EXPECT_EQ(o.vnavValid, 0);  // no predictions
  EXPECT_EQ(+o.vnavVerticalSpeed, -99999.0f);
  fmc->planSet.plans[0].fullPassState = 11;
  objects->Step();
  EXPECT_EQ(o.vnavWaitingForPredictions, 1);
}

TEST_F(VerticalObjectsTest, HandsThePredictionsWhatTheyReadOfVerticalGuidance) {
  CFMPRED pred;
  FmcVerticalObjects withPredictions(*fmc, &pred);
  withPredictions.vnav.holdAltitude = 12000;
  withPredictions.vnav.nearConstraint = 1;
  withPredictions.vnav.cruiseAltitudeSaved = 35000;
  withPredictions.vnav.descentType = 5;
  withPredictions.WriteOutputs();
  EXPECT_EQ(pred.in.holdAltitude, 12000);
  EXPECT_EQ(pred.in.nearConstraint, 1);
  EXPECT_EQ(pred.in.cruiseAltitudeSaved, 35000);
  EXPECT_EQ(pred.in.descentType, 5);
}

// The climb and cruise pages read where the target speed comes from, and
// whether the target altitude is the constraint's own: only while the
// target is the valid constraint's altitude, not the cruise or MCP one.
TEST_F(VerticalObjectsTest, PublishesTheSpeedTargetAndWhereItComesFrom) {
  CFMVNAV& v = objects->vnav;
  v.speedTargetReason = 1, v.constraintSpeed = 230.0f, v.targetSpeed = 230.0f, v.targetMach = 0.6f;
  v.holdSpeedUsed = 2;
  std::strcpy(v.constraintWaypointName, "BELMA");
  v.in.mcpSpeedIsMach = 1, v.in.mcpMach = 0.78f, v.in.mcpSpeed = -999;
  FmcSpeedTarget t = fmc->verticalGuidance->SpeedTarget();
  EXPECT_EQ(t.source, 1);
  EXPECT_FLOAT_EQ(t.limitSpeed, 230.0f);
  EXPECT_FLOAT_EQ(t.targetMach, 0.6f);
  EXPECT_EQ(t.holdState, 2);
  EXPECT_STREQ(t.fixName, "BELMA");
  EXPECT_EQ(t.mcpMachSelected, 1);
  EXPECT_FLOAT_EQ(t.mcpSelectedSpeed, -999.0f);
  struct Case {
    uint8_t reason, valid;
    float target, constraint;
    uint8_t fromConstraint;
  };
  for (const Case& k : {Case{2, 1, 12000.0f, 12000.0f, 1}, Case{2, 0, 12000.0f, 12000.0f, 0},
                        Case{3, 1, 35000.0f, 12000.0f, 0}, Case{1, 1, 12000.0f, 12000.0f, 0}}) {
    v.altitudeTargetReason = k.reason, v.altitudeConstraintValid = k.valid;
    v.targetAltitude = k.target, v.nextAltitudeConstraint = k.constraint;
    EXPECT_EQ(fmc->verticalGuidance->SpeedTarget().altitudeFromConstraint, k.fromConstraint)
        << +k.reason << " " << +k.valid << " " << k.target;
  }
}

}  // namespace
