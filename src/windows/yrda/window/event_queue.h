#pragma once
// The panel event queue: what happened on the panels, for the panel host.
#include <cstdint>

#include "windows/yrda/window/window_state.h"

struct YRDA_PANEL;

// Queues an event of kind for the panel (for pressed, released and turned
// events the hotspot index and its current action index, for opened the
// position, for turned the notches in x).
// At most 50 wait: while 50 wait a new event lands in the spare slot and the
// next one overwrites it.
void YRDApostEvent(YRDA_PANEL* panel, uint8_t kind, int32_t hotspot = 0, int32_t x = 0, int32_t y = 0);
void YRDApostOpened(YRDA_PANEL* panel, int32_t x, int32_t y);
// A copy of the oldest event, taken off the queue (valid until the next
// call), or null when none waits.
const YRDA_EVENT* YRDAnextEvent();
// The panel of the event YRDAnextEvent gave last, or null.
YRDA_PANEL* YRDAeventPanel();
// Events now waiting.
int32_t YRDAeventCount();
// Empties the queue (a panel tree was loaded: events of the old one must not
// reach the new).
void YRDAclearEvents();
