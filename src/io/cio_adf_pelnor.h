#pragma once
// The ADF control panel's I/O block, shared by its panel model and its
// on-screen panel: per receiver (L = ADF 1, R = ADF 2) the knob counts, TEST
// button and mode switch, the tone switch; the model writes back the digit
// codes, decimal points and mode flags.
#include <cstddef>
#include <cstdint>

#include "exec/snap_participant.h"

constexpr int kAdfDigits = 5;
constexpr uint8_t kAdfDigitBlank = 10;

// Mode switch positions; the tone switch's are OFF 0, L 1, R 2.
constexpr int32_t kAdfModeOff = 0;
constexpr int32_t kAdfModeAnt = 1;
constexpr int32_t kAdfModeAdf = 2;

#pragma pack(push, 1)
struct CioAdfPelnorFields {
  int32_t outerCount[2] = {};   // 100 kHz detents since the model last ran (L, R)
  int32_t middleCount[2] = {};  // 10 kHz detents
  int32_t innerCount[2] = {};   // 0.5 kHz detents
  uint8_t testButton[2] = {};   // 1 while pressed
  int32_t mode[2] = {};         // OFF, ANT, ADF
  int32_t toneSwitch = 0;
  uint8_t adfFlag[2] = {};  // 1 when the mode is ADF
  uint8_t antFlag[2] = {};  // 1 when the mode is ANT
  uint8_t digits[2][kAdfDigits] = {};
  uint8_t point[2] = {};
  int32_t spareInteger = 0;  // 100 every frame
  float spareReal = 0.0f;    // 100.0 every frame
  int32_t initialMode[2] = {};
};
#pragma pack(pop)
static_assert(offsetof(CioAdfPelnorFields, testButton) == 24);
static_assert(offsetof(CioAdfPelnorFields, digits) == 42);
static_assert(sizeof(CioAdfPelnorFields) == 70);

class CIO_ADF_PELNOR : public CSnapParticipant, public CioAdfPelnorFields {
 public:
  explicit CIO_ADF_PELNOR(const char* registrationName);
  int Snap() override;
};
