/*
 * Keeps the origin and size of a view into a panel's content picture and moves that view.
 * YRDAsetView stores what it is given without limiting it, and YRDAzoomView rescales the panel and
 * then stores an origin held inside the new content. YRDAedgePan is meant to be called repeatedly:
 * each call turns the cursor's distance from an edge into a step, waits out a dwell, then shifts
 * the view and repaints. The dwell count belongs to the panel, but the last direction and the
 * forced step are shared through YRDAstate().panning.
 */
#include "windows/yrda/layout/panel_view.h"

#include <algorithm>
#include <cmath>

#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/layout/panel_scale.h"

namespace {

YRDA_SIZE ContentSize(const YRDA_PANEL& p) {
  return p.bitmapSets && p.bitmapSetCount > 0 ? p.bitmapSets[0].sizeCurrent : YRDA_SIZE{0, 0};
}

// The view origin held inside the content: 0 .. content - view (0 when the
// content is smaller).
int32_t Clamp(int32_t v, int32_t content, int32_t view) {
  // With content 1000 and view 300, an origin of 800 becomes 700; with content 200 it becomes 0.
  return std::max(0, std::min(v, std::max(0, content - view)));
}

// Edge step along one axis for the cursor at c in [low, high].
int32_t EdgeStep(int32_t c, int32_t low, int32_t high) {
  // Distances count from 1 on the edge pixel itself, so the division is never by zero. The step is
  // 250 at distance 1, 83 at 3, 25 at 10 and 0 at 11. Where both zones overlap, the low edge wins.
  const int32_t toLow = c - low + 1, toHigh = high - c + 1;
  if (toLow >= 1 && toLow <= kYrdaPanEdgeZone) return -(kYrdaPanSpeed / toLow);
  if (toHigh >= 1 && toHigh <= kYrdaPanEdgeZone) return kYrdaPanSpeed / toHigh;
  return 0;
}

// One of eight directions from the signs of the steps, 0 for none.
int32_t Direction(int32_t dx, int32_t dy) {
  // Numbers a 3 x 3 grid row by row: up-left is 1, right is 6, down-right is 9. The centre, which
  // would be 5, is reported as 0.
  const int32_t sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
  return sx == 0 && sy == 0 ? 0 : (sy + 1) * 3 + (sx + 1) + 1;
}

bool Blocked(int32_t step, int32_t view, int32_t content, int32_t size) {
  // A zero step counts as blocked, so a pan along one axis stops as soon as that axis reaches its
  // edge.
  if (step > 0) return view >= content - size;
  if (step < 0) return view <= 0;
  return true;
}

}  // namespace

void YRDAsetView(YRDA_PANEL* p, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t scrollBars) {
  if (!p) return;
  p->view = {x, y};
  p->viewSize = {width, height};
  p->scrollBars = scrollBars;
  // The view is stored even without a window; only the scroll bars need one.
  if (!scrollBars || !p->window) return;
  PlatformPanelWindows& w = PlatformPanels();
  w.SetScrollBar(p->window, false, 0, (p->placed.right - p->placed.left) - width + 1, x);
  w.SetScrollBar(p->window, true, 0, (p->placed.bottom - p->placed.top) - height + 1, y);
}

void YRDAzoomView(YRDA_PANEL* p, float xFactor, float yFactor, int32_t x, int32_t y) {
  if (!p || !p->bitmapSets || p->bitmapSetCount < 1) return;
  // The content point under (x, y), measured at the size before the zoom, so it must be taken
  // before YRDAsetSize.
  const double cx = static_cast<double>(x) + p->view.x, cy = static_cast<double>(y) + p->view.y;
  const double w = static_cast<double>(p->placed.right) - p->placed.left;
  const double h = static_cast<double>(p->placed.bottom) - p->placed.top;
  // The factors apply to the present placed size, not the design size: zooming by 2 twice gives
  // four times the size.
  YRDAsetSize(p, p->placed.left, p->placed.top, p->placed.left + w * xFactor, p->placed.top + h * yFactor);
  const YRDA_SIZE content = ContentSize(*p);
  // With x 100, view.x 50 and factor 2, content point 150 moves to 300, so the origin becomes 200
  // and the point stays under x 100.
  const int32_t vx = Clamp(YRDAroundHalfUp(cx * xFactor) - x, content.width, p->viewSize.width);
  const int32_t vy = Clamp(YRDAroundHalfUp(cy * yFactor) - y, content.height, p->viewSize.height);
  if (p->window && (vx + content.width < p->viewSize.width || vy + content.height < p->viewSize.height)) {
    // Content smaller than the view: what it no longer covers is erased.
    PlatformPanelWindows& win = PlatformPanels();
    win.RepaintNow(p->window, win.ClientRect(p->window), true);
  }
  YRDAsetView(p, vx, vy, p->viewSize.width, p->viewSize.height, 0);
}

bool YRDAedgePan(YRDA_PANEL* p) {
  if (!p) return false;
  PlatformPanelWindows& w = PlatformPanels();
  YRDA_PANNING& pan = YRDAstate().panning;
  PlatformRect area{};
  void* areaWindow = pan.windowBased ? p->window : YRDAstate().parentWindow;
  const bool haveArea = areaWindow && w.ClientRectOnScreen(areaWindow, &area);
  int32_t cx = 0, cy = 0;
  w.CursorPos(&cx, &cy);
  // The right and bottom edges are exclusive, which is why EdgeStep below is given right - 1 and
  // bottom - 1.
  const bool inside = haveArea && cx >= area.left && cx < area.right && cy >= area.top && cy < area.bottom;
  int32_t dx = 0, dy = 0;
  if (inside) {
    if (p->viewSize.width != 0) dx = EdgeStep(cx, area.left, area.right - 1);
    if (p->viewSize.height != 0) dy = EdgeStep(cy, area.top, area.bottom - 1);
  }
  // The lock cancels only the cursor's step. It is applied before the forced step is read, so a
  // forced step still goes through.
  if (pan.lockActive && *pan.lockActive && !(pan.inputAllowed && *pan.inputAllowed)) dx = dy = 0;
  const bool forced = pan.forced != 0;
  if (forced) {
    dx = pan.forcedStep.x;
    dy = pan.forcedStep.y;
    // Used up at once, even if the step turns out to be blocked, so one request never pans twice.
    pan.forced = 0;
  }
  const YRDA_SIZE content = ContentSize(*p);
  const bool blockedX = Blocked(dx, p->view.x, content.width, p->viewSize.width);
  const bool blockedY = Blocked(dy, p->view.y, content.height, p->viewSize.height);
  p->panStep = {0, 0};
  if ((dx == 0 && dy == 0) || content.width == 0 || (blockedX && blockedY)) {
    p->panDwell = 0;
    return false;
  }
  if (!forced) {
    void* under = w.WindowUnderCursor(nullptr, nullptr);
    if (!inside || (pan.windowBased && under != p->window)) {
      p->panDwell = 0;
      return false;
    }
    const int32_t direction = Direction(dx, dy);
    // Changing direction starts the wait again. The count then stays at its limit, so once the
    // view pans, further calls in the same direction pan without waiting.
    if (direction != pan.lastDirection) p->panDwell = 0;
    pan.lastDirection = direction;
    if (p->panDwell < kYrdaPanDwell) {
      ++p->panDwell;
      return false;
    }
  }
  // The step ends at the content's edges.
  if (blockedX) dx = 0;
  if (blockedY) dy = 0;
  // With content 1000, view 300 and origin 690, a step of 250 is cut to 10. The bounds are in
  // order as long as the origin is not negative.
  dx = std::clamp(dx, -p->view.x, std::max(0, content.width - p->viewSize.width - p->view.x));
  dy = std::clamp(dy, -p->view.y, std::max(0, content.height - p->viewSize.height - p->view.y));
  if (dx == 0 && dy == 0) return false;
  // The flag, the new origin, panStep and updateRegionOnly are all set before UpdateWindow, so
  // drawing done inside that call sees the finished step.
  pan.inProgress = 1;
  p->view.x += dx;
  p->view.y += dy;
  p->panStep = {dx, dy};
  p->updateRegionOnly = 1;
  if (p->window) {
    w.Invalidate(p->window, nullptr, false);
    w.UpdateWindow(p->window);
  }
  pan.inProgress = 0;
  return true;
}
