// The VHF navigation receivers' output stage: reception by line of sight,
// localizer and glideslope, VOR bearing and deviation, the overhead cone
// and the DME.
#include <algorithm>
#include <cmath>

#include "exec/fixed_text.h"
#include "lib/angles.h"
#include "lib/great_circle.h"
#include "sim/csnvvhf.h"
#include "sim/nav_sensor_constants.h"

namespace {

// The two marker values are whole numbers that a float holds exactly, so comparing with != is
// reliable.
bool Known(float v) { return v != -999.0f && v != -888.0f; }
// Positions use -200 as their second marker, outside any latitude or longitude, where courses use
// -888.
bool KnownPosition(float v) { return v != -999.0f && v != -200.0f; }

}  // namespace

// Sets everything to "no reception" first and then fills in what the receiver can pick up.
// ilsTuned is read but not set here, so it must be current before the call. coneTimer carries over
// from one call to the next.
void CSNVVHF::ComputeOutputs(const VhfStation& s) {
  Output& o = output;
  const Parameters& p = parameters;
  o.valid = 1;
  // navStatus goes from 1 to 2 once the station is in range. A localizer then makes it 4 outside
  // its coverage or 5 inside; the VOR branch leaves it alone.
  o.navStatus = 1;
  o.glideslopeStatus = 1;
  o.ident[0] = '\0';
  o.frequency = s.frequency;
  o.bearing = -888.0f;
  o.selectedCourse = in.selectedCourse;
  o.localizerCourse = s.localizerCourse;
  if (Known(s.trueCourse)) {
    o.trueCourse = s.trueCourse;
  } else if (Known(s.localizerCourse)) {
    // Magnetic course plus variation gives the true course: 268 with 3 gives 271. The sum may pass
    // 360 and is wrapped only where the deviation is computed.
    o.trueCourse = s.localizerCourse + s.magVar;
  } else {
    o.trueCourse = s.trueCourse;
  }
  o.deviation = -88888.0f;
  o.dmeDistance = -2.0f;
  o.stationDistance = -2.0f;
  o.glideslopeDeviation = -88888.0f;
  for (char& c : o.stationClass) c = '\0';
  o.toFrom = 0;
  o.stationMagVar = s.magVar;

  double height = in.heightAboveGround;
  // A zero in either coordinate counts as not set.
  const bool referenceSet = in.referenceLatitude != 0.0 && in.referenceLongitude != 0.0;
  bool referenceHeight = true;
  if (o.ilsTuned && referenceSet &&
      AVMgcDistance(in.referenceLatitude, in.referenceLongitude, in.latitude, in.longitude) <=
          p.glideslopeRange) {
    height = in.altitude - in.referenceElevation;
  } else if (s.elevation != -10000.0f) {
    height = in.altitude - s.elevation;
  } else {
    referenceHeight = false;
  }
  // Keeps a negative height out of the square root below, which would yield NaN.
  height = std::max(height, 0.0);
  // The glide path is fixed to its runway: its height is measured from the
  // runway's elevation whenever the database knows it, never from the ground
  // under the aircraft.
  double pathHeight = height;
  bool pathKnown = referenceHeight;
  if (s.runwayElevation != -10000.0f) {
    pathHeight = std::max(in.altitude - s.runwayElevation, 0.0);
    pathKnown = true;
  }
  // Range grows with the square root of height, so four times the height doubles it, but it never
  // drops below minRange.
  const double range = std::max(kNavLineOfSightFactor * std::sqrt(height), p.minRange);

  const bool station = ils || bearingStation;
  const double d =
      s.latitude != -999.0f ? AVMgcDistance(s.latitude, s.longitude, in.latitude, in.longitude) : 0.0;
  // The latitude is tested again because an unknown position leaves d at 0, which would pass as in
  // range.
  if (s.latitude != -999.0f && d <= range && station) {
    o.navStatus = o.glideslopeStatus = 2;
    o.stationDistance = static_cast<float>(d);
    TextCopy(o.ident, sizeof o.ident, TextView(s.ident));
    TextCopy(o.stationClass, sizeof o.stationClass, TextView(s.stationClass));
    bool bearingComputed = false;

    // Beams and radials are radiated from the station: the aircraft's place in
    // them is the bearing from the station, turned round. (At the aircraft the
    // bearing differs by the convergence of the meridians.)
    const double fromStation = AVMgcBearing(s.latitude, s.longitude, in.latitude, in.longitude);
    const double toStation = SimWrap360(fromStation + 180.0);

    if (s.stationClass[1] == 'I') {
      const double b = toStation;
      const double c = Known(o.trueCourse) ? SimWrap360(o.trueCourse) : 0.0;
      // With course 90 and a bearing to the station of 95, dev is 5. On the far side a bearing of
      // 265 gives 175, which the back course folding turns into 5. The unfolded size in a decides
      // the sector and coverage.
      double dev = SimWrap180(b - c);
      const double a = std::fabs(dev);
      const bool inSectors = a <= kVhfFrontSector || a >= kVhfBackSector;
      const bool covered = (inSectors && d <= p.localizerRange) || (!inSectors && d <= p.localizerOuterRange);
      // Behind the antenna the deviation is measured from the back course.
      if (a >= kVhfBackSector) dev = std::copysign(180.0 - a, dev);
      if (!covered) {
        o.navStatus = 4;
      } else {
        o.bearing = static_cast<float>(SimWrap360(b - s.magVar));
        o.deviation = static_cast<float>(dev * p.localizerScale);
        o.navStatus = 5;
        bearingComputed = true;
      }
      if (KnownPosition(s.glideslopeLatitude) && KnownPosition(s.glideslopeLongitude) &&
          std::fabs(dev) <= kVhfFrontSector) {
        const double g =
            AVMgcDistance(s.glideslopeLatitude, s.glideslopeLongitude, in.latitude, in.longitude);
        const double beta =
            AVMgcBearing(s.glideslopeLatitude, s.glideslopeLongitude, in.latitude, in.longitude);
        const double r = SimWrap360(s.localizerCourse - 180.0);
        // Compares the bearing from the glideslope antenna with the reversed course; 90 degrees or
        // more off means no glideslope.
        const double delta = SimWrap180(r - beta);
        if (g < p.glideslopeRange && std::fabs(delta) < 90.0 && pathKnown) {
          double gamma = 0.0;
          bool known = true;
          // Directly over the antenna atan2 would give 90 degrees, so the deviation is set to zero
          // instead.
          if (g == 0.0) {
            gamma = 0.0;
          } else if (pathHeight < kVhfLowHeight && g > kVhfLowHeightRange) {
            known = false;
          } else {
            const double angle = std::atan2(pathHeight * kFeetToNm, g) * kRadToDeg;
            gamma = SimWrap180(angle - s.glidePathAngle);
          }
          if (known && std::fabs(gamma) < kVhfGlideslopeLimit) {
            o.glideslopeDeviation = static_cast<float>(gamma * p.glideslopeScale);
          }
          // Set even when no deviation was stored, in which case -88888 remains beside status 5.
          o.glideslopeStatus = 5;
        }
      }
    }

    if (s.stationClass[0] == 'V') {
      const double bearing = SimWrap360(toStation - s.magVar);
      o.bearing = static_cast<float>(bearing);
      bearingComputed = true;
      // Bearing 100 with course 90 gives 10 and toFrom 1. Bearing 280 gives -170, so toFrom
      // becomes 2 and the deviation is taken from the opposite bearing.
      double dev = SimWrap180(bearing - o.selectedCourse);
      if (std::fabs(dev) <= 90.0) {
        o.toFrom = 1;
      } else {
        o.toFrom = 2;
        dev = SimWrap180((bearing + 180.0 - o.selectedCourse) * kVhfFromSense);
      }
      o.deviation = static_cast<float>(dev * p.vorScale);
      // A negative course means none is selected, which overrides the result just computed.
      if (o.selectedCourse < 0.0f) {
        o.deviation = -99999.0f;
        o.toFrom = 0;
      }
    }

    if (bearingComputed) {
      const double radius = std::max(height * kFeetToNm * kVhfConeHeightShare, kVhfConeMinRadius);
      if (d < radius) {
        // A negative timer means the aircraft was outside the cone, so the first call inside
        // starts at 0.
        coneTimer = coneTimer < 0.0 ? 0.0 : coneTimer + dt;
        if (coneTimer > kVhfConePeriod) coneTimer = 0.0;
        // The swing changes side with the timer's whole part: 0.5 gives -1, 1.3 gives +1. Its size
        // is zero at the cone's edge and grows towards the station, so the bearing doesn't jump on
        // entry.
        const double side = static_cast<int64_t>(coneTimer) % 2 == 1 ? 1.0 : -1.0;
        o.bearing = static_cast<float>(SimWrap360(o.bearing + (radius - d) * side * kVhfConeSwing));
      } else {
        coneTimer = -1.0;
      }
    }
  }

  // The DME is judged by its own position, separately from the bearing station, so a distance can
  // appear without a bearing.
  if (distanceStation && KnownPosition(s.dmeLatitude) && KnownPosition(s.dmeLongitude) &&
      AVMgcDistance(s.dmeLatitude, s.dmeLongitude, in.latitude, in.longitude) <= range) {
    double slant = AVMslantRange(s.dmeLatitude, s.dmeLongitude, distanceStation->value1, in.latitude,
                                 in.longitude, static_cast<float>(in.altitude));
    // A bias of -1 means none. Subtracting stops at zero: 0.1 less 0.2 gives 0.
    if (s.dmeBias != -1.0f) slant = std::max(0.0, slant - s.dmeBias);
    o.dmeDistance = static_cast<float>(slant);
  } else {
    o.dmeDistance = -2.0f;
  }
}
