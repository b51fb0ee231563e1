/*
 * Cuts a database text line into fields and turns single fields into numbers, counts, positions
 * and region codes. NdbSplit hands out views into the caller's line, so the line must outlive
 * them. The number and position parsers refuse a field with unread characters at its end and write
 * the target only on success, so a caller's default survives a false return.
 */
#include "ndb/text_fields.h"

#include <charconv>
#include <cstring>

#include "ndb/file_format.h"
#include "ndb/records.h"
#include "ndb/store.h"

namespace {
// kNdbDelimiters as a table of the 256 byte values; a zero byte is none.
struct Delimiters {
  bool is[256] = {};
  constexpr Delimiters() {
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
    for (const char* d = kNdbDelimiters; *d; ++d) is[static_cast<unsigned char>(*d)] = true;
  }
  bool operator()(char c) const { return is[static_cast<unsigned char>(c)]; }
};
constexpr Delimiters kDelimiter;
}  // namespace

// Delimiters in a row count as one, so an empty field has to be written as some placeholder to
// keep its column. Scanning stops after kMax fields and ignores the rest of the line.
void NdbSplit(std::string_view line, NdbFields* out) {
  out->n = 0;
  size_t i = 0;
  while (i < line.size() && out->n < NdbFields::kMax) {
    while (i < line.size() && kDelimiter(line[i])) ++i;
    if (i >= line.size()) break;
    const size_t start = i;
    while (i < line.size() && !kDelimiter(line[i])) ++i;
    out->f[out->n++] = line.substr(start, i - start);
  }
}

namespace {
// from_chars takes a minus sign but refuses a plus, so a leading plus is dropped first.
std::string_view Unsigned(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  return s;
}

// Results go through memcpy: the targets are often fields of packed records.
template <class T>
void Store(T* out, T value) {
  std::memcpy(static_cast<void*>(out), &value, sizeof value);
}
}  // namespace

bool NdbParseFloat(std::string_view s, float* v) {
  s = Unsigned(s);
  if (s.empty()) return false;
  float value = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  // The self-comparison is true just for NaN, which from_chars accepts as text.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || value != value) return false;
  Store(v, value);
  return true;
}

bool NdbParseInt(std::string_view s, int32_t* v) {
  s = Unsigned(s);
  if (s.empty()) return false;
  int32_t value = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  Store(v, value);
  return true;
}

bool NdbParseCount(std::string_view s, uint32_t* v) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty() || s.front() == '-') return false;
  uint32_t value = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  Store(v, value);
  return true;
}

bool NdbParseOptional(std::string_view s, float fallback, float* v) {
  if (s.size() == 1) {
    Store(v, fallback);
    return true;
  }
  return NdbParseFloat(s, v);
}

// After the hemisphere letter come two degree digits for N or S and three otherwise, two digits
// each of minutes and seconds, then optional hundredths. N47302550 gives 47 + 30/60 + 25/3600 +
// 50/360000, about 47.50708.
bool NdbParsePosition(std::string_view s, float* v) {
  if (s.size() == 1) {
    Store(v, kNdbMissingPosition);
    return true;
  }
  if (s.size() < 2) return false;
  const char hemi = s[0];
  const bool latitude = hemi == 'N' || hemi == 'S';
  const size_t degDigits = latitude ? 2 : 3;
  if (s.size() < 1 + degDigits + 4) return false;
  auto digits = [&](size_t at, size_t n, int* out) {
    *out = 0;
    for (size_t i = 0; i < n; ++i) {
      const char c = s[at + i];
      if (c < '0' || c > '9') return false;
      *out = *out * 10 + (c - '0');
    }
    return true;
  };
  int deg, min, sec;
  if (!digits(1, degDigits, &deg) || !digits(1 + degDigits, 2, &min) || !digits(3 + degDigits, 2, &sec))
    return false;
  float hundredths = 0;
  const std::string_view rest = s.substr(5 + degDigits);
  if (!rest.empty() && !NdbParseFloat(rest, &hundredths)) return false;
  if (min >= 60 || sec >= 60 || hundredths < 0 || hundredths >= 100) return false;
  float value = static_cast<float>(deg) + static_cast<float>(min) / 60.0f +
                static_cast<float>(sec) / 3600.0f + hundredths / 360000.0f;
  // The bound is tested before the sign is set, so one test serves both hemispheres.
  if (value > (latitude ? 90.0f : 180.0f)) return false;
  if (hemi == 'S' || hemi == 'W') value = -value;
  Store(v, value);
  return true;
}

// One character means no region and leaves the field all zero. A three-character code fills the
// field and leaves no terminator, so readers must bound their scan at 3.
void NdbPutRegion(char (&field)[3], std::string_view s) {
  const char vendor = NdbDatabase.vendor;
  NdbPutText(field, s.size() == 1 ? std::string_view() : s, vendor == 'A' || vendor == 'U' ? 3 : 2);
}
