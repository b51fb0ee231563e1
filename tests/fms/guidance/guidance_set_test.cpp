// The FMC built with its guidance builder owns its six objects: they fill
// its slots and read views, lean on each other as the program needs, fly
// its frames, and give everything back when the FMC goes.
#include <gtest/gtest.h>

#include "blocks/autoflight/csapfcc_output.h"
#include "fmc_fixture.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/guidance_set.h"

namespace {

class GuidanceSetTest : public FmcTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    fmc.reset();
    fmc = std::make_unique<CSFMFMC>("CSFMFMC@cSFMFMC1", &BuildFmcGuidance);
    harness.SetSlot<kSlotCSFMFMC>(&fmc->output);
  }
  FmcGuidanceObjectSet& Objects() { return dynamic_cast<FmcGuidanceObjectSet&>(*fmc->OwnedGuidance()); }
};

TEST_F(GuidanceSetTest, EverySlotAndReadViewHoldsTheFmcsOwnObjects) {
  FmcGuidanceObjectSet& o = Objects();
  const FmcGuidanceObjects& slots = fmc->guidanceObjects;
  for (FmcGuidanceObject* slot : {slots.sequencing, slots.performance, slots.predictions, slots.legCalc,
                                  slots.lateral, slots.path, slots.vertical, slots.verticalSpeed})
    EXPECT_NE(slot, &NoGuidanceObject());
  EXPECT_EQ(slots.sequencing, &o.sequencing);
  EXPECT_EQ(slots.performance, &o.performance);
  EXPECT_EQ(slots.predictions, &o.predictions.predictions);
  EXPECT_EQ(slots.legCalc, &o.predictions.legCalc);
  EXPECT_EQ(fmc->guidance.services, &o.pathServices);
  EXPECT_EQ(fmc->performance, &o.performance);
  EXPECT_EQ(fmc->lateralGuidance, &o.lateral);
  EXPECT_EQ(fmc->lateralPath, &o.lateral);
  EXPECT_EQ(fmc->verticalGuidance, &o.vertical);
  EXPECT_EQ(fmc->predictionReads, &o.predictions.predictions);
  EXPECT_EQ(fmc->targetLegs, &o.predictions.predictions);
  // What they lean on: sequencing tells lateral guidance of a rebuilt path,
  // the predictions climb on the performance object's thrust and vertical
  // guidance reads the predictions.
  EXPECT_EQ(o.sequencing.seq.lateral, &o.lateral.lnav);
  EXPECT_EQ(o.predictions.predictions.Performance(), &o.performance.Object());
  EXPECT_EQ(o.vertical.vnav.pred, &o.predictions.predictions);
}

TEST_F(GuidanceSetTest, TheObjectsFlyTheFramesAndGoWithTheFmc) {
  StartUp();
  ASSERT_EQ(harness.RunFrames(20), 1);
  // The performance object chose the thrust-limit mode on the ground.
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->thrustModeSelected, 10);
  fmc.reset();
  harness.SetSlot<kSlotCSFMFMC>(nullptr);
}

// Path construction builds its course reversals at the flight-control
// computer's bank limit (the MCP's selector) and adds the predictions' take-off
// roll to an altitude leg planned on the ground: both reach it through the
// FMC's frame.
TEST_F(GuidanceSetTest, PathConstructionReadsTheBankLimitAndTheTakeoffRollOfTheFrame) {
  CSAPFCCOutput fcc{};
  harness.SetSlot<kSlotCSAPFCC1>(&fcc);
  StartUp();
  const CFMSEQ::Inputs& in = Objects().sequencing.seq.in;
  for (const double bank : {15.0, 25.0}) {
    fcc.bankLimit = bank;
    ASSERT_EQ(harness.RunFrames(2), 1);
    EXPECT_FLOAT_EQ(in.bankLimit, static_cast<float>(bank));
  }
  const CFMPRED& pred = Objects().predictions.predictions;
  float speed = 0, time = 0, distance = 0;
  pred.TakeoffRoll(&speed, &time, &distance);
  EXPECT_GT(speed, 100.0f);
  EXPECT_GT(distance, 0.1f);
  EXPECT_FLOAT_EQ(in.takeoffRoll, distance);
  harness.SetSlot<kSlotCSAPFCC1>(nullptr);
}

TEST_F(GuidanceSetTest, AnFmcWithoutABuilderKeepsTheNullObjectsAndTheStandIn) {
  CSFMFMC bare("CSFMFMC@bare");
  EXPECT_EQ(bare.OwnedGuidance(), nullptr);
  EXPECT_EQ(bare.guidanceObjects.performance, &NoGuidanceObject());
  EXPECT_EQ(bare.guidanceObjects.vertical, &NoGuidanceObject());
  EXPECT_EQ(bare.performance, &bare.guidance);
  EXPECT_EQ(bare.verticalGuidance, &bare.guidance);
  EXPECT_EQ(bare.guidance.services, nullptr);
}

}  // namespace
