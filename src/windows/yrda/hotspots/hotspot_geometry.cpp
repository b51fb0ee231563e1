/*
 * Looks up hotspots, elements and sliders by name, and places, measures and repaints them. Most
 * calls find the panel first, then the record inside it, and do nothing or return a neutral value
 * when either is missing. A hotspot's rectangle is held twice, in design units and in scaled
 * pixels; YRDAscaleValue and YRDAunscaleValue convert between them with the panel's x and y
 * scales. Setters that write both survive a YRDAhotspotRescale, while moves made in pixels alone
 * are undone by it. Screen rectangles take the panel's pixels through the view origin and the
 * client origin of the window that shows them.
 */
#include "windows/yrda/hotspots/hotspot_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/hotspots/highlights.h"
#include "windows/yrda/window/tooltips.h"

namespace {

// A zero, negative, infinite or NaN scale counts as 1, so dividing by the result is possible for
// every panel.
double Factor(double f) { return (std::isfinite(f) && f > 0.0) ? f : 1.0; }

// Works on any record array with a name field. With duplicate names the first record wins; an
// empty name matches nothing.
template <class T>
int32_t IndexByName(const T* array, int32_t count, const char* name) {
  if (!array || !name || !*name) return -1;
  for (int32_t i = 0; i < count; ++i) {
    if (TextEqualNoCase(TextView(array[i].name), name)) return i;
  }
  return -1;
}

YRDA_PANEL* Top() { return YRDAstate().topPanel; }

// The panel is handed out even when the hotspot is missing, and may then be null. A hotspot that
// was found implies a panel, so callers need to test only the hotspot.
YRDA_HOTSPOT* Hotspot(const char* panelName, const char* hotspotName, YRDA_PANEL** panel = nullptr) {
  YRDA_PANEL* p = YRDAfindPanel(Top(), panelName);
  if (panel) *panel = p;
  return YRDAhotspotIn(p, hotspotName);
}

// The hotspot keeps its size while its left (top) moves to x (y).
void MoveLeft(YRDA_HOTSPOT& h, int32_t x) {
  const int32_t width = h.rectCurrent.right - h.rectCurrent.left;
  // The bitmap moves by the same distance as the rectangle, which has to be taken before left is
  // overwritten. With left 10, right 50 and bitmap x 12, moving to 100 gives 100 to 140 and bitmap
  // x 102.
  h.bitmapPosCurrent.x += x - h.rectCurrent.left;
  h.rectCurrent.left = x;
  h.rectCurrent.right = x + width;
}
void MoveTop(YRDA_HOTSPOT& h, int32_t y) {
  const int32_t height = h.rectCurrent.bottom - h.rectCurrent.top;
  h.bitmapPosCurrent.y += y - h.rectCurrent.top;
  h.rectCurrent.top = y;
  h.rectCurrent.bottom = y + height;
}

// Adds the screen position of a window's client area; false without one.
bool AddClientOrigin(void* window, YRDA_LTRB* r) {
  PlatformRect client{};
  // On failure the rectangle is left as it was, which lets ToScreen fall back to another origin.
  if (!window || !PlatformPanels().ClientRectOnScreen(window, &client)) return false;
  r->left += client.left;
  r->right += client.left;
  r->top += client.top;
  r->bottom += client.top;
  return true;
}

void Shift(YRDA_LTRB* r, int32_t dx, int32_t dy) {
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
}

// Converts a rectangle of the panel's pixels to the screen; the window it is
// drawn in.
void* ToScreen(YRDA_PANEL* p, YRDA_LTRB* r) {
  const YRDA_PANEL* parent = p->parent;
  // A panel drawn inside a virtual parent has no client origin of its own to use: its placement
  // less the parent's view origin gives the spot in the parent's window. Left 5, placed at 200,
  // view x 150 and a client origin of 1000 make 1055.
  if (parent && parent->isVirtual && parent != Top() && YRDAdrawsInParent(p, parent->window)) {
    Shift(r, p->placed.left - parent->view.x, p->placed.top - parent->view.y);
    AddClientOrigin(parent->window, r);
    return parent->window;
  }
  // The window shows a virtual panel from its view origin on.
  if (p->isVirtual) Shift(r, -p->view.x, -p->view.y);
  if (p->window && AddClientOrigin(p->window, r)) return p->window;
  // Without a client origin the panel's placed position stands in for it. The returned window can
  // be null here although the rectangle has been filled in.
  Shift(r, p->placed.left, p->placed.top);
  return p->window;
}

}  // namespace

// Adding a half before the cast rounds positive values to the nearest pixel: 25 at 1.5 is 37.5,
// then 38. The clamp comes before the cast, because casting a double too large for int32_t is
// undefined.
int32_t YRDAscaleValue(int32_t design, double factor) {
  const double v = static_cast<double>(design) * Factor(factor) + 0.5;
  return static_cast<int32_t>(std::clamp(v, -double(kYrdaScaledMax), double(kYrdaScaledMax)));
}

// Drops the fraction instead of rounding, so a round trip may not return the same number: 25 at
// 1.5 becomes 38 and then 25 again, but 3 at 0.5 becomes 2 and then 4.
int32_t YRDAunscaleValue(int32_t pixels, double factor) {
  return static_cast<int32_t>(static_cast<double>(pixels) / Factor(factor));
}

// The pointer leads into the panel's own array and is good only as long as that array is.
YRDA_HOTSPOT* YRDAhotspotIn(YRDA_PANEL* panel, const char* hotspotName) {
  if (!panel) return nullptr;
  const int32_t i = IndexByName(panel->hotspots, panel->hotspotCount, hotspotName);
  return i < 0 ? nullptr : &panel->hotspots[i];
}

YRDA_HOTSPOT* YRDAfindHotspot(YRDA_PANEL* root, const char* panelName, const char* hotspotName) {
  return YRDAhotspotIn(YRDAfindPanel(root, panelName), hotspotName);
}

YRDA_ELEMENT* YRDAfindElement(YRDA_PANEL* root, const char* panelName, const char* elementName) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  if (!p) return nullptr;
  const int32_t i = IndexByName(p->elements, p->elementCount, elementName);
  return i < 0 ? nullptr : &p->elements[i];
}

YRDA_SLIDER* YRDAfindSlider(YRDA_PANEL* root, const char* panelName, const char* sliderName) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  if (!p) return nullptr;
  const int32_t i = IndexByName(p->sliders, p->sliderCount, sliderName);
  return i < 0 ? nullptr : &p->sliders[i];
}

int32_t YRDAhotspotIndex(const char* panelName, const char* hotspotName) {
  YRDA_PANEL* p = YRDAfindPanel(Top(), panelName);
  return p ? IndexByName(p->hotspots, p->hotspotCount, hotspotName) : -1;
}

int32_t YRDAelementIndex(const char* panelName, const char* elementName) {
  YRDA_PANEL* p = YRDAfindPanel(Top(), panelName);
  return p ? IndexByName(p->elements, p->elementCount, elementName) : -1;
}

// Has two modes. Without a slider name the offset is added in pixels, unscaled, and the design
// rectangle stays, so a later rescale undoes the move. With one, the hotspot's top follows the
// slider and only the offset's y is used.
void YRDAhotspotMove(YRDA_PANEL* root, const char* panelName, const char* hotspotName, const char* sliderName,
                     const YRDA_POINT* offset) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  YRDA_HOTSPOT* h = YRDAhotspotIn(p, hotspotName);
  if (!h) return;
  YRDA_LTRB& r = h->rectCurrent;
  if (!sliderName) {
    if (!offset) return;
    const int32_t width = r.right - r.left;
    const int32_t height = r.bottom - r.top;
    r.left += offset->x;
    r.top += offset->y;
    r.right = r.left + width;
    r.bottom = r.top + height;
    h->highlightOriginCurrent = {r.left, r.top};
    return;
  }
  const YRDA_SLIDER* s = YRDAfindSlider(root, panelName, sliderName);
  if (!s) return;
  h->highlightOriginCurrent.x = YRDAscaleValue(h->highlightOriginDesign.x, p->xScale);
  const int32_t height = r.bottom - r.top;
  // A last position of -1 is taken as 0, the top of the panel.
  const int32_t thumb = s->lastPosition == -1 ? 0 : s->lastPosition;
  // The slider position is already in pixels and only the offset is scaled. Position 80 with
  // offset 10 at scale 1.5 gives 80 + 15 = 95.
  r.top = thumb + YRDAscaleValue(offset ? offset->y : 0, p->yScale);
  r.bottom = r.top + height;
  h->highlightOriginCurrent.y = r.top;
  // The design edges follow the new pixels, so that a rescale keeps the hotspot at the slider.
  h->rectDesign.top = YRDAunscaleValue(r.top, p->yScale);
  h->rectDesign.bottom = YRDAunscaleValue(r.bottom, p->yScale);
}

void YRDAhotspotFollowSlider(YRDA_PANEL* root, const char* panelName, const char* hotspotName,
                             const char* sliderName, int32_t dy) {
  // Without this test YRDAhotspotMove would take the missing name as a plain move and add dy to
  // the current place.
  if (!sliderName) return;
  const YRDA_POINT offset{0, dy};
  YRDAhotspotMove(root, panelName, hotspotName, sliderName, &offset);
}

// Flags can be combined, one for each axis. If both flags of an axis are set, the later step
// decides. The design rectangle is not changed.
void YRDAhotspotAlign(YRDA_PANEL* root, const char* panelName, const char* referenceName,
                      const char* movedName, int32_t flags, const YRDA_POINT* offset) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  const YRDA_HOTSPOT* ref = YRDAhotspotIn(p, referenceName);
  YRDA_HOTSPOT* h = YRDAhotspotIn(p, movedName);
  if (!ref || !h) return;
  const int32_t ox = offset ? offset->x : 0;
  const int32_t oy = offset ? offset->y : 0;
  // The offset is subtracted when like edges are aligned and added when the hotspot goes beyond
  // the far edge. With a reference from 100 to 160 and offset 5, left lands on 95 here and on 165
  // for left to right. The highlight origin takes the reference's edge without the offset.
  if (flags & kYrdaAlignLeftToLeft) {
    MoveLeft(*h, ref->rectCurrent.left - ox);
    h->highlightOriginCurrent.x = ref->rectCurrent.left;
  }
  if (flags & kYrdaAlignTopToTop) {
    MoveTop(*h, ref->rectCurrent.top - oy);
    h->highlightOriginCurrent.y = ref->rectCurrent.top;
  }
  if (flags & kYrdaAlignLeftToRight) {
    MoveLeft(*h, ref->rectCurrent.right + ox);
    h->highlightOriginCurrent.x = ref->rectCurrent.right;
  }
  if (flags & kYrdaAlignTopToBottom) {
    MoveTop(*h, ref->rectCurrent.bottom + oy);
    h->highlightOriginCurrent.y = ref->rectCurrent.bottom;
  }
}

// Takes design units. The stored design rectangle is worked back from the rounded pixels rather
// than copied from the arguments, so it can differ by a little: left 3 at scale 0.5 is pixel 2 and
// is stored as 4.
int32_t YRDAhotspotSetRect(const char* panelName, const char* hotspotName, int32_t left, int32_t top,
                           int32_t right, int32_t bottom) {
  YRDA_PANEL* p = nullptr;
  YRDA_HOTSPOT* h = Hotspot(panelName, hotspotName, &p);
  if (!h) return 0;
  YRDA_LTRB& r = h->rectCurrent;
  r = {YRDAscaleValue(left, p->xScale), YRDAscaleValue(top, p->yScale), YRDAscaleValue(right, p->xScale),
       YRDAscaleValue(bottom, p->yScale)};
  h->rectDesign = {YRDAunscaleValue(r.left, p->xScale), YRDAunscaleValue(r.top, p->yScale),
                   YRDAunscaleValue(r.right, p->xScale), YRDAunscaleValue(r.bottom, p->yScale)};
  h->highlightOriginCurrent = {r.left, r.top};
  h->highlightOriginDesign = {h->rectDesign.left, h->rectDesign.top};
  return 1;
}

// Rebuilds only the pixel rectangle; highlight origin and bitmap position keep their values. Moves
// that changed pixels alone, such as those of YRDAhotspotAlign, are lost.
int32_t YRDAhotspotRescale(const char* panelName, const char* hotspotName) {
  YRDA_PANEL* p = nullptr;
  YRDA_HOTSPOT* h = Hotspot(panelName, hotspotName, &p);
  if (!h) return 0;
  const YRDA_LTRB& d = h->rectDesign;
  h->rectCurrent = {YRDAscaleValue(d.left, p->xScale), YRDAscaleValue(d.top, p->yScale),
                    YRDAscaleValue(d.right, p->xScale), YRDAscaleValue(d.bottom, p->yScale)};
  return 1;
}

int32_t YRDAhotspotSetX(const char* panelName, const char* hotspotName, int32_t x) {
  YRDA_PANEL* p = nullptr;
  YRDA_HOTSPOT* h = Hotspot(panelName, hotspotName, &p);
  if (!h) return 0;
  const int32_t px = YRDAscaleValue(x, p->xScale);
  const int32_t design = YRDAunscaleValue(px, p->xScale);
  h->rectCurrent.left = h->highlightOriginCurrent.x = h->bitmapPosCurrent.x = px;
  h->rectDesign.left = h->bitmapPosDesign.x = design;
  // The width comes from the highlight box, not from the old rectangle, so a right edge set
  // earlier is replaced. Set x first and the right edge after it.
  h->rectCurrent.right = px + h->highlightBoxCurrent.width;
  h->rectDesign.right = design + h->highlightBoxCurrent.width;
  return 1;
}

int32_t YRDAhotspotSetY(const char* panelName, const char* hotspotName, int32_t y) {
  YRDA_PANEL* p = nullptr;
  YRDA_HOTSPOT* h = Hotspot(panelName, hotspotName, &p);
  if (!h) return 0;
  const int32_t py = YRDAscaleValue(y, p->yScale);
  const int32_t design = YRDAunscaleValue(py, p->yScale);
  h->rectCurrent.top = h->highlightOriginCurrent.y = py;
  h->rectDesign.top = design;
  // As with x, the height is that of the highlight box, so the bottom edge has to be set after y.
  h->rectCurrent.bottom = py + h->highlightBoxCurrent.height;
  h->rectDesign.bottom = design + h->highlightBoxCurrent.height;
  return 1;
}

// Returns 1 whether or not the hotspot exists; call the single setters to learn that.
int32_t YRDAhotspotSetXY(const char* panelName, const char* hotspotName, int32_t x, int32_t y) {
  YRDAhotspotSetX(panelName, hotspotName, x);
  YRDAhotspotSetY(panelName, hotspotName, y);
  return 1;
}

// Left stays where it is, so this changes the width.
int32_t YRDAhotspotSetRight(const char* panelName, const char* hotspotName, int32_t right) {
  YRDA_PANEL* p = nullptr;
  YRDA_HOTSPOT* h = Hotspot(panelName, hotspotName, &p);
  if (!h) return 0;
  h->rectCurrent.right = YRDAscaleValue(right, p->xScale);
  h->rectDesign.right = YRDAunscaleValue(h->rectCurrent.right, p->xScale);
  return 1;
}

int32_t YRDAhotspotSetBottom(const char* panelName, const char* hotspotName, int32_t bottom) {
  YRDA_PANEL* p = nullptr;
  YRDA_HOTSPOT* h = Hotspot(panelName, hotspotName, &p);
  if (!h) return 0;
  h->rectCurrent.bottom = YRDAscaleValue(bottom, p->yScale);
  h->rectDesign.bottom = YRDAunscaleValue(h->rectCurrent.bottom, p->yScale);
  return 1;
}

int32_t YRDAhotspotSetRightBottom(const char* panelName, const char* hotspotName, int32_t right,
                                  int32_t bottom) {
  YRDAhotspotSetRight(panelName, hotspotName, right);
  YRDAhotspotSetBottom(panelName, hotspotName, bottom);
  return 1;
}

// A missing hotspot gives 0, which a caller cannot tell from one at the top edge.
int32_t YRDAhotspotGetTop(const char* panelName, const char* hotspotName) {
  const YRDA_HOTSPOT* h = Hotspot(panelName, hotspotName);
  return h ? h->rectCurrent.top : 0;
}

int32_t YRDAhotspotGetWidth(const char* panelName, const char* hotspotName) {
  const YRDA_HOTSPOT* h = Hotspot(panelName, hotspotName);
  return h ? h->rectCurrent.right - h->rectCurrent.left : 0;
}

int32_t YRDAhotspotGetHeight(const char* panelName, const char* hotspotName) {
  const YRDA_HOTSPOT* h = Hotspot(panelName, hotspotName);
  return h ? h->rectCurrent.bottom - h->rectCurrent.top : 0;
}

// Measures the placed rectangle, in which a virtual panel's view origin plays no part.
int32_t YRDApanelWidth(YRDA_PANEL* root, const char* panelName) {
  const YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  return p ? p->placed.right - p->placed.left : 0;
}

int32_t YRDApanelHeight(YRDA_PANEL* root, const char* panelName) {
  const YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  return p ? p->placed.bottom - p->placed.top : 0;
}

int32_t YRDAhotspotInvalidate(const char* panelName, const char* hotspotName) {
  YRDA_PANEL* p = nullptr;
  YRDA_HOTSPOT* h = Hotspot(panelName, hotspotName, &p);
  if (!h) return 0;
  // What the highlight covers, its pen's margin included.
  YRDA_LTRB r;
  YRDAhotspotHighlightRect(*h, &r);
  void* window = p->window;
  const YRDA_PANEL* parent = p->parent;
  // A panel drawn in its parent's window has to be repainted there, so the rectangle moves into
  // that window's client pixels. Unlike in ToScreen no client origin is added, as the repaint
  // works within the window.
  if (p->shown && parent && parent->shown && parent != Top() && YRDAdrawsInParent(p, parent->window)) {
    r.left += p->placed.left - parent->view.x;
    r.right += p->placed.left - parent->view.x;
    r.top += p->placed.top - parent->view.y;
    r.bottom += p->placed.top - parent->view.y;
    window = parent->window;
  }
  // The stored handle may belong to a window that has since been destroyed.
  if (!window || !PlatformPanels().IsWindow(window)) return 0;
  PlatformPanels().RepaintNow(window, PlatformRect{r.left, r.top, r.right, r.bottom}, false);
  return 1;
}

int32_t YRDAhotspotSetTooltip(const char* panelName, const char* hotspotName, const char* text) {
  YRDA_HOTSPOT* h = Hotspot(panelName, hotspotName);
  if (!h) return 0;
  // The text is first copied into a buffer of the field's own type, so the comparison is with what
  // the field would hold. Text that changes nothing leaves the panel's tools alone; null text
  // clears the tooltip.
  decltype(h->tooltip) cut{};
  TextCopy(cut, text ? text : "");
  if (std::strcmp(cut, h->tooltip) == 0) return 1;
  TextCopy(h->tooltip, cut);
  // The panel's tools take the new text.
  YRDAtooltipAddPanel(panelName, nullptr);
  return 1;
}

// Unlike the other lookups, the hotspot name must match in letter case here. The output is
// untouched when nothing is found.
void* YRDAgetHotspotScreenRect(const char* panelName, const char* hotspotName, YRDA_LTRB* out) {
  if (!panelName || !*panelName || !hotspotName || !*hotspotName || !out) return nullptr;
  YRDA_PANEL* p = YRDAfindPanel(Top(), panelName);
  if (!p) return nullptr;
  for (int32_t i = 0; p->hotspots && i < p->hotspotCount; ++i) {
    if (std::strcmp(p->hotspots[i].name, hotspotName) != 0) continue;
    *out = p->hotspots[i].rectCurrent;
    return ToScreen(p, out);
  }
  return nullptr;
}

void* YRDAgetElementScreenRect(const char* panelName, const char* elementName, YRDA_LTRB* out) {
  if (!out) return nullptr;
  YRDA_PANEL* p = YRDAfindPanel(Top(), panelName);
  // Both lookups start from the same root and panel name, so a found element means the panel is
  // not null.
  const YRDA_ELEMENT* e = YRDAfindElement(Top(), panelName, elementName);
  if (!e) return nullptr;
  *out = {e->posCurrent.x, e->posCurrent.y, e->posCurrent.x + e->sizeCurrent.width,
          e->posCurrent.y + e->sizeCurrent.height};
  return ToScreen(p, out);
}

// Panel index 0 is the top panel and 1 to childCount its children, so index 2 reads children[1].
// The result is never null, and empty for an index out of range. It lies in one static buffer that
// the next call overwrites; copy it to keep it.
const char* YRDAhotspotNameByIndex(int32_t panelIndex, int32_t hotspotIndex) {
  static char buffer[kYrdaNameSize];
  buffer[0] = '\0';
  YRDA_PANEL* top = Top();
  if (!top || panelIndex < 0 || hotspotIndex < 0) return buffer;
  const YRDA_PANEL* p = top;
  if (panelIndex > 0) {
    if (!top->children || panelIndex > top->childCount) return buffer;
    p = &top->children[panelIndex - 1];
  }
  if (!p->hotspots || hotspotIndex >= p->hotspotCount) return buffer;
  TextCopy(buffer, TextView(p->hotspots[hotspotIndex].name));
  return buffer;
}

// Turns a y position in pixels into a slider value; the unnamed parameter is ignored. With the
// track starting at 100, 200 pixels long, and values 0 to 50, position 150 without offset or
// margin gives 50 / 4 = 12.5.
int32_t YRDAsliderValueAtHotspot(const char* panelName, const char* sliderName, int32_t, int32_t position,
                                 int32_t offset, double* value, int32_t margin) {
  YRDA_PANEL* p = YRDAfindPanel(Top(), panelName);
  const YRDA_SLIDER* s = YRDAfindSlider(Top(), panelName, sliderName);
  if (!s || !value) return 0;
  const double pos = static_cast<double>(position) + offset - margin * Factor(p->yScale);
  const double start = static_cast<double>(s->posCurrent.y) + s->thumbOffsetCurrent.y;
  // A negative track length would put the clamp's upper bound below its lower one, which
  // std::clamp does not allow.
  const double length = std::max(0, s->trackCurrent);
  const double v = std::clamp(pos, start, start + length);
  const double range = static_cast<double>(s->endValue) - s->startValue;
  // Pixels per unit of value. It is negative when the end value is below the start value, and the
  // division below still works. Equal values or a track of no length give 0, and the start value
  // is returned.
  const double scale = range != 0.0 ? length / range : 0.0;
  double result = s->startValue;
  if (scale != 0.0 && std::isfinite(scale)) {
    // The inverse of the drawing: the start value at the track's origin.
    result = s->startValue + (v - start) / scale;
  }
  // Rounds to kYrdaSliderDecimals places by scaling up, rounding and scaling back.
  const double unit = std::pow(10.0, kYrdaSliderDecimals);
  *value = std::round(result * unit) / unit;
  return 1;
}
