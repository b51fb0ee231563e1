// Vertical guidance in the FMC's frame: it takes the vertical slots and read
// interface while it lives and publishes its outputs and flight phase.
#include <gtest/gtest.h>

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

}  // namespace
