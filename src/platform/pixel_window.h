#pragma once
// A window over the host whose whole picture the caller paints into a pixel
// buffer (0x00RRGGBB), and which reports the pointer: moves, presses and
// releases in its client pixels. Opening one never waits.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/text_window.h"

struct PlatformPixelWindowHooks {
  // Fills pixels (width x height, row by row) with the window's picture.
  std::function<void(int32_t width, int32_t height, std::vector<uint32_t>* pixels)> paint;
  std::function<void(int32_t x, int32_t y)> move, press, release;
  // Called every period of the window's timer while it runs.
  std::function<void()> tick;
  // A framed window moved or sized by the user: its client rectangle in the
  // host's client coordinates.
  std::function<void(const PlatformRect& client)> placed;
};

// Null when no window can be made (no GUI).
void* PlatformPixelWindowOpen(void* host, const PlatformRect& client, PlatformPixelWindowHooks hooks);
// The same with a caption and a sizing border, a window of its own kept
// over the host; client is in the host's client coordinates.
void* PlatformPixelWindowOpenFramed(void* host, const PlatformRect& client, const char* caption,
                                    PlatformPixelWindowHooks hooks);
void PlatformPixelWindowPlace(void* window, const PlatformRect& client);
// The pointer's look over the window: 0 arrow, 1 move, 2 left-right,
// 3 up-down, 4 top-left to bottom-right, 5 top-right to bottom-left.
void PlatformPixelWindowCursor(void* window, int shape);
// A rubber-band frame over the window's picture (client pixels, both
// corners inside); null takes it away.
void PlatformPixelWindowBand(void* window, const PlatformRect* frame);
void PlatformPixelWindowRepaint(void* window);
bool PlatformPixelWindowShown(void* window);
// Starts the window's timer with the period in ms, or stops it with 0.
void PlatformPixelWindowTimer(void* window, int32_t periodMs);
// A handle already gone does nothing.
void PlatformPixelWindowClose(void* window);

// Draws a text (lines at line feeds, carriage returns dropped) into a pixel
// buffer, inside the rectangle, aligned 0 left, 1 centre, 2 right; nothing
// without a GUI.
void PlatformDrawTextOnPixels(std::vector<uint32_t>* pixels, int32_t width, int32_t height, const char* text,
                              const PlatformRect& area, const PlatformTextFont& font, PlatformColour colour,
                              int32_t alignment);

// Test seam: a press and a release of the left button at the client point,
// delivered as the system would.
void PlatformPixelWindowClick(void* window, int32_t x, int32_t y);
