// The input stage: what the computers take from the other modules' blocks.
#include <gtest/gtest.h>

#include "autoflight/fcc_constants.h"
#include "blocks/autoflight/csswc_output.h"
#include "blocks/io/cshwgear_output.h"
#include "exec/config_file.h"
#include "fcc_fixture.h"

namespace {

using Inputs = FccTest;

// The gear block's byte says the gear is up, as these computers want it.
TEST_F(Inputs, TheGearLeverIsUpWhenTheGearBlockSaysItIsUp) {
  CSHWGEAROutput gear{};
  // The fixture installs no gear block, so the test supplies its own.
  harness.SetSlot<kSlotCSHWGEAR>(&gear);
  gear.gearUp = 0;
  gear.leverPosition = 2;
  Start();
  EXPECT_FALSE(fcc1->in.gearLeverUp);
  EXPECT_DOUBLE_EQ(fcc1->in.gearLimitSpeed, kFccGearLimitDown);
  // The code is not the raw lever position: position 2 gives 1 here, and position 0 gives 0 below.
  EXPECT_EQ(fcc1->in.gearLeverCode, 1);
  gear.gearUp = 1;
  gear.leverPosition = 0;
  ASSERT_EQ(Frames(2), 1);
  EXPECT_TRUE(fcc1->in.gearLeverUp);
  EXPECT_DOUBLE_EQ(fcc1->in.gearLimitSpeed, kFccGearLimitUp);
  EXPECT_EQ(fcc1->in.gearLeverCode, 0);
}

TEST_F(Inputs, ALocalizerIsValidFromTheSecondFrameOnItsFrequency) {
  vhf1.navStatus = 5;
  vhf1.ilsTuned = 1;
  vhf1.frequency = 110.3f;
  vhf1.bearing = 80.0f;
  vhf1.localizerCourse = 100.0f;
  vhf1.deviation = 0.4f;
  // Initialise is called without the frame that Start adds, so the input can be read between the
  // first and second sight of the frequency.
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_FALSE(fcc1->in.locValid) << "a frequency never seen before";
  ASSERT_EQ(Frames(1), 1);
  EXPECT_TRUE(fcc1->in.locValid);
  // The computer's deviation has the opposite sign to the receiver's and is scaled down.
  EXPECT_DOUBLE_EQ(fcc1->in.locDeviation, -0.4f / kFccLocDeviationScale);
  // Course less bearing: 100 - 80 = 20 degrees.
  EXPECT_DOUBLE_EQ(fcc1->in.locBearingOffset, 20.0);
  EXPECT_DOUBLE_EQ(+A().localizerCourse, 100.0);
  EXPECT_FALSE(fcc2->in.locValid) << "computer 2 has its own receiver";
  EXPECT_DOUBLE_EQ(+B().localizerCourse, kFccNoCourse);
  vhf1.deviation = -88888.0f;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_FALSE(fcc1->in.locValid);
  // The offset fails along with the deviation, although bearing and course are still good.
  EXPECT_DOUBLE_EQ(fcc1->in.locBearingOffset, kFccFailed);
}

TEST_F(Inputs, OnGlideslopeAndLocalizerNoModeButtonReachesTheModeLogic) {
  Start();
  // Written into computer 1's output alone, where its input stage finds them as last frame's
  // modes. Computer 2 gets the same buttons and shows that they pass otherwise.
  fcc1->output.pitchMode = 8;
  fcc1->output.rollMode = 5;
  mcp.hdgSelButton = mcp.appButton = mcp.spdIntvButton = 1;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_FALSE(fcc1->in.hdgSelPress);
  EXPECT_FALSE(fcc1->in.appPress);
  EXPECT_TRUE(fcc1->in.spdIntvPress) << "speed intervention still does";
  EXPECT_TRUE(fcc2->in.hdgSelPress);
}

TEST_F(Inputs, WithTheButtonOptionTheVnavButtonHoldsOrChangesLevel) {
  OptionsDat.SetValue("AUTOFLIGHT", "VNAV_BUTTON", "1");
  Start();
  // The button is read against last frame's modes; VNAV itself is not
  // modelled here, so the test engages it before each press.
  fcc1->modes.vnavMode.engaged = 1;
  // Nearly level, so the press becomes altitude hold; at -1500 ft/min below, it becomes level
  // change.
  iru1.verticalSpeed = 20.0f;
  Press(&CSHWMCPOutput::switch71);
  EXPECT_TRUE(fcc1->in.altHoldPress);
  EXPECT_FALSE(fcc1->in.vnavPress);
  iru1.verticalSpeed = -1500.0f;
  ASSERT_EQ(Frames(1), 1);  // released
  fcc1->modes.vnavMode.engaged = 1;
  Press(&CSHWMCPOutput::switch71);
  EXPECT_TRUE(fcc1->in.lvlChgPress);
  EXPECT_FALSE(fcc1->in.altHoldPress);
  EXPECT_TRUE(fcc2->in.vnavPress) << "computer 2 has no VNAV engaged";
  // OptionsDat outlives the test, so the option is cleared for the tests that follow.
  OptionsDat.SetValue("AUTOFLIGHT", "VNAV_BUTTON", "");
}

TEST_F(Inputs, TheStallWarningValuesComeFromTheFirstValidUnit) {
  CSSWCOutput swc1{}, swc2{};
  swc1.maxSpeed = 300.0f;
  swc2.maxSpeed = 310.0f;
  swc2.pitchLimit = 7.0f;
  harness.SetSlot<kSlotCSSWC1>(&swc1);
  harness.SetSlot<kSlotCSSWC2>(&swc2);
  Start();
  // Neither unit has been marked valid yet, and both computers read the second one: 310, not 300.
  // Setting swc1.valid moves them to the first.
  EXPECT_DOUBLE_EQ(fcc1->in.swcMaxSpeed, 310.0);
  EXPECT_DOUBLE_EQ(fcc2->in.swcPitchMargin, 7.0);
  swc1.valid = 1;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_DOUBLE_EQ(fcc2->in.swcMaxSpeed, 300.0);
}

TEST_F(Inputs, BothInertialUnitsMustBeValid) {
  iru2.powered = 0;
  Start();
  EXPECT_TRUE(fcc1->in.ownIruValid);
  EXPECT_FALSE(fcc1->in.otherIruValid);
  EXPECT_FALSE(fcc1->in.irusValid);
  harness.SetSlot<kSlotCSNVIRU2>(nullptr);
  // Power is restored so that the empty slot is the only reason left for the unit to be invalid.
  iru2.powered = 1;
  ASSERT_EQ(Frames(1), 1);
  EXPECT_FALSE(fcc2->in.ownIruValid) << "a missing unit is no valid unit";
}

}  // namespace
