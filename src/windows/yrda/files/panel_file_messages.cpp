/*
 * Formats a message from its printf arguments and hands the finished text to YRDAmessage, which
 * shows it.
 */
#include "windows/yrda/files/panel_file_messages.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "exec/text_format.h"
#include "windows/yrda/core/messages.h"

void YRDAmessagef(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = TextFormatV(format, args);
  va_end(args);
  YRDAmessage(text.c_str());
}
