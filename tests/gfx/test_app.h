#pragma once
// The one GUI application of the test process, through the platform layer;
// without a display the tests draw on Qt's off-screen platform. It is shut
// down when the tests end.
#include "platform/main_window.h"

bool TestApp();
