#pragma once
// The mode control panel's I/O block: the mailbox that the panel model, the
// on-screen panel and the hardware link share. Buttons are bytes set by a
// press and consumed by the model; knobs are click counts the model adds up
// and zeroes; switches hold their position. The model writes back the lamps
// and the window texts.
#include <climits>
#include <cstddef>
#include <cstdint>

#include "exec/snap_participant.h"

// Widths of the window texts (characters without terminator; a blank window
// is all spaces).
constexpr int kMcpSpeedWindowChars = 4;
constexpr int kMcpHeadingWindowChars = 3;
constexpr int kMcpVsWindowChars = 5;
constexpr int kMcpAltitudeWindowChars = 5;
constexpr int kMcpCourseWindowChars = 3;

// First character of the V/S window: the sign code.
constexpr char kMcpVsSignUp = 'E';
constexpr char kMcpVsSignDown = '1';

// The bank-angle selector's positions, deg, in the order of the block's bytes.
constexpr int kMcpBankPositions = 5;
constexpr uint8_t kMcpBankAngles[kMcpBankPositions] = {10, 15, 20, 25, 30};

#pragma pack(push, 1)
struct CioMcpFields {
  // Buttons: 1 while pressed (on-screen panel, link); the model consumes them.
  uint8_t n1Button = 0;
  uint8_t speedButton = 0;
  uint8_t changeoverButton = 0;  // C/O: speed changeover IAS/Mach
  uint8_t spdIntvButton = 0;
  uint8_t altIntvButton = 0;
  uint8_t lnavButton = 0;
  uint8_t vnavButton = 0;
  uint8_t lvlChgButton = 0;
  uint8_t hdgSelButton = 0;
  uint8_t vsButton = 0;
  uint8_t altHldButton = 0;
  uint8_t vorLocButton = 0;
  uint8_t appButton = 0;
  uint8_t cmdButton[2] = {};  // CMD A, CMD B
  uint8_t cwsButton[2] = {};  // CWS A, CWS B
  // Switches: hold their position.
  uint8_t bank[kMcpBankPositions] = {};  // 10, 15, 20, 25, 30 deg: exactly one is 1
  uint8_t fdLeftSwitch = 0;              // 1 = ON
  uint8_t fdRightSwitch = 0;
  uint8_t atArmSwitch = 0;  // 1 = ARM
  // Knobs: detents turned since the model last ran (+ = increase, V/S up).
  int32_t speedCount = 0;
  int32_t headingCount = 0;
  int32_t vsCount = 0;
  int32_t altitudeCount = 0;
  int32_t courseLCount = 0;
  int32_t courseRCount = 0;
  uint8_t disengageBar = 0;  // 1 = bar down: the autopilot is not engaged
  // Lamps (model): 1 lit.
  uint8_t n1Lamp = 0;
  uint8_t speedLamp = 0;
  uint8_t lnavLamp = 0;
  uint8_t vnavLamp = 0;
  uint8_t lvlChgLamp = 0;
  uint8_t hdgSelLamp = 0;
  uint8_t vsLamp = 0;
  uint8_t altHldLamp = 0;
  uint8_t vorLocLamp = 0;
  uint8_t appLamp = 0;
  uint8_t cmdLamp[2] = {};  // CMD A, CMD B
  uint8_t cwsLamp[2] = {};  // CWS A, CWS B
  uint8_t fdLeftMasterLamp = 0;
  uint8_t fdRightMasterLamp = 0;
  uint8_t atArmLamp = 0;
  uint8_t atArmHold = 0;  // 1 while the thrust computer holds the A/T ARM switch in ARM
  // Windows (model).
  char speedWindow[kMcpSpeedWindowChars] = {};  // IAS, or Mach x 1000 while machShown
  uint8_t machShown = 0;
  char headingWindow[kMcpHeadingWindowChars] = {};
  char vsWindow[kMcpVsWindowChars] = {};  // sign code, then the magnitude
  char altitudeWindow[kMcpAltitudeWindowChars] = {};
  char courseLWindow[kMcpCourseWindowChars] = {};
  char courseRWindow[kMcpCourseWindowChars] = {};
  int32_t spareInteger = 0;  // 100 every frame
  float spareReal = 0.0f;    // 0.0 every frame
  // Options (model), for the on-screen panel.
  uint8_t spdIntvFitted = 0;
  uint8_t altIntvFitted = 0;
  uint8_t cwsCovered[2] = {};  // CWS A, CWS B buttons under a cover
  uint8_t atArmFree = 0;       // 1: the A/T ARM switch stays in ARM without the hold
};
#pragma pack(pop)
static_assert(offsetof(CioMcpFields, bank) == 17);
static_assert(offsetof(CioMcpFields, speedCount) == 25);
static_assert(offsetof(CioMcpFields, disengageBar) == 49);
static_assert(offsetof(CioMcpFields, atArmHold) == 67);
static_assert(offsetof(CioMcpFields, speedWindow) == 68);
static_assert(offsetof(CioMcpFields, spareInteger) == 92);
static_assert(sizeof(CioMcpFields) == 105);

// A knob count with turns added, held to the count's range: counts are taken
// every frame, but a flood of encoder reports must not wrap one.
inline int32_t KnobCountPlus(int32_t count, int64_t turns) {
  constexpr int64_t kLeast = INT32_MIN, kMost = INT32_MAX;
  if (turns > kMost - count) return static_cast<int32_t>(kMost);
  if (turns < kLeast - count) return static_cast<int32_t>(kLeast);
  return static_cast<int32_t>(count + turns);
}

class CIO_MCP : public CSnapParticipant, public CioMcpFields {
 public:
  explicit CIO_MCP(const char* registrationName);
  int Snap() override;
};
