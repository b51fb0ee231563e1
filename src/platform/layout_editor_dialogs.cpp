/*
 * Builds the layout editor's dialogs and popup menu from Qt widgets, driven by plain structs,
 * callbacks and untyped window handles. Most of them are modal: they block in exec and hand back
 * an answer. The panel properties dialog is modeless instead; it stays open next to its caller,
 * reports each edit through an events object and takes new values through a view object that owns
 * it. Without a QApplication each entry point returns its cancelled or empty result. Text crosses
 * the boundary as Latin-1.
 */
#include "platform/layout_editor_dialogs.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdlib>

namespace {

bool HaveGui() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// Turns a handle into a widget by comparing addresses with the widgets that exist now, without
// ever dereferencing the handle. A stale or unknown handle gives null, and the dialog then simply
// has no parent.
QWidget* WidgetOf(void* handle) {
  if (!handle || !HaveGui()) return nullptr;
  for (QWidget* w : QApplication::allWidgets()) {
    if (static_cast<void*>(w) == handle) return w;
  }
  return nullptr;
}

// Conversion stops at the first zero byte. In the other direction, characters outside Latin-1 do
// not survive.
QString Latin(const std::string& s) { return QString::fromLatin1(s.c_str()); }
std::string Latin(const QString& s) { return s.toLatin1().toStdString(); }

// A typed number as the dialogs read it: up to 9 characters, leading digits, else 0.
int Number(const QString& text) { return std::atoi(Latin(text.left(9)).c_str()); }

// Nine characters keep the largest entry, 999999999, within a 32-bit int.
QLineEdit* NumberEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setMaxLength(9);
  return edit;
}

// Centred over the owner's client area.
void Centre(QDialog& dialog, QWidget* owner) {
  if (!owner) return;
  dialog.adjustSize();
  const QPoint centre = owner->mapToGlobal(owner->rect().center());
  dialog.move(centre.x() - dialog.width() / 2, centre.y() - dialog.height() / 2);
}

// Moves the combo's item at from to place to, keeping its choice.
void MoveComboItem(QComboBox* combo, int from, int to) {
  // Read before the removal, because removeItem can itself change the current index.
  const int chosen = combo->currentIndex();
  const QString text = combo->itemText(from);
  combo->removeItem(from);
  combo->insertItem(to, text);
  // Follows the chosen item to its new index. With item 2 chosen, moving 0 to 3 takes an item away
  // above it, so the choice becomes 1; moving 3 to 0 adds one above it, so it becomes 3.
  int keep = chosen;
  if (chosen == from) {
    keep = to;
  } else if (from < chosen && chosen <= to) {
    keep = chosen - 1;
  } else if (to <= chosen && chosen < from) {
    keep = chosen + 1;
  }
  combo->setCurrentIndex(keep);
}

}  // namespace

// Runs the layout manager, or with insertForm a reduced dialog that only picks a layout. Choices,
// moves and sizes reach the caller's callbacks as they happen; the return value tells only whether
// OK ended the dialog, so undoing them after Cancel is up to the caller.
bool PlatformRunLayoutManager(void* owner, PlatformLayoutManagerForm& form) {
  if (!HaveGui()) return false;
  QWidget* parent = WidgetOf(owner);
  QDialog dialog(parent);
  dialog.setWindowTitle(Latin(form.caption));
  auto* top = new QVBoxLayout(&dialog);

  auto* defaultGroup = new QGroupBox(form.insertForm ? "Layouts" : "Set As Default Layout", &dialog);
  auto* combo = new QComboBox(defaultGroup);
  (new QVBoxLayout(defaultGroup))->addWidget(combo);
  top->addWidget(defaultGroup);

  auto* sizeGroup = new QGroupBox("Screen Size", &dialog);
  auto* sizeForm = new QHBoxLayout(sizeGroup);
  QLineEdit* dx = NumberEdit(sizeGroup);
  QLineEdit* dy = NumberEdit(sizeGroup);
  dx->setValidator(new QIntValidator(1, 999999999, dx));
  dy->setValidator(new QIntValidator(1, 999999999, dy));
  dx->setText(QString::number(form.designWidth));
  dy->setText(QString::number(form.designHeight));
  sizeForm->addWidget(new QLabel("DX:", sizeGroup));
  sizeForm->addWidget(dx);
  sizeForm->addWidget(new QLabel("DY:", sizeGroup));
  sizeForm->addWidget(dy);
  top->addWidget(sizeGroup);

  auto* orderGroup = new QGroupBox("Layout Order", &dialog);
  auto* orderRow = new QHBoxLayout(orderGroup);
  auto* list = new QListWidget(orderGroup);
  list->setDragDropMode(QAbstractItemView::InternalMove);
  list->setDefaultDropAction(Qt::MoveAction);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* moves = new QVBoxLayout;
  auto* up = new QPushButton("Move Up", orderGroup);
  auto* down = new QPushButton("Move Down", orderGroup);
  moves->addWidget(up);
  moves->addWidget(down);
  moves->addStretch();
  orderRow->addWidget(list);
  orderRow->addLayout(moves);
  top->addWidget(orderGroup);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  top->addWidget(buttons);
  if (form.insertForm) {
    sizeGroup->hide();
    orderGroup->hide();
  }

  // Set while the code itself changes the list's current row, so that the currentRowChanged
  // handler does not report the change as the user's.
  bool filling = true;
  // Combo and list are filled in the same order, and every move below is made in both, so that one
  // index names the same layout in either.
  for (const std::string& n : form.names) {
    combo->addItem(Latin(n));
    list->addItem(Latin(n));
  }
  combo->setCurrentIndex(form.chosen);
  list->setCurrentRow(form.chosen);
  filling = false;

  // With three rows, row 0 allows only Move Down and row 2 only Move Up; with no current row (-1)
  // both buttons are off.
  auto enableMoves = [&] {
    const int row = list->currentRow();
    up->setEnabled(row > 0);
    down->setEnabled(row >= 0 && row + 1 < list->count());
  };
  enableMoves();
  // The activated signal comes only from the user, so setCurrentIndex calls elsewhere do not end
  // up here. The flag keeps the row change from calling onPreview on top of onChoose.
  QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), &dialog, [&](int index) {
    filling = true;
    list->setCurrentRow(index);
    filling = false;
    if (form.onChoose) form.onChoose(index);
  });
  QObject::connect(list, &QListWidget::currentRowChanged, &dialog, [&](int row) {
    // Done ahead of the filling test, since the buttons must follow changes made by code as well.
    enableMoves();
    if (filling || row < 0) return;
    // In the insert form a row is the choice itself and the combo follows it. In the full manager
    // a row is only previewed, and the combo keeps showing the default layout.
    if (form.insertForm) {
      combo->setCurrentIndex(row);
      if (form.onChoose) form.onChoose(row);
    } else if (form.onPreview) {
      form.onPreview(row);
    }
  });
  auto move = [&](int from, int to) {
    // Catches a step past either end, such as Move Up on row 0, which asks for -1.
    if (from < 0 || to < 0 || from >= list->count() || to >= list->count() || from == to) return;
    filling = true;
    // The item is taken out before it is put back, so to is its final row. This removes and
    // inserts rows rather than moving them, so the rowsMoved handler below does not report the
    // step a second time.
    list->insertItem(to, list->takeItem(from));
    list->setCurrentRow(to);
    MoveComboItem(combo, from, to);
    filling = false;
    enableMoves();
    if (form.onMove) form.onMove(from, to);
  };
  QObject::connect(up, &QPushButton::clicked, &dialog,
                   [&] { move(list->currentRow(), list->currentRow() - 1); });
  QObject::connect(down, &QPushButton::clicked, &dialog,
                   [&] { move(list->currentRow(), list->currentRow() + 1); });
  // A drop in the list has moved its item already: the combo and the caller follow.
  QObject::connect(list->model(), &QAbstractItemModel::rowsMoved, &dialog,
                   [&](const QModelIndex&, int start, int, const QModelIndex&, int row) {
                     // Qt gives the target as the gap before the item was lifted out. Dragging row
                     // 1 below row 3 reports 4, which is row 3 once the item has left; dragging
                     // row 3 up to row 1 reports 1 and needs no correction.
                     const int to = row > start ? row - 1 : row;
                     if (to == start) return;
                     filling = true;
                     MoveComboItem(combo, start, to);
                     list->setCurrentRow(to);
                     filling = false;
                     enableMoves();
                     if (form.onMove) form.onMove(start, to);
                   });
  // Sends both numbers on each keystroke in either field. The validator lets unfinished text
  // stand, so a field that has just been emptied is reported as 0.
  auto size = [&] {
    if (form.onDesignSize) form.onDesignSize(Number(dx->text()), Number(dy->text()));
  };
  QObject::connect(dx, &QLineEdit::textEdited, &dialog, size);
  QObject::connect(dy, &QLineEdit::textEdited, &dialog, size);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  Centre(dialog, parent);
  // The handlers above capture locals by reference, which holds because exec does not return until
  // the dialog has ended.
  return dialog.exec() == QDialog::Accepted;
}

// Overwrite and New share the accept role, so the clicked button, not the result of exec, tells
// them apart. Anything else, including Escape, counts as Cancel.
PlatformOverwriteAnswer PlatformAskOverwrite(void* owner, const std::string& text) {
  if (!HaveGui()) return PlatformOverwriteAnswer::kCancel;
  QMessageBox box(WidgetOf(owner));
  box.setWindowTitle("Layout Editor");
  box.setText(Latin(text));
  QPushButton* overwrite = box.addButton("Overwrite", QMessageBox::AcceptRole);
  QPushButton* fresh = box.addButton("New", QMessageBox::AcceptRole);
  box.addButton("Cancel", QMessageBox::RejectRole);
  box.exec();
  if (box.clickedButton() == overwrite) return PlatformOverwriteAnswer::kOverwrite;
  if (box.clickedButton() == fresh) return PlatformOverwriteAnswer::kNew;
  return PlatformOverwriteAnswer::kCancel;
}

// The text goes in as the suggestion and comes out as typed, at most 9 characters and not checked
// to be a number. There is no Cancel button: closing the dialog or pressing Escape returns false
// and leaves the text alone.
bool PlatformAskPercent(void* owner, std::string* text) {
  if (!text || !HaveGui()) return false;
  QWidget* parent = WidgetOf(owner);
  QDialog dialog(parent);
  dialog.setWindowTitle("Percent");
  auto* row = new QHBoxLayout(&dialog);
  QLineEdit* edit = NumberEdit(&dialog);
  edit->setText(Latin(*text));
  edit->selectAll();
  auto* ok = new QPushButton("OK", &dialog);
  ok->setDefault(true);
  row->addWidget(new QLabel("Percen:", &dialog));
  row->addWidget(edit);
  row->addWidget(new QLabel("%", &dialog));
  row->addWidget(ok);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  Centre(dialog, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  *text = Latin(edit->text().left(9));
  return true;
}

// Both fields start at 0 whatever the caller's variables hold, and those are written only after
// OK. There is no validator, so the text goes through Number: "-5" gives -5, "12ab" gives 12 and
// "abc" gives 0.
bool PlatformAskOffset(void* owner, int* dx, int* dy) {
  if (!dx || !dy || !HaveGui()) return false;
  QWidget* parent = WidgetOf(owner);
  QDialog dialog(parent);
  dialog.setWindowTitle("WPD Offset");
  auto* form = new QFormLayout(&dialog);
  QLineEdit* x = NumberEdit(&dialog);
  QLineEdit* y = NumberEdit(&dialog);
  x->setText("0");
  y->setText("0");
  auto* ok = new QPushButton("OK", &dialog);
  ok->setDefault(true);
  form->addRow("X:", x);
  form->addRow("Y:", y);
  form->addRow(ok);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  Centre(dialog, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  *dx = Number(x->text());
  *dy = Number(y->text());
  return true;
}

// Edits a layout's name and flags. The caller's struct changes only when OK is pressed and the
// accept callback, if there is one, agrees.
bool PlatformEditLayoutProperties(void* owner, PlatformLayoutProperties* properties,
                                  const std::function<bool(const PlatformLayoutProperties&)>& accept) {
  if (!properties || !HaveGui()) return false;
  QWidget* parent = WidgetOf(owner);
  QDialog dialog(parent);
  dialog.setWindowTitle("Layout Properties");
  auto* top = new QVBoxLayout(&dialog);
  auto* tabs = new QTabWidget(&dialog);
  auto* general = new QWidget(tabs);
  auto* nameGroup = new QGroupBox("Name", general);
  auto* name = new QLineEdit(nameGroup);
  name->setMaxLength(254);
  name->setText(Latin(properties->name));
  (new QVBoxLayout(nameGroup))->addWidget(name);
  auto* generalLayout = new QVBoxLayout(general);
  generalLayout->addWidget(nameGroup);
  generalLayout->addStretch();
  auto* option = new QWidget(tabs);
  auto* scaled = new QCheckBox("Scalable", option);
  auto* isVirtual = new QCheckBox("Virtual (WPD)", option);
  auto* isDefault = new QCheckBox("Default", option);
  scaled->setChecked(properties->scaled);
  isVirtual->setChecked(properties->isVirtual);
  isDefault->setChecked(properties->isDefault);
  auto* optionLayout = new QVBoxLayout(option);
  optionLayout->addWidget(scaled);
  optionLayout->addWidget(isVirtual);
  optionLayout->addWidget(isDefault);
  optionLayout->addStretch();
  tabs->addTab(general, "General");
  tabs->addTab(option, "Option");
  top->addWidget(tabs);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  top->addWidget(buttons);
  // Page 0 is General, the page with the name field.
  QObject::connect(tabs, &QTabWidget::currentChanged, &dialog, [&](int index) {
    if (index == 0) name->setFocus();
  });
  // Not tied straight to QDialog::accept, because the callback may refuse. The dialog then stays
  // open with the user's entries, and the caller's struct is untouched.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    PlatformLayoutProperties p;
    p.name = Latin(name->text());
    p.scaled = scaled->isChecked();
    p.isVirtual = isVirtual->isChecked();
    p.isDefault = isDefault->isChecked();
    if (accept && !accept(p)) return;
    *properties = p;
    dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  name->setFocus();
  Centre(dialog, parent);
  return dialog.exec() == QDialog::Accepted;
}

namespace {

// The modeless dialog behind PanelView. User edits go out through m_events at once, and the
// setters bring values back in. Fields and combos are connected to signals that only the user
// triggers, so a value set by the caller is not echoed back to it.
class PanelDialog : public QDialog {
 public:
  PanelDialog(QWidget* parent, const PlatformPanelPropertiesForm& form, PlatformPanelPropertiesEvents* events)
      : QDialog(parent), m_events(events) {
    setWindowTitle("Panel Properties");
    // Closing only hides the dialog; the object stays until its view or its parent widget deletes
    // it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* top = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);

    auto* general = new QWidget(tabs);
    auto* generalLayout = new QVBoxLayout(general);
    auto* nameGroup = new QGroupBox("Name", general);
    auto* name = new QLineEdit(nameGroup);
    name->setText(Latin(form.name));
    name->setReadOnly(true);
    (new QVBoxLayout(nameGroup))->addWidget(name);
    generalLayout->addWidget(nameGroup);
    auto* coordinates = new QGroupBox("Coordinates", general);
    auto* coordForm = new QFormLayout(coordinates);
    static const char* const labels[] = {"X:", "Y:", "Width:", "Height:", "Viewport X:", "Viewport Y:"};
    // All six edits are made in one loop and then spread over the two tabs. The kPanel constants
    // index the labels, the values and the edits alike, so their orders must agree.
    for (int f = 0; f < kPanelFields; ++f) {
      m_edits[f] = NumberEdit(this);
      // A place or size is a whole number: other text is not taken.
      m_edits[f]->setValidator(new QIntValidator(-99999999, 999999999, m_edits[f]));
      m_edits[f]->setText(QString::number(form.values[f]));
      QObject::connect(m_edits[f], &QLineEdit::textEdited, this, [this, f](const QString& text) {
        if (m_events) m_events->OnPanelField(f, Number(text), true);
      });
    }
    for (int f = kPanelX; f <= kPanelHeight; ++f) coordForm->addRow(labels[f], m_edits[f]);
    m_sizes = new QComboBox(coordinates);
    for (const std::string& s : form.sizes) m_sizes->addItem(Latin(s));
    m_sizes->addItem("Percent...");
    // No size is shown as chosen until the user or SelectSize picks one.
    m_sizes->setCurrentIndex(-1);
    coordForm->addRow("Size:", m_sizes);
    auto* aspect = new QCheckBox("Maintain aspect ratio", coordinates);
    // Set before the signal is connected, so the events object is not told of this initial state.
    aspect->setChecked(true);
    coordForm->addRow(aspect);
    generalLayout->addWidget(coordinates);
    generalLayout->addStretch();
    QObject::connect(m_sizes, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
      // The item's text is passed on, not its index, so "Percent..." arrives like any size and the
      // receiver has to recognise it.
      if (m_events) m_events->OnPanelSize(Latin(m_sizes->itemText(index)));
    });
    QObject::connect(aspect, &QCheckBox::toggled, this, [this](bool on) {
      if (m_events) m_events->OnPanelKeepAspect(on);
    });

    auto* option = new QWidget(tabs);
    auto* optionLayout = new QVBoxLayout(option);
    auto* display = new QGroupBox("Display Type", option);
    auto* displayForm = new QFormLayout(display);
    m_virtual = new QCheckBox("Virtual (WPD)", display);
    m_virtual->setChecked(form.virtualPanel);
    m_virtual->setEnabled(false);  // the panel's kind decides it
    displayForm->addRow(m_virtual);
    displayForm->addRow(labels[kPanelViewX], m_edits[kPanelViewX]);
    displayForm->addRow(labels[kPanelViewY], m_edits[kPanelViewY]);
    m_scale = new QComboBox(display);
    m_scale->addItem("100%");
    m_scale->addItem("50%");
    m_scale->setCurrentIndex(form.fullScale ? 0 : 1);
    displayForm->addRow("Scale:", m_scale);
    optionLayout->addWidget(display);
    optionLayout->addStretch();
    // Must follow the creation of m_scale and the edits, which SetVirtual uses without a null
    // test.
    SetVirtual(form.virtualPanel);
    QObject::connect(m_scale, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
      if (m_events) m_events->OnPanelScale(index == 0);
    });
    QObject::connect(m_virtual, &QCheckBox::toggled, this, [this](bool on) {
      SetVirtual(on);
      if (m_events) m_events->OnPanelVirtual(on);
    });

    tabs->addTab(general, "General");
    tabs->addTab(option, "Option");
    top->addWidget(tabs);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    top->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  }
  // Told once, however the dialog ends; not when its owner destroys it.
  void done(int result) override {
    QDialog::done(result);
    // Cleared before the call, so a second done stays silent. The handler may also destroy the
    // view, whose destructor comes back to this dialog.
    PlatformPanelPropertiesEvents* events = m_events;
    m_events = nullptr;
    if (events) events->OnPanelClosed(result == QDialog::Accepted);
  }
  // Cuts the link to the events object, so that nothing is reported between the view's end and the
  // delayed deletion.
  void Forget() { m_events = nullptr; }

  void SetField(int field, int value) {
    // A field with the focus is skipped, so that a value coming back from the caller does not
    // replace what the user is typing.
    if (field < 0 || field >= kPanelFields || m_edits[field]->hasFocus()) return;
    // Numbers are compared rather than texts, so "007" stays as it is for 7. An empty field also
    // reads as 0 and needs its own test, or the value 0 would never be shown in it.
    if (Number(m_edits[field]->text()) != value || m_edits[field]->text().isEmpty())
      m_edits[field]->setText(QString::number(value));
  }
  // A text not in the list gives index -1, which clears the selection.
  void SelectSize(const std::string& text) { m_sizes->setCurrentIndex(m_sizes->findText(Latin(text))); }
  void SetScale(bool full) { m_scale->setCurrentIndex(full ? 0 : 1); }
  void SetVirtual(bool on) {
    m_edits[kPanelViewX]->setEnabled(on);
    m_edits[kPanelViewY]->setEnabled(on);
    m_scale->setEnabled(on);
  }

 private:
  // Not owned. Null once the dialog has ended or the view has let go of it, so each handler tests
  // it.
  PlatformPanelPropertiesEvents* m_events;
  QLineEdit* m_edits[kPanelFields] = {};
  QComboBox* m_sizes = nullptr;
  QComboBox* m_scale = nullptr;
  QCheckBox* m_virtual = nullptr;
};

// The caller's hold on the dialog: destroying the view takes the dialog away without an
// OnPanelClosed call.
class PanelView : public PlatformPanelPropertiesView {
 public:
  explicit PanelView(PanelDialog* dialog) : m_dialog(dialog) {}
  ~PanelView() override {
    // It may be ending itself (OK, Cancel): gone once its event is over.
    if (m_dialog) {
      m_dialog->Forget();
      m_dialog->hide();
      m_dialog->deleteLater();
    }
  }
  void* Handle() override { return m_dialog.data(); }
  void SetField(int field, int value) override {
    if (m_dialog) m_dialog->SetField(field, value);
  }
  void SelectSize(const std::string& text) override {
    if (m_dialog) m_dialog->SelectSize(text);
  }
  void SetScale(bool full) override {
    if (m_dialog) m_dialog->SetScale(full);
  }
  void SetVirtual(bool on) override {
    if (m_dialog) m_dialog->SetVirtual(on);
  }

 private:
  // Becomes null by itself when the parent widget deletes the dialog first; the methods then do
  // nothing and Handle returns null.
  QPointer<PanelDialog> m_dialog;
};

}  // namespace

// Opens the dialog without blocking and returns the view that controls its life. The events object
// is kept as a bare pointer, so it must stay valid until the dialog has ended or the view is
// destroyed.
std::unique_ptr<PlatformPanelPropertiesView> PlatformOpenPanelProperties(
    void* owner, const PlatformPanelPropertiesForm& form, PlatformPanelPropertiesEvents* events,
    const int* rect) {
  if (!events || !HaveGui()) return nullptr;
  QWidget* parent = WidgetOf(owner);
  auto* dialog = new PanelDialog(parent, form, events);
  dialog->setModal(false);
  // Takes x, y, width and height in the order PlatformWindowRect writes them. Both work on the
  // geometry without the window frame, so a saved place can be passed back unchanged.
  if (rect) {
    dialog->setGeometry(rect[0], rect[1], rect[2], rect[3]);
  } else {
    Centre(*dialog, parent);
  }
  dialog->show();
  return std::make_unique<PanelView>(dialog);
}

// Gives four zeros for a null or unknown window. A top-level window's place is in screen
// coordinates, a child's is relative to its parent.
void PlatformWindowRect(void* window, int rect[4]) {
  QWidget* w = WidgetOf(window);
  const QRect r = w ? w->geometry() : QRect();
  rect[0] = r.x();
  rect[1] = r.y();
  rect[2] = r.width();
  rect[3] = r.height();
}

// Blocks until the menu closes and returns the chosen item's id. Dismissing the menu gives 0, so
// an item with id 0 could not be told from no choice.
int PlatformPopupMenu(void* owner, const std::vector<PlatformMenuItem>& items) {
  if (!HaveGui()) return 0;
  QMenu menu(WidgetOf(owner));
  for (const PlatformMenuItem& item : items) {
    if (item.text == "-") {
      menu.addSeparator();
      continue;
    }
    QAction* a = menu.addAction(Latin(item.text));
    a->setData(item.id);
    // Only a ticked item is made checkable, so the others are plain entries without a check mark.
    a->setCheckable(item.checked);
    a->setChecked(item.checked);
    a->setEnabled(item.enabled);
  }
  QAction* chosen = menu.exec(QCursor::pos());
  return chosen ? chosen->data().toInt() : 0;
}
