// Vertical guidance's speeds: the phase speeds, the constraint speed and the
// limit speeds, and the comparisons of speeds of which either may be a Mach
// number.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/guidance/cfmvnav.h"
#include "fms/guidance/vnav_constants.h"
#include "lib/air_data.h"

namespace {

// Two sentinels stand for "no speed" and are matched exactly. Altitudes, weights and deviations
// use other no-value numbers (-10000, -99999) that this test does not catch.
bool Missing(float s) { return s == -999.0f || s == -888.0f; }
// The sentinels are also below 2.0, so Missing must be tested first; otherwise -999 would pass as
// a Mach number.
bool IsMach(float s) { return s <= 2.0f; }

// The CAS below the crossover altitude, the Mach at or above it; without a
// crossover the CAS, else the Mach.
float PairSpeed(float cas, float mach, float altitude, bool machAtCrossover) {
  if (!Missing(cas) && !Missing(mach)) {
    const float crossover = AVMcrossoverAlt(cas, mach);
    // -10000 means no crossover was found; control then falls through to the CAS.
    if (crossover != -10000.0f) {
      // The flag matters only exactly at the crossover altitude: climb passes true and gets the
      // Mach there, descent passes false and still gets the CAS.
      const bool useMach = machAtCrossover ? altitude >= crossover : altitude > crossover;
      return useMach ? mach : cas;
    }
  }
  if (!Missing(cas)) return cas;
  if (!Missing(mach)) return mach;
  return -999.0f;
}

}  // namespace

// A missing speed comes back unchanged, so the caller still has to test the result.
float CFMVNAV::AsCas(float speed) const {
  if (Missing(speed) || !IsMach(speed)) return speed;
  return AVMmachToCas(speed, in.airDataAltitude, in.isaDeviation);
}

// The comparison is made in a's unit, but the speed returned is the original a or b, not the
// converted one. With a = 280 and b = 0.78, b is compared as a CAS and returned as 0.78, so the
// result may change unit. If both are missing, the result is missing too.
float CFMVNAV::LowerSpeed(float a, float b) const {
  if (Missing(a)) return b;
  if (Missing(b)) return a;
  float converted = b;
  if (IsMach(a) && !IsMach(b)) converted = AVMcasToMach(b, in.airDataAltitude, in.isaDeviation);
  if (!IsMach(a) && IsMach(b)) converted = AVMmachToCas(b, in.airDataAltitude, in.isaDeviation);
  return a <= converted ? a : b;
}

// Returns 1 when a is lower, 2 when a is higher, and 0 both for equal speeds and when either is
// missing. A caller that must tell these last two apart has to test Missing itself.
uint8_t CFMVNAV::CompareSpeeds(float a, float b) const {
  if (Missing(a) || Missing(b)) return 0;
  float converted = b;
  if (IsMach(a) && !IsMach(b)) converted = AVMcasToMach(b, in.airDataAltitude, in.isaDeviation);
  if (!IsMach(a) && IsMach(b)) converted = AVMmachToCas(b, in.airDataAltitude, in.isaDeviation);
  if (a == converted) return 0;
  return a < converted ? 1 : 2;
}

float CFMVNAV::TakeoffSpeed() {
  if (flightPhase == kVnavPhaseTakeoff && in.engagedVerticalMode == kPitchGoAround) {
    // In a go-around the airspeed is rounded and latched on the frame that enters the takeoff
    // phase, or when nothing is held yet. Later frames return the latched value, so the target
    // does not follow the airspeed.
    if (phaseAtFrameStart != kVnavPhaseTakeoff || takeoffSpeed == -999.0f)
      takeoffSpeed = std::round(in.calibratedAirspeed);
    return takeoffSpeed;
  }
  if (in.v2 == -999 || in.heightAboveGround >= kVnavAccelerationHeight || in.climbSpeedOption)
    return ClimbSpeed();
  // Between leaving the ground and kVnavLiftoffHeight neither branch runs, and the value set
  // earlier, normally V2 from the ground, stays in force.
  if (in.onGround)
    takeoffSpeed = static_cast<float>(in.v2);
  else if (in.heightAboveGround >= kVnavLiftoffHeight)
    takeoffSpeed = static_cast<float>(in.v2) + kVnavTakeoffSpeedAdditive;
  return takeoffSpeed;
}

float CFMVNAV::ClimbSpeed() {
  int pair = 0;
  if (in.climbMode == 2 || in.climbMode == 3 || in.climbMode == 4) pair = in.climbMode - 1;
  // Tested after climbMode, so a climbMode2 of 5 or 6 overrides the pair chosen above.
  if (in.climbMode2 == 5 || in.climbMode2 == 6) pair = 4;
  const float s = PairSpeed(in.climbPairs[pair][0], in.climbPairs[pair][1], in.altitude, true);
  // With neither a CAS nor a Mach in the pair, the last valid climb speed bridges the gap. It is
  // itself -999 if none was ever kept.
  if (s == -999.0f) return climbSpeedKept;
  climbSpeedKept = s;
  return s;
}

float CFMVNAV::CruiseSpeed() const {
  int pair = 0;
  switch (in.cruiseMode) {
    case 2:
      pair = 1;
      break;
    case 4:
      pair = 2;
      break;
    case 5:
      pair = 3;
      break;
    case 7:
      pair = 4;
      break;
    default:
      // climbMode2's counterpart here is weaker: cruiseMode2 counts only when cruiseMode selects
      // no pair of its own.
      pair = in.cruiseMode2 == 6 ? 4 : 0;
      break;
  }
  const float* v = in.cruisePairs[pair];
  // No crossover is computed in cruise. Pair 0 prefers its first value and the other pairs their
  // second; the remaining value is used only when the preferred one is missing.
  const float preferred = pair == 0 ? v[0] : v[1];
  const float other = pair == 0 ? v[1] : v[0];
  if (!Missing(preferred)) return preferred;
  if (!Missing(other)) return other;
  return -999.0f;
}

float CFMVNAV::DescentSpeed() const {
  const float* v = in.descentPairs[in.descentMode == 2 ? 1 : 0];
  return PairSpeed(v[0], v[1], in.altitude, false);
}

float CFMVNAV::WeightAdditive() const {
  const float w = in.grossWeightEntry;
  if (w == -99999.0f) return 0.0f;
  if (w >= kVnavWeightBand2) return 20.0f;
  if (w >= kVnavWeightBand1) return 10.0f;
  return 0.0f;
}

float CFMVNAV::ManeuverSpeed(int32_t flapDetent) const {
  // The manoeuvre speed of the first listed setting at or beyond the detent.
  static constexpr int32_t kBands[7] = {0, 1, 2, 5, 10, 15, 25};
  // Detent 3, for instance, stops at band 5 and gives the fourth speed. A detent beyond 25 has no
  // entry and gives -999, and a listed entry may itself be missing.
  for (int k = 0; k < 7; ++k)
    if (flapDetent <= kBands[k]) return in.flapManeuverSpeeds[k];
  return -999.0f;
}

float CFMVNAV::ApproachSpeed() {
  const int32_t d = in.flapDetent;
  float s = -999.0f;
  // A speed entered by the crew is taken as it stands; only the table's reference speed gets the 5
  // kt added.
  const auto reference = [&](int k) {
    if (in.approachSpeedEntry != -999) return static_cast<float>(in.approachSpeedEntry);
    const float r = in.approachRefSpeeds[k];
    return Missing(r) ? -999.0f : r + 5.0f;
  };
  if (in.airframeVariant >= 600) {
    static constexpr int32_t kBands[7] = {0, 1, 2, 5, 10, 15, 25};
    // A missing entry does not end the search: at detent 10 with no speed listed for 10, the speed
    // for 15 is used.
    for (int k = 0; k < 7 && Missing(s); ++k) {
      if (d > kBands[k]) continue;
      const float t = in.flapManeuverSpeeds[k];
      if (!Missing(t)) s = t + (in.additiveOption == 0 ? kVnavTableAdditive : 0.0f);
    }
    // Reached when the detent is beyond 25 or when no usable manoeuvre speed was listed; beyond 40
    // only the 210 kt default remains.
    if (Missing(s)) {
      if (d <= 30)
        s = reference(0);
      else if (d <= 40)
        s = reference(1);
    }
    if (Missing(s)) s = 210.0f;
  } else {
    switch (d) {
      case 0:
        s = 210.0f;
        break;
      case 1:
      case 2:
        s = 190.0f;
        break;
      case 5:
        s = 170.0f;
        break;
      case 10:
        s = 160.0f;
        break;
      case 15:
      case 25:
        s = 150.0f;
        break;
      case 30:
        s = in.approachRefSpeeds[0];
        break;
      case 40:
        s = in.approachRefSpeeds[1];
        break;
      default:
        return 210.0f;
    }
    if (Missing(s)) return -999.0f;
  }
  // Applied to the result of both variants' branches: at detent 5 on the fixed table, a weight in
  // the first band gives 170 + 10 = 180 kt.
  s += WeightAdditive();
  approachSpeedKept = s;
  return s;
}

float CFMVNAV::HoldSpeed() const {
  if (!in.pathLegIsHold && !in.nextLegIsHold) return -999.0f;
  // The active leg's own speed comes first, then the hold page's, then the performance holding
  // speed, and 190 kt as the last resort.
  const float own = in.activeLeg && in.activeLeg->speedState == 1 ? in.activeLeg->speed : -999.0f;
  float s = !Missing(own)                   ? own
            : !Missing(in.holdPageSpeed)    ? in.holdPageSpeed
            : !Missing(in.perfHoldingSpeed) ? in.perfHoldingSpeed
                                            : 190.0f;
  if (in.pathLegIsHold) return s;
  // A hold ahead: from 180 seconds before its fix.
  float gs = Missing(in.perfHoldingSpeed)
                 ? in.groundSpeed
                 : AVMgroundSpeed(in.perfHoldingSpeed, 0.0f, in.altitude, in.isaDeviation, 0.0f);
  gs = std::max(gs, 180.0f);
  // Knots times 180 s over 3600 gives NM: 240 kt starts the slowdown 12 NM out, and the 180 kt
  // floor keeps it from starting later than 9 NM. A negative distance gives no hold speed.
  if (in.distanceToHoldFix >= 0.0f && in.distanceToHoldFix <= gs * 180.0f / 3600.0f) return s;
  return -999.0f;
}

// The return value says only that a flap is selected. It is true even when *speed is -999, so
// callers must also test the speed.
bool CFMVNAV::FlapLimitSpeed(float* speed, int32_t flap) const {
  if (flap >= 1) {
    // Never below the manoeuvre speed of the flap setting: after a selection
    // the computer's flap speed rises from the flaps-up speed, and would hold
    // the target below it for a while. From its first valid frame and while
    // it still rises it is not yet the setting's limit: taken at once, the
    // target dipped by 50 kt for a second and came back.
    *speed = in.flapLimitSpeed;
    // flapSpeedBefore is the value SelectTargetSpeed stored at its end, so the rise is measured
    // from one pass to the next.
    if (!Missing(*speed) && (Missing(flapSpeedBefore) || *speed > flapSpeedBefore + kVnavFlapSpeedSettled)) {
      *speed = -999.0f;
      return true;
    }
    const float maneuver = ManeuverSpeed(flap);
    if (!Missing(*speed) && !Missing(maneuver)) *speed = std::max(*speed, maneuver);
    return true;
  }
  *speed = -999.0f;
  return false;
}

float CFMVNAV::DescentFlapSpeed(float grossWeight, int32_t flap, float speed, float deviation) const {
  // A result of -999 leaves the target alone, since LowerSpeed ignores a missing operand.
  if (deviation == -99999.0f || Missing(speed) || grossWeight == -99999.0f) return -999.0f;
  float f = -999.0f;
  switch (flap) {
    case 0:
      f = 210.0f;
      break;
    case 1:
      f = 190.0f;
      break;
    case 5:
      f = 170.0f;
      break;
    case 10:
      f = 160.0f;
      break;
    case 15:
      f = 150.0f;
      break;
    case 25:
    case 30:
      f = 140.0f;
      break;
    default:
      return -999.0f;
  }
  f += WeightAdditive();
  // A positive deviation lowers the speed in proportion, but not below the flap setting's floor:
  // at flap 5 with no weight additive the result stays at 170 kt or more.
  return std::max(AsCas(speed) - deviation * kVnavPathSpeedFactor, f);
}

float CFMVNAV::RestrictionDecelHeight(float speed, float altitude) {
  // As for a waypoint's constraint, the slowdown is taken about level at
  // idle: at the idle descent's own rate the speed only holds, and the height
  // would be the most the law allows, the restriction flown from the top of
  // descent.
  // The slowdown is from the speed the descent would fly down to it, when
  // faster than the one flown: leaving a slower cruise a little above the
  // restriction, the target rose to the descent speed and fell back to the
  // restriction's within a couple of thousand feet.
  const float descent = AsCas(DescentSpeed());
  const float from = Missing(descent) ? in.calibratedAirspeed : std::fmax(in.calibratedAirspeed, descent);
  float h = pred ? pred->SpeedChangeAltitude(speed, altitude, from, std::fmax(in.verticalSpeed, 0.0f)) : 0.0f;
  // Once a height has been taken for this altitude it is kept. Recomputing it as the airspeed
  // falls would shrink it and could drop the aircraft out of the slowdown it had begun.
  if (altitude == restrictionAltitude) h = restrictionHeight;
  // With a restriction at 10000 ft and a height of 1500 ft, the slowdown runs from 11500 down to
  // 10000 ft; outside that band, or with entryIndex above 0, the flag is cleared.
  if (in.altitude < altitude || entryIndex > 0 || in.altitude > altitude + h) {
    decelerationFlag = 0;
    return 0.0f;
  }
  decelerationFlag = 1;
  restrictionAltitude = altitude;
  restrictionHeight = h;
  return h;
}

// Needs constraintSpeed and speedTargetReason from SelectConstraintSpeed, which must therefore run
// first. The phase speed is lowered by the hold and the constraint, then by the flap limits, and
// bounded last by the minimum and maximum speeds.
void CFMVNAV::SelectTargetSpeed() {
  const uint8_t candidate = in.pathLegIsHold ? 1 : in.nextLegIsHold ? 2 : 0;
  float phaseSpeed = -999.0f;
  switch (flightPhase) {
    case kVnavPhaseNone:
    case kVnavPhasePreflight:
    case kVnavPhaseTakeoff:
      phaseSpeed = TakeoffSpeed();
      break;
    case kVnavPhaseClimb:
      phaseSpeed = ClimbSpeed();
      break;
    case kVnavPhaseCruise:
      phaseSpeed = CruiseSpeed();
      break;
    case kVnavPhaseDescent:
      phaseSpeed = DescentSpeed();
      break;
    case kVnavPhaseApproach:
      phaseSpeed = ApproachSpeed();
      break;
    default:
      break;
  }
  const float hold = candidate ? HoldSpeed() : -999.0f;
  if (candidate && hold != -999.0f) {
    holdSpeedUsed = candidate;
    targetSpeed = LowerSpeed(phaseSpeed, hold);
  } else {
    holdSpeedUsed = 0;
    targetSpeed = phaseSpeed;
  }
  if (McpSpeedGoverns()) {
    // The MCP speed replaces the phase and hold speeds outright, even when it is higher.
    targetSpeed = constraintSpeed;
  } else if (flightPhase == kVnavPhaseApproach) {
    speedTargetReason = 4;
    // In the approach phase the approach speed overwrites the selected constraint instead of being
    // lowered by it.
    constraintSpeed = targetSpeed;
  } else if ((speedTargetReason >= 1 && speedTargetReason <= 4) || speedTargetReason == 8) {
    if (!Missing(constraintSpeed)) targetSpeed = LowerSpeed(targetSpeed, constraintSpeed);
  }
  // Taken before the flap, minimum and maximum limits, so it shows what was wanted without them.
  speedBeforeLimits = targetSpeed;
  if (flightPhase == kVnavPhaseDescent && in.descentPageState != 2 && levelOffAtMcp && pathOutsideBand &&
      pathDeviation != -99999.0f)
    targetSpeed = LowerSpeed(
        targetSpeed, DescentFlapSpeed(in.grossWeightEntry, in.flapDetent, targetSpeed, pathDeviation));
  if (in.flapDetent >= 1 && !Missing(targetSpeed)) {
    float flapLimit = -999.0f;
    FlapLimitSpeed(&flapLimit, in.flapDetent);
    if (!IsMach(targetSpeed) && !Missing(flapLimit) && targetSpeed > flapLimit) {
      targetSpeed = flapLimit;
      // Reason 8 is set only once the airspeed is within 2 kt of the limit and cleared when it is
      // more than 10 kt below the target. The gap keeps the reason from flickering: with 200 kt it
      // sets at 198 and clears below 190.
      if (in.calibratedAirspeed + 2.0f >= targetSpeed) speedTargetReason = 8;
    } else if (!IsMach(targetSpeed) && speedTargetReason == 8 &&
               in.calibratedAirspeed + 10.0f < targetSpeed) {
      speedTargetReason = 0;
    }
    if (IsMach(targetSpeed) && !Missing(in.flapLimitMach) && targetSpeed > in.flapLimitMach) {
      targetSpeed = in.flapLimitMach;
      speedTargetReason = 8;
    }
  }
  if (!Missing(targetSpeed)) {
    if (!IsMach(targetSpeed)) {
      if (!Missing(in.minSpeed) && !in.onGround && targetSpeed < in.minSpeed + 5.0f)
        targetSpeed = in.minSpeed + 5.0f;
      // Tested after the minimum, so the maximum wins when the two margins overlap.
      if (!Missing(in.maxOperatingSpeed) && targetSpeed > in.maxOperatingSpeed - 5.0f)
        targetSpeed = in.maxOperatingSpeed - 5.0f;
    } else if (!Missing(in.maxOperatingMach) && targetSpeed > in.maxOperatingMach) {
      targetSpeed = in.maxOperatingMach;
    }
  }
  // Must stay after the FlapLimitSpeed call above; stored earlier, the comparison would see no
  // rise and accept a speed still climbing.
  flapSpeedBefore = in.flapLimitSpeed;
}

void CFMVNAV::SelectConstraintSpeed() {
  constraintSpeed = -999.0f;
  speedTargetReason = 0;
  const bool descending = flightPhase == kVnavPhaseDescent || flightPhase == kVnavPhaseApproach;
  // In descent the restriction survives from call to call; leaving descent and approach drops it.
  if (!descending) speedRestriction = -999.0f;
  const FlightPlan* a = Active();

  // A waypoint's speed constraint.
  const FlightPlanLeg* leg = speedConstraintLeg;
  if (leg && leg->speedState == 1) {
    bool applies = !descending;
    if (descending && mgr && a) {
      // The predicted altitude is trusted only for a locked entry in use; otherwise the leg's own
      // altitude serves.
      const bool predicted = entryInUse && entryIndex > 0 && a->predictions[entryIndex].entryLocked == 2;
      const float alt = predicted ? leg->predAltitude : leg->altitude;
      // The slowdown is flown on the path at the rate the predictions plan
      // it: at the descent's own rate idle only holds the speed (the distance
      // would always be the most), level it takes too little.
      float d = pred ? pred->SpeedChangeDistance(leg->speed, alt, in.calibratedAirspeed,
                                                 pred->SpeedChangeRate(leg->speed, alt))
                     : 25.0f;
      // The constraint takes effect between 1 and 25 NM before the waypoint, whatever the
      // prediction says; without predictions it is 25 NM.
      d = std::clamp(d, 1.0f, 25.0f);
      const float along = mgr->DistanceBetween(Next(mgr->Head(a)), leg);
      applies = along != -1.0f && along <= d;
    }
    if (applies) {
      constraintSpeed = leg->speed;
      speedTargetReason = 1;
      const NdbRecord* fix = mgr ? mgr->FixOf(leg) : nullptr;
      if (fix) TextCopy(constraintWaypointName, fix->ident);
      // Remembered so that the speed still holds after the waypoint is passed and its leg is no
      // longer the constraint.
      if (descending) speedRestriction = leg->speed;
    }
  }
  if (descending && speedTargetReason != 1 && !Missing(speedRestriction)) {
    constraintSpeed = speedRestriction;
    speedTargetReason = 1;
  }

  // The plan's speed restrictions.
  if (a) {
    const PlanPerfTargets& t = a->perfTargets;
    const float speeds[2] = {descending ? t.descentLimitSpeed : t.climbLimitSpeed,
                             descending ? t.descentRestrictionSpeed : t.climbRestrictionSpeed};
    const float altitudes[2] = {descending ? t.descentLimitAltitude : t.climbLimitAltitude,
                                descending ? t.descentRestrictionAltitude : t.climbRestrictionAltitude};
    for (int k = 0; k < 2; ++k) {
      const float s = speeds[k], h = altitudes[k];
      if (Missing(s) || h == -10000.0f) continue;
      bool applies = false;
      if (descending) {
        const bool constraintAbove = altitudeConstraintValid && nextAltitudeConstraint > h;
        // The call comes first because it sets or clears decelerationFlag, which is read right
        // after it. An altitude constraint above the restriction postpones it, and then the call
        // is not made at all.
        applies = !constraintAbove && (in.altitude < h + RestrictionDecelHeight(s, h) || decelerationFlag);
      } else if ((k == 0 && flightPhase <= kVnavPhaseClimb) ||
                 (k == 1 && flightPhase >= kVnavPhaseTakeoff && flightPhase <= kVnavPhaseClimb)) {
        // In climb the limit is released 50 ft early: one at 10000 ft applies below 9950 ft.
        applies = in.altitude < h - 50.0f;
      }
      if (!applies) continue;
      // Only a strictly lower speed takes over, so on a tie the earlier reason stays. The Missing
      // test is needed because CompareSpeeds returns 0 for a missing speed.
      if (Missing(constraintSpeed) || CompareSpeeds(constraintSpeed, s) == 2) {
        constraintSpeed = s;
        speedTargetReason = static_cast<uint8_t>(2 + k);
      }
    }
  }

  // The MCP speed once the pilot has taken the speed back in a VNAV mode.
  if (McpSpeedGoverns()) {
    // A Mach selection is converted, so the constraint is held as a CAS.
    constraintSpeed = in.mcpSpeedIsMach == 1 ? AVMmachToCas(in.mcpMach, in.airDataAltitude, in.isaDeviation)
                                             : static_cast<float>(in.mcpSpeed);
    speedTargetReason = 5;
  }
  float flap = -999.0f;
  // The 1 kt margin lets the flap limit claim the reason without raising the speed: with a limit
  // of 200, a constraint of 199.5 stays 199.5 but gets reason 8.
  if (FlapLimitSpeed(&flap, in.flapDetent) && !Missing(flap) &&
      (Missing(constraintSpeed) || constraintSpeed >= flap - 1.0f)) {
    constraintSpeed = Missing(constraintSpeed) ? flap : std::min(constraintSpeed, flap);
    speedTargetReason = 8;
  }
  // With flaps up in descent the constraint gets a floor, which also raises a waypoint or MCP
  // speed that is lower.
  if (descending && in.flapDetent == 0 && !Missing(constraintSpeed)) {
    const float up = in.flapManeuverSpeeds[0];
    if (in.optionLevel >= 71 && !Missing(up) && up + 3.0f > constraintSpeed) {
      constraintSpeed = up + 3.0f;
      speedTargetReason = 4;
    } else if (constraintSpeed < 210.0f && !IsMach(constraintSpeed)) {
      constraintSpeed = 210.0f;
      speedTargetReason = 4;
    }
  }
  if (!Missing(constraintSpeed) && constraintSpeed > 0.0f && !IsMach(constraintSpeed)) {
    // These limits carry no 5 kt margin, unlike those SelectTargetSpeed puts on the final target.
    if (!Missing(in.maxOperatingSpeed) && constraintSpeed > in.maxOperatingSpeed) {
      constraintSpeed = in.maxOperatingSpeed;
      speedTargetReason = 8;
    } else if (!Missing(in.minSpeed) && constraintSpeed < in.minSpeed) {
      constraintSpeed = in.minSpeed;
      speedTargetReason = 8;
    }
  }
}
