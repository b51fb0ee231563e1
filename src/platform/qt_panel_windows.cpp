/*
 * Carries out the panel library's window calls with Qt widgets. A handle is the address of a
 * QWidget, turned back into a widget through the record of adopted windows or by comparison with
 * the application's widgets. Commands, forwarded keys and paints go the other way, through Send to
 * the procedure the library has set. Painting takes two steps: Invalidate marks an area, then
 * UpdateWindow has it drawn and repaints the widget. The single instance behind QtPanels() keeps
 * the record, the surfaces and the marks, and PlatformPanels() hands it out unless another
 * implementation has been set.
 */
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
#include <QScreen>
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

#include "platform/qt_panel_widget.h"
#include "platform/qt_surface.h"

using namespace qt_panels;

namespace {

// The QPointer turns null by itself when Qt deletes the widget, so an entry can be tested without
// following a dead address.
struct Adopted {
  QPointer<QWidget> widget;
  void* userData = nullptr;
};

class QtPanelWindows;
// Declared ahead of the class because the nested FocusFilter calls it from its member functions.
QtPanelWindows& QtPanels();

// Serves two callers with one record: the library through PlatformPanelWindows, and the panel
// widgets through PanelWidgetHost.
class QtPanelWindows : public PlatformPanelWindows, public PanelWidgetHost {
 public:
  bool RegisterWindowClass(const char* className) override {
    // Qt has no window classes; the name only has to be a name.
    return className && *className;
  }

  // True for any widget of the application, the main window included, not just for recorded ones.
  bool IsWindow(void* window) override { return Widget(window) != nullptr; }

  bool IsVisible(void* window) override {
    QWidget* w = Widget(window);
    return w && w->isVisible();
  }

  bool ClientRectOnScreen(void* window, PlatformRect* rect) override {
    QWidget* w = Widget(window);
    if (!w || !rect) return false;
    const QRect c = ClientOf(w);
    // The right and bottom edges are exclusive: a client area 100 pixels wide whose left edge is
    // at screen x 40 gives left 40 and right 140.
    const QPoint origin = w->mapToGlobal(c.topLeft());
    *rect = {origin.x(), origin.y(), origin.x() + c.width(), origin.y() + c.height()};
    return true;
  }

  bool FrameRectOnScreen(void* window, PlatformRect* rect) override {
    QWidget* w = Widget(window);
    if (!w || !rect) return false;
    const QPoint origin = w->mapToGlobal(QPoint(0, 0));
    *rect = {origin.x(), origin.y(), origin.x() + w->width(), origin.y() + w->height()};
    return true;
  }

  void* UserData(void* window) override {
    const Adopted* a = Find(window);
    return a ? a->userData : nullptr;
  }

  // Only recorded windows can be destroyed here; the main window gives false unless it was
  // adopted. The entry is erased first, so a second call for the same handle also gives false.
  bool Destroy(void* window) override {
    auto it = m_adopted.find(window);
    if (it == m_adopted.end()) return false;
    // Copied out because erasing the entry destroys the pointer held in it.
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
    // The map owns the surface and callers only borrow it. Looking up a new window makes an empty
    // entry, which is filled just below.
    std::unique_ptr<QtImageSurface>& s = m_surfaces[window];
    if (!s) {
      s = std::make_unique<QtImageSurface>(c.width(), c.height(), window);
      // The image goes with its window; a new window may get the same address.
      QObject::connect(w, &QObject::destroyed, [this, window] {
        m_surfaces.erase(window);
        m_drawnTop.erase(window);
      });
    } else {
      // The same surface object is kept and resized, so a pointer handed out earlier still names
      // this window's surface.
      s->Resize(c.width(), c.height());
    }
    return s.get();
  }

  // Marks and paints in one call, so the procedure has run by the time this returns. An empty
  // rectangle does nothing.
  void RepaintNow(void* window, const PlatformRect& rect, bool erase) override {
    QWidget* w = Widget(window);
    if (!w || rect.Width() <= 0 || rect.Height() <= 0) return;
    // The window's own paint decides what an erased background is.
    Invalidate(window, &rect, erase);
    UpdateWindow(window);
  }

  // The caller owns the font and gives it back through ReleaseFont.
  void* CreateFont(const PlatformFontRequest& request) override { return new QFont(QtPanelFont(request)); }

  // Not for surfaces from WindowSurface: the map owns those and would delete them a second time.
  void ReleaseImage(void* image) override { delete static_cast<PlatformSurface*>(image); }
  void ReleaseFont(void* font) override { delete static_cast<QFont*>(font); }

  void SetWindowProcedure(PlatformPanelProc proc) override { m_proc = proc; }
  void SetEditProcedure(PlatformPanelProc proc) override { m_editProc = proc; }
  void SetToolTipProvider(ToolTipProvider provider) override { m_tips = provider; }
  ToolTipProvider ToolTips() const override { return m_tips; }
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
    // The character travels as the event's text with key 0, which makes the line edit insert it at
    // the cursor; only character 8 needs a real key.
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
    // sendEvent runs event filters too, so in a field made by CreateControl the edit procedure
    // sees this key first and can keep it from the field.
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

  // Alignment 1 centres, 2 aligns right and any other value aligns left. The case style is kept as
  // a property of the widget, where the static ApplyCase finds it on later edits, and is applied
  // at once to the text already there.
  void SetEditStyle(void* edit, int32_t alignment, int32_t caseStyle) override {
    QLineEdit* e = Edit(edit);
    if (!e) return;
    e->setAlignment(alignment == 1 ? Qt::AlignHCenter : alignment == 2 ? Qt::AlignRight : Qt::AlignLeft);
    e->setProperty("panelCase", caseStyle);
    ApplyCase(e);
  }

  // Text typed into an edit control in its case style.
  static void ApplyCase(QLineEdit* e) {
    // A field that was never given a style has no such property, which reads as 0 and leaves the
    // text alone. With both style bits set, upper case wins.
    const int style = e->property("panelCase").toInt();
    const QString text = e->text();
    const QString cased = (style & kPanelEditUpper)   ? text.toUpper()
                          : (style & kPanelEditLower) ? text.toLower()
                                                      : text;
    if (cased == text) return;
    // setText moves the cursor to the end, so its place is put back. Typing b between A and C
    // gives AbC with the cursor at 2; after the change to ABC it is at 2 again, not at 3.
    const int cursor = e->cursorPosition();
    e->setText(cased);
    e->setCursorPosition(cursor);
  }

  // Makes the window hidden and tiny; MoveWindow and ShowWindow give it its place and show it.
  // Without a QApplication no widget can exist, so the answer is null.
  void* CreatePanelWindow(const PlatformPanelWindowSpec& spec) override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    QWidget* parent = Widget(spec.parent);
    auto* w = new PanelWidget(spec, spec.child ? parent : nullptr);
    if (!spec.child) {
      // Over the main window, without the window system's frame: a sizable
      // one has its own sizing frame, as a child has.
      Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint;
      if (spec.topmost) flags |= Qt::WindowStaysOnTopHint;
      // The Tool flag keeps it a window of its own although it has a parent, and the parent still
      // deletes it when it goes away itself.
      w->setParent(parent, flags);
    }
    w->setGeometry(0, 0, 10, 10);
    // Recorded before the create message, so that the procedure can already use the handle and its
    // user data while handling that message.
    Adopt(w, spec.userData);
    Send(w, PANEL_MSG_CREATE, 0, 0);
    return w;
  }

  // The rectangle counts from the panel's client origin and is shifted into widget pixels. Only a
  // panel window can be the parent, and any kind other than an edit field makes a list box. The
  // control stays hidden until SetControl or ShowWindow shows it.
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
      // One filter object serves all the edit fields; it tells them apart by the watched widget
      // and its panelControlId property.
      edit->installEventFilter(&m_focusFilter);
      edit->setProperty("panelControlId", identifier);
      // textEdited comes only from the user's edits, not from setText, so the setText inside
      // ApplyCase does not start it again.
      QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { ApplyCase(edit); });
      c = edit;
    } else {
      auto* list = new PanelList(p);
      // Lets Qt measure one line and use its size for the whole list, so lines of differing
      // heights would be laid out wrongly.
      list->setUniformItemSizes(true);
      list->setItemDelegate(new PanelListDelegate(p, list));
      list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      QObject::connect(list, &QListWidget::itemDoubleClicked, [this, p, list, identifier] {
        // The note goes in the high 16 bits and the identifier in the low 16. The cast to uint16_t
        // keeps a negative identifier out of the note: -1 becomes 0xFFFF instead of setting every
        // bit above. The cast to QWidget makes the last argument the same address the record uses
        // as the handle.
        Send(p, PANEL_MSG_COMMAND, (uintptr_t{PANEL_NOTE_LIST_DOUBLE_CLICK} << 16) | uint16_t(identifier),
             reinterpret_cast<intptr_t>(static_cast<QWidget*>(list)));
      });
      // Noted once the line is selected, so the procedure reads the line chosen.
      list->onChoice = [this, p, list, identifier] {
        Send(p, PANEL_MSG_COMMAND, (uintptr_t{PANEL_NOTE_LIST_SELECTION} << 16) | uint16_t(identifier),
             reinterpret_cast<intptr_t>(static_cast<QWidget*>(list)));
      };
      c = list;
    }
    c->setGeometry(r);
    c->hide();
    Adopt(c, nullptr);
    return c;
  }

  // A null font or null text leaves that property as it is, and text is applied to edit fields
  // only. The font is copied, so the caller's object stays its own.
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
    // The list's signals are held back while the program, not the user, changes it.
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
    // item() gives null for an index past the end, so together with the test for negatives every
    // bad index ends in false.
    QListWidgetItem* item = l && index >= 0 ? l->item(index) : nullptr;
    if (!item) return false;
    // Only the address is stored, as a number. The data itself stays with the caller and must
    // outlive its use by the line.
    item->setData(kListItemDataRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
    l->viewport()->update();
    return true;
  }

  // Compares whole lines without regard to case and takes the first match. When nothing matches,
  // the current selection stays and the answer is -1.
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
    // In Qt the current line can be unselected, so being current is not enough to count as the
    // selection.
    return item && item->isSelected() ? l->row(item) : -1;
  }

  int32_t ListTopIndex(void* list) override {
    QListWidget* l = List(list);
    if (!l || l->count() == 0) return -1;
    // Asks which line lies just inside the top left corner of the viewport. If no line is there
    // the answer is 0, while an empty list has already given -1.
    const QModelIndex top = l->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
  }

  void ListSetTopIndex(void* list, int32_t index) override {
    QListWidget* l = List(list);
    if (QListWidgetItem* item = l && index >= 0 ? l->item(index) : nullptr)
      l->scrollToItem(item, QAbstractItemView::PositionAtTop);
  }

  // Passing null for text just asks whether a line is selected.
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
    // The rectangle is where the client area should be; the frame, caption and bars are added
    // around it, so the window itself comes out larger.
    p->Place(p->OuterFor(QRect(rect.left, rect.top, rect.Width(), rect.Height())));
  }

  void ShowWindow(void* window, bool show) override {
    if (QWidget* w = Widget(window)) w->setVisible(show);
  }

  void RaiseWindow(void* window) override {
    if (QWidget* w = Widget(window)) w->raise();
  }

  void SetFocus(void* window) override {
    // With a mouse reason a line edit keeps its selection, whereas Qt selects the whole text when
    // focus arrives by Tab.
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
      // Any other look drops the window's own cursor, and Qt then shows the parent's.
      w->unsetCursor();
    }
  }

  // Only marks; the procedure is not called from here. A null rectangle means the whole client
  // area.
  void Invalidate(void* window, const PlatformRect* rect, bool erase) override {
    QWidget* w = Widget(window);
    if (!w) return;
    const QRect c = ClientOf(w);
    // Clipped to the client area: with a client 100 wide, a rectangle from 80 to 130 marks 20
    // columns, 80 to 99.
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

  // For a panel window the library draws into the image first and the widget then shows it. The
  // image is brought up to date even while the window is hidden; only the repaint waits for it to
  // be visible.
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
    // Copied and erased before the paint is sent: the procedure may call Invalidate again, and
    // that new mark must survive for the next update.
    const QRegion region = it->second;
    m_mainInvalid.erase(it);
    // The procedure gets one rectangle around all the marks, which can cover more than was marked,
    // while the repaint below keeps to the exact region.
    SendPaint(w, region.boundingRect());
    // From here on TopImage gives out the image; before the first paint it would only show the
    // black fill.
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
    // Keeps the bar from reporting the program's own change through its signals.
    const QSignalBlocker block(bar);
    // The range is set before the position because Qt clamps the position to the range in force. A
    // maximum below the minimum gives a bar with nothing to scroll: 0 and -1 become 0 to 0.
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
    // Climbs from the innermost widget, so a point over a list box or edit field finds the panel
    // around it. A panel already taken out of the record is passed over.
    for (QWidget* w = QApplication::widgetAt(global); w; w = w->parentWidget()) {
      if (auto* p = dynamic_cast<PanelWidget*>(w); p && Find(p)) {
        // Counted from the client origin: with a border of 1 and a caption of 18, widget point
        // (11, 29) becomes (10, 10).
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
    // Unless a recorded panel is found on the way up, the answer is the top-level window, with the
    // point in its own pixels since origin stays at zero.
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

  void CursorPos(int32_t* x, int32_t* y) override {
    const QPoint p = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QCursor::pos() : QPoint();
    if (x) *x = p.x();
    if (y) *y = p.y();
  }

  bool DesktopSize(int32_t* width, int32_t* height) override {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    // The full area of the primary screen, including what task bars and docks take up.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return false;
    *width = screen->geometry().width();
    *height = screen->geometry().height();
    return true;
  }

  // Any active window of the application is enough, a panel as well as the main window. The handle
  // is cast without a lookup, so it must be null or a live widget.
  bool ProgramInFront(void* mainWindow) override {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    if (QApplication::activeWindow() || QGuiApplication::applicationState() == Qt::ApplicationActive)
      return true;
    // No window of any program active (a desktop without a window manager):
    // the trainer's own window, shown, counts as in front.
    auto* main = static_cast<QWidget*>(mainWindow);
    return !QGuiApplication::focusWindow() &&
           QGuiApplication::applicationState() != Qt::ApplicationInactive && main && main->isVisible();
  }

  int32_t DoubleClickTime() override {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::doubleClickInterval()
                                                                     : 500;
  }

  void Adopt(QWidget* w, void* userData) {
    if (!w) return;
    // Adopting a window again replaces its user data. The key is the QWidget address, so handles
    // passed to the library must be converted from that type.
    m_adopted[w] = Adopted{QPointer<QWidget>(w), userData};
    // A widget gone by other means must not leave its address behind: a new
    // widget may be made at the same address.
    QObject::connect(w, &QObject::destroyed, [this, key = static_cast<void*>(w)] { m_adopted.erase(key); });
  }

  intptr_t Send(QWidget* w, uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    // Until a procedure is set, messages go nowhere and are answered with 0.
    return m_proc ? m_proc(w, message, wparam, lparam) : 0;
  }

  void SendPaint(QWidget* w, const QRect& r) override {
    // QRect::right() is the last pixel inside, so the edge is worked out from the width: left 10
    // and width 20 give 30, not 29. The rectangle lives on the stack and is valid only during the
    // call.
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

  // Null until WindowSurface has been called for the window; asking here does not create a
  // surface.
  QImage* ImageOf(QWidget* w) override {
    auto it = m_surfaces.find(w);
    return it == m_surfaces.end() ? nullptr : &it->second->Image();
  }

 private:
  // Edit fields tell their panel window when they gain and lose the focus.
  class FocusFilter : public QObject {
   public:
    // Focus changes are reported and then passed on, since the field needs them to show its
    // cursor. A key press is passed on only if EditKey gives false.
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
      // A nonzero answer means the procedure has used the key, and the field never sees it.
      return proc(static_cast<QWidget*>(watched), PANEL_MSG_KEY_DOWN, static_cast<uintptr_t>(code),
                  shift ? kPanelKeyShift : 0) != 0;
    }
  };

  // An entry whose widget is already gone counts as missing.
  const Adopted* Find(void* window) const {
    auto it = m_adopted.find(window);
    return (it != m_adopted.end() && it->second.widget) ? &it->second : nullptr;
  }

  // Looks only in the record, so a line edit made elsewhere in the application gives null, as does
  // the handle of a list box.
  QLineEdit* Edit(void* edit) const {
    const Adopted* a = Find(edit);
    return a ? qobject_cast<QLineEdit*>(a->widget.data()) : nullptr;
  }

  QListWidget* List(void* list) const {
    const Adopted* a = Find(list);
    return a ? qobject_cast<QListWidget*>(a->widget.data()) : nullptr;
  }

  // A widget that is not a panel window has no frame of its own here, so all of it is client area.
  static QRect ClientOf(QWidget* w) {
    if (auto* p = dynamic_cast<PanelWidget*>(w)) return p->ClientArea();
    return QRect(0, 0, w->width(), w->height());
  }

  // The widget a handle names, or null. A handle the library did not create
  // (the main window) is only compared with the application's widgets, never
  // followed, until it is known to be one of them.
  QWidget* Widget(void* window) const {
    // Without a QApplication no handle names a widget, so calls that rely on this one do nothing
    // or give their empty answer.
    if (!window || !qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    if (const Adopted* a = Find(window)) return a->widget.data();
    for (QWidget* w : QApplication::allWidgets()) {
      if (static_cast<void*>(w) == window) return w;
    }
    return nullptr;
  }

  std::unordered_map<void*, Adopted> m_adopted;
  std::unordered_map<void*, std::unique_ptr<QtImageSurface>> m_surfaces;
  // Marks on windows other than panels, waiting for UpdateWindow; panel widgets keep their own.
  std::unordered_map<void*, QRegion> m_mainInvalid;
  std::set<void*> m_drawnTop;
  PlatformPanelProc m_proc = nullptr;
  PlatformPanelProc m_editProc = nullptr;
  ToolTipProvider m_tips = nullptr;
  FocusFilter m_focusFilter;
};

QtPanelWindows& QtPanels() {
  // Built at the first call, so it does not depend on the order in which static objects are set
  // up.
  static QtPanelWindows panels;
  return panels;
}

}  // namespace

qt_panels::PanelWidgetHost& qt_panels::PanelHost() { return QtPanels(); }

namespace {

// Null means the Qt implementation is in use.
PlatformPanelWindows* g_panels = nullptr;

}  // namespace

void QtForwardPanelKey(QWidget* window, int qtKey, bool keypad, bool down) {
  bool extended = false;
  const int32_t code = QtPanelKeyCode(qtKey, keypad, &extended);
  // A key without a panel code is dropped. The others go to the Qt implementation's procedure,
  // even when PlatformSetPanels has put another one in its place.
  if (code == 0) return;
  QtPanels().Send(window, down ? PANEL_MSG_KEY_DOWN : PANEL_MSG_KEY_UP, static_cast<uintptr_t>(code),
                  extended ? kPanelKeyExtended : 0);
}

const QImage* QtTopPanelImage(const QWidget* mainWindow) { return QtPanels().TopImage(mainWindow); }

void QtAdoptPanelWindow(QWidget* window, void* userData) { QtPanels().Adopt(window, userData); }

bool QtIsPanelWindow(const QWidget* window) {
  // Climbs through the parents, so controls inside a panel count too. The main window does not
  // count for merely owning panels.
  for (const QWidget* w = window; w; w = w->parentWidget())
    if (QtPanels().IsAdopted(w)) return true;
  return false;
}

PlatformPanelWindows& PlatformPanels() { return g_panels ? *g_panels : QtPanels(); }

PlatformPanelWindows* PlatformSetPanels(PlatformPanelWindows* panels) {
  // Read before the change and never null, so the caller can pass it back later to restore what
  // was in use. Passing null returns to the Qt implementation.
  PlatformPanelWindows* previous = &PlatformPanels();
  g_panels = panels;
  return previous;
}
