#include "platform/message_box.h"

#include <cstdio>

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace {
MessageBoxSink g_sink = nullptr;

int ToAnswer(QMessageBox::StandardButton b) {
  switch (b) {
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    case QMessageBox::Cancel:
      return IDCANCEL;
    default:
      return IDOK;
  }
}

int DefaultSink(void* owner, const char* text, const char* caption, unsigned style) {
  if (!text) text = "";
  if (!caption) caption = "";
  // Always on standard error as well: the text stays where the program was
  // started from, and it is all there is when no display could be opened.
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return PlatformDefaultAnswer(style);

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
    default:
      break;
  }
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
  // Without an owner the box is a window of its own (start-up before the main
  // window, modules that name none).
  QMessageBox box(icon, QString::fromLocal8Bit(caption), QString::fromLocal8Bit(text), buttons,
                  static_cast<QWidget*>(owner));
  // Texts hold paths and names, never markup.
  box.setTextFormat(Qt::PlainText);
  if (style & MB_SYSTEMMODAL) {
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
  }
  return ToAnswer(static_cast<QMessageBox::StandardButton>(box.exec()));
}
}  // namespace

int PlatformDefaultAnswer(unsigned style) {
  const unsigned buttons = style & MB_BUTTONMASK;
  return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDYES : IDOK;
}

int PlatformMessageBox(void* owner, const char* text, const char* caption, unsigned style) {
  return (g_sink ? g_sink : DefaultSink)(owner, text, caption, style);
}

MessageBoxSink PlatformSetMessageBoxSink(MessageBoxSink sink) {
  const MessageBoxSink previous = g_sink;
  g_sink = sink;
  return previous;
}
