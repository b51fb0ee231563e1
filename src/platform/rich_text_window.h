#pragma once
// The window of a Rich Text event over the main window: one page of
// formatted text inside margins, on a colour, on a picture, or over whatever
// lies behind (fully, or blended so the text is darkened by what is under
// it). A child widget of the host composited by the toolkit; nothing reads
// or draws on the screen.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/canvas.h"
#include "platform/overlay_window.h"
#include "platform/rich_text.h"

struct PlatformRichWindowSpec {
  void* host = nullptr;                // the window it lies over (the main window)
  PlatformRect client;                 // client area in the host's client coordinates
  bool frame = false;                  // a thin frame around the client area
  int type = 1;                        // 1 on a colour, 2 transparent, 3 blended
  uint32_t background = 0xFFFFFF;      // 0x00BBGGRR, for type 1 without a picture
  std::vector<unsigned char> picture;  // BMP or JPEG bytes drawn at (0, 0) at their own size
  PlatformRichText text;
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // margins inside the client area, px
  bool okButton = false;                             // an "OK" button centred at the bottom
  std::function<void()> ok;                          // the "OK" button pressed
  // Mouse presses, moves and releases over the window; null: clicks go nowhere.
  std::function<void(PlatformOverlayMouse, int32_t x, int32_t y)> mouse;
};

// Null when no window can be made (no GUI).
void* PlatformRichWindowOpen(const PlatformRichWindowSpec& spec);
// New contents or placement for an open window; false when it is gone.
bool PlatformRichWindowUpdate(void* window, const PlatformRichWindowSpec& spec);
bool PlatformRichWindowShown(void* window);
// Brings every rich text window back above the host's other children.
void PlatformRichWindowRaiseAll();
void PlatformRichWindowClose(void* window);
