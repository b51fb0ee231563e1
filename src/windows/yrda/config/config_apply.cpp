// YRDAcfgApply and YRDAcfgPlacePanel: a layout of the panel set put on the
// screen.
#include "windows/yrda/config/config_apply.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/config/config_set.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/layout/shown_panels.h"
#include "windows/yrda/window/event_queue.h"

namespace {

// Pixels of a fraction of a size: plus one half, cut toward zero, held
// within kYrdaMaxPixels.
int32_t Pixels(float fraction, int32_t size) {
  const double v = static_cast<double>(fraction) * size + 0.5;
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::clamp(v, -double(kYrdaMaxPixels), double(kYrdaMaxPixels)));
}

// The size a configuration's fractions are taken of: a set without a design
// size has them taken of the screen.
void FractionsOf(const YRDA_CFGSET& set, const YRDA_CFG& cfg, int32_t screenWidth, int32_t screenHeight,
                 int32_t* sw, int32_t* sh) {
  const bool design = !cfg.scaleToScreen && set.designWidth > 0 && set.designHeight > 0;
  *sw = design ? set.designWidth : screenWidth;
  *sh = design ? set.designHeight : screenHeight;
}

bool Near(int32_t a, int32_t b) { return std::llabs(static_cast<int64_t>(a) - b) <= kYrdaCfgPlacedSlack; }

bool InConfig(const YRDA_CFG& cfg, const YRDA_PANEL& p) {
  for (int32_t i = 0; i < YRDAcfgEntryCount(cfg); ++i) {
    if (cfg.entries[i].panel == &p || TextEqualNoCase(TextView(cfg.entries[i].panelName), TextView(p.name))) {
      return true;
    }
  }
  return false;
}

bool ShownWithWindow(const YRDA_PANEL& p) { return p.shown && p.window; }

// Closes the shown children with windows below the top panel (and their
// children) that the configuration does not list; cfg null closes them all.
void CloseOthers(YRDA_PANEL& top, const YRDA_CFG* cfg) {
  for (int32_t i = 0; top.children && i < top.childCount; ++i) {
    YRDA_PANEL& c = top.children[i];
    if (ShownWithWindow(c) && !(cfg && InConfig(*cfg, c))) YRDAclose(&c, 0);
    for (int32_t j = 0; c.children && j < c.childCount; ++j) {
      YRDA_PANEL& g = c.children[j];
      if (ShownWithWindow(g) && !(cfg && InConfig(*cfg, g))) YRDAclose(&g, 0);
    }
  }
}

// The main window's client rectangle, in screen pixels unless the library
// takes client coordinates.
PlatformRect MainClient(const YRDA_STATE& s) {
  PlatformRect client{};
  if (!PlatformPanels().ClientRectOnScreen(s.parentWindow, &client)) return client;
  if (s.clientCoordinates) client = {0, 0, client.Width(), client.Height()};
  return client;
}

// On first use the top panel is placed over the main window, with nothing
// open on it.
void FitTop(YRDA_STATE& s) {
  YRDA_PANEL* top = s.topPanel;
  if (!top || top->window) return;
  const PlatformRect client = MainClient(s);
  CloseOthers(*top, nullptr);
  if (YRDAarrangementOps().placePanel) {
    const std::string name(TextView(top->name));
    YRDAarrangementOps().placePanel(name.c_str(), client.left, client.top, client.Width(), client.Height(),
                                    -1, -1, 0.0, 0.0, 0);
  }
}

}  // namespace

int32_t YRDAcfgApply(const char* name, YRDA_CFGSET* set) {
  YRDA_STATE& s = YRDAstate();
  if (YRDAmodalActive()) return 0;
  if (!name || !*name) {
    FitTop(s);
    return 0;
  }
  YRDA_CFG* cfg = YRDAcfgFind(name, set);
  if (!cfg) return 0;
  int32_t sw = 0, sh = 0;
  FractionsOf(*set, *cfg, YRDASettings.screenWidth, YRDASettings.screenHeight, &sw, &sh);
  const int32_t n = YRDAcfgEntryCount(*cfg);
  for (int32_t i = 0; i < n; ++i) {
    const YRDA_CFGENTRY& e = cfg->entries[i];
    if (e.panel)
      YRDApostOpened(e.panel, Pixels(e.placement[0].fraction, sw), Pixels(e.placement[1].fraction, sh));
  }
  set->current = static_cast<int32_t>(cfg - set->configs);
  FitTop(s);
  if (s.topPanel) CloseOthers(*s.topPanel, cfg);
  for (int32_t i = 0; i < n; ++i) {
    const YRDA_CFGENTRY& e = cfg->entries[i];
    if (!e.panel) continue;
    if (cfg->navigation && e.isVirtual) e.panel->isVirtual = 1;
    YRDAcfgPlacePanel(e.panel, Pixels(e.placement[0].fraction, sw), Pixels(e.placement[1].fraction, sh),
                      Pixels(e.placement[2].fraction, sw), Pixels(e.placement[3].fraction, sh),
                      Pixels(e.window[0].fraction, sw), Pixels(e.window[1].fraction, sh),
                      Pixels(e.window[2].fraction, sw), Pixels(e.window[3].fraction, sh), e.viewScaleX,
                      e.viewScaleY, e.viewX, e.viewY, sw, sh);
  }
  TextCopy(set->currentName, std::string(name));
  s.repaint = 1;
  return 1;
}

void YRDAcfgEntryWindow(const YRDA_CFGSET& set, const YRDA_CFG& cfg, const YRDA_CFGENTRY& e,
                        int32_t screenWidth, int32_t screenHeight, YRDA_XYWH* out) {
  int32_t sw = 0, sh = 0;
  FractionsOf(set, cfg, screenWidth, screenHeight, &sw, &sh);
  // YRDAnew takes the window's size, or the content's when it gives none.
  const int32_t w = Pixels(e.window[2].fraction, sw), h = Pixels(e.window[3].fraction, sh);
  const bool given = w > 0 && h > 0;
  *out = {Pixels(e.window[0].fraction, sw), Pixels(e.window[1].fraction, sh),
          given ? w : Pixels(e.placement[2].fraction, sw), given ? h : Pixels(e.placement[3].fraction, sh)};
}

int32_t YRDAcfgSelect(const char* name) { return YRDAcfgApply(name, &YRDAstate().configSet); }

void YRDAcfgPlacePanel(YRDA_PANEL* panel, int32_t x, int32_t y, int32_t width, int32_t height,
                       int32_t windowX, int32_t windowY, int32_t windowWidth, int32_t windowHeight,
                       float viewScaleX, float viewScaleY, int32_t viewX, int32_t viewY, int32_t, int32_t) {
  if (!panel) return;
  const YRDA_STATE& s = YRDAstate();
  if (ShownWithWindow(*panel) && !(s.clientCoordinates && panel->isVirtual)) {
    const YRDA_LTRB origin = panel->parent ? panel->parent->placed : YRDA_LTRB{};
    const YRDA_LTRB& r = panel->placed;
    if (Near(r.left - origin.left, x) && Near(r.top - origin.top, y) && Near(r.right - r.left, width) &&
        Near(r.bottom - r.top, height)) {
      return;
    }
  }
  // Applied from the navigator, the panel keeps the view and size it gave.
  const bool keep = s.navigator.applying && panel == s.navigator.panel;
  if (!keep) panel->view = {viewX, viewY};
  panel->viewSize = {windowWidth, windowHeight};
  const bool half =
      keep ? panel->halfSize != 0 : panel->isVirtual && !(viewScaleX == 1.0f && viewScaleY == 1.0f);
  panel->halfSize = half ? 1 : 0;
  const int32_t w = half ? width / 2 : width;
  const int32_t h = half ? height / 2 : height;
  if (YRDAarrangementOps().placeVirtual) {
    YRDAarrangementOps().placeVirtual(panel, x, y, w, h, windowX, windowY, windowWidth, windowHeight);
  }
}
