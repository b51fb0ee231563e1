// The head leg's path: a direct-to point on the airplane's heading, the
// take-off roll along the departure runway, or the fix the route starts at.
#include "fms/guidance/cfmseq.h"
#include "fms/guidance/path_constants.h"
#include "fms/guidance/path_math.h"
#include "ndb/magvar.h"
#include "ndb/store.h"

using namespace path_math;

namespace {

void NoCourses(FlightPlanLeg* leg) {
  leg->trueCourseIn = leg->trueCourseOut = leg->magneticCourse = kFplNone999;
}

}  // namespace

void CFMSEQ::BuildFirstLeg(FlightPlanLeg* head, FlightPlan* plan) {
  if (!head || !mgr) return;
  FlightPlanLeg* next = mgr->Next(head);
  const Point aircraft{static_cast<float>(in.latitude), static_cast<float>(in.longitude)};
  auto fromHeadings = [&]() {
    head->trueCourseIn = head->trueCourseOut = WrapCourse(in.trueHeading);
    head->magneticCourse = WrapCourse(in.magneticHeading);
    head->pathValue3 = 0;
  };

  // 1.
  head->distance = 0;
  if (next && IsHoldPath(next->pathType)) head->pathType = 20;
  // 2. A manually terminated start followed by a direct-to: the route now
  // starts at the airplane.
  if ((head->pathType == 14 || head->pathType == 5) && next && next->pathType == 3 && in.directToPoint) {
    CFPLMGR::ResetLegPath(head);
    head->fix = mgr->FixRef(in.directToPoint);
    head->fixKind = '@';
    head->pathType = 0;
    if (Has(aircraft)) {
      in.directToPoint->latitude = aircraft.lat;
      in.directToPoint->longitude = aircraft.lon;
    }
  }
  // 3. A direct-to point before an initial fix: no start at all.
  if (head->fixKind == '@' && next && next->pathType == 20) {
    NoCourses(head);
    SetEnd(head, NoPoint());
    head->fix = {};
    head->fixKind = 0;
    head->pathType = 0;
  }
  // 4. A new direct-to point: on the airplane's heading, at the airplane
  // (or where the arc after it starts).
  if (head->fixKind == '@' && next && head->pathType == 0) {
    fromHeadings();
    const Point p = next->pathType == 1 && Has(Start(next)) ? Start(next) : aircraft;
    PlaceFix(head, p.lat, p.lon);
    SetEnd(head, p);
    SetTurnPoint(head, p);
    head->pathType = 20;
    return;
  }
  // 5. A direct-to leg within a few degrees of the heading is a track from
  // the airplane.
  if (head->fixKind == '@' && next && next->pathType == 3) {
    if (Has(next->magneticCourse) && Has(in.magneticHeading) &&
        std::fabs(Wrap180(next->magneticCourse - in.magneticHeading)) < kPathHeadingTrackLimit) {
      fromHeadings();
      next->pathType = 10;
      if (Has(Start(next))) {
        PlaceFix(head, next->firstLat, next->firstLon);
        SetEnd(head, Start(next));
        SetTurnPoint(head, Start(next));
      }
      return;
    }
  }
  // 6. A built start at a fix.
  const NdbRecord* fix = FixOf(head);
  if (head->pathType == 20 && fix) {
    if (head->fixKind == kNdbRunway && next && next->kind == kLegDirect) {
      // The take-off roll along the runway.
      const NdbRunway* runway = reinterpret_cast<const NdbRunway*>(fix);
      const Point threshold = PositionOf(runway);
      const float trueCourse =
          Has(threshold) ? Wrap360(runway->course + NDBmagVar(threshold.lat, threshold.lon)) : kFplNone999;
      float length = runway->length / kPathFeetPerNm;
      if (in.halfRunwayOption) length /= 2.0f;
      SetStart(head, threshold);
      const Point end = Moved(threshold, trueCourse, length > 0 ? length : 0.0f);
      SetEnd(head, end);
      SetTurnPoint(head, end);
      head->magneticCourse = runway->course;
      head->trueCourseIn = head->trueCourseOut = trueCourse;
      head->pathValue3 = 0;
    } else if (head->fixKind != '@') {
      NoCourses(head);
      SetEnd(head, PositionOf(fix));
      SetTurnPoint(head, PositionOf(fix));
    }
    return;
  }
  // 7. On the ground: the route starts at the runway threshold or the airport.
  if (!in.onGround || !plan) return;
  if (const NdbRunway* runway = NdbDatabase.Get(plan->depRunway)) {
    NoCourses(head);
    SetEnd(head, PositionOf(runway));
    if (next && next->pathType == 20) head->pathType = 20;
  } else if (const NdbAirport* origin = NdbDatabase.Get(plan->origin)) {
    NoCourses(head);
    SetEnd(head, PositionOf(origin));
    if (next && next->pathType == 20) head->pathType = 20;
  }
}
