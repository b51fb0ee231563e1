#include "fms/guidance/cfmvspd.h"

#include <algorithm>
#include <cmath>

#include "fms/guidance/vnav_constants.h"

VspdSharedRate VspdShared;

int CFMVSPD::Init(int kind) {
  if (kind == 1) *this = CFMVSPD{};
  return 1;
}

float CFMVSPD::CaptureVerticalSpeed(float, float target, float altitude) const {
  double d = static_cast<double>(target) - altitude;
  if (std::fabs(d) < 5.0) d = 0.0;
  const double v = std::copysign(std::sqrt(std::fabs(d) * kVnavCaptureGain), d >= 0.0 ? 1.0 : -1.0);
  return static_cast<float>(std::clamp(v, -6000.0, 6000.0));
}

double CFMVSPD::RatePathLaw(uint8_t reset, double a, double b, double deviation, double initial, double dt,
                            double) {
  VspdSharedRate& shared = VspdShared;
  if (shared.frameTime < 0.0 || std::fabs(dt - shared.frameTime) > kVnavFrameTimeTolerance) {
    shared.element.Init(static_cast<float>(dt));
    shared.element.Reset(static_cast<float>(deviation));
    shared.frameTime = dt;
  }
  if (std::fabs(deviation - previousDeviation) > 10.0 || a == -10000.0 || std::fabs(a - b) < 20.0) reset = 1;
  previousDeviation = deviation;
  if (reset) {
    rateLawOutput = initial;
    shared.element.Reset(static_cast<float>(deviation));
    return rateLawOutput;
  }
  const double rate = shared.element.Update(static_cast<float>(deviation));
  double u = std::clamp(-0.08 * deviation - 1.12 * rate, -32.0, 32.0);
  // Already closing on the path fast enough: no further push toward it.
  if ((deviation > 0.0 && rate < -20.0 && u < 0.0) || (deviation < 0.0 && rate > 20.0 && u > 0.0)) u = 0.0;
  u *= 60.0;
  rateLawOutput = std::clamp(rateLawOutput + u * dt, -4500.0, 0.0);
  return rateLawOutput;
}

float CFMVSPD::PiPathLaw(float target, float deviation, float verticalSpeed, float dt, float kp, float pmax,
                         float pmin, float ki, float imax, float imin) {
  if (target == -10000.0f || std::fabs(in.altitude - target) < 20.0f) {
    pathIntegrator = 0;
    pathTarget = target;
    return 0;
  }
  if (target != pathTarget) {
    // Joined from level: the path's own rate when it is known, so that the
    // aircraft below the path waits for it and on it follows it.
    const float level = in.pathRate < 0.0f ? in.pathRate : -4000.0f;
    pathIntegrator = (std::fabs(verticalSpeed) < 50.0f && in.routeMode != 0) ? level : verticalSpeed;
    pathTarget = target;
  }
  const float dev = std::clamp(deviation, -400.0f, 400.0f);
  const float p = std::clamp(-dev * kp, pmin, pmax);
  // Held at the limit (below the path, where no climb is commanded), the
  // integral stops: wound up it would keep the aircraft level past the path.
  const float step = -dev * ki * dt;
  const float sum = p + pathIntegrator;
  if (!((sum >= 0.0f && step > 0.0f) || (sum <= -6500.0f && step < 0.0f)))
    pathIntegrator = std::clamp(pathIntegrator + step, imin, imax);
  return std::clamp(p + pathIntegrator, -6500.0f, 0.0f);
}

float CFMVSPD::VerticalDeviation(float distance, float gradient, float reference, float altitude,
                                 float* ratio) const {
  if (distance == -1.0f) {
    if (ratio) *ratio = -1.0f;
    return kVnavNoDeviation;
  }
  const float result = altitude - reference - gradient * std::max(distance, 0.0f);
  if (ratio && gradient != 0.0f) *ratio = result / gradient;
  return result;
}
