#pragma once
// The one GUI application of a benchmark process; without a display the
// benchmarks draw on Qt's off-screen platform.
#include <cstdlib>

#include "platform/main_window.h"

inline bool BenchApp() {
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "tarven_bench";
  static char* argv[] = {name, nullptr};
  return PlatformInitGui(argc, argv);
}
