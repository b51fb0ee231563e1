/*
 * Links an autopilot panel made of two boards, left and right, to the I/O block by short text
 * commands. Settings are read first, Open then starts both boards with pauses, and Frame serves
 * each open board in turn: lamps out, reports in, windows out. Reports land in per-board input
 * records, which ApplyInputs merges into the block at the end of each Run, while encoder steps go
 * into the block's counts as they are decoded. Lamps and windows are sent only when they differ
 * from what was last sent, so Restart and the blanking steps must keep those records in line with
 * the hardware.
 */
#include "io/clinkfgcp.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "exec/config_file.h"
#include "io/clinkcdu.h"
#include "io/user_data_file.h"

namespace {

// Not an owner: it lets the plain callback function below reach the link constructed last.
CLINKFGCP* g_instance = nullptr;

// Blocks the calling thread, so it is used only on the paths from Open and Close and not from
// Frame.
void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(kFgcpBlankPauseMs)); }

// How each window travels: its board, its text in the block, when it is
// blank, its commands and its hold-off.
struct WindowSpec {
  // The board that owns the window; Restart and SendWindows pick their windows by it.
  CLINKFGCP::Board board;
  int chars;
  int blankAt;        // 0-based: blank when this character is a space
  bool number;        // shown as "%03d" of its value, else as its characters
  const char* shown;  // the command, with %03d or %s
  // Null for a text window, whose blank form is its own spaces sent through %s.
  const char* blank;  // the command of a blank window (a number window)
  // Smallest number of frames between two sends of the window, counted down in SendWindow.
  int32_t holdOff;    // frames
};
// Rows are indexed by FgcpWindow, so their order must follow that enumeration: course R, heading,
// altitude, V/S, course L, speed.
constexpr WindowSpec kWindows[kFgcpWindows] = {
    {CLINKFGCP::kLeft, kMcpCourseWindowChars, 2, true, "w string 10 %03d\n", "w STRING 10    \n", 3},
    {CLINKFGCP::kLeft, kMcpHeadingWindowChars, 2, true, "w string 22 %03d\n", "w STRING 22    \n", 3},
    {CLINKFGCP::kLeft, kMcpAltitudeWindowChars, 4, false, "w STRING 19 %s\n", nullptr, 6},
    {CLINKFGCP::kLeft, kMcpVsWindowChars, 4, false, "w string 13 %s\n", nullptr, 3},
    {CLINKFGCP::kRight, kMcpCourseWindowChars, 2, true, "w string 22 %03d\n", "w string 22    \n", 3},
    {CLINKFGCP::kRight, kMcpSpeedWindowChars, 3, false, "w STRING 13 %s\n", nullptr, 4},
};

}  // namespace

CLINKFGCP::CLINKFGCP(CIO_MCP* ioBlock, const char* name, XEQPreFrameCallback callback, int rateType,
                     int phase)
    : CXEQ(name, callback, rateType, phase), block(ioBlock) {
  g_instance = this;
}

CLINKFGCP::~CLINKFGCP() {
  // The test keeps a link constructed later registered when an earlier one is destroyed.
  if (g_instance == this) g_instance = nullptr;
}

CLINKFGCP* CLINKFGCP::Instance() { return g_instance; }

void CLINKFGCPreadOptions() {
  if (CLINKFGCP* link = CLINKFGCP::Instance()) link->ReadOptions();
}

void CLINKFGCP::ReadOptions() {
  if (!XEQStartupFlag) return;
  ConfigFile user = ReadUserDataFile();
  if (!user.GetPath()) return;
  const char* keys[2] = {kFgcpLeftPortKey, kFgcpRightPortKey};
  for (int b = 0; b < 2; ++b) {
    char* port = boards[b].port;
    // The size passed leaves room for the terminator after kFgcpPortUsed characters. When the key
    // cannot be read, the name becomes all spaces, still terminated.
    if (user.GetString(kCduLinkUserSection, keys[b], port, kFgcpPortUsed + 1) != 0) {
      std::memset(port, ' ', kFgcpPortUsed);
      port[kFgcpPortUsed] = '\0';
    }
  }
}

int CLINKFGCP::Run(int kind, double) {
  switch (kind) {
    case XEQ_TERMINATE:
      Close();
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
  // Runs for every kind of pass, after the boards were served, so a report read in this frame
  // reaches the block in the same frame.
  return ApplyInputs();
}

// Forgets what was known of one board, so that a newly opened one starts afresh. The text last
// sent to the windows is not touched here; the blanking steps of InitStep set it, so they have to
// follow.
void CLINKFGCP::Restart(Board b) {
  if (b == kLeft) {
    // No lamp word can equal 0xFFFF (the left one reaches at most 0x7F), so the next SendLamps
    // sends the word even when all lamps are off.
    sentLampWords[0] = 0xFFFF;
    left = LeftInputs{};
    // These are the encoders DecodeL counts; the list for the other board matches DecodeR in the
    // same way.
    for (int e : {kFgcpEncCourseR, kFgcpEncVs, kFgcpEncAltitude}) encoders[e].Restart();
  } else {
    sentLampWords[1] = sentLampWords[2] = 0xFFFF;
    right = RightInputs{};
    machPointSent = 0;
    for (int e : {kFgcpEncHeading, kFgcpEncSpeed, kFgcpEncCourseL}) encoders[e].Restart();
  }
  for (int w = 0; w < kFgcpWindows; ++w) {
    if (kWindows[w].board == b) holdOff[w] = 0;
  }
  // Drops text left over from the earlier connection, so it cannot join the first bytes of the new
  // one.
  boards[b].lines.Clear();
}

int CLINKFGCP::Open() {
  for (Board b : {kLeft, kRight}) {
    Restart(b);
    // -1 means no stepwise start is under way; InitBoard runs all the steps at once here.
    initStep[b] = -1;
    if (boards[b].Open()) InitBoard(b);
  }
  return 1;
}

// Does one step of a board's start and returns false once none is left. Step 0 sets up the board,
// the next ones blank its windows, and the one after sends the two d commands. The left board thus
// has steps 0 to 5 and the right one 0 to 3. InitBoard runs them in a loop, Frame one at a time.
bool CLINKFGCP::InitStep(Board b, int step) {
  FgcpBoard& board = boards[b];
  if (step == 0) {
    if (board.Send("echo off\n")) board.Send("ver 3\n");
    return true;
  }
  // One blank command (or pair) a step: L heading, altitude, V/S, course R;
  // R course L, IAS/Mach.
  const int blanks = b == kLeft ? 4 : 2;
  if (step <= blanks) {
    const int i = step - 1;
    if (b == kLeft) {
      static constexpr const char* kBlank[4] = {"w string 22    \n", "w string 19      \n",
                                                "w string 13      \n", "w string 10    \n"};
      // Must stay in the same order as kBlank, since one index picks both the command and the
      // window it blanks.
      static constexpr FgcpWindow kWindow[4] = {kFgcpHeading, kFgcpAltitude, kFgcpVs, kFgcpCourseR};
      board.Send(kBlank[i]);
      // Records the window as blank, so SendWindow next sends only a text that is not blank.
      std::memset(sentText[kWindow[i]], ' ', 5);
    } else if (i == 0) {
      board.Send("w string 22    \n");
      std::memset(sentText[kFgcpCourseL], ' ', 5);
    } else {
      if (board.Send("w string 13     \n")) board.Send("w 15 0\n");
      std::memset(sentText[kFgcpSpeed], ' ', 5);
      machPointSent = 0;
    }
    return true;
  }
  if (step == blanks + 1) {
    if (board.Send("d 0 1\n")) board.Send("d 30 1\n");
    return true;
  }
  return false;
}

void CLINKFGCP::InitBoard(Board b) {
  // At start-up, all at once, with the boards' pause after each blank command.
  const int blanks = b == kLeft ? 4 : 2;
  for (int step = 0; boards[b].open && InitStep(b, step); ++step) {
    if (step >= 1 && step <= blanks) Pause();
  }
}

// Reuses the blanking steps alone, without the set-up and d commands around them.
void CLINKFGCP::BlankWindows(Board b, bool pause) {
  const int blanks = b == kLeft ? 4 : 2;
  for (int step = 1; step <= blanks && boards[b].open; ++step) {
    InitStep(b, step);
    if (pause) Pause();
  }
}

int CLINKFGCP::Frame() {
  for (Board b : {kLeft, kRight}) {
    FgcpBoard& board = boards[b];
    if (!board.open) {
      // A board that went away comes back step by step, one step a frame,
      // so that no frame waits for it.
      if (board.Reopen()) {
        Restart(b);
        // The first step goes out in the next frame; until the steps are done the board gets no
        // lamps or windows and is not read.
        initStep[b] = 0;
      }
      continue;
    }
    if (initStep[b] >= 0) {
      // The step number is raised before the result is tested, so the end mark -1 is not
      // overwritten. For the left board step 6 returns false, and normal service begins in that
      // same frame.
      if (!InitStep(b, initStep[b]++)) initStep[b] = -1;
      if (initStep[b] >= 0 || !board.open) continue;
    }
    SendLamps(b);
    ReadBoard(b);
    SendWindows(b);
  }
  return 1;
}

void CLINKFGCP::SendLamps(Board b) {
  if (!block || !boards[b].open) return;
  const CIO_MCP& m = *block;
  // Only a lamp value of exactly 1 lights; any other value counts as off.
  auto bit = [](uint8_t lamp, uint32_t mask) { return lamp == 1 ? mask : 0u; };
  if (b == kLeft) {
    // With only altHldLamp and cmdLamp[0] lit the word is 0x01 | 0x04 = 0x05, sent as "w 0 5".
    lampWords[0] = bit(m.altHldLamp, 0x01) | bit(m.vsLamp, 0x02) | bit(m.cmdLamp[0], 0x04) |
                   bit(m.cwsLamp[0], 0x08) | bit(m.cmdLamp[1], 0x10) | bit(m.cwsLamp[1], 0x20) |
                   bit(m.fdRightMasterLamp, 0x40);
  } else {
    lampWords[1] = bit(m.n1Lamp, 0x01) | bit(m.speedLamp, 0x02) | bit(m.vnavLamp, 0x04) |
                   bit(m.lvlChgLamp, 0x08) | bit(m.hdgSelLamp, 0x10) | bit(m.lnavLamp, 0x20) |
                   bit(m.vorLocLamp, 0x40) | bit(m.appLamp, 0x80);
    lampWords[2] = bit(m.atArmHold, 0x10) | bit(m.atArmLamp, 0x20) | bit(m.fdLeftMasterLamp, 0x1000);
  }
  const int first = b == kLeft ? 0 : 1, last = b == kLeft ? 0 : 2;
  for (int g = first; g <= last; ++g) {
    if (lampWords[g] == sentLampWords[g]) continue;
    // A failed send leaves the sent word as it was, so the lamps still count as changed and are
    // tried again.
    if (!boards[b].Sendf(g == 2 ? "w 30 %X\n" : "w 0 %X\n", lampWords[g])) return;
    sentLampWords[g] = lampWords[g];
  }
}

void CLINKFGCP::ReadBoard(Board b) {
  FgcpBoard& board = boards[b];
  // Routes each report by the board it came from, because the same address means different
  // controls on the two boards: address 6 is course R on the left and heading on the right.
  const FgcpLineReader::Take decode = [this, b](int32_t address, uint32_t value) {
    lastAddress = address;
    lastValue = value;
    if (b == kLeft) {
      DecodeL(address, value);
    } else {
      DecodeR(address, value);
    }
  };
  board.Read([&board, &decode](const uint8_t* data, int length) { board.lines.Add(data, length, decode); });
}

void CLINKFGCP::SendWindows(Board b) {
  for (int w = 0; w < kFgcpWindows; ++w) {
    if (kWindows[w].board == b) SendWindow(b, static_cast<FgcpWindow>(w));
  }
  // The Mach point is a command of its own beside the speed window, sent after the right board's
  // windows and recorded only when the send succeeds.
  if (b == kRight && block && boards[b].open && block->machShown != machPointSent) {
    const uint8_t shown = block->machShown ? 1 : 0;
    if (boards[b].Sendf("w 15 %d\n", shown)) machPointSent = block->machShown;
  }
}

void CLINKFGCP::SendWindow(Board b, FgcpWindow w) {
  if (!block || !boards[b].open) return;
  const WindowSpec& spec = kWindows[w];
  const char* source = w == kFgcpCourseR    ? block->courseRWindow
                       : w == kFgcpHeading  ? block->headingWindow
                       : w == kFgcpAltitude ? block->altitudeWindow
                       : w == kFgcpVs       ? block->vsWindow
                       : w == kFgcpCourseL  ? block->courseLWindow
                                            : block->speedWindow;
  char* text = windowText[w];
  // Clearing all six bytes leaves a terminator behind the characters, which strtol and %s below
  // need.
  std::memset(text, 0, 6);
  // A text the model has not written yet (or any character a board cannot
  // show) reads as blank.
  for (int i = 0; i < spec.chars; ++i) text[i] = source[i] >= ' ' && source[i] <= '~' ? source[i] : ' ';
  // One character decides for the whole window: a course whose third character is a space is
  // blanked entirely, even if digits stand before it.
  const bool blank = text[spec.blankAt] == ' ';
  if (blank) std::memset(text, ' ', static_cast<size_t>(spec.chars));
  // The whole text counts: a V/S of -800 after +800 differs in its sign code.
  if (std::memcmp(text, sentText[w], static_cast<size_t>(spec.chars)) != 0 && holdOff[w] < 1) {
    bool sent = false;
    if (spec.number && blank) {
      sent = boards[b].Send(spec.blank);
    } else if (spec.number) {
      // Base 10 is given explicitly so leading zeros are harmless: "045" is read as 45 and sent as
      // "045" again by %03d.
      sent = boards[b].Sendf(spec.shown, static_cast<int>(std::strtol(text, nullptr, 10)));
    } else {
      sent = boards[b].Sendf(spec.shown, text);
    }
    // On failure neither the text nor the hold-off changes, so the window is tried again in the
    // next frame.
    if (sent) {
      std::memcpy(sentText[w], text, 6);
      holdOff[w] = spec.holdOff;
    }
  }
  // Also counts down in the frame of the send. A hold-off of 3 drops to 2 at once, then to 1 and 0
  // in the next two frames, so a new text can go out in the third frame after the send.
  if (holdOff[w] > 0) --holdOff[w];
}

void CLINKFGCP::Count(FgcpEncoderIndex e, uint32_t position) {
  // Report is called before the block is tested, so the encoder follows the knob's position even
  // without a block.
  const int32_t step = encoders[e].Report(position);
  if (!step || !block) return;
  CIO_MCP& m = *block;
  switch (e) {
    case kFgcpEncCourseR:
      m.courseRCount = KnobCountPlus(m.courseRCount, step);
      break;
    case kFgcpEncVs:
      m.vsCount = KnobCountPlus(m.vsCount, step);
      break;
    case kFgcpEncAltitude:
      m.altitudeCount = KnobCountPlus(m.altitudeCount, step);
      break;
    case kFgcpEncHeading:
      m.headingCount = KnobCountPlus(m.headingCount, step);
      break;
    case kFgcpEncSpeed:
      m.speedCount = KnobCountPlus(m.speedCount, step);
      break;
    case kFgcpEncCourseL:
      m.courseLCount = KnobCountPlus(m.courseLCount, step);
      break;
    case kFgcpEncoders:
      break;
  }
}

void CLINKFGCP::DecodeL(int32_t address, uint32_t value) {
  // Each report of address 0 carries the whole set, so a clear bit releases its button: 0x102
  // means cmdA and vs pressed and all the others let go.
  auto bit = [value](uint32_t mask) -> uint8_t { return (value & mask) ? 1 : 0; };
  switch (address) {
    case 0:
      left.altHld = bit(0x001);
      left.cmdA = bit(0x002);
      left.cmdB = bit(0x004);
      left.fdRight = bit(0x008);
      left.altIntv = bit(0x010);
      left.vs = bit(0x100);
      left.cwsA = bit(0x200);
      left.cwsB = bit(0x400);
      left.barUp = bit(0x800);
      left.reported = 1;
      break;
    case 6:
      Count(kFgcpEncCourseR, value);
      break;
    case 7:
      Count(kFgcpEncVs, value);
      break;
    case 8:
      Count(kFgcpEncAltitude, value);
      break;
    default:
      break;
  }
}

void CLINKFGCP::DecodeR(int32_t address, uint32_t value) {
  auto bit = [value](uint32_t mask) -> uint8_t { return (value & mask) ? 1 : 0; };
  switch (address) {
    case 0:
      right.n1 = bit(0x0001);
      right.vnav = bit(0x0002);
      right.hdgSel = bit(0x0004);
      right.vorLoc = bit(0x0008);
      right.fdLeft = bit(0x0010);
      right.spdIntv = bit(0x0020);
      right.speed = bit(0x0100);
      right.lvlChg = bit(0x0200);
      right.lnav = bit(0x0400);
      right.app = bit(0x0800);
      right.changeover = bit(0x1000);
      right.reportedButtons = 1;
      break;
    case 30:
      // The bits do not follow the order of the bank positions: 0x44 sets bank[2], the 20
      // position, together with atArm.
      right.bank[0] = bit(0x08);  // 10
      right.bank[1] = bit(0x10);  // 15
      right.bank[2] = bit(0x04);  // 20
      right.bank[3] = bit(0x20);  // 25
      right.bank[4] = bit(0x02);  // 30
      right.atArm = bit(0x40);
      right.reportedBank = 1;
      break;
    case 6:
      Count(kFgcpEncHeading, value);
      break;
    case 7:
      Count(kFgcpEncSpeed, value);
      break;
    case 8:
      Count(kFgcpEncCourseL, value);
      break;
    default:
      break;
  }
}

int CLINKFGCP::ApplyInputs() {
  if (!block) return 1;
  CIO_MCP& m = *block;
  // A button held on a board is pressed in every frame until it is let go.
  // Switch positions override the screen's, once the board has reported
  // them: a board that has said nothing yet leaves the screen's.
  if (boards[kLeft].open && left.reported) {
    // Buttons are OR-ed in, so a press already in the block from elsewhere survives when the
    // board's own button is up.
    m.altHldButton |= left.altHld;
    m.cmdButton[0] |= left.cmdA;
    m.cmdButton[1] |= left.cmdB;
    m.altIntvButton |= left.altIntv;
    m.vsButton |= left.vs;
    m.cwsButton[0] |= left.cwsA;
    m.cwsButton[1] |= left.cwsB;
    m.fdRightSwitch = left.fdRight;
    // Inverted: the board reports the bar being up, the block holds it as disengaged.
    m.disengageBar = left.barUp ? 0 : 1;
  }
  if (boards[kRight].open && right.reportedButtons) {
    m.n1Button |= right.n1;
    m.vnavButton |= right.vnav;
    m.hdgSelButton |= right.hdgSel;
    m.vorLocButton |= right.vorLoc;
    m.spdIntvButton |= right.spdIntv;
    m.speedButton |= right.speed;
    m.lvlChgButton |= right.lvlChg;
    m.lnavButton |= right.lnav;
    m.appButton |= right.app;
    m.changeoverButton |= right.changeover;
    m.fdLeftSwitch = right.fdLeft;
  }
  // The bank selector and atArm arrive in a report of their own (address 30), so they wait for
  // their own flag and not for the buttons'.
  if (boards[kRight].open && right.reportedBank) {
    m.atArmSwitch = right.atArm;
    for (int i = 0; i < kMcpBankPositions; ++i) m.bank[i] = right.bank[i];
  }
  return 1;
}

int CLINKFGCP::Close() {
  for (Board b : {kLeft, kRight}) {
    FgcpBoard& board = boards[b];
    if (!board.open) continue;
    if (board.Send("w 0 0\n")) board.Send("w 30 0\n");
    // Has to come before the port is closed; the pauses are acceptable here because this is the
    // terminate pass.
    BlankWindows(b, true);
    board.Close();
  }
  return 1;
}
