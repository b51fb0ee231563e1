// Routes laid leg by leg and built: the runway start, fly-by anticipation,
// the intercept of a very large turn, altitude legs, course reversals,
// holds, the transition table, the intercept that overshoots its fix, the
// direct-to start and the end marker.
#include <cmath>

#include "fms/guidance/path_constants.h"
#include "lib/air_data.h"
#include "ndb/finders.h"
#include "ndb/magvar.h"
#include "path_fixture.h"

using namespace path_math;

namespace {

// Tolerances for the comparisons below. Positions and lengths may differ by 0.02 NM and courses by
// 0.3 degrees, enough for the rounding of float coordinates. Values the build stores directly are
// checked to 0.001 instead.
constexpr float kNm = 0.02f;     // NM
constexpr float kCourse = 0.3f;  // deg
constexpr double kPi2 = 2.0 * 3.14159265358979;

// Length in NM of a turn of angle degrees at radius NM. The sign of the angle is dropped, so left
// and right turns give the same length: 90 degrees at 2 NM is a quarter of 12.57, or 3.14 NM.
float Arc(float angle, float radius) { return static_cast<float>(std::fabs(angle) / 360.0 * kPi2 * radius); }
float Tan(float deg) { return static_cast<float>(std::tan(deg * 3.14159265358979 / 180.0)); }

}  // namespace

// --- the runway start ---

class RunwayStartTest : public PathTest, public ::testing::WithParamInterface<bool> {};

// Runs once with the full runway and once with the half runway option, which halves only the roll.
// The fix is laid out from the end of that roll, so the geometry of the turn is the same in both
// runs.
TEST_P(RunwayStartTest, RollsAlongTheRunwayThenTurnsOntoTheCourseToTheFirstFix) {
  const bool half = GetParam();
  seq.in.onGround = 1;
  seq.in.halfRunwayOption = half;
  FlightPlan* p = Plan(1);
  const NdbRunway* runway = NDBfindRunway("RW14", "LSXA", nullptr);
  ASSERT_NE(runway, nullptr);
  p->depRunway = NdbDatabase.arena.RefOf(runway);
  p->origin = NdbDatabase.arena.RefOf(Airport("LSXA"));
  // The runway record is read through the fields it shares with NdbRecord, so its latitude and
  // longitude serve as the threshold's position and it can be the fix of the head leg.
  const NdbRecord* threshold = reinterpret_cast<const NdbRecord*>(runway);
  FlightPlanLeg* head = Head(p, threshold, kNdbRunway);
  // The runway's course is magnetic. The variation is added to get a true course, and the sum is
  // brought back into range in case it passes 360. Where a test wants a given true course it does
  // the reverse and subtracts the variation.
  const float trueCourse =
      static_cast<float>(AVMnormCourse(runway->course + NDBmagVar(runway->latitude, runway->longitude)));
  // Runway length is in feet, the roll in NM: 12152 ft gives 2 NM, or 1 NM with the half runway
  // option.
  const float roll = runway->length / 6076.12f / (half ? 2.0f : 1.0f);
  // The first fix lies well right of the runway course.
  const Point fixAt = Moved(From(threshold, trueCourse, roll), trueCourse + 70.0f, 12.0f);
  FlightPlanLeg* leg = Direct(p, At("TURN", fixAt.lat, fixAt.lon));
  seq.BuildRoute(p);

  EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{});
  EXPECT_NEAR(Dist(Start(head), PositionOf(threshold)), 0.0f, kNm);
  EXPECT_NEAR(Dist(Start(head), End(head)), roll, kNm);
  EXPECT_NEAR(head->trueCourseOut, trueCourse, kCourse);
  EXPECT_FLOAT_EQ(head->magneticCourse, runway->course);
  EXPECT_EQ(head->altState, 1);
  EXPECT_FLOAT_EQ(head->altitude, runway->elevation);

  // A right turn at the slowest speed (on the ground, no speed known),
  // without margin, that rolls out on the course to the fix.
  const float R = Radius(180.0f);
  EXPECT_EQ(leg->pathType, 10);
  EXPECT_EQ(leg->turnDirection, 'R');
  EXPECT_NEAR(leg->pathValue1, R, 0.001f);
  // The turn is recovered from its two ends. The chord of an arc leaves the starting course at
  // half the turn angle, so twice that difference is the whole turn T, and the chord must be 2R
  // sin(T/2) long. For a 90-degree turn the chord lies 45 degrees off and is 1.41 R long.
  const float chordCourse = Bearing(End(head), Start(leg));
  const float T = 2.0f * Wrap180(chordCourse - head->trueCourseOut);
  EXPECT_GT(T, 60.0f);
  EXPECT_NEAR(Dist(End(head), Start(leg)), std::fabs(2.0f * R * std::sin(T / 2.0f * 3.14159265f / 180.0f)),
              kNm);
  EXPECT_NEAR(Wrap180(head->trueCourseOut + T - leg->trueCourseIn), 0.0f, 0.5f);
  // The leg counts the whole arc as well as its straight part, because the head ends where the
  // turn begins. Between two tracks the arc is shared out by halves instead.
  EXPECT_NEAR(leg->distance, Dist(Start(leg), fixAt) + Arc(T, R), kNm);
}

INSTANTIATE_TEST_SUITE_P(HalfRunway, RunwayStartTest, ::testing::Bool());

// --- fly-by anticipation between two tracks ---

struct FlyByCase {
  const char* name;
  float firstLength;   // NM, head to the turn fix
  float turn;          // deg, right
  // Only the sign of this value is read. A negative one gives the expected distance in NM; zero or
  // more selects the formula, and the number itself is not used as a factor.
  float anticipation;  // NM, in units of (R + margin) x tan(turn / 2) unless negative: NM itself
  bool intercept;
};

class FlyByTest : public PathTest, public ::testing::WithParamInterface<FlyByCase> {};

// AAA to BBB runs due north, so the case's turn angle is also the true course from BBB to CCC. The
// expected values are worked out from the radius, the margin and the angle, then compared with
// what the build stored in the two legs.
TEST_P(FlyByTest, AnticipatesTheTurnAtThePathBank) {
  const FlyByCase& c = GetParam();
  FlightPlan* p = Plan(1);
  const NdbRecord* a = At("AAA", 47.0f, 8.0f);
  const NdbRecord* b = AtFrom("BBB", a, 0.0f, c.firstLength);
  const NdbRecord* cc = AtFrom("CCC", b, c.turn, 12.0f);
  Head(p, a);
  FlightPlanLeg* legB = Direct(p, b);
  FlightPlanLeg* legC = Direct(p, cc);
  Speed(legB, 250.0f);
  Speed(legC, 250.0f);
  seq.BuildRoute(p);
  EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{});

  const float R = Radius(250.0f);
  EXPECT_NEAR(R, 1.75f, 0.01f);
  EXPECT_EQ(legC->pathType, 10);
  // Below 5 degrees no turn is laid: there is no anticipation, the radius field holds -1 and the
  // second leg starts where the first ends. The rest of the test does not apply, so it returns
  // here.
  if (c.turn < 5.0f) {
    EXPECT_FLOAT_EQ(legB->pathValue3, 0.0f);
    EXPECT_FLOAT_EQ(legC->pathValue1, -1.0f);
    EXPECT_NEAR(Dist(End(legB), Start(legC)), 0.0f, kNm);
    return;
  }
  // The margin added to the radius changes at 90 degrees, so the 60-degree cases use one constant
  // and the 100- and 135-degree cases the other.
  const float margin = c.turn < 90.0f ? kPathRadiusMargin : kPathWideTurnMargin;
  // When the turn becomes an intercept, the anticipation is worked out as if it were 90 degrees.
  // For 135 degrees the factor is tan 45 = 1 rather than tan 67.5 = 2.41, which would start the
  // turn far too early.
  const float capped = c.intercept ? 90.0f : c.turn;
  // On the short leg the anticipation cannot be longer than the leg, so the expected value is its
  // 0.8 NM and not the formula's result.
  const float expected = c.anticipation < 0 ? -c.anticipation : (R + margin) * Tan(capped / 2.0f);
  EXPECT_NEAR(legC->pathValue1, R + margin, 0.001f);
  EXPECT_NEAR(legB->pathValue3, expected, 0.005f);
  EXPECT_NEAR(Dist(TurnPoint(legB), End(legB)), expected, kNm);
  EXPECT_EQ(legC->turnDirection, 'R');
  EXPECT_EQ((legC->legFlags & kPathIntercept) != 0, c.intercept);
  if (!c.intercept) {
    // The leg starts where the turn rolls out; each leg carries half the arc.
    const float arc = Arc(c.turn, R + margin);
    EXPECT_NEAR(Dist(End(legB), Start(legC)), expected, kNm);
    // The leg counts the straight part up to the turn point plus half the arc. For
    // Turn60OnAShortLeg the straight part is 0.8 - 0.8 = 0, so the leg's whole distance is the
    // half arc.
    EXPECT_NEAR(legB->distance, c.firstLength - expected + arc / 2.0f, kNm);
    EXPECT_NEAR(legC->distance, Dist(Start(legC), PositionOf(cc)) + arc / 2.0f, kNm);
  } else {
    // A right turn past the new course, 45 degrees back onto it.
    EXPECT_NEAR(Wrap180(legC->turnBlock[3] - (legC->trueCourseIn + 45.0f)), 0.0f, kCourse);
    // The first turn goes from course 0 to 45 degrees past the new course: 135 + 45 = 180 degrees.
    // Element 0 is that arc, element 1 the straight flown on the intercept course, and element 2
    // the 45-degree arc back onto the leg.
    EXPECT_NEAR(legC->turnBlock[0], Arc(180.0f, R + margin), kNm);
    EXPECT_NEAR(legC->turnBlock[2], Arc(45.0f, R + margin), kNm);
    EXPECT_GT(+legC->turnBlock[1], 0.0f);
    // The turn back begins at B's turn point, where LNAV leaves B: B counts
    // none of it.
    EXPECT_NEAR(legB->distance, c.firstLength - expected, kNm);
  }
}

INSTANTIATE_TEST_SUITE_P(Turns, FlyByTest,
                         ::testing::Values(FlyByCase{"Turn60", 20.0f, 60.0f, 1, false},
                                           FlyByCase{"Turn60OnAShortLeg", 0.8f, 60.0f, -0.8f, false},
                                           FlyByCase{"Turn100", 20.0f, 100.0f, 1, false},
                                           FlyByCase{"Turn135BeyondTheThreshold", 20.0f, 135.0f, 1, true},
                                           FlyByCase{"Turn3", 20.0f, 3.0f, 0, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// --- altitude legs ---

struct ClimbCase {
  const char* name;
  bool active;             // route 0's active leg, in flight
  float aircraftAltitude;  // ft
  float along;             // NM the airplane has flown along the leg
  float roll;              // NM of take-off roll (on the ground)
  float length;            // NM, the leg's distance
};

class ClimbLegTest : public PathTest, public ::testing::WithParamInterface<ClimbCase> {};

// The active case builds route 0 in flight, where the climb is measured from the airplane. The
// planned case builds route 1 on the ground, where it starts at the threshold and the take-off
// roll is added.
TEST_P(ClimbLegTest, EndsWhereA500FootPerMileClimbReachesTheAltitude) {
  const ClimbCase& c = GetParam();
  FlightPlan* p = Plan(c.active ? 0 : 1);
  Plan(0)->origin = NdbDatabase.arena.RefOf(Airport("LSXA"));  // the variation of departure legs
  const NdbRunway* runway = NDBfindRunway("RW14", "LSXA", nullptr);
  p->depRunway = NdbDatabase.arena.RefOf(runway);
  const NdbRecord* threshold = reinterpret_cast<const NdbRecord*>(runway);
  Head(p, threshold, kNdbRunway);
  FlightPlanLeg* climb = Procedure(p, {.code = 11, .course = 140.0f, .altitude = 3000.0f}, kViaDeparture);
  Direct(p, AtFrom("NEXT", threshold, 140.0f, 30.0f));
  seq.in.onGround = c.active ? 0 : 1;
  seq.in.takeoffRoll = c.roll;
  seq.in.altitude = c.aircraftAltitude;
  const NdbAirport* origin = Airport("LSXA");
  // The variation is taken at the origin airport, not at the runway threshold, since that is what
  // the build applies to a departure leg.
  const float course =
      static_cast<float>(AVMnormCourse(140.0 + NDBmagVar(origin->latitude, origin->longitude)));
  const Point aircraft = From(threshold, course, c.along);
  seq.in.latitude = aircraft.lat;
  seq.in.longitude = aircraft.lon;
  seq.BuildRoute(p);

  EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{});
  EXPECT_NEAR(climb->trueCourseIn, course, kCourse);
  // The length is the height still to climb divided by 500 ft per NM: from 1000 to 3000 ft it is
  // 2000 / 500 = 4 NM. On the ground it is 3000 / 500 plus 1.5 NM of roll, or 7.5 NM. Above the
  // altitude it does not drop to zero or below but stays at 0.1 NM.
  EXPECT_NEAR(climb->distance, c.length, 0.001f);
  // Measured from the threshold, the end lies beyond the part already flown. In
  // FlownFromTheAirplane that is 2 + 4 = 6 NM.
  EXPECT_NEAR(Dist(PositionOf(threshold), End(climb)), c.along + c.length, kNm);
  // Its fix is where it ends.
  EXPECT_NEAR(Dist(PositionOf(mgr->FixOf(climb)), End(climb)), 0.0f, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Climbs, ClimbLegTest,
                         ::testing::Values(ClimbCase{"PlannedOnTheGroundWithTheRoll", false, 0.0f, 0.0f, 1.5f,
                                                     3000.0f / 500.0f + 1.5f},
                                           ClimbCase{"FlownFromTheAirplane", true, 1000.0f, 2.0f, 0.0f, 4.0f},
                                           ClimbCase{"FlownAboveItsAltitude", true, 5000.0f, 3.0f, 0.0f,
                                                     0.1f}),
                         [](const auto& i) { return std::string(i.param.name); });

// --- course reversal ---

TEST_F(PathTest, ACourseReversalFliesOutTurnsAwayAndBack) {
  FlightPlan* p = Plan(1);
  const NdbRecord* x = At("XFIX", 47.0f, 8.0f);
  const NdbRecord* north = AtFrom("NORTH", x, 0.0f, 10.0f);
  const float v = NDBmagVar(47.0f, 8.0f);
  Head(p, north);
  Direct(p, x);  // arrives at X heading south
  // Out along the reciprocal of the inbound course (180), away on 225, back.
  FlightPlanLeg* reversal =
      Procedure(p, {.code = 9, .fix = x, .course = 225.0f - v, .distance = 5.0f, .turn = 'R'});
  // The course into FINAL is true 0, which fixes the course the reversal has to come back on. It
  // is given as magnetic, hence the variation taken off.
  Procedure(p, {.code = 2, .fix = AtFrom("FINAL", x, 0.0f, 8.0f), .course = 0.0f - v});
  seq.BuildRoute(p);

  EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{});
  const float R = AVMturnRadius(10.0f, 180.0f);  // the bank floor, the slowest speed
  const float delta = 45.0f;
  // Tangent lengths for the 45 degrees between the outbound course of 225 and the inbound line.
  // The lead, R tan 22.5 = 0.41 R, belongs to the turn away. The straight, R / tan 22.5 = 2.41 R,
  // is how far out the turn back must begin for its 225-degree arc to end on the line.
  const float lead = R * Tan(delta / 2.0f);
  const float straight = R / Tan(delta / 2.0f);
  EXPECT_NEAR(reversal->trueCourseIn, 180.0f, kCourse);
  EXPECT_NEAR(reversal->trueCourseOut, 0.0f, kCourse);
  EXPECT_NEAR(reversal->pathValue2, R, 0.001f);
  EXPECT_NEAR(reversal->pathValue3, lead, 0.001f);
  EXPECT_NEAR(reversal->turnBlock[0], straight, 0.001f);
  // The parts are the 45-degree turn away, the straight less two leads, the 5 NM outbound and the
  // turn back of 45 + 180 = 225 degrees. The straight is added once and taken off once, so the
  // total comes to 5 NM plus about 3.88 R.
  EXPECT_NEAR(reversal->distance,
              Arc(delta, R) + (straight - 2 * lead) + 5.0f + Arc(delta + 180.0f, R) - straight, kNm);
}

// --- holds ---

struct HoldCase {
  const char* name;
  float altitude;  // ft, a fixed altitude; 0 none
  float radius;    // NM; 0: a 25-degree turn at the hold speed
};

class HoldTest : public PathTest, public ::testing::WithParamInterface<HoldCase> {};

// Neither the hold nor the leg into it anticipates a turn. The leg to BBB must therefore reach the
// fix itself, although the route turns by about 90 degrees there. The hold keeps a radius but adds
// nothing to the route's length.
TEST_P(HoldTest, AHoldHasItsRadiusNoAnticipationAndNoLength) {
  const HoldCase& c = GetParam();
  FlightPlan* p = Plan(1);
  const NdbRecord* a = At("AAA", 47.0f, 8.0f);
  const NdbRecord* b = AtFrom("BBB", a, 0.0f, 15.0f);
  Head(p, a);
  FlightPlanLeg* to = Direct(p, b);
  FlightPlanLeg* hold = Direct(p, b, 8);
  hold->magneticCourse = 90.0f;
  if (c.altitude > 0) {
    hold->altState = 1;
    hold->altitude = c.altitude;
  }
  Direct(p, AtFrom("CCC", b, 90.0f, 15.0f));
  seq.BuildRoute(p);

  EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{});
  // Without an altitude the radius is that of a 25-degree bank at the ground speed for 210 kt in
  // still air. With a fixed altitude it follows from the altitude alone: (14000 x 0.0001 + 4) / 2
  // = 2.7 NM.
  const float radius = c.radius > 0
                           ? c.radius
                           : AVMturnRadius(25.0f, AVMgroundSpeed(210.0f, 0.0f, seq.in.altitude, 0.0f, 0.0f));
  EXPECT_NEAR(hold->pathValue2, radius, 0.001f);
  EXPECT_FLOAT_EQ(hold->pathValue1, -1.0f);
  EXPECT_FLOAT_EQ(hold->distance, 0.0f);
  EXPECT_TRUE(hold->legFlags & kPathNoAnticipation);
  EXPECT_NEAR(Dist(End(hold), PositionOf(b)), 0.0f, 0.001f);
  EXPECT_FLOAT_EQ(to->pathValue3, 0.0f);
  EXPECT_NEAR(Dist(TurnPoint(to), End(to)), 0.0f, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Holds, HoldTest,
                         ::testing::Values(HoldCase{"AtTheHoldSpeed", 0.0f, 0.0f},
                                           HoldCase{"SizedByItsAltitude", 14000.0f,
                                                    (14000.0f * 0.0001f + 4.0f) / 2.0f}),
                         [](const auto& i) { return std::string(i.param.name); });

// --- the transition table ---

TEST(TransitionTableTest, HoldsTheCodesOfTheJoins) {
  // A newly made CFMSEQ already holds the table, so no route has to be built. Rows are the path
  // type of the leg before and columns the type of the leg being joined; the cell selects the kind
  // of join, and 0 means there is none.
  const CFMSEQ seq;
  struct Cell {
    int prev, type, code;
  } cells[] = {
      {10, 10, 1}, {2, 3, 4},   {3, 3, 1},  {20, 10, 2}, {4, 3, 4},   {9, 10, 0},  {9, 2, 2},
      {19, 15, 0}, {15, 15, 3}, {5, 20, 2}, {14, 20, 5}, {13, 21, 4}, {18, 21, 0}, {0, 10, 0},
  };
  for (const Cell& c : cells)
    EXPECT_EQ(seq.transitionTable[c.prev][c.type], c.code) << c.prev << "/" << c.type;
  // Rows 5 and 14 differ only in column 20.
  for (int t = 0; t < kPathTypeCount; ++t) {
    // Column 20 is where the two rows part: the cells above expect 2 in row 5 and 5 in row 14.
    if (t == 20) continue;
    EXPECT_EQ(seq.transitionTable[5][t], seq.transitionTable[14][t]) << t;
  }
}

struct NoJoinCase {
  const char* name;
  uint8_t prevCode;
  uint8_t code;
};

class NoJoinTest : public PathTest, public ::testing::WithParamInterface<NoJoinCase> {};

// Both cases are pairs the table marks 0: row 9 with column 10, and row 19 with column 15. The leg
// keeps its path type but gets no end position and no turn radius.
TEST_P(NoJoinTest, ACodeOfZeroBuildsNothing) {
  const NoJoinCase& c = GetParam();
  FlightPlan* p = Plan(1);
  const NdbRecord* a = At("AAA", 47.0f, 8.0f);
  const NdbRecord* b = AtFrom("BBB", a, 0.0f, 10.0f);
  const NdbRecord* navaid = AtFrom("XVR", a, 90.0f, 10.0f, kNdbVhf);
  Head(p, a);
  Direct(p, b);
  Procedure(p, {.code = c.prevCode,
                .fix = c.prevCode == 9 ? b : nullptr,
                .navaid = navaid,
                .course = 0.0f,
                .distance = 4.0f,
                .radial = 45.0f});
  FlightPlanLeg* leg = Procedure(p, {.code = c.code,
                                     .fix = c.code == 10 ? AtFrom("CCC", b, 0.0f, 10.0f) : nullptr,
                                     .navaid = navaid,
                                     .course = 30.0f,
                                     .radial = 10.0f});
  // A further leg follows, so the build also has to get past a leg that has no end to start from.
  Direct(p, AtFrom("DDD", b, 0.0f, 40.0f));
  seq.BuildRoute(p);
  EXPECT_EQ(leg->pathType, c.code);
  EXPECT_EQ(leg->pathState, 1);
  EXPECT_FALSE(Has(End(leg)));
  EXPECT_FLOAT_EQ(leg->pathValue1, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Joins, NoJoinTest,
                         ::testing::Values(NoJoinCase{"TrackAfterACourseReversal", 9, 10},
                                           NoJoinCase{"RadialAfterARadial", 19, 15}),
                         [](const auto& i) { return std::string(i.param.name); });

// --- an intercept that cannot reach its fix ---

class OvershootTest : public PathTest, public ::testing::WithParamInterface<int> {};

// The levels 69 and 70 lie on either side of the change in behaviour. Below it the build changes
// the plan by inserting a gap leg; from 70 on it leaves the plan's legs alone and only flies the
// leg differently.
TEST_P(OvershootTest, BelowLevel70ADiscontinuityElseAnAlternateCourse) {
  const int level = GetParam();
  seq.in.optionLevel = static_cast<uint8_t>(level);
  FlightPlan* p = Plan(1);
  const NdbRecord* a = At("AAA", 47.0f, 8.0f);
  const NdbRecord* b = AtFrom("BBB", a, 0.0f, 10.0f);
  Head(p, a);
  FlightPlanLeg* over = Direct(p, b);
  // Without anticipation the turn begins at BBB itself. Turning 135 degrees right and 45 degrees
  // back onto an eastbound leg takes about 2.83 turn radii along it, so 1.5 NM would only be
  // enough for a radius of about 0.53 NM.
  over->legFlags |= kPathNoAnticipation;  // a fly-over fix
  // 1.5 NM on at a right angle: far too close for a 45-degree intercept.
  FlightPlanLeg* leg = Direct(p, AtFrom("CCC", b, 90.0f, 1.5f));
  Gap(p);
  Direct(p, AtFrom("DDD", b, 90.0f, 30.0f));
  // The leg count and the change word are taken or cleared before the build, so that the checks
  // below see only what the build itself did to the plan.
  const uint8_t before = mgr->CountLegs(p);
  SetPathChangeWord(p, 0);
  seq.BuildRoute(p);

  EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{});
  if (level < 70) {
    EXPECT_FALSE(leg->legFlags & kPathIntercept);
    EXPECT_EQ(mgr->Prev(leg)->kind, kLegGap);
    // The inserted gap has to show up both in the legs as counted and in the plan's cached count.
    // If the cache lagged behind, code that reads it would miss the last leg.
    EXPECT_EQ(mgr->CountLegs(p), before + 1);
    EXPECT_EQ(p->legCountCache, before + 1);
    EXPECT_EQ(PathChangeWord(p), 0x00FF);
    ExpectSound();
  } else {
    EXPECT_EQ(mgr->Prev(leg), over);
    // Flown on the intercept course to the end of its first turn.
    EXPECT_EQ(leg->legFlags & (kPathAlternate | kPathIntercept), kPathAlternate | kPathIntercept);
    EXPECT_NEAR(leg->turnBlock[3], Wrap360(leg->trueCourseIn + 45.0f), kCourse);
    // It starts where the first turn ends; the gap after it leaves it no turn point.
    EXPECT_LT(Dist(End(over), Start(leg)), 2.0f * leg->pathValue1);
    EXPECT_FALSE(Has(TurnPoint(leg)));
    EXPECT_FLOAT_EQ(leg->holdValue, 0.0f);
    EXPECT_EQ(PathChangeWord(p), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(OptionLevels, OvershootTest, ::testing::Values(0, 69, 70));

// --- the direct-to start ---

class DirectToStartTest : public PathTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DirectToStartTest, StartsAtTheAirplaneOnItsHeading) {
  const bool interceptCourse = GetParam();
  // The point starts without a position and the build writes the airplane's into it, as the
  // latitude check below shows. The manager and the inputs hold pointers to this local record, so
  // it has to outlive BuildRoute.
  NdbRecord point{'@', "PPOS", kFplNone999, kFplNone999};
  mgr->positionFix = &point;
  seq.in.directToPoint = &point;
  seq.in.latitude = 47.0;
  seq.in.longitude = 8.0;
  seq.in.trueHeading = 30.0f;
  // The two headings differ by 2 degrees so that the check on trueCourseOut can tell which of them
  // the start uses: the true one, 30.
  seq.in.magneticHeading = 28.0f;
  // The none value selects a turn from the present heading directly to the fix; any given course
  // selects a leg on that course into it.
  seq.in.interceptCourse = interceptCourse ? 100.0f : kFplNone999;
  FlightPlan* p = Plan(1);
  FlightPlanLeg* head = Head(p, &point, '@', 0);
  FlightPlanLeg* leg = Direct(p, At("AAA", 47.2f, 8.3f));
  leg->magneticCourse = 100.0f;
  seq.BuildRoute(p);

  EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{});
  EXPECT_EQ(head->pathType, 20);
  EXPECT_FLOAT_EQ(head->trueCourseOut, 30.0f);
  EXPECT_FLOAT_EQ(point.latitude, 47.0f);
  EXPECT_NEAR(Dist(End(head), Point{47.0f, 8.0f}), 0.0f, 0.001f);
  if (interceptCourse) {
    // An open course into the fix, 640 NM long behind it, counted 20 NM.
    EXPECT_EQ(leg->pathType, 2);
    EXPECT_EQ(leg->turnDirection, 'E');
    EXPECT_FLOAT_EQ(leg->distance, 20.0f);
    EXPECT_NEAR(Dist(Start(leg), End(leg)), 640.0f, 0.5f);
  } else {
    // The airplane heads 30 degrees and the fix lies elsewhere, so a turn is needed and its radius
    // is positive. After it, the straight part has to point at the fix along the leg's own inbound
    // course.
    EXPECT_EQ(leg->pathType, 3);
    EXPECT_GT(+leg->pathValue1, 0.0f);
    EXPECT_NEAR(Wrap180(Bearing(Start(leg), End(leg)) - leg->trueCourseIn), 0.0f, kCourse);
  }
}

INSTANTIATE_TEST_SUITE_P(InterceptCourse, DirectToStartTest, ::testing::Bool());

// --- the end marker ---

TEST_F(PathTest, TheEndMarkerCountsTheWayFromTheLastFixToTheDestination) {
  FlightPlan* p = Plan(1);
  const NdbAirport* dest = Airport("LSXB");
  p->destination = NdbDatabase.arena.RefOf(dest);
  const NdbRecord* a = At("AAA", 47.0f, 8.0f);
  Head(p, a);
  const NdbRecord* b = AtFrom("BBB", a, 0.0f, 10.0f);
  Direct(p, b);
  seq.BuildRoute(p);
  // No leg is added for the destination. The build gives the end marker the destination airport as
  // its fix, the straight distance from the last fix, and the airport's elevation as a fixed
  // altitude.
  const FlightPlanLeg* end = mgr->FindEndLeg(p);
  EXPECT_EQ(mgr->FixOf(end), reinterpret_cast<const NdbRecord*>(dest));
  EXPECT_NEAR(end->distance, Dist(PositionOf(b), PositionOf(dest)), kNm);
  EXPECT_FLOAT_EQ(end->altitude, dest->elevation);
  EXPECT_EQ(end->altState, 1);
}

// --- classification ---

TEST_F(PathTest, AnInitialFixInsideTheRouteBecomesATrackAndARouteLineOfItsOwn) {
  FlightPlan* p = Plan(1);
  const NdbRecord* a = At("AAA", 47.0f, 8.0f);
  Head(p, a);
  Direct(p, AtFrom("BBB", a, 0.0f, 10.0f));
  // Two legs of one approach transition: one route line.
  const NdbTransition* via = NdbDatabase.Get(NdbDatabase.Get(Airport("LSXA")->approaches)->transitions);
  FlightPlanLeg* first = Procedure(p, {.code = 20, .fix = AtFrom("CCC", a, 0.0f, 20.0f)}, kViaApproach, via);
  Procedure(p, {.code = 10, .fix = AtFrom("DDD", a, 0.0f, 30.0f)}, kViaApproach, via);
  // The cached line count is brought up to date with the legs just added before it is read, so the
  // extra line found after the build comes from the build alone.
  mgr->Recount(p);
  const uint8_t lines = p->lineCountCache;
  seq.BuildRoute(p);
  // Type 20 starts a path and cannot stand in the middle of one, so the leg is flown as a track
  // from BBB. It leaves the approach transition's line, which still holds the leg to DDD, and that
  // makes one line more.
  EXPECT_EQ(first->pathType, 10);
  EXPECT_EQ(first->kind, kLegDirect);
  EXPECT_EQ(p->lineCountCache, lines + 1);
  ExpectSound();
}

// The same plan is built twice with different inputs. A start for the direct leg kept from the
// first build would leave a break in the path once the climb's end has moved.
TEST_F(PathTest, ADirectLegFlownStraightAfterAClimbFollowsTheClimbsEndOnEveryBuild) {
  FlightPlan* p = Plan(0);
  p->origin = NdbDatabase.arena.RefOf(Airport("LSXA"));
  const NdbRunway* runway = NDBfindRunway("RW14", "LSXA", nullptr);
  p->depRunway = NdbDatabase.arena.RefOf(runway);
  const NdbRecord* threshold = reinterpret_cast<const NdbRecord*>(runway);
  Head(p, threshold, kNdbRunway);
  FlightPlanLeg* climb = Procedure(p, {.code = 11, .course = 140.0f, .altitude = 3000.0f}, kViaDeparture);
  // Straight ahead of the climb: no turn onto the direct leg.
  const NdbAirport* origin = Airport("LSXA");
  // The same course the climb is flown on, magnetic 140 plus the variation at the origin. AHEAD
  // therefore lies on the climb's extension and the join needs no turn.
  const float course = 140.0f + NDBmagVar(origin->latitude, origin->longitude);
  FlightPlanLeg* direct =
      Procedure(p, {.code = 3, .fix = AtFrom("AHEAD", threshold, course, 30.0f)}, kViaDeparture);
  seq.in.onGround = 1;
  seq.BuildRoute(p);
  EXPECT_FLOAT_EQ(direct->pathValue1, -1.0f);
  EXPECT_NEAR(Dist(End(climb), Start(direct)), 0.0f, 0.001f);
  // In flight, above the climb's altitude: the climb now ends just ahead of the airplane.
  seq.in.onGround = 0;
  // The altitude is 1000 ft above the climb's 3000 ft and the airplane is back at the threshold.
  // The climb shrinks to 0.1 NM from there, which moves its end several miles back from where the
  // first build put it.
  seq.in.altitude = 4000.0f;
  seq.in.latitude = threshold->latitude;
  seq.in.longitude = threshold->longitude;
  seq.BuildRoute(p);
  EXPECT_NEAR(+climb->distance, 0.1f, 0.001f);
  EXPECT_NEAR(Dist(End(climb), Start(direct)), 0.0f, 0.001f);
  EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{});
}

TEST_F(PathTest, ALegFlownToItsTurnPointIsFollowedFromThere) {
  FlightPlan* p = Plan(1);
  const NdbRecord* a = At("AAA", 47.0f, 8.0f);
  const NdbRecord* b = AtFrom("BBB", a, 0.0f, 20.0f);
  Head(p, a);
  FlightPlanLeg* toB = Direct(p, b);
  // 0.5 NM on from B after a 60-degree turn: shorter than the anticipation at B.
  const float v = NDBmagVar(b->latitude, b->longitude);
  FlightPlanLeg* shortLeg =
      Procedure(p, {.code = 21, .fix = b, .course = 60.0f - v, .distance = 0.5f, .floating = true});
  // AHEAD lies on true 60 from BBB, the course of the short leg, so nothing but the short leg's
  // end point can shift the start of this one.
  FlightPlanLeg* direct = Procedure(p, {.code = 3, .fix = AtFrom("AHEAD", b, 60.0f, 40.0f)});
  Speed(toB, 250.0f);
  Speed(shortLeg, 250.0f);
  seq.BuildRoute(p);
  // Makes sure the case is the one meant. At 250 kt the radius is about 1.75 NM, so a 60-degree
  // turn needs 1.75 x tan 30 = 1.01 NM even before the margin, and it rolls out beyond the short
  // leg's 0.5 NM.
  ASSERT_GT(+toB->pathValue3, 0.5f);
  EXPECT_TRUE(shortLeg->legFlags & kPathAlternate);
  EXPECT_FLOAT_EQ(direct->pathValue1, -1.0f);
  // The direct leg has to start at the short leg's turn point, where the airplane leaves that leg,
  // and no turn is laid between the two.
  EXPECT_NEAR(Dist(TurnPoint(shortLeg), Start(direct)), 0.0f, 0.001f);
  EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{});
}
