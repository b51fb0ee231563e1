// One frame of both flight-control computers (input stages, frame steps and
// post-steps) with every block they read present: both autopilots in
// command on an armed approach, flight directors on, an ILS tuned on both
// receivers. Target: under 20 microseconds.
#include <benchmark/benchmark.h>

#include <memory>

#include "autoflight/csapfcc.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "blocks/autoflight/csswc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwgear_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/io/cshwthr_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnviru_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "blocks/sim/csnvvhf_output.h"
#include "exec/module_data_table.h"

namespace {

// Publishes hand-filled input blocks in ModuleDataTable, brings both computers to a dual-engaged
// armed approach through CXEQ, then times their input stages and steps by calling them directly,
// which keeps the executive's own cost out of the result. The inputs stay constant during the
// loop, so the state reached in the set-up has to hold by itself. Engagement is tested after the
// loop, and a run that did not hold it reports an error.
void FlightControlFrame(benchmark::State& state) {
  auto ios = std::make_unique<CIOSOutput>();
  auto fmc = std::make_unique<FmcOutputBlock>();
  CSHWMCPOutput mcp{};
  mcp.powered = 1;
  mcp.fdSwitchA = mcp.fdSwitchB = 1;
  mcp.selectedBankLimit = 25;
  CSNVADCOutput adc[2]{};
  CSNVIRUOutput iru[2]{};
  CSNVVHFOutput vhf[2]{};
  CSNVLRRAOutput lrra[2]{};
  // Both sides get identical readings; index 0 is published in the slots numbered 1 and index 1 in
  // those numbered 2.
  for (int k = 0; k < 2; ++k) {
    adc[k].operating = 1;
    adc[k].altitude = adc[k].pressureAltitude = 3000.0;
    adc[k].calibratedAirspeed = 180.0;
    adc[k].trueAirspeed = 190.0;
    adc[k].machNumber = 0.3;
    iru[k].powered = 1;
    iru[k].magneticHeading = iru[k].trueHeading = 90.0f;
    iru[k].groundSpeed = 180.0f;
    vhf[k].navStatus = vhf[k].glideslopeStatus = 5;
    vhf[k].ilsTuned = 1;
    vhf[k].frequency = 109.5f;
    vhf[k].bearing = vhf[k].localizerCourse = 90.0f;
    vhf[k].glideslopeDeviation = 0.1f;
    lrra[k].radioAltitude = 1200.0;
  }
  CSENVOutput env{};
  CSAEROOutput aero{};
  CSENGOutput eng{};
  CSAPTMCOutput tmc{};
  CSSWCOutput swc{};
  swc.valid = 1;
  CSHWFLPOutput flp{};
  CSHWGEAROutput gear{};
  CSHWTHROutput thr{};
  {
    // The inner scope destroys the computers and then the executive while the blocks above still
    // exist.
    CXEQ executive;
    auto fcc1 = std::make_unique<CSAPFCC>("CSAPFCC@cSAPFCC1", 0);
    auto fcc2 = std::make_unique<CSAPFCC>("CSAPFCC@cSAPFCC2", 1);
    // The table holds plain pointers and owns nothing here, so each block must stay alive until
    // its slot is cleared.
    ModuleDataTable[kSlotCIOS] = ios.get();
    ModuleDataTable[kSlotCSFMFMC] = fmc.get();
    ModuleDataTable[kSlotCSHWMCP] = &mcp;
    ModuleDataTable[kSlotCSNVADC1] = &adc[0];
    ModuleDataTable[kSlotCSNVADC2] = &adc[1];
    ModuleDataTable[kSlotCSNVIRU1] = &iru[0];
    ModuleDataTable[kSlotCSNVIRU2] = &iru[1];
    ModuleDataTable[kSlotCSNVVHF1] = &vhf[0];
    ModuleDataTable[kSlotCSNVVHF2] = &vhf[1];
    ModuleDataTable[kSlotCSNVLRRA1] = &lrra[0];
    ModuleDataTable[kSlotCSNVLRRA2] = &lrra[1];
    ModuleDataTable[kSlotCSENV] = &env;
    ModuleDataTable[kSlotCSAERO] = &aero;
    ModuleDataTable[kSlotCSENG] = &eng;
    ModuleDataTable[kSlotCSAPTMC] = &tmc;
    ModuleDataTable[kSlotCSSWC1] = &swc;
    ModuleDataTable[kSlotCSHWFLP] = &flp;
    ModuleDataTable[kSlotCSHWGEAR] = &gear;
    ModuleDataTable[kSlotCSHWTHR] = &thr;
    // These two addresses lie inside the heap-allocated computers, so the slots must not be used
    // once fcc1 and fcc2 are gone.
    ModuleDataTable[kSlotCSAPFCC1] = &fcc1->output;
    ModuleDataTable[kSlotCSAPFCC2] = &fcc2->output;
    CXEQ::Execute(XEQ_INITIALIZE, 0.1, 0);
    // One frame with every button released, so the first press below arrives as a change from 0 to
    // 1.
    CXEQ::Execute(XEQ_RUN, 0.1, 0);
    // APP pressed with the ILS tuned and the flight directors on, then both
    // command buttons, as a crew would.
    for (uint8_t* button : {&mcp.appButton, &mcp.cmdButtonA, &mcp.cmdButtonB}) {
      *button = 1;
      // Each button is down for exactly one frame and is released before the next goes down. The
      // timed frames therefore contain no press.
      CXEQ::Execute(XEQ_RUN, 0.1, 0);
      *button = 0;
    }
    // Computer 1 finishes its step before computer 2 reads its inputs, so slot kSlotCSAPFCC1
    // already shows this frame's output to computer 2.
    for (auto _ : state) {
      CSAPFCCreadInputs1();
      fcc1->Run(XEQ_RUN, 0.1);
      CSAPFCCreadInputs2();
      fcc2->Run(XEQ_RUN, 0.1);
      uint32_t lamps = fcc1->output.mcpLamps;  // copied: the block is packed
      uint8_t master = fcc2->output.master;
      benchmark::DoNotOptimize(lamps);
      benchmark::DoNotOptimize(master);
    }
    // Testing once after the loop adds nothing to the timed frames and catches a mode that dropped
    // out and stayed out.
    if (!fcc1->output.apEngaged || !fcc2->output.apEngaged)
      state.SkipWithError("the autopilots did not engage");
    else if (!fcc1->modes.approachMode.ArmedOrEngaged() || !fcc2->modes.approachMode.ArmedOrEngaged())
      state.SkipWithError("the approach is not armed");
    // Termination runs while the modules are alive and the table is still filled.
    CXEQ::Execute(XEQ_TERMINATE, 0.1, 0);
    // The table outlives this function; without the clearing, a later benchmark in the same
    // process would find pointers to dead locals.
    for (auto& slot : ModuleDataTable) slot = nullptr;
  }
}
BENCHMARK(FlightControlFrame);

}  // namespace
