// The environment module's atmosphere: the International Standard Atmosphere
// with the instructor's temperature deviation and sea-level pressure.
#include <algorithm>
#include <cmath>

#include "sim/csenv.h"
#include "sim/limit.h"
#include "sim/physical_constants.h"

void CSENV::UpdateAtmosphere() {
  double deviation = in.isaDeviation == kEnvNoDeviation ? 0.0 : in.isaDeviation;
  deviation = SimLimit(deviation, -kEnvMaxDeviation, kEnvMaxDeviation);
  const double altitude = output.altitude == kEnvNoAltitude ? 0.0 : output.altitude;

  double temperature = 0, theta = 0, delta = 0;
  if (altitude < kIsaTropopauseFeet) {
    const double standard = 1.0 - altitude * kIsaLapsePerFoot / kIsaSeaLevelKelvinT0;
    temperature = kIsaSeaLevelCelsius - kIsaLapsePerFoot * altitude + deviation;
    theta = deviation / kIsaSeaLevelKelvinT0 + standard;
    delta = std::pow(std::max(standard, 0.0), kIsaPressureExponent);
  } else {
    temperature = kIsaTropopauseCelsius + deviation;
    theta = deviation / kIsaSeaLevelKelvinT0 + kIsaTropopauseKelvin / kIsaSeaLevelKelvinT0;
    delta = std::pow(10.0, kIsaStratosphereA - altitude / kIsaStratosphereB);
  }
  output.staticAirTemperature = output.outsideAirTemperature = temperature;
  output.temperatureRatio = theta;
  output.pressureRatio = delta;
  // Air at the same pressure is thinner when it is warmer: the ratio follows
  // pressure over temperature (the standard's laws when there is no deviation).
  output.densityRatio = theta > 0 ? delta / theta : 0.0;

  const double offset = in.seaLevelPressureOffset * kSimPascalsPerInHg;
  output.staticPressure = std::max(kIsaSeaLevelPressure * delta + offset, 0.0);
  output.totalAirTemperature =
      (0.2 * in.machNumber * in.machNumber + 1.0) * (temperature + kSimKelvinOffset) - kSimKelvinOffset;
  output.seaLevelPressure = offset + kIsaSeaLevelPressure;
  output.seaLevelSoundSpeed = kEnvSeaLevelSoundSpeed;
  output.seaLevelTemperature = deviation + kIsaSeaLevelCelsius;
  output.isaDeviation = deviation;
  const double kelvin = temperature + kSimKelvinOffset;
  output.airDensity = kelvin > 0 ? output.staticPressure / (kelvin * kIsaGasConstant) : 0.0;
  const double tas = in.trueAirspeed * kSimKnotsToMetresPerSecond;
  output.dynamicPressure = 0.5 * output.airDensity * tas * tas;
}
