/*
 * Reports where panel windows are and converts rectangles between client and screen pixels. Both
 * jobs rest on the platform's client rectangle on the screen, and a window for which the platform
 * gives none makes them fail before an output is written. The lookups by name search from the
 * library's top panel.
 */
#include "windows/yrda/window/window_rect.h"

#include "platform/panel_windows.h"
#include "windows/yrda/core/geometry.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"

bool YRDApanelWindowRect(const YRDA_PANEL* p, int32_t* x, int32_t* y, int32_t* width, int32_t* height) {
  PlatformPanelWindows& windows = PlatformPanels();
  PlatformRect own;
  if (!p || !p->window || !windows.ClientRectOnScreen(p->window, &own)) return false;
  PlatformRect parent;
  // Without a parent rectangle the default one is subtracted instead, and the call still succeeds.
  // Normally a client corner at 340 with the parent's at 100 gives x 240.
  if (!windows.ClientRectOnScreen(YRDAstate().parentWindow, &parent)) parent = {};
  if (x) *x = own.left - parent.left;
  if (y) *y = own.top - parent.top;
  if (width) *width = own.Width();
  if (height) *height = own.Height();
  return true;
}

int32_t YRDAgetPanelWindowRect(const char* name, int32_t* x, int32_t* y, int32_t* width, int32_t* height,
                               int32_t* viewX, int32_t* viewY, double* xFactor, double* yFactor) {
  const YRDA_PANEL* p = YRDAfindPanel(YRDAstate().topPanel, name);
  if (!p) return 1;
  // A panel without a window is still a found panel: the result stays 0, and callers recognise the
  // case by the size.
  if (!YRDApanelWindowRect(p, x, y, width, height)) {
    if (width) *width = kYrdaNoWindowSize;
    if (height) *height = kYrdaNoWindowSize;
  }
  if (viewX) *viewX = p->view.x;
  if (viewY) *viewY = p->view.y;
  if (xFactor) *xFactor = p->xScale;
  if (yFactor) *yFactor = p->yScale;
  return 0;
}

void* YRDAgetPanelScale(const char* name, float* xFactor, float* yFactor) {
  const YRDA_PANEL* p = YRDAfindPanel(YRDAstate().topPanel, name);
  if (!p) return nullptr;
  if (xFactor) *xFactor = static_cast<float>(p->xScale);
  if (yFactor) *yFactor = static_cast<float>(p->yScale);
  return p->window;
}

namespace {

// Shifts the rectangle by the window's client corner on the screen, times
// sign.
bool Shift(void* window, YRDA_LTRB* rect, int32_t sign) {
  PlatformRect client;
  if (!rect || !window || !PlatformPanels().ClientRectOnScreen(window, &client)) return false;
  // With the client corner at (200, 150), sign 1 takes (10, 20) to (210, 170) and sign -1 takes it
  // back; the size never changes.
  const int32_t dx = sign * client.left, dy = sign * client.top;
  *rect = {rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
  return true;
}

}  // namespace

bool YRDAclientToScreenRect(void* window, YRDA_LTRB* rect) { return Shift(window, rect, 1); }
bool YRDAscreenToClientRect(void* window, YRDA_LTRB* rect) { return Shift(window, rect, -1); }
