// Lateral sequencing's frame step: full rebuilds spread over frames, the
// order of the routes, and the end-of-leg passage test.
#include <gtest/gtest.h>

#include "path_fixture.h"

using namespace path_math;

namespace {

class SeqFrameTest : public PathTest {
 protected:
  void SetUp() override {
    PathTest::SetUp();
    seq.in.frameTime = 0.1f;
    for (int k : {0, 1}) {
      FlightPlan* p = Plan(k);
      const NdbRecord* a = At(k ? "A1" : "A0", 47.0f, 8.0f + k);
      Head(p, a);
      const NdbRecord* prev = a;
      for (int i = 0; i < 4; ++i) Direct(p, prev = AtFrom("X", prev, 90.0f * (i % 2), 20.0f));
      mgr->Recount(p);
      p->routeChange = p->startRequest = 0;
    }
  }
  // Frames until route k stops building; -1 when it never does.
  int FramesToBuild(int k) {
    for (int n = 1; n <= 20; ++n) {
      seq.Update();
      if (!Plan(k)->pathBuilding) return n;
    }
    return -1;
  }
};

TEST_F(SeqFrameTest, ARebuildBuildsThreeLegsThenOneAFrame) {
  Plan(0)->routeChange = 0x0004;
  seq.Update();
  EXPECT_TRUE(Plan(0)->pathBuilding);
  EXPECT_EQ(Plan(0)->routeChange & 0x0004, 0);
  // Head and two legs built; the third leg not yet.
  FlightPlanLeg* third = mgr->NthLeg(Plan(0), 3);
  EXPECT_EQ(seq.buildCursor, third);
  // Six legs with the end marker: done after 6 - 2 frames, with the words set.
  EXPECT_EQ(FramesToBuild(0), 3);
  EXPECT_EQ(+PathChangeWord(Plan(0)), 0x00FF);
  EXPECT_EQ(Plan(0)->routeChange & 0x0400, 0x0400);
  EXPECT_EQ(seq.buildCursor, nullptr);
  EXPECT_EQ(PathFaults(*mgr, Plan(0)), std::vector<std::string>{});
}

TEST_F(SeqFrameTest, Route0WaitsForRoute1AndTheTimersRestartWhileBuilding) {
  Plan(1)->routeChange = 0x0004;
  seq.Update();
  ASSERT_TRUE(Plan(1)->pathBuilding);
  Plan(0)->routeChange = 0x0004;
  seq.openLegTimer = seq.startTimer = 5.0;
  seq.Update();
  EXPECT_FALSE(Plan(0)->pathBuilding);
  EXPECT_EQ(Plan(0)->routeChange & 0x0004, 0x0004);  // still asked
  EXPECT_EQ(seq.startTimer, 0.0);
  EXPECT_EQ(seq.openLegTimer, 0.0);
  ASSERT_GT(FramesToBuild(1), 0);
  seq.Update();
  EXPECT_TRUE(Plan(0)->pathBuilding);
}

TEST_F(SeqFrameTest, ThePassageTestFiresOnceWhenTheDistanceToGoCrossesTwoMiles) {
  FlightPlanLeg* active = mgr->Next(mgr->Head(Plan(0)));
  active->pathValue3 = 0.5f;  // anticipation
  active->distance = 3.0f;
  seq.Update();
  EXPECT_EQ(seq.rebuildActive, 0);
  active->distance = 2.4f;  // 1.9 less the anticipation
  Plan(1)->status = 1;
  seq.Update();
  EXPECT_EQ(seq.rebuildActive, 1);
  EXPECT_EQ(seq.pendingRoute, 1);
  // The rebuild of route 0 runs, then route 1's.
  EXPECT_GT(FramesToBuild(0), 0);
  seq.Update();
  EXPECT_TRUE(Plan(1)->pathBuilding);
  EXPECT_GT(FramesToBuild(1), 0);
  // Staying below 2 NM does not fire again.
  active = mgr->Next(mgr->Head(Plan(0)));
  active->pathValue3 = 0.0f;
  active->distance = 1.0f;
  seq.Update();
  active->distance = 0.5f;
  seq.Update();
  EXPECT_EQ(seq.rebuildActive, 0);
}

TEST_F(SeqFrameTest, NoPassageTestFromTheDescentOn) {
  seq.in.flightPhase = 7;
  FlightPlanLeg* active = mgr->Next(mgr->Head(Plan(0)));
  active->pathValue3 = 0.0f;
  active->distance = 3.0f;
  seq.Update();
  active->distance = 1.0f;
  seq.Update();
  EXPECT_EQ(seq.rebuildActive, 0);
}

}  // namespace
