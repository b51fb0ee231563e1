/*
 * Derives the current geometry of a panel and its contents from the design values and the panel's
 * factors, so repeated rescaling does not pile up rounding errors. YRDAsetSize is where the other
 * entry points lead: it decides between a plain move and a rescale, stores the placed rectangle
 * and factors, and places the children through YRDAsetSizeByFactor, which calls it again for each
 * level below. A rescale then carries the panel's own elements along, including its fonts and the
 * edit and list windows.
 */
#include "windows/yrda/layout/panel_scale.h"

#include <algorithm>
#include <cmath>

#include "platform/panel_windows.h"
#include "windows/yrda/core/element_records.h"
#include "windows/yrda/core/geometry.h"
#include "windows/yrda/core/messages.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/bitmap_fit.h"
#include "windows/yrda/draw/text_lines.h"
#include "windows/yrda/layout/shown_panels.h"

// Cutting toward minus infinity leaves whole numbers as they are on both
// sides of 0, so a panel moved left of or above its parent keeps its size.
int32_t YRDAroundHalfUp(double value) {
  // NaN is caught first because clamping would not remove it, and the limit is applied before the
  // cast, which is undefined out of range. 2.5 gives 3 and -2.5 gives -2.
  if (std::isnan(value)) return 0;
  const double v = std::floor(value + 0.5);
  return static_cast<int32_t>(std::clamp(v, -double(kYrdaMaxPixels), double(kYrdaMaxPixels)));
}

namespace {

int32_t Scale(int32_t design, double factor) { return YRDAroundHalfUp(design * factor); }

// Fonts round half away from zero, so a negative (character-height) size
// stays negative.
int32_t ScaleFont(int32_t design, double factor) {
  // A height of -12 at factor 1.125 is -13.5 and becomes -14; half up would give -13.
  return static_cast<int32_t>(std::lround(design * factor));
}

// Each edge is rounded separately, so a width may differ by a pixel from the scaled design width:
// edges 1 and 4 at 0.5 become 1 and 2, while a width of 3 alone becomes 2.
void ScaleLtrb(YRDA_LTRB& current, const YRDA_LTRB& design, double fx, double fy) {
  current = {Scale(design.left, fx), Scale(design.top, fy), Scale(design.right, fx),
             Scale(design.bottom, fy)};
}
void ScalePoint(YRDA_POINT& current, const YRDA_POINT& design, double fx, double fy) {
  current = {Scale(design.x, fx), Scale(design.y, fy)};
}
// Edit fields and list boxes: x values with the x factor, y values with the
// y factor (a field must not stretch with the panel's width alone).
void ScaleXywh(YRDA_XYWH& current, const YRDA_XYWH& design, double fx, double fy) {
  current = {Scale(design.x, fx), Scale(design.y, fy), Scale(design.width, fx), Scale(design.height, fy)};
}

// Converts position and size to the edges MoveWindow takes. An element without a window is
// skipped; its current rectangle has been updated all the same.
void MoveControl(void* window, const YRDA_XYWH& r) {
  if (!window) return;
  PlatformPanels().MoveWindow(window, {r.x, r.y, r.x + r.width, r.y + r.height});
}
void RefontControl(void* window, YRDA_FONT* font) {
  if (window && font && font->handle) PlatformPanels().SetControl(window, true, true, font->handle, nullptr);
}

// Fonts are rebuilt before the edit and list loops, because those loops pass font handles on to
// the control windows. Keep that order, or a control could be given a handle that is about to be
// released.
void ScaleElements(YRDA_PANEL* p, double fx, double fy) {
  for (int32_t i = 0; i < p->hotspotCount; ++i) {
    YRDA_HOTSPOT& h = p->hotspots[i];
    ScaleLtrb(h.rectCurrent, h.rectDesign, fx, fy);
    ScalePoint(h.bitmapPosCurrent, h.bitmapPosDesign, fx, fy);
    // -1 is a marker, not a length, so it is never scaled; the current value is then left as it
    // is.
    if (h.openSizeDesign.width != -1) h.openSizeCurrent.width = Scale(h.openSizeDesign.width, fx);
    if (h.openSizeDesign.height != -1) h.openSizeCurrent.height = Scale(h.openSizeDesign.height, fy);
    ScaleXywh(h.highlightBoxCurrent, h.highlightBoxDesign, fx, fy);
    ScalePoint(h.highlightOriginCurrent, h.highlightOriginDesign, fx, fy);
  }
  for (int32_t i = 0; i < p->elementCount; ++i) {
    YRDA_ELEMENT& e = p->elements[i];
    ScalePoint(e.posCurrent, e.posDesign, fx, fy);
    e.sizeCurrent = {Scale(e.sizeDesign.width, fx), Scale(e.sizeDesign.height, fy)};
  }
  for (int32_t i = 0; i < p->bitmapSetCount; ++i) {
    YRDA_BITMAPSET& set = p->bitmapSets[i];
    YRDAbmpFitScale(&set, fx, fy, 1);
    // A mask is fitted with the same factors as its picture so that the two keep matching, but
    // only when it holds data.
    if (set.maskSet && set.maskSet->current.data) YRDAbmpFitScale(set.maskSet, fx, fy, 1);
  }
  for (int32_t i = 0; i < p->fontCount; ++i) {
    YRDA_FONT& f = p->fonts[i];
    f.widthCurrent = ScaleFont(f.widthDesign, fx);
    f.heightCurrent = ScaleFont(f.heightDesign, fy);
    // The old handle is released before the new one overwrites it, otherwise it would leak at
    // every rescale.
    if (f.handle) PlatformPanels().ReleaseFont(f.handle);
    f.handle = YRDAcreateFont(&f);
  }
  for (int32_t i = 0; i < p->rectCount; ++i) ScaleLtrb(p->rects[i].current, p->rects[i].design, fx, fy);
  for (int32_t i = 0; i < p->sliderCount; ++i) {
    YRDA_SLIDER& s = p->sliders[i];
    ScalePoint(s.posCurrent, s.posDesign, fx, fy);
    // The track follows the factor of the axis it runs along. Any other orientation leaves
    // trackCurrent untouched.
    if (s.orientation == 'H') s.trackCurrent = Scale(s.trackDesign, fx);
    if (s.orientation == 'V') s.trackCurrent = Scale(s.trackDesign, fy);
    ScalePoint(s.thumbOffsetCurrent, s.thumbOffsetDesign, fx, fy);
  }
  for (int32_t i = 0; i < p->textCount; ++i) {
    YRDA_TEXT& t = p->texts[i];
    ScalePoint(t.posCurrent, t.posDesign, fx, fy);
    if (t.clip) ScaleLtrb(t.clipCurrent, t.clipDesign, fx, fy);
  }
  for (int32_t i = 0; i < p->editCount; ++i) {
    YRDA_EDIT& e = p->edits[i];
    ScaleXywh(e.rectCurrent, e.rectDesign, fx, fy);
    MoveControl(e.window, e.rectCurrent);
    RefontControl(e.window, e.font);
  }
  for (int32_t i = 0; i < p->listCount; ++i) {
    YRDA_LIST& l = p->lists[i];
    ScaleXywh(l.rectCurrent, l.rectDesign, fx, fy);
    MoveControl(l.window, l.rectCurrent);
    // All three go to the same window in turn, so the last one that has a handle is the last one
    // set.
    for (YRDA_FONT* f : {l.normalFont, l.thirdFont, l.selectedFont}) RefontControl(l.window, f);
  }
  for (int32_t i = 0; i < p->drawRegionCount; ++i)
    ScaleLtrb(p->drawRegions[i].current, p->drawRegions[i].design, fx, fy);
}

void ReplaceChildren(YRDA_PANEL* p, double fx, double fy) {
  if (!p->parent) return;  // the top panel's children are placed on their own
  for (int32_t i = 0; i < p->childCount; ++i) YRDAsetSizeByFactor(&p->children[i], fx, fy);
}

}  // namespace

// The edges may be fractional: the placed rectangle stores them rounded, while the factors come
// from the unrounded size. The current placed rectangle and factors must still be those of the
// last call, since they decide whether this is only a move.
void YRDAsetSize(YRDA_PANEL* panel, double left, double top, double right, double bottom) {
  if (!panel) return;
  const YRDA_LTRB rounded{YRDAroundHalfUp(left), YRDAroundHalfUp(top), YRDAroundHalfUp(right),
                          YRDAroundHalfUp(bottom)};
  const int32_t oldWidth = panel->placed.right - panel->placed.left;
  const int32_t oldHeight = panel->placed.bottom - panel->placed.top;
  // A panel whose window was sized apart from its content (a container shows
  // part of it) has a placed size its factors do not give: that is no move.
  const bool factorsGiveSize = Scale(panel->design.right - panel->design.left, panel->xScale) == oldWidth &&
                               Scale(panel->design.bottom - panel->design.top, panel->yScale) == oldHeight;
  // The requested size is rounded as a difference before it is compared, so fractional edges do
  // not make a move look like a resize. A virtual panel never takes this path.
  if (panel->isVirtual != 1 && factorsGiveSize && YRDAroundHalfUp(right - left) == oldWidth &&
      YRDAroundHalfUp(bottom - top) == oldHeight) {
    panel->placed = rounded;
    ReplaceChildren(panel, 1.0, 1.0);
    return;
  }
  const double designWidth = panel->design.right - panel->design.left;
  const double designHeight = panel->design.bottom - panel->design.top;
  // Tested before anything is written, so the factors, the placed rectangle and the children keep
  // their old values.
  if (designWidth == 0 || designHeight == 0) {
    YRDAmessage(kYrdaMsgSetSizeZero);
    return;
  }
  // A design width of 200 placed 300 wide gives 1.5; a child designed at 10 to 50 then goes to 15
  // to 75.
  panel->xScale = (right - left) / designWidth;
  panel->yScale = (bottom - top) / designHeight;
  panel->placed = rounded;
  // Each child goes through YRDAsetSize with these factors, which carries them on to its own
  // children.
  ReplaceChildren(panel, panel->xScale, panel->yScale);
  ScaleElements(panel, panel->xScale, panel->yScale);
}

// The products are passed on unrounded, so the factors YRDAsetSize works out again match the ones
// given here apart from floating-point error.
void YRDAsetSizeByFactor(YRDA_PANEL* panel, double xFactor, double yFactor) {
  if (!panel) return;
  YRDAsetSize(panel, panel->design.left * xFactor, panel->design.top * yFactor, panel->design.right * xFactor,
              panel->design.bottom * yFactor);
}

void YRDAsetSizeRect(YRDA_PANEL* panel, const YRDA_LTRB* rect) {
  if (rect) YRDAsetSize(panel, rect->left, rect->top, rect->right, rect->bottom);
}

// Only stores the flag; nothing is rescaled until the next YRDAsetSize, which tests for exactly 1.
void YRDAsetVirtual(YRDA_PANEL* panel, uint8_t value) {
  if (panel) panel->isVirtual = value;
}
