/*
 * Declares a canvas that passes its drawing on to a QPainter owned by the caller. The painter must
 * outlive the canvas and be active while it draws. Save and Restore use the painter's own state
 * stack, so they have to be paired.
 */
#pragma once
// PlatformCanvas over a QPainter (Qt side of the platform only).
#include <QPainter>

#include "platform/canvas.h"

class QtCanvas : public PlatformCanvas {
 public:
  explicit QtCanvas(QPainter& painter);
  void SetPen(const PlatformColour* colour, int width) override;
  void SetBrush(const PlatformColour* colour) override;
  void Rectangle(const PlatformRect& r) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Ellipse(const PlatformRect& box) override;
  void Text(int x, int y, const char* text, const PlatformFont& font, PlatformColour colour,
            const PlatformRect* clip) override;
  bool Image(int x, int y, const std::vector<unsigned char>& bytes) override;
  void Save() override { m_painter.save(); }
  void Restore() override { m_painter.restore(); }

 private:
  QPainter& m_painter;
};
