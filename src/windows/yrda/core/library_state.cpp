/*
 * Holds the library's one state record and sets its starting values. YRDAstate builds it through
 * YRDAinitialState on first use. YRDAinit stores what the host passes in, while YRDAstartup
 * registers the window class and resets the tables, leaving the host's values alone.
 */
#include "windows/yrda/core/library_state.h"

#include "platform/panel_windows.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/messages.h"

namespace {
constexpr int32_t kNoNavigatorPosition = -3000;
}

YRDA_STATE YRDAinitialState() {
  YRDA_STATE s{};
  s.repeatStart = 1.0f;
  // Zero is a valid index, so the zeroed record needs -1 here to mean none.
  s.configSet.current = -1;
  s.configLoad.current = -1;
  s.navigator = {};
  s.navigator.savedX = s.navigator.savedY = kNoNavigatorPosition;
  s.navigator.collapsed = -1;
  s.navigator.style = 1;
  s.navigator.navConfig = -1;
  s.navigator.dragPoint = {-1, -1};
  s.listLastSelected = -1;
  // Colours are right before start-up too.
  YRDAresetColours(s.colours);
  return s;
}

YRDA_STATE& YRDAstate() {
  // Built once, on the first call, so code that runs before start-up finds the defaults in place.
  static YRDA_STATE state = YRDAinitialState();
  return state;
}

void YRDAinit(void* instance, void* parentWindow, const YRDA_LTRB* mainRect) {
  YRDA_STATE& s = YRDAstate();
  s.instance = instance;
  s.parentWindow = parentWindow;
  s.repeatStart = 1.0f;
  if (mainRect) s.mainRect = *mainRect;
}

int32_t YRDAstartup() {
  if (!PlatformPanels().RegisterWindowClass(kYrdaWindowClass)) return 0;
  YRDA_STATE& s = YRDAstate();
  YRDAresetColours(s.colours);
  s.navigator.savedX = kNoNavigatorPosition;
  s.navigator.savedY = kNoNavigatorPosition;
  s.navigator.shown = 0;
  s.navigator.collapsed = -1;
  // A second start-up reuses the slots it already has.
  for (char*& slot : s.modal) {
    // A slot that fails stays null and start-up still succeeds; YRDAsetModal refuses new names
    // once the count reaches that slot.
    if (!slot) slot = static_cast<char*>(YRDAalloc(kYrdaModalNameSize));
    if (!slot) {
      YRDAmessage(kYrdaMsgModalList);
    } else {
      slot[0] = '\0';
    }
  }
  s.modalCount = 0;
  return 1;
}

void YRDAsetTopPanel(YRDA_PANEL* panel, bool owned) {
  YRDA_STATE& s = YRDAstate();
  s.topPanel = panel;
  // A null panel clears the flag too, whatever owned says.
  s.topPanelOwned = panel && owned ? 1 : 0;
}

int32_t YRDAnotifyDraw(uint8_t phase, void* surface, int32_t left, int32_t top, int32_t right,
                       int32_t bottom) {
  const YRDA_DRAWNOTIFY notify = YRDAstate().drawNotifier;
  if (!notify) return 0;
  notify(phase, surface, left, top, right, bottom);
  return 1;
}
