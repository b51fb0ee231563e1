// Vector primitives of the object library: attributes, drawing, extents.
#include "gfx/vector_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "gfx/font.h"
#include "gfx/qsd.h"
#include "gfx/qsd_segment_batch.h"
#include "gfx/qsd_state.h"

namespace {

// The batch of the living PrimBatchScope, and the pen last chosen through it.
QsdSegmentBatch* g_batch = nullptr;
int32_t g_batchPen = -2;  // none chosen yet

}  // namespace

PrimBatchScope::PrimBatchScope() {
  // Scopes may nest. The outermost one makes the batch and owns it, and inner ones draw into the
  // same batch and leave it alive when they end.
  if (g_batch) return;
  g_batch = new QsdSegmentBatch;
  // The pen chosen in an earlier scope may have changed since, so the first colour has to be set
  // anew.
  g_batchPen = -2;
  m_owner = true;
}

PrimBatchScope::~PrimBatchScope() {
  if (!m_owner) return;
  delete g_batch;  // sends what is left
  g_batch = nullptr;
}

void CPRIMITIVE::Direct() {
  // Called before anything is drawn past the batch. Without it, segments still waiting would be
  // drawn later and cover what ought to lie on top of them.
  if (g_batch) g_batch->Flush();
}

namespace {

// An outline arc into the batch: counter-clockwise from start through span
// degrees, as chords within a quarter pixel of the curve, as the driver
// draws QSDarc. False when there is no batch.
bool BatchArc(QSD_POINT c, QSD_POINT r, double start, double span) {
  // Values that are not finite are refused as well, because no step count can be worked out from
  // them. The caller then draws through the client.
  if (!g_batch || !std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(r.x) || !std::isfinite(r.y) ||
      !std::isfinite(start) || !std::isfinite(span))
    return false;
  // The larger radius in device pixels, at least 1, decides how fine the chords must be.
  const double pixels =
      std::max({std::fabs(r.x * QSDdeviceScaleX()), std::fabs(r.y * QSDdeviceScaleY()), 1.0});
  const double spanRad = span * (std::numbers::pi / 180.0);
  // A chord over the angle s lies r * (1 - cos(s / 2)) off the curve; setting that to 0.25 gives
  // this step. For a radius of 100 pixels the step is about 0.1414 radians, and a full circle
  // takes 45 chords.
  const double maxStep = 2.0 * std::acos(std::max(1.0 - 0.25 / pixels, -1.0));
  // At least 4 chords keep a tiny circle from collapsing into a line; the upper limit bounds the
  // scratch block.
  const int steps = static_cast<int>(std::clamp(std::ceil(spanRad / maxStep), 4.0, 1000.0));
  auto* points =
      static_cast<QSD_POINT*>(QSDscratchAcquire(static_cast<uint32_t>((steps + 1) * sizeof(QSD_POINT))));
  // Counts as handled: with no scratch memory the arc is left out, and the caller does not draw it
  // another way.
  if (!points) return true;
  const double step = spanRad / steps;
  const double cs = std::cos(step);
  const double sn = std::sin(step);
  double ux = std::cos(start * (std::numbers::pi / 180.0));
  double uy = std::sin(start * (std::numbers::pi / 180.0));
  for (int i = 0; i <= steps; ++i) {
    // y is subtracted because positive angles turn towards smaller y.
    points[i] = {c.x + r.x * ux, c.y - r.y * uy};
    // Turns the unit vector by one step, which saves a sine and cosine for each point. The new x
    // waits in nx, since the y sum still needs the old one.
    const double nx = ux * cs - uy * sn;
    uy = ux * sn + uy * cs;
    ux = nx;
  }
  // Passed as open: a full turn already ends on its first point.
  g_batch->Polyline(points, steps + 1, false);
  QSDscratchRelease(points);
  return true;
}

// Start and span of the outline QSDarc (a0, a1) draws: the whole ellipse for
// a turn or more, otherwise counter-clockwise from a0 round to a1.
void ArcSpan(double a0, double a1, double* start, double* span) {
  // Has to be tested before the angles are reduced, as 0 and 360 would become equal.
  if (std::fabs(a1 - a0) >= 360.0) {
    *start = 0.0;
    *span = 360.0;
    return;
  }
  *start = std::fmod(a0, 360.0);
  // fmod keeps the sign, so -30 is still -30 here and becomes 330.
  if (*start < 0.0) *start += 360.0;
  double end = std::fmod(a1, 360.0);
  if (end < 0.0) end += 360.0;
  *span = end - *start;
  // Crossing zero: 350 to 370 reduces to 350 and 10, a span of -340, which becomes 20. Equal
  // angles come out as a full turn.
  if (*span <= 0.0) *span += 360.0;
}

// QSDrotatePoint with the sine and cosine of the last angle kept: an
// object's points mostly turn by one angle. The same sums, so the same
// points.
void Turn(QSD_POINT* p, double angle) {
  // The starting values belong together: angle 0 has cosine 1 and sine 0. The three must change
  // together.
  static double lastAngle = 0.0;
  static double c = 1.0;
  static double s = 0.0;
  if (angle < 0) angle += 360.0;
  if (angle >= 360.0) angle -= 360.0;
  // The origin stays put under any turn, and returning here leaves the kept angle alone.
  if ((p->x == 0 && p->y == 0) || angle == 0) return;
  if (angle != lastAngle) {
    const double a = angle * std::numbers::pi / 180.0;
    c = std::cos(a);
    s = std::sin(a);
    lastAngle = angle;
  }
  // A quarter turn takes (1, 0) to (0, -1). Both sums need the old point, so it is overwritten
  // only afterwards.
  const double nx = p->x * c + p->y * s;
  const double ny = -p->x * s + p->y * c;
  p->x = nx;
  p->y = ny;
}

}  // namespace

double PrimNormaliseAngle(double degrees) {
  // The remainder lies between -360 and 360, so one turn added or taken away is enough.
  double a = std::fmod(degrees, 360.0);
  if (a < PRIM_ANGLE_LOW)
    a += 360.0;
  else if (a >= PRIM_ANGLE_HIGH)
    a -= 360.0;
  // A tiny negative angle rounds up to the high bound.
  if (a >= PRIM_ANGLE_HIGH) a = PRIM_ANGLE_LOW;
  return a;
}

// ---- The base -----------------------------------------------------------------

void CPRIMITIVE::CopyAttributes(const CPRIMITIVE& source) {
  m_type = source.m_type;
  m_penWidth = source.m_penWidth;
  m_penAlpha = source.m_penAlpha;
  m_color = source.m_color;
  m_rotatable = source.m_rotatable;
  m_filled = source.m_filled;
  m_vector = source.m_vector;
  // Placement is not an attribute: the copy starts without offset or turn and at scale 1, even if
  // the source was moved, scaled or turned.
  m_offsetX = m_offsetY = 0.0;
  m_scaleX = m_scaleY = 1.0;
  m_angle = 0.0;
}

void CPRIMITIVE::SetType(int32_t type) {
  // A type outside the range is ignored and the old one stays; the width and alpha setters below
  // do the same.
  if (type >= PRIM_NONE && type <= PRIM_TEXT) m_type = type;
}

void CPRIMITIVE::SetPenWidth(double width) {
  if (width > 0.0) m_penWidth = width;
}

void CPRIMITIVE::SetPenAlpha(double alpha) {
  if (alpha >= 0.0 && alpha <= 1.0) m_penAlpha = alpha;
}

void CPRIMITIVE::ApplyPen() const {
  // With no batch, width and pen go straight to the client and hold for the drawing that follows.
  if (!g_batch) {
    QSDsetLineWidth(m_penWidth);
    if (m_color != -1) QSDpenColor(m_color);
    return;
  }
  g_batch->SetLineWidth(m_penWidth);
  if (m_color != -1 && m_color != g_batchPen) {
    // Segments already waiting belong to the old pen, so they must go out before it changes. A run
    // of primitives in one colour needs no flush. A pen chosen by other means during the scope
    // would not be noticed here.
    g_batch->Flush();
    QSDpenColor(m_color);
    g_batchPen = m_color;
  }
}

// The base has no shape; drawing it only chooses its pen.
void CPRIMITIVE::Draw(double, double, double, double, double) const { ApplyPen(); }

int CPRIMITIVE::Write(const COBJLIB* lib, FILE* file) const { return lib && file ? 0 : -1; }

CPRIMITIVE* CPRIMITIVE::Duplicate() const {
  auto* copy = new CPRIMITIVE(m_type);
  copy->CopyAttributes(*this);
  return copy;
}

QSD_POINT CPRIMITIVE::Place(QSD_POINT p, double x, double y, double angle, double sx, double sy) const {
  // The object's angle and the primitive's own angle add up to one turn about the object's origin.
  const double turn = angle + m_angle;
  if (turn != 0.0) Turn(&p, turn);
  // The order is turn, offset, scale, position. With a turn of 90, offset (5, 0), scale 2 and
  // position (100, 100), the point (10, 0) becomes (0, -10), (5, -10), (10, -20) and finally (110,
  // 80).
  return {(p.x + m_offsetX) * sx * m_scaleX + x, (p.y + m_offsetY) * sy * m_scaleY + y};
}

void CPRIMITIVE::Segment(QSD_POINT a, QSD_POINT b) const {
  const QSD_RECT s{a.x, a.y, b.x, b.y};
  if (g_batch) {
    // The dashes go into the batch as the styled line would draw them.
    const QSD_LINESTYLE* pattern = m_vector < 0 ? nullptr : QSDgetLineStyle(m_vector);
    // The sink is a plain function pointer, so the lambda captures nothing and reaches the batch
    // through the global; the context is not needed.
    QSDstyledDashes(
        &s, pattern,
        [](void*, double x0, double y0, double x1, double y1) {
          const QSD_POINT p[2] = {{x0, y0}, {x1, y1}};
          g_batch->Polyline(p, 2, false);
        },
        nullptr);
    return;
  }
  if (m_vector < 0)
    QSDstyledLine(&s, nullptr);
  else
    QSDstyledLineByHandle(&s, m_vector);
}

// ---- Lines --------------------------------------------------------------------

void CLINE::CopyFrom(const CLINE& source) {
  CopyAttributes(source);
  m_start = source.m_start;
  m_end = source.m_end;
}

void CLINE::Move(double dx, double dy) {
  m_start = {m_start.x + dx, m_start.y + dy};
  m_end = {m_end.x + dx, m_end.y + dy};
}

void CLINE::Draw(double x, double y, double angle, double sx, double sy) const {
  ApplyPen();
  Segment(Place(m_start, x, y, angle, sx, sy), Place(m_end, x, y, angle, sx, sy));
}

// Tests in the primitive's own coordinates, without offset, scale or turn, so the caller must
// bring the point into them first.
bool CLINE::HitTest(double x, double y) const {
  constexpr double tol = PRIM_LINE_HIT_TOLERANCE;
  const double x0 = m_start.x, y0 = m_start.y, x1 = m_end.x, y1 = m_end.y;
  // Also takes a line whose ends coincide, which keeps the division below from having a zero
  // divisor.
  if (x0 == x1) return std::fabs(x - x0) < tol && y > std::min(y0, y1) - tol && y < std::max(y0, y1) + tol;
  if (y0 == y1) return std::fabs(y - y0) < tol && x > std::min(x0, x1) - tol && x < std::max(x0, x1) + tol;
  // Any other line: within the tolerance of the segment itself.
  const double dx = x1 - x0, dy = y1 - y0;
  // The place of the nearest point along the line, 0 at the start and 1 at the end. From (0, 0) to
  // (10, 10), the point (5, 6) gives 110 / 200 = 0.55, so the nearest point is (5.5, 5.5), about
  // 0.71 away.
  const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) < tol;
}

PRIMEXTENT CLINE::GetExtent() const {
  return {std::min(m_start.x, m_end.x), std::min(m_start.y, m_end.y), std::max(m_start.x, m_end.x),
          std::max(m_start.y, m_end.y)};
}

CPRIMITIVE* CLINE::Duplicate() const {
  // The caller owns the copy. Going through CopyFrom, it starts with neutral placement.
  auto* copy = new CLINE;
  copy->CopyFrom(*this);
  return copy;
}

// ---- Rectangles ---------------------------------------------------------------

void CRECTANGLE::Normalize() {
  if (m_x1 > m_x2) std::swap(m_x1, m_x2);
  if (m_y1 > m_y2) std::swap(m_y1, m_y2);
}

void CRECTANGLE::CopyFrom(const CRECTANGLE& source) {
  CopyAttributes(source);
  m_x1 = source.m_x1, m_y1 = source.m_y1, m_x2 = source.m_x2, m_y2 = source.m_y2;
}

void CRECTANGLE::Move(double dx, double dy) {
  m_x1 += dx, m_x2 += dx;
  m_y1 += dy, m_y2 += dy;
}

void CRECTANGLE::Draw(double x, double y, double angle, double sx, double sy) const {
  ApplyPen();
  // All four corners are placed one by one, in order round the outline, so a turned rectangle
  // keeps its shape.
  const QSD_POINT p[4] = {Place({m_x1, m_y1}, x, y, angle, sx, sy), Place({m_x2, m_y1}, x, y, angle, sx, sy),
                          Place({m_x2, m_y2}, x, y, angle, sx, sy), Place({m_x1, m_y2}, x, y, angle, sx, sy)};
  if (IsFilled()) {
    Direct();
    QSDpolyFill(p, 4);
    return;
  }
  // A solid outline goes in as one closed polyline. A dashed one has to be cut into its inked
  // pieces side by side, which Segment does.
  if (g_batch && GetVector() < 0) {
    g_batch->Polyline(p, 4, true);
    return;
  }
  for (int i = 0; i < 4; ++i) Segment(p[i], p[(i + 1) % 4]);
}

PRIMEXTENT CRECTANGLE::GetExtent() const {
  return {std::min(m_x1, m_x2), std::min(m_y1, m_y2), std::max(m_x1, m_x2), std::max(m_y1, m_y2)};
}

CPRIMITIVE* CRECTANGLE::Duplicate() const {
  auto* copy = new CRECTANGLE;
  copy->CopyFrom(*this);
  return copy;
}

// ---- Polygons -----------------------------------------------------------------

void CPOLYGON::Reset() {
  SetType(PRIM_POLYGON);
  // A new primitive is made just to take over its default pen width.
  CPRIMITIVE fresh;
  SetPenAlpha(1.0);
  SetPenWidth(fresh.GetPenWidth());
  SetRotatable(true);
  SetFilled(false);
  SetColor(-1);
  SetVector(-1);
  m_closed = false;
  m_vertices.RemoveAll();
}

void CPOLYGON::SetLastVertex(QSD_POINT p) {
  // An empty polygon gets the point as its first vertex.
  if (auto last = m_vertices.GetTailPosition())
    m_vertices.SetAt(last, p);
  else
    m_vertices.AddTail(p);
}

void CPOLYGON::RemoveVertex(QSD_POINT p) {
  // Looks the vertex up by its value; a point that is not in the list changes nothing.
  if (auto pos = m_vertices.Find(p)) m_vertices.RemoveAt(pos);
}

QSD_POINT CPOLYGON::GetFirstVertex() const { return m_vertices.GetHead(); }

QSD_POINT CPOLYGON::GetVertexAfter(QSD_POINT p) const {
  auto pos = m_vertices.Find(p);
  // (0, 0) stands for an unknown point as well as for the end of the list, so a caller cannot tell
  // these from a vertex at the origin.
  if (!pos) return {0, 0};
  m_vertices.GetNext(pos);
  return pos ? m_vertices.GetAt(pos) : QSD_POINT{0, 0};
}

void CPOLYGON::ScaleVertices(double sx, double sy) {
  for (auto pos = m_vertices.GetHeadPosition(); pos;) {
    // GetNext moves pos on, so the place to write back to is kept first.
    const auto at = pos;
    const QSD_POINT v = m_vertices.GetNext(pos);
    m_vertices.SetAt(at, {v.x * sx, v.y * sy});
  }
}

void CPOLYGON::RotateVertices(double angle) {
  for (auto pos = m_vertices.GetHeadPosition(); pos;) {
    const auto at = pos;
    QSD_POINT v = m_vertices.GetNext(pos);
    // Turns about the origin of the coordinates, not the polygon's centre, and changes the stored
    // vertices for good.
    QSDrotatePoint(&v, angle);
    m_vertices.SetAt(at, v);
  }
}

void CPOLYGON::CopyFrom(const CPOLYGON& source) {
  CopyAttributes(source);
  m_closed = source.m_closed;
  // Cleared before the source is read, so the source must be another polygon.
  m_vertices.RemoveAll();
  for (auto pos = source.m_vertices.GetHeadPosition(); pos;)
    m_vertices.AddTail(source.m_vertices.GetNext(pos));
}

void CPOLYGON::Move(double dx, double dy) {
  for (auto pos = m_vertices.GetHeadPosition(); pos;) {
    const auto at = pos;
    const QSD_POINT v = m_vertices.GetNext(pos);
    m_vertices.SetAt(at, {v.x + dx, v.y + dy});
  }
}

void CPOLYGON::Draw(double x, double y, double angle, double sx, double sy) const {
  ApplyPen();
  const int n = m_vertices.GetCount();
  // A filled polygon needs three corners to have an inside; the client
  // refuses one of QSD_MAX_POINTS points or more anyway.
  if (n < 2 || (IsFilled() && (n < 3 || n >= QSD_MAX_POINTS))) return;
  auto* points = static_cast<QSD_POINT*>(QSDscratchAcquire(static_cast<uint32_t>(n * sizeof(QSD_POINT))));
  if (!points) return;
  int i = 0;
  for (auto pos = m_vertices.GetHeadPosition(); pos;)
    points[i++] = Place(m_vertices.GetNext(pos), x, y, angle, sx, sy);
  if (IsFilled()) {
    Direct();
    QSDpolyFill(points, n);
  } else if (g_batch && GetVector() < 0) {
    g_batch->Polyline(points, n, m_closed);
  } else {
    // n points make n - 1 segments; a closed polygon gets one more, from the last point back to
    // the first.
    for (int k = 1; k < n; ++k) Segment(points[k - 1], points[k]);
    if (m_closed) Segment(points[n - 1], points[0]);
  }
  QSDscratchRelease(points);
}

PRIMEXTENT CPOLYGON::GetExtent() const {
  // Starts inside out so that the first vertex replaces the bounds. A polygon without vertices
  // returns this inverted box.
  PRIMEXTENT e{99999.0, 99999.0, -99999.0, -99999.0};
  for (auto pos = m_vertices.GetHeadPosition(); pos;) {
    const QSD_POINT v = m_vertices.GetNext(pos);
    e.minX = std::min(e.minX, v.x);
    e.minY = std::min(e.minY, v.y);
    e.maxX = std::max(e.maxX, v.x);
    e.maxY = std::max(e.maxY, v.y);
  }
  return e;
}

CPRIMITIVE* CPOLYGON::Duplicate() const {
  auto* copy = new CPOLYGON;
  copy->CopyFrom(*this);
  return copy;
}

// ---- Ellipses and arcs --------------------------------------------------------

void CELLIPSE::CopyFrom(const CELLIPSE& source) {
  CopyAttributes(source);
  m_centre = source.m_centre;
  m_radius = source.m_radius;
}

// The radius is a size, not a point, and stays as it is.
void CELLIPSE::Move(double dx, double dy) { m_centre = {m_centre.x + dx, m_centre.y + dy}; }

void CELLIPSE::Placed(double x, double y, double angle, double sx, double sy, QSD_POINT* c,
                      QSD_POINT* r) const {
  *c = Place(m_centre, x, y, angle, sx, sy);
  *r = {m_radius.x * sx * GetScale().x, m_radius.y * sy * GetScale().y};
}

void CELLIPSE::Draw(double x, double y, double angle, double sx, double sy) const {
  ApplyPen();
  QSD_POINT c, r;
  // Only the centre turns with the object. The radii are scaled but keep to the axes.
  Placed(x, y, angle, sx, sy, &c, &r);
  // An outline goes into the batch when there is one. Fills, and outlines the batch did not take,
  // are drawn by the client after a flush.
  if (!IsFilled() && BatchArc(c, r, 0.0, 360.0)) return;
  Direct();
  if (IsFilled())
    QSDfilledEllipse(&c, &r);
  else
    QSDcircle(&c, &r);
}

PRIMEXTENT CELLIPSE::GetExtent() const {
  return {m_centre.x - m_radius.x, m_centre.y - m_radius.y, m_centre.x + m_radius.x, m_centre.y + m_radius.y};
}

CPRIMITIVE* CELLIPSE::Duplicate() const {
  auto* copy = new CELLIPSE;
  copy->CopyFrom(*this);
  return copy;
}

void CARC::SetStartAngle(double degrees) {
  // Kept from 0 up to but not including 360: -30 is stored as 330.
  m_start = std::fmod(degrees, 360.0);
  if (m_start < 0.0) m_start += 360.0;
  if (m_start >= 360.0) m_start = 0.0;  // a tiny negative angle rounds up to 360
}

void CARC::SetSweepAngle(double degrees) {
  // The sign survives as the direction: 450 becomes 90 and -450 becomes -90, while -720 becomes
  // -360 through the line below.
  m_sweep = std::fmod(degrees, 360.0);
  // A full circle is kept as one, not as nothing.
  if (m_sweep == 0.0 && degrees != 0.0 && std::isfinite(degrees)) m_sweep = std::copysign(360.0, degrees);
}

void CARC::CopyFrom(const CARC& source) {
  CELLIPSE::CopyFrom(source);
  m_start = source.m_start;
  m_sweep = source.m_sweep;
}

void CARC::Draw(double x, double y, double angle, double sx, double sy) const {
  ApplyPen();
  QSD_POINT c, r;
  Placed(x, y, angle, sx, sy, &c, &r);
  // The arc turns with its object by shifting the start angle, as its radii do not turn.
  double a0 = angle + GetOwnAngle() + m_start;
  double a1 = a0 + m_sweep;
  // The driver goes counter-clockwise from the first angle to the second: a
  // clockwise sweep is the same arc from its other end.
  if (m_sweep < 0.0) std::swap(a0, a1);
  // ArcSpan takes equal angles for a whole ellipse, so an arc without sweep has to stop before it.
  if (m_sweep == 0.0) return;
  if (!IsFilled()) {
    double start, span;
    ArcSpan(a0, a1, &start, &span);
    if (BatchArc(c, r, start, span)) return;
  }
  Direct();
  if (IsFilled())
    QSDfilledArc(&c, &r, a0, a1);
  else
    QSDarc(&c, &r, a0, a1);
}

CPRIMITIVE* CARC::Duplicate() const {
  auto* copy = new CARC;
  copy->CopyFrom(*this);
  return copy;
}

// ---- Texts --------------------------------------------------------------------

void CTEXT::SetString(const char* text) {
  // Null is stored as an empty string and counts as given, so Write accepts the text afterwards.
  m_string = text ? text : "";
  m_hasString = true;
}

void CTEXT::SetVertAlign(int32_t a) {
  if (a >= 0 && a <= 2) m_vAlign = a;
}

void CTEXT::SetHorizAlign(int32_t a) {
  if (a >= 0 && a <= 2) m_hAlign = a;
}

void CTEXT::Set(QSD_POINT position, int32_t font, int32_t color, int32_t size, double angle, int32_t vAlign,
                int32_t hAlign, bool vertical, const char* text) {
  m_position = position;
  m_font = font;
  SetColor(color);
  m_size = size;
  m_textAngle = angle;
  // The alignments are stored without the range test of their setters; the caller must pass 0 to
  // 2.
  m_vAlign = vAlign;
  m_hAlign = hAlign;
  m_vertical = vertical;
  SetString(text);
}

void CTEXT::CopyFrom(const CTEXT& source) {
  CopyAttributes(source);
  m_position = source.m_position;
  m_vAlign = source.m_vAlign;
  m_hAlign = source.m_hAlign;
  m_textAngle = source.m_textAngle;
  m_string = source.m_string;
  // Copied with the string, so a text that was never given one stays that way in the copy.
  m_hasString = source.m_hasString;
  m_vertical = source.m_vertical;
  m_size = source.m_size;
  m_font = source.m_font;
}

void CTEXT::Move(double dx, double dy) { m_position = {m_position.x + dx, m_position.y + dy}; }

void CTEXT::Draw(double x, double y, double angle, double sx, double sy) const {
  ApplyPen();
  if (!m_hasString || m_string.empty()) return;
  Direct();
  // -1 leaves whatever font is current.
  if (m_font != -1) QSDsetCurrentFont(m_font);
  const QSD_POINT p = Place(m_position, x, y, angle, sx, sy);
  // Object, primitive and text each add an angle. The last one turns the characters but does not
  // move the anchor point.
  const double a = angle + GetOwnAngle() + m_textAngle;
  if (m_vertical)
    QSDfontTextVertical(p.x, p.y, m_size, a, m_hAlign, m_vAlign, m_string.c_str());
  else
    QSDfontText(p.x, p.y, m_size, a, m_hAlign, m_vAlign, m_string.c_str());
  // The font's strokes set line widths of their own: the batch must not
  // count on the width it set last.
  if (g_batch) {
    // The old batch was flushed above, so nothing is lost. The scope deletes whichever batch
    // g_batch points to when it ends, so the replacement needs no owner of its own.
    delete g_batch;
    g_batch = new QsdSegmentBatch;
  }
}

PRIMEXTENT CTEXT::GetExtent() const {
  if (!m_hasString || m_string.empty()) return {0, 0, 0, 0};
  // A font the registry does not hold is measured as the Standard Font,
  // which the drawing falls back to as well.
  const int font = m_font != -1 && QSDgetFont(m_font) ? m_font : 0;
  double w = 0, h = 0, s = 0;
  QSDgetFontSize(font, m_size, &w, &h, &s);
  const double n = static_cast<double>(m_string.size());
  // Across, each character takes its width and a gap: 4 characters of width 10 with gap 2 give 48.
  // Stacked, the last gap is left out: 4 of height 18 with gap 2 give 78.
  const double spanX = m_vertical ? w : n * (w + s);
  const double spanY = m_vertical ? n * h + (n - 1) * s : h;
  auto range = [](int32_t align, double span, double* lo, double* hi) {
    *lo = *hi = 0.0;
    // The range is relative to the anchor: 0 begins there, 1 is centred on it and 2 ends there.
    // For a span of 48 that is 0 to 48, -24 to 24 and -48 to 0.
    if (align == 0) *hi = span;
    if (align == 1) *lo = -span / 2, *hi = span / 2;
    if (align == 2) *lo = -span;
  };
  double x0, x1, y0, y1;
  range(m_hAlign, spanX, &x0, &x1);
  range(m_vAlign, spanY, &y0, &y1);
  QSD_POINT c[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  PRIMEXTENT e{1e300, 1e300, -1e300, -1e300};
  for (QSD_POINT& p : c) {
    // The corners turn about the anchor, so the position may be added only after this. Only the
    // text's own angle counts, not the object's.
    if (m_textAngle != 0.0) QSDrotatePoint(&p, m_textAngle);
    e.minX = std::min(e.minX, p.x);
    e.minY = std::min(e.minY, p.y);
    e.maxX = std::max(e.maxX, p.x);
    e.maxY = std::max(e.maxY, p.y);
  }
  return {e.minX + m_position.x, e.minY + m_position.y, e.maxX + m_position.x, e.maxY + m_position.y};
}

CPRIMITIVE* CTEXT::Duplicate() const {
  auto* copy = new CTEXT;
  copy->CopyFrom(*this);
  return copy;
}
