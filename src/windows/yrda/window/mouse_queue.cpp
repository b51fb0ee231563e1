/*
 * Turns the mouse messages of panel windows into entries of a fixed array, oldest first, which
 * YRDAmouseTake empties from the front. Two arrays in the window state, the entries and their
 * windows, share one count and one index and must change together. A message passes the input
 * switch, the room left in the queue and the lesson's lock before it is stored. Right-button
 * messages can also close a floating panel, ask for a zoom or ask for the navigator, and the
 * layout editor's double-clicks are worked out here too.
 */
#include "windows/yrda/window/mouse_queue.h"

#include "platform/clock.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/window/panel_window.h"

namespace {

constexpr uint8_t kLeft = 0, kRight = 1;
constexpr uint8_t kMove = 0, kPress = 1, kRelease = 2, kWheel = 3;
// Notches one wheel entry holds, either way.
constexpr int32_t kWheelMost = 127;

// Either flag pointer may be null and then counts as off. A running sequence with no trainee-turn
// flag therefore locks.
bool LessonLock() {
  const YRDA_STATE& s = YRDAstate();
  const bool running = s.seqRunning && *s.seqRunning;
  const bool traineeTurn = s.seqTraineeTurn && *s.seqTraineeTurn;
  return running && !traineeTurn;
}

YRDA_PANEL* PanelOf(void* window) { return static_cast<YRDA_PANEL*>(PlatformPanels().UserData(window)); }

bool QueueAt(void* window, uint8_t button, uint8_t action, int16_t x, int16_t y) {
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  // The count is the index of the next free slot, so both limits must hold before the slot is
  // touched.
  if (s.mouseCount < 0 || s.mouseCount >= kYrdaMouseSlots) return false;
  YRDA_MOUSEEVENT& e = s.mouse[s.mouseCount];
  // A move keeps the button the slot held.
  if (action != kMove) e.button = button;
  e.action = action;
  e.x = x;
  e.y = y;
  e.window = window ? 1 : 0;
  // The entry itself holds only whether there is a window; the handle goes in the second array at
  // the same index.
  s.mouseWindows[s.mouseCount] = window;
  ++s.mouseCount;
  return true;
}

// Answers 1 even when no slot was free, so a message that was dropped still counts as handled.
intptr_t Queue(void* window, uint8_t button, uint8_t action, intptr_t lparam) {
  QueueAt(window, button, action, PlatformPanelX(lparam), PlatformPanelY(lparam));
  return 1;
}

// Presses and releases wait while the lesson runs its own sequence; right
// presses and releases of a virtual panel zoom it instead.
intptr_t CheckAndQueue(void* window, uint32_t message, uint8_t button, uint8_t action, intptr_t lparam) {
  // A right release on the window's frame (PANEL_MSG_NC_RBUTTON_UP) is not in this test, so on a
  // virtual panel it can still be queued.
  const bool rightClient = message == PANEL_MSG_RBUTTON_DOWN || message == PANEL_MSG_RBUTTON_UP;
  const YRDA_PANEL* p = PanelOf(window);
  if (rightClient && p && p->isVirtual) return 1;
  if (LessonLock()) return 1;
  return Queue(window, button, action, lparam);
}

// A release that finds the queue full: the newest press without its release
// goes, with everything after it, so no press waits without its release.
void DropUnmatchedPress() {
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  for (int32_t i = s.mouseCount - 1; i >= 0; --i) {
    // Searching from the newest entry, a release found first means the last press is already
    // paired, and nothing is dropped. With press, release, press, wheel waiting, the count falls
    // from 4 to 2. The buttons are not compared.
    if (s.mouse[i].action == kRelease) return;
    if (s.mouse[i].action == kPress) {
      s.mouseCount = i;
      return;
    }
  }
}

void CloseFloating(void* window, YRDA_PANEL* p) {
  p->windowOpen = 0;
  p->shown = 0;
  p->windowType = kYrdaTypePlain;
  p->floating = 0;
  // The layout editor's selection is cleared before the window goes, so it does not stay on a
  // panel being closed.
  YRDAwindowState().selectedPanel = nullptr;
  YRDAdestroyPanelWindow(p);
  if (p->window == window) p->window = nullptr;
}

// Flips the size and raises just the matching request; the zoom itself is not done here. Both
// callers first check that no request is waiting, since a second flip would leave both requests
// raised.
void ToggleHalfSize(YRDA_PANEL* p, int32_t x, int32_t y) {
  p->halfSize = p->halfSize ? 0 : 1;
  if (p->halfSize) {
    p->zoomHalfRequest = 1;
  } else {
    p->zoomFullRequest = 1;
  }
  p->zoomCentre = {x, y};
}

// The wheel over a panel window turns the hotspot under the pointer; over a
// view of a larger picture it is the view's zoom (not taken here). Notches
// that come while their entry still waits add to it.
intptr_t QueueWheel(void* window, intptr_t notches, intptr_t lparam) {
  const YRDA_PANEL* p = PanelOf(window);
  if (!p || p->isVirtual) return 0;
  if (notches == 0 || LessonLock()) return 1;
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  const int16_t x = PlatformPanelX(lparam), y = PlatformPanelY(lparam);
  // The notch count travels in the entry's one-byte button field as a signed value, so it must
  // stay within a signed byte.
  auto clamp = [](intptr_t n) {
    return static_cast<int32_t>(n < -kWheelMost ? -kWheelMost : n > kWheelMost ? kWheelMost : n);
  };
  if (s.mouseCount > 0 && s.mouseCount <= kYrdaMouseSlots) {
    YRDA_MOUSEEVENT& last = s.mouse[s.mouseCount - 1];
    // Only the newest entry may take more notches, and only for the same window and point, so the
    // wheel keeps its order among presses and releases.
    if (last.action == kWheel && s.mouseWindows[s.mouseCount - 1] == window && last.x == x && last.y == y) {
      // A stored 2 with -3 more becomes -1, held as 255 and read back through int8_t. 120 and 10
      // more stop at 127.
      last.button =
          static_cast<uint8_t>(static_cast<int8_t>(clamp(static_cast<int8_t>(last.button) + notches)));
      return 1;
    }
  }
  // This must come before Queue, which does not report a full queue: the line after it writes to
  // the newest slot, and would then overwrite another entry's button.
  if (s.mouseCount < 0 || s.mouseCount >= kYrdaMouseSlots) return 1;
  const intptr_t taken = Queue(window, 0, kWheel, lparam);
  s.mouse[s.mouseCount - 1].button = static_cast<uint8_t>(static_cast<int8_t>(clamp(notches)));
  return taken;
}

}  // namespace

intptr_t YRDAmouseQueue(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  YRDA_STATE& st = YRDAstate();
  if (st.inputDisabled) return 1;
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  PlatformPanelWindows& w = PlatformPanels();
  const bool full = s.mouseCount >= kYrdaMouseSlots;
  switch (message) {
    case PANEL_MSG_MOUSE_MOVE: {
      if (full) return 1;
      int32_t move = -1;
      for (int32_t i = 0; i < s.mouseCount; ++i) {
        if (s.mouse[i].action == kPress) return 1;  // no moves while a press waits
        if (s.mouse[i].action == kMove && move < 0) move = i;
      }
      // A waiting move takes the new position in its old place, so moves use up at most one slot
      // however fast they come.
      if (move >= 0) {
        if (LessonLock()) return 0;
        s.mouse[move].x = PlatformPanelX(lparam);
        s.mouse[move].y = PlatformPanelY(lparam);
        s.mouse[move].window = window ? 1 : 0;
        s.mouseWindows[move] = window;
        return 0;
      }
      return CheckAndQueue(window, message, kLeft, kMove, lparam);
    }
    case PANEL_MSG_LBUTTON_DOWN:
      // Time and place are noted before the room is checked, because the caption press below
      // compares with them whether or not this press was queued.
      if (s.editMode) {
        s.pressTime = PlatformClockMs();
        w.CursorPos(&s.pressX, &s.pressY);
      }
      if (full) return 1;
      return CheckAndQueue(window, message, kLeft, kPress, lparam);
    case PANEL_MSG_LBUTTON_UP:
      if (full) {
        DropUnmatchedPress();
        return 1;
      }
      return CheckAndQueue(window, message, kLeft, kRelease, lparam);
    case PANEL_MSG_LBUTTON_DBLCLK:
      if (s.editMode) s.doubleClick = 1;
      // One slot must be left over for the release: with one slot free the press is refused, with
      // two it goes in.
      if (s.mouseCount >= kYrdaMouseSlots - 1) return 1;
      // The lesson's lock holds for double-clicks as for single presses.
      if (LessonLock()) return 1;
      return Queue(window, kLeft, kPress, lparam);
    case PANEL_MSG_RBUTTON_DOWN:
      // With a wheel mouse and a large panel the right button belongs to the navigator, which its
      // release asks for below.
      if (w.HasWheelMouse() && YRDAhasLargePanel(st.topPanel)) return 1;
      if (full) return 1;
      return CheckAndQueue(window, message, kRight, kPress, lparam);
    case PANEL_MSG_RBUTTON_UP:
    case PANEL_MSG_NC_RBUTTON_UP: {
      YRDA_PANEL* p = PanelOf(window);
      // Outside the layout editor, a right release on a floating panel closes it and ends there:
      // nothing is queued and rightReleased stays as it was.
      if (p && p->floating && !s.editMode) {
        CloseFloating(window, p);
        return 1;
      }
      s.rightReleased = 1;
      if (full) {
        DropUnmatchedPress();
        return 1;
      }
      const bool wheel = w.HasWheelMouse();
      // The zoom is asked for before the lesson's lock is looked at, so the lock does not hold it
      // back. A request still waiting does.
      if (!wheel && p && p->isVirtual && !p->zoomHalfRequest && !p->zoomFullRequest)
        ToggleHalfSize(p, PlatformPanelX(lparam), PlatformPanelY(lparam));
      if (wheel && YRDAhasLargePanel(st.topPanel)) s.navigatorRequest = 1;
      return CheckAndQueue(window, message, kRight, kRelease, lparam);
    }
    case PANEL_MSG_MOUSE_WHEEL:
      return QueueWheel(window, static_cast<intptr_t>(wparam), lparam);
    case PANEL_MSG_RBUTTON_DBLCLK:
      // Stricter than for the left button: at least two slots stay free after this press.
      if (s.mouseCount >= kYrdaMouseSlots - 2) return 1;
      if (LessonLock()) return 1;
      return Queue(window, kRight, kPress, lparam);
    case PANEL_MSG_MOUSE_ACTIVATE: {
      w.SetFocus(window);
      if (!s.editMode) return 0;
      YRDA_PANEL* p = PanelOf(window);
      if (p && p != st.topPanel) {
        s.selectedPanel = p;
        return 1;
      }
      s.selectedPanel = nullptr;
      return 0;
    }
    case PANEL_MSG_NC_LBUTTON_DOWN: {
      if (!s.editMode) return 0;
      // The flag lets one caption press through without the double-click test and is used up by
      // it.
      if (s.skipCaptionPress) {
        s.skipCaptionPress = 0;
        return 0;
      }
      // The unsigned difference stays right when the millisecond clock wraps round to 0. The span
      // must lie strictly between the limits: 20 ms is too short, 21 ms counts.
      const uint32_t since = PlatformClockMs() - s.pressTime;
      int32_t x = 0, y = 0;
      w.CursorPos(&x, &y);
      const YRDA_PANEL* p = PanelOf(window);
      if (since > kYrdaCaptionDoubleClickMinMs && since < static_cast<uint32_t>(w.DoubleClickTime()) &&
          x == s.pressX && y == s.pressY && p && p == s.selectedPanel)
        s.doubleClick = 1;
      return 0;
    }
    case PANEL_MSG_NC_LBUTTON_DBLCLK:
      if (s.editMode) s.doubleClick = 1;
      return 1;
    default:
      (void)wparam;
      return 0;
  }
}

void YRDAwheelZoom(int32_t direction) {
  int32_t x = 0, y = 0;
  void* window = PlatformPanels().WindowUnderCursor(&x, &y);
  YRDA_PANEL* p = window ? PanelOf(window) : nullptr;
  if (!p || !p->isVirtual || p->zoomHalfRequest || p->zoomFullRequest) return;
  // A panel already at the size asked for is left alone, so further notches the same way do not
  // flip it back.
  if (direction == 0 ? p->halfSize != 0 : p->halfSize == 0) return;
  ToggleHalfSize(p, x, y);
}

bool YRDAmouseTake(YRDA_MOUSEEVENT* entry, void** window) {
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  if (s.mouseCount <= 0) return false;
  if (entry) *entry = s.mouse[0];
  if (window) *window = s.mouseWindows[0];
  // Both arrays move down together, or entries would be paired with the wrong windows. Either
  // output may be null when the caller does not want it.
  for (int32_t i = 1; i < s.mouseCount; ++i) {
    s.mouse[i - 1] = s.mouse[i];
    s.mouseWindows[i - 1] = s.mouseWindows[i];
  }
  --s.mouseCount;
  return true;
}

bool YRDAmouseQueuePress(void* window, uint8_t action, int16_t x, int16_t y) {
  return (action == kPress || action == kRelease) && QueueAt(window, kLeft, action, x, y);
}

int32_t YRDAmouseCount() { return YRDAwindowState().mouseCount; }

void* YRDAmouseWindow(int32_t i) {
  const YRDA_WINDOWSTATE& s = YRDAwindowState();
  return i >= 0 && i < s.mouseCount ? s.mouseWindows[i] : nullptr;
}
