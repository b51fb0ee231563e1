// Lateral guidance in the FMC's frame: it takes the lateral slots and read
// interfaces while it lives, reads the airplane and the flight-control
// computer's modes, and publishes LNAV for the flight-control computers.
#include <gtest/gtest.h>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/sim/csaero_output.h"
#include "fmc_fixture.h"
#include "fms/guidance/cfmseq.h"
#include "fms/guidance/lateral_objects.h"
#include "fms/guidance/path_math.h"
#include "fms/pages/hold_page.h"
#include "ndb/store.h"
#include "ndb/store_builder.h"

using namespace path_math;

namespace {

class LateralObjectsTest : public FmcTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    harness.SetSlot<kSlotCSAERO>(&aero);
    harness.SetSlot<kSlotCSAPFCC1>(&fcc);
    objects = std::make_unique<FmcLateralObjects>(*fmc);
  }
  void TearDown() override {
    objects.reset();
    FmcTest::TearDown();
  }
  const NdbRecord* At(const char* ident, Point p) {
    NdbArena::Block<NdbWaypoint> b = NdbDatabase.arena.Allocate<NdbWaypoint>(1);
    *b.ptr = NdbMakeWaypoint(ident, "LS", p.lat, p.lon);
    return reinterpret_cast<const NdbRecord*>(b.ptr);
  }
  // Route 0 from A north to B and east to C, its path built.
  void Route() {
    CFPLMGR& mgr = fmc->planManager;
    FlightPlan* p = &fmc->planSet.plans[0];
    const Point a{47.0f, 8.0f};
    const Point b = Moved(a, 0.0f, 40.0f);
    FlightPlanLeg* head = mgr.Head(p);
    head->fix = mgr.FixRef(At("AAA", a));
    head->fixKind = kNdbWaypoint;
    head->pathType = 20;
    for (const auto& [ident, point] : {std::pair{"BBB", b}, std::pair{"CCC", Moved(b, 90.0f, 40.0f)}}) {
      FlightPlanLeg* l = mgr.InsertLegBefore(mgr.FindEndLeg(p));
      l->kind = kLegDirect;
      l->fix = mgr.FixRef(At(ident, point));
      l->fixKind = kNdbWaypoint;
    }
    mgr.Recount(p);
    CFMSEQ seq;
    seq.Init(1, 0.1, &mgr);
    seq.ReadInputs(*fmc);
    seq.in.onGround = 0;
    seq.BuildRoute(p);
    // Two NM left of the leg to B, parallel, at 250 kt.
    const Point at = Moved(Moved(a, 0.0f, 10.0f), 270.0f, 2.0f);
    env.latitude = at.lat;
    env.longitude = at.lon;
    env.onGround = 0;
    env.heightAboveGround = 5000.0;
    aero.groundSpeed = aero.trueAirspeed = 250.0;
    aero.trueTrack = aero.trueHeading = 0.0;
    fcc.bankLimit = 25.0;
    fcc.armedRollMode = 4;
  }

  CSAEROOutput aero{};
  CSAPFCCOutput fcc{};
  std::unique_ptr<FmcLateralObjects> objects;
};

TEST_F(LateralObjectsTest, TakesTheLateralSlotsAndGivesThemBack) {
  EXPECT_EQ(fmc->lateralGuidance, objects.get());
  EXPECT_EQ(fmc->lateralPath, objects.get());
  EXPECT_NE(fmc->guidanceObjects.lateral, &NoGuidanceObject());
  EXPECT_NE(fmc->guidanceObjects.path, &NoGuidanceObject());
  objects.reset();
  EXPECT_EQ(fmc->lateralGuidance, &fmc->guidance);
  EXPECT_EQ(fmc->guidanceObjects.lateral, &NoGuidanceObject());
}

TEST_F(LateralObjectsTest, ArmedLnavEngagesAndPublishesItsCommand) {
  StartUp();
  Route();
  ASSERT_EQ(harness.RunFrames(2), 1);
  const FmcOutputBlock& o = *ModuleData<kSlotCSFMFMC>();
  EXPECT_EQ(o.lnavEngaged, 1);
  EXPECT_GT(+o.lnavSteeringCommand, 0.0f);
  EXPECT_LE(+o.lnavSteeringCommand, 4.0f);
  EXPECT_EQ(TextView(o.activeWaypointName), "BBB");
  EXPECT_NEAR(+o.crossTrackError, 2.0f, 0.05f);
  EXPECT_TRUE(fmc->lateralGuidance->Engaged());
  EXPECT_EQ(fmc->planManager.Leg(fmc->lateralGuidance->FlownLeg()),
            fmc->planManager.Next(fmc->planManager.Head(&fmc->planSet.plans[0])));

  // The computer leaves LNAV: it disengages and commands nothing.
  fcc.armedRollMode = 0;
  fcc.rollMode = 1;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(o.lnavEngaged, 0);
  EXPECT_EQ(+o.lnavSteeringCommand, 0.0f);
}

// What the rest of the FMC reads of lateral guidance comes from it: the
// route image is redrawn when the leg flown changes, the intercept is shown
// while LNAV steers, the offset's turns take the steering's bank, and the
// procedure's navaid may be tuned while its leg is flown.
TEST_F(LateralObjectsTest, TheFmcReadsItsLateralValuesFromGuidance) {
  StartUp();
  Route();
  fcc.bankLimit = 20.0;
  const LateralGuidanceReads& reads = *fmc->lateralGuidance;
  ASSERT_EQ(harness.RunFrames(1), 1);
  ASSERT_TRUE(reads.Engaged());
  EXPECT_TRUE(reads.RedrawRequested());  // the active leg was found and taken
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_FALSE(reads.RedrawRequested());
  EXPECT_TRUE(reads.InterceptRequested());
  EXPECT_EQ(reads.State(), objects->path.captureState);
  EXPECT_FLOAT_EQ(reads.OffsetTurnBank(), 20.0f);
  EXPECT_FALSE(reads.ProcNavaidTuning());

  // The leg flown comes from a procedure with a recommended navaid.
  NdbArena::Block<NdbProcLeg> q = NdbDatabase.arena.Allocate<NdbProcLeg>(1);
  *q.ptr = NdbProcLeg{};
  q.ptr->navaid = Ref32<NdbRecord>{NdbDatabase.arena.OffsetOf(At("VORAA", Point{47.5f, 8.5f}))};
  objects->lnav.activeLeg->procLeg = Ref32<NdbProcLeg>{NdbDatabase.arena.OffsetOf(q.ptr)};
  EXPECT_TRUE(reads.ProcNavaidTuning());

  fcc.armedRollMode = 0;
  fcc.rollMode = 1;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_FALSE(reads.InterceptRequested());
}

// The hold page shows the entry the path would fly: from the course of the
// leg before the hold, else the aircraft's.
TEST_F(LateralObjectsTest, TheHoldPageShowsTheEntryOfThePath) {
  StartUp();
  Route();
  CFPLMGR& mgr = fmc->planManager;
  FlightPlan* p = &fmc->planSet.plans[0];
  FlightPlanLeg* toB = mgr.Next(mgr.Head(p));
  FlightPlanLeg* hold = mgr.InsertLegBefore(mgr.Next(toB));
  hold->kind = kLegDirect;
  hold->fix = toB->fix;
  hold->pathType = 8;
  hold->turnDirection = 'R';
  hold->magneticCourse = 0.0f;
  CPAGE17* page = fmc->pageManager.Find<CPAGE17>();
  ASSERT_NE(page, nullptr);
  toB->magneticCourse = 200.0f;
  page->LoadHold(*fmc, p, hold);
  EXPECT_EQ(page->entrySector, 3);  // parallel
  toB->magneticCourse = 150.0f;
  page->LoadHold(*fmc, p, hold);
  EXPECT_EQ(page->entrySector, 4);  // teardrop
  toB->magneticCourse = kFplNone999;
  aero.trueTrack = 30.0;
  ASSERT_EQ(harness.RunFrames(1), 1);
  page->LoadHold(*fmc, p, hold);
  EXPECT_EQ(page->entrySector, 2);  // direct, from the aircraft's course
}

// An offset that begins at a fix ahead is not flown until that fix is passed.
TEST_F(LateralObjectsTest, AnOffsetWaitsForItsStartFix) {
  StartUp();
  Route();
  FmcOffsetDefinition& o = fmc->pageValues.offsetActive;
  o.offset = 2.0f;
  TextCopy(o.startName, "CCC");
  ASSERT_EQ(harness.RunFrames(2), 1);
  ASSERT_TRUE(objects->path.engaged);
  EXPECT_FLOAT_EQ(objects->lnav.offsetDistance, -999.0f);
  // From the route's start (no start fix) the offset is in force.
  o.startName[0] = 0;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_FLOAT_EQ(objects->lnav.offsetDistance, 2.0f);
  // A start fix already passed: in force too.
  TextCopy(o.startName, "AAA");
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_FLOAT_EQ(objects->lnav.offsetDistance, 2.0f);
}

// A hold after B: past B the hold is flown, its entry path is what the route
// images draw, and the hold page's armed exit reaches lateral guidance.
TEST_F(LateralObjectsTest, TheHoldFlownIsTheOneTheRouteImagesRead) {
  StartUp();
  Route();
  CFPLMGR& mgr = fmc->planManager;
  FlightPlan* p = &fmc->planSet.plans[0];
  FlightPlanLeg* toB = mgr.Next(mgr.Head(p));
  FlightPlanLeg* toC = mgr.Next(toB);
  FlightPlanLeg* hold = mgr.InsertLegBefore(toC);
  hold->kind = kLegDirect;
  hold->fix = toB->fix;
  hold->fixKind = kNdbWaypoint;
  hold->pathType = 8;
  hold->turnDirection = 'R';
  hold->holdValue = -1.0f;
  mgr.Recount(p);
  CFMSEQ seq;
  seq.Init(1, 0.1, &mgr);
  seq.ReadInputs(*fmc);
  seq.in.onGround = 0;
  seq.BuildRoute(p);
  hold->trueCourseOut = 0.0f;
  // Half a mile past B on the inbound course.
  const Point at = Moved(Point{toB->pathLat, toB->pathLon}, 0.0f, 0.5f);
  env.latitude = at.lat;
  env.longitude = at.lon;
  ASSERT_EQ(harness.RunFrames(4), 1);
  ASSERT_EQ(objects->lnav.activeLeg, hold);
  ASSERT_EQ(objects->path.PathLeg(), hold);

  const FmcHoldPattern& g = fmc->lateralPath->Hold();
  const CFMPATH& path = objects->path;
  EXPECT_EQ(g.state, 3);
  EXPECT_EQ(g.entryKind, 1);  // along the inbound course: direct
  EXPECT_EQ(g.entryFlags[0], 1);
  EXPECT_EQ(g.segmentCount, path.pathRecords[0].segmentCount);
  ASSERT_GT(g.segmentCount, 0);
  EXPECT_FLOAT_EQ(g.segments[0].lat1, path.pathRecords[0].segStartLat[0]);
  EXPECT_EQ(g.segments[0].turn, 1);
  EXPECT_FLOAT_EQ(g.inboundCourse, 0.0f);
  EXPECT_EQ(g.turnLetter, 'R');
  EXPECT_NEAR(g.legLength, hold->turnBlock[3] / 60.0f, 0.01f);  // one minute at the hold's speed

  fmc->pageValues.hold.exitState = kHoldExitArmed;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(objects->lnav.in.holdExitArmed, 1);
  EXPECT_EQ(+path.holdExitReady, 1);
}

}  // namespace
