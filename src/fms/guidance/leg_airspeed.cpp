// The true airspeed a leg's turns are drawn for: the hold speed for holds,
// the speed constraint at the fix of the turn, the predicted speeds at the
// leg and the leg before it, else the present
// ground speed near the airplane, else a fixed speed.
#include <cmath>

#include "fms/guidance/cfmseq.h"
#include "fms/guidance/path_constants.h"
#include "fms/guidance/path_math.h"
#include "lib/air_data.h"

using namespace path_math;

namespace {

float Clamp(float tas) {
  if (!std::isfinite(tas) || tas < kPathMinTurnSpeed) return kPathMinTurnSpeed;
  return tas > kPathMaxTurnSpeed ? kPathMaxTurnSpeed : tas;
}

// The leg's altitude holds a value: its state says so and it is no marker.
bool HasAltitude(const FlightPlanLeg* l) {
  return l->altState != 0 && l->altitude != kFplNone10000 && std::isfinite(l->altitude);
}

bool HasSpeedAndAltitude(const FlightPlanLeg* l) {
  return l && l->speedState != 0 && Has(l->speed) && l->speed > 0.0f && HasAltitude(l);
}

}  // namespace

float CFMSEQ::LegTrueAirspeed(const FlightPlanLeg* leg) const {
  if (!leg) return kPathMinTurnSpeed;
  const float isa = std::isfinite(in.isaDeviation) ? in.isaDeviation : 0.0f;
  auto trueAirspeed = [&](float speed, float altitude) {
    return AVMgroundSpeed(speed, 0.0f, altitude, isa, 0.0f);
  };
  const FlightPlanLeg* prev = mgr ? mgr->Prev(leg) : nullptr;
  // 1. How far ahead of the airplane the turn lies.
  float ahead = kPathNearDistance;
  if (prev && prev->kind != kLegHead && mgr)
    ahead = mgr->DistanceBetween(ActiveLegOf(building ? building : Route(0)), prev);
  // 2. Holds.
  if (IsHoldPath(leg->pathType)) {
    float speed = kPathDefaultHoldSpeed;
    if (Has(in.holdSpeedEntry) && in.holdSpeedEntry > 0.0f)
      speed = in.holdSpeedEntry;
    else if (Has(in.holdingSpeed) && in.holdingSpeed > 0.0f)
      speed = in.holdingSpeed;
    const float altitude = HasAltitude(leg) ? leg->altitude : in.altitude;
    return Clamp(trueAirspeed(speed, altitude != kFplNone10000 ? altitude : 0.0f));
  }
  // 3. Other legs.
  if (HasSpeedAndAltitude(prev)) {
    float tas = trueAirspeed(prev->speed, prev->altitude);
    // A speed constraint at the fix of the turn is the speed the turn is
    // flown at: not averaged with the faster speed further on.
    const bool constrained = prev->speedState == 1;
    if (HasSpeedAndAltitude(leg) && !constrained)
      tas = (tas + Clamp(trueAirspeed(leg->speed, leg->altitude))) * 0.5f;
    return Clamp(tas);
  }
  if (HasSpeedAndAltitude(leg)) return Clamp(trueAirspeed(leg->speed, leg->altitude));
  if (Has(in.groundSpeed) && in.groundSpeed > 0.0f && ahead <= kPathNearDistance)
    return Clamp(in.groundSpeed);
  return leg->viaKind == kViaMissed ? kPathMissedApproachSpeed : kPathMinTurnSpeed;
}
