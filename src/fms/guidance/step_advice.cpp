// The step-climb advice of the active plan: where, when and at what fuel
// saving the aircraft can climb from the cruise altitude to the step
// altitude of the cruise page, and the cruise, climb and descent estimates
// it is made of.
#include <algorithm>
#include <cmath>

#include "fms/cfplmgr.h"
#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/legcalc_constants.h"
#include "lib/air_data.h"
#include "lib/perf.h"

namespace {
// These four values mark a missing number. They are assigned, not computed, so exact comparison
// works.
bool Present(float v) { return v != -1.0f && v != -999.0f && v != -10000.0f && v != -99999.0f; }
}  // namespace

// Finds how far the aircraft must cruise to burn down to the heaviest weight the step altitude
// allows. Returns -1 for missing input and 0 when it is already light enough or no fuel flow is
// found.
float CFMPRED::DistanceToStepWeight(float cruiseAlt, float stepAlt, float spd, float weight, float wind,
                                    float* timeOut, float* weightOut) const {
  if (timeOut) *timeOut = -1;
  if (!Present(cruiseAlt) || !Present(stepAlt) || !Present(spd) || !Present(weight) || !perf_) return -1;
  if (timeOut) *timeOut = 0;
  const float w = perf_->MaxWeightForAltitude(stepAlt);
  if (weightOut) *weightOut = w;
  if (weight <= w) return 0;
  const double flow =
      PERFinverseTable(LegCalcMach(spd, cruiseAlt, in.isaDeviation), cruiseAlt, 0, weight, in.isaDeviation);
  if (!(flow > 0)) return 0;
  // Flow is per hour and t is in seconds: 4,000 too heavy at 5,000 an hour takes 2,880 s, which at
  // 450 kt is 360 NM.
  const double t = (weight - w) / (flow / 3600.0);
  const float gs = std::max(kPredMinGroundSpeed, AVMgroundSpeed(spd, 0, cruiseAlt, in.isaDeviation, wind));
  if (timeOut) *timeOut = static_cast<float>(t);
  return static_cast<float>(gs * t / 3600.0);
}

// Multiplies the flying time by the fuel flow at the starting weight, which is held constant over
// the distance. Missing input gives -99999, and so does a negative or NaN distance.
float CFMPRED::CruiseFuel(float alt, float spd, float weight, float distance, float wind,
                          float* timeOut) const {
  if (timeOut) *timeOut = -1;
  if (!Present(alt) || !Present(spd) || !Present(weight) || !(distance >= 0)) return -99999;
  // The floor keeps the divisor below from shrinking towards zero in a strong headwind.
  const float gs = std::max(kPredMinGroundSpeed, AVMgroundSpeed(spd, 0, alt, in.isaDeviation, wind));
  const double hours = distance / gs;
  if (timeOut) *timeOut = static_cast<float>(hours * 3600.0);
  return static_cast<float>(
      hours * PERFinverseTable(LegCalcMach(spd, alt, in.isaDeviation), alt, 0, weight, in.isaDeviation));
}

// Takes time and distance from AltitudeChange, drops their signs, and charges fuel for that time
// at the idle N1 of the lower end, the altitude in to. Missing input gives -1.
float CFMPRED::DescentSegmentFuel(float from, float to, float spd, float weight, float wind, float givenValue,
                                  float* distanceOut, float* timeOut) const {
  if (distanceOut) *distanceOut = -1;
  if (timeOut) *timeOut = -1;
  if (!Present(from) || !Present(to) || !Present(spd) || !Present(weight) || !legCalc_) return -1;
  float time = 0, rate = 0;
  const float distance = std::fabs(
      legCalc_->AltitudeChange(from, to, spd, weight, &time, &rate, in.isaDeviation, wind, givenValue));
  time = std::fabs(time);
  if (distanceOut) *distanceOut = distance;
  if (timeOut) *timeOut = time;
  const float idle =
      static_cast<float>(PERFidleN1(to, LegCalcMach(spd, to, in.isaDeviation), in.isaDeviation));
  return legCalc_->SegmentFuel(from, to, idle, time, spd, in.isaDeviation);
}

// Walks the legs after the head, taking each length off the distance until a leg is longer than
// what remains. The point stays at -999 if the route ends first or the step would come before the
// top of climb.
void CFMPRED::PlaceStepPoint(FlightPlan* plan, float distance) {
  stepPointLat = stepPointLon = -999;
  if (!plan || !plans_ || !legCalc_) return;
  if (distance == -1.0f) distance = 0.1f;
  const float toc = plan->summaryBlock.tocDistance;
  if (Present(toc) && toc > distance) return;
  float remainder = distance;
  for (FlightPlanLeg* leg = plans_->Next(plans_->Head(plan)); leg && leg->kind != kLegEnd;
       leg = plans_->Next(leg)) {
    if (leg->distance < 0) continue;
    if (leg->distance > remainder) {
      float lat = -999, lon = -999;
      // The argument is the length left beyond the point: at 50 NM along legs of 30 and 45, 20
      // remains and 25 is passed.
      if (legCalc_->PointOnLeg(leg, leg->distance - remainder, &lat, &lon))
        stepPointLat = lat, stepPointLon = lon;
      return;
    }
    remainder -= leg->distance;
  }
}

// Works out where the step can be made, then compares the fuel for the cruise with and without it.
// Only route 0 is advised, and not during an update pass.
void CFMPRED::StepClimbAdvice(FlightPlan* plan) {
  if (!plan || plan->updatePassState != 0 || plan != routes_[0]) return;
  PlanSummaryBlock& s = plan->summaryBlock;
  const int32_t stepTo = in.stepToAltitude;
  // This test comes before the call counter, so stale advice is withdrawn at once when an input
  // disappears.
  if (stepTo == 0 || stepTo == -10000 || phaseIndex > 3 || in.grossWeightEntry == -99999.0f ||
      in.fuelEntry == -99999.0f || plan->fullPassState || plan->updatePassState || !plan->predictionsValid ||
      !Present(s.destFuel)) {
    stepSaving = 0;
    s.stepDistanceToGo = s.stepDistance = -1;
    s.stepElapsed = s.stepEta = -1;
    s.stepAltitude = -10000;
    stepPointLat = stepPointLon = -999;
    return;
  }
  // Between calculations the last advice stands; the counter lets kPredStepAdviceCalls calls pass
  // first.
  if (stepAdviceTimer < kPredStepAdviceCalls) {
    ++stepAdviceTimer;
    return;
  }
  stepAdviceTimer = 0;
  const PlanPerfTargets& t = plan->perfTargets;
  const float stepAlt = static_cast<float>(stepTo);
  s.stepAltitude = stepAlt;
  float base = 0, remaining = s.distanceToEnd, weight = in.grossWeightEntry * 1000.0f;
  float clockBase = static_cast<float>(in.clockSeconds), elapsedBase = 0;
  // Before cruise, the calculation starts from the predicted top of climb, with its weight, clock
  // and elapsed time; otherwise it starts from the present position.
  if (phaseIndex < 3 && Present(s.tocFuel) && Present(in.zeroFuelWeightEntry)) {
    base = s.tocDistance, remaining = s.tocToEnd;
    weight = in.zeroFuelWeightEntry * kPredStepWeightFactor + s.tocFuel;
    clockBase = static_cast<float>(s.tocArrival), elapsedBase = static_cast<float>(s.tocTime);
  }
  const float cruiseAlt = t.cruiseAltitude;
  const float spd = CruiseSpeedAt(plan, cruiseAlt);
  float time = 0, stepWeight = -99999;
  const float d = DistanceToStepWeight(cruiseAlt, stepAlt, spd, weight, 0, &time, &stepWeight);
  if (d < 0) return;
  // Despite its name, this is the distance from the step to the route's end. With the top of climb
  // 80 NM ahead, 900 NM beyond it and d 360, it is 540, while stepDistance is 440.
  s.stepDistanceToGo = remaining - d;
  s.stepDistance = base + d;
  s.stepElapsed = static_cast<int32_t>(elapsedBase + time);
  if (in.flightPhase == 4 && in.cruiseRelation == 0) PlaceStepPoint(plan, s.stepDistance);
  s.stepEta = clockBase == -1.0f ? -1 : static_cast<int32_t>(PredClockTime(clockBase + time));
  float cruiseDistance = remaining;
  // Cruise ends at the top of descent, so the descent's distance is left out of both estimates.
  if (Present(s.descToEnd)) cruiseDistance -= s.descToEnd;
  float climbDistance = 0, descentDistance = 0;
  // The stepped case includes a descent back to the cruise altitude, so both cases end at the same
  // height and their fuel can be compared.
  const float with =
      CruiseFuel(cruiseAlt, spd, weight, d, 0, nullptr) +
      ClimbSegment(cruiseAlt, stepAlt, spd, weight, 0, &climbDistance, nullptr) +
      DescentSegmentFuel(stepAlt, cruiseAlt, spd, stepWeight, 0, t.transitionAltitude, &descentDistance,
                         nullptr) +
      CruiseFuel(stepAlt, spd, stepWeight,
                 std::max(0.0f, cruiseDistance - d - climbDistance - descentDistance), 0, nullptr);
  const float without = CruiseFuel(cruiseAlt, spd, weight, std::max(0.0f, cruiseDistance), 0, nullptr);
  // The saving is a percentage of the fuel on board, negative if the step costs fuel: 300 saved
  // with an entry of 20 gives 1.5.
  stepSaving = in.fuelEntry > 0 ? (without - with) / (in.fuelEntry * 1000.0f) * 100.0f : 0.0f;
}
