/*
 * Gives panels their windows and handles what happens to those windows afterwards.
 * YRDAcreateWindow makes or reuses a window. Its creation message, or a direct call if none came,
 * records and places it, and the edit and list controls follow. Later messages enter
 * YRDAwindowProc, which finds the panel behind the window and passes painting, scrolling, moving
 * and commands on. Position, size and scroll origin are kept in the panel, while the sizing flag,
 * the guards against re-entry and the paint surface sit in the shared window state.
 */
#include "windows/yrda/window/panel_window.h"

#include <algorithm>

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_ops.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/draw/panel_draw.h"
#include "windows/yrda/draw/text_lines.h"
#include "windows/yrda/draw/window_geometry.h"
#include "windows/yrda/window/edit_fields.h"
#include "windows/yrda/window/list_draw.h"
#include "windows/yrda/window/mouse_queue.h"
#include "windows/yrda/window/navigator.h"
#include "windows/yrda/window/window_state.h"

namespace {

constexpr int32_t kCursorScrollDivisor = 10;  // a line step is a tenth of the client size

// The panel's address becomes the window's user data, which is how PanelOf gets back from window
// to panel, so a panel must not move in memory while its window lives. The sizable bit is tested
// first: with it the window is a child only if the child-coordinates bit is set too, and the
// bordered bit is ignored.
PlatformPanelWindowSpec SpecOf(const YRDA_PANEL& p, void* parentWindow) {
  PlatformPanelWindowSpec spec;
  spec.parent = parentWindow;
  spec.userData = const_cast<YRDA_PANEL*>(&p);
  const int32_t t = p.windowType;
  if (t & kYrdaTypeSizable) {
    spec.sizable = true;
    spec.child = (t & kYrdaTypeChildCoords) != 0;
  } else {
    // Plain, bordered, and a type without either: child windows.
    spec.child = true;
    spec.border = (t & kYrdaTypeBordered) != 0;
  }
  spec.topmost = (t & kYrdaTypeTopmost) != 0;
  return spec;
}

// The font handle is made at its first use and kept in the panel's font table, so controls with
// the same index share it. An index outside the table gives null.
void* FontOf(YRDA_PANEL& p, int32_t index) {
  if (!p.fonts || index < 0 || index >= p.fontCount) return nullptr;
  YRDA_FONT& f = p.fonts[index];
  if (!f.handle) f.handle = YRDAcreateFont(&f);
  return f.handle;
}

void InvalidateAndUpdate(void* window) {
  PlatformPanels().Invalidate(window, nullptr, false);
  PlatformPanels().UpdateWindow(window);
}

void ShowControls(YRDA_PANEL& p) {
  PlatformPanelWindows& w = PlatformPanels();
  for (int32_t i = 0; p.edits && i < p.editCount; ++i) {
    YRDA_EDIT& e = p.edits[i];
    // One byte longer than the field, so a text that fills it completely still has room for its
    // terminator.
    char text[sizeof e.text + 1];
    TextCopy(text, TextView(e.text));
    w.SetControl(e.window, e.visible != 0, e.enable != 0, FontOf(p, e.fontIndex), text);
    if (e.visible) InvalidateAndUpdate(e.window);
  }
  for (int32_t i = 0; p.lists && i < p.listCount; ++i) {
    YRDA_LIST& l = p.lists[i];
    w.SetControl(l.window, l.visible != 0, l.enable != 0, FontOf(p, l.createFontIndex), nullptr);
    if (l.visible) InvalidateAndUpdate(l.window);
  }
}

// Overwrites the stored control windows, so older ones must have been destroyed before. Each
// control gets its array index as its last argument, and its rectangle is turned from x, y, width,
// height into edges: x 10 and width 50 give a right edge of 60.
void MakeControls(YRDA_PANEL& p) {
  PlatformPanelWindows& w = PlatformPanels();
  for (int32_t i = 0; p.edits && i < p.editCount; ++i) {
    YRDA_EDIT& e = p.edits[i];
    const YRDA_XYWH& r = e.rectCurrent;
    e.window = w.CreateControl(p.window, PLATFORM_CONTROL_EDIT, {r.x, r.y, r.x + r.width, r.y + r.height},
                               e.alignment, i);
  }
  for (int32_t i = 0; p.lists && i < p.listCount; ++i) {
    YRDA_LIST& l = p.lists[i];
    const YRDA_XYWH& r = l.rectCurrent;
    l.window =
        w.CreateControl(p.window, PLATFORM_CONTROL_LIST, {r.x, r.y, r.x + r.width, r.y + r.height}, 0, i);
  }
}

// Non-null user data is taken to be a panel without a check, so a window that reaches this must
// carry a panel or nothing there.
YRDA_PANEL* PanelOf(void* window) {
  if (!window) return nullptr;
  if (auto* p = static_cast<YRDA_PANEL*>(PlatformPanels().UserData(window))) return p;
  // The top panel draws into the main window.
  const YRDA_STATE& s = YRDAstate();
  if (window == s.parentWindow && s.topPanel && s.topPanel->window == window) return s.topPanel;
  return nullptr;
}

// Subtracting this rectangle's left and top turns screen pixels into the main window's client
// pixels; adding them goes the other way.
PlatformRect MainOrigin() {
  PlatformRect r{};
  PlatformPanels().ClientRectOnScreen(YRDAstate().parentWindow, &r);
  return r;
}

// Marks a panel closed through its window.
void MarkClosed(YRDA_PANEL* p) {
  // Changes the records only: the window and its pointer stay until YRDAdestroyPanelWindow runs,
  // either right after this or when the panel is next created. With the type back to plain, that
  // next window is a child window unless the type is set again.
  if (!p) return;
  p->windowOpen = 0;
  p->shown = 0;
  p->windowType = kYrdaTypePlain;
  p->floating = 0;
  YRDAwindowState().selectedPanel = nullptr;
}

// YRDApaintPanel is given its surface, dim level and update region through the shared state. They
// hold for this one call and are reset afterwards, so that the next panel doesn't inherit them.
void Paint(void* window, const PlatformRect* rect) {
  YRDA_PANEL* panel = PanelOf(window);
  if (!panel) return;
  YRDA_WINDOWSTATE& w = YRDAwindowState();
  YRDA_STATE& s = YRDAstate();
  s.dimLevel = panel->dimLevel;
  w.hasUpdateRegion = 0;
  if (panel->updateRegionOnly && rect && rect->Width() > 0 && rect->Height() > 0) {
    w.updateRegion = {rect->left, rect->top, rect->right, rect->bottom};
    w.hasUpdateRegion = 1;
  }
  w.paintSurface = PlatformPanels().WindowSurface(window);
  YRDApaintPanel(panel);
  w.paintSurface = nullptr;
  // A pending text erase suppresses one repaint request and is used up by this paint.
  if (!s.textErasePending) s.repaint = 1;
  s.textErasePending = 0;
  w.hasUpdateRegion = 0;
  s.dimLevel = 0;
}

// The upper 16 bits of wparam carry the notification and lparam the control's window. Without a
// control both loops are skipped. The flags are only set here, for other code to read from the
// panel.
void Command(void* window, uintptr_t wparam, intptr_t lparam) {
  YRDA_PANEL* p = PanelOf(window);
  if (!p) return;
  const int32_t note = static_cast<int32_t>((wparam >> 16) & 0xffff);
  void* control = reinterpret_cast<void*>(lparam);
  for (int32_t i = 0; control && p->edits && i < p->editCount; ++i) {
    if (p->edits[i].window != control) continue;
    if (note == PANEL_NOTE_EDIT_FOCUS) p->edits[i].focus = 1;
    if (note == PANEL_NOTE_EDIT_BLUR) p->edits[i].focus = 0;
  }
  for (int32_t i = 0; control && p->lists && i < p->listCount; ++i) {
    if (p->lists[i].window != control) continue;
    if (note == PANEL_NOTE_LIST_DOUBLE_CLICK) p->lists[i].doubleClick = 1;
    if (note == PANEL_NOTE_LIST_SELECTION) p->lists[i].selectionChanged = 1;
  }
  // The whole of wparam is compared, so a notification in its upper half rules this out. Marking
  // comes first: floating is then 0, and YRDAwindowMoved ignores messages sent while the window is
  // torn down.
  if (wparam == kYrdaCloseCommand) {
    MarkClosed(p);
    YRDAdestroyPanelWindow(p);
  }
}

}  // namespace

// Controls go before the window that contains them, while their handles are still valid. The main
// window is spared because the top panel borrows it. Pointers are cleared, so a second call does
// nothing; windowOpen and shown are left to the caller.
void YRDAdestroyPanelWindow(YRDA_PANEL* p) {
  if (!p) return;
  PlatformPanelWindows& w = PlatformPanels();
  void* main = YRDAstate().parentWindow;
  for (int32_t i = 0; p->edits && i < p->editCount; ++i) {
    if (p->edits[i].window && p->edits[i].window != main) w.Destroy(p->edits[i].window);
    p->edits[i].window = nullptr;
  }
  for (int32_t i = 0; p->lists && i < p->listCount; ++i) {
    if (p->lists[i].window && p->lists[i].window != main) w.Destroy(p->lists[i].window);
    p->lists[i].window = nullptr;
  }
  if (p->window && p->window != main) w.Destroy(p->window);
  p->window = nullptr;
}

// A panel without a parent borrows the given window and gets no controls here. Gives null without
// a panel or when the window can't be made; windowOpen is then 0, so a later call starts afresh.
void* YRDAcreateWindow(YRDA_PANEL* panel, void*, void* parentWindow) {
  if (!panel) return nullptr;
  YRDA_STATE& s = YRDAstate();
  if (!panel->parent) {
    panel->window = parentWindow;
    panel->shown = 1;
    return parentWindow;
  }
  PlatformPanelWindows& w = PlatformPanels();
  const YRDA_WINDOWSTATE& ws = YRDAwindowState();
  // An open panel without the child-coordinates bit loses its window here, so only panels with
  // that bit can reach the reuse below.
  if ((panel->windowType & kYrdaTypeChildCoords) == 0 && panel->windowOpen) {
    YRDAdestroyPanelWindow(panel);
    panel->windowOpen = 0;
    panel->shown = 0;
  }
  if (panel->windowOpen && ws.windowReuse && w.IsWindow(panel->window)) {
    panel->shown = 1;
    YRDAplaceWindow(panel);
    w.ShowWindow(panel->window, true);
    if (panel->overlap) w.RaiseWindow(panel->window);
    InvalidateAndUpdate(panel->window);
    for (int32_t i = 0; panel->edits && i < panel->editCount; ++i)
      InvalidateAndUpdate(panel->edits[i].window);
    for (int32_t i = 0; panel->lists && i < panel->listCount; ++i)
      InvalidateAndUpdate(panel->lists[i].window);
  } else {
    // Both are tested because a panel closed through its window has windowOpen 0 but may still
    // hold the old window.
    if (panel->windowOpen || panel->window) YRDAdestroyPanelWindow(panel);
    panel->windowOpen = 0;
    // Must come before the window is made, since the creation message can arrive while
    // CreatePanelWindow is still running.
    YRDAinstallWindowProc();
    // The window is always made with the library's own parent window.
    void* window = w.CreatePanelWindow(SpecOf(*panel, s.parentWindow));
    if (!window) {
      panel->window = nullptr;
      return nullptr;
    }
    // Its creation message recorded it and placed it; a platform that sends
    // none still gets the same.
    if (panel->window != window) YRDAwindowCreated(window, panel);
    MakeControls(*panel);
    if (panel->overlap) w.RaiseWindow(window);
    w.ShowWindow(window, true);
    InvalidateAndUpdate(window);
    ShowControls(*panel);
    panel->windowOpen = 1;
  }
  w.RaiseWindow(panel->window);
  InvalidateAndUpdate(panel->window);
  return panel->window;
}

// Fits the window to the screen, decides whether the panel is virtual (larger than its window,
// seen through a scrolled view), moves the window and records where it ended up. Returns the
// client area in screen pixels, or an empty rectangle without a window.
PlatformRect YRDAplaceWindow(YRDA_PANEL* panel) {
  if (!panel || !panel->window) return {};
  PlatformPanelWindows& w = PlatformPanels();
  YRDA_WINDOWSTATE& ws = YRDAwindowState();
  const int32_t areaW = YRDASettings.screenWidth, areaH = YRDASettings.screenHeight;
  YRDA_XYWH& win = panel->windowRect;
  PlatformRect r{win.x, win.y, win.x + win.width, win.y + win.height};
  const int64_t placedW = int64_t{panel->placed.right} - panel->placed.left;
  const int64_t placedH = int64_t{panel->placed.bottom} - panel->placed.top;
  if (!panel->isVirtual) {
    // Five pixels of excess are tolerated: in a window 800 wide, content of 805 stays ordinary and
    // 806 makes the panel virtual. The 64-bit sums keep extreme edges from overflowing.
    if (placedW > int64_t{win.width} + 5) {
      if (r.right > areaW) r.right = areaW;
      panel->isVirtual = 1;
    }
    if (placedH > int64_t{win.height} + 5) {
      if (r.bottom > areaH) r.bottom = areaH;
      panel->isVirtual = 1;
    }
  }
  if (panel->isVirtual) {
    if (r.right > win.width) {
      if (r.right > areaW) r.right = areaW;
      // Window and view shrink with the clipped edge: at x 100 with width 800 on a screen 850
      // wide, right drops from 900 to 850 and both widths become 750.
      win.width = panel->viewSize.width = r.right - r.left;
    }
    if (r.bottom > win.height) {
      if (r.bottom > areaH) r.bottom = areaH;
      win.height = panel->viewSize.height = r.bottom - r.top;
    }
    // Once the whole content fits and the window lies fully on the screen, the panel stops being
    // virtual, and its scroll origin is reset so that no old offset shifts the content.
    if (win.width >= placedW && win.height >= placedH && r.left >= 0 && r.top >= 0 && r.right <= areaW &&
        r.bottom <= areaH) {
      panel->isVirtual = 0;
      panel->view = {0, 0};
    }
  }
  if (panel->windowType & kYrdaTypeSizable) {
    char name[kYrdaNameSize + 1];
    TextCopy(name, TextView(panel->name));
    w.SetWindowText(panel->window, name);
  }
  const PlatformRect main = MainOrigin();
  // A child window is placed in its parent's client pixels; only a window of
  // its own on the screen is moved by the main window's place.
  if (!SpecOf(*panel, nullptr).child) {
    r.left += main.left, r.right += main.left;
    r.top += main.top, r.bottom += main.top;
  }
  // Showing or hiding scroll bars changes the client area and can send a size message; the guard
  // makes YRDAwindowMoved ignore it, as the window is not in its final place yet.
  ws.scrollBarGuard = 1;
  w.ShowScrollBars(panel->window, panel->isVirtual && panel->scrollBars);
  ws.scrollBarGuard = 0;
  w.MoveWindow(panel->window, r);
  PlatformRect client{};
  w.ClientRectOnScreen(panel->window, &client);
  // An ordinary panel's content takes the real client area, in main window pixels. A virtual panel
  // is left out because placed holds its full content size there, which the window must not cut
  // down.
  if (ws.windowReuse && !panel->isVirtual) {
    panel->placed = {client.left - main.left, client.top - main.top, client.right - main.left,
                     client.bottom - main.top};
  }
  // YRDAwindowMoved compares against this to tell a real change from a repeated message.
  panel->lastScreen = {client.left, client.top, client.right, client.bottom};
  return client;
}

// The window has to be stored before YRDAplaceWindow, which does nothing for a panel without one.
void YRDAwindowCreated(void* window, YRDA_PANEL* panel) {
  if (!panel) return;
  panel->window = window;
  panel->shown = 1;
  YRDAplaceWindow(panel);
  if (panel->floating) PlatformPanels().SetFocus(window);
}

void YRDAwindowScroll(void* window, uint32_t message, uintptr_t wparam) {
  YRDA_PANEL* p = PanelOf(window);
  if (!p) return;
  const bool vertical = message == PANEL_MSG_VSCROLL;
  const PlatformRect c = PlatformPanels().ClientRect(window);
  const int32_t client = vertical ? c.Height() : c.Width();
  const int32_t placed = vertical ? p->placed.bottom - p->placed.top : p->placed.right - p->placed.left;
  // One more than the highest scroll position: content of 1000 in a client area of 400 gives 601,
  // and at position 600 the last content pixel meets the window's edge.
  const int32_t range = placed + 1 - client;
  int32_t& origin = vertical ? p->view.y : p->view.x;
  const int32_t request = static_cast<int32_t>(wparam & 0xffff);
  int32_t pos = origin;
  switch (request) {
    case PANEL_SCROLL_LINE_BACK:
      if (pos > 0) pos -= client / kCursorScrollDivisor;
      break;
    case PANEL_SCROLL_LINE_ON:
      if (pos < range - 1) pos += client / kCursorScrollDivisor;
      break;
    case PANEL_SCROLL_PAGE_BACK:
      pos -= client / 2;
      break;
    case PANEL_SCROLL_PAGE_ON:
      pos += client / 2;
      break;
    case PANEL_SCROLL_THUMB_TRACK:
      // The thumb position is taken from 16 bits, so tracking can't give more than 65535.
      pos = static_cast<int32_t>((wparam >> 16) & 0xffff);
      break;
    default:
      break;
  }
  // The outer max has to come last: when the content is smaller than the client area, range - 1 is
  // negative and the result must still be 0.
  pos = std::max(0, std::min(pos, range - 1));
  PlatformPanels().SetScrollBar(window, vertical, 0, std::max(0, range - 1), pos);
  if (pos != origin) {
    origin = pos;
    PlatformPanels().Invalidate(window, nullptr, false);
  }
}

bool YRDAisSizingBorder(int32_t hitCode) {
  return hitCode >= PANEL_HIT_SIZE_FIRST && hitCode <= PANEL_HIT_SIZE_LAST;
}

// Takes a floating window's new place back into its panel. Outside a sizing only the records and
// scroll bars follow; during one, a panel without active scroll bars is rescaled too.
void YRDAwindowMoved(void* window, uint32_t, uintptr_t, intptr_t, uint8_t sizing) {
  YRDA_PANEL* p = PanelOf(window);
  YRDA_WINDOWSTATE& ws = YRDAwindowState();
  if (!p || !p->floating || ws.scrollBarGuard || ws.moveGuard) return;
  PlatformPanelWindows& w = PlatformPanels();
  PlatformRect c{};
  if (!w.ClientRectOnScreen(window, &c)) return;
  const int32_t areaW = YRDASettings.screenWidth, areaH = YRDASettings.screenHeight;
  // A window wholly outside the screen is not recorded, so the panel keeps its last visible place.
  if (c.right < 0 || c.left > areaW || c.bottom < 0 || c.top > areaH) return;
  // The calls below can send move or size messages for this same window. No path may leave between
  // here and the reset, or later moves would be ignored.
  ws.moveGuard = 1;
  p->viewSize = {c.Width(), c.Height()};
  const PlatformRect main = MainOrigin();
  if (p->isVirtual && p->scrollBars) {
    const int32_t placedW = p->placed.right - p->placed.left, placedH = p->placed.bottom - p->placed.top;
    w.SetScrollBar(window, false, 0, placedW + 1 - p->viewSize.width, p->view.x);
    w.SetScrollBar(window, true, 0, placedH + 1 - p->viewSize.height, p->view.y);
  } else {
    const YRDA_LTRB lastScreen = p->lastScreen;
    const bool changed = lastScreen.left != c.left || lastScreen.top != c.top ||
                         lastScreen.right != c.right || lastScreen.bottom != c.bottom;
    if (sizing && changed) {
      // The panel is rescaled to its new client area, or to as much of it as
      // its design's proportions fill.
      YRDA_LTRB r{c.left - main.left, c.top - main.top, c.right - main.left, c.bottom - main.top};
      if (p->keepAspect) YRDAfitAspect(&r, p->design);
      if (YRDApanelOps().setSize) YRDApanelOps().setSize(p, &r);
      InvalidateAndUpdate(window);
      // What the window shows right of and below the content is erased.
      const int32_t contentW = r.right - r.left, contentH = r.bottom - r.top;
      // With a client area of 800 by 600 and content of 800 by 450, the right strip is empty and
      // skipped, and the lower one covers rows 450 to 600.
      const PlatformRect right{contentW, 0, c.Width(), c.Height()}, below{0, contentH, c.Width(), c.Height()};
      if (right.Width() > 0) w.Invalidate(window, &right, true);
      if (below.Height() > 0) w.Invalidate(window, &below, true);
      w.UpdateWindow(window);
    }
  }
  p->windowRect = {c.left - main.left, c.top - main.top, c.Width(), c.Height()};
  p->lastScreen = {c.left, c.top, c.right, c.bottom};
  ws.moveGuard = 0;
}

void YRDAsetEditMode(uint8_t flag) {
  YRDA_WINDOWSTATE& ws = YRDAwindowState();
  ws.editMode = flag;
  if (!flag) ws.selectedPanel = nullptr;
}

YRDA_PANEL* YRDAgetSelectedPanel() {
  const YRDA_WINDOWSTATE& ws = YRDAwindowState();
  return ws.editMode ? ws.selectedPanel : nullptr;
}

void YRDAinstallWindowProc() {
  PlatformPanels().SetWindowProcedure(&YRDAwindowProc);
  PlatformPanels().SetEditProcedure(&YRDAeditWindowProc);
}

// The navigator is sorted out first, so its messages are never looked up as a panel's. What isn't
// handled here goes to the mouse queue, whose result is returned.
intptr_t YRDAwindowProc(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (YRDAisNavigatorWindow(window)) return YRDAnavigatorProc(window, message, wparam, lparam);
  YRDA_WINDOWSTATE& ws = YRDAwindowState();
  switch (message) {
    case PANEL_MSG_CREATE:
      YRDAwindowCreated(window, static_cast<YRDA_PANEL*>(PlatformPanels().UserData(window)));
      return 0;
    case PANEL_MSG_DESTROY:
      return 0;
    case PANEL_MSG_MOVE:
    case PANEL_MSG_SIZE: {
      // The window system sized the window in one step: that sizing ends
      // with it.
      const bool bySystem = message == PANEL_MSG_SIZE && wparam == 1 && !ws.sizing;
      if (bySystem) ws.sizing = 1;
      YRDAwindowMoved(window, message, wparam, lparam, ws.sizing);
      if (bySystem) ws.sizing = 0;
      return 0;
    }
    case PANEL_MSG_PAINT:
      Paint(window, reinterpret_cast<const PlatformRect*>(lparam));
      return 0;
    case PANEL_MSG_CLOSE:
      // Only marks the panel; the window left behind is destroyed when YRDAcreateWindow next runs
      // for it.
      MarkClosed(PanelOf(window));
      return 0;
    case PANEL_MSG_ERASE_BACKGROUND: {
      const YRDA_PANEL* p = PanelOf(window);
      return p && p->floating ? 0 : 1;
    }
    case PANEL_MSG_SET_CURSOR: {
      // The lesson shows its own cursor over the panels, or the arrow.
      const uint8_t* mode = YRDAstate().cursorMode;
      const int32_t look = !mode        ? kPlatformCursorDefault
                           : *mode == 1 ? kPlatformCursorLesson
                           : *mode == 2 ? kPlatformCursorArrow
                                        : kPlatformCursorDefault;
      PlatformPanels().SetPanelCursor(window, look);
      return 0;
    }
    case PANEL_MSG_NC_HIT_TEST: {
      const YRDA_PANEL* p = PanelOf(window);
      // Answering with the caption makes the window system treat a floating panel's surface as a
      // title bar, so it can be dragged there.
      return p && p->floating ? PANEL_HIT_CAPTION : PANEL_HIT_CLIENT;
    }
    case PANEL_MSG_KEY_DOWN:
    case PANEL_MSG_KEY_UP: {
      ws.keyDown = message == PANEL_MSG_KEY_DOWN ? 1 : 0;
      ws.lastKey = static_cast<int32_t>(wparam);
      uint32_t code = static_cast<uint32_t>(wparam);
      // The top bit marks an extended key: 0x25 becomes 0x80000025 for the hotspots, while lastKey
      // keeps the plain code. Keys go to the top panel whichever window received them, and to none
      // while a modal panel is open.
      if (lparam & kPanelKeyExtended) code |= 0x80000000u;
      if (YRDAmodalCount() == 0) YRDAkeyToHotspot(YRDAstate().topPanel, message, static_cast<int32_t>(code));
      return 0;
    }
    case PANEL_MSG_COMMAND:
      Command(window, wparam, lparam);
      return 0;
    case PANEL_MSG_MEASURE_ITEM:
      return YRDAlistMeasureItem(window, reinterpret_cast<int32_t*>(lparam));
    case PANEL_MSG_DRAW_ITEM: {
      const auto* line = reinterpret_cast<const PlatformListLine*>(lparam);
      if (!line) return 0;
      YRDA_LISTDRAW request{};
      request.list = line->list;
      request.index = line->index;
      request.action = line->selectionChange ? kYrdaListDrawSelect : kYrdaListDrawAll;
      request.selected = line->selected ? 1 : 0;
      request.dc = line->surface;
      request.rect = {line->rect.left, line->rect.top, line->rect.right, line->rect.bottom};
      request.text = line->text;
      request.data = line->data;
      return YRDAlistDrawItem(window, request);
    }
    case PANEL_MSG_HSCROLL:
    case PANEL_MSG_VSCROLL:
      YRDAwindowScroll(window, message, wparam);
      return 0;
    case PANEL_MSG_EXIT_SIZE_MOVE:
      if (ws.sizing) {
        // Cleared before YRDAplaceWindow moves the window, so the finished drag doesn't make the
        // resulting messages rescale the panel again.
        ws.sizing = 0;
        YRDA_PANEL* p = PanelOf(window);
        if (p && p->floating) {
          // A panel that keeps its proportions keeps the window its content
          // fills: the erased strips go with the sizing.
          if (p->keepAspect && !p->isVirtual) {
            // A window dragged to 800 by 600 around content of 800 by 450 ends up 450 high.
            p->windowRect.width = p->placed.right - p->placed.left;
            p->windowRect.height = p->placed.bottom - p->placed.top;
          }
          // Hidden while it is placed, so the steps in between don't show.
          PlatformPanels().ShowWindow(window, false);
          YRDAplaceWindow(p);
          PlatformPanels().ShowWindow(window, true);
        }
      }
      return 0;
    default:
      // A press on a sizing border starts the sizing that PANEL_MSG_EXIT_SIZE_MOVE ends; the press
      // itself still goes on to the mouse queue.
      if (message == PANEL_MSG_NC_LBUTTON_DOWN && YRDAisSizingBorder(static_cast<int32_t>(wparam)))
        ws.sizing = 1;
      return YRDAmouseQueue(window, message, wparam, lparam);
  }
}
