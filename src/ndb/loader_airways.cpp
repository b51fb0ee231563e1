// The airway reader: airways bucketed by name, each with its fixes in
// airway order.
#include "ndb/file_entries.h"
#include "ndb/group_lines.h"
#include "ndb/loader.h"
#include "ndb/loader_io.h"

namespace {

NdbStore& S() { return NdbDatabase; }

constexpr const char* kBadHeader = "Error: invalid awy header file";
constexpr const char* kBinaryMemory = "ERROR: Not enough memory for Airway Data Base.";

bool IsFixKind(char kind) { return kind == 'D' || kind == 'B' || kind == 'E' || kind == 'A'; }

// A fix that cannot be resolved gives an empty reference and is no failure; the callers still keep
// its kind.
Ref32<NdbRecord> Fix(char kind, std::string_view ident, std::string_view region, int32_t index) {
  NdbRecord* r = NdbResolve(kind, ident, region, index);
  return r ? S().arena.RefOf(r) : Ref32<NdbRecord>{};
}

// Two parallel arrays, where index k describes the same fix in both. The airway is changed only
// once both exist; callers skip the call when there are no fixes.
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
  // The number of airways in each bucket stands ahead of the airways, so the buckets can be
  // allocated at their size before the first one is read.
  if (!NdbReadBucketLines(f, kNdbBucketLineLength, count) || !f.LinesFit(head.count)) {
    f.ReportDamaged(false);
    return 0;
  }
  NdbBuckets<NdbAirway>& set = S().airways;
  if (!NdbAllocateBuckets(count, set, "ERROR: Not enough memory for AWY Data Base.")) return 0;
  uint32_t filled[kNdbBuckets] = {};
  // The airway being read; null while its fixes are read only to be skipped.
  char* kinds = nullptr;
  Ref32<NdbRecord>* fixes = nullptr;
  const NdbWalk w = NdbReadGroups(
      f, head.count, "WARNING: encountered an wpt record before an awy header",
      [&](const NdbFields& fields, uint32_t, NdbMembers* members) {
        NdbAirway r{};
        r.kind = kNdbAirway;
        if (fields.n < 2 || !NdbParseCount(fields[1], &r.fixCount) || !f.LinesFit(r.fixCount))
          return NdbWalk::kDamaged;
        NdbPutText(r.name, fields[0], 5);
        const size_t b = NdbBucketOf(fields[0][0]);
        // The bucket is chosen by the first character of the name. One airway more than its bucket
        // announced means counts and content disagree, and storing it would write past the bucket.
        if (filled[b] >= count[b]) return NdbWalk::kDamaged;
        kinds = nullptr;
        fixes = nullptr;
        *members = NdbMembers::AtSign(r.fixCount, "Warning: Could not find all the awy records");
        if (r.fixCount && !AllocateFixes(r)) {
          // The airway is dropped; its fix lines are still read.
          NdbReport("ERROR: Not enough memory for airway Data Base.");
          return NdbWalk::kGoOn;
        }
        if (r.fixCount) {
          kinds = S().Get(r.fixKinds, r.fixCount);
          fixes = S().Get(r.fixes, r.fixCount);
        }
        // The airway is copied into its bucket before its fix lines are read. That works because
        // the copy refers to the same arrays, which the member callback fills through kinds and
        // fixes.
        S().Get(set.records[b], count[b])[filled[b]++] = r;
        return NdbWalk::kGoOn;
      },
      [&](const NdbFields& fields, uint32_t k) {
        if (fields.n < 2) return NdbWalk::kDamaged;
        const char kind = fields[1][0];
        // Only this entry is passed over: the airway keeps its fixCount, and later fixes keep
        // their positions.
        if (!IsFixKind(kind)) {
          NdbReport("Warning: Got an unexpected awy fix record");
          return NdbWalk::kGoOn;
        }
        int32_t index = 0;
        // Tested before the null check below, so a malformed fix line is damage even in an airway
        // that was dropped.
        if (fields.n < 5 || !NdbParseInt(fields[4], &index)) return NdbWalk::kDamaged;
        if (!kinds) return NdbWalk::kGoOn;
        kinds[k] = kind;
        fixes[k] = Fix(kind, fields[2], fields[3], index);
        return NdbWalk::kGoOn;
      });
  switch (w) {
    case NdbWalk::kDone:
      // Dropped airways can leave a bucket with fewer records than announced, so the real numbers
      // are handed over here, as after an early end.
      NdbKeepFilled(set, filled);
      return 1;
    case NdbWalk::kEnd:
      NdbKeepFilled(set, filled);
      NdbReport("Warning: reached end of file before all AWY'S read");
      return 2;
    case NdbWalk::kEndInGroup:
      NdbKeepFilled(set, filled);
      NdbReport("Warning: reached end of file before all awys read");
      return 2;
    default:
      // Nothing of a failed text load stays: the buckets already hold airways by now.
      set = {};
      S().RecordsChanged();
      return 0;
  }
}

int ReadAirwaysBinary(NdbFile& f) {
  uint32_t count[kNdbBuckets] = {};
  if (!NdbReadCountBlock(f, sizeof(NdbAirway), count)) {
    f.ReportDamaged(true);
    return 0;
  }
  // Summed in 64 bits, as the bucket counts together may exceed 32.
  uint64_t sum = 0;
  for (uint32_t c : count) sum += c;
  NdbBuckets<NdbAirway>& set = S().airways;
  set = {};
  // Shared way out for damage found once the set may be partly filled: report, empty it and
  // announce the change.
  auto damaged = [&]() {
    f.ReportDamaged(true);
    set = {};
    S().RecordsChanged();
    return 0;
  };
  if (!NdbAllocateBuckets(count, set, kBinaryMemory)) return 0;
  uint32_t filled[kNdbBuckets] = {};
  for (uint64_t i = 0; i < sum; ++i) {
    NdbAirway r;
    // The room for the fix entries is checked before their arrays are allocated, so a false
    // fixCount cannot ask for a huge block.
    if (!f.Take(&r, sizeof r) || uint64_t{r.fixCount} * kNdbFixEntrySize > f.Remaining()) return damaged();
    // The references read from the file mean nothing in this arena and are emptied before
    // AllocateFixes sets new ones.
    r.fixKinds = {};
    r.fixes = {};
    NdbTerminate(r.name);
    const size_t b = NdbBucketOf(r.name[0]);
    if (filled[b] >= count[b]) return damaged();
    // Lack of memory ends the whole load here, while the text form drops just the one airway.
    if (r.fixCount && !AllocateFixes(r)) {
      set = {};
      NdbReport(kBinaryMemory);
      return 0;
    }
    char* kinds = r.fixCount ? S().Get(r.fixKinds, r.fixCount) : nullptr;
    Ref32<NdbRecord>* fixes = r.fixCount ? S().Get(r.fixes, r.fixCount) : nullptr;
    for (uint32_t k = 0; k < r.fixCount; ++k) {
      NdbFixEntry e;
      f.Take(&e, sizeof e);
      // The entry has already been taken, so skipping it keeps the reading in step; unlike the
      // text form, this gives no warning.
      if (!IsFixKind(e.kind)) continue;
      kinds[k] = e.kind;
      fixes[k] = Fix(e.kind, NdbEntryText(e.ident, 6), NdbEntryText(e.region, 4), e.index);
    }
    S().Get(set.records[b], count[b])[filled[b]++] = r;
  }
  // No cut to the filled numbers is needed: as many airways were stored as the counts add up to,
  // and none could exceed its bucket, so each bucket is exactly full.
  S().RecordsChanged();
  return 1;
}

}  // namespace

int NDBreadAirways(const char* file) {
  NdbFile f;
  NdbHead head;
  NdbHeadRule rule;
  rule.kind = kNdbKindAirways;
  rule.badKind = kBadHeader;
  const int early = NdbOpenFile(f, NdbFilePath(file), rule, &head);
  if (early >= 0) return early;
  if (head.format == kNdbTagText) return ReadAirwaysText(f, head);
  // The binary form does not use the head's count, as its count block gives the total.
  if (head.format == kNdbTagBinary) return ReadAirwaysBinary(f);
  NdbReport(kBadHeader);
  return 0;
}
