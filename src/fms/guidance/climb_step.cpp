// The climb of a prediction pass: from the take-off or the present position
// up to the cruise altitude, one leg per frame.
#include <algorithm>
#include <cmath>

#include "fms/cfplmgr.h"
#include "fms/csfmfmc.h"
#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/legcalc_constants.h"
#include "lib/air_data.h"
#include "lib/perf.h"
#include "lib/performance_model.h"

namespace {
bool Present(float v) { return v != -999.0f && v != -10000.0f && v != -99999.0f; }
}  // namespace

int CFMPRED::Init(int kind, CSFMFMC& fmc) {
  if (kind != 1) return 1;
  plans_ = &fmc.planManager;
  fmc_ = &fmc;
  messageCdus = FmcMessageCdus{&fmc.leftCdu, fmc.options.dualCdu ? &fmc.rightCdu : nullptr, nullptr};
  UseRoutes(&fmc.planSet.plans[0], &fmc.planSet.plans[1], &fmc.planSet.plans[2]);
  UsePlanArray(fmc.planSet.plans);
  Reset();
  return 1;
}

float CFMPRED::FuelFlowAt(float alt, float spd, float isaDeviation) const {
  if (!perf_ || !legCalc_) return 0;
  const float n1 = perf_->ClimbN1At(alt, spd, isaDeviation);
  if (n1 == kPerfNoN1) return 0;
  return static_cast<float>(
      legCalc_->EngineFuelFlow(alt, n1, LegCalcMach(spd, alt, isaDeviation), isaDeviation) *
      LegCalcEngineCount());
}

float CFMPRED::ClimbTime(float speedA, float speedB, float rate, float fuelFlow, float alt, float weight,
                         float* accelerationOut) const {
  const float maximum = static_cast<float>(PerformanceModelGlobals.accelerationLimit);
  if (accelerationOut) *accelerationOut = maximum;
  if (speedA == 0 && speedB == 0) return 0;
  // The performance model's acceleration wants the weight and a CAS.
  const float casA = LegCalcCas(speedA, alt, in.isaDeviation),
              casB = LegCalcCas(speedB, alt, in.isaDeviation);
  float a = kPredLowAcceleration;
  if (alt >= kPredLowAltitude)
    a = std::min(maximum,
                 static_cast<float>(PERFratio(rate, fuelFlow, alt, weight, (casA + casB) * 0.5, 1.0)));
  if (a <= 0) return 0;
  if (accelerationOut) *accelerationOut = a;
  return std::fabs((casB - casA) / a);
}

void CFMPRED::FlyLevel(float distance, float level, float weight, float* time, float* fuelBurned) const {
  *time = 0, *fuelBurned = 0;
  if (distance <= 0 || !legCalc_) return;
  const float spd = Present(speedTarget) ? speedTarget : speed;
  *time = legCalc_->SegmentTimeFuel(spd, level, weight, distance, fuelBurned, in.isaDeviation);
}

float CFMPRED::ClimbAlongLeg(FlightPlan* plan, FlightPlanLeg* leg) {
  if (!leg || leg->distance == kFplNone1 || !legCalc_) return -1;
  leg->lastPrediction = kFplNone1;  // constraint distance
  const float length = leg->distance;
  const float dev = in.isaDeviation;
  const float zfw = plan ? plan->perfTargets.zeroFuelWeight : 0.0f;
  const float start = std::clamp(carriedDistance, 0.0f, length);
  float covered = start;
  float result = -1;
  for (int step = 0; length - kPredLegEpsilon > covered; ++step) {
    const float weight = zfw + fuel;
    const float remaining = length - covered;
    // Past the bound the limits keep coming back: the rest is level.
    if (step >= kPredMaxSubSteps) {
      float t = 0, burned = 0;
      FlyLevel(remaining, altitude, weight, &t, &burned);
      legTime += t, fuel -= burned, covered = length, legRate = 0;
      break;
    }
    const float level = speedTargetAltitude < altitudeLimit ? speedTargetAltitude : altitudeLimit;
    const float casNow = LegCalcCas(speed, altitude, dev);
    // A target below 1 is the climb Mach above the crossover: flown as such.
    const bool target = Present(speedTarget) && speedTarget > 0.0f;
    const float casTarget = target ? LegCalcCas(speedTarget, altitude, dev) : casNow;
    float t = 0, distance = 0, rate = 0, reached = altitude, speedReached = speed, gs = 0, flow = 0;
    if (casNow < casTarget - 0.5f) {
      // Accelerate towards the speed target while climbing at half rate.
      flow = FuelFlowAt(altitude, speedTarget, dev);
      const float mean = (casNow + casTarget) * 0.5f;
      rate = altitude < kPredLowAltitude
                 ? kPredLowClimbRate
                 : std::max(kPredMinClimbRate,
                            static_cast<float>(PERFdragTable(altitude, weight,
                                                             LegCalcMach(mean, altitude, dev), flow, 1, dev) *
                                               0.5));
      gs = std::max(kPredMinGroundSpeed,
                    AVMgroundSpeed(LegCalcMach(mean, altitude, dev), rate, altitude, dev, 0));
      float a = 0;
      t = ClimbTime(speed, speedTarget, rate, flow, altitude, weight, &a);
      distance = t * gs / 3600.0f;
      speedReached = speedTarget;
      if (distance > remaining || t <= 0) {
        const float cas = std::sqrt(2.0f * a * remaining * 3600.0f + casNow * casNow);
        speedReached = std::min(cas, casTarget);
        const float m2 = (casNow + speedReached) * 0.5f;
        gs = std::max(kPredMinGroundSpeed,
                      AVMgroundSpeed(LegCalcMach(m2, altitude, dev), rate, altitude, dev, 0));
        distance = remaining;
        t = remaining / gs * 3600.0f;
      }
      reached = altitude + t * rate / 60.0f;
    } else {
      // Constant speed, in 500 ft steps up to the level or the leg's end,
      // whichever comes first: the rate and ground speed of the steps the
      // leg flies, so that how a route is cut into legs does not move the
      // climb (a mean over the whole climb to the level applied to a short
      // leg overstates the rate early and understates it late).
      const float spd = target ? speedTarget : speed;
      double h = altitude, w = weight, time = 0, flown = 0;
      for (int i = 0; i < 200 && h < level && flown < remaining; ++i) {
        const float hf = static_cast<float>(h);
        const float f = FuelFlowAt(hf, spd, dev);
        const float r =
            std::max(kPredMinClimbRate,
                     static_cast<float>(PERFdragTable(hf, w, LegCalcMach(spd, hf, dev), f, 1, dev)));
        const float g =
            std::max(kPredMinGroundSpeed, AVMgroundSpeed(LegCalcMach(spd, hf, dev), r, hf, dev, 0));
        if (i == 0) flow = f, rate = r, gs = g;
        const double rise = std::min(static_cast<double>(kPredClimbStep), level - h);
        double stepTime = rise / r * 60.0;
        double stepDistance = stepTime * g / 3600.0;
        double part = 1.0;
        if (flown + stepDistance > remaining) part = (remaining - flown) / stepDistance;
        stepTime *= part, stepDistance *= part;
        h += rise * part, time += stepTime, flown += stepDistance;
        w -= stepTime / 3600.0 * f;
      }
      if (time <= 0) {
        // Nothing to climb to (at or above the level): the rate at the
        // present altitude carries the sub-step to its level-off.
        flow = FuelFlowAt(altitude, spd, dev);
        rate = std::max(kPredMinClimbRate,
                        static_cast<float>(
                            PERFdragTable(altitude, weight, LegCalcMach(spd, altitude, dev), flow, 1, dev)));
        gs = std::max(kPredMinGroundSpeed,
                      AVMgroundSpeed(LegCalcMach(spd, altitude, dev), rate, altitude, dev, 0));
        t = remaining / (gs / 3600.0f);
        distance = remaining;
        reached = altitude + t * rate / 60.0f;
      } else if (flown < remaining) {
        // At the level before the leg's end (or no climb left).
        t = static_cast<float>(time);
        distance = static_cast<float>(flown);
        rate = static_cast<float>((h - altitude) / time * 60.0);
        gs = static_cast<float>(flown / time * 3600.0);
        reached = h >= level ? level : static_cast<float>(h);
      } else {
        rate = static_cast<float>((h - altitude) / time * 60.0);
        gs = static_cast<float>(flown / time * 3600.0);
        t = remaining / (gs / 3600.0f);
        distance = remaining;
        reached = static_cast<float>(h);
      }
      speedReached = spd;
    }
    float burned = 0;
    bool levelRest = false;
    if (reached >= level && level >= altitude) {
      // Level-off: the sub-step ends at the level.
      t = rate > 0 ? (level - altitude) / rate * 60.0f : 0.0f;
      distance = std::min(remaining, gs * t / 3600.0f);
      if (perf_) {
        // The flow is taken at the segment's mean altitude: so is the climb
        // N1 (the N1 at the level overstates a long segment's fuel).
        const float n1 = perf_->ClimbN1At((altitude + level) * 0.5f, speedReached, dev);
        burned = legCalc_->SegmentFuel(altitude, level, n1, t, speedReached, dev);
      }
      reached = level;
      const bool atSpeedLevel = speedTargetAltitude < altitudeLimit;
      if (atSpeedLevel) {
        speedLimitLeg = ClimbSpeedTarget(plan, leg, level, &speedTarget, &speedTargetAltitude);
      } else {
        leg->lastPrediction = std::max(0.0f, remaining - distance);
        if (altitudeLimit >= speedTargetAltitude)
          speedLimitLeg = ClimbSpeedTarget(plan, leg, level, &speedTarget, &speedTargetAltitude);
        if (altitudeLimit >= cruiseAltitude) {
          result = std::max(0.0f, remaining - distance);
          levelRest = true;
        } else {
          // A constraint below the cruise: level to the leg's end; the limit
          // is taken again when the next leg starts.
          levelRest = true;
        }
      }
    } else {
      if (perf_) {
        const float mean = (altitude + reached) * 0.5f;
        burned = legCalc_->SegmentFuel(altitude, reached, perf_->ClimbN1At(mean, speedReached, dev), t,
                                       speedReached, dev);
      }
    }
    altitude = reached;
    speed = speedReached;
    legTime += t;
    fuel -= burned;
    legRate = rate;
    covered += distance;
    if (levelRest) {
      if (result != -1) topTime = legTime, topFuel = fuel;
      float restTime = 0, restFuel = 0;
      FlyLevel(length - covered, altitude, zfw + fuel, &restTime, &restFuel);
      legTime += restTime;
      fuel -= restFuel;
      if (restTime > 0) legRate = 0;
      covered = length;
    }
  }
  carriedDistance = std::max(0.0f, carriedDistance - (covered - start));
  return result;
}

int CFMPRED::ClimbStep(FlightPlan* plan, int state) {
  PlanSummaryBlock& summary = plan->summaryBlock;
  PlanPredictionEntry& top = work[0];
  const PlanPredictionEntry& descent = work[1];
  const PlanPredictionEntry& end = work[8];
  FlightPlanLeg* descentLeg = plans_ ? plans_->Leg(descent.leg) : nullptr;
  FlightPlanLeg* endLeg = plans_ ? plans_->Leg(end.leg) : nullptr;
  if (phaseIndex >= 3 ||
      (!meetSearch && keepDescent && (summary.climbResultCode != 0 || (!descentLeg && endLeg)))) {
    CFPLMGR::ResetPredictionEntry(&top);
    return 4;
  }
  if (state == 6) {
    altitudeLimit = -10000, speedTargetAltitude = -10000, speedTarget = -999, legRate = -99999;
    altitudeLimitLeg = ClimbAltitudeLimit(plan, nullptr, &altitudeLimit);
    speedLimitLeg = ClimbSpeedTarget(plan, nullptr, altitude, &speedTarget, &speedTargetAltitude);
  }
  if (meetSearch) return MeetSearchStep(plan);
  if (!currentLeg || currentLeg->kind == kLegEnd) {
    summary.climbResultCode = 2;
    return 4;
  }
  if (descentLeg && plans_->Prev(currentLeg) == descentLeg) {
    summary.climbResultCode = 0;
    return 4;
  }
  const float d = ClimbAlongLeg(plan, currentLeg);
  const bool topHere = d != -1 && altitude >= cruiseAltitude;
  const bool atDescentLeg = currentLeg == descentLeg;
  if (atDescentLeg && (d == -1 || d < descent.distanceInLeg)) {
    // At a level where a short route's climb and descent meet, the climb
    // has passed the top of descent: lower.
    if (meetLevels > 0 && meetLevels < kPredMeetLevels)
      return RestartAtLevel(plan, cruiseAltitude - kPredMeetLowering);
    if (keepDescent) {
      CFPLMGR::ResetPredictionEntry(&top);
      summary.climbResultCode = 1;
      return 4;
    }
    CFPLMGR::ResetPredictionEntry(&work[1]);
    summary.climbResultCode = 4;
  }
  FlightPlanLeg* leg = currentLeg;
  if (!atDescentLeg) {
    CFPLMGR::SetLegPrediction(leg, speed, altitude);
    // The leg of the top of climb ends in the cruise: at its fix the
    // aircraft flies the cruise speed, not the climb's last target.
    if (topHere && leg->speedState == 2) leg->speed = CruiseSpeedAt(plan, cruiseAltitude);
    if (leg->speedState == 2 && IsHoldPath(leg->pathType) && perf_)
      leg->speed = perf_->InverseLookup(plan->perfTargets.zeroFuelWeight + fuel, leg->predAltitude);
    leg->predValue = fuel;  // fuel on board
    leg->reserved231 = 0;   // descent fuel
    leg->predValues[2] = legTime;
    leg->crosswind = legRate;  // vertical rate
    if (leg->predStates[1] != 1 && leg != endLeg) leg->predStates[0] = 3, leg->predStates[1] = 2;
    leg->predValues[0] = kFplNone1, leg->pathAngle = kFplNone999, leg->angleState = 0;
  }
  if (topHere) {
    if (atDescentLeg) {
      // The top of descent in the same leg: the level flight ends there and
      // the descent, counted by the descent pass, flies the rest of the leg.
      float t = 0, burned = 0;
      FlyLevel(std::max(0.0f, d - descent.distanceInLeg), altitude,
               plan->perfTargets.zeroFuelWeight + topFuel, &t, &burned);
      legTime = topTime + t, fuel = topFuel - burned;
    }
    // The point's time and fuel are those where the climb ends, not at the
    // end of the leg flown level after it.
    SetPredictionPoint(leg, d, altitude, speed, 0, topTime, 4, &top);
    summary.tocFuel = topFuel;
    return 4;
  }
  if (atDescentLeg) {
    if (keepDescent) {
      CFPLMGR::ResetPredictionEntry(&top);
      summary.climbResultCode = 1;
      return 4;
    }
    CFPLMGR::ResetPredictionEntry(&work[1]);
    summary.climbResultCode = 4;
  }
  altitudeLimitLeg = ClimbAltitudeLimit(plan, leg, &altitudeLimit);
  leg->predValues[0] = kFplNone1, leg->pathAngle = kFplNone999, leg->angleState = 0;
  currentLeg = plans_->Next(leg);
  legTime = 0;
  legRate = -99999;
  if (currentLeg) currentLeg->crosswind = -99999;
  return 5;
}

void CFMPRED::StartMeetSearch(FlightPlan* plan) {
  meetSearch = 1;
  meetPathAltitude = altitude;
  // The descent marked every leg it walked as descending; the climb finds
  // its constraints ahead only through legs not marked so.
  if (!plans_) return;
  for (FlightPlanLeg* leg = plans_->Next(plans_->Head(plan)); leg; leg = plans_->Next(leg)) {
    if (leg->predStates[1] != 1) leg->predStates[0] = leg->predStates[1] = 0;
    if (leg->kind == kLegEnd) break;
  }
}

int CFMPRED::MeetSearchStep(FlightPlan* plan) {
  FlightPlanLeg* leg = currentLeg;
  if (!leg || leg->kind == kLegEnd || !plans_) {
    // No meeting (the climb held below the path to the end): as before,
    // without a top of climb.
    meetSearch = 0;
    return 4;
  }
  const float climbFrom = altitude, pathFrom = meetPathAltitude, pathTo = leg->predAltitude;
  ClimbAlongLeg(plan, leg);
  if (Present(pathTo) && Present(pathFrom) && altitude >= pathTo && pathFrom > climbFrom) {
    // Both straight along the leg: the climb closes the gap at the leg's
    // start over the leg.
    const float gap = pathFrom - climbFrom;
    float level = climbFrom + (altitude - climbFrom) * gap / (gap + altitude - pathTo);
    // The top of descent lies the deceleration from the cruise speed before
    // where the descent leaves the level: lower the level by what the climb
    // and the descent give up together over that distance.
    const float length = leg->distance > 0 ? static_cast<float>(leg->distance) : 0.0f;
    const float climbGradient = length > 0 ? (altitude - climbFrom) / length : 0.0f;  // ft/NM
    const float descentGradient = length > 0 ? (pathFrom - pathTo) / length : 0.0f;
    if (climbGradient > 0 && descentGradient > 0) {
      const float planned = cruiseAltitude;
      float target = -999, targetAltitude = -10000;
      cruiseAltitude = level;
      DescentSpeedTarget(plan, nullptr, level, &target, &targetAltitude);
      const float slowing = Present(target) ? DecelerationDistance(plan, target, level) : 0.0f;
      cruiseAltitude = planned;
      level -= slowing / (1.0f / climbGradient + 1.0f / descentGradient);
    }
    return RestartAtLevel(plan, level);
  }
  if (Present(pathTo)) meetPathAltitude = pathTo;
  altitudeLimitLeg = ClimbAltitudeLimit(plan, leg, &altitudeLimit);
  currentLeg = plans_->Next(leg);
  legTime = 0;
  legRate = -99999;
  return 5;
}

int CFMPRED::RestartAtLevel(FlightPlan* plan, float level) {
  meetSearch = 0;
  ++meetLevels;
  cruiseAltitude = std::floor(level / kPredMeetRounding) * kPredMeetRounding;
  altitudeLimitLeg = speedLimitLeg = currentLeg = nullptr;
  speedTarget = -999, altitudeLimit = -10000, pathAngle = -999;
  for (PlanPredictionEntry& e : work) CFPLMGR::ResetPredictionEntry(&e);
  descentPointIndex = 7;
  plan->summaryBlock.climbResultCode = 0;
  return 12;
}
