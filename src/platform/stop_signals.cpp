/*
 * Turns SIGTERM and SIGINT into a flag for the program to poll, since a signal handler may do
 * little more than that.
 */
#include "platform/stop_signals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void Note(int) { g_stop = 1; }

}  // namespace

void PlatformCatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  // Lets many interrupted system calls resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool PlatformStopSignalPending() { return g_stop != 0; }

bool PlatformTakeStopSignal() {
  if (!g_stop) return false;
  g_stop = 0;
  return true;
}
