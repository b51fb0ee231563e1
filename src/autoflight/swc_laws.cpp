// The frame steps of the stall-warning computer: speed limits and references,
// the stick-shaker angle of attack and the warning, air/ground state, load
// factor and the maintenance line. A step that reads what a later step
// computes sees the previous frame's value.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "autoflight/csswc.h"
#include "autoflight/swc_constants.h"
#include "exec/fixed_text.h"
#include "lib/air_data.h"
#include "lib/lfi.h"
#include "lib/performance_model.h"
#include "lib/physical_constants.h"

namespace {

// Turns the input record into limits, references and the stall warning, each step leaving its
// results in members that other steps read. ThrustEffect lowers the shaker angle in WarningCore,
// which compares it with the angle from SensedAlpha. That shaker angle also feeds the pitch limit
// and ShakerSpeed, and the shaker speed in turn drives the margin, manoeuvre and minimum reference
// speeds. The members also carry -999 and -888 as markers, so a value must pass IsMarker before it
// is used as a speed. ReferenceSpeed depends on lever-movement flags that MinSpeedReference sets.
bool IsMarker(float v) { return v == kSwcNoData || v == kSwcNotValid; }

// Flap placard and flap reference speeds by variant (300 as the 700).
struct FlapSpeeds {
  int code;
  float placard[4];    // flap 15, 25, 30, 40
  float reference[3];  // flap 5-10, 15-25, 30-40
};
constexpr FlapSpeeds kFlapSpeeds[] = {
    {300, {195, 170, 165, 156}, {195, 165, 156}}, {600, {185, 175, 160, 155}, {185, 160, 155}},
    {700, {195, 170, 165, 156}, {195, 165, 156}}, {800, {200, 190, 175, 162}, {200, 175, 162}},
    {900, {200, 190, 175, 162}, {200, 175, 162}},
};

// The placard (kind 0) and reference (kind 1) tables of each variant,
// built on first use and kept for the program's life.
CTABLE1D& FlapTable(int variant, int kind) {
  static CTABLE1D tables[std::size(kFlapSpeeds)][2];
  static bool built = false;
  if (!built) {
    for (size_t v = 0; v < std::size(kFlapSpeeds); ++v) {
      const FlapSpeeds& f = kFlapSpeeds[v];
      // Pairs of flap angle and speed; their number must match the 9 given to InitExternal below.
      const float placard[] = {0,  512,          1,  250,          2,  250,          5,  250,         10, 210,
                               15, f.placard[0], 25, f.placard[1], 30, f.placard[2], 40, f.placard[3]};
      const float reference[] = {0,  512,
                                 1,  250,
                                 2,  250,
                                 5,  f.reference[0],
                                 10, f.reference[0],
                                 15, f.reference[1],
                                 25, f.reference[1],
                                 30, f.reference[2],
                                 40, f.reference[2]};
      tables[v][0].InitExternal(9, placard);
      tables[v][1].InitExternal(9, reference);
    }
    built = true;
  }
  const int code = SwcDataVariant(variant);
  // The search halts on the last row, so a code without a row gets the 900 speeds; 700 halts at
  // index 2.
  size_t v = 0;
  while (v + 1 < std::size(kFlapSpeeds) && kFlapSpeeds[v].code != code) ++v;
  return tables[v][kind];
}

float PlacardSpeed(int variant, float flap) { return FlapTable(variant, 0).Eval(flap); }
float FlapReferenceSpeed(int variant, float flap) { return FlapTable(variant, 1).Eval(flap); }

}  // namespace

// Inverts the compressible pitot relation: a ratio of 0.5 gives r of about 0.123 and so about 518
// kt. A zero or negative ratio gives 0 instead of the root of a negative number.
double SwcCasFromPressureRatio(double qcOverP0) {
  const double r = std::pow(qcOverP0 + 1.0, 2.0 / 7.0) - 1.0;
  return r > 0.0 ? kSwcCasScale * std::sqrt(r) : 0.0;
}

// Finds the Mach number from weight and pressure ratio, then converts it to calibrated airspeed.
// For a weight of 150000 at 29.92 inHg, s is 387.3, m is 0.271 and the result about 179 kt. The
// clamps keep the division and the root defined; a negative weight counts as 0 and gives 0 kt.
double SwcWeightSpeed(double weight, double staticPressure) {
  const double delta = std::max(staticPressure, 0.1) / kSwcSeaLevelPressure;
  const double s = std::sqrt(std::max(weight, 0.0) / delta);
  const double m = kSwcCubic[0] + s * (kSwcCubic[1] + s * (kSwcCubic[2] + s * kSwcCubic[3]));
  const double qcOverP = std::pow(1.0 + 0.2 * m * m, 3.5) - 1.0;
  // Multiplying by delta changes the reference from local to sea-level pressure, which the
  // airspeed formula expects.
  return SwcCasFromPressureRatio(qcOverP * delta);
}

void CSSWC::SpeedLimits() {
  const float alt = in.envAltitude, isa = in.isaDeviation;
  const float ab = AVMmachToCas(kSwcMachLimitAB, alt, isa);
  speedLimits[1] = kSwcMachLimitAB;
  speedLimits[0] = std::min(ab, kSwcLimitA);
  speedLimits[3] = kSwcMachLimitAB;
  // Gear position matters only while the Mach limit converts to more than 270 kt; at 260 kt,
  // limits A and B are both 260.
  speedLimits[2] = std::min(ab, in.gearDown ? kSwcLimitBDown : kSwcLimitBUp);
  speedLimits[9] = kSwcMachLimitC;
  speedLimits[5] = std::min(AVMmachToCas(kSwcMachLimitC, alt, isa), kSwcLimitC);
  speedLimits[6] = kSwcNoData;
  speedLimits[8] = kSwcMachLimitC;
}

void CSSWC::OperationalTimer() {
  operational = operationalTimer.Update(in.power && in.power2 && !in.reset ? 1 : 0);
}

void CSSWC::WarningCore() {
  stallAlphaBase = Table(kSwcSpeedBrakeTable, in.speedBrake) * Table(kSwcMachFactorTable, in.mach) +
                   Table(kSwcStallAlphaTable, in.flapLever) - Table(kSwcMachReductionTable, in.mach);
  // The thrust effect counts only with both engines at 20 or more, flaps extended and valid air
  // data; one failed condition sets the inhibit.
  engineInhibit = !(in.ownN1 > 0.0f && in.ownEngine >= kSwcEngineBound && in.otherEngine >= kSwcEngineBound &&
                    in.otherEngine > 0.0f && !in.flapsUp && !in.airDataInvalid);
  // The thrust term can only lower the angle: a base of 16 with a term of 1.5 gives 14.5, with -1
  // it stays 16.
  shakerAlpha = stallAlphaBase - std::max(0.0f, engineInhibit ? 0.0f : thrustTerm);
  alphaExceeded = sensedAlpha - shakerAlpha > 0.0f;
  // A negative airspeed leaves the previous result standing.
  if (in.shakerAirspeed >= 0.0f)
    belowFloorSpeed = Table(kSwcMinSpeedTable, in.flapLever) - in.shakerAirspeed > 0.0f;
  airborne1s = airborne1sTimer.Update(airborne);
  // Angle of attack alone raises the warning once airLatch is set; the speed path also needs
  // airborne1s, 60 kt and valid air data.
  stallWarningFlag =
      airLatch && (alphaExceeded || (belowFloorSpeed && airborne1s &&
                                     in.shakerAirspeed >= kSwcWarningSpeedBound && !in.airDataInvalid));
  inhibitPulse.Update(in.warningInhibit);
}

void CSSWC::ThrustEffect() {
  float thrust;
  if (in.ownN1 <= kSwcN1Bound) {
    thrust = kSwcThrustLow;
  } else if (in.ownN1 > 100.0f) {
    thrust = kSwcThrustHigh;
  } else {
    // Linear between the two ends: 60 % N1 gives 30000 + 40 * 27200 / 80 = 43600 lb.
    thrust =
        kSwcThrustLow + (in.ownN1 - kSwcN1Bound) * (kSwcThrustHigh - kSwcThrustLow) / (100.0f - kSwcN1Bound);
  }
  // q is squared in the divisor, so the lower bound of thrustSpeedLimit must stay above zero.
  const float q = thrustSpeedLimit.Clamp(in.shakerAirspeed);
  thrustCoefficient = thrust * kSwcThrustK / (q * q * kSwcThrustQ);
  thrustTerm = Table(kSwcThrustEffectTable, thrustCoefficient, in.flapLever) * thrustCoefficient;
}

// Works with hysteresis: it sets from 60 kt with the gear up and clears below 40 kt or on invalid
// air data, if pitch is under 5 degrees. At 50 kt with valid data the latch keeps its state.
void CSSWC::AirLatch() {
  const bool set = in.shakerAirspeed >= kSwcAirBound && !in.gearDown;
  if (set) {
    airLatch = 1;
  } else if (in.pitch < 5.0f && (in.shakerAirspeed < kSwcGroundBound || in.airDataInvalid)) {
    airLatch = 0;
  }
}

void CSSWC::SensedAlpha() {
  pitchRateLag.SetTau(5.0f);
  const float r = pitchRateLag.Update(in.pitchRate);
  // With aoaConstantA at 0.25 the first part vanishes and arm equals variantA.
  const float arm = (0.25f - in.aoaConstantA) * kSwcArmScale + static_cast<float>(variantA);
  const float vane =
      in.trueAirspeed > 0.0f ? in.angleOfAttack - arm * r / (in.trueAirspeed * kSwcKnotsToFps) : 0.0f;
  const float p = in.pitch * static_cast<float>(kDegToRad);
  // The denominator is a height in feet; near or below the ground it is held
  // at a small positive value, so the argument stays finite.
  const float den = std::max(std::sin(p) * arm + std::cos(p) * (in.aoaConstantB - 0.2345f) + in.heightTerm,
                             kSwcMinHeightDenominator);
  // Level at zero height, heightTerm is 10 ft and h is 13; the 1 ft minimum caps h at 130.
  const float h = kSwcHeightScale / den;
  sensedAlpha = Table(kSwcVaneTable, vane, 0.0f) - Table(kSwcVaneCorrectionTable, h, in.flapLever);
}

void CSSWC::PitchLimitStep() {
  const float f = pitchAlphaLag.Update(in.angleOfAttack);
  // The margin is the smaller of angle and speed margins; 10 kt above the minimum speed counts as
  // 2 degrees.
  float d = shakerAlpha - f;
  if (in.shakerAirspeed >= 0.0f && airborne1s)
    d = std::min(d, (in.shakerAirspeed - Table(kSwcMinSpeedTable, in.flapLever)) * kSwcSpeedToAngle);
  const int code = SwcDataVariant(variant);
  float slope, offset = 0.0f;
  if (d > kSwcPitchBreak) {
    slope = code == 600 ? 1.79f : code == 700 ? 1.69f : code == 800 ? 1.706f : 1.664f;
  } else {
    slope = code == 600 ? 8.093f : code == 700 ? 6.906f : code == 800 ? 7.078f : 6.64f;
    offset = code == 600 ? -1.558f : code == 700 ? -1.511f : code == 800 ? -1.518f : -1.499f;
  }
  // Keeps pitch plus limit at or below 30 degrees: at 25 degrees of pitch, at most 5 remain.
  float l = std::min(offset + d / slope, kSwcPitchCeiling - in.pitch);
  // On the ground the limit is a fixed 15 unless speed exceeds 80 kt and pitch plus limit passes
  // 10 degrees.
  if (!airborne && !(in.shakerAirspeed > 80.0f && in.pitch + l > kSwcPitchAngleBound)) l = 15.0f;
  pitchLimit = in.failure ? kSwcNoData : in.flapsUp ? kSwcNotValid : l;
}

void CSSWC::LoadFactorAndAirborne() {
  // Saved before airborne changes, because MinSpeedReference detects lift-off from the pair.
  prevAirborne = airborne;
  airborne = airborneOffTimer.Update(leaveGroundTimer.Update(in.onGround ? 0 : 1));
  const float a = loadAlphaLag.Update(in.angleOfAttack) * static_cast<float>(kDegToRad);
  auto term = [](CLAG& lag, float v) {
    if (v == kSwcNoData) {
      lag.Reset(0.0f);
      return 0.0f;
    }
    return lag.Update(v);
  };
  const float gx = term(longitudinalLag, in.longitudinalTerm);
  const float gz = term(normalLag, in.normalTerm);
  loadFactor = loadFactorLimit.Clamp(1.0f + std::sin(a) * gx + std::cos(a) * gz);
  if (!IsMarker(shakerSpeed) && loadFactor > 0.0f) {
    const float target = shakerSpeed * kSwcMarginFactor;
    // The first valid target seeds both filters, so a shaker speed of 120 gives 132 at once
    // instead of a ramp from stale state.
    if (!marginValid) {
      marginLag.Reset(target);
      marginRate.Reset(target);
      marginSpeed = target;
    } else {
      marginSpeed = marginRate.Update(marginLag.Update(target));
    }
    marginValid = 1;
  } else {
    marginSpeed = kSwcNoData;
    marginValid = 0;
  }
}

void CSSWC::ShakerSpeed() {
  shakerAlphaLag.SetTau(10.0f);
  const float alpha = shakerAlphaLag.Update(in.angleOfAttack);
  const float speed = shakerSpeedLag.Update(in.shakerAirspeed);
  const int slot = in.flapsUp ? kSwcCleanLiftTable : kSwcFlapLiftTable;
  const float z = in.flapsUp ? in.mach : in.flapLever;
  // The lift at the present angle of attack is the aircraft's own: its
  // angle of attack comes from its lift relation, which at high Mach reads
  // far less lift at one angle than this computer's tables. Taken from the
  // tables, the shaker speed would follow the airspeed. The tables still
  // give the lift at the stick-shaker angle.
  const LFItable* lift = PerformanceModelGlobals.liftTable;
  const float clF = lift ? LFIgety(lift, alpha, in.flapFraction) : Table(slot, alpha, z);
  const float clS = Table(slot, shakerAlpha, z);
  // Lift grows with speed squared: coefficients 0.8 and 1.6 at 160 kt give about 113 kt. The tests
  // keep the root's argument from going negative.
  const float v =
      clS > 0.0f && clF * clS >= 0.0f && in.shakerAirspeed >= 0.0f ? std::sqrt(clF / clS) * speed : 0.0f;
  const float floor = Table(kSwcMinSpeedTable, in.flapLever < 0.0f ? 0.0f : in.flapLever);
  float value;
  if (in.failure) {
    value = kSwcNoData;
  } else if (!airborne) {
    value = kSwcNotValid;
  } else {
    value = airborne1s ? std::max(v, floor) : v;
  }
  // Markers are negative, so they pass under the cap unchanged.
  shakerSpeed = std::min(value, static_cast<float>(shakerSpeedCap));
}

void CSSWC::MaxSpeed() {
  float schedule;
  if (in.envAltitude <= kSwcScheduleFirst) {
    schedule = kSwcScheduleSpeed;
  } else if (in.envAltitude <= kSwcScheduleSecond) {
    // At 30000 ft this gives 320 - 4000 * 0.005 = 300 kt.
    schedule = kSwcScheduleSpeed - (in.envAltitude - kSwcScheduleFirst) * kSwcScheduleSlope;
  } else {
    schedule = kSwcNoData;
  }
  float target = in.gearDown ? schedule : in.adcSpeedLimit;
  if (!in.flapsUp) target = PlacardSpeed(variant, in.flapLever);
  if (in.failure) {
    maxSpeed = kSwcNoData;
  } else if (target == kSwcNoData) {
    // After a marker, or with flaps at 1 or more, the limiter restarts at the target and the speed
    // jumps to it; otherwise it moves at the limited rate.
    maxSpeed = kSwcNoData;
  } else if (IsMarker(maxSpeed) || in.flapLever >= 1.0f) {
    maxSpeed = maxSpeedRate.Reset(target);
  } else {
    maxSpeed = maxSpeedRate.Update(target);
  }
}

void CSSWC::FmcSpeed() {
  const float v = static_cast<float>(SwcWeightSpeed(in.fmcValue * 1000.0, in.staticPressure));
  if (in.failure) {
    fmcSpeed = kSwcNoData;
  } else {
    fmcSpeed = in.fmcValueValid && in.airDataStatus && in.flapsUp && airborne ? v : kSwcNotValid;
  }
}

void CSSWC::ReferenceSpeed() {
  float v;
  if (in.flapsUp) {
    v = static_cast<float>(SwcWeightSpeed(in.fmcValue * 1000.0, in.staticPressure));
    // Kept at the clean speed, so flap extension ramps from there to the flap reference speed.
    referenceRate.Reset(v);
  } else {
    v = referenceRate.Update(FlapReferenceSpeed(variant, in.flapLever));
  }
  const bool held = flapHoldTimer.Update(in.flapsUp ? 0 : 1) != 0;
  flapHold = (in.flapLever < kSwcHoldFlapBound || liftoffPulse || retracting) && !extending && held;
  if (in.failure) {
    referenceSpeed = kSwcNoData;
  } else if (!airborne || flapHold || (in.flapsUp && !(in.fmcValueValid && in.airDataStatus))) {
    referenceSpeed = kSwcNotValid;
  } else {
    referenceSpeed = v;
  }
}

void CSSWC::MinSpeedBase() {
  const double w = SwcWeightSpeed(in.grossWeight, in.staticPressure);
  // Takes off 3 kt at 4000 ft, and nothing from 10000 ft up.
  const double correction = in.envAltitude >= kSwcCorrectionAltitude
                                ? 0.0
                                : (kSwcCorrectionAltitude - in.envAltitude) * kSwcCorrectionFactor;
  const float m = in.fmcFlag && in.flapsUp ? static_cast<float>(w - correction) : 0.0f;
  const float base = std::max(m, marginSpeed);
  if (in.failure) {
    minSpeedBase = kSwcNoData;
  } else if ((!in.fmcFlag && in.envAltitude > kSwcCorrectionAltitude && in.flapsUp) || !airborne) {
    minSpeedBase = kSwcNotValid;
  } else {
    minSpeedBase = base;
  }
}

void CSSWC::MinManeuverSpeed() {
  if (in.flapsUp && in.adcAltitude > kSwcManeuverAltitude && !in.fmcFlag && !IsMarker(shakerSpeed)) {
    // A shaker speed of 162 kt at load factor 1 gives 155 + 27 * 150 / 135 = 185 kt.
    minManeuverSpeed = 155.0f + (shakerSpeed / std::sqrt(loadFactor) - 135.0f) * 150.0f / 135.0f;
  } else {
    minManeuverSpeed = minSpeedBase;
  }
}

void CSSWC::MinSpeedReference() {
  extending = in.flapLever > prevFlapLever;
  retracting = in.flapLever < prevFlapLever;
  // Stored only after both comparisons, which need the previous position.
  prevFlapLever = in.flapLever;
  const bool climb = climbTimer.Update(in.verticalSpeed > kSwcClimbBound ? 1 : 0) != 0;
  const bool flapsUp = flapsUpTimer.Update(in.flapsUp ? 1 : 0) != 0;
  liftoffPulse = airborne && !prevAirborne;
  if (liftoffPulse || retracting || climb || in.togaPress) minSpeedLatch = 1;
  // Comes after the set, so flap extension wins when both happen in one frame.
  if (extending || flapsUp) minSpeedLatch = 0;
  const float reference =
      shakerSpeed / std::sqrt(std::fabs(loadFactor)) * Table(kSwcManoeuvreMarginTable, in.flapLever);
  float v;
  // A marker from the last frame means no running value, so both filters restart at the current
  // reference.
  if (IsMarker(minSpeedReference)) {
    minReferenceLag.Reset(reference);
    v = minReferenceRate.Reset(reference);
  } else {
    v = minReferenceRate.Update(minReferenceLag.Update(reference));
  }
  if (in.failure || shakerSpeed == kSwcNoData) {
    minSpeedReference = kSwcNoData;
  } else if (minSpeedLatch && in.flapLever > 0.1f && in.flapLever < 30.0f && airborne &&
             !IsMarker(shakerSpeed)) {
    minSpeedReference = v;
  } else {
    minSpeedReference = kSwcNotValid;
  }
}

void CSSWC::MaintenanceLine() {
  const bool running = (!in.flapsUp || in.shakerAirspeed >= kSwcMaintenanceSpeed) &&
                       (in.ownN1 >= kSwcMaintenanceN1 || in.otherEngine >= kSwcMaintenanceN1);
  // While running, the line keeps its text; otherwise it returns to the idle text. Copying one
  // byte less than the size leaves the cleared last byte as terminator.
  if (!running) {
    std::memset(maintenanceLine, 0, sizeof maintenanceLine);
    std::strncpy(maintenanceLine, kSwcIdleText, sizeof maintenanceLine - 1);
  }
}
