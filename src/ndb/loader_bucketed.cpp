// Readers of the kinds kept in first-letter buckets: airports, VHF navaids,
// ADF stations, waypoints and holdings, in their text and binary forms.
#include "ndb/loader_bucketed.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ndb/file_entries.h"
#include "ndb/loader.h"
#include "ndb/loader_io.h"

namespace {

// Loads record kinds that the store keeps split by the first letter of their key. A reader checks
// the file's head, whose format tag then picks the text or the binary template. Both read record
// counts per bucket, allocate the buckets and append records in file order, up to those counts.
// Differences between kinds come in as a Bucketed entry, a function that fills one record, and a
// hook run on stored text records. Holdings and terminal waypoints look up records already in the
// global store, so the files they refer to must be loaded first.
NdbStore& S() { return NdbDatabase; }

// Texts of one bucketed kind's reports.
struct KindTexts {
  // Also reported when the head is accepted but its format tag is neither text nor binary.
  const char* badHeader;
  const char* memoryText;
  const char* memoryBinary;
  const char* earlyEnd;
  bool errorCaption;  // every report under the error caption
  bool endFails;      // an early end fails the reader
};

constexpr KindTexts kAirportTexts = {"Error: invalid airport header file",
                                     "ERROR: Not enough memory for APT Data Base.",
                                     "ERROR: Not enough memory for APT Data Base.",
                                     "Warning: reached end of file before all APTS read",
                                     true,
                                     false};
constexpr KindTexts kVhfTexts = {"Error: invalid vhf header file",
                                 "ERROR: Not enough memory for VHF Data Base.",
                                 "ERROR: Not enough memory for VHF Data Base.",
                                 "Warning: reached end of file before all VHF navaids read",
                                 false,
                                 false};
constexpr KindTexts kAdfTexts = {"Error: invalid ndb header file",
                                 "ERROR: Not enough memory for NDB Data Base.",
                                 "ERROR: Not enough memory for ADF Data Base.",
                                 "Warning: reached end of file before all NDB navaids read",
                                 false,
                                 false};
constexpr KindTexts kWaypointTexts = {"Error: invalid wpt header file",
                                      "ERROR: Not enough memory for WPT Data Base.",
                                      "ERROR: Not enough memory for WPT Data Base.",
                                      "Warning: reached end of file before all WPTS read",
                                      false,
                                      false};
// The one kind whose early end gives 0 instead of 2; the holdings read up to that point are still
// kept in the store.
constexpr KindTexts kHoldTexts = {"Error: invalid hold header file",
                                  "ERROR: Not enough memory for HOLD Data Base.",
                                  "ERROR: Not enough memory for HOLD Data Base.",
                                  "Warning: reached end of file before all HOLD navaids read",
                                  false,
                                  true};

// ---- record lines -------------------------------------------------------

bool ParseAirport(const NdbFields& f, NdbAirport& r, std::string_view* key) {
  // Fields 0 to 8 are read without further checks, so a shorter line has to be refused here.
  if (f.n < 9) return false;
  r.kind = kNdbAirport;
  NdbPutText(r.ident, f[0], 4);
  NdbPutRegion(r.region, f[1]);
  *key = f[0];
  // The chain stops at the first bad number and leaves the record half filled; the caller then
  // drops the whole set, so such a record is not stored.
  return NdbParsePosition(f[2], &r.latitude) && NdbParsePosition(f[3], &r.longitude) &&
         NdbParseFloat(f[4], &r.magVar) && NdbParseFloat(f[5], &r.elevation) &&
         NdbParseFloat(f[6], &r.value2) && NdbParseFloat(f[7], &r.value3) && NdbParseFloat(f[8], &r.value4);
}

// Replaces both coordinates when either one is at or below the missing mark, so latitude and
// longitude come from the same point. Call it after all four values are set.
void UseDmePosition(NdbVhf& r) {
  if (r.latitude <= kNdbMissingPosition || r.longitude <= kNdbMissingPosition) {
    r.latitude = r.dmeLatitude;
    r.longitude = r.dmeLongitude;
  }
}

bool ParseVhf(const NdbFields& f, NdbVhf& r, std::string_view* key) {
  // Fields 0 to 10 must be there; field 11 is optional and handled on its own below.
  if (f.n < 11) return false;
  r.kind = kNdbVhf;
  NdbPutText(r.ident, f[0], 5);
  NdbPutRegion(r.region, f[1]);
  NdbPutText(r.classText, f[3], 5);
  NdbPutText(r.secondText, f[6], 5);
  *key = f[0];
  if (!NdbParseFloat(f[2], &r.frequency) || !NdbParsePosition(f[4], &r.latitude) ||
      !NdbParsePosition(f[5], &r.longitude) || !NdbParsePosition(f[7], &r.dmeLatitude) ||
      !NdbParsePosition(f[8], &r.dmeLongitude) || !NdbParseOptional(f[9], kNdbNoValue, &r.magVar) ||
      !NdbParseOptional(f[10], 0.0f, &r.value1))
    return false;
  // The -1 stands when field 11 is absent or a single character long; a longer field has to parse
  // or the line is refused.
  r.value2 = -1.0f;
  if (f.Present(11) && f[11].size() > 1 && !NdbParseFloat(f[11], &r.value2)) return false;
  UseDmePosition(r);
  return true;
}

bool ParseAdf(const NdbFields& f, NdbAdf& r, std::string_view* key) {
  if (f.n < 7) return false;
  r.kind = kNdbAdf;
  NdbPutText(r.ident, f[0], 5);
  NdbPutRegion(r.region, f[1]);
  NdbPutText(r.classText, f[3], 5);
  *key = f[0];
  if (!NdbParseFloat(f[2], &r.frequency) || !NdbParsePosition(f[4], &r.latitude) ||
      !NdbParsePosition(f[5], &r.longitude) || !NdbParseOptional(f[6], kNdbNoValue, &r.magVar))
    return false;
  // Scaling happens on the text path alone: CleanBinary leaves the frequency of a binary image as
  // it was written.
  r.frequency *= kNdbAdfFrequencyScale;
  return true;
}

bool ParseWaypoint(const NdbFields& f, NdbWaypoint& r, std::string_view* key) {
  if (f.n < 5) return false;
  r.kind = kNdbWaypoint;
  NdbPutText(r.ident, f[0], 6);
  NdbPutRegion(r.region, f[1]);
  *key = f[0];
  // Field 5 names the airport of a terminal waypoint. This marks the record itself, while
  // TerminalLinks::Add uses the same field to hang the waypoint on that airport.
  if (f.Present(5)) r.terminal = 'T';
  return NdbParsePosition(f[2], &r.latitude) && NdbParsePosition(f[3], &r.longitude) &&
         NdbParseOptional(f[4], kNdbNoValue, &r.magVar);
}

bool ParseHold(const NdbFields& f, NdbHold& r, std::string_view* key) {
  // A holding is keyed by the identifier of its fix (field 0), so it gets its bucket even when
  // that fix can't be found.
  if (f.n < 8) return false;
  r.kind = kNdbHold;
  *key = f[0];
  int32_t index = 0;
  if (!NdbParseInt(f[2], &index) || !NdbParseFloat(f[4], &r.course) || !NdbParseFloat(f[7], &r.value))
    return false;
  const char fixKind = f[3][0];
  // With another letter, or a fix that is not in the store, the reference stays empty and the
  // holding is kept all the same.
  if (fixKind == 'D' || fixKind == 'B' || fixKind == 'E') {
    if (NdbRecord* fix = NdbResolve(fixKind, f[0], f[1], index)) r.fix = S().arena.RefOf(fix);
  }
  std::string_view leg = f[5];
  // A leading 'T' changes the leg type and is cut off before the number is parsed. The length is
  // then stored negated: "T1.5" gives type 'T' and -1.5, while "5.0" gives type 'D' and 5.0.
  r.legType = 'D';
  if (leg[0] == 'T') {
    r.legType = 'T';
    leg.remove_prefix(1);
  }
  if (!NdbParseFloat(leg, &r.legLength)) return false;
  if (r.legType == 'T') r.legLength = -r.legLength;
  // An underscore means that no turn was given; turn keeps the raw letter in either case.
  r.turnGiven = f[6][0] == '_' ? '_' : 'Y';
  r.turn = f[6][0];
  return true;
}

// ---- binary images ------------------------------------------------------

void CleanBinary(NdbAirport& r) {
  // Text in an image comes straight from the file and may fill its array to the last byte, so it
  // is terminated before use.
  NdbTerminate(r.ident);
  // Counts and references in an image describe lists of the store that wrote it. They are cleared
  // together so that the airport starts with no lists; the readers of gates, runways, ILS,
  // procedures and terminal waypoints attach new ones later.
  r.gateCount = r.runwayCount = r.departureCount = r.arrivalCount = r.approachCount = r.ilsCount =
      r.terminalCount = 0;
  r.gates = {};
  r.runways = {};
  r.departures = r.arrivals = r.approaches = {};
  r.ils = {};
  r.terminals = {};
}
void CleanBinary(NdbVhf& r) {
  NdbTerminate(r.ident);
  NdbTerminate(r.classText);
  // Same rule as UseDmePosition on the text path, so both forms of the file yield the same
  // position.
  if (r.latitude <= kNdbMissingPosition || r.longitude <= kNdbMissingPosition) {
    r.latitude = r.dmeLatitude;
    r.longitude = r.dmeLongitude;
  }
}
void CleanBinary(NdbAdf& r) {
  NdbTerminate(r.ident);
  NdbTerminate(r.classText);
}
void CleanBinary(NdbWaypoint& r) { NdbTerminate(r.ident); }

// The key is a view into the record's own identifier, so the record has to stay alive and unmoved
// until the bucket has been chosen.
template <class T>
std::string_view KeyOf(const T& r) {
  return NdbEntryText(r.ident, sizeof r.ident);
}

// ---- the bucketed reader ------------------------------------------------

NdbRecord* ResolveEntry(const NdbFixEntry& e) {
  return NdbResolve(e.kind, NdbEntryText(e.ident, 6), NdbEntryText(e.region, 4), e.index);
}

// Ties a kind to its head tag, line limit, messages and place in the store, which lets a single
// pair of templates serve all the kinds here.
template <class T>
struct Bucketed {
  const char* kindTag;
  size_t bucketLineLimit;
  const KindTexts& texts;
  // Pointer to member: the readers apply it to the global store to reach the set they fill.
  NdbBuckets<T> NdbStore::*set;
};

template <class T, class Parse, class Placed>
int ReadBucketedText(NdbFile& f, const NdbHead& head, const Bucketed<T>& k, Parse parse, Placed placed) {
  // Counting first and filling second lets the buckets be allocated once at their final size. The
  // counts then act as hard limits while the records come in.
  NdbBuckets<T>& set = S().*(k.set);
  uint32_t count[kNdbBuckets] = {};
  // Both checks run before any memory is taken, so a damaged bucket line or head count can't cause
  // an allocation.
  if (!NdbReadBucketLines(f, k.bucketLineLimit, count) || !f.LinesFit(head.count)) {
    f.ReportDamaged(false);
    return 0;
  }
  if (!NdbAllocateBuckets(count, set, k.texts.memoryText, k.texts.errorCaption)) return 0;
  uint32_t filled[kNdbBuckets] = {};
  for (uint32_t i = 0; i < head.count; ++i) {
    std::string_view line;
    const NdbFile::LineResult got = f.Next(&line, kNdbRecordLineLength);
    // An early end keeps what was read: the filled counts go to NdbKeepFilled before the warning,
    // and the result is 2 unless the kind treats this as failure.
    if (got == NdbFile::kEnd) {
      NdbKeepFilled(set, filled);
      NdbReport(k.texts.earlyEnd, k.texts.errorCaption);
      return k.texts.endFails ? 0 : 2;
    }
    // A blank line still uses up one turn of the loop, so head.count counts lines and not records.
    // With a count of 10 and one blank line, nine records are read.
    if (line.size() < 2 && got == NdbFile::kLine) continue;
    NdbFields fields;
    NdbSplit(line, &fields);
    T r{};
    std::string_view key;
    // One bad line discards the whole set, including the records already placed, so callers see
    // either usable buckets or none.
    if (got == NdbFile::kBad || !parse(fields, r, &key)) {
      f.ReportDamaged(false);
      set = {};
      return 0;
    }
    // An empty key has no first character to read, so it goes to the bucket of the null character.
    const size_t b = NdbBucketOf(key.empty() ? '\0' : key[0]);
    // Without this check a file with more records under a letter than its bucket line declares
    // would write past the end of the block.
    if (filled[b] >= count[b]) {
      f.ReportDamaged(false);
      set = {};
      return 0;
    }
    // The slot is taken and the fill count raised in one step: with three records in the bucket,
    // the new one goes to index 3 and the count becomes 4.
    T* at = S().arena.Get(set.records[b], count[b]) + filled[b]++;
    *at = r;
    // The hook gets the stored copy and not the local one, because it may make an arena reference
    // from the address.
    placed(fields, at);
  }
  NdbKeepFilled(set, filled);
  return 1;
}

// prefix: the bytes of a fix entry before each record (holdings), else 0.
template <class T, class Take>
int ReadBucketedBinary(NdbFile& f, const Bucketed<T>& k, size_t prefix, Take take) {
  NdbBuckets<T>& set = S().*(k.set);
  uint32_t count[kNdbBuckets] = {};
  // The size passed here is that of one whole entry in the file, so for holdings it includes the
  // fix entry in front of the image.
  if (!NdbReadCountBlock(f, prefix + sizeof(T), count)) {
    f.ReportDamaged(true);
    return 0;
  }
  if (!NdbAllocateBuckets(count, set, k.texts.memoryBinary, k.texts.errorCaption)) return 0;
  T* records[kNdbBuckets] = {};
  for (size_t b = 0; b < kNdbBuckets; ++b) records[b] = S().Bucket(set, b);
  uint32_t filled[kNdbBuckets] = {};
  // Summed in 64 bits, since the 32-bit bucket counts could wrap when added up.
  uint64_t total = 0;
  for (uint32_t c : count) total += c;
  for (uint64_t i = 0; i < total; ++i) {
    T r{};
    std::string_view key;
    if (!take(f, r, &key)) {
      f.ReportDamaged(true);
      set = {};
      return 0;
    }
    const size_t b = NdbBucketOf(key.empty() ? '\0' : key[0]);
    if (filled[b] >= count[b]) {
      f.ReportDamaged(true);
      set = {};
      return 0;
    }
    records[b][filled[b]++] = r;
  }
  // At this point the buckets are exactly full: as many records were placed as the counts add up
  // to, and none went over its bucket's count.
  NdbKeepFilled(set, filled);
  return 1;
}

// The file holds the bytes of the record struct itself, so a change to the layout of T changes the
// file format too.
template <class T>
bool TakeImage(NdbFile& f, T& r, std::string_view* key) {
  if (!f.Take(&r, sizeof r)) return false;
  CleanBinary(r);
  *key = KeyOf(r);
  return true;
}

// Opens the file and checks its head. Returns -1 to go on, else the reader's
// result (count 0, missing file, wrong kind, damage).

// Opens the file of a bucketed kind and checks its head: -1 to go on, else
// the reader's result.
int OpenBucketed(NdbFile& f, const char* file, const char* kindTag, const KindTexts& t, NdbHead* head) {
  NdbHeadRule rule;
  rule.kind = kindTag;
  rule.badKind = t.badHeader;
  rule.errorCaption = t.errorCaption;
  // The caption flag travels with the rule, so errors found while opening follow the same caption
  // as the kind's later reports.
  return NdbOpenFile(f, NdbFilePath(file), rule, head);
}

// Common path of the kinds whose binary records have no prefix. The placed hook runs for text
// files alone; the binary reader has no such step.
template <class T, class Parse, class Placed>
int ReadBucketedKind(const char* file, const Bucketed<T>& k, Parse parse, Placed placed) {
  NdbFile f;
  NdbHead head;
  const int early = OpenBucketed(f, file, k.kindTag, k.texts, &head);
  if (early >= 0) return early;
  if (head.format == kNdbTagText) return ReadBucketedText(f, head, k, parse, placed);
  if (head.format == kNdbTagBinary) return ReadBucketedBinary(f, k, 0, TakeImage<T>);
  NdbReport(k.texts.badHeader, k.texts.errorCaption);
  return 0;
}

// Airports have a bucket line limit of their own; the other kinds share one.
const Bucketed<NdbAirport> kAirports = {kNdbKindAirports, kNdbAirportBucketLineLength, kAirportTexts,
                                        &NdbStore::airports};
const Bucketed<NdbVhf> kVhfs = {kNdbKindVhfs, kNdbBucketLineLength, kVhfTexts, &NdbStore::vhfs};
const Bucketed<NdbAdf> kAdfs = {kNdbKindAdfs, kNdbBucketLineLength, kAdfTexts, &NdbStore::adfs};
const Bucketed<NdbWaypoint> kWaypoints = {kNdbKindWaypoints, kNdbBucketLineLength, kWaypointTexts,
                                          &NdbStore::waypoints};
const Bucketed<NdbHold> kHolds = {kNdbKindHolds, kNdbBucketLineLength, kHoldTexts, &NdbStore::holds};

// Terminal waypoints named in the waypoint file, appended to their airports.
struct TerminalLinks {
  // Links are gathered while the file is read and applied afterwards, because an airport's list is
  // one contiguous block and its final size is not known before the end.
  std::vector<std::pair<NdbAirport*, Ref32<NdbWaypoint>>> links;

  void Add(const NdbFields& f, NdbWaypoint* w) {
    if (!f.Present(5)) return;
    // A missing region is passed as an empty text, and -1 says that no index is known. A waypoint
    // whose airport can't be found is stored without a link.
    const std::string_view region = f.Present(6) ? f[6] : std::string_view();
    if (NdbAirport* a = NdbResolveAirport(f[5], region, -1)) links.emplace_back(a, S().arena.RefOf(w));
  }
  void Apply() {
    // Sorting by airport address puts the links of one airport side by side, and the stable sort
    // keeps them in file order: A1, B1, A2 becomes A1, A2, B1 if A lies before B.
    std::stable_sort(links.begin(), links.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (size_t i = 0; i < links.size();) {
      size_t j = i;
      while (j < links.size() && links[j].first == links[i].first) ++j;
      NdbAirport* a = links[i].first;
      const Ref32<NdbWaypoint>* old = a->terminalCount ? S().Get(a->terminals, a->terminalCount) : nullptr;
      const uint32_t keep = old ? a->terminalCount : 0;
      // The new block holds the old list followed by the new links. With two old entries and links
      // 5 to 7 for this airport, it has five slots and the new ones go to 2, 3 and 4.
      const NdbArena::Block<Ref32<NdbWaypoint>> list = S().arena.Allocate<Ref32<NdbWaypoint>>(keep + (j - i));
      if (list.ptr) {
        if (keep) std::memcpy(static_cast<void*>(list.ptr), old, keep * sizeof(*old));
        for (size_t k = i; k < j; ++k) list.ptr[keep + (k - i)] = links[k].second;
        // Reference and count are changed together once the block is filled. If the allocation
        // failed, the airport keeps its former list.
        a->terminals = list.ref;
        a->terminalCount = static_cast<uint32_t>(keep + (j - i));
      }
      i = j;
    }
  }
};

void NothingPlaced(const NdbFields&, void*) {}

}  // namespace

// ---- the kind readers ---------------------------------------------------

int NDBreadAirports(const char* file) {
  return ReadBucketedKind(file, kAirports, ParseAirport, NothingPlaced);
}
int NDBreadVhfs(const char* file) { return ReadBucketedKind(file, kVhfs, ParseVhf, NothingPlaced); }
int NDBreadAdfs(const char* file) { return ReadBucketedKind(file, kAdfs, ParseAdf, NothingPlaced); }

int NDBreadWaypoints(const char* file) {
  TerminalLinks terminals;
  const int result = ReadBucketedKind(file, kWaypoints, ParseWaypoint,
                                      [&](const NdbFields& f, NdbWaypoint* w) { terminals.Add(f, w); });
  // Applied after an early end too, since those waypoints are kept. On 0 the links are dropped, as
  // they may refer to waypoints that were discarded. A binary file gathers no links, so this does
  // nothing then.
  if (result) terminals.Apply();
  return result;
}

int NDBreadHolds(const char* file) {
  NdbFile f;
  NdbHead head;
  const int early = OpenBucketed(f, file, kHolds.kindTag, kHolds.texts, &head);
  if (early >= 0) return early;
  if (head.format == kNdbTagText) return ReadBucketedText(f, head, kHolds, ParseHold, NothingPlaced);
  // Holdings can't use the common path, because a fix entry precedes each image and names the fix
  // to look up.
  if (head.format == kNdbTagBinary)
    return ReadBucketedBinary(f, kHolds, kNdbFixEntrySize,
                              [](NdbFile& in, NdbHold& r, std::string_view* key) {
                                NdbFixEntry e;
                                if (!in.Take(&e, sizeof e) || !in.Take(&r, sizeof r)) return false;
                                // The reference stored in the image belongs to another arena; it
                                // is cleared and then rebuilt from the entry's kind, name, region
                                // and index.
                                r.fix = {};
                                if (e.kind == 'D' || e.kind == 'B' || e.kind == 'E') {
                                  if (NdbRecord* fix = ResolveEntry(e)) r.fix = S().arena.RefOf(fix);
                                }
                                // The key must outlive the entry: it only picks the bucket.
                                static thread_local char keyText[7];
                                TextCopy(keyText, NdbEntryText(e.ident, 6));
                                *key = keyText;
                                return true;
                              });
  NdbReport(kHolds.texts.badHeader);
  return 0;
}

// For a file that is already open with its head read: it must stand at the count block, where
// ReadBucketedBinary starts.
int NdbReadAirportImages(NdbFile& f) { return ReadBucketedBinary(f, kAirports, 0, TakeImage<NdbAirport>); }
int NdbReadVhfImages(NdbFile& f) { return ReadBucketedBinary(f, kVhfs, 0, TakeImage<NdbVhf>); }
int NdbReadAdfImages(NdbFile& f) { return ReadBucketedBinary(f, kAdfs, 0, TakeImage<NdbAdf>); }
