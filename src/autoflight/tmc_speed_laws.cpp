// The thrust-management computer's speed laws: law A (gain-scheduled) and
// law B (quantized error through a rate filter and a lead-lag), and the
// retuning of law B when the frame time changes.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "autoflight/csaptmc.h"
#include "autoflight/tmc_constants.h"
#include "lib/air_data.h"

namespace {

// Full gain up to an error of 5, falling in a straight line to 0.4 at 13: an error of 9 gives 0.7.
double ErrorGain(double e) {
  if (e <= 5.0) return 1.0;
  if (e >= 13.0) return 0.4;
  return 1.0 + (e - 5.0) * (0.4 - 1.0) / 8.0;
}

// Interpolates between the points and holds the end values outside them: 8500 gives 4.45.
double AltitudeGain(double h) {
  constexpr double x[] = {0, 2000, 15000, 25000, 30000, 35000};
  constexpr double y[] = {4.1, 4.1, 4.8, 5.0, 5.0, 5.4};
  if (h <= x[0]) return y[0];
  for (int i = 1; i < 6; ++i)
    if (h <= x[i]) return y[i - 1] + (h - x[i - 1]) * (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
  return y[5];
}

}  // namespace

double TmcQuantize(double error, double step) {
  if (!(step > 0.0)) return error;
  const double s = error >= 0.0 ? 1.0 : -1.0;
  return s * step * std::trunc((error + s * step / 2.0) / (s * step));
}

void CSAPTMC::SpeedLawA(bool restart, double target) {
  // A zero count forces a restart even if the caller did not ask for one, so the filters do not
  // resume from old values.
  if (lawARuns == 0) restart = true;
  lawARuns = 2;
  const double t = std::max(target, in.swLowSpeedRef);
  const double error = std::clamp(t - in.airspeed, -13.0, 13.0);
  speedError = error;

  const double a = in.acceleration;
  const double current = in.speedIsMach
                             ? AVMmachToCas(static_cast<float>(in.mach), static_cast<float>(in.altitude),
                                            static_cast<float>(in.isaDeviation))
                             : in.airspeed;
  // The filters are seeded before their first step, so that entering the mode does not appear as a
  // jump in speed or acceleration.
  if (restart) {
    accelLag.Reset(static_cast<float>(a));
    speedDeriv.Reset(static_cast<float>(current));
    speedRateLag.Reset(0.0f);
    differenceLag.Reset(0.0f);
  }
  const double filteredAccel = accelLag.Step(static_cast<float>(a));
  const double speedRate = speedRateLag.Step(speedDeriv.Step(static_cast<float>(current)));
  const double difference = differenceLag.Step(static_cast<float>(filteredAccel - speedRate)) - a;
  accelTerm1 = accelTerm2 = difference;

  const TmcTunables& k = tunables;
  const double absError = std::fabs(error);
  const double e = ErrorGain(absError) * AltitudeGain(in.altitude);
  const double q = absError * k.k[1];
  double v = absError * k.k[0];
  if (restart) lawAAccelDeriv.Reset(static_cast<float>(difference));
  double cmd = error * k.k[2] + lawAAccelDeriv.Step(static_cast<float>(difference)) * q + difference * e;
  if (in.fdOnlyBars && in.pitchMode == kPitchAltHold) v *= 0.5;
  if (cmd < 0.0 && !k.speedLawB) v *= 0.5;
  cmd *= v;

  const double c = std::cos(in.roll * std::numbers::pi / 180.0);
  if (restart) lawARollDeriv.Reset(static_cast<float>(1.0 - c));
  cmd += lawARollDeriv.Step(static_cast<float>(1.0 - c)) * k.k[3];
  // The climb term is added only when it pushes the same way as the speed error, or when the error
  // is zero.
  if ((in.climbTerm > 0.0 && error >= 0.0) || (in.climbTerm < 0.0 && error <= 0.0))
    cmd += in.climbTerm * in.weightReference * k.k[4];

  cmd = std::max(cmd, (kTmcIdleLeverAngle - MeanLever()) * 0.5);
  // Applied after the idle floor, so the N1 limit wins a conflict. With a limit of 90, a mean N1
  // of 88 allows at most 1.0, and 92 forces -1.0 or less.
  cmd = std::min(cmd, (output.n1Limit - MeanN1()) * 0.5);
  const double f = lawAAccelLimitLag.Step(static_cast<float>(a));
  // The filtered acceleration bounds the command towards the target. The inner bound at zero means
  // this step can stop the levers but not reverse them.
  if (error > 0.0)
    cmd = std::min(cmd, std::max((error * k.k[5] - f) * 0.5, 0.0));
  else
    cmd = std::max(cmd, std::min((error * k.k[5] - f) * 0.5, 0.0));
  output.leverRateCommand = std::clamp(cmd, -6.5, 6.5);
}

void CSAPTMC::SpeedLawB(bool restart, double target) {
  // A target below 3 can only be a Mach number and is converted first.
  if (target < 3.0)
    target = AVMmachToCas(static_cast<float>(target), static_cast<float>(in.altitude),
                          static_cast<float>(in.isaDeviation));
  const double e = TmcQuantize(target - in.airspeed, kTmcQuantizationStep);
  speedError = e;
  // Seeding the rate filter with the present error keeps a new target from looking like a fast
  // change; the levers get no command in this frame.
  if (restart) {
    lawBRate.Reset(static_cast<float>(e));
    lawBLeadLag.Reset(0.0f);
    output.leverRateCommand = 0.0;
    return;
  }
  const double r = lawBRate.Step(static_cast<float>(e));
  const double o = lawBLeadLag.Step(static_cast<float>(r));
  double cmd = (e + o * flapTerm) * lawBGain1 + r * lawBGain2;
  cmd = std::min(cmd, (output.n1Limit - MeanN1()) * 0.5);
  // Here the idle floor comes last and wins over the N1 limit, the reverse of law A.
  cmd = std::max(cmd, (kTmcIdleLeverAngle - MeanLever()) * 0.5);
  output.leverRateCommand = cmd;
}

void CSAPTMC::ApplyTunableSet(const TmcTunableSet& set) {
  lawBLeadLag.Init(static_cast<float>(dt), static_cast<float>(set.lead), static_cast<float>(set.lag));
  lawBRate.Init(static_cast<float>(set.tau), static_cast<float>(dt));
  // The flap angle is sampled when a set is applied, not on each step of law B.
  flapTerm = in.flapAngle * kTmcFlapFactor + 4.0;
  lawBGain1 = set.gain1;
  lawBGain2 = set.gain2;
}

// Needs prevDt to be still the last frame's time. A frame time between the two bounds keeps the
// present gains; a large enough change also sets retuneFlag, which restarts law B in ThrustLaws.
void CSAPTMC::RetuneForFrameTime() {
  if (dt > kTmcLongFrameBound && dt != prevDt)
    ApplyTunableSet(tunables.set2);
  else if (!(dt > kTmcShortFrameBound) && dt != prevDt)
    ApplyTunableSet(tunables.set1);
  if (std::fabs(dt - prevDt) > kTmcRetuneBound) retuneFlag = 1;
}
