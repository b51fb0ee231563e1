// The route pages: origin, destination and runway on page 8, activation,
// EXEC and erase, the route lines of page 9, the route page count and the
// small rules of the entries.
#include "fms/pages/route_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fms/pages/legs_page.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/pos_init_page.h"
#include "fms/pages/route_lines_page.h"
#include "ndb/finders.h"
#include "ndb/store.h"
#include "pages_fixture.h"

namespace {

TEST(RouteEntries, RunwayNamesAndPageCounts) {
  struct Case {
    const char* entry;
    const char* name;
  };
  for (const Case& c : {Case{"7L", "RW07L"}, Case{"07L", "RW07L"}, Case{"RW7L", "RW07L"},
                        Case{"RW07L", "RW07L"}, Case{"32", "RW32"}, Case{"13C", "RW13C"}}) {
    char out[8];
    ASSERT_TRUE(RunwayEntryName(c.entry, out, sizeof out)) << c.entry;
    EXPECT_STREQ(out, c.name) << c.entry;
  }
  char out[8];
  EXPECT_FALSE(RunwayEntryName("LL", out, sizeof out));
  EXPECT_FALSE(RunwayEntryName("R", out, sizeof out));
  struct Count {
    int lines, model, pages;
  };
  for (const Count& c :
       {Count{7, 90, 2}, Count{5, 100, 2}, Count{6, 100, 3}, Count{2, 90, 1}, Count{3, 90, 2}})
    EXPECT_EQ(RoutePageCount(c.lines, c.model), c.pages) << c.lines << " " << c.model;
  EXPECT_TRUE(HasPunctuation("AB.12"));
  EXPECT_FALSE(HasPunctuation("AB12"));
}

class RoutePageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    env.latitude = 47.0;
    env.longitude = 8.5;
    StartUp();
  }
  FlightPlan& Plan(int k) { return fmc->planSet.plans[k]; }
  std::vector<std::string> Fixes(int k) {
    std::vector<std::string> out;
    const CFPLMGR& mgr = fmc->planManager;
    for (const FlightPlanLeg* l = mgr.Head(&Plan(k)); l && l->kind != kLegEnd; l = mgr.Next(l)) {
      const NdbRecord* f = mgr.FixOf(l);
      out.emplace_back(l->kind == kLegGap ? "--" : f ? std::string(TextView(f->ident)) : "?");
    }
    return out;
  }
  void Route() { Press(Function(kFunctionRoute)); }
};

TEST_F(RoutePageTest, OriginDestinationRunwayActivateExecErase) {
  Route();
  ASSERT_EQ(Page(), kRoutePage);
  Enter("LSXA", 1);
  Enter("LSXB", 7);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(NdbDatabase.Get(Plan(1).origin), NDBfindAirport("LSXA", nullptr));
  EXPECT_EQ(NdbDatabase.Get(Plan(1).destination), NDBfindAirport("LSXB", nullptr));
  EXPECT_EQ(Row(2), "LSXA                LSXB");

  // "32" and "RW32" name the same runway; one the airport lacks is refused.
  Enter("32", 3);
  EXPECT_EQ(NdbDatabase.Get(Plan(1).depRunway), NDBfindRunway("RW32", "LSXA", nullptr));
  Enter("RW32", 3);
  EXPECT_EQ(NdbDatabase.Get(Plan(1).depRunway), NDBfindRunway("RW32", "LSXA", nullptr));
  Enter("7L", 3);
  EXPECT_TRUE(Posted(kRouteMsgNotInDatabase));
  ClearScratchpad();

  // An identification text with punctuation stays with message 11.
  Enter("AB12", 8);
  EXPECT_STREQ(RoutePage(*fmc)->flightNumber, "AB12");
  Type("AB.1");
  Press(LineKey(8));
  EXPECT_TRUE(Posted(kRouteMsgInvalidEntry));
  EXPECT_EQ(Scratchpad(), "AB.1");
  EXPECT_STREQ(RoutePage(*fmc)->flightNumber, "AB12");
  ClearScratchpad();
  fmc->leftCdu.ClearFmcMessage(kRouteMsgInvalidEntry);

  // A direct fix makes a route of two legs that can be activated.
  Enter("XAV", 10);
  ASSERT_GE(Plan(1).legCountCache, 2);
  Frames(2);
  EXPECT_EQ(Variant(kRouteTagRightPrompt), 2);
  const std::vector<std::string> route = Fixes(1);
  Press(LineKey(12));
  EXPECT_EQ(+Plan(1).status, 3);
  Frames(1);
  EXPECT_TRUE(fmc->leftCdu.lamps & kLampExec);
  EXPECT_EQ(Fixes(3), route);  // the route as it was, for erase

  // EXEC makes plan 0 the route, active.
  Press(Function(kFunctionExec));
  EXPECT_EQ(+Plan(1).status, 1);
  EXPECT_EQ(Fixes(0), route);
  EXPECT_EQ(NdbDatabase.Get(Plan(0).origin), NDBfindAirport("LSXA", nullptr));

  // 6R leads on to the performance initialisation until it is complete,
  // then to the takeoff reference.
  Frames(1);
  Press(LineKey(12));
  EXPECT_TRUE(Page() == kPerfInitPage || Page() == kPerfInitPage43) << Page();
  fmc->pageManager.Find<CPAGE02>()->perfInitComplete = 1;
  Route();
  Press(LineKey(12));
  EXPECT_TRUE(Page() == kTakeoffRefPage || Page() == kTakeoffRef3Page) << Page();
}

TEST_F(RoutePageTest, EraseFromActivationRestoresTheRouteInactive) {
  Route();
  Enter("LSXA", 1);
  Enter("XAV", 10);
  const std::vector<std::string> route = Fixes(1);
  Press(LineKey(12));
  ASSERT_EQ(+Plan(1).status, 3);
  Enter("XBV", 11);  // a change while activation waits
  ASSERT_NE(Fixes(1), route);
  fmc->pageManager.Dispatch(kAllPages, kPageErase);  // what every ERASE prompt broadcasts
  EXPECT_EQ(+Plan(1).status, 0);
  EXPECT_EQ(Fixes(1), route);
}

// The route name belongs to its plan: it goes wherever the plan is copied.
TEST_F(RoutePageTest, TheRouteNameGoesWithItsPlan) {
  CFPLMGR& mgr = fmc->planManager;
  Route();
  Enter("XCXA01", 2);
  ASSERT_EQ(Scratchpad(), "");
  Frames(1);
  EXPECT_EQ(Variant(kRouteTagRouteName), 2);
  EXPECT_EQ(TagText(kRouteTagRouteName), "XCXA01");
  // Activation keeps a copy for erase, EXEC gives it to the active route.
  Press(LineKey(12));
  ASSERT_EQ(+Plan(1).status, 3);
  EXPECT_STREQ(mgr.RouteName(&Plan(3)), "XCXA01");
  Press(Function(kFunctionExec));
  ASSERT_EQ(+Plan(1).status, 1);
  EXPECT_STREQ(mgr.RouteName(&Plan(0)), "XCXA01");

  // Erase of a change restores the name of the active route with its legs,
  // as for a route read from elsewhere while the change waits.
  const std::vector<std::string> route = Fixes(1);
  Enter("XBV", 10);
  ASSERT_EQ(+Plan(1).status, 2);
  mgr.SetRouteName(&Plan(1), "OTHER");
  fmc->pageManager.Dispatch(kAllPages, kPageErase);
  EXPECT_EQ(+Plan(1).status, 1);
  EXPECT_EQ(Fixes(1), route);
  EXPECT_STREQ(mgr.RouteName(&Plan(1)), "XCXA01");

  // The copy to route 2 is named too; its activation erased restores it.
  Frames(1);
  Press(LineKey(5));
  ASSERT_EQ(Fixes(2), route);
  ClearScratchpad();  // the key copied the line too
  fmc->pageManager.leftState.routeIndex = 2;
  Route();
  Frames(1);
  EXPECT_EQ(TagText(kRouteTagRouteName), "XCXA01");
  Press(LineKey(12));
  ASSERT_EQ(+Plan(2).status, 3);
  mgr.SetRouteName(&Plan(2), "OTHER");
  fmc->pageManager.Dispatch(kAllPages, kPageErase);
  EXPECT_EQ(+Plan(2).status, 0);
  EXPECT_STREQ(mgr.RouteName(&Plan(2)), "XCXA01");

  // A new origin starts a new route: no name, on the route and plan 0.
  fmc->pageManager.leftState.routeIndex = 1;
  Route();
  Enter("LSXB", 1);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_STREQ(mgr.RouteName(&Plan(1)), "");
  EXPECT_STREQ(mgr.RouteName(&Plan(0)), "");
  Frames(1);
  EXPECT_EQ(Variant(kRouteTagRouteName), 1);
}

// In the air a destination on a route without an origin starts the route
// at the aircraft: a pilot airport there is its first point.
TEST_F(RoutePageTest, InTheAirADestinationWithoutAnOriginStartsTheRouteAtTheAircraft) {
  env.onGround = false;
  env.latitude = 47.2;
  env.longitude = 8.3;
  Frames(2);
  Show(kRoutePage);
  Enter("LSXB", 7);
  EXPECT_EQ(Scratchpad(), "");
  const CFPLMGR& mgr = fmc->planManager;
  const FlightPlanLeg* head = mgr.Head(&Plan(1));
  const NdbRecord* start = mgr.FixOf(head);
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(mgr.IsPilotWaypoint(start));
  EXPECT_EQ(head->fixKind, 'A');
  EXPECT_EQ(head->pathType, kPathRoutePoint);
  EXPECT_STREQ(start->ident, kAirborneOriginName);
  EXPECT_FLOAT_EQ(start->latitude, 47.2f);
  EXPECT_FLOAT_EQ(start->longitude, 8.3f);
  Frames(1);
  EXPECT_EQ(Row(2), "PPOS                LSXB");
  // A second destination keeps that start; on the ground none is made.
  Enter("LSXA", 7);
  EXPECT_EQ(mgr.FixOf(mgr.Head(&Plan(1))), start);
  fmc->pageManager.leftState.routeIndex = 2;
  env.onGround = true;
  Frames(2);
  Show(kRoutePage);
  Enter("LSXB", 7);
  EXPECT_EQ(mgr.FixOf(mgr.Head(&Plan(2))), nullptr);
}

// A route started at the aircraft in the air has its origin there: once it
// is flown and the aircraft is down, a reference airport entered is not
// offered for it; route 2, without an origin, is offered it.
TEST_F(RoutePageTest, ARouteStartedAtTheAircraftIsNotOfferedTheReferenceAirport) {
  env.onGround = false;
  env.latitude = 47.2;
  env.longitude = 8.3;
  Frames(2);
  Route();
  Enter("LSXB", 7);
  Enter("XAV", 10);
  ASSERT_STREQ(fmc->planManager.FixOf(fmc->planManager.Head(&Plan(1)))->ident, kAirborneOriginName);
  Press(LineKey(12));
  Press(Function(kFunctionExec));
  ASSERT_EQ(+Plan(1).status, kRouteActive);
  env.onGround = true;
  Frames(2);
  Show(kPosInitPage);
  Enter("LSXA", 2);
  ASSERT_FALSE(PosInitPage(*fmc)->referenceAirport.IsNull());
  const struct {
    int route;
    bool offered;
  } kCases[] = {{1, false}, {2, true}};
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.route);
    Show(kPosInitPage);
    fmc->pageManager.leftState.routeIndex = static_cast<uint8_t>(k.route);
    Route();
    EXPECT_EQ(Posted(kRouteMsgReferenceAirport), k.offered);
    EXPECT_EQ(Row(13), k.offered ? "LSXA" : "");
  }
}

// Activated, a route whose first leg is its approach's starts at the
// aircraft: its head becomes the present-position fix.
TEST_F(RoutePageTest, ActivatingARouteThatStartsWithItsApproachFliesFromTheAircraft) {
  Route();
  Enter("LSXA", 1);
  Enter("XAV", 10);
  Enter("XBV", 11);
  CFPLMGR& mgr = fmc->planManager;
  FlightPlanLeg* first = mgr.Next(mgr.Head(&Plan(1)));
  first->viaKind = kViaApproach;
  first->pathType = kPathRoutePoint;
  env.latitude = 47.1;
  env.longitude = 8.4;
  Frames(2);
  Press(LineKey(12));
  ASSERT_EQ(+Plan(1).status, 3);
  const FlightPlanLeg* head = mgr.Head(&Plan(1));
  const NdbRecord* position = mgr.FixOf(head);
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position, &fmc->pageManager.Find<CPAGE07>()->presentPositionFix);
  EXPECT_EQ(head->fixKind, '@');
  EXPECT_EQ(head->pathType, 0);
  EXPECT_FLOAT_EQ(position->latitude, 47.1f);
  EXPECT_FLOAT_EQ(position->longitude, 8.4f);
}

// A company route whose SID has no common route (XAXB01: ARVO1A has a
// runway and an en-route transition) loads; its SID stands on one line.
TEST_F(RoutePageTest, ACompanyRouteWithASidOfTransitionsOnlyLoads) {
  Route();
  Enter("XAXB01", 2);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(Fixes(1), (std::vector<std::string>{"LSXA", "XMD", "ARVOS"}));
  EXPECT_EQ(NdbDatabase.Get(Plan(1).departure),
            NDBfindProcedure("ARVO1A", kNdbDeparture, NDBfindAirport("LSXA", nullptr)));
  EXPECT_EQ(NdbDatabase.Get(Plan(1).destination), NDBfindAirport("LSXB", nullptr));
  Frames(1);
  EXPECT_EQ(Row(2), "LSXA                LSXB");
  EXPECT_EQ(Row(4).substr(0, 6), "XAXB01");
  EXPECT_EQ(Row(8), "ARVO1A.ARVOS       ARVOS");
}

// A company route that cannot be built leaves the route and the active
// route as they were, and says where it failed.
TEST_F(RoutePageTest, ACompanyRouteThatCannotBeBuiltChangesNothingAndSaysWhy) {
  Route();
  Enter("LSXA", 1);
  Enter("XAV", 10);
  Press(LineKey(12));
  Press(Function(kFunctionExec));
  ASSERT_EQ(+Plan(1).status, 1);
  const std::vector<std::string> route = Fixes(1);
  ASSERT_EQ(Fixes(0), route);

  // XCXA01's airway, made one the database does not hold.
  const NdbCompanyRoute* company = NDBfindCompanyRoute("XCXA01");
  ASSERT_NE(company, nullptr);
  NdbRouteElement* elements = NdbDatabase.Get(company->elements, company->elementCount);
  NdbRouteElement* airway = nullptr;
  for (uint16_t i = 0; i < company->elementCount; ++i)
    if (elements[i].kind == 'a') airway = &elements[i];
  ASSERT_NE(airway, nullptr);
  const NdbRouteElement saved = *airway;
  TextCopy(airway->text1, "QQ9");
  const size_t freeLegs = fmc->planManager.FreeLegCount();
  Enter("XCXA01", 2);
  *airway = saved;

  EXPECT_TRUE(Posted(kRouteMsgNotLoaded));
  EXPECT_EQ(Row(13), "ROUTE FAILS AT QQ9");
  EXPECT_EQ(Scratchpad(), "XCXA01");
  EXPECT_EQ(Fixes(1), route);
  EXPECT_EQ(Fixes(0), route);
  EXPECT_EQ(+Plan(1).status, 1);
  EXPECT_STREQ(fmc->planManager.RouteName(&Plan(1)), "");
  EXPECT_EQ(fmc->planManager.FreeLegCount(), freeLegs) << "the attempt's legs are given back";
  // The route as the database holds it loads.
  ClearScratchpad();
  Enter("XCXA01", 2);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_STREQ(fmc->planManager.RouteName(&Plan(1)), "XCXA01");
}

// A route built on the departure and arrival pages, as a trainee builds it,
// reads whole on the route pages: the first leg of the SID under the SID,
// the SID with its transition, the approach by its shown name and the
// approach transition.
TEST_F(RoutePageTest, RouteLinesNameTheProceduresWholeAsTheOtherPagesDo) {
  Route();
  Enter("LSXA", 1);
  Enter("LSXB", 7);
  auto depArr = [&] { Press(Function(3), 4); };
  depArr();
  Press(LineKey(1));  // <DEP of route 1
  Press(LineKey(1));  // the SID ARVO1A
  Press(LineKey(2));  // its transition ARVOS
  Press(LineKey(7));  // runway 32
  ASSERT_EQ(NdbDatabase.Get(Plan(1).depRunway), NDBfindRunway("RW32", "LSXA", nullptr));
  depArr();
  Press(LineKey(8));  // ARR> of route 1's destination
  Press(LineKey(1));  // the STAR TENO1B
  Press(LineKey(2));  // its transition TENOS
  Press(LineKey(7));  // the approach I34, shown ILS34
  Press(LineKey(8));  // its transition XBV
  ASSERT_FALSE(Plan(1).approach.IsNull());

  Route();
  Frames(1);
  std::string pages = Screen();
  for (int n = 2; n <= fmc->pageManager.leftState.routePageCount[0]; ++n) {
    Press(Function(15));
    Frames(1);
    pages += Screen();
  }
  EXPECT_NE(pages.find("VIA                   TO\nARVO1A.ARVOS       ARVOS"), std::string::npos) << pages;
  EXPECT_EQ(pages.find("DIRECT"), std::string::npos) << pages;
  for (const char* via : {"ARVO1A.ARVOS", "TENO1B", "ILS34", "APP TRANS"})
    EXPECT_NE(pages.find(via), std::string::npos) << via << "\n" << pages;
  EXPECT_EQ(pages.find("I34 "), std::string::npos) << pages;
}

// The sample route keyed as the README keys it, then 5R with route files:
// the route the other way round, without its procedures, the pilot's
// constraint, the offset and its name, waiting for EXEC.
TEST_F(RoutePageTest, ReverseTheSampleRoute) {
  fmc->options.programLevel = kModel100;
  fmc->options.optionSetD[27] = 1;  // route files
  CFPLMGR& mgr = fmc->planManager;
  Route();
  Enter("XAXB01", 2);
  Press(LineKey(12));
  Press(Function(kFunctionExec));
  auto depArr = [&] { Press(Function(3), 4); };
  depArr();
  Press(LineKey(1));  // LSXA departures
  Press(LineKey(8));  // runway 32
  depArr();
  Press(LineKey(8));  // LSXB arrivals
  Press(LineKey(1));  // TENO1B
  Press(LineKey(7));  // ILS34
  Press(Function(kFunctionExec));
  ASSERT_FALSE(Plan(1).approach.IsNull());
  // Between the SID's ARVOS and the STAR's TABIR two fixes of the pilot's
  // on the leg page, the first with a speed constraint, and a hold at it.
  Show(kLegsPage);
  Enter("XAV", 4);
  Enter("XCV", 5);
  Enter("250/9000", 10);
  Press(Function(kFunctionExec));
  fmc->pageManager.leftState.holdSelect = 1;  // HOLD without holds: the leg page picks the fix
  Frames(1);
  Press(LineKey(4));
  Press(LineKey(6));
  Press(Function(kFunctionExec));
  bool held = false;
  for (const FlightPlanLeg* l = mgr.Head(&Plan(1)); l; l = mgr.Next(l))
    held = held || IsHoldPath(l->pathType);
  ASSERT_TRUE(held) << Screen();
  const std::vector<std::string> before = Fixes(1);
  const auto xav = std::find(before.begin(), before.end(), "XAV");
  ASSERT_NE(xav, before.end()) << Screen();
  ASSERT_EQ(*(xav - 1), "ARVOS") << Screen();
  const FlightPlanLeg* withSpeed = mgr.Head(&Plan(1));
  while (withSpeed && !(mgr.FixOf(withSpeed) && TextView(mgr.FixOf(withSpeed)->ident) == "XAV"))
    withSpeed = mgr.Next(withSpeed);
  ASSERT_NE(withSpeed, nullptr);
  ASSERT_EQ(+withSpeed->speedState, 1) << Screen();
  ASSERT_STREQ(mgr.RouteName(&Plan(1)), "XAXB01");
  RoutePage(*fmc)->offsetModified = -5.0f;

  Route();
  Frames(1);
  EXPECT_EQ(Variant(kRouteTagReverse), 4);
  EXPECT_NE(Row(10).find("REVERSE>"), std::string::npos) << Screen();
  Press(LineKey(11));
  EXPECT_EQ(NdbDatabase.Get(Plan(1).origin), NDBfindAirport("LSXB", nullptr));
  EXPECT_EQ(NdbDatabase.Get(Plan(1).destination), NDBfindAirport("LSXA", nullptr));
  EXPECT_EQ(Fixes(1), (std::vector<std::string>{"LSXB", "XCV", "XAV"})) << ::testing::PrintToString(before);
  for (const FlightPlanLeg* l = mgr.Head(&Plan(1)); l && l->kind != kLegEnd; l = mgr.Next(l)) {
    EXPECT_EQ(+l->viaKind, 0);
    EXPECT_FALSE(IsHoldPath(l->pathType));
    EXPECT_NE(l->speedState, 1);
    EXPECT_NE(l->altState, 1);
  }
  EXPECT_TRUE(Plan(1).departure.IsNull());
  EXPECT_TRUE(Plan(1).approach.IsNull());
  EXPECT_STREQ(mgr.RouteName(&Plan(1)), "");
  EXPECT_EQ(RoutePage(*fmc)->offsetModified, kPageNoOffset);
  EXPECT_EQ(+Plan(1).status, kRouteModified);
  Frames(1);
  EXPECT_EQ(Row(2), "LSXB                LSXA") << Screen();
  EXPECT_EQ(Variant(kRouteTagRouteName), 1);
  // EXEC makes it the active route; the one flown before is gone.
  Press(Function(kFunctionExec));
  EXPECT_EQ(+Plan(1).status, kRouteActive);
  EXPECT_EQ(Fixes(0), Fixes(1));
  EXPECT_EQ(NdbDatabase.Get(Plan(0).origin), NDBfindAirport("LSXB", nullptr));
}

// The reference airport of the position entry is offered as the origin
// while the route has none; leaving the page takes an untouched offer away.
TEST_F(RoutePageTest, TheReferenceAirportIsOfferedAsTheOrigin) {
  Show(kPosInitPage);
  Enter("LSXA", 2);
  ASSERT_FALSE(PosInitPage(*fmc)->referenceAirport.IsNull());
  Route();
  EXPECT_TRUE(Posted(kRouteMsgReferenceAirport));
  EXPECT_EQ(Row(13), "LSXA");
  // Taken from the scratchpad, it is the origin and the offer is gone.
  Press(LineKey(1));
  EXPECT_EQ(NdbDatabase.Get(Plan(1).origin), NDBfindAirport("LSXA", nullptr));
  EXPECT_FALSE(Posted(kRouteMsgReferenceAirport));
  EXPECT_EQ(Row(13), "");

  // On route 2, still without an origin, the offer goes with the page, shown
  // or typed out; another airport typed stays.
  fmc->pageManager.leftState.routeIndex = 2;
  Route();
  EXPECT_EQ(Row(13), "LSXA");
  Show(kPosInitPage);
  EXPECT_FALSE(Posted(kRouteMsgReferenceAirport));
  EXPECT_EQ(Row(13), "");
  for (const char* typed : {"LSXA", "LSXB"}) {
    SCOPED_TRACE(typed);
    Route();
    ClearScratchpad();
    Type(typed);
    Show(kPosInitPage);
    EXPECT_EQ(Scratchpad(), typed == std::string("LSXA") ? "" : typed);
  }
}

// A latitude or a longitude alone is a point where the route crosses it.
TEST_F(RoutePageTest, ALatitudeOrLongitudeAloneGoesWhereTheRouteCrossesIt) {
  fmc->options.programLevel = 100;
  struct Case {
    const char* entry;
    int key;
    std::vector<std::string> fixes;  // "" no change, message 11
  } cases[] = {
      // LSXC (N46.70 E008.94), XCV (N46.76 E009.06), XAV (N47.53 E008.66);
      // typed on the empty line after the route, the first crossing counts.
      {"N47", 9, {"LSXC", "XCV", "N47", "XAV"}},
      {"E009", 9, {"LSXC", "E009", "XCV", "XAV"}},
      // Typed on the first line, still where the route crosses.
      {"N47", 7, {"LSXC", "XCV", "N47", "XAV"}},
      {"N49", 9, {}},      // not crossed
      {"N4730.0", 9, {}},  // not whole degrees
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    SCOPED_TRACE(c.key);
    Route();
    Enter("LSXC", 1);
    Press(Function(15));
    ASSERT_EQ(Page(), kRouteLinesPage);
    Enter("XCV", 7);
    Enter("XAV", 8);
    const std::vector<std::string> before = Fixes(1);
    ASSERT_EQ(before, (std::vector<std::string>{"LSXC", "XCV", "XAV"}));
    Enter(c.entry, c.key);
    if (c.fixes.empty()) {
      EXPECT_TRUE(Posted(kRouteMsgInvalidEntry));
      EXPECT_EQ(Fixes(1), before);
      fmc->leftCdu.ClearFmcMessage(kRouteMsgInvalidEntry);
    } else {
      EXPECT_EQ(Scratchpad(), "");
      EXPECT_EQ(Fixes(1), c.fixes);
    }
    ClearScratchpad();
  }
  // Inside an airway (UN2: XCV, DUFEX N47.02, CIRON, XAV) the point splits
  // the airway where it lies.
  Route();
  Enter("LSXC", 1);
  Press(Function(15));
  Enter("XCV", 7);
  Enter("UN2", 2);
  Enter("XAV", 8);
  ASSERT_EQ(Fixes(1), (std::vector<std::string>{"LSXC", "XCV", "DUFEX", "CIRON", "XAV"}));
  Enter("N47", 9);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(Fixes(1), (std::vector<std::string>{"LSXC", "XCV", "N47", "DUFEX", "CIRON", "XAV"}));
  Frames(1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Tag(kRouteLineFixTags[1]) + 1)), "N47");
  EXPECT_EQ(TagText(kRouteLineViaTags[2]), "UN2");
}

TEST_F(RoutePageTest, ExecOfRouteTwoChangesThePlanItExecuted) {
  fmc->pageManager.leftState.routeIndex = 2;
  Route();
  Enter("LSXA", 1);
  Enter("XAV", 10);
  Press(LineKey(12));
  ASSERT_EQ(+Plan(2).status, 3);
  Plan(1).routeChange = 0;
  Plan(2).routeChange = 0;
  Press(Function(kFunctionExec), 1);
  EXPECT_EQ(+Plan(2).status, 1);
  EXPECT_NE(Plan(2).routeChange & 0xFE, 0);  // the executed plan, not route 1
  EXPECT_EQ(Plan(1).routeChange & 0xFE, 0);
}

TEST_F(RoutePageTest, AnAirwayAndItsExitFixExpandOnPageTwo) {
  fmc->options.programLevel = 100;  // page 8 shows no route lines
  Route();
  Enter("LSXC", 1);
  Enter("LSXA", 7);
  Press(Function(15));  // next page
  ASSERT_EQ(Page(), kRouteLinesPage);
  Enter("XCV", 7);
  ASSERT_EQ(Fixes(1), (std::vector<std::string>{"LSXC", "XCV"}));
  Enter("UN2", 2);
  Enter("XAV", 8);
  const std::vector<std::string> fixes = Fixes(1);
  ASSERT_GE(fixes.size(), 3u);
  EXPECT_EQ(fixes.back(), "XAV");
  EXPECT_GT(fixes.size(), 3u);  // the airway's fixes between
  EXPECT_EQ(TagText(kRouteLineViaTags[1]), "UN2");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Tag(kRouteLineFixTags[1]) + 1)), "XAV");

  // A fix that is not on the airway empties the scratchpad with message 11.
  Enter("LSXB", 8);
  EXPECT_TRUE(Posted(kRouteMsgInvalidEntry));
  EXPECT_EQ(Scratchpad(), "");
}

// The route lines and the leg page share one resolution of typed positions.
TEST_F(RoutePageTest, RouteLinesTakeTypedPositions) {
  fmc->options.programLevel = 100;
  Route();
  Enter("LSXC", 1);
  Press(Function(15));
  ASSERT_EQ(Page(), kRouteLinesPage);
  Enter("XCV", 7);
  struct Case {
    const char* entry;
    int key;
    std::vector<std::string> fixes;  // "*" a pilot waypoint
  } cases[] = {
      {"XCV090/10", 8, {"LSXC", "XCV", "*"}},
      {"XBV090/XC000", 9, {"LSXC", "XCV", "*", "*"}},
      {"XCV/-5", 7, {"LSXC", "*", "XCV", "*", "*"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Enter(c.entry, c.key);
    EXPECT_EQ(Scratchpad(), "");
    std::vector<std::string> fixes;
    const CFPLMGR& mgr = fmc->planManager;
    for (const FlightPlanLeg* l = mgr.Head(&Plan(1)); l && l->kind != kLegEnd; l = mgr.Next(l)) {
      const NdbRecord* f = mgr.FixOf(l);
      if (l->kind != kLegGap)
        fixes.emplace_back(!f ? "?" : mgr.IsPilotWaypoint(f) ? "*" : std::string(TextView(f->ident)));
    }
    EXPECT_EQ(fixes, c.fixes);
    ClearScratchpad();
  }
}

// A company route that cannot be laid whole (here: the pool has no room for
// it beside the route it would replace) leaves the route, its name and the
// active route as they were, and the entry in the scratchpad.
TEST_F(RoutePageTest, ACompanyRouteThatCannotBeBuiltChangesNothing) {
  CFPLMGR& mgr = fmc->planManager;
  Route();
  Enter("XCXA01", 2);
  ASSERT_EQ(Scratchpad(), "");
  const std::vector<std::string> route = Fixes(1);
  ASSERT_TRUE(mgr.CopyPlan(&Plan(1), &Plan(0)));
  const std::vector<std::string> active = Fixes(0);
  std::vector<FlightPlanLeg*> filler;
  while (mgr.FreeLegCount() > 4) filler.push_back(mgr.AllocLeg());
  Type("XCXB01");
  Press(LineKey(2));
  EXPECT_TRUE(Posted(kRouteMsgNotLoaded));
  EXPECT_EQ(Scratchpad(), "XCXB01");
  EXPECT_EQ(Fixes(1), route);
  EXPECT_STREQ(mgr.RouteName(&Plan(1)), "XCXA01");
  EXPECT_EQ(Fixes(0), active);
  for (FlightPlanLeg* l : filler) mgr.FreeLeg(nullptr, l);
}

}  // namespace
