#pragma once
// The route update's own state inside the FMC object, and the fixed values of
// the route images.
#include <cstdint>

#include "exec/ref32.h"
#include "fms/fmc_units.h"
#include "lib/physical_constants.h"

struct FlightPlanLeg;

// Images of the published block, by index.
constexpr int kImageActive = 0;
constexpr int kImageRoute1 = 1;
constexpr int kImageRoute2 = 2;
constexpr int kImageOffset = 3;
constexpr int kImageIntercept = 4;
// Change flags of the published block (displayFlagsC), by index.
constexpr int kFlagImagesChanged = 0;
constexpr int kFlagRunwaysChanged = 1;
constexpr int kFlagNavaidsChanged = 2;
constexpr int kFlagAirportsChanged = 3;
constexpr int kFlagRefresh = 4;
// Counts of the nearby lists (displayFlags), by index.
constexpr int kCountNavaids = 0;
constexpr int kCountWaypoints = 1;
constexpr int kCountAirports = 2;
// Route-image bytes (routeImageFlags), by index.
constexpr int kModificationCode = 0;
constexpr int kOffsetModified = 1;
constexpr int kHoldDisplay = 2;

// The map-change bit of a plan's change words.
constexpr uint16_t kMapChangeBit = 0x20;
// Symbol codes of the image entries.
constexpr uint8_t kSymbolFix = 1;
constexpr uint8_t kSymbolFirstFix = 2;
constexpr uint8_t kSymbolPoint = 4;
constexpr uint8_t kSymbolAirport = 5;
constexpr uint8_t kSymbolSpecial = 6;
constexpr uint8_t kSymbolSpecialActive = 7;
// Path codes.
constexpr uint8_t kPathStraight = 0;
constexpr uint8_t kPathUnconnected = 1;
constexpr uint8_t kPathTurnCode = 2;
constexpr uint8_t kPathHoldCode = 4;
constexpr uint8_t kPathHoldEntry2 = 8;
constexpr uint8_t kPathHoldEntry3 = 9;
// Fixed texts: the prefix and the whole identifier with symbol codes 6 and
// 7, and the identifier of a leg without a fix reference.
constexpr const char* kSpecialPrefix = "(TO";
constexpr const char* kSpecialConditional = "(INTC)";
constexpr const char* kNoFixIdent = "(VECT)";
// Turn indication: no turn below this rate (deg/s); the display's rate unit
// is deg/s, the radius in NM from kt and deg/s.
constexpr float kNoTurnRate = 0.05f;
// The published turn: degrees over this time (the displays' trend vector).
constexpr float kTrendSeconds = 90.0f;
constexpr float kFullCircle = 360.0f;
constexpr float kSecondsPerHour = 3600.0f;
constexpr float kPi32 = static_cast<float>(kPi);
// deg/s of a coordinated turn per tan(bank) / kt of true airspeed.
constexpr float kTurnRateFactor = 1091.0f;
// Runway length to display units (feet to NM).
constexpr float kRunwayLengthFactor = 1.0f / kFmcFeetPerNm;
// Procedure turns whose entries would start later than this index keep only
// their outbound entry; a procedure turn within this many degrees of the
// inbound course goes straight on.
constexpr int kProcTurnLastIndex = 16;
constexpr float kStraightOnLimit = 5.0f;
// Racetrack corner: the far end of the outbound leg lies this far off the
// inbound course, plus the diagonal's own angle.
constexpr float kHoldCornerOffset = 180.0f;
constexpr float kHoldSpeedFloor = 100.0f;  // kt: below it a timed leg uses 180 kt
constexpr float kHoldDefaultSpeed = 180.0f;
// Intercepts of a course (the intercept builder and the intercept image):
// the image is renewed once per period; an intersection farther than the
// distance limit, or a course change onto the course above the course limit,
// draws no intercept. Turns are flown at these banks.
constexpr float kInterceptPeriod = 2.0f;           // s
constexpr float kInterceptDistanceLimit = 100.0f;  // NM
constexpr float kInterceptCourseLimit = 120.0f;    // deg
constexpr float kInterceptLegBank = 30.0f;         // deg, the intercept entries of a leg
constexpr float kInterceptImageBank = 25.0f;       // deg, the intercept of the aircraft's track
constexpr float kInterceptAngle = 45.0f;           // deg, the intercept heading off the course
// Identifiers of the two intercept-image entries: the turn onto the course
// and the aircraft.
constexpr const char* kInterceptIdentCourse = "(INTC)";
constexpr const char* kInterceptIdentAircraft = "(PPOS)";
// Lateral offset: the path leaves and rejoins the route at this angle; the
// offset track is drawn along at most this many legs.
constexpr float kOffsetJoinAngle = 45.0f;  // deg
constexpr int kOffsetLegEntries = 16;
// Fix points of the fix page: two fixes, and a second set of the two while
// the fix-set selector is nonzero.
constexpr int kFixPageFixes = 2;

struct FmcRouteUpdateState {
  uint8_t imagesChanged = 0;
  uint8_t runwaysChanged = 0;
  uint8_t navaidsChanged = 0;
  uint8_t airportsChanged = 0;
  uint8_t refresh = 0;
  int32_t lastNearbyState = -1;  // -1 none seen
  int32_t prevFailed = 0;
  int32_t prevPowered = 0;
  uint16_t prevAutoflightMode = 0;
  uint8_t showMissedApproach = 0;
  uint8_t holdEntryState = 0;
  int32_t efisSelector[2] = {};
  int16_t legsCentreLine[2] = {1, 1};  // the legs page's centre line of each side
  int16_t legsCentrePage[2] = {1, 1};
  uint8_t redrawRequest = 0;  // set by CDU pages
  uint16_t fixSetSelector = 0;
  float turnRate = 0;         // deg/s
  float turnRadius = -1.0f;   // NM; -1 no turn
  float rejoinLat = -999.0f;  // deg, the lateral offset's rejoin point
  float rejoinLon = -999.0f;
  uint8_t options[4] =
      {};  // turns on active routes only, special-prefix symbol, conditional symbol, missed approach
  uint8_t perfValuesSet = 0;       // the performance page values that allow drawn turns are set
  uint8_t fixPointsPublished = 0;  // set when a fix point is written; the fix page takes it back
  float interceptTimer = 0;        // s
  // The lateral offset last drawn: its legs, distance, start and end names.
  Ref32<FlightPlanLeg> offsetStartLeg;
  Ref32<FlightPlanLeg> offsetEndLeg;
  float offsetDistance = -999.0f;  // NM
  char offsetStartName[8] = {};
  char offsetEndName[8] = {};
};
constexpr int kOptionTurnsActiveOnly = 0;
constexpr int kOptionPrefixSymbol = 1;
constexpr int kOptionConditionalSymbol = 2;
constexpr int kOptionShowMissed = 3;
