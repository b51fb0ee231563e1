#pragma once
// Dialogs built in code and registered by name, run modally or modelessly
// with a dialog procedure that receives their initialisation and commands.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

struct PlatformDialogItem {
  enum Kind { TEXT, BUTTON } kind = TEXT;
  int id = 0;  // item number; a button's command number
  std::string text;
  PlatformRect rect;       // px inside the dialog
  bool isDefault = false;  // the button Enter presses
};

struct PlatformDialogTemplate {
  std::string caption;
  int width = 0, height = 0;  // px
  int pointSize = 9;          // font size of the dialog's texts
  std::vector<PlatformDialogItem> items;
};

// Messages a dialog procedure receives.
constexpr unsigned PLATFORM_DLG_INIT = 1;     // wParam 0, lParam the initialisation value
constexpr unsigned PLATFORM_DLG_COMMAND = 2;  // wParam the command (button) number

// A dialog being shown, as its procedure sees it.
class PlatformDialog {
 public:
  virtual void End(intptr_t result) = 0;
  virtual void SetItemText(int id, const char* text) = 0;
  virtual PlatformRect Rect() const = 0;  // px on the screen
  virtual void Move(int x, int y) = 0;

 protected:
  ~PlatformDialog() = default;
};

// Returns non-zero when it handled the message.
using PlatformDialogProc = intptr_t (*)(PlatformDialog* dialog, unsigned message, intptr_t wParam,
                                        intptr_t lParam);

// Runs a dialog: modal returns the value PlatformEndDialog gave; modeless
// returns the dialog's handle (as an integer). 0 when it cannot be shown.
using PlatformDialogRunner = intptr_t (*)(const PlatformDialogTemplate& dlg, void* parent,
                                          PlatformDialogProc proc, intptr_t initParam, bool modal);
intptr_t PlatformRunDialog(const PlatformDialogTemplate& dlg, void* parent, PlatformDialogProc proc,
                           intptr_t initParam, bool modal);
// Test seam: replaces the runner (null restores Qt's); returns the previous one.
PlatformDialogRunner PlatformSetDialogRunner(PlatformDialogRunner runner);

inline void PlatformEndDialog(PlatformDialog* d, intptr_t result) {
  if (d) d->End(result);
}
inline void PlatformSetDialogItemText(PlatformDialog* d, int id, const char* text) {
  if (d) d->SetItemText(id, text);
}
inline PlatformRect PlatformDialogRect(PlatformDialog* d) { return d ? d->Rect() : PlatformRect{}; }
inline void PlatformMoveDialog(PlatformDialog* d, int x, int y) {
  if (d) d->Move(x, y);
}
