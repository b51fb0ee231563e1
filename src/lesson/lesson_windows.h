#pragma once
// The lesson engine's window services: dialogs with their font scaled to the
// system font, rectangles between screen and client coordinates, placing a
// window by its client area, a window measured in the host window's client
// coordinates, and whether a window is shown.
#include <cstdint>

#include "platform/canvas.h"
#include "platform/dialog.h"

// The system font height at which dialogs keep their stored point size, and
// the point size times height they get otherwise.
constexpr int32_t kLessonDialogFontHeight = 20;
constexpr int32_t kLessonDialogPointHeight = 160;
constexpr const char* kMsgNoResource = "Not enough memory to load a resource";

// The point size a dialog gets with the system font of that height.
int32_t QLPE_DialogPointSize(int32_t stored, int32_t systemFontHeight);
// Runs the dialog with its point size scaled (the system font is measured
// on the first call): modal, its result; modeless, its handle; 0 on
// failure, after "Not enough memory to load a resource" when there is no
// template.
intptr_t QLPE_LoadDialog(const PlatformDialogTemplate* dialog, void* owner, PlatformDialogProc proc,
                         intptr_t initParam, bool modal);

PlatformRect QLPE_ScreenToClientRect(void* window, const PlatformRect& rect);
PlatformRect QLPE_ClientToScreenRect(void* window, const PlatformRect& rect);
void QLPE_MoveWindowClient(void* window, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint);
// The window's client area in the host window's client coordinates (left,
// top, right, bottom).
PlatformRect QLPE_GetWindowRectInLesson(void* window);
// True when the handle is not null, names a window that exists, and it is shown.
bool QLPE_IsWindowShown(void* window);
