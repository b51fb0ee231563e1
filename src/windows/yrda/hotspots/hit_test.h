#pragma once
// The hit test of the frame's mouse action, hotspot behaviour (pressed
// looks, toggles, radio groups, auto-repeat, close boxes), the library's
// frame step (flashing, panning, zoom steps) and hotspot state by name.
#include <cstdint>

struct YRDA_PANEL;

constexpr uint8_t kYrdaActionNone = 0;
constexpr uint8_t kYrdaActionPress = 1;
constexpr uint8_t kYrdaActionRelease = 2;
// The wheel: the hit test's button carries the notches as a signed byte.
constexpr uint8_t kYrdaActionWheel = 3;

// Hits the action at (x, y) (client pixels of window) on the panel and its
// children: 1 when it was taken in this panel's window, else 0.
int32_t YRDAhitTest(uint8_t action, uint8_t button, int16_t x, int16_t y, YRDA_PANEL* panel, void* window);
// The frame step, before the hit test: 1.
int32_t YRDAframeUpdate(uint8_t action, YRDA_PANEL* panel);
void YRDAsetRepeatState(uint8_t value);
// Toggles the panel's flashing hotspots, unless action is a press.
void YRDAflashStep(YRDA_PANEL* panel, uint8_t action);

// Hotspot state and flashing by panel and hotspot name (letter case ignored);
// missing names do nothing.
void YRDAhotspotSetState(YRDA_PANEL* root, const char* panelName, const char* hotspotName, int32_t state);
void YRDAhotspotFlashStart(YRDA_PANEL* root, const char* panelName, const char* hotspotName, int32_t stateA,
                           int32_t stateB);
void YRDAhotspotFlashStop(YRDA_PANEL* root, const char* panelName, const char* hotspotName);
void YRDAhotspotRunActionAt(YRDA_PANEL* root, const char* panelName, int32_t hotspot, int32_t action);
void YRDAhotspotRunActionNamed(YRDA_PANEL* root, const char* panelName, const char* hotspotName,
                               int32_t action);
