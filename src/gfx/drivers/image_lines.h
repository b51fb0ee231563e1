#pragma once
// One-pixel lines written straight into a 32-bit image. The raster paint
// engine spends far more on each short line than its few pixels take, and
// texts are thousands of short lines a frame.
#include <QImage>
#include <QLineF>
#include <QPainter>

namespace qsd {

class ImageLines {
 public:
  // The image the painter draws into, when its lines can be written here with
  // the same result: a detached 32-bit image, no clip, no transform, an
  // opaque solid cosmetic pen painted over; null otherwise.
  // With clipAside, the image it would be once the painter's clip is set aside.
  static QImage* Target(QPainter* painter, bool clipAside = false);

  ImageLines(QImage* image, QRgb colour);
  // The pixels the raster engine inks for a cosmetic line: along the longer
  // axis from the lower end, which is inked, to the higher, which is not. A
  // line of two equal points inks that point.
  void Line(double x0, double y0, double x1, double y1);
  // A polyline: its segments one by one. The pixels are the engine's to
  // within one: they may differ where a line passes exactly between two
  // pixels, and at an end the engine sometimes inks after a turn.
  void Polyline(const QPointF* points, int n);
  // Exactly the pixels the engine's one call to draw these lines inks with a
  // cosmetic pen, flat caps and no antialiasing: their ends in 26.6 fixed
  // point, each line stepped along its longer axis from pixel centre to
  // pixel centre, half a pixel more at a line's start or end where it turns
  // back on the direction of the line before. Only for lines whose ends lie
  // on the image and differ (EngineDrawable).
  void EngineLines(const QLineF* lines, int n);
  // EngineLines for the segments of polylines handed over as their points,
  // counts[i] points each, as a text's strokes are: each point taken to
  // fixed point once. Only for points that all lie on the image with no two
  // (nearly) equal in a row. With `clear`, when they lie two pixels or more
  // inside its edges, no pixel is checked against them.
  void EngineStrokes(const QPointF* points, const int32_t* counts, int polylines, bool clear = false);
  // Exactly the pixels the engine inks for one polyline or polygon outline
  // (closed) with that pen: its lines as above, where each line also takes
  // the pixel a corner would drop and leaves the one the line before inked.
  // Only for points on the image with no two equal in a row (EngineDrawable
  // of its lines).
  void EnginePolyline(const QPointF* points, int n, bool closed);
  bool EnginePathDrawable(const QPointF* points, int n, bool closed) const;
  bool EngineDrawable(const QLineF* lines, int n) const;

 private:
  void Point(double x, double y);
  // The pixels from (ax, ay) to (bx, by); unchecked only when both lie on the image.
  void Step(int ax, int ay, int bx, int by, bool checked);
  struct Stroker;
  // One line of a path; false when it is shorter than a pixel and inks nothing.
  bool Stroke(Stroker& s, double x1, double y1, double x2, double y2);
  void Ink(bool vertical, int a, int as, int b, int inc);

 private:
  void Put(int x, int y) {
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
      m_bits[static_cast<size_t>(y) * m_stride + x] = m_colour;
  }

  uint32_t* m_bits;
  size_t m_stride;  // pixels
  int m_width;
  int m_height;
  uint32_t m_colour;
};

}  // namespace qsd
