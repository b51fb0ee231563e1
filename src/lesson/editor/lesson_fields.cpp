/*
 * Turns typed text into 32-bit integers and tells whether text would pass as a number. Reading and
 * checking are separate: the parser returns a value for whatever it is given, so a caller that
 * must refuse bad text has to ask a check first.
 */
#include "lesson/editor/lesson_fields.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

int32_t LessonParseInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  const int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Clamping after each digit keeps the next multiplication by ten within 64 bits. The limit is
    // one above the 32-bit maximum, so "-2147483648" still comes out exact.
    if (value > limit) value = limit;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) value = std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

namespace {

// The view points into text, so that string must outlive it.
std::string_view Trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return std::string_view(text).substr(first, last - first);
}

}  // namespace

bool LessonIsInt(const std::string& text) {
  std::string_view t = Trimmed(text);
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.remove_prefix(1);
  if (t.empty()) return false;
  for (char c : t)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool LessonIsNumber(const std::string& text) {
  std::string_view t = Trimmed(text);
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The end must be reached, so "1.5x" fails; isfinite refuses "inf" and "nan", which from_chars
  // accepts.
  return !t.empty() && error == std::errc() && end == t.data() + t.size() && std::isfinite(value);
}
