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
// The pointer's window (a QWidget), null before its first showing.
void* PlatformLessonPointerWindow();

// Hint frames now shown, for tests.
int32_t PlatformHintFrameCount();

// A hotspot's outline over window, its points in that window's client
// coordinates (x, y pairs): the polygon of all points, or with ellipse the
// ellipse in the rectangle of the first and third points. A child widget
// that lets the mouse through; key names it for PlatformHideHotspotOutline.
void PlatformShowHotspotOutline(const void* key, void* window, const int32_t* xy, int32_t count, bool ellipse,
                                int32_t width, uint32_t colour);
void PlatformHideHotspotOutline(const void* key);
// The comment box of a hotspot: a tip at a screen point; null text hides it.
void PlatformShowHotspotComment(const char* text, int32_t x, int32_t y);
// Hotspot outlines now shown, for tests.
int32_t PlatformHotspotOutlineCount();

// The surface an author draws a hotspot on: it covers window's client area
// and takes its mouse (kind 1 press, 2 move, 3 release, 4 double click; the
// point in client coordinates), and draws the shape it is given, closed or
// open, with a ring around every point when asked. Only one at a time.
using PlatformHotspotMouse = void (*)(int32_t kind, int32_t x, int32_t y);
bool PlatformOpenHotspotEditor(void* window, PlatformHotspotMouse mouse);
void PlatformHotspotEditorShape(const int32_t* xy, int32_t count, bool ellipse, bool closed, bool handles,
                                int32_t width, uint32_t colour);
// The pointer's look: 0 arrow, 1 move, 2 left-right, 3 up-down, 4 and 5
// the two diagonals.
void PlatformHotspotEditorCursor(int32_t look);
void PlatformCloseHotspotEditor();
bool PlatformHotspotEditorOpen();
