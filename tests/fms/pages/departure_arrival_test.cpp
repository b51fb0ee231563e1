// The departure/arrival support: the runway match, approach runway numbers
// and the approach sort as tables; the lists over the sample airports; a
// departure and an arrival built into a route; the runway-extension
// waypoint; the company-route services route editing asks of the pages.
#include "fms/pages/departure_arrival.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "fms/pages/page_route_services.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "ndb/magvar.h"
#include "ndb/store.h"
#include "pages_fixture.h"

namespace {

// Exercises runway matching, approach numbering and approach sorting on plain values, then runs
// the departure/arrival object inside a started FMC with the sample database. The fixture's tests
// put their choices into the object's selection and the airport into the served CDU's page state,
// and the build and set calls then turn these into legs of route 1. Results are read back as text:
// page lists through their names and the plan as a row of fix idents. The airport must be set
// before a build, because an arrival belonging to another airport is ignored.
TEST(RunwayMatch, Table) {
  struct Case {
    const char* a;
    const char* b;
    bool match;
  };
  // The RW prefix may be missing from the second ident. A 'B' there matches a runway with a side
  // letter, but not one without: RW23L matches RW23B, RW23 does not. Otherwise the side must be
  // equal, so RW23L does not match plain RW23.
  const Case cases[] = {
      {"RW23", "23", true},      {"RW23", "RW23", true},    {"RW23L", "RW23L", true},
      {"RW23L", "RW23B", true},  {"RW23L", "RW23R", false}, {"RW23L", "RW23", false},
      {"RW23", "RW23B", false},  {"RW23", "RW33", false},   {"RW07L", "07L", true},
      {"RW13C", "RW13C", true},  {"RW13C", "RW03C", false},  // 'C' is a side letter
      {"RW13C", "RW13L", false}, {"RW13C", "RW13B", true},  {"", "RW23", false},
      {"RW23", "", false},       {"L", "L", false},  // too short for the digits
      {"RW14", "ALL", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CDEPARR::MatchRunway(c.a, c.b), c.match) << c.a << " / " << c.b;
  EXPECT_FALSE(CDEPARR::MatchRunway(nullptr, "RW23"));
}

TEST(ApproachRunwayNumber, Table) {
  struct Case {
    const char* name;
    int number;
  };
  // The number is the two digits after the first letter, and a side letter behind them is ignored:
  // R27L gives 27 and I09 gives 9. Names without two digits there, such as L4 or VOR, give 0.
  const Case cases[] = {{"I23L", 23}, {"V05", 5}, {"I09", 9}, {"R27L", 27}, {"I13C", 13},
                        {"B14B", 14}, {"X", 0},   {"", 0},    {"VOR", 0},   {"L4", 0}};
  for (const Case& c : cases) EXPECT_EQ(CDEPARR::ApproachRunwayNumber(c.name), c.number) << c.name;
}

NdbProcedure Approach(const char* name) {
  NdbProcedure p{};
  TextCopy(p.name, name);
  return p;
}

// The sort reorders an array of pointers and leaves the records where they are, so the pointers
// stay good and the names are copied out in the sorted order.
std::vector<std::string> Sorted(std::vector<NdbProcedure>& records, bool byName,
                                ApproachNameFn fn = nullptr) {
  std::vector<const NdbProcedure*> list;
  for (const NdbProcedure& p : records) list.push_back(&p);
  CDEPARR::SortApproaches(list.data(), static_cast<int>(list.size()), byName, fn);
  std::vector<std::string> out;
  for (const NdbProcedure* p : list) out.emplace_back(TextView(p->name));
  return out;
}

TEST(ApproachSort, Table) {
  using Names = std::vector<std::string>;
  struct Case {
    Names in;
    bool byName;
    Names out;
  };
  // Without byName the runway number decides and the leading letter plays no part: V05, I09, R27L
  // go as 5, 9, 27. With byName the same three go by their text: I, R, V.
  const Case cases[] = {
      {{"I09", "R27L", "V05"}, false, {"V05", "I09", "R27L"}},
      {{"R27L", "V05", "I09"}, false, {"V05", "I09", "R27L"}},
      {{"I09", "X", "V05"}, false, {"X", "V05", "I09"}},  // one character sorts as 0
      {{"V05", "R27L", "I09"}, true, {"I09", "R27L", "V05"}},
  };
  for (const Case& c : cases) {
    std::vector<NdbProcedure> records;
    for (const std::string& n : c.in) records.push_back(Approach(n.c_str()));
    EXPECT_EQ(Sorted(records, c.byName), c.out) << c.in[0] << c.byName;
  }
  // By name, the display name decides when the procedure page gives one.
  std::vector<NdbProcedure> records = {Approach("I09"), Approach("V05")};
  // Gives I09 the display name Z and V05 the name A, the reverse of their record names, so V05 can
  // only come first if the sort asks this function.
  const ApproachNameFn reversed = [](const NdbProcedure* p, char* out, size_t size) {
    TextCopy(out, size, p->name[0] == 'I' ? "Z" : "A");
  };
  EXPECT_EQ(Sorted(records, true, reversed), (Names{"V05", "I09"}));
}

class DepArrTest : public PagesTest {
 protected:
  // The object is fetched from the FMC only after StartUp. A failed assertion here keeps the test
  // body from running with a null d.
  void SetUp() override {
    PagesTest::SetUp();
    StartUp();
    d = DepArr(*fmc);
    ASSERT_NE(d, nullptr);
  }
  // The CDU served last, as the page manager left it.
  PageContext Served() { return Context(fmc->pageManager.ServedCdu()); }
  // The context is a temporary, but its state member refers to the CDU's own page state, so the
  // returned reference stays valid and writes through it reach the pages.
  CduPageState& State() { return Served().state; }
  template <class T>
  std::vector<std::string> Names(const CduPageList<T>& list) {
    // List entries are database references, not pointers. One that does not resolve shows as "?",
    // so the comparison fails instead of reading through null.
    std::vector<std::string> out;
    for (int i = 0; i < list.count; ++i) {
      const T* r = NdbDatabase.Get(list.entries[i]);
      out.emplace_back(r ? TextView(r->name) : "?");
    }
    return out;
  }
  const NdbAirport* Airport(const char* ident) { return NDBfindAirport(ident, nullptr); }
  const NdbProcedure* Procedure(const char* name, int kind, const char* airport) {
    return NDBfindProcedure(name, kind, Airport(airport));
  }
  // Route 1 from origin to destination, head at the origin.
  FlightPlan* Route(const char* origin, const char* destination) {
    FlightPlan* plan = &fmc->planSet.plans[1];
    CFPLMGR& mgr = fmc->planManager;
    // The airports and the head leg are filled in after InitPlan, so that it cannot overwrite
    // them. The destination is only a field of the plan and gets no leg: a fresh LSXA to LSXB
    // route reads as just "LSXA".
    mgr.InitPlan(plan);
    plan->origin = NdbDatabase.arena.RefOf(Airport(origin));
    plan->destination = NdbDatabase.arena.RefOf(Airport(destination));
    mgr.Head(plan)->fix = mgr.FixRef(Airport(origin));
    // The kind has to agree with the record the fix refers to; it changes to kNdbRunway once a
    // departure runway takes the head.
    mgr.Head(plan)->fixKind = kNdbAirport;
    return plan;
  }
  std::vector<std::string> Fixes(const FlightPlan* plan) {
    std::vector<std::string> out;
    const CFPLMGR& mgr = fmc->planManager;
    // The end leg is left out, so the last string is the last real leg. A gap reads as "--" and a
    // leg whose fix does not resolve as "?".
    for (const FlightPlanLeg* l = mgr.Head(plan); l && l->kind != kLegEnd; l = mgr.Next(l)) {
      const NdbRecord* f = mgr.FixOf(l);
      out.emplace_back(l->kind == kLegGap ? "--" : f ? std::string(TextView(f->ident)) : "?");
    }
    return out;
  }
  CDEPARR* d = nullptr;
};

// Each call refills its list in the served CDU's state and drops what the call before left there,
// so every result is checked before the next call on the same list.
TEST_F(DepArrTest, ListsOverTheSampleAirports) {
  using Names_ = std::vector<std::string>;
  // A departure lists the runways of its runway transitions only.
  d->ListDepartureRunways(Served(), Airport("LSXA"), Procedure("ARVO1A", kNdbDeparture, "LSXA"));
  EXPECT_EQ(Names(State().runwayList), (Names_{"RW32"}));
  EXPECT_TRUE(d->ProcedureServesRunway(Served(), Airport("LSXA"), Procedure("ARVO1A", kNdbDeparture, "LSXA"),
                                       "RW32"));
  EXPECT_FALSE(d->ProcedureServesRunway(Served(), Airport("LSXA"), Procedure("ARVO1A", kNdbDeparture, "LSXA"),
                                        "RW14"));
  // Without a procedure every runway, in airport order.
  d->ListDepartureRunways(Served(), Airport("LSXA"), nullptr);
  EXPECT_EQ(Names(State().runwayList), (Names_{"RW14", "RW32", "RW10", "RW28"}));
  // An arrival with a transition for all runways serves every runway.
  d->ListArrivalRunways(Served(), Airport("LSXB"), Procedure("TENO1B", kNdbArrival, "LSXB"));
  EXPECT_EQ(Names(State().runwayList), (Names_{"RW16", "RW34"}));
  // A missing airport empties the list.
  d->ListArrivalRunways(Served(), nullptr, nullptr);
  EXPECT_EQ(State().runwayList.count, 0);

  d->ListDepartures(Served(), Airport("LSXA"), NDBfindRunway("RW32", "LSXA", nullptr));
  EXPECT_EQ(Names(State().procedureList), (Names_{"ARVO1A"}));
  d->ListDepartures(Served(), Airport("LSXA"), NDBfindRunway("RW14", "LSXA", nullptr));
  // ARVO1A has a runway transition for RW32 only, so filtering by RW14 leaves nothing.
  EXPECT_EQ(State().procedureList.count, 0);
  d->ListArrivals(Served(), Airport("LSXA"), NDBfindRunway("RW14", "LSXA", nullptr));
  EXPECT_EQ(Names(State().procedureList), (Names_{"BELM1B"}));  // its common route is for all runways
  d->ListApproaches(Served(), Airport("LSXA"), NDBfindRunway("RW14", "LSXA", nullptr));
  EXPECT_EQ(Names(State().approachList), (Names_{"I14"}));
  d->ListApproaches(Served(), Airport("LSXA"), NDBfindRunway("RW32", "LSXA", nullptr));
  EXPECT_EQ(State().approachList.count, 0);

  d->ListSidTransitions(Served(), Procedure("SOLT1C", kNdbDeparture, "LSXC"));
  EXPECT_EQ(Names(State().transitionList), (Names_{"SOLTA", "URDOS"}));
  d->ListStarTransitions(Served(), Procedure("BELM1B", kNdbArrival, "LSXA"));
  EXPECT_EQ(Names(State().transitionList), (Names_{"BELMA"}));
  d->ListApproachTransitions(Served(), Procedure("I14", kNdbApproach, "LSXA"));
  // Approach transitions have a list of their own, while SID and STAR transitions share
  // transitionList and replace each other there.
  EXPECT_EQ(Names(State().approachTransitionList), (Names_{"XAV"}));
}

TEST_F(DepArrTest, DepartureRunwayBuildsTheSidAndRefusesARunwayItDoesNotServe) {
  FlightPlan* plan = Route("LSXA", "LSXB");
  State().depArrAirport = plan->origin;
  d->selection = {};
  d->selection.sid = NdbDatabase.arena.RefOf(Procedure("ARVO1A", kNdbDeparture, "LSXA"));
  d->selection.sidTransition =
      NdbDatabase.arena.RefOf(NDBfindTransition("ARVOS", Procedure("ARVO1A", kNdbDeparture, "LSXA")));
  d->BuildDeparture(Served(), plan, false);
  // No runway yet: the common parts only, after the origin.
  EXPECT_EQ(Fixes(plan), (std::vector<std::string>{"LSXA", "XMD", "ARVOS"}));
  // The unary plus passes a copy of the value: gtest takes its arguments by reference, which a
  // packed field does not allow.
  EXPECT_EQ(+plan->routeChange, 255);

  // The runway of the SID adds its runway transition; the head names the runway.
  ASSERT_TRUE(d->SetDepartureRunway(Served(), plan, NDBfindRunway("RW32", "LSXA", nullptr)));
  // The runway replaces the airport at the head and DA32 comes from the runway transition, ahead
  // of the common part that was already there.
  EXPECT_EQ(Fixes(plan), (std::vector<std::string>{"RW32", "DA32", "XMD", "ARVOS"}));
  EXPECT_EQ(fmc->planManager.Head(plan)->fixKind, kNdbRunway);
  EXPECT_FALSE(plan->depRunwayTransition.IsNull());
  EXPECT_EQ(plan->depEnrouteTransition, d->selection.sidTransition);  // kept, not inserted twice

  // A runway the SID does not serve is refused and changes nothing.
  EXPECT_FALSE(d->SetDepartureRunway(Served(), plan, NDBfindRunway("RW14", "LSXA", nullptr)));
  EXPECT_EQ(Fixes(plan), (std::vector<std::string>{"RW32", "DA32", "XMD", "ARVOS"}));
}

TEST_F(DepArrTest, ArrivalForAnotherAirportChangesNothingAndTheRightOneJoins) {
  FlightPlan* plan = Route("LSXA", "LSXB");
  d->selection = {};
  d->selection.star = NdbDatabase.arena.RefOf(Procedure("TENO1B", kNdbArrival, "LSXB"));
  // The selected STAR belongs to LSXB but the page stands at LSXA, so the build must leave both
  // the legs and the arrival reference alone.
  State().depArrAirport = NdbDatabase.arena.RefOf(Airport("LSXA"));
  d->BuildArrival(Served(), plan, kArrivalChangeStar);
  EXPECT_EQ(Fixes(plan), (std::vector<std::string>{"LSXA"}));
  EXPECT_TRUE(plan->arrival.IsNull());

  State().depArrAirport = plan->destination;
  d->selection.approach = NdbDatabase.arena.RefOf(Procedure("I34", kNdbApproach, "LSXB"));
  d->BuildArrival(Served(), plan, kArrivalChangeStar);
  EXPECT_EQ(plan->arrival, d->selection.star);
  EXPECT_EQ(plan->approach, d->selection.approach);
  // The approach's own part (named after it) goes in, and its runway is the destination runway.
  EXPECT_FALSE(plan->approachFinal.IsNull());
  // No arrival runway was selected; RW34 follows from the approach I34.
  EXPECT_EQ(NdbDatabase.Get(plan->arrivalRunway), NDBfindRunway("RW34", "LSXB", nullptr));
  const std::vector<std::string> fixes = Fixes(plan);
  // A gap after the origin (no route yet), then the STAR's common route.
  ASSERT_GE(fixes.size(), 4u);
  EXPECT_EQ(fixes[1], "--");
  EXPECT_EQ(fixes[2], "TABIR");
  EXPECT_EQ(+plan->arrivalChanged, 1u);
}

TEST_F(DepArrTest, ExtensionWaypointIsMadeOnceAndMovedOnTheSameLine) {
  FlightPlan* plan = Route("LSXA", "LSXB");
  const NdbRunway* runway = NDBfindRunway("RW34", "LSXB", nullptr);
  State().depArrAirport = plan->destination;
  d->selection = {};
  // Only a runway is selected, without STAR or approach, so the arrival ends in the bare runway
  // leg that the extension is measured from.
  d->selection.arrivalRunway = NdbDatabase.arena.RefOf(runway);
  d->BuildArrival(Served(), plan, kArrivalChangeRunway);
  ASSERT_EQ(Fixes(plan).back(), "RW34");

  // Works out the position independently of the page code: from the runway's coordinates along the
  // extension course, corrected for the magnetic variation there. The move changes lat and lon in
  // place, hence the local copies.
  auto expected = [&](float distance) {
    float lat = runway->latitude, lon = runway->longitude;
    AVMgcMoveF(ExtensionCourse(runway->course, NDBmagVar(lat, lon)), distance, &lat, &lon);
    return std::pair{lat, lon};
  };
  ASSERT_TRUE(d->SetExtensionPoint(Served(), plan, 10.0f));
  std::vector<std::string> fixes = Fixes(plan);
  ASSERT_GE(fixes.size(), 3u);
  // The waypoint takes the runway's number, RX34 for RW34, and a gap separates it from the runway
  // leg.
  EXPECT_EQ(fixes[fixes.size() - 3], "RX34");
  EXPECT_EQ(fixes[fixes.size() - 2], "--");
  const CFPLMGR& mgr = fmc->planManager;
  // Three steps back from the end leg pass RW34 and the gap and arrive at RX34.
  const NdbRecord* w = mgr.FixOf(mgr.Prev(mgr.Prev(mgr.Prev(mgr.FindEndLeg(plan)))));
  ASSERT_NE(w, nullptr);
  // Reads the record found above afresh on each call. The later checks at 5.0 therefore hold only
  // if the second call moves this same record; a new one would leave w at the 10.0 position.
  auto at = [&]() { return std::pair{+w->latitude, +w->longitude}; };
  EXPECT_NEAR(at().first, expected(10.0f).first, 1e-4);
  EXPECT_NEAR(at().second, expected(10.0f).second, 1e-4);
  // Away from the threshold, against the landing direction (the runway heads 340).
  EXPECT_LT(at().first, +runway->latitude);
  const size_t legs = fixes.size();

  ASSERT_TRUE(d->SetExtensionPoint(Served(), plan, 5.0f));
  EXPECT_EQ(Fixes(plan).size(), legs);  // moved, not made again
  EXPECT_NEAR(at().first, expected(5.0f).first, 1e-4);
  EXPECT_NEAR(at().second, expected(5.0f).second, 1e-4);

  d->RemoveExtensionPoint(Served(), plan);
  for (const std::string& f : Fixes(plan)) EXPECT_NE(f, "RX34");
}

// The plan knows its destination, but its last leg is the origin airport and not a runway, so
// there is no line to extend and the plan stays as it was.
TEST_F(DepArrTest, ExtensionNeedsARunwayAtTheEnd) {
  FlightPlan* plan = Route("LSXA", "LSXB");
  EXPECT_FALSE(d->SetExtensionPoint(Served(), plan, 10.0f));
  EXPECT_EQ(Fixes(plan), (std::vector<std::string>{"LSXA"}));
}

TEST_F(DepArrTest, UnlinkArrivalKeepsTheLegsAsPlainPoints) {
  FlightPlan* plan = Route("LSXA", "LSXB");
  State().depArrAirport = plan->destination;
  d->selection = {};
  d->selection.star = NdbDatabase.arena.RefOf(Procedure("TENO1B", kNdbArrival, "LSXB"));
  d->BuildArrival(Served(), plan, kArrivalChangeStar);
  const std::vector<std::string> before = Fixes(plan);
  d->UnlinkArrival(Served(), plan);
  EXPECT_EQ(Fixes(plan), before);
  EXPECT_TRUE(plan->arrival.IsNull());
  const CFPLMGR& mgr = fmc->planManager;
  // Starts behind the head, which is the origin and not part of the arrival. Each leg after it
  // must have lost both the kind and the reference of the procedure it came from.
  for (const FlightPlanLeg* l = mgr.Next(mgr.Head(plan)); l && l->kind != kLegEnd; l = mgr.Next(l)) {
    EXPECT_EQ(l->viaKind, kViaNone);
    EXPECT_TRUE(l->via.IsNull());
  }
}

TEST_F(DepArrTest, CompanyRouteServicesNoteRunwaysAndFindEveryCandidate) {
  const PageContext context = Served();
  PageRouteServices services(context);
  EXPECT_TRUE(services.NoteDeparture(Airport("LSXA"), Procedure("ARVO1A", kNdbDeparture, "LSXA")));
  EXPECT_EQ(Names(State().runwayList), (std::vector<std::string>{"RW32"}));
  IdentCandidate out[4];
  ASSERT_EQ(services.IdentCandidates("LSXA", 'A', out, 4), 1);
  EXPECT_EQ(out[0].kind, 'A');
  // Candidates carry a general record pointer, so the cast compares identity: it must be the very
  // airport record the finder returns.
  EXPECT_EQ(reinterpret_cast<const NdbAirport*>(out[0].record), Airport("LSXA"));
  EXPECT_EQ(services.IdentCandidates("ZZZZZ", 0, out, 4), 0);
  // Looking for candidates must not leave a result in the page state, even after the successful
  // search above.
  EXPECT_TRUE(State().identResult[0].IsNull());

  // A company route built by the pages' route editing notes its arrival.
  PageRouteEditor editor(context, 1);
  // Empties the list NoteDeparture filled, so that whatever it holds afterwards was put there by
  // loading the company route.
  State().runwayList.count = 0;
  ASSERT_EQ(editor.edit.LoadCompanyRoute(&fmc->planSet.plans[1], "XCXA01"), kCompanyRouteLoaded);
  // All four LSXA runways in airport order, not the single RW32 that the departure noted before.
  EXPECT_EQ(Names(State().runwayList), (std::vector<std::string>{"RW14", "RW32", "RW10", "RW28"}));
}

}  // namespace
