#pragma once
// The descent and required-time pages over an active route LSXA - XAV - XBV
// - LSXB, with the predictions' target-leg link in place (not run in the
// frame: a test sets the predictions' values itself), both CDUs, the
// economy speeds published and the performance initialisation complete.
#include <memory>

#include "fms/guidance/cfmpred.h"
#include "fms/pages/climb_page.h"
#include "fms/pages/cruise_page.h"
#include "fms/pages/descent_page.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/required_time_page.h"
#include "pages_fixture.h"

class SpeedPagesTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    SetOption("DUAL_CDU", "1");
    env.latitude = 47.0;
    env.longitude = 8.5;
    StartUp();
    fmc->performance = &fmc->guidance;
    FmcPageSpeeds& s = fmc->guidance.pageSpeeds;
    s.climbSpeed = 290.0f, s.climbMach = 0.76f;
    s.cruiseSpeed = 300.0f, s.cruiseMach = 0.78f;
    s.descentSpeed = 280.0f, s.descentMach = 0.77f;
    pred = std::make_unique<CFMPRED>();
    pred->Init(1, *fmc);
    for (int i = 0; i < kLegTargetPages; ++i)
      pred->legTargetPages[i] = fmc->pageManager.services.legTargets[i];
    fmc->targetLegs = pred.get();
    climb = fmc->pageManager.Find<CPAGE11>();
    cruise = fmc->pageManager.Find<CPAGE05>();
    descent = fmc->pageManager.Find<CPAGE06>();
    rta = fmc->pageManager.Find<CPAGE16>();
    ASSERT_TRUE(climb && cruise && descent && rta);
    // The active route.
    Press(Function(kFunctionRoute));
    Enter("LSXA", 1);
    Enter("LSXB", 7);
    Enter("XAV", 10);
    Enter("XBV", 11);
    Press(LineKey(12));
    Press(Function(kFunctionExec));
    ASSERT_EQ(Route().status, 1);
    fmc->pageManager.Find<CPAGE02>()->perfInitComplete = 1;
  }
  void TearDown() override {
    fmc->targetLegs = nullptr;
    PagesTest::TearDown();
  }

  FlightPlan& Route() { return fmc->planSet.plans[1]; }
  // The route's leg at a fix, or null.
  FlightPlanLeg* LegAt(const char* ident) {
    CFPLMGR& m = fmc->planManager;
    for (FlightPlanLeg* l = m.Head(&Route()); l; l = m.Next(l)) {
      const NdbRecord* fix = m.Record(l->fix);
      if (fix && std::string(fix->ident, strnlen(fix->ident, 8)) == ident) return l;
    }
    return nullptr;
  }
  FlightPlanLeg* Target() { return fmc->planManager.Leg(Route().summary.targetLeg); }
  // The active route's predictions 30 NM before its descent point at XAV,
  // the descent ending at XBV: the early descent is offered in the cruise.
  void NearTheDescentPoint() {
    FlightPlan& active = fmc->planSet.plans[0];
    FlightPlanLeg* xav = LegAt("XAV");
    FlightPlanLeg* xbv = LegAt("XBV");
    ASSERT_TRUE(xav && xbv);
    active.predictions[8].leg = fmc->planManager.RefOf(xbv);
    active.predictions[1].leg = fmc->planManager.RefOf(xav);
    active.summaryBlock.descDistance = 30.0f;
    xbv->predStates[0] = 7;
  }

  std::unique_ptr<CFMPRED> pred;
  CPAGE11* climb = nullptr;
  CPAGE05* cruise = nullptr;
  CPAGE06* descent = nullptr;
  CPAGE16* rta = nullptr;
};
