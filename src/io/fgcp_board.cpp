/*
 * Runs one serial board from opening to loss and back, with open, lost and toldLost as the state
 * its methods share. The caller fills port before Open. A transfer that fails in Send or Read goes
 * to Lose, which drops the port and starts a countdown in frames; Reopen counts it down and goes
 * through Open again. A failed first open sets lost as well, so both cases take the same way back.
 */
#include "io/fgcp_board.h"

#include <cstdio>
#include <string_view>

#include "platform/byte_port.h"
#include "platform/clock.h"
#include "platform/message_box.h"

// "COM12" builds n as 1, then 12, and gives /dev/ttyS11. The limit of six characters leaves at
// most three digits, so n cannot overflow. "COM0", a bare "COM" and lower-case "com3" all give an
// empty string.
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

// The header only declares BytePort, so the destructor has to stand here, where the type is
// complete and the unique_ptr can delete it.
FgcpBoard::~FgcpBoard() {
  if (m_port) m_port->Close();
}

bool FgcpBoard::Open() {
  open = false;
  // Half a line left from before a loss must not be joined to the first bytes of the new
  // connection.
  lines.Clear();
  m_toldAnswer = false;
  const std::string device = FgcpSerialDevice(port);
  if (device.empty()) {
    // Unset is no fault; a setting that names no port is, and is never tried.
    if (!lost && std::string_view(port).find_first_not_of(' ') != std::string_view::npos) {
      char text[512];
      std::snprintf(text, sizeof text, kFgcpNotAPortText, m_label, port);
      PlatformMessageBox(nullptr, text, kFgcpCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
    }
    // lost stays as it was, so Reopen does not take up a board that was merely set wrongly.
    return false;
  }
  std::string error;
  m_port = PlatformOpenSerialPort(device, m_baud, kFgcpReadBufferBytes, &error);
  if (!m_port) {
    // Named but not there at start-up: told once, then tried in silence like
    // a lost board.
    if (!lost) {
      char text[640];
      std::snprintf(text, sizeof text, kFgcpOpenFailedText, m_label, port, error.c_str());
      PlatformMessageBox(nullptr, text, kFgcpCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
      lost = true;
      reopenIn = kFgcpReopenFrames;
    }
    return false;
  }
  open = true;
  // During a Reopen lost is still true, so a board that never opened before leaves this false and
  // Reopen can report "now" instead of "again".
  everOpen = everOpen || !lost;
  return true;
}

bool FgcpBoard::Send(const char* line) {
  if (!open || !m_port) return false;
  std::string_view text(line);
  if (!m_port->Write(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()),
                     kFgcpWriteWaitMs)) {
    // The text is copied out first because Lose releases the port it comes from.
    const std::string why = m_port->ErrorText();
    Lose(why.empty() || why == "Unknown error" ? "it takes no more lines" : why);
    return false;
  }
  return true;
}

// The formatted line holds at most 63 characters; anything beyond is cut.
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
  // This comes before the failure check so that lines taken in the same read are still reported
  // when the board is then lost.
  NoteLines();
  if (got < 0) {
    Lose(m_port->ErrorText().empty() ? "the line failed" : m_port->ErrorText());
    return -1;
  }
  return got;
}

void FgcpBoard::NoteLines() {
  if (!m_toldAnswer && lines.Taken() > 0) {
    m_toldAnswer = true;
    std::fprintf(stderr, "%s: the %s answers at %s\n", kFgcpCaption, m_label, port);
  }
  if (lines.Ignored() == 0) return;
  const uint32_t now = PlatformClockMs();
  // Unsigned subtraction survives the clock's wrap: from 4294966296 to 100 is 1100 ms. Lines held
  // back here stay counted for the next report.
  if (m_loggedIgnored && now - m_ignoredLoggedAt < kFgcpIgnoredLogMs) return;
  m_loggedIgnored = true;
  m_ignoredLoggedAt = now;
  std::string first;
  const int count = lines.TakeIgnored(&first);
  std::fprintf(
      stderr,
      "%s: the %s at %s sent %d line%s that %s no report, the first \"%s\"; a report line is \"aa vvvv\" "
      "(address, blank, four hexadecimal digits) and ends with CR LF\n",
      kFgcpCaption, m_label, port, count, count == 1 ? "" : "s", count == 1 ? "is" : "are", first.c_str());
}

// lost is not set, so Reopen leaves a working board closed on purpose alone.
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
  // toldLost is not cleared on reopening, so a second loss goes to standard error without another
  // message box.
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

// Call once a frame: with the count at 10, the tenth call makes the try.
bool FgcpBoard::Reopen() {
  if (!lost || open) return false;
  if (--reopenIn > 0) return false;
  reopenIn = kFgcpReopenFrames;
  // lost is cleared only after Open succeeds, since Open reads it to keep failed retries silent.
  if (!Open()) return false;
  lost = false;
  std::fprintf(stderr, "%s: the %s at %s is open %s\n", kFgcpCaption, m_label, port,
               everOpen ? "again" : "now");
  everOpen = true;
  return true;
}
