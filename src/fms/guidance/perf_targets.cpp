// What limits a predicted flight: the performance targets captured from the
// pages, the climb and descent constraints, the speed targets and altitude
// limits of the climb and the descent, the approach speeds and the winds.
#include <algorithm>
#include <cmath>
#include <utility>

#include "fms/cfplmgr.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/legcalc_constants.h"
#include "fms/guidance/perf_tables.h"
#include "fms/plan_operations.h"
#include "lib/air_data.h"
#include "lib/great_circle.h"
#include "lib/physical_constants.h"
#include "ndb/store.h"

namespace {
// The exact comparison works because these whole numbers have exact float values. Other negative
// numbers count as present, so an altitude of -50 is a real one.
bool Present(float v) { return v != -1.0f && v != -999.0f && v != -10000.0f && v != -99999.0f; }
float FromInt(int32_t v, float none) {
  return v == static_cast<int32_t>(none) ? none : static_cast<float>(v);
}
// A page entry in thousands of pounds, in pounds.
float Pounds(float thousands) { return thousands == -99999.0f ? -99999.0f : thousands * 1000.0f; }
constexpr uint32_t kWindFlagBits = 0x2000u | 0x4000u;  // bits 0x20 and 0x40 of the flag word's second byte
}  // namespace

// Feet of height per nautical mile: an angle of 3 degrees gives about 318.
float PredPathGradient(float degrees) {
  return static_cast<float>(std::tan(degrees * kDegToRad) * kPredFeetPerNm);
}

// A rise of 3000 over a distance of 10 gives 300 feet per mile, which is then held between the two
// path angles. No rise means level flight, while a slight rise is steepened to the minimum angle.
// The zero distance is caught before the division.
float PredBoundedGradient(float rise, float distance) {
  if (rise <= 0) return 0;
  if (distance == 0) return PredPathGradient(kPredZeroDistanceAngle);
  return std::clamp(rise / distance, PredPathGradient(kPredMinPathAngle),
                    PredPathGradient(kPredMaxPathAngle));
}

// Copies the page entries into the plan, where the speed targets below read them, and returns
// whether the plan has enough for a prediction. Route 0 takes the active sets and any other route
// the current ones.
uint8_t CFMPRED::CapturePerfTargets(FlightPlan* plan) {
  if (!plan) return 0;
  const PredPageSets& sets = RouteIndex(plan) == 0 ? in.activeSets : in.currentSets;
  PlanPerfTargets& t = plan->perfTargets;
  t.climbCas = sets.climb.cas, t.climbMach = sets.climb.mach;
  t.climbLimitSpeed = FromInt(sets.climb.limitSpeed, -999), t.climbLimitAltitude = sets.climb.limitAltitude;
  t.climbRestrictionSpeed = FromInt(sets.climb.restrictionSpeed, -999);
  t.climbRestrictionAltitude = sets.climb.restrictionAltitude;
  t.cruiseCas = sets.cruise.cas, t.cruiseMach = sets.cruise.mach;
  t.descentCas = sets.descent.cas, t.descentMach = sets.descent.mach;
  t.descentLimitSpeed = FromInt(sets.descent.limitSpeed, -999),
  t.descentLimitAltitude = sets.descent.limitAltitude;
  t.descentRestrictionSpeed = FromInt(sets.descent.restrictionSpeed, -999);
  t.descentRestrictionAltitude = sets.descent.restrictionAltitude;
  t.transitionAltitude =
      FromInt(in.transitionSourceSelect ? in.transitionAltitudeA : in.transitionAltitudeB, -10000);
  t.startFuel = Pounds(in.fuelEntry);
  t.zeroFuelWeight = Pounds(in.zeroFuelWeightEntry);
  // Unlike the fuel and the zero fuel weight, a missing gross weight leaves the plan's earlier
  // value in place. Readiness below still asks for the entry itself.
  if (in.grossWeightEntry != -99999.0f) t.planGrossWeight = Pounds(in.grossWeightEntry);
  t.cruiseAltitude = FromInt(in.cruiseAltitudeEntry, -10000);
  // The cruise wind is entered for the cruise level and propagates into the
  // legs' first wind: it is the plan's first wind altitude, from which the
  // descent's winds blend down into the forecast levels.
  const bool cruiseWind = in.cruiseWindDirection != -999 && in.cruiseWindSpeed != -999;
  // The marker clears an earlier level once either half of the wind is gone. DescentWindAt skips
  // levels that aren't above zero.
  plan->summary.windAltitudes[0] = cruiseWind ? t.cruiseAltitude : -10000.0f;
  const uint8_t phase = in.flightPhase;
  // A phase already passed no longer needs its speeds, and otherwise either a CAS or a Mach is
  // enough. In phase 5, for example, climb and cruise count as given but a descent speed must
  // still be present.
  const bool climb = phase > 3 || Present(t.climbCas) || Present(t.climbMach);
  const bool cruise = phase > 4 || Present(t.cruiseCas) || Present(t.cruiseMach);
  const bool descent = phase > 7 || Present(t.descentCas) || Present(t.descentMach);
  plan->perfReady =
      in.grossWeightEntry != -99999.0f && in.zeroFuelWeightEntry != -99999.0f && climb && cruise && descent
          ? 1
          : 0;
  return plan->perfReady;
}

// Settles for each constrained leg whether it belongs to the climb (3) or the descent (7). The
// speed and altitude searches below filter on that code, so they depend on this pass having run.
void CFMPRED::ClassifyConstraints(FlightPlan* plan) {
  if (!plan || !plans_) return;
  float d = 0;
  if (const NdbAirport* origin = NdbDatabase.Get(plan->origin);
      origin && in.latitude != -999.0f && in.longitude != -999.0f)
    d = AVMgcDistance(in.latitude, in.longitude, origin->latitude, origin->longitude);
  // The running distance starts at the aircraft's distance from the origin, or at zero when either
  // position is unknown.
  const float toOrigin = d;
  FlightPlanLeg* first = plans_->Next(plans_->Head(plan));
  float toEnd = plan->summaryBlock.distanceToEnd;
  if (!(toEnd > 0) && first) toEnd = plans_->DistanceToEnd(plan, first);
  // Half of the whole way: 40 miles from the origin with 360 to go puts the dividing point at 200.
  const float half = (toOrigin + std::max(0.0f, toEnd)) * 0.5f;
  uint8_t c = 3;
  bool climbMark = false;
  for (FlightPlanLeg* leg = first; leg && leg->kind != kLegEnd; leg = plans_->Next(leg)) {
    FlightPlanLeg* prev = plans_->Prev(leg);
    // From the missed approach on, or from the leg after the arrival runway, the flight climbs
    // again. The mark is never reset, so later constraints that aren't yet settled become climb
    // ones.
    if (leg->viaKind == kViaMissed || (prev && prev->kind != kLegHead && prev->viaKind != kViaApproach &&
                                       plan->arrivalRunway && prev->fix.value == plan->arrivalRunway.value))
      climbMark = true;
    if (leg->kind == kLegGap) continue;
    // Added before the constraint test, so that unconstrained legs still count toward the
    // distance.
    if (leg->distance >= 0) d += leg->distance;
    if ((leg->speedState != 1 && leg->altState != 1) || leg->altConstraintType == 6) continue;
    const uint8_t code = leg->predStates[0];
    // A leg settled earlier keeps its code and hands it on. For the others, a descent once begun
    // lasts until the climb mark, and the leg's own code comes next. Distance decides last: with
    // the dividing point at 200, a constraint at 150 is a climb one and one at 250 a descent one,
    // though code 4 gives climb at any distance.
    if (leg->predStates[1] == 1)
      c = code;
    else if (climbMark || leg->viaKind == kViaMissed)
      c = 3;
    else if (c == 7 || in.flightPhase > 3 || leg->viaKind == kViaApproach)
      c = 7;
    else if (code == 7 || code == 3)
      c = code;
    else
      c = code == 4 || half > d ? 3 : 7;
    // The second state marks the leg as settled, so another pass leaves its code alone.
    leg->predStates[0] = c, leg->predStates[1] = 1;
  }
}

namespace {
// A speed restriction below its altitude: the speed and the altitude it
// holds to, when it is slower than what is flown.
void ApplyRestriction(float restrictionSpeed, float restrictionAltitude, float altitude, float* speed,
                      float* mach, float* limit) {
  // The restriction ends at its own altitude: one of 250 below 10000 acts at 9999 but no longer at
  // 10000.
  if (!Present(restrictionSpeed) || !Present(restrictionAltitude) || restrictionAltitude <= altitude) return;
  // A slower speed stays, and the altitude limit is then left alone too. A missing speed takes the
  // restriction's.
  if (Present(*speed) && *speed < restrictionSpeed) return;
  *limit = std::min(*limit, restrictionAltitude);
  *mach = -999, *speed = restrictionSpeed;
}
}  // namespace

// Gives the speed to fly at this altitude, the altitude up to which it holds, and the leg that set
// it, or null when no leg did. The speed may be a CAS or a Mach. Without a plan or a cruise
// altitude the outputs are left untouched.
FlightPlanLeg* CFMPRED::ClimbSpeedTarget(FlightPlan* plan, FlightPlanLeg* fromLeg, float alt, float* speedOut,
                                         float* altitudeOut) const {
  float limit = cruiseAltitude;
  if (!plan || !Present(limit)) return nullptr;
  const PlanPerfTargets& t = plan->perfTargets;
  float spd = t.climbCas, mach = t.climbMach;
  ApplyRestriction(t.climbRestrictionSpeed, t.climbRestrictionAltitude, alt, &spd, &mach, &limit);
  // The second call sees the speed the first one left, so the slower restriction wins. At 3000
  // feet with 230 below 5000 and 250 below 10000, the first call sets 230 up to 5000 and this one
  // changes nothing.
  ApplyRestriction(t.climbLimitSpeed, t.climbLimitAltitude, alt, &spd, &mach, &limit);
  FlightPlanLeg* result = nullptr;
  if (plans_) {
    // Never planned below the clean minimum speed at the predicted weight:
    // a constraint below it is flown at it and marked as not met.
    const float weight =
        Present(fuel) && Present(t.zeroFuelWeight) ? t.zeroFuelWeight + fuel : t.planGrossWeight;
    // The plan holds pounds and the table takes thousands. Without a weight the floor is -999,
    // which switches off the test in the loop.
    const float floor =
        perf_ && Present(weight) ? perf_->Table(kTableMinSpeed, 0.0f, weight * 0.001f) : -999.0f;
    FlightPlanLeg* leg = plans_->Next(fromLeg ? fromLeg : plans_->Head(plan));
    for (; leg && leg->kind != kLegEnd; leg = plans_->Next(leg)) {
      if (leg->kind == kLegGap || leg->predStates[0] != 3 || leg->speedState != 1) continue;
      // A constraint at or below the present altitude is already behind the climb.
      if (!Present(leg->altitude) || leg->altitude <= alt || !Present(leg->speed)) continue;
      float constraint = leg->speed;
      // With a floor of 210, a constraint of 200 is flown at 210. The mark goes on the leg itself,
      // although this method is const, and DescentConstraintAhead reads the same field.
      if (floor > 0.0f && constraint < floor) constraint = floor, leg->reserved119 |= 1u;
      // A faster constraint doesn't bind. The loop runs on through the remaining legs, so the
      // slowest one ahead applies at once and the limit falls to the lowest altitude among those
      // accepted.
      if (Present(spd) && constraint > spd) continue;
      limit = std::min(limit, static_cast<float>(leg->altitude));
      mach = -999, spd = constraint, result = leg;
    }
  }
  // Mach survives to here only if no restriction or constraint has fixed an airspeed. Below the
  // crossover the CAS is flown and the crossover becomes a limit; the one-foot tolerance lets a
  // climb that stopped at the crossover change to Mach instead of sticking there.
  if (Present(mach)) {
    const float crossover = Present(spd) ? AVMcrossoverAlt(spd, mach) : 0.0f;
    if (!Present(spd) || alt + 1.0f >= crossover)
      spd = mach;
    else
      limit = std::min(limit, crossover);
  }
  if (speedOut) *speedOut = spd;
  if (altitudeOut) *altitudeOut = limit;
  return result;
}

// Finds the first ceiling ahead that lies below the cruise altitude, not the lowest of them all.
// The search ends at the first descent leg, and with no ceiling found the cruise altitude stands.
FlightPlanLeg* CFMPRED::ClimbAltitudeLimit(FlightPlan* plan, FlightPlanLeg* fromLeg,
                                           float* altitudeOut) const {
  float limit = Present(cruiseAltitude) ? cruiseAltitude : kPredNoCruiseCeiling;
  FlightPlanLeg* result = nullptr;
  if (plan && plans_) {
    FlightPlanLeg* leg = plans_->Next(fromLeg ? fromLeg : plans_->Head(plan));
    for (; leg && leg->kind != kLegEnd && leg->predStates[0] != 7; leg = plans_->Next(leg)) {
      if (leg->kind == kLegGap || leg->predStates[0] != 3 || leg->altState != 1) continue;
      // At or above sets no ceiling on the climb.
      if (leg->altConstraintType == 2 || !Present(leg->altitude) || leg->altitude >= limit) continue;
      float ceiling = leg->altitude;
      // For a constraint of 8000 and 10000 under a cruise at 33000, the climb may go on to 10000.
      if (leg->altConstraintType == 4 && Present(leg->altitude2) && leg->altitude2 < limit)
        ceiling = leg->altitude2;
      limit = ceiling, result = leg;
      break;
    }
  }
  if (altitudeOut) *altitudeOut = limit;
  return result;
}

// The counterpart of ClimbSpeedTarget, but it walks back from the given leg toward the head of the
// plan, and without that leg no constraint is considered. It also records the crossover altitude
// in the object.
FlightPlanLeg* CFMPRED::DescentSpeedTarget(FlightPlan* plan, FlightPlanLeg* fromLeg, float alt,
                                           float* speedOut, float* altitudeOut) {
  float limit = cruiseAltitude;
  if (!plan || !Present(limit)) return nullptr;
  const PlanPerfTargets& t = plan->perfTargets;
  // The test that follows allows a margin of 1000 feet: with a limit altitude of 10000, a cruise
  // at 10500 descends at the limit speed from the start, while one at 11000 keeps its own speeds
  // for now.
  float spd = t.descentCas, mach = t.descentMach;
  // A cruise below the speed limit's altitude descends at the limit speed.
  if (Present(t.descentLimitAltitude) && Present(t.descentLimitSpeed) &&
      cruiseAltitude < t.descentLimitAltitude + 1000.0f && (!Present(spd) || spd >= t.descentLimitSpeed))
    mach = -999, spd = t.descentLimitSpeed;
  ApplyRestriction(t.descentRestrictionSpeed, t.descentRestrictionAltitude, alt, &spd, &mach, &limit);
  ApplyRestriction(t.descentLimitSpeed, t.descentLimitAltitude, alt, &spd, &mach, &limit);
  FlightPlanLeg* result = nullptr;
  if (fromLeg && plans_) {
    for (FlightPlanLeg* leg = plans_->Prev(fromLeg); leg && leg->kind != kLegHead; leg = plans_->Prev(leg)) {
      if (leg->kind == kLegGap || leg->predStates[0] != 7 || leg->speedState != 1) continue;
      if (!Present(leg->altitude) || !Present(leg->speed)) continue;
      // Walking back means going up the descent, so a constraint counts when it lies at or above
      // the present altitude. An at-or-above constraint counts at any altitude.
      if (!(alt <= leg->altitude || leg->altConstraintType == 2)) continue;
      if (Present(spd) && leg->speed > spd) continue;
      limit = std::min(limit, static_cast<float>(leg->altitude));
      mach = -999, spd = leg->speed, result = leg;
    }
  }
  // Cleared first so that a value from an earlier call can't linger. It is set again only when the
  // CAS is flown below a crossover to Mach.
  crossoverAltitude = -10000;
  if (Present(mach)) {
    const float crossover = Present(spd) ? AVMcrossoverAlt(spd, mach) : 0.0f;
    if (!Present(spd) || alt + 1.0f >= crossover) {
      spd = mach;
    } else {
      crossoverAltitude = crossover;
      limit = std::min(limit, crossover);
    }
  }
  if (speedOut) *speedOut = spd;
  if (altitudeOut) *altitudeOut = limit;
  return result;
}

// Steps back from a leg to the previous active altitude constraint of the descent. It takes the
// altitude at the leg, replaces it with the one found, and leaves the gradient between them in the
// object. Null means that no constraint was left, though the altitude may still have changed to
// the hold or cruise altitude.
FlightPlanLeg* CFMPRED::DescentConstraintAhead(FlightPlanLeg* leg, float* altitudeInOut) {
  // Saved before anything else, so the previous limit is kept even when the call then returns
  // early.
  if (altitudeLimitLeg) prevAltitudeLimitLeg = altitudeLimitLeg, prevAltitudeLimit = altitudeLimit;
  if (!leg || !altitudeInOut) return nullptr;
  // A leg with an altitude constraint sets the path angle or clears it. Any other leg leaves the
  // angle of an earlier call in force, so the order of calls matters.
  if (leg->altState == 1) {
    if (leg->angleState == 1 && Present(leg->pathAngle)) {
      pathAngle = leg->pathAngle;
      pathGradient = PredPathGradient(pathAngle);
    } else {
      pathAngle = -999;
    }
  }
  // A leg's distance is the stretch that leads to it, so this leg's own comes first and those of
  // skipped legs are added. The distance of the constraint that is found lies beyond it and is
  // left out.
  float d = std::max(0.0f, leg->distance >= 0 ? static_cast<float>(leg->distance) : 0.0f);
  for (FlightPlanLeg* p = plans_ ? plans_->Prev(leg) : nullptr; p && p->kind != kLegHead;
       p = plans_->Prev(p)) {
    if (p->kind == kLegGap) continue;
    const bool active = p->altConstraintType == 1 || (p->reserved119 & 3u) != 0;
    // A constraint at or above the cruise altitude can't shape the descent and is passed over like
    // an unconstrained leg.
    const bool qualifies = p->predStates[0] == 7 && p->altState == 1 && Present(p->altitude) && active &&
                           (!Present(cruiseAltitude) || p->altitude < cruiseAltitude);
    if (!qualifies) {
      if (p->distance >= 0) d += p->distance;
      continue;
    }
    const float h = p->altConstraintType == 4 && (p->reserved119 & 2u) ? static_cast<float>(p->altitude2)
                                                                       : static_cast<float>(p->altitude);
    // A set angle takes precedence over the geometry. Otherwise going from 3000 to 6000 over 12
    // miles gives 250 feet per mile, before the bounds.
    pathGradient =
        Present(pathAngle) ? PredPathGradient(pathAngle) : PredBoundedGradient(h - *altitudeInOut, d);
    *altitudeInOut = h;
    return p;
  }
  // A hold altitude ends the path in level flight and comes before the cruise altitude.
  if (Present(in.holdAltitude)) {
    pathGradient = 0, angleFromLeg = 0;
    *altitudeInOut = in.holdAltitude;
  } else if (Present(cruiseAltitude)) {
    if (phaseIndex == 4 && in.nearConstraint != 0) {
      // The gradient aims at the aircraft's own altitude, while the altitude handed back is still
      // the cruise altitude.
      pathGradient = Present(pathAngle) ? PredPathGradient(pathAngle)
                                        : PredBoundedGradient(in.aircraftAltitude - *altitudeInOut, d);
      angleFromLeg = 1;
    }
    *altitudeInOut = cruiseAltitude;
  }
  return nullptr;
}

// Writes the selected approach speed as a speed constraint onto the runway legs, replacing the
// speed they had. The first of the three entries in state 3 wins, and with none selected the plan
// stays unchanged.
void CFMPRED::MarkApproachSpeeds(FlightPlan* plan, FlightPlanLeg* fromLeg) {
  if (!plan || !plans_) return;
  int chosen = -1;
  for (int i = 0; i < 3 && chosen < 0; ++i)
    if (in.approachSelect[i] == 3) chosen = i;
  if (chosen < 0) return;
  // A speed of 140 with an additive of 5 gives 145.
  const float approachSpeed = static_cast<float>(in.approachSpeeds[chosen] + in.approachAdditive);
  // The walk back doesn't stop at the first match, so each leg that fits is marked.
  for (FlightPlanLeg* leg = fromLeg; leg && leg->kind != kLegHead; leg = plans_->Prev(leg)) {
    const NdbProcLeg* q = CFPLMGR::ProcLegOf(leg);
    const bool finalFix = q && q->flags[kProcFlagRunway] == 'F';
    if (finalFix || (plan->arrivalRunway && leg->fix.value == plan->arrivalRunway.value))
      leg->speedState = 1, leg->speed = approachSpeed;
  }
}

// Carries a wind forward from leg to leg until another leg brings its own. State 1 is a leg's own
// wind and state 2 one that was filled in here. Without valid predictions and with the mode off,
// no leg is changed.
void CFMPRED::PropagateWinds(FlightPlan* plan) {
  if (!plan || !plans_) return;
  const bool mode = in.windPropagationMode != 0;
  const bool predicted = plan->predictionsValid != 0;
  float dir = 0, spd = 0;
  // The marker start means no wind is known yet. Outside these cases a missing cruise wind counts
  // as calm, zero from zero.
  if (mode || !predicted) {
    dir = spd = -999;
  } else if (in.cruiseWindDirection != -999 && in.cruiseWindSpeed != -999) {
    dir = static_cast<float>(in.cruiseWindDirection), spd = static_cast<float>(in.cruiseWindSpeed);
  }
  uint32_t flags = 0;
  for (FlightPlanLeg* leg = plans_->Head(plan); leg; leg = plans_->Next(leg)) {
    uint8_t& state = leg->predStates2[0];
    if (mode) {
      // In this mode a filled-in wind is a source just like an entered one, and the wind flag bits
      // travel with it.
      if (state == 1 || state == 2) {
        dir = leg->predValues2[0], spd = leg->predValues2[4], flags = leg->editFlags & kWindFlagBits;
      } else {
        leg->predValues2[0] = dir, leg->predValues2[4] = spd, state = 2;
        leg->editFlags |= flags;
      }
    } else if (leg->predStates[0] == 4 || !predicted) {
      // Only a leg's own wind replaces the carried one here, so values filled in by an earlier
      // pass are overwritten with the current wind.
      if (state == 1)
        dir = leg->predValues2[0], spd = leg->predValues2[4];
      else if (predicted)
        leg->predValues2[0] = dir, leg->predValues2[4] = spd, state = 2;
    }
    // The test comes last so that the end leg gets its wind too.
    if (leg->kind == kLegEnd) break;
  }
}

// Takes the leg's own wind first, then the previous leg's, then the cruise wind, and stores the
// result on the leg along with its component.
float CFMPRED::LegWindComponent(FlightPlan* plan, FlightPlanLeg* leg) {
  if (!plan || !leg) return 0;
  float dir = 0, spd = 0;
  if (in.windPropagationMode)
    dir = spd = -999;
  else if (in.cruiseWindDirection != -999 && in.cruiseWindSpeed != -999)
    dir = static_cast<float>(in.cruiseWindDirection), spd = static_cast<float>(in.cruiseWindSpeed);
  const FlightPlanLeg* prev = plans_ ? plans_->Prev(leg) : nullptr;
  if (leg->predStates2[0] == 1 || leg->predStates2[0] == 2) {
    dir = leg->predValues2[0], spd = leg->predValues2[4];
  } else if (prev && prev->predValues2[0] != -999.0f && prev->predStates2[0] != 0) {
    dir = prev->predValues2[0], spd = prev->predValues2[4];
  } else {
    // Only the fallback is written back as a filled-in wind, which lets the next leg find it
    // through its predecessor.
    leg->predValues2[0] = dir, leg->predValues2[4] = spd, leg->predStates2[0] = 2;
  }
  leg->windDirection = dir, leg->windSpeed = spd;
  float component = 0;
  // With the wind or the course missing, the component stays zero, the same as calm air.
  if (dir != -999.0f && spd != -999.0f && leg->magneticCourse != -999.0f)
    component = AVMspeedComponent(spd, dir, leg->magneticCourse);
  leg->windDerived[0] = component;
  return component;
}

// Blends the winds before the descent with the forecast levels and returns the wind at one
// altitude. Both outputs start as markers and stay so when no level is known.
void CFMPRED::DescentWindAt(float alt, float* directionOut, float* speedOut) const {
  if (directionOut) *directionOut = -999;
  if (speedOut) *speedOut = -999;
  const FlightPlan* plan = nullptr;
  if (planArray_ && in.legsPagePlan < kFplPlanCount)
    plan = &planArray_[in.legsPagePlan];
  else
    plan = routes_[0];
  // Eight entries are just enough: four from the leg, three forecasts and the ground.
  struct Level {
    float altitude, direction, speed;
  } levels[8];
  int n = 0;
  if (plan && plans_) {
    // The winds come from the leg before the descent point, with directions in the first four
    // values and speeds in the next four.
    const FlightPlanLeg* descentLeg = plans_->Leg(plan->predictions[1].leg);
    const FlightPlanLeg* before = descentLeg ? plans_->Prev(descentLeg) : nullptr;
    for (int i = 0; i < 4 && before; ++i) {
      const float a = plan->summary.windAltitudes[i], s = before->predValues2[4 + i];
      if (a > 0 && s > 0) levels[n++] = {a, before->predValues2[i], s};
    }
    // While a full pass looks for the descent point again the point is
    // empty: the cruise level keeps the cruise wind the legs take.
    const float a = plan->summary.windAltitudes[0];
    if (!descentLeg && a > 0 && in.cruiseWindDirection != -999 && in.cruiseWindSpeed > 0 &&
        !in.windPropagationMode)
      levels[n++] = {a, static_cast<float>(in.cruiseWindDirection), static_cast<float>(in.cruiseWindSpeed)};
  }
  // Calm is accepted in a forecast, while a leg's level needs a speed above zero.
  for (const auto& f : in.descentForecast)
    if (f[0] >= 0 && f[1] >= 0 && f[2] >= 0)
      levels[n++] = {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2])};
  if (n == 0) return;
  // Highest first: an insertion sort, the few levels (at most 4 + 3) need no more.
  const auto higher = [](const Level& a, const Level& b) { return a.altitude > b.altitude; };
  // Equal altitudes keep their order, so a leg's wind stays ahead of a forecast for the same
  // level.
  for (int i = 1; i < n; ++i)
    std::rotate(std::upper_bound(levels, levels + i, levels[i], higher), levels + i, levels + i + 1);
  const NdbAirport* dest = plan ? NdbDatabase.Get(plan->destination) : nullptr;
  const float elevation = dest ? dest->elevation : 0.0f;
  const int last = n - 1;
  // The wind dies out to zero at the destination's elevation, keeping the direction of the lowest
  // level. Without a known destination the ground is at zero.
  levels[n++] = {elevation, levels[last].direction, 0};
  // This default remains for an altitude below the destination's elevation.
  float dir = levels[last].direction, spd = levels[last].speed;
  if (alt >= levels[0].altitude) {
    dir = levels[0].direction, spd = levels[0].speed;
  } else if (alt >= elevation) {
    for (int i = 0; i + 1 < n; ++i) {
      const Level& hi = levels[i];
      const Level& lo = levels[i + 1];
      if (alt > hi.altitude || alt < lo.altitude) continue;
      const float span = hi.altitude - lo.altitude;
      // Two levels at the same altitude would divide by zero, so the lower entry is taken.
      const float f = span > 0 ? (alt - lo.altitude) / span : 0.0f;
      // Halfway between 40 knots at 10000 and the ground at zero, this gives 20.
      spd = lo.speed + (hi.speed - lo.speed) * f;
      // Turns the short way round: from 10 to 350 degrees the sum is 880, the remainder 160 and
      // the difference -20, so halfway lies north, not south. Adding 540 keeps the remainder from
      // going negative.
      float diff = std::fmod(hi.direction - lo.direction + 540.0f, 360.0f) - 180.0f;
      dir = std::fmod(lo.direction + diff * f + 360.0f, 360.0f);
      break;
    }
  }
  if (directionOut) *directionOut = dir;
  if (speedOut) *speedOut = spd;
}
