/*
 * Builds dialogs out of Qt widgets from a template, and asks the file, colour and font questions.
 * A template item becomes a child widget named after its id, and the item calls find it again by
 * that name and its widget type. What the user does goes through Command or Notify to Call, which
 * hands it to the dialog's procedure; the procedure answers by calling back into the same dialog.
 * Dialogs and file questions pass through replaceable hooks that fall back to Qt, while the colour
 * and font questions go to Qt directly. Colour values hold red in the lowest byte, then green,
 * then blue.
 */
#include "platform/dialog.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFont>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "platform/effect_window.h"
#include "platform/message_box.h"
#include "platform/qt_canvas.h"

namespace {

// Copies the pixels, so the caller's picture need not outlive the call. A null picture, a size of
// zero or less, or fewer pixels than width times height gives a null image, which the widgets
// below treat as no picture.
QImage ImageOf(const PlatformArgbImage* picture) {
  if (!picture || picture->width <= 0 || picture->height <= 0 ||
      picture->pixels.size() < static_cast<size_t>(picture->width) * picture->height)
    return {};
  // Pixels are taken as 0xAARRGGBB, the reverse byte order of the dialog's colour values.
  QImage image(picture->width, picture->height, QImage::Format_ARGB32);
  // Rows lie one after another without gaps: at a width of 10, row 3 is copied from pixel 30 on.
  for (int y = 0; y < picture->height; ++y)
    std::copy_n(picture->pixels.data() + static_cast<size_t>(y) * picture->width, picture->width,
                reinterpret_cast<uint32_t*>(image.scanLine(y)));
  return image;
}

// A picture fitted into a framed box, pixel for pixel scaled (no blending,
// so every colour shown is one of the picture's). While picking it holds
// the mouse and keeps the pointer inside it: the next left-button release
// picks the colour of the box's pixel under it (nothing should the pointer
// have got out all the same).
class PictureBox : public QFrame {
 public:
  PictureBox(QWidget* parent, std::function<void(uint32_t)> picked)
      : QFrame(parent), m_picked(std::move(picked)) {
    setFrameShape(QFrame::Box);
  }
  // A null picture empties the box, as ImageOf then gives a null image.
  void SetPicture(const PlatformArgbImage* picture) {
    m_image = ImageOf(picture);
    update();
  }
  // Returns at once; the colour comes later through the callback. Mouse tracking is needed to get
  // moves while no button is held, and the grab brings the events here even when the pointer is
  // over another widget.
  void Pick() {
    m_picking = true;
    setMouseTracking(true);
    grabMouse(Qt::CrossCursor);
  }
  // Where the picture is drawn: as large as the box allows, its proportions kept, centred.
  QRect Target() const {
    const QRect box = contentsRect();
    if (m_image.isNull() || box.isEmpty()) return {};
    // A 200x100 picture in a 100x100 box becomes 100x50 and sits 25 pixels down. A very flat one,
    // 1000x1, would scale to a height of 0; the lower bound keeps it at one pixel.
    const QSize size = m_image.size().scaled(box.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return {box.left() + (box.width() - size.width()) / 2, box.top() + (box.height() - size.height()) / 2,
            size.width(), size.height()};
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    if (m_image.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(Target(), m_image);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!m_picking) return QFrame::mouseMoveEvent(e);
    const QPoint at = e->position().toPoint();
    // A box 100 pixels wide allows x from 0 to 99.
    const QPoint inside(std::clamp(at.x(), 0, width() - 1), std::clamp(at.y(), 0, height() - 1));
    // The pointer is moved only when it has left the box. The move this causes lands inside, so it
    // does not set off another.
    if (inside != at) QCursor::setPos(mapToGlobal(inside));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Releases of the other buttons leave the pick under way.
    if (!m_picking || e->button() != Qt::LeftButton) return QFrame::mouseReleaseEvent(e);
    // The pick ends before the position is looked at, so a release outside the box gives the mouse
    // back too, just without a colour.
    m_picking = false;
    setMouseTracking(false);
    releaseMouse();
    const QPoint at = e->position().toPoint();
    if (!rect().contains(at)) return;
    // The widget is drawn afresh into an image and read there, so the frame and the empty border
    // can be picked as well as the picture.
    const QImage shot = grab().toImage();
    // The event counts in widget units, the image in device pixels: at a ratio of 2, position (10,
    // 5) reads pixel (20, 10).
    const QPoint pixel = at * shot.devicePixelRatio();
    if (!shot.rect().contains(pixel)) return;
    const QRgb c = shot.pixel(pixel);
    // Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
    m_picked(static_cast<uint32_t>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16)));
  }

 private:
  std::function<void(uint32_t)> m_picked;
  QImage m_image;
  bool m_picking = false;
};

// A button whose face the dialog's procedure paints; without that, the
// picture or colour it was given fills the face, and without either it is
// an ordinary button with its text.
class OwnerDrawnButton : public QPushButton {
 public:
  // The callback returns true when it has painted the face itself.
  OwnerDrawnButton(const QString& text, QWidget* parent, std::function<bool(PlatformDialogDrawing*)> draw)
      : QPushButton(text, parent), m_draw(std::move(draw)) {}
  void SetPicture(const PlatformArgbImage* picture) {
    m_image = ImageOf(picture);
    update();
  }
  void SetColour(uint32_t colour) {
    m_colour = QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    update();
  }

 protected:
  // Asks the callback first on every paint, then falls back to colour and picture, then to the
  // ordinary button. The canvas and the drawing live on this stack frame, so the callback must not
  // keep their addresses.
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    QtCanvas canvas(p);
    PlatformDialogDrawing drawing;
    drawing.canvas = &canvas;
    drawing.rect = {0, 0, width(), height()};
    drawing.pressed = isDown();
    drawing.focused = hasFocus();
    drawing.enabled = isEnabled();
    if (m_draw(&drawing)) return;
    if (m_image.isNull() && !m_colour.isValid()) {
      // Qt allows one active painter on a widget, and the base class opens its own.
      p.end();
      QPushButton::paintEvent(e);
      return;
    }
    const QRect face = rect().adjusted(2, 2, -2, -2);
    p.fillRect(rect(), palette().button());
    // The colour goes under the picture, so it shows beside a picture of other proportions and
    // through its transparent pixels.
    if (m_colour.isValid()) p.fillRect(face, m_colour);
    if (!m_image.isNull()) {
      const QSize size = m_image.size().scaled(face.size(), Qt::KeepAspectRatio);
      p.drawImage(QRect(face.center() - QPoint(size.width() / 2, size.height() / 2), size), m_image);
    }
    p.setPen(palette().color(isDown() ? QPalette::Dark : QPalette::Mid));
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
    // height; taking one off keeps it inside the button.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  std::function<bool(PlatformDialogDrawing*)> m_draw;
  QImage m_image;
  QColor m_colour;
};

// Window and PlatformDialog in one object, so the pointer the procedure receives is the dialog
// itself. Widgets, button groups and timers are made as its children and go with it. Make gives
// widgets their first text, tabs and range before it connects their signals, so building the
// dialog sends no change messages.
class CodeDialog : public QDialog, public PlatformDialog {
 public:
  CodeDialog(const PlatformDialogTemplate& t, QWidget* parent, PlatformDialogProc proc)
      : QDialog(parent), m_proc(proc) {
    setWindowTitle(QString::fromLatin1(t.caption.c_str()));
    setFixedSize(t.width, t.height);
    QFont f = font();
    f.setPointSize(t.pointSize > 0 ? t.pointSize : 9);
    setFont(f);
    // The order of the template matters: it sets which group a radio button joins and the order in
    // which the Tab key visits the widgets.
    for (const PlatformDialogItem& item : t.items) {
      QWidget* w = Make(item);
      // This name is the only link between an id and its widget; Item searches for it.
      w->setObjectName(QString::number(item.id));
      w->setGeometry(item.rect.left, item.rect.top, item.rect.Width(), item.rect.Height());
      if (item.hidden) w->hide();
      // Tabs count from 1, and 0 stands for an item that belongs to no tab. The items of tab 1 are
      // the ones shown at first.
      if (item.tab > 0) {
        m_tabbed.emplace_back(w, item.tab);
        if (item.tab != 1) w->hide();
      }
    }
  }
  // Makes the widget for one item and connects its signals. The lambdas copy the id and do not
  // refer to the item, since the template may be gone by the time they run.
  QWidget* Make(const PlatformDialogItem& item) {
    const QString text = QString::fromLatin1(item.text.c_str());
    const int id = item.id;
    switch (item.kind) {
      case PlatformDialogItem::BUTTON: {
        auto* b = new QPushButton(text, this);
        b->setDefault(item.isDefault);
        // In a dialog Qt otherwise lets whichever push button has the focus become the default,
        // and Enter would then press that one.
        b->setAutoDefault(item.isDefault);
        connect(b, &QPushButton::clicked, this, [this, id] { Command(id); });
        return b;
      }
      case PlatformDialogItem::LABEL:
        return new QLabel(text, this);
      case PlatformDialogItem::EDIT: {
        auto* e = new QLineEdit(text, this);
        if (item.maxLength > 0) e->setMaxLength(item.maxLength);
        // textEdited comes from typing alone, so SetItemText on a line edit sends no message.
        connect(e, &QLineEdit::textEdited, this, [this, id] { Notify(PLATFORM_DLG_CHANGE, id); });
        return e;
      }
      case PlatformDialogItem::MULTILINE: {
        auto* e = new QPlainTextEdit(text, this);
        e->setTabChangesFocus(true);
        // Unlike textEdited, textChanged also comes when the program sets the text; the depth test
        // in Notify keeps back what the procedure sets itself.
        connect(e, &QPlainTextEdit::textChanged, this, [this, id] { Notify(PLATFORM_DLG_CHANGE, id); });
        return e;
      }
      case PlatformDialogItem::COMBO: {
        auto* c = new QComboBox(this);
        c->setEditable(true);
        // Without this, pressing Enter would add the typed text to the list.
        c->setInsertPolicy(QComboBox::NoInsert);
        if (item.maxLength > 0) c->lineEdit()->setMaxLength(item.maxLength);
        // Picking a list entry and typing into the field arrive as different signals, and both
        // count as a change.
        connect(c, &QComboBox::currentIndexChanged, this, [this, id] { Notify(PLATFORM_DLG_CHANGE, id); });
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, id] { Notify(PLATFORM_DLG_CHANGE, id); });
        return c;
      }
      case PlatformDialogItem::RADIO: {
        auto* r = new QRadioButton(text, this);
        // Radio buttons ahead of the first group frame get no button group; Qt then makes them
        // exclude one another as children of the same dialog.
        if (m_group) m_group->addButton(r);
        // clicked is not raised by setChecked, so CheckItem sends no command; the same goes for
        // the check boxes below.
        connect(r, &QRadioButton::clicked, this, [this, id] { Command(id); });
        return r;
      }
      // The frame holds no widgets: the radio buttons are children of the dialog like everything
      // else, so the button group alone keeps one choice apart from the next.
      case PlatformDialogItem::GROUP:
        // The radio buttons after a group's frame are one choice.
        m_group = new QButtonGroup(this);
        return new QGroupBox(text, this);
      case PlatformDialogItem::CHECK: {
        auto* c = new QCheckBox(text, this);
        connect(c, &QCheckBox::clicked, this, [this, id] { Command(id); });
        return c;
      }
      case PlatformDialogItem::LIST: {
        auto* l = new QListWidget(this);
        // In this mode a click toggles its row and leaves the others as they are.
        if (item.multiSelect) l->setSelectionMode(QAbstractItemView::MultiSelection);
        connect(l, &QListWidget::itemDoubleClicked, this, [this, id] { Command(id); });
        connect(l, &QListWidget::currentRowChanged, this, [this, id] { Notify(PLATFORM_DLG_CHANGE, id); });
        return l;
      }
      case PlatformDialogItem::SWATCH: {
        auto* l = new QLabel(this);
        l->setFrameShape(QFrame::Box);
        // Makes the label paint its Window colour, the one SetItemColour changes.
        l->setAutoFillBackground(true);
        return l;
      }
      case PlatformDialogItem::RICH: {
        auto* e = new QTextEdit(this);
        e->setAcceptRichText(false);  // pasted text takes the format at the cursor
        // Half an inch between tab stops, as the stored pages expect.
        e->setTabStopDistance(48);
        return e;
      }
      case PlatformDialogItem::TABS: {
        auto* t = new QTabBar(this);
        // "General|Sound" gives tab indexes 0 and 1, which show the items of tab 1 and tab 2.
        for (const QString& name : text.split(QLatin1Char('|'))) t->addTab(name);
        connect(t, &QTabBar::currentChanged, this, [this, id](int index) {
          // Runs on every tab change, also one the procedure makes, and ahead of the message, so
          // the procedure finds the new tab's items already shown.
          for (auto& [w, tab] : m_tabbed) w->setVisible(tab == index + 1);
          Notify(PLATFORM_DLG_CHANGE, id);
        });
        return t;
      }
      case PlatformDialogItem::PICTURE:
        // Uses Call directly because Notify has no place for the colour.
        return new PictureBox(this, [this, id](uint32_t colour) {
          Call(PLATFORM_DLG_PICKED, id, static_cast<intptr_t>(colour));
        });
      case PlatformDialogItem::SPIN: {
        auto* s = new QSpinBox(this);
        // Qt's own range ends at 99 and would clip larger values. This one reaches 1073741824
        // until SetSpinRange narrows it.
        s->setRange(0, 1 << 30);
        connect(s, &QSpinBox::valueChanged, this, [this, id] { Notify(PLATFORM_DLG_CHANGE, id); });
        return s;
      }
      case PlatformDialogItem::TREE: {
        auto* t = new QTreeWidget(this);
        t->setHeaderHidden(true);
        t->setColumnCount(1);
        connect(t, &QTreeWidget::itemDoubleClicked, this, [this, id] { Command(id); });
        connect(t, &QTreeWidget::currentItemChanged, this, [this, id] { Notify(PLATFORM_DLG_CHANGE, id); });
        return t;
      }
      case PlatformDialogItem::OWNERDRAWN: {
        // The drawing's address travels as the message's last value; any answer but 0 means the
        // procedure painted the face.
        auto* b = new OwnerDrawnButton(text, this, [this, id](PlatformDialogDrawing* drawing) {
          return Call(PLATFORM_DLG_DRAW, id, reinterpret_cast<intptr_t>(drawing)) != 0;
        });
        connect(b, &QPushButton::clicked, this, [this, id] { Command(id); });
        return b;
      }
      // Kinds without a case of their own also end up as wrapped, centred text.
      case PlatformDialogItem::TEXT:
      default: {
        auto* l = new QLabel(text, this);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        return l;
      }
    }
  }
  // Null when no child has this id or the one found is of another type. The calls below rely on
  // that: they try the types in turn, and the ones that do not match do nothing.
  template <class W>
  W* Item(int id) const {
    return findChild<W*>(QString::number(id));
  }
  // A change the procedure makes itself (filling or selecting in a list while
  // it handles a message) is not the user's: it is not told back to it.
  void Notify(unsigned message, int id) {
    // Only changes are held back. A timer message gets through while another call is under way,
    // for example while the procedure has a nested dialog open.
    if (message == PLATFORM_DLG_CHANGE && m_depth > 0) return;
    Call(message, id, 0);
  }
  void Command(int command) { Call(PLATFORM_DLG_COMMAND, command, 0); }
  // Every message to the procedure passes here; without a procedure the answer is 0. The depth is
  // a counter because calls nest: a click (1) may open a message box during which a timer fires
  // (2), and when that returns, the 1 left still marks the click as being handled.
  intptr_t Call(unsigned message, intptr_t w, intptr_t l) {
    if (!m_proc) return 0;
    ++m_depth;
    const intptr_t handled = m_proc(this, message, w, l);
    --m_depth;
    return handled;
  }
  // The dialog does not close by itself here; it stays open until the procedure calls End.
  void reject() override { Command(2); }  // Esc and the close box are Cancel

  // done() hides the dialog and raises finished, which stops the loop of a modal dialog in
  // QtRunner. The result is cut down to an int.
  void End(intptr_t result) override { done(static_cast<int>(result)); }
  // A null text counts as empty, and an unknown id is ignored. The text is read as Latin-1.
  void SetItemText(int id, const char* text) override {
    const QString t = QString::fromLatin1(text ? text : "");
    if (auto* l = Item<QLabel>(id)) l->setText(t);
    if (auto* b = Item<QAbstractButton>(id)) b->setText(t);
    if (auto* e = Item<QLineEdit>(id)) e->setText(t);
    if (auto* e = Item<QPlainTextEdit>(id)) e->setPlainText(t);
    if (auto* c = Item<QComboBox>(id)) c->setEditText(t);
    if (auto* g = Item<QGroupBox>(id)) g->setTitle(t);
    // Text that is no number gives 0, and the spin box moves a value outside its range to the
    // nearest end.
    if (auto* s = Item<QSpinBox>(id)) s->setValue(t.toInt());
  }
  void SetTitle(const char* title) override { setWindowTitle(QString::fromLatin1(title ? title : "")); }
  // For a tree this is the text of the selected line. An unknown id, or a tree with nothing
  // selected, gives an empty string.
  std::string ItemText(int id) const override {
    QString t;
    if (auto* e = Item<QLineEdit>(id)) t = e->text();
    if (auto* e = Item<QPlainTextEdit>(id)) t = e->toPlainText();
    if (auto* c = Item<QComboBox>(id)) t = c->currentText();
    if (auto* l = Item<QLabel>(id)) t = l->text();
    if (auto* s = Item<QSpinBox>(id)) t = QString::number(s->value());
    if (auto* tree = Item<QTreeWidget>(id); tree && tree->currentItem()) t = tree->currentItem()->text(0);
    return t.toLatin1().toStdString();
  }
  void EnableItem(int id, bool on) override {
    if (auto* w = Item<QWidget>(id)) w->setEnabled(on);
  }
  void ShowItem(int id, bool on) override {
    if (auto* w = Item<QWidget>(id)) w->setVisible(on);
  }
  // Within a group of radio buttons, checking one unchecks the rest, while unchecking the checked
  // one has no effect: Qt keeps one checked.
  void CheckItem(int id, bool on) override {
    if (auto* r = Item<QAbstractButton>(id)) r->setChecked(on);
  }
  bool IsChecked(int id) const override {
    auto* r = Item<QAbstractButton>(id);
    return r && r->isChecked();
  }
  void AddListText(int id, const char* text) override {
    // The first text added to an empty combo box also becomes its current entry.
    if (auto* c = Item<QComboBox>(id)) c->addItem(QString::fromLatin1(text ? text : ""));
    if (auto* l = Item<QListWidget>(id)) l->addItem(QString::fromLatin1(text ? text : ""));
  }
  // Counts from 0 for tabs and rows; -1 when no row is current or the item is neither a tab bar
  // nor a list.
  int SelectedListItem(int id) const override {
    if (auto* t = Item<QTabBar>(id)) return t->currentIndex();
    auto* l = Item<QListWidget>(id);
    return l ? l->currentRow() : -1;
  }
  // Rows come in ascending order, whatever order they were selected in.
  std::vector<int> SelectedListItems(int id) const override {
    std::vector<int> rows;
    if (auto* l = Item<QListWidget>(id))
      for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected()) rows.push_back(i);
    return rows;
  }
  void SetListItemSelected(int id, int index, bool on) override {
    auto* l = Item<QListWidget>(id);
    if (l && index >= 0 && index < l->count()) l->item(index)->setSelected(on);
  }
  void SetShown(bool shown, bool activate) override {
    if (!shown) {
      hide();
      return;
    }
    // Must be set before show(), which is where Qt looks at it.
    setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    show();
    if (activate) {
      raise();
      activateWindow();
    }
  }
  bool Shown() const override { return isVisible(); }
  // The handle counter is not reset, so handles of cleared tree lines are not given out again and
  // simply find nothing.
  void ClearList(int id) override {
    if (auto* l = Item<QListWidget>(id)) l->clear();
    if (auto* c = Item<QComboBox>(id)) c->clear();
    if (auto* t = Item<QTreeWidget>(id)) t->clear();
  }
  // Walks the whole tree until a line carries the handle, so the cost grows with the number of
  // lines. Handles start at 1; 0 and below find nothing.
  QTreeWidgetItem* TreeLine(int id, int handle) const {
    auto* t = Item<QTreeWidget>(id);
    if (!t || handle <= 0) return nullptr;
    for (QTreeWidgetItemIterator it(t); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toInt() == handle) return *it;
    return nullptr;
  }
  // Returns the new line's handle, or 0 when the tree or the given parent does not exist; nothing
  // is added then. A parent of 0 or less puts the line at the top level.
  int AddTreeItem(int id, int parent, const char* text) override {
    auto* t = Item<QTreeWidget>(id);
    QTreeWidgetItem* above = parent > 0 ? TreeLine(id, parent) : nullptr;
    if (!t || (parent > 0 && !above)) return 0;
    // The constructor attaches the line to its parent or the tree, which owns it from then on.
    auto* line = above ? new QTreeWidgetItem(above) : new QTreeWidgetItem(t);
    line->setText(0, QString::fromLatin1(text ? text : ""));
    // One counter serves all trees of the dialog: after handles 1 and 2 in one tree, the next line
    // of another gets 3.
    line->setData(0, Qt::UserRole, ++m_treeHandles);
    if (above) above->setExpanded(true);
    return m_treeHandles;
  }
  void SelectTreeItem(int id, int handle) override {
    // An unknown handle gives a null line, which leaves the tree with no current line.
    if (auto* t = Item<QTreeWidget>(id)) t->setCurrentItem(TreeLine(id, handle));
  }
  int SelectedTreeItem(int id) const override {
    auto* t = Item<QTreeWidget>(id);
    return t && t->currentItem() ? t->currentItem()->data(0, Qt::UserRole).toInt() : 0;
  }
  std::string TreeItemText(int id, int handle) const override {
    const QTreeWidgetItem* line = TreeLine(id, handle);
    return line ? line->text(0).toLatin1().toStdString() : std::string();
  }
  void RedrawItem(int id) override {
    if (auto* w = Item<QWidget>(id)) w->update();
  }
  void SetItemColour(int id, uint32_t colour) override {
    // A cast, not a search by type: OwnerDrawnButton and PictureBox declare no Qt meta-object of
    // their own, so findChild could not tell them from their base classes.
    if (auto* b = dynamic_cast<OwnerDrawnButton*>(Item<QWidget>(id))) b->SetColour(colour);
    // The new colour shows on labels that fill their background, as the swatches do.
    if (auto* l = Item<QLabel>(id)) {
      QPalette p = l->palette();
      p.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
      l->setPalette(p);
    }
  }
  void SetItemPicture(int id, const PlatformArgbImage* picture) override {
    if (auto* p = dynamic_cast<PictureBox*>(Item<QWidget>(id))) p->SetPicture(picture);
    if (auto* b = dynamic_cast<OwnerDrawnButton*>(Item<QWidget>(id))) b->SetPicture(picture);
  }
  // Starts the pick and returns; the colour arrives later as a PLATFORM_DLG_PICKED message with
  // this id.
  void PickItemColour(int id) override {
    if (auto* p = dynamic_cast<PictureBox*>(Item<QWidget>(id))) p->Pick();
  }
  void SetSpinRange(int id, int low, int high) override {
    // A high end below the low one is raised to it: 5 and 3 give the range 5 to 5.
    if (auto* s = Item<QSpinBox>(id)) s->setRange(low, std::max(low, high));
  }
  int FindListText(int id, const char* text) const override {
    auto* c = Item<QComboBox>(id);
    // Compares the whole text and ignores case, since the case flag is not given; -1 when the text
    // is not in the list or the item is no combo box.
    return c ? c->findText(QString::fromLatin1(text ? text : ""), Qt::MatchFixedString) : -1;
  }
  // An index of -1 clears the choice in a combo box or a list.
  void SelectListItem(int id, int index) override {
    if (auto* c = Item<QComboBox>(id)) c->setCurrentIndex(index);
    if (auto* l = Item<QListWidget>(id)) l->setCurrentRow(index);
    if (auto* t = Item<QTabBar>(id)) t->setCurrentIndex(index);
  }
  // Replaces the editor's whole document. The new one becomes the editor's child and is freed with
  // it.
  void SetRichText(int id, const PlatformRichText& text) override {
    auto* e = Item<QTextEdit>(id);
    if (!e) return;
    auto* document = static_cast<QTextDocument*>(PlatformRichDocumentNew(text));
    // The editor frees its first document itself; the later ones are ours.
    QTextDocument* old = e->document();
    // Asked before setDocument, which may free the old document; looking at its parent afterwards
    // could touch freed memory.
    const bool ours = old && old->parent() == e;
    document->setParent(e);
    e->setDocument(document);
    if (ours) delete old;
    // Margins are part of a document, so the new one has to be given them again.
    ApplyMargins(id);
  }
  PlatformRichText RichText(int id) const override {
    auto* e = Item<QTextEdit>(id);
    return e ? PlatformRichDocumentRead(e->document()) : PlatformRichText{};
  }
  // Describes the format at the cursor. A family or size that the format leaves open is taken from
  // the editor's font; an unknown id gives the default run.
  PlatformRichRun RichSelectionFormat(int id) const override {
    PlatformRichRun run;
    auto* e = Item<QTextEdit>(id);
    if (!e) return run;
    const QTextCharFormat f = e->currentCharFormat();
    const QStringList families = f.fontFamilies().toStringList();
    run.font = (families.isEmpty() ? e->font().family() : families.front()).toLatin1().toStdString();
    const double points = f.fontPointSize() > 0 ? f.fontPointSize() : e->font().pointSizeF();
    // The half added rounds to the nearest half point: 10.5 points give 21.5, cut to 21.
    run.halfPoints = static_cast<int32_t>(points * 2 + 0.5);
    // A weight of 600 does not count as bold; the limit is 700.
    run.bold = f.fontWeight() >= QFont::Bold;
    run.italic = f.fontItalic();
    run.underline = f.fontUnderline();
    const QColor c = f.foreground().color();
    run.colour = static_cast<uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
    return run;
  }
  // Merges into the current format: an empty font name or a size of 0 keeps what the text has,
  // while bold, italic, underline and colour are always set, on or off.
  void SetRichSelectionFont(int id, const PlatformRichRun& run) override {
    auto* e = Item<QTextEdit>(id);
    if (!e) return;
    QTextCharFormat f;
    if (!run.font.empty()) f.setFontFamilies({QString::fromLatin1(run.font.c_str())});
    if (run.halfPoints > 0) f.setFontPointSize(run.halfPoints / 2.0);
    f.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(run.italic);
    f.setFontUnderline(run.underline);
    f.setForeground(RichColour(run.colour));
    e->mergeCurrentCharFormat(f);
  }
  void SetRichSelectionColour(int id, uint32_t colour) override {
    if (auto* e = Item<QTextEdit>(id)) {
      QTextCharFormat f;
      f.setForeground(RichColour(colour));
      e->mergeCurrentCharFormat(f);
    }
  }
  // 1 centres, 2 sets right, and any other value sets left.
  void SetRichAlignment(int id, int alignment) override {
    if (auto* e = Item<QTextEdit>(id))
      e->setAlignment(alignment == 1 ? Qt::AlignHCenter : alignment == 2 ? Qt::AlignRight : Qt::AlignLeft);
  }
  void SetRichBackground(int id, uint32_t colour) override {
    if (auto* e = Item<QTextEdit>(id)) {
      QPalette p = e->palette();
      // Base is the palette colour behind the text of an editor.
      p.setColor(QPalette::Base, RichColour(colour));
      e->setPalette(p);
    }
  }
  void SetRichMargins(int id, int32_t left, int32_t top, int32_t right, int32_t bottom) override {
    // Remembered by id, so that a document set later gets the same margins.
    m_margins[id] = {left, top, right, bottom};
    ApplyMargins(id);
  }
  void SetItemReadOnly(int id, bool on) override {
    if (auto* e = Item<QTextEdit>(id)) e->setReadOnly(on);
    if (auto* e = Item<QPlainTextEdit>(id)) e->setReadOnly(on);
    if (auto* e = Item<QLineEdit>(id)) e->setReadOnly(on);
  }
  static QColor RichColour(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
  // Does nothing until margins have been set for this id; the document then keeps its own.
  void ApplyMargins(int id) {
    auto* e = Item<QTextEdit>(id);
    auto it = m_margins.find(id);
    if (!e || it == m_margins.end()) return;
    // Starts from the present format, so the frame's other settings survive.
    QTextFrameFormat f = e->document()->rootFrame()->frameFormat();
    f.setLeftMargin(it->second[0]);
    f.setTopMargin(it->second[1]);
    f.setRightMargin(it->second[2]);
    f.setBottomMargin(it->second[3]);
    e->document()->rootFrame()->setFrameFormat(f);
  }
  void FocusItem(int id) override {
    if (auto* w = Item<QWidget>(id)) w->setFocus();
  }
  // The timer repeats for as long as the dialog exists, and each call adds one more.
  void StartTimer(int id, int ms) override {
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, id] { Notify(PLATFORM_DLG_TIMER, id); });
    timer->start(ms);
  }
  // Includes the window's frame. Right and bottom lie one past the last pixel, where QRect's own
  // right() would be one less: left 100 and width 300 give 400.
  PlatformRect Rect() const override {
    const QRect r = frameGeometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  }
  // Also places the outer frame, so left and top from Rect() put the dialog back where it was.
  void Move(int x, int y) override { move(x, y); }

  PlatformDialogProc m_proc;
  int m_depth = 0;        // calls of the procedure under way
  int m_treeHandles = 0;  // the last TREE line's handle
  // The group of the latest GROUP item, used while the items are being made.
  QButtonGroup* m_group = nullptr;
  std::vector<std::pair<QWidget*, int>> m_tabbed;  // items shown on one tab only
  // Left, top, right and bottom margin by item id.
  std::map<int, std::array<int32_t, 4>> m_margins;
};

// Returns the result given to End for a modal dialog, and the dialog's address for one that is
// not. The parent must be a QWidget or null. Without a QApplication it returns 0 and the procedure
// is never called.
intptr_t QtRunner(const PlatformDialogTemplate& t, void* parent, PlatformDialogProc proc, intptr_t initParam,
                  bool modal) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
  auto* dlg = new CodeDialog(t, static_cast<QWidget*>(parent), proc);
  // Sent once all items exist, so the procedure can fill them; the changes it makes here are not
  // told back to it.
  dlg->Call(PLATFORM_DLG_INIT, 0, initParam);
  if (!modal) {
    // Closing deletes the dialog, and the address returned below is no longer valid after that.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
    return reinterpret_cast<intptr_t>(dlg);
  }
  // The dialog's own loop rather than exec(): exec() ends as soon as the
  // dialog hides, and a dialog that steps aside while the author works on
  // the panels must come back to where it was.
  dlg->setWindowModality(t.ownerModal ? Qt::WindowModal : Qt::ApplicationModal);
  QEventLoop loop;
  bool finished = false;
  QObject::connect(dlg, &QDialog::finished, &loop, [&] {
    finished = true;
    loop.quit();
  });
  if (!finished) {  // ended by its own initialisation: never shown
    dlg->show();
    loop.exec(QEventLoop::DialogExec);
  }
  // Read before the dialog that holds it is deleted.
  const intptr_t result = dlg->result();
  delete dlg;
  return result;
}

// While these are null, the Qt versions in this namespace are used.
PlatformDialogRunner g_runner = nullptr;
PlatformFileChooser g_chooser = nullptr;

// Qt's own file dialog writes its side bar, its history and its last folder
// into the user's settings as it goes, and every later one shows them. A
// confined question's folder is none of the user's places: what was there
// before it is put back once it has gone.
class KeepUserPlaces {
 public:
  KeepUserPlaces() {
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    settings.beginGroup(QStringLiteral("FileDialog"));
    // A key that is not there gives an invalid value, which tells the destructor to remove the key
    // instead of writing it.
    for (const char* key : kKeys) m_values.push_back(settings.value(QLatin1String(key)));
  }
  ~KeepUserPlaces() {
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    settings.beginGroup(QStringLiteral("FileDialog"));
    for (size_t i = 0; i < kKeys.size(); ++i) {
      if (m_values[i].isValid())
        settings.setValue(QLatin1String(kKeys[i]), m_values[i]);
      else
        settings.remove(QLatin1String(kKeys[i]));
    }
  }
  KeepUserPlaces(const KeepUserPlaces&) = delete;
  KeepUserPlaces& operator=(const KeepUserPlaces&) = delete;

 private:
  // The saved values are kept in this order and matched by index.
  static constexpr std::array<const char*, 3> kKeys{"shortcuts", "history", "lastVisited"};
  std::vector<QVariant> m_values;
};

// An empty answer means cancelled, or that there is no QApplication to ask with.
std::string QtChooser(void* owner, const PlatformFileQuestion& q) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return {};
  // Made before the dialog, so that it puts the places back after it.
  std::optional<KeepUserPlaces> places;
  if (q.confined) places.emplace();
  QFileDialog dialog(static_cast<QWidget*>(owner), QString::fromLocal8Bit(q.title.c_str()),
                     QString::fromLocal8Bit(q.folder.c_str()));
  dialog.setAcceptMode(q.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving accepts a name that does not exist yet; opening insists on an existing file.
  dialog.setFileMode(q.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // A label "Text" with the pattern "*.txt" becomes "Text (*.txt)", the form Qt takes the pattern
  // from.
  QStringList filters;
  for (const auto& [label, pattern] : q.filters)
    filters << QString::fromLocal8Bit((label + " (" + pattern + ")").c_str());
  dialog.setNameFilters(filters);
  // Added to a name typed without an extension.
  dialog.setDefaultSuffix(QString::fromLocal8Bit(q.defaultExtension.c_str()));
  if (!q.file.empty()) dialog.selectFile(QString::fromLocal8Bit(q.file.c_str()));
  if (q.confined) {
    // Qt's own dialog, so that its folder can be held: every other folder
    // entered leads straight back, and the side bar offers only this one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QString home = QString::fromLocal8Bit(q.folder.c_str());
    dialog.setSidebarUrls({QUrl::fromLocalFile(home)});
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog,
                     [&dialog, home](const QString& entered) {
                       // Going back to the home folder is left alone by this test, so the handler
                       // does not keep triggering itself.
                       if (QDir(entered) != QDir(home)) dialog.setDirectory(home);
                     });
    // Its buttons that lead to another folder or make one are taken away,
    // and the folder list is only shown.
    for (const char* button : {"toParentButton", "newFolderButton", "backButton", "forwardButton"})
      if (auto* b = dialog.findChild<QToolButton*>(button)) b->hide();
    // These are the names Qt gives the parts of its own dialog. One that is not found is skipped,
    // and the handler above still leads back to the folder.
    if (auto* folders = dialog.findChild<QComboBox*>("lookInCombo")) folders->setEnabled(false);
  }
  if (q.areaWidth > 0 && q.areaHeight > 0) {
    // The size has to be settled first, as the centring uses it: a dialog 600 wide in an area 1000
    // wide that starts at 0 goes to x = 200.
    dialog.adjustSize();
    const QSize size = dialog.size();
    dialog.move(q.areaLeft + (q.areaWidth - size.width()) / 2,
                q.areaTop + (q.areaHeight - size.height()) / 2);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toLocal8Bit().toStdString();
}

}  // namespace

intptr_t PlatformRunDialog(const PlatformDialogTemplate& dlg, void* parent, PlatformDialogProc proc,
                           intptr_t initParam, bool modal) {
  return (g_runner ? g_runner : QtRunner)(dlg, parent, proc, initParam, modal);
}

// Hands back the runner used before, so that a caller can restore it; null returns to Qt's.
PlatformDialogRunner PlatformSetDialogRunner(PlatformDialogRunner runner) {
  const PlatformDialogRunner previous = g_runner;
  g_runner = runner;
  return previous;
}

// The folder check comes after the chooser, so it holds for a replaced chooser as well. Questions
// that are not confined get the answer unchanged.
std::string PlatformChooseFile(void* owner, const PlatformFileQuestion& question) {
  const std::string chosen = (g_chooser ? g_chooser : QtChooser)(owner, question);
  if (chosen.empty() || !question.confined) return chosen;
  // A name typed with a path of its own may lead out of the folder: refused.
  const std::filesystem::path path(chosen);
  // A bare name belongs to the question's folder: "a.txt" with the folder "/data" gives
  // "/data/a.txt".
  if (!path.has_parent_path()) return (std::filesystem::path(question.folder) / path).string();
  std::error_code ec;
  // Resolves links and ".." on both sides, so two spellings of one folder compare equal, and
  // accepts parts of a path that do not exist yet.
  const auto folder = std::filesystem::weakly_canonical(question.folder, ec);
  const auto parent = std::filesystem::weakly_canonical(path.parent_path(), ec);
  // The file must lie directly in the folder: with "/data", the answer "/data/sub/a.txt" is
  // refused.
  if (!ec && parent == folder) return chosen;
  // Refused, and told: an empty answer alone reads as a cancel.
  if (!question.outsideText.empty()) {
    std::string shown = std::filesystem::absolute(question.folder, ec).lexically_normal().string();
    if (ec) shown = question.folder;
    std::string text = question.outsideText;
    // The first "%s" is replaced as plain text, not through a format call, so other percent signs
    // in the message do no harm.
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, shown);
    PlatformMessageBox(owner, text.c_str(), question.title.c_str(), MB_OK | MB_ICONWARNING);
  }
  return {};
}

// With an application, the question is put off until its event loop runs, and this call returns
// first. Without one it is asked at once, and done has been called by the time this returns.
void PlatformChooseFileLater(void* owner, const PlatformFileQuestion& question,
                             std::function<void(const std::string& path)> done) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    done(PlatformChooseFile(owner, question));
    return;
  }
  // The question is copied into the lambda, but the owner is a bare pointer and has to live until
  // the question is asked.
  QTimer::singleShot(
      0, app, [owner, question, done = std::move(done)] { done(PlatformChooseFile(owner, question)); });
}

PlatformFileChooser PlatformSetFileChooser(PlatformFileChooser chooser) {
  const PlatformFileChooser previous = g_chooser;
  g_chooser = chooser;
  return previous;
}

// Returns false and leaves *colour alone when cancelled. The custom colours may be null; otherwise
// all 16 are given to Qt before and read back after, even on a cancel.
bool PlatformChooseColour(void* owner, uint32_t* colour, uint32_t custom[16]) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  auto rgb = [](uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
  for (int i = 0; i < 16 && custom; ++i) QColorDialog::setCustomColor(i, rgb(custom[i]));
  const QColor chosen = QColorDialog::getColor(rgb(*colour), static_cast<QWidget*>(owner));
  for (int i = 0; i < 16 && custom; ++i) {
    const QColor c = QColorDialog::customColor(i);
    custom[i] = static_cast<uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
  }
  // Qt reports a cancel as an invalid colour.
  if (!chosen.isValid()) return false;
  *colour = static_cast<uint32_t>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
  return true;
}

// Uses *font as the starting choice and writes it back only on acceptance; a cancel leaves it
// untouched.
bool PlatformChooseFont(void* owner, PlatformFontChoice* font) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  QFont initial(QString::fromLatin1(font->face.c_str()));
  // The sign of the height is ignored, and 0 keeps Qt's default size.
  if (font->height != 0) initial.setPixelSize(std::abs(font->height));
  // A weight of 0 or less becomes 400, and 950 becomes 900.
  initial.setWeight(static_cast<QFont::Weight>(font->weight > 0 ? std::clamp(font->weight, 100, 900) : 400));
  initial.setItalic(font->italic);
  initial.setUnderline(font->underline);
  initial.setStrikeOut(font->strikeOut);
  // Qt's font dialog has no colour: a "Color..." button under it asks for one.
  QFontDialog dialog(initial, static_cast<QWidget*>(owner));
  // A native dialog would have no Qt layout to put the colour button into.
  dialog.setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts |
                    QFontDialog::NonScalableFonts);
  QColor colour(font->colour & 0xFF, (font->colour >> 8) & 0xFF, (font->colour >> 16) & 0xFF);
  auto* button = new QPushButton(QStringLiteral("Color..."), &dialog);
  const auto showColour = [button, &colour] {
    QPixmap swatch(24, 14);
    swatch.fill(colour);
    button->setIcon(QIcon(swatch));
  };
  showColour();
  QObject::connect(button, &QPushButton::clicked, &dialog, [&] {
    const QColor c = QColorDialog::getColor(colour, &dialog, QStringLiteral("Color"));
    // Cancelling the colour question keeps the colour chosen before.
    if (c.isValid()) colour = c, showColour();
  });
  // In a grid the button gets a new row below the others; in any other layout it goes at the end.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(button, grid->rowCount(), 0, Qt::AlignLeft);
  else if (dialog.layout())
    dialog.layout()->addWidget(button);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QFont chosen = dialog.selectedFont();
  font->colour = static_cast<uint32_t>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
  font->face = chosen.family().toLatin1().toStdString();
  // A size given in points is turned into pixels at 96 to the inch and rounded: 12 points give 16.
  const int px =
      chosen.pixelSize() > 0 ? chosen.pixelSize() : static_cast<int>(chosen.pointSizeF() * 96 / 72 + 0.5);
  // Stored as a negative number: 16 pixels become -16, which the abs above reads as 16 again next
  // time.
  font->height = -px;
  font->weight = chosen.weight();
  font->italic = chosen.italic();
  font->underline = chosen.underline();
  font->strikeOut = chosen.strikeOut();
  return true;
}
