// Pages 27 and 44, the take-off reference page: the flaps, the outside air
// temperature and the assumed temperature and what they refuse, the speeds
// and when they are taken or cleared, the preflight status and its prompts,
// computed speeds and the messages over changed data, the take-off weight,
// the runway line and the runway position update that waits for EXEC, the
// liftoff, both CDUs in step, and the screens at two program levels.
#include "fms/pages/takeoff_ref_page.h"

#include <gtest/gtest.h>

#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnviru_output.h"
#include "fms/page_constants.h"
#include "fms/pages/nav_radio_pages.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/thrust_limit_pages.h"
#include "ndb/finders.h"
#include "ndb/store.h"
#include "pages_fixture.h"

namespace {

class TakeoffRefTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    harness.SetSlot<kSlotCSNVIRU1>(&iru[0]);
    harness.SetSlot<kSlotCSNVIRU2>(&iru[1]);
    for (CSNVIRUOutput& u : iru) {
      u.latitude = u.longitude = kFmcIruNoValue;
      u.alignState = 1;
    }
  }
  void Open(const char* model, int page) {
    SetOption("MODEL_NUMBER", model);
    StartUp();
    Show(page);
    Frames(1);
  }
  // Both inertial units navigating at a position.
  void UnitsReady(float lat = 47.0f, float lon = 8.0f) {
    for (CSNVIRUOutput& u : iru) {
      u.alignState = 2;
      u.latitude = lat;
      u.longitude = lon;
    }
  }
  // The active route from the sample airport with its runway.
  const NdbRunway* ActiveRoute(uint8_t status = 1) {
    FlightPlan& p = fmc->planSet.plans[0];
    p.origin = NdbDatabase.arena.RefOf(NDBfindAirport("LSXA", nullptr));
    const NdbRunway* runway = NDBfindRunway("RW32", "LSXA", nullptr);
    p.depRunway = NdbDatabase.arena.RefOf(runway);
    p.status = status;
    return runway;
  }
  CPAGE02& PerfInit() { return *fmc->pageManager.Find<CPAGE02>(); }
  void PerformanceData() {
    CPAGE02& p = PerfInit();
    // The gross weight follows the fuel and the zero-fuel weight.
    p.fuelEntered = 1;
    p.fuelQuantityScaled = 50.0f;
    p.zeroFuelWeight = 100.0f;
    p.grossWeight = p.grossWeightActive = 150.0f;
    p.fuelReserve = 8.0f;
    p.cruiseAltitude = 35000;
    p.perfIndexEntry = 80;
    p.perfInitExecuted = 1;
  }
  int32_t V2Entry() const { return fmc->output.v2Entry; }
  int32_t RotationSpeed() const { return fmc->output.rotationSpeed; }
  double FmcLat() const { return fmc->output.fmcLatD; }
  double FmcLon() const { return fmc->output.fmcLonD; }
  CSNVIRUOutput iru[2]{};
  CPAGE27& Takeoff() { return *fmc->pageManager.Find<CPAGE27>(); }
  void Refused(const std::string& text, int key, int cdu = 0) {
    Enter(text, key, cdu);
    EXPECT_TRUE(Posted(kTakeoffMsgInvalidEntry, cdu)) << text;
    EXPECT_EQ(Scratchpad(cdu), text);
    fmc->Engine(cdu).ClearFmcMessage(kTakeoffMsgInvalidEntry);
    ClearScratchpad(cdu);
  }
  void Delete(int key) {
    ClearScratchpad();
    Press(kDelete, 1);
    Press(LineKey(key));
  }
};

TEST_F(TakeoffRefTest, FlapsTakeTheFiveSettingsAndDeleteReturnsToFlaps5) {
  Open("70", kTakeoffRefPage);
  EXPECT_EQ(Takeoff().flaps, 5);
  for (const char* refused : {"20", "0", "30"}) Refused(refused, 1);
  EXPECT_EQ(Takeoff().flaps, 5);
  Takeoff().takeoffOat.state = kOatEntered;
  Enter("140", 7);
  Enter("15", 1);
  EXPECT_EQ(Takeoff().flaps, 15);
  EXPECT_EQ(Takeoff().speeds[0], kTakeoffNoSpeed);  // a new setting clears the speeds
  Frames(1);
  EXPECT_EQ(fmc->pageValues.perfEntries.takeoffFlap, 15);
  // The lever models read the take-off flaps in the FMC's published block.
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->takeoffFlap, 15);
  Enter("140", 7);
  Delete(1);
  EXPECT_EQ(Takeoff().flaps, 5);
  EXPECT_FALSE(Takeoff().AnySpeed());
}

// Speeds wait for the outside air temperature: before it the entry is
// refused and stays; once taken they show in large characters.
TEST_F(TakeoffRefTest, SpeedsAreTakenOnceTheTemperatureIsKnown) {
  Open("70", kTakeoffRefPage);
  Refused("140", 7);
  EXPECT_FALSE(Takeoff().AnySpeed());
  EXPECT_EQ(Variant(kTakeoffTagSpeeds[0]), 0);
  Takeoff().takeoffOat = {59, 15, 'C', kOatEntered, 15};
  Enter("140", 7);
  Enter("145", 8);
  Enter("150", 9);
  EXPECT_EQ(Takeoff().speeds[1], 145);
  Frames(1);
  EXPECT_EQ(Variant(kTakeoffTagSpeeds[0]), 2);
  EXPECT_EQ(Row(2), "5                    140");
  EXPECT_EQ(RotationSpeed(), 145);
  Delete(8);
  EXPECT_EQ(Takeoff().speeds[1], kTakeoffNoSpeed);
  Frames(1);
  EXPECT_EQ(RotationSpeed(), kTakeoffNoSpeed);  // the aircraft takes its own again
  Delete(8);
  EXPECT_TRUE(Posted(kTakeoffMsgInvalidDelete));
}

// The displays take V1 and V2 from the published block, each in its own
// field: a V1 of 140 is never shown as the V2 of 150.
TEST_F(TakeoffRefTest, TheKeyedV1AndV2ArePublishedEachInItsField) {
  Open("90", kTakeoffRefPage);
  Takeoff().takeoffOat = {59, 15, 'C', kOatEntered, 15};
  auto v1 = [this] { return +fmc->output.v1Entry; };
  Frames(1);
  EXPECT_EQ(v1(), kTakeoffNoSpeed);
  Enter("140", 7);
  Enter("145", 8);
  Enter("150", 9);
  Frames(1);
  EXPECT_EQ(v1(), 140);
  EXPECT_EQ(V2Entry(), 150);
  Delete(7);
  Frames(1);
  EXPECT_EQ(v1(), kTakeoffNoSpeed);
  EXPECT_EQ(V2Entry(), 150);
  // After liftoff both go once the hold time has passed.
  Enter("141", 7);
  Frames(1);
  env.onGround = 0;
  Frames(static_cast<int>(kTakeoffLiftoffHold / fmc->frameTime) + 3);
  EXPECT_EQ(v1(), kTakeoffNoSpeed);
  EXPECT_EQ(V2Entry(), kTakeoffNoSpeed);
}

TEST_F(TakeoffRefTest, Page44TakesTheOutsideAirTemperatureInEitherUnit) {
  Open("60", kTakeoffRef3Page);
  const struct {
    const char* entry;
    int32_t celsius, fahrenheit;
  } taken[] = {{"60C", 60, 140}, {"140F", 60, 140}, {"-60", -60, -76}, {"15", 15, 59}};
  for (const auto& k : taken) {
    Enter(k.entry, 1);
    EXPECT_EQ(Takeoff().takeoffOat.celsius, k.celsius) << k.entry;
    EXPECT_EQ(Takeoff().takeoffOat.fahrenheit, k.fahrenheit) << k.entry;
  }
  // A refused entry changes nothing, the unit letter included.
  for (const char* refused : {"61C", "142F", "-61", "-80F"}) Refused(refused, 1);
  EXPECT_EQ(Takeoff().takeoffOat.celsius, 15);
  EXPECT_EQ(Takeoff().takeoffOat.unit, 'C');
  Frames(1);
  EXPECT_EQ(Row(2).substr(0, 10), "15'C  59'F");
}

// With the option, a changed temperature clears the speeds.
TEST_F(TakeoffRefTest, AChangedTemperatureClearsTheSpeedsWithTheOption) {
  SetOption("OPTION_D35", "1");
  Open("60", kTakeoffRef3Page);
  Enter("15", 1);
  Frames(1);
  Enter("140", 7);
  Frames(1);
  EXPECT_EQ(Takeoff().speeds[0], 140);
  Enter("20", 1);
  Frames(1);
  EXPECT_FALSE(Takeoff().AnySpeed());
}

// The assumed temperature lies above the standard temperature at the active
// route's origin (15 deg C at sea level without an origin) and at most 60 C.
TEST_F(TakeoffRefTest, Page44TakesTheAssumedTemperature) {
  Open("60", kTakeoffRef3Page);
  Refused("15", 2);
  Refused("61", 2);
  Enter("45", 2);
  EXPECT_EQ(Takeoff().assumedC, 45);
  EXPECT_EQ(Takeoff().assumedF, 113);
  EXPECT_EQ(fmc->pageValues.perfEntries.assumedTemperature, 45.0f);
  Enter("104F", 2);
  EXPECT_EQ(Takeoff().assumedC, 40);
  EXPECT_EQ(fmc->pageValues.perfEntries.assumedTempUnit, 'F');
  Refused("59F", 2);  // 15 C
  EXPECT_EQ(Takeoff().assumedC, 40);
  Delete(2);
  EXPECT_EQ(Takeoff().assumedState, 0);
  EXPECT_FALSE(CPAGE31::AssumedPresent(*fmc));
}

// One object for both CDUs: what one enters the other shows, and a refused
// entry stays on the CDU it was typed on.
TEST_F(TakeoffRefTest, BothCdusAreInStep) {
  SetOption("DUAL_CDU", "1");
  Open("60", kTakeoffRef3Page);
  Show(kTakeoffRef3Page, 1);
  Enter("15", 1, 1);
  Enter("140", 7);
  Frames(1);
  EXPECT_EQ(Row(2, 0), Row(2, 1));
  EXPECT_EQ(Takeoff().speeds[0], 140);
  Refused("70", 1, 1);
  EXPECT_EQ(Scratchpad(0), "");
}

// The committed screens at two program levels: page 27 at level 90 (where
// the flaps wait for an entry) and page 44 at level 60, with the thrust line
// of the performance computations.
TEST_F(TakeoffRefTest, TheScreensAtTwoLevels) {
  fmc->guidance.thrustLimits.active = kRatingTakeoff;
  fmc->guidance.thrustLimits.n1[kRatingTakeoff][0] = fmc->guidance.thrustLimits.n1[kRatingTakeoff][1] = 95.2f;
  Open("90", kTakeoffRefPage);
  Takeoff().takeoffOat = {59, 15, 'C', kOatEntered, 15};
  Enter("140", 7);
  Frames(1);
  EXPECT_EQ(Screen(),
            "      TAKEOFF REF    1/2\n"
            "FLAPS                V1\n"
            "bb                   140\n"
            "THRUST               VR\n"
            "22K   95.2/95.2      ---\n"
            "CG                   V2\n"
            "--.-                 ---\n"
            "\n"
            "                  ROUTE>\n"
            "\n"
            "<PERF INIT       RUNWAY>\n"
            "------------------------\n"
            "<INDEX\n"
            "\n");
}

TEST_F(TakeoffRefTest, ThePage44Screen) {
  fmc->guidance.thrustLimits.active = kRatingTakeoff;
  fmc->guidance.thrustLimits.n1[kRatingTakeoff][0] = fmc->guidance.thrustLimits.n1[kRatingTakeoff][1] = 90.1f;
  Open("60", kTakeoffRef3Page);
  Enter("15", 1);
  Enter("45", 2);
  Frames(1);
  EXPECT_EQ(Screen(),
            "      TAKEOFF REF    1/2\n"
            "OAT                  V1\n"
            "15'C  59'F           ---\n"
            "SEL TEMP             VR\n"
            "45'C  113'F          ---\n"
            "                     V2\n"
            "22K-A 90.1/90.1      ---\n"
            "\n"
            "<POS INIT         ROUTE>\n"
            "\n"
            "<PERF INIT       RUNWAY>\n"
            "------------------------\n"
            "<INDEX\n"
            "\n");
}

// The runway position update is armed on 5R (EXEC lights) and moves the
// FMC position onto the runway threshold only once EXEC is pressed; 6R
// cancels an armed update.
TEST_F(TakeoffRefTest, TheRunwayPositionUpdateWaitsForExec) {
  SetOption("OPTION_D21", "1");  // the update is offered
  SetOption("OPTION_D12", "1");  // on the runway line
  SetOption("OPTION_D11", "1");  // computed speeds
  UnitsReady();
  env.latitude = 47.0;
  env.longitude = 8.0;
  Open("90", kTakeoffRefPage);
  const NdbRunway* runway = ActiveRoute();
  PerformanceData();
  // The position computation settles on its inertial mode at its next
  // radio update.
  Frames(kPosRadioUpdatePeriod + 1);
  const float threshold = fmc->output.refRunwayLat;
  ASSERT_NE(threshold, kTakeoffNoRunwayPosition);
  EXPECT_EQ(Variant(kTakeoffTagRunwayLabel), 4);  // the update prompt
  const double before = FmcLat();
  EXPECT_NEAR(before, 47.0, 1e-3);

  Press(LineKey(12 - 1));  // 5R arms it
  EXPECT_EQ(Takeoff().modificationFlag, 1);
  EXPECT_TRUE(fmc->pageManager.leftState.execLamp);
  const uint32_t changed = fmc->planSet.plans[0].changeFlags;
  EXPECT_EQ(changed, 255u);
  Frames(5);
  EXPECT_NEAR(FmcLat(), before, 1e-3);  // nothing moves without EXEC
  Press(LineKey(12));                   // 6R cancels
  EXPECT_EQ(Takeoff().modificationFlag, 0);
  Frames(3);
  EXPECT_NEAR(FmcLat(), before, 1e-3);

  Press(LineKey(11));
  Press(Function(kFunctionExec), 0);
  // The position computation takes it at the start of a frame after EXEC.
  for (int i = 0; i < 3 && Takeoff().positionUpdateRequest == 0; ++i) Frames(1);
  EXPECT_EQ(Takeoff().modificationFlag, 0);
  EXPECT_NE(Takeoff().positionUpdateRequest, 0);
  Frames(1);
  EXPECT_NEAR(FmcLat(), runway->latitude, 1e-3);
  EXPECT_NEAR(FmcLon(), runway->longitude, 1e-3);
  EXPECT_EQ(Takeoff().positionUpdateRequest, 0);  // taken once
}

// The preflight status follows what is missing and its line key leads
// there: the units, the performance data, the route, the take-off
// temperature from level 90.
TEST_F(TakeoffRefTest, ThePreflightStatusLeadsToWhatIsMissing) {
  SetOption("OPTION_D11", "1");
  Open("90", kTakeoffRefPage);
  const struct {
    const char* when;
    bool ready, perf, route, oat;
    uint8_t status;
    int opens;
  } cases[] = {
      {"no temperature", true, true, true, false, kPreflightOat, kTakeoffThrustLimitPage},
      {"no performance data", true, false, true, true, kPreflightPerformance, kPerfInitPage43},
      {"route not active", true, true, false, true, kPreflightRoute, kRoutePage},
      {"all there", true, true, true, true, kPreflightDone, kIndexPage},
  };
  for (const auto& k : cases) {
    for (CSNVIRUOutput& u : iru) u.alignState = k.ready ? 2 : 1;
    PerformanceData();
    if (!k.perf) PerfInit().fuelReserve = kPerfNoWeight;
    ActiveRoute(k.route ? 1 : 0);
    Takeoff().takeoffOat = k.oat ? TakeoffTemperature{59, 15, 'C', kOatEntered, 15} : TakeoffTemperature{};
    Show(kTakeoffRefPage);
    Frames(2);
    EXPECT_EQ(Takeoff().preflightStatus, k.status) << k.when;
    Press(LineKey(6));
    EXPECT_EQ(Page(), k.opens) << k.when;
  }
}

// Below level 90 a unit still aligning is the position code: the position
// prompt leads to the position initialisation; in manual mode the prompts
// show the codes.
TEST_F(TakeoffRefTest, ManualModePromptsFollowTheCodes) {
  Open("60", kTakeoffRef3Page);
  Frames(1);
  EXPECT_EQ(Takeoff().positionCode, kPreflightPosition);
  EXPECT_EQ(Takeoff().performanceCode, kPreflightPerformance);
  EXPECT_EQ(Takeoff().routeCode, kPreflightRoute);
  EXPECT_EQ(Takeoff().runwayCode, 5);
  EXPECT_EQ(Variant(kTakeoffTagPositionPrompt), 2);
  EXPECT_EQ(Variant(kTakeoffTagRoutePrompt), 2);
  EXPECT_EQ(Variant(kTakeoffTagPerfPrompt), 2);
  Press(LineKey(4));
  EXPECT_EQ(Page(), kPosInitPage);
  Show(kTakeoffRef3Page);
  Press(LineKey(10));
  EXPECT_EQ(Page(), kRoutePage);

  UnitsReady();
  PerformanceData();
  ActiveRoute();
  Show(kTakeoffRef3Page);
  Frames(2);
  EXPECT_EQ(Takeoff().preflightComplete, 1);
  EXPECT_EQ(Variant(kTakeoffTagPerfPrompt), 3);
  EXPECT_EQ(Variant(kTakeoffTagRoutePrompt), 1);
}

// Computed mode: the line keys take the computed speeds; a weight executed
// under them marks them pending (small) and EXEC asks the pilot to verify
// them; 5L throws them away and withdraws the message.
TEST_F(TakeoffRefTest, ComputedSpeedsWaitForThePilotAfterANewWeight) {
  SetOption("OPTION_D11", "1");
  SetOption("DUAL_CDU", "1");
  fmc->guidance.referenceSpeeds[3] = 140;  // V1
  fmc->guidance.referenceSpeeds[5] = 145;  // VR
  fmc->guidance.referenceSpeeds[4] = 150;  // V2
  Open("90", kTakeoffRefPage);
  Takeoff().takeoffOat = {59, 15, 'C', kOatEntered, 15};
  Frames(1);
  EXPECT_EQ(Variant(kTakeoffTagComputed[0]), 2);
  for (int key : {7, 8, 9}) Press(LineKey(key));
  EXPECT_EQ(Takeoff().speeds[0], 140);
  EXPECT_EQ(Takeoff().speeds[1], 145);
  EXPECT_EQ(Takeoff().speeds[2], 150);
  Frames(1);
  EXPECT_EQ(Variant(kTakeoffTagSpeeds[1]), 2);

  PerformanceData();
  PerfInit().grossWeightActive = 150.0f;
  PerfInit().weightEntered = 1;
  Takeoff().HandleEvent(kPagePerFrame, Context());
  EXPECT_EQ(Takeoff().speedsPending, 1);
  Frames(1);
  EXPECT_EQ(Variant(kTakeoffTagSpeeds[1]), 3);
  Takeoff().HandleEvent(kPageExec, Context());
  EXPECT_TRUE(Posted(kTakeoffMsgVerifySpeeds, 0));
  EXPECT_TRUE(Posted(kTakeoffMsgVerifySpeeds, 1));
  Press(LineKey(5));
  EXPECT_FALSE(Takeoff().AnySpeed());
  EXPECT_EQ(Takeoff().speedsPending, 0);
  EXPECT_FALSE(Posted(kTakeoffMsgVerifySpeeds, 0));
  EXPECT_FALSE(Posted(kTakeoffMsgVerifySpeeds, 1));
}

// In manual mode a weight executed under entered speeds clears them, with
// message 43 on both CDUs when the option asks for it; so does new runway.
TEST_F(TakeoffRefTest, ManualSpeedsGoWhenTheirDataChange) {
  SetOption("OPTION_D22", "1");
  SetOption("DUAL_CDU", "1");
  Open("90", kTakeoffRefPage);
  Takeoff().takeoffOat = {59, 15, 'C', kOatEntered, 15};
  Enter("140", 7);
  PerfInit().grossWeightActive = 150.0f;
  PerfInit().weightEntered = 1;
  Takeoff().HandleEvent(kPagePerFrame, Context());
  EXPECT_FALSE(Takeoff().AnySpeed());
  EXPECT_TRUE(Posted(kTakeoffMsgSpeedsDeleted, 0));
  EXPECT_TRUE(Posted(kTakeoffMsgSpeedsDeleted, 1));
  fmc->Engine(0).ClearFmcMessage(kTakeoffMsgSpeedsDeleted);
  fmc->Engine(1).ClearFmcMessage(kTakeoffMsgSpeedsDeleted);

  ActiveRoute();
  Frames(1);
  Enter("140", 7);
  fmc->planSet.plans[0].depRunway = NdbDatabase.arena.RefOf(NDBfindRunway("RW14", "LSXA", nullptr));
  Frames(1);
  EXPECT_FALSE(Takeoff().AnySpeed());
  EXPECT_TRUE(Posted(kTakeoffMsgSpeedsDeleted, 1));
}

// The take-off weight is typed in the display unit: with the units option
// in thousands of kilograms like every weight entry, held in pounds; shown
// back in kilograms.
TEST_F(TakeoffRefTest, TheTakeoffWeightTakesTheUnitFactor) {
  SetOption("OPTION_D11", "1");
  SetOption("OPTION_D5", "1");
  Open("90", kTakeoffRefPage);
  Enter("60.0", 10);
  EXPECT_EQ(Takeoff().weightState, kTakeoffValueEntered);
  EXPECT_NEAR(Takeoff().takeoffWeight, 60.0 / kKilogramsPerPound, 1e-3);
  Takeoff().takeoffOat = {59, 15, 'C', kOatEntered, 15};
  Takeoff().speeds[0] = 140;
  Frames(1);
  EXPECT_NEAR(TagFloat(kTakeoffTagWeight), 60.0f, 1e-4);
  Delete(10);
  EXPECT_EQ(Takeoff().weightState, kTakeoffValueDefault);
  Delete(10);
  EXPECT_TRUE(Posted(kTakeoffMsgInvalidDelete));
}

// The table input (CG) goes to the performance computations; their result
// shows beside it once a gross weight is known.
TEST_F(TakeoffRefTest, TheTableInputAndItsResult) {
  Open("90", kTakeoffRefPage);
  Enter("25.5", 3);
  EXPECT_FLOAT_EQ(Takeoff().tableInput, 25.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(fmc->pageValues.perfEntries.takeoffCg, 25.5f);
  EXPECT_EQ(Variant(kTakeoffTagTableInput), 2);
  EXPECT_EQ(Variant(kTakeoffTagTableMark), 0);  // no gross weight yet
  PerformanceData();
  Frames(2);
  EXPECT_EQ(Variant(kTakeoffTagTableMark), 2);
}

// Runway offsets: below 100 in hundreds of feet, 100-3300 ft, only once the
// preflight is complete; the second entry mode takes runway values.
TEST_F(TakeoffRefTest, RunwayOffsetsAndValues) {
  SetOption("OPTION_D12", "1");
  UnitsReady();
  Open("90", kTakeoffRefPage);
  Refused("25", 11);  // preflight incomplete
  Takeoff().takeoffOat = {59, 15, 'C', kOatEntered, 15};
  PerformanceData();
  ActiveRoute();
  Frames(2);
  ASSERT_EQ(Takeoff().preflightComplete, 1);
  Enter("25", 11);
  EXPECT_EQ(Takeoff().runwayOffset, 2500);
  Refused("34", 11);
  Refused("3400", 11);
  EXPECT_EQ(Takeoff().runwayOffset, 2500);
  Frames(1);
  EXPECT_EQ(Row(10).substr(11), "   RW32/+2500");
  Delete(11);
  EXPECT_EQ(Takeoff().runwayOffset, 0);
}

TEST_F(TakeoffRefTest, RunwayValuesInTheSecondEntryMode) {
  SetOption("RUNWAY_ENTRY_MODE", "1");
  Open("90", kTakeoffRefPage);
  Enter("50", 11);
  EXPECT_EQ(Takeoff().runwayValue, 5000);
  Refused("99999", 11);
  EXPECT_EQ(Takeoff().runwayValue, 5000);
  Delete(11);
  EXPECT_EQ(Takeoff().runwayValue, kRunwayNoValue);
  Delete(11);
  EXPECT_TRUE(Posted(kTakeoffMsgInvalidDelete));
}

// At liftoff the page's speeds go at once, the published ones after the
// hold time; the page hands over to the climb page.
TEST_F(TakeoffRefTest, AtLiftoffTheSpeedsGoAndTheClimbPageOpens) {
  Open("90", kTakeoffRefPage);
  Takeoff().takeoffOat = {59, 15, 'C', kOatEntered, 15};
  Enter("140", 7);
  Enter("145", 8);
  Enter("150", 9);
  Frames(1);
  EXPECT_EQ(Takeoff().publishedSpeeds[0], 145);  // second, first, third
  EXPECT_EQ(Takeoff().publishedSpeeds[1], 140);
  EXPECT_EQ(V2Entry(), 150);
  EXPECT_EQ(RotationSpeed(), 145);  // the aircraft model rotates at it
  env.onGround = 0;
  Frames(2);
  EXPECT_FALSE(Takeoff().AnySpeed());
  EXPECT_EQ(Takeoff().publishedSpeeds[2], 150);
  EXPECT_EQ(Page(), kClimbPage);
  const int frames = static_cast<int>(kTakeoffLiftoffHold / fmc->frameTime) + 2;
  Frames(frames);
  EXPECT_EQ(Takeoff().publishedSpeeds[2], kTakeoffNoSpeed);
  EXPECT_EQ(V2Entry(), kTakeoffNoSpeed);
  EXPECT_EQ(RotationSpeed(), kTakeoffNoSpeed);
  EXPECT_EQ(Takeoff().liftoffTimer, kTakeoffTimerOff);
}

// NEXT and PREV PAGE lead to page 32.
TEST_F(TakeoffRefTest, PageKeysLeadToTheSecondPage) {
  Open("90", kTakeoffRefPage);
  Press(Function(kFunctionNextPage));
  EXPECT_EQ(Page(), kTakeoffRef2Page);
  Show(kTakeoffRefPage);
  Press(Function(kFunctionPrevPage));
  EXPECT_EQ(Page(), kTakeoffRef2Page);
}

// Until the pilot enters one, the take-off outside air temperature is the
// air data's static air temperature, truncated, in both units; an entered
// one stays until DELETE; without an air data temperature there is none
// (and the speeds wait again).
TEST_F(TakeoffRefTest, TheOutsideAirTemperatureFollowsTheAirDataUntilEntered) {
  CSNVADCOutput adc{};
  adc.staticAirTemperature = -99999.0;
  harness.SetSlot<kSlotCSNVADC1>(&adc);
  Open("60", kTakeoffRef3Page);
  const struct {
    double sat;
    int32_t celsius, fahrenheit;
  } cases[] = {{12.7, 12, 53}, {-4.6, -4, 24}, {0.0, 0, 32}, {45.2, 45, 113}};
  for (const auto& k : cases) {
    adc.staticAirTemperature = k.sat;
    Frames(2);  // the draw shows what the frame before took
    const TakeoffTemperature& oat = Takeoff().takeoffOat;
    EXPECT_EQ(oat.celsius, k.celsius) << k.sat;
    EXPECT_EQ(oat.fahrenheit, k.fahrenheit) << k.sat;
    EXPECT_EQ(oat.unit, 'C');
    EXPECT_EQ(oat.state, kOatFromAirData);
    EXPECT_EQ(fmc->pageValues.takeoffOatPresent, 1);
    EXPECT_EQ(Variant(kTakeoffTagOatC), 2);
  }
  Enter("140", 7);  // the speeds have their temperature
  EXPECT_EQ(Takeoff().speeds[0], 140);

  Enter("20", 1);
  adc.staticAirTemperature = 30.0;
  Frames(2);
  EXPECT_EQ(Takeoff().takeoffOat.celsius, 20);
  EXPECT_EQ(Takeoff().takeoffOat.state, kOatEntered);
  Delete(1);
  Frames(1);
  EXPECT_EQ(Takeoff().takeoffOat.celsius, 30);
  EXPECT_EQ(Takeoff().takeoffOat.state, kOatFromAirData);

  adc.staticAirTemperature = -99999.0;
  Frames(2);
  EXPECT_EQ(Takeoff().takeoffOat.celsius, kTakeoffNoTemperature);
  EXPECT_EQ(Takeoff().takeoffOat.fahrenheit, kTakeoffNoTemperature);
  EXPECT_EQ(Takeoff().takeoffOat.state, kOatNone);
  EXPECT_EQ(fmc->pageValues.takeoffOatPresent, 0);
  EXPECT_EQ(Variant(kTakeoffTagOatC), 1);
  Refused("145", 8);
}

// With the option that leaves it to the pilot, the air data fill nothing.
TEST_F(TakeoffRefTest, WithTheManualOptionOnlyEntriesFillTheTemperature) {
  SetOption("OPTION_D33", "1");
  CSNVADCOutput adc{};
  adc.staticAirTemperature = 12.0;
  harness.SetSlot<kSlotCSNVADC1>(&adc);
  Open("60", kTakeoffRef3Page);
  Frames(1);
  EXPECT_EQ(Takeoff().takeoffOat.state, kOatNone);
  EXPECT_EQ(Takeoff().takeoffOat.unit, 0);
  EXPECT_EQ(fmc->pageValues.takeoffOatPresent, 0);
  Enter("18", 1);
  Frames(1);
  EXPECT_EQ(Takeoff().takeoffOat.celsius, 18);
  EXPECT_EQ(fmc->pageValues.takeoffOatPresent, 1);
}

// The instructor's position flag arms the runway position update while
// page 39's third toggle is off; with it on, nothing is armed.
TEST_F(TakeoffRefTest, TheInstructorPositionFlagArmsTheUpdate) {
  Open("90", kTakeoffRefPage);
  CPAGE39& navaids = *fmc->pageManager.Find<CPAGE39>();
  ios->autoflightCommand = 1;
  Frames(2);
  EXPECT_EQ(Takeoff().modificationFlag, 0);  // the toggle starts on
  navaids.toggles[2] = 0;
  Frames(2);  // the lamp follows in the next frame
  EXPECT_EQ(Takeoff().modificationFlag, 1);
  EXPECT_TRUE(fmc->pageManager.leftState.execLamp);
  ios->autoflightCommand = 0;
  Press(LineKey(12));  // 6R cancels it
  Frames(2);
  EXPECT_EQ(Takeoff().modificationFlag, 0);
}

// A pending runway position update in manual-speeds mode: the ERASE prompt,
// or with the fixed-text option a text on the screen that goes again when
// nothing is pending.
TEST_F(TakeoffRefTest, ThePendingUpdateLineWithAndWithoutTheFixedText) {
  Open("70", kTakeoffRefPage);
  const struct {
    uint8_t fixedText, pending;
    int variant;
    const char* row;
  } cases[] = {{0, 1, 1, "<INDEX            ERASE>"},
               {0, 0, 0, "<INDEX"},
               {1, 1, 0, "<INDEX    UPDATE PENDING"},
               {1, 0, 0, "<INDEX"}};
  for (const auto& k : cases) {
    fmc->options.updatePromptText = k.fixedText;
    Takeoff().modificationFlag = k.pending;
    Frames(1);
    EXPECT_EQ(Variant(kTakeoffTagUpdatePrompt), k.variant) << int{k.fixedText} << int{k.pending};
    EXPECT_EQ(Row(12), k.row) << int{k.fixedText} << int{k.pending};
  }
}

}  // namespace
