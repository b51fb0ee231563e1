/*
 * Formats a message in two passes, the first only measuring its length, and shows it through
 * YRDAmessage; a text that is empty or fails to format gives an empty box.
 */
#include "windows/yrda/panel_file_messages.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "windows/yrda/messages.h"

void YRDAmessagef(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  YRDAmessage(text.c_str());
}
