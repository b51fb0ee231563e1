#include "platform/message_box.h"

#include <cstdio>
#include <deque>
#include <string>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/stop_signals.h"

namespace {
MessageBoxSink g_sink = nullptr;
int g_frameDepth = 0;
// Questions waiting for their answer: a box raised meanwhile would sit above
// the question, its OK blocked by the question's modal state.
int g_questionDepth = 0;
// How often a box waiting for its answer looks for a request to stop.
constexpr int kStopPollMs = 100;

int ToAnswer(QMessageBox::StandardButton b) {
  switch (b) {
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    case QMessageBox::Cancel:
      return IDCANCEL;
    case QMessageBox::Retry:
      return IDRETRY;
    default:
      return IDOK;
  }
}

QMessageBox::StandardButtons ButtonsOf(unsigned style) {
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  switch (style & MB_BUTTONMASK) {
    case MB_OKCANCEL:
      buttons = QMessageBox::Ok | QMessageBox::Cancel;
      break;
    case MB_YESNOCANCEL:
      buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
    case MB_YESNO:
      buttons = QMessageBox::Yes | QMessageBox::No;
      break;
    case MB_RETRYCANCEL:
      buttons = QMessageBox::Retry | QMessageBox::Cancel;
      break;
    default:
      break;
  }
  return buttons;
}

QMessageBox::Icon IconOf(unsigned style) {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  switch (style & MB_ICONMASK) {
    case MB_ICONERROR:
      icon = QMessageBox::Critical;
      break;
    case MB_ICONQUESTION:
      icon = QMessageBox::Question;
      break;
    case MB_ICONWARNING:
      icon = QMessageBox::Warning;
      break;
    case MB_ICONINFORMATION:
      icon = QMessageBox::Information;
      break;
    default:
      break;
  }
  return icon;
}

// The boxes raised inside frames: the front one is on the screen, the others
// wait for it to close.
class FrameBoxes {
 public:
  // False when text is a repeat of a box that is up or waiting.
  bool Raise(QWidget* owner, const char* text, const char* caption, unsigned style) {
    for (Entry& e : m_entries) {
      if (e.text == text && e.caption == caption) {
        ++e.count;
        if (&e == &m_entries.front() && m_shown) m_shown->setInformativeText(RepeatText(e.count));
        return false;
      }
    }
    if (static_cast<int>(m_entries.size()) > kMessageWaitingMax) return true;
    m_entries.push_back({text, caption, style, owner, 1});
    if (m_entries.size() == 1 && g_questionDepth == 0) ShowFront();
    return true;
  }

  // The box up steps aside while a question waits, and comes back (or the
  // first one waiting comes up) once it is answered.
  void QuestionAsked() {
    if (m_shown) m_shown->hide();
  }
  void QuestionAnswered() {
    if (g_questionDepth > 0) return;
    if (m_shown) {
      m_shown->show();
    } else {
      ShowFront();
    }
  }

  void CloseAll() {
    m_entries.clear();
    QMessageBox* shown = m_shown;
    m_shown = nullptr;
    delete shown;
  }

 private:
  struct Entry {
    std::string text, caption;
    unsigned style;
    QPointer<QWidget> owner;
    int count;
  };

  static QString RepeatText(int count) {
    if (count < 2) return {};
    char line[96];
    std::snprintf(line, sizeof line, kMessageRepeatText, count);
    return QString::fromLatin1(line);
  }

  void ShowFront() {
    if (m_entries.empty()) return;
    const Entry& e = m_entries.front();
    auto* box = new QMessageBox(IconOf(e.style), QString::fromLocal8Bit(e.caption.c_str()),
                                QString::fromLocal8Bit(e.text.c_str()), QMessageBox::Ok, e.owner.data());
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(RepeatText(e.count));
    box->setWindowModality(Qt::NonModal);
    if (e.style & MB_SYSTEMMODAL) box->setWindowFlag(Qt::WindowStaysOnTopHint);
    // Closed by its button, by the window's close box or with its owner: the
    // next one waiting comes up.
    QObject::connect(box, &QDialog::finished, box, &QObject::deleteLater);
    QObject::connect(box, &QObject::destroyed, [this](QObject* gone) {
      if (gone != m_shown) return;
      m_shown = nullptr;
      if (!m_entries.empty()) m_entries.pop_front();
      ShowFront();
    });
    m_shown = box;
    box->show();
  }

  std::deque<Entry> m_entries;
  QMessageBox* m_shown = nullptr;  // the front entry's box while it is up
};

FrameBoxes& TheFrameBoxes() {
  static FrameBoxes boxes;
  return boxes;
}

void WriteToStderr(const char* caption, const char* text) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
}

int DefaultSink(void* owner, const char* text, const char* caption, unsigned style) {
  if (!text) text = "";
  if (!caption) caption = "";
  const bool gui = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  if (gui && g_frameDepth > 0 && (style & MB_BUTTONMASK) == MB_OK) {
    // Standard error gets each text once, not every repeat.
    if (TheFrameBoxes().Raise(static_cast<QWidget*>(owner), text, caption, style))
      WriteToStderr(caption, text);
    return IDOK;
  }
  // Always on standard error as well: the text stays where the program was
  // started from, and it is all there is when no display could be opened.
  WriteToStderr(caption, text);
  if (!gui) return PlatformDefaultAnswer(style);

  // Without an owner the box is a window of its own (start-up before the main
  // window, modules that name none).
  QMessageBox box(IconOf(style), QString::fromLocal8Bit(caption), QString::fromLocal8Bit(text),
                  ButtonsOf(style), static_cast<QWidget*>(owner));
  // Texts hold paths and names, never markup.
  box.setTextFormat(Qt::PlainText);
  if (style & MB_SYSTEMMODAL) {
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
  }
  // A request to stop does not wait for the answer: the box goes as its
  // Escape would close it, and the program takes the request after it.
  QTimer stop;
  QObject::connect(&stop, &QTimer::timeout, &box, [&box] {
    if (!PlatformStopSignalPending()) return;
    // Closed as Escape closes it (its Cancel or No); a box with no such
    // button ends with OK.
    box.close();
    if (box.isVisible()) box.done(QMessageBox::Ok);
  });
  stop.start(kStopPollMs);
  ++g_questionDepth;
  TheFrameBoxes().QuestionAsked();
  const int answer = ToAnswer(static_cast<QMessageBox::StandardButton>(box.exec()));
  --g_questionDepth;
  TheFrameBoxes().QuestionAnswered();
  return answer;
}
}  // namespace

PlatformFrameScope::PlatformFrameScope() { ++g_frameDepth; }
PlatformFrameScope::~PlatformFrameScope() { --g_frameDepth; }
bool PlatformInFrame() { return g_frameDepth > 0; }

void PlatformCloseFrameBoxes() { TheFrameBoxes().CloseAll(); }

void PlatformPrepareMessageBoxes() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  // Style, icons and the native window of the first box cost some 300 ms;
  // paid here, at start-up, instead of in the frame that raises it.
  QMessageBox box(QMessageBox::Warning, QStringLiteral(" "), QStringLiteral(" "), QMessageBox::Ok);
  box.setWindowModality(Qt::NonModal);
  box.ensurePolished();
  box.adjustSize();
  (void)box.winId();
}

int PlatformDefaultAnswer(unsigned style) {
  const unsigned buttons = style & MB_BUTTONMASK;
  if (buttons == MB_RETRYCANCEL) return IDCANCEL;
  return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDYES : IDOK;
}

int PlatformMessageBox(void* owner, const char* text, const char* caption, unsigned style) {
  return (g_sink ? g_sink : DefaultSink)(owner, text, caption, style);
}

int PlatformNoticeBox(void* owner, const char* text, const char* caption, unsigned style) {
  const PlatformFrameScope notWaitedFor;
  return PlatformMessageBox(owner, text, caption, style & ~MB_BUTTONMASK);
}

MessageBoxSink PlatformSetMessageBoxSink(MessageBoxSink sink) {
  const MessageBoxSink previous = g_sink;
  g_sink = sink;
  return previous;
}
