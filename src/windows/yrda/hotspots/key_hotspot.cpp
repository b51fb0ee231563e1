/*
 * Turns a key message into a pressed or released event for the first hotspot bound to that key. A
 * panel's own hotspots are tried before its children's, and the search ends at the first match, so
 * a key bound twice reaches only the earlier hotspot.
 */
#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/panel_ops.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/window/event_queue.h"
#include "windows/yrda/window/panel_window.h"

namespace {

// Visible where it is drawn. Without the placement's answer a panel that is
// shown counts as visible.
bool OnScreen(YRDA_PANEL* panel) {
  if (YRDApanelOps().panelOnScreen) return YRDApanelOps().panelOnScreen(panel);
  return panel->shown != 0;
}

bool Bound(const YRDA_HOTSPOT& h, int32_t code) {
  for (int32_t k = 0; h.keys && k < h.keyCount && k < kYrdaHotspotKeys; ++k) {
    if (h.keys[k].key == code) return true;
  }
  return false;
}

}  // namespace

int32_t YRDAkeyToHotspot(YRDA_PANEL* panel, uint32_t message, int32_t keyCode) {
  if (!panel) return 0;
  // A floating or off-screen panel is passed over, but its children are still searched.
  if (!panel->floating && OnScreen(panel)) {
    for (int32_t i = 0; panel->hotspots && i < panel->hotspotCount; ++i) {
      const YRDA_HOTSPOT& h = panel->hotspots[i];
      if (h.keyCount <= 0 || !Bound(h, keyCode)) continue;
      // Any message other than PANEL_MSG_KEY_DOWN posts a release.
      YRDApostEvent(panel, message == PANEL_MSG_KEY_DOWN ? kYrdaEventPressed : kYrdaEventReleased, i);
      return 1;
    }
  }
  for (int32_t c = 0; panel->children && c < panel->childCount; ++c) {
    if (YRDAkeyToHotspot(&panel->children[c], message, keyCode)) return 1;
  }
  return 0;
}
