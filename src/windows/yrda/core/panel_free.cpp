#include "windows/yrda/core/panel_free.h"

#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/record_arrays.h"
#include "windows/yrda/draw/bitmap_table.h"
#include "windows/yrda/window/window_state.h"

namespace {

// Destroys a window the library made and forgets it. The main window is the
// application's; the top panel only draws into it.
void DestroyWindow(void*& window) {
  if (!window) return;
  if (window != YRDAstate().parentWindow) PlatformPanels().Destroy(window);
  window = nullptr;
}

// The controls first, then the panel window they sit on.
void DestroyPanelWindow(YRDA_PANEL& p) {
  for (int32_t i = 0; p.edits && i < p.editCount; ++i) DestroyWindow(p.edits[i].window);
  for (int32_t i = 0; p.lists && i < p.listCount; ++i) DestroyWindow(p.lists[i].window);
  if (p.window == YRDAstate().parentWindow) return;
  DestroyWindow(p.window);
  p.windowOpen = 0;
  p.shown = 0;
}

void FreeContents(YRDA_PANEL& p) {
  DestroyPanelWindow(p);
  for (int32_t i = 0; p.children && i < p.childCount; ++i) FreeContents(p.children[i]);
  YRDAfree(p.groupIndex);
  p.groupIndex = nullptr;
  p.groupCount = 0;
  YRDAfree(p.children);
  p.children = nullptr;
  p.childCount = 0;
  YRDAbmpSetArrayFree(&p);
  // The replacement background's picture is the bitmap table's; what the set made of it is its own.
  YRDAbmpSetRelease(&p.replacementSet);
  YRDAfree(p.parentName);
  p.parentName = nullptr;
  YRDAobjectArrayFree(&p);
  YRDAhotspotArrayFree(&p);
  YRDAeditArrayFree(&p);
  YRDAlistArrayFree(&p);
  YRDAknobArrayFree(&p);
  YRDAelementArrayFree(&p);
  YRDArectArrayFree(&p);
  YRDAsliderFree(&p);
  YRDAtextArrayFree(&p);
  YRDAdrawRegionArrayFree(&p);
  YRDAdrawObjectArrayFree(&p);
  YRDAfontArrayFree(&p);
  // The background pointed into the arrays just freed; the copies share their blocks.
  p.background = nullptr;
}

void FreeConfigTables(YRDA_STATE& s) {
  // The library's set shares the load buffer's tables: it must not keep them.
  const YRDA_CFG* shared = s.configLoad.configs;
  YRDAcfgFree(&s.configLoad);
  if (s.configSet.configs == shared) {
    s.configSet.configs = nullptr;
    s.configSet.count = 0;
    s.configSet.capacity = 0;
  } else {
    YRDAcfgFree(&s.configSet);
  }
}

void FreeLibraryTables(YRDA_STATE& s) {
  DestroyWindow(s.navigator.window);
  // The list box went with its window; the panel goes with the tree.
  s.navigator.list = nullptr;
  s.navigator.panel = nullptr;
  s.navigator.navConfig = -1;
  s.navigator.dragPoint = {-1, -1};
  DestroyWindow(s.configBarWindow);
  YRDAbmpTableFree();
  FreeConfigTables(s);
  for (char*& slot : s.modal) {
    YRDAfree(slot);
    slot = nullptr;
  }
  s.modalCount = 0;
}

void DestroyBelow(YRDA_PANEL& p) {
  DestroyPanelWindow(p);
  p.windowOpen = 0;
  p.shown = 0;
  for (int32_t i = 0; p.children && i < p.childCount; ++i) DestroyBelow(p.children[i]);
}

}  // namespace

void YRDAfreePanel(YRDA_PANEL* panel) {
  YRDA_STATE& s = YRDAstate();
  s.inputDisabled = 1;
  if (!panel) return;
  const bool isTop = panel == s.topPanel;
  YRDAforgetPanelState();
  FreeContents(*panel);
  if (!isTop) return;
  FreeLibraryTables(s);
  if (s.topPanelOwned) YRDAfree(panel);
  s.topPanel = nullptr;
  s.topPanelOwned = 0;
}

void YRDAfreePanelContents(YRDA_PANEL* panel) {
  if (!panel) return;
  YRDAforgetPanelState();
  FreeContents(*panel);
}

void YRDAfreeReplacedPanel(YRDA_PANEL* panel, bool owned) {
  if (!panel) return;
  YRDAforgetPanelState();
  FreeContents(*panel);
  FreeConfigTables(YRDAstate());
  if (owned) YRDAfree(panel);
}

void YRDAdestroyWindows(YRDA_PANEL* panel) {
  if (panel) DestroyBelow(*panel);
}
