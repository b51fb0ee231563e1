#include "windows/yrda/core/panel_ops.h"

#include "windows/yrda/config/config_file.h"
#include "windows/yrda/hotspots/hotspot_actions.h"

YRDA_PANEL_OPS& YRDApanelOps() {
  static YRDA_PANEL_OPS ops = [] {
    YRDA_PANEL_OPS o{};
    o.hotspotRunAction = &YRDAhotspotRunAction;
    o.elementRunState = &YRDAelementRunState;
    o.configBarUpdate = &YRDAcfgBarUpdate;
    return o;
  }();
  return ops;
}
