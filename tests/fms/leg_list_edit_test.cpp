// Leg-list editing: airways laid between two positions, joins, route
// points, tidying, segments and lines, the selections against the legs and
// the runway legs at the ends of a plan.
#include <gtest/gtest.h>

#include "route_fixture.h"

namespace {

using V = std::vector<std::string>;
using LegListTest = RouteTest;

TEST_F(LegListTest, AnAirwayIsLaidBetweenTwoPositionsInWalkOrder) {
  struct Case {
    int from, to;
    V idents;
  };
  // UL1: XBV, ARVOS, XMD, BELMA, XAV. The leg before which the fixes go
  // holds ARVOS: the walk absorbs it instead of laying a second ARVOS.
  const Case cases[] = {
      {5, 2, {"LSXA", "XAV", "BELMA", "XMD", "ARVOS", "END"}},
      {9, 3, {"LSXA", "XAV", "BELMA", "XMD", "ARVOS", "END"}},  // starts at the last fix
      {3, 9, {"LSXA", "XMD", "BELMA", "XAV", "ARVOS", "END"}},  // stops at the last fix
      {1, 1, {"LSXA", "XBV", "ARVOS", "END"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    mgr->InitPlan(Plan(1));
    FlightPlan* p = Start("LSXA", {{'E', "ARVOS"}});
    FlightPlanLeg* arvos = Leg(p, 1);
    const FlightPlanLeg* after = mgr->ExpandAirway(arvos, Airway("UL1"), c.from, c.to);
    mgr->Recount(p);
    EXPECT_EQ(Idents(p), c.idents);
    const bool absorbed = c.from == 5;
    EXPECT_EQ(after, absorbed ? End(p) : arvos);
    EXPECT_EQ(arvos->viaKind, absorbed ? kViaAirway : kViaNone);
    ExpectSound();
  }
  EXPECT_EQ(mgr->ExpandAirway(mgr->Head(Plan(1)), Airway("UL1"), 1, 2), nullptr);  // nothing before the head
}

TEST_F(LegListTest, AJoinKeepsOneLegForTheFixBothSidesShare) {
  // The first neighbour on an airway keeps its own leg.
  FlightPlan* p = Start("LSXC", {{'E', "SOLTA"}, {'E', "TOLPA"}, {'E', "TIRAL"}, {'E', "SOLTA"}});
  FlightPlanLeg* solta = Leg(p, 1);
  solta->kind = kLegSegment;
  solta->viaKind = kViaAirway;
  solta->via = CFPLMGR::ViaRef(Airway("UQ21"));
  EXPECT_EQ(mgr->JoinLegs(p, Leg(p, 2), Leg(p, 3)), End(p));
  mgr->Recount(p);
  EXPECT_EQ(Idents(p), (V{"LSXC", "SOLTA", "END"}));
  EXPECT_EQ(Leg(p, 1), solta);
  ExpectSound();
  // Otherwise the leg after the deletion stays.
  for (const char* f : {"TOLPA", "TIRAL", "SOLTA"}) AddFix(p, Rec('E', f));
  solta->viaKind = kViaNone;
  FlightPlanLeg* later = Leg(p, 4);
  EXPECT_EQ(mgr->JoinLegs(p, Leg(p, 2), Leg(p, 3)), later);
  mgr->Recount(p);
  EXPECT_EQ(Idents(p), (V{"LSXC", "SOLTA", "END"}));
  EXPECT_EQ(Leg(p, 1), later);
  EXPECT_TRUE(later->editFlags & kLegEditJoined);
  ExpectSound();
  // Nothing joins backwards, and the head and the end marker stay.
  AddFix(p, Rec('E', "TOLPA"));
  EXPECT_EQ(mgr->JoinLegs(p, Leg(p, 2), Leg(p, 1)), nullptr);
  EXPECT_EQ(mgr->JoinLegs(p, mgr->Head(p), End(p)), End(p));
  mgr->Recount(p);
  EXPECT_EQ(Idents(p), (V{"LSXC", "END"}));
  ExpectSound();
}

TEST_F(LegListTest, DiscontinuitiesTheJoinAndTheTidyLeaveOut) {
  // Between head and end marker, after a join.
  FlightPlan* p = Start("LSXC", {{'E', "SOLTA"}});
  mgr->InsertLegBefore(End(p))->kind = kLegGap;
  mgr->JoinLegs(p, Leg(p, 1), Leg(p, 1));
  mgr->Recount(p);
  EXPECT_EQ(Idents(p), (V{"LSXC", "END"}));
  ExpectSound();

  struct Case {
    const char* what;
    V route;  // "GAP" for a discontinuity
    bool onGround;
    V tidied;
  };
  const Case cases[] = {
      {"A, B, gap, B, C",
       {"ARVOS", "BELMA", "GAP", "BELMA", "CIRON"},
       false,
       {"LSXA", "ARVOS", "BELMA", "CIRON", "END"}},
      {"gap before the end marker", {"ARVOS", "GAP"}, false, {"LSXA", "ARVOS", "END"}},
      {"two gaps", {"ARVOS", "GAP", "GAP", "BELMA"}, false, {"LSXA", "ARVOS", "GAP", "BELMA", "END"}},
      {"gap after the head in the air", {"GAP", "ARVOS"}, false, {"LSXA", "ARVOS", "END"}},
      {"gap after the head on the ground", {"GAP", "ARVOS"}, true, {"LSXA", "GAP", "ARVOS", "END"}},
      {"a direct repeat", {"ARVOS", "ARVOS", "BELMA"}, false, {"LSXA", "ARVOS", "BELMA", "END"}},
      {"the destination after the head", {"GAP", "LSXA"}, true, {"LSXA", "GAP", "LSXA", "END"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mgr->InitPlan(Plan(1));
    FlightPlan* q = Start("LSXA");
    q->destination = q->origin;
    for (const std::string& f : c.route) {
      if (f == "GAP") {
        mgr->InsertLegBefore(End(q))->kind = kLegGap;
      } else {
        const NdbRecord* r = Rec('E', f.c_str());
        AddFix(q, r ? r : Rec('A', f.c_str()), r ? 'E' : 'A');
      }
    }
    const uint8_t ground = c.onGround;
    mgr->groundFlag = &ground;
    mgr->TidyDiscontinuities(q);
    mgr->groundFlag = nullptr;
    EXPECT_EQ(Idents(q), c.tidied);
    ExpectSound();
  }
}

TEST_F(LegListTest, DeletingAPointTakesTheLegsWithoutFixAlong) {
  // A runway transition without a departure runway: RW06, the climb to
  // 3000 ft (a temporary point), XC.
  FlightPlan* p = Start("LSXC", {{'E', "SOLTA"}});
  ASSERT_EQ(mgr->InsertProcedureLegs(p, Leg(p, 1), Transition("LSXC", 1, "SOLT1C", "RW06"), 3, kViaDeparture),
            0);
  // A departure that does not run into the route ends with a discontinuity.
  EXPECT_EQ(Idents(p), (V{"LSXC", "RW06", "(3000)", "XC", "GAP", "SOLTA", "END"}));
  FlightPlanLeg* kept = mgr->DeleteToNextPoint(p, Leg(p, 1));
  EXPECT_EQ(kept, Leg(p, 1));
  mgr->Recount(p);
  EXPECT_EQ(Idents(p), (V{"LSXC", "XC", "GAP", "SOLTA", "END"}));
  ExpectSound();
  // The end marker is no point; a deleted leg before a discontinuity gives
  // the leg after it, the discontinuity stays.
  EXPECT_EQ(mgr->DeleteToNextPoint(p, End(p)), End(p));
  kept = mgr->DeleteToNextPoint(p, Leg(p, 1));
  EXPECT_EQ(kept, Leg(p, 2));
  mgr->Recount(p);
  EXPECT_EQ(Idents(p), (V{"LSXC", "GAP", "SOLTA", "END"}));
  ExpectSound();
}

TEST_F(LegListTest, LinesAndSegmentsOfACompanyRoute) {
  FlightPlan* p = Plan(1);
  ASSERT_EQ(edit.LoadCompanyRoute(p, "XCXB01"), kCompanyRouteLoaded);
  // head | XC | XCV SOLTA | TOLPA TIRAL TENOS | TABIR RISAN | SEKOR RW34 | (4000) XBV XBV
  EXPECT_EQ(p->lineCountCache, 7);
  FlightPlanLeg* airway = mgr->NthLineLeg(p, 3);
  EXPECT_EQ(mgr->FixOf(airway), Rec('E', "TOLPA"));
  EXPECT_EQ(mgr->FixOf(mgr->LineLastLeg(airway)), Rec('E', "TENOS"));
  EXPECT_EQ(mgr->SegmentFirstLeg(mgr->LineLastLeg(airway)), airway);
  EXPECT_EQ(mgr->FindTransitionTypeLeg(p, 'R'), airway);
  EXPECT_EQ(mgr->FindTransitionTypeLeg(p, '2'), Leg(p, 1));  // the SID's common route
  EXPECT_EQ(mgr->FindViaKindLeg(p, kViaApproach), Leg(p, 9));
  EXPECT_EQ(mgr->LastViaKindLeg(p, kViaMissed), Leg(p, 13));
  EXPECT_EQ(mgr->FixIndexOnVia(NdbDatabase.Get(p->approachFinal), 'q', Rec('E', "SEKOR")), 2);
  EXPECT_EQ(mgr->FixIndexByName(Airway("UQ21"), 'R', "TENOS"), 12);
  EXPECT_EQ(mgr->FindFixOnVia(Airway("UQ21"), 'R', "NOSUCH"), nullptr);

  // The airway line goes; SOLTA stays and the route runs on to TABIR.
  FlightPlanLeg* after = mgr->UnlinkAirway(p, airway);
  EXPECT_EQ(after, Leg(p, 4));
  mgr->Recount(p);
  EXPECT_EQ(Idents(p), (V{"LSXC", "XC", "XCV", "SOLTA", "TABIR", "RISAN", "SEKOR", "RW34", "(4000)", "XBV",
                          "XBV", "END"}));
  ExpectSound();
  // An approach leg takes the approach with it.
  EXPECT_EQ(mgr->UnlinkAirway(p, Leg(p, 6)), End(p));
  mgr->Recount(p);
  EXPECT_EQ(Idents(p), (V{"LSXC", "XC", "XCV", "SOLTA", "TABIR", "RISAN", "END"}));
  EXPECT_TRUE(p->approachFinal.IsNull());
  mgr->MarkSelectedProcedures(p);
  EXPECT_TRUE(p->approach.IsNull());
  EXPECT_FALSE(p->arrival.IsNull());
  EXPECT_FALSE(p->departure.IsNull());
  ExpectSound();
}

TEST_F(LegListTest, AProcedureEndingAtTheNextAirwaysEntryKeepsThatFix) {
  FlightPlan* p = Start("LSXC");
  const NdbTransition* solta = Transition("LSXC", 1, "SOLT1C", "SOLTA");
  ASSERT_EQ(mgr->InsertProcedure(p, solta, kViaDeparture), 0);
  ASSERT_NE(mgr->ExpandAirway(End(p), Airway("UQ21"), 10, 12), nullptr);
  mgr->Recount(p);
  EXPECT_EQ(Idents(p), (V{"LSXC", "XCV", "SOLTA", "TOLPA", "TIRAL", "TENOS", "END"}));
  mgr->UnlinkVia(p, solta);
  mgr->Recount(p);
  EXPECT_EQ(Idents(p), (V{"LSXC", "SOLTA", "TOLPA", "TIRAL", "TENOS", "END"}));
  EXPECT_EQ(Leg(p, 1)->kind, kLegDirect);
  EXPECT_EQ(Leg(p, 1)->viaKind, kViaNone);
  EXPECT_TRUE(Leg(p, 1)->procLeg.IsNull());
  ExpectSound();
}

TEST_F(LegListTest, RunwayLegsAtBothEndsAndCuttingTheRoute) {
  FlightPlan* p = Start("LSXB", {{'E', "TABIR"}, {'E', "RISAN"}});
  p->arrivalAirport = p->destination = p->origin;
  const NdbRunway* rw34 = NDBfindRunway("RW34", "LSXB", nullptr);
  EXPECT_EQ(mgr->AddDestinationRunway(p, rw34), 0);
  EXPECT_EQ(Idents(p), (V{"LSXB", "TABIR", "RISAN", "GAP", "RW34", "END"}));
  EXPECT_EQ(mgr->AddDepartureRunway(p, NDBfindRunway("RW16", "LSXB", nullptr)), 0);
  EXPECT_EQ(Idents(p), (V{"LSXB", "GAP", "RW16", "TABIR", "RISAN", "GAP", "RW34", "END"}));
  EXPECT_EQ(mgr->AddDestinationRunway(p, nullptr), 2);
  ExpectSound();

  // From TABIR on, keeping the destination's airport leg.
  AddFix(p, Rec('A', "LSXB"), 'A');
  p->arrival = NdbDatabase.arena.RefOf(Procedure("LSXB", 2, "TENO1B"));
  mgr->DeleteRouteFrom(p, Leg(p, 3), true);
  mgr->Recount(p);
  EXPECT_EQ(Idents(p), (V{"LSXB", "GAP", "RW16", "GAP", "LSXB", "END"}));
  EXPECT_TRUE(p->arrival.IsNull());
  ExpectSound();

  // A full pool adds nothing.
  while (mgr->AllocLeg()) {}
  EXPECT_EQ(mgr->AddDestinationRunway(p, rw34), 1);
  EXPECT_EQ(Idents(p), (V{"LSXB", "GAP", "RW16", "GAP", "LSXB", "END"}));
}

}  // namespace
