#pragma once
// CSPWRP_VUSK: the on-screen weather-radar control panel. Presses and
// releases on its hotspots hold and free the mode buttons; the knob halves add
// gain and tilt clicks; every frame it shows the two gain-uncalibrated lamps.
#include <cstdint>

#include "io/panel_client.h"
#include "io/panel_names/wrp_names.h"

class CIO_WRP_VUSK;

constexpr const char* kWrpPanelName = wrp_names::kPanel_WRP_VUSK;

class CSPWRP_VUSK : public PanelClient {
 public:
  CSPWRP_VUSK(CIO_WRP_VUSK* block, const char* panelName, int rateType, int phase);

  // The knobs take presses only: the wheel passes on.
  bool OnHotspotTurn(const char*, int32_t) override { return false; }
  int32_t Update() override;

  CIO_WRP_VUSK* block;
};
