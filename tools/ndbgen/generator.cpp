/*
 * Fills a store with an invented navigation database drawn from one seeded random sequence.
 * Airports, navaids, waypoints and airways go through a builder first; once it has placed them,
 * runways, procedures, legs and airway fixes are hung on the placed records as arena references.
 * Holdings, company routes, markers and the global ILS list follow, since they point at those
 * records too. Each draw advances the shared generator, so adding, removing or moving one changes
 * the data made after it. A failed placement returns false with the store partly filled.
 */
#include "generator.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ndb/store_builder.h"

namespace {

// SplitMix64: the same sequence on every platform and library.
struct Rng {
  uint64_t s;
  uint64_t Next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The result is in 0 to n - 1. For n = 0 it returns 0 without drawing, so the sequence does not
  // advance.
  uint32_t Below(uint32_t n) { return n ? static_cast<uint32_t>(Next() % n) : 0; }
  // Keeps the top 53 bits, what a double holds exactly, and divides by 2 to the 53rd: 0 is
  // possible, 1 is not, so Chance(0) is never true and Chance(1) always is.
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double a, double b) { return a + (b - a) * Unit(); }
  bool Chance(double p) { return Unit() < p; }
  char Letter() { return static_cast<char>('A' + Below(26)); }
  char Digit() { return static_cast<char>('0' + Below(10)); }
};

// Half up; scale and n are never negative.
size_t Scaled(double scale, size_t n) {
  // At least 1, however small the scale: 0.001 of 200 rounds to 0 and becomes 1. Later steps pick
  // from these sets and count on having something to pick.
  return std::max<size_t>(1, static_cast<size_t>(n * scale + 0.5));  // NOLINT(bugprone-incorrect-roundings)
}

struct Place {
  float lat, lon;
  char region[3];
};

Place RandomPlace(Rng& r) {
  Place p{};
  p.lat = static_cast<float>(r.Range(-55, 70));
  p.lon = static_cast<float>(r.Range(-180, 180));
  // Regions are 9 x 10 degree cells named by two letters.
  p.region[0] = static_cast<char>('A' + static_cast<int>((p.lat + 90) / 9) % 26);
  // The 36 longitude cells wrap round 26 letters, so cells 260 degrees apart share one. Latitude
  // 0, longitude 0 gives cells 10 and 18, region KS.
  p.region[1] = static_cast<char>('A' + static_cast<int>((p.lon + 180) / 10) % 26);
  return p;
}

// Moves a place by up to spread degrees each way, keeping its region. Latitude is clamped short of
// the poles and longitude wraps, so 180.01 becomes -179.99.
Place Near(Rng& r, const Place& at, double spread) {
  Place p = at;
  p.lat = static_cast<float>(std::clamp(at.lat + r.Range(-spread, spread), -89.0, 89.0));
  p.lon = static_cast<float>(at.lon + r.Range(-spread, spread));
  if (p.lon >= 180) p.lon -= 360;
  if (p.lon < -180) p.lon += 360;
  return p;
}

// a followed by b (a plain operator+ on a temporary trips a false -Wrestrict).
std::string Cat(std::string a, const std::string& b) {
  a += b;
  return a;
}

std::string Letters(Rng& r, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += r.Letter();
  return s;
}

// A pool of names drawn with repeats, so one identifier serves several regions.
std::string FromPool(Rng& r, size_t pool, size_t length, uint64_t salt) {
  // The drawn index seeds a generator of its own, so the same index always spells the same name,
  // and a shorter length gives a prefix of the longer one. The salt keeps the pools of different
  // record types apart.
  Rng p{(r.Below(static_cast<uint32_t>(pool)) + 1) * 0x2545F4914F6CDD1Dull + salt};
  return Letters(p, length);
}

template <class T>
void Shuffle(std::vector<T>& v, Rng& r) {
  // Fisher-Yates from the back: each slot swaps with itself or an earlier one. Empty and
  // single-element vectors draw nothing.
  for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[r.Below(static_cast<uint32_t>(i))]);
}

// File order: sorted by identifier (equal ones adjacent), or shuffled.
template <class T>
void Order(std::vector<T>& v, Rng& r, bool shuffled) {
  // Only shuffling draws numbers, so with the same seed the two settings agree on the airports'
  // contents but differ in the records generated after them.
  if (shuffled) return Shuffle(v, r);
  std::stable_sort(v.begin(), v.end(),
                   [](const T& a, const T& b) { return std::string(a.ident) < std::string(b.ident); });
}

// Lists pointers to the placed records bucket by bucket, which need not be the order they were
// generated in. Empty buckets may have no array, hence the null test.
template <class T>
std::vector<T*> All(NdbStore& s, NdbBuckets<T>& set) {
  std::vector<T*> out;
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    T* recs = s.Bucket(set, b);
    for (uint32_t i = 0; recs && i < set.count[b]; ++i) out.push_back(&recs[i]);
  }
  return out;
}

// Null for an empty list, in which case nothing is drawn.
template <class T>
T* Pick(Rng& r, const std::vector<T*>& v) {
  return v.empty() ? nullptr : v[r.Below(static_cast<uint32_t>(v.size()))];
}

}  // namespace

bool NdbGenerate(NdbStore& store, const NdbGenOptions& o, NdbGenSummary* summary) {
  Rng r{o.seed};
  NdbGenSummary sum;
  NdbStoreBuilder builder(store);

  std::vector<NdbAirport> airports;
  for (size_t i = 0, n = Scaled(o.scale, 45000); i < n; ++i) {
    const Place p = RandomPlace(r);
    std::string id;
    if (r.Chance(0.04))
      id = std::string(1, r.Digit()) + r.Letter() + r.Digit();  // small fields: bucket 0
    else if (r.Chance(0.002))
      id = Cat("z", Letters(r, 3));  // after 'Z': bucket 26
    else
      id = std::string(p.region, 2) + Letters(r, 2);
    // About one airport in twenty gets no region, though its identifier may still begin with the
    // region's letters.
    airports.push_back(NdbMakeAirport(id, r.Chance(0.05) ? "" : std::string(p.region, 2), p.lat, p.lon));
    airports.back().elevation = static_cast<float>(r.Range(-50, 9000));
  }
  Order(airports, r, o.shuffled);
  for (const NdbAirport& a : airports) builder.Add(a, std::string("AIRPORT ") + a.ident);

  std::vector<NdbVhf> vhfs;
  for (size_t i = 0, n = Scaled(o.scale, 12000); i < n; ++i) {
    const Place p = RandomPlace(r);
    // 200 steps of 0.05 cover 108.00 to 117.95.
    const float freq = 108.0f + 0.05f * static_cast<float>(r.Below(200));
    // The second chance is drawn only when the first fails, so VIT comes to 4.5 percent, not 5.
    const char* cls = r.Chance(0.1) ? "VIL" : (r.Chance(0.05) ? "VIT" : "VHD");
    vhfs.push_back(NdbMakeVhf(FromPool(r, 9000, 3, 1), std::string(p.region, 2), p.lat, p.lon, freq, cls));
  }
  Order(vhfs, r, o.shuffled);
  for (const NdbVhf& v : vhfs) builder.Add(v, std::string("VOR ") + v.ident);

  std::vector<NdbAdf> adfs;
  for (size_t i = 0, n = Scaled(o.scale, 9000); i < n; ++i) {
    const Place p = RandomPlace(r);
    // Runs from 190.0 to 1739.5 in steps of 0.5.
    const float freq = 190.0f + 0.5f * static_cast<float>(r.Below(3100));
    adfs.push_back(
        NdbMakeAdf(FromPool(r, 5000, 2 + r.Below(2), 2), std::string(p.region, 2), p.lat, p.lon, freq));
  }
  Order(adfs, r, o.shuffled);
  for (const NdbAdf& a : adfs) builder.Add(a, std::string("NDB ") + a.ident);

  std::vector<NdbWaypoint> waypoints;
  for (size_t i = 0, n = Scaled(o.scale, 250000); i < n; ++i) {
    const Place p = RandomPlace(r);
    std::string id;
    if (r.Chance(0.02))
      id = std::string(1, r.Digit()) + r.Digit() + r.Letter() + r.Digit() + r.Digit();
    else if (r.Chance(0.01))
      id = Cat(r.Chance(0.5) ? "IM" : "FF", Letters(r, 3));
    else
      id = FromPool(r, 160000, 5, 3);
    waypoints.push_back(NdbMakeWaypoint(id, std::string(p.region, 2), p.lat, p.lon, r.Chance(0.3)));
  }
  Order(waypoints, r, o.shuffled);
  for (const NdbWaypoint& w : waypoints) builder.Add(w);

  std::vector<NdbAirway> airways;
  for (size_t i = 0, n = Scaled(o.scale, 12000); i < n; ++i) {
    static const char* const kPrefix[] = {"J", "V", "UL", "UM", "A", "B", "G", "R", "T", "Q"};
    const char* prefix = kPrefix[r.Below(10)];
    // Numbers run from 1 to 1498. With ten prefixes that makes 14980 names, so 12000 draws at full
    // scale bring repeats.
    airways.push_back(NdbMakeAirway(Cat(prefix, std::to_string(1 + r.Below(999 * 3 / 2)))));
  }
  // Airways are keyed by name, not ident, so Order cannot sort them.
  std::stable_sort(airways.begin(), airways.end(), [](const NdbAirway& a, const NdbAirway& b) {
    return std::string(a.name) < std::string(b.name);
  });
  if (o.shuffled) Shuffle(airways, r);
  for (const NdbAirway& a : airways) builder.Add(a);
  // Must come before the lists below: they store arena references, which exist only for placed
  // records.
  if (!builder.Build()) return false;

  // Lists hung on the placed records.
  std::vector<NdbAirport*> ap = All(store, store.airports);
  // These pointers are kept across all the later arena allocations, so the code depends on placed
  // records staying where they are.
  std::vector<NdbVhf*> vp = All(store, store.vhfs);
  std::vector<NdbWaypoint*> wp = All(store, store.waypoints);
  const size_t withProcedures = Scaled(o.scale, 5000);
  for (size_t i = 0; i < ap.size(); ++i) {
    NdbAirport& a = *ap[i];
    const Ref32<NdbAirport> aref = store.arena.RefOf(&a);
    std::vector<NdbRunway> runways;
    for (uint32_t k = 0, n = 1 + r.Below(4); k < n; ++k) {
      const Place p = Near(r, Place{a.latitude, a.longitude, {}}, 0.02);
      char name[8];
      // The fourth suffix is a space, for a runway with no letter. Two digits are always printed,
      // so the markers below can take the part after RW.
      std::snprintf(name, sizeof name, "RW%02u%c", 1 + r.Below(36), "LRC "[r.Below(4)]);
      runways.push_back(NdbMakeRunway(name, p.lat, p.lon));
      // The link back to the airport is set before placing, because the vector is only a staging
      // area that goes away with this pass.
      runways.back().airport = aref;
    }
    const auto rp = NdbPlaceList(store, runways);
    if (!rp.ptr) return false;
    a.runways = rp.ref;
    a.runwayCount = rp.count;
    sum.runways += runways.size();
    if (r.Chance(0.2)) {
      std::vector<NdbIls> ils;
      for (uint32_t k = 0, n = 1 + r.Below(3); k < n; ++k) {
        // There may be more ILS records than runways; the remainder then reuses runways from the
        // first. Frequencies are the odd tenths from 108.1 to 111.9.
        ils.push_back(NdbMakeIls(Cat("I", Letters(r, 3)), runways[k % runways.size()].name,
                                 108.1f + 0.2f * static_cast<float>(r.Below(20)), a.latitude, a.longitude));
        ils.back().airport = aref;
      }
      const auto ip = NdbPlaceList(store, ils);
      if (!ip.ptr) return false;
      a.ils = ip.ref;
      a.ilsCount = ip.count;
      sum.ils += ils.size();
    }
    if (r.Chance(0.05)) {
      std::vector<NdbGate> gates;
      for (uint32_t k = 0, n = 2 + r.Below(6); k < n; ++k) {
        gates.push_back(NdbMakeGate(std::string(1, r.Letter()) + std::to_string(1 + r.Below(40)), a.latitude,
                                    a.longitude));
        gates.back().airport = aref;
      }
      const auto gp = NdbPlaceList(store, gates);
      if (!gp.ptr) return false;
      a.gates = gp.ref;
      a.gateCount = gp.count;
      sum.gates += gates.size();
    }
    // At full scale 45000 / 5000 = 9, so every ninth airport gets procedures. Anything meant for
    // all airports has to go above this line.
    if (i % std::max<size_t>(1, ap.size() / withProcedures) != 0) continue;
    // Procedures: departures, arrivals, approaches with transitions and legs.
    const struct {
      uint8_t kind;
      uint32_t count;
    } kinds[] = {{kNdbDeparture, 4}, {kNdbArrival, 4}, {kNdbApproach, 6}};
    for (const auto& k : kinds) {
      std::vector<NdbProcedure> procs;
      for (uint32_t p = 0; p < k.count; ++p) {
        std::string name = k.kind == kNdbApproach
                               ? std::string(1, "ISDVQNR"[r.Below(7)]) + std::to_string(1 + r.Below(36))
                               : Letters(r, 5) + r.Digit();
        // One in twenty is stored with its kind raised by 10, yet it still goes in the list of its
        // plain kind, because the lists below are chosen by k.kind.
        procs.push_back(NdbMakeProcedure(name, r.Chance(0.05) ? static_cast<uint8_t>(k.kind + 10) : k.kind));
        procs.back().airport = aref;
      }
      const auto pp = NdbPlaceList(store, procs);
      NdbProcedure* placed = pp.ptr;
      if (!placed) return false;
      if (k.kind == kNdbDeparture) a.departures = pp.ref, a.departureCount = pp.count;
      if (k.kind == kNdbArrival) a.arrivals = pp.ref, a.arrivalCount = pp.count;
      if (k.kind == kNdbApproach) a.approaches = pp.ref, a.approachCount = pp.count;
      sum.procedures += procs.size();
      // A second pass, since a transition refers back to its procedure's place in the arena, known
      // only after placing. Legs repeat the pattern one level down.
      for (uint32_t p = 0; p < k.count; ++p) {
        std::vector<NdbTransition> trans;
        // Route types: the common route '2' (departures, arrivals) or the
        // approach's own part (its name's letter), then en-route ('3'
        // departures, '1' arrivals) or approach transitions ('A').
        const char common = k.kind == kNdbApproach ? placed[p].name[0] : '2';
        const char other = k.kind == kNdbDeparture ? '3' : k.kind == kNdbArrival ? '1' : 'A';
        for (uint32_t t = 0, nt = 1 + r.Below(2); t < nt; ++t) {
          // The first transition is the common route and an optional second gets the other type:
          // an approach I27 has ALL with 'I', then perhaps a five-letter name with 'A'.
          trans.push_back(NdbMakeTransition(t == 0 ? "ALL" : Letters(r, 5), t == 0 ? common : other));
          trans.back().procedure = store.arena.RefOf(&placed[p]);
        }
        const auto tpl = NdbPlaceList(store, trans);
        NdbTransition* tp = tpl.ptr;
        if (!tp) return false;
        placed[p].transitions = tpl.ref;
        placed[p].transitionCount = tpl.count;
        sum.transitions += trans.size();
        for (size_t t = 0; t < trans.size(); ++t) {
          std::vector<NdbProcLeg> legs(4 + r.Below(3), NdbProcLeg{});
          for (NdbProcLeg& leg : legs) {
            const bool vhf = r.Chance(0.2) && !vp.empty();
            // The kind letter must match the record the fix points at: 'D' for a VHF navaid, 'E'
            // for a waypoint. Airway fixes use the same letters.
            leg.fixKind = vhf ? 'D' : 'E';
            leg.fix = vhf ? Ref32<NdbRecord>{store.arena.OffsetOf(Pick(r, vp))}
                          : Ref32<NdbRecord>{store.arena.OffsetOf(Pick(r, wp))};
            leg.course = static_cast<float>(r.Below(360));
            leg.distance = static_cast<float>(r.Range(1, 30));
            leg.altitudeDescriptor = '+';
            leg.altitude1 = static_cast<float>(1000 * r.Below(20));
            leg.approachValue = kNdbNoValue;
            leg.transition = store.arena.RefOf(&tp[t]);
          }
          const auto lp = NdbPlaceList(store, legs);
          if (!lp.ptr) return false;
          tp[t].legs = lp.ref;
          tp[t].legCount = lp.count;
          sum.legs += legs.size();
        }
      }
    }
  }

  // Airway fixes.
  for (NdbAirway* a : All(store, store.airways)) {
    const uint32_t n = 5 + r.Below(21);
    // Two parallel arrays: entry k of each describes the same fix, so both need exactly fixCount
    // entries.
    const NdbArena::Block<char> kinds = store.arena.Allocate<char>(n);
    const NdbArena::Block<Ref32<NdbRecord>> fixes = store.arena.Allocate<Ref32<NdbRecord>>(n);
    if (!kinds.ptr || !fixes.ptr) return false;
    for (uint32_t k = 0; k < n; ++k) {
      const bool vhf = r.Chance(0.15) && !vp.empty();
      kinds.ptr[k] = vhf ? 'D' : 'E';
      fixes.ptr[k].value = vhf ? store.arena.OffsetOf(Pick(r, vp)) : store.arena.OffsetOf(Pick(r, wp));
    }
    a->fixCount = n;
    a->fixKinds = kinds.ref;
    a->fixes = fixes.ref;
  }

  // Holdings, at waypoints and navaids, in the bucket of their fix.
  NdbStoreBuilder holds(store);
  for (size_t i = 0, n = Scaled(o.scale, 5000); i < n; ++i) {
    NdbHold h{};
    h.kind = kNdbHold;
    // Both record types are viewed as NdbRecord, so one path can take the offset and the ident
    // that files the hold.
    const NdbRecord* fix = r.Chance(0.3) && !vp.empty() ? reinterpret_cast<const NdbRecord*>(Pick(r, vp))
                                                        : reinterpret_cast<const NdbRecord*>(Pick(r, wp));
    h.fix.value = store.arena.OffsetOf(fix);
    h.turnGiven = 'Y';
    h.turn = r.Chance(0.5) ? 'L' : 'R';
    h.course = static_cast<float>(r.Below(360));
    h.legType = 'T';
    h.legLength = -1.0f;
    holds.Add(h, fix->ident);
  }
  if (!holds.Build()) return false;

  // Company routes, markers and the global ILS list.
  std::vector<NdbCompanyRoute> routes;
  for (size_t i = 0, n = Scaled(o.scale, 200); i < n; ++i) {
    NdbCompanyRoute c{};
    c.kind = kNdbCompanyRoute;
    TextCopy(c.name, Letters(r, 3) + Letters(r, 3) + std::to_string(r.Below(100)));
    // The two ends are drawn independently, so a route may start and end at the same airport.
    c.origin = store.arena.RefOf(Pick(r, ap));
    c.destination = store.arena.RefOf(Pick(r, ap));
    c.routeFloat = -10000;
    routes.push_back(c);
  }
  const auto cp = NdbPlaceList(store, routes);
  if (!cp.ptr) return false;
  store.routes = cp.ref;
  // The count is 16 bits wide, so it holds at most 65535 routes; full scale makes 200.
  store.routeCount = static_cast<uint16_t>(cp.count);
  std::vector<NdbMarkerGroup> groups;
  for (size_t i = 0, n = Scaled(o.scale, 2000); i < n; ++i) {
    // Airports are drawn with repeats, so one may own several marker groups.
    NdbAirport* a = Pick(r, ap);
    NdbRunway* rw = store.Get(a->runways, a->runwayCount);
    std::vector<NdbMarker> markers;
    for (char type : {'O', 'M'}) {
      const Place p = Near(r, Place{a->latitude, a->longitude, {}}, 0.1);
      // Named after the airport's first runway: RW09L gives OM09L and MM09L. Without a runway the
      // name ends in 01 and the reference stays empty.
      markers.push_back(NdbMakeMarker(std::string(1, type) + "M" + (rw ? std::string(rw->name + 2) : "01"),
                                      p.lat, p.lon, type));
      markers.back().runway = rw ? store.arena.RefOf(rw) : Ref32<NdbRunway>{};
    }
    NdbMarkerGroup g{};
    g.airport = store.arena.RefOf(a);
    const auto mp = NdbPlaceList(store, markers);
    if (!mp.ptr) return false;
    g.markers = mp.ref;
    g.markerCount = mp.count;
    sum.markers += markers.size();
    groups.push_back(g);
  }
  const auto gl = NdbPlaceList(store, groups);
  if (!gl.ptr) return false;
  store.markerGroups = gl.ref;
  store.markerGroupCount = gl.count;
  std::vector<NdbIls> global;
  for (size_t i = 0, n = Scaled(o.scale, 1000); i < n; ++i) {
    const Place p = RandomPlace(r);
    // Unlike the ILS records hung on airports, these get no airport reference and all name runway
    // RW09.
    global.push_back(NdbMakeIls(Cat("I", Letters(r, 3)), "RW09",
                                108.1f + 0.2f * static_cast<float>(r.Below(20)), p.lat, p.lon));
    global.back().value = 0;
  }
  const auto il = NdbPlaceList(store, global);
  if (!il.ptr) return false;
  store.ils = il.ref;
  store.ilsCount = il.count;
  // Called once the last list is in place, as the lists above were attached directly rather than
  // through a builder.
  store.RecordsChanged();

  sum.airports = ap.size();
  sum.vhfs = vp.size();
  sum.adfs = adfs.size();
  sum.waypoints = wp.size();
  sum.airways = airways.size();
  // Repeats the count of the holdings loop, so the two must change together.
  sum.holds = Scaled(o.scale, 5000);
  sum.routes = routes.size();
  sum.globalIls = global.size();
  // Written only on success, and the caller may pass null.
  if (summary) *summary = sum;
  return true;
}
