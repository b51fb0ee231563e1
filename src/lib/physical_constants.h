#pragma once
// The physical constants and unit definitions of the whole program, each
// decided once here with where its value comes from. The models work in
// feet, knots, nautical miles, degrees and degrees Celsius, and turn to SI
// units only for pressure, density and force. The standard atmosphere built
// on these constants is IsaAtmosphere (lib/perf.h), the program's only one.
#include <numbers>

// ---- Angles -------------------------------------------------------------
constexpr double kPi = std::numbers::pi;
constexpr double kDegToRad = kPi / 180.0;  // radians per degree
constexpr double kRadToDeg = 180.0 / kPi;  // degrees per radian

// ---- Units: exact definitions (international foot and nautical mile) ------
constexpr double kMetresPerFoot = 0.3048;
constexpr double kMetresPerNm = 1852.0;
constexpr double kFeetPerNm = kMetresPerNm / kMetresPerFoot;  // 6076.1155
constexpr double kFeetPerKm = 1000.0 / kMetresPerFoot;        // 3280.8399
constexpr double kKnotsToMetresPerSecond = kMetresPerNm / 3600.0;
constexpr double kKnotsToFeetPerSecond = kFeetPerNm / 3600.0;  // 1.6878
// A vertical speed in ft/min brought into knots.
constexpr double kFeetPerMinuteToKnots = 60.0 / kFeetPerNm;
constexpr double kKelvinOffset = 273.15;              // 0 deg C in kelvins
constexpr double kNewtonsPerPound = 4.4482216152605;  // pound-force, exact

// ---- The earth of the navigation: a sphere of 60 NM to the degree ------------
constexpr double kNmPerDegree = 60.0;
constexpr double kNmPerRadian = kNmPerDegree * kRadToDeg;  // 3437.747
// Feet to the nautical mile as the navigation rounds it: the FMC's path
// gradients, path angles and distances and the autopilot's lateral modes.
constexpr double kNavFeetPerNm = 6076.12;

// ---- Gravity ------------------------------------------------------------
// Standard gravity, 9.80665 m/s^2 (3rd CGPM, 1901).
constexpr double kStandardGravity = 9.80665;                                // m/s^2
constexpr double kStandardGravityFeet = kStandardGravity / kMetresPerFoot;  // ft/s^2, 32.174
// The same in knots per second, and in knots squared per nautical mile (the
// unit of v^2 / r with v in knots and r in nautical miles).
constexpr double kGravityKnotsPerSecond = kStandardGravity / kKnotsToMetresPerSecond;  // 19.06
constexpr double kGravityKnots2PerNm =
    kStandardGravity * kMetresPerNm / (kKnotsToMetresPerSecond * kKnotsToMetresPerSecond);  // 68,625.4

// ---- International Standard Atmosphere (ICAO Doc 7488, ISO 2533) ---------------
constexpr double kIsaSeaLevelCelsius = 15.0;
constexpr double kIsaSeaLevelKelvin = kIsaSeaLevelCelsius + kKelvinOffset;  // 288.15
constexpr double kIsaLapsePerMetre = 0.0065;                                // K/m
constexpr double kIsaLapsePerFoot = kIsaLapsePerMetre * kMetresPerFoot;     // K/ft
constexpr double kIsaTropopauseMetres = 11000.0;
constexpr double kIsaTropopauseFeet = kIsaTropopauseMetres / kMetresPerFoot;  // 36,089.24
constexpr double kIsaTropopauseCelsius = -56.5;
constexpr double kIsaTropopauseKelvin = kIsaTropopauseCelsius + kKelvinOffset;         // 216.65
constexpr double kIsaSeaLevelPressure = 101325.0;                                      // Pa
constexpr double kIsaTropopausePressure = 22632.06;                                    // Pa, at 11 km
constexpr double kIsaTropopauseDelta = kIsaTropopausePressure / kIsaSeaLevelPressure;  // 0.2233611
constexpr double kIsaSeaLevelDensity = 1.225;                                          // kg/m^3
// Specific gas constant of dry air, R* / M0 = 8314.32 / 28.9644 J/(kg K), and
// the ratio of its specific heats.
constexpr double kIsaGasConstant = 287.05287;
constexpr double kIsaGamma = 1.4;
// Exponent g / (R L) of the troposphere's pressure law.
constexpr double kIsaPressureExponent = 5.255879746;
// Scale height R T11 / g of the isothermal stratosphere, 6341.62 m.
constexpr double kIsaScaleHeightFeet =
    kIsaGasConstant * kIsaTropopauseKelvin / kStandardGravity / kMetresPerFoot;
// Speed of sound at the ISA sea level, 340.294 m/s (ICAO Doc 7488), in knots.
constexpr double kSeaLevelSoundSpeedKnots = 661.4786;

// ---- Pressure settings --------------------------------------------------------
// One inch of mercury: a column of 13,595.1 kg/m^3 under standard gravity
// (the conventional value of ISO 2533), in pascals; and the standard setting,
// the ISA sea-level pressure in inches of mercury.
constexpr double kPascalsPerInHg = 3386.389;
constexpr double kStandardSettingInHg = 29.92126;
