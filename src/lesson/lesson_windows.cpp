/*
 * Runs lesson dialogs with a font size fitted to the system font, and converts rectangles between
 * window and screen coordinates through the platform layer. The host window is read from
 * QLPE_Engine at each measurement.
 */
#include "lesson/lesson_windows.h"

#include "lesson/lesson_engine.h"
#include "platform/main_window.h"
#include "platform/message_box.h"
#include "platform/window_geometry.h"

int32_t QLPE_DialogPointSize(int32_t stored, int32_t systemFontHeight) {
  if (systemFontHeight == kLessonDialogFontHeight || systemFontHeight <= 0) return stored;
  // Integer division drops the fraction: a font height of 16 gives 10 points, 25 gives 6. Heights
  // of zero or less returned above, so they never divide.
  return kLessonDialogPointHeight / systemFontHeight;
}

intptr_t QLPE_LoadDialog(const PlatformDialogTemplate* dialog, void* owner, PlatformDialogProc proc,
                         intptr_t initParam, bool modal) {
  static const int32_t fontHeight = PlatformSystemFontHeight();
  if (!dialog) {
    PlatformMessageBox(nullptr, kMsgNoResource, nullptr, MB_OK);
    return 0;
  }
  // The scaled size goes into a copy, so the caller's template keeps its stored size.
  PlatformDialogTemplate copy = *dialog;
  copy.pointSize = QLPE_DialogPointSize(dialog->pointSize, fontHeight);
  return PlatformRunDialog(copy, owner, proc, initParam, modal);
}

PlatformRect QLPE_ScreenToClientRect(void* window, const PlatformRect& rect) {
  PlatformRect r = rect;
  PlatformScreenToClient(window, &r.left, &r.top);
  PlatformScreenToClient(window, &r.right, &r.bottom);
  return r;
}

PlatformRect QLPE_ClientToScreenRect(void* window, const PlatformRect& rect) {
  PlatformRect r = rect;
  PlatformClientToScreen(window, &r.left, &r.top);
  PlatformClientToScreen(window, &r.right, &r.bottom);
  return r;
}

void QLPE_MoveWindowClient(void* window, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) {
  PlatformMoveWindowClient(window, x, y, width, height, repaint);
}

PlatformRect QLPE_GetWindowRectInLesson(void* window) {
  // Screen coordinates are the common step between the two windows' client areas.
  const PlatformRect screen = QLPE_ClientToScreenRect(window, PlatformClientRect(window));
  return QLPE_ScreenToClientRect(QLPE_Engine.hostWindow, screen);
}

bool QLPE_IsWindowShown(void* window) { return window && PlatformWindowShown(window); }
