#pragma once
// CFMLNAV: lateral guidance. Owns the active leg of the active route,
// engages and disengages LNAV against the flight-control computers' lateral
// modes, sequences the route when a leg has been flown, keeps the distance
// to go of the active leg, and publishes the path object's turn-rate
// command with the engaged flag and the active-waypoint data.
#include <cstdint>

#include "fms/cfplmgr.h"
#include "fms/flight_plan.h"
#include "fms/guidance/cfmpath.h"
#include "fms/guidance/fmc_messages.h"
#include "fms/guidance/path_math.h"

class CFMLNAV {
 public:
  // What lateral guidance reads of the FMC each frame, copied by its driver.
  struct Inputs {
    double latitude = 0;     // deg
    double longitude = 0;    // deg
    float trueTrack = 0;     // deg
    float trueHeading = 0;   // deg
    float groundSpeed = 0;   // kt
    float trueAirspeed = 0;  // kt
    uint8_t onGround = 0;
    float altitude = 0;            // ft
    float heightAboveGround = 0;   // ft
    int16_t armedLateralMode = 0;  // the flight-control computer's codes; 4 LNAV
    int16_t engagedLateralMode = 0;
    float bankLimit = 0;              // deg
    float currentLateralCommand = 0;  // deg/s
    float frameTime = 0;              // s
    int32_t freeze = 0;
    uint8_t smoothing = 0;
    int32_t snapRestored = 0;
    uint8_t holdExitArmed = 0;
    float lateralOffset = -999.0f;  // NM, right positive; -999 none
    uint8_t offsetStartSet = 0;     // the offset begins at a fix not reached yet
    int32_t airframeVariant = 0;
    int32_t optionLevel = 0;
    int32_t routeMode = 0;       // 1: capture anywhere in the band
    FlightPlan* routes[3] = {};  // the active route and the two others
  };
  // What it publishes.
  struct Outputs {
    uint8_t lnavEngaged = 0;
    float lnavSteeringCommand = 0;  // deg/s, right positive
    char activeWaypointName[8] = {};
    float activeWaypointDistance = -1.0f;  // NM
    int32_t activeWaypointTime = -1;
    float activeLegCourses[2] = {-999.0f, -999.0f};  // deg
    uint8_t crossTrackValid = 0;
    float crossTrackError = -99999.0f;  // NM
  };

  // kind 1 clears the object and resets it; 1.
  int Init(int kind, CFPLMGR* manager, CFMPATH* pathObject);
  void Reset();
  void Update();
  void UpdateEngagement();
  bool HasIntercept(const FlightPlanLeg* leg) const;
  FlightPlanLeg* FindActiveLeg() const;
  bool ShouldSequence();
  bool PassedTurnPoint() const;
  FlightPlanLeg* SequenceLeg(FlightPlanLeg* leg);
  FlightPlanLeg* DropFirstLeg(FlightPlan* plan);
  void UpdateDistanceToGo();
  // Its snapshot record, read into a copy applied only when whole; 1.
  int Snap();

  // --- the record (the unused members keep its layout) ---
  uint8_t captureMessagePosted = 0;
  uint8_t holdExitArmedLastFrame = 0;
  uint8_t unused3 = 0;
  FlightPlanLeg* activeLeg = nullptr;
  float unused5 = 0;
  uint8_t turnInProgress = 0;
  uint8_t lastFccLateralMode = 0;
  uint8_t unused8 = 0;
  uint8_t unused9[8] = {};
  uint8_t unused10 = 0;
  float lastRadialError = 0;         // deg
  float lastNavaidDistance = -1.0f;  // NM
  uint8_t unused13 = 0;
  float procTurnDistance = 0;      // NM
  float turnPointA[2] = {};        // deg lat, lon
  float turnPointB[2] = {};        // deg lat, lon
  float offsetDistance = -999.0f;  // NM
  float unused20 = 0;
  uint8_t arrivalFixPassed = 0;
  uint8_t lnavArmed = 0;
  uint8_t holdInboundSeen = 0;

  Inputs in;
  Outputs out;
  FmcMessageCdus cdus;
  CFPLMGR* mgr = nullptr;
  CFMPATH* path = nullptr;

 private:
  FlightPlan* Route(int k) const { return in.routes[k]; }
  FlightPlanLeg* Next(const FlightPlanLeg* leg) const { return leg && mgr ? mgr->Leg(leg->next) : nullptr; }
  FlightPlanLeg* Prev(const FlightPlanLeg* leg) const { return leg && mgr ? mgr->Leg(leg->prev) : nullptr; }
  void PostCaptureMessage();
  void ClearCaptureMessage();
  void Engage(FlightPlanLeg* leg);
  void Disengage();
  void CopyPathInputs();
  void Refresh(FlightPlanLeg* leg);
  void WriteWaypointOutputs();
  bool OffsetSet() const;
  // Where the turn at the leg's fix begins (none without one) and its radius.
  path_math::Point TurnPointOf(const FlightPlanLeg* leg) const;
  // Where the turn onto the next leg begins for the radius that is flown.
  path_math::Point TurnStart(const FlightPlanLeg* leg, path_math::Point turn) const;
  float TurnRadiusOf(const FlightPlanLeg* leg) const;
  // The distance to go along a leg of courses between fixes to its target,
  // with half the fly-by turn after it unless inTurn.
  float ToGoOnLeg(const FlightPlanLeg* leg, path_math::Point target, bool offset, bool inTurn) const;
};
