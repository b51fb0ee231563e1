#pragma once
// The flight-plan records: the four plans of the FMC, the legs they are made
// of and the prediction points they carry. Other subsystems read and write
// these fields in place, so the order and widths are fixed; references to
// legs are 1-based indices into the leg pool, references to navigation
// records are offsets into the navigation store.
#include <cstddef>
#include <cstdint>

#include "exec/ref32.h"
#include "ndb/records.h"

// No-value markers of the plan and leg fields; each field has its own.
constexpr float kFplNone1 = -1.0f;
constexpr float kFplNone999 = -999.0f;
constexpr float kFplNone10000 = -10000.0f;
constexpr float kFplNone99999 = -99999.0f;
constexpr int32_t kFplNoneInt = -1;

constexpr size_t kFplPoolLegs = 360;
constexpr size_t kFplPlanCount = 4;
constexpr size_t kFplPredictionEntries = 20;
constexpr size_t kFplResults = 25;
// A leg index that is not in a plan.
constexpr uint16_t kFplNoIndex = 0xFFFF;

enum LegKind : uint8_t {
  kLegFree = 0,
  kLegHead = 1,     // first leg; its fix is the origin or the departure runway
  kLegSegment = 2,  // leg of an airway or procedure segment
  kLegDirect = 3,   // a fix entered by itself
  kLegGap = 4,      // route discontinuity, no fix
  kLegEnd = 5,      // end marker, the last leg of every plan
};

enum LegViaKind : uint8_t {
  kViaNone = 0,
  kViaDeparture = 1,
  kViaArrival = 2,
  kViaApproach = 3,
  kViaApproachTransition = 4,
  kViaMissed = 5,
  kViaAirway = 'R',
};

// Path codes with a role in the plan operations (the rest are the database's
// procedure-leg codes).
enum LegPathType : uint8_t {
  kPathFromProcedure = 0,
  kPathCourse = 2,
  kPathTurn9 = 9,
  kPathArc = 10,
  kPathTurn13 = 13,
  kPathTurn18 = 18,
  kPathHold6 = 6,
  kPathHold7 = 7,
  kPathHold8 = 8,  // a hold inserted at a fix
  kPathRoutePoint = 20,
  kPathNotToEnd = 21,
};

constexpr bool IsHoldPath(uint8_t t) { return t == kPathHold6 || t == kPathHold7 || t == kPathHold8; }

// editFlags bits.
constexpr uint32_t kLegEditInserted = 0x1;
constexpr uint32_t kLegEditJoined = 0x20;
constexpr uint32_t kLegEditSpeed = 0x8;      // the speed constraint changed, pending EXEC
constexpr uint32_t kLegEditAltitude = 0x10;  // the altitude constraint changed, pending EXEC
// legFlags bits.
constexpr uint32_t kLegFlagY = 0x1;
constexpr uint32_t kLegFlagPath9 = 0x4;
constexpr uint32_t kLegFlagPath1 = 0x8;
constexpr uint32_t kLegFlagCourseEntered = 0x20;
constexpr uint32_t kLegFlagPath5or14 = 0x40;

#pragma pack(push, 1)

// What the hold page keeps on a hold leg beside its pattern: whether the
// length is fixed and whether an expect time was entered, and which of its
// lines the pilot entered.
struct LegHoldBytes {
  uint8_t lengthFixed;
  uint8_t expectTimeSet;
};
struct LegHoldMarks {
  uint8_t radialEntered;
  uint8_t inboundEntered;
  uint8_t lengthEntered;
};

struct FlightPlanLeg {
  uint8_t kind;  // LegKind
  uint32_t editFlags;
  Ref32<FlightPlanLeg> prev;  // null at the head
  Ref32<FlightPlanLeg> next;  // null after the end marker
  uint8_t predictionRefs;     // prediction entries of kinds 4, 5, 7, 8 on this leg
  char fixKind;               // kind letter of the fix record
  Ref32<NdbRecord> fix;       // database record (identifier at byte 1, then lat/lon)
  uint8_t viaKind;            // LegViaKind
  Ref32<uint8_t> via;         // NdbAirway or NdbTransition, by its kind byte
  Ref32<NdbProcLeg> procLeg;  // the procedure leg the leg was made from
  // --- path part ---
  uint8_t pathState;
  uint8_t pathType;      // LegPathType; 0: the procedure leg's path code applies
  float trueCourseIn;    // deg true
  float trueCourseOut;   // deg true
  float magneticCourse;  // deg magnetic, entered or from the database
  float magVar;          // deg
  uint32_t legFlags;
  union {
    uint32_t reserved50;
    float expectTime;  // s of the day: a hold's expect-further-clearance time
  };
  float distance;  // NM, path length; -1 when not computed
  uint8_t turnDirection;
  float pathValue1;
  float pathValue2;
  float firstLat;    // deg
  float firstLon;    // deg
  float pathLat;     // deg, the leg's path point
  float pathLon;     // deg
  float turnEndLat;  // deg
  float turnEndLon;  // deg
  float pathValue3;
  float holdValue;     // holding or turn value of the procedure leg
  float turnBlock[4];  // path code 9: previous value, then the procedure leg's course
  uint8_t turnLetter;
  union {
    uint8_t reserved116[2];
    LegHoldBytes holdBytes;
  };
  uint8_t arcTurnLetter;
  // --- prediction part (the last 125 bytes) ---
  uint32_t reserved119;
  uint8_t predFlag;
  uint8_t predStates[2];  // cleared unless the second is 1
  uint8_t speedState;     // 0 none, 1 entered, 2 predicted
  float speed;            // kt or Mach
  uint8_t reserved131;
  uint8_t altState;  // 0 none, 1 entered, 2 predicted
  float altitude;    // ft
  float altitude2;   // ft
  uint8_t altConstraintType;
  union {
    uint8_t reserved142[3];
    LegHoldMarks holdMarks;
  };
  uint8_t targetFlag;
  float targetValue;
  float predValues[3];  // the third: predicted path length, NM
  float crosswind;      // kt
  float predAltitude;   // ft
  uint8_t predStates2[4];
  float predValues2[8];
  uint8_t valuesLocked;  // 1: the wind-derived values survive a reset
  float windDirection;   // deg
  float windSpeed;       // kt
  uint32_t reserved215;
  float windDerived[2];
  float predValue;  // used for the path gradient
  uint32_t reserved231;
  uint8_t angleState;  // 1: flight-path angle set
  float pathAngle;     // deg
  float lastPrediction;
};
static_assert(sizeof(FlightPlanLeg) == 244);
static_assert(offsetof(FlightPlanLeg, prev) == 5);
static_assert(offsetof(FlightPlanLeg, next) == 9);
static_assert(offsetof(FlightPlanLeg, fixKind) == 14);
static_assert(offsetof(FlightPlanLeg, fix) == 15);
static_assert(offsetof(FlightPlanLeg, via) == 20);
static_assert(offsetof(FlightPlanLeg, procLeg) == 24);
static_assert(offsetof(FlightPlanLeg, pathType) == 29);
static_assert(offsetof(FlightPlanLeg, distance) == 54);
static_assert(offsetof(FlightPlanLeg, pathLat) == 75);
static_assert(offsetof(FlightPlanLeg, turnEndLat) == 83);
static_assert(offsetof(FlightPlanLeg, turnBlock) == 99);
static_assert(offsetof(FlightPlanLeg, arcTurnLetter) == 118);
static_assert(offsetof(FlightPlanLeg, reserved119) == 119);
static_assert(offsetof(FlightPlanLeg, speed) == 127);
static_assert(offsetof(FlightPlanLeg, altitude) == 133);
static_assert(offsetof(FlightPlanLeg, predAltitude) == 166);
static_assert(offsetof(FlightPlanLeg, windDirection) == 207);
static_assert(offsetof(FlightPlanLeg, pathAngle) == 236);
// CopyLegPredictions copies from here to the end of the record.
constexpr size_t kLegPredictionPart = offsetof(FlightPlanLeg, reserved119);
static_assert(sizeof(FlightPlanLeg) - kLegPredictionPart == 125);

// One prediction point of a plan. The plan operations name the fields by
// their place; the predictions, which write them, by what they hold (see
// docs/fmc-fields.md): both names reach the same field.
struct PlanPredictionEntry {
  Ref32<FlightPlanLeg> leg;  // the leg the point lies on
  union {
    float value4;
    float distanceInLeg;  // NM from the end of its leg; -1 none
  };
  union {
    float value8;
    float latitude;  // deg; -999 none
  };
  union {
    float value12;
    float longitude;  // deg; -999 none
  };
  union {
    float value16;
    float altitude;  // ft; -10000 none
  };
  union {
    float value20;
    float speed;  // kt or Mach; -999 none
  };
  union {
    float value24;
    float value2;  // the writer's third value; -1 none
  };
  union {
    uint8_t pointKind;  // kinds 4, 5, 7 and 8 are counted per leg
    uint8_t kind;
  };
  union {
    float value29;
    float time;  // s before the end of its leg; -1 none
  };
  union {
    float value33;
    float arrivalTime;  // s of day; -1 none
  };
  union {
    float value37;  // kept while entryLocked
    float enteredA;
  };
  union {
    float value41;  // kept while entryLocked
    float enteredB;
  };
  union {
    float value45;
    float value3;  // -999 none
  };
  union {
    float value49;
    float fuel;  // lb; -99999 none
  };
  union {
    uint8_t entryLocked;
    uint8_t protect;
  };
  uint32_t reserved54;
};
static_assert(sizeof(PlanPredictionEntry) == 58);
static_assert(offsetof(PlanPredictionEntry, pointKind) == 28);
static_assert(offsetof(PlanPredictionEntry, entryLocked) == 53);

// One group of prediction totals; group C carries one more float.
struct PredTotalsGroup {
  float value1;
  float value2;
  int32_t count1;
  int32_t count2;
  float value3;
  float value4;
};
static_assert(sizeof(PredTotalsGroup) == 24);

struct PredTotals {
  PredTotalsGroup groupA;
  PredTotalsGroup groupB;
  float valueB;
  float groupC1;
  float groupC2;
  int32_t groupC3;
  int32_t groupC4;
  float groupC5;
  float groupC6;
  float groupC7;
  PredTotalsGroup groupD;
  float totalAfterD;
  int32_t int1;
  int32_t int2;
  uint32_t kept;  // left alone by a reset
  int32_t int3;
  uint8_t bytes[2];
};
static_assert(sizeof(PredTotals) == 126);

// The same bytes as the predictions name them: the summary block of the top
// of climb, the descent point, the end point, the step point and the
// destination, then the plan values kept beside them.
struct PlanSummaryBlock {
  float tocToEnd;           // NM from the point to the end of the summary walk; -1 none
  float tocDistance;        // NM from the first leg to the point; -1 none
  int32_t tocTime;          // s; -1 none
  int32_t tocArrival;       // s of day; -1 none
  float tocAltitude;        // ft; -10000 none
  float tocFuel;            // lb; -99999 none
  float descToEnd;          // NM; -1 none
  float descDistance;       // NM; -1 none
  int32_t descTime;         // s; -1 none
  int32_t descArrival;      // s of day; -1 none
  float descAltitude;       // ft; -10000 none
  float descFuel;           // lb; -99999 none
  float descRate;           // ft/min at idle; -999 after a reset, -99999 not computed
  float endToEnd;           // NM; -1 none
  float endDistance;        // NM; -1 none
  int32_t endTime;          // s; -1 none
  int32_t endArrival;       // s of day; -1 none
  float endAltitude;        // ft; -10000 none
  float destAltitude;       // ft; -10000 none
  float destWeight;         // lb; -99999 none
  float stepDistanceToGo;   // NM; -1 none
  float stepDistance;       // NM; -1 none
  int32_t stepElapsed;      // s; -1 none
  int32_t stepEta;          // s of day; -1 none
  float stepAltitude;       // ft; -10000 none
  float fuelUsed;           // lb; -99999 none
  float destFuel;           // lb on board at the destination; -99999 none
  int32_t destTime;         // s; -1 none
  int32_t destArrival;      // s of day; -1 none
  float distanceToEnd;      // NM from the active leg to the end; kept by a reset
  int32_t departureTime;    // s of day; -1 none
  uint8_t point8Valid;      // point 8 holds a leg
  uint8_t climbResultCode;  // 0-4
};
static_assert(sizeof(PlanSummaryBlock) == sizeof(PredTotals));
static_assert(offsetof(PlanSummaryBlock, descRate) == offsetof(PredTotals, valueB));
static_assert(offsetof(PlanSummaryBlock, endToEnd) == offsetof(PredTotals, groupC1));
static_assert(offsetof(PlanSummaryBlock, stepDistanceToGo) == offsetof(PredTotals, groupD));
static_assert(offsetof(PlanSummaryBlock, destFuel) == offsetof(PredTotals, totalAfterD));
static_assert(offsetof(PlanSummaryBlock, distanceToEnd) == offsetof(PredTotals, kept));
static_assert(offsetof(PlanSummaryBlock, point8Valid) == offsetof(PredTotals, bytes));

// The plan's wind altitudes and its target leg and speeds.
struct PlanSummary {
  float windAltitudes[4];  // ft; -10000 none
  float value5;            // -10000 after a reset
  float value6;            // -99999 after a reset
  float targetCas;         // kt; -999 none
  float targetMach;        // -999 none
  union {
    Ref32<FlightPlanLeg> leg;
    Ref32<FlightPlanLeg> targetLeg;
  };

  PlanSummary() : leg{} {}
};
static_assert(sizeof(PlanSummary) == 36);

// The plan's performance targets as the predictions name the plan's 25
// results.
struct PlanPerfTargets {
  float climbCas;                    // kt; -999 none
  float climbMach;                   // -999 none
  float climbLimitSpeed;             // kt, first climb speed restriction; -999 none
  float climbLimitAltitude;          // ft; -10000 none
  float climbRestrictionSpeed;       // kt, second climb speed restriction; -999 none
  float climbRestrictionAltitude;    // ft; -10000 none
  float cruiseCas;                   // kt; -999 none
  float cruiseMach;                  // -999 none
  float cruiseAltitude;              // ft; -10000 none
  float cruiseAltitudesMore[5];      // ft, kept with the cruise altitude; -10000 none
  float descentCas;                  // kt; -999 none
  float descentMach;                 // -999 none
  float descentLimitSpeed;           // kt, first descent speed restriction; -999 none
  float descentLimitAltitude;        // ft; -10000 none
  float descentRestrictionSpeed;     // kt, second descent speed restriction; -999 none
  float descentRestrictionAltitude;  // ft; -10000 none
  float startFuel;                   // lb; -99999 none
  float zeroFuelWeight;              // lb; -99999 none
  float planGrossWeight;             // lb; -99999 none
  float transitionAltitude;          // ft; -10000 none
  float value24;                     // -10000 after a reset
};
static_assert(sizeof(PlanPerfTargets) == kFplResults * sizeof(float));
static_assert(offsetof(PlanPerfTargets, descentCas) == 14 * sizeof(float));

// A flight plan. Fields that the plan operations and the predictions and
// guidance name differently carry both names (docs/fmc-fields.md maps them).
struct FlightPlan {
  uint8_t status;  // 0 set up, 1 active, 2 active with a pending change
  uint32_t changeFlags;
  uint8_t reserved5;
  uint8_t reserved6;
  Ref32<NdbAirport> origin;
  Ref32<NdbAirport> destination;
  uint32_t word15;
  Ref32<NdbRunway> depRunway;
  Ref32<NdbTransition> depRunwayTransition;
  Ref32<NdbProcedure> departure;
  Ref32<NdbTransition> depCommonRoute;
  Ref32<NdbTransition> depEnrouteTransition;
  uint8_t reserved39;
  uint32_t arrivalChanged;
  Ref32<NdbAirport> arrivalAirport;
  Ref32<NdbRunway> arrivalRunway;
  Ref32<NdbTransition> arrivalRunwayTransition;
  Ref32<NdbProcedure> arrival;
  Ref32<NdbRunway> arrivalRunwayFix;
  Ref32<NdbTransition> arrivalCommonRoute;
  Ref32<NdbTransition> arrivalEnrouteTransition;
  Ref32<NdbProcedure> approach;
  Ref32<NdbTransition> approachFinal;
  Ref32<NdbTransition> approachTransition;
  uint8_t reserved84;
  float arrivalValue1;
  float arrivalValue2;
  float distanceRemaining;  // NM, the plan distance of the landing-weight estimate
  uint8_t reserved97[9];
  uint8_t runwayTurnFlag;  // guidance: runwayDirectInhibit
  uint8_t reserved107[10];
  uint8_t legCountCache;   // legs before the end marker
  uint8_t lineCountCache;  // route lines
  Ref32<FlightPlanLeg> head;
  // The eight change words, first to eighth.
  uint16_t routeChange;
  union {
    uint16_t changeWord2;
    uint16_t perfChange;
  };
  union {
    uint16_t changeWord3;
    uint16_t speedChange;
  };
  union {
    uint16_t changeWord4;
    uint16_t legChange;
  };
  union {
    uint16_t mapChange1;
    uint16_t pathChange;
  };
  union {
    uint16_t mapChange2;
    uint16_t predictionChange;
  };
  union {
    uint16_t mapChange3;
    uint16_t startRequest;
  };
  uint16_t mapChange4;
  union {
    uint8_t flags139;
    uint8_t pathBuilding;  // the path of the plan is being built
  };
  union {
    uint8_t flags140;
    uint8_t fullPassState;  // state of the full prediction pass; 0 none
  };
  union {
    uint8_t flags141;
    uint8_t updatePassState;  // state of the update prediction pass; 0 none
  };
  uint8_t predictionsValid;
  PlanPredictionEntry predictions[kFplPredictionEntries];  // the predictions' points
  union {
    PredTotals predTotals;
    PlanSummaryBlock summaryBlock;
  };
  PlanSummary summary;
  union {
    uint8_t resultsValid;
    uint8_t perfReady;  // the performance targets are complete
  };
  union {
    float results[kFplResults];
    PlanPerfTargets perfTargets;
  };
};
static_assert(sizeof(FlightPlan) == 1566);
static_assert(offsetof(FlightPlan, origin) == 7);
static_assert(offsetof(FlightPlan, destination) == 11);
static_assert(offsetof(FlightPlan, depRunway) == 19);
static_assert(offsetof(FlightPlan, arrivalChanged) == 40);
static_assert(offsetof(FlightPlan, arrivalRunway) == 48);
static_assert(offsetof(FlightPlan, approachTransition) == 80);
static_assert(offsetof(FlightPlan, arrivalValue1) == 85);
static_assert(offsetof(FlightPlan, distanceRemaining) == 93);
static_assert(offsetof(FlightPlan, runwayTurnFlag) == 106);
static_assert(offsetof(FlightPlan, reserved107) == 107);
static_assert(offsetof(FlightPlan, legCountCache) == 117);
static_assert(offsetof(FlightPlan, head) == 119);
static_assert(offsetof(FlightPlan, routeChange) == 123);
static_assert(offsetof(FlightPlan, mapChange1) == 131);
static_assert(offsetof(FlightPlan, flags139) == 139);
static_assert(offsetof(FlightPlan, predictionsValid) == 142);
static_assert(offsetof(FlightPlan, predictions) == 143);
static_assert(offsetof(FlightPlan, predTotals) == 1303);
static_assert(offsetof(FlightPlan, summary) == 1429);
static_assert(offsetof(FlightPlan, resultsValid) == 1465);
static_assert(offsetof(FlightPlan, results) == 1466);
static_assert(offsetof(FlightPlan, perfChange) == 125);
static_assert(offsetof(FlightPlan, startRequest) == 135);
static_assert(offsetof(FlightPlan, updatePassState) == 141);
static_assert(offsetof(FlightPlan, summaryBlock) == 1303);
static_assert(offsetof(FlightPlan, perfTargets) == 1466);

#pragma pack(pop)
