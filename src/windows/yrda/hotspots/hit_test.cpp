/*
 * Turns mouse input and frame ticks into hotspot looks and queued events. YRDAhitTest takes one
 * input through the panel tree, children before their parent, and a result of 1 ends the walk. A
 * press records panel, hotspot and index together in the window state, and later calls repeat or
 * release the press from that record. YRDAframeUpdate does the timed work: flashing, panning at
 * the edges and pending zoom steps. Looks change through the table of panel operations, whose
 * entries may be unset and are tested before use.
 */
#include "windows/yrda/hotspots/hit_test.h"

#include <string_view>

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_ops.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/draw/panel_draw.h"
#include "windows/yrda/window/event_queue.h"
#include "windows/yrda/window/window_state.h"

namespace {

constexpr int32_t kCloseBoxSize = 15;  // px from the top-right corner
constexpr int32_t kFlashFrames = 2;    // a flash step every third frame

void RunAction(YRDA_HOTSPOT* h, YRDA_PANEL* panel, int32_t index) {
  if (YRDApanelOps().hotspotRunAction) YRDApanelOps().hotspotRunAction(h, panel, index);
}

// The first of the state's three actions: state 2 runs action 6, and a press runs action 7.
void NormalLook(YRDA_HOTSPOT* h, YRDA_PANEL* panel) { RunAction(h, panel, 3 * h->state); }

bool IsTop(const YRDA_PANEL* p) { return p == YRDAstate().topPanel; }

// The pressed hotspot goes: its normal look back for a momentary one, and a
// released event.
void ReleasePressed() {
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  if (!s.pressedHotspot) return;
  // Hotspots of another kind keep the look the press gave them. Look and event both need the
  // record, so it is cleared last.
  if (s.pressedHotspot->kind == 0) NormalLook(s.pressedHotspot, s.pressedPanel);
  YRDApostEvent(s.pressedPanel, kYrdaEventReleased, s.pressedIndex);
  s.pressedPanel = nullptr;
  s.pressedHotspot = nullptr;
  s.pressedIndex = 0;
}

// The modal list holds names and this panel is not one of them.
bool Blocked(const YRDA_PANEL* panel) {
  const YRDA_STATE& st = YRDAstate();
  // An empty list blocks nothing. Otherwise a panel gets through when its name is listed, letter
  // case ignored; the loop stops at the array's end even if the count is larger.
  if (st.modalCount <= 0) return false;
  for (int32_t i = 0; i < st.modalCount && i < kYrdaModalSlots; ++i) {
    if (st.modal[i] && TextEqualNoCase(std::string_view(st.modal[i]), TextView(panel->name))) return false;
  }
  return true;
}

YRDA_HOTSPOT* FindHotspot(YRDA_PANEL* panel, const char* name, int32_t* index = nullptr) {
  for (int32_t i = 0; panel && panel->hotspots && i < panel->hotspotCount; ++i) {
    // The first of several equal names wins, and a null name is looked up as an empty one.
    if (TextEqualNoCase(TextView(panel->hotspots[i].name), name ? name : "")) {
      if (index) *index = i;
      return &panel->hotspots[i];
    }
  }
  return nullptr;
}

void PanelsWithVisibleWindows(YRDA_PANEL* top, void (*step)(YRDA_PANEL*)) {
  // The top panel is stepped without looking at its window; below it, direct children alone are
  // visited.
  step(top);
  for (int32_t i = 0; top->children && i < top->childCount; ++i) {
    YRDA_PANEL& c = top->children[i];
    if (c.window && PlatformPanels().IsVisible(c.window)) step(&c);
  }
}

void ZoomSteps(YRDA_PANEL* p) {
  const YRDA_PANEL_OPS& ops = YRDApanelOps();
  for (int i = 0; i < 2; ++i) {
    // A reference, so counting down changes the panel's own request. One step is taken per frame:
    // a zoomFullRequest of 3 asks for a factor of 2 on three frames, 8 in all.
    uint8_t& request = i == 0 ? p->zoomHalfRequest : p->zoomFullRequest;
    if (request == 0) continue;
    --request;
    const float f = i == 0 ? 0.5f : 2.0f;
    if (ops.zoomView) ops.zoomView(p, f, f, p->zoomCentre.x, p->zoomCentre.y);
    YRDArepaint(p);
    if (ops.navigatorRefresh) ops.navigatorRefresh();
    YRDAstate().repaint = 1;
  }
}

void EdgePan(YRDA_PANEL* p) {
  const YRDA_PANEL_OPS& ops = YRDApanelOps();
  if (!YRDAinScrolledView(*p) || !p->shown || !ops.edgePan) return;
  // The redraw follows just when the operation reports true.
  if (ops.edgePan(p)) {
    YRDAredrawPanel(p);
    if (ops.navigatorRefresh) ops.navigatorRefresh();
  }
}

void DropZoomRequests(YRDA_PANEL* p) {
  p->zoomHalfRequest = 0;
  p->zoomFullRequest = 0;
}

// The wheel turned over the panel: a turned event for the hotspot under the
// point, which keeps its look and leaves any pressed hotspot pressed.
int32_t WheelOver(YRDA_PANEL* panel, void* window, int32_t x, int32_t y, int8_t notches, bool blocked) {
  if (!panel->shown) return 0;
  const bool own = window && window == panel->window;
  const bool inParent = YRDAdrawsInParent(panel, window);
  if (!own && !inParent) return 0;
  if (inParent && x < 0 && y < 0) return own ? 1 : 0;
  // A panel with its own window uses up the wheel even when nothing turns; one drawn in its parent
  // gives 0, so that the parent's hotspots get their turn.
  if (blocked || notches == 0) return own ? 1 : 0;
  for (int32_t i = 0; panel->hotspots && i < panel->hotspotCount; ++i) {
    const YRDA_HOTSPOT& h = panel->hotspots[i];
    if (h.disabled) continue;
    if (!(h.rectCurrent.left < x && x < h.rectCurrent.right && h.rectCurrent.top < y &&
          y < h.rectCurrent.bottom))
      continue;
    // With the queue too full the turn is dropped, yet it still counts as handled and does not
    // fall through to the parent.
    if (YRDAeventCount() < kYrdaPressRoom) YRDApostEvent(panel, kYrdaEventTurned, i, notches);
    return 1;
  }
  return own ? 1 : 0;
}

}  // namespace

int32_t YRDAhitTest(uint8_t action, uint8_t button, int16_t x16, int16_t y16, YRDA_PANEL* panel,
                    void* window) {
  if (!panel) return 0;
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  YRDA_STATE& st = YRDAstate();
  // Wider than the arguments, so adding a view offset cannot overflow. The children get x16 and
  // y16 as they came and shift them for themselves.
  int32_t x = x16, y = y16;
  // A plain move with no press being repeated: the top panel alone runs the hover tracker, and
  // when that finds no hover hotspot, the listed highlights go.
  if (action == kYrdaActionNone && s.repeatState == 0) {
    if (IsTop(panel)) {
      const YRDA_PANEL_OPS& ops = YRDApanelOps();
      if (ops.hoverTrack && !ops.hoverTrack(panel, window, x16, y16) && ops.hoverClear) ops.hoverClear();
    }
    return 0;
  }
  if (YRDAinScrolledView(*panel) && panel->shown && window == panel->window) {
    x += panel->view.x;
    y += panel->view.y;
  }
  if (YRDAdrawsInParent(panel, window)) {
    const YRDA_LTRB& r = panel->placed;
    if (!(r.left <= x && x <= r.right && r.top <= y && y <= r.bottom)) return 0;
    x -= r.left;
    y -= r.top;
  }
  const bool blocked = Blocked(panel);
  // The point is not held against any hotspot: the pressed one is let go even if the cursor has
  // left it. If the modal list blocks this panel, the release goes on to the children.
  if (action == kYrdaActionRelease && !blocked) {
    s.repeatTimer = st.repeatStart;
    s.repeatState = 0;
    ReleasePressed();
    return 1;
  }
  for (int32_t i = 0; panel->children && i < panel->childCount; ++i) {
    if (YRDAhitTest(action, button, x16, y16, &panel->children[i], window)) return 1;
  }
  // The wheel's notches travel in the button byte as a signed number: 255 is one notch back, -1.
  // Handled before the repeat code below, so turning does not disturb a held press.
  if (action == kYrdaActionWheel) return WheelOver(panel, window, x, y, static_cast<int8_t>(button), blocked);
  if (action == kYrdaActionNone && !blocked) {
    // The countdown is shared by all panels, so the top one alone runs it; otherwise it would go
    // faster with more panels.
    if (!IsTop(panel) || s.repeatState == 0) return 0;
    // Reached within a rounding of the steps.
    constexpr float kReached = kYrdaRepeatThreshold + 1e-4f;
    if (s.repeatTimer > kReached) {
      s.repeatTimer -= kYrdaRepeatStep;
      // The call that reaches the threshold posts nothing yet; repeating starts with the next one.
      // The small margin in kReached spares an extra step when repeated subtraction ends a hair
      // above the threshold.
      if (s.repeatTimer <= kReached) s.repeatState = 2;
      return 0;
    }
    if (!s.pressedHotspot) return 0;
    for (int32_t n = 0; n < s.repeatCount; ++n)
      YRDApostEvent(s.pressedPanel, kYrdaEventPressed, s.pressedIndex);
    return 1;
  }
  // Done before the hotspots below are tried, since a pressed one with repeat sets repeatState to
  // 1 again.
  if (IsTop(panel)) {
    s.repeatTimer = st.repeatStart;
    s.repeatState = 0;
  }
  if (!panel->shown) return 0;
  if (!st.closeBoxesOff) {
    // The close box is the panel's top-right corner, in the panel's own
    // pixels as the point is. Only a press closes: moves keep the button of
    // the last press.
    const int32_t width = panel->placed.right - panel->placed.left;
    // In a panel 200 px wide the corner is x from 186 and y up to 14. Button 1 closes from
    // anywhere in the panel.
    const bool corner = x > width - kCloseBoxSize && y < kCloseBoxSize;
    if (action == kYrdaActionPress && (button == 1 || corner)) {
      // A panel without a parent is not closed.
      if (!panel->parent) return 0;
      panel->shown = 0;
      if (panel->window) PlatformPanels().ShowWindow(panel->window, false);
      YRDA_PANEL* parent = panel->parent;
      if (parent->shown && parent->window) PlatformPanels().UpdateWindow(parent->window);
      // The press is forgotten without a released event, unlike in ReleasePressed; the closed
      // event is the one posted.
      s.pressedPanel = nullptr;
      s.pressedHotspot = nullptr;
      s.pressedIndex = 0;
      YRDApostEvent(panel, kYrdaEventClosed);
      return 1;
    }
  }
  const bool own = window && window == panel->window;
  const bool inParent = YRDAdrawsInParent(panel, window);
  if (!own && !inParent) return 0;
  if (inParent && x < 0 && y < 0) return own ? 1 : 0;
  if (!blocked) {
    for (int32_t i = 0; panel->hotspots && i < panel->hotspotCount; ++i) {
      YRDA_HOTSPOT& h = panel->hotspots[i];
      if (h.disabled) continue;
      // The edges do not count, and where hotspots overlap the first in the array takes the press.
      if (!(h.rectCurrent.left < x && x < h.rectCurrent.right && h.rectCurrent.top < y &&
            y < h.rectCurrent.bottom))
        continue;
      // A press that finds the event queue full changes nothing: its release
      // would come without a press.
      if (YRDAeventCount() >= kYrdaPressRoom) break;
      if (s.pressedHotspot && s.pressedIndex != i && s.pressedPanel != panel) {
        s.repeatState = 0;
        ReleasePressed();
      }
      if (h.repeat != 0) {
        s.repeatState = 1;
        s.repeatTimer = st.repeatStart;
        // The low byte is the number of pressed events per call once repeating has begun: 3 posts
        // three each time.
        s.repeatCount = static_cast<uint8_t>(h.repeat & 0xff);
      }
      if (h.group != 0) {
        for (int32_t j = 0; j < panel->hotspotCount; ++j) {
          YRDA_HOTSPOT& o = panel->hotspots[j];
          // Others of the group whose actionIndex is not 0 run action 0 before the pressed one
          // changes, so the new press stands out alone.
          if (j != i && o.group == h.group && o.actionIndex != 0) RunAction(&o, panel, 0);
        }
        PlatformPanels().SetFocus(window);
      }
      s.pressedPanel = panel;
      // Points into the panel's hotspot array, which must stay in place until the release.
      s.pressedHotspot = &h;
      s.pressedIndex = i;
      // A press on kind 'T' goes back to the normal look when actionIndex is not 0, and to the
      // pressed look otherwise. ReleasePressed leaves either in place, as the kind is not 0.
      if (h.kind == 'T' && h.actionIndex != 0) {
        NormalLook(&h, panel);
      } else {
        RunAction(&h, panel, 3 * h.state + 1);
      }
      PlatformPanels().SetFocus(window);
      YRDApostEvent(panel, kYrdaEventPressed, i);
      break;
    }
  }
  return own ? 1 : 0;
}

int32_t YRDAframeUpdate(uint8_t action, YRDA_PANEL* panel) {
  if (!panel) return 1;
  YRDA_WINDOWSTATE& s = YRDAwindowState();
  const YRDA_STATE& st = YRDAstate();
  if (s.flashCounter == kFlashFrames) {
    // The direct children flash; the top panel's own hotspots are not stepped. The counter starts
    // over even when YRDAflashStep skips because of a press, so that step is lost, not put off.
    for (int32_t i = 0; panel->children && i < panel->childCount; ++i)
      YRDAflashStep(&panel->children[i], action);
    s.flashCounter = 0;
  } else {
    ++s.flashCounter;
  }
  const YRDA_PANEL_OPS& ops = YRDApanelOps();
  if (ops.configBarUpdate) ops.configBarUpdate();
  if (ops.navigatorUpdate) ops.navigatorUpdate();
  if (!st.panLock) {
    EdgePan(panel);
    for (int32_t i = 0; panel->children && i < panel->childCount; ++i) {
      YRDA_PANEL& c = panel->children[i];
      if (c.window && PlatformPanels().IsVisible(c.window)) EdgePan(&c);
    }
  } else {
    // Requests made while panning is locked are thrown away, so they do not pile up and run once
    // the lock is gone. ZoomSteps below then finds none.
    DropZoomRequests(panel);
    for (int32_t i = 0; panel->children && i < panel->childCount; ++i) DropZoomRequests(&panel->children[i]);
  }
  PanelsWithVisibleWindows(panel, ZoomSteps);
  if (!s.editMode) s.selectedPanel = nullptr;
  return 1;
}

void YRDAsetRepeatState(uint8_t value) { YRDAwindowState().repeatState = value; }

void YRDAflashStep(YRDA_PANEL* panel, uint8_t action) {
  if (!panel || action == kYrdaActionPress) return;
  for (int32_t i = 0; panel->hotspots && i < panel->hotspotCount; ++i) {
    YRDA_HOTSPOT& h = panel->hotspots[i];
    if (!h.flashing[0] || h.disabled) continue;
    // flashing[0] is on or off, [1] and [2] hold states A and B, and [3] tells which comes next: 1
    // shows A, 0 shows B.
    if (h.flashing[3]) {
      h.flashing[3] = 0;
      h.state = h.flashing[1];
    } else {
      h.flashing[3] = 1;
      h.state = h.flashing[2];
    }
    NormalLook(&h, panel);
  }
}

void YRDAhotspotSetState(YRDA_PANEL* root, const char* panelName, const char* hotspotName, int32_t state) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  YRDA_HOTSPOT* h = FindHotspot(p, hotspotName);
  if (!h) return;
  // The state is stored as given, without a range test, and chooses the action run next.
  h->state = state;
  NormalLook(h, p);
}

void YRDAhotspotFlashStart(YRDA_PANEL* root, const char* panelName, const char* hotspotName, int32_t stateA,
                           int32_t stateB) {
  YRDA_HOTSPOT* h = FindHotspot(YRDAfindPanel(root, panelName), hotspotName);
  if (!h) return;
  // Just the record is filled in here; the look changes at the next YRDAflashStep.
  h->flashing[1] = stateA;
  h->flashing[3] = 1;
  h->flashing[2] = stateB;
  h->flashing[0] = 1;
  // Every flashing hotspot shows state A at the next step: they blink in step.
  for (int32_t c = 0; root->children && c < root->childCount; ++c) {
    YRDA_PANEL& child = root->children[c];
    for (int32_t i = 0; child.hotspots && i < child.hotspotCount; ++i) {
      if (child.hotspots[i].flashing[0]) child.hotspots[i].flashing[3] = 1;
    }
  }
}

void YRDAhotspotFlashStop(YRDA_PANEL* root, const char* panelName, const char* hotspotName) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  YRDA_HOTSPOT* h = FindHotspot(p, hotspotName);
  if (!h) return;
  h->flashing[3] = h->flashing[1];
  h->flashing[2] = h->flashing[1];
  // Stopping settles on state A whichever of the two was showing, and draws it at once.
  h->state = h->flashing[1];
  h->flashing[0] = 0;
  NormalLook(h, p);
}

void YRDAhotspotRunActionAt(YRDA_PANEL* root, const char* panelName, int32_t hotspot, int32_t action) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  // The hotspot index is held to the array; the action number is passed on as given.
  if (!p || !p->hotspots || hotspot < 0 || hotspot >= p->hotspotCount) return;
  RunAction(&p->hotspots[hotspot], p, action);
}

void YRDAhotspotRunActionNamed(YRDA_PANEL* root, const char* panelName, const char* hotspotName,
                               int32_t action) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  // The action is a plain index, not worked out from the hotspot's state as in NormalLook.
  if (YRDA_HOTSPOT* h = FindHotspot(p, hotspotName)) RunAction(h, p, action);
}
