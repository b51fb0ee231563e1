/*
 * Turns database records into keys made of names and positions, and finds the records again from
 * such keys, so that a snapshot's links do not depend on where a record lies in memory. FillKey
 * and Find are counterparts: a field that one writes for a kind is what the other searches by.
 * Both work on a single key buffer inside the snapshot state, which the next key overwrites. A key
 * that finds nothing is described in words and goes to a message or a report file. SNAPuseNavLinks
 * connects this to the snapshot code through its hooks.
 */
#include "ndb/nav_links.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "exec/fixed_text.h"
#include "exec/whole_file.h"
#include "ndb/finders.h"
#include "ndb/record_refs.h"
#include "platform/message_box.h"
#include "snap/snap_file.h"
#include "snap/snap_messages.h"
#include "snap/snap_state.h"

namespace {

// Identifiers are shown cut to this many characters.
constexpr size_t kShownIdent = 7;

// The typed record at p when the whole record lies inside the database.
template <class T>
const T* As(const void* p) {
  return NDBrecordAt<T>(p);
}

// Follows a reference to an owning record. Callers test for null and then leave out the fields
// that would come from the owner.
template <class T>
const T* Owner(Ref32<T> ref) {
  return NDBresolve(ref);
}

// Copies a record's text field into a key field: at most the shorter of the
// two lengths, zero-padded, unterminated when it fills the key field.
template <size_t N, size_t M>
void Put(char (&key)[N], const char (&field)[M]) {
  std::memset(key, 0, N);
  const std::string_view text = TextView(field);
  std::memcpy(key, text.data(), text.size() < N ? text.size() : N);
}

// The key fields shared by airports, ADF, VHF and waypoint records. The latitude is what later
// tells apart records with the same identifier.
template <class T>
void PutPlace(NdbRecordKey& k, const T& r) {
  Put(k.ident1, r.ident);
  Put(k.region, r.region);
  k.latitude = r.latitude;
  k.longitude = r.longitude;
}

// Writes the airport to ident2, and its region. Runways, gates, ILS and procedures use this; for
// transitions ident2 holds the procedure and the airport moves to ident3.
void PutAirport(NdbRecordKey& k, Ref32<NdbAirport> ref) {
  if (const NdbAirport* a = Owner(ref)) {
    Put(k.ident2, a->ident);
    Put(k.region, a->region);
  }
}

// Transition fields of the 'q' and 'x' keys.
void PutTransition(NdbRecordKey& k, const NdbTransition& t) {
  Put(k.ident1, t.name);
  // The owners are climbed one by one, and a missing one ends the climb with the names found so
  // far already in the key.
  const NdbProcedure* p = Owner(t.procedure);
  if (!p) return;
  k.procedureKind = p->kind;
  Put(k.ident2, p->name);
  if (const NdbAirport* a = Owner(p->airport)) {
    Put(k.ident3, a->ident);
    Put(k.region, a->region);
  }
}

// The plain and the C kinds both count as procedures; the loader marks the C kinds by adding 10 to
// the plain code.
bool IsProcedureKind(uint8_t kind) {
  return kind == kKeyDeparture || kind == kKeyArrival || kind == kKeyApproach || kind == kKeyDepartureC ||
         kind == kKeyArrivalC || kind == kKeyApproachC;
}

// Fills the key for record; false when the record does not lie wholly inside
// the database (nothing can find it again).
bool FillKey(NdbRecordKey& k, const void* record) {
  // The kind already in the buffer is an input: it must be set beforehand for routes, route legs
  // and procedure legs. For other records it is overwritten with the record's first byte.
  const uint8_t hint = k.kind;
  // An empty first character is enough to make these fields read as empty, so names from the
  // previous key do not show through where this kind sets none.
  k.ident2[0] = 0;
  k.ident3[0] = 0;
  if (hint == kKeyRouteLeg || hint == kKeyRoute) return true;  // the FMC's own records
  if (hint == kKeyProcLeg) {
    const NdbProcLeg* leg = As<NdbProcLeg>(record);
    if (!leg) return false;
    const NdbTransition* t = Owner(leg->transition);
    if (!t) return true;
    PutTransition(k, *t);
    k.legIndex = 0;
    // The leg's place is found by comparing addresses in its transition's list. It is kept in one
    // byte, so the search ends at place 255.
    const NdbProcLeg* legs = NDBresolve(t->legs, t->legCount);
    for (uint32_t i = 0; legs && i < t->legCount && i <= UINT8_MAX; ++i) {
      if (&legs[i] == leg) k.legIndex = static_cast<uint8_t>(i);
    }
    return true;
  }
  // One byte is checked and read first to learn the kind; the typed cast in each case then checks
  // that the whole record fits.
  const uint8_t* kind = As<uint8_t>(record);
  if (!kind) return false;
  k.kind = *kind;
  switch (k.kind) {
    case kKeyAirport:
      if (const auto* r = As<NdbAirport>(record)) return PutPlace(k, *r), true;
      return false;
    case kKeyAdf:
      if (const auto* r = As<NdbAdf>(record)) return PutPlace(k, *r), true;
      return false;
    case kKeyVhf:
      if (const auto* r = As<NdbVhf>(record)) return PutPlace(k, *r), true;
      return false;
    case kKeyWaypoint:
      if (const auto* r = As<NdbWaypoint>(record)) return PutPlace(k, *r), true;
      return false;
    case kKeyIls: {
      const auto* r = As<NdbIls>(record);
      if (!r) return false;
      Put(k.ident1, r->ident);
      k.latitude = r->latitude;
      k.longitude = r->longitude;
      // An ILS of the global list has no airport: found near the aircraft.
      if (Owner(r->airport)) {
        PutAirport(k, r->airport);
        // Find looks for this marker in ident3 to know that ident2 names an airport.
        std::memset(k.ident3, 0, sizeof k.ident3);
        std::memcpy(k.ident3, kSnapIlsAirportMarker, std::strlen(kSnapIlsAirportMarker));
      }
      return true;
    }
    case kKeyRunway: {
      const auto* r = As<NdbRunway>(record);
      if (!r) return false;
      Put(k.ident1, r->name);
      PutAirport(k, r->airport);
      return true;
    }
    case kKeyGate: {
      const auto* r = As<NdbGate>(record);
      if (!r) return false;
      Put(k.ident1, r->name);
      PutAirport(k, r->airport);
      return true;
    }
    case kKeyAirway: {
      const auto* r = As<NdbAirway>(record);
      if (!r) return false;
      Put(k.ident1, r->name);
      return true;
    }
    case kKeyTransition: {
      const auto* r = As<NdbTransition>(record);
      if (!r) return false;
      PutTransition(k, *r);
      return true;
    }
    default:
      // Other kinds need nothing but the kind itself in the key.
      if (!IsProcedureKind(k.kind)) return true;
      const auto* r = As<NdbProcedure>(record);
      if (!r) return false;
      Put(k.ident1, r->name);
      PutAirport(k, r->airport);
      return true;
  }
}

// A key field as a terminated text.
template <size_t N>
std::string Text(const char (&field)[N]) {
  // TextView is given the whole array, since a field that is full has no terminator.
  return std::string(TextView(field));
}

// Goes down from airport to procedure to transition, because a transition name has meaning only
// within its procedure. The fields are those that PutTransition wrote.
const NdbTransition* FindTransition(const NdbRecordKey& k) {
  const NdbAirport* airport = NDBfindAirport(Text(k.ident3).c_str(), nullptr);
  const NdbProcedure* procedure =
      airport ? NDBfindProcedure(Text(k.ident2).c_str(), k.procedureKind, airport) : nullptr;
  if (!procedure) return nullptr;
  const std::string name = Text(k.ident1);
  if (const NdbTransition* t = NDBfindTransition(name.c_str(), procedure)) return t;
  // When the name is gone, a standard transition of the same procedure is tried instead. Which one
  // depends on whether the old name began with an underscore.
  const char* fallback = name.starts_with('_') ? kSnapTransitionFallbackUnderscore : kSnapTransitionFallback;
  return NDBfindTransition(fallback, procedure);
}

void* Find(const NdbRecordKey& k) {
  const std::string id1 = Text(k.ident1);
  const std::string id2 = Text(k.ident2);
  switch (k.kind) {
    case kKeyAirport:
    case kKeyAdf:
    case kKeyVhf:
    case kKeyWaypoint:
      // Several records may share an identifier, so the saved latitude goes along to pick among
      // them.
      return SNAPfindNavRecord(id1.c_str(), k.kind, k.latitude);
    case kKeyIls:
      // Without the marker the airport is passed as null, as the ILS had none when the key was
      // made.
      return NDBfindIls(id1.c_str(), Text(k.ident3) == kSnapIlsAirportMarker ? id2.c_str() : nullptr,
                        nullptr);
    case kKeyRunway:
      return NDBfindRunway(id1.c_str(), id2.c_str(), nullptr);
    case kKeyGate:
      return NDBfindGate(id1.c_str(), id2.c_str(), nullptr);
    case kKeyAirway:
      return NDBfindAirway(id1.c_str());
    case kKeyTransition:
      // The finder gives a const record but the common result type is a plain pointer, hence the
      // cast.
      return const_cast<NdbTransition*>(FindTransition(k));
    case kKeyProcLeg: {
      const NdbTransition* t = FindTransition(k);
      // The key names no leg, only its place: a transition now shorter than
      // that place has no such leg.
      if (!t || k.legIndex >= t->legCount) return nullptr;
      NdbProcLeg* legs = NDBresolve(t->legs, t->legCount);
      return legs ? &legs[k.legIndex] : nullptr;
    }
    default:
      if (!IsProcedureKind(k.kind)) return nullptr;
      // For a procedure the kind is part of the search, so procedures of the same name but another
      // kind are kept apart.
      const NdbAirport* airport = NDBfindAirport(id2.c_str(), nullptr);
      return airport ? NDBfindProcedure(id1.c_str(), k.kind, airport) : nullptr;
  }
}

template <size_t N>
std::string Shown(const char (&field)[N]) {
  return std::string(TextView(field).substr(0, kShownIdent));
}

// The message line of an unresolved key.
std::string Describe(const NdbRecordKey& k) {
  // Kinds with no identifier, and empty ones, are shown by their kind name alone.
  const std::string ident = Shown(k.ident1);
  std::string line = ident.empty() ? std::string(SNAPkeyKindName(k.kind))
                                   : TextFormat(kSnapLinkLine, SNAPkeyKindName(k.kind), ident.c_str());
  switch (k.kind) {
    case kKeyAirport:
    case kKeyAdf:
    case kKeyVhf:
    case kKeyWaypoint:
      // A region that is empty or starts with an underscore is left out of the message.
      if (k.region[0] && k.region[0] != '_') line += TextFormat(kSnapLinkRegion, Text(k.region).c_str());
      break;
    case kKeyTransition:
      line += TextFormat(kSnapLinkOfProcedure, Shown(k.ident2).c_str(), Shown(k.ident3).c_str());
      break;
    case kKeyRunway:
    case kKeyIls:
    case kKeyGate:
      if (k.ident2[0]) line += TextFormat(kSnapLinkAtAirport, Shown(k.ident2).c_str());
      break;
    default:
      if (IsProcedureKind(k.kind) && k.ident2[0])
        line += TextFormat(kSnapLinkAtAirport, Shown(k.ident2).c_str());
      break;
  }
  return line;
}

// The header's text, database identity and folder as terminated texts.
struct HeaderTexts {
  std::string text, ident, folder;
};
HeaderTexts FromHeader(const SnapFileHeader& h) {
  return {Text(h.text), Text(h.ndbIdent), Text(h.ndbFolder)};
}

// With reportMode 0 the user gets a message and the error flag is set. Otherwise the line goes to
// a report file and the flag is set only when that file cannot be opened. unresolvedLink is set in
// both cases.
void ReportUnresolved(SnapState& s, const NdbRecordKey& k) {
  s.unresolvedLink = 1;
  const std::string line = Describe(k);
  const HeaderTexts h = FromHeader(s.header);
  if (!s.reportMode) {
    std::string text = line + kSnapLinkNotFound;
    if (!h.ident.empty()) {
      text += TextFormat(kSnapLinkDatabase, h.text.c_str(), h.ident.c_str(), h.folder.c_str(),
                         std::string(NDBidentity()).c_str());
    }
    SnapError(text);
    SnapNote(kSnapLinkRestoreFails);
    s.error = 1;
    return;
  }
  // The file is opened at the first unresolved link and stays open in the state. The snapshot's
  // path and database are written just once, ahead of the link lines.
  if (!s.reportFile) {
    s.reportFile = OpenRegularFileForAppend(s.reportPath, nullptr);
    if (!s.reportFile) {
      PlatformMessageBox(nullptr,
                         TextFormat(kSnapMsgReportOpen, s.reportPath.c_str(), s.path.c_str()).c_str(),
                         kSnapCaption, MB_OK | MB_ICONERROR);
      s.error = 1;
      return;
    }
    std::fputs(s.path.c_str(), s.reportFile);
    std::fputs(kSnapReportLineEnd, s.reportFile);
    if (!h.ident.empty()) {
      std::fputs(TextFormat(kSnapReportDatabase, h.text.c_str(), h.ident.c_str(), h.folder.c_str()).c_str(),
                 s.reportFile);
      std::fputs(kSnapReportLineEnd, s.reportFile);
    }
  }
  // reportMode is also the line counter: starting at 1, it lets nine lines through and stops at
  // 10. Later links are still marked as unresolved.
  if (s.reportMode < 10) {
    ++s.reportMode;
    std::fputs(line.c_str(), s.reportFile);
    std::fputs(kSnapReportLineEnd, s.reportFile);
  }
}

// The caller must have set the buffer's kind before this. False means that no usable key could be
// made.
bool MakeLinkKey(uint32_t ref) {
  NdbRecordKey& k = SNAPkeyBuffer();
  // For other kinds the record's type is not yet known, so the reference is resolved as one byte
  // and FillKey checks the full size later.
  const void* record = k.kind == kKeyProcLeg ? static_cast<const void*>(NDBresolve(Ref32<NdbProcLeg>{ref}))
                                             : static_cast<const void*>(NDBresolve(Ref32<uint8_t>{ref}));
  // Route and route leg keys need no database record, so a null one is accepted for them.
  if (!record && k.kind != kKeyRouteLeg && k.kind != kKeyRoute) return false;
  return FillKey(k, record);
}

uint32_t ResolveLink() { return NDBrecordRef(SNAPresolveNavLink()); }

void DatabaseIdentity(char* ident, size_t identSize, char* folder, size_t folderSize) {
  TextCopy(ident, identSize, NDBidentity());
  TextCopy(folder, folderSize, NDBdirectory());
}

}  // namespace

// Views the state's raw key bytes as a key record. The size check stops the build if the two no
// longer match.
NdbRecordKey& SNAPkeyBuffer() {
  static_assert(sizeof(SnapState::key) == sizeof(NdbRecordKey));
  return *reinterpret_cast<NdbRecordKey*>(SnapComponent().key);
}

// Set the kind in the buffer first when the record is a procedure leg, since its kind is not read
// from the record.
void SNAPmakeNavLinkKey(const void* record) { FillKey(SNAPkeyBuffer(), record); }

// Searches with the key now in the buffer. A failure is reported here, so callers need only handle
// the null.
void* SNAPresolveNavLink() {
  const NdbRecordKey& k = SNAPkeyBuffer();
  void* found = Find(k);
  if (!found) ReportUnresolved(SnapComponent(), k);
  return found;
}

// The latitude matters for VHF, ADF and waypoints; airports are found by identifier alone. Other
// kinds give null.
NdbRecord* SNAPfindNavRecord(const char* ident, int kind, float latitude) {
  void* r = nullptr;
  switch (kind) {
    case kKeyAirport:
      r = NDBfindAirport(ident, nullptr);
      break;
    case kKeyVhf:
      r = NDBfindVhfAt(ident, nullptr, latitude);
      break;
    case kKeyAdf:
      r = NDBfindAdfAt(ident, nullptr, latitude);
      break;
    case kKeyWaypoint:
      r = NDBfindWaypointAt(ident, nullptr, latitude);
      break;
    default:
      break;
  }
  // These records all begin with the common head (kind, identifier, position).
  return static_cast<NdbRecord*>(r);
}

const char* SNAPkeyKindName(uint8_t kind) {
  struct Name {
    uint8_t kind;
    const char* name;
  };
  static constexpr Name kNames[] = {
      {kKeyRouteLeg, "Route Leg"},
      {kKeyRoute, "Route"},
      {kKeyProcLeg, "PFIX"},
      {kKeyIls, kSnapKindIls},
      {kKeyAirport, "Airport"},
      {kKeyVhf, "VHF"},
      {kKeyAdf, "ADF"},
      {kKeyWaypoint, "Waypoint"},
      {kKeyRunway, "Runway"},
      {kKeyAirway, "AWY"},
      {kKeyGate, "Gate"},
      {kKeyDeparture, "Via SID"},
      {kKeyArrival, "Via STAR"},
      {kKeyApproach, "Via Approach"},
      {kKeyTransition, "Transition"},
      {kKeyPpos, "PPOS"},
      {kKeyDirect, "Direct"},
      {kKeyTemp, kSnapKindTemp},
      {kKeyCond, "COND"},
      {kKeyLatLon, "LATLON"},
      {kKeyPbd, "PBD"},
      {kKeyTempDatabase, "Temp Database"},
  };
  // A new entry must change this number too.
  static_assert(std::size(kNames) == 22);
  for (const Name& n : kNames) {
    if (n.kind == kind) return n.name;
  }
  // The C kinds of procedure are not in the table and get the general procedure name here.
  return IsProcedureKind(kind) ? kSnapKindProcedure : kSnapKindOther;
}

void SNAPuseNavLinks() {
  // Starts from the hooks now in force, so those not replaced here are kept.
  SnapHooks hooks = SNAPhooks();
  hooks.makeLinkKey = &MakeLinkKey;
  hooks.resolveLink = &ResolveLink;
  hooks.databaseIdentity = &DatabaseIdentity;
  SNAPsetHooks(hooks);
}
