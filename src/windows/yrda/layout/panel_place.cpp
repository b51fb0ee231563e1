#include "windows/yrda/layout/panel_place.h"

#include "platform/panel_windows.h"
#include "windows/yrda/config/config_apply.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_ops.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/layout/panel_scale.h"
#include "windows/yrda/layout/shown_panels.h"
#include "windows/yrda/window/panel_window.h"
#include "windows/yrda/window/window_state.h"

namespace {

bool IsContainer(const YRDA_PANEL* p) { return p->childCount > 0 && p->parent; }

// A window made with another style must be made again.
void DropWindow(YRDA_PANEL* p) {
  YRDAdestroyPanelWindow(p);
  p->windowOpen = 0;
  p->shown = 0;
}

// The sizing shared by the placements; the panel or null.
YRDA_PANEL* Size(const char* name, int32_t x, int32_t y, int32_t width, int32_t height, int32_t viewX,
                 int32_t viewY, double xFactor, double yFactor, uint8_t placedByLayout) {
  if (width < 0 || height < 0) return nullptr;
  YRDA_PANEL* p = YRDAfindPanel(YRDAstate().topPanel, name);
  if (!p) return nullptr;
  // A child whose file was refused keeps only its slot; the refusal was told
  // when it was read, and sizing or opening it would only add boxes.
  if (!YRDAhasBackground(*p) && p->childCount == 0) return nullptr;
  p->placedByLayout = placedByLayout;
  const int32_t designWidth = p->design.right - p->design.left;
  const int32_t designHeight = p->design.bottom - p->design.top;
  if (IsContainer(p)) {
    if (xFactor == 0 || yFactor == 0) {
      xFactor = p->xScale;
      yFactor = p->yScale;
    }
    if (viewX >= 0) p->view.x = viewX;
    if (viewY >= 0) p->view.y = viewY;
    if (xFactor == 0.5 && yFactor == 0.5) {
      YRDAsetSize(p, x, y, x + designWidth / 2.0, y + designHeight / 2.0);
      p->halfSize = 1;
    } else {
      YRDAsetSize(p, x, y, x + designWidth, y + designHeight);
      p->halfSize = 0;
    }
  } else if (width != 0 || height != 0) {
    YRDAsetSize(p, x, y, x + width, y + height);
  } else {
    YRDAsetSize(p, x, y, x + (p->placed.right - p->placed.left), y + (p->placed.bottom - p->placed.top));
  }
  return p;
}

// Opens the panel: a container's window takes the asked size and shows part
// of the content; others take the placed size.
void Open(YRDA_PANEL* p, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (IsContainer(p)) {
    YRDAnew(p, x, y, width == 0 ? 100 : width, height == 0 ? 100 : height);
  } else {
    YRDAnew(p, p->placed.left, p->placed.top, -1, -1);
  }
}

void CloseBelow(YRDA_PANEL* p) {
  for (int32_t i = 0; i < p->childCount; ++i) {
    YRDA_PANEL* c = &p->children[i];
    YRDAclose(c, 0);
    if (c->childCount > 0) CloseBelow(c);
  }
}

}  // namespace

YRDA_PANEL* YRDAplacePanel(const char* name, int32_t x, int32_t y, int32_t width, int32_t height,
                           int32_t viewX, int32_t viewY, double xFactor, double yFactor, uint8_t typeFlag) {
  YRDA_PANEL* p = Size(name, x, y, width, height, viewX, viewY, xFactor, yFactor, 1);
  if (!p) return nullptr;
  const int32_t type = typeFlag ? kYrdaTypePlain : kYrdaTypeLayout;
  if (type != p->windowType && p->window) DropWindow(p);
  p->windowType = type;
  p->floating = 0;
  Open(p, x, y, width, height);
  return p;
}

YRDA_PANEL* YRDAplaceFloating(const char* name, int32_t x, int32_t y, int32_t width, int32_t height,
                              int32_t viewX, int32_t viewY, double xFactor, double yFactor, uint8_t typeFlag,
                              uint8_t placedByLayout) {
  YRDA_PANEL* p = Size(name, x, y, width, height, viewX, viewY, xFactor, yFactor, placedByLayout);
  if (!p) return nullptr;
  if (p->window && !p->floating) DropWindow(p);
  p->windowType = kYrdaTypeFloating + (typeFlag ? 0 : kYrdaTypeChildCoords);
  p->floating = 1;
  YRDAwindowState().selectedPanel = p;
  Open(p, x, y, width, height);
  if (p->window) {
    // The window follows the mouse from here: its first caption press is the
    // library's own, not the user's.
    YRDAwindowState().skipCaptionPress = 1;
    PlatformPanelWindows& w = PlatformPanels();
    int32_t cx = 0, cy = 0;
    w.CursorPos(&cx, &cy);
    PlatformRect client{};
    if (w.ClientRectOnScreen(p->window, &client)) {
      cx -= client.left;
      cy -= client.top;
    }
    YRDAwindowProc(p->window, PANEL_MSG_NC_LBUTTON_DOWN, PANEL_HIT_CAPTION, PlatformPanelPoint(cx, cy));
    // The press that selected the panel went to the window this one replaces.
    w.CarryHeldPress(p->window);
  }
  return p;
}

YRDA_PANEL* YRDAplaceVirtual(YRDA_PANEL* p, int32_t x, int32_t y, int32_t width, int32_t height,
                             int32_t windowX, int32_t windowY, int32_t windowWidth, int32_t windowHeight) {
  if (!p || width < 0 || height < 0) return nullptr;
  if (width != 0 || height != 0) {
    YRDAsetSize(p, x, y, x + width, y + height);
  } else {
    YRDAsetSize(p, x, y, x + (p->placed.right - p->placed.left), y + (p->placed.bottom - p->placed.top));
  }
  if (p->windowType != kYrdaTypeLayout && p->window) DropWindow(p);
  p->windowType = kYrdaTypeLayout;
  p->floating = 0;
  YRDAnew(p, windowX, windowY, windowWidth, windowHeight);
  return p;
}

void YRDAcloseByName(const char* name, uint8_t destroy) {
  YRDA_PANEL* p = YRDAfindPanel(YRDAstate().topPanel, name);
  if (p && p != YRDAstate().topPanel) YRDAclose(p, destroy);
}

YRDA_PANEL* YRDAcloseAll(YRDA_PANEL* panel) {
  YRDA_PANEL* p = panel ? panel : YRDAstate().topPanel;
  if (!p) return nullptr;
  // The top panel itself stays: it is the main window's drawing.
  if (p != YRDAstate().topPanel) YRDAclose(p, 0);
  CloseBelow(p);
  return p;
}

void YRDAinstallPlacementOps() {
  YRDApanelOps().setSize = YRDAsetSizeRect;
  YRDApanelOps().panelOnScreen = YRDApanelOnScreen;
  YRDA_ARRANGEMENT_OPS& a = YRDAarrangementOps();
  a.close = YRDAclose;
  a.placePanel = YRDAplacePanel;
  a.placeVirtual = YRDAplaceVirtual;
  a.cfgApply = YRDAcfgApply;
  a.cfgPlacePanel = YRDAcfgPlacePanel;
}
