#pragma once
// A surface to draw on in window pixels: the main window's paint, dialogs.
// Colours are 8-bit red, green, blue.
#include <cstdint>
#include <vector>

struct PlatformRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool operator==(const PlatformRect&) const = default;
};

struct PlatformColour {
  uint8_t r = 0, g = 0, b = 0;
};

struct PlatformFont {
  const char* family = "Arial";
  int height = 16;   // px
  int width = 0;     // average character width in px, 0 = natural
  int weight = 400;  // 100-900, 600 = semibold
};

class PlatformCanvas {
 public:
  virtual ~PlatformCanvas() = default;

  // Outline and fill of the shapes below; a null colour draws no outline or no fill.
  virtual void SetPen(const PlatformColour* colour, int width = 1) = 0;
  virtual void SetBrush(const PlatformColour* colour) = 0;

  virtual void Rectangle(const PlatformRect& r) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  virtual void Ellipse(const PlatformRect& box) = 0;
  // Text with its top-left corner at (x, y), transparent background; clip may be null.
  virtual void Text(int x, int y, const char* text, const PlatformFont& font, PlatformColour colour,
                    const PlatformRect* clip = nullptr) = 0;
  // Draws an image (the bytes of a BMP, PNG or JPEG file, read by the caller
  // through the file opener) at its own size; false when they are no image.
  virtual bool Image(int x, int y, const std::vector<unsigned char>& bytes) = 0;
  // Keeps and brings back pen and brush around a drawing.
  virtual void Save() {}
  virtual void Restore() {}
};
