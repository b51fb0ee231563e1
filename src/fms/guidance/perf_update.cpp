// The per-frame performance update: minimum speeds, take-off speeds and trim,
// reference and manoeuvre speeds, econ, long-range and fixed speeds,
// altitudes, the reduction-height crossing and the thrust limits.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "fms/guidance/cfmperf.h"
#include "fms/guidance/perf_inputs.h"

namespace {

int32_t Trunc(float v) { return PerfToInt(v); }

// Crossed upwards this frame: at or below the height last frame, above now.
bool CrossedUp(float previous, float height, float now) { return previous <= height && height < now; }

}  // namespace

// The latch blanks both published speeds on the ground and after lift-off until the copied height
// passes kPerfLatchHeight. The frame that releases it records the detent and writes no output, so
// the published values stay as they were for one more frame. Speeds computed here appear from the
// next airborne frame.
void CFMPERF::UpdateMinimumSpeeds() {
  float x = in.flapValueB, sheet = 0.0f;
  if (!in.flapLeverLow && in.flapValueBLow) {
    // With the lever out of its low position but the flap value still low, the table is entered
    // with the lever instead. The landing-range sheet is chosen only when this case does not
    // apply; otherwise sheet 0 is read.
    x = in.flapLever;
  } else if (in.flapValueB >= kPerfLandingRangeFlap) {
    sheet = in.landingRange;
  }
  if (PerfWeightPresent(in.grossWeight)) {
    minSpeedBase = Table(kTableMinSpeed, x, in.grossWeight, sheet);
    minSpeedScaled = minSpeedBase * kPerfMinSpeedScale;
  } else {
    minSpeedBase = minSpeedScaled = kPerfNoSpeed;
  }

  if (!in.onGround && !minSpeedLatch) {
    // Blanking hides minSpeedA only; minSpeedB is published regardless. A nonzero detent still
    // equal to the one held at latch release keeps minSpeedA blank, so it appears once the flaps
    // have moved. Detent 0 is exempt from that match but still subject to the detent floor.
    const bool blank = in.flapDetent < kPerfMinSpeedDetent ||
                       (in.flapDetent == minSpeedLatchValue && in.flapDetent != 0) ||
                       !PerfSpeedPresent(minSpeedBase);
    out.minSpeedA = blank ? kPerfNoSpeed : minSpeedBase * kPerfMinSpeedAirborneScale;
    out.minSpeedB = minSpeedScaled;
  } else if (minSpeedLatch && in.heightAboveGroundCopy > kPerfLatchHeight) {
    minSpeedLatch = 0;
    minSpeedLatchValue = in.flapDetent;
  } else {
    minSpeedLatch = 1;
    minSpeedLatchValue = in.flapDetent;
    out.minSpeedA = out.minSpeedB = kPerfNoSpeed;
  }
}

// Needs a centre of gravity, a take-off flap and a weight; with one absent the output is the
// no-speed marker, not an old trim.
void CFMPERF::UpdateTakeoffTrim() {
  if (!PerfCoursePresent(in.takeoffCg) || in.takeoffFlap == kPerfNoFlap ||
      !PerfWeightPresent(in.grossWeight)) {
    out.takeoffTrim = kPerfNoSpeed;
    return;
  }
  // Flaps beyond the table's sheets read the nearer sheet.
  const int32_t flap = std::clamp(in.takeoffFlap, kPerfTrimFlapLow, kPerfTrimFlapHigh);
  out.takeoffTrim = Table(kTableTakeoffTrim, in.takeoffCg, in.grossWeight, static_cast<float>(flap));
}

// Each speed is a base from weight and flap plus corrections. Missing wind, slope, temperature or
// altitude counts as zero correction input and does not blank the speeds; only a missing flap or
// weight does.
void CFMPERF::UpdateTakeoffSpeeds() {
  if (in.takeoffFlap == kPerfNoFlap || !PerfWeightPresent(in.grossWeight)) {
    takeoffV1 = takeoffVr = takeoffV2 = kPerfNoSpeedInt;
    return;
  }
  // The derate picks the table sheet; a value above 2 falls back to sheet 0.
  const float derate = in.vspeedDerate <= 2 ? in.vspeedDerate : 0.0f;
  const float weight = in.grossWeight, flap = static_cast<float>(in.takeoffFlap);
  float headwind = 0;
  if (PerfCoursePresent(in.windDirection) && PerfCoursePresent(in.windSpeed) &&
      PerfCoursePresent(in.runwayHeading)) {
    // The cosine makes the sign of the difference and the wrap at 360 irrelevant: runway 350 and
    // wind 010 give 340 degrees, the same cosine as 20. Runway 270 with wind 300 at 20 gives a
    // headwind of about 17.3, and wind 090 gives -20, a tailwind, before the clamp.
    const double angle = std::fabs(in.runwayHeading - in.windDirection) * std::numbers::pi / 180.0;
    headwind =
        std::clamp(static_cast<float>(std::cos(angle) * in.windSpeed), kPerfMaxTailwind, kPerfMaxHeadwind);
  }
  const float b1 = Table(kTableV1Base, weight, flap, derate);
  const float br = Table(kTableVrBase, weight, flap, derate);
  const float b2 = Table(kTableV2Base, weight, flap, derate);
  float c1 = 0, cr = 0, c2 = 0;
  if (in.takeoffOat != kPerfNoTemperatureInt && PerfAltitudePresent(in.aircraftAltitude)) {
    const float oat = static_cast<float>(in.takeoffOat);
    c1 = Table(kTableV1Temperature, oat, in.aircraftAltitude, derate);
    cr = Table(kTableVrTemperature, oat, in.aircraftAltitude, derate);
    c2 = Table(kTableV2Temperature, oat, in.aircraftAltitude, derate);
  }
  float slope = PerfCoursePresent(in.runwaySlope) ? in.runwaySlope : 0.0f;
  // Sense 0 keeps the entered slope and 1 negates it; with another sense the direction is unknown,
  // so the slope is dropped.
  if (in.runwaySlopeSense == 1) {
    slope = -slope;
  } else if (in.runwaySlopeSense != 0) {
    slope = 0;
  }
  const float slopeCorrection = Table(kTableV1Slope, weight, slope, derate);
  const float windCorrection = Table(kTableV1Wind, weight, headwind, derate);
  takeoffV1 = Trunc(b1 + c1 + slopeCorrection + windCorrection);
  takeoffVr = Trunc(br + cr);
  takeoffV2 = Trunc(b2 + c2);
  // Slope and wind corrections go into V1 alone and can lift it above Vr. The cap keeps V1 at or
  // below Vr: 148 against 145 becomes 145.
  takeoffV1 = std::min(takeoffV1, takeoffVr);
}

void CFMPERF::UpdateCruiseSpeeds() {
  const float weight = in.grossWeight, ci = static_cast<float>(in.costIndex);
  const float cruise = static_cast<float>(in.cruiseAltitude);
  float v = EconCruiseSpeed(weight, ci, cruise);
  // The lookup returns either an airspeed or a Mach number in one float, told apart by size. Just
  // one of the pair is filled and the other is set to its no-speed marker, so readers can tell
  // which kind applies.
  if (v > kPerfSpeedKindThreshold) {
    econCruiseCas = Trunc(v);
    econCruiseMach = kPerfNoSpeed;
  } else {
    econCruiseMach = v;
    econCruiseCas = kPerfNoSpeedInt;
  }
  v = LongRangeCruiseSpeed(weight, cruise);
  if (v > kPerfSpeedKindThreshold) {
    lrcCas = Trunc(v);
    lrcMach = kPerfNoSpeed;
  } else {
    lrcMach = v;
    lrcCas = kPerfNoSpeedInt;
  }
  const float descent =
      std::trunc(PerfAltitudePresent(in.cruiseAltitudeSaved) ? in.cruiseAltitudeSaved : cruise);
  econDescentCas = Trunc(EconDescentCas(weight, descent, ci));
  // The descent Mach is refreshed only when econ cruise came out as a Mach number; otherwise it
  // keeps its earlier value.
  if (PerfSpeedPresent(econCruiseMach)) econDescentMach = EconDescentMach(weight, descent, ci);
}

// Call once per frame. The order matters: the limit speed precedes the econ climb speed that takes
// it, the optimum altitude precedes the trip altitude, and the previous-frame values are stored
// last so that the comparisons above them see the last frame.
void CFMPERF::Update() {
  const float weight = in.grossWeight, ci = static_cast<float>(in.costIndex);
  const float cruise = static_cast<float>(in.cruiseAltitude);
  lowAltitudeFlag = in.heightAboveGround < kPerfLowAltitudeHeight;
  UpdateMinimumSpeeds();
  UpdateTakeoffTrim();

  // Flap manoeuvre speeds from last frame's flap-40 reference speed.
  constexpr int kElements[7] = {7, 0, 1, 2, 3, 4, 6};
  // Margins pair with the element numbers above. A reference speed of 140 puts 210 in element 7
  // and 150 in element 6; element 5 is not written here.
  constexpr int32_t kMargins[7] = {70, 50, 40, 30, 30, 20, 10};
  for (int i = 0; i < 7; ++i)
    flapManeuverSpeed[kElements[i]] = vref40 != kPerfNoSpeedInt ? vref40 + kMargins[i] : kPerfNoSpeedInt;

  UpdateTakeoffSpeeds();
  // The operating speed is rounded to its step first and capped afterwards, so rounding cannot
  // carry it over the limit. Without one the limit itself is used.
  limitCas =
      static_cast<int32_t>(PerfSpeedPresent(in.maxOperatingSpeed)
                               ? std::min(PerfRound(in.maxOperatingSpeed, kPerfSpeedStep), kPerfLimitSpeed)
                               : kPerfLimitSpeed);
  FlapRefSpeeds(weight, &vref15, &vref30, &vref40);
  econClimbCas = Trunc(EconClimbCas(weight, cruise, ci, static_cast<float>(limitCas)));
  econClimbMach = EconClimbMach(weight, cruise, ci);
  weightSpeedB = Trunc(ClimbSpeedTable(weight));
  weightSpeedA = Trunc(ClimbSpeedByWeight(weight));
  const bool hasWeight = PerfWeightPresent(weight);
  climbMachA = hasWeight ? kPerfClimbMachA : kPerfNoSpeed;
  climbMachB = hasWeight ? kPerfClimbMachB : kPerfNoSpeed;
  UpdateCruiseSpeeds();

  const float previous = prevHeightAboveGround, now = in.heightAboveGround;
  // True for a single frame while climbing through the height: with 1500 set, 1490 then 1510 is a
  // crossing, but the next frame starts from 1510 and is not.
  const bool reduction = in.thrustReductionEnabled && in.thrustReductionHeight != kPerfNoAltitudeInt &&
                         CrossedUp(previous, static_cast<float>(in.thrustReductionHeight), now);
  const bool acceleration =
      PerfAltitudePresent(in.accelerationHeight) && CrossedUp(previous, in.accelerationHeight, now);
  out.reductionCrossed = reduction || acceleration;

  optimumAltitude = OptimumAltitude(in.isaDeviationEntry, weight, cruise, ci);
  tripAltitude = TripAltitude(weight, optimumAltitude);
  maxAltitude = MaxAltitude(in.isaDeviationEntry, weight, cruise, ci);

  fixedCruiseCasC = hasWeight ? kPerfFixedCruiseCasC : kPerfNoSpeedInt;
  fixedClimbCas = hasWeight ? kPerfFixedClimbCas : kPerfNoSpeedInt;
  fixedCruiseMach = hasWeight ? PerfRound(kPerfFixedCruiseMach, kPerfMachStep) : kPerfNoSpeed;
  fixedAltitude = hasWeight ? kPerfFixedAltitude : kPerfNoAltitudeInt;
  // These two speeds are set even without a weight, unlike the fixed values above them.
  fixedCruiseCasA = kPerfFixedCruiseCasA;
  fixedCruiseCasB = kPerfFixedCruiseCasB;
  fixedAltitudeCopy = fixedAltitude;
  holdingSpeed = InverseLookup(in.modelGrossWeight, in.aircraftAltitude);

  UpdateThrustLimits();

  prevThrustModeRequest = in.thrustModeRequest;
  prevTakeoffDerateSelect = in.takeoffDerateSelect;
  prevFccMode = static_cast<uint8_t>(in.fccModeCode & 0xFF);
  prevPressureAltitude = in.aircraftAltitude;
  // Becomes the lower end of next frame's crossing test; storing it before that test would make
  // both heights equal and hide the crossing.
  prevHeightAboveGround = in.heightAboveGround;
  prevAssumedTempC = assumedTempC;
}
