#pragma once
// The lateral path object's record: every field it keeps from frame to
// frame, byte-packed in its fixed order, with the hold entry paths and the
// hold path parameters as records of their own. The snapshot transfers the
// record member by member (cfmpath_snapshot.cpp); the owner is held beside
// it and never saved.
#include <cstddef>
#include <cstdint>

#include "exec/ref32.h"
#include "fms/flight_plan.h"

constexpr int kHoldPathSegments = 7;
constexpr int kHoldPathRecords = 5;
constexpr int kTurnPathPieces = 3;

#pragma pack(push, 1)

// A hold entry path: up to seven straight or arc segments, each starting
// where the one before ends.
struct HoldPathRecord {
  float segStartLat[kHoldPathSegments];   // deg
  float segStartLon[kHoldPathSegments];   // deg
  float segEndLat[kHoldPathSegments];     // deg
  float segEndLon[kHoldPathSegments];     // deg
  float segCentreLat[kHoldPathSegments];  // deg, -999 for a straight segment
  float segCentreLon[kHoldPathSegments];  // deg
  uint8_t segIsArc[kHoldPathSegments];    // 1 arc, 0 straight
  uint8_t segmentCount;
  float segRadius[kHoldPathSegments];       // NM, -1 straight
  char segDirection[kHoldPathSegments];     // 'L', 'R'; 255 straight
  float segStartCourse[kHoldPathSegments];  // deg true
  float segEndCourse[kHoldPathSegments];    // deg true
  uint8_t recordCleared;                    // first record: 1 after a clear, 0 after a build
  float segLength[kHoldPathSegments];       // NM, straight segments; -1 arcs
};
static_assert(sizeof(HoldPathRecord) == 296);
static_assert(offsetof(HoldPathRecord, segIsArc) == 168);
static_assert(offsetof(HoldPathRecord, recordCleared) == 267);

// What the entry path was built from.
struct PathStateRecord {
  float entryCourse;            // deg true, the course on which the hold is reached
  float entryTurnRadius;        // NM
  uint8_t holdIsCurrentLeg;     // the hold was the leg flown when the path was built
  char entryTurnDirection;      // opposite to the hold's
  uint8_t unused5;              // kept for the record's layout
  float patternInboundCourse;   // deg true
  float patternOutboundCourse;  // deg true
  int32_t patternTurnSign;      // -1 left hold, +1 right
  float entryStraightDistance;  // NM
  float patternLegLength;       // NM
  float patternRadius;          // NM
  float patternTurnAngle;       // deg
  int32_t segmentIndex;         // the entry segment being flown, 0-6
  uint8_t entryFromFar;         // the entry began beyond the far-start distance
  uint8_t entryDistanceCheck;   // 1 until the first entry step compared the distance
};
static_assert(sizeof(PathStateRecord) == 45);
static_assert(offsetof(PathStateRecord, segmentIndex) == 39);

// The turn that joins the flown leg to the one before, flown piece by piece
// from the turn's start: a fly-by arc, or a turn back (a turn onto the
// intercept heading, the straight on it and the turn onto the course) whose
// join may lie beyond the leg's fix, where the next leg flies its rest.
struct TurnPathRecord {
  Ref32<FlightPlanLeg> owner;               // the leg the turn joins; none without a turn
  float ownerEndLat, ownerEndLon;           // deg, its end when the turn was taken up
  uint8_t pieceCount;                       // 0-3
  uint8_t piece;                            // the piece flown; pieceCount once flown
  float swept;                              // deg turned along the arc flown
  float lastBearing;                        // deg true, from the arc's centre at the last frame
  float feedForward;                        // deg of bank, right positive, the arc's
  uint8_t pieceIsArc[kTurnPathPieces];      // 1 arc, 0 straight
  float pieceStartLat[kTurnPathPieces];     // deg
  float pieceStartLon[kTurnPathPieces];     // deg
  float pieceEndLat[kTurnPathPieces];       // deg
  float pieceEndLon[kTurnPathPieces];       // deg
  float pieceStartCourse[kTurnPathPieces];  // deg true, at the start
  float pieceCourse[kTurnPathPieces];       // deg true, at the end (a straight's course)
  float pieceCentreLat[kTurnPathPieces];    // deg, an arc's
  float pieceCentreLon[kTurnPathPieces];    // deg
  float pieceRadius[kTurnPathPieces];       // NM
  float pieceSign[kTurnPathPieces];         // +1 right turn, -1 left
  float pieceAngle[kTurnPathPieces];        // deg turned along an arc
  float pieceLength[kTurnPathPieces];       // NM
};
static_assert(sizeof(TurnPathRecord) == 29 + kTurnPathPieces * 48);
static_assert(offsetof(TurnPathRecord, pieceIsArc) == 26);

struct PathRecord {
  float trackBankBias = 0;  // deg
  uint8_t courseLockSet = 0;
  float lastLegCourse = -999.0f;  // deg
  char lastHoldDirection = 0;
  float lastHoldCourse = 0;  // deg
  float lastHoldLength = 0;  // NM, or minutes when negative
  uint8_t lastHoldSector = 0;
  uint8_t entryFirstTurn = 0;
  float currentLateralCommand = 0;  // deg/s
  float frameTime = 0;              // s
  uint8_t steeringMode = 0;         // 0-7
  uint8_t pathPhase = 0;            // 1-3 while a course reversal is flown
  Ref32<FlightPlanLeg> pathLeg;     // the leg flown
  Ref32<FlightPlanLeg> nextLeg;     // its next leg when it was set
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
  uint8_t unused25 = 0;                              // kept for the record's layout
  float reversalFixLat = 0, reversalFixLon = 0;      // deg
  float reversalPointLat = 0, reversalPointLon = 0;  // deg
  float commandedCourse = 0;                         // deg
  float holdTurnPointLat = 0, holdTurnPointLon = 0;  // deg, end of the outbound leg
  float lastHoldLegLength = 0;                       // NM
  uint8_t holdTurning = 0;
  uint8_t holdTurnStart = 0;
  float reversalRemaining = 0;                       // NM
  float fixTurnCentreLat = 0, fixTurnCentreLon = 0;  // deg
  float farTurnCentreLat = 0, farTurnCentreLon = 0;  // deg
  float offsetDistance = 0;                          // NM, right positive; -999 none
  float offsetPointLat = 0, offsetPointLon = 0;      // deg
  uint8_t offsetActive = 0;
  uint8_t offsetActiveLastFrame = 0;
  uint8_t disengageRequest = 0;
  uint8_t circleCheck = 0;
  float circleDeviation = 0;                        // NM
  double circleCentreLat = 0, circleCentreLon = 0;  // deg
  float bankLimit = 0;                              // deg
  float captureCrossTrackLimit = 0;                 // NM
  float unused53 = 0;                               // kept for the record's layout
  uint8_t holdEntryDone = 0;
  uint8_t holdState = 0;  // 1 inbound, 2 outbound
  char holdTurnDirection = 0;
  uint8_t holdEntrySector = 0;  // 1-4
  uint8_t holdEntryMark = 0;
  uint8_t holdInboundLeg = 0;
  uint8_t holdCircuitInbound = 0;  // the turn inbound after an outbound leg of the pattern began
  float reversalTurnSign = 0;
  float holdInboundCourse = 0;        // deg true
  float holdTurnRadius = 0;           // NM
  float holdEntryCourse = 0;          // deg true
  float lastInterceptCrossTrack = 0;  // NM
  float legStartGroundSpeed = 0;      // kt
  float legStartTrueAirspeed = 0;     // kt
  float simpleEntryDistance = 0;      // NM
  uint8_t holdEntryRunning = 0;
  uint8_t holdLegActive = 0;
  uint8_t holdExitReady = 0;
  uint8_t optionFlag = 0;
  HoldPathRecord pathRecords[kHoldPathRecords] = {};
  PathStateRecord holdPath = {};  // the hold path parameters
  uint8_t reversalPhase = 0;      // 1 outbound, 2 reversal course, 3 turn back
  float holdLegDistance = 0;      // NM
  TurnPathRecord turnPath = {};   // the turn onto the leg flown
};

#pragma pack(pop)

// 206 bytes of plain fields, the two leg references, the five entry path
// records and the path parameters; then the turn flown.
static_assert(sizeof(PathRecord) == 206 + 2 * 4 + kHoldPathRecords * 296 + 45 + sizeof(TurnPathRecord));
static_assert(offsetof(PathRecord, pathLeg) == 30);
static_assert(offsetof(PathRecord, pathRecords) == 209);
static_assert(offsetof(PathRecord, holdPath) == 209 + kHoldPathRecords * 296);
static_assert(offsetof(PathRecord, turnPath) == 214 + kHoldPathRecords * 296 + 45);
