// One frame of the aerodynamics, environment and engine modules, the
// pitot-static systems and the air-data computers (input stages and steps)
// in a climbing, turning flight with thrust, wind and a full nearby airport
// set.
#include <benchmark/benchmark.h>

#include <memory>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/io/cshwthr_output.h"
#include "blocks/ios/cios_output.h"
#include "exec/module_data_table.h"
#include "ndb/store.h"
#include "sim/csaero.h"
#include "sim/cseng.h"
#include "sim/csenv.h"
#include "sim/cslfi.h"
#include "sim/csnvadc.h"
#include "sim/csnvpitot.h"

namespace {

// Wires the modules together through ModuleDataTable, places the aircraft, and then times one pass
// of input stages and steps per iteration. The control inputs are fixed blocks, while the modules
// read one another's results through the table. The table must be filled before the initialize
// pass, and both it and the nearby set are emptied at the end, because they are global and hold
// plain pointers.
void AircraftFrame(benchmark::State& state) {
  auto ios = std::make_unique<CIOSOutput>();
  // The reposition fields start at their no-value marks, so only the reposition below supplies a
  // position.
  ios->repositionAltitude = kEnvNoAltitude;
  ios->repositionHeading = ios->repositionLatitude = ios->repositionLongitude = ios->repositionSpeed =
      kEnvNoPosition;
  ios->pressureInHg = 29.92;
  ios->weatherTableA[1] = 20000;
  ios->weatherTableB[0] = 270;
  ios->weatherTableC[0] = 10;
  ios->weatherTableB[1] = 300;
  ios->weatherTableC[1] = 60;
  ios->engineCommand = 1;
  CSHWTHROutput thr{};
  thr.leverPercent[0] = thr.leverPercent[1] = 70;
  CSAPFCCOutput fcc{};
  fcc.vsCommandOut = 1500;
  fcc.turnRateOut = 1.0;

  // A full nearby airport set to walk for the nearest airport.
  static NdbAirport airports[50];
  NdbNearbySets& near = NdbDatabase.nearby;
  for (int i = 0; i < 50; ++i) {
    // The airports run diagonally from 47.0, 8.0 to 49.45, 9.47, so the start at 47.5, 8.5 lies
    // among them.
    airports[i].latitude = 47.0f + 0.05f * static_cast<float>(i);
    airports[i].longitude = 8.0f + 0.03f * static_cast<float>(i);
    airports[i].elevation = 1000.0f + static_cast<float>(i);
    // The set stores addresses only, which is why the array is static and the entries are cleared
    // at the end.
    near.airports.entry[i] = &airports[i];
  }
  near.count[kNdbNearAirports] = 50;

  {
    // Declared first in this scope, so the executive is destroyed last, after the modules.
    CXEQ executive;
    CSLFI tables;
    auto aero = std::make_unique<CSAERO>();
    auto env = std::make_unique<CSENV>();
    auto eng = std::make_unique<CSENG>();
    auto left = std::make_unique<CSNVPITOT>("CSNVPITOT@cSNVPITOT_LEFT", 1);
    auto right = std::make_unique<CSNVPITOT>("CSNVPITOT@cSNVPITOT_RIGHT", 2);
    auto adc1 = std::make_unique<CSNVADC>("CSNVADC@cSNVADC1", 1);
    auto adc2 = std::make_unique<CSNVADC>("CSNVADC@cSNVADC2", 2);
    ModuleDataTable[kSlotCIOS] = ios.get();
    ModuleDataTable[kSlotCSHWTHR] = &thr;
    ModuleDataTable[kSlotCSENG] = &eng->output;
    ModuleDataTable[kSlotCSNVPITOT_LEFT] = &left->output;
    ModuleDataTable[kSlotCSNVPITOT_RIGHT] = &right->output;
    ModuleDataTable[kSlotCSNVADC1] = &adc1->output;
    ModuleDataTable[kSlotCSNVADC2] = &adc2->output;
    ModuleDataTable[kSlotCSAPFCC1] = &fcc;
    ModuleDataTable[kSlotCSAERO] = &aero->output;
    ModuleDataTable[kSlotCSENV] = &env->output;
    CXEQ::Execute(XEQ_INITIALIZE, 0.1, 0);
    // The request is held for a single run pass and then dropped, so the flight moves on freely
    // from the new position.
    ios->reposition = 1;
    ios->repositionLatitude = 47.5;
    ios->repositionLongitude = 8.5;
    ios->repositionAltitude = 5000;
    ios->repositionSpeed = 250;
    ios->repositionHeading = 90;
    CXEQ::Execute(XEQ_RUN, 0.1, 0);
    ios->reposition = 0;
    for (auto _ : state) {
      // The stages are called directly instead of through CXEQ::Execute, which keeps the
      // executive's own cost out of the timing. Each input stage runs just before the step that
      // uses it.
      CSAEROreadInputs();
      aero->Run(XEQ_RUN, 0.1);
      CSENVreadInputs();
      env->Run(XEQ_RUN, 0.1);
      CSENGreadInputs();
      eng->Run(XEQ_RUN, 0.1);
      CSNVPITOTreadInputs1();
      left->Run(XEQ_RUN, 0.1);
      CSNVPITOTreadInputs2();
      right->Run(XEQ_RUN, 0.1);
      CSNVADCreadInputs1();
      adc1->Run(XEQ_RUN, 0.1);
      CSNVADCreadInputs2();
      adc2->Run(XEQ_RUN, 0.1);
      benchmark::DoNotOptimize(env->output.latitude);
      benchmark::DoNotOptimize(adc2->output.pressureAltitude);
      // Keep the flight in range: back down every few minutes of climb.
      if (env->output.altitude > 30000) env->altitudeState = 5000;
    }
    CXEQ::Execute(XEQ_TERMINATE, 0.1, 0);
    // Cleared while the modules still exist, so the table never points at a destroyed output.
    for (auto& slot : ModuleDataTable) slot = nullptr;
  }
  // The count goes to zero before the entries go null, so it never covers a null entry.
  near.count[kNdbNearAirports] = 0;
  for (auto& entry : near.airports.entry) entry = nullptr;
}
BENCHMARK(AircraftFrame);

}  // namespace
