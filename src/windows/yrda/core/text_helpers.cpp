/*
 * Trims text in place and takes the file stem from a path, the latter through a view that leaves
 * the path unchanged.
 */
#include "windows/yrda/core/text_helpers.h"

#include <string_view>

#include "exec/fixed_text.h"

void YRDAstrTrim(char* text) {
  if (!text) return;
  const char* from = text;
  while (*from == ' ' || *from == '\t') ++from;
  char* to = text;
  while (*from && *from != '\r' && *from != '\n') *to++ = *from++;
  *to = '\0';
}

void YRDAfileStem(const char* path, char* output, size_t outputSize) {
  if (!output || outputSize == 0) return;
  std::string_view p = path ? std::string_view(path) : std::string_view();
  const size_t slash = p.find_last_of("\\/");
  if (slash != std::string_view::npos) p.remove_prefix(slash + 1);
  // Searched after the folder is gone, so dots in folder names do not count; c.d.e gives c.d.
  const size_t dot = p.rfind('.');
  if (dot != std::string_view::npos) p = p.substr(0, dot);
  TextCopy(output, outputSize, p);
}
