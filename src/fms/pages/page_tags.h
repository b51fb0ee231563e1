#pragma once
// Tag data that pages hand the page engine in one common form: a text, and
// a time of day.
#include <cstdint>
#include <cstring>

#include "fms/cdu/smcdu.h"

// The time form byte of a time of day shown as hhmm.mZ.
constexpr uint8_t kTagTimeTenths = 4;

// A text, with its terminating zero.
inline void SetTagText(SMcdu& cdu, int tag, int variant, const char* text) {
  cdu.SetTag(tag, static_cast<uint8_t>(variant), text, static_cast<int>(std::strlen(text)) + 1);
}

// A time of day (s) as hhmm.mZ, in the tag's variant 2.
inline void SetTagTime(SMcdu& cdu, int tag, float seconds) {
  uint8_t data[5];
  std::memcpy(data, &seconds, 4);
  data[4] = kTagTimeTenths;
  cdu.SetTag(tag, 2, data, sizeof data);
}
