// Readers of the kinds that hang on other records: gates, runways and ILS of
// an airport, airways with their fixes, procedures with transitions and legs.
#include <vector>

#include "ndb/file_entries.h"
#include "ndb/finders.h"
#include "ndb/loader.h"
#include "ndb/loader_io.h"

namespace {

// Loads records that belong to or refer to records already in the store, so airports, navaids and
// waypoints must be loaded first. Gates, runways and grouped ILS share one path: a group names an
// airport and a member count, a block is allocated, and its reference and count go into the
// airport. Airways go into letter buckets with two parallel fix arrays; procedures form a tree of
// transitions and legs. Names are turned into arena references while reading, and unresolved fixes
// stay null. Results are 1 when done, 2 when text ends early and 0 on failure.
NdbStore& S() { return NdbDatabase; }

// Maps a null pointer to an empty reference, so the result of a lookup can be stored without a
// test at the call.
template <class T>
Ref32<T> RefTo(T* p) {
  return p ? S().arena.RefOf(p) : Ref32<T>{};
}

// Texts of one airport-grouped kind.
struct GroupTexts {
  const char* name;  // in the messages
  // A format text that takes the file's path as its argument.
  const char* openFailed;
  const char* badHeader;
  const char* memory;
  const char* earlyEnd;
  // When not set, a text group with an unknown airport is passed over without a message. The
  // binary reader ignores this flag and reports it in any case.
  bool warnUnknownAirport;
};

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
// Shared by the grouped and the flat ILS readers.
constexpr GroupTexts kIlsTexts = {"ils",
                                  kNdbMsgOpenFailed,
                                  "Error: invalid ils header file",
                                  "ERROR: Not enough memory for ILS Data Base.",
                                  "Warning: reached end of file before all ILS read",
                                  false};

// ---- members ------------------------------------------------------------

bool ParseGate(const NdbFields& f, NdbGate& r) {
  // Field 0 is not read by the member parsers; the owner is known from the group line and set by
  // the caller.
  if (f.n < 4) return false;
  r.kind = kNdbGate;
  NdbPutText(r.name, f[1], 5);
  return NdbParsePosition(f[2], &r.latitude) && NdbParsePosition(f[3], &r.longitude);
}

bool ParseRunway(const NdbFields& f, NdbRunway& r) {
  if (f.n < 7) return false;
  r.kind = kNdbRunway;
  NdbPutText(r.name, f[1], 5);
  // Defaults go in first, because the optional fields below may end the parse early with success.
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
  int32_t v = 0;
  if (!f.Present(8)) return true;
  // The range is checked before the value is narrowed to 16 bits. A field of 40000 makes the line
  // bad instead of turning into -25536.
  if (!NdbParseInt(f[8], &v) || v < INT16_MIN || v > INT16_MAX) return false;
  r.value5 = static_cast<int16_t>(v);
  if (!f.Present(9)) return true;
  if (!NdbParseInt(f[9], &v) || v < INT16_MIN || v > INT16_MAX) return false;
  r.value6 = static_cast<int16_t>(v);
  if (!f.Present(10)) return true;
  // Field 10 goes straight into value7; if it doesn't parse, the line is bad and the default no
  // longer matters.
  return NdbParseFloat(f[10], &r.value7);
}

// Takes both coordinates from the second position when either one of the first is at or below the
// missing mark, so the two are not mixed. Call it once both positions are set.
void UseSecondPosition(NdbIls& r) {
  if (r.latitude <= kNdbMissingPosition || r.longitude <= kNdbMissingPosition) {
    r.latitude = r.latitude2;
    r.longitude = r.longitude2;
  }
}

// Rounds to the nearest multiple of the step, with halves going away from zero; the sign is
// handled apart because the cast cuts towards zero. Were the step 0.5, 90.3 would give (90.3 +
// 0.25) / 0.5 = 181.1, cut to 181, hence 90.5, and -90.3 would give -90.5.
float RoundCourse(float course) {
  const float step = kNdbIlsCourseStep;
  const float sign = course < 0 ? -1.0f : 1.0f;
  return static_cast<float>(static_cast<int64_t>((course + sign * step / 2) / (sign * step))) * sign * step;
}

// The ILS fields from `at` on: identifier, region, frequency, runway,
// position, course, second position, glide slope, variation, code.
bool ParseIlsFields(const NdbFields& f, size_t at, NdbIls& r) {
  // Twelve fields are needed from `at` on: the flat file starts them at 0, while grouped lines
  // have one field in front and start at 1.
  if (f.n < at + 12) return false;
  r.kind = kNdbIls;
  NdbPutText(r.ident, f[at], 5);
  NdbPutRegion(r.region, f[at + 1]);
  NdbPutText(r.runway, f[at + 3], 5);
  r.code = f[at + 11][0];
  // Glide slope and variation go through NdbParseOptional with their fallbacks, 3.0 and the
  // no-value mark; the other numbers must parse.
  if (!NdbParseFloat(f[at + 2], &r.frequency) || !NdbParsePosition(f[at + 4], &r.latitude) ||
      !NdbParsePosition(f[at + 5], &r.longitude) || !NdbParseFloat(f[at + 6], &r.course) ||
      !NdbParsePosition(f[at + 7], &r.latitude2) || !NdbParsePosition(f[at + 8], &r.longitude2) ||
      !NdbParseOptional(f[at + 9], 3.0f, &r.glideSlope) ||
      !NdbParseOptional(f[at + 10], kNdbNoValue, &r.magVar))
    return false;
  UseSecondPosition(r);
  return true;
}

// Adds what grouped text lines have beyond the shared fields. Course rounding is done here alone:
// flat text and binary files keep the course as given.
bool ParseIls(const NdbFields& f, NdbIls& r) {
  if (!ParseIlsFields(f, 1, r)) return false;
  r.course = RoundCourse(r.course);
  r.value = kNdbNoValue;
  // Field 13 is the first one after the twelve that start at 1. A single character there counts as
  // no value.
  if (f.Present(13) && f[13].size() > 1 && !NdbParseFloat(f[13], &r.value)) return false;
  return true;
}

// The overloads let the group readers stay generic: the type of the list picks which reference and
// count of the airport are set.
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

// ---- the grouped reader -------------------------------------------------

template <class T, class Parse>
int ReadGroupsText(NdbFile& f, const NdbHead& head, const GroupTexts& t, Parse parse) {
  // A line takes at least one byte for its break, except perhaps the last, so n bytes left can
  // hold at most n + 1 lines. A larger count is refused before the loop starts.
  if (head.count > f.Remaining() + 1) {
    f.ReportDamaged(false);
    return 0;
  }
  for (uint32_t g = 0; g < head.count; ++g) {
    std::string_view line;
    NdbFile::LineResult got = f.Next(&line, kNdbRecordLineLength);
    if (got == NdbFile::kEnd) {
      NdbReport(t.earlyEnd);
      return 2;
    }
    if (got == NdbFile::kTooLong) {
      f.ReportDamaged(false);
      return 0;
    }
    // Blank lines and stray member lines count towards head.count, just like group lines.
    if (line.size() < 2) continue;
    if (line[0] == '@') {
      NdbReport(TextFormat("WARNING: encountered a %s record before an aprt header", t.name));
      continue;
    }
    NdbFields fields;
    NdbSplit(line, &fields);
    int32_t index = 0;
    uint32_t count = 0;
    // The member count is held against the bytes left before it sizes an allocation, so a damaged
    // number can't ask for a huge block.
    if (fields.n < 4 || !NdbParseInt(fields[2], &index) || !NdbParseCount(fields[3], &count) ||
        count > f.Remaining() + 1) {
      f.ReportDamaged(false);
      return 0;
    }
    NdbAirport* airport = NdbResolveAirport(fields[0], fields[1], index);
    if (!airport) {
      // Its member lines are then read as group lines.
      if (t.warnUnknownAirport)
        NdbReport(TextFormat("WARNING: found a %s record[%s] without an aprt record", t.name,
                             std::string(fields[0]).c_str()));
      continue;
    }
    // A group without members leaves the airport's current list and count as they are.
    if (count == 0) continue;
    const NdbArena::Block<T> list = S().arena.Allocate<T>(count);
    if (!list.ptr) {
      NdbReport(t.memory);
      return 0;
    }
    // Attached before the members are read, so those already parsed stay reachable from the
    // airport if the file ends early.
    Attach(*airport, list.ptr, count);
    const Ref32<NdbAirport> owner = RefTo(airport);
    for (uint32_t m = 0; m < count; ++m) {
      got = f.Next(&line, kNdbRecordLineLength);
      if (got == NdbFile::kEnd) {
        NdbReport(t.earlyEnd);
        return 2;
      }
      if (got == NdbFile::kTooLong) {
        f.ReportDamaged(false);
        return 0;
      }
      // A line without '@' ends the group. It has been used up by then, so the outer loop goes on
      // with the line after it.
      if (line.empty() || line[0] != '@') {
        NdbReport(TextFormat("Warning: Could not find all the %s records", t.name));
        break;
      }
      // The split reuses the fields of the group line. That is fine here, as airport and count
      // were taken from them before the loop.
      NdbSplit(line, &fields);
      if (!parse(fields, list.ptr[m])) {
        f.ReportDamaged(false);
        return 0;
      }
      // Set after the parse, which writes into the slot directly and does not touch the owner.
      list.ptr[m].airport = owner;
    }
  }
  return 1;
}

// Serves members that have a name, here gates and runways. ILS records have an identifier and a
// runway text instead and use the overload below.
template <class T>
void CleanMember(T& r) {
  r.airport = {};
  NdbTerminate(r.name);
}
// Also used for flat ILS files, where the owner stays empty because those records belong to no
// airport.
void CleanMember(NdbIls& r) {
  r.airport = {};
  NdbTerminate(r.ident);
  NdbTerminate(r.runway);
  UseSecondPosition(r);
}

// The next group header of a binary file and its airport; null (reported)
// when the header is damaged or names no airport.
NdbAirport* TakeGroup(NdbFile& f, size_t memberSize, const char* kindName, NdbGroupHeader* h) {
  // The product is formed in 64 bits, so a large count can't wrap around and pass: 268435456
  // members of 16 bytes would come to 0 in 32 bits. Once this holds, the caller can take all its
  // members without running short.
  if (!f.Take(h, sizeof *h) || uint64_t{h->count} * memberSize > f.Remaining()) {
    f.ReportDamaged(true);
    return nullptr;
  }
  // Copied into a string because the message below needs terminated text, while the header's field
  // has a fixed width.
  const std::string ident(NdbEntryText(h->ident, sizeof h->ident));
  NdbAirport* airport = NdbResolveAirport(ident, NdbEntryText(h->region, sizeof h->region), h->index);
  if (!airport) NdbReport(TextFormat("ERROR: Unknown airport %s in %s.", ident.c_str(), kindName));
  return airport;
}

template <class T>
int ReadGroupsBinary(NdbFile& f, const NdbHead& head, const GroupTexts& t) {
  for (uint32_t g = 0; g < head.count; ++g) {
    NdbGroupHeader h;
    // An unknown airport ends a binary read with 0, whereas the text reader moves on to the next
    // line.
    NdbAirport* airport = TakeGroup(f, sizeof(T), t.name, &h);
    if (!airport) return 0;
    if (h.count == 0) continue;
    const NdbArena::Block<T> list = S().arena.Allocate<T>(h.count);
    if (!list.ptr) {
      NdbReport(t.memory);
      return 0;
    }
    // TakeGroup has already checked that this many bytes are left.
    f.Take(list.ptr, h.count * sizeof(T));
    const Ref32<NdbAirport> owner = RefTo(airport);
    for (uint32_t m = 0; m < h.count; ++m) {
      // Cleaning comes before the owner is set, because it clears the airport reference that came
      // with the image.
      CleanMember(list.ptr[m]);
      list.ptr[m].airport = owner;
    }
    // Attached last, so the airport does not see the list until its members have been cleaned and
    // given their owner.
    Attach(*airport, list.ptr, h.count);
  }
  return 1;
}

// Opens a file and checks its head: -1 to go on, else the reader's result.
int OpenGrouped(NdbFile& f, const char* file, const char* kind, size_t compare, const char* openFailed,
                const char* badHeader, NdbHead* head) {
  // The two failures before the head is known differ in their text: a missing file is reported
  // with its path, a wrong kind with the message of the caller.
  if (!f.Open(NdbFilePath(file))) {
    NdbReport(TextFormat(openFailed, f.Path().c_str()));
    return 0;
  }
  switch (NdbReadHead(f, kind, compare, 5, kNdbKindLineLength, head)) {
    case NdbHeadResult::kWrongKind:
      NdbReport(badHeader);
      return 0;
    case NdbHeadResult::kDamaged:
      f.ReportDamaged(false);
      return 0;
    case NdbHeadResult::kOk:
      break;
  }
  // An empty file counts as success, and the store is left untouched.
  return head->count == 0 ? 1 : -1;
}

// T has to be named by the caller, as it can't be deduced from the arguments; it fixes the member
// size for binary files and the Attach overload.
template <class T, class Parse>
int ReadGrouped(const char* file, const char* kind, const GroupTexts& t, Parse parse) {
  NdbFile f;
  NdbHead head;
  const int early = OpenGrouped(f, file, kind, 4, t.openFailed, t.badHeader, &head);
  if (early >= 0) return early;
  if (head.format == kNdbTagText) return ReadGroupsText<T>(f, head, t, parse);
  if (head.format == kNdbTagBinary) return ReadGroupsBinary<T>(f, head, t);
  NdbReport(t.badHeader);
  return 0;
}

// ---- flat ILS -----------------------------------------------------------

int ReadFlatIls(NdbFile& f, const NdbHead& head, bool binary) {
  // Worked out in 64 bits. Binary needs the full size of all records, while text needs at least
  // one byte per line, less one for a last line without a break.
  const uint64_t need = binary ? uint64_t{head.count} * sizeof(NdbIls) : head.count;
  if (need > f.Remaining() + (binary ? 0 : 1)) {
    f.ReportDamaged(binary);
    return 0;
  }
  const NdbArena::Block<NdbIls> list = S().arena.Allocate<NdbIls>(head.count);
  if (!list.ptr) {
    NdbReport(kIlsTexts.memory);
    return 0;
  }
  // The flat list hangs on the store itself and not on an airport.
  S().ils = list.ref;
  S().ilsCount = head.count;
  if (binary) {
    f.Take(list.ptr, head.count * sizeof(NdbIls));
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
    // Tested together with the line result, so that an overlong line is not taken for a blank one
    // and reaches the damage check below.
    if (line.size() < 2 && got == NdbFile::kLine) continue;
    NdbFields fields;
    NdbSplit(line, &fields);
    // A bad line withdraws the whole list by resetting reference and count together.
    if (got == NdbFile::kTooLong || !ParseIlsFields(fields, 0, list.ptr[i])) {
      f.ReportDamaged(false);
      S().ils = {};
      S().ilsCount = 0;
      return 0;
    }
    // Flat lines have no field for this value and get 0, while grouped lines without it get the
    // no-value mark.
    list.ptr[i].value = 0;
  }
  return 1;
}

// ---- airways ------------------------------------------------------------

constexpr const char* kAirwayBadHeader = "Error: invalid awy header file";

// Fixes are kept in two parallel arrays of the same length, where entry k holds the kind letter
// and the reference of fix k. Both blocks are taken before either reference is stored, so a
// failure leaves the airway unchanged. Callers skip this for a count of zero.
bool AllocateFixes(NdbAirway& r) {
  const NdbArena::Block<char> kinds = S().arena.Allocate<char>(r.fixCount);
  const NdbArena::Block<Ref32<NdbRecord>> refs = S().arena.Allocate<Ref32<NdbRecord>>(r.fixCount);
  if (!kinds.ptr || !refs.ptr) return false;
  r.fixKinds = kinds.ref;
  r.fixes = refs.ref;
  return true;
}

int ReadAirwaysText(NdbFile& f, const NdbHead& head) {
  uint32_t count[kNdbBuckets] = {};
  // Bucket counts and the number of lines are checked before the buckets are allocated.
  if (!NdbReadBucketLines(f, kNdbBucketLineLength, count) || head.count > f.Remaining() + 1) {
    f.ReportDamaged(false);
    return 0;
  }
  NdbBuckets<NdbAirway>& set = S().airways;
  if (!NdbAllocateBuckets(count, set, "ERROR: Not enough memory for AWY Data Base.")) return 0;
  uint32_t filled[kNdbBuckets] = {};
  // Used for normal and early ends alike, because blank or dropped lines may leave buckets less
  // full than declared.
  auto finish = [&](int result) {
    NdbKeepFilled(set, filled);
    return result;
  };
  // Damage discards all airways, not just the current one, and RecordsChanged tells the store that
  // its records are different now.
  auto damaged = [&]() {
    f.ReportDamaged(false);
    set = {};
    S().RecordsChanged();
    return 0;
  };
  for (uint32_t i = 0; i < head.count; ++i) {
    std::string_view line;
    NdbFile::LineResult got = f.Next(&line, kNdbRecordLineLength);
    if (got == NdbFile::kEnd) {
      NdbReport("Warning: reached end of file before all AWY'S read");
      return finish(2);
    }
    if (got == NdbFile::kTooLong) return damaged();
    if (line.size() < 2) continue;
    if (line[0] == '@') {
      NdbReport("WARNING: encountered an wpt record before an awy header");
      continue;
    }
    NdbFields fields;
    NdbSplit(line, &fields);
    NdbAirway r{};
    r.kind = kNdbAirway;
    // The fix count is compared with the bytes left, as each fix takes a line of its own; this
    // runs before AllocateFixes uses the count.
    if (fields.n < 2 || !NdbParseCount(fields[1], &r.fixCount) || r.fixCount > f.Remaining() + 1)
      return damaged();
    NdbPutText(r.name, fields[0], 5);
    const size_t b = NdbBucketOf(fields[0][0]);
    // Tested before the fixes are read, so the slot used at the end of this turn is known to lie
    // inside the bucket.
    if (filled[b] >= count[b]) return damaged();
    // Without memory for its fixes the airway is left out, but its fix lines are still read and
    // checked. Otherwise they would be taken for stray lines by the outer loop.
    bool dropped = false;
    if (r.fixCount && !AllocateFixes(r)) {
      NdbReport("ERROR: Not enough memory for airway Data Base.");
      dropped = true;
    }
    char* kinds = dropped || !r.fixCount ? nullptr : S().Get(r.fixKinds, r.fixCount);
    Ref32<NdbRecord>* fixes = dropped || !r.fixCount ? nullptr : S().Get(r.fixes, r.fixCount);
    for (uint32_t k = 0; k < r.fixCount; ++k) {
      got = f.Next(&line, kNdbRecordLineLength);
      if (got == NdbFile::kEnd) {
        // The airway cut off by the end of the file is kept too, with the fixes resolved so far
        // and the count it declared.
        if (!dropped) S().Get(set.records[b], count[b])[filled[b]++] = r;
        NdbReport("Warning: reached end of file before all awys read");
        return finish(2);
      }
      if (got == NdbFile::kTooLong) return damaged();
      if (line.empty() || line[0] != '@') {
        NdbReport("Warning: Could not find all the awy records");
        break;
      }
      NdbSplit(line, &fields);
      if (fields.n < 2) return damaged();
      const char kind = fields[1][0];
      // Other letters cost a warning and leave slot k unfilled; k still moves on, so later fixes
      // keep their place in the airway.
      if (kind != 'D' && kind != 'B' && kind != 'E' && kind != 'A') {
        NdbReport("Warning: Got an unexpected awy fix record");
        continue;
      }
      int32_t index = 0;
      if (fields.n < 5 || !NdbParseInt(fields[4], &index)) return damaged();
      // Stands after the checks, so damage in the lines of a dropped airway is still noticed, and
      // before the writes, as both arrays are null here.
      if (dropped) continue;
      kinds[k] = kind;
      // A fix that can't be found keeps its letter with an empty reference, which preserves its
      // position in the sequence.
      fixes[k] = RefTo(NdbResolve(kind, fields[2], fields[3], index));
    }
    // The record is copied into its bucket once its fixes are done. The copy holds references to
    // the two arrays, so the fixes themselves are not moved.
    if (!dropped) S().Get(set.records[b], count[b])[filled[b]++] = r;
  }
  return finish(1);
}

int ReadAirwaysBinary(NdbFile& f) {
  uint32_t count[kNdbBuckets] = {};
  // Sized by the airway image alone; the fix entries that follow an image are checked per airway
  // in the loop.
  if (!NdbReadCountBlock(f, sizeof(NdbAirway), count)) {
    f.ReportDamaged(true);
    return 0;
  }
  uint64_t sum = 0;
  for (uint32_t c : count) sum += c;
  NdbBuckets<NdbAirway>& set = S().airways;
  // Earlier airways are dropped before the new buckets are allocated, so they are gone even if
  // memory runs out.
  set = {};
  auto damaged = [&]() {
    f.ReportDamaged(true);
    set = {};
    S().RecordsChanged();
    return 0;
  };
  if (!NdbAllocateBuckets(count, set, "ERROR: Not enough memory for Airway Data Base.")) return 0;
  uint32_t filled[kNdbBuckets] = {};
  for (uint64_t i = 0; i < sum; ++i) {
    NdbAirway r;
    // The second test makes sure that all fix entries of this airway are left in the file, which
    // is why the loop below takes them without checking.
    if (!f.Take(&r, sizeof r) || uint64_t{r.fixCount} * kNdbFixEntrySize > f.Remaining()) return damaged();
    // The image's references point into another arena. They are emptied before AllocateFixes puts
    // new ones in their place.
    r.fixKinds = {};
    r.fixes = {};
    NdbTerminate(r.name);
    // The bucket is chosen from the name after it has been terminated, as the image is the only
    // source of it here.
    const size_t b = NdbBucketOf(r.name[0]);
    if (filled[b] >= count[b]) return damaged();
    // Unlike the text reader, which leaves out one airway, running out of memory here gives up the
    // whole set.
    if (r.fixCount && !AllocateFixes(r)) {
      set = {};
      NdbReport("ERROR: Not enough memory for Airway Data Base.");
      return 0;
    }
    char* kinds = r.fixCount ? S().Get(r.fixKinds, r.fixCount) : nullptr;
    Ref32<NdbRecord>* fixes = r.fixCount ? S().Get(r.fixes, r.fixCount) : nullptr;
    for (uint32_t k = 0; k < r.fixCount; ++k) {
      NdbFixEntry e;
      f.Take(&e, sizeof e);
      // Entries with other letters are skipped without a warning; the slot number still moves on.
      if (e.kind != 'D' && e.kind != 'B' && e.kind != 'E' && e.kind != 'A') continue;
      kinds[k] = e.kind;
      fixes[k] = RefTo(NdbResolve(e.kind, NdbEntryText(e.ident, 6), NdbEntryText(e.region, 4), e.index));
    }
    S().Get(set.records[b], count[b])[filled[b]++] = r;
  }
  // The buckets need no trimming: as many airways were stored as the counts add up to, and none
  // exceeded its bucket, so they are full.
  S().RecordsChanged();
  return 1;
}

// ---- procedures ---------------------------------------------------------

struct ProcKind {
  // Stored in the records and used to pick the airport's list.
  uint8_t code;
  // The name used in messages of the binary reader; the text reader uses the caller's name
  // instead.
  const char* binaryName;
};

bool ProcKindOf(const char* name, ProcKind* k) {
  // A string_view can't be built from a null pointer, so null is treated as an empty name.
  const std::string_view n = name ? name : "";
  if (n == kNdbProcDepartures)
    *k = {kNdbDeparture, kNdbProcDepartures};
  else if (n == kNdbProcArrivals)
    *k = {kNdbArrival, "STAR"};
  else if (n == kNdbProcApproaches)
    *k = {kNdbApproach, "Approach"};
  else
    return false;
  return true;
}

// Expects the plain code of the kind. A procedure's own kind may be that code plus 10, which would
// fall through to the approaches here.
void AttachProcedures(NdbAirport& a, uint8_t code, Ref32<NdbProcedure> list, uint32_t n) {
  switch (code) {
    case kNdbDeparture:
      a.departures = list, a.departureCount = n;
      break;
    case kNdbArrival:
      a.arrivals = list, a.arrivalCount = n;
      break;
    default:
      a.approaches = list, a.approachCount = n;
      break;
  }
}

// The leg's fix by its kind letter; warn is set for an unknown letter.
NdbRecord* ResolveFix(char kind, std::string_view ident, std::string_view region, int32_t index,
                      const NdbAirport* airport, int32_t airportIndex, bool* warn) {
  switch (kind) {
    case 'D':
    case 'B':
    case 'A':
    case 'E':
    case 'P':
      // These letters need no airport; the lookup works from identifier, region and index.
      return NdbResolve(kind, ident, region, index);
    // The fix is a runway of the procedure's airport, so runways have to be loaded before
    // procedures that use them.
    case 'G': {
      if (!airport) return nullptr;
      // With both indices known (-1 means unknown) the runway is fetched directly; otherwise it is
      // searched by name below.
      if (index != -1 && airportIndex != -1)
        return reinterpret_cast<NdbRecord*>(NDBrunwayByIndex(index, airport->ident[0], airportIndex));
      // The search takes terminated C strings, so the views are copied into zeroed buffers first.
      char rw[8] = {}, apt[8] = {}, rg[4] = {};
      TextCopy(rw, ident);
      TextCopy(apt, NdbEntryText(airport->ident, sizeof airport->ident));
      // A region of a single character counts as none. The buffer then stays empty and the search
      // gets a null region.
      TextCopy(rg, region.size() == 1 ? std::string_view() : region);
      return reinterpret_cast<NdbRecord*>(NDBfindRunway(rw, apt, rg[0] ? rg : nullptr));
    }
    // An underscore says that the leg has no fix, which is normal and gives no warning.
    case '_':
      return nullptr;
    default:
      *warn = true;
      return nullptr;
  }
}

// The owner's name from the second character of the first field on.
bool BelongsTo(std::string_view field, std::string_view owner) {
  // Compares just as many characters as the owner has, so with owner "ABCD" both "@ABCD" and
  // "@ABCDE" match. The first character is not looked at. The size test keeps substr from throwing
  // on an empty field.
  return field.size() >= 1 && field.substr(1, owner.size()) == owner;
}

// Reads the text form of one procedure file as nested loops: airport line, procedure lines,
// transition lines and leg lines. A child line repeats its parent's name in its first field, and a
// mismatch ends that level. It holds references to the caller's file and head, so it must not
// outlive them.
struct ProcTextReader {
  NdbFile& f;
  const NdbHead& head;
  const char* kindName;
  ProcKind kind;

  enum Step { kGoOn, kEnd, kDamaged, kFail };

  // The levels share one set of fields, and each call overwrites it. Whatever an outer level still
  // needs after reading a child line has to be copied out first.
  Step Line(std::string_view* line, NdbFields* fields) {
    const NdbFile::LineResult got = f.Next(line, kNdbRecordLineLength);
    if (got == NdbFile::kEnd) return kEnd;
    if (got == NdbFile::kTooLong) return kDamaged;
    NdbSplit(*line, fields);
    return kGoOn;
  }

  int Damaged() {
    f.ReportDamaged(false);
    return 0;
  }
  // Gives the early-end result; the procedures attached to airports before that stay in place.
  int Ended(const char* text) {
    NdbReport(text);
    return 2;
  }

  bool ParseLeg(const NdbFields& fl, NdbProcLeg& leg, const NdbAirport* airport, int32_t airportIndex) {
    // Fields 0 to 19 are required; field 20 is optional and read for approaches alone.
    if (fl.n < 20) return false;
    int32_t fixIndex = 0, navIndex = 0, path = 0;
    float distance = 0;
    std::string dist(fl[15]);
    // A leading 'T' is turned into a minus sign in a copy of the field, so "T2.0" is parsed as
    // -2.0 and the sign tells the two forms apart.
    if (!dist.empty() && dist[0] == 'T') dist[0] = '-';
    // The path code is kept in one byte, hence the limit of 0 to 255 before the cast further down.
    if (!NdbParseInt(fl[4], &fixIndex) || !NdbParseInt(fl[7], &navIndex) ||
        !NdbParseFloat(fl[8], &leg.navaidValue1) || !NdbParseFloat(fl[9], &leg.navaidValue2) ||
        !NdbParseInt(fl[13], &path) || path < 0 || path > 255 || !NdbParseFloat(fl[14], &leg.course) ||
        !NdbParseFloat(dist, &distance) || !NdbParseFloat(fl[17], &leg.altitude1) ||
        !NdbParseFloat(fl[18], &leg.altitude2) || !NdbParseFloat(fl[19], &leg.speedLimit))
      return false;
    leg.distance = distance;
    leg.fixKind = fl[1][0];
    std::memset(leg.flags, 0, sizeof leg.flags);
    // At most four characters are copied over zeroed bytes, so a shorter field leaves no old data
    // behind it.
    std::memcpy(leg.flags, fl[10].data(), std::min<size_t>(4, fl[10].size()));
    leg.legLetter = fl[11][0];
    leg.turn = fl[12][0];
    leg.pathCode = static_cast<uint8_t>(path);
    leg.altitudeDescriptor = fl[16][0];
    leg.approachValue = kNdbNoValue;
    if (kind.code == kNdbApproach && fl.Present(20)) {
      float v = 0;
      if (!NdbParseFloat(fl[20], &v)) return false;
      // A value of exactly -1 counts as absent, and the no-value mark set above remains.
      if (v != -1.0f) leg.approachValue = v;
    }
    bool warn = false;
    // A fix that can't be resolved leaves an empty reference and the leg is kept; an unknown
    // letter adds a warning.
    leg.fix = RefTo(ResolveFix(leg.fixKind, fl[2], fl[3], fixIndex, airport, airportIndex, &warn));
    if (warn) NdbReport("Warning: Got an unexpected trans fix record");
    // The leg's own fix is passed along with the navaid's name. The last argument is false for
    // text and true in the binary reader.
    leg.navaid = RefTo(NdbResolveNavaid(fl[5], fl[6], navIndex, fl[2], leg.fixKind, airport, false));
    return true;
  }

  int Run() {
    if (head.count > f.Remaining() + 1) return Damaged();
    std::string_view line;
    NdbFields fl;
    for (uint32_t g = 0; g < head.count; ++g) {
      Step s = Line(&line, &fl);
      if (s == kEnd) return Ended("Warning: reached end of file before all procs read");
      if (s == kDamaged) return Damaged();
      if (line.size() < 2) continue;
      if (line[0] == '@') {
        NdbReport("WARNING: encountered a proc record before an aprt header");
        continue;
      }
      int32_t airportIndex = 0;
      uint32_t procCount = 0;
      // The procedure count is bounded by the bytes left, as a procedure takes at least one line;
      // the same test guards transitions and legs below.
      if (fl.n < 4 || !NdbParseInt(fl[2], &airportIndex) || !NdbParseCount(fl[3], &procCount) ||
          procCount > f.Remaining() + 1)
        return Damaged();
      NdbAirport* airport = NdbResolveAirport(fl[0], fl[1], airportIndex);
      if (!airport) {
        NdbReport(TextFormat("WARNING: found a %s record[%s] without an aprt record", kindName,
                             std::string(fl[0]).c_str()));
        continue;
      }
      if (procCount == 0) continue;
      const NdbArena::Block<NdbProcedure> procs = S().arena.Allocate<NdbProcedure>(procCount);
      if (!procs.ptr) {
        NdbReport(TextFormat("ERROR: Not enough memory[%u,%d] for %s Data Base.", procCount,
                             static_cast<int>(sizeof(NdbProcedure)), kindName));
        return 0;
      }
      // Attached before the procedures are read, so an early end leaves the ones already parsed
      // within reach of the airport.
      AttachProcedures(*airport, kind.code, procs.ref, procCount);
      const std::string_view airportIdent = NdbEntryText(airport->ident, sizeof airport->ident);
      for (uint32_t p = 0; p < procCount; ++p) {
        s = Line(&line, &fl);
        if (s == kEnd) return Ended("Warning: reached end of file before all procs read");
        if (s == kDamaged) return Damaged();
        // The line that fails this test has been used up; the airport loop goes on with the line
        // after it.
        if (!BelongsTo(fl[0], airportIdent)) {
          NdbReport("Warning: Could not find all the proc records");
          break;
        }
        NdbProcedure& proc = procs.ptr[p];
        proc.kind = kind.code;
        if (fl.n < 3 || !NdbParseCount(fl[2], &proc.transitionCount) ||
            proc.transitionCount > f.Remaining() + 1)
          return Damaged();
        NdbPutText(proc.name, fl[1], 6);
        // A 'C' in field 3 is recorded by adding 10 to the kind, so the record's kind differs from
        // kind.code while the list it hangs on stays the same.
        if (fl.n > 3 && fl[3][0] == 'C') proc.kind = static_cast<uint8_t>(kind.code + 10);
        proc.airport = RefTo(airport);
        // The loop runs on this copy, since the stored count is set to zero when no memory is
        // left. The transition lines still have to be read to stay in step with the file.
        const uint32_t transCount = proc.transitionCount;
        const NdbArena::Block<NdbTransition> trans =
            transCount ? S().arena.Allocate<NdbTransition>(transCount) : NdbArena::Block<NdbTransition>{};
        if (transCount && !trans.ptr) proc.transitionCount = 0;
        proc.transitions = trans.ref;
        // A view into the stored record, so it stays valid while fl is overwritten by the
        // transition and leg lines.
        const std::string_view procName = NdbEntryText(proc.name, sizeof proc.name);
        for (uint32_t t = 0; t < transCount; ++t) {
          s = Line(&line, &fl);
          if (s == kEnd) return Ended("Warning: reached end of file before all trans read");
          if (s == kDamaged) return Damaged();
          if (!BelongsTo(fl[0], procName)) {
            NdbReport("Warning: Could not find all the trans records");
            break;
          }
          // Stands in for the slot when the block could not be allocated, so the line is parsed
          // and checked as usual and its result thrown away.
          NdbTransition scratch{};
          NdbTransition& tr = trans.ptr ? trans.ptr[t] : scratch;
          tr.kind = kNdbTransition;
          if (fl.n < 6 || !NdbParseCount(fl[2], &tr.legCount) || tr.legCount > f.Remaining() + 1 ||
              !NdbParseFloat(fl[4], &tr.value1) || !NdbParseFloat(fl[5], &tr.value2))
            return Damaged();
          NdbPutText(tr.name, fl[1], 6);
          tr.type = fl[3][0];
          tr.procedure = RefTo(&proc);
          // Kept apart from the stored count for the same reason as transCount: without memory the
          // record says zero, but the leg lines are still read.
          const uint32_t legCount = tr.legCount;
          const NdbArena::Block<NdbProcLeg> legs =
              legCount ? S().arena.Allocate<NdbProcLeg>(legCount) : NdbArena::Block<NdbProcLeg>{};
          if (legCount && !legs.ptr) {
            NdbReport(TextFormat("ERROR: Not enough mem for %s proc fix Data Base.", kindName));
            tr.legCount = 0;
          }
          tr.legs = legs.ref;
          const std::string_view transName = NdbEntryText(tr.name, sizeof tr.name);
          for (uint32_t l = 0; l < legCount; ++l) {
            s = Line(&line, &fl);
            if (s == kEnd) return Ended("Warning: reached end of file before all awys read");
            if (s == kDamaged) return Damaged();
            if (!BelongsTo(fl[0], transName)) {
              NdbReport("Warning: Could not find all the trans fix records");
              break;
            }
            NdbProcLeg scratchLeg{};
            NdbProcLeg& leg = legs.ptr ? legs.ptr[l] : scratchLeg;
            // The airport index from the group line is passed down, since a runway fix can be
            // fetched directly when that index is known.
            if (!ParseLeg(fl, leg, airport, airportIndex)) return Damaged();
            leg.transition = RefTo(&tr);
            if (!legs.ptr) leg = {};
          }
          if (!trans.ptr) tr = {};
        }
      }
    }
    return 1;
  }
};

int ReadProceduresBinary(NdbFile& f, const NdbHead& head, const ProcKind& kind) {
  // The file is laid out depth first: a group header, then a procedure, its transitions, each
  // directly followed by its legs, and then the next procedure. Records are therefore read one by
  // one and not as a block.
  for (uint32_t g = 0; g < head.count; ++g) {
    NdbGroupHeader h;
    // This checks the space for the procedure images alone; transitions and legs are checked as
    // their counts become known.
    NdbAirport* airport = TakeGroup(f, sizeof(NdbProcedure), kind.binaryName, &h);
    if (!airport) return 0;
    if (h.count == 0) continue;
    const NdbArena::Block<NdbProcedure> procs = S().arena.Allocate<NdbProcedure>(h.count);
    if (!procs.ptr) {
      NdbReport(TextFormat("ERROR: Not enough memory[%u,%d] for %s Data Base.", h.count,
                           static_cast<int>(sizeof(NdbProcedure)), kind.binaryName));
      return 0;
    }
    AttachProcedures(*airport, kind.code, procs.ref, h.count);
    for (uint32_t p = 0; p < h.count; ++p) {
      NdbProcedure& proc = procs.ptr[p];
      // The image is read straight into its slot. Its transition count is compared with the bytes
      // left before it sizes an allocation.
      if (!f.Take(&proc, sizeof proc) ||
          uint64_t{proc.transitionCount} * sizeof(NdbTransition) > f.Remaining()) {
        f.ReportDamaged(true);
        return 0;
      }
      // A kind already in the image is kept, so one with 10 added survives; zero is filled in from
      // the kind being read.
      if (proc.kind == 0) proc.kind = kind.code;
      NdbTerminate(proc.name);
      proc.airport = RefTo(airport);
      // Cleared before the count is tested, so a procedure without transitions does not keep a
      // reference from the file.
      proc.transitions = {};
      if (!proc.transitionCount) continue;
      const NdbArena::Block<NdbTransition> trans = S().arena.Allocate<NdbTransition>(proc.transitionCount);
      if (!trans.ptr) {
        NdbReport(TextFormat("ERROR: Not enough mem for %s proc trans Data Base.", kind.binaryName));
        return 0;
      }
      proc.transitions = trans.ref;
      for (uint32_t t = 0; t < proc.transitionCount; ++t) {
        NdbTransition& tr = trans.ptr[t];
        // Once this holds, all leg entries of the transition are known to be there, and the loop
        // below takes them unchecked.
        if (!f.Take(&tr, sizeof tr) || uint64_t{tr.legCount} * kNdbLegEntrySize > f.Remaining()) {
          f.ReportDamaged(true);
          return 0;
        }
        // Owner and leg references are set after the read, which overwrites the whole record.
        tr.procedure = RefTo(&proc);
        tr.legs = {};
        NdbTerminate(tr.name);
        if (!tr.legCount) continue;
        const NdbArena::Block<NdbProcLeg> legs = S().arena.Allocate<NdbProcLeg>(tr.legCount);
        if (!legs.ptr) {
          NdbReport(TextFormat("ERROR: Not enough mem for %s proc fix Data Base.", kind.binaryName));
          return 0;
        }
        tr.legs = legs.ref;
        for (uint32_t l = 0; l < tr.legCount; ++l) {
          NdbLegEntry e;
          f.Take(&e, sizeof e);
          NdbProcLeg& leg = legs.ptr[l];
          // The entry carries part of the leg's bytes, which go in at a fixed offset of the
          // struct; the layout of NdbProcLeg from there on is thus part of the file format.
          // References can't be stored in a file, so fix and navaid come as names and are resolved
          // below.
          std::memcpy(reinterpret_cast<uint8_t*>(&leg) + kNdbLegEntryImageOffset, e.leg, sizeof e.leg);
          leg.fixKind = e.fixKind;
          bool warn = false;
          const std::string_view fixIdent = NdbEntryText(e.fixIdent, 8);
          // The group header's index plays the role of the airport index. An unknown letter gives
          // an empty fix without a message, as warn is not looked at here.
          leg.fix = RefTo(ResolveFix(e.fixKind, fixIdent, NdbEntryText(e.fixRegion, 4), e.fixIndex, airport,
                                     h.index, &warn));
          leg.navaid = RefTo(NdbResolveNavaid(NdbEntryText(e.navIdent, 8), NdbEntryText(e.navRegion, 4),
                                              e.navIndex, fixIdent, e.fixKind, airport, true));
          leg.transition = RefTo(&tr);
        }
      }
    }
  }
  return 1;
}

}  // namespace

// Airports must be loaded before gates and runways, whose groups are attached to airport records
// found by name or index.
int NDBreadGates(const char* file) {
  return ReadGrouped<NdbGate>(file, kNdbKindGates, kGateTexts, ParseGate);
}
int NDBreadRunways(const char* file) {
  return ReadGrouped<NdbRunway>(file, kNdbKindRunways, kRunwayTexts, ParseRunway);
}

// Has two layouts in two encodings: ILS grouped by airport, and a flat list kept in the store
// itself. The format tag decides, which is why ReadGrouped with its two formats is not used.
int NDBreadIls(const char* file) {
  NdbFile f;
  NdbHead head;
  const int early = OpenGrouped(f, file, kNdbKindIls, 4, kIlsTexts.openFailed, kIlsTexts.badHeader, &head);
  if (early >= 0) return early;
  if (head.format == kNdbTagText) return ReadGroupsText<NdbIls>(f, head, kIlsTexts, ParseIls);
  if (head.format == kNdbTagBinary) return ReadGroupsBinary<NdbIls>(f, head, kIlsTexts);
  if (head.format == kNdbTagIlsFlatText) return ReadFlatIls(f, head, false);
  if (head.format == kNdbTagIlsFlatBinary) return ReadFlatIls(f, head, true);
  NdbReport(kIlsTexts.badHeader);
  return 0;
}

int NDBreadAirways(const char* file) {
  NdbFile f;
  NdbHead head;
  // A file with a count of zero ends here with 1, before the bucket counts are read, and the
  // airways already loaded remain.
  const int early = OpenGrouped(f, file, kNdbKindAirways, 4, kNdbMsgOpenFailed, kAirwayBadHeader, &head);
  if (early >= 0) return early;
  if (head.format == kNdbTagText) return ReadAirwaysText(f, head);
  if (head.format == kNdbTagBinary) return ReadAirwaysBinary(f);
  NdbReport(kAirwayBadHeader);
  return 0;
}

int NDBreadProcedures(const char* file, const char* kindName) {
  ProcKind kind;
  // The kind is settled before the file is opened; an unknown name gives 0 without a report.
  if (!ProcKindOf(kindName, &kind)) return 0;
  NdbFile f;
  if (!f.Open(NdbFilePath(file))) {
    NdbReport(TextFormat(kNdbMsgOpenFailed, f.Path().c_str()));
    return 0;
  }
  NdbHead head;
  // The expected tag is '@' and the first two letters of the kind name, so a name "XYZ" would give
  // "@XY". The test on the first letter avoids reading past the end of an empty name.
  char tag[4] = {'@', kindName[0], kindName[0] ? kindName[1] : '\0', '\0'};
  // The head is read here and not through OpenGrouped, because the wrong-kind message contains
  // both the kind name and the path.
  switch (NdbReadHead(f, tag, 3, 5, kNdbKindLineLength, &head)) {
    case NdbHeadResult::kWrongKind:
      NdbReport(TextFormat("Error: Invalid %s header file %s", kindName, f.Path().c_str()));
      return 0;
    case NdbHeadResult::kDamaged:
      f.ReportDamaged(false);
      return 0;
    case NdbHeadResult::kOk:
      break;
  }
  if (head.count == 0) return 1;
  if (head.format == kNdbTagText) return ProcTextReader{f, head, kindName, kind}.Run();
  if (head.format == kNdbTagBinary) return ReadProceduresBinary(f, head, kind);
  NdbReport("Error: invalid header formatt in proc ndb file");
  return 0;
}
