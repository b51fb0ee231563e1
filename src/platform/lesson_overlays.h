#pragma once
// What lessons draw over the panels: the hint frame around an expected
// keystroke, a child widget of the window it lies over, and the
// demonstration pointer, a small window that lets the mouse through.
#include <cstdint>

// A frame of the given pen width and colour (0x00BBGGRR) around a screen
// rectangle grown by inflate on every side, held 2 px inside the client
// area of window (null: the window under the rectangle's top-left corner).
// False when there is no window there.
bool PlatformShowHintFrame(void* window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                           int32_t inflate, int32_t width, uint32_t colour);
void PlatformEraseHintFrames();

// The demonstration pointer at a screen point (its tip): mode 1 shows, 0
// moves, -1 hides. Shown only while the point lies over the main window.
void PlatformLessonPointer(int32_t mode, int32_t x, int32_t y);

// Hint frames now shown, for tests.
int32_t PlatformHintFrameCount();
