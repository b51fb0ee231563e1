#pragma once
// What lateral guidance, the lateral path, vertical guidance and the
// performance computations tell the rest of the FMC (the position solution,
// the alert monitor, the route images): one narrow read interface per
// object that computes the values. Until an object is built the FMC reads
// its values from a stand-in that holds their no-value settings (and lets a
// test set them); the conditions over them are then false.
#include <array>
#include <cstdint>
#include <string_view>

#include "exec/fixed_text.h"
#include "exec/ref32.h"
#include "fms/flight_plan.h"

// One segment of the hold pattern the lateral path keeps.
struct FmcHoldSegment {
  float lat1, lon1;  // deg
  float lat2, lon2;  // deg
  uint8_t turn;      // 1: a turn segment
  float radius;      // NM
  float course;      // deg
  uint8_t turnLetter;
};
constexpr int kFmcHoldSegments = 7;

// The hold the lateral path keeps, with its entry.
struct FmcHoldPattern {
  uint8_t segmentCount = 0;  // at most kFmcHoldSegments
  FmcHoldSegment segments[kFmcHoldSegments] = {};
  uint8_t entryKind = 0;  // 1-4
  uint8_t entryFlags[2] = {};
  uint8_t state = 0;              // 3 flying the hold
  float inboundCourse = -999.0f;  // deg
  float course = -999.0f;         // deg
  uint8_t turnLetter = 0;
  float legLength = -1.0f;  // NM
};

// Turn geometry of the lateral path and sequencing for the route images.
class FmcGuidanceServices {
 public:
  virtual ~FmcGuidanceServices() = default;
  // True airspeed for the leg's turns, kt.
  virtual float LegTrueAirspeed(const FlightPlanLeg& leg) const = 0;
  // The fix (lat, lon) moved onto the path offset by `offset` NM (right
  // positive) between the course into it and the course out of it.
  virtual void OffsetFix(const FlightPlanLeg& leg, float offset, float courseIn, float courseOut, float lat,
                         float lon, float* outLat, float* outLon) const = 0;
};

// Lateral guidance.
class LateralGuidanceReads {
 public:
  virtual ~LateralGuidanceReads() = default;
  // The recommended navaid of the procedure leg may be tuned.
  virtual bool ProcNavaidTuning() const = 0;
  // The leg it flies.
  virtual Ref32<FlightPlanLeg> FlownLeg() const = 0;
  virtual bool Engaged() const = 0;
  // The active route's image is to be rebuilt.
  virtual bool RedrawRequested() const = 0;
  // The intercept display is wanted, and the state that allows it (3).
  virtual bool InterceptRequested() const = 0;
  virtual uint8_t State() const = 0;
  // deg, the bank of the lateral offset's turns; 0 none.
  virtual float OffsetTurnBank() const = 0;
  // The active waypoint of the guidance outputs; empty none.
  virtual std::string_view ActiveWaypointIdent() const = 0;
  // The active route's arrival runway fix has been sequenced (a missed approach).
  virtual bool ArrivalFixPassed() const { return false; }
};

// The fly-by arc the path took up onto a leg: where it begins and ends,
// and its radius, NM.
struct FmcFlownTurn {
  float startLat = -999.0f, startLon = -999.0f;
  float endLat = -999.0f, endLon = -999.0f;
  float radius = -1.0f;
};

// The lateral path and sequencing.
class LateralPathReads {
 public:
  virtual ~LateralPathReads() = default;
  // The fly-by arc the path took up onto the leg it flies, the leg given
  // (or its copy in another route), as it flies it (its circle may be
  // wider than the one built); false for another leg or without one.
  virtual bool FlownFlyBy(const FlightPlanLeg* leg, FmcFlownTurn* out) const {
    (void)leg, (void)out;
    return false;
  }
  // Null while the path cannot give turn geometry.
  virtual const FmcGuidanceServices* TurnGeometry() const = 0;
  virtual const FmcHoldPattern& Hold() const = 0;
  // The entry sector (1-4) of a hold turning in the direction ('L', 'R'),
  // reached on the arrival course; 4 while the path cannot tell.
  virtual uint8_t EntrySector(char direction, float inbound, float arrival) const {
    (void)direction, (void)inbound, (void)arrival;
    return 4;
  }
};

// The speed vertical guidance flies and where it comes from, as the climb,
// cruise and descent pages show it; no values until it publishes them.
constexpr uint8_t kSpeedSourceConstraint = 1;  // FmcSpeedTarget::source: a leg's speed constraint

struct FmcSpeedTarget {
  // 1 a leg's speed constraint, 2 the speed limit, 3 the restriction, 4 a
  // fixed speed of the approach, 5 the MCP speed, 8 a flap limit; 0 none.
  uint8_t source = 0;
  float limitSpeed = -999.0f;                  // kt or Mach, before the final choice; -999 none
  float targetSpeed = -999.0f;                 // kt or Mach; -999 none
  float targetMach = -999.0f;                  // -999 none
  uint8_t holdState = 0;                       // 1 holding, 2 a hold ahead; 0 not holding
  uint8_t altitudeFromConstraint = 0;          // the target altitude is the constraint leg's
  char fixName[sizeof NdbRecord::ident] = {};  // the fix of a leg's speed constraint, a whole ident
  uint8_t mcpMachSelected = 0;                 // the MCP speed is a Mach number
  float mcpSelectedSpeed = -999.0f;            // kt
  float mcpSelectedMach = -999.0f;
};

// What the descent and required-time pages show beyond the speed: the
// constraint and the path vertical guidance flies.
struct FmcDescentGuidance : FmcSpeedTarget {
  uint8_t pathFlag = 0;                  // flying the descent path
  float deviation = -99999.0f;           // ft above the path; -99999 none
  float constraintAltitude = -10000.0f;  // ft; -10000 none
  // The next altitude point of the descent path: its altitude (ft; -10000
  // none), the distance to it (NM; -1 none) and the time it is reached (s of
  // day; -1 none).
  float pointAltitude = -10000.0f;
  float pointDistance = -1.0f;
  float pointTime = -1.0f;
};

// The descent path as the FMC's published block shows it.
struct FmcVerticalPath {
  uint8_t deviationFlag = 0;    // the deviation from the path counts
  float deviation = -99999.0f;  // ft above the path; -99999 none
  // The path state the deviation is published by: the pitch mode flown (1
  // speed, 2 altitude capture or hold, 3 the path, 4 the fixed-rate
  // descent; 0 none), 3 throughout the descent.
  uint8_t pathState = 0;
  // The pitch mode flown, in the descent too: on speed the top of descent
  // follows the predictions.
  uint8_t pitchMode = 0;
  uint8_t cruiseTarget = 0;  // the target altitude is the cruise altitude
};

// Vertical guidance.
class VerticalGuidanceReads {
 public:
  virtual ~VerticalGuidanceReads() = default;
  // The leg of the next altitude constraint.
  virtual Ref32<FlightPlanLeg> ConstraintLeg() const = 0;
  // The leg whose speed constraint the target speed is (source 1); none.
  virtual Ref32<FlightPlanLeg> SpeedConstraintLeg() const { return {}; }
  virtual float TargetAltitude() const = 0;  // ft; -10000 none
  virtual bool DisplayFlag() const = 0;
  // Pages 2/43 take the cruise altitude in use while this is set.
  virtual bool CruiseAltitudeRequest() const = 0;
  virtual float CruiseAltitude() const = 0;  // ft; -10000 none
  // The last cruise altitude before the descent, which the descent speeds
  // are taken at.
  virtual float CruiseAltitudeSaved() const = 0;  // ft; -10000 none
  // Towards the target altitude: 0 level, 1 climbing, 2 descending. Level
  // until the vertical guidance publishes it.
  virtual uint8_t VerticalDirection() const { return 0; }
  // How far (ft) the climb falls short of the constraint leg's altitude,
  // and the climb rate (ft/min) it would take; -99999 none.
  virtual float ConstraintShortfall() const { return -99999.0f; }
  virtual float ConstraintShortfallRate() const { return -99999.0f; }
  virtual FmcDescentGuidance Descent() const { return {}; }
  virtual FmcSpeedTarget SpeedTarget() const { return {}; }
  virtual FmcVerticalPath Path() const { return {}; }
};

// The performance object's fourteen reference speeds in their published
// order: the flaps 15, 30 and 40 reference speeds, V1, V2, VR, then the flap
// manoeuvre speeds 0 to 7 (7 the flaps-up one); kt, -999 none.
constexpr int kFmcReferenceSpeeds = 14;
using FmcReferenceSpeeds = std::array<int32_t, kFmcReferenceSpeeds>;

// The thrust-limit modes and N1 limits the thrust-limit and take-off pages
// show: the modes (1-3 the take-off ratings, 12 the fixed derate, 4-7 and
// 10 the other ratings, 7-9 the climb ratings) and one N1 pair, percent per
// engine, per mode (-999 none).
constexpr int kFmcThrustModes = 13;  // modes 0-12; 0 and 11 hold no pair
struct FmcThrustLimits {
  uint8_t selected = 0;  // the selected thrust rating
  uint8_t active = 0;    // the rating in force
  uint8_t climb = 7;     // the selected climb rating, 7-9
  float n1[kFmcThrustModes][2] = {};
  float inForce[2] = {-999.0f, -999.0f};  // the active limit
  uint8_t assumedMarks[3] = {};           // an assumed temperature reduces take-off rating 1, 2, 3
  FmcThrustLimits() {
    for (auto& pair : n1) pair[0] = pair[1] = -999.0f;
  }
  // The pair of a mode; none for a mode without one.
  const float* Pair(int mode) const { return n1[mode >= 0 && mode < kFmcThrustModes ? mode : 0]; }
};

// The performance computations.
// The speeds the climb and cruise pages take from the performance object:
// the economy pairs and the aircraft's speed limits; kt or Mach, -999 none.
struct FmcPageSpeeds {
  float climbSpeed = -999.0f, climbMach = -999.0f;
  float cruiseSpeed = -999.0f, cruiseMach = -999.0f;
  float airspeedLimit = -999.0f, machLimit = -999.0f;
  // The climb's speed modes 5 (highest rate) and 6 (steepest climb), the
  // cruise's speed mode 5 and the airspeed of a climb to a new cruise level.
  float climbMode5Speed = -999.0f, climbMode5Mach = -999.0f;
  float climbMode6Speed = -999.0f, climbMode6Mach = -999.0f;
  float cruiseMode5Speed = -999.0f, cruiseMode5Mach = -999.0f;
  float cruiseClimbSpeed = -999.0f;
  float descentSpeed = -999.0f, descentMach = -999.0f;
};

// What the performance computations give the climb and cruise pages for
// flight on one engine (the pages' side mode): kt, Mach, ft; -999 and
// -10000 none.
struct FmcSideModeValues {
  float climbSpeed = -999.0f;          // the climb
  float cruiseMach = -999.0f;          // level in cruise
  float cruiseClimbSpeed = -999.0f;    // climbing to the cruise level
  float cruiseDescentSpeed = -999.0f;  // descending to it
  float cruiseHighSpeed = -999.0f;     // above the side mode's maximum altitude
  int32_t maxAltitude = -10000;        // the side mode's maximum altitude
  int32_t highValue = -10000;          // shown above it
};

class PerformanceReads {
 public:
  virtual ~PerformanceReads() = default;
  virtual int32_t MaxAltitude() const = 0;  // ft, the highest cruise altitude; -10000 none
  // ft, the maximum altitude for the gross weight that pages 2/43 show; -10000 none
  virtual int32_t PerfAltitude() const = 0;
  virtual FmcReferenceSpeeds ReferenceSpeeds() const = 0;
  // The flaps 15, 30 and 40 reference speeds for a gross weight (thousands
  // of lb), kt; -999 without a weight.
  virtual void FlapRefSpeeds(float weight, int32_t out[3]) const = 0;
  // kt, the holding speed at the aircraft's weight and altitude; -999 none
  virtual float HoldingSpeed() const = 0;
  // kt, the holding speed at a weight (lb) and altitude (ft); -999 none
  virtual float HoldingSpeedAt(float weight, float altitude) const = 0;
  virtual FmcThrustLimits ThrustLimits() const = 0;
  // None until the performance object publishes them.
  virtual FmcPageSpeeds PageSpeeds() const { return {}; }
  virtual FmcSideModeValues SideMode() const { return {}; }
  // ft, the altitude the cruise page advises beside the maximum; -10000 none
  virtual int32_t AltitudeAdvisory() const { return -10000; }
};

constexpr float kNoFuelTime = -1.0f;

// The predictions: the values the pages show beside the plans' own
// prediction summaries.
class PredictionReads {
 public:
  virtual ~PredictionReads() = default;
  // s, the predicted arrival at the target waypoint against its required
  // time (late positive); -99999 none.
  virtual float TimeError() const { return -99999.0f; }
  // %, the change of the fuel at the destination that the step altitude
  // brings (a saving positive); 0 none.
  virtual float StepFuelChange() const { return 0; }
  // s, how long the fuel above the reserves lasts at the leg's holding
  // fuel flow; kNoFuelTime none.
  virtual float FuelTimeAtLeg(const FlightPlan*, const FlightPlanLeg*) const { return kNoFuelTime; }
  // s, the time of a level flight over distance (NM) at a speed (kt, or a
  // Mach number below 2), altitude (ft), gross weight (lb) and ISA deviation
  // (deg C); its fuel (lb) out. -1 each until the leg calculations answer.
  virtual float LevelFlight(float speed, float altitude, float weight, float distance, float* fuelOut,
                            float isaDeviation) const {
    (void)speed, (void)altitude, (void)weight, (void)distance, (void)isaDeviation;
    if (fuelOut) *fuelOut = -1.0f;
    return -1.0f;
  }
  // NM, the take-off roll a route started on the ground adds to its first
  // altitude leg; 0 until the predictions answer.
  virtual float TakeoffRollDistance() const { return 0; }
};

// The values of the objects not built yet, at their no-value settings; a
// test sets them to stand in for the objects.
struct FmcGuidanceStandIn final : LateralGuidanceReads,
                                  LateralPathReads,
                                  VerticalGuidanceReads,
                                  PerformanceReads,
                                  PredictionReads {
  // Lateral guidance.
  uint8_t procNavaidTuning = 0;
  Ref32<FlightPlanLeg> lnavLeg;
  uint8_t lnavEngaged = 0;
  uint8_t lnavRedraw = 0;
  uint8_t interceptRequest = 0;
  uint8_t guidanceState = 0;
  float turnBank = 0;  // deg
  char activeWaypointIdent[8] = {};
  // The lateral path.
  const FmcGuidanceServices* services = nullptr;
  FmcHoldPattern hold;
  // Vertical guidance.
  Ref32<FlightPlanLeg> vnavConstraintLeg;
  Ref32<FlightPlanLeg> vnavSpeedConstraintLeg;
  float vnavTargetAltitude = -10000.0f;  // ft
  uint8_t vnavFlag = 0;
  uint8_t vnavCruiseAltitudeRequest = 0;
  float vnavCruiseAltitude = -10000.0f;       // ft
  float vnavCruiseAltitudeSaved = -10000.0f;  // ft
  uint8_t vnavVerticalDirection = 0;
  float constraintShortfall = -99999.0f;      // ft
  float constraintShortfallRate = -99999.0f;  // ft/min
  FmcDescentGuidance descent;
  FmcSpeedTarget speedTarget;
  FmcVerticalPath path;
  // Performance.
  int32_t maxAltitude = -10000;   // ft
  int32_t perfAltitude = -10000;  // ft
  FmcReferenceSpeeds referenceSpeeds = [] {
    FmcReferenceSpeeds none;
    none.fill(-999);
    return none;
  }();
  float holdingSpeed = -999.0f;    // kt
  float holdingSpeedAt = -999.0f;  // kt, whatever the weight and altitude
  FmcThrustLimits thrustLimits;
  FmcPageSpeeds pageSpeeds;
  FmcSideModeValues sideMode;
  int32_t altitudeAdvisory = -10000;  // ft
  // Predictions.
  float timeError = -99999.0f;        // s
  float stepFuelChange = 0;           // %
  float fuelTimeAtLeg = kNoFuelTime;  // s, whatever the leg

  bool ProcNavaidTuning() const override { return procNavaidTuning != 0; }
  Ref32<FlightPlanLeg> FlownLeg() const override { return lnavLeg; }
  bool Engaged() const override { return lnavEngaged != 0; }
  bool RedrawRequested() const override { return lnavRedraw != 0; }
  bool InterceptRequested() const override { return interceptRequest != 0; }
  uint8_t State() const override { return guidanceState; }
  float OffsetTurnBank() const override { return turnBank; }
  std::string_view ActiveWaypointIdent() const override { return TextView(activeWaypointIdent); }
  const FmcGuidanceServices* TurnGeometry() const override { return services; }
  const FmcHoldPattern& Hold() const override { return hold; }
  Ref32<FlightPlanLeg> ConstraintLeg() const override { return vnavConstraintLeg; }
  Ref32<FlightPlanLeg> SpeedConstraintLeg() const override { return vnavSpeedConstraintLeg; }
  float FuelTimeAtLeg(const FlightPlan*, const FlightPlanLeg*) const override { return fuelTimeAtLeg; }
  float TargetAltitude() const override { return vnavTargetAltitude; }
  bool DisplayFlag() const override { return vnavFlag != 0; }
  bool CruiseAltitudeRequest() const override { return vnavCruiseAltitudeRequest != 0; }
  float CruiseAltitude() const override { return vnavCruiseAltitude; }
  float CruiseAltitudeSaved() const override { return vnavCruiseAltitudeSaved; }
  uint8_t VerticalDirection() const override { return vnavVerticalDirection; }
  float ConstraintShortfall() const override { return constraintShortfall; }
  float ConstraintShortfallRate() const override { return constraintShortfallRate; }
  FmcDescentGuidance Descent() const override { return descent; }
  FmcSpeedTarget SpeedTarget() const override { return speedTarget; }
  FmcVerticalPath Path() const override { return path; }
  int32_t MaxAltitude() const override { return maxAltitude; }
  int32_t PerfAltitude() const override { return perfAltitude; }
  FmcReferenceSpeeds ReferenceSpeeds() const override { return referenceSpeeds; }
  // The stand-in gives the frame's speeds whatever the weight.
  void FlapRefSpeeds(float, int32_t out[3]) const override {
    for (int i = 0; i < 3; ++i) out[i] = referenceSpeeds[static_cast<size_t>(i)];
  }
  float HoldingSpeed() const override { return holdingSpeed; }
  float HoldingSpeedAt(float, float) const override { return holdingSpeedAt; }
  FmcThrustLimits ThrustLimits() const override { return thrustLimits; }
  FmcPageSpeeds PageSpeeds() const override { return pageSpeeds; }
  FmcSideModeValues SideMode() const override { return sideMode; }
  int32_t AltitudeAdvisory() const override { return altitudeAdvisory; }
  float TimeError() const override { return timeError; }
  float StepFuelChange() const override { return stepFuelChange; }
};
