#pragma once
// CSPDU: an on-screen display unit. Its panel's draw region "drawregion"
// becomes a graphics view named after the panel, which the display
// electronics draw the unit's format into; every frame the view follows the
// panel's placement. The panel takes no input.
#include <cstdint>

#include "exec/cxeq.h"
#include "windows/cyrd/cyrdcont.h"

class CIO_DU;
struct YRDA_PANEL;

// The panels of display units CO and CI (docs/display-units.md).
constexpr const char* kDuPanelNames[2] = {"DU_CO", "DU_CI"};
constexpr const char* kDuDrawRegion = "drawregion";

class CSPDU : public CXEQ, public CYRDCONT {
 public:
  CSPDU(CIO_DU* block, const char* panelName, int rateType, int phase);

  int Run(int kind, double dt) override;
  int Init();
  int Frame();

  int32_t OnOpen(int32_t x, int32_t y) override;
  int32_t OnClose() override;
  bool OnHotspotDown(const char*) override { return false; }
  bool OnHotspotUp(const char*) override { return false; }
  int32_t Update() override { return 1; }

  uint8_t opened = 0, active = 0;
  int32_t lastX = -1, lastY = -1;
  int32_t viewWidth = 0, viewHeight = 0;  // px
  double viewX = 0, viewY = 0;            // design units, the region in its panel
  YRDA_PANEL* panel = nullptr;
  char panelName[50] = {};
  CIO_DU* block;
};
