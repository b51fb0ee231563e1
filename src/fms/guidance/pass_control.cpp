// The frame scheduler of the predictions and the state machine of one
// plan's prediction pass: start, take-off roll, climb, then publishing.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "fms/cfplmgr.h"
#include "fms/csfmfmc.h"
#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/legcalc_constants.h"

namespace {
// Runs the predictions a step at a time. Update reads the inputs, advances the plans and writes
// the outputs; PredictPlan decides whether a plan needs a full pass, a refresh or nothing, then
// makes one step. The state number counts down: 11 and 10 descent, 9 start, 8 and 7 take-off roll,
// 6 and 5 climb, 4 and 3 cruise, 2 and 1 completion, 0 done. The steps share one work table and
// the running altitude, speed and fuel, so a plan in progress must finish before another starts.
// Results are copied to the plan only at state 0.
constexpr uint16_t kPredBit = 0x0002;
// Set in the change words as the answer once the change marked by kPredBit has been served.
constexpr uint16_t kPredDone = 0x0200;
}  // namespace

void CFMPRED::Reset() {
  phaseIndex = 0;
  cruiseAltitude = -10000;
  for (FlightPlan* p : routes_) {
    if (!p) continue;
    if (plans_) plans_->ResetPredictions(p);
    ResetPass(p);
  }
  pendingPlan = nullptr;
}

// Clears both pass states, so a caller that wants a new pass must set fullPassState after this
// call. A null plan clears only the targets shared by the passes.
void CFMPRED::ResetPass(FlightPlan* plan) {
  speedLimitLeg = altitudeLimitLeg = currentLeg = nullptr;
  speedTarget = -999, altitudeLimit = -10000, pathAngle = -999;
  if (!plan) return;
  cruiseAltitude = plan->perfTargets.cruiseAltitude;
  plan->predictionsValid = 0, plan->predictionChange = 0, plan->fullPassState = 0, plan->updatePassState = 0;
  for (PlanPredictionEntry& e : work) CFPLMGR::ResetPredictionEntry(&e);
  descentPointIndex = 7, keepDescent = 0;
  meetSearch = 0, meetLevels = 0;
  // Only route 0 feeds the route outputs; WriteOutputs clears them at its next call.
  if (plan == routes_[0]) routeOutputsReset_ = 1, stepPointLat = stepPointLon = -999;
  if (!plans_) return;
  for (FlightPlanLeg* leg = plans_->Head(plan); leg; leg = plans_->Next(leg)) {
    leg->reserved119 &= ~3u;  // the missed-constraint marks
    if (leg->kind == kLegEnd) break;
  }
}

void CFMPRED::UpdatePhaseIndex() {
  // A flight phase not listed keeps the previous index. StartPass and TakeoffStep read the index
  // to tell a departure from a flight already under way.
  switch (in.flightPhase) {
    case 0:
    case 1:
    case 9:
      phaseIndex = 0;
      break;
    case 2:
      phaseIndex = 1;
      break;
    case 3:
      phaseIndex = 2;
      break;
    case 4:
      phaseIndex = 3;
      break;
    case 7:
    case 8:
      phaseIndex = in.cruiseLevelReached ? 3 : 4;
      break;
    default:
      break;
  }
}

float CFMPRED::TakeoffRoll(float* speedOut, float* timeOut, float* distanceOut) const {
  // With the default 126 kt the roll lasts 126 / 3 = 42 s and covers 63 kt x 42 / 3600 = 0.735 NM,
  // half the final speed being the average.
  const float v = rotationSpeed != -999.0f ? rotationSpeed : kPredDefaultRotationSpeed;
  const float time = v / kPredTakeoffAcceleration;
  const float distance = v / 2 * time / 3600.0f;
  if (speedOut) *speedOut = v;
  if (timeOut) *timeOut = time;
  if (distanceOut) *distanceOut = distance;
  return distance;
}

// Seeds the running values from the aircraft's present state and the plan's starting fuel; the
// steps after it build on them, so it must come before the take-off and climb steps.
int CFMPRED::StartPass(FlightPlan* plan, int) {
  altitude = in.aircraftAltitude;
  speed = in.calibratedAirspeed;
  fuel = plan->perfTargets.startFuel;
  legTime = 0, legRate = -99999;
  FlightPlanLeg* head = plans_ ? plans_->Head(plan) : nullptr;
  if (head) {
    head->predValues[2] = 0;
    if (phaseIndex == 0) head->predValue = fuel;
  }
  currentLeg = head ? plans_->Next(head) : nullptr;
  carriedDistance = 0;
  cruiseAltitude = plan->perfTargets.cruiseAltitude;
  // A route too short for its cruise altitude climbs to the level where the
  // climb meets the descent: the top of descent's, below the plan's.
  const PlanPredictionEntry& descent = work[1];
  // In a full pass the descent states run before this one; in a refresh the table was loaded from
  // the published predictions. With a cruise altitude of 35,000 ft and a top of descent at 21,000
  // ft, the climb goes to 21,000 ft.
  if (plans_ && plans_->Leg(descent.leg) && descent.kind == 5 && descent.altitude != -10000.0f &&
      descent.altitude < cruiseAltitude)
    cruiseAltitude = descent.altitude;
  return 8;
}

int CFMPRED::TakeoffStep(FlightPlan*, int state) {
  // From index 2 on, the roll is skipped and the pass goes straight to the climb.
  if (phaseIndex >= 2) return 6;
  if (state == 8) {
    float rollTime = 0;
    const float moving = speed;  // the speed the pass starts at
    TakeoffRoll(&speed, &rollTime, &carriedDistance);
    // A pass made in the take-off roll times and fuels only the roll still
    // ahead: the fuel on board has paid for the part already run.
    if (moving > 0 && speed > 0) rollTime *= std::max(0.0f, speed - moving) / speed;
    altitude += 50;
    legTime += rollTime;
    if (legCalc_) fuel -= legCalc_->SegmentFuel(altitude, altitude, 100, rollTime, speed, in.isaDeviation);
  }
  return 6;
}

bool CFMPRED::Ready(const FlightPlan* plan) const {
  const PlanPerfTargets& t = plan->perfTargets;
  // A cruise altitude is required only before phase 7; phases 7 and 8 are accepted without one.
  const bool cruise = t.cruiseAltitude != -10000.0f && in.flightPhase < 7;
  return plan->perfReady && in.costIndex != -999 && in.trueAirspeed != -999.0f &&
         in.totalAirTemp != -99999.0f && (in.onGround || in.airDataAltitude != -10000.0f) &&
         in.latitude != -999.0f && in.flightPhase != 9 && plan->legCountCache > 1 && plan->origin &&
         plan->destination && (cruise || in.flightPhase == 7 || in.flightPhase == 8);
}

// Returns 1 when a step was made and 0 when the plan was idle or not ready; while the plan's path
// is being built, 1 means route 0 is busy.
uint8_t CFMPRED::PredictPlan(FlightPlan* plan) {
  if (!plan || !plans_) return 0;
  if (plan->pathBuilding) return routes_[0] && Busy(routes_[0]) ? 1 : 0;
  // Cleared on entry and set again below only if the plan still has work, so Update can tell
  // whether to come back to it.
  pendingPlan = nullptr;
  CapturePerfTargets(plan);
  CFPLMGR& mgr = *plans_;
  const bool ready = Ready(plan);
  Summarize(plan);
  if (!ready) {
    // A change waits for the plan to be ready (a route keyed while the
    // inertial units align has no position yet); withdrawn predictions are
    // made again then. Dropping it left the route without predictions.
    if (plan->predictionsValid) {
      mgr.ResetPredictions(plan);
      mgr.ResetLegPredictionsFrom(plans_->Head(plan));
      for (FlightPlanLeg* leg = plans_->Head(plan); leg; leg = plans_->Next(leg)) leg->reserved119 &= ~3u;
      plan->predictionsValid = 0;
      plan->pathChange |= kPredBit;
    }
    if (plan == routes_[0]) routeOutputsReset_ = 1, stepPointLat = stepPointLon = -999;
    // Returns before the change bits are cleared at the end, so a change stays marked until the
    // plan is ready.
    return 0;
  }
  // A structural change withdraws the old predictions before the new pass; a speed change alone
  // leaves them standing until the pass resets the plan.
  const uint16_t structural = (plan->perfChange | plan->pathChange | plan->legChange) & kPredBit;
  if (structural || (plan->speedChange & kPredBit)) {
    pendingPlan = plan;
    if (structural) {
      mgr.ResetPredictions(plan);
      // The head and the leg after it keep their predictions; the reset begins with the leg after
      // those.
      FlightPlanLeg* second = plans_->Next(plans_->Next(plans_->Head(plan)));
      if (second) mgr.ResetLegPredictionsFrom(second);
    }
    ClassifyConstraints(plan);
    ResetPass(plan);
    // Must follow ResetPass, which zeroes both states.
    plan->fullPassState = 11, plan->updatePassState = 0;
  } else if (Busy(plan)) {
    pendingPlan = plan;
  } else if (plan == routes_[0] && !in.onGround && plan->predictionsValid) {
    refreshClock += in.frameTime;
    // The clock restarts only on publishing, so refreshes come a little over 20 s after the last
    // published pass.
    if (refreshClock > kPredRefreshInterval) {
      pendingPlan = plan;
      plan->updatePassState = 9;
      // The refresh skips the descent states and needs their points, so the shared table is loaded
      // with the published ones first.
      std::memcpy(static_cast<void*>(work), plan->predictions, sizeof work);
    }
  }
  if (!pendingPlan) {
    // An aircraft without airspeed goes back to the departure index even when no pass is due.
    if (in.calibratedAirspeed < 1.0f) phaseIndex = 0;
    UpdateLegTimes(plan);
    UpdateTargetLeg(plan, 0);
    return 0;
  }
  UpdatePhaseIndex();
  if (Busy(plan)) {
    FlightPlanLeg* endLeg = plans_->Leg(work[8].leg);
    keepDescent = endLeg && endLeg->kind != kLegEnd ? 1 : 0;
    if (plan->summaryBlock.climbResultCode == 3 && !keepDescent) plan->summaryBlock.climbResultCode = 4;
  }
  const auto publish = [&] {
    refreshClock = 0;
    // 0x00FF includes kPredBit, so the test near the end of this same call sees the change and
    // marks it done. Only that bit is cleared afterwards; the others stay set.
    plan->predictionChange = 0x00FF;
    std::memcpy(static_cast<void*>(plan->predictions), work, sizeof work);
  };
  if (plan->fullPassState) {
    // A start request during a full pass throws the work away and begins again with the descent.
    if (plan->startRequest & kPredBit) {
      ResetPass(plan);
      plan->fullPassState = 11;
    }
    int s = plan->fullPassState;
    // The descent comes first because its top can lower the cruise altitude that StartPass gives
    // to the climb.
    if (s >= 10)
      s = DescentPass(plan, s);
    else if (s == 9)
      s = StartPass(plan, s);
    else if (s >= 7)
      s = TakeoffStep(plan, s);
    else if (s >= 5)
      s = ClimbStep(plan, s);
    else if (s >= 3)
      s = CruiseStep(plan, s);
    else
      s = DescentCompletionStep(plan, s);
    plan->fullPassState = static_cast<uint8_t>(s);
    if (s == 0) {
      UpdateTargetLeg(plan, 1);
      publish();
      plan->predictionsValid = 1;
      Summarize(plan);
    }
  } else if (plan->updatePassState && !(plan->predictionChange & kPredBit)) {
    int s = plan->updatePassState;
    if (plan->startRequest & kPredBit) s = 9;
    if (s >= 9)
      s = StartPass(plan, s);
    else if (s >= 7)
      s = 6;
    else if (s >= 5)
      s = ClimbStep(plan, s);
    else if (s >= 3)
      s = CruiseStep(plan, s);
    // State 2 would be the descent completion; a refresh ends there and keeps the descent it
    // loaded.
    if (s == 2) s = 0;
    plan->updatePassState = static_cast<uint8_t>(s);
    if (s == 0) {
      publish();
      Summarize(plan);
      // The active stored route takes route 0's points and refreshes from
      // them along its own legs: the points name route 0's, which its
      // refresh would never meet (it then flew the cruise to the end). A
      // stored route whose legs are not route 0's predicts itself anew; its
      // published values stand until that pass replaces them.
      if (plan == routes_[0]) {
        for (FlightPlan* stored : {routes_[1], routes_[2]}) {
          if (!stored || stored->status != 1) continue;
          if (plans_->MapPointLegs(plan, stored, work, std::size(work))) {
            stored->updatePassState = 9;
            std::memcpy(static_cast<void*>(stored->predictions), work, sizeof work);
          } else {
            // This bit makes the stored route's next ready call start a full pass of its own.
            stored->speedChange |= kPredBit;
          }
          break;
        }
      }
    }
  }
  if (plan->predictionChange & kPredBit) {
    plan->pathChange |= kPredDone, plan->legChange |= kPredDone, plan->speedChange |= kPredDone;
    plan->perfChange |= kPredDone, plan->startRequest |= kPredDone;
  }
  UpdateLegTimes(plan);
  UpdateTargetLeg(plan, 0);
  constexpr uint16_t kKeep = static_cast<uint16_t>(~kPredBit);
  // Only this program's bit is removed; the other bits of the change words stay as they are.
  plan->pathChange &= kKeep, plan->legChange &= kKeep, plan->speedChange &= kKeep;
  plan->perfChange &= kKeep, plan->predictionChange &= kKeep, plan->startRequest &= kKeep;
  plan->startRequest |= kPredDone;
  return 1;
}

void CFMPRED::Update() {
  if (fmc_) ReadInputs(*fmc_);
  FlightPlan *r0 = routes_[0], *r1 = routes_[1], *r2 = routes_[2];
  [&] {
    // A plan in the middle of a pass gets the whole call to itself, since another plan would
    // overwrite the shared table. The lambda's return skips the other routes but still reaches
    // WriteOutputs.
    if (pendingPlan) {
      PredictPlan(pendingPlan);
      if (pendingPlan && Busy(pendingPlan)) return;
    }
    // Busy is tested again before each route because the one just handled may have started a pass.
    if (!Busy(r0) && !Busy(r2)) PredictPlan(r1);
    if (!Busy(r1) && !Busy(r2)) PredictPlan(r0);
    if (!Busy(r0) && !Busy(r1)) PredictPlan(r2);
  }();
  if (fmc_) WriteOutputs(*fmc_);
}

void CFMPRED::WriteOutputs(CSFMFMC& f) {
  FmcOutputBlock& o = f.output;
  // The arrays are blanked once after a reset; element 0 is then written in every call and holds
  // -999 until a step point is known.
  if (routeOutputsReset_) {
    for (size_t i = 0; i < kPredRouteOutputs; ++i)
      o.routePredictionOutputA[i] = o.routePredictionOutputB[i] = -999;
    routeOutputsReset_ = 0;
  }
  o.routePredictionOutputA[0] = stepPointLat;
  o.routePredictionOutputB[0] = stepPointLon;
}
