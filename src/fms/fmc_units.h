#pragma once
// Unit factors the whole FMC shares, each decided once.

// Feet in a nautical mile: path gradients (ft/NM), path angles, descent path
// lengths and the position solution's distances all use this one value.
constexpr float kFmcFeetPerNm = 6076.12f;
