#include "platform/dialog.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPushButton>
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
      QWidget* w = nullptr;
      if (item.kind == PlatformDialogItem::BUTTON) {
        auto* b = new QPushButton(QString::fromLatin1(item.text.c_str()), this);
        b->setDefault(item.isDefault);
        const int command = item.id;
        connect(b, &QPushButton::clicked, this, [this, command] { Command(command); });
        w = b;
      } else {
        auto* l = new QLabel(QString::fromLatin1(item.text.c_str()), this);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignCenter);
        w = l;
      }
      w->setObjectName(QString::number(item.id));
      w->setGeometry(item.rect.left, item.rect.top, item.rect.Width(), item.rect.Height());
    }
  }
  void Command(int command) {
    if (m_proc) m_proc(this, PLATFORM_DLG_COMMAND, command, 0);
  }
  void reject() override { Command(2); }  // Esc and the close box are Cancel

  void End(intptr_t result) override { done(static_cast<int>(result)); }
  void SetItemText(int id, const char* text) override {
    const QString t = QString::fromLatin1(text ? text : "");
    if (auto* l = findChild<QLabel*>(QString::number(id))) l->setText(t);
    if (auto* b = findChild<QPushButton*>(QString::number(id))) b->setText(t);
  }
  PlatformRect Rect() const override {
    const QRect r = frameGeometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  }
  void Move(int x, int y) override { move(x, y); }

  PlatformDialogProc m_proc;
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
  const intptr_t result = dlg->exec();
  delete dlg;
  return result;
}

PlatformDialogRunner g_runner = nullptr;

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
