// Fuzz entry of the navigation store as a damaged binary database leaves it:
// the input becomes the arena's contents, and its first bytes give every
// bucket count, list and reference. Every finder, the nearby pass and the
// area selection then run over it; the index must agree with the linear scan.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exec/fixed_text.h"
#include "ndb/finders.h"
#include "ndb/nearby.h"
#include "ndb/store.h"

namespace {

struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint32_t U32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(at < size ? data[at++] : 0) << (8 * i);
    return v;
  }
};

// Mostly small counts, now and then any 32-bit value.
uint32_t Count(uint32_t raw) { return (raw & 0x80000000u) ? raw : raw % 64; }

template <class T>
void Fill(NdbBuckets<T>& set, Input& in, uint32_t base, uint32_t span) {
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    set.count[b] = Count(in.U32());
    set.records[b].value = base + in.U32() % span;
  }
}

template <class A, class B>
void Same(A indexed, B linear) {
  if (indexed != linear) std::abort();
}

template <class T, class Query>
void QueryEach(const NdbBuckets<T>& set, Query query) {
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    const T* records = NdbDatabase.Bucket(set, b);
    for (uint32_t i = 0; records && i < set.count[b] && i < 4; ++i) {
      char ident[9] = {};
      std::memcpy(ident, records[i].ident, 8);
      char region[4] = {};
      std::memcpy(region, records[i].region, 3);
      query(ident, region, static_cast<double>(records[i].latitude));
    }
  }
}

// Runs a query with the index and with the linear scan; both must agree.
template <class Fn>
void Both(Fn fn) {
  NdbDatabase.linearFinders = false;
  const auto a = fn();
  NdbDatabase.linearFinders = true;
  const auto b = fn();
  NdbDatabase.linearFinders = false;
  Same(a, b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NdbStore& db = NdbDatabase;
  db.Unload();
  db.nearby = NdbNearbySets();
  if (size < 4) return 0;
  const auto blob = db.arena.Allocate<uint8_t>(size);
  std::memcpy(blob.ptr, data, size);
  Input in{data, size};
  const uint32_t base = blob.ref.value;
  const uint32_t span = static_cast<uint32_t>(size) + 16;  // a little past the end too
  Fill(db.airports, in, base, span);
  Fill(db.vhfs, in, base, span);
  Fill(db.adfs, in, base, span);
  Fill(db.waypoints, in, base, span);
  Fill(db.airways, in, base, span);
  Fill(db.holds, in, base, span);
  for (NdbNameTable* t : {&db.airportNames, &db.vhfNames, &db.adfNames}) {
    for (size_t b = 0; b < kNdbBuckets; ++b) t->names[b].value = base + in.U32() % span;
  }
  db.ilsCount = Count(in.U32());
  db.ils.value = base + in.U32() % span;
  db.routeCount = static_cast<uint16_t>(in.U32());
  db.routes.value = base + in.U32() % span;
  db.markerGroupCount = Count(in.U32());
  db.markerGroups.value = base + in.U32() % span;
  db.nearby.terminalFilter = db.nearby.markerNameFilter = db.nearby.vhfFilter =
      static_cast<uint8_t>(in.U32() & 1);

  char name[kNdbNameSize];
  QueryEach(db.airports, [&](const char* id, const char* region, double) {
    Both([&] { return NDBfindAirport(id, region); });
    Both([&] { return NDBairportName(id, nullptr, name, sizeof name); });
    const NdbAirport* a = NDBfindAirport(id, nullptr);
    for (int kind : {1, 2, 3, 11, 12, 13}) {
      const NdbProcedure* p = NDBfindProcedure("S27", kind, a);
      NDBfindTransition("ALL", p);
    }
    NDBfindRunway("RW09", id, nullptr);
    NDBfindGate("A1", id, nullptr);
    NDBfindIls("IABC", id, nullptr);
    NDBfindIlsByFreqRunway(110.3f, id, nullptr, "RW09");
  });
  QueryEach(db.vhfs, [&](const char* id, const char* region, double lat) {
    Both([&] { return NDBfindVhfAt(id, region, lat); });
    Both([&] { return NDBfindVhfNearest(id, nullptr, lat, 0.0); });
    Both([&] { return NDBvhfNameAt(id, region, lat, name, sizeof name); });
    Both([&] { return NDBfindHoldForFix(NDBfindVhf(id, nullptr)); });
  });
  QueryEach(db.adfs, [&](const char* id, const char* region, double lat) {
    Both([&] { return NDBfindAdfAt(id, region, lat); });
    Both([&] { return NDBadfName(id, region, name, sizeof name); });
  });
  QueryEach(db.waypoints, [&](const char* id, const char* region, double lat) {
    Both([&] { return NDBfindWaypointAt(id, region, lat); });
  });
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    const NdbAirway* aw = db.Bucket(db.airways, b);
    if (!aw) continue;
    char awy[7] = {};
    std::memcpy(awy, aw[0].name, 6);
    uint8_t o1 = 0, o2 = 0;
    Both([&] { return NDBfindAirwayWithFix(awy, "ABC", &o1) ? o1 : o1 + 1000; });
    Both([&] { return NDBfindAirwayFrom(awy, 1, &o2); });
    Both([&] { return NDBcountAirways(awy); });
  }
  const char letter = static_cast<char>(in.U32());
  const int32_t index = static_cast<int32_t>(in.U32());
  NDBairportByIndex(letter, index);
  NDBvhfByIndex(letter, index);
  NDBadfByIndex(letter, index);
  NDBwaypointByIndex(letter, index);
  NDBairwayByIndex(letter, index);
  NDBrunwayByIndex(index, letter, 0);
  NDBgateByIndex(0, letter, index);
  NDBilsByIndex(index, letter, index);
  NDBfindIlsInList(nullptr, 10, 10, 110.3f);
  NDBfindIlsInList("IABC", 10, 10, 0);
  NDBfindIlsAnyAirport("IABC");
  NDBfindCompanyRoute("ROUTE1");

  const double lat = static_cast<int32_t>(in.U32()) % 90;
  const double lon = static_cast<int32_t>(in.U32()) % 180;
  NDBupdateNearby(lat, lon, 300, 1);
  NDBfindNearbyVhf(113.0f);
  NDBfindNearbyAdf(375.0f);
  NdbMarker* markers[8];
  NDBnearbyMarkers(markers, 8);
  NDBnearestMarker(static_cast<float>(lat), static_cast<float>(lon));
  NDBfindIlsByFreq(110.3f, nullptr, nullptr);
  NDBfindNearbyIls("IABC");
  NDBfindIls("IABC", nullptr, nullptr);
  // Records here may overlap, so the pass can overwrite one record's distance
  // through another: only the loader's disjoint records make the nearest
  // airport's shortcut exact (the index tests check that).
  NDBnearestAirport(100.0);
  NDBnearestAirport(5000.0);
  NDBselectArea(lat, lon, 200, 0, 1, 1, 1, 0, 0, 1, 1);
  NDBfreeAreaSets();
  db.Unload();
  return 0;
}
