// Performance operations the climb, the cruise, the descent and vertical
// guidance share: idle acceleration, speed changes, the deceleration before
// the top of descent, a climb segment, the constraint check and prediction
// points along the route.
#include <algorithm>
#include <cmath>

#include "fms/cfplmgr.h"
#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/legcalc_constants.h"
#include "lib/air_data.h"
#include "lib/perf.h"
#include "lib/performance_model.h"

namespace {
// Three marker values stand for a missing number and are compared exactly. Zero and -1 count as
// present here.
bool Present(float v) { return v != -999.0f && v != -10000.0f && v != -99999.0f; }
}  // namespace

// Chains three models: the N1 for the altitude and speed, the fuel flow that N1 gives, and the
// acceleration for that flow and weight. The speed may be a Mach number or a CAS, since both forms
// needed are converted from it. A missing input returns 0, which callers read as no acceleration
// known.
double CFMPRED::AccelerationAt(float alt, float spd, float verticalSpeed, float isaDeviation, float weight,
                               int engineCount, float givenValue) const {
  if (!legCalc_ || !Present(spd) || !Present(alt)) return 0;
  const float n1 = legCalc_->ThrustN1(alt, givenValue, spd, isaDeviation);
  const float mach = LegCalcMach(spd, alt, isaDeviation);
  const double flow = legCalc_->EngineFuelFlow(alt, n1, mach, isaDeviation) * engineCount;
  // The library's acceleration is in kt/s and wants a CAS in knots.
  return PERFratio(verticalSpeed, flow, alt, weight, LegCalcCas(spd, alt, isaDeviation), 1.0);
}

// The distance in nautical miles for slowing from the plan's cruise speed to spd in level flight,
// worked out for standard temperature and no wind. It is 0 from phase 4 on, and when the target
// isn't below the cruise speed.
float CFMPRED::DecelerationDistance(const FlightPlan* plan, float spd, float alt) const {
  if (phaseIndex >= 4 || !plan || !legCalc_ || !Present(spd) || !Present(alt)) return 0;
  // The cruise speed of the plan: its Mach when it has one, else its CAS.
  const PlanPerfTargets& t = plan->perfTargets;
  const float cruise = Present(t.cruiseMach) ? t.cruiseMach : t.cruiseCas;
  if (!Present(cruise)) return 0;
  // Both speeds become CAS first, so a Mach cruise can be compared with a target in knots.
  const float c = LegCalcCas(cruise, alt, 0), v = LegCalcCas(spd, alt, 0);
  if (c <= v) return 0;
  // One acceleration, taken at the middle speed, stands for the whole change: from 280 to 240 kt
  // it is the value at 260 kt.
  const float mean = (c + v) * 0.5f;
  const float n1 = legCalc_->ThrustN1(alt, -10000, mean, 0);
  const double flow = legCalc_->EngineFuelFlow(alt, n1, LegCalcMach(mean, alt, 0), 0) * LegCalcEngineCount();
  const double a = PERFratio(0, flow, alt, predWeight, mean, 1.0);
  // No deceleration from the model (idle holds the speed, no tables): the
  // distance is not known, and none is planned for it.
  if (a == 0) return 0;
  // Knots over knots per second give seconds: 40 kt at 0.5 kt/s take 80 s.
  double time = (c - v) / std::fabs(a);
  // Below the delay speed an allowance grows with weight from 10 s at 65000 to 20 s at 205000;
  // 135000 gives 15 s. The clamp holds it to that range for weights outside.
  if (v < kPredDecelerationDelaySpeed && Present(t.planGrossWeight)) {
    const double w = std::clamp(static_cast<double>(t.planGrossWeight), 65000.0, 205000.0);
    time += 10.0 + (w - 65000.0) / (205000.0 - 65000.0) * 10.0;
  }
  // Seconds times knots over 3600 give nautical miles: 90 s at 400 kt are 10.
  return static_cast<float>(time * AVMgroundSpeed(LegCalcMach(mean, alt, 0), 0, alt, 0, 0) / 3600.0);
}

namespace {
// Seconds of a speed change at the acceleration; -1 when there is none to
// make or the model gives no acceleration.
double SpeedChangeTime(const CFMPRED& p, float fromSpeed, float alt, float toSpeed, float verticalSpeed) {
  if (!Present(toSpeed) || !Present(fromSpeed)) return -1;
  const float from = LegCalcCas(fromSpeed, alt, p.in.isaDeviation);
  const float to = LegCalcCas(toSpeed, alt, p.in.isaDeviation);
  if (from == to) return -1;
  const double a = p.AccelerationAt(p.in.airDataAltitude, toSpeed, verticalSpeed, p.in.isaDeviation,
                                    p.predWeight, LegCalcEngineCount(), -10000);
  // Guards the division below against a zero or non-finite model result.
  if (a == 0 || !std::isfinite(a)) return -1;
  // Both magnitudes are taken, so a valid time can't be negative and -1 stays free to mean that
  // there is none.
  return std::fabs(to - from) / std::fabs(a);
}
}  // namespace

float CFMPRED::SpeedChangeRate(float toSpeed, float alt) const {
  if (!legCalc_ || !Present(toSpeed) || !Present(alt)) return 0;
  return static_cast<float>(legCalc_->SpeedChangeRate(toSpeed, alt, predWeight, in.isaDeviation));
}

float CFMPRED::SpeedChangeAltitude(float fromSpeed, float alt, float toSpeed, float verticalSpeed) const {
  const double time = SpeedChangeTime(*this, fromSpeed, alt, toSpeed, verticalSpeed);
  // Without a usable acceleration the change takes the most altitude allowed.
  if (time < 0)
    return Present(toSpeed) && Present(fromSpeed) && fromSpeed != toSpeed ? kPredMaxChangeAltitude : 0;
  // The magnitude makes climb and descent alike, and the lower bound keeps a level aircraft from
  // planning no altitude at all for the change.
  const double v =
      std::clamp(std::fabs(static_cast<double>(verticalSpeed)), static_cast<double>(kPredMinVerticalSpeed),
                 static_cast<double>(kPredMaxVerticalSpeed));
  // For example, 30 s at 1500 per minute come to 750 before the limits are applied.
  return static_cast<float>(std::clamp(std::fabs(time * v / 60.0),
                                       static_cast<double>(kPredMinChangeAltitude),
                                       static_cast<double>(kPredMaxChangeAltitude)));
}

// Differs from SpeedChangeAltitude when no time can be found: the distance is then 0 and not a
// maximum.
float CFMPRED::SpeedChangeDistance(float fromSpeed, float alt, float toSpeed, float verticalSpeed) const {
  const double time = SpeedChangeTime(*this, fromSpeed, alt, toSpeed, verticalSpeed);
  if (time < 0) return 0;
  // Uses the aircraft's present ground speed within limits, so a standstill still yields a
  // distance. At 450 kt, 40 s make 5 nautical miles.
  const double g = std::clamp(static_cast<double>(in.groundSpeed), static_cast<double>(kPredMinGroundSpeed),
                              static_cast<double>(kPredMaxGroundSpeed));
  return static_cast<float>(std::fabs(time * g / 3600.0));
}

// Returns the fuel for the segment, taking speed, flow and rate once at its middle altitude. Long
// climbs therefore need to be cut into short segments to follow the changing performance.
float CFMPRED::ClimbSegment(float fromAltitude, float toAltitude, float spd, float weight, float wind,
                            float* distanceOut, float* timeOut) const {
  // Set before the checks, so a caller that gets -1 back for the fuel finds -1 in both outputs as
  // well.
  if (distanceOut) *distanceOut = -1;
  if (timeOut) *timeOut = -1;
  if (!Present(fromAltitude) || !Present(toAltitude) || !Present(spd) || !Present(weight)) return -1;
  const float mean = (fromAltitude + toAltitude) * 0.5f;
  const float flow = FuelFlowAt(mean, spd, in.isaDeviation);
  const float mach = LegCalcMach(spd, mean, in.isaDeviation);
  // The rate divides the altitude below; the floor keeps a model result of zero or less from
  // giving an endless or negative time.
  const float rate = std::max(
      kPredMinClimbRate, static_cast<float>(PERFdragTable(mean, weight, mach, flow, 1, in.isaDeviation)));
  const float gs = std::max(kPredMinGroundSpeed, AVMgroundSpeed(mach, rate, mean, in.isaDeviation, wind));
  // From 10000 to 12000 at 2000 per minute takes 60 s; at 360 kt that covers 6 nautical miles, and
  // a flow of 6000 per hour burns 100.
  const float time = std::fabs(toAltitude - fromAltitude) / rate * 60.0f;
  // Time in seconds, speeds and flows per hour.
  if (distanceOut) *distanceOut = gs * time / 3600.0f;
  if (timeOut) *timeOut = time;
  return time / 3600.0f * flow;
}

// Returns true when the altitude breaks the leg's constraint, and also marks the leg in
// reserved119, although the method is const. Bits are only added here, so clearing them is left to
// the caller's side. Type 2 sets a lower bound, 3 an upper bound and 4 a window; other types never
// fail.
bool CFMPRED::CheckAltitudeConstraint(FlightPlanLeg* leg, float alt) const {
  if (!leg || alt == -10000.0f || leg->altState != 1 || !Present(leg->altitude)) return false;
  const float t = kPredConstraintTolerance;
  const float a = leg->altitude;
  switch (leg->altConstraintType) {
    case 2:
      if (alt < a - t) return leg->reserved119 |= 1u, true;
      return false;
    case 3:
      if (alt > a + t) return leg->reserved119 |= 1u, true;
      return false;
    case 4: {
      if (!Present(leg->altitude2)) return false;
      const float b = leg->altitude2;
      // The bit names the field that is broken, not the side: 1 for altitude, 2 for altitude2.
      // With 12000 and 10000, flying too high sets 1; with the two entered the other way round it
      // sets 2.
      const bool aTop = a >= b;
      const float top = std::max(a, b), bottom = std::min(a, b);
      if (alt > top + t) return leg->reserved119 |= aTop ? 1u : 2u, true;
      if (alt < bottom - t) return leg->reserved119 |= aTop ? 2u : 1u, true;
      return false;
    }
    default:
      return false;
  }
}

// Places a point at a distance measured back from the end of the given leg, moving to earlier legs
// as needed. The time is reduced by each leg passed over.
bool CFMPRED::SetPredictionPoint(FlightPlanLeg* leg, float distance, float alt, float spd, float value,
                                 float time, uint8_t kind, PlanPredictionEntry* point) const {
  if (!point) return false;
  // For 12 miles back from the end of a 5 mile leg, 7 remain for the leg before. A distance equal
  // to the leg's length moves on too, and becomes the end of the previous leg.
  while (leg && leg->kind != kLegHead && leg->distance >= 0 && distance >= leg->distance) {
    distance -= leg->distance;
    const float legTimeOf = leg->predValues[2];
    // A negative leg time is a marker and counts as zero, and the result is held at zero or above.
    time = std::max(0.0f, time - std::max(0.0f, legTimeOf));
    leg = plans_ ? plans_->Prev(leg) : nullptr;
  }
  // A leg without a length (the end marker) holds a point only at its end.
  if (!leg || leg->kind == kLegHead || (leg->distance < 0 && distance != 0)) {
    // Only the kind is cleared, so the other fields keep their old values and mean nothing while
    // kind is 0.
    point->kind = 0;
    return false;
  }
  point->leg = plans_->RefOf(leg);
  point->distanceInLeg = distance;
  float lat = -999, lon = -999;
  // A position that can't be found is stored as -999 in both coordinates, yet the point still
  // counts as set.
  if (!legCalc_ || !legCalc_->PointOnLeg(leg, distance, &lat, &lon)) lat = lon = -999;
  point->latitude = lat, point->longitude = lon;
  point->altitude = alt, point->speed = spd, point->value2 = value, point->kind = kind, point->time = time;
  return true;
}

float CFMPRED::LevelFlight(float flightSpeed, float flightAltitude, float weight, float distance,
                           float* fuelOut, float isaDeviation) const {
  if (!legCalc_ || distance < 0.0f) {
    if (fuelOut) *fuelOut = -1.0f;
    return -1.0f;
  }
  return legCalc_->SegmentTimeFuel(flightSpeed, flightAltitude, weight, distance, fuelOut, isaDeviation);
}
