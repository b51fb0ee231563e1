#pragma once
// Contract of the FMC's published block (module-data slot 27). The flight
// control, thrust-management and stall-warning computers, the aircraft and
// panel models, the inertial reference units, the instructor station and the
// display electronics read it by field at fixed positions from its first byte.
// Fields carry the names their writers' and readers' descriptions give them;
// the few no one names yet are named after their writer and position.
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

constexpr int32_t kFmcNoTime = -1;

// Vertical guidance's codes, a contract with the flight-control computers
// (pitch request, capture state, annunciation) and the thrust-management
// computer (thrust request, pitch request).
enum FmcVnavPitchRequest : uint8_t {
  kVnavPitchNone = 0,
  kVnavPitchSpeed = 1,  // speed on pitch: the elevator holds the target speed
  kVnavPitchPath = 2,   // vertical speed: altitude capture or hold, descent path, fixed-rate descent
};
enum FmcVnavThrustRequest : uint8_t {
  kVnavThrustNone = 0,
  kVnavThrustSpeed = 1,   // the autothrottle holds the target speed
  kVnavThrustIdle = 5,    // idle (speed descent) or path thrust
  kVnavThrustClimb = 15,  // the climb thrust limit
};
enum FmcVnavCaptureState : uint8_t {
  kVnavCaptureNone = 0,
  kVnavCapturingMcp = 1,  // capturing the MCP altitude
  kVnavAtMcp = 2,         // within 50 ft of the MCP altitude
};
// The thrust-limit modes (thrustModeSelected, thrustModeActive, climbSubMode).
enum FmcThrustLimitMode : uint8_t {
  kLimitModeNone = 0,
  kLimitModeTakeoff = 1,
  kLimitModeTakeoffDerate1 = 2,
  kLimitModeTakeoffDerate2 = 3,
  kLimitModeGoAround = 4,
  kLimitModeContinuous = 5,
  kLimitModeCruise = 6,
  kLimitModeClimb = 7,
  kLimitModeClimbDerate1 = 8,
  kLimitModeClimbDerate2 = 9,
  kLimitModeAutomatic = 10,  // selected only
  kLimitModeFixedDerate = 12,
};
inline bool IsTakeoffLimitMode(uint8_t mode) {
  return mode >= kLimitModeTakeoff && mode <= kLimitModeTakeoffDerate2;
}
// The vertical annunciation.
enum FmcVnavAnnunciation : int32_t {
  kVnavAnnNone = 0,
  kVnavAnnAltitudeHold = 1,     // holding the target altitude (within 50 ft)
  kVnavAnnAltitudeCapture = 2,  // capturing it
  kVnavAnnSpeed = 3,            // speed on pitch with climb thrust or the speed held by thrust
  kVnavAnnSpeedIdle = 4,        // speed on pitch at idle thrust (speed descent)
  kVnavAnnLevelFirst = 5,       // level first above the MCP altitude, or the -1000 ft/min descent
  kVnavAnnPath = 6,             // on the descent path
};

#pragma pack(push, 1)

// The two buffer records at the head of the block.
struct FmcOutputBuffer {
  double value1;
  double value2;
  uint8_t data[800];
  int32_t count;

  int Snap();
};
static_assert(sizeof(FmcOutputBuffer) == 820);

// The seven settings of CDU page 58, kept inside the block.
struct FmcPage58Settings {
  float values[3];
  int32_t ints[4];
};
static_assert(sizeof(FmcPage58Settings) == 28);

// A nearby VHF navaid as the displays draw it.
struct FmcNearbyNavaid {
  uint8_t classCode;
  float latitude;   // deg
  float longitude;  // deg
  char ident[6];
  char classText[3];

  int Snap();
};
static_assert(sizeof(FmcNearbyNavaid) == 18);

struct FmcNearbyAirport {
  float latitude;   // deg
  float longitude;  // deg
  char ident[6];

  int Snap();
};
static_assert(sizeof(FmcNearbyAirport) == 14);

struct FmcFlaggedAirport {
  FmcNearbyAirport airport;
  uint8_t flag;

  int Snap();
};
static_assert(sizeof(FmcFlaggedAirport) == 15);

// Origin or destination of a route for the map.
struct FmcRunwayRecord {
  float latitude;   // deg; -999 none
  float longitude;  // deg; -999 none
  float course;     // deg; -999 none
  float length;     // display units; 1 for an airport without runway, 0 none
  char runwayName[6];
  char airportIdent[6];
  uint8_t airportOnly;

  int Snap();
};
static_assert(sizeof(FmcRunwayRecord) == 29);

// One entry of a route image (FmcMapRoute: 130 of them).
struct FmcMapRouteEntry {
  uint8_t routeStatus;
  float point1Lat;     // deg; -999 none
  float point1Lon;     // deg
  float point2Lat;     // deg
  float point2Lon;     // deg
  float course1;       // deg
  float course2;       // deg
  float turnRadius;    // NM or hold value; -1 none
  uint8_t turnLetter;  // 'L', 'R', 'E' or 0
  uint8_t pathCode;
  uint8_t pathCode2;
  uint8_t legFlags;
  uint8_t fixSymbol;
  float fixLat;  // deg
  float fixLon;  // deg
  char fixIdent[8];
  float altitude1;  // ft; -10000 none
  float altitude2;  // ft; -10000 none
  uint8_t altitudeType;
  float reserved59;
  float predictedTime;  // s

  int Snap();
};
static_assert(sizeof(FmcMapRouteEntry) == 67);
constexpr int kFmcMapRouteEntries = 130;
constexpr int kFmcRouteImages = 5;

struct FmcNearbyWaypoint {
  float latitude;   // deg
  float longitude;  // deg
  char ident[8];

  int Snap();
};
static_assert(sizeof(FmcNearbyWaypoint) == 16);

struct FmcPointEntry {
  uint8_t code;
  float latitude;   // deg
  float longitude;  // deg
  char ident[8];

  int Snap();
};
static_assert(sizeof(FmcPointEntry) == 17);

// A fix of the fix page as the displays draw it.
struct FmcFixPoint {
  char ident[6];
  float latitude;   // deg
  float longitude;  // deg
  uint8_t code;
  float values1[4];  // -999 none
  float values2[4];  // -1 none
  uint8_t codes[4];

  int Snap();
};
static_assert(sizeof(FmcFixPoint) == 51);

// A navaid as the displays and pages show it: the auto-tuned DME or the
// navaid tuned on a navigation control panel. The spare fields belong to
// nobody and keep their contents.
struct FmcStationRecord {
  char ident[8];
  uint8_t tuningLetter;  // 'A' automatic, 'M' manual
  float spare9;
  float frequency;  // MHz
  char classText[6];
  float latitude;   // deg; -999 none
  float longitude;  // deg; -999 none
  float spare31[2];
  float latitude2;    // deg, the second position (an ILS's glide-slope end); -999 none
  float longitude2;   // deg
  float course;       // deg, an ILS's localizer course; -999 none
  float navaidValue;  // 1 a VHF navaid, 0 an ILS or none
  float magVar;       // deg; -999 none
  uint8_t spare59;

  int Snap();
};
static_assert(sizeof(FmcStationRecord) == 60);
static_assert(offsetof(FmcStationRecord, frequency) == 13);
static_assert(offsetof(FmcStationRecord, latitude) == 23);
static_assert(offsetof(FmcStationRecord, latitude2) == 39);
static_assert(offsetof(FmcStationRecord, magVar) == 55);
using NavaidDisplayRecord = FmcStationRecord;

struct FmcOutputBlock {
  FmcOutputBuffer unusedBuffers[2];  // written and read by nothing
  FmcPage58Settings page58Settings;  // settings of CDU page 58; set by initialisation
  int32_t timeHhmm;                  // FMC clock, hour x 100 + minute
  int16_t elapsedTime;               // min since elapsedStart
  float displayValueA;               // owned by the CDU pages
  float displayValueB;               // owned by the CDU pages
  int16_t displayWordA;              // owned by the CDU pages; -1 after initialisation
  int32_t fmcRunning;                // 1 while the FMC is up and not failed
  int32_t displayWordB;              // 0 at the start of every update
  uint8_t display1692;
  uint8_t displayFlagA;
  double mapCentreLat[2];                 // deg, the centre of each side's map (route update)
  double mapCentreLon[2];                 // deg
  uint8_t displayFlags[10];               // owned by the CDU pages
  FmcNearbyNavaid nearbyNavaids[50];      // route update
  FmcNearbyNavaid navaidList2636[20];     // route update
  FmcNearbyAirport nearbyAirports[50];    // route update
  FmcFlaggedAirport airportList3696[50];  // route update
  uint8_t displayFlagsB[2];
  FmcRunwayRecord route1Runways[6];  // origin, destination, four empty
  FmcRunwayRecord route2Runways[6];
  FmcRunwayRecord activeRunways[6];
  int16_t routeImageCounts[5];  // entries of each route image
  uint8_t routeImageFlags[3];
  FmcMapRouteEntry routeImages[5][130];    // active route, route 1, route 2, offset, intercept
  uint8_t displayFlagsC[5];                // route-update flags
  FmcNearbyWaypoint nearbyWaypoints[100];  // route update
  FmcPointEntry pointList50138[130];       // route update
  FmcPointEntry pointList52348[10];        // route update
  FmcFixPoint fixPoints[4];                // fix page points
  float rangeToAltitude;                   // NM; -1 none
  float guidance52726[2];
  uint8_t guidanceFlags52734[4];
  union {
    float guidance52738[7];  // the fourth read by the flight-control computers
    struct {
      float guidance52738a[2];
      float approachRefSpeed;  // kt, the reference speed chosen on the approach reference page; -999 none
      float guidance52750[4];
    };
  };
  int32_t guidanceWord52766;
  float refSpeed;             // kt, the last reference speed: the flaps-up manoeuvre speed
  float minSpeedB;            // kt, the scaled minimum speed
  int32_t rotationSpeed;      // kt; below 1 while none is computed; read by the aerodynamic model
  int32_t v2Entry;            // kt, V2 entered on the takeoff page; -999 none
  int32_t v1Entry;            // kt, V1 entered on the takeoff page; -999 none
  float minSpeedA;            // kt, the minimum speed published while airborne
  float takeoffTrim;          // units, the take-off stabilizer trim; -999 none; read by a panel model
  uint8_t speedMarkCodes[3];  // speed-tape mark codes
  float speedMarkSpeeds[3];   // kt; the first read by the flight-control computers
  float output52813;
  uint8_t groundSpeedFlag;
  double output52818[2];
  int32_t perfSpeeds[14];  // kt, the reference speeds in their order (FmcReferenceSpeeds)
  float originLat;         // deg
  float originLon;         // deg
  float originMagVar;      // deg
  float guidance52902[2];  // -999 after every update
  float refRunwayLat;      // deg
  float refRunwayLon;      // deg
  float refRunwayValue2;   // deg, magnetic course
  int32_t positionWord;    // position solution
  // The position-initialisation entry the inertial reference units take.
  union {
    uint8_t positionFlags52926[2];  // the snapshot record's two bytes
    struct {
      int8_t irsPositionSet;  // above 0 while an entry is offered
      uint8_t positionFlag52927;
    };
  };
  union {
    float position52928[2];
    struct {
      float irsLatitude;   // deg; -999 none
      float irsLongitude;  // deg; -999 none
    };
  };
  uint8_t irsHeadingSet[3];  // set together when a heading is entered
  float irsHeading;          // deg; -999 none
  union {
    uint8_t guidanceFlags52943[3];  // the snapshot record's three bytes
    struct {
      int8_t takeoffFlap;  // deg, of the take-off reference page; below 1 none; read by the lever models
      uint8_t guidanceFlag52944;
      int8_t landingFlap;  // deg, the approach flaps; read by the lever models and the display electronics
    };
  };
  int32_t guidanceWords52946[2];
  uint8_t guidanceFlag52954;
  FmcStationRecord tunedDme[2];  // the auto-tuned DME, left and right (position solution)
  float fmcHeading;              // deg, not in snapshots (position solution)
  uint8_t unsaved53079[116];     // not in snapshots
  FmcStationRecord tunedNav[2];  // the navaid of each navigation control panel (position solution)
  FmcStationRecord stations53315[2];
  FmcStationRecord station53435[1];
  uint8_t display53495[2];
  uint8_t display53497;
  uint8_t arrivalSide;    // 1 past the route fraction
  char depRunwayName[8];  // active plan, empty when none
  char arrRunwayName[8];
  char arrAirportIdent[8];
  uint8_t vnavWaitingForPredictions;
  union {
    uint8_t autoflightFlags53524[2];  // the two requests below
    struct {
      uint8_t vnavThrustModeRequest;  // FmcVnavThrustRequest
      uint8_t vnavPitchModeRequest;   // FmcVnavPitchRequest
    };
  };
  uint8_t vnavValid;
  uint8_t vnavVerticalSpeedValid;
  uint8_t lnavEngaged;
  float vnavTargetSpeed;      // kt, or a Mach number; -999 none
  float vnavVerticalSpeed;    // ft/min; -99999 none
  float lnavSteeringCommand;  // deg/s, positive right
  uint8_t autoflightFlags53541[2];
  uint32_t autoflight53543;
  uint8_t vnavDeviationValid;
  float vnavDeviation;       // ft
  uint8_t vnavPhaseOut;      // vertical guidance's flight phase
  uint8_t vnavCaptureState;  // FmcVnavCaptureState; read by the display electronics
  int32_t vnavAnnunciation;  // FmcVnavAnnunciation
  uint32_t vnavPathActive;   // a descent path or fixed-rate descent is flown
  float fmcLat;              // deg, the FMC present position; -999 none (position solution)
  float fmcLon;              // deg
  double fmcLatD;            // deg, the same position in double precision
  double fmcLonD;            // deg
  float magneticVariation;   // deg, of the published courses
  float envValueOut;
  float refElevation;        // ft
  uint8_t refElevationSet;   // one frame
  float transitionAltitude;  // ft, read by the display electronics
  float bankLimitDefault;    // deg
  union {
    uint8_t output53607;
    uint8_t fmcMessage;  // an FMC message is shown on a CDU (its MSG lamp); read by the display electronics
  };
  uint8_t reductionCrossed;  // thrust reduction or acceleration height crossed; read by the thrust-management
                             // computer
  char activeWaypointName[8];
  float activeWaypointDistance;  // NM
  int32_t activeWaypointTime;    // the active leg's predicted time
  float activeLegCourses[2];     // deg, the entered course and the course at the fix
  float predPoint0Lat;           // deg
  float predPoint0Lon;           // deg
  float predPoint0Value;
  float predPoint1Lat;               // deg
  float predPoint1Lon;               // deg
  float routePredictionOutputA[50];  // the first: the step point's latitude, deg
  float routePredictionOutputB[50];  // the first: the step point's longitude, deg
  float predPoint8Lat;               // deg
  float predPoint8Lon;               // deg
  float predKind2Lat;                // deg
  float predKind2Lon;                // deg
  float predKind1Lat;                // deg
  float predKind1Lon;                // deg
  float output54077[3][50];
  uint8_t guidanceFlag54677;
  float output54678[4][2];
  uint8_t guidanceFlag54710;
  float output54711[4][2];
  uint8_t guidance54743;
  float guidance54744[2];
  float guidance54752[2];
  uint8_t guidance54760;
  int32_t guidance54761;
  uint8_t crossTrackValid;
  float crossTrackError;  // NM; -99999 none
  uint8_t activeWptValid;
  float activeWptLat;        // deg
  float activeWptLon;        // deg
  float activeLegMagCourse;  // deg magnetic
  float activeWptMagVar;     // deg
  float activeWptAltitude;   // ft
  float activeWptSpeed;      // kt
  float activeWptPredValue;
  float activeLegDistance;     // NM
  uint8_t thrustModeSelected;  // FmcThrustLimitMode selected (or automatic)
  uint8_t thrustModeActive;    // FmcThrustLimitMode active; read by the thrust-management computer
  uint8_t climbSubMode;        // FmcThrustLimitMode: the climb or one of its derates
  uint8_t guidanceFlag54806;
  float thrustRefTemperature;  // deg C, the selected (assumed) temperature; -99999 none; read by the displays
  // N1 limits, percent, per engine; the continuous and the active limit are
  // read by the thrust-management computer.
  float takeoffN1[2];
  float takeoffN1Plain[2];
  float takeoffN1Derate1[2];
  float takeoffN1Derate2[2];
  float climbN1[2];
  float climbN1Derate1[2];
  float climbN1Derate2[2];
  float cruiseN1[2];
  float continuousN1[2];
  float spareN1[2];
  float goAroundN1[2];
  float weightN1[2];
  float activeN1Limit[2];
  float fixedDerateN1[2];
  uint32_t thrustModeWord;
  uint8_t assumedTempActive[3];  // per take-off rating
  float guidance54930;
  uint8_t guidance54934;
  float guidance54935;
  uint8_t guidance54939;
  float guidance54940;
  uint8_t guidance54944;
  float guidance54945[8];
  union {
    float guidance54977[5];  // the snapshot record's five floats
    struct {
      float guidance54977to54985[3];
      float vnavTargetAltitude;  // ft; -10000 none; read by autoflight
      float vnavCruiseAltitude;  // ft, the cruise altitude in use; read by autoflight
    };
  };
  uint8_t guidanceFlag54997;
  uint8_t guidanceFlag54998;  // read by the display electronics
  uint8_t waypointAlert;      // one frame
  uint8_t guidanceFlag55000;  // read by the thrust-management computer
  float output55001[5];
  float landingElevation;  // ft
  float output55025[2];
  int32_t output55033;
  uint32_t output55037;
  float pageValueOut;  // 1000 lb, the gross weight of pages 2 and 43; read by the stall-warning computers
  int32_t output55045;
  uint8_t vnavFlagOut;  // read by the display electronics
  // Snapshot record: every field but the 120 unsaved bytes, in the record's
  // own order (see docs/snapshots.md).
  int Snap();
};
static_assert(sizeof(FmcOutputBlock) == 55050);
static_assert(offsetof(FmcOutputBlock, unusedBuffers) == 0);
static_assert(offsetof(FmcOutputBlock, page58Settings) == 1640);
static_assert(offsetof(FmcOutputBlock, timeHhmm) == 1668);
static_assert(offsetof(FmcOutputBlock, elapsedTime) == 1672);
static_assert(offsetof(FmcOutputBlock, displayValueA) == 1674);
static_assert(offsetof(FmcOutputBlock, displayValueB) == 1678);
static_assert(offsetof(FmcOutputBlock, displayWordA) == 1682);
static_assert(offsetof(FmcOutputBlock, fmcRunning) == 1684);
static_assert(offsetof(FmcOutputBlock, displayWordB) == 1688);
static_assert(offsetof(FmcOutputBlock, display1692) == 1692);
static_assert(offsetof(FmcOutputBlock, displayFlagA) == 1693);
static_assert(offsetof(FmcOutputBlock, mapCentreLat) == 1694);
static_assert(offsetof(FmcOutputBlock, mapCentreLon) == 1710);
static_assert(offsetof(FmcOutputBlock, displayFlags) == 1726);
static_assert(offsetof(FmcOutputBlock, nearbyNavaids) == 1736);
static_assert(offsetof(FmcOutputBlock, navaidList2636) == 2636);
static_assert(offsetof(FmcOutputBlock, nearbyAirports) == 2996);
static_assert(offsetof(FmcOutputBlock, airportList3696) == 3696);
static_assert(offsetof(FmcOutputBlock, displayFlagsB) == 4446);
static_assert(offsetof(FmcOutputBlock, route1Runways) == 4448);
static_assert(offsetof(FmcOutputBlock, route2Runways) == 4622);
static_assert(offsetof(FmcOutputBlock, activeRunways) == 4796);
static_assert(offsetof(FmcOutputBlock, routeImageCounts) == 4970);
static_assert(offsetof(FmcOutputBlock, routeImageFlags) == 4980);
static_assert(offsetof(FmcOutputBlock, routeImages) == 4983);
static_assert(offsetof(FmcOutputBlock, displayFlagsC) == 48533);
static_assert(offsetof(FmcOutputBlock, nearbyWaypoints) == 48538);
static_assert(offsetof(FmcOutputBlock, pointList50138) == 50138);
static_assert(offsetof(FmcOutputBlock, pointList52348) == 52348);
static_assert(offsetof(FmcOutputBlock, fixPoints) == 52518);
static_assert(offsetof(FmcOutputBlock, rangeToAltitude) == 52722);
static_assert(offsetof(FmcOutputBlock, guidance52726) == 52726);
static_assert(offsetof(FmcOutputBlock, guidanceFlags52734) == 52734);
static_assert(offsetof(FmcOutputBlock, guidance52738) == 52738);
static_assert(offsetof(FmcOutputBlock, guidanceWord52766) == 52766);
static_assert(offsetof(FmcOutputBlock, refSpeed) == 52770);
static_assert(offsetof(FmcOutputBlock, minSpeedB) == 52774);
static_assert(offsetof(FmcOutputBlock, rotationSpeed) == 52778);
static_assert(offsetof(FmcOutputBlock, v2Entry) == 52782);
static_assert(offsetof(FmcOutputBlock, v1Entry) == 52786);
static_assert(offsetof(FmcOutputBlock, minSpeedA) == 52790);
static_assert(offsetof(FmcOutputBlock, takeoffTrim) == 52794);
static_assert(offsetof(FmcOutputBlock, speedMarkCodes) == 52798);
static_assert(offsetof(FmcOutputBlock, speedMarkSpeeds) == 52801);
static_assert(offsetof(FmcOutputBlock, output52813) == 52813);
static_assert(offsetof(FmcOutputBlock, groundSpeedFlag) == 52817);
static_assert(offsetof(FmcOutputBlock, output52818) == 52818);
static_assert(offsetof(FmcOutputBlock, perfSpeeds) == 52834);
static_assert(offsetof(FmcOutputBlock, originLat) == 52890);
static_assert(offsetof(FmcOutputBlock, originLon) == 52894);
static_assert(offsetof(FmcOutputBlock, originMagVar) == 52898);
static_assert(offsetof(FmcOutputBlock, guidance52902) == 52902);
static_assert(offsetof(FmcOutputBlock, refRunwayLat) == 52910);
static_assert(offsetof(FmcOutputBlock, refRunwayLon) == 52914);
static_assert(offsetof(FmcOutputBlock, refRunwayValue2) == 52918);
static_assert(offsetof(FmcOutputBlock, positionWord) == 52922);
static_assert(offsetof(FmcOutputBlock, irsPositionSet) == 52926);
static_assert(offsetof(FmcOutputBlock, irsLatitude) == 52928);
static_assert(offsetof(FmcOutputBlock, irsLongitude) == 52932);
static_assert(offsetof(FmcOutputBlock, irsHeadingSet) == 52936);
static_assert(offsetof(FmcOutputBlock, irsHeading) == 52939);
static_assert(offsetof(FmcOutputBlock, guidanceFlags52943) == 52943);
static_assert(offsetof(FmcOutputBlock, guidanceWords52946) == 52946);
static_assert(offsetof(FmcOutputBlock, guidanceFlag52954) == 52954);
static_assert(offsetof(FmcOutputBlock, tunedDme) == 52955);
static_assert(offsetof(FmcOutputBlock, fmcHeading) == 53075);
static_assert(offsetof(FmcOutputBlock, tunedNav) == 53195);
static_assert(offsetof(FmcOutputBlock, stations53315) == 53315);
static_assert(offsetof(FmcOutputBlock, station53435) == 53435);
static_assert(offsetof(FmcOutputBlock, display53495) == 53495);
static_assert(offsetof(FmcOutputBlock, display53497) == 53497);
static_assert(offsetof(FmcOutputBlock, arrivalSide) == 53498);
static_assert(offsetof(FmcOutputBlock, depRunwayName) == 53499);
static_assert(offsetof(FmcOutputBlock, arrRunwayName) == 53507);
static_assert(offsetof(FmcOutputBlock, arrAirportIdent) == 53515);
static_assert(offsetof(FmcOutputBlock, vnavWaitingForPredictions) == 53523);
static_assert(offsetof(FmcOutputBlock, vnavThrustModeRequest) == 53524);
static_assert(offsetof(FmcOutputBlock, vnavPitchModeRequest) == 53525);
static_assert(offsetof(FmcOutputBlock, vnavValid) == 53526);
static_assert(offsetof(FmcOutputBlock, vnavVerticalSpeedValid) == 53527);
static_assert(offsetof(FmcOutputBlock, lnavEngaged) == 53528);
static_assert(offsetof(FmcOutputBlock, vnavTargetSpeed) == 53529);
static_assert(offsetof(FmcOutputBlock, vnavVerticalSpeed) == 53533);
static_assert(offsetof(FmcOutputBlock, lnavSteeringCommand) == 53537);
static_assert(offsetof(FmcOutputBlock, autoflightFlags53541) == 53541);
static_assert(offsetof(FmcOutputBlock, autoflight53543) == 53543);
static_assert(offsetof(FmcOutputBlock, vnavDeviationValid) == 53547);
static_assert(offsetof(FmcOutputBlock, vnavDeviation) == 53548);
static_assert(offsetof(FmcOutputBlock, vnavPhaseOut) == 53552);
static_assert(offsetof(FmcOutputBlock, vnavCaptureState) == 53553);
static_assert(offsetof(FmcOutputBlock, vnavAnnunciation) == 53554);
static_assert(offsetof(FmcOutputBlock, vnavPathActive) == 53558);
static_assert(offsetof(FmcOutputBlock, fmcLat) == 53562);
static_assert(offsetof(FmcOutputBlock, fmcLon) == 53566);
static_assert(offsetof(FmcOutputBlock, fmcLatD) == 53570);
static_assert(offsetof(FmcOutputBlock, fmcLonD) == 53578);
static_assert(offsetof(FmcOutputBlock, magneticVariation) == 53586);
static_assert(offsetof(FmcOutputBlock, envValueOut) == 53590);
static_assert(offsetof(FmcOutputBlock, refElevation) == 53594);
static_assert(offsetof(FmcOutputBlock, refElevationSet) == 53598);
static_assert(offsetof(FmcOutputBlock, transitionAltitude) == 53599);
static_assert(offsetof(FmcOutputBlock, bankLimitDefault) == 53603);
static_assert(offsetof(FmcOutputBlock, output53607) == 53607);
static_assert(offsetof(FmcOutputBlock, reductionCrossed) == 53608);
static_assert(offsetof(FmcOutputBlock, activeWaypointName) == 53609);
static_assert(offsetof(FmcOutputBlock, activeWaypointDistance) == 53617);
static_assert(offsetof(FmcOutputBlock, activeWaypointTime) == 53621);
static_assert(offsetof(FmcOutputBlock, activeLegCourses) == 53625);
static_assert(offsetof(FmcOutputBlock, predPoint0Lat) == 53633);
static_assert(offsetof(FmcOutputBlock, predPoint0Lon) == 53637);
static_assert(offsetof(FmcOutputBlock, predPoint0Value) == 53641);
static_assert(offsetof(FmcOutputBlock, predPoint1Lat) == 53645);
static_assert(offsetof(FmcOutputBlock, predPoint1Lon) == 53649);
static_assert(offsetof(FmcOutputBlock, routePredictionOutputA) == 53653);
static_assert(offsetof(FmcOutputBlock, routePredictionOutputB) == 53853);
static_assert(offsetof(FmcOutputBlock, predPoint8Lat) == 54053);
static_assert(offsetof(FmcOutputBlock, predPoint8Lon) == 54057);
static_assert(offsetof(FmcOutputBlock, predKind2Lat) == 54061);
static_assert(offsetof(FmcOutputBlock, predKind2Lon) == 54065);
static_assert(offsetof(FmcOutputBlock, predKind1Lat) == 54069);
static_assert(offsetof(FmcOutputBlock, predKind1Lon) == 54073);
static_assert(offsetof(FmcOutputBlock, output54077) == 54077);
static_assert(offsetof(FmcOutputBlock, guidanceFlag54677) == 54677);
static_assert(offsetof(FmcOutputBlock, output54678) == 54678);
static_assert(offsetof(FmcOutputBlock, guidanceFlag54710) == 54710);
static_assert(offsetof(FmcOutputBlock, output54711) == 54711);
static_assert(offsetof(FmcOutputBlock, guidance54743) == 54743);
static_assert(offsetof(FmcOutputBlock, guidance54744) == 54744);
static_assert(offsetof(FmcOutputBlock, guidance54752) == 54752);
static_assert(offsetof(FmcOutputBlock, guidance54760) == 54760);
static_assert(offsetof(FmcOutputBlock, guidance54761) == 54761);
static_assert(offsetof(FmcOutputBlock, crossTrackValid) == 54765);
static_assert(offsetof(FmcOutputBlock, crossTrackError) == 54766);
static_assert(offsetof(FmcOutputBlock, activeWptValid) == 54770);
static_assert(offsetof(FmcOutputBlock, activeWptLat) == 54771);
static_assert(offsetof(FmcOutputBlock, activeWptLon) == 54775);
static_assert(offsetof(FmcOutputBlock, activeLegMagCourse) == 54779);
static_assert(offsetof(FmcOutputBlock, activeWptMagVar) == 54783);
static_assert(offsetof(FmcOutputBlock, activeWptAltitude) == 54787);
static_assert(offsetof(FmcOutputBlock, activeWptSpeed) == 54791);
static_assert(offsetof(FmcOutputBlock, activeWptPredValue) == 54795);
static_assert(offsetof(FmcOutputBlock, activeLegDistance) == 54799);
static_assert(offsetof(FmcOutputBlock, thrustModeSelected) == 54803);
static_assert(offsetof(FmcOutputBlock, thrustModeActive) == 54804);
static_assert(offsetof(FmcOutputBlock, thrustRefTemperature) == 54807);
static_assert(offsetof(FmcOutputBlock, takeoffN1) == 54811);
static_assert(offsetof(FmcOutputBlock, continuousN1) == 54875);
static_assert(offsetof(FmcOutputBlock, activeN1Limit) == 54907);
static_assert(offsetof(FmcOutputBlock, thrustModeWord) == 54923);
static_assert(offsetof(FmcOutputBlock, assumedTempActive) == 54927);
static_assert(offsetof(FmcOutputBlock, guidance54930) == 54930);
static_assert(offsetof(FmcOutputBlock, guidance54934) == 54934);
static_assert(offsetof(FmcOutputBlock, guidance54935) == 54935);
static_assert(offsetof(FmcOutputBlock, guidance54939) == 54939);
static_assert(offsetof(FmcOutputBlock, guidance54940) == 54940);
static_assert(offsetof(FmcOutputBlock, guidance54944) == 54944);
static_assert(offsetof(FmcOutputBlock, guidance54945) == 54945);
static_assert(offsetof(FmcOutputBlock, guidance54977) == 54977);
static_assert(offsetof(FmcOutputBlock, vnavTargetAltitude) == 54989);
static_assert(offsetof(FmcOutputBlock, vnavCruiseAltitude) == 54993);
static_assert(offsetof(FmcOutputBlock, guidanceFlag54997) == 54997);
static_assert(offsetof(FmcOutputBlock, guidanceFlag54998) == 54998);
static_assert(offsetof(FmcOutputBlock, waypointAlert) == 54999);
static_assert(offsetof(FmcOutputBlock, guidanceFlag55000) == 55000);
static_assert(offsetof(FmcOutputBlock, output55001) == 55001);
static_assert(offsetof(FmcOutputBlock, landingElevation) == 55021);
static_assert(offsetof(FmcOutputBlock, output55025) == 55025);
static_assert(offsetof(FmcOutputBlock, output55033) == 55033);
static_assert(offsetof(FmcOutputBlock, output55037) == 55037);
static_assert(offsetof(FmcOutputBlock, pageValueOut) == 55041);
static_assert(offsetof(FmcOutputBlock, output55045) == 55045);
static_assert(offsetof(FmcOutputBlock, vnavFlagOut) == 55049);
static_assert(offsetof(FmcOutputBlock, takeoffFlap) == 52943);
static_assert(offsetof(FmcOutputBlock, approachRefSpeed) == 52746);
static_assert(offsetof(FmcOutputBlock, fmcMessage) == 53607);
static_assert(offsetof(FmcOutputBlock, landingFlap) == 52945);

#pragma pack(pop)

template <>
struct ModuleSlot<kSlotCSFMFMC> {
  using Output = FmcOutputBlock;
};

// The left CDU page engine's output block, which the FMC keeps inside itself
// beside the block above: the CDU panel model copies its display stream every
// frame. Null while the program has no FMC.
struct CduOutputBlock;
const CduOutputBlock* FmcLeftCduOutput();
