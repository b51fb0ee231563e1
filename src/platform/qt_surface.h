#pragma once
// Qt side of the drawing surfaces (platform only): a surface over a QImage in
// the format panel drawing uses, and the fonts of panel files as QFonts.
#include <QFont>
#include <QImage>
#include <QString>

#include "platform/surface.h"

class QtImageSurface : public PlatformSurface {
 public:
  QtImageSurface(int32_t width, int32_t height, void* window = nullptr);

  PlatformPixels Pixels() override;
  void* Window() const override { return m_window; }
  // A window's image drawn outside its paint is shown at the window's next paint.
  void Touched(const PlatformRect& rect) override;
  PlatformRect MeasureText(void* font, const char* text, int32_t x, int32_t y) override;
  void DrawText(void* font, const char* text, const PlatformRect& box, PlatformColour colour,
                const PlatformRect* clip) override;

  // Keeps the pixels that still fit; new parts are black.
  void Resize(int32_t width, int32_t height);
  QImage& Image() { return m_image; }

 private:
  QImage m_image;
  void* m_window;
};

// The font for a request (docs/panels.md): the mapped face, its cell or
// character height, its average width. Without a GUI application the sizes
// are taken as they come.
QFont QtPanelFont(const PlatformFontRequest& request);
// The font surfaces use when a drawing names none.
QFont QtDefaultPanelFont();
// Text of panel files: one byte per character.
inline QString QtPanelText(const char* text) { return QString::fromLatin1(text ? text : ""); }
