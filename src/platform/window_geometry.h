#pragma once
// Where windows lie: client areas against the screen, placing a window by its
// client area, and whether a handle still names a shown window. A handle is
// the address of a QWidget (platform/host_window.h); one already destroyed
// is recognised as such, never followed.
#include "platform/canvas.h"

// True when the handle names a live window.
bool PlatformWindowExists(void* window);
// True when the handle names a live window that is visible.
bool PlatformWindowShown(void* window);
// A point of the window's client area on the screen, and back. A handle
// that names no window leaves the point as it is.
void PlatformClientToScreen(void* window, int32_t* x, int32_t* y);
void PlatformScreenToClient(void* window, int32_t* x, int32_t* y);
// The window's client area in its own coordinates (0, 0 at the top left).
PlatformRect PlatformClientRect(void* window);
// Moves and sizes the window so that its client area covers the rectangle
// (in its parent's client coordinates, or the screen's for a window of its
// own), then raises it; repaint redraws it at once.
void PlatformMoveWindowClient(void* window, int32_t x, int32_t y, int32_t width, int32_t height,
                              bool repaint);
