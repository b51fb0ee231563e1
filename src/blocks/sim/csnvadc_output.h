#pragma once
// Contract of the block that an air-data computer CSNVADC publishes (slot 12
// for computer 1, slot 13 for computer 2). Altitudes in ft (-10000 none),
// speeds in kt, Mach, temperatures in deg C (-99999 none), vertical speed in
// ft/min, pressures in Pa, barometric settings in hPa and inHg; other values
// are -999 when none. While the computer's failure item is active every field
// holds its no-value marker and `failed` is set. The fields keep their order,
// the spare ones included (snapshot files hold the block as laid out here).
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

#pragma pack(push, 1)
struct CSNVADCOutput {
  uint8_t operating;  // 1 while the failure item is not active
  uint8_t spareFlagA;
  uint8_t spareFlagB;
  union {
    uint8_t failed;  // the failure item's active flag while not operating
    uint8_t status;  // the name earlier readers know it by
  };
  uint8_t spareFlagC;
  uint8_t spareFlagD;
  uint8_t spareFlagE;
  uint8_t spareFlagF;
  uint8_t spareFlagG;
  uint8_t overspeed;        // calibrated airspeed above the maximum operating speed
  double pressureAltitude;  // ft, for 29.92 inHg
  union {
    double baroAltitude;  // ft, for barometric setting 1
    double altitude;
  };
  union {
    double machNumber;
    double speedB;
  };
  union {
    double calibratedAirspeed;  // kt
    double speedA;
  };
  union {
    double maxOperatingSpeed;  // kt
    double value42;
  };
  union {
    double maxOperatingMach;
    double value50;
  };
  union {
    double trueAirspeed;  // kt
    double value58;
  };
  union {
    double totalAirTemperature;  // deg C, indicated
    double value66;
  };
  double verticalSpeed;  // ft/min
  union {
    double staticAirTemperature;  // deg C, indicated
    double value82;
  };
  double staticPressureScaled;  // hPa
  double baroAltitude2;         // ft, for barometric setting 2
  double angleOfAttack;         // deg
  double angleOfAttack2;        // deg, copy
  double angleOfAttack3;        // deg, copy
  double baroSettingHpa;        // setting 1
  double baroSettingInHg;       // setting 1
  double baroSetting2Hpa;
  double baroSetting2InHg;
  double pitotPressure;  // Pa, own side's
  uint8_t spareFlagH;
  double ownBaroAltitude;      // ft: computer 1 setting 1, computer 2 setting 2
  double crossBaroAltitude;    // ft: the other setting
  double calibratedAirspeed2;  // kt, copy
  uint8_t ownBaroAltitudeValid;
  uint8_t crossBaroAltitudeValid;
  uint8_t calibratedAirspeedValid;
  double flightPathAngle;  // deg, kept while not operating
  double minimumSpeed;     // kt
  double spareValueA;
  double referenceSpeed;  // kt; -999 on the ground
  int32_t spareWord;
  uint8_t spareFlagI;
  double spareValueB;
  double isaDeviation;  // deg C, rounded
  double spareValueD;   // always -999
  uint8_t spareFlagJ;
  uint8_t spareFlagL;
  uint8_t spareFlagM;
  uint8_t spareFlagK;
  double spareValueC;

  // Its snapshot record: every byte, field by field, in the layout of the
  // file's version. Returns 1.
  int Snap();
};
#pragma pack(pop)
static_assert(sizeof(CSNVADCOutput) == 271);
static_assert(offsetof(CSNVADCOutput, operating) == 0);
static_assert(offsetof(CSNVADCOutput, failed) == 3);
static_assert(offsetof(CSNVADCOutput, status) == 3);
static_assert(offsetof(CSNVADCOutput, spareFlagG) == 8);
static_assert(offsetof(CSNVADCOutput, overspeed) == 9);
static_assert(offsetof(CSNVADCOutput, pressureAltitude) == 10);
static_assert(offsetof(CSNVADCOutput, baroAltitude) == 18);
static_assert(offsetof(CSNVADCOutput, altitude) == 18);
static_assert(offsetof(CSNVADCOutput, machNumber) == 26);
static_assert(offsetof(CSNVADCOutput, speedB) == 26);
static_assert(offsetof(CSNVADCOutput, calibratedAirspeed) == 34);
static_assert(offsetof(CSNVADCOutput, speedA) == 34);
static_assert(offsetof(CSNVADCOutput, maxOperatingSpeed) == 42);
static_assert(offsetof(CSNVADCOutput, value42) == 42);
static_assert(offsetof(CSNVADCOutput, maxOperatingMach) == 50);
static_assert(offsetof(CSNVADCOutput, value50) == 50);
static_assert(offsetof(CSNVADCOutput, trueAirspeed) == 58);
static_assert(offsetof(CSNVADCOutput, value58) == 58);
static_assert(offsetof(CSNVADCOutput, totalAirTemperature) == 66);
static_assert(offsetof(CSNVADCOutput, value66) == 66);
static_assert(offsetof(CSNVADCOutput, verticalSpeed) == 74);
static_assert(offsetof(CSNVADCOutput, staticAirTemperature) == 82);
static_assert(offsetof(CSNVADCOutput, value82) == 82);
static_assert(offsetof(CSNVADCOutput, staticPressureScaled) == 90);
static_assert(offsetof(CSNVADCOutput, baroAltitude2) == 98);
static_assert(offsetof(CSNVADCOutput, angleOfAttack) == 106);
static_assert(offsetof(CSNVADCOutput, angleOfAttack2) == 114);
static_assert(offsetof(CSNVADCOutput, angleOfAttack3) == 122);
static_assert(offsetof(CSNVADCOutput, baroSettingHpa) == 130);
static_assert(offsetof(CSNVADCOutput, baroSettingInHg) == 138);
static_assert(offsetof(CSNVADCOutput, baroSetting2Hpa) == 146);
static_assert(offsetof(CSNVADCOutput, baroSetting2InHg) == 154);
static_assert(offsetof(CSNVADCOutput, pitotPressure) == 162);
static_assert(offsetof(CSNVADCOutput, spareFlagH) == 170);
static_assert(offsetof(CSNVADCOutput, ownBaroAltitude) == 171);
static_assert(offsetof(CSNVADCOutput, crossBaroAltitude) == 179);
static_assert(offsetof(CSNVADCOutput, calibratedAirspeed2) == 187);
static_assert(offsetof(CSNVADCOutput, ownBaroAltitudeValid) == 195);
static_assert(offsetof(CSNVADCOutput, crossBaroAltitudeValid) == 196);
static_assert(offsetof(CSNVADCOutput, calibratedAirspeedValid) == 197);
static_assert(offsetof(CSNVADCOutput, flightPathAngle) == 198);
static_assert(offsetof(CSNVADCOutput, minimumSpeed) == 206);
static_assert(offsetof(CSNVADCOutput, spareValueA) == 214);
static_assert(offsetof(CSNVADCOutput, referenceSpeed) == 222);
static_assert(offsetof(CSNVADCOutput, spareWord) == 230);
static_assert(offsetof(CSNVADCOutput, spareFlagI) == 234);
static_assert(offsetof(CSNVADCOutput, spareValueB) == 235);
static_assert(offsetof(CSNVADCOutput, isaDeviation) == 243);
static_assert(offsetof(CSNVADCOutput, spareValueD) == 251);
static_assert(offsetof(CSNVADCOutput, spareFlagJ) == 259);
static_assert(offsetof(CSNVADCOutput, spareFlagL) == 260);
static_assert(offsetof(CSNVADCOutput, spareFlagM) == 261);
static_assert(offsetof(CSNVADCOutput, spareFlagK) == 262);
static_assert(offsetof(CSNVADCOutput, spareValueC) == 263);

template <>
struct ModuleSlot<kSlotCSNVADC1> {
  using Output = CSNVADCOutput;
};

template <>
struct ModuleSlot<kSlotCSNVADC2> {
  using Output = CSNVADCOutput;
};
