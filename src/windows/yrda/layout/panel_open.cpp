/*
 * Opens, closes and hides panels and swaps a panel's background for another bitmap. Opening works
 * out the panel's rectangles from the asked position, its parent's place and its background,
 * closes the siblings it overlaps, then creates the window and posts the opened event. Closing
 * clears the shown flag, hides or destroys the window, takes the children off the screen and posts
 * the closed event. The shown flag ties these together: the overlap search and the parent updates
 * read it, so it is changed before they run.
 */
#include "windows/yrda/layout/panel_open.h"

#include <cstring>

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/messages.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/record_arrays.h"
#include "windows/yrda/draw/bitmap_table.h"
#include "windows/yrda/draw/panel_draw.h"
#include "windows/yrda/hotspots/highlights.h"
#include "windows/yrda/window/event_queue.h"
#include "windows/yrda/window/panel_window.h"

namespace {

bool IsTop(const YRDA_PANEL* p) { return p == YRDAstate().topPanel || !p->parent; }

void UpdateParent(YRDA_PANEL* panel) {
  YRDA_PANEL* parent = panel->parent;
  if (parent && parent->shown && parent->window) PlatformPanels().UpdateWindow(parent->window);
}

// Only the flags and the hover list change here: the children's windows are not touched and no
// closed events are posted.
void HideChildren(YRDA_PANEL* panel) {
  for (int32_t i = 0; panel->children && i < panel->childCount; ++i) {
    panel->children[i].shown = 0;
    YRDAhoverForgetPanel(&panel->children[i]);
  }
}

void RepaintWithChildren(YRDA_PANEL* panel) {
  YRDArepaint(panel);
  for (int32_t i = 0; panel->children && i < panel->childCount; ++i) YRDArepaint(&panel->children[i]);
}

void DropReplacement(YRDA_PANEL* panel) {
  // The picture is the bitmap table's: only what the set made of it goes.
  YRDAbmpSetRelease(&panel->replacementSet);
  panel->replacementSet = YRDA_BITMAPSET{};
  panel->replacementKind = kYrdaBackNone;
}

}  // namespace

bool YRDAhasBackground(const YRDA_PANEL& p) {
  if (p.backgroundKind == kYrdaBackBitmap) return p.background && p.bitmapSetCount > 0 && p.bitmapSets;
  if (p.backgroundKind == kYrdaBackRect) return p.background && p.rectCount > 0 && p.rects;
  return false;
}

int32_t YRDAnew(YRDA_PANEL* panel, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!panel || !YRDAhasBackground(*panel)) {
    YRDAmessage(kYrdaMsgNewInvalid);
    return 0;
  }
  YRDA_STATE& s = YRDAstate();
  YRDA_PANEL* parent = panel->parent;
  // Opening a child that is already open closes it first, so the event queue gets a closed event
  // before the new opened one.
  if (panel->shown && panel->window && parent) {
    panel->shown = 0;
    PlatformPanels().ShowWindow(panel->window, false);
    if (parent->shown) UpdateParent(panel);
    YRDApostEvent(panel, kYrdaEventClosed);
  }
  panel->request = {x, y};
  panel->placed.left = x;
  panel->placed.top = y;
  // Here x and y count from the parent's corner: with the parent's left at 100, an x of 20 places
  // the panel at 120.
  if (parent && s.clientCoordinates == 0) {
    panel->placed.left += parent->placed.left;
    panel->placed.top += parent->placed.top;
  }
  int32_t bw = 0, bh = 0;
  if (const YRDA_BITMAPSET* set = YRDAbackgroundBitmapSet(*panel)) {
    // sizeCurrent counts only when both its sides are nonzero; otherwise the size of the current
    // bitmap is taken.
    const bool current = set->sizeCurrent.width != 0 && set->sizeCurrent.height != 0;
    bw = current ? set->sizeCurrent.width : set->current.width;
    bh = current ? set->sizeCurrent.height : set->current.height;
  } else if (const YRDA_RECT* r = YRDAbackgroundRectangle(*panel)) {
    bw = r->current.right;
    bh = r->current.bottom;
  }
  panel->placed.right = panel->placed.left + bw;
  panel->placed.bottom = panel->placed.top + bh;
  panel->windowRect.x = panel->placed.left;
  panel->windowRect.y = panel->placed.top;
  // Both sides must be above 0 to count: 300 by 0 gives the background's size for both. placed
  // keeps the background's size either way, so the window can be smaller than what is drawn in it.
  const bool given = w > 0 && h > 0;
  panel->windowRect.width = given ? w : panel->placed.right - panel->placed.left;
  panel->windowRect.height = given ? h : panel->placed.bottom - panel->placed.top;

  // A floating panel lies over the others for a while (the layout editor's
  // selection): what it covers stays shown beneath it.
  if (panel->overlap == 0 && !panel->floating && parent) {
    // The result is one more than the sibling's index; a closed sibling no
    // longer overlaps, so the loop ends.
    for (int32_t k = YRDAfindOverlap(panel); k > 0 && k <= parent->childCount; k = YRDAfindOverlap(panel))
      YRDAclose(&parent->children[k - 1], 0);
  }
  // The children of a non-top panel are drawn in its window, so their own windows are hidden.
  // shown is set after YRDAclose because that call clears it.
  if (panel->childCount > 0 && !IsTop(panel)) {
    for (int32_t i = 0; panel->children && i < panel->childCount; ++i) {
      YRDAclose(&panel->children[i], 0);
      panel->children[i].shown = 1;  // drawn with this panel
    }
  }
  if (!YRDAcreateWindow(panel, s.instance, s.parentWindow)) {
    YRDAmessage(kYrdaMsgNewNoWindow);
    return 0;
  }
  YRDApostOpened(panel, panel->placed.left, panel->placed.top);
  return 1;
}

// Reads the panel's windowRect, which YRDAnew fills before it asks. A non-top panel with children
// gets 0 here, yet it can still be found as the sibling of another.
int32_t YRDAfindOverlap(YRDA_PANEL* panel) {
  if (!panel || !panel->parent) return 0;
  if (panel->childCount > 0 && !IsTop(panel)) return 0;
  YRDA_PANEL* parent = panel->parent;
  const YRDA_XYWH& a = panel->windowRect;
  for (int32_t i = 0; parent->children && i < parent->childCount; ++i) {
    const YRDA_PANEL& s = parent->children[i];
    if (&s == panel || !s.shown || !s.window) continue;
    if (YRDAstate().clientCoordinates == 0 && YRDAinScrolledView(s)) continue;
    const YRDA_XYWH& b = s.windowRect;
    if (YRDAwindowsOverlap(a.x, a.y, a.width, a.height, b.x, b.y, b.width, b.height)) return i + 1;
  }
  return 0;
}

bool YRDAwindowsOverlap(int32_t ax, int32_t ay, int32_t aw, int32_t ah, int32_t bx, int32_t by, int32_t bw,
                        int32_t bh) {
  // The sums are made in 64 bits so that large coordinates cannot overflow. With a from 0 and 100
  // wide, b at 99 shares one column and does not count, since 100 is not above 100; b at 98 does,
  // since 100 is above 99.
  const int64_t l = ax, t = ay, r = int64_t{ax} + aw, b = int64_t{ay} + ah;
  return r > int64_t{bx} + 1 && b > int64_t{by} + 1 && l < int64_t{bx} + bw - 1 && t < int64_t{by} + bh - 1;
}

// A panel without a parent is refused, which keeps the top panel open. Otherwise the closed event
// is posted even when the panel was not shown.
void YRDAclose(YRDA_PANEL* panel, uint8_t destroy) {
  if (!panel || !panel->parent) return;
  panel->shown = 0;
  YRDAhoverForgetPanel(panel);  // the list would keep a panel that is gone
  if (panel->window) {
    if (destroy) {
      YRDAdestroyPanelWindow(panel);
      panel->windowOpen = 0;
      panel->floating = 0;
    } else {
      PlatformPanels().ShowWindow(panel->window, false);
    }
  }
  HideChildren(panel);
  if (panel->parent->shown) UpdateParent(panel);
  YRDApostEvent(panel, kYrdaEventClosed);
}

// Unlike YRDAclose, this posts no closed event, and it does nothing for a panel without bitmap
// sets.
void YRDAhidePanel(YRDA_PANEL* panel) {
  if (!panel || panel->bitmapSetCount <= 0) return;
  panel->shown = 0;
  if (panel->window) PlatformPanels().ShowWindow(panel->window, false);
  if (panel->parent && panel->parent->shown) UpdateParent(panel);
  YRDAredrawPanel(panel);
  HideChildren(panel);
}

int32_t YRDAbackgroundLoad(YRDA_PANEL* panel, const char* file) {
  if (!panel || !file) return 0;
  const int32_t index = YRDAbmpAdd(file);
  const YRDA_STATE& s = YRDAstate();
  // Tested before the old replacement is released, so a failed load leaves the set as it was.
  if (index < 0 || index >= s.bitmapCount || !s.bitmapTable) return 0;
  // The release must come before the set is cleared, while the set still holds what is to be
  // released.
  YRDAbmpSetRelease(&panel->replacementSet);
  YRDA_BITMAPSET& set = panel->replacementSet;
  set = YRDA_BITMAPSET{};
  const YRDA_BITMAP& b = s.bitmapTable[index];
  set.current = b;
  set.members[0] = b;
  set.memberCount = 1;
  set.currentMember = 0;
  set.sizeCurrent = {b.width, b.height};
  set.sizeDesign = set.sizeCurrent;
  set.memberWidths[0] = b.width;
  set.memberHeights[0] = b.height;
  TextCopy(set.memberNames[0], file);
  panel->replacementKind = kYrdaBackBitmap;
  return 1;
}

void YRDAbackgroundSet(YRDA_PANEL* panel, const char* file, int32_t mode) {
  if (!panel) return;
  // When the file is already the replacement it is neither dropped nor loaded again; the children
  // are still closed by mode and everything is repainted.
  const bool same = file && panel->replacementKind == kYrdaBackBitmap &&
                    TextEqualNoCase(TextView(panel->replacementSet.memberNames[0]), file);
  if ((mode == 0 || !same) && panel->replacementKind == kYrdaBackBitmap) DropReplacement(panel);
  if (mode == 0) {
    RepaintWithChildren(panel);
    return;
  }
  if (!file) return;
  if (same || YRDAbackgroundLoad(panel, file)) {
    for (int32_t i = 0; panel->children && i < panel->childCount; ++i) {
      YRDA_PANEL& c = panel->children[i];
      if (!c.shown) continue;
      // The comparison minds case: in mode 2 a name beginning with "t" is closed.
      if (mode == 3 || (mode == 2 && c.name[0] != 'T')) YRDAclose(&c, 0);
    }
  }
  // Also reached when the load failed, so that the removal of an earlier replacement is still
  // repainted.
  RepaintWithChildren(panel);
}
