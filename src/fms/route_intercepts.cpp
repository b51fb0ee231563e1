// The drawn intercepts: the three entries of a leg that joins its course off
// the previous leg's course, and the two-entry image of the aircraft's track
// meeting the course after a direct-to.
#include <cmath>

#include "fms/csfmfmc.h"
#include "fms/route_image_entries.h"
#include "lib/turn_geometry.h"

using namespace route_images;

bool CSFMFMC::BuildInterceptEntries(const FlightPlan* plan, const FlightPlanLeg* leg,
                                    const FlightPlanLeg* prev, int* index, FmcMapRouteEntry* image,
                                    float* endLat, float* endLon) {
  if (!leg || !prev || prev->fixKind == '@' || !ValidCourse(prev->trueCourseOut) ||
      !ValidCourse(leg->trueCourseIn) || *index + 3 > kFmcMapRouteEntries)
    return false;
  // 1. Radius: the leg's own turn value, else a turn at the intercept bank.
  float radius = kFplNone1;
  if (leg->pathValue1 > 0 && leg->pathType != kPathCourse) {
    radius = leg->pathValue1;
  } else if (const FmcGuidanceServices* geometry = lateralPath->TurnGeometry()) {
    radius = std::fabs(AVMturnRadius(kInterceptLegBank, geometry->LegTrueAirspeed(*leg)));
  }
  if (!(radius > 0)) return false;

  // 2. The turn off the previous course onto the intercept heading.
  const bool left = leg->turnDirection == 'L';
  const char letter = left ? 'L' : 'R';
  const char back = left ? 'R' : 'L';
  const bool prevTurn = Valid(prev->turnEndLat);
  const float startLat = prevTurn ? prev->turnEndLat : prev->pathLat;
  const float startLon = prevTurn ? prev->turnEndLon : prev->pathLon;
  if (!Valid(startLat)) return false;
  const float heading = Wrap360(leg->trueCourseIn + (left ? -kInterceptAngle : kInterceptAngle));
  float turnLat = startLat, turnLon = startLon;
  AVMturnMove(prev->trueCourseOut, AVMturnArc(prev->trueCourseOut, heading, radius, letter, nullptr, nullptr),
              radius, letter, &turnLat, &turnLon);

  // 3. Where the heading meets the leg's course: its inbound course through
  // the previous fix, else its outbound course back from its own fix.
  float along = -1.0f, other = -1.0f;
  float lineLat = prev->pathLat, lineLon = prev->pathLon, lineCourse = leg->trueCourseIn;
  bool met = Valid(lineLat) &&
             AVMcourseIntersect(turnLat, turnLon, heading, lineLat, lineLon, lineCourse, &along, &other);
  if (!met && ValidCourse(leg->trueCourseOut) && Valid(leg->pathLat)) {
    lineLat = leg->pathLat;
    lineLon = leg->pathLon;
    lineCourse = leg->trueCourseOut;
    met = AVMcourseIntersect(turnLat, turnLon, heading, lineLat, lineLon, Wrap360(lineCourse + 180.0f),
                             &along, &other);
  }
  if (!met || along > kInterceptDistanceLimit) return false;
  const float remaining = std::fabs(Wrap180(lineCourse - heading));
  if (remaining > kInterceptCourseLimit) return false;
  const float lead = std::fmin(std::fabs(std::tan(Radians(remaining / 2.0f))) * radius, along);
  float leadLat = turnLat, leadLon = turnLon;
  AVMgcMoveF(heading, along - lead, &leadLat, &leadLon);

  // 4. The turn onto the course.
  float tangentRadius = 0, tangentLat = leadLat, tangentLon = leadLon;
  if (!AVMlegTransition(leadLat, leadLon, heading, lineLat, lineLon, lineCourse, &tangentRadius, &tangentLat,
                        &tangentLon)) {
    tangentLat = leadLat;
    tangentLon = leadLon;
    AVMturnMove(heading, AVMarcLength(remaining, radius), radius, back, &tangentLat, &tangentLon);
  }

  FmcMapRouteEntry& off = image[(*index)++];
  PointEntry(off, plan, leg);
  off.point1Lat = startLat;
  off.point1Lon = startLon;
  off.point2Lat = turnLat;
  off.point2Lon = turnLon;
  off.course1 = prev->trueCourseOut;
  off.course2 = heading;
  off.turnLetter = leg->turnDirection;
  off.turnRadius = radius;
  off.pathCode = off.pathCode2 = kPathTurnCode;

  FmcMapRouteEntry& straight = image[(*index)++];
  PointEntry(straight, plan, leg);
  straight.point1Lat = turnLat;
  straight.point1Lon = turnLon;
  straight.point2Lat = leadLat;
  straight.point2Lon = leadLon;
  straight.course1 = straight.course2 = heading;
  straight.turnLetter = static_cast<uint8_t>(back);
  straight.pathCode = straight.pathCode2 = kPathStraight;

  FmcMapRouteEntry& onto = image[(*index)++];
  PointEntry(onto, plan, leg);
  onto.point1Lat = leadLat;
  onto.point1Lon = leadLon;
  onto.point2Lat = tangentLat;
  onto.point2Lon = tangentLon;
  onto.course1 = heading;
  onto.course2 = lineCourse;
  onto.turnLetter = static_cast<uint8_t>(back);
  onto.turnRadius = radius;
  onto.pathCode = onto.pathCode2 = kPathTurnCode;

  *endLat = tangentLat;
  *endLon = tangentLon;
  return true;
}

bool CSFMFMC::UpdateIntercept() {
  FmcRouteUpdateState& s = routeState;
  s.interceptTimer += frameTime;
  if (s.interceptTimer < kInterceptPeriod) return false;
  s.interceptTimer = 0;
  output.routeImageCounts[kImageIntercept] = 0;

  const LateralGuidanceReads& lateral = *lateralGuidance;
  if (!lateral.InterceptRequested() || lateral.State() != 3) return false;
  const FlightPlanLeg* head = planManager.Head(&planSet.plans[0]);
  const FlightPlanLeg* course = planManager.Next(head);
  if (!head || head->fixKind != '@' || !course || course->pathType != kPathCourse ||
      !ValidCourse(course->trueCourseIn) || !Valid(course->pathLat))
    return false;
  const FlightPlanLeg* flown = planManager.Leg(lateral.FlownLeg());
  if (!flown || !ValidCourse(flown->trueCourseIn)) return false;
  const float lat = static_cast<float>(output.fmcLatD), lon = static_cast<float>(output.fmcLonD);
  const float track = in.trueTrack;
  if (!Valid(lat) || !Valid(lon) || !ValidCourse(track)) return false;

  const float courseIn = course->trueCourseIn;
  float distance = -1.0f;
  if (!AVMcourseIntersect(lat, lon, track, course->pathLat, course->pathLon, Wrap360(courseIn + 180.0f),
                          &distance, nullptr) ||
      distance > kInterceptDistanceLimit)
    return false;
  // The turn from the track onto the course: right when the course lies
  // clockwise of the track.
  const float difference = Wrap180(flown->trueCourseIn - track);
  if (std::fabs(difference) > kInterceptCourseLimit) return false;
  const char letter = difference > 0 ? 'R' : 'L';

  float speed = in.groundSpeed;
  if (speed < kHoldSpeedFloor) speed = kHoldDefaultSpeed;
  const float radius = std::fabs(AVMturnRadius(kInterceptImageBank, speed));
  const float lead = std::fabs(std::tan(Radians(difference / 2.0f))) * radius;

  float crossLat = lat, crossLon = lon;
  AVMgcMoveF(track, distance, &crossLat, &crossLon);
  float endLat = crossLat, endLon = crossLon;
  AVMgcMoveF(courseIn, lead, &endLat, &endLon);
  float beginLat = crossLat, beginLon = crossLon;
  AVMgcMoveF(Wrap360(track + 180.0f), lead, &beginLat, &beginLon);

  FmcMapRouteEntry* image = output.routeImages[kImageIntercept];
  FmcMapRouteEntry& onto = image[0];
  BlankEntry(onto, 1, nullptr);
  onto.pathCode = onto.pathCode2 = kPathUnconnected;
  onto.turnLetter = 0;
  onto.point2Lat = onto.fixLat = endLat;
  onto.point2Lon = onto.fixLon = endLon;
  onto.course1 = onto.course2 = Wrap360(courseIn + 180.0f);
  onto.fixSymbol = kSymbolPoint;
  CopyIdent(onto.fixIdent, kInterceptIdentCourse);

  FmcMapRouteEntry& aircraft = image[1];
  BlankEntry(aircraft, 1, nullptr);
  aircraft.pathCode = aircraft.pathCode2 = kPathStraight;
  aircraft.point1Lat = beginLat;
  aircraft.point1Lon = beginLon;
  aircraft.point2Lat = aircraft.fixLat = lat;
  aircraft.point2Lon = aircraft.fixLon = lon;
  aircraft.course1 = aircraft.course2 = Wrap360(track + 180.0f);
  aircraft.turnRadius = radius;
  aircraft.turnLetter = static_cast<uint8_t>(letter);
  aircraft.fixSymbol = kSymbolPoint;
  CopyIdent(aircraft.fixIdent, kInterceptIdentAircraft);

  output.routeImageCounts[kImageIntercept] = 2;
  return true;
}
