// One frame of the display electronics unit without formats (input stage,
// step with the navigation display's preparation, published block) with
// every block it reads present, the weather radar's outlines, an active
// route of 100 legs and the nearby lists filled. Target: under 50
// microseconds.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwdu_output.h"
#include "blocks/io/cshwecp_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnviru_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "blocks/sim/csnvvhf_output.h"
#include "blocks/sim/cswrd_output.h"
#include "deu/cseideu.h"

namespace {

// Fills the input blocks with a busy but constant picture, publishes them, and times the input
// stage together with the unit's run step. The blocks are locals and the unit is driven directly
// through Dispatch, not through the executive. No run frame precedes the loop, so the first timed
// frame is also the unit's first.
void DeuFrame(benchmark::State& state) {
  auto ios = std::make_unique<CIOSOutput>();
  std::memset(ios.get(), 0, sizeof(CIOSOutput));
  auto fmc = std::make_unique<FmcOutputBlock>();
  std::memset(fmc.get(), 0, sizeof(FmcOutputBlock));
  fmc->pageValueOut = 140.0f;
  fmc->routeImageCounts[0] = 100;
  // The legs run diagonally north-east in steps of 0.1 degree: entry 0 is at 45.0, 7.0 and entry
  // 99 at 54.9, 16.9. Each fix sits on its leg's first point, with times 600 apart.
  for (int i = 0; i < 100; ++i) {
    FmcMapRouteEntry& e = fmc->routeImages[0][i];
    e.point1Lat = 45.0f + i * 0.1f;
    e.point1Lon = 7.0f + i * 0.1f;
    e.fixLat = e.point1Lat;
    e.fixLon = e.point1Lon;
    e.predictedTime = 600.0f * i;
  }
  // Navaids run north along longitude 8 and airports east along latitude 46, each up to 0.49
  // degree away, so the two lists meet only at entry 0.
  for (int i = 0; i < 50; ++i) {
    fmc->nearbyNavaids[i].latitude = 46.0f + i * 0.01f;
    fmc->nearbyNavaids[i].longitude = 8.0f;
    fmc->nearbyAirports[i].latitude = 46.0f;
    fmc->nearbyAirports[i].longitude = 8.0f + i * 0.01f;
  }
  CSENVOutput env{};
  CSNVIRUOutput iru[2]{};
  CSNVADCOutput adc[2]{};
  CSNVVHFOutput vhf[2]{};
  CSNVLRRAOutput lrra[2]{};
  CSHWDUOutput du[2]{};
  CSHWFLPOutput flap{};
  CSHWECPOutput ecp{};
  CSWRDOutput radar{};
  // Only the counts are set; the outline points themselves keep their zero values.
  for (int l = 0; l < 4; ++l) radar.cellPointCount[l] = 20;
  radar.modeIs1 = 1;
  ecp.wxr = 1;
  flap.handle = 5;
  ecp.statusB = 3;
  ecp.statusC = 3;
  // Both sides get the same readings, so neither sensor set differs from the other.
  for (int s = 0; s < 2; ++s) {
    adc[s].calibratedAirspeed = 210.0;
    adc[s].baroAltitude = 8000.0;
    iru[s].magneticHeading = iru[s].trueHeading = 90.0f;
    vhf[s].frequency = 113.9f;
    vhf[s].bearing = 45.0f;
    vhf[s].valid = 1;
    lrra[s].radioAltitude = 2500.0;
    du[s].channel.configured = du[s].channel.enabled = 1;
    du[s].channel.width = du[s].channel.height = 360;
  }
  CXEQ exec;
  CSEIDEU unit("CSEIDEU@cSDEU1", CSEIDEUreadInputs, XEQ_RATE_EVERY_FRAME, 0);
  ModuleDataTable[kSlotCIOS] = ios.get();
  ModuleDataTable[kSlotCSENV] = &env;
  ModuleDataTable[kSlotCSNVIRU1] = &iru[0];
  ModuleDataTable[kSlotCSNVIRU2] = &iru[1];
  ModuleDataTable[kSlotCSNVADC1] = &adc[0];
  ModuleDataTable[kSlotCSNVADC2] = &adc[1];
  ModuleDataTable[kSlotCSNVVHF1] = &vhf[0];
  ModuleDataTable[kSlotCSNVVHF2] = &vhf[1];
  ModuleDataTable[kSlotCSNVLRRA1] = &lrra[0];
  ModuleDataTable[kSlotCSNVLRRA2] = &lrra[1];
  ModuleDataTable[kSlotCSHWDUCO] = &du[0];
  ModuleDataTable[kSlotCSHWDUCI] = &du[1];
  ModuleDataTable[kSlotCSHWFLP] = &flap;
  ModuleDataTable[kSlotCSHWECP] = &ecp;
  ModuleDataTable[kSlotCSFMFMC] = fmc.get();
  // Both radar slots share one block, so the two sides show the same outlines.
  ModuleDataTable[kSlotCSWRD1] = &radar;
  ModuleDataTable[kSlotCSWRD2] = &radar;
  ModuleDataTable[kSlotCSEIDEU] = &unit.output;
  // The input stage runs before initialisation too, so that step already finds the published
  // inputs.
  CSEIDEUreadInputs();
  unit.Dispatch(XEQ_INITIALIZE, 0.1);
  for (auto _ : state) {
    CSEIDEUreadInputs();
    benchmark::DoNotOptimize(unit.Dispatch(XEQ_RUN, 0.1));
  }
  // Empties the whole table before the locals it points to are destroyed.
  ModuleDataTable = {};
}
BENCHMARK(DeuFrame);

}  // namespace
