// What limits a predicted flight: the targets captured from the pages, the
// constraints classified as climb or descent, the climb's ceiling and speed
// target, the descent path to the next constraint, the approach speeds and
// the winds.
#include <cmath>

#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/legcalc_constants.h"
#include "lib/air_data.h"
#include "path_fixture.h"
#include "pred_entries.h"

namespace {

class PerfTargetsTest : public PathTest {
 protected:
  void SetUp() override {
    PathTest::SetUp();
    calc.Bind(mgr.get());
    pred.Bind(mgr.get(), &calc, nullptr);
    pred.UseRoutes(Plan(0), Plan(1), Plan(2));
    plan = Plan(1);
    const NdbRecord* a = At("XA", 46.0f, 7.0f);
    Head(plan, a);
    const NdbRecord* prev = a;
    for (int i = 0; i < 6; ++i) {
      const std::string name = "XC" + std::to_string(i);
      prev = AtFrom(name.c_str(), prev, 90.0f, 50.0f);
      legs.push_back(Direct(plan, prev));
    }
    seq.BuildRoute(plan);
    EnterPerformancePages(pred.in);
    pred.CapturePerfTargets(plan);
    pred.cruiseAltitude = 35000;
  }
  static void Constrain(FlightPlanLeg* leg, uint8_t type, float altitude, uint8_t phase = 0) {
    leg->altState = 1, leg->altConstraintType = type, leg->altitude = altitude;
    if (phase) leg->predStates[0] = phase, leg->predStates[1] = 1;
  }

  CFMLEGCALC calc;
  CFMPRED pred;
  FlightPlan* plan = nullptr;
  std::vector<FlightPlanLeg*> legs;
};

TEST_F(PerfTargetsTest, TheTargetsComeFromThePagesRouteZeroFromTheActiveSets) {
  const PlanPerfTargets& t = plan->perfTargets;
  EXPECT_EQ(+plan->perfReady, 1);
  EXPECT_EQ(+t.climbCas, 290);
  EXPECT_EQ(+t.climbLimitSpeed, 250);
  EXPECT_EQ(+t.startFuel, 20000) << "page entries are in thousands of pounds";
  EXPECT_EQ(+t.zeroFuelWeight, 120000);
  EXPECT_EQ(+t.planGrossWeight, 140000);
  EXPECT_EQ(+t.cruiseAltitude, 35000);
  EXPECT_EQ(+t.transitionAltitude, 18000);
  EXPECT_EQ(+t.climbRestrictionSpeed, -999);
  // Route 0 reads what EXEC made active, the others what the pages show.
  pred.in.activeSets.climb.cas = 300;
  pred.CapturePerfTargets(Plan(0));
  pred.CapturePerfTargets(plan);
  EXPECT_EQ(+Plan(0)->perfTargets.climbCas, 300);
  EXPECT_EQ(+plan->perfTargets.climbCas, 290);
  struct Case {
    const char* what;
    void (*change)(PredInputs&);
    uint8_t ready;
  } cases[] = {
      {"no gross weight", [](PredInputs& i) { i.grossWeightEntry = -99999; }, 0},
      {"no zero-fuel weight", [](PredInputs& i) { i.zeroFuelWeightEntry = -99999; }, 0},
      {"no climb speed before the climb", [](PredInputs& i) { i.currentSets.climb = {}; }, 0},
      {"no climb speed in the cruise", [](PredInputs& i) { i.currentSets.climb = {}, i.flightPhase = 4; }, 1},
      {"no descent speed in the cruise", [](PredInputs& i) { i.currentSets.descent = {}, i.flightPhase = 4; },
       0},
      {"no cruise speed in the descent", [](PredInputs& i) { i.currentSets.cruise = {}, i.flightPhase = 7; },
       1},
  };
  for (const Case& c : cases) {
    PredInputs in = pred.in;
    c.change(pred.in);
    EXPECT_EQ(pred.CapturePerfTargets(plan), c.ready) << c.what;
    pred.in = in;
  }
}

TEST_F(PerfTargetsTest, ConstraintsInTheFirstHalfClimbAndInTheSecondDescend) {
  Constrain(legs[0], 3, 10000);
  Constrain(legs[4], 2, 12000);
  Constrain(legs[5], 2, 8000);
  legs[5]->predStates[0] = 3, legs[5]->predStates[1] = 1;  // kept: fixed by an earlier classification
  pred.ClassifyConstraints(plan);
  EXPECT_EQ(+legs[0]->predStates[0], 3);
  EXPECT_EQ(+legs[4]->predStates[0], 7);
  EXPECT_EQ(+legs[4]->predStates[1], 1);
  EXPECT_EQ(+legs[5]->predStates[0], 3);
  EXPECT_EQ(+legs[2]->predStates[1], 0) << "a leg without a constraint is left alone";
}

TEST_F(PerfTargetsTest, TheClimbCeilingIsTheFirstClimbConstraintBelowTheCruise) {
  float ceiling = 0;
  Constrain(legs[1], 3, 37000, 3);  // above the cruise: no limit
  Constrain(legs[2], 2, 9000, 3);   // at or above: no ceiling
  EXPECT_EQ(pred.ClimbAltitudeLimit(plan, nullptr, &ceiling), nullptr);
  EXPECT_EQ(ceiling, 35000);
  Constrain(legs[3], 3, 15000, 3);
  EXPECT_EQ(pred.ClimbAltitudeLimit(plan, nullptr, &ceiling), legs[3]);
  EXPECT_EQ(ceiling, 15000);
  // Past the first descent leg nothing limits the climb.
  legs[2]->predStates[0] = 7;
  EXPECT_EQ(pred.ClimbAltitudeLimit(plan, nullptr, &ceiling), nullptr);
  pred.cruiseAltitude = -10000;
  pred.ClimbAltitudeLimit(plan, legs[3], &ceiling);
  EXPECT_EQ(ceiling, 43000) << "without a cruise altitude";
}

TEST_F(PerfTargetsTest, TheClimbSpeedTargetHoldsRestrictionsThenTheCasThenTheMach) {
  float speed = 0, level = 0;
  pred.ClimbSpeedTarget(plan, nullptr, 2000, &speed, &level);
  EXPECT_EQ(speed, 250);
  EXPECT_EQ(level, 10000);
  pred.ClimbSpeedTarget(plan, nullptr, 12000, &speed, &level);
  EXPECT_EQ(speed, 290);
  EXPECT_NEAR(level, AVMcrossoverAlt(290, 0.78f), 1);
  pred.ClimbSpeedTarget(plan, nullptr, 32000, &speed, &level);
  EXPECT_EQ(speed, 0.78f);
  // A slower speed constraint on a climb leg holds up to its altitude.
  Constrain(legs[2], 3, 14000, 3);
  legs[2]->speedState = 1, legs[2]->speed = 230;
  EXPECT_EQ(pred.ClimbSpeedTarget(plan, nullptr, 12000, &speed, &level), legs[2]);
  EXPECT_EQ(speed, 230);
  EXPECT_EQ(level, 14000);
}

TEST_F(PerfTargetsTest, TheDescentPathToAConstraintKeepsAFlyableAngle) {
  auto angle = [](float gradient) { return std::atan(gradient / 6076.12) * 180 / 3.14159265; };
  // Active descent constraints: at, or marked missed.
  Constrain(legs[1], 1, 9000, 7);
  struct Case {
    const char* what;
    float distanceBetween;  // NM of the two legs between
    float from;             // ft at the start of legs[4]
    double degrees;
  } cases[] = {
      {"a gentle rise: 2.8", 100, 8000, 2.8},
      {"a steep rise: 4.5", 10, 1000, 4.5},
      {"no distance: 3.1", 0, 1000, 3.1},
      {"no rise: level", 50, 9000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    legs[2]->distance = c.distanceBetween / 2, legs[3]->distance = c.distanceBetween / 2;
    legs[4]->distance = 0;
    float alt = c.from;
    pred.pathAngle = -999;
    EXPECT_EQ(pred.DescentConstraintAhead(legs[4], &alt), legs[1]);
    EXPECT_EQ(alt, 9000);
    EXPECT_NEAR(angle(pred.pathGradient), c.degrees, 0.01);
  }
  // An at-or-above constraint is not a path target until it was missed.
  Constrain(legs[3], 2, 5000, 7);
  float alt = 1000;
  EXPECT_EQ(pred.DescentConstraintAhead(legs[4], &alt), legs[1]);
  legs[3]->reserved119 |= 1u;
  EXPECT_EQ(pred.DescentConstraintAhead(legs[4], &alt), legs[3]);
  // Nothing ahead: the cruise altitude.
  alt = 1000;
  EXPECT_EQ(pred.DescentConstraintAhead(legs[0], &alt), nullptr);
  EXPECT_EQ(alt, 35000);
}

TEST_F(PerfTargetsTest, TheFirstSelectedApproachSpeedMarksTheFinalLegs) {
  pred.in.approachSpeeds[0] = 140, pred.in.approachSpeeds[1] = 145, pred.in.approachSpeeds[2] = 150;
  pred.in.approachAdditive = 5;
  plan->arrivalRunway = Ref32<NdbRunway>{legs[5]->fix.value};
  pred.MarkApproachSpeeds(plan, legs[5]);
  EXPECT_NE(+legs[5]->speedState, 1) << "nothing selected: unchanged";
  pred.in.approachSelect[1] = 3, pred.in.approachSelect[2] = 3;
  pred.MarkApproachSpeeds(plan, legs[5]);
  EXPECT_EQ(+legs[5]->speedState, 1);
  EXPECT_EQ(+legs[5]->speed, 150);
  EXPECT_NE(+legs[4]->speedState, 1);
  // The final approach fix: its procedure leg carries 'F' where the
  // database marks it (the fourth flag character), not the fly-over mark.
  ProcSpec fly;
  fly.flags = "_F__";
  legs[3]->procLeg = Ref32<NdbProcLeg>{NdbDatabase.arena.OffsetOf(Proc(fly))};
  ProcSpec finalFix;
  finalFix.flags = "___F";
  legs[4]->procLeg = Ref32<NdbProcLeg>{NdbDatabase.arena.OffsetOf(Proc(finalFix))};
  pred.MarkApproachSpeeds(plan, legs[5]);
  EXPECT_EQ(+legs[4]->speedState, 1);
  EXPECT_EQ(+legs[4]->speed, 150);
  EXPECT_NE(+legs[3]->speedState, 1);
}

// The first missed-approach leg ends the search for the descent's end, and the
// final approach fix moves that end back by its height over the destination;
// both marks are read where the database keeps them, not in the first two
// flag characters (the fly-over marks).
TEST_F(PerfTargetsTest, TheMissedApproachAndFinalFixMarksShapeTheDescentEnd) {
  Constrain(legs[1], 3, 8000, 7);
  Constrain(legs[4], 3, 3000, 7);
  EXPECT_EQ(pred.FindDescentEnd(plan, legs[0]), legs[4]);
  auto mark = [&](FlightPlanLeg* leg, const char* flags) {
    ProcSpec spec;
    spec.flags = flags;
    leg->procLeg = Ref32<NdbProcLeg>{NdbDatabase.arena.OffsetOf(Proc(spec))};
  };
  mark(legs[3], "M___");
  EXPECT_EQ(pred.FindDescentEnd(plan, legs[0]), legs[4]) << "a fly-over mark ends nothing";
  mark(legs[3], "__M_");
  EXPECT_EQ(pred.FindDescentEnd(plan, legs[0]), legs[1]);

  NdbArena::Block<NdbAirport> b = NdbDatabase.arena.Allocate<NdbAirport>(1);
  b.ptr->elevation = 1000;
  plan->destination = NdbDatabase.arena.RefOf(b.ptr);
  legs[5]->distance = 10;
  mark(legs[4], "_F__");
  pred.EndOfDescentOffset(plan, legs[5]);
  EXPECT_EQ(+pred.work[8].distanceInLeg, 0);
  mark(legs[4], "___F");
  pred.EndOfDescentOffset(plan, legs[5]);
  EXPECT_NEAR(+pred.work[8].distanceInLeg, 10 - 2000 / kPredGradientFactor, 1e-4);
}

TEST_F(PerfTargetsTest, TheDescentWindTurnsTheShortWayRound) {
  pred.in.descentForecast[0][0] = 20000, pred.in.descentForecast[0][1] = 350,
  pred.in.descentForecast[0][2] = 40;
  pred.in.descentForecast[1][0] = 10000, pred.in.descentForecast[1][1] = 10,
  pred.in.descentForecast[1][2] = 20;
  float dir = 0, spd = 0;
  pred.DescentWindAt(15000, &dir, &spd);
  EXPECT_NEAR(dir, 0, 0.01);
  EXPECT_NEAR(spd, 30, 0.01);
  pred.DescentWindAt(12500, &dir, &spd);
  EXPECT_NEAR(dir, 5, 0.01);
  pred.DescentWindAt(30000, &dir, &spd);
  EXPECT_EQ(dir, 350);
  EXPECT_EQ(spd, 40);
  // Down to the destination (elevation 0 without one) the speed goes to 0.
  pred.DescentWindAt(5000, &dir, &spd);
  EXPECT_NEAR(spd, 10, 0.01);
  EXPECT_NEAR(dir, 10, 0.01);
  pred.in.descentForecast[0][0] = pred.in.descentForecast[1][0] = -1;
  pred.DescentWindAt(5000, &dir, &spd);
  EXPECT_EQ(dir, -999);
}

TEST_F(PerfTargetsTest, AnEnteredWindIsCarriedToTheFollowingLegs) {
  pred.in.windPropagationMode = 1;
  legs[1]->predStates2[0] = 1, legs[1]->predValues2[0] = 270, legs[1]->predValues2[4] = 60;
  pred.PropagateWinds(plan);
  EXPECT_EQ(+legs[3]->predStates2[0], 2);
  EXPECT_EQ(+legs[3]->predValues2[0], 270);
  EXPECT_EQ(+legs[3]->predValues2[4], 60);
  EXPECT_EQ(+legs[0]->predValues2[0], -999) << "before it: no wind";
  // Its component along a leg flown towards 270 is a 60 kt headwind.
  legs[3]->magneticCourse = 270;
  EXPECT_NEAR(pred.LegWindComponent(plan, legs[3]), 60, 0.01);
}

}  // namespace
