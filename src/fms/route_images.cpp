// The route image builders: one flat FmcMapRoute image per route, an entry
// per fix plus the entries of the holds and procedure turns drawn between
// fixes.
#include <cmath>
#include <cstring>
#include <string_view>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/route_image_entries.h"
#include "lib/great_circle.h"
#include "lib/turn_geometry.h"
#include "ndb/store.h"

using namespace route_images;

namespace {

// The two bits are tested together under this mask. Flags of 0x180 select the guidance's course,
// 0x100 alone selects an intercept, and 0x80 alone selects neither, though it still lets a leg end
// at its turn point further down.
constexpr uint32_t kGuidanceCourseBits = 0x180;  // legFlags bits 7 and 8: the guidance's course applies
constexpr uint32_t kInterceptBit = 0x100;

// Accepts null because a leg need not have a procedure leg; such a leg does not count as missed
// approach.
bool IsMissedLeg(const NdbProcLeg* p) { return p && p->flags[2] == 'M'; }

// Whether (lat, lon) lies ahead of the point (fromLat, fromLon) along course.
bool AheadOn(float fromLat, float fromLon, float course, float lat, float lon) {
  // The bearing between two points that nearly coincide means nothing, so below this distance the
  // point counts as not ahead.
  constexpr float kSamePointNm = 0.01f;
  if (AVMgcDistance(fromLat, fromLon, lat, lon) < kSamePointNm) return false;
  // The cosine is positive within 90 degrees either side of the course, so no signed difference is
  // needed. With course 350 and bearing 10 the difference is -340, wrapped to 20, and the point is
  // ahead.
  const float off = Wrap360(static_cast<float>(AVMgcBearing(fromLat, fromLon, lat, lon)) - course);
  return std::cos(Radians(off)) > 0.0f;
}

}  // namespace

// Walks from the plan's head until the first leg flagged as missed approach. The step limit ends
// the walk even if the list loops back on itself.
bool CSFMFMC::HasMissedApproach(const FlightPlan* plan) const {
  size_t n = 0;
  for (const FlightPlanLeg* l = planManager.Head(plan); l && l->kind != kLegEnd && n < kFplWalkLimit;
       l = planManager.Next(l), ++n)
    if (IsMissedLeg(NdbDatabase.Get(l->procLeg))) return true;
  return false;
}

// Walks the legs from first and appends entries in drawing order: for each leg any turn, procedure
// turn or intercept entries come before the leg's own entry, and holds go to BuildHoldEntries. The
// image must have room for kFmcMapRouteEntries entries. The return value is the number written;
// entries past it keep their old contents, so callers must use the count. It also updates
// routeState, so a call does more than fill the image.
int CSFMFMC::BuildRouteImage(const FlightPlan* plan, const FlightPlanLeg* first, FmcMapRouteEntry* image) {
  FmcRouteUpdateState& s = routeState;
  const uint16_t mode = in.fccPitchMode;
  // After this line and the next, the flag is 1 exactly when the pitch mode is go-around or the
  // option is set. The order matters, since the second line overrides the clearing done here.
  if (!HasMissedApproach(plan) || mode != kPitchGoAround) s.showMissedApproach = 0;
  if (mode == kPitchGoAround || s.options[kOptionShowMissed]) s.showMissedApproach = 1;
  // The option restricts turns to plans whose status is neither 0 nor 3, and only once the
  // performance values are set. Without the option turns are allowed for every plan.
  const bool turnsAllowed =
      !(s.options[kOptionTurnsActiveOnly] && (plan->status == 0 || plan->status == 3 || !s.perfValuesSet));
  // Recognised by address, so a route built into another buffer gets neither the flown fly-by arc
  // nor the hold-entry update, even if its plan is the active one.
  const bool activeImage = image == output.routeImages[kImageActive];

  int index = 0;
  // Cleared by a gap and set again by the next leg drawn, so one gap breaks the line into one leg
  // only.
  bool connected = true;
  // The previous leg in the list, whatever its kind: the loop's increment also runs on continue,
  // so after a gap this is the gap itself. It starts null even if the plan has legs before first.
  const FlightPlanLeg* prev = nullptr;
  // The entry of the previous leg's own line; null when it has none.
  FmcMapRouteEntry* prevEntry = nullptr;
  // Counted by legs, not entries: discontinuities add no entry, and a
  // damaged list must still end.
  size_t steps = 0;
  for (const FlightPlanLeg* leg = first;
       leg && leg->kind != kLegEnd && index < kFmcMapRouteEntries && steps < kFplWalkLimit;
       prev = leg, leg = planManager.Next(leg), ++steps) {
    const NdbProcLeg* proc = NdbDatabase.Get(leg->procLeg);
    // Ends the whole walk rather than skipping the leg, so anything listed after the first missed
    // approach leg is left out too.
    if (IsMissedLeg(proc) && !s.showMissedApproach) break;
    const FlightPlanLeg* next = planManager.Next(leg);
    const NdbRecord* fix = planManager.FixOf(leg);
    // With runwayTurnFlag set, the leg straight after a runway is drawn without its turn.
    const bool turns = turnsAllowed && !(prev && prev->fixKind == kNdbRunway && plan->runwayTurnFlag);
    const bool guidanceCourse = (leg->legFlags & kGuidanceCourseBits) == kGuidanceCourseBits;

    // Saved and cleared before any continue, so a gap, a hold or a head without an entry leaves
    // null for the next leg, which then cannot adjust an entry that is not its direct neighbour.
    FmcMapRouteEntry* const before = prevEntry;
    prevEntry = nullptr;
    if (leg->kind == kLegGap) {
      connected = false;
      continue;
    }
    if (leg->kind == kLegHead) {
      // The hold builder writes the holding fix itself, so a head entry here would draw it twice.
      if (next && IsHoldPath(next->pathType)) continue;
      if (!fix) continue;
      FmcMapRouteEntry& e = image[index++];
      prevEntry = &e;
      StartEntry(e, plan, leg);
      const std::string_view ident = TextView(fix->ident);
      e.fixLat = fix->latitude;
      e.fixLon = fix->longitude;
      // A runway with a computed path point is placed at that point instead of the record's own
      // coordinates.
      const bool runwayEnd = leg->fixKind == kNdbRunway && Valid(leg->pathLat);
      if (runwayEnd) {
        e.fixLat = leg->pathLat;
        e.fixLon = leg->pathLon;
      }
      CopyIdent(e.fixIdent, ident);
      // The prefix is tested first, so it decides the symbol whatever the fix kind or path type.
      if (ident.substr(0, 3) == kSpecialPrefix) {
        e.fixSymbol = s.options[kOptionPrefixSymbol] ? kSymbolPoint : kSymbolSpecial;
      } else if (leg->pathType == 22) {
        e.fixSymbol = kSymbolFix;
      } else if (leg->fixKind == kNdbRunway || leg->fixKind == '@' || leg->fixKind == '$') {
        e.fixSymbol = kSymbolPoint;
      } else if (leg->fixKind == kNdbAirport) {
        e.fixSymbol = kSymbolAirport;
      }
      // Both points fall on the runway point, which gives a line of no length; course2 still
      // carries the course out of it.
      if (runwayEnd) {
        e.point1Lat = e.point2Lat = leg->pathLat;
        e.point1Lon = e.point2Lon = leg->pathLon;
        e.course2 = leg->trueCourseOut;
      } else if (leg->pathType == kPathRoutePoint || !Valid(leg->firstLat)) {
        e.pathCode = e.pathCode2 = kPathUnconnected;
      } else {
        // turnEndLat and turnEndLon mark where this leg's line gives way to the turn onto the next
        // leg. Without turns the line runs to the path point itself.
        const bool turnPoint = turns && Valid(leg->turnEndLat);
        e.point2Lat = turnPoint ? leg->turnEndLat : leg->pathLat;
        e.point2Lon = turnPoint ? leg->turnEndLon : leg->pathLon;
        e.pathCode = e.pathCode2 = kPathStraight;
        // A leg passed while it is still flown on its intercept heading to
        // its turn point keeps that heading drawn until the turn after it.
        if (guidanceCourse && turnPoint && leg->fixKind != '@') {
          e.point1Lat = leg->firstLat;
          e.point1Lon = leg->firstLon;
          e.course1 = leg->turnBlock[3];
        }
        // A '@' fix with a course of its own keeps it even while the guidance's course applies.
        e.course2 = guidanceCourse && !(leg->fixKind == '@' && leg->trueCourseOut != kFplNone999)
                        ? leg->turnBlock[3]
                        : leg->trueCourseOut;
      }
      connected = true;
      continue;
    }

    if (IsHoldPath(leg->pathType)) {
      BuildHoldEntries(plan, leg, &index, image, activeImage);
      connected = true;
      continue;
    }
    // The procedure turn's entries come first and control then falls through, so the leg still
    // gets its own entry below. The index must be checked again because the builder may have
    // filled the image.
    if (leg->pathType == kPathTurn9) {
      BuildProcTurnEntries(plan, leg, &index, image);
      if (index >= kFmcMapRouteEntries) break;
    }

    // Path type 1 is drawn as an arc, and this extra entry is the turn that leads onto it, from
    // the previous leg's turn point to the arc's first point. Without a radius in pathValue1 the
    // turn is left out.
    if (leg->pathType == 1 && leg->pathValue1 != kFplNone1 && index < kFmcMapRouteEntries) {
      FmcMapRouteEntry& t = image[index++];
      PointEntry(t, plan, leg);
      const bool prevTurn = prev && Valid(prev->turnEndLat);
      t.point1Lat = prevTurn ? prev->turnEndLat : leg->turnEndLat;
      t.point1Lon = prevTurn ? prev->turnEndLon : leg->turnEndLon;
      t.point2Lat = leg->firstLat;
      t.point2Lon = leg->firstLon;
      t.course1 = prev ? prev->trueCourseOut : leg->trueCourseOut;
      t.course2 = leg->trueCourseIn;
      t.turnLetter = leg->arcTurnLetter;
      t.turnRadius = leg->pathValue1;
      t.pathCode = t.pathCode2 = kPathTurnCode;
    }
    if (index >= kFmcMapRouteEntries) break;

    // A leg that intercepts its course off the previous leg's course draws
    // the intercept first; its own entry then starts where that ends.
    bool intercept = false;
    float interceptLat = kFplNone999, interceptLon = kFplNone999;
    // Bit 8 must be set with bit 7 clear; with both set the guidance's course is drawn instead.
    // When the option limits turns, a leg without turns gets no intercept either.
    if (leg->pathType != 1 && (leg->legFlags & kGuidanceCourseBits) == kInterceptBit &&
        !(s.options[kOptionTurnsActiveOnly] && !turns)) {
      intercept = BuildInterceptEntries(plan, leg, prev, &index, image, &interceptLat, &interceptLon);
      if (index >= kFmcMapRouteEntries) break;
    }

    FmcMapRouteEntry& e = image[index++];
    // An arc leaves prevEntry null, so the fly-by adjustment on the next leg cannot move the arc's
    // end.
    if (leg->pathType != 1) prevEntry = &e;
    StartEntry(e, plan, leg);
    const std::string_view ident = fix ? TextView(fix->ident) : std::string_view();
    if (leg->pathType == 1) {
      // Only the arc's end is filled in; point1 keeps its no-value default.
      const bool turnPoint = leg->pathState && Valid(leg->turnEndLat);
      e.point2Lat = turnPoint ? leg->turnEndLat : leg->pathLat;
      e.point2Lon = turnPoint ? leg->turnEndLon : leg->pathLon;
      e.course1 = leg->trueCourseIn;
      e.course2 = leg->trueCourseOut;
      e.turnLetter = leg->turnDirection;
      e.pathCode = e.pathCode2 = kPathTurnCode;
      const NdbRecord* navaid = proc ? NdbDatabase.Get(proc->navaid) : nullptr;
      const NdbRecord* prevFix = prev ? planManager.FixOf(prev) : nullptr;
      // The radius comes from the first source that has one: the procedure leg's value, the leg's
      // own pathValue2, the distance from the navaid to the previous fix, and last a fixed 10.
      if (proc && proc->navaidValue2 != kFplNone999 && proc->navaidValue2 > 0) {
        e.turnRadius = proc->navaidValue2;
      } else if (leg->pathValue2 > 0) {
        e.turnRadius = leg->pathValue2;
      } else if (navaid && prevFix) {
        e.turnRadius =
            AVMgcDistance(navaid->latitude, navaid->longitude, prevFix->latitude, prevFix->longitude);
      } else {
        e.turnRadius = 10.0f;
      }
      if (leg->fixKind == '$' && s.options[kOptionConditionalSymbol] && ident == kSpecialConditional)
        e.fixSymbol = kSymbolPoint;
      else if (leg->pathType == 22)
        e.fixSymbol = kSymbolFix;
      else
        e.fixSymbol = prev && prev->kind == kLegHead ? kSymbolFirstFix : kSymbolFix;
    } else {
      // An intercept leg whose intercept cannot be drawn starts at its
      // computed start point.
      const bool startHere = turns || (leg->legFlags & kInterceptBit);
      // The start is the end of a drawn intercept if there is one, otherwise the leg's computed
      // first point when turns or the intercept bit apply or nothing precedes it, otherwise the
      // previous leg's path point, which gives a plain line from fix to fix.
      e.point1Lat = intercept ? interceptLat : startHere || !prev ? leg->firstLat : prev->pathLat;
      e.point1Lon = intercept ? interceptLon : startHere || !prev ? leg->firstLon : prev->pathLon;
      const bool turnPoint = Valid(leg->turnEndLat);
      bool usePoint = false;
      if (turns && turnPoint) {
        // The line runs on to the fix when the next leg has no turn radius and bit 7 is clear,
        // since no arc would then fill the space between turn point and fix.
        usePoint = !(next && next->pathValue1 == kFplNone1 && !(leg->legFlags & 0x80));
      }
      // An arc leg's lead-in turn starts at this turn point, so the line must end there even with
      // turns off, or the two would not meet.
      if (next && next->pathType == 1 && turnPoint) usePoint = true;
      e.point2Lat = usePoint ? leg->turnEndLat : leg->pathLat;
      e.point2Lon = usePoint ? leg->turnEndLon : leg->pathLon;
      // A turn back that joins the course only beyond the fix: a line from
      // there to the fix would run against the course, so none is drawn.
      if (intercept && AheadOn(e.point2Lat, e.point2Lon, leg->trueCourseIn, interceptLat, interceptLon)) {
        // Moving the start onto the end leaves a line of no length while the entry still carries
        // the fix. For example, on course 090 an intercept that ends 3 NM east of the fix lies
        // ahead of it and is collapsed here.
        e.point1Lat = e.point2Lat;
        e.point1Lon = e.point2Lon;
      }
      if (connected && leg->pathType != kPathRoutePoint) {
        e.pathCode = e.pathCode2 = kPathStraight;
        e.course1 = guidanceCourse ? leg->turnBlock[3] : leg->trueCourseIn;
        e.course2 = guidanceCourse ? leg->turnBlock[3] : leg->trueCourseOut;
        // A drawn intercept already leads onto the course, so no further turn radius is given with
        // it.
        e.turnRadius = turns && !intercept ? leg->pathValue1 : kFplNone1;
        e.turnLetter = leg->turnDirection;
        // The fly-by arc flown onto the leg, wider than the one built when
        // the aircraft is faster than predicted, is drawn as it is flown.
        FmcFlownTurn flown;
        // This rewrites an entry already in the image: the previous line is cut back to the arc's
        // start and this one begins at its end. The test against &e - 1 makes sure no other entry
        // lies between them, and it must come before the writes through before, which may be null.
        if (activeImage && turns && !intercept && before == &e - 1 && lateralPath->FlownFlyBy(leg, &flown)) {
          before->point2Lat = flown.startLat;
          before->point2Lon = flown.startLon;
          e.point1Lat = flown.endLat;
          e.point1Lon = flown.endLon;
          e.turnRadius = flown.radius;
        }
      } else {
        e.pathCode = e.pathCode2 = kPathUnconnected;
        e.course1 = e.course2 = kFplNone999;
        e.turnRadius = kFplNone1;
        e.turnLetter = 0;
      }
      const bool special =
          leg->pathType == 4 || leg->pathType == 6 || leg->pathType == 11 || leg->pathType == 16 ||
          ident.substr(0, 3) == kSpecialPrefix ||
          (s.options[kOptionConditionalSymbol] && leg->fixKind == '$' && ident == kSpecialConditional);
      // These legs are settled before the runway and airport tests below, so a special leg at a
      // runway keeps its special symbol. The check for an empty identifier keeps an unnamed leg
      // from being matched with the active waypoint.
      if (special) {
        if (ident.substr(0, 3) == kSpecialPrefix && s.options[kOptionPrefixSymbol])
          e.fixSymbol = kSymbolPoint;
        else
          e.fixSymbol = !ident.empty() && ident == lateralGuidance->ActiveWaypointIdent()
                            ? kSymbolSpecialActive
                            : kSymbolSpecial;
      } else if (leg->pathType == 22) {
        e.fixSymbol = kSymbolFix;
      } else if (leg->fixKind == kNdbRunway || leg->fixKind == '$') {
        e.fixSymbol = kSymbolPoint;
      } else if (leg->fixKind == kNdbAirport) {
        e.fixSymbol = kSymbolAirport;
      } else {
        e.fixSymbol = prev && prev->kind == kLegHead ? kSymbolFirstFix : kSymbolFix;
      }
    }
    e.fixLat = leg->pathLat;
    e.fixLon = leg->pathLon;
    // The placeholder is for a leg with no fix reference. A reference that finds no record leaves
    // the identifier blank instead.
    if (leg->fix.IsNull() && !fix)
      CopyIdent(e.fixIdent, kNoFixIdent);
    else
      CopyIdent(e.fixIdent, ident);
    // In any other state the altitudes keep their no-value defaults.
    if (leg->altState == 1) {
      e.altitude1 = leg->altitude;
      e.altitude2 = leg->altitude2;
      e.altitudeType = leg->altConstraintType;
      if (leg->altConstraintType == 4) {
        // Type 4 holds two altitudes in either order, so they are sorted first. With 8000 and
        // 12000, predStates[0] equal to 3 gives 8000 then 12000 and type 5; otherwise 12000 then
        // 8000 and the type stays 4.
        const float hi = std::fmax(leg->altitude, leg->altitude2),
                    lo = std::fmin(leg->altitude, leg->altitude2);
        if (leg->predStates[0] == 3) {
          e.altitude1 = lo;
          e.altitude2 = hi;
          e.altitudeType = 5;
        } else {
          e.altitude1 = hi;
          e.altitude2 = lo;
        }
      }
    }
    e.predictedTime = leg->predValues[1];
    connected = true;
  }
  return index;
}

// Appends the guidance's pattern segments, then one entry for the holding fix, advancing *index
// for each. On the active image it also updates holdEntryState, and must do so before the fix
// entry, which picks its path code from that state.
void CSFMFMC::BuildHoldEntries(const FlightPlan* plan, const FlightPlanLeg* leg, int* index,
                               FmcMapRouteEntry* image, bool activeImage) {
  FmcRouteUpdateState& s = routeState;
  const FmcHoldPattern& g = lateralPath->Hold();
  const FlightPlanLeg* head = planManager.Head(plan);
  // The entry state and the flown course and turn side are used only for a hold directly after the
  // head; a later hold takes them from its own leg.
  const bool followsHead = planManager.Prev(leg) == head;
  // 1. The pattern the guidance keeps.
  const int segments = std::min<int>(g.segmentCount, kFmcHoldSegments);
  for (int k = 0; k < segments && *index < kFmcMapRouteEntries; ++k) {
    const FmcHoldSegment& seg = g.segments[k];
    FmcMapRouteEntry& e = image[(*index)++];
    PointEntry(e, plan, leg);
    e.point1Lat = seg.lat1;
    e.point1Lon = seg.lon1;
    e.point2Lat = seg.lat2;
    e.point2Lon = seg.lon2;
    if (seg.turn) {
      e.pathCode = e.pathCode2 = kPathTurnCode;
      e.turnRadius = seg.radius;
      e.course1 = e.course2 = seg.course;
      e.turnLetter = seg.turnLetter;
    } else {
      e.pathCode = e.pathCode2 = kPathStraight;
      e.turnLetter = 'L';
    }
  }
  // 2. Hold-entry state, while the active image is built.
  if (activeImage) {
    const FlightPlanLeg* afterHead = planManager.Next(head);
    // The entry state ends once neither the head nor the leg after it is a hold.
    if (!IsHoldPath(head ? head->pathType : 0) && !(afterHead && IsHoldPath(afterHead->pathType))) {
      s.holdEntryState = 0;
    } else if (followsHead) {
      if (!pageValues.holdPageFlag) s.holdEntryState = 0;
      // Once set, the state is kept from build to build, so the entry does not change while
      // holdPageFlag stays on. With the flag off it is cleared and chosen again on each build.
      // entryFlags[0] takes precedence over entryFlags[1].
      if (s.holdEntryState == 0 && g.entryKind)
        s.holdEntryState = g.entryFlags[0] ? 3 : g.entryFlags[1] ? 2 : 1;
    }
  }
  if (*index >= kFmcMapRouteEntries) return;
  // 3. The holding fix.
  FmcMapRouteEntry& e = image[(*index)++];
  StartEntry(e, plan, leg);
  const NdbRecord* fix = planManager.FixOf(leg);
  e.fixLat = leg->pathLat;
  e.fixLon = leg->pathLon;
  if (fix) CopyIdent(e.fixIdent, TextView(fix->ident));
  const bool flown = followsHead && plan->status == kRouteActive && g.state == 3;
  float inbound;
  char letter;
  if (flown) {
    e.fixSymbol = kSymbolFirstFix;
    inbound = g.inboundCourse;
    e.course1 = g.inboundCourse;
    e.course2 = Wrap360(g.inboundCourse + 180.0f);
    letter = static_cast<char>(g.turnLetter);
  } else {
    e.fixSymbol = kSymbolFix;
    inbound = leg->trueCourseOut;
    e.course1 = leg->trueCourseOut;
    e.course2 = Wrap360(leg->trueCourseOut + 180.0f);
    letter = static_cast<char>(leg->turnDirection);
  }
  e.turnLetter = static_cast<uint8_t>(letter);
  e.turnRadius = followsHead && g.legLength != kFplNone1 ? g.legLength : leg->pathValue2;
  // State 1 is not drawn as an entry and keeps the ordinary hold code.
  const bool entering = followsHead && activeImage && (s.holdEntryState == 2 || s.holdEntryState == 3);
  if (entering && segments > 0) {
    e.pathCode = e.pathCode2 = g.entryKind == 4 ? kPathHoldEntry2 : kPathHoldEntry3;
  } else if (entering) {
    e.pathCode = e.pathCode2 = s.holdEntryState == 2 ? kPathHoldEntry2 : kPathHoldEntry3;
  } else {
    e.pathCode = e.pathCode2 = kPathHoldCode;
  }
  // 4. The far corner of the racetrack.
  float length = flown && g.legLength != kFplNone1 ? g.legLength : leg->holdValue;
  // A negative length is a leg time in seconds, turned into a distance using the speed: -60 at 240
  // knots gives 60 / 60 * 240 / 60 = 4 NM.
  if (length < 0) {
    // Holds keep a speed in this slot, while BuildRouteImage reads the same slot as a course for
    // other legs.
    float speed = leg->turnBlock[3];
    if (!(speed > kHoldSpeedFloor)) speed = kHoldDefaultSpeed;
    length = -length / 60.0f * speed / 60.0f;
  }
  const float diameter = 2.0f * e.turnRadius;
  if (entering) {
    // Without segments to follow, or for entry kind 4, the points sit on the fix; otherwise they
    // continue from the end of the last segment.
    if (g.entryKind == 4 || segments == 0) {
      e.point1Lat = e.point2Lat = e.fixLat;
      e.point1Lon = e.point2Lon = e.fixLon;
    } else {
      e.point1Lat = e.point2Lat = g.segments[segments - 1].lat2;
      e.point1Lon = e.point2Lon = g.segments[segments - 1].lon2;
    }
  } else if (e.turnRadius > 0 && Valid(e.fixLat)) {
    // The corner lies back along the inbound course by the leg length and a
    // turn diameter aside, on the turn side: behind the fix, turned toward
    // that side by the diagonal's angle off the course.
    const float d = std::sqrt(diameter * diameter + length * length);
    // With radius 1.5 and length 4 the diameter is 3, the diagonal 5 and the angle about 37
    // degrees. If back is 270, a right-hand hold puts the corner on bearing 233 and a left-hand
    // one on 307.
    const float a = std::atan2(diameter, std::fabs(length)) * 180.0f / kPi32;
    const float back = inbound + kHoldCornerOffset;
    const float bearing = Wrap360(letter == 'R' ? back - a : back + a);
    float lat = e.fixLat, lon = e.fixLon;
    AVMgcMoveF(bearing, d, &lat, &lon);
    e.point1Lat = e.point2Lat = lat;
    e.point1Lon = e.point2Lon = lon;
  }
  e.predictedTime = kFplNone1;
}

// Appends up to three entries: outbound, turn away and turn back. It may stop after any of them
// when space runs short, so the caller must read *index again rather than assume three.
void CSFMFMC::BuildProcTurnEntries(const FlightPlan* plan, const FlightPlanLeg* leg, int* index,
                                   FmcMapRouteEntry* image) {
  if (*index >= kFmcMapRouteEntries) return;
  const FlightPlanLeg* prev = planManager.Prev(leg);
  // The remainder brings the difference into -180 to 180, so courses 355 and 5 differ by 10, not
  // 350. A missing previous leg or course counts as not straight.
  const bool straight =
      prev && prev->trueCourseOut != kFplNone999 && leg->trueCourseIn != kFplNone999 &&
      std::fabs(std::remainder(prev->trueCourseOut - leg->trueCourseIn, 360.0f)) <= kStraightOnLimit;
  // 1. Outbound.
  FmcMapRouteEntry& out = image[(*index)++];
  PointEntry(out, plan, leg);
  out.fixSymbol = kSymbolPoint;
  out.point1Lat = straight || !prev ? leg->firstLat : prev->pathLat;
  out.point1Lon = straight || !prev ? leg->firstLon : prev->pathLon;
  // The outbound end is found backwards: from the turn point, pathValue3 along the reverse of the
  // inbound course. Without that distance the line has no length.
  if (leg->pathValue3 != kFplNone1 && leg->pathValue3 != kFplNone999 && Valid(leg->turnEndLat)) {
    float lat = leg->turnEndLat, lon = leg->turnEndLon;
    AVMgcMoveF(Wrap360(leg->trueCourseIn + 180.0f), leg->pathValue3, &lat, &lon);
    out.point2Lat = lat;
    out.point2Lon = lon;
  } else {
    out.point2Lat = out.point1Lat;
    out.point2Lon = out.point1Lon;
  }
  out.course1 = out.course2 = leg->trueCourseIn;
  out.turnLetter = leg->turnDirection;
  out.turnRadius = straight ? leg->pathValue1 : kFplNone1;
  out.pathCode = out.pathCode2 = kPathStraight;
  // *index already counts the outbound entry here, so past this limit the turn away and the turn
  // back are both left out.
  if (*index > kProcTurnLastIndex || *index >= kFmcMapRouteEntries) return;
  // 2. Turn away.
  const NdbProcLeg* proc = NdbDatabase.Get(leg->procLeg);
  // Adding magVar makes the course true, and the wrap keeps it in range: 350 plus 15 becomes 5.
  const float course = Wrap360((proc ? proc->course : leg->turnBlock[1]) + leg->magVar);
  FmcMapRouteEntry& away = image[(*index)++];
  PointEntry(away, plan, leg);
  // With a distance, the line starts at the turn point and runs that far along the course. Without
  // one, it runs from the leg's first point to the turn point, because the move below is then
  // zero.
  const bool distance = leg->turnBlock[0] != kFplNone1 && leg->turnBlock[0] > 0;
  away.point1Lat = distance ? leg->turnEndLat : leg->firstLat;
  away.point1Lon = distance ? leg->turnEndLon : leg->firstLon;
  away.turnRadius = distance ? leg->pathValue2 : kFplNone1;
  float lat = leg->turnEndLat, lon = leg->turnEndLon;
  if (Valid(lat)) AVMgcMoveF(course, distance ? leg->turnBlock[0] : 0.0f, &lat, &lon);
  away.point2Lat = lat;
  away.point2Lon = lon;
  away.course1 = away.course2 = course;
  // The turn away goes opposite to the turn back, which uses the leg's own letter. Any letter
  // other than 'L' gives 'L' here.
  away.turnLetter = leg->turnLetter == 'L' ? 'R' : 'L';
  away.pathCode = away.pathCode2 = kPathStraight;
  if (*index > kProcTurnLastIndex || *index >= kFmcMapRouteEntries) return;
  // 3. Turn back to the fix.
  FmcMapRouteEntry& back = image[(*index)++];
  PointEntry(back, plan, leg);
  // Starts where the turn away ended, so the two entries join; a missing turn point there carries
  // over to here.
  back.point1Lat = away.point2Lat;
  back.point1Lon = away.point2Lon;
  back.point2Lat = leg->pathLat;
  back.point2Lon = leg->pathLon;
  back.course1 = course;
  back.course2 = leg->trueCourseOut;
  back.turnLetter = leg->turnLetter;
  back.turnRadius = leg->pathValue2;
  back.pathCode = back.pathCode2 = kPathTurnCode;
}
