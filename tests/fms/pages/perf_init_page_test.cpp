// Pages 2 and 43: which of the two INIT REF shows, the entries and what they
// refuse, completion and EXEC, erase, the temperatures at the cruise
// altitude and the screen.
#include "fms/pages/perf_init_page.h"

#include <gtest/gtest.h>

#include "blocks/sim/cseng_output.h"
#include "fms/guidance/fmc_performance.h"
#include "fms/pages/temperature_entry.h"
#include "lib/perf.h"
#include "pages_fixture.h"

namespace {

constexpr int kExec = 12 + 11;
constexpr int kInitRef = 12 + 1;

class PerfInitTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    engines.fuelQuantity = 20000.0;  // lb
    harness.SetSlot<kSlotCSENG>(&engines);
    // A day inside the sample database's active range, so that no alert
    // holds the scratchpad.
    g_pcTime.tm_year = 126;
    g_pcTime.tm_mon = 11;
    g_pcTime.tm_mday = 1;
  }
  void Open() {
    StartUp();
    Press(kInitRef, 5);  // page 2, then its long form, then an idle frame
  }
  CPAGE02& Perf() { return *fmc->pageManager.Find<CPAGE02>(); }
  void Refused(const std::string& text, int key) {
    Enter(text, key);
    EXPECT_TRUE(Posted(kPerfMsgInvalidEntry)) << text;
    EXPECT_EQ(Scratchpad(), text);
    fmc->leftCdu.ClearFmcMessage(kPerfMsgInvalidEntry);
    ClearScratchpad();
  }
  // DELETE on a line key, with the scratchpad cleared of any message first.
  void Delete(int key) {
    ClearScratchpad();
    Press(kDelete, 1);
    Press(LineKey(key));
  }
  bool Lamp() { return fmc->leftCdu.lamps & kLampExec; }

  CSENGOutput engines{};
};

TEST_F(PerfInitTest, InitRefShowsTheLongFormUnlessTheOptionAsksForTheShortOne) {
  Open();
  EXPECT_EQ(Page(0), kPerfInitPage43);
  EXPECT_NEAR(Perf().fuelQuantityScaled, 20.0f, 1e-4);  // thousands of lb, sensed
  EXPECT_EQ(Row(0), "         PERF INIT");
  // Boxes where the FMC needs an entry; the fuel is the sensed one.
  EXPECT_EQ(Row(2), "bbb.b              bbbbb");
  EXPECT_EQ(Row(4), "20.0            ---'/---");
}

TEST_F(PerfInitTest, ShortFormStaysWithTheOption) {
  SetOption("OPTION_D7", "1");
  Open();
  EXPECT_EQ(Page(0), kPerfInitPage);
  Enter("330", 7);  // the engine's altitude entry
  EXPECT_EQ(Perf().cruiseAltitude, 33000);
}

TEST_F(PerfInitTest, CruiseAltitudeTextsOfTheLongForm) {
  Open();
  for (const char* text : {"FL350", "350", "35000", "/350"}) {
    Perf().cruiseAltitude = kPerfNoAltitude;
    Enter(text, 7);
    EXPECT_EQ(Perf().cruiseAltitude, 35000) << text;
    EXPECT_EQ(Scratchpad(), "") << text;
  }
  Perf().cruiseAltitude = kPerfNoAltitude;
  for (const char* text : {"35", "350000", "FLXYZ", "3A0"}) Refused(text, 7);
  EXPECT_EQ(Perf().cruiseAltitude, kPerfNoAltitude);
}

TEST_F(PerfInitTest, CruiseAltitudeAboveTheMaximumIsTakenAndAnnounced) {
  fmc->guidance.maxAltitude = 37000;
  Open();
  Enter("FL390", 7);
  EXPECT_EQ(Perf().cruiseAltitude, 39000);
  EXPECT_TRUE(Posted(kPerfMsgMaxAltitude));
  EXPECT_STREQ(fmc->leftCdu.messages[kPerfMsgMaxAltitude].text, "MAX ALT FL370");
}

// The maximum altitudes come from the performance computations: the one for
// the gross weight on the page, and the one a cruise altitude is held
// against (here by weight, as the cruise page's mode 2 asks).
TEST_F(PerfInitTest, TheMaximumAltitudesAreThePerformanceComputations) {
  FmcPerformance performance(*fmc);
  SetOption("AIRFRAME_VARIANT", "700");
  Open();
  EXPECT_EQ(Variant(kPerfTagMaxAltitude), 1);
  Enter("85.0", 3);  // zero-fuel weight: 105,000 lb with the sensed fuel
  auto shown = [&] {
    int32_t v;
    std::memcpy(&v, Tag(kPerfTagMaxAltitude) + 1, sizeof v);
    return v;
  };
  EXPECT_EQ(Variant(kPerfTagMaxAltitude), 2);
  EXPECT_EQ(shown(), 41000);
  Enter("150.0", 3);  // 170,000 lb
  EXPECT_EQ(shown(), 35300);
  EXPECT_NE(Row(3).find("FL353"), std::string::npos) << Row(3);

  fmc->pageValues.perfEntries.cruisePageMode = 2;
  Enter("80", 5);
  Enter("FL300", 7);
  EXPECT_FALSE(Posted(kPerfMsgMaxAltitude));
  EXPECT_EQ(fmc->performance->MaxAltitude(), 35300);
  Enter("FL390", 7);
  EXPECT_EQ(Perf().cruiseAltitude, 39000);
  EXPECT_TRUE(Posted(kPerfMsgMaxAltitude));
  EXPECT_STREQ(fmc->leftCdu.messages[kPerfMsgMaxAltitude].text, "MAX ALT FL353");
}

TEST_F(PerfInitTest, PerformanceIndexAbove200NeedsAWideAirframe) {
  Open();
  struct Case {
    const char* variant;
    const char* index;
    bool taken;
  };
  for (const Case& c : {Case{"0", "200", true}, Case{"0", "201", false}, Case{"700", "201", true},
                        Case{"650", "999", false}}) {
    fmc->options.perfParamA = std::atoi(c.variant);
    Perf().perfIndexEntry = kPerfNoIndex;
    Enter(c.index, 5);
    EXPECT_EQ(Perf().perfIndexEntry, c.taken ? std::atoi(c.index) : kPerfNoIndex)
        << c.variant << " " << c.index;
    EXPECT_EQ(Posted(kPerfMsgInvalidEntry), !c.taken) << c.variant << " " << c.index;
    fmc->leftCdu.ClearFmcMessage(kPerfMsgInvalidEntry);
    ClearScratchpad();
  }
}

TEST_F(PerfInitTest, CompletingTheEntriesLightsExecAndExecMarksThemExecuted) {
  Open();
  FlightPlan& route1 = fmc->planSet.plans[1];
  Enter("97.3", 3);  // zero-fuel weight
  EXPECT_NEAR(Perf().grossWeight, 117.3f, 1e-3);
  Enter("5.4", 4);  // reserves
  EXPECT_FALSE(Lamp());
  EXPECT_EQ(Perf().perfInitModified, 0);
  route1.changeWord2 = 0;
  Enter("FL350", 7);  // the last one
  EXPECT_EQ(Perf().perfInitModified, 1);
  // The performance computations take the entries through the page services.
  const CduPerfInitEntries entries = fmc->pageManager.services.PerfInit();
  EXPECT_NEAR(entries.grossWeight, 117.3f, 1e-3);
  EXPECT_EQ(entries.cruiseAltitude, 35000);
  EXPECT_NE(+route1.changeWord2, 0);
  Frames(1);
  EXPECT_TRUE(Lamp());
  EXPECT_EQ(Variant(kPerfTagExecPrompt), 0);

  Press(kExec);
  EXPECT_EQ(Perf().perfInitExecuted, 1);
  EXPECT_EQ(Perf().perfInitModified, 0);
  EXPECT_FALSE(Lamp());
  EXPECT_EQ(Row(0), "     ACT PERF INIT");
  EXPECT_FLOAT_EQ(Perf().zeroFuelWeightActive, 97.3f);

  // A later change marks the plans instead of lighting EXEC again.
  route1.changeWord3 = 0;
  Enter("6.0", 4);
  EXPECT_EQ(Perf().perfInitModified, 0);
  EXPECT_NE(+route1.changeWord3, 0);
}

TEST_F(PerfInitTest, GrossWeightEntriesAndTheirLimits) {
  Open();
  Enter("150", 1);
  EXPECT_FLOAT_EQ(Perf().grossWeight, 150.0f);
  EXPECT_FLOAT_EQ(Perf().zeroFuelWeight, 130.0f);  // less the sensed fuel
  Refused("20", 1);                                // below the least gross weight
  Refused("158", 1);                               // above the greatest
  Refused("1X0", 1);
  EXPECT_FLOAT_EQ(Perf().grossWeight, 150.0f);
}

TEST_F(PerfInitTest, KilogramEntriesAreHeldInPounds) {
  SetOption("OPTION_D5", "1");
  Open();
  Enter("45.3", 3);  // thousands of kg
  EXPECT_NEAR(Perf().zeroFuelWeight, 45.3 / kKilogramsPerPound, 1e-3);
  Frames(1);
  EXPECT_EQ(Row(6).substr(0, 4), "45.3");  // shown in kg again
}

TEST_F(PerfInitTest, CruiseTemperatureAndDeviationFollowTheAltitude) {
  Open();
  Refused("-40", 10);  // no cruise altitude yet
  Refused("10", 9);
  Enter("FL350", 7);
  Enter("-40F", 10);
  EXPECT_FLOAT_EQ(Perf().cruiseTemperatureF, -40.0f);
  EXPECT_NEAR(Perf().cruiseTemperatureC, -40.0, 1e-6);
  double isa = 0;
  IsaAtmosphere(35000, 0, &isa, nullptr, nullptr, nullptr);
  EXPECT_NEAR(Perf().cruiseIsaDeviationC, -40.0 - isa, 1e-4);

  Enter("F-40", 9);  // the letter may stand anywhere
  EXPECT_FLOAT_EQ(Perf().cruiseIsaDeviationF, -40.0f);
  Enter("10", 9);  // Celsius without a letter
  EXPECT_FLOAT_EQ(Perf().cruiseIsaDeviationC, 10.0f);
  EXPECT_NEAR(Perf().cruiseTemperatureC, isa + 10, 1e-4);
  Refused("F", 9);  // no number, no temperature

  // A new altitude keeps the deviation and moves the temperature with it.
  Enter("FL250", 7);
  double t25 = 0;
  IsaAtmosphere(25000, 10, &t25, nullptr, nullptr, nullptr);
  EXPECT_NEAR(Perf().cruiseTemperatureC, t25, 1e-4);
  Frames(1);
  char f[kTemperatureTextSize], c[kTemperatureTextSize];
  FormatTemperature(Perf().cruiseTemperatureF, 'F', f);
  FormatTemperature(static_cast<float>(Perf().cruiseTemperatureC), 'C', c);
  EXPECT_EQ(TagText(kPerfTagTemperature), std::string(f) + "/" + c);
}

TEST_F(PerfInitTest, DeleteAndEraseRestoreWhatWasThere) {
  Open();
  Delete(7);  // no cruise altitude to delete
  EXPECT_TRUE(Posted(kPerfMsgInvalidDelete));
  fmc->leftCdu.ClearFmcMessage(kPerfMsgInvalidDelete);

  Enter("97.3", 3);
  Enter("5.4", 4);
  Enter("FL350", 7);
  Press(kExec);
  // A modified route holds the saved values while the page changes again.
  fmc->planSet.plans[1].status = kRouteModified;
  Enter("99.0", 3);
  Enter("7.0", 4);
  EXPECT_FLOAT_EQ(Perf().zeroFuelWeightActive, 97.3f);
  fmc->pageManager.Dispatch(kAllPages, kPageErase);
  EXPECT_FLOAT_EQ(Perf().zeroFuelWeight, 97.3f);
  EXPECT_FLOAT_EQ(Perf().fuelReserve, 5.4f);

  Delete(4);
  EXPECT_FLOAT_EQ(Perf().fuelReserve, 0.0f);
  EXPECT_FALSE(Posted(kPerfMsgInvalidDelete));
}

TEST_F(PerfInitTest, TransitionAltitudeInHundredsAndTheFlightLevelThreshold) {
  Open();
  EXPECT_FLOAT_EQ(Perf().pageTransitionAltitude, 18000.0f);  // the default without an origin
  Enter("50", 11);
  EXPECT_FLOAT_EQ(fmc->pageValues.transitionAltitude, 5000.0f);
  EXPECT_EQ(fmc->leftCdu.transitionAltitude, 4999);
  Frames(2);
  EXPECT_EQ(Page(0), kPerfInitPage43);  // shown again through page 2
  Enter("6000", 7);
  Frames(1);
  EXPECT_EQ(Row(2).substr(19), "FL060");
}

// The displays' baro alert and flight-level labels follow the transition
// altitude the page holds: its default, a keyed one, the default again.
TEST_F(PerfInitTest, TheTransitionAltitudeIsPublishedForTheDisplays) {
  auto published = [this] { return +fmc->output.transitionAltitude; };
  Open();
  EXPECT_FLOAT_EQ(published(), 18000.0f);
  Enter("50", 11);
  Frames(2);
  EXPECT_FLOAT_EQ(published(), 5000.0f);
  Delete(11);
  Frames(2);
  EXPECT_FLOAT_EQ(published(), 18000.0f);
}

TEST_F(PerfInitTest, PilotFuelWithoutSensedFuelLapses) {
  SetOption("MODEL_NUMBER", "60");
  harness.SetSlot<kSlotCSENG>(nullptr);
  Open();
  EXPECT_EQ(Perf().fuelQuantityScaled, kPerfNoWeight);
  Enter("20.5", 2);
  EXPECT_FLOAT_EQ(Perf().fuelQuantityScaled, 20.5f);
  Frames(static_cast<int>(kFuelHoldTime * 10) + 2);
  EXPECT_EQ(Perf().fuelEntered, 0);
  EXPECT_EQ(Perf().fuelQuantityScaled, kPerfNoWeight);
}

}  // namespace
