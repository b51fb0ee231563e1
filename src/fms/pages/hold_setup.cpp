// Setting a hold up: the database pattern or the defaults for a new hold
// leg, and the hold page's values loaded from and stored into the leg.
#include <cmath>

#include "fms/csfmfmc.h"
#include "fms/pages/hold_page.h"
#include "lib/great_circle.h"

namespace {

float Wrap(float course) { return static_cast<float>(AVMnormCourse(course)); }

bool HasPosition(float lat, float lon) { return lat != kFplNone999 && lon != kFplNone999; }

}  // namespace

void CPAGE17::HoldFromDatabase(FlightPlanLeg* leg, const NdbHold* pattern) {
  if (!leg || !pattern) return;
  // A pattern that does not give its turn turns right.
  leg->turnDirection = pattern->turnGiven == '_' ? 'R' : static_cast<uint8_t>(pattern->turn);
  leg->magneticCourse = pattern->course;
  leg->holdValue = pattern->legLength;
}

void CPAGE17::DefaultHold(CSFMFMC& fmc, const FlightPlan* plan, FlightPlanLeg* leg, int parts) const {
  if (!leg) return;
  const CFPLMGR& mgr = fmc.planManager;
  if (parts & kHoldDefaultCourseTurn) {
    const FlightPlanLeg* prev = mgr.Prev(leg);
    const bool prevCourse =
        prev && prev != mgr.Head(plan) && prev->kind != kLegHead && prev->magneticCourse != kFplNone999;
    leg->magneticCourse = prevCourse ? prev->magneticCourse : Wrap(fmc.in.trueTrack);
    leg->turnDirection = 'R';
  }
  if (parts & kHoldDefaultLength)
    leg->holdValue = fmc.latched.envAltitude > kHoldHighAltitude ? kHoldHighLegTime : kHoldDefaultLegTime;
}

uint8_t CPAGE17::CourseSector(float course) {
  const float* b = kHoldSectorBounds;
  if ((course >= 0 && course <= b[0]) || (course > kHoldSectorTopLow && course <= kHoldSectorTopHigh))
    return 4;
  static constexpr uint8_t kCodes[6] = {5, 6, 7, 0, 1, 2};
  for (int i = 0; i < 6; ++i)
    if (course > b[i] && course <= b[i + 1]) return kCodes[i];
  return 3;
}

void CPAGE17::LoadHold(CSFMFMC& fmc, const FlightPlan* plan, FlightPlanLeg* leg) {
  holdLeg = leg;
  if (!leg) return;
  const CFPLMGR& mgr = fmc.planManager;
  turnDirection = leg->turnDirection;
  const float lat = fmc.output.fmcLat, lon = fmc.output.fmcLon;
  if (HasPosition(lat, lon) && HasPosition(leg->pathLat, leg->pathLon)) {
    float course = kFplNone999;
    distanceToHold = AVMgcCourses(lat, lon, leg->pathLat, leg->pathLon, &course, nullptr);
    courseToHold = course;
  } else {
    distanceToHold = kFplNone1;
    courseToHold = kFplNone999;
  }
  inboundCourse = leg->magneticCourse;
  radial = inboundCourse == kFplNone999 ? kFplNone999 : Wrap(inboundCourse + kHoldRadialConstant);
  sector = CourseSector(inboundCourse);

  // Lengths convert at the aircraft speed when the hold is next, else at a fixed speed.
  const FlightPlanLeg* head = mgr.Head(plan);
  const bool next = head && mgr.Next(mgr.Next(head)) == leg;
  const float speed = next && fmc.latched.aero[0] != 0 ? fmc.latched.aero[0] : kHoldConversionSpeed;
  if (leg->holdValue > 0) {
    legDistance = leg->holdValue;
    legTime = speed > 0 ? legDistance / speed * 60.0f : 0.0f;
    legLengthKind = 2;
  } else {
    legTime = -leg->holdValue;
    legDistance = speed * std::fabs(legTime) / 60.0f;
    legLengthKind = 1;
  }

  efcTime = static_cast<int32_t>(leg->expectTime);

  // The exit time counts with the length and the expect time just loaded.
  if (++holdRecalcCounter > kHoldRecalcEvery) {
    exitTime = ExitTime(fmc, plan, leg);
    holdRecalcCounter = 0;
  }

  // The entry from the course into the hold: the leg before's, else the
  // aircraft's.
  const FlightPlanLeg* prev = mgr.Prev(leg);
  const float arrival = prev && prev->magneticCourse != kFplNone999 ? static_cast<float>(prev->magneticCourse)
                                                                    : Wrap(fmc.in.trueTrack);
  entrySector = fmc.lateralPath->EntrySector(static_cast<char>(turnDirection), inboundCourse, arrival);

  // The exit belongs to the route guidance flies.
  const FlightPlan* active = &fmc.planSet.plans[0];
  const FlightPlanLeg* activeHead = mgr.Head(active);
  const FlightPlanLeg* first = activeHead ? mgr.Next(activeHead) : nullptr;
  const bool holding = first && IsHoldPath(first->pathType);
  if (holding && fmc.pageValues.hold.exitState == kHoldNoExit)
    fmc.pageValues.hold.exitState = kHoldExitAvailable;
  if (!holding) fmc.pageValues.hold.exitState = kHoldNoExit;
}

void CPAGE17::StoreHold(CSFMFMC& fmc, FlightPlan* plan) {
  if (!holdLeg || !fmc.planManager.FixOf(holdLeg)) return;
  holdLeg->magneticCourse = inboundCourse;
  holdLeg->turnDirection = turnDirection;
  if (FlightPlanLeg* after = fmc.planManager.Next(holdLeg)) after->magneticCourse = inboundCourse;
  holdLeg->holdValue = legLengthKind == 1 ? -legTime : legDistance;
  if (plan) {
    if (plan->status == 1) plan->status = 2;
    plan->routeChange = 255;
  }
}
