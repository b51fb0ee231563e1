// The descent of a prediction pass: from the end of the descent backwards,
// one leg per frame, up to the cruise altitude where it places the top of
// descent. A leg is flown at idle through speed-change and altitude-change
// segments, or on a fixed path angle towards the next constraint.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "fms/cfplmgr.h"
#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/legcalc_constants.h"
#include "fms/plan_operations.h"
#include "lib/air_data.h"
#include "lib/perf.h"
#include "lib/physical_constants.h"
#include "ndb/store.h"

namespace {
// Four different values mean "no value" here, matched exactly. A real altitude or speed of exactly
// -1 would therefore count as absent too, while NaN passes as present.
bool Present(float v) { return v != -1.0f && v != -999.0f && v != -10000.0f && v != -99999.0f; }

// Replaces the speed only on a hold leg whose speedState is 2. The lookup uses the leg's altitude,
// so SetLegPrediction has to run first.
void HoldSpeed(const CFMPERF* perf, FlightPlanLeg* leg, float weight) {
  if (perf && leg->speedState == 2 && IsHoldPath(leg->pathType))
    leg->speed = perf->InverseLookup(weight, leg->altitude);
}

// A leg without a procedure record yields '\0', so comparisons with a code letter simply fail. The
// index is not range-checked.
char CodeLetter(const FlightPlanLeg* leg, size_t i) {
  const NdbProcLeg* q = CFPLMGR::ProcLegOf(leg);
  return q ? q->flags[i] : '\0';
}
}  // namespace

// Zeroes the per-leg fuel that DescentPass stores, so legs a new pass does not get to keep no
// figure from an earlier one. The end marker is cleared as well before the walk stops.
void CFMPRED::ClearDescentFuel(FlightPlan* plan) {
  if (!plan || !plans_) return;
  for (FlightPlanLeg* leg = plans_->Head(plan); leg; leg = plans_->Next(leg)) {
    leg->reserved231 = 0;
    if (leg->kind == kLegEnd) break;
  }
}

// Samples the wind once, at the middle of the two altitudes: 10000 and 20000 use the wind at
// 15000. Without a leg course or a wind the result is 0, which callers use as still air.
float CFMPRED::WindAlongLeg(const FlightPlanLeg* leg, float altitudeA, float altitudeB) const {
  if (!leg || leg->magneticCourse == -999.0f) return 0;
  float dir = -999, spd = -999;
  DescentWindAt((altitudeA + altitudeB) * 0.5f, &dir, &spd);
  if (dir == -999.0f || spd == -999.0f) return 0;
  return AVMspeedComponent(spd, dir, leg->magneticCourse);
}

// Picks the lowest usable altitude constraint between fromLeg and the missed approach, or null
// when there is none. DescentPass gives up with 9 on null.
FlightPlanLeg* CFMPRED::FindDescentEnd(FlightPlan* plan, FlightPlanLeg* fromLeg) const {
  if (!plan || !fromLeg || !plans_) return nullptr;
  FlightPlanLeg* candidate = nullptr;
  const NdbRecord* approach = NdbDatabase.Get(Ref32<NdbRecord>{plan->approach.value});
  const bool ilsApproach = approach && approach->ident[1] == 'I';
  for (FlightPlanLeg* leg = fromLeg; leg; leg = plans_->Next(leg)) {
    if (leg->kind == kLegHead) continue;
    if (CodeLetter(leg, kProcFlagMissed) == 'M') return candidate;
    if (leg->kind == kLegEnd) {
      // The end marker's own altitude is only a fallback, used when no constraint qualified before
      // it.
      if (!candidate && Present(leg->altitude)) candidate = leg;
      break;
    }
    // The <= lets a later leg win a tie: with 3000, 2000, 2000 and 2500 in route order, the second
    // 2000 is kept and 2500 is passed over. Constraints too close to the cruise altitude do not
    // count.
    if (leg->altState == 1 && leg->viaKind != kViaDeparture && leg->viaKind != kViaMissed &&
        leg->predStates[0] == 7 && Present(leg->altitude) &&
        leg->altitude < cruiseAltitude - kPredEndBelowCruise &&
        (!candidate || leg->altitude <= candidate->altitude)) {
      candidate = leg;
      const NdbRecord* fix = plans_->FixOf(leg);
      // On such an approach the first qualifying runway fix ends the search, even if a leg further
      // on is just as low or lower.
      if (in.optionLevel <= kPredIlsEndOptionLevel && ilsApproach && fix &&
          std::strncmp(fix->ident, kPredRunwayPrefix, 2) == 0)
        return candidate;
    }
  }
  return candidate;
}

// Finds how much of the end leg is left over once the height from the previous fix down to the
// airport elevation is lost at the fixed gradient. Were the factor 300, a drop of 1500 would take
// 5, leaving an offset of 1 in a leg of 6. DescentPass takes this offset off the end leg's path
// distance; it stays 0 when a condition fails.
void CFMPRED::EndOfDescentOffset(FlightPlan* plan, FlightPlanLeg* leg) {
  work[8].distanceInLeg = 0;
  if (!plan || !leg || !plans_) return;
  const FlightPlanLeg* prev = plans_->Prev(leg);
  const NdbAirport* dest = NdbDatabase.Get(plan->destination);
  if (!prev || CodeLetter(prev, kProcFlagRunway) != 'F' || !Present(prev->altitude) || !dest) return;
  const float d = leg->distance - (prev->altitude - dest->elevation) / kPredGradientFactor;
  work[8].distanceInLeg = std::max(0.0f, d);
}

// Prepares what DescendIdle consumes: first a speed change, then an altitude change starting where
// the speed change ends. speedSegment holds distance left, end altitude, then height, time and
// speed per unit of distance; altSegment holds distance left, height and time per unit of
// distance, and end altitude. The two offsets only place the prediction points and do not alter
// the segments.
void CFMPRED::PlanDescentSegments(FlightPlan* plan, FlightPlanLeg* leg, float distanceOffset,
                                  float timeOffset, float alt, float spd, float weight) {
  // A segment with distance left is never overwritten, so callers must use up or clear both
  // lengths before asking for a new plan.
  if (!plan || !leg || !legCalc_ || !(alt < cruiseAltitude) || speedSegment[0] != 0 || altSegment[0] != 0)
    return;
  if (in.pathDescentOption && (altitudeLimitLeg || !Present(prevAltitudeLimit))) return;
  const float dev = in.isaDeviation;
  const float given = plan->perfTargets.transitionAltitude;
  float t1 = 0, s = 0;
  // The speed flown so far (not the target the segments start at) is what
  // changes to the target.
  (void)spd;
  // The pass runs backwards, so a slowdown in flight shows up here as a gain from speed to
  // speedTarget. The tests against 2 also keep the negative "no value" markers out.
  if (speed < speedTarget && speed > 2.0f && speedTarget > 2.0f) {
    float c = 0, rate = 0;
    s = legCalc_->SpeedChange(speedTarget, speed, alt, weight, &c, &t1, &rate, dev,
                              WindAlongLeg(leg, alt, alt));
    c = std::fabs(c);
    // The height gained stops at the constraint or the cruise altitude, but distance and time stay
    // as computed, so the slope flattens. From 9500 with a limit of 10000, a change of 800 becomes
    // 500; over a distance of 5 that is 100 per unit instead of 160.
    c = std::min(c, std::min(cruiseAltitude, altitudeLimit) - alt);
    c = std::max(c, 0.0f);
    s = std::max(s, 0.0f), t1 = std::max(t1, 0.0f);
    speedSegment[0] = s, speedSegment[1] = alt + c;
    speedSegment[2] = s > 0 ? c / s : 0, speedSegment[3] = s > 0 ? t1 / s : 0;
    speedSegment[4] = s > 0 ? (speedTarget - speed) / s : 0;
    // work[1] is kept for the top of descent and work[8] for the end of descent. Points in between
    // fill the slots from 7 down to 2, and the index moves only when a point was really set; once
    // the slots run out, further points are dropped.
    if (alt + c >= cruiseAltitude) {
      SetPredictionPoint(leg, s + distanceOffset, cruiseAltitude, speedTarget, -1, t1 + timeOffset, 5,
                         &work[1]);
    } else if (descentPointIndex >= 2) {
      if (SetPredictionPoint(leg, s + distanceOffset, alt + c, speedTarget, -1, t1 + timeOffset, 2,
                             &work[descentPointIndex]))
        --descentPointIndex;
    }
    alt += c;
  } else {
    speedSegment[0] = speedSegment[1] = 0;
  }
  // The altitude segment never aims above the constraint. If nothing is left to climb to,
  // altSegment stays at zero and DescendIdle flies level.
  const float target = speedTargetAltitude >= altitudeLimit ? altitudeLimit : speedTargetAltitude;
  if (!(alt < target) || !Present(target)) return;
  float t2 = 0, rate = 0;
  const float wind = WindAlongLeg(leg, alt, target);
  float d =
      std::fabs(legCalc_->AltitudeChange(target, alt, speedTarget, weight, &t2, &rate, dev, wind, given));
  t2 = std::fabs(t2);
  altSegment[0] = d, altSegment[3] = target;
  altSegment[1] = d > 0 ? (target - alt) / d : 0, altSegment[2] = d > 0 ? t2 / d : 0;
  if (target < cruiseAltitude) {
    if (descentPointIndex >= 2 &&
        SetPredictionPoint(leg, d + s + distanceOffset, target, speedTarget, -1, t2 + t1 + timeOffset,
                           target == crossoverAltitude ? 3 : 1, &work[descentPointIndex]))
      --descentPointIndex;
  } else {
    SetPredictionPoint(leg, DecelerationDistance(plan, speedTarget, target) + d + s + distanceOffset, target,
                       speedTarget, -1, t2 + t1 + timeOffset, 5, &work[1]);
  }
}

// Integrates one leg from its end back to its start, taking a piece of a segment per step and
// updating speed, altitude, legTime and fuel. Returns the distance from the leg's end at which the
// cruise altitude is reached, or -1 if it is not. Segments not used up carry over into the next
// call.
float CFMPRED::DescendIdle(FlightPlan* plan, FlightPlanLeg* leg, float weight, float legDistance) {
  if (!plan || !leg || !legCalc_ || !(legDistance >= 0)) return -1;
  const float dev = in.isaDeviation;
  legTime = 0, fuel = 0;
  leg->lastPrediction = -1;
  float result = -1;
  float d = 0;
  // The epsilon keeps a rounding remnant from costing another step. A leg of zero length skips the
  // loop and leaves speed and altitude untouched.
  for (int step = 0; d + kPredLegEpsilon < legDistance; ++step) {
    float s = legDistance - d;
    float time = 0, end = altitude, endSpeed = speed;
    bool levelStep = false;
    // Past the bound the segments keep coming back: the rest is level.
    if (step >= kPredMaxSubSteps) {
      speedSegment[0] = altSegment[0] = 0;
      // The speed segment goes first and is passed over once the altitude has reached its end.
      // With no altitude segment either, the step is level.
      levelStep = true;
    } else if (speedSegment[0] == 0 || altitude >= speedSegment[1]) {
      if (altSegment[0] == 0) {
        levelStep = true;
      } else if (altSegment[0] <= s) {
        s = altSegment[0];
        // Must be zero before replanning below, because PlanDescentSegments returns at once while
        // a length is left. The rates in the other elements are still needed for this step.
        altSegment[0] = 0;
        time = s * altSegment[2];
        end = altSegment[3];
        if (!altitudeLimitLeg || speedTargetAltitude < altitudeLimit) {
          // The segment ends together with the leg, so the new plan belongs to the previous leg.
          // Its offsets are 0 because distances are counted back from each leg's own end.
          if (!altitudeLimitLeg && legDistance - (d + s) < kPredLegEpsilon) {
            speedSegment[0] = altSegment[0] = 0;
            FlightPlanLeg* prev = plans_->Prev(leg);
            speedLimitLeg = DescentSpeedTarget(plan, prev, end, &speedTarget, &speedTargetAltitude);
            PlanDescentSegments(plan, prev, 0, 0, end, speedTarget, weight);
          } else {
            speedLimitLeg = DescentSpeedTarget(plan, currentLeg, end, &speedTarget, &speedTargetAltitude);
            PlanDescentSegments(plan, currentLeg, d + s, legTime + time, end, speedTarget, weight);
          }
        }
      } else {
        // The leg ends inside the segment, and the rest waits for the next leg. With 12 left and 5
        // to fly at 300 per unit, the altitude rises 1500 and 7 remain.
        altSegment[0] -= s;
        time = s * altSegment[2];
        end = altitude + s * altSegment[1];
      }
    } else if (speedSegment[0] <= s) {
      s = speedSegment[0];
      speedSegment[0] = 0;
      endSpeed = speedTarget;
      time = s * speedSegment[3];
      end = speedSegment[1];
      // If an altitude segment is waiting, it was already planned from this altitude and the next
      // step takes it. Otherwise a new target is needed now.
      if (altSegment[0] == 0) {
        std::fill(std::begin(speedSegment), std::end(speedSegment), 0.0f);
        std::fill(std::begin(altSegment), std::end(altSegment), 0.0f);
        speedLimitLeg = DescentSpeedTarget(plan, currentLeg, end, &speedTarget, &speedTargetAltitude);
        PlanDescentSegments(plan, currentLeg, d + s, legTime + time, end, speedTarget, weight);
      }
    } else {
      speedSegment[0] -= s;
      endSpeed = speed + s * speedSegment[4];
      time = s * speedSegment[3];
      end = altitude + s * speedSegment[2];
    }
    float stepFuel = 0;
    if (time > 0) {
      const float n1 = static_cast<float>(PERFidleN1(end, LegCalcMach(speedTarget, end, dev), dev));
      stepFuel = legCalc_->SegmentFuel(altitude, end, n1, time, endSpeed, dev);
    }
    // A constraint reached: the rest of the leg is flown level at it.
    if (!in.pathDescentOption && (altitudeLimitLeg || levelStep) && Present(altitudeLimit) &&
        altitudeLimit <= end && altitudeLimit < cruiseAltitude) {
      end = altitudeLimit;
      // Where the level part begins, measured from the leg's end. A level step has covered nothing
      // yet, so it begins at d.
      const float at = levelStep ? d : d + s;
      leg->lastPrediction = at;
      const float g = AVMgroundSpeed(endSpeed, 0, end, dev, WindAlongLeg(leg, end, end));
      if (g > 0 && legDistance > at) {
        const float levelTime = (legDistance - at) / g * 3600.0f;
        time += levelTime;
        stepFuel += static_cast<float>(
            levelTime / 3600.0 * PERFinverseTable(LegCalcMach(endSpeed, end, dev), end, 0, weight, dev));
      }
      // Stretching the step to the whole remainder ends the loop, and the cleared segments prevent
      // a climb past the constraint on the next leg.
      s = legDistance - d;
      std::fill(std::begin(speedSegment), std::end(speedSegment), 0.0f);
      std::fill(std::begin(altSegment), std::end(altSegment), 0.0f);
    } else if (levelStep) {
      // Nothing left to descend in this leg: level at the speed flown.
      const float g = AVMgroundSpeed(endSpeed, 0, end, dev, WindAlongLeg(leg, end, end));
      if (g > 0) {
        time = s / g * 3600.0f;
        stepFuel = static_cast<float>(time / 3600.0 *
                                      PERFinverseTable(LegCalcMach(endSpeed, end, dev), end, 0, weight, dev));
      }
    }
    altitudeLimit = std::min(altitudeLimit, cruiseAltitude);
    if (altitudeLimit <= end - kPredTopOfDescentMargin && cruiseAltitude <= end - kPredTopOfDescentMargin) {
      const float at = d + s;
      SetPredictionPoint(leg, at + DecelerationDistance(plan, endSpeed, cruiseAltitude), cruiseAltitude,
                         endSpeed, -1, legTime + time, 5, &work[1]);
      end = cruiseAltitude;
      s = legDistance - d;
      result = at;
    } else if (end >= cruiseAltitude) {
      // The cruise reached within the step.
      SetPredictionPoint(leg, d + s + DecelerationDistance(plan, endSpeed, cruiseAltitude), cruiseAltitude,
                         endSpeed, -1, legTime + time, 5, &work[1]);
      // Taken before s is stretched to the end of the leg, since the result must be the point
      // where the cruise was reached. legTime likewise leaves out the part beyond it.
      result = d + s;
      end = cruiseAltitude;
      s = legDistance - d;
    }
    // Needs the old altitude, so it comes before the update below. Going back from 10000 to 11500
    // in 60 seconds gives -1500 per minute, a descent in flight.
    legRate = time > 0 ? (altitude - end) / (time / 60.0f) : 0.0f;
    speed = endSpeed, altitude = end;
    legTime += time, fuel += stepFuel;
    d += s;
    if (result != -1) break;
  }
  return result;
}

// Flies one leg in a single calculation along pathGradient, with no segments. A constraint cuts
// the sloped part short, and the remainder is flown level or, at the cruise altitude, becomes the
// top of descent.
void CFMPRED::DescendOnPath(FlightPlan* plan, FlightPlanLeg* leg, float weight, float legDistance) {
  if (!plan || !leg || legDistance == -1.0f || !(legDistance >= 0)) return;
  const float dev = in.isaDeviation;
  leg->lastPrediction = -1;
  float time = 0, burned = 0;
  bool top = false;
  float h = altitude + legDistance * pathGradient;
  const double a =
      AccelerationAt(h, in.calibratedAirspeed, in.verticalSpeed, dev, weight, LegCalcEngineCount(), -10000);
  // The floor on ground speed keeps the time finite. An acceleration of 0.5 per second over a
  // distance of 4 at 240 lasts 60 seconds and adds 30.
  const float g = std::max(kPredPathMinGroundSpeed, in.groundSpeed);
  float v = speed + static_cast<float>(std::fabs(a)) * legDistance / g * 3600.0f;
  if (h > speedTargetAltitude && speedTargetAltitude <= altitudeLimit)
    speedLimitLeg =
        DescentSpeedTarget(plan, currentLeg, speedTargetAltitude, &speedTarget, &speedTargetAltitude);
  float p = legDistance;
  if (h + 10.0f > altitudeLimit && pathGradient != 0 && Present(altitudeLimit)) {
    h = altitudeLimit;
    // From 3000 to a limit of 4500 at 300 per unit the slope takes 5, so a leg of 8 has 3 level at
    // its start. The clamps hold the result between 0 and the leg distance.
    p = std::min(legDistance, (altitudeLimit - altitude) / pathGradient);
    p = std::max(p, 0.0f);
    if (h < cruiseAltitude) {
      const float G = AVMgroundSpeed(speedTarget, 0, h, dev, WindAlongLeg(leg, altitude, h));
      const float levelTime = G > 0 ? (legDistance - p) / G * 3600.0f : 0.0f;
      time += levelTime;
      burned += static_cast<float>(levelTime / 3600.0 *
                                   PERFinverseTable(LegCalcMach(speedTarget, h, dev), h, 0, weight, dev));
      leg->lastPrediction = p;
    } else {
      top = true;
    }
    legDistance = p;
  }
  const float m = (h + altitude) * 0.5f;
  // The speed gained going back may not exceed the target, unless the target is absent or not
  // above 2.
  speed = Present(speedTarget) ? std::min(v, speedTarget > 2.0f ? speedTarget : v) : v;
  const float G = AVMgroundSpeed(speed, -1000, m, dev, WindAlongLeg(leg, altitude, h));
  const float t = G > 0 ? legDistance / G * 3600.0f : 0.0f;
  const float w = t > 0 ? (altitude - h) / t * 60.0f : 0.0f;
  // On a path much steeper than the idle descent the tables give a negative
  // flow: no fuel comes back into the tanks.
  const double flow = std::max(0.0, PERFinverseTable(LegCalcMach(speed, m, dev), m, w, weight, dev));
  burned += static_cast<float>(t / 3600.0 * flow);
  time += t;
  // Altitude is replaced only now, because the mean altitude and the rate above need its old
  // value. The time includes the level part, while the rate describes the slope alone.
  legTime = time, fuel = burned, legRate = w, altitude = h;
  if (top)
    SetPredictionPoint(leg, p + DecelerationDistance(plan, speedTarget, cruiseAltitude), cruiseAltitude,
                       speedTarget, -1, legTime, 5, &work[1]);
}

// Advances the pass by one call. State 11 or 12 sets up the end of the descent; other states fly
// currentLeg and step to the leg before it. 10 means more legs follow, 9 that the pass is over,
// and 12 that a constraint was missed; 12 is itself a start state, so handing it back in begins
// again.
int CFMPRED::DescentPass(FlightPlan* plan, int state) {
  if (!plan || !plans_) return 9;
  if (phaseIndex >= 5) return 9;
  if (phaseIndex == 4)
    cruiseAltitude = in.cruiseAltitudeSaved != -10000.0f ? in.cruiseAltitudeSaved : 43000.0f;
  plan->summaryBlock.climbResultCode = 0;
  FlightPlanLeg* head = plans_->Head(plan);
  auto clearSegments = [&] {
    std::fill(std::begin(speedSegment), std::end(speedSegment), 0.0f);
    std::fill(std::begin(altSegment), std::end(altSegment), 0.0f);
  };
  if (state == 11 || state == 12) {
    CFPLMGR::ResetPredictionEntry(&work[8]);
    ClearDescentFuel(plan);
    descentPointIndex = 7;
    FlightPlanLeg* end = FindDescentEnd(plan, plans_->Next(head));
    currentLeg = end;
    if (!end) {
      CFPLMGR::ResetPredictionEntry(&work[1]);
      return 9;
    }
    const PlanPerfTargets& t = plan->perfTargets;
    float remaining = plan->distanceRemaining;
    if (!(remaining >= 0)) remaining = std::max(0.0f, plans_->DistanceToEnd(plan, plans_->Next(head)));
    // Estimates the weight at the end of the descent from the fuel the remaining distance will
    // take, but never below the zero fuel weight.
    predWeight = std::max(static_cast<float>(t.zeroFuelWeight),
                          static_cast<float>(t.planGrossWeight - remaining * kPredFuelPerDistance));
    fuel = 0, legTime = 0, legRate = -99999, carriedGradient = -1;
    altitude = end->altitude;
    MarkApproachSpeeds(plan, end);
    if (end->speedState == 1 && Present(end->speed))
      speed = end->speed;
    else
      DescentSpeedTarget(plan, end, altitude, &speed, &speedTargetAltitude);
    altitudeLimit = altitude;
    angleFromLeg = 0;
    SetPredictionPoint(end, 0, altitude, speed, 0, 0, 6, &work[8]);
    EndOfDescentOffset(plan, end);
    // Marking the end itself as the constraint makes the next call enter the constraint branch,
    // which then looks for the next one up the route.
    altitudeLimitLeg = end;
    if (end->angleState == 1 && Present(end->pathAngle)) {
      pathAngle = end->pathAngle;
      pathGradient = PredPathGradient(pathAngle);
    } else {
      pathAngle = -999;
      end->pathAngle = -999;
    }
    speedTarget = speed, speedTargetAltitude = altitude;
    speedLimitLeg = DescentSpeedTarget(plan, end, altitude, &speedTarget, &speedTargetAltitude);
    if (Present(speedTarget) && speedTarget < speed) speed = speedTarget;
    clearSegments();
    CFPLMGR::SetLegPrediction(end, speed, altitude);
    HoldSpeed(perf_, end, predWeight);
    return 10;
  }
  FlightPlanLeg* leg = currentLeg;
  if (!leg || leg->kind == kLegHead) {
    if (phaseIndex < 4 || in.descentType != 5) plan->summaryBlock.climbResultCode = 3;
    if ((phaseIndex == 2 || phaseIndex == 3) && plan == routes_[0] && altitude < in.aircraftAltitude) {
      phaseIndex = 4, descentStarted = 1;
    } else if (phaseIndex <= 2 && meetLevels == 0 && altitude > in.aircraftAltitude) {
      // The route is too short for its cruise altitude: the climb is
      // integrated against the descent path just found (each leg's
      // predicted altitude) to the level where the two meet.
      StartMeetSearch(plan);
    }
    CFPLMGR::ResetPredictionEntry(&work[0]);
    CFPLMGR::ResetPredictionEntry(&work[1]);
    return 9;
  }
  FlightPlanLeg* endLeg = plans_->Leg(work[8].leg);
  const bool plainEnd = !endLeg || endLeg->kind == kLegEnd;
  // While a speed segment is in progress its target must not change, as the stored rates were
  // worked out for it.
  if ((!altitudeLimitLeg || altitudeLimitLeg == leg || altitude != altitudeLimit) && speedSegment[0] == 0)
    speedLimitLeg = DescentSpeedTarget(plan, leg, altitude, &speedTarget, &speedTargetAltitude);
  if (leg == altitudeLimitLeg) {
    altitude = altitudeLimit;
    altitudeLimitLeg = DescentConstraintAhead(leg, &altitudeLimit);
    if (!altitudeLimitLeg && plainEnd) {
      pathAngle = kPredDefaultPathAngle;
      pathGradient = PredPathGradient(pathAngle);
    }
    if (!altitudeLimitLeg && speedLimitLeg)
      speedLimitLeg = DescentSpeedTarget(plan, leg, altitude, &speedTarget, &speedTargetAltitude);
    FlightPlanLeg* prev = prevAltitudeLimitLeg;
    if (prev && prev != altitudeLimitLeg) {
      float gradient = pathGradient;
      // On an idle descent the gradient has to come from freshly planned segments, with the speed
      // segment first because it is flown first.
      if (!in.pathDescentOption || (!altitudeLimitLeg && angleFromLeg == 0 && pathAngle == -999.0f)) {
        clearSegments();
        PlanDescentSegments(plan, leg, 0, 0, altitude, speed, predWeight);
        gradient = speedSegment[0] > 0 ? speedSegment[2] : altSegment[1];
      }
      prev->predValues[0] = gradient;
      if (prev == endLeg) work[8].value2 = gradient;
    }
  }
  if (!altitudeLimitLeg && plainEnd) {
    pathAngle = kPredDefaultPathAngle;
    pathGradient = PredPathGradient(pathAngle);
  }
  float distance = leg->distance >= 0 ? static_cast<float>(leg->distance) : 0.0f;
  // With the path option on, idle is used only when nothing defines an angle: no constraint ahead,
  // no angle from a leg and no path angle.
  if (!in.pathDescentOption || (!altitudeLimitLeg && angleFromLeg == 0 && pathAngle == -999.0f)) {
    DescendIdle(plan, leg, predWeight, distance);
    if (leg->altState != 1) leg->predValues[0] = -1, carriedGradient = -1;
    leg->pathAngle = -999, leg->angleState = 0;
  } else {
    if (leg == endLeg) distance = std::max(0.0f, distance - work[8].distanceInLeg);
    DescendOnPath(plan, leg, predWeight, distance);
    if (leg->altState == 1 && leg->predValues[0] != -1.0f) carriedGradient = leg->predValues[0];
    // The angle of a gradient in ft/NM: its rise over the run in feet.
    if (carriedGradient != -1.0f && leg->angleState != 1) {
      // A gradient of about 318 gives atan(318 / 6076), close to 3 degrees. State 2 marks the
      // angle as derived, and an angle whose state is 1 is left alone.
      leg->pathAngle = static_cast<float>(std::atan(carriedGradient / kPredFeetPerNm) / kDegToRad);
      leg->angleState = 2;
    }
  }
  // Going backwards, the airplane gets heavier: fuel burned on this leg was still on board at its
  // start.
  predWeight += fuel;
  leg->reserved231 = fuel;
  leg->predValue = 0;
  leg->predValues[2] = legTime;
  leg->crosswind = legRate;
  if (leg->predStates[1] != 1) leg->predStates[0] = 7, leg->predStates[1] = 2;
  if (leg == endLeg) work[8].time = legTime;
  FlightPlanLeg* prev = plans_->Prev(leg);
  // Read before the check, so that only marks from an earlier attempt count.
  const uint32_t marksBefore = prev ? prev->reserved119 & 3u : 0u;
  // A constraint missed again after its restart is taken as it is: the
  // pass restarts once per constraint.
  const bool missed = CheckAltitudeConstraint(prev, altitude) && marksBefore == 0;
  if (!missed) {
    if (!prev) {
      currentLeg = nullptr;
      return 10;
    }
    if (!(altitude < cruiseAltitude)) return 9;
    currentLeg = prev;
    // The constraint ahead anchors the path: its fix is at the constraint's
    // altitude, whatever the idle descent or the bounded path reached, and
    // the descent goes on back from there.
    if (prev == altitudeLimitLeg && Present(altitudeLimit)) altitude = altitudeLimit;
    legTime = 0, legRate = -99999;
    prev->predValues[0] = -1;
    if (prev->angleState != 1) prev->pathAngle = -999;
    prev->crosswind = -99999, prev->lastPrediction = -1;
    if (prev->kind != kLegHead) {
      CFPLMGR::SetLegPrediction(prev, speed, altitude);
      HoldSpeed(perf_, prev, predWeight);
    }
    return 10;
  }
  // Drops everything the failed attempt built up. The marks in reserved119 are not cleared here,
  // and they are what stops a second restart for the same constraint.
  altitudeLimitLeg = speedLimitLeg = currentLeg = nullptr;
  speedTarget = -999, altitudeLimit = -10000, pathAngle = -999;
  for (PlanPredictionEntry& e : work) CFPLMGR::ResetPredictionEntry(&e);
  descentPointIndex = 7;
  return 12;
}
