#pragma once
// CFMPERF: the FMC's performance data and its per-frame performance values.
// It builds its interpolation tables once, turns the pilot's entries and the
// aircraft state into reference, econ, long-range and fixed speeds, take-off
// speeds and trim, maximum, optimum and trip altitudes, and computes the N1
// limit of every thrust mode and the active thrust-limit mode.
//
// The FMC fills `in` before every Init and Update (the options decide which
// tables are built) and takes `out` afterwards into its own fields; the
// object reads nothing else of the FMC.
#include <cstdint>

#include "fms/guidance/perf_constants.h"
#include "fms/guidance/perf_tables.h"
#include "lib/control_elements.h"
#include "lib/control_tables.h"

class CSFMFMC;

// What the performance computations read of the FMC, copied in every frame.
struct PerfInputs {
  // Options (read by the FMC's input stage).
  int32_t airframeVariant = 0;                                          // < 600 table set A, >= 600 set B
  int32_t engineVariant = 300;                                          // >= 700 the wide take-off N1 tables
  double thrustRating[7] = {22.0, 22.0, 22.0, 22.0, 22.0, 22.0, 22.0};  // 1000 lb: take-off, derate 1,
                                                                        // derate 2, fixed derate, climb,
                                                                        // continuous, go-around
  uint8_t optionLevel = 0;  // 80 and above: the thrust-limit selection starts at take-off
  float frameTime = 0.1f;   // s
  // Aircraft state.
  uint8_t onGround = 1;
  float aircraftAltitude = kPerfNoAltitude;  // ft, pressure altitude
  float heightAboveGround = 0;               // ft
  float heightAboveGroundCopy = 0;           // ft, the FMC's copy of this frame
  float modelGrossWeight = kPerfNoWeight;    // lb
  float totalAirTemp = kPerfNoTemperature;   // deg C
  float staticAirTemp = kPerfNoTemperature;  // deg C
  float machNumber = kPerfNoSpeed;
  float calibratedAirspeed = kPerfNoSpeed;  // kt
  float maxOperatingSpeed = kPerfNoSpeed;   // kt, -999 or -888 none
  float envTemperatureDeviation = 0;        // deg C, of the environment
  int16_t fccModeCode = 0;                  // engaged flight-control computer's mode (low byte used)
  float flapLever = 0;                      // deg, flap panel
  float flapValueB = 0;                     // deg, relayed by the mode control panel
  uint8_t flapLeverLow = 1;                 // flapLever below kFmcFlapFloor
  uint8_t flapValueBLow = 1;                // flapValueB below kFmcMcpValueFloor
  float landingRange = 0;            // 1 or 0 from the gear lever: the landing sheet of the minimum speeds
  int32_t flapDetent = 0;            // 0, 1, 2, 5, 10, 15, 25, 30, 40
  uint8_t bleedConfigA[2] = {1, 1};  // per engine, bleed configuration 0-5
  uint8_t bleedConfigB[2] = {5, 5};
  // Performance entries.
  float grossWeight = kPerfNoWeight;  // 1000 lb
  int32_t costIndex = kPerfNoCostIndex;
  int32_t cruiseAltitude = kPerfNoAltitudeInt;   // ft
  float cruiseAltitudeSaved = kPerfNoAltitude;   // ft
  float isaDeviationEntry = kPerfNoTemperature;  // deg C
  // Take-off entries.
  int32_t takeoffFlap = kPerfNoFlap;                   // deg
  int32_t takeoffOat = kPerfNoTemperatureInt;          // deg C, for the take-off speeds
  int32_t takeoffTemperature = kPerfNoTemperatureInt;  // deg C, of the thrust-limit page
  float takeoffCg = kPerfNoCourse;                     // % MAC
  float runwayHeading = kPerfNoCourse;                 // deg
  float windDirection = kPerfNoCourse;                 // deg
  float windSpeed = kPerfNoCourse;                     // kt
  float runwaySlope = kPerfNoCourse;                   // %
  uint8_t runwaySlopeSense = 0;                        // 0 up, 1 down, other: no slope
  uint8_t vspeedDerate = 0;                            // 0, 1, 2
  uint8_t thrustReductionEnabled = 0;
  int32_t thrustReductionHeight = kPerfNoAltitudeInt;  // ft
  float accelerationHeight = kPerfNoAltitude;          // ft
  // The descent speed restriction.
  float speedRestrictionAltitude = kPerfNoAltitude;  // ft
  int32_t speedRestrictionSpeed = kPerfNoSpeedInt;   // kt
  // Climb and cruise pages.
  uint8_t climbPhaseByte = 0;        // 2 or 3: the climb-phase altitude lookups
  uint8_t cruisePhaseByte = 0;       // 2 or 5: the cruise-phase altitude lookups
  float selectedCas = kPerfNoSpeed;  // kt
  float selectedMach = kPerfNoSpeed;
  // The active flight plan.
  float planTotalDistance = -1.0f;  // nm, the whole plan
  float planLegDistance = -1.0f;    // nm, the sum of its legs' present distances
  // Thrust-limit page and the modes of other computers.
  uint8_t thrustModeRequest = 0;
  uint8_t climbModeRequest = 0;
  uint8_t climbDerateFlag = 0;
  uint8_t takeoffDerateSelect = 0;  // 0 full, 1 and 2 the derates
  float assumedTemperature = kPerfNoTemperature;
  char assumedTempUnit = 'C';  // 'C', else Fahrenheit
  uint8_t fmcResetFlag = 0;
  uint8_t instructorFlag = 0;
  uint8_t mcpModeFlag = 0;
  uint8_t flightPhase = 0;  // vertical guidance's phase
};

// The FMC fields the performance computations write; N1 in %, one per engine.
struct PerfOutputs {
  float minSpeedA = kPerfNoSpeed;    // kt, published while airborne
  float minSpeedB = kPerfNoSpeed;    // kt, the scaled minimum speed
  float takeoffTrim = kPerfNoSpeed;  // units
  uint8_t reductionCrossed = 0;      // 1 in the frame the reduction or acceleration height is crossed
  float bankLimitDefault = kPerfBankLimitDefault;  // deg
  uint8_t thrustModeSelected = 10;
  uint8_t thrustModeActive = 0;
  uint8_t climbSubMode = 7;      // 7 climb, 8 and 9 the climb derates
  uint8_t climbModeRequest = 0;  // the thrust-limit page's request after the update (written back)
  float takeoffN1[2] = {kPerfNoN1, kPerfNoN1};
  float takeoffN1Plain[2] = {kPerfNoN1, kPerfNoN1};
  float takeoffN1Derate1[2] = {kPerfNoN1, kPerfNoN1};
  float takeoffN1Derate2[2] = {kPerfNoN1, kPerfNoN1};
  float climbN1[2] = {kPerfNoN1, kPerfNoN1};
  float climbN1Derate1[2] = {kPerfNoN1, kPerfNoN1};
  float climbN1Derate2[2] = {kPerfNoN1, kPerfNoN1};
  float cruiseN1[2] = {kPerfNoN1, kPerfNoN1};
  float continuousN1[2] = {kPerfNoN1, kPerfNoN1};
  float spareN1[2] = {kPerfNoN1, kPerfNoN1};
  float goAroundN1[2] = {kPerfNoN1, kPerfNoN1};
  float weightN1[2] = {kPerfNoN1, kPerfNoN1};
  float activeN1Limit[2] = {kPerfNoN1, kPerfNoN1};
  float fixedDerateN1[2] = {kPerfNoN1, kPerfNoN1};
  uint32_t thrustModeWord = 0;
  uint8_t assumedTempActive[3] = {};
};

// State of the thrust-limit mode logic, one set for the FMC's whole run: the
// performance reset leaves it alone.
struct PerfModeLogic {
  int32_t resetCountdown = 0;
  bool justReset = false;
  bool takeoffArmed = false;
  uint8_t prevFlapValueBLow = 0;
  int32_t prevFccModeLogic = 0;
  CTIMER takeoffTimer{};   // kPerfTakeoffArmTime of mode 1
  CTIMER airborneTimer{};  // kPerfAirborneLongTime airborne
};

// PerfRound: half away from zero to a multiple of step.
float PerfRound(float v, float step);
// An altitude to the nearest 100 ft.
int32_t PerfRoundAltitude(float v);
// 300, 700 or 800 from the airframe variant code.
int VariantBin(int airframeVariant);

class CFMPERF {
 public:
  CFMPERF() = default;
  ~CFMPERF() { ReleaseTables(); }
  CFMPERF(const CFMPERF&) = delete;  // owns its tables
  CFMPERF& operator=(const CFMPERF&) = delete;

  // kind 1 builds the tables and resets the results, kind 0 releases the
  // tables; every kind stores the owner. Returns 1.
  int Init(int kind, CSFMFMC* owner);
  void Reset();
  void Update();
  int Snap();

  // Tables.
  PerfTableHandle LoadTable(PerfTableHandle existing, const LFIarray* data, const char* name, bool fourD);
  void BuildTables();
  void ReleaseTables();
  // y of a table at (x, z, w); a table not built is reported by the
  // interpolation library, which answers 0.
  float Table(int table, float x, float z, float w = 0.0f) const;
  // x kept within the points of a table's curves (no end segment extended).
  float WithinTableX(int table, float x) const;
  bool SetB() const { return in.airframeVariant >= 600; }
  int Bin() const { return VariantBin(in.airframeVariant); }

  // Lookups; an absent input gives the result's marker.
  void FlapRefSpeeds(float weight, int32_t* out15, int32_t* out30, int32_t* out40) const;
  float EconClimbCas(float weight, float altitude, float costIndex, float limit) const;
  float EconClimbMach(float weight, float altitude, float costIndex) const;
  float EconDescentCas(float weight, float altitude, float costIndex) const;
  float EconDescentMach(float weight, float altitude, float costIndex) const;
  float EconCruiseSpeed(float weight, float costIndex, float altitude) const;  // note the order
  float LongRangeCruiseSpeed(float weight, float altitude) const;
  float ClimbSpeedByWeight(float weight) const;
  float ClimbSpeedTable(float weight) const;
  float WeightLinearValue(float weight) const;
  float InverseLookup(float weightLb, float altitude) const;
  int32_t MaxAltitude(float isaDeviation, float weight, float altitude, float costIndex) const;
  // The maximum altitude of the weight at the ISA deviation (table 13).
  int32_t MaxAltitudeForWeight(float isaDeviation, float weight) const;
  int32_t OptimumAltitude(float isaDeviation, float weight, float altitude, float costIndex) const;
  int32_t TripAltitude(float weight, int32_t optimum) const;
  float MaxWeightForAltitude(float altitude) const;

  // Thrust.
  float ClimbN1(float altitude, float tat, int bleedA, int bleedB) const;
  float ContinuousN1(float altitude, float tat, int bleedA, int bleedB) const;
  float ClimbDerate1(float altitude, float climbValue) const;
  float ClimbDerate2(float altitude, float climbValue) const;
  void ReducedClimbN1();
  float AssumedTempTakeoffN1(float altitude, float assumedTemp, float oat, double rating, uint8_t* flagOut,
                             int bleedA, int bleedB) const;
  float ClimbN1At(float altitude, float speed, float isaDeviation) const;
  void UpdateThrustLimits();
  void UpdateThrustMode();

  // --- the record, in the order of its members (#1-#112 of its snapshot) ---
  int32_t vref15 = kPerfNoSpeedInt;  // #1, kt
  int32_t vref30 = kPerfNoSpeedInt;  // #2
  int32_t vref40 = kPerfNoSpeedInt;  // #3
  int32_t flapManeuverSpeed[8] = {
      kPerfNoSpeedInt, kPerfNoSpeedInt, kPerfNoSpeedInt, kPerfNoSpeedInt, kPerfNoSpeedInt,
      kPerfNoSpeedInt, kPerfNoSpeedInt, kPerfNoSpeedInt};  // #4-#11, kt; element 5 is never written
  int32_t takeoffV1 = kPerfNoSpeedInt;                     // #12, kt
  int32_t takeoffV2 = kPerfNoSpeedInt;                     // #13
  int32_t takeoffVr = kPerfNoSpeedInt;                     // #14
  CFOLLOWER follower{};                                    // #15, a record member nothing here drives
  int32_t unused16[2] = {};                                // #16-#17
  float climbN1Reduced = kPerfNoN1;                        // #18, %
  int32_t unused19[4] = {};                                // #19-#22
  float prevHeightAboveGround = 0;                         // #23, ft
  float prevPressureAltitude = 0;                          // #24, ft
  float unused25[3] = {};                                  // #25-#27
  uint8_t unused28 = 0;                                    // #28
  float unused29 = 0;                                      // #29
  double unused30 = 0;                                     // #30
  float unused31[14] = {};                                 // #31-#44
  uint8_t unused45 = 0;                                    // #45
  float unused46[4] = {};                                  // #46-#49
  uint8_t prevThrustModeRequest = 0;                       // #50
  uint8_t prevTakeoffDerateSelect = 0;                     // #51
  uint8_t prevFccMode = 0;                                 // #52, low byte
  uint8_t resetClimbModeFlag = 0;                          // #53
  uint8_t unused54[2] = {};                                // #54-#55
  int32_t econClimbCas = kPerfNoSpeedInt;                  // #56, kt
  int32_t fixedClimbCas = kPerfNoSpeedInt;                 // #57, kt
  int32_t fixedCruiseCasA = kPerfNoSpeedInt;               // #58, kt
  float econClimbMach = kPerfNoSpeed;                      // #59
  int32_t econCruiseCas = kPerfNoSpeedInt;                 // #60, kt
  float fixedCruiseMach = kPerfNoSpeed;                    // #61
  float econCruiseMach = kPerfNoSpeed;                     // #62
  float lrcMach = kPerfNoSpeed;                            // #63
  int32_t lrcCas = kPerfNoSpeedInt;                        // #64, kt
  int32_t econDescentCas = kPerfNoSpeedInt;                // #65, kt
  float econDescentMach = kPerfNoSpeed;                    // #66
  int32_t fixedCruiseCasB = kPerfNoSpeedInt;               // #67, kt
  float climbMachA = kPerfNoSpeed;                         // #68
  int32_t limitCas = kPerfNoSpeedInt;                      // #69, kt
  int32_t weightSpeedA = kPerfNoSpeedInt;                  // #70, kt
  float climbMachB = kPerfNoSpeed;                         // #71
  int32_t weightSpeedB = kPerfNoSpeedInt;                  // #72, kt
  int32_t maxAltitude = kPerfNoAltitudeInt;                // #73, ft
  int32_t fixedAltitude = kPerfNoAltitudeInt;              // #74, ft
  int32_t optimumAltitude = kPerfNoAltitudeInt;            // #75, ft
  int32_t tripAltitude = kPerfNoAltitudeInt;               // #76, ft
  float holdingSpeed = kPerfNoSpeed;               // #77, kt (an integer in files of version 3 and older)
  float unused78[4] = {};                          // #78-#81
  uint32_t unused82[3] = {};                       // #82-#84
  uint8_t unused85 = 0;                            // #85
  uint32_t unused86 = 0;                           // #86
  int32_t fixedAltitudeCopy = kPerfNoAltitudeInt;  // #87, ft
  uint8_t unused88[8] = {};                        // #88
  uint32_t unused89[2] = {};                       // #89-#90
  int32_t fixedCruiseCasC = kPerfNoSpeedInt;       // #91, kt
  float unused92[8] = {};                          // #92-#99
  uint8_t unused100[5] = {};                       // #100-#104
  float minSpeedBase = kPerfNoSpeed;               // #105, kt
  float minSpeedScaled = kPerfNoSpeed;             // #106, kt
  uint8_t minSpeedLatch = 1;                       // #107
  int32_t minSpeedLatchValue = 0;                  // #108, flap detent
  uint8_t lowAltitudeFlag = 0;                     // #109
  float goAroundFactor = 1.0f;                     // #110
  float assumedTempC = kPerfNoTemperature;         // #111, deg C
  float prevAssumedTempC = kPerfNoTemperature;     // #112, deg C

  // --- not in snapshots ---
  CSFMFMC* fmc = nullptr;
  PerfTableHandle tables[kPerfTableCount];
  PerfInputs in;
  PerfOutputs out;
  PerfModeLogic logic;

 private:
  void UpdateMinimumSpeeds();
  void UpdateTakeoffTrim();
  void UpdateTakeoffSpeeds();
  void UpdateCruiseSpeeds();
  void UpdateEngine(int engine);
  float ClimbDerate(const PerfClimbDerate& d, float altitude, float climbValue) const;
  float TakeoffN1(float altitude, float oat, double rating) const;
  float SelectedMach(float altitude, float isa) const;
};
