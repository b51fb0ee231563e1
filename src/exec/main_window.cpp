/*
 * Holds the main window's handle and the command line, and shows message boxes that are owned by
 * that window and forced system-modal.
 */
#include "exec/main_window.h"

#include "exec/command_line.h"
#include "platform/message_box.h"

void* XEQMainWindow = nullptr;
std::vector<std::string> XEQCommandLine;

int XEQMessageBox(const char* text, const char* caption, unsigned style) {
  if (!XEQMainWindow) return 0;
  return PlatformMessageBox(XEQMainWindow, text, caption, style | MB_SYSTEMMODAL);
}

void XEQlibraryReport(const char* text, const char* caption) {
  XEQMessageBox(text, caption, MB_OK | MB_ICONINFORMATION);
}
