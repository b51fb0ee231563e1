// A panel window: its paint, its mouse, wheel, keys and scroll bars, sent to the library's window
// procedure; and the lines of its list boxes.
#include "platform/qt_panel_widget.h"

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>

#include "platform/qt_panel_windows.h"
#include "platform/qt_surface.h"

namespace qt_panels {

namespace {

// Selected lines are drawn on this; the library's text colours stay readable.
const QColor kSelectedLineBack(0xcc, 0xdd, 0xf4);
const QColor kFrameFace(0xc0, 0xc0, 0xc0);
const QColor kFrameShadow(0x80, 0x80, 0x80);
const QColor kCaptionBack(0x10, 0x24, 0x6a);

// Picks the resize cursor for a border code from FrameHit. The default case serves the two
// remaining corners, top right and bottom left.
Qt::CursorShape SizingCursor(int hit) {
  switch (hit) {
    case PANEL_HIT_LEFT:
    case PANEL_HIT_RIGHT:
      return Qt::SizeHorCursor;
    case PANEL_HIT_TOP:
    case PANEL_HIT_BOTTOM:
      return Qt::SizeVerCursor;
    case PANEL_HIT_TOP_LEFT:
    case PANEL_HIT_BOTTOM_RIGHT:
      return Qt::SizeFDiagCursor;
    default:
      return Qt::SizeBDiagCursor;
  }
}

}  // namespace

// Lets the panel's window procedure draw the line into an off-screen image, which is then copied
// into the list. Qt's own drawing steps in when there is no panel, the line has no area or the
// procedure answers 0.
void PanelListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const QRect r = option.rect;
  if (!m_panel || r.width() <= 0 || r.height() <= 0) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  QtImageSurface surface(r.width(), r.height());
  surface.Image().fill(selected ? kSelectedLineBack : option.palette.base().color());
  // Has to live until Send returns, as line.text points into its buffer. The surface and the line
  // itself are locals too, so the procedure can use them only during the call.
  const QByteArray text = index.data(Qt::DisplayRole).toString().toLatin1();
  PlatformListLine line;
  line.list = static_cast<QWidget*>(m_list);
  line.index = index.row();
  line.selected = selected;
  line.surface = &surface;
  // The rectangle is in the image's coordinates and starts at 0, 0; the line's place in the list
  // is applied when the image is copied.
  line.rect = {0, 0, r.width(), r.height()};
  line.text = text.constData();
  line.data = reinterpret_cast<const void*>(index.data(kListItemDataRole).value<quintptr>());
  if (PanelHost().Send(m_panel, PANEL_MSG_DRAW_ITEM, 0, reinterpret_cast<intptr_t>(&line)) == 0) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  painter->drawImage(r.topLeft(), surface.Image());
}

// Qt's height goes in as the proposal and the procedure may overwrite it. The new height counts
// only if the answer is not 0 and the height is above 0.
QSize PanelListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  int32_t height = size.height();
  if (m_panel &&
      PanelHost().Send(m_panel, PANEL_MSG_MEASURE_ITEM, reinterpret_cast<uintptr_t>(m_list),
                       reinterpret_cast<intptr_t>(&height)) != 0 &&
      height > 0)
    size.setHeight(height);
  return size;
}

PanelList::PanelList(QWidget* parent) : QListWidget(parent) {
  QObject::connect(this, &QListWidget::itemSelectionChanged, [this] { Chosen(); });
}

// Marks the change as seen even when there is nothing to report, such as a cleared selection, so
// that mousePressEvent does not report the same click again.
void PanelList::Chosen() {
  m_told = true;
  if (onChoice && currentItem() && currentItem()->isSelected()) onChoice();
}

// A click on the line already selected changes no selection and so raises no signal. m_told shows
// whether the base class's handling raised one; if not, a left click on the current, selected line
// is reported from here.
void PanelList::mousePressEvent(QMouseEvent* e) {
  m_told = false;
  QListWidget::mousePressEvent(e);
  if (m_told || e->button() != Qt::LeftButton) return;
  const QListWidgetItem* item = itemAt(e->position().toPoint());
  if (item && item->isSelected() && item == currentItem()) Chosen();
}

// A sizable window gets the sizing frame even if a plain border is asked for as well. The scroll
// bars exist from the start but stay hidden until ShowBars.
PanelWidget::PanelWidget(const PlatformPanelWindowSpec& spec, QWidget* parent)
    : QWidget(parent),
      m_border(spec.sizable  ? kSizingFrame
               : spec.border ? kBorder
                             : 0),
      m_caption(spec.caption ? kCaptionHeight : 0),
      m_sizable(spec.sizable),
      m_hbar(new QScrollBar(Qt::Horizontal, this)),
      m_vbar(new QScrollBar(Qt::Vertical, this)) {
  // Qt no longer clears the background before a paint, so paintEvent has to cover what it shows.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  // Without tracking, moves would arrive only while a button is held, and the sizing cursors and
  // the procedure's mouse moves depend on the others too.
  setMouseTracking(true);
  m_hbar->hide();
  m_vbar->hide();
  // actionTriggered comes before the bar takes its new value, which gives Scrolled the chance to
  // let the procedure decide on it.
  QObject::connect(m_hbar, &QScrollBar::actionTriggered, [this](int a) { Scrolled(false, a); });
  QObject::connect(m_vbar, &QScrollBar::actionTriggered, [this](int a) { Scrolled(true, a); });
}

// What is left for the library's picture inside border, caption and shown bars, never below zero.
// With a border of 4 and a vertical bar 16 wide, a width of 200 leaves 176. isVisibleTo also
// counts a bar that is switched on while the window itself is still hidden.
QRect PanelWidget::ClientArea() const {
  int w = width() - 2 * m_border, h = height() - 2 * m_border - m_caption;
  if (m_vbar->isVisibleTo(this)) w -= m_vbar->sizeHint().width();
  if (m_hbar->isVisibleTo(this)) h -= m_hbar->sizeHint().height();
  return QRect(ClientOrigin(), QSize(std::max(0, w), std::max(0, h)));
}

// The reverse of ClientArea: with the same border and bar, a client width of 176 gives 200 again.
// A change to the frame's layout has to be made in both.
QRect PanelWidget::OuterFor(const QRect& client) const {
  QRect r = client.adjusted(-m_border, -m_border - m_caption, m_border, m_border);
  if (m_vbar->isVisibleTo(this)) r.setRight(r.right() + m_vbar->sizeHint().width());
  if (m_hbar->isVisibleTo(this)) r.setBottom(r.bottom() + m_hbar->sizeHint().height());
  return r;
}

void PanelWidget::Place(const QRect& outer) {
  // Stored before the geometry changes, because resizeEvent compares against it to tell the
  // program's sizes from the window system's.
  m_placedSize = outer.size();
  setGeometry(outer);
}

// Returns the border code under a point in widget coordinates, or 0 inside the frame or for a
// window that cannot be sized.
int PanelWidget::FrameHit(const QPoint& p) const {
  if (!m_sizable || rect().adjusted(m_border, m_border, -m_border, -m_border).contains(p)) return 0;
  const bool onLeft = p.x() < m_border, onRight = p.x() >= width() - m_border;
  const bool onTop = p.y() < m_border, onBottom = p.y() >= height() - m_border;
  const bool nearLeft = p.x() < kCornerGrip, nearRight = p.x() >= width() - kCornerGrip;
  const bool nearTop = p.y() < kCornerGrip, nearBottom = p.y() >= height() - kCornerGrip;
  // Corners are tested before edges and reach kCornerGrip along them. With a border of 4 and a
  // grip of 16, the point 10, 2 is the top left corner although it lies on the top edge alone.
  if (nearTop && nearLeft) return PANEL_HIT_TOP_LEFT;
  if (nearTop && nearRight) return PANEL_HIT_TOP_RIGHT;
  if (nearBottom && nearLeft) return PANEL_HIT_BOTTOM_LEFT;
  if (nearBottom && nearRight) return PANEL_HIT_BOTTOM_RIGHT;
  if (onLeft) return PANEL_HIT_LEFT;
  if (onRight) return PANEL_HIT_RIGHT;
  if (onTop) return PANEL_HIT_TOP;
  return onBottom ? PANEL_HIT_BOTTOM : 0;
}

QRect PanelWidget::CaptionBar() const { return QRect(m_border, m_border, width() - 2 * m_border, m_caption); }

// A caption 20 high gives a box of 16 by 16, with 2 pixels free above, below and to its right.
// Without a caption the rectangle is empty and contains no point.
QRect PanelWidget::CloseBox() const {
  if (m_caption == 0) return {};
  const int side = m_caption - 4;
  return QRect(width() - m_border - side - 2, m_border + 2, side, side);
}

// The edges the held border names follow the cursor; the others stay.
void PanelWidget::SizeTo(const QPoint& global) {
  // Measured from where the press happened, not from the last move, so the edge meets the cursor
  // again after being pulled past the smallest size and back.
  const QPoint d = global - m_sizeFrom;
  const int h = m_sizingHit;
  const bool left = h == PANEL_HIT_LEFT || h == PANEL_HIT_TOP_LEFT || h == PANEL_HIT_BOTTOM_LEFT;
  const bool right = h == PANEL_HIT_RIGHT || h == PANEL_HIT_TOP_RIGHT || h == PANEL_HIT_BOTTOM_RIGHT;
  const bool top = h == PANEL_HIT_TOP || h == PANEL_HIT_TOP_LEFT || h == PANEL_HIT_TOP_RIGHT;
  const bool bottom = h == PANEL_HIT_BOTTOM || h == PANEL_HIT_BOTTOM_LEFT || h == PANEL_HIT_BOTTOM_RIGHT;
  const QRect s = m_sizeStart;
  const int minW = 2 * m_border + kMinClient, minH = 2 * m_border + m_caption + kMinClient;
  QRect g = s;
  // QRect's right is left + width - 1, hence the ones. From left 100 and right 299 with a smallest
  // width of 50, the left edge stops at 250 and the right edge at 149.
  if (left) g.setLeft(std::min(s.left() + d.x(), s.right() + 1 - minW));
  if (right) g.setRight(std::max(s.right() + d.x(), s.left() + minW - 1));
  if (top) g.setTop(std::min(s.top() + d.y(), s.bottom() + 1 - minH));
  if (bottom) g.setBottom(std::max(s.bottom() + d.y(), s.top() + minH - 1));
  if (g == geometry()) return;
  // Keeps resizeEvent from taking this size for one given by the window system.
  m_placedSize = g.size();
  setGeometry(g);
}

// The close box, or the window system's close: the procedure keeps the
// window or lets it go as every library window goes.
void PanelWidget::Close() {
  // Any answer but 0 keeps the window.
  if (Send(PANEL_MSG_CLOSE, 0, 0) == 0) PanelHost().Destroy(this);
}

// The visibility has to change first, since ClientArea takes off the bars that are shown; they
// then go into the strips left below and to the right of it.
void PanelWidget::ShowBars(bool show) {
  m_hbar->setVisible(show);
  m_vbar->setVisible(show);
  const QRect c = ClientArea();
  m_hbar->setGeometry(c.left(), c.bottom() + 1, c.width(), m_hbar->sizeHint().height());
  m_vbar->setGeometry(c.right() + 1, c.top(), m_vbar->sizeHint().width(), c.height());
}

// Brings the window's image up to date before it is shown: the areas to erase are filled with the
// background colour, then the procedure paints. It gets one bounding rectangle, so two small areas
// in opposite corners repaint everything between them.
void PanelWidget::PaintInvalid() {
  if (m_invalid.isEmpty()) return;
  const QRect r = m_invalid.boundingRect();
  // Cleared before the procedure runs, so that what it invalidates while painting is kept for the
  // next paint.
  m_invalid = QRegion();
  if (QImage* image = PanelHost().ImageOf(this); image && !m_erase.isEmpty()) {
    QPainter painter(image);
    for (const QRect& e : m_erase) painter.fillRect(e, palette().color(QPalette::Window));
  }
  m_erase = QRegion();
  PanelHost().SendPaint(this, r);
}

// Copies the finished image to the client area and draws frame and caption around it. The
// procedure paints into the image, not here, and until an image exists the area is black.
void PanelWidget::paintEvent(QPaintEvent*) {
  PaintInvalid();
  QPainter painter(this);
  const QRect c = ClientArea();
  if (const QImage* image = PanelHost().ImageOf(this)) {
    painter.drawImage(c.topLeft(), *image, QRect(QPoint(), c.size()));
  } else {
    painter.fillRect(c, Qt::black);
  }
  if (m_sizable) {
    // A raised frame: the face between a light outer and a dark inner line.
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(QRect(0, 0, width(), m_border), kFrameFace);
    painter.fillRect(QRect(0, height() - m_border, width(), m_border), kFrameFace);
    painter.fillRect(QRect(0, 0, m_border, height()), kFrameFace);
    painter.fillRect(QRect(width() - m_border, 0, m_border, height()), kFrameFace);
    painter.setPen(Qt::white);
    painter.drawLine(outer.topLeft(), outer.topRight());
    painter.drawLine(outer.topLeft(), outer.bottomLeft());
    painter.setPen(kFrameShadow);
    painter.drawLine(outer.bottomLeft(), outer.bottomRight());
    painter.drawLine(outer.topRight(), outer.bottomRight());
  } else if (m_border > 0) {
    painter.setPen(kFrameShadow);
    // The pen adds a pixel to the right and bottom, so the size is one less to keep the line
    // inside the widget.
    painter.drawRect(0, 0, width() - 1, height() - 1);
  }
  if (m_caption > 0) {
    const QRect bar = CaptionBar();
    painter.fillRect(bar, kCaptionBack);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::white);
    const QRect box = CloseBox();
    painter.drawText(bar.adjusted(4, 0, -(box.width() + 6), 0), Qt::AlignVCenter | Qt::AlignLeft,
                     windowTitle());
    // The darker face shows that the box is held down; the press and release handlers ask for its
    // repaint.
    painter.fillRect(box, m_closePressed ? kFrameShadow : kFrameFace);
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QRect x = box.adjusted(4, 4, -5, -5);
    painter.drawLine(x.topLeft(), x.bottomRight());
    painter.drawLine(x.topRight(), x.bottomLeft());
  }
}

intptr_t PanelWidget::Send(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  return PanelHost().Send(this, message, wparam, lparam);
}

// The procedure expects points counted from the client area's corner, while Qt counts from the
// widget's, frame included.
intptr_t PanelWidget::SendMouse(uint32_t message, const QPoint& p) {
  const QPoint c = p - ClientOrigin();
  return Send(message, 0, PlatformPanelPoint(c.x(), c.y()));
}

// Asks the procedure whether a point of the client area acts as a caption, which lets a panel
// without a caption bar be dragged by its body.
bool PanelWidget::BodyIsCaption(const QPoint& p) {
  const QPoint c = p - ClientOrigin();
  return Send(PANEL_MSG_NC_HIT_TEST, 0, PlatformPanelPoint(c.x(), c.y())) == PANEL_HIT_CAPTION;
}

// Starts a drag without a mouse event to take the position from, so it asks for the cursor and
// grabs the mouse to receive the moves and the release. The offset stays fixed during the drag:
// mouseMoveEvent subtracts it from the cursor to get the window's new place.
void PanelWidget::StartDrag() {
  m_dragging = true;
  m_dragOffset = QCursor::pos() - pos();
  grabMouse();
}

// Decides what the press belongs to, from the outside in: sizing frame, caption bar with its close
// box, a body that acts as caption, and last the client area. The procedure hears of the
// activation first, whichever button it was.
void PanelWidget::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton) PanelHost().leftOnPanel = true;
  Send(PANEL_MSG_MOUSE_ACTIVATE, 0, 0);
  if (const int hit = FrameHit(p)) {
    if (e->button() == Qt::LeftButton) {
      Send(PANEL_MSG_NC_LBUTTON_DOWN, static_cast<uintptr_t>(hit), 0);
      m_sizingHit = hit;
      m_sizeFrom = e->globalPosition().toPoint();
      m_sizeStart = geometry();
    }
    return;
  }
  if (CaptionBar().contains(p) && m_caption > 0) {
    if (e->button() != Qt::LeftButton) return;
    if (CloseBox().contains(p)) {
      // The window closes on release, so moving off the box before letting go cancels it.
      m_closePressed = true;
      update(CloseBox());
      return;
    }
    Send(PANEL_MSG_NC_LBUTTON_DOWN, PANEL_HIT_CAPTION, 0);
    m_dragging = true;
    m_dragOffset = e->globalPosition().toPoint() - pos();
    return;
  }
  if (BodyIsCaption(p)) {
    if (e->button() == Qt::LeftButton) {
      Send(PANEL_MSG_NC_LBUTTON_DOWN, PANEL_HIT_CAPTION, 0);
      m_dragging = true;
      m_dragOffset = e->globalPosition().toPoint() - pos();
    }
    return;
  }
  if (e->button() == Qt::LeftButton) SendMouse(PANEL_MSG_LBUTTON_DOWN, p);
  if (e->button() == Qt::RightButton) SendMouse(PANEL_MSG_RBUTTON_DOWN, p);
}

// Ends what the press began, with sizing, close box and dragging checked in turn before a plain
// click is passed on. Each state is cleared before its message goes out, so code run by the
// procedure no longer finds it set.
void PanelWidget::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton) PanelHost().leftOnPanel = false;
  if (m_sizingHit && e->button() == Qt::LeftButton) {
    m_sizingHit = 0;
    Send(PANEL_MSG_EXIT_SIZE_MOVE, 0, 0);
    return;
  }
  if (m_closePressed && e->button() == Qt::LeftButton) {
    m_closePressed = false;
    update(CloseBox());
    if (CloseBox().contains(p)) Close();
    return;
  }
  if (m_dragging && e->button() == Qt::LeftButton) {
    m_dragging = false;
    // Gives back the grab that StartDrag took.
    releaseMouse();
    Send(PANEL_MSG_EXIT_SIZE_MOVE, 0, 0);
    return;
  }
  if (e->button() == Qt::RightButton && BodyIsCaption(p)) {
    Send(PANEL_MSG_NC_RBUTTON_UP, PANEL_HIT_CAPTION, 0);
    return;
  }
  if (e->button() == Qt::LeftButton) SendMouse(PANEL_MSG_LBUTTON_UP, p);
  if (e->button() == Qt::RightButton) SendMouse(PANEL_MSG_RBUTTON_UP, p);
}

// Qt sends this in place of the second press, so the procedure gets a double click there and no
// second button-down. Frame and caption bar swallow it.
void PanelWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (FrameHit(p) || (m_caption > 0 && CaptionBar().contains(p))) return;
  if (BodyIsCaption(p)) {
    if (e->button() == Qt::LeftButton) Send(PANEL_MSG_NC_LBUTTON_DBLCLK, PANEL_HIT_CAPTION, 0);
    return;
  }
  if (e->button() == Qt::LeftButton) SendMouse(PANEL_MSG_LBUTTON_DBLCLK, p);
  if (e->button() == Qt::RightButton) SendMouse(PANEL_MSG_RBUTTON_DBLCLK, p);
}

// A sizing in progress comes first, then the cursor over the frame, then a drag; only a move that
// is none of these reaches the procedure. Both running states also check that the left button is
// still down.
void PanelWidget::mouseMoveEvent(QMouseEvent* e) {
  if (m_sizingHit) {
    if (e->buttons() & Qt::LeftButton) {
      SizeTo(e->globalPosition().toPoint());
      return;
    }
    // The button went up where this window never heard it.
    m_sizingHit = 0;
    Send(PANEL_MSG_EXIT_SIZE_MOVE, 0, 0);
  }
  if (const int hit = FrameHit(e->position().toPoint()); hit && !m_dragging) {
    setCursor(SizingCursor(hit));
    return;
  }
  // Takes back the sizing cursor once the pointer has left the frame.
  if (m_sizable && !m_dragging) unsetCursor();
  if (m_dragging && !(e->buttons() & Qt::LeftButton)) {
    // The button went up where this window never heard it.
    m_dragging = false;
    releaseMouse();
    Send(PANEL_MSG_EXIT_SIZE_MOVE, 0, 0);
  }
  if (m_dragging) {
    move(e->globalPosition().toPoint() - m_dragOffset);
    return;
  }
  Send(PANEL_MSG_SET_CURSOR, 0, 0);
  SendMouse(PANEL_MSG_MOUSE_MOVE, e->position().toPoint());
}

void PanelWidget::wheelEvent(QWheelEvent* e) {
  // A notch is 15 degrees (120 eighths); finer wheels add up to notches.
  constexpr int kNotch = 120;
  const int eighths = m_wheelRest + e->angleDelta().y();
  // Three turns of 50 add up to 150: one notch is sent and 30 wait in m_wheelRest. Division rounds
  // toward zero, so -150 gives -1 and leaves -30.
  const int notches = eighths / kNotch;
  const QPoint c = e->position().toPoint() - ClientOrigin();
  const intptr_t point = PlatformPanelPoint(c.x(), c.y());
  if (notches == 0) {
    // Part of a notch over a panel that takes the wheel waits for the rest.
    if (Send(PANEL_MSG_MOUSE_WHEEL, 0, point)) {
      m_wheelRest = eighths;
      e->accept();
    } else {
      m_wheelRest = 0;
      e->ignore();
    }
    return;
  }
  m_wheelRest = eighths - notches * kNotch;
  // Not taken (a view of a larger picture): the main window zooms it.
  if (Send(PANEL_MSG_MOUSE_WHEEL, static_cast<uintptr_t>(static_cast<intptr_t>(notches)), point)) {
    e->accept();
  } else {
    m_wheelRest = 0;
    e->ignore();
  }
}

// A tooltip for the point the cursor rests on, when the library has one.
bool PanelWidget::event(QEvent* e) {
  // Tooltip requests are answered here; other events must go on to QWidget, which calls the
  // handlers above and below.
  if (e->type() != QEvent::ToolTip) return QWidget::event(e);
  auto* help = static_cast<QHelpEvent*>(e);
  const PlatformPanelWindows::ToolTipProvider tips = PanelHost().ToolTips();
  const QPoint client = help->pos() - ClientOrigin();
  std::string text;
  if (tips && tips(this, client.x(), client.y(), &text)) {
    QToolTip::showText(help->globalPos(), QString::fromStdString(text), this);
  } else {
    // Removes a tip still showing from another point.
    QToolTip::hideText();
    e->ignore();
  }
  return true;
}

void PanelWidget::keyPressEvent(QKeyEvent* e) {
  // The modifier tells QtForwardPanelKey whether the key is on the keypad, as the same Qt key can
  // have another code there.
  QtForwardPanelKey(this, e->key(), e->modifiers() & Qt::KeypadModifier, true);
}

void PanelWidget::keyReleaseEvent(QKeyEvent* e) {
  // A held key repeats its key-down only.
  if (!e->isAutoRepeat()) QtForwardPanelKey(this, e->key(), e->modifiers() & Qt::KeypadModifier, false);
}

// The first parameter is 1 while the user drags the window and 0 for other moves.
void PanelWidget::moveEvent(QMoveEvent*) { Send(PANEL_MSG_MOVE, m_dragging ? 1 : 0, 0); }

void PanelWidget::resizeEvent(QResizeEvent* e) {
  // Lays the bars out again for the new size; both are shown or hidden together, so asking one is
  // enough.
  if (m_hbar->isVisibleTo(this)) ShowBars(true);
  // Only a size neither the program nor a drag of the frame gave is the
  // window system's own.
  const bool bySystem = e->spontaneous() && !m_sizingHit && e->size() != m_placedSize;
  // Remembered so that a repeated event with the same size is not reported as another change by
  // the system.
  if (bySystem) m_placedSize = e->size();
  Send(PANEL_MSG_SIZE, bySystem ? 1 : 0, 0);
}

void PanelWidget::closeEvent(QCloseEvent* e) {
  // Stops Qt from closing the window itself; whether it goes is up to the procedure's answer in
  // Close.
  e->ignore();
  Close();
}

// Turns a scroll bar action into the procedure's scroll message. The bar does not move by itself:
// the procedure has to set the new position.
void PanelWidget::Scrolled(bool vertical, int action) {
  QScrollBar* bar = Bar(vertical);
  int32_t request = -1;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      request = PANEL_SCROLL_LINE_BACK;
      break;
    case QAbstractSlider::SliderSingleStepAdd:
      request = PANEL_SCROLL_LINE_ON;
      break;
    case QAbstractSlider::SliderPageStepSub:
      request = PANEL_SCROLL_PAGE_BACK;
      break;
    case QAbstractSlider::SliderPageStepAdd:
      request = PANEL_SCROLL_PAGE_ON;
      break;
    case QAbstractSlider::SliderMove:
      request = PANEL_SCROLL_THUMB_TRACK;
      break;
    // Actions without a request of their own, such as a jump to either end, are sent as the end of
    // scrolling.
    default:
      request = PANEL_SCROLL_END;
      break;
  }
  // The position goes into the upper 16 bits and the request into the lower: position 300 puts
  // 0x012C in the upper half. It has to be read before the slider is set back below, as it already
  // holds the place the action asks for.
  const uintptr_t wparam = (static_cast<uintptr_t>(bar->sliderPosition() & 0xffff) << 16) | uint16_t(request);
  // The procedure sets the bar's position, which the action then takes.
  const int before = bar->value();
  bar->setSliderPosition(before);
  Send(vertical ? PANEL_MSG_VSCROLL : PANEL_MSG_HSCROLL, wparam, 0);
}

}  // namespace qt_panels
