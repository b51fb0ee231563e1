// The cruise of a prediction pass, from the top of climb to the top of
// descent one leg per frame, and its close: the fuel on board carried down
// through the descent legs with the fuel the descent pass left in each.
#include <cmath>

#include "fms/cfplmgr.h"
#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/legcalc_constants.h"
#include "lib/air_data.h"

namespace {
// Here -1 also counts as missing, unlike a test against the large negative markers alone.
bool Present(float v) { return v != -1.0f && v != -999.0f && v != -10000.0f && v != -99999.0f; }
}  // namespace

// Returns a Mach number or a CAS in the same float, so callers must pass it to functions that take
// either. An altitude that is zero, negative or a missing marker gives the default speed.
float CFMPRED::CruiseSpeedAt(const FlightPlan* plan, float alt) const {
  if (!plan || !(alt > 0)) return kPredDefaultCruiseSpeed;
  const float cas = plan->perfTargets.cruiseCas, mach = plan->perfTargets.cruiseMach;
  const bool hasCas = Present(cas) && cas != 0, hasMach = Present(mach) && mach != 0;
  // With both speeds entered, Mach takes over a margin below the altitude where the two are equal;
  // under that the CAS applies.
  if (hasCas && hasMach && AVMcrossoverAlt(cas, mach) - kPredCrossoverMargin < alt) return mach;
  if (hasCas) return cas;
  return hasMach ? mach : kPredDefaultCruiseSpeed;
}

namespace {
// The hold-speed rule: a predicted speed on a holding leg is the holding
// speed at the weight.
void HoldSpeed(const CFMPERF* perf, FlightPlanLeg* leg, float weight) {
  // Has to run after SetLegPrediction, so that the holding speed is the one left on the leg.
  if (perf && leg->speedState == 2 && IsHoldPath(leg->pathType))
    leg->speed = perf->InverseLookup(weight, leg->altitude);
}

// The values of a leg flown level.
void MarkLevel(FlightPlanLeg* leg, uint8_t phase) {
  // A leg whose second state is 1 keeps its phase; the remaining values are reset to their markers
  // for any leg.
  if (leg->predStates[1] != 1) leg->predStates[0] = phase, leg->predStates[1] = 2;
  leg->crosswind = -99999, leg->predValues[0] = -1;
  leg->pathAngle = -999, leg->angleState = 0;
  leg->lastPrediction = -1;
}
}  // namespace

// Flies one leg per call. State 4 is the first call and sets up the start; 3 asks for another
// call, and 2 means the cruise is finished or can't be flown. Fuel, legTime, currentLeg and
// cruiseDistanceUsed carry the progress between calls, so nothing else may change them during a
// pass.
int CFMPRED::CruiseStep(FlightPlan* plan, int state) {
  if (!plan || !plans_ || !legCalc_) return 2;
  const uint8_t code = plan->summaryBlock.climbResultCode;
  FlightPlanLeg* head = plans_->Head(plan);
  FlightPlanLeg* topLeg = plans_->Leg(work[0].leg);
  FlightPlanLeg* descentLeg = plans_->Leg(work[1].leg);
  FlightPlanLeg* endLeg = plans_->Leg(work[8].leg);
  if (phaseIndex >= 4 || code == 2 || (keepDescent && (code != 0 || (!descentLeg && endLeg)))) return 2;
  if (state == 4) {
    altitude = cruiseAltitude;
    cruiseDistanceUsed = 0;
    FlightPlanLeg* start = nullptr;
    if (phaseIndex == 3 || phaseIndex == 4 || !topLeg) {
      if (!topLeg && phaseIndex < 3 && !descentLeg) return 2;
      start = plans_->Next(head);
      legTime = 0;
    } else {
      start = topLeg;
    }
    speed = CruiseSpeedAt(plan, cruiseAltitude);
    if (topLeg && descentLeg) {
      // Points are stored by their distance back from the leg's end: with that end 120 miles along
      // the route and 15 in the point, the point lies at 105.
      auto along = [&](const PlanPredictionEntry& p, FlightPlanLeg* leg) {
        return plans_->DistanceBetween(head, leg) - p.distanceInLeg;
      };
      // A top of climb beyond the top of descent leaves no cruise. One of the two points is
      // dropped: the climb's if the descent is being kept, otherwise the descent's.
      if (along(work[0], topLeg) > along(work[1], descentLeg)) {
        CFPLMGR::ResetPredictionEntry(&work[keepDescent ? 0 : 1]);
        return 2;
      }
    }
    // The climb has flown the top-of-climb leg to its end already.
    if (start == topLeg && start != descentLeg) {
      start = plans_->Next(start);
      legTime = 0;
    } else if (start == topLeg) {
      cruiseDistanceUsed = start->distance - work[1].distanceInLeg;
    }
    currentLeg = start;
  }
  FlightPlanLeg* leg = currentLeg;
  if (!leg || leg->kind == kLegEnd) return 2;
  // A negative length marks a leg without one and counts as zero, so the leg gets predictions but
  // costs no time or fuel.
  float distance = leg->distance >= 0 ? static_cast<float>(leg->distance) : 0.0f;
  if (leg == descentLeg) distance -= work[1].distanceInLeg;
  distance -= cruiseDistanceUsed;
  // The weight is taken before this leg's burn and held for all of it; the next call starts from
  // the reduced fuel.
  const float weight = plan->perfTargets.zeroFuelWeight + fuel;
  const float wind = LegWindComponent(plan, leg);
  if (distance > 0) {
    float burned = 0;
    legTime +=
        legCalc_->SegmentTimeFuelWind(speed, altitude, weight, distance, &burned, in.isaDeviation, wind);
    fuel -= burned;
  }
  if (leg == descentLeg) {
    // The descent pass left its share of this leg in reserved231 and predValues[2]. With 9000 on
    // board and a share of 300, the leg ends with 8700 while descFuel keeps the 9000 at the top of
    // descent. Clearing the share prevents it from being taken off twice.
    if (plan->updatePassState == 0) {
      if (Present(leg->predValues[2])) legTime += leg->predValues[2];
      leg->predValue = fuel - leg->reserved231;
      leg->reserved231 = 0;
      plan->summaryBlock.descFuel = fuel;
      leg->predValues[2] = legTime;
    }
    return 2;
  }
  CFPLMGR::SetLegPrediction(leg, speed, altitude);
  HoldSpeed(perf_, leg, weight);
  leg->predValue = fuel;
  leg->predValues[2] = legTime;
  MarkLevel(leg, 4);
  currentLeg = plans_->Next(leg);
  // Restarting legTime makes the time stored on each cruise leg its own and not a running total.
  cruiseDistanceUsed = 0, legTime = 0, legRate = -99999;
  return 3;
}

// Takes each leg's descent share off the running fuel and clears it, so a second run subtracts
// nothing more. Starting with 5000 and shares of 200 and 300, the legs get 4800 and 4500. The end
// leg still gets a value; legs after it are marked as having none.
void CFMPRED::ApplyDescentFuel(FlightPlan* plan, FlightPlanLeg* fromLeg) {
  if (!plan || !plans_) return;
  const FlightPlanLeg* endLeg = plans_->Leg(work[8].leg);
  bool passed = false;
  for (FlightPlanLeg* leg = fromLeg; leg; leg = plans_->Next(leg)) {
    if (!passed) {
      fuel -= leg->reserved231;
      leg->reserved231 = 0;
      leg->predValue = fuel;
    } else {
      leg->predValue = -99999;
    }
    if (leg->predStates[1] != 1) leg->predStates[0] = 7, leg->predStates[1] = 2;
    if (leg == endLeg) passed = true;
    if (leg->kind == kLegEnd) break;
  }
}

// Flies the legs level up to the top of descent and returns the leg after it, or null if that
// point isn't reached. The weight stays as given for all the legs.
FlightPlanLeg* CFMPRED::PredictLevelLegs(FlightPlan* plan, FlightPlanLeg* fromLeg, float distanceOffset,
                                         float spd, float alt, float weight) {
  FlightPlanLeg* descentLeg = plans_ ? plans_->Leg(work[1].leg) : nullptr;
  if (!plan || !descentLeg || !legCalc_) return nullptr;
  for (FlightPlanLeg* leg = fromLeg; leg; leg = plans_->Next(leg)) {
    float distance = leg->distance >= 0 ? static_cast<float>(leg->distance) : 0.0f;
    if (leg == descentLeg) distance -= work[1].distanceInLeg;
    distance -= distanceOffset;
    // The offset is the part of the first leg already flown, so it must not shorten the legs after
    // it.
    distanceOffset = 0;
    if (distance > 0) {
      float burned = 0;
      legTime += legCalc_->SegmentTimeFuel(spd, alt, weight, distance, &burned, in.isaDeviation);
      fuel -= burned;
    }
    if (leg == descentLeg) {
      // Unlike CruiseStep, this takes the share off the running fuel itself, because the caller
      // carries on from the next leg with that value.
      fuel -= leg->reserved231;
      leg->reserved231 = 0;
      if (Present(leg->predValues[2])) legTime += leg->predValues[2];
      leg->predValue = fuel, leg->predValues[2] = legTime;
      return plans_->Next(leg);
    }
    CFPLMGR::SetLegPrediction(leg, spd, alt);
    HoldSpeed(perf_, leg, weight);
    leg->predValue = fuel, leg->predValues[2] = legTime;
    MarkLevel(leg, 7);
    if (leg->kind == kLegEnd) break;
  }
  return nullptr;
}

// Closes the pass in a single call: it picks the leg and the fuel to start from, then lets
// ApplyDescentFuel run down the route. Without an end point nothing is changed.
int CFMPRED::DescentCompletionStep(FlightPlan* plan, int) {
  if (!plan || !plans_) return 0;
  FlightPlanLeg* endLeg = plans_->Leg(work[8].leg);
  if (!endLeg) return 0;
  if (phaseIndex > 3) cruiseAltitude = in.aircraftAltitude;
  FlightPlanLeg* head = plans_->Head(plan);
  FlightPlanLeg* descentLeg = plans_->Leg(work[1].leg);
  const uint8_t code = plan->summaryBlock.climbResultCode;
  FlightPlanLeg* start = nullptr;
  if (phaseIndex < 3 && code != 0) {
    if (code == 2 || code == 4) return 0;
    if (code == 1 && descentLeg) {
      start = descentLeg;
    } else {
      fuel = plan->perfTargets.startFuel;
      start = plans_->Next(head);
    }
  } else if (phaseIndex < 4 && descentLeg) {
    // This leg's value already has its descent share removed, so the count goes on from the leg
    // after it.
    fuel = descentLeg->predValue;
    start = plans_->Next(descentLeg);
  } else {
    fuel = plan->perfTargets.startFuel;
    start = plans_->Next(head);
    if (descentLeg) {
      legTime = 0;
      float target = -999, level = -10000;
      DescentSpeedTarget(plan, start, in.aircraftAltitude, &target, &level);
      // The entry is in thousands, so 150.5 becomes 150500; -99999 means no entry, and the plan's
      // weight is used.
      const float weight = in.grossWeightEntry == -99999.0f ? plan->perfTargets.planGrossWeight
                                                            : in.grossWeightEntry * 1000.0f;
      // If the top of descent isn't reached, start becomes null and ApplyDescentFuel has no legs
      // to work on.
      start = PredictLevelLegs(plan, start, 0, target, in.aircraftAltitude, weight);
    }
  }
  ApplyDescentFuel(plan, start);
  currentLeg = endLeg;
  return 0;
}
