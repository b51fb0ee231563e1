/*
 * Turns the I/O block into numbered display, bit and lamp commands for one serial board, and the
 * board's reports back into block values. A frame sends lamps, then displays, then reads. Reports
 * of buttons and switches are latched in Decode and copied to the block by ApplyInputs at the end
 * of Run, while knob steps go into the block's counts at once. The sent copies of lamps and values
 * keep unchanged data off the slow line, so they must be reset whenever the board starts afresh.
 */
#include "io/clinkfgcpdec.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "exec/config_file.h"
#include "io/clinkcdu.h"
#include "io/user_data_file.h"

namespace {

CLINKFGCPDEC* g_instance = nullptr;

// Display number and blank bit of each display.
constexpr int kDisplayNumber[kDecDisplays] = {9, 8, 7, 5, 4, 3};
// Not the same numbers as the displays: the left course is display 9 but blank bit 8, while
// altitude is 5 in both tables.
constexpr int kBlankBit[kDecDisplays] = {8, 7, 6, 5, 4, 3};
// Altitude: display 6 tells a value above this; the blank bits of its first
// four places.
constexpr int kAltitudeHighDisplay = 6;
constexpr int32_t kAltitudeHigh = 65536;
// These are numbers for WriteBit, not bits on the wire: it turns 20 to 23 into group 10, bits 8 to
// 11.
constexpr int kAltitudePlaceBits[4] = {20, 21, 22, 23};
// Bits of the start-up and the closing.
constexpr int kStartBits[3] = {12, 4, 15};
constexpr int kMachBit = 13;
constexpr int kMachLampBit = 11;

// The number written in n characters of a window, from its first non-space
// character (0 without one).
int32_t Number(const char* field, int n) {
  char text[8] = {};
  // At most seven of the eight zeroed bytes are filled, so strtol finds an end even though the
  // window field itself need not have one.
  std::memcpy(text, field, static_cast<size_t>(n < 7 ? n : 7));
  return static_cast<int32_t>(std::strtol(text, nullptr, 10));
}

}  // namespace

CLINKFGCPDEC::CLINKFGCPDEC(CIO_MCP* ioBlock, const char* name, XEQPreFrameCallback callback, int rateType,
                           int phase)
    : CXEQ(name, callback, rateType, phase), block(ioBlock) {
  // The pre-frame callback is a plain function without an object and reaches the link through this
  // pointer; the link built last is the one it serves.
  g_instance = this;
}

CLINKFGCPDEC::~CLINKFGCPDEC() {
  // A link built later may have taken the pointer over, and it must keep it.
  if (g_instance == this) g_instance = nullptr;
}

CLINKFGCPDEC* CLINKFGCPDEC::Instance() { return g_instance; }

void CLINKFGCPDECreadOptions() {
  if (CLINKFGCPDEC* link = CLINKFGCPDEC::Instance()) link->ReadOptions();
}

void CLINKFGCPDEC::ReadOptions() {
  // The port is read in the start-up pass only; later passes leave it as it is.
  if (!XEQStartupFlag) return;
  ConfigFile user = ReadUserDataFile();
  if (!user.GetPath()) return;
  if (user.GetString(kCduLinkUserSection, kFgcpDecPortKey, board.port, kFgcpPortUsed + 1) != 0)
    board.port[0] = '\0';
}

int CLINKFGCPDEC::Run(int kind, double) {
  switch (kind) {
    case XEQ_TERMINATE:
      if (board.open) Close();
      break;
    case XEQ_INITIALIZE:
      Open();
      break;
    case XEQ_RUN:
      Frame();
      break;
    default:
      break;
  }
  // Runs on the latched state, so a button still held is set again each frame without a new
  // report. With the board closed, the block is left to its other writers.
  if (board.open) ApplyInputs();
  return 1;
}

// Bit 14 goes to group 0, bits 20 to 23 to group 10 and the rest to group 1 under their own
// number. WriteBit(21, 1) sends "w bit 10 9 1".
void CLINKFGCPDEC::WriteBit(int n, int v) {
  int group = 1, bit = n;
  if (n == 14) {
    group = 0;
  } else if (n >= 20 && n <= 23) {
    group = 10;
    bit = n - 20 + 8;
  }
  board.Sendf("w bit %d %d %d\n", group, bit, v);
}

void CLINKFGCPDEC::Restart() {
  // No lamp word can be -1, so the next SendLamps sends all three. Clearing the latch also clears
  // its reported flags, which keeps ApplyInputs from setting switches to positions nobody has
  // reported.
  sentLampWord0 = sentBitLamps = sentLampWord10 = -1;
  latched = Inputs{};
  for (FgcpEncoder& e : encoders) e.Restart();
  board.lines.Clear();
}

int CLINKFGCPDEC::Open() {
  Restart();
  initStep = -1;
  if (board.Open()) InitBoard();
  return 1;
}

void CLINKFGCPDEC::InitBoard() {
  // Displays go before lamps: sending the altitude sets the place bits in lampWord10, which
  // SendLamps then sends with the lamps of that group.
  SendDisplays();
  SendLamps();
  for (int bit : kStartBits) WriteBit(bit, 1);
  // Bit 4 is also the V/S display's blank bit: a V/S shown now is sent again.
  blank[kDecVs] = 1;
  for (FgcpEncoder& e : encoders) e.Restart();
  if (board.Send("ver\n")) board.Send("d 0 2\n");
}

int CLINKFGCPDEC::Frame() {
  if (!board.open) {
    // A board that went away comes back in two frames, so no frame waits for it.
    if (board.Reopen()) {
      Restart();
      initStep = 0;
    }
    return 1;
  }
  if (initStep == 0) {
    // Without this, SendDisplays would skip a window whose value has not changed since before the
    // board went away.
    for (int d = 0; d < kDecDisplays; ++d) sentValue[d] = -1;
    InitBoard();
    initStep = -1;
    return 1;
  }
  SendLamps();
  SendDisplays();
  ReadBoard();
  return 1;
}

void CLINKFGCPDEC::SendDisplays() {
  if (!block || !board.open) return;
  const CIO_MCP& m = *block;
  for (int d = 0; d < kDecDisplays && board.open; ++d) {
    bool isBlank = false;
    int32_t v = 0;
    switch (d) {
      case kDecCourseL:
        isBlank = m.courseLWindow[0] == ' ';
        v = Number(m.courseLWindow, kMcpCourseWindowChars);
        break;
      case kDecSpeed:
        // Speed and altitude are tested on their last place, since leading spaces are normal
        // there: an altitude of 500 starts with spaces but is not blank.
        isBlank = m.speedWindow[kMcpSpeedWindowChars - 1] == ' ';
        // A Mach number: the two digits after the point.
        v = m.machShown ? Number(m.speedWindow + 1, 2) : Number(m.speedWindow, kMcpSpeedWindowChars);
        break;
      case kDecHeading:
        isBlank = m.headingWindow[0] == ' ';
        v = Number(m.headingWindow, kMcpHeadingWindowChars);
        break;
      case kDecAltitude:
        isBlank = m.altitudeWindow[kMcpAltitudeWindowChars - 1] == ' ';
        v = Number(m.altitudeWindow, kMcpAltitudeWindowChars);
        break;
      case kDecVs:
        isBlank = m.vsWindow[0] == ' ';
        // Place 0 holds the sign, so the digits are read from place 1 and negated after: 1200 with
        // the down sign goes out as "w dec 4 -1200".
        v = Number(m.vsWindow + 1, kMcpVsWindowChars - 1);
        if (m.vsWindow[0] == kMcpVsSignDown) v = -v;
        break;
      case kDecCourseR:
        isBlank = m.courseRWindow[0] == ' ';
        v = Number(m.courseRWindow, kMcpCourseWindowChars);
        break;
      default:
        break;
    }
    value[d] = v;
    if (isBlank) {
      WriteBit(kBlankBit[d], 1);
      blank[d] = 1;
      continue;
    }
    // The blank flag matters here: a heading that goes from 90 to blank and back to 90 has an
    // unchanged value but still needs its blank bit cleared.
    if (v == sentValue[d] && !blank[d]) continue;
    if (d == kDecSpeed) WriteBit(kMachBit, m.machShown ? 1 : 0);
    WriteBit(kBlankBit[d], 0);
    blank[d] = 0;
    if (!board.Sendf("w dec %d %d\n", kDisplayNumber[d], v)) return;
    sentValue[d] = v;
    if (d == kDecAltitude) {
      board.Sendf("w dec %d %d\n", kAltitudeHighDisplay, v > kAltitudeHigh ? 1 : 0);
      for (int i = 0; i < 4; ++i) {
        const bool space = m.altitudeWindow[i] == ' ';
        WriteBit(kAltitudePlaceBits[i], space ? 1 : 0);
        // Mirrors the bit just written: place i is bit 8 + i of group 10. With the first two
        // places empty, the word carries 0x300.
        const int32_t mask = 0x100 << i;
        lampWord10 = space ? (lampWord10 | mask) : (lampWord10 & ~mask);
      }
    }
  }
}

void CLINKFGCPDEC::SendLamps() {
  if (!block || !board.open) return;
  const CIO_MCP& m = *block;
  auto bit = [](uint8_t lamp, int32_t mask) { return lamp == 1 ? mask : 0; };
  lampWord0 = bit(m.vsLamp, 0x4) | bit(m.altHldLamp, 0x8) | bit(m.appLamp, 0x10) | bit(m.vorLocLamp, 0x20) |
              bit(m.lnavLamp, 0x40) | bit(m.hdgSelLamp, 0x80) | bit(m.lvlChgLamp, 0x100) |
              bit(m.vnavLamp, 0x200) | bit(m.speedLamp, 0x800) | bit(m.n1Lamp, 0x1000) |
              bit(m.atArmHold, 0x2000);
  if (lampWord0 != sentLampWord0 && board.Sendf("w 0 %X\n", static_cast<unsigned>(lampWord0)))
    sentLampWord0 = lampWord0;
  bitLamps = bit(m.fdRightMasterLamp, 0x1) | bit(m.fdLeftMasterLamp, 0x2) | bit(m.atArmLamp, 0x4) |
             bit(m.machShown, 0x800);
  // One change rewrites all four bits. Each mask in bitLamps is 1 shifted by its bit number, so
  // 0x800 belongs to bit 11.
  if (bitLamps != sentBitLamps && board.open) {
    WriteBit(0, (bitLamps & 0x1) ? 1 : 0);
    WriteBit(1, (bitLamps & 0x2) ? 1 : 0);
    WriteBit(2, (bitLamps & 0x4) ? 1 : 0);
    WriteBit(kMachLampBit, (bitLamps & 0x800) ? 1 : 0);
    sentBitLamps = bitLamps;
  }
  // The lamps share group 10 with the altitude's place bits. Keeping 0xF00 stops a lamp change
  // from overwriting the places that SendDisplays set.
  lampWord10 = (lampWord10 & 0xF00) | bit(m.cmdLamp[0], 0x1) | bit(m.cwsLamp[0], 0x2) |
               bit(m.cwsLamp[1], 0x4) | bit(m.cmdLamp[1], 0x8);
  if (lampWord10 != sentLampWord10 && board.open &&
      board.Sendf("w 10 %X\n", static_cast<unsigned>(lampWord10)))
    sentLampWord10 = lampWord10;
}

void CLINKFGCPDEC::ReadBoard() {
  const FgcpLineReader::Take decode = [this](int32_t address, uint32_t v) {
    lastAddress = address;
    lastValue = v;
    Decode(address, v);
  };
  board.Read([this, &decode](const uint8_t* data, int length) { board.lines.Add(data, length, decode); });
}

// A report of address 0 or 1 carries the state of its whole group, so a release clears its latch
// just as a press sets it. Addresses above 7 are ignored.
void CLINKFGCPDEC::Decode(int32_t address, uint32_t v) {
  auto bit = [v](uint32_t mask) -> uint8_t { return (v & mask) ? 1 : 0; };
  Inputs& in = latched;
  if (address == 0) {
    in.bank[0] = bit(0x4000);
    in.bank[1] = bit(0x2000);
    in.bank[2] = bit(0x1000);
    in.bank[3] = bit(0x800);
    in.bank[4] = bit(0x400);
    in.barUp = bit(0x001);
    in.cwsB = bit(0x002);
    in.cmdB = bit(0x004);
    in.cwsA = bit(0x008);
    in.cmdA = bit(0x010);
    in.vs = bit(0x020);
    in.altHld = bit(0x040);
    in.app = bit(0x080);
    in.vorLoc = bit(0x100);
    in.lnav = bit(0x200);
    in.reported[0] = 1;
  } else if (address == 1) {
    in.lvlChg = bit(0x001);
    in.vnav = bit(0x002);
    in.hdgSel = bit(0x004);
    in.spdIntv = bit(0x008);
    in.altIntv = bit(0x010);
    in.speed = bit(0x020);
    in.n1 = bit(0x040);
    in.atArm = bit(0x080);
    in.fdRight = bit(0x100);
    in.fdLeft = bit(0x200);
    in.changeover = bit(0x400);
    in.reported[1] = 1;
  } else if (address >= 2 && address <= 7 && block) {
    // Address 2 is encoder 0, so address 5 uses encoder 3, the heading. The step is added to the
    // block's count, which keeps turns already waiting there; a zero step changes nothing.
    const int32_t step = encoders[address - 2].Report(v);
    if (!step) return;
    CIO_MCP& m = *block;
    switch (address) {
      case 2:
        m.courseRCount = KnobCountPlus(m.courseRCount, step);
        break;
      case 3:
        m.vsCount = KnobCountPlus(m.vsCount, step);
        break;
      case 4:
        m.altitudeCount = KnobCountPlus(m.altitudeCount, step);
        break;
      case 5:
        m.headingCount = KnobCountPlus(m.headingCount, step);
        break;
      case 6:
        m.speedCount = KnobCountPlus(m.speedCount, step);
        break;
      default:
        m.courseLCount = KnobCountPlus(m.courseLCount, step);
        break;
    }
  }
}

// Switches, bank selector and disengage bar are assigned, so the hardware position wins each
// frame. Buttons are only ORed in, so a press already in the block survives a board that reports
// 0.
int CLINKFGCPDEC::ApplyInputs() {
  if (!block) return 1;
  CIO_MCP& m = *block;
  const Inputs& in = latched;
  // Switch positions only once the board has reported them.
  if (in.reported[0]) {
    for (int i = 0; i < kMcpBankPositions; ++i) m.bank[i] = in.bank[i];
    m.disengageBar = in.barUp ? 0 : 1;
    m.cwsButton[1] |= in.cwsB;
    m.cmdButton[1] |= in.cmdB;
    m.cwsButton[0] |= in.cwsA;
    m.cmdButton[0] |= in.cmdA;
    m.vsButton |= in.vs;
    m.altHldButton |= in.altHld;
    m.appButton |= in.app;
    m.vorLocButton |= in.vorLoc;
    m.lnavButton |= in.lnav;
  }
  if (in.reported[1]) {
    m.fdRightSwitch = in.fdRight;
    m.fdLeftSwitch = in.fdLeft;
    m.atArmSwitch = in.atArm;
    m.lvlChgButton |= in.lvlChg;
    m.vnavButton |= in.vnav;
    m.hdgSelButton |= in.hdgSel;
    m.spdIntvButton |= in.spdIntv;
    m.altIntvButton |= in.altIntv;
    m.speedButton |= in.speed;
    m.n1Button |= in.n1;
    m.changeoverButton |= in.changeover;
  }
  return 1;
}

int CLINKFGCPDEC::Close() {
  for (int bit : {0, 1, 2}) WriteBit(bit, 0);
  // Bits 3 to 8 are the blank bits of the six displays, so the windows go dark before the lamp
  // words are cleared. All of this must be sent before the port closes.
  for (int bit = 3; bit <= 8; ++bit) WriteBit(bit, 1);
  if (board.Send("w 0 0\n")) board.Send("w 10 0\n");
  board.Close();
  return 1;
}
