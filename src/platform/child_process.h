#pragma once
// A program the trainer starts: run by its path with an argument list, never
// through a shell, and never waited for on the caller's thread.
#include <memory>
#include <string>
#include <vector>

class PlatformChildProcess {
 public:
  PlatformChildProcess();
  // A program still running goes on by itself.
  ~PlatformChildProcess();
  PlatformChildProcess(const PlatformChildProcess&) = delete;
  PlatformChildProcess& operator=(const PlatformChildProcess&) = delete;

  // Starts the program in folder (the caller's when empty); false with
  // *error set when it could not be started or one is still running.
  bool Start(const std::string& program, const std::vector<std::string>& arguments = {},
             const std::string& folder = {}, std::string* error = nullptr);
  // Starts the program without waiting for it to come up: the caller's frame
  // goes on at once. False only while one is still running; a start that
  // fails is reported by StartFailed afterwards.
  bool Launch(const std::string& program, const std::vector<std::string>& arguments = {},
              const std::string& folder = {});
  // True once when the last launch could not start the program, with why.
  bool StartFailed(std::string* error);
  // True from a start until the program has exited; takes the exit without
  // an event loop, so headless callers see it too.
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
