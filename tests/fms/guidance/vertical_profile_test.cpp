// The vertical profile of route 0 and its descent path segments.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "fms/cfplmgr.h"
#include "fms/guidance/vertical_profile.h"

namespace {

constexpr double kFtPerSecPerKt = 6076.12 / 3600.0;
constexpr double kFtPerNm = 6076.12;

DescentPathSegment Segment(double altA, double angleA, double altB, double angleB, double knots = 250) {
  DescentPathSegment s;
  s.Clear();
  s.altitudeA = altA, s.angleA = angleA, s.altitudeB = altB, s.angleB = angleB;
  s.groundSpeed = knots * kFtPerSecPerKt;
  s.Build();
  return s;
}

TEST(DescentPathSegment, EqualAnglesFlyStraightFromAToB) {
  DescentPathSegment s = Segment(10000, 3, 5000, 3);
  EXPECT_DOUBLE_EQ(+s.verticalAcceleration, -0.805);
  EXPECT_DOUBLE_EQ(+s.transitionTime, 0);
  // The straight part starts at A: no -10000 ft start.
  EXPECT_DOUBLE_EQ(+s.startAltitude, 10000);
  EXPECT_DOUBLE_EQ(+s.transitionEndAltitude, 10000);
  EXPECT_NEAR(+s.startDistance, 5000 / std::tan(3 * M_PI / 180), 1e-6);
  EXPECT_NEAR(s.AltitudeAt(s.startDistance), 10000, 1e-6);
  EXPECT_NEAR(s.AltitudeAt(0), 5000, 10);
  // Farther out than the start: the start's altitude.
  EXPECT_DOUBLE_EQ(s.AltitudeAt(s.startDistance + 20 * kFtPerNm), 10000);
  // Level at both ends: the altitude of A everywhere.
  DescentPathSegment level = Segment(8000, 0, 8000, 0);
  EXPECT_DOUBLE_EQ(level.AltitudeAt(3 * kFtPerNm), 8000);
}

TEST(DescentPathSegment, TransitionThenStraightReachesB) {
  // From level flight into a 3-degree descent.
  DescentPathSegment s = Segment(12000, 0, 6000, 3);
  ASSERT_GT(+s.transitionTime, 0);
  EXPECT_DOUBLE_EQ(+s.startAltitude, 12000);
  const double transitionLength = s.transitionTime * s.groundSpeed;
  EXPECT_NEAR(s.AltitudeAt(s.startDistance - transitionLength), +s.transitionEndAltitude, 1e-6);
  // After the transition the vertical speed stays B's: the segment ends at B.
  EXPECT_NEAR(s.AltitudeAt(0), 6000, 15);
  EXPECT_NEAR(s.AltitudeAt(s.tailDistance / 2), (s.transitionEndAltitude + 6000) / 2, 15);
  // Without a ground speed there is no altitude.
  s.groundSpeed = 0;
  EXPECT_DOUBLE_EQ(s.AltitudeAt(0), -10000);
  EXPECT_FLOAT_EQ(Segment(1, 1, 1, 1).DistanceFrom(5), -1.0f);
}

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mgr->InitTerm(1, 0.1, set.get());
    mgr->Init(kFplPoolLegs, kFplPlanCount);
    for (FlightPlan& p : set->plans) mgr->InitPlanRecord(&p);
  }
  FlightPlanLeg* AddLeg(float distance) {
    FlightPlanLeg* leg = mgr->InsertLegBefore(mgr->FindEndLeg(plan()));
    leg->kind = kLegDirect;
    leg->distance = distance;
    return leg;
  }
  static void DescentConstraint(FlightPlanLeg* leg, float altitude) {
    leg->predStates[0] = 7;
    leg->altState = 1;
    leg->predAltitude = altitude;
    leg->predValues[0] = 300;  // ft/NM
    leg->lastPrediction = -1;
    leg->speed = 250;
  }
  void Point(int k, FlightPlanLeg* leg, float inLeg, float altitude, uint8_t kind, float gradient = 0) {
    PlanPredictionEntry& e = plan()->predictions[k];
    e.leg = mgr->RefOf(leg);
    e.distanceInLeg = inLeg;
    e.altitude = altitude;
    e.speed = 250;
    e.kind = kind;
    e.value2 = gradient;
  }
  FlightPlan* plan() { return &set->plans[0]; }

  std::unique_ptr<FlightPlanSet> set = std::make_unique<FlightPlanSet>();
  std::unique_ptr<CFPLMGR> mgr = std::make_unique<CFPLMGR>();
  VerticalProfile& profile() { return *vpHolder; }
  std::unique_ptr<VerticalProfile> vpHolder = std::make_unique<VerticalProfile>();
};

TEST_F(ProfileTest, PointsInOrderOfTheRouteWithTheirDistancesToTheEnd) {
  VerticalProfile& p = profile();
  p.Bind(mgr.get());
  FlightPlanLeg* a = AddLeg(20);
  FlightPlanLeg* b = AddLeg(30);
  FlightPlanLeg* e = AddLeg(10);
  Point(1, a, 5, 35000, 2, 300);  // the top of descent, 5 NM before a's end
  DescentConstraint(b, 11000);    // a constraint at b's fix
  Point(8, e, 0, 3000, 8);        // the end point
  p.BuildProfilePoints(plan());
  ASSERT_EQ(p.PointCount(), 3);
  EXPECT_EQ(p.profile[0].kind, 2);
  EXPECT_FLOAT_EQ(+p.profile[0].distanceToEnd, 30 + 10 + 5);
  EXPECT_EQ(p.profile[1].kind, 14);
  EXPECT_FLOAT_EQ(+p.profile[1].distanceToEnd, 10);
  EXPECT_DOUBLE_EQ(+p.profile[1].gradient, 300);
  EXPECT_EQ(p.profile[2].kind, 8);
  EXPECT_FLOAT_EQ(+p.profile[2].distanceToEnd, 0);
  EXPECT_EQ(mgr->Leg(p.profile[2].leg), e);

  // One point gives no segment; two give one.
  p.BuildPathSegments();
  EXPECT_EQ(p.segmentCount, 2);
  p.profile[1] = p.profile[2];
  p.profile[2].kind = 0;
  p.BuildPathSegments();
  EXPECT_EQ(p.segmentCount, 1);
  p.profile[1].kind = 0;
  p.BuildPathSegments();
  EXPECT_EQ(p.segmentCount, 0);
}

// In flight the active leg is measured from the aircraft and the leg it
// left is the head. A descent point kept from before that leg was passed
// lies far behind the aircraft, not just behind it; a point of the active
// leg the aircraft has passed keeps its place, the line behind it.
TEST_F(ProfileTest, APassedLegsPointsLeaveTheProfileAndTheActiveLegKeepsItsOwn) {
  VerticalProfile& p = profile();
  p.Bind(mgr.get());
  FlightPlanLeg* head = mgr->Head(plan());
  head->distance = 4;
  FlightPlanLeg* a = AddLeg(3);  // 3 NM to go of 20
  FlightPlanLeg* e = AddLeg(10);
  Point(2, head, 1.9f, 11365, 2);
  Point(3, a, 12, 10000, 1);
  Point(4, e, 5, 6000, 2);
  Point(8, e, 0, 3000, 8);
  p.BuildProfilePoints(plan());
  ASSERT_EQ(p.PointCount(), 3);
  EXPECT_EQ(p.profile[0].kind, 1);
  EXPECT_DOUBLE_EQ(p.profile[0].distanceToEnd, 10 + 12);
  EXPECT_EQ(p.profile[1].kind, 2);
  EXPECT_DOUBLE_EQ(p.profile[1].distanceToEnd, 5);
  EXPECT_EQ(p.profile[2].kind, 8);
}

TEST_F(ProfileTest, ManyPointsStopAtTheTableAndLeaveTheSpareRecordAlone) {
  VerticalProfile& p = profile();
  p.Bind(mgr.get());
  // 99 constraint points, then a last leg with eight prediction points.
  for (int i = 0; i < 99; ++i) DescentConstraint(AddLeg(10), 30000.0f - 100.0f * i);
  FlightPlanLeg* e = AddLeg(10);
  for (int k = 1; k <= 8; ++k) Point(k, e, 9.0f - k, 20000.0f - 100.0f * k, static_cast<uint8_t>(k));
  p.BuildProfilePoints(plan());
  EXPECT_EQ(p.PointCount(), 100);
  EXPECT_EQ(p.profile[100].kind, 0);
  EXPECT_EQ(p.spare.kind, 0);
  EXPECT_EQ(+p.segments[0].startDistance, 0.0);  // never written by the profile
}

TEST_F(ProfileTest, SegmentsAreClearedWholeAndANegativeTailAbsorbsTheNextPoint) {
  VerticalProfile& p = profile();
  for (DescentPathSegment& s : p.segments) s.startAltitude = 1234;
  const auto point = [](int32_t kind, double alt, double gradient, double toEnd) {
    ProfilePoint q{};
    q.kind = kind, q.altitude = alt, q.speed = 250, q.gradient = gradient, q.distanceToEnd = toEnd;
    return q;
  };
  const double g3 = std::tan(3 * M_PI / 180) * kFtPerNm;
  const double g1 = std::tan(1 * M_PI / 180) * kFtPerNm;
  p.profile[0] = point(2, 10000, g3, 40);
  p.profile[1] = point(14, 9990, g1, 39.9);  // too close for the change of angle
  p.profile[2] = point(8, 5000, g1, 0);
  p.BuildPathSegments();
  ASSERT_EQ(p.segmentCount, 1);
  EXPECT_DOUBLE_EQ(+p.segments[0].altitudeB, 5000);
  EXPECT_DOUBLE_EQ(+p.segments[0].distanceB, 0);
  EXPECT_GE(+p.segments[0].tailDistance, 0);
  for (int i = 1; i < kPathSegments; ++i) EXPECT_DOUBLE_EQ(+p.segments[i].startAltitude, -10000) << i;
  // A captured first segment stays while the descent flies it.
  p.segments[0].captured = 1;
  p.in.flightPhase = 7;
  p.profile[0].altitude = 11000;
  p.BuildPathSegments();
  EXPECT_DOUBLE_EQ(+p.segments[0].altitudeA, 10000);
}

}  // namespace
