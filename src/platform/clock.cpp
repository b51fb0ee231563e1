/*
 * Reads milliseconds from a replaceable source, or from the steady clock when none is set.
 */
#include "platform/clock.h"

#include <chrono>

namespace {
PlatformClockSource g_source = nullptr;

uint32_t SteadyMs() {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // Keeps the low 32 bits, so the count wraps about every 49.7 days.
  return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}
}  // namespace

uint32_t PlatformClockMs() { return g_source ? g_source() : SteadyMs(); }

void PlatformBeginTimerResolution(unsigned) {}
void PlatformEndTimerResolution(unsigned) {}

PlatformClockSource PlatformSetClockSource(PlatformClockSource source) {
  const PlatformClockSource previous = g_source;
  g_source = source;
  return previous;
}
