#pragma once
// Pilot-defined waypoints: fixes the pilot or the FMC itself made, held in
// the 150 slots of PilotWaypointTable. Every record has one 133-byte layout
// that begins like the database record of its kind letter, so a leg and the
// finders treat it as a fix (kind, identifier, latitude, longitude).
#include <cstddef>
#include <cstdint>

#include "exec/ref32.h"

constexpr size_t kPilotWaypointSlots = 150;
constexpr uint16_t kPilotNoSlot = 0xFFFF;

// Kind letters of the FMC's own points; the others are the database kinds
// ('A', 'B', 'D', 'E', 'G', 'I', 'X') of the record the point stands for.
constexpr uint8_t kPilotTemporary = '$';     // stands for a procedure leg without a fix
constexpr uint8_t kPilotPlaceBearing = 'K';  // place/bearing/distance
constexpr uint8_t kPilotLatLon = 'L';        // latitude/longitude

// A leg's fix reference to a pilot waypoint: this base plus the slot. The
// navigation store would have to fill its whole 4 GiB before one of its own
// offsets reached this range.
constexpr uint32_t kPilotFixRefBase = 0xFFFFFF00u;

// Generated names: all fit the 7 characters of an identifier.
constexpr const char* kPilotLatLonPrefix = "WPT";     // then the series number, two digits
constexpr const char* kPilotAltitudeFormat = "(%d)";  // altitude-terminated legs, ft
constexpr const char* kPilotInterceptName = "(INTC)";
constexpr const char* kPilotVectorName = "(VECTR)";

// Tolerances left open by the design: a latitude/longitude point is the
// same point within this many degrees; a crossing latitude or longitude must
// be this close to whole degrees.
constexpr float kPilotSamePositionDeg = 0.0005f;
constexpr float kPilotWholeDegreeTolerance = 0.001f;
// Along-track points stay this far inside their leg, NM.
constexpr float kPilotAlongTrackMargin = 0.1f;
// A bearing/bearing intersection farther than this from the first reference
// is refused, NM.
constexpr float kPilotBearingPairLimit = 500.0f;

#pragma pack(push, 1)

struct PilotWaypoint {
  uint8_t kind;    // kind letter
  char ident[8];   // up to 7 characters
  float latitude;  // deg, -999 when none
  float longitude;
  uint8_t kindPart[88];  // laid out as the database record of the same kind
  // --- common part ---
  char refIdent[8];   // reference place
  float trueBearing;  // deg true from the reference, -1 when none
  float distance;     // NM from the reference, -1 when none
  char refIdent2[8];  // second reference
  float lastValue;    // -999
};
static_assert(sizeof(PilotWaypoint) == 133);
static_assert(offsetof(PilotWaypoint, kindPart) == 17);
static_assert(offsetof(PilotWaypoint, refIdent) == 105);
static_assert(offsetof(PilotWaypoint, trueBearing) == 113);
static_assert(offsetof(PilotWaypoint, distance) == 117);

// The kind part of a place/bearing/distance point.
struct PilotPlaceBearingPart {
  char refIdent[8];  // reference place
  float bearing;     // deg magnetic from the reference
  float distance;    // NM
  float magVar;      // deg at the reference
};
static_assert(sizeof(PilotPlaceBearingPart) <= sizeof(PilotWaypoint::kindPart));

struct PilotWaypointEntry {
  uint8_t kind;                 // kind letter of the record, 0 when free
  Ref32<PilotWaypoint> record;  // 1-based record of the table's storage, none when free
};
static_assert(sizeof(PilotWaypointEntry) == 5);

struct PilotWaypointTable {
  PilotWaypointEntry slots[kPilotWaypointSlots];
  uint8_t usedMarks[kPilotWaypointSlots];  // 1: used by the plan of the last MarkUsedWaypoints
  uint8_t nameCounterA;                    // last number of series A (1-49)
  uint8_t nameCounterB;                    // last number of series B (50-99)
};
static_assert(sizeof(PilotWaypointTable) == 902);

#pragma pack(pop)

inline PilotPlaceBearingPart* PlaceBearingPart(PilotWaypoint* w) {
  return reinterpret_cast<PilotPlaceBearingPart*>(w->kindPart);
}
inline const PilotPlaceBearingPart* PlaceBearingPart(const PilotWaypoint* w) {
  return reinterpret_cast<const PilotPlaceBearingPart*>(w->kindPart);
}
