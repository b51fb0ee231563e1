#pragma once
// The windows lessons lay over the main window to point at things: a picture
// (shown at its own size, cut to the window's size), a picture shaped by a key
// colour so only its figure shows, or a coloured frame whose inside stays
// visible and clickable. They are child widgets of the host, composited by the
// toolkit over everything under them; nothing reads or draws on the screen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"

// What the pointer does over a window, in the host's client pixels.
enum class PlatformOverlayMouse { kPress, kMove, kRelease, kDoubleClick };

struct PlatformOverlaySpec {
  void* host = nullptr;  // the window it lies over (the main window)
  PlatformRect client;   // client area in the host's client coordinates
  bool frame = false;    // a thin frame drawn around the client area
  // The picture (BMP, JPEG or GIF bytes) drawn at (0, 0) at its own size.
  std::vector<unsigned char> picture;
  // Of a picture of several frames (an animated GIF), the one drawn.
  int32_t pictureFrame = 0;
  // A timer of the window's own calls tick at this interval; 0: none. The
  // timer restarts only when the interval changes.
  int32_t tickMs = 0;
  std::function<void()> tick;
  // Shapes the window to the picture: pixels of the colour at (1, 1) are cut out.
  bool shapeFromCorner = false;
  // A frame of this colour and line width instead of a picture; only the
  // frame's pixels belong to the window.
  bool outline = false;
  PlatformColour outlineColour;
  int32_t lineWidth = 1;
  // Shown in the window when there is nothing else to draw.
  std::string message;
  // Mouse presses, moves and releases over the window; null: clicks go nowhere.
  std::function<void(PlatformOverlayMouse, int32_t x, int32_t y)> mouse;
};

// The size of a picture, or false when the bytes are none.
bool PlatformPictureSize(const std::vector<unsigned char>& bytes, int32_t* width, int32_t* height);
// How many frames the picture has: 1 for a still one, 0 when the bytes are none.
int32_t PlatformPictureFrames(const std::vector<unsigned char>& bytes);

// Null when no window can be made (no GUI).
void* PlatformOverlayOpen(const PlatformOverlaySpec& spec);
// New contents or placement for an open window; false when it is gone.
bool PlatformOverlayUpdate(void* window, const PlatformOverlaySpec& spec);
// True while the window exists and is shown.
bool PlatformOverlayShown(void* window);
// Brings every window back above the host's other children (panels the host
// raised since).
void PlatformOverlayRaiseAll();
// Closes the window; a handle already gone does nothing.
void PlatformOverlayClose(void* window);
// The host's pixels as shown, composited with its child windows, as 0xRRGGBB
// rows; empty without a GUI. For checks of what a person sees.
std::vector<uint32_t> PlatformGrabHost(void* host, int32_t* width, int32_t* height);
