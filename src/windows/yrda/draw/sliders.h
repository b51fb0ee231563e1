#pragma once
// Sliders by panel and name: setting their values (the lever panels do every
// frame), finding them, showing and hiding them.
#include <cstdint>

struct YRDA_PANEL;

// Draws slider index of the panel (under root) at value, partially, when
// force is set, the value changed or the panels were repainted since the last
// frame. 1 when the slider exists, else 0 and nothing happens.
int32_t YRDAsliderSetValueAt(YRDA_PANEL* root, const char* panelName, int32_t index, float value,
                             uint8_t force);
// YRDAsliderSetValueAt for the first slider of that name (letter case ignored).
int32_t YRDAsliderSetValue(YRDA_PANEL* root, const char* panelName, const char* sliderName, float value,
                           uint8_t force);
// Index of the first slider of that name; -1 for a null root, a missing panel
// or slider.
int32_t YRDAfindSliderIndex(YRDA_PANEL* root, const char* panelName, const char* sliderName);
// Shows or hides the slider (under the top panel); redraws nothing. Its track
// and thumb kinds are kept. 1 when it exists, else 0.
int32_t YRDAsliderShow(const char* panelName, const char* sliderName, uint8_t show);
// 1 when the slider exists, is not hidden and has a track.
int32_t YRDAsliderIsShown(const char* panelName, const char* sliderName);
