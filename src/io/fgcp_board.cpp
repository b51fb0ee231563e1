#include "io/fgcp_board.h"

#include <cstdio>
#include <string_view>

#include "platform/byte_port.h"
#include "platform/message_box.h"

std::string FgcpSerialDevice(const char* port) {
  if (!port) return {};
  const std::string_view p(port);
  if (p.starts_with("/")) return std::string(p);
  if (!p.starts_with("COM") || p.size() == 3 || p.size() > 6) return {};
  int n = 0;
  for (char c : p.substr(3)) {
    if (c < '0' || c > '9') return {};
    n = n * 10 + (c - '0');
  }
  if (n < 1) return {};
  return "/dev/ttyS" + std::to_string(n - 1);
}

FgcpBoard::FgcpBoard(const char* label, int baud) : m_label(label), m_baud(baud) {}

FgcpBoard::~FgcpBoard() {
  if (m_port) m_port->Close();
}

bool FgcpBoard::Open() {
  open = false;
  lines.Clear();
  const std::string device = FgcpSerialDevice(port);
  if (device.empty()) return false;
  std::string error;
  m_port = PlatformOpenSerialPort(device, m_baud, kFgcpReadBufferBytes, &error);
  if (!m_port) {
    // A board named but not there is worth a line; a lost one is tried in silence.
    if (!lost) {
      std::fprintf(stderr, "%s: the %s at %s could not be opened (%s); running without it\n", kFgcpCaption,
                   m_label, port, error.c_str());
    }
    return false;
  }
  open = true;
  return true;
}

bool FgcpBoard::Send(const char* line) {
  if (!open || !m_port) return false;
  std::string_view text(line);
  if (!m_port->Write(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()),
                     kFgcpWriteWaitMs)) {
    const std::string why = m_port->ErrorText();
    Lose(why.empty() || why == "Unknown error" ? "it takes no more lines" : why);
    return false;
  }
  return true;
}

bool FgcpBoard::Sendf(const char* format, ...) {
  char line[64];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  return Send(line);
}

int FgcpBoard::Read(const std::function<void(const uint8_t* data, int length)>& take) {
  if (!open || !m_port) return -1;
  const int got = m_port->ReadWaiting(take, kLinkReadFrameMs);
  if (got < 0) {
    Lose(m_port->ErrorText().empty() ? "the line failed" : m_port->ErrorText());
    return -1;
  }
  return got;
}

void FgcpBoard::Close() {
  if (m_port) m_port->Close();
  m_port.reset();
  open = false;
}

void FgcpBoard::Lose(const std::string& reason) {
  // What waits to go out to a board that takes nothing is thrown away, so
  // that closing it cannot wait for it either.
  if (m_port) m_port->Abort();
  m_port.reset();
  open = false;
  lost = true;
  reopenIn = kFgcpReopenFrames;
  if (toldLost) {
    std::fprintf(stderr, "%s: the %s at %s stopped answering again (%s)\n", kFgcpCaption, m_label, port,
                 reason.c_str());
    return;
  }
  toldLost = true;
  char text[512];
  std::snprintf(text, sizeof text, kFgcpLostText, m_label, port, reason.c_str());
  PlatformMessageBox(nullptr, text, kFgcpCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
}

bool FgcpBoard::Reopen() {
  if (!lost || open) return false;
  if (--reopenIn > 0) return false;
  reopenIn = kFgcpReopenFrames;
  if (!Open()) return false;
  lost = false;
  std::fprintf(stderr, "%s: the %s at %s answers again\n", kFgcpCaption, m_label, port);
  return true;
}
