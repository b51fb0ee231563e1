#pragma once
// How the unit's no-value markers become data-word statuses. Each rule maps
// a value by exact comparison; any other value is normal operation.
#include <cstdint>

#include "lib/data_words.h"

// The markers of each rule: failure warning, then no computed data. A value
// that is no number (NaN or infinite) is a failure under every rule.
constexpr double kDeuFail = -999.0;  // rule S
constexpr double kDeuNoData = -888.0;
constexpr double kDeuTest = -777.0;   // functional test (input stage)
constexpr double kDeuFreqFail = 0.0;  // rule F
constexpr double kDeuFreqNoData = -1.0;
constexpr double kDeuDistFail = -1.0;  // rule D
constexpr double kDeuDistNoData = -2.0;
constexpr double kDeuVertFail = -99999.0;  // rule V
constexpr double kDeuVertNoData = -88888.0;
constexpr double kDeuAltFail = -10000.0;  // rule A
constexpr double kDeuAltNoData = -20000.0;

// Rule S: general values.
DW_SSM DEUstatusS(double value);
// Rule F: frequencies.
DW_SSM DEUstatusF(double value);
// Rule D: distances and times.
DW_SSM DEUstatusD(double value);
// Rule V: vertical speeds, deviations, advisory bands.
DW_SSM DEUstatusV(double value);
// Rule A: altitudes (integer minimums use the same two values).
DW_SSM DEUstatusA(double value);

// Rule I: integer minimums, by the altitude markers.
constexpr int32_t kDeuIntFail = -10000;
constexpr int32_t kDeuIntNoData = -20000;
DW_SSM DEUstatusI(int32_t value);
// Rule W: a status taken from a source word; failure and no data stay, any
// other status is normal operation.
DW_SSM DEUstatusW(DW_SSM source);

// A value that carries neither marker of rule S.
inline bool DEUvalidS(double value) { return value != kDeuFail && value != kDeuNoData; }
// A value that carries neither marker of rule V.
inline bool DEUvalidV(double value) { return value != kDeuVertFail && value != kDeuVertNoData; }

// A value another module published, as a whole 32-bit number (towards zero);
// `bad` for a value that is no number or lies beyond that range. Every
// conversion of a producer's value to an integer goes through it.
int32_t DEUwholeOr(double value, int32_t bad);
