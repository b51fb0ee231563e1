// One frame of the thrust-management computer (input stage, frame step and
// disconnect warning) with every block it reads present and the performance
// tables built: armed and in SPEED at 250 kt in altitude hold, the levers
// driven. Target: under 10 microseconds.
#include <benchmark/benchmark.h>

#include <memory>

#include "autoflight/csaptmc.h"
#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csswc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/io/cshwthr_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnviru_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "exec/module_data_table.h"
#include "lib/performance_model.h"
#include "sim/cslfi.h"

namespace {

// Times the thrust computer alone: a hand-filled CSAPFCCOutput takes the place of a running
// flight-control computer. The blocks are published, three untimed frames bring the computer into
// its mode, and the loop then calls the input stage and the step directly. Nothing here feeds the
// lever command back into speed or lever angle, so each frame works on the same inputs.
void ThrustManagementFrame(benchmark::State& state) {
  auto ios = std::make_unique<CIOSOutput>();
  auto fmc = std::make_unique<FmcOutputBlock>();
  fmc->fmcRunning = 1;
  fmc->activeN1Limit[0] = 95.0;
  fmc->guidanceFlag55000 = 1;
  CSHWMCPOutput mcp{};
  mcp.powered = 1;
  mcp.atArmSwitch = 1;
  auto fcc = std::make_unique<CSAPFCCOutput>();
  fcc->master = 1;
  fcc->pitchMode = kPitchAltHold;
  fcc->targetSpeedInt = 250;
  // Equal to the air data altitude below, so the altitude hold has no error to correct.
  fcc->targetAltitudeInt = 10000;
  fcc->targetMach = 0.6;
  CSNVADCOutput adc{};
  adc.operating = 1;
  adc.altitude = adc.pressureAltitude = 10000.0;
  // 4 kt below the 250 kt target, and slowing by the rate set below, so the speed law has a
  // lasting error to work on.
  adc.calibratedAirspeed = 246.0;
  adc.machNumber = 0.45;
  CSNVIRUOutput iru[2]{};
  for (CSNVIRUOutput& i : iru) {
    i.powered = 1;
    i.groundSpeed = 300.0f;
    i.airspeedRate = -0.2f;
  }
  CSNVLRRAOutput lrra{};
  lrra.radioAltitude = kLrraAboveRange;
  CSENVOutput env{};
  env.grossWeight = 130000.0;
  CSENGOutput eng{};
  eng.fanSpeed[0] = eng.fanSpeed[1] = 60.0;
  CSSWCOutput swc{};
  swc.maxSpeed = 340.0f;
  swc.minManeuverSpeed = 150.0f;
  CSHWFLPOutput flp{};
  CSHWTHROutput thr{};
  thr.leverAngle[0] = thr.leverAngle[1] = 30.0;
  {
    // Destruction at the end of this scope runs in reverse: the computer, then the tables, then
    // the executive, all before the blocks outside.
    CXEQ executive;
    auto tables = std::make_unique<CSLFI>();
    auto tmc = std::make_unique<CSAPTMC>("CSAPTMC@cSAPTMC");
    ModuleDataTable[kSlotCIOS] = ios.get();
    ModuleDataTable[kSlotCSFMFMC] = fmc.get();
    ModuleDataTable[kSlotCSHWMCP] = &mcp;
    ModuleDataTable[kSlotCSAPFCC1] = fcc.get();
    ModuleDataTable[kSlotCSNVADC1] = &adc;
    ModuleDataTable[kSlotCSNVIRU1] = &iru[0];
    ModuleDataTable[kSlotCSNVIRU2] = &iru[1];
    ModuleDataTable[kSlotCSNVLRRA1] = &lrra;
    ModuleDataTable[kSlotCSENV] = &env;
    ModuleDataTable[kSlotCSENG] = &eng;
    ModuleDataTable[kSlotCSSWC1] = &swc;
    ModuleDataTable[kSlotCSHWFLP] = &flp;
    ModuleDataTable[kSlotCSHWTHR] = &thr;
    ModuleDataTable[kSlotCSAPTMC] = &tmc->output;
    // A process-wide global, set before initialisation so that the modules already find two
    // engines. It goes back to 0 at the end so that later benchmarks do not inherit it.
    PerformanceModelGlobals.engineCount = 2;
    CXEQ::Execute(XEQ_INITIALIZE, 0.1, 0);
    // Untimed frames for the mode to settle; whether it did is tested after the loop.
    for (int k = 0; k < 3; ++k) CXEQ::Execute(XEQ_RUN, 0.1, 0);
    for (auto _ : state) {
      CSAPTMCreadInputs();
      tmc->Run(XEQ_RUN, 0.1);
      double rate = tmc->output.leverRateCommand;  // copied: the block is packed
      benchmark::DoNotOptimize(rate);
    }
    // A computer that idles or sits in another mode would give a time for different work, so the
    // run is marked as failed instead.
    if (tmc->output.modeCode != kTmcModeSpeed || !tmc->output.servoActive)
      state.SkipWithError("the computer is not driving the levers in SPEED");
    // Terminate first, then empty the table: the modules may still read their slots while they
    // shut down.
    CXEQ::Execute(XEQ_TERMINATE, 0.1, 0);
    for (auto& slot : ModuleDataTable) slot = nullptr;
    PerformanceModelGlobals.engineCount = 0;
  }
}
BENCHMARK(ThrustManagementFrame);

}  // namespace
