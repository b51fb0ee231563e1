#pragma once
// Air-data conversions: calibrated and true airspeed and Mach through the
// subsonic compressible-flow relations of the standard atmosphere, the
// crossover altitude, ground speed and speed components.
// Units: knots, feet, kelvins of ISA deviation, degrees. A speed that may be
// either kind is a Mach number when it is 2 or less.

constexpr double kAvmNoValue = -999.0;
constexpr double kAvmNoAltitude = -10000.0;
// Beyond these the subsonic relations mean nothing; the conversions answer
// with the fixed values instead.
constexpr double kAvmMaxCas = 800.0;    // kt
constexpr double kAvmMaxCasMach = 2.0;  // Mach given for a CAS at or above kAvmMaxCas
constexpr double kAvmMaxMach = 2.0;     // Mach at or above which kAvmMaxCas is given
// Travel time factor: hours to seconds.
constexpr double kAvmTravelTimeFactor = 3600.0;

float AVMcasToMach(float cas, float altitude, float isaDeviation);
float AVMmachToCas(float mach, float altitude, float isaDeviation);
float AVMtasToMach(float tas, float altitude, float isaDeviation);
float AVMtasSumToMach(float tas, float altitude, float isaDeviation, float addend);
float AVMtasToCas(float tas, float altitude, float isaDeviation, float addend);
// Altitude (ft) at which cas and mach coincide; 0 when either is 0, -10000
// when either is missing (-999).
float AVMcrossoverAlt(float cas, float mach);
// Ground speed (kt) from an airspeed, the cross rate (ft/min, turned into
// knots) and the headwind (kt, -999 counts as 0).
float AVMgroundSpeed(float speed, float crosswind, float altitude, float isaDeviation, float headwind);
float AVMspeedComponent(float speed, float speedDirection, float referenceDirection);
// Seconds to cover distance (nm) at speed (kt); -1 when speed is not positive.
float AVMtravelTime(float distance, float speed);
void AVMsplitTime(float seconds, int* hours, int* minutes, int* secondsOut);
