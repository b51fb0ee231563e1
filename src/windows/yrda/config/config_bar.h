#pragma once
// The configuration-bar settings of the main panel file's "@CFGBAR" record:
// kept and written back, shown by no window.
#include <cstdint>

#include "windows/yrda/core/limits.h"

struct YRDA_CFGBAR {
  char file[kYrdaPathSize];  // panel-set configuration file in the panel folder; empty = none
  int32_t options;           // "O" digit
  int32_t edge;              // "S" digit: 1 bottom, 2 left, 4 right, 8 top
  int32_t fractions;         // "C" digit: 1 = the four values are fractions of the screen
  int32_t designWidth;       // px, the design screen the values were given in; 0 = none
  int32_t designHeight;      // px
  float values[4];           // width, height, left offset, top offset (fractions once divided)
};
