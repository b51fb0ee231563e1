/*
 * Shows a lesson as a tree in a Qt window with menus, a tool bar and a status bar, and reports
 * what the user does to one events object. Each tree item carries its node's key, and selection,
 * double click and drag and drop speak of nodes only by that key. The window does not edit the
 * tree itself: a change arrives as a whole new tree through SetTree. Menus must be built before
 * the context menu can be used, since it borrows their actions.
 */
#include "platform/lesson_editor_view.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDataStream>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <map>

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;
const char* const kMime = "application/x-tarven-lesson-item";

QString Latin(const std::string& s) { return QString::fromLatin1(s.c_str()); }

// Dropping an item copies it (through the editor); the model itself never
// changes by a drop.
class TreeModel : public QStandardItemModel {
 public:
  TreeModel(PlatformLessonEditorEvents* events, QObject* owner)
      : QStandardItemModel(owner), m_events(events) {}
  Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
  QStringList mimeTypes() const override { return {QString::fromLatin1(kMime)}; }
  // The payload is the first item's key as decimal text: key 17 travels as "17".
  QMimeData* mimeData(const QModelIndexList& indexes) const override {
    auto* data = new QMimeData;
    if (!indexes.isEmpty()) data->setData(kMime, QByteArray::number(indexes.first().data(kKeyRole).toUInt()));
    return data;
  }
  // Turns the drop place into a target key. Dropped on an item, row is -1 and parent is the
  // target. Dropped between items, the one above the gap is the target: row 2 gives the child at
  // index 1. At row 0 it is the parent, and key 0 stands for no item at all.
  bool dropMimeData(const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent) override {
    if (!data->hasFormat(kMime)) return false;
    const uint32_t from = data->data(kMime).toUInt();
    QModelIndex target = parent;
    if (row > 0) target = index(row - 1, 0, parent);
    const uint32_t to = target.isValid() ? target.data(kKeyRole).toUInt() : 0;
    // After the drag has finished: the copy rebuilds this model.
    QTimer::singleShot(0, [events = m_events, from, to] { events->OnDrop(from, to); });
    // False tells the view that nothing was taken, so it does not remove the dragged row after a
    // move.
    return false;
  }

 private:
  PlatformLessonEditorEvents* m_events;
};

class Tree : public QTreeView {
 public:
  Tree(QWidget* parent, PlatformLessonEditorEvents* events) : QTreeView(parent), m_events(events) {}

 protected:
  // Offers Delete and the letters, as 'A' to 'Z' whatever the case, to the events object first.
  // Other keys leave key at 0 and go straight to the view, and so do plain letters that were not
  // handled.
  void keyPressEvent(QKeyEvent* e) override {
    int key = 0;
    if (e->key() == Qt::Key_Delete) key = kPlatformKeyDelete;
    if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) key = 'A' + (e->key() - Qt::Key_A);
    const bool control = (e->modifiers() & Qt::ControlModifier) != 0;
    if (key && m_events->OnTreeKey(key, control, e->isAutoRepeat())) return;
    if (key && control) return;  // never the view's own shortcuts
    QTreeView::keyPressEvent(e);
  }

 private:
  PlatformLessonEditorEvents* m_events;
};

class EditorWindow : public QMainWindow, public PlatformLessonEditorView {
 public:
  EditorWindow(QWidget* owner, PlatformLessonEditorEvents* events, const std::vector<PlatformMenuEntry>& menu,
               const std::vector<PlatformToolEntry>& tools)
      : QMainWindow(owner, Qt::Window), m_events(events) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    BuildMenu(menu);
    BuildToolBar(tools);
    m_model = new TreeModel(events, this);  // its items go with the window
    m_tree = new Tree(this, events);
    m_tree->setModel(m_model);
    m_tree->header()->hide();
    m_tree->setDragEnabled(true);
    m_tree->setAcceptDrops(true);
    m_tree->setDropIndicatorShown(true);
    m_tree->setDragDropMode(QAbstractItemView::DragDrop);
    m_tree->setDefaultDropAction(Qt::CopyAction);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    setCentralWidget(m_tree);
    connect(m_tree, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& i) { m_events->OnDoubleClick(i.data(kKeyRole).toUInt()); });
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { Popup(at); });
    // Status bar: the message, "Time:" and the clock.
    m_message = new QLabel(this);
    auto* time = new QLabel(QStringLiteral("Time:"), this);
    time->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_clock = new QLabel(this);
    statusBar()->addWidget(m_message, 1);
    statusBar()->addPermanentWidget(time);
    statusBar()->addPermanentWidget(m_clock);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, [this] { m_events->OnTimer(); });
    m_timer->start(1000);
  }

  // The class has two bases, so the cast fixes which address goes into the void pointer: that of
  // the QWidget.
  void* Handle() override { return static_cast<QWidget*>(this); }

  // Rebuilds all items and expands them. m_filling keeps the rebuild from being reported as a
  // selection by the user. If no node has the selected key, the first row becomes current, also
  // without a report.
  void SetTree(const PlatformTreeNode& root, uint32_t selected) override {
    m_filling = true;
    m_model->clear();
    QModelIndex chosen;
    std::function<void(QStandardItem*, const PlatformTreeNode&)> add = [&](QStandardItem* parent,
                                                                           const PlatformTreeNode& node) {
      auto* item = new QStandardItem(Latin(node.text));
      item->setData(node.key, kKeyRole);
      item->setEditable(false);
      item->setDropEnabled(true);
      item->setDragEnabled(node.level > 0);
      const QStyle::StandardPixmap icons[] = {QStyle::SP_FileIcon, QStyle::SP_DirIcon, QStyle::SP_ArrowRight};
      // Level 0 gets the file icon, 1 the folder, and 2 or deeper the arrow: level 5 is cut to 2.
      item->setIcon(style()->standardIcon(icons[std::min(node.level, 2)]));
      parent->appendRow(item);
      // The item has an index only once it is in the model, so this follows appendRow. Of several
      // nodes with this key the last one wins.
      if (node.key == selected) chosen = item->index();
      for (const PlatformTreeNode& child : node.children) add(item, child);
    };
    add(m_model->invisibleRootItem(), root);
    m_tree->expandAll();
    if (!chosen.isValid()) chosen = m_model->index(0, 0);
    m_tree->setCurrentIndex(chosen);
    m_tree->scrollTo(chosen);
    // The selection model outlives m_model->clear(), so one connection is enough; a second would
    // report each choice twice.
    if (!m_selectionHooked) {
      m_selectionHooked = true;
      connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
              [this](const QModelIndex& i) {
                if (!m_filling) m_events->OnSelect(i.data(kKeyRole).toUInt());
              });
    }
    m_filling = false;
  }

  // Does nothing if the menu entries named no place for this submenu. An empty list leaves it
  // visible but disabled.
  void SetRecentFiles(const std::vector<std::pair<int, std::string>>& files) override {
    if (!m_recent) return;
    m_recent->clear();
    for (const auto& [id, text] : files) {
      QAction* a = m_recent->addAction(Latin(text));
      connect(a, &QAction::triggered, this, [this, id = id] { m_events->OnCommand(id); });
    }
    m_recent->setEnabled(!files.empty());
  }

  void SetStatus(int part, const std::string& text) override {
    (part == 0 ? m_message : m_clock)->setText(Latin(text));
  }
  void SetTitle(const std::string& title) override { setWindowTitle(Latin(title)); }
  // A hidden window appears without taking the keyboard focus; the attribute is reset at once so
  // that it affects this show only. Hiding hands activation back to the owner.
  void ShowWindow(bool show) override {
    if (show) {
      setAttribute(Qt::WA_ShowWithoutActivating, !isVisible());
      QMainWindow::show();
      setAttribute(Qt::WA_ShowWithoutActivating, false);
    } else {
      hide();
      if (parentWidget()) parentWidget()->activateWindow();
    }
  }
  bool Visible() override { return isVisible(); }
  void Close() override { QMainWindow::close(); }

 protected:
  // Accepting only hides the window, as WA_DeleteOnClose is off; the object stays usable until its
  // holder deletes it.
  void closeEvent(QCloseEvent* e) override {
    if (m_events->OnCloseRequest()) {
      e->accept();
      if (parentWidget()) parentWidget()->activateWindow();
    } else {
      e->ignore();
    }
  }
  // Holding a key down produces repeated releases; skipping them makes one long press of F3 toggle
  // once.
  void keyReleaseEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_F3 && !e->isAutoRepeat()) {
      m_events->OnToggleKey();
      return;
    }
    QMainWindow::keyReleaseEvent(e);
  }

 private:
  // Finds or makes the menu for a path, parents first. "&File/Recent" is split at the last slash:
  // "&File" is fetched or made, then "Recent" is added to it. The cache uses the full path, so
  // equal titles under different parents stay separate.
  QMenu* MenuOf(const std::string& path) {
    auto it = m_menus.find(path);
    if (it != m_menus.end()) return it->second;
    const size_t slash = path.rfind('/');
    QMenu* menu = slash == std::string::npos
                      ? menuBar()->addMenu(Latin(path))
                      : MenuOf(path.substr(0, slash))->addMenu(Latin(path.substr(slash + 1)));
    m_menus[path] = menu;
    return menu;
  }
  // Three kinds of entry: empty text with an id marks the recent files submenu, id 0 is a
  // separator whatever its text, and the rest are commands.
  void BuildMenu(const std::vector<PlatformMenuEntry>& entries) {
    for (const PlatformMenuEntry& e : entries) {
      if (e.text.empty() && e.id != 0) {  // the Recent Files submenu's place
        m_recent = MenuOf(e.menu);
        continue;
      }
      QMenu* menu = MenuOf(e.menu);
      if (e.id == 0) {
        menu->addSeparator();
        continue;
      }
      QAction* a = menu->addAction(Latin(e.text));
      m_actions[e.id] = a;
      connect(a, &QAction::triggered, this, [this, id = e.id] { m_events->OnCommand(id); });
    }
    // Tested with count first, because operator[] alone would add an empty entry. Popup copes with
    // null.
    m_insert = m_menus.count("&Insert") ? m_menus["&Insert"] : nullptr;
  }
  void BuildToolBar(const std::vector<PlatformToolEntry>& tools) {
    QToolBar* bar = addToolBar(QStringLiteral("Lesson"));
    bar->setMovable(false);
    const std::map<int, QStyle::StandardPixmap> icons = {{51713, QStyle::SP_FileIcon},
                                                         {51714, QStyle::SP_DialogOpenButton},
                                                         {51715, QStyle::SP_DialogSaveButton},
                                                         {51716, QStyle::SP_DriveFDIcon},
                                                         {51718, QStyle::SP_FileDialogDetailedView},
                                                         {51724, QStyle::SP_FileDialogContentsView},
                                                         {51727, QStyle::SP_MediaPlay},
                                                         {51728, QStyle::SP_MediaStop},
                                                         {51729, QStyle::SP_DialogHelpButton}};
    for (const PlatformToolEntry& t : tools) {
      if (t.id == 0) {
        bar->addSeparator();
        continue;
      }
      auto icon = icons.find(t.id);
      QAction* a = bar->addAction(
          style()->standardIcon(icon != icons.end() ? icon->second : QStyle::SP_FileIcon), Latin(t.tip));
      // The tool tip is cut after 63 characters; the action's text keeps the whole tip.
      a->setToolTip(Latin(t.tip.substr(0, 63)));
      connect(a, &QAction::triggered, this, [this, id = t.id] { m_events->OnCommand(id); });
    }
  }
  // The item under the cursor becomes current first, so OnSelect reports it before a command from
  // the menu runs. A click on empty space keeps the current item.
  void Popup(const QPoint& at) {
    const QModelIndex i = m_tree->indexAt(at);
    if (i.isValid()) m_tree->setCurrentIndex(i);
    QMenu popup(this);
    // These are the Insert menu's own actions, already connected, so they need no handler here.
    if (m_insert) popup.addActions(m_insert->actions());
    popup.addSeparator();
    for (int id : {51721, 51722, 51723})
      if (m_actions.count(id))
        popup.addAction(m_actions[id]->text().remove(QLatin1Char('&')), this,
                        [this, id] { m_events->OnCommand(id); });
    popup.exec(m_tree->viewport()->mapToGlobal(at));
  }

  PlatformLessonEditorEvents* m_events;
  TreeModel* m_model = nullptr;
  Tree* m_tree = nullptr;
  QLabel* m_message = nullptr;
  QLabel* m_clock = nullptr;
  QTimer* m_timer = nullptr;
  QMenu* m_recent = nullptr;
  QMenu* m_insert = nullptr;
  std::map<std::string, QMenu*> m_menus;
  std::map<int, QAction*> m_actions;
  bool m_filling = false;
  bool m_selectionHooked = false;
};

}  // namespace

// owner is cast without a lookup, so it must be null or a live QWidget. events must not be null
// and must outlive the window. The window stays hidden until ShowWindow.
std::unique_ptr<PlatformLessonEditorView> PlatformCreateLessonEditor(
    void* owner, PlatformLessonEditorEvents* events, const std::vector<PlatformMenuEntry>& menu,
    const std::vector<PlatformToolEntry>& tools, int x, int y, int width, int height) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  auto view = std::make_unique<EditorWindow>(static_cast<QWidget*>(owner), events, menu, tools);
  view->setGeometry(x, y, width, height);
  return view;
}
