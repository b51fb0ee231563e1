// The cruise page: speed, step altitude, restriction and wind entries with
// their refusals, the restriction the descent starts with, the cruise
// altitude shared with the climb page, the speed modes, the step point,
// the fuel at the destination, the time error and the selected-altitude
// message.
#include <cstring>
#include <string>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/sim/csnviru_output.h"
#include "exec/fixed_text.h"
#include "fms/pages/cruise_page.h"
#include "fms/pages/perf_init_page.h"
#include "ndb/finders.h"
#include "pages_fixture.h"

namespace {

// The cruise page with the economy speeds, a step altitude and the maximum altitude.
const char* const kCruiseScreen = R"(MOD     ECON CRZ     2/3
 CRZ ALT         STEP TO
FL350              FL390
 TGT SPD
300
                CRZ WIND
                ---'/---
 FUEL AT

               MAX FL410

------------------------
<LRC                RTA>

)";

// In cruise with a step altitude, its step point, the fuel at the
// destination and the fuel the step saves.
const char* const kCruiseStepScreen = R"(ACT     ECON CRZ     2/3
 CRZ ALT         STEP TO
FL350              FL390
 TGT SPD      STEP POINT
300        1042.0Z 320NM
                CRZ WIND
                ---'/---
 FUEL AT LSXC     SAVING
9.9 W/STEP          1.0%
               MAX FL410

------------------------
<LRC                RTA>

)";

class CruisePageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    SetOption("DUAL_CDU", "1");
    StartUp();
    fmc->performance = &fmc->guidance;
    fmc->verticalGuidance = &fmc->guidance;
    fmc->predictionReads = &fmc->guidance;
    fmc->guidance.pageSpeeds.cruiseSpeed = 300.0f;
    fmc->guidance.pageSpeeds.cruiseMach = 0.79f;
    page = fmc->pageManager.Find<CPAGE05>();
    climb = fmc->pageManager.Find<CPAGE11>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(climb, nullptr);
    fmc->pageManager.Find<CPAGE02>()->perfInitComplete = 1;
    fmc->pageManager.leftState.routeIndex = 1;
    Show(kCruisePage);
  }
  float RestrictionAltitude() { return page->working.restrictionAltitude; }
  int32_t RestrictionSpeed() { return page->working.restrictionSpeed; }
  FlightPlan& Active() { return fmc->planSet.plans[0]; }
  // The active route's predictions: the step point and the top of descent
  // (NM from the start, s of day), predictions available.
  void Predict(float stepDistance, int32_t stepEta, float descentDistance, int32_t descentEta) {
    PlanSummaryBlock& b = Active().summaryBlock;
    b.stepDistance = stepDistance, b.stepEta = stepEta;
    b.descDistance = descentDistance, b.descArrival = descentEta;
    Active().predictionsValid = 1;
  }

  CPAGE05* page = nullptr;
  CPAGE11* climb = nullptr;
};

TEST_F(CruisePageTest, SpeedEntryIsAMachNumberOrAnAirspeed) {
  struct Case {
    std::string text;
    bool accepted;
    float speed, mach;
  };
  for (const Case& k : {Case{".78", true, -999.0f, 0.78f}, Case{"310", true, 310.0f, -999.0f},
                        Case{"5", false, 0, 0}, Case{"450", false, 0, 0}, Case{"ABC", false, 0, 0}}) {
    SCOPED_TRACE(k.text);
    const CruiseValues before = page->working;
    Enter(k.text, 2);
    if (k.accepted) {
      const float speed = page->working.selectedSpeed, mach = page->working.selectedMach;
      EXPECT_EQ(Scratchpad(), "");
      EXPECT_FLOAT_EQ(speed, k.speed);
      EXPECT_FLOAT_EQ(mach, k.mach);
      EXPECT_EQ(+page->working.speedMode, kCruiseModeSelected);
    } else {
      EXPECT_TRUE(Posted(kClimbMsgInvalidEntry));
      EXPECT_EQ(Scratchpad(), k.text);
      EXPECT_EQ(std::memcmp(&before, &page->working, sizeof before), 0);
      ClearScratchpad();
    }
  }
  Frames(1);
  EXPECT_EQ(TagText(kCruiseTagTitle), "310KT CRZ");
  Press(LineKey(5));
  Frames(1);
  EXPECT_EQ(+page->working.speedMode, kCruiseModeEcon);
  EXPECT_EQ(TagText(kCruiseTagTitle), "ECON CRZ");
}

TEST_F(CruisePageTest, StepAltitudeAboveTheCruiseAltitudeUpToTheHighest) {
  Enter("FL350", 1);
  EXPECT_EQ(+climb->working.cruiseAltitude, 35000);  // one cruise altitude for both pages
  for (const auto& [text, accepted] :
       {std::pair{"FL350", false}, std::pair{"41100", false}, std::pair{"FL410", true}}) {
    SCOPED_TRACE(text);
    Enter(text, 7);
    EXPECT_EQ(Scratchpad() == "", accepted);
    ClearScratchpad();
  }
  EXPECT_EQ(+page->working.stepAltitude, 41000);
  EXPECT_EQ(Variant(kCruiseTagStep), 3);
  Press(kDelete);
  Press(LineKey(7));
  EXPECT_EQ(+page->working.stepAltitude, -10000);
  // The step altitude reached outside level cruise is gone.
  Enter("FL390", 7);
  Enter("FL390", 1);
  fmc->flightPhase = kPhaseDescent;
  Frames(1);
  EXPECT_EQ(+page->working.stepAltitude, -10000);
}

// The descent starts with 240 kt below 10000 ft once; what the pilot enters
// or deletes afterwards stands.
TEST_F(CruisePageTest, TheDescentRestrictionIsSetOnceWhenTheDescentStarts) {
  Enter("FL350", 1);
  Enter("250/9000", 3);  // refused while level
  EXPECT_TRUE(Posted(kClimbMsgInvalidEntry));
  ClearScratchpad();
  fmc->guidance.vnavVerticalDirection = 2;
  Frames(1);
  EXPECT_FLOAT_EQ(RestrictionAltitude(), 10000.0f);
  EXPECT_EQ(RestrictionSpeed(), 240);
  Enter("220/8000", 3);
  Frames(3);
  EXPECT_FLOAT_EQ(RestrictionAltitude(), 8000.0f);
  EXPECT_EQ(RestrictionSpeed(), 220);
  Press(kDelete);
  Press(LineKey(3));
  Frames(3);
  EXPECT_FLOAT_EQ(RestrictionAltitude(), -10000.0f);
  // A part that cannot be taken refuses the whole entry.
  Enter("230/36000", 3);
  EXPECT_TRUE(Posted(kClimbMsgInvalidEntry));
  EXPECT_EQ(RestrictionSpeed(), -999);
}

TEST_F(CruisePageTest, WindEntryDeleteAndMaximumAltitude) {
  fmc->guidance.maxAltitude = 39000;
  Enter("270/45", 9);
  EXPECT_EQ(+page->working.windState, 1);
  EXPECT_EQ(Variant(kCruiseTagWind), 3);
  Enter("370/45", 9);
  EXPECT_TRUE(Posted(kClimbMsgInvalidEntry));
  ClearScratchpad();
  Press(kDelete);
  Press(LineKey(9));
  EXPECT_EQ(+page->working.windState, 0);
  // Above the maximum the altitude is taken, with the maximum on both CDUs.
  Enter("FL410", 1);
  EXPECT_TRUE(Posted(kClimbMsgMaxAltitude, 0));
  EXPECT_TRUE(Posted(kClimbMsgMaxAltitude, 1));
  EXPECT_EQ(+page->working.cruiseAltitude, 41000);
  EXPECT_NE(Row(9).find("MAX FL390"), std::string::npos) << Screen();
}

TEST_F(CruisePageTest, ExecAndEraseOfTheTwoSets) {
  fmc->planSet.plans[1].status = 1;
  Enter(".80", 2);
  Frames(2);
  float active = page->active.selectedMach;
  EXPECT_FLOAT_EQ(active, -999.0f);  // the route is modified: waits for EXEC
  page->HandleEvent(kPageExec, Context());
  active = page->active.selectedMach;
  EXPECT_FLOAT_EQ(active, 0.80f);
  Enter("290", 2);
  page->HandleEvent(kPageErase, Context());
  const float mach = page->working.selectedMach;
  EXPECT_FLOAT_EQ(mach, 0.80f);
  EXPECT_EQ(+page->working.modified, 0u);
}

// The step point: predicted once the step altitude is entered, its time
// and distance, "NOW" when due, "NONE" too near the top of descent; without
// a step the top of descent.
TEST_F(CruisePageTest, TheStepPointAndTheTopOfDescent) {
  Enter("FL350", 1);
  guidance.flightPhase = kPhaseCruise;
  Frames(1);
  // The FMC's clock runs: the predicted times are set from it.
  const int32_t now = fmc->clock.secondsOfDay;
  Predict(-1.0f, -1, 900.0f, now + 7200);
  Frames(1);
  EXPECT_EQ(Variant(kCruiseTagStepPointLabel), 3);  // the top of descent
  EXPECT_FLOAT_EQ(TagFloat(kCruiseTagStepPointTime), static_cast<float>(now + 7200));
  EXPECT_FLOAT_EQ(TagFloat(kCruiseTagStepPointDistance), 900.0f);
  Active().summaryBlock.stepDistance = 250.0f;
  Enter("FL390", 7);
  EXPECT_FLOAT_EQ(Active().summaryBlock.stepDistance, -1.0f);  // planned anew
  EXPECT_EQ(+page->working.stepState, kStepEntered);
  page->HandleEvent(kPageExec, Context());
  EXPECT_EQ(fmc->pageManager.services.ActiveStepAltitude(), 39000);  // for the predictions
  struct Case {
    float descentDistance;
    int32_t stepIn;  // s from now
    int labelVariant, distanceVariant;
    uint8_t state;
  };
  for (const Case& k : {Case{900.0f, 3600, 2, 2, kStepPredicted}, Case{900.0f, 30, 2, 4, kStepPredicted},
                        Case{330.0f, 3600, 2, 5, kStepPredicted}, Case{80.0f, 3600, 3, 2, kStepNone}}) {
    SCOPED_TRACE(k.descentDistance);
    Predict(300.0f, fmc->clock.secondsOfDay + k.stepIn, k.descentDistance, now + 7200);
    Frames(1);
    EXPECT_EQ(+page->working.stepState, k.state);
    EXPECT_EQ(Variant(kCruiseTagStepPointLabel), k.labelVariant);
    EXPECT_EQ(Variant(kCruiseTagStepPointDistance), k.distanceVariant);
  }
  // The top of descent near on the route shown: no step altitude is taken.
  fmc->planSet.plans[1].summaryBlock.descDistance = 80.0f;
  Enter("FL390", 7);
  EXPECT_TRUE(Posted(kClimbMsgInvalidEntry));
  EXPECT_EQ(Variant(kCruiseTagStep), 1);
}

// The fuel at the active route's destination: as predicted, with the step
// flown, on a modified route, in 1000 kg with the metric option.
TEST_F(CruisePageTest, FuelAtTheDestination) {
  Enter("FL350", 1);
  guidance.flightPhase = kPhaseCruise;
  Frames(1);
  EXPECT_EQ(Variant(kCruiseTagDestIdent), 1);
  Active().destination = NdbDatabase.arena.RefOf(NDBfindAirport("LSXC", nullptr));
  Active().summaryBlock.destFuel = 12258.0f;
  Predict(-1.0f, -1, 900.0f, 12 * 3600);
  Frames(1);
  EXPECT_EQ(TagText(kCruiseTagDestIdent), "LSXC");
  EXPECT_EQ(TagText(kCruiseTagDestFuel), "12.3");
  // 5.560 t: rounded to the nearest tenth, not cut.
  fmc->options.optionSetD[4] = 1;
  Frames(1);
  EXPECT_EQ(TagText(kCruiseTagDestFuel), "5.6");
  fmc->options.optionSetD[4] = 0;
  // A step entered: not known until the step point is predicted.
  Enter("FL390", 7);
  Frames(1);
  EXPECT_EQ(TagText(kCruiseTagDestFuel), "--.-");
  fmc->guidance.stepFuelChange = 2.0f;
  Predict(300.0f, fmc->clock.secondsOfDay + 3600, 900.0f, fmc->clock.secondsOfDay + 7200);
  Frames(1);
  EXPECT_EQ(TagText(kCruiseTagDestFuel), "12.5 W/STEP");
  fmc->planSet.plans[1].status = 2;
  Frames(1);
  EXPECT_EQ(TagText(kCruiseTagDestFuel), "12.3 MOD");
}

// 5L and 6L: economy and long-range speeds while level; the climb's modes
// while climbing to a new cruise level, which fly their own pair.
TEST_F(CruisePageTest, SpeedModesLevelAndClimbing) {
  FmcPageSpeeds& s = fmc->guidance.pageSpeeds;
  s.cruiseMode5Speed = -999.0f, s.cruiseMode5Mach = 0.81f;
  s.cruiseClimbSpeed = 280.0f;
  Enter("FL350", 1);
  guidance.flightPhase = kPhaseCruise;
  Press(LineKey(6));
  Frames(1);
  EXPECT_EQ(+page->working.speedMode, kCruiseModeLongRange);
  EXPECT_EQ(TagText(kCruiseTagTitle), "LRC CRZ");
  EXPECT_EQ(Variant(kCruiseTagMode5Prompt), 1);
  const float mach = page->working.targetMach;
  EXPECT_FLOAT_EQ(mach, 0.81f);
  Enter(".80", 2);  // a selected speed first: the climb's mode does not fly it
  fmc->guidance.vnavVerticalDirection = 1;
  Frames(1);
  EXPECT_EQ(Variant(kCruiseTagEconPrompt), 3);
  for (const auto& [key, mode] : {std::pair{5, kCruiseModeClimbRate}, std::pair{6, kCruiseModeClimbAngle}}) {
    Press(LineKey(key));
    Frames(1);
    EXPECT_EQ(+page->working.speedMode, mode);
    const float target = page->working.targetSpeed;
    EXPECT_FLOAT_EQ(target, 280.0f);
  }
  EXPECT_EQ(TagText(kCruiseTagTitle), "MAX ANGLE CLB");
}

// In the required-time mode the restriction line shows the time error.
TEST_F(CruisePageTest, TheTimeErrorInTheRequiredTimeMode) {
  Enter("FL350", 1);
  page->working.speedMode = kCruiseModeTime;
  fmc->guidance.timeError = 130.0f;
  Frames(1);
  EXPECT_EQ(Variant(kCruiseTagRestrictionLabel), 3);
  EXPECT_EQ(TagText(kCruiseTagRestriction), "02:10 LATE");
}

// Message 35: in cruise with the vertical guidance engaged, a change of the
// selected altitude to within 10050 ft below the cruise altitude or above
// it is told on both CDUs; the next change, a cruise-altitude entry and
// leaving the page withdraw it from both.
TEST_F(CruisePageTest, TheSelectedAltitudeMessageOnBothCdus) {
  CSHWMCPOutput mcp{};
  CSAPFCCOutput fcc{};
  mcp.selectedAltitude = 35000;
  fcc.vnavEngaged = 1;
  harness.SetSlot<kSlotCSHWMCP>(&mcp);
  harness.SetSlot<kSlotCSAPFCC1>(&fcc);
  Enter("FL350", 1);
  guidance.flightPhase = kPhaseCruise;
  Frames(1);
  const auto posted = [&] {
    return Posted(kClimbMsgSelectedAltitude, 0) && Posted(kClimbMsgSelectedAltitude, 1);
  };
  const auto withdrawn = [&] {
    return !Posted(kClimbMsgSelectedAltitude, 0) && !Posted(kClimbMsgSelectedAltitude, 1);
  };
  struct Case {
    int32_t selected;
    uint8_t engaged;
    bool told;
  };
  for (const Case& k : {Case{25000, 1, true}, Case{24000, 1, false}, Case{37000, 1, true},
                        Case{35000, 1, false}, Case{30000, 0, false}}) {
    SCOPED_TRACE(k.selected);
    mcp.selectedAltitude = k.selected;
    fcc.vnavEngaged = k.engaged;
    Frames(1);
    EXPECT_EQ(posted(), k.told);
    if (k.told) {
      EXPECT_EQ(TextView(fmc->Engine(0).messages[kClimbMsgSelectedAltitude].text),
                TextView(fmc->Engine(1).messages[kClimbMsgSelectedAltitude].text));
    }
  }
  // Withdrawn by a cruise-altitude entry, and by leaving the page.
  fcc.vnavEngaged = 1;
  mcp.selectedAltitude = 26000;
  Frames(1);
  ASSERT_TRUE(posted());
  EXPECT_STREQ(fmc->Engine(0).messages[kClimbMsgSelectedAltitude].text, "FL260");
  Enter("FL370", 1);
  EXPECT_TRUE(withdrawn());
  mcp.selectedAltitude = 30000;
  Frames(1);
  ASSERT_TRUE(posted());
  Show(kProgressPage);
  EXPECT_TRUE(withdrawn());
  // A change made while the page is not shown is not told later.
  mcp.selectedAltitude = 33000;
  Frames(2);
  Show(kCruisePage);
  Frames(1);
  EXPECT_TRUE(withdrawn());
}

// The side mode in cruise: offered by 5R in the air, the engine chosen at
// 4L or 4R (the climb page follows), the side mode's Mach level and its
// climb speed towards a higher level, its N1 and maximum altitude beside
// the maximum with all engines; 6R back to all engines without erase.
TEST_F(CruisePageTest, TheSideModeOnOneEngine) {
  FmcSideModeValues& side = fmc->guidance.sideMode;
  side.cruiseMach = 0.70f, side.cruiseClimbSpeed = 240.0f, side.maxAltitude = 25000;
  fmc->guidance.maxAltitude = 41000;
  fmc->guidance.thrustLimits.n1[5][0] = 96.0f, fmc->guidance.thrustLimits.n1[5][1] = 96.0f;
  Enter("FL350", 1);
  env.onGround = 0;
  guidance.flightPhase = kPhaseCruise;
  Frames(1);
  EXPECT_EQ(Variant(kCruiseTagSidePrompt), 2);
  Press(LineKey(11));
  EXPECT_EQ(+page->working.sideMode, kSideOffered);
  EXPECT_EQ(TagText(kCruiseTagDestFuel), "<ENG OUT L");
  EXPECT_EQ(TagText(kCruiseTagStepChange), "ENG OUT R>");
  EXPECT_EQ(Variant(kCruiseTagSideAltitude), 3);
  struct Case {
    int key;
    uint8_t side;
    int left, right;  // the prompts' variants: the engine chosen stands out
  };
  for (const Case& k : {Case{4, kSideLeft, 3, 2}, Case{10, kSideRight, 2, 3}}) {
    SCOPED_TRACE(k.key);
    Press(LineKey(k.key));
    EXPECT_EQ(+page->working.sideMode, k.side);
    EXPECT_EQ(+climb->working.sideMode, k.side);
    EXPECT_EQ(Variant(kCruiseTagDestFuel), k.left);
    EXPECT_EQ(Variant(kCruiseTagStepChange), k.right);
    EXPECT_EQ(TagText(kCruiseTagTitle), "ENG OUT CRZ");
    EXPECT_FLOAT_EQ(page->working.targetMach, 0.70f);
    EXPECT_FLOAT_EQ(page->working.targetSpeed, -999.0f);
    EXPECT_EQ(Variant(kCruiseTagStep), 3);  // the maximum altitude with all engines
    EXPECT_EQ(TagText(kCruiseTagRestriction), "96%");
    EXPECT_EQ(Variant(kCruiseTagAdvisory), 1);
  }
  // Climbing to a higher level: the side mode's climb speed.
  fmc->guidance.vnavVerticalDirection = 1;
  Frames(1);
  EXPECT_FLOAT_EQ(page->working.targetSpeed, 240.0f);
  Press(LineKey(12));
  EXPECT_EQ(+page->working.sideMode, kSideOff);
  EXPECT_EQ(+climb->working.sideMode, kSideOff);
  EXPECT_EQ(Variant(kCruiseTagSideAltitude), 1);
}

// The optimum and maximum altitudes, the fuel the step saves or costs, the
// measured wind (the entered one over it) and the turbulence N1 in level
// economy cruise.
TEST_F(CruisePageTest, AltitudesStepChangeWindAndTurbulenceN1) {
  fmc->guidance.maxAltitude = 41000;
  fmc->guidance.altitudeAdvisory = 37000;
  Enter("FL350", 1);
  Enter("FL390", 7);
  page->HandleEvent(kPageExec, Context());
  fmc->planSet.plans[1].status = 1;
  guidance.flightPhase = kPhaseCruise;
  Predict(320.0f, fmc->clock.secondsOfDay + 3600, 780.0f, fmc->clock.secondsOfDay + 7200);
  Frames(1);
  EXPECT_EQ(Variant(kCruiseTagAdvisoryLabel), 2);
  int32_t advisory;
  std::memcpy(&advisory, Tag(kCruiseTagAdvisory) + 1, sizeof advisory);
  EXPECT_EQ(advisory, 37000);
  EXPECT_EQ(TagText(kCruiseTagMaxAltitude), "MAX FL410");
  struct StepCase {
    float change;
    int label;
    const char* text;
  };
  for (const StepCase& k : {StepCase{1.5f, 2, "1.5%"}, StepCase{-2.5f, 3, "2.5%"}}) {
    fmc->guidance.stepFuelChange = k.change;
    Frames(1);
    EXPECT_EQ(Variant(kCruiseTagStepChangeLabel), k.label) << k.change;
    EXPECT_EQ(TagText(kCruiseTagStepChange), k.text);
  }
  // The measured wind while inertial unit 1 gives it; an entered wind over it.
  CSNVIRUOutput iru{};
  iru.latitude = iru.longitude = kFmcIruNoValue;  // the unit gives no position
  harness.SetSlot<kSlotCSNVIRU1>(&iru);
  struct WindCase {
    float direction, speed;
    int variant;
  };
  for (const WindCase& k :
       {WindCase{270.0f, 45.0f, 3}, WindCase{-999.0f, 45.0f, 2}, WindCase{270.0f, -888.0f, 2}}) {
    iru.windDirection = k.direction, iru.windSpeed = k.speed;
    Frames(1);
    EXPECT_EQ(Variant(kCruiseTagWind), k.variant) << k.direction << "/" << k.speed;
  }
  iru.windDirection = 270.0f, iru.windSpeed = 45.0f;
  Frames(1);
  EXPECT_NE(Row(6).find("270'/045"), std::string::npos) << Screen();
  Enter("300/20", 9);
  EXPECT_NE(Row(6).find("300'/020"), std::string::npos) << Screen();
  // Level in economy cruise: the turbulence N1 once the computations give it.
  EXPECT_EQ(Variant(kCruiseTagRestrictionLabel), 1);
  FmcThrustLimits& t = fmc->guidance.thrustLimits;
  t.n1[11][0] = 85.2f, t.n1[11][1] = 85.0f;
  Frames(1);
  EXPECT_EQ(Variant(kCruiseTagRestrictionLabel), 4);
  EXPECT_EQ(TagText(kCruiseTagRestriction), "85.2/85.0");
}

// What the vertical guidance flies in cruise shows on the speed line: the
// MCP speed (the page's target then), a holding speed.
TEST_F(CruisePageTest, TheSpeedTheGuidanceFlies) {
  Enter("FL350", 1);
  guidance.flightPhase = kPhaseCruise;
  FmcSpeedTarget& g = fmc->guidance.speedTarget;
  g.source = kSourceMcp, g.targetSpeed = 0.80f, g.limitSpeed = 0.80f, g.targetMach = 0.80f;
  g.mcpMachSelected = 1, g.mcpSelectedMach = 0.80f;
  Frames(2);
  EXPECT_EQ(TagText(kCruiseTagSpeed), "MCP .800");
  EXPECT_FLOAT_EQ(page->working.targetMach, 0.80f);
  EXPECT_FLOAT_EQ(page->working.targetSpeed, -999.0f);
  g = FmcSpeedTarget{};
  g.holdState = kHoldSpeedFlown, g.targetSpeed = 230.0f;
  Frames(2);
  EXPECT_EQ(Variant(kCruiseTagSpeed), 5);
  EXPECT_NE(Row(4).find("230/HOLD"), std::string::npos) << Screen();
  // Level economy cruise flown: its airspeed highlighted.
  g = FmcSpeedTarget{};
  g.targetSpeed = 0.79f;
  Frames(1);
  EXPECT_EQ(Tag(kCruiseTagSpeed)[1 + 8], kSubHighlight);
}
}  // namespace

namespace {

TEST_F(CruisePageTest, TheFullPageWithEconomySpeeds) {
  fmc->guidance.maxAltitude = 41000;
  Enter("FL350", 1);
  Enter("FL390", 7);
  Frames(2);
  EXPECT_EQ(Screen(), kCruiseScreen);
}

// In cruise on the active route with the predictions set: the step
// altitude with its step point and the fuel at the destination with the step.
TEST_F(CruisePageTest, TheFullPageInCruiseWithAStep) {
  fmc->guidance.maxAltitude = 41000;
  fmc->guidance.stepFuelChange = 1.0f;
  Enter("FL350", 1);
  Enter("FL390", 7);
  page->HandleEvent(kPageExec, Context());
  fmc->planSet.plans[1].status = 1;
  guidance.flightPhase = kPhaseCruise;
  Active().destination = NdbDatabase.arena.RefOf(NDBfindAirport("LSXC", nullptr));
  Active().summaryBlock.destFuel = 9850.0f;
  fmc->clock.hour = 10, fmc->clock.minute = 0, fmc->clock.second = 0;
  Predict(320.0f, 10 * 3600 + 42 * 60, 780.0f, 11 * 3600 + 55 * 60);
  Frames(2);
  EXPECT_EQ(Screen(), kCruiseStepScreen);
}

}  // namespace
