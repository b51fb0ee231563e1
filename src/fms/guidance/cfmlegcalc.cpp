// The leg calculations: fuel flow, altitude and speed changes and level
// segments over the performance model's tables.
#include "fms/guidance/cfmlegcalc.h"

#include <algorithm>
#include <cmath>

#include "fms/csfmfmc.h"
#include "fms/guidance/legcalc_constants.h"
#include "lib/air_data.h"
#include "lib/lfi.h"
#include "lib/perf.h"
#include "lib/performance_model.h"

int LegCalcEngineCount() { return PerformanceModelGlobals.engineCount; }

// A speed below kLegCalcMachLimit is taken as a Mach number and converted, and anything else comes
// back unchanged, so callers may pass either kind. Zero and negative speeds therefore count as
// Mach.
float LegCalcCas(float speed, float altitude, float isaDeviation) {
  return speed < kLegCalcMachLimit ? AVMmachToCas(speed, altitude, isaDeviation) : speed;
}

float LegCalcMach(float speed, float altitude, float isaDeviation) {
  return speed < kLegCalcMachLimit ? speed : AVMcasToMach(speed, altitude, isaDeviation);
}

namespace {
bool ApproachMode(uint8_t mode) { return mode == 2 || mode == 4 || mode == 5; }
}  // namespace

// Only kind 1 binds the plan manager; any other kind drops the binding. The route mode is copied
// here and not followed, so a later change of the FMC's mode needs another Init or a write to
// routeMode.
int CFMLEGCALC::Init(int kind, CSFMFMC& fmc) {
  plans_ = kind == 1 ? &fmc.planManager : nullptr;
  routeMode = fmc.routeMode;
  return 1;
}

double CFMLEGCALC::EngineFuelFlow(double altitude, double n1Setting, double speed,
                                  double isaDeviation) const {
  const PerformanceModelRecord& g = PerformanceModelGlobals;
  const float alt = static_cast<float>(altitude), dev = static_cast<float>(isaDeviation);
  const double mach = LegCalcMach(static_cast<float>(speed), alt, dev);
  // Stays zero when neither table is loaded, so callers then get zero fuel rather than an error.
  double flow = 0.0;
  // The corrected engine model when the aircraft flies it (or is told to);
  // otherwise the plain table of N1 by fuel flow and altitude, read inverse.
  // The aircraft data has no four-dimensional inverse table: a table-mode
  // request reads the plain table too.
  if ((g.fuelFlowFromN1 || g.engineDataSet != 0) && g.correctedFuelFlowTable) {
    PERFfuelFlow(&flow, &n1Setting, nullptr, nullptr, mach, altitude, isaDeviation);
  } else if (g.fuelFlowTable) {
    flow = LFIgetx(g.fuelFlowTable, static_cast<float>(n1Setting), alt);
  }
  // The unit factor is applied after either source, so both tables must hold the same unit.
  if (g.conversion) flow *= kLegCalcFuelFlowUnitFactor;
  return flow;
}

// With 2400 lb/h from each of two engines, 90 s gives 90 / 3600 * 2400 * 2 = 120 lb.
float CFMLEGCALC::SegmentFuel(float altitudeA, float altitudeB, float n1Setting, float time, float speed,
                              float isaDeviation) const {
  const double flow = EngineFuelFlow((altitudeA + altitudeB) * 0.5, n1Setting, speed, isaDeviation);
  return static_cast<float>(time / 3600.0 * flow * LegCalcEngineCount());
}

// The idle N1 gets an extra term that grows with givenValue as a share of the altitude: 500 at
// 10000 ft adds 0.05 of kLegCalcThrustTermFactor, and a value at or above the altitude adds the
// whole factor. The test for a zero altitude keeps the division defined.
float CFMLEGCALC::ThrustN1(float altitude, float givenValue, float speed, float isaDeviation) const {
  double term = 0.0;
  if (givenValue != kFplNone10000 && givenValue != 0 && altitude != 0)
    term = std::min(1.0, static_cast<double>(givenValue) / altitude) * kLegCalcThrustTermFactor;
  const double idle = PERFidleN1(altitude, LegCalcMach(speed, altitude, isaDeviation), isaDeviation);
  // In the approach modes only the idle part is scaled; the added term goes in at full size.
  if (ApproachMode(routeMode)) return static_cast<float>(term + idle * kLegCalcIdleFactor);
  return static_cast<float>(idle + term);
}

float CFMLEGCALC::AltitudeChange(float altitudeA, float altitudeB, float speed, float weight, float* timeOut,
                                 float* rateOut, float isaDeviation, float wind, float givenValue) const {
  const float difference = altitudeA - altitudeB;
  const float mean = (altitudeA + altitudeB) * 0.5f;
  const float mach = LegCalcMach(speed, mean, isaDeviation);
  const float n1 = ThrustN1(mean, givenValue, speed, isaDeviation);
  const double flow = EngineFuelFlow(mean, n1, mach, isaDeviation) * LegCalcEngineCount();
  // The library reads speeds up to 3 as Mach numbers: give it the Mach.
  double rate = PERFdragTable(mean, weight, mach, flow, 1.0, isaDeviation);
  // The test is on the speed as the caller gave it, since mach is below the limit in both cases.
  // The scaling comes before the ground speed and the time, so both follow the scaled rate.
  if (speed < kLegCalcMachLimit && routeMode == 0) rate *= kLegCalcMachSegmentFactor;
  // The ground speed takes the vertical rate in ft/min.
  const double ground = AVMgroundSpeed(mach, static_cast<float>(rate), mean, isaDeviation, wind);
  // The difference keeps its sign while the rate loses its own, so the direction shows in the
  // time. From 10000 to 7000 ft at -1500 ft/min takes 3000 / 1500 * 60 = 120 s, which at 300 kt is
  // 10 NM.
  const double time = rate != 0 ? difference / std::fabs(rate) * 60.0 : 0.0;
  const double distance = time * ground / 3600.0;
  if (timeOut) *timeOut = static_cast<float>(time);
  if (rateOut) *rateOut = static_cast<float>(rate);
  return static_cast<float>(distance);
}

CFMLEGCALC::IdleState CFMLEGCALC::IdleAt(float cas, float altitude, float isaDeviation) const {
  IdleState idle;
  idle.mach = LegCalcMach(cas, altitude, isaDeviation);
  // Passing the no-value marker leaves out the extra term, so this is plain idle thrust.
  const float n1 = ThrustN1(altitude, kFplNone10000, cas, isaDeviation);
  idle.flow = EngineFuelFlow(altitude, n1, idle.mach, isaDeviation) * LegCalcEngineCount();
  return idle;
}

double CFMLEGCALC::SpeedChangeRate(const IdleState& idle, float altitude, float weight,
                                   float isaDeviation) const {
  return PERFdragTable(altitude, weight, idle.mach, idle.flow, 1.0, isaDeviation) * 0.5;
}

double CFMLEGCALC::SpeedChangeRate(float speed, float altitude, float weight, float isaDeviation) const {
  // The speed is brought to a CAS first because IdleAt expects one and works out the Mach itself.
  const IdleState idle = IdleAt(LegCalcCas(speed, altitude, isaDeviation), altitude, isaDeviation);
  return SpeedChangeRate(idle, altitude, weight, isaDeviation);
}

// Idle thrust, fuel flow and vertical rate are all taken at the final speed, casB; the starting
// speed enters through the difference, the mean and, outside route mode 0, the ground speed.
float CFMLEGCALC::SpeedChange(float speedA, float speedB, float altitude, float weight,
                              float* altitudeChangeOut, float* timeOut, float* rateOut, float isaDeviation,
                              float wind) const {
  const float casA = LegCalcCas(speedA, altitude, isaDeviation);
  const float casB = LegCalcCas(speedB, altitude, isaDeviation);
  const float mean = (casA + casB) * 0.5f;
  const float difference = casA - casB;
  const IdleState idle = IdleAt(casB, altitude, isaDeviation);
  const double rate = SpeedChangeRate(idle, altitude, weight, isaDeviation);
  double time = 0.0;
  if (casA != 0 || casB != 0) {
    // The performance model's acceleration is in kt/s and wants a CAS.
    const double acceleration =
        PERFratio(rate, idle.flow, altitude, weight, routeMode != 0 ? mean : casB, 1.0);
    // The absolute value makes the time positive for speeding up and slowing down alike. Equal
    // speeds still take the allowance, while a zero acceleration leaves time, distance and
    // altitude change at zero.
    if (acceleration != 0) time = std::fabs(difference / acceleration) + kLegCalcSpeedChangeAllowance;
  }
  // A rate of -900 ft/min held for 40 s gives 900 / 60 * 40 = 600 ft, reported as a positive loss.
  const double altitudeChange = std::fabs(rate) / 60.0 * time;
  double distance;
  // Route mode 0 flies the whole change at the final ground speed; the other modes take the mean
  // of both ends, so 280 and 240 kt count as 260 kt.
  if (routeMode == 0) {
    distance =
        time * AVMgroundSpeed(idle.mach, static_cast<float>(rate), altitude, isaDeviation, wind) / 3600.0;
  } else {
    const float machA = LegCalcMach(casA, altitude, isaDeviation);
    const double gsA = AVMgroundSpeed(machA, static_cast<float>(rate), altitude, isaDeviation, wind);
    const double gsB = AVMgroundSpeed(idle.mach, static_cast<float>(rate), altitude, isaDeviation, wind);
    distance = time * (gsA * 0.5 + gsB * 0.5) / 3600.0;
  }
  if (altitudeChangeOut) *altitudeChangeOut = static_cast<float>(altitudeChange);
  if (timeOut) *timeOut = static_cast<float>(time);
  if (rateOut) *rateOut = static_cast<float>(rate);
  return static_cast<float>(distance);
}

float CFMLEGCALC::SegmentTimeFuelWind(float speed, float altitude, float weight, float distance,
                                      float* fuelOut, float isaDeviation, float wind) const {
  const float mach = LegCalcMach(speed, altitude, isaDeviation);
  double ground = AVMgroundSpeed(mach, 0.0f, altitude, isaDeviation, wind);
  // The floor keeps a strong headwind from making the divisor below zero, negative or so small
  // that the time runs away.
  if (ground < kLegCalcMinGroundSpeed) ground = kLegCalcMinGroundSpeed;
  const double time = distance / (ground / 3600.0);
  if (fuelOut)
    *fuelOut = static_cast<float>(time / 3600.0 * PERFinverseTable(mach, altitude, 0, weight, isaDeviation));
  return static_cast<float>(time);
}
