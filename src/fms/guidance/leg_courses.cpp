// A leg's courses and magnetic variation: a procedure leg's from its
// published course (or its arc, or its geometry), an entered leg's from
// the great circle into its fix or the pilot's course.
#include "fms/guidance/cfmseq.h"
#include "fms/guidance/path_constants.h"
#include "fms/guidance/path_math.h"
#include "ndb/magvar.h"
#include "ndb/store.h"

using namespace path_math;

namespace {

// Fills a leg's true course at its start, true course at its fix, magnetic course and variation.
// SetLegCourses first chooses between the procedure rule and the rule for entered legs, then works
// by path type: either true is magnetic plus variation, or the true courses come from geometry and
// magnetic is true minus variation. BuildLeg calls it after ClassifyLeg, because the path type
// picks the branch, and passes the previous leg's path end as the start. LegMagVar finds a
// variation through a chain of fallbacks that may use values stored on neighbouring legs. A
// missing course is kFplNone999, which callers test with Has.
bool HasPosition(const NdbRecord* r) { return r && HasPoint(r->latitude, r->longitude); }
// Returns 0 without a position, which looks the same as a true variation of zero. Callers that
// have another source to try must test HasPosition first.
float GridVar(const NdbRecord* r) { return HasPosition(r) ? NDBmagVar(r->latitude, r->longitude) : 0.0f; }
float GridVar(Point p) { return Has(p) ? NDBmagVar(p.lat, p.lon) : 0.0f; }

// A navaid's own variation, when its record holds one.
bool OwnMagVar(const NdbRecord* r, float* out) {
  // On false, *out is left as it was, and the caller falls back to LegMagVar. The record's kind
  // must be tested before each cast, as it tells which layout the record has.
  if (!r) return false;
  float v = kFplNone999;
  if (r->kind == kNdbVhf)
    v = reinterpret_cast<const NdbVhf*>(r)->magVar;
  else if (r->kind == kNdbAdf)
    v = reinterpret_cast<const NdbAdf*>(r)->magVar;
  if (!Has(v)) return false;
  *out = v;
  return true;
}

// Leaves magVar alone; callers that know the variation store it themselves.
void NoCourses(FlightPlanLeg* leg) {
  leg->trueCourseIn = leg->trueCourseOut = leg->magneticCourse = kFplNone999;
}

// The courses from the start point to the fix along the great circle; none
// when either point is missing.
bool GreatCircleCourses(Point start, const NdbRecord* fix, FlightPlanLeg* leg) {
  // The magnetic course is not touched here, so callers derive it afterwards from trueCourseIn.
  if (!Has(start) || !HasPosition(fix)) {
    leg->trueCourseIn = leg->trueCourseOut = kFplNone999;
    return false;
  }
  // The two courses differ because a great circle's bearing changes along the way: from 60N 0E to
  // 60N 10E it starts at about 85.7 and arrives at about 94.3 degrees.
  float initial = 0, final = 0;
  AVMgcCourses(start.lat, start.lon, fix->latitude, fix->longitude, &initial, &final);
  leg->trueCourseIn = Wrap360(initial);
  leg->trueCourseOut = Wrap360(final);
  return true;
}

}  // namespace

void CFMSEQ::SetLegCourses(FlightPlanLeg* leg, float startLat, float startLon) {
  const FlightPlanLeg* prev = mgr && leg ? mgr->Prev(leg) : nullptr;
  if (!leg || !prev || leg->kind == kLegHead || leg->kind == kLegEnd || leg->kind == kLegGap) return;
  const Point start{startLat, startLon};
  const NdbRecord* fix = FixOf(leg);
  const NdbProcLeg* q = CFPLMGR::ProcLegOf(leg);
  const bool directOrAirway = leg->kind == kLegDirect || leg->viaKind == kViaAirway;
  // A direct or airway leg still follows the procedure rule when it is of type 1 and has a
  // procedure record. After a leg whose fix kind is '@', no leg does.
  const bool procedureRule = ((leg->pathType == 1 && q) || !directOrAirway) && prev->fixKind != '@';
  // The variation at the previous leg's fix, else at the start point.
  auto varBefore = [&]() { return HasPosition(FixOf(prev)) ? GridVar(FixOf(prev)) : GridVar(start); };

  if (procedureRule) {
    if (!q) {
      Inform(kPathTextNoProcedureLeg);
      NoCourses(leg);
      return;
    }
    // The leg's own path type wins, since it may have been changed since the record was read; the
    // record's code serves only while the type is 0.
    const uint8_t type = leg->pathType ? leg->pathType : q->pathCode;
    float var = 0;
    bool fromMagnetic = true;  // final = initial = variation + magnetic course
    switch (type) {
      case 1: {
        var = LegMagVar(leg);
        fromMagnetic = false;
        const NdbRecord* navaid = NdbDatabase.Get(q->navaid);
        // The course is the tangent, square to the bearing of the navaid. With the navaid due
        // north, a left turn gives 0 + 90 = 90, eastbound with the navaid on the left; a right
        // turn gives -90, which the wrap at the end turns into 270.
        const float side = q->turn == 'L' ? 90.0f : -90.0f;
        if (HasPosition(navaid) && Has(start) && HasPosition(fix)) {
          leg->trueCourseIn = Bearing(start, PositionOf(navaid)) + side;
          leg->trueCourseOut = Bearing(PositionOf(fix), PositionOf(navaid)) + side;
          leg->magneticCourse = leg->trueCourseIn - var;
        } else {
          NoCourses(leg);
        }
        break;
      }
      case 2:
        var = LegMagVar(leg);
        // A leg of type 2 whose record has code 10 keeps the magnetic course it already holds;
        // otherwise the record's course replaces it.
        if (!(q->pathCode == 10 && Has(leg->magneticCourse))) leg->magneticCourse = q->course;
        break;
      case 3:
      case 10:
        fromMagnetic = false;
        // trueCourseIn is the course at the start of the leg, so the variation is taken there too,
        // not at the leg's fix.
        var = varBefore();
        GreatCircleCourses(start, fix, leg);
        leg->magneticCourse = Has(leg->trueCourseIn) ? leg->trueCourseIn - var : kFplNone999;
        break;
      case 4:
      case 5:
      case 21:
      case 22:
        if (!OwnMagVar(NdbDatabase.Get(q->navaid), &var)) var = LegMagVar(leg);
        leg->magneticCourse = q->course;
        break;
      case 6:
      case 7:
      case 8:
        // The magnetic course already on the leg is used; the record's course is not read for
        // these types.
        var = LegMagVar(leg);
        break;
      case 9:
        return;
      case 20:
        // The variation is stored even without courses, as LegMagVar may take it for a
        // neighbouring leg.
        leg->magVar = LegMagVar(leg);
        NoCourses(leg);
        return;
      default:
        var = LegMagVar(leg);
        leg->magneticCourse = q->course;
        break;
    }
    if (fromMagnetic) {
      leg->trueCourseIn = leg->trueCourseOut =
          Has(leg->magneticCourse) ? var + leg->magneticCourse : kFplNone999;
    }
    leg->magVar = var;
    leg->trueCourseIn = WrapCourse(leg->trueCourseIn);
    leg->trueCourseOut = WrapCourse(leg->trueCourseOut);
    leg->magneticCourse = WrapCourse(leg->magneticCourse);
    return;
  }

  // Entered legs.
  const uint8_t type = leg->pathType;
  // For example, variation 10 and magnetic course 355 add up to 365, stored as a true course of 5
  // both in and out.
  auto fromMagnetic = [&](float var) {
    leg->magVar = var;
    leg->magneticCourse = WrapCourse(leg->magneticCourse);
    leg->trueCourseIn = leg->trueCourseOut =
        Has(leg->magneticCourse) ? Wrap360(var + leg->magneticCourse) : kFplNone999;
  };
  switch (type) {
    case 9:
      return;
    case 2:
      // Leaves the variation as well as the courses as they are.
      if (leg->legFlags & kPathCourseKept) return;
      fromMagnetic(GridVar(fix));
      return;
    case 6:
    case 7:
    case 8:
      fromMagnetic(GridVar(fix));
      return;
    case 20:
      leg->magVar = GridVar(fix);
      NoCourses(leg);
      return;
    case 5: {
      // An unknown variation counts as 0, so the true course then equals the magnetic one.
      const float var = fix ? NDBrecordMagVar(fix, leg->fixKind) : kNdbNoMagVar;
      fromMagnetic(var == kNdbNoMagVar || !Has(var) ? 0.0f : var);
      return;
    }
    default:
      break;
  }
  if (!fix) return;
  const FlightPlanLeg* next = mgr->Next(leg);
  const NdbProcLeg* nextProc = CFPLMGR::ProcLegOf(next);
  // Copies the previous leg's results, so that leg must have had its courses set first; BuildRoute
  // does so by going from the head onward.
  if (leg->viaKind == kViaMissed && nextProc && nextProc->flags[2] == 'M') {
    leg->trueCourseIn = prev->trueCourseIn;
    leg->trueCourseOut = prev->trueCourseOut;
    leg->magneticCourse = prev->magneticCourse;
    leg->magVar = prev->magVar;
    return;
  }
  const float var = varBefore();
  GreatCircleCourses(start, fix, leg);
  leg->magneticCourse = Has(leg->trueCourseIn) ? Wrap360(leg->trueCourseIn - var) : kFplNone999;
  leg->magVar = var;
}

// The first source that answers wins, from the leg's own fix outward to the variation at the
// present position.
float CFMSEQ::LegMagVar(const FlightPlanLeg* leg) const {
  if (!leg) return in.presentMagVar;
  const NdbRecord* fix = FixOf(leg);
  switch (leg->fixKind) {
    case 'D':
    case 'B':
    case 'E':
    case 'I':
    case 'K':
    case 'A':
      // A fix without a position goes on to the next source instead of returning GridVar's 0.
      if (HasPosition(fix)) return GridVar(fix);
      break;
    default:
      break;
  }
  if (const NdbProcLeg* q = CFPLMGR::ProcLegOf(leg)) {
    if (const NdbRecord* f = NdbDatabase.Get(q->fix); HasPosition(f)) return GridVar(f);
    if (const NdbRecord* n = NdbDatabase.Get(q->navaid); HasPosition(n)) return GridVar(n);
  }
  const FlightPlanLeg* prev = mgr ? mgr->Prev(leg) : nullptr;
  if (prev && Has(prev->magVar)) return prev->magVar;
  const FlightPlanLeg* next = mgr ? mgr->Next(leg) : nullptr;
  if (next && Has(next->magVar)) return next->magVar;
  const FlightPlan* route0 = Route(0);
  if (route0 && (leg->viaKind == kViaDeparture || leg->kind == kLegHead)) {
    if (const NdbAirport* origin = NdbDatabase.Get(route0->origin)) return GridVar(PositionOf(origin));
  }
  // The range test relies on the via kinds from arrival to missed approach being consecutive
  // values.
  if (route0 && leg->viaKind >= kViaArrival && leg->viaKind <= kViaMissed) {
    if (const NdbAirport* arrival = NdbDatabase.Get(route0->arrivalAirport))
      return GridVar(PositionOf(arrival));
  }
  return in.presentMagVar;
}
