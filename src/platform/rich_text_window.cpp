/*
 * Shows a page of rich text as a child widget of the host window. Callers hold a plain pointer
 * that is looked up among the live windows before each use, so a handle to a window already gone
 * is only compared, not followed. Opening and updating both go through Apply, which takes over the
 * spec, decodes the picture, rebuilds the document and places the window. Painting then works from
 * that stored state, and mouse and button events go out through the callbacks in the spec.
 */
#include "platform/rich_text_window.h"

#include <algorithm>
#include <memory>
#include <set>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>
#include <QWidget>

namespace {

constexpr int kFrame = 2;              // width of the frame around a framed window
constexpr int kOkBottomGap = 5;        // the OK button's gap above the bottom
constexpr double kBlendOpacity = 0.6;  // a blended page over the host without a picture

// Holds each window from its constructor until it is closed or destroyed, whichever comes first;
// the host may destroy its children without a call to close.
std::set<QWidget*>& Live() {
  static std::set<QWidget*> live;
  return live;
}

QColor ColourOf(uint32_t c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }

class RichWindow : public QWidget {
 public:
  RichWindow(QWidget* host, const PlatformRichWindowSpec& spec) : QWidget(host) {
    Live().insert(this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setFocusPolicy(Qt::NoFocus);
    // The callback is copied before the call, so it stays alive even if the handler replaces the
    // spec through an update.
    connect(m_ok, &QPushButton::clicked, this, [this] {
      // The handler may close this window.
      if (auto ok = m_spec.ok) ok();
    });
    Apply(spec);
  }
  ~RichWindow() override { Live().erase(this); }

  void Apply(const PlatformRichWindowSpec& spec) {
    m_spec = spec;
    m_picture = QImage();
    if (!spec.picture.empty())
      m_picture.loadFromData(spec.picture.data(), static_cast<int>(spec.picture.size()));
    void* document = PlatformRichDocumentNew(spec.text);
    // Frees the document of the previous contents. The result is used without a null check because
    // a window is made only when a QApplication exists.
    m_document.reset(static_cast<QTextDocument*>(document));
    m_document->setDocumentMargin(0);
    const int edge = Edge();
    const int w = std::max(1, spec.client.Width()), h = std::max(1, spec.client.Height());
    // The frame lies outside the client area, so the client keeps its place with or without it. A
    // framed client from (100, 50) to (300, 150) gives a widget at (98, 48) of 204 by 104.
    setGeometry(spec.client.left - edge, spec.client.top - edge, w + 2 * edge, h + 2 * edge);
    m_ok->setVisible(spec.okButton);
    m_ok->adjustSize();
    // With a client of 200 by 100, an edge of 2 and a button of 80 by 24, the button lands at (62,
    // 73).
    m_ok->move(edge + (w - m_ok->width()) / 2, edge + h - kOkBottomGap - m_ok->height());
    raise();
    show();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int edge = Edge();
    if (m_spec.frame) {
      p.fillRect(rect(), QColor(192, 192, 192));
      p.setPen(Qt::white);
      p.drawLine(0, 0, width() - 1, 0);
      p.drawLine(0, 0, 0, height() - 1);
      p.setPen(Qt::darkGray);
      p.drawLine(0, height() - 1, width() - 1, height() - 1);
      p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    const QRect client(edge, edge, width() - 2 * edge, height() - 2 * edge);
    p.setClipRect(client);
    // A picture counts as a background for each type, so a transparent page with one does not show
    // the host through it.
    const bool ownBackground = !m_picture.isNull() || m_spec.type == 1;
    if (!ownBackground) {
      // The host shows through; a blended page lets it darken the text.
      if (m_spec.type == 3) p.setOpacity(kBlendOpacity);
      p.drawImage(client.topLeft(), TextLayer(client.size()));
      return;
    }
    // The page is put together in its own image, so that multiplying works on the picture's pixels
    // and not on what the widget already shows.
    QImage page(client.size(), QImage::Format_ARGB32_Premultiplied);
    // White fills whatever a picture smaller than the client leaves uncovered.
    page.fill(m_spec.type == 1 && m_picture.isNull() ? ColourOf(m_spec.background) : QColor(Qt::white));
    QPainter pp(&page);
    if (!m_picture.isNull()) pp.drawImage(0, 0, m_picture);
    // Over a picture a blended page multiplies the text into it.
    if (m_spec.type == 3 && !m_picture.isNull()) pp.setCompositionMode(QPainter::CompositionMode_Multiply);
    pp.drawImage(0, 0, TextLayer(client.size()));
    pp.end();
    p.drawImage(client.topLeft(), page);
  }
  void mousePressEvent(QMouseEvent* e) override { Send(PlatformOverlayMouse::kPress, e); }
  void mouseMoveEvent(QMouseEvent* e) override { Send(PlatformOverlayMouse::kMove, e); }
  void mouseReleaseEvent(QMouseEvent* e) override { Send(PlatformOverlayMouse::kRelease, e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { Send(PlatformOverlayMouse::kDoubleClick, e); }

 private:
  int Edge() const { return m_spec.frame ? kFrame : 0; }

  // The text alone on a transparent image of the client's size, laid out
  // inside the margins.
  QImage TextLayer(const QSize& size) const {
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    const QRect inside(m_spec.left, m_spec.top, size.width() - m_spec.left - m_spec.right,
                       size.height() - m_spec.top - m_spec.bottom);
    // Margins that use up the whole client leave no room for text, and the layer stays
    // transparent.
    if (inside.width() <= 0 || inside.height() <= 0) return layer;
    // Sets the width at which lines wrap; it is set at each paint because the document is new
    // after each Apply.
    m_document->setTextWidth(inside.width());
    QPainter p(&layer);
    // The document draws from its own (0, 0), so the painter is moved to the margin corner first;
    // the clip set next is in the moved coordinates.
    p.translate(inside.topLeft());
    p.setClipRect(QRect(QPoint(0, 0), inside.size()));
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPoint(0, 0), inside.size());
    m_document->documentLayout()->draw(&p, context);
    return layer;
  }

  void Send(PlatformOverlayMouse what, QMouseEvent* e) {
    if (!m_spec.mouse) return;
    // A move event carries no button of its own, so the left-button test applies to the other
    // kinds only.
    if (what != PlatformOverlayMouse::kMove && e->button() != Qt::LeftButton) return;
    // Turns widget coordinates into the host's: a click at (10, 10) in a window at (98, 48) is
    // reported as (108, 58). The offset counts from the outer corner, frame included.
    const QPoint at = e->position().toPoint() + pos();
    // Copied for the same reason as the OK callback: the handler may replace the spec while it
    // runs.
    auto mouse = m_spec.mouse;
    mouse(what, at.x(), at.y());
  }

  PlatformRichWindowSpec m_spec;
  QImage m_picture;
  std::unique_ptr<QTextDocument> m_document;
  QPushButton* m_ok = nullptr;
};

RichWindow* Find(void* window) {
  auto* w = static_cast<QWidget*>(window);
  return Live().count(w) ? static_cast<RichWindow*>(w) : nullptr;
}

// Widgets need a full QApplication; a bare QCoreApplication does not count.
bool HaveGui() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

void* PlatformRichWindowOpen(const PlatformRichWindowSpec& spec) {
  if (!HaveGui() || !spec.host) return nullptr;
  return new RichWindow(static_cast<QWidget*>(spec.host), spec);
}

bool PlatformRichWindowUpdate(void* window, const PlatformRichWindowSpec& spec) {
  RichWindow* w = Find(window);
  if (!w) return false;
  w->Apply(spec);
  return true;
}

bool PlatformRichWindowShown(void* window) {
  const RichWindow* w = Find(window);
  return w && w->isVisible();
}

void PlatformRichWindowRaiseAll() {
  for (QWidget* w : Live()) w->raise();
}

void PlatformRichWindowClose(void* window) {
  if (RichWindow* w = Find(window)) {
    // Forgetting the window first makes its handle invalid at once, while the deletion waits for
    // the event loop. That lets a handler of this very window close it and still return into it.
    Live().erase(w);
    w->hide();
    w->deleteLater();
  }
}
