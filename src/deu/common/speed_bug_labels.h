#pragma once
// The labels a pilot reads on the speed bugs that the unit sets from the
// flaps-40 reference speed (docs/display-electronics.md), shared by the
// speed tape and the round airspeed dial.
#include <cstdint>

// Flap manoeuvre bugs by kind: each names the flap setting it belongs to,
// the speed to fly before selecting the next setting up; kinds 1-6 stand at
// the flaps-40 speed plus 70, 50, 30, 30, 20 and 10 kt.
inline constexpr const char* kDeuFlapBugLabels[7] = {"", "UP", "1", "5", "10", "15", "25"};
// Kind 0 has no bug (nullptr); any kind past the table takes the last label.
inline const char* DEUflapBugLabel(int32_t kind) {
  if (kind == 0) return nullptr;
  return kind > 0 && kind < 6 ? kDeuFlapBugLabels[kind] : kDeuFlapBugLabels[6];
}

// The low-altitude speed: the flaps-40 reference speed plus 5 kt.
inline constexpr const char* kDeuLowAltitudeSpeedLabel = "40+5";
