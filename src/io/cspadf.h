#pragma once
// CSPADF: the on-screen ADF control panel. Presses on its hotspots set the
// mode and tone switches, the TEST buttons and the knob counts in the panel's
// I/O block (the mouse wheel over a knob half turns it further); every frame
// it shows the digit codes, decimal points, mode flags and switches. In its
// first frame the mode switches take the options' initial positions.
#include <cstdint>

#include "exec/cxeq.h"
#include "windows/cyrd/cyrdcont.h"

class CIO_ADF_PELNOR;
struct YRDA_PANEL;

// The panel's name (docs/nav-adf-panels.md).
constexpr const char* kAdfPanelName = "ADF_L";

// Picture states of a mode switch.
constexpr int32_t kAdfSwitchAdfState = 0;
constexpr int32_t kAdfSwitchAntState = 1;
constexpr int32_t kAdfSwitchOffState = 2;

class CSPADF : public CXEQ, public CYRDCONT {
 public:
  CSPADF(CIO_ADF_PELNOR* block, const char* panelName, int rateType, int phase);

  // Kind 1 Init, kind 2 the frame step; others 1.
  int Run(int kind, double dt) override;
  int Init();
  int Frame();

  int32_t OnOpen(int32_t x, int32_t y) override;
  int32_t OnClose() override;
  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char* hotspotName) override;
  bool OnHotspotTurn(const char* hotspotName, int32_t steps) override;
  int32_t Update() override;

  uint8_t opened = 0, active = 0;
  int32_t lastX = -1, lastY = -1;
  uint8_t firstFrame = 0;
  YRDA_PANEL* panel = nullptr;
  char panelName[50] = {};
  CIO_ADF_PELNOR* block;
};
