// Cost of the lookups that every model makes many times a frame: table
// lookups over the built-in performance data and the standard atmosphere.
#include <benchmark/benchmark.h>

#include "lib/lfi.h"
#include "lib/perf.h"
#include "lib/performance_data.h"

namespace {

// Times single lookups, with each table built before its timed loop and freed after it, so that
// only the lookup and the stepping of the arguments are measured. The arguments move every
// iteration and fall back to their start once past a limit, so one cached cell cannot serve the
// whole run.
void BM_LFIgety2D(benchmark::State& state) {
  LFItable* t = LFIinit(kIdleSource);
  float x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LFIgety(t, x, 0));
    // The limit is tested before the step, so x passes it once: 39627 goes on to 40404, which is
    // looked up, and then x returns to 0.
    x = x > 40000 ? 0 : x + 777;
  }
  LFIfree(t);
}
BENCHMARK(BM_LFIgety2D);

void BM_LFIgety3D(benchmark::State& state) {
  LFItable* t = LFIinit(kEngineSource);
  float x = 300, z = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LFIgety(t, x, z));
    // x takes 29 values (300 to 9008) and z takes 34 (0 to 40722), so the pairs repeat only after
    // 986 lookups.
    x = x > 9000 ? 300 : x + 311;
    z = z > 40000 ? 0 : z + 1234;
  }
  LFIfree(t);
}
BENCHMARK(BM_LFIgety3D);

// The steps walk the whole range of every axis so the scans are not all short.
void BM_LFI4Dgety(benchmark::State& state) {
  LFItable4D* t = LFIinit4D(kThrust800Source);
  float x = 2000, z = -4800, w = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LFI4Dgety(t, x, z, w));
    x = x > 20000 ? 2000 : x + 913;
    z = z > 6000 ? -4800 : z + 537;
    w = w > 40000 ? 0 : w + 1711;
  }
  LFIfree4D(t);
}
BENCHMARK(BM_LFI4Dgety);

void BM_LFI4Dgetx(benchmark::State& state) {
  LFItable4D* t = LFIinit4D(kThrust800Source);
  float y = 0.3f, z = -4000, w = 500;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LFI4Dgetx(t, y, z, w));
    y = y > 0.85f ? 0.3f : y + 0.037f;
    z = z > 5000 ? -4000 : z + 537;
    w = w > 39000 ? 500 : w + 1711;
  }
  LFIfree4D(t);
}
BENCHMARK(BM_LFI4Dgetx);

void BM_LFI4Dgetz(benchmark::State& state) {
  LFItable4D* t = LFIinit4D(kThrust800Source);
  float x = 3000, y = 0.4f, w = 500;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LFI4Dgetz(t, x, y, w));
    x = x > 15000 ? 3000 : x + 913;
    y = y > 0.85f ? 0.4f : y + 0.037f;
    w = w > 39000 ? 500 : w + 1711;
  }
  LFIfree4D(t);
}
BENCHMARK(BM_LFI4Dgetz);

void BM_IsaAtmosphere(benchmark::State& state) {
  double altitude = 0, t, theta, delta, sigma;
  for (auto _ : state) {
    IsaAtmosphere(altitude, 5, &t, &theta, &delta, &sigma);
    benchmark::DoNotOptimize(sigma);
    // The altitude takes 46 values, 0 to 45585.
    altitude = altitude > 45000 ? 0 : altitude + 1013;
  }
}
BENCHMARK(BM_IsaAtmosphere);

}  // namespace
