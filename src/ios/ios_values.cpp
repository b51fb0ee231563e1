/*
 * Turns field text into numbers and numbers into text, and does the rounding and pressure
 * conversion between them. IosFieldNumber looks at how a text begins and hands it to the integer
 * or the real reader, while the two print functions put a settings format through IosFormatValid
 * before snprintf sees it. Nothing is kept between calls, and input that fails a check gives a
 * fallback (0, "%d" or "%g") instead of an error.
 */
#include "ios/ios_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

// The cut is toward zero on both sides: 2.5 gives 3, -2.5 gives -2 and -2.7 also gives -2.
double IosRound(double v) { return std::trunc(std::trunc((v + 0.5) / 1.0) * 1.0); }

// The half and the divisor take v's sign, so -2.5 becomes -3.0 / -1.0 = 3, then -3.
double IosSignedRound(double v) {
  const double s = v < 0.0 ? -1.0 : 1.0;
  return std::trunc((v + s * 1.0 / 2.0) / (s * 1.0)) * (s * 1.0);
}

int64_t IosFieldInteger(double v) {
  // NaN would pass through the clamp, and casting it to an integer is undefined; infinity gives 0
  // too, not a limit.
  if (!std::isfinite(v)) return 0;
  return static_cast<int64_t>(std::clamp(IosRound(v), -2147483648.0, 2147483647.0));
}

IosPressure IosPressureFrom(IosPressureUnit unit, double v) {
  IosPressure p{};
  switch (unit) {
    case IosPressureUnit::kInHg:
      p.inHg = v;
      p.hPa = IosRound(v * kIosInHgToHpa);
      p.pa = IosRound(v * kIosInHgToPa);
      break;
    case IosPressureUnit::kHpa:
      p.hPa = v;
      p.inHg = v * kIosHpaToInHg;
      // Pa comes from the unrounded inches: 1013 hPa is about 29.91387 inHg, which gives 101300
      // Pa.
      p.pa = IosRound(p.inHg * kIosInHgToPa);
      break;
    case IosPressureUnit::kPa:
      p.pa = v;
      p.inHg = v * kIosPaToInHg;
      p.hPa = IosRound(p.inHg * kIosInHgToHpa);
      break;
  }
  return p;
}

int32_t IosLeadingInt(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  int64_t v = 0;
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Capping at 2147483648 on each digit keeps v * 10 within int64 for a text of any length, and
  // that one past the int32 maximum lets -2147483648 through.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    v = std::min(v * 10 + (text[i] - '0'), kMax + 1);
  if (negative) return static_cast<int32_t>(-std::min(v, kMax + 1));
  return static_cast<int32_t>(std::min(v, kMax));
}

double IosLeadingReal(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return 0.0;
  // from_chars takes a minus but no plus.
  if (text[i] == '+') ++i;
  double v = 0.0;
  const auto r = std::from_chars(text.data() + i, text.data() + text.size(), v);
  return r.ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

double IosFieldNumber(const std::string& text) {
  const auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  if (!(digit(0) || (!text.empty() && text[0] == '-' && digit(1)))) return 0.0;
  // The point decides the reader: "1.0e3" reads as 1000, but "1e3" stops at the e and reads as 1.
  if (text.find('.') != std::string::npos) return IosLeadingReal(text);
  return IosLeadingInt(text);
}

bool IosIsNumberText(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return true;
  bool point = false;
  for (size_t k = i; k < text.size(); ++k) {
    const char c = text[k];
    if (c >= '0' && c <= '9') continue;
    if ((c == '-' || c == '+') && k == i) continue;
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    return false;
  }
  return true;
}

bool IosFormatValid(const std::string& f, char kind) {
  if (f.size() > 31) return false;
  int conversions = 0;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') continue;
    if (i + 1 < f.size() && f[i + 1] == '%') {
      ++i;
      continue;
    }
    ++i;
    while (i < f.size() && (f[i] == '-' || f[i] == '+' || f[i] == ' ' || f[i] == '0' || f[i] == '#')) ++i;
    const auto digits = [&] {
      size_t n = 0;
      while (i < f.size() && f[i] >= '0' && f[i] <= '9') ++i, ++n;
      return n;
    };
    if (digits() > 2) return false;
    if (i < f.size() && f[i] == '.') {
      ++i;
      if (digits() > 2) return false;
    }
    if (i >= f.size()) return false;
    const char c = f[i];
    // The letter must follow the precision directly, so "%ld" and "%*d" fail: they ask snprintf
    // for other arguments than the one passed.
    const bool ok = kind == 'd' ? (c == 'd' || c == 'i') : (c == 'f' || c == 'e' || c == 'g');
    if (!ok) return false;
    ++conversions;
  }
  return conversions == 1;
}

std::string IosPrintInt(const std::string& format, int64_t v) {
  const int32_t n = static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  char text[96];
  std::snprintf(text, sizeof text, IosFormatValid(format, 'd') ? format.c_str() : "%d", n);
  return text;
}

std::string IosPrintReal(const std::string& format, double v) {
  char text[96];
  // A width of two digits and a huge value still fit: snprintf cuts.
  std::snprintf(text, sizeof text, IosFormatValid(format, 'f') ? format.c_str() : "%g", v);
  return text;
}
