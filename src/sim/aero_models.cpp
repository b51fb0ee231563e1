// The aerodynamics module's frame step: the reposition path and the lateral,
// vertical-speed, speed and pitch models.
#include <algorithm>
#include <cmath>

#include "lib/air_data.h"
#include "lib/angles.h"
#include "lib/cosine_clamp.h"
#include "lib/limit.h"
#include "lib/perf.h"
#include "lib/performance_model.h"
#include "lib/physical_constants.h"
#include "sim/csaero.h"

namespace {

// A gain or limit of the options, or its built-in value when it is not
// positive enough to use.
double Valid(double value, double builtIn) { return value > kAeroGainValidity ? value : builtIn; }

}  // namespace

// Each model works on the outputs the previous one has just left, so the order matters: the
// lateral model sets the wind components that the speed model needs, and pitch needs the new bank,
// vertical speed and true airspeed.
int CSAERO::Step() {
  if (in.reposition) {
    Reposition();
    return 1;
  }
  // Tested after the reposition, so the aircraft can still be moved while frozen.
  if (in.totalFreeze) return 1;
  UpdateLateral();
  UpdateVerticalSpeed();
  UpdateSpeed();
  UpdatePitch();
  return 1;
}

// Derives the other directions from trueHeading. DriftAngle also refreshes headwind and crosswind,
// which DeriveSpeeds reads later. A true heading of 10 with a variation of 15 is -5 before the
// wrap.
void CSAERO::DeriveHeadings() {
  const double drift = DriftAngle();
  output.magneticHeading = SimWrap360(output.trueHeading - in.magneticVariation);
  output.trueTrack = SimWrap360(output.trueHeading + drift);
  output.magneticTrack = SimWrap360(output.trueTrack - in.magneticVariation);
}

void CSAERO::DeriveSpeeds() {
  output.machNumber = AVMcasToMach(static_cast<float>(output.calibratedAirspeed),
                                   static_cast<float>(in.altitude), static_cast<float>(in.isaDeviation));
  output.trueAirspeed =
      std::sqrt(std::max(in.temperatureRatio, 0.0)) * output.machNumber * kSeaLevelSoundSpeedKnots;
  // The path angle is the one UpdatePitch last left. In the air, a horizontal 300 with a headwind
  // of 40 and a crosswind of 50 becomes hypot(260, 50), about 264.8.
  output.groundSpeed = std::cos(output.flightPathAngle * kDegToRad) * output.trueAirspeed;
  // In the air the wind's components along and across the heading add.
  if (!in.onGround) output.groundSpeed = std::hypot(output.groundSpeed - headwind, crosswind);
}

void CSAERO::Reposition() {
  if (in.repositionHeading != kAeroNoValue) {
    // The requested heading is magnetic; adding the variation makes it true.
    output.trueHeading = SimWrap360(in.repositionHeading + in.magneticVariation);
    DeriveHeadings();
  }
  if (in.repositionAirspeed == kAeroNoValue) return;
  output.calibratedAirspeed = SimLimit(in.repositionAirspeed, 0.0, options.maxAirspeed);
  // Tested after the limit, so a negative request also stops the aircraft. The outputs are cleared
  // directly because DeriveSpeeds would add the wind to the ground speed in the air.
  if (output.calibratedAirspeed == 0.0) {
    output.verticalSpeed = 0;
    output.pitchAttitude = 0;
    output.bankAngle = 0;
    output.groundSpeed = 0;
    output.trueAirspeed = 0;
    output.machNumber = 0;
  } else {
    DeriveSpeeds();
  }
}

// Returns the angle from heading to track in degrees, right positive, and stores the wind
// components as a side effect. A crosswind of 50 from the right against 260 along the heading
// gives about -10.9, a track left of the heading.
double CSAERO::DriftAngle() {
  if (in.onGround) {
    headwind = crosswind = 0;
    return 0;
  }
  headwind = AVMspeedComponent(static_cast<float>(in.windSpeed), static_cast<float>(in.windDirection),
                               static_cast<float>(output.trueHeading));
  if (headwind == kAeroNoValue) headwind = 0;
  const double r = SimWrap180(in.windDirection - output.trueHeading) * kDegToRad;
  crosswind = in.windSpeed * std::sin(r);  // from the right positive
  const double h = std::cos(output.flightPathAngle * kDegToRad) * output.trueAirspeed;
  // No horizontal airspeed gives no triangle to solve, but the wind components stay set for
  // DeriveSpeeds.
  if (h == 0) return 0;
  // The wind triangle: the ground vector is the air vector less the wind's,
  // so the track turns away from the side the wind comes from.
  return -std::atan2(crosswind, h - headwind) * kRadToDeg;
}

void CSAERO::UpdateLateral() {
  double turnRate = in.commandedTurnRate;
  if (std::fabs(turnRate) < kAeroTurnRateDeadZone) turnRate = 0;
  const double tas = output.trueAirspeed;
  // Radius in nautical miles, signed like the turn: 240 knots at 3 degrees a second is 0.0667 /
  // 0.05236, about 1.27. The sign carries through to the bank target.
  output.turnRadius = turnRate != 0 ? tas / 3600.0 / (turnRate * kDegToRad) : 0.0;
  const double bankTarget = output.turnRadius != 0
                                ? std::atan(tas * tas / (output.turnRadius * kGravityKnots2PerNm)) * kRadToDeg
                                : 0.0;
  const double maxRate = Valid(options.maxRollRate, AeroOptions{}.maxRollRate);
  // The roll rate is proportional to the remaining bank error, so the roll eases out near the
  // target; the limit governs large errors.
  output.rollRate = SimLimit(
      (bankTarget - output.bankAngle) * Valid(options.rollGain, AeroOptions{}.rollGain), -maxRate, maxRate);
  if (in.onGround)
    output.bankAngle = 0;
  else
    output.bankAngle += output.rollRate * dt;
  output.bankAngle = SimLimit(output.bankAngle, -kAeroMaxBank, kAeroMaxBank);
  // The heading follows the commanded rate at once, without waiting for the bank to build up.
  if (!in.onGround) output.trueHeading = SimWrap360(output.trueHeading + turnRate * dt);
  DeriveHeadings();
}

void CSAERO::UpdateVerticalSpeed() {
  double target = in.commandedVerticalSpeed;
  // On the ground there is no vertical speed below rotation speed, and from there on only a climb.
  if (in.onGround) target = output.calibratedAirspeed < in.rotationSpeed ? 0.0 : std::max(target, 0.0);
  const double step = SimLimit(target - output.verticalSpeed, -kAeroVsStepLimit, kAeroVsStepLimit);
  output.verticalSpeed += step * dt;
  // step is the limited error before dt is applied. The approach slows as the error shrinks, so
  // the last bit is closed in one go.
  if (std::fabs(step) < kAeroVsSnapStep) output.verticalSpeed = target;
  if (std::fabs(output.verticalSpeed) < kAeroVsZero) output.verticalSpeed = 0;

  // After a touchdown no climb is allowed until the airspeed drops below the clearing speed. The
  // clearing test comes second, so a touchdown already below that speed does not latch.
  if (in.touchdownEvent) touchdownLatch = 1;
  if (output.calibratedAirspeed < kAeroTouchdownClearSpeed) touchdownLatch = 0;
  if (touchdownLatch && output.verticalSpeed > 0) output.verticalSpeed = 0;
}

void CSAERO::UpdateSpeed() {
  // 1 stands for the clean aircraft; a gear term of 1 with gearDrag 0.3 alone makes 1.3.
  output.dragFactor = 1.0 + in.gearTerm * options.gearDrag + in.flapTerm * options.flapDrag +
                      in.speedBrakeTerm * options.speedBrakeDrag;
  const double fuelFlow = in.totalFuelFlow;
  const bool thrust = !in.enginesAtIdle && fuelFlow > 0;
  const double cas = output.calibratedAirspeed;
  double a = 0;
  if (!in.onGround && fuelFlow > kAeroIdleFuelFlow) {
    // The tables are the clean aircraft's; gear, flaps and speed brake add
    // their drag coefficients on the lift reference area, a force that takes
    // its share of the weight's acceleration.
    a = PERFratio(output.verticalSpeed, fuelFlow, in.altitude, in.grossWeight, cas, 1.0) -
        kGravityKnotsPerSecond * ConfigurationDragShare();
  } else if (!in.onGround) {
    const double target =
        PERFspeedTable(output.verticalSpeed, fuelFlow, in.altitude, in.grossWeight, in.isaDeviation) /
        output.dragFactor;
    // Extra drag makes slowing quicker and gaining speed harder. A factor of 1.5 above the
    // threshold gives k = 3: three times the deceleration limit, a third of the acceleration
    // limit.
    const double k = output.dragFactor > kAeroDragDoubling ? 2.0 * output.dragFactor : 1.0;
    a = SimLimit(target - cas, -options.accelerationLimit * k, options.accelerationLimit / k);
  } else if (thrust && in.brake < kAeroBrakeThreshold) {
    // The thrust term grows toward the rotation speed; past it the divisor
    // would reach 0 and turn negative, so it stays at its value there.
    a = SimLimit(kAeroGroundThrust / std::max(in.rotationSpeed - cas + 1.0, 1.0),
                 -kAeroGroundAccelerationLimit, kAeroGroundAccelerationLimit);
  } else {
    a = cas > 0 ? -options.groundDeceleration : 0.0;
  }
  output.calibratedAirspeed += a * dt;
  // Measured before the airspeed is limited below; a zero dt gives rate 0 instead of a division by
  // zero.
  double rate = dt != 0 ? (output.calibratedAirspeed - previousAirspeed) / dt : 0.0;
  if (std::fabs(rate) < kAeroAirspeedRateZero) rate = 0;
  output.airspeedRate = rate;
  output.calibratedAirspeed = SimLimit(output.calibratedAirspeed, 0.0, options.maxAirspeed);
  // True only when the speed has come down through the threshold since previousAirspeed, not while
  // it stays below.
  output.stoppedEvent =
      output.calibratedAirspeed <= kAeroStoppedSpeed && previousAirspeed > kAeroStoppedSpeed;
  DeriveSpeeds();
}

// The added drag as a fraction of the weight, in SI units: 0.05 extra coefficient at 5000 Pa on
// 100 square metres is 25000 N, which against 500000 N of weight gives 0.05.
double CSAERO::ConfigurationDragShare() const {
  const double weight = in.grossWeight * kNewtonsPerPound;
  const double area = PerformanceModelGlobals.liftReferenceArea;
  // Written as negated comparisons so that NaN also ends here, before the division by weight.
  if (!(weight > 0) || !(area > 0)) return 0.0;
  double sigma = 0;
  IsaAtmosphere(in.altitude, in.isaDeviation, nullptr, nullptr, nullptr, &sigma);
  const double v = output.trueAirspeed * kKnotsToMetresPerSecond;
  const double q = 0.5 * kIsaSeaLevelDensity * sigma * v * v;
  return std::max(output.dragFactor - 1.0, 0.0) * q * area / weight;
}

void CSAERO::UpdatePitch() {
  const double tas = output.trueAirspeed;
  // The climb's share of the airspeed is the sine of the path angle: 1013 ft/min is about 10
  // knots, which at 200 knots gives 0.05, or 2.87 degrees. The clamp keeps asin within its domain.
  const double s = tas > 0 ? AVMclampCosine(output.verticalSpeed * kFeetPerMinuteToKnots / tas) : 0.0;
  output.flightPathAngle = std::asin(s) * kRadToDeg * std::cos(output.bankAngle * kDegToRad);
  output.angleOfAttack = in.onGround ? 0.0
                                     : PERFaoaFromLift(in.altitude, in.flapTerm, in.grossWeight, tas,
                                                       output.flightPathAngle, in.isaDeviation);
  const double target = output.angleOfAttack + output.flightPathAngle;
  const double maxRate = Valid(options.maxPitchRate, AeroOptions{}.maxPitchRate);
  output.pitchRate = SimLimit(
      (target - output.pitchAttitude) * Valid(options.pitchGain, AeroOptions{}.pitchGain), -maxRate, maxRate);
  // The absolute value lets the nose-down limit be given with either sign: 10 and -10 both allow
  // 10 degrees down.
  output.pitchAttitude = SimLimit(output.pitchAttitude + output.pitchRate * dt,
                                  -std::fabs(options.noseDownLimit), kAeroMaxPitchUp);
}
