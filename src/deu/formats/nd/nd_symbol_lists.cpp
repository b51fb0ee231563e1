// The map symbol lists of the navigation display: each collector gathers the
// points of its inputs into one list, where the first input at a place wins
// and sets the look of its symbol, then has the list drawn and freed.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "deu/common/deu_map_lists.h"
#include "deu/formats/nd/nd_format.h"
#include "deu/map/map_constants.h"

namespace {

// The two position markers, compared as bit patterns.
bool IsMarker(double v) {
  const auto bits = std::bit_cast<uint64_t>(v);
  return bits == std::bit_cast<uint64_t>(-999.0) || bits == std::bit_cast<uint64_t>(-888.0);
}

bool ValidPoint(double lat, double lon) { return !IsMarker(lat) && !IsMarker(lon); }

// Identifiers are ASCII: letters compare in either case.
char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameTextNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (Folded(*a) != Folded(*b)) return false;
  return *a == *b;
}

// An 8-character source field into an input field: at most 7 characters and a NUL.
void CopyField(char (&to)[kMapSymbolInputChars], const char* from, size_t size) {
  std::memset(to, 0, sizeof to);
  const void* nul = std::memchr(from, '\0', size);
  const size_t n = nul ? static_cast<const char*>(nul) - from : size;
  std::memcpy(to, from, std::min(n, sizeof to - 1));
}

// A node input with its place, ident and type; the rest as the input type starts it.
template <typename Input, size_t N>
Input PlacedInput(double lat, double lon, const char (&ident)[N], int16_t type) {
  Input in;
  in.latitude = lat;
  in.longitude = lon;
  CopyField(in.ident, ident, N);
  in.type = type;
  return in;
}

template <size_t N>
NDMapSymbolInput SymbolInput(double lat, double lon, const char (&ident)[N], int16_t type) {
  return PlacedInput<NDMapSymbolInput>(lat, lon, ident, type);
}

// An airport symbol: the markers make every outline and rotation test fail.
template <size_t N>
NDMapAirportInput AirportInput(double lat, double lon, const char (&ident)[N], int16_t type) {
  NDMapAirportInput in = PlacedInput<NDMapAirportInput>(lat, lon, ident, type);
  in.length = in.param = -2.0;
  in.heading = -888.0;
  std::strncpy(in.runway, kMapAirportTag, sizeof in.runway - 1);
  return in;
}

// Inserts at the tail unless a node the test calls the same is there, or the list is full.
template <typename Node, typename Input, typename Same>
void Insert(Node*& head, const Input& in, int limit, Same same) {
  Node* last = nullptr;
  int count = 0;
  for (Node* n = head; n; n = n->Next()) {
    if (same(*n)) return;
    last = n;
    ++count;
  }
  if (count >= limit) return;
  Node* node = new (std::nothrow) Node(in);
  if (!node) return;
  if (last)
    last->SetNext(node);
  else
    head = node;
}

// Fills the waypoint list as AddWaypoint does (first input at a place wins,
// at most the limit), finding an earlier node at the same place through a
// table of places instead of a walk of the list for every input.
class WaypointCollector {
 public:
  explicit WaypointCollector(CMAPSYMBOL*& head) : m_head(head) {
    for (CMAPSYMBOL* n = head; n; n = n->Next()) {
      m_tail = n;
      ++m_count;
      Find(n->Latitude(), n->Longitude(), true);
    }
  }

  void Add(const NDMapSymbolInput& in) {
    if (Find(in.latitude, in.longitude, false) || m_count >= kMapWaypointListLimit) return;
    CMAPSYMBOL* node = new (std::nothrow) CMAPSYMBOL(in);
    if (!node) return;
    Find(in.latitude, in.longitude, true);
    if (m_tail)
      m_tail->SetNext(node);
    else
      m_head = node;
    m_tail = node;
    ++m_count;
  }

 private:
  static constexpr size_t kSlots = 2048;  // over three times the list's limit
  static_assert(kSlots > 2 * kMapWaypointListLimit);

  // Whether a place equal to (lat, lon) is held (NaN equals nothing, -0
  // equals 0); with store, holds it when it is not.
  bool Find(double lat, double lon, bool store) {
    if (lat != lat || lon != lon) return false;
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v == 0.0 ? 0.0 : v); };
    // Mixed so that every bit counts: round numbers differ only in high bits.
    uint64_t h = bits(lat) * 0x9E3779B97F4A7C15ull + bits(lon);
    h = (h ^ (h >> 32)) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    for (size_t i = h % kSlots;; i = (i + 1) % kSlots) {
      Slot& slot = m_slots[i];
      if (!slot.used) {
        if (store) slot = {lat, lon, true};
        return false;
      }
      if (slot.lat == lat && slot.lon == lon) return true;
    }
  }

  struct Slot {
    double lat, lon;
    bool used;
  };
  CMAPSYMBOL*& m_head;
  CMAPSYMBOL* m_tail = nullptr;
  int m_count = 0;
  Slot m_slots[kSlots] = {};
};

// A runway record's values: the input stage keeps the heading in its value
// (marker -888) and the length and the other runway value in its two
// reference values (marker -2).
void RunwayValues(const DeuMapPlace& r, NDMapAirportInput* in) {
  in->length = r.reference1;
  in->param = r.reference2;
  in->heading = r.value;
  CopyField(in->runway, r.secondText, sizeof r.secondText);
}

bool FixRecordPlaced(const NDFixRecord& f) { return f.lat.IsNO() && f.lon.IsNO(); }

// The legs of a list that hold records.
int LegCount(const NDMapLegList& list) { return std::clamp(list.count, 0, kDeuMapLegsFilled); }

}  // namespace

CDEUFMT_ND::~CDEUFMT_ND() { FreeMapLists(); }

void CDEUFMT_ND::FreeMapLists() {
  delete waypointList;
  delete navaidList;
  delete airportList;
  waypointList = nullptr;
  navaidList = nullptr;
  airportList = nullptr;
}

void CDEUFMT_ND::AddWaypoint(NDMapSymbolInput in) {
  Insert(waypointList, in, kMapWaypointListLimit,
         [&](const CMAPSYMBOL& n) { return n.Latitude() == in.latitude && n.Longitude() == in.longitude; });
}

void CDEUFMT_ND::AddNavaid(NDMapSymbolInput in) {
  Insert(navaidList, in, kMapNavaidListLimit,
         [&](const CMAPNAVAID& n) { return n.Latitude() == in.latitude && n.Longitude() == in.longitude; });
}

void CDEUFMT_ND::AddAirport(NDMapAirportInput in) {
  CMAPAIRPORT probe(in);  // the input's texts as the nodes hold them
  Insert(airportList, in, kMapAirportListLimit, [&](const CMAPAIRPORT& n) {
    return SameTextNoCase(n.Ident(), probe.Ident()) && SameTextNoCase(n.Runway(), probe.Runway());
  });
}

void CDEUFMT_ND::CollectWaypoints() {
  auto collector = std::make_unique<WaypointCollector>(waypointList);
  for (const NDFixRecord& f : inputs.fixRecords)
    if (f.kind == 1 && FixRecordPlaced(f)) collector->Add(SymbolInput(f.lat.value, f.lon.value, f.ident, 1));
  if (const DeuMapInputs* lists = inputs.mapLists) {
    for (int l = 0; l < kDeuMapLegLists; ++l) {
      const NDMapLegList& list = lists->mapLegLists[l];
      for (int i = 0; i < LegCount(list); ++i) {
        const NDMapLeg& leg = list.legs[i];
        if (leg.fixType == 0 || leg.fixType == 5 || !ValidPoint(leg.fixLat, leg.fixLon)) continue;
        // The fix the aircraft flies to draws in the active route's colour.
        const bool toFix = l == 0 && i == 1;
        const bool round = leg.fixType == 6 || leg.fixType == 7;
        const int16_t type = round ? (toFix ? 7 : 6) : (toFix ? 4 : 3);
        collector->Add(SymbolInput(leg.fixLat, leg.fixLon, leg.fixIdent, type));
      }
    }
    if (inputs.showWaypoints && inputs.rangeNm.value <= kMapNearbyWaypointRange)
      for (const DeuMapPoint& p : lists->nearbyWaypoints)
        if (ValidPoint(p.lat, p.lon)) collector->Add(SymbolInput(p.lat, p.lon, p.ident, 5));
  }
  collector.reset();
  DrawWaypoints();
}

void CDEUFMT_ND::CollectNavaids() {
  const DeuMapInputs* lists = inputs.mapLists;
  if (lists) {
    for (const DeuTunedNavaid& t : lists->tunedNavaids) {
      if (!t.lat.IsNO() || !t.lon.IsNO()) continue;
      const int16_t type = t.kind == 2 ? 3 : t.kind == 3 ? 2 : 1;
      AddNavaid(SymbolInput(t.lat.value, t.lon.value, t.ident, type));
    }
  }
  for (const NDFixRecord& f : inputs.fixRecords)
    if (f.kind >= 2 && f.kind <= 4 && FixRecordPlaced(f))
      AddNavaid(SymbolInput(f.lat.value, f.lon.value, f.ident, static_cast<int16_t>(f.kind + 2)));
  if (lists && inputs.showStations)
    for (const DeuMapPoint& p : lists->nearbyStations)
      if (ValidPoint(p.lat, p.lon)) AddNavaid(SymbolInput(p.lat, p.lon, p.ident, p.kind));
  DrawNavaids();
}

void CDEUFMT_ND::CollectRunways() {
  const DeuMapInputs* lists = inputs.mapLists;
  if (!lists) return;
  for (const NDFixRecord& f : inputs.fixRecords) {
    if (f.kind != 6 || !ValidPoint(f.lat.value, f.lon.value)) continue;
    for (const DeuMapPlace& r : lists->runways) {
      if (r.lat != f.lat.value || r.lon != f.lon.value) continue;
      if (std::strncmp(r.ident, f.ident, sizeof r.ident) != 0) continue;
      NDMapAirportInput in;
      in.latitude = f.lat.value;
      in.longitude = f.lon.value;
      CopyField(in.ident, f.ident, sizeof f.ident);
      RunwayValues(r, &in);
      in.type = 1;
      AddAirport(in);
    }
  }
  for (const DeuMapPlace& r : lists->runways) {
    if (!ValidPoint(r.lat, r.lon)) continue;
    NDMapAirportInput in;
    in.latitude = r.lat;
    in.longitude = r.lon;
    CopyField(in.ident, r.ident, sizeof r.ident);
    RunwayValues(r, &in);
    in.type = 2;
    AddAirport(in);
  }
}

void CDEUFMT_ND::CollectAirports() {
  for (const NDFixRecord& f : inputs.fixRecords)
    if ((f.kind == 6 || f.kind == 7) && FixRecordPlaced(f))
      AddAirport(AirportInput(f.lat.value, f.lon.value, f.ident, f.kind == 6 ? 3 : 4));
  if (const DeuMapInputs* lists = inputs.mapLists) {
    if (inputs.showAirports)
      for (const DeuMapPlace& a : lists->nearbyAirports)
        if (ValidPoint(a.lat, a.lon)) AddAirport(AirportInput(a.lat, a.lon, a.ident, 6));
    for (const DeuMapPlace& a : lists->fmcAirports)
      if (ValidPoint(a.lat, a.lon)) AddAirport(AirportInput(a.lat, a.lon, a.ident, 5));
    for (const NDMapLegList& list : lists->mapLegLists)
      for (int i = 0; i < LegCount(list); ++i) {
        const NDMapLeg& leg = list.legs[i];
        if (leg.fixType == 5 && ValidPoint(leg.fixLat, leg.fixLon))
          AddAirport(AirportInput(leg.fixLat, leg.fixLon, leg.fixIdent, 2));
      }
  }
  DrawAirports();
}
