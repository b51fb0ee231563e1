/*
 * Reads and changes the edit fields of panels and handles the keys typed into them. Callers name a
 * panel and a field; each call looks the record up afresh, changes it and, where the field has a
 * window, passes the change on to the control, so a field without a window still keeps its
 * settings in the record. The key procedure goes the other way: it starts from a window, finds the
 * panel that owns it and works on that panel's focused field.
 */
#include "windows/yrda/window/edit_fields.h"

#include <string>

#include "exec/fixed_text.h"
#include "platform/panel_windows.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_lookup.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/window/window_state.h"

namespace {

// A null panel, name or field table ends the loop before its first pass; of several fields with
// the same name the first one wins.
YRDA_EDIT* EditIn(YRDA_PANEL* p, const char* name) {
  for (int32_t i = 0; p && name && p->edits && i < p->editCount; ++i)
    if (TextEqualNoCase(TextView(p->edits[i].name), name)) return &p->edits[i];
  return nullptr;
}

// A null window matches nothing; otherwise it would match the first field that has no control.
bool Owns(const YRDA_PANEL& p, void* window) {
  for (int32_t i = 0; window && p.edits && i < p.editCount; ++i)
    if (p.edits[i].window == window) return true;
  return false;
}

bool Reachable(const YRDA_EDIT& e) { return e.visible && e.enable && e.window; }

// The next (step 1) or previous (step -1) reachable field after from,
// wrapping round to the first (last) reachable one; -1 when none.
int32_t NextField(const YRDA_PANEL& p, int32_t from, int32_t step) {
  // With four fields, stepping on from 3 starts at 4, so this loop ends at once and the next one
  // begins again at 0.
  for (int32_t i = from + step; i >= 0 && i < p.editCount; i += step)
    if (Reachable(p.edits[i])) return i;
  // This pass also reaches the starting field, so a lone reachable field is its own successor and
  // -1 means that no field can take the focus.
  for (int32_t i = step > 0 ? 0 : p.editCount - 1; i >= 0 && i < p.editCount; i += step)
    if (Reachable(p.edits[i])) return i;
  return -1;
}

void ApplyStyle(const YRDA_EDIT& e) { PlatformPanels().SetEditStyle(e.window, e.alignment, e.caseStyle); }

}  // namespace

YRDA_EDIT* YRDAfindEdit(const char* panelName, const char* editName) {
  return EditIn(YRDAfindPanel(YRDAstate().topPanel, panelName), editName);
}

void* YRDAeditGetWindow(const char* panelName, const char* editName) {
  const YRDA_EDIT* e = YRDAfindEdit(panelName, editName);
  return e ? e->window : nullptr;
}

int32_t YRDAeditSetText(const char* panelName, const char* editName, const char* text) {
  YRDA_EDIT* e = YRDAfindEdit(panelName, editName);
  if (!e) return 0;
  TextCopy(e->text, text ? text : "");
  if (e->window) PlatformPanels().SetEditText(e->window, text ? text : "");
  return 1;
}

int32_t YRDAeditGetText(const char* panelName, const char* editName, int32_t size, char* buffer) {
  YRDA_EDIT* e = YRDAfindEdit(panelName, editName);
  if (!e) return 0;
  std::string text;
  if (e->window && buffer && size > 0 && PlatformPanels().EditText(e->window, &text)) {
    // One place is kept for the terminator: a size of 8 takes at most 7 characters, and a size of
    // 1 gives the empty text.
    const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    text.copy(buffer, n);
    buffer[n] = '\0';
  }
  return 1;
}

int32_t YRDAeditHasFocus(const char* panelName, const char* editName) {
  const YRDA_EDIT* e = YRDAfindEdit(panelName, editName);
  return e ? e->focus : 0;
}

int32_t YRDAeditSetFocus(const char* panelName, const char* editName) {
  YRDA_EDIT* e = YRDAfindEdit(panelName, editName);
  if (!e) return 0;
  if (e->window) PlatformPanels().SetFocus(e->window);
  return 1;
}

int32_t YRDAeditSendKey(const char* panelName, const char* editName, int32_t code) {
  YRDA_EDIT* e = YRDAfindEdit(panelName, editName);
  if (!e) return 0;
  // A field without a control still counts as found, so the key is dropped and the result is 1.
  if (!e->window) return 1;
  PlatformPanelWindows& w = PlatformPanels();
  w.SetFocus(e->window);
  // Code 0x41 is typed as a character, while 0x10025 is pressed as key 0x25. Negative codes also
  // take the key branch, cut to their low 16 bits.
  if (code >= 0 && code < kYrdaEditKeyCodes) {
    w.EditTypeCharacter(e->window, static_cast<uint16_t>(code));
  } else {
    w.EditPressKey(e->window, code & 0xffff);
  }
  return 1;
}

int32_t YRDAeditEnable(const char* panelName, const char* editName, int32_t flag) {
  YRDA_EDIT* e = YRDAfindEdit(panelName, editName);
  if (!e) return 0;
  e->enable = flag;
  // SetControl takes both states at once, so the stored visible flag goes along to keep it
  // unchanged; YRDAeditShow does the same with enable.
  if (e->window) PlatformPanels().SetControl(e->window, e->visible != 0, flag != 0, nullptr, nullptr);
  return 1;
}

int32_t YRDAeditShow(const char* panelName, const char* editName, int32_t flag) {
  YRDA_EDIT* e = YRDAfindEdit(panelName, editName);
  if (!e) return 0;
  e->visible = flag;
  if (e->window) PlatformPanels().SetControl(e->window, flag != 0, e->enable != 0, nullptr, nullptr);
  return 1;
}

int32_t YRDAeditGetEnter(const char* panelName, const char* editName) {
  const YRDA_EDIT* e = YRDAfindEdit(panelName, editName);
  return e ? e->enter : 0;
}

void YRDAeditSetEnter(const char* panelName, const char* editName, int32_t value) {
  if (YRDA_EDIT* e = YRDAfindEdit(panelName, editName)) e->enter = value;
}

int32_t YRDAeditSetAlign(const char* panelName, const char* editName, int32_t alignment) {
  YRDA_EDIT* e = YRDAfindEdit(panelName, editName);
  if (!e) return 0;
  // Values other than 1 and 2 are stored as 0.
  e->alignment = alignment == 1 || alignment == 2 ? alignment : 0;
  ApplyStyle(*e);
  return 1;
}

int32_t YRDAeditSetCaseStyle(const char* panelName, const char* editName, int32_t bits) {
  YRDA_EDIT* e = YRDAfindEdit(panelName, editName);
  if (!e) return 0;
  // Upper case clears lower case; anything else clears upper case.
  int32_t style = e->caseStyle & ~(bits == kPanelEditUpper ? kPanelEditLower : kPanelEditUpper);
  // Only the two case bits are let in. With upper case (8) stored, bits 0x10 first clear the 8 and
  // then leave 0x10.
  style |= bits & (kPanelEditUpper | kPanelEditLower);
  // Both bits can meet when the caller asks for both: 0x18 ends as upper case, 8.
  if ((style & kPanelEditUpper) && (style & kPanelEditLower)) style = kPanelEditUpper;
  e->caseStyle = style;
  ApplyStyle(*e);
  return 1;
}

// Searches depth first and finds nothing while input is disabled. A panel without children is
// checked for the window itself; for one with children the search goes straight to them, and its
// own fields are checked by the loop of the call above it, after its children.
YRDA_PANEL* YRDAfindEditPanel(void* window, YRDA_PANEL* panel) {
  if (!panel || YRDAstate().inputDisabled) return nullptr;
  if (!panel->children || panel->childCount == 0) return Owns(*panel, window) ? panel : nullptr;
  for (int32_t i = 0; i < panel->childCount; ++i) {
    YRDA_PANEL& c = panel->children[i];
    if (YRDA_PANEL* found = YRDAfindEditPanel(window, &c)) return found;
    if (Owns(c, window)) return &c;
  }
  return nullptr;
}

intptr_t YRDAeditWindowProc(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  YRDA_PANEL*& cached = YRDAwindowState().editPanel;
  // The panel found last is tried first, and the whole tree is searched only when that fails. The
  // result is stored even when null, so the next call then starts from the top panel.
  YRDA_PANEL* p = YRDAfindEditPanel(window, cached);
  if (!p) p = YRDAfindEditPanel(window, YRDAstate().topPanel);
  cached = p;
  if (message != PANEL_MSG_KEY_DOWN || !p) return 0;
  int32_t focused = -1;
  for (int32_t i = 0; i < p->editCount && focused < 0; ++i)
    if (p->edits[i].focus) focused = i;
  // Without a field marked as focused there is no place to move from and no field to record Enter
  // on, so the key is left to the caller.
  if (focused < 0) return 0;
  if (wparam == kYrdaKeyTab) {
    const int32_t next = NextField(*p, focused, (lparam & kPanelKeyShift) ? -1 : 1);
    // Tab is taken even when no field can receive the focus.
    if (next >= 0) PlatformPanels().SetFocus(p->edits[next].window);
    return 1;
  }
  if (wparam == kYrdaKeyEnter) {
    // YRDAeditGetEnter reads this mark without clearing it; the caller resets it with
    // YRDAeditSetEnter.
    p->edits[focused].enter = 1;
    return 1;
  }
  return 0;
}
