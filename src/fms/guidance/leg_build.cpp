// One leg's path: the order of the build, the leg's path type, the end
// marker, and the dispatch to a builder by path type and transition.
#include <cmath>
#include <initializer_list>

#include "fms/guidance/cfmseq.h"
#include "fms/guidance/path_constants.h"
#include "fms/guidance/path_math.h"
#include "ndb/store.h"

using namespace path_math;

namespace {

bool IsProcedure(const FlightPlanLeg* l) { return l->viaKind >= kViaDeparture && l->viaKind <= kViaMissed; }
bool IsDirectOrAirway(const FlightPlanLeg* l) { return l->kind == kLegDirect || l->viaKind == kViaAirway; }
bool OneOf(uint8_t v, std::initializer_list<int> set) {
  for (int s : set)
    if (v == s) return true;
  return false;
}

}  // namespace

void CFMSEQ::BuildLeg(FlightPlanLeg* leg, FlightPlan* plan) {
  if (!leg || !mgr) return;
  building = plan;
  leg->legFlags &= ~(kPathAlternate | kPathIntercept);
  if (leg->kind == kLegHead) {
    // A build from the head is a new route build: its messages are shown afresh.
    ClearMessages();
    BuildFirstLeg(leg, plan);
    const NdbRecord* fix = FixOf(leg);
    if (!plan || !fix || leg->altState == 1) return;
    const NdbRunway* runway = NdbDatabase.Get(plan->depRunway);
    const NdbAirport* origin = NdbDatabase.Get(plan->origin);
    float elevation = kFplNone10000;
    if (leg->fixKind == kNdbRunway && runway && fix == reinterpret_cast<const NdbRecord*>(runway))
      elevation = runway->elevation;
    else if (leg->fixKind == kNdbAirport && origin && fix == reinterpret_cast<const NdbRecord*>(origin))
      elevation = origin->elevation;
    if (elevation == kFplNone10000 || !std::isfinite(elevation)) return;
    leg->altitude = leg->predAltitude = elevation;
    leg->altState = 1;
    return;
  }
  const FlightPlanLeg* prev = mgr->Prev(leg);
  if (leg->kind == kLegEnd) {
    const NdbAirport* dest = plan ? NdbDatabase.Get(plan->destination) : nullptr;
    if (!dest) return;
    leg->fix = mgr->FixRef(dest);
    leg->fixKind = kNdbAirport;
    Point from;
    if (const NdbRecord* f = FixOf(prev)) {
      from = PositionOf(f);
    } else if (prev && prev->kind == kLegHead) {
      const NdbAirport* origin = NdbDatabase.Get(plan->origin);
      from = in.onGround && origin ? PositionOf(origin) : Point{in.fmcLat, in.fmcLon};
    } else if (prev) {
      from = PositionOf(FixOf(mgr->Prev(prev)));
    }
    leg->distance = Distance(from, PositionOf(dest));
    leg->altitude = leg->predAltitude = dest->elevation;
    leg->altState = 1;
    return;
  }
  if (!prev) return;
  const uint8_t kind = leg->kind;
  ClassifyLeg(leg);
  // A procedure leg made a direct leg is a route line of its own.
  if (leg->kind != kind && plan) mgr->Recount(plan);
  SetLegCourses(leg, prev->pathLat, prev->pathLon);
  BuildLegPath(leg, plan);
  // Inserting a discontinuity may have tidied the leg itself away.
  if (leg->kind != kLegFree) leg->pathState = 1;
}

void CFMSEQ::ClassifyLeg(FlightPlanLeg* leg) {
  const FlightPlanLeg* prev = mgr ? mgr->Prev(leg) : nullptr;
  if (!leg || !prev) return;
  uint8_t& type = leg->pathType;
  if (prev->kind == kLegHead && prev->fixKind == '@') {
    const bool intercept = Has(in.interceptCourse);
    if (type == 8) return;
    if (IsDirectOrAirway(leg)) {
      if (intercept) {
        type = 2;
        leg->turnDirection = 'E';
      } else if (type != 2 && type != 1) {
        type = 3;
      }
    } else if (IsProcedure(leg) && type != 2) {
      leg->kind = kLegDirect;
      type = intercept ? 2 : 3;
      if (intercept) leg->turnDirection = 'E';
    }
    return;
  }
  if (IsDirectOrAirway(leg)) {
    if ((prev->kind == kLegGap || prev->kind == kLegHead) && (prev->legFlags & kPathRouteEdit) && type == 2)
      return;
    if (OneOf(type, {8, 9, 2, 5, 3, 4, 11, 16})) return;
    if (prev->pathType == 0 || !FixOf(prev))
      type = 20;
    else if (OneOf(prev->pathType, {4, 11, 16, 12, 22, 17}))
      type = 3;
    else
      type = 10;
    return;
  }
  if (IsProcedure(leg) && (type == 0 || type == 20)) {
    if (type == 0) {
      const NdbProcLeg* q = CFPLMGR::ProcLegOf(leg);
      if (q) {
        type = q->pathCode;
        if (q->flags[1] == 'Y' || OneOf(q->pathCode, {11, 12, 15, 16, 17, 19, 4, 22}))
          leg->legFlags |= kPathNoAnticipation;
      }
    }
    if (type == 20 && prev->kind != kLegGap && !OneOf(prev->pathType, {14, 5, 0})) {
      type = 10;
      if (prev->via.value != leg->via.value || prev->via.IsNull()) leg->kind = kLegDirect;
    }
  }
}

void CFMSEQ::EndFrom(FlightPlanLeg* leg, float lat, float lon) {
  float endLat = kFplNone999, endLon = kFplNone999;
  LegEndPoint(leg, lat, lon, &endLat, &endLon);
  leg->pathLat = endLat;
  leg->pathLon = endLon;
}

bool CFMSEQ::FlownToTurnPoint(const FlightPlanLeg* leg) {
  return (leg->legFlags & kPathAlternate) && Has(TurnPoint(leg));
}

void CFMSEQ::EndFromPrevious(FlightPlanLeg* leg, const FlightPlanLeg* prev) {
  const Point from = FlownToTurnPoint(prev) ? TurnPoint(prev) : End(prev);
  EndFrom(leg, from.lat, from.lon);
}

void CFMSEQ::BuildLegPath(FlightPlanLeg* leg, FlightPlan* plan) {
  FlightPlanLeg* prev = mgr && leg ? mgr->Prev(leg) : nullptr;
  if (!leg || !prev || leg->kind == kLegHead) return;
  const NdbRecord* fix = FixOf(leg);
  // 1. No fix: no path, and no turn into the gap.
  if (!fix || leg->kind == kLegGap || leg->kind == kLegEnd) {
    prev->turnEndLat = prev->turnEndLon = kFplNone999;
    return;
  }
  const uint8_t type = leg->pathType;
  // 2. An intercept course from a direct-to point: an open line into the fix.
  if (prev->kind == kLegHead && prev->fixKind == '@' && prev->pathType == 20 && type == 2) {
    leg->pathValue1 = kFplNone1;
    leg->distance = kPathInterceptLegDistance;
    leg->pathValue3 = kFplNone1;
    SetEnd(leg, PositionOf(fix));
    SetStart(leg, Moved(PositionOf(fix),
                        Has(leg->trueCourseOut) ? Wrap360(leg->trueCourseOut + 180.0) : kFplNone999,
                        kPathInterceptLegBack));
    return;
  }
  // 3. A direct leg off the departure runway.
  if (prev->kind == kLegHead && prev->fixKind == kNdbRunway && prev->pathType == 20 &&
      leg->kind == kLegDirect && plan && !RunwayDirectInhibit(plan)) {
    BuildDirectToTurn(leg);
    return;
  }
  // 4. After a gap, or an initial fix: no path into the fix.
  if ((prev->kind == kLegGap && type != 9) || type == 20) {
    leg->trueCourseIn = leg->trueCourseOut = leg->magneticCourse = kFplNone999;
    leg->pathValue1 = kFplNone1;
    SetEnd(leg, PositionOf(fix));
    const FlightPlanLeg* before = mgr->Prev(prev);
    if (prev->kind == kLegGap && before && (before->pathType == 5 || before->pathType == 14)) {
      leg->distance = 1.0f;
    } else {
      const Point from = before && Has(End(before)) ? End(before) : Point{in.fmcLat, in.fmcLon};
      leg->distance = Distance(from, PositionOf(fix));
    }
    return;
  }
  // 5. No course known: straight from the previous end.
  if (!Has(leg->trueCourseIn) && type != 9 && type != 1 && type != 8) {
    EndFrom(leg, prev->pathLat, prev->pathLon);
    leg->pathValue1 = kFplNone1;
    leg->legFlags &= ~(kPathAlternate | kPathIntercept);
    return;
  }
  // 6. Legs with builders of their own.
  if (type == 1) return BuildArc(leg);
  if (type == 9) return BuildCourseReversal(leg);
  if (IsHoldPath(type)) return BuildHold(leg);
  // 7-8. A course leg after a fly-over end; any leg after a hold.
  if (type == 2 && (prev->legFlags & kPathNoAnticipation)) return BuildInterceptTransition(leg);
  if (IsHoldPath(prev->pathType)) return BuildFlyByTurn(leg);
  // 9. The transition table; a type the table does not know builds nothing.
  if (prev->pathType >= kPathTypeCount || type >= kPathTypeCount) return;
  // A head placed on the ground at the runway or the airport (type 0 with an
  // end point) is a fixed start like an initial fix: without this the first
  // procedure leg, and every leg after it, would get no path at all.
  const bool placedHead = prev->kind == kLegHead && prev->pathType == 0 && Has(End(prev));
  const uint8_t from = placedHead ? static_cast<uint8_t>(kPathRoutePoint) : prev->pathType;
  switch (transitionTable[from][type]) {
    case 1:
      return BuildFlyByTurn(leg);
    case 2:
      return BuildInterceptTransition(leg);
    case 3:
      return BuildTurnThenLeg(leg);
    case 4:
      return BuildDirectTransition(leg);
    case 5:
      return BuildVectorLeg(leg);
    default:
      return;
  }
}

void CFMSEQ::BuildRoute(FlightPlan* plan) {
  if (!mgr || !plan) return;
  FlightPlanLeg* leg = mgr->Head(plan);
  for (size_t n = 0; leg && n < 2 * kFplWalkLimit; ++n) {
    FlightPlanLeg* before = mgr->Prev(leg);
    BuildLeg(leg, plan);
    if (leg->kind == kLegFree) {
      // Tidied away with the discontinuity inserted before it: go on after
      // the leg that came before it.
      leg = before ? mgr->Next(before) : nullptr;
      continue;
    }
    if (leg->kind == kLegEnd) break;
    leg = mgr->Next(leg);
  }
}
