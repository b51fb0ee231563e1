#pragma once
// One program started by path, without a shell and without arguments, that
// the caller can ask about, bring forward and end.
#include <memory>
#include <string>

class PlatformChildProcess {
 public:
  PlatformChildProcess();
  ~PlatformChildProcess();
  PlatformChildProcess(const PlatformChildProcess&) = delete;
  PlatformChildProcess& operator=(const PlatformChildProcess&) = delete;

  // Starts the program at path; false when it could not be started.
  bool Start(const std::string& path);
  // True from a start until the process has exited.
  bool Running() const;
  // Brings the program's window forward where the desktop offers a way;
  // false when it does not.
  bool Raise();
  // Ends a running program and waits briefly for it.
  void Terminate();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
