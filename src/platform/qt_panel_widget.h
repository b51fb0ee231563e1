#pragma once
// The panel windows' widgets (platform only): a panel window, the delegate that has it draw its
// list boxes' lines, and what both ask of the record of panel windows.
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/panel_windows.h"

namespace qt_panels {

constexpr int kBorder = 1;          // px, the thin border of bordered panel windows
constexpr int kSizingFrame = 5;     // px, the frame of sizable panel windows
constexpr int kCornerGrip = 14;     // px along the frame from a corner that size by the corner
constexpr int kCaptionHeight = 18;  // px, the title bar of windows with a caption
constexpr int kMinClient = 8;       // px, the smallest client side a sizing drag leaves

// The line data of list boxes, as the library attached it.
constexpr int kListItemDataRole = Qt::UserRole + 1;

// What a panel window asks of the record of panel windows.
class PanelWidgetHost {
 public:
  virtual ~PanelWidgetHost() = default;
  virtual QImage* ImageOf(QWidget* w) = 0;
  virtual void SendPaint(QWidget* w, const QRect& r) = 0;
  virtual intptr_t Send(QWidget* w, uint32_t message, uintptr_t wparam, intptr_t lparam) = 0;
  virtual PlatformPanelWindows::ToolTipProvider ToolTips() const = 0;
  virtual bool Destroy(void* window) = 0;

  // The left button went down on a panel window and has not come up on one:
  // a button held on anything else drags no panel.
  bool leftOnPanel = false;
};

PanelWidgetHost& PanelHost();

// A panel window: shows its backing image, sends its input to the library's
// window procedure. Floating panels (the procedure says their body is a
// caption) are dragged by the body.
class PanelWidget : public QWidget {
 public:
  PanelWidget(const PlatformPanelWindowSpec& spec, QWidget* parent);

  // The client area in widget pixels: inside the border, left of and above
  // the scroll bars.
  QRect ClientArea() const;
  QPoint ClientOrigin() const { return QPoint(m_border, m_border + m_caption); }
  // Erasing fills the rectangle with the window's background colour before
  // the library paints it.
  void Invalidate(const QRect& r, bool erase) {
    m_invalid |= r;
    if (erase) m_erase |= r;
    update(r.translated(ClientOrigin()));
  }
  // Runs the library's paint of what is marked into the backing image.
  void PaintInvalid();
  void ShowBars(bool show);
  QScrollBar* Bar(bool vertical) { return vertical ? m_vbar : m_hbar; }
  // The outer rectangle for a client rectangle.
  QRect OuterFor(const QRect& client) const;
  // The program puts the window at outer: a resize to that size is not the
  // window system's.
  void Place(const QRect& outer);
  // The sizing-border hit code at a widget point (PANEL_HIT_LEFT ...), 0 off
  // the sizing frame.
  int FrameHit(const QPoint& widgetPoint) const;
  // Follows the mouse from here as if its body had been pressed at the cursor.
  void StartDrag();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;

 private:
  intptr_t Send(uint32_t message, uintptr_t wparam, intptr_t lparam);
  intptr_t SendMouse(uint32_t message, const QPoint& widgetPoint);
  bool BodyIsCaption(const QPoint& widgetPoint);
  void Scrolled(bool vertical, int action);
  QRect CaptionBar() const;
  QRect CloseBox() const;
  void SizeTo(const QPoint& global);
  void Close();

  int m_border;
  int m_caption;
  bool m_sizable;
  QRegion m_invalid, m_erase;
  QScrollBar* m_hbar;
  QScrollBar* m_vbar;
  bool m_dragging = false;
  QPoint m_dragOffset;
  int m_sizingHit = 0;  // the border a sizing drag holds, 0 when none
  QPoint m_sizeFrom;    // the cursor where it began, screen pixels
  QRect m_sizeStart;    // the window's geometry then
  QSize m_placedSize;   // the size the program or a sizing drag gave the window
  bool m_closePressed = false;
  int m_wheelRest = 0;  // eighths of a degree short of a notch
};

// A list box of a panel window. The user's choice of a line is told once
// the line is selected: a key that moves the selection, or a click on a
// line, also on the line already selected (the choice is made again).
class PanelList : public QListWidget {
 public:
  explicit PanelList(QWidget* parent);
  std::function<void()> onChoice;

 protected:
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void Chosen();
  bool m_told = false;  // told in the press under way
};

// Has a list box's panel window measure and draw its lines, into a surface
// of the line's size; a window that does not answer leaves Qt's own.
class PanelListDelegate : public QStyledItemDelegate {
 public:
  PanelListDelegate(QWidget* panel, QListWidget* list)
      : QStyledItemDelegate(list), m_panel(panel), m_list(list) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QPointer<QWidget> m_panel;
  QListWidget* m_list;
};

}  // namespace qt_panels
