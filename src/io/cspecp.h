#pragma once
// CSPECP: the on-screen EFIS control panel. Presses on its hotspots set the
// switch and selector positions, the momentary buttons and the two knob
// counts in the panel's I/O block; every frame it shows the block's switch
// and selector positions and the ADF-inoperative flags on the panel. In its
// first frame it puts the switches where the model's options say.
#include <cstdint>

#include "io/panel_client.h"
#include "io/panel_names/ecp_names.h"

class CIO_ECP;

// The panel's name (docs/ecp-panel.md).
constexpr const char* kEcpPanelName = ecp_names::kPanel_ECPL;
// The hotspot of the ninth map-option button.
constexpr const char* kEcpFpvHotspot = ecp_names::kFpv;

class CSPECP : public PanelClient {
 public:
  CSPECP(CIO_ECP* block, const char* panelName, int rateType, int phase);

  int Init() override;
  int Frame(double dt = 0.0) override;

  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char* hotspotName) override;
  // Shows the block on the panel; 1.
  int32_t Update() override;

  int32_t spare = 0;
  uint8_t firstFrame = 0;
  CIO_ECP* block;
};
