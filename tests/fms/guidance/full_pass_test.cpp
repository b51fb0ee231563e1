// A whole prediction pass over a flight: a departure, 300 NM of cruise at
// FL350 and an arrival with at-or-above and at-or-below constraints to the
// runway, at 140,000 lb and cost index 50. The pass runs frame by frame to
// idle and publishes the top of climb, the top of descent and the end of
// the descent in route order, times that only grow and fuel that only
// falls.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/legcalc_constants.h"
#include "lib/air_data.h"
#include "lib/physical_constants.h"
#include "path_fixture.h"
#include "perf_model_fixture.h"
#include "pred_entries.h"

namespace {

class FullPassTest : public PathTest {
 protected:
  void SetUp() override {
    PathTest::SetUp();
    perf.Init(1, nullptr);
    calc.Bind(mgr.get());
    pred.Bind(mgr.get(), &calc, &perf);
    pred.UseRoutes(Plan(0), Plan(1), Plan(2));
    pred.Reset();
    PredInputs& i = pred.in;
    i.costIndex = 50, i.trueAirspeed = 0, i.totalAirTemp = 15, i.onGround = 1, i.latitude = 46,
    i.longitude = 7;
    i.flightPhase = 1, i.aircraftAltitude = 1000, i.calibratedAirspeed = 0, i.airDataAltitude = 1000;
    i.clockSeconds = 10 * 3600;
    EnterPerformancePages(i);
    plan = Plan(1);
    Lay(6);
  }
  // Origin, three departure legs, `cruiseLegs` airway directs of 50 NM,
  // three arrival legs and the runway.
  void Lay(int cruiseLegs) {
    const NdbRecord* a = At("XA", 46.0f, 7.0f);
    Head(plan, a);
    const NdbRecord* prev = a;
    auto next = [&](const char* name, float nm) { return prev = AtFrom(name, prev, 90.0f, nm); };
    std::vector<FlightPlanLeg*> departure;
    for (int k = 0; k < 3; ++k) {
      const std::string name = "SD" + std::to_string(k);
      departure.push_back(Direct(plan, next(name.c_str(), 10)));
    }
    for (int k = 0; k < cruiseLegs; ++k) {
      const std::string name = "CR" + std::to_string(k);
      legs.push_back(Direct(plan, next(name.c_str(), 50)));
    }
    arrival[0] = Direct(plan, next("AR0", 30));
    arrival[1] = Direct(plan, next("AR1", 30));
    arrival[2] = Direct(plan, next("AR2", 15));
    runway = Direct(plan, next("RW27", 10));
    seq.BuildRoute(plan);
    // The procedures' marks once the paths are built as straight legs.
    for (FlightPlanLeg* leg : departure) leg->kind = kLegSegment, leg->viaKind = kViaDeparture;
    for (FlightPlanLeg* leg : arrival) leg->kind = kLegSegment, leg->viaKind = kViaArrival;
    runway->kind = kLegSegment, runway->viaKind = kViaApproach;
    runway->procLeg =
        Ref32<NdbProcLeg>{NdbDatabase.arena.OffsetOf(Proc({.fix = mgr->FixOf(runway), .flags = "_F__"}))};
    Constrain(runway, 1, 1500);
    plan->origin = NdbDatabase.arena.RefOf(Airport("LSXA"));
    plan->destination = NdbDatabase.arena.RefOf(Airport("LSXB"));
    plan->pathChange = 0;
  }
  static void Constrain(FlightPlanLeg* leg, uint8_t type, float altitude) {
    leg->altState = 1, leg->altConstraintType = type, leg->altitude = altitude;
  }
  // Steps frames until no route is busy; the number of frames.
  int StepUntilIdle(int limit = 400) {
    int frames = 0;
    auto busy = [&] {
      for (int k = 0; k < 3; ++k)
        if (Plan(k)->fullPassState || Plan(k)->updatePassState) return true;
      return false;
    };
    do {
      pred.Update();
      ++frames;
      states.push_back(plan->fullPassState);
    } while (busy() && frames < limit);
    return frames;
  }
  // Distance of a point from the first leg, NM.
  float Along(const PlanPredictionEntry& p) const {
    FlightPlanLeg* first = mgr->Next(mgr->Head(plan));
    return mgr->DistanceBetween(first, mgr->Leg(p.leg)) - p.distanceInLeg;
  }
  std::string Dump() const {
    std::ostringstream o;
    for (FlightPlanLeg* leg = mgr->Next(mgr->Head(plan)); leg; leg = mgr->Next(leg)) {
      o << +leg->kind << " d=" << +leg->distance << " alt=" << +leg->predAltitude << " spd=" << +leg->speed
        << " t=" << +leg->predValues[2] << " eta=" << +leg->predValues[1] << " fob=" << +leg->predValue
        << " ph=" << +leg->predStates[0] << "\n";
      if (leg->kind == kLegEnd) break;
    }
    for (int k : {0, 1, 8})
      o << "point " << k << " kind " << +plan->predictions[k].kind << " alt "
        << +plan->predictions[k].altitude << " in " << +plan->predictions[k].distanceInLeg << "\n";
    return o.str();
  }

  PerfModelTables tables;
  CFMPERF perf;
  CFMLEGCALC calc;
  CFMPRED pred;
  FlightPlan* plan = nullptr;
  std::vector<FlightPlanLeg*> legs;
  FlightPlanLeg* arrival[3] = {};
  FlightPlanLeg* runway = nullptr;
  std::vector<int> states;
};

TEST_F(FullPassTest, AFlightIsPredictedFromTheTopOfClimbToTheRunway) {
  Constrain(arrival[0], 2, 11000);
  Constrain(arrival[1], 3, 9000);
  plan->pathChange = 0x00FF;
  const int frames = StepUntilIdle();
  EXPECT_LT(frames, 60);
  ASSERT_EQ(plan->predictionsValid, 1) << Dump();
  const PlanPredictionEntry* p = plan->predictions;
  ASSERT_EQ(p[0].kind, 4) << Dump();
  ASSERT_EQ(p[1].kind, 5) << Dump();
  ASSERT_EQ(p[8].kind, 6) << Dump();
  EXPECT_LT(Along(p[0]), Along(p[1])) << Dump();
  EXPECT_LT(Along(p[1]), Along(p[8])) << Dump();
  EXPECT_EQ(mgr->Leg(p[8].leg), runway);
  // Times grow and fuel falls leg by leg to the runway.
  float eta = 0, fob = 1e9f;
  for (FlightPlanLeg* leg = mgr->Next(mgr->Head(plan)); leg != mgr->Next(runway); leg = mgr->Next(leg)) {
    SCOPED_TRACE(Dump());
    EXPECT_GE(+leg->predValues[1], eta);
    EXPECT_LE(+leg->predValue, fob);
    EXPECT_GT(+leg->predValue, 0);
    eta = leg->predValues[1], fob = leg->predValue;
  }
  const PlanSummaryBlock& s = plan->summaryBlock;
  EXPECT_NEAR(+s.fuelUsed, 20000 - fob, 1);
  EXPECT_NEAR(+s.destFuel, fob, 1);
  EXPECT_GT(+s.fuelUsed, 1000);
  EXPECT_LT(+s.fuelUsed, 10000);
  // Above the speed limit's altitude the descent is flown at the descent
  // CAS, below it at the limit speed.
  EXPECT_NEAR(+arrival[0]->speed, 280, 1) << Dump();
  EXPECT_NEAR(+runway->speed, 240, 1) << Dump();
  // The descent keeps to its constraints.
  EXPECT_GE(+arrival[0]->predAltitude, 11000 - kPredConstraintTolerance) << Dump();
  EXPECT_LE(+arrival[1]->predAltitude, 9000 + kPredConstraintTolerance) << Dump();
}

TEST_F(FullPassTest, WithoutAnApproachTheDescentIsAThreeDegreePath) {
  // No constraint, the descent ends at the end marker: a 3 deg path down
  // to it when the FMC descends on paths.
  pred.in.pathDescentOption = 1;
  runway->altState = 0, runway->procLeg = {}, runway->viaKind = kViaNone, runway->kind = kLegDirect;
  FlightPlanLeg* end = mgr->FindEndLeg(plan);
  end->altState = 1, end->altitude = 1500;
  plan->pathChange = 0x00FF;
  StepUntilIdle();
  ASSERT_EQ(plan->predictionsValid, 1);
  ASSERT_EQ(plan->predictions[1].kind, 5) << Dump();
  EXPECT_EQ(mgr->Leg(plan->predictions[8].leg), end);
  const double perNm = std::tan(3.0 * kDegToRad) * kPredFeetPerNm;
  for (FlightPlanLeg* leg : {arrival[1], arrival[2], runway}) {
    FlightPlanLeg* prev = mgr->Prev(leg);
    EXPECT_NEAR((prev->predAltitude - leg->predAltitude) / leg->distance, perNm, 1) << Dump();
  }
}

TEST_F(FullPassTest, AMissedConstraintRestartsTheDescentWhichThenKeepsToIt) {
  // Idle from the runway the descent passes 10 NM out at about 4,500 ft and
  // 40 NM out at about 9,000 ft: above 6,000 and below 7,000 are missed.
  Constrain(arrival[2], 2, 6000);
  Constrain(arrival[1], 3, 7000);
  plan->pathChange = 0x00FF;
  const int frames = StepUntilIdle();
  EXPECT_LT(frames, 80);
  ASSERT_EQ(plan->predictionsValid, 1);
  EXPECT_NE(std::count(states.begin(), states.end(), 12), 0) << "the descent started again";
  EXPECT_NE(arrival[2]->reserved119 & 1u, 0u) << "at or above, missed";
  EXPECT_NE(arrival[1]->reserved119 & 1u, 0u) << "at or below, missed";
  // Once marked the descent levels at the at-or-below altitude before it.
  EXPECT_LE(+arrival[1]->predAltitude, 7000 + kPredConstraintTolerance) << Dump();
  EXPECT_EQ(plan->predictions[1].kind, 5) << Dump();
}

// An at constraint anchors the descent: its fix is predicted at its
// altitude, and the descent goes on back from there. Idle from the runway
// the descent passes 10 NM out at about 4,500 ft; on paths between the
// constraints it climbs back at 4.5 deg at most.
TEST_F(FullPassTest, AnAtConstraintInTheDescentIsPredictedAtItsAltitude) {
  struct Case {
    const char* what;
    uint8_t pathOption;
    float at;  // ft, 10 NM before the runway
  } cases[] = {{"idle, above the idle descent", 0, 6000},
               {"idle, below the idle descent", 0, 3000},
               {"on paths, steeper than the steepest path", 1, 9000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pred.in.pathDescentOption = c.pathOption;
    Constrain(arrival[2], 1, c.at);
    plan->pathChange = 0x00FF;
    StepUntilIdle();
    ASSERT_EQ(plan->predictionsValid, 1) << Dump();
    EXPECT_NEAR(+arrival[2]->predAltitude, c.at, 1) << Dump();
    // The leg before descends to it from above.
    EXPECT_GT(+arrival[1]->predAltitude, c.at + 1000) << Dump();
    EXPECT_EQ(plan->predictions[1].kind, 5) << Dump();
  }
}

TEST_F(FullPassTest, APathBuiltOverFramesIsPredictedOnceItIsBuilt) {
  // A rebuilt route: three legs in the first frame, one a frame after; the
  // predictions wait for it and then run their own frames to idle.
  runway->procLeg = {};
  plan->routeChange = 0x00FF;
  int frames = 0, building = 0;
  bool passWhileBuilding = false;
  do {
    seq.Update();
    pred.Update();
    ++frames;
    if (plan->pathBuilding) ++building, passWhileBuilding |= plan->fullPassState != 0;
  } while ((plan->pathBuilding || plan->fullPassState || plan->pathChange & 0x0002) && frames < 200);
  EXPECT_EQ(building, static_cast<int>(mgr->CountLegs(plan)) - 2);
  EXPECT_FALSE(passWhileBuilding);
  EXPECT_LT(frames, 80);
  EXPECT_EQ(plan->predictionsValid, 1);
  EXPECT_EQ(plan->predictions[0].kind, 4);
}

}  // namespace

namespace {

TEST_F(FullPassTest, ALegFlownLevelTakesItsTimeInSeconds) {
  // The descent at 5,000 ft reaches a constraint at that altitude at once
  // (or has nothing left to descend): the whole 10 NM leg is level, about
  // 130 s at 250 kt, not a fraction of a second.
  struct Case {
    const char* what;
    float limit;  // ft
  } cases[] = {{"levelled at the constraint", 5000}, {"nothing to descend", 20000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pred.cruiseAltitude = 35000, pred.altitude = 5000, pred.speed = 250, pred.speedTarget = 250;
    pred.speedTargetAltitude = 10000, pred.altitudeLimit = c.limit, pred.altitudeLimitLeg = arrival[0];
    pred.currentLeg = runway;
    std::fill(std::begin(pred.speedSegment), std::end(pred.speedSegment), 0.0f);
    std::fill(std::begin(pred.altSegment), std::end(pred.altSegment), 0.0f);
    pred.DescendIdle(plan, runway, 130000, runway->distance);
    EXPECT_GT(pred.legTime, 100);
    EXPECT_LT(pred.legTime, 160);
    EXPECT_GT(pred.fuel, 10) << "and burns fuel";
    EXPECT_EQ(pred.altitude, 5000);
  }
}

TEST_F(FullPassTest, ALegsPathAngleIsTheAngleOfItsGradient) {
  // A constrained leg carrying the gradient of a 3 deg path, flown on the
  // path towards the constraint before it.
  pred.in.pathDescentOption = 1;
  pred.cruiseAltitude = 35000, pred.altitude = 3000, pred.speed = 240, pred.speedTarget = 240;
  pred.speedTargetAltitude = 10000, pred.predWeight = 130000;
  pred.altitudeLimitLeg = arrival[0], pred.altitudeLimit = 11000;
  pred.pathGradient = static_cast<float>(std::tan(3.0 * kDegToRad) * kPredFeetPerNm);
  Constrain(arrival[2], 1, 4000);
  arrival[2]->predValues[0] = pred.pathGradient;
  pred.currentLeg = arrival[2];
  EXPECT_EQ(pred.DescentPass(plan, 10), 10);
  EXPECT_EQ(arrival[2]->angleState, 2);
  EXPECT_NEAR(+arrival[2]->pathAngle, 3.0, 0.01);
}

}  // namespace

namespace {

TEST_F(FullPassTest, TheStepClimbAdviceIsComputedOnceInTwentyOneCallsForTheActivePlan) {
  pred.UseRoutes(plan, Plan(0), Plan(2));  // the fixture's plan is the active route
  plan->pathChange = 0x00FF;
  StepUntilIdle();
  ASSERT_EQ(plan->predictionsValid, 1);
  const PlanSummaryBlock& s = plan->summaryBlock;
  // Without a step-to altitude the advice stays cleared.
  pred.in.stepToAltitude = 0;
  for (int i = 0; i < 30; ++i) pred.Summarize(plan);
  EXPECT_EQ(+s.stepDistance, -1);
  EXPECT_EQ(+s.stepAltitude, -10000);
  EXPECT_EQ(pred.stepPointLat, -999);
  struct Case {
    const char* what;
    int32_t stepTo;
    float weight;  // 1000 lb
  } cases[] = {{"light enough at once", 37000, 120}, {"heavy: later", 41000, 175}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pred.in.stepToAltitude = c.stepTo, pred.in.grossWeightEntry = c.weight;
    pred.stepAdviceTimer = 0;
    for (int i = 0; i < 20; ++i) pred.Summarize(plan);
    EXPECT_EQ(+s.stepAltitude, -10000) << "nothing in the first 20 calls";
    pred.Summarize(plan);
    EXPECT_EQ(+s.stepAltitude, c.stepTo);
    if (c.weight < 150) {
      EXPECT_NEAR(+s.stepDistance, +s.tocDistance, 0.01f) << "the step can be made at the top of climb";
    } else {
      EXPECT_GT(+s.stepDistance, +s.tocDistance);
    }
    EXPECT_NEAR(+s.stepDistance + s.stepDistanceToGo, +s.tocDistance + s.tocToEnd, 0.5f);
    EXPECT_TRUE(std::isfinite(pred.stepSaving));
    pred.in.stepToAltitude = 0;
    pred.Summarize(plan);
  }
}

}  // namespace

namespace {

// The destination's time and fuel are those at the end of the last leg
// flown: the runway of an approach, or, without one, the leg from the last
// fix to the destination airport. The reference: the legs' own times to the
// last fix plus the final leg flown at its predicted speed.
TEST_F(FullPassTest, TheDestinationsTimeAndFuelIncludeTheLastLegFlown) {
  const PlanSummaryBlock& s = plan->summaryBlock;
  auto toRunwayFix = [&] {
    double t = 0;
    for (FlightPlanLeg* leg = mgr->Next(mgr->Head(plan)); leg != mgr->Next(runway); leg = mgr->Next(leg))
      t += leg->predValues[2];
    return t;
  };
  {
    SCOPED_TRACE("with an approach: to the runway");
    plan->pathChange = 0x00FF;
    StepUntilIdle();
    ASSERT_EQ(plan->predictionsValid, 1) << Dump();
    EXPECT_NEAR(+s.destTime, toRunwayFix(), 1.5) << Dump();
    EXPECT_NEAR(+s.destFuel, +runway->predValue, 1) << Dump();
  }
  SCOPED_TRACE("without an approach: to the airport 30 NM beyond the last fix");
  runway->altState = 0, runway->procLeg = {}, runway->viaKind = kViaNone, runway->kind = kLegDirect;
  const path_math::Point p = From(mgr->FixOf(runway), 90.0f, 30.0f);
  NdbArena::Block<NdbAirport> b = NdbDatabase.arena.Allocate<NdbAirport>(1);
  *b.ptr = NdbMakeAirport("XBTS", "LS", p.lat, p.lon);
  b.ptr->elevation = 1500;
  plan->destination = NdbDatabase.arena.RefOf(b.ptr);
  seq.BuildRoute(plan);
  FlightPlanLeg* end = mgr->FindEndLeg(plan);
  ASSERT_NEAR(+end->distance, 30.0f, 0.5f);
  plan->pathChange = 0x00FF;
  StepUntilIdle();
  ASSERT_EQ(plan->predictionsValid, 1) << Dump();
  ASSERT_NE(+end->speed, -999.0f) << Dump();
  const float altitude = (runway->predAltitude + end->predAltitude) * 0.5f;
  const double gs = AVMgroundSpeed(end->speed, 0, altitude, 0, 0);
  const double finalTime = 30.0 / gs * 3600.0;
  EXPECT_NEAR(s.destTime - toRunwayFix(), finalTime, finalTime * 0.15) << Dump();
  EXPECT_LT(+s.destFuel, runway->predValue - 50) << Dump();
  EXPECT_NEAR(+s.destFuel, +end->predValue, 1) << Dump();
  EXPECT_NEAR(+s.fuelUsed, 20000 - end->predValue, 1) << Dump();
  EXPECT_EQ(+s.destArrival, static_cast<int32_t>(end->predValues[1]));
  // The descent ends at the airport: its top is shown, before the end.
  EXPECT_EQ(mgr->Leg(plan->predictions[8].leg), end) << Dump();
  EXPECT_GT(+s.descDistance, 0) << Dump();
  EXPECT_LT(+s.descDistance, +s.endDistance) << Dump();
  EXPECT_GT(+s.descTime, 0) << Dump();
}

}  // namespace

namespace {

// A route too short for its cruise altitude: the climb goes on until it
// meets the descent, and the top of climb and the top of descent lie at the
// level where they meet, with the climb's time and fuel counted. The long
// route keeps its cruise altitude.
TEST_F(FullPassTest, ARouteTooShortForItsCruiseAltitudeClimbsUntilItMeetsTheDescent) {
  FlightPlan* longRoute = plan;
  FlightPlanLeg* longRunway = runway;
  plan = Plan(2);
  legs.clear();
  Lay(0);  // 115 NM: no room to climb to FL350 and come down again
  FlightPlan* shortRoute = plan;
  longRoute->pathChange = shortRoute->pathChange = 0x00FF;
  StepUntilIdle(800);
  struct Case {
    const char* what;
    FlightPlan* route;
    FlightPlanLeg* runway;
    float lowest, highest;  // ft, of the top of climb
  } cases[] = {{"long: at the cruise altitude", longRoute, longRunway, 35000, 35000},
               {"short: where the climb meets the descent", shortRoute, runway, 15000, 30000}};
  FlightPlanLeg* shortRunway = runway;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plan = c.route, runway = c.runway;
    ASSERT_EQ(plan->predictionsValid, 1) << Dump();
    const PlanPredictionEntry* p = plan->predictions;
    ASSERT_EQ(p[0].kind, 4) << Dump();
    ASSERT_EQ(p[1].kind, 5) << Dump();
    ASSERT_EQ(p[8].kind, 6) << Dump();
    EXPECT_GE(+p[0].altitude, c.lowest) << Dump();
    EXPECT_LE(+p[0].altitude, c.highest) << Dump();
    EXPECT_EQ(+p[1].altitude, +p[0].altitude) << Dump();
    EXPECT_LE(Along(p[0]), Along(p[1])) << Dump();
    EXPECT_LT(Along(p[1]), Along(p[8])) << Dump();
    float eta = 0, fob = 1e9f;
    for (FlightPlanLeg* leg = mgr->Next(mgr->Head(plan)); leg != mgr->Next(runway); leg = mgr->Next(leg)) {
      SCOPED_TRACE(Dump());
      EXPECT_GE(+leg->predValues[1], eta);
      EXPECT_LE(+leg->predValue, fob);
      eta = leg->predValues[1], fob = leg->predValue;
    }
    const PlanSummaryBlock& s = plan->summaryBlock;
    EXPECT_GT(+s.tocTime, 0) << Dump();
    EXPECT_GT(+s.descTime, +s.tocTime) << Dump();
    EXPECT_GT(+s.destTime, +s.descTime) << Dump();
    // From the top of climb to the top of descent the level flight alone
    // (at the cruise Mach, faster than 300 kt over the ground), also when
    // both lie in one leg.
    EXPECT_LT(s.descTime - s.tocTime, (Along(p[1]) - Along(p[0])) / 300 * 3600 + 5) << Dump();
    // The climb's fuel is part of the trip's.
    EXPECT_GT(20000 - s.tocFuel, 500) << Dump();
    EXPECT_GT(+s.fuelUsed, 20000 - s.tocFuel + 100) << Dump();
    EXPECT_NEAR(+s.destFuel, +runway->predValue, 1) << Dump();
  }
  plan = shortRoute, runway = shortRunway;
  const PlanPredictionEntry* p = plan->predictions;
  const float level = p[0].altitude;
  // The climb ends where the descent begins, less the slowing down before it.
  EXPECT_LT(Along(p[1]) - Along(p[0]), 10) << Dump();
  // The same route with that level keyed as its cruise altitude is
  // predicted the same.
  const PlanSummaryBlock& s = plan->summaryBlock;
  const float top = Along(p[0]), descent = Along(p[1]), used = s.fuelUsed;
  const int32_t time = s.destTime;
  pred.in.cruiseAltitudeEntry = static_cast<int32_t>(level);
  plan->pathChange = 0x00FF;
  StepUntilIdle(800);
  ASSERT_EQ(plan->predictionsValid, 1) << Dump();
  EXPECT_EQ(+p[0].altitude, level) << Dump();
  EXPECT_NEAR(Along(p[0]), top, 0.1) << Dump();
  EXPECT_NEAR(Along(p[1]), descent, 0.1) << Dump();
  EXPECT_NEAR(+s.fuelUsed, used, 5) << Dump();
  EXPECT_NEAR(s.destTime, time, 2) << Dump();
}

}  // namespace

namespace {

// The descent is flown in the winds of the descent forecast, interpolated
// by altitude and blended from the cruise wind at the cruise level: a head
// wind shortens the descent over the ground (the top of descent comes
// nearer the runway) and makes the arrival later, a tail wind the reverse.
// The cruise wind alone reaches the descent too. The route runs east.
TEST_F(FullPassTest, TheDescentIsFlownInTheForecastAndCruiseWinds) {
  pred.UseRoutes(plan, Plan(0), Plan(2));  // the winds are the active route's
  Constrain(arrival[0], 2, 11000);
  struct Result {
    double topOfDescent, arrival;  // NM from the first leg, s of day
  };
  const auto predict = [&] {
    // Twice: the descent blends from the winds the cruise legs took in
    // the pass before.
    for (int pass = 0; pass < 2; ++pass) {
      plan->pathChange = 0x00FF;
      StepUntilIdle();
    }
    EXPECT_EQ(plan->predictionsValid, 1) << Dump();
    EXPECT_EQ(plan->predictions[1].kind, 5) << Dump();
    return Result{Along(plan->predictions[1]), runway->predValues[1]};
  };
  const Result calm = predict();
  struct Case {
    const char* what;
    int32_t forecastDirection;    // deg, -1 none
    int32_t cruiseDirection;      // deg, -999 none
    double nearerMin, nearerMax;  // NM the top of descent moves towards the runway
    double laterMin, laterMax;    // s the arrival moves
  } cases[] = {
      {"a 50 kt forecast head wind", 90, -999, 3, 40, 30, 400},
      {"a 50 kt forecast tail wind", 270, -999, -40, -3, -400, -30},
      {"the cruise wind alone, 50 kt on the nose", -1, 90, 3, 40, 30, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t levels[3] = {35000, 20000, 5000};
    for (int r = 0; r < 3; ++r) {
      const bool used = c.forecastDirection >= 0;
      pred.in.descentForecast[r][0] = used ? levels[r] : -10000;
      pred.in.descentForecast[r][1] = used ? c.forecastDirection : -999;
      pred.in.descentForecast[r][2] = used ? 50 : -999;
    }
    pred.in.cruiseWindDirection = c.cruiseDirection;
    pred.in.cruiseWindSpeed = c.cruiseDirection == -999 ? -999 : 50;
    const Result r = predict();
    EXPECT_GE(r.topOfDescent - calm.topOfDescent, c.nearerMin) << Dump();
    EXPECT_LE(r.topOfDescent - calm.topOfDescent, c.nearerMax) << Dump();
    EXPECT_GE(r.arrival - calm.arrival, c.laterMin) << Dump();
    EXPECT_LE(r.arrival - calm.arrival, c.laterMax) << Dump();
  }
}

// The selected descent speed is the speed the descent is predicted at: a
// slower one takes longer to the runway.
TEST_F(FullPassTest, TheDescentIsPredictedAtTheSelectedSpeed) {
  struct Case {
    float cas;           // kt
    double arrival = 0;  // s of day
  } cases[] = {{320}, {280}, {250}};
  for (Case& c : cases) {
    pred.in.activeSets.descent.cas = pred.in.currentSets.descent.cas = c.cas;
    plan->pathChange = 0x00FF;
    StepUntilIdle();
    ASSERT_EQ(plan->predictionsValid, 1) << Dump();
    EXPECT_NEAR(+arrival[0]->speed, c.cas, 1) << Dump();
    c.arrival = runway->predValues[1];
  }
  for (size_t k = 1; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].cas);
    EXPECT_GT(cases[k].arrival, cases[k - 1].arrival + 20);
  }
}

}  // namespace

namespace {

// In flight route 0 refreshes its predictions every 20 s and hands its
// points to the active stored route, the route the LEGS page shows. The
// fixture's plan is route 1, the active route, and route 0 its copy.
class StoredRouteTest : public FullPassTest {
 protected:
  void SetUp() override {
    FullPassTest::SetUp();
    plan->status = 1;
    ASSERT_TRUE(mgr->CopyPlan(plan, Plan(0)));
  }
  // Both routes predicted on the ground.
  void PredictOnTheGround() {
    Plan(0)->pathChange = plan->pathChange = 0x00FF;
    StepUntilIdle();
    ASSERT_EQ(Plan(0)->predictionsValid, 1);
    ASSERT_EQ(plan->predictionsValid, 1) << Dump();
    ASSERT_EQ(plan->predictions[1].kind, 5) << Dump();
  }
  // 30 s level at FL350 in the cruise: route 0's refresh and what follows.
  void Cruise() {
    PredInputs& i = pred.in;
    i.onGround = 0, i.flightPhase = 4, i.aircraftAltitude = i.airDataAltitude = 35000;
    i.calibratedAirspeed = 270, i.frameTime = 1.0f;
    states.clear();
    for (int s = 0; s < 30; ++s) {
      pred.Update();
      states.push_back(plan->fullPassState);
    }
    StepUntilIdle();
  }
  // Frames of the cruise in which the stored route was in a full pass.
  long FullPassFrames() const {
    return std::count_if(states.begin(), states.end(), [](int s) { return s != 0; });
  }
  // The descent's legs after the top of descent as the pass left them.
  struct Descent {
    FlightPlanLeg* leg;
    float speed, altitude;
  };
  std::vector<Descent> DescentLegs() const {
    std::vector<Descent> out;
    for (FlightPlanLeg* leg : {arrival[0], arrival[1], arrival[2], runway})
      out.push_back({leg, leg->speed, leg->predAltitude});
    return out;
  }
  void ExpectDescentKept(const std::vector<Descent>& before) {
    for (const Descent& d : before) {
      SCOPED_TRACE("leg " + std::to_string(mgr->LegIndex(plan, d.leg)));
      EXPECT_EQ(d.leg->predStates[0], 7) << "a descent leg\n" << Dump();
      EXPECT_GT(+d.leg->speed, 100) << "a CAS, not the cruise Mach\n" << Dump();
      EXPECT_NEAR(+d.leg->speed, d.speed, 1) << Dump();
      EXPECT_NEAR(+d.leg->predAltitude, d.altitude, 300) << Dump();
      EXPECT_LT(+d.leg->predAltitude, 30000) << "below the cruise level\n" << Dump();
    }
  }
  // Every point of the plan lies on one of its own legs.
  void ExpectPointsOnOwnLegs() {
    for (const PlanPredictionEntry& p : plan->predictions) {
      const FlightPlanLeg* leg = mgr->Leg(p.leg);
      EXPECT_TRUE(!leg || mgr->ContainsLeg(plan, leg) || leg == mgr->FindEndLeg(plan))
          << "point of kind " << +p.kind << " on a leg of another route";
    }
  }
};

TEST_F(StoredRouteTest, TheActiveStoredRouteRefreshesAlongItsOwnLegs) {
  PredictOnTheGround();
  const std::vector<Descent> descent = DescentLegs();
  // Something for the refresh to write again before the top of descent.
  legs[0]->predValue = -99999;
  Cruise();
  EXPECT_GT(+legs[0]->predValue, 0) << "the stored route was refreshed\n" << Dump();
  EXPECT_EQ(FullPassFrames(), 0) << "by a refresh, not a full pass";
  // Route 0's top of descent lands on the stored route's leg at its place.
  const FlightPlanLeg* top = mgr->Leg(plan->predictions[1].leg);
  const FlightPlanLeg* routeZeroTop = mgr->Leg(Plan(0)->predictions[1].leg);
  ASSERT_NE(top, nullptr) << Dump();
  ASSERT_NE(routeZeroTop, nullptr);
  EXPECT_TRUE(mgr->ContainsLeg(plan, top)) << Dump();
  EXPECT_EQ(mgr->LegIndex(plan, top), mgr->LegIndex(Plan(0), routeZeroTop));
  EXPECT_TRUE(mgr->SameFix(top, routeZeroTop));
  ExpectPointsOnOwnLegs();
  ExpectDescentKept(descent);
}

TEST_F(StoredRouteTest, AStoredRouteThatDiffersFromRouteZeroPredictsItselfAnew) {
  // Route 0 without the stored route's third cruise leg.
  FlightPlanLeg* dropped = mgr->FindLegByFix(mgr->Head(Plan(0)), mgr->FixOf(legs[2]));
  ASSERT_NE(dropped, nullptr);
  mgr->DeleteLeg(Plan(0), dropped);
  mgr->Recount(Plan(0));
  seq.BuildRoute(Plan(0));
  PredictOnTheGround();
  const std::vector<Descent> descent = DescentLegs();
  Cruise();
  EXPECT_GT(FullPassFrames(), 0) << "a full pass of the stored route";
  ASSERT_EQ(plan->predictionsValid, 1) << Dump();
  ASSERT_EQ(plan->predictions[1].kind, 5) << Dump();
  ExpectPointsOnOwnLegs();
  ExpectDescentKept(descent);
}

}  // namespace
