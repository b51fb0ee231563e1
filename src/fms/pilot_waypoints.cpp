// The pilot-waypoint table: taking, freeing and finding records and the
// name numbers.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "fms/flight_plan.h"
#include "fms/fmc_texts.h"
#include "fms/pilot_waypoints.h"
#include "platform/message_box.h"

namespace {

// Keeps the pilot waypoints in 150 fixed slots, where a slot entry says whether the record of the
// same number is in use. New records are filled with empty values first and then entered in their
// slot, and lookups go through the entries, so a record without an entry is not found. Freeing
// clears the entry without moving other records, which keeps slot numbers held elsewhere steady.
// Name numbers come either from scanning the identifiers in use or from two running counters.
void ResetCommonPart(PilotWaypoint* w) {
  w->refIdent[0] = '\0';
  w->trueBearing = kFplNone1;
  w->distance = kFplNone1;
  w->refIdent2[0] = '\0';
  w->lastValue = kFplNone999;
}

template <class T>
T* KindPart(PilotWaypoint* w) {
  static_assert(sizeof(T) <= sizeof(PilotWaypoint));
  // The overlay starts at the first byte, not at kindPart, because a database record has its own
  // kind, identifier and position in front.
  return reinterpret_cast<T*>(w);
}

// Sets the kind part of a record of one of the database kinds to its empty
// values; false for a letter that is not a pilot-waypoint kind.
bool InitKindPart(PilotWaypoint* w, uint8_t kind) {
  switch (kind) {
    case kPilotTemporary:
    case kPilotLatLon:
      return true;
    case kPilotPlaceBearing: {
      PilotPlaceBearingPart* k = PlaceBearingPart(w);
      k->refIdent[0] = '\0';
      k->bearing = kFplNone1;
      k->distance = kFplNone1;
      k->magVar = kFplNone999;
      return true;
    }
    case kNdbAirport: {
      NdbAirport* a = KindPart<NdbAirport>(w);
      a->magVar = kFplNone999;
      a->elevation = kFplNone10000;
      a->value2 = 10000.0f;
      a->value3 = 250.0f;
      a->value4 = 18000.0f;
      return true;
    }
    case kNdbAdf:
      KindPart<NdbAdf>(w)->magVar = kFplNone999;
      return true;
    case kNdbVhf: {
      NdbVhf* v = KindPart<NdbVhf>(w);
      v->dmeLatitude = v->dmeLongitude = v->magVar = kFplNone999;
      v->value1 = kFplNone10000;
      return true;
    }
    case kNdbWaypoint:
      KindPart<NdbWaypoint>(w)->magVar = kFplNone999;
      return true;
    case kNdbRunway: {
      NdbRunway* r = KindPart<NdbRunway>(w);
      r->length = kFplNone1;
      r->course = r->elevation = kFplNone999;
      return true;
    }
    case kNdbIls: {
      NdbIls* i = KindPart<NdbIls>(w);
      i->frequency = i->course = kFplNone999;
      i->magVar = kFplNone999;
      return true;
    }
    case kNdbGate:
      return true;
    default:
      return false;
  }
}

bool SameIdent(const char* field, size_t size, const char* text) {
  if (!text) return false;
  // The length is bounded by the field, so a field filled to its last byte without a terminator is
  // still read correctly.
  const std::string_view a(field, strnlen(field, size));
  return a == std::string_view(text);
}

}  // namespace

// NextSeriesNumber counts up before it answers, so the first numbers after this are 1 and 51. The
// table itself starts with both counters at zero, so this has to run before series 2 is used, or
// that series would begin at 1.
void PilotWaypoints::ResetNameCounters() {
  pilotTable.nameCounterA = 0;
  pilotTable.nameCounterB = 50;
}

PilotWaypoint* PilotWaypoints::PilotWaypointAt(size_t slot) const {
  if (slot >= kPilotWaypointSlots) return nullptr;
  const PilotWaypointEntry& s = pilotTable.slots[slot];
  PilotWaypoint* w = ResolveIndex(const_cast<PilotWaypoint*>(pilotRecords), kPilotWaypointSlots, s.record);
  return w;
}

// Turns a pointer back into its slot number, accepting only the exact start of a record in use.
// With 133-byte records, offset 266 is slot 2, while offset 270 lies inside a record and gives
// kPilotNoSlot. Null, foreign pointers and records of free slots give kPilotNoSlot too, which is
// what lets IsPilotWaypoint tell pilot points from database records.
uint16_t PilotWaypoints::PilotWaypointSlot(const void* record) const {
  const auto* p = static_cast<const uint8_t*>(record);
  const auto* first = reinterpret_cast<const uint8_t*>(pilotRecords);
  if (!p || p < first || p >= first + sizeof pilotRecords) return kPilotNoSlot;
  const size_t offset = static_cast<size_t>(p - first);
  if (offset % sizeof(PilotWaypoint)) return kPilotNoSlot;
  // Slot i always holds record i.
  const size_t i = offset / sizeof(PilotWaypoint);
  return PilotWaypointAt(i) == &pilotRecords[i] ? static_cast<uint16_t>(i) : kPilotNoSlot;
}

// Fills the record only; the caller must still set the slot's entry, or the lookups will not see
// it.
PilotWaypoint* PilotWaypoints::NewPilotWaypoint(uint8_t kind, size_t slot) {
  if (slot >= kPilotWaypointSlots) return nullptr;
  PilotWaypoint* w = &pilotRecords[slot];
  // Built aside and copied at the end, so an unknown kind letter leaves the stored record
  // untouched.
  PilotWaypoint fresh{};
  fresh.kind = kind;
  fresh.latitude = fresh.longitude = kFplNone999;
  ResetCommonPart(&fresh);
  if (!InitKindPart(&fresh, kind)) return nullptr;
  *w = fresh;
  return w;
}

PilotWaypoint* PilotWaypoints::AllocPilotWaypoint(uint8_t kind) {
  for (size_t s = 0; s < kPilotWaypointSlots; ++s) {
    if (pilotTable.slots[s].record) continue;
    PilotWaypoint* w = NewPilotWaypoint(kind, s);
    // An unknown kind ends the search without a message; the message box below is for a full table
    // only.
    if (!w) return nullptr;
    pilotTable.slots[s].kind = kind;
    pilotTable.slots[s].record = Ref32<PilotWaypoint>::FromIndex(s);
    return w;
  }
  XEQMessageBox(kFmcTextPilotTableFull, kFmcCaption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
  return nullptr;
}

PilotWaypoint* PilotWaypoints::AllocPilotWaypointAt(uint8_t kind, size_t slot) {
  // A slot beyond the table is no slot; the last one keeps what it holds.
  if (slot >= kPilotWaypointSlots) return nullptr;
  // Each slot has its own record, so the one it held is reused in place.
  PilotWaypoint* w = NewPilotWaypoint(kind, slot);
  // On failure the slot keeps its old record and entry. On success, references that name this slot
  // reach the new record.
  if (!w) return nullptr;
  pilotTable.slots[slot].kind = kind;
  pilotTable.slots[slot].record = Ref32<PilotWaypoint>::FromIndex(slot);
  return w;
}

bool PilotWaypoints::FreePilotWaypoint(const void* record) {
  // The slot must be found before anything is cleared, because the lookup needs the entry. Leg
  // references are not touched, so the caller has to make sure no plan still uses the point.
  const uint16_t slot = PilotWaypointSlot(record);
  if (slot == kPilotNoSlot) return false;
  pilotRecords[slot] = PilotWaypoint{};
  pilotTable.slots[slot] = PilotWaypointEntry{};
  return true;
}

// Empties records and entries but leaves the used marks and the name counters as they are.
void PilotWaypoints::FreePilotWaypoints() {
  for (size_t s = 0; s < kPilotWaypointSlots; ++s) {
    pilotRecords[s] = PilotWaypoint{};
    pilotTable.slots[s] = PilotWaypointEntry{};
  }
}

// Leaves the record bytes in place; without entries they cannot be found, and NewPilotWaypoint
// overwrites a record whole.
void PilotWaypoints::ClearPilotWaypointTable() {
  for (size_t s = 0; s < kPilotWaypointSlots; ++s) {
    pilotTable.slots[s] = PilotWaypointEntry{};
    pilotTable.usedMarks[s] = 0;
  }
}

PilotWaypoint* PilotWaypoints::FindPilotWaypoint(uint8_t kind, const char* ident) const {
  for (size_t s = 0; s < kPilotWaypointSlots; ++s) {
    PilotWaypoint* w = PilotWaypointAt(s);
    if (!w || !SameIdent(w->ident, sizeof w->ident, ident)) continue;
    // Kind 0 and 'T' both accept a point of any kind.
    if (kind == 0 || kind == 'T' || pilotTable.slots[s].kind == kind) return w;
  }
  return nullptr;
}

PilotWaypoint* PilotWaypoints::FindPlaceBearingDistance(const char* refIdent, float bearing,
                                                        float distance) const {
  for (size_t s = 0; s < kPilotWaypointSlots; ++s) {
    PilotWaypoint* w = PilotWaypointAt(s);
    if (!w || w->kind != kPilotPlaceBearing) continue;
    const PilotPlaceBearingPart* k = PlaceBearingPart(w);
    // Bearing and distance must be exactly equal, with no tolerance; the bearing compared is the
    // magnetic one stored at creation.
    if (SameIdent(k->refIdent, sizeof k->refIdent, refIdent) && k->bearing == bearing &&
        k->distance == distance)
      return w;
  }
  return nullptr;
}

PilotWaypoint* PilotWaypoints::FindLatLonWaypoint(float latitude, float longitude) const {
  for (size_t s = 0; s < kPilotWaypointSlots; ++s) {
    PilotWaypoint* w = PilotWaypointAt(s);
    if (w && w->kind == kPilotLatLon && std::fabs(w->latitude - latitude) < kPilotSamePositionDeg &&
        std::fabs(w->longitude - longitude) < kPilotSamePositionDeg)
      return w;
  }
  return nullptr;
}

// Gives one more than the highest number in use under the prefix, so gaps are not refilled: with
// 01 and 03 taken the answer is 4. A null prefix, or one without a match, gives 1.
int PilotWaypoints::NextNameNumber(const char* prefix) const {
  if (!prefix) return 1;
  const size_t length = std::strlen(prefix);
  int largest = 0;
  for (size_t s = 0; s < kPilotWaypointSlots; ++s) {
    const PilotWaypoint* w = PilotWaypointAt(s);
    if (!w || !w->ident[0]) continue;
    const bool placeBearing = w->kind == kPilotPlaceBearing;
    // Place/bearing names carry only three characters of the reference, so a longer prefix is cut
    // to match. For KSEA the number in KSE04 is read from the fourth character, giving 4.
    // References that share three letters share one numbering, which keeps their names apart.
    const size_t n = placeBearing && length > 3 ? 3 : length;
    const char* against = placeBearing ? PlaceBearingPart(w)->refIdent : w->ident;
    if (strnlen(against, 8) < n || std::strncmp(against, prefix, n) != 0) continue;
    // The identifier can be shorter than the reference that matched; the digit scan must not start
    // past its end.
    if (strnlen(w->ident, sizeof w->ident) < n) continue;
    int number = 0;
    for (size_t i = n; i < sizeof w->ident && w->ident[i] >= '0' && w->ident[i] <= '9' && number < 100000;
         ++i)
      number = number * 10 + (w->ident[i] - '0');
    if (number > largest) largest = number;
  }
  return largest + 1;
}

int PilotWaypoints::NextSeriesNumber(int series) {
  if (series == 2) {
    // Series B runs on from 99 to 50.
    if (++pilotTable.nameCounterB >= 100) pilotTable.nameCounterB = 50;
    return pilotTable.nameCounterB;
  }
  // Any series other than 2 counts here, going from 49 back to 1.
  if (++pilotTable.nameCounterA >= 50) pilotTable.nameCounterA = 1;
  return pilotTable.nameCounterA;
}

int PilotWaypoints::NextThreeLetterNumber(const char* prefix) const {
  if (!prefix || std::strlen(prefix) < 3) return 1;
  int largest = 0;
  for (size_t s = 0; s < kPilotWaypointSlots; ++s) {
    const PilotWaypoint* w = PilotWaypointAt(s);
    // Only names of exactly three letters and two digits count, whatever the point's kind: ABC07
    // leads to 8. Only the first three characters of a longer prefix are compared.
    if (!w || strnlen(w->ident, sizeof w->ident) != 5 || std::strncmp(w->ident, prefix, 3) != 0) continue;
    const char d1 = w->ident[3], d2 = w->ident[4];
    if (d1 < '0' || d1 > '9' || d2 < '0' || d2 > '9') continue;
    const int number = (d1 - '0') * 10 + (d2 - '0');
    if (number > largest) largest = number;
  }
  return largest + 1;
}
