#pragma once
// A navigation control panel's I/O block, shared by its panel model and its
// on-screen panel: the knob counts and buttons the panel leaves, the window
// texts the model writes back.
#include <cstddef>
#include <cstdint>

#include "exec/snap_participant.h"

// Characters of each frequency window (no terminator).
constexpr int kNavWindowChars = 5;

#pragma pack(push, 1)
struct CioNavFields {
  int32_t innerCount = 0;      // 0.05 MHz detents since the model last ran
  int32_t outerCount = 0;      // 1 MHz detents
  uint8_t testButton = 0;      // 1 while pressed
  uint8_t transferButton = 0;  // 1 while pressed
  char activeWindow[kNavWindowChars] = {};
  uint8_t activePoint = 0;  // 1 = lit
  char standbyWindow[kNavWindowChars] = {};
  uint8_t standbyPoint = 0;
  int32_t spareInteger = 0;  // 100 every frame
  float spareReal = 0.0f;    // 0.0 every frame
};
#pragma pack(pop)
static_assert(offsetof(CioNavFields, testButton) == 8);
static_assert(offsetof(CioNavFields, activeWindow) == 10);
static_assert(offsetof(CioNavFields, standbyWindow) == 16);
static_assert(sizeof(CioNavFields) == 30);

class CIO_NAV : public CSnapParticipant, public CioNavFields {
 public:
  explicit CIO_NAV(const char* registrationName);
  int Snap() override;
};
