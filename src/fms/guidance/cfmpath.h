#pragma once
// CFMPATH: the FMC's lateral path object. It knows the leg the airplane flies
// laterally, measures the airplane against that leg's path (cross-track
// error positive left, track-angle error positive when a right turn is
// needed, desired track) and turns that into the turn-rate command the FMC
// publishes for the flight-control computers (deg/s, positive right).
//
// Lateral guidance drives it once per frame: SetPathLeg when the leg to fly
// changes, UpdateGeometry every frame, then ComputeSteeringCommand. Plain
// C++ over copied Inputs: no allocation, no exception, never a NaN out.
#include <cstdint>

#include "fms/cfplmgr.h"
#include "fms/flight_plan.h"

class CFMPATH {
 public:
  // What the object reads of the FMC each frame, copied by its driver.
  struct Inputs {
    double latitude = 0;         // deg, present position
    double longitude = 0;        // deg
    float trueTrack = 0;         // deg
    float trueHeading = 0;       // deg
    float groundSpeed = 0;       // kt
    float trueAirspeed = 0;      // kt
    int32_t freeze = 0;          // nonzero while the simulation is frozen
    uint8_t smoothing = 0;       // the smoothing option
    uint8_t turnInProgress = 0;  // lateral guidance between the two stages of a fly-by
  };

  // kind 1: the initial state, manager stored; 1.
  int Init(int kind, CFPLMGR* manager);
  void SetPathLeg(FlightPlanLeg* leg);
  void UpdateGeometry(FlightPlanLeg* leg);
  // deg/s; the first input back unchanged while not steering.
  float ComputeSteeringCommand(float currentCommand, float frameTimeIn, float offset, float bank);
  float TrackSteeringLaw(float bank);
  float CurvedPathSteeringLaw(float bank);
  float TurnRateToHeading(float heading);
  bool HasPassedPoint(float lat, float lon, float course) const;
  float InterceptCorrection(float lat, float lon, float course);
  float ArcHeading(float centreLat, float centreLon, float radius, char direction);
  void SetOptionFlag(uint8_t flag) { optionFlag = flag; }

  // Offsets and course reversals.
  void UpdateOffsetGeometry(const FlightPlanLeg* leg, float offset, float* crossTrack, float* angleError);
  void ComputeTurn(const FlightPlanLeg* leg, float offset, float courseIn, float courseOut, float lat,
                   float lon, float* outLat, float* outLon) const;
  void CourseReversalStep();

  // --- the record ---
  float trackBankBias = 0;  // deg
  uint8_t courseLockSet = 0;
  float lastLegCourse = -999.0f;  // deg
  char lastHoldDirection = 0;
  float lastHoldCourse = 0;
  float lastHoldLength = 0;
  uint8_t lastHoldSector = 0;
  uint8_t entryFirstTurn = 0;
  CFPLMGR* mgr = nullptr;
  float currentLateralCommand = 0;  // deg/s
  float frameTime = 0;              // s
  uint8_t steeringMode = 0;         // 0-7
  uint8_t pathPhase = 0;            // 1-3 while a course reversal is flown
  FlightPlanLeg* pathLeg = nullptr;
  FlightPlanLeg* nextLeg = nullptr;
  uint8_t geometryValid = 0;
  uint8_t captureState = 0;  // 0 reset, 1 large-angle turn, 2 track hold, 3 intercept
  uint8_t engaged = 0;       // written by lateral guidance
  uint8_t engagedLastFrame = 0;
  float bearingToReference = 0;  // deg true
  float crossTrackError = 0;     // NM, positive left
  float trackAngleError = 0;     // deg, positive: turn right
  float desiredTrack = 0;        // deg true
  float steeringCommand = 0;     // deg/s
  uint8_t newLeg = 0;
  float reversalFixLat = 0, reversalFixLon = 0;
  float reversalPointLat = 0, reversalPointLon = 0;
  float commandedCourse = 0;  // deg
  float holdTurnPointLat = 0, holdTurnPointLon = 0;
  float lastHoldLegLength = 0;
  uint8_t holdTurning = 0;
  uint8_t holdTurnStart = 0;
  float reversalRemaining = 0;  // NM
  float fixTurnCentreLat = 0, fixTurnCentreLon = 0;
  float farTurnCentreLat = 0, farTurnCentreLon = 0;
  float offsetDistance = 0;  // NM, right positive; -999 none
  float offsetPointLat = 0, offsetPointLon = 0;
  uint8_t offsetActive = 0;
  uint8_t offsetActiveLastFrame = 0;
  uint8_t disengageRequest = 0;
  uint8_t circleCheck = 0;
  float circleDeviation = 0;
  double circleCentreLat = 0, circleCentreLon = 0;
  float bankLimit = 0;               // deg
  float captureCrossTrackLimit = 0;  // NM
  uint8_t holdEntryDone = 0;
  uint8_t holdState = 0;
  char holdTurnDirection = 0;
  uint8_t holdEntrySector = 0;
  uint8_t holdEntryMark = 0;
  uint8_t holdInboundLeg = 0;
  float reversalTurnSign = 0;
  float holdInboundCourse = 0;
  float holdTurnRadius = 0;
  float holdEntryCourse = 0;
  float lastInterceptCrossTrack = 0;  // NM
  float legStartGroundSpeed = 0;      // kt
  float legStartTrueAirspeed = 0;     // kt
  float simpleEntryDistance = 0;
  uint8_t holdEntryRunning = 0;
  uint8_t holdLegActive = 0;
  uint8_t holdExitReady = 0;
  uint8_t optionFlag = 0;
  int32_t segmentIndex = 0;
  uint8_t entryDistanceCheck = 0;
  uint8_t reversalPhase = 0;  // 1 outbound, 2 reversal course, 3 turn back
  float holdLegDistance = 0;  // NM

  Inputs in;

 private:
  bool Frozen() const { return in.freeze != 0; }
  const FlightPlanLeg* Next(const FlightPlanLeg* leg) const;
  // Bank (deg, right positive) to turn rate at the speed, limited.
  static float TurnRate(float bank, float speed);
};
