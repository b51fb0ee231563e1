#pragma once
// Fixed values of the FMC's performance computations: the no-value markers
// they test, the values the aircraft's data gives, and those it leaves open,
// each with the reason for its value. docs/performance-tables.md lists them.
#include <cstdint>

// --- no-value markers -------------------------------------------------------
constexpr float kPerfNoSpeed = -999.0f;       // kt or Mach
constexpr int32_t kPerfNoSpeedInt = -999;     // kt
constexpr float kPerfNoAltitude = -10000.0f;  // ft
constexpr int32_t kPerfNoAltitudeInt = -10000;
constexpr float kPerfNoWeight = -99999.0f;       // lb or thousands of lb
constexpr float kPerfNoTemperature = -99999.0f;  // deg C
constexpr int32_t kPerfNoTemperatureInt = -99999;
constexpr int32_t kPerfNoCostIndex = -999;
constexpr int32_t kPerfNoFlap = -1;
constexpr float kPerfNoCourse = -999.0f;           // deg; also wind speed, slope and centre of gravity
constexpr float kPerfNoN1 = -999.0f;               // %
constexpr float kPerfLimitNotAvailable = -888.0f;  // a limit speed the air data cannot give

// --- given by the aircraft's data ---------------------------------------------
constexpr float kPerfSpeedStep = 1.0f;       // kt, rounding of speeds
constexpr float kPerfMachStep = 0.001f;      // rounding of Mach numbers
constexpr float kPerfMaxMach = 0.82f;        // cap of the econ Mach numbers
constexpr float kPerfMinCruiseCas = 210.0f;  // kt, limits of a cruise speed given as CAS
constexpr float kPerfMaxCruiseCas = 340.0f;
constexpr float kPerfLimitSpeed = 340.0f;      // kt, without a maximum operating speed, and at most
constexpr float kPerfClimbLimitMargin = 5.0f;  // kt below the limit speed for the econ climb
constexpr float kPerfClimbMachA = 0.72f;
constexpr float kPerfClimbMachB = 0.74f;
constexpr int32_t kPerfFixedClimbCas = 210;    // kt
constexpr int32_t kPerfFixedCruiseCasA = 275;  // kt
constexpr int32_t kPerfFixedCruiseCasB = 290;  // kt
constexpr int32_t kPerfFixedCruiseCasC = 290;  // kt
constexpr float kPerfFixedCruiseMach = 0.67f;
constexpr int32_t kPerfFixedAltitude = 27100;  // ft
constexpr float kPerfWeightSpeedMin = 200.0f;  // kt, limits of the weight speeds
constexpr float kPerfWeightSpeedMax = 300.0f;
constexpr float kPerfWeightN1Min = 60.0f;  // %, limits of the weight-linear N1
constexpr float kPerfWeightN1Max = 90.0f;
constexpr float kPerfLowAltitudeHeight = 1000.0f;  // ft above the ground
constexpr float kPerfLatchHeight = 100.0f;         // ft, the minimum-speed latch opens above it
constexpr float kPerfMaxHeadwind = 40.0f;          // kt, limits of the take-off wind component
constexpr float kPerfMaxTailwind = -15.0f;
constexpr float kPerfBankLimitDefault = 25.0f;         // deg
constexpr float kPerfOptimumClimbCeiling = 37000.0f;   // ft, the climb-phase optimum altitude's base and cap
constexpr float kPerfMaxAltitudeFloor = 29100.0f;      // ft, limits of the table maximum altitude
constexpr float kPerfMachMaxAltitudeFloor = 18900.0f;  // ft, limits of the Mach maximum altitude
constexpr float kPerfCeiling = 41000.0f;               // ft
constexpr float kPerfOptimumFloor = 8500.0f;           // ft, limits of the optimum altitude
constexpr float kPerfClimbOptimumFloor = 5000.0f;      // ft
constexpr float kPerfTripCeiling = 37000.0f;           // ft
constexpr float kPerfSelectedMachMin = 0.4f;           // limits of the selected Mach of the altitude lookups
constexpr float kPerfSelectedMachMax = 0.8f;
constexpr float kPerfMaxWeightAltitudeMin = 31200.0f;  // ft, limits of the maximum-weight altitude
constexpr int kPerfMaxWeightTop = 180;                 // thousands of lb, the search from here down
constexpr int kPerfMaxWeightBottom = 90;
constexpr float kPerfIsaMax = 20.0f;  // deg C, the ISA deviation of the altitude lookups is 0..20
// Reset values of the N1 limits, %.
constexpr float kPerfClimbN1Default = 89.8f;  // also cruise and go-around without inputs
constexpr float kPerfCruiseN1Reset = 83.8f;
constexpr float kPerfContinuousN1Default = 99.8f;
constexpr float kPerfSpareN1Reset = 93.8f;
constexpr float kPerfGoAroundN1Reset = 101.6f;
constexpr float kPerfWeightN1Reset = 87.3f;
constexpr float kPerfGoAroundReducedFactor = 0.95f;  // go-around N1 in the frame go-around mode begins
// Thrust-limit mode logic.
constexpr int kPerfResetCountdown = 5;           // frames after an FMC reset
constexpr float kPerfTakeoffArmTime = 2.0f;      // s of flight-control mode 1
constexpr float kPerfAirborneLongTime = 150.0f;  // s airborne
constexpr uint8_t kPerfOptionLevelTakeoff = 80;  // option level from which the selection starts at take-off

// --- left open by the aircraft's data, decided here ---------------------------

// A speed at or below this is a Mach number, above it a calibrated airspeed:
// the results of the econ and long-range cruise lookups are told apart by it.
// Every Mach the tables give is below 1 and every CAS above 200 kt; 2.0 is
// the system's convention for speeds of either kind.
constexpr float kPerfSpeedKindThreshold = 2.0f;
// An econ or long-range cruise Mach below this is given as a CAS: lower
// cruise altitudes are flown on the airspeed indicator. 0.6 is reached near
// 20,000 ft at the tables' speeds.
constexpr float kPerfCruiseMachThreshold = 0.6f;
// N1 margin (%) by which the climb N1 may exceed the take-off N1 in use
// before a climb derate is wanted: a reduced take-off is followed by a climb
// no stronger than it, with 2 % for the climb's own rating margin. A value of
// its own, not the speed-kind threshold above.
constexpr float kPerfTakeoffN1Margin = 2.0f;
// Take-off rating (thousands of lb) at or above which the first of the two
// continuous N1 (and set B's continuous bleed) tables is built: set B's
// higher-thrust engines from 24,000 lb, set A's from 20,000 lb, the middles
// of their rating ranges.
constexpr double kPerfContinuousRatingB = 24.0;
constexpr double kPerfContinuousRatingA = 20.0;
// Weight speeds, (weight - 100) x k + c kt: the clean climb speed grows about
// half a knot per 1,000 lb; set A's c and k follow its climb-speed table
// (210 kt at 100,000 lb, 250 at 150,000), the others' the set-B rule of
// weight + 100 at 130,000 lb, the 700-798 airframes 5 kt slower.
constexpr float kPerfClimbSpeedSlope700 = 0.5f;
constexpr float kPerfClimbSpeedBase700 = 215.0f;
constexpr float kPerfClimbSpeedSlopeB = 0.5f;
constexpr float kPerfClimbSpeedBaseB = 220.0f;
constexpr float kPerfClimbSpeedSlopeA = 0.8f;
constexpr float kPerfClimbSpeedBaseA = 210.0f;
// Weight-linear N1, (weight - 100) x k + c %: the N1 that holds level flight
// at the holding speed, 87 % near the middle weights of each set, matching
// its reset value.
constexpr float kPerfWeightN1SlopeA = 0.25f;
constexpr float kPerfWeightN1BaseA = 82.0f;
constexpr float kPerfWeightN1SlopeB = 0.2f;
constexpr float kPerfWeightN1BaseB = 82.0f;
// Altitudes round to the nearest 100 ft.
constexpr int32_t kPerfAltitudeHalfStep = 50;
// The climb-phase optimum altitude is 37,000 ft up to ISA + 10, 100 ft lower
// per degree beyond: the engines are flat-rated to about ISA + 10 in cruise.
constexpr float kPerfOptimumIsaOffset = 10.0f;
// Trip altitude: a plan shorter than 10 nm has none; 20 nm of the trip go to
// departure and arrival manoeuvring; trips up to 250 nm (the trip table's
// longest) take the table, longer ones the optimum altitude; the table's
// weights are in pounds.
constexpr float kPerfTripMinimum = 10.0f;      // nm
constexpr float kPerfTripAllowance = 20.0f;    // nm
constexpr float kPerfShortTripLimit = 250.0f;  // nm
constexpr float kPerfTripWeightFactor = 1000.0f;
// Minimum speeds over the stall speed of the minimum-speed table: the scaled
// minimum speed 1.3 times it (the reference-speed margin); the one published
// in the air 1.13 times it (the take-off safety speed's margin, the least
// speed while the flaps move).
constexpr float kPerfMinSpeedScale = 1.3f;
constexpr float kPerfMinSpeedAirborneScale = 1.13f;
// The flap position (deg) from which the relayed flap value reads the
// landing range (the landing flaps begin at 15). The input stage decides
// below which the flap lever and that value count as up (kFmcFlapFloor).
constexpr float kPerfLandingRangeFlap = 15.0f;
// The airborne minimum speed is not published flaps up (detent 0).
constexpr int32_t kPerfMinSpeedDetent = 1;
// Take-off trim flap sheets: flaps below 5 read the flap-5 sheet, above 15
// the flap-15 sheet (the table's two sheets).
constexpr int32_t kPerfTrimFlapLow = 5;
constexpr int32_t kPerfTrimFlapHigh = 15;
// Climb derates: a 10 % and a 20 % thrust derate (about 3.5 % and 7 % N1) in
// full up to 10,000 ft, washed out linearly by 15,000 ft.
struct PerfClimbDerate {
  float startAltitude;  // ft
  float offset;         // the wash-out share at the start altitude
  float fadeDistance;   // ft
  float reduction;      // share of the climb N1
  float factor;         // the climb N1's factor up to the start altitude
};
constexpr PerfClimbDerate kPerfClimbDerate1 = {10000.0f, 1.0f, 5000.0f, 0.035f, 0.965f};
constexpr PerfClimbDerate kPerfClimbDerate2 = {10000.0f, 1.0f, 5000.0f, 0.07f, 0.93f};
// The climb sub-mode returns to full climb when the aircraft climbs through
// the altitude where the derates have washed out.
constexpr float kPerfDerateEndAltitude = 15000.0f;  // ft
// Height above the ground (ft) below which extending the flaps or descending
// arms the go-around limit: the approach.
constexpr float kPerfGoAroundHeight = 2000.0f;
// The continuous N1 table is read at the aircraft's calibrated airspeed, or at
// 250 kt (the engine-out drift-down speed) without one.
constexpr float kPerfContinuousReferenceCas = 250.0f;  // kt

// The information box of a table that cannot be built: its name, then this.
constexpr const char* kPerfTableFailSuffix = " table could not be built";
constexpr const char* kPerfTableCaption = "FMC Performance";
