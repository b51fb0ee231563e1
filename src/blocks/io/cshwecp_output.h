#pragma once
// CSHWECPOutput: the block that the EFIS control panel model CSHWECP publishes
// (slot 40). The FMC reads the PLN flag, the air data and the display
// electronics read the rest by field position: offsets are fixed.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSHWECPOutput {
  uint8_t baroStd = 0;  // baro standard selected
  uint8_t tfc = 0;
  uint8_t pos = 0;
  uint8_t terr = 0;
  int32_t minimumsBaro = 0;  // 1 BARO, 0 RADIO
  int32_t leftPointer = 0;   // 1 VOR, 2 ADF, 0 OFF
  int32_t rightPointer = 0;
  uint8_t modeMap = 0, modeVor = 0, modeApp = 0;
  uint8_t selector = 0;  // mode selector at PLN
  uint8_t vorCentred = 0, appCentred = 0;
  uint8_t operating = 0;  // on, not failed, not in the self-test
  uint8_t spare23 = 0;
  uint8_t pointers = 0;  // either pointer switch not OFF
  uint8_t sta = 0, wpt = 0, arpt = 0;
  uint8_t spare28[3] = {};
  uint8_t spare31 = 0;
  uint8_t ctr = 0;
  int32_t statusA = 0;  // 0 off, 2 self-test, 3 normal
  int16_t spare37 = 0;
  uint8_t data = 0;
  uint8_t spare40 = 0;
  uint8_t wxr = 0;
  uint8_t testComplete = 0;
  uint8_t rangeTo320[7] = {};  // 5 ... 320 nm
  int32_t statusB = 0;
  uint8_t inHgUnits = 0, hPaUnits = 0;
  uint8_t mtrs = 0, fpv = 0, mtrsAgain = 0, wxrAgain = 0;
  uint8_t range[8] = {};  // 5 ... 640 nm
  int16_t statusC = 0;    // 0 off or failed, 2 self-test, 3 normal
  float baroKpa = 0;      // kPa, current reference
  float baroSetting = 0;  // inHg, current reference
  float baroHpa = 0;      // hPa
  float preselectInHg = 0, preselectKpa = 0, preselectHpa = 0;
  uint8_t preselectStarted = 0;
  int32_t radioMinimums = 0, baroMinimums = 0;  // ft
  float radioMinimumsReal = 0, baroMinimumsReal = 0;
  uint8_t minimumsChanged = 0;
  int32_t minimumsCount = 0;  // this step's count
  int32_t units = 0;          // 1 hPa, 0 inHg
  uint8_t minsRstPulse = 0;
};
#pragma pack(pop)
static_assert(offsetof(CSHWECPOutput, selector) == 19);
static_assert(offsetof(CSHWECPOutput, statusA) == 33);
static_assert(offsetof(CSHWECPOutput, rangeTo320) == 43);
static_assert(offsetof(CSHWECPOutput, statusC) == 68);
static_assert(offsetof(CSHWECPOutput, baroSetting) == 74);
static_assert(offsetof(CSHWECPOutput, preselectStarted) == 94);
static_assert(sizeof(CSHWECPOutput) == 121);

template <>
struct ModuleSlot<kSlotCSHWECP> {
  using Output = CSHWECPOutput;
};
