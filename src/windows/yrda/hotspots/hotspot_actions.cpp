// One action of a hotspot, one state of an element, and what is drawn again
// over the area they changed.
#include "windows/yrda/hotspots/hotspot_actions.h"

#include <algorithm>

#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/bitmap_fit.h"
#include "windows/yrda/draw/panel_draw.h"
#include "windows/yrda/hotspots/highlights.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/window/window_state.h"

namespace {

// Stands for "nothing was covered". Passed on as a rectangle, it makes YRDAelementRedrawInRect
// skip each element placed at x 0 or beyond, since its x is greater than the right edge of -1.
constexpr YRDA_LTRB kNoRect{-1, -1, -1, -1};
constexpr int32_t kStyleDrawnOnly = 16;  // highlight style whose bitmaps draw only while highlighted
constexpr int32_t kModeOverPanel = 4;

// The current size counts only when both its width and height are nonzero; a zero in either gives
// the design size for both.
YRDA_SIZE SetSize(const YRDA_BITMAPSET& set) {
  if (set.sizeCurrent.width != 0 && set.sizeCurrent.height != 0) return set.sizeCurrent;
  return set.sizeDesign;
}

// A mask set that holds data is fitted with the same scales and flag as its picture, so that the
// two keep matching.
void Fit(YRDA_BITMAPSET* set, const YRDA_PANEL& panel, uint8_t rescale) {
  YRDAbmpFitScale(set, panel.xScale, panel.yScale, rescale);
  if (set->maskSet && set->maskSet->current.data)
    YRDAbmpFitScale(set->maskSet, panel.xScale, panel.yScale, rescale);
}

// Fits a hotspot's bitmap set to the panel's scale before it is drawn.
void FitToPanel(YRDA_BITMAPSET* set, const YRDA_HOTSPOT& h, const YRDA_PANEL& panel) {
  // A set with neither noScale nor resampledValid is left as it is.
  if (h.noScale) {
    Fit(set, panel, 0);
  } else if (set->resampledValid) {
    Fit(set, panel, 1);
  }
}

constexpr int32_t kStyleStateSwitch = 11;  // highlight style that changes the hotspot's state
constexpr int32_t kModeAlways = 1;

// Set while highlights are drawn again after an action: a style-16
// highlight runs an action itself, which must not draw them once more.
bool g_redrawingHighlights = false;

// Holds the flag for one scope and clears it on every way out. It does not nest, because an inner
// guard would clear the flag too early, so test the flag before making one.
struct HighlightRedraw {
  HighlightRedraw() { g_redrawingHighlights = true; }
  ~HighlightRedraw() { g_redrawingHighlights = false; }
};

// What an action drew may cover highlights: those meeting the rectangle,
// the panel's hover highlights and the hotspot's own are drawn again on top.
void RedrawHighlights(YRDA_HOTSPOT* h, YRDA_PANEL* panel, const YRDA_LTRB& covered) {
  if (g_redrawingHighlights) return;
  const HighlightRedraw guard;
  if (h->highlightStyle != kStyleDrawnOnly &&
      (h->highlightMode == kModeAlways || h->highlightMode == kModeOverPanel))
    YRDAhighlightInRect(covered, panel);
  const YRDA_WINDOWSTATE& ws = YRDAwindowState();
  for (int32_t i = 0; i < ws.hoverCount; ++i) {
    // The hover list is shared by the whole library, so entries of other panels are passed over.
    // Style 11 is left out because drawing such a highlight would change the hotspot's state.
    if (ws.hover[i].panel != panel || ws.hover[i].hotspot->highlightStyle == kStyleStateSwitch) continue;
    YRDAhotspotHighlight(ws.hover[i].hotspot, panel, 1);
  }
  if (h->highlightMode == kModeAlways) YRDAhotspotHighlight(h, panel, 1);
}

void Erase(YRDA_PANEL* panel, const YRDA_LTRB& r) {
  YRDArestoreBackground(panel->window, r.left, r.top, r.right - r.left, r.bottom - r.top, panel);
}

}  // namespace

// Works in two passes over the same action code. The first draws and is skipped while the panel is
// hidden; the second stores the index, works out the covered area and has elements and highlights
// there drawn again. A new drawing action therefore needs a case in both switches.
int32_t YRDAhotspotRunAction(YRDA_HOTSPOT* h, YRDA_PANEL* panel, int32_t index) {
  if (!h || !panel || index < 0 || index >= kYrdaHotspotActions) return 0;
  const char code = h->actions[index];
  void* object = h->actionObjects[index];
  if (panel->shown) {
    switch (code) {
      case kYrdaActBitmap:
        if (auto* set = static_cast<YRDA_BITMAPSET*>(object)) {
          FitToPanel(set, *h, *panel);
          // A style-16 hotspot shows its bitmap only while its highlight is drawn; the set has
          // been fitted to the panel by then either way.
          if (h->highlightStyle != kStyleDrawnOnly || h->highlightDrawn) {
            YRDAbmap(panel->window, h->bitmapPosCurrent.x, h->bitmapPosCurrent.y, set, panel, 0);
          }
        }
        break;
      case kYrdaActHotCircle:
        YRDAdrawEllipse(panel, panel->window, h->rectCurrent, 9, 0);
        break;
      case kYrdaActErase:
        // The action index still names the previous action here, so it is that action's look which
        // is erased. Storing the new index earlier would make YRDAhotspotErase find the erase
        // action itself and restore nothing.
        YRDAhotspotErase(h, panel);
        break;
      case kYrdaActHotRect:
        YRDAfillRect(panel, panel->window, h->rectCurrent, 0, 0);
        break;
      case kYrdaActChild:
        if (auto* child = static_cast<YRDA_PANEL*>(object)) {
          child->parent = panel;
          YRDAnew(child, h->bitmapPosCurrent.x, h->bitmapPosCurrent.y, h->openSizeCurrent.width,
                  h->openSizeCurrent.height);
          YRDAredrawPanel(child);
        }
        break;
      case kYrdaActRect:
        if (auto* rect = static_cast<YRDA_RECT*>(object))
          YRDAfillRect(panel, panel->window, rect->current, 0, rect->colour2);
        break;
      default:
        break;
    }
  }
  // From here on this action is the current look, the one YRDAhotspotErase takes away, even if the
  // panel is hidden and nothing was drawn.
  h->actionIndex = static_cast<uint8_t>(index);
  // Clearing the flag also stops a style-16 hotspot from drawing its bitmap until the flag is set
  // again. Mode 4 and offscreen drawing keep it.
  if (!YRDAstate().offscreen && h->highlightMode != kModeOverPanel) h->highlightDrawn = 0;

  YRDA_LTRB covered = kNoRect;
  switch (code) {
    case kYrdaActBitmap: {
      const auto* set = static_cast<const YRDA_BITMAPSET*>(object);
      if (!set) return 0;
      const YRDA_SIZE size = SetSize(*set);
      // Position plus size: a 30 by 40 bitmap at (10, 20) covers {10, 20, 40, 60}.
      covered = {h->bitmapPosCurrent.x, h->bitmapPosCurrent.y, h->bitmapPosCurrent.x + size.width,
                 h->bitmapPosCurrent.y + size.height};
      break;
    }
    case kYrdaActHotCircle:
    case kYrdaActErase:
    case kYrdaActHotRect:
      covered = h->rectCurrent;
      break;
    case kYrdaActRect:
      if (const auto* rect = static_cast<const YRDA_RECT*>(object)) covered = rect->current;
      break;
    default:
      break;
  }
  // Elements lying on the changed area are drawn again on top of it.
  if (h->highlightStyle != kStyleDrawnOnly) {
    // Elements come before highlights, so that highlights end up on top of both.
    YRDAelementRedrawInRect(panel, covered.left, covered.top, covered.right, covered.bottom);
  }
  if (h->highlightStyle != kStyleStateSwitch) RedrawHighlights(h, panel, covered);
  return 1;
}

int32_t YRDAhotspotErase(YRDA_HOTSPOT* h, YRDA_PANEL* panel) {
  if (!h || !panel) return 0;
  const int32_t i = h->actionIndex;
  // An index outside the action list means there is no look to take away, which still counts as
  // done.
  if (i >= kYrdaHotspotActions) return 1;
  switch (h->actions[i]) {
    case kYrdaActBitmap:
      if (const auto* set = static_cast<const YRDA_BITMAPSET*>(h->actionObjects[i])) {
        const YRDA_SIZE size = SetSize(*set);
        YRDArestoreBackground(panel->window, h->bitmapPosCurrent.x, h->bitmapPosCurrent.y, size.width,
                              size.height, panel);
      }
      break;
    case kYrdaActRect:
      if (const auto* rect = static_cast<const YRDA_RECT*>(h->actionObjects[i])) {
        YRDArestoreBackground(panel->window, h->bitmapPosCurrent.x, h->bitmapPosCurrent.y,
                              rect->current.right - rect->current.left,
                              rect->current.bottom - rect->current.top, panel);
      }
      break;
    case kYrdaActHotCircle:
    case kYrdaActHotRect:
      Erase(panel, h->rectCurrent);
      break;
    default:
      break;
  }
  return 1;
}

// The element's counterpart of YRDAhotspotRunAction. The covered area is gathered while drawing,
// so a hidden panel leaves it at kNoRect, yet the state is stored and shows at the next redraw.
int32_t YRDAelementRunState(YRDA_ELEMENT* e, YRDA_PANEL* panel, int32_t state) {
  if (!e || !panel || state < 0 || state >= kYrdaElementActions) return 0;
  YRDA_LTRB covered = kNoRect;
  if (panel->shown) {
    e->dimDrawn = panel->dimLevel;
    void* object = e->actionObjects[state];
    const YRDA_POINT at = e->posCurrent;
    switch (e->actions[state]) {
      case kYrdaActBitmap:
        // The old look goes first, since a smaller new bitmap would leave its rim visible. Drawing
        // the same state again needs no erase because the bitmap lands on itself.
        if (state != e->state) YRDAelementErase(e, panel);
        if (auto* set = static_cast<YRDA_BITMAPSET*>(object)) {
          YRDAbmap(panel->window, at.x, at.y, set, panel, 0);
          const YRDA_SIZE size = SetSize(*set);
          covered = {at.x, at.y, at.x + size.width, at.y + size.height};
        }
        break;
      case kYrdaActErase:
        // What is erased is the look shown until now.
        if (e->state < kYrdaElementActions && e->actionObjects[e->state]) {
          const void* shown = e->actionObjects[e->state];
          if (e->actions[e->state] == kYrdaActBitmap) {
            const YRDA_SIZE size = SetSize(*static_cast<const YRDA_BITMAPSET*>(shown));
            covered = {at.x, at.y, at.x + size.width, at.y + size.height};
          } else if (e->actions[e->state] == kYrdaActRect) {
            const YRDA_LTRB& r = static_cast<const YRDA_RECT*>(shown)->current;
            covered = {at.x, at.y, r.right, r.bottom};
          }
        }
        YRDAelementErase(e, panel);
        break;
      case kYrdaActRect:
        if (auto* rect = static_cast<YRDA_RECT*>(object)) {
          YRDAfillRect(panel, panel->window, rect->current, 0, rect->colour2);
          covered = {at.x, at.y, rect->current.right, rect->current.bottom};
        }
        break;
      default:
        break;
    }
  }
  // Stored only after drawing, because YRDAelementErase and the erase case above read the old
  // state from this field.
  e->state = static_cast<uint8_t>(state);
  // A highlight under the element's new look is drawn again on top.
  if (!g_redrawingHighlights) {
    const HighlightRedraw guard;
    YRDAhighlightInRect(covered, panel);
  }
  return 1;
}

void YRDAelementErase(YRDA_ELEMENT* e, YRDA_PANEL* panel) {
  if (!e || !panel || e->state >= kYrdaElementActions) return;
  const void* object = e->actionObjects[e->state];
  if (!object) return;
  switch (e->actions[e->state]) {
    case kYrdaActBitmap: {
      const YRDA_SIZE size = SetSize(*static_cast<const YRDA_BITMAPSET*>(object));
      YRDArestoreBackground(panel->window, e->posCurrent.x, e->posCurrent.y, size.width, size.height, panel);
      break;
    }
    case kYrdaActRect: {
      const YRDA_LTRB& r = static_cast<const YRDA_RECT*>(object)->current;
      YRDArestoreBackground(panel->window, e->posCurrent.x, e->posCurrent.y, r.right - r.left,
                            r.bottom - r.top, panel);
      break;
    }
    default:
      break;
  }
}

// An element's extent is the largest width and height among its bitmaps in all states, not just
// the one shown, so it may be redrawn when only a bigger look would overlap. Touching edges count:
// an element at x 10 with width 20 is redrawn for a rectangle starting at 30.
void YRDAelementRedrawInRect(YRDA_PANEL* panel, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!panel || !panel->elements) return;
  for (int32_t i = 0; i < panel->elementCount; ++i) {
    YRDA_ELEMENT& e = panel->elements[i];
    if (e.posCurrent.x > right || e.posCurrent.y > bottom) continue;
    int32_t width = 0, height = 0;
    // The first zero action code ends the list; bitmaps after it are not measured.
    for (int32_t a = 0; a < kYrdaElementActions && e.actions[a]; ++a) {
      if (e.actions[a] != kYrdaActBitmap || !e.actionObjects[a]) continue;
      const YRDA_SIZE size = SetSize(*static_cast<const YRDA_BITMAPSET*>(e.actionObjects[a]));
      width = std::max(width, size.width);
      height = std::max(height, size.height);
    }
    if (e.posCurrent.x + width < left || e.posCurrent.y + height < top) continue;
    // The state is the one already stored, so the draw must be forced or it would be skipped as
    // unchanged.
    YRDAelementSetStateAt(panel, panel->name, i, e.state, 1);
  }
}
