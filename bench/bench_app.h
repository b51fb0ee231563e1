#pragma once
// The one GUI application of a benchmark process; without a display the
// benchmarks draw on Qt's off-screen platform.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/main_window.h"

inline bool BenchApp() {
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "tarven_bench";
  static char* argv[] = {name, nullptr};
  return PlatformInitGui(argc, argv);
}

// A benchmark program's main: the application goes once every benchmark has
// run, before the exit handlers.
inline int BenchGuiMain(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PlatformShutdownGui();
  return 0;
}
