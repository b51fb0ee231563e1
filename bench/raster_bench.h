#pragma once
// Benchmarks that draw through the raster driver, which sits in the build root.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_app.h"
#include "gfx/qsd.h"
#include "platform/dynamic_library.h"

// The application and the raster driver; false, with the benchmark skipped,
// when there is no display or no driver.
inline bool LoadRasterDriver(benchmark::State& state) {
  if (!BenchApp()) {
    state.SkipWithError("no display");
    return false;
  }
  // The driver libraries sit in the build root, one folder above the benchmarks.
  const std::string folder = std::string(PlatformExecutableFolder()) + "/..";
  if (QSDloadDriverFrom(nullptr, nullptr, 1, folder.c_str()) != 1) {
    state.SkipWithError("driver not loaded");
    return false;
  }
  return true;
}
