#pragma once
// CSPNAV: an on-screen navigation control panel. Presses on its hotspots
// become the TEST and transfer buttons and knob counts in the panel's I/O
// block (the mouse wheel over a knob half turns it further); every frame it
// shows the block's two frequency windows.
#include <cstdint>

#include "io/panel_client.h"
#include "io/panel_names/nav_names.h"

class CIO_NAV;

// The panels' names (docs/nav-adf-panels.md).
constexpr const char* kNav1PanelName = nav_names::kPanel_NAVL;
constexpr const char* kNav2PanelName = nav_names::kPanel_NAVR;

class CSPNAV : public PanelClient {
 public:
  CSPNAV(CIO_NAV* block, const char* panelName, int rateType, int phase);

  int32_t Update() override;

  CIO_NAV* block;
};
