#pragma once
// CSPDU: an on-screen display unit. Its panel's draw region "drawregion"
// becomes a graphics view named after the panel, which the display
// electronics draw the unit's format into; every frame the view follows the
// panel's placement. The panel takes no input.
#include <cstdint>

#include "io/panel_client.h"
#include "io/panel_names/du_names.h"

class CIO_DU;

// The panels of display units CO and CI (docs/display-units.md).
constexpr const char* kDuPanelNames[2] = {du_names::kPanel_DU_CO, du_names::kPanel_DU_CI};
constexpr const char* kDuDrawRegion = du_names::kdrawregion;
// The largest view side, px: a panel scaled past it keeps a view of this size.
constexpr double kDuLargestView = 8192.0;

class CSPDU : public PanelClient {
 public:
  CSPDU(CIO_DU* block, const char* panelName, int rateType, int phase);

  int Init() override;
  int Frame(double dt = 0.0) override;
  // The view anew at the region's size times the panel's factors.
  void MakeView(float xFactor, float yFactor);

  int32_t Update() override { return 1; }

  int32_t viewWidth = 0, viewHeight = 0;         // px
  double viewX = 0, viewY = 0;                   // design units, the region in its panel
  float viewXFactor = 1.0f, viewYFactor = 1.0f;  // the factors the view was made for
  CIO_DU* block;
};
