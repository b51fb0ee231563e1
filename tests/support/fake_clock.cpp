/*
 * Swaps in a hand-driven clock source and later restores the previous one.
 */
#include "support/fake_clock.h"

FakeClock::FakeClock(uint32_t start) : m_previous(PlatformSetClockSource(&FakeClock::Read)) { s_now = start; }

FakeClock::~FakeClock() { PlatformSetClockSource(m_previous); }
