/*
 * Drives a hardware CDU from the left CDU's I/O block, over a serial port or TCP, and feeds its
 * keys back into that block. ReadOptions picks port and mode; Run then opens the link, serves it
 * frame by frame and closes it. Encode turns the display stream into the unit's records, while
 * screen keeps the whole picture for when records could not be sent. Received keys wait in
 * receivedKeys until ApplyInputs hands them on. A link that fails in use goes through Drop, after
 * which Reopen works in steps that do not wait.
 */
#include "io/clinkcdu.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "io/user_data_file.h"
#include "platform/byte_port.h"
#include "platform/clock.h"
#include "platform/message_box.h"

namespace {

// The link constructed last. The destructor clears this only while it still points to the link
// being destroyed, so a later link stays reachable.
CLINKCDU* g_instance = nullptr;

// Clear the screen, all lamps off, end of message.
constexpr uint8_t kResetMessage[7] = {kCduOpClear, 2, kCduOpLamps, 3, 0, kCduOpEnd, 2};

// Stores the low byte first whatever the host's byte order: 0x1234 becomes 0x34, 0x12.
void PutWord(uint8_t* p, uint16_t w) {
  p[0] = static_cast<uint8_t>(w & 0xFF);
  p[1] = static_cast<uint8_t>(w >> 8);
}

// The server's time to get ready; only ever in the initialise pass.
void StartWait() { std::this_thread::sleep_for(std::chrono::milliseconds(kCduLinkStartWaitMs)); }

}  // namespace

// Letters get 0 .. 25, digits 26 .. 35 and the listed signs 36 .. 57 by their place in the string,
// so '/' at index 4 is 40. The order of the string is therefore part of the code table. The
// backslash is set apart because its code, 59, does not follow on. Characters not named here show
// as a blank.
CduDisplayTable CduDisplayCodes() {
  CduDisplayTable t;
  std::memset(t.code, kCduDisplayBlank, sizeof t.code);
  for (int c = 'A'; c <= 'Z'; ++c) t.code[c] = static_cast<uint8_t>(c - 'A');
  for (int c = '0'; c <= '9'; ++c) t.code[c] = static_cast<uint8_t>(26 + c - '0');
  const char* const others = "+,-./<>'$*^!}{[]:\"()=%";
  for (int i = 0; others[i]; ++i) t.code[static_cast<uint8_t>(others[i])] = static_cast<uint8_t>(36 + i);
  t.code[static_cast<uint8_t>('\\')] = 59;
  return t;
}

// A path starting with "/" is taken as it is. COM names need one to three digits and count from 1
// where the devices count from 0, so "COM3" yields the prefix followed by 2. COM0, trailing spaces
// and other text give an empty string, which callers take as no serial port.
std::string CduLinkSerialDevice(const char* port) {
  if (!port) return {};
  std::string_view p(port);
  if (p.starts_with("/")) return std::string(p);
  if (!p.starts_with("COM") || p.size() == 3 || p.size() > 6) return {};
  int n = 0;
  for (char c : p.substr(3)) {
    if (c < '0' || c > '9') return {};
    n = n * 10 + (c - '0');
  }
  if (n < 1) return {};
  return std::string(kCduLinkComDevicePrefix) + std::to_string(n - 1);
}

// Accepts exactly four decimal parts of one to three digits, each at most 255. "10.0.0" fails
// because the text ends after three parts, "10.0.0.1." because a dot follows the fourth. Spaces
// and host names fail as well.
bool CduLinkIsIpv4(const char* text) {
  if (!text) return false;
  int parts = 0;
  const char* p = text;
  while (true) {
    int value = 0, digits = 0;
    while (*p >= '0' && *p <= '9') {
      value = value * 10 + (*p++ - '0');
      // Stopping at the fourth digit also keeps value from overflowing on a long run of digits.
      if (++digits > 3) return false;
    }
    if (digits == 0 || value > 255) return false;
    ++parts;
    if (*p == '\0') return parts == 4;
    if (*p++ != '.' || parts == 4) return false;
  }
}

CLINKCDU::CLINKCDU(CIO_CDU* ioBlock, const char* name, XEQPreFrameCallback callback, int rateType, int phase)
    : CXEQ(name, callback, rateType, phase), block(ioBlock), characterTable(CduDisplayCodes()) {
  g_instance = this;
}

CLINKCDU::~CLINKCDU() {
  if (m_port) m_port->Close();
  if (g_instance == this) g_instance = nullptr;
}

CLINKCDU* CLINKCDU::Instance() { return g_instance; }

void CLINKCDUreadOptions() {
  if (CLINKCDU* link = CLINKCDU::Instance()) link->ReadOptions();
}

// Works only while XEQStartupFlag is set, so port and mode stay fixed afterwards. Without a user
// data file the link is switched off.
void CLINKCDU::ReadOptions() {
  if (!XEQStartupFlag) return;
  ConfigFile user = ReadUserDataFile();
  if (!user.GetPath()) {
    mode = kCduLinkNone;
  } else {
    // A non-zero result blanks whatever text port holds, up to its terminator. Open takes an
    // all-space port as unset and stays quiet about it.
    if (user.GetString(kCduLinkUserSection, kCduLinkPortKey, port, kCduLinkPortUsed + 1) != 0) {
      for (char& c : port) {
        if (!c) break;
        c = ' ';
      }
    }
    int value = kCduLinkDefaultTcpPort;
    user.GetIntDef(kCduLinkUserSection, kCduLinkTcpPortKey, &value, kCduLinkDefaultTcpPort);
    if (value < 1 || value > 65535) {
      std::fprintf(stderr, "%s: %s %d is not a TCP port; %u is used\n", kCduLinkCaption, kCduLinkTcpPortKey,
                   value, static_cast<unsigned>(kCduLinkDefaultTcpPort));
      value = kCduLinkDefaultTcpPort;
    }
    tcpPort = static_cast<uint16_t>(value);
    const std::string_view p(port);
    // Whatever is neither a COM name nor a path counts as TCP, even a blank port; ConnectTcp then
    // turns down text that is not an IPv4 address.
    mode = p.starts_with("COM") || p.starts_with("/") ? kCduLinkSerial : kCduLinkTcp;
  }
  OptionsDat.GetIntDef(kCduLinkOptionSection, kCduLinkRawLampOrderKey, &rawLampOrder, 0);
}

// A lost link is retried from the run pass only. A frame that ends connected also hands one
// waiting key to the block; after Close or Drop connected is 0, so the block is left alone.
int CLINKCDU::Run(int kind, double) {
  int result = 1;
  switch (kind) {
    case XEQ_INITIALIZE:
      result = Open();
      break;
    case XEQ_RUN:
      if (connected) {
        result = Frame();
      } else if (lost) {
        Reopen();
      }
      break;
    case XEQ_TERMINATE:
      if (connected) result = Close();
      break;
    default:
      break;
  }
  if (result == 1 && connected) return ApplyInputs();
  return result;
}

// Resets the state of any earlier session before connecting, so it can run again. It returns 1
// even when no CDU is found, since the trainer runs without one. Only this initialise pass may
// block for the connection, the server's start waits and the reset's reply.
int CLINKCDU::Open() {
  connected = 0;
  lampExec = lampMsg = lampThird = lampCall = lampOffset = 0;
  receivedCount = 0;
  lastRingIndex = 0;
  screen = CduScreenImage{};
  screenOwed = 0;
  slowTold = 0;
  tcpStep = kCduTcpIdle;
  incomingCount = 0;
  ringKnown = 1;
  lost = toldLost = 0;
  m_port.reset();
  std::string error;
  const char* target = port;
  if (mode == kCduLinkSerial) {
    const std::string device = CduLinkSerialDevice(port);
    // Tells a well-formed name that failed to open, which is reported in a box and retried, from
    // text that names no port, which gets one line and no retry.
    m_portNamed = !device.empty();
    if (device.empty()) {
      error = "not a serial port name";
    } else {
      m_port = PlatformOpenSerialPort(device, kCduLinkBaud, kCduLinkReadBufferBytes, &error);
    }
    connected = m_port ? 1 : 0;
  } else if (mode == kCduLinkTcp) {
    connected = ConnectTcp() == 0 ? 1 : 0;
    if (!connected && CduLinkIsIpv4(port)) error = "no connection";
  }
  if (!connected) {
    // An unset port is no fault. A serial port that is named but cannot be
    // opened is told on the screen, once, with why; it is tried again every
    // second, so a CDU plugged in later is taken up. Anything else named that
    // fails is worth a line.
    const std::string_view p(port);
    if (mode == kCduLinkSerial && m_portNamed) {
      char text[640];
      std::snprintf(text, sizeof text, kCduLinkOpenFailedText, target, error.c_str());
      PlatformMessageBox(nullptr, text, kCduLinkCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
      lost = 1;
      reopenIn = kCduLinkReopenFrames;
    } else if (mode == kCduLinkTcp && CduLinkIsIpv4(port)) {
      // A CDU server is often started after the trainer: tried again every
      // second, without holding a frame, as after a loss.
      std::fprintf(stderr, "%s: the CDU at %s does not answer (%s); tried again every second\n",
                   kCduLinkCaption, target, error.c_str());
      lost = 1;
      reopenIn = kCduLinkReopenFrames;
    } else if (mode != kCduLinkNone && p.find_first_not_of(' ') != std::string_view::npos) {
      std::fprintf(stderr, "%s: %s could not be opened (%s); running without the CDU\n", kCduLinkCaption,
                   target, error.empty() ? "not a port" : error.c_str());
    }
    return 1;
  }
  m_everOpen = true;
  if (mode == kCduLinkTcp) {
    // After the open message, and again before the reset's data message.
    StartWait();
    StartWait();
  }
  // Over TCP this also fills reply, from which the ring index is taken below.
  if (!SendReset(kCduLinkOpenWaitMs)) {
    Drop(m_port->ErrorText().empty() ? "no answer" : m_port->ErrorText().c_str());
    return 1;
  }
  // Keys pressed before the link opened belong to nobody.
  if (mode == kCduLinkTcp && reply[kCduLinkRingBytes] < kCduLinkRingBytes)
    lastRingIndex = reply[kCduLinkRingBytes];
  return 1;
}

// Returns 0 once the open message is written and -4 otherwise. A failed write also drops m_port,
// so a connection that never got its open message is not kept.
int CLINKCDU::ConnectTcp() {
  channel = 0;
  unit = 1;
  if (!CduLinkIsIpv4(port)) return -4;
  std::string error;
  m_port = PlatformConnectTcp(port, tcpPort, kCduLinkOpenWaitMs, kCduLinkReadBufferBytes, &error);
  if (!m_port) return -4;
  StartWait();
  uint8_t open[4];
  // The header word carries its flags, the unit shifted up by 3 and the channel in the low bits:
  // unit 1 on channel 0 adds 8. The second word announces the size of the data in every later data
  // message.
  PutWord(open, static_cast<uint16_t>(kCduTcpHeaderBase | kCduTcpOpenFlag | (unit << 3) | channel));
  PutWord(open + 2, kCduLinkSendBytes);
  if (!m_port->Write(open, sizeof open, kCduLinkOpenWaitMs)) {
    m_port.reset();
    return -4;
  }
  return 0;
}

// Waits up to waitMs, so it serves Open and Close; Reopen posts the same bytes without waiting.
// Over serial only the 7 reset bytes go out, over TCP a full data message.
bool CLINKCDU::SendReset(int waitMs) {
  std::memcpy(sendBuffer, kResetMessage, sizeof kResetMessage);
  if (mode == kCduLinkTcp) return SendData(waitMs);
  if (!m_port->Write(sendBuffer, sizeof kResetMessage, waitMs)) return false;
  written = sizeof kResetMessage;
  return true;
}

// Sends one fixed-size data message and waits for its whole reply. The reply is read into a local
// buffer first, so a short or failed read leaves the previous reply and its ring index intact.
bool CLINKCDU::SendData(int waitMs) {
  uint8_t message[2 + kCduLinkSendBytes];
  PutWord(message, static_cast<uint16_t>(kCduTcpHeaderBase | (unit << 3) | channel));
  std::memcpy(message + 2, sendBuffer, kCduLinkSendBytes);
  if (!m_port->Write(message, sizeof message, waitMs)) return false;
  uint8_t answer[kCduLinkReplyBytes];
  if (m_port->ReadFull(answer, sizeof answer, waitMs) != static_cast<int>(sizeof answer)) return false;
  std::memcpy(reply, answer, sizeof reply);
  return true;
}

// The same message as SendData, but without waiting: the caller must set tcpStep to
// kCduTcpAwaitReply so that TcpFrame collects the reply.
bool CLINKCDU::PostData() {
  uint8_t message[2 + kCduLinkSendBytes];
  PutWord(message, static_cast<uint16_t>(kCduTcpHeaderBase | (unit << 3) | channel));
  std::memcpy(message + 2, sendBuffer, kCduLinkSendBytes);
  return m_port->Send(message, sizeof message);
}

// Takes lamp bits in the stream's order and notes each lamp's state in the members. The usual wire
// order differs: MSG moves from 0x01 to 0x08, and CALL, third and OFFSET each move down one bit,
// while EXEC stays. MSG with EXEC, 0x11, thus goes out as 0x18.
uint8_t CLINKCDU::WireLamps(uint8_t bits) {
  lampMsg = (bits & kCduLampMsg) ? 1 : 0;
  lampCall = (bits & kCduLampCall) ? 1 : 0;
  lampThird = (bits & kCduLampThird) ? 1 : 0;
  lampOffset = (bits & kCduLampOffset) ? 1 : 0;
  lampExec = (bits & kCduLampExec) ? 1 : 0;
  if (rawLampOrder) return lampThird ? static_cast<uint8_t>(kCduLampThird) : bits;
  return static_cast<uint8_t>((lampCall ? 0x01 : 0) | (lampThird ? 0x02 : 0) | (lampOffset ? 0x04 : 0) |
                              (lampMsg ? 0x08 : 0) | (lampExec ? 0x10 : 0));
}

// Translates the stream's records into sendBuffer and returns the bytes written. An unknown op, a
// bad row or column, or a record that does not fit ends the message there, keeping the records
// before it. Input and output records have equal lengths, so src and dst advance together.
int CLINKCDU::Encode() {
  const uint8_t* stream = block->stream;
  constexpr int kEnd = kCioCduStreamBytes;
  int src = 1;  // after the sequence byte
  int dst = 0;
  while (src < kEnd && stream[src] != kCduOpEnd) {
    const uint8_t* s = stream + src;
    uint8_t* d = sendBuffer + dst;
    // The length is worked out from the op and not from the record's length byte, which cannot
    // hold a full screen: 2 + 2 * 14 * 24 is 674, and its low byte is only 162.
    const uint8_t op = s[0];
    int length = 0;
    switch (op) {
      case kCduOpClear:
      case kCduOpDisplayOff:
      case kCduOpDisplayOn:
        length = 2;
        break;
      case kCduOpFullScreen:
        length = 2 + 2 * kCduScreenRows * kCduScreenColumns;
        break;
      case kCduOpClearRow:
        length = 3;
        break;
      case kCduOpRow:
        length = 3 + 2 * kCduScreenColumns;
        break;
      case kCduOpClearSpan:
        length = 5;
        break;
      case kCduOpSpan:
        // The column bytes must lie inside the stream before they are used for the length. The end
        // column is exclusive: columns 5 to 9 are 4 cells, so 5 + 2 * 4 = 13 bytes.
        if (src + 5 > kEnd || s[4] < s[3]) return dst;
        length = 5 + 2 * (s[4] - s[3]);
        break;
      case kCduOpLamps:
        length = 3;
        break;
      default:
        return dst;
    }
    // A record cut off by the end of the stream, or one that would not fit the
    // send buffer, ends the message: nothing is read or written past either.
    if (src + length > kEnd || dst + length > kCduLinkSendBytes) return dst;
    const bool rowRecord =
        op == kCduOpClearRow || op == kCduOpRow || op == kCduOpClearSpan || op == kCduOpSpan;
    // The row byte can be read here because the length check above has shown that the whole record
    // lies in the stream. The row also bounds what reaches the unit, as rows run from 0 to 13.
    if (rowRecord && s[2] >= kCduScreenRows) return dst;
    // An end column of 24 is valid, being one past the last; equal start and end make an empty
    // span.
    if ((op == kCduOpClearSpan || op == kCduOpSpan) && (s[4] < s[3] || s[4] > kCduScreenColumns)) return dst;

    d[0] = op;
    d[1] = static_cast<uint8_t>(length & 0xFF);
    switch (op) {
      case kCduOpFullScreen: {
        constexpr int cells = kCduScreenRows * kCduScreenColumns;
        // Characters come first and go through the table; the attribute bytes behind them are
        // copied unchanged. Row and span records are laid out the same way.
        for (int i = 0; i < cells; ++i) d[2 + i] = characterTable.code[s[2 + i]];
        std::memcpy(d + 2 + cells, s + 2 + cells, cells);
        break;
      }
      case kCduOpClearRow:
        d[2] = s[2];
        break;
      case kCduOpRow:
        d[2] = s[2];
        for (int i = 0; i < kCduScreenColumns; ++i) d[3 + i] = characterTable.code[s[3 + i]];
        std::memcpy(d + 3 + kCduScreenColumns, s + 3 + kCduScreenColumns, kCduScreenColumns);
        break;
      case kCduOpClearSpan:
        std::memcpy(d + 2, s + 2, 3);
        break;
      case kCduOpSpan: {
        const int n = s[4] - s[3];
        // Spans go out counted from 1 with an inclusive end. Row 0, columns 5 to 9 exclusive,
        // becomes row 1, columns 6 to 9, which is why the end byte needs no change.
        d[2] = static_cast<uint8_t>(s[2] + 1);
        d[3] = static_cast<uint8_t>(s[3] + 1);
        d[4] = s[4];
        for (int i = 0; i < n; ++i) d[5 + i] = characterTable.code[s[5 + i]];
        std::memcpy(d + 5 + n, s + 5 + n, n);
        break;
      }
      case kCduOpLamps:
        d[2] = WireLamps(s[2]);
        break;
      default:
        break;
    }
    src += length;
    dst += length;
  }
  return dst;
}

// Builds the complete picture from screen: 674 bytes of cells, 3 of lamps and 2 of display state,
// 679 in all. TcpFrame uses it when earlier records never reached the CDU, as later records only
// describe changes.
int CLINKCDU::EncodeWholeScreen() {
  constexpr int cells = kCduScreenRows * kCduScreenColumns;
  uint8_t* d = sendBuffer;
  d[0] = kCduOpFullScreen;
  d[1] = static_cast<uint8_t>((2 + 2 * cells) & 0xFF);
  for (int i = 0; i < cells; ++i) d[2 + i] = characterTable.code[screen.characters[i]];
  std::memcpy(d + 2 + cells, screen.attributes, cells);
  d += 2 + 2 * cells;
  // Put back into the stream's bit order, because WireLamps does the change to the wire order.
  const uint8_t bits =
      static_cast<uint8_t>((screen.lampMsg ? kCduLampMsg : 0) | (screen.lampCall ? kCduLampCall : 0) |
                           (screen.lampThird ? kCduLampThird : 0) | (screen.lampOffset ? kCduLampOffset : 0) |
                           (screen.lampExec ? kCduLampExec : 0));
  d[0] = kCduOpLamps;
  d[1] = 3;
  d[2] = WireLamps(bits);
  d[3] = screen.displayOff ? kCduOpDisplayOff : kCduOpDisplayOn;
  d[4] = 2;
  return static_cast<int>(d + 5 - sendBuffer);
}

int CLINKCDU::Frame() {
  const int n = Encode();
  // Must come before TcpFrame, which may send the whole screen in place of this frame's records
  // and so needs them already applied.
  screen.Apply(block->stream, kCioCduStreamBytes);
  if (mode == kCduLinkTcp) {
    TcpFrame(n);
    return 1;
  }
  if (n > 0) {
    if (!m_port->Send(sendBuffer, n)) {
      Drop(m_port->ErrorText().c_str());
      return 1;
    }
    written = n;
  }
  // Every waiting byte, so that stray bytes before a key cannot delay it.
  const int got = m_port->ReadWaiting(
      [this](const uint8_t* data, int length) {
        // QueueKey drops bytes that are not key codes, so stray serial data never reaches the
        // block.
        for (int i = 0; i < length; ++i) QueueKey(data[i]);
      },
      kLinkReadFrameMs);
  if (got < 0) {
    Drop(m_port->ErrorText().c_str());
    return 1;
  }
  if (got > 0) written = got;
  return 1;
}

// Each exchange goes from idle through the awaited answer and the awaited reply back to idle.
// tcpStep, incoming and askedAt outlive the call, so an exchange can span frames. At most one new
// poll starts per frame, but one left over from an earlier frame can finish first.
void CLINKCDU::TcpFrame(int records) {
  // A poll, its answer, the data message and its reply, as far as the server
  // keeps up within this frame's wait; the rest goes on in the next frames.
  const uint32_t start = PlatformClockMs();
  bool polled = false, sent = false;
  while (connected) {
    const uint32_t now = PlatformClockMs();
    if (tcpStep == kCduTcpIdle) {
      if (polled) break;
      uint8_t header[2];
      PutWord(header, static_cast<uint16_t>(kCduTcpHeaderBase | kCduTcpPollFlag | (unit << 3) | channel));
      // Bytes nobody asked for would shift every later answer.
      if (!m_port->Discard() || !m_port->Send(header, sizeof header)) {
        Drop("the connection was closed");
        return;
      }
      polled = true;
      tcpStep = kCduTcpAwaitAnswer;
      incomingCount = 0;
      askedAt = now;
    }
    // A poll is answered by one 2-byte word, a data message by the full key reply.
    const int need = tcpStep == kCduTcpAwaitAnswer ? 2 : kCduLinkReplyBytes;
    const int spent = static_cast<int>(now - start);
    // Partial reads add up in incoming: if 1 byte of a 2-byte answer came last frame, only 1 more
    // is asked for. The wait is shared by all reads of the frame: with answerWaitMs at 8 and 5 ms
    // spent, 3 remain. Once it is used up, only bytes already there are taken.
    const int got = m_port->ReadFull(incoming + incomingCount, need - incomingCount,
                                     spent < answerWaitMs ? answerWaitMs - spent : 0);
    if (got < 0) {
      Drop("the connection was closed");
      return;
    }
    incomingCount += got;
    if (incomingCount < need) {
      // Measured from the request and not from the start of the frame, so a slow server is given
      // up only after kCduLinkLostMs. The unsigned difference stays right when the clock wraps.
      if (PlatformClockMs() - askedAt > kCduLinkLostMs) {
        char why[64];
        std::snprintf(why, sizeof why, "no answer for %u s", static_cast<unsigned>(kCduLinkLostMs / 1000));
        Drop(why);
        return;
      }
      break;  // not yet
    }
    if (tcpStep == kCduTcpAwaitReply) {
      std::memcpy(reply, incoming, sizeof reply);
      // After a reopen the first reply only sets the starting index; its ring may hold keys from
      // before the link was back.
      if (ringKnown) {
        TakeRingKeys();
      } else if (reply[kCduLinkRingBytes] < kCduLinkRingBytes) {
        // Keys pressed before the link opened belong to nobody.
        lastRingIndex = reply[kCduLinkRingBytes];
      }
      ringKnown = 1;
      tcpStep = kCduTcpIdle;
      continue;
    }
    const uint32_t took = PlatformClockMs() - askedAt;
    // slowTold limits the message to one per Open, as the box would otherwise come back with each
    // slow answer.
    if (took > kCduLinkSlowAnswerMs && !slowTold) {
      slowTold = 1;
      char text[256];
      std::snprintf(text, sizeof text, kCduLinkSlowText, port, static_cast<unsigned>(took));
      PlatformMessageBox(nullptr, text, kCduLinkCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
    }
    const int answer = incoming[0] | (incoming[1] << 8);
    // A zero answer ends the exchange without a data message. If this frame had records, the check
    // after the loop then marks the whole screen as owed.
    if (answer == 0) {
      tcpStep = kCduTcpIdle;
      break;
    }
    // An owed screen replaces the records, since it already includes them. When a second exchange
    // completes in the same frame the records have gone out, so 0 leaves just the end record and
    // the message serves to fetch keys.
    int n = screenOwed ? EncodeWholeScreen() : (sent ? 0 : records);
    // Every TCP data message ends with an end record; the rest of the buffer
    // is cleared so that no stale record of an earlier frame travels along.
    sendBuffer[n] = kCduOpEnd;
    sendBuffer[n + 1] = 2;
    std::memset(sendBuffer + n + 2, 0, kCduLinkSendBytes - n - 2);
    if (!PostData()) {
      Drop("the connection was closed");
      return;
    }
    sent = true;
    screenOwed = 0;
    tcpStep = kCduTcpAwaitReply;
    incomingCount = 0;
    askedAt = PlatformClockMs();
  }
  // This frame's records missed the CDU; only the whole screen makes up for them.
  if (connected && !sent && records > 0) screenOwed = 1;
}

// Does at most one step per frame and uses only calls that do not wait. TCP goes through
// connecting, the wait before the open message and the wait before the reset; a failed step drops
// m_port, and the countdown then starts a new attempt.
void CLINKCDU::Reopen() {
  if (mode == kCduLinkSerial || !m_port) {
    // Once a TCP attempt is under way m_port is set and the countdown is passed over, so its steps
    // are looked at every frame.
    if (--reopenIn > 0) return;
    reopenIn = kCduLinkReopenFrames;
  }
  std::string error;
  if (mode == kCduLinkSerial) {
    m_port = PlatformOpenSerialPort(CduLinkSerialDevice(port), kCduLinkBaud, kCduLinkReadBufferBytes, &error);
    if (!m_port) return;
    std::memcpy(sendBuffer, kResetMessage, sizeof kResetMessage);
    if (!m_port->Send(sendBuffer, sizeof kResetMessage)) {
      m_port.reset();
      return;
    }
    screenOwed = 0;
  } else {
    const uint32_t now = PlatformClockMs();
    if (!m_port) {
      m_port = PlatformStartTcp(port, tcpPort, kCduLinkReadBufferBytes, &error);
      if (!m_port) return;
      tcpStep = kCduTcpConnecting;
      m_stepAt = now;
    }
    if (tcpStep == kCduTcpConnecting) {
      const int ready = m_port->Ready();
      // Negative means the connection failed and 0 that it is still pending, which is allowed for
      // kCduLinkOpenWaitMs at most.
      if (ready < 0 || (ready == 0 && now - m_stepAt > static_cast<uint32_t>(kCduLinkOpenWaitMs))) {
        m_port.reset();
        return;
      }
      if (ready == 0) return;
      tcpStep = kCduTcpOpenWait;
      m_stepAt = now;
      return;
    }
    if (tcpStep == kCduTcpOpenWait) {
      if (now - m_stepAt < static_cast<uint32_t>(kCduLinkStartWaitMs)) return;
      uint8_t open[4];
      PutWord(open, static_cast<uint16_t>(kCduTcpHeaderBase | kCduTcpOpenFlag | (unit << 3) | channel));
      PutWord(open + 2, kCduLinkSendBytes);
      if (!m_port->Send(open, sizeof open)) {
        m_port.reset();
        return;
      }
      tcpStep = kCduTcpResetWait;
      m_stepAt = now;
      return;
    }
    // Twice the start wait, matching the two waits Open makes between the open message and the
    // reset.
    if (now - m_stepAt < static_cast<uint32_t>(2 * kCduLinkStartWaitMs)) return;
    std::memcpy(sendBuffer, kResetMessage, sizeof kResetMessage);
    std::memset(sendBuffer + sizeof kResetMessage, 0, kCduLinkSendBytes - sizeof kResetMessage);
    if (!PostData()) {
      m_port.reset();
      return;
    }
    // The link counts as connected while the reset's reply is still on its way, so TcpFrame has to
    // start by collecting it; a poll sent first would mistake that reply for its answer.
    tcpStep = kCduTcpAwaitReply;
    incomingCount = 0;
    askedAt = now;
    ringKnown = 0;
    // What the CDU showed went with the reset: the whole screen follows.
    screenOwed = 1;
  }
  lost = 0;
  connected = 1;
  receivedCount = 0;
  std::fprintf(stderr, "%s: the CDU at %s answers %s\n", kCduLinkCaption, port, m_everOpen ? "again" : "now");
  m_everOpen = true;
}

// The ring fills the start of reply and the byte after it holds the server's write index. With a
// last index of 2 and a new one of 5, slots 2, 3 and 4 are queued; the modulo carries the walk
// past the ring's end. An index outside the ring is ignored.
void CLINKCDU::TakeRingKeys() {
  const int index = reply[kCduLinkRingBytes];
  if (index >= kCduLinkRingBytes || index == lastRingIndex) return;
  // The server writes its ring at the index and then moves it on, so the keys
  // since the last look lie from the last index up to the one before this.
  for (int i = lastRingIndex; i != index; i = (i + 1) % kCduLinkRingBytes) QueueKey(reply[i]);
  lastRingIndex = index;
}

// Codes outside the key range are dropped, and so are new keys when the queue is full, which keeps
// the oldest ones in order.
void CLINKCDU::QueueKey(int32_t key) {
  if (key < kCduKeyFirst || key > kCduKeyLast) return;
  if (receivedCount >= kCduLinkRingBytes) return;
  receivedKeys[receivedCount++] = static_cast<uint8_t>(key);
}

// keyCode holds a single key, so one is passed on per frame, oldest first: three queued keys take
// three frames.
int CLINKCDU::ApplyInputs() {
  if (receivedCount > 0) {
    block->keyCode = receivedKeys[0];
    std::memmove(receivedKeys, receivedKeys + 1, static_cast<size_t>(receivedCount - 1));
    --receivedCount;
  }
  return 1;
}

// The reset's result is ignored, because the link is taken down either way and Drop without a
// reason plans no retry.
int CLINKCDU::Close() {
  // Going down anyway: a peer that no longer answers costs one bounded wait
  // and no message. An answer still awaited would shift the reset's reply.
  if (tcpStep != kCduTcpIdle) m_port->Discard();
  SendReset(kCduLinkFrameWaitMs);
  Drop(nullptr);
  return 1;
}

// Ends the link in one of two ways. A null reason is an orderly close: nothing is reported and
// lost stays 0, so Run does not reopen. With a reason the port is aborted and lost is set for
// Reopen. The first loss since Open shows a box, later ones only write a line, so a flapping
// connection does not pile up boxes.
void CLINKCDU::Drop(const char* reason) {
  if (m_port) {
    if (reason) {
      m_port->Abort();
    } else {
      m_port->Close();
    }
  }
  m_port.reset();
  connected = 0;
  // Keys still queued are discarded, so a reopened link does not start by typing old ones.
  receivedCount = 0;
  tcpStep = kCduTcpIdle;
  incomingCount = 0;
  if (!reason) {
    lost = 0;
    return;
  }
  lost = 1;
  reopenIn = kCduLinkReopenFrames;
  const char* why = reason[0] ? reason : "no answer";
  if (toldLost) {
    std::fprintf(stderr, "%s: the CDU at %s stopped answering again (%s)\n", kCduLinkCaption, port, why);
    return;
  }
  toldLost = 1;
  char text[320];
  std::snprintf(text, sizeof text, kCduLinkLostText, port, why);
  PlatformMessageBox(nullptr, text, kCduLinkCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
}
