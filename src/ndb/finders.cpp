/*
 * Looks up records of the navigation database in NdbDatabase, either through sorted per-bucket
 * indexes or, with linearFinders set, by scanning the records. An identifier's first character
 * picks the bucket, Indexed brings that bucket's index up to date, and ForEachMatch hands the
 * matching records in stored order to the finder's own test. Gates, runways, ILS, procedures and
 * transitions are scanned straight from the list of the record that owns them. A lookup may
 * rebuild an index held in the shared store, so it is not read-only.
 */
#include "ndb/finders.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "exec/fixed_text.h"
#include "lib/great_circle.h"

namespace {

NdbStore& S() { return NdbDatabase; }

std::string_view Given(const char* s) { return s ? std::string_view(s) : std::string_view(); }
bool Empty(const char* s) { return !s || !*s; }

template <class T>
std::string_view IdentOf(const T& r) {
  return TextView(r.ident);
}
// Airways carry their key in name. As a plain function this overload wins over the template, so
// the shared search code needs no special case.
std::string_view IdentOf(const NdbAirway& r) { return TextView(r.name); }

// The compared part of a key in bucket b: whole in bucket 0, from the second
// character in buckets 1-26.
std::string_view Compared(std::string_view key, size_t b) {
  // substr(1) throws on an empty text, hence the test for an empty key. In buckets 1-26 the bucket
  // stands for the first character, so "ABC" is compared there as "BC".
  return (b == 0 || key.empty()) ? key : key.substr(1);
}

// A given but empty region equals only an empty stored one; it is no wildcard.
bool RegionEqual(const char (&field)[3], const char* region) { return TextView(field) == Given(region); }

// Passing kNdbMissing switches the test off, which lets the finders without a position share
// FindNavaid. Longitude plays no part.
bool LatitudeFits(float recordLat, double latitude) {
  return latitude == kNdbMissing || std::fabs(latitude - recordLat) <= kNdbLatitudeTolerance;
}

bool FrequencyFits(float recordFrequency, double frequency) {
  return std::fabs(static_cast<double>(recordFrequency) - frequency) <= kNdbFrequencyTolerance;
}

// Picks the index array of a record type at compile time. Airways are the final else, so a further
// record type needs its own branch, or it would overwrite the airway indexes.
template <class T>
NdbBucketIndex* IndexOf(NdbStore& s) {
  if constexpr (std::is_same_v<T, NdbAirport>)
    return s.index.airports;
  else if constexpr (std::is_same_v<T, NdbVhf>)
    return s.index.vhfs;
  else if constexpr (std::is_same_v<T, NdbAdf>)
    return s.index.adfs;
  else if constexpr (std::is_same_v<T, NdbWaypoint>)
    return s.index.waypoints;
  else
    return s.index.airways;
}

// The compared part of a key as a number that orders as the text does: its
// bytes big-endian (unsigned, as text comparison takes them), zero after the
// end, so a shorter key sorts before a longer one it begins. Stored keys are
// at most 8 characters.
uint64_t SortKey(std::string_view key) {
  uint64_t k = 0;
  // "AB" becomes 0x4142000000000000 and "ABC" 0x4142430000000000. Without the unsigned cast a
  // negative char would spread its sign bits over the bytes already shifted in.
  for (size_t i = 0; i < 8; ++i) k = k << 8 | (i < key.size() ? static_cast<uint8_t>(key[i]) : 0u);
  return k;
}

// Returns the index of bucket b, rebuilt first if it is stale. records must be the resolved array
// of that same bucket. The reference points into the store, so a later rebuild changes what it
// shows.
template <class T>
const NdbBucketIndex& Indexed(NdbStore& s, const NdbBuckets<T>& set, size_t b, const T* records) {
  NdbBucketIndex& idx = IndexOf<T>(s)[b];
  // Keys edited in place leave count and reference as they were, so such a change is noticed here
  // only if the generation moves on too.
  if (idx.count == set.count[b] && idx.ref == set.records[b].value && idx.generation == s.generation)
    return idx;
  const uint32_t n = set.count[b];
  // Sorted by key, then by stored position: the stable order of the keys,
  // without going back to the records for every comparison.
  std::vector<std::pair<uint64_t, uint32_t>> keyed(n);
  // std::sort is not stable by itself; the position as second member of the pair breaks ties.
  // Compared keys B, A, B give the order 1, 0, 2.
  for (uint32_t i = 0; i < n; ++i) keyed[i] = {SortKey(Compared(IdentOf(records[i]), b)), i};
  std::sort(keyed.begin(), keyed.end());
  idx.order.resize(n);
  for (uint32_t i = 0; i < n; ++i) idx.order[i] = keyed[i].second;
  idx.count = n;
  idx.ref = set.records[b].value;
  idx.generation = s.generation;
  return idx;
}

template <class T>
void IndexAll(NdbStore& s, const NdbBuckets<T>& set) {
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    if (const T* records = s.Bucket(set, b)) Indexed(s, set, b, records);
  }
}

// Where a record was found.
template <class T>
struct Hit {
  // Null means not found. Bucket and index are then 0, which is also a valid place, so test the
  // record first.
  T* record = nullptr;
  size_t bucket = 0;
  uint32_t index = 0;
};

// Calls fn(record, index) for every record of the identifier's bucket whose
// identifier matches, in stored order, until fn returns true. Absent or empty
// identifiers and empty buckets call nothing.
template <class T, class Fn>
void ForEachMatch(const NdbBuckets<T>& set, const char* ident, Fn fn) {
  // fn is called as fn(record, bucket, index), with index the stored position. It must not change
  // keys or cause a rebuild, as the walk keeps a reference to the index.
  if (Empty(ident)) return;
  NdbStore& s = S();
  const size_t b = NdbBucketOf(ident[0]);
  T* records = s.Bucket(set, b);
  if (!records) return;
  const std::string_view key = Compared(ident, b);
  if (s.linearFinders) {
    for (uint32_t i = 0; i < set.count[b]; ++i) {
      if (Compared(IdentOf(records[i]), b) == key && fn(records[i], b, i)) return;
    }
    return;
  }
  const NdbBucketIndex& idx = Indexed(s, set, b, records);
  // Text comparison takes chars as unsigned, in agreement with SortKey, so the order is sorted for
  // this search too. It may land on a larger key or the end, which the loop below checks; equal
  // keys lie side by side with rising positions.
  auto it = std::lower_bound(idx.order.begin(), idx.order.end(), key, [&](uint32_t i, std::string_view k) {
    return Compared(IdentOf(records[i]), b) < k;
  });
  for (; it != idx.order.end() && Compared(IdentOf(records[*it]), b) == key; ++it) {
    if (fn(records[*it], b, *it)) return;
  }
}

// The first record of the identifier that passes test.
template <class T, class Test>
Hit<T> FindFirst(const NdbBuckets<T>& set, const char* ident, Test test) {
  Hit<T> hit;
  ForEachMatch(set, ident, [&](T& r, size_t b, uint32_t i) {
    if (!test(r)) return false;
    hit = {&r, b, i};
    return true;
  });
  return hit;
}

// Region test of VHF navaids, ADF stations and waypoints: equal when given.
template <class T>
Hit<T> FindNavaid(const NdbBuckets<T>& set, const char* ident, const char* region, double latitude) {
  // Unlike with airports, a record stored without a region fails when a non-empty region is given.
  return FindFirst(set, ident, [&](const T& r) {
    return (!region || RegionEqual(r.region, region)) && LatitudeFits(r.latitude, latitude);
  });
}

// An airport stored without a region matches whatever region is asked for. As the first match
// wins, it also hides a later record with the exact region.
Hit<NdbAirport> FindAirport(const char* ident, const char* region) {
  return FindFirst(S().airports, ident, [&](const NdbAirport& r) {
    return !region || r.region[0] == 0 || RegionEqual(r.region, region);
  });
}

// Copies the name of record hit from a name table; 0 when there is none.
template <class T>
int CopyName(const NdbNameTable& table, const NdbBuckets<T>& set, const Hit<T>& hit, char* out,
             size_t outSize) {
  // The name table runs parallel to the records, with the same bucket and position. That is why
  // callers pass a whole Hit and not only the record.
  if (!hit.record || !out || outSize == 0) return 0;
  const NdbStore& s = S();
  const Ref32<char>* names = s.Get(table.names[hit.bucket], set.count[hit.bucket]);
  if (!names) return 0;
  const char* name = s.arena.Text(names[hit.index]);
  if (!name) return 0;
  TextCopy(out, outSize, name);
  return 1;
}

// index counts from 0 in stored order, not in sorted order. In a bucket of 5 records, 4 is the
// last one accepted.
template <class T>
T* ByIndex(const NdbBuckets<T>& set, char letter, int32_t index) {
  if (letter == 0 || index < 0) return nullptr;
  const size_t b = NdbBucketOf(letter);
  T* records = S().Bucket(set, b);
  if (!records || static_cast<uint32_t>(index) >= set.count[b]) return nullptr;
  return &records[index];
}

// Element i of a counted list of an owner, or null past the list.
template <class T>
T* ListEntry(Ref32<T> list, uint32_t count, int32_t i) {
  if (i < 0 || static_cast<uint32_t>(i) >= count) return nullptr;
  T* items = S().Get(list, count);
  return items ? &items[i] : nullptr;
}

// The first element of a counted list that passes test.
template <class T, class Test>
T* FirstInList(Ref32<T> list, uint32_t count, Test test) {
  // An empty list is not resolved at all. A test that keeps returning false turns this into a
  // plain walk over the list.
  T* items = count ? S().Get(list, count) : nullptr;
  if (!items) return nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    if (test(items[i])) return &items[i];
  }
  return nullptr;
}

// ident should not be empty, because that would match an ILS stored without an identifier; the
// finders reject it before coming here.
NdbIls* IlsOf(const NdbAirport* airport, const char* ident) {
  if (!airport) return nullptr;
  return FirstInList(airport->ils, airport->ilsCount,
                     [&](const NdbIls& r) { return TextView(r.ident) == Given(ident); });
}

// A null runway is left out of the test, while an empty one matches only an empty stored runway.
// The first fit in list order wins, not the closest frequency.
NdbIls* IlsByFreq(const NdbAirport* airport, double frequency, const char* runway) {
  if (!airport) return nullptr;
  return FirstInList(airport->ils, airport->ilsCount, [&](const NdbIls& r) {
    return FrequencyFits(r.frequency, frequency) && (!runway || TextView(r.runway) == Given(runway));
  });
}

// The nearby airports in set order, until fn returns a record or an empty slot.
template <class Fn>
NdbIls* OverNearbyAirports(Fn fn) {
  const NdbNearbySets& n = S().nearby;
  // The count is cut to kNdbNearbyLimit, and the first null slot ends the walk even if later slots
  // are filled.
  const uint32_t count = std::min(n.count[kNdbNearAirports], kNdbNearbyLimit[kNdbNearAirports]);
  for (uint32_t i = 0; i < count && n.airports.entry[i]; ++i) {
    if (NdbIls* r = fn(n.airports.entry[i])) return r;
  }
  return nullptr;
}

// A named airport is the only one searched: if it is unknown or lacks such an ILS, the nearby
// airports are not tried. Without an airport, region is ignored.
NdbIls* IlsByFreqAnywhere(float frequency, const char* airport, const char* region, const char* runway) {
  if (!Empty(airport)) return IlsByFreq(NDBfindAirport(airport, region), frequency, runway);
  return OverNearbyAirports([&](const NdbAirport* a) { return IlsByFreq(a, frequency, runway); });
}

void SetOutcome(uint8_t* outcome, uint8_t value) {
  if (outcome) *outcome = value;
}

// Folds approach letters that count as equal, so "S27L" and "D27L" both compare as "V27L".
char MapApproachLetter(char c) {
  if (c == 'S' || c == 'D') c = 'V';
  if (c == 'Q') c = 'N';
  return c;
}

}  // namespace

NdbAirport* NDBfindAirport(const char* ident, const char* region) {
  return FindAirport(ident, region).record;
}

int NDBairportName(const char* ident, const char* region, char* out, size_t outSize) {
  return CopyName(S().airportNames, S().airports, FindAirport(ident, region), out, outSize);
}

NdbAirport* NDBairportByIndex(char letter, int32_t index) { return ByIndex(S().airports, letter, index); }

NdbGate* NDBfindGate(const char* gate, const char* airport, const char* region) {
  if (Empty(gate) || Empty(airport)) return nullptr;
  const NdbAirport* a = NDBfindAirport(airport, region);
  if (!a) return nullptr;
  return FirstInList(a->gates, a->gateCount, [&](const NdbGate& r) { return TextView(r.name) == gate; });
}

NdbGate* NDBgateByIndex(int32_t gateIndex, char airportLetter, int32_t airportIndex) {
  const NdbAirport* a = NDBairportByIndex(airportLetter, airportIndex);
  return a ? ListEntry(a->gates, a->gateCount, gateIndex) : nullptr;
}

NdbRunway* NDBfindRunway(const char* runway, const char* airport, const char* region) {
  if (Empty(runway)) return nullptr;
  const NdbAirport* a = NDBfindAirport(airport, region);
  if (!a) return nullptr;
  return FirstInList(a->runways, a->runwayCount,
                     [&](const NdbRunway& r) { return TextView(r.name) == runway; });
}

NdbRunway* NDBrunwayByIndex(int32_t runwayIndex, char airportLetter, int32_t airportIndex) {
  const NdbAirport* a = NDBairportByIndex(airportLetter, airportIndex);
  return a ? ListEntry(a->runways, a->runwayCount, runwayIndex) : nullptr;
}

NdbIls* NDBfindIls(const char* ils, const char* airport, const char* region) {
  if (Empty(ils)) return nullptr;
  // Without an airport the nearest one stands in and region is ignored. Either source may be null,
  // which IlsOf answers with null.
  const NdbAirport* a = Empty(airport) ? S().nearby.nearestAirport : NDBfindAirport(airport, region);
  return IlsOf(a, ils);
}

NdbIls* NDBilsByIndex(int32_t ilsIndex, char airportLetter, int32_t airportIndex) {
  const NdbAirport* a = NDBairportByIndex(airportLetter, airportIndex);
  return a ? ListEntry(a->ils, a->ilsCount, ilsIndex) : nullptr;
}

NdbIls* NDBfindIlsByFreq(float frequency, const char* airport, const char* region) {
  return IlsByFreqAnywhere(frequency, airport, region, nullptr);
}

NdbIls* NDBfindIlsByFreqRunway(float frequency, const char* airport, const char* region, const char* runway) {
  return IlsByFreqAnywhere(frequency, airport, region, runway);
}

NdbIls* NDBfindNearbyIls(const char* ils) {
  if (Empty(ils)) return nullptr;
  return OverNearbyAirports([&](const NdbAirport* a) { return IlsOf(a, ils); });
}

// No index covers ILS identifiers, so this walks the airports by bucket and stored position. When
// several airports share an identifier, the first one's ILS is returned.
NdbIls* NDBfindIlsAnyAirport(const char* ils) {
  if (Empty(ils)) return nullptr;
  NdbStore& s = S();
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    NdbAirport* airports = s.Bucket(s.airports, b);
    if (!airports) continue;
    for (uint32_t i = 0; i < s.airports.count[b]; ++i) {
      if (NdbIls* r = IlsOf(&airports[i], ils)) return r;
    }
  }
  return nullptr;
}

// Searches the store's own ILS list, not the airports' lists. Given an identifier, it ignores
// position and frequency; otherwise the nearest ILS on the frequency wins.
NdbIls* NDBfindIlsInList(const char* ils, double latitude, double longitude, float frequency) {
  NdbStore& s = S();
  if (!Empty(ils)) {
    return FirstInList(s.ils, s.ilsCount, [&](const NdbIls& r) { return TextView(r.ident) == ils; });
  }
  NdbIls* best = nullptr;
  float bestDistance = 0;
  FirstInList(s.ils, s.ilsCount, [&](NdbIls& r) {
    // The frequency must equal the stored one exactly; the tolerance of FrequencyFits does not
    // apply here.
    if (r.frequency == frequency) {
      const float d = AVMgcDistance(latitude, longitude, r.latitude, r.longitude);
      if (!best || d < bestDistance) {
        best = &r;
        bestDistance = d;
      }
    }
    // False keeps FirstInList going to the end, since the nearest is known only then. The answer
    // is carried in best, and on equal distances the earlier entry stays.
    return false;
  });
  return best;
}

NdbVhf* NDBfindVhf(const char* ident, const char* region) {
  return FindNavaid(S().vhfs, ident, region, kNdbMissing).record;
}

NdbVhf* NDBfindVhfAt(const char* ident, const char* region, double latitude) {
  return FindNavaid(S().vhfs, ident, region, latitude).record;
}

int NDBvhfName(const char* ident, const char* region, char* out, size_t outSize) {
  return CopyName(S().vhfNames, S().vhfs, FindNavaid(S().vhfs, ident, region, kNdbMissing), out, outSize);
}

int NDBvhfNameAt(const char* ident, const char* region, double latitude, char* out, size_t outSize) {
  return CopyName(S().vhfNames, S().vhfs, FindNavaid(S().vhfs, ident, region, latitude), out, outSize);
}

NdbVhf* NDBvhfByIndex(char letter, int32_t index) { return ByIndex(S().vhfs, letter, index); }

NdbVhf* NDBfindVhfNearest(const char* ident, const char* region, double latitude, double longitude) {
  // Only the first run of records with the identifier is looked at.
  NdbVhf* best = nullptr;
  double bestDistance = -1.0;
  bool started = false;
  uint32_t next = 0;
  ForEachMatch(S().vhfs, ident, [&](NdbVhf& r, size_t, uint32_t i) {
    // A gap in the positions ends the run: with matches at 4, 5 and 9 only 4 and 5 are weighed.
    // next moves on before the region test, so a record of another region does not break the run.
    if (started && i != next) return true;
    started = true;
    next = i + 1;
    if (region && !RegionEqual(r.region, region)) return false;
    const double d = AVMgcDistance(latitude, longitude, r.latitude, r.longitude);
    if (bestDistance == -1.0 || d < bestDistance) {
      best = &r;
      bestDistance = d;
    }
    return false;
  });
  return best;
}

NdbAdf* NDBfindAdf(const char* ident, const char* region) {
  return FindNavaid(S().adfs, ident, region, kNdbMissing).record;
}

NdbAdf* NDBfindAdfAt(const char* ident, const char* region, double latitude) {
  return FindNavaid(S().adfs, ident, region, latitude).record;
}

int NDBadfName(const char* ident, const char* region, char* out, size_t outSize) {
  return CopyName(S().adfNames, S().adfs, FindNavaid(S().adfs, ident, region, kNdbMissing), out, outSize);
}

int NDBadfNameAt(const char* ident, const char* region, double latitude, char* out, size_t outSize) {
  return CopyName(S().adfNames, S().adfs, FindNavaid(S().adfs, ident, region, latitude), out, outSize);
}

NdbAdf* NDBadfByIndex(char letter, int32_t index) { return ByIndex(S().adfs, letter, index); }

NdbWaypoint* NDBfindWaypoint(const char* ident, const char* region) {
  return FindNavaid(S().waypoints, ident, region, kNdbMissing).record;
}

NdbWaypoint* NDBfindWaypointAt(const char* ident, const char* region, double latitude) {
  return FindNavaid(S().waypoints, ident, region, latitude).record;
}

NdbWaypoint* NDBwaypointByIndex(char letter, int32_t index) { return ByIndex(S().waypoints, letter, index); }

NdbAirway* NDBfindAirway(const char* name) {
  return FindFirst(S().airways, name, [](const NdbAirway&) { return true; }).record;
}

NdbAirway* NDBairwayByIndex(char letter, int32_t index) { return ByIndex(S().airways, letter, index); }

NdbAirway* NDBfindAirwayWithFix(const char* name, const char* fix, uint8_t* outcome) {
  NdbStore& s = S();
  bool named = false;
  // Airways sharing the name are tried in turn until one holds the fix. named notes that at least
  // one was seen, which separates outcome 0 from 255; an empty name gives 255 too.
  const Hit<NdbAirway> hit = FindFirst(s.airways, name, [&](const NdbAirway& r) {
    named = true;
    const Ref32<NdbRecord>* fixes = r.fixCount ? s.Get(r.fixes, r.fixCount) : nullptr;
    if (!fixes) return false;
    for (uint32_t i = 0; i < r.fixCount; ++i) {
      const NdbRecord* f = s.Get(fixes[i]);
      if (f && TextView(f->ident) == Given(fix)) return true;
    }
    return false;
  });
  SetOutcome(outcome, hit.record ? 1 : (named ? 0 : 255));
  return hit.record;
}

// start is a stored position in the name's bucket and is itself included; negative values count as
// 0. Passing the last hit's position plus 1 continues behind it. Outcome 255 can also mean that
// the name occurs only before start.
NdbAirway* NDBfindAirwayFrom(const char* name, int32_t start, uint8_t* outcome) {
  const uint32_t from = start > 0 ? static_cast<uint32_t>(start) : 0;
  NdbAirway* found = nullptr;
  ForEachMatch(S().airways, name, [&](NdbAirway& r, size_t, uint32_t i) {
    if (i < from) return false;
    found = &r;
    return true;
  });
  SetOutcome(outcome, found ? 1 : 255);
  return found;
}

// Counts only the first unbroken run, so matches at positions 4, 5 and 9 give 2. An unknown or
// empty name gives 0.
int NDBcountAirways(const char* name) {
  int run = 0;
  uint32_t next = 0;
  ForEachMatch(S().airways, name, [&](NdbAirway&, size_t, uint32_t i) {
    if (run > 0 && i != next) return true;
    ++run;
    next = i + 1;
    return false;
  });
  return run;
}

NdbProcedure* NDBfindProcedure(const char* name, int kind, const NdbAirport* airport) {
  if (Empty(name) || !airport) return nullptr;
  char wanted[20];
  TextCopy(wanted, name);
  // Both approach kinds fold the wanted letter, but only kNdbApproach folds the stored one too.
  // Asking for "S27L" finds a stored "D27L" with kNdbApproach, while kNdbApproachC needs a stored
  // "V27L".
  if (kind == kNdbApproach || kind == kNdbApproachC) wanted[0] = MapApproachLetter(wanted[0]);
  const std::string_view want(wanted);
  // Counts are read as 16 bits.
  auto scan = [&](Ref32<NdbProcedure> list, uint32_t count) {
    return FirstInList(list, count & 0xFFFF, [&](const NdbProcedure& r) {
      const std::string_view stored = TextView(r.name);
      // The empty case is settled first, because stored[0] and substr(1) need at least one
      // character.
      if (kind != kNdbApproach || stored.empty()) return stored == want;
      return MapApproachLetter(stored[0]) == want[0] && stored.substr(1) == want.substr(1);
    });
  };
  switch (kind) {
    case kNdbDeparture:
    case kNdbDepartureC:
      return scan(airport->departures, airport->departureCount);
    case kNdbArrival:
    case kNdbArrivalC:
      return scan(airport->arrivals, airport->arrivalCount);
    case kNdbApproach:
    case kNdbApproachC:
      return scan(airport->approaches, airport->approachCount);
    default:
      return nullptr;
  }
}

NdbTransition* NDBfindTransition(const char* name, const NdbProcedure* procedure) {
  if (Empty(name) || !procedure) return nullptr;
  return FirstInList(procedure->transitions, procedure->transitionCount,
                     [&](const NdbTransition& r) { return TextView(r.name) == name; });
}

NdbTransition* NDBgetTransition(const char* name, const NdbProcedure* procedure) {
  return NDBfindTransition(name, procedure);
}

namespace {

const NdbHoldIndex& HoldsIndexed(NdbStore& s) {
  NdbHoldIndex& idx = s.index.holds;
  // One index spans the holdings of all buckets, so a change in a single bucket rebuilds it whole.
  bool valid = idx.generation == s.generation;
  for (size_t b = 0; valid && b < kNdbBuckets; ++b) {
    valid = idx.count[b] == s.holds.count[b] && idx.ref[b] == s.holds.records[b].value;
  }
  if (valid) return idx;
  idx.entries.clear();
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    idx.count[b] = s.holds.count[b];
    idx.ref[b] = s.holds.records[b].value;
    const NdbHold* holds = s.Bucket(s.holds, b);
    for (uint32_t i = 0; holds && i < s.holds.count[b]; ++i) {
      idx.entries.push_back({holds[i].fix.value, static_cast<uint32_t>(b), i});
    }
  }
  // The sort compares the fix alone and must be stable: entries go in by bucket and position, and
  // keeping that order makes the search land on the holding a full scan would meet first.
  std::stable_sort(idx.entries.begin(), idx.entries.end(),
                   [](const NdbHoldIndex::Entry& x, const NdbHoldIndex::Entry& y) { return x.fix < y.fix; });
  idx.generation = s.generation;
  return idx;
}

}  // namespace

void NdbBuildIndexes() {
  NdbStore& s = S();
  IndexAll(s, s.airports);
  IndexAll(s, s.vhfs);
  IndexAll(s, s.adfs);
  IndexAll(s, s.waypoints);
  IndexAll(s, s.airways);
  HoldsIndexed(s);
}

NdbHold* NDBfindHoldForFix(const void* fix) {
  NdbStore& s = S();
  // Holdings refer to their fix by arena offset, so the pointer is turned into one. 0 stands for
  // no fix, and the early return keeps it from matching holdings whose reference is 0.
  const uint32_t ref = fix ? s.arena.OffsetOf(fix) : 0;
  if (ref == 0) return nullptr;
  if (!s.linearFinders) {
    const NdbHoldIndex& idx = HoldsIndexed(s);
    auto it = std::lower_bound(idx.entries.begin(), idx.entries.end(), ref,
                               [](const NdbHoldIndex::Entry& e, uint32_t r) { return e.fix < r; });
    if (it == idx.entries.end() || it->fix != ref) return nullptr;
    NdbHold* holds = s.Bucket(s.holds, it->bucket);
    // The holding is read again, so one whose fix changed since indexing gives null, not a wrong
    // holding.
    return holds && holds[it->index].fix.value == ref ? &holds[it->index] : nullptr;
  }
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    NdbHold* holds = s.Bucket(s.holds, b);
    if (!holds) continue;
    for (uint32_t i = 0; i < s.holds.count[b]; ++i) {
      if (holds[i].fix.value == ref) return &holds[i];
    }
  }
  return nullptr;
}

NdbCompanyRoute* NDBfindCompanyRoute(const char* name) {
  if (Empty(name)) return nullptr;
  NdbStore& s = S();
  return FirstInList(s.routes, s.routeCount,
                     [&](const NdbCompanyRoute& r) { return TextView(r.name) == name; });
}

NdbAirport* NDBnearestAirport(double bound) {
  NdbStore& s = S();
  const NdbNearbySets& n = s.nearby;
  if (n.state != kNdbNearbyComplete || bound == kNdbMissing) return nullptr;
  // The published list holds the nearest airports of the pass, earliest first
  // on equal distances: its head is the minimum over all airports.
  if (!s.linearFinders && n.size[kNdbNearAirports] > 0 && n.count[kNdbNearAirports] > 0 &&
      n.airports.entry[0]) {
    NdbAirport* head = n.airports.entry[0];
    // The bound is exclusive, so a head at 50 with bound 50 gives null. No scan follows, as no
    // other airport can be nearer than the head.
    return head->nearbyDistance < bound ? head : nullptr;
  }
  NdbAirport* best = nullptr;
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    NdbAirport* airports = s.Bucket(s.airports, b);
    if (!airports) continue;
    for (uint32_t i = 0; i < s.airports.count[b]; ++i) {
      NdbAirport& r = airports[i];
      // The strict comparison with best keeps the first airport on equal distances, in line with
      // the head of the published list.
      if (r.nearbyDistance < bound && (!best || r.nearbyDistance < best->nearbyDistance)) best = &r;
    }
  }
  return best;
}
