/*
 * Paints panels: the background first, then child panels, hotspots, elements, sliders and texts,
 * and the highlights last. Drawing goes through YRDApanelDC, which picks the surface and shifts
 * its origin, and YRDApanelDCDone, which puts the origin back, so the two must be paired. Drawing
 * is announced with YRDAnotifyDraw, 0 before and 1 after, over the same rectangle. The dim level
 * reaches pictures through the library state and plain colours through PanelColour.
 */
#include "windows/yrda/draw/panel_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/message_box.h"
#include "platform/panel_windows.h"
#include "platform/surface.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/messages.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_ops.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/bitmap_draw.h"
#include "windows/yrda/draw/slider_draw.h"
#include "windows/yrda/draw/surface_shapes.h"
#include "windows/yrda/draw/text_lines.h"
#include "windows/yrda/hotspots/highlights.h"
#include "windows/yrda/window/window_state.h"

namespace {

constexpr uint32_t kWhite = 0xffffffffu;
constexpr uint32_t kBlack = 0xff000000u;
constexpr uint32_t kLightGrey = 0xffc0c0c0u;  // 192, 192, 192
constexpr uint32_t kMidGrey = 0xff969696u;    // 150, 150, 150
constexpr int32_t kNoPenOrBrush = 255;

// The current size counts only when both sides are nonzero; otherwise the picture's own size is
// used.
YRDA_SIZE SetSize(const YRDA_BITMAPSET& set) {
  if (set.sizeCurrent.width != 0 && set.sizeCurrent.height != 0) return set.sizeCurrent;
  return {set.current.width, set.current.height};
}

// Keeps 100 - level parts of the channel; the rounding term is added first because the integer
// division cuts the fraction off.
int32_t DimChannel(int32_t c, int32_t level) {
  return (c * (100 - level) + kYrdaDimRounding) / kYrdaDimDivisor;
}

// The colour of a code as drawn on the panel: 0xffRRGGBB.
uint32_t PanelColour(const YRDA_PANEL* panel, int32_t code) {
  const uint32_t rgb = YRDAcolorRef(panel, code);
  // YRDAcolorRef holds red in the lowest byte: 0x00ff8040 splits into red 0x40, green 0x80 and
  // blue 0xff.
  int32_t r = rgb & 0xff, g = (rgb >> 8) & 0xff, b = (rgb >> 16) & 0xff;
  // The clamp keeps the factor 100 - level from going negative.
  const int32_t level = panel ? std::clamp(panel->dimLevel, 0, 100) : 0;
  if (level != 0) {
    r = DimChannel(r, level);
    g = DimChannel(g, level);
    b = DimChannel(b, level);
  }
  return PlatformPixel(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
}

// Half up, cut toward zero, as the panel records' sizes were always scaled.
int32_t Scaled(int32_t design, double factor) {
  // A design value of 3 at factor 1.5 gives 4.5 + 0.5, so 5.
  return static_cast<int32_t>(design * factor + 0.5);  // NOLINT(bugprone-incorrect-roundings)
}

// The current dim level is the panel's while one drawing lasts.
struct DimScope {
  explicit DimScope(const YRDA_PANEL* panel) { YRDAstate().dimLevel = panel ? panel->dimLevel : 0; }
  // Goes back to 0, not to the level before, so these scopes must not be nested.
  ~DimScope() { YRDAstate().dimLevel = 0; }
  DimScope(const DimScope&) = delete;
  DimScope& operator=(const DimScope&) = delete;
};

// Draws from the current point and moves that point to the line's end, so successive calls trace a
// connected outline.
void Line(PlatformSurface* dc, int32_t* cx, int32_t* cy, int32_t x, int32_t y, uint32_t pen) {
  YRDAshapeLine(dc, *cx, *cy, x, y, pen);
  *cx = x;
  *cy = y;
}

}  // namespace

// Chooses where a panel draws: the offscreen surface when one is in use, else the surface of its
// own window or of the parent's window it draws into. A result with a null dc means there is
// nothing to draw on.
YRDA_PANELDC YRDApanelDC(YRDA_PANEL* panel, void* window) {
  YRDA_PANELDC d;
  if (!panel) return d;
  const bool inParent = YRDAdrawsInParent(panel, window);
  d.window = inParent ? panel->parent->window : window;
  const YRDA_STATE& s = YRDAstate();
  d.dc = (s.offscreen && s.offscreenSurface) ? s.offscreenSurface : PlatformPanels().WindowSurface(d.window);
  if (!d.dc) return d;
  // The surface may be shared with other drawing, so its origin is kept for YRDApanelDCDone.
  d.savedX = d.dc->originX;
  d.savedY = d.dc->originY;
  if (YRDAinScrolledView(*panel)) {
    d.dc->originX -= panel->view.x;
    d.dc->originY -= panel->view.y;
  }
  if (inParent) {
    // A panel placed at 200 in a parent scrolled by 50 moves the origin by 150.
    d.dc->originX += panel->placed.left - panel->parent->view.x;
    d.dc->originY += panel->placed.top - panel->parent->view.y;
  }
  return d;
}

void YRDApanelDCDone(const YRDA_PANELDC& d) {
  if (!d.dc) return;
  d.dc->originX = d.savedX;
  d.dc->originY = d.savedY;
}

int32_t YRDAbmap(void* window, int32_t x, int32_t y, YRDA_BITMAPSET* set, YRDA_PANEL* panel, uint8_t frame) {
  if (!set) return 0;
  const YRDA_SIZE size = SetSize(*set);
  if (!set->current.data || set->current.width == 0 || set->current.height == 0) {
    YRDAmessage(kYrdaMsgBmap);
    return 0;
  }
  const YRDA_PANELDC d = YRDApanelDC(panel, window);
  // A missing surface counts as success, so YRDApaintPanel still goes on to redraw the controls.
  if (!d.dc) return 1;
  {
    const DimScope dim(panel);
    YRDAnotifyDraw(0, d.dc, x - 1, y - 1, x + size.width + 1, y + size.height + 1);
    YRDAblitBitmapSet(x, y, size.width, size.height, set->sourceCurrent.x, set->sourceCurrent.y, set, d.dc);
    YRDAnotifyDraw(1, d.dc, x - 1, y - 1, x + size.width + 1, y + size.height + 1);
    if (frame) YRDAdrawFrame(d.dc, x, y, size.width, size.height);
  }
  YRDApanelDCDone(d);
  return 1;
}

int32_t YRDAdrawBitmapPart(void* window, int32_t x, int32_t y, int32_t w, int32_t h, YRDA_PANEL* panel,
                           uint8_t margin) {
  if (!panel) return 0;
  // A replacement picture takes precedence over the panel's own background.
  YRDA_BITMAPSET* set =
      panel->replacementKind == kYrdaBackBitmap ? &panel->replacementSet : YRDAbackgroundBitmapSet(*panel);
  if (!set || !set->current.data) return 0;
  if (w == 0 || h == 0) return 1;
  // Limits the part to the picture's width and height before any margin is added.
  w = std::min<int32_t>(w, set->current.width);
  h = std::min<int32_t>(h, set->current.height);
  const YRDA_PANELDC d = YRDApanelDC(panel, window);
  if (!d.dc) return 1;
  {
    const DimScope dim(panel);
    int32_t px = x, py = y, pw = w, ph = h;
    if (margin) {
      // Three pixels more on the left and top, four on the right and bottom: x 10 with width 20
      // becomes 7 with width 27, ending at 34 instead of 30.
      px -= 3, py -= 3, pw += 7, ph += 7;
    } else if (YRDAstate().drawingMode != 0) {
      pw += 1, ph += 1;
    }
    YRDAnotifyDraw(0, d.dc, px, py, px + pw, py + ph);
    // The source position moves with the widened target, so the part lines up with the background
    // painted at (0, 0).
    YRDAblitBitmapSet(px, py, pw, ph, set->sourceCurrent.x + px, set->sourceCurrent.y + py, set, d.dc);
    YRDAnotifyDraw(1, d.dc, px, py, px + pw, py + ph);
  }
  YRDApanelDCDone(d);
  return 1;
}

// Repaints the background under a rectangle: a picture background is copied from the matching
// place, a rectangle background is filled with its colour2, and a panel with neither is left as it
// is.
void YRDArestoreBackground(void* window, int32_t x, int32_t y, int32_t w, int32_t h, YRDA_PANEL* panel) {
  if (!panel) return;
  if (panel->replacementKind == kYrdaBackBitmap || panel->backgroundKind == kYrdaBackBitmap) {
    YRDAdrawBitmapPart(window, x, y, w, h, panel, 0);
  } else if (const YRDA_RECT* r = YRDAbackgroundRectangle(*panel)) {
    YRDAfillRect(panel, window, {x, y, x + w, y + h}, 0, r->colour2);
  }
}

int32_t YRDAfillRect(YRDA_PANEL* panel, void* window, const YRDA_LTRB& rect, int32_t, int32_t code) {
  const YRDA_PANELDC d = YRDApanelDC(panel, window);
  if (!d.dc) return 1;
  // The colour comes back already dimmed, so no DimScope is needed around the shape.
  const uint32_t colour = PanelColour(panel, code);
  YRDAnotifyDraw(0, d.dc, rect.left, rect.top, rect.right, rect.bottom);
  YRDAshapeRect(d.dc, {rect.left, rect.top, rect.right, rect.bottom}, &colour, &colour);
  YRDAnotifyDraw(1, d.dc, rect.left, rect.top, rect.right, rect.bottom);
  YRDApanelDCDone(d);
  return 1;
}

int32_t YRDAfillRectRecord(YRDA_PANEL* panel, void* window, const YRDA_RECT* rect) {
  if (!rect) return 0;
  return YRDAfillRect(panel, window, rect->current, rect->colour1, rect->colour2);
}

// The codes only switch the parts on or off: below kNoPenOrBrush the outline is white and the
// inside black, whatever the value, and the panel's dim level is not applied.
int32_t YRDAdrawEllipse(YRDA_PANEL* panel, void* window, const YRDA_LTRB& rect, int32_t brush, int32_t pen) {
  const YRDA_PANELDC d = YRDApanelDC(panel, window);
  if (!d.dc) return 1;
  const uint32_t white = kWhite, black = kBlack;
  YRDAnotifyDraw(0, d.dc, rect.left, rect.top, rect.right, rect.bottom);
  YRDAshapeEllipse(d.dc, {rect.left, rect.top, rect.right, rect.bottom},
                   pen >= kNoPenOrBrush ? nullptr : &white, brush >= kNoPenOrBrush ? nullptr : &black);
  YRDAnotifyDraw(1, d.dc, rect.left, rect.top, rect.right, rect.bottom);
  YRDApanelDCDone(d);
  return 1;
}

void YRDAdrawFrame(PlatformSurface* dc, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!dc) return;
  // For x 10, y 10, w 100, h 50 this gives right 110 and bottom 62; the outer edge then runs from
  // (7, 7) to (112, 62) and the inner one from (9, 9) to (110, 60).
  const int32_t right = x + w, bottom = y + h + 2;
  YRDAnotifyDraw(0, dc, x - 3, y - 3, right + 3, bottom + 1);
  // Starts at the bottom left corner and goes clockwise, light on the left and top and dark on the
  // right and bottom, which makes the border look raised.
  int32_t cx = x - 3, cy = bottom;
  Line(dc, &cx, &cy, x - 3, y - 3, kWhite);
  Line(dc, &cx, &cy, right + 2, y - 3, kWhite);
  Line(dc, &cx, &cy, right + 2, bottom, kMidGrey);
  Line(dc, &cx, &cy, x - 3, bottom, kMidGrey);
  const uint32_t light = kLightGrey;
  YRDAshapeRect(dc, {x - 2, y - 2, right + 2, bottom}, &light, nullptr);
  // The inner edge swaps the two colours, so the picture looks sunken inside the border.
  cx = x - 1, cy = y + h;
  Line(dc, &cx, &cy, x - 1, y - 1, kMidGrey);
  Line(dc, &cx, &cy, right, y - 1, kMidGrey);
  Line(dc, &cx, &cy, right, y + h, kWhite);
  Line(dc, &cx, &cy, x - 1, y + h, kWhite);
  YRDAnotifyDraw(1, dc, x - 3, y - 3, right + 3, bottom + 1);
  if (YRDAstate().closeBoxesOff) return;
  YRDAnotifyDraw(0, dc, right - 20, y - 1, right + 1, y + 20);
  // The close box covers the picture's top right corner, so it has to be drawn after the picture.
  YRDAshapeRect(dc, {right - 20, y - 1, right, y + 19}, nullptr, &light);
  cx = right - 20, cy = y - 1;
  Line(dc, &cx, &cy, right - 20, y + 19, kWhite);
  Line(dc, &cx, &cy, right, y + 19, kMidGrey);
  YRDAshapeLine(dc, right - 18, y + 1, right - 2, y + 17, kBlack);
  YRDAshapeLine(dc, right - 2, y + 1, right - 18, y + 17, kBlack);
  YRDAnotifyDraw(1, dc, right - 20, y - 1, right + 1, y + 20);
}

void YRDApaintPanel(YRDA_PANEL* panel) {
  YRDA_WINDOWSTATE& w = YRDAwindowState();
  const uint8_t wasPainting = w.painting;
  w.painting = 1;
  // Resets the flag on every return below. It restores the earlier value, not 0, so a paint
  // started inside another leaves the outer one marked as painting.
  struct Restore {
    YRDA_WINDOWSTATE& w;
    uint8_t was;
    ~Restore() { w.painting = was; }
  } restore{w, wasPainting};
  if (!panel || !panel->background || !panel->shown) return;
  if (panel->replacementKind == kYrdaBackBitmap) {
    if (panel->updateRegionOnly) {
      panel->updateRegionOnly = 0;
      return;
    }
    if (!YRDAbmap(panel->window, 0, 0, &panel->replacementSet, panel, 0)) return;
  } else if (YRDA_BITMAPSET* set = YRDAbackgroundBitmapSet(*panel)) {
    // The request holds for one paint: the flag is cleared even when no update region is recorded,
    // and the return skips the redraw of the controls.
    if (panel->updateRegionOnly) {
      if (w.hasUpdateRegion) {
        const YRDA_PANELDC d = YRDApanelDC(panel, panel->window);
        if (d.dc) {
          const DimScope dim(panel);
          const YRDA_LTRB& r = w.updateRegion;
          YRDA_DrawBitmap(r.left, r.top, r.right - r.left, r.bottom - r.top, panel->view.x + r.left,
                          panel->view.y + r.top, set, d.dc);
        }
        YRDApanelDCDone(d);
      }
      panel->updateRegionOnly = 0;
      return;
    }
    if (!YRDAbmap(panel->window, 0, 0, set, panel, 0)) return;
  } else if (YRDA_RECT* r = YRDAbackgroundRectangle(*panel)) {
    // Computed from the design rectangle on each paint, so rounding does not build up over
    // repeated rescaling.
    r->current = {Scaled(r->design.left, panel->xScale), Scaled(r->design.top, panel->yScale),
                  Scaled(r->design.right, panel->xScale), Scaled(r->design.bottom, panel->yScale)};
    YRDAfillRectRecord(panel, panel->window, r);
  } else {
    // Without any background the controls are not redrawn either.
    return;
  }
  YRDAredrawPanel(panel);
}

void YRDArepaint(YRDA_PANEL* panel) { YRDApaintPanel(panel); }

void YRDAredrawPanel(YRDA_PANEL* panel) {
  if (!panel) return;
  // Children are drawn before the panel's own items, which therefore end up on top. The top
  // panel's children are left out of this walk.
  if (panel->childCount > 0 && panel != YRDAstate().topPanel) {
    for (int32_t i = 0; panel->children && i < panel->childCount; ++i) YRDAredrawPanel(&panel->children[i]);
  }
  const YRDA_PANEL_OPS& ops = YRDApanelOps();
  // The operations are function pointers that may be unset, in which case that group of items is
  // skipped. Running the current action index again redraws a hotspot as it stands.
  if (ops.hotspotRunAction) {
    for (int32_t i = 0; panel->hotspots && i < panel->hotspotCount; ++i)
      ops.hotspotRunAction(&panel->hotspots[i], panel, panel->hotspots[i].actionIndex);
  }
  if (ops.elementRunState) {
    for (int32_t i = 0; panel->elements && i < panel->elementCount; ++i)
      ops.elementRunState(&panel->elements[i], panel, panel->elements[i].state);
  }
  for (int32_t i = 0; panel->sliders && i < panel->sliderCount; ++i)
    YRDAsliderDraw(&panel->sliders[i], panel, panel->sliders[i].value, 0);
  for (int32_t i = 0; panel->texts && i < panel->textCount; ++i) YRDAtextDraw(&panel->texts[i], panel, 1);
  // Highlights on the screen go back over what was drawn under them.
  constexpr int32_t kEverywhere = 1 << 29;
  // The sides span 1 << 30 in all, so a width computed from them still fits an int32_t.
  YRDAhighlightInRect({-kEverywhere, -kEverywhere, kEverywhere, kEverywhere}, panel);
}
