// Readers of the free-standing kinds (airports, VHF navaids, ADF stations,
// waypoints, holdings, the names files, company routes, markers) and NDBload.
#include "ndb/loader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "ndb/file_entries.h"
#include "ndb/finders.h"
#include "ndb/identity.h"
#include "ndb/loader_io.h"
#include "ndb/magvar.h"

namespace {

NdbStore& S() { return NdbDatabase; }

// Texts of one bucketed kind's reports.
struct KindTexts {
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
constexpr KindTexts kHoldTexts = {"Error: invalid hold header file",
                                  "ERROR: Not enough memory for HOLD Data Base.",
                                  "ERROR: Not enough memory for HOLD Data Base.",
                                  "Warning: reached end of file before all HOLD navaids read",
                                  false,
                                  true};

// ---- record lines -------------------------------------------------------

bool ParseAirport(const NdbFields& f, NdbAirport& r, std::string_view* key) {
  if (f.n < 9) return false;
  r.kind = kNdbAirport;
  NdbPutText(r.ident, f[0], 4);
  NdbPutRegion(r.region, f[1]);
  *key = f[0];
  return NdbParsePosition(f[2], &r.latitude) && NdbParsePosition(f[3], &r.longitude) &&
         NdbParseFloat(f[4], &r.magVar) && NdbParseFloat(f[5], &r.elevation) &&
         NdbParseFloat(f[6], &r.value2) && NdbParseFloat(f[7], &r.value3) && NdbParseFloat(f[8], &r.value4);
}

void UseDmePosition(NdbVhf& r) {
  if (r.latitude <= kNdbMissingPosition || r.longitude <= kNdbMissingPosition) {
    r.latitude = r.dmeLatitude;
    r.longitude = r.dmeLongitude;
  }
}

bool ParseVhf(const NdbFields& f, NdbVhf& r, std::string_view* key) {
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
  r.frequency *= kNdbAdfFrequencyScale;
  return true;
}

bool ParseWaypoint(const NdbFields& f, NdbWaypoint& r, std::string_view* key) {
  if (f.n < 5) return false;
  r.kind = kNdbWaypoint;
  NdbPutText(r.ident, f[0], 6);
  NdbPutRegion(r.region, f[1]);
  *key = f[0];
  if (f.Present(5)) r.terminal = 'T';
  return NdbParsePosition(f[2], &r.latitude) && NdbParsePosition(f[3], &r.longitude) &&
         NdbParseOptional(f[4], kNdbNoValue, &r.magVar);
}

bool ParseHold(const NdbFields& f, NdbHold& r, std::string_view* key) {
  if (f.n < 8) return false;
  r.kind = kNdbHold;
  *key = f[0];
  int32_t index = 0;
  if (!NdbParseInt(f[2], &index) || !NdbParseFloat(f[4], &r.course) || !NdbParseFloat(f[7], &r.value))
    return false;
  const char fixKind = f[3][0];
  if (fixKind == 'D' || fixKind == 'B' || fixKind == 'E') {
    if (NdbRecord* fix = NdbResolve(fixKind, f[0], f[1], index)) r.fix = S().arena.RefOf(fix);
  }
  std::string_view leg = f[5];
  r.legType = 'D';
  if (leg[0] == 'T') {
    r.legType = 'T';
    leg.remove_prefix(1);
  }
  if (!NdbParseFloat(leg, &r.legLength)) return false;
  if (r.legType == 'T') r.legLength = -r.legLength;
  r.turnGiven = f[6][0] == '_' ? '_' : 'Y';
  r.turn = f[6][0];
  return true;
}

// ---- binary images ------------------------------------------------------

void CleanBinary(NdbAirport& r) {
  NdbTerminate(r.ident);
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

template <class T>
std::string_view KeyOf(const T& r) {
  return NdbEntryText(r.ident, sizeof r.ident);
}

// ---- the bucketed reader ------------------------------------------------

NdbRecord* ResolveEntry(const NdbFixEntry& e) {
  return NdbResolve(e.kind, NdbEntryText(e.ident, 6), NdbEntryText(e.region, 4), e.index);
}

template <class T>
struct Bucketed {
  const char* kindTag;
  size_t bucketLineLimit;
  const KindTexts& texts;
  NdbBuckets<T> NdbStore::*set;
};

template <class T, class Parse, class Placed>
int ReadBucketedText(NdbFile& f, const NdbHead& head, const Bucketed<T>& k, Parse parse, Placed placed) {
  NdbBuckets<T>& set = S().*(k.set);
  uint32_t count[kNdbBuckets] = {};
  if (!NdbReadBucketLines(f, k.bucketLineLimit, count) || head.count > f.Remaining() + 1) {
    f.ReportDamaged(false);
    return 0;
  }
  if (!NdbAllocateBuckets(count, set, k.texts.memoryText, k.texts.errorCaption)) return 0;
  uint32_t filled[kNdbBuckets] = {};
  for (uint32_t i = 0; i < head.count; ++i) {
    std::string_view line;
    const NdbFile::LineResult got = f.Next(&line, kNdbRecordLineLength);
    if (got == NdbFile::kEnd) {
      NdbKeepFilled(set, filled);
      NdbReport(k.texts.earlyEnd, k.texts.errorCaption);
      return k.texts.endFails ? 0 : 2;
    }
    if (line.size() < 2 && got == NdbFile::kLine) continue;
    NdbFields fields;
    NdbSplit(line, &fields);
    T r{};
    std::string_view key;
    if (got == NdbFile::kTooLong || !parse(fields, r, &key)) {
      f.ReportDamaged(false);
      set = {};
      return 0;
    }
    const size_t b = NdbBucketOf(key.empty() ? '\0' : key[0]);
    if (filled[b] >= count[b]) {
      f.ReportDamaged(false);
      set = {};
      return 0;
    }
    T* at = S().arena.Get(set.records[b], count[b]) + filled[b]++;
    *at = r;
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
  if (!NdbReadCountBlock(f, prefix + sizeof(T), count)) {
    f.ReportDamaged(true);
    return 0;
  }
  if (!NdbAllocateBuckets(count, set, k.texts.memoryBinary, k.texts.errorCaption)) return 0;
  uint32_t filled[kNdbBuckets] = {};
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
    S().arena.Get(set.records[b], count[b])[filled[b]++] = r;
  }
  NdbKeepFilled(set, filled);
  return 1;
}

template <class T>
bool TakeImage(NdbFile& f, T& r, std::string_view* key) {
  if (!f.Take(&r, sizeof r)) return false;
  CleanBinary(r);
  *key = KeyOf(r);
  return true;
}

// Opens the file and checks its head. Returns -1 to go on, else the reader's
// result (count 0, missing file, wrong kind, damage).
int OpenBucketed(NdbFile& f, const char* file, const char* kindTag, const KindTexts& t, NdbHead* head) {
  if (!f.Open(NdbFilePath(file))) {
    NdbReport(TextFormat(kNdbMsgOpenFailed, f.Path().c_str()), t.errorCaption);
    return 0;
  }
  switch (NdbReadHead(f, kindTag, 4, 5, kNdbKindLineLength, head)) {
    case NdbHeadResult::kWrongKind:
      NdbReport(t.badHeader, t.errorCaption);
      return 0;
    case NdbHeadResult::kDamaged:
      f.ReportDamaged(false);
      return 0;
    case NdbHeadResult::kOk:
      break;
  }
  return head->count == 0 ? 1 : -1;
}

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

const Bucketed<NdbAirport> kAirports = {kNdbKindAirports, kNdbAirportBucketLineLength, kAirportTexts,
                                        &NdbStore::airports};
const Bucketed<NdbVhf> kVhfs = {kNdbKindVhfs, kNdbBucketLineLength, kVhfTexts, &NdbStore::vhfs};
const Bucketed<NdbAdf> kAdfs = {kNdbKindAdfs, kNdbBucketLineLength, kAdfTexts, &NdbStore::adfs};
const Bucketed<NdbWaypoint> kWaypoints = {kNdbKindWaypoints, kNdbBucketLineLength, kWaypointTexts,
                                          &NdbStore::waypoints};
const Bucketed<NdbHold> kHolds = {kNdbKindHolds, kNdbBucketLineLength, kHoldTexts, &NdbStore::holds};

// ---- names --------------------------------------------------------------

struct NamesKind {
  const char* kindTag;
  size_t bucketLineLimit;
  const char* badKind;
  const char* memory;
  const char* earlyEnd;
  bool errorCaption;
  NdbNameTable NdbStore::*table;
};

template <class T>
int ReadNames(const char* file, const NamesKind& k, const Bucketed<T>& records) {
  NdbFile f;
  if (!f.Open(NdbFilePath(file))) return 1;  // a database may come without names
  NdbHead head;
  switch (NdbReadHead(f, k.kindTag, 6, 7, kNdbNamesKindLineLength, &head)) {
    case NdbHeadResult::kWrongKind:
      NdbReport(k.badKind, k.errorCaption);
      return 0;
    case NdbHeadResult::kDamaged:
      f.ReportDamaged(false);
      return 0;
    case NdbHeadResult::kOk:
      break;
  }
  if (head.count == 0) return 1;
  if (head.format == kNdbTagBinary) return ReadBucketedBinary(f, records, 0, TakeImage<T>);
  if (head.format != kNdbTagText) {
    NdbReport(records.texts.badHeader, k.errorCaption);
    return 0;
  }
  uint32_t unused[kNdbBuckets] = {};
  if (!NdbReadBucketLines(f, k.bucketLineLimit, unused) || head.count > f.Remaining() + 1) {
    f.ReportDamaged(false);
    return 0;
  }
  NdbNameTable& table = S().*(k.table);
  const NdbBuckets<T>& set = S().*(records.set);
  table = {};
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    if (!set.count[b]) continue;
    const NdbArena::Block<Ref32<char>> block = S().arena.Allocate<Ref32<char>>(set.count[b]);
    if (!block.ptr) {
      table = {};
      NdbReport(k.memory, k.errorCaption);
      return 0;
    }
    table.names[b] = block.ref;
  }
  uint32_t filled[kNdbBuckets] = {};
  for (uint32_t i = 0; i < head.count; ++i) {
    std::string_view line;
    const NdbFile::LineResult got = f.Next(&line, kNdbRecordLineLength);
    if (got == NdbFile::kEnd) {
      NdbReport(k.earlyEnd, k.errorCaption);
      return 2;
    }
    if (line.size() < 2 && got == NdbFile::kLine) continue;
    NdbFields fields;
    NdbSplit(line, &fields);
    const size_t b = NdbBucketOf(fields[0].empty() ? '\0' : fields[0][0]);
    // A name needs its record: more names than records is a damaged file.
    if (got == NdbFile::kTooLong || fields.n < 2 || filled[b] >= set.count[b]) {
      f.ReportDamaged(false);
      table = {};
      return 0;
    }
    const std::string_view name = fields[1];
    if (name.size() == 1) {  // the empty form: this record has no name
      ++filled[b];
      continue;
    }
    const NdbArena::Block<char> text = S().arena.Allocate<char>(name.size() + 1);
    if (!text.ptr) {
      table = {};
      NdbReport(k.memory, k.errorCaption);
      return 0;
    }
    std::memcpy(text.ptr, name.data(), name.size());
    S().arena.Get(table.names[b], set.count[b])[filled[b]++] = text.ref;
  }
  return 1;
}

const NamesKind kAirportNames = {kNdbKindAirportNames,
                                 kNdbAirportBucketLineLength,
                                 "Error: invalid airport header file",
                                 "ERROR: Not enough memory for Airport Names Data Base.",
                                 "Warning: reached end of file before all airport names read",
                                 true,
                                 &NdbStore::airportNames};
const NamesKind kVhfNames = {kNdbKindVhfNames,
                             kNdbBucketLineLength,
                             "Error: invalid vhf names header file",
                             "ERROR: Not enough memory for VHF Names Data Base.",
                             "Warning: reached end of file before all VHF names read",
                             false,
                             &NdbStore::vhfNames};
const NamesKind kAdfNames = {kNdbKindAdfNames,
                             kNdbBucketLineLength,
                             "Error: invalid ndb names header file",
                             "ERROR: Not enough memory for ADF Names Data Base.",
                             "Warning: reached end of file before all ADF names read",
                             false,
                             &NdbStore::adfNames};

// ---- company routes -----------------------------------------------------

constexpr const char* kRouteBadHeader = "Error: invalid Co. Route header file";
constexpr const char* kRouteMemory = "ERROR: Not enough memory for Co. Route Data Base.";

Ref32<NdbAirport> AirportRef(std::string_view ident, std::string_view region, int32_t index) {
  NdbAirport* a = NdbResolveAirport(ident, region, index);
  return a ? S().arena.RefOf(a) : Ref32<NdbAirport>{};
}

bool ParseRouteLine(const NdbFields& f, NdbCompanyRoute& r) {
  if (f.n < 9) return false;
  int32_t originIndex = 0, destIndex = 0, value = 0;
  uint32_t elements = 0;
  if (!NdbParseInt(f[3], &originIndex) || !NdbParseInt(f[6], &destIndex) || !NdbParseInt(f[7], &value) ||
      !NdbParseCount(f[8], &elements) || elements > 0xFFFF || value < INT16_MIN || value > INT16_MAX)
    return false;
  r.kind = kNdbCompanyRoute;
  NdbPutText(r.name, f[0], 10);
  r.origin = AirportRef(f[1], f[2], originIndex);
  r.destination = AirportRef(f[4], f[5], destIndex);
  r.value = static_cast<int16_t>(value);
  r.elementCount = static_cast<uint16_t>(elements);
  r.routeFloat = -10000.0f;
  if (f.Present(9) && !NdbParseFloat(f[9], &r.routeFloat)) return false;
  return true;
}

bool ParseElement(const NdbFields& f, NdbRouteElement& e) {
  if (f.n < 5) return false;
  e.kind = f[1][0];
  NdbPutText(e.text1, f[2], 7);
  e.letter = f[3][0];
  NdbPutText(e.text2, f[4], 7);
  if (f.n > 5) NdbPutText(e.text3, f[5], 5);
  return true;
}

int ReadRoutesText(NdbFile& f, const NdbHead& head) {
  if (head.count > 0xFFFF || head.count > f.Remaining() + 1) {
    f.ReportDamaged(false);
    return 0;
  }
  const NdbArena::Block<NdbCompanyRoute> list = S().arena.Allocate<NdbCompanyRoute>(head.count);
  if (!list.ptr) {
    NdbReport(kRouteMemory);
    return 1;
  }
  S().routes = list.ref;
  S().routeCount = static_cast<uint16_t>(head.count);
  auto fail = [&](const char* text) {
    S().routes = {};
    S().routeCount = 0;
    if (text)
      NdbReport(text);
    else
      f.ReportDamaged(false);
    return 0;
  };
  for (uint32_t i = 0; i < head.count; ++i) {
    std::string_view line;
    NdbFile::LineResult got = f.Next(&line, kNdbRecordLineLength);
    if (got == NdbFile::kEnd) return fail("Warning: reached end of file before all Co. Route's read");
    if (got == NdbFile::kTooLong) return fail(nullptr);
    if (line.size() < 2) continue;
    if (line[0] == '@') {
      NdbReport("WARNING: encountered a fix record before a Co. Route header");
      continue;
    }
    NdbFields fields;
    NdbSplit(line, &fields);
    NdbCompanyRoute& r = list.ptr[i];
    if (!ParseRouteLine(fields, r) || r.elementCount > f.Remaining() + 1) return fail(nullptr);
    if (!r.elementCount) continue;
    const NdbArena::Block<NdbRouteElement> elements = S().arena.Allocate<NdbRouteElement>(r.elementCount);
    if (!elements.ptr) return fail(kRouteMemory);
    r.elements = elements.ref;
    for (uint32_t e = 0; e < r.elementCount; ++e) {
      got = f.Next(&line, kNdbRecordLineLength);
      if (got == NdbFile::kEnd) return fail("Warning: reached end of file before all Co. Routes read");
      if (got == NdbFile::kTooLong) return fail(nullptr);
      if (line.empty() || line[0] != '@') {
        // The route keeps its count; this line starts the next route.
        NdbReport("Warning: Could not find all the Co. Route records");
        f.Unread();
        break;
      }
      NdbSplit(line, &fields);
      if (!ParseElement(fields, elements.ptr[e])) return fail(nullptr);
    }
  }
  return 1;
}

int ReadRoutesBinary(NdbFile& f, const NdbHead& head) {
  if (head.count > 0xFFFF || uint64_t{head.count} * kNdbRouteEntrySize > f.Remaining()) {
    f.ReportDamaged(true);
    return 0;
  }
  const NdbArena::Block<NdbCompanyRoute> list = S().arena.Allocate<NdbCompanyRoute>(head.count);
  if (!list.ptr) {
    NdbReport(kRouteMemory);
    return 0;
  }
  for (uint32_t i = 0; i < head.count; ++i) {
    NdbRouteEntry e;
    if (!f.Take(&e, sizeof e) || uint64_t{e.elementCount} * sizeof(NdbRouteElement) > f.Remaining()) {
      f.ReportDamaged(true);
      return 0;
    }
    NdbCompanyRoute& r = list.ptr[i];
    r.kind = kNdbCompanyRoute;
    NdbPutText(r.name, NdbEntryText(e.name, sizeof e.name), 10);
    r.origin = AirportRef(NdbEntryText(e.originIdent, 8), NdbEntryText(e.originRegion, 4), e.originIndex);
    r.destination = AirportRef(NdbEntryText(e.destIdent, 8), NdbEntryText(e.destRegion, 4), e.destIndex);
    r.value = e.value;
    r.elementCount = e.elementCount;
    r.routeFloat = -10000.0f;
    if (!e.elementCount) continue;
    const NdbArena::Block<NdbRouteElement> elements = S().arena.Allocate<NdbRouteElement>(e.elementCount);
    if (!elements.ptr) {
      NdbReport(kRouteMemory);
      return 0;
    }
    f.Take(elements.ptr, e.elementCount * sizeof(NdbRouteElement));
    for (uint32_t k = 0; k < e.elementCount; ++k) {
      NdbRouteElement& el = elements.ptr[k];
      el.text1[7] = el.text2[7] = el.text3[5] = '\0';
    }
    r.elements = elements.ref;
  }
  S().routes = list.ref;
  S().routeCount = static_cast<uint16_t>(head.count);
  return 1;
}

// ---- markers ------------------------------------------------------------

int ReadMarkersText(NdbFile& f, const NdbHead& head) {
  constexpr const char* kMemory = "ERROR: Not enough memory for markers Data Base.";
  if (head.count > 0xFFFF || head.count > f.Remaining() + 1) {
    f.ReportDamaged(false);
    return 0;
  }
  const NdbArena::Block<NdbMarkerGroup> groups = S().arena.Allocate<NdbMarkerGroup>(head.count);
  if (!groups.ptr) {
    NdbReport(kMemory);
    return 0;
  }
  uint32_t used = 0;
  auto fail = [&](const char* text) {
    S().markerGroups = {};
    S().markerGroupCount = 0;
    if (text)
      NdbReport(text);
    else
      f.ReportDamaged(false);
    return 0;
  };
  constexpr const char* kEnd = "Warning: reached end of file before all Markers read";
  for (uint32_t g = 0; g < head.count; ++g) {
    std::string_view line;
    NdbFile::LineResult got = f.Next(&line, kNdbRecordLineLength);
    if (got == NdbFile::kEnd) return fail(kEnd);
    if (got == NdbFile::kTooLong) return fail(nullptr);
    if (line.size() < 2) continue;
    if (line[0] == '@') {
      NdbReport("WARNING: encountered a fix record before a Co. Route header");
      continue;
    }
    NdbFields fields;
    NdbSplit(line, &fields);
    uint32_t count = 0;
    if (fields.n < 3 || !NdbParseCount(fields[2], &count) || count > 0xFFFF || count > f.Remaining() + 1)
      return fail(nullptr);
    char airportIdent[8] = {}, region[4] = {};
    TextCopy(airportIdent, fields[0]);
    TextCopy(region, fields[1].size() == 1 ? std::string_view() : fields[1]);
    NdbAirport* airport = NDBfindAirport(airportIdent, region[0] ? region : nullptr);
    NdbMarker* markers = nullptr;
    if (airport && count) {
      const NdbArena::Block<NdbMarker> block = S().arena.Allocate<NdbMarker>(count);
      if (!block.ptr) return fail(kMemory);
      markers = block.ptr;
      groups.ptr[used] = {S().arena.RefOf(airport), count, block.ref};
    } else if (airport) {
      groups.ptr[used] = {S().arena.RefOf(airport), 0, {}};
    }
    for (uint32_t m = 0; m < count; ++m) {
      got = f.Next(&line, kNdbRecordLineLength);
      if (got == NdbFile::kEnd) return fail(kEnd);
      if (got == NdbFile::kTooLong) return fail(nullptr);
      if (!airport) continue;  // a group of an unknown airport is dropped
      if (line.empty() || line[0] != '@') {
        NdbReport("Warning: Could not find all the marker records");
        f.Unread();
        break;
      }
      NdbSplit(line, &fields);
      NdbMarker& mk = markers[m];
      if (fields.n < 5 || !NdbParsePosition(fields[2], &mk.latitude) ||
          !NdbParsePosition(fields[3], &mk.longitude))
        return fail(nullptr);
      NdbPutText(mk.name, fields[1], 9);
      mk.type = fields[4][0];
      const std::string runway = "RW" + std::string(fields[1].substr(std::min<size_t>(2, fields[1].size())));
      if (NdbRunway* rw = NDBfindRunway(runway.c_str(), airportIdent, region[0] ? region : nullptr))
        mk.runway = S().arena.RefOf(rw);
    }
    if (airport) ++used;
  }
  S().markerGroups = used ? groups.ref : Ref32<NdbMarkerGroup>{};
  S().markerGroupCount = used;
  return 1;
}

// Terminal waypoints named in the waypoint file, appended to their airports.
struct TerminalLinks {
  std::vector<std::pair<NdbAirport*, Ref32<NdbWaypoint>>> links;

  void Add(const NdbFields& f, NdbWaypoint* w) {
    if (!f.Present(5)) return;
    const std::string_view region = f.Present(6) ? f[6] : std::string_view();
    if (NdbAirport* a = NdbResolveAirport(f[5], region, -1)) links.emplace_back(a, S().arena.RefOf(w));
  }
  void Apply() {
    std::stable_sort(links.begin(), links.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (size_t i = 0; i < links.size();) {
      size_t j = i;
      while (j < links.size() && links[j].first == links[i].first) ++j;
      NdbAirport* a = links[i].first;
      const Ref32<NdbWaypoint>* old = a->terminalCount ? S().Get(a->terminals, a->terminalCount) : nullptr;
      const uint32_t keep = old ? a->terminalCount : 0;
      const NdbArena::Block<Ref32<NdbWaypoint>> list = S().arena.Allocate<Ref32<NdbWaypoint>>(keep + (j - i));
      if (list.ptr) {
        if (keep) std::memcpy(static_cast<void*>(list.ptr), old, keep * sizeof(*old));
        for (size_t k = i; k < j; ++k) list.ptr[keep + (k - i)] = links[k].second;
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
  if (result) terminals.Apply();
  return result;
}

int NDBreadHolds(const char* file) {
  NdbFile f;
  NdbHead head;
  const int early = OpenBucketed(f, file, kHolds.kindTag, kHolds.texts, &head);
  if (early >= 0) return early;
  if (head.format == kNdbTagText) return ReadBucketedText(f, head, kHolds, ParseHold, NothingPlaced);
  if (head.format == kNdbTagBinary)
    return ReadBucketedBinary(f, kHolds, kNdbFixEntrySize,
                              [](NdbFile& file, NdbHold& r, std::string_view* key) {
                                NdbFixEntry e;
                                if (!file.Take(&e, sizeof e) || !file.Take(&r, sizeof r)) return false;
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

int NDBreadAirportNames(const char* file) { return ReadNames(file, kAirportNames, kAirports); }
int NDBreadVhfNames(const char* file) { return ReadNames(file, kVhfNames, kVhfs); }
int NDBreadAdfNames(const char* file) { return ReadNames(file, kAdfNames, kAdfs); }

int NDBreadCompanyRoutes(const char* file) {
  NdbFile f;
  if (!f.Open(NdbFilePath(file))) {
    NdbReport(TextFormat(kNdbMsgOpenFailed, f.Path().c_str()));
    return 0;
  }
  NdbHead head;
  switch (NdbReadHead(f, kNdbKindRoutes, 4, 5, kNdbKindLineLength, &head)) {
    case NdbHeadResult::kWrongKind:
      NdbReport(kRouteBadHeader);
      return 0;
    case NdbHeadResult::kDamaged:
      f.ReportDamaged(false);
      return 0;
    case NdbHeadResult::kOk:
      break;
  }
  if (head.count == 0) return 1;
  if (head.format == kNdbTagText) return ReadRoutesText(f, head);
  if (head.format == kNdbTagBinary) return ReadRoutesBinary(f, head);
  NdbReport(kRouteBadHeader);
  return 0;
}

int NDBreadMarkers(const char* file) {
  NdbFile f;
  if (!f.Open(NdbFilePath(file))) return 1;  // a database may come without markers
  NdbHead head;
  const NdbHeadResult h = NdbReadHead(f, kNdbKindMarkers, 4, 5, kNdbKindLineLength, &head);
  if (h == NdbHeadResult::kDamaged) {
    f.ReportDamaged(false);
    return 0;
  }
  if (h == NdbHeadResult::kWrongKind || head.format != kNdbTagText) {
    NdbReport("Error: invalid Marker header file");
    return 0;
  }
  if (head.count == 0) return 1;
  return ReadMarkersText(f, head);
}

float NDBparseLatLon(const char* field) {
  float v = kNdbMissingPosition;
  if (!field || !NdbParsePosition(field, &v)) return kNdbMissingPosition;
  return v;
}

namespace {
int ReadAllKinds(bool stopOnFailure) {
  int (*const readers[])(const char*) = {
      NDBreadAirports, NDBreadAirportNames, NDBreadGates,     NDBreadRunways, NDBreadVhfs,   NDBreadVhfNames,
      NDBreadAdfs,     NDBreadAdfNames,     NDBreadWaypoints, NDBreadIls,     NDBreadAirways};
  const char* const files[] = {kNdbFileAirports,  kNdbFileAirportNames, kNdbFileGates,  kNdbFileRunways,
                               kNdbFileVhfs,      kNdbFileVhfNames,     kNdbFileAdfs,   kNdbFileAdfNames,
                               kNdbFileWaypoints, kNdbFileIls,          kNdbFileAirways};
  int ok = 1;
  for (size_t i = 0; i < std::size(readers); ++i) {
    if (!readers[i](files[i])) {
      ok = 0;
      if (stopOnFailure) return 0;
    }
  }
  const std::pair<const char*, const char*> procedures[] = {{kNdbFileDepartures, kNdbProcDepartures},
                                                            {kNdbFileArrivals, kNdbProcArrivals},
                                                            {kNdbFileApproaches, kNdbProcApproaches}};
  for (const auto& [file, kind] : procedures) {
    if (!NDBreadProcedures(file, kind)) {
      ok = 0;
      if (stopOnFailure) return 0;
    }
  }
  int (*const tail[])(const char*) = {NDBreadHolds, NDBreadCompanyRoutes, NDBreadMarkers};
  const char* const tailFiles[] = {kNdbFileHolds, kNdbFileRoutes, kNdbFileMarkers};
  for (size_t i = 0; i < std::size(tail); ++i) {
    if (!tail[i](tailFiles[i])) {
      ok = 0;
      if (stopOnFailure) return 0;
    }
  }
  return ok;
}
}  // namespace

int NDBreadAllKinds(bool stopOnFailure) {
  const int ok = ReadAllKinds(stopOnFailure);
  NdbDatabase.ReleaseBuffer();
  return ok;
}

int NDBload(const char* directory) {
  NdbStore& s = NdbDatabase;
  s.identityRead = 0;
  s.Unload(directory != nullptr);
  if (!directory) return 1;
  if (s.startupDir.empty()) s.startupDir = s.currentDir;
  if (s.retry) {
    s.retry = 0;
  } else {
    s.previousDir = s.currentDir;
    s.retry = 1;
  }
  s.currentDir = directory;
  const int ok = NDBreadAllKinds(true);
  NDBloadMagVar(kNdbFileMagVar);
  if (!ok && s.retry) {
    const std::string previous = s.previousDir;
    if (previous.empty()) {
      s.Unload();  // nothing to fall back to
      s.currentDir.clear();
    } else {
      NDBload(previous.c_str());
    }
  }
  s.retry = 0;
  return ok;
}
