// The shared-table module: which data it builds from the options, what it
// reports when a table cannot be built, and that it frees every table.
#include "sim/cslfi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/config_file.h"
#include "exec/main_window.h"
#include "lib/lib_report.h"
#include "lib/perf.h"
#include "lib/performance_data.h"
#include "lib/performance_model.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"

namespace {

// Takes CSLFI through its initialise, run and terminate passes and checks which tables it leaves
// in PerformanceModelGlobals. The options are set before the initialise pass, which chooses a
// source array for each table and builds from it. Since that record is global, a test terminates
// the module before it ends, and several then check that the slots are null. The sources are
// identified by address, not by content.
struct Built {
  const LFIarray* idle;
  bool fuelFlow, correctedN1, correctedFuelFlow;
  const LFIarray* thrust;
};

Built Snapshot() {
  const PerformanceModelRecord& g = PerformanceModelGlobals;
  // A missing table gives a null source instead of a read through a null pointer, so a test can
  // compare the result without checking first.
  return {g.idleTable ? g.idleTable->data : nullptr, g.fuelFlowTable != nullptr,
          g.correctedN1Table != nullptr, g.correctedFuelFlowTable != nullptr,
          g.thrustTable ? g.thrustTable->data : nullptr};
}

void ExpectAllSlotsEmpty() {
  const PerformanceModelRecord& g = PerformanceModelGlobals;
  // The slots have different pointer types, and the list needs one common type, hence the casts. A
  // slot added to the record has to be added here by hand.
  for (const void* slot :
       {static_cast<const void*>(g.leverTable), static_cast<const void*>(g.altitudeTable),
        static_cast<const void*>(g.idleTable), static_cast<const void*>(g.speedTable),
        static_cast<const void*>(g.fuelFlowTable), static_cast<const void*>(g.correctedN1Table),
        static_cast<const void*>(g.correctedFuelFlowTable), static_cast<const void*>(g.thrustTable),
        static_cast<const void*>(g.liftTable)})
    EXPECT_EQ(slot, nullptr);
}

// Each case starts from an empty options file; the library's reports are
// shown as the program shows them.
class CslfiModule : public ::testing::Test {
 protected:
  void SetUp() override {
    OptionsDat = ConfigFile("options.dat");
    // The previous report function is kept because the setting is global to the library; TearDown
    // puts it back.
    previousReport = LIBsetReport(&XEQlibraryReport);
  }
  void TearDown() override {
    LIBsetReport(previousReport);
    OptionsDat = ConfigFile("options.dat");
  }
  LibReportFunction previousReport = nullptr;
};

TEST_F(CslfiModule, WithoutOptionsBuildsTheStandardSetAndVariant800) {
  MessageCapture capture;
  ExecutiveHarness harness;
  // The module is never handed to the harness: constructing it is enough for Initialise to reach
  // it.
  CSLFI module;
  // A stale 1 would make PERFidleN1 treat the standard idle table as corrected values, so the
  // initialise pass has to clear it.
  PerformanceModelGlobals.correctedIdle = 1;  // left from an earlier run
  ASSERT_EQ(harness.Initialise(), 1);
  const Built b = Snapshot();
  EXPECT_EQ(b.idle, kIdleSource);
  EXPECT_TRUE(PerformanceModelGlobals.idleTable->curves.empty());  // by altitude only
  EXPECT_EQ(PerformanceModelGlobals.correctedIdle, 0);
  EXPECT_FLOAT_EQ(PERFidleN1(10000, 0.6, 0), 29.6f);
  EXPECT_TRUE(b.fuelFlow);
  EXPECT_FALSE(b.correctedN1);
  EXPECT_FALSE(b.correctedFuelFlow);
  EXPECT_EQ(b.thrust, kThrust800Source);
  const PerformanceModelRecord& g = PerformanceModelGlobals;
  EXPECT_EQ(g.speedTable->data, kSpeedSource);
  EXPECT_EQ(g.liftTable->data, kLiftSource);
  EXPECT_EQ(g.altitudeTable->data, kAltitudeSource);
  EXPECT_EQ(g.leverTable->data, kLeverSource);
  EXPECT_EQ(g.fuelFlowTable->data, kEngineSource);
  EXPECT_TRUE(capture.Messages().empty());
  harness.SetSlot<kSlotCSLFI>(&module.output);
  EXPECT_EQ(harness.RunFrames(3), 1);
  // Its block is empty: a reader learns from the slot only that the tables exist.
  EXPECT_NE(ModuleData<kSlotCSLFI>(), nullptr);
  EXPECT_EQ(harness.Terminate(), 1);
  ExpectAllSlotsEmpty();
}

TEST_F(CslfiModule, AlternativeSetBuildsTheCorrectedEngineTables) {
  OptionsDat.SetValue(kPerformanceSection, kEngineDataSetKey, "1");
  MessageCapture capture;
  ExecutiveHarness harness;
  CSLFI module;
  ASSERT_EQ(harness.Initialise(), 1);
  const Built b = Snapshot();
  EXPECT_EQ(b.idle, kIdleCorrectedSource);
  // The two engine data sets exclude each other: the plain fuel flow table is built for one, the
  // two corrected tables for the other.
  EXPECT_FALSE(b.fuelFlow);
  EXPECT_TRUE(b.correctedN1);
  EXPECT_TRUE(b.correctedFuelFlow);
  EXPECT_EQ(PerformanceModelGlobals.correctedN1Table->data, kEngineCorrectedInverseSource);
  EXPECT_EQ(PerformanceModelGlobals.correctedFuelFlowTable->data, kEngineCorrectedSource);
  // The same setting reads idle N1 as the alternative table holds it: corrected, by Mach.
  EXPECT_EQ(PerformanceModelGlobals.correctedIdle, 1);
  for (double mach : {0.15, 0.6}) {
    // Repeats by hand what PERFidleN1 should do with this set: read the table by altitude and Mach
    // number, then convert the corrected value to an actual one.
    const double corrected = LFIgety(PerformanceModelGlobals.idleTable, 10000, static_cast<float>(mach));
    EXPECT_DOUBLE_EQ(PERFidleN1(10000, mach, 0), PERFcorrectedToActual(corrected, mach, 10000, 0)) << mach;
  }
  EXPECT_NE(PERFidleN1(10000, 0.15, 0), PERFidleN1(10000, 0.6, 0));
  EXPECT_TRUE(capture.Messages().empty());
  harness.Terminate();
  ExpectAllSlotsEmpty();
}

TEST_F(CslfiModule, OnlyVariant700SelectsTheLighterAirframe) {
  struct Case {
    const char* value;
    const LFIarray* thrust;
  } cases[] = {
      {"700", kThrust700Source},
      {"800", kThrust800Source},
      {"300", kThrust800Source},
      {"x", kThrust800Source},
  };
  for (const auto& c : cases) {
    // The options are read when the module initialises, so each value needs a fresh module and
    // harness. Unknown values such as 300 or x fall back to the 800 data.
    OptionsDat.SetValue(kPerformanceSection, kAirframeVariantKey, c.value);
    ExecutiveHarness harness;
    CSLFI module;
    harness.Initialise();
    EXPECT_EQ(Snapshot().thrust, c.thrust) << c.value;
    harness.Terminate();
  }
}

TEST_F(CslfiModule, OptionsAreReadOnlyInTheInitialisePass) {
  ExecutiveHarness harness;
  CSLFI module;
  harness.Initialise();
  OptionsDat.SetValue(kPerformanceSection, kEngineDataSetKey, "1");
  harness.RunFrames(2);
  // Changing the data set in flight would leave the chosen sources at odds with the tables already
  // built.
  EXPECT_EQ(module.alternativeSet, 0);
  EXPECT_EQ(module.idleSource, kIdleSource);
  harness.Terminate();
}

TEST_F(CslfiModule, ATableThatCannotBeBuiltIsReportedAndLeftNull) {
  // The last four numbers are the points (3, 0) and (3, 1), two points with the same x, which the
  // library refuses.
  const float duplicateX[] = {1, 2, 3, 0, 3, 1};
  MessageCapture capture;
  ExecutiveHarness harness;
  CSLFI module;
  CSLFI::SelectTables();  // outside the initialise pass: chooses nothing
  EXPECT_EQ(module.speedSource, nullptr);
  harness.Initialise();
  // Frees the tables of the normal pass, so that the direct Run below builds into empty slots.
  harness.Terminate();
  capture.Clear();
  // Run is called directly further down and builds from the sources as they stand, which is how
  // the test can put in data that no option would select.
  module.liftSource = duplicateX;
  module.leverSource = duplicateX;
  // A null source gives a null table without a message: the texts below name only the lift and
  // lever tables.
  module.speedSource = nullptr;
  // The pass still returns 1: a table that fails does not stop the others from being built.
  EXPECT_EQ(module.Run(XEQ_INITIALIZE, 0.1), 1);
  EXPECT_EQ(PerformanceModelGlobals.liftTable, nullptr);
  EXPECT_EQ(PerformanceModelGlobals.leverTable, nullptr);
  EXPECT_EQ(PerformanceModelGlobals.speedTable, nullptr);
  EXPECT_NE(PerformanceModelGlobals.idleTable, nullptr);
  // The order matters: for each table the library's reason comes first, then the module's own
  // message, and lift is built before the lever.
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                 "LFI : Cannot have two X coordinates the same (curve 1, point 0)",
                                 "Unable to build the lift table",
                                 "LFI : Cannot have two X coordinates the same (curve 1, point 0)",
                                 "Unable to build the thrust lever table",
                             }));
  EXPECT_EQ(capture.Messages()[1].caption, kCSLFIcaption);
  EXPECT_EQ(module.Run(XEQ_RUN, 0.1), 1);
  // Terminating must cope with the slots that were never filled as well as free the others.
  EXPECT_EQ(module.Run(XEQ_TERMINATE, 0.1), 1);
  ExpectAllSlotsEmpty();
}

}  // namespace
