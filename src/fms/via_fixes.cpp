// Fixes on an airway or a procedure transition: positions, names, common
// fixes, airway crossings and the airway segment nearest to a point.
#include <cmath>
#include <string_view>

#include "exec/fixed_text.h"
#include "fms/cfplmgr.h"
#include "lib/great_circle.h"
#include "ndb/store.h"

namespace {

constexpr float kAirwayCrossingSlack = 0.01f;  // NM

bool IsAirway(const void* via, char kind) {
  return via && kind == 'R' && *static_cast<const uint8_t*>(via) == kNdbAirway;
}
bool IsTransition(const void* via, char kind) {
  return via && kind != 'R' && *static_cast<const uint8_t*>(via) == kNdbTransition;
}

bool HasPosition(const NdbRecord* r) {
  return r && r->latitude != kFplNone999 && r->longitude != kFplNone999 &&
         r->latitude != kNdbMissingPosition && r->longitude != kNdbMissingPosition;
}

}  // namespace

uint32_t CFPLMGR::ViaFixCount(const void* via, char kind) const {
  if (IsAirway(via, kind)) {
    const auto* a = static_cast<const NdbAirway*>(via);
    // A count that runs past the store reads as an airway without fixes.
    return NdbDatabase.Get(a->fixes, a->fixCount) && NdbDatabase.Get(a->fixKinds, a->fixCount) ? a->fixCount
                                                                                               : 0;
  }
  if (IsTransition(via, kind)) {
    const auto* t = static_cast<const NdbTransition*>(via);
    return NdbDatabase.Get(t->legs, t->legCount) ? t->legCount : 0;
  }
  return 0;
}

const NdbRecord* CFPLMGR::ViaFix(const void* via, char kind, uint32_t position, char* fixKind) const {
  if (position < 1 || position > ViaFixCount(via, kind)) return nullptr;
  if (IsAirway(via, kind)) {
    const auto* a = static_cast<const NdbAirway*>(via);
    const Ref32<NdbRecord>* fixes = NdbDatabase.Get(a->fixes, a->fixCount);
    const char* kinds = NdbDatabase.Get(a->fixKinds, a->fixCount);
    if (fixKind) *fixKind = kinds[position - 1];
    return NdbDatabase.Get(fixes[position - 1]);
  }
  const auto* t = static_cast<const NdbTransition*>(via);
  const NdbProcLeg& leg = NdbDatabase.Get(t->legs, t->legCount)[position - 1];
  if (leg.fixKind == kPilotTemporary) return nullptr;
  if (fixKind) *fixKind = leg.fixKind;
  return NdbDatabase.Get(leg.fix);
}

uint8_t CFPLMGR::FixIndexOnVia(const void* via, char kind, const void* fix) const {
  if (!fix) return 0;
  const uint32_t count = ViaFixCount(via, kind);
  for (uint32_t p = 1; p <= count && p <= 255; ++p)
    if (ViaFix(via, kind, p) == fix) return static_cast<uint8_t>(p);
  return 0;
}

uint8_t CFPLMGR::FixIndexByName(const void* via, char kind, const char* ident) const {
  if (!ident) return 0;
  const uint32_t count = ViaFixCount(via, kind);
  for (uint32_t p = 1; p <= count && p <= 255; ++p) {
    const NdbRecord* r = ViaFix(via, kind, p);
    if (r && TextView(r->ident) == std::string_view(ident)) return static_cast<uint8_t>(p);
  }
  return 0;
}

const NdbRecord* CFPLMGR::FindFixOnVia(const void* via, char kind, const char* ident) const {
  const uint8_t p = FixIndexByName(via, kind, ident);
  return p ? ViaFix(via, kind, p) : nullptr;
}

uint8_t CFPLMGR::CommonFixIndex(const NdbAirway* a, const NdbAirway* b, uint8_t* indexOnB) const {
  int onB = 0;
  const int onA = CommonFixIndex2(a, b, &onB);
  if (indexOnB) *indexOnB = static_cast<uint8_t>(onB);
  return static_cast<uint8_t>(onA);
}

int CFPLMGR::CommonFixIndex2(const NdbAirway* a, const NdbAirway* b, int* indexOnB) const {
  const uint32_t count = ViaFixCount(a, 'R');
  for (uint32_t p = 1; p <= count && p <= 255; ++p) {
    const NdbRecord* fix = ViaFix(a, 'R', p);
    const uint8_t q = FixIndexOnVia(b, 'R', fix);
    if (fix && q) {
      if (indexOnB) *indexOnB = q;
      return static_cast<int>(p);
    }
  }
  return 0;
}

PilotWaypoint* CFPLMGR::AirwayCrossing(const NdbAirway* a, const NdbAirway* b, int* segmentA, int* segmentB) {
  const uint32_t countA = ViaFixCount(a, 'R');
  const uint32_t countB = ViaFixCount(b, 'R');
  for (uint32_t i = 1; i < countA; ++i) {
    const NdbRecord* a1 = ViaFix(a, 'R', i);
    const NdbRecord* a2 = ViaFix(a, 'R', i + 1);
    if (!HasPosition(a1) || !HasPosition(a2)) continue;
    float courseA = 0;
    const float lengthA =
        AVMgcCourses(a1->latitude, a1->longitude, a2->latitude, a2->longitude, &courseA, nullptr);
    for (uint32_t j = 1; j < countB; ++j) {
      const NdbRecord* b1 = ViaFix(b, 'R', j);
      const NdbRecord* b2 = ViaFix(b, 'R', j + 1);
      if (!HasPosition(b1) || !HasPosition(b2)) continue;
      float courseB = 0;
      const float lengthB =
          AVMgcCourses(b1->latitude, b1->longitude, b2->latitude, b2->longitude, &courseB, nullptr);
      // A crossing at a segment's end counts, within a rounding slack.
      float alongA = 0, alongB = 0;
      if (!AVMcourseIntersect(a1->latitude, a1->longitude, courseA, b1->latitude, b1->longitude, courseB,
                              &alongA, &alongB) ||
          alongA > lengthA + kAirwayCrossingSlack || alongB > lengthB + kAirwayCrossingSlack)
        continue;
      float lat = a1->latitude, lon = a1->longitude;
      AVMgcMoveF(courseA, alongA, &lat, &lon);
      if (segmentA) *segmentA = static_cast<int>(i);
      if (segmentB) *segmentB = static_cast<int>(j);
      // The point is named after the airway it crosses; one already there
      // under that name is used again.
      for (size_t s = 0; s < kPilotWaypointSlots; ++s) {
        PilotWaypoint* w = PilotWaypointAt(s);
        if (w && w->kind == kPilotLatLon && std::fabs(w->latitude - lat) < kPilotSamePositionDeg &&
            std::fabs(w->longitude - lon) < kPilotSamePositionDeg && TextView(w->ident) == TextView(b->name))
          return w;
      }
      PilotWaypoint* w = AllocPilotWaypoint(kPilotLatLon);
      if (!w) return nullptr;
      w->latitude = lat;
      w->longitude = lon;
      TextCopy(w->ident, TextView(b->name));
      return w;
    }
  }
  return nullptr;
}

uint8_t CFPLMGR::NearestSegmentOnAirway(const NdbAirway* airway, float latitude, float longitude,
                                        int limit) const {
  const uint32_t count = ViaFixCount(airway, 'R');
  if (count == 0) return 0;
  uint32_t nearest = 1;
  float best = -1;
  for (uint32_t p = 1; p <= count; ++p) {
    const NdbRecord* r = ViaFix(airway, 'R', p);
    if (!HasPosition(r)) continue;
    const float d = AVMgcDistance(latitude, longitude, r->latitude, r->longitude);
    if (best < 0 || d < best) best = d, nearest = p;
  }
  // The point lies beyond the nearest fix towards the neighbour whose
  // bearing from that fix is closer to the bearing of the point: the segment
  // then ends at that neighbour. The limit is the position the result may
  // not pass (0: none), seen from the nearest fix.
  int result = static_cast<int>(nearest);
  const NdbRecord* n = ViaFix(airway, 'R', nearest);
  if (HasPosition(n) && best > 0) {
    const float toPoint = AVMgcBearing(n->latitude, n->longitude, latitude, longitude);
    float bestDiff = 90.0f;
    for (int step : {1, -1}) {
      const NdbRecord* m = ViaFix(airway, 'R', static_cast<uint32_t>(static_cast<int>(nearest) + step));
      if (!HasPosition(m)) continue;
      const float diff = std::fabs(static_cast<float>(
          AVMwrapLongitude(AVMgcBearing(n->latitude, n->longitude, m->latitude, m->longitude) - toPoint)));
      if (diff < bestDiff) bestDiff = diff, result = static_cast<int>(nearest) + (step > 0 ? 1 : 0);
    }
  }
  if (limit > 0) {
    if (static_cast<int>(nearest) <= limit && result > limit) result = limit;
    if (static_cast<int>(nearest) >= limit && result < limit) result = limit;
  }
  if (result < 1) result = 1;
  if (result > static_cast<int>(count)) result = static_cast<int>(count);
  return static_cast<uint8_t>(result > 255 ? 255 : result);
}
