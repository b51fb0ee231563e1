// The leg page: pages of five legs, constraints, the navigation limit, fix
// entry with the direct-to and the intercept, and the hold-at operations.
#include <cstring>
#include <string>
#include <vector>

#include "blocks/io/cshwecp_output.h"
#include "exec/fixed_text.h"
#include "fms/pages/hold_page.h"
#include "fms/pages/legs_page.h"
#include "fms/pages/perf_init_page.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "ndb/magvar.h"
#include "pages_fixture.h"

namespace {

using V = std::vector<std::string>;

constexpr int kRight = 6;  // right line key k is 6 + k

#pragma pack(push, 1)
struct Constraint {
  int32_t altitude;
  float speed;
  uint8_t unused, kind, altitudeState, speedState;
  int32_t altitude2;
};
#pragma pack(pop)

class LegsPageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    env.latitude = 46.9;
    env.longitude = 8.2;
    StartUp();
    // The position solution follows the aircraft once it has a position.
    fmc->output.fmcLat = static_cast<float>(env.latitude);
    fmc->output.fmcLon = static_cast<float>(env.longitude);
    legs = fmc->pageManager.Find<CPAGE07>();
    hold = fmc->pageManager.Find<CPAGE17>();
    ASSERT_NE(legs, nullptr);
    ASSERT_NE(hold, nullptr);
  }

  CFPLMGR& Mgr() { return fmc->planManager; }
  FlightPlan* Plan(int k = 1) { return &fmc->planSet.plans[k]; }
  CduPageState& State() { return fmc->pageManager.leftState; }

  static const NdbRecord* Fix(const std::string& ident) {
    if (const void* w = NDBfindWaypoint(ident.c_str(), nullptr)) return static_cast<const NdbRecord*>(w);
    if (const void* v = NDBfindVhf(ident.c_str(), nullptr)) return static_cast<const NdbRecord*>(v);
    return static_cast<const NdbRecord*>(static_cast<const void*>(NDBfindAirport(ident.c_str(), nullptr)));
  }

  // A route from LSXC over the fixes, direct legs, in the status given.
  FlightPlan* Route(const V& fixes, uint8_t status, int k = 1) {
    FlightPlan* p = Plan(k);
    Mgr().InitPlan(p);
    const NdbRecord* origin = Fix("LSXC");
    p->origin = Ref32<NdbAirport>{NdbDatabase.arena.OffsetOf(origin)};
    Mgr().Head(p)->fix = Mgr().FixRef(origin);
    Mgr().Head(p)->fixKind = 'A';
    for (const std::string& f : fixes) {
      FlightPlanLeg* leg = Mgr().InsertLegBefore(Mgr().FindEndLeg(p));
      leg->kind = kLegDirect;
      leg->fix = Mgr().FixRef(Fix(f));
      leg->fixKind = static_cast<char>(Fix(f)->kind);
      leg->distance = 20.0f;
    }
    Mgr().Recount(p);
    p->status = status;
    State().routeIndex = static_cast<uint8_t>(k);
    return p;
  }

  V Idents(const FlightPlan* p) {
    V out;
    int n = 0;
    for (const FlightPlanLeg* l = Mgr().Head(p); l && n < 50; l = Mgr().Next(l), ++n) {
      const NdbRecord* f = Mgr().FixOf(l);
      out.push_back(l->kind == kLegEnd   ? "END"
                    : l->kind == kLegGap ? "GAP"
                    : f                  ? std::string(TextView(f->ident))
                                         : "?");
    }
    return out;
  }
  FlightPlanLeg* Leg(int n, int k = 1) { return Mgr().NthLeg(Plan(k), n); }

  Constraint ConstraintOf(int tag) {
    Constraint c;
    std::memcpy(&c, Tag(tag) + 1, sizeof c);
    return c;
  }

  CPAGE07* legs = nullptr;
  CPAGE17* hold = nullptr;
};

TEST_F(LegsPageTest, FiveLegsAPageAndThePageKeysWrap) {
  struct Case {
    V fixes;
    int pages;
    std::string lastRowOfPage1;
  };
  for (const Case& c : {Case{{"XAV", "ARVOS", "BELMA", "CIRON"}, 1, "END"},
                        Case{{"XAV", "ARVOS", "BELMA", "CIRON", "DUFEX"}, 2, "DUFEX"}}) {
    SCOPED_TRACE(c.pages);
    Route(c.fixes, 0);
    Show(kLegsPage);
    Frames(1);
    EXPECT_EQ(State().legPageCount, c.pages);
    EXPECT_EQ(TagText(kLegsTagPageNumber), "1/" + std::to_string(c.pages));
    EXPECT_EQ(TagText(523), c.lastRowOfPage1);
    EXPECT_EQ(Row(2).substr(0, 3), "XAV");
  }
  // Two pages: the second shows only the end row; the keys wrap both ways.
  Press(Function(15));
  EXPECT_EQ(TagText(kLegsTagPageNumber), "2/2");
  EXPECT_EQ(Variant(519), 2);
  EXPECT_EQ(TagText(519), "END");
  EXPECT_EQ(Variant(520), 0);
  Press(Function(15));
  EXPECT_EQ(TagText(kLegsTagPageNumber), "1/2");
  Press(Function(14));
  EXPECT_EQ(TagText(kLegsTagPageNumber), "2/2");
  // Any other page change returns to page 1.
  Show(kFmcIdentPage);
  Show(kLegsPage);
  Frames(1);
  EXPECT_EQ(TagText(kLegsTagPageNumber), "1/2");
}

// The EFIS panel's selector at PLN lets 6R step a marker through the legs,
// over discontinuities and on to the next page, back to the first leg after
// the last; the left map is centred on the marked leg's fix.
TEST_F(LegsPageTest, ThePlanSelectorStepsTheMarkerAndTheMapCentreThroughTheLegs) {
  CSHWECPOutput ecp{};
  ecp.selector = 1;
  harness.SetSlot<kSlotCSHWECP>(&ecp);
  Route({"XAV", "ARVOS", "BELMA", "CIRON", "DUFEX"}, kRouteActive);
  FlightPlanLeg* gap = Mgr().InsertLegBefore(Leg(3));
  gap->kind = kLegGap;
  Mgr().Recount(Plan());
  Show(kLegsPage);
  Frames(2);
  EXPECT_EQ(Row(12).substr(19), "STEP>");
  struct Step {
    int page, row;
    const char* ident;
  };
  const Step steps[] = {{1, 1, "XAV"},   {1, 2, "ARVOS"}, {1, 4, "BELMA"},
                        {1, 5, "CIRON"}, {2, 1, "DUFEX"}, {1, 1, "XAV"}};
  bool first = true;
  for (const Step& st : steps) {
    if (!first) Press(LineKey(kRight + 6));
    first = false;
    Frames(2);
    SCOPED_TRACE(st.ident + std::string("\n") + Screen());
    EXPECT_EQ(State().legPageNumber, st.page);
    EXPECT_EQ(State().stepRow, st.row);
    EXPECT_EQ(Row(2 * st.row).substr(0, std::strlen(st.ident)), st.ident);
    EXPECT_EQ(Row(2 * st.row).substr(kLegsStepColumn - 1, 5), kLegsStepText);
    for (int other = 1; other <= 5; ++other) {
      if (other != st.row) {
        EXPECT_EQ(Row(2 * other).find(kLegsStepText), std::string::npos) << other;
      }
    }
    const NdbRecord* fix = Fix(st.ident);
    EXPECT_DOUBLE_EQ(fmc->output.mapCentreLat[0], fix->latitude);
    EXPECT_DOUBLE_EQ(fmc->output.mapCentreLon[0], fix->longitude);
  }
}

// Without the selector at PLN the page offers no step and 6R goes to the
// route data; the right side has no panel and never steps.
TEST_F(LegsPageTest, WithoutThePlanSelectorThereIsNoStep) {
  CSHWECPOutput ecp{};
  harness.SetSlot<kSlotCSHWECP>(&ecp);
  Route({"XAV", "ARVOS", "BELMA"}, kRouteActive);
  Show(kLegsPage);
  Frames(2);
  EXPECT_EQ(Row(12).substr(15), "RTE DATA>");
  EXPECT_EQ(Row(2).find(kLegsStepText), std::string::npos);
  EXPECT_EQ(fmc->in.stepEnable[1], 0);
  Press(LineKey(kRight + 6));
  EXPECT_EQ(Page(), kRouteDataPage);
}

TEST_F(LegsPageTest, AFixOnTheFirstRowOfAnActiveRouteMakesADirectTo) {
  FlightPlan* p = Route({"XAV", "ARVOS", "BELMA", "CIRON"}, kRouteActive);
  Show(kLegsPage);
  fmc->leftCdu.PostFmcMessage(kLegsMsgSelectActive);
  Enter("BELMA", 1);
  EXPECT_EQ(Idents(p), (V{"PPOS", "BELMA", "CIRON", "END"}));
  const FlightPlanLeg* head = Mgr().Head(p);
  EXPECT_EQ(head->fixKind, '@');
  EXPECT_EQ(Mgr().FixOf(head), &legs->presentPositionFix);
  EXPECT_FLOAT_EQ(legs->presentPositionFix.latitude, 46.9f);
  EXPECT_EQ(head->pathType, 0);
  EXPECT_EQ(Leg(1)->pathType, 3);
  EXPECT_EQ(p->status, kRouteModified);
  EXPECT_EQ(State().directPending, 1);
  EXPECT_EQ(Mgr().Leg(State().directLeg), Leg(1));
  EXPECT_FALSE(Posted(kLegsMsgSelectActive));
  EXPECT_EQ(Scratchpad(), "");
  // Erase ends the pending direct-to.
  fmc->pageManager.Dispatch(kAllPages, kPageErase);
  EXPECT_EQ(State().directPending, 0);
}

TEST_F(LegsPageTest, AFixOnAnotherRowOrOfAnInactiveRouteIsInsertedWithoutADirectTo) {
  FlightPlan* p = Route({"XAV", "ARVOS"}, kRouteActive);
  Show(kLegsPage);
  Enter("BELMA", 2);
  EXPECT_EQ(Idents(p), (V{"LSXC", "XAV", "BELMA", "GAP", "ARVOS", "END"}));
  EXPECT_EQ(State().directPending, 0);
  EXPECT_EQ(p->status, kRouteModified);

  FlightPlan* q = Route({"XAV", "ARVOS"}, 0, 2);
  Show(kLegsPage);
  Enter("ARVOS", 1);
  EXPECT_EQ(Idents(q), (V{"LSXC", "ARVOS", "END"}));
  EXPECT_EQ(State().directPending, 0);
  EXPECT_EQ(Mgr().Head(q)->fixKind, 'A');
}

TEST_F(LegsPageTest, FixEntryErrors) {
  FlightPlan* p = Route({"XAV", "ARVOS", "BELMA"}, kRouteActive);
  Show(kLegsPage);
  const V before = Idents(p);
  Enter("QQQQQ", 2);
  EXPECT_TRUE(Posted(kLegsMsgNotFound));
  EXPECT_EQ(Scratchpad(), "QQQQQ");
  ClearScratchpad();
  // A row copied onto itself.
  Press(LineKey(3));
  EXPECT_EQ(Scratchpad(), "BELMA");
  Press(LineKey(3));
  EXPECT_TRUE(Posted(kLegsMsgInvalid));
  EXPECT_EQ(Idents(p), before);
  // The same copy on row 1 is a direct-to.
  ClearScratchpad();
  Press(LineKey(3));
  Press(LineKey(1));
  EXPECT_EQ(Idents(p), (V{"PPOS", "BELMA", "END"}));
  EXPECT_EQ(State().directPending, 1);
}

// Every typed form of a fix the route pages take works on a row too.
TEST_F(LegsPageTest, TypedPositionsBecomePilotWaypointsOnTheRow) {
  struct Case {
    const char* entry;
    int at;             // the leg the new point becomes
    const char* place;  // the point's distance is measured from this fix
    float distance;     // NM; below zero: not checked
    V route;            // "*" the new point
  } cases[] = {
      {"N4700.0E00800.0", 2, nullptr, -1.0f, {"LSXC", "XMD", "*", "GAP", "ARVOS", "BELMA", "END"}},
      {"XMD090/10", 2, "XMD", 10.0f, {"LSXC", "XMD", "*", "GAP", "ARVOS", "BELMA", "END"}},
      {"XBV090/XC000", 2, nullptr, -1.0f, {"LSXC", "XMD", "*", "GAP", "ARVOS", "BELMA", "END"}},
      // Along-track: ahead of the row's fix on the leg after it, behind it on its own.
      {"ARVOS/5", 3, "ARVOS", 5.0f, {"LSXC", "XMD", "ARVOS", "*", "BELMA", "END"}},
      {"ARVOS/-3", 2, "ARVOS", 3.0f, {"LSXC", "XMD", "*", "ARVOS", "BELMA", "END"}},
      // A latitude alone: where the route (LSXC N46.70 to XMD N47.26) crosses
      // it, whatever the row, without a discontinuity.
      {"N47", 1, nullptr, -1.0f, {"LSXC", "*", "XMD", "ARVOS", "BELMA", "END"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    FlightPlan* p = Route({"XMD", "ARVOS", "BELMA"}, 0);
    Show(kLegsPage);
    Enter(c.entry, 2);
    EXPECT_EQ(Scratchpad(), "");
    V idents = Idents(p);
    const NdbRecord* point = Mgr().FixOf(Leg(c.at));
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(Mgr().IsPilotWaypoint(point));
    if (c.at < static_cast<int>(idents.size())) idents[c.at] = "*";
    EXPECT_EQ(idents, c.route);
    if (c.place) {
      const NdbRecord* place = Fix(c.place);
      EXPECT_NEAR(AVMgcDistance(place->latitude, place->longitude, point->latitude, point->longitude),
                  c.distance, 0.05);
    }
    ClearScratchpad();
  }
}

TEST_F(LegsPageTest, TypedPositionErrorsLeaveTheRoute) {
  struct Case {
    const char* entry;
    int message;
  } cases[] = {
      {"BELMA/5", kLegsMsgInvalid},        // along-track from a fix other than the row's
      {"ARVOS/500", kLegsMsgInvalid},      // beyond the next leg
      {"QQQ090/XC000", kLegsMsgNotFound},  // one of two places unknown
      {"XAV090/XBV090", kLegsMsgInvalid},  // parallel bearings never meet
      {"E008", kLegsMsgInvalid},           // a longitude the route does not cross
      {"N4710.0", kLegsMsgInvalid},        // crossings are at whole degrees
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    FlightPlan* p = Route({"XMD", "ARVOS", "BELMA"}, 0);
    Show(kLegsPage);
    const V before = Idents(p);
    Enter(c.entry, 2);
    EXPECT_TRUE(Posted(c.message));
    EXPECT_EQ(Scratchpad(), c.entry);
    EXPECT_EQ(Idents(p), before);
    ClearScratchpad();
    fmc->Engine(0).ClearFmcMessage(c.message);
  }
}

// A direct-to goes to the fix just entered: points that land further on
// are only inserted, even on the first row of an active route.
TEST_F(LegsPageTest, PointsLandingFurtherOnMakeNoDirectTo) {
  struct Case {
    const char* entry;
    int at;  // the new point's leg
  } cases[] = {
      {"N47", 2},  // XCV N46.76 to XAV N47.53
      {"XCV/5", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    FlightPlan* p = Route({"XCV", "XAV", "ARVOS"}, kRouteActive);
    Show(kLegsPage);
    Enter(c.entry, 1);
    EXPECT_EQ(Scratchpad(), "");
    V idents = Idents(p);
    ASSERT_EQ(idents.size(), 6u);
    EXPECT_TRUE(Mgr().IsPilotWaypoint(Mgr().FixOf(Leg(c.at))));
    idents[c.at] = "*";
    EXPECT_EQ(idents, (V{"LSXC", "XCV", "*", "XAV", "ARVOS", "END"}));
    EXPECT_EQ(Mgr().Head(p)->fixKind, 'A');
    EXPECT_EQ(State().directPending, 0);
    EXPECT_EQ(p->status, kRouteModified);
    ClearScratchpad();
  }
}

// An along-track point right after the aircraft position (a route that
// starts at it, not active) is flown on the course from the point to the
// fix it lies before.
TEST_F(LegsPageTest, AlongTrackAfterThePositionSetsTheCourseToTheFix) {
  for (bool fromPosition : {true, false}) {
    SCOPED_TRACE(fromPosition);
    FlightPlan* p = Route({"XMD", "ARVOS"}, 0);
    if (fromPosition) {
      legs->presentPositionFix.latitude = 46.9f;
      legs->presentPositionFix.longitude = 8.2f;
      FlightPlanLeg* head = Mgr().Head(p);
      head->fix = Mgr().FixRef(&legs->presentPositionFix);
      head->fixKind = '@';
    }
    Show(kLegsPage);
    Enter("XMD/-10", 1);
    ASSERT_EQ(Scratchpad(), "");
    FlightPlanLeg* point = Leg(1);
    const NdbRecord* w = Mgr().FixOf(point);
    ASSERT_TRUE(Mgr().IsPilotWaypoint(w));
    const NdbRecord* xmd = Fix("XMD");
    ASSERT_EQ(Mgr().FixOf(Leg(2)), xmd);
    if (fromPosition) {
      const float bearing = AVMgcBearing(w->latitude, w->longitude, xmd->latitude, xmd->longitude);
      EXPECT_NEAR(point->magneticCourse, AVMnormCourse(bearing - NDBmagVar(w->latitude, w->longitude)), 0.01);
      EXPECT_EQ(point->pathType, kPathCourse);
    } else {
      EXPECT_FLOAT_EQ(point->magneticCourse, kFplNone999);
      EXPECT_NE(point->pathType, kPathCourse);
    }
    EXPECT_EQ(State().directPending, 0);
    ClearScratchpad();
  }
}

TEST_F(LegsPageTest, InterceptCourseIsAWholeNumberOfDegrees) {
  Route({"XAV", "ARVOS"}, kRouteActive);
  Show(kLegsPage);
  Enter("ARVOS", 1);
  ASSERT_EQ(State().directPending, 1);
  for (const char* bad : {"400", "-5", "12.5"}) {
    SCOPED_TRACE(bad);
    Enter(bad, 12);
    EXPECT_TRUE(Posted(kLegsMsgInvalid));
    ClearScratchpad();
  }
  Enter("090", 12);
  EXPECT_FLOAT_EQ(State().interceptCourse, 90.0f);
  EXPECT_EQ(Leg(1)->pathType, kPathCourse);
  EXPECT_FLOAT_EQ(Leg(1)->magneticCourse, 90.0f);
  EXPECT_EQ(Scratchpad(), "");
}

TEST_F(LegsPageTest, ConstraintEntryFillsTheRowsRecordAndDeleteClearsIt) {
  FlightPlan* p = Route({"XAV", "ARVOS"}, 0);
  Show(kLegsPage);
  EXPECT_EQ(Variant(524), 1);
  Enter("250/10000", kRight + 1);
  EXPECT_EQ(Scratchpad(), "");
  Frames(1);
  ASSERT_EQ(Variant(524), 2);
  const Constraint c = ConstraintOf(524);
  EXPECT_EQ(c.altitude, 10000);
  EXPECT_FLOAT_EQ(c.speed, 250.0f);
  EXPECT_EQ(c.kind, 1);
  EXPECT_EQ(c.altitudeState, 1);
  EXPECT_EQ(c.speedState, 1);
  EXPECT_EQ(c.altitude2, -10000);
  EXPECT_EQ(Leg(1)->editFlags & 0x18, 0x18u);
  EXPECT_EQ(p->changeWord4 & 0xFE, 0xFE);  // the page manager clears bit 0 after the frame
  EXPECT_NE(Row(2).find("250/10000"), std::string::npos);

  Press(kDelete);
  Press(LineKey(kRight + 1));
  Frames(1);
  EXPECT_EQ(Variant(524), 1);
  EXPECT_FLOAT_EQ(Leg(1)->speed, kFplNone999);
  EXPECT_FLOAT_EQ(Leg(1)->altitude, kFplNone10000);
  EXPECT_EQ(Leg(1)->altState, 0);
  EXPECT_EQ(Leg(1)->altConstraintType, 1);
}

// The speed constraint the aircraft now flies to stands out (state 7; the
// leg's own state with the display option); predicted values are hidden
// while a prediction pass runs and show again after it.
TEST_F(LegsPageTest, TheFlownSpeedConstraintStandsOutAndPredictionsHideDuringAPass) {
  FlightPlan* p = Route({"XAV", "ARVOS"}, 2);
  fmc->verticalGuidance = &fmc->guidance;
  Show(kLegsPage);
  Enter("250/10000", kRight + 1);
  Frames(1);
  ASSERT_EQ(ConstraintOf(524).speedState, 1);
  struct Case {
    const char* name;
    uint8_t source;
    bool flownLeg;
    uint8_t styleOption;
    int speedState;
  };
  const Case cases[] = {
      {"flown: active", kSpeedSourceConstraint, true, 0, 7},
      {"flown, with the option: its own", kSpeedSourceConstraint, true, 1, 1},
      {"another source", 0, true, 0, 1},
      {"another leg", kSpeedSourceConstraint, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fmc->guidance.speedTarget.source = c.source;
    fmc->guidance.vnavSpeedConstraintLeg = Mgr().RefOf(c.flownLeg ? Leg(1) : Leg(2));
    fmc->options.optionSetE[8] = c.styleOption;
    Frames(1);
    EXPECT_EQ(ConstraintOf(524).speedState, c.speedState);
  }
  fmc->guidance.speedTarget.source = 0;
  fmc->options.optionSetE[8] = 0;

  // A predicted speed and altitude: shown, hidden while a pass runs.
  Leg(2)->speed = 280.0f;
  Leg(2)->speedState = 2;
  Leg(2)->altitude = 12000.0f;
  Leg(2)->altState = 2;
  for (const uint8_t pass : {uint8_t{0}, uint8_t{3}, uint8_t{0}}) {
    SCOPED_TRACE(+pass);
    p->fullPassState = pass;
    Frames(1);
    p->fullPassState = pass;
    Frames(1);
    const Constraint predicted = ConstraintOf(525);
    EXPECT_EQ(predicted.speedState, pass ? 0 : 2);
    EXPECT_EQ(predicted.altitudeState, pass ? 0 : 2);
    EXPECT_EQ(ConstraintOf(524).speedState, 1) << "an entered speed stays";
  }
}

TEST_F(LegsPageTest, ConstraintEntryRefusals) {
  Route({"XAV", "ARVOS"}, 0);
  Show(kLegsPage);
  // The end marker (row 3), and a row without a leg (row 5), take no constraint.
  for (int row : {3, 5}) {
    SCOPED_TRACE(row);
    Enter("250/10000", kRight + row);
    EXPECT_TRUE(Posted(kLegsMsgInvalid));
    EXPECT_EQ(Scratchpad(), "250/10000");
    ClearScratchpad();
  }
  EXPECT_FLOAT_EQ(Mgr().FindEndLeg(Plan())->altitude, kFplNone10000);
  // A speed out of range is refused and leaves the speed alone.
  Enter("450/", kRight + 1);
  EXPECT_TRUE(Posted(kLegsMsgInvalid));
  EXPECT_FLOAT_EQ(Leg(1)->speed, kFplNone999);
  ClearScratchpad();
  // DELETE on the end row is refused.
  Press(kDelete);
  Press(LineKey(3));
  EXPECT_TRUE(Posted(kLegsMsgDeleteRefused));
}

// DELETE serves the next line key only: typed over, taken or refused it is
// gone, and no later key deletes a leg.
TEST_F(LegsPageTest, ADeleteThatWasNotUsedIsGoneBeforeTheNextKey) {
  FlightPlan* p = Route({"XAV", "ARVOS", "BELMA"}, kRouteActive);
  Show(kLegsPage);
  const V route = Idents(p);

  // Typed over, then the entry taken: the scratchpad stays empty.
  Press(kDelete);
  ASSERT_EQ(Row(13), "DELETE");
  Enter("250/10000", kRight + 1);
  EXPECT_FLOAT_EQ(Leg(1)->speed, 250.0f);
  EXPECT_FALSE(Posted(kLegsMsgDelete));
  EXPECT_EQ(Row(13), "");
  Press(kKeyClr);
  EXPECT_EQ(Row(13), "");
  Press(LineKey(2));
  EXPECT_EQ(Idents(p), route);
  EXPECT_EQ(Scratchpad(), "ARVOS");  // the key copied its fix instead
  ClearScratchpad();

  // Refused on a row without a leg: CLR clears the message, and the next
  // key deletes nothing.
  Press(kDelete);
  Press(LineKey(kRight + 5));
  EXPECT_TRUE(Posted(kLegsMsgDeleteRefused));
  EXPECT_FALSE(Posted(kLegsMsgDelete));
  Press(kKeyClr);
  EXPECT_EQ(Row(13), "");
  Press(LineKey(2));
  EXPECT_EQ(Idents(p), route);
}

// A refused part of an entry refuses the whole entry: nothing of it is
// stored, the scratchpad keeps it and the route stays as it was.
TEST_F(LegsPageTest, AConstraintWithARefusedSpeedChangesNothing) {
  FlightPlan* p = Route({"XAV", "ARVOS"}, kRouteActive);
  Show(kLegsPage);
  for (const char* entry : {"450/10000", "50/FL120", "450/"}) {
    SCOPED_TRACE(entry);
    Enter(entry, kRight + 1);
    Frames(1);
    EXPECT_TRUE(Posted(kLegsMsgInvalid));
    EXPECT_EQ(Scratchpad(), entry);
    EXPECT_FLOAT_EQ(Leg(1)->speed, kFplNone999);
    EXPECT_FLOAT_EQ(Leg(1)->altitude, kFplNone10000);
    EXPECT_EQ(Leg(1)->altState, 0);
    EXPECT_EQ(Leg(1)->editFlags & 0x18, 0u);
    EXPECT_EQ(p->status, kRouteActive);
    EXPECT_EQ(Variant(524), 1);
    ClearScratchpad();
    fmc->Engine(0).ClearFmcMessage(kLegsMsgInvalid);
  }
}

// What a trainee reads on the page: the title's ACT and MOD, the
// discontinuity label, window constraints and the prompts whole.
TEST_F(LegsPageTest, TheScreenShowsTitleLabelsAndConstraintsWhole) {
  FlightPlan* p = Route({"XAV", "ARVOS", "BELMA"}, kRouteActive);
  FlightPlanLeg* gap = Mgr().InsertLegBefore(Leg(3));
  gap->kind = kLegGap;
  Mgr().Recount(p);
  Show(kLegsPage);
  Frames(2);
  EXPECT_EQ(Row(0).substr(0, 14), "ACT RTE 1 LEGS");
  EXPECT_EQ(Row(6), "bbbbb");
  EXPECT_EQ(Row(7).substr(0, 19), "ROUTE DISCONTINUITY");
  EXPECT_EQ(Row(12).substr(15), "RTE DATA>");

  // On the next page the label reads whole too, also after the page before
  // drew a course and distance on that row.
  Route({"XAV", "ARVOS", "BELMA", "CIRON", "DUFEX", "XCV", "XMD", "XAV"}, kRouteActive);
  FlightPlanLeg* second = Mgr().InsertLegBefore(Leg(7));
  second->kind = kLegGap;
  Mgr().Recount(p);
  Show(kLegsPage);
  Frames(2);
  Press(Function(kFunctionNextPage));
  Frames(2);
  EXPECT_EQ(Row(5).substr(0, 19), "ROUTE DISCONTINUITY") << Screen();
  // A frame that changes more fields than the engine's change list holds
  // formats every field of the page again, after the handler wrote the label.
  fmc->Engine(0).tagOverflow = 1;
  Frames(1);
  EXPECT_EQ(Row(5).substr(0, 19), "ROUTE DISCONTINUITY") << Screen();
  Press(Function(kFunctionPrevPage));
  Frames(2);
  Route({"XAV", "ARVOS", "BELMA"}, kRouteActive);
  gap = Mgr().InsertLegBefore(Leg(3));
  gap->kind = kLegGap;
  Mgr().Recount(p);
  Show(kLegsPage);
  Frames(2);

  // Windows in feet and in flight levels, with and without a speed.
  struct Case {
    const char* entry;
    const char* shown;
  } cases[] = {{"/8000A10000B", "/10000A8000B"},
               {"250/8000A12000B", "250/12000A8000B"},
               {"250/FL240AFL260B", "250/FL260AFL240B"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Enter(c.entry, kRight + 1);
    ASSERT_EQ(Scratchpad(), "");
    Frames(2);
    const std::string row = Row(2);
    EXPECT_EQ(row.substr(row.size() - std::string(c.shown).size()), c.shown);
  }
  // The change shows MOD in reverse video: dark characters on lit cells.
  ASSERT_EQ(p->status, kRouteModified);
  EXPECT_EQ(Row(0).substr(0, 3), "MOD");
  for (int column = 0; column < 3; ++column)
    EXPECT_TRUE(fmc->Engine(0).attributes[column] & kCduHighlight) << column;

  // 6R takes no DELETE, and says so.
  Press(kDelete);
  Press(LineKey(12));
  EXPECT_TRUE(Posted(kLegsMsgDeleteRefused));
  EXPECT_FALSE(Posted(kLegsMsgDelete));
}

// The distance above a leg in its five-character field: tenths while it
// rounds to less than 10 NM, whole miles from there.
TEST_F(LegsPageTest, ALegsDistanceShowsTenthsBelowTenMilesAndWholeMilesFromThere) {
  Route({"XAV", "ARVOS"}, kRouteActive);
  Show(kLegsPage);
  struct Case {
    float nm;
    const char* shown;
  };
  for (const Case& c : {Case{0.04f, "0.0NM"}, Case{8.46f, "8.5NM"}, Case{9.94f, "9.9NM"}, Case{9.96f, "10NM"},
                        Case{9.97f, "10NM"}, Case{10.0f, "10NM"}, Case{10.49f, "10NM"}, Case{10.5f, "11NM"},
                        Case{99.6f, "100NM"}}) {
    SCOPED_TRACE(c.nm);
    Leg(1)->distance = c.nm;
    Frames(2);
    EXPECT_EQ(Row(1).substr(10), c.shown) << Screen();
  }
}

TEST_F(LegsPageTest, ConstraintAboveTheCruiseAltitudeIsRefused) {
  CPAGE02* perf = fmc->pageManager.Find<CPAGE02>();
  ASSERT_NE(perf, nullptr);
  struct Case {
    int32_t cruise;
    const char* entry;
    bool taken;
    float altitude;
  } cases[] = {
      {30000, "250/29000", true, 29000.0f},           {30000, "250/30000", true, 30000.0f},
      {30000, "250/31000", false, kFplNone10000},     {30000, "/31000", false, kFplNone10000},
      {kPerfNoAltitude, "250/41000", true, 41000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    SCOPED_TRACE(c.cruise);
    Route({"XAV", "ARVOS"}, 0);
    perf->cruiseAltitude = c.cruise;
    Show(kLegsPage);
    Enter(c.entry, kRight + 1);
    EXPECT_EQ(Posted(kLegsMsgInvalid), !c.taken);
    EXPECT_EQ(Scratchpad(), c.taken ? "" : c.entry);
    EXPECT_FLOAT_EQ(Leg(1)->altitude, c.altitude);
    // A refused entry leaves the speed alone too.
    EXPECT_FLOAT_EQ(Leg(1)->speed, c.taken ? 250.0f : kFplNone999);
    ClearScratchpad();
    fmc->Engine(0).ClearFmcMessage(kLegsMsgInvalid);
  }
}

TEST_F(LegsPageTest, NavigationLimitDefaultFollowsPhaseAndHeight) {
  FlightPlan* p = Route({"XAV", "ARVOS"}, kRouteActive);
  Show(kLegsPage);
  struct Case {
    int phase;
    double altitude, height;
    float limit;
    int variant;
  };
  for (const Case& c : {Case{4, 35000, 33000, 2.0f, 2}, Case{3, 8000, 6000, 1.0f, 3},
                        Case{7, 3000, 1500, 0.5f, 4}, Case{4, 3000, 1500, 1.0f, 3}}) {
    SCOPED_TRACE(c.altitude);
    guidance.flightPhase = static_cast<int8_t>(c.phase);
    env.sensorAltitude = c.altitude;
    env.heightAboveGround = c.height;
    Frames(2);
    EXPECT_FLOAT_EQ(legs->navLimit, c.limit);
    EXPECT_FLOAT_EQ(legs->navLimitDefault, c.limit);
    EXPECT_EQ(legs->navLimitVariant, c.variant);
  }
  // An approach leg close ahead brings the approach default too, in descent.
  guidance.flightPhase = 7;
  env.sensorAltitude = 9000;
  env.heightAboveGround = 8000;
  Leg(2)->viaKind = kViaApproach;
  Leg(2)->distance = 10.0f;
  Frames(2);
  EXPECT_FLOAT_EQ(legs->navLimit, 0.5f);

  // An entry holds until DELETE; letters are refused.
  p->status = 0;
  Enter("A1", 6);
  EXPECT_TRUE(Posted(kLegsMsgInvalid));
  ClearScratchpad();
  Enter("0.3", 6);
  EXPECT_EQ(legs->navLimitEntered, 1);
  env.sensorAltitude = 35000;
  Frames(2);
  EXPECT_FLOAT_EQ(legs->navLimit, 0.3f);
  EXPECT_EQ(legs->navLimitVariant, 5);
  EXPECT_NE(Row(12).find("0.30/"), std::string::npos);
  Press(kDelete);
  Press(LineKey(6));
  Frames(2);
  EXPECT_EQ(legs->navLimitEntered, 0);
  EXPECT_FLOAT_EQ(legs->navLimit, 0.5f);  // the approach default again
}

TEST_F(LegsPageTest, HoldAtARouteFixTakesTheDatabasePattern) {
  FlightPlan* p = Route({"XAV", "ARVOS"}, kRouteActive);
  Show(kLegsPage);
  State().holdSelect = 1;
  Frames(1);
  Press(LineKey(1));
  ASSERT_EQ(Scratchpad(), "XAV");
  Press(LineKey(6));
  EXPECT_EQ(Idents(p), (V{"LSXC", "XAV", "XAV", "ARVOS", "END"}));
  const FlightPlanLeg* h = Leg(2);
  EXPECT_EQ(h->pathType, kPathHold8);
  const NdbHold* pattern = NDBfindHoldForFix(Fix("XAV"));
  ASSERT_NE(pattern, nullptr);
  EXPECT_FLOAT_EQ(h->magneticCourse, pattern->course);
  EXPECT_FLOAT_EQ(h->holdValue, pattern->legLength);
  EXPECT_EQ(h->turnDirection, pattern->turnGiven == '_' ? 'R' : pattern->turn);
  EXPECT_EQ(hold->holdLeg, h);
  EXPECT_EQ(Page(), kHoldPage);
  EXPECT_EQ(State().holdSelect, 0);
  EXPECT_EQ(p->status, kRouteModified);
}

TEST_F(LegsPageTest, HoldAtATypedFixIsPlacedOnARowWithDefaults) {
  FlightPlan* p = Route({"XAV", "ARVOS"}, 0);
  Show(kLegsPage);
  State().holdSelect = 1;
  Enter("CIRON", 6);
  EXPECT_EQ(Scratchpad(), "HOLD AT CIRON");
  EXPECT_EQ(State().holdSelect, 0);
  Press(LineKey(2));
  EXPECT_EQ(Idents(p), (V{"LSXC", "XAV", "CIRON", "CIRON", "GAP", "ARVOS", "END"}));
  const FlightPlanLeg* h = Leg(3);
  EXPECT_EQ(h->pathType, kPathHold8);
  EXPECT_EQ(h->turnDirection, 'R');
  EXPECT_FLOAT_EQ(h->holdValue, kHoldDefaultLegTime);
  EXPECT_EQ(Page(), kHoldPage);

  // A fix that already has a hold is refused and ends hold-select mode.
  Show(kLegsPage);
  State().holdSelect = 1;
  Enter("CIRON", 6);
  EXPECT_TRUE(Posted(kLegsMsgInvalid));
  EXPECT_EQ(State().holdSelect, 0);
}

TEST_F(LegsPageTest, HoldAtThePresentPositionFollowsTheAircraftUntilErase) {
  FlightPlan* p = Route({"XAV", "ARVOS"}, kRouteActive);
  Show(kLegsPage);
  State().holdSelect = 1;
  Frames(1);
  Press(LineKey(12));
  const FlightPlanLeg* head = Mgr().Head(p);
  EXPECT_EQ(head->fixKind, kPilotLatLon);
  EXPECT_EQ(head->pathType, kPathRoutePoint);
  EXPECT_EQ(Leg(1)->pathType, kPathHold8);
  EXPECT_EQ(Mgr().FixOf(Leg(1)), Mgr().FixOf(head));
  EXPECT_EQ(hold->holdAtPositionPending, 1);
  EXPECT_EQ(Page(), kHoldPage);

  fmc->output.fmcLat = 47.2f;
  fmc->output.fmcLon = 8.5f;
  EXPECT_TRUE(legs->RefreshPositionLeg(Context(), p));
  EXPECT_FLOAT_EQ(Mgr().FixOf(head)->latitude, 47.2f);
  EXPECT_FLOAT_EQ(Leg(1)->pathLon, 8.5f);
  fmc->pageManager.Dispatch(kAllPages, kPageErase);
  EXPECT_EQ(hold->holdAtPositionPending, 0);
  EXPECT_FALSE(legs->RefreshPositionLeg(Context(), p));
}

// Without a call from the test: the point moves with the aircraft while the
// hold waits for EXEC, and EXEC executes it where the aircraft is then.
TEST_F(LegsPageTest, APresentPositionHoldMovesWithTheAircraftUntilExec) {
  FlightPlan* p = Route({"XAV", "ARVOS"}, kRouteActive);
  Show(kLegsPage);
  State().holdSelect = 1;
  Frames(1);
  Press(LineKey(12));
  const FlightPlanLeg* head = Mgr().Head(p);
  ASSERT_EQ(head->fixKind, kPilotLatLon);
  ASSERT_EQ(p->status, kRouteModified);
  auto fly = [&](float lat, float lon, float seconds) {
    env.latitude = lat;
    env.longitude = lon;
    Frames(static_cast<int>(seconds / ExecutiveHarness::kFrame) + 1);
  };
  fly(47.2f, 8.5f, kLegsPositionRefreshPeriod + 1.0f);
  EXPECT_FLOAT_EQ(Mgr().FixOf(head)->latitude, 47.2f);
  EXPECT_FLOAT_EQ(Leg(1)->pathLon, 8.5f);
  // EXEC takes the aircraft's position of that moment.
  fly(47.3f, 8.6f, 1.0f);
  Press(Function(kFunctionExec));
  ASSERT_EQ(p->status, kRouteActive);
  EXPECT_FLOAT_EQ(Mgr().FixOf(head)->latitude, 47.3f);
  EXPECT_FLOAT_EQ(Mgr().FixOf(Mgr().Head(Plan(0)))->longitude, 8.6f);
  // Executed, the hold stays where it is.
  fly(47.5f, 8.9f, kLegsPositionRefreshPeriod + 1.0f);
  EXPECT_FLOAT_EQ(Mgr().FixOf(head)->latitude, 47.3f);
}

TEST_F(LegsPageTest, PresentPositionHoldWithoutAWaypointLeavesTheRoute) {
  FlightPlan* p = Route({"XAV", "ARVOS"}, kRouteActive);
  while (Mgr().AllocPilotWaypoint(kPilotTemporary)) {}
  Show(kLegsPage);
  State().holdSelect = 1;
  Frames(1);
  const V before = Idents(p);
  Press(LineKey(12));
  EXPECT_EQ(Idents(p), before);
  EXPECT_EQ(Mgr().Head(p)->fixKind, 'A');
  EXPECT_EQ(Mgr().Head(p)->pathType, 0);
  EXPECT_TRUE(Posted(kLegsMsgInvalid));
  EXPECT_EQ(State().holdSelect, 0);
  EXPECT_EQ(Page(), kLegsPage);
}

TEST_F(LegsPageTest, SkippedLegsAreCopiedWhollyOrNotAtAll) {
  Route({"XAV", "ARVOS", "BELMA", "CIRON"}, kRouteActive, 0);
  FlightPlan* shown = Route({"CIRON"}, kRouteModified);
  Show(kLegsPage);
  // Room for one of the three skipped legs.
  std::vector<FlightPlanLeg*> taken;
  while (Mgr().FreeLegCount() > 2) taken.push_back(Mgr().AllocLeg());
  EXPECT_FALSE(legs->CopySkippedLegs(Context(), Plan(0), shown));
  EXPECT_EQ(Idents(shown), (V{"LSXC", "CIRON", "END"}));
  EXPECT_EQ(Mgr().FreeLegCount(), 2u);
  for (FlightPlanLeg* l : taken) *l = FlightPlanLeg{};
  EXPECT_TRUE(legs->CopySkippedLegs(Context(), Plan(0), shown));
  EXPECT_EQ(Idents(shown), (V{"LSXC", "XAV", "ARVOS", "BELMA", "CIRON", "END"}));
}

}  // namespace
