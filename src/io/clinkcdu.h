#pragma once
// CLINKCDU: the link to a real left CDU over a serial line or through a TCP
// server in front of it. Each frame it turns the display records that the CDU
// model left in the I/O block into the CDU's wire records and sends them, and
// puts the key codes the CDU sends back into the block.
#include <cstdint>
#include <memory>
#include <string>

#include "exec/cxeq.h"
#include "io/cdu_screen_image.h"
#include "io/cio_cdu.h"

class BytePort;

// Where the link's settings are. The user data file is named by "options.dat";
// it is read from the data folder (the folder of "options.dat").
constexpr const char* kOptionFilesSection = "OPTION FILES";
constexpr const char* kUserDataKey = "USER_DATA";
constexpr const char* kCduLinkUserSection = "HARDWARE";  // of the user data file
constexpr const char* kCduLinkPortKey =
    "HWR_CDUL";  // "COMn", a path beginning with "/", or a dotted IPv4 address
constexpr const char* kCduLinkTcpPortKey = "HWR_CDUL_TCP_PORT";
constexpr const char* kCduLinkOptionSection = "HARDWARE";  // of "options.dat"
constexpr const char* kCduLinkRawLampOrderKey = "CDU_RAW_LAMP_ORDER";

constexpr uint16_t kCduLinkDefaultTcpPort = 7000;
constexpr int kCduLinkBaud = 57600;
// "COMn" names the serial device kCduLinkComDevicePrefix followed by n - 1.
constexpr const char* kCduLinkComDevicePrefix = "/dev/ttyS";

// Waits: opening at start-up (connecting, the first answer) happens in the
// initialise pass. Inside a frame the link gives a TCP server at most
// kCduLinkAnswerWaitMs for its answers; one that comes later is taken in a
// later frame, so a slow server never costs the trainer its frame rate.
constexpr int kCduLinkOpenWaitMs = 2000;
constexpr int kCduLinkFrameWaitMs = 500;  // closing, in the terminate pass
constexpr int kCduLinkAnswerWaitMs = 10;
// An answer awaited this long means the CDU is gone.
constexpr uint32_t kCduLinkLostMs = 3000;
// Frames between tries to open a CDU that went away (a second).
constexpr int kCduLinkReopenFrames = 10;
// A TCP server gets this long after the connection before the open message,
// and twice this long after it before the first data message (the reset);
// all of it in the initialise pass, never inside a frame.
constexpr int kCduLinkStartWaitMs = 1000;
// A poll answered later than this is slow: the CDU's screen and keys lag.
constexpr uint32_t kCduLinkSlowAnswerMs = 100;
// Bytes the port buffers from the peer before it stops reading.
constexpr int kCduLinkReadBufferBytes = 256;

constexpr int kCduLinkSendBytes = 1000;
constexpr int kCduLinkReplyBytes = 33;
constexpr int kCduLinkRingBytes = 32;  // bytes 0-31 of a reply; byte 32 is the write index
constexpr int kCduLinkPortChars = 50;
constexpr int kCduLinkPortUsed = 48;

// Key codes the CDU can send; any other byte is ignored.
constexpr int32_t kCduKeyFirst = 1;
constexpr int32_t kCduKeyLast = kCduKeyClrHeld;

// Display code the CDU shows for a blank, and for every byte without its own.
constexpr uint8_t kCduDisplayBlank = 58;

// The message shown once when a connected CDU stops answering or goes away.
constexpr const char* kCduLinkCaption = "CDU link";
constexpr const char* kCduLinkLostText =
    "The CDU at %s stopped answering (%s). The trainer goes on without it and takes it back when it "
    "answers again.";
// Shown once when the serial port named for the CDU cannot be opened at
// start-up; the port's words say why and what to do.
constexpr const char* kCduLinkOpenFailedText =
    "The CDU's port %s could not be opened: %s. The trainer goes on without the CDU and takes it up as soon "
    "as the port can be opened.";
// Shown once a run, the first time a TCP server answers a poll slowly.
constexpr const char* kCduLinkSlowText =
    "The CDU at %s answers slowly (%u ms); its screen and keys lag behind the trainer.";

enum CduTcpStep : int32_t {
  kCduTcpIdle = 0,
  kCduTcpAwaitAnswer,  // a poll sent
  kCduTcpAwaitReply,   // a data message sent
  kCduTcpConnecting,   // coming back: the connection being made
  kCduTcpOpenWait,     // connected; the open message goes after the start wait
  kCduTcpResetWait,    // the reset goes after twice the start wait
};

enum CduLinkMode : int32_t {
  kCduLinkNone = 0,
  kCduLinkSerial = 1,
  kCduLinkTcp = 2,
};

// TCP message headers for unit 1, channel 0.
constexpr uint16_t kCduTcpHeaderBase = 0x1000;
constexpr uint16_t kCduTcpOpenFlag = 0x40;
constexpr uint16_t kCduTcpPollFlag = 0x80;

// The display code of every byte value.
struct CduDisplayTable {
  uint8_t code[256];
};
CduDisplayTable CduDisplayCodes();

// The serial device that a port name stands for: "COMn" (n >= 1) maps to
// kCduLinkComDevicePrefix + (n - 1), a path beginning with "/" is itself;
// empty when the name is neither.
std::string CduLinkSerialDevice(const char* port);
// True for four dot-separated decimal numbers 0-255.
bool CduLinkIsIpv4(const char* text);

class CLINKCDU : public CXEQ {
 public:
  CLINKCDU(CIO_CDU* block, const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CLINKCDU() override;

  int Run(int kind, double dt) override;

  // The pre-frame callback's work: reads the settings while the executive's
  // start-up flag is set.
  void ReadOptions();
  int Open();
  int Frame();
  int Close();
  int ApplyInputs();
  // Wire records of this frame's display records into the send buffer; the
  // number of bytes written.
  int Encode();
  // The whole screen as the CDU should show it (full page, lamps, display
  // on or off) into the send buffer; the number of bytes written.
  int EncodeWholeScreen();

  // The link the pre-frame callback serves (the last one constructed).
  static CLINKCDU* Instance();

  CIO_CDU* block;
  uint8_t connected = 0;
  int32_t written = 0;  // bytes of the last serial write or read
  CduDisplayTable characterTable;
  int32_t channel = 0;
  int32_t unit = 1;
  int32_t lastRingIndex = 0;
  uint8_t reply[kCduLinkReplyBytes] = {};
  uint8_t sendBuffer[kCduLinkSendBytes] = {};
  // Keys received and not yet applied, oldest first; one is applied a frame.
  uint8_t receivedKeys[kCduLinkRingBytes] = {};
  int32_t receivedCount = 0;
  uint8_t lampExec = 0, lampMsg = 0, lampThird = 0, lampCall = 0, lampOffset = 0;
  char port[kCduLinkPortChars] = {};
  int32_t mode = kCduLinkNone;
  int32_t rawLampOrder = 0;
  uint16_t tcpPort = kCduLinkDefaultTcpPort;
  // What the CDU shows once every record so far has reached it; a TCP
  // server that answers a poll with 0 misses the frame's records, and gets
  // this whole instead at its next answered poll.
  CduScreenImage screen;
  uint8_t screenOwed = 0;
  uint8_t slowTold = 0;
  // The TCP exchange under way: what is awaited and since when.
  int32_t tcpStep = 0;  // CduTcpStep
  uint8_t incoming[kCduLinkReplyBytes] = {};
  int32_t incomingCount = 0;
  uint32_t askedAt = 0;
  int32_t answerWaitMs = kCduLinkAnswerWaitMs;
  // The first reply after an open tells where the server's ring stands.
  uint8_t ringKnown = 0;
  // A CDU that went away is tried again every kCduLinkReopenFrames.
  uint8_t lost = 0;
  uint8_t toldLost = 0;
  int32_t reopenIn = 0;

 private:
  // 0 on success, -4 when the address is not an IPv4 address or the
  // connection failed.
  int ConnectTcp();
  bool SendReset(int waitMs);
  bool SendData(int waitMs);
  // The data message of the send buffer, without waiting.
  bool PostData();
  void TcpFrame(int records);
  // Tries a lost CDU again, a step a frame; never waits.
  void Reopen();
  void TakeRingKeys();
  void QueueKey(int32_t key);
  uint8_t WireLamps(uint8_t bits);
  // Closes the port; with a reason, tells the user once and tries again.
  void Drop(const char* reason);
  uint32_t m_stepAt = 0;
  bool m_portNamed = false;  // the port setting names a serial device
  bool m_everOpen = false;   // the CDU was open once this run

  std::unique_ptr<BytePort> m_port;
};

void CLINKCDUreadOptions();
