#pragma once
// The two tag-data records the speed pages hand the page engine, in their
// snapshot records: a speed pair (speed, Mach, speed attribute, Mach
// attribute, a third byte) and an altitude constraint (altitude, speed, a
// byte never written, the constraint kind, altitude attribute, speed
// attribute, second altitude). Raw little-endian bytes, as the engine takes
// them.
#include <cstdint>

using SpeedRecord = uint8_t[11];
using ConstraintRecord = uint8_t[16];

void SnapSpeedRecord(SpeedRecord& record);
void SnapConstraintRecord(ConstraintRecord& record);
