#pragma once
// The physical constants of the aircraft and environment models, each with
// where its value comes from. Units as named; the models work in feet, knots,
// nautical miles and degrees Celsius and turn to SI units only for pressure
// and density.

// Exact unit definitions (international foot and nautical mile, 1959 and 1929).
constexpr double kSimMetresPerFoot = 0.3048;
constexpr double kSimMetresPerNm = 1852.0;
constexpr double kSimFeetPerNm = kSimMetresPerNm / kSimMetresPerFoot;  // 6076.1155
constexpr double kSimFeetPerKm = 1000.0 / kSimMetresPerFoot;           // 3280.8399
constexpr double kSimKnotsToMetresPerSecond = kSimMetresPerNm / 3600.0;
// A vertical speed in ft/min brought into knots.
constexpr double kSimFeetPerMinuteToKnots = 60.0 / kSimFeetPerNm;
constexpr double kSimKelvinOffset = 273.15;  // 0 deg C in kelvins (SI)

// Standard gravity, 9.80665 m/s^2 (3rd CGPM, 1901), in knots squared per
// nautical mile: the unit of v^2 / r with v in knots and r in nautical miles.
constexpr double kSimStandardGravity = 9.80665;  // m/s^2
constexpr double kSimGravityKnots2PerNm =
    kSimStandardGravity * kSimMetresPerNm /
    (kSimKnotsToMetresPerSecond * kSimKnotsToMetresPerSecond);  // 68,625.4

// International Standard Atmosphere (ICAO Doc 7488, ISO 2533), lower two
// layers.
constexpr double kIsaSeaLevelCelsius = 15.0;
constexpr double kIsaSeaLevelKelvinT0 = kIsaSeaLevelCelsius + kSimKelvinOffset;  // 288.15
constexpr double kIsaLapsePerFoot = 0.0065 * kSimMetresPerFoot;                  // K/ft, 6.5 K/km
constexpr double kIsaTropopauseMetres = 11000.0;
constexpr double kIsaTropopauseFeet = kIsaTropopauseMetres / kSimMetresPerFoot;  // 36,089.24
constexpr double kIsaTropopauseCelsius = -56.5;
constexpr double kIsaTropopauseKelvin = kIsaTropopauseCelsius + kSimKelvinOffset;  // 216.65
constexpr double kIsaSeaLevelPressure = 101325.0;                                  // Pa
constexpr double kIsaTropopausePressure = 22632.06;                                // Pa, at 11 km
// Specific gas constant of dry air, R* / M0 = 8314.32 / 28.9644 J/(kg K).
constexpr double kIsaGasConstant = 287.05287;
// Exponent g / (R L) of the troposphere's pressure law, and that less one for
// density.
constexpr double kIsaPressureExponent = 5.255879746;
constexpr double kIsaDensityExponent = kIsaPressureExponent - 1.0;
// Stratosphere (isothermal): p = p11 exp(-(h - 11 km) / H) with the scale
// height H = R T11 / g = 6341.62 m. The pressure ratio is written
// 10^(a - h / b) with h in feet: b = H ln 10 in feet, a = log10(p11 / p0) + h11 / b
// (p11 / p0 = 0.2233611).
constexpr double kIsaStratosphereB = 47907.18;  // ft
constexpr double kIsaStratosphereA = 0.102323;

// Speed of sound at the ISA sea level, 340.294 m/s (ICAO Doc 7488), in knots.
constexpr double kSimSeaLevelSoundSpeedKnots = 661.4786;

// Pressure of one inch of mercury: a column of 13,595.1 kg/m^3 under standard
// gravity (the conventional value of ISO 2533), in pascals.
constexpr double kSimPascalsPerInHg = 3386.389;
