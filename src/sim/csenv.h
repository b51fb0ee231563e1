#pragma once
// CSENV: the aircraft's place in the world and the air around it. Each frame
// it moves the position along the great circle and the altitude from the
// aerodynamics module's outputs, finds the ground elevation at the nearest
// airport, keeps weight and fuel, interpolates the instructor's winds by
// altitude and computes the standard atmosphere at the aircraft. At start-up
// it loads the magnetic-variation grid and fills the performance model's
// scalars.
#include <cstdint>

#include "blocks/ios/cios_output.h"
#include "blocks/sim/csenv_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "sim/aircraft_options.h"

// Fixed constants of the module.
constexpr double kEnvMaxAltitude = 50000.0;       // ft
constexpr double kEnvMinGroundSpeed = 0.01;       // kt, the position moves above it
constexpr double kEnvOnGroundHeight = 0.1;        // ft, at or below it the aircraft is on the ground
constexpr double kEnvStandingAirspeed = 1.0;      // kt, below it the altitude sits on the ground
constexpr double kEnvSeaLevelSoundSpeed = 340.3;  // m/s, as published
constexpr double kEnvMaxTrackRate = 10.0;         // deg/s, a faster change of track is no turn
// An airport's elevation is the ground of its field, within the first
// radius of it; beyond the second the ground is the lowest of the nearby
// airports', and between the two it slopes evenly from one to the other, so
// that the ground under a moving aircraft never steps.
constexpr double kEnvFieldRadius = 3.0;           // NM
constexpr double kEnvAirportGroundRadius = 10.0;  // NM
// A rise of the ground under an aircraft in the air up to this many times its
// slope over the frame's way is ground it flew into; more is a step of the data.
constexpr double kEnvGroundRiseMargin = 2.0;
// The instructor's pressure setting is kept to 0.01 inHg: counts per inch,
// the standard setting in counts and inches per count.
constexpr double kEnvSettingCountsPerInch = 100.0;
constexpr double kEnvStandardSettingCounts = 2992.0;
constexpr double kEnvInchesPerCount = 0.01;
// The instructor station's markers of a reposition value not given.
constexpr double kEnvNoPosition = kIosNoPosition;
constexpr double kEnvNoAltitude = kIosNoAltitude;
constexpr double kEnvNoDeviation = -99999.0;
// The magnetic-variation file of the database directory.
constexpr const char* kEnvMagVarFile = "magvar.dat";

class CSENV : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSENVOutput;

  // What the input stage copies from other modules' blocks every frame. A
  // block that is absent leaves its fields at these start values.
  struct Inputs {
    uint8_t grossWeightRequest = 0;
    double grossWeightValue = 0.0;  // lb
    uint8_t zeroFuelWeightRequest = 0;
    double zeroFuelWeightValue = 0.0;  // lb
    uint8_t fuelRequest = 0;
    double fuelValue = 0.0;               // lb
    int32_t surfaceWindSpeed = 0;         // kt
    int32_t surfaceWindDirection = 0;     // deg
    int32_t layerWindSpeed = 0;           // kt
    int32_t layerWindDirection = 0;       // deg
    int32_t layerAltitude = 0;            // ft; 0 or less: no wind
    double isaDeviation = 0.0;            // deg C
    double seaLevelPressureOffset = 0.0;  // inHg from the standard setting
    uint8_t flightFreeze = 0;
    uint8_t positionFreeze = 0;
    uint8_t altitudeFreeze = 0;
    uint8_t fuelFreeze = 0;
    uint8_t totalFreeze = 0;
    uint8_t reposition = 0;
    double repositionLatitude = kEnvNoPosition;   // deg
    double repositionLongitude = kEnvNoPosition;  // deg
    double repositionAltitude = kEnvNoAltitude;   // ft
    double repositionAirspeed = kEnvNoPosition;   // kt
    double groundSpeed = 0.0;                     // kt
    double machNumber = 0.0;
    double rollRate = 0.0;            // deg/s
    double trueTrack = 0.0;           // deg
    double trueHeading = 0.0;         // deg
    double verticalSpeed = 0.0;       // ft/min
    double calibratedAirspeed = 0.0;  // kt
    double trueAirspeed = 0.0;        // kt
    double totalFuelFlow = 0.0;       // lb/h
    uint8_t engineRunning = 0;
    double airportElevation = 0.0;  // ft, of the ground under the aircraft (nearby airports)
    uint8_t airportElevationDiffers = 0;
    double groundSlope = 0.0;  // ft/NM, of that ground where it slopes to an airport's field
  };

  explicit CSENV(const char* name = "CSENV@cSENV");
  ~CSENV() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  // The body of the pre-frame callback CSENVreadInputs.
  void ReadInputs();
  int Init();
  int Step();
  int Terminate();
  int PostStep();

  void UpdatePosition();
  void UpdateAltitude();
  void UpdateHeadings();
  void UpdateWeightAndFuel();
  void UpdateWind();
  void UpdateAtmosphere();

  // The one instance, or null.
  static CSENV* Instance();

  // Own state, in the order of the snapshot record's members.
  double altitudeState = 0.0;      // ft, the integrated altitude
  double maxAltitude = 0.0;        // ft, set by the first input stage
  double dt = 0.0;                 // s, of the last Run
  uint8_t previousOnGround = 0;    // onGround at the end of the last step
  double trackRate = 0.0;          // deg/s, of the true track over the last frame
  double previousGround = 0.0;     // ft, the ground elevation of the last frame (not in the record)
  double previousTrueTrack = 0.0;  // deg, the true track of the last frame

  EnvOptions options;
  Inputs in;
  uint8_t optionsRead = 0;
  Output output{};

 private:
  void FindNearestAirport();
  void PublishPerformanceModel();
};

// The module's pre-frame callback.
void CSENVreadInputs();

// The instructor's pressure setting (inHg) as an offset from the standard
// setting, kept to the setting's resolution; a setting of 0 or less is none.
double EnvSeaLevelPressureOffset(double settingInHg);
// round() of the weights and fuel: half away from zero, to a whole pound.
double EnvRoundPound(double value);
