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

}  // namespace
