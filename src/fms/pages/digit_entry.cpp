// A whole number a page takes as digits alone.
#include "fms/pages/digit_entry.h"

#include <cstdlib>
#include <cstring>

bool ReadDigits(const char* text, size_t digits, int32_t most, int32_t* value) {
  const size_t n = std::strlen(text);
  if (n == 0 || n > digits) return false;
  for (size_t i = 0; i < n; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  const long v = std::strtol(text, nullptr, 10);
  if (v > most) return false;
  *value = static_cast<int32_t>(v);
  return true;
}
