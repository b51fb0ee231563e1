#pragma once
// CLINKFGCP: the link to a real mode control panel built as two serial
// boards, L and R. Each frame it sends the lamps and window texts of the
// panel's I/O block to the boards as command lines and turns the boards'
// report lines into button presses, switch positions and knob counts in the
// block, where the on-screen panel writes them.
#include <cstdint>

#include "exec/cxeq.h"
#include "io/cio_mcp.h"
#include "io/fgcp_board.h"
#include "io/fgcp_encoder.h"

// The ports, in the user data file's section of the cockpit hardware.
constexpr const char* kFgcpLeftPortKey = "HWR_FGCPL";
constexpr const char* kFgcpRightPortKey = "HWR_FGCPR";
constexpr int kFgcpBaud = 57600;
// The pause after each blank command while the boards open and close, ms.
constexpr int kFgcpBlankPauseMs = 100;

// Windows of the boards, in the order they are sent.
enum FgcpWindow : int {
  kFgcpCourseR,  // L board
  kFgcpHeading,
  kFgcpAltitude,
  kFgcpVs,
  kFgcpCourseL,  // R board
  kFgcpSpeed,
  kFgcpWindows,
};

// Encoders of the boards: L addresses 6-8, R addresses 6-8.
enum FgcpEncoderIndex : int {
  kFgcpEncCourseR,
  kFgcpEncVs,
  kFgcpEncAltitude,
  kFgcpEncHeading,
  kFgcpEncSpeed,
  kFgcpEncCourseL,
  kFgcpEncoders,
};

class CLINKFGCP : public CXEQ {
 public:
  enum Board : int { kLeft, kRight };

  CLINKFGCP(CIO_MCP* block, const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CLINKFGCP() override;

  // Kind 0 Close, 1 Open, 2 Frame; then ApplyInputs. Always 1.
  int Run(int kind, double dt) override;
  void ReadOptions();
  int Open();
  int Frame();
  int Close();
  int ApplyInputs();

  static CLINKFGCP* Instance();

  // Latched inputs: the last reported state of each button and switch.
  struct LeftInputs {
    uint8_t altHld, cmdA, cmdB, fdRight, altIntv, vs, cwsA, cwsB, barUp;
    uint8_t reported;  // address 0 has been reported since the board opened
  };
  struct RightInputs {
    uint8_t n1, vnav, hdgSel, vorLoc, fdLeft, spdIntv, speed, lvlChg, lnav, app, changeover;
    uint8_t bank[kMcpBankPositions];  // 10 ... 30
    uint8_t atArm;
    uint8_t reportedButtons, reportedBank;  // addresses 0 and 30
  };

  FgcpBoard boards[2]{{"L board", kFgcpBaud}, {"R board", kFgcpBaud}};
  uint32_t lampWords[3] = {};  // L group 0, R group 0, R group 30
  uint32_t sentLampWords[3] = {};
  char windowText[kFgcpWindows][6] = {};  // this frame's text of each window
  char sentText[kFgcpWindows][6] = {};    // the text last sent
  int32_t holdOff[kFgcpWindows] = {};     // frames before a window may be sent again
  uint8_t machPointSent = 0;
  FgcpEncoder encoders[kFgcpEncoders];
  LeftInputs left{};
  RightInputs right{};
  int32_t lastAddress = 0;
  uint32_t lastValue = 0;
  // Steps of a board that came back and is being set up, one a frame; -1
  // once it is served.
  int initStep[2] = {-1, -1};
  CIO_MCP* block;

 private:
  // The commands of a board's set-up, step by step; false past the last step.
  bool InitStep(Board b, int step);
  void InitBoard(Board b);
  void BlankWindows(Board b, bool pause);
  void Restart(Board b);
  void SendLamps(Board b);
  void ReadBoard(Board b);
  void SendWindows(Board b);
  void SendWindow(Board b, FgcpWindow w);
  void DecodeL(int32_t address, uint32_t value);
  void DecodeR(int32_t address, uint32_t value);
  void Count(FgcpEncoderIndex e, uint32_t position);
};

void CLINKFGCPreadOptions();
