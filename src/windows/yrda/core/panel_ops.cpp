/*
 * Binds the operation table to the functions that do the work; it is filled on the first call, and
 * callers share one writable instance.
 */
#include "windows/yrda/core/panel_ops.h"

#include "windows/yrda/config/config_file.h"
#include "windows/yrda/hotspots/highlights.h"
#include "windows/yrda/hotspots/hotspot_actions.h"
#include "windows/yrda/layout/panel_view.h"
#include "windows/yrda/window/navigator.h"

YRDA_PANEL_OPS& YRDApanelOps() {
  static YRDA_PANEL_OPS ops = [] {
    // Value-initialised, so operations not assigned below start as null and need a test before the
    // call.
    YRDA_PANEL_OPS o{};
    o.hotspotRunAction = &YRDAhotspotRunAction;
    o.elementRunState = &YRDAelementRunState;
    o.configBarUpdate = &YRDAcfgBarUpdate;
    o.edgePan = &YRDAedgePan;
    o.zoomView = &YRDAzoomView;
    o.hoverTrack = &YRDAhoverTrack;
    o.hoverClear = &YRDAhoverClear;
    o.navigatorUpdate = &YRDAupdateNavigator;
    o.navigatorRefresh = &YRDAnavigatorRefresh;
    return o;
  }();
  return ops;
}
