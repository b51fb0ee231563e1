/*
 * Gives the FMC's route code a leg's turn airspeed and the offset position of a fix. The object
 * registers itself in the FMC's guidance link when built and clears that link when destroyed, but
 * only if it still points here. The offset geometry is a free function, so it needs neither the
 * object nor its sequencer state.
 */
#include "fms/guidance/path_services.h"

#include <cmath>

#include "fms/csfmfmc.h"
#include "fms/guidance/path_math.h"

using namespace path_math;

namespace {
constexpr float kMinOffset = 0.1f;  // NM
}

FmcPathServices::FmcPathServices(CSFMFMC& fmc) : fmc_(fmc) {
  seq_.Init(1, 0.0, &fmc.planManager);
  fmc.guidance.services = this;
}

FmcPathServices::~FmcPathServices() {
  if (fmc_.guidance.services == this) fmc_.guidance.services = nullptr;
}

float FmcPathServices::LegTrueAirspeed(const FlightPlanLeg& leg) const {
  // The plan manager and inputs are loaded again on each call, so the airspeed follows the FMC's
  // present state rather than that at construction.
  seq_.mgr = &fmc_.planManager;
  seq_.ReadInputs(fmc_);
  return seq_.LegTrueAirspeed(&leg);
}

void FmcPathServices::OffsetFix(const FlightPlanLeg& leg, float offset, float courseIn, float courseOut,
                                float lat, float lon, float* outLat, float* outLon) const {
  OffsetFixPosition(leg, offset, courseIn, courseOut, lat, lon, outLat, outLon);
}

void OffsetFixPosition(const FlightPlanLeg& leg, float offset, float courseIn, float courseOut, float lat,
                       float lon, float* outLat, float* outLon) {
  Point result = End(&leg);
  if (!std::isfinite(offset) || offset == kFplNone999) offset = 0.0f;
  if (std::fabs(offset) >= kMinOffset && Has(courseIn) && HasPoint(lat, lon)) {
    const float A = Wrap360(courseIn);
    // Without a course out, the fix counts as a straight continuation and moves sideways.
    const float B = Has(courseOut) ? Wrap360(courseOut) : A;
    const float d = Wrap360(A - B);
    const float reciprocal = AVMreciprocalDiff(A, B);
    const double h = Has(reciprocal) ? reciprocal / 2.0 : 90.0;
    const double sh = std::sin(h * kRad);
    // Offset 1 with h at 45 gives 1.41 NM along the bisector, 1 NM from both lines; a sine near
    // zero would blow up the division, so the plain offset stands in.
    const double g = std::fabs(sh) > 1e-6 ? offset / sh : offset;
    double direction;
    if (offset > 0)
      direction = d > 180.0f ? B + h : B - (h + 180.0);
    else
      direction = d > 180.0f ? B + h - 180.0 : B - h;
    result = Moved(Point{lat, lon}, Wrap360(direction), static_cast<float>(std::fabs(g)));
  }
  if (outLat) *outLat = result.lat;
  if (outLon) *outLon = result.lon;
}
