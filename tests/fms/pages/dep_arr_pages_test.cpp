// The departure/arrival pages: the index and its airports, SIDs with their
// transitions and runways into the route, STARs and approaches, paging
// through a long list, browsing a typed airport, and two CDUs in step.
#include "fms/pages/dep_arr_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/autoflight/csapfcc_output.h"
#include "fms/pages/departure_arrival.h"
#include "fms/pages/route_page.h"
#include "ndb/finders.h"
#include "ndb/store.h"
#include "pages_fixture.h"

namespace {

TEST(DepArrLines, ApproachNamesAndLineLayouts) {
  struct Name {
    const char* name;
    int style;
    const char* display;
  };
  for (const Name& c :
       {Name{"I14", 0, "ILS14"}, Name{"I14", 1, "ILS 14"}, Name{"R27L", 1, "RNAV 27L"},
        Name{"D05", 0, "VOR05"}, Name{"Q09", 0, "NDB09"}, Name{"C23", 0, "C23"}, Name{"", 0, ""}}) {
    char out[24];
    ApproachDisplayName(c.name, c.style, out, sizeof out);
    EXPECT_STREQ(out, c.display) << c.name << " " << c.style;
  }
  struct Line {
    const char* text;
    const char* label;
    int layout;
    int model;
    const char* line;
  };
  for (const Line& c : {
           Line{"ARVO1A", "<SEL>", 1, 100, "ARVO1A <SEL>"}, Line{"ARVO1A", "", 10, 100, "ARVO1A      "},
           Line{"ARVO1A", "<SEL>", 2, 30, "ARVO1A<SEL>"},  // narrower lines
           Line{"32 ", "<ACT>", 20, 100, "<ACT>    32 "},  // short texts end at the last column
           Line{"32", "", 20, 30, "      32"}, Line{"ILS14", "<SEL>", 3, 100, "<SEL>  ILS14"},
           Line{"RNAV 27", "", 40, 100, "     RNAV 27"},  // from column 6 when long
       }) {
    char out[32];
    FormatDepArrLine(c.text, c.label, c.layout, c.model, out, sizeof out);
    EXPECT_STREQ(out, c.line) << c.text << " layout " << c.layout;
  }
}

class DepArrPagesTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    env.latitude = 47.0;
    env.longitude = 8.5;
  }
  void TearDown() override {
    // Give back a database record a test changed.
    if (patched_) {
      patched_->transitionCount = savedCount_;
      NdbDatabase.Get(patched_->transitions)->type = savedType_;
    }
    PagesTest::TearDown();
  }
  FlightPlan& Plan(int k) { return fmc->planSet.plans[k]; }
  CduPageState& State(int cdu = 0) { return cdu ? fmc->pageManager.rightState : fmc->pageManager.leftState; }
  DepArrSelection& Selection() { return DepArr(*fmc)->selection; }
  const NdbAirport* Airport(const char* ident) { return NDBfindAirport(ident, nullptr); }
  const NdbProcedure* Procedure(const char* name, int kind, const char* airport) {
    return NDBfindProcedure(name, kind, Airport(airport));
  }
  std::vector<std::string> Fixes(int k) {
    std::vector<std::string> out;
    const CFPLMGR& mgr = fmc->planManager;
    for (const FlightPlanLeg* l = mgr.Head(&Plan(k)); l && l->kind != kLegEnd; l = mgr.Next(l)) {
      const NdbRecord* f = mgr.FixOf(l);
      out.emplace_back(l->kind == kLegGap ? "--" : f ? std::string(TextView(f->ident)) : "?");
    }
    return out;
  }
  // Route 1 from origin to destination over XAV, built on the route page.
  void BuildRoute(const char* origin, const char* destination, bool activate) {
    Press(Function(kFunctionRoute));
    ASSERT_EQ(Page(), kRoutePage);
    Enter(origin, 1);
    Enter(destination, 7);
    Enter("XAV", 10);
    if (!activate) return;
    Press(LineKey(12));
    Press(Function(kFunctionExec));
    ASSERT_EQ(+Plan(1).status, 1);
  }
  void DepArrKey(int cdu = 0) { Press(Function(3), 4, cdu); }
  bool ExecLit() { return fmc->leftCdu.lamps & kLampExec; }
  // ARVO1A with its runway transition alone, made an RNAV common route.
  void MakeSidOneCommonRoute() {
    patched_ = const_cast<NdbProcedure*>(Procedure("ARVO1A", kNdbDeparture, "LSXA"));
    ASSERT_NE(patched_, nullptr);
    NdbTransition* t = NdbDatabase.Get(patched_->transitions);
    savedCount_ = patched_->transitionCount;
    savedType_ = t->type;
    patched_->transitionCount = 1;
    t->type = '5';
  }

 private:
  NdbProcedure* patched_ = nullptr;
  uint32_t savedCount_ = 0;
  char savedType_ = 0;
};

TEST_F(DepArrPagesTest, IndexListsTheRouteAirportsAndOpensOnlyWhatIsThere) {
  StartUp();
  BuildRoute("LSXA", "LSXB", false);
  DepArrKey();
  ASSERT_EQ(Page(), kDepArrIndexPage);
  EXPECT_EQ(Row(2), "<DEP      LSXA      ARR>");
  EXPECT_EQ(Row(4), "          LSXB      ARR>");
  EXPECT_EQ(Row(6), "");  // route 2 is empty
  // Route 2's departures: nothing to open.
  Press(LineKey(3));
  EXPECT_EQ(Page(), kDepArrIndexPage);
  EXPECT_TRUE(State().depArrAirport.IsNull());
  // Route 1's destination arrivals.
  Press(LineKey(8));
  ASSERT_EQ(Page(), kDepArrPage);
  EXPECT_EQ(NdbDatabase.Get(State().depArrAirport), Airport("LSXB"));
  EXPECT_EQ(+State().depArrDirection, kDepArrArrivals);
  EXPECT_EQ(+State().depArrMode, 2);
  EXPECT_EQ(Row(0), " LSXB ARRIVALS       1/1");
  // An airport that is not in the database stays in the scratchpad.
  Press(LineKey(6));
  ASSERT_EQ(Page(), kDepArrIndexPage);
  Enter("QQQQ", 12);
  EXPECT_TRUE(Posted(kDepArrMsgNotInDatabase));
  EXPECT_EQ(Scratchpad(), "QQQQ");
}

TEST_F(DepArrPagesTest, SidTransitionAndRunwayGoIntoTheRoute) {
  StartUp();
  BuildRoute("LSXA", "LSXB", false);
  DepArrKey();
  Press(LineKey(1));
  ASSERT_EQ(Page(), kDepArrPage);
  EXPECT_EQ(Row(0), " LSXA DEPARTURES     1/1");
  EXPECT_EQ(Row(2), "ARVO1A                14");
  // The SID narrows the left column to it and its transition, and the runways
  // to the one it serves.
  Press(LineKey(1));
  EXPECT_EQ(NdbDatabase.Get(Selection().sid), Procedure("ARVO1A", kNdbDeparture, "LSXA"));
  EXPECT_EQ(Row(2), "ARVO1A <SEL>          32");
  EXPECT_EQ(Row(4), "ARVOS");
  Press(LineKey(2));
  EXPECT_EQ(Row(4), "ARVOS  <SEL>");
  Press(LineKey(7));
  EXPECT_EQ(NdbDatabase.Get(Plan(1).depRunway), NDBfindRunway("RW32", "LSXA", nullptr));
  const std::vector<std::string> fixes = Fixes(1);
  ASSERT_GE(fixes.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(fixes.begin(), fixes.begin() + 4),
            (std::vector<std::string>{"RW32", "DA32", "XMD", "ARVOS"}));
  EXPECT_EQ(Row(2), "ARVO1A <SEL> <SEL>    32");
  // Choices are complete: the keys do nothing more; DELETE is refused.
  Press(LineKey(3));
  EXPECT_EQ(NdbDatabase.Get(Plan(1).depRunway), NDBfindRunway("RW32", "LSXA", nullptr));
  Press(kDelete);
  Press(LineKey(1));
  EXPECT_TRUE(Posted(kDepArrMsgInvalidDelete));
}

TEST_F(DepArrPagesTest, SidOfOneCommonRouteBringsItsRunwayAndLightsExec) {
  StartUp();
  BuildRoute("LSXA", "LSXB", true);
  MakeSidOneCommonRoute();
  const std::vector<std::string> route = Fixes(1);
  ASSERT_FALSE(ExecLit());
  DepArrKey();
  Press(LineKey(1));
  Press(LineKey(1));
  EXPECT_EQ(NdbDatabase.Get(Selection().departureRunway), NDBfindRunway("RW32", "LSXA", nullptr));
  EXPECT_EQ(NdbDatabase.Get(Plan(1).depRunway), NDBfindRunway("RW32", "LSXA", nullptr));
  EXPECT_EQ(+Plan(1).status, 2);
  Frames(1);
  EXPECT_TRUE(ExecLit());
  // The runway row carries the choice's label; EXEC restarts the page from
  // the executed route, where the SID is now the active one.
  EXPECT_EQ(Row(2).substr(12), " <SEL>    32");
  // ERASE gives the route back and restarts the page from it.
  EXPECT_EQ(Row(12), "<ERASE            ROUTE>");
  Press(LineKey(6));
  EXPECT_EQ(+Plan(1).status, 1);
  EXPECT_EQ(Fixes(1), route);
  EXPECT_TRUE(Selection().sid.IsNull());
  EXPECT_EQ(Row(12), "<INDEX            ROUTE>");
  Press(LineKey(1));
  ASSERT_EQ(+Plan(1).status, 2);
  Press(Function(kFunctionExec));
  EXPECT_EQ(+Plan(1).status, 1);
  EXPECT_EQ(Page(), kDepArrPage);
  EXPECT_EQ(Row(2).substr(0, 12), "ARVO1A <ACT>");
  EXPECT_EQ(Row(4).substr(12), " <ACT>    32");
}

TEST_F(DepArrPagesTest, StarApproachAndItsTransition) {
  StartUp();
  BuildRoute("LSXB", "LSXA", false);
  DepArrKey();
  Press(LineKey(8));
  ASSERT_EQ(Page(), kDepArrPage);
  // STARs at the left; the approaches, then the runways, at the right.
  EXPECT_EQ(Row(1), "STARS         APPROACHES");
  EXPECT_EQ(Row(2), "BELM1B             ILS14");
  EXPECT_EQ(Row(3), "                 RUNWAYS");
  EXPECT_EQ(Row(4), "                      14");
  Press(LineKey(1));
  Press(LineKey(2));
  EXPECT_EQ(NdbDatabase.Get(Plan(1).arrival), Procedure("BELM1B", kNdbArrival, "LSXA"));
  EXPECT_EQ(TextView(NdbDatabase.Get(Plan(1).arrivalEnrouteTransition)->name), "BELMA");
  Press(LineKey(7));
  EXPECT_EQ(NdbDatabase.Get(Plan(1).approach), Procedure("I14", kNdbApproach, "LSXA"));
  EXPECT_EQ(Row(2), "BELM1B <SEL> <SEL> ILS14");
  EXPECT_EQ(Row(4), "BELMA  <SEL>         XAV");
  Press(LineKey(8));
  EXPECT_EQ(TextView(NdbDatabase.Get(Plan(1).approachTransition)->name), "XAV");

  // Shown again, the page starts from the route; a runway in place of the
  // approach drops it and takes an extension waypoint.
  Show(kDepArrPage);
  EXPECT_EQ(NdbDatabase.Get(Selection().approach), Procedure("I14", kNdbApproach, "LSXA"));
  Press(LineKey(8));  // the first runway, after the approach
  EXPECT_TRUE(Selection().approach.IsNull());
  EXPECT_TRUE(Plan(1).approach.IsNull());
  EXPECT_FALSE(Selection().arrivalRunway.IsNull());
  EXPECT_EQ(Row(6), "                      --");
  Enter("8", 9);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_FLOAT_EQ(State().extensionDistance, 8.0f);
  EXPECT_EQ(Row(6), "                       8");
}

// A go-around (the flight-control computer's mode 10) unlinks the arrival
// of the route and of the active route; a mode that stays 10 does so once.
TEST_F(DepArrPagesTest, AGoAroundUnlinksTheArrivalOnce) {
  CSAPFCCOutput fcc{};
  fcc.engagedA = 1;
  harness.SetSlot<kSlotCSAPFCC1>(&fcc);
  StartUp();
  BuildRoute("LSXB", "LSXA", true);
  DepArrKey();
  Press(LineKey(8));
  Press(LineKey(1));  // the STAR BELM1B
  Press(LineKey(7));  // the approach I14
  Press(Function(kFunctionExec));
  ASSERT_EQ(+Plan(1).status, 1);
  ASSERT_FALSE(Plan(0).approach.IsNull());
  const std::vector<std::string> route = Fixes(0);
  auto arrivalLegs = [&](int k) {
    int n = 0;
    const CFPLMGR& mgr = fmc->planManager;
    for (const FlightPlanLeg* l = mgr.Head(&Plan(k)); l && l->kind != kLegEnd; l = mgr.Next(l))
      n += !l->via.IsNull() && (l->viaKind == kViaArrival || l->viaKind == kViaApproach ||
                                l->viaKind == kViaApproachTransition || l->viaKind == kViaMissed);
    return n;
  };
  ASSERT_GT(arrivalLegs(0), 0);

  fcc.pitchMode = 10;
  Frames(2);
  for (int k : {0, 1}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(arrivalLegs(k), 0);
    EXPECT_TRUE(Plan(k).arrival.IsNull());
    EXPECT_TRUE(Plan(k).approach.IsNull());
    EXPECT_EQ(Fixes(k), route) << "the legs stay, unlinked";
  }
  // Selected again while the mode stays, the arrival stays linked.
  DepArrKey();
  Press(LineKey(8));
  Press(LineKey(1));
  Press(Function(kFunctionExec));
  Frames(2);
  EXPECT_GT(arrivalLegs(0), 0);
}

TEST_F(DepArrPagesTest, PageKeysStepThroughALongList) {
  StartUp();
  BuildRoute("LSXA", "LSXB", false);
  DepArrKey();
  Press(LineKey(1));
  CduPageState& s = State();
  const Ref32<NdbProcedure> a = NdbDatabase.arena.RefOf(Procedure("ARVO1A", kNdbDeparture, "LSXA"));
  const Ref32<NdbProcedure> c = NdbDatabase.arena.RefOf(Procedure("SOLT1C", kNdbDeparture, "LSXC"));
  // Exactly five entries give a second, empty page.
  s.procedureList.count = 5;
  for (int i = 0; i < 5; ++i) s.procedureList.entries[i] = a;
  Frames(1);
  EXPECT_EQ(Row(0), " LSXA DEPARTURES     1/2");
  Press(Function(15));
  EXPECT_EQ(Row(0), " LSXA DEPARTURES     2/2");
  EXPECT_EQ(Row(2), "");
  Press(Function(15));
  EXPECT_EQ(+s.depArrCurrentPage, 1);
  // Twelve: three pages; previous page from the first goes to the last, and
  // a key on page 2 selects that page's entry.
  s.procedureList.count = 12;
  for (int i = 0; i < 12; ++i) s.procedureList.entries[i] = i == 6 ? c : a;
  Press(Function(14));
  EXPECT_EQ(Row(0), " LSXA DEPARTURES     3/3");
  Press(Function(14));
  EXPECT_EQ(Row(4).substr(0, 12), "SOLT1C");
  Press(LineKey(2));
  EXPECT_EQ(Selection().sid, c);
  EXPECT_EQ(+s.depArrCurrentPage, 1);
}

TEST_F(DepArrPagesTest, TypedAirportIsBrowsedNotSelected) {
  StartUp();
  BuildRoute("LSXA", "LSXB", false);
  const std::vector<std::string> route = Fixes(1);
  DepArrKey();
  Enter("LSXC", 6);
  ASSERT_EQ(Page(), kDepArrPage);
  EXPECT_EQ(static_cast<int8_t>(State().depArrMode), kDepArrModeTyped);
  EXPECT_EQ(Row(2).substr(0, 12), "SOLT1C      ");
  Press(LineKey(1));
  EXPECT_TRUE(Selection().sid.IsNull());
  EXPECT_EQ(Fixes(1), route);
  // L6 goes back to the index.
  Press(LineKey(6));
  EXPECT_EQ(Page(), kDepArrIndexPage);
}

TEST_F(DepArrPagesTest, TwoCdusOnTheSameAirportStayInStep) {
  SetOption("DUAL_CDU", "1");
  StartUp();
  BuildRoute("LSXA", "LSXB", false);
  for (int cdu : {0, 1}) {
    DepArrKey(cdu);
    Press(LineKey(1), 2, cdu);
    ASSERT_EQ(Page(cdu), kDepArrPage) << cdu;
  }
  // A choice on either CDU shows on both, with the same lists.
  Press(LineKey(1), 2, 0);
  Frames(2);
  for (int cdu : {0, 1}) {
    EXPECT_EQ(Row(2, cdu), "ARVO1A <SEL>          32") << cdu;
    EXPECT_EQ(Row(4, cdu), "ARVOS") << cdu;
    EXPECT_EQ(State(cdu).transitionList.count, 1) << cdu;
  }
  Press(LineKey(2), 2, 1);
  Frames(2);
  for (int cdu : {0, 1}) EXPECT_EQ(Row(4, cdu), "ARVOS  <SEL>") << cdu;
  // Leaving on one CDU keeps the selection for the other.
  Press(LineKey(6), 2, 0);
  EXPECT_EQ(Page(0), kDepArrIndexPage);
  EXPECT_FALSE(Selection().sid.IsNull());
  Press(LineKey(6), 2, 1);
  EXPECT_TRUE(Selection().sid.IsNull());
}

}  // namespace
