#pragma once
// CFMPRED: the predictions along the flight plans. This part holds the
// working state of a plan's prediction pass, the climb integration (one leg
// per frame up to the cruise altitude and the top of climb) and the
// performance operations the climb, the cruise and the descent share: the
// idle acceleration, the distance and altitude of a speed change, the
// deceleration before the top of descent, a climb segment, the constraint
// check and placing a prediction point along the route.
//
// Units: ft, kt (a speed below 2 is a Mach number), NM, s, lb, lb/h,
// ft/min, kt/s for accelerations.
#include <cstdint>

#include "fms/flight_plan.h"
#include "fms/guidance_object.h"

class CFMLEGCALC;
class CFMPERF;
class CFPLMGR;

// What the predictions read of the aircraft, filled by the FMC.
struct PredInputs {
  // Readiness of a plan for predictions.
  int32_t costIndex = -999;
  float trueAirspeed = -999;       // kt, air data
  float totalAirTemp = -99999;     // deg C, air data
  uint8_t onGround = 1;
  float latitude = -999;           // deg, the FMC's position
  uint8_t flightPhase = 0;         // vertical guidance's phase (9 flight complete)
  uint8_t cruiseLevelReached = 0;  // the cruise page's state: the cruise level was reached
  float frameTime = 0.1f;          // s
  float aircraftAltitude = 0;      // ft
  int32_t clockSeconds = 0;        // s of day, the FMC clock
  uint8_t timeReset = 0;           // the FMC's time-reset flag
  float reserves = -99999;         // 1000 lb, the performance page's entry
  float engineFuelFlow = -99999;   // lb/h, all engines
  float grossWeightEntry = -99999;  // 1000 lb, the FMC's gross-weight entry
  float isaDeviation = 0;           // deg C, the FMC's temperature deviation
  float airDataAltitude = -10000;   // ft
  float calibratedAirspeed = -999;  // kt
  float verticalSpeed = 0;          // ft/min
  float groundSpeed = 0;            // kt
};

class CFMPRED final : public FmcGuidanceObject {
 public:
  int Init(int kind, CSFMFMC& fmc) override;
  // The objects it works with, for a caller without an FMC (tests).
  // The performance object the climb takes its thrust from; null without one.
  const CFMPERF* Performance() const { return perf_; }
  void Bind(CFPLMGR* plans, const CFMLEGCALC* legCalc, const CFMPERF* perf) {
    plans_ = plans, legCalc_ = legCalc, perf_ = perf;
  }
  void Update() override;
  void PowerLossReset() override {}
  void PhaseReset() override {}
  // Its snapshot record is not built yet: it saves nothing.
  int Snap() override { return 1; }

  // --- pass control ---
  // The three predicted routes (0, 1, 2), null when absent.
  void UseRoutes(FlightPlan* r0, FlightPlan* r1, FlightPlan* r2) { routes_[0] = r0, routes_[1] = r1, routes_[2] = r2; }
  void Reset();
  void ResetPass(FlightPlan* plan);
  // One frame of one plan's pass; 1 when the plan met the preconditions.
  uint8_t PredictPlan(FlightPlan* plan);
  void UpdatePhaseIndex();
  int StartPass(FlightPlan* plan, int state);
  int TakeoffStep(FlightPlan* plan, int state);
  float TakeoffRoll(float* speedOut, float* timeOut, float* distanceOut) const;
  // --- summaries and clock times ---
  void Summarize(FlightPlan* plan);
  void UpdateLegTimes(FlightPlan* plan);
  void FirstLegTime(FlightPlan* plan, float referenceTime);
  float FuelTimeAtLeg(const FlightPlan* plan, const FlightPlanLeg* leg) const;
  float HoldFuel(const FlightPlan* plan, const FlightPlanLeg* leg) const;
  float refreshTimer[3] = {};
  float clockRef = 0;
  uint8_t legTimesDone = 0;

  // The rotation speed of the performance object, kt (-999 none).
  float rotationSpeed = -999;
  FlightPlan* pendingPlan = nullptr;
  float refreshClock = 0;

  // --- the climb ---
  // One leg of the climb; 4 when the climb is finished, 5 to go on.
  int ClimbStep(FlightPlan* plan, int state);
  // Integrates the climb through the rest of the leg; the distance from the
  // top of climb to the leg's end when the cruise altitude is reached in
  // it, else -1.
  float ClimbAlongLeg(FlightPlan* plan, FlightPlanLeg* leg);
  // Total fuel flow at climb thrust, lb/h.
  float FuelFlowAt(float altitude, float speed, float isaDeviation) const;
  // Time (s) of the speed change from speedA to speedB at weight; the
  // acceleration (kt/s) out.
  float ClimbTime(float speedA, float speedB, float rate, float fuelFlow, float altitude, float weight,
                  float* accelerationOut) const;
  // The climb limits (speed target with its altitude, altitude limit) from
  // a leg on; the leg that sets them or null.
  FlightPlanLeg* ClimbSpeedTarget(FlightPlan* plan, FlightPlanLeg* fromLeg, float altitude, float* speedOut,
                                  float* altitudeOut) const;
  FlightPlanLeg* ClimbAltitudeLimit(FlightPlan* plan, FlightPlanLeg* fromLeg, float* altitudeOut) const;
  // Fuel (lb) of a climb between two altitudes; distance (NM) and time (s)
  // out; -1 each for absent inputs.
  float ClimbSegment(float fromAltitude, float toAltitude, float speed, float weight, float wind,
                     float* distanceOut, float* timeOut) const;

  // --- shared with the descent and vertical guidance ---
  double AccelerationAt(float altitude, float speed, float verticalSpeed, float isaDeviation, float weight,
                        int engineCount, float givenValue) const;
  float DecelerationDistance(const FlightPlan* plan, float speed, float altitude) const;
  float SpeedChangeAltitude(float fromSpeed, float altitude, float toSpeed, float verticalSpeed) const;
  float SpeedChangeDistance(float fromSpeed, float altitude, float toSpeed, float verticalSpeed) const;
  bool CheckAltitudeConstraint(FlightPlanLeg* leg, float altitude) const;
  bool SetPredictionPoint(FlightPlanLeg* leg, float distance, float altitude, float speed, float value, float time,
                          uint8_t kind, PlanPredictionEntry* point) const;

  PredInputs in;

  // --- the pass in progress ---
  uint8_t phaseIndex = 0;  // 0 ground, 1 take-off, 2 climb, 3 cruise, 4 descent
  float altitude = -10000;
  float speed = -999;
  float fuel = -99999;  // lb on board
  float legTime = 0;    // s in the current leg
  float legRate = -99999;
  float predWeight = -99999;  // lb
  FlightPlanLeg* currentLeg = nullptr;
  FlightPlanLeg* speedLimitLeg = nullptr;
  FlightPlanLeg* altitudeLimitLeg = nullptr;
  float altitudeLimit = -10000;
  float pathAngle = -999;
  float speedTarget = -999;
  float speedTargetAltitude = -10000;
  float carriedDistance = 0;  // NM flown in the current leg before this call
  float cruiseAltitude = -10000;
  uint8_t keepDescent = 0;
  int8_t descentPointIndex = 7;
  PlanPredictionEntry work[20] = {};

 private:
  // The time, distance and fuel of the rest of a leg flown level.
  void FlyLevel(float distance, float level, float weight, float* time, float* fuelBurned) const;
  bool Busy(const FlightPlan* plan) const { return plan && (plan->fullPassState || plan->updatePassState); }
  bool Ready(const FlightPlan* plan) const;
  int RouteIndex(const FlightPlan* plan) const;
  FlightPlan* routes_[3] = {};
  CFPLMGR* plans_ = nullptr;
  const CFMLEGCALC* legCalc_ = nullptr;
  const CFMPERF* perf_ = nullptr;
};
