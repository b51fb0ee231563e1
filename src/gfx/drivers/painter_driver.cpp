#include "gfx/drivers/painter_driver.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "gfx/drivers/image_lines.h"
#include "gfx/qsd_cast.h"

namespace qsd {

ViewWidget::ViewWidget(QWidget* host, const QString& name) : QWidget(host) {
  setObjectName(name);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ViewWidget::Show(const QImage& frame, double rotation, double lum) {
  m_frame = frame;
  m_rotation = rotation;
  m_lum = lum;
  update();
}

void ViewWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  if (m_rotation != 0.0) {
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(-m_rotation);  // Qt turns clockwise on screen for positive angles
    p.translate(-width() / 2.0, -height() / 2.0);
  }
  p.drawImage(0, 0, m_frame);
  if (m_lum < 1.0) {
    p.resetTransform();
    p.fillRect(rect(), QColor(0, 0, 0, static_cast<int>(255 * (1.0 - m_lum))));
  }
}

PainterDriver::PainterDriver() {
  for (QColor& c : m_pens) c = QColor(0, 0, 0);
}

PainterDriver::~PainterDriver() {
  EndFrame();
  for (auto& [name, view] : m_views) delete view.widget.data();
}

View* PainterDriver::Find(const char* name) {
  if (!name) return nullptr;
  auto it = m_views.find(name);
  return it == m_views.end() ? nullptr : &it->second;
}

const QImage* PainterDriver::Shown(const char* name) const {
  auto it = name ? m_views.find(name) : m_views.end();
  return it == m_views.end() ? nullptr : &it->second.shown;
}

void PainterDriver::DropSurfaces() {
  EndFrame();
  m_current = nullptr;
  for (auto& [name, view] : m_views) view.surface.reset();
}

void PainterDriver::EndFrame() {
  if (m_current && m_painter) {
    m_current->shown = m_current->surface->End();
    if (m_current->widget) m_current->widget->Show(m_current->shown, m_current->rotation, m_current->lum);
  }
  m_painter = nullptr;
  m_clipping = false;
  m_lineTargetStale = true;
}

void PainterDriver::ApplyPen() {
  if (!m_painter) return;
  const QColor c = m_pens[m_pen];
  const double width = m_lineWidth <= 1.0 ? 0.0 : m_lineWidth;  // 0: one pixel wide at any scale
  // The engine sets a pen and brush up anew even when they equal the ones it has.
  if (m_penApplied && c.rgba() == m_appliedColour && width == m_appliedWidth) return;
  m_penApplied = true;
  m_appliedColour = c.rgba();
  m_appliedWidth = width;
  QPen pen(c);
  pen.setWidthF(width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  m_painter->setPen(pen);
  m_lineTargetStale = true;
}

QImage* PainterDriver::LineTarget() {
  if (m_lineTargetStale) {
    m_lineTarget = ImageLines::Target(m_painter, true);
    m_lineColour = m_lineTarget ? m_painter->pen().color().rgb() : 0;
    m_lineTargetStale = false;
  }
  // Painting began on the image's own pixels; a shared image would be copied.
  return m_lineTarget && m_lineTarget->isDetached() ? m_lineTarget : nullptr;
}

void PainterDriver::UseBrush(Brush brush) {
  const QRgb colour = m_pens[m_pen].rgba();
  if (m_brush == brush && (brush == Brush::None || m_brushColour == colour)) return;
  m_brush = brush;
  m_brushColour = colour;
  if (brush == Brush::None)
    m_painter->setBrush(Qt::NoBrush);
  else
    m_painter->setBrush(m_pens[m_pen]);
}

void PainterDriver::ApplyClip() { m_clipPending = true; }

void PainterDriver::SetPendingClip() {
  if (!m_clipPending || !m_painter) return;
  m_clipPending = false;
  if (m_clipping && m_clipHasShape) {
    // Once clipping has been switched off in a frame, the raster engine can
    // keep clipping to the region before, and ignores a later region of more
    // than one rectangle (curved pieces, unions): clipping goes back on first,
    // and such a region is set as a path.
    m_painter->setClipping(true);
    if (m_clip.rectCount() > 1) {
      QPainterPath path;
      path.addRegion(m_clip);
      m_painter->setClipPath(path);
    } else {
      m_painter->setClipRegion(m_clip);
    }
  } else {
    m_painter->setClipping(false);
  }
}

bool PainterDriver::InsideClip(const QRectF& bounds, double reach, bool anyClip) {
  if (!m_painter || !m_clipping || !m_clipHasShape || !m_rasterEngine ||
      (!anyClip && m_clip.rectCount() < 2) || !m_painter->hasClipping())
    return false;
  // Far beyond any view: left to the clip.
  constexpr double kFar = 1 << 24;
  if (!(std::fabs(bounds.left()) < kFar && std::fabs(bounds.right()) < kFar &&
        std::fabs(bounds.top()) < kFar && std::fabs(bounds.bottom()) < kFar))
    return false;
  if (m_coverStale) {
    m_cover.Set(m_clip);
    m_coverStale = false;
  }
  const auto low = [reach](double v) { return static_cast<int>(std::floor(v - reach)); };
  const auto high = [reach](double v) { return static_cast<int>(std::ceil(v + reach)); };
  return m_cover.Covers(QRect(QPoint(low(bounds.left()), low(bounds.top())),
                              QPoint(high(bounds.right()), high(bounds.bottom()))));
}

namespace {
// The painter's clip off for one drawing that lies wholly inside it.
class ClipAside {
 public:
  ClipAside(QPainter* painter, bool aside) : m_painter(aside ? painter : nullptr) {
    if (m_painter) m_painter->setClipping(false);
  }
  ~ClipAside() {
    if (m_painter) m_painter->setClipping(true);
  }
  ClipAside(const ClipAside&) = delete;
  ClipAside& operator=(const ClipAside&) = delete;

 private:
  QPainter* m_painter;
};
}  // namespace

void PainterDriver::setPixelFormat(int32_t) {}
void PainterDriver::inst(void*) {}

void PainterDriver::createView(void* window, const char* name, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!name || w <= 0 || h <= 0) return;
  if (View* old = Find(name)) {
    if (old == m_current) {
      EndFrame();
      m_current = nullptr;
    }
    delete old->widget.data();
    m_views.erase(name);
  }
  View& v = m_views[name];
  v.name = name;
  v.width = w;
  v.height = h;
  v.surface = MakeSurface(w, h);
  v.shown = QImage(w, h, QImage::Format_RGB32);
  v.shown.fill(Qt::black);
  if (auto* host = static_cast<QWidget*>(window)) {
    v.widget = new ViewWidget(host, QString::fromUtf8(name));
    v.widget->setGeometry(x, y, w, h);
    v.widget->Show(v.shown, 0.0, 1.0);
    v.widget->show();
  }
}

int32_t PainterDriver::setView(const char* name, double, double) {
  EndFrame();
  m_current = Find(name);
  if (!m_current) return 0;
  Prepare();
  m_painter = m_current->surface ? m_current->surface->Begin() : nullptr;
  if (!m_painter) return 0;
  m_painter->setRenderHint(QPainter::Antialiasing, false);
  m_rasterEngine = m_painter->paintEngine() && m_painter->paintEngine()->type() == QPaintEngine::Raster;
  m_clipHasShape = false;
  m_penApplied = false;
  m_lineTargetStale = true;
  m_brush = Brush::Unknown;
  ApplyPen();
  return 1;
}

void PainterDriver::drawView() {
  if (!m_current) return;
  // The view stays current; its next frame starts with setView.
  EndFrame();
}

void PainterDriver::destroyView(int32_t) {
  if (!m_current) return;
  View* v = m_current;
  m_painter = nullptr;
  if (v->surface) v->surface->End();
  m_current = nullptr;
  delete v->widget.data();
  m_views.erase(v->name);
}

void PainterDriver::addView() {}

void PainterDriver::modifyView(const char* name, void* window, int32_t x, int32_t y, double sx, double sy) {
  View* v = Find(name);
  if (!v) return;
  if (sx > 0 && sy > 0) {
    v->scaleX = sx;
    v->scaleY = sy;
  }
  auto* host = static_cast<QWidget*>(window);
  if (host && (!v->widget || v->widget->parentWidget() != host)) {
    delete v->widget.data();
    v->widget = new ViewWidget(host, QString::fromUtf8(name));
    v->widget->Show(v->shown, v->rotation, v->lum);
    v->widget->show();
  }
  if (v->widget) v->widget->setGeometry(x, y, v->width, v->height);
}

void PainterDriver::moveView(double x, double y) {
  if (m_current && m_current->widget) m_current->widget->move(QSDtoInt32(x), QSDtoInt32(y));
}

void PainterDriver::rotateView(const char* name, double angle) {
  if (!std::isfinite(angle)) return;
  if (View* v = Find(name)) v->rotation = std::fmod(angle, 360.0);
}

void PainterDriver::createPen(int32_t pen, int32_t r, int32_t g, int32_t b) {
  if (pen < 0 || pen >= 1024) return;
  m_pens[pen] =
      QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255), m_pens[pen].alpha());
  if (pen == m_pen) ApplyPen();
}

void PainterDriver::penColor(int32_t pen) {
  if (pen < 0 || pen >= 1024) return;
  m_pen = pen;
  ApplyPen();
}

int32_t PainterDriver::getPenColor(int32_t pen) {
  if (pen < 0 || pen >= 1024) return 0;
  const QColor& c = m_pens[pen];
  return c.red() | c.green() << 8 | c.blue() << 16;
}

int32_t PainterDriver::registerPen(uint8_t r, uint8_t g, uint8_t b) {
  if (m_nextPen >= 1024) return 0;
  m_pens[m_nextPen] = QColor(r, g, b);
  return m_nextPen++;
}

void PainterDriver::penAlpha(int32_t pen, int32_t alpha) {
  if (pen < 0 || pen >= 1024) return;
  m_pens[pen].setAlpha(std::clamp(alpha, 0, 255));
  if (pen == m_pen) ApplyPen();
}

void PainterDriver::setLineWidth(double width) {
  // No view is wider than this many pixels; a width that is not a number draws one pixel.
  constexpr double kWidest = 1 << 15;
  m_lineWidth = std::isfinite(width) ? std::min(width, kWidest) : 1.0;
  ApplyPen();
}

int32_t PainterDriver::registerLineStyle(const QSD_LINESTYLE* pattern) {
  if (!pattern) return 0;
  m_styles.emplace_back(pattern, pattern + 1 + pattern[0]);
  return static_cast<int32_t>(m_styles.size());
}

const QSD_LINESTYLE* PainterDriver::getLineStyle(int32_t handle) {
  if (handle < 1 || handle > static_cast<int32_t>(m_styles.size())) return nullptr;
  return m_styles[handle - 1].data();
}

void PainterDriver::setLineStyle(int32_t handle, const QSD_LINESTYLE* pattern) {
  if (!pattern || handle < 1 || handle > static_cast<int32_t>(m_styles.size())) return;
  m_styles[handle - 1].assign(pattern, pattern + 1 + pattern[0]);
}

namespace {
// Whether every coordinate is a number that can be drawn.
bool Finite(const QSD_POINT* p, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return false;
  return true;
}
}  // namespace

namespace {
const QPointF* AsPoints(const QSD_POINT* p) { return reinterpret_cast<const QPointF*>(p); }
static_assert(sizeof(QPointF) == sizeof(QSD_POINT));

// The box of n points.
QRectF Bounds(const QPointF* p, int32_t n) {
  double left = p[0].x(), right = left, top = p[0].y(), bottom = top;
  for (int32_t i = 1; i < n; ++i) {
    left = std::min(left, p[i].x()), right = std::max(right, p[i].x());
    top = std::min(top, p[i].y()), bottom = std::max(bottom, p[i].y());
  }
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}
}  // namespace

double PainterDriver::PenReach() const {
  // Mitred corners reach out as far as the pen is wide; a pixel more either side for rounding.
  return std::max(m_lineWidth, 1.0) + 2.0;
}

void PainterDriver::arc(const QSD_POINT* c, const QSD_POINT* r, double start, double end) {
  if (!m_painter || !c || !r || !Finite(c, 1) || !Finite(r, 1) || !std::isfinite(start) ||
      !std::isfinite(end))
    return;
  SetPendingClip();
  // Counter-clockwise on the screen from start to end, through 0 when start > end;
  // drawn as a polyline whose chords stay within a quarter pixel of the curve.
  double span = end - start;
  if (span <= 0) span += 360.0;
  if (span > 360.0) span = 360.0;
  const double radius = std::max({std::fabs(r->x), std::fabs(r->y), 1.0});
  const double spanRad = span * (std::numbers::pi / 180.0);
  const double maxStep = 2.0 * std::acos(std::max(1.0 - 0.25 / radius, -1.0));
  const int steps = std::clamp(QSDtoInt32(std::ceil(spanRad / maxStep)), 4, 1000);
  // The unit vector turns by a fixed step: one sine and cosine per arc.
  const double step = spanRad / steps;
  const double cs = std::cos(step);
  const double sn = std::sin(step);
  double ux = std::cos(start * (std::numbers::pi / 180.0));
  double uy = std::sin(start * (std::numbers::pi / 180.0));
  m_points.resize(static_cast<size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    m_points[i] = QPointF(c->x + r->x * ux, c->y - r->y * uy);
    const double nx = ux * cs - uy * sn;
    uy = ux * sn + uy * cs;
    ux = nx;
  }
  if (DirectOutline(m_points.data(), steps + 1, false)) return;
  const ClipAside aside(m_painter, InsideClip(Bounds(m_points.data(), steps + 1), PenReach()));
  m_painter->drawPolyline(m_points.data(), steps + 1);
}

bool PainterDriver::DirectOutline(const QPointF* p, int n, bool closed) {
  if (m_lineWidth > 1.0) return false;
  QImage* image = ImageLines::Target(m_painter, true);
  if (!image) return false;
  ImageLines out(image, m_painter->pen().color().rgb());
  if (!out.EnginePathDrawable(p, n, closed) ||
      (m_painter->hasClipping() && !InsideClip(Bounds(p, n), 2.0, true)))
    return false;
  out.EnginePolyline(p, n, closed);
  return true;
}

void PainterDriver::poly(const QSD_POINT* p, int32_t n, int32_t closed) {
  if (!m_painter || !p || n < 1 || !Finite(p, n)) return;
  SetPendingClip();
  // One-pixel outlines (legs, dashes, ticks, symbols) ink the pixels the
  // engine gives them; over the picture and clear of the clip they are
  // written straight in.
  if (n >= 2 && DirectOutline(AsPoints(p), n, closed != 0)) return;
  const ClipAside aside(m_painter, InsideClip(Bounds(AsPoints(p), n), PenReach()));
  if (n == 1) {
    m_painter->drawPoint(AsPoints(p)[0]);
  } else if (closed) {
    UseBrush(Brush::None);
    m_painter->drawPolygon(AsPoints(p), n);
  } else {
    m_painter->drawPolyline(AsPoints(p), n);
  }
}

void PainterDriver::polyFill(const QSD_POINT* p, int32_t n) {
  if (!m_painter || !p || n < 3 || !Finite(p, n)) return;
  SetPendingClip();
  const ClipAside aside(m_painter, InsideClip(Bounds(AsPoints(p), n), PenReach()));
  UseBrush(Brush::Colour);
  m_painter->drawPolygon(AsPoints(p), n, Qt::WindingFill);
}

void PainterDriver::polypolyline(const QSD_POINT* p, const int32_t* counts, int32_t lines) {
  if (!m_painter || !p || !counts) return;
  SetPendingClip();
  if (m_lineWidth <= 1.0) {
    // One-pixel strokes have no corners to join: all segments of a text in
    // one call, or straight into the picture when it is a plain image.
    QImage* image = LineTarget();
    if (image && !m_painter->hasClipping()) {
      ImageLines out(image, m_lineColour);
      int32_t at = 0;
      for (int32_t i = 0; i < lines; ++i) {
        const int32_t n = std::max(counts[i], 0);
        if (Finite(p + at, n)) out.Polyline(AsPoints(p) + at, n);
        at += n;
      }
      return;
    }
    double left = HUGE_VAL, right = -HUGE_VAL, top = HUGE_VAL, bottom = -HUGE_VAL;
    bool any = false;
    bool point = false;     // a line of (nearly) equal ends, which the engine draws as a point
    bool allFinite = true;  // of the polylines with a line
    int32_t total = 0;
    bool whole = true;  // every polyline a line (a text's are)
    for (int32_t i = 0; i < lines; ++i) {
      total += std::max(counts[i], 0);
      whole = whole && counts[i] >= 2;
    }
    if (whole && total > 0 && Finite(p, total)) {
      // The box in one run over the points, two at a time: each bound waits
      // on its last value, and four such chains per point would hold the run up.
      double left2 = left, right2 = right, top2 = top, bottom2 = bottom;
      int32_t k = 0;
      for (; k + 1 < total; k += 2) {
        left = std::min(left, p[k].x), right = std::max(right, p[k].x);
        top = std::min(top, p[k].y), bottom = std::max(bottom, p[k].y);
        left2 = std::min(left2, p[k + 1].x), right2 = std::max(right2, p[k + 1].x);
        top2 = std::min(top2, p[k + 1].y), bottom2 = std::max(bottom2, p[k + 1].y);
      }
      if (k < total) {
        left = std::min(left, p[k].x), right = std::max(right, p[k].x);
        top = std::min(top, p[k].y), bottom = std::max(bottom, p[k].y);
      }
      left = std::min(left, left2), right = std::max(right, right2);
      top = std::min(top, top2), bottom = std::max(bottom, bottom2);
      any = true;
      int32_t at = 0;
      for (int32_t i = 0; i < lines; ++i) {
        for (int32_t j = at + 1; j < at + counts[i]; ++j)
          point |= std::fabs(p[j].x - p[j - 1].x) < 1e-6 && std::fabs(p[j].y - p[j - 1].y) < 1e-6;
        at += counts[i];
      }
    } else {
      int32_t at = 0;
      for (int32_t i = 0; i < lines; ++i) {
        const int32_t n = std::max(counts[i], 0);
        const QSD_POINT* q = p + at;
        at += n;
        if (n < 2) continue;
        if (!Finite(q, n)) {
          allFinite = false;
          continue;
        }
        any = true;
        for (int32_t k = 0; k < n; ++k) {
          left = std::min(left, q[k].x), right = std::max(right, q[k].x);
          top = std::min(top, q[k].y), bottom = std::max(bottom, q[k].y);
          if (k) point |= std::fabs(q[k].x - q[k - 1].x) < 1e-6 && std::fabs(q[k].y - q[k - 1].y) < 1e-6;
        }
      }
    }
    if (!any) return;
    // A one-pixel line inks no pixel more than one from its ends: a text
    // wholly off the view, or clear of the clip's box, inks nothing.
    const QRectF bounds(QPointF(left, top), QPointF(right, bottom));
    const QRectF reach = bounds.adjusted(-2.0, -2.0, 2.0, 2.0);
    if (!reach.intersects(QRectF(0, 0, viewWidth(), viewHeight())) ||
        (m_clipping && m_clipHasShape && m_painter->hasClipping() &&
         !reach.intersects(QRectF(m_clip.boundingRect()))))
      return;
    // Wholly inside the clip (a map's label) the engine's own pixels are
    // written straight into the picture, the clip set aside.
    if (point || !allFinite) image = nullptr;
    const bool direct = image && left >= 0.0 && top >= 0.0 && right <= image->width() - 1.0 &&
                        bottom <= image->height() - 1.0 && InsideClip(bounds, 2.0, true);
    if (direct) {
      const bool clear =
          left >= 2.0 && top >= 2.0 && right <= image->width() - 3.0 && bottom <= image->height() - 3.0;
      ImageLines(image, m_lineColour).EngineStrokes(AsPoints(p), counts, lines, clear);
      return;
    }
    m_lines.clear();
    int32_t at = 0;
    for (int32_t i = 0; i < lines; ++i) {
      const int32_t n = std::max(counts[i], 0);
      if (n >= 2 && Finite(p + at, n))
        for (int32_t k = 1; k < n; ++k) m_lines.emplace_back(AsPoints(p)[at + k - 1], AsPoints(p)[at + k]);
      at += n;
    }
    const int count = static_cast<int>(m_lines.size());
    const ClipAside aside(m_painter, InsideClip(bounds, 2.0));
    m_painter->drawLines(m_lines.data(), count);
    return;
  }
  // Wide strokes: each polyline is one stroke with round joins and caps, so
  // lettering keeps whole corners and stem ends instead of notches and spurs.
  QPen pen = m_painter->pen();
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  m_painter->setPen(pen);
  int32_t at = 0;
  for (int32_t i = 0; i < lines; ++i) {
    const int32_t n = std::max(counts[i], 0);
    if (n >= 2 && Finite(p + at, n)) m_painter->drawPolyline(AsPoints(p) + at, n);
    at += n;
  }
  m_penApplied = false;
  m_lineTargetStale = true;
  ApplyPen();
}

namespace {
// The pixels x0..x1-1, y0..y1-1. Corners far outside any view are brought in
// first, so that Qt's width arithmetic cannot overflow.
QRect PixelRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  static constexpr int32_t kFar = 1 << 24;
  auto in = [](int32_t v) { return std::clamp(v, -kFar, kFar); };
  return QRect(QPoint(in(x0), in(y0)), QPoint(in(x1)-1, in(y1)-1)).normalized();
}
}  // namespace

void PainterDriver::rectFill(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (!m_painter) return;
  SetPendingClip();
  m_painter->fillRect(PixelRect(x0, y0, x1, y1), m_pens[m_pen]);
}

void PainterDriver::rgnStart() {
  m_coverStale = true;
  m_clipping = true;
  m_clipHasShape = false;
  m_subtract = false;
  m_clip = QRegion();
  ApplyClip();
}

void PainterDriver::rgnStop() {
  m_clipping = false;
  m_subtract = false;
  ApplyClip();
}

namespace {
void Combine(QRegion& clip, const QRegion& shape, bool subtract, bool& hasShape) {
  clip = subtract ? clip.subtracted(shape) : clip.united(shape);
  hasShape = true;
}
}  // namespace

void PainterDriver::rectRgn(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (!m_clipping) return;
  Combine(m_clip, QRegion(PixelRect(x0, y0, x1, y1)), m_subtract, m_clipHasShape);
  m_coverStale = true;
  ApplyClip();
}

namespace {
// The polygon cut to the box x0..x1, y0..y1, one edge at a time.
QPolygonF CutToBox(const QSD_POINT* p, int32_t n, double x0, double y0, double x1, double y1) {
  QPolygonF in(n);
  for (int32_t i = 0; i < n; ++i) in[i] = QPointF(p[i].x, p[i].y);
  // Signed room inside edge e: left, right, top, bottom.
  auto room = [&](int e, const QPointF& q) {
    return e == 0 ? q.x() - x0 : e == 1 ? x1 - q.x() : e == 2 ? q.y() - y0 : y1 - q.y();
  };
  for (int e = 0; e < 4 && !in.isEmpty(); ++e) {
    QPolygonF out;
    for (int i = 0; i < in.size(); ++i) {
      const QPointF a = in[i];
      const QPointF b = in[(i + 1) % in.size()];
      const double ra = room(e, a);
      const double rb = room(e, b);
      if (ra >= 0) out << a;
      if ((ra >= 0) != (rb >= 0)) out << a + (b - a) * (ra / (ra - rb));
    }
    in = out;
  }
  return in;
}
}  // namespace

void PainterDriver::polyRgn(const QSD_POINT* p, int32_t n) {
  if (!m_clipping || !p || n < 3 || !Finite(p, n)) return;
  // Only the part over the view matters; cut there, a polygon far larger than
  // the view cannot make the region slow to build nor overflow its integers.
  const double margin = 2;
  const QPolygonF cut = CutToBox(p, n, -margin, -margin, viewWidth() + margin, viewHeight() + margin);
  QPolygon polygon(static_cast<int>(cut.size()));
  for (int i = 0; i < polygon.size(); ++i)
    polygon[i] = QPoint(QSDtoInt32(cut[i].x()), QSDtoInt32(cut[i].y()));
  Combine(m_clip, QRegion(polygon, Qt::WindingFill), m_subtract, m_clipHasShape);
  m_coverStale = true;
  ApplyClip();
}

void PainterDriver::rgnSubtract(int32_t on) { m_subtract = on != 0; }

int32_t PainterDriver::viewWidth() { return m_current ? m_current->width : 0; }
int32_t PainterDriver::viewHeight() { return m_current ? m_current->height : 0; }
double PainterDriver::viewScaleX() { return m_current ? m_current->scaleX : 1.0; }
double PainterDriver::viewScaleY() { return m_current ? m_current->scaleY : 1.0; }

void PainterDriver::viewLum(double lum) {
  if (m_current && !std::isnan(lum)) m_current->lum = std::clamp(lum, 0.0, 1.0);
}

void PainterDriver::setViewLum(int32_t level, int32_t full, int32_t) {
  if (m_current && full > 0) m_current->lum = std::clamp(static_cast<double>(level) / full, 0.0, 1.0);
}

void PainterDriver::loadBitmap(const char* name, const char* file, double, double) {
  if (!name || !file) return;
  QImage image(QString::fromUtf8(file));
  m_bitmaps[name] = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void PainterDriver::addBitmap(const char* name) {
  if (name && !m_bitmaps.count(name)) m_bitmaps[name] = QImage();
}

void PainterDriver::drawBitmap(const char* name, int32_t x, int32_t y, double sx, double sy) {
  if (!m_painter || !name) return;
  SetPendingClip();
  auto it = m_bitmaps.find(name);
  if (it == m_bitmaps.end() || it->second.isNull()) {
    // An RGB picture, named "picture@view": its row 0 lies at the bottom.
    auto picture = m_pictures.find(name);
    if (picture == m_pictures.end()) return;
    const QImage& image = picture->second;
    m_painter->drawImage(QRectF(x, y, image.width() * sx, image.height() * sy), image.mirrored(false, true));
    return;
  }
  const QImage& image = it->second;
  m_painter->drawImage(QRectF(x, y, image.width() * sx, image.height() * sy), image);
}

namespace {
std::string PictureKey(const char* picture, const char* view) {
  return std::string(picture ? picture : "") + '@' + (view ? view : "");
}
}  // namespace

void PainterDriver::createRGB(const char* picture, const char* view, int32_t w, int32_t h, int32_t) {
  if (!picture || w <= 0 || h <= 0) return;
  QImage image(w, h, QImage::Format_RGB888);
  image.fill(Qt::black);
  m_pictures[PictureKey(picture, view)] = image;
}

void PainterDriver::updateRGB(const char* picture, const char* view, int32_t x, int32_t y, int32_t w,
                              int32_t h, const uint8_t* rgb) {
  auto it = m_pictures.find(PictureKey(picture, view));
  if (it == m_pictures.end() || !rgb || w <= 0 || h <= 0) return;
  QImage& image = it->second;
  // The w x h rectangle at (x, y), as much of it as lies on the picture; rows
  // of w pixels, three bytes red, green, blue per pixel.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = static_cast<int>(std::min<int64_t>(int64_t{x} + w, image.width()));
  const int y1 = static_cast<int>(std::min<int64_t>(int64_t{y} + h, image.height()));
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row) {
    const uint8_t* from = rgb + (static_cast<size_t>(row - y) * w + (x0 - x)) * 3;
    std::copy_n(from, static_cast<size_t>(x1 - x0) * 3, image.scanLine(row) + static_cast<size_t>(x0) * 3);
  }
}

void PainterDriver::deleteRGB(const char* picture, const char* view) {
  m_pictures.erase(PictureKey(picture, view));
}

void PainterDriver::clearRGB(const char* picture, const char* view) {
  auto it = m_pictures.find(PictureKey(picture, view));
  if (it != m_pictures.end()) it->second.fill(Qt::black);
}

}  // namespace qsd
