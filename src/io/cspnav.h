#pragma once
// CSPNAV: an on-screen navigation control panel. Presses on its hotspots
// become the TEST and transfer buttons and knob counts in the panel's I/O
// block (the mouse wheel over a knob half turns it further); every frame it
// shows the block's two frequency windows.
#include <cstdint>

#include "exec/cxeq.h"
#include "windows/cyrd/cyrdcont.h"

class CIO_NAV;
struct YRDA_PANEL;

// The panels' names (docs/nav-adf-panels.md).
constexpr const char* kNav1PanelName = "NAVL";
constexpr const char* kNav2PanelName = "NAVR";

class CSPNAV : public CXEQ, public CYRDCONT {
 public:
  CSPNAV(CIO_NAV* block, const char* panelName, int rateType, int phase);

  // Kind 1 Init, kind 2 Update; others 1.
  int Run(int kind, double dt) override;
  int Init();

  int32_t OnOpen(int32_t x, int32_t y) override;
  int32_t OnClose() override;
  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char* hotspotName) override;
  bool OnHotspotTurn(const char* hotspotName, int32_t steps) override;
  int32_t Update() override;

  uint8_t opened = 0, active = 0;
  int32_t lastX = -1, lastY = -1;
  YRDA_PANEL* panel = nullptr;
  char panelName[50] = {};
  CIO_NAV* block;

 private:
  bool Turn(const char* hotspotName, int32_t steps);
};
