#pragma once
// The weather-radar control panel's I/O block: the mode buttons of both
// halves and the shared TEST button (held 1, free 0), the knob clicks not yet
// applied, and the gain-uncalibrated lamps the model writes.
#include <cstddef>
#include <cstdint>

#include "exec/snap_participant.h"

// Radar modes as the panel publishes them.
enum WrpMode : int32_t { kWrpWxT = 0, kWrpWx = 1, kWrpMap = 2, kWrpIdnt = 3, kWrpTfr = 4, kWrpTest = 5 };

#pragma pack(push, 1)
struct CioWrpFields {
  // Per half, in the order WX+T, WX, MAP, IDNT, TFR; the halves start with WX+T held.
  uint8_t left[5] = {1, 0, 0, 0, 0};
  uint8_t right[5] = {1, 0, 0, 0, 0};
  uint8_t test = 0;
  int32_t tiltSteps[2] = {7, 7};  // left, right; + = up
  int32_t gainSteps[2] = {};
  uint8_t uncalibratedLamp[2] = {};
  int32_t constant = 0;  // 100 every frame
};
#pragma pack(pop)
static_assert(offsetof(CioWrpFields, tiltSteps) == 11);
static_assert(sizeof(CioWrpFields) == 33);

class CIO_WRP_VUSK : public CSnapParticipant, public CioWrpFields {
 public:
  explicit CIO_WRP_VUSK(const char* registrationName);
  int Snap() override;
};
