/*
 * Hands a text to the platform's message box with the library's fixed caption and style.
 */
#include "windows/yrda/messages.h"

#include "platform/message_box.h"

void YRDAmessage(const char* text) {
  PlatformMessageBox(nullptr, text, kYrdaCaption, MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
}
