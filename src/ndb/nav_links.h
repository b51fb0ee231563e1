#pragma once
// Navigation links in snapshots: a participant's reference to a record of the
// navigation database is stored as a record key (kind and identifiers) and
// found again on restore, in whatever database is loaded by then.
#include <cstddef>
#include <cstdint>

#include "ndb/records.h"
#include "snap/snap_format.h"

// The kind byte of a record key: a database record's own kind letter, or a
// code the caller sets.
enum NdbRecordKeyKind : uint8_t {
  kKeyDeparture = kNdbDeparture,
  kKeyArrival = kNdbArrival,
  kKeyApproach = kNdbApproach,
  kKeyDepartureC = kNdbDepartureC,
  kKeyArrivalC = kNdbArrivalC,
  kKeyApproachC = kNdbApproachC,
  kKeyAirport = kNdbAirport,
  kKeyAdf = kNdbAdf,
  kKeyVhf = kNdbVhf,
  kKeyWaypoint = kNdbWaypoint,
  kKeyRunway = kNdbRunway,
  kKeyIls = kNdbIls,
  kKeyAirway = kNdbAirway,
  kKeyGate = kNdbGate,
  kKeyTransition = kNdbTransition,
  kKeyProcLeg = 'x',   // a leg inside a procedure transition (hint)
  kKeyRouteLeg = 'l',  // the FMC's own records (hints)
  kKeyRoute = 't',
  kKeyPpos = 'p',
  kKeyDirect = '@',
  kKeyTemp = 'T',
  kKeyCond = '$',
  kKeyLatLon = 'L',
  kKeyPbd = 'K',
  kKeyTempDatabase = 254,
  kKeyNone = 255,
};

#pragma pack(push, 1)
struct NdbRecordKey {
  uint8_t kind;           // NdbRecordKeyKind
  char ident1[8];         // record identifier or name; procedure; transition
  char ident2[8];         // owning airport; procedure of a transition
  char ident3[8];         // airport of a transition; ILS airport marker
  char region[3];         // of the record, or of its owning airport
  uint8_t procedureKind;  // of the owning procedure (transitions, legs)
  float latitude;         // deg, the record's own position word
  float longitude;        // deg
  uint8_t legIndex;       // position of a leg in its transition
  uint8_t unused[25];
};
#pragma pack(pop)
static_assert(sizeof(NdbRecordKey) == kSnapLinkKeySize);
static_assert(offsetof(NdbRecordKey, ident2) == 9);
static_assert(offsetof(NdbRecordKey, ident3) == 17);
static_assert(offsetof(NdbRecordKey, region) == 25);
static_assert(offsetof(NdbRecordKey, procedureKind) == 28);
static_assert(offsetof(NdbRecordKey, latitude) == 29);
static_assert(offsetof(NdbRecordKey, longitude) == 33);
static_assert(offsetof(NdbRecordKey, legIndex) == 37);

// Fills the key buffer from record (a record of the loaded navigation
// database). On entry the kind byte holds the caller's hint: 'l', 't' and 'x'
// stay, any other hint gives way to the record's own kind letter.
void SNAPmakeNavLinkKey(const void* record);

// The record the key buffer designates in the loaded navigation database, or
// null; a failure is reported (a box, or a line of the error report in report
// mode).
void* SNAPresolveNavLink();

// Airport by identifier ('A'); VHF navaid, ADF or waypoint by identifier and
// latitude ('D', 'B', 'E'); null for any other kind.
NdbRecord* SNAPfindNavRecord(const char* ident, int kind, float latitude);

// The key buffer of the snapshot component.
NdbRecordKey& SNAPkeyBuffer();

// Display name of a key kind in messages.
const char* SNAPkeyKindName(uint8_t kind);

// Makes the snapshot files store navigation links as record keys resolved
// against the loaded navigation database, and stamp the identity and folder
// of the database in use into their header.
void SNAPuseNavLinks();
