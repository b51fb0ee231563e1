/*
 * Builds the layout editor's tool window from Qt widgets and adds the desktop services around it.
 * A command list becomes menu items and tool-bar buttons, and what the user does with them, the
 * layout list or the thumbnails comes back as calls on one events object. A thumbnail's bytes
 * travel by drag, under the private format, to a filter set on a window, which hands them to that
 * window's drop handler. The owner may delete the editor window before its View object, so the
 * View holds it through a guarded pointer.
 */
#include "platform/layout_editor_view.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <map>

#include "platform/main_window.h"

namespace {

// Finds the widget by comparing addresses, so a handle whose widget is gone gives null instead of
// being dereferenced.
QWidget* WidgetOf(void* handle) {
  if (!handle || !qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  for (QWidget* w : QApplication::allWidgets()) {
    if (static_cast<void*>(w) == handle) return w;
  }
  return nullptr;
}

QString Latin(const std::string& s) { return QString::fromLatin1(s.c_str()); }

// An unlisted number gives an empty icon; an icon-only tool button then shows its text instead.
QIcon IconOf(int icon) {
  QStyle* style = QApplication::style();
  switch (icon) {
    case kIconNew:
      return style->standardIcon(QStyle::SP_FileIcon);
    case kIconOpen:
      return style->standardIcon(QStyle::SP_DialogOpenButton);
    case kIconSave:
      return style->standardIcon(QStyle::SP_DialogSaveButton);
    case kIconUndo:
      return style->standardIcon(QStyle::SP_ArrowBack);
    case kIconRedo:
      return style->standardIcon(QStyle::SP_ArrowForward);
    case kIconDelete:
      return style->standardIcon(QStyle::SP_TrashIcon);
    case kIconList:
      return style->standardIcon(QStyle::SP_FileDialogListView);
    case kIconAdd:
      return style->standardIcon(QStyle::SP_FileDialogNewFolder);
    case kIconProperties:
      return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    default:
      return QIcon();
  }
}

// The thumbnails: a drag carries the item's block under the private format.
class ThumbList : public QListWidget {
 public:
  explicit ThumbList(QWidget* parent) : QListWidget(parent) {}
  // One entry per row, in row order; startDrag looks the bytes up by row, so both must be cleared
  // and filled together.
  std::vector<std::string> blocks;

 protected:
  // exec returns once the item is dropped or the drag is given up. Its answer is not used, so the
  // list keeps the item even after a move. Qt takes over the mime data and the drag object.
  void startDrag(Qt::DropActions) override {
    QListWidgetItem* item = currentItem();
    if (!item) return;
    const int index = row(item);
    if (index < 0 || index >= static_cast<int>(blocks.size())) return;
    auto* mime = new QMimeData;
    mime->setData(kPlatformLayoutMime,
                  QByteArray(blocks[index].data(), static_cast<int>(blocks[index].size())));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(item->icon().pixmap(iconSize()));
    drag->exec(Qt::MoveAction | Qt::CopyAction);
  }
};

class EditorWindow : public QMainWindow {
 public:
  PlatformLayoutEditorEvents* events = nullptr;
  bool closing = false;

 protected:
  // Accepting only hides the window, because WA_DeleteOnClose is off. The closing flag, set by
  // ~View, skips the question to the events object.
  void closeEvent(QCloseEvent* e) override {
    if (closing || !events || events->OnCloseRequest()) {
      e->accept();
    } else {
      e->ignore();
    }
  }
};

class View : public PlatformLayoutEditorView {
 public:
  // Order matters: the window comes first, then the bars that the commands go into, then the list.
  // ShowThumbnails needs both the list and the layout bar, so it follows them.
  View(QWidget* owner, PlatformLayoutEditorEvents* events, const std::vector<PlatformLayoutCommand>& commands,
       int x, int y, int w, int h, int tw, int th)
      : m_events(events) {
    m_window = new EditorWindow;
    m_window->events = events;
    m_window->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                             Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // setParent without flags would embed the widget in its owner; passing the flags again keeps
    // it a window of its own.
    if (owner) m_window->setParent(owner, m_window->windowFlags());
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window->setWindowTitle("Layout Editor");
    m_window->setGeometry(x, y, w, h);
    m_main = m_window->addToolBar("Main");
    m_main->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_main->setMovable(false);
    m_window->addToolBarBreak();
    m_layoutBar = m_window->addToolBar("Layouts");
    m_layoutBar->setMovable(false);
    std::map<std::string, QMenu*> menus;
    for (const PlatformLayoutCommand& c : commands) {
      QAction* action = nullptr;
      // A menu gets a separator only if an earlier command has made that menu. The tip is not
      // shown: any text in it asks for a tool-bar separator as well.
      if (c.text == "-") {
        if (!c.menu.empty() && menus.count(c.menu)) menus[c.menu]->addSeparator();
        if (!c.tip.empty()) (c.layoutBar ? m_layoutBar : m_main)->addSeparator();
        continue;
      }
      action = new QAction(Latin(c.text), m_window);
      action->setToolTip(Latin(c.tip.empty() ? c.text : c.tip));
      action->setStatusTip(Latin(c.tip));
      const int id = c.id;
      QObject::connect(action, &QAction::triggered, m_window, [this, id] { m_events->OnCommand(id); });
      if (!c.menu.empty()) {
        if (!menus.count(c.menu)) menus[c.menu] = m_window->menuBar()->addMenu(Latin(c.menu));
        menus[c.menu]->addAction(action);
      }
      // A command with a tip gets a second action for the tool bar. Both are kept under the id, so
      // EnableCommand switches menu item and button together.
      if (!c.tip.empty()) {
        QString label = Latin(c.text);
        label.remove('&');
        QAction* button = new QAction(IconOf(c.icon), label, m_window);
        button->setToolTip(Latin(c.tip));
        QObject::connect(button, &QAction::triggered, m_window, [this, id] { m_events->OnCommand(id); });
        (c.layoutBar ? m_layoutBar : m_main)->addAction(button);
        m_actions[id].push_back(button);
      }
      m_actions[id].push_back(action);
    }
    m_combo = new QComboBox(m_layoutBar);
    m_combo->setToolTip("Layouts");
    m_combo->setMinimumWidth(160);
    m_layoutBar->addWidget(m_combo);
    QObject::connect(m_combo, QOverload<int>::of(&QComboBox::activated), m_window, [this](int index) {
      if (!m_filling) m_events->OnLayoutChosen(index);
    });
    m_list = new ThumbList(m_window);
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(tw, th));
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_list->setDragEnabled(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setWordWrap(false);
    QObject::connect(m_list, &QListWidget::itemDoubleClicked, m_window,
                     [this](QListWidgetItem* item) { m_events->OnThumbnailActivated(m_list->row(item)); });
    m_window->setCentralWidget(m_list);
    for (int i = 0; i < 3; ++i) {
      m_status[i] = new QLabel(m_window);
      if (i == 0) {
        m_window->statusBar()->addWidget(m_status[i], 1);
      } else {
        m_window->statusBar()->addPermanentWidget(m_status[i]);
      }
    }
    m_status[0]->setText("Ready");
    m_status[1]->setToolTip("Cursor Position");
    m_status[2]->setToolTip("Panel Coordinates");
    // Starts without the list and the layout bar; adjustSize in there replaces the size given to
    // setGeometry.
    ShowThumbnails(false);
    m_timer = new QTimer(m_window);
    QObject::connect(m_timer, &QTimer::timeout, m_window, [this] {
      if (!m_window->isMinimized()) m_events->OnTimer();
    });
    m_timer->start(100);
    m_window->show();
  }
  // If the owner has already deleted the window, its timer went with it and nothing is left to do.
  // Otherwise closing is set before the delete.
  ~View() override {
    if (m_window) {
      m_window->closing = true;
      m_timer->stop();
      delete m_window.data();
    }
  }

  void* Handle() override { return m_window.data(); }
  void SetTitle(const std::string& title) override {
    if (m_window) m_window->setWindowTitle(Latin(title));
  }
  void SetStatus(int part, const std::string& text) override {
    if (m_window && part >= 0 && part < 3) m_status[part]->setText(Latin(text));
  }
  void SetLayouts(const std::vector<std::string>& names, int current) override {
    if (!m_window) return;
    m_filling = true;
    m_combo->clear();
    for (const std::string& n : names) m_combo->addItem(Latin(n));
    m_combo->setCurrentIndex(current);
    m_filling = false;
  }
  void SetThumbnails(const std::vector<PlatformLayoutThumb>& thumbs) override {
    if (!m_window) return;
    m_list->clear();
    m_list->blocks.clear();
    for (const PlatformLayoutThumb& t : thumbs) {
      QImage image(t.width, t.height, QImage::Format_ARGB32);
      for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
          // Rows lie one after the other: in a picture 4 wide, x 1 and y 2 give 2 * 4 + 1 = 9.
          // Pixels missing at the end become opaque white.
          const size_t i = static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x);
          image.setPixel(x, y, i < t.pixels.size() ? t.pixels[i] : 0xFFFFFFFFu);
        }
      }
      auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(image)), Latin(t.name));
      item->setToolTip(Latin(t.tip));
      m_list->addItem(item);
      m_list->blocks.push_back(t.block);
    }
  }
  void ShowThumbnails(bool show) override {
    if (!m_window) return;
    m_list->setVisible(show);
    m_layoutBar->setVisible(show);
    if (show) {
      // The height follows the screen, not the content: a screen 1080 high gives 555.47, cut to
      // 555. The width stays as it is.
      const QSize screen = m_window->screen() ? m_window->screen()->size() : QSize(1024, 768);
      m_window->resize(m_window->width(), static_cast<int>(0.5143229166666666 * screen.height()));
    } else {
      m_window->adjustSize();
    }
  }
  void EnableCommand(int id, bool on) override {
    auto it = m_actions.find(id);
    if (it == m_actions.end()) return;
    for (QAction* a : it->second) a->setEnabled(on);
  }
  void EnableLayouts(bool on) override {
    if (m_window) m_combo->setEnabled(on);
  }
  // setFixedSize sets both the minimum and the maximum size, so both must be opened again to allow
  // resizing.
  void SetResizable(bool on) override {
    if (!m_window) return;
    if (on) {
      m_window->setMinimumSize(0, 0);
      m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
      m_window->setFixedSize(m_window->size());
    }
  }
  void ShowMainToolBar(bool show) override {
    if (m_window) m_main->setVisible(show);
  }
  void ShowNormal() override {
    if (!m_window) return;
    m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
  }
  void Close() override {
    if (m_window) m_window->close();
  }
  // The task may run after this View is deleted, so it captures the window's guarded pointer and
  // the events pointer, but not this. If the window is gone by then, the command is dropped.
  void PostCommand(int id) override {
    if (!m_window) return;
    QPointer<EditorWindow> window = m_window;
    PlatformLayoutEditorEvents* events = m_events;
    PlatformRunAfterFrame([window, events, id] {
      if (window) events->OnCommand(id);
    });
  }

 private:
  PlatformLayoutEditorEvents* m_events;
  // Turns null when the window is deleted. The widget pointers below are its children and valid
  // only while it is set.
  QPointer<EditorWindow> m_window;
  QToolBar* m_main = nullptr;
  QToolBar* m_layoutBar = nullptr;
  QComboBox* m_combo = nullptr;
  ThumbList* m_list = nullptr;
  QLabel* m_status[3] = {};
  QTimer* m_timer = nullptr;
  bool m_filling = false;
  std::map<int, std::vector<QAction*>> m_actions;
};

// Takes drops of the private format on a window and its children.
class DropFilter : public QObject {
 public:
  using QObject::QObject;
  std::function<void(int, int, const std::string&)> handler;
  // Qt sends DragMove and Drop only after the enter was accepted, so both drag events are answered
  // here. Returning true keeps the event from the widget; for other formats false lets it go on as
  // if there were no filter.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* target = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // Holds for DragEnter as well, since QDragEnterEvent derives from QDragMoveEvent.
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (!e->mimeData()->hasFormat(kPlatformLayoutMime)) return false;
        e->acceptProposedAction();
        return true;
      }
      case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (!e->mimeData()->hasFormat(kPlatformLayoutMime) || !target) return false;
        const QByteArray bytes = e->mimeData()->data(kPlatformLayoutMime);
        const QPoint p = e->position().toPoint();
        e->acceptProposedAction();
        if (handler) handler(p.x(), p.y(), std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
        return true;
      }
      default:
        return false;
    }
  }
};

// A right click on the window's own background.
class RightClickFilter : public QObject {
 public:
  using QObject::QObject;
  std::function<void()> handler;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton || !handler) return false;
    handler();
    return true;
  }
};

// Sets, replaces or (null handler) removes the window's filter. A filter is
// the window's child: it goes with the window, also when the program ends
// with the editor open and the window is gone before its handler is cleared.
// The filter made on success, else null.
template <class Filter, class Handler>
Filter* SetWindowFilter(std::map<void*, QPointer<Filter>>& filters, void* window, Handler handler) {
  auto it = filters.find(window);
  // A new window can get the address of a deleted one and would find its old entry here; erasing
  // it makes the code below install a fresh filter.
  if (it != filters.end() && !it->second) {  // gone with its window
    filters.erase(it);
    it = filters.end();
  }
  if (!handler) {
    if (it != filters.end()) {
      delete it->second.data();
      filters.erase(it);
    }
    return nullptr;
  }
  QWidget* w = WidgetOf(window);
  if (!w) return nullptr;
  // One filter per window: a later call only swaps the handler, so an event is not handled twice.
  if (it == filters.end()) {
    it = filters.emplace(window, new Filter(w)).first;
    w->installEventFilter(it->second);
  }
  it->second->handler = std::move(handler);
  return it->second;
}

}  // namespace

// An owner that is no live widget gives a window without an owner, not a failure. The events
// object must outlive the returned view.
std::unique_ptr<PlatformLayoutEditorView> PlatformCreateLayoutEditor(
    void* owner, PlatformLayoutEditorEvents* events, const std::vector<PlatformLayoutCommand>& commands,
    int x, int y, int width, int height, int thumbWidth, int thumbHeight) {
  if (!events || !qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  return std::make_unique<View>(WidgetOf(owner), events, commands, x, y, width, height, thumbWidth,
                                thumbHeight);
}

void PlatformSetLayoutDropTarget(void* window, std::function<void(int, int, const std::string&)> onDrop) {
  static std::map<void*, QPointer<DropFilter>> filters;
  // A filter comes back only if the widget was found, so the second lookup cannot give null.
  // Without setAcceptDrops Qt would send the window no drag events.
  if (SetWindowFilter(filters, window, std::move(onDrop))) WidgetOf(window)->setAcceptDrops(true);
}

void PlatformSetLayoutRightClick(void* window, std::function<void()> onRightClick) {
  static std::map<void*, QPointer<RightClickFilter>> filters;
  SetWindowFilter(filters, window, std::move(onRightClick));
}

namespace {

unsigned Bits(Qt::KeyboardModifiers m) {
  return ((m & Qt::ShiftModifier) ? kPlatformShift : 0u) | ((m & Qt::ControlModifier) ? kPlatformCtrl : 0u);
}

// Notes the modifiers of every key event of the application: those held
// now, and those that came with a key pressed since the last take. Asking the
// window system instead would wait for its answer inside the frame.
class ModifierTracker : public QObject {
 public:
  unsigned seen = 0, held = 0;
  // Only watches: returning false lets each key go on to its widget. Seeing the same event twice
  // does no harm, as it sets the same bits again.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    held = Bits(key->modifiers());
    // A modifier's own release may still report it as held.
    if (event->type() == QEvent::KeyRelease) {
      if (key->key() == Qt::Key_Shift) held &= ~kPlatformShift;
      if (key->key() == Qt::Key_Control) held &= ~kPlatformCtrl;
    } else {
      seen |= held;
    }
    return false;
  }
};

}  // namespace

// Returns the bits seen since the last call plus those still held, and clears only seen. If Ctrl+S
// is pressed and let go between two calls, held is back to 0 but seen is 2, so the next call gives
// 2 and the one after it 0. Tracking starts with the first call.
unsigned PlatformTakeKeyModifiers() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return 0;
  // Owned by the application: a later application (a second trainer run in
  // one process) gets a tracker of its own.
  static QPointer<ModifierTracker> tracker;
  if (!tracker) {
    tracker = new ModifierTracker;
    tracker->setParent(app);
    app->installEventFilter(tracker);
  }
  const unsigned bits = tracker->seen | tracker->held;
  tracker->seen = 0;
  return bits;
}

// text gives the first value and takes the answer; cancelling leaves it untouched. Characters
// outside Latin-1 do not survive the way back.
bool PlatformAskText(void* owner, const std::string& caption, const std::string& label, std::string* text) {
  if (!text || !qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  bool ok = false;
  const QString answer = QInputDialog::getText(WidgetOf(owner), Latin(caption), Latin(label),
                                               QLineEdit::Normal, Latin(*text), &ok);
  if (ok) *text = answer.toLatin1().toStdString();
  return ok;
}

// Replaces the clipboard's content. The clipboard owns data after setMimeData, so it is not
// deleted here.
bool PlatformClipboardPut(const char* mime, const std::string& bytes) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  auto* data = new QMimeData;
  data->setData(mime, QByteArray(bytes.data(), static_cast<int>(bytes.size())));
  clipboard->setMimeData(data);
  return true;
}

// Without a widget for window the point stays in screen pixels. Either pointer may be null.
void PlatformCursorInWindow(void* window, int* x, int* y) {
  QPoint p = QCursor::pos();
  if (QWidget* w = WidgetOf(window)) p = w->mapFromGlobal(p);
  if (x) *x = p.x();
  if (y) *y = p.y();
}
