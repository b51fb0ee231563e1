// A leg's path for the plan's own computations: the fields path
// construction wrote, else the great circle from the fix before.
#include "fms/leg_path.h"

#include "fms/cfplmgr.h"
#include "lib/great_circle.h"
#include "ndb/magvar.h"

namespace {

bool Missing(float v) { return v == kFplNone999 || v == kNdbMissingPosition; }
bool HasPosition(const NdbRecord* r) { return r && !Missing(r->latitude) && !Missing(r->longitude); }

}  // namespace

bool FixToFixPaths::Track(const CFPLMGR& mgr, const FlightPlanLeg* leg, LegTrack* out) const {
  if (!leg || !out || leg->kind == kLegGap || leg->kind == kLegEnd || leg->kind == kLegFree) return false;
  if (!Missing(leg->pathLat) && !Missing(leg->pathLon) && leg->distance != kFplNone1 &&
      !Missing(leg->trueCourseOut)) {
    out->lat = leg->pathLat;
    out->lon = leg->pathLon;
    out->courseOut = leg->trueCourseOut;
    out->courseIn = Missing(leg->trueCourseIn) ? leg->trueCourseOut : leg->trueCourseIn;
    out->length = leg->distance;
    out->magneticCourse = leg->magneticCourse;
    if (Missing(out->magneticCourse))
      out->magneticCourse =
          static_cast<float>(AVMnormCourse(out->courseOut - NDBmagVar(leg->pathLat, leg->pathLon)));
    return true;
  }
  // Not built yet: from the fix of the leg before, straight to this fix.
  const NdbRecord* to = mgr.FixOf(leg);
  const NdbRecord* from = mgr.FixOf(mgr.Prev(leg));
  if (!HasPosition(to) || !HasPosition(from)) return false;
  float start = 0, arrival = 0;
  out->length = AVMgcCourses(from->latitude, from->longitude, to->latitude, to->longitude, &start, &arrival);
  out->lat = to->latitude;
  out->lon = to->longitude;
  out->courseIn = arrival;
  out->courseOut = arrival;
  out->magneticCourse = static_cast<float>(AVMnormCourse(arrival - NDBmagVar(to->latitude, to->longitude)));
  return true;
}

const LegPathSource& DefaultLegPaths() {
  static const FixToFixPaths paths;
  return paths;
}
