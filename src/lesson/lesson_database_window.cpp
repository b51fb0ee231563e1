/*
 * Puts up one text dialog over the host window and takes it down again, driven by the player
 * through the two hooks installed in LessonWindows. Show hands the text to the window procedure in
 * g_text, and the procedure hands the dialog back in g_window, which Close compares before it
 * touches anything.
 */
#include "lesson/lesson_database_window.h"

#include <algorithm>
#include <string>

#include "platform/dialog.h"

namespace {

void* g_host = nullptr;
// The one window up, from its initialisation until it ends: the trainee may
// close it before the player does.
PlatformDialog* g_window = nullptr;
std::string g_text;

intptr_t WindowProc(PlatformDialog* d, unsigned message, intptr_t w, intptr_t) {
  if (message == PLATFORM_DLG_INIT) {
    g_window = d;
    d->SetItemText(kDatabaseWindowText, g_text.c_str());
    return 1;
  }
  if (message != PLATFORM_DLG_COMMAND) return 0;
  if (w == kDatabaseWindowOk || w == 2) {
    // Forgotten before it ends, so a later Close with the same pointer finds no match and leaves
    // the ended dialog alone.
    if (g_window == d) g_window = nullptr;
    d->End(0);
  }
  return 1;
}

void Close(void* window) {
  if (!window || window != g_window) return;  // already closed by the trainee
  PlatformDialog* d = g_window;
  g_window = nullptr;
  d->End(0);
}

void* Show(const char* text, bool okButton) {
  Close(g_window);
  // Set before the dialog runs, since its initialisation takes the text from here.
  g_text = text ? text : "";
  const int lines = 1 + static_cast<int>(std::count(g_text.begin(), g_text.end(), '\n'));
  PlatformDialogTemplate t;
  t.caption = kDatabaseWindowCaption;
  t.width = 440;
  const int textHeight = 20 * lines + 20;
  // Two lines of text are 60 high, so the window is 70 high, or 110 with the button.
  t.height = textHeight + (okButton ? 50 : 10);
  PlatformDialogItem item;
  item.kind = PlatformDialogItem::TEXT;
  item.id = kDatabaseWindowText;
  item.rect = {10, 10, t.width - 10, 10 + textHeight};
  t.items.push_back(item);
  if (okButton) {
    PlatformDialogItem ok;
    ok.kind = PlatformDialogItem::BUTTON;
    ok.id = kDatabaseWindowOk;
    ok.text = "OK";
    ok.isDefault = true;
    ok.rect = {t.width / 2 - 45, t.height - 38, t.width / 2 + 45, t.height - 10};
    t.items.push_back(ok);
  }
  if (!PlatformRunDialog(t, g_host, &WindowProc, 0, false)) g_window = nullptr;
  return g_window;
}

}  // namespace

void LessonDatabaseWindowsInstall(LessonWindows* windows, void* host) {
  g_host = host;
  windows->showDatabaseWindow = &Show;
  windows->closeDatabaseWindow = &Close;
}

void LessonDatabaseWindowsCloseAll() { Close(g_window); }
