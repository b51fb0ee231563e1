// The environment module's atmosphere: the program's standard atmosphere
// with the instructor's temperature deviation and sea-level pressure.
#include <algorithm>

#include "lib/limit.h"
#include "lib/perf.h"
#include "lib/physical_constants.h"
#include "sim/csenv.h"

void CSENV::UpdateAtmosphere() {
  double deviation = in.isaDeviation == kEnvNoDeviation ? 0.0 : in.isaDeviation;
  // Published as the atmosphere takes it.
  deviation = SimLimit(deviation, -kIsaMaxDeviation, kIsaMaxDeviation);
  const double altitude = output.altitude == kEnvNoAltitude ? 0.0 : output.altitude;

  double temperature = 0, theta = 0, delta = 0, sigma = 0;
  IsaAtmosphere(altitude, deviation, &temperature, &theta, &delta, &sigma);
  output.staticAirTemperature = output.outsideAirTemperature = temperature;
  output.temperatureRatio = theta;
  output.pressureRatio = delta;
  // Air at the same pressure is thinner when it is warmer.
  output.densityRatio = sigma;

  const double offset = in.seaLevelPressureOffset * kPascalsPerInHg;
  output.staticPressure = std::max(kIsaSeaLevelPressure * delta + offset, 0.0);
  output.totalAirTemperature =
      (0.2 * in.machNumber * in.machNumber + 1.0) * (temperature + kKelvinOffset) - kKelvinOffset;
  output.seaLevelPressure = offset + kIsaSeaLevelPressure;
  output.seaLevelSoundSpeed = kEnvSeaLevelSoundSpeed;
  output.seaLevelTemperature = deviation + kIsaSeaLevelCelsius;
  output.isaDeviation = deviation;
  const double kelvin = temperature + kKelvinOffset;
  output.airDensity = kelvin > 0 ? output.staticPressure / (kelvin * kIsaGasConstant) : 0.0;
  const double tas = in.trueAirspeed * kKnotsToMetresPerSecond;
  output.dynamicPressure = 0.5 * output.airDensity * tas * tas;
}
