#pragma once
// Edit fields of panels by panel name (under the top panel) and field name
// (letter case ignored): their text, focus, Enter key, look and state, and
// the key procedure of their controls: Tab and Shift+Tab move the focus
// through the panel's visible and enabled fields in name order, Enter is
// recorded for the caller.
#include <cstdint>

struct YRDA_PANEL;
struct YRDA_EDIT;

constexpr int32_t kYrdaKeyTab = 0x09;
constexpr int32_t kYrdaKeyEnter = 0x0D;
// YRDAeditSendKey: codes from this on are keys (their low 16 bits), below it
// characters.
constexpr int32_t kYrdaEditKeyCodes = 0x10000;

YRDA_EDIT* YRDAfindEdit(const char* panelName, const char* editName);
void* YRDAeditGetWindow(const char* panelName, const char* editName);
// Stores the text (cut to the field's 39 characters) and gives the control
// the whole text. 1, 0 not found.
int32_t YRDAeditSetText(const char* panelName, const char* editName, const char* text);
// The control's text into buffer (at most size - 1 characters, terminated);
// without a control the buffer is left. 1, 0 not found.
int32_t YRDAeditGetText(const char* panelName, const char* editName, int32_t size, char* buffer);
int32_t YRDAeditHasFocus(const char* panelName, const char* editName);
int32_t YRDAeditSetFocus(const char* panelName, const char* editName);
int32_t YRDAeditSendKey(const char* panelName, const char* editName, int32_t code);
int32_t YRDAeditEnable(const char* panelName, const char* editName, int32_t flag);
int32_t YRDAeditShow(const char* panelName, const char* editName, int32_t flag);
int32_t YRDAeditGetEnter(const char* panelName, const char* editName);
void YRDAeditSetEnter(const char* panelName, const char* editName, int32_t value);
int32_t YRDAeditSetAlign(const char* panelName, const char* editName, int32_t alignment);
// Case style bits: 8 upper case, 0x10 lower case, 0 as typed.
int32_t YRDAeditSetCaseStyle(const char* panelName, const char* editName, int32_t bits);
// The panel under panel whose edit fields include window, or null.
YRDA_PANEL* YRDAfindEditPanel(void* window, YRDA_PANEL* panel);
// The key procedure of edit controls: 1 when it took the key.
intptr_t YRDAeditWindowProc(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
