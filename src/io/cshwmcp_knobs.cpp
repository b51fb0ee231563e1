// The mode control panel model's knob rules and window texts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "io/cshwmcp.h"

namespace {

// Whatever the count, the V/S wheel reaches a limit of its range within this
// many steps; more would change nothing.
constexpr int64_t kVsStepsAcrossRange = (kMcpVsMax - kMcpVsMin) / kMcpVsSmallStep + 1;

// Nearest integer, halves away from zero, held to the int range.
int64_t RoundHalfAway(double v) {
  if (!std::isfinite(v)) return 0;
  v = std::clamp(v, -1e15, 1e15);
  return static_cast<int64_t>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

// Writes value into a window of width characters, right-aligned, with
// leading zeros or spaces. A value wider than the window is held to the
// widest that fits, so no text runs past its field.
void WriteNumber(char* field, int width, int64_t value, bool zeros) {
  int64_t most = 1;
  for (int i = 0; i < width; ++i) most *= 10;
  --most;
  const int64_t least = -(most / 10);
  value = std::clamp(value, least, most);
  char text[32];
  std::snprintf(text, sizeof text, zeros ? "%0*lld" : "%*lld", width, static_cast<long long>(value));
  std::memcpy(field, text, static_cast<size_t>(width));
}

void Blank(char* field, int width) { std::memset(field, ' ', static_cast<size_t>(width)); }

}  // namespace

void CSHWMCP::TurnCourse(int32_t& course, int32_t n) {
  // Any count lands within 0 to 359: a hardware encoder may report a jump of
  // thousands.
  int64_t c = (static_cast<int64_t>(course) + n) % 360;
  if (c < 0) c += 360;
  course = static_cast<int32_t>(c);
}

int32_t CSHWMCP::IasCeiling() const {
  const double v = in.iasCeilingSource;
  // An air-data computer without data reports a marker below the floor.
  if (std::isfinite(v) && v > kMcpIasFloor && v < kMcpIasCeilingBound) return static_cast<int32_t>(v);
  return kMcpIasDefaultCeiling;
}

float CSHWMCP::MachCeiling() const {
  const double v = in.machCeilingSource;
  if (std::isfinite(v) && v > kMcpMachFloor && v < kMcpMachCeilingBound) return static_cast<float>(v);
  return kMcpMachDefaultCeiling;
}

void CSHWMCP::TurnSpeed(int32_t n) {
  knobEvents = static_cast<int16_t>(knobEvents | (n > 0 ? kMcpSpeedUp : kMcpSpeedDown));
  if (machMode) {
    machCeiling = MachCeiling();
    double mach = static_cast<double>(selectedMach) + static_cast<double>(n) * kMcpMachStep;
    if (!(mach <= machCeiling)) mach = machCeiling;  // also a target that is no number
    if (mach < kMcpMachFloor) mach = kMcpMachFloor;
    selectedMach = static_cast<float>(mach);
  } else {
    int64_t ias = static_cast<int64_t>(selectedIas) + n;
    const int32_t ceiling = IasCeiling();
    if (ias > ceiling) ias = ceiling;
    if (ias < kMcpIasFloor) ias = kMcpIasFloor;
    selectedIas = static_cast<int32_t>(ias);
  }
}

void CSHWMCP::TurnHeading(int32_t n) {
  knobEvents = static_cast<int16_t>(knobEvents | (n > 0 ? kMcpHeadingUp : kMcpHeadingDown));
  int64_t h = static_cast<int64_t>(selectedHeading) + n;
  // 0 and 360 both stay: north shows as 360 when reached from the right.
  if (h > 360) h %= 360;
  if (h < 0) h = h % 360 + 360;
  selectedHeading = static_cast<int32_t>(h);
}

void CSHWMCP::TurnAltitude(int32_t n) {
  knobEvents = static_cast<int16_t>(knobEvents | (n > 0 ? kMcpAltitudeUp : kMcpAltitudeDown));
  const int64_t a = static_cast<int64_t>(selectedAltitude) + static_cast<int64_t>(kMcpAltitudeStep) * n;
  selectedAltitude = static_cast<int32_t>(std::clamp<int64_t>(a, 0, kMcpAltitudeMax));
}

void CSHWMCP::TurnVerticalSpeed(int32_t n) {
  knobEvents = static_cast<int16_t>(knobEvents | (n >= 0 ? kMcpVsUp : kMcpVsDown));
  const int direction = n >= 0 ? 1 : -1;
  const int64_t steps = std::min<int64_t>(std::llabs(static_cast<int64_t>(n)), kVsStepsAcrossRange);
  int64_t vs = std::clamp<int64_t>(selectedVs, kMcpVsMin, kMcpVsMax);
  for (int64_t i = 0; i < steps; ++i) {
    const int sign = vs >= 0 ? 1 : -1;
    const int64_t magnitude = std::llabs(vs);
    const bool small = magnitude < kMcpVsSmallBelow || (magnitude == kMcpVsSmallBelow && direction != sign);
    vs += direction * (small ? kMcpVsSmallStep : kMcpVsLargeStep);
    vs = std::clamp<int64_t>(vs, kMcpVsMin, kMcpVsMax);
  }
  selectedVs = static_cast<int32_t>(vs);
}

void CSHWMCP::WriteWindows() {
  CIO_MCP& b = *block;
  if (courseLBlank) {
    Blank(b.courseLWindow, kMcpCourseWindowChars);
  } else {
    WriteNumber(b.courseLWindow, kMcpCourseWindowChars, courseL, true);
  }
  if (courseRBlank) {
    Blank(b.courseRWindow, kMcpCourseWindowChars);
  } else {
    WriteNumber(b.courseRWindow, kMcpCourseWindowChars, courseR, true);
  }
  // The speed window: Mach in Mach mode, else IAS; blanking also clears Mach shown.
  const bool blank = machMode ? machBlank : iasBlank;
  if (blank) {
    Blank(b.speedWindow, kMcpSpeedWindowChars);
    b.machShown = 0;
    speedWindowKind = ' ';
  } else if (machMode) {
    WriteNumber(b.speedWindow, kMcpSpeedWindowChars,
                std::max<int64_t>(0, RoundHalfAway(static_cast<double>(selectedMach) * 1000.0)), false);
    b.machShown = 1;
    speedWindowKind = 'M';
  } else {
    WriteNumber(b.speedWindow, kMcpSpeedWindowChars, selectedIas, false);
    b.machShown = 0;
    speedWindowKind = 'I';
  }
  if (headingBlank) {
    Blank(b.headingWindow, kMcpHeadingWindowChars);
  } else {
    WriteNumber(b.headingWindow, kMcpHeadingWindowChars, selectedHeading, true);
  }
  if (altitudeBlank) {
    Blank(b.altitudeWindow, kMcpAltitudeWindowChars);
  } else {
    WriteNumber(b.altitudeWindow, kMcpAltitudeWindowChars, selectedAltitude, false);
  }
  if (vsBlank) {
    Blank(b.vsWindow, kMcpVsWindowChars);
    vsSign = ' ';
  } else {
    // The magnitude in the last four places; the first is the sign code.
    constexpr int64_t kMostShown = 9999;  // ft/min: four digits after the sign code
    WriteNumber(b.vsWindow, kMcpVsWindowChars,
                std::min<int64_t>(std::llabs(static_cast<int64_t>(selectedVs)), kMostShown), false);
    vsSign = selectedVs >= 0 ? kMcpVsSignUp : kMcpVsSignDown;
    b.vsWindow[0] = vsSign;
  }
}
