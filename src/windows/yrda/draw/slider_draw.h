#pragma once
// Drawing a slider: its track, then its thumb at a value.
#include <cstdint>

struct YRDA_SLIDER;
struct YRDA_PANEL;

// A track whose end and start values lie closer than this has no scale: its
// thumb stays at the track's origin.
constexpr float kYrdaSliderMinRange = 1e-6f;

// Draws the slider at value (whole: track and thumb; partial: only the old
// thumb is erased first) and stores the value, also while the panel is
// closed. 0 for a null slider or panel, else 1.
int32_t YRDAsliderDraw(YRDA_SLIDER* slider, YRDA_PANEL* panel, float value, uint8_t partial);
