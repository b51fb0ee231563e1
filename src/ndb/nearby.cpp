/*
 * Keeps lists of the navigation records nearest to a position and answers queries from them,
 * spreading the scan over many calls. NDBupdateNearby decides whether a new pass is due, then
 * repeats Step until the budget is spent or the sets are finished; a step looks at no more than
 * one record or one marker group. A finished set's work list is copied out at once, but the counts
 * follow when the whole pass ends. Centre, cursors and search box stay in NdbDatabase.nearby
 * between calls. NDBselectArea is independent of the pass: it scans in one go with its own box.
 */
#include "ndb/nearby.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "exec/fixed_text.h"
#include "lib/great_circle.h"
#include "ndb/store.h"

namespace {

NdbStore& S() { return NdbDatabase; }
NdbNearbySets& N() { return NdbDatabase.nearby; }

// Into -180 ... 180 in one step, whatever the magnitude a file gave.
double Wrap180(double a) { return std::remainder(a, 360.0); }

// Longitudes are compared by wrapped difference, so a box may straddle the 180th meridian. With
// west 173 and east -175, longitude -179 gives -4 against east and -352, wrapped to 8, against
// west: inside. Longitude 150 gives -23 against west: outside. A latitude that is not a number
// fails the last test.
bool InsideBox(float latitude, float longitude, float north, float south, float east, float west) {
  if (Wrap180(static_cast<double>(longitude) - east) > 0) return false;
  if (Wrap180(static_cast<double>(longitude) - west) < 0) return false;
  return latitude <= north && latitude >= south;
}

// Flat-earth distance around the centre (radians), whole NM, at least 1. The
// longitude difference is taken the short way round, so stations across the
// 180th meridian keep their true distance.
uint32_t FlatDistance(float latitude, float longitude, double centreLat, double centreLon, double centreCos) {
  // The cosines of both latitudes shrink the longitude difference to its true width. The result is
  // cut, not rounded: 12.9 NM becomes 12.
  const double lat = latitude * kDegToRad;
  const double dlat = lat - centreLat;
  const double dlon = Wrap180((longitude * kDegToRad - centreLon) / kDegToRad) * kDegToRad;
  double d = std::sqrt(dlat * dlat + centreCos * std::cos(lat) * dlon * dlon) * kNmPerRadian;
  if (d < kNdbNearbyMinDistance) d = 1;
  // Written as a negated comparison so that NaN takes this branch too. 4.0e9 still fits in
  // uint32_t; converting NaN or a value beyond the type's range would be undefined.
  if (!(d < 4.0e9)) d = 4.0e9;  // also a position that is not a number
  return static_cast<uint32_t>(d);
}

// Tests the box first, which spares the cosine and square root for records outside it. The box is
// the one last set in the shared state, so it must belong to the same centre as the arguments.
uint32_t BoxedDistance(float latitude, float longitude, double centreLat, double centreLon,
                       double centreCos) {
  const NdbNearbySets& n = N();
  if (!InsideBox(latitude, longitude, n.boxNorth, n.boxSouth, n.boxEast, n.boxWest)) return kNdbNearbyOutside;
  return FlatDistance(latitude, longitude, centreLat, centreLon, centreCos);
}

// Markers keep their distance as a float. This plain overload wins over the template below, so
// Insert compares markers without converting to an integer.
float DistanceOf(const NdbMarker* m) { return m->nearbyDistance; }
template <class T>
uint32_t DistanceOf(const T* r) {
  return r->nearbyDistance;
}

// Sorted insertion: before the first entry strictly farther, equal distances
// in scan order; a full list drops its last entry into the spare slot.
template <class T, size_t L>
void Insert(NdbNearbyList<T, L>& list, uint32_t& count, uint32_t size, T* record) {
  // Needs the record's nearbyDistance to be set already. Capping size at L keeps the highest index
  // written at L, the spare slot, even if the configured size is larger than the list.
  size = std::min<uint32_t>(size, L);
  uint32_t i = 0;
  while (i < count && i < size && DistanceOf(list.entry[i]) <= DistanceOf(record)) ++i;
  // Shifts from the back so no entry is overwritten before it is moved. With size 50 and a full
  // list, entry 49 moves to slot 50 and is forgotten, since count stays 50. A record farther than
  // all of them gets i = 50 and lands in the spare slot itself.
  for (uint32_t j = std::min(count, size); j > i; --j) list.entry[j] = list.entry[j - 1];
  list.entry[i] = record;
  if (count < size) ++count;
}

template <class T, size_t L>
void Publish(NdbNearbyList<T, L>& published, const NdbNearbyList<T, L>& work) {
  // Copies L slots and leaves out the spare one. Slots past the work count may still hold pointers
  // from an earlier pass, so readers must stop at the published count.
  std::copy(work.entry, work.entry + L, published.entry);
}

bool VhfFiltered(const NdbVhf& r) { return r.classText[1] == 'I' && r.classText[2] != 'T'; }

// Looks at the first two characters alone, so a longer identifier such as OMAHA matches as well.
bool MarkerNamed(const NdbWaypoint& r) {
  const char a = r.ident[0];
  const char b = r.ident[1];
  return (b == 'M' && (a == 'I' || a == 'O' || a == 'M')) || (a == 'F' && b == 'F');
}

// The next set after k that is switched on, or kNdbNearSets.
size_t NextOn(size_t k) {
  const NdbNearbySets& n = N();
  while (k < kNdbNearSets && n.size[k] == 0) ++k;
  return k;
}

// The scan has a single box, sized for one set's radius, so it must be set again before the next
// set starts. An index of kNdbNearSets, meaning no set is left, leaves the box as it was.
void BoxFor(size_t k) {
  NdbNearbySets& n = N();
  if (k < kNdbNearSets) NDBsetNearbyBox(n.centreLat, n.centreLon, n.radius[k]);
}

void FinishKind(size_t k) {
  NdbNearbySets& n = N();
  // From here on NextToScan passes this set over. That matters for bucketed sets, whose cursor now
  // equals kNdbBuckets and must not be used as an index again.
  n.finished[k] = 1;
  switch (k) {
    case kNdbNearAirports:
      Publish(n.airports, n.workAirports);
      // The count decides, not the entry: the work list is not cleared between passes, so slot 0
      // may hold an airport from an earlier one.
      n.nearestAirport = n.workCount[k] ? n.workAirports.entry[0] : nullptr;
      break;
    case kNdbNearVhfs:
      Publish(n.vhfs, n.workVhfs);
      break;
    case kNdbNearWaypoints:
      Publish(n.waypoints, n.workWaypoints);
      break;
    case kNdbNearMarkers:
      Publish(n.markers, n.workMarkers);
      break;
    default:
      Publish(n.adfs, n.workAdfs);
      break;
  }
  BoxFor(NextOn(k + 1));
}

// One record of a bucketed kind (or a bucket change). Returns the budget used.
template <class T, size_t L, class Filter>
uint32_t StepBuckets(size_t k, const NdbBuckets<T>& set, NdbNearbyList<T, L>& work, Filter filtered) {
  NdbNearbySets& n = N();
  uint32_t& b = n.cursor[k];
  T* records = S().Bucket(set, b);
  uint32_t& i = n.bucketIndex[k][b];
  // An absent or exhausted bucket costs no budget, yet the cursor moves on, so the caller's loop
  // still ends.
  if (!records || i >= set.count[b]) {
    if (++b >= kNdbBuckets) FinishKind(k);
    return 0;
  }
  // The index advances before the filter is asked, so a record that is passed over is not met
  // again in this pass.
  T& r = records[i++];
  const int skip = filtered(r);  // 0 kept, 1 passed over, 2 passed over free
  if (skip == 2) return 0;
  if (skip == 0) {
    // The cast relies on the record type having its latitude and longitude where NdbRecord has
    // them. The distance is written into the database record itself, where Insert reads it back. A
    // record outside the box gets 1000, which fails the radius test below (340 or 60 NM).
    r.nearbyDistance = NDBnearbyDistance(reinterpret_cast<const NdbRecord*>(&r), n.centreLatRad,
                                         n.centreLonRad, n.centreCos);
    if (r.nearbyDistance < n.radius[k]) Insert(work, n.workCount[k], n.size[k], &r);
  }
  return 1;
}

// One step handles a whole marker group and costs one unit of budget, however many markers the
// group holds.
uint32_t StepMarkers() {
  NdbNearbySets& n = N();
  NdbStore& s = S();
  const NdbMarkerGroup* groups = s.markerGroupCount ? s.Get(s.markerGroups, s.markerGroupCount) : nullptr;
  uint32_t& g = n.cursor[kNdbNearMarkers];
  if (!groups || g >= s.markerGroupCount) {
    FinishKind(kNdbNearMarkers);
    return 0;
  }
  const NdbMarkerGroup& group = groups[g++];
  const uint32_t count = group.markerCount;  // the count that was checked, whatever the pass writes
  NdbMarker* markers = count ? s.Get(group.markers, count) : nullptr;
  for (uint32_t m = 0; markers && m < count; ++m) {
    NdbMarker& e = markers[m];
    e.nearbyDistance = static_cast<float>(
        NDBpointDistance(e.latitude, e.longitude, n.centreLatRad, n.centreLonRad, n.centreCos));
    if (e.nearbyDistance < n.radius[kNdbNearMarkers])
      Insert(n.workMarkers, n.workCount[kNdbNearMarkers], n.size[kNdbNearMarkers], &e);
  }
  return 1;
}

uint32_t Step(size_t k) {
  NdbStore& s = S();
  NdbNearbySets& n = N();
  switch (k) {
    case kNdbNearAirports:
      return StepBuckets(k, s.airports, n.workAirports, [](const NdbAirport&) { return 0; });
    case kNdbNearVhfs:
      return StepBuckets(k, s.vhfs, n.workVhfs,
                         [&](const NdbVhf& r) { return n.vhfFilter && VhfFiltered(r) ? 1 : 0; });
    case kNdbNearWaypoints:
      return StepBuckets(k, s.waypoints, n.workWaypoints, [&](const NdbWaypoint& r) {
        // Terminal waypoints are dropped free of charge and before the name test, so they do not
        // use up the budget meant for records that can be listed.
        if (n.terminalFilter && r.terminal == 'T') return 2;
        return n.markerNameFilter && MarkerNamed(r) ? 1 : 0;
      });
    case kNdbNearMarkers:
      return StepMarkers();
    default:
      return StepBuckets(k, s.adfs, n.workAdfs, [](const NdbAdf&) { return 0; });
  }
}

// Starts a pass without touching the published lists and counts, which keep the previous result
// for now. Only nearestAirport is cleared at once; it returns when the airport set finishes. The
// work lists need no clearing, because Insert reads no further than workCount.
void Restart(double latitude, double longitude) {
  NdbNearbySets& n = N();
  for (size_t k = 0; k < kNdbNearSets; ++k) {
    std::fill(n.bucketIndex[k], n.bucketIndex[k] + kNdbBuckets, 0u);
    n.cursor[k] = 0;
    n.finished[k] = 0;
    n.workCount[k] = 0;
    n.radius[k] = kNdbNearbyRadius[k];
  }
  n.nearestAirport = nullptr;
  n.centreLat = static_cast<float>(latitude);
  n.centreLon = static_cast<float>(longitude);
  // Must follow the radius loop and the centre in degrees, as the box is built from both.
  BoxFor(NextOn(0));
  n.centreLatRad = latitude * kDegToRad;
  n.centreLonRad = longitude * kDegToRad;
  n.centreCos = std::cos(n.centreLatRad);
}

// The first set, in scan order, that is on and not yet finished.
size_t NextToScan() {
  const NdbNearbySets& n = N();
  for (size_t k = 0; k < kNdbNearSets; ++k) {
    if (n.size[k] > 0 && !n.finished[k]) return k;
  }
  return kNdbNearSets;
}

// The lists run nearest first as seen from the pass centre, so the first match is the nearest
// station on that frequency. The tolerance is needed because float frequencies seldom compare
// equal.
template <class T, size_t L>
T* FirstOnFrequency(const NdbNearbyList<T, L>& list, uint32_t count, float frequency) {
  count = std::min<uint32_t>(count, L);
  for (uint32_t i = 0; i < count; ++i) {
    if (list.entry[i] &&
        std::fabs(static_cast<double>(list.entry[i]->frequency) - frequency) <= kNdbFrequencyTolerance) {
      return list.entry[i];
    }
  }
  return nullptr;
}

}  // namespace

// While a pass is under way, a new position is ignored and the old centre is kept until the pass
// completes. A forced call drops any pass in progress, starts again from the given position and
// runs to the end regardless of budget.
NdbNearbyState NDBupdateNearby(double latitude, double longitude, float /*radius*/, uint8_t forced) {
  NdbNearbySets& n = N();
  NdbNearbyState state = forced ? kNdbNearbyRebuild : n.state;
  if (state == kNdbNearbyComplete) {
    const double centreLat = n.centreLatRad / kDegToRad;
    const double centreLon = n.centreLonRad / kDegToRad;
    // A cheap test in degrees that avoids the great-circle distance on most small moves. The
    // longitude difference is not wrapped: going from 179.9 to -179.9 gives 359.8, which merely
    // leads to the exact test below.
    if (std::fabs(latitude - centreLat) > kNdbNearbyQuickMove ||
        std::fabs(longitude - centreLon) > kNdbNearbyQuickMove) {
      if (AVMgcDistance(latitude, longitude, centreLat, centreLon) > kNdbNearbyRestartDistance)
        state = kNdbNearbyRebuild;
    }
  }
  if (state == kNdbNearbyRebuild) {
    Restart(latitude, longitude);
    state = kNdbNearbyUnderWay;
  }
  uint32_t budget = 0;
  while (state == kNdbNearbyUnderWay && (budget < kNdbNearbyBudget || forced)) {
    const size_t k = NextToScan();
    // Completion is noticed one turn after the last set finishes. If that last step used up the
    // budget, the state changes on the next call.
    if (k == kNdbNearSets) {
      state = kNdbNearbyComplete;
      break;
    }
    budget += Step(k);
  }
  if (state == kNdbNearbyComplete) {
    // Sets switched off were never scanned, so their count becomes 0 here.
    for (size_t k = 0; k < kNdbNearSets; ++k) n.count[k] = n.workCount[k];
  }
  n.state = state;
  return state;
}

NdbVhf* NDBfindNearbyVhf(float frequency) {
  return FirstOnFrequency(N().vhfs, N().count[kNdbNearVhfs], frequency);
}

NdbAdf* NDBfindNearbyAdf(float frequency) {
  return FirstOnFrequency(N().adfs, N().count[kNdbNearAdfs], frequency);
}

int NDBnearbyMarkers(NdbMarker** out, int n) {
  const NdbNearbySets& s = N();
  // Gives nothing during a pass, when the marker list may already be new while its count is still
  // the old one.
  if (!out || n <= 0 || s.state != kNdbNearbyComplete) return 0;
  const uint32_t count = std::min<uint32_t>(s.count[kNdbNearMarkers], kNdbNearbyLimit[kNdbNearMarkers]);
  const int copied = std::min<int>(n, static_cast<int>(count));
  std::copy(s.markers.entry, s.markers.entry + copied, out);
  return copied;
}

// Measures every listed marker again from the given position, because the list order and stored
// distances refer to the pass centre, which may lie some way off. Null if none is nearer than the
// starting bound; on a tie the earlier entry stays.
NdbMarker* NDBnearestMarker(float latitude, float longitude) {
  const NdbNearbySets& s = N();
  if (s.state != kNdbNearbyComplete || latitude == kNdbMissing || longitude == kNdbMissing) return nullptr;
  const uint32_t count = std::min<uint32_t>(s.count[kNdbNearMarkers], kNdbNearbyLimit[kNdbNearMarkers]);
  NdbMarker* best = nullptr;
  float bestDistance = kNdbMarkerStartBound;
  for (uint32_t i = 0; i < count; ++i) {
    NdbMarker* m = s.markers.entry[i];
    if (!m) continue;
    const float d = AVMgcDistance(latitude, longitude, m->latitude, m->longitude);
    if (d < bestDistance) {
      best = m;
      bestDistance = d;
    }
  }
  return best;
}

uint32_t NDBnearbyDistance(const NdbRecord* record, double centreLat, double centreLon, double centreCos) {
  if (!record) return kNdbNearbyOutside;
  return BoxedDistance(record->latitude, record->longitude, centreLat, centreLon, centreCos);
}

uint32_t NDBpointDistance(float latitude, float longitude, double centreLat, double centreLon,
                          double centreCos) {
  if (latitude == kNdbMissing) return kNdbNearbyOutside;
  return BoxedDistance(latitude, longitude, centreLat, centreLon, centreCos);
}

// Moves from the centre along the four main bearings and keeps one coordinate of each end point.
// Each move overwrites lat and lon, hence the reset before the next. This replaces the box of the
// scan, so a call during a pass changes which of the remaining records count as inside.
void NDBsetNearbyBox(float latitude, float longitude, float radius) {
  NdbNearbySets& n = N();
  float lat = latitude, lon = longitude;
  AVMgcMoveF(0, radius, &lat, &lon);
  n.boxNorth = lat;
  lat = latitude, lon = longitude;
  AVMgcMoveF(180, radius, &lat, &lon);
  n.boxSouth = lat;
  lat = latitude, lon = longitude;
  AVMgcMoveF(90, radius, &lat, &lon);
  n.boxEast = lon;
  lat = latitude, lon = longitude;
  AVMgcMoveF(270, radius, &lat, &lon);
  n.boxWest = lon;
}

// Unlike NDBnearbyDistance it applies no box, so an area selection is not affected by the box of
// the running pass.
uint32_t NDBrecordDistance(const NdbRecord* record, double centreLat, double centreLon, double centreCos) {
  if (!record) return kNdbNoRecordDistance;
  return FlatDistance(record->latitude, record->longitude, centreLat, centreLon, centreCos);
}

namespace {

struct AreaBox {
  float north, south, east, west;
  double lat, lon, cosine;  // centre, radians
  double radius;            // NM
};

template <class T, class Keep, class Out>
void Collect(const NdbBuckets<T>& set, const AreaBox& box, Keep keep, Out out) {
  NdbStore& s = S();
  for (size_t b = 0; b < kNdbBuckets; ++b) {
    T* records = s.Bucket(set, b);
    for (uint32_t i = 0; records && i < set.count[b]; ++i) {
      T& r = records[i];
      if (!InsideBox(r.latitude, r.longitude, box.north, box.south, box.east, box.west)) continue;
      // The distance is in whole miles cut downwards, so with radius 20 a record in the box at
      // 20.7 NM counts as 20 and is kept. As the distance is at least 1, a radius below 1 selects
      // nothing.
      if (NDBrecordDistance(reinterpret_cast<const NdbRecord*>(&r), box.lat, box.lon, box.cosine) >
          box.radius)
        continue;
      if (keep(r)) out(r);
    }
  }
}

// Fills one list; a failed allocation leaves it empty.
template <class T, class Fill>
void Guarded(std::vector<T*>& list, Fill fill) {
  try {
    fill();
    list.shrink_to_fit();
  } catch (const std::bad_alloc&) {
    // Swapping with an empty vector also releases the memory, which clear() would not do. Each
    // list is guarded by itself, so one failure does not cost the others.
    std::vector<T*>().swap(list);
  }
}

}  // namespace

int NDBselectArea(double latitude, double longitude, double radius, int slot, uint8_t withAirports,
                  uint8_t withVhfs, uint8_t withAdfs, uint8_t /*spare1*/, uint8_t /*spare2*/,
                  uint8_t withTerminalWaypoints, uint8_t withEnrouteWaypoints) {
  if (slot != 0 && slot != 1) return 0;
  NdbAreaSelection& area = N().area[slot];
  // Empties the slot first, so lists not asked for this time end up empty rather than keeping
  // their old contents.
  area = {};
  AreaBox box{};
  double lat = latitude, lon = longitude;
  AVMgcMove(0, static_cast<float>(radius), &lat, &lon);
  box.north = static_cast<float>(lat);
  lat = latitude, lon = longitude;
  AVMgcMove(180, static_cast<float>(radius), &lat, &lon);
  box.south = static_cast<float>(lat);
  lat = latitude, lon = longitude;
  AVMgcMove(90, static_cast<float>(radius), &lat, &lon);
  box.east = static_cast<float>(lon);
  lat = latitude, lon = longitude;
  AVMgcMove(270, static_cast<float>(radius), &lat, &lon);
  box.west = static_cast<float>(lon);
  box.lat = latitude * kDegToRad;
  box.lon = longitude * kDegToRad;
  box.cosine = std::cos(box.lat);
  box.radius = radius;

  NdbStore& s = S();
  auto all = [](const auto&) { return true; };
  if (withVhfs)
    Guarded(area.vhfs, [&] { Collect(s.vhfs, box, all, [&](NdbVhf& r) { area.vhfs.push_back(&r); }); });
  // Either flag fills both lists; the waypoints are scanned twice, once for each.
  if (withTerminalWaypoints || withEnrouteWaypoints) {
    Guarded(area.terminalWaypoints, [&] {
      Collect(
          s.waypoints, box, [](const NdbWaypoint& r) { return r.terminal == 'T'; },
          [&](NdbWaypoint& r) { area.terminalWaypoints.push_back(&r); });
    });
    Guarded(area.enrouteWaypoints, [&] {
      Collect(
          s.waypoints, box, [](const NdbWaypoint& r) { return r.terminal != 'T'; },
          [&](NdbWaypoint& r) { area.enrouteWaypoints.push_back(&r); });
    });
  }
  if (withAirports) {
    Guarded(area.airports,
            [&] { Collect(s.airports, box, all, [&](NdbAirport& r) { area.airports.push_back(&r); }); });
  }
  if (withAdfs)
    Guarded(area.adfs, [&] { Collect(s.adfs, box, all, [&](NdbAdf& r) { area.adfs.push_back(&r); }); });
  // Also returned when an allocation failed, so an empty list does not prove that the area holds
  // no such records. The lists point into the database and are valid only as long as its records
  // stay in place.
  return 2;
}

void NDBfreeAreaSets() {
  // Assigning an empty selection frees the pointer lists; the records they point to belong to the
  // store and are left alone.
  N().area[0] = {};
  N().area[1] = {};
}
