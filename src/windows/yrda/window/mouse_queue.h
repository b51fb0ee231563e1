#pragma once
// The mouse queue: presses, releases and moves on panel windows, taken by
// the panel host one a frame; and the zoom requests of virtual panels.
#include <cstdint>

#include "windows/yrda/window/window_state.h"

// Least time between a client press and a caption press that counts as a
// double-click of the layout editor, ms.
constexpr uint32_t kYrdaCaptionDoubleClickMinMs = 20;

// Takes a mouse message of a panel window: 1 when handled (nothing else is
// to happen), 0 when it wants default processing.
intptr_t YRDAmouseQueue(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// The wheel over a virtual panel: direction 0 asks for half size, any other
// for full size.
void YRDAwheelZoom(int32_t direction);
// Appends a left press (kYrdaActionPress) or release (kYrdaActionRelease)
// at a point in the window's client pixels, past the lesson's lock; false,
// nothing queued, when every slot is taken.
bool YRDAmouseQueuePress(void* window, uint8_t action, int16_t x, int16_t y);
// Takes the oldest entry (and its window) off the queue; false when empty.
bool YRDAmouseTake(YRDA_MOUSEEVENT* entry, void** window);
// Entries waiting.
int32_t YRDAmouseCount();
// The window of entry i, or null.
void* YRDAmouseWindow(int32_t i);
