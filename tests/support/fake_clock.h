#pragma once
// Replaces the millisecond clock while it lives; time moves only when told.
#include <cstdint>

#include "platform/clock.h"

class FakeClock {
 public:
  explicit FakeClock(uint32_t start = 1000);
  ~FakeClock();
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  void Advance(uint32_t ms) { s_now += ms; }
  void Set(uint32_t ms) { s_now = ms; }
  uint32_t Now() const { return s_now; }

 private:
  static uint32_t Read() { return s_now; }
  static inline uint32_t s_now = 0;
  PlatformClockSource m_previous;
};
