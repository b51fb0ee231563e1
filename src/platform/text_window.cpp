/*
 * Shows a message window of plain text and measures its fonts. A window is a child of the host, or
 * a top-level one when it has a caption or no host; callers reach it through a handle looked up
 * among the live windows. Apply stores the spec and places the window, and painting draws
 * background, picture and text from the stored spec, in that order. The measuring functions also
 * answer without a GUI, by estimate.
 */
#include "platform/text_window.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include "platform/font_faces.h"
#include "platform/qt_live_windows.h"
#include "platform/qt_text_font.h"

// Starts from the application's font and overrides the family, height and weight only where the
// record gives them, so an empty family or a height of 0 keeps the system's choice.
QFont QtTextFont(const PlatformTextFont& f) {
  QFont font = QApplication::font();
  if (!f.family.empty()) font.setFamily(QString::fromLocal8Bit(PlatformFontFace(f.family.c_str())));
  if (f.height > 0) font.setPixelSize(f.height);
  // The system's weights run 100-900; Qt's follow the same scale.
  if (f.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight, 100, 900)));
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  font.setStrikeOut(f.strikeOut);
  return font;
}

namespace {

constexpr int kOkWidth = 75;
constexpr int kOkHeight = 23;
constexpr int kOkBottomGap = 5;
// Inset of the text from the client edges: left, top, right, bottom.
constexpr int kInsetLeft = 5, kInsetTop = 3, kInsetRight = 5, kInsetBottom = 5;

QColor ColourOf(PlatformColour c) { return QColor(c.r, c.g, c.b); }

class TextWindow;
QtLiveWindows<TextWindow>& Live() {
  static QtLiveWindows<TextWindow> live;
  return live;
}

class TextWindow : public QWidget {
 public:
  // The caption decides the kind of window once, at construction; a later Apply does not change
  // it. The host is remembered even when it is not the parent, because a captioned window still
  // needs it to convert coordinates.
  TextWindow(QWidget* host, const PlatformTextWindowSpec& spec)
      // A captioned window has no parent: a dialog modal to a window owned by
      // the host would block it too.
      : QWidget(spec.caption.empty() ? host : nullptr, !spec.caption.empty()
                                                           ? Qt::Tool | Qt::WindowStaysOnTopHint
                                                       : host ? Qt::Widget
                                                              : Qt::Tool | Qt::FramelessWindowHint),
        m_host(host),
        m_framed(!spec.caption.empty()) {
    if (m_framed) setWindowTitle(QString::fromLocal8Bit(spec.caption.c_str()));
    Live().Add(this);
    // Closing by the OK button or Esc thus destroys the widget, and the destructor takes it off
    // the live list.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::ClickFocus);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setFocusPolicy(Qt::NoFocus);
    QObject::connect(m_ok, &QPushButton::clicked, this, [this] { close(); });
    Apply(spec);
  }
  ~TextWindow() override { Live().Remove(this); }

  void Apply(const PlatformTextWindowSpec& spec) {
    m_spec = spec;
    m_picture = QImage();
    if (!spec.picture.empty())
      m_picture.loadFromData(spec.picture.data(), static_cast<int>(spec.picture.size()));
    setAutoFillBackground(false);
    // Keeps Qt from erasing the area first, so what lies behind an unfilled window stays visible
    // around the text.
    setAttribute(Qt::WA_NoSystemBackground, !spec.filled);
    QPoint at(spec.client.left, spec.client.top);
    // A top-level window is placed in screen coordinates: with the host's client origin at (400,
    // 300), a client corner of (20, 10) becomes (420, 310).
    if (m_framed && m_host) at = m_host->mapToGlobal(at);
    // setGeometry can raise move and resize events before it returns; the flag stops Placed from
    // reporting those as the user's doing.
    m_placing = true;
    setGeometry(at.x(), at.y(), std::max(1, spec.client.Width()), std::max(1, spec.client.Height()));
    m_placing = false;
    // An unfilled window shows no button, even when the spec asks for one.
    m_ok->setVisible(spec.okButton && spec.filled);
    PlaceOk();
    raise();
    show();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (m_spec.filled) {
      p.fillRect(rect(), ColourOf(m_spec.backColour));
      p.setPen(Qt::black);
      // A one-pixel outline reaches one pixel beyond its rectangle's size, so the size is cut by 1
      // to keep the right and bottom lines inside the widget.
      p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!m_picture.isNull()) p.drawImage(0, 0, m_picture);
    p.setFont(QtTextFont(m_spec.font));
    p.setPen(ColourOf(m_spec.textColour));
    // A window of 200 by 100 leaves the text 190 by 92, starting at (5, 3).
    const QRect area = rect().adjusted(kInsetLeft, kInsetTop, -kInsetRight, -kInsetBottom);
    Qt::Alignment align = Qt::AlignTop;
    // Values other than 0 and 2 centre the text.
    align |= m_spec.alignment == 0   ? Qt::AlignLeft
             : m_spec.alignment == 2 ? Qt::AlignRight
                                     : Qt::AlignHCenter;
    QString text = QString::fromLocal8Bit(m_spec.text.c_str());
    // Lines ending in CR LF are left with the LF alone, which is what breaks lines in drawText.
    text.remove(QLatin1Char('\r'));
    p.drawText(area, static_cast<int>(align), text);
  }
  void resizeEvent(QResizeEvent*) override {
    PlaceOk();
    Placed();
  }
  void moveEvent(QMoveEvent*) override { Placed(); }
  void mouseReleaseEvent(QMouseEvent*) override {
    // The handler may close this window.
    if (m_spec.released) m_spec.released();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      close();
      return;
    }
    QWidget::keyPressEvent(event);
  }

 private:
  // Tells the owner where the user has put a captioned window. The position is that of the client
  // area, without title bar and border, converted back to the host's coordinates: the reverse of
  // the mapping in Apply, so the rectangle can serve as the client of a later spec.
  void Placed() {
    if (!m_framed || m_placing || !m_spec.placed) return;
    QPoint at = mapToGlobal(QPoint(0, 0));
    if (m_host) at = m_host->mapFromGlobal(at);
    m_spec.placed({at.x(), at.y(), at.x() + width(), at.y() + height()});
  }
  // Runs again on each resize to keep the button centred at the bottom: at 300 by 120 its corner
  // is (112, 92).
  void PlaceOk() {
    m_ok->setGeometry((width() - kOkWidth) / 2, height() - kOkBottomGap - kOkHeight, kOkWidth, kOkHeight);
  }

  PlatformTextWindowSpec m_spec;
  QWidget* m_host = nullptr;
  bool m_framed = false, m_placing = false;
  QImage m_picture;
  QPushButton* m_ok = nullptr;
};

TextWindow* Find(void* window) { return Live().Find(window); }

}  // namespace

PlatformTextMetrics PlatformMeasureTextFont(const PlatformTextFont& font) {
  PlatformTextMetrics m;
  m.okButtonHeight = kOkHeight;
  // Font metrics need a GUI application. Without one, the width is taken as half the height,
  // rounded up: a height of 0 counts as 16 and gives 8.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    m.charHeight = font.height > 0 ? font.height : 16;
    m.averageCharWidth = (m.charHeight + 1) / 2;
    return m;
  }
  const QFontMetrics fm(QtTextFont(font));
  m.charHeight = fm.height();
  m.averageCharWidth = fm.averageCharWidth();
  return m;
}

// Decodes the bytes in full, with the same call the window uses, so both accept the same pictures.
bool PlatformIsPicture(const std::vector<unsigned char>& bytes) {
  QImage image;
  return !bytes.empty() && image.loadFromData(bytes.data(), static_cast<int>(bytes.size()));
}

// Without a GUI each byte counts as one character of the estimated width: "Hello" in a font of
// height 0 gives 5 * 8 = 40.
int32_t PlatformTextLineWidth(const PlatformTextFont& font, const std::string& line) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return static_cast<int32_t>(line.size()) * PlatformMeasureTextFont(font).averageCharWidth;
  return QFontMetrics(QtTextFont(font)).horizontalAdvance(QString::fromLocal8Bit(line.c_str()));
}

void* PlatformTextWindowOpen(const PlatformTextWindowSpec& spec) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  auto* host = static_cast<QWidget*>(spec.host);
  return new TextWindow(host, spec);
}

bool PlatformTextWindowUpdate(void* window, const PlatformTextWindowSpec& spec) {
  TextWindow* w = Find(window);
  if (!w) return false;
  w->Apply(spec);
  return true;
}

bool PlatformTextWindowShown(void* window) { return Live().Shown(window); }

void PlatformTextWindowClose(void* window) { Live().Close(window); }
