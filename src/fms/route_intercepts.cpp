// The drawn intercepts: the three entries of a leg that joins its course off
// the previous leg's course, and the two-entry image of the aircraft's track
// meeting the course after a direct-to.
#include <cmath>

#include "fms/csfmfmc.h"
#include "fms/route_image_entries.h"
#include "fms/turn_path.h"
#include "lib/turn_geometry.h"

using namespace route_images;

// Fills map entries for two ways of meeting a course. BuildInterceptEntries appends a turn, a
// straight and a second turn to the image its caller is filling, advances the caller's index by
// three and hands back the point where the second turn ends. UpdateIntercept adds up frame time
// and, once a period, redraws an image of its own from the aircraft's position and track and the
// course leg behind a direct-to head. It zeroes that image's count before its checks and sets it
// to 2 after both entries are filled, so a failed check leaves no image.
bool CSFMFMC::BuildInterceptEntries(const FlightPlan* plan, const FlightPlanLeg* leg,
                                    const FlightPlanLeg* prev, int* index, FmcMapRouteEntry* image,
                                    float* endLat, float* endLon) {
  // Room for all three entries is checked here, so the image gets either the whole intercept or
  // nothing, and index is unchanged on every false return.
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
  // Written as a negated test so that a NaN radius is rejected along with zero, negative and unset
  // ones.
  if (!(radius > 0)) return false;

  // 2. The turn onto the intercept heading, the straight and the turn onto
  // the course, as lateral guidance flies them.
  turn_path::Pieces path;
  if (!turn_path::TurnBack(*prev, *leg, radius, &path)) return false;
  // The middle piece is not read: the straight is drawn from the end of the first turn to the
  // start of the last, so the three entries share their joints exactly.
  const turn_path::Piece& first = path.piece[0];
  const turn_path::Piece& onto = path.piece[2];
  const float startLat = first.a.lat, startLon = first.a.lon;
  const float turnLat = first.b.lat, turnLon = first.b.lon;
  const float leadLat = onto.a.lat, leadLon = onto.a.lon;
  const float tangentLat = onto.b.lat, tangentLon = onto.b.lon;
  const float heading = first.course, lineCourse = onto.course;
  // The second turn opposes the first. A turnDirection other than 'L', an unset one included,
  // gives 'L' here.
  const char back = leg->turnDirection == 'L' ? 'R' : 'L';

  // One entry from a point to a point; a turn's carries its radius.
  const auto piece = [&](float lat1, float lon1, float lat2, float lon2, float course1, float course2,
                         char letter, uint8_t code) {
    FmcMapRouteEntry& e = image[(*index)++];
    // PointEntry goes first, so that the geometry assigned below has the last word.
    PointEntry(e, plan, leg);
    e.point1Lat = lat1;
    e.point1Lon = lon1;
    e.point2Lat = lat2;
    e.point2Lon = lon2;
    e.course1 = course1;
    e.course2 = course2;
    e.turnLetter = static_cast<uint8_t>(letter);
    if (code == kPathTurnCode) e.turnRadius = radius;
    e.pathCode = e.pathCode2 = code;
  };
  piece(startLat, startLon, turnLat, turnLon, prev->trueCourseOut, heading, leg->turnDirection,
        kPathTurnCode);
  piece(turnLat, turnLon, leadLat, leadLon, heading, heading, back, kPathStraight);
  piece(leadLat, leadLon, tangentLat, tangentLon, heading, lineCourse, back, kPathTurnCode);

  *endLat = tangentLat;
  *endLon = tangentLon;
  return true;
}

bool CSFMFMC::UpdateIntercept() {
  FmcRouteUpdateState& s = routeState;
  s.interceptTimer += frameTime;
  // Between periods false only means that nothing was redrawn; the image and its count stand.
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
  // The course is entered from the leg's path point along its reciprocal, the side it arrives
  // from. The distance returned is used below as the distance along the track from the aircraft to
  // the crossing.
  if (!AVMcourseIntersect(lat, lon, track, course->pathLat, course->pathLon, Wrap360(courseIn + 180.0f),
                          &distance, nullptr) ||
      distance > kInterceptDistanceLimit)
    return false;
  // The turn from the track onto the course: right when the course lies
  // clockwise of the track.
  const float difference = Wrap180(flown->trueCourseIn - track);
  // The lead uses the tangent of half this angle, which grows without bound towards 180 degrees.
  // Wrapping handles north: track 350 and course 010 differ by +20, a right turn.
  if (std::fabs(difference) > kInterceptCourseLimit) return false;
  const char letter = difference > 0 ? 'R' : 'L';

  float speed = in.groundSpeed;
  if (speed < kHoldSpeedFloor) speed = kHoldDefaultSpeed;
  const float radius = std::fabs(AVMturnRadius(kInterceptImageBank, speed));
  // Distance from the crossing to either end of the turn. A 90-degree change with radius 2 gives
  // tan(45) * 2 = 2, so the turn begins 2 before the crossing and ends 2 beyond it along the
  // course.
  const float lead = std::fabs(std::tan(Radians(difference / 2.0f))) * radius;

  float crossLat = lat, crossLon = lon;
  AVMgcMoveF(track, distance, &crossLat, &crossLon);
  float endLat = crossLat, endLon = crossLon;
  AVMgcMoveF(courseIn, lead, &endLat, &endLon);
  float beginLat = crossLat, beginLon = crossLon;
  AVMgcMoveF(Wrap360(track + 180.0f), lead, &beginLat, &beginLon);

  FmcMapRouteEntry* image = output.routeImages[kImageIntercept];
  // The image runs backwards, from the end of the turn on the course to the aircraft, which is why
  // the courses of both entries are reciprocals.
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
