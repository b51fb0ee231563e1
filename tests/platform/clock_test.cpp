/*
 * Checks that the clock advances with real time and that its source can be swapped and put back.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

uint32_t Fixed() { return 0xFFFFFFF0u; }

TEST(PlatformClock, AdvancesInMillisecondsAndCanBeReplaced) {
  const uint32_t a = PlatformClockMs();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const uint32_t b = PlatformClockMs();
  // Unsigned subtraction stays right if the counter wraps; 4 allows for rounding.
  EXPECT_GE(static_cast<uint32_t>(b - a), 4u);

  const PlatformClockSource previous = PlatformSetClockSource(&Fixed);
  EXPECT_EQ(PlatformClockMs(), 0xFFFFFFF0u);
  EXPECT_EQ(PlatformSetClockSource(previous), &Fixed);
  EXPECT_NE(PlatformClockMs(), 0xFFFFFFF0u);
}

}  // namespace
