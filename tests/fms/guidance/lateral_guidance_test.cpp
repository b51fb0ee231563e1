// Lateral guidance: engagement against the flight-control computer's
// lateral modes, the steering command it publishes, and sequencing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "cdu_fixture.h"
#include "lateral_fixture.h"

using namespace path_math;

namespace {

TEST_F(LateralTest, TheRouteIsTrackLegsWithAFlyByTurnAtB) {
  EXPECT_EQ(toB->pathType, 10);
  EXPECT_EQ(toC->pathType, 10);
  EXPECT_GT(+toB->pathValue3, 0.5f);  // anticipation before B
  EXPECT_GT(+toC->pathValue1, 0.5f);  // radius of the turn onto the leg to C
}

TEST_F(LateralTest, ArmedTwoMilesLeftAndParallelEngagesAndSteersRight) {
  lnav.in.routeMode = 0;  // capture by the band, not by the FMC's route mode
  Fly(Moved(From(a, 0.0f, 10.0f), 270.0f, 2.0f), 0.0f);
  lnav.Update();
  ASSERT_TRUE(+path.engaged);
  EXPECT_EQ(+path.PathLeg(), toB);
  EXPECT_NEAR(+path.crossTrackError, 2.0f, 0.01f);  // positive left
  EXPECT_EQ(+path.captureState, 2);
  EXPECT_EQ(lnav.out.lnavEngaged, 1);
  EXPECT_GT(+lnav.out.lnavSteeringCommand, 0.0f);
  EXPECT_LE(+lnav.out.lnavSteeringCommand, kSteerMaxTurnRate);
  EXPECT_STREQ(lnav.out.activeWaypointName, "BBB");
  EXPECT_GT(+lnav.out.activeWaypointDistance, 25.0f);
  EXPECT_EQ(lnav.out.crossTrackValid, 1);

  // Below 50 ft LNAV stays engaged and commands nothing.
  lnav.in.heightAboveGround = 30.0f;
  lnav.Update();
  EXPECT_EQ(lnav.out.lnavEngaged, 1);
  EXPECT_EQ(lnav.out.lnavSteeringCommand, 0.0f);
}

// The active waypoint's time is its predicted clock time of arrival (seconds
// of the day, whole), never the leg's other prediction values; none is -1.
TEST_F(LateralTest, TheActiveWaypointTimeIsItsPredictedArrival) {
  lnav.in.routeMode = 0;
  Fly(Moved(From(a, 0.0f, 10.0f), 270.0f, 2.0f), 0.0f);
  toB->predValues[1] = 45296.7f;  // 12:34:56.7
  toB->lastPrediction = 12.5f;    // the distance to its constraint
  lnav.Update();
  ASSERT_STREQ(lnav.out.activeWaypointName, "BBB");
  EXPECT_EQ(lnav.out.activeWaypointTime, 45296);
  toB->predValues[1] = -1.0f;
  lnav.Update();
  EXPECT_EQ(lnav.out.activeWaypointTime, -1);
}

TEST_F(LateralTest, WithoutArmingNothingEngages) {
  lnav.in.armedLateralMode = 0;
  lnav.in.engagedLateralMode = kLnavModeCode;
  lnav.Update();
  EXPECT_FALSE(+path.engaged);
  EXPECT_EQ(lnav.out.lnavEngaged, 0);
  EXPECT_EQ(lnav.out.lnavSteeringCommand, 0.0f);
}

class CaptureMessageTest : public LateralTest {
 protected:
  void SetUp() override {
    LateralTest::SetUp();
    folder.AddPage("A", "version 1.3\nrows 14\ncolumns 24\n");
    std::string list = ListSource(2, {"A"});
    for (int id = 12; id <= 54; ++id)
      list += "message " + std::to_string(id) + " 0 \"M" + std::to_string(id) + "\"\n";
    folder.AddList(list);
    left = LoadedEngine(folder);
    lnav.cdus = {left.get(), nullptr, nullptr};
  }
  int Shown(int id) const {
    const CduMessageQueue& q = left->queues[0];
    return static_cast<int>(std::count(q.ids, q.ids + q.count, id));
  }
  CduFolder folder;
  Engine left;
};

TEST_F(CaptureMessageTest, NoInterceptOutsideTheBandPostsTheMessageOnceUntilCaptured) {
  lnav.in.routeMode = 0;
  Fly(Moved(From(a, 0.0f, 10.0f), 270.0f, 5.0f), 0.0f);  // parallel, 5 NM off
  for (int i = 0; i < 3; ++i) lnav.Update();
  EXPECT_FALSE(+path.engaged);
  EXPECT_EQ(lnav.captureMessagePosted, 1);
  EXPECT_EQ(Shown(kFmcMsgNotOnInterceptPath), 1);

  // Turned 30 degrees toward the track: the intercept captures.
  Fly(Moved(From(a, 0.0f, 10.0f), 270.0f, 5.0f), 30.0f);
  lnav.Update();
  EXPECT_TRUE(+path.engaged);
  EXPECT_EQ(lnav.captureMessagePosted, 0);
  EXPECT_EQ(Shown(kFmcMsgNotOnInterceptPath), 0);
}

TEST_F(LateralTest, AFlyByTurnSequencesInTwoStages) {
  EngageAt(From(a, 0.0f, 20.0f), 0.0f);
  const float anticipation = toB->pathValue3;
  // Just before the turn begins: nothing.
  Fly(From(b, 180.0f, anticipation + 0.3f), 0.0f);
  lnav.Update();
  EXPECT_EQ(lnav.turnInProgress, 0);
  EXPECT_EQ(+path.PathLeg(), toB);

  // Past the turn point: the path flies the leg to C, the route keeps B.
  Fly(From(b, 180.0f, anticipation - 0.2f), 0.0f);
  lnav.Update();
  EXPECT_EQ(lnav.turnInProgress, 1);
  EXPECT_EQ(lnav.activeLeg, toB);
  EXPECT_EQ(+path.PathLeg(), toC);
  EXPECT_EQ(mgr->Next(mgr->Head(Plan(0))), toB);
  Plan(0)->startRequest = 0;

  // Halfway round the turn, past the bisector at B: the passed leg goes.
  Fly(Moved(From(b, 180.0f, 0.3f), 90.0f, 0.5f), 45.0f);
  lnav.Update();
  EXPECT_EQ(lnav.turnInProgress, 0);
  EXPECT_EQ(lnav.activeLeg, toC);
  EXPECT_EQ(mgr->Head(Plan(0)), toB);
  EXPECT_EQ(toB->kind, kLegHead);
  EXPECT_EQ(+Plan(0)->startRequest, 0x00FF);
  EXPECT_EQ(+path.PathLeg(), toC);
  EXPECT_TRUE(+path.engaged);
  ExpectSound();
}

// Into a fly-by turn the distance to go (to the route's end) falls as the
// aircraft flies: it never steps by more than a frame's distance where the
// turn begins nor on the way round to the fix's passage.
TEST_F(LateralTest, TheDistanceToGoThroughAFlyByTurnFallsWithoutSteps) {
  EngageAt(From(b, 180.0f, 12.0f), 0.0f);
  const float anticipation = toB->pathValue3, radius = toC->pathValue1;
  const Point start = From(b, 180.0f, anticipation);
  const Point centre = Moved(start, 90.0f, radius);
  const float frame = 250.0f / 3600.0f * lnav.in.frameTime;
  // Straight up to the turn, round it (right, 90 degrees), then on to C.
  std::vector<std::pair<Point, float>> flown;
  for (float k = 6.0f; k > 0.0f; k -= frame) flown.push_back({Moved(start, 180.0f, k), 0.0f});
  const float arcStep = frame / radius * 180.0f / static_cast<float>(kPi);
  for (float k = 0.0f; k < 90.0f; k += arcStep) flown.push_back({Moved(centre, 270.0f + k, radius), k});
  const Point end = From(b, 90.0f, anticipation);
  for (float k = 0.0f; k < 6.0f; k += frame) flown.push_back({Moved(end, 90.0f, k), 90.0f});

  float last = -1.0f;
  for (const auto& [p, track] : flown) {
    Fly(p, track);
    lnav.Update();
    if (lnav.activeLeg != toB) break;
    Plan(0)->startRequest = 0;
    const float toGo = Plan(0)->distanceRemaining;
    if (last >= 0.0f) {
      ASSERT_LE(std::fabs(toGo - last), frame + 0.05f)
          << "from " << last << " to " << toGo << " NM at " << Distance(p, From(b, 0.0f, 0.0f))
          << " NM from B, track " << track;
    }
    last = toGo;
  }
  EXPECT_EQ(lnav.activeLeg, toC) << "B never passed";
}

// A course reversal's distance to go runs out along the reversal course,
// round the turn back and on to the fix, not straight to the fix.
TEST_F(LateralTest, TheDistanceToGoOfACourseReversalFollowsItsPhases) {
  FlightPlanLeg* rev = toC;
  rev->pathType = 9;
  rev->turnEndLat = b->latitude;
  rev->turnEndLon = b->longitude;
  rev->trueCourseIn = 180.0f;
  rev->trueCourseOut = 0.0f;
  rev->turnBlock[0] = 5.0f;    // outbound length
  rev->turnBlock[1] = 225.0f;  // outbound magnetic course
  rev->magVar = 0.0f;
  rev->pathValue2 = 1.5f;
  rev->turnLetter = 'R';
  lnav.activeLeg = rev;
  path.reversalPhase = 2;
  const Point out = From(b, 225.0f, 5.0f);  // where the turn back begins
  Fly(From(b, 225.0f, 2.0f), 225.0f);
  lnav.UpdateDistanceToGo();
  const float turn = 135.0f / 360.0f * 2.0f * static_cast<float>(path_math::kPi) * 1.5f;
  EXPECT_NEAR(rev->distance, 3.0f + turn + Distance(out, End(rev)), 0.05f);
  EXPECT_NEAR(Distance(Point{lnav.turnPointB[0], lnav.turnPointB[1]}, out), 0.0f, 0.01f);
}

TEST_F(LateralTest, PassingTheArrivalFixTellsVerticalGuidanceForOneFrame) {
  Plan(0)->arrivalRunwayFix = Ref32<NdbRunway>{toB->fix.value};
  EngageAt(From(a, 0.0f, 20.0f), 0.0f);
  const float anticipation = toB->pathValue3;
  Fly(From(b, 180.0f, anticipation - 0.2f), 0.0f);
  lnav.Update();
  ASSERT_EQ(lnav.turnInProgress, 1);
  EXPECT_EQ(lnav.arrivalFixPassed, 0);  // the turn begins: B is not passed yet
  Fly(Moved(From(b, 180.0f, 0.3f), 90.0f, 0.5f), 45.0f);
  lnav.Update();
  ASSERT_EQ(lnav.activeLeg, toC);
  EXPECT_EQ(lnav.arrivalFixPassed, 1);
  lnav.Update();
  EXPECT_EQ(lnav.arrivalFixPassed, 0);
}

TEST_F(LateralTest, DroppingTheFirstLegEmptiesItsPredictionPointsWithTheirMarkers) {
  FlightPlan* p = Plan(0);
  FlightPlanLeg* head = mgr->Head(p);
  p->predictions[3].leg = mgr->RefOf(head);
  p->predictions[3].latitude = 47.0f;
  p->predictions[4].leg = mgr->RefOf(toC);
  EXPECT_EQ(lnav.DropFirstLeg(p), toC);
  EXPECT_TRUE(p->predictions[3].leg.IsNull());
  EXPECT_EQ(+p->predictions[3].latitude, kFplNone999);
  EXPECT_EQ(+p->predictions[3].altitude, kFplNone10000);
  EXPECT_EQ(mgr->Leg(p->predictions[4].leg), toC);
  ExpectSound();
}

TEST_F(LateralTest, ARouteOfTwoLegsCannotDropItsFirst) {
  FlightPlan* p = Plan(2);
  Head(p, a);
  EXPECT_EQ(lnav.DropFirstLeg(p), nullptr);
  EXPECT_EQ(lnav.DropFirstLeg(nullptr), nullptr);
}

}  // namespace
