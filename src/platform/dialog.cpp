#include "platform/dialog.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFont>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

namespace {

class CodeDialog : public QDialog, public PlatformDialog {
 public:
  CodeDialog(const PlatformDialogTemplate& t, QWidget* parent, PlatformDialogProc proc)
      : QDialog(parent), m_proc(proc) {
    setWindowTitle(QString::fromLatin1(t.caption.c_str()));
    setFixedSize(t.width, t.height);
    QFont f = font();
    f.setPointSize(t.pointSize > 0 ? t.pointSize : 9);
    setFont(f);
    for (const PlatformDialogItem& item : t.items) {
      QWidget* w = Make(item);
      w->setObjectName(QString::number(item.id));
      w->setGeometry(item.rect.left, item.rect.top, item.rect.Width(), item.rect.Height());
      if (item.hidden) w->hide();
    }
  }
  QWidget* Make(const PlatformDialogItem& item) {
    const QString text = QString::fromLatin1(item.text.c_str());
    const int id = item.id;
    switch (item.kind) {
      case PlatformDialogItem::BUTTON: {
        auto* b = new QPushButton(text, this);
        b->setDefault(item.isDefault);
        b->setAutoDefault(item.isDefault);
        connect(b, &QPushButton::clicked, this, [this, id] { Command(id); });
        return b;
      }
      case PlatformDialogItem::LABEL:
        return new QLabel(text, this);
      case PlatformDialogItem::EDIT: {
        auto* e = new QLineEdit(text, this);
        if (item.maxLength > 0) e->setMaxLength(item.maxLength);
        connect(e, &QLineEdit::textEdited, this, [this, id] { Notify(PLATFORM_DLG_CHANGE, id); });
        return e;
      }
      case PlatformDialogItem::MULTILINE: {
        auto* e = new QPlainTextEdit(text, this);
        e->setTabChangesFocus(true);
        connect(e, &QPlainTextEdit::textChanged, this, [this, id] { Notify(PLATFORM_DLG_CHANGE, id); });
        return e;
      }
      case PlatformDialogItem::COMBO: {
        auto* c = new QComboBox(this);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        if (item.maxLength > 0) c->lineEdit()->setMaxLength(item.maxLength);
        connect(c, &QComboBox::currentIndexChanged, this, [this, id] { Notify(PLATFORM_DLG_CHANGE, id); });
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, id] { Notify(PLATFORM_DLG_CHANGE, id); });
        return c;
      }
      case PlatformDialogItem::RADIO: {
        auto* r = new QRadioButton(text, this);
        if (m_group) m_group->addButton(r);
        connect(r, &QRadioButton::clicked, this, [this, id] { Command(id); });
        return r;
      }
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
        if (item.multiSelect) l->setSelectionMode(QAbstractItemView::MultiSelection);
        connect(l, &QListWidget::itemDoubleClicked, this, [this, id] { Command(id); });
        connect(l, &QListWidget::currentRowChanged, this, [this, id] { Notify(PLATFORM_DLG_CHANGE, id); });
        return l;
      }
      case PlatformDialogItem::SWATCH: {
        auto* l = new QLabel(this);
        l->setFrameShape(QFrame::Box);
        l->setAutoFillBackground(true);
        return l;
      }
      case PlatformDialogItem::TEXT:
      default: {
        auto* l = new QLabel(text, this);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        return l;
      }
    }
  }
  template <class W>
  W* Item(int id) const {
    return findChild<W*>(QString::number(id));
  }
  void Notify(unsigned message, int id) {
    if (m_proc) m_proc(this, message, id, 0);
  }
  void Command(int command) {
    if (m_proc) m_proc(this, PLATFORM_DLG_COMMAND, command, 0);
  }
  void reject() override { Command(2); }  // Esc and the close box are Cancel

  void End(intptr_t result) override { done(static_cast<int>(result)); }
  void SetItemText(int id, const char* text) override {
    const QString t = QString::fromLatin1(text ? text : "");
    if (auto* l = Item<QLabel>(id)) l->setText(t);
    if (auto* b = Item<QAbstractButton>(id)) b->setText(t);
    if (auto* e = Item<QLineEdit>(id)) e->setText(t);
    if (auto* e = Item<QPlainTextEdit>(id)) e->setPlainText(t);
    if (auto* c = Item<QComboBox>(id)) c->setEditText(t);
    if (auto* g = Item<QGroupBox>(id)) g->setTitle(t);
  }
  void SetTitle(const char* title) override { setWindowTitle(QString::fromLatin1(title ? title : "")); }
  std::string ItemText(int id) const override {
    QString t;
    if (auto* e = Item<QLineEdit>(id)) t = e->text();
    if (auto* e = Item<QPlainTextEdit>(id)) t = e->toPlainText();
    if (auto* c = Item<QComboBox>(id)) t = c->currentText();
    if (auto* l = Item<QLabel>(id)) t = l->text();
    return t.toLatin1().toStdString();
  }
  void EnableItem(int id, bool on) override {
    if (auto* w = Item<QWidget>(id)) w->setEnabled(on);
  }
  void ShowItem(int id, bool on) override {
    if (auto* w = Item<QWidget>(id)) w->setVisible(on);
  }
  void CheckItem(int id, bool on) override {
    if (auto* r = Item<QAbstractButton>(id)) r->setChecked(on);
  }
  bool IsChecked(int id) const override {
    auto* r = Item<QAbstractButton>(id);
    return r && r->isChecked();
  }
  void AddListText(int id, const char* text) override {
    if (auto* c = Item<QComboBox>(id)) c->addItem(QString::fromLatin1(text ? text : ""));
    if (auto* l = Item<QListWidget>(id)) l->addItem(QString::fromLatin1(text ? text : ""));
  }
  int SelectedListItem(int id) const override {
    auto* l = Item<QListWidget>(id);
    return l ? l->currentRow() : -1;
  }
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
    setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    show();
    if (activate) {
      raise();
      activateWindow();
    }
  }
  bool Shown() const override { return isVisible(); }
  void ClearList(int id) override {
    if (auto* l = Item<QListWidget>(id)) l->clear();
    if (auto* c = Item<QComboBox>(id)) c->clear();
  }
  void SetItemColour(int id, uint32_t colour) override {
    if (auto* l = Item<QLabel>(id)) {
      QPalette p = l->palette();
      p.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
      l->setPalette(p);
    }
  }
  int FindListText(int id, const char* text) const override {
    auto* c = Item<QComboBox>(id);
    return c ? c->findText(QString::fromLatin1(text ? text : ""), Qt::MatchFixedString) : -1;
  }
  void SelectListItem(int id, int index) override {
    if (auto* c = Item<QComboBox>(id)) c->setCurrentIndex(index);
    if (auto* l = Item<QListWidget>(id)) l->setCurrentRow(index);
  }
  void FocusItem(int id) override {
    if (auto* w = Item<QWidget>(id)) w->setFocus();
  }
  void StartTimer(int id, int ms) override {
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this, id] { Notify(PLATFORM_DLG_TIMER, id); });
    timer->start(ms);
  }
  PlatformRect Rect() const override {
    const QRect r = frameGeometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  }
  void Move(int x, int y) override { move(x, y); }

  PlatformDialogProc m_proc;
  QButtonGroup* m_group = nullptr;
};

intptr_t QtRunner(const PlatformDialogTemplate& t, void* parent, PlatformDialogProc proc, intptr_t initParam,
                  bool modal) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
  auto* dlg = new CodeDialog(t, static_cast<QWidget*>(parent), proc);
  if (proc) proc(dlg, PLATFORM_DLG_INIT, 0, initParam);
  if (!modal) {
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
  const intptr_t result = dlg->result();
  delete dlg;
  return result;
}

PlatformDialogRunner g_runner = nullptr;
PlatformFileChooser g_chooser = nullptr;

std::string QtChooser(void* owner, const PlatformFileQuestion& q) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return {};
  QFileDialog dialog(static_cast<QWidget*>(owner), QString::fromLocal8Bit(q.title.c_str()),
                     QString::fromLocal8Bit(q.folder.c_str()));
  dialog.setAcceptMode(q.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(q.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QStringList filters;
  for (const auto& [label, pattern] : q.filters)
    filters << QString::fromLocal8Bit((label + " (" + pattern + ")").c_str());
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(QString::fromLocal8Bit(q.defaultExtension.c_str()));
  if (!q.file.empty()) dialog.selectFile(QString::fromLocal8Bit(q.file.c_str()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toLocal8Bit().toStdString();
}

}  // namespace

intptr_t PlatformRunDialog(const PlatformDialogTemplate& dlg, void* parent, PlatformDialogProc proc,
                           intptr_t initParam, bool modal) {
  return (g_runner ? g_runner : QtRunner)(dlg, parent, proc, initParam, modal);
}

PlatformDialogRunner PlatformSetDialogRunner(PlatformDialogRunner runner) {
  const PlatformDialogRunner previous = g_runner;
  g_runner = runner;
  return previous;
}

std::string PlatformChooseFile(void* owner, const PlatformFileQuestion& question) {
  return (g_chooser ? g_chooser : QtChooser)(owner, question);
}

PlatformFileChooser PlatformSetFileChooser(PlatformFileChooser chooser) {
  const PlatformFileChooser previous = g_chooser;
  g_chooser = chooser;
  return previous;
}

bool PlatformChooseColour(void* owner, uint32_t* colour, uint32_t custom[16]) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  auto rgb = [](uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
  for (int i = 0; i < 16 && custom; ++i) QColorDialog::setCustomColor(i, rgb(custom[i]));
  const QColor chosen = QColorDialog::getColor(rgb(*colour), static_cast<QWidget*>(owner));
  for (int i = 0; i < 16 && custom; ++i) {
    const QColor c = QColorDialog::customColor(i);
    custom[i] = static_cast<uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
  }
  if (!chosen.isValid()) return false;
  *colour = static_cast<uint32_t>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
  return true;
}

bool PlatformChooseFont(void* owner, PlatformFontChoice* font) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  QFont initial(QString::fromLatin1(font->face.c_str()));
  if (font->height != 0) initial.setPixelSize(std::abs(font->height));
  initial.setWeight(static_cast<QFont::Weight>(font->weight > 0 ? std::clamp(font->weight, 100, 900) : 400));
  initial.setItalic(font->italic);
  initial.setUnderline(font->underline);
  initial.setStrikeOut(font->strikeOut);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, initial, static_cast<QWidget*>(owner), QString(),
                                            QFontDialog::ScalableFonts | QFontDialog::NonScalableFonts);
  if (!ok) return false;
  font->face = chosen.family().toLatin1().toStdString();
  const int px =
      chosen.pixelSize() > 0 ? chosen.pixelSize() : static_cast<int>(chosen.pointSizeF() * 96 / 72 + 0.5);
  font->height = -px;
  font->weight = chosen.weight();
  font->italic = chosen.italic();
  font->underline = chosen.underline();
  font->strikeOut = chosen.strikeOut();
  return true;
}
