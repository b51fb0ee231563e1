// What the climb, cruise and descent pages do alike: the cruise altitude
// line in the colour presentation, a page whose flight phase is over, the
// route's state at the title's left, and 6R of the climb and cruise pages.
#include <string>

#include "fms/pages/climb_page.h"
#include "fms/pages/cruise_page.h"
#include "fms/pages/descent_page.h"
#include "fms/pages/flight_phase_pages.h"
#include "fms/pages/perf_init_page.h"
#include "pages_fixture.h"

namespace {

class FlightPhasePagesTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    StartUp();
    fmc->performance = &fmc->guidance;
    fmc->verticalGuidance = &fmc->guidance;
    fmc->predictionReads = &fmc->guidance;
    fmc->pageManager.Find<CPAGE02>()->perfInitComplete = 1;
    fmc->pageManager.leftState.routeIndex = 1;
  }
  std::string RouteState() { return Row(0).substr(0, 3); }
};

// An entry waiting for EXEC is highlighted; once executed the altitude the
// guidance flies to is coloured: on the climb page unless a constraint holds
// the climb lower, on the cruise page only in the cruise.
TEST_F(FlightPhasePagesTest, TheCruiseAltitudeInTheColourPresentation) {
  fmc->options.optionSetD[0] = 1;
  struct Case {
    const char* name;
    int page, tag;
    int8_t phase;
    uint8_t fromConstraint;
    const char* entry;  // null: none
    bool executed;
    int variant;
  };
  const Case cases[] = {
      {"climb, none", kClimbPage, kClimbTagCruiseAltitude, kPhaseClimb, 0, nullptr, false, 1},
      {"climb, entered", kClimbPage, kClimbTagCruiseAltitude, kPhaseClimb, 0, "FL350", false, 4},
      {"climb, flown", kClimbPage, kClimbTagCruiseAltitude, kPhaseClimb, 0, "FL350", true, 5},
      {"climb, held by a constraint", kClimbPage, kClimbTagCruiseAltitude, kPhaseClimb, 1, "FL350", true, 2},
      {"cruise, entered", kCruisePage, kCruiseTagCruiseAltitude, kPhaseCruise, 0, "FL370", false, 4},
      {"cruise, flown", kCruisePage, kCruiseTagCruiseAltitude, kPhaseCruise, 0, "FL370", true, 5},
      {"cruise, held by a constraint", kCruisePage, kCruiseTagCruiseAltitude, kPhaseCruise, 1, "FL370", true,
       2},
      {"cruise, still climbing", kCruisePage, kCruiseTagCruiseAltitude, kPhaseClimb, 0, "FL370", true, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    guidance.flightPhase = k.phase;
    fmc->guidance.speedTarget.altitudeFromConstraint = k.fromConstraint;
    Show(k.page);
    if (k.entry) Enter(k.entry, 1);
    if (k.executed) fmc->pageManager.Dispatch(kAllPages, kPageExec);
    Frames(2);
    EXPECT_EQ(Variant(k.tag), k.variant);
  }
}

// Once its flight phase is over, with no new cruise altitude entered, a page
// keeps its closing title and the cruise altitude boxes under their label
// (a row without a label reads as a stray line), no route state and none of
// its other lines.
TEST_F(FlightPhasePagesTest, APageWhosePhaseIsOverKeepsItsTitleAndTheCruiseAltitudeBoxes) {
  fmc->planSet.plans[1].status = kRouteActive;
  struct Case {
    const char* name;
    int page;
    int8_t phase;
    int title, label, altitude, speed, erase;
  };
  const Case cases[] = {
      {"climb", kClimbPage, kPhaseCruise, kClimbTagTitle, kClimbTagCruiseAltitudeLabel,
       kClimbTagCruiseAltitude, kClimbTagSpeed, kClimbTagErasePrompt},
      {"cruise", kCruisePage, kPhaseDescent, kCruiseTagTitle, kCruiseTagCruiseAltitudeLabel,
       kCruiseTagCruiseAltitude, kCruiseTagSpeed, kCruiseTagErasePrompt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The phase before the page is shown: the page that follows a phase's end is not the one asked for.
    guidance.flightPhase = k.phase;
    Frames(2);
    Show(k.page);
    Frames(1);
    EXPECT_EQ(Variant(k.title), 3);
    EXPECT_EQ(Variant(k.label), 2);
    EXPECT_EQ(Variant(k.altitude), 1);
    EXPECT_NE(Row(1).find("CRZ ALT"), std::string::npos) << Screen();
    EXPECT_EQ(Variant(k.speed), 0);
    EXPECT_EQ(Variant(k.erase), 0);
    EXPECT_EQ(RouteState(), "   ") << Screen();
  }
}

// "MOD" while the page holds a change (or an early descent is armed) or the
// route shown waits for EXEC, "ACT" on the active route, else nothing.
TEST_F(FlightPhasePagesTest, TheRouteStateAtTheTitlesLeft) {
  struct Case {
    const char* name;
    int page;
    uint8_t status;
    bool pending;
    const char* state;
  };
  const Case cases[] = {
      {"climb, no route", kClimbPage, 0, false, "   "},
      {"climb, active", kClimbPage, kRouteActive, false, "ACT"},
      {"climb, modified route", kClimbPage, kRouteModified, false, "MOD"},
      {"climb, changed", kClimbPage, kRouteActive, true, "MOD"},
      {"cruise, modified route", kCruisePage, kRouteModified, false, "MOD"},
      {"descent, active", kDescentPage, kRouteActive, false, "ACT"},
      {"descent, no route", kDescentPage, 0, false, "   "},
      {"descent, early descent armed", kDescentPage, kRouteActive, true, "MOD"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    fmc->pageManager.Dispatch(kAllPages, kPageErase);
    fmc->planSet.plans[1].status = k.status;
    Show(k.page);
    if (k.pending) {
      if (k.page == kDescentPage)
        fmc->pageManager.Find<CPAGE06>()->working.descendNowArmed = 1;
      else
        fmc->pageManager.Find<CPAGE11>()->working.modified = kClimbModSpeed;
    }
    Frames(2);
    EXPECT_EQ(RouteState(), k.state) << Screen();
  }
}

// 6R of the climb and cruise pages: the side mode is left first; then a
// pending change is erased; without one the required-time page follows.
// Leaving the side mode or erasing clears both pages' change marks.
TEST_F(FlightPhasePagesTest, SixRightLeavesTheSideModeOrErasesOrShowsTheRequiredTime) {
  CPAGE11* climb = fmc->pageManager.Find<CPAGE11>();
  CPAGE05* cruise = fmc->pageManager.Find<CPAGE05>();
  struct Case {
    const char* name;
    uint8_t sideMode, execModified;
    bool done;
    int shown;
  };
  const Case cases[] = {
      {"side mode", kSideLeft, 1, true, kClimbPage},
      {"pending change", kSideOff, 1, true, kClimbPage},
      {"nothing pending", kSideOff, 0, false, kRequiredTimePage},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Show(kClimbPage);
    climb->active.selectedSpeed = 250.0f;
    climb->working.selectedSpeed = 280.0f;
    climb->working.modified = climb->active.modified = kClimbModSpeed;
    cruise->working.modified = cruise->active.modified = kClimbModSpeed;
    uint8_t side = k.sideMode;
    fmc->pageManager.execModified = k.execModified;
    EXPECT_EQ(LeaveSideModeOrErase(Context(), &side), k.done);
    Frames(2);
    EXPECT_EQ(+side, kSideOff);
    EXPECT_EQ(fmc->Engine(0).currentPage, k.shown);
    const bool erased = k.sideMode == kSideOff && k.execModified;
    const float speed = climb->working.selectedSpeed;
    EXPECT_FLOAT_EQ(speed, erased ? 250.0f : 280.0f);
    const uint32_t marks = k.done ? 0u : kClimbModSpeed;
    for (uint32_t m : {uint32_t{climb->working.modified}, uint32_t{climb->active.modified},
                       uint32_t{cruise->working.modified}, uint32_t{cruise->active.modified}})
      EXPECT_EQ(m, marks);
  }
}

}  // namespace
