/*
 * Holds the one shared window state, built on first use, and offers a full reset and a narrower
 * clearing for when panels are freed.
 */
#include "windows/yrda/window/window_state.h"

namespace {
YRDA_WINDOWSTATE Initial() {
  YRDA_WINDOWSTATE s{};
  s.windowReuse = 1;
  s.repeatTimer = 1.0f;
  return s;
}
}  // namespace

YRDA_WINDOWSTATE& YRDAwindowState() {
  static YRDA_WINDOWSTATE state = Initial();
  return state;
}

void YRDAresetWindowState() { YRDAwindowState() = Initial(); }

// Drops the pointers to panels and hotspots with their counts; the edit mode, painting fields and
// guards keep their values.
void YRDAforgetPanelState() {
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  for (YRDA_EVENT& e : s.events) e = YRDA_EVENT{};
  for (YRDA_PANEL*& p : s.eventPanels) p = nullptr;
  s.eventCount = 0;
  s.taken = YRDA_EVENT{};
  s.takenPanel = nullptr;
  s.pressedPanel = nullptr;
  s.pressedHotspot = nullptr;
  s.pressedIndex = 0;
  s.repeatState = 0;
  s.selectedPanel = nullptr;
  s.editPanel = nullptr;  // the key procedure searches the next tree afresh
  s.hoverCount = 0;
  s.hoverWindow = nullptr;
  s.hoverCalls = 0;
  s.mouseCount = 0;
  for (void*& w : s.mouseWindows) w = nullptr;
}
