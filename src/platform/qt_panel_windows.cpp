#include "platform/qt_panel_windows.h"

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
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/qt_surface.h"

namespace {

struct Adopted {
  QPointer<QWidget> widget;
  void* userData = nullptr;
};

constexpr int kBorder = 1;  // px, the thin border of bordered panel windows

class QtPanelWindows;
QtPanelWindows& QtPanels();
// The Qt key of a panel key code, 0 when none.
int QtKeyOfPanelCode(int32_t code);

// A panel window: shows its backing image, sends its input to the library's
// window procedure. Floating panels (the procedure says their body is a
// caption) are dragged by the body.
class PanelWidget : public QWidget {
 public:
  PanelWidget(const PlatformPanelWindowSpec& spec, QWidget* parent);

  // The client area in widget pixels: inside the border, left of and above
  // the scroll bars.
  QRect ClientArea() const;
  QPoint ClientOrigin() const { return QPoint(m_border, m_border); }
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

  int m_border;
  QRegion m_invalid, m_erase;
  QScrollBar* m_hbar;
  QScrollBar* m_vbar;
  bool m_dragging = false;
  QPoint m_dragOffset;
  int m_wheelRest = 0;  // eighths of a degree short of a notch
};

// The line data of list boxes, as the library attached it.
constexpr int kListItemDataRole = Qt::UserRole + 1;
// Selected lines are drawn on this; the library's text colours stay readable.
const QColor kSelectedLineBack(0xcc, 0xdd, 0xf4);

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

class QtPanelWindows : public PlatformPanelWindows {
 public:
  bool RegisterWindowClass(const char* className) override {
    // Qt has no window classes; the name only has to be a name.
    return className && *className;
  }

  bool IsWindow(void* window) override { return Widget(window) != nullptr; }

  bool IsVisible(void* window) override {
    QWidget* w = Widget(window);
    return w && w->isVisible();
  }

  bool ClientRectOnScreen(void* window, PlatformRect* rect) override {
    QWidget* w = Widget(window);
    if (!w || !rect) return false;
    const QRect c = ClientOf(w);
    const QPoint origin = w->mapToGlobal(c.topLeft());
    *rect = {origin.x(), origin.y(), origin.x() + c.width(), origin.y() + c.height()};
    return true;
  }

  void* UserData(void* window) override {
    const Adopted* a = Find(window);
    return a ? a->userData : nullptr;
  }

  bool Destroy(void* window) override {
    auto it = m_adopted.find(window);
    if (it == m_adopted.end()) return false;
    QPointer<QWidget> w = it->second.widget;
    m_adopted.erase(it);
    if (!w) return false;
    // Hidden at once, deleted once control is back in the event loop: the
    // call may come from one of the window's own handlers.
    w->hide();
    w->deleteLater();
    return true;
  }

  PlatformSurface* WindowSurface(void* window) override {
    QWidget* w = Widget(window);
    if (!w) return nullptr;
    const QRect c = ClientOf(w);
    std::unique_ptr<QtImageSurface>& s = m_surfaces[window];
    if (!s) {
      s = std::make_unique<QtImageSurface>(c.width(), c.height(), window);
      // The image goes with its window; a new window may get the same address.
      QObject::connect(w, &QObject::destroyed, [this, window] {
        m_surfaces.erase(window);
        m_drawnTop.erase(window);
      });
    } else {
      s->Resize(c.width(), c.height());
    }
    return s.get();
  }

  void RepaintNow(void* window, const PlatformRect& rect, bool erase) override {
    QWidget* w = Widget(window);
    if (!w || rect.Width() <= 0 || rect.Height() <= 0) return;
    // The window's own paint decides what an erased background is.
    Invalidate(window, &rect, erase);
    UpdateWindow(window);
  }

  void* CreateFont(const PlatformFontRequest& request) override { return new QFont(QtPanelFont(request)); }

  void ReleaseImage(void* image) override { delete static_cast<PlatformSurface*>(image); }
  void ReleaseFont(void* font) override { delete static_cast<QFont*>(font); }

  void SetWindowProcedure(PlatformPanelProc proc) override { m_proc = proc; }
  void SetEditProcedure(PlatformPanelProc proc) override { m_editProc = proc; }
  void SetToolTipProvider(ToolTipProvider provider) override { m_tips = provider; }
  ToolTipProvider ToolTips() const { return m_tips; }
  PlatformPanelProc EditProcedure() const { return m_editProc; }

  bool EditText(void* edit, std::string* text) override {
    QLineEdit* e = Edit(edit);
    if (!e || !text) return false;
    *text = e->text().toStdString();
    return true;
  }

  void SetEditText(void* edit, const char* text) override {
    if (QLineEdit* e = Edit(edit)) e->setText(QtPanelText(text));
  }

  void EditTypeCharacter(void* edit, uint16_t character) override {
    QLineEdit* e = Edit(edit);
    if (!e) return;
    const QString text{QChar(character)};
    // A backspace character is a key to the control, not text.
    QKeyEvent press(QEvent::KeyPress, character == 8 ? Qt::Key_Backspace : 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(e, &press);
  }

  void EditPressKey(void* edit, int32_t code) override {
    QLineEdit* e = Edit(edit);
    if (!e) return;
    const int key = QtKeyOfPanelCode(code);
    if (key == 0) return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(e, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(e, &release);
  }

  void EditSelectAll(void* edit) override {
    if (QLineEdit* e = Edit(edit)) e->selectAll();
  }
  void EditUndo(void* edit) override {
    if (QLineEdit* e = Edit(edit)) e->undo();
  }

  void SetEditStyle(void* edit, int32_t alignment, int32_t caseStyle) override {
    QLineEdit* e = Edit(edit);
    if (!e) return;
    e->setAlignment(alignment == 1 ? Qt::AlignHCenter : alignment == 2 ? Qt::AlignRight : Qt::AlignLeft);
    e->setProperty("panelCase", caseStyle);
    ApplyCase(e);
  }

  // Text typed into an edit control in its case style.
  static void ApplyCase(QLineEdit* e) {
    const int style = e->property("panelCase").toInt();
    const QString text = e->text();
    const QString cased = (style & kPanelEditUpper)   ? text.toUpper()
                          : (style & kPanelEditLower) ? text.toLower()
                                                      : text;
    if (cased == text) return;
    const int cursor = e->cursorPosition();
    e->setText(cased);
    e->setCursorPosition(cursor);
  }

  void* CreatePanelWindow(const PlatformPanelWindowSpec& spec) override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    QWidget* parent = Widget(spec.parent);
    auto* w = new PanelWidget(spec, spec.child ? parent : nullptr);
    if (!spec.child) {
      // Over the main window, without a caption; the window system's border
      // sizes a sizable one.
      Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint;
      if (spec.sizable) flags = Qt::Tool | Qt::CustomizeWindowHint;
      if (spec.topmost) flags |= Qt::WindowStaysOnTopHint;
      w->setParent(parent, flags);
    }
    w->setGeometry(0, 0, 10, 10);
    Adopt(w, spec.userData);
    Send(w, PANEL_MSG_CREATE, 0, 0);
    return w;
  }

  void* CreateControl(void* parent, PlatformControlKind kind, const PlatformRect& rect, int32_t alignment,
                      int32_t identifier) override {
    auto* p = dynamic_cast<PanelWidget*>(Widget(parent));
    if (!p) return nullptr;
    QWidget* c = nullptr;
    const QRect r = QRect(rect.left, rect.top, rect.Width(), rect.Height()).translated(p->ClientOrigin());
    if (kind == PLATFORM_CONTROL_EDIT) {
      auto* edit = new QLineEdit(p);
      edit->setAlignment(alignment == 1 ? Qt::AlignHCenter : alignment == 2 ? Qt::AlignRight : Qt::AlignLeft);
      edit->setTextMargins(0, 0, 0, 0);
      edit->installEventFilter(&m_focusFilter);
      edit->setProperty("panelControlId", identifier);
      QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { ApplyCase(edit); });
      c = edit;
    } else {
      auto* list = new QListWidget(p);
      list->setUniformItemSizes(true);
      list->setItemDelegate(new PanelListDelegate(p, list));
      list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      QObject::connect(list, &QListWidget::itemDoubleClicked, [this, p, list, identifier] {
        Send(p, PANEL_MSG_COMMAND, (uintptr_t{PANEL_NOTE_LIST_DOUBLE_CLICK} << 16) | uint16_t(identifier),
             reinterpret_cast<intptr_t>(static_cast<QWidget*>(list)));
      });
      QObject::connect(list, &QListWidget::currentRowChanged, [this, p, list, identifier] {
        Send(p, PANEL_MSG_COMMAND, (uintptr_t{PANEL_NOTE_LIST_SELECTION} << 16) | uint16_t(identifier),
             reinterpret_cast<intptr_t>(static_cast<QWidget*>(list)));
      });
      c = list;
    }
    c->setGeometry(r);
    c->hide();
    Adopt(c, nullptr);
    return c;
  }

  void SetControl(void* control, bool visible, bool enabled, void* font, const char* text) override {
    QWidget* c = Widget(control);
    if (!c) return;
    if (font) c->setFont(*static_cast<QFont*>(font));
    if (auto* edit = qobject_cast<QLineEdit*>(c); edit && text) edit->setText(QtPanelText(text));
    c->setEnabled(enabled);
    c->setVisible(visible);
  }

  int32_t ListAddString(void* list, const char* text) override {
    QListWidget* l = List(list);
    if (!l) return -1;
    const QSignalBlocker block(l);
    l->addItem(QtPanelText(text));
    return l->count() - 1;
  }

  void ListClear(void* list) override {
    if (QListWidget* l = List(list)) {
      const QSignalBlocker block(l);
      l->clear();
    }
  }

  bool ListSetItemData(void* list, int32_t index, const void* data) override {
    QListWidget* l = List(list);
    QListWidgetItem* item = l && index >= 0 ? l->item(index) : nullptr;
    if (!item) return false;
    item->setData(kListItemDataRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
    l->viewport()->update();
    return true;
  }

  int32_t ListSelectExact(void* list, const char* text) override {
    QListWidget* l = List(list);
    if (!l) return -1;
    const QString wanted = QtPanelText(text);
    for (int i = 0; i < l->count(); ++i) {
      if (l->item(i)->text().compare(wanted, Qt::CaseInsensitive) != 0) continue;
      const QSignalBlocker block(l);
      l->setCurrentRow(i);
      return i;
    }
    return -1;
  }

  int32_t ListSelection(void* list) override {
    QListWidget* l = List(list);
    if (!l) return -1;
    const QListWidgetItem* item = l->currentItem();
    return item && item->isSelected() ? l->row(item) : -1;
  }

  int32_t ListTopIndex(void* list) override {
    QListWidget* l = List(list);
    if (!l || l->count() == 0) return -1;
    const QModelIndex top = l->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
  }

  void ListSetTopIndex(void* list, int32_t index) override {
    QListWidget* l = List(list);
    if (QListWidgetItem* item = l && index >= 0 ? l->item(index) : nullptr)
      l->scrollToItem(item, QAbstractItemView::PositionAtTop);
  }

  bool ListSelectedText(void* list, std::string* text) override {
    QListWidget* l = List(list);
    const QListWidgetItem* item = l ? l->currentItem() : nullptr;
    if (!item || !item->isSelected()) return false;
    if (text) *text = item->text().toLatin1().toStdString();
    return true;
  }

  void MoveWindow(void* window, const PlatformRect& rect) override {
    auto* p = dynamic_cast<PanelWidget*>(Widget(window));
    if (!p) return;
    p->setGeometry(p->OuterFor(QRect(rect.left, rect.top, rect.Width(), rect.Height())));
  }

  void ShowWindow(void* window, bool show) override {
    if (QWidget* w = Widget(window)) w->setVisible(show);
  }

  void RaiseWindow(void* window) override {
    if (QWidget* w = Widget(window)) w->raise();
  }

  void SetFocus(void* window) override {
    if (QWidget* w = Widget(window)) w->setFocus(Qt::MouseFocusReason);
  }

  void SetWindowText(void* window, const char* text) override {
    if (QWidget* w = Widget(window)) w->setWindowTitle(QtPanelText(text));
  }

  void SetPanelCursor(void* window, int32_t look) override {
    QWidget* w = Widget(window);
    if (!w) return;
    if (look == kPlatformCursorLesson) {
      w->setCursor(Qt::PointingHandCursor);
    } else if (look == kPlatformCursorArrow) {
      w->setCursor(Qt::ArrowCursor);
    } else {
      w->unsetCursor();
    }
  }

  void Invalidate(void* window, const PlatformRect* rect, bool erase) override {
    QWidget* w = Widget(window);
    if (!w) return;
    const QRect c = ClientOf(w);
    const QRect r =
        rect ? QRect(rect->left, rect->top, rect->Width(), rect->Height()) & QRect(QPoint(), c.size())
             : QRect(QPoint(), c.size());
    if (r.isEmpty()) return;
    if (auto* p = dynamic_cast<PanelWidget*>(w)) {
      p->Invalidate(r, erase);
    } else {
      // The main window: the top panel draws into it.
      m_mainInvalid[window] |= r;
      w->update(r);
    }
  }

  void UpdateWindow(void* window) override {
    QWidget* w = Widget(window);
    if (!w) return;
    if (auto* p = dynamic_cast<PanelWidget*>(w)) {
      p->PaintInvalid();
      if (p->isVisible()) p->repaint();
      return;
    }
    auto it = m_mainInvalid.find(window);
    if (it == m_mainInvalid.end() || it->second.isEmpty()) return;
    const QRegion region = it->second;
    m_mainInvalid.erase(it);
    SendPaint(w, region.boundingRect());
    m_drawnTop.insert(window);
    if (w->isVisible()) w->repaint(region);
  }

  PlatformRect ClientRect(void* window) override {
    QWidget* w = Widget(window);
    if (!w) return {};
    const QRect c = ClientOf(w);
    return {0, 0, c.width(), c.height()};
  }

  void ShowScrollBars(void* window, bool show) override {
    if (auto* p = dynamic_cast<PanelWidget*>(Widget(window))) p->ShowBars(show);
  }

  void SetScrollBar(void* window, bool vertical, int32_t minimum, int32_t maximum,
                    int32_t position) override {
    auto* p = dynamic_cast<PanelWidget*>(Widget(window));
    if (!p) return;
    QScrollBar* bar = p->Bar(vertical);
    const QSignalBlocker block(bar);
    bar->setRange(minimum, std::max(minimum, maximum));
    bar->setSliderPosition(position);
  }

  PlatformRect ScrollBarSize() override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return {0, 0, 16, 16};
    const int extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return {0, 0, extent, extent};
  }

  void* WindowUnderCursor(int32_t* x, int32_t* y) override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    const QPoint global = QCursor::pos();
    for (QWidget* w = QApplication::widgetAt(global); w; w = w->parentWidget()) {
      if (auto* p = dynamic_cast<PanelWidget*>(w); p && Find(p)) {
        const QPoint local = p->mapFromGlobal(global) - p->ClientOrigin();
        if (x) *x = local.x();
        if (y) *y = local.y();
        return p;
      }
    }
    return nullptr;
  }

  void* WindowAt(int32_t screenX, int32_t screenY, int32_t* x, int32_t* y) override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    const QPoint global(screenX, screenY);
    QWidget* at = QApplication::widgetAt(global);
    if (!at) return nullptr;
    QWidget* target = at->window();
    QPoint origin;
    for (QWidget* w = at; w; w = w->parentWidget()) {
      if (auto* p = dynamic_cast<PanelWidget*>(w); p && Find(p)) {
        target = p;
        origin = p->ClientOrigin();
        break;
      }
    }
    const QPoint local = target->mapFromGlobal(global) - origin;
    if (x) *x = local.x();
    if (y) *y = local.y();
    return target;
  }

  void CarryHeldPress(void* window) override {
    // The press went to a panel window now gone; the application's record of
    // the buttons sees its release wherever it lands.
    if (!leftOnPanel || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) return;
    if (auto* w = dynamic_cast<PanelWidget*>(Widget(window))) w->StartDrag();
  }

  // The left button went down on a panel window and has not come up on one:
  // a button held on anything else drags no panel.
  bool leftOnPanel = false;

  void CursorPos(int32_t* x, int32_t* y) override {
    const QPoint p = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QCursor::pos() : QPoint();
    if (x) *x = p.x();
    if (y) *y = p.y();
  }

  int32_t DoubleClickTime() override {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::doubleClickInterval()
                                                                     : 500;
  }

  void Adopt(QWidget* w, void* userData) {
    if (!w) return;
    m_adopted[w] = Adopted{QPointer<QWidget>(w), userData};
    // A widget gone by other means must not leave its address behind: a new
    // widget may be made at the same address.
    QObject::connect(w, &QObject::destroyed, [this, key = static_cast<void*>(w)] { m_adopted.erase(key); });
  }

  intptr_t Send(QWidget* w, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    return m_proc ? m_proc(w, message, wparam, lparam) : 0;
  }

  void SendPaint(QWidget* w, const QRect& r) {
    const PlatformRect rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    Send(w, PANEL_MSG_PAINT, 0, reinterpret_cast<intptr_t>(&rect));
  }

  const QImage* TopImage(const QWidget* main) {
    void* key = const_cast<QWidget*>(main);
    auto it = m_surfaces.find(key);
    if (it == m_surfaces.end() || !m_drawnTop.count(key)) return nullptr;
    return &it->second->Image();
  }

  bool IsAdopted(const QWidget* w) const { return Find(const_cast<QWidget*>(w)) != nullptr; }

  QImage* ImageOf(QWidget* w) {
    auto it = m_surfaces.find(w);
    return it == m_surfaces.end() ? nullptr : &it->second->Image();
  }

 private:
  // Edit fields tell their panel window when they gain and lose the focus.
  class FocusFilter : public QObject {
   public:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::KeyPress) return EditKey(watched, static_cast<QKeyEvent*>(event));
      if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
      auto* edit = qobject_cast<QWidget*>(watched);
      QWidget* panel = edit ? edit->parentWidget() : nullptr;
      if (!panel) return false;
      const uintptr_t note = event->type() == QEvent::FocusIn ? PANEL_NOTE_EDIT_FOCUS : PANEL_NOTE_EDIT_BLUR;
      const uint16_t id = static_cast<uint16_t>(edit->property("panelControlId").toInt());
      QtPanels().Send(panel, PANEL_MSG_COMMAND, (note << 16) | id, reinterpret_cast<intptr_t>(edit));
      return false;
    }
    // A key-down in an edit control goes to the library's edit procedure
    // first; Shift+Tab arrives as a back tab.
    static bool EditKey(QObject* watched, QKeyEvent* key) {
      const PlatformPanelProc proc = QtPanels().EditProcedure();
      if (!proc) return false;
      const bool keypad = (key->modifiers() & Qt::KeypadModifier) != 0;
      const int32_t code = QtPanelKeyCode(key->key(), keypad, nullptr);
      if (code == 0) return false;
      const bool shift = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
      return proc(static_cast<QWidget*>(watched), PANEL_MSG_KEY_DOWN, static_cast<uintptr_t>(code),
                  shift ? kPanelKeyShift : 0) != 0;
    }
  };

  const Adopted* Find(void* window) const {
    auto it = m_adopted.find(window);
    return (it != m_adopted.end() && it->second.widget) ? &it->second : nullptr;
  }

  QLineEdit* Edit(void* edit) const {
    const Adopted* a = Find(edit);
    return a ? qobject_cast<QLineEdit*>(a->widget.data()) : nullptr;
  }

  QListWidget* List(void* list) const {
    const Adopted* a = Find(list);
    return a ? qobject_cast<QListWidget*>(a->widget.data()) : nullptr;
  }

  static QRect ClientOf(QWidget* w) {
    if (auto* p = dynamic_cast<PanelWidget*>(w)) return p->ClientArea();
    return QRect(0, 0, w->width(), w->height());
  }

  // The widget a handle names, or null. A handle the library did not create
  // (the main window) is only compared with the application's widgets, never
  // followed, until it is known to be one of them.
  QWidget* Widget(void* window) const {
    if (!window || !qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    if (const Adopted* a = Find(window)) return a->widget.data();
    for (QWidget* w : QApplication::allWidgets()) {
      if (static_cast<void*>(w) == window) return w;
    }
    return nullptr;
  }

  std::unordered_map<void*, Adopted> m_adopted;
  std::unordered_map<void*, std::unique_ptr<QtImageSurface>> m_surfaces;
  std::unordered_map<void*, QRegion> m_mainInvalid;
  std::set<void*> m_drawnTop;
  PlatformPanelProc m_proc = nullptr;
  PlatformPanelProc m_editProc = nullptr;
  ToolTipProvider m_tips = nullptr;
  FocusFilter m_focusFilter;
};

QtPanelWindows& QtPanels() {
  static QtPanelWindows panels;
  return panels;
}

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
  const QByteArray text = index.data(Qt::DisplayRole).toString().toLatin1();
  PlatformListLine line;
  line.list = static_cast<QWidget*>(m_list);
  line.index = index.row();
  line.selected = selected;
  line.surface = &surface;
  line.rect = {0, 0, r.width(), r.height()};
  line.text = text.constData();
  line.data = reinterpret_cast<const void*>(index.data(kListItemDataRole).value<quintptr>());
  if (QtPanels().Send(m_panel, PANEL_MSG_DRAW_ITEM, 0, reinterpret_cast<intptr_t>(&line)) == 0) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  painter->drawImage(r.topLeft(), surface.Image());
}

QSize PanelListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  int32_t height = size.height();
  if (m_panel &&
      QtPanels().Send(m_panel, PANEL_MSG_MEASURE_ITEM, reinterpret_cast<uintptr_t>(m_list),
                      reinterpret_cast<intptr_t>(&height)) != 0 &&
      height > 0)
    size.setHeight(height);
  return size;
}

PlatformPanelWindows* g_panels = nullptr;

PanelWidget::PanelWidget(const PlatformPanelWindowSpec& spec, QWidget* parent)
    : QWidget(parent),
      m_border(spec.border ? kBorder : 0),
      m_hbar(new QScrollBar(Qt::Horizontal, this)),
      m_vbar(new QScrollBar(Qt::Vertical, this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  setMouseTracking(true);
  m_hbar->hide();
  m_vbar->hide();
  QObject::connect(m_hbar, &QScrollBar::actionTriggered, [this](int a) { Scrolled(false, a); });
  QObject::connect(m_vbar, &QScrollBar::actionTriggered, [this](int a) { Scrolled(true, a); });
}

QRect PanelWidget::ClientArea() const {
  int w = width() - 2 * m_border, h = height() - 2 * m_border;
  if (m_vbar->isVisibleTo(this)) w -= m_vbar->sizeHint().width();
  if (m_hbar->isVisibleTo(this)) h -= m_hbar->sizeHint().height();
  return QRect(m_border, m_border, std::max(0, w), std::max(0, h));
}

QRect PanelWidget::OuterFor(const QRect& client) const {
  QRect r = client.adjusted(-m_border, -m_border, m_border, m_border);
  if (m_vbar->isVisibleTo(this)) r.setRight(r.right() + m_vbar->sizeHint().width());
  if (m_hbar->isVisibleTo(this)) r.setBottom(r.bottom() + m_hbar->sizeHint().height());
  return r;
}

void PanelWidget::ShowBars(bool show) {
  m_hbar->setVisible(show);
  m_vbar->setVisible(show);
  const QRect c = ClientArea();
  m_hbar->setGeometry(c.left(), c.bottom() + 1, c.width(), m_hbar->sizeHint().height());
  m_vbar->setGeometry(c.right() + 1, c.top(), m_vbar->sizeHint().width(), c.height());
}

void PanelWidget::PaintInvalid() {
  if (m_invalid.isEmpty()) return;
  const QRect r = m_invalid.boundingRect();
  m_invalid = QRegion();
  if (QImage* image = QtPanels().ImageOf(this); image && !m_erase.isEmpty()) {
    QPainter painter(image);
    for (const QRect& e : m_erase) painter.fillRect(e, palette().color(QPalette::Window));
  }
  m_erase = QRegion();
  QtPanels().SendPaint(this, r);
}

void PanelWidget::paintEvent(QPaintEvent*) {
  PaintInvalid();
  QPainter painter(this);
  const QRect c = ClientArea();
  if (const QImage* image = QtPanels().ImageOf(this)) {
    painter.drawImage(c.topLeft(), *image, QRect(QPoint(), c.size()));
  } else {
    painter.fillRect(c, Qt::black);
  }
  if (m_border > 0) {
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, width() - 1, height() - 1);
  }
}

intptr_t PanelWidget::Send(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  return QtPanels().Send(this, message, wparam, lparam);
}

intptr_t PanelWidget::SendMouse(uint32_t message, const QPoint& p) {
  const QPoint c = p - ClientOrigin();
  return Send(message, 0, PlatformPanelPoint(c.x(), c.y()));
}

bool PanelWidget::BodyIsCaption(const QPoint& p) {
  const QPoint c = p - ClientOrigin();
  return Send(PANEL_MSG_NC_HIT_TEST, 0, PlatformPanelPoint(c.x(), c.y())) == PANEL_HIT_CAPTION;
}

void PanelWidget::StartDrag() {
  m_dragging = true;
  m_dragOffset = QCursor::pos() - pos();
  grabMouse();
}

void PanelWidget::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton) QtPanels().leftOnPanel = true;
  Send(PANEL_MSG_MOUSE_ACTIVATE, 0, 0);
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

void PanelWidget::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (e->button() == Qt::LeftButton) QtPanels().leftOnPanel = false;
  if (m_dragging && e->button() == Qt::LeftButton) {
    m_dragging = false;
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

void PanelWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (BodyIsCaption(p)) {
    if (e->button() == Qt::LeftButton) Send(PANEL_MSG_NC_LBUTTON_DBLCLK, PANEL_HIT_CAPTION, 0);
    return;
  }
  if (e->button() == Qt::LeftButton) SendMouse(PANEL_MSG_LBUTTON_DBLCLK, p);
  if (e->button() == Qt::RightButton) SendMouse(PANEL_MSG_RBUTTON_DBLCLK, p);
}

void PanelWidget::mouseMoveEvent(QMouseEvent* e) {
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
  if (e->type() != QEvent::ToolTip) return QWidget::event(e);
  auto* help = static_cast<QHelpEvent*>(e);
  const PlatformPanelWindows::ToolTipProvider tips = QtPanels().ToolTips();
  const QPoint client = help->pos() - ClientOrigin();
  std::string text;
  if (tips && tips(this, client.x(), client.y(), &text)) {
    QToolTip::showText(help->globalPos(), QString::fromStdString(text), this);
  } else {
    QToolTip::hideText();
    e->ignore();
  }
  return true;
}

void PanelWidget::keyPressEvent(QKeyEvent* e) {
  QtForwardPanelKey(this, e->key(), e->modifiers() & Qt::KeypadModifier, true);
}

void PanelWidget::keyReleaseEvent(QKeyEvent* e) {
  // A held key repeats its key-down only.
  if (!e->isAutoRepeat()) QtForwardPanelKey(this, e->key(), e->modifiers() & Qt::KeypadModifier, false);
}

void PanelWidget::moveEvent(QMoveEvent*) { Send(PANEL_MSG_MOVE, m_dragging ? 1 : 0, 0); }

void PanelWidget::resizeEvent(QResizeEvent* e) {
  if (m_hbar->isVisibleTo(this)) ShowBars(true);
  Send(PANEL_MSG_SIZE, e->spontaneous() ? 1 : 0, 0);
}

void PanelWidget::closeEvent(QCloseEvent* e) {
  // The library marks the panel closed; the window goes as every library window does.
  Send(PANEL_MSG_CLOSE, 0, 0);
  e->ignore();
  QtPanels().Destroy(this);
}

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
    default:
      request = PANEL_SCROLL_END;
      break;
  }
  const uintptr_t wparam = (static_cast<uintptr_t>(bar->sliderPosition() & 0xffff) << 16) | uint16_t(request);
  // The procedure sets the bar's position, which the action then takes.
  const int before = bar->value();
  bar->setSliderPosition(before);
  Send(vertical ? PANEL_MSG_VSCROLL : PANEL_MSG_HSCROLL, wparam, 0);
}

// The key codes of panel files for Qt keys.
struct KeyRow {
  int qt;
  int32_t code;
  bool extended;
};
constexpr KeyRow kKeys[] = {
    {Qt::Key_Backspace, 0x08, false},  {Qt::Key_Tab, 0x09, false},
    {Qt::Key_Backtab, 0x09, false},    {Qt::Key_Return, 0x0D, false},
    {Qt::Key_Enter, 0x0D, true},       {Qt::Key_Shift, 0x10, false},
    {Qt::Key_Control, 0x11, false},    {Qt::Key_Alt, 0x12, false},
    {Qt::Key_Pause, 0x13, false},      {Qt::Key_CapsLock, 0x14, false},
    {Qt::Key_Escape, 0x1B, false},     {Qt::Key_Space, 0x20, false},
    {Qt::Key_PageUp, 0x21, true},      {Qt::Key_PageDown, 0x22, true},
    {Qt::Key_End, 0x23, true},         {Qt::Key_Home, 0x24, true},
    {Qt::Key_Left, 0x25, true},        {Qt::Key_Up, 0x26, true},
    {Qt::Key_Right, 0x27, true},       {Qt::Key_Down, 0x28, true},
    {Qt::Key_Print, 0x2C, true},       {Qt::Key_Insert, 0x2D, true},
    {Qt::Key_Delete, 0x2E, true},      {Qt::Key_NumLock, 0x90, true},
    {Qt::Key_ScrollLock, 0x91, false}, {Qt::Key_Semicolon, 0xBA, false},
    {Qt::Key_Colon, 0xBA, false},      {Qt::Key_Equal, 0xBB, false},
    {Qt::Key_Plus, 0xBB, false},       {Qt::Key_Comma, 0xBC, false},
    {Qt::Key_Less, 0xBC, false},       {Qt::Key_Minus, 0xBD, false},
    {Qt::Key_Underscore, 0xBD, false}, {Qt::Key_Period, 0xBE, false},
    {Qt::Key_Greater, 0xBE, false},    {Qt::Key_Slash, 0xBF, false},
    {Qt::Key_Question, 0xBF, false},   {Qt::Key_QuoteLeft, 0xC0, false},
    {Qt::Key_AsciiTilde, 0xC0, false}, {Qt::Key_BracketLeft, 0xDB, false},
    {Qt::Key_BraceLeft, 0xDB, false},  {Qt::Key_Backslash, 0xDC, false},
    {Qt::Key_Bar, 0xDC, false},        {Qt::Key_BracketRight, 0xDD, false},
    {Qt::Key_BraceRight, 0xDD, false}, {Qt::Key_Apostrophe, 0xDE, false},
    {Qt::Key_QuoteDbl, 0xDE, false},   {Qt::Key_Exclam, '1', false},
    {Qt::Key_At, '2', false},          {Qt::Key_NumberSign, '3', false},
    {Qt::Key_Dollar, '4', false},      {Qt::Key_Percent, '5', false},
    {Qt::Key_AsciiCircum, '6', false}, {Qt::Key_Ampersand, '7', false},
    {Qt::Key_Asterisk, '8', false},    {Qt::Key_ParenLeft, '9', false},
    {Qt::Key_ParenRight, '0', false},
};

// Keys of the keypad that have their own codes.
constexpr KeyRow kKeypad[] = {
    {Qt::Key_Asterisk, 0x6A, false}, {Qt::Key_Plus, 0x6B, false}, {Qt::Key_Minus, 0x6D, false},
    {Qt::Key_Period, 0x6E, false},   {Qt::Key_Slash, 0x6F, true}, {Qt::Key_Enter, 0x0D, true},
};

}  // namespace

int32_t QtPanelKeyCode(int qtKey, bool keypad, bool* extended) {
  if (extended) *extended = false;
  if (keypad) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x60 + (qtKey - Qt::Key_0);
    for (const KeyRow& k : kKeypad) {
      if (k.qt == qtKey) {
        if (extended) *extended = k.extended;
        return k.code;
      }
    }
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 0x70 + (qtKey - Qt::Key_F1);
  for (const KeyRow& k : kKeys) {
    if (k.qt == qtKey) {
      // Keypad arrows and editing keys are the plain, not the extended, ones.
      if (extended) *extended = k.extended && !keypad;
      return k.code;
    }
  }
  return 0;
}

namespace {
int QtKeyOfPanelCode(int32_t code) {
  if (code >= 'A' && code <= 'Z') return Qt::Key_A + (code - 'A');
  if (code >= '0' && code <= '9') return Qt::Key_0 + (code - '0');
  if (code >= 0x70 && code <= 0x87) return Qt::Key_F1 + (code - 0x70);
  for (const KeyRow& k : kKeys)
    if (k.code == code) return k.qt;
  return 0;
}
}  // namespace

void QtForwardPanelKey(QWidget* window, int qtKey, bool keypad, bool down) {
  bool extended = false;
  const int32_t code = QtPanelKeyCode(qtKey, keypad, &extended);
  if (code == 0) return;
  QtPanels().Send(window, down ? PANEL_MSG_KEY_DOWN : PANEL_MSG_KEY_UP, static_cast<uintptr_t>(code),
                  extended ? kPanelKeyExtended : 0);
}

const QImage* QtTopPanelImage(const QWidget* mainWindow) { return QtPanels().TopImage(mainWindow); }

void QtAdoptPanelWindow(QWidget* window, void* userData) { QtPanels().Adopt(window, userData); }

bool QtIsPanelWindow(const QWidget* window) {
  for (const QWidget* w = window; w; w = w->parentWidget())
    if (QtPanels().IsAdopted(w)) return true;
  return false;
}

PlatformPanelWindows& PlatformPanels() { return g_panels ? *g_panels : QtPanels(); }

PlatformPanelWindows* PlatformSetPanels(PlatformPanelWindows* panels) {
  PlatformPanelWindows* previous = &PlatformPanels();
  g_panels = panels;
  return previous;
}
