#pragma once
// Dialog helpers of the windows: dialogs by template name with their font
// fitted to the system font, confirmations, line wrapping and drawing shortcuts.
#include <cstdint>

#include "platform/canvas.h"
#include "platform/dialog.h"

// Registers a dialog under its template name (the confirmations are built in).
void GUI_RegisterTemplate(const char* name, const PlatformDialogTemplate& dlg);

// Modal: the dialog's end result; modeless: the dialog's handle; 0 on failure.
intptr_t GUI_DialogFromResource(void* instance, const char* templateName, void* parent,
                                PlatformDialogProc proc, int modal);
intptr_t GUI_DialogFromResourceParam(void* instance, const char* templateName, void* parent,
                                     PlatformDialogProc proc, intptr_t initParam, int modal);

// kind 0 OK, 3 Yes/No/Cancel, 4 Yes/No. Returns 1 OK, 0 Cancel, 6 Yes, 7 No;
// 0 without a dialog for other kinds.
int GUI_Confirm(void* parent, const char* text, int kind);
int GUI_ConfirmOK(const char* text);
intptr_t GUI_ConfirmDlgProc(PlatformDialog* dialog, unsigned message, intptr_t wParam, intptr_t lParam);

// Copies one line piece of at most n characters of src into dst (n + 1 bytes);
// the text before a line end (LF or CR LF) is kept whole (docs/dialog-files.md).
void GUI_WrapLine(const char* src, int n, char* dst);

PlatformFont GUI_CreateFont(int stockIndex, int height, int width, int weight);
void GUI_DrawRect(PlatformCanvas& canvas, const PlatformColour* pen, const PlatformColour* brush, int left,
                  int top, int right, int bottom);
void GUI_DrawLine(PlatformCanvas& canvas, const PlatformColour* pen, int x1, int y1, int x2, int y2);
void GUI_DrawCircle(PlatformCanvas& canvas, const PlatformColour* pen, const PlatformColour* brush, int x,
                    int y, int r);

// The point size templates are shown at for a system font of height h px
// (0 = unchanged).
int GUI_PatchedPointSize(int systemFontHeight);
