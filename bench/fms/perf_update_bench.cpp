// One per-frame performance update of the FMC (target: under 20 us): every
// speed, altitude and N1 limit from the entries and the aircraft state.
// range(0): 0 climbing through 20,000 ft, 1 on the runway before a take-off
// with an assumed temperature (the take-off N1 of three ratings as well).
#include <benchmark/benchmark.h>

#include "fms/guidance/cfmperf.h"

namespace {

void PerfUpdate(benchmark::State& state) {
  const bool takeoff = state.range(0) != 0;
  CFMPERF perf;
  PerfInputs& in = perf.in;
  in.airframeVariant = 800;
  in.engineVariant = 700;
  in.thrustRating[0] = 26;
  in.thrustRating[1] = 24;
  in.thrustRating[2] = 22;
  perf.Init(1, nullptr);
  in.grossWeight = 150;
  in.modelGrossWeight = 150000;
  in.costIndex = 80;
  in.cruiseAltitude = 35000;
  in.isaDeviationEntry = 5;
  in.takeoffFlap = 5;
  in.takeoffOat = 25;
  in.takeoffTemperature = 25;
  in.takeoffCg = 22;
  in.runwayHeading = 90;
  in.windDirection = 60;
  in.windSpeed = 12;
  in.runwaySlope = 0.5f;
  in.thrustReductionEnabled = 1;
  in.thrustReductionHeight = 1500;
  in.accelerationHeight = 3000;
  in.planTotalDistance = 900;
  in.planLegDistance = 850;
  in.selectedMach = 0.78f;
  in.maxOperatingSpeed = 340;
  if (takeoff) {
    in.onGround = 1;
    in.aircraftAltitude = 400;
    in.totalAirTemp = in.staticAirTemp = 25;
    in.machNumber = 0;
    in.assumedTemperature = 45;
  } else {
    in.onGround = 0;
    in.aircraftAltitude = 20000;
    in.heightAboveGround = in.heightAboveGroundCopy = 19000;
    in.totalAirTemp = -10;
    in.staticAirTemp = -20;
    in.machNumber = 0.62f;
    in.calibratedAirspeed = 290;
    in.fccModeCode = 14;
  }
  perf.Update();
  for (auto _ : state) {
    perf.Update();
    benchmark::DoNotOptimize(perf.out.activeN1Limit[0]);
  }
}
BENCHMARK(PerfUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
