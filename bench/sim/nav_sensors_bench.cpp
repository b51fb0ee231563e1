// One frame of every navigation sensor (input stages and steps: two of each
// unit, the marker receiver), on a world-size generated database, near an
// airport's ILS with both receivers, the DMEs and the ADFs tuned.
#include <benchmark/benchmark.h>

#include <memory>

#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwadf_pelnor_output.h"
#include "blocks/io/cshwmcp_output.h"
#include "blocks/io/cshwnav_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "exec/cxeq.h"
#include "exec/module_data_table.h"
#include "generator.h"
#include "lib/great_circle.h"
#include "ndb/nearby.h"
#include "ndb/store.h"
#include "sim/csnvadf.h"
#include "sim/csnvdme.h"
#include "sim/csnvgps.h"
#include "sim/csnviru.h"
#include "sim/csnvlrra.h"
#include "sim/csnvmkr.h"
#include "sim/csnvvhf.h"
#include "sim/cswrd.h"

namespace {

// The first airport with an ILS, in bucket order.
const NdbIls* FirstIls() {
  // Walks bucket by bucket and stops at the first airport with a nonzero ILS count. The null test
  // in the inner loop skips buckets without records.
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    const NdbAirport* airports = NdbDatabase.Bucket(NdbDatabase.airports, b);
    for (uint32_t i = 0; airports && i < NdbDatabase.airports.count[b]; ++i) {
      const NdbAirport& a = airports[i];
      // Returns the first ILS of that airport's list. The pointer leads into the database's own
      // storage, so it must not be used after the database is generated again.
      if (a.ilsCount > 0) return NdbDatabase.Get(a.ils, a.ilsCount);
    }
  }
  return nullptr;
}

// Sets up a fixed scene around one ILS, lets the executive run the sensors until they have
// settled, and then times whole run passes. Unlike a benchmark that calls the modules itself, this
// one includes the executive's cost.
void NavSensorFrame(benchmark::State& state) {
  if (!NdbGenerate(NdbDatabase, NdbGenOptions{})) {
    state.SkipWithError("the world database could not be generated");
    return;
  }
  const NdbIls* ils = FirstIls();
  if (!ils) {
    state.SkipWithError("no ILS in the world database");
    return;
  }
  double lat = ils->latitude, lon = ils->longitude;
  // Starts at the ILS and moves 10 out against its course, which puts the aircraft on the approach
  // side: a course of 90 gives a move along 270. lat and lon are both the start and the result.
  AVMgcMove(static_cast<float>(ils->course + 180.0f), 10.0f, &lat, &lon);
  // The call with 1 starts the set and the calls with 0 carry it on to completion. The tuning
  // below reads the set, so it must be finished first.
  NdbNearbyState nearby = NDBupdateNearby(lat, lon, 300.0f, 1);
  while (nearby != kNdbNearbyComplete) nearby = NDBupdateNearby(lat, lon, 300.0f, 0);
  const NdbNearbySets& sets = NdbDatabase.nearby;

  auto ios = std::make_unique<CIOSOutput>();
  auto fmc = std::make_unique<FmcOutputBlock>();
  CSENVOutput env{};
  // No module updates this block, so the aircraft stays in one place and every frame solves the
  // same geometry, in spite of the ground speed.
  env.latitude = lat;
  env.longitude = lon;
  env.altitude = env.sensorAltitude = env.heightAboveGround = 3000.0;
  CSAEROOutput aero{};
  aero.groundSpeed = 160.0;
  CSHWNAVOutput nav1{}, nav2{};
  nav1.frequency = ils->frequency;
  // The first entry is read only when the count is nonzero; otherwise a fixed frequency is tuned.
  nav2.frequency = sets.count[kNdbNearVhfs] ? sets.vhfs.entry[0]->frequency : 113.0;
  CSHWMCPOutput mcp{};
  CSHWADF_PELNOROutput adf{};
  adf.adf1Frequency = adf.adf2Frequency = sets.count[kNdbNearAdfs] ? sets.adfs.entry[0]->frequency : 400.0;
  adf.adf1Mode = adf.adf2Mode = 2;

  {
    // Declared before the sensors, so it outlives them.
    CXEQ executive;
    ModuleDataTable[kSlotCIOS] = ios.get();
    ModuleDataTable[kSlotCSFMFMC] = fmc.get();
    ModuleDataTable[kSlotCSENV] = &env;
    ModuleDataTable[kSlotCSAERO] = &aero;
    ModuleDataTable[kSlotCSHWNAV1] = &nav1;
    ModuleDataTable[kSlotCSHWNAV2] = &nav2;
    ModuleDataTable[kSlotCSHWMCP] = &mcp;
    ModuleDataTable[kSlotCSHWADF_PELNOR] = &adf;
    // Nothing here steps the sensors by hand: the executive's passes run them, so they must all
    // exist before the initialize pass.
    auto iru1 = std::make_unique<CSNVIRU>("CSNVIRU@cSIRU1", 0);
    auto iru2 = std::make_unique<CSNVIRU>("CSNVIRU@cSIRU2", 1);
    auto vhf1 = std::make_unique<CSNVVHF>("CSNVVHF@cSNVVHF1", 0);
    auto vhf2 = std::make_unique<CSNVVHF>("CSNVVHF@cSNVVHF2", 1);
    auto dme1 = std::make_unique<CSNVDME>("CSNVDME@cSNVDME1", 0);
    auto dme2 = std::make_unique<CSNVDME>("CSNVDME@cSNVDME2", 1);
    auto adf1 = std::make_unique<CSNVADF>("CSNVADF@cSADF1", 0);
    auto adf2 = std::make_unique<CSNVADF>("CSNVADF@cSADF2", 1);
    auto gps1 = std::make_unique<CSNVGPS>("CSNVGPS@cSGPS1", 0);
    auto gps2 = std::make_unique<CSNVGPS>("CSNVGPS@cSGPS2", 1);
    auto mkr = std::make_unique<CSNVMKR>();
    auto ra1 = std::make_unique<CSNVLRRA>("CSNVLRRA@cSLRRA1", 0);
    auto ra2 = std::make_unique<CSNVLRRA>("CSNVLRRA@cSLRRA2", 1);
    auto wrd1 = std::make_unique<CSWRD>("CSWRD@cSWRD1", 0);
    auto wrd2 = std::make_unique<CSWRD>("CSWRD@cSWRD2", 1);
    ModuleDataTable[kSlotCSNVIRU1] = &iru1->output;
    ModuleDataTable[kSlotCSNVIRU2] = &iru2->output;
    CXEQ::Execute(XEQ_INITIALIZE, 0.1, 0);
    // 40 passes of 0.1 make 4 seconds of simulated time before the clock starts.
    for (int i = 0; i < 40; ++i) CXEQ::Execute(XEQ_RUN, 0.1, 0);  // searches done, idents shown
    for (auto _ : state) CXEQ::Execute(XEQ_RUN, 0.1, 0);
    // Without a received station the frame would be cheaper than the one meant to be measured, so
    // the result is rejected.
    if (vhf1->output.navStatus < 2) state.SkipWithError("receiver 1 received no station");
    CXEQ::Execute(XEQ_TERMINATE, 0.1, 0);
  }
  // The table is global and still points at blocks of this function, so it is cleared before they
  // go out of scope.
  for (const void*& slot : ModuleDataTable) slot = nullptr;
}
BENCHMARK(NavSensorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
