#pragma once
// CSPADF: the on-screen ADF control panel. Presses on its hotspots set the
// mode and tone switches, the TEST buttons and the knob counts in the panel's
// I/O block (the mouse wheel over a knob half turns it further); every frame
// it shows the digit codes, decimal points, mode flags and switches. In its
// first frame the mode switches take the options' initial positions.
#include <cstdint>

#include "io/panel_client.h"
#include "io/panel_names/adf_names.h"

class CIO_ADF_PELNOR;

// The panel's name (docs/nav-adf-panels.md).
constexpr const char* kAdfPanelName = adf_names::kPanel_ADF_L;

// Picture states of a mode switch.
constexpr int32_t kAdfSwitchAdfState = 0;
constexpr int32_t kAdfSwitchAntState = 1;
constexpr int32_t kAdfSwitchOffState = 2;

class CSPADF : public PanelClient {
 public:
  CSPADF(CIO_ADF_PELNOR* block, const char* panelName, int rateType, int phase);

  int Init() override;
  int Frame(double dt = 0.0) override;
  int32_t Update() override;

  uint8_t firstFrame = 0;
  CIO_ADF_PELNOR* block;
};
