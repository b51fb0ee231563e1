#pragma once
#include <cstdint>

// What every CDU page shares: the function numbers of the keys the pages
// act on, the numbering of the line keys and the program levels
// (MODEL_NUMBER, options.programLevel) at which pages change. Each has one
// name here; a page says beside its use what a level changes for it.

// Function numbers of a key event (CduOutputBlock::functionNumber).
constexpr int kFunctionInitRef = 1;
constexpr int kFunctionRoute = 2;
constexpr int kFunctionExec = 11;
constexpr int kFunctionPrevPage = 14;
constexpr int kFunctionNextPage = 15;

// Line keys 1-6 are the left side (1L-6L), 7-12 the right (1R-6R).
constexpr int kLeftKeys = 6;
constexpr int kLeftSix = 6;    // 6L
constexpr int kRightSix = 12;  // 6R

// Program levels.
constexpr int kModel30 = 30;
constexpr int kModel50 = 50;
constexpr int kModel60 = 60;
constexpr int kModel65 = 65;
constexpr int kModel70 = 70;
constexpr int kModel80 = 80;
constexpr int kModel90 = 90;
constexpr int kModel100 = 100;
constexpr int kModel110 = 110;
constexpr int kModel120 = 120;

// A page's change word when it changed every line; the markers of an
// altitude that has no value.
constexpr uint16_t kChanged = 255;
constexpr int32_t kNoAltitude = -10000;
constexpr float kNoAltitudeF = -10000.0f;
constexpr float kNoValue = -999.0f;  // a speed, Mach or other page value with none
