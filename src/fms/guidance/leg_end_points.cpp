// Where a leg ends and how long it is, by its path type; legs that end at
// no database fix (an altitude, a distance, a radial, an intercept) write
// the computed end into their own fix record.
#include <cmath>
#include <initializer_list>

#include "fms/guidance/cfmseq.h"
#include "fms/guidance/path_constants.h"
#include "fms/guidance/path_math.h"
#include "ndb/store.h"

using namespace path_math;

namespace {

// Works out where one leg ends and how long it is, given its start point. The start is stored in
// the leg first, then the path type picks the rule: legs to a known fix take that fix's position,
// while the others project a length from the start along the leg's inbound course and pass the
// computed point to PlaceFix. An intercept also looks at the leg after it, and may compute that
// leg first by calling the same method. The end leaves through the two output pointers, and the
// length goes straight into the leg.
bool HasPosition(const NdbRecord* r) { return r && HasPoint(r->latitude, r->longitude); }
bool OneOf(uint8_t v, std::initializer_list<int> set) {
  for (int s : set)
    if (v == s) return true;
  return false;
}

// The airport of the procedure a leg was made from, or null.
const NdbAirport* ProcedureAirport(const NdbProcLeg* q) {
  const NdbTransition* t = q ? NdbDatabase.Get(q->transition) : nullptr;
  const NdbProcedure* p = t ? NdbDatabase.Get(t->procedure) : nullptr;
  return p ? NdbDatabase.Get(p->airport) : nullptr;
}

}  // namespace

// Either output pointer may be null. A missing leg, plan manager or start still writes the
// outputs, with an untouched Point, and leaves the leg as it was.
void CFMSEQ::LegEndPoint(FlightPlanLeg* leg, float startLat, float startLon, float* endLat, float* endLon) {
  Point E;
  auto done = [&]() {
    if (endLat) *endLat = E.lat;
    if (endLon) *endLon = E.lon;
  };
  if (!leg || !mgr) return done();
  Point S{startLat, startLon};
  if (!Has(S)) return done();
  SetStart(leg, S);
  const NdbProcLeg* q = CFPLMGR::ProcLegOf(leg);
  // The leg's own path type wins over the procedure's. With neither, type 0 reaches the default
  // case and the leg simply runs to its fix.
  const uint8_t type = leg->pathType ? leg->pathType : q ? q->pathCode : 0;
  const FlightPlanLeg* prev = mgr->Prev(leg);
  const FlightPlanLeg* next = mgr->Next(leg);
  const NdbRecord* fix = FixOf(leg);
  const Point aircraft{static_cast<float>(in.latitude), static_cast<float>(in.longitude)};
  const bool activeInFlight = IsActiveLeg(building, leg) && !in.onGround;
  const float course = leg->trueCourseIn;
  // The end of a leg to a floating fix, written into the fix.
  auto floating = [&](float D) {
    // A length that is not finite would spread into the fix's position, so it becomes zero and the
    // end falls on the start.
    if (!std::isfinite(D)) D = 0.0f;
    E = Moved(S, course, D);
    leg->distance = D;
    PlaceFix(leg, E.lat, E.lon);
  };
  // Route 0's active leg ends at this fix: its end stays while it is flown.
  const FlightPlanLeg* active0 = ActiveLegOf(Route(0));
  const NdbRecord* activeFix = FixOf(active0);
  // The comparison is by record address, so any leg that shares the active leg's fix record keeps
  // its end too. A latitude of exactly 0 counts as not yet placed.
  const bool heldEnd = fix && activeFix == fix && Has(activeFix->latitude) && activeFix->latitude != 0.0f &&
                       Has(activeFix->longitude);

  switch (type) {
    case 1:
      // Only the end is set here; the leg's distance keeps the value it had.
      E = PositionOf(fix);
      break;
    case 2:
    case 3:
    case 10:
    case 20:
    default: {
      E = PositionOf(fix);
      // For the active leg in flight this is the distance still to go from the aircraft, not the
      // length from the start.
      leg->distance = Distance(activeInFlight && Has(aircraft) ? aircraft : S, E);
      // After a leg whose end is not a firm point, the start is moved back from the fix against
      // the course, so the leg lies on its course line. With course 090 and 8 NM, the start goes 8
      // NM from the fix on 270.
      if (type == 2 && prev &&
          (prev->pathType == 11 || prev->pathType == 16 || (prev->legFlags & kPathNoAnticipation)) &&
          Has(course) && HasLength(leg->distance))
        SetStart(leg, Moved(E, Wrap360(course + 180.0), leg->distance));
      break;
    }
    case 4:
    case 11:
    case 16: {
      float D0 = 0, D;
      const float altitude =
          leg->altitude != kFplNone10000 && std::isfinite(leg->altitude) ? leg->altitude : 0.0f;
      const NdbAirport* airport = prev ? ProcedureAirport(CFPLMGR::ProcLegOf(prev)) : nullptr;
      // In flight only the climb still to be made counts. For 3,000 ft with the aircraft at 2,000
      // ft and 5 NM from the start, D is 2 NM and the end lies 7 NM from the start.
      if ((IsActiveLeg(building, leg) || leg == active0) && !in.onGround && Has(aircraft)) {
        D0 = Distance(S, aircraft);
        if (!(D0 > 0.0f)) D0 = 0.0f;
        const float above = in.altitude != kFplNone10000 && std::isfinite(in.altitude) ? in.altitude : 0.0f;
        D = (altitude - above) / kPathClimbGradient;
        if (D < 0.0f) D = kPathActiveClimbMin;
      } else if (airport && std::isfinite(airport->elevation)) {
        D = (altitude - airport->elevation) / kPathClimbGradient;
        // The climb made on the previous leg is taken off, except after a runway. From an airport
        // at 500 ft to 2,000 ft takes 3 NM; a previous leg of 1 NM leaves 2 NM.
        if (prev && HasLength(prev->distance) && prev->fixKind != kNdbRunway) D -= prev->distance;
      } else {
        // Without an airport elevation the climb is counted from sea level, and on the ground the
        // take-off roll comes on top.
        D = altitude / kPathClimbGradient;
        if (in.onGround && std::isfinite(in.takeoffRoll)) D += in.takeoffRoll;
      }
      // Written as a negated comparison so that a NaN also gets the minimum length.
      if (!(D >= 0.0f)) D = kPathPlannedClimbMin;
      // D starts at the aircraft, so the distance already covered is added back to project from
      // the leg's start. The leg's distance stays D alone.
      E = Moved(S, course, D + D0);
      leg->distance = D;
      PlaceFix(leg, E.lat, E.lon);
      break;
    }
    case 5:
    case 14: {
      // The drawn end and the stored distance differ on purpose here: 300 NM would swamp the
      // distance sums.
      E = Moved(S, course, kPathManualLegLength);
      const NdbProcLeg* nq = CFPLMGR::ProcLegOf(next);
      leg->distance = nq && nq->pathCode == 3 ? kPathManualBeforeDirect : kPathManualLegDistance;
      if (q && leg->fixKind == '$') PlaceFix(leg, E.lat, E.lon);
      break;
    }
    case 6:
    case 7:
    case 8:
      E = PositionOf(fix);
      leg->distance = 0;
      break;
    case 9: {
      const NdbRecord* procFix = q ? NdbDatabase.Get(q->fix) : nullptr;
      // PlaceFix gets the point the leg is measured from, before E is moved on to the leg's end.
      E = HasPosition(procFix) ? PositionOf(procFix) : S;
      PlaceFix(leg, E.lat, E.lon);
      float L = leg->holdValue;
      if (!std::isfinite(L)) L = 0.0f;
      // One minute, stored as -1, at 210 kt gives 3.5 NM.
      if (L < 0.0f) L = LegTrueAirspeed(leg) * (-L) / 60.0f;  // minutes at the leg's speed
      if (leg->pathValue1 == kFplNone1 && prev && HasLength(prev->pathValue3)) L += prev->pathValue3;
      E = Moved(E, course, L);
      leg->distance = L;
      break;
    }
    case 12:
    case 17:
    case 22: {
      if (type == 22) {
        const NdbRecord* procFix = q ? NdbDatabase.Get(q->fix) : nullptr;
        if (HasPosition(procFix)) {
          // Replacing S as well as the stored start makes the projection and the distance below
          // begin at the procedure's fix.
          S = PositionOf(procFix);
          SetStart(leg, S);
        }
      }
      if (heldEnd) {
        E = PositionOf(fix);
      } else {
        const NdbRecord* navaid = q ? NdbDatabase.Get(q->navaid) : nullptr;
        const float dme = q && std::isfinite(q->distance) ? q->distance : 0.0f;
        // When the course has no usable crossing with the DME circle, the DME distance is flown
        // from the start instead.
        float D = dme;
        float d1 = -1.0f, d2 = -1.0f;
        if (HasPosition(navaid) && Has(course) && dme > 0.0f &&
            AVMcourseCircleIntersect(S.lat, S.lon, course, navaid->latitude, navaid->longitude, dme, &d1, &d2,
                                     nullptr, nullptr)) {
          if (d2 != -1.0f && std::isfinite(d2) && d2 < d1)
            D = d2;
          else if (d1 != -1.0f && std::isfinite(d1))
            D = d1;
        }
        E = Moved(S, course, D);
      }
      // Measured again rather than taken from D, because a held end has no D.
      leg->distance = Distance(S, E);
      PlaceFix(leg, E.lat, E.lon);
      break;
    }
    case 13:
    case 18: {
      // The listed types end at their fix in this switch, so the previous leg's end is a firm
      // place to begin.
      if (type == 18 && prev && OneOf(prev->pathType, {1, 2, 3, 10, 6, 7, 8}) && Has(End(prev))) {
        S = End(prev);
        SetStart(leg, S);
      }
      if (heldEnd) {
        E = PositionOf(fix);
        leg->distance = Distance(S, E);
        break;
      }
      float D = kPathInterceptFallback;
      FlightPlanLeg* n = mgr->Next(leg);
      const NdbProcLeg* nq = CFPLMGR::ProcLegOf(n);
      // The next leg's fix has no position yet, so its courses and end are computed now. The
      // returned end is not used; the call matters because it places the fix that is tested below.
      if (n && !HasPosition(FixOf(n)) && nq && nq->pathCode == 22) {
        SetLegCourses(n, kFplNone999, kFplNone999);
        const Point nStart = PositionOf(NdbDatabase.Get(nq->fix));
        float nLat = 0, nLon = 0;
        LegEndPoint(n, nStart.lat, nStart.lon, &nLat, &nLon);
      }
      const NdbRecord* nFix = FixOf(n);
      const bool nProcedure =
          n && n->kind == kLegSegment && n->viaKind >= kViaDeparture && n->viaKind <= kViaMissed;
      if (!n || !nFix) {
        Inform(kPathTextNoInterceptFix);
      } else if (!nProcedure || !nq || !OneOf(nq->pathCode, {4, 21, 22, 5})) {
        if (!HasPosition(nFix)) {
          Inform(kPathTextNoInterceptFix);
        } else if (nq && nq->pathCode == 1 && HasPosition(NdbDatabase.Get(nq->navaid))) {
          // The next leg is an arc about this navaid, so the course is crossed with its circle
          // instead of with a line.
          const NdbRecord* centre = NdbDatabase.Get(nq->navaid);
          float d1 = -1.0f, d2 = -1.0f;
          D = kPathArcInterceptFallback;
          if (Has(course) && nq->navaidValue2 > 0.0f &&
              AVMcourseCircleIntersect(S.lat, S.lon, course, centre->latitude, centre->longitude,
                                       nq->navaidValue2, &d1, &d2, nullptr, nullptr)) {
            // The nearer of the two crossings that exist.
            const bool has1 = d1 >= 0.0f && std::isfinite(d1), has2 = d2 >= 0.0f && std::isfinite(d2);
            if (has1 || has2) D = has1 && has2 ? std::fmin(d1, d2) : has1 ? d1 : d2;
          }
        } else if (n->kind == kLegDirect || n->viaKind == kViaAirway || n->pathType == 20 ||
                   n->pathType == 10) {
          // D keeps its 10 NM fallback, which is the length the message names.
          Inform(kPathTextInterceptNotJoined);
        } else {
          SetLegCourses(n, kFplNone999, kFplNone999);
          float along = -1.0f;
          // The next leg leads into its fix, so its line is traced backwards from there, on the
          // reciprocal of its course.
          D = Has(course) && Has(n->trueCourseIn) &&
                      AVMcourseIntersect(S.lat, S.lon, course, nFix->latitude, nFix->longitude,
                                         Wrap360(n->trueCourseIn + 180.0), &along, nullptr) &&
                      std::isfinite(along)
                  ? along
                  : kPathInterceptNoMeet;
        }
      } else {
        // Here the next leg's line runs outward from its procedure fix, so its course is used as
        // it stands, not reversed.
        SetLegCourses(n, kFplNone999, kFplNone999);
        const NdbRecord* nProcFix = NdbDatabase.Get(nq->fix);
        float along = -1.0f;
        if (Has(leg->trueCourseOut) && Has(n->trueCourseIn) && HasPosition(nProcFix) &&
            AVMcourseIntersect(S.lat, S.lon, leg->trueCourseOut, nProcFix->latitude, nProcFix->longitude,
                               n->trueCourseIn, &along, nullptr) &&
            std::isfinite(along)) {
          D = along;
        } else {
          Inform(kPathTextInterceptNotJoined);
        }
      }
      floating(D);
      break;
    }
    case 15:
    case 19: {
      if (heldEnd) {
        E = PositionOf(fix);
        leg->distance = Distance(S, E);
        break;
      }
      // The law of sines over the start, the navaid and the crossing. The
      // course and the radial meet ahead only when both turn off the line
      // between start and navaid to the same side (x and y of one sign); a
      // course that never crosses the radial gets a nominal length.
      const NdbRecord* navaid = q ? NdbDatabase.Get(q->navaid) : nullptr;
      float D = kPathRadialFallback;
      if (HasPosition(navaid) && Has(course) && q && std::isfinite(q->navaidValue1)) {
        const Point A = PositionOf(navaid);
        const double b = Wrap360(Bearing(S, A));
        const double dA = Distance(S, A);
        // The stored radial becomes a true bearing by adding the leg's magnetic variation, or
        // nothing when there is none.
        const double r = Wrap360(q->navaidValue1 + (Has(leg->magVar) ? leg->magVar : 0.0f));
        // Example: the navaid 10 NM away on 090, course 045 and radial 315 give x = -45, y = -45
        // and z = 90, so d = 10 x sin 45 / sin 90 = 7.07 NM.
        const double x = Wrap180(course - b);
        const double y = Wrap180(360.0 - r - (180.0 - b));
        const double z = 180.0 - (std::fabs(x) + std::fabs(y));
        const double sz = std::sin(z * kRad);
        // A small or negative z means lines that are nearly parallel or that part ahead; dividing
        // by its sine would give a huge or meaningless length.
        if (x * y >= 0.0 && z >= kPathMinCrossingAngle && std::fabs(sz) > 1e-6) {
          const double d = std::fabs(dA * std::sin(y * kRad) / sz);
          if (std::isfinite(d)) D = static_cast<float>(d);
        }
      }
      floating(D);
      break;
    }
    case 21: {
      const NdbRecord* procFix = q ? NdbDatabase.Get(q->fix) : nullptr;
      const float along = q && std::isfinite(q->distance) ? q->distance : 0.0f;
      E = Moved(HasPosition(procFix) ? PositionOf(procFix) : S, course, along);
      PlaceFix(leg, E.lat, E.lon);
      // The end is projected from the procedure's fix, which may lie away from the start, so the
      // length is measured from S.
      leg->distance = Distance(S, E);
      break;
    }
  }
  done();
}
