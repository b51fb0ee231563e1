// The FMC's published block: start values, the update of every running frame,
// the no-value markers of a failed or stopped FMC, and the lateral offset of
// published points.
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "exec/fixed_text.h"
#include "exec/shell_settings.h"
#include "fms/csfmfmc.h"
#include "fms/fmc_output_rules.h"
#include "lib/air_data.h"
#include "lib/great_circle.h"
#include "ndb/magvar.h"
#include "ndb/store.h"

namespace {

// A null record counts as having no position, so callers may pass a lookup result unchecked. The
// latitude alone decides, and either of two markers in it means there is no position.
bool HasPosition(const NdbRecord* r) {
  return r && r->latitude != kFplNone999 && r->latitude != kNdbMissingPosition;
}

// Fields of the packed block are written through their address only.
template <class T>
void FillAt(void* at, size_t count, T value) {
  // The count is in elements, not bytes. Copying bytes lets the target sit at an unaligned address
  // inside the packed block, where a store through a typed pointer would not be allowed.
  for (size_t i = 0; i < count; ++i)
    std::memcpy(static_cast<uint8_t*>(at) + i * sizeof value, &value, sizeof value);
}
// The value is cast to the array's own element type before the copy. Without that, FillAt would
// take its size and stride from the constant's type and could write past a narrower array. The
// field must be an array, because its length comes from sizeof.
#define FILL(field, value)                                                 \
  FillAt(static_cast<void*>(&(field)), sizeof(field) / sizeof((field)[0]), \
         static_cast<std::remove_cvref_t<decltype((field)[0])>>(value))

struct LatLon {
  float lat;
  float lon;
};

// fmod keeps the sign of its input, so a negative remainder needs one more turn: -10 stays -10 and
// becomes 350, while 370 becomes 10.
float Wrap360(float course) {
  course = std::fmod(course, 360.0f);
  return course < 0 ? course + 360.0f : course;
}

// A leg distance that the alert test counts.
bool ValidDistance(float d) { return d >= 0 && d < kFmcLegDistanceLimit; }

}  // namespace

// Sets only the fields listed here and leaves the rest of the block as it is; ClearOutputs covers
// far more of it.
void CSFMFMC::InitOutputs() {
  // A negative start means no take-off roll has been timed yet, and UpdateOutputs then publishes
  // -1 as the elapsed time.
  elapsedStart = -1;
  output.displayWordA = -1;
  departureFlapSchedule = 1;
  output.originLat = output.originLon = kFplNone999;
  FILL(output.guidance52902, kFplNone999);
  output.refRunwayLat = output.refRunwayLon = kFplNone999;
  output.activeWptLat = output.activeWptLon = kFplNone999;
  output.fmcLat = output.fmcLon = kFplNone999;
  output.fmcLatD = output.fmcLonD = -999.0;
  output.page58Settings = FmcPage58Settings{{0.0f, 0.0f, 1.3f}, {1, 300, 100, 100}};
}

// Writes markers into the published block only. Working members such as elapsedStart,
// flapsRetracting and prevActiveLegDistance keep their values. The marker differs by field because
// zero is a legal latitude, altitude or deviation and could not say "no value" there.
void CSFMFMC::ClearOutputs() {
  FmcOutputBlock& o = output;
  o.timeHhmm = kFmcNoTime;
  o.elapsedTime = -1;
  o.displayValueA = kFplNone999;
  o.displayValueB = kFplNone1;
  o.displayWordA = -1;
  o.fmcRunning = 0;
  o.displayWordB = 0;
  o.displayFlagA = 0;
  FILL(o.mapCentreLat, -999.0);
  FILL(o.mapCentreLon, -999.0);
  FILL(o.displayFlags, 0);
  FILL(o.displayFlagsB, 0);
  FILL(o.routeImageCounts, 0);
  FILL(o.routeImageFlags, 0);
  FILL(o.displayFlagsC, 0);
  o.rangeToAltitude = kFplNone1;
  FILL(o.guidance52726, kFplNone1);
  FILL(o.guidanceFlags52734, 0);
  FILL(o.guidance52738, kFplNone999);
  o.guidanceWord52766 = 0;
  o.refSpeed = kFplNone999;
  o.minSpeedB = kFplNone999;
  o.rotationSpeed = -999;
  o.v2Entry = o.v1Entry = -999;
  o.minSpeedA = kFplNone999;
  o.takeoffTrim = 0;
  FILL(o.speedMarkCodes, 0);
  FILL(o.speedMarkSpeeds, kFplNone999);
  FILL(o.perfSpeeds, -999);
  o.originLat = o.originLon = o.originMagVar = kFplNone999;
  FILL(o.guidance52902, kFplNone999);
  o.refRunwayLat = o.refRunwayLon = o.refRunwayValue2 = kFplNone999;
  o.positionWord = 0;
  o.irsPositionSet = 0;
  o.positionFlag52927 = 0;
  o.irsLatitude = o.irsLongitude = kFplNone999;
  FILL(o.irsHeadingSet, 0);
  o.irsHeading = kFplNone999;
  FILL(o.guidanceFlags52943, 0);
  FILL(o.guidanceWords52946, 0);
  o.guidanceFlag52954 = 0;
  o.vnavThrustModeRequest = o.vnavPitchModeRequest = 0;
  o.vnavValid = o.vnavVerticalSpeedValid = o.lnavEngaged = 0;
  o.vnavTargetSpeed = kFplNone999;
  o.vnavVerticalSpeed = kFplNone99999;
  o.lnavSteeringCommand = 0;
  FILL(o.autoflightFlags53541, 0);
  o.autoflight53543 = 0;
  o.vnavDeviationValid = 0;
  o.vnavDeviation = kFplNone99999;
  o.vnavPhaseOut = o.vnavCaptureState = 0;
  o.vnavAnnunciation = 0;
  o.fmcLat = o.fmcLon = kFplNone999;
  o.fmcLatD = o.fmcLonD = -999.0;
  o.magneticVariation = kFplNone999;
  o.envValueOut = kFplNone999;
  o.refElevation = kFplNone10000;
  o.refElevationSet = 0;
  o.reductionCrossed = 0;
  o.fmcMessage = 0;
  // Ending the string at its first character is enough to empty it; the bytes behind it keep their
  // old content.
  o.activeWaypointName[0] = 0;
  o.activeWaypointDistance = kFplNone1;
  o.activeWaypointTime = -1;
  FILL(o.activeLegCourses, kFplNone999);
  o.predPoint0Lat = o.predPoint0Lon = kFplNone999;
  o.predPoint0Value = kFplNone10000;
  o.predPoint1Lat = o.predPoint1Lon = kFplNone999;
  o.predPoint8Lat = o.predPoint8Lon = kFplNone999;
  o.predKind2Lat = o.predKind2Lon = kFplNone999;
  o.predKind1Lat = o.predKind1Lon = kFplNone999;
  o.guidanceFlag54677 = o.guidanceFlag54710 = 0;
  o.guidance54743 = 0;
  FILL(o.guidance54744, kFplNone1);
  FILL(o.guidance54752, kFplNone999);
  o.guidance54760 = 0;
  o.guidance54761 = 0;
  o.crossTrackValid = 0;
  o.crossTrackError = kFplNone99999;
  o.activeWptValid = 0;
  o.activeWptLat = o.activeWptLon = kFplNone999;
  o.activeLegMagCourse = o.activeWptMagVar = kFplNone999;
  o.activeWptAltitude = kFplNone10000;
  o.activeWptSpeed = kFplNone999;
  o.activeWptPredValue = kFplNone99999;
  o.activeLegDistance = kFplNone1;
  o.thrustModeSelected = o.thrustModeActive = o.climbSubMode = o.guidanceFlag54806 = 0;
  o.thrustRefTemperature = kFplNone99999;
  o.guidance54930 = o.guidance54935 = o.guidance54940 = kFplNone999;
  o.guidance54934 = o.guidance54939 = o.guidance54944 = 0;
  FILL(o.guidance54945, kFplNone999);
  FILL(o.guidance54977to54985, kFplNone10000);
  o.vnavTargetAltitude = o.vnavCruiseAltitude = kFplNone10000;
  o.guidanceFlag54997 = o.guidanceFlag54998 = o.waypointAlert = o.guidanceFlag55000 = 0;
}

// The order of the blocks matters. The reference runway is written before the elevation test reads
// it, and flapsRetracting is settled before SpeedMarks picks its column. Several steps compare
// with the previous frame, so this is meant to run once per frame.
void CSFMFMC::UpdateOutputs() {
  FmcOutputBlock& o = output;
  FlightPlan& plan = planSet.plans[0];
  o.displayWordB = 0;
  // The lamp of an active lateral offset joins here with lateral guidance.

  // Elapsed time, whole minutes since the take-off roll began; over midnight
  // it keeps counting.
  const int t = clock.hour * 60 + clock.minute;
  const float aeroSpeed = in.calibratedAirspeed;  // calibrated airspeed, kt
  // The start is rewritten on each frame spent slow on the ground, so it freezes at the last such
  // minute when the aircraft accelerates. Slowing down again after landing restarts the count from
  // zero.
  if (aeroSpeed < kFmcTaxiSpeed && onGround) elapsedStart = t;
  if (elapsedStart < 0) {
    o.elapsedTime = -1;
  } else {
    // Clock times are minutes of the day, so passing midnight makes the difference negative. A
    // start at 23:50 (1430) read at 00:10 (10) gives -1420, and adding a day's 1440 gives 20.
    const int minutes = t - elapsedStart;
    o.elapsedTime = static_cast<int16_t>(minutes < 0 ? minutes + kFmcMinutesPerDay : minutes);
  }

  o.envValueOut = in.envIsaDeviation;
  o.pageValueOut = weightEntry.weight;
  // The performance initialisation's transition altitude, its default until one is keyed.
  o.transitionAltitude = pageValues.transitionAltitude;

  // Origin.
  if (const NdbAirport* origin = NdbDatabase.Get(plan.origin)) {
    o.originLat = origin->latitude;
    o.originLon = origin->longitude;
    o.originMagVar = NDBmagVar(origin->latitude, origin->longitude);
  } else {
    // Without an origin record the position is marked as missing, but the variation still gets a
    // usable default from the shell settings.
    o.originLat = o.originLon = kFplNone999;
    o.originMagVar = ShellOptions.defaultMagVar;
  }

  // Reference runway.
  const NdbRunway* runway = nullptr;
  // The departure runway is the reference until the route fraction is passed, and also whenever
  // the aircraft is on the ground. If that lookup is skipped or finds nothing, the arrival runway
  // takes its place.
  if (!pastRouteFraction || onGround) runway = NdbDatabase.Get(plan.depRunway);
  if (!runway) runway = NdbDatabase.Get(plan.arrivalRunway);
  // The unary plus reads the field into a plain value, so the conditional yields a copy and does
  // not refer to the record's storage.
  o.refRunwayLat = runway ? +runway->latitude : kFplNone999;
  o.refRunwayLon = runway ? +runway->longitude : kFplNone999;
  o.refRunwayValue2 = runway ? +runway->course : kFplNone999;
  FILL(o.guidance52902, kFplNone999);
  // Only the latitude gets its marker here. When no waypoint qualifies below, the other active
  // waypoint fields keep their last values, so activeWptValid has to be checked before they are
  // used.
  o.activeWptLat = kFplNone999;

  // Active waypoint.
  o.activeWptValid = 0;
  FlightPlanLeg* head = planManager.Head(&plan);
  FlightPlanLeg* first = planManager.Next(head);
  // A gap at the front of the plan is stepped over once, so the leg behind it becomes the active
  // one.
  FlightPlanLeg* active = first && first->kind == kLegGap ? planManager.Next(first) : first;
  const NdbRecord* activeFix = planManager.FixOf(active);
  if (planManager.CountLegs(&plan) > 1 && !onGround && active && active->kind != kLegEnd && activeFix) {
    o.activeWptValid = 1;
    // The end of the turn is preferred to the fix itself. Its latitude alone tells whether both
    // turn coordinates are set.
    float lat = active->turnEndLat != kFplNone999 ? +active->turnEndLat : +activeFix->latitude;
    float lon = active->turnEndLat != kFplNone999 ? +active->turnEndLon : +activeFix->longitude;
    // Moves lat and lon in place, at a fixed angle to the outbound course. The variation below is
    // therefore taken at the moved point, not at the fix.
    AVMgcMoveF(Wrap360(active->trueCourseOut + kFmcActiveWptTurnAngle), kFmcActiveWptMove, &lat, &lon);
    o.activeWptLat = lat;
    o.activeWptLon = lon;
    o.activeWptMagVar = NDBmagVar(lat, lon);
    // Magnetic course is true course minus variation. The difference can leave the compass range:
    // course 5 with variation 10 gives -5, which wraps to 355.
    o.activeLegMagCourse = Wrap360(active->trueCourseOut - o.activeWptMagVar);
    o.activeLegDistance = active->distance;
    // An altitude at or below the floor is treated like a missing one, and the present altitude is
    // published instead.
    o.activeWptAltitude = active->altitude != kFplNone10000 && active->altitude > kFmcAltitudeFloor
                              ? +active->altitude
                              : +latched.envAltitude;
    // One field holds both kinds of speed. A value below the Mach limit is taken as a Mach number
    // and converted to calibrated airspeed at the present altitude; a larger one is already in
    // knots. Without a usable speed the present airspeed stands in.
    if (active->speed != kFplNone999 && active->speed > kFmcSpeedFloor)
      o.activeWptSpeed = active->speed < kFmcMachLimit
                             ? AVMmachToCas(active->speed, latched.envAltitude, in.iosTempDeviation)
                             : +active->speed;
    else
      o.activeWptSpeed = aeroSpeed;
    o.activeWptPredValue = active->predValue != kFplNone99999 ? +active->predValue : +in.sensedWeight;
  }

  // Waypoint alert: one frame when the first leg's distance crosses the alert distance.
  o.waypointAlert = 0;
  // This looks at the first leg, not the active one, so a gap at the front is not skipped here.
  const float firstDistance = first ? +first->distance : kFplNone1;
  // The alert needs last frame's distance above the threshold and this frame's at or below it,
  // which makes it a single pulse. A frame with a restored snapshot is left out, since its
  // distance may jump across the threshold without any flight.
  if (!in.snapRestored && !onGround && first && planManager.FixOf(first) && ValidDistance(firstDistance) &&
      firstDistance <= kFmcWaypointAlertDistance && prevActiveLegDistance > kFmcWaypointAlertDistance)
    o.waypointAlert = 1;
  // Stored even when the alert was suppressed. After a restore, the next frame then compares with
  // the restored distance and does not report a crossing that was never flown.
  prevActiveLegDistance = firstDistance;

  // Reference elevation.
  const NdbAirport* origin = NdbDatabase.Get(plan.origin);
  const NdbAirport* arrival = NdbDatabase.Get(plan.arrivalAirport);
  // The elevation is sent on events, not continuously: when the route fraction flag changes, on a
  // reposition, or when the arrival's elevation differs from the value last published, which
  // refElevation still holds at this point.
  const bool elevationDue =
      pastRouteFraction != pastRouteFractionPrev || (in.iosReposition && o.refRunwayLat != kFplNone999) ||
      in.iosReposition2 ||
      ((onGround || pastRouteFraction) && arrival && arrival->elevation != o.refElevation);
  // Lowered on each pass, so the flag marks just the frames in which a new elevation was written.
  o.refElevationSet = 0;
  if (elevationDue && !in.iosReset) {
    const NdbAirport* source = pastRouteFraction ? arrival : origin;
    o.refElevation = source ? +source->elevation : +ShellOptions.defaultElevation;
    o.refElevationSet = 1;
  }

  // Landing elevation.
  const NdbRunway* depRunway = NdbDatabase.Get(plan.depRunway);
  const NdbRunway* arrRunway = NdbDatabase.Get(plan.arrivalRunway);
  const NdbAirport* destination = NdbDatabase.Get(plan.destination);
  // The runway's own elevation is preferred, then the airport's, then the marker. The destination
  // below follows the same order.
  const float depElevation = depRunway ? +depRunway->elevation : origin ? +origin->elevation : kFplNone10000;
  const float destElevation = arrRunway     ? +arrRunway->elevation
                              : destination ? +destination->elevation
                                            : kFplNone10000;
  const float planValue = plan.distanceRemaining;
  float depLat = kFplNone999, depLon = kFplNone999;
  if (depRunway) {
    depLat = depRunway->latitude;
    depLon = depRunway->longitude;
  } else if (origin) {
    depLat = origin->latitude;
    depLon = origin->longitude;
  }
  // With no departure position the distance becomes a marker, and the test for a non-negative
  // distance below is there to keep such a value from counting as far away.
  const float fromDeparture =
      depLat != kFplNone999 ? AVMgcDistance(in.latitude, in.longitude, depLat, depLon) : kFplNone1;
  const bool destinationCounts =
      pastRouteFraction ||
      (planValue > kFmcLandingValueFloor && fromDeparture >= 0 && fromDeparture > kFmcDepartureRadius);
  // The destination's elevation is used once it counts and is known. Before the route fraction is
  // passed, the departure's is the fallback, which suits a return to the field. After it, an
  // unknown destination yields the marker, not the departure's elevation.
  if (destinationCounts && destElevation != kFplNone10000)
    o.landingElevation = destElevation;
  else if (!pastRouteFraction && depElevation != kFplNone10000)
    o.landingElevation = depElevation;
  else
    o.landingElevation = kFplNone10000;

  // Prediction points of the active plan, each moved by the route offset.
  auto entryLeg = [&](int k) { return planManager.Leg(plan.predictions[k].leg); };
  auto pathOk = [](const FlightPlanLeg* leg) { return leg && leg->pathType != kPathRoutePoint; };
  // Works on a copy, so the offset moves the published point and leaves the plan's prediction
  // table untouched.
  auto point = [&](const FlightPlanLeg* leg, int k) {
    LatLon q{plan.predictions[k].value8, plan.predictions[k].value12};
    OffsetPoint(leg, &q.lat, &q.lon);
    return q;
  };
  const FlightPlanLeg* leg0 = entryLeg(0);
  if (pathOk(leg0)) {
    const LatLon q = point(leg0, 0);
    o.predPoint0Lat = q.lat;
    o.predPoint0Lon = q.lon;
    o.predPoint0Value = plan.predictions[0].value16;
  } else {
    o.predPoint0Lat = o.predPoint0Lon = kFplNone999;
    o.predPoint0Value = kFplNone10000;
  }
  const FlightPlanLeg* leg8 = entryLeg(8);
  // The leg of entry 8 serves as a gate for the points below as well as for its own; point 0 does
  // not depend on it.
  const bool entry8 = leg8 && leg8->kind != kLegEnd;
  const FlightPlanLeg* leg1 = entryLeg(1);
  const FmcVerticalPath path = verticalGuidance->Path();
  // There are three outcomes. The point is written, or it is cleared, or it keeps its last
  // position. The last happens when the inner test fails, and also in the other branch while
  // descendNow is set.
  if (entry8 && plan.flags140 == 0 && pathOk(leg1)) {
    if (plan.predictions[1].value8 != kFplNone999 && (flightPhase <= 4 || path.pitchMode == kFmcPathSpeed)) {
      const LatLon q = point(leg1, 1);
      o.predPoint1Lat = q.lat;
      o.predPoint1Lon = q.lon;
    }
  } else if (!pageManager.services.DescentValues().descendNow) {
    // An early descent that EXEC has just started keeps its top of descent.
    o.predPoint1Lat = o.predPoint1Lon = kFplNone999;
  }
  if (flightPhase <= 8 && entry8 && pathOk(leg8)) {
    const LatLon q = point(leg8, 8);
    o.predPoint8Lat = q.lat;
    o.predPoint8Lon = q.lon;
  } else {
    o.predPoint8Lat = o.predPoint8Lon = kFplNone999;
  }
  // Cleared before the search, so that finding no match leaves markers and not last frame's
  // points.
  o.predKind1Lat = o.predKind1Lon = o.predKind2Lat = o.predKind2Lon = kFplNone999;
  const float resultsAltitude = plan.results[kFmcResultsAltitude];
  if (plan.predictionsValid && entry8 && plan.flags140 == 0 && resultsAltitude != kFplNone10000) {
    bool kind1Found = false;
    for (int k = 1; k < static_cast<int>(kFplPredictionEntries); ++k) {
      const FlightPlanLeg* leg = entryLeg(k);
      if (!leg || leg->kind == kLegGap || leg->kind == kLegEnd) continue;
      const uint8_t kind = plan.predictions[k].pointKind;
      // Only the first entry of kind 1 is considered. The flag is set before the path check, so if
      // that entry's path is unsuitable, no later one replaces it.
      if (kind == 1 && !kind1Found) {
        kind1Found = true;
        if (pathOk(leg)) {
          const LatLon q = point(leg, k);
          o.predKind1Lat = q.lat;
          o.predKind1Lon = q.lon;
        }
      } else if (kind == 2 && plan.predictions[k].value16 > resultsAltitude && pathOk(leg)) {
        // There is no found flag for kind 2, so a later match overwrites an earlier one and the
        // last entry above the results altitude is published.
        const LatLon q = point(leg, k);
        o.predKind2Lat = q.lat;
        o.predKind2Lon = q.lon;
      }
    }
  }

  // Vertical deviation from the descent path: none on the glideslope nor
  // while the speed is flown on pitch; level in a capture or hold.
  if (path.deviationFlag && in.fccPitchMode != kFmcFccGlideslope && path.pathState != kFmcPathSpeed) {
    o.vnavDeviationValid = 1;
    // Capture reads as exactly on path. In the descent state a deviation under the floor is also
    // shown as zero; otherwise the raw value goes out.
    if (path.pathState == kFmcPathCapture)
      o.vnavDeviation = 0;
    else if (path.pathState == kFmcPathDescent && path.deviation < kFmcDeviationFloor)
      o.vnavDeviation = 0;
    else
      o.vnavDeviation = path.deviation;
  } else {
    o.vnavDeviationValid = 0;
    o.vnavDeviation = kFplNone99999;
  }

  // Range to the nearer of the selected altitude and the cruise altitude
  // vertical guidance climbs to.
  const int32_t cruiseAltitude = pageManager.services.PerfInit().cruiseAltitude;
  // The cruise altitude wins only when vertical guidance aims at it, it has been entered (-10000
  // means not), and it lies below the selected one. With 37000 selected and a cruise altitude of
  // 35000, the target is 35000.
  const float target = path.cruiseTarget && cruiseAltitude != -10000 && cruiseAltitude < latched.fccValue
                           ? static_cast<float>(cruiseAltitude)
                           : +latched.fccValue;
  const float verticalSpeed = in.verticalSpeed;  // ft/min
  const float climb = target - latched.envAltitude;
  o.rangeToAltitude = kFplNone1;
  // Near level flight the division below would give huge or undefined ranges, and close to the
  // target the range means little. Both cases leave the marker in place.
  if (verticalSpeed != kFplNone999 && std::fabs(verticalSpeed) > kFmcLevelFlightRate &&
      std::fabs(climb) > kFmcAltitudeBand) {
    const float groundSpeed = in.groundSpeed;  // kt
    // Feet divided by feet per minute gives minutes, and knots times minutes over 60 gives
    // nautical miles: 300 kt with 2000 ft to climb at 1000 ft/min gives 10. Moving away from the
    // target makes the result negative.
    const float range = groundSpeed * climb / verticalSpeed / kFmcMinutesPerHour;
    if (range > kFmcRangeFloor) o.rangeToAltitude = range;
  }

  // Flap schedule.
  const float h = static_cast<float>(in.flapHandle);
  const float p = flapHandlePrev;
  // Holding or extending the flaps on the ground selects the departure schedule, and extending
  // them in the air drops it. Retracting leaves the choice as it was in both cases.
  if (h >= p && onGround)
    departureFlapSchedule = 1;
  else if (h > p)
    departureFlapSchedule = 0;
  // Being on the ground arms the retraction state for the next take-off. In the air it lasts
  // through stepwise retraction and ends when the lever reaches zero from above the floor, or on
  // any extension. Going from 5 to 1 keeps it; going from 1 to 5 ends it.
  if (onGround)
    flapsRetracting = 1;
  else if ((h == 0 && p > kFmcRetractionFloor) || h > p)
    flapsRetracting = 0;
  // Must follow both lever tests above, which need the previous frame's position.
  flapHandlePrev = h;

  const FmcReferenceSpeeds speeds = performance->ReferenceSpeeds();
  SpeedMarks(speeds);

  // The performance object's reference speeds; the last, the flaps-up
  // manoeuvre speed, also as a float.
  static_assert(sizeof o.perfSpeeds == sizeof speeds);
  // A byte copy, because the block is packed. The size check above catches a change in the number
  // or width of the speeds, but not in their order.
  std::memcpy(static_cast<void*>(&o.perfSpeeds), speeds.data(), sizeof o.perfSpeeds);
  o.refSpeed = static_cast<float>(speeds[kFmcReferenceSpeeds - 1]);

  // Ground arm: on the ground with the performance initialisation complete
  // the autothrottle may stay armed (and hold its switch) for the take-off.
  o.guidanceFlag55000 = onGround && plan.perfReady ? 1 : 0;

  // The take-off and approach flaps the pages hold, for the lever models
  // and the displays.
  o.takeoffFlap = static_cast<int8_t>(pageValues.perfEntries.takeoffFlap);
  o.landingFlap = static_cast<int8_t>(pageValues.approachFlaps);

  // The approach reference speed chosen (the REF bug) and the MSG lamp of
  // either CDU, for the displays.
  const CduApproachSpeeds approach = pageManager.services.ApproachSpeeds();
  o.approachRefSpeed = kFplNone999;
  // The first chosen speed ends the search even when its value is -999; the marker then stays and
  // later entries are not tried.
  for (int k = 0; k < 3; ++k) {
    if (approach.selected[k] != kFmcApproachSpeedChosen) continue;
    if (approach.speeds[k] != -999) o.approachRefSpeed = static_cast<float>(approach.speeds[k]);
    break;
  }
  // The right CDU's lamp counts only when the option for two CDUs is set.
  o.fmcMessage =
      (leftCdu.lamps & kLampMessage) || (options.dualCdu && (rightCdu.lamps & kLampMessage)) ? 1 : 0;

  o.arrivalSide = pastRouteFraction != 0;
  TextCopy(o.depRunwayName, depRunway ? depRunway->name : "");
  TextCopy(o.arrRunwayName, arrRunway ? arrRunway->name : "");
  TextCopy(o.arrAirportIdent, arrival ? arrival->ident : "");

  o.vnavFlagOut = verticalGuidance->DisplayFlag() ? 1 : 0;
  // This method only clears the flag. It survives just while a touchdown event is reported on the
  // ground.
  if (!(onGround && in.touchdownEvent)) o.groundSpeedFlag = 0;
}

// The flap manoeuvre speeds around the lever's detent: the flaps-up speed
// always, then the next settings' speeds, which differ while the flaps
// are being retracted (after take-off) from while they are extended.
void CSFMFMC::SpeedMarks(const FmcReferenceSpeeds& speeds) {
  FmcOutputBlock& o = output;
  using Codes = std::array<uint8_t, 3>;
  struct Row {
    Codes retracting, extending;
  };
  // Rows are matched by index with kFmcSpeedMarkDetent, so the two tables must change together.
  // Code 0 means an unused mark.
  static constexpr Row kRows[kFmcSpeedMarkDetents] = {
      {{7, 0, 0}, {7, 0, 0}}, {{7, 4, 6}, {7, 4, 6}}, {{7, 1, 2}, {7, 2, 4}}, {{7, 1, 2}, {7, 1, 3}},
      {{7, 1, 0}, {7, 1, 2}}, {{7, 1, 0}, {7, 1, 8}}, {{7, 0, 0}, {7, 1, 0}}};
  static constexpr Codes kOtherDetent = {7, 0, 0};
  // At or above the flap ceiling these zeros remain, and all three marks are published as empty.
  Codes codes = {0, 0, 0};
  if (latched.envAltitude < kFmcFlapSpeedCeiling) {
    const int32_t h = in.flapHandle;
    codes = kOtherDetent;
    for (int d = 0; d < kFmcSpeedMarkDetents; ++d) {
      // The first detent also takes any lever value below it; the others need an exact match. A
      // lever position found in no row keeps just the flaps-up mark.
      if (d == 0 ? h <= kFmcSpeedMarkDetent[0] : h == kFmcSpeedMarkDetent[d]) {
        codes = flapsRetracting ? kRows[d].retracting : kRows[d].extending;
        break;
      }
    }
  }
  // Code k names the k-th of the eight manoeuvre speeds (the last of the
  // reference speeds), but code 1 names the first and code 8 the second.
  constexpr size_t kFirstManeuver = kFmcReferenceSpeeds - 8;
  for (size_t i = 0; i < codes.size(); ++i) {
    // For codes 7, 1, 3 the indexes are 7, 0 and 3, counted from the first manoeuvre speed. Code 0
    // also yields index 0, but the next line replaces its speed with the marker.
    const int k = codes[i] == 1 ? 0 : codes[i] == 8 ? 1 : codes[i];
    const float speed = codes[i] == 0 ? kFplNone999 : static_cast<float>(speeds[kFirstManeuver + k]);
    o.speedMarkCodes[i] = codes[i];
    o.speedMarkSpeeds[i] = speed;
  }
}

// Moves the point in place, or leaves it unchanged when there is no fix position, no active
// offset, or the course does not continue through the leg. Callers therefore need no check of
// their own.
void CSFMFMC::OffsetPoint(const FlightPlanLeg* leg, float* lat, float* lon) {
  const NdbRecord* fix = planManager.FixOf(leg);
  if (!lat || !lon || !HasPosition(fix)) return;
  const RouteOffset* route = pageManager.services.routeOffset;
  const float offset = pageManager.services.RouteOffsetValue();
  if (!route || offset == 0 || offset == kPageNoOffset || !route->CourseContinues(*this, *leg)) return;
  // The bearing runs from the point towards the leg's fix, which gives the direction of the track
  // that the offset is measured from.
  float bearing = AVMgcBearing(*lat, *lon, fix->latitude, fix->longitude);
  // The sign of the offset picks the side: negative turns left of the track, positive right.
  bearing = Wrap360(offset < 0 ? bearing - kFmcOffsetAngle : bearing + kFmcOffsetAngle);
  // The side is already in the bearing, so the distance must be positive; a signed one would move
  // the point back to the wrong side.
  AVMgcMoveF(bearing, std::fabs(offset), lat, lon);
}
