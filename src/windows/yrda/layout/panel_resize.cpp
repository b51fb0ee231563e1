/*
 * Turns a panel name and a size or position, in pixels or screen fractions, into a placed
 * rectangle. The arguments are checked before the panel is looked up, so a refused request returns
 * null with nothing changed. Most requests end in YRDAsetSize, which moves or rescales a panel
 * already in the tree; the last one goes through YRDAplacePanel instead, which also opens it.
 * Fractions are measured against the screen size held in YRDASettings.
 */
#include "windows/yrda/layout/panel_resize.h"

#include <algorithm>
#include <cmath>

#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/layout/panel_place.h"
#include "windows/yrda/layout/panel_scale.h"
#include "windows/yrda/layout/shown_panels.h"

namespace {

YRDA_PANEL* Find(const char* name) { return YRDAfindPanel(YRDAstate().topPanel, name); }

int32_t PlacedWidth(const YRDA_PANEL* p) { return p->placed.right - p->placed.left; }
int32_t PlacedHeight(const YRDA_PANEL* p) { return p->placed.bottom - p->placed.top; }

// Sends the rectangle the panel already has through YRDAsetSize, for requests where both fractions
// are unspecified.
void Reapply(YRDA_PANEL* p) {
  YRDAsetSize(p, p->placed.left, p->placed.top, p->placed.right, p->placed.bottom);
}

// An exact comparison is enough because -1.0f is represented exactly; -0.5 is an ordinary fraction
// and valid as a position.
bool Unspecified(float f) { return f == kYrdaUnspecifiedFraction; }

// A fraction whose pixels lie beyond what the records take is a mistake, not
// a place.
bool Usable(float f) {
  // The larger screen dimension is used for either axis, since Settle may hand a fraction to the
  // other one. Half the pixel limit is allowed so that a corner plus a size still fits within the
  // whole limit.
  const double area = std::max(YRDASettings.screenWidth, YRDASettings.screenHeight);
  return std::isfinite(f) && std::fabs(f * area) <= 0.5 * kYrdaMaxPixels;
}

// A pair of fractions with one unspecified takes the other's value. False
// when either is not usable.
bool Settle(float& a, float& b) {
  // Both are checked before either is written. On success the pair is wholly specified or wholly
  // unspecified, so callers test only the first: (-1, 0.5) becomes (0.5, 0.5).
  if (!Usable(a) || !Usable(b)) return false;
  if (Unspecified(a)) a = b;
  if (Unspecified(b)) b = a;
  return true;
}

// Must see the fractions as given, before Settle fills in the markers.
bool Sizes(float w, float h) {
  return Usable(w) && Usable(h) && (w >= 0 || Unspecified(w)) && (h >= 0 || Unspecified(h));
}

int32_t ScreenX(float f) { return YRDAfractionToPixels(f, YRDASettings.screenWidth); }
int32_t ScreenY(float f) { return YRDAfractionToPixels(f, YRDASettings.screenHeight); }

}  // namespace

YRDA_PANEL* YRDAresizePanel(const char* name, int32_t width, int32_t height) {
  if (width < 0 || height < 0) return nullptr;
  YRDA_PANEL* p = Find(name);
  if (!p) return nullptr;
  // Doubles keep left + width from overflowing int32_t; YRDAsetSize limits the result.
  const double left = p->placed.left, top = p->placed.top;
  YRDAsetSize(p, left, top, left + width, top + height);
  return p;
}

YRDA_PANEL* YRDAmovePanel(const char* name, int32_t x, int32_t y) {
  YRDA_PANEL* p = Find(name);
  if (!p) return nullptr;
  const double left = x, top = y;
  YRDAsetSize(p, left, top, left + PlacedWidth(p), top + PlacedHeight(p));
  return p;
}

YRDA_PANEL* YRDAresizeToScreenFraction(const char* name, float widthFraction, float heightFraction) {
  if (!Sizes(widthFraction, heightFraction) || !Settle(widthFraction, heightFraction)) return nullptr;
  YRDA_PANEL* p = Find(name);
  if (!p) return nullptr;
  if (Unspecified(widthFraction)) {
    Reapply(p);
    return p;
  }
  const double left = p->placed.left, top = p->placed.top;
  // Settled fractions are equal but the axes are not: 0.5 with the height unspecified on a 1920 x
  // 1080 screen gives 960 x 540, not a square.
  YRDAsetSize(p, left, top, left + ScreenX(widthFraction), top + ScreenY(heightFraction));
  return p;
}

YRDA_PANEL* YRDAmoveToScreenFraction(const char* name, float xFraction, float yFraction) {
  if (!Settle(xFraction, yFraction)) return nullptr;
  YRDA_PANEL* p = Find(name);
  if (!p) return nullptr;
  if (Unspecified(xFraction)) {
    Reapply(p);
    return p;
  }
  const double left = ScreenX(xFraction), top = ScreenY(yFraction);
  YRDAsetSize(p, left, top, left + PlacedWidth(p), top + PlacedHeight(p));
  return p;
}

YRDA_PANEL* YRDAplaceAtScreenFraction(const char* name, float xFraction, float yFraction, float widthFraction,
                                      float heightFraction) {
  // Only the corner is settled. The size fractions keep their markers, because the choice of size
  // below depends on which one is missing.
  if (!Sizes(widthFraction, heightFraction) || !Settle(xFraction, yFraction)) return nullptr;
  YRDA_PANEL* p = Find(name);
  if (!p) return nullptr;
  int32_t x = p->placed.left, y = p->placed.top;
  if (!Unspecified(xFraction)) {
    x = ScreenX(xFraction);
    y = ScreenY(yFraction);
  }
  // One unspecified size fraction gives a square; both keep the placed size.
  int32_t width = PlacedWidth(p), height = PlacedHeight(p);
  if (!Unspecified(widthFraction) && !Unspecified(heightFraction)) {
    width = ScreenX(widthFraction);
    height = ScreenY(heightFraction);
  } else if (!Unspecified(widthFraction)) {
    // For example, a width of 0.25 on a screen 1920 wide with no height gives 480 x 480.
    width = height = ScreenX(widthFraction);
  } else if (!Unspecified(heightFraction)) {
    width = height = ScreenY(heightFraction);
  }
  return YRDAplacePanel(name, x, y, width, height, -1, -1, 0, 0, 0);
}
