#pragma once
// CSNVADC: an air-data computer (1 or 2). From the pitot-static pressures, the
// environment's atmosphere and the aerodynamics module's airspeeds it makes
// the cockpit's air data: pressure and barometric altitudes, vertical speed,
// Mach, calibrated and true airspeed, the maximum operating speed and Mach,
// indicated air temperatures and the ISA deviation. Computer 1 takes its
// first barometric setting from the EFIS control panel; computer 2 works on
// the standard setting.
#include <cstdint>

#include "blocks/ios/failure_items.h"
#include "blocks/sim/csnvadc_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "lib/control_elements.h"
#include "lib/control_tables.h"
#include "lib/physical_constants.h"

// The two computers' failure items.
constexpr const char* kAdcFailureItemNames[2] = {FailureItemName(FailureItem::kAdc1Fail),
                                                 FailureItemName(FailureItem::kAdc2Fail)};

// No-value markers.
constexpr double kAdcNoAltitude = -10000.0;
constexpr double kAdcNoValue = -999.0;
constexpr double kAdcNoTemperature = -99999.0;

// The computer's atmosphere is the standard atmosphere (lib/perf.h).
constexpr double kAdcSeaLevelCelsius = 15.0;  // deg C, the indicated TAT at start
constexpr double kAdcHpaPerInHg = kPascalsPerInHg / 100.0;
constexpr double kAdcStandardSetting = 29.92;  // inHg
// Other fixed values.
constexpr double kAdcDefaultDt = 0.1;                // s, for a Run given no time
constexpr double kAdcStaticPressureScale = 0.01;     // Pa to hPa, of staticPressureScaled
constexpr double kAdcTatCoolingRate = 0.5;           // deg C/s, indicated TAT settling toward the air's
constexpr double kAdcGroundTatCoolingRate = 0.2;     // deg C/s, standing on the ground
constexpr double kAdcGroundTatLimit = 60.0;          // deg C, standing on the ground
constexpr double kAdcGroundStandingSpeed = 10.0;     // kt
constexpr double kAdcTatResolution = 0.0001;         // deg C
constexpr double kAdcIsaDeviationStep = 1.0;         // deg C
constexpr double kAdcMinimumSpeedFactor = 1.0;       // of the speed-by-flap-and-weight table
constexpr double kAdcPoundsPerTableWeight = 1000.0;  // that table's weights are in thousands of lb
constexpr double kAdcReferenceWeight = 100000.0;     // lb, W0
constexpr double kAdcReferenceWeightStep = 10000.0;  // lb, W1
constexpr double kAdcReferenceSpeedBase = 120.0;     // kt, B
constexpr double kAdcReferenceSpeedScale = 1.0;      // K
constexpr double kAdcDefaultMaxSpeed = 340.0;        // kt
constexpr double kAdcDefaultVmo = 340.0;             // kt
constexpr double kAdcDefaultMmo = 0.82;

class CSNVADC : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSNVADCOutput;

  // What the input stage copies every frame. A block that is absent leaves
  // its fields at these start values.
  struct Inputs {
    double baroSettingInHg = kAdcStandardSetting;
    double baroSetting2InHg = kAdcStandardSetting;
    uint8_t failureActive = 0;
    int32_t failureItem = 999;
    uint8_t onGround = 0;
    double pitotPressure = 0.0;       // Pa, own side's
    double staticPressure = 0.0;      // Pa, mean of both sides
    double seaLevelPressure = 0.0;    // Pa
    double seaLevelSoundSpeed = 0.0;  // m/s
    int16_t unitNumber = 1;
    double trueAirspeedIn = 0.0;  // kt
    double sensorAltitude = 0.0;  // ft
    double machIn = 0.0;
    double calibratedAirspeedIn = 0.0;    // kt
    double angleOfAttackIn = 0.0;         // deg
    double totalAirTemperatureIn = 0.0;   // deg C
    double staticAirTemperatureIn = 0.0;  // deg C
    double flightPathAngleIn = 0.0;       // deg
    double grossWeightIn = 0.0;           // lb
    double maxSpeedDefault = 0.0;         // kt
    double vmo = 0.0;                     // kt
    double mmo = 0.0;
  };

  // unit 1 or 2.
  CSNVADC(const char* name, int unit);
  ~CSNVADC() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  // The body of the pre-frame callbacks.
  void ReadInputs();
  int Init();
  int Step();
  int Terminate();
  int PostStep();
  void ComputeAirData();
  // Calibrated airspeed (kt) for a true airspeed V (m/s) in air of density
  // rho (kg/m^3) at static pressure p (Pa).
  double CasFromTas(double v, double rho, double p) const;

  // The computer of a unit (1 or 2), or null.
  static CSNVADC* Unit(int unit);

  int unit;
  uint8_t firstCall = 1;
  Inputs in;

  // Own state, in the order of the snapshot record's members.
  double rate = 0.0;        // 1/s
  double dt = 0.0;          // s
  double previousDt = 0.0;  // s
  uint8_t operating = 0;
  uint8_t reservedFlagsA[9] = {};
  float pressureAltitude = static_cast<float>(kAdcNoAltitude);          // ft
  float previousPressureAltitude = static_cast<float>(kAdcNoAltitude);  // ft
  float baroAltitude = static_cast<float>(kAdcNoAltitude);              // ft, setting 1
  double machNumber = kAdcNoValue;
  double calibratedAirspeed = kAdcNoValue;  // kt
  double maxOperatingSpeed = kAdcNoValue;   // kt
  double maxOperatingMach = kAdcNoValue;
  double trueAirspeed = kAdcNoValue;                                  // kt
  double indicatedTotalTemperature = 15.0;                            // deg C
  double verticalSpeed = kAdcNoValue;                                 // ft/min
  double indicatedStaticTemperature = kAdcNoTemperature;              // deg C
  double convertedStaticPressure = 0.0;                               // hPa
  float baroAltitude2 = static_cast<float>(kAdcNoAltitude);           // ft, setting 2
  double angleOfAttack[3] = {kAdcNoValue, kAdcNoValue, kAdcNoValue};  // deg
  double baroSettingHpa = 1013.25;
  double baroSettingInHg = kAdcStandardSetting;
  double baroSetting2Hpa = 1013.25;
  double baroSetting2InHg = kAdcStandardSetting;
  double isaDeviation = 0.0;  // deg C
  // Members that snapshot files hold in their places; never used.
  double reservedValuesA[6] = {};
  CINTEG reservedIntegrators[2]{};
  uint8_t reservedFlagsB[3] = {};
  int32_t failureItem = 999;
  uint8_t reservedFlagC = 0;
  double reservedValuesB[2] = {};
  uint8_t reservedFlagD = 0;
  double reservedValueC = 0.0;
  CTIMER reservedTimer{};
  Output output{};

  // Of the last step, for the publish pass.
  double minimumSpeed = kAdcNoValue;  // kt
  double referenceSpeed = 0.0;        // kt
  uint8_t overspeed = 0;
};

// The two computers' pre-frame callbacks.
void CSNVADCreadInputs1();
void CSNVADCreadInputs2();
