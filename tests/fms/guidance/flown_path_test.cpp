// The path as it is flown: a turn is built for the speed the aircraft flies
// it at, the constraint at its fix where there is one; the legs count what
// a kinematic LNAV loop flies; a fly-by turn rolls out on the next leg. The
// references: the true airspeed of a CAS in the standard atmosphere, the
// radius of a turn at 27.5 degrees of bank, and the track of the loop.
#include <cmath>
#include <string>
#include <vector>

#include "fms/guidance/cfmlnav.h"
#include "fms/guidance/cfmpath.h"
#include "fms/guidance/path_constants.h"
#include "fms/guidance/steering_constants.h"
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
  // the active leg.
  struct Sequenced {
    const FlightPlanLeg* leg;
    double flown;
    size_t point;
  };
  std::vector<Sequenced> sequenced;
};

LoopFlight FlyLoop(CFPLMGR& mgr, FlightPlan* plan, Point start, float heading, float speed, Point last,
                   double limitSeconds = 3600) {
  constexpr double kDt = 0.1;
  LoopFlight f;
  CFMPATH path;
  CFMLNAV lnav;
  path.Init(1, &mgr);
  lnav.Init(1, &mgr, &path);
  lnav.in.routes[0] = plan;
  lnav.in.heightAboveGround = lnav.in.altitude = 3000.0f;
  lnav.in.frameTime = static_cast<float>(kDt);
  lnav.in.bankLimit = 25.0f;
  double lat = start.lat, lon = start.lon, hdg = heading, rate = 0;
  double nearest = 1e9;
  const FlightPlanLeg* active = nullptr;
  for (int frame = 0; frame < limitSeconds / kDt; ++frame) {
    CFMLNAV::Inputs& in = lnav.in;
    in.latitude = lat, in.longitude = lon;
    in.trueHeading = in.trueTrack = static_cast<float>(hdg);
    in.groundSpeed = in.trueAirspeed = speed;
    in.armedLateralMode = frame == 0 ? kLnavModeCode : 0;
    in.engagedLateralMode = frame == 0 ? 0 : kLnavModeCode;
    in.currentLateralCommand = static_cast<float>(rate);
    lnav.Update();
    if (active && lnav.activeLeg != active) f.sequenced.push_back({active, f.flown, f.track.size()});
    active = lnav.activeLeg;
    if (frame > 0 && !path.engaged) break;
    rate = lnav.out.lnavSteeringCommand;
    hdg = Wrap360(static_cast<float>(hdg + rate * kDt));
    AVMgcMove(static_cast<float>(hdg), static_cast<float>(speed * kDt / 3600.0), &lat, &lon);
    f.flown += speed * kDt / 3600.0;
    const Point here{static_cast<float>(lat), static_cast<float>(lon)};
    f.track.push_back(here);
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
TEST_F(PathTest, TheLegsCountWhatLnavFliesOnTheSampleArrival) {
  struct Case {
    const char* what;
    float next;  // NM past RISAN on its course, 0: SEKOR
  } cases[] = {{"SEKOR beyond the join", 0}, {"a fix before the join", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightPlan* p = Plan(0);
    mgr->ResetLegList(p);
    p->status = 1;
    const NdbRecord* da32 = Waypoint("DA32");
    ASSERT_NE(da32, nullptr);
    Head(p, da32);
    std::vector<FlightPlanLeg*> legs;
    for (const char* ident : {"ARVOS", "TABIR", "RISAN"}) {
      ASSERT_NE(Waypoint(ident), nullptr) << ident;
      legs.push_back(Direct(p, Waypoint(ident)));
    }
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
    std::vector<double> cumulative, slack;
    // A turn back is entered at its start, not halfway: the slack is half its
    // first turn.
    for (size_t k = 0; k < legs.size(); ++k) {
      const FlightPlanLeg* next = k + 1 < legs.size() ? legs[k + 1] : nullptr;
      slack.push_back(next && (next->legFlags & kPathIntercept) ? 0.5 + next->turnBlock[0] * 0.5 : 0.5);
    }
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
    // after its fix (at the start of a turn back), or where the turn back
    // turns onto the next course.
    ASSERT_GE(f.sequenced.size(), legs.size() - 1);
    for (size_t k = 0; k + 1 < legs.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(f.sequenced[k].leg, legs[k]);
      EXPECT_NEAR(f.sequenced[k].flown, cumulative[k], slack[k]);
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

}  // namespace
