// The page manager in snapshots: both page states with their references,
// the manager's own fields and records, and page 37's object.
#include <gtest/gtest.h>

#include <cstring>

#include "exec/fixed_text.h"
#include "fms/pages/fix_page.h"
#include "fms/pages/nav_data_page.h"
#include "fms/pages/nav_radio_pages.h"
#include "ndb/finders.h"
#include "ndb/nav_links.h"
#include "ndb/store.h"
#include "pages_fixture.h"
#include "snap/snap_file.h"
#include "support/temp_dir.h"

namespace {

class PageSnapshotTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    SNAPuseNavLinks();
    SNAPsetScratchFolder(dir.Str().c_str());
    StartUp();
  }
  template <class T>
  static Ref32<T> Ref(const char* airport) {
    return Ref32<T>{NdbDatabase.arena.OffsetOf(NDBfindAirport(airport, nullptr))};
  }
  template <class T>
  static std::vector<uint8_t> Bytes(const T& record) {
    const auto* b = reinterpret_cast<const uint8_t*>(&record);
    return {b, b + sizeof record};
  }

  TempDir dir{"pagesnap"};
};

TEST_F(PageSnapshotTest, PageStatesRecordsAndPageObjectsComeBack) {
  CPAGEMGR& mgr = fmc->pageManager;
  CPAGE37& altn = *mgr.Find<CPAGE37>();
  CduPageState& left = mgr.leftState;
  // Every plain byte of the state set, so a field the record misses shows;
  // then every reference null or valid.
  std::memset(static_cast<void*>(&left), 0xA5, sizeof left);
  for (auto* ref : {&left.copiedLeg, &left.directLeg, &left.holdLeg, &left.pendingLeg}) *ref = {};
  for (auto* ref : {&left.copiedFix, &left.holdFix, &left.record51, &left.record52}) *ref = {};
  for (auto& pair : left.identCandidates) pair[0] = pair[1] = {};
  left.identResult[0] = left.identResult[1] = {};
  left.runway56 = {};
  left.depArrAirport = {};
  for (auto& r : left.transitionList.entries) r = {};
  for (auto& r : left.procedureList.entries) r = {};
  for (auto& r : left.runwayList.entries) r = {};
  for (auto& r : left.approachTransitionList.entries) r = {};
  for (auto& r : left.approachList.entries) r = {};
  for (auto& r : left.procedureList77.entries) r = {};
  FlightPlanLeg* head = fmc->planManager.Head(&fmc->planSet.plans[1]);
  left.currentPageId = kAltnPage;
  TextCopy(left.currentPageName, "ALTN");
  left.previousPageId = 7;
  left.routeIndex = 2;
  left.execLamp = 1;
  left.directLeg = fmc->planManager.RefOf(head);
  left.pendingLeg = fmc->planManager.RefOf(fmc->planManager.Next(head));
  left.depArrAirport = Ref<NdbAirport>("LSXA");
  left.identResult[1] = Ref<NdbRecord>("LSXB");
  left.identCandidates[5][1] = Ref<NdbRecord>("LSXC");
  left.identCandidateKinds[5][1] = 'A';
  left.procedureList.count = 4;  // a count the list does not hold: the list is saved whole
  left.interceptCourse = 123.5f;
  TextCopy(left.pendingEntry, "LSXA");
  left.fix57.latitude = 47.5f;
  TextCopy(left.fix57.referenceIdent, "LSXB");
  left.fix57.value13 = -4;
  left.int85 = 85;
  mgr.rightState.currentPageId = 41;
  mgr.rightState.holdSelect = 1;
  mgr.savedRoutes[3].destinationLatitude = 2.5f;
  TextCopy(mgr.savedRoutes[9].formTag, "LINE");
  mgr.values.value5 = 9;
  mgr.fixEntries60[1].latitude = 3.0f;
  mgr.flags.flags[2] = 1;
  mgr.handlerBytes[20] = 1;
  mgr.optionFlags[4] = 1;
  mgr.selectedPerfValue = 99.0f;
  mgr.pageValues[1] = -999.0f;
  mgr.handlerIntV8 = 5;
  mgr.handlerFlags[0] = 1;
  altn.pilot[2].airport = Ref<NdbAirport>("LSXC");
  altn.pilot[2].distance = 12;
  altn.pilot[2].distanceMode = 2;
  altn.nearest[4].wind.speed = 30;
  altn.listSelect = 1;
  altn.chosenLine = 3;

  const auto leftBytes = Bytes(left), rightBytes = Bytes(mgr.rightState);
  const auto linesBytes = Bytes(mgr.savedRoutes), altnPilot = Bytes(altn.pilot),
             altnNearest = Bytes(altn.nearest);
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);

  left = CduPageState{};
  mgr.rightState = CduPageState{};
  for (SavedRouteEntry& e : mgr.savedRoutes) e = SavedRouteEntry{};
  mgr.values = PageMgrValues{};
  mgr.fixEntries60[1] = PageMgrFixEntry{};
  mgr.flags = PageMgrFlags{};
  mgr.handlerBytes[20] = mgr.optionFlags[4] = mgr.handlerFlags[0] = 0;
  mgr.selectedPerfValue = 0;
  mgr.handlerIntV8 = 0;
  for (Page37Entry& e : altn.pilot) e = Page37Entry{};
  for (Page37Entry& e : altn.nearest) e = Page37Entry{};
  altn.listSelect = altn.chosenLine = 0;

  ASSERT_EQ(SNAPloadFile("a.snp", dir.Str().c_str()), 0) << ::testing::PrintToString(messages.Texts());
  EXPECT_EQ(Bytes(left), leftBytes);
  EXPECT_EQ(Bytes(mgr.rightState), rightBytes);
  EXPECT_EQ(fmc->planManager.Leg(left.directLeg), head);
  EXPECT_EQ(NdbDatabase.Get(left.identCandidates[5][1]),
            reinterpret_cast<const NdbRecord*>(NDBfindAirport("LSXC", nullptr)));
  EXPECT_TRUE(left.procedureList.entries[3].IsNull());
  EXPECT_EQ(Bytes(mgr.savedRoutes), linesBytes);
  EXPECT_EQ(+mgr.values.value5, 9);
  EXPECT_EQ(+mgr.fixEntries60[1].latitude, 3.0f);
  EXPECT_EQ(mgr.flags.flags[2], 1);
  EXPECT_EQ(mgr.handlerBytes[20], 1);
  EXPECT_EQ(mgr.optionFlags[4], 1);
  EXPECT_EQ(mgr.handlerFlags[0], 1);
  EXPECT_EQ(mgr.selectedPerfValue, 99.0f);
  EXPECT_EQ(mgr.handlerIntV8, 5);
  EXPECT_EQ(Bytes(altn.pilot), altnPilot);
  EXPECT_EQ(Bytes(altn.nearest), altnNearest);
  EXPECT_EQ(altn.listSelect, 1);
  EXPECT_EQ(altn.chosenLine, 3);

  // Two saves of an unchanged FMC are the same bytes.
  ASSERT_EQ(SNAPsaveFile("b.snp", dir.Str().c_str()), 0);
  ASSERT_EQ(SNAPsaveFile("c.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(dir.Read("b.snp"), dir.Read("c.snp"));
}

TEST_F(PageSnapshotTest, TheFixEntriesNavaidSlotsMarksDateAndTogglesComeBack) {
  CPAGEMGR& mgr = fmc->pageManager;
  CPAGE20& navData = *mgr.Find<CPAGE20>();
  CPAGE39& navaids = *mgr.Find<CPAGE39>();
  FmcFixPageEntry& fix = fmc->pageValues.fixEntries[1];
  PilotWaypoint* pilot = fmc->planManager.AllocPilotWaypoint(kPilotLatLon);
  ASSERT_NE(pilot, nullptr);
  TextCopy(pilot->ident, "MINE");
  TextCopy(fix.ident, "XMD");
  fix.latitude = 47.25f;
  fix.lines[1].radial = 90.0f;
  fix.lines[1].kind = 1;
  fix.abeamRequested = 1;
  fix.symbol = 4;
  navData.navaidSlots[0] = fmc->planManager.FixRef(NDBfindVhf("XBV", nullptr));
  navData.navaidSlots[3] = fmc->planManager.FixRef(pilot);
  navData.slotMarks[0] = 2;
  navData.date = CduPageDate{0, 15, 26};
  navaids.toggles[1] = 0;
  const auto fixBytes = Bytes(fix);
  ASSERT_EQ(SNAPsaveFile("d.snp", dir.Str().c_str()), 0);

  fix = FmcFixPageEntry{};
  for (auto& slot : navData.navaidSlots) slot = {};
  navData.slotMarks[0] = 0;
  navData.date = CduPageDate{};
  navaids.toggles[1] = 1;
  ASSERT_EQ(SNAPloadFile("d.snp", dir.Str().c_str()), 0) << ::testing::PrintToString(messages.Texts());
  EXPECT_EQ(Bytes(fix), fixBytes);
  EXPECT_EQ(navData.Slot(*fmc, 0), reinterpret_cast<const NdbRecord*>(NDBfindVhf("XBV", nullptr)));
  EXPECT_EQ(navData.Slot(*fmc, 3), reinterpret_cast<const NdbRecord*>(fmc->planManager.PilotWaypointAt(0)));
  EXPECT_EQ(navData.slotMarks[0], 2);
  EXPECT_EQ(navData.SecondModeDate().day, 15);
  EXPECT_EQ(navData.SecondModeDate().month, 0);
  EXPECT_EQ(navaids.toggles[1], 0);
  // The DME slot is kept out of the radio update.
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(NdbDatabase.Get(fmc->excludedNavaidA), NDBfindVhf("XBV", nullptr));
  EXPECT_TRUE(fmc->excludedNavaidB.IsNull());
}

}  // namespace
