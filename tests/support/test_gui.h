#pragma once
// The GUI application of a test program: the platform layer's own, started
// as the program starts it. Without a display Qt's off-screen platform
// stands in.
#include "platform/main_window.h"

// Starts it for the running test; it ends once that test has ended (after
// its fixture is gone), so that the next test begins on a fresh one.
bool TestGui();
// Starts it for the rest of the program: it ends when the tests have ended.
bool TestGuiForProgram();

// How long a test waits on the window system (a window exposed or active, a
// focus, a paint, a tooltip): a loaded machine can take seconds.
inline constexpr int kTestGuiWaitMs = 30000;
