#pragma once
// Fixed-length text fields: char arrays that always hold a terminator.
// Copies are bounded by the destination and never overflow on long input.
#include <cstddef>
#include <cstring>
#include <string_view>

// Copies at most size - 1 characters of src and terminates. Returns the number
// of characters copied. A null src copies nothing; a size of 0 writes nothing.
inline size_t TextCopy(char* dst, size_t size, std::string_view src) {
  if (!dst || size == 0) return 0;
  const size_t n = src.size() < size - 1 ? src.size() : size - 1;
  if (n) std::memcpy(dst, src.data(), n);
  dst[n] = '\0';
  return n;
}
inline size_t TextCopy(char* dst, size_t size, const char* src) {
  return TextCopy(dst, size, src ? std::string_view(src) : std::string_view());
}
template <size_t N>
size_t TextCopy(char (&dst)[N], std::string_view src) {
  return TextCopy(dst, N, src);
}
template <size_t N>
size_t TextCopy(char (&dst)[N], const char* src) {
  return TextCopy(dst, N, src);
}

// The text of a field that may lack its terminator (read from a file):
// stops at the first NUL or at the field's end.
template <size_t N>
std::string_view TextView(const char (&field)[N]) {
  size_t n = 0;
  while (n < N && field[n]) ++n;
  return std::string_view(field, n);
}

inline char TextUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// ASCII case-insensitive comparison: <0, 0, >0 like strcmp. Null reads as "".
inline int TextCompareNoCase(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const unsigned char ca = static_cast<unsigned char>(TextUpper(a[i]));
    const unsigned char cb = static_cast<unsigned char>(TextUpper(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
inline bool TextEqualNoCase(std::string_view a, std::string_view b) { return TextCompareNoCase(a, b) == 0; }
inline bool TextEqualNoCase(const char* a, const char* b) {
  return TextCompareNoCase(a ? a : "", b ? b : "") == 0;
}
