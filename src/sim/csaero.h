#pragma once
// CSAERO: the aircraft's point-mass flight model. Each frame it moves the
// calibrated airspeed, vertical speed, bank, pitch and heading toward their
// targets at limited rates (targets from the flight-control computers, the
// engines' fuel flow and the shared performance tables) and derives Mach,
// true airspeed, ground speed, drift, track, angle of attack, flight-path
// angle and turn radius. The environment module integrates position and
// altitude from what it publishes.
#include <cstdint>

#include "blocks/sim/csaero_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "lib/control_tables.h"
#include "sim/aircraft_options.h"

// Fixed constants of the model.
constexpr double kAeroBrakesSet = 100.0;          // brake input with both release flags clear
constexpr double kAeroBrakeThreshold = 50.0;      // brake input below which the brakes are off
constexpr double kAeroTouchdownClearSpeed = 0.5;  // kt, the touchdown latch clears below it
constexpr double kAeroTurnRateDeadZone = 0.01;    // deg/s, smaller commands count as 0
constexpr double kAeroAirspeedRateZero = 0.001;   // kt/s, smaller rates publish 0
constexpr double kAeroGainValidity = 0.001;       // gains and limits at or below it take the built-in value
constexpr double kAeroVsSnapStep = 5.0;           // ft/min, a smaller step lands on the target
constexpr double kAeroVsZero = 1.0;               // ft/min, a smaller vertical speed is 0
constexpr double kAeroVsStepLimit = 500.0;        // ft/min per s
constexpr double kAeroDragDoubling = 1.01;        // drag factor above which the deceleration limit doubles
constexpr double kAeroIdleFuelFlow = 10.0;        // lb/h, at or below it the speed follows the table
constexpr double kAeroGroundThrust = 400.0;       // kt^2/s, ground acceleration = this / (Vr - CAS + 1)
constexpr double kAeroGroundAccelerationLimit = 7.0;  // kt/s, either way
constexpr double kAeroMaxBank = 30.0;                 // deg, either side
constexpr double kAeroMaxPitchUp = 60.0;              // deg
constexpr double kAeroStoppedSpeed = 1.0;             // kt
constexpr double kAeroNoValue = -999.0;

class CSAERO : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSAEROOutput;

  // What the input stage copies from other modules' blocks every frame. A
  // block that is absent leaves its fields at these start values.
  struct Inputs {
    double isaDeviation = 0.0;           // deg C
    uint8_t totalFreeze = 0;             // the four models stand still
    uint8_t reposition = 0;              // the instructor places the aircraft
    double repositionHeading = -999.0;   // deg magnetic; -999 not given
    double repositionAirspeed = -999.0;  // kt; -999 not given
    double brake = 100.0;                // 100 brakes set, 0 released
    uint8_t onGround = 0;
    uint8_t touchdownEvent = 0;
    double grossWeight = 0.0;             // lb
    double windSpeed = 0.0;               // kt
    double windDirection = 0.0;           // deg, from which it blows
    double altitude = 0.0;                // ft
    double magneticVariation = 0.0;       // deg east
    double temperatureRatio = 1.0;        // ISA ratio with the deviation
    double gearTerm = 0.0;                // 1 gear down, 0 up
    double flapTerm = 0.0;                // flap lever fraction 0 .. 1
    double speedBrakeTerm = 0.0;          // speed-brake lever / 10
    double commandedVerticalSpeed = 0.0;  // ft/min
    double commandedTurnRate = 0.0;       // deg/s, positive to the right
    double totalFuelFlow = 0.0;           // lb/h
    uint8_t enginesAtIdle = 0;
    double rotationSpeed = 0.0;  // kt
  };

  explicit CSAERO(const char* name = "CSAERO@cSAERO");
  ~CSAERO() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  // The body of the pre-frame callback CSAEROreadInputs.
  void ReadInputs();
  int Init();
  int Step();
  int Terminate();
  int PostStep();

  // Drift angle (deg, track minus heading) for the present wind and speeds;
  // sets the headwind component.
  double DriftAngle();
  void Reposition();
  void UpdateLateral();
  void UpdateVerticalSpeed();
  void UpdateSpeed();
  void UpdatePitch();
  // The drag of gear, flaps and speed brake (the drag factor over 1, as a
  // drag coefficient on the lift reference area) as a share of the weight.
  double ConfigurationDragShare() const;

  // The one instance, or null.
  static CSAERO* Instance();

  // Own state, in the order of the snapshot record's members.
  uint8_t touchdownLatch = 0;
  double previousAirspeed = 0.0;  // kt, at the end of the last Run
  double dt = 0.0;                // s, of the last Run
  double headwind = 0.0;          // kt, positive on the nose
  double crosswind = 0.0;         // kt, from the right positive (not in the record)

  AeroOptions options;
  Inputs in;
  CTABLE1D rotationTable;  // rotation speed (kt) by gross weight (lb)
  Output output{};

 private:
  // Magnetic heading, true and magnetic track from the true heading.
  void DeriveHeadings();
  // Mach, true airspeed and ground speed from the calibrated airspeed.
  void DeriveSpeeds();
};

// The module's pre-frame callback.
void CSAEROreadInputs();
