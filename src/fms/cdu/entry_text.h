#pragma once
// Character tests and text helpers of the entry parsers and the validation
// (inside the engine).
#include <cstring>
#include <string>

namespace cdu {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!IsDigit(c)) return false;
  return true;
}

// Digits, '.' and '-' only, and at least one digit.
inline bool IsNumberText(const std::string& s) {
  bool digit = false;
  for (char c : s) {
    if (IsDigit(c))
      digit = true;
    else if (c != '.' && c != '-')
      return false;
  }
  return digit;
}

// An entry as a string, never read past 64 characters.
inline std::string EntryString(const char* text) {
  return text ? std::string(text, strnlen(text, 64)) : std::string();
}

// Copies a part into a caller's text of size bytes, cut to fit.
inline void CopyOut(char* out, const std::string& s, size_t size = 25) {
  if (!out) return;
  const size_t n = s.size() < size - 1 ? s.size() : size - 1;
  std::memcpy(out, s.data(), n);
  out[n] = '\0';
}

}  // namespace cdu
