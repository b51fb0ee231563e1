#pragma once
// The inputs of the four round instruments beside a dial format's main
// display, each value followed by its status (3 normal, 1 no computed data,
// 0 failure). The fields carry the names dial_fields.h takes each
// instrument's inputs by; the unit fills them with DEUfillDialInstruments.
#include <cstdint>

struct DialInstrumentFields {
  // Airspeed dial (kt).
  double airspeed = 0.0;
  int16_t airspeedStatus = 0;
  double mach = 0.0;
  int16_t machStatus = 0;
  double speedBug1 = 0.0;
  int16_t speedBug1Status = 0;
  double speedBug2 = 0.0;
  int16_t speedBug2Status = 0;
  double speedBug3 = 0.0;
  int16_t speedBug3Status = 0;
  double speedBug4 = 0.0;
  int16_t speedBug4Status = 0;
  double maximumSpeed = 0.0;
  int16_t maximumSpeedStatus = 0;
  double minimumSpeed = 0.0;
  int16_t minimumSpeedStatus = 0;
  double maxManeuverSpeed = 0.0;
  int16_t maxManeuverSpeedStatus = 0;
  double minManeuverSpeed = 0.0;
  int16_t minManeuverSpeedStatus = 0;
  double manualBugSpeed = 0.0;
  int16_t manualBugSpeedStatus = 0;
  int32_t flapBug1Label = 0;  // 0 no bug
  double flapBug1Speed = 0.0;
  int32_t flapBug2Label = 0;
  double flapBug2Speed = 0.0;
  double selectedSpeed = 0.0;
  int16_t selectedSpeedStatus = 0;
  double selectedMach = 0.0;
  double selectedMachCas = 0.0;  // kt
  int16_t selectedMachStatus = 0;

  // Bearing dial (deg, NM).
  double heading = 0.0;
  int16_t headingStatus = 0;
  uint8_t bearing1IsAdf = 0, bearing1IsVor = 0;
  uint8_t bearing2IsAdf = 0, bearing2IsVor = 0;
  double dme1 = 0.0;
  int16_t dme1Status = 0;
  double dme2 = 0.0;
  int16_t dme2Status = 0;
  double vorBearing1 = 0.0;
  int16_t vorBearing1Status = 0;
  double vorBearing2 = 0.0;
  int16_t vorBearing2Status = 0;
  double adfBearing1 = 0.0;
  int16_t adfBearing1Status = 0;
  double adfBearing2 = 0.0;
  int16_t adfBearing2Status = 0;

  // Altimeter (ft, m) and vertical speed (ft/min).
  double altitude = 0.0;
  int16_t altitudeStatus = 0;
  double baroSettingA = 0.0;
  int16_t baroSettingAStatus = 0;
  double baroSettingB = 0.0;
  int16_t baroSettingBStatus = 0;
  int32_t baroMinimums = 0;
  int16_t baroMinimumsStatus = 0;
  uint8_t baroMinimumsSelected = 0;
  int32_t altitudeMetres = 0;
  int16_t altitudeMetresStatus = 0;
  uint8_t metricSwitch = 0;
  int32_t selectedAltitudeMetres = 0;
  int16_t selectedAltitudeMetresStatus = 0;
  double verticalSpeed = 0.0;
  int16_t verticalSpeedStatus = 0;
};

// The fields that hold a double and its status, and the flags, by name, for
// the tools and tests that set them.
// clang-format off
#define DIAL_INSTRUMENT_WORDS(X) \
  X(airspeed) X(mach) X(speedBug1) X(speedBug2) X(speedBug3) X(speedBug4) X(maximumSpeed) X(minimumSpeed) \
  X(maxManeuverSpeed) X(minManeuverSpeed) X(manualBugSpeed) X(selectedSpeed) X(selectedMach) X(heading) \
  X(dme1) X(dme2) X(vorBearing1) X(vorBearing2) X(adfBearing1) X(adfBearing2) X(altitude) X(baroSettingA) \
  X(baroSettingB) X(verticalSpeed)
#define DIAL_INSTRUMENT_FLAGS(X) \
  X(bearing1IsAdf) X(bearing1IsVor) X(bearing2IsAdf) X(bearing2IsVor) X(baroMinimumsSelected) X(metricSwitch)
// clang-format on
