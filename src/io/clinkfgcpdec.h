#pragma once
// CLINKFGCPDEC: the link to a mode control panel built as one serial board
// whose command set writes numbers and single bits ("w dec", "w bit") rather
// than window texts. It serves the same I/O block as CLINKFGCP and reads the
// same report lines. The program registers CLINKFGCP; this link is the one
// to register instead for such a board (docs/mcp-link.md).
#include <cstdint>

#include "exec/cxeq.h"
#include "io/cio_mcp.h"
#include "io/fgcp_board.h"
#include "io/fgcp_encoder.h"

// Its name when registered, and its port: the key of the two-board link's L
// board, since this board is the whole panel.
constexpr const char* kFgcpDecName = "FGCPDEC";
constexpr const char* kFgcpDecPortKey = "HWR_FGCPL";
constexpr int kFgcpDecBaud = 19200;

// The board's displays, in the order they are sent.
enum FgcpDecDisplay : int {
  kDecCourseL,
  kDecSpeed,
  kDecHeading,
  kDecAltitude,
  kDecVs,
  kDecCourseR,
  kDecDisplays,
};

class CLINKFGCPDEC : public CXEQ {
 public:
  CLINKFGCPDEC(CIO_MCP* block, const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CLINKFGCPDEC() override;

  // Kind 0 Close and kind 2 Frame while open, kind 1 Open; then, while
  // open, ApplyInputs. Always 1.
  int Run(int kind, double dt) override;
  void ReadOptions();
  int Open();
  int Frame();
  int Close();
  int ApplyInputs();
  // "w bit group bit value" for bit number n (docs/mcp-link.md).
  void WriteBit(int n, int value);

  static CLINKFGCPDEC* Instance();

  struct Inputs {
    uint8_t bank[kMcpBankPositions];  // 10 ... 30
    uint8_t barUp, cwsB, cmdB, cwsA, cmdA, vs, altHld, app, vorLoc, lnav;
    uint8_t lvlChg, vnav, hdgSel, spdIntv, altIntv, speed, n1, atArm, fdRight, fdLeft, changeover;
    uint8_t reported[2];  // addresses 0 and 1 reported since the board opened
  };

  FgcpBoard board{"board", kFgcpDecBaud};
  int32_t value[kDecDisplays] = {};
  int32_t sentValue[kDecDisplays] = {-1, -1, -1, -1, -1, -1};
  uint8_t blank[kDecDisplays] = {};
  int32_t lampWord0 = 0, bitLamps = 0, lampWord10 = 0;
  int32_t sentLampWord0 = -1, sentBitLamps = -1, sentLampWord10 = -1;
  FgcpEncoder encoders[6];  // addresses 2-7: course R, V/S, altitude, heading, speed, course L
  Inputs latched{};
  int32_t lastAddress = 0;
  uint32_t lastValue = 0;
  int initStep = -1;  // a board that came back: its set-up, one step a frame
  CIO_MCP* block;

 private:
  void InitBoard();
  void Restart();
  void SendDisplays();
  void SendLamps();
  void ReadBoard();
  void Decode(int32_t address, uint32_t value);
};

void CLINKFGCPDECreadOptions();
