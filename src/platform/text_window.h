#pragma once
// The small text windows lessons lay over the main window: a message in a
// chosen font, colour and alignment, on a filled or see-through background,
// optionally over a picture and with an OK button. Opening one never waits:
// the frame opens it, asks each frame whether it is still up, and closes it.
// The window closes itself on its OK button and on Esc.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"

struct PlatformTextFont {
  std::string family;  // empty: the system's font
  int32_t height = 0;  // character height in px; 0: the system's
  int32_t weight = 400;
  bool italic = false, underline = false, strikeOut = false;
};

struct PlatformTextWindowSpec {
  void* host = nullptr;  // the window it lies over (the main window); null: a window of its own
  PlatformRect client;   // client area in the host's client coordinates
  bool filled = true;    // background filled; else nothing under the text is painted
  bool okButton = false;
  std::string text;  // lines separated by line feeds; drawn without wrapping
  PlatformTextFont font;
  PlatformColour textColour, backColour;
  int32_t alignment = 1;               // 0 left, 1 centre, 2 right
  std::vector<unsigned char> picture;  // BMP or JPEG bytes drawn at the top-left corner; empty: none
  // Not empty: a window of its own with this caption and a sizing border,
  // kept over the host, which the user moves and sizes (placed gets its
  // client area in the host's client coordinates); released is called on a
  // button release in it. Only at opening.
  std::string caption;
  std::function<void(const PlatformRect& client)> placed;
  std::function<void()> released;
};

struct PlatformTextMetrics {
  int32_t charHeight = 0, averageCharWidth = 0;
  int32_t okButtonHeight = 0;
};
PlatformTextMetrics PlatformMeasureTextFont(const PlatformTextFont& font);
// The width in px of one line of text in the font.
int32_t PlatformTextLineWidth(const PlatformTextFont& font, const std::string& line);

// True when the bytes are a picture a text window can draw.
bool PlatformIsPicture(const std::vector<unsigned char>& bytes);

// Null when no window can be made (no GUI).
void* PlatformTextWindowOpen(const PlatformTextWindowSpec& spec);
// Shows new contents and placement in an open window; false when it is gone.
bool PlatformTextWindowUpdate(void* window, const PlatformTextWindowSpec& spec);
// True while the window exists and is shown.
bool PlatformTextWindowShown(void* window);
// Closes and destroys the window; a handle already gone does nothing.
void PlatformTextWindowClose(void* window);
