/*
 * Formats in two vsnprintf passes, one to measure and one to write; an error or an empty result
 * gives an empty string.
 */
#include "exec/text_format.h"

#include <cstdio>

std::string TextFormatV(const char* format, va_list args) {
  va_list copy;
  // A va_list can be walked only once, so the measuring pass gets a copy.
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
  return text;
}

std::string TextFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = TextFormatV(format, args);
  va_end(args);
  return text;
}
