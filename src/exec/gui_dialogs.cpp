/*
 * Runs dialogs from a table of named templates and offers small text and drawing helpers. Both
 * resource entries go through Run, which finds the template, fits the font size on a copy and
 * hands that to the platform. GUI_Confirm picks a template by kind and leaves its text in
 * g_confirmText, which GUI_ConfirmDlgProc shows when the dialog initialises; the end result comes
 * back through the same calls.
 */
#include "exec/gui_dialogs.h"

#include <cstring>
#include <map>
#include <string>

#include "exec/dialog_file.h"
#include "exec/main_window.h"
#include "platform/main_window.h"
#include "platform/message_box.h"

namespace {

constexpr int kMessageItem = 200;
// Only the pointer is kept, so the caller's text must stay valid until the dialog has initialised.
const char* g_confirmText = nullptr;

std::map<std::string, PlatformDialogTemplate>& Templates() {
  // Built on first use, so the built-in entries are there before any registration is added.
  static std::map<std::string, PlatformDialogTemplate> templates = {
      {"GUI_ConfirmOK_Menu", BuiltInDialog("confirm-ok")},
      {"GUI_ConfirmYESNOCANCEL_Menu", BuiltInDialog("confirm-yes-no-cancel")},
      {"GUI_ConfirmYESNO_Menu", BuiltInDialog("confirm-yes-no")},
  };
  return templates;
}

// The font-scaling state, computed on the first call of each entry.
struct FontScaling {
  bool computed = false;
  int pointSize = 0;  // 0: templates are used unchanged
};

intptr_t Run(FontScaling& scaling, const char* name, void* parent, PlatformDialogProc proc,
             intptr_t initParam, int modal) {
  // Measured once per entry; a later change of the system font has no effect on it.
  if (!scaling.computed) {
    scaling.pointSize = GUI_PatchedPointSize(PlatformSystemFontHeight());
    scaling.computed = true;
  }
  const auto it = name ? Templates().find(name) : Templates().end();
  if (it == Templates().end()) {
    PlatformMessageBox(nullptr, "Not enough memory to load a resource", nullptr, MB_OK);
    return 0;
  }
  PlatformDialogTemplate copy = it->second;
  if (scaling.pointSize) copy.pointSize = scaling.pointSize;
  return PlatformRunDialog(copy, parent, proc, initParam, modal != 0);
}

}  // namespace

// Integer division: 16 px gives 10 points. 20 px and heights of 0 or less give 0, as does any
// height above 160, and Run then leaves the template's size alone.
int GUI_PatchedPointSize(int h) { return (h == 20 || h <= 0) ? 0 : 160 / h; }

// The template is copied in; a name already present, built-in ones included, gets the new one.
void GUI_RegisterTemplate(const char* name, const PlatformDialogTemplate& dlg) {
  if (name) Templates()[name] = dlg;
}

intptr_t GUI_DialogFromResource(void*, const char* templateName, void* parent, PlatformDialogProc proc,
                                int modal) {
  static FontScaling scaling;
  return Run(scaling, templateName, parent, proc, 0, modal);
}

intptr_t GUI_DialogFromResourceParam(void*, const char* templateName, void* parent, PlatformDialogProc proc,
                                     intptr_t initParam, int modal) {
  static FontScaling scaling;
  return Run(scaling, templateName, parent, proc, initParam, modal);
}

int GUI_Confirm(void* parent, const char* text, int kind) {
  const char* name = kind == 0   ? "GUI_ConfirmOK_Menu"
                     : kind == 3 ? "GUI_ConfirmYESNOCANCEL_Menu"
                     : kind == 4 ? "GUI_ConfirmYESNO_Menu"
                                 : nullptr;
  if (!name) return 0;
  g_confirmText = text;
  return static_cast<int>(GUI_DialogFromResource(nullptr, name, parent, &GUI_ConfirmDlgProc, 1));
}

int GUI_ConfirmOK(const char* text) { return GUI_Confirm(XEQMainWindow, text, 0); }

intptr_t GUI_ConfirmDlgProc(PlatformDialog* dialog, unsigned message, intptr_t wParam, intptr_t) {
  if (message == PLATFORM_DLG_INIT) {
    const PlatformRect screen = PlatformPrimaryScreenRect();
    const PlatformRect r = PlatformDialogRect(dialog);
    // Half the spare space goes on each side: a dialog 400 wide on a screen 1000 wide starts at
    // 300.
    PlatformMoveDialog(dialog, (screen.Width() - r.Width()) / 2, (screen.Height() - r.Height()) / 2);
    PlatformSetDialogItemText(dialog, kMessageItem, g_confirmText);
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  // Items 1, 6 and 7 become the end result as they are, while 2 ends with 0; other commands are
  // reported as not handled.
  switch (wParam) {
    case 1:
      PlatformEndDialog(dialog, 1);
      return 1;
    case 2:
      PlatformEndDialog(dialog, 0);
      return 1;
    case 6:
      PlatformEndDialog(dialog, 6);
      return 1;
    case 7:
      PlatformEndDialog(dialog, 7);
      return 1;
    default:
      return 0;
  }
}

void GUI_WrapLine(const char* src, int n, char* dst) {
  if (!dst) return;
  // Cleared first, so a null src or an n below 1 yields an empty string.
  dst[0] = '\0';
  if (!src || n <= 0) return;
  // The piece ends at the line end; a CR before the LF belongs to the line end.
  const int len = static_cast<int>(strnlen(src, static_cast<size_t>(n) + 1));
  // len reaches one character past n, so a line end right after n characters is still found.
  const char* lf = static_cast<const char*>(std::memchr(src, '\n', static_cast<size_t>(len)));
  int piece = len;
  if (lf) {
    piece = static_cast<int>(lf - src);
    if (piece > 0 && src[piece - 1] == '\r') --piece;
  }
  // Without a line end piece can be n + 1, one more than fits.
  if (piece > n) piece = n;
  if (piece < 0) piece = 0;
  if (piece > n - 50) {
    int blank = piece - 1;
    while (blank >= 0 && src[blank] != ' ') --blank;
    piece = blank >= 0 ? blank + 1 : 1;
  }
  std::memcpy(dst, src, static_cast<size_t>(piece));
  dst[piece] = '\0';
}

PlatformFont GUI_CreateFont(int stockIndex, int height, int width, int weight) {
  PlatformFont f;
  f.family = stockIndex <= 0 ? "Arial" : "Sans Serif";
  f.height = height;
  f.width = width;
  f.weight = weight;
  return f;
}

void GUI_DrawRect(PlatformCanvas& canvas, const PlatformColour* pen, const PlatformColour* brush, int left,
                  int top, int right, int bottom) {
  // Save and Restore keep the pen and brush from leaking into the caller's later drawing.
  canvas.Save();
  canvas.SetPen(pen);
  canvas.SetBrush(brush);
  canvas.Rectangle({left, top, right, bottom});
  canvas.Restore();
}

void GUI_DrawLine(PlatformCanvas& canvas, const PlatformColour* pen, int x1, int y1, int x2, int y2) {
  canvas.Save();
  canvas.SetPen(pen);
  canvas.Line(x1, y1, x2, y2);
  canvas.Restore();
}

void GUI_DrawCircle(PlatformCanvas& canvas, const PlatformColour* pen, const PlatformColour* brush, int x,
                    int y, int r) {
  canvas.Save();
  canvas.SetPen(pen);
  canvas.SetBrush(brush);
  // The bounding square: x 50 and r 10 span 40 to 60.
  canvas.Ellipse({x - r, y - r, x + r, y + r});
  canvas.Restore();
}
