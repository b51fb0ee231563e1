/*
 * Shows the progress of work that blocks the event loop, in a QProgressDialog that is repainted by
 * hand after a change. The labels stay fixed while the row texts and the bar's value change, and
 * the dialog lives as long as the object that wraps it.
 */
#include "platform/progress_window.h"

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>

namespace {

class QtProgress : public PlatformProgress {
 public:
  QtProgress(QWidget* owner, const char* caption, const std::vector<std::string>& labels, int maximum)
      : m_labels(labels), m_rows(labels.size()), m_dialog(new QProgressDialog(owner)) {
    m_dialog->setWindowTitle(QString::fromLocal8Bit(caption));
    m_dialog->setCancelButton(nullptr);
    m_dialog->setRange(0, maximum);
    // Without these two settings the dialog would reset and hide itself when the bar reaches its
    // maximum, though more work may follow.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(0);
    // A modal one would run the event loop in each step of the work.
    m_dialog->setWindowModality(Qt::NonModal);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    m_dialog->setObjectName("progress");
    Show();
    m_dialog->show();
  }
  ~QtProgress() override { delete m_dialog; }

  // A row past the last label is ignored, and an unchanged text costs no repaint.
  void SetRow(size_t row, const std::string& text) override {
    if (row >= m_rows.size() || m_rows[row] == text) return;
    m_rows[row] = text;
    Show();
  }
  void SetValue(int value) override {
    m_dialog->setValue(value);
    m_dialog->repaint();
  }

 private:
  // Rebuilds the whole label, one "label text" pair to a line, because the dialog has a single
  // label for all rows.
  void Show() {
    QString text;
    for (size_t i = 0; i < m_labels.size(); ++i) {
      if (i) text += '\n';
      text += QString::fromLocal8Bit(m_labels[i]) + ' ' + QString::fromLocal8Bit(m_rows[i]);
    }
    m_dialog->setLabelText(text);
    // Drawn now: the work goes on without the event loop.
    m_dialog->repaint();
  }

  std::vector<std::string> m_labels, m_rows;
  QProgressDialog* m_dialog;
};

}  // namespace

std::unique_ptr<PlatformProgress> PlatformOpenProgress(void* owner, const char* caption,
                                                       const std::vector<std::string>& labels, int maximum) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  return std::make_unique<QtProgress>(static_cast<QWidget*>(owner), caption, labels, maximum);
}
