// The post-step of a flight-control computer: the published modes, targets,
// glideslope fields, bank limit, trim requests, radio-altitude flags and the
// lamp word of the mode control panel.
#include <climits>
#include <cmath>

#include "autoflight/csapfcc.h"
#include "autoflight/fcc_constants.h"
#include "lib/air_data.h"

namespace {

// A double truncated toward zero into an int; 0 for no number.
int32_t Truncate(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (v <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace

int CSAPFCC::UpdateOutputs() {
  CSAPFCCOutput& o = output;
  o.cwsPitchEngaged = modes.cwsPitchMode.engaged;
  o.cwsRollEngaged = modes.cwsRollMode.engaged;
  o.vnavEngaged = modes.vnavMode.engaged;
  o.glideslopeDeviation = in.gsDeviation;

  // Glideslope crossing: the deviation rising through the crossing level
  // from a valid one below it, with the station ahead along the course.
  const double dev = o.glideslopeDeviation;
  const bool devValid = !FccIsNoVs(dev), prevValid = !FccIsNoVs(prevGsDeviation);
  const bool bearingValid = in.locBearingOffset != kFccFailed && in.locBearingOffset < kFccLocBearingBound;
  o.gsCrossingNow = 0;
  if (devValid && prevValid && dev >= kFccGsCrossingLevel && prevGsDeviation < kFccGsCrossingLevel &&
      bearingValid) {
    o.gsCrossing = 1;
    o.gsCrossingNow = 1;
  } else if (!devValid || std::fabs(dev) >= kFccGsCrossingBand) {
    o.gsCrossing = 0;
  }
  o.gsDeviationSteady = devValid && prevValid && std::fabs(dev - prevGsDeviation) <= kFccGsSteadyBound;

  o.speedIsMach = speedIsMach;
  o.targetSpeedInt = Truncate(displayCas);
  o.targetMach = displayMach;
  o.targetHeadingInt = Truncate(targetHeading);
  o.targetVerticalSpeed = targetVerticalSpeed;
  o.targetAltitudeInt = altAlertSensorLatch ? kFccAlertSensorAltitude : Truncate(targetAltitude);
  o.localizerCourse = in.locValid ? in.locCourse : kFccNoCourse;

  const bool altitudeValid = !FccIsNoAltitude(in.altitude);
  const auto machToCas = [this](double m) {
    return static_cast<double>(AVMmachToCas(static_cast<float>(m), static_cast<float>(in.altitude),
                                            static_cast<float>(in.isaDeviation)));
  };
  if (FccIsNoValue(in.cas) || (speedIsMach && !altitudeValid))
    o.speedDeviation = kFccNoSpeedDeviation;
  else
    o.speedDeviation = in.cas - (speedIsMach ? machToCas(targetMach) : targetCas);

  const double ra = in.radioAltitude;
  if (in.engineOut && FccRadioHeightValid(ra) && ra > kFccEngineOutFloor && ra < kFccLowHeight)
    o.bankLimit = kFccEngineOutBankLimit;
  // A selected limit of 0 is the default, on a VOR course as in heading
  // select: a zero bank would never turn onto the course.
  else if ((modes.vorMode.engaged || modes.hdgSelMode.engaged) && in.mcpBankLimit > 0.0)
    o.bankLimit = in.mcpBankLimit;
  else
    o.bankLimit = kFccDefaultBankLimit;

  o.trimRequestA = !in.iosFreeze && (autoTrimCmdA != 0.0 || speedTrimCmdA != 0.0);
  o.trimRequestB = !in.iosFreeze && (autoTrimCmdB != 0.0 || speedTrimCmdB != 0.0);

  // Without an altitude a Mach target has no airspeed: the last one stays.
  if (!speedIsMach)
    o.speedTargetCas = displayCas;
  else if (altitudeValid)
    o.speedTargetCas = machToCas(displayMach);
  o.valid = in.powered;
  o.lowSpeedHold = lowSpeedLatch2;
  o.fdOnlyBars = fdOnlyBars;
  o.flapDetent = in.flapDetent;
  o.trimRequestA2 = o.trimRequestA;
  o.trimRequestB2 = o.trimRequestB;

  o.mcpLamps = LampWord();
  o.radioAltitudeBelowA = FccRadioBelow(ra, kFccRadioAltitudeThresholdA);
  o.radioAltitudeBelowB = FccRadioBelow(ra, kFccApproachEngageHeight);
  return 1;
}

uint32_t CSAPFCC::LampWord() const {
  // S, the computer whose modes the panel shows: computer 1 when it is
  // master or in command, else computer 2 when it is, else this one.
  const FccLink* s = this;
  const CSAPFCCOutput& own = output;
  if (!((own.master || own.apEngaged) && own.side == lampSourceSide) && otherFcc) {
    const CSAPFCCOutput& other = otherFcc->Published();
    if (other.master || other.apEngaged) s = otherFcc;
  }
  const CSAPFCCOutput& so = s->Published();
  const FccModes& sm = s->Modes();
  const double sRa = s->RadioAltitude();
  const bool sVnav = sm.vnavMode.engaged;

  uint32_t w = 0;
  if (in.tmcThrustMode)
    w |= kLampN1;
  else if (in.tmcSpeedMode && !in.tmcLowSpeedAlert)
    w |= kLampSpeed;
  if (so.armedPitchMode == kArmedPitchVnav || sVnav) w |= kLampVnav;
  if (!sVnav) {
    if (so.pitchMode == kPitchLevelChange)
      w |= kLampLvlChg;
    else if (so.pitchMode == kPitchVs)
      w |= kLampVs;
    else if (so.pitchMode == kPitchAltHold &&
             std::fabs(so.targetAltitudeInt - in.altitude) >= kFccAltHoldLampBand)
      w |= kLampAltHld;
  }
  if (so.rollMode == kRollLnav && (own.pitchMode != kPitchTakeoff || in.heightAboveTerrain >= kFccLowHeight))
    w |= kLampLnav;
  if (so.rollMode == kRollHdgSel && (so.pitchMode != kPitchTakeoff || FccRadioAboveRange(sRa) ||
                                     (FccRadioHeightValid(sRa) && sRa > kFccLowHeight)))
    w |= kLampHdgSel;
  if (sm.approachMode.armed) w |= kLampApp;
  if (!sm.approachMode.ArmedOrEngaged() &&
      (so.armedRollMode == kArmedRollLocVor || so.rollMode == kRollLocVor))
    w |= kLampVorLoc;

  const bool bothInCommand = own.apStatusCode == kApStatusEngaged && otherFcc &&
                             otherFcc->Published().apStatusCode == kApStatusEngaged &&
                             modes.approachMode.ArmedOrEngaged();
  const bool ownCommand = own.apStatusCode == kApStatusEngaged;
  if ((ownCommand && own.side == 0) || bothInCommand) w |= kLampCmdA;
  if ((ownCommand && own.side == 1) || bothInCommand) w |= kLampCmdB;
  if (own.apCws && own.side == 0) w |= kLampCwsA;
  if (own.apCws && own.side == 1) w |= kLampCwsB;
  return w;
}
