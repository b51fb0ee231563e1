#pragma once
// Unit factors the whole FMC shares, each decided once.
#include "lib/physical_constants.h"

// Feet in a nautical mile: path gradients (ft/NM), path angles, descent path
// lengths and the position solution's distances all use this one value.
constexpr float kFmcFeetPerNm = static_cast<float>(kNavFeetPerNm);
