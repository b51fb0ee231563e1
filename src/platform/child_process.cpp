#include "platform/child_process.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

void* PlatformProcessStart(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& folder, std::string* error) {
  auto* p = new QProcess;
  QStringList args;
  for (const std::string& a : arguments) args << QString::fromLocal8Bit(a.c_str());
  if (!folder.empty()) p->setWorkingDirectory(QString::fromLocal8Bit(folder.c_str()));
  p->setProcessChannelMode(QProcess::ForwardedChannels);
  p->setInputChannelMode(QProcess::ForwardedInputChannel);
  p->start(QString::fromLocal8Bit(program.c_str()), args, QIODevice::NotOpen);
  // Only the start is waited for, not the program.
  if (!p->waitForStarted(5000)) {
    if (error) *error = p->errorString().toStdString();
    delete p;
    return nullptr;
  }
  return p;
}

bool PlatformProcessRunning(void* process) {
  auto* p = static_cast<QProcess*>(process);
  if (!p) return false;
  // Takes the exit of a program without an event loop (headless callers).
  if (p->state() != QProcess::NotRunning) p->waitForFinished(0);
  return p->state() != QProcess::NotRunning;
}

void PlatformProcessRelease(void* process) {
  auto* p = static_cast<QProcess*>(process);
  if (!p) return;
  if (p->state() == QProcess::NotRunning) {
    delete p;
    return;
  }
  // Deleting a QProcess kills its program: keep it until the program ends.
  QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
  if (QCoreApplication::instance()) p->setParent(QCoreApplication::instance());
}
