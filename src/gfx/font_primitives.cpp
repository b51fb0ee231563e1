// Font primitives: their attributes and how each draws itself.
#include "gfx/font_primitives.h"

#include <cmath>
#include <cstdlib>

#include "gfx/qsd.h"
#include "gfx/qsd_segment_batch.h"
#include "gfx/qsd_state.h"

QSD_POINT FontPlacement::Place(QSD_POINT p) const {
  if (angle == 0.0) return {p.x * sx + x, p.y * sy + y};
  if (scaleFirst) {
    p = {p.x * sx, p.y * sy};
    QSDrotatePoint(&p, angle);
  } else {
    QSDrotatePoint(&p, angle);
    p = {p.x * sx, p.y * sy};
  }
  return {p.x + x, p.y + y};
}

// ---- The base -----------------------------------------------------------------

void CFONTPRIMITIVE::SetType(int32_t type) {
  if (type >= FONT_PRIMITIVE_NONE && type <= FONT_PRIMITIVE_ARC) m_type = type;
}

void CFONTPRIMITIVE::SetPenWidth(double width) {
  if (width > 0.0) m_penWidth = width;
}

void CFONTPRIMITIVE::SetPenAlpha(double alpha) {
  if (alpha >= 0.0 && alpha <= 1.0) m_penAlpha = alpha;
}

void CFONTPRIMITIVE::ApplyPen() const { QSDsetLineWidth(m_penWidth); }

// ---- Lines and rectangles -----------------------------------------------------

namespace {

// The pen of a primitive: through the text's batch when there is one.
void Pen(const CFONTPRIMITIVE& p, const FontPlacement& at) {
  if (at.batch)
    at.batch->SetLineWidth(p.GetPenWidth());
  else
    p.ApplyPen();
}

// Outline strokes go into the batch; on their own, one driver call each.
void Stroke(const FontPlacement& at, const QSD_POINT* points, int n, bool closed) {
  if (at.batch)
    at.batch->Polyline(points, n, closed);
  else
    QSDpoly(points, n, closed ? 1 : 0);
}

// Before drawing anything else, the strokes collected so far go out.
void Direct(const FontPlacement& at) {
  if (at.batch) at.batch->Flush();
}

}  // namespace

void CFONTLINE::Draw(const FontPlacement& at) const {
  Pen(*this, at);
  const QSD_POINT p[2] = {at.Place(m_start), at.Place(m_end)};
  Stroke(at, p, 2, false);
}

double CFONTRECTANGLE::GetWidth() const { return std::fabs(m_x2 - m_x1); }
double CFONTRECTANGLE::GetHeight() const { return std::fabs(m_y2 - m_y1); }

void CFONTRECTANGLE::Normalise() {
  if (m_x1 > m_x2) std::swap(m_x1, m_x2);
  if (m_y1 > m_y2) std::swap(m_y1, m_y2);
}

void CFONTRECTANGLE::Draw(const FontPlacement& at) const {
  Pen(*this, at);
  const QSD_POINT p[4] = {at.Place({m_x1, m_y1}), at.Place({m_x2, m_y1}), at.Place({m_x2, m_y2}),
                          at.Place({m_x1, m_y2})};
  if (IsFilled()) {
    Direct(at);
    QSDpolyFill(p, 4);
  } else {
    Stroke(at, p, 4, true);
  }
}

// ---- Polygons -----------------------------------------------------------------

void CFONTPOLYGON::SetLastVertex(QSD_POINT p) {
  if (auto last = m_vertices.GetTailPosition())
    m_vertices.SetAt(last, p);
  else
    m_vertices.AddTail(p);
}

void CFONTPOLYGON::Draw(const FontPlacement& at) const {
  Pen(*this, at);
  const int n = m_vertices.GetCount();
  // The client refuses a filled polygon of this many points anyway.
  if (n < 2 || (IsFilled() && n >= QSD_MAX_POINTS)) return;
  auto* points = static_cast<QSD_POINT*>(QSDscratchAcquire(static_cast<uint32_t>(n * sizeof(QSD_POINT))));
  if (!points) return;
  int i = 0;
  for (auto pos = m_vertices.GetHeadPosition(); pos;) points[i++] = at.Place(m_vertices.GetNext(pos));
  if (IsFilled()) {
    Direct(at);
    QSDpolyFill(points, n);
  } else if (at.batch) {
    at.batch->Polyline(points, n, m_closed);
  } else {
    // Each side its own segment.
    for (int k = 1; k < n; ++k) QSDpoly(points + k - 1, 2, 0);
    if (m_closed) {
      const QSD_POINT last[2] = {points[n - 1], points[0]};
      QSDpoly(last, 2, 0);
    }
  }
  QSDscratchRelease(points);
}

// ---- Ellipses and arcs --------------------------------------------------------

void CFONTELLIPSE::Draw(const FontPlacement& at) const {
  Pen(*this, at);
  Direct(at);
  const QSD_POINT c = at.Place(m_centre);
  const QSD_POINT r{m_radius.x * at.sx, m_radius.y * at.sy};
  if (IsFilled())
    QSDfilledEllipse(&c, &r);
  else
    QSDcircle(&c, &r);
}

void CFONTARC::SetStartAngle(double degrees) {
  m_start = std::fmod(degrees, 360.0);
  if (m_start < 0.0) m_start += 360.0;
  if (m_start >= 360.0) m_start = 0.0;  // a tiny negative angle rounds up to 360
}

void CFONTARC::SetSweepAngle(double degrees) {
  m_sweep = std::fmod(degrees, 360.0);
  // An arc of whole turns is a whole ellipse, not nothing.
  if (m_sweep == 0.0 && degrees != 0.0 && std::isfinite(degrees)) m_sweep = std::copysign(360.0, degrees);
}

void CFONTARC::Draw(const FontPlacement& at) const {
  Pen(*this, at);
  Direct(at);
  const QSD_POINT c = at.Place(m_centre);
  const QSD_POINT r{m_radius.x * at.sx, m_radius.y * at.sy};
  const double a0 = m_start + at.angle;
  const double a1 = a0 + m_sweep;
  if (IsFilled())
    QSDfilledArc(&c, &r, a0, a1);
  else
    QSDarc(&c, &r, a0, a1);
}
