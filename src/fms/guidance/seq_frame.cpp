// Lateral sequencing's frame step: when a route's path is rebuilt (one leg
// a frame after the first three), when only its start is refreshed, and
// when route 0's active leg has been flown.
#include <cmath>

#include "fms/guidance/cfmlnav.h"
#include "fms/guidance/cfmseq.h"
#include "fms/guidance/path_math.h"

using namespace path_math;

namespace {

constexpr uint16_t kSeqBit = 0x0004;          // lateral sequencing's bit of routeChange and startRequest
constexpr uint16_t kRebuiltBit = 0x0400;      // routeChange: a rebuild has completed
constexpr uint16_t kStartRefreshed = 0x0020;  // pathChange: the start was refreshed
constexpr uint16_t kAllChanged = 0x00FF;
constexpr double kStartPeriod = 2.0;        // s, route 0's position-dependent start
constexpr double kDirectStartPeriod = 4.0;  // s, a direct-to start of route 1 or 2
constexpr double kPositionLegPeriod = 8.0;  // s, a present-position start of route 1 or 2
constexpr double kOpenLegPeriod = 10.0;     // s, an open leg after vectors
constexpr float kPassageDistance = 2.0f;    // NM
constexpr int8_t kDescentPhase = 7;

// Route 0's active leg has its start refreshed periodically while its path type is one of these.
bool PositionDependent(uint8_t type) { return type == 11 || type == 16 || type == 5 || type == 14; }

}  // namespace

// Route 1 wins when both routes have status 1. With neither, pendingRoute keeps its value.
// RouteStage consumes the choice, perhaps many frames later, once the other routes have finished
// building.
void CFMSEQ::ChoosePendingRoute() {
  if (Route(1) && Route(1)->status == 1)
    pendingRoute = 1;
  else if (Route(2) && Route(2)->status == 1)
    pendingRoute = 2;
}

// Rebuilds just the head and the leg after it, within this frame. It leaves pathBuilding and
// buildCursor alone, so the rest of the route keeps its path and no incremental build starts.
void CFMSEQ::StartBuild(FlightPlan* plan) {
  FlightPlanLeg* head = mgr->Head(plan);
  if (!head) return;
  head->pathType = 0;
  BuildLeg(head, plan);
  if (FlightPlanLeg* next = mgr->Next(head)) BuildLeg(next, plan);
  SetPathChangeWord(plan, static_cast<uint16_t>(PathChangeWord(plan) | kStartRefreshed));
}

// At most one route is meant to build at a time, because all share buildCursor. The triggers set
// rebuildActive and pendingRoute first, and the later stages turn them into builds. Returns 0
// without a plan manager or route 0, otherwise 1.
int CFMSEQ::Update() {
  FlightPlan* a = Route(0);
  if (!mgr || !a) return 0;
  const double dt = in.frameTime;
  FlightPlanLeg* active = mgr->Next(mgr->Head(a));

  // 1. Route 0's triggers.
  FlightPlanLeg* head = mgr->Head(a);
  // Type 3 is not position dependent, so without this case step 2 would clear the start request
  // with nothing built. The whole route is rebuilt instead.
  if ((a->startRequest & kSeqBit) && head && (head->pathType == 5 || head->pathType == 14) && active &&
      active->pathType == 3) {
    rebuildActive = 1;
    ChoosePendingRoute();
  } else if (active && active->pathType == 4) {
    if ((a->startRequest & kSeqBit) || (!a->pathBuilding && openLegTimer > kOpenLegPeriod)) {
      rebuildActive = 1;
      ChoosePendingRoute();
    }
    openLegTimer += dt;
  } else {
    openLegTimer = 0;
  }

  // 2. Route 0.
  const auto buildingRoute = [&](int k) { return Route(k) && Route(k)->pathBuilding; };
  bool refreshed = false;
  // The request bits are cleared inside this block, so a request that arrives while route 1 or 2
  // is building waits for that build to end.
  if (!buildingRoute(1) && !buildingRoute(2)) {
    // A full rebuild goes before a start refresh since it covers the start too. A new request
    // during route 0's own build starts it again from the head.
    if ((a->routeChange & kSeqBit) || rebuildActive) {
      a->pathBuilding = 1;
      buildRoute = 0;
      buildCursor = mgr->Head(a);
      rebuildActive = 0;
    } else if (active && PositionDependent(active->pathType)) {
      if ((a->startRequest & kSeqBit) || (!a->pathBuilding && startTimer > kStartPeriod)) {
        RefreshRouteStart();
        refreshed = true;
        startTimer = 0;
      }
      startTimer += dt;
    }
    a->routeChange = static_cast<uint16_t>(a->routeChange & ~kSeqBit);
    a->startRequest = static_cast<uint16_t>(a->startRequest & ~kSeqBit);
  }

  // 3, 4. Routes 1 and 2.
  if (!buildingRoute(2) && !buildingRoute(0)) RouteStage(1, &secondStartTimer);
  // The building flags are read afresh here: if route 1 has just begun a build, route 2 waits.
  if (!buildingRoute(1) && !buildingRoute(0)) RouteStage(2, &thirdStartTimer);

  // 5. The incremental build.
  const int k = buildingRoute(1) ? 1 : buildingRoute(2) ? 2 : buildingRoute(0) ? 0 : -1;
  if (k < 0) {
    // Passage is checked only in frames with neither a build nor a start refresh.
    if (!refreshed && in.flightPhase < kDescentPhase) CheckPassage();
    return 1;
  }
  FlightPlan* p = Route(k);
  // Holding the timers at zero during a build makes the periodic refreshes count from its end.
  startTimer = secondStartTimer = thirdStartTimer = openLegTimer = 0;
  if (!buildCursor) buildCursor = mgr->Head(p);
  // With a head and nine more legs, the first frame builds three and the next seven build one
  // each: eight frames in all.
  const int count = buildCursor && buildCursor->kind == kLegHead ? 3 : 1;
  for (int n = 0; n < count; ++n) {
    FlightPlanLeg* leg = buildCursor;
    // Taken before the build, because the leg may be freed by it and its own links can then no
    // longer be followed.
    FlightPlanLeg* before = leg ? mgr->Prev(leg) : nullptr;
    if (leg) BuildLeg(leg, p);
    // A leg tidied away by its build: go on after the leg before it.
    FlightPlanLeg* next = leg && leg->kind == kLegFree ? (before ? mgr->Next(before) : nullptr)
                                                       : (leg ? mgr->Next(leg) : nullptr);
    buildCursor = next;
    if (!next) {
      p->pathBuilding = 0;
      SetPathChangeWord(p, kAllChanged);
      p->routeChange = static_cast<uint16_t>(p->routeChange | kRebuiltBit);
      // Lateral guidance is told only when it is flying the leg just after route 0's head, whose
      // path has now been replaced.
      if (k == 0 && lateral && lateral->activeLeg == mgr->Next(mgr->Head(p))) lateral->UpdateDistanceToGo();
      p->summaryBlock.distanceToEnd = p->distanceRemaining = mgr->DistanceToEnd(p, nullptr);
      break;
    }
  }
  return 1;
}

// Starts a full build on request, or else refreshes the start periodically for a direct-to or a
// present-position leg. The caller passes each route its own timer and calls this only while no
// other route is building.
void CFMSEQ::RouteStage(int k, double* timer) {
  FlightPlan* b = Route(k);
  if (!b) return;
  FlightPlanLeg* head = mgr->Head(b);
  FlightPlanLeg* first = mgr->Next(head);
  if ((b->routeChange & kSeqBit) || pendingRoute == k) {
    b->pathBuilding = 1;
    buildRoute = static_cast<uint8_t>(k);
    buildCursor = head;
    pendingRoute = 0;
  } else if (b->status == 2 && head && head->fixKind == '@' && !Has(in.interceptCourse) && in.directEntry) {
    if (*timer > kDirectStartPeriod) {
      StartBuild(b);
      *timer = 0;
    }
    *timer += in.frameTime;
  } else if (in.positionLegFlag == 1 && (b->status == 3 || b->status == 2) && first && first->pathType == 8 &&
             head && !head->fix.IsNull() && head->fixKind == 'L') {
    // The present-position point is kept by the LEGS page; the start is rebuilt from it.
    if (*timer > kPositionLegPeriod) {
      StartBuild(b);
      *timer = 0;
    }
    *timer += in.frameTime;
  }
  b->routeChange = static_cast<uint16_t>(b->routeChange & ~kSeqBit);
}

// Refreshes the start of route 0 and of the route the LEGS page shows. The third leg is included
// only when it is type 3 behind a type 5 or 14 leg. The shared buildCursor is left on the last leg
// refreshed; starting a full build sets it back to the head.
void CFMSEQ::RefreshRouteStart() {
  const auto refresh = [&](FlightPlan* plan) {
    if (!plan) return;
    buildCursor = mgr->Head(plan);
    if (!buildCursor) return;
    BuildLeg(buildCursor, plan);
    FlightPlanLeg* second = mgr->Next(buildCursor);
    if (second) {
      buildCursor = second;
      BuildLeg(second, plan);
      FlightPlanLeg* third = mgr->Next(second);
      if (third && third->pathType == 3 && (second->pathType == 5 || second->pathType == 14)) {
        buildCursor = third;
        BuildLeg(third, plan);
      }
    }
    SetPathChangeWord(plan, static_cast<uint16_t>(PathChangeWord(plan) | kStartRefreshed));
  };
  refresh(Route(0));
  if (in.legsPlan < kFplPlanCount) refresh(Route(in.legsPlan));
}

// Detects the moment the distance to go falls through kPassageDistance, by comparing it with the
// last checked value. Going from 2.3 to 1.9 NM triggers; going on from 1.9 to 1.6 does not, so one
// passage asks for one rebuild.
void CFMSEQ::CheckPassage() {
  FlightPlan* a = Route(0);
  if (!a) return;
  a->summaryBlock.distanceToEnd = a->distanceRemaining = mgr->DistanceToEnd(a, nullptr);
  const FlightPlanLeg* active = mgr->Next(mgr->Head(a));
  if (!active) return;
  double d = active->distance;
  // pathValue3, when set, shortens the distance: 3.2 NM with a value of 1.5 counts as 1.7.
  if (active->pathValue3 != 0.0f && active->pathValue3 != kFplNone1) d -= active->pathValue3;
  if (d <= kPassageDistance && lastDistanceToGo > kPassageDistance) {
    // Step 2 has already run in this frame, so the rebuild begins in the next one at the earliest.
    rebuildActive = 1;
    ChoosePendingRoute();
  }
  lastDistanceToGo = d;
}
