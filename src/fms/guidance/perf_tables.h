#pragma once
// The catalogue of the FMC's performance tables: one handle per table, built
// from the arrays of perf_table_data.h by the performance object.
#include "lib/lfi.h"

enum PerfTable : int {
  kTableFlapRef,           // 1 flap reference speeds
  kTableMinSpeed,          // 2 minimum speed by flap
  kTableEconClimbCas,      // 3
  kTableEconClimbMach,     // 4
  kTableEconCruise,        // 5
  kTableLrcMach,           // 6
  kTableEconDescentCas,    // 7
  kTableEconDescentMach,   // 8
  kTableHoldingSpeed,      // 9
  kTableOptAltCostIndex,   // 10
  kTableTripAltitude,      // 11
  kTableOptAltCruiseMach,  // 12
  kTableMaxAltitude,       // 13
  kTableMaxAltMach,        // 14
  kTableOptAltMach,        // 15
  kTableTakeoffTrim,       // 16
  kTableV1Base,            // 17
  kTableVrBase,            // 18
  kTableV2Base,            // 19
  kTableV1Temperature,     // 20
  kTableVrTemperature,     // 21
  kTableV2Temperature,     // 22
  kTableV1Slope,           // 23
  kTableV1Wind,            // 24
  kTableTakeoffN1,         // 25
  kTableClimbN1,           // 26
  kTableGoAroundN1,        // 27
  kTableReducedClimbN1,    // 28
  kTableCruiseN1,          // 29
  kTableContinuousN1,      // 30
  kTableTakeoffBleed,      // 31
  kTableClimbBleed,        // 32
  kTableGoAroundBleed,     // 33
  kTableContinuousBleed,   // 34
  kTableMinAssumedTemp,    // 35
  kTableMaxAssumedTemp,    // 36
  kTableAssumedTempN1,     // 37
  kPerfTableCount
};

// A table: three-dimensional (x, z) or four-dimensional (x, z, w); neither
// until it is built. Each kind is freed by its own operation, whatever the
// options say by then.
struct PerfTableHandle {
  LFItable* table3 = nullptr;
  LFItable4D* table4 = nullptr;
  bool Built() const { return table3 || table4; }
};

// Name of a table in the information box of a failed build.
const char* PerfTableName(int table);

// The table set the options choose.
struct PerfTableChoice {
  bool setB;               // airframe variant 600 and above
  bool cruise3D;           // airframe variant 700: the cruise N1 table by altitude
  bool alternativeSpeeds;  // the alternative take-off speed tables
  bool wideTakeoff;        // engine variant 700 and above
  bool continuousFirst;    // the first continuous N1 (and set-B bleed) version
};
PerfTableChoice PerfChooseTables(int airframeVariant, int engineVariant, const double thrustRating[7]);

// The array of a table under a choice, and whether it is four-dimensional.
const LFIarray* PerfTableArray(int table, const PerfTableChoice& choice, bool* fourD);
