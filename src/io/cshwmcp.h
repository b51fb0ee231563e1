#pragma once
// CSHWMCP: the mode control panel's model. Every frame it takes the buttons,
// switches and knob counts that the on-screen panel and the hardware link
// left in the panel's I/O block, applies the knob counts to the current
// targets of the master flight-control computer, and publishes the targets
// with the frame's button and knob events for the flight-control computers;
// it writes back the lamps the computers ask for and the window texts.
#include <cstdint>

#include "blocks/io/cshwmcp_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "io/cio_mcp.h"
#include "lib/data_words.h"

// Options of "options.dat" (docs/mcp-panel.md); 1 switches each on, any
// other value or an absent key leaves it off.
constexpr const char* kMcpOptionSection = "MCP";
constexpr const char* kMcpSpdIntvFittedKey = "SPD_INTV_FITTED";
constexpr const char* kMcpAltIntvFittedKey = "ALT_INTV_FITTED";
constexpr const char* kMcpCwsACoveredKey = "CWS_A_COVERED";
constexpr const char* kMcpCwsBCoveredKey = "CWS_B_COVERED";
constexpr const char* kMcpAtArmFreeKey = "AT_ARM_FREE";

// Targets after a reset.
constexpr int32_t kMcpResetIas = 100;        // kt
constexpr float kMcpResetMach = 0.60f;       //
constexpr int32_t kMcpResetAltitude = 5000;  // ft
constexpr uint8_t kMcpResetBankLimit = 30;   // deg

// Speed knob: the floors, the Mach change per count, and the ceilings used
// when the air-data computer gives none. The air-data maximum operating
// speed and Mach are taken as ceilings only between the floor and the bound.
constexpr int32_t kMcpIasFloor = 100;           // kt
constexpr int32_t kMcpIasDefaultCeiling = 340;  // kt
constexpr double kMcpIasCeilingBound = 500.0;   // kt
constexpr float kMcpMachFloor = 0.60f;
constexpr float kMcpMachDefaultCeiling = 0.82f;
constexpr double kMcpMachCeilingBound = 1.0;
constexpr float kMcpMachStep = 0.01f;
// Altitude knob: feet a count, and the range.
constexpr int32_t kMcpAltitudeStep = 100;   // ft
constexpr int32_t kMcpAltitudeMax = 50000;  // ft
// V/S wheel: the steps (small below 1000 ft/min) and the range.
constexpr int32_t kMcpVsSmallStep = 50;     // ft/min
constexpr int32_t kMcpVsLargeStep = 100;    // ft/min
constexpr int32_t kMcpVsSmallBelow = 1000;  // ft/min
constexpr int32_t kMcpVsMin = -7900;        // ft/min
constexpr int32_t kMcpVsMax = 6000;         // ft/min
// Written into the block every frame; nobody reads them.
constexpr int32_t kMcpSpareInteger = 100;

// The lamps the model copies, in the order of its state.
enum McpLamp : int {
  kMcpLampN1,
  kMcpLampSpeed,
  kMcpLampLnav,
  kMcpLampVnav,
  kMcpLampLvlChg,
  kMcpLampHdgSel,
  kMcpLampVs,
  kMcpLampAltHld,
  kMcpLampVorLoc,
  kMcpLampApp,
  kMcpModeLamps,  // the ten mode lamps above come from the master computer's word
};

class CSHWMCP : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSHWMCPOutput;

  // Filled by the input stage every pass.
  struct Inputs {
    uint8_t power[4] = {};                  // 1 every pass: the panel is always powered
    uint8_t atArmHold = 0;                  // the thrust computer holds the A/T ARM switch
    uint8_t machMode = 0;                   // master computer: the speed target is a Mach number
    float machTarget = 0;                   // master computer
    int32_t iasTarget = 0;                  // kt, master computer
    uint8_t speedBlank = 0;                 // master computer: the speed comes from the automatic source
    int32_t headingTarget = 0;              // deg, master computer
    uint8_t vsWindowOpen = 0;               // master computer
    float vsTarget = 0;                     // ft/min, master computer
    int32_t altitudeTarget = 0;             // ft, master computer
    float machCeilingSource = 0;            // air-data computer 1's maximum operating Mach
    float iasCeilingSource = 0;             // kt, and speed
    uint8_t fccMaster[2] = {};              // each computer's master flag
    uint8_t modeLamps[kMcpModeLamps] = {};  // lamps the master computer asks for
    uint8_t cmdLamps[2] = {};               // CMD A from computer 1, CMD B from computer 2
    uint8_t cwsLamps[2] = {};               // CWS A from computer 1, CWS B from computer 2
    int32_t spareInteger = 0;
    CDWDOUBLE passThrough[2];  // each computer's flap value, status 0
    uint8_t options[5] = {};   // SPD INTV fitted, ALT INTV fitted, CWS A, CWS B covered, A/T ARM free
  };

  CSHWMCP(CIO_MCP* block, const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CSHWMCP() override;

  // Kind 1 Reset, kind 2 Step, then always Publish; returns 1.
  int Run(int kind, double dt) override;
  int Reset();
  int Step();
  int Publish();
  int Snap() override;

  void ReadInputs();

  // The knob rules; n is the frame's count, never 0.
  void TurnCourse(int32_t& course, int32_t n);
  void TurnSpeed(int32_t n);
  void TurnHeading(int32_t n);
  void TurnAltitude(int32_t n);
  void TurnVerticalSpeed(int32_t n);
  // The window texts from the targets.
  void WriteWindows();

  // The model of the pre-frame callback (the last one constructed).
  static CSHWMCP* Instance();

  // The model's state, in the order the snapshot record counts it.
  float selectedMach = kMcpResetMach;
  int32_t courseL = 0;                           // deg
  int32_t selectedIas = kMcpResetIas;            // kt
  float machCeiling = kMcpMachDefaultCeiling;    // the last the speed knob used
  int32_t selectedHeading = 0;                   // deg
  int32_t selectedAltitude = kMcpResetAltitude;  // ft
  int32_t courseR = 0;                           // deg
  int32_t selectedVs = 0;                        // ft/min
  uint8_t courseLBlank = 0, iasBlank = 0, machBlank = 0, headingBlank = 0, altitudeBlank = 0,
          courseRBlank = 0, vsBlank = 1;
  uint8_t machMode = 0;
  uint32_t lampWord = 0;                   // the fourteen lamps asked for last, in the computers' bits
  uint8_t bankLimit = kMcpResetBankLimit;  // deg
  uint8_t fdLeftSwitch = 0, fdRightSwitch = 0, atArmSwitch = 0;
  uint8_t atArmHold = 0;
  char vsSign = ' ';  // the sign code the V/S window shows
  uint32_t switchEvents = 0;
  int16_t knobEvents = 0;
  uint8_t n1Lamp = 0;
  int32_t speedCount = 0;  // the knob counts taken in the last step
  uint8_t speedLamp = 0;
  int32_t headingCount = 0;
  int32_t vsCount = 0;
  float spareReal = 0;
  int32_t altitudeCount = 0;
  int32_t courseLCount = 0;
  int32_t courseRCount = 0;
  uint8_t lnavLamp = 0;
  int32_t spareInteger = kMcpSpareInteger;
  uint8_t vnavLamp = 0, lvlChgLamp = 0, hdgSelLamp = 0, vsLamp = 0, altHldLamp = 0, vorLocLamp = 0,
          appLamp = 0, cmdALamp = 0;
  uint32_t publishedSwitchEvents = 0;  // the word of the last publish
  uint8_t cmdBLamp = 0, cwsALamp = 0, cwsBLamp = 0;
  char speedWindowKind = ' ';  // 'I' IAS, 'M' Mach, ' ' blank
  uint8_t fdLeftMasterLamp = 0, fdRightMasterLamp = 0;

  Inputs in;
  Output output{};
  CIO_MCP* block = nullptr;

 private:
  // Air-data limits as the speed knob takes them.
  int32_t IasCeiling() const;
  float MachCeiling() const;
  void SnapOutput();
};

// The model's pre-frame callback.
void CSHWMCPreadInputs();
