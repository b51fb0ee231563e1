#include "test_app.h"

#include <gtest/gtest.h>

#include <cstdlib>

bool TestApp() {
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "gfx_tests";
  static char* argv[] = {name, nullptr};
  return PlatformInitGui(argc, argv);
}

namespace {
// The application goes before the process's exit handlers run, as in the program.
class GuiEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { PlatformShutdownGui(); }
};
[[maybe_unused]] ::testing::Environment* const g_gui =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);
}  // namespace
