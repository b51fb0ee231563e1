/*
 * Each call looks the list box up afresh by name, starting at the top panel, so callers hold names
 * and not pointers. The record keeps the show, enable and latch values; lines, selection and
 * scroll position are asked of the control through PlatformPanels(). A call that needs the control
 * therefore tests the record's window as well as the record, while the setters for record values
 * succeed without one.
 */
#include "windows/yrda/window/list_boxes.h"

#include <string>

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"

namespace {

YRDA_LIST* Find(const char* panelName, const char* listName) {
  return YRDAfindList(YRDAstate().topPanel, panelName, listName);
}

}  // namespace

YRDA_LIST* YRDAfindList(YRDA_PANEL* root, const char* panelName, const char* listName) {
  YRDA_PANEL* p = YRDAfindPanel(root, panelName);
  // A missing panel or a null array ends the loop before its first pass, so both give the null
  // return. The result points into the panel's own array and is good only as long as that array
  // stays in place.
  for (int32_t i = 0; p && p->lists && i < p->listCount; ++i) {
    if (TextEqualNoCase(TextView(p->lists[i].name), listName ? listName : "")) return &p->lists[i];
  }
  return nullptr;
}

int32_t YRDAlistShow(const char* panelName, const char* listName, uint8_t show) {
  YRDA_LIST* l = Find(panelName, listName);
  if (!l) return 0;
  l->visible = show;
  // SetControl takes both states in one call, so the stored enable value goes along with the new
  // show value; YRDAlistEnable does the reverse.
  if (l->window) PlatformPanels().SetControl(l->window, show != 0, l->enable != 0, nullptr, nullptr);
  return 1;
}

int32_t YRDAlistEnable(const char* panelName, const char* listName, uint8_t enable) {
  YRDA_LIST* l = Find(panelName, listName);
  if (!l) return 0;
  l->enable = enable;
  if (l->window) PlatformPanels().SetControl(l->window, l->visible != 0, enable != 0, nullptr, nullptr);
  return 1;
}

int32_t YRDAlistAddString(const char* panelName, const char* listName, const char* text) {
  YRDA_LIST* l = Find(panelName, listName);
  if (!l || !l->window) return -1;
  return PlatformPanels().ListAddString(l->window, text ? text : "");
}

int32_t YRDAlistSetItemData(const char* panelName, const char* listName, int32_t index, const void* data) {
  YRDA_LIST* l = Find(panelName, listName);
  if (!l || !l->window) return 0;
  return PlatformPanels().ListSetItemData(l->window, index, data) ? 1 : 0;
}

int32_t YRDAlistGetSelText(const char* panelName, const char* listName, char* buffer, size_t size) {
  YRDA_LIST* l = Find(panelName, listName);
  if (!l || !l->window) return 0;
  std::string text;
  if (!PlatformPanels().ListSelectedText(l->window, &text)) return 0;
  // A cut line would read as another line: it goes whole or not at all.
  if (!buffer || text.size() >= size) {
    // The size test keeps a byte for the terminator: a text of 7 characters needs a size of 8, and
    // with a size of 7 the caller gets an empty buffer and 0.
    TextCopy(buffer, size, "");
    return 0;
  }
  TextCopy(buffer, size, text);
  return 1;
}

int32_t YRDAlistClear(const char* panelName, const char* listName) {
  YRDA_LIST* l = Find(panelName, listName);
  if (!l) return 0;
  if (l->window) {
    PlatformPanels().ListClear(l->window);
    // The latch spoke of a line that is now gone. Without a window neither step runs, yet the call
    // still answers 1.
    l->doubleClick = 0;
  }
  return 1;
}

int32_t YRDAlistSelectString(const char* panelName, const char* listName, const char* text) {
  YRDA_LIST* l = Find(panelName, listName);
  if (!l || !l->window) return -1;
  return PlatformPanels().ListSelectExact(l->window, text ? text : "");
}

int32_t YRDAlistGetCurSel(const char* panelName, const char* listName) {
  YRDA_LIST* l = Find(panelName, listName);
  return l && l->window ? PlatformPanels().ListSelection(l->window) : -1;
}

int32_t YRDAlistGetTopIndex(const char* panelName, const char* listName) {
  YRDA_LIST* l = Find(panelName, listName);
  return l && l->window ? PlatformPanels().ListTopIndex(l->window) : -1;
}

int32_t YRDAlistSetTopIndex(const char* panelName, const char* listName, int32_t index) {
  YRDA_LIST* l = Find(panelName, listName);
  if (!l) return 0;
  if (l->window) PlatformPanels().ListSetTopIndex(l->window, index);
  return 1;
}

int32_t YRDAlistGetDblClk(const char* panelName, const char* listName) {
  YRDA_LIST* l = Find(panelName, listName);
  // A value set before the window is made stays in the record but reads as 0 until the window
  // exists.
  return l && l->window ? l->doubleClick : 0;
}

int32_t YRDAlistSetDblClk(const char* panelName, const char* listName, int32_t value) {
  YRDA_LIST* l = Find(panelName, listName);
  if (!l) return 0;
  l->doubleClick = value;
  return 1;
}

int32_t YRDAlistGetSelChange(const char* panelName, const char* listName) {
  YRDA_LIST* l = Find(panelName, listName);
  return l && l->window ? l->selectionChanged : 0;
}

int32_t YRDAlistSetSelChange(const char* panelName, const char* listName, int32_t value) {
  YRDA_LIST* l = Find(panelName, listName);
  if (!l) return 0;
  l->selectionChanged = value;
  return 1;
}
