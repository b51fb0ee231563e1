// The hold page: holds made on the leg page as the page shows them, the
// entries and DELETE, the hold exit with EXEC and erase, and the exit time.
#include <cstring>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "fms/pages/hold_page.h"
#include "fms/pages/ident_pages.h"
#include "fms/pages/legs_page.h"
#include "ndb/finders.h"
#include "pages_fixture.h"

namespace {

using V = std::vector<std::string>;

class HoldPageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    env.latitude = 46.9;
    env.longitude = 8.2;
    StartUp();
    fmc->options.programLevel = kModel100;
    fmc->output.fmcLat = static_cast<float>(env.latitude);
    fmc->output.fmcLon = static_cast<float>(env.longitude);
    hold = fmc->pageManager.Find<CPAGE17>();
    ASSERT_NE(hold, nullptr);
  }

  CFPLMGR& Mgr() { return fmc->planManager; }
  FlightPlan* Plan(int k = 1) { return &fmc->planSet.plans[k]; }
  CduPageState& State() { return fmc->pageManager.leftState; }
  int Page() { return fmc->leftCdu.currentPage; }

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
      leg->magneticCourse = 90.0f;
    }
    Mgr().Recount(p);
    p->status = status;
    State().routeIndex = static_cast<uint8_t>(k);
    return p;
  }
  FlightPlanLeg* Leg(int n, int k = 1) { return Mgr().NthLeg(Plan(k), n); }

  // Holds at a fix of the route through the leg page's hold-select mode.
  void HoldAtRow(int row) {
    Show(kLegsPage);
    State().holdSelect = 1;
    Frames(1);
    Press(LineKey(row));
    Press(LineKey(6));
    Frames(1);
  }
  // The route executed: its copy becomes the active route.
  void Exec() {
    Press(Function(kFunctionExec));
    Frames(1);
  }
  // An entry handed straight to the page, as the engine hands it over.
  void Handle(CduPageEvent event, int key, const void* value = nullptr, size_t size = 0) {
    SMcdu& cdu = fmc->leftCdu;
    cdu.block.lineKey = static_cast<uint8_t>(key);
    std::memset(cdu.block.entryText, 0, sizeof cdu.block.entryText);
    if (value) std::memcpy(cdu.block.entryText, value, size);
    hold->HandleEvent(event, Context());
  }

  CPAGE17* hold = nullptr;
};

TEST_F(HoldPageTest, AHoldAtADatabaseFixShowsItsPublishedPattern) {
  Route({"XAV", "ARVOS"}, kRouteActive);
  HoldAtRow(1);
  ASSERT_EQ(Page(), kHoldPage);
  const NdbHold* pattern = NDBfindHoldForFix(Fix("XAV"));
  ASSERT_NE(pattern, nullptr);
  EXPECT_EQ(hold->holdLeg, Leg(2));
  EXPECT_EQ(hold->turnDirection, pattern->turnGiven == '_' ? 'R' : pattern->turn);
  EXPECT_FLOAT_EQ(hold->inboundCourse, pattern->course);
  if (pattern->legLength > 0)
    EXPECT_FLOAT_EQ(hold->legDistance, pattern->legLength);
  else
    EXPECT_FLOAT_EQ(hold->legTime, -pattern->legLength);
  EXPECT_EQ(TagText(kHoldTagFix), "XAV");
  EXPECT_EQ(TagText(kHoldTagNumber), "1/1");
  EXPECT_NE(Screen().find("XAV"), std::string::npos);
}

// HOLD AVAIL: the time the predictions give for the fuel above the reserves
// holding there, in hours and minutes; nothing while they have none.
TEST_F(HoldPageTest, TheHoldAvailableTimeIsThePredictionsFuelTime) {
  Route({"XAV", "ARVOS"}, kRouteActive);
  HoldAtRow(1);
  ASSERT_EQ(Page(), kHoldPage);
  Frames(1);
  EXPECT_EQ(Variant(kHoldTagFuelTime), 0);
  fmc->guidance.fuelTimeAtLeg = 2 * 3600 + 35 * 60 + 20;
  Frames(2);
  EXPECT_EQ(Variant(kHoldTagFuelTime), 2);
  EXPECT_EQ(Row(8).substr(19), "02+35") << Screen();
}

TEST_F(HoldPageTest, WithoutAPatternAHoldTurnsRightOnThePreviousCourseForAMinute) {
  FlightPlan* p = Route({"XAV", "ARVOS"}, 0);
  Show(kLegsPage);
  State().holdSelect = 1;
  Enter("CIRON", 6);
  Press(LineKey(2));
  Frames(1);
  ASSERT_EQ(Page(), kHoldPage);
  const FlightPlanLeg* h = hold->holdLeg;
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Mgr().FixOf(h), Fix("CIRON"));
  EXPECT_EQ(hold->turnDirection, 'R');
  EXPECT_FLOAT_EQ(hold->inboundCourse, h->magneticCourse);
  EXPECT_FLOAT_EQ(hold->legTime, 1.0f);
  EXPECT_EQ(hold->legLengthKind, 1);
  // 1.0 min at 210 kt.
  EXPECT_FLOAT_EQ(hold->legDistance, 3.5f);
  EXPECT_EQ(p->status, 0);
  EXPECT_EQ(Row(8).substr(0, 6), "1.0MIN");
}

TEST_F(HoldPageTest, ALegDistanceGivesTheTimeAt210KnotsAndDeleteRestoresTheDefault) {
  FlightPlan* p = Route({"XAV", "ARVOS", "CIRON"}, kRouteActive);
  Exec();
  HoldAtRow(2);  // ARVOS
  ASSERT_EQ(Page(), kHoldPage);
  Exec();
  ASSERT_EQ(p->status, kRouteActive);
  Enter("7", 5);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_FLOAT_EQ(hold->legDistance, 7.0f);
  EXPECT_FLOAT_EQ(hold->legTime, 2.0f);
  EXPECT_EQ(hold->legLengthKind, 2);
  EXPECT_FLOAT_EQ(hold->holdLeg->holdValue, 7.0f);
  EXPECT_EQ(p->status, kRouteModified);
  EXPECT_EQ(Variant(kHoldTagLegTime), 1);
  Frames(2);
  EXPECT_EQ(Row(10).substr(0, 6), " 7.0NM");
  Exec();
  ASSERT_EQ(p->status, kRouteActive);

  // DELETE on the distance: the default time again, and the active route
  // waits for EXEC like any other edit.
  p->routeChange = 0;
  Press(kDelete);
  Press(LineKey(5));
  EXPECT_FLOAT_EQ(hold->holdLeg->holdValue, kHoldDefaultLegTime);
  EXPECT_EQ(hold->legLengthKind, 1);
  EXPECT_EQ(p->status, kRouteModified);
  EXPECT_NE(+p->routeChange, 0);
  Exec();
  // DELETE on the inbound course too.
  Press(kDelete);
  Press(LineKey(3));
  EXPECT_EQ(p->status, kRouteModified);
}

// A leg time or distance of 0 would be stored as a length of 0, which reads
// back as a 0-minute leg: the page refuses it whatever the page file allows.
TEST_F(HoldPageTest, ALegTimeOrDistanceMustBeAboveZero) {
  Route({"XAV", "ARVOS"}, 0);
  HoldAtRow(1);
  ASSERT_EQ(Page(), kHoldPage);
  const float before = hold->holdLeg->holdValue;
  for (int key : {4, 5}) {
    for (float value : {0.0f, -2.0f}) {
      SCOPED_TRACE(key);
      fmc->leftCdu.ClearFmcMessage(kHoldMsgInvalidEntry);
      Handle(kPageEntry, key, &value, sizeof value);
      EXPECT_TRUE(fmc->leftCdu.IsMessageQueued(kHoldMsgInvalidEntry));
      EXPECT_FLOAT_EQ(hold->holdLeg->holdValue, before);
    }
  }
  // Through the keys: refused, and the entry stays.
  Enter("0", 5);
  EXPECT_TRUE(Posted(kHoldMsgInvalidEntry));
  Press(kKeyClr, 1);
  EXPECT_EQ(Scratchpad(), "0");
  EXPECT_FLOAT_EQ(hold->holdLeg->holdValue, before);
}

TEST_F(HoldPageTest, AnExpectTimeWithoutAHoldIsRefusedAndStays) {
  Route({"XAV"}, 0);
  Show(kMenuPage);
  Type("1230");
  hold->holdLeg = nullptr;
  const int32_t seconds = 12 * 3600 + 30 * 60;
  Handle(kPageEntry, 9, &seconds, sizeof seconds);
  Frames(2);
  EXPECT_TRUE(Posted(kHoldMsgInvalidEntry));
  EXPECT_EQ(Scratchpad(), "1230");
}

TEST_F(HoldPageTest, TheExitIsRequestedWithSixRightArmedByExecAndErasedBack) {
  FlightPlan* p = Route({"XAV", "ARVOS"}, kRouteActive);
  Exec();
  // A hold at the present position: the route's first leg is the hold.
  Show(kLegsPage);
  State().holdSelect = 1;
  Frames(1);
  Press(LineKey(12));
  ASSERT_EQ(Page(), kHoldPage);
  Exec();
  ASSERT_EQ(p->status, kRouteActive);
  EXPECT_EQ(fmc->pageValues.hold.exitState, kHoldExitAvailable);
  EXPECT_EQ(Variant(kHoldTagExitPrompt), 2);

  Press(LineKey(12));
  EXPECT_EQ(fmc->pageValues.hold.exitState, kHoldExitRequested);
  EXPECT_EQ(p->status, kRouteModified);
  EXPECT_TRUE(fmc->leftCdu.lamps & 16);
  // Erase (6L while the route is modified) returns to exit available.
  Press(LineKey(6));
  EXPECT_EQ(fmc->pageValues.hold.exitState, kHoldExitAvailable);
  EXPECT_EQ(p->status, kRouteActive);
  EXPECT_EQ(Page(), kHoldPage);

  Press(LineKey(12));
  Exec();
  EXPECT_EQ(fmc->pageValues.hold.exitState, kHoldExitArmed);
  EXPECT_EQ(Variant(kHoldTagExitPrompt), 3);
  EXPECT_NE(Row(12).find("EXIT ARMED"), std::string::npos);
}

// From program level 110 the exit key takes a hold that is not next out of
// an active route: the route waits for EXEC, and the page forgets the leg.
TEST_F(HoldPageTest, AHoldTakenOutOfAnActiveRouteLeavesItModified) {
  fmc->options.programLevel = kModel110;
  FlightPlan* p = Route({"XAV", "ARVOS"}, kRouteActive);
  Exec();
  HoldAtRow(1);
  Exec();
  ASSERT_EQ(p->status, kRouteActive);
  ASSERT_EQ(fmc->pageValues.hold.exitState, kHoldNoExit);
  const int legs = Mgr().CountHoldLegs(p);
  ASSERT_EQ(legs, 1);
  Show(kHoldPage);
  p->routeChange = 0;
  Press(LineKey(12));
  EXPECT_EQ(Mgr().CountHoldLegs(p), 0);
  EXPECT_EQ(p->status, kRouteModified);
  EXPECT_NE(+p->routeChange, 0);
  EXPECT_EQ(hold->holdLeg, nullptr);
  EXPECT_EQ(Page(), kLegsPage);
  EXPECT_EQ(Mgr().CountHoldLegs(Plan(0)), 1);  // until EXEC
}

TEST_F(HoldPageTest, InboundCourseTurnAndRadialEntries) {
  Route({"XAV", "ARVOS"}, 0);
  HoldAtRow(1);
  ASSERT_EQ(Page(), kHoldPage);
  Enter("270L", 3);
  EXPECT_FLOAT_EQ(hold->holdLeg->magneticCourse, 270.0f);
  EXPECT_EQ(hold->holdLeg->turnDirection, 'L');
  EXPECT_EQ(TagText(kHoldTagInbound), "270'");
  Enter("NW/315", 2);
  EXPECT_FLOAT_EQ(hold->holdLeg->magneticCourse, 135.0f);
  EXPECT_EQ(Row(4).substr(0, 6), "NW 315");
  Enter("400", 3);
  EXPECT_TRUE(Posted(kHoldMsgInvalidEntry));
  EXPECT_FLOAT_EQ(hold->holdLeg->magneticCourse, 135.0f);
}

// Below program level 90: the turn on 2L, a whole course 0-360 on 3L, and a
// hold speed of three digits that waits for EXEC (erase drops it).
TEST_F(HoldPageTest, OlderProgramsTakeTheTurnAWholeCourseAndAHoldSpeed) {
  fmc->options.programLevel = kModel80;
  FlightPlan* p = Route({"XAV", "ARVOS"}, kRouteActive);
  Exec();
  HoldAtRow(1);
  Exec();
  ASSERT_EQ(p->status, kRouteActive);
  Enter("L", 2);
  EXPECT_EQ(hold->holdLeg->turnDirection, 'L');
  EXPECT_EQ(TagText(kHoldTagTurnOrRadial), "L");
  Enter("360", 3);
  EXPECT_FLOAT_EQ(hold->holdLeg->magneticCourse, 360.0f);
  Exec();
  Enter("90", 3);
  Frames(1);
  // The line reads what it holds: the speed alone under its label, the
  // course with its degree sign.
  EXPECT_EQ(Row(1), " FIX                 SPD") << Screen();
  EXPECT_EQ(Row(6).substr(0, 4), "90' ") << Screen();
  Exec();

  Enter("25", 7);
  EXPECT_TRUE(Posted(kHoldMsgInvalidEntry));
  EXPECT_FLOAT_EQ(hold->pendingHoldSpeed, kFplNone999);
  ClearScratchpad();
  Enter("230", 7);
  EXPECT_FLOAT_EQ(hold->pendingHoldSpeed, 230.0f);
  EXPECT_FLOAT_EQ(fmc->pageValues.hold.speed, kFplNone999);
  EXPECT_EQ(TagText(kHoldTagSpeedAltitude), "230");
  fmc->pageManager.Dispatch(kAllPages, kPageErase);
  EXPECT_FLOAT_EQ(hold->pendingHoldSpeed, kFplNone999);
  Enter("230", 7);
  hold->HandleEvent(kPageExec, Context());
  EXPECT_FLOAT_EQ(fmc->pageValues.hold.speed, 230.0f);
  EXPECT_FLOAT_EQ(hold->pendingHoldSpeed, kFplNone999);
}

TEST(HoldPageParsers, InboundCourseAndTurn) {
  struct Case {
    const char* text;
    bool read;
    float course;
    char turn;
  };
  for (const Case& c : {Case{"270R", true, 270, 'R'}, Case{"270", true, 270, 0}, Case{"L", true, -1, 'L'},
                        Case{"090/L", true, 90, 'L'}, Case{"360", false, -1, 0}, Case{"27X", false, -1, 0},
                        Case{"1234", false, -1, 0}, Case{"/", false, -1, 0}}) {
    SCOPED_TRACE(c.text);
    float course;
    char turn;
    EXPECT_EQ(CPAGE17::ParseInboundTurn(c.text, &course, &turn), c.read);
    if (c.read) {
      EXPECT_FLOAT_EQ(course, c.course);
      EXPECT_EQ(turn, c.turn);
    }
  }
}

TEST(HoldPageParsers, QuadrantAndRadial) {
  struct Case {
    const char* text;
    bool read;
    float radial;
    bool sector;
  };
  for (const Case& c :
       {Case{"NW/315", true, 315, true}, Case{"E090", true, 90, true}, Case{"/180", true, 180, false},
        Case{"360", true, 360, false}, Case{"S/", false, -1, false}, Case{"X090", false, -1, false},
        Case{"361", false, -1, false}, Case{"45", false, -1, false}}) {
    SCOPED_TRACE(c.text);
    float radial;
    bool sector;
    EXPECT_EQ(CPAGE17::ParseQuadrantRadial(c.text, &radial, &sector), c.read);
    if (c.read) {
      EXPECT_FLOAT_EQ(radial, c.radial);
      EXPECT_EQ(sector, c.sector);
    }
  }
}

// The exit time counts from the predicted time at the fix: the leg flown at
// the holding speed, then whole circuits until the expect time has passed.
TEST_F(HoldPageTest, TheExitTimeCountsWithTheLoadedHoldsExpectTime) {
  FlightPlan* p = Route({"XAV", "ARVOS", "CIRON"}, 0);
  HoldAtRow(1);
  HoldAtRow(3);  // ARVOS, after the XAV hold
  ASSERT_EQ(Mgr().CountHoldLegs(p), 2);
  FlightPlanLeg* first = Mgr().NthHoldLeg(p, 1);
  FlightPlanLeg* second = Mgr().NthHoldLeg(p, 2);
  p->predictionsValid = 1;
  for (FlightPlanLeg* h : {first, second}) {
    Mgr().Prev(h)->predValues[1] = 36000.0f;  // 10:00
    h->distance = 10.0f;
    h->holdValue = 5.0f;  // NM
    h->pathValue1 = 1.0f;
  }
  fmc->guidance.holdingSpeedAt = 200.0f;
  fmc->latched.envAltitude = 0;

  // Without a speed there is no exit time, and the page shows none.
  fmc->guidance.holdingSpeedAt = -999.0f;
  EXPECT_EQ(hold->ExitTime(*fmc, p, first), kHoldNoExitTime);
  fmc->guidance.holdingSpeedAt = 200.0f;
  p->predictionsValid = 0;
  EXPECT_EQ(hold->ExitTime(*fmc, p, first), kHoldNoExitTime);
  p->predictionsValid = 1;

  first->expectTime = 0;
  second->expectTime = 39600.0f;  // 11:00
  hold->LoadHold(*fmc, p, first);
  const float plain = hold->ExitTime(*fmc, p, first);
  EXPECT_GT(plain, 36000.0f);
  hold->holdRecalcCounter = kHoldRecalcEvery;
  hold->LoadHold(*fmc, p, second);
  EXPECT_EQ(hold->efcTime, 39600);
  // Whole circuits past 11:00, counted with this hold's expect time.
  EXPECT_GT(hold->exitTime, 39600.0f);
  EXPECT_FLOAT_EQ(hold->exitTime, hold->ExitTime(*fmc, p, second));

  Show(kHoldPage);
  Frames(1);
  EXPECT_EQ(Variant(kHoldTagExitTime), 3);
}

}  // namespace
