#pragma once
// The EFIS control panel's I/O block: switch and selector positions, the
// momentary buttons and the two knob counts that the on-screen panel writes,
// and the options the model hands the panel.
#include <cstddef>
#include <cstdint>

#include "exec/snap_participant.h"

// The map ranges of the range selector, nm, in the order of the block's bytes.
constexpr int kEcpRanges = 8;
constexpr int32_t kEcpRangeMiles[kEcpRanges] = {5, 10, 20, 40, 80, 160, 320, 640};
constexpr int kEcpTooltipChars = 50;

#pragma pack(push, 1)
struct CioEcpFields {
  uint8_t minimumsBaro = 0;  // minimums reference: 0 RADIO, 1 BARO
  uint8_t minsRstButton = 0;
  int32_t minimumsCount = 0;  // clicks since the last step, + = increase
  uint8_t fpvButton = 0;      // the ninth map-option button (flight path vector)
  uint8_t mtrsButton = 0;
  uint8_t baroHpa = 0;  // baro units: 0 inHg, 1 hPa
  uint8_t baroStdButton = 0;
  int32_t baroCount = 0;
  uint8_t leftVor = 0, leftOff = 0, leftAdf = 0;
  uint8_t rightVor = 0, rightOff = 0, rightAdf = 0;
  uint8_t map = 0, vor = 0, app = 0, pln = 0;
  uint8_t ctrButton = 0;
  uint8_t range[kEcpRanges] = {};  // 5 ... 640 nm
  uint8_t tfcButton = 0;
  uint8_t wxrButton = 0, staButton = 0, wptButton = 0, arptButton = 0, dataButton = 0, posButton = 0,
          terrButton = 0;
  uint8_t adf1Inop = 0, adf2Inop = 0;  // options, rewritten every step
  int32_t level = 0;                   // 100 every step
  int32_t initialLeftSwitch = 0;       // options: 0 OFF, 1 VOR, 2 ADF
  int32_t initialRightSwitch = 0;
  int32_t initialRange = 0;         // nm
  int32_t initialMinimumsBaro = 0;  // non-zero = BARO
  uint8_t tooltipFlag = 0;          // the instructor station asks for tooltips
  char tooltipText[kEcpTooltipChars] = {};
};
#pragma pack(pop)
static_assert(offsetof(CioEcpFields, fpvButton) == 6);
static_assert(offsetof(CioEcpFields, baroCount) == 10);
static_assert(offsetof(CioEcpFields, range) == 25);
static_assert(offsetof(CioEcpFields, level) == 43);
static_assert(sizeof(CioEcpFields) == 114);

class CIO_ECP : public CSnapParticipant, public CioEcpFields {
 public:
  explicit CIO_ECP(const char* registrationName);
  int Snap() override;
};
