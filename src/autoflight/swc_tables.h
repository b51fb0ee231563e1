#pragma once
// The stall-warning computers' function tables: lift, stall angle of attack,
// speed and margin factors, as interpolation tables over float arrays built
// once from the breakpoints and values in swc_tables.cpp. Every airframe
// variant the computers accept has a data set of its own.
#include "lib/lfi.h"

// Table slots, 1 .. 23; slots above kSwcLastTable hold no table.
enum SwcTableSlot : int {
  kSwcStallAlphaTable = 1,       // x flap lever deg -> stall angle of attack deg
  kSwcMachReductionTable = 2,    // x Mach -> reduction of the stall angle deg
  kSwcSpeedBrakeTable = 3,       // x speed-brake lever -> factor
  kSwcMachFactorTable = 4,       // x Mach -> multiplier of the speed-brake factor
  kSwcMinSpeedTable = 5,         // x flap lever deg -> minimum speed kt
  kSwcThrustEffectTable = 6,     // x thrust coefficient, z flap -> deg per unit coefficient
  kSwcVaneTable = 7,             // x sensed angle deg, z flap -> angle of attack deg
  kSwcVaneCorrectionTable = 8,   // x correction argument, z flap -> correction deg
  kSwcManoeuvreMarginTable = 9,  // x flap lever deg -> factor on the stick-shaker speed
  kSwcFlapLiftTable = 10,        // x angle of attack deg, z flap -> lift coefficient
  kSwcCleanLiftTable = 11,       // x angle of attack deg, z Mach -> lift coefficient
  kSwcLastTable = 11,
  kSwcTableSlots = 23,
};

// Airframe variants with a data set; any other code takes the default's.
constexpr int kSwcDefaultVariant = 300;
constexpr int kSwcVariants[] = {300, 600, 700, 800, 900};

// The variant whose data a code takes: the code itself when it has a data
// set, else the default.
int SwcDataVariant(int code);

// The array of a slot for a variant code, or null for a slot without a table.
// The arrays live as long as the program.
const LFIarray* SwcTableData(int slot, int code);

// The slot's name, as the build failure names it.
const char* SwcTableName(int slot);
