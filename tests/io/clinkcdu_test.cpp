// The CDU hardware link against a pseudo-terminal and a loopback TCP server.
#include "io/clinkcdu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "exec/config_file.h"
#include "fms/cdu/cdu_records.h"
#include "io/cdu_peers.h"
#include "io/cshwcdu.h"
#include "io/fgcp_peers.h"
#include "platform/byte_port.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"

namespace {

const Bytes kReset = {1, 2, 9, 3, 0, 0, 2};

// A span record of row 0, columns 3 to 7, and its wire form.
const Bytes kSpanRecord = {6, 15, 0, 3, 8, 'A', '0', ':', ' ', '\\', 0x10, 0x11, 0x12, 0x13, 0x44};
const Bytes kSpanWire = {6, 15, 1, 4, 8, 0, 26, 52, 58, 59, 0x10, 0x11, 0x12, 0x13, 0x44};

// An executive with the CDU block and a link whose settings come from an
// "options.dat" and a user data file written for the test.
struct LinkRig {
  TempDir dir{"cdulink"};
  ExecutiveHarness exec;
  CIO_CDU cio{"CIO_CDU@cioCDU_L"};
  std::unique_ptr<CSHWCDU> model;  // runs before the link, as in the program
  std::unique_ptr<CLINKCDU> link;
  uint8_t sequence = 0;

  // userData: the user data file's HARDWARE lines; none leaves USER_DATA out.
  explicit LinkRig(const char* userData, const std::string& options = "", bool withModel = false) {
    std::string text = options;
    if (userData) {
      text = "[OPTION FILES]\nUSER_DATA = hw.cfg\n" + text;
      dir.Write("hw.cfg", std::string("[HARDWARE]\n") + userData + "\n");
    }
    dir.Write("options.dat", text);
    OptionsDat = ConfigFile("options.dat");
    OptionsDat.Load(dir.Str().c_str());
    if (withModel) model = std::make_unique<CSHWCDU>(&cio, "CSHWCDU@cSHWCDU_L", CSHWCDUreadInputs, 1, 0);
    link = std::make_unique<CLINKCDU>(&cio, "CDU_L", CLINKCDUreadOptions, 1, 0);
  }
  ~LinkRig() {
    link.reset();
    model.reset();
    OptionsDat = ConfigFile("options.dat");
  }

  // The model's display stream of one frame.
  void Stream(const Bytes& records) {
    std::memset(cio.stream, 0, sizeof cio.stream);
    cio.stream[0] = ++sequence;
    std::copy(records.begin(), records.end(), cio.stream + 1);
    cio.streamLength = static_cast<int32_t>(1 + records.size());
  }
  // A copy: the block is packed.
  int32_t Key() const { return cio.keyCode; }
  Bytes Sent(int n) const { return Bytes(link->sendBuffer, link->sendBuffer + n); }
};

Bytes Head(const Bytes& b, size_t n) {
  return Bytes(b.begin(), b.begin() + static_cast<long>(std::min(n, b.size())));
}

std::string PortLine(const std::string& address, uint16_t port) {
  return "HWR_CDUL = " + address + "\nHWR_CDUL_TCP_PORT = " + std::to_string(port);
}

// ---- Settings and names -------------------------------------------------

TEST(CduLinkNames, SerialDeviceOfAPortName) {
  const struct {
    const char* port;
    const char* device;
  } cases[] = {
      {"COM1", "/dev/ttyS0"},
      {"COM12", "/dev/ttyS11"},
      {"/dev/ttyUSB0", "/dev/ttyUSB0"},
      {"COM0", ""},
      {"COM", ""},
      {"COMx", ""},
      {"com1", ""},
      {"10.0.0.2", ""},
      {"COM9999", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CduLinkSerialDevice(c.port), c.device) << c.port;
}

TEST(CduLinkNames, Ipv4Addresses) {
  for (const char* good : {"127.0.0.1", "10.0.0.2", "255.255.255.255"})
    EXPECT_TRUE(CduLinkIsIpv4(good)) << good;
  for (const char* bad :
       {"", " ", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1..2.3", "1.2.3.4 ", "a.b.c.d", "1234.1.1.1"})
    EXPECT_FALSE(CduLinkIsIpv4(bad)) << bad;
}

TEST(CduLinkOptions, ModePortAndLampOrderFromTheSettings) {
  const struct {
    const char* userData;  // null: no USER_DATA option
    const char* options;
    int32_t mode;
    const char* port;
    uint16_t tcpPort;
    int32_t rawLampOrder;
  } cases[] = {
      {nullptr, "", kCduLinkNone, "", 7000, 0},
      {"HWR_CDUL = COM2", "", kCduLinkSerial, "COM2", 7000, 0},
      {"HWR_CDUL = /dev/ttyUSB0", "", kCduLinkSerial, "/dev/ttyUSB0", 7000, 0},
      {"HWR_CDUL = 10.0.0.2", "[HARDWARE]\nCDU_RAW_LAMP_ORDER = 1\n", kCduLinkTcp, "10.0.0.2", 7000, 1},
      {"HWR_CDUL = 10.0.0.2\nHWR_CDUL_TCP_PORT = 7123", "", kCduLinkTcp, "10.0.0.2", 7123, 0},
      {"HWR_CDUL = 10.0.0.2\nHWR_CDUL_TCP_PORT = 70000", "", kCduLinkTcp, "10.0.0.2", 7000, 0},
      // No port key: TCP with an empty address, which never connects.
      {"; nothing", "", kCduLinkTcp, "", 7000, 0},
  };
  for (const auto& c : cases) {
    LinkRig rig(c.userData, c.options);
    XEQStartupFlag = 1;
    CLINKCDUreadOptions();
    XEQStartupFlag = 0;
    EXPECT_EQ(rig.link->mode, c.mode) << (c.userData ? c.userData : "none");
    EXPECT_STREQ(rig.link->port, c.port);
    EXPECT_EQ(rig.link->tcpPort, c.tcpPort);
    EXPECT_EQ(rig.link->rawLampOrder, c.rawLampOrder);
  }
}

TEST(CduLinkOptions, NoHardwareOrAnUnreachableServerLeavesTheLinkClosedWithoutAMessage) {
  QtCoreScope qt;
  MessageCapture capture;
  uint16_t freePort;
  {
    TcpPeer probe;  // a port that was free a moment ago and is closed now
    freePort = probe.Port();
  }
  for (const std::string& user : {std::string("; no port"), PortLine("127.0.0.1", freePort)}) {
    LinkRig rig(user.c_str());
    ASSERT_EQ(rig.exec.Initialise(), 1);
    EXPECT_EQ(rig.link->connected, 0);
    EXPECT_EQ(rig.exec.RunFrames(2), 1);
    EXPECT_EQ(rig.exec.Terminate(), 1);
  }
  LinkRig none(nullptr);
  ASSERT_EQ(none.exec.Initialise(), 1);
  EXPECT_EQ(none.link->connected, 0);
  EXPECT_TRUE(capture.Messages().empty());
}

// ---- Encoding -----------------------------------------------------------

TEST(CduLinkEncode, DisplayCodesOfTheCharacters) {
  const CduDisplayTable t = CduDisplayCodes();
  const struct {
    unsigned char c;
    uint8_t code;
  } cases[] = {{'A', 0},   {'Z', 25},  {'0', 26}, {'9', 35}, {'+', 36}, {'>', 42},
               {'\'', 43}, {'!', 47},  {'}', 48}, {']', 51}, {':', 52}, {'%', 57},
               {' ', 58},  {'\\', 59}, {'a', 58}, {0, 58},   {0xC4, 58}};
  for (const auto& c : cases) EXPECT_EQ(t.code[c.c], c.code) << "byte " << int(c.c);
}

TEST(CduLinkEncode, RecordsBecomeWireRecordsAtTheirPositions) {
  LinkRig rig(nullptr);
  Bytes row = {4, 51, 13};
  for (int i = 0; i < 24; ++i) row.push_back(static_cast<uint8_t>('A' + i));
  for (int i = 0; i < 24; ++i) row.push_back(static_cast<uint8_t>(i));
  // Clear, clear row 5, clear columns 0-23 of row 2, display off and on: the
  // same bytes on the wire, rows and columns still 0-based.
  const Bytes plain = {1, 2, 3, 3, 5, 5, 5, 2, 0, 24, 7, 2, 8, 2};
  Bytes stream = kSpanRecord;
  stream.insert(stream.end(), plain.begin(), plain.end());
  stream.insert(stream.end(), row.begin(), row.end());
  rig.Stream(stream);

  Bytes expected = kSpanWire;
  expected.insert(expected.end(), plain.begin(), plain.end());
  Bytes rowWire = {4, 51, 13};
  for (int i = 0; i < 24; ++i) rowWire.push_back(static_cast<uint8_t>(i));
  for (int i = 0; i < 24; ++i) rowWire.push_back(static_cast<uint8_t>(i));
  expected.insert(expected.end(), rowWire.begin(), rowWire.end());
  ASSERT_EQ(rig.link->Encode(), static_cast<int>(expected.size()));
  EXPECT_EQ(rig.Sent(static_cast<int>(expected.size())), expected);
}

TEST(CduLinkEncode, FullPageCarries336CodesAnd336Attributes) {
  LinkRig rig(nullptr);
  Bytes page = {2, 162};
  for (int i = 0; i < 336; ++i) page.push_back('B');
  for (int i = 0; i < 336; ++i) page.push_back(static_cast<uint8_t>(i & 0x5F));
  page.insert(page.end(), {9, 3, 0x10});
  rig.Stream(page);
  ASSERT_EQ(rig.link->Encode(), 677);
  const Bytes wire = rig.Sent(677);
  EXPECT_EQ(wire[0], 2);
  EXPECT_EQ(wire[1], 162);
  EXPECT_TRUE(std::all_of(wire.begin() + 2, wire.begin() + 338, [](uint8_t b) { return b == 1; }));
  EXPECT_TRUE(std::equal(wire.begin() + 338, wire.begin() + 674, page.begin() + 338));
  EXPECT_EQ(Bytes(wire.begin() + 674, wire.end()), (Bytes{9, 3, 0x10}));
}

TEST(CduLinkEncode, LampBitsInTheCdusOrderOrRaw) {
  const struct {
    int32_t raw;
    uint8_t stream;
    uint8_t wire;
  } cases[] = {
      {0, 0x11, 0x18},                   // MSG, EXEC
      {0, 0x02, 0x01},                   // CALL
      {0, 0x04, 0x02},                   // third annunciator
      {0, 0x08, 0x04},                   // OFFSET
      {0, 0x1F, 0x1F}, {1, 0x14, 0x04},  // the third annunciator alone
      {1, 0x11, 0x11}, {1, 0x0B, 0x0B},
  };
  LinkRig rig(nullptr);
  for (const auto& c : cases) {
    rig.link->rawLampOrder = c.raw;
    rig.Stream({9, 3, c.stream});
    ASSERT_EQ(rig.link->Encode(), 3);
    EXPECT_EQ(rig.Sent(3), (Bytes{9, 3, c.wire})) << "raw " << c.raw << " bits " << int(c.stream);
    EXPECT_EQ(rig.link->lampMsg, (c.stream & 0x01) ? 1 : 0);
    EXPECT_EQ(rig.link->lampExec, (c.stream & 0x10) ? 1 : 0);
  }
}

TEST(CduLinkEncode, AMalformedRecordEndsTheMessageAndNothingAfterItIsSent) {
  const struct {
    const char* what;
    Bytes record;
  } cases[] = {
      {"unknown op", {10, 2}},
      {"span ending before it starts", {6, 5, 0, 8, 3}},
      {"span past the last column", {6, 9, 0, 23, 25, 'A', 'B', 0, 0}},
      {"row below the screen", {6, 7, 14, 0, 1, 'A', 0}},
      {"row record below the screen", {3, 3, 200}},
      {"clear-span past the last column", {5, 5, 2, 0, 30}},
  };
  LinkRig rig(nullptr);
  for (const auto& c : cases) {
    Bytes stream = {8, 2};
    stream.insert(stream.end(), c.record.begin(), c.record.end());
    stream.insert(stream.end(), {7, 2});
    rig.Stream(stream);
    EXPECT_EQ(rig.link->Encode(), 2) << c.what;
    EXPECT_EQ(rig.Sent(2), (Bytes{8, 2})) << c.what;
  }
}

TEST(CduLinkEncode, RecordsCutOffByTheStreamEndAreNotSent) {
  LinkRig rig(nullptr);
  // The stream is full of clear-screen records up to a span whose header
  // reaches the last byte and whose text would lie beyond it.
  std::memset(rig.cio.stream, 0, sizeof rig.cio.stream);
  int pos = 1;
  while (pos + 2 <= kCioCduStreamBytes - 5) {
    rig.cio.stream[pos] = 1;
    rig.cio.stream[pos + 1] = 2;
    pos += 2;
  }
  const uint8_t span[] = {6, 53, 0, 0, 24};
  std::memcpy(rig.cio.stream + pos, span, sizeof span);
  EXPECT_EQ(rig.link->Encode(), pos - 1);
  // A full page that starts late cannot fit either.
  std::memset(rig.cio.stream, 0, sizeof rig.cio.stream);
  for (pos = 1; pos < 201; pos += 2) {
    rig.cio.stream[pos] = 1;
    rig.cio.stream[pos + 1] = 2;
  }
  rig.cio.stream[pos] = 2;
  rig.cio.stream[pos + 1] = 162;
  for (int p = pos + 2; p < kCioCduStreamBytes; ++p) rig.cio.stream[p] = 'A';
  EXPECT_EQ(rig.link->Encode(), pos - 1);
}

// ---- Serial line --------------------------------------------------------

void LetTheTtyPassItOn() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

TEST(CduLinkSerial, ResetAtOpenAndCloseRecordsAndKeys) {
  QtCoreScope qt;
  MessageCapture capture;
  PtyPeer cdu;
  LinkRig rig(("HWR_CDUL = " + cdu.SlavePath()).c_str());
  ASSERT_EQ(rig.exec.Initialise(), 1);
  ASSERT_EQ(rig.link->connected, 1);
  EXPECT_EQ(rig.link->mode, kCduLinkSerial);
  EXPECT_EQ(cdu.Take(), kReset);

  // A frame without records writes nothing.
  rig.Stream({});
  ASSERT_EQ(rig.exec.RunFrames(1), 1);
  EXPECT_TRUE(cdu.Take(50).empty());

  rig.Stream(kSpanRecord);
  ASSERT_EQ(rig.exec.RunFrames(1), 1);
  EXPECT_EQ(cdu.Take(), kSpanWire);

  // Every waiting byte is taken at once; bytes that are no key code are
  // dropped, keys are applied one a frame.
  rig.Stream({});
  cdu.Send({0, 71, 200, 70, 12});
  LetTheTtyPassItOn();
  const int32_t expected[] = {70, 12, 0};
  for (int32_t key : expected) {
    rig.cio.keyCode = 0;
    ASSERT_EQ(rig.exec.RunFrames(1), 1);
    EXPECT_EQ(rig.Key(), key);
  }

  ASSERT_EQ(rig.exec.Terminate(), 1);
  EXPECT_EQ(rig.link->connected, 0);
  EXPECT_EQ(cdu.Take(), kReset);
  EXPECT_TRUE(capture.Messages().empty());
}

// Bytes that are no key code, however many, cost the key after them no
// more than the frames at 10 Hz that taking them needs: the key comes within a
// second.
TEST(CduLinkSerial, StrayBytesAndBurstsDoNotDelayTheKeyAfterThem) {
  const struct {
    size_t stray;
    int frames;  // at most, 100 ms apart
  } cases[] = {{300, 1}, {100000, 10}};
  for (const auto& c : cases) {
    QtCoreScope qt;
    MessageCapture capture;
    PtyPeer cdu;
    LinkRig rig(("HWR_CDUL = " + cdu.SlavePath()).c_str());
    ASSERT_EQ(rig.exec.Initialise(), 1);
    ASSERT_EQ(rig.link->connected, 1);
    cdu.Take();
    rig.Stream({});
    Bytes burst(c.stray, 0);
    burst.push_back(33);
    // The line holds a few kB; the rest goes as the link takes it.
    std::thread writer([&] { cdu.SendWithin(burst, 3000); });
    LetTheTtyPassItOn();
    int frames = 0;
    int32_t key = 0;
    while (key == 0 && frames < c.frames) {
      if (frames > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      rig.cio.keyCode = 0;
      ASSERT_EQ(rig.exec.RunFrames(1), 1);
      key = rig.Key();
      ++frames;
    }
    EXPECT_EQ(key, 33) << c.stray << " stray bytes, " << frames << " frames";
    writer.join();
    ASSERT_EQ(rig.exec.Terminate(), 1);
    EXPECT_TRUE(capture.Messages().empty());
  }
}

TEST(CduLinkSerial, ACduThatGoesAwayDropsTheLinkWithOneMessage) {
  QtCoreScope qt;
  MessageCapture capture;
  PtyPeer cdu;
  LinkRig rig(("HWR_CDUL = " + cdu.SlavePath()).c_str());
  ASSERT_EQ(rig.exec.Initialise(), 1);
  ASSERT_EQ(rig.link->connected, 1);
  cdu.Close();
  rig.Stream(kSpanRecord);
  ASSERT_EQ(rig.exec.RunFrames(3), 1);
  EXPECT_EQ(rig.link->connected, 0);
  ASSERT_EQ(capture.Messages().size(), 1u);
  EXPECT_NE(capture.Messages()[0].text.find(cdu.SlavePath()), std::string::npos)
      << capture.Messages()[0].text;
  EXPECT_EQ(capture.Messages()[0].caption, kCduLinkCaption);
  EXPECT_EQ(rig.exec.Terminate(), 1);
  EXPECT_EQ(capture.Messages().size(), 1u);
}

// The left page engine's block that the model reads here.
CduOutputBlock g_engine{};
const CduOutputBlock* Engine() { return &g_engine; }

TEST(CduLinkSerial, TheModelsRecordsGoOutAndACduKeyReachesItsOutputTheFrameAfter) {
  QtCoreScope qt;
  PtyPeer cdu;
  LinkRig rig(("HWR_CDUL = " + cdu.SlavePath()).c_str(), "", true);
  g_engine = CduOutputBlock{};
  g_engine.streamLength = 1;
  rig.model->source = Engine;
  ASSERT_EQ(rig.exec.Initialise(), 1);
  ASSERT_EQ(rig.link->connected, 1);
  EXPECT_EQ(cdu.Take(), kReset);

  g_engine.sequence = 1;
  std::copy(kSpanRecord.begin(), kSpanRecord.end(), g_engine.stream);
  g_engine.streamLength = static_cast<int32_t>(kSpanRecord.size()) + 1;
  ASSERT_EQ(rig.exec.RunFrames(1), 1);
  EXPECT_EQ(cdu.Take(), kSpanWire);

  g_engine.stream[0] = 0;
  g_engine.streamLength = 1;
  cdu.Send({33});
  LetTheTtyPassItOn();
  ASSERT_EQ(rig.exec.RunFrames(1), 1);  // the link takes the key after the model ran
  EXPECT_EQ(rig.model->output.keyCode, 0);
  ASSERT_EQ(rig.exec.RunFrames(1), 1);
  EXPECT_EQ(rig.model->output.keyCode, 33);
  ASSERT_EQ(rig.exec.RunFrames(1), 1);
  EXPECT_EQ(rig.model->output.keyCode, 0);
  EXPECT_TRUE(cdu.Take(50).empty());
}

// ---- TCP ----------------------------------------------------------------

struct TcpRig {
  QtCoreScope qt;
  MessageCapture capture;
  TcpPeer server;
  std::unique_ptr<LinkRig> rig;

  explicit TcpRig(uint8_t ringIndexAtOpen = 0, const std::array<uint8_t, 32>& ring = {}) {
    server.SetRing(ring, ringIndexAtOpen);
    rig = std::make_unique<LinkRig>(PortLine("127.0.0.1", server.Port()).c_str());
    // The loopback server answers at once; a loaded machine may still take
    // longer than a frame's wait, which would move an exchange to the next
    // frame. Tests of the exchange itself give it room.
    rig->link->answerWaitMs = kCduLinkFrameWaitMs;
  }
  ~TcpRig() { rig.reset(); }
  CIO_CDU& Cio() { return rig->cio; }
};

TEST(CduLinkTcp, OpenResetDataMessagesAndClose) {
  TcpRig t;
  ASSERT_EQ(t.rig->exec.Initialise(), 1);
  ASSERT_EQ(t.rig->link->connected, 1);
  EXPECT_EQ(t.server.OpenMessage(), (Bytes{0x48, 0x10, 0xE8, 0x03}));
  ASSERT_EQ(t.server.DataMessages().size(), 1u);
  EXPECT_EQ(Head(t.server.DataMessages()[0], 7), kReset);

  // Nothing to show: the data message is the end record, the rest cleared.
  t.rig->Stream({});
  ASSERT_EQ(t.rig->exec.RunFrames(1), 1);
  ASSERT_EQ(t.server.DataMessages().size(), 2u);
  Bytes empty(1000, 0);
  empty[1] = 2;
  EXPECT_EQ(t.server.DataMessages()[1], empty);

  // Records end with an end record too.
  t.rig->Stream(kSpanRecord);
  ASSERT_EQ(t.rig->exec.RunFrames(1), 1);
  ASSERT_EQ(t.server.DataMessages().size(), 3u);
  Bytes span = kSpanWire;
  span.insert(span.end(), {0, 2});
  span.resize(1000, 0);
  EXPECT_EQ(t.server.DataMessages()[2], span);

  // A poll answered with 0 asks for no data.
  t.server.SetPollAnswer(0);
  ASSERT_EQ(t.rig->exec.RunFrames(2), 1);
  EXPECT_EQ(t.server.DataMessages().size(), 3u);
  EXPECT_EQ(t.server.Polls(), 4);

  ASSERT_EQ(t.rig->exec.Terminate(), 1);
  ASSERT_TRUE(t.server.WaitForData(4));
  EXPECT_EQ(Head(t.server.DataMessages()[3], 7), kReset);
  EXPECT_TRUE(t.server.StrayHeaders().empty());
  EXPECT_TRUE(t.capture.Messages().empty());
}

TEST(CduLinkTcp, EveryNewKeyOfTheRingIsTakenInOrderOneAFrame) {
  // Keys pressed before the link opened are not taken.
  std::array<uint8_t, 32> ring{};
  ring[0] = 5;
  ring[1] = 6;
  ring[29] = 9;
  TcpRig t(30, ring);
  ASSERT_EQ(t.rig->exec.Initialise(), 1);
  ASSERT_EQ(t.rig->link->connected, 1);
  ASSERT_EQ(t.rig->exec.RunFrames(1), 1);
  EXPECT_EQ(t.rig->Key(), 0);

  // Three keys and a byte that is no key code, across the ring's end.
  ring[30] = 33;
  ring[31] = 0x80;
  ring[0] = 1;
  ring[1] = 70;
  t.server.SetRing(ring, 2);
  const int32_t expected[] = {33, 1, 70, 0, 0};
  for (int32_t key : expected) {
    t.Cio().keyCode = 0;
    ASSERT_EQ(t.rig->exec.RunFrames(1), 1);
    EXPECT_EQ(t.rig->Key(), key);
  }

  // Index 0 takes the key from byte 31; an index beyond the ring is ignored.
  ring.fill(0);
  ring[2] = 40;
  ring[31] = 41;
  t.server.SetRing(ring, 99);
  ASSERT_EQ(t.rig->exec.RunFrames(1), 1);
  EXPECT_EQ(t.rig->Key(), 0);
  t.server.SetRing(ring, 0);
  const int32_t wrapped[] = {40, 41, 0};
  for (int32_t key : wrapped) {
    t.Cio().keyCode = 0;
    ASSERT_EQ(t.rig->exec.RunFrames(1), 1);
    EXPECT_EQ(t.rig->Key(), key);
  }
  EXPECT_TRUE(t.capture.Messages().empty());
}

// Longer than any frame that waits for nobody, even on a loaded machine;
// shorter than the server's waits in the tests (300 ms and more).
constexpr std::chrono::milliseconds kNoWait{250};

// Runs frames 100 ms apart until done() or maxFrames; the longest frame.
template <class Done>
std::chrono::steady_clock::duration FramesAt10Hz(LinkRig& rig, int maxFrames, Done done) {
  std::chrono::steady_clock::duration longest{};
  for (int i = 0; i < maxFrames && !done(); ++i) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(rig.exec.RunFrames(1), 1);
    longest = std::max(longest, std::chrono::steady_clock::now() - start);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return longest;
}

TEST(CduLinkTcp, AServerThatStopsAnsweringIsLostWithoutHoldingAFrame) {
  TcpRig t;
  t.rig->link->answerWaitMs = kCduLinkAnswerWaitMs;
  ASSERT_EQ(t.rig->exec.Initialise(), 1);
  ASSERT_EQ(t.rig->link->connected, 1);
  t.server.FallSilent();
  const auto start = std::chrono::steady_clock::now();
  const auto longest = FramesAt10Hz(*t.rig, 60, [&] { return t.rig->link->connected == 0; });
  EXPECT_EQ(t.rig->link->connected, 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kCduLinkLostMs));
  // No frame waits for the server: a frame that did would take 500 ms (a
  // generous margin for loaded machines).
  EXPECT_LT(longest, kNoWait);
  ASSERT_EQ(t.capture.Messages().size(), 1u);
  EXPECT_NE(t.capture.Messages()[0].text.find("127.0.0.1"), std::string::npos);
  EXPECT_NE(t.capture.Messages()[0].text.find("no answer for 3 s"), std::string::npos)
      << t.capture.Messages()[0].text;

  // The trainer goes on and says nothing more.
  const int polls = t.server.Polls();
  ASSERT_EQ(t.rig->exec.RunFrames(3), 1);
  EXPECT_EQ(t.server.Polls(), polls);
  ASSERT_EQ(t.rig->exec.Terminate(), 1);
  EXPECT_EQ(t.capture.Messages().size(), 1u);
}

TEST(CduLinkTcp, StartUpWaitsForTheServerBeforeTheOpenAndTheFirstDataMessage) {
  TcpRig t;
  ASSERT_EQ(t.rig->exec.Initialise(), 1);
  ASSERT_EQ(t.rig->link->connected, 1);
  ASSERT_EQ(t.server.DataTimes().size(), 1u);
  using std::chrono::milliseconds;
  // The server notes its times a little after the link's: a small margin.
  EXPECT_GE(t.server.OpenAt() - t.server.ConnectedAt(), milliseconds(kCduLinkStartWaitMs - 100));
  EXPECT_GE(t.server.DataTimes()[0] - t.server.OpenAt(), milliseconds(2 * kCduLinkStartWaitMs - 100));
  EXPECT_TRUE(t.capture.Messages().empty());
}

// The whole-screen message: full page, lamps, display state, end record.
Bytes WholeScreen(const Bytes& changedCells, int firstCell, const Bytes& changedAttributes, uint8_t lamps) {
  Bytes page = {2, 162};
  Bytes codes(336, 58), attributes(336, 0);
  std::copy(changedCells.begin(), changedCells.end(), codes.begin() + firstCell);
  std::copy(changedAttributes.begin(), changedAttributes.end(), attributes.begin() + firstCell);
  page.insert(page.end(), codes.begin(), codes.end());
  page.insert(page.end(), attributes.begin(), attributes.end());
  page.insert(page.end(), {9, 3, lamps, 8, 2, 0, 2});
  page.resize(1000, 0);
  return page;
}

TEST(CduLinkTcp, ChangesOfAFrameWhosePollWasAnswered0ComeAsTheWholeScreenAtTheNextAnsweredPoll) {
  TcpRig t;
  ASSERT_EQ(t.rig->exec.Initialise(), 1);
  ASSERT_EQ(t.rig->link->connected, 1);

  // A frame without changes whose poll was answered 0 loses nothing.
  t.server.SetPollAnswer(0);
  t.rig->Stream({});
  ASSERT_EQ(t.rig->exec.RunFrames(1), 1);
  t.server.SetPollAnswer(1);
  ASSERT_EQ(t.rig->exec.RunFrames(1), 1);
  Bytes empty(1000, 0);
  empty[1] = 2;
  ASSERT_EQ(t.server.DataMessages().size(), 2u);
  EXPECT_EQ(t.server.DataMessages()[1], empty);

  // Changes of two frames the server did not ask for: text and lamps.
  t.server.SetPollAnswer(0);
  Bytes changes = kSpanRecord;
  changes.insert(changes.end(), {9, 3, 0x11});
  t.rig->Stream(changes);
  ASSERT_EQ(t.rig->exec.RunFrames(1), 1);
  t.rig->Stream({4, 51, 1, 'X'});  // row 1: "X", the rest blanks
  ASSERT_EQ(t.rig->exec.RunFrames(1), 1);
  EXPECT_EQ(t.server.DataMessages().size(), 2u);

  t.server.SetPollAnswer(1);
  t.rig->Stream({});
  ASSERT_EQ(t.rig->exec.RunFrames(1), 1);
  ASSERT_EQ(t.server.DataMessages().size(), 3u);
  Bytes cells(24 + 3, 58), attributes(24 + 3, 0);
  std::copy(kSpanWire.begin() + 5, kSpanWire.begin() + 10, cells.begin());
  std::copy(kSpanWire.begin() + 10, kSpanWire.end(), attributes.begin());
  cells[21] = 23;  // "X" at row 1, column 0
  EXPECT_EQ(t.server.DataMessages()[2], WholeScreen(cells, 3, attributes, 0x18));

  // Once sent, frames go back to their own changes.
  ASSERT_EQ(t.rig->exec.RunFrames(1), 1);
  ASSERT_EQ(t.server.DataMessages().size(), 4u);
  EXPECT_EQ(t.server.DataMessages()[3], empty);
  EXPECT_TRUE(t.capture.Messages().empty());
}

// A server answering every poll in 300 ms: the frames keep 10 Hz, the
// screen still reaches it and the user is told once.
TEST(CduLinkTcp, ASlowServerHoldsNoFrameIsToldOnceAndTheLinkStaysOpen) {
  TcpRig t;
  t.rig->link->answerWaitMs = kCduLinkAnswerWaitMs;
  ASSERT_EQ(t.rig->exec.Initialise(), 1);
  ASSERT_EQ(t.rig->link->connected, 1);
  t.server.AnswerAfter(300);
  t.rig->Stream(kSpanRecord);
  ASSERT_EQ(t.rig->exec.RunFrames(1), 1);
  t.rig->Stream({});
  const auto longest = FramesAt10Hz(*t.rig, 20, [] { return false; });
  EXPECT_LT(longest, kNoWait);
  EXPECT_EQ(t.rig->link->connected, 1);
  const auto data = t.server.DataMessages();
  ASSERT_GE(data.size(), 3u);
  // The span's frame went unsent while its poll was awaited: it comes with
  // the whole screen.
  EXPECT_EQ(data[1][0], 2) << "a full page first";
  EXPECT_EQ(data[1][2 + 3], 0) << "'A' at row 0, column 3";
  ASSERT_EQ(t.capture.Messages().size(), 1u);
  const std::string text = t.capture.Messages()[0].text;
  EXPECT_TRUE(text.starts_with("The CDU at 127.0.0.1 answers slowly (")) << text;
  EXPECT_TRUE(text.ends_with(" ms); its screen and keys lag behind the trainer.")) << text;
  EXPECT_EQ(t.capture.Messages()[0].caption, kCduLinkCaption);
  ASSERT_EQ(t.rig->exec.Terminate(), 1);
}

TEST(CduLinkTcp, AServerThatGoesAwayDropsTheLinkWithOneMessage) {
  QtCoreScope qt;
  MessageCapture capture;
  auto server = std::make_unique<TcpPeer>();
  LinkRig rig(PortLine("127.0.0.1", server->Port()).c_str());
  ASSERT_EQ(rig.exec.Initialise(), 1);
  ASSERT_EQ(rig.link->connected, 1);
  server.reset();
  ASSERT_EQ(rig.exec.RunFrames(3), 1);
  EXPECT_EQ(rig.link->connected, 0);
  EXPECT_EQ(capture.Messages().size(), 1u);
  ASSERT_EQ(rig.exec.Terminate(), 1);
  EXPECT_EQ(capture.Messages().size(), 1u);
}

// A CDU that goes away comes back when it answers again, as the mode control
// panel's boards do, with one message for the loss.
TEST(CduLinkSerial, ACduUnpluggedAndPluggedInAgainComesBack) {
  QtCoreScope qt;
  MessageCapture capture;
  TempDir dir{"cdureturn"};
  BoardPeer cdu(dir / "cdu");
  LinkRig rig(("HWR_CDUL = " + cdu.Name()).c_str());
  ASSERT_EQ(rig.exec.Initialise(), 1);
  ASSERT_EQ(rig.link->connected, 1);
  cdu.Vanish();
  rig.Stream({});
  ASSERT_EQ(rig.exec.RunFrames(2), 1);
  EXPECT_EQ(rig.link->connected, 0);
  ASSERT_EQ(rig.exec.RunFrames(25), 1);
  cdu.Return();
  int frames = 0;
  while (!rig.link->connected && frames < 2 * kCduLinkReopenFrames) {
    ASSERT_EQ(rig.exec.RunFrames(1), 1);
    ++frames;
  }
  ASSERT_EQ(rig.link->connected, 1);
  EXPECT_EQ(Lines(Bytes(kReset.begin(), kReset.end())), cdu.Take());
  cdu.Send("\x21");
  LetTheTtyPassItOn();
  ASSERT_EQ(rig.exec.RunFrames(1), 1);
  EXPECT_EQ(rig.Key(), 33);
  ASSERT_EQ(capture.Messages().size(), 1u);
  EXPECT_NE(capture.Messages()[0].text.find("takes it back when it answers again"), std::string::npos);
  ASSERT_EQ(rig.exec.Terminate(), 1);
}

// A serial CDU not plugged in at start-up: one box with why, in a builder's
// words, and the CDU taken up (reset first) once it is plugged in.
TEST(CduLinkSerial, ACduNotThereAtStartIsToldWhyAndTakenUpWhenPluggedIn) {
  QtCoreScope qt;
  MessageCapture capture;
  TempDir dir{"cdulate"};
  BoardPeer cdu(dir / "cdu");
  cdu.Vanish();
  LinkRig rig(("HWR_CDUL = " + cdu.Name()).c_str());
  ASSERT_EQ(rig.exec.Initialise(), 1);
  EXPECT_EQ(rig.link->connected, 0);
  ASSERT_EQ(capture.Messages().size(), 1u);
  EXPECT_EQ(capture.Messages()[0].caption, kCduLinkCaption);
  EXPECT_EQ(capture.Messages()[0].text.rfind(
                "The CDU's port " + cdu.Name() + " could not be opened: " + kPortWordsNotFound, 0),
            0u)
      << capture.Messages()[0].text;
  rig.Stream({});
  ASSERT_EQ(rig.exec.RunFrames(25), 1);
  EXPECT_EQ(capture.Messages().size(), 1u) << "tried in silence";
  cdu.Return();
  int frames = 0;
  while (!rig.link->connected && frames < 2 * kCduLinkReopenFrames) {
    ASSERT_EQ(rig.exec.RunFrames(1), 1);
    ++frames;
  }
  ASSERT_EQ(rig.link->connected, 1);
  EXPECT_EQ(Lines(Bytes(kReset.begin(), kReset.end())), cdu.Take());
  EXPECT_EQ(capture.Messages().size(), 1u);
  ASSERT_EQ(rig.exec.Terminate(), 1);
}

TEST(CduLinkTcp, AServerNotThereAtStartIsTakenUpWhenItComes) {
  QtCoreScope qt;
  MessageCapture capture;
  uint16_t freePort;
  {
    TcpPeer probe;  // a port that was free a moment ago and is closed now
    freePort = probe.Port();
  }
  LinkRig rig(PortLine("127.0.0.1", freePort).c_str());
  ASSERT_EQ(rig.exec.Initialise(), 1);
  EXPECT_EQ(rig.link->connected, 0);
  rig.Stream({});
  ASSERT_EQ(rig.exec.RunFrames(kCduLinkReopenFrames + 5), 1);
  EXPECT_EQ(rig.link->connected, 0);
  auto server = std::make_unique<TcpPeer>();
  rig.link->tcpPort = server->Port();
  FramesAt10Hz(rig, 60, [&] { return server->DataMessages().size() >= 2; });
  EXPECT_EQ(rig.link->connected, 1);
  const auto data = server->DataMessages();
  ASSERT_GE(data.size(), 2u);
  EXPECT_EQ(Head(data[0], 7), kReset);
  EXPECT_TRUE(capture.Messages().empty()) << "a server not up yet is no fault to show";
  ASSERT_EQ(rig.exec.Terminate(), 1);
}

TEST(CduLinkTcp, AServerThatGoesAndComesBackIsConnectedAgain) {
  QtCoreScope qt;
  MessageCapture capture;
  auto server = std::make_unique<TcpPeer>();
  LinkRig rig(PortLine("127.0.0.1", server->Port()).c_str());
  ASSERT_EQ(rig.exec.Initialise(), 1);
  ASSERT_EQ(rig.link->connected, 1);
  server.reset();
  rig.Stream({});
  ASSERT_EQ(rig.exec.RunFrames(3), 1);
  EXPECT_EQ(rig.link->connected, 0);
  // Back, on a port of its own: the link is pointed at it.
  server = std::make_unique<TcpPeer>();
  rig.link->tcpPort = server->Port();
  const auto longest = FramesAt10Hz(rig, 60, [&] { return server->DataMessages().size() >= 2; });
  EXPECT_LT(longest, kNoWait);
  EXPECT_EQ(rig.link->connected, 1);
  EXPECT_EQ(server->OpenMessage(), (Bytes{0x48, 0x10, 0xE8, 0x03}));
  const auto data = server->DataMessages();
  ASSERT_GE(data.size(), 2u);
  EXPECT_EQ(Head(data[0], 7), kReset);
  EXPECT_EQ(data[1][0], 2) << "the whole screen after the reset";
  EXPECT_GE(server->OpenAt() - server->ConnectedAt(), std::chrono::milliseconds(kCduLinkStartWaitMs - 100));
  EXPECT_EQ(capture.Messages().size(), 1u);
  ASSERT_EQ(rig.exec.Terminate(), 1);
}

}  // namespace
