// Procedure transitions into a plan and company routes, against the sample:
// where each route type lands, what each procedure leg becomes, the
// constraints the legs take over, and a full company route.
#include <gtest/gtest.h>

#include <cstring>

#include "ndb/store_builder.h"
#include "route_fixture.h"
#include "support/temp_dir.h"

namespace {

using V = std::vector<std::string>;

class ProcedureTest : public RouteTest {
 protected:
  // A departure from LSXC's runway 06 as the departure pages set it up.
  FlightPlan* DepartureFromRunway06() {
    FlightPlan* p = Start("LSXC");
    const NdbRunway* rw = NDBfindRunway("RW06", "LSXC", nullptr);
    p->depRunway = NdbDatabase.arena.RefOf(rw);
    mgr->Head(p)->fix = mgr->FixRef(rw);
    mgr->Head(p)->fixKind = kNdbRunway;
    p->departure = NdbDatabase.arena.RefOf(Procedure("LSXC", kNdbDeparture, "SOLT1C"));
    return p;
  }
  // Inserts and records the part, as the departure pages do.
  int Insert(FlightPlan* p, Ref32<NdbTransition>* part, const NdbTransition* t, int type) {
    const int r = mgr->InsertProcedure(p, t, type);
    if (r == 0 && part) *part = NdbDatabase.arena.RefOf(t);
    return r;
  }
};

TEST_F(ProcedureTest, ADepartureLandsAfterTheHeadInRunwayCommonEnRouteOrder) {
  // The pages insert the en-route transition first, then the common route,
  // then the runway transition; each finds its place by its route type.
  FlightPlan* p = DepartureFromRunway06();
  EXPECT_EQ(Insert(p, &p->depEnrouteTransition, Transition("LSXC", 1, "SOLT1C", "SOLTA"), 1), 0);
  ExpectSound();
  EXPECT_EQ(Insert(p, &p->depCommonRoute, Transition("LSXC", 1, "SOLT1C", "ALL"), 1), 0);
  ExpectSound();
  EXPECT_EQ(Insert(p, &p->depRunwayTransition, Transition("LSXC", 1, "SOLT1C", "RW06"), 1), 0);
  ExpectSound();
  // The runway's own leg is the head; the climb to 3000 ft has no fix and
  // gets a temporary waypoint; the shared fixes XC and XCV appear once.
  EXPECT_EQ(Idents(p), (V{"RW06", "(3000)", "XC", "XCV", "SOLTA", "END"}));
  EXPECT_EQ(ViaKinds(p), (V{"-", "1", "1", "1", "1", "-"}));
  EXPECT_EQ(Leg(p, 1)->fixKind, '$');
  EXPECT_TRUE(mgr->IsPilotWaypoint(mgr->FixOf(Leg(p, 1))));
  EXPECT_TRUE(Leg(p, 3)->legFlags & kLegFlagY);  // XCV carries the marked flag
  // A track to a fix (code 10), not an arc (code 1).
  EXPECT_EQ(CFPLMGR::PathCode(Leg(p, 3)), 10);
  EXPECT_FALSE(Leg(p, 3)->legFlags & kLegFlagPath1);
  EXPECT_EQ(NdbDatabase.Get(Leg(p, 2)->via),
            reinterpret_cast<const uint8_t*>(Transition("LSXC", 1, "SOLT1C", "RW06")));

  // Clearing the departure takes every part out and frees the waypoint.
  mgr->ClearDeparture(p);
  mgr->TidyDiscontinuities(p);
  EXPECT_EQ(Idents(p), (V{"RW06", "END"}));
  EXPECT_EQ(mgr->FindPilotWaypoint(0, "(3000)"), nullptr);
  ExpectSound();
}

TEST_F(ProcedureTest, TheOtherRouteTypesOfTheDeparture) {
  // Runway transition '4' and en-route transition '6': a distance leg
  // without a fix is named after its navaid and distance.
  FlightPlan* p = Start("LSXC");
  const NdbRunway* rw = NDBfindRunway("RW24", "LSXC", nullptr);
  p->depRunway = NdbDatabase.arena.RefOf(rw);
  mgr->Head(p)->fix = mgr->FixRef(rw);
  mgr->Head(p)->fixKind = kNdbRunway;
  EXPECT_EQ(Insert(p, &p->depEnrouteTransition, Transition("LSXC", 1, "SOLT1C", "URDOS"), 1), 0);
  EXPECT_EQ(Insert(p, &p->depRunwayTransition, Transition("LSXC", 1, "SOLT1C", "RW24"), 1), 0);
  // The en-route transition's initial fix continues the same departure: it
  // goes, and the runway transition runs on into it.
  EXPECT_EQ(Idents(p), (V{"RW24", "XCV03", "XC", "ULMAR", "URDOS", "END"}));
  ExpectSound();
}

TEST_F(ProcedureTest, AClimbWithoutRunwayOrFixStartsWithADiscontinuity) {
  FlightPlan* p = Start("LSXC");  // no departure runway selected
  EXPECT_EQ(Insert(p, &p->depRunwayTransition, Transition("LSXC", 1, "SOLT1C", "RW06"), 1), 0);
  // The runway leg is laid, then the climb has a start and gets its point.
  EXPECT_EQ(Idents(p), (V{"LSXC", "RW06", "(3000)", "XC", "END"}));
  FlightPlan* q = Plan(2);
  mgr->Head(q)->fix = mgr->FixRef(Rec('A', "LSXC"));
  // A transition that starts with the climb itself has nothing to climb from.
  NdbTransition climbOnly = *Transition("LSXC", 1, "SOLT1C", "RW06");
  climbOnly.legs.value += sizeof(NdbProcLeg);
  climbOnly.legCount = 1;
  EXPECT_EQ(mgr->InsertProcedureLegs(q, mgr->FindEndLeg(q), &climbOnly, 1, kViaDeparture), 0);
  EXPECT_EQ(Idents(q), (V{"LSXC", "GAP", "END"}));
  ExpectSound();
}

TEST_F(ProcedureTest, AnApproachGivesItsFinalAndMissedApproachLegs) {
  FlightPlan* p = Start("LSXC", {{'E', "TENOS"}});
  p->destination = p->arrivalAirport = NdbDatabase.arena.RefOf(NDBfindAirport("LSXB", nullptr));
  const NdbTransition* final = Transition("LSXB", 3, "I34", "I34");
  EXPECT_EQ(Insert(p, &p->approachFinal, final, kViaApproach), 0);
  ExpectSound();
  EXPECT_EQ(Idents(p), (V{"LSXC", "TENOS", "GAP", "RISAN", "SEKOR", "RW34", "(4000)", "XBV", "XBV", "END"}));
  EXPECT_EQ(ViaKinds(p), (V{"-", "-", "-", "3", "3", "3", "5", "5", "5", "-"}));
  EXPECT_TRUE(mgr->HasMissedApproach(p));
  // The runway leg flies the 3 degree path; the hold keeps its turn,
  // time and course.
  EXPECT_EQ(Leg(p, 5)->angleState, 1);
  EXPECT_FLOAT_EQ(+Leg(p, 5)->pathAngle, 3.0f);
  const FlightPlanLeg* hold = Leg(p, 8);
  EXPECT_EQ(CFPLMGR::PathCode(hold), 7);
  EXPECT_EQ(hold->turnDirection, 'R');
  EXPECT_FLOAT_EQ(+hold->holdValue, -1.0f);
  EXPECT_FLOAT_EQ(+hold->magneticCourse, 340.0f);
  EXPECT_EQ(mgr->FindRunwayFlagLeg(p), Leg(p, 4));  // SEKOR carries 'F'

  // The approach transition goes in front of the approach's own part, and
  // the two meet at RISAN once.
  EXPECT_EQ(Insert(p, &p->approachTransition, Transition("LSXB", 3, "I34", "XBV"), kViaApproachTransition),
            0);
  ExpectSound();
  EXPECT_EQ(Idents(p),
            (V{"LSXC", "TENOS", "GAP", "XBV", "RISAN", "SEKOR", "RW34", "(4000)", "XBV", "XBV", "END"}));
  EXPECT_EQ(ViaKinds(p), (V{"-", "-", "-", "4", "4", "3", "3", "5", "5", "5", "-"}));

  // The distance to the end of the route stops before the missed approach.
  p->arrivalRunway = NdbDatabase.arena.RefOf(NDBfindRunway("RW34", "LSXB", nullptr));
  for (int i = 1; i <= 10; ++i) Leg(p, i)->distance = 10.0f;
  Leg(p, 2)->distance = -1.0f;  // the discontinuity
  EXPECT_FLOAT_EQ(+mgr->DistanceToEnd(p, nullptr), 50.0f);

  // A missed approach alone, inserted by its own type.
  FlightPlan* q = Plan(2);
  EXPECT_EQ(mgr->InsertProcedureLegs(q, mgr->FindEndLeg(q), final, 6, kViaMissed), 0);
  EXPECT_EQ(ViaKinds(q), (V{"-", "5", "5", "5", "-"}));
  EXPECT_EQ(
      mgr->InsertProcedureLegs(q, mgr->FindEndLeg(q), Transition("LSXB", 3, "I34", "XBV"), 2, kViaMissed),
      4);  // no missed approach in it
  ExpectSound();
}

TEST_F(ProcedureTest, AnArrivalGoesInFrontOfTheApproach) {
  FlightPlan* p = Start("LSXC", {{'E', "TENOS"}});
  p->destination = p->arrivalAirport = NdbDatabase.arena.RefOf(NDBfindAirport("LSXB", nullptr));
  ASSERT_EQ(Insert(p, &p->approachFinal, Transition("LSXB", 3, "I34", "I34"), kViaApproach), 0);
  // The common route ('2') and then the en-route transition ('1').
  EXPECT_EQ(Insert(p, &p->arrivalCommonRoute, Transition("LSXB", 2, "TENO1B", "ALL"), kViaArrival), 0);
  EXPECT_EQ(Insert(p, &p->arrivalEnrouteTransition, Transition("LSXB", 2, "TENO1B", "TENOS"), kViaArrival),
            0);
  ExpectSound();
  EXPECT_EQ(Idents(p), (V{"LSXC", "TENOS", "GAP", "TENOS", "TABIR", "RISAN", "SEKOR", "RW34", "(4000)", "XBV",
                          "XBV", "END"}));
  EXPECT_EQ(ViaKinds(p), (V{"-", "-", "-", "2", "2", "2", "3", "3", "5", "5", "5", "-"}));
  // TENOS on both sides of the discontinuity: tidying keeps the route's own.
  mgr->TidyDiscontinuities(p);
  EXPECT_EQ(Idents(p),
            (V{"LSXC", "TENOS", "TABIR", "RISAN", "SEKOR", "RW34", "(4000)", "XBV", "XBV", "END"}));
  EXPECT_EQ(Leg(p, 1)->kind, kLegDirect);
  ExpectSound();

  mgr->ClearArrival(p);
  mgr->TidyDiscontinuities(p);
  EXPECT_EQ(Idents(p), (V{"LSXC", "TENOS", "END"}));
  EXPECT_TRUE(p->approachFinal.IsNull());
  EXPECT_TRUE(p->arrivalCommonRoute.IsNull());
  ExpectSound();
}

TEST_F(ProcedureTest, RouteTypesOutsideTheirProcedureAreRefused) {
  FlightPlan* p = Start("LSXB");
  // An arrival's en-route transition ('1') offered as an approach part.
  EXPECT_EQ(mgr->InsertProcedure(p, Transition("LSXB", 2, "TENO1B", "TENOS"), kViaApproach), 3);
  // An approach part ('I') offered as a departure.
  EXPECT_EQ(mgr->InsertProcedure(p, Transition("LSXB", 3, "I34", "I34"), kViaDeparture), 3);
  EXPECT_EQ(messages.Texts(), (V{"Transition TENOS: route type '1' is not accepted here.",
                                 "Transition I34: route type 'I' is not accepted here."}));
  EXPECT_EQ(mgr->InsertProcedure(p, nullptr, kViaDeparture), 2);
  EXPECT_EQ(Idents(p), (V{"LSXB", "END"}));
  ExpectSound();
}

TEST_F(ProcedureTest, AFullPoolOrTableTakesTheTransitionOutAgain) {
  FlightPlan* p = DepartureFromRunway06();
  AddFix(p, Rec('E', "SOLTA"));
  std::vector<FlightPlanLeg*> filler;
  while (mgr->FreeLegCount() > 1) filler.push_back(mgr->AllocLeg());
  EXPECT_EQ(mgr->InsertProcedure(p, Transition("LSXC", 1, "SOLT1C", "RW06"), 1), 1);
  EXPECT_EQ(Idents(p), (V{"RW06", "SOLTA", "END"}));
  EXPECT_EQ(mgr->FindPilotWaypoint(0, "(3000)"), nullptr);
  for (FlightPlanLeg* l : filler) mgr->FreeLeg(nullptr, l);
  ExpectSound();

  // A full pilot-waypoint table: no temporary waypoint for the climb.
  for (size_t i = 0; i < kPilotWaypointSlots; ++i) ASSERT_NE(mgr->AllocPilotWaypoint(kPilotLatLon), nullptr);
  messages.Clear();
  EXPECT_EQ(mgr->InsertProcedure(p, Transition("LSXC", 1, "SOLT1C", "RW06"), 1), 1);
  EXPECT_EQ(Idents(p), (V{"RW06", "SOLTA", "END"}));
  EXPECT_EQ(messages.Texts(), (V{"No more pilot-defined waypoints can be stored."}));
  ExpectSound();
}

// The transition starts at the fix the route already flies to: that leg
// gives way to the transition's own, but only when the whole transition fits.
TEST_F(ProcedureTest, AFailedInsertionKeepsTheLegItWouldHaveReplaced) {
  // BELM1B's common route begins with a leg to XAV that is no route point.
  FlightPlan* p = Start("LSXC", {{'D', "XAV"}});
  const FlightPlanLeg xav = *Leg(p, 1);
  const NdbTransition* common = Transition("LSXA", 2, "BELM1B", "ALL");
  // No free leg: the slot XAV gives up is the only one, and IA14 finds none.
  std::vector<FlightPlanLeg*> filler;
  while (mgr->FreeLegCount() > 0) filler.push_back(mgr->AllocLeg());
  EXPECT_EQ(mgr->InsertProcedure(p, common, kViaArrival), 1);
  EXPECT_EQ(Idents(p), (V{"LSXC", "XAV", "END"}));
  EXPECT_EQ(std::memcmp(Leg(p, 1), &xav, sizeof xav), 0);
  EXPECT_EQ(p->legCountCache, 2);
  // One free leg and XAV's own slot hold the whole transition.
  mgr->FreeLeg(nullptr, filler.back());
  filler.pop_back();
  EXPECT_EQ(mgr->InsertProcedure(p, common, kViaArrival), 0);
  EXPECT_EQ(Idents(p), (V{"LSXC", "XAV", "IA14", "END"}));
  EXPECT_EQ(Leg(p, 1)->viaKind, kViaArrival);
  for (FlightPlanLeg* l : filler) mgr->FreeLeg(nullptr, l);
  ExpectSound();
}

TEST_F(ProcedureTest, ConstraintsOfEachDescriptor) {
  struct Case {
    char descriptor;
    float altitude1, altitude2, speed;
    uint8_t state, type;
    float altitude, second;
    uint8_t speedState;
  };
  const Case cases[] = {
      {'+', 3000, 0, 0, 1, 2, 3000, -10000, 0},     {'-', 8000, 0, 250, 1, 3, 8000, -10000, 1},
      {'@', 5000, 0, 0, 1, 1, 5000, -10000, 0},     {'B', 5000, 3000, 0, 1, 4, 5000, 3000, 0},
      {'C', 0, 6000, 0, 1, 2, 6000, 6000, 0},       {'G', 0, 3430, 0, 1, 1, 3430, 3430, 0},
      {'I', 1000, 2000, 0, 1, 1, 2000, 2000, 0},    {'+', 0, 0, 210, 0, 0, -10000, -10000, 0},
      {'_', 4000, 0, 210, 0, 0, -10000, -10000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.descriptor) + " " + std::to_string(c.altitude1));
    NdbProcLeg q{};
    q.altitudeDescriptor = c.descriptor;
    q.altitude1 = c.altitude1;
    q.altitude2 = c.altitude2;
    q.speedLimit = c.speed;
    FlightPlanLeg leg{};
    CFPLMGR::SetLegConstraints(&leg, &q);
    EXPECT_EQ(leg.altState, c.state);
    EXPECT_EQ(leg.altConstraintType, c.type);
    EXPECT_EQ(+leg.altitude, c.altitude);
    EXPECT_EQ(+leg.altitude2, c.second);
    // A speed limit comes only with an altitude constraint.
    EXPECT_EQ(leg.speedState, c.speedState);
    EXPECT_EQ(+leg.speed, c.speedState ? c.speed : -999.0f);
  }
  // The sample's 'B' leg as it lands in a plan.
  FlightPlan* p = Start("LSXC", {{'E', "TIRAL"}});
  ASSERT_EQ(mgr->InsertProcedure(p, Transition("LSXB", 2, "TENO1B", "TENOS"), kViaArrival), 0);
  const FlightPlanLeg* tenos = Leg(p, 3);
  EXPECT_EQ(mgr->FixOf(tenos), Rec('E', "TENOS"));
  EXPECT_EQ(tenos->altConstraintType, 4);
  EXPECT_EQ(+tenos->altitude, 10000.0f);
  EXPECT_EQ(+tenos->altitude2, 8000.0f);
}

TEST_F(ProcedureTest, ACompanyRouteLoadsIntoRouteOneWithItsProcedures) {
  char name[16] = {};
  FlightPlan* p = Plan(1);
  EXPECT_EQ(edit.LoadCompanyRoute(p, "XCXB01", name, sizeof name), kCompanyRouteLoaded);
  ExpectSound();
  EXPECT_STREQ(name, "XCXB01");
  EXPECT_EQ(Idents(p), (V{"LSXC", "XC", "XCV", "SOLTA", "TOLPA", "TIRAL", "TENOS", "TABIR", "RISAN", "SEKOR",
                          "RW34", "(4000)", "XBV", "XBV", "END"}));
  EXPECT_EQ(ViaKinds(p), (V{"-", "1", "1", "1", "R", "R", "R", "2", "2", "3", "3", "5", "5", "5", "-"}));
  // The departure's first leg is flown direct.
  EXPECT_EQ(Leg(p, 1)->kind, kLegDirect);
  EXPECT_EQ(Leg(p, 1)->pathType, kPathRoutePoint);
  auto is = [](Ref32<NdbTransition> ref, const NdbTransition* t) { return NdbDatabase.Get(ref) == t; };
  EXPECT_EQ(NdbDatabase.Get(p->departure), Procedure("LSXC", 1, "SOLT1C"));
  EXPECT_TRUE(is(p->depCommonRoute, Transition("LSXC", 1, "SOLT1C", "ALL")));
  EXPECT_TRUE(is(p->depEnrouteTransition, Transition("LSXC", 1, "SOLT1C", "SOLTA")));
  EXPECT_EQ(NdbDatabase.Get(p->arrival), Procedure("LSXB", 2, "TENO1B"));
  EXPECT_TRUE(is(p->arrivalEnrouteTransition, Transition("LSXB", 2, "TENO1B", "TENOS")));
  EXPECT_TRUE(is(p->arrivalCommonRoute, Transition("LSXB", 2, "TENO1B", "ALL")));
  EXPECT_EQ(NdbDatabase.Get(p->approach), Procedure("LSXB", 3, "I34"));
  EXPECT_TRUE(is(p->approachFinal, Transition("LSXB", 3, "I34", "I34")));
  EXPECT_EQ(NdbDatabase.Get(p->origin), NDBfindAirport("LSXC", nullptr));
  EXPECT_EQ(NdbDatabase.Get(p->destination), NDBfindAirport("LSXB", nullptr));
  EXPECT_EQ(+p->routeChange, 255);
  EXPECT_EQ(lookup.notes, (V{"D SOLT1C", "A TENO1B"}));
  EXPECT_TRUE(messages.Texts().empty());

  // Loading again starts from a fresh list.
  EXPECT_EQ(edit.LoadCompanyRoute(p, "XCXB01"), kCompanyRouteLoaded);
  EXPECT_EQ(p->legCountCache, 14);
  ExpectSound();
  EXPECT_EQ(edit.LoadCompanyRoute(p, "NOSUCH"), kCompanyRouteMissing);
}

TEST_F(ProcedureTest, ACompanyRouteFixNeedsThePagesLookup) {
  // A route of one fix, found only through the identifier lookup.
  NdbRouteElement element{};
  element.kind = 'd';
  TextCopy(element.text1, "_");
  element.letter = 'E';
  TextCopy(element.text2, "SOLTA");
  NdbCompanyRoute route{};
  route.kind = kNdbCompanyRoute;
  TextCopy(route.name, "TEST01");
  route.origin = NdbDatabase.arena.RefOf(NDBfindAirport("LSXC", nullptr));
  route.destination = NdbDatabase.arena.RefOf(NDBfindAirport("LSXB", nullptr));
  route.elementCount = 1;
  route.elements = NdbPlaceList(NdbDatabase, &element, 1).ref;

  EXPECT_EQ(edit.LoadCompanyRoute(Plan(1), &route, nullptr, 0, true), kCompanyRouteLoaded);
  EXPECT_EQ(Idents(Plan(1)), (V{"LSXC", "SOLTA", "LSXB", "END"}));  // with the destination asked for
  ExpectSound();

  CROUTEEDIT withoutPages(*mgr, context);
  EXPECT_EQ(withoutPages.LoadCompanyRoute(Plan(1), &route), kCompanyRouteFailed);
  EXPECT_EQ(messages.Texts(), (V{"Company route TEST01: fixes cannot be looked up without the CDU pages."}));
  ExpectSound();

  // A fix the lookup does not know is left out, with a box.
  messages.Clear();
  TextCopy(NdbDatabase.Get(route.elements)->text2, "NOSUCH");
  EXPECT_EQ(edit.LoadCompanyRoute(Plan(1), &route), kCompanyRouteLoaded);
  EXPECT_EQ(Idents(Plan(1)), (V{"LSXC", "END"}));
  EXPECT_EQ(messages.Texts(), (V{"Company route TEST01: fix NOSUCH was not found and is left out."}));
}

// A company route that cannot be laid whole leaves the plan it was meant
// for, and the alternate, as they were: the route is built beside the plan
// and takes its place only when it is complete.
TEST_F(ProcedureTest, ACompanyRouteThatFailsPartWayKeepsThePreviousRoute) {
  FlightPlan* p = Plan(1);
  ASSERT_EQ(edit.LoadCompanyRoute(p, "XCXB01"), kCompanyRouteLoaded);
  Plan(2)->destination = NdbDatabase.arena.RefOf(NDBfindAirport("LSXC", nullptr));
  const V route = Idents(p);
  const FlightPlan record = *p;
  const FlightPlan alternate = *Plan(2);
  const size_t used = kFplPoolLegs - mgr->FreeLegCount();

  // A fix, the alternate airport, a departure, then an airway the database lacks.
  NdbRouteElement elements[4] = {};
  elements[0].kind = 'd';
  TextCopy(elements[0].text1, "_");
  elements[0].letter = 'E';
  TextCopy(elements[0].text2, "SOLTA");
  elements[1].kind = 'c';
  TextCopy(elements[1].text1, "LSXA");
  elements[2].kind = 'k';
  TextCopy(elements[2].text1, "SOLT1C");
  elements[3].kind = 'a';
  TextCopy(elements[3].text1, "UX99");
  TextCopy(elements[3].text2, "TENOS");
  NdbCompanyRoute broken{};
  broken.kind = kNdbCompanyRoute;
  TextCopy(broken.name, "BROKEN");
  broken.origin = NdbDatabase.arena.RefOf(NDBfindAirport("LSXC", nullptr));
  broken.destination = NdbDatabase.arena.RefOf(NDBfindAirport("LSXA", nullptr));
  broken.elementCount = 4;
  broken.elements = NdbPlaceList(NdbDatabase, elements, 4).ref;

  EXPECT_EQ(edit.LoadCompanyRoute(p, &broken, nullptr, 0, false, Plan(2)), kCompanyRouteFailed);
  EXPECT_EQ(Idents(p), route);
  EXPECT_EQ(std::memcmp(p, &record, sizeof record), 0);
  EXPECT_EQ(std::memcmp(Plan(2), &alternate, sizeof alternate), 0);
  EXPECT_EQ(kFplPoolLegs - mgr->FreeLegCount(), used);
  ExpectSound();

  // The new route is built beside the old one: without room for both it
  // fails, and the old route stays.
  std::vector<FlightPlanLeg*> filler;
  while (mgr->FreeLegCount() > 3) filler.push_back(mgr->AllocLeg());
  EXPECT_EQ(edit.LoadCompanyRoute(p, "XCXB01"), kCompanyRouteFailed);
  EXPECT_EQ(Idents(p), route);
  for (FlightPlanLeg* l : filler) mgr->FreeLeg(nullptr, l);
  ExpectSound();
}

TEST_F(ProcedureTest, CheckingEveryCompanyRouteWritesTheFailures) {
  TempDir dir("routes");
  const std::string report = (dir / "check.txt").string();
  const int failed = edit.CheckCompanyRoutes(Plan(1), report.c_str());
  EXPECT_GE(failed, 0);
  const std::string text = dir.Read("check.txt");
  EXPECT_EQ(text.find("Company routes checked "), 0u);
  EXPECT_EQ(text.find("XCXB01"), std::string::npos);  // built
  ASSERT_FALSE(messages.Texts().empty());
  EXPECT_EQ(messages.Texts().back(),
            std::to_string(3 - failed) + " company routes built, " + std::to_string(failed) + " failed.");
  ExpectSound();
  messages.Clear();
  EXPECT_EQ(edit.CheckCompanyRoutes(Plan(1), (dir / "no" / "such" / "check.txt").string().c_str()), -1);
  EXPECT_EQ(messages.Texts().size(), 1u);
}

}  // namespace
