#include "platform/child_process.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

struct PlatformChildProcess::Impl {
  QProcess* process = nullptr;
  bool failureTaken = false;  // the failed start was reported
};

PlatformChildProcess::PlatformChildProcess() : impl_(std::make_unique<Impl>()) {}

PlatformChildProcess::~PlatformChildProcess() {
  QProcess* p = impl_->process;
  if (!p) return;
  if (p->state() == QProcess::NotRunning) {
    delete p;
    return;
  }
  // Deleting a QProcess kills its program: keep it until the program ends.
  QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
  if (QCoreApplication::instance()) p->setParent(QCoreApplication::instance());
}

bool PlatformChildProcess::Launch(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::string& folder) {
  if (Running()) return false;
  delete impl_->process;
  auto* p = impl_->process = new QProcess;
  impl_->failureTaken = false;
  QStringList args;
  for (const std::string& a : arguments) args << QString::fromLocal8Bit(a.c_str());
  if (!folder.empty()) p->setWorkingDirectory(QString::fromLocal8Bit(folder.c_str()));
  p->setProcessChannelMode(QProcess::ForwardedChannels);
  // The trainer's standard input stays the trainer's.
  p->setStandardInputFile(QProcess::nullDevice());
  // The program itself, no shell between: the path is never parsed.
  p->start(QString::fromLocal8Bit(program.c_str()), args, QIODevice::NotOpen);
  return true;
}

bool PlatformChildProcess::StartFailed(std::string* error) {
  QProcess* p = impl_->process;
  if (!p || impl_->failureTaken) return false;
  if (p->state() != QProcess::NotRunning) p->waitForFinished(0);
  if (p->state() != QProcess::NotRunning || p->error() != QProcess::FailedToStart) return false;
  impl_->failureTaken = true;
  if (error) *error = p->errorString().toStdString();
  return true;
}

bool PlatformChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                                 const std::string& folder, std::string* error) {
  if (!Launch(program, arguments, folder)) {
    if (error) *error = "the program is still running";
    return false;
  }
  QProcess* p = impl_->process;
  // Only the start is waited for, not the program.
  if (p->waitForStarted(5000)) return true;
  if (error) *error = p->errorString().toStdString();
  delete p;
  impl_->process = nullptr;
  return false;
}

bool PlatformChildProcess::Running() const {
  QProcess* p = impl_->process;
  if (!p) return false;
  if (p->state() != QProcess::NotRunning) p->waitForFinished(0);
  return p->state() != QProcess::NotRunning;
}

// Raising another program's window needs the window system's own calls; the
// desktop's window manager decides over it, so none is attempted here.
bool PlatformChildProcess::Raise() { return false; }

void PlatformChildProcess::Terminate() {
  if (!Running()) return;
  QProcess* p = impl_->process;
  p->terminate();
  if (!p->waitForFinished(1000)) {
    p->kill();
    p->waitForFinished(1000);
  }
}
