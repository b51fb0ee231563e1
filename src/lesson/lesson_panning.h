#pragma once
// The WPD Panning event: scrolls a virtual panel to a stored view, in one
// frame or gradually at the event's speed.
#include <cstdint>

#include "lesson/lesson_records.h"

// Mode 1 start and 0 step both perform one step; -1 stops. 1 once the view
// is reached (or cannot be), 0 while the panel scrolls.
uint8_t QLPE_PanningEvPlay(QLPE_WpdPanningPart* part, int mode);
