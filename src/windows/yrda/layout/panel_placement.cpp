// Where a panel is drawn: its window, its offset in that window, its factors
// and whether any of it is on the screen.
#include <cmath>
#include <cstdint>

#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/layout/panel_place.h"

namespace {

// Halves go away from zero, so -2.5 gives -3 where YRDAroundHalfUp gives -2. The limits are tested
// on the double because casting a value outside int32_t is undefined.
int32_t Round(double v) {
  const double r = std::round(v);
  if (!(r > -2147483648.0)) return INT32_MIN;  // NaN too
  if (r > 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(r);
}

}  // namespace

// The caller must pass a real out. It is zeroed first, so every early return leaves defined values
// in it.
void* YRDApanelPlacement(YRDA_PANEL* p, YRDA_PANEL_PLACEMENT* out) {
  *out = {};
  if (!p) return nullptr;
  // Asked without a window, so a panel whose own window is visible is drawn there.
  const bool inParent = YRDAdrawsInParent(p, nullptr);
  const YRDA_PANEL* scaled = inParent ? p->parent : p;
  // Filled in before the shown test, so a hidden panel still reports its factors although the
  // result is null.
  out->xFactor = static_cast<float>(scaled->xScale);
  out->yFactor = static_cast<float>(scaled->yScale);
  if (!p->shown) return nullptr;
  // With a window of its own the offset stays 0, 0, and onScreen is 1 without comparing against
  // the screen size.
  if (!inParent) {
    out->onScreen = 1;
    return p->window;
  }
  const YRDA_PANEL* parent = p->parent;
  // The design corner is carried by the parent's factor and then shifted by its view: left 100 at
  // factor 0.5 with view.x 20 gives 30.
  out->x = Round(p->design.left * parent->xScale - parent->view.x);
  out->y = Round(p->design.top * parent->yScale - parent->view.y);
  // Held in 64 bits so that adding the offset below cannot overflow.
  const int64_t width = Round((static_cast<double>(p->placed.right) - p->placed.left) * parent->xScale);
  const int64_t height = Round((static_cast<double>(p->placed.bottom) - p->placed.top) * parent->yScale);
  out->onScreen = out->x <= YRDASettings.screenWidth && out->y <= YRDASettings.screenHeight &&
                          out->x + width >= 0 && out->y + height >= 0
                      ? 1
                      : 0;
  return parent->window;
}

void* YRDAgetPanelPlacement(const char* name, int32_t* x, int32_t* y, float* xFactor, float* yFactor,
                            int32_t* onScreen) {
  YRDA_PANEL_PLACEMENT place{};
  YRDA_PANEL* p = YRDAfindPanel(YRDAstate().topPanel, name);
  // A name that is not found gives a null p, which leaves place zeroed and the window null.
  void* window = YRDApanelPlacement(p, &place);
  if (p) {
    if (x) *x = place.x;
    if (y) *y = place.y;
    if (xFactor) *xFactor = place.xFactor;
    if (yFactor) *yFactor = place.yFactor;
  }
  if (onScreen) *onScreen = place.onScreen;
  return window;
}

bool YRDApanelOnScreen(YRDA_PANEL* panel) {
  YRDA_PANEL_PLACEMENT place{};
  return YRDApanelPlacement(panel, &place) && place.onScreen;
}
