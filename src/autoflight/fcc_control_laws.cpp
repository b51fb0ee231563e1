// The control-law pass of one computer's frame: the law of every active
// vertical and lateral mode, the wheel-steering references, the servo loops
// and the published vertical-speed and turn-rate commands.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "autoflight/csapfcc.h"
#include "autoflight/fcc_constants.h"
#include "blocks/fms/fmc_output.h"
#include "lib/air_data.h"
#include "lib/control_law_helpers.h"
#include "lib/great_circle.h"

namespace {

double Clamp(double x, double lo, double hi) { return std::min(std::max(x, lo), hi); }
float F(double x) { return static_cast<float>(x); }
double Finite(double x) { return std::isfinite(x) ? x : 0.0; }

constexpr double kLevelChangeFlapMargin = 5.0;  // kt below the flap and gear limit speeds
constexpr double kLevelChangeLowest = 100.0;    // kt
constexpr double kLevelChangeHighest = 340.0;   // kt
constexpr double kVsPublishLimit = 6000.0;      // ft/min
// The deepest descent the glideslope asks for: met from above, the rate
// integrated from the deviation dived at nearly 3,000 ft/min onto the beam.
constexpr double kGlideslopeSinkLimit = -1500.0;  // ft/min

// The helpers keep their state program-wide; each computer swaps its own in
// around a call, so each integrates once per frame with its own history.
class ThrOwnState {
 public:
  explicit ThrOwnState(ThrSharedState& own) : own_(own), saved_(ThrShared) { ThrShared = own_; }
  ~ThrOwnState() {
    own_ = ThrShared;
    ThrShared = saved_;
  }
  ThrOwnState(const ThrOwnState&) = delete;
  ThrOwnState& operator=(const ThrOwnState&) = delete;

 private:
  ThrSharedState& own_;
  ThrSharedState saved_;
};

}  // namespace

double CSAPFCC::LevelChangeSpeed() const {
  // The computer's own target: the one it synchronises, shows and hands to
  // the thrust computer, not the panel's value that may differ from it.
  double v = speedIsMach ? AVMmachToCas(F(targetMach), F(in.altitude), F(in.isaDeviation)) : targetCas;
  if (!std::isfinite(v) || v < kLevelChangeLowest) {
    v = kLevelChangeLowest;
  } else {
    double top = kLevelChangeHighest;
    if (!FccIsNoValue(in.maxOperatingSpeed)) top = std::min(top, in.maxOperatingSpeed);
    v = std::min(v, top);
  }
  if (!FccIsNoValue(flapLimitSpeed) && flapLimitSpeed > 0.0)
    v = std::min(v, flapLimitSpeed - kLevelChangeFlapMargin);
  if (!in.gearLeverUp && !FccIsNoValue(in.gearLimitSpeed) && in.gearLimitSpeed > 0.0)
    v = std::min(v, in.gearLimitSpeed - kLevelChangeFlapMargin);
  return std::max(v, kLevelChangeLowest);
}

void CSAPFCC::RunControlLaws() {
  FccLawState& L = law;
  const FccModes& m = modes;
  const bool apEngagedNow = output.apEngagedNow;
  const bool apDisengagedNow = output.apDisengagedNow;
  const bool apCwsNow = output.apCwsNow;
  const bool freeze = in.iosFreeze;
  bool resetV = verticalModeChanged || apEngagedNow || freeze;
  const bool resetVplus = resetV || apDisengagedNow;
  const bool resetL = lateralModeChanged || apEngagedNow || freeze;
  const double vs = in.verticalSpeed;
  const auto& tk = kTakeoffGains;

  // The accel term keeps its state in the speed-law record.
  // (the record is packed: it is copied, never addressed in place).
  double r[12];
  std::memcpy(r, &speedLawRecord.values[0], sizeof r);
  THRaccelState accel{r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9]};

  ThrOwnState own(thrState_);
  L.vsLimit = kVsPublishLimit;
  // The climb latch is the speed targets' (set there with the speed they
  // then show): the law only reads it, so what it flies is what is shown.
  if (m.takeoffMode.engagedNow) takeoffSpeedPhase = takeoffClimbLatched = 0;

  // Climbing to hold a speed, the aircraft flies the speed-on-pitch law's
  // own command (within its ceiling), which answers a speed error on either
  // side. The speed terms read the thrust's climb at the target speed: below
  // the best-climb speed, where a thrust climbs less the slower it flies,
  // they fly a slow aircraft slower still and a fast one faster.
  const auto HoldingClimb = [&](double term, double altitudeTarget) {
    return altitudeTarget > in.altitude ? L.speedLawVsCommand : term;
  };
  auto takeoffPitch = [&]() {
    if (in.cas < tk.rotationSpeed) return tk.groundPitch;
    if (!in.engineOut) return tk.rotationPitch;
    return std::max(output.pitchCommand - tk.engineOutRamp * dt, tk.engineOutPitch);
  };
  if (in.onGround) {
    takeoffSpeedRef = targetCas;
    output.pitchCommand = takeoffPitch();
  } else if (m.takeoffMode.engaged || InstructorTakeoffFlown()) {
    takeoffSpeedRef = std::max(takeoffSpeedRef, targetCas);
    double v = takeoffSpeedRef;
    if (!in.engineOut || prevEngineOut) {
      if (!takeoffClimbLatched && !in.engineOut) v += tk.speedAdditive;
    } else {
      v = Clamp(in.cas, takeoffSpeedRef, takeoffSpeedRef + tk.speedAdditive);
      takeoffSpeedRef = v;
    }
    if (v - 10.0 <= in.cas || takeoffSpeedPhase) {
      const double term = THRspeedErrorTerm(1, v, targetAltitude, in.engineTerm, in.altitude, in.isaDeviation,
                                            in.weightReference, in.aeroTermB, in.cas, in.mach);
      const bool reset = m.takeoffMode.engagedNow || resetVplus || !takeoffSpeedPhase || takeoffLatchedNow;
      SpeedOnPitchLaw(reset, v, 50000.0);
      L.vsCommand = HoldingClimb(term, 50000.0);
      PitchCommandLaw(reset);
      takeoffSpeedPhase = 1;
      if (in.tunables.takeoffClimbLimitOption)
        L.vsLimit = THRairDataTerm(1, in.altitude, 20.0, in.aeroTermA, in.cas, in.isaDeviation, dt, vs);
    } else {
      const double d = THRairDataTerm(1, in.altitude, 15.0, in.aeroTermA, in.cas, in.isaDeviation, dt, vs);
      L.vsCommand += (d - L.vsCommand) * tk.climbLag * dt;
      output.pitchCommand = takeoffPitch();
    }
  }

  if (m.vsMode.engaged) {
    L.vsCommand = THRlagStep(1, targetVerticalSpeed, L.vsCommand, dt, vs);
    FlightPathLaw(resetV, targetVerticalSpeed);
    PitchCommandLaw(resetV);
  }
  if (m.goAroundMode.engaged) {
    const bool reset = resetV || m.goAroundMode.engagedNow;
    GoAroundLaw(reset);
    PitchCommandLaw(reset);
    L.vsCommand = in.tmcGoAround ? THRlagStep(1, 1800.0, L.vsCommand, dt, vs)
                                 : THRaccelTerm(0, targetCas, 50000.0, in.engineTerm, in.altitude, dt, prevDt,
                                                &accel, in.cas, in.mach, in.weightReference, in.aeroTermB);
  }
  if (m.levelChangeMode.engaged) {
    const double speed = LevelChangeSpeed();
    const double term = THRspeedErrorTerm(1, speed, targetAltitude, in.engineTerm, in.altitude,
                                          in.isaDeviation, in.weightReference, in.aeroTermB, in.cas, in.mach);
    const double altitudeTarget = lowSpeedLatch2 ? 0.0 : (overspeedActive ? 50000.0 : targetAltitude);
    SpeedOnPitchLaw(resetVplus, speed, altitudeTarget);
    L.vsCommand = HoldingClimb(term, altitudeTarget);
    PitchCommandLaw(resetVplus);
  }
  if (m.flareMode.engaged || (m.glideslopeMode.engaged && L.flareTouchdown)) {
    L.vsCommand = FlareVerticalSpeed();
    FlareLaw(resetV);
  }
  if (m.altHoldMode.engaged) {
    L.vsCommand = THRsignedRamp(1, altHoldTarget, in.pressureAltitude, vs, dt);
    AltitudeLaw(resetV, true, altHoldTarget);
    PitchCommandLaw(resetV || L.altHoldReentered);
  } else if (m.altCaptureMode.engaged) {
    L.vsCommand = THRsignedRamp(1, altCaptureTarget, in.pressureAltitude, vs, dt);
    AltitudeLaw(resetV, false, altCaptureTarget);
    PitchCommandLaw(resetV);
  }
  if (m.vnavMode.engaged && in.fmcVerticalValid && in.fmcVnavValid) {
    L.vsCommand = in.fmcVerticalSpeed;
    const int sub = in.fmcVnavSubMode;
    const bool changed = sub != L.prevVnavSubMode || m.vnavMode.engagedNow;
    resetV = changed || apEngagedNow || freeze;
    const double fmcSpeed = speedIsMach ? targetMach : targetCas;
    const double toPressure = in.pressureAltitude - in.altitude;
    switch (sub) {
      case 1:
        altHoldTarget = changed && L.prevVnavSubMode == kVnavAnnAltitudeCapture
                            ? altCaptureTarget
                            : in.fmcTargetAltitude + toPressure;
        AltitudeLaw(changed || apEngagedNow, true, altHoldTarget);
        PitchCommandLaw(resetV);
        break;
      case 2:
        if (changed) altCaptureTarget = in.fmcTargetAltitude + toPressure;
        AltitudeLaw(changed || apEngagedNow, false, altCaptureTarget);
        PitchCommandLaw(resetV);
        break;
      case 3:
      case 4: {
        const double term = THRaccelTerm(changed || apEngagedNow || apDisengagedNow, fmcSpeed,
                                         in.fmcTargetAltitude, in.engineTerm, in.altitude, dt, prevDt, &accel,
                                         in.cas, in.mach, in.weightReference, in.aeroTermB);
        SpeedOnPitchLaw(resetV || apDisengagedNow, fmcSpeed, in.fmcTargetAltitude);
        L.vsCommand = HoldingClimb(term, in.fmcTargetAltitude);
      }
        PitchCommandLaw(resetV || apDisengagedNow);
        break;
      case 5:
        FlightPathLaw(resetV, in.fmcVerticalSpeed);
        PitchCommandLaw(changed || apEngagedNow);
        break;
      case 6:
        PathLaw(resetV, in.fmcPathDeviation);
        PitchCommandLaw(resetV);
        break;
      default:
        output.pitchCommand = 2.5;
        break;
    }
  }
  L.prevVnavSubMode = in.fmcVnavSubMode;
  if (m.glideslopeMode.engaged && !L.flareTouchdown && !m.flareMode.engaged) {
    const double dev = FccIsNoVs(in.gsDeviation) ? 0.0 : in.gsDeviation;
    L.vsCommand = std::max(THRintegrate(1, dev, dt), kGlideslopeSinkLimit);
    const auto& g = kGlideslopeGains;
    if (fdOnlyBars)
      GlideslopeLaw(verticalModeChanged || apDisengagedNow || freeze, g.kp, g.ki, g.kd, dev);
    else
      GlideslopeLaw(resetV, g.kp, g.ki, g.kd, dev);
  }

  // Lateral.
  const double bankLimit = output.bankLimit;
  if (m.locMode.engaged) {
    output.bankCommand = CourseLaw(m.locMode.engagedNow, in.locCourse, in.locDeviation, in.ilsDistance,
                                   bankLimit, in.heightAboveTerrain, in.groundSpeed, in.track, true);
    L.turnRateCommand = BankToTurnRate(output.bankCommand);
  }
  if (m.vorMode.engaged) {
    const double dev = vorOverStation ? 0.0 : in.vorDeviation;
    output.bankCommand = CourseLaw(m.vorMode.engagedNow, in.vorCourse, dev, in.vorDistance, bankLimit,
                                   in.heightAboveTerrain, in.groundSpeed, in.track, true);
    L.turnRateCommand = BankToTurnRate(output.bankCommand);
  }
  if (m.lnavMode.engaged) {
    L.turnRateCommand = in.heightAboveTerrain <= 50.0 ? 0.0 : Finite(in.fmcTurnRateCommand);
    TurnRateToBank();
  }
  const auto& lg = kLateralGains;
  if (m.hdgSelMode.engaged) {
    L.turnRateCommand =
        THRheadingErrorTerm(1, targetHeading, bankLimit, turnSign, 5.0, dt, in.heading, in.trackB, in.tas);
    HeadingLaw(resetL, kFccFailed);
  } else if (m.wingsLevelMode.engaged || m.trackHoldMode.engaged) {
    if (m.trackHoldMode.engagedNow) {
      L.trackHoldLat = in.latitude;
      L.trackHoldLon = in.longitude;
      L.trackHoldTrack = in.track;
    }
    L.turnRateCommand += (0.0 - L.turnRateCommand) * dt * lg.trackDecay;
    if (std::fabs(L.turnRateCommand) < lg.smallRate) L.turnRateCommand = 0.0;
    const int option = in.tunables.trackHoldOption;
    if (option == 0) {
      HeadingLaw(resetL, kFccFailed);
    } else if (option == 1) {
      output.bankCommand = 0.0;
    } else {
      const double bearing = AVMgcBearing(L.trackHoldLat, L.trackHoldLon, in.latitude, in.longitude);
      const double distance = AVMgcDistance(L.trackHoldLat, L.trackHoldLon, in.latitude, in.longitude);
      double e = bearing - L.trackHoldTrack;
      if (e > 180.0) e -= 360.0;
      if (e < -180.0) e += 360.0;
      output.bankCommand =
          CourseLaw(m.wingsLevelMode.engagedNow || m.trackHoldMode.engagedNow, L.trackHoldTrack, e, distance,
                    bankLimit, in.heightAboveTerrain, in.groundSpeed, in.track, true);
    }
  }

  if (m.cwsRollMode.engaged || output.apCws) CwsRoll(m.cwsRollMode.engagedNow || apCwsNow || apEngagedNow);
  if (m.cwsPitchMode.engaged || output.apCws) CwsPitch(m.cwsPitchMode.engagedNow || apCwsNow || apEngagedNow);

  // Servo loops.
  if ((!output.apEngaged && !output.apCws) || (in.onGround && !m.flareMode.engaged)) {
    output.pitchServoOn = output.rollServoOn = 0;
  } else {
    const auto& pg = kPitchCommandGains;
    const auto& rg = kRollServoGains;
    const double column = std::fabs(in.wheelForceA), wheel = std::fabs(in.wheelForceB);
    if (in.tunables.forceOverrideOption && output.apEngaged &&
        ((dualState == 3 && (column >= 50.0 || wheel >= 50.0)) ||
         (dualState == 2 && (column >= 25.0 || wheel >= 25.0)))) {
      ElevatorServo(true);
      output.pitchServoOn = 0;
    }
    const bool cwsPitch = m.cwsPitchMode.engaged || output.apCws;
    const bool pitchOverride =
        cwsPitch && column > (output.pitchServoOn ? pg.overrideBound : pg.reengageBound);
    ElevatorServo(verticalModeChanged || apEngagedNow || apCwsNow || freeze);
    output.pitchServoOn = !pitchOverride;
    const bool cwsRoll = m.cwsRollMode.engaged || output.apCws;
    const bool rollOverride = cwsRoll && wheel > (output.rollServoOn ? rg.overrideBound : rg.reengageBound);
    AileronServo(lateralModeChanged || apEngagedNow || freeze || apCwsNow);
    output.rollServoOn = !rollOverride;
  }

  // Publication.
  if (!in.iosTakeoffFlag) {
    if (in.onGround ||
        !(output.apEngaged || m.cwsPitchMode.engaged || m.cwsRollMode.engaged || m.trackHoldMode.engaged)) {
      output.vsCommandOut = 0.0;
      output.turnRateOut = 0.0;
    } else {
      if (m.lnavMode.engaged) L.turnRateCommand = Finite(in.fmcTurnRateCommand);
      output.turnRateOut = L.turnRateCommand;
      const bool anyLaw = m.takeoffMode.engaged || m.vsMode.engaged || m.levelChangeMode.engaged ||
                          m.flareMode.engaged || m.glideslopeMode.engaged || m.altHoldMode.engaged ||
                          m.altCaptureMode.engaged || m.cwsPitchMode.engaged || m.goAroundMode.engaged ||
                          in.tmcGoAround;
      if (m.vnavMode.engaged && in.fmcVerticalValid) {
        output.vsCommandOut = L.vsCommand;
      } else if (!anyLaw) {
        L.vsCommand = L.prevVerticalSpeed;
        output.vsCommandOut = L.vsCommand;
      } else {
        output.vsCommandOut = std::min(L.vsCommand, kVsPublishLimit);
      }
    }
  } else if (!in.onGround) {
    output.vsCommandOut = L.vsCommand;
    if (in.tunables.takeoffClimbLimitOption && in.pitchAngle > 15.0)
      output.vsCommandOut = std::min(double{output.vsCommandOut}, L.vsLimit);
    // A take-off climbs no steeper than the attitude its pitch command may
    // reach allows (its path is that attitude less the angle of attack):
    // the rotation attitude while pitching up, the pitch command's ceiling
    // once it holds the take-off speed. Held to the rotation attitude, the
    // climb left the thrust's excess to the speed, up to 226 kt at DA32.
    const double ceiling = takeoffSpeedPhase ? kPitchCommandGains.highest : tk.rotationPitch;
    if (std::isfinite(in.aeroTermA) && in.tas > 0)
      output.vsCommandOut =
          std::min(double{output.vsCommandOut}, THRvsFromPathAngle(ceiling - in.aeroTermA, 0.0, in.tas));
  } else {
    output.vsCommandOut = 1000.0;
  }
  L.prevVerticalSpeed = FccIsNoVs(vs) ? 0.0 : vs;

  // Nothing that is not a number leaves the computer.
  output.vsCommandOut = Finite(output.vsCommandOut);
  output.turnRateOut = Finite(output.turnRateOut);
  output.pitchCommand = Finite(output.pitchCommand);
  output.bankCommand = Finite(output.bankCommand);
  output.elevatorCommand = Finite(output.elevatorCommand);
  output.aileronCommand = Finite(output.aileronCommand);
  output.fpaRate = Finite(output.fpaRate);
  L.vsCommand = Finite(L.vsCommand);
  L.turnRateCommand = Finite(L.turnRateCommand);
  r[7] = accel.filter1, r[8] = accel.filter2, r[9] = accel.correction;
  std::memcpy(&speedLawRecord.values[0], r, sizeof r);
}
