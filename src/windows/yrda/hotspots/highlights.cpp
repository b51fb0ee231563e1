/*
 * Draws and removes hotspot highlights and decides, as the cursor moves, which of them are on. The
 * tracker walks the panel tree, shifts the point into each panel's own pixels and switches
 * highlights through YRDAhotspotHighlight, as do the clearing and redrawing calls. Switching on
 * draws straight to the panel's surface; switching off invalidates the covered rectangle and
 * leaves the rest to painting. Two records work together: the flags and counters in each hotspot,
 * and the window state's list of hover highlights, which holds pointers into panels and so must be
 * emptied of a panel before it goes. The accessors by name read or change fields and draw nothing.
 */
#include "windows/yrda/hotspots/highlights.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "platform/surface.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_ops.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/panel_draw.h"
#include "windows/yrda/draw/surface_shapes.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"
#include "windows/yrda/window/window_state.h"

namespace {

YRDA_PANEL* Top() { return YRDAstate().topPanel; }

// Goes through the table of panel operations; while no hotspotRunAction is set there, nothing
// happens.
void RunAction(YRDA_HOTSPOT* h, YRDA_PANEL* panel, int32_t index) {
  if (YRDApanelOps().hotspotRunAction) YRDApanelOps().hotspotRunAction(h, panel, index);
}

// Styles without a label give null, which DrawLabel takes as nothing to draw. Style 10 gives a
// pointer into the hotspot itself, good as long as the hotspot is.
const char* Label(const YRDA_HOTSPOT& h) {
  switch (h.highlightStyle) {
    case 5:
      return "Up";
    case 6:
      return "Dn";
    case 8:
      return "PUSH";
    case 9:
      return "PULL";
    case 10:
      return h.highlightText;
    default:
      return nullptr;
  }
}

// The label in the largest Arial cell up to 12 x 6 that leaves a pixel on
// each side, centred; down to a cell of 1 x 1, then cut to the rectangle.
void DrawLabel(PlatformSurface* dc, const PlatformRect& r, const char* text, PlatformColour colour) {
  if (!text || !*text) return;
  PlatformPanelWindows& w = PlatformPanels();
  int32_t fh = kYrdaLabelHeight, fw = kYrdaLabelWidth;
  void* font = nullptr;
  PlatformRect size{};
  for (;;) {
    // Each round makes a new font, so the one of the round before is released first; the last one
    // is released after drawing.
    if (font) w.ReleaseFont(font);
    PlatformFontRequest request;
    request.face = "Arial";
    request.height = fh;
    request.width = fw;
    font = w.CreateFont(request);
    size = dc->MeasureText(font, text, 0, 0);
    // In a rectangle 20 px wide a text of 18 px is still too wide and one of 17 fits. A cell side
    // already at 1 no longer counts as too large, which is what ends the loop: at most 5 steps in
    // width and 11 in height.
    const bool wide = size.Width() >= r.Width() - 2 && fw > 1;
    const bool tall = size.Height() >= r.Height() - 2 && fh > 1;
    if (!wide && !tall) break;
    if (wide) --fw;
    if (tall) --fh;
  }
  const int32_t x = r.left + (r.Width() - size.Width()) / 2, y = r.top + (r.Height() - size.Height()) / 2;
  dc->DrawText(font, text, {x, y, x + size.Width(), y + size.Height()}, colour, &r);
  if (font) w.ReleaseFont(font);
}

// A half-circle arrow: 12 and 14 turn on the left half, 13 and 15 on the
// right; 12 and 13 end at the bottom, 14 and 15 at the top, where the head is.
void DrawArrow(PlatformSurface* dc, const PlatformRect& r, int32_t style, uint32_t pen) {
  const int32_t w = r.Width(), h = r.Height();
  const bool leftHalf = style == 12 || style == 14, atBottom = style == 12 || style == 13;
  // For style 12 in a 30 x 24 rectangle at 0, 0 the arc's box is 10, 4 to 30, 20. Its middle mx is
  // 20 and the tip lies at 20, 20; the head's strokes run from there to 15, 22 and 18, 16.
  const PlatformRect arc{leftHalf ? r.left + w / 3 : r.left, r.top + h / 6,
                         leftHalf ? r.right : r.right - w / 3, r.bottom - h / 6};
  const int32_t a = arc.Width(), b = arc.Height(), mx = arc.left + a / 2;
  YRDAshapeHalfEllipse(dc, arc, pen, leftHalf ? -1 : 1);
  // The head's two strokes meet at the arc's end, pointing along it.
  const int32_t tipY = atBottom ? arc.bottom : arc.top, dir = atBottom ? 1 : -1;
  const int32_t side = leftHalf ? -1 : 1;
  const auto stroke = [&](int32_t x, int32_t y) {  // from the tip, both ends drawn
    YRDAshapeLine(dc, mx, tipY, x, y, pen);
    YRDAshapeLine(dc, x, y, x + 1, y, pen);
  };
  stroke(mx + side * a / 4, tipY + dir * b / 8);
  stroke(mx + side * a / 8, tipY - dir * b / 4);
}

void DrawShape(const YRDA_HOTSPOT& h, YRDA_PANEL* panel) {
  void* window = panel->window;
  // A panel needs a surface to draw on: its parent's window, or its own while it is shown.
  if (!YRDAdrawsInParent(panel, window) && !(panel->shown && window)) return;
  const YRDA_PANELDC d = YRDApanelDC(panel, window);
  if (!d.dc) return;
  const uint32_t rgb = YRDAcolorRef(panel, h.highlightColour);  // red in the low byte
  const PlatformColour colour{static_cast<uint8_t>(rgb & 0xff), static_cast<uint8_t>((rgb >> 8) & 0xff),
                              static_cast<uint8_t>((rgb >> 16) & 0xff)};
  const uint32_t pen = PlatformPixel(colour.r, colour.g, colour.b);
  const int32_t width = h.rectCurrent.right - h.rectCurrent.left,
                height = h.rectCurrent.bottom - h.rectCurrent.top;
  const PlatformRect r{h.highlightOriginCurrent.x, h.highlightOriginCurrent.y,
                       h.highlightOriginCurrent.x + width, h.highlightOriginCurrent.y + height};
  const int32_t penWidth = std::max(1, h.highlightPenWidth);
  // A thick pen is drawn as rings one pixel apart, centred on the edge. Width 3 gives out = 1 and
  // rings 1 px outside, on and 1 px inside the edge; width 4 adds one more inside.
  const int32_t out = (penWidth - 1) / 2;
  for (int32_t k = 0; k < penWidth; ++k) {
    const PlatformRect ring{r.left - out + k, r.top - out + k, r.right + out - k, r.bottom + out - k};
    if (h.highlightStyle == 7) {
      YRDAshapeEllipse(d.dc, ring, &pen, nullptr);
    } else {
      YRDAshapeRect(d.dc, ring, &pen, nullptr);
    }
  }
  const int32_t mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
  // A width of 40 gives an inset of 10, so the stroke covers the middle half.
  const int32_t ix = static_cast<int32_t>(std::lround(width * kYrdaSignInset));
  const int32_t iy = static_cast<int32_t>(std::lround(height * kYrdaSignInset));
  // Style 3 gets both strokes, a plus; style 4 gets this one alone, a minus.
  if (h.highlightStyle == 3 || h.highlightStyle == 4)
    YRDAshapeLine(d.dc, r.left + ix, my, r.right - ix, my, pen);
  if (h.highlightStyle == 3) YRDAshapeLine(d.dc, mx, r.top + iy, mx, r.bottom - iy, pen);
  if (h.highlightStyle >= 12 && h.highlightStyle <= 15) DrawArrow(d.dc, r, h.highlightStyle, pen);
  DrawLabel(d.dc, r, Label(h), colour);
  YRDApanelDCDone(d);
}

// The tracker takes up a hotspot by the strict test and keeps listed ones by the loose one. With x
// = 10 and width = 20, a point at 30 does not start a highlight but does not end one either.
bool InBox(const YRDA_XYWH& b, int32_t x, int32_t y, bool strict) {
  if (strict) return x > b.x && x < b.x + b.width && y > b.y && y < b.y + b.height;
  return x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height;
}

// i must be a listed index. Later entries move down one place, so loops that remove while walking
// go from the end. The hotspot's own flags are left to the caller.
void RemoveListed(int32_t i) {
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  for (int32_t k = i; k + 1 < s.hoverCount; ++k) s.hover[k] = s.hover[k + 1];
  --s.hoverCount;
}

// Step 3 of the tracker for one panel; true when the point is in a
// hover-mode hotspot's box.
bool TrackPanel(YRDA_PANEL* p, void* window, int32_t x, int32_t y) {
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  bool over = false, removed = false;
  // The point means something to this panel's hover hotspots just when the window is its own or
  // the one it draws into.
  const bool ownWindow = window == p->window || YRDAdrawsInParent(p, window);
  for (int32_t i = 0; p->hotspots && i < p->hotspotCount; ++i) {
    YRDA_HOTSPOT& h = p->hotspots[i];
    switch (h.highlightMode) {
      case kYrdaHighlightAlways:
        // Drawn once; later calls pass by until something clears highlightDrawn.
        if (!h.highlightDrawn) YRDAhotspotHighlight(&h, p, 1);
        break;
      case kYrdaHighlightHover: {
        if (!ownWindow || !InBox(h.highlightBoxCurrent, x, y, true)) break;
        over = true;
        if (!h.hoverTracking) {
          h.hoverTracking = 1;
          h.hoverCount = 0;
        }
        ++h.hoverCount;
        // The fifth counted call in the box gets past this line; style 11 gets past on its first.
        if (h.highlightStyle != 11 && h.hoverCount < kYrdaHoverThreshold) break;
        for (int32_t k = s.hoverCount - 1; k >= 0; --k) {
          YRDA_HOTSPOT* other = s.hover[k].hotspot;
          // Other highlights whose box still holds the point stay on, so overlapping hotspots can
          // be lit together.
          if (other == &h || InBox(other->highlightBoxCurrent, x, y, false)) continue;
          YRDAhotspotHighlight(other, s.hover[k].panel, 0);
          other->hoverTracking = 0;
          other->hoverCount = 0;
          RemoveListed(k);
          removed = true;
        }
        if (!h.highlightDrawn) {
          YRDAhotspotHighlight(&h, p, 1);
          if (s.hoverCount < kYrdaHoverSlots) s.hover[s.hoverCount++] = {p, &h, i};
        }
        break;
      }
      case kYrdaHighlightPanel: {
        // The area is the whole panel, edges included, not the hotspot. The wait is on hoverCalls,
        // which restarts when the window changes, and not on the hotspot's own count. These
        // highlights are not listed: leaving the panel switches them off here.
        const bool inside = p->shown && x >= 0 && y >= 0 && x <= p->placed.right - p->placed.left &&
                            y <= p->placed.bottom - p->placed.top &&
                            (window == p->window || (p->parent && window == p->parent->window));
        if (inside) {
          if (s.hoverCalls >= kYrdaHoverThreshold && !h.highlightDrawn) YRDAhotspotHighlight(&h, p, 1);
        } else if (h.highlightDrawn) {
          YRDAhotspotHighlight(&h, p, 0);
          removed = true;
        }
        break;
      }
      default:
        break;
    }
  }
  // Switching off has just invalidated the rectangle; the update has the window paint it without
  // waiting.
  if (removed && p->window) PlatformPanels().UpdateWindow(p->window);
  return over;
}

bool Track(YRDA_PANEL* top, void* window, int32_t x, int32_t y) {
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  if (window != s.hoverWindow) s.hoverCalls = 0;
  s.hoverWindow = window;
  ++s.hoverCalls;
  // x and y stay as they came, because each child works out its own shift from them; tx and ty are
  // for this panel alone.
  int32_t tx = x, ty = y;
  if (YRDAinScrolledView(*top) && top->shown) tx += top->view.x, ty += top->view.y;
  if (YRDAdrawsInParent(top, window)) tx -= top->placed.left, ty -= top->placed.top;
  bool over = TrackPanel(top, window, tx, ty);
  for (int32_t i = 0; top->children && i < top->childCount; ++i) {
    YRDA_PANEL& c = top->children[i];
    int32_t cx = x, cy = y;
    if (c.isVirtual) {
      cx += c.view.x, cy += c.view.y;
    } else if (YRDAdrawsInParent(&c, window)) {
      // From the parent's window into the child: with the parent's view at 100 and the child
      // placed at 130, a point at 50 becomes 50 + 100 - 130 = 20.
      cx += top->view.x - c.placed.left, cy += top->view.y - c.placed.top;
    }
    // The calls stand to the left of ||, so a hit found earlier does not keep the remaining panels
    // from being tracked.
    if (c.children && c.childCount > 0) over = Track(&c, window, x, y) || over;
    over = TrackPanel(&c, window, cx, cy) || over;
  }
  return over;
}

}  // namespace

void YRDAhotspotHighlightRect(const YRDA_HOTSPOT& h, YRDA_LTRB* out) {
  if (!out) return;
  *out = {0, 0, 0, 0};
  // These two styles draw no shape, so the rectangle stays all zero.
  if (h.highlightStyle == 2 || h.highlightStyle == 11) return;
  // Reaches past the outermost ring of DrawShape: a pen of 3 draws 1 px outside the edge and grow
  // is 2; a pen of 1 draws on it and grow is 1.
  const int32_t grow = std::max(1, h.highlightPenWidth) / 2 + 1;
  out->left = h.highlightOriginCurrent.x - grow;
  out->top = h.highlightOriginCurrent.y - grow;
  out->right = h.highlightOriginCurrent.x + (h.rectCurrent.right - h.rectCurrent.left) + grow;
  out->bottom = h.highlightOriginCurrent.y + (h.rectCurrent.bottom - h.rectCurrent.top);
  // A frame whose hotspot draws a picture reaches down to the picture's foot.
  if ((h.highlightStyle == 1 || h.highlightStyle == 16) && h.actions[0] == kYrdaActBitmap &&
      h.actionObjects[0]) {
    // actionObjects[0] is read as a bitmap set on the word of actions[0] alone, so that test must
    // come before the cast.
    const auto* set = static_cast<const YRDA_BITMAPSET*>(h.actionObjects[0]);
    out->bottom = h.bitmapPosCurrent.y + set->sizeDesign.height + kYrdaHighlightPictureMargin;
  }
  // Added last, because the picture's foot may have replaced the bottom. A picture at y 40, 60
  // high, with a pen of 1 ends at 40 + 60 + 5 + 1 = 106.
  out->bottom += grow;
}

// Style 11 draws nothing over the hotspot but moves it between two states, style11States[1] at
// rest and style11States[0] while highlighted; a negative entry means there is no state to go to.
// Mode 0 and hidden hotspots are left as they are in both directions.
void YRDAhotspotHighlight(YRDA_HOTSPOT* h, YRDA_PANEL* panel, uint8_t on) {
  if (!h || !panel || h->highlightMode == 0 || h->hidden) return;
  const int32_t style = h->highlightStyle;
  if (on) {
    if (style == 11) {
      if (!h->disabled && h->state == h->style11States[1] && h->style11States[0] >= 0) {
        h->state = h->style11States[0];
        // Actions come in threes per state and this is the first of them: state 2 runs action 6.
        RunAction(h, panel, 3 * h->state);
      }
    } else if (style == 16) {
      // The picture is run again with the hotspot's actionIndex added, not put back to the state's
      // first action.
      RunAction(h, panel, 3 * h->state + h->actionIndex);
    } else if (style != 2 && style <= 15) {
      DrawShape(*h, panel);
    }
    // Set even where DrawShape found no surface: YRDAhighlightInRect goes by this flag when it
    // draws again.
    h->highlightDrawn = 1;
    return;
  }
  if (style == 11) {
    // A state that something else has set in the meantime is left alone.
    if (h->state == h->style11States[0] && h->style11States[1] >= 0) {
      h->state = h->style11States[1];
      RunAction(h, panel, 3 * h->state);
    }
  } else {
    YRDA_LTRB r;
    YRDAhotspotHighlightRect(*h, &r);
    void* window = panel->window;
    if (YRDAdrawsInParent(panel, window)) {
      // The opposite of the tracker's shift, from the panel into its parent's window: 10 in a
      // panel placed at 130 with the parent's view at 100 becomes 40. panel->parent is read
      // without a test, on the strength of YRDAdrawsInParent.
      const int32_t dx = panel->placed.left - panel->parent->view.x,
                    dy = panel->placed.top - panel->parent->view.y;
      r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
      window = panel->parent->window;
    } else if (panel->shown && panel->isVirtual) {
      r = {r.left - panel->view.x, r.top - panel->view.y, r.right - panel->view.x, r.bottom - panel->view.y};
    }
    const PlatformRect pr{r.left, r.top, r.right, r.bottom};
    if (window) PlatformPanels().Invalidate(window, &pr, false);
  }
  h->highlightDrawn = 0;
}

void YRDAhighlightInRect(const YRDA_LTRB& rect, YRDA_PANEL* panel) {
  for (int32_t i = 0; panel && panel->hotspots && i < panel->hotspotCount; ++i) {
    YRDA_HOTSPOT& h = panel->hotspots[i];
    if (!h.highlightDrawn) continue;
    YRDA_LTRB r;
    YRDAhotspotHighlightRect(h, &r);
    // Rectangles that merely touch do not meet: one ending at 10 and one starting at 10 share
    // nothing.
    if (r.left < rect.right && rect.left < r.right && r.top < rect.bottom && rect.top < r.bottom)
      YRDAhotspotHighlight(&h, panel, 1);
  }
}

bool YRDAhoverTrack(YRDA_PANEL* top, void* window, int16_t x, int16_t y) {
  return top ? Track(top, window, x, y) : false;
}

// Works from the end of the list, so no entry has to move. Highlights of the modes for always and
// for the whole panel are not listed and stay.
void YRDAhoverClear() {
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  while (s.hoverCount > 0) {
    auto& e = s.hover[s.hoverCount - 1];
    YRDAhotspotHighlight(e.hotspot, e.panel, 0);
    e.hotspot->hoverTracking = 0;
    e.hotspot->hoverCount = 0;
    --s.hoverCount;
  }
}

// Call it while the panel's hotspots still exist: a listed entry left behind would have
// YRDAhoverClear follow a pointer into a panel that is gone.
void YRDAhoverForgetPanel(const YRDA_PANEL* panel) {
  if (!panel) return;
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  for (int32_t k = s.hoverCount - 1; k >= 0; --k)
    if (s.hover[k].panel == panel) RemoveListed(k);
  // Its highlights left the screen with it: drawn again when it comes back.
  for (int32_t i = 0; panel->hotspots && i < panel->hotspotCount; ++i) {
    panel->hotspots[i].highlightDrawn = 0;
    panel->hotspots[i].hoverTracking = 0;
    panel->hotspots[i].hoverCount = 0;
  }
}

YRDA_HOTSPOT* YRDAhotspotSetHighlightStyle(const char* panelName, const char* hotspotName, int32_t style) {
  YRDA_HOTSPOT* h = YRDAfindHotspot(Top(), panelName, hotspotName);
  // A highlight already on the screen stays as drawn; the new style counts from the next draw or
  // removal. Null comes back when the name is not found.
  if (h) h->highlightStyle = style;
  return h;
}

int32_t YRDAhotspotGetHighlightStyle(const char* panelName, const char* hotspotName) {
  const YRDA_HOTSPOT* h = YRDAfindHotspot(Top(), panelName, hotspotName);
  return h ? h->highlightStyle : -1;
}

int32_t YRDAhotspotSetHighlightMode(const char* panelName, const char* hotspotName, int32_t mode) {
  YRDA_HOTSPOT* h = YRDAfindHotspot(Top(), panelName, hotspotName);
  if (!h) return 0;
  h->highlightMode = mode;
  return 1;
}

int32_t YRDAhotspotGetHighlightMode(const char* panelName, const char* hotspotName) {
  const YRDA_HOTSPOT* h = YRDAfindHotspot(Top(), panelName, hotspotName);
  return h ? h->highlightMode : -1;
}

int32_t YRDAhotspotSetHighlightText(const char* panelName, const char* hotspotName, const char* text) {
  YRDA_HOTSPOT* h = YRDAfindHotspot(Top(), panelName, hotspotName);
  if (!h) return 0;
  char cut[sizeof h->highlightText];
  // Cut to the field before comparing: a text too long for it would otherwise differ from the
  // stored one on each call and clear the drawn flag each time. Null counts as an empty text.
  TextCopy(cut, text ? text : "");
  if (TextView(h->highlightText) != TextView(cut)) {
    TextCopy(h->highlightText, TextView(cut));
    h->highlightDrawn = 0;
  }
  return 1;
}

int32_t YRDAhotspotGetHighlightText(const char* panelName, const char* hotspotName, char* buffer,
                                    int32_t size) {
  const YRDA_HOTSPOT* h = YRDAfindHotspot(Top(), panelName, hotspotName);
  if (!h) return 0;
  if (buffer && size > 0) {
    const std::string_view text = TextView(h->highlightText);
    // One place is kept for the terminator: size 1 gives an empty string. Without a buffer the
    // result still tells whether the hotspot exists.
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    text.copy(buffer, n);
    buffer[n] = '\0';
  }
  return 1;
}

void YRDAhighlightResetPanel(const char* panelName) {
  YRDA_PANEL* p = YRDAfindPanel(Top(), panelName);
  for (int32_t i = 0; p && p->hotspots && i < p->hotspotCount; ++i) {
    YRDA_HOTSPOT& h = p->hotspots[i];
    // Nothing is drawn here; with the flag clear, the tracker draws the highlight again when its
    // mode's condition holds.
    if (h.highlightMode != 0 && !h.hidden) h.highlightDrawn = 0;
  }
}

void YRDAhotspotSetVisible(YRDA_PANEL* root, const char* panelName, const char* hotspotName,
                           uint8_t visible) {
  // Sets the flag alone. YRDAhotspotHighlight passes over a hidden hotspot, so a highlight that
  // should leave the screen has to be switched off before hiding.
  if (YRDA_HOTSPOT* h = YRDAfindHotspot(root, panelName, hotspotName)) h->hidden = visible ? 0 : 1;
}
