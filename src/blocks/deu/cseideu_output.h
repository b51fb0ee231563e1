#pragma once
// Contract of the block that the display electronics unit CSEIDEU publishes
// (slot 46). The weather radar reads the EFIS panel bytes; the unit reads its
// own block back a frame later. Bytes no field names are never written.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

constexpr size_t kDeuRangeFlags = 8;
constexpr size_t kDeuEfisSwitches = 11;
constexpr size_t kDeuEfisBytes = 14;

#pragma pack(push, 1)
// A byte with its 16-bit data-word status.
struct DeuByteWord {
  uint8_t value;
  int16_t status;
};
// A 32-bit value with its 16-bit data-word status.
struct DeuFloatWord {
  float value;
  int16_t status;
};

struct CSEIDEUOutput {
  uint8_t unitValid;  // the unit is powered and not failed
  uint8_t reserved1[127];
  int16_t efisWord;  // first EFIS panel group
  union {
    uint8_t efisSwitches[kDeuEfisSwitches];
    struct {
      uint8_t efisSwitch0, efisSwitch1;
      uint8_t weatherDisplay;  // weather shown on a display
      uint8_t efisSwitch3to10[8];
    };
  };
  int32_t efisStatus1;
  union {
    uint8_t efisBytes[kDeuEfisBytes];  // second EFIS panel group
    struct {
      uint8_t efisBytes0to5[6];
      // Weather-radar display range selected: 5, 10, 20, 40, 80, 160, 320, 640 NM.
      uint8_t rangeFlags[kDeuRangeFlags];
    };
  };
  int16_t efisStatus2;
  uint8_t switchA[3];  // first no-source switch input: 0 or 2, 1, 3
  int16_t switchAStatus;
  uint8_t switchB[3];
  int16_t switchBStatus;
  uint8_t switchC[3];  // 0, 1, 2
  int16_t switchCStatus;
  uint8_t reserved176[2];
  uint8_t failBytes[2];
  uint8_t engineRunning[2];  // engines 1 and 2, written by the engine preparation
  DeuByteWord dataBytes[14];
  DeuByteWord stallTrailer[2];
  DeuFloatWord fccLast[2];
  uint8_t engineNotRunning[2];
  int16_t extraFailStatus;
  float engineValues[6];
  uint8_t reserved270[2];
  uint8_t powered2;
  uint8_t unitFailure;
  int32_t failCount;
  uint8_t reserved278[5];
  uint8_t failA34;  // third and fourth copies of failure item A both set
  uint8_t reserved284[165];
  uint8_t failCopies[4];  // first two copies of failure item A, the two extra failure copies

  int Snap();
};
#pragma pack(pop)
static_assert(offsetof(CSEIDEUOutput, efisWord) == 128);
static_assert(offsetof(CSEIDEUOutput, efisSwitches) == 130);
static_assert(offsetof(CSEIDEUOutput, weatherDisplay) == 132);
static_assert(offsetof(CSEIDEUOutput, efisStatus1) == 141);
static_assert(offsetof(CSEIDEUOutput, efisBytes) == 145);
static_assert(offsetof(CSEIDEUOutput, rangeFlags) == 151);
static_assert(offsetof(CSEIDEUOutput, efisStatus2) == 159);
static_assert(offsetof(CSEIDEUOutput, switchA) == 161);
static_assert(offsetof(CSEIDEUOutput, switchAStatus) == 164);
static_assert(offsetof(CSEIDEUOutput, switchB) == 166);
static_assert(offsetof(CSEIDEUOutput, switchC) == 171);
static_assert(offsetof(CSEIDEUOutput, switchCStatus) == 174);
static_assert(offsetof(CSEIDEUOutput, failBytes) == 178);
static_assert(offsetof(CSEIDEUOutput, engineRunning) == 180);
static_assert(offsetof(CSEIDEUOutput, dataBytes) == 182);
static_assert(offsetof(CSEIDEUOutput, stallTrailer) == 224);
static_assert(offsetof(CSEIDEUOutput, fccLast) == 230);
static_assert(offsetof(CSEIDEUOutput, engineNotRunning) == 242);
static_assert(offsetof(CSEIDEUOutput, extraFailStatus) == 244);
static_assert(offsetof(CSEIDEUOutput, engineValues) == 246);
static_assert(offsetof(CSEIDEUOutput, powered2) == 272);
static_assert(offsetof(CSEIDEUOutput, unitFailure) == 273);
static_assert(offsetof(CSEIDEUOutput, failCount) == 274);
static_assert(offsetof(CSEIDEUOutput, failA34) == 283);
static_assert(offsetof(CSEIDEUOutput, failCopies) == 449);
static_assert(sizeof(CSEIDEUOutput) == 453);

// The part of the block from the extra-failure status on, which the input
// stage copies back as the record standing for the other side's unit.
constexpr size_t kDeuCrossRecordStart = offsetof(CSEIDEUOutput, extraFailStatus);
constexpr size_t kDeuCrossRecordSize = offsetof(CSEIDEUOutput, failCopies) - kDeuCrossRecordStart;
static_assert(kDeuCrossRecordSize == 205);

template <>
struct ModuleSlot<kSlotCSEIDEU> {
  using Output = CSEIDEUOutput;
};
