// The alert monitor: each message's condition on and off, the one-shot
// rule, both CDUs, and the effectivity dates of the navigation data.
#include <functional>
#include <string>
#include <vector>

#include "blocks/sim/csnviru_output.h"
#include "fmc_fixture.h"

namespace {

// Drives the alert monitor by writing FMC fields and calling its update directly, or by running
// harness frames, then compares each CDU's message queue and the monitor's posted record with what
// the condition should give. The fixture starts an FMC with two CDUs, a date inside the navigation
// data cycle and one direct leg ahead of the end marker. The tests turn on edges: a message is
// queued when its condition appears, not repeated while it lasts, and withdrawn when it goes. The
// date rule is tested on its own, without an FMC.
class AlertTest : public FmcTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    // A page list with a message table up to the last message the monitor posts.
    std::vector<std::string> names;
    for (int i = 0; i < 66; ++i) names.push_back("P" + std::to_string(i));
    std::string list = ListSource(2, names);
    for (int m = 12; m < kAlertMessages; ++m) list += "message " + std::to_string(m) + " 1 \"ALERT\"\n";
    folder.AddList(list);
    fmc->options.dualCdu = 1;
    fmc->inputsFirstCall = 0;  // no options file: the defaults and two CDUs
    StartUp();
    mgr = &fmc->planManager;
    plan = &fmc->planSet.plans[0];
    active = mgr->InsertLegBefore(mgr->FindEndLeg(plan));
    active->kind = kLegDirect;
    active->distance = 5.0f;
    // Today is inside the sample's first cycle.
    fmc->clock.day = 1;
    fmc->clock.month = 12;
    fmc->clock.year = 126;
  }
  // Without a second argument only the first CDU is looked at.
  bool Shown(int m, int cdu = 0) { return fmc->Engine(cdu).IsMessageQueued(m); }
  void Update() { fmc->alerts.Update(*fmc); }
  CFPLMGR* mgr = nullptr;
  FlightPlan* plan = nullptr;
  // The plan owns this leg; the pointer is null while the end-of-route case has the route emptied.
  FlightPlanLeg* active = nullptr;
};

// All cases run in turn on one FMC, so fields set by one stay set for the next. Each setter
// therefore holds its other inputs steady and changes only what decides the message.
TEST_F(AlertTest, EachMessageFollowsItsCondition) {
  struct Case {
    int message;
    std::function<void(CSFMFMC&, FlightPlanLeg*, bool)> set;
  } cases[] = {
      {kAlertDiscontinuityAhead,
       [&](CSFMFMC& f, FlightPlanLeg* a, bool on) {
         f.guidance.lnavEngaged = 1;
         a->distance = on ? 0.3f : 0.7f;
         FlightPlanLeg* n = mgr->Next(a);
         // The gap leg goes in once and stays when the condition is turned off, so from then on
         // the distance alone, 0.3 against 0.7, switches the message.
         if (on && n->kind != kLegGap) mgr->InsertLegAfter(a)->kind = kLegGap;
       }},
      {kAlertEndOfRoute, [&](CSFMFMC& f, FlightPlanLeg*, bool on) { f.guidance.lnavEngaged = on; }},
      {kAlertNoPredictions,
       [](CSFMFMC& f, FlightPlanLeg*, bool on) {
         // The predictions are invalid in both states; the armed mode is what differs.
         f.in.fccArmedPitchMode = on ? 3 : 0;
         f.planSet.plans[0].predictionsValid = 0;
       }},
      {kAlertPathMode,
       [](CSFMFMC& f, FlightPlanLeg*, bool on) {
         f.in.fccAutoSpeedActive = 1;
         f.output.autoflightFlags53524[1] = on ? 2 : 0;
         f.guidance.vnavFlag = 1;
       }},
      {kAlertSpeedBelowTarget,
       [](CSFMFMC& f, FlightPlanLeg*, bool on) {
         f.in.fccAutoSpeedActive = 1;
         f.in.tmcArmed = 0;
         f.output.autoflightFlags53524[0] = 5;
         f.flightPhase = 7;
         // The speed lies 10 to either side of the 250 target.
         f.latched.aero[0] = on ? 240.0f : 260.0f;
         f.output.vnavTargetSpeed = 250.0f;
       }},
      {kAlertFuelBelowLimit,
       [](CSFMFMC& f, FlightPlanLeg*, bool on) {
         // Must be set again, because the no-predictions case left it at 0.
         f.planSet.plans[0].predictionsValid = 1;
         f.planSet.plans[0].predTotals.totalAfterD = on ? 4.0f : 6.0f;
         f.pageValues.predictedLimit = 5.0f;
       }},
      {kAlertInertialStatus, [](CSFMFMC& f, FlightPlanLeg*, bool on) { f.in.iruAlignRequest[1] = on; }},
      {kAlertNavDataOutOfDate, [](CSFMFMC& f, FlightPlanLeg*, bool on) { f.clock.month = on ? 5 : 12; }},
      {kAlertPageValueBelow,
       [](CSFMFMC& f, FlightPlanLeg*, bool on) {
         f.pageValues.valueFlag = 1;
         f.pageValues.valueA = 10;
         f.pageValues.valueB = on ? 5 : 15;
       }},
      {kAlertPageValueAbove,
       [](CSFMFMC& f, FlightPlanLeg*, bool on) {
         f.pageValues.valueA = 10;
         // Compared with valueA at 10: 15 raises the message and 5 does not.
         f.pageValues.valueC = on ? 15 : 5;
       }},
  };
  for (const Case& c : cases) {
    if (c.message == kAlertEndOfRoute) {
      // The active leg is the end marker.
      while (mgr->Next(mgr->Head(plan))->kind != kLegEnd) mgr->FreeLeg(plan, mgr->Next(mgr->Head(plan)));
      active = nullptr;
    }
    c.set(*fmc, active, false);
    Update();
    EXPECT_FALSE(Shown(c.message)) << c.message;
    c.set(*fmc, active, true);
    Update();
    EXPECT_TRUE(Shown(c.message)) << c.message;
    // The posted record is separate from the queue and is what stops a second posting.
    EXPECT_EQ(fmc->alerts.posted[c.message], 1) << c.message;
    c.set(*fmc, active, false);
    Update();
    EXPECT_FALSE(Shown(c.message)) << c.message;
    EXPECT_EQ(fmc->alerts.posted[c.message], 0) << c.message;
    if (c.message == kAlertEndOfRoute) {
      active = mgr->InsertLegBefore(mgr->FindEndLeg(plan));
      active->kind = kLegDirect;
    }
  }
}

// Inertial unit 1's attention flag, as the unit publishes it, through the
// FMC's frames.
TEST_F(AlertTest, AMessageIsPostedOnceAndReachesBothCdus) {
  CSNVIRUOutput iru{};
  iru.latitude = iru.longitude = kFmcIruNoValue;  // the unit gives no position
  // The slot refers to this local, so later changes to its flag reach the following frames without
  // setting the slot again.
  harness.SetSlot<kSlotCSNVIRU1>(&iru);
  iru.alignFlashRequest = 1;
  ASSERT_EQ(harness.RunFrames(1), 1);
  ASSERT_TRUE(Shown(kAlertInertialStatus));
  EXPECT_TRUE(Shown(kAlertInertialStatus, 1));
  // Cleared by the pilot, it stays away while the condition holds.
  fmc->Engine(0).ClearFmcMessage(kAlertInertialStatus);
  // The flag is still up for these five frames, but the message counts as posted and is not queued
  // again.
  ASSERT_EQ(harness.RunFrames(5), 1);
  EXPECT_FALSE(Shown(kAlertInertialStatus));
  iru.alignFlashRequest = 0;
  ASSERT_EQ(harness.RunFrames(1), 1);
  // The first CDU's message was cleared by hand, so the second one shows the monitor withdrawing
  // it.
  EXPECT_FALSE(Shown(kAlertInertialStatus, 1));
  iru.alignFlashRequest = 1;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_TRUE(Shown(kAlertInertialStatus));
}

TEST_F(AlertTest, FlagsOfTheRouteResetTheOneShotOfMessage27) {
  plan->predictionsValid = 1;
  plan->predTotals.totalAfterD = 4.0f;
  fmc->pageValues.predictedLimit = 5.0f;
  Update();
  ASSERT_EQ(fmc->alerts.posted[kAlertFuelBelowLimit], 1);
  fmc->Engine(0).ClearFmcMessage(kAlertFuelBelowLimit);
  // The fuel condition, 4 under a limit of 5, never goes away here; the nonzero flags alone allow
  // the second posting.
  plan->flags140 = 1;
  Update();
  EXPECT_TRUE(Shown(kAlertFuelBelowLimit));  // posted again
}

TEST_F(AlertTest, Message28AtEveryEdgeBetweenTheTargets) {
  fmc->options.programLevel = kAlertModelLevel;
  fmc->guidance.vnavTargetAltitude = 10000.0f;
  fmc->output.guidance54977[3] = 20000.0f;
  // 15000 lies between the targets of 10000 and 20000.
  fmc->in.sensorAltitude = 15000.0f;
  fmc->in.fccAutoSpeedActive = 1;
  Update();
  EXPECT_TRUE(Shown(kAlertAltitudeBetweenTargets));
  fmc->Engine(0).ClearFmcMessage(kAlertAltitudeBetweenTargets);
  Update();  // no edge
  EXPECT_FALSE(Shown(kAlertAltitudeBetweenTargets));
  // The falling edge posts as well as the rising one.
  fmc->in.fccAutoSpeedActive = 0;
  Update();
  EXPECT_TRUE(Shown(kAlertAltitudeBetweenTargets));
  // Above both targets, so the next edge posts nothing.
  fmc->in.sensorAltitude = 25000.0f;
  fmc->Engine(0).ClearFmcMessage(kAlertAltitudeBetweenTargets);
  fmc->in.fccAutoSpeedActive = 1;
  Update();
  EXPECT_FALSE(Shown(kAlertAltitudeBetweenTargets));
}

// The text gives start day and month, end day and month, then the year of the end. 24DEC20JAN27
// thus runs from 24 December 126 to 20 January 127, which puts 23 December 126 and 21 January 127
// outside.
TEST(NavDataCycle, EffectivityDates) {
  struct Case {
    const char* text;
    int day, month, year;  // year since 1900
    bool out;
  } cases[] = {
      {"01/03/30/04/04", 15, 4, 104, false},
      {"01/03/30/04/04", 1, 5, 104, true},
      {"01/03/30/04/04", 15, 4, 105, true},
      {"01/03/30/04/04", 28, 2, 104, true},
      {"26NOV23DEC26", 1, 12, 126, false},
      {"26NOV23DEC26", 24, 12, 126, true},
      // Over the year end: in date on both sides of it.
      {"24DEC20JAN27", 28, 12, 126, false},
      {"24DEC20JAN27", 5, 1, 127, false},
      {"24DEC20JAN27", 21, 1, 127, true},
      {"24DEC20JAN27", 23, 12, 126, true},
      {"24DEC20JAN27", 28, 12, 127, true},
      // Texts without five parts are never out of date.
      {"", 1, 1, 100, false},
      {"26NOV23", 1, 1, 100, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FmcNavDataOutOfDate(c.text, c.day, c.month, c.year), c.out)
        << c.text << " " << c.day << "." << c.month << "." << c.year;
}

}  // namespace
