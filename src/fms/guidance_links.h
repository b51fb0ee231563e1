#pragma once
// What lateral and vertical guidance and the CDU pages hand to the position
// solution, the alert monitor and the route images inside the FMC object.
// Their owners write them; until an owner runs they hold their no-value
// settings, and the conditions over them are false.
#include <cstdint>

#include "exec/ref32.h"
#include "fms/flight_plan.h"

// One segment of the hold pattern that lateral guidance keeps.
struct FmcHoldSegment {
  float lat1, lon1;  // deg
  float lat2, lon2;  // deg
  uint8_t turn;      // 1: a turn segment
  float radius;      // NM
  float course;      // deg
  uint8_t turnLetter;
};
constexpr int kFmcHoldSegments = 7;

struct FmcGuidanceLinks {
  // Lateral guidance.
  uint8_t procNavaidTuning = 0;  // the recommended navaid of the procedure leg may be tuned
  Ref32<FlightPlanLeg> lnavLeg;  // the leg it flies
  uint8_t lnavEngaged = 0;
  uint8_t lnavRedraw = 0;        // the active route's image is to be rebuilt
  uint8_t interceptRequest = 0;  // the intercept display is wanted
  uint8_t guidanceState = 0;     // 3 allows the intercept image
  // Hold data.
  uint8_t holdSegmentCount = 0;  // at most kFmcHoldSegments
  FmcHoldSegment holdSegments[kFmcHoldSegments] = {};
  uint8_t holdEntryKind = 0;  // 1-4
  uint8_t holdEntryFlags[2] = {};
  uint8_t holdState = 0;              // 3 flying the hold
  float holdInboundCourse = -999.0f;  // deg
  float holdCourse = -999.0f;         // deg
  uint8_t holdTurnLetter = 0;
  float holdLegLength = -1.0f;  // NM
  // Vertical guidance.
  Ref32<FlightPlanLeg> vnavConstraintLeg;  // the leg of the next altitude constraint
  float vnavTargetAltitude = -10000.0f;    // ft
  uint8_t vnavFlag = 0;
  char activeWaypointIdent[8] = {};       // the active waypoint of the guidance outputs
  uint8_t vnavCruiseAltitudeRequest = 0;  // pages 2/43 take vnavCruiseAltitude
  float vnavCruiseAltitude = -10000.0f;   // ft
  // Performance computations.
  int32_t maxAltitude = -10000;   // ft, the highest cruise altitude
  int32_t perfAltitude = -10000;  // ft, the second altitude pages 2/43 show
};

// Values of CDU page objects that the alert monitor and the route images read.
struct FmcPageValues {
  float predictedLimit = -99999.0f;          // message 27's limit of the predicted total
  int32_t altitudeValue = -10000;            // message 37's altitude
  float valueA = 0, valueB = 0, valueC = 0;  // messages 58 and 59
  uint8_t valueFlag = 0;
  uint16_t dataWords[2] = {};           // message 51 is tracked while not both are non-zero
  int8_t activeCycle = 0;               // 0 the first navigation-data cycle, 1 the second
  uint8_t holdPageFlag = 0;             // while clear the hold-entry state stays 0
  float transitionAltitude = 18000.0f;  // ft, published by pages 2/43
};
