// Pages 20, 35, 38 and 39: showing and defining records on the navigation
// data page, EXEC and DELETE, the purge mode, the defined-records list on
// either CDU, the navaid slots and the radio status.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fms/pages/defined_list_page.h"
#include "fms/pages/ident_lookup.h"
#include "fms/pages/nav_data_page.h"
#include "fms/pages/nav_radio_pages.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "ndb/magvar.h"
#include "ndb/nearby.h"
#include "ndb/store.h"
#include "pages_fixture.h"

namespace {

constexpr int kRight = 6;  // right line key k is 6 + k

// Drives the nav data page through key presses and reads results back from the CDU text, the page
// state and the plan manager's records. SetUp only places the aircraft; each test calls Start
// itself, so that it can choose the model before the computer starts up.
class NavDataPagesTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    env.latitude = 47.0;
    env.longitude = 8.5;
  }
  // The options are written before StartUp, and a frame is run after Show so that the page has
  // been drawn before a test reads it. Model "40" is used by the tests that need the navaid slots.
  void Start(const char* model = "100") {
    SetOption("MODEL_NUMBER", model);
    SetOption("DUAL_CDU", "1");
    StartUp();
    Show(kNavDataPage);
    Frames(1);
  }
  CPAGE20& Page() { return *NavDataPage(*fmc); }
  CFPLMGR& Mgr() { return fmc->planManager; }
  CduPageState& State(int cdu = 0) { return cdu ? fmc->pageManager.rightState : fmc->pageManager.leftState; }
  void Exec(int cdu = 0) { Press(Function(kFunctionExec), 2, cdu); }
  // DELETE goes first and the line key then applies it to that field. Both presses must go to the
  // same CDU, as each has its own state.
  void Delete(int key, int cdu = 0) {
    Press(kDelete, 1, cdu);
    Press(LineKey(key), 2, cdu);
  }
  // The armed flag and the lamp are separate fields of the CDU's state: this one tells that the
  // page has a complete definition for EXEC, ExecLit tells what the lamp shows.
  bool Armed(int cdu = 0) { return State(cdu).page20ExecArmed != 0; }
  bool ExecLit(int cdu = 0) { return State(cdu).execLamp != 0; }
  // Null when no pilot record has this identifier. Tests compare the pointer to prove that the
  // very same record survived, not just one of the same name.
  const PilotWaypoint* Pilot(const char* ident) { return Mgr().FindPilotWaypoint(0, ident); }
  // A route 1 from LSXC over a fix, active.
  void RouteOver(const NdbRecord* fix) {
    // The plan is initialized first because the new leg is inserted before the end leg that
    // FindEndLeg looks up. A pilot waypoint can be passed through a cast to NdbRecord, since its
    // kind is read through the shared record layout. Recount runs last, once the leg holds its
    // fix.
    FlightPlan* p = &fmc->planSet.plans[1];
    Mgr().InitPlan(p);
    FlightPlanLeg* leg = Mgr().InsertLegBefore(Mgr().FindEndLeg(p));
    leg->kind = kLegDirect;
    leg->fix = Mgr().FixRef(fix);
    leg->fixKind = static_cast<char>(fix->kind);
    Mgr().Recount(p);
  }
  // Defines a waypoint by latitude and longitude on the left CDU.
  void DefineWaypoint(const char* name, const char* lat, const char* lon) {
    // The name must come first: a latitude entered with no definition under way is refused. With
    // both coordinates in, EXEC is armed and stores the record.
    Enter(name, 1);
    Enter(lat, 3);
    Enter(lon, kRight + 3);
    Exec();
  }
};

// Follows one waypoint through its whole life on the page: unknown identifier, definition, EXEC,
// stored record, and its line in the defined-records list.
TEST_F(NavDataPagesTest, AnUnknownIdentifierIsDefinedByPositionAndListedOnPage35) {
  Start();
  EXPECT_EQ(Row(0), "      REF NAV DATA");
  Enter("MYWPT", 1);
  EXPECT_EQ(NavDefining(State()), 1);
  EXPECT_EQ(NavKind(State()), 'E');
  EXPECT_EQ(TagText(kNavTagIdent), "MYWPT");
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(Variant(kNavTagLatitude), 1);  // boxes: the position is needed
  EXPECT_FALSE(ExecLit());

  // Half a position must not arm EXEC; only the longitude that follows completes it.
  Enter("N4710.0", 3);
  EXPECT_FALSE(Armed());
  Enter("E00820.0", kRight + 3);
  EXPECT_TRUE(Armed());
  EXPECT_TRUE(ExecLit());

  Exec();
  const PilotWaypoint* w = Pilot("MYWPT");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->kind, kPilotLatLon);
  // N4710.0 is 47 degrees 10.0 minutes, so 47 + 10/60 = 47.1667, and E00820.0 gives 8.3333. The
  // unary plus passes the field's value, so the macro binds no reference to the field itself.
  EXPECT_NEAR(+w->latitude, 47.0 + 10.0 / 60, 1e-4);
  EXPECT_NEAR(+w->longitude, 8.0 + 20.0 / 60, 1e-4);
  EXPECT_FALSE(ExecLit());
  EXPECT_EQ(NavDefining(State()), 0);
  // After EXEC the page stops defining and shows the stored record itself, which is why addresses
  // are compared.
  EXPECT_EQ(Mgr().Record(NavShown(State())), reinterpret_cast<const NdbRecord*>(w));
  // The mark is kept by the record's slot and tells which mode of the page defined it. The purge
  // acts on records of the other mode, so a wrong mark here could get this one deleted.
  EXPECT_EQ(Page().slotMarks[Mgr().PilotWaypointSlot(w)], kNavDataFirstMode);
  EXPECT_EQ(Row(2), "MYWPT");
  EXPECT_EQ(Row(6), "N47'10.0       E008'20.0");

  Press(LineKey(6));  // back to the empty page
  Press(LineKey(kRight + 2));
  ASSERT_EQ(fmc->leftCdu.currentPage, kDefinedListPage);
  EXPECT_EQ(TagText(kDefinedTagIdent), "MYWPT");
  EXPECT_EQ(Variant(kDefinedTagHeading), 2);  // the waypoints' heading
  // Variant 0 means the line is not drawn, so the list holds this one record and nothing more.
  EXPECT_EQ(Variant(kDefinedTagIdent + 1), 0);
  EXPECT_EQ(Row(1), "WAYPOINTS");
  EXPECT_EQ(Row(2), "MYWPT   N4710.0/E00820.0");
  Press(LineKey(6));
  EXPECT_EQ(fmc->leftCdu.currentPage, kNavDataPage);
}

// Runs each kind of definition step by step and checks the armed flag after every entry. Order
// must not matter: latitude and longitude, or reference and bearing, may come either way round,
// and an airport also waits for its elevation.
TEST_F(NavDataPagesTest, EachDefinitionLightsExecOnlyWhenComplete) {
  Start();
  struct Step {
    std::string text;
    int key;
    bool armed;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"longitude first", {{"WPTA", 1, false}, {"E00820.0", kRight + 3, false}, {"N4710.0", 3, true}}},
      {"airport needs its elevation",
       {{"ZZAP", 2, false},
        {"N4710.0", 3, false},
        {"E00820.0", kRight + 3, false},
        {"1500", kRight + 4, true}}},
      {"navaid", {{"ZZV", kRight + 1, false}, {"N4710.0", 3, false}, {"E00820.0", kRight + 3, true}}},
      {"reference then bearing", {{"WPTB", 1, false}, {"XMD", 5, false}, {"090/10", kRight + 5, true}}},
      {"bearing then reference", {{"WPTC", 1, false}, {"090/10", kRight + 5, false}, {"XMD", 5, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Line key 6 drops whatever the case before left on the page, and Show brings the page up
    // again wherever that key led.
    Press(LineKey(6));
    Show(kNavDataPage);
    for (const Step& s : c.steps) {
      Enter(s.text, s.key);
      // An empty scratchpad shows that the entry was accepted, since a refused one stays there.
      EXPECT_EQ(Scratchpad(), "") << s.text;
      EXPECT_EQ(Armed(), s.armed) << s.text;
    }
  }
}

// The bearing is entered as magnetic, so the expected position adds the variation at XMD, not at
// the aircraft. With a variation of +2, for example, 090/10 runs 10 miles along course 92 from
// XMD.
TEST_F(NavDataPagesTest, ABearingAndDistanceTakeTheVariationAtTheReferencePlace) {
  Start();
  Enter("PBD", 1);
  Enter("090/10", kRight + 5);
  Enter("XMD", 5);
  ASSERT_TRUE(Armed());
  const NdbVhf* xmd = NDBfindVhf("XMD", nullptr);
  // AVMgcMoveF starts from these two values and overwrites them with the end point, so they are
  // copies of the station's position.
  float lat = xmd->latitude, lon = xmd->longitude;
  const float variation = NDBmagVar(xmd->latitude, xmd->longitude);
  AVMgcMoveF(static_cast<float>(AVMnormCourse(90.0 + variation)), 10.0f, &lat, &lon);
  // The position is already worked out in the definition before EXEC; the stored record must then
  // hold the same one.
  EXPECT_NEAR(+NavDefinition(State()).latitude, lat, 1e-4);
  EXPECT_NEAR(+NavDefinition(State()).longitude, lon, 1e-4);

  Exec();
  const PilotWaypoint* w = Pilot("PBD");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->kind, kPilotPlaceBearing);
  EXPECT_NEAR(+w->latitude, lat, 1e-4);
  EXPECT_NEAR(+w->longitude, lon, 1e-4);
  EXPECT_EQ(TextView(PlaceBearingPart(w)->refIdent), "XMD");
  // The record keeps the bearing as entered, without the variation, so that the page and the list
  // can show 090 again.
  EXPECT_EQ(+PlaceBearingPart(w)->bearing, 90.0f);
  EXPECT_EQ(Row(10), "XMD              090'/10");
  Press(LineKey(6));
  Press(LineKey(kRight + 2));
  EXPECT_EQ(Row(2), "PBD            XMD090/10");
}

// A refused entry must leave three things alone: the typed text, the definition under way and the
// armed flag. Each row gives one reason for refusal with its message.
TEST_F(NavDataPagesTest, RefusedEntriesKeepTheScratchpadAndChangeNothing) {
  Start();
  struct Case {
    std::string setup;  // the identifier that starts a definition, or none
    int setupKey;
    std::string text;
    int key;
    int message;
  };
  const Case cases[] = {
      {"", 0, "N4710.0", 3, kNavMsgInvalidEntry},               // a latitude without a definition
      {"WPTD", 1, "N99", 3, kNavMsgInvalidEntry},               // not a latitude
      {"WPTD", 1, "N4710.0", kRight + 3, kNavMsgInvalidEntry},  // a latitude where the longitude goes
      {"WPTD", 1, "1500", kRight + 4, kNavMsgInvalidEntry},     // a waypoint has no elevation
      {"WPTD", 1, "NOSUCH", 5, kNavMsgNotInDatabase},           // unknown reference place
      {"WPTD", 1, "400/10", kRight + 5, kNavMsgInvalidEntry},   // bearing beyond 360
      {"", 0, "JAN1526", kRight + 3, kNavMsgInvalidEntry},      // a date outside the purge mode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Press(LineKey(6));
    Show(kNavDataPage);
    if (!c.setup.empty()) Enter(c.setup, c.setupKey);
    // Copied after the setup entry, so the comparison starts from a definition that already has
    // its name. The bytes are compared whole, which also catches a change in a field that no line
    // shows.
    const CduPageFix before = NavDefinition(State());
    Enter(c.text, c.key);
    EXPECT_EQ(Scratchpad(), c.text);
    EXPECT_TRUE(Posted(c.message));
    EXPECT_EQ(std::memcmp(&before, &NavDefinition(State()), sizeof before), 0);
    EXPECT_FALSE(Armed());
    ClearScratchpad();
  }
}

// Two different reasons lead to the same message: a route still refers to the pilot record, or the
// record belongs to the database. In both cases the record must still be found afterwards.
TEST_F(NavDataPagesTest, DeleteRefusesRecordsARouteUsesAndDatabaseRecords) {
  Start();
  DefineWaypoint("USED", "N4710.0", "E00820.0");
  const PilotWaypoint* used = Pilot("USED");
  ASSERT_NE(used, nullptr);
  RouteOver(reinterpret_cast<const NdbRecord*>(used));
  Delete(1);
  EXPECT_TRUE(Posted(kNavMsgNotAllowed));
  EXPECT_EQ(Pilot("USED"), used);
  EXPECT_EQ(Row(2), "USED");

  ClearScratchpad();
  Press(LineKey(6));
  Enter("ARVOS", 1);  // a database waypoint is shown, not defined
  EXPECT_EQ(NavDefining(State()), 0);
  EXPECT_EQ(NavKind(State()), 'E');
  Delete(1);
  EXPECT_TRUE(Posted(kNavMsgNotAllowed));
  EXPECT_NE(NDBfindWaypoint("ARVOS", nullptr), nullptr);
}

TEST_F(NavDataPagesTest, DeleteFreesARecordAndEveryNavaidSlotThatNamedIt) {
  Start("40");  // the navaid slots show on this page
  DefineWaypoint("GONE", "N4710.0", "E00820.0");
  const PilotWaypoint* gone = Pilot("GONE");
  ASSERT_NE(gone, nullptr);
  // Filled directly with a reference to the record, so that the delete has a slot to clean up.
  Page().navaidSlots[2] = Mgr().FixRef(gone);
  Delete(1);
  EXPECT_EQ(Pilot("GONE"), nullptr);
  EXPECT_EQ(NavKind(State()), 0);
  // GONE is the only record defined, so its mark is looked for in slot 0; it must be cleared along
  // with the record.
  EXPECT_EQ(Page().slotMarks[0], 0);
  // A record made later in the freed slot is not taken for the slot's navaid.
  DefineWaypoint("NEWER", "N4711.0", "E00821.0");
  ASSERT_NE(Pilot("NEWER"), nullptr);
  EXPECT_EQ(Page().Slot(*fmc, 2), nullptr);
}

// The twin lies about 36 miles north and 28 miles east of the aircraft, some 46 miles away, so the
// navaid comes first on the selection page. Choosing it must return to the nav data page and
// complete the entry that was waiting.
TEST_F(NavDataPagesTest, AnIdentifierSeveralRecordsShareFillsItsSlotFromTheSelectionPage) {
  Start("40");
  // A pilot waypoint farther away shares the navaid's identifier.
  PilotWaypoint* twin = Mgr().AllocPilotWaypoint(kPilotLatLon);
  ASSERT_NE(twin, nullptr);
  TextCopy(twin->ident, "XBV");
  twin->latitude = 47.6f;
  twin->longitude = 9.2f;
  Enter("XBV", kRight + 5);
  ASSERT_EQ(fmc->leftCdu.currentPage, kSelectPage);
  Press(LineKey(1));  // the nearest: the navaid
  ASSERT_EQ(fmc->leftCdu.currentPage, kNavDataPage);
  // Right line key 5 is slot 3, counted from 0.
  EXPECT_EQ(Page().Slot(*fmc, 3), reinterpret_cast<const NdbRecord*>(NDBfindVhf("XBV", nullptr)));
  EXPECT_EQ(TagText(kNavTagBearing), "XBV");
  EXPECT_EQ(Variant(kNavTagSlotLabelVor), 4);
}

TEST_F(NavDataPagesTest, ExecWithFortyDefinedRecordsPostsAMessageAndKeepsTheDefinition) {
  Start();
  // Fills every slot of the table directly. Each allocation is asserted, so the one that EXEC
  // needs finds no room.
  for (int i = 0; i < kDefinedRecordSlots; ++i) ASSERT_NE(Mgr().AllocPilotWaypoint(kPilotLatLon), nullptr);
  Enter("FULL", 1);
  Enter("N4710.0", 3);
  Enter("E00820.0", kRight + 3);
  ASSERT_TRUE(ExecLit());
  Exec();
  EXPECT_TRUE(Posted(kNavMsgTableFull));
  EXPECT_EQ(Pilot("FULL"), nullptr);
  EXPECT_FALSE(ExecLit());
  // The lamp goes out, but the definition and its name stay on the page, so the pilot's entries
  // are not lost.
  EXPECT_EQ(NavDefining(State()), 1);
  EXPECT_EQ(TextView(NavDefinition(State()).name), "FULL");
}

// A runway needs an airport, and the two may come in either order. With LSXA shown, "14" and
// "RW32" both find their runway, with or without the RW prefix, while "7" finds none. The second
// entry also shows that a runway on display still leads back to its airport.
TEST_F(NavDataPagesTest, RunwaysOfTheAirportShownAndARunwayWaitingForItsAirport) {
  Start();
  Enter("LSXA", 2);
  EXPECT_EQ(NavKind(State()), 'A');
  struct Case {
    const char* text;
    const char* runway;  // null: not found
  };
  for (const Case& c : {Case{"14", "RW14"}, Case{"RW32", "RW32"}, Case{"7", nullptr}}) {
    SCOPED_TRACE(c.text);
    Enter(c.text, 1);
    if (c.runway) {
      EXPECT_EQ(NavKind(State()), 'G');
      EXPECT_EQ(TagText(kNavTagIdent), c.runway);
      EXPECT_EQ(Scratchpad(), "");
    } else {
      EXPECT_TRUE(Posted(kNavMsgNotInDatabase));
      EXPECT_EQ(Scratchpad(), c.text);
      ClearScratchpad();
    }
  }
  // A runway entered first waits for its airport.
  Press(LineKey(6));
  Enter("RW14", 1);
  // Without an airport the runway is only held as text, and the airport line changes to ask for
  // one. Entering LSXA then resolves both at once.
  EXPECT_EQ(TextView(NavPendingRunway(State())), "RW14");
  EXPECT_EQ(Variant(kNavTagAirport), 3);
  Enter("LSXA", 2);
  EXPECT_EQ(NavKind(State()), 'G');
  EXPECT_EQ(TagText(kNavTagIdent), "RW14");
  EXPECT_EQ(TagText(kNavTagAirport), "LSXA");
}

// FIRST is defined in the ordinary mode, TEMP1 and TEMP2 in the purge mode, and a route uses
// TEMP2. The purge must therefore remove TEMP1 alone.
TEST_F(NavDataPagesTest, ThePurgeModeMarksItsRecordsAndPurgesThoseNoRouteUses) {
  Start();
  DefineWaypoint("FIRST", "N4710.0", "E00820.0");
  // The index page opens the page in its purge mode with the code word.
  EXPECT_EQ(NavDataModeFor(*fmc, "PURGE"), kNavDataSecondMode);
  EXPECT_EQ(NavDataModeFor(*fmc, "PURG"), kNavDataFirstMode);
  // Sets the mode as the code word would, without going through the index page.
  NavMode(State()) = static_cast<uint8_t>(NavDataModeFor(*fmc, "PURGE"));
  Press(LineKey(6));
  Show(kNavDataPage);
  EXPECT_EQ(Row(0), "     PURGE NAV DATA");
  Enter("JAN1526", kRight + 3);
  // Months count from 0, so JAN1526 gives month 0 and day 15. Month -1 means that no date is set,
  // which is the state checked after the purge.
  EXPECT_EQ(Page().SecondModeDate().month, 0);
  EXPECT_EQ(Page().SecondModeDate().day, 15);
  DefineWaypoint("TEMP1", "N4712.0", "E00822.0");
  DefineWaypoint("TEMP2", "N4713.0", "E00823.0");
  const PilotWaypoint* kept = Pilot("TEMP2");
  RouteOver(reinterpret_cast<const NdbRecord*>(kept));

  Press(LineKey(6));
  Show(kDefinedListPage);
  // Three records would fit on one page of five lines; there are two pages because records of the
  // two modes are listed apart.
  EXPECT_EQ(TagText(kDefinedTagPageNumber), "1/2");
  EXPECT_EQ(TagText(kDefinedTagIdent), "FIRST");
  Press(Function(kFunctionNextPage));
  EXPECT_EQ(Variant(kDefinedTagTitle), 3);
  EXPECT_EQ(TagText(kDefinedTagIdent), "TEMP1");
  EXPECT_EQ(TagText(kDefinedTagIdent + 1), "TEMP2");

  Show(kNavDataPage);
  Press(LineKey(kRight + 6));  // PURGE>
  EXPECT_EQ(Pilot("TEMP1"), nullptr);
  EXPECT_EQ(Pilot("TEMP2"), kept);  // a route uses it
  EXPECT_NE(Pilot("FIRST"), nullptr);
  EXPECT_EQ(Page().SecondModeDate().month, -1);
}

// Six records at five to a page make two pages, with F alone on the second. Turning the right
// CDU's page must not move the left one.
TEST_F(NavDataPagesTest, EachCduPagesThroughTheDefinedRecordsOnItsOwn) {
  Start();
  for (int i = 0; i < 6; ++i) {
    PilotWaypoint* w = Mgr().AllocPilotWaypoint(kPilotLatLon);
    ASSERT_NE(w, nullptr);
    w->ident[0] = static_cast<char>('A' + i);
    w->latitude = 47.0f;
    w->longitude = 8.0f;
  }
  Show(kNavDataPage);  // marks them
  Show(kDefinedListPage, 0);
  Show(kDefinedListPage, 1);
  Press(Function(kFunctionNextPage), 2, 1);
  EXPECT_EQ(TagText(kDefinedTagPageNumber, 1), "2/2");
  EXPECT_EQ(TagText(kDefinedTagIdent, 1), "F");
  EXPECT_EQ(Variant(kDefinedTagIdent + 1, 1), 0);
  // More frames let both CDUs redraw, so a page number shared between them would show up on the
  // left.
  Frames(2);
  EXPECT_EQ(TagText(kDefinedTagPageNumber, 0), "1/2");
  EXPECT_EQ(TagText(kDefinedTagIdent, 0), "A");
  EXPECT_EQ(TagText(kDefinedTagIdent + 4, 0), "E");
  EXPECT_EQ(Row(2, 0).substr(0, 1), "A");
  // Wrapping both ways.
  Press(Function(kFunctionNextPage), 2, 1);
  EXPECT_EQ(TagText(kDefinedTagPageNumber, 1), "1/2");
  Press(Function(kFunctionPrevPage), 2, 1);
  EXPECT_EQ(TagText(kDefinedTagPageNumber, 1), "2/2");
}

// --- pages 38 and 39 ---

class NavaidsPageTest : public NavDataPagesTest {
 protected:
  void SetUp() override {
    NavDataPagesTest::SetUp();
    Start();
    Show(kNavaidsPage);
    Frames(1);
  }
  // SetClass writes into the database records themselves, so their class text is put back before
  // the base fixture is torn down; other tests look up the same stations.
  void TearDown() override {
    for (auto& [record, text] : classes_)
      std::memcpy(record->classText, text.data(), sizeof record->classText);
    NavDataPagesTest::TearDown();
  }
  // Gives a database navaid another class for the test.
  void SetClass(const char* ident, const char* cls) {
    // The class text has a fixed width, so it is saved by size rather than up to a terminator. It
    // is cleared before the copy because a shorter class would keep old letters: VDH over VORD
    // would read VDHD. The new class must fit the field.
    NdbVhf* v = NDBfindVhf(ident, nullptr);
    ASSERT_NE(v, nullptr);
    classes_.push_back({v, std::string(v->classText, sizeof v->classText)});
    std::memset(v->classText, 0, sizeof v->classText);
    std::memcpy(v->classText, cls, std::strlen(cls));
  }

 private:
  // The changed records with the bytes they held before, for TearDown to restore.
  std::vector<std::pair<NdbVhf*, std::string>> classes_;
};

// Slot 0 refuses a VOR without a DME, while slot 2 takes the same station, so the class wanted
// depends on the slot. An unknown identifier gets a different message from a station of the wrong
// class.
TEST_F(NavaidsPageTest, SlotsTakeOnlyStationsOfTheirClass) {
  SetClass("XBV", "VDH");  // a VOR/DME
  // XAV (class VORD) is a VOR without a DME.
  Enter("XAV", 1);
  EXPECT_TRUE(Posted(kRadioMsgInvalidEntry));
  EXPECT_EQ(Scratchpad(), "XAV");
  EXPECT_EQ(Page().Slot(*fmc, 0), nullptr);
  ClearScratchpad();

  Enter("XBV", 1);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(Page().Slot(*fmc, 0), reinterpret_cast<const NdbRecord*>(NDBfindVhf("XBV", nullptr)));
  EXPECT_EQ(TagText(kNavaidsTagSlot), "XBV");
  // Slots run across and then down: left key 1 is slot 0, left key 2 is slot 2 and right key 2 is
  // slot 3.
  Enter("XAV", 2);  // a VOR in a VOR slot
  EXPECT_EQ(TagText(kNavaidsTagSlot + 2), "XAV");
  Enter("ARVOS", kRight + 1);  // a waypoint fits no slot
  EXPECT_TRUE(Posted(kRadioMsgInvalidEntry));
  ClearScratchpad();
  Enter("NOSU", kRight + 2);
  EXPECT_TRUE(Posted(kRadioMsgNotInDatabase));
}

TEST_F(NavaidsPageTest, APilotNavaidHasNoClassWhateverItsBytesHold) {
  // A pilot navaid keeps a database record's layout, but no class: bytes
  // left in the class's place do not make it a VOR.
  PilotWaypoint* w = Mgr().AllocPilotWaypoint(kNdbVhf);
  ASSERT_NE(w, nullptr);
  TextCopy(w->ident, "PVOR");
  w->latitude = 47.0f;
  w->longitude = 8.0f;
  std::memcpy(reinterpret_cast<NdbVhf*>(w)->classText, "VDH", 3);
  // Key 2 is the slot that takes a plain VOR, so the refusal can only come from the record being
  // the pilot's.
  Enter("PVOR", 2);
  EXPECT_TRUE(Posted(kRadioMsgInvalidEntry));
  EXPECT_EQ(Page().Slot(*fmc, 2), nullptr);
}

TEST_F(NavaidsPageTest, DeleteEmptiesAFilledSlotAndRefusesAnEmptyOne) {
  Delete(kRight + 2);
  EXPECT_TRUE(Posted(kRadioMsgInvalidDelete));
  ClearScratchpad();
  Enter("XAV", kRight + 2);
  ASSERT_NE(Page().Slot(*fmc, 3), nullptr);
  Delete(kRight + 2);
  EXPECT_EQ(Page().Slot(*fmc, 3), nullptr);
  EXPECT_EQ(Variant(kNavaidsTagSlot + 3), 1);
}

// The first toggle starts on, with variant 2; line key 3 clears it and the line changes to variant
// 3. The page keys move between the two pages in both directions.
TEST_F(NavaidsPageTest, TogglesFlipAndThePageKeysSwitchToTheRadioStatus) {
  CPAGE39* page = fmc->pageManager.Find<CPAGE39>();
  EXPECT_EQ(Variant(kNavaidsTagToggle), 2);
  Press(LineKey(3));
  EXPECT_EQ(page->toggles[0], 0);
  EXPECT_EQ(Variant(kNavaidsTagToggle), 3);
  EXPECT_EQ(Variant(kNavaidsTagToggle + 2), 0);  // the third shows from program level 70 with the option
  Press(Function(kFunctionNextPage));
  EXPECT_EQ(fmc->leftCdu.currentPage, kNavRadioPage);
  Press(Function(kFunctionPrevPage));
  EXPECT_EQ(fmc->leftCdu.currentPage, kNavaidsPage);
}

TEST_F(NavaidsPageTest, TheRadioStatusListsNearbyDmeStationsThatTheRadioUpdateDoesNotUse) {
  SetClass("XBV", "VDH");
  SetClass("XMD", "VDH");
  SetClass("XCV", "VDH");
  // Refreshes the nearby stations around the aircraft's position, after the three classes have
  // been changed.
  NDBupdateNearby(47.0, 8.5, 0, 1);
  // The radio update uses XMD on the left; nothing is tuned.
  fmc->position.dmeA.station = NdbDatabase.arena.RefOf(NDBfindVhf("XMD", nullptr));
  Show(kNavRadioPage);
  Frames(1);
  std::vector<std::string> left;
  for (int r = 0; r < kNavRadioRows; ++r)
    if (Variant(kRadioTagDmeIdent[0][r])) left.push_back(TagText(kRadioTagDmeIdent[0][r]));
  // Asserted rather than expected, because the checks below read the first two entries.
  ASSERT_GE(left.size(), 2u);
  EXPECT_EQ(left[0], "XMD");  // the radio update's station first
  // XMD is itself a nearby DME station, so without a check against the radio update's station it
  // would be listed twice.
  for (size_t i = 1; i < left.size(); ++i) EXPECT_NE(left[i], "XMD");
  EXPECT_NE(left[1], "XAV");  // not a DME
  // An entry or DELETE here is refused.
  Enter("XYZ", 1);
  EXPECT_TRUE(Posted(kRadioMsgInvalidEntry));
}

}  // namespace
