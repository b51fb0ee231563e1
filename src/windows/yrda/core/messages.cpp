/*
 * Formats message texts of any length; the overloads with arguments all end in the plain-text
 * YRDAmessage, which shows the box.
 */
#include "windows/yrda/core/messages.h"

#include <cstdio>
#include <vector>

#include "platform/message_box.h"

namespace {

template <typename... T>
std::string Format(const char* format, T... arguments) {
  // This call only measures: "%d" with 2000 gives 4, so the buffer gets 5 bytes, the last for the
  // terminator.
  const int n = std::snprintf(nullptr, 0, format, arguments...);
  if (n < 0) return format;
  std::vector<char> text(static_cast<size_t>(n) + 1);
  std::snprintf(text.data(), text.size(), format, arguments...);
  return std::string(text.data(), static_cast<size_t>(n));
}

}  // namespace

void YRDAmessage(const char* text) {
  PlatformMessageBox(nullptr, text, kYrdaCaption, MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
}

void YRDAmessage(const char* format, const char* argument) {
  // A null argument becomes empty text, since %s needs a valid string.
  YRDAmessage(Format(format, argument ? argument : "").c_str());
}

void YRDAmessage(const char* format, int argument) { YRDAmessage(Format(format, argument).c_str()); }

void YRDAmessage(const char* format, const char* first, const char* second) {
  YRDAmessage(Format(format, first ? first : "", second ? second : "").c_str());
}
