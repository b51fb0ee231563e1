#pragma once
// Millisecond clock of the frame timing. Differences between two readings are
// taken as unsigned 32-bit values, so a wrap of the counter costs nothing.
#include <cstdint>

uint32_t PlatformClockMs();

// Frame timing asks for a 1 ms timer resolution for the whole run; Linux timers
// already have it, so these only keep the request balanced.
void PlatformBeginTimerResolution(unsigned ms);
void PlatformEndTimerResolution(unsigned ms);

// Test seam: replaces the clock source; null restores the real clock.
// Returns the previous source.
using PlatformClockSource = uint32_t (*)();
PlatformClockSource PlatformSetClockSource(PlatformClockSource source);
