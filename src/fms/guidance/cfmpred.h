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
#include "fms/guidance/fmc_messages.h"
#include "fms/guidance_object.h"
#include "fms/guidance_reads.h"
#include "fms/target_leg_link.h"

class CFMLEGCALC;
class CFMPERF;
class CFPLMGR;
class SMcdu;
class VerticalProfile;

// One set of a speed page's entries: what the page shows (current) or
// what EXEC made active.
struct PredSpeedSet {
  float cas = -999;                    // kt; -999 none
  float mach = -999;                   // -999 none
  int32_t limitSpeed = -999;           // kt, the speed limit; -999 none
  float limitAltitude = -10000;        // ft; -10000 none
  int32_t restrictionSpeed = -999;     // kt, the speed restriction; -999 none
  float restrictionAltitude = -10000;  // ft; -10000 none
};
// The climb, cruise and descent pages' sets (the cruise page's CAS and Mach).
struct PredPageSets {
  PredSpeedSet climb, cruise, descent;
};

// What the predictions read of the aircraft, filled by the FMC.
struct PredInputs {
  // Readiness of a plan for predictions.
  int32_t costIndex = -999;
  float trueAirspeed = -999;    // kt, air data
  float totalAirTemp = -99999;  // deg C, air data
  uint8_t onGround = 1;
  float latitude = -999;            // deg, the FMC's position
  uint8_t flightPhase = 0;          // vertical guidance's phase (9 flight complete)
  uint8_t cruiseLevelReached = 0;   // the cruise page's state: the cruise level was reached
  float frameTime = 0.1f;           // s
  float aircraftAltitude = 0;       // ft
  int32_t clockSeconds = 0;         // s of day, the FMC clock
  uint8_t timeReset = 0;            // the FMC's time-reset flag
  float reserves = -99999;          // 1000 lb, the performance page's entry
  float engineFuelFlow = -99999;    // lb/h, all engines
  float grossWeightEntry = -99999;  // 1000 lb, the FMC's gross-weight entry
  float isaDeviation = 0;           // deg C, the FMC's temperature deviation
  float airDataAltitude = -10000;   // ft
  float calibratedAirspeed = -999;  // kt
  float verticalSpeed = 0;          // ft/min
  float groundSpeed = 0;            // kt
  float longitude = -999;           // deg, the FMC's position

  // --- performance targets: the page entries they are captured from ---
  PredPageSets activeSets;               // route 0 reads these
  PredPageSets currentSets;              // routes 1 and 2 read these
  float fuelEntry = -99999;              // 1000 lb; -99999 none
  float zeroFuelWeightEntry = -99999;    // 1000 lb; -99999 none
  int32_t cruiseAltitudeEntry = -10000;  // ft; -10000 none
  int32_t transitionAltitudeA = -10000;  // ft, first source
  int32_t transitionAltitudeB = -10000;  // ft, second source
  uint8_t transitionSourceSelect = 0;    // nonzero: the first source
  // The approach page's three speeds (kt), their selections (3 selected)
  // and the additive (kt).
  int32_t approachSpeeds[3] = {-999, -999, -999};
  uint8_t approachSelect[3] = {};
  int32_t approachAdditive = 0;
  // Winds: the cruise wind (-999 none), the propagation mode, the descent
  // forecast (altitude ft, direction deg, speed kt; negative unused) and the
  // plan whose descent forecast the legs page shows (0-3).
  int32_t cruiseWindDirection = -999, cruiseWindSpeed = -999;
  uint8_t windPropagationMode = 0;
  int32_t descentForecast[3][3] = {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
  uint8_t legsPagePlan = 0;
  // Vertical guidance: a hold point's altitude (ft, -10000 none), near the
  // governing constraint (nonzero), the saved cruise altitude (ft, -10000
  // none) and the descent type.
  float holdAltitude = -10000;
  float nearConstraint = 0;
  float cruiseAltitudeSaved = -10000;
  uint8_t descentType = 0;
  uint8_t pathDescentOption = 0;    // the FMC option: descend on a path between constraints
  uint8_t optionLevel = 0;          // the FMC's program level
  int32_t stepToAltitude = -10000;  // ft, the cruise page's step-to altitude; 0 or -10000 none
  uint8_t cruiseRelation = 0;       // vertical guidance: 0 level at the cruise altitude
  // --- the target leg ---
  // The speed limits of the climb, cruise and descent pages: lower CAS,
  // lower Mach, upper CAS, upper Mach (-999 none).
  float speedLimits[3][4] = {{-999, -999, -999, -999}, {-999, -999, -999, -999}, {-999, -999, -999, -999}};
  int32_t econClimbCas = -999;  // kt, of the performance object
  float econClimbMach = -999;
};

// The altitude change per NM of a path at an angle (deg), ft/NM.
float PredPathGradient(float degrees);
// The gradient of a path that rises by `rise` ft over `distance` NM, its
// angle kept within the bounds of a flyable idle path; 0 with no rise.
float PredBoundedGradient(float rise, float distance);
// a - b between two clock times (s of day), the short way round midnight.
float PredClockDifference(float a, float b);
// A time in s brought into the day, 0..86400.
float PredClockTime(float t);

class CFMPRED final : public FmcGuidanceObject, public PredictionReads, public TargetLegControl {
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
  // What the pages read: the time error at the target waypoint and the
  // step altitude's fuel change.
  float TimeError() const override { return rta.timeError; }
  float StepFuelChange() const override { return stepSaving; }
  float TakeoffRollDistance() const override { return TakeoffRoll(nullptr, nullptr, nullptr); }
  float LevelFlight(float flightSpeed, float flightAltitude, float weight, float distance, float* fuelOut,
                    float isaDeviation) const override;
  // Its record in the FMC's snapshot (pred_snapshot.cpp).
  int Snap() override;

  // --- pass control ---
  // The three predicted routes (0, 1, 2), null when absent.
  void UseRoutes(FlightPlan* r0, FlightPlan* r1, FlightPlan* r2) {
    routes_[0] = r0, routes_[1] = r1, routes_[2] = r2;
  }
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
  float FuelTimeAtLeg(const FlightPlan* plan, const FlightPlanLeg* leg) const override;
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

  // --- a route too short for its cruise altitude ---
  // When the descent walks back to the route's start below the cruise
  // altitude, the climb is integrated against that descent path (each
  // leg's predicted altitude) to the level where the two meet, and the pass
  // runs again from the descent with that level as its cruise altitude.
  void StartMeetSearch(FlightPlan* plan);
  // One leg of that climb; the pass's next state.
  int MeetSearchStep(FlightPlan* plan);
  // The pass again from the start of the descent at a level (ft); its state.
  int RestartAtLevel(FlightPlan* plan, float level);
  uint8_t meetSearch = 0;           // 1 while the climb looks for the descent path
  float meetPathAltitude = -10000;  // ft, the descent path at the current leg's start
  uint8_t meetLevels = 0;           // levels the pass has been restarted at

  // --- performance targets, limits, constraints and winds ---
  // Copies the page entries into the plan's targets; its perfReady.
  uint8_t CapturePerfTargets(FlightPlan* plan);
  // Marks each constrained leg a climb (3) or descent (7) constraint.
  void ClassifyConstraints(FlightPlan* plan);
  FlightPlanLeg* DescentSpeedTarget(FlightPlan* plan, FlightPlanLeg* fromLeg, float altitude, float* speedOut,
                                    float* altitudeOut);
  // The next descent constraint before the leg and the path gradient to
  // it; the constraint's altitude in altitudeInOut.
  FlightPlanLeg* DescentConstraintAhead(FlightPlanLeg* leg, float* altitudeInOut);
  void MarkApproachSpeeds(FlightPlan* plan, FlightPlanLeg* fromLeg);
  void PropagateWinds(FlightPlan* plan);
  void PropagateWindsOf(FlightPlan* plan) { PropagateWinds(plan); }
  // The along-track (head) wind of the leg, kt.
  float LegWindComponent(FlightPlan* plan, FlightPlanLeg* leg);
  // The descent wind at an altitude; -999 each without any level.
  void DescentWindAt(float altitude, float* directionOut, float* speedOut) const;
  // Fills `in` from the FMC's fields and page entries (every frame while
  // the object runs in an FMC).
  void ReadInputs(const CSFMFMC& fmc);
  // Puts the step point into the FMC's route-prediction outputs.
  void WriteOutputs(CSFMFMC& fmc);
  // Route 0's vertical profile, whose points and path segments the
  // snapshot record holds; null without one.
  void UseProfile(VerticalProfile* profile) { profile_ = profile; }
  // The plans of the FMC (for the legs page's plan); null without one.
  void UsePlanArray(FlightPlan* plans) { planArray_ = plans; }

  // --- target leg and required time of arrival ---
  void SetTargetLeg(FlightPlan* plan, FlightPlanLeg* leg, float time, uint8_t mode) override;
  void ClearTargetLeg(FlightPlan* plan, FlightPlanLeg* leg) override;
  TargetPrediction Prediction() const override {
    return {rta.timeError,     rta.earliestTime,  rta.latestTime,
            rta.departureTime, rta.predictedTime, rta.targetDistance};
  }
  uint8_t& ClearedMessageLatch() override { return message54Latch; }
  void UpdateTargetLeg(FlightPlan* plan, int force);
  void RequiredSpeed(FlightPlan* plan);
  uint8_t ArrivalWindow(FlightPlan* plan);
  void TargetTimeError(FlightPlan* plan);
  // The pages with leg-referenced entries, in the order they are cleared:
  // climb, cruise, descent, required time. Null slots are skipped.
  LegTargetEntries* legTargetPages[4] = {};
  // The CDU message 54 goes to without an FMC (messageCdus unset), the
  // FMC's CDUs (it goes to both), and the latch the page that withdraws the
  // message clears.
  SMcdu* messageCdu = nullptr;
  FmcMessageCdus messageCdus;
  uint8_t message54Latch = 0;
  uint8_t wasOnGround = 0;
  // Arrival time error (s, -99999 none), earliest, latest, departure and
  // predicted times (s of day, -1 none), distance to the target (NM, -1).
  struct RtaValues {
    float timeError = -99999;
    float earliestTime = -1;
    float latestTime = -1;
    float departureTime = -1;
    float predictedTime = -1;
    float targetDistance = -1;
  } rta;

  // --- the cruise and the end of the pass ---
  float CruiseSpeedAt(const FlightPlan* plan, float altitude) const;
  int CruiseStep(FlightPlan* plan, int state);
  int DescentCompletionStep(FlightPlan* plan, int state);
  void ApplyDescentFuel(FlightPlan* plan, FlightPlanLeg* fromLeg);
  FlightPlanLeg* PredictLevelLegs(FlightPlan* plan, FlightPlanLeg* fromLeg, float distanceOffset, float speed,
                                  float altitude, float weight);
  // The step-climb advice of the active plan (once every 21 calls).
  void StepClimbAdvice(FlightPlan* plan);
  // NM flown at the cruise altitude until the weight allows the step
  // altitude; the time (s) and that weight (lb) out.
  float DistanceToStepWeight(float cruiseAltitude, float stepAltitude, float speed, float weight, float wind,
                             float* timeOut, float* weightOut) const;
  // Fuel (lb) of a level distance; the time (s) out.
  float CruiseFuel(float altitude, float speed, float weight, float distance, float wind,
                   float* timeOut) const;
  // Fuel (lb) of an idle descent between two altitudes; distance and time out.
  float DescentSegmentFuel(float fromAltitude, float toAltitude, float speed, float weight, float wind,
                           float givenValue, float* distanceOut, float* timeOut) const;
  void PlaceStepPoint(FlightPlan* plan, float distance);
  // The step point's position, deg (-999 none): the first elements of the
  // FMC's route-prediction outputs.
  float stepPointLat = -999, stepPointLon = -999;
  int32_t stepAdviceTimer = 0;   // calls since the step advice was computed
  float cruiseDistanceUsed = 0;  // NM of the current leg flown by the cruise step
  float stepSaving = 0;          // % of the fuel quantity

  // --- the descent ---
  int DescentPass(FlightPlan* plan, int state);
  void DescendOnPath(FlightPlan* plan, FlightPlanLeg* leg, float weight, float distance);
  float DescendIdle(FlightPlan* plan, FlightPlanLeg* leg, float weight, float distance);
  void PlanDescentSegments(FlightPlan* plan, FlightPlanLeg* leg, float distanceOffset, float timeOffset,
                           float altitude, float speed, float weight);
  FlightPlanLeg* FindDescentEnd(FlightPlan* plan, FlightPlanLeg* fromLeg) const;
  void EndOfDescentOffset(FlightPlan* plan, FlightPlanLeg* leg);
  void ClearDescentFuel(FlightPlan* plan);
  float WindAlongLeg(const FlightPlanLeg* leg, float altitudeA, float altitudeB) const;
  float carriedGradient = -1;  // ft/NM of the last constrained leg; -1 none
  float pathGradient = 0;      // ft/NM
  float prevAltitudeLimit = -10000;
  FlightPlanLeg* prevAltitudeLimitLeg = nullptr;
  uint8_t angleFromLeg = 0;
  float crossoverAltitude = -10000;
  // The altitude segment: remaining NM, ft per NM, s per NM, end altitude.
  float altSegment[4] = {};
  // The speed segment: remaining NM, end altitude, ft per NM, s per NM,
  // speed per NM.
  float speedSegment[5] = {};
  uint8_t descentStarted = 0;

  // --- shared with the descent and vertical guidance ---
  double AccelerationAt(float altitude, float speed, float verticalSpeed, float isaDeviation, float weight,
                        int engineCount, float givenValue) const;
  float DecelerationDistance(const FlightPlan* plan, float speed, float altitude) const;
  // The descent's slowdown rate at the speed and altitude (ft/min), as the
  // descent's speed segments fly it (CFMLEGCALC::SpeedChangeRate at the
  // predicted weight); 0 without the leg calculations.
  float SpeedChangeRate(float speed, float altitude) const;
  float SpeedChangeAltitude(float fromSpeed, float altitude, float toSpeed, float verticalSpeed) const;
  float SpeedChangeDistance(float fromSpeed, float altitude, float toSpeed, float verticalSpeed) const;
  bool CheckAltitudeConstraint(FlightPlanLeg* leg, float altitude) const;
  bool SetPredictionPoint(FlightPlanLeg* leg, float distance, float altitude, float speed, float value,
                          float time, uint8_t kind, PlanPredictionEntry* point) const;

  PredInputs in;

  // Members of the snapshot record that no operation here uses: kept so
  // that a restored snapshot holds what it was saved with. The places of
  // floats[0..2] and bytes[0..1] carry the short-route search and the top
  // of climb's time and fuel instead (see pred_snapshot.cpp).
  struct SnapSpare {
    int32_t word = 0;
    float floats[8] = {};
    uint8_t bytes[4] = {};
    Ref32<FlightPlanLeg> legs[3];
    float pairs[2][2] = {};
    float values[2][50] = {};
    float record[10] = {};
  } snapSpare;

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
  // The time in the leg (s) and the fuel on board (lb) where the climb
  // reached the cruise altitude, set by the climb along a leg that holds it.
  float topTime = 0;
  float topFuel = -99999;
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
  FlightPlan* planArray_ = nullptr;
  CSFMFMC* fmc_ = nullptr;
  VerticalProfile* profile_ = nullptr;
  uint8_t routeOutputsReset_ = 0;  // the FMC's route-prediction outputs are to be cleared
  CFPLMGR* plans_ = nullptr;
  const CFMLEGCALC* legCalc_ = nullptr;
  const CFMPERF* perf_ = nullptr;
};
