#pragma once
// Navigation records: byte-packed, fixed-size images shared by the binary
// database files and every reader. Fields that point at other records are
// Ref32 arena offsets into the store (see store.h); resolve them through
// NdbStore::Get. Positions in degrees (north/east positive), -200 when missing;
// optional floats -999 when absent.
#include <cstddef>
#include <cstdint>

#include "exec/ref32.h"

// Byte 0 of every record that has a kind.
enum NdbRecordKind : uint8_t {
  kNdbDeparture = 1,
  kNdbArrival = 2,
  kNdbApproach = 3,
  kNdbDepartureC = 11,  // the 'C' variant of the file
  kNdbArrivalC = 12,
  kNdbApproachC = 13,
  kNdbAirport = 'A',
  kNdbAdf = 'B',
  kNdbCompanyRoute = 'C',
  kNdbVhf = 'D',
  kNdbWaypoint = 'E',
  kNdbRunway = 'G',
  kNdbHold = 'H',
  kNdbIls = 'I',
  kNdbAirway = 'R',
  kNdbGate = 'X',
  kNdbTransition = 'q',
};

// Failure bits of the status byte (offset 17 of ILS, VHF and ADF records).
constexpr uint8_t kNdbIlsFailed = 0x08;
constexpr uint8_t kNdbIlsSecondFailed = 0x10;
constexpr uint8_t kNdbVhfFailed = 0x08;
constexpr uint8_t kNdbDmeFailed = 0x20;
constexpr uint8_t kNdbAdfFailed = 0x40;

constexpr float kNdbMissingPosition = -200.0f;
constexpr float kNdbNoValue = -999.0f;

#pragma pack(push, 1)

// The common head of every record with a kind byte; the target type of
// references that may name records of several kinds (airway and leg fixes).
struct NdbRecord {
  uint8_t kind;
  char ident[8];    // identifier or name, zero-terminated within 8 bytes
  float latitude;   // deg
  float longitude;  // deg
};
static_assert(sizeof(NdbRecord) == 17);

struct NdbGate;
struct NdbRunway;
struct NdbIls;
struct NdbProcedure;
struct NdbWaypoint;

struct NdbAirport {
  uint8_t kind;     // 'A'
  char ident[8];    // up to 4 characters
  float latitude;   // deg
  float longitude;  // deg
  uint8_t unused17;
  uint32_t nearbyDistance;  // NM, written by the nearby pass
  char region[3];           // 3 characters, or 2 and a zero
  float magVar;             // deg
  float elevation;          // ft
  float value2;
  float value3;
  float value4;
  uint8_t unused45[4];
  uint32_t gateCount;
  Ref32<NdbGate> gates;
  uint32_t runwayCount;
  Ref32<NdbRunway> runways;
  uint32_t departureCount;  // low 16 bits used by the procedure finder
  Ref32<NdbProcedure> departures;
  uint32_t arrivalCount;
  Ref32<NdbProcedure> arrivals;
  uint32_t approachCount;
  Ref32<NdbProcedure> approaches;
  uint32_t ilsCount;
  Ref32<NdbIls> ils;
  uint32_t terminalCount;
  Ref32<Ref32<NdbWaypoint>> terminals;  // array of references to waypoints
};
static_assert(sizeof(NdbAirport) == 105);
static_assert(offsetof(NdbAirport, nearbyDistance) == 18);
static_assert(offsetof(NdbAirport, region) == 22);
static_assert(offsetof(NdbAirport, gateCount) == 49);
static_assert(offsetof(NdbAirport, departureCount) == 65);
static_assert(offsetof(NdbAirport, terminals) == 101);
static_assert(offsetof(NdbAirport, magVar) == 25);
static_assert(offsetof(NdbAirport, elevation) == 29);
static_assert(offsetof(NdbAirport, value2) == 33);
static_assert(offsetof(NdbAirport, runwayCount) == 57);
static_assert(offsetof(NdbAirport, arrivals) == 77);
static_assert(offsetof(NdbAirport, approaches) == 85);
static_assert(offsetof(NdbAirport, ilsCount) == 89);
static_assert(offsetof(NdbAirport, terminalCount) == 97);

struct NdbGate {
  uint8_t kind;     // 'X'
  char name[8];     // up to 5 characters
  float latitude;   // deg
  float longitude;  // deg
  Ref32<NdbAirport> airport;
};
static_assert(sizeof(NdbGate) == 21);
static_assert(offsetof(NdbGate, airport) == 17);

struct NdbRunway {
  uint8_t kind;     // 'G'
  char name[8];     // "RW" and the designator, up to 5 characters
  float latitude;   // deg
  float longitude;  // deg
  uint8_t unused17;
  float length;     // as the file gives it
  float course;     // deg magnetic
  float elevation;  // ft
  int16_t value4;   // -1
  int16_t value5;   // default -1
  int16_t value6;   // default -1
  float value7;     // default -999
  Ref32<NdbAirport> airport;
};
static_assert(sizeof(NdbRunway) == 44);
static_assert(offsetof(NdbRunway, value4) == 30);
static_assert(offsetof(NdbRunway, length) == 18);
static_assert(offsetof(NdbRunway, course) == 22);
static_assert(offsetof(NdbRunway, elevation) == 26);
static_assert(offsetof(NdbRunway, value7) == 36);
static_assert(offsetof(NdbRunway, airport) == 40);

struct NdbIls {
  uint8_t kind;     // 'I'
  char ident[8];    // up to 5 characters
  float latitude;   // deg
  float longitude;  // deg
  uint8_t status;   // failure bits
  uint8_t unused18[4];
  char region[3];
  float frequency;   // MHz
  char runway[6];    // up to 5 characters
  float course;      // deg magnetic
  float latitude2;   // deg
  float longitude2;  // deg
  float glideSlope;  // deg, default 3
  uint8_t unused51[4];
  float magVar;  // deg, default -999
  char code;
  float value;                // default -999
  Ref32<NdbAirport> airport;  // none in the global ILS list
};
static_assert(sizeof(NdbIls) == 68);
static_assert(offsetof(NdbIls, frequency) == 25);
static_assert(offsetof(NdbIls, magVar) == 55);
static_assert(offsetof(NdbIls, status) == 17);
static_assert(offsetof(NdbIls, region) == 22);
static_assert(offsetof(NdbIls, runway) == 29);
static_assert(offsetof(NdbIls, course) == 35);
static_assert(offsetof(NdbIls, glideSlope) == 47);
static_assert(offsetof(NdbIls, code) == 59);
static_assert(offsetof(NdbIls, value) == 60);
static_assert(offsetof(NdbIls, airport) == 64);

struct NdbVhf {
  uint8_t kind;             // 'D'
  char ident[8];            // up to 5 characters
  float latitude;           // deg
  float longitude;          // deg
  uint8_t status;           // failure bits
  uint32_t nearbyDistance;  // NM
  char region[3];
  float frequency;     // MHz
  char classText[6];   // up to 5 characters
  char secondText[5];  // exactly 5 characters, no terminator
  float dmeLatitude;   // deg
  float dmeLongitude;  // deg
  float magVar;        // deg, default -999
  float value1;        // default 0
  float value2;        // default -1
};
static_assert(sizeof(NdbVhf) == 60);
static_assert(offsetof(NdbVhf, secondText) == 35);
static_assert(offsetof(NdbVhf, magVar) == 48);
static_assert(offsetof(NdbVhf, frequency) == 25);
static_assert(offsetof(NdbVhf, classText) == 29);
static_assert(offsetof(NdbVhf, dmeLatitude) == 40);
static_assert(offsetof(NdbVhf, value2) == 56);

struct NdbAdf {
  uint8_t kind;             // 'B'
  char ident[8];            // up to 5 characters
  float latitude;           // deg
  float longitude;          // deg
  uint8_t status;           // failure bits
  uint32_t nearbyDistance;  // NM
  char region[3];
  float frequency;    // kHz (scaled on loading)
  char classText[6];  // up to 5 characters
  float magVar;       // deg, default -999
};
static_assert(sizeof(NdbAdf) == 39);
static_assert(offsetof(NdbAdf, magVar) == 35);
static_assert(offsetof(NdbAdf, frequency) == 25);
static_assert(offsetof(NdbAdf, classText) == 29);

struct NdbWaypoint {
  uint8_t kind;     // 'E'
  char ident[8];    // up to 6 characters
  float latitude;   // deg
  float longitude;  // deg
  uint8_t unused17;
  uint32_t nearbyDistance;  // NM
  char region[3];
  float magVar;   // deg, default -999
  char terminal;  // 'T' when the file names an airport, else 0
};
static_assert(sizeof(NdbWaypoint) == 30);
static_assert(offsetof(NdbWaypoint, region) == 22);
static_assert(offsetof(NdbWaypoint, magVar) == 25);
static_assert(offsetof(NdbWaypoint, terminal) == 29);

struct NdbAirway {
  uint8_t kind;  // 'R'
  char name[6];  // up to 5 characters
  uint8_t unused7[2];
  uint32_t fixCount;
  Ref32<char> fixKinds;           // fixCount letters 'D', 'B', 'E' or 'A'
  Ref32<Ref32<NdbRecord>> fixes;  // fixCount references, none when not found
};
static_assert(sizeof(NdbAirway) == 21);
static_assert(offsetof(NdbAirway, fixCount) == 9);
static_assert(offsetof(NdbAirway, fixKinds) == 13);
static_assert(offsetof(NdbAirway, fixes) == 17);

struct NdbTransition;

struct NdbProcedure {
  uint8_t kind;  // 1, 2, 3 or 11, 12, 13
  char name[7];  // up to 6 characters
  uint8_t unused8;
  uint32_t transitionCount;
  Ref32<NdbTransition> transitions;
  Ref32<NdbAirport> airport;
};
static_assert(sizeof(NdbProcedure) == 21);
static_assert(offsetof(NdbProcedure, transitionCount) == 9);
static_assert(offsetof(NdbProcedure, airport) == 17);

struct NdbProcLeg;

struct NdbTransition {
  uint8_t kind;  // 'q'
  char name[7];  // up to 6 characters
  uint8_t unused8;
  uint32_t legCount;
  char type;  // runway or en-route transition
  Ref32<NdbProcLeg> legs;
  float value1;
  float value2;
  Ref32<NdbProcedure> procedure;
};
static_assert(sizeof(NdbTransition) == 30);
static_assert(offsetof(NdbTransition, type) == 13);
static_assert(offsetof(NdbTransition, legs) == 14);
static_assert(offsetof(NdbTransition, procedure) == 26);

struct NdbProcLeg {
  uint8_t zero;
  char fixKind;  // 'D', 'B', 'G', 'A', 'E', 'P' or '_'
  Ref32<NdbRecord> fix;
  Ref32<NdbRecord> navaid;  // VHF, ADF, waypoint or ILS
  float navaidValue1;       // e.g. bearing from the navaid, deg
  float navaidValue2;       // e.g. distance from the navaid, NM
  char flags[4];            // no terminator
  uint8_t pathCode;
  char legLetter;
  char turn;
  float course;    // deg magnetic
  float distance;  // NM, or minus the time
  char altitudeDescriptor;
  float altitude1;      // ft
  float altitude2;      // ft
  float speedLimit;     // kt, 0 for none
  float approachValue;  // -999 when absent
  Ref32<NdbTransition> transition;
};
static_assert(sizeof(NdbProcLeg) == 54);
static_assert(offsetof(NdbProcLeg, flags) == 18);
static_assert(offsetof(NdbProcLeg, navaid) == 6);
static_assert(offsetof(NdbProcLeg, pathCode) == 22);
static_assert(offsetof(NdbProcLeg, course) == 25);
static_assert(offsetof(NdbProcLeg, approachValue) == 46);
static_assert(offsetof(NdbProcLeg, altitudeDescriptor) == 33);
static_assert(offsetof(NdbProcLeg, transition) == 50);

struct NdbHold {
  uint8_t kind;  // 'H'
  uint8_t unused1;
  Ref32<NdbRecord> fix;  // VHF, ADF or waypoint
  char turnGiven;        // 'Y' or '_'
  char turn;
  float course;     // deg
  char legType;     // 'T' time or 'D' distance
  float legLength;  // NM, or minus the time
  float value;
};
static_assert(sizeof(NdbHold) == 21);
static_assert(offsetof(NdbHold, fix) == 2);
static_assert(offsetof(NdbHold, course) == 8);
static_assert(offsetof(NdbHold, legType) == 12);
static_assert(offsetof(NdbHold, value) == 17);

struct NdbRouteElement {
  char kind;
  char text1[8];
  char letter;
  char text2[8];  // up to 7 characters and a zero
  char text3[6];  // up to 5 characters and a zero
};
static_assert(sizeof(NdbRouteElement) == 24);
static_assert(offsetof(NdbRouteElement, letter) == 9);
static_assert(offsetof(NdbRouteElement, text3) == 18);

struct NdbCompanyRoute {
  uint8_t kind;   // 'C'
  char name[11];  // up to 10 characters
  Ref32<NdbAirport> origin;
  Ref32<NdbAirport> destination;
  int16_t value;
  uint16_t elementCount;
  float routeFloat;  // -10000 when the text form leaves it out
  Ref32<NdbRouteElement> elements;
};
static_assert(sizeof(NdbCompanyRoute) == 32);
static_assert(offsetof(NdbCompanyRoute, origin) == 12);
static_assert(offsetof(NdbCompanyRoute, value) == 20);
static_assert(offsetof(NdbCompanyRoute, elementCount) == 22);
static_assert(offsetof(NdbCompanyRoute, elements) == 28);

struct NdbMarker {
  char name[10];    // up to 9 characters; from the third on the runway designator
  float latitude;   // deg
  float longitude;  // deg
  char type;
  float nearbyDistance;  // NM, written by the nearby pass
  Ref32<NdbRunway> runway;
};
static_assert(sizeof(NdbMarker) == 27);
static_assert(offsetof(NdbMarker, type) == 18);
static_assert(offsetof(NdbMarker, nearbyDistance) == 19);
static_assert(offsetof(NdbMarker, runway) == 23);

struct NdbMarkerGroup {
  Ref32<NdbAirport> airport;
  uint32_t markerCount;  // below 65536
  Ref32<NdbMarker> markers;
};
static_assert(sizeof(NdbMarkerGroup) == 12);
static_assert(offsetof(NdbMarkerGroup, markers) == 8);

#pragma pack(pop)
