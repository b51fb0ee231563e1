#pragma once
// The take-off values the take-off reference and thrust-limit pages share:
// the take-off outside air temperature and the three take-off speeds. One
// object for both CDUs, held by the page manager; the thrust-limit pages
// reach it through TakeoffDataOf.
#include <cstdint>

#include "fms/cdu_page.h"

class CSFMFMC;

constexpr int32_t kTakeoffNoTemperature = -99999;
constexpr int32_t kTakeoffNoSpeed = -999;
// The takeoff temperature's origin.
constexpr uint8_t kOatNone = 0;
constexpr uint8_t kOatFromAirData = 2;
constexpr uint8_t kOatEntered = 3;

// The take-off outside air temperature, whole degrees in both units.
struct TakeoffTemperature {
  int32_t fahrenheit = kTakeoffNoTemperature;
  int32_t celsius = kTakeoffNoTemperature;
  char unit = 0;  // the unit it was entered in, C or F; 0 none
  uint8_t state = kOatNone;
  int32_t previousCelsius = kTakeoffNoTemperature;
  bool Present() const { return celsius != kTakeoffNoTemperature; }
};

class CTAKEOFFDATA : public CduPage {
 public:
  int32_t speeds[3] = {kTakeoffNoSpeed, kTakeoffNoSpeed, kTakeoffNoSpeed};  // kt: first, second, third
  TakeoffTemperature takeoffOat;

  bool AnySpeed() const;
  void DiscardSpeeds();
  void Reset();
};

// The shared take-off values of an FMC; null while the page manager holds none.
CTAKEOFFDATA* TakeoffDataOf(const CSFMFMC& fmc);
