#pragma once
// CSPECP: the on-screen EFIS control panel. Presses on its hotspots set the
// switch and selector positions, the momentary buttons and the two knob
// counts in the panel's I/O block; every frame it shows the block's switch
// and selector positions and the ADF-inoperative flags on the panel. In its
// first frame it puts the switches where the model's options say.
#include <cstdint>

#include "exec/cxeq.h"
#include "windows/cyrd/cyrdcont.h"

class CIO_ECP;
struct YRDA_PANEL;

// The panel's name (docs/ecp-panel.md).
constexpr const char* kEcpPanelName = "ECPL";
// The hotspot of the ninth map-option button.
constexpr const char* kEcpFpvHotspot = "Fpv";

class CSPECP : public CXEQ, public CYRDCONT {
 public:
  CSPECP(CIO_ECP* block, const char* panelName, int rateType, int phase);

  // Kind 1 Init, kind 2 the frame step; others 1.
  int Run(int kind, double dt) override;
  int Init();
  int Frame();

  int32_t OnOpen(int32_t x, int32_t y) override;
  int32_t OnClose() override;
  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char* hotspotName) override;
  // Shows the block on the panel; 1.
  int32_t Update() override;

  // Client state (nothing reads it).
  uint8_t opened = 0, active = 0;
  int32_t lastX = -1, lastY = -1;

  YRDA_PANEL* panel = nullptr;
  char panelName[50] = {};
  int32_t spare = 0;
  uint8_t firstFrame = 0;
  CIO_ECP* block;
};
