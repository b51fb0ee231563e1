// N1 limits of every thrust mode, per engine.
#include <algorithm>

#include "blocks/fms/fmc_output.h"
#include "fms/fmc_input_sources.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/perf_inputs.h"
#include "lib/air_data.h"
#include "lib/perf.h"

// Reads each engine's N1 limits from the performance tables, with corrections for its two bleed
// codes. UpdateThrustLimits runs UpdateEngine for both engines and then UpdateThrustMode, which
// picks the active limit from the values just written, so this order has to stay. The climb value
// is the base for others: the derates scale it, it caps the cruise limit and it is the floor of
// the continuous limit. Missing altitude or temperature gives a default for climb, continuous,
// cruise and go-around, but kPerfNoN1 for take-off.
float CFMPERF::ClimbN1(float altitude, float tat, int bleedA, int bleedB) const {
  if (!PerfAltitudePresent(altitude) || !PerfTemperaturePresent(tat)) return kPerfClimbN1Default;
  return Table(kTableClimbN1, altitude, tat, static_cast<float>(in.thrustRating[4])) +
         Table(kTableClimbBleed, altitude, static_cast<float>(bleedA)) +
         Table(kTableClimbBleed, altitude, static_cast<float>(bleedB));
}

float CFMPERF::ContinuousN1(float altitude, float tat, int bleedA, int bleedB) const {
  if (!PerfAltitudePresent(altitude) || !PerfTemperaturePresent(tat)) return kPerfContinuousN1Default;
  // The continuous limit is not allowed below the climb limit at the same conditions, hence the
  // larger of the two at the end.
  const float climb = ClimbN1(altitude, tat, bleedA, bleedB);
  // The continuous table is read at the aircraft's airspeed and altitude.
  const float cas =
      PerfSpeedPresent(in.calibratedAirspeed) ? in.calibratedAirspeed : kPerfContinuousReferenceCas;
  // The arguments follow the table's own axes, temperature first here but altitude first in the
  // climb table. All are floats, so a swapped pair would still compile.
  const float continuous = Table(kTableContinuousN1, tat, cas, altitude) +
                           Table(kTableContinuousBleed, altitude, static_cast<float>(bleedA)) +
                           Table(kTableContinuousBleed, altitude, static_cast<float>(bleedB));
  return std::max(climb, continuous);
}

// Up to startAltitude the full derate applies as a factor; above it the reduction fades out with
// height. With an offset of 1, a fade distance of 5,000 and a reduction of 0.1, a climb N1 of 90
// taken 2,500 ft above the start gives v = 0.5 and 85.5. The two parts meet without a step if
// factor equals 1 - reduction * offset.
float CFMPERF::ClimbDerate(const PerfClimbDerate& d, float altitude, float climbValue) const {
  if (altitude <= d.startAltitude) return climbValue * d.factor;
  // The lower bound of 0 ends the fade at the full climb value; a negative v would lift the result
  // above it.
  const float v = std::clamp(d.offset - (altitude - d.startAltitude) / d.fadeDistance, 0.0f, 1.0f);
  return climbValue - climbValue * d.reduction * v;
}

float CFMPERF::ClimbDerate1(float altitude, float climbValue) const {
  return ClimbDerate(kPerfClimbDerate1, altitude, climbValue);
}

float CFMPERF::ClimbDerate2(float altitude, float climbValue) const {
  return ClimbDerate(kPerfClimbDerate2, altitude, climbValue);
}

// One value serves both engines. kPerfNoN1 tells the mode logic to use the ordinary climb limits
// instead.
void CFMPERF::ReducedClimbN1() {
  if (!in.thrustReductionEnabled || !PerfWeightPresent(in.grossWeight) || in.takeoffFlap == kPerfNoFlap ||
      in.takeoffTemperature == kPerfNoTemperatureInt) {
    climbN1Reduced = kPerfNoN1;
    return;
  }
  climbN1Reduced = Table(kTableReducedClimbN1, in.grossWeight, static_cast<float>(in.takeoffTemperature),
                         static_cast<float>(in.takeoffFlap));
}

float CFMPERF::TakeoffN1(float altitude, float oat, double rating) const {
  if (!PerfAltitudePresent(altitude) || !PerfTemperaturePresent(oat)) return kPerfNoN1;
  return Table(kTableTakeoffN1, altitude, oat, static_cast<float>(rating));
}

// Reads the take-off table at the assumed temperature, then takes off a correction for the real
// air being colder than assumed. The result is capped at the full N1 for the actual temperature,
// and flagOut, which may be null, tells whether it lies below that.
float CFMPERF::AssumedTempTakeoffN1(float altitude, float assumedTemp, float oat, double rating,
                                    uint8_t* flagOut, int bleedA, int bleedB) const {
  if (!PerfAltitudePresent(altitude) || !PerfTemperaturePresent(assumedTemp) || !PerfTemperaturePresent(oat))
    return kPerfNoN1;
  const float r = static_cast<float>(rating);
  const float highest = Table(kTableMaxAssumedTemp, altitude, oat, r);
  const float lowest = Table(kTableMinAssumedTemp, altitude, 0.0f);
  // The lower limit is applied last, so it wins should the two table limits cross.
  const float assumed = std::max(std::min(assumedTemp, highest), lowest);
  const float bleed = Table(kTableTakeoffBleed, in.aircraftAltitude, static_cast<float>(bleedA), r) +
                      Table(kTableTakeoffBleed, in.aircraftAltitude, static_cast<float>(bleedB), r);
  const float n = Table(kTableTakeoffN1, altitude, assumed, r) + bleed -
                  Table(kTableAssumedTempN1, assumed - oat, oat, r);
  const float full = Table(kTableTakeoffN1, altitude, oat, r);
  if (flagOut) *flagOut = n < full ? 1 : 0;
  return std::min(n, full);
}

// The speed may be a CAS or a Mach number, told apart by its size. A missing ISA deviation counts
// as a standard day, and the bleed codes are those of the first engine.
float CFMPERF::ClimbN1At(float altitude, float speed, float isaDeviation) const {
  if (!PerfAltitudePresent(altitude) || !PerfSpeedPresent(speed)) return kPerfNoN1;
  const float isa = PerfTemperaturePresent(isaDeviation) ? isaDeviation : 0.0f;
  const float mach = speed > kPerfSpeedKindThreshold ? AVMcasToMach(speed, altitude, isa) : speed;
  // The total air temperature of the day with its deviation, as the climb
  // is flown at it.
  double temperature = 0;
  IsaAtmosphere(altitude, isa, &temperature, nullptr, nullptr, nullptr);
  // Air warmed by being brought to rest: at Mach 0.8 and -50 °C, 223.15 K * 1.128 is 251.7 K, or
  // about -21.4 °C.
  const float tat = static_cast<float>((1.0 + 0.2 * mach * mach) * (temperature + 273.15) - 273.15);
  float n = ClimbN1(altitude, tat, in.bleedConfigA[0], in.bleedConfigB[0]);
  const uint8_t active = out.thrustModeActive;
  // The climb derates are applied while a take-off mode is still active, as a look ahead to the
  // climb; afterwards the plain climb N1 is returned.
  if (IsTakeoffLimitMode(active)) {
    if (out.climbSubMode == kLimitModeClimbDerate1) n = ClimbDerate1(altitude, n);
    if (out.climbSubMode == kLimitModeClimbDerate2) n = ClimbDerate2(altitude, n);
  }
  return n;
}

void CFMPERF::UpdateEngine(int e) {
  const float altitude = in.aircraftAltitude, tat = in.totalAirTemp, sat = in.staticAirTemp;
  const int bleedA = in.bleedConfigA[e], bleedB = in.bleedConfigB[e];
  const double* rating = in.thrustRating;
  if (!PerfTemperaturePresent(in.assumedTemperature)) {
    assumedTempC = kPerfNoTemperature;
  } else if (in.assumedTempUnit == 'C') {
    assumedTempC = in.assumedTemperature;
  } else {
    // An assumed temperature not marked 'C' is taken as Fahrenheit: 104 becomes 40. The tables and
    // the mode logic use the Celsius value.
    assumedTempC = (in.assumedTemperature - 32.0f) * 5.0f / 9.0f;
  }
  const bool hasTakeoffTemperature = in.takeoffTemperature != kPerfNoTemperatureInt;
  // An entered take-off temperature outranks the measured one.
  const float oat = hasTakeoffTemperature ? static_cast<float>(in.takeoffTemperature) : sat;

  // Climb comes first, as the derates and the cruise cap below read it.
  out.climbN1[e] = ClimbN1(altitude, tat, bleedA, bleedB);
  out.continuousN1[e] = ContinuousN1(altitude, tat, bleedA, bleedB);
  out.climbN1Derate1[e] = ClimbDerate1(altitude, out.climbN1[e]);
  out.climbN1Derate2[e] = ClimbDerate2(altitude, out.climbN1[e]);

  if (!PerfAltitudePresent(altitude) || !PerfTemperaturePresent(tat) || !PerfSpeedPresent(in.machNumber)) {
    out.cruiseN1[e] = kPerfClimbN1Default;
  } else {
    // Variant 700 reads its table by temperature and altitude alone; the others have Mach between
    // the two.
    const float cruise = in.airframeVariant == 700 ? Table(kTableCruiseN1, tat, altitude)
                                                   : Table(kTableCruiseN1, tat, in.machNumber, altitude);
    // Below the cruise table's lowest altitude and Mach its lowest sheet is
    // read, which on a hot day lies above what the engines give in the climb:
    // the cruise limit is never more than the climb limit.
    out.cruiseN1[e] = std::min(cruise, out.climbN1[e]);
  }

  if (!PerfAltitudePresent(altitude) || !PerfTemperaturePresent(sat)) {
    out.goAroundN1[e] = kPerfClimbN1Default;
  } else {
    // Entering go-around mode sets the reduced factor, which then stays until the instructor flag
    // restores full thrust; with both in one pass the flag wins. prevFccMode must not change
    // between the engines, or the second would miss the edge.
    if ((in.fccModeCode & 0xFF) == kPitchGoAround && prevFccMode != kPitchGoAround)
      goAroundFactor = kPerfGoAroundReducedFactor;
    if (in.instructorFlag) goAroundFactor = 1.0f;
    float bleed = 0;
    if (PerfTemperaturePresent(tat))
      bleed = Table(kTableGoAroundBleed, tat, static_cast<float>(bleedA)) +
              Table(kTableGoAroundBleed, tat, static_cast<float>(bleedB));
    // Read at the altitude within the table's fields: above its highest the
    // extended end segment keeps climbing past any N1 the engines give.
    const float field = WithinTableX(kTableGoAroundN1, altitude);
    out.goAroundN1[e] =
        Table(kTableGoAroundN1, field, sat, static_cast<float>(rating[6])) * goAroundFactor + bleed;
  }

  out.weightN1[e] = WeightLinearValue(in.grossWeight);
  ReducedClimbN1();

  // This is the mode of the pass before, as UpdateThrustMode runs after both engines. Outside the
  // take-off modes the take-off values are not computed again.
  const uint8_t active = out.thrustModeActive;
  if (IsTakeoffLimitMode(active)) {
    out.thrustModeWord = 0;
    // Uses the entered temperature alone; unlike the other take-off limits it does not fall back
    // on the measured one.
    out.fixedDerateN1[e] = hasTakeoffTemperature
                               ? TakeoffN1(altitude, static_cast<float>(in.takeoffTemperature), rating[3])
                               : kPerfNoN1;
    out.takeoffN1Plain[e] = TakeoffN1(altitude, oat, rating[0]);
    if (!PerfTemperaturePresent(assumedTempC)) {
      out.assumedTempActive[0] = out.assumedTempActive[1] = out.assumedTempActive[2] = 0;
      out.takeoffN1[e] = TakeoffN1(altitude, oat, rating[0]);
      out.takeoffN1Derate1[e] = TakeoffN1(altitude, oat, rating[1]);
      out.takeoffN1Derate2[e] = TakeoffN1(altitude, oat, rating[2]);
    } else {
      out.takeoffN1[e] = AssumedTempTakeoffN1(altitude, assumedTempC, oat, rating[0],
                                              &out.assumedTempActive[0], bleedA, bleedB);
      out.takeoffN1Derate1[e] =
          AssumedTempTakeoffN1(altitude, assumedTempC, oat, rating[1], nullptr, bleedA, bleedB);
      out.takeoffN1Derate2[e] =
          AssumedTempTakeoffN1(altitude, assumedTempC, oat, rating[2], nullptr, bleedA, bleedB);
      out.assumedTempActive[1] = out.assumedTempActive[2] = 1;
    }
  }
}

void CFMPERF::UpdateThrustLimits() {
  for (int e = 0; e < 2; ++e) UpdateEngine(e);
  UpdateThrustMode();
  // Blanked after the mode logic has chosen, so the active limit just set keeps its value. Done
  // earlier, a go-around flown without an entered take-off temperature would have no limit.
  if (in.takeoffTemperature == kPerfNoTemperatureInt) {
    for (int e = 0; e < 2; ++e)
      out.takeoffN1[e] = out.takeoffN1Derate1[e] = out.takeoffN1Derate2[e] = out.goAroundN1[e] = kPerfNoN1;
  }
}
