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

// Turn geometry that lateral guidance computes for the route images; the
// links hold no such object until guidance runs, and the geometry that needs
// it is then not drawn.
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

struct FmcGuidanceLinks {
  // Lateral guidance.
  uint8_t procNavaidTuning = 0;  // the recommended navaid of the procedure leg may be tuned
  Ref32<FlightPlanLeg> lnavLeg;  // the leg it flies
  uint8_t lnavEngaged = 0;
  uint8_t lnavRedraw = 0;        // the active route's image is to be rebuilt
  uint8_t interceptRequest = 0;  // the intercept display is wanted
  uint8_t guidanceState = 0;     // 3 allows the intercept image
  float turnBank = 0;            // deg, the bank of the lateral offset's turns; 0 none
  const FmcGuidanceServices* services = nullptr;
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

// A lateral offset as the route offset page defines it.
struct FmcOffsetDefinition {
  float offset = -999.0f;                        // NM, left negative; -999 none
  char startName[8] = {};                        // fix where it starts; empty: the plan's head
  char endName[8] = {};                          // fix where it ends; empty: the plan's end
  float startLat = -999.0f, startLon = -999.0f;  // deg, where the offset path leaves the route
};

#pragma pack(push, 1)
// One fix of the fix page, as the page keeps it.
struct FmcFixPageEntry {
  char ident[8] = {};  // empty: no fix
  struct Line {
    float radial = -999.0f;   // deg; -999 none
    float distance = -1.0f;   // NM; -1 none
    uint8_t kind = 0;         // 0 empty, 1-3 what was entered; the abeam line: 1 computed
  } lines[4];                 // three radial/distance lines and the abeam line
  float latitude = -999.0f;   // deg
  float longitude = -999.0f;  // deg
  uint8_t symbol = 0;
  uint8_t abeamRequested = 0;
};
#pragma pack(pop)
static_assert(sizeof(FmcFixPageEntry) == 54);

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
  // The route offset page: the offset in force, the one being edited and
  // whether an edit is pending.
  FmcOffsetDefinition offsetActive;
  FmcOffsetDefinition offsetEdited;
  uint8_t offsetEditPending = 0;
  FmcFixPageEntry fixEntries[2];  // fix pages 1 and 2
};
