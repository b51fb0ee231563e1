#pragma once
// Fields of the database files' text lines: splitting at the delimiters,
// strict number and position parsing, and bounded copies into the fixed text
// fields of the records.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Fields of a text line: runs of delimiters separate them.
struct NdbFields {
  static constexpr size_t kMax = 24;
  std::string_view f[kMax];
  size_t n = 0;
  std::string_view operator[](size_t i) const { return i < n ? f[i] : std::string_view(); }
  // An optional trailing field is absent when missing or starting with '_'.
  bool Present(size_t i) const { return i < n && !f[i].empty() && f[i][0] != '_'; }
};
void NdbSplit(std::string_view line, NdbFields* out);

bool NdbParseFloat(std::string_view s, float* v);
bool NdbParseInt(std::string_view s, int32_t* v);
bool NdbParseCount(std::string_view s, uint32_t* v);
// A position field; one character gives the missing position.
bool NdbParsePosition(std::string_view s, float* v);
// A float whose one-character form means empty (then fallback).
bool NdbParseOptional(std::string_view s, float fallback, float* v);

// A region code of the vendor's width into a 3-byte field.
void NdbPutRegion(char (&field)[3], std::string_view s);
// At most max characters of s into a field, terminated when room is left.
template <size_t N>
void NdbPutText(char (&field)[N], std::string_view s, size_t max) {
  std::memset(field, 0, N);
  const size_t n = std::min({s.size(), max, N});
  if (n) std::memcpy(field, s.data(), n);  // an empty view may have no data at all
}

// Text fields of binary record images are zero-terminated within the field,
// whatever the file held.
template <size_t N>
void NdbTerminate(char (&field)[N]) {
  field[N - 1] = '\0';
}

// A fixed-width text of a binary entry as a view up to its first zero.
inline std::string_view NdbEntryText(const char* p, size_t n) {
  size_t len = 0;
  while (len < n && p[len]) ++len;
  return std::string_view(p, len);
}
