#pragma once
// CSPWRP_VUSK: the on-screen weather-radar control panel. Presses and
// releases on its hotspots hold and free the mode buttons; the knob halves add
// gain and tilt clicks; every frame it shows the two gain-uncalibrated lamps.
#include <cstdint>

#include "exec/cxeq.h"
#include "windows/cyrd/cyrdcont.h"

class CIO_WRP_VUSK;
struct YRDA_PANEL;

constexpr const char* kWrpPanelName = "WRP_VUSK";

class CSPWRP_VUSK : public CXEQ, public CYRDCONT {
 public:
  CSPWRP_VUSK(CIO_WRP_VUSK* block, const char* panelName, int rateType, int phase);

  int Run(int kind, double dt) override;
  int Init();

  int32_t OnOpen(int32_t x, int32_t y) override;
  int32_t OnClose() override;
  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char* hotspotName) override;
  int32_t Update() override;

  uint8_t opened = 0, active = 0;
  int32_t lastX = -1, lastY = -1;
  YRDA_PANEL* panel = nullptr;
  char panelName[50] = {};
  CIO_WRP_VUSK* block;

 private:
  uint8_t* Button(const char* name);
};
