// Readers of the lists that hang on an airport: gates, runways and ILS, in
// airport groups, and the flat ILS forms of the global ILS list.
#include "ndb/file_entries.h"
#include "ndb/group_lines.h"
#include "ndb/loader.h"
#include "ndb/loader_io.h"

namespace {

NdbStore& S() { return NdbDatabase; }

// Records hold arena references instead of pointers; a null pointer becomes an empty reference.
template <class T>
Ref32<T> RefTo(T* p) {
  return p ? S().arena.RefOf(p) : Ref32<T>{};
}

// Texts of one airport-grouped kind.
struct GroupTexts {
  const char* name;  // in the messages
  const char* openFailed;
  const char* badHeader;
  const char* memory;
  const char* earlyEnd;
  bool warnUnknownAirport;
};

// The gate list is the only one of the three that warns about an airport it cannot find; runways
// and ILS pass over it silently.
constexpr GroupTexts kGateTexts = {"gate",
                                   kNdbMsgGateOpenFailed,
                                   "Error: invalid airport header file",
                                   "ERROR: Not enough memory for gate Data Base.",
                                   "Warning: reached end of file before all gates read",
                                   true};
constexpr GroupTexts kRunwayTexts = {"runway",
                                     kNdbMsgOpenFailed,
                                     "Error: invalid runway header file",
                                     "ERROR: Not enough memory for runway Data Base.",
                                     "Warning: reached end of file before all runways read",
                                     false};
constexpr GroupTexts kIlsTexts = {"ils",
                                  kNdbMsgOpenFailed,
                                  "Error: invalid ils header file",
                                  "ERROR: Not enough memory for ILS Data Base.",
                                  "Warning: reached end of file before all ILS read",
                                  false};

// ---- members ------------------------------------------------------------

bool ParseGate(const NdbFields& f, NdbGate& r) {
  // Checked before any field is touched; field 0 is not kept.
  if (f.n < 4) return false;
  r.kind = kNdbGate;
  NdbPutText(r.name, f[1], 5);
  return NdbParsePosition(f[2], &r.latitude) && NdbParsePosition(f[3], &r.longitude);
}

bool ParseRunway(const NdbFields& f, NdbRunway& r) {
  if (f.n < 7) return false;
  r.kind = kNdbRunway;
  NdbPutText(r.name, f[1], 5);
  // The defaults come before the optional fields because each early return below leaves the rest
  // as set here. No field of the line fills value4.
  r.value4 = -1;
  r.value5 = -1;
  r.value6 = -1;
  r.value7 = kNdbNoValue;
  if (!NdbParsePosition(f[2], &r.latitude) || !NdbParsePosition(f[3], &r.longitude) ||
      !NdbParseFloat(f[4], &r.length) || !NdbParseFloat(f[5], &r.course) ||
      !NdbParseFloat(f[6], &r.elevation))
    return false;
  // Optional: one field not kept, then values 5, 6 and 7, up to the first
  // missing one or one starting with '_'.
  if (!f.Present(7)) return true;
  // Field 7 has to be present for the later ones to be read, though its content is dropped.
  int32_t v = 0;
  if (!f.Present(8)) return true;
  // The range is tested before the narrowing cast, so 40000 makes the line invalid instead of
  // wrapping to a negative number.
  if (!NdbParseInt(f[8], &v) || v < INT16_MIN || v > INT16_MAX) return false;
  r.value5 = static_cast<int16_t>(v);
  if (!f.Present(9)) return true;
  if (!NdbParseInt(f[9], &v) || v < INT16_MIN || v > INT16_MAX) return false;
  r.value6 = static_cast<int16_t>(v);
  if (!f.Present(10)) return true;
  return NdbParseFloat(f[10], &r.value7);
}

// Latitude and longitude are replaced together even when only one is missing, so the result never
// mixes the two positions.
void UseSecondPosition(NdbIls& r) {
  if (r.latitude <= kNdbMissingPosition || r.longitude <= kNdbMissingPosition) {
    r.latitude = r.latitude2;
    r.longitude = r.longitude2;
  }
}

// Rounds to the nearest multiple of the step, halves away from zero. The cast truncates, hence the
// half step added first, and dividing by the signed step keeps the quotient positive. With a step
// of 0.5, 90.3 gives 90.55 / 0.5 = 181.1, cut to 181, so 90.5; -90.3 gives -90.5.
float RoundCourse(float course) {
  const float step = kNdbIlsCourseStep;
  const float sign = course < 0 ? -1.0f : 1.0f;
  return static_cast<float>(static_cast<int64_t>((course + sign * step / 2) / (sign * step))) * sign * step;
}

// The ILS fields from `at` on: identifier, region, frequency, runway,
// position, course, second position, glide slope, variation, code.
bool ParseIlsFields(const NdbFields& f, size_t at, NdbIls& r) {
  // One test covers the indexes up to at + 11: a grouped line, starting at 1, needs 13 fields and
  // a flat one, starting at 0, needs 12.
  if (f.n < at + 12) return false;
  r.kind = kNdbIls;
  NdbPutText(r.ident, f[at], 5);
  NdbPutRegion(r.region, f[at + 1]);
  NdbPutText(r.runway, f[at + 3], 5);
  r.code = f[at + 11][0];
  if (!NdbParseFloat(f[at + 2], &r.frequency) || !NdbParsePosition(f[at + 4], &r.latitude) ||
      !NdbParsePosition(f[at + 5], &r.longitude) || !NdbParseFloat(f[at + 6], &r.course) ||
      !NdbParsePosition(f[at + 7], &r.latitude2) || !NdbParsePosition(f[at + 8], &r.longitude2) ||
      !NdbParseOptional(f[at + 9], 3.0f, &r.glideSlope) ||
      !NdbParseOptional(f[at + 10], kNdbNoValue, &r.magVar))
    return false;
  UseSecondPosition(r);
  return true;
}

bool ParseIls(const NdbFields& f, NdbIls& r) {
  if (!ParseIlsFields(f, 1, r)) return false;
  // Only grouped text lines have their course rounded; flat lines and binary records keep it as
  // read.
  r.course = RoundCourse(r.course);
  r.value = kNdbNoValue;
  // Optional and trailing: only a missing field or '_' means no value.
  if (f.Present(13) && !NdbParseFloat(f[13], &r.value)) return false;
  return true;
}

// The overloads let the group readers below serve the three kinds by the type of the list alone.
// Attaching replaces what the airport had, so a second group for the same airport takes the place
// of the first.
void Attach(NdbAirport& a, NdbGate* list, uint32_t n) {
  a.gates = RefTo(list);
  a.gateCount = n;
}
void Attach(NdbAirport& a, NdbRunway* list, uint32_t n) {
  a.runways = RefTo(list);
  a.runwayCount = n;
}
void Attach(NdbAirport& a, NdbIls* list, uint32_t n) {
  a.ils = RefTo(list);
  a.ilsCount = n;
}

// ---- airport groups -----------------------------------------------------

template <class T, class Parse>
int ReadGroupsText(NdbFile& f, const NdbHead& head, const GroupTexts& t, Parse parse) {
  // The count comes from the file, so it is held against what the file can contain before it
  // steers the reading.
  if (!f.LinesFit(head.count)) {
    f.ReportDamaged(false);
    return 0;
  }
  const std::string memberFirst =
      TextFormat("WARNING: encountered a %s record before an aprt header", t.name);
  const std::string stray = TextFormat("Warning: Could not find all the %s records", t.name);
  // Carries the current group from the header callback to the member callback, which fills list[m]
  // and points each member back to owner.
  T* list = nullptr;
  Ref32<NdbAirport> owner;
  const NdbWalk w = NdbReadGroups(
      f, head.count, memberFirst,
      [&](const NdbFields& fields, uint32_t, NdbMembers* members) {
        int32_t index = 0;
        uint32_t count = 0;
        // A group line holds ident, region, airport index and member count. The count is checked
        // before the airport is looked up, so an impossible one is damage even for an unknown
        // airport.
        if (fields.n < 4 || !NdbParseInt(fields[2], &index) || !NdbParseCount(fields[3], &count) ||
            !f.LinesFit(count))
          return NdbWalk::kDamaged;
        NdbAirport* airport = NdbResolveAirport(fields[0], fields[1], index);
        if (!airport) {
          // No members: its member lines are then read as group lines.
          if (t.warnUnknownAirport)
            NdbReport(TextFormat("WARNING: found a %s record[%s] without an aprt record", t.name,
                                 std::string(fields[0]).c_str()));
          return NdbWalk::kGoOn;
        }
        // An empty group allocates nothing and leaves the airport's list as it was.
        if (count == 0) return NdbWalk::kGoOn;
        const NdbArena::Block<T> block = S().arena.Allocate<T>(count);
        if (!block.ptr) {
          NdbReport(t.memory);
          return NdbWalk::kFailed;
        }
        // Attached before the member lines are read, so the airport's count is the announced
        // number, not the number of lines that follow.
        Attach(*airport, block.ptr, count);
        list = block.ptr;
        owner = RefTo(airport);
        *members = NdbMembers::AtSign(count, stray);
        return NdbWalk::kGoOn;
      },
      [&](const NdbFields& fields, uint32_t m) {
        if (!parse(fields, list[m])) return NdbWalk::kDamaged;
        list[m].airport = owner;
        return NdbWalk::kGoOn;
      });
  // An early end is only a warning and keeps what was read; damage and lack of memory both end in
  // 0.
  switch (w) {
    case NdbWalk::kEnd:
    case NdbWalk::kEndInGroup:
      NdbReport(t.earlyEnd);
      return 2;
    case NdbWalk::kDone:
      return 1;
    default:
      return 0;
  }
}

// Makes a record copied straight from a binary file usable: the airport reference stored in it
// means nothing in this arena, and its texts may lack a terminator. The ILS overload is preferred
// over this template and handles that type's own text fields.
template <class T>
void CleanMember(T& r) {
  r.airport = {};
  NdbTerminate(r.name);
}
void CleanMember(NdbIls& r) {
  r.airport = {};
  NdbTerminate(r.ident);
  NdbTerminate(r.runway);
  UseSecondPosition(r);
}

template <class T>
int ReadGroupsBinary(NdbFile& f, const NdbHead& head, const GroupTexts& t) {
  for (uint32_t g = 0; g < head.count; ++g) {
    NdbGroupHeader h;
    NdbAirport* airport = NdbTakeGroup(f, sizeof(T), t.name, &h);
    // Unlike the text form, an unknown airport fails the whole file here.
    if (!airport) return 0;
    if (h.count == 0) continue;
    const NdbArena::Block<T> list = S().arena.Allocate<T>(h.count);
    if (!list.ptr) {
      NdbReport(t.memory);
      return 0;
    }
    // NdbTakeGroup has already made sure that this many bytes remain.
    f.Take(list.ptr, h.count * sizeof(T));
    const Ref32<NdbAirport> owner = RefTo(airport);
    for (uint32_t m = 0; m < h.count; ++m) {
      CleanMember(list.ptr[m]);
      // Has to follow CleanMember, which empties the reference.
      list.ptr[m].airport = owner;
    }
    Attach(*airport, list.ptr, h.count);
  }
  return 1;
}

NdbHeadRule HeadRule(const char* kind, const GroupTexts& t) {
  NdbHeadRule rule;
  rule.kind = kind;
  rule.openFailed = t.openFailed;
  rule.badKind = t.badHeader;
  return rule;
}

template <class T, class Parse>
int ReadGrouped(const char* file, const char* kind, const GroupTexts& t, Parse parse) {
  NdbFile f;
  NdbHead head;
  const int early = NdbOpenFile(f, NdbFilePath(file), HeadRule(kind, t), &head);
  // A result of 0 or more from NdbOpenFile is already the reader's final answer; a negative one
  // means go on with the head.
  if (early >= 0) return early;
  if (head.format == kNdbTagText) return ReadGroupsText<T>(f, head, t, parse);
  if (head.format == kNdbTagBinary) return ReadGroupsBinary<T>(f, head, t);
  NdbReport(t.badHeader);
  return 0;
}

// ---- flat ILS -----------------------------------------------------------

int ReadFlatIls(NdbFile& f, const NdbHead& head, bool binary) {
  // The product is formed in 64 bits because a 32-bit one could wrap for a huge count and seem to
  // fit.
  const bool fits = binary ? uint64_t{head.count} * sizeof(NdbIls) <= f.Remaining() : f.LinesFit(head.count);
  if (!fits) {
    f.ReportDamaged(binary);
    return 0;
  }
  const NdbArena::Block<NdbIls> list = S().arena.Allocate<NdbIls>(head.count);
  if (!list.ptr) {
    NdbReport(kIlsTexts.memory);
    return 0;
  }
  // The global list is set before its entries are read, which is why the damage path further down
  // has to empty it again.
  S().ils = list.ref;
  S().ilsCount = head.count;
  if (binary) {
    f.Take(list.ptr, head.count * sizeof(NdbIls));
    // Flat entries belong to no airport, so the reference cleared here stays empty.
    for (uint32_t i = 0; i < head.count; ++i) CleanMember(list.ptr[i]);
    return 1;
  }
  for (uint32_t i = 0; i < head.count; ++i) {
    std::string_view line;
    const NdbFile::LineResult got = f.Next(&line, kNdbRecordLineLength);
    if (got == NdbFile::kEnd) {
      NdbReport(kIlsTexts.earlyEnd);
      return 2;
    }
    // A nearly empty line still uses up its entry i, so the loop consumes at most head.count
    // lines.
    if (line.size() < 2 && got == NdbFile::kLine) continue;
    NdbFields fields;
    NdbSplit(line, &fields);
    if (got != NdbFile::kLine || !ParseIlsFields(fields, 0, list.ptr[i])) {
      f.ReportDamaged(false);
      S().ils = {};
      S().ilsCount = 0;
      return 0;
    }
    // Flat text has no field for this and gets 0, whereas a grouped line without one gets
    // kNdbNoValue.
    list.ptr[i].value = 0;
  }
  return 1;
}

}  // namespace

// Takes one group header and checks that the members it announces are still in the file: 3 members
// of 40 bytes need 120 bytes remaining. The header's count is read only after the header was taken
// in full. Null means the failure has been reported, so callers just return 0.
NdbAirport* NdbTakeGroup(NdbFile& f, size_t memberSize, const char* kindName, NdbGroupHeader* h) {
  if (!f.Take(h, sizeof *h) || uint64_t{h->count} * memberSize > f.Remaining()) {
    f.ReportDamaged(true);
    return nullptr;
  }
  const std::string ident(NdbEntryText(h->ident, sizeof h->ident));
  NdbAirport* airport = NdbResolveAirport(ident, NdbEntryText(h->region, sizeof h->region), h->index);
  if (!airport) NdbReport(TextFormat("ERROR: Unknown airport %s in %s.", ident.c_str(), kindName));
  return airport;
}

int NDBreadGates(const char* file) {
  return ReadGrouped<NdbGate>(file, kNdbKindGates, kGateTexts, ParseGate);
}
int NDBreadRunways(const char* file) {
  return ReadGrouped<NdbRunway>(file, kNdbKindRunways, kRunwayTexts, ParseRunway);
}

// Has its own choice of format because ILS files come in two more forms: grouped ones fill the
// lists of the airports, flat ones the single list in the store.
int NDBreadIls(const char* file) {
  NdbFile f;
  NdbHead head;
  const int early = NdbOpenFile(f, NdbFilePath(file), HeadRule(kNdbKindIls, kIlsTexts), &head);
  if (early >= 0) return early;
  if (head.format == kNdbTagText) return ReadGroupsText<NdbIls>(f, head, kIlsTexts, ParseIls);
  if (head.format == kNdbTagBinary) return ReadGroupsBinary<NdbIls>(f, head, kIlsTexts);
  if (head.format == kNdbTagIlsFlatText) return ReadFlatIls(f, head, false);
  if (head.format == kNdbTagIlsFlatBinary) return ReadFlatIls(f, head, true);
  NdbReport(kIlsTexts.badHeader);
  return 0;
}
