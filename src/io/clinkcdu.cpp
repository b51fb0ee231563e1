#include "io/clinkcdu.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "platform/byte_port.h"
#include "platform/clock.h"
#include "platform/message_box.h"

namespace {

CLINKCDU* g_instance = nullptr;

// Clear the screen, all lamps off, end of message.
constexpr uint8_t kResetMessage[7] = {kCduOpClear, 2, kCduOpLamps, 3, 0, kCduOpEnd, 2};

void PutWord(uint8_t* p, uint16_t w) {
  p[0] = static_cast<uint8_t>(w & 0xFF);
  p[1] = static_cast<uint8_t>(w >> 8);
}

std::string FolderOf(const char* path) {
  if (!path) return {};
  std::string_view p(path);
  const size_t slash = p.rfind('/');
  return slash == std::string_view::npos ? std::string(".") : std::string(p.substr(0, slash));
}

// The server's time to get ready; only ever in the initialise pass.
void StartWait() { std::this_thread::sleep_for(std::chrono::milliseconds(kCduLinkStartWaitMs)); }

}  // namespace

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

std::string CduLinkSerialDevice(const char* port) {
  if (!port) return {};
  std::string_view p(port);
  if (p.starts_with("/dev/")) return std::string(p);
  if (!p.starts_with("COM") || p.size() == 3 || p.size() > 6) return {};
  int n = 0;
  for (char c : p.substr(3)) {
    if (c < '0' || c > '9') return {};
    n = n * 10 + (c - '0');
  }
  if (n < 1) return {};
  return std::string(kCduLinkComDevicePrefix) + std::to_string(n - 1);
}

bool CduLinkIsIpv4(const char* text) {
  if (!text) return false;
  int parts = 0;
  const char* p = text;
  while (true) {
    int value = 0, digits = 0;
    while (*p >= '0' && *p <= '9') {
      value = value * 10 + (*p++ - '0');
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

void CLINKCDU::ReadOptions() {
  if (!XEQStartupFlag) return;
  char userData[259] = {};
  if (OptionsDat.GetString(kOptionFilesSection, kUserDataKey, userData, sizeof userData) != 0 ||
      !userData[0]) {
    mode = kCduLinkNone;
  } else {
    ConfigFile user(userData);
    user.Load(FolderOf(OptionsDat.GetPath()).c_str());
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
    mode = p.starts_with("COM") || p.starts_with("/dev/") ? kCduLinkSerial : kCduLinkTcp;
  }
  OptionsDat.GetIntDef(kCduLinkOptionSection, kCduLinkRawLampOrderKey, &rawLampOrder, 0);
}

int CLINKCDU::Run(int kind, double) {
  int result = 1;
  switch (kind) {
    case XEQ_INITIALIZE:
      result = Open();
      break;
    case XEQ_RUN:
      if (connected) result = Frame();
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

int CLINKCDU::Open() {
  connected = 0;
  lampExec = lampMsg = lampThird = lampCall = lampOffset = 0;
  receivedCount = 0;
  lastRingIndex = 0;
  screen = CduScreenImage{};
  screenOwed = 0;
  slowTold = 0;
  m_port.reset();
  std::string error;
  const char* target = port;
  if (mode == kCduLinkSerial) {
    const std::string device = CduLinkSerialDevice(port);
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
    // An unset port is no fault; a named one that fails is worth a line.
    const std::string_view p(port);
    if (mode != kCduLinkNone && p.find_first_not_of(' ') != std::string_view::npos)
      std::fprintf(stderr, "%s: %s could not be opened (%s); running without the CDU\n", kCduLinkCaption,
                   target, error.empty() ? "not a port" : error.c_str());
    return 1;
  }
  if (mode == kCduLinkTcp) {
    // After the open message, and again before the reset's data message.
    StartWait();
    StartWait();
  }
  if (!SendReset(kCduLinkOpenWaitMs)) {
    Drop(m_port->ErrorText().empty() ? "no answer" : m_port->ErrorText().c_str());
    return 1;
  }
  // Keys pressed before the link opened belong to nobody.
  if (mode == kCduLinkTcp && reply[kCduLinkRingBytes] < kCduLinkRingBytes)
    lastRingIndex = reply[kCduLinkRingBytes];
  return 1;
}

int CLINKCDU::ConnectTcp() {
  channel = 0;
  unit = 1;
  if (!CduLinkIsIpv4(port)) return -4;
  std::string error;
  m_port = PlatformConnectTcp(port, tcpPort, kCduLinkOpenWaitMs, kCduLinkReadBufferBytes, &error);
  if (!m_port) return -4;
  StartWait();
  uint8_t open[4];
  PutWord(open, static_cast<uint16_t>(kCduTcpHeaderBase | kCduTcpOpenFlag | (unit << 3) | channel));
  PutWord(open + 2, kCduLinkSendBytes);
  if (!m_port->Write(open, sizeof open, kCduLinkOpenWaitMs)) {
    m_port.reset();
    return -4;
  }
  return 0;
}

bool CLINKCDU::SendReset(int waitMs) {
  std::memcpy(sendBuffer, kResetMessage, sizeof kResetMessage);
  if (mode == kCduLinkTcp) return SendData(waitMs);
  if (!m_port->Write(sendBuffer, sizeof kResetMessage, waitMs)) return false;
  written = sizeof kResetMessage;
  return true;
}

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

int CLINKCDU::Poll() {
  // Bytes nobody asked for would shift every later answer.
  if (!m_port->Discard()) return -1;
  uint8_t header[2];
  PutWord(header, static_cast<uint16_t>(kCduTcpHeaderBase | kCduTcpPollFlag | (unit << 3) | channel));
  if (!m_port->Write(header, sizeof header, kCduLinkFrameWaitMs)) return -1;
  uint8_t answer[2];
  if (m_port->ReadFull(answer, sizeof answer, kCduLinkFrameWaitMs) != 2) return -1;
  return answer[0] | (answer[1] << 8);
}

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

int CLINKCDU::Encode() {
  const uint8_t* stream = block->stream;
  constexpr int kEnd = kCioCduStreamBytes;
  int src = 1;  // after the sequence byte
  int dst = 0;
  while (src < kEnd && stream[src] != kCduOpEnd) {
    const uint8_t* s = stream + src;
    uint8_t* d = sendBuffer + dst;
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
    if (rowRecord && s[2] >= kCduScreenRows) return dst;
    if ((op == kCduOpClearSpan || op == kCduOpSpan) && (s[4] < s[3] || s[4] > kCduScreenColumns)) return dst;

    d[0] = op;
    d[1] = static_cast<uint8_t>(length & 0xFF);
    switch (op) {
      case kCduOpFullScreen: {
        constexpr int cells = kCduScreenRows * kCduScreenColumns;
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

int CLINKCDU::EncodeWholeScreen() {
  constexpr int cells = kCduScreenRows * kCduScreenColumns;
  uint8_t* d = sendBuffer;
  d[0] = kCduOpFullScreen;
  d[1] = static_cast<uint8_t>((2 + 2 * cells) & 0xFF);
  for (int i = 0; i < cells; ++i) d[2 + i] = characterTable.code[screen.characters[i]];
  std::memcpy(d + 2 + cells, screen.attributes, cells);
  d += 2 + 2 * cells;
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
  int n = Encode();
  screen.Apply(block->stream, kCioCduStreamBytes);
  if (mode == kCduLinkSerial) {
    if (n > 0) {
      if (!m_port->Write(sendBuffer, n, kCduLinkFrameWaitMs)) {
        Drop(m_port->ErrorText().c_str());
        return 1;
      }
      written = n;
    }
    uint8_t key = 0;
    const int got = m_port->Read(&key, 1, 0);
    if (got < 0) {
      Drop(m_port->ErrorText().c_str());
      return 1;
    }
    if (got == 1) {
      written = 1;
      QueueKey(key);
    }
    return 1;
  }

  const uint32_t start = PlatformClockMs();
  const int answer = Poll();
  if (answer < 0) {
    Drop("no answer to the poll");
    return 1;
  }
  if (answer == 0) {
    // The CDU misses these records; only the whole screen makes up for them.
    if (n > 0) screenOwed = 1;
  } else {
    if (screenOwed) n = EncodeWholeScreen();
    // Every TCP data message ends with an end record; the rest of the buffer
    // is cleared so that no stale record of an earlier frame travels along.
    sendBuffer[n] = kCduOpEnd;
    sendBuffer[n + 1] = 2;
    std::memset(sendBuffer + n + 2, 0, kCduLinkSendBytes - n - 2);
    if (!SendData(kCduLinkFrameWaitMs)) {
      Drop("no reply to the data");
      return 1;
    }
    screenOwed = 0;
  }
  const uint32_t took = PlatformClockMs() - start;
  if (took > kCduLinkSlowAnswerMs && !slowTold) {
    slowTold = 1;
    char text[256];
    std::snprintf(text, sizeof text, kCduLinkSlowText, port, static_cast<unsigned>(took));
    PlatformMessageBox(nullptr, text, kCduLinkCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
  }
  TakeRingKeys();
  return 1;
}

void CLINKCDU::TakeRingKeys() {
  const int index = reply[kCduLinkRingBytes];
  if (index >= kCduLinkRingBytes || index == lastRingIndex) return;
  // The server writes its ring at the index and then moves it on, so the keys
  // since the last look lie from the last index up to the one before this.
  for (int i = lastRingIndex; i != index; i = (i + 1) % kCduLinkRingBytes) QueueKey(reply[i]);
  lastRingIndex = index;
}

void CLINKCDU::QueueKey(int32_t key) {
  if (key < kCduKeyFirst || key > kCduKeyLast) return;
  if (receivedCount >= kCduLinkRingBytes) return;
  receivedKeys[receivedCount++] = static_cast<uint8_t>(key);
}

int CLINKCDU::ApplyInputs() {
  if (receivedCount > 0) {
    block->keyCode = receivedKeys[0];
    std::memmove(receivedKeys, receivedKeys + 1, static_cast<size_t>(receivedCount - 1));
    --receivedCount;
  }
  return 1;
}

int CLINKCDU::Close() {
  // Going down anyway: a peer that no longer answers costs one bounded wait
  // and no message.
  SendReset(kCduLinkFrameWaitMs);
  Drop(nullptr);
  return 1;
}

void CLINKCDU::Drop(const char* reason) {
  if (m_port) m_port->Close();
  m_port.reset();
  connected = 0;
  receivedCount = 0;
  if (!reason) return;
  char text[256];
  std::snprintf(text, sizeof text, kCduLinkLostText, port, reason[0] ? reason : "no answer");
  PlatformMessageBox(nullptr, text, kCduLinkCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
}
