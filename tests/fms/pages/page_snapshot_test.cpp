// The page manager in snapshots: both page states with their references,
// the manager's own fields and records, and page 37's object.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "exec/fixed_text.h"
#include "fms/pages/approach_ref_page.h"
#include "fms/pages/climb_page.h"
#include "fms/pages/cruise_page.h"
#include "fms/pages/departure_arrival.h"
#include "fms/pages/descent_forecast_page.h"
#include "fms/pages/fix_page.h"
#include "fms/pages/hold_page.h"
#include "fms/pages/ident_pages.h"
#include "fms/pages/legs_page.h"
#include "fms/pages/nav_data_page.h"
#include "fms/pages/nav_perf_page.h"
#include "fms/pages/nav_radio_pages.h"
#include "fms/pages/offset_page.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/pos_init_page.h"
#include "fms/pages/pos_ref_pages.h"
#include "fms/pages/progress_page.h"
#include "fms/pages/route_page.h"
#include "fms/pages/saved_routes.h"
#include "fms/pages/speed_limits_page.h"
#include "fms/pages/takeoff_ref_page.h"
#include "fms/pages/thrust_limit_pages.h"
#include "ndb/finders.h"
#include "ndb/nav_links.h"
#include "ndb/store.h"
#include "pages_fixture.h"
#include "snap/snap_file.h"
#include "snap/snap_transfer.h"
#include "support/temp_dir.h"

namespace {

// Fixture for round trips of the page manager through snapshots. A test gives the page objects
// known values, saves them, overwrites them in place and restores, so that a member the record
// misses keeps the overwritten value and fails its check. Some tests go through snapshot files,
// which restore the whole FMC; others hand a Snap call to the memory functions, which keeps the
// record in a vector where its size and offsets can be examined. SetUp prepares the snapshot side
// before StartUp, so the tests can save as soon as they begin.
class PageSnapshotTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    // The navigation links and the scratch folder are in place before StartUp and so before the
    // first save or load. The scratch folder is the test's own temporary one, which also takes the
    // snapshot files.
    SNAPuseNavLinks();
    SNAPsetScratchFolder(dir.Str().c_str());
    StartUp();
  }
  // Finds an airport of the test database and turns its address into an offset in the database
  // arena, which is what a Ref32 holds. T only gives the type of the reference:
  // Ref<NdbRecord>("LSXB") still points at an airport, but fits a member that takes general
  // records. The airport must exist, since the result of the lookup goes straight into OffsetOf.
  template <class T>
  static Ref32<T> Ref(const char* airport) {
    return Ref32<T>{NdbDatabase.arena.OffsetOf(NDBfindAirport(airport, nullptr))};
  }
  // Copies the object as it lies in memory, padding included, so that one comparison covers every
  // member, also those no test names. The parameter is a reference, so an array passed here does
  // not decay to a pointer, and sizeof covers all its elements.
  template <class T>
  static std::vector<uint8_t> Bytes(const T& record) {
    const auto* b = reinterpret_cast<const uint8_t*>(&record);
    return {b, b + sizeof record};
  }

  // Being a member, the folder exists before SetUp hands its path on, and it lives until the
  // fixture is destroyed, after the last load of the test.
  TempDir dir{"pagesnap"};
};

TEST_F(PageSnapshotTest, PageStatesRecordsAndPageObjectsComeBack) {
  CPAGEMGR& mgr = fmc->pageManager;
  CPAGE37& altn = *mgr.Find<CPAGE37>();
  // A reference into the manager, not a copy: the memset, the assignments and the later reset all
  // act on the state that the snapshot saves.
  CduPageState& left = mgr.leftState;
  // Every plain byte of the state set, so a field the record misses shows;
  // then every reference null or valid.
  std::memset(static_cast<void*>(&left), 0xA5, sizeof left);
  // The fill pattern has to leave the references before the save. Read as an offset, 0xA5 bytes
  // lead to no leg or record, and a snapshot has to resolve a reference in order to write it.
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
  // The first leg of plan 1 becomes the direct leg and the one after it the pending leg. The check
  // after the load compares addresses, so the restored reference must lead to the same place in
  // the leg storage, not just to a leg with equal contents.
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
  // A slot well inside the two-dimensional array, set together with its kind at the same indices.
  // The remaining candidates stay null, so a restore that shifted the array would put the record
  // in the wrong slot.
  left.identCandidates[5][1] = Ref<NdbRecord>("LSXC");
  left.identCandidateKinds[5][1] = 'A';
  left.procedureList.count = 4;  // a count the list does not hold: the list is saved whole
  left.interceptCourse = 123.5f;
  TextCopy(left.pendingEntry, "LSXA");
  left.fix57.latitude = 47.5f;
  TextCopy(left.fix57.referenceIdent, "LSXB");
  left.fix57.value13 = -4;
  left.int85 = 85;
  // The right state gets other values than the left one, page 41 against kAltnPage, so a record
  // that mixed up the two sides would fail both byte comparisons.
  mgr.rightState.currentPageId = 41;
  mgr.rightState.holdSelect = 1;
  // Elements 3 and 9 rather than the first, so that saving only the start of the array would not
  // be enough.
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
  // Pilot entry 2 and nearest entry 4 carry different members, a reference with a distance in one
  // and a wind in the other. The two arrays are compared separately, so they cannot stand in for
  // each other.
  altn.pilot[2].airport = Ref<NdbAirport>("LSXC");
  altn.pilot[2].distance = 12;
  altn.pilot[2].distanceMode = 2;
  altn.nearest[4].wind.speed = 30;
  altn.listSelect = 1;
  altn.chosenLine = 3;

  // The expected bytes are taken before the save, not after it. A save that altered the state
  // while writing it would therefore fail the comparison too.
  const auto leftBytes = Bytes(left), rightBytes = Bytes(mgr.rightState);
  const auto linesBytes = Bytes(mgr.savedRoutes), altnPilot = Bytes(altn.pilot),
             altnNearest = Bytes(altn.nearest);
  // Zero means success. The test stops on a failure here, as without the file the load would have
  // nothing to restore.
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);

  // Through the references, this clears the state in the manager itself. If the load did nothing,
  // the default values would meet the saved pattern and the comparison would fail.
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

  // On a failed load the texts posted as messages are printed with the failure, since the return
  // code alone says little about the cause.
  ASSERT_EQ(SNAPloadFile("a.snp", dir.Str().c_str()), 0) << ::testing::PrintToString(messages.Texts());
  EXPECT_EQ(Bytes(left), leftBytes);
  EXPECT_EQ(Bytes(mgr.rightState), rightBytes);
  EXPECT_EQ(fmc->planManager.Leg(left.directLeg), head);
  // Get turns the restored offset into a record pointer. The cast only makes the two pointer types
  // equal; the comparison is by address, so it must be the very airport the database lookup finds.
  EXPECT_EQ(NdbDatabase.Get(left.identCandidates[5][1]),
            reinterpret_cast<const NdbRecord*>(NDBfindAirport("LSXC", nullptr)));
  // Entry 3 lies within the count of 4 but was null when saved. It must come back as null, neither
  // dropped nor turned into a reference to some record.
  EXPECT_TRUE(left.procedureList.entries[3].IsNull());
  EXPECT_EQ(Bytes(mgr.savedRoutes), linesBytes);
  // The unary plus makes a temporary. EXPECT_EQ takes its arguments by reference, and a member of
  // a packed record cannot be bound to one.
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
  // Only the name differs between the two calls. The contents would differ if the file held its
  // own name, or if the first save changed anything that the second one writes.
  ASSERT_EQ(SNAPsaveFile("c.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(dir.Read("b.snp"), dir.Read("c.snp"));
}

TEST_F(PageSnapshotTest, TheFixEntriesNavaidSlotsMarksDateAndTogglesComeBack) {
  CPAGEMGR& mgr = fmc->pageManager;
  CPAGE20& navData = *mgr.Find<CPAGE20>();
  CPAGE39& navaids = *mgr.Find<CPAGE39>();
  // The fix entry lives in fmc->pageValues, outside the page manager, so this test also covers
  // state that the pages use but do not own.
  FmcFixPageEntry& fix = fmc->pageValues.fixEntries[1];
  // This has to be the first pilot waypoint the test allocates: after the load it is looked up
  // again as number 0. A null result means no waypoint could be had, hence the assertion before
  // the pointer is used.
  PilotWaypoint* pilot = fmc->planManager.AllocPilotWaypoint(kPilotLatLon);
  ASSERT_NE(pilot, nullptr);
  TextCopy(pilot->ident, "MINE");
  TextCopy(fix.ident, "XMD");
  fix.latitude = 47.25f;
  fix.lines[1].radial = 90.0f;
  fix.lines[1].kind = 1;
  fix.abeamRequested = 1;
  fix.symbol = 4;
  // FixRef serves both kinds of fix, a VHF navaid of the database in slot 0 and a waypoint made by
  // the pilot in slot 3. The two lie in different storage, so both have to survive as references.
  // Slots 1 and 2 are not set.
  navData.navaidSlots[0] = fmc->planManager.FixRef(NDBfindVhf("XBV", nullptr));
  navData.navaidSlots[3] = fmc->planManager.FixRef(pilot);
  navData.slotMarks[0] = 2;
  navData.date = CduPageDate{0, 15, 26};
  // The saved value is 0 here, and the toggle is set to 1 before the load. This way the test shows
  // that a zero is written back as well, not only values that are switched on.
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
  // The pilot waypoint is fetched anew from the manager instead of through the old pointer,
  // because the load restores the pilot waypoints too and the slot must agree with what the
  // manager holds afterwards.
  EXPECT_EQ(navData.Slot(*fmc, 3), reinterpret_cast<const NdbRecord*>(fmc->planManager.PilotWaypointAt(0)));
  EXPECT_EQ(navData.slotMarks[0], 2);
  // The date was given as {0, 15, 26}, with the month first, so the day is 15 and the month 0.
  // Exchanged members would show at once.
  EXPECT_EQ(navData.SecondModeDate().day, 15);
  EXPECT_EQ(navData.SecondModeDate().month, 0);
  EXPECT_EQ(navaids.toggles[1], 0);
  // The DME slot is kept out of the radio update.
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(NdbDatabase.Get(fmc->excludedNavaidA), NDBfindVhf("XBV", nullptr));
  EXPECT_TRUE(fmc->excludedNavaidB.IsNull());
}

// The take-off object (pages 27, 44 and 32) and the thrust-limit object
// (pages 31 and 42) come back whole, the values they keep in the
// performance entries and the runway reference included.
TEST_F(PageSnapshotTest, TheTakeoffAndThrustLimitObjectsComeBack) {
  CPAGEMGR& mgr = fmc->pageManager;
  CPAGE27& t = *mgr.Find<CPAGE27>();
  CPAGE31& n1 = *mgr.Find<CPAGE31>();
  // Part of what these two pages keep stands in the shared performance entries. The tables below
  // therefore mix members of t, n1 and e, and the restore must bring back all three.
  FmcPerformanceEntries& e = fmc->pageValues.perfEntries;
  const NdbRunway* runway = NDBfindRunway("RW32", "LSXA", nullptr);
  ASSERT_NE(runway, nullptr);
  // Every member a distinct value; each is set, saved, overwritten and
  // expected back.
  const std::vector<std::pair<int32_t*, int32_t>> ints = {{&t.drawnSpeeds[0], 131},
                                                          {&t.drawnSpeeds[1], 136},
                                                          {&t.drawnSpeeds[2], 141},
                                                          {&t.previousAssumedC, 44},
                                                          {&t.assumedF, 113},
                                                          {&t.assumedC, 45},
                                                          {&t.flaps, 15},
                                                          {&t.speeds[0], 140},
                                                          {&t.speeds[1], 145},
                                                          {&t.speeds[2], 150},
                                                          {&t.runwayOffset, 2500},
                                                          {&t.runwayValue, 5000},
                                                          {&t.lowerHeight, 900},
                                                          {&t.upperHeight, 2800},
                                                          {&t.takeoffOat.fahrenheit, 59},
                                                          {&t.takeoffOat.celsius, 15}};
  // Each table pairs the address of a member with its value and serves three times: to write, to
  // compare after the load and, by its addresses alone, to overwrite. A member added to the record
  // needs one more row here and nothing else.
  const std::vector<std::pair<uint8_t*, uint8_t>> bytes = {{&t.previousOnGround, 1},
                                                           {&t.speedsNotice, 1},
                                                           {&t.assumedState, 2},
                                                           {&t.speedsPending, 1},
                                                           {&t.positionCode, 9},
                                                           {&t.performanceCode, 7},
                                                           {&t.routeCode, 4},
                                                           {&t.runwayCode, 5},
                                                           {&t.preflightComplete, 1},
                                                           {&t.computedToggle, 1},
                                                           {&t.weightState, 3},
                                                           {&t.tableInputState, 3},
                                                           {&t.headingState, 3},
                                                           {&t.slopeDown, 1},
                                                           {&t.slopeState, 3},
                                                           {&t.runwayCondition, 2},
                                                           {&t.preflightStatus, 7},
                                                           {&t.modificationFlag, 1},
                                                           {&t.positionUpdateRequest, 2},
                                                           {&t.heightState, 3},
                                                           {&t.previousOnGroundShown, 1},
                                                           {&t.windowToggle, 1},
                                                           {&t.lowerState, 3},
                                                           {&t.upperState, 3},
                                                           {&t.windowOffered, 1},
                                                           {&t.windowKept, 0},
                                                           {&t.takeoffOat.state, kOatEntered},
                                                           {&e.takeoffDerateSelect, 2},
                                                           {&n1.altitudeEntered, 1},
                                                           {&n1.assumedChanged, 1},
                                                           {&e.thrustModeRequest, 3},
                                                           {&e.climbModeRequest, 8},
                                                           {&e.climbDerateFlag, 1}};
  const std::vector<std::pair<float*, float>> floats = {
      {&t.liftoffTimer, 3.5f},    {&t.takeoffWeight, 151.5f},     {&t.tableInput, 22.5f},
      {&t.tableResult, 4.25f},    {&t.runwayHeading, 318.0f},     {&t.slope, 1.5f},
      {&t.windDirection, 270.0f}, {&t.windSpeed, 15.0f},          {&t.height, 1200.0f},
      {&n1.altitude, 2500.0f},    {&e.assumedTemperature, 104.0f}};
  // The pairs are const, but that freezes only the pointer itself, not the member it points to, so
  // the loops can write through it.
  for (const auto& [p, v] : ints) *p = v;
  for (const auto& [p, v] : bytes) *p = v;
  for (const auto& [p, v] : floats) *p = v;
  // These members fit none of the three tables: a double, a reference and two unit characters.
  // They are set, cleared and checked one by one.
  t.originTemperature = 12.75;
  t.rememberedRunway = NdbDatabase.arena.RefOf(runway);
  t.takeoffOat.unit = 'C';
  e.assumedTempUnit = 'F';
  ASSERT_EQ(SNAPsaveFile("t.snp", dir.Str().c_str()), 0);

  // The fillers -7, 0x55 and -1.0f do not occur among the numbers in the tables. A member that the
  // load leaves alone is then sure to differ, also one whose saved value is 0, such as windowKept.
  for (const auto& [p, v] : ints) *p = -7;
  for (const auto& [p, v] : bytes) *p = 0x55;
  for (const auto& [p, v] : floats) *p = -1.0f;
  t.originTemperature = 0;
  t.rememberedRunway = {};
  t.takeoffOat.unit = e.assumedTempUnit = 0;
  ASSERT_EQ(SNAPloadFile("t.snp", dir.Str().c_str()), 0) << ::testing::PrintToString(messages.Texts());
  // The index in the failure text is the row in the table, which is the quickest way to the member
  // that did not come back.
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(*ints[i].first, ints[i].second) << "int " << i;
  for (size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(*bytes[i].first, bytes[i].second) << "byte " << i;
  for (size_t i = 0; i < floats.size(); ++i) EXPECT_EQ(*floats[i].first, floats[i].second) << "float " << i;
  EXPECT_EQ(t.originTemperature, 12.75);
  EXPECT_EQ(NdbDatabase.Get(t.rememberedRunway), runway);
  EXPECT_EQ(t.takeoffOat.unit, 'C');
  EXPECT_EQ(e.assumedTempUnit, 'F');
  // The restore is no change of the take-off temperature.
  EXPECT_EQ(t.takeoffOat.previousCelsius, 15);
}

// The performance-initialisation object (pages 2 and 43): the entries and
// their executed copies come back, so a restored trainer flies on the
// weights and cruise altitude the snapshot was flown with.
TEST_F(PageSnapshotTest, ThePerformanceInitialisationComesBack) {
  CPAGE02& p = *fmc->pageManager.Find<CPAGE02>();
  // An entry and its executed copy get close but different values, such as 117.3 and 117.4 for the
  // gross weight or 4.5 and 4.6 for the reserve. A record that wrote one of them twice or
  // exchanged them would fail.
  const std::vector<std::pair<float*, float>> floats = {
      {&p.grossWeight, 117.3f},       {&p.grossWeightActive, 117.4f},  {&p.weightPairValue, 2.5f},
      {&p.fuelQuantityScaled, 20.0f}, {&p.zeroFuelWeight, 97.3f},      {&p.zeroFuelWeightActive, 97.2f},
      {&p.fuelReserve, 4.5f},         {&p.fuelReserveActive, 4.6f},    {&p.cruiseIsaDeviationC, 3.0f},
      {&p.cruiseIsaDeviationF, 5.4f}, {&p.cruiseTemperatureF, -65.0f}, {&p.pageTransitionAltitude, 18000.0f},
      {&p.fuelHoldTimer, 12.5f}};
  const std::vector<std::pair<int32_t*, int32_t>> ints = {
      {&p.perfIndexEntry, 45},      {&p.perfIndexEntryActive, 44}, {&p.cruiseAltitude, 35000},
      {&p.maxAltitudeShown, 37100}, {&p.cruiseWind[0], 270},       {&p.cruiseWind[1], 85}};
  const std::vector<std::pair<uint8_t*, uint8_t>> bytes = {
      {&p.fuelEntered, 1},      {&p.transitionEntered, 1}, {&p.perfInitComplete, 1},
      {&p.perfInitModified, 1}, {&p.perfInitExecuted, 1},  {&p.perfInitCompletePrev, 1}};
  for (const auto& [at, v] : floats) *at = v;
  for (const auto& [at, v] : ints) *at = v;
  for (const auto& [at, v] : bytes) *at = v;
  // This is deliberately no conversion of the -65.0 in cruiseTemperatureF, as -54.25 C would be
  // -65.65 F. Both members must therefore come from the record; computing one from the other would
  // not pass.
  p.cruiseTemperatureC = -54.25;
  std::vector<uint8_t> record;
  // The same Snap call saves here and restores below. The order in which it visits the members is
  // thus the format of the record, and the two directions cannot drift apart.
  ASSERT_TRUE(SNAPsaveToMemory([&] { p.Snap(); }, &record));
  // The size pins the format. A member added to Snap or taken out changes it, and records written
  // earlier would then be read out of step unless the version tells the two forms apart.
  EXPECT_EQ(record.size(), 105u);

  for (const auto& [at, v] : floats) *at = -1.0f;
  for (const auto& [at, v] : ints) *at = -7;
  for (const auto& [at, v] : bytes) *at = 0;
  p.cruiseTemperatureC = 0;
  ASSERT_TRUE(SNAPrestoreFromMemory(record, [&] { p.Snap(); }));
  for (size_t i = 0; i < floats.size(); ++i) EXPECT_EQ(*floats[i].first, floats[i].second) << "float " << i;
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(*ints[i].first, ints[i].second) << "int " << i;
  for (size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(*bytes[i].first, bytes[i].second) << "byte " << i;
  EXPECT_EQ(p.cruiseTemperatureC, -54.25);
}

// The two records' layouts: their sizes and where members stand, and what
// files of older versions hold (the runway value from version 7, the climb
// request from version 8); a member an older file lacks keeps its value.
TEST_F(PageSnapshotTest, TheTakeoffAndThrustLimitRecordLayouts) {
  CPAGEMGR& mgr = fmc->pageManager;
  CPAGE27& t = *mgr.Find<CPAGE27>();
  CPAGE31& n1 = *mgr.Find<CPAGE31>();
  FmcPerformanceEntries& e = fmc->pageValues.perfEntries;
  t.rememberedRunway = {};  // a null link is one byte
  t.windowKept = 0x11;
  t.flaps = 25;
  t.liftoffTimer = 2.0f;
  t.originTemperature = -3.5;
  t.runwayValue = 4200;
  t.speeds[0] = 141, t.speeds[1] = 146, t.speeds[2] = 152;
  t.speedsPending = 0x22;
  e.takeoffDerateSelect = 1;
  // Saves with the record format of a given version. The version is set inside the callback,
  // directly before the members are visited, so it holds for this record whatever value the memory
  // save put there first.
  auto save = [](int version, const std::function<void()>& snap) {
    std::vector<uint8_t> image;
    // EXPECT and not ASSERT, because ASSERT leaves with a plain return, which does not compile in
    // a lambda that returns a vector. After a failure the size checks of the callers stop the
    // test.
    EXPECT_TRUE(SNAPsaveToMemory(
        [&] {
          SnapVersion = static_cast<int16_t>(version);
          snap();
        },
        &image));
    return image;
  };
  // The version must be the one the image was saved with, as it decides which members are read.
  // The result goes back to the caller, which can assert on it.
  auto restore = [](int version, const std::vector<uint8_t>& image, const std::function<void()>& snap) {
    return SNAPrestoreFromMemory(image, [&] {
      SnapVersion = static_cast<int16_t>(version);
      snap();
    });
  };
  // Reads a value at any byte offset. The members follow each other without padding, for example
  // an int at offset 35, so memcpy is used instead of a cast pointer. The last argument gives only
  // the type: 0.0f reads a float, 0.0 a double, int32_t{} an int. The caller must have checked the
  // size first.
  auto at = [](const std::vector<uint8_t>& image, size_t offset, auto value) {
    decltype(value) read{};
    std::memcpy(&read, image.data() + offset, sizeof read);
    return read;
  };
  const std::vector<uint8_t> v8 = save(8, [&] { t.Snap(); });
  // Every offset below depends on the null runway reference set above; a reference to a real
  // runway takes more bytes and would move what follows it.
  ASSERT_EQ(v8.size(), 157u);
  EXPECT_EQ(v8[0], 0x11);                  // #60 window kept
  EXPECT_EQ(at(v8, 20, 0.0f), 2.0f);       // #8 liftoff timer
  EXPECT_EQ(at(v8, 35, int32_t{}), 25);    // #16 flaps
  EXPECT_EQ(at(v8, 96, int32_t{}), 4200);  // #45 runway value
  EXPECT_EQ(v8[100], 1);                   // #27 derate selection
  EXPECT_EQ(at(v8, 107, 0.0), -3.5);       // #5 origin temperature
  // The speeds are stored as first, third, second: 141 at 144, 152 at 148 and 146 at 152. The
  // three different values make this order visible. The pending flag at 156 is the last byte and
  // closes the 157.
  EXPECT_EQ(at(v8, 144, int32_t{}), 141);  // #17 first speed
  EXPECT_EQ(at(v8, 148, int32_t{}), 152);  // #19 third speed
  EXPECT_EQ(at(v8, 152, int32_t{}), 146);  // #18 second speed
  EXPECT_EQ(v8[156], 0x22);                // #20 speeds pending
  const std::vector<uint8_t> v6 = save(6, [&] { t.Snap(); });
  // Version 6 lacks the four bytes of the runway value, so 157 - 4 = 153, and the derate selection
  // moves from offset 100 to 96.
  ASSERT_EQ(v6.size(), 153u);
  EXPECT_EQ(v6[96], 1);  // the derate selection follows the runway heading
  // The value is changed after the save. Reading the version 6 record must leave it at 777; 4200
  // could only come from a record that holds the member.
  t.runwayValue = 777;
  ASSERT_TRUE(restore(6, v6, [&] { t.Snap(); }));
  EXPECT_EQ(t.runwayValue, 777);
  EXPECT_EQ(t.flaps, 25);

  // Marker values such as 0x33 and 0x44 make neighbouring single bytes distinguishable, where
  // plain flags of 1 would look the same at any offset.
  n1.altitudeEntered = 1, n1.altitude = 3000.0f, n1.assumedChanged = 0x33;
  e.climbDerateFlag = 0x44, e.assumedTemperature = 40.0f, e.climbModeRequest = 9, e.assumedTempUnit = 'C';
  e.thrustModeRequest = 10;
  const std::vector<uint8_t> limits8 = save(8, [&] { n1.Snap(); });
  // Six single bytes and two floats: 6 + 2 * 4 = 14. The last float begins at offset 10 and ends
  // the record.
  ASSERT_EQ(limits8.size(), 14u);
  EXPECT_EQ(limits8[1], 0x44);                // #7 climb derate deleted
  EXPECT_EQ(at(limits8, 2, 0.0f), 40.0f);     // #6 assumed temperature
  EXPECT_EQ(limits8[6], 9);                   // #4 climb request
  EXPECT_EQ(limits8[7], 'C');                 // #5 unit
  EXPECT_EQ(limits8[8], 0x33);                // #8 assumed changed
  EXPECT_EQ(limits8[9], 10);                  // #3 rating request
  EXPECT_EQ(at(limits8, 10, 0.0f), 3000.0f);  // #2 altitude
  const std::vector<uint8_t> limits7 = save(7, [&] { n1.Snap(); });
  // Version 7 lacks only the one byte of the climb request at offset 6, and everything behind it
  // moves up by one.
  ASSERT_EQ(limits7.size(), 13u);
  e.climbModeRequest = 7;
  ASSERT_TRUE(restore(7, limits7, [&] { n1.Snap(); }));
  // The request keeps the 7 set after the save, not the 9 it had at the save. The altitude stands
  // last in the record, so a reader that took a byte for the missing request would not get 3000
  // out of it.
  EXPECT_EQ(e.climbModeRequest, 7);
  EXPECT_EQ(n1.altitude, 3000.0f);
}

// The climb and cruise pages' three sets each (working, active and the third
// of the layout), and the legs, route and progress objects: a restored FMC
// flies on with the speed limit, restrictions and cruise entries of the
// snapshot, not those of the moment (a climb restored below 10,000 ft got
// its 250 kt limit back only with the climb page's record).
TEST_F(PageSnapshotTest, TheClimbCruiseLegsRouteAndProgressObjectsComeBack) {
  CPAGEMGR& mgr = fmc->pageManager;
  CPAGE11& climb = *mgr.Find<CPAGE11>();
  CPAGE05& cruise = *mgr.Find<CPAGE05>();
  CPAGE07& legs = *mgr.Find<CPAGE07>();
  CPAGE08& route = *mgr.Find<CPAGE08>();
  CPAGE64& progress = *mgr.Find<CPAGE64>();
  // The sets are reached through pointers, so one loop can fill, clear and compare the same member
  // in all three. The position in the array is also the set number in the failure texts.
  ClimbValues* climbSets[3] = {&climb.working, &climb.active, &climb.third};
  CruiseValues* cruiseSets[3] = {&cruise.working, &cruise.active, &cruise.third};
  for (int k = 0; k < 3; ++k) {
    ClimbValues& c = *climbSets[k];
    // Adding k keeps the sets apart: the limit speeds are 250, 251 and 252, the cruise altitudes
    // 12000, 12001 and 12002. Were the sets restored in another order, the byte comparison would
    // fail.
    c.limitAltitude = 10000.0f + k, c.limitSpeed = 250 + k;
    c.restrictionAltitude = 6000.0f, c.restrictionSpeed = 220;
    c.cruiseAltitude = 12000 + k, c.cruiseAltitudeState = 1, c.speedMode = kClimbModeSelected;
    c.selectedSpeed = 280.0f, c.selectedMach = 0.74f, c.econSpeed = 290.0f, c.econMach = 0.76f;
    c.targetSpeed = 280.0f, c.targetMach = 0.74f, c.modeSpeed = 240.0f, c.modeMach = 0.7f;
    c.timeSpeed = 300.0f, c.timeMach = 0.78f, c.sideSpeed = 210.0f, c.sideMach = 0.6f;
    c.titleKind = 2, c.modified = kClimbModLimit, c.editedRoute = 1, c.sideMode = kSideLeft;
    CruiseValues& v = *cruiseSets[k];
    v.cruiseAltitude = 12000 + k, v.cruiseAltitudeState = 2, v.speedMode = 3, v.targetMach = 0.72f;
    v.targetSpeed = 270.0f, v.econSpeed = 275.0f, v.econMach = 0.73f, v.selectedSpeed = 265.0f;
    // The -999.0f beside ordinary speeds must pass through unchanged; the record may not treat it
    // differently from any other number.
    v.selectedMach = -999.0f, v.timeSpeed = 260.0f, v.timeMach = 0.7f, v.stepAltitude = 14000;
    v.stepState = 1, v.windState = 1, v.restrictionAltitude = 11000.0f, v.restrictionSpeed = 240;
    v.modified = 16, v.enteredWind[0] = 270, v.enteredWind[1] = 45 + k, v.editedRoute = 2;
    v.mode5Speed = 255.0f, v.mode5Mach = 0.71f, v.climbModeSpeed = 250.0f, v.climbModeMach = -999.0f;
    v.sideSpeed = 230.0f, v.sideMach = 0.65f, v.sideMode = kSideRight;
  }
  // The climb and cruise pages have members of the same name. They get different values, phases 3
  // and 4 and altitudes 12000 and 8000, so one page cannot receive the record of the other
  // unnoticed.
  climb.phaseBefore = 3, climb.lastSelectedAltitude = 12000.0f;
  cruise.phaseBefore = 4, cruise.directionBefore = 2, cruise.lastSelectedAltitude = 8000.0f;
  legs.navLimit = 1.5f, legs.navLimitDefault = 2.0f, legs.navLimitEntered = 1, legs.navLimitVariant = 5;
  legs.lastFccMode = 13, legs.abeamPrompt = 1, legs.keepPageOnShow = 1, legs.holdLineCopied = 1;
  legs.presentPositionFix.latitude = 47.25f, legs.presentPositionFix.longitude = 7.5f;
  TextCopy(route.routeFileName, "LSXALSXB");
  route.routeFileState = 2, route.offsetAlertPosted = 1;
  TextCopy(progress.last.ident, "DA32");
  progress.last.altitude = 8000, progress.last.time = 43200, progress.last.fuel = 12.5f;

  // Copies of the bytes, since the pointers above lead to the live sets, which are cleared before
  // the restore.
  std::vector<std::vector<uint8_t>> climbBytes, cruiseBytes;
  for (int k = 0; k < 3; ++k)
    climbBytes.push_back(Bytes(*climbSets[k])), cruiseBytes.push_back(Bytes(*cruiseSets[k]));
  const auto legsFix = Bytes(legs.presentPositionFix), last = Bytes(progress.last);
  std::vector<uint8_t> record;
  // The manager's own Snap is called here, not that of one page. The test thus also requires the
  // manager to pass the call on to each of these page objects, in the same order for saving and
  // restoring.
  ASSERT_TRUE(SNAPsaveToMemory([&] { mgr.Snap(); }, &record));

  for (int k = 0; k < 3; ++k) *climbSets[k] = ClimbValues{}, *cruiseSets[k] = CruiseValues{};
  // The altitudes are set to -10000 rather than 0, and in both pages alike, so that only the
  // record can tell them apart again.
  climb.phaseBefore = 0, climb.lastSelectedAltitude = -10000.0f;
  cruise.phaseBefore = 0, cruise.directionBefore = 0, cruise.lastSelectedAltitude = -10000.0f;
  legs.navLimit = legs.navLimitDefault = 0, legs.navLimitEntered = legs.navLimitVariant = 0;
  legs.lastFccMode = 0, legs.abeamPrompt = legs.keepPageOnShow = legs.holdLineCopied = 0;
  legs.presentPositionFix.latitude = legs.presentPositionFix.longitude = 0;
  route.routeFileName[0] = 0, route.routeFileState = route.offsetAlertPosted = 0;
  progress.last = ProgressLastWaypoint{};
  ASSERT_TRUE(SNAPrestoreFromMemory(record, [&] { mgr.Snap(); }));

  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Bytes(*climbSets[k]), climbBytes[k]) << "climb set " << k;
    EXPECT_EQ(Bytes(*cruiseSets[k]), cruiseBytes[k]) << "cruise set " << k;
  }
  EXPECT_EQ(climb.phaseBefore, 3);
  EXPECT_EQ(climb.lastSelectedAltitude, 12000.0f);
  EXPECT_EQ(cruise.phaseBefore, 4);
  EXPECT_EQ(cruise.directionBefore, 2);
  EXPECT_EQ(cruise.lastSelectedAltitude, 8000.0f);
  EXPECT_EQ(legs.navLimit, 1.5f);
  EXPECT_EQ(legs.navLimitDefault, 2.0f);
  EXPECT_EQ(legs.navLimitEntered, 1);
  EXPECT_EQ(legs.navLimitVariant, 5);
  EXPECT_EQ(legs.lastFccMode, 13);
  // The three flags were saved as 1 and cleared to 0, so the sum of 3 stands for all of them
  // having come back.
  EXPECT_EQ(legs.abeamPrompt + legs.keepPageOnShow + legs.holdLineCopied, 3);
  EXPECT_EQ(Bytes(legs.presentPositionFix), legsFix);
  EXPECT_STREQ(route.routeFileName, "LSXALSXB");
  EXPECT_EQ(route.routeFileState, 2);
  EXPECT_EQ(route.offsetAlertPosted, 1);
  EXPECT_EQ(Bytes(progress.last), last);
}

// The pages whose choices the aircraft flies: the approach flaps and speed,
// the route offset, the descent forecast, the speed limits, the hold and its
// exit, the active database range and the navigation performance entry. A
// restore brings back the snapshot's choices, not those of the moment.
TEST_F(PageSnapshotTest, TheApproachOffsetForecastLimitsHoldAndIdentObjectsComeBack) {
  CPAGEMGR& mgr = fmc->pageManager;
  CPAGE04& approach = *mgr.Find<CPAGE04>();
  CPAGE36& offset = *mgr.Find<CPAGE36>();
  CPAGE08& route = *mgr.Find<CPAGE08>();
  CPAGE26& forecast = *mgr.Find<CPAGE26>();
  CPAGE34& limits = *mgr.Find<CPAGE34>();
  CPAGE17& hold = *mgr.Find<CPAGE17>();
  CPAGE00& ident = *mgr.Find<CPAGE00>();
  CPAGE65& navPerf = *mgr.Find<CPAGE65>();
  // The exit state and the speed of the hold stand in fmc->pageValues, not in the hold page. They
  // are checked all the same, as the record made by the manager's Snap has to include them.
  FmcHoldValues& holdValues = fmc->pageValues.hold;

  approach.weightSource = 2, approach.approachWeight = 118.5f;
  approach.speedFlap15 = 150, approach.speedFlap30 = 141, approach.speedFlap40 = 137;
  approach.stateFlap30 = 3, approach.selectedFlaps = 30, approach.targetSpeed = 151;
  approach.windCorrectionEntered = 1, approach.windCorrection = 10;
  approach.enteredFlaps = 25, approach.enteredSpeed = 145;
  // The two definitions get different airports and different members, a start in the active one
  // and an end in the modified one, so an exchange of the two would show.
  offset.active.startFix = Ref<NdbRecord>("LSXA");
  offset.active.startLat = 47.0f;
  offset.modified.endFix = Ref<NdbRecord>("LSXB");
  offset.modified.startLon = 7.25f;
  offset.modificationBits = 5, offset.settleCounter = 3;
  // The modified offset differs from the active and executed ones in sign and size, 4.0 against
  // -2.0, as it does while a change awaits execution.
  route.offsetActive = -2.0f, route.offsetModified = 4.0f, route.offsetExecuted = -2.0f,
  route.offsetPossible = 1;
  ForecastSet* sets[2] = {&forecast.activeSet, &forecast.modifiedSet};
  for (int k = 0; k < 2; ++k) {
    ForecastSet& f = *sets[k];
    // The k in the last member of the row and in the transition value separates the sets: 60 and
    // 5000 in the active one, 61 and 5001 in the modified one.
    f.rows[1] = ForecastRow{24000, 270, 60 + k};
    f.transition = 5000 + k, f.secondAltitude = 9000, f.firstAltitude = 8000;
    f.temperature = -12.0f, f.unit = 'C', f.valueEntered = 1, f.value = 1013.0f;
  }
  forecast.modifiedFlag = 1;
  limits.activeSet.settingEntered = 1, limits.activeSet.setting = 20.0f;
  limits.activeSet.rows[2] = SpeedLimitRow{kLimitsLeftSpeed, {230.0f, 0.5f}, {320.0f, 0.8f}};
  // One value is enough to make the modified set differ from the active one; both are compared as
  // bytes, so the members left at their defaults count too.
  limits.modifiedSet.rows[0].right.mach = 0.79f;
  limits.modified = 1;
  hold.holdIndex = 2, hold.holdCount = 3, hold.efcTime = 43200, hold.entrySector = 2;
  hold.courseToHold = 95.0f, hold.distanceToHold = 12.5f, hold.exitTime = 43000.0f;
  hold.sector = 5, hold.inboundCourse = 27.0f, hold.radial = 207.0f, hold.turnDirection = 'L';
  hold.legTime = 1.5f, hold.legDistance = 6.0f, hold.legLengthKind = 1;
  hold.holdAtPositionPending = 1, hold.pendingHoldSpeed = 200.0f;
  holdValues.exitState = kHoldExitArmed, holdValues.speed = 210.0f;
  ident.activeCycle = 1;
  navPerf.entered = 1, navPerf.enteredValue = 120;

  const auto activeLimits = Bytes(limits.activeSet), modifiedLimits = Bytes(limits.modifiedSet);
  std::vector<uint8_t> record;
  ASSERT_TRUE(SNAPsaveToMemory([&] { mgr.Snap(); }, &record));

  // The pages are put back to their own markers for no entry, such as kApprNoWeight and
  // kApprNoFlaps, rather than to plain zeros. This is the state from which the restore has to
  // bring back the choices.
  approach.weightSource = 0, approach.approachWeight = kApprNoWeight;
  approach.speedFlap15 = approach.speedFlap30 = approach.speedFlap40 = approach.targetSpeed = kApprNoSpeed;
  approach.stateFlap30 = 1, approach.windCorrectionEntered = 0, approach.windCorrection = kApprWindCorrection;
  approach.enteredFlaps = kApprNoFlaps, approach.enteredSpeed = kApprNoSpeed;
  offset.active = offset.modified = OffsetDefinition{};
  offset.modificationBits = offset.settleCounter = 0;
  route.offsetActive = route.offsetModified = route.offsetExecuted = kPageNoOffset, route.offsetPossible = 0;
  forecast.activeSet = forecast.modifiedSet = ForecastSet{};
  forecast.modifiedFlag = 0;
  limits.activeSet = limits.modifiedSet = SpeedLimitSet{};
  limits.modified = 0;
  // The pointer is only remembered, not saved as a number in the record by this test and not
  // cleared below. An address is of no use in a file, so the page has to arrive at the same leg by
  // itself.
  FlightPlanLeg* const holdLeg = hold.holdLeg;
  hold.holdIndex = hold.holdCount = hold.entrySector = hold.sector = 0, hold.efcTime = -1;
  hold.courseToHold = hold.distanceToHold = hold.exitTime = hold.inboundCourse = hold.radial = 0;
  hold.turnDirection = 'R', hold.legTime = hold.legDistance = 0, hold.legLengthKind = 0;
  hold.holdAtPositionPending = 0, hold.pendingHoldSpeed = 0;
  // Clearing this separately is necessary: it is no part of the hold page, and without it the
  // checks of the exit state and speed would pass even if the record lacked them.
  holdValues = FmcHoldValues{};
  ident.activeCycle = 0;
  navPerf.entered = 0, navPerf.enteredValue = 0;
  ASSERT_TRUE(SNAPrestoreFromMemory(record, [&] { mgr.Snap(); }));

  EXPECT_EQ(approach.weightSource, 2);
  EXPECT_EQ(approach.approachWeight, 118.5f);
  EXPECT_EQ(approach.speedFlap15 + approach.speedFlap30 + approach.speedFlap40, 150 + 141 + 137);
  EXPECT_EQ(approach.stateFlap30, 3);
  EXPECT_EQ(approach.targetSpeed, 151);
  EXPECT_EQ(approach.windCorrectionEntered, 1);
  EXPECT_EQ(approach.windCorrection, 10);
  EXPECT_EQ(approach.enteredFlaps, 25);
  EXPECT_EQ(approach.enteredSpeed, 145);
  EXPECT_EQ(NdbDatabase.Get(offset.active.startFix),
            reinterpret_cast<const NdbRecord*>(NDBfindAirport("LSXA", nullptr)));
  EXPECT_EQ(NdbDatabase.Get(offset.modified.endFix),
            reinterpret_cast<const NdbRecord*>(NDBfindAirport("LSXB", nullptr)));
  EXPECT_EQ(offset.active.startLat, 47.0f);
  EXPECT_EQ(offset.modified.startLon, 7.25f);
  EXPECT_EQ(offset.modificationBits, 5);
  EXPECT_EQ(offset.settleCounter, 3);
  EXPECT_EQ(route.Offset(), -2.0f);
  EXPECT_EQ(route.offsetModified, 4.0f);
  EXPECT_EQ(route.offsetExecuted, -2.0f);
  EXPECT_EQ(route.offsetPossible, 1);
  for (int k = 0; k < 2; ++k) {
    const ForecastSet& f = *sets[k];
    EXPECT_EQ(+f.rows[1].altitude, 24000) << k;
    EXPECT_EQ(+f.rows[1].second, 60 + k) << k;
    EXPECT_EQ(+f.transition, 5000 + k) << k;
    // 9000 - 8000 = 1000 checks both altitudes in one line. The difference is already a temporary,
    // so it needs no further copy to be passed on.
    EXPECT_EQ(+f.secondAltitude - f.firstAltitude, 1000) << k;
    EXPECT_EQ(+f.temperature, -12.0f) << k;
    EXPECT_EQ(+f.unit, +'C') << k;
    EXPECT_EQ(+f.valueEntered, 1) << k;
    EXPECT_EQ(+f.value, 1013.0f) << k;
  }
  EXPECT_EQ(forecast.modifiedFlag, 1);
  EXPECT_EQ(Bytes(limits.activeSet), activeLimits);
  EXPECT_EQ(Bytes(limits.modifiedSet), modifiedLimits);
  EXPECT_EQ(limits.modified, 1);
  // The four numbers are compared as their sum, 12, after each was cleared to 0.
  EXPECT_EQ(hold.holdIndex + hold.holdCount + hold.entrySector + hold.sector, 2 + 3 + 2 + 5);
  EXPECT_EQ(hold.efcTime, 43200);
  EXPECT_EQ(hold.courseToHold, 95.0f);
  EXPECT_EQ(hold.distanceToHold, 12.5f);
  EXPECT_EQ(hold.exitTime, 43000.0f);
  EXPECT_EQ(hold.inboundCourse, 27.0f);
  EXPECT_EQ(hold.radial, 207.0f);
  EXPECT_EQ(hold.turnDirection, 'L');
  EXPECT_EQ(hold.legTime, 1.5f);
  EXPECT_EQ(hold.legDistance, 6.0f);
  EXPECT_EQ(hold.legLengthKind, 1);
  EXPECT_EQ(hold.holdAtPositionPending, 1);
  EXPECT_EQ(hold.pendingHoldSpeed, 200.0f);
  EXPECT_EQ(hold.holdLeg, holdLeg);  // found again from the route, not from the file
  EXPECT_EQ(holdValues.exitState, kHoldExitArmed);
  EXPECT_EQ(holdValues.speed, 210.0f);
  EXPECT_EQ(ident.activeCycle, 1);
  EXPECT_EQ(navPerf.entered, 1);
  EXPECT_EQ(navPerf.enteredValue, 120);
}

// The position pages, the procedure selections and the saved-route list:
// record keys of an airport, a gate, a runway and procedures come back as the
// same records, and a position update waiting for the position computation
// is not lost.
TEST_F(PageSnapshotTest, ThePositionProcedureAndRouteFileObjectsComeBack) {
  CPAGEMGR& mgr = fmc->pageManager;
  CPAGE03& posInit = *mgr.Find<CPAGE03>();
  CPAGE30& posRef = *mgr.Find<CPAGE30>();
  CDEPARR& depArr = *mgr.Find<CDEPARR>();
  CPAGE62& files = *mgr.Find<CPAGE62>();
  const NdbAirport* lsxa = NDBfindAirport("LSXA", nullptr);
  const NdbGate* gate = NDBfindGate("B1", "LSXA", nullptr);
  const NdbRunway* runway = NDBfindRunway("RW32", "LSXA", nullptr);
  const NdbProcedure* sid = NDBfindProcedure("ARVO1A", kNdbDeparture, lsxa);
  // The checks after the restore compare against these pointers. If a record were missing from the
  // test database, null would be compared with null and nothing shown.
  ASSERT_TRUE(gate && runway && sid);
  // Unlike the fixture's Ref, which looks up airports by name, this takes a record already found.
  // That is what gates, runways and procedures need.
  auto ref = [](const void* record) { return NdbDatabase.arena.OffsetOf(record); };
  posInit.referenceAirport = Ref32<NdbAirport>{ref(lsxa)};
  posInit.gate = Ref32<NdbGate>{ref(gate)};
  posInit.enteredPosition[0] = 47.5f, posInit.enteredPosition[1] = 8.5f;
  posInit.positionEntered = 1, posInit.initCount = 7, posInit.entryCode = 402;
  posRef.selectedSource = 5, posRef.selectionPending = 1;
  posRef.pairs[0] = PosRefPair{1.5f, 90.0f};
  // The first and the last pair are set, so the record must span the whole array whatever
  // kPosRefSources is.
  posRef.pairs[kPosRefSources - 1] = PosRefPair{3.0f, 270.0f};
  posRef.selected = PosRefPair{2.0f, 180.0f};
  posRef.positionUpdateValid = 1, posRef.positionUpdate[0] = 47.25, posRef.positionUpdate[1] = 8.125;
  // Only the departure side is filled in. The arrival procedure stays null and is checked as null
  // at the end, so a null reference must also survive between valid ones.
  depArr.selection.sid = Ref32<NdbProcedure>{ref(sid)};
  depArr.selection.departureRunway = Ref32<NdbRunway>{ref(runway)};
  TextCopy(files.names[3], "LSXALSXB1");
  files.locked[3] = 1, files.pageNumber = 2, files.pageCount = 3;

  const auto pairs = Bytes(posRef.pairs);
  std::vector<uint8_t> record;
  ASSERT_TRUE(SNAPsaveToMemory([&] { mgr.Snap(); }, &record));

  posInit.referenceAirport = {}, posInit.gate = {};
  // The cleared position is -999 and not 0, because 0 is a real latitude and longitude. The
  // waiting position update is cleared in the same way below.
  posInit.enteredPosition[0] = posInit.enteredPosition[1] = -999.0f;
  posInit.positionEntered = 0, posInit.initCount = 0, posInit.entryCode = 0;
  posRef.selectedSource = posRef.selectionPending = 0;
  for (PosRefPair& p : posRef.pairs) p = kPosRefNoPair;
  posRef.selected = kPosRefNoPair;
  posRef.positionUpdateValid = 0, posRef.positionUpdate[0] = posRef.positionUpdate[1] = -999.0;
  depArr.selection = DepArrSelection{};
  files.names[3][0] = 0, files.locked[3] = 0, files.pageNumber = files.pageCount = 1;
  ASSERT_TRUE(SNAPrestoreFromMemory(record, [&] { mgr.Snap(); }));

  // The database stays loaded throughout, so the restored key must resolve to the identical
  // address and a comparison of pointers is enough.
  EXPECT_EQ(posInit.ReferenceAirport(), lsxa);
  EXPECT_EQ(NdbDatabase.Get(posInit.gate), gate);
  EXPECT_EQ(posInit.enteredPosition[0], 47.5f);
  EXPECT_EQ(posInit.enteredPosition[1], 8.5f);
  EXPECT_EQ(posInit.positionEntered, 1);
  EXPECT_EQ(posInit.initCount, 7);
  EXPECT_EQ(posInit.entryCode, 402);
  EXPECT_EQ(posRef.selectedSource, 5);
  EXPECT_EQ(posRef.selectionPending, 1);
  EXPECT_EQ(Bytes(posRef.pairs), pairs);
  EXPECT_EQ(+posRef.selected.distance, 2.0f);
  EXPECT_EQ(+posRef.selected.bearing, 180.0f);
  EXPECT_EQ(posRef.positionUpdateValid, 1);
  EXPECT_EQ(posRef.positionUpdate[0], 47.25);
  EXPECT_EQ(posRef.positionUpdate[1], 8.125);
  EXPECT_EQ(NdbDatabase.Get(depArr.selection.sid), sid);
  EXPECT_EQ(NdbDatabase.Get(depArr.selection.departureRunway), runway);
  EXPECT_TRUE(depArr.selection.star.IsNull());
  EXPECT_STREQ(files.names[3], "LSXALSXB1");
  EXPECT_EQ(files.locked[3], 1);
  EXPECT_EQ(files.pageNumber, 2);
  EXPECT_EQ(files.pageCount, 3);
}

// Files of version 9 hold none of those page records: such a file is read
// without them (the objects keep their state) and what follows in the
// record is still read in its place.
TEST_F(PageSnapshotTest, AVersionNineRecordHoldsNoneOfTheLaterPageObjects) {
  CPAGEMGR& mgr = fmc->pageManager;
  CPAGE04& approach = *mgr.Find<CPAGE04>();
  CPAGE64& progress = *mgr.Find<CPAGE64>();
  // Builds a callback for one version, to be given to both the save and the restore. The inner
  // lambda outlives this call, so it takes the version by value; the manager can be held by
  // reference, as it lives as long as the test.
  auto snap = [&](int version) {
    return [&mgr, version] {
      SnapVersion = static_cast<int16_t>(version);
      mgr.Snap();
    };
  };
  // The approach page belongs to the later records and the progress page to those that version 9
  // already has, so one value of each shows which were written.
  approach.windCorrection = 12;
  progress.last.altitude = 8000;
  std::vector<uint8_t> v9, v10;
  ASSERT_TRUE(SNAPsaveToMemory(snap(9), &v9));
  ASSERT_TRUE(SNAPsaveToMemory(snap(10), &v10));
  EXPECT_LT(v9.size(), v10.size());

  approach.windCorrection = 3;
  progress.last.altitude = 0;
  // The wind correction stays at the 3 set after the save, while the progress altitude returns
  // from 0 to 8000. The second value proves that the reader kept its place despite the records
  // left out.
  ASSERT_TRUE(SNAPrestoreFromMemory(v9, snap(9)));
  EXPECT_EQ(approach.windCorrection, 3);
  EXPECT_EQ(progress.last.altitude, 8000);
  // The version 10 record was saved from the same state and does hold the approach page, so the
  // correction now goes from 3 back to 12.
  ASSERT_TRUE(SNAPrestoreFromMemory(v10, snap(10)));
  EXPECT_EQ(approach.windCorrection, 12);
}

}  // namespace
