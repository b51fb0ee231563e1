// Elements by name: state and hiding; the panel dim level.
#include <algorithm>
#include <cstring>

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/hotspots/hotspot_actions.h"

namespace {

// The element array is sorted by name: binary search.
int32_t ElementIndex(const YRDA_PANEL* panel, const char* name) {
  if (!panel || !panel->elements || !name || !*name) return -1;
  int32_t lo = 0, hi = panel->elementCount - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    // The array must be sorted in this same case-blind order, or the halving walks past names that
    // are there.
    const int c = TextCompareNoCase(name, TextView(panel->elements[mid].name));
    if (c == 0) return mid;
    if (c < 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return -1;
}

// Both setters end here. A name not found arrives as index -1 and a panel not found as null;
// either changes nothing.
void SetState(YRDA_PANEL* panel, int32_t index, int32_t state, bool force) {
  if (!panel || !panel->elements || index < 0 || index >= panel->elementCount) return;
  YRDA_ELEMENT& e = panel->elements[index];
  // An element already in this state is still run again when the panel's dim level is not the one
  // it was drawn with; force skips both tests.
  if (!force && e.state == state && e.dimDrawn == panel->dimLevel) return;
  YRDAelementRunState(&e, panel, state);
}

// Invalidates the whole window and has it painted at once.
void Repaint(YRDA_PANEL* panel) {
  if (!panel->shown || !panel->window || !PlatformPanels().IsWindow(panel->window)) return;
  PlatformRect client{};
  if (!PlatformPanels().ClientRectOnScreen(panel->window, &client)) return;
  // The client rectangle comes in screen coordinates, so just its size is used, from 0, 0.
  PlatformPanels().RepaintNow(panel->window, PlatformRect{0, 0, client.Width(), client.Height()}, false);
}

// The level is stored before the repaint, which paints at once and would otherwise show the old
// one.
void DimTree(YRDA_PANEL* panel, int32_t level) {
  panel->dimLevel = level;
  Repaint(panel);
  for (int32_t i = 0; panel->children && i < panel->childCount; ++i) DimTree(&panel->children[i], level);
}

}  // namespace

void YRDAelementSetState(YRDA_PANEL* root, const char* panelName, const char* elementName, int32_t state) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  SetState(p, ElementIndex(p, elementName), state, false);
}

void YRDAelementSetStateAt(YRDA_PANEL* root, const char* panelName, int32_t index, int32_t state,
                           int32_t force) {
  SetState(YRDAfindPanel(root, panelName), index, state, force != 0);
}

int32_t YRDAelementHide(const char* panelName, const char* elementName, int32_t flag) {
  YRDA_PANEL* p = YRDAfindPanel(YRDAstate().topPanel, panelName);
  const int32_t i = ElementIndex(p, elementName);
  if (i < 0) return 0;
  YRDA_ELEMENT& e = p->elements[i];
  if (flag) {
    if (p->shown) YRDAelementErase(&e, p);
    // Codes are saved on the first hide alone: a second hide would save the blanked codes over the
    // real ones, and showing could not bring them back.
    if (!e.actionsHidden) {
      std::memcpy(e.ownActions, e.actions, sizeof e.actions);
      e.actionsHidden = 1;
    }
    // Zero codes stay zero, so empty slots do not become actions.
    for (char& code : e.actions) {
      if (code) code = kYrdaActNothing;
    }
  } else {
    // Showing an element that was not hidden restores nothing and just runs its state again.
    if (e.actionsHidden) {
      std::memcpy(e.actions, e.ownActions, sizeof e.actions);
      e.actionsHidden = 0;
    }
    YRDAelementRunState(&e, p, e.state);
  }
  return 1;
}

void YRDAsetDim(const char* panelName, int32_t level) {
  YRDA_PANEL* p = YRDAfindPanel(YRDAstate().topPanel, panelName);
  if (!p) return;
  p->dimLevel = std::clamp(level, 0, 100);
  Repaint(p);
}

void YRDAsetDimTree(int32_t level, YRDA_PANEL* panel) {
  if (!panel) panel = YRDAstate().topPanel;
  if (panel) DimTree(panel, std::clamp(level, 0, 100));
}
