#pragma once
// The windows of Graphics and Animation events: a child widget of the host
// that paints one image (already keyed by the lesson) at an offset in its
// client area and at an opacity, composited by the toolkit over whatever lies
// under it. A timer of its own calls back at the interval asked.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "platform/overlay_window.h"

// Pixels 0xAARRGGBB, row by row.
struct PlatformArgbImage {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

// Every frame of a picture file's bytes (one for BMP and JPEG, each of a GIF
// in turn), each whole at the picture's size; false when nothing decodes.
bool PlatformDecodeFrames(const std::vector<unsigned char>& bytes, std::vector<PlatformArgbImage>* frames);

struct PlatformEffectSpec {
  void* host = nullptr;
  PlatformRect client;  // in the host's client coordinates
  bool frame = false;   // a thin frame around the client area
  std::shared_ptr<const PlatformArgbImage> image;
  int32_t imageX = 0, imageY = 0;  // the image's top-left in the client area
  int32_t opacity = 255;           // 0 transparent .. 255 opaque
  int32_t tickMs = 0;              // 0: no timer
  std::function<void()> tick;
  std::function<void(PlatformOverlayMouse, int32_t x, int32_t y)> mouse;
};

// Null when no window can be made (no GUI, no host).
void* PlatformEffectOpen(const PlatformEffectSpec& spec);
// New contents; the timer restarts only when its interval changes. False
// when the window is gone.
bool PlatformEffectUpdate(void* window, const PlatformEffectSpec& spec);
bool PlatformEffectShown(void* window);
void PlatformEffectClose(void* window);
void PlatformEffectRaiseAll();
// The host's client size; false without one.
bool PlatformHostSize(void* host, int32_t* width, int32_t* height);
