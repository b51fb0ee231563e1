#pragma once
// CFMVNAV: vertical guidance. Once per FMC frame, after lateral guidance,
// it keeps the flight phase, chooses the target altitude and speed, decides
// the pitch and thrust modes the flight-control and thrust-management
// computers are asked to fly, computes the commanded vertical speed, and
// publishes them (codes in blocks/fms/fmc_output.h). It works only on predicted
// plans: while the predictions have work pending it raises its waiting flag
// and publishes nothing new. ft, kt (a speed of 2.0 or less is a Mach
// number), ft/min, NM, s.
#include <algorithm>
#include <cstdint>

#include "fms/cfplmgr.h"
#include "fms/flight_plan.h"
#include "fms/fmc_input_sources.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/cfmvspd.h"
#include "fms/guidance/fmc_messages.h"
#include "fms/guidance/vertical_profile.h"
#include "lib/control_law_helpers.h"

enum VnavPhase : uint8_t {
  kVnavPhaseNone = 0,  // before the first frame; counts as preflight
  kVnavPhasePreflight = 1,
  kVnavPhaseTakeoff = 2,
  kVnavPhaseClimb = 3,
  kVnavPhaseCruise = 4,
  kVnavPhaseDescent = 7,
  kVnavPhaseApproach = 8,
  kVnavPhaseComplete = 9,
};

enum VnavPitchMode : uint8_t {
  kPitchModeNone = 0,
  kPitchModeSpeed = 1,     // speed on pitch
  kPitchModeCapture = 2,   // altitude capture or hold
  kPitchModePath = 3,      // descent path
  kPitchModeFixedRate = 4  // -1000 ft/min
};

enum VnavThrustMode : uint8_t {
  kThrustModeNone = 0,
  kThrustModeClimb = 1,
  kThrustModeIdle = 2,  // idle or path thrust
  kThrustModeSpeed = 3  // the autothrottle holds the target speed
};

// What vertical guidance publishes in the FMC's block.
struct VnavOutputs {
  uint8_t vnavWaitingForPredictions = 0;
  uint8_t vnavThrustModeRequest = 0;
  uint8_t vnavPitchModeRequest = 0;
  uint8_t vnavValid = 0;
  uint8_t vnavVerticalSpeedValid = 0;
  float vnavTargetSpeed = -999.0f;
  float vnavVerticalSpeed = -99999.0f;
  uint8_t vnavPhaseOut = 0;
  uint8_t vnavCaptureState = 0;
  int32_t vnavAnnunciation = 0;
  int32_t vnavPathActive = 0;
  float vnavTargetAltitude = -10000.0f;
  float vnavCruiseAltitude = -10000.0f;
};

class CFMVNAV {
 public:
  // What vertical guidance reads of the FMC each frame, copied by its driver.
  struct Inputs {
    float frameTime = 0.1f;          // s
    float previousFrameTime = 0.1f;  // s
    int32_t freeze = 0;
    float clockTime = 0;                 // s of day
    float mcpAltitude = -10000.0f;       // ft
    float altitude = 0;                  // ft
    double latitude = 0, longitude = 0;  // deg, the aircraft's
    float groundSpeed = -999.0f;         // kt
    float calibratedAirspeed = 0;        // kt, the FMC's
    float verticalSpeed = 0;             // ft/min
    float heightAboveGround = 0;         // ft
    uint8_t onGround = 1;
    float airDataAltitude = 0;  // ft, pressure altitude
    float airDataCas = 0;       // kt
    float airDataMach = 0;
    float isaDeviation = 0;           // deg C
    int32_t engagedVerticalMode = 0;  // the flight-control computer's code
    uint8_t fccFmcMode = 0;           // the flight-control computer's FMC-mode byte
    uint8_t tmcFmcMode = 0;           // the thrust computer's FMC-mode flag
    int32_t flapDetent = 0;           // the flap input
    float relayedFlap = 0;            // the flap value the mode control panel relays
    int32_t enginesRunning = 1;       // 0 once the engines are shut down
    uint8_t phaseReset = 0;
    uint8_t interventionPush[2] = {};  // the MCP altitude-intervention inputs
    int32_t optionLevel = 0;
    uint8_t captureAnnunciation = 0;  // configuration bytes
    uint8_t altitudeHoldReversion = 0;
    uint8_t altitudeInterventionOption = 0;
    uint8_t pathSegmentsOption = 0;
    uint8_t climbSpeedOption = 0;
    uint8_t dualCdu = 0;
    uint8_t routeMode = 0;
    int32_t enteredCruiseAltitude = -10000;  // ft, the performance pages' entry
    uint8_t climbPageState = 0;              // 2: the climb page asks for a climb
    uint8_t cruisePageState = 0;             // 2: the cruise level was reached
    uint8_t descentPageState = 0;            // 2: the descent is flown on speed
    uint8_t descentNow = 0;                  // the descent page's descent-now entry
    uint8_t arrivalFixPassed = 0;            // lateral guidance
    float destinationElevation = 0;          // ft
    uint8_t lnavEngaged = 0;
    uint8_t crossTrackValid = 0;
    float crossTrackError = 0;      // NM
    float crossTrackTolerance = 5;  // NM, the configured one
    float totalFuelFlow = 0;        // lb/h
    float grossWeight = 0;          // lb
    float dragFactor = 1;
    // Speeds.
    uint8_t speedIntervention = 0;  // 1: the pilot has the speed on the MCP
    uint8_t mcpSpeedIsMach = 0;
    int32_t mcpSpeed = -999;  // kt
    float mcpMach = -999.0f;
    int32_t v2 = -999;  // kt
    float climbPairs[5][2] = {{-999, -999}, {-999, -999}, {-999, -999}, {-999, -999}, {-999, -999}};
    uint8_t climbMode = 0, climbMode2 = 0;
    float cruisePairs[5][2] = {{-999, -999}, {-999, -999}, {-999, -999}, {-999, -999}, {-999, -999}};
    uint8_t cruiseMode = 0, cruiseMode2 = 0;
    float descentPairs[2][2] = {{-999, -999}, {-999, -999}};
    uint8_t descentMode = 0;
    float holdPageSpeed = -999.0f;
    float perfHoldingSpeed = -999.0f;
    float approachRefSpeeds[2] = {-999, -999};                                 // flaps 30 and 40
    float flapManeuverSpeeds[7] = {-999, -999, -999, -999, -999, -999, -999};  // up, 1, 2, 5, 10, 15, 25
    int32_t approachSpeedEntry = -999;
    float grossWeightEntry = -99999.0f;  // 1000 lb
    uint8_t additiveOption = 0;
    int32_t airframeVariant = 0;
    float flapLimitSpeed = -999.0f;
    float flapLimitMach = -999.0f;
    float maxOperatingSpeed = -999.0f;
    float maxOperatingMach = -999.0f;
    float minSpeed = -999.0f;
    // The lateral path.
    FlightPlanLeg* activeLeg = nullptr;
    float activeLegToGo = -1.0f;  // NM to go in the active leg; -1 none
    uint8_t pathLegIsHold = 0;
    uint8_t nextLegIsHold = 0;
    float distanceToHoldFix = -1.0f;  // NM
    // The plans: the active route and the two others.
    FlightPlan* routes[3] = {};
  };

  int Init(int kind, CFPLMGR* plans, VerticalProfile* profile, CFMVSPD* laws);
  void Reset();
  void Update();
  void UpdatePhase();
  void TrackMcpAltitude();
  void SelectTargetAltitude();
  bool InCaptureRegion(float target, float verticalSpeed, float altitude);
  void SelectVerticalMode();
  void ClimbLaw();
  void ClimbOrLevelLaw();
  void CruiseLaw();
  void CruiseDescentLaw();
  bool OutputsAllowed();
  void PublishModes();
  int32_t CheckDragRequired();
  // The waypoint speed constraint flown lies beyond a level idle slowdown to it.
  bool LevelSlowdownAhead() const;

  // --- speeds ---
  void SelectTargetSpeed();
  void SelectConstraintSpeed();
  float TakeoffSpeed();
  float ClimbSpeed();
  float CruiseSpeed() const;
  float DescentSpeed() const;
  float ApproachSpeed();
  float HoldSpeed() const;
  float LowerSpeed(float a, float b) const;
  uint8_t CompareSpeeds(float a, float b) const;
  bool FlapLimitSpeed(float* speed, int32_t flap) const;
  float DescentFlapSpeed(float grossWeight, int32_t flap, float speed, float deviation) const;
  // The performance manoeuvre speed of a flap detent (kt); -999 none.
  float ManeuverSpeed(int32_t flapDetent) const;
  float RestrictionDecelHeight(float speed, float altitude);

  // --- the descent ---
  void FindConstraintLegs();
  void ScanConstraintLegs();
  int32_t PredictionEntryIndex() const;
  FlightPlanLeg* FirstDescentConstraint() const;
  void NextAltitudeConstraint();
  bool TopOfDescentReached() const;
  bool CruiseDescentStarts();
  bool DescentStarts();
  void UpdateDescentPath();
  void AltitudeIntervention();
  void DescentLaw();
  // The path descent's vertical-speed law toward a target altitude (ft),
  // restarted or not.
  void FlyThePath(float target, bool restartLaw);
  // The path to the constraint ahead held while the speed falls.
  bool HoldsThePathWhileSlowing() const;
  void UpdateClimbConstraintCheck();

  // Snapshot record: 297 bytes, two leg references and the speed law's state.
  int Snap();

  // --- the record ---
  float outputLatch = 1.0f;
  uint8_t climbLawReset = 0;
  uint8_t levelLawReset = 0;
  uint8_t descentLawReset = 0;
  uint8_t spare5 = 0;
  float overspeedTimer = 0;    // s
  float overspeedLastCas = 0;  // kt
  int32_t spare8 = 0;
  double spare9 = 0;
  float filteredDistanceToEnd = 0;
  float distanceStep = 0;
  float targetAltitude = -10000.0f;
  float verticalSpeedCommand = 0;
  uint8_t flightPhase = kVnavPhasePreflight;
  uint8_t phaseAtFrameStart = kVnavPhasePreflight;
  uint8_t mcpSpeedMode = 0;
  uint8_t pitchMode = kPitchModeNone;
  uint8_t thrustMode = kThrustModeNone;
  uint8_t descentType = 0;
  uint8_t cruiseRelation = 0;
  FlightPlanLeg* altitudeConstraintLeg = nullptr;
  FlightPlanLeg* speedConstraintLeg = nullptr;
  float constraintSpeed = -999.0f;
  float nextAltitudeConstraint = -10000.0f;
  uint8_t speedTargetReason = 0;
  uint8_t altitudeConstraintValid = 0;
  float speedRestriction = -999.0f;
  uint32_t dragRequired = 0;
  char constraintWaypointName[10] = {};
  float cruiseAltitude = -10000.0f;
  float cruiseAltitudeSaved = -10000.0f;
  float otherConstraintAltitude = -10000.0f;
  uint8_t altitudeTargetReason = 0;
  float mcpAltitude = -10000.0f;
  float mcpAltitudePrevious = -10000.0f;
  float mcpAltitudeRaw = -10000.0f;
  float mcpSettleTimer = 0;
  uint8_t capturingCruise = 0, captureLatched = 0, levelOffAtMcp = 0, finalLevelOff = 0;
  uint8_t speedWindowOpen = 0;
  uint8_t altitudeIntervened = 0;
  uint8_t earlyDescent = 0;
  uint8_t descentLateralOk = 0;
  uint8_t fallbackThrustHeld = 0;
  float restrictionHeight = 0, restrictionAltitude = -10000.0f;
  float targetSpeed = -999.0f;
  float targetMach = -999.0f;
  float speedBeforeLimits = -999.0f;
  float takeoffSpeed = -999.0f, approachSpeedKept = -999.0f, climbSpeedKept = -999.0f;
  // The stall-warning computer's flap speed of the frame before.
  float flapSpeedBefore = -999.0f;
  uint8_t holdSpeedUsed = 0;
  uint8_t entryInUse = 0;
  int32_t entryIndex = -1;
  float climbConstraintMargin = -10000.0f, climbConstraintDistance = -1.0f;
  uint8_t pathOutsideBand = 0;
  float pathDeviation = -99999.0f, pathGradient = -1.0f;
  uint8_t descentTargetExists = 0;
  float nearConstraint = 0;
  uint8_t speedExcessAlert = 0;
  float holdAltitude = -10000.0f, holdDistance = -1.0f, holdTime = -1.0f;
  float previousVerticalSpeed = 0;
  THRaccelState pitchLawState;
  uint8_t pitchLawCode = 0;      // the state record's flag byte
  double pitchLawSpare[2] = {};  // its last two values
  float previousCas = 0;
  // Members of the record that no computation names, kept as they came.
  float snapFloats[22] = {};
  uint8_t snapBytes[7] = {};

  // Latches of the FMC object that keep messages 49 and 50 from reposting.
  uint8_t dragMessagePosted = 0;
  uint8_t steepMessagePosted = 0;
  // The idle descent's point ahead (ft, NM to the end) whose line from the
  // point behind gave pathGradient: kept while that point stays ahead, as
  // the point behind leaves the profile once its leg is passed.
  float idlePointAltitude = -10000.0f, idlePointDistance = -1.0f;
  // The end of descent the filtered distance was measured to; null none.
  const FlightPlanLeg* filteredEnd = nullptr;
  // The cruise altitude a missed approach made, for page 2 to take
  // (-10000 none); its driver clears it once taken.
  int32_t missedApproachAltitude = -10000;
  // 2 while the descent's lateral check fails: the descent page flies the
  // descent on speed; 0 once it passes (its driver gives the page back).
  uint8_t descentPageStateOut = 0;
  // The predictions' deceleration and segment flags.
  uint8_t decelerationFlag = 0;
  uint8_t segmentFlag = 0;

  Inputs in;
  VnavOutputs out;
  FmcMessageCdus cdus;
  CFPLMGR* mgr = nullptr;
  VerticalProfile* profile = nullptr;
  CFMVSPD* laws = nullptr;
  // The predictions' speed-change distances and heights; null: none known.
  const CFMPRED* pred = nullptr;

 private:
  void SnapPitchLaw();
  // The record's transfers; false when a leg read is not in the pool.
  bool SnapRecord();
  bool levelSeen_ = false;
  // The altitude of the last climb constraint VNAV levelled at; -10000 none.
  float constraintLevel_ = -10000.0f;
  // The gradient of an idle line to a new point ahead with none behind it.
  float LineFromThePathUnderTheAircraft(const ProfilePoint& point, float heldGradient, bool retaken) const;
  // NM flown in the active leg.
  float ActiveLegFlown() const {
    return in.activeLeg && in.activeLegToGo >= 0.0f && in.activeLeg->distance >= 0.0f
               ? std::max(in.activeLeg->distance - in.activeLegToGo, 0.0f)
               : 0.0f;
  }  // level at the MCP altitude in the previous climb frame
  FlightPlan* Active() const { return in.routes[0]; }
  // NM along the route from the aircraft to a leg's fix.
  float RouteDistanceToFix(const FlightPlanLeg* c) const;
  // A VNAV mode flies and the pilot has the speed on the MCP: the target is
  // the MCP speed. Without the intervention VNAV chooses its own speed (the
  // MCP speed then follows the FMC's, so taking it would hold any speed).
  bool McpSpeedGoverns() const {
    const int32_t m = in.engagedVerticalMode;
    return in.speedIntervention == 1 && IsVnavSubMode(m);
  }
  FlightPlanLeg* Next(const FlightPlanLeg* l) const { return l && mgr ? mgr->Next(l) : nullptr; }
  FlightPlanLeg* Prev(const FlightPlanLeg* l) const { return l && mgr ? mgr->Prev(l) : nullptr; }
  // The end-of-descent leg (the end point's) and its altitude; null none.
  FlightPlanLeg* EndOfDescentLeg() const;
  float EndOfDescentAltitude() const;
  FlightPlanLeg* TopOfDescentLeg() const;
  bool CruiseLevelReached() const;
  bool FlightComplete();
  bool PredictionsPending() const;
  void SpeedOnPitch(uint8_t* reset);
  void Capture();
  void ClearTargets();
  float AsCas(float speed) const;
  float WeightAdditive() const;
};
