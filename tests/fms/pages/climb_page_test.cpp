// The climb page: the cruise altitude, speed and speed-limit entries with
// their refusals, the speed modes, EXEC and erase of the two sets, the
// active set following the working set only for the active route, the
// constraint line and its DELETE, the target, shortfall and thrust-limit
// lines, and the time error.
#include <cstring>
#include <string>
#include <vector>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "exec/fixed_text.h"
#include "fms/pages/climb_page.h"
#include "fms/pages/cruise_page.h"
#include "fms/pages/flight_phase_pages.h"
#include "fms/pages/perf_init_page.h"
#include "ndb/finders.h"
#include "pages_fixture.h"

namespace {

// The climb page with the economy speeds published and a cruise altitude (MOD: not yet executed).
const char* const kClimbScreen = R"(MOD     ECON CLB     1/3
 CRZ ALT
FL350
 TGT SPD
290/.760
 SPD RESTR
250/10000



<MAX RATE
------------------------
<MAX ANGLE          RTA>

)";

// The climb page on the sample route: the constraint at BELMA, the time
// and distance to it and the climb thrust limit.
const char* const kClimbRouteScreen = R"(ACT     ECON CLB     1/3
 CRZ ALT           BELMA
FL350             12000A
 TGT SPD        AT BELMA
290/.760   1012.0Z  20NM
 SPD RESTR
250/10000
                  CLB N1
               92.1/92.3

<MAX RATE
------------------------
<MAX ANGLE          RTA>

)";

class ClimbPageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    SetOption("DUAL_CDU", "1");
    StartUp();
    fmc->performance = &fmc->guidance;
    fmc->verticalGuidance = &fmc->guidance;
    fmc->predictionReads = &fmc->guidance;
    fmc->guidance.pageSpeeds.climbSpeed = 290.0f;
    fmc->guidance.pageSpeeds.climbMach = 0.76f;
    page = fmc->pageManager.Find<CPAGE11>();
    ASSERT_NE(page, nullptr);
    fmc->pageManager.Find<CPAGE02>()->perfInitComplete = 1;
    fmc->pageManager.leftState.routeIndex = 1;
    Show(kClimbPage);
  }
  // Packed fields, read by value.
  float Selected() { return page->working.selectedSpeed; }
  float SelectedMach() { return page->working.selectedMach; }
  int Mode() { return page->working.speedMode; }
  uint32_t Modified() { return page->working.modified; }

  CFPLMGR& Mgr() { return fmc->planManager; }
  static const NdbRecord* Fix(const char* ident) {
    if (const void* w = NDBfindWaypoint(ident, nullptr)) return static_cast<const NdbRecord*>(w);
    return static_cast<const NdbRecord*>(static_cast<const void*>(NDBfindVhf(ident, nullptr)));
  }
  // Route 1 from LSXC over the fixes, direct legs of 20 NM, in the status given.
  FlightPlan* Route(const std::vector<const char*>& fixes, uint8_t status) {
    FlightPlan* p = &fmc->planSet.plans[1];
    Mgr().InitPlan(p);
    const NdbRecord* origin =
        static_cast<const NdbRecord*>(static_cast<const void*>(NDBfindAirport("LSXC", nullptr)));
    p->origin = Ref32<NdbAirport>{NdbDatabase.arena.OffsetOf(origin)};
    Mgr().Head(p)->fix = Mgr().FixRef(origin);
    Mgr().Head(p)->fixKind = 'A';
    for (const char* f : fixes) {
      FlightPlanLeg* leg = Mgr().InsertLegBefore(Mgr().FindEndLeg(p));
      leg->kind = kLegDirect;
      leg->fix = Mgr().FixRef(Fix(f));
      leg->fixKind = static_cast<char>(Fix(f)->kind);
      leg->distance = 20.0f;
    }
    Mgr().Recount(p);
    p->status = status;
    return p;
  }
  // The n-th leg after the head has the vertical guidance's constraint.
  FlightPlanLeg* Constrain(int n, float altitude, uint8_t kind, float altitude2 = -10000.0f) {
    FlightPlanLeg* leg = Mgr().NthLeg(&fmc->planSet.plans[1], n);
    leg->altState = 1;
    leg->altitude = altitude;
    leg->altitude2 = altitude2;
    leg->altConstraintType = kind;
    fmc->guidance.vnavConstraintLeg = Mgr().RefOf(leg);
    return leg;
  }

  CPAGE11* page = nullptr;
};

TEST_F(ClimbPageTest, SpeedEntriesAndRefusals) {
  struct Case {
    std::string text;
    bool accepted;
    float speed, mach;
    uint32_t bits;
  };
  // A speed alone keeps the target Mach (the economy Mach here).
  for (const Case& k :
       {Case{"280/.78", true, 280.0f, 0.78f, kClimbModSpeed | kClimbModMach},
        Case{"300", true, 300.0f, 0.78f, kClimbModSpeed}, Case{"/.74", true, -999.0f, 0.74f, kClimbModMach},
        Case{"ABC", false, 0, 0, 0}, Case{"/", false, 0, 0, 0}}) {
    SCOPED_TRACE(k.text);
    const ClimbValues before = page->working;
    Enter(k.text, 2);
    if (k.accepted) {
      EXPECT_EQ(Scratchpad(), "");
      EXPECT_FLOAT_EQ(Selected(), k.speed);
      EXPECT_FLOAT_EQ(SelectedMach(), k.mach);
      EXPECT_EQ(Mode(), kClimbModeSelected);
      EXPECT_EQ(Modified() & k.bits, k.bits);
    } else {
      EXPECT_TRUE(Posted(kClimbMsgInvalidEntry));
      EXPECT_EQ(Scratchpad(), k.text);
      EXPECT_EQ(std::memcmp(&before, &page->working, sizeof before), 0);
      ClearScratchpad();
    }
  }
  // A speed above the aircraft's limit is taken as the limit.
  fmc->guidance.pageSpeeds.airspeedLimit = 320.0f;
  Enter("340", 2);
  EXPECT_FLOAT_EQ(Selected(), 320.0f);
  // The economy speed again from 4L.
  Press(LineKey(4));
  Frames(1);
  EXPECT_EQ(Mode(), kClimbModeEcon);
  const float target = page->working.targetSpeed;
  EXPECT_FLOAT_EQ(target, 290.0f);
  EXPECT_EQ(TagText(kClimbTagTitle), "ECON CLB");
}

TEST_F(ClimbPageTest, CruiseAltitudeInFeetOrLevelsAndTakenAboveTheMaximumWithItsMessage) {
  Enter("FL350", 1);
  EXPECT_EQ(+page->working.cruiseAltitude, 35000);
  Enter("31000", 1);
  EXPECT_EQ(+page->working.cruiseAltitude, 31000);
  // Above the maximum altitude: taken as on the performance initialisation,
  // the maximum on both CDUs.
  fmc->guidance.maxAltitude = 37000;
  Enter("FL390", 1);
  EXPECT_EQ(+page->working.cruiseAltitude, 39000);
  EXPECT_EQ(Row(13), "MAX ALT FL370");
  EXPECT_TRUE(Posted(kClimbMsgMaxAltitude, 0));
  EXPECT_TRUE(Posted(kClimbMsgMaxAltitude, 1));
  ClearScratchpad();
  Enter("FL300", 1);
  // A cruise altitude below the pilot's restriction removes it.
  Enter("240/8000", 3);  // the default limit is in use: it takes the pair
  const float limitAltitude = page->working.limitAltitude;
  const int32_t limitSpeed = page->working.limitSpeed;
  EXPECT_FLOAT_EQ(limitAltitude, 8000.0f);
  EXPECT_EQ(limitSpeed, 240);
  const float restriction = page->working.restrictionAltitude;
  EXPECT_FLOAT_EQ(restriction, -10000.0f);
}

TEST_F(ClimbPageTest, SpeedLimitEntryDeleteAndWholeRefusal) {
  Enter("FL300", 1);
  // The restriction altitude must lie below the cruise altitude; a part that
  // cannot be taken refuses the whole entry.
  Enter("230/31000", 3);
  EXPECT_TRUE(Posted(kClimbMsgInvalidEntry));
  const int32_t untouched = page->working.limitSpeed;
  EXPECT_EQ(untouched, 250);
  ClearScratchpad();
  Press(kDelete);
  Press(LineKey(3));
  const int32_t speed = page->working.limitSpeed;
  EXPECT_EQ(speed, -999);
  EXPECT_EQ(Variant(kClimbTagRestriction), 2);
  // With no limit in use the pair becomes the restriction.
  Enter("220/12000", 3);
  const int32_t restrictionSpeed = page->working.restrictionSpeed;
  EXPECT_EQ(restrictionSpeed, 220);
  EXPECT_EQ(Variant(kClimbTagRestriction), 3);
}

// The line shows one pair: the one with the lower altitude, speed and
// altitude together.
TEST(ClimbRestriction, ShowsThePairWithTheLowerAltitude) {
  struct Case {
    float limitAltitude;
    int32_t limitSpeed;
    float restrictionAltitude;
    int32_t restrictionSpeed;
    int32_t altitude;
    float speed;
  };
  for (const Case& k :
       {Case{10000.0f, 250, 12000.0f, 200, 10000, 250.0f}, Case{10000.0f, 250, 8000.0f, 280, 8000, 280.0f},
        Case{-10000.0f, -999, 8000.0f, 280, 8000, 280.0f},
        Case{-10000.0f, -999, -10000.0f, -999, -10000, -999.0f}}) {
    ClimbValues v;
    v.limitAltitude = k.limitAltitude;
    v.limitSpeed = k.limitSpeed;
    v.restrictionAltitude = k.restrictionAltitude;
    v.restrictionSpeed = k.restrictionSpeed;
    int32_t altitude;
    float speed;
    CPAGE11::ShownRestriction(v, &altitude, &speed);
    EXPECT_EQ(altitude, k.altitude);
    EXPECT_FLOAT_EQ(speed, k.speed);
  }
}

// The active set follows the working set only for the active route while it
// is unchanged: an edit of the other route waits for EXEC.
TEST_F(ClimbPageTest, EditsOfTheInactiveRouteWaitForExec) {
  fmc->planSet.plans[1].status = 1;
  fmc->pageManager.leftState.routeIndex = 2;
  Enter("280/.78", 2);
  Frames(3);
  const float active = page->active.selectedSpeed;
  EXPECT_FLOAT_EQ(active, -999.0f);
  page->HandleEvent(kPageExec, Context());
  const float executed = page->active.selectedSpeed;
  EXPECT_FLOAT_EQ(executed, 280.0f);
  // Without a pending edit the active set follows every frame.
  fmc->guidance.pageSpeeds.climbMach = 0.79f;
  Press(LineKey(4));
  fmc->planSet.plans[1].changeWord3 = 0;
  fmc->planSet.plans[1].status = 1;
  page->working.editedRoute = 0;
  Frames(2);
  const float followed = page->active.targetMach;
  EXPECT_FLOAT_EQ(followed, 0.79f);
}

TEST_F(ClimbPageTest, EraseRestoresTheActiveSetAndBothCdusShowOneSet) {
  fmc->pageManager.rightState.routeIndex = 1;
  Show(kClimbPage, 1);
  Enter("FL330", 1);
  Frames(1);
  EXPECT_EQ(Row(2, 1), Row(2, 0));
  EXPECT_NE(Row(2, 0).find("FL330"), std::string::npos);
  page->HandleEvent(kPageExec, Context());
  Enter("300", 2);
  page->HandleEvent(kPageErase, Context());
  EXPECT_EQ(Mode(), kClimbModeEcon);
  EXPECT_EQ(Modified(), 0u);
}

// 1R: the constraint of the leg the vertical guidance works to, in the
// forms of its kind (flight levels the altitude's hundreds, 5 ft up); DELETE removes
// the leg's entered constraints.
TEST_F(ClimbPageTest, TheConstraintLineAndItsDelete) {
  Route({"BELMA", "ARVOS"}, 1);
  Enter("FL350", 1);
  struct Case {
    float altitude, altitude2;
    uint8_t kind;
    const char* text;
  };
  for (const Case& k : {Case{12000.0f, -10000.0f, 1, "12000"}, Case{12000.0f, -10000.0f, 2, "12000A"},
                        Case{24960.0f, -10000.0f, 3, "FL249B"}, Case{24996.0f, -10000.0f, 3, "FL250B"},
                        Case{24000.0f, 20000.0f, 4, "FL240AFL200"}}) {
    SCOPED_TRACE(k.text);
    Constrain(1, k.altitude, k.kind, k.altitude2);
    Frames(1);
    EXPECT_EQ(TagText(kClimbTagConstraintLabel), "BELMA");
    EXPECT_EQ(Variant(kClimbTagConstraint), 3);
    EXPECT_EQ(TagText(kClimbTagConstraint), k.text);
  }
  // With an entered speed the line shows the speed and altitude pair.
  FlightPlanLeg* leg = Constrain(2, 11000.0f, 1);
  leg->speedState = 1;
  leg->speed = 240.0f;
  Frames(1);
  EXPECT_EQ(TagText(kClimbTagConstraintLabel), "ARVOS");
  EXPECT_EQ(Variant(kClimbTagConstraint), 2);
  EXPECT_FLOAT_EQ(TagFloat(kClimbTagConstraint, 4), 240.0f);
  // In cruise DELETE changes nothing.
  guidance.flightPhase = kPhaseCruise;
  Frames(1);
  Press(kDelete);
  Press(LineKey(7));
  EXPECT_EQ(+leg->altState, 1);
  guidance.flightPhase = kPhaseClimb;
  Frames(1);
  Press(kDelete);
  Press(LineKey(7));
  const float altitude = leg->altitude, speed = leg->speed;
  EXPECT_EQ(+leg->altState, 0);
  EXPECT_EQ(+leg->speedState, 0);
  EXPECT_FLOAT_EQ(altitude, -10000.0f);
  EXPECT_FLOAT_EQ(speed, -999.0f);
  EXPECT_EQ(Modified() & (kClimbModLegSpeed | kClimbModLegAltitude),
            kClimbModLegSpeed | kClimbModLegAltitude);
  EXPECT_EQ(+fmc->planSet.plans[1].status, 2);  // the change lights EXEC
  // No leg matches any more: the line is empty and a second DELETE finds nothing.
  EXPECT_EQ(Variant(kClimbTagConstraint), 1);
}

// A leg of another route stands for the shown route's leg at the same fix
// on about the same course, only with an entered altitude constraint.
TEST_F(ClimbPageTest, TheMatchingLegIsTheSameFixOnAboutTheSameCourse) {
  Route({"BELMA", "ARVOS"}, 1);
  FlightPlanLeg* shown = Constrain(2, 12000.0f, 1);
  shown->trueCourseIn = 90.0f;
  FlightPlanLeg other = *shown;
  struct Case {
    float course;
    uint8_t altState;
    bool matches;
  };
  for (const Case& k : {Case{95.0f, 1, true}, Case{355.0f, 1, false}, Case{90.0f, 0, false}}) {
    other.trueCourseIn = k.course;
    shown->altState = k.altState;
    EXPECT_EQ(page->FindMatchingLeg(Context(), &other) == shown, k.matches) << k.course;
  }
  EXPECT_EQ(page->FindMatchingLeg(Context(), nullptr), nullptr);
}

// 2R: time and distance to the constraint's fix, else to the top of climb;
// the time error in the required-time mode.
TEST_F(ClimbPageTest, TheTargetLineAndTheTimeError) {
  FlightPlan* plan = Route({"BELMA", "ARVOS"}, 1);
  Enter("FL350", 1);
  Frames(1);
  EXPECT_EQ(Variant(kClimbTagTargetLabel), 1);
  plan->summaryBlock.tocArrival = 10 * 3600 + 30 * 60;
  plan->summaryBlock.tocDistance = 85.0f;
  Frames(1);
  EXPECT_EQ(TagText(kClimbTagTargetLabel), "TO FL350");
  EXPECT_FLOAT_EQ(TagFloat(kClimbTagTargetTime), 37800.0f);
  EXPECT_FLOAT_EQ(TagFloat(kClimbTagTargetDistance), 85.0f);
  FlightPlanLeg* leg = Constrain(1, 12000.0f, 1);
  leg->predValues[1] = 36000.0f;
  Frames(1);
  EXPECT_EQ(TagText(kClimbTagTargetLabel), "AT BELMA");
  EXPECT_FLOAT_EQ(TagFloat(kClimbTagTargetTime), 36000.0f);
  EXPECT_FLOAT_EQ(TagFloat(kClimbTagTargetDistance), 20.0f);
  page->working.speedMode = kClimbModeTime;
  fmc->guidance.timeError = -75.0f;
  Frames(1);
  EXPECT_EQ(TagText(kClimbTagTargetLabel), "TIME ERROR");
  EXPECT_NE(Row(4).find("01:15 EARLY"), std::string::npos) << Screen();
}

TEST(ClimbTimeError, FormsBySignDeadBandAndLimit) {
  for (const auto& [error, text] :
       {std::pair{-99999.0f, "-----"}, std::pair{0.0f, "ON TIME"}, std::pair{-5.0f, "ON TIME"},
        std::pair{-75.0f, "01:15 EARLY"}, std::pair{130.0f, "02:10 LATE"}, std::pair{5000.0f, "59:59 LATE"},
        std::pair{-5000.0f, "59:59 EARLY"}}) {
    char out[25];
    FormatTimeError(error, out, sizeof out);
    EXPECT_STREQ(out, text) << error;
  }
}

// 3R: a constraint the climb cannot make, above the display thresholds;
// 4R: the climb thrust limit, a derate selected as the rating first.
TEST_F(ClimbPageTest, TheShortfallAndThrustLimitLines) {
  Route({"BELMA", "ARVOS"}, 1);
  Enter("FL350", 1);
  Constrain(1, 12000.0f, 1);
  fmc->guidance.constraintShortfall = 1500.0f;
  fmc->guidance.constraintShortfallRate = 50.0f;  // below the threshold
  Frames(1);
  EXPECT_EQ(Variant(kClimbTagShortfallLabel), 1);
  fmc->guidance.constraintShortfallRate = 2200.0f;
  Frames(1);
  EXPECT_EQ(Variant(kClimbTagShortfallLabel), 2);
  EXPECT_EQ(TagText(kClimbTagShortfallFix), "BELMA");
  EXPECT_FLOAT_EQ(TagFloat(kClimbTagShortfall), 1500.0f);
  EXPECT_FLOAT_EQ(TagFloat(kClimbTagShortfallRate), 2200.0f);

  FmcThrustLimits& t = fmc->guidance.thrustLimits;
  struct Case {
    uint8_t selected, climb;
    float pair[2], inForce[2];
    const char* label;
    const char* values;
  };
  for (const Case& k : {Case{7, 7, {-999.0f, -999.0f}, {-999.0f, -999.0f}, nullptr, nullptr},
                        Case{7, 7, {92.1f, 92.3f}, {-999.0f, -999.0f}, "CLB N1", "92.1/92.3"},
                        Case{7, 8, {90.0f, 90.2f}, {-999.0f, -999.0f}, "CLB-1 N1", "90.0/90.2"},
                        Case{9, 8, {90.0f, 90.2f}, {88.5f, 88.4f}, "CLB-2 N1", "88.5/88.4"}}) {
    SCOPED_TRACE(k.label ? k.label : "none");
    t.selected = k.selected;
    t.climb = k.climb;
    t.n1[k.climb][0] = k.pair[0], t.n1[k.climb][1] = k.pair[1];
    t.inForce[0] = k.inForce[0], t.inForce[1] = k.inForce[1];
    Frames(1);
    if (!k.label) {
      EXPECT_EQ(Variant(kClimbTagThrust), 1);
      continue;
    }
    EXPECT_EQ(TagText(kClimbTagThrustLabel), k.label);
    EXPECT_EQ(TagText(kClimbTagThrust), k.values);
  }
}

// Message 35 from the climb page in cruise: told on both CDUs, withdrawn
// from both when the page is left; a change made while another page was
// shown is not told when the page comes back.
TEST_F(ClimbPageTest, TheSelectedAltitudeMessageOnlyForAChangeSeenOnThePage) {
  CSHWMCPOutput mcp{};
  CSAPFCCOutput fcc{};
  mcp.selectedAltitude = 35000;
  fcc.vnavEngaged = 1;
  harness.SetSlot<kSlotCSHWMCP>(&mcp);
  harness.SetSlot<kSlotCSAPFCC2>(&fcc);
  Enter("FL350", 1);
  guidance.flightPhase = kPhaseCruise;
  Show(kProgressPage);
  mcp.selectedAltitude = 30000;
  Frames(2);
  Show(kClimbPage);
  Frames(1);
  EXPECT_FALSE(Posted(kClimbMsgSelectedAltitude, 0));
  mcp.selectedAltitude = 28000;
  Frames(1);
  EXPECT_TRUE(Posted(kClimbMsgSelectedAltitude, 0));
  EXPECT_TRUE(Posted(kClimbMsgSelectedAltitude, 1));
  // The flight level is the altitude's hundreds, not rounded to the nearest.
  mcp.selectedAltitude = 28960;
  Frames(1);
  EXPECT_STREQ(fmc->leftCdu.messages[kClimbMsgSelectedAltitude].text, "FL289");
  Show(kProgressPage);
  EXPECT_FALSE(Posted(kClimbMsgSelectedAltitude, 0));
  EXPECT_FALSE(Posted(kClimbMsgSelectedAltitude, 1));
}

// 5L and 6L: the climb's speed modes 5 and 6, their pairs from the
// performance computations; 4L back to economy.
TEST_F(ClimbPageTest, SpeedModesFiveAndSix) {
  FmcPageSpeeds& s = fmc->guidance.pageSpeeds;
  s.climbMode5Speed = 270.0f, s.climbMode5Mach = 0.74f;
  s.climbMode6Speed = 230.0f, s.climbMode6Mach = 0.70f;
  struct Case {
    int key;
    uint8_t mode;
    float speed;
    const char* title;
  };
  for (const Case& k :
       {Case{5, kClimbModeRate, 270.0f, "MAX RATE CLB"}, Case{6, kClimbModeAngle, 230.0f, "MAX ANGLE CLB"},
        Case{4, kClimbModeEcon, 290.0f, "ECON CLB"}}) {
    SCOPED_TRACE(k.title);
    Press(LineKey(k.key));
    Frames(1);
    EXPECT_EQ(Mode(), k.mode);
    const float target = page->working.targetSpeed;
    EXPECT_FLOAT_EQ(target, k.speed);
    EXPECT_EQ(TagText(kClimbTagTitle), k.title);
    EXPECT_EQ(Variant(kClimbTagMode5Prompt), k.mode == kClimbModeRate ? 1 : 2);
    EXPECT_EQ(Variant(kClimbTagMode6Prompt), k.mode == kClimbModeAngle ? 1 : 2);
  }
  EXPECT_NE(Modified() & kClimbModSpeed, 0u);
}

// The side mode: offered by 5R in the air with a cruise altitude, the
// engine chosen at 4L or 4R, the side mode's speed, maximum altitude and N1
// shown; EXEC and 5R go back to all engines; the cruise page follows.
TEST_F(ClimbPageTest, TheSideModeOnOneEngine) {
  CPAGE05* cruise = fmc->pageManager.Find<CPAGE05>();
  fmc->guidance.sideMode.climbSpeed = 250.0f;
  fmc->guidance.sideMode.maxAltitude = 23000;
  fmc->guidance.thrustLimits.n1[5][0] = 95.3f, fmc->guidance.thrustLimits.n1[5][1] = 95.1f;
  Press(LineKey(11));
  EXPECT_EQ(+page->working.sideMode, kSideOff);  // on the ground, without a cruise altitude
  Enter("FL350", 1);
  env.onGround = 0;
  guidance.flightPhase = kPhaseClimb;
  Frames(1);
  EXPECT_EQ(Variant(kClimbTagSidePrompt), 2);  // ENG OUT>
  Press(LineKey(11));
  EXPECT_EQ(+page->working.sideMode, kSideOffered);
  EXPECT_EQ(+cruise->working.sideMode, kSideOffered);
  EXPECT_EQ(Variant(kClimbTagEconPrompt), 4);
  EXPECT_EQ(Variant(kClimbTagThrust), 3);
  EXPECT_EQ(Variant(kClimbTagSidePrompt), 4);  // ALL ENG>
  struct Case {
    int key;
    uint8_t side;
    int left, right;  // the prompts' variants: the engine chosen stands out
  };
  for (const Case& k : {Case{4, kSideLeft, 5, 3}, Case{10, kSideRight, 4, 4}}) {
    SCOPED_TRACE(k.key);
    Press(LineKey(k.key));
    EXPECT_EQ(+page->working.sideMode, k.side);
    EXPECT_EQ(+cruise->working.sideMode, k.side);
    EXPECT_EQ(Variant(kClimbTagEconPrompt), k.left);
    EXPECT_EQ(Variant(kClimbTagThrust), k.right);
    EXPECT_EQ(TagText(kClimbTagTitle), "ENG OUT CLB");
    EXPECT_FLOAT_EQ(page->working.targetSpeed, 250.0f);
    EXPECT_EQ(TagText(kClimbTagConstraint), "FL230");
    EXPECT_EQ(TagText(kClimbTagTargetDistance), "95%");
    EXPECT_EQ(Variant(kClimbTagRestriction), 1);
    EXPECT_EQ(Variant(kClimbTagErasePrompt), 2);  // ERASE>
  }
  page->HandleEvent(kPageExec, Context());
  cruise->HandleEvent(kPageExec, Context());
  Frames(1);
  EXPECT_EQ(+page->working.sideMode, kSideOff);
  EXPECT_EQ(TagText(kClimbTagTitle), "ECON CLB");
  EXPECT_FLOAT_EQ(page->working.targetSpeed, 290.0f);
  // 5R twice: offered, then back to the economy speed.
  Press(LineKey(11));
  Press(LineKey(11));
  EXPECT_EQ(+page->working.sideMode, kSideOff);
  EXPECT_EQ(Mode(), kClimbModeEcon);
}

// What the vertical guidance flies shows on the speed and restriction
// lines in the climb: the MCP speed, a holding speed, a leg's speed
// constraint at its fix, the limit it flies highlighted.
TEST_F(ClimbPageTest, TheSpeedTheGuidanceFlies) {
  Enter("FL350", 1);
  guidance.flightPhase = kPhaseClimb;
  struct Case {
    const char* name;
    uint8_t source, hold;
    float target, limit;
    uint8_t mcpMach;
    int speedVariant, restrictionVariant;
    const char* text;  // on the speed or restriction line
    int row;
  };
  const Case cases[] = {
      {"mcp speed", kSourceMcp, 0, 280.0f, 280.0f, 0, 4, 3, "MCP 280", 4},
      {"mcp mach", kSourceMcp, 0, 0.78f, 0.78f, 1, 4, 3, "MCP .780", 4},
      {"holding", 0, kHoldSpeedFlown, 210.0f, -999.0f, 0, 2, 4, "210/HOLD", 6},
      {"leg constraint", kSourceLegConstraint, 0, 230.0f, 230.0f, 0, 2, 4, "230/BELMA", 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FmcSpeedTarget& g = fmc->guidance.speedTarget;
    g = FmcSpeedTarget{};
    g.source = k.source, g.holdState = k.hold;
    g.targetSpeed = k.target, g.limitSpeed = k.limit, g.targetMach = 0.78f;
    g.mcpMachSelected = k.mcpMach, g.mcpSelectedSpeed = 280.0f, g.mcpSelectedMach = 0.78f;
    std::strcpy(g.fixName, "BELMA");
    Frames(2);
    EXPECT_EQ(Variant(kClimbTagSpeed), k.speedVariant);
    EXPECT_EQ(Variant(kClimbTagRestriction), k.restrictionVariant);
    EXPECT_NE(Row(k.row).find(k.text), std::string::npos) << Screen();
  }
  // The MCP speed is the page's target while it is flown.
  fmc->guidance.speedTarget.source = kSourceMcp;
  fmc->guidance.speedTarget.targetSpeed = 280.0f;
  fmc->guidance.speedTarget.mcpMachSelected = 0;
  Frames(1);
  EXPECT_FLOAT_EQ(page->working.targetSpeed, 280.0f);
  EXPECT_FLOAT_EQ(page->working.targetMach, -999.0f);
  // The economy speed flown: its airspeed highlighted; the speed limit flown: highlighted.
  FmcSpeedTarget& g = fmc->guidance.speedTarget;
  g = FmcSpeedTarget{};
  g.targetSpeed = 290.0f;
  Frames(1);
  EXPECT_EQ(Tag(kClimbTagSpeed)[1 + 8], kSubHighlight) << "speed";
  EXPECT_EQ(Tag(kClimbTagSpeed)[1 + 9], kSubPlain) << "mach";
  g.source = kSourceLimit;
  Frames(1);
  EXPECT_EQ(Tag(kClimbTagSpeed)[1 + 8], kSubPlain);
  EXPECT_EQ(Tag(kClimbTagRestriction)[1 + 11], kSubHighlight);
}

}  // namespace

namespace {

// The whole page with the economy speeds published and a cruise altitude:
// what a pilot sees before the climb.
TEST_F(ClimbPageTest, TheFullPageWithEconomySpeeds) {
  Enter("FL350", 1);
  Frames(2);
  EXPECT_EQ(Screen(), kClimbScreen);
}

// On the sample route with the predictions and the performance values set:
// the constraint the vertical guidance works to, the time and distance to
// it, the climb thrust limit.
TEST_F(ClimbPageTest, TheFullPageOnTheSampleRoute) {
  Route({"BELMA", "ARVOS"}, 1);
  Enter("FL350", 1);
  page->HandleEvent(kPageExec, Context());
  fmc->planSet.plans[1].status = 1;
  FlightPlanLeg* leg = Constrain(1, 12000.0f, 2);
  leg->predValues[1] = 10 * 3600 + 12 * 60;
  FmcThrustLimits& t = fmc->guidance.thrustLimits;
  t.climb = 7, t.n1[7][0] = 92.1f, t.n1[7][1] = 92.3f;
  Frames(2);
  EXPECT_EQ(Screen(), kClimbRouteScreen);
}

}  // namespace
