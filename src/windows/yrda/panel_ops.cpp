/*
 * Builds one table of operations on the first call and returns it by reference, so a caller's
 * change to an entry is seen by later callers.
 */
#include "windows/yrda/panel_ops.h"

#include "windows/yrda/config_file.h"
#include "windows/yrda/hotspot_actions.h"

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
