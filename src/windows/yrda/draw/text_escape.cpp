/*
 * Converts text to and from the escaped form of panel files. Both directions fill the caller's
 * buffer, end it with a terminator and return 1 even when the text was cut; a null text counts as
 * empty, and without a buffer nothing is written.
 */
#include <cstring>

#include "windows/yrda/draw/text_lines.h"

namespace {

// The two characters after the backslash, or 0 for a character kept as it is.
char EscapeOf(char c) {
  switch (c) {
    case '\r':
      return 'r';
    case '\n':
      return 'n';
    case ',':
      return '<';
    case ':':
      return ';';
    case '\t':
      return 't';
    default:
      return 0;
  }
}

}  // namespace

int32_t YRDAtextEscape(const char* text, char* out, size_t outSize) {
  if (!out || outSize == 0) return 1;
  size_t n = 0;
  for (const char* p = text ? text : ""; *p; ++p) {
    const char e = EscapeOf(*p);
    const size_t need = e ? 2 : 1;
    // A pair is never split: with outSize 4, "ab," becomes "ab", because the two characters for
    // the comma no longer fit before the terminator.
    if (n + need > outSize - 1) break;
    if (e) {
      out[n++] = '\\';
      out[n++] = e;
    } else {
      out[n++] = *p;
    }
  }
  out[n] = '\0';
  return 1;
}

int32_t YRDAtextUnescape(const char* text, char* out, size_t outSize) {
  if (!out || outSize == 0) return 1;
  size_t n = 0;
  const char* p = text ? text : "";
  while (*p && n < outSize - 1) {
    // The tests stop at the first mismatch, so nothing past the terminator is read.
    if (p[0] == '\\' && p[1] == 'r' && p[2] == '\\' && p[3] == 'n') {
      // CR and LF go out together or not at all.
      if (n + 2 > outSize - 1) break;
      out[n++] = '\r';
      out[n++] = '\n';
      p += 4;
      continue;
    }
    if (p[0] == '\\' && (p[1] == '<' || p[1] == ';' || p[1] == 't')) {
      out[n++] = p[1] == '<' ? ',' : p[1] == ';' ? ':' : '\t';
      p += 2;
      continue;
    }
    out[n++] = *p++;
  }
  out[n] = '\0';
  return 1;
}
