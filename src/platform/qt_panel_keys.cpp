// The key codes of panel files for Qt keys, both ways.
#include <Qt>
#include <cstdint>

#include "platform/qt_panel_windows.h"

namespace {

// The key codes of panel files for Qt keys.
struct KeyRow {
  int qt;
  int32_t code;
  // Tells apart keys that share a code: Return and the keypad's Enter both give 0x0D, but the
  // second is extended.
  bool extended;
};
// The order matters where a code occurs twice, because QtKeyOfPanelCode takes the first match:
// 0xBA gives Key_Semicolon, not Key_Colon. The shifted signs of the digit row map to their digits,
// so Key_Exclam gives '1'.
constexpr KeyRow kKeys[] = {
    {Qt::Key_Backspace, 0x08, false},  {Qt::Key_Tab, 0x09, false},
    {Qt::Key_Backtab, 0x09, false},    {Qt::Key_Return, 0x0D, false},
    {Qt::Key_Enter, 0x0D, true},       {Qt::Key_Shift, 0x10, false},
    {Qt::Key_Control, 0x11, false},    {Qt::Key_Alt, 0x12, false},
    {Qt::Key_Pause, 0x13, false},      {Qt::Key_CapsLock, 0x14, false},
    {Qt::Key_Escape, 0x1B, false},     {Qt::Key_Space, 0x20, false},
    {Qt::Key_PageUp, 0x21, true},      {Qt::Key_PageDown, 0x22, true},
    {Qt::Key_End, 0x23, true},         {Qt::Key_Home, 0x24, true},
    {Qt::Key_Left, 0x25, true},        {Qt::Key_Up, 0x26, true},
    {Qt::Key_Right, 0x27, true},       {Qt::Key_Down, 0x28, true},
    {Qt::Key_Print, 0x2C, true},       {Qt::Key_Insert, 0x2D, true},
    {Qt::Key_Delete, 0x2E, true},      {Qt::Key_NumLock, 0x90, true},
    {Qt::Key_ScrollLock, 0x91, false}, {Qt::Key_Semicolon, 0xBA, false},
    {Qt::Key_Colon, 0xBA, false},      {Qt::Key_Equal, 0xBB, false},
    {Qt::Key_Plus, 0xBB, false},       {Qt::Key_Comma, 0xBC, false},
    {Qt::Key_Less, 0xBC, false},       {Qt::Key_Minus, 0xBD, false},
    {Qt::Key_Underscore, 0xBD, false}, {Qt::Key_Period, 0xBE, false},
    {Qt::Key_Greater, 0xBE, false},    {Qt::Key_Slash, 0xBF, false},
    {Qt::Key_Question, 0xBF, false},   {Qt::Key_QuoteLeft, 0xC0, false},
    {Qt::Key_AsciiTilde, 0xC0, false}, {Qt::Key_BracketLeft, 0xDB, false},
    {Qt::Key_BraceLeft, 0xDB, false},  {Qt::Key_Backslash, 0xDC, false},
    {Qt::Key_Bar, 0xDC, false},        {Qt::Key_BracketRight, 0xDD, false},
    {Qt::Key_BraceRight, 0xDD, false}, {Qt::Key_Apostrophe, 0xDE, false},
    {Qt::Key_QuoteDbl, 0xDE, false},   {Qt::Key_Exclam, '1', false},
    {Qt::Key_At, '2', false},          {Qt::Key_NumberSign, '3', false},
    {Qt::Key_Dollar, '4', false},      {Qt::Key_Percent, '5', false},
    {Qt::Key_AsciiCircum, '6', false}, {Qt::Key_Ampersand, '7', false},
    {Qt::Key_Asterisk, '8', false},    {Qt::Key_ParenLeft, '9', false},
    {Qt::Key_ParenRight, '0', false},
};

// Keys of the keypad that have their own codes.
constexpr KeyRow kKeypad[] = {
    {Qt::Key_Asterisk, 0x6A, false}, {Qt::Key_Plus, 0x6B, false}, {Qt::Key_Minus, 0x6D, false},
    {Qt::Key_Period, 0x6E, false},   {Qt::Key_Slash, 0x6F, true}, {Qt::Key_Enter, 0x0D, true},
};

}  // namespace

// Looks at the keypad's own codes first, then at the ranges of letters, digits and function keys,
// then at the table. The result is 0 for a key without a code. The extended pointer may be null;
// otherwise it is written in all cases.
int32_t QtPanelKeyCode(int qtKey, bool keypad, bool* extended) {
  if (extended) *extended = false;
  if (keypad) {
    // Keypad 5 gives 0x65, while the 5 of the main keys gives '5' further down.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x60 + (qtKey - Qt::Key_0);
    // This has to come before kKeys, which would turn the keypad's asterisk into '8' instead of
    // 0x6A.
    for (const KeyRow& k : kKeypad) {
      if (k.qt == qtKey) {
        if (extended) *extended = k.extended;
        return k.code;
      }
    }
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  // The codes run on without gaps, so F5 gives 0x74.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 0x70 + (qtKey - Qt::Key_F1);
  for (const KeyRow& k : kKeys) {
    if (k.qt == qtKey) {
      // Keypad arrows and editing keys are the plain, not the extended, ones.
      if (extended) *extended = k.extended && !keypad;
      return k.code;
    }
  }
  return 0;
}

// The way back loses detail: a code shared by several keys gives one of them, and the codes of
// keypad digits and signs (0x60 to 0x6F) give 0, since kKeypad is not searched.
int QtKeyOfPanelCode(int32_t code) {
  if (code >= 'A' && code <= 'Z') return Qt::Key_A + (code - 'A');
  if (code >= '0' && code <= '9') return Qt::Key_0 + (code - '0');
  // 0x87 is 0x70 + 23, the code of F24.
  if (code >= 0x70 && code <= 0x87) return Qt::Key_F1 + (code - 0x70);
  for (const KeyRow& k : kKeys)
    if (k.code == code) return k.qt;
  return 0;
}
