#pragma once
// Carrying a panel and everything on it from its design size to the size it
// is placed at.
#include <cstdint>

struct YRDA_PANEL;
struct YRDA_LTRB;

// Rescales the panel to the placed rectangle (left, top, right, bottom). A
// change of position only moves it; a zero design width or height shows a
// message and leaves the panel as it was.
void YRDAsetSize(YRDA_PANEL* panel, double left, double top, double right, double bottom);
// YRDAsetSize to the design rectangle times the factors.
void YRDAsetSizeByFactor(YRDA_PANEL* panel, double xFactor, double yFactor);
// The hook form of YRDAsetSize.
void YRDAsetSizeRect(YRDA_PANEL* panel, const YRDA_LTRB* rect);

// Stores value as the panel's virtual flag (1: its window shows a movable
// view into larger content, and every YRDAsetSize rescales).
void YRDAsetVirtual(YRDA_PANEL* panel, uint8_t value);

// Half up: adds one half and cuts the fraction off toward minus infinity;
// held within kYrdaMaxPixels, 0 for a value that is not a number.
int32_t YRDAroundHalfUp(double value);

constexpr const char* kYrdaMsgSetSizeZero = "YRDAsetSize(): Division by zero";
