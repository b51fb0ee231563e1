// Vertical guidance in the FMC's frame: it takes the vertical slots and read
// interface while it lives and publishes its outputs and flight phase.
#include <gtest/gtest.h>

#include <cstring>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csswc_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "fmc_fixture.h"
#include "fms/guidance/vertical_objects.h"
#include "fms/pages/perf_init_page.h"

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

// The descent page reads the speed vertical guidance chose, why, and the
// constraint and path it flies; markers where it has none.
TEST_F(VerticalObjectsTest, TellsTheDescentPageItsSpeedAndConstraint) {
  CFMVNAV& v = objects->vnav;
  EXPECT_EQ(fmc->verticalGuidance->Descent().source, 0);
  v.speedTargetReason = 1;
  v.constraintSpeed = 240;
  v.targetSpeed = 0.78f;
  v.targetMach = 0.78f;
  v.holdSpeedUsed = 2;
  v.descentLateralOk = 1;
  v.pathDeviation = 120;
  v.otherConstraintAltitude = 8000;
  std::strcpy(v.constraintWaypointName, "XAVIERS");  // the longest ident
  v.in.mcpSpeedIsMach = 1, v.in.mcpSpeed = 250, v.in.mcpMach = 0.74f;
  FlightPlanLeg leg{};
  v.altitudeConstraintLeg = &leg;
  v.altitudeConstraintValid = 1;
  v.nextAltitudeConstraint = v.targetAltitude = 11000;
  v.altitudeTargetReason = 2;
  FmcDescentGuidance g = fmc->verticalGuidance->Descent();
  EXPECT_EQ(g.source, 1);
  EXPECT_EQ(g.limitSpeed, 240);
  EXPECT_EQ(g.targetSpeed, 0.78f);
  EXPECT_EQ(g.targetMach, 0.78f);
  EXPECT_EQ(g.holdState, 2);
  EXPECT_EQ(g.pathFlag, 1);
  EXPECT_EQ(g.deviation, 120);
  EXPECT_EQ(g.constraintAltitude, 8000);
  EXPECT_EQ(g.mcpMachSelected, 1);
  EXPECT_EQ(g.mcpSelectedSpeed, 250);
  EXPECT_EQ(g.mcpSelectedMach, 0.74f);
  EXPECT_EQ(g.altitudeFromConstraint, 1);
  EXPECT_STREQ(g.fixName, "XAVIERS");
  // The target altitude from the end of the descent or the MCP altitude is
  // not the constraint's; a limit of -888 is no speed.
  v.targetAltitude = 3000;
  v.constraintSpeed = -888;
  v.in.mcpSpeed = -999;
  g = fmc->verticalGuidance->Descent();
  EXPECT_EQ(g.altitudeFromConstraint, 0);
  EXPECT_EQ(g.limitSpeed, -999);
  EXPECT_EQ(g.mcpSelectedSpeed, -999);
}

// The next altitude point of the path: the hold point of the profile ahead,
// with the distance still to fly to it (not its distance to the end of the
// descent) and the time it is reached at that distance.
TEST_F(VerticalObjectsTest, TellsTheDescentPageTheNextPointOfThePath) {
  StartUp();
  CFPLMGR& m = fmc->planManager;
  FlightPlan& route0 = fmc->planSet.plans[0];
  const auto add = [&](float distance) {
    FlightPlanLeg* leg = m.InsertLegBefore(m.FindEndLeg(&route0));
    if (leg) leg->kind = kLegDirect, leg->distance = distance;
    return leg;
  };
  FlightPlanLeg* active = add(20);
  FlightPlanLeg* end = add(10);
  ASSERT_TRUE(active && end);
  route0.predictions[8].leg = m.RefOf(end);
  route0.routeChange = 0x0010;  // the distance to the end is taken as it is
  CFMVNAV& v = objects->vnav;
  v.in.routes[0] = &route0;
  v.flightPhase = kVnavPhaseDescent;
  v.in.activeLeg = active;
  v.in.activeLegToGo = 15;  // 5 NM flown: 25 NM to the end
  v.in.clockTime = 36000;
  v.in.groundSpeed = 300;
  v.in.altitude = 14000;
  struct Case {
    int32_t kind;
    float pointToEnd;  // NM
    float altitude, distance, time;
  };
  const Case cases[] = {
      {15, 10, 12000, 15, 36000 + 15.0f / 300 * 3600},  // a hold point 15 NM ahead
      {14, 10, -10000, -1, -1},                         // a constraint point is not one
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    objects->profile.profile[0] = ProfilePoint{k.kind, 0, 0, 12000, 250, k.pointToEnd, 0, {}};
    v.UpdateDescentPath();
    const FmcDescentGuidance g = fmc->verticalGuidance->Descent();
    EXPECT_EQ(g.pointAltitude, k.altitude);
    EXPECT_NEAR(g.pointDistance, k.distance, 0.01f);
    EXPECT_NEAR(g.pointTime, k.time, 0.5f);
  }
  // Without a path (before the descent) there is no point.
  v.flightPhase = kVnavPhaseCruise;
  v.UpdateDescentPath();
  EXPECT_EQ(fmc->verticalGuidance->Descent().pointAltitude, -10000.0f);
  EXPECT_EQ(fmc->verticalGuidance->Descent().pointDistance, -1.0f);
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
  FlightPlanLeg leg{};
  v.altitudeConstraintLeg = &leg;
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
  v.altitudeConstraintLeg = nullptr;  // the leg ends with this test; the fixture lives on
}

// What the flight-control computers fly with VNAV engaged reaches vertical
// guidance: the MCP's speed and Mach, the unit, whether the pilot took the
// speed back (the computer's automatic speed off), and the fuel flow of the
// speed-on-pitch law.
TEST_F(VerticalObjectsTest, TakesTheMcpSpeedTheInterventionAndTheFuelFlow) {
  CSAPFCCOutput fcc{};
  CSHWMCPOutput mcp{};
  CSENGOutput eng{};
  harness.SetSlot<kSlotCSAPFCC1>(&fcc);
  harness.SetSlot<kSlotCSHWMCP>(&mcp);
  harness.SetSlot<kSlotCSENG>(&eng);
  StartUp();
  struct Case {
    uint8_t autoSpeed, isMach;
    int32_t speed;
    float mach;
    double fuelFlow;
    uint8_t intervention;
  };
  for (const Case& c : {Case{1, 0, 250, 0.70f, 5200.0, 0}, Case{0, 0, 280, 0.74f, 4100.0, 1},
                        Case{0, 1, 300, 0.78f, 3000.0, 1}}) {
    SCOPED_TRACE(testing::Message() << "auto speed " << +c.autoSpeed << " Mach " << +c.isMach);
    fcc.autoSpeedActive = c.autoSpeed;
    fcc.speedIsMach = c.isMach;
    mcp.selectedSpeed = c.speed;
    mcp.selectedMach = c.mach;
    eng.totalFuelFlow = c.fuelFlow;
    ASSERT_EQ(harness.RunFrames(1), 1);
    objects->ReadInputs();
    const CFMVNAV::Inputs& i = objects->vnav.in;
    EXPECT_EQ(i.speedIntervention, c.intervention);
    EXPECT_EQ(i.mcpSpeedIsMach, c.isMach);
    EXPECT_EQ(i.mcpSpeed, c.speed);
    EXPECT_FLOAT_EQ(i.mcpMach, c.mach);
    EXPECT_FLOAT_EQ(i.totalFuelFlow, static_cast<float>(c.fuelFlow));
  }
}

// The limit speeds reach vertical guidance from the computers that know
// them: the flap limits from stall-warning computer 1 as it publishes them
// (its markers too; computer 2 is not asked), VMO and MMO from air data
// computer 1; none without them.
TEST_F(VerticalObjectsTest, TakesTheLimitSpeedsOfTheStallWarningAndAirDataComputers) {
  CSSWCOutput swc{};
  CSSWCOutput other{};
  CSNVADCOutput adc{};
  other.referenceSpeed = 250.0f;
  other.machLimitC = 0.51f;
  harness.SetSlot<kSlotCSSWC2>(&other);
  harness.SetSlot<kSlotCSNVADC1>(&adc);
  StartUp();
  struct Case {
    bool swcPresent, adcPresent;
    float speed, mach;  // as computer 1 publishes them
    float expectedSpeed, expectedMach;
    float vmo, mmo;
  };
  const Case cases[] = {
      {true, true, 195.0f, 0.51f, 195.0f, 0.51f, 340.0f, 0.82f},
      {true, true, -888.0f, 0.51f, -888.0f, 0.51f, 320.0f, 0.80f},       // held: no limit
      {true, false, -999.0f, -999.0f, -999.0f, -999.0f, 340.0f, 0.82f},  // not valid
      {false, false, 195.0f, 0.51f, -999.0f, -999.0f, 340.0f, 0.82f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " unit " << c.swcPresent << " air data "
                                    << c.adcPresent);
    harness.SetSlot<kSlotCSSWC1>(c.swcPresent ? &swc : nullptr);
    harness.SetSlot<kSlotCSNVADC1>(c.adcPresent ? &adc : nullptr);
    swc.referenceSpeed = c.speed;
    swc.machLimitC = c.mach;
    swc.maxSpeed = 250.0f;  // the placard is not the FMC's
    adc.maxOperatingSpeed = c.vmo;
    adc.maxOperatingMach = c.mmo;
    adc.altitude = 10000.0;
    ASSERT_EQ(harness.RunFrames(1), 1);
    objects->ReadInputs();
    const CFMVNAV::Inputs& i = objects->vnav.in;
    EXPECT_FLOAT_EQ(i.flapLimitSpeed, c.expectedSpeed);
    EXPECT_FLOAT_EQ(i.flapLimitMach, c.expectedMach);
    EXPECT_FLOAT_EQ(i.maxOperatingSpeed, c.adcPresent ? c.vmo : -999.0f);
    EXPECT_FLOAT_EQ(i.maxOperatingMach, c.adcPresent ? c.mmo : -999.0f);
  }
  harness.SetSlot<kSlotCSSWC1>(nullptr);
  harness.SetSlot<kSlotCSSWC2>(nullptr);
  harness.SetSlot<kSlotCSNVADC1>(nullptr);
}

// The leg lateral guidance flies and its distance to go come together: on
// the frame it sequences, lateral guidance keeps last frame's published
// waypoint values, so the distance published then is the leg's just left,
// while the leg flown is already the next (whose own distance it keeps as
// its distance to go).
TEST_F(VerticalObjectsTest, TakesTheFlownLegWithItsOwnDistanceToGo) {
  StartUp();
  CFPLMGR& m = fmc->planManager;
  FlightPlan* plan = &fmc->planSet.plans[0];
  FlightPlanLeg* next = m.InsertLegBefore(m.FindEndLeg(plan));
  next->kind = kLegDirect;
  next->distance = 9.6f;
  fmc->guidance.lnavLeg = m.RefOf(next);
  fmc->output.activeWaypointDistance = 0.7f;  // the leg just left's
  objects->ReadInputs();
  EXPECT_EQ(objects->vnav.in.activeLeg, next);
  EXPECT_FLOAT_EQ(objects->vnav.in.activeLegToGo, 9.6f);
  // Without a leg flown there is no distance to go.
  fmc->guidance.lnavLeg = {};
  objects->ReadInputs();
  EXPECT_EQ(objects->vnav.in.activeLeg, nullptr);
  EXPECT_FLOAT_EQ(objects->vnav.in.activeLegToGo, -1.0f);
}

// The speed of a hold being flown: the hold page's executed entry, else the
// performance holding speed, else the fixed fallback.
TEST_F(VerticalObjectsTest, FliesAHoldAtTheHoldPageSpeedThenThePerformanceSpeed) {
  StartUp();
  CFPLMGR& m = fmc->planManager;
  FlightPlan* plan = &fmc->planSet.plans[0];
  FlightPlanLeg* hold = m.InsertLegBefore(m.FindEndLeg(plan));
  hold->kind = kLegDirect;
  hold->pathType = kPathHold7;
  hold->distance = 4.0f;
  fmc->guidance.lnavLeg = m.RefOf(hold);
  struct Case {
    float page, performance, expected;  // kt, -999 none
  } cases[] = {{230, 215, 230}, {-999, 215, 215}, {-999, -999, 190}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " performance " << c.performance);
    fmc->pageValues.hold.speed = c.page;
    fmc->guidance.holdingSpeed = c.performance;
    objects->ReadInputs();
    EXPECT_FLOAT_EQ(objects->vnav.HoldSpeed(), c.expected);
  }
}

// The vertical deviation the displays show, from the path vertical
// guidance measures and the pitch mode it flies: none while the speed is
// flown on pitch, on the glideslope or inside the path band off a capture;
// level while an altitude is captured or held wherever the path is measured;
// on the path an unmeasured deviation counts as on it.
TEST_F(VerticalObjectsTest, PublishesThePathDeviationByThePitchModeFlown) {
  StartUp();
  CFMVNAV& v = objects->vnav;
  struct Case {
    uint8_t outsideBand, pitchMode;
    uint16_t fccPitchMode;
    float deviation;
    uint8_t valid;
    float published;
  } cases[] = {
      {1, kPitchModePath, kPitchVnavPath, 240.0f, 1, 240.0f},
      {1, kPitchModeFixedRate, kPitchVnavPath, -650.0f, 1, -650.0f},
      {1, kPitchModeCapture, kPitchVnavPath, 240.0f, 1, 0.0f},
      {0, kPitchModeCapture, kPitchVnavPath, 80.0f, 1, 0.0f},
      {0, kPitchModeCapture, kPitchVnavPath, -99999.0f, 0, -99999.0f},
      {1, kPitchModePath, kPitchVnavPath, -99999.0f, 1, 0.0f},
      {1, kPitchModeSpeed, kPitchVnavSpeed, 240.0f, 0, -99999.0f},
      {0, kPitchModePath, kPitchVnavPath, 240.0f, 0, -99999.0f},
      {1, kPitchModePath, kPitchGlideslope, 240.0f, 0, -99999.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "band " << +c.outsideBand << " pitch " << +c.pitchMode << " fcc "
                                    << c.fccPitchMode << " deviation " << c.deviation);
    v.pathOutsideBand = c.outsideBand;
    v.pitchMode = c.pitchMode;
    v.pathDeviation = c.deviation;
    fmc->in.fccPitchMode = c.fccPitchMode;
    fmc->UpdateOutputs();
    const FmcOutputBlock& o = *ModuleData<kSlotCSFMFMC>();
    EXPECT_EQ(o.vnavDeviationValid, c.valid);
    EXPECT_EQ(+o.vnavDeviation, c.published);
  }
}

// The top of descent the displays draw: in the climb and cruise, and in the
// descent flown on speed (after DES NOW or an early descent) it follows the
// predictions; on the path or at the fixed rate it keeps its place.
TEST_F(VerticalObjectsTest, TheTopOfDescentFollowsThePredictionsOnSpeedInTheDescent) {
  StartUp();
  FlightPlan& plan = fmc->planSet.plans[0];
  CFPLMGR& mgr = fmc->planManager;
  FlightPlanLeg* leg = mgr.InsertLegBefore(mgr.FindEndLeg(&plan));
  leg->kind = kLegDirect;
  plan.predictions[1].leg = plan.predictions[8].leg = mgr.RefOf(leg);
  plan.predictions[1].value12 = 8.0f;
  CFMVNAV& v = objects->vnav;
  struct Case {
    int8_t phase;
    uint8_t pitchMode;
    float predicted, published;  // latitude
  };
  const Case cases[] = {
      {kVnavPhaseCruise, kPitchModeCapture, 46.5f, 46.5f},
      {kVnavPhaseDescent, kPitchModePath, 46.6f, 46.5f},
      {kVnavPhaseDescent, kPitchModeSpeed, 46.7f, 46.7f},
      {kVnavPhaseDescent, kPitchModeFixedRate, 46.8f, 46.7f},
      {kVnavPhaseDescent, kPitchModeSpeed, 46.9f, 46.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << +c.phase << " pitch " << +c.pitchMode);
    v.flightPhase = fmc->flightPhase = c.phase;
    v.pitchMode = c.pitchMode;
    plan.predictions[1].value8 = c.predicted;
    fmc->UpdateOutputs();
    EXPECT_EQ(+ModuleData<kSlotCSFMFMC>()->predPoint1Lat, c.published);
  }
}

// The vertical-guidance flag: set in the descent while the lateral check
// finds the aircraft off the route without LNAV.
TEST_F(VerticalObjectsTest, RaisesItsFlagOffTheRouteInTheDescent) {
  StartUp();
  CFMVNAV& v = objects->vnav;
  struct Case {
    uint8_t phase, lateralOk, flag;
  } cases[] = {{kVnavPhaseDescent, 0, 1},
               {kVnavPhaseApproach, 0, 1},
               {kVnavPhaseDescent, 1, 0},
               {kVnavPhaseCruise, 0, 0},
               {kVnavPhaseClimb, 0, 0}};
  for (const Case& c : cases) {
    v.flightPhase = c.phase;
    v.descentLateralOk = c.lateralOk;
    fmc->UpdateOutputs();
    EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->vnavFlagOut, c.flag) << +c.phase << " " << +c.lateralOk;
  }
}

// The range to the altitude the climb or descent levels at: the cruise
// altitude while vertical guidance climbs to it below the MCP altitude,
// else the MCP altitude.
TEST_F(VerticalObjectsTest, RangesToTheNearerOfTheCruiseAndTheMcpAltitude) {
  StartUp();
  CPAGE02& perf = *fmc->pageManager.Find<CPAGE02>();
  perf.cruiseAltitude = 30000;
  fmc->latched.envAltitude = 24000;
  fmc->in.verticalSpeed = 2000;  // ft/min
  fmc->in.groundSpeed = 420;     // kt: 7 NM a minute
  struct Case {
    uint8_t reason;
    float mcp;
    int32_t cruise;
    float range;  // NM
  } cases[] = {
      {3, 35000, 30000, 21}, {3, 28000, 30000, 14}, {1, 35000, 30000, 38.5f}, {3, 35000, -10000, 38.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "reason " << +c.reason << " MCP " << c.mcp << " cruise " << c.cruise);
    objects->vnav.altitudeTargetReason = c.reason;
    fmc->latched.fccValue = c.mcp;
    perf.cruiseAltitude = c.cruise;
    fmc->UpdateOutputs();
    EXPECT_NEAR(+ModuleData<kSlotCSFMFMC>()->rangeToAltitude, c.range, 0.01f);
  }
}

// The climb page's shortfall line: how far below the constraint the climb
// ends, and the climb rate to the constraint at the ground speed; none
// without the constraint check.
TEST_F(VerticalObjectsTest, TellsTheClimbPageTheConstraintShortfall) {
  CFMVNAV& v = objects->vnav;
  EXPECT_EQ(fmc->verticalGuidance->ConstraintShortfall(), -99999.0f);
  EXPECT_EQ(fmc->verticalGuidance->ConstraintShortfallRate(), -99999.0f);
  FlightPlanLeg leg{};
  leg.altitude = 11000;
  leg.distance = 14;  // NM
  v.altitudeConstraintLeg = &leg;
  v.climbConstraintMargin = 1200;
  v.in.altitude = 5000;
  v.in.groundSpeed = 280;  // 3 minutes to the fix
  EXPECT_EQ(fmc->verticalGuidance->ConstraintShortfall(), 1200.0f);
  EXPECT_NEAR(fmc->verticalGuidance->ConstraintShortfallRate(), 2000.0f, 0.1f);
}

}  // namespace
