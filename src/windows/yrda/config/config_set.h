#pragma once
// A panel set: the named layouts (configurations) of the panel-set
// configuration file, each a list of panel placements. In memory only.
#include <cstdint>

#include "windows/yrda/core/limits.h"

struct YRDA_PANEL;

// A value of a placement: the integer of the file and its fraction of the screen.
struct YRDA_CFGVALUE {
  int32_t pixels;  // px
  float fraction;
};

struct YRDA_CFGENTRY {
  char panelName[kYrdaNameSize];
  YRDA_PANEL* panel;           // found under the top panel when read
  int32_t valid;               // 1 once read
  YRDA_CFGVALUE placement[4];  // x, y, width, height as read
  YRDA_CFGVALUE window[4];     // x, y, width, height of the window
  int32_t viewX, viewY;        // px
  float viewScaleX, viewScaleY;
  uint8_t isVirtual;
};

struct YRDA_CFG {
  char name[255];          // compared without regard to case
  int32_t entryCount;      // entries in use
  int32_t navigation;      // non-zero: virtual entries make their panels virtual
  int32_t scaleToScreen;   // 1: fractions of the real screen; 0: of the design screen
  YRDA_CFGENTRY* entries;  // owned
  int32_t entryCapacity;   // entries allocated; every walk stays below it
};

struct YRDA_CFGSET {
  char path[kYrdaPathSize];
  YRDA_CFG* configs;  // owned; null when there are no tables
  int32_t count;      // configurations in use
  int32_t capacity;   // configurations allocated
  int32_t current;    // index of the configuration last applied, -1 none
  char defaultName[kYrdaPathSize];
  int32_t designWidth, designHeight;  // px
  char currentName[kYrdaPathSize];
};

// The first of the set's configurations whose name equals name without
// regard to case, or null (also for an empty name).
YRDA_CFG* YRDAcfgFind(const char* name, YRDA_CFGSET* set);
// Frees every configuration's entries and the configuration array; the set is
// then empty (no tables, count and capacity 0).
void YRDAcfgFree(YRDA_CFGSET* set);
// Entries of a configuration that may be read.
int32_t YRDAcfgEntryCount(const YRDA_CFG& cfg);
