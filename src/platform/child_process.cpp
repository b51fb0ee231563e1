#include "platform/child_process.h"

#include <QProcess>
#include <QString>

struct PlatformChildProcess::Impl {
  QProcess process;
};

PlatformChildProcess::PlatformChildProcess() : impl_(std::make_unique<Impl>()) {}

PlatformChildProcess::~PlatformChildProcess() = default;

bool PlatformChildProcess::Start(const std::string& path) {
  if (Running()) return false;
  // The program itself, no shell between: the path is never parsed.
  impl_->process.setProgram(QString::fromStdString(path));
  impl_->process.setArguments({});
  impl_->process.start();
  return impl_->process.waitForStarted(2000);
}

bool PlatformChildProcess::Running() const { return impl_->process.state() != QProcess::NotRunning; }

// Raising another program's window needs the window system's own calls; the
// desktop's window manager decides over it, so none is attempted here.
bool PlatformChildProcess::Raise() { return false; }

void PlatformChildProcess::Terminate() {
  if (!Running()) return;
  impl_->process.terminate();
  if (!impl_->process.waitForFinished(1000)) {
    impl_->process.kill();
    impl_->process.waitForFinished(1000);
  }
}
