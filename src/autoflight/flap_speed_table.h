#pragma once
// The interpolation tables of the flight-control computers: the limit speed
// of each flap lever detent by airframe variant.
#include "lib/lfi.h"

constexpr const char* kFlapSpeedTableName = "FCC flap speed table";
constexpr const char* kFccTableFailedSuffix = " could not be built.";
constexpr const char* kFccTableCaption = "Flight Control Computer";

// existing when it is not null; otherwise a table built over data, or null
// after a message naming it.
LFItable* FccCreateTable(LFItable* existing, const LFIarray* data, const char* name);
LFItable4D* FccCreateTable4D(LFItable4D* existing, const LFIarray* data, const char* name);

// The data of the flap-speed table (kt by flap detent, curves by variant).
const LFIarray* FccFlapSpeedData();
