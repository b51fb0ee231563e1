#pragma once
// CFMSEQ: lateral path construction. Turns the legs of a flight plan into a
// flyable lateral path, one leg at a time in route order (each leg is built
// from the path of the leg before it): courses, start and end points, the
// turn onto the leg and the anticipation on the leg before, arcs, course
// reversals and holds, and the floating fixes of legs that end at an
// altitude, a distance, a radial or an intercept.
//
// It writes the path block of FlightPlanLeg. The record's fields carry the
// plan's own names; path construction calls them:
//   pathBuilt = pathState            initialCourse = trueCourseIn
//   finalCourse = trueCourseOut      magneticVariation = magVar
//   pathFlags = legFlags             turnRadius = pathValue1
//   auxRadius = pathValue2           startLat/Lon = firstLat/Lon
//   endLat/Lon = pathLat/Lon         turnPointLat/Lon = turnEndLat/Lon
//   turnDistance = pathValue3        holdLegLength = holdValue
//   firstTurnLength = turnBlock[0]   straightLength = turnBlock[1]
//   secondTurnLength = turnBlock[2]  alternateCourse = turnBlock[3]
//   reversalDirection = turnLetter   predictedSpeed = speed
//   altitudeKind = altState          predictedAltitude = predAltitude
// and of FlightPlan: pathChange = mapChange1, runwayDirectInhibit =
// runwayTurnFlag (PathChangeWord, RunwayDirectInhibit below).
//
// Plain C++ over the plan manager and the copied Inputs: no allocation, a
// bounded number of geometry calls per leg, no exception; a value that
// cannot be computed leaves its no-value marker (-999 courses and points,
// -1 distances and radii), never a NaN.
#include <cstdint>

#include "fms/cfplmgr.h"
#include "fms/flight_plan.h"

class CSFMFMC;
class CFMLNAV;

// pathFlags bits.
constexpr int32_t kPathNoAnticipation = 0x001;  // fly-over end or an end that is not a fixed point
constexpr int32_t kPathCourseKept = 0x020;      // the course was entered and stays
constexpr int32_t kPathRouteEdit = 0x040;       // set by route editing
constexpr int32_t kPathAlternate = 0x080;       // flown on alternateCourse, ends at its turn point
constexpr int32_t kPathIntercept = 0x100;       // joined by a two-turn intercept

constexpr int kPathTypeCount = 23;  // LegPathType 0-22

// The change word path construction sets when it changes a plan's legs.
inline void SetPathChangeWord(FlightPlan* plan, uint16_t value) { plan->mapChange1 = value; }
inline uint16_t PathChangeWord(const FlightPlan* plan) { return plan->mapChange1; }
// While set, a direct leg after a runway head is not a runway direct-to turn.
inline bool RunwayDirectInhibit(const FlightPlan* plan) { return plan->runwayTurnFlag != 0; }

// A two-turn intercept: the first turn, the straight piece on the intercept
// course and the second turn onto the leg's course.
struct InterceptGeometry {
  float firstTurn = 0;                     // NM
  float straight = 0;                      // NM
  float secondTurn = 0;                    // NM
  float p1Lat = -999.0f, p1Lon = -999.0f;  // end of the first turn
  float p2Lat = -999.0f, p2Lon = -999.0f;  // start of the second turn
  float p3Lat = -999.0f, p3Lon = -999.0f;  // end of the second turn
  float course = -999.0f;                  // deg true, the intercept course
};

class CFMSEQ {
 public:
  // What path construction reads of the FMC, copied by ReadInputs.
  struct Inputs {
    double latitude = -999.0;         // deg, the airplane (environment model)
    double longitude = -999.0;        // deg
    float fmcLat = -999.0f;           // deg, the FMC's own position
    float fmcLon = -999.0f;           // deg
    float trueHeading = -999.0f;      // deg
    float magneticHeading = -999.0f;  // deg
    float groundSpeed = -999.0f;      // kt
    float altitude = -10000.0f;       // ft
    float isaDeviation = 0.0f;        // deg C
    float presentMagVar = 0.0f;       // deg
    uint8_t onGround = 1;
    float bankLimit = 0.0f;                        // deg, the flight-control computer's bank limit
    uint8_t optionLevel = 0;                       // the FMC's configured option level
    uint8_t halfRunwayOption = 0;                  // a runway start draws half the runway
    float interceptCourse = -999.0f;               // deg, the LEGS page's entered intercept course
    uint8_t directEntry = 0;                       // the LEGS page's direct-entry flag
    uint8_t holdExitState = 0;                     // the hold page's hold-exit state
    float holdSpeedEntry = -999.0f;                // kt, the hold speed entered on the CDU
    float holdingSpeed = -999.0f;                  // kt, the performance holding speed
    float takeoffRoll = 0.0f;                      // NM, the predicted take-off roll
    const FlightPlanLeg* lnavActiveLeg = nullptr;  // lateral guidance's active leg
    NdbRecord* directToPoint = nullptr;            // the FMC's direct-to point ('@'), writable
    // The frame step's own inputs.
    float frameTime = 0.0f;       // s
    int8_t flightPhase = 0;       // vertical guidance's flight phase
    uint8_t legsPlan = 1;         // the plan the LEGS page shows (0-3)
    uint8_t positionLegFlag = 0;  // the LEGS page keeps a present-position leg
  };

  CFMSEQ();
  // kind 1 stores the manager and clears the timers and the cursor; 1.
  int Init(int kind, double dt, CFPLMGR* manager);
  // Copies the FMC's values into in.
  void ReadInputs(const CSFMFMC& fmc);

  // --- the frame step: rebuilds, start refreshes, the passage test ---
  int Update();
  void RefreshRouteStart();
  void CheckPassage();

  // --- one leg ---
  void BuildLeg(FlightPlanLeg* leg, FlightPlan* plan);
  void ClassifyLeg(FlightPlanLeg* leg);
  void SetLegCourses(FlightPlanLeg* leg, float startLat, float startLon);
  float LegMagVar(const FlightPlanLeg* leg) const;
  void BuildFirstLeg(FlightPlanLeg* head, FlightPlan* plan);
  void BuildLegPath(FlightPlanLeg* leg, FlightPlan* plan);
  // Every leg of the plan from its head to its end marker, in order.
  void BuildRoute(FlightPlan* plan);

  // --- turns between legs ---
  float TransitionTurn(FlightPlanLeg* prev, FlightPlanLeg* leg);
  void BuildFlyByTurn(FlightPlanLeg* leg);
  // 0 failed, 1 built, 2 the fix lies before the intercept.
  int InterceptTurns(const FlightPlanLeg* prev, const FlightPlanLeg* leg, float radius, char direction,
                     float refLat, float refLon, InterceptGeometry* out) const;
  bool TurnOvershoots(FlightPlanLeg* leg, float lat, float lon);
  void InsertDiscontinuity(FlightPlanLeg* leg);
  void BuildInterceptTransition(FlightPlanLeg* leg);
  void BuildTurnThenLeg(FlightPlanLeg* leg);
  void BuildDirectToTurn(FlightPlanLeg* leg);
  float TurnCourse(float startLat, float startLon, float targetLat, float targetLon, float startCourse,
                   float radius, char direction) const;
  void BuildDirectTransition(FlightPlanLeg* leg);
  void BuildVectorLeg(FlightPlanLeg* leg);
  void BuildHeadingToFix(FlightPlanLeg* leg);
  float LegTrueAirspeed(const FlightPlanLeg* leg) const;

  // --- arcs, course reversals, holds ---
  void BuildArc(FlightPlanLeg* leg);
  void BuildCourseReversal(FlightPlanLeg* leg);
  void BuildHold(FlightPlanLeg* leg);

  // --- leg ends ---
  void LegEndPoint(FlightPlanLeg* leg, float startLat, float startLon, float* endLat, float* endLon);
  bool IsActiveLeg(const FlightPlan* plan, const FlightPlanLeg* leg) const;

  // The information messages raised since the current route build began
  // (each shown once per build); count and texts.
  int MessageCount() const { return messageCount; }
  const char* Message(int i) const { return i >= 0 && i < messageCount ? messages[i] : nullptr; }

  // Its snapshot record, read into a copy applied only when whole; 1.
  int Snap();

  // --- lateral sequencing's record ---
  double startTimer = 0;        // s
  double secondStartTimer = 0;  // s
  double thirdStartTimer = 0;   // s
  double openLegTimer = 0;      // s
  double lastDistanceToGo = 0;  // NM
  FlightPlanLeg* buildCursor = nullptr;
  uint8_t buildRoute = 0;
  uint8_t transitionTable[kPathTypeCount][kPathTypeCount] = {};
  int32_t rebuildActive = 0;
  int32_t pendingRoute = 0;
  CFPLMGR* mgr = nullptr;
  // Lateral guidance, told when route 0's active leg has a new path; null none.
  CFMLNAV* lateral = nullptr;

  Inputs in;

 private:
  // The turn radius at the path bank for the leg's true airspeed, NM.
  float PathTurnRadius(const FlightPlanLeg* leg) const;
  // The plan being built, the routes of the FMC.
  FlightPlan* Route(int k) const;
  const FlightPlanLeg* ActiveLegOf(const FlightPlan* plan) const;
  // The fix of a leg, or null; its record for writing a floating fix, or
  // null when it is one of the database's own records.
  const NdbRecord* FixOf(const FlightPlanLeg* leg) const;
  NdbRecord* FloatingFix(const FlightPlanLeg* leg) const;
  void PlaceFix(const FlightPlanLeg* leg, float lat, float lon) const;
  // The turn letter the procedure leg asks for ('L', 'R'), or 0.
  static char ProcedureTurn(const FlightPlanLeg* leg);
  // The leg is flown on an alternate course and its path ends at its turn
  // point, from which the next leg starts.
  static bool FlownToTurnPoint(const FlightPlanLeg* leg);
  // LegEndPoint from (lat, lon), the end stored as the leg's end point.
  void EndFrom(FlightPlanLeg* leg, float lat, float lon);
  // The same from the previous leg's turn point when it is flown on an
  // alternate course, else from its end point.
  void EndFromPrevious(FlightPlanLeg* leg, const FlightPlanLeg* prev);
  void Inform(const char* text);
  void ClearMessages() { messageCount = 0; }

  // Chooses the route rebuilt after route 0.
  void ChoosePendingRoute();
  // The head and its next leg built, the start-refresh bit set.
  void StartBuild(FlightPlan* plan);
  void RouteStage(int k, double* timer);

  FlightPlan* building = nullptr;  // the plan BuildLeg was last called for
  static constexpr int kMaxMessages = 4;
  const char* messages[kMaxMessages] = {};
  int messageCount = 0;
};
