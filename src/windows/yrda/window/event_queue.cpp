/*
 * Keeps panel events in arrival order in a fixed array in the window state, with the oldest in
 * slot 0. A second array, moved in step with it, holds the panel pointer of each event. Posting
 * writes at the count, and taking copies slot 0 out and moves the rest down.
 */
#include "windows/yrda/window/event_queue.h"

#include <cstring>

#include "exec/fixed_text.h"
#include "windows/yrda/core/panel_record.h"

void YRDApostEvent(YRDA_PANEL* panel, uint8_t kind, int32_t hotspot, int32_t x, int32_t y) {
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  const int32_t at = s.eventCount < 0 ? 0 : s.eventCount;
  YRDA_EVENT& e = s.events[at];
  e.kind = kind;
  TextCopy(e.panelName, panel ? TextView(panel->name) : "");
  e.panel = panel ? 1 : 0;
  s.eventPanels[at] = panel;
  if (kind == kYrdaEventPressed || kind == kYrdaEventReleased || kind == kYrdaEventTurned) {
    e.hotspot = hotspot;
    // An index outside the panel's hotspots is still stored, but its action index becomes 0.
    const bool valid = panel && panel->hotspots && hotspot >= 0 && hotspot < panel->hotspotCount;
    e.actionIndex = valid ? panel->hotspots[hotspot].actionIndex : 0;
  }
  if (kind == kYrdaEventOpened || kind == kYrdaEventTurned) {
    e.x = x;
    e.y = y;
  }
  // At slot 49 the count becomes 50; at slot 50 it stays 50, so writing does not go past the spare
  // slot.
  s.eventCount = static_cast<int8_t>(at + 1 > kYrdaEventsWaiting ? kYrdaEventsWaiting : at + 1);
}

void YRDApostOpened(YRDA_PANEL* panel, int32_t x, int32_t y) {
  YRDApostEvent(panel, kYrdaEventOpened, 0, x, y);
}

const YRDA_EVENT* YRDAnextEvent() {
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  // Cleared before the test, so after a call that finds nothing YRDAeventPanel gives null.
  s.taken = YRDA_EVENT{};
  s.takenPanel = nullptr;
  // Kind 0 marks a free slot, so an event has to be posted with another kind to be seen.
  if (s.events[0].kind == 0) return nullptr;
  s.taken = s.events[0];
  s.takenPanel = s.eventPanels[0];
  s.events[0].kind = 0;
  const int32_t count = s.eventCount < 0 ? 0 : s.eventCount;
  for (int32_t i = 1; i < count && i < kYrdaEventSlots; ++i) {
    s.events[i - 1] = s.events[i];
    s.eventPanels[i - 1] = s.eventPanels[i];
  }
  if (s.eventCount > 0) --s.eventCount;
  // Frees the slot left over at the end: with three waiting, two move down and slot 2 is cleared.
  // After the last event this is slot 0, which the test above then reads as empty.
  s.events[s.eventCount] = YRDA_EVENT{};
  s.eventPanels[s.eventCount] = nullptr;
  return &s.taken;
}

YRDA_PANEL* YRDAeventPanel() { return YRDAwindowState().takenPanel; }

int32_t YRDAeventCount() { return YRDAwindowState().eventCount; }

void YRDAclearEvents() {
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  for (YRDA_EVENT& e : s.events) e = YRDA_EVENT{};
  for (YRDA_PANEL*& p : s.eventPanels) p = nullptr;
  s.eventCount = 0;
  // The last taken panel is dropped too, so YRDAeventPanel cannot return one from before the
  // clearing.
  s.takenPanel = nullptr;
}
