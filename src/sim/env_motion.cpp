// The environment module's frame step: ground elevation, reposition,
// position, altitude, magnetic variation, headings and wind.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "lib/angles.h"
#include "lib/great_circle.h"
#include "lib/limit.h"
#include "ndb/magvar.h"
#include "sim/csenv.h"

int CSENV::Step() {
  previousGround = output.groundElevation;
  if (in.airportElevationDiffers && in.airportElevation != kEnvNoAltitude)
    output.groundElevation = in.airportElevation;

  // The track's rate over the last frame turns the move into one along the
  // mean course of the frame's turn. A jump faster than any turn (the first
  // frame, a restored snapshot) is no turn.
  trackRate = dt > 0 ? SimWrap180(in.trueTrack - previousTrueTrack) / dt : 0.0;
  if (std::fabs(trackRate) > kEnvMaxTrackRate) trackRate = 0;
  previousTrueTrack = in.trueTrack;

  if (in.reposition) {
    // A latitude beyond a pole places nothing; a longitude counts round the earth.
    if (in.repositionLatitude != kEnvNoPosition && std::fabs(in.repositionLatitude) <= 90.0)
      output.latitude = in.repositionLatitude;
    if (in.repositionLongitude != kEnvNoPosition) output.longitude = AVMwrapLongitude(in.repositionLongitude);
    // The events belong to the frame they were raised in, not to the held request.
    output.touchdownEvent = output.liftoffEvent = 0;
    if (in.repositionAltitude != kEnvNoAltitude) {
      output.altitude = output.sensorAltitude = altitudeState = in.repositionAltitude;
      // Placed in the air, the aircraft is in the air from this frame on.
      output.heightAboveGround = std::max(altitudeState - output.groundElevation, 0.0);
      output.onGround = output.heightAboveGround <= kEnvOnGroundHeight;
    }
    if (in.repositionAirspeed == 0.0) {
      output.onGround = 1;
      if (!previousOnGround) output.touchdownEvent = 1;
    }
  } else {
    UpdatePosition();
    UpdateAltitude();
  }
  output.magneticVariation =
      NDBmagVar(static_cast<float>(output.latitude), static_cast<float>(output.longitude));
  UpdateHeadings();
  UpdateWeightAndFuel();
  UpdateWind();
  UpdateAtmosphere();
  previousOnGround = output.onGround;
  return 1;
}

void CSENV::UpdatePosition() {
  if (in.groundSpeed <= kEnvMinGroundSpeed || in.positionFreeze || in.totalFreeze || in.flightFreeze) return;
  const double distance = in.groundSpeed / 3600.0 * dt;
  const double course = SimWrap360(in.trueTrack + 0.5 * trackRate * dt);
  double lat = output.latitude, lon = output.longitude;  // packed fields: moved through locals
  AVMgcMove(static_cast<float>(course), static_cast<float>(distance), &lat, &lon);
  output.latitude = lat;
  output.longitude = lon;
}

void CSENV::UpdateAltitude() {
  const double before = altitudeState;
  if (!in.altitudeFreeze && !in.totalFreeze && !in.flightFreeze)
    altitudeState += in.verticalSpeed / 60.0 * dt;
  // An aircraft on the ground stays on it, rolling with its slope, until it
  // climbs. One in the air, slow or not, is stopped by the ground only where
  // it descends onto it: it was above the ground at the frame's start and is
  // not now. So the ground never moves it by more than its own vertical speed
  // and the ground's own rise in the frame. Ground that rises to an aircraft
  // that is not descending (the nearest airport changed under it) or that is
  // above one that never met it (new data, a restored place) is no contact:
  // the aircraft stays in the air and descends no lower.
  const double ground = output.groundElevation;
  if (previousOnGround) {
    if (in.calibratedAirspeed < kEnvStandingAirspeed || altitudeState <= before) altitudeState = ground;
    altitudeState = SimLimit(altitudeState, ground, maxAltitude);
    output.onGround = altitudeState - ground <= kEnvOnGroundHeight;
  } else {
    // The ground rises under a moving aircraft by its slope over the way it
    // moved; a greater rise is a step of the data, not ground it flew into.
    const double way = std::max(in.groundSpeed, 0.0) / 3600.0 * dt;
    const bool stepped =
        ground - previousGround > kEnvGroundRiseMargin * in.groundSlope * way + kEnvOnGroundHeight;
    const bool wasAbove = before >= previousGround - kEnvOnGroundHeight;
    const bool descending = altitudeState < before;
    output.onGround = !stepped && wasAbove && descending && altitudeState - ground <= kEnvOnGroundHeight;
    if (output.onGround)
      altitudeState = SimLimit(altitudeState, ground, maxAltitude);
    else
      altitudeState = SimLimit(altitudeState, std::min(ground, before), maxAltitude);
  }
  output.altitude = output.sensorAltitude = altitudeState;
  output.heightAboveGround = std::max(altitudeState - ground, 0.0);
  output.touchdownEvent = output.onGround && !previousOnGround;
  output.liftoffEvent = previousOnGround && !output.onGround;
}

void CSENV::UpdateHeadings() {
  output.trueTrack = in.trueTrack;
  output.trueHeading = in.trueHeading;
  output.magneticTrack = SimWrap360(in.trueTrack - output.magneticVariation);
  output.magneticHeading = SimWrap360(in.trueHeading - output.magneticVariation);
}

void CSENV::UpdateWind() {
  const int32_t a = in.layerAltitude;
  if (a <= 0) {
    output.windSpeed = output.windDirection = 0;
    return;
  }
  const double s0 = in.surfaceWindSpeed, s1 = in.layerWindSpeed;
  output.windSpeed = SimLimit(s0 + (s1 - s0) * altitudeState / a, std::min(s0, s1), std::max(s0, s1));
  // The direction turns from the surface's to the layer's the shorter way,
  // in whole degrees.
  const int32_t d0 = in.surfaceWindDirection, d1 = in.layerWindDirection;
  const auto k = static_cast<int64_t>(SimWrap180(static_cast<double>(d0) - d1));
  if (a > altitudeState) {
    const auto turn = static_cast<int64_t>(static_cast<double>(-k) * altitudeState / a);  // toward zero
    output.windDirection = SimWrap360(static_cast<double>(d0 + turn));
  } else {
    output.windDirection = SimWrap360(d1);
  }
}
