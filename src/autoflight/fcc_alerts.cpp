// The flight-control computers' alerts: the autopilot disconnect and CWS
// reversion lights, the airspeed alert, the altitude alert and the approach
// deviation alerts. They only set flags of the published block; the displays
// and the panel model show them.
#include <cmath>

#include "autoflight/csapfcc.h"
#include "autoflight/fcc_constants.h"
#include "lib/air_data.h"

namespace {

// What the alerts read of the other computer; an absent one is off.
struct OtherSide {
  bool apEngaged = false;
  double altitude = kFccNoAltitude;
  bool approachArmed = false, locExcessive = false, gsExcessive = false;
  explicit OtherSide(const FccLink* link) {
    if (!link) return;
    apEngaged = link->Published().apEngaged;
    altitude = link->Altitude();
    approachArmed = link->ApproachArmed();
    locExcessive = link->LocDeviationExcessive();
    gsExcessive = link->GsDeviationExcessive();
  }
};

uint8_t B(bool v) { return v ? 1 : 0; }

}  // namespace

void CSAPFCC::AutopilotWarnings() {
  const OtherSide other(otherFcc);
  const bool apEngaged = output.apEngaged;

  // Disconnect: latched while in command in the air, so a drop out of
  // command shows until the wheels are down or the aircraft is moved.
  if (apEngaged && !in.onGround2)
    apDisconnectLatch = 1;
  else if (apDisconnectLatch && !output.apDisengagedNow && (in.onGround2 || in.iosReposition))
    apDisconnectLatch = 0;
  const bool disconnected = apDisconnectLatch && !apEngaged && !other.apEngaged;
  output.apDisconnectFlash = apDisconnectFlasher.Step(B(disconnected));
  output.apDisconnectLight = B(disconnected);

  // One altitude source lost in a two-autopilot go-around.
  if (in.altitude != kFccNoAltitude) {
    apSensorLatch = 0;
  } else if (!apSensorLatch && prevAltitude != kFccNoAltitude && other.altitude != kFccNoAltitude &&
             modes.goAroundMode.engaged && apEngaged && other.apEngaged) {
    apSensorLatch = 1;
  }
  output.apWarning = B(output.apDisconnectFlash || apSensorLatch);

  // Reversion to wheel steering while in command.
  const auto cwsLatch = [&](uint8_t& latch, const ModeRecord& cws) {
    if (!latch) {
      if (apEngaged && !output.apEngagedNow && cws.engagedNow) latch = 1;
    } else if (!apEngaged || cws.disengagedNow || in.iosReposition) {
      latch = 0;
    }
  };
  cwsLatch(cwsPitchWarnLatch, modes.cwsPitchMode);
  cwsLatch(cwsRollWarnLatch, modes.cwsRollMode);
  const uint8_t cwsFlash = cwsFlasher.Step(B(cwsPitchWarnLatch || cwsRollWarnLatch));
  output.cwsReversionFlash = B(in.tunables.cwsReversionLightOption && cwsFlash);

  // Airspeed alert, with flaps out while the thrust computer holds a speed.
  output.speedAlert = 0;
  if (in.tunables.speedAlertOption && !in.onGround && !in.flapsUp && in.tmcSpeedActive &&
      !FccIsNoValue(in.cas)) {
    const double v = output.speedIsMach
                         ? static_cast<double>(AVMmachToCas(static_cast<float>(output.targetMach),
                                                            static_cast<float>(in.altitude),
                                                            static_cast<float>(in.isaDeviation)))
                         : static_cast<double>(output.targetSpeedInt);
    if ((in.cas > v + kFccSpeedAlertHighMargin && in.normalAccel >= 0.0) ||
        (in.cas < v - kFccSpeedAlertLowMargin && in.normalAccel <= 0.0))
      output.speedAlert = 1;
  }
}

void CSAPFCC::AltitudeAlert() {
  const OtherSide other(otherFcc);
  const bool ownLost = in.altitude == kFccNoAltitude;
  if (!altAlertSensorLatch) {
    if (prevAltitude != kFccNoAltitude && ownLost && other.altitude == kFccNoAltitude &&
        modes.goAroundMode.engaged && output.apEngaged && other.apEngaged)
      altAlertSensorLatch = 1;
  } else if (in.altKnobMoved || !FccIsNoAltitude(in.altitude) || !FccIsNoAltitude(other.altitude)) {
    altAlertSensorLatch = 0;
  }

  const bool noAltitude = FccIsNoAltitude(in.altitude);
  if (in.flapHandle >= kFccAltAlertFlapInhibit || modes.glideslopeMode.engaged ||
      (noAltitude && in.adcValid) || altAlertSensorLatch) {
    output.altitudeAlertPulse = altAlertPulseFlasher.Step(0);
    output.altitudeAlertA = 0;
    return;
  }
  // A failed air-data computer leaves the alert as it was.
  if (noAltitude) {
    output.altitudeAlertPulse = altAlertPulseFlasher.Step(0);
    return;
  }

  const double e = targetAltitude - in.altitude;
  const double prevE = prevAltitudeError;
  const double vs = FccIsNoVs(in.verticalSpeed) ? 0.0 : in.verticalSpeed;
  const bool inBand = std::fabs(e) >= kFccAltAlertInner && std::fabs(e) <= kFccAltAlertOuter;
  bool onset = false;

  if (altKnobSettled && !altAlertApproaching &&
      ((e < kFccAltAlertOuter && prevE >= kFccAltAlertOuter && vs >= kFccAltAlertRate) ||
       (e > -kFccAltAlertOuter && prevE <= -kFccAltAlertOuter && vs < -kFccAltAlertRate))) {
    altAlertApproaching = 1;
    onset = true;
  } else if (!altKnobSettled || !inBand) {
    altAlertApproaching = 0;
  }

  if (altKnobSettled && !altAlertLeaving &&
      ((e > kFccAltAlertInner && prevE <= kFccAltAlertInner && vs < 0.0) ||
       (e < -kFccAltAlertInner && prevE >= -kFccAltAlertInner && vs > 0.0))) {
    altAlertLeaving = 1;
    onset = true;
  } else if (!altKnobSettled || !inBand) {
    altAlertLeaving = 0;
  }

  if (altAlertApproaching)
    output.altitudeAlertA = 1;
  else if (altAlertLeaving || altAlertSensorLatch)
    output.altitudeAlertA = altAlertLightFlasher.Step(1);
  else
    output.altitudeAlertA = 0;
  output.altitudeAlertB = altAlertLeaving;
  output.altitudeAlertPulse = altAlertPulseFlasher.Step(B(onset));
  prevAltitudeError = e;
}

void CSAPFCC::ApproachAlerts() {
  const OtherSide other(otherFcc);
  const double ra = in.radioAltitude;
  const bool locEngaged = modes.locMode.engaged;
  const double locDev = in.locDeviation;
  const double locRate = locDevRate.Update(static_cast<float>(locDev));

  const uint8_t locLong = locStableTimer.Step(B(locEngaged));
  locStable =
      B(locLong || (locEngaged && in.locValid && std::fabs(locDev) < kFccLocStableDeviation &&
                    std::fabs(locRate) < kFccLocStableRate && std::fabs(in.bankAngle) < kFccLocStableBank));
  approachMonitor =
      B(locStable && locEngaged &&
        (approachMonitor || (FccRadioHeightValid(ra) && ra > 0.0 && ra < kFccApproachAlertHeight)));

  // Within the beams, with hysteresis; a deviation without a signal keeps the
  // flag, so a lost receiver is no deviation alert.
  if (in.locValid) {
    if (std::fabs(locDev) < kFccLocWithinSet)
      locWithin = 1;
    else if (std::fabs(locDev) > kFccLocWithinClear)
      locWithin = 0;
  }
  if (in.gsValid && !FccIsNoVs(in.gsDeviation)) {
    if (std::fabs(in.gsDeviation) < kFccGsWithinSet)
      gsWithin = 1;
    else if (std::fabs(in.gsDeviation) > kFccGsWithinClear)
      gsWithin = 0;
  }

  crossTimer.Step(B(other.approachArmed));

  const ModeRecord& approach = modes.approachMode;
  approachActive = B((approachActive || (FccRadioHeightValid(ra) && ra > kFccApproachAlertFloor &&
                                         ra <= kFccApproachAlertHeight)) &&
                     (output.apEngaged || other.apEngaged) && approach.ArmedOrEngaged() &&
                     (locEngaged || modes.glideslopeMode.engaged));
  approachArmed = approachActive;

  const bool selfTest = testTimer.Step(testEdge.Update(approachArmed));
  const bool single = output.apEngaged && !other.apEngaged;
  const bool monitoring = approachActive && approachMonitor;

  // Both autopilots: a deviation this computer sees itself is confirmed by
  // the other's steady flag for the same deviation, 1 s and then 7 s. (The
  // other's alert would not do: it comes only from its own confirmation, and
  // its flashing never holds a 1 s delay.)
  const bool locOff = monitoring && !locWithin;
  const bool locCross = locCrossTimer.Step(B(other.locExcessive));
  locConfirmed = locConfirmTimer.Step(B(locOff && (locCross || locConfirmed)));
  const bool locAlert = (single && locOff) || locConfirmed || selfTest;

  if (gsExcessive || (FccRadioHeightValid(ra) && ra >= kFccGsAlertHeight))
    gsExcessive = B(!gsWithin && monitoring);
  else
    gsExcessive = 0;
  const bool gsCross = gsCrossTimer.Step(B(other.gsExcessive));
  gsConfirmed = gsConfirmTimer.Step(B(gsExcessive && (gsCross || gsConfirmed)));
  const bool gsAlert = (single && gsExcessive) || gsConfirmed || selfTest;

  const bool f = approachFlasher.Step(B(locAlert || gsAlert));
  output.approachAlertA = B(f && locAlert);
  output.approachAlertB = B(locAlert || selfTest);
  output.approachAlertC = B(f && gsAlert);
  output.approachAlertD = B(gsAlert || selfTest);
}
