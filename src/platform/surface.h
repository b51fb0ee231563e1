#pragma once
// Drawing surfaces of the panel library (docs/panels.md): a window's backing
// image, the off-screen surface, or a memory surface holding a picture. The
// library writes pixels directly; text goes through the surface, since
// drawing glyphs needs the platform's fonts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"

// A surface's pixels: 0xffRRGGBB (the top byte always 0xff), top row first.
struct PlatformPixels {
  uint32_t* bits = nullptr;
  int32_t width = 0;   // px
  int32_t height = 0;  // px
  int32_t stride = 0;  // pixels from one row to the next
};

inline uint32_t PlatformPixel(uint8_t r, uint8_t g, uint8_t b) {
  return 0xff000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

// A font as panel files describe it. Height and width follow the usual face
// metrics: a positive height is the cell height, a negative one the character
// height, 0 a default; width 0 keeps the face's own proportions.
struct PlatformFontRequest {
  const char* face = "";
  int32_t height = 0;  // px
  int32_t width = 0;   // px, average character width
  int32_t weight = 400;
  bool italic = false;
  bool underline = false;
};

class PlatformSurface {
 public:
  virtual ~PlatformSurface() = default;

  virtual PlatformPixels Pixels() = 0;
  // The window whose client area this surface is, or null.
  virtual void* Window() const { return nullptr; }
  // Marks a rectangle (surface pixels) as drawn, so the window shows it at its
  // next paint.
  virtual void Touched(const PlatformRect&) {}

  // The rectangle that text takes with its top-left corner at (x, y): as wide
  // as its widest line, one line height per line (lines end at CR LF, LF or
  // CR). A null font is the surface's own.
  virtual PlatformRect MeasureText(void* font, const char* text, int32_t x, int32_t y) {
    (void)font;
    (void)text;
    return {x, y, x, y};
  }
  // Draws text from the top-left corner of box, transparent background,
  // inside clip when one is given. A surface without glyphs draws nothing.
  virtual void DrawText(void* font, const char* text, const PlatformRect& box, PlatformColour colour,
                        const PlatformRect* clip) {
    (void)font;
    (void)text;
    (void)box;
    (void)colour;
    (void)clip;
  }

  // Viewport origin: added to every position drawn, surface pixels.
  int32_t originX = 0;
  int32_t originY = 0;
};

// Pixels in memory and nothing else: screen copies of pictures, resampling.
class PlatformMemorySurface : public PlatformSurface {
 public:
  PlatformMemorySurface(int32_t width, int32_t height, uint32_t fill = 0xff000000u)
      : m_width(width > 0 ? width : 0),
        m_height(height > 0 ? height : 0),
        m_bits(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), fill) {}
  PlatformPixels Pixels() override { return {m_bits.data(), m_width, m_height, m_width}; }

 private:
  int32_t m_width;
  int32_t m_height;
  std::vector<uint32_t> m_bits;
};

// A surface over an image of the platform, which also draws text; null when
// the size is not positive. Released with delete.
PlatformSurface* PlatformCreateImageSurface(int32_t width, int32_t height);
