/*
 * Runs a small window with a miniature of one large panel, a frame for the part in view, four
 * buttons and a list of layouts. Layout finds the panel and places everything; Press, Drag and
 * Release move the frame, and YRDAnavScrollFromView turns it into the panel's view before
 * ApplyConfig puts the layout on. The navigator holds its own copies of the panel's view, size and
 * scale, so the miniature can zoom alone until the panel catches up. State changed from outside is
 * noticed by comparing it with the seen and applied copies.
 */
#include "windows/yrda/window/navigator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/config/config_apply.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/draw/bitmap_draw.h"
#include "windows/yrda/draw/surface_shapes.h"
#include "windows/yrda/draw/window_geometry.h"
#include "windows/yrda/layout/panel_view.h"
#include "windows/yrda/window/window_rect.h"

namespace {

constexpr int32_t kListIdentifier = 100;
constexpr int32_t kListPadding = 10;   // below the list in the full style, px
constexpr int32_t kNotPlaced = -2999;  // a stored position below this is none
constexpr int32_t kPlaceStep = 8;      // px between the places tried for a clear default place
constexpr uint32_t kLightGrey = 0xffc0c0c0u;
constexpr uint32_t kWhite = 0xffffffffu;
constexpr uint32_t kBlack = 0xff000000u;
enum Button { kCollapse, kZoomIn, kZoomOut, kLock };

YRDA_NAVIGATOR& Nav() { return YRDAstate().navigator; }
PlatformPanelWindows& W() { return PlatformPanels(); }

// All four edges count as inside, so a point on a shared edge belongs to whichever rectangle is
// tested first.
bool Inside(const YRDA_LTRB& r, int32_t x, int32_t y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}
YRDA_LTRB Grown(const YRDA_LTRB& r, int32_t d) { return {r.left - d, r.top - d, r.right + d, r.bottom + d}; }
YRDA_LTRB Union(const YRDA_LTRB& a, const YRDA_LTRB& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}
// Painting is asked for at once rather than left for later, so the frame keeps up with the pointer
// during a drag.
void InvalidateNow(const YRDA_LTRB& r) {
  const PlatformRect rect{r.left, r.top, r.right, r.bottom};
  W().Invalidate(Nav().window, &rect, false);
  W().UpdateWindow(Nav().window);
}

// When the main window's place cannot be read the rectangle stays all zero, and places are then
// taken as screen pixels.
PlatformRect MainClient() {
  PlatformRect r{};
  W().ClientRectOnScreen(YRDAstate().parentWindow, &r);
  return r;
}

// The navigator is a window of its own over the main window, so that it comes
// up in front of the program's other windows (the lesson editor) too; its
// places are in the main window's client pixels, moved by the main window's
// place on the screen.
void MoveNavigator(void* window, const PlatformRect& r) {
  const PlatformRect main = MainClient();
  W().MoveWindow(window, {r.left + main.left, r.top + main.top, r.right + main.left, r.bottom + main.top});
}

YRDA_CFGSET& Set() { return YRDAstate().configSet; }
const YRDA_CFG* Config(int32_t index) {
  const YRDA_CFGSET& set = Set();
  return set.configs && index >= 0 && index < set.count ? &set.configs[index] : nullptr;
}

void TakeCopies() {
  YRDA_NAVIGATOR& n = Nav();
  const YRDA_PANEL* p = n.panel;
  if (!p) return;
  n.viewOrigin = p->view;
  n.viewSize = p->viewSize;
  // The size is that of the whole placed picture at its present scale, not of the part in view;
  // YRDAnavViewFromScroll divides by it.
  n.placedSize = {p->placed.right - p->placed.left, p->placed.bottom - p->placed.top};
  n.scale = p->xScale;
}

// The client height for the collapsed (only the miniature and the buttons)
// or the expanded window.
int32_t Height(bool collapsed) {
  const YRDA_NAVIGATOR& n = Nav();
  return collapsed ? n.box.bottom + n.buttonRow : n.fullHeight;
}

void Resize(bool collapsed) {
  YRDA_NAVIGATOR& n = Nav();
  const PlatformRect main = MainClient();
  PlatformRect r{};
  if (!W().ClientRectOnScreen(n.window, &r)) return;
  // The position is read back from the screen and turned into main-window pixels, since
  // MoveNavigator adds the main window's place again.
  const int32_t x = r.left - main.left, y = r.top - main.top;
  MoveNavigator(n.window, {x, y, x + r.Width(), y + Height(collapsed)});
}

// Applies configuration index from the navigator: the panel keeps the view
// the navigator gave it.
void ApplyConfig(int32_t index) {
  const YRDA_CFG* cfg = Config(index);
  if (!cfg) return;
  YRDA_NAVIGATOR& n = Nav();
  // The name is copied first because cfg points into the very set handed to YRDAcfgApply; the copy
  // is still good for the list afterwards, whatever that call does to the set.
  const std::string name(TextView(cfg->name));
  n.applying = 1;
  YRDAcfgApply(name.c_str(), &Set());
  n.applying = 0;
  if (n.list) W().ListSelectExact(n.list, name.c_str());
  if (n.panel && n.panel->window) {
    W().Invalidate(n.panel->window, nullptr, false);
    W().UpdateWindow(n.panel->window);
  }
}

bool IsCurrentConfig(int32_t index) {
  const YRDA_NAVIGATOR& n = Nav();
  // The navigator's own choice is tried first, then the set's current layout by name, since a
  // layout may also have been applied without the navigator.
  if (index == n.currentConfig) return true;
  const YRDA_CFG* a = Config(index);
  const YRDA_CFG* b = Config(Set().current);
  return a && b && TextEqualNoCase(TextView(a->name), TextView(b->name));
}

// Works from the top down: the miniature's box, the panel, the rows that fit, the list and the
// buttons. The window must already have its final width, because everything is measured from its
// client area. A width of 300 puts the box's bottom at 300 * 2 / 3 - 2 = 198.
void Layout(void* window) {
  YRDA_NAVIGATOR& n = Nav();
  const PlatformRect client = W().ClientRect(window);
  const int32_t cw = client.Width();
  if (n.style == kYrdaNavFull) {
    n.buttonRow = kYrdaNavButtonRow;
    n.box = {kYrdaNavMargin, kYrdaNavMargin, cw - kYrdaNavMargin, cw * 2 / 3 - 2};
  } else {
    n.buttonRow = 0;
    // A box without height puts the list at the very top and tells YRDAnavScrollFromView that
    // there is no miniature.
    n.box = {0, 0, cw, 0};
  }
  // The navigated panel: the first entry of the first layout for navigation.
  n.panel = nullptr;
  n.navConfig = -1;
  for (int32_t i = 0; i < Set().count; ++i) {
    const YRDA_CFG& c = Set().configs[i];
    if (!c.navigation || YRDAcfgEntryCount(c) < 1 || !c.entries[0].panel) continue;
    n.panel = c.entries[0].panel;
    n.navConfig = i;
    // The copies must be taken before the frame is computed from them, and the box must be set by
    // then as well.
    TakeCopies();
    YRDAnavViewFromScroll();
    break;
  }
  const int32_t item = std::max(1, YRDASettings.itemHeight);
  const int32_t padding = n.style == kYrdaNavFull ? kListPadding : 0;
  int32_t rows = std::max(0, Set().count);
  const PlatformRect main = MainClient();
  PlatformRect r{};
  W().ClientRectOnScreen(window, &r);
  const int32_t screenH = YRDASettings.screenHeight > 0 ? YRDASettings.screenHeight : main.bottom;
  // The lambda sees rows by reference, so the loop below measures again after each row dropped.
  // With 12 layouts of 20 px each and 205 px left for rows, 10 stay visible.
  auto height = [&] { return n.box.bottom + n.buttonRow + rows * item + padding; };
  while (rows > 0 && r.top + height() > screenH) --rows;
  n.fullHeight = height();
  n.listTop = n.box.bottom + n.buttonRow;
  const int32_t x = r.left - main.left, y = r.top - main.top;
  MoveNavigator(window, {x, y, x + cw, y + n.fullHeight});
  n.list =
      W().CreateControl(window, PLATFORM_CONTROL_LIST,
                        {n.box.left, n.listTop, n.box.right, n.listTop + rows * item}, 0, kListIdentifier);
  n.currentConfig = -1;
  // Lines are added in the order of the set, so a line's index is also its layout's index; Choose
  // relies on this. Where several names equal the current one, the last is taken.
  for (int32_t i = 0; n.list && i < Set().count; ++i) {
    const std::string name(TextView(Set().configs[i].name));
    W().ListAddString(n.list, name.c_str());
    if (TextEqualNoCase(TextView(Set().currentName), name)) n.currentConfig = i;
  }
  if (n.list) W().SetControl(n.list, true, true, nullptr, nullptr);
  if (const YRDA_CFG* cur = Config(n.currentConfig)) {
    W().ListSelectExact(n.list, std::string(TextView(cur->name)).c_str());
  }
  n.previousViewRect = n.viewRect;
  // Buttons below the miniature: the collapse toggle at its left, zoom in,
  // zoom out and the lock at its right.
  const int32_t top = n.box.bottom + 2, right = n.box.right;
  // The three right-hand buttons have 2 px between them, and the lock ends flush with the box's
  // right edge.
  const int32_t lefts[4] = {n.box.left, right - 3 * kYrdaNavButton - 4, right - 2 * kYrdaNavButton - 2,
                            right - kYrdaNavButton};
  for (int i = 0; i < 4; ++i) n.buttons[i] = {lefts[i], top, lefts[i] + kYrdaNavButton, top + kYrdaNavButton};
  // Only a value of -1 with no request to expand starts collapsed. The list is already made and
  // fullHeight set, so expanding later needs nothing but Resize.
  if (n.collapsed == -1 && !n.expandedRequest) {
    n.collapsed = 1;
    MoveNavigator(window, {x, y, x + cw, y + Height(true)});
  } else {
    n.collapsed = 0;
  }
  // With the applied copies equal to the state, the next FollowState does not resize or repaint
  // for a change that never happened.
  n.appliedCollapsed = n.collapsed;
  n.appliedLocked = static_cast<int8_t>(n.locked);
}

// The default place: at the main window's right, 0.19 of the screen wide.
YRDA_POINT DefaultPosition() {
  const PlatformRect main = MainClient();
  const int32_t width = static_cast<int32_t>(kYrdaNavWidthShare * YRDASettings.screenWidth);
  // On a screen 1920 px wide the share is 364 px after cutting the fraction, so in a main window
  // of that width the navigator starts at 1556.
  return {main.Width() - width, 1};
}

// The windows of shown panels that hold hotspots: the controls the trainee
// and the instructor use, in main-window client pixels.
void CollectControls(const YRDA_PANEL* p, std::vector<PlatformRect>* out) {
  for (int32_t i = 0; p && p->children && i < p->childCount; ++i) {
    const YRDA_PANEL* c = &p->children[i];
    int32_t x = 0, y = 0, w = 0, h = 0;
    if (c->shown && c->hotspotCount > 0 && YRDApanelWindowRect(c, &x, &y, &w, &h))
      out->push_back({x, y, x + w, y + h});
    // The search goes on below hidden panels too, so a shown child with hotspots counts whatever
    // its parent's state.
    CollectControls(c, out);
  }
}

// Moves a navigator that would cover a control to the first place that
// covers none, trying rows from the top, each from the right; where there is
// no such place it stays.
void MoveClearOfControls(void* window) {
  PlatformPanelWindows& w = W();
  PlatformRect client{}, frame{};
  if (!w.ClientRectOnScreen(window, &client) || !w.FrameRectOnScreen(window, &frame)) return;
  const PlatformRect main = MainClient();
  std::vector<PlatformRect> controls;
  CollectControls(YRDAstate().topPanel, &controls);
  const int32_t outerW = frame.Width(), outerH = frame.Height();
  // Overlap is tested with the outer frame, caption and border included, but MoveNavigator takes
  // the client area. With the frame at (100, 50) and the client at (103, 75), the insets are 3 and
  // 25 and are added back for the move.
  const int32_t insetX = client.left - frame.left, insetY = client.top - frame.top;
  auto clear = [&](int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x + outerW > main.Width() || y + outerH > main.Height()) return false;
    // The comparisons are strict, so a frame that only touches a control's edge does not cover it.
    for (const PlatformRect& c : controls)
      if (x < c.right && c.left < x + outerW && y < c.bottom && c.top < y + outerH) return false;
    return true;
  };
  if (clear(frame.left - main.left, frame.top - main.top)) return;
  // A frame larger than the main window lets neither loop find a place, and the navigator stays
  // where it is.
  for (int32_t y = 0; y + outerH <= main.Height(); y += kPlaceStep) {
    for (int32_t x = main.Width() - outerW; x >= 0; x -= kPlaceStep) {
      if (!clear(x, y)) continue;
      MoveNavigator(window,
                    {x + insetX, y + insetY, x + insetX + client.Width(), y + insetY + client.Height()});
      return;
    }
  }
}

void Line(PlatformSurface* dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  YRDAshapeLine(dc, x0, y0, x1, y1, kBlack);
}

// A button: a 2-pixel bevel, sunken while pressed, and its picture.
void DrawButton(PlatformSurface* dc, Button b) {
  const YRDA_NAVIGATOR& n = Nav();
  const YRDA_LTRB& r = n.buttons[b];
  // The lock looks sunken for as long as it is on; the other buttons only while the mouse holds
  // them down.
  const bool down = b == kLock ? n.locked != 0 : n.pressed[b] != 0;
  const uint32_t face = kLightGrey;
  YRDAshapeRect(dc, {r.left, r.top, r.right, r.bottom}, &face, &face);
  YRDAdrawBevel(dc, r.left, r.top, r.right - 1, r.bottom - 1, 2, down ? kYrdaBevelSunken : kYrdaBevelRaised);
  const int32_t shift = down && (b == kZoomIn || b == kZoomOut) ? 2 : 0;
  const int32_t x = r.left + 4 + shift, y = r.top + 4 + shift, s = kYrdaNavButton - 9;
  const int32_t cx = x + s / 2, cy = y + s / 2;
  switch (b) {
    case kCollapse:  // a triangle pointing the way the window will go
      for (int32_t i = 0; i <= s / 2; ++i) {
        // Each row is 2 px shorter than the one before. Collapsed, the rows run downwards and the
        // tip points down; expanded, they run upwards from the bottom.
        const int32_t row = n.collapsed == 1 ? y + 3 + i : y + s - 3 - i;
        Line(dc, x + i, row, x + s - i, row);
      }
      break;
    case kZoomIn:
    case kZoomOut:  // a magnifier with a plus or a minus
      YRDAshapeEllipse(dc, {x, y, x + s - 3, y + s - 3}, &kBlack, nullptr);
      Line(dc, x + s - 4, y + s - 4, x + s, y + s);
      Line(dc, x + 3, (y + y + s - 3) / 2, x + s - 6, (y + y + s - 3) / 2);
      if (b == kZoomIn) Line(dc, (x + x + s - 3) / 2, y + 3, (x + x + s - 3) / 2, y + s - 6);
      break;
    case kLock:  // a padlock, its shackle open when unlocked
      YRDAshapeRect(dc, {x + 2, cy, x + s - 2, y + s}, &kBlack, &kBlack);
      Line(dc, x + 4, cy, x + 4, y + 2);
      Line(dc, x + 4, y + 2, x + s - 4, y + 2);
      // Locked, the right leg reaches the body at cy; unlocked, it stops short at y + 5.
      Line(dc, x + s - 4, y + 2, x + s - 4, n.locked ? cy : y + 5);
      (void)cx;
      break;
  }
}

void Paint(void* window) {
  YRDA_NAVIGATOR& n = Nav();
  if (n.style != kYrdaNavFull) return;
  PlatformSurface* dc = W().WindowSurface(window);
  if (!dc) return;
  const PlatformRect client = W().ClientRect(window);
  const uint32_t grey = kLightGrey;
  YRDAshapeRect(dc, client, &grey, &grey);
  const YRDA_LTRB& b = n.box;
  YRDAdrawBevel(dc, b.left - 3, b.top - 3, b.right + 2, b.bottom + 2, 3, kYrdaBevelSunken);
  const YRDA_PANEL* p = n.panel;
  if (p && p->backgroundKind == kYrdaBackBitmap && p->background) {
    const auto* set = static_cast<const YRDA_BITMAPSET*>(p->background);
    const YRDA_BITMAP& pic = set->current;
    // The whole picture is squeezed into the box, which is why a place in the box stands for the
    // same fraction of the panel.
    YRDA_StretchBitmap(b.left, b.top, b.right - b.left, b.bottom - b.top, 0, 0, pic.width, pic.height, &pic,
                       dc);
  }
  if (p) {
    const YRDA_LTRB& v = n.viewRect;
    // The frame is thickened inwards, one rectangle inside the other, so its outer edge stays on
    // the view rectangle.
    for (int32_t i = 0; i < kYrdaNavFrameWidth; ++i)
      YRDAshapeRect(dc, {v.left + i, v.top + i, v.right - i, v.bottom - i}, &kWhite, nullptr);
    // Remembers where the frame was last painted, so that Drag and the refresh can repaint that
    // area and wipe the old frame.
    n.previousViewRect = v;
  }
  for (Button btn : {kCollapse, kZoomIn, kZoomOut, kLock}) DrawButton(dc, btn);
  dc->Touched(client);
}

void Press(int32_t x, int32_t y) {
  YRDA_NAVIGATOR& n = Nav();
  // The frame is tested before the box around it: a press on the frame starts a drag, a press
  // elsewhere in the box jumps there.
  if (n.panel && Inside(n.viewRect, x, y)) {
    n.dragPoint = {x, y};
    return;
  }
  if (n.panel && Inside(n.box, x, y)) {
    const YRDA_LTRB old = n.viewRect;
    const int32_t w = old.right - old.left, h = old.bottom - old.top;
    // The frame is centred on the point and keeps its size: 40 px wide at x = 100 it covers 80 to
    // 120. Adding the width to the left edge keeps odd sizes exact.
    n.viewRect = {x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h};
    YRDAclampRect(n.box, &n.viewRect, w, h);
    // The panel's view must be stored before the layout is applied, because applying it from here
    // keeps the view it finds.
    YRDAnavScrollFromView();
    ApplyConfig(n.navConfig);
    InvalidateNow(Grown(Union(old, n.viewRect), 2));
    W().RaiseWindow(n.window);
    return;
  }
  for (Button b : {kCollapse, kZoomIn, kZoomOut}) {
    if (!Inside(n.buttons[b], x, y)) continue;
    n.pressed[b] = 1;
    InvalidateNow(n.buttons[b]);
    return;
  }
  if (Inside(n.buttons[kLock], x, y)) {
    n.locked = n.locked ? 0 : 1;
    // The applied copy is set here as well, so FollowState does not draw the button a second time.
    n.appliedLocked = static_cast<int8_t>(n.locked);
    InvalidateNow(n.buttons[kLock]);
  }
}

void Drag(int32_t x, int32_t y) {
  YRDA_NAVIGATOR& n = Nav();
  // A drag point of (-1, -1) means that no drag is on, and moves are then ignored.
  if (n.dragPoint.x == -1 && n.dragPoint.y == -1) return;
  const YRDA_LTRB old = n.viewRect;
  const int32_t w = old.right - old.left, h = old.bottom - old.top;
  const int32_t dx = x - n.dragPoint.x, dy = y - n.dragPoint.y;
  n.viewRect = {old.left + dx, old.top + dy, old.right + dx, old.bottom + dy};
  // The point follows the pointer even where the box's edge stops the frame, so turning back moves
  // the frame at once. The panel itself scrolls only in Release.
  n.dragPoint = {x, y};
  YRDAclampRect(n.box, &n.viewRect, w, h);
  InvalidateNow(Grown(Union(old, n.previousViewRect), 2));
  InvalidateNow(Grown(n.viewRect, 2));
}

// A zoom button released: the panel zooms about the middle of its view, or,
// while another layout is in use, only the miniature does.
void Zoom(bool in) {
  YRDA_NAVIGATOR& n = Nav();
  YRDA_PANEL* p = n.panel;
  if (!p || !p->isVirtual || p->zoomHalfRequest || p->zoomFullRequest) return;
  // There are two zoom steps: zooming in works only below the threshold, zooming out only at or
  // above it.
  if (in != (n.scale < kYrdaNavZoomThreshold)) return;
  if (!IsCurrentConfig(n.navConfig)) {
    // Only the copies change; viewSize stays, as the window on the panel is no larger. Zooming in
    // from a placed width of 1000 to 2000 shrinks the frame of a 500 px view from a half to a
    // quarter of the box.
    auto scaled = [in](int32_t v) { return in ? v * 2 : v / kYrdaNavZoomOutDivisor; };
    n.placedSize = {scaled(n.placedSize.width), scaled(n.placedSize.height)};
    n.viewOrigin = {scaled(n.viewOrigin.x), scaled(n.viewOrigin.y)};
    n.scale = in ? n.scale * 2 : n.scale / kYrdaNavZoomOutDivisor;
    YRDAnavViewFromScroll();
  } else {
    // Here the panel is on screen, so the flags ask for the zoom and the miniature's copies wait
    // for a refresh.
    p->zoomCentre = {p->viewSize.width / 2, p->viewSize.height / 2};
    p->halfSize = p->halfSize ? 0 : 1;
    if (p->halfSize) {
      p->zoomHalfRequest = 1;
    } else {
      p->zoomFullRequest = 1;
    }
  }
}

void Release() {
  YRDA_NAVIGATOR& n = Nav();
  YRDA_PANEL* p = n.panel;
  if (n.dragPoint.x != -1 || n.dragPoint.y != -1) {
    if (p) {
      // A miniature at scale 1.0 over a panel at 0.5 gives a factor of 2. This comes before the
      // scroll because YRDAnavScrollFromView uses placedSize, which is already at the miniature's
      // scale. halfSize is flipped to match the new scale.
      if (n.scale != p->xScale && p->xScale > 0) {
        // The miniature was zoomed alone: the panel takes its scale first.
        const auto f = static_cast<float>(n.scale / p->xScale);
        YRDAzoomView(p, f, f, p->viewSize.width / 2, p->viewSize.height / 2);
        p->halfSize = p->halfSize ? 0 : 1;
      }
      YRDAnavScrollFromView();
      ApplyConfig(n.navConfig);
      // The refresh reads the panel's view, size and scale back into the copies, so the frame
      // shows what the panel really took.
      YRDAnavigatorProc(n.window, kYrdaNavRefresh, 0, 0);
      W().RaiseWindow(n.window);
    }
  }
  if (n.pressed[kCollapse]) {
    n.collapsed = n.collapsed == 1 ? 0 : 1;
    n.appliedCollapsed = n.collapsed;
    Resize(n.collapsed == 1);
  }
  // The button pressed acts on release wherever the pointer is by then; no position is checked
  // here.
  if (n.pressed[kZoomIn]) Zoom(true);
  if (n.pressed[kZoomOut]) Zoom(false);
  // Noted before the flags are cleared, since the repaint must come after that to draw the buttons
  // raised.
  const bool pressed = n.pressed[kCollapse] || n.pressed[kZoomIn] || n.pressed[kZoomOut];
  n.pressed[kCollapse] = n.pressed[kZoomIn] = n.pressed[kZoomOut] = 0;
  if (pressed) {
    W().Invalidate(n.window, nullptr, false);
    W().UpdateWindow(n.window);
  }
  n.dragPoint = {-1, -1};
}

// A layout chosen in the list.
void Choose() {
  YRDA_NAVIGATOR& n = Nav();
  const int32_t index = n.list ? W().ListSelection(n.list) : -1;
  const YRDA_CFG* cfg = Config(index);
  if (!cfg) return;
  // As in Release, the panel first catches up with a miniature zoomed alone; otherwise the view
  // would be worked out at one scale and shown at another.
  if (index == n.navConfig && n.panel && n.scale != n.panel->xScale && n.panel->xScale > 0) {
    const auto f = static_cast<float>(n.scale / n.panel->xScale);
    YRDAzoomView(n.panel, f, f, n.panel->viewSize.width / 2, n.panel->viewSize.height / 2);
    n.panel->halfSize = n.panel->halfSize ? 0 : 1;
    YRDAnavScrollFromView();
  }
  // Another layout that starts with the same panel becomes the navigated one, and the panel takes
  // the frame's place as its view before the layout goes on.
  if (cfg->navigation && YRDAcfgEntryCount(*cfg) > 0 && cfg->entries[0].panel &&
      cfg->entries[0].panel == n.panel) {
    YRDAnavScrollFromView();
    n.navConfig = index;
  }
  ApplyConfig(index);
  n.currentConfig = index;
  if (n.locked) {
    W().RaiseWindow(n.window);
  } else {
    // Put away as by its close box: the next request opens it again.
    W().ShowWindow(n.window, false);
    n.shown = 0;
  }
}

// Brings the window in line with collapsed and locked values set elsewhere. The handlers here
// update the applied copies themselves, so only outside changes cause work.
void FollowState() {
  YRDA_NAVIGATOR& n = Nav();
  if (!n.shown) return;
  if (n.collapsed != n.appliedCollapsed) {
    n.appliedCollapsed = n.collapsed;
    Resize(n.collapsed == 1);
    W().ShowWindow(n.window, true);
    W().Invalidate(n.window, nullptr, false);
  }
  if (n.locked != n.appliedLocked) {
    n.appliedLocked = static_cast<int8_t>(n.locked);
    InvalidateNow({0, 0, W().ClientRect(n.window).right, n.box.bottom + n.buttonRow});
  }
  if (const YRDA_CFG* cur = Config(n.currentConfig))
    W().ListSelectExact(n.list, std::string(TextView(cur->name)).c_str());
}

}  // namespace

void YRDAsetNavigatorStyle(int32_t style) { Nav().style = style == kYrdaNavFull ? 1 : 0; }

bool YRDAisNavigatorWindow(void* window) {
  const YRDA_NAVIGATOR& n = Nav();
  // Messages can come while the window is still being made, before its handle is stored; during
  // that time any window passes as the navigator.
  return window && (window == n.window || n.creating);
}

void YRDAnavViewFromScroll() {
  YRDA_NAVIGATOR& n = Nav();
  const double w = n.box.right - n.box.left, h = n.box.bottom - n.box.top;
  const double pw = n.placedSize.width, ph = n.placedSize.height;
  // Avoids dividing by zero and leaves the last frame in place when the panel has no size.
  if (pw <= 0 || ph <= 0) return;
  auto px = [](double v) { return static_cast<int32_t>(std::lround(v)); };
  const int32_t vw = px(n.viewSize.width / pw * w), vh = px(n.viewSize.height / ph * h);
  // In a box 200 px wide for a panel placed 2000 wide, a view from 500 that is 800 wide runs from
  // 50 to 130 px.
  n.viewRect = {n.box.left + px(n.viewOrigin.x / pw * w), n.box.top + px(n.viewOrigin.y / ph * h),
                n.box.left + px((n.viewOrigin.x + n.viewSize.width) / pw * w),
                n.box.top + px((n.viewOrigin.y + n.viewSize.height) / ph * h)};
  YRDAclampRect(n.box, &n.viewRect, vw, vh);
}

int32_t YRDAnavScrollFromView() {
  YRDA_NAVIGATOR& n = Nav();
  if (!n.panel) return 0;
  const double w = n.box.right - n.box.left, h = n.box.bottom - n.box.top;
  // The list-only style has no miniature: nothing to take a view from.
  if (w <= 0 || h <= 0) return 0;
  auto px = [](double v) { return static_cast<int32_t>(std::lround(v)); };
  // The reverse of YRDAnavViewFromScroll: a frame 50 px into a box of 200 for a placed width of
  // 2000 gives a view at 500. Only the panel is written; viewOrigin keeps its value until the next
  // TakeCopies.
  n.panel->view = {px((n.viewRect.left - n.box.left) / w * n.placedSize.width),
                   px((n.viewRect.top - n.box.top) / h * n.placedSize.height)};
  return 1;
}

// Mode 2 only raises a visible navigator and answers 0. Mode 1 opens it at the pointer, and any
// other mode at its stored or default place. The window is made at the first need and afterwards
// only shown and hidden.
int32_t YRDAshowNavigator(int32_t mode) {
  YRDA_NAVIGATOR& n = Nav();
  PlatformPanelWindows& w = W();
  if (mode == 2) {
    if (n.window && w.IsVisible(n.window)) w.RaiseWindow(n.window);
    return 0;
  }
  if (!w.RegisterWindowClass(kYrdaNavigatorClass)) return 0;
  // Read before any move, because PANEL_MSG_MOVE writes the window's position into the same two
  // fields and would make a default place look like a stored one.
  const bool placed = n.savedX >= kNotPlaced && n.savedY >= kNotPlaced;
  if (!n.window) {
    const YRDA_POINT at = placed ? YRDA_POINT{n.savedX, n.savedY} : DefaultPosition();
    PlatformPanelWindowSpec spec;
    spec.parent = YRDAstate().parentWindow;
    spec.child = false;
    spec.border = true;
    spec.caption = true;
    n.creating = 1;
    void* window = w.CreatePanelWindow(spec);
    n.creating = 0;
    if (!window) return 0;
    n.window = window;
    w.SetWindowText(window, kYrdaNavigatorTitle);
    const int32_t width = static_cast<int32_t>(kYrdaNavWidthShare * YRDASettings.screenWidth);
    const int32_t height = std::max(1, YRDASettings.screenHeight - at.y);
    // The width must be set before Layout measures the client area; the height is provisional, and
    // Layout replaces it.
    MoveNavigator(window, {at.x, at.y, at.x + width, at.y + height});
    Layout(window);
    if (!placed) MoveClearOfControls(window);
    w.RaiseWindow(window);
    FollowState();
  }
  n.shown = 1;
  if (mode == 1) {
    if (w.IsVisible(n.window)) return 1;
    int32_t cx = 0, cy = 0;
    w.CursorPos(&cx, &cy);
    const PlatformRect main = MainClient();
    const PlatformRect c = w.ClientRect(n.window);
    int32_t x = cx - main.left, y = cy - main.top;
    // A window that would stick out goes to the other side of the pointer if it fits there: 300
    // wide at x = 800 in a main window of 1000, it opens at 500. Otherwise it stays as it is.
    if (x + c.Width() > main.Width() && x - c.Width() > 0) x -= c.Width();
    if (y + c.Height() > main.Height() && y - c.Height() > 0) y -= c.Height();
    MoveNavigator(n.window, {x, y, x + c.Width(), y + c.Height()});
    w.ShowWindow(n.window, true);
  } else {
    const PlatformRect main = MainClient();
    // A stored place can lie beyond the right or bottom edge, for instance in a smaller main
    // window; the default place then replaces it and is also kept clear of controls.
    const bool outside = placed && (n.savedX > main.Width() || n.savedY > main.Height());
    if (outside) {
      const YRDA_POINT d = DefaultPosition();
      n.savedX = d.x;
      n.savedY = d.y;
    }
    if (placed) {
      const PlatformRect c = w.ClientRect(n.window);
      MoveNavigator(n.window, {n.savedX, n.savedY, n.savedX + c.Width(), n.savedY + c.Height()});
      if (outside) MoveClearOfControls(n.window);
    }
    w.ShowWindow(n.window, true);
    FollowState();
  }
  // Panels a layout opened since it was made must not lie over it.
  w.RaiseWindow(n.window);
  YRDAnavigatorProc(n.window, kYrdaNavRefresh, 0, 0);
  w.UpdateWindow(n.window);
  return 1;
}

void YRDAupdateNavigator() {
  YRDA_NAVIGATOR& n = Nav();
  const bool changed = n.shown != n.seenShown || n.savedX != n.seenX || n.savedY != n.seenY ||
                       n.collapsed != n.seenCollapsed || n.locked != n.seenLocked;
  if (changed) {
    if (n.shown) {
      YRDAshowNavigator(0);
    } else if (n.window) {
      W().ShowWindow(n.window, false);
    }
  }
  // The copies are taken after the call, since showing the window can change the stored place, and
  // that must not count as a new change next time.
  n.seenShown = n.shown;
  n.seenX = n.savedX;
  n.seenY = n.savedY;
  n.seenCollapsed = n.collapsed;
  n.seenLocked = n.locked;
}

void YRDAnavigatorRelist() {
  YRDA_NAVIGATOR& n = Nav();
  if (!n.window || !n.list) return;
  W().ListClear(n.list);
  // The current layout is found again by its name, because its old index may no longer fit the
  // set.
  n.currentConfig = -1;
  for (int32_t i = 0; i < Set().count; ++i) {
    const std::string name(TextView(Set().configs[i].name));
    W().ListAddString(n.list, name.c_str());
    if (TextEqualNoCase(TextView(Set().currentName), name)) n.currentConfig = i;
  }
  if (const YRDA_CFG* cur = Config(n.currentConfig)) {
    W().ListSelectExact(n.list, std::string(TextView(cur->name)).c_str());
  }
}

void YRDAnavigatorRefresh() {
  if (Nav().window) YRDAnavigatorProc(Nav().window, kYrdaNavRefresh, 0, 0);
}

intptr_t YRDAnavigatorProc(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  YRDA_NAVIGATOR& n = Nav();
  const int32_t x = PlatformPanelX(lparam), y = PlatformPanelY(lparam);
  switch (message) {
    case PANEL_MSG_CREATE:
    case PANEL_MSG_LBUTTON_DBLCLK:
    case PANEL_MSG_ERASE_BACKGROUND:
      return 0;
    case PANEL_MSG_DESTROY:
      if (n.list) W().Destroy(n.list);
      n.list = nullptr;
      return 0;
    case PANEL_MSG_MOVE: {
      PlatformRect r{};
      // Messages that come before the handle is stored are left out. Setting the seen copies too
      // keeps a move by the user from being taken for an outside change in YRDAupdateNavigator.
      if (window == n.window && W().ClientRectOnScreen(window, &r)) {
        const PlatformRect main = MainClient();
        n.savedX = r.left - main.left;
        n.savedY = r.top - main.top;
        n.seenX = n.savedX;
        n.seenY = n.savedY;
      }
      return 0;
    }
    case PANEL_MSG_PAINT:
      Paint(window);
      return 0;
    case PANEL_MSG_CLOSE:
      // Hidden, not destroyed: the next request shows it again.
      W().ShowWindow(window, false);
      n.shown = 0;
      return 1;
    case PANEL_MSG_LBUTTON_DOWN:
      Press(x, y);
      return 1;
    case PANEL_MSG_MOUSE_MOVE:
      Drag(x, y);
      return 1;
    case PANEL_MSG_LBUTTON_UP:
      Release();
      return 1;
    case PANEL_MSG_COMMAND:
      // The upper 16 bits of wparam carry the kind of notification; only a change of selection
      // applies a layout.
      if (((wparam >> 16) & 0xffff) == PANEL_NOTE_LIST_SELECTION) Choose();
      return 0;
    case PANEL_MSG_NC_HIT_TEST:
      return PANEL_HIT_CLIENT;
    case kYrdaNavRefresh: {
      // Reading the panel again also ends a zoom of the miniature alone, as the scale goes back to
      // the panel's own.
      TakeCopies();
      YRDAnavViewFromScroll();
      // The area spans the frame last painted and the new one, and 2 px more around them, so the
      // old frame is wiped in the same pass.
      if (n.window && n.style == kYrdaNavFull) InvalidateNow(Grown(Union(n.viewRect, n.previousViewRect), 2));
      return 0;
    }
    case kYrdaNavApply:
      FollowState();
      return 0;
    default:
      return 0;
  }
}
