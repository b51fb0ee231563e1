// The plan's summary values (top of climb, descent point, end point and
// destination), the clock times of arrival of legs and points, and the
// fuel of holds flown to an exit time.
#include <algorithm>
#include <cmath>

#include "fms/cfplmgr.h"
#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/legcalc_constants.h"
#include "lib/perf.h"
#include "ndb/records.h"

namespace {
constexpr uint16_t kPredBit = 0x0002;
// Four exact values mark an absent number. Other negatives count as present, so callers that need
// a positive number must test for that themselves.
bool Present(float v) { return v != -1.0f && v != -999.0f && v != -10000.0f && v != -99999.0f; }
}  // namespace

// Gives the slot of the plan among the three routes, or -1 when it is in none of them.
int CFMPRED::RouteIndex(const FlightPlan* plan) const {
  for (int k = 0; k < 3; ++k)
    if (routes_[k] == plan) return k;
  return -1;
}

// Fills the summary in stages: the three points first, then a walk along the legs that adds up
// times and distances, then the destination values, leg flags and arrival altitude. It leaves the
// plan untouched while updatePassState is set.
void CFMPRED::Summarize(FlightPlan* plan) {
  if (!plan || !plans_ || plan->updatePassState) return;
  PlanSummaryBlock& s = plan->summaryBlock;
  PlanPredictionEntry* points = plan->predictions;
  FlightPlanLeg* endLeg = plans_->Leg(points[8].leg);
  // The end marker with a distance is the leg flown from the last fix to
  // the destination airport: a descent ending there is a real end point,
  // and the descent point before it is shown.
  s.point8Valid = endLeg && (endLeg->kind != kLegEnd || endLeg->distance > 0) ? 1 : 0;
  const bool published = (plan->predictionChange & kPredBit) != 0;
  // Turns the point's time into the time left from the point to the end of its leg, which the
  // later subtractions expect. A leg of 300 seconds with 100 stored becomes 200. Repeating this on
  // the same data would turn it back, so it is tied to the published bit.
  if (FlightPlanLeg* tocLeg = plans_->Leg(points[0].leg);
      published && tocLeg && Present(tocLeg->predValues[2]))
    points[0].time = tocLeg->predValues[2] - points[0].time;
  FlightPlanLeg* first = plans_->Next(plans_->Head(plan));
  // The record is packed: its fields are written one by one.
  const bool conditions[3] = {true, s.point8Valid != 0, true};
  const int pointOf[3] = {0, 1, 8};
  bool have[3] = {};
  for (int g = 0; g < 3; ++g) {
    const PlanPredictionEntry& p = points[pointOf[g]];
    FlightPlanLeg* leg = plans_->Leg(p.leg);
    // distanceInLeg counts back from the leg's end. With 120 to the leg and the point 15 before
    // its end, the point is 105 away. Zero or less leaves the point absent.
    float distance = -1;
    if (plan->predictionsValid && leg && conditions[g] && first)
      distance = plans_->DistanceBetween(first, leg) - p.distanceInLeg;
    have[g] = distance > 0;
    const float dist = have[g] ? distance : -1.0f;
    const int32_t arrival = have[g] ? static_cast<int32_t>(p.arrivalTime) : -1;
    const float alt = have[g] ? static_cast<float>(p.altitude) : -10000.0f;
    switch (g) {
      case 0:
        s.tocDistance = dist, s.tocArrival = arrival, s.tocAltitude = alt;
        // Only the blank is written here; the time itself comes from the leg walk below.
        if (!have[g]) s.tocTime = -1;
        break;
      case 1:
        s.descDistance = dist, s.descArrival = arrival, s.descAltitude = alt;
        if (!have[g]) s.descTime = -1;
        break;
      default:
        s.endDistance = dist, s.endArrival = arrival, s.endAltitude = alt;
        if (!have[g]) s.endTime = -1;
        break;
    }
  }
  // The idle descent rate at the descent point.
  const PlanPredictionEntry& d = points[1];
  FlightPlanLeg* descentLeg = plans_->Leg(d.leg);
  if (have[1] && descentLeg && legCalc_) {
    // Weight at the descent point is the fuel predicted for that leg plus the zero-fuel weight.
    // Idle N1 gives the flow of one engine, which is multiplied by the engine count before the
    // drag table turns it into a rate.
    const float weight = descentLeg->predValue + plan->perfTargets.zeroFuelWeight;
    const float mach = LegCalcMach(d.speed, d.altitude, in.isaDeviation);
    const double idle = PERFidleN1(d.altitude, mach, in.isaDeviation);
    const double flow =
        legCalc_->EngineFuelFlow(d.altitude, idle, mach, in.isaDeviation) * LegCalcEngineCount();
    s.descRate = static_cast<float>(PERFdragTable(d.altitude, weight, mach, flow, 1, in.isaDeviation));
  } else {
    s.descRate = -99999;
  }
  s.fuelUsed = s.destFuel = -99999;
  s.destTime = s.destArrival = -1;
  s.destAltitude = -10000;
  // Here -1 means that the walk has not reached the point yet, and the additions below leave such
  // a sum alone.
  s.tocToEnd = s.descToEnd = s.endToEnd = s.stepDistanceToGo = -1;
  float running = 0;
  FlightPlanLeg* last = nullptr;
  // The end marker is the leg from the last fix to the destination airport
  // on a route without an approach: flown, and counted.
  for (FlightPlanLeg* leg = first; leg; leg = plans_->Next(leg)) {
    if (leg->kind == kLegEnd && !(leg->distance > 0)) break;
    last = leg;
    const float distance = leg->distance, time = leg->predValues[2];
    // The additions come before the point's own leg sets its sum. That leg therefore contributes
    // only the part after the point: 15 left in it, then legs of 40 and 60, make 115.
    if (distance >= 0) {
      if (s.endToEnd != -1) s.endToEnd = s.endToEnd + distance;
      if (s.descToEnd != -1) s.descToEnd = s.descToEnd + distance;
      if (s.tocToEnd != -1) s.tocToEnd = s.tocToEnd + distance;
    }
    // Legs without a valid time add nothing, so the walk goes on with a shorter total instead of
    // failing.
    if (time >= 0) running += time;
    if (leg == endLeg)
      s.endTime = static_cast<int32_t>(running - points[8].time), s.endToEnd = points[8].distanceInLeg;
    if (leg == descentLeg && s.point8Valid)
      s.descTime = static_cast<int32_t>(running - points[1].time), s.descToEnd = points[1].distanceInLeg;
    if (leg == plans_->Leg(points[0].leg))
      s.tocTime = static_cast<int32_t>(running - points[0].time), s.tocToEnd = points[0].distanceInLeg;
    // The destination is the first of these legs to be met: the end point's leg, a fix of kind G
    // or A, or the end marker. Whichever it is supplies the destination values below.
    if (leg == endLeg || leg->fixKind == 'G' || leg->fixKind == 'A' || leg->kind == kLegEnd) break;
  }
  if (last && plan->predictionsValid) {
    const float fob = last->predValue;
    // Fuel is taken over only when no full pass is in progress; times and altitude are written
    // either way.
    if (!plan->fullPassState && Present(fob)) {
      s.destFuel = fob;
      s.fuelUsed = plan->perfTargets.startFuel - fob;
    }
    s.destTime = static_cast<int32_t>(running);
    s.destArrival = static_cast<int32_t>(last->predValues[1]);
    s.destAltitude = last->predAltitude;
  }
  s.destWeight = Present(s.destFuel) ? s.destFuel + plan->perfTargets.zeroFuelWeight : -99999.0f;
  if (published && plan->predictionsValid) {
    bool passed = false, descent = false;
    for (FlightPlanLeg* leg = plans_->Head(plan); leg; leg = plans_->Next(leg)) {
      // Without a valid end point the flag is cleared from the first leg whose state is 7 onwards.
      // With one, the end point's leg still gets 1 and the legs after it get 0.
      if (!s.point8Valid && leg->predStates[0] == 7) descent = true;
      leg->predFlag = passed || descent ? 0 : 1;
      if (leg == endLeg) passed = true;
      if (leg->kind == kLegEnd) break;
    }
  }
  // The destination's altitude on the arrival leg the descent ends at,
  // unless the crew constrained it.
  if (FlightPlanLeg* arrival = FindDescentEnd(plan, first); arrival && arrival->altState != 1) {
    const NdbRecord* fix = plans_->FixOf(arrival);
    // Stays at this marker for a fix that is neither a runway nor an airport, and the leg is then
    // left as it was.
    float elevation = -10000;
    if (fix && arrival->fixKind == kNdbRunway)
      elevation = reinterpret_cast<const NdbRunway*>(fix)->elevation - kPredThresholdAllowance;
    else if (fix && arrival->fixKind == kNdbAirport)
      elevation = reinterpret_cast<const NdbAirport*>(fix)->elevation;
    if (elevation != -10000.0f) {
      arrival->altitude = arrival->predAltitude = elevation;
      // State 2 differs from the crew's state 1, so a later call may replace this altitude again.
      arrival->altState = 2;
    }
  }
  if (published) PropagateWindsOf(plan);
  StepClimbAdvice(plan);
}

// Fuel burned between reaching the hold and its exit time, at the flow for the hold's weight,
// altitude and speed. Zero means nothing to subtract and also covers missing data. It reads the
// previous leg's time and fuel, so those must be up to date first.
float CFMPRED::HoldFuel(const FlightPlan* plan, const FlightPlanLeg* leg) const {
  if (!plan || !leg || !plans_ || !plan->predictionsValid || !IsHoldPath(leg->pathType) ||
      leg->targetFlag != 1 || !Present(leg->targetValue))
    return 0;
  const FlightPlanLeg* prev = plans_->Prev(leg);
  if (!prev || !Present(prev->predValues[1]) || !Present(prev->predValue)) return 0;
  const float exit = leg->targetValue;
  // Clock times: the hold's time is taken the short way round midnight.
  const float reached = prev->kind == kLegHead ? static_cast<float>(in.clockSeconds) : prev->predValues[1];
  const float holdTime = PredClockDifference(exit, reached);
  // The exit time has already passed, so no fuel is charged.
  if (holdTime < 0) return 0;
  const float weight = plan->perfTargets.zeroFuelWeight + prev->predValue;
  const float alt = Present(leg->predAltitude) ? leg->predAltitude : in.aircraftAltitude;
  // A leg without a speed takes the lookup speed for this weight and altitude.
  float spd = leg->speed;
  if (!Present(spd)) spd = perf_ ? perf_->InverseLookup(weight, alt) : -999.0f;
  if (!Present(spd)) return 0;
  const double flow =
      PERFinverseTable(LegCalcMach(spd, alt, in.isaDeviation), alt, 0, weight, in.isaDeviation);
  // The flow is per hour and the time in seconds: 600 seconds at 4800 an hour burn 800.
  const float burned = static_cast<float>(holdTime / 3600.0 * flow);
  // A burn larger than the fuel predicted on arrival is dropped entirely, not limited to that
  // fuel.
  return burned > prev->predValue ? 0 : burned;
}

// Seconds that the destination fuel above reserves would last at the flow for this leg, or at the
// present engine flow when no leg is given. The result is -1 when it cannot be worked out.
float CFMPRED::FuelTimeAtLeg(const FlightPlan* plan, const FlightPlanLeg* leg) const {
  if (!plan) return -1;
  double flow = in.engineFuelFlow;
  if (leg && plans_) {
    const float alt = Present(leg->predAltitude) ? leg->predAltitude : in.aircraftAltitude;
    const FlightPlanLeg* prev = plans_->Prev(leg);
    const float zfw = plan->perfTargets.zeroFuelWeight;
    // The FMC keeps its gross-weight entry in thousands of pounds.
    const float entry = Present(in.grossWeightEntry) ? in.grossWeightEntry * 1000.0f : -99999.0f;
    // Weight comes from the previous leg's predicted fuel where there is one, otherwise from the
    // crew's gross-weight entry.
    const float weight = prev && Present(prev->predValue) && Present(zfw) ? zfw + prev->predValue : entry;
    float spd = leg->speed;
    if (!Present(spd)) spd = perf_ ? perf_->InverseLookup(weight, alt) : -999.0f;
    flow = Present(spd)
               ? PERFinverseTable(LegCalcMach(spd, alt, in.isaDeviation), alt, 0, weight, in.isaDeviation)
               : -1;
  }
  const float destFuel = plan->summaryBlock.destFuel;
  // Rejects a zero, negative or non-finite flow before it is used as a divisor.
  if (!Present(destFuel) || flow <= 0 || !std::isfinite(flow)) return -1;
  float usable = destFuel;
  // Reserves are held in thousands. Fuel of 9000 with reserves of 4.0 leaves 5000, which at 5000
  // an hour lasts 3600 seconds. Reserves above the fuel give 0 seconds, not -1.
  if (Present(in.reserves)) usable -= in.reserves * 1000.0f;
  usable = std::max(0.0f, usable);
  return static_cast<float>(usable / flow * 3600.0);
}

// Sets the flying time of the first leg of route 0 and copies it to one other route.
void CFMPRED::FirstLegTime(FlightPlan* plan, float referenceTime) {
  if (!plans_ || plan != routes_[0]) return;
  FlightPlanLeg* first = plans_->Next(plans_->Head(plan));
  if (!first || first->kind == kLegEnd) return;
  const float distance = first->distance, arrival = first->predValues[1];
  const bool busy = plan->fullPassState || plan->updatePassState;
  if (distance >= 0 && distance < kPredShortFirstLeg && Present(arrival)) {
    // Close to the fix, the time follows from distance and ground speed: 2 miles at 240 knots take
    // 30 seconds. At 50 knots or less the old time stays, and the minimum speed in the divisor
    // keeps a slow aircraft from stretching it.
    if (in.groundSpeed > 50)
      first->predValues[2] = distance / std::max(in.groundSpeed, kPredFirstLegMinSpeed) * 3600;
  } else if (Present(arrival) && !busy && referenceTime != -1) {
    first->predValues[2] = arrival - referenceTime;
  }
  const float time = first->predValues[2];
  // Only the first other route with status 1 gets the time; the loop stops there even if that
  // route has no usable first leg.
  for (int k = 1; k < 3; ++k) {
    FlightPlan* r = routes_[k];
    if (!r || r->status != 1) continue;
    FlightPlanLeg* f = plans_->Next(plans_->Head(r));
    if (f && f->kind != kLegEnd) f->predValues[2] = time;
    break;
  }
}

// Rebuilds the arrival clock times by walking from the head and adding leg times. It runs at once
// on newly published predictions, otherwise only when the ground timer expires.
void CFMPRED::UpdateLegTimes(FlightPlan* plan) {
  if (!plan || !plans_) return;
  PlanSummaryBlock& s = plan->summaryBlock;
  if (in.flightPhase == 1) s.departureTime = -1;
  legTimesDone = 1;
  if (!plan->predictionsValid || plan->fullPassState || plan->updatePassState) return;
  const float reference =
      s.departureTime != -1 ? static_cast<float>(s.departureTime) : static_cast<float>(in.clockSeconds);
  // A plan that is in none of the routes shares timer slot 0.
  const int k = std::max(0, RouteIndex(plan));
  // In the air the timer is held at zero, so there only a published prediction gets past the test
  // below.
  refreshTimer[k] = in.onGround ? refreshTimer[k] + in.frameTime : 0.0f;
  const bool published = (plan->predictionChange & kPredBit) != 0;
  if (!published && refreshTimer[k] <= kPredGroundRefresh) return;
  refreshTimer[k] = 0;
  clockRef = reference;
  FlightPlanLeg* head = plans_->Head(plan);
  if (!head) return;
  if (!Present(head->predValues[1]) || in.timeReset) head->predValues[1] = reference;
  // Must come before the walk: it uses the first leg's old arrival time, which the walk
  // overwrites, and sets the leg time that the walk adds.
  FirstLegTime(plan, reference);
  float holdFuel = 0;
  for (FlightPlanLeg* leg = plans_->Next(head); leg; leg = plans_->Next(leg)) {
    // The previous leg already has its new time and reduced fuel here, so a later hold is computed
    // with the burn of earlier ones taken off.
    const float h = HoldFuel(plan, leg);
    if (h != 0) {
      // The clock jumps to the exit time, and the leg's own time is added after it: exit at 36600
      // plus 60 gives 36660.
      clockRef = leg->targetValue;
      holdFuel += h;
    }
    // The published leg fuels take the hold fuel once: a ground refresh
    // moves the clock times only.
    if (published && Present(leg->predValue)) leg->predValue = leg->predValue - holdFuel;
    const float time = leg->predValues[2];
    if (Present(time)) clockRef += time;
    leg->predValues[1] = clockRef;
    if (leg->kind == kLegEnd) break;
  }
  for (PlanPredictionEntry& p : plan->predictions) {
    const FlightPlanLeg* leg = plans_->Leg(p.leg);
    // The point's time counts back from the leg's end: a leg reached at 40000 with 200 left after
    // the point gives 39800.
    p.arrivalTime = leg && leg->kind != kLegHead && p.time != -1 ? leg->predValues[1] - p.time : -1.0f;
  }
}
