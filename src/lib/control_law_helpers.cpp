/*
 * Turns speed, heading and path-angle errors into vertical-speed and turn-rate commands, and
 * converts between engine N1 and fuel flow through the performance tables. The two speed laws
 * start from a PERFdragTable value, correct it for the speed error and pass it through
 * LimitByTarget, so it cannot lead away from the target altitude. The heading, integrator and
 * air-data helpers step values in ThrShared from call to call, and their type 0 or disabled calls
 * are what reseed them. THRaccelTerm keeps its history in a struct its caller owns.
 */
#include "lib/control_law_helpers.h"

#include <cmath>

#include "blocks/autoflight/csapfcc_output.h"
#include "lib/air_data.h"
#include "lib/angles.h"
#include "lib/limit.h"
#include "lib/perf.h"
#include "lib/performance_model.h"
#include "lib/turn_geometry.h"

ThrSharedState ThrShared;

namespace {

// The direction limits of a vertical-speed command toward a target altitude:
// climbing only below it, descending only at or above it.
double LimitByTarget(double r, double targetAltitude, double altitude) {
  // The no-target value is compared exactly, and with it the command passes through without even
  // the 10,000 ft/min limit.
  if (targetAltitude == kThrNoTarget) return r;
  if (altitude < targetAltitude) return SimLimit(r, 0.0, kThrCommandLimit);
  return SimLimit(r, -kThrCommandLimit, 0.0);
}

}  // namespace

bool THRfccModeInGroup(const CSAPFCCOutput& fcc) {
  if (fcc.flag4) return true;
  const auto mode = fcc.pitchMode;
  return mode == 5 || mode == 13 || mode == 14 || mode == 15;
}

// One Euler step of a first-order lag: with dt 0.1 it closes 0.5 * 0.1 = 5% of the gap, so 0 moves
// to 5 toward a target of 100. The caller must feed the result back as previous.
double THRlagStep(uint8_t enable, double target, double previous, double dt, double fallback) {
  return enable ? previous + (target - previous) * kThrLagRate * dt : fallback;
}

// A positive result means value lies above reference. A difference of 100 ft gives sqrt(100 *
// 3475), about 589 ft/min.
double THRsignedRamp(uint8_t enable, double value, double reference, double fallback, double x) {
  double d = value - reference;
  // Chosen from the raw difference, before the dead band below zeroes it. With x above 0.2, a
  // difference of 8 ft gives about 83 ft/min instead of 167.
  const double factor = std::fabs(d) < 10.0 && x > 0.2 ? 0.5 : 1.0;
  if (std::fabs(d) < 5.0) d = 0.0;
  const double sign = d < 0.0 ? -1.0 : 1.0;
  const double r = enable ? std::sqrt(std::fabs(d) * kThrCaptureConstant) * sign * factor : fallback;
  return SimLimit(r, -kThrCommandLimit, kThrCommandLimit);
}

double THRspeedErrorTerm(uint8_t enable, double speed, double targetAltitude, double fuelFlow,
                         double altitude, double extraArgument, double grossWeight, double dragFactor,
                         double targetCas, double targetMach) {
  if (!enable) return 0.0;
  const double v = PERFdragTable(altitude, grossWeight, speed, fuelFlow, dragFactor, extraArgument);
  double e = 0.0, g = 0.0;
  if (speed > 1.0) {
    // A speed above 1.0 is taken as knots and anything else as Mach, so the target and gain must
    // be picked to match. Both limits times their gains come to 0.4.
    e = SimLimit(speed - targetCas, -kThrCasErrorLimit, kThrCasErrorLimit);
    g = kThrCasGain;
  } else {
    e = SimLimit(speed - targetMach, -kThrMachErrorLimit, kThrMachErrorLimit);
    g = kThrMachGain;
  }
  // The error scales the table value, and the two clamps below let it only shrink it. The result
  // therefore stays between 60% and 100% of v: at 10 kt fast, e * g is 0.2 and a v of 2000 becomes
  // 1600.
  double r = v > 0.0 ? (1.0 - e * g) * v : (1.0 + e * g) * v;
  if (v < 0.0 && r < v) r = v;
  if (v > 0.0 && r > v) r = v;
  return LimitByTarget(r, targetAltitude, altitude);
}

double THRaccelTerm(uint8_t reset, double speed, double targetAltitude, double fuelFlow, double altitude,
                    double step, double comparison, THRaccelState* state, double targetCas, double blend,
                    double grossWeight, double dragFactor) {
  THRaccelState& s = *state;
  // A changed step also restarts the filter, since its states belong to the old step. The
  // accumulated correction is kept.
  if (reset || step != comparison) s.filter1 = s.filter2 = 0.0;
  const double cas =
      speed <= 1.0 ? AVMmachToCas(static_cast<float>(speed), static_cast<float>(altitude), 0.0f) : speed;
  const double e = cas - targetCas;
  double g1 = s.gain1, g2 = s.gain2, h = kThrAccelDefaultStep;
  // Steps up to 0.2 s integrate with the fixed default step; longer ones use their own length and
  // doubled gains.
  if (step > 0.2) {
    g1 *= kThrAccelGainScale;
    g2 *= kThrAccelGainScale;
    h = step;
  }
  // A zero gain leaves the observer unseeded rather than dividing by it.
  if (s.filter1 == 0.0 && g1 != 0.0) s.filter1 = e / g1;
  const double w = 1.0 - SimLimit(blend - 0.25, 0.001, 0.3);
  // filter1 integrates the residual, so g1 * filter1 follows e with a lag, and filter2 is what it
  // has not yet followed. After the seeding above the residual starts at zero, which avoids a kick
  // on the first pass.
  s.filter2 = e - g1 * s.filter1;
  s.filter1 += h * s.filter2;
  const double u = -(g1 * s.filter1 + g2 * s.filter2) * s.outputGain * w;
  const double m = std::fabs(e) < 5.0 ? 0.5 : 1.0;
  // The correction builds up over calls, at half speed within 5 kt of the target. Its limit keeps
  // a lasting error from winding it up.
  s.correction = SimLimit(s.correction + u * s.correctionGain * m * h, -s.correctionLimit, s.correctionLimit);
  const double r = PERFdragTable(altitude, grossWeight, cas, fuelFlow, dragFactor, 0.0) + s.correction;
  return LimitByTarget(r, targetAltitude, altitude);
}

double THRheadingErrorTerm(int8_t type, double value, double bank, double turnDirection, double rateLimit,
                           double dt, double reference1, double reference2, double trueAirspeed) {
  // An unknown type returns before the shared state is touched.
  if (type < 0 || type > 2) return kThrUnknownType;
  double& state = ThrShared.turnRateCommand;
  if (type == 0) {
    state = 0.0;
    return 0.0;
  }
  double e = value - (type == 1 ? reference1 : reference2);
  // One wrap takes the short way round for two headings within 0 to 360: 350 - 10 = 340 becomes
  // -20.
  if (e < -180.0) e += 360.0;
  if (e > 180.0) e -= 360.0;
  double c = 0.0;
  // Close in, the rate is proportional, 0.15 deg/s for half a degree. Farther out it is the rate
  // of the banked turn, speed over radius: 180 kt on a 1 nm radius is 0.05 rad/s, or 2.9 deg/s.
  if (std::fabs(e) < 1.0) {
    c = e * 0.3;
  } else if (bank != 0.0 && trueAirspeed != 0.0) {
    // The radius's size only: the direction below gives the sign.
    const double radius =
        std::fabs(AVMturnRadius(static_cast<float>(bank), static_cast<float>(trueAirspeed)));
    if (radius == 0.0) return 0.0;
    // Truncation makes anything between -1 and 1 count as no direction given, and the sign of the
    // error decides. Another value multiplies the rate, so its size matters too.
    const auto given = static_cast<int>(turnDirection);
    const double direction = given != 0 ? given : (e < 0.0 ? -1.0 : 1.0);
    c = direction * (trueAirspeed / 3600.0) / radius * kRadToDeg;
  }
  c = SimLimit(c, -rateLimit, rateLimit);
  state += (c - state) * 0.3 * dt;
  if (std::fabs(state) < kThrTurnRateThreshold) state = 0.0;
  return state;
}

double THRintegrate(uint8_t enable, double error, double dt) {
  double& integrator = ThrShared.integrator;
  if (!enable) {
    integrator = 0.0;
    return 0.0;
  }
  integrator =
      SimLimit(integrator - error * kThrIntegralGain * dt, -kThrIntegratorLimit, kThrIntegratorLimit);
  // The proportional part alone reaches the -3000 limit at an error of 0.3; the integrator adds at
  // most 500 either way. A negative error would ask for a climb and is cut to 0.
  const double r = -error * 10000.0 + integrator;
  return SimLimit(r, kThrDescentLimit, 0.0);
}

double THRselectLimit(uint8_t flag) { return flag ? 0.0 : -180.0; }

double THRfuelFlowFromN1(double n1, double altitude, double mach, double isaDeviation) {
  const PerformanceModelRecord& g = PerformanceModelGlobals;
  double flow = 0.0;
  // A table that could not be built was reported once at start-up: no flow.
  if (g.engineDataSet == 0) {
    if (g.fuelFlowTable)
      flow = LFIgetx(g.fuelFlowTable, static_cast<float>(n1), static_cast<float>(altitude));
  } else if (g.correctedFuelFlowTable) {
    PERFfuelFlow(&flow, &n1, nullptr, nullptr, mach, altitude, isaDeviation);
  }
  return flow * g.engineCount;
}

double THRn1ForFuelFlow(double fuelFlow, double altitude, double mach, double isaDeviation) {
  const PerformanceModelRecord& g = PerformanceModelGlobals;
  // Keeps the per-engine division below from dividing by zero.
  if (g.engineCount == 0) return 0.0;
  double perEngine = fuelFlow / g.engineCount, n1 = 0.0;
  if (g.engineDataSet == 0) {
    if (g.fuelFlowTable)
      n1 = LFIgety(g.fuelFlowTable, static_cast<float>(perEngine), static_cast<float>(altitude));
  } else if (g.correctedN1Table) {
    // The second pointer pair is passed here, so the flow is the input and N1 the result, the
    // reverse of the call in THRfuelFlowFromN1.
    PERFfuelFlow(nullptr, nullptr, &n1, &perEngine, mach, altitude, isaDeviation);
  }
  return n1;
}

double THRairDataTerm(uint8_t enable, double altitude, double angleA, double angleB, double speed,
                      double isaDeviation, double lag, double holdValue) {
  double& state = ThrShared.heldValue;
  if (!enable) {
    // Loading the shared value here makes the next enabled call start its lag from holdValue,
    // without a jump.
    state = holdValue;
    return state;
  }
  double theta = 0.0;
  IsaAtmosphere(altitude, isaDeviation, nullptr, &theta, nullptr, nullptr);
  // A speed below 2.0 is already Mach; anything else is converted from CAS.
  const double mach = speed < 2.0 ? speed
                                  : AVMcasToMach(static_cast<float>(speed), static_cast<float>(altitude),
                                                 static_cast<float>(isaDeviation));
  const double tas = std::sqrt(std::fmax(theta, 0.0)) * mach * kSeaLevelSoundSpeedKnots;
  const double v = std::sin((angleA - angleB) * kDegToRad) * tas * (1.0 / kFeetPerMinuteToKnots);
  // lag is the share of the gap closed per call, not per second, so the response depends on the
  // call rate.
  state += (v - state) * lag;
  return state;
}

double THRvsFromPathAngle(double pathAngle, double bank, double trueAirspeed) {
  if (std::fabs(bank) == 90.0) return 0.0;
  // Bank steepens the angle before the sine is taken: at 150 kt, 3 degrees gives about 795 ft/min
  // wings level, but in a 60 degree bank it counts as 6 degrees and gives about 1,590.
  return std::sin(pathAngle / std::cos(bank * kDegToRad) * kDegToRad) * trueAirspeed *
         (1.0 / kFeetPerMinuteToKnots);
}
