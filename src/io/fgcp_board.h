#pragma once
// One serial board of a mode control panel link. Every write waits a bounded
// time; a board that does not take its lines in that time, or that is gone,
// is closed with one message, and tried again a second later so that it
// comes back when it answers again. A board whose port cannot be opened at
// start-up is told once with why, and tried again the same way, so that a
// board plugged in later is taken up.
#include <cstdarg>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "io/fgcp_lines.h"

class BytePort;

// Characters of a board's port name, with its terminator.
constexpr int kFgcpPortChars = 50;
constexpr int kFgcpPortUsed = 49;
// How long a write may wait for the board, ms.
constexpr int kFgcpWriteWaitMs = 50;
// Frames between tries to open a board that went away (a second).
constexpr int kFgcpReopenFrames = 10;
// Bytes the port keeps from the board between reads.
constexpr int kFgcpReadBufferBytes = 256;

// Lines of a board that are no report are written to standard error at most
// this often, with their count and the first of them.
constexpr uint32_t kFgcpIgnoredLogMs = 5000;

constexpr const char* kFgcpCaption = "Mode control panel link";
constexpr const char* kFgcpOpenFailedText =
    "The mode control panel's %s at %s could not be opened: %s. The trainer goes on without it and takes it "
    "up as soon as the port can be opened.";
constexpr const char* kFgcpNotAPortText =
    "The mode control panel's %s is set to %s, which is no serial port: give COMn or a device path "
    "beginning with \"/\" (a /dev/serial/by-id/ name keeps each board on its own setting).";
constexpr const char* kFgcpLostText =
    "The mode control panel's %s at %s stopped answering (%s). The trainer goes on without it and takes "
    "it back when it answers again.";

// The serial device a port name stands for: "COMn" (n >= 1) is /dev/ttyS
// n - 1, a path beginning with "/" is itself; empty when the name is neither.
std::string FgcpSerialDevice(const char* port);

class FgcpBoard {
 public:
  FgcpBoard(const char* label, int baud);
  ~FgcpBoard();

  // Opens the board named by port; true when open.
  bool Open();
  // Sends one command line; false when the board was lost over it.
  bool Send(const char* line);
  bool Sendf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // What has arrived, without waiting, for at most the frame's read time
  // (a burst is taken over the next frames): the count taken, -1 when the
  // board was lost.
  int Read(const std::function<void(const uint8_t* data, int length)>& take);
  // Closes an open board (nothing to say).
  void Close();
  // A lost board whose time to be tried again has come: true when it opened.
  bool Reopen();

  char port[kFgcpPortChars] = {};
  bool open = false;
  bool everOpen = false;  // open once this run
  bool lost = false;      // went away after it was open; tried again
  bool toldLost = false;  // the user has been told of a loss
  int reopenIn = 0;       // frames until the next try
  FgcpLineReader lines;

 private:
  void Lose(const std::string& reason);
  // Says on standard error which board answered on which port, and (rate
  // limited) what came that is no report.
  void NoteLines();
  bool m_toldAnswer = false;
  bool m_loggedIgnored = false;
  uint32_t m_ignoredLoggedAt = 0;

  const char* m_label;
  int m_baud;
  std::unique_ptr<BytePort> m_port;
};
