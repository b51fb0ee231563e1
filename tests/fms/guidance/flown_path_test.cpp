// The path as it is flown: a turn is built for the speed the aircraft flies
// it at, the constraint at its fix where there is one; the legs count what
// a kinematic LNAV loop flies; a fly-by turn rolls out on the next leg. The
// references: the true airspeed of a CAS in the standard atmosphere, the
// radius of a turn at 27.5 degrees of bank, and the track of the loop.
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "fms/guidance/cfmlnav.h"
#include "fms/guidance/cfmpath.h"
#include "fms/guidance/path_constants.h"
#include "fms/guidance/steering_constants.h"
#include "fms/turn_path.h"
#include "path_fixture.h"

using namespace path_math;

namespace {

// TAS of a CAS at an altitude, standard atmosphere, without compressibility
// (under 1 % at these speeds and heights), kt.
double TrueAirspeed(double cas, double feet) {
  const double density = std::pow(1.0 - 6.8756e-6 * feet, 4.2559);
  return cas / std::sqrt(density);
}
// Radius of a turn at 27.5 deg of bank, NM: V squared over g tan(bank).
double TurnRadius27(double ktas) {
  const double g = 9.80665 * 3600.0 * 3600.0 / 1852.0;  // NM per h squared
  return ktas * ktas / (g * std::tan(27.5 * kRad));
}

// A kinematic loop: lateral guidance steers, the heading turns at the
// commanded rate, the position moves along it at the ground speed.
struct LoopFlight {
  std::vector<Point> track;
  double flown = 0;  // NM
  // The distance flown and the track point when each leg stopped being
  // the active leg, and the distance where lateral guidance handed the path
  // to the next leg first (the start of its turn; -1 none).
  struct Sequenced {
    const FlightPlanLeg* leg;
    double flown;
    size_t point;
    double handed;
  };
  std::vector<Sequenced> sequenced;
  // The cross-track lateral guidance published at each track point, NM.
  std::vector<float> published;
  // The distance to go it published at each track point, NM.
  std::vector<float> toGo;
};

LoopFlight FlyLoop(CFPLMGR& mgr, FlightPlan* plan, Point start, float heading, float speed, Point last,
                   double limitSeconds = 3600, float bankLimit = 25.0f) {
  constexpr double kDt = 0.1;
  LoopFlight f;
  CFMPATH path;
  CFMLNAV lnav;
  path.Init(1, &mgr);
  lnav.Init(1, &mgr, &path);
  lnav.in.routes[0] = plan;
  lnav.in.heightAboveGround = lnav.in.altitude = 3000.0f;
  lnav.in.frameTime = static_cast<float>(kDt);
  lnav.in.bankLimit = bankLimit;
  double lat = start.lat, lon = start.lon, hdg = heading, rate = 0;
  double nearest = 1e9;
  const FlightPlanLeg* active = nullptr;
  double handed = -1;
  for (int frame = 0; frame < limitSeconds / kDt; ++frame) {
    CFMLNAV::Inputs& in = lnav.in;
    in.latitude = lat, in.longitude = lon;
    in.trueHeading = in.trueTrack = static_cast<float>(hdg);
    in.groundSpeed = in.trueAirspeed = speed;
    in.armedLateralMode = frame == 0 ? kLnavModeCode : 0;
    in.engagedLateralMode = frame == 0 ? 0 : kLnavModeCode;
    in.currentLateralCommand = static_cast<float>(rate);
    lnav.Update();
    if (active && lnav.activeLeg == active && lnav.turnInProgress && handed < 0) handed = f.flown;
    if (active && lnav.activeLeg != active) {
      f.sequenced.push_back({active, f.flown, f.track.size(), handed});
      handed = -1;
    }
    active = lnav.activeLeg;
    if (frame > 0 && !path.engaged) break;
    rate = lnav.out.lnavSteeringCommand;
    hdg = Wrap360(static_cast<float>(hdg + rate * kDt));
    AVMgcMove(static_cast<float>(hdg), static_cast<float>(speed * kDt / 3600.0), &lat, &lon);
    f.flown += speed * kDt / 3600.0;
    const Point here{static_cast<float>(lat), static_cast<float>(lon)};
    f.track.push_back(here);
    f.published.push_back(lnav.out.crossTrackValid ? lnav.out.crossTrackError : 0.0f);
    f.toGo.push_back(lnav.out.activeWaypointDistance);
    // Ends abeam the last fix: nearest to it.
    const double d = Distance(here, last);
    if (d > nearest + 0.05 && nearest < 2.0) break;
    nearest = std::fmin(nearest, d);
  }
  return f;
}

// Signed distance of p from the line through a on the course, NM, positive
// to the right of the course.
double RightOf(Point p, Point a, float course) {
  const double along = Bearing(a, p) - course;
  return Distance(a, p) * std::sin(along * kRad);
}

// The active route from DA32 direct to the sample arrival's fixes: their
// legs, none when a fix is not in the database.
class ArrivalPathTest : public PathTest {
 protected:
  std::vector<FlightPlanLeg*> Arrival(FlightPlan* p, std::initializer_list<const char*> idents) {
    mgr->ResetLegList(p);
    p->status = 1;
    std::vector<FlightPlanLeg*> legs;
    if (!Waypoint("DA32")) return legs;
    Head(p, Waypoint("DA32"));
    for (const char* ident : idents) {
      if (!Waypoint(ident)) return {};
      legs.push_back(Direct(p, Waypoint(ident)));
    }
    return legs;
  }
};

TEST_F(PathTest, ATurnIsBuiltAtTheSpeedItIsFlownAt) {
  struct Case {
    const char* what;
    uint8_t speedState;  // at the fix of the turn: 1 a constraint, 2 predicted
    double tas;          // the reference speed of the turn, kt
  } cases[] = {
      {"210 kt at or above 4000 at the fix: the constraint", 1, TrueAirspeed(210, 4000)},
      {"210 kt predicted at the fix: the mean with the next fix", 2,
       (TrueAirspeed(210, 4000) + TrueAirspeed(280, 8000)) / 2},
  };
  int route = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightPlan* p = Plan(route++);
    const NdbRecord* a = At("AAA", 47.0f, 8.0f);
    const NdbRecord* b = AtFrom("BBB", a, 0.0f, 12.0f);
    const NdbRecord* d = AtFrom("CCC", b, 60.0f, 15.0f);
    Head(p, a);
    FlightPlanLeg* toB = Direct(p, b);
    FlightPlanLeg* toC = Direct(p, d);
    toB->speedState = c.speedState, toB->speed = 210;
    toB->altState = 1, toB->altitude = 4000;
    toC->speedState = 2, toC->speed = 280;
    toC->altState = 2, toC->altitude = 8000;
    seq.BuildRoute(p);
    const double radius = TurnRadius27(c.tas) + kPathRadiusMargin;
    EXPECT_NEAR(+toC->pathValue1, radius, radius * 0.01);
    EXPECT_NEAR(+toB->pathValue3, radius * std::tan(30.0 * kRad), radius * 0.01);
  }
}

// The sample arrival joined to the departure's last fix: DA32, ARVOS, a
// turn back of 160 degrees at TABIR onto RISAN's course, and two fixes on
// that course, the first beyond the point where the turn back joins it
// (SEKOR) or before it (1 NM past RISAN). The legs' distances add up to what
// LNAV flies, each leg runs the way it is flown, and each is left about
// where its count ends.
TEST_F(ArrivalPathTest, TheLegsCountWhatLnavFliesOnTheSampleArrival) {
  struct Case {
    const char* what;
    float next;  // NM past RISAN on its course, 0: SEKOR
  } cases[] = {{"SEKOR beyond the join", 0}, {"a fix before the join", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightPlan* p = Plan(0);
    const NdbRecord* da32 = Waypoint("DA32");
    std::vector<FlightPlanLeg*> legs = Arrival(p, {"ARVOS", "TABIR", "RISAN"});
    ASSERT_EQ(legs.size(), 3u);
    const NdbRecord* next =
        c.next > 0 ? AtFrom("XNXT", Waypoint("RISAN"), 340.0f, c.next) : Waypoint("SEKOR");
    legs.push_back(Direct(p, next));
    const NdbRecord* beyond = AtFrom("XFIN", next, 340.0f, 5.0f);
    legs.push_back(Direct(p, beyond));
    for (FlightPlanLeg* leg : legs) Speed(leg, 250.0f);
    seq.in.latitude = da32->latitude, seq.in.longitude = da32->longitude;
    seq.BuildRoute(p);
    SCOPED_TRACE(DumpPath(*mgr, p));
    EXPECT_EQ(PathFaults(*mgr, p), std::vector<std::string>{});
    double planned = 0;
    std::vector<double> cumulative;
    std::vector<bool> turnBack;  // the leg is joined by a turn back
    for (const FlightPlanLeg* leg : legs) turnBack.push_back((leg->legFlags & kPathIntercept) != 0);
    for (FlightPlanLeg* leg : legs) {
      ASSERT_TRUE(HasLength(leg->distance)) << cumulative.size();
      ASSERT_GE(+leg->distance, 0.0f);
      planned += leg->distance;
      cumulative.push_back(planned);
    }
    // Every leg runs the way it is flown: from its start toward its end on
    // its course, not back from a point beyond its fix.
    for (FlightPlanLeg* leg : legs) {
      if (Distance(Start(leg), End(leg)) < 0.1f) continue;
      EXPECT_LT(std::fabs(Wrap180(Bearing(Start(leg), End(leg)) - leg->trueCourseOut)), 90.0f)
          << mgr->FixOf(leg)->ident;
    }
    const Point start = PositionOf(da32);
    const float heading = Bearing(start, PositionOf(Waypoint("ARVOS")));
    const LoopFlight f = FlyLoop(*mgr, p, start, heading, 250.0f, PositionOf(beyond));
    ASSERT_FALSE(f.track.empty());
    EXPECT_LT(Distance(f.track.back(), PositionOf(beyond)), 0.2f) << "flown to the last fix";
    EXPECT_NEAR(f.flown, planned, std::fmax(0.5, planned * 0.01))
        << "flown " << f.flown << " planned " << planned;
    // Each leg is left about where its count ends: in the middle of the turn
    // after its fix, where the turn back turns onto the next course, or, for
    // the leg before a turn back, where that turn begins and the path is
    // handed on (the next leg counts all of it).
    ASSERT_GE(f.sequenced.size(), legs.size() - 1);
    for (size_t k = 0; k + 1 < legs.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(f.sequenced[k].leg, legs[k]);
      const bool back = turnBack[k + 1];
      if (back) {
        EXPECT_GE(f.sequenced[k].handed, 0.0) << "handed on at the turn point";
      }
      // Before a turn back the leg is left where the turn begins: its
      // distance to go never grows as the aircraft turns away from its fix.
      // (A leg's values follow the frame it became active in.)
      const size_t from = k > 0 ? f.sequenced[k - 1].point + 2 : 1;
      for (size_t i = from; back && i <= f.sequenced[k].point && i < f.toGo.size(); ++i)
        ASSERT_LE(f.toGo[i], f.toGo[i - 1] + 0.05f) << "distance to go at track point " << i;
      EXPECT_NEAR(back ? f.sequenced[k].handed : f.sequenced[k].flown, cumulative[k], 0.5);
      // The distance to go published the frame after the next leg becomes
      // active ends where its count ends: before a turn back, where the turn
      // begins; on it, along the rest of the turn and on to its end.
      const size_t after = f.sequenced[k].point + 1;
      const bool aroundTurnBack = turnBack[k + 1] || (k + 2 < legs.size() && turnBack[k + 2]);
      if (aroundTurnBack && after < f.toGo.size()) {
        EXPECT_NEAR(f.sequenced[k].flown + f.toGo[after], cumulative[k + 1], 0.5) << "distance to go";
      }
    }
  }
}

// Fly-by turns flown at the speed they were built for: the roll-out does
// not carry the aircraft past the new leg by more than 0.1 NM, and the
// aircraft is back on it within 0.1 NM when it has flown two turn radii.
TEST_F(PathTest, AFlyByTurnRollsOutOnTheNextLeg) {
  struct Case {
    float turn;   // deg, right positive
    float speed;  // kt
  } cases[] = {{30, 250}, {60, 250}, {90, 250}, {110, 250}, {-60, 250}, {-90, 250}, {60, 320}, {90, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.turn << " deg at " << c.speed << " kt");
    FlightPlan* p = Plan(0);
    mgr->ResetLegList(p);
    p->status = 1;
    const NdbRecord* a = At("AAA", 47.0f, 8.0f);
    const NdbRecord* b = AtFrom("BBB", a, 0.0f, 20.0f);
    const NdbRecord* d = AtFrom("CCC", b, Wrap360(c.turn), 20.0f);
    const NdbRecord* e = AtFrom("DDD", d, Wrap360(c.turn), 10.0f);
    Head(p, a);
    FlightPlanLeg* toB = Direct(p, b);
    FlightPlanLeg* toC = Direct(p, d);
    FlightPlanLeg* toD = Direct(p, e);
    for (FlightPlanLeg* leg : {toB, toC, toD}) Speed(leg, c.speed);
    seq.BuildRoute(p);
    ASSERT_EQ(toC->legFlags & kPathIntercept, 0u);
    const float radius = toC->pathValue1;
    ASSERT_GT(radius, 0.5f);
    const LoopFlight f = FlyLoop(*mgr, p, PositionOf(a), 0.0f, c.speed, PositionOf(e));
    const Point fix = PositionOf(b);
    const float course = Bearing(fix, PositionOf(d));
    const double outside = c.turn > 0 ? -1.0 : 1.0;  // the side away from the turn
    ASSERT_FALSE(f.sequenced.empty());
    ASSERT_EQ(f.sequenced[0].leg, toB);
    double worst = 0, late = 0;
    for (size_t k = f.sequenced[0].point; k < f.track.size(); ++k) {
      const Point& q = f.track[k];
      // On the new leg, past the roll-out point.
      const double along = Distance(fix, q) * std::cos((Bearing(fix, q) - course) * kRad);
      if (along < toB->pathValue3 || Distance(q, PositionOf(d)) < 1.0f) continue;
      const double off = RightOf(q, fix, course) * outside;
      worst = std::fmax(worst, off);
      if (along > toB->pathValue3 + 2 * radius) late = std::fmax(late, std::fabs(off));
    }
    EXPECT_LE(worst, 0.1) << "beyond the new leg after the roll-out";
    EXPECT_LE(late, 0.1) << "off the new leg two radii after the roll-out";
  }
}

// Distance of p from a piece of the drawn path, NM: from an arc within its
// angle, from a straight (or a leg's line) between its ends; beyond the
// ends, from the nearer end.
double Off(Point p, const turn_path::Piece& c) {
  if (c.arc) {
    const double turned = Wrap360(c.sign * (Bearing(c.centre, p) - (c.startCourse - c.sign * 90.0f)));
    if (turned <= c.angle) return std::fabs(Distance(c.centre, p) - c.radius);
  } else {
    const double along = Distance(c.a, p) * std::cos((Bearing(c.a, p) - c.course) * kRad);
    if (along >= 0 && along <= Distance(c.a, c.b)) return std::fabs(RightOf(p, c.a, c.course));
  }
  return std::fmin(Distance(p, c.a), Distance(p, c.b));
}

turn_path::Piece Line(Point a, Point b) {
  turn_path::Piece c;
  c.a = a, c.b = b;
  c.startCourse = c.course = Bearing(a, b);
  return c;
}

// The sample arrival flown by lateral guidance: the fly-by turns at ARVOS
// and TABIR's turn back onto RISAN's course (a turn of more than 200
// degrees, the straight on the intercept heading and the turn onto the
// course beyond RISAN). At 210 kt the turn back joins RISAN's course; at
// 250 kt, its radius wider, RISAN keeps the intercept heading to its turn
// point and SEKOR's fly-by turn joins the course. The aircraft stays on the
// path the route image draws, and the cross-track lateral guidance
// publishes is the distance from that path, turns included, not from the
// legs' lines.
TEST_F(ArrivalPathTest, TheTurnBackAndTheFlyByTurnsAreFlownOnTheDrawnPath) {
  struct Case {
    float speed;     // kt
    uint32_t joins;  // RISAN's join flags
  } cases[] = {{210.0f, kPathIntercept}, {250.0f, kPathIntercept | kPathAlternate}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    FlightPlan* p = Plan(0);
    const NdbRecord* da32 = Waypoint("DA32");
    std::vector<FlightPlanLeg*> legs = Arrival(p, {"ARVOS", "TABIR", "RISAN", "SEKOR"});
    ASSERT_EQ(legs.size(), 4u);
    const NdbRecord* beyond = AtFrom("XFIN", Waypoint("SEKOR"), 340.0f, 5.0f);
    legs.push_back(Direct(p, beyond));
    for (FlightPlanLeg* leg : legs) Speed(leg, c.speed);
    seq.in.latitude = da32->latitude, seq.in.longitude = da32->longitude;
    seq.BuildRoute(p);
    SCOPED_TRACE(DumpPath(*mgr, p));
    FlightPlanLeg* risan = legs[2];
    ASSERT_EQ(risan->legFlags & (kPathIntercept | kPathAlternate), c.joins);

    // The drawn path: each leg's line (but the line of a leg flown on its
    // alternate course), the fly-by arcs, the turn back.
    std::vector<turn_path::Piece> drawn;
    const FlightPlanLeg* prev = mgr->Head(p);
    for (FlightPlanLeg* leg : legs) {
      turn_path::Pieces turn;
      const bool alternate = (leg->legFlags & kPathAlternate) != 0;
      if (leg == risan && !alternate) {
        ASSERT_TRUE(turn_path::TurnBack(*prev, *leg, leg->pathValue1, &turn));
        EXPECT_GT(turn.piece[0].angle, 200.0f);
      } else if (leg == risan) {
        ASSERT_TRUE(turn_path::TurnBackToTurnPoint(*prev, *leg, &turn));
        EXPECT_GT(turn.piece[0].angle, 200.0f);
      } else if (leg->pathValue1 > 0 && (prev->pathValue3 > 0 || (prev->legFlags & kPathAlternate))) {
        ASSERT_TRUE(turn_path::FlyBy(*prev, *leg, leg->pathValue1, prev->pathValue3, &turn));
      }
      for (int k = 0; k < turn.count; ++k) drawn.push_back(turn.piece[k]);
      if (!alternate) drawn.push_back(Line(End(prev), End(leg)));
      prev = leg;
    }
    const auto offPath = [&](Point q) {
      double best = 1e9;
      for (const turn_path::Piece& d : drawn) best = std::fmin(best, Off(q, d));
      return best;
    };

    // The flight-control computers' bank limit of LNAV: 30 degrees flies
    // the radius built at 27.5.
    const Point start = PositionOf(da32);
    const LoopFlight f = FlyLoop(*mgr, p, start, Bearing(start, PositionOf(Waypoint("ARVOS"))), c.speed,
                                 PositionOf(beyond), 3600, 30.0f);
    ASSERT_FALSE(f.track.empty());
    EXPECT_LT(Distance(f.track.back(), PositionOf(beyond)), 0.2f) << "flown to the last fix";
    double worst = 0, worstPublished = 0;
    size_t at = 0, atPublished = 0;
    for (size_t k = 0; k < f.track.size(); ++k) {
      const double off = offPath(f.track[k]);
      if (off > worst) worst = off, at = k;
      const double wrong = std::fabs(std::fabs(f.published[k]) - off);
      if (wrong > worstPublished) worstPublished = wrong, atPublished = k;
    }
    EXPECT_LT(worst, 0.1) << "off the drawn path at " << at << " of " << f.track.size();
    EXPECT_LT(worstPublished, 0.05) << "published " << f.published[atPublished] << " NM at " << atPublished
                                    << ", off the drawn path " << offPath(f.track[atPublished]);
    // Abeam RISAN the aircraft is on the intercept heading, where the drawn
    // straight passes, not on RISAN's course line.
    const Point risanFix = PositionOf(Waypoint("RISAN"));
    size_t abeam = 0;
    for (size_t k = 0; k < f.track.size(); ++k)
      if (Distance(f.track[k], risanFix) < Distance(f.track[abeam], risanFix)) abeam = k;
    EXPECT_LT(offPath(f.track[abeam]), 0.1);
  }
}

}  // namespace

namespace {

// A fly-by turn after a leg flown on its alternate course turns from that
// course, and a wider circle flown at the present speed begins before the
// leg's turn point by its own anticipation: both circles are tangent to the
// same two courses, so the wider one stays near the turn drawn.
TEST(FlyByTurnTest, AfterAnAlternateCourseTheWiderCircleBeginsBeforeTheTurnPoint) {
  FlightPlanLeg prev{}, leg{};
  const Point turn{46.88f, 8.015f};
  prev.legFlags = kPathAlternate;
  prev.turnBlock[3] = 27.5f;    // the intercept heading flown
  prev.trueCourseOut = 342.5f;  // the leg's own course, not flown
  prev.turnEndLat = turn.lat, prev.turnEndLon = turn.lon;
  const Point fix = Moved(turn, 200.0f, 0.3f);
  prev.pathLat = fix.lat, prev.pathLon = fix.lon;
  leg.trueCourseIn = 342.5f;
  struct Case {
    float anticipation;  // NM
  } cases[] = {{0.0f}, {0.15f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anticipation);
    turn_path::Pieces built;
    ASSERT_TRUE(turn_path::FlyBy(prev, leg, 2.0f, c.anticipation, &built));
    ASSERT_EQ(built.count, 1);
    const turn_path::Piece& arc = built.piece[0];
    EXPECT_FLOAT_EQ(arc.startCourse, 27.5f);
    EXPECT_NEAR(Distance(arc.a, turn), c.anticipation, 0.005);
    if (c.anticipation > 0) {
      EXPECT_NEAR(Wrap180(Bearing(arc.a, turn) - 27.5f), 0.0, 1.0) << "before the turn point on the heading";
    }
  }
}

}  // namespace
