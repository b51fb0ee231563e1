/*
 * Draws what a lesson lays over the program's windows: hollow frames, a floating arrow, hotspot
 * outlines, a tip and a surface for drawing shapes with the mouse. The free functions at the end
 * are the way in; they turn raw coordinates and colours into Qt objects and create, change or
 * remove the widgets. Frames, outlines and the drawing surface are children of the window they
 * cover, so Qt deletes them with it; the function-local statics therefore hold QPointers, which
 * turn null by themselves. Removal hides a widget at once and leaves its deletion to the event
 * loop.
 */
#include "platform/lesson_overlays.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPointer>
#include <QPolygon>
#include <QRegion>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Red sits in the lowest byte and the top byte is ignored: 0x00FF8000 gives red 0, green 128, blue
// 255.
QColor FromColourRef(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A hollow frame that lets the mouse through to the panel under it.
class HintFrame : public QWidget {
 public:
  HintFrame(QWidget* parent, QRect r, int width, QColor colour)
      : QWidget(parent), m_width(width), m_colour(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(r);
    // A child added to a window that is already visible stays hidden until it is shown explicitly;
    // raise() then puts it above its siblings.
    show();
    raise();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QPen pen(m_colour, m_width);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the path, so the rectangle is drawn half a pen inside: with width 4 it
    // is inset by 2 and no part of the stroke is clipped at the widget's edge.
    const double half = m_width / 2.0;
    p.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
  }

 private:
  int m_width;
  QColor m_colour;
};

// Tracks the frames without owning them; an entry whose window was deleted is null, so users of
// the list test each one.
std::vector<QPointer<HintFrame>>& Frames() {
  static std::vector<QPointer<HintFrame>> frames;
  return frames;
}

// The pointer: an arrow whose tip lies 26 px right of and 1 px below the
// top-left corner of its 64 x 64 square.
// The arrow, its tip at (26, 1).
QPainterPath PointerArrow() {
  QPainterPath arrow;
  arrow.moveTo(26, 1);
  arrow.lineTo(26, 40);
  arrow.lineTo(35, 31);
  arrow.lineTo(42, 46);
  arrow.lineTo(47, 44);
  arrow.lineTo(40, 29);
  arrow.lineTo(53, 29);
  arrow.closeSubpath();
  return arrow;
}

// Shared by the painting and the window mask, which must stay in step or the outline would be cut
// off.
constexpr double kPointerPen = 1.5;

class LessonPointer : public QWidget {
 public:
  LessonPointer()
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowTransparentForInput) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(64, 64);
    // Without a compositor a translucent window shows black around the
    // arrow: the mask keeps the window to the arrow and its outline.
    QPainterPathStroker outline;
    // The stroke reaches half its width beyond the path: 1.25 px here against 0.75 px for the
    // painted pen, which leaves room for the smoothed edge.
    outline.setWidth(kPointerPen + 1);
    const QPainterPath shape = PointerArrow().united(outline.createStroke(PointerArrow()));
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath arrow = PointerArrow();
    p.fillPath(arrow, Qt::white);
    p.setPen(QPen(Qt::black, kPointerPen));
    p.drawPath(arrow);
  }
};

QPointer<LessonPointer>& Pointer() {
  static QPointer<LessonPointer> pointer;
  return pointer;
}

// A hotspot's outline: a widget over the shape's bounds that draws it.
class HotspotOutline : public QWidget {
 public:
  HotspotOutline(QWidget* parent, QPolygon shape, bool ellipse, int width, QColor colour)
      : QWidget(parent), m_ellipse(ellipse), m_width(width), m_colour(colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Room for the pen around the points, which would otherwise be clipped at the widget's edge.
    const int grow = width + 1;
    const QRect bounds = shape.boundingRect().adjusted(-grow, -grow, grow, grow);
    // From the window's coordinates to the widget's own: with width 1 the bounds grow by 2, so a
    // leftmost point at x 10 puts the widget at 8 and the point at 2 inside it.
    m_shape = shape.translated(-bounds.topLeft());
    setGeometry(bounds);
    show();
    raise();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_colour, m_width));
    p.setBrush(Qt::NoBrush);
    if (m_shape.size() == 1) {
      p.drawPoint(m_shape[0]);
    } else if (m_ellipse && m_shape.size() >= 3) {
      // Points 0 and 2 are opposite corners, such as (10,10) and (50,30); normalized() accepts
      // them in either order. With fewer than three points the polygon branch is taken, so index 2
      // exists here.
      p.drawEllipse(QRect(m_shape[0], m_shape[2]).normalized());
    } else {
      p.drawPolygon(m_shape, Qt::OddEvenFill);
    }
  }

 private:
  QPolygon m_shape;
  bool m_ellipse;
  int m_width;
  QColor m_colour;
};

// The author's drawing surface over the lesson window.
class HotspotEditor : public QWidget {
 public:
  HotspotEditor(QWidget* parent, PlatformHotspotMouse mouse) : QWidget(parent), m_mouse(mouse) {
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, Qt reports moves only while a button is held down.
    setMouseTracking(true);
    setGeometry(parent->rect());
    show();
    raise();
  }
  // Replaces the whole drawing state at once; the repaint follows from the event loop, so several
  // calls in a row may share one.
  void SetShape(QPolygon shape, bool ellipse, bool closed, bool handles, int width, QColor colour) {
    m_shape = shape, m_ellipse = ellipse, m_closed = closed, m_handles = handles;
    m_width = width, m_colour = colour;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_colour, m_width));
    p.setBrush(Qt::NoBrush);
    if (m_shape.size() == 1) {
      p.drawPoint(m_shape[0]);
    } else if (m_closed && m_ellipse && m_shape.size() >= 3) {
      p.drawEllipse(QRect(m_shape[0], m_shape[2]).normalized());
    } else if (m_closed) {
      p.drawPolygon(m_shape, Qt::OddEvenFill);
    } else {
      p.drawPolyline(m_shape);
    }
    if (!m_handles) return;
    // The rings grow with the pen so that they stay clear of the line: width 2 gives a radius of
    // 6.
    const int radius = m_width + 4;
    for (const QPoint& pt : m_shape) p.drawEllipse(pt, radius, radius);
  }
  void mousePressEvent(QMouseEvent* e) override { Send(1, e); }
  void mouseMoveEvent(QMouseEvent* e) override { Send(2, e); }
  void mouseReleaseEvent(QMouseEvent* e) override { Send(3, e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { Send(4, e); }

 private:
  void Send(int kind, QMouseEvent* e) {
    // A move event names no button of its own, so kind 2 is exempt from the test; presses,
    // releases and double clicks count for the left button only.
    if (e->button() != Qt::LeftButton && kind != 2) return;
    if (m_mouse) m_mouse(kind, e->position().toPoint().x(), e->position().toPoint().y());
  }
  PlatformHotspotMouse m_mouse;
  QPolygon m_shape;
  bool m_ellipse = false, m_closed = true, m_handles = false;
  int m_width = 1;
  QColor m_colour = Qt::red;
};

QPointer<HotspotEditor>& Editor() {
  static QPointer<HotspotEditor> editor;
  return editor;
}

// Keyed by the caller's pointer, which is only compared and not dereferenced here.
std::map<const void*, QPointer<HotspotOutline>>& Outlines() {
  static std::map<const void*, QPointer<HotspotOutline>> outlines;
  return outlines;
}

}  // namespace

bool PlatformShowHintFrame(void* window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                           int32_t inflate, int32_t width, uint32_t colour) {
  auto* w = static_cast<QWidget*>(window);
  if (!w) {
    QWidget* under = QApplication::widgetAt(left, top);
    w = under ? under : nullptr;
  }
  if (!w) return false;
  // Screen to window coordinates: with the window's origin at x 20, a span of 100 to 150 becomes
  // 80 to 130, and an inflate of 5 makes it 75 to 135.
  const QPoint origin = w->mapToGlobal(QPoint(0, 0));
  QRect r(QPoint(left - origin.x(), top - origin.y()), QPoint(right - origin.x(), bottom - origin.y()));
  r.adjust(-inflate, -inflate, inflate, inflate);
  // A negative inflate can turn the rectangle inside out; it then shrinks to a single column or
  // row.
  if (r.right() < r.left()) r.setRight(r.left());
  if (r.bottom() < r.top()) r.setBottom(r.top());
  // Held 2 px inside the client area.
  r.setLeft(std::max(r.left(), 2));
  r.setTop(std::max(r.top(), 2));
  r.setRight(std::min(r.right(), w->width() - 2));
  r.setBottom(std::min(r.bottom(), w->height() - 2));
  // The clamping leaves nothing of a rectangle that lies outside the window. The result is still
  // true, because a window was found.
  if (r.width() <= 0 || r.height() <= 0) return true;
  Frames().emplace_back(new HintFrame(w, r, std::max(1, width), FromColourRef(colour)));
  return true;
}

// Hiding takes the frames off the screen now, while deleteLater() waits for the event loop, so a
// widget is not destroyed beneath a handler still running.
void PlatformEraseHintFrames() {
  for (QPointer<HintFrame>& f : Frames())
    if (f) f->deleteLater(), f->hide();
  Frames().clear();
}

int32_t PlatformHintFrameCount() {
  return static_cast<int32_t>(std::count_if(
      Frames().begin(), Frames().end(), [](const QPointer<HintFrame>& f) { return f && f->isVisible(); }));
}

void* PlatformLessonPointerWindow() { return Pointer().data(); }

void PlatformLessonPointer(int32_t mode, int32_t x, int32_t y) {
  if (mode < 0) {
    if (Pointer()) Pointer()->hide();
    return;
  }
  // Created on first use and kept when hidden; modes 0 and 1 share this path.
  if (!Pointer()) Pointer() = new LessonPointer;
  // Puts the arrow's tip on the point: for (500, 300) the window goes to (474, 299).
  Pointer()->move(x - 26, y - 1);
  // Shown only over the trainer's own windows.
  QWidget* under = QApplication::widgetAt(x, y);
  // The lookup may find the pointer's own window, which says nothing about what lies beneath, so
  // its visibility is left as it is.
  if (under && under->window() == Pointer()) return;
  if (under) {
    Pointer()->show();
  } else {
    Pointer()->hide();
  }
}

void PlatformShowHotspotOutline(const void* key, void* window, const int32_t* xy, int32_t count, bool ellipse,
                                int32_t width, uint32_t colour) {
  // One outline per key: the old one goes first, even when the arguments then turn out to hold
  // nothing to draw.
  PlatformHideHotspotOutline(key);
  auto* w = static_cast<QWidget*>(window);
  if (!w || !xy || count <= 0) return;
  QPolygon shape;
  for (int32_t i = 0; i < count; ++i) shape << QPoint(xy[2 * i], xy[2 * i + 1]);
  Outlines()[key] = new HotspotOutline(w, shape, ellipse, std::max(1, width), FromColourRef(colour));
}

void PlatformHideHotspotOutline(const void* key) {
  auto it = Outlines().find(key);
  if (it == Outlines().end()) return;
  if (it->second) it->second->hide(), it->second->deleteLater();
  Outlines().erase(it);
}

int32_t PlatformHotspotOutlineCount() {
  return static_cast<int32_t>(std::count_if(Outlines().begin(), Outlines().end(),
                                            [](const auto& o) { return o.second && o.second->isVisible(); }));
}

void PlatformShowHotspotComment(const char* text, int32_t x, int32_t y) {
  // Tool tips need a widget application; without one the call does nothing.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  if (!text || !*text) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(QPoint(x, y), QString::fromLatin1(text));
}

bool PlatformOpenHotspotEditor(void* window, PlatformHotspotMouse mouse) {
  // Closes the previous surface even if the new one cannot be opened.
  PlatformCloseHotspotEditor();
  auto* w = static_cast<QWidget*>(window);
  if (!w) return false;
  Editor() = new HotspotEditor(w, mouse);
  return true;
}

void PlatformHotspotEditorShape(const int32_t* xy, int32_t count, bool ellipse, bool closed, bool handles,
                                int32_t width, uint32_t colour) {
  if (!Editor()) return;
  QPolygon shape;
  // A null xy or a count of 0 clears the shape but leaves the surface open and taking the mouse.
  for (int32_t i = 0; xy && i < count; ++i) shape << QPoint(xy[2 * i], xy[2 * i + 1]);
  Editor()->SetShape(shape, ellipse, closed, handles, std::max(1, width), FromColourRef(colour));
}

void PlatformHotspotEditorCursor(int32_t look) {
  if (!Editor()) return;
  static const Qt::CursorShape kLooks[] = {Qt::ArrowCursor,   Qt::SizeAllCursor,   Qt::SizeHorCursor,
                                           Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::SizeBDiagCursor};
  // A look outside 0 to 5 falls back to the arrow.
  Editor()->setCursor(kLooks[look >= 0 && look < 6 ? look : 0]);
}

void PlatformCloseHotspotEditor() {
  if (Editor()) Editor()->hide(), Editor()->deleteLater();
  // Cleared now because the widget lives on until the event loop deletes it; otherwise later calls
  // would still reach the closed surface.
  Editor() = nullptr;
}

bool PlatformHotspotEditorOpen() { return Editor() && Editor()->isVisible(); }
