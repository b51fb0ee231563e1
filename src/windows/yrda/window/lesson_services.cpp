/*
 * Answers the lesson player's questions about panels and feeds its clicks into the hit test. The
 * operations read the library state and the top panel at each call, so they follow a newly loaded
 * tree without being fetched again. YRDAlessonServices gathers them, with two from the hotspot
 * code, into a table returned by value.
 */
#include "windows/yrda/window/lesson_services.h"

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/limits.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/hotspots/hit_test.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"

namespace {

YRDA_PANEL* Top() { return YRDAstate().topPanel; }

}  // namespace

int32_t YRDAinjectMouse(uint8_t action, uint8_t button, int16_t x, int16_t y) {
  YRDA_PANEL* top = Top();
  void* window = nullptr;
  if (YRDAstate().drawingMode == kYrdaScreenPointMode) {
    int32_t cx = 0, cy = 0;
    window = PlatformPanels().WindowAt(x, y, &cx, &cy);
    // The point is replaced only when a window was found, since cx and cy are pixels of that
    // window; otherwise the screen point goes on as it came.
    if (window) {
      x = static_cast<int16_t>(cx);
      y = static_cast<int16_t>(cy);
    }
  }
  YRDAhitTest(action, button, x, y, top, window);
  return 1;
}

void* YRDAgetPanelRect(const char* panelName, YRDA_LTRB* out) {
  YRDA_PANEL* p = YRDAfindPanel(Top(), panelName);
  if (!p) return nullptr;
  YRDA_LTRB r = p->placed;
  void* window = p->window;
  const YRDA_PANEL* parent = p->parent;
  if (YRDAinScrolledView(*p)) {
    // Right and bottom are the last pixels inside: a view origin of 10 and a width of 100 give 10
    // to 109.
    r = {p->view.x, p->view.y, p->view.x + p->viewSize.width - 1, p->view.y + p->viewSize.height - 1};
  } else if (parent && YRDAinScrolledView(*parent) && YRDAdrawsInParent(p, p->window)) {
    // Placed positions count from the origin of the parent's whole content, so the scrolled part
    // is taken off: left 120 with a view origin of 100 is drawn at 20.
    r = {r.left - parent->view.x, r.top - parent->view.y, r.right - parent->view.x,
         r.bottom - parent->view.y};
    window = parent->window;
  }
  if (out) *out = r;
  return window;
}

int32_t YRDAgetPanelOrigin(const char* panelName, int32_t* x, int32_t* y, float* xScale, float* yScale) {
  YRDA_PANEL* p = YRDAfindPanel(Top(), panelName);
  if (!p) return 0;
  // A panel drawn in its parent's window scrolls and scales with it, so the parent's values apply.
  const YRDA_PANEL* from = p->parent && YRDAdrawsInParent(p, p->window) ? p->parent : p;
  if (x) *x = from->view.x;
  if (y) *y = from->view.y;
  if (xScale) *xScale = static_cast<float>(from->xScale);
  if (yScale) *yScale = static_cast<float>(from->yScale);
  return 1;
}

const char* YRDApanelNameByIndex(int32_t index) {
  // Room for any panel name: a cut name would name another panel.
  static char buffer[kYrdaNameSize];
  buffer[0] = '\0';
  const YRDA_PANEL* top = Top();
  if (!top || index < 0) return buffer;
  if (index == 0) {
    TextCopy(buffer, TextView(top->name));
  } else if (top->children && index <= top->childCount) {
    // Children are numbered from 1 here because 0 is the top panel, so index 3 reads children[2].
    TextCopy(buffer, TextView(top->children[index - 1].name));
  }
  return buffer;
}

int32_t YRDAnextShownPanel(int32_t start, char* name, size_t size) {
  YRDA_PANEL* top = Top();
  if (!top || !top->children) return -1;
  PlatformPanelWindows& w = PlatformPanels();
  for (int32_t i = start < 0 ? 0 : start; i < top->childCount; ++i) {
    const YRDA_PANEL& c = top->children[i];
    // A child must pass all four tests; the shown flag alone does not prove that its window is
    // visible.
    if (!YRDAinScrolledView(c) || !c.shown || !c.window || !w.IsVisible(c.window)) continue;
    TextCopy(name, size, c.name[0] ? TextView(c.name) : TextView(c.fileStem));
    // To go through all shown panels, the caller passes this index plus 1 as the next start.
    return i;
  }
  return -1;
}

bool YRDApanelShown(const char* name) {
  const YRDA_PANEL* p = name && name[0] ? YRDAfindShown(name) : nullptr;
  if (!p) return false;
  if (p->window && PlatformPanels().IsVisible(p->window)) return true;
  // A panel without a visible window of its own still counts when it is drawn in its parent's.
  return YRDAdrawsInParent(p, p->window);
}

YRDA_LESSON_SERVICES YRDAlessonServices() {
  YRDA_LESSON_SERVICES s{};
  s.injectMouse = YRDAinjectMouse;
  s.getHotspotScreenRect = YRDAgetHotspotScreenRect;
  s.getPanelRect = YRDAgetPanelRect;
  s.getPanelOrigin = YRDAgetPanelOrigin;
  s.hotspotNameByIndex = YRDAhotspotNameByIndex;
  s.panelNameByIndex = YRDApanelNameByIndex;
  s.nextShownPanel = YRDAnextShownPanel;
  s.panelShown = YRDApanelShown;
  // Read once, at this call: the player's copy does not follow later changes, and the cast drops
  // any fraction, so 1.5 becomes 1.
  s.repeatStart = static_cast<int32_t>(YRDAstate().repeatStart);
  return s;
}
