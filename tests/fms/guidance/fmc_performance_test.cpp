// The performance object in the FMC: its inputs from the FMC's fields and
// the pages' entries, its values in the published block and the climb
// request it writes back, its thrust-limit modes across the stopped frames
// of a power-up, its record in the FMC's snapshot, and its place in the
// FMC's performance slot while it lives.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwgear_output.h"
#include "blocks/sim/csaero_output.h"
#include "exec/config_file.h"
#include "fmc_fixture.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/fmc_performance.h"
#include "fms/pages/takeoff_data.h"
#include "fms/pages/takeoff_ref_page.h"
#include "ndb/nav_links.h"
#include "snap/snap_file.h"
#include "support/temp_dir.h"

extern ConfigFile OptionsDat;

namespace {

// Stands in for the page object of pages 2/43 with the entries it holds.
class PerfInitEntriesPage : public PerfInitEntries {
 public:
  CduPerfInitEntries Entries() const override { return entries; }
  CduPerfInitEntries entries;
};

class FmcPerformanceTest : public FmcTest {
 protected:
  void SetUp() override {
    FmcTest::SetUp();
    OptionsDat.SetValue(kFmcOptionsSection, "AIRFRAME_VARIANT", "800");
    env.sensorAltitude = 0;
    env.staticAirTemperature = env.totalAirTemperature = 15;
    env.grossWeight = 130000;
    fmc->pageManager.services.perfInitEntries = &perfInit;
    performance = std::make_unique<FmcPerformance>(*fmc);
  }
  void TearDown() override {
    performance.reset();
    OptionsDat.SetValue(kFmcOptionsSection, "AIRFRAME_VARIANT", "");
    FmcTest::TearDown();
  }

  // Weight, cost index and cruise level on pages 2/43; flap 5, 15 deg C and
  // a centre of gravity on the take-off pages.
  void EnterTakeoff() {
    perfInit.entries = {130.0f, 100, 35000, 0.0f};
    FmcPerformanceEntries& e = Entries();
    e.takeoffFlap = 5;
    // The outside air temperature as the thrust-limit page holds it.
    TakeoffDataOf(*fmc)->takeoffOat = {59, 15, 'C', kOatEntered};
    // The CG as the take-off reference page holds it; the page hands it over
    // every frame.
    fmc->pageManager.Find<CPAGE27>()->tableInput = 20.0f;
  }
  FmcPerformanceEntries& Entries() { return fmc->pageValues.perfEntries; }
  const CFMPERF& Perf() const { return performance->Object(); }
  // A block field as its readers see it in the FMC's slot.
  template <class T>
  T Published(size_t position) const {
    T v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(ModuleData<kSlotCSFMFMC>()) + position, sizeof v);
    return v;
  }

  PerfInitEntriesPage perfInit;
  std::unique_ptr<FmcPerformance> performance;
};

TEST_F(FmcPerformanceTest, TheValuesReachThePublishedBlock) {
  StartUp();
  EnterTakeoff();
  ASSERT_EQ(harness.RunFrames(2), 1);
  const CFMPERF& p = Perf();

  // The flap reference speeds of the 800 airframe at 130,000 lb, the take-off
  // speeds, then the manoeuvre speeds; the flaps-up one is also a float.
  const std::array<int32_t, 14> expected = {148,         141,      134,      p.takeoffV1, p.takeoffV2,
                                            p.takeoffVr, 134 + 50, 134 + 40, 134 + 30,    134 + 30,
                                            134 + 20,    -999,     134 + 10, 134 + 70};
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(Published<int32_t>(52834 + 4 * i), expected[i]) << "reference speed " << i;
  EXPECT_GT(p.takeoffV1, 100);
  EXPECT_EQ(Published<float>(52770), 204.0f);

  const FmcOutputBlock& o = *ModuleData<kSlotCSFMFMC>();
  EXPECT_EQ(Published<float>(52794), p.out.takeoffTrim);
  EXPECT_GT(p.out.takeoffTrim, 1.0f);
  EXPECT_EQ(Published<float>(53603), 25.0f);  // the default bank limit
  // On the ground: automatic selection (program level 0), take-off active,
  // the N1 limits of the day at sea level and no minimum speeds.
  EXPECT_EQ(o.thrustModeSelected, 10);
  EXPECT_EQ(o.thrustModeActive, 1);
  EXPECT_EQ(o.climbSubMode, 7);
  EXPECT_EQ(Published<float>(54811), p.out.takeoffN1[0]);
  EXPECT_GT(p.out.takeoffN1[0], 80.0f);
  EXPECT_EQ(Published<float>(54875), p.ContinuousN1(0, 15, kFmcBleedConfigA, kFmcBleedConfigB));
  EXPECT_EQ(Published<float>(54907), p.out.takeoffN1[0]);
  EXPECT_EQ(Published<float>(54883), 93.8f);  // the spare N1, left engine
  EXPECT_EQ(Published<float>(52790), -999.0f);
  EXPECT_EQ(Published<float>(52774), -999.0f);
  // Pages 2/43 and the output stage read the object through its view.
  EXPECT_EQ(fmc->performance, performance.get());
  EXPECT_EQ(fmc->performance->MaxAltitude(), p.maxAltitude);
  // The climb, cruise and descent pages their economy speeds.
  const FmcPageSpeeds s = fmc->performance->PageSpeeds();
  const struct {
    float page, object;
  } speeds[] = {{s.climbSpeed, static_cast<float>(p.econClimbCas)},     {s.climbMach, p.econClimbMach},
                {s.cruiseSpeed, static_cast<float>(p.econCruiseCas)},   {s.cruiseMach, p.econCruiseMach},
                {s.descentSpeed, static_cast<float>(p.econDescentCas)}, {s.descentMach, p.econDescentMach}};
  for (const auto& k : speeds) EXPECT_EQ(k.page, k.object);
  EXPECT_GT(p.econDescentCas, 200);
}

// The object takes the FMC's performance slot and read view while it lives;
// without it the FMC has the null object and the stand-in's no-values.
TEST_F(FmcPerformanceTest, TheObjectHoldsItsSlotWhileItLives) {
  EXPECT_EQ(fmc->guidanceObjects.performance, performance.get());
  EXPECT_EQ(fmc->performance, performance.get());
  performance.reset();
  EXPECT_EQ(fmc->guidanceObjects.performance, &NoGuidanceObject());
  EXPECT_EQ(fmc->performance, &fmc->guidance);
  StartUp();
  EXPECT_EQ(fmc->performance->MaxAltitude(), -10000);
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->thrustModeSelected, 0);
}

// The inputs come from the FMC's fields: the input stage's copies (flaps up
// below the performance threshold), the options and the pages' entries.
TEST_F(FmcPerformanceTest, TheInputsAreTheFmcsFields) {
  CSHWFLPOutput flaps{};
  harness.SetSlot<kSlotCSHWFLP>(&flaps);
  flaps.position = 0.3;
  CSHWGEAROutput gear{};
  gear.gearUp = 0;
  harness.SetSlot<kSlotCSHWGEAR>(&gear);
  StartUp();
  EnterTakeoff();
  Entries().thrustModeRequest = 5;
  ASSERT_EQ(harness.RunFrames(1), 1);
  const PerfInputs& in = Perf().in;
  EXPECT_EQ(in.airframeVariant, 800);
  EXPECT_EQ(in.flapLeverLow, 1);
  EXPECT_EQ(in.landingRange, 1.0f);  // the landing sheet with the gear down
  EXPECT_EQ(in.modelGrossWeight, 130000.0f);
  EXPECT_EQ(in.grossWeight, 130.0f);
  EXPECT_EQ(in.cruiseAltitude, 35000);
  EXPECT_EQ(in.takeoffFlap, 5);
  EXPECT_EQ(in.bleedConfigA[1], kFmcBleedConfigA);
  EXPECT_EQ(in.bleedConfigB[1], kFmcBleedConfigB);
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->thrustModeActive, 5);
  flaps.position = 1.0;
  gear.gearUp = 1;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(Perf().in.flapLeverLow, 0);
  EXPECT_EQ(Perf().in.landingRange, 0.0f);
}

// The climb request of the thrust-limit page: a first derate asked for is
// taken; the derate flag returns the climb to full thrust and the request to 7.
TEST_F(FmcPerformanceTest, TheClimbRequestIsWrittenBack) {
  StartUp();
  Entries().climbModeRequest = 8;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->climbSubMode, 8);
  EXPECT_EQ(Entries().climbModeRequest, 8);
  Entries().climbDerateFlag = 1;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->climbSubMode, 7);
  EXPECT_EQ(Entries().climbModeRequest, 7);
}

// The thrust-limit page's rating request and its climb-derate deletion are
// taken once: the performance computations clear them when they took them,
// whichever CDU showed the page, so the same rating can be asked for again.
TEST_F(FmcPerformanceTest, TheRatingRequestAndTheDerateDeletionAreTakenOnce) {
  StartUp();
  Entries().thrustModeRequest = 2;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->thrustModeSelected, 2);
  EXPECT_EQ(Entries().thrustModeRequest, 0);
  Entries().thrustModeRequest = 1;
  ASSERT_EQ(harness.RunFrames(1), 1);
  Entries().thrustModeRequest = 2;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->thrustModeSelected, 2);
  Entries().climbDerateFlag = 1;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(Entries().climbDerateFlag, 0);
  // The limits reach the pages through the read view.
  const FmcThrustLimits limits = fmc->performance->ThrustLimits();
  EXPECT_EQ(limits.selected, 2);
  EXPECT_EQ(limits.Pair(2)[0], Perf().out.takeoffN1Derate1[0]);
  EXPECT_EQ(limits.Pair(1)[1], Perf().out.takeoffN1[1]);
  EXPECT_EQ(limits.inForce[0], Perf().out.activeN1Limit[0]);
}

// In the air below the cruise table's lowest altitude and Mach, on hot days
// as on cold ones, the cruise N1 the thrust-limit page shows is never above
// the climb N1 beside it.
TEST_F(FmcPerformanceTest, TheCruiseN1NeverShowsAboveTheClimbN1) {
  CSAEROOutput aero{};
  harness.SetSlot<kSlotCSAERO>(&aero);
  env.onGround = 0;
  StartUp();
  const struct {
    double altitude, isaDeviation, mach;
  } cases[] = {{0, 0, 0.30},      {0, 20, 0.30},     {0, 35, 0.35},      {1500, 35, 0.40}, {8000, 25, 0.50},
               {15000, 30, 0.60}, {24000, 20, 0.70}, {24000, -20, 0.70}, {30000, 0, 0.78}, {37000, 10, 0.80}};
  bool clamped = false;
  for (const auto& k : cases) {
    const double sat = 15.0 - 1.98 * k.altitude / 1000.0 + k.isaDeviation;
    env.sensorAltitude = k.altitude;
    env.staticAirTemperature = sat;
    env.totalAirTemperature = (1.0 + 0.2 * k.mach * k.mach) * (sat + 273.15) - 273.15;
    aero.machNumber = k.mach;
    ASSERT_EQ(harness.RunFrames(2), 1);
    const FmcThrustLimits limits = fmc->performance->ThrustLimits();
    const CFMPERF& p = Perf();
    SCOPED_TRACE(testing::Message() << k.altitude << " ft, ISA " << k.isaDeviation << ", Mach " << k.mach);
    for (int e = 0; e < 2; ++e) {
      EXPECT_LE(limits.Pair(6)[e], limits.Pair(7)[e]) << "engine " << e;
      EXPECT_GT(limits.Pair(6)[e], 60.0f) << "engine " << e;
    }
    const FmcOutputBlock& o = *ModuleData<kSlotCSFMFMC>();
    EXPECT_EQ(o.cruiseN1[0], limits.Pair(6)[0]);
    // Where the table lies below the climb limit it is shown as it is.
    const float table = p.Table(kTableCruiseN1, p.in.totalAirTemp, p.in.machNumber, p.in.aircraftAltitude);
    if (table <= p.out.climbN1[0]) {
      EXPECT_EQ(p.out.cruiseN1[0], table);
    }
    clamped = clamped || table > p.out.climbN1[0];
  }
  EXPECT_TRUE(clamped);  // some of the days read the table above the climb limit
}

// A stopped FMC publishes no thrust-limit modes; that does not reset the
// object's: the modes of the reset hold when the FMC comes up, and a mode
// selected before a failure holds after it.
TEST_F(FmcPerformanceTest, ThrustLimitModesOutlastTheStoppedFrames) {
  const int32_t item = AddItem(kFmcFailureItemNames[0]);
  ASSERT_EQ(harness.Initialise(), 1);
  ASSERT_EQ(harness.RunFrames(5), 1);
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->thrustModeSelected, 0);  // powering up
  ASSERT_EQ(harness.RunFrames(30), 1);
  ASSERT_TRUE(fmc->isRunning);
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->thrustModeSelected, 10);
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->climbSubMode, 7);

  Entries().thrustModeRequest = 5;
  ASSERT_EQ(harness.RunFrames(1), 1);
  SetItem(item, 1);
  ASSERT_EQ(harness.RunFrames(3), 1);
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->thrustModeSelected, 0);
  SetItem(item, 0);
  ASSERT_EQ(harness.RunFrames(35), 1);
  ASSERT_TRUE(fmc->isRunning);
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->thrustModeSelected, 5);
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->thrustModeActive, 5);
}

// The FMC's snapshot holds the object's record at its place; a restore
// brings it back, and the thrust-limit modes go on from the restored block.
TEST_F(FmcPerformanceTest, ASnapshotOfTheFmcRestoresTheRecord) {
  TempDir dir("fmcperf");
  SNAPuseNavLinks();
  SNAPsetScratchFolder(dir.Str().c_str());
  StartUp();
  EnterTakeoff();
  Entries().thrustModeRequest = 5;
  ASSERT_EQ(harness.RunFrames(3), 1);
  CFMPERF& p = performance->Object();
  const int32_t v1 = p.takeoffV1, vref40 = p.vref40, fixed = p.fixedAltitude, latch = p.minSpeedLatchValue;
  const float prevHeight = p.prevHeightAboveGround;
  p.prevHeightAboveGround = 321.0f;
  ASSERT_EQ(SNAPsaveFile("a.snp", dir.Str().c_str()), 0);

  p.takeoffV1 = p.vref40 = p.fixedAltitude = p.minSpeedLatchValue = 1;
  p.prevHeightAboveGround = prevHeight;
  Entries().thrustModeRequest = 6;
  ASSERT_EQ(harness.RunFrames(1), 1);
  ASSERT_EQ(ModuleData<kSlotCSFMFMC>()->thrustModeSelected, 6);
  Entries().thrustModeRequest = 5;  // the page's request as it was saved
  ASSERT_EQ(SNAPloadFile("a.snp", dir.Str().c_str()), 0) << ::testing::PrintToString(messages.Texts());
  EXPECT_EQ(p.takeoffV1, v1);
  EXPECT_EQ(p.vref40, vref40);
  EXPECT_EQ(p.fixedAltitude, fixed);
  EXPECT_EQ(p.minSpeedLatchValue, latch);
  EXPECT_EQ(p.prevHeightAboveGround, 321.0f);
  EXPECT_TRUE(p.tables[kTableFlapRef].Built());  // the tables stay
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->thrustModeSelected, 5);
  EXPECT_EQ(ModuleData<kSlotCSFMFMC>()->thrustModeActive, 5);
  SNAPsetScratchFolder(nullptr);
}

// A snapshot of an FMC without the performance object lacks its record: its
// restore fails and the FMC keeps its state.
TEST_F(FmcPerformanceTest, ASnapshotWithoutThePerformanceRecordIsRefused) {
  TempDir dir("fmcperfold");
  SNAPuseNavLinks();
  SNAPsetScratchFolder(dir.Str().c_str());
  StartUp();
  fmc->guidanceObjects.performance = &NoGuidanceObject();
  fmc->clock.day = 17;
  ASSERT_EQ(SNAPsaveFile("old.snp", dir.Str().c_str()), 0);
  fmc->guidanceObjects.performance = performance.get();
  fmc->clock.day = 3;
  CFMPERF& p = performance->Object();
  p.vref15 = 123;
  EXPECT_NE(SNAPloadFile("old.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(fmc->clock.day, 3);
  EXPECT_EQ(p.vref15, 123);
  SNAPsetScratchFolder(nullptr);
}

}  // namespace
