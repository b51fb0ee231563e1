// The roll-axis laws: heading, course, the turn-rate and bank conversions,
// the aileron servo and the wheel-steering roll reference.
#include <algorithm>
#include <cmath>

#include "autoflight/csapfcc.h"
#include "autoflight/fcc_constants.h"
#include "lib/physical_constants.h"

namespace {

// A NaN passes through both comparisons unchanged, which is why CourseLaw and TurnRateToBank also
// test std::isfinite.
double Clamp(double x, double lo, double hi) { return std::min(std::max(x, lo), hi); }
float F(double x) { return static_cast<float>(x); }
// Corrects by one turn only, so the input must lie within 540 degrees of zero; the difference of
// two 0 to 360 headings does. Target 10 and heading 350 give -340, which becomes +20, a right
// turn.
double Wrap180(double e) {
  if (e > 180.0) e -= 360.0;
  if (e < -180.0) e += 360.0;
  return e;
}
// NM of turn radius per (kt / deg/s).
constexpr double kRadiusFactor = 1.0 / 3600.0 / kDegToRad;

}  // namespace

double CSAPFCC::CurrentHeading() const {
  if (!FccIsNoValue(in.heading)) return in.heading;
  if (!FccIsNoValue(in.headingStandby)) return in.headingStandby;
  return 0.0;
}

// kFccFailed as the target selects the stored targetHeading and obeys turnDirection. A real
// target, as CwsBankRef passes, takes the shorter way round and also copies the limited bank into
// law.cwsBankRef.
void CSAPFCC::HeadingLaw(bool reset, double target) {
  const auto& g = kLateralGains;
  const bool explicitTarget = target != kFccFailed;
  if (!explicitTarget) target = targetHeading;
  double error = 0.0;
  if (!FccIsNoValue(in.heading)) {
    error = Wrap180(target - in.heading);
  } else if (!FccIsNoValue(in.headingStandby)) {
    error = Wrap180(target - in.headingStandby);
  } else {
    // No heading to steer by: wings level until one returns.
    sensorsInvalid = 1;
    error = 0.0;
  }
  const double e = error * FccTableAt(law.headingGainTable, F(in.tas));
  double i = 0.0, d = 0.0;
  if (reset) {
    i = law.headingIntegrator.ResetClamped(F(e));
    law.headingRateElement.Reset(F(e));
  } else {
    i = law.headingIntegrator.Step(F(e));
    d = law.headingRateElement.Step(F(e));
  }
  double bank = i * g.headingKi + d * g.headingKd + e * g.headingKp;
  // A commanded direction overrides the shorter way: 2 leaves only positive bank, 1 only negative.
  // If a +20 error asks for right bank, direction 1 flips it and the aircraft goes the long way
  // round.
  if (!explicitTarget && ((turnDirection == 2 && bank < 0.0) || (turnDirection == 1 && bank > 0.0)))
    bank = -bank;
  bank = Clamp(bank, -output.bankLimit, output.bankLimit);
  output.bankCommand = bank;
  if (explicitTarget) law.cwsBankRef = bank;
}

double CSAPFCC::CourseLaw(bool reset, double course, double a, double distance, double bankLimit,
                          double gainAltitude, double groundSpeed, double track, bool guard) {
  const auto& g = kLateralGains;
  const double courseError = Wrap180(course - track);
  // Limiting the offset in proportion to ground speed bounds the intercept angle: bank is zero
  // where the two terms cancel, and there the sine of the course error cannot exceed offsetLimit *
  // gain / kc, whatever the speed.
  const double yLimit = std::fabs(groundSpeed) * g.offsetLimit;
  const double y = Clamp(-std::sin(a * kDegToRad) * distance, -yLimit, yLimit);
  double gain = g.courseGainOther, kc = g.courseKc;
  if (modes.locMode.engaged) {
    gain = fdOnlyBars ? FccTableAt(law.courseTableFd, F(gainAltitude))
                      : FccTableAt(law.courseTableAp, F(gainAltitude));
    kc = fdOnlyBars ? g.courseKcFd : g.courseKc;
  }
  const double c = std::sin(courseError * kDegToRad) * groundSpeed * kc;
  double bank = Clamp(c + y * gain, -bankLimit, bankLimit);
  if (reset && guard) law.courseGuard = 1;
  // After a guarded reset the bank is held at zero while its sign opposes the course-error term,
  // that is while it would turn away from the course. The first frame without such a conflict
  // clears the guard until the next guarded reset.
  if (law.courseGuard) {
    if ((bank > 0.0 && c < 0.0) || (bank < 0.0 && c > 0.0))
      bank = 0.0;
    else
      law.courseGuard = 0;
  }
  return std::isfinite(bank) ? bank : 0.0;
}

void CSAPFCC::TurnRateToBank() {
  const double rate = law.turnRateCommand;
  // The radius carries the sign of the rate, so a left turn yields negative bank. 300 kt at 1.5
  // deg/s gives about 3.18 NM; a zero rate or airspeed gives radius 0, read below as wings level.
  const double radius = rate == 0.0 ? 0.0 : in.tas * kRadiusFactor / rate;
  const double bank =
      radius == 0.0 ? 0.0 : std::atan(in.tas * in.tas / (radius * kGravityKnots2PerNm)) / kDegToRad;
  output.bankCommand = Clamp(std::isfinite(bank) ? bank : 0.0, -kLateralGains.maxBank, kLateralGains.maxBank);
}

double CSAPFCC::BankToTurnRate(double bank) const {
  if (bank == kFccFailed) return kFccFailed;
  const double t = std::tan(bank * kDegToRad);
  if (t == 0.0 || in.tas == 0.0) return 0.0;
  double radius = in.tas * in.tas / (t * kGravityKnots2PerNm);
  if (std::fabs(radius) < kLateralGains.smallRadius)
    radius = std::copysign(kLateralGains.smallRadius, radius);
  return in.tas * kRadiusFactor / radius;
}

void CSAPFCC::AileronServo(bool reset) {
  const auto& g = kRollServoGains;
  double c = 0.0;
  if (reset)
    law.rollRateFilter.Reset(0.0f);
  else
    c = law.rollRateFilter.Step(F(Clamp(in.rollRate, -g.rollRateLimit, g.rollRateLimit)));
  const bool cws = modes.cwsRollMode.engaged || output.apCws;
  const double target = cws ? law.cwsBankRef : Clamp(output.bankCommand, -output.bankLimit, output.bankLimit);
  // Seeding the follower with the present bank on reset lets the command start from where the
  // aircraft is instead of stepping to the target.
  const double f = reset ? law.bankFollower.Reset(F(in.bankAngle)) : law.bankFollower.Step(F(target));
  const double gTerm = Clamp((f - c - in.bankAngle) * g.rollGain, g.lowest, g.highest);
  law.aileronFader.Set(output.rollServoOn && !in.iosFreeze ? 1 : 0);
  output.aileronCommand = law.aileronFader.Step(F(gTerm * g.aileronGain));
}

void CSAPFCC::CwsRoll(bool reset) {
  CwsBankRef(reset);
  // Flown alone, wheel steering publishes the turn of its own bank: the
  // rate the mode before it left would otherwise go on being flown.
  if (modes.cwsRollMode.engaged) law.turnRateCommand = BankToTurnRate(law.cwsBankRef);
}

void CSAPFCC::CwsBankRef(bool reset) {
  const auto& g = kRollServoGains;
  if (reset) {
    law.cwsBankRef = law.cwsRollIntegrator.ResetClamped(F(in.bankAngle));
    law.cwsHeadingRef = CurrentHeading();
    law.cwsWheelActive = 1;
    return;
  }
  const double ra = in.radioAltitude;
  const bool bankHold =
      in.tas < g.holdSpeed && (modes.locMode.engaged || modes.vorMode.engaged ||
                               (FccRadioHeightValid(ra) && ra < g.holdHeight && !in.gearLeverUp));
  const double force = std::fabs(in.wheelForceB);
  // It takes wheelEngage to start steering but only a force above wheelHold to go on, so a force
  // hovering near one threshold does not switch the mode back and forth.
  if (force >= g.wheelEngage || (law.cwsWheelActive && force > g.wheelHold)) {
    const double shaped = law.wheelDeadband.Compute(F(in.wheelForceB));
    law.cwsBankRef = law.cwsRollIntegrator.Step(F(shaped * g.wheelGain));
    law.cwsHeadingRef = CurrentHeading();
    law.cwsWheelActive = 1;
  } else if ((law.cwsWheelActive && std::fabs(in.bankAngle) >= g.rollOutBank) || bankHold) {
    // The bank is kept, within the released limit. Reloading the integrator makes the next wheel
    // force start from this bank, and the heading reference keeps following the nose until the
    // hold begins.
    law.cwsBankRef = Clamp(law.cwsBankRef, -g.releasedLimit, g.releasedLimit);
    law.cwsRollIntegrator.ResetClamped(F(law.cwsBankRef));
    law.cwsHeadingRef = CurrentHeading();
    law.cwsWheelActive = 1;
  } else {
    // The flag is still 1 on the first heading-hold frame, so HeadingLaw resets once and steps
    // afterwards. Clearing it also keeps the hold's own bank from counting as a released turn.
    HeadingLaw(law.cwsWheelActive, law.cwsHeadingRef);
    law.cwsWheelActive = 0;
    law.cwsBankRef = Clamp(law.cwsBankRef, -g.releasedLimit, g.releasedLimit);
    law.cwsRollIntegrator.ResetClamped(F(law.cwsBankRef));
  }
}
