#pragma once
// The mode codes the display unit chooses its flight-mode texts by. Pitch,
// roll and armed codes are the flight-control computers' own (FccPitchMode,
// FccRollMode, FccArmedPitchMode, FccArmedRollMode); the codes below are the
// ones only the displays know: the autoflight status, the thrust code, the
// armed codes the input stage gives VNAV and LNAV, and further localiser and
// VOR codes that no computer here publishes but the displays still take.
#include <cstdint>

#include "blocks/autoflight/csaptmc_output.h"

// The autoflight status code, from the computer's status and warning.
enum DeuAfdsStatus : int16_t {
  kDeuAfdsNone = 0,
  kDeuAfdsFlightDirector = 1,
  kDeuAfdsCommand = 2,
  kDeuAfdsSingleChannel = 3,
  kDeuAfdsWarning = 4,  // no text: the warning is drawn instead
};

// The unit's thrust code: the thrust-management computer's mode code plus
// one, and 1 for armed with no thrust mode.
constexpr int16_t DeuThrustCode(int tmcModeCode) { return static_cast<int16_t>(tmcModeCode + 1); }
enum DeuThrustMode : int16_t {
  kDeuThrustNone = 0,
  kDeuThrustArm = 1,
  kDeuThrustSpeed = DeuThrustCode(kTmcModeSpeed),
  kDeuThrustRetard = DeuThrustCode(kTmcModeRetard),
  kDeuThrustN1 = DeuThrustCode(kTmcModeThrust),
  kDeuThrustHold = DeuThrustCode(kTmcModeHold),
  kDeuThrustGoAround = DeuThrustCode(kTmcModeGoAround),
  kDeuThrustFmcSpeed = DeuThrustCode(kTmcModeFmcSpeed),
};

// Armed codes of their own: an armed VNAV and an armed LNAV (whose text is
// the LNAV mode's).
enum DeuArmedPitchMode : int16_t { kDeuArmedPitchVnav = 6 };
enum DeuArmedRollMode : int16_t {
  kDeuArmedRollLnav = 6,
  // Further armed localiser and VOR codes, shown as the localiser's.
  kDeuArmedRollLocVor7 = 7,
  kDeuArmedRollLocVor8 = 8,
  kDeuArmedRollLocVor9 = 9,
};

// Further engaged localiser and VOR codes beside kRollLocVor. 7 has no
// text but expands the localiser scale, as 14 does; 14 to 16 show the
// localiser's text; in all four the map shows the selected-heading line
// only for a while after the heading changes.
enum DeuLateralMode : int16_t {
  kDeuLateralLocVor7 = 7,
  kDeuLateralLocVor14 = 14,
  kDeuLateralLocVor15 = 15,
  kDeuLateralLocVor16 = 16,
};

// The engine display's thrust-reference code, from the FMC's thrust-limit
// mode; one text each (kEngineModeNames, from kDeuThrustRefTakeoff on).
enum DeuThrustRefMode : int16_t {
  kDeuThrustRefNone = 0,
  kDeuThrustRefTakeoff = 1,
  kDeuThrustRefTakeoffReduced = 2,  // derated or assumed temperature, shown with the temperature
  kDeuThrustRefClimb = 3,
  kDeuThrustRefClimbDerate = 4,
  kDeuThrustRefContinuous = 5,
  kDeuThrustRefCruise = 6,
  kDeuThrustRefGoAround = 7,
};
