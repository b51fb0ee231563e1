// The lateral-offset image: the path off the route, the offset track past
// the route's fixes and the path back onto the route at the rejoin point.
#include <cmath>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/route_image_entries.h"
#include "lib/turn_geometry.h"

using namespace route_images;

namespace {

bool OffsetPath(uint8_t t) { return t == kPathCourse || t == 3 || t == kPathArc; }

bool ValidOffset(float offset) { return offset != kFplNone999 && offset != 0.0f; }

uint16_t MapBits(const FlightPlan& p) {
  return (p.mapChange1 | p.mapChange2 | p.mapChange3 | p.mapChange4) & kMapChangeBit;
}

}  // namespace

int CSFMFMC::BuildOffsetImage(const FlightPlanLeg* start, const FlightPlanLeg* end, float offset,
                              FmcMapRouteEntry* image, const FmcOffsetDefinition& entry) {
  FmcRouteUpdateState& s = routeState;
  s.rejoinLat = s.rejoinLon = kFplNone999;
  const FmcGuidanceServices* services = lateralPath->TurnGeometry();
  if (!start || !image || !services || !ValidOffset(offset)) return 0;
  const float side = offset > 0 ? 1.0f : -1.0f;
  const char toward = offset > 0 ? 'R' : 'L';
  const char away = offset > 0 ? 'L' : 'R';
  const float distance = std::fabs(offset);
  const float joinArc = kOffsetJoinAngle;
  const float joinLead = std::tan(Radians(kOffsetJoinAngle / 2.0f));
  // The radius of the turns at a leg: its own turn value, else a turn at the
  // bank the guidance gives for its speed.
  auto radiusAt = [&](const FlightPlanLeg* leg) {
    if (leg->pathValue1 > 0) return leg->pathValue1;
    const float bank = lateralGuidance->OffsetTurnBank();
    if (!(bank > 0)) return kFplNone1;
    return std::fabs(AVMturnRadius(bank, services->LegTrueAirspeed(*leg)));
  };
  int count = 0;
  auto add = [&]() -> FmcMapRouteEntry* {
    if (count >= kFmcMapRouteEntries) return nullptr;
    FmcMapRouteEntry& e = image[count++];
    BlankEntry(e, 1, nullptr);
    e.fixSymbol = kSymbolPoint;
    return &e;
  };
  // The three entries of a 45-degree change of track between the route and
  // the offset track: the turn off at (lat1, lon1), the straight and the turn
  // onto the new track ending at (lat2, lon2).
  struct Turn {
    float lat, lon, course;
  };
  auto addChange = [&](Turn from, float heading, char first, Turn to, float radius, float leadLat,
                       float leadLon) {
    FmcMapRouteEntry* a = add();
    FmcMapRouteEntry* b = add();
    FmcMapRouteEntry* c = add();
    if (!a || !b || !c) return;
    a->point1Lat = from.lat;
    a->point1Lon = from.lon;
    float lat = from.lat, lon = from.lon;
    AVMturnMove(from.course, AVMarcLength(joinArc, radius), radius, first, &lat, &lon);
    a->point2Lat = b->point1Lat = lat;
    a->point2Lon = b->point1Lon = lon;
    a->course1 = from.course;
    a->course2 = heading;
    a->turnRadius = radius;
    a->turnLetter = static_cast<uint8_t>(first);
    a->pathCode = a->pathCode2 = kPathTurnCode;
    b->point2Lat = c->point1Lat = leadLat;
    b->point2Lon = c->point1Lon = leadLon;
    b->course1 = b->course2 = heading;
    b->pathCode = b->pathCode2 = kPathStraight;
    c->point2Lat = to.lat;
    c->point2Lon = to.lon;
    c->course1 = heading;
    c->course2 = to.course;
    c->turnRadius = radius;
    c->turnLetter = static_cast<uint8_t>(first == 'L' ? 'R' : 'L');
    c->pathCode = c->pathCode2 = kPathTurnCode;
  };

  // 1. Leaving the route at the start point on the next leg's course.
  const FlightPlanLeg* next = planManager.Next(start);
  float trackLat = kFplNone999, trackLon = kFplNone999;
  if (next && next != end && next->kind != kLegEnd && ValidCourse(next->trueCourseIn) &&
      Valid(entry.startLat) && Valid(entry.startLon)) {
    const float course = next->trueCourseIn;
    const float radius = radiusAt(next);
    const float heading = Wrap360(course + side * kOffsetJoinAngle);
    if (radius > 0) {
      float turnLat = entry.startLat, turnLon = entry.startLon;
      AVMturnMove(course, AVMarcLength(joinArc, radius), radius, toward, &turnLat, &turnLon);
      float lineLat = entry.startLat, lineLon = entry.startLon;
      AVMgcMoveF(Wrap360(course + side * 90.0f), distance, &lineLat, &lineLon);
      float along = -1.0f;
      const float lead = joinLead * radius;
      if (AVMcourseIntersect(turnLat, turnLon, heading, lineLat, lineLon, course, &along, nullptr) &&
          along >= lead) {
        float leadLat = turnLat, leadLon = turnLon;
        AVMgcMoveF(heading, along - lead, &leadLat, &leadLon);
        float joinLat = leadLat, joinLon = leadLon;
        AVMturnMove(heading, AVMarcLength(joinArc, radius), radius, away, &joinLat, &joinLon);
        addChange({entry.startLat, entry.startLon, course}, heading, toward, {joinLat, joinLon, course},
                  radius, leadLat, leadLon);
        trackLat = joinLat;
        trackLon = joinLon;
      }
    }
  }

  // 2. The offset track past the fixes up to the leg before the end leg,
  // where the path turns back.
  const FlightPlanLeg* last = nullptr;  // the leg the path rejoins at
  int written = 0;
  for (const FlightPlanLeg* leg = start; leg && leg != end && leg->kind != kLegEnd;
       leg = planManager.Next(leg)) {
    const FlightPlanLeg* after = planManager.Next(leg);
    if (!after || after == end || after->kind == kLegEnd) {
      last = leg;
      break;
    }
    if (written >= kOffsetLegEntries || !(leg->kind == kLegHead || OffsetPath(leg->pathType))) break;
    if (!planManager.FixOf(leg)) continue;
    float courseIn = leg->trueCourseOut, courseOut = after->trueCourseIn;
    float lat = leg->pathLat, lon = leg->pathLon;
    if (leg->fixKind == '@') {
      courseIn = courseOut;
      lat = after->firstLat;
      lon = after->firstLon;
    }
    if (!ValidCourse(courseIn)) courseIn = courseOut;
    if (!ValidCourse(courseOut)) courseOut = courseIn;
    if (!ValidCourse(courseIn) || !Valid(lat) || !Valid(lon)) continue;
    FmcMapRouteEntry* e = add();
    if (!e) break;
    ++written;
    // Through locals: the entry's fields are packed.
    float outLat = kFplNone999, outLon = kFplNone999;
    services->OffsetFix(*leg, offset, courseIn, courseOut, lat, lon, &outLat, &outLon);
    e->point2Lat = outLat;
    e->point2Lon = outLon;
    if (leg->kind == kLegHead && Valid(leg->firstLat) && Valid(leg->firstLon)) {
      services->OffsetFix(*leg, offset, courseIn, courseOut, leg->firstLat, leg->firstLon, &outLat, &outLon);
      e->point1Lat = outLat;
      e->point1Lon = outLon;
    }
    e->pathCode = e->pathCode2 = kPathStraight;
    trackLat = e->point2Lat;
    trackLon = e->point2Lon;
  }
  if (count == 0) return 0;

  // 3. Back onto the route, ending at the end point of the leg before the
  // end leg on its course there; drawn when the track reached that leg.
  const FlightPlanLeg* rejoin = planManager.Prev(end);
  if (rejoin && Valid(rejoin->pathLat) && Valid(rejoin->pathLon)) {
    s.rejoinLat = rejoin->pathLat;
    s.rejoinLon = rejoin->pathLon;
  }
  if (last && last == rejoin && Valid(s.rejoinLat) && Valid(trackLat)) {
    const float along = ValidCourse(last->trueCourseIn) ? last->trueCourseIn : last->trueCourseOut;
    const float finalCourse = ValidCourse(last->trueCourseOut) ? last->trueCourseOut : along;
    const float radius = radiusAt(last);
    if (ValidCourse(along) && radius > 0) {
      const float heading = Wrap360(finalCourse - side * kOffsetJoinAngle);
      // Worked back from the rejoin point: where the last turn starts, then
      // the corner where the straight meets the offset track.
      float turnLat = last->pathLat, turnLon = last->pathLon;
      AVMturnMove(Wrap360(finalCourse + 180.0f), AVMarcLength(joinArc, radius), radius, away, &turnLat,
                  &turnLon);
      float onTrack = -1.0f, toTurn = -1.0f;
      const float lead = joinLead * radius;
      if (AVMcourseIntersect(trackLat, trackLon, along, turnLat, turnLon, Wrap360(heading + 180.0f), &onTrack,
                             &toTurn) &&
          onTrack >= lead && toTurn >= lead) {
        float beginLat = trackLat, beginLon = trackLon;
        AVMgcMoveF(along, onTrack - lead, &beginLat, &beginLon);
        addChange({beginLat, beginLon, along}, heading, away, {last->pathLat, last->pathLon, finalCourse},
                  radius, turnLat, turnLon);
      }
    }
  }
  return count;
}

void CSFMFMC::UpdateOffsetImage() {
  FmcRouteUpdateState& s = routeState;
  const FmcPageValues& pv = pageValues;
  const bool edited = pv.offsetEditPending && pv.offsetEdited.offset != pv.offsetActive.offset;
  const FmcOffsetDefinition& def = edited ? pv.offsetEdited : pv.offsetActive;
  output.routeImageFlags[kOffsetModified] = edited ? 1 : 0;
  auto clear = [&]() {
    if (output.routeImageCounts[kImageOffset] != 0) s.imagesChanged = 1;
    output.routeImageCounts[kImageOffset] = 0;
    s.offsetStartLeg = s.offsetEndLeg = {};
    s.rejoinLat = s.rejoinLon = kFplNone999;
  };
  if (!ValidOffset(def.offset)) {
    clear();
    s.offsetDistance = kFplNone999;  // a new offset is drawn afresh
    return;
  }

  // The plan shown on the pages; the active route through the active pilot
  // route, whose legs it copies.
  const int shown = pageManager.leftState.routeIndex == 1 || pageManager.leftState.routeIndex == 2
                        ? pageManager.leftState.routeIndex
                        : 0;
  const FlightPlan* plan = &planSet.plans[shown];
  if (shown == 0) {
    if (planSet.plans[1].status == kRouteActive)
      plan = &planSet.plans[1];
    else if (planSet.plans[2].status == kRouteActive)
      plan = &planSet.plans[2];
  }
  char startName[8] = {}, endName[8] = {};
  TextCopy(startName, TextView(def.startName));
  TextCopy(endName, TextView(def.endName));
  const bool changed = def.offset != s.offsetDistance || std::strcmp(startName, s.offsetStartName) != 0 ||
                       std::strcmp(endName, s.offsetEndName) != 0 ||
                       (MapBits(planSet.plans[shown]) | MapBits(*plan)) != 0;
  if (!changed) return;
  s.offsetDistance = def.offset;
  std::memcpy(s.offsetStartName, startName, sizeof startName);
  std::memcpy(s.offsetEndName, endName, sizeof endName);

  FlightPlanLeg* head = planManager.Head(plan);
  FlightPlanLeg* start = startName[0] ? planManager.FindLegByName(head, startName) : head;
  FlightPlanLeg* end = planManager.FindEndLeg(plan);
  if (endName[0]) {
    FlightPlanLeg* named = planManager.FindLegByName(start ? start : head, endName);
    end = named ? planManager.Next(named) : nullptr;
  }
  if (!start || !end) {
    clear();
    return;
  }
  s.offsetStartLeg = planManager.RefOf(start);
  s.offsetEndLeg = planManager.RefOf(end);
  output.routeImageCounts[kImageOffset] =
      static_cast<int16_t>(BuildOffsetImage(start, end, def.offset, output.routeImages[kImageOffset], def));
  s.imagesChanged = 1;
}
