// The FMC in snapshots: plans and legs round trip, references to legs and
// plans by index, database records by key into a rebuilt database.
#include <gtest/gtest.h>

#include "exec/fixed_text.h"
#include "fmc_fixture.h"
#include "ndb/finders.h"
#include "ndb/nav_links.h"
#include "snap/nav_world.h"
#include "snap/snap_file.h"
#include "support/temp_dir.h"

namespace {

class FmcSnapshotTest : public FmcTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    SNAPuseNavLinks();
    SNAPsetScratchFolder(dir.Str().c_str());
    BuildNavWorld();
    StartUp();
  }
  CFPLMGR& mgr() { return fmc->planManager; }
  FlightPlan* Plan(int k) { return &fmc->planSet.plans[k]; }
  static Ref32<NdbRecord> At(const void* r) { return Ref32<NdbRecord>{NdbDatabase.arena.OffsetOf(r)}; }

  // KSEA - SEA - ABCDE - KPDX in plan 1, a copy in plan 2.
  void BuildPlans() {
    FlightPlan* p = Plan(1);
    p->origin = NdbDatabase.arena.RefOf(NDBfindAirport("KSEA", nullptr));
    p->destination = NdbDatabase.arena.RefOf(NDBfindAirport("KPDX", nullptr));
    mgr().Head(p)->fix = At(NDBfindAirport("KSEA", nullptr));
    mgr().Head(p)->fixKind = 'A';
    const void* fixes[] = {NDBfindVhf("SEA", "K1"), NDBfindWaypoint("ABCDE", nullptr),
                           NDBfindAirport("KPDX", nullptr)};
    for (const void* f : fixes) {
      FlightPlanLeg* l = mgr().InsertLegBefore(mgr().FindEndLeg(p));
      l->kind = kLegDirect;
      l->fix = At(f);
      l->fixKind = static_cast<const NdbRecord*>(f)->kind;
      l->distance = 12.5f;
    }
    p->legCountCache = mgr().CountLegs(p);
    p->lineCountCache = mgr().CountRouteLines(p);
    p->predictions[3].leg = mgr().RefOf(mgr().NthLeg(p, 2));
    p->predictions[3].pointKind = 5;
    ASSERT_TRUE(mgr().CopyPlan(p, Plan(2)));
  }

  std::vector<std::string> Idents(const FlightPlan* p) {
    std::vector<std::string> out;
    size_t n = 0;
    for (const FlightPlanLeg* l = mgr().Head(p); l && n < 400; l = mgr().Next(l), ++n) {
      const NdbRecord* f = mgr().FixOf(l);
      out.push_back(f ? f->ident : l->kind == kLegEnd ? "END" : "?");
    }
    return out;
  }

  std::vector<uint8_t> PoolBytes() {
    const auto* b = reinterpret_cast<const uint8_t*>(mgr().legs);
    return {b, b + sizeof mgr().legs};
  }

  TempDir dir{"fmcsnap"};
};

TEST_F(FmcSnapshotTest, PlansAndLegsComeBackAsTheSameSlots) {
  BuildPlans();
  fmc->clock.day = 17;
  const std::vector<uint8_t> pool = PoolBytes();
  const FlightPlanSet set = fmc->planSet;
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);

  // Change everything, then restore.
  fmc->planManager.InitPlan(Plan(1));
  fmc->planManager.InitPlan(Plan(2));
  fmc->clock.day = 3;
  ASSERT_EQ(SNAPloadFile("a.snp", dir.Str().c_str()), 0) << ::testing::PrintToString(messages.Texts());
  EXPECT_EQ(PoolBytes(), pool);
  EXPECT_EQ(std::memcmp(&fmc->planSet, &set, sizeof set), 0);
  EXPECT_EQ(fmc->clock.day, 17);
  EXPECT_EQ(Idents(Plan(2)), (std::vector<std::string>{"KSEA", "SEA", "ABCDE", "KPDX", "END"}));
  EXPECT_EQ(mgr().Leg(Plan(2)->predictions[3].leg), mgr().NthLeg(Plan(2), 2));

  // Two saves of an unchanged FMC are the same bytes.
  ASSERT_EQ(SNAPsaveFile("b.snp", dir.Str().c_str()), 0);
  ASSERT_EQ(SNAPsaveFile("c.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(dir.Read("b.snp"), dir.Read("c.snp"));
}

TEST_F(FmcSnapshotTest, RestoreIntoARebuiltDatabaseFindsTheMovedRecords) {
  BuildPlans();
  const uint32_t oldDestination = Plan(1)->destination.value;
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);

  NavWorldOptions moved;
  moved.shifted = true;  // every record at another offset
  BuildNavWorld(moved);
  ASSERT_EQ(SNAPloadFile("a.snp", dir.Str().c_str()), 0) << ::testing::PrintToString(messages.Texts());
  EXPECT_NE(+Plan(1)->destination.value, oldDestination);
  EXPECT_EQ(NdbDatabase.Get(Plan(1)->destination), NDBfindAirport("KPDX", nullptr));
  EXPECT_EQ(Idents(Plan(1)), (std::vector<std::string>{"KSEA", "SEA", "ABCDE", "KPDX", "END"}));
  EXPECT_EQ(mgr().FixOf(mgr().NthLeg(Plan(1), 1)),
            reinterpret_cast<const NdbRecord*>(NDBfindVhf("SEA", "K1")));
}

TEST_F(FmcSnapshotTest, PilotWaypointsComeBackInTheirSlots) {
  BuildPlans();
  CFPLMGR& m = mgr();
  for (int i = 0; i < 7; ++i) ASSERT_NE(m.MakeLatLon(47.0f + 0.1f * i, -122.0f, 1), nullptr);
  const NdbRecord* sea = reinterpret_cast<const NdbRecord*>(NDBfindVhf("SEA", "K1"));
  PilotWaypoint* k = m.MakePlaceBearingDistance(sea, 200.0f, 12.5f);
  ASSERT_EQ(m.PilotWaypointSlot(k), 7);
  PilotWaypoint* airportLike = m.AllocPilotWaypoint(kNdbAirport);
  TextCopy(airportLike->ident, "PILOT");
  airportLike->latitude = 46.5f;
  reinterpret_cast<NdbAirport*>(airportLike)->elevation = 1234.0f;
  m.FreePilotWaypoint(m.PilotWaypointAt(3));  // an empty slot between
  FlightPlanLeg* leg = m.NthLeg(Plan(1), 2);
  leg->fix = m.FixRef(k);
  leg->fixKind = kPilotPlaceBearing;
  const PilotWaypoint before = *k;
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);

  m.FreePilotWaypoints();
  m.MakeLatLon(10.0f, 10.0f, 2);  // something else in slot 0
  ASSERT_EQ(SNAPloadFile("a.snp", dir.Str().c_str()), 0) << ::testing::PrintToString(messages.Texts());
  const PilotWaypoint* back = m.PilotWaypointAt(7);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(mgr().FixOf(leg), reinterpret_cast<const NdbRecord*>(back));
  EXPECT_STREQ(back->ident, before.ident);
  EXPECT_EQ(+back->latitude, +before.latitude);
  EXPECT_STREQ(PlaceBearingPart(back)->refIdent, "SEA");
  EXPECT_EQ(+PlaceBearingPart(back)->bearing, 200.0f);
  EXPECT_EQ(+PlaceBearingPart(back)->distance, 12.5f);
  EXPECT_STREQ(back->refIdent, "SEA");
  EXPECT_EQ(+back->distance, 12.5f);
  EXPECT_FLOAT_EQ(+back->trueBearing, +before.trueBearing);
  EXPECT_EQ(m.PilotWaypointAt(3), nullptr);
  EXPECT_EQ(m.PilotWaypointAt(9), nullptr);
  const PilotWaypoint* airportBack = m.PilotWaypointAt(8);
  ASSERT_NE(airportBack, nullptr);
  EXPECT_EQ(airportBack->kind, kNdbAirport);
  EXPECT_STREQ(airportBack->ident, "PILOT");
  EXPECT_EQ(+reinterpret_cast<const NdbAirport*>(airportBack)->elevation, 1234.0f);
  EXPECT_STREQ(m.PilotWaypointAt(0)->ident, "WPT01");

  // Two saves of an unchanged FMC are still the same bytes.
  ASSERT_EQ(SNAPsaveFile("b.snp", dir.Str().c_str()), 0);
  ASSERT_EQ(SNAPsaveFile("c.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(dir.Read("b.snp"), dir.Read("c.snp"));
}

// A direct-to starts the route at the FMC's present-position record: the
// head leg comes back pointing at it, and the record at its position.
TEST_F(FmcSnapshotTest, ADirectToComesBackToTheDirectToRecord) {
  BuildPlans();
  auto* ppos = const_cast<NdbRecord*>(mgr().positionFix);
  ASSERT_NE(ppos, nullptr);  // the leg page's record
  ppos->latitude = 47.25f;
  ppos->longitude = -122.5f;
  FlightPlanLeg* head = mgr().Head(Plan(1));
  head->fix = mgr().FixRef(ppos);
  head->fixKind = '@';
  ASSERT_EQ(+head->fix.value, kPositionFixRef);
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);

  head->fix = At(NDBfindAirport("KSEA", nullptr));
  ppos->latitude = ppos->longitude = -999.0f;
  ASSERT_EQ(SNAPloadFile("a.snp", dir.Str().c_str()), 0) << ::testing::PrintToString(messages.Texts());
  EXPECT_EQ(mgr().FixOf(mgr().Head(Plan(1))), ppos);
  EXPECT_EQ(+ppos->latitude, 47.25f);
  EXPECT_EQ(+ppos->longitude, -122.5f);

  // Without a record to return to the restore says so and fails.
  mgr().positionFix = nullptr;
  EXPECT_NE(SNAPloadFile("a.snp", dir.Str().c_str()), 0);
  EXPECT_FALSE(messages.Texts().empty());
}

// Everything of the FMC a restore could touch, as bytes.
struct FmcBytes {
  std::string plans, legs, pilotTable, pilotRecords, clock, output;
  bool operator==(const FmcBytes&) const = default;
};
template <class T>
std::string Bytes(const T& t) {
  return std::string(reinterpret_cast<const char*>(&t), sizeof t);
}
FmcBytes BytesOf(const CSFMFMC& f) {
  return {Bytes(f.planSet),
          Bytes(f.planManager.legs),
          Bytes(f.planManager.pilotTable),
          Bytes(f.planManager.pilotRecords),
          Bytes(f.clock),
          Bytes(f.output)};
}

// A restore that fails part-way, wherever the file ends or a link finds
// nothing, leaves the FMC exactly as it was: no plan, leg or pilot waypoint
// half replaced and no pilot-waypoint table emptied.
TEST_F(FmcSnapshotTest, ARefusedRestoreLeavesTheFmcAsItWas) {
  BuildPlans();
  for (int i = 0; i < 5; ++i) ASSERT_NE(mgr().MakeLatLon(47.0f + 0.1f * i, -122.0f, 1), nullptr);
  fmc->clock.day = 17;
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);
  const std::string whole = dir.Read("a.snp");

  // Another state: other routes, other waypoints, another clock.
  mgr().InitPlan(Plan(1));
  mgr().FreePilotWaypoints();
  ASSERT_NE(mgr().MakeLatLon(10.0f, 10.0f, 2), nullptr);
  FlightPlanLeg* l = mgr().InsertLegBefore(mgr().FindEndLeg(Plan(3)));
  l->kind = kLegDirect;
  l->fix = At(NDBfindWaypoint("ABCDE", nullptr));
  fmc->clock.day = 3;
  fmc->output.fmcLat = 12.5f;
  const FmcBytes before = BytesOf(*fmc);

  // The FMC's record is the last data area: only the trailing block of the
  // shown panels follows it. Cut it early, in the middle, late and in its
  // very last byte.
  const size_t end = whole.size() - SnapGlobalsSize(8);
  for (size_t cut : {end / 5, end / 2, end / 10 * 9, end - 1}) {
    SCOPED_TRACE(cut);
    dir.Write("cut.snp", whole.substr(0, cut));
    messages.Clear();
    EXPECT_NE(SNAPloadFile("cut.snp", dir.Str().c_str()), 0);
    EXPECT_FALSE(messages.Texts().empty());
    EXPECT_TRUE(BytesOf(*fmc) == before);
  }

  // Records the database in use does not hold fail the restore as well.
  ClearNavWorld();
  const FmcBytes again = BytesOf(*fmc);
  EXPECT_NE(SNAPloadFile("a.snp", dir.Str().c_str()), 0);
  EXPECT_TRUE(BytesOf(*fmc) == again);

  // The whole file still restores.
  BuildNavWorld();
  ASSERT_EQ(SNAPloadFile("a.snp", dir.Str().c_str()), 0) << ::testing::PrintToString(messages.Texts());
  EXPECT_EQ(fmc->clock.day, 17);
  EXPECT_EQ(Idents(Plan(1)), (std::vector<std::string>{"KSEA", "SEA", "ABCDE", "KPDX", "END"}));
}

// A snapshot whose plans are no lists the FMC can walk (a leg that leads
// back into its own route) is refused as a whole, the page manager's state
// included.
TEST_F(FmcSnapshotTest, DamagedPlansAreRefused) {
  BuildPlans();
  FlightPlanLeg* last = mgr().NthLeg(Plan(1), 3);
  const Ref32<FlightPlanLeg> next = last->next;
  last->next = mgr().RefOf(mgr().NthLeg(Plan(1), 1));  // a loop
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);
  last->next = next;

  fmc->pageManager.leftState.routeIndex = 2;
  fmc->clock.day = 5;
  const FmcBytes before = BytesOf(*fmc);
  messages.Clear();
  EXPECT_NE(SNAPloadFile("a.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{
                "Snap File Error.  The flight plans in the snapshot are damaged; the FMC keeps its own."}));
  EXPECT_TRUE(BytesOf(*fmc) == before);
  EXPECT_EQ(fmc->pageManager.leftState.routeIndex, 2);
}

TEST_F(FmcSnapshotTest, ARecordMissingFromTheNewDatabaseFailsTheRestore) {
  BuildPlans();
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);
  NavWorldOptions other;
  other.withSecondSea = false;
  other.kseaRegion = "K9";
  BuildNavWorld(other);
  ClearNavWorld();  // an empty database: nothing can be found
  EXPECT_NE(SNAPloadFile("a.snp", dir.Str().c_str()), 0);
  EXPECT_FALSE(messages.Texts().empty());
}

// What the route images' update keeps from its last frame comes back with
// the clock: without it the first frame after a restore in the take-off
// mode redrew the images and published their change flag anew.
TEST_F(FmcSnapshotTest, TheRouteImagesLastModeAndMissedApproachComeBack) {
  fmc->routeState.prevAutoflightMode = 10;
  fmc->routeState.showMissedApproach = 1;
  fmc->clock.day = 17;
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);
  fmc->routeState.prevAutoflightMode = 0;
  fmc->routeState.showMissedApproach = 0;
  fmc->clock.day = 3;
  ASSERT_EQ(SNAPloadFile("a.snp", dir.Str().c_str()), 0) << ::testing::PrintToString(messages.Texts());
  EXPECT_EQ(fmc->routeState.prevAutoflightMode, 10);
  EXPECT_EQ(fmc->routeState.showMissedApproach, 1);
  EXPECT_EQ(fmc->clock.day, 17);
}

}  // namespace
