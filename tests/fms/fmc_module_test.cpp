// The FMC module: start-up, power, failure items, reset and the clock.
#include <gtest/gtest.h>

#include <cmath>

#include "blocks/sim/cseng_output.h"
#include "fmc_fixture.h"

namespace {

TEST_F(FmcTest, StartUpLoadsOneEngineAndFourPlans) {
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_EQ(fmc->cduCount, 1);
  EXPECT_TRUE(fmc->leftCdu.loaded);
  EXPECT_FALSE(fmc->rightCdu.loaded);
  EXPECT_EQ(+fmc->leftCdu.queueFlags[2], 35);
  EXPECT_EQ(+fmc->leftCdu.blankStart, 3);
  EXPECT_EQ(UsedLegs(), 8u);
  for (FlightPlan& p : fmc->planSet.plans) EXPECT_EQ(fmc->planManager.CountLegs(&p), 1);
  EXPECT_EQ(fmc->resetPending, 1);
}

TEST_F(FmcTest, StartUpFailsWithoutItsPageList) {
  TextCopy(UserPaths.cduFile, "missing.gcl");
  EXPECT_EQ(harness.Initialise(), 0);
}

TEST_F(FmcTest, FirstGroundPowerUpResetsToTheStartPage) {
  ASSERT_EQ(harness.Initialise(), 1);
  ASSERT_EQ(harness.RunFrames(static_cast<int>(kFmcPowerUpTime * 10) - 1), 1);
  EXPECT_FALSE(fmc->isUp);
  // The page manager's first frame replaces the power-up page with the start page.
  EXPECT_EQ(Page(), kFmcIdentPage);
  ASSERT_EQ(harness.RunFrames(2), 1);
  EXPECT_TRUE(fmc->isRunning);
  EXPECT_EQ(PublishedRunning(), 1);
  EXPECT_EQ(fmc->resetPending, 0);
  EXPECT_EQ(Page(), kFmcIdentPage);  // program level 0
}

TEST_F(FmcTest, PowerUpInTheAirKeepsTheRoutes) {
  env.onGround = 0;
  ASSERT_EQ(harness.Initialise(), 1);
  FlightPlanLeg* leg = fmc->planManager.InsertLegAfter(fmc->planManager.Head(&fmc->planSet.plans[0]));
  ASSERT_NE(leg, nullptr);
  ASSERT_EQ(harness.RunFrames(static_cast<int>(kFmcPowerUpTime * 10) + 1), 1);
  EXPECT_EQ(Page(), kFmcAirRestartPage);
  EXPECT_EQ(UsedLegs(), 9u);
}

TEST_F(FmcTest, FailureItemsStopTheFmcOrSwitchACduOff) {
  const int32_t fmcItem = AddItem("fmc fail");  // names match without case
  const int32_t cduItem = AddItem(kFmcFailureItemNames[1]);
  StartUp();
  fmc->leftCdu.ShowPage(5);

  SetItem(fmcItem, 1);
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(fmc->in.failed, 1);
  EXPECT_FALSE(fmc->isRunning);
  EXPECT_EQ(PublishedRunning(), 0);
  EXPECT_EQ(+fmc->output.timeHhmm, kFmcNoTime);
  EXPECT_TRUE(fmc->leftCdu.lamps & kFmcFailLamp);
  EXPECT_EQ(Page(), kFmcIdentPage);  // back to the start page at the onset

  SetItem(fmcItem, 2);  // a second state is not active
  ASSERT_EQ(harness.RunFrames(static_cast<int>(kFmcPowerUpTime * 10) + 1), 1);
  EXPECT_TRUE(fmc->isRunning);
  EXPECT_FALSE(fmc->leftCdu.lamps & kFmcFailLamp);

  SetItem(cduItem, 1);
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(fmc->in.leftCduPowered, 0);
  EXPECT_EQ(fmc->leftCduWasPowered, 0);
  SetItem(cduItem, 0);
  std::memset(fmc->leftCdu.previousCharacters, 'x', sizeof fmc->leftCdu.previousCharacters);
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(fmc->leftCduWasPowered, 1);
  EXPECT_EQ(fmc->leftCdu.previousCharacters[0], fmc->leftCdu.characters[0]);  // redrawn from scratch
}

TEST_F(FmcTest, AnAbsentFailureItemIsNeverActiveInAFullTable) {
  while (ios->itemCount < kIosNamedItems) AddItem("OTHER ITEM");
  SetItem(kIosNoNamedItem, 1);  // the record that "not found" would name
  StartUp();
  EXPECT_EQ(fmc->in.failed, 0);
  EXPECT_EQ(fmc->in.leftCduPowered, 1);
}

TEST_F(FmcTest, ShortPowerLossKeepsEverythingAndALongOneArmsAReset) {
  const int32_t item = AddItem(kFmcFailureItemNames[0]);
  StartUp();
  FlightPlanLeg* leg = fmc->planManager.InsertLegAfter(fmc->planManager.Head(&fmc->planSet.plans[1]));
  ASSERT_NE(leg, nullptr);
  SetItem(item, 1);  // the FMC item also takes the power
  ASSERT_EQ(harness.RunFrames(5), 1);
  SetItem(item, 0);
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_TRUE(fmc->isRunning);
  EXPECT_EQ(UsedLegs(), 9u);

  SetItem(item, 1);
  ASSERT_EQ(harness.RunFrames(60), 1);
  EXPECT_FALSE(fmc->isUp);
  EXPECT_EQ(fmc->resetPending, 1);
  SetItem(item, 0);
  ASSERT_EQ(harness.RunFrames(static_cast<int>(kFmcPowerUpTime * 10) + 1), 1);
  EXPECT_TRUE(fmc->isRunning);
  EXPECT_EQ(UsedLegs(), 8u);  // the ground power-up reset cleared the route
}

TEST_F(FmcTest, InstructorResetHoldsTheFmcResetAndOnPcTime) {
  StartUp();
  fmc->planManager.InsertLegAfter(fmc->planManager.Head(&fmc->planSet.plans[0]));
  ios->simSwitch876 = 1;
  g_pcTime.tm_hour = 9;
  g_pcTime.tm_min = 5;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(harness.RunFrames(1), 1);
    EXPECT_EQ(UsedLegs(), 8u);
    EXPECT_EQ(fmc->clock.hour, 9);
    EXPECT_EQ(+fmc->output.timeHhmm, 905);
    fmc->planManager.InsertLegAfter(fmc->planManager.Head(&fmc->planSet.plans[2]));
  }
}

TEST_F(FmcTest, DatabaseChangeReinitialisesWithoutLosingLegs) {
  StartUp();
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 20; ++i)
      fmc->planManager.InsertLegAfter(fmc->planManager.Head(&fmc->planSet.plans[k]));
  EXPECT_EQ(UsedLegs(), 88u);
  for (int round = 0; round < 5; ++round) {
    ndb.switchCountdown = 1;
    ASSERT_EQ(harness.RunFrames(1), 1);
    ndb.switchCountdown = 0;
    ASSERT_EQ(harness.RunFrames(1), 1);
    EXPECT_EQ(UsedLegs(), 8u);
  }
  EXPECT_EQ(fmc->cduCount, 1);  // the one-time part did not run again
}

TEST_F(FmcTest, ClockRollsOverMidnightIntoTheNextDay) {
  StartUp();  // 23:59:30 plus the power-up frames
  ios->freeze = 1;
  const int32_t frozen = fmc->clock.secondsOfDay;
  ASSERT_EQ(harness.RunFrames(50), 1);
  EXPECT_EQ(fmc->clock.secondsOfDay, frozen);
  ios->freeze = 0;
  ASSERT_EQ(harness.RunFrames(300), 1);
  EXPECT_EQ(fmc->clock.hour, 0);
  EXPECT_EQ(fmc->clock.minute, 0);
  EXPECT_EQ(fmc->clock.day, 29);  // 2024 is a leap year
  EXPECT_EQ(fmc->clock.month, 2);
  EXPECT_EQ(+fmc->output.timeHhmm, 0);
}

// Frame times the executive should never give: not a number, infinite,
// negative or too long for the clock. None of them may stop the frame, move
// the clock backwards or leave its fields out of range.
TEST_F(FmcTest, HostileFrameTimesLeaveTheClockWhereItIs) {
  StartUp();
  const FmcClock before = fmc->clock;
  const double hostile[] = {std::nan(""), HUGE_VAL, -HUGE_VAL, -100.0, 1e30, 1e300};
  for (double dt : hostile) {
    SCOPED_TRACE(dt);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(harness.RunFrames(1, dt), 1);
    EXPECT_EQ(fmc->clock.secondsOfDay, before.secondsOfDay);
    EXPECT_EQ(fmc->clock.day, before.day);
    EXPECT_EQ(fmc->clock.year, before.year);
    EXPECT_TRUE(fmc->isRunning);
    EXPECT_GE(fmc->powerTimer, 0.0f);
  }
}

// A long frame (a paused program) moves the clock by the whole time at once,
// across days, months and a leap day, without stepping minute by minute.
TEST_F(FmcTest, ALongFrameAdvancesTheClockArithmetically) {
  StartUp();  // 2024-02-28 23:59:33.1
  const int32_t start = fmc->clock.secondsOfDay;
  ASSERT_EQ(harness.RunFrames(1, 3600.0), 1);
  EXPECT_EQ(fmc->clock.secondsOfDay, (start + 3600) % 86400);
  EXPECT_EQ(fmc->clock.day, 29);
  EXPECT_EQ(fmc->clock.month, 2);
  // 366 days later: 2025-03-01, the same time of day.
  ASSERT_EQ(harness.RunFrames(1, 366 * 86400.0), 1);
  EXPECT_EQ(fmc->clock.secondsOfDay, (start + 3600) % 86400);
  EXPECT_EQ(fmc->clock.year, 125);
  EXPECT_EQ(fmc->clock.month, 3);
  EXPECT_EQ(fmc->clock.day, 1);
  EXPECT_EQ(+fmc->output.timeHhmm, fmc->clock.hour * 100 + fmc->clock.minute);
}

// The power timer measures the time since power was lost, however long the
// FMC ran before: a loss of more than a second drops it, one of more than
// five seconds arms the ground reset.
TEST_F(FmcTest, APowerLossAfterALongRunStillDropsTheFmc) {
  const int32_t item = AddItem(kFmcFailureItemNames[0]);
  StartUp();
  ASSERT_EQ(harness.RunFrames(3000), 1);  // five minutes powered
  SetItem(item, 1);
  ASSERT_EQ(harness.RunFrames(15), 1);
  EXPECT_FALSE(fmc->isUp);
  EXPECT_EQ(fmc->resetPending, 0);
  ASSERT_EQ(harness.RunFrames(50), 1);
  EXPECT_EQ(fmc->resetPending, 1);
  SetItem(item, 0);
  ASSERT_EQ(harness.RunFrames(static_cast<int>(kFmcPowerUpTime * 10) + 1), 1);
  EXPECT_TRUE(fmc->isRunning);
}

TEST(FmcDateTest, AdvanceDateFollowsTheGregorianCalendar) {
  struct Case {
    int year, month, day;  // year since 1900
    int nextYear, nextMonth, nextDay;
  };
  const Case cases[] = {
      {124, 2, 28, 124, 2, 29},  // 2024
      {123, 2, 28, 123, 3, 1},   // 2023
      {0, 2, 28, 0, 3, 1},       // 1900: divisible by 100, not by 400
      {100, 2, 28, 100, 2, 29},  // 2000
      {200, 2, 28, 200, 3, 1},   // 2100
      {124, 12, 31, 125, 1, 1}, {124, 4, 30, 124, 5, 1}, {124, 1, 15, 124, 1, 16},
  };
  for (const Case& c : cases) {
    int32_t y = c.year, m = c.month, d = c.day;
    CSFMFMC::AdvanceDate(&y, &m, &d);
    EXPECT_EQ(y, c.nextYear) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(m, c.nextMonth) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(d, c.nextDay) << c.year << "-" << c.month << "-" << c.day;
  }
}

}  // namespace

// The gross weight comes from the environment's weight, the fuel from the
// engines' fuel quantity: never a fuel quantity taken for a weight or a flow
// taken for a quantity.
TEST_F(FmcTest, WeightsComeFromTheWeightAndFuelQuantityFields) {
  CSENGOutput eng{};
  eng.totalFuelFlow = 5200;  // lb/h
  eng.fuelQuantity = 21000;  // lb
  harness.SetSlot<kSlotCSENG>(&eng);
  env.grossWeight = 142000;  // lb
  env.fuelQuantity = 21000;  // lb
  StartUp();
  EXPECT_FLOAT_EQ(fmc->fuelWeight, 21000);
  EXPECT_FLOAT_EQ(fmc->grossWeight, 142000 / kFmcWeightUnit);
}
