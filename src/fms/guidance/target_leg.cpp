// The plan's target leg: a fix to reach at a required clock time, the speed
// that meets it and the window of times that can be met.
//
// Clock times are seconds of the day: every difference between two of them
// is taken the short way round midnight (within half a day), and stored
// times stay within the day.
#include <algorithm>
#include <cmath>

#include "fms/cdu/smcdu.h"
#include "fms/cfplmgr.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/fmc_messages.h"
#include "fms/guidance/legcalc_constants.h"
#include "lib/air_data.h"

namespace {
// Keeps one leg of the plan as a target with a required clock time, and derives from it the speed
// to fly, the window of times and the time error. SetTargetLeg stores the time on the leg and its
// reference in the plan summary, then forces UpdateTargetLeg, which drops a target no longer ahead
// and refreshes the results. The window and the error live in the shared rta values and are
// refreshed for route 1; the speeds go to each plan's own summary. On the ground ArrivalWindow has
// to run before TargetTimeError, which measures the clock against that window.
bool Present(float v) { return v != -1.0f && v != -999.0f && v != -10000.0f && v != -99999.0f; }

// The phase's page limits: lower CAS, lower Mach, upper CAS, upper Mach.
const float* PhaseLimits(const PredInputs& in, uint8_t phase) {
  // A phase without a limits page gives null, which LimitOr turns into the caller's fallback
  // speeds.
  switch (phase) {
    case 3:
      return in.speedLimits[0];
    case 4:
      return in.speedLimits[1];
    case 7:
      return in.speedLimits[2];
    default:
      return nullptr;
  }
}

// Covers both ways a limit can be absent: no page for the phase (null), or an entry of -999 on the
// page.
float LimitOr(const float* limits, int i, float fallback) {
  return limits && limits[i] != -999.0f ? limits[i] : fallback;
}
}  // namespace

// Positive when a is later than b. fmod leaves a value within one day either way, so a single
// correction is enough: 100 against 86,300 gives -86,200, which becomes 200 s late rather than
// almost a day early.
float PredClockDifference(float a, float b) {
  double d = std::fmod(static_cast<double>(a) - b, kPredSecondsPerDay);
  if (d > kPredHalfDay) d -= kPredSecondsPerDay;
  if (d < -kPredHalfDay) d += kPredSecondsPerDay;
  return static_cast<float>(d);
}

// Brings a time up to one day below zero or several days ahead back into the day: -100 becomes
// 86,300. It would also turn the absent mark -1 into a plausible 86,399, so callers test for
// absence first.
float PredClockTime(float t) {
  double d = std::fmod(static_cast<double>(t), kPredSecondsPerDay);
  if (d < 0) d += kPredSecondsPerDay;
  return static_cast<float>(d);
}

// With a leg, a time of -1 takes the leg's own predicted time as the required one. Without a leg,
// the plan is searched for the first leg that already carries a target, and that one is adopted;
// if there is none the plan is left without a target.
void CFMPRED::SetTargetLeg(FlightPlan* plan, FlightPlanLeg* leg, float time, uint8_t mode) {
  rta = RtaValues{};
  if (!plan || !plans_) return;
  plan->summary.targetCas = plan->summary.targetMach = -999;
  plan->summary.targetLeg = {};
  if (leg) {
    plan->summary.targetLeg = plans_->RefOf(leg);
    leg->targetFlag = mode;
    leg->targetValue = time == -1.0f ? static_cast<float>(leg->predValues[1]) : time;
    // Forced, because the rta values were just emptied and the window is otherwise not worked out.
    UpdateTargetLeg(plan, 1);
    return;
  }
  for (FlightPlanLeg* l = plans_->Head(plan); l; l = plans_->Next(l)) {
    if (l->targetValue != -1.0f && l->targetFlag != 0) {
      plan->summary.targetLeg = plans_->RefOf(l);
      UpdateTargetLeg(plan, 1);
      return;
    }
    // Tested after the target check, so the end leg itself can still be adopted.
    if (l->kind == kLegEnd) break;
  }
}

// Acts when the leg is the plan's current target and otherwise leaves everything as it is, so a
// stale leg pointer cannot wipe another leg's target.
void CFMPRED::ClearTargetLeg(FlightPlan* plan, FlightPlanLeg* leg) {
  if (!plan || !leg || !plans_ || plans_->Leg(plan->summary.targetLeg) != leg) return;
  for (LegTargetEntries* page : legTargetPages)
    if (page) page->ClearLegTarget(leg);
  // The latch keeps the deletion message from being posted again while it is set.
  if (!message54Latch) {
    // A message of the whole FMC, not of the CDU served last.
    if (messageCdus.left)
      PostFmcMessageBoth(messageCdus, kFmcMsgTargetLegDeleted);
    else
      PostFmcMessage(messageCdu, kFmcMsgTargetLegDeleted);
    message54Latch = 1;
  }
  rta = RtaValues{};
  plan->summary.targetCas = plan->summary.targetMach = -999;
  leg->targetValue = -1, leg->targetFlag = 0;
  plan->summary.targetLeg = {};
}

// Take-off forces a refresh, because the window changes its meaning there: departure times on the
// ground, arrival times in the air.
void CFMPRED::UpdateTargetLeg(FlightPlan* plan, int force) {
  if (wasOnGround && !in.onGround) force = 1;
  if (plan && plans_) {
    FlightPlanLeg* target = plans_->Leg(plan->summary.targetLeg);
    const bool route1 = RouteIndex(plan) == 1;
    if (target) {
      FlightPlanLeg* head = plans_->Head(plan);
      // The target has to lie beyond the leg that follows the head. Once the legs before it are
      // used up it is cleared with its message, and no speed is worked out towards it.
      if (!head || !plans_->IsBefore(plans_->Next(head), target)) {
        ClearTargetLeg(plan, target);
      } else {
        // With too little predicted time left on the target, neither the window nor the airborne
        // speed is worked out again; the last values stand, as a short remaining time would make
        // them jump.
        const bool timed = target->predValues[2] > kPredRtaMinLegTime;
        if (force == 1 && route1 && timed) ArrivalWindow(plan);
        if (route1) TargetTimeError(plan);
        if (in.onGround) {
          plan->summary.targetCas = in.econClimbCas == -999 ? -999.0f : static_cast<float>(in.econClimbCas);
          plan->summary.targetMach = in.econClimbMach;
        } else if (timed) {
          RequiredSpeed(plan);
        }
      }
    } else {
      // No target leg: whatever a former one left behind is wiped. The rta values are filled for
      // route 1, so another plan without a target must not empty them.
      const RtaValues none{};
      const bool set = rta.timeError != none.timeError || rta.earliestTime != -1 || rta.latestTime != -1 ||
                       rta.departureTime != -1 || rta.predictedTime != -1 || rta.targetDistance != -1;
      if (set) {
        if (route1) rta = none;
        plan->summary.targetCas = plan->summary.targetMach = -999;
        plan->summary.targetLeg = {};
      }
    }
  }
  // Stored even without a plan, so the take-off edge forces one call and not the following ones.
  wasOnGround = in.onGround;
}

namespace {
// The first predicted leg: the one after the list head.
FlightPlanLeg* FirstLeg(const CFPLMGR& plans, const FlightPlan* plan) {
  // A list that does not open with a head record starts at its first entry; an empty list gives
  // null.
  FlightPlanLeg* head = plans.Head(plan);
  return head && head->kind == kLegHead ? plans.Next(head) : head;
}
}  // namespace

// Speed is the distance to the target over the time left, taken as true airspeed at cruise
// altitude and converted to CAS: a distance of 300 with 2,400 s left gives 3600 * 300 / 2400 = 450
// per hour. The limits are those of the first leg's phase.
void CFMPRED::RequiredSpeed(FlightPlan* plan) {
  if (!plan || !plans_) return;
  // Cleared before the checks, so an early return leaves no speed rather than an old one.
  plan->summary.targetCas = plan->summary.targetMach = -999;
  FlightPlanLeg* target = plans_->Leg(plan->summary.targetLeg);
  if (in.onGround || !target || !plans_->Head(plan)) return;
  FlightPlanLeg* first = FirstLeg(*plans_, plan);
  if (!first) return;
  const float* limits = PhaseLimits(in, first->predStates[0]);
  const float lowCas = LimitOr(limits, 0, kPredRtaLowCas), lowMach = LimitOr(limits, 1, kPredRtaLowMach);
  const float highCas = LimitOr(limits, 2, kPredRtaHighCas), highMach = LimitOr(limits, 3, kPredRtaHighMach);
  float distance = 0;
  for (FlightPlanLeg* leg = first; leg && leg->kind != kLegEnd; leg = plans_->Next(leg)) {
    // The flagged leg's own distance is counted before the walk stops at it; negative distances
    // mark legs without one and add nothing.
    if (leg->distance >= 0) distance += leg->distance;
    if (leg->targetFlag != 0) break;
  }
  rta.targetDistance = distance;
  const float alt = Present(plan->perfTargets.cruiseAltitude)
                        ? static_cast<float>(plan->perfTargets.cruiseAltitude)
                        : kPredRtaDefaultAltitude;
  // A required time at or before the clock cannot be met faster: the
  // slowest speeds then.
  const float left = PredClockDifference(target->targetValue, static_cast<float>(in.clockSeconds));
  float cas = lowCas;
  if (left > 0 && std::isfinite(left)) {
    const float tas = 3600.0f * distance / left;
    cas = std::clamp(AVMtasToCas(tas, alt, in.isaDeviation, 0), lowCas, highCas);
  }
  plan->summary.targetCas = cas;
  // The Mach follows from the CAS already limited and is then limited itself, so the two need not
  // be the same speed once a Mach limit bites.
  plan->summary.targetMach = std::clamp(AVMcasToMach(cas, alt, in.isaDeviation), lowMach, highMach);
}

// Flies the legs up to the target at the lowest, the highest and the predicted speed and sums the
// times. Returns 1 with a window, or 0 with its times left at -1.
uint8_t CFMPRED::ArrivalWindow(FlightPlan* plan) {
  rta.predictedTime = rta.latestTime = rta.earliestTime = rta.departureTime = -1;
  rta.targetDistance = 0;
  if (!plan || !plans_) return 0;
  FlightPlanLeg* target = plans_->Leg(plan->summary.targetLeg);
  const double clock = in.clockSeconds;
  if (!target || clock <= 0) return 0;
  // e is the time expected at the target: the clock plus the legs' predicted times, replaced by
  // the required time if one is set.
  double earliest = clock, latest = clock, predicted = clock, e = clock, distanceSum = 0;
  bool climbOrDescent = false;
  const float* limits = nullptr;
  for (FlightPlanLeg* leg = FirstLeg(*plans_, plan); leg && leg->kind != kLegEnd; leg = plans_->Next(leg)) {
    if (leg->distance < 0) continue;
    const float rate = leg->crosswind == -99999.0f ? 0.0f : static_cast<float>(leg->crosswind);
    float alt = leg->predAltitude;
    if (!Present(alt))
      alt = Present(plan->perfTargets.cruiseAltitude) ? plan->perfTargets.cruiseAltitude
                                                      : kPredRtaDefaultAltitude;
    const float wind = Present(leg->windDerived[0]) ? static_cast<float>(leg->windDerived[0]) : 0.0f;
    const uint8_t phase = leg->predStates[0];
    // Legs of other phases keep the limits of the last phase that had a page; before the first
    // such leg the fallbacks apply.
    if (phase == 3 || phase == 4 || phase == 7) limits = PhaseLimits(in, phase);
    if (phase == 3 || phase == 7) climbOrDescent = true;
    // Each bound is its CAS up to the crossover altitude, its Mach above.
    auto bound = [&](int casIndex, float fallback) {
      // Index 0 reads the lower pair and 2 the upper one. The -999 fallback keeps an absent limit
      // recognisable, so a page with one of the two uses that one at any altitude.
      const float cas = LimitOr(limits, casIndex, -999), mach = LimitOr(limits, casIndex + 1, -999);
      if (cas != -999.0f && mach != -999.0f) return alt <= AVMcrossoverAlt(cas, mach) ? cas : mach;
      if (cas != -999.0f) return cas;
      return mach != -999.0f ? mach : fallback;
    };
    const double lowGs = AVMgroundSpeed(bound(0, kPredRtaLowCas), rate, alt, 0, wind);
    const double highGs = AVMgroundSpeed(bound(2, kPredRtaHighCas), rate, alt, 0, wind);
    const double predGs = Present(leg->speed) && leg->speed > 0
                              ? AVMgroundSpeed(leg->speed, rate, alt, 0, wind)
                              : static_cast<double>(kPredRtaDefaultGroundSpeed);
    // A ground speed of nothing (a headwind as strong as the speed) gives
    // no time: no window rather than an endless or a backward one.
    if (!(lowGs > 0) || !(highGs > 0) || !(predGs > 0)) {
      rta.targetDistance = -1;
      return 0;
    }
    const double d = leg->distance;
    // The low speed makes the latest time: a leg of 100 adds 1,440 s at a ground speed of 250 but
    // 900 s to the earliest at 400.
    latest += d / lowGs * 3600.0;
    earliest += d / highGs * 3600.0;
    predicted += d / predGs * 3600.0;
    distanceSum += d;
    if (Present(leg->predValues[2])) e += leg->predValues[2];
    if (leg->targetFlag != 0) {
      if (leg->targetValue > 0) e = leg->targetValue;
      break;
    }
  }
  if (!std::isfinite(earliest) || !std::isfinite(latest) || !std::isfinite(predicted) || earliest < 0 ||
      latest < 0 || predicted < 0) {
    rta.targetDistance = -1;
    return 0;
  }
  rta.targetDistance = static_cast<float>(distanceSum);
  if (in.onGround) {
    // On the ground the window becomes one of departure times, so the slowest flight sets the
    // earliest. Clock 36,000, required 43,200, flights of 3,600 to 5,400 s: leave between 37,800
    // and 39,600. The old earliest is saved because it is overwritten before its second use.
    const double oldEarliest = earliest;
    earliest = e - (latest - clock);
    latest = e - (oldEarliest - clock);
  } else if (climbOrDescent) {
    earliest -= kPredRtaClimbDescentMargin;
    latest += kPredRtaClimbDescentMargin;
  }
  // Wrapped times are not negative, so -1 goes on marking a missing window.
  rta.earliestTime = PredClockTime(static_cast<float>(earliest));
  rta.latestTime = PredClockTime(static_cast<float>(latest));
  if (in.onGround) {
    rta.predictedTime = PredClockTime(static_cast<float>(predicted));
    rta.departureTime = PredClockTime(static_cast<float>(e - (predicted - clock)));
  } else {
    rta.predictedTime = PredClockTime(static_cast<float>(e));
  }
  return 1;
}

// Negative is early, positive late, -99999 unknown. On the ground the clock is held against the
// departure window, in the air the target's predicted time against the required one.
void CFMPRED::TargetTimeError(FlightPlan* plan) {
  if (!plan || !plans_) return;
  if (in.onGround) {
    const float t = static_cast<float>(in.clockSeconds);
    if (rta.earliestTime == -1 || rta.latestTime == -1 || in.clockSeconds == -1) {
      rta.timeError = -99999;
      return;
    }
    // Measured on the clock's circle: inside the window, or early by the
    // time to its opening, or late by the time since its close, whichever
    // is nearer. The window's own values stay as they are.
    const float width = PredClockTime(rta.latestTime - rta.earliestTime);
    // With a window from 37,800 to 39,600 and the clock at 37,000, this wraps to 85,600, beyond
    // the width of 1,800; the opening is 800 s off and the close 83,800, so the error is -800. A
    // window across midnight works alike: 86,000 to 400 is 800 s wide.
    const float sinceOpening = PredClockTime(t - rta.earliestTime);
    const float untilOpening = PredClockTime(rta.earliestTime - t);
    const float sinceClose = PredClockTime(t - rta.latestTime);
    if (sinceOpening <= width)
      rta.timeError = 0;
    else
      rta.timeError = untilOpening <= sinceClose ? -untilOpening : sinceClose;
    return;
  }
  const FlightPlanLeg* target = plans_->Leg(plan->summary.targetLeg);
  if (!target || target->predValues[1] == -1.0f || target->targetValue == -1.0f) {
    rta.timeError = -99999;
    return;
  }
  const float error = PredClockDifference(target->predValues[1], target->targetValue);
  // A small error either way counts as on time and reads as zero.
  rta.timeError = std::fabs(error) < kPredRtaOnTime ? 0.0f : error;
}
