// Route editing on the route and legs pages: fixes on lines, airways with
// their exits, DELETE, holds and courses, each answered with a CDU message
// number; the plan stays sound after every edit.
#include <gtest/gtest.h>

#include "route_fixture.h"

namespace {

using V = std::vector<std::string>;

TEST_F(RouteTest, AFixAndAnAirwayToItsExitLayTheAirwaysFixesInOrder) {
  FlightPlan* p = Start("LSXC");
  EXPECT_EQ(edit.AddFixLeg(End(p), Rec('E', "WALDO"), 'E'), kRouteDone);
  ExpectSound();
  EXPECT_EQ(edit.EnterAirway(End(p), Airway("UQ21"), kViaAirway), kRouteDone);
  ExpectSound();
  // The airway waits for its exit on a discontinuity of its own.
  FlightPlanLeg* waiting = Leg(p, 2);
  EXPECT_EQ(waiting->kind, kLegGap);
  EXPECT_EQ(waiting->viaKind, kViaAirway);
  EXPECT_EQ(edit.EnterFix(waiting, Rec('E', "RAPSA"), 'E', 0), kRouteDone);
  ExpectSound();
  EXPECT_EQ(Idents(p), (V{"LSXC",  "WALDO", "WIRAN", "VELIX", "VADEN", "URDOS", "ULMAR", "TURIX",
                          "XCV",   "SOLTA", "TOLPA", "TIRAL", "TENOS", "TABIR", "SUKEN", "SIMUR",
                          "SEVID", "SALBO", "RUNAM", "ROTIP", "REKOL", "RAPSA", "END"}));
  for (int i = 2; i <= 21; ++i) {
    EXPECT_EQ(Leg(p, i)->kind, kLegSegment) << i;
    EXPECT_EQ(Leg(p, i)->viaKind, kViaAirway) << i;
  }
  EXPECT_EQ(Leg(p, 8)->fixKind, 'D');  // XCV, a VHF navaid on the airway
  EXPECT_EQ(p->lineCountCache, 3);     // origin, WALDO, the airway
  EXPECT_EQ(+p->routeChange, 255);

  // The exit again: nothing to change. A new exit back along the airway.
  EXPECT_EQ(edit.ChangeAirwayExit(Leg(p, 2), Rec('E', "RAPSA"), 'E'), kRouteUnchanged);
  EXPECT_EQ(edit.EnterFix(Leg(p, 2), Rec('E', "TENOS"), 'E', 0), kRouteDone);
  ExpectSound();
  EXPECT_EQ(Idents(p), (V{"LSXC", "WALDO", "WIRAN", "VELIX", "VADEN", "URDOS", "ULMAR", "TURIX", "XCV",
                          "SOLTA", "TOLPA", "TIRAL", "TENOS", "END"}));
}

TEST_F(RouteTest, AnAirwayDownItsFixesAndAFixOffTheAirway) {
  FlightPlan* p = Start("LSXB", {{'E', "TABIR"}});
  EXPECT_EQ(edit.EnterAirway(End(p), Airway("UQ21"), kViaAirway), kRouteDone);
  FlightPlanLeg* waiting = Leg(p, 2);
  // Not on the airway: the next edit of the cascade takes it.
  EXPECT_EQ(edit.SetAirwayExit(waiting, Rec('E', "BELMA"), 'E'), kRouteNotThisCase);
  EXPECT_EQ(edit.SetAirwayExit(waiting, Rec('D', "XCV"), 'D'), kRouteDone);
  ExpectSound();
  EXPECT_EQ(Idents(p), (V{"LSXB", "TABIR", "TENOS", "TIRAL", "TOLPA", "SOLTA", "XCV", "END"}));
}

// An airway cannot end where it starts: its entry fix entered as its exit
// is not valid, whether the airway waits for its exit or has one, and the
// route stays as it was.
TEST_F(RouteTest, TheEntryFixIsNoExitOfItsAirway) {
  FlightPlan* p = Start("LSXB", {{'E', "TABIR"}});
  EXPECT_EQ(edit.EnterAirway(End(p), Airway("UQ21"), kViaAirway), kRouteDone);
  const V waiting = Idents(p);
  EXPECT_EQ(edit.SetAirwayExit(Leg(p, 2), Rec('E', "TABIR"), 'E'), kRouteInvalid);
  EXPECT_EQ(edit.EnterFix(Leg(p, 2), Rec('E', "TABIR"), 'E', 0), kRouteInvalid);
  EXPECT_EQ(Idents(p), waiting);
  EXPECT_EQ(Leg(p, 2)->kind, kLegGap);  // still waiting for its exit
  ExpectSound();

  EXPECT_EQ(edit.EnterFix(Leg(p, 2), Rec('E', "TIRAL"), 'E', 0), kRouteDone);
  const V laid = Idents(p);
  EXPECT_EQ(edit.ChangeAirwayExit(Leg(p, 2), Rec('E', "TABIR"), 'E'), kRouteInvalid);
  EXPECT_EQ(edit.EnterFix(Leg(p, 2), Rec('E', "TABIR"), 'E', 0), kRouteInvalid);
  EXPECT_EQ(Idents(p), laid);
  ExpectSound();
}

TEST_F(RouteTest, ARunwayIsNoRoutePoint) {
  FlightPlan* p = Start("LSXC", {{'E', "SOLTA"}});
  EXPECT_EQ(edit.AddFixLeg(End(p), Runway("RW24", "LSXC"), 'G'), kRouteInvalid);
  EXPECT_EQ(edit.ReplaceFix(Leg(p, 1), Runway("RW24", "LSXC"), 'G', 0), kRouteInvalid);
  EXPECT_EQ(Idents(p), (V{"LSXC", "SOLTA", "END"}));
  ExpectSound();
}

TEST_F(RouteTest, AFixThatFollowsLaterShortensTheRoute) {
  // An empty line (a discontinuity) filled with a fix further down.
  FlightPlan* p = Start("LSXC", {{'E', "WALDO"}});
  FlightPlanLeg* gap = mgr->InsertLegBefore(End(p));
  gap->kind = kLegGap;
  for (const char* f : {"VADEN", "URDOS", "ULMAR"}) AddFix(p, Rec('E', f));
  EXPECT_EQ(edit.AddFixLeg(gap, Rec('E', "ULMAR"), 'E'), kRouteDone);
  EXPECT_EQ(Idents(p), (V{"LSXC", "WALDO", "ULMAR", "END"}));
  ExpectSound();
  // The same fix as the line before, and nothing later: nothing to change.
  EXPECT_EQ(edit.AddFixLeg(End(p), Rec('E', "ULMAR"), 'E'), kRouteUnchanged);
  // On the legs page: a later fix entered on a leg goes directly to it.
  for (const char* f : {"TURIX", "SOLTA"}) AddFix(p, Rec('E', f));
  EXPECT_EQ(edit.ReplaceFix(Leg(p, 2), Rec('E', "SOLTA"), 'E', 0), kRouteDone);
  EXPECT_EQ(Idents(p), (V{"LSXC", "WALDO", "SOLTA", "END"}));
  ExpectSound();
}

TEST_F(RouteTest, AFixEnteredOnALegStandsBeforeADiscontinuity) {
  FlightPlan* p = Start("LSXC", {{'E', "SOLTA"}, {'E', "TOLPA"}});
  EXPECT_EQ(edit.ReplaceFix(Leg(p, 2), Rec('E', "TENOS"), 'E', 0), kRouteDone);
  EXPECT_EQ(Idents(p), (V{"LSXC", "SOLTA", "TENOS", "GAP", "TOLPA", "END"}));
  ExpectSound();
  // With the page's mode 28 the leg keeps its place without a break.
  EXPECT_EQ(edit.ReplaceFix(Leg(p, 1), Rec('E', "TABIR"), 'E', kRouteModeKeepLeg), kRouteDone);
  EXPECT_EQ(Idents(p), (V{"LSXC", "TABIR", "SOLTA", "TENOS", "GAP", "TOLPA", "END"}));
  ExpectSound();
}

TEST_F(RouteTest, TwoAirwaysMeetAtTheirCommonFix) {
  // UN2 entered at XAV waits for its exit; UM3 after it crosses at XCV.
  FlightPlan* p = Start("LSXA", {{'D', "XAV"}});
  EXPECT_EQ(edit.EnterAirway(End(p), Airway("UN2"), kViaAirway), kRouteDone);
  EXPECT_EQ(edit.EnterAirway(End(p), Airway("UM3"), kViaAirway), kRouteDone);
  ExpectSound();
  EXPECT_EQ(Idents(p), (V{"LSXA", "XAV", "CIRON", "DUFEX", "XCV", "GAP", "END"}));
  EXPECT_EQ(edit.EnterFix(Leg(p, 5), Rec('D', "XBV"), 'D', 0), kRouteDone);
  EXPECT_EQ(Idents(p), (V{"LSXA", "XAV", "CIRON", "DUFEX", "XCV", "EMRAK", "XBV", "END"}));
  EXPECT_EQ(ViaKinds(p), (V{"-", "-", "R", "R", "R", "R", "R", "-"}));
  ExpectSound();
  // A line whose start fix is not on the airway.
  EXPECT_EQ(edit.EnterAirway(Leg(p, 1), Airway("UM3"), kViaAirway), kRouteInvalid);
}

TEST_F(RouteTest, DeleteLeavesADiscontinuityWhereThePointWas) {
  FlightPlan* p = Start("LSXC", {{'E', "SOLTA"}, {'E', "TOLPA"}, {'E', "TIRAL"}});
  EXPECT_EQ(edit.DeleteLine(Leg(p, 2)), kRouteDone);
  EXPECT_EQ(Idents(p), (V{"LSXC", "SOLTA", "GAP", "TIRAL", "END"}));
  ExpectSound();
  EXPECT_EQ(edit.DeleteLine(Leg(p, 2)), kRouteDone);  // the discontinuity itself
  EXPECT_EQ(Idents(p), (V{"LSXC", "SOLTA", "TIRAL", "END"}));
  EXPECT_EQ(edit.DeleteLine(End(p)), kRouteNotThisCase);
  EXPECT_EQ(edit.DeleteLine(mgr->Head(p)), kRouteNotThisCase);
  ExpectSound();
}

TEST_F(RouteTest, AHoldAfterALegAndAnEnteredCourse) {
  FlightPlan* p = Start("LSXC", {{'E', "SOLTA"}, {'E', "TOLPA"}});
  EXPECT_EQ(edit.InsertHoldAfter(Leg(p, 1), Rec('E', "SOLTA"), 'E'), kRouteDone);
  EXPECT_EQ(Idents(p), (V{"LSXC", "SOLTA", "SOLTA", "TOLPA", "END"}));
  EXPECT_EQ(Leg(p, 2)->pathType, kPathHold8);
  EXPECT_EQ(Leg(p, 2)->kind, kLegDirect);
  EXPECT_EQ(edit.InsertHoldAfter(End(p), Rec('E', "SOLTA"), 'E'), kRouteNotThisCase);
  ExpectSound();

  // Course plus variation, brought into 0..360.
  FlightPlanLeg* leg = Leg(p, 3);
  const NdbRecord* fix = mgr->FixOf(leg);
  const float var = NDBmagVar(fix->latitude, fix->longitude);
  ASSERT_GT(var, 1.0f);
  edit.SetLegCourse(leg, 359.0f, kFplNone999);
  EXPECT_EQ(leg->pathType, kPathCourse);
  EXPECT_FLOAT_EQ(+leg->trueCourseIn, 359.0f + var - 360.0f);
  EXPECT_FLOAT_EQ(+leg->trueCourseOut, leg->trueCourseIn);
  EXPECT_FLOAT_EQ(+leg->magVar, var);
  EXPECT_TRUE(leg->legFlags & kLegFlagCourseEntered);
  EXPECT_EQ(+leg->editFlags, 1u);
  edit.SetLegCourse(leg, 90.0f, 95.5f);  // a given true course wins
  EXPECT_FLOAT_EQ(+leg->trueCourseIn, 95.5f);
  edit.SetLegCourse(End(p), 90.0f, kFplNone999);  // no fix: nothing
  EXPECT_EQ(+End(p)->magneticCourse, kFplNone999);
}

TEST_F(RouteTest, AFullPoolAnswersFifteen) {
  FlightPlan* p = Start("LSXC", {{'E', "SOLTA"}});
  while (mgr->AllocLeg()) {}
  EXPECT_EQ(edit.AddFixLeg(End(p), Rec('E', "TOLPA"), 'E'), kRouteFull);
  EXPECT_EQ(edit.InsertHoldAfter(Leg(p, 1), Rec('E', "SOLTA"), 'E'), kRouteFull);
  EXPECT_EQ(edit.EnterAirway(End(p), Airway("UQ21"), kViaAirway), kRouteFull);
  EXPECT_EQ(Idents(p), (V{"LSXC", "SOLTA", "END"}));
}

}  // namespace
