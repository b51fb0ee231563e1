// Geometry that has no solution must not reach a leg as NaN or infinity:
// joins into and out of arcs the turn circle cannot touch, turns from a leg
// without a course, course reversals without a straight piece, radials the
// course never crosses, headings either side of north, unknown path codes;
// and the information messages of a route build are shown once per build.
#include <cmath>

#include "fms/fmc_texts.h"
#include "fms/guidance/path_constants.h"
#include "ndb/finders.h"
#include "ndb/magvar.h"
#include "path_fixture.h"
#include "support/message_capture.h"

using namespace path_math;

namespace {

bool Finite(Point p) { return std::isfinite(p.lat) && std::isfinite(p.lon) && Has(p); }

}  // namespace

// --- turns into and out of an arc ---

struct ArcJoinCase {
  const char* name;
  float rho;     // NM, the arc's radius
  float offset;  // NM, the previous course line's distance from the navaid
  bool exit;     // leaving the arc instead of joining it
  float course;  // deg true, the leg after the join
};

class ArcJoinTest : public PathTest, public ::testing::WithParamInterface<ArcJoinCase> {};

TEST_P(ArcJoinTest, AJoinWithoutATangentCircleStaysFinite) {
  const ArcJoinCase& c = GetParam();
  FlightPlan* p = Plan(1);
  const NdbRecord* navaid = At("XARC", 47.0f, 8.0f, kNdbVhf);
  // The previous leg flies north on a line `offset` east of the navaid and
  // ends 5 NM before abeam it.
  const Point abeam = From(navaid, 90.0f, c.offset);
  const NdbRecord* e = At("EEE", Moved(abeam, 180.0f, 5.0f).lat, Moved(abeam, 180.0f, 5.0f).lon);
  Head(p, AtFrom("START", e, 180.0f, 20.0f));
  FlightPlanLeg* prev = c.exit
                            ? Procedure(p, {.code = 1, .fix = e, .navaid = navaid, .rho = c.rho, .turn = 'L'})
                            : Direct(p, e);
  FlightPlanLeg* leg = c.exit ? Direct(p, AtFrom("OUT", e, 300.0f, 10.0f))
                              : Procedure(p, {.code = 1,
                                              .fix = AtFrom("ONARC", navaid, 0.0f, c.rho),
                                              .navaid = navaid,
                                              .rho = c.rho,
                                              .turn = 'L'});
  Speed(prev, 250.0f);
  Speed(leg, 250.0f);
  prev->pathType = c.exit ? 1 : 10;
  leg->pathType = c.exit ? 10 : 1;
  prev->trueCourseIn = prev->trueCourseOut = 0.0f;
  prev->pathLat = e->latitude;
  prev->pathLon = e->longitude;
  prev->pathValue2 = c.rho;
  leg->trueCourseIn = c.course;

  const float R = seq.TransitionTurn(prev, leg);
  EXPECT_NEAR(R, Radius(250.0f), 0.01f);
  EXPECT_TRUE(Has(prev->trueCourseOut));
  EXPECT_TRUE(Has(leg->trueCourseIn));
  EXPECT_TRUE(std::isfinite(prev->pathValue3));
  EXPECT_TRUE(std::isfinite(leg->distance));
  EXPECT_TRUE(Finite(Start(leg)));
  EXPECT_TRUE(Finite(TurnPoint(prev)));
  if (!c.exit) {
    // The join lies on the arc.
    EXPECT_NEAR(Dist(PositionOf(navaid), Start(leg)), c.rho, 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcJoinTest,
    ::testing::Values(ArcJoinCase{"CourseLinePassesOutsideTheArc", 10.0f, 10.03f, false, 330.0f},
                      ArcJoinCase{"ArcNarrowerThanTheTurn", 1.0f, 3.0f, false, 330.0f},
                      ArcJoinCase{"LeavingAnArcNarrowerThanTheTurn", 1.0f, 3.0f, true, 330.0f},
                      ArcJoinCase{"LeavingAnArcWhoseExitLineMissesIt", 10.0f, 10.03f, true, 10.0f}),
    [](const auto& i) { return std::string(i.param.name); });

// A DME arc joined from a course that leads towards its navaid, and left
// on a course that leads away from it: the navaid lies ahead of the join
// (behind the exit), so the turn circle lies outside the arc. Built with the
// route, the circle must touch the arc, the course line it turns from or
// onto, and the points the path is flown through.
class ArcOutsideTest : public PathTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ArcOutsideTest, TheTurnCircleTouchesTheArcAndTheCourseLine) {
  const bool exit = GetParam();
  constexpr float kRho = 10.0f;    // NM, the arc's radius
  constexpr float kOffset = 3.0f;  // NM, the inbound course line's distance from the navaid
  FlightPlan* p = Plan(1);
  const NdbRecord* navaid = At("XARC", 47.0f, 8.0f, kNdbVhf);
  // Northbound 3 NM west of the navaid, to where the line enters the arc.
  const float before = std::sqrt(kRho * kRho - kOffset * kOffset);
  const Point abeam = From(navaid, 270.0f, kOffset);
  const Point onArc = Moved(abeam, 180.0f, before);
  const NdbRecord* b = At("ARCIN", onArc.lat, onArc.lon);
  // A clockwise arc (the navaid on its right) to bearing 300 from the navaid.
  const NdbRecord* c = AtFrom("ARCOUT", navaid, 300.0f, kRho);
  const ProcSpec arc{.code = 1, .fix = c, .navaid = navaid, .rho = kRho, .turn = 'R'};
  Head(p, AtFrom("SOUTH", b, 180.0f, 20.0f));
  FlightPlanLeg* in = Procedure(p, {.code = 10, .fix = b, .navaid = navaid, .course = 0.0f});
  FlightPlanLeg* around = Procedure(p, arc);
  // Away from the navaid, 10 degrees off its radial.
  FlightPlanLeg* out = Procedure(p, {.code = 10, .fix = AtFrom("AWAY", c, 310.0f, 15.0f), .course = 310.0f});
  Direct(p, AtFrom("LAST", c, 310.0f, 40.0f));
  for (FlightPlanLeg* l : {in, around, out}) Speed(l, 250.0f);
  seq.BuildRoute(p);
  ASSERT_EQ(around->pathType, 1) << DumpPath(*mgr, p);
  EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{}) << DumpPath(*mgr, p);

  const Point centre = PositionOf(navaid);
  const float R = exit ? out->pathValue1 : around->pathValue1;
  ASSERT_GT(R, 0.5f) << DumpPath(*mgr, p);
  // The point on the arc where the turn meets it, and the point on the
  // course line: the turn point of the leg turned from, the start of the
  // leg turned onto.
  const Point onTheArc = exit ? TurnPoint(around) : Start(around);
  const Point onTheLine = exit ? Start(out) : TurnPoint(in);
  EXPECT_NEAR(Dist(centre, onTheArc), kRho, 0.02f) << DumpPath(*mgr, p);
  // The turn's centre is R beyond the arc on the line from the navaid.
  const Point turnCentre = Moved(centre, Bearing(centre, onTheArc), kRho + R);
  EXPECT_NEAR(Dist(turnCentre, onTheLine), R, 0.05f) << DumpPath(*mgr, p);
  // That point lies on the course line: before the arc when joining it,
  // beyond the arc when leaving it.
  const FlightPlanLeg* line = exit ? out : in;
  const Point end = exit ? End(around) : End(in);
  const float along = exit ? line->trueCourseIn : line->trueCourseOut;
  const float towards = Bearing(end, onTheLine);
  EXPECT_NEAR(std::fabs(Wrap180(towards - along)), exit ? 0.0f : 180.0f, 1.0f) << DumpPath(*mgr, p);
  // The arc's course where the turn meets it is the tangent, clockwise.
  const float tangent = Wrap360(Bearing(centre, onTheArc) + 90.0f);
  const float arcCourse = exit ? around->trueCourseOut : around->trueCourseIn;
  EXPECT_NEAR(std::fabs(Wrap180(arcCourse - tangent)), 0.0f, 0.5f) << DumpPath(*mgr, p);
}

INSTANTIATE_TEST_SUITE_P(Arcs, ArcOutsideTest, ::testing::Values(false, true),
                         [](const auto& i) { return std::string(i.param ? "Leaving" : "Joining"); });

// --- turns from a leg without a course ---

struct NoCourseCase {
  const char* name;
  bool gap;      // a discontinuity before the initial fix
  uint8_t code;  // the leg after it
};

class NoCourseTest : public PathTest, public ::testing::WithParamInterface<NoCourseCase> {};

TEST_P(NoCourseTest, AfterAFixWithoutACourseTheLegHasNoTurn) {
  const NoCourseCase& c = GetParam();
  FlightPlan* p = Plan(1);
  const NdbRecord* a = At("AAA", 47.0f, 8.0f);
  const NdbRecord* b = AtFrom("BBB", a, 0.0f, 10.0f);
  Head(p, c.gap ? a : b);
  if (c.gap) {
    Gap(p);
    Procedure(p, {.code = 20, .fix = b});
  }
  FlightPlanLeg* leg = Procedure(p, {.code = c.code,
                                     .fix = c.code == 11 ? nullptr : AtFrom("CCC", b, 100.0f, 10.0f),
                                     .course = 100.0f,
                                     .altitude = 5000.0f});
  Direct(p, AtFrom("DDD", b, 100.0f, 30.0f));
  seq.BuildRoute(p);
  const FlightPlanLeg* prev = mgr->Prev(leg);
  ASSERT_FALSE(Has(prev->trueCourseOut));
  EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{});
  EXPECT_FLOAT_EQ(leg->pathValue1, -1.0f);
  EXPECT_NEAR(Dist(Start(leg), PositionOf(b)), 0.0f, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Codes, NoCourseTest,
                         ::testing::Values(NoCourseCase{"InterceptAfterAnInitialFix", true, 10},
                                           NoCourseCase{"TurnThenLegAfterAnInitialFix", true, 11},
                                           NoCourseCase{"DirectToAfterAnInitialFix", true, 3},
                                           NoCourseCase{"TurnThenLegAfterAHeadAtAFix", false, 11}),
                         [](const auto& i) { return std::string(i.param.name); });

// --- a direct-to leg near the heading, either side of north ---

struct HeadingCase {
  const char* name;
  float course;   // deg magnetic, the direct-to leg
  float heading;  // deg magnetic
  uint8_t type;   // the leg's type afterwards
};

class HeadingTrackTest : public PathTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(HeadingTrackTest, ADirectToWithin5DegreesOfTheHeadingIsATrack) {
  const HeadingCase& c = GetParam();
  NdbRecord point{'@', "PPOS", 47.0f, 8.0f};
  mgr->positionFix = &point;
  seq.in.directToPoint = &point;
  seq.in.magneticHeading = c.heading;
  seq.in.trueHeading = c.heading;
  FlightPlan* p = Plan(1);
  FlightPlanLeg* head = Head(p, &point, '@', 20);
  FlightPlanLeg* leg = Direct(p, At("AAA", 47.3f, 8.0f), 3);
  leg->magneticCourse = c.course;
  seq.BuildFirstLeg(head, p);
  EXPECT_EQ(leg->pathType, c.type);
}

INSTANTIATE_TEST_SUITE_P(Headings, HeadingTrackTest,
                         ::testing::Values(HeadingCase{"BothRightOfNorth", 10.0f, 7.0f, 10},
                                           HeadingCase{"EitherSideOfNorth", 358.0f, 2.0f, 10},
                                           HeadingCase{"HeadingLeftOfNorth", 3.0f, 359.0f, 10},
                                           HeadingCase{"EightDegreesApart", 10.0f, 2.0f, 3}),
                         [](const auto& i) { return std::string(i.param.name); });

// --- course reversals without a straight piece ---

class ReversalAngleTest : public PathTest, public ::testing::WithParamInterface<float> {};

TEST_P(ReversalAngleTest, AnOutboundCourseOnTheInboundLineKeepsAPlainLeg) {
  const float outbound = GetParam();  // deg true
  FlightPlan* p = Plan(1);
  const NdbRecord* x = At("XFIX", 47.0f, 8.0f);
  const float v = NDBmagVar(47.0f, 8.0f);
  Head(p, AtFrom("NORTH", x, 0.0f, 10.0f));
  Direct(p, x);
  FlightPlanLeg* reversal =
      Procedure(p, {.code = 9, .fix = x, .course = outbound - v, .distance = 5.0f, .turn = 'R'});
  Procedure(p, {.code = 2, .fix = AtFrom("FINAL", x, 0.0f, 8.0f), .course = 0.0f - v});
  seq.BuildRoute(p);
  EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{});
  EXPECT_LT(+reversal->distance, 50.0f);
  EXPECT_LT(+reversal->turnBlock[0], 50.0f);
}

// Outbound on the reversed inbound course (180), and on the inbound one.
INSTANTIATE_TEST_SUITE_P(Outbound, ReversalAngleTest, ::testing::Values(180.0f, 0.0f));

// --- legs to a radial ---

struct RadialCase {
  const char* name;
  float from;    // deg, the start's bearing from the navaid, 10 NM out
  float course;  // deg true, the leg's course
  float radial;  // deg
  float length;  // NM
};

class RadialTest : public PathTest, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialTest, EndsWhereTheCourseCrossesTheRadialOrAfterANominalLength) {
  const RadialCase& c = GetParam();
  FlightPlan* p = Plan(1);
  const NdbRecord* navaid = At("XRAD", 47.0f, 8.0f, kNdbVhf);
  const NdbRecord* start = AtFrom("SSS", navaid, c.from, 10.0f);
  Head(p, start);
  FlightPlanLeg* leg = Procedure(p, {.code = 19, .navaid = navaid, .course = c.course, .radial = c.radial});
  leg->pathType = 19;
  // The figures taken as true.
  leg->magVar = 0.0f;
  leg->trueCourseIn = leg->trueCourseOut = c.course;
  float lat = 0, lon = 0;
  seq.LegEndPoint(leg, start->latitude, start->longitude, &lat, &lon);
  EXPECT_NEAR(+leg->distance, c.length, 0.05f);
  EXPECT_NEAR(Dist(PositionOf(start), Point{lat, lon}), c.length, 0.05f);
  EXPECT_NEAR(Dist(PositionOf(mgr->FixOf(leg)), Point{lat, lon}), 0.0f, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Radials, RadialTest,
                         ::testing::Values(RadialCase{"Crossing", 180.0f, 45.0f, 90.0f, 14.14f},
                                           RadialCase{"Parallel", 270.0f, 0.0f, 0.0f, kPathRadialFallback},
                                           RadialCase{"OnTheOtherSide", 180.0f, 45.0f, 270.0f,
                                                      kPathRadialFallback}),
                         [](const auto& i) { return std::string(i.param.name); });

// The sample departure from LSXC's runway 24 climbs on course 240 to the
// 240 radial of XCV, a navaid behind the runway: the course runs alongside
// the radial and never crosses it, so the leg gets its nominal length.
TEST_F(PathTest, TheSampleRunway24DepartureRunsAlongsideItsRadial) {
  FlightPlan* p = Plan(1);
  const NdbAirport* lsxc = NDBfindAirport("LSXC", nullptr);
  const NdbRunway* rw = NDBfindRunway("RW24", "LSXC", nullptr);
  const NdbProcedure* sid = NDBfindProcedure("SOLT1C", kNdbDeparture, lsxc);
  const NdbTransition* t = sid ? NDBfindTransition("RW24", sid) : nullptr;
  ASSERT_NE(rw, nullptr);
  ASSERT_NE(t, nullptr);
  p->depRunway = NdbDatabase.arena.RefOf(rw);
  p->departure = NdbDatabase.arena.RefOf(sid);
  Head(p, reinterpret_cast<const NdbRecord*>(rw), kNdbRunway);
  ASSERT_EQ(mgr->InsertProcedure(p, t, 1), 0);
  p->depRunwayTransition = NdbDatabase.arena.RefOf(t);
  seq.in.onGround = 1;
  seq.in.latitude = rw->latitude;
  seq.in.longitude = rw->longitude;
  seq.BuildRoute(p);
  SCOPED_TRACE(DumpPath(*mgr, p));
  EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{});
  const FlightPlanLeg* radial = mgr->Head(p);
  while (radial && radial->pathType != 19) radial = mgr->Next(radial);
  ASSERT_NE(radial, nullptr);
  EXPECT_NEAR(radial->trueCourseIn, Wrap360(240.0f + radial->magVar), 0.5f);
  EXPECT_FLOAT_EQ(radial->distance, kPathRadialFallback);
  EXPECT_NEAR(Dist(Start(radial), End(radial)), kPathRadialFallback, 0.01f);
  EXPECT_NEAR(Dist(End(radial), PositionOf(mgr->FixOf(radial))), 0.0f, 0.001f);
  // The direct to XC after it turns back from that end.
  const FlightPlanLeg* after = mgr->Next(radial);
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(Has(End(after)));
}

// --- a turn from a leg that has no end ---

TEST_F(PathTest, ATurnFromALegWithoutAnEndPointHasNoPath) {
  FlightPlan* p = Plan(1);
  const NdbRecord* navaid = At("XNAV", 47.0f, 8.0f, kNdbVhf);
  const NdbRecord* b = AtFrom("BBB", navaid, 180.0f, 10.0f);
  Head(p, AtFrom("AAA", b, 180.0f, 10.0f));
  Direct(p, b);
  Procedure(p, {.code = 9, .fix = b, .course = 45.0f, .distance = 4.0f, .turn = 'R'});
  // Nothing joins a radial leg to a course reversal: it gets courses but no end.
  FlightPlanLeg* radial = Procedure(p, {.code = 19, .navaid = navaid, .course = 90.0f, .radial = 45.0f});
  FlightPlanLeg* climb = Procedure(p, {.code = 11, .course = 270.0f, .altitude = 5000.0f});
  seq.BuildRoute(p);
  ASSERT_TRUE(Has(radial->trueCourseOut));
  ASSERT_FALSE(Has(End(radial)));
  EXPECT_FALSE(Has(End(climb)));
  EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{});
}

// --- a path code the table does not know ---

TEST_F(PathTest, AnUnknownPathCodeBuildsNothingAndTheRouteGoesOn) {
  FlightPlan* p = Plan(1);
  const NdbRecord* a = At("AAA", 47.0f, 8.0f);
  Head(p, a);
  Direct(p, AtFrom("BBB", a, 0.0f, 10.0f));
  FlightPlanLeg* odd = Procedure(p, {.code = 30, .fix = AtFrom("CCC", a, 10.0f, 20.0f), .course = 10.0f});
  FlightPlanLeg* after = Direct(p, AtFrom("DDD", a, 10.0f, 40.0f));
  seq.BuildRoute(p);
  EXPECT_EQ(odd->pathType, 30);
  EXPECT_EQ(after->pathState, 1);
  EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{});
}

// --- information messages ---

TEST_F(PathTest, AMessageIsShownOncePerRouteBuild) {
  MessageCapture messages;
  FlightPlan* p = Plan(1);
  const NdbRecord* a = At("AAA", 47.0f, 8.0f);
  Head(p, a);
  Direct(p, AtFrom("BBB", a, 0.0f, 10.0f));
  // Two intercepts of a direct leg: neither can be solved.
  for (int i = 0; i < 2; ++i) {
    Procedure(p, {.code = 13, .course = 45.0f});
    Direct(p, AtFrom("CCC", a, 20.0f, 20.0f + 10.0f * i));
  }
  seq.BuildRoute(p);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{kPathTextInterceptNotJoined});
  EXPECT_EQ(messages.Messages().front().caption, kFmcCaption);
  EXPECT_EQ(seq.MessageCount(), 1);
  EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{});
  // Each intercept is drawn 10 NM on after its turn.
  for (int n : {2, 4}) EXPECT_NEAR(Dist(Start(mgr->NthLeg(p, n)), End(mgr->NthLeg(p, n))), 10.0f, 0.01f) << n;
  seq.BuildRoute(p);
  EXPECT_EQ(messages.Texts().size(), 2u);
}
