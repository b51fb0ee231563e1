#pragma once
// Applying a configuration of a panel set: its panels opened and placed,
// every other panel closed.
#include <cstdint>

struct YRDA_PANEL;
struct YRDA_CFG;
struct YRDA_CFGENTRY;
struct YRDA_CFGSET;
struct YRDA_XYWH;

// Panels within this many pixels of their place count as placed.
constexpr int32_t kYrdaCfgPlacedSlack = 2;

// Applies the named configuration of the set (a null or empty name only
// places the top panel over the main window). Nothing happens while a panel
// is modal or when the set has no such configuration. 1 applied, else 0.
int32_t YRDAcfgApply(const char* name, YRDA_CFGSET* set);
// YRDAcfgApply on the library's configuration set.
int32_t YRDAcfgSelect(const char* name);
// Places one panel of a configuration: its content at (x, y, width, height)
// (half size for a virtual panel with a view scale other than 1), its
// window at (windowX, windowY, windowWidth, windowHeight), its view at
// (viewX, viewY). A panel already shown within kYrdaCfgPlacedSlack pixels of
// the place is left as it is.
void YRDAcfgPlacePanel(YRDA_PANEL* panel, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t windowX, int32_t windowY, int32_t windowWidth, int32_t windowHeight,
                       float viewScaleX, float viewScaleY, int32_t viewX, int32_t viewY, int32_t screenWidth,
                       int32_t screenHeight);

// The window (x, y, width, height, px) YRDAcfgApply opens the entry of
// configuration cfg of the set in, on a screen of screenWidth x screenHeight.
void YRDAcfgEntryWindow(const YRDA_CFGSET& set, const YRDA_CFG& cfg, const YRDA_CFGENTRY& entry,
                        int32_t screenWidth, int32_t screenHeight, YRDA_XYWH* out);
