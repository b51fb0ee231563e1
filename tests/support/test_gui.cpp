#include "support/test_gui.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define TARVEN_TEST_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVEN_TEST_LEAK_CHECK 1
#endif
#endif
#ifdef TARVEN_TEST_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

bool g_endAfterTest = false;

bool Start() {
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "tarven_tests";
  static char* argv[] = {name, nullptr};
  return PlatformInitGui(argc, argv);
}

// The application goes before the process's exit handlers run, as in the
// program, and a test's own one before the next test.
class EndAfterTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (!g_endAfterTest) return;
    g_endAfterTest = false;
    PlatformShutdownGui();
  }
  // Leaks are looked for once the application has gone, before the exit
  // handlers run: at exit Qt's D-Bus thread (started by the accessibility
  // bridge of every GUI process) may still be letting go of its own data,
  // which would otherwise be reported now and then as a leak.
  void OnTestProgramEnd(const ::testing::UnitTest&) override {
#ifdef TARVEN_TEST_LEAK_CHECK
    __lsan_do_leak_check();
#endif
  }
};
class EndAfterProgram : public ::testing::Environment {
 public:
  void TearDown() override { PlatformShutdownGui(); }
};
[[maybe_unused]] const bool g_registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new EndAfterTest);
  ::testing::AddGlobalTestEnvironment(new EndAfterProgram);
  return true;
}();

}  // namespace

bool TestGui() {
  g_endAfterTest = true;
  return Start();
}

bool TestGuiForProgram() {
  g_endAfterTest = false;
  return Start();
}
