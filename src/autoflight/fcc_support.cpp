// Sensor validity, the power gate of the published block, the mode hand-over
// and the beam capture test.
#include <cmath>
#include <cstring>

#include "autoflight/csapfcc.h"
#include "autoflight/fcc_constants.h"
#include "lib/physical_constants.h"

// Derives the sensor fault flag, blanks most of the output block when the computer or its mode
// panel has no power, takes over another computer's mode state through FccLink, and decides
// whether a beam may be captured now. In the fault flag a bad radio height counts only during a
// dual approach, and heading fails only when the main and standby sources both lack a value.
// CaptureTest changes no state.
void CSAPFCC::CheckSensors() {
  const FccInputBlock& i = in;
  sensorsInvalid = (dualApproach && !FccRadioHeightValid(i.radioAltitude)) ||
                   (FccIsNoValue(i.heading) && FccIsNoValue(i.headingStandby)) || !i.irusValid ||
                   FccIsNoAltitude(i.pressureAltitude) || FccIsNoAltitude(i.altitude) ||
                   FccIsNoVs(i.verticalSpeed) || FccIsNoAltitude(i.verticalSpeed) || FccIsNoValue(i.cas) ||
                   FccIsNoValue(i.tas) || FccIsNoValue(i.mach);
}

void CSAPFCC::ClearOutputsWhenOff() {
  if (in.powered && in.mcpPowered) {
    output.failureItem1Active = in.failureItem1Active;
    return;
  }
  // Byte ranges [from, to) that an unpowered computer leaves as they are.
  static constexpr size_t kKept[][2] = {{0, 2},     {6, 7},     {13, 14},
                                        {15, 16},   {22, 23},   {27, 37},
                                        {236, 238}, {241, 242}, {282, sizeof(CSAPFCCOutput)}};
  // The whole block is saved first because the memset also wipes the ranges that must survive. The
  // ranges are raw byte offsets, so a change to the layout of CSAPFCCOutput means revising them.
  CSAPFCCOutput kept;
  std::memcpy(&kept, &output, sizeof output);
  auto* bytes = reinterpret_cast<unsigned char*>(&output);
  const auto* keptBytes = reinterpret_cast<const unsigned char*>(&kept);
  std::memset(bytes, 0, sizeof output);
  for (const auto& r : kKept) std::memcpy(bytes + r[0], keptBytes + r[0], r[1] - r[0]);
  output.fdPitchBar = kFccBarCleared;
  output.fdRollBar = kFccBarCleared;
}

void CSAPFCC::VnavSubModes(uint8_t* path, uint8_t* speed, uint8_t* level) const {
  *path = vnavPathSub;
  *speed = vnavSpeedSub;
  *level = vnavLevelSub;
}

void CSAPFCC::CopyModeState(const FccLink& source) {
  modes = source.Modes();
  prevIosTakeoffFlag = source.PrevIosTakeoffFlag();
  source.VnavSubModes(&vnavPathSub, &vnavSpeedSub, &vnavLevelSub);
  altCaptureTarget = source.AltCaptureTarget();
  // A VOR course is taken over only where this computer could capture it.
  if (modes.vorMode.engaged && !vorCaptureOk) {
    modes.vorMode.engaged = 0;
    modes.vorMode.armed = 1;
  }
}

bool CSAPFCC::CaptureTest(double course, double a, double y, double bankLimit) const {
  const double v = FccIsNoValue(in.groundSpeed) ? kFccCaptureDefaultSpeed : in.groundSpeed;
  const double b = bankLimit < kFccCaptureMinBank ? kFccCaptureMinBank : bankLimit;
  const double radius = v * v / (std::tan(b * kDegToRad) * kFccGravity);  // NM
  double b2 = bankLimit - kFccCaptureBankOffset;
  if (b2 > 10.0) b2 = 10.0;
  const double lead = v * kFccKnotsToNmPerSecond *
                      (kFccCaptureReaction + b2 * in.tunables.captureLeadGain * kFccCaptureRollIn);  // NM
  // Course on track gives -90 degrees, so both terms vanish and the distance is zero; a
  // right-angle intercept gives 0, hence radius plus lead; an opposite course gives twice the
  // radius. Differences above 180 need no wrapping: 350 gives the same distance as 10.
  const double delta = (std::fabs(course - in.track) - 90.0) * kDegToRad;
  const double turn = radius * (1.0 + std::sin(delta));
  const double captureDistance = std::fabs(std::cos(delta)) * lead + turn;
  const double absA = std::fabs(a);
  // Distance matters only while the size of a lies strictly between the two limits; outside them
  // the test passes whatever y is.
  return !(absA > kFccCaptureBeamLow && absA < kFccCaptureBeamHigh && std::fabs(y) > captureDistance);
}
