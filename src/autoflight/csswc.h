#pragma once
// CSSWC: a stall-warning computer. Two run before the FMC, side 1 on the
// captain's sensors (slot 25), side 2 on the first officer's (slot 26). From
// air data, inertial data, engine, flap, gear and speed-brake state each
// computes the speed-tape references, the stick-shaker angle of attack and
// the stall warning, and publishes them in its block.
#include <cstdint>

#include "autoflight/swc_tables.h"
#include "blocks/autoflight/csswc_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "lib/control_elements.h"
#include "lib/control_tables.h"
#include "lib/lfi.h"

// What the pre-frame callback copies in, and the fixed inputs it sets.
struct SwcInputs {
  double airspeed;       // kt, own air data
  float airspeedF;       // kt
  float shakerAirspeed;  // kt, 0 when the air data have no value
  uint8_t airDataInvalid;
  uint8_t airDataStatus;
  float trueAirspeed;    // kt, 0 when the air data have no value
  float adcSpeedLimit;   // kt, maximum operating speed of the air data
  float adcAltitude;     // ft, pressure altitude of the air data
  float staticPressure;  // inHg, 29.92 without a value
  float pitch;           // deg
  float bankAngle, pitchRate, rollRate, spareInertial, verticalSpeed;  // deg, deg/s, deg/s, -, ft/min
  float normalTerm, longitudinalTerm, lateralTerm;                     // g
  double grossWeight;                                                  // lb
  float isaDeviation;                                                  // deg C
  float envAltitude;  // ft, pressure altitude of the environment
  float envValue;     // dynamic pressure
  uint8_t onGround, prevOnGround;
  float heightTerm;     // ft, height above ground plus an offset
  float angleOfAttack;  // deg
  float mach;
  float ownN1, ownEngine, otherEngine;  // %
  float flapLever;                      // deg, for the speed limits and the laws
  float flapFraction;                   // the flap lever over the largest flap, 0 .. 1
  uint8_t flapsUp;
  uint8_t gearDown;     // the gear lever is down
  float speedBrake;     // lever
  float radioAltitude;  // ft
  uint8_t radioValid;
  uint8_t togaPress;
  float fmcValue;  // the FMC's gross weight, 1000 lb
  uint8_t fmcValueValid;
  uint8_t fmcFlag;  // the FMC is running
  uint8_t otherNotReady;
  // Fixed inputs.
  uint8_t power, power2, reset, warningInhibit, failure, testSwitch;
  float aoaConstantA, aoaConstantB;  // the angle-of-attack model's two constants
};

// Members the snapshot record holds in their places that this computer does
// not use; they travel unchanged so that files keep their layout.
struct SwcSnapReserve {
  CTIMER timers[12];
  CDELAYPULSE pulses[3];
  CLIMIT limits[15];
  CLAG lags[13];
  CRATELIMIT rateLimits[2];
  CFADER faders[1];
  CINTEGLIM integrators[1];
  uint8_t flags[36];
  uint8_t flagPairs[4][2];
  float floats[59];
  float floatPairs[2][2];
  double doubles[4];
  double doubleBlock[1][8];
  int32_t ints[2];
  int32_t intPairs[1][2];
  int32_t intFive[1][5];
  int32_t intBlockA[1][64];
  int32_t intBlockB[1][128];
  char texts34[8][34];
  char texts51[2][51];
};

class CSSWC : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSSWCOutput;

  // side 0: computer 1 (slot 25), side 1: computer 2 (slot 26).
  CSSWC(const char* name, int side);
  ~CSSWC() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  // The pre-frame callback's work: configuration on the first call, then every input.
  void ReadInputs();
  static CSSWC* Instance(int side);
  int Side() const { return side_; }

  // The valid timer both computers step, each once in its own post-step.
  static CTIMER validTimer;

  // A lookup in a slot; a slot without a table gives the failure value
  // without asking the library (which would report it every frame).
  float Table(int slot, float x, float z = 0.0f) const;
  LFItable* TableIn(int slot) const { return tables_[slot - 1]; }
  int variant = kSwcDefaultVariant;
  double shakerSpeedCap = 0.0;  // kt

  SwcInputs in{};
  CSSWCOutput output{};

  // Law state (kept between frames, saved in snapshots).
  float speedLimits[18]{};  // entries 1 .. 18 at [0] .. [17]
  uint8_t operational{}, airLatch{}, airborne{}, airborne1s{}, engineInhibit{}, alphaExceeded{},
      belowFloorSpeed{}, stallWarningFlag{};
  float sensedAlpha{}, stallAlphaBase{}, thrustCoefficient{}, thrustTerm{}, shakerAlpha{}, loadFactor{},
      marginSpeed{};
  uint8_t marginValid{};
  float maxSpeed{}, referenceSpeed{}, minSpeedBase{}, shakerSpeed{}, minSpeedReference{}, pitchLimit{},
      fmcSpeed{}, minManeuverSpeed{};
  float prevFlapLever{};
  uint8_t extending{}, retracting{}, liftoffPulse{}, minSpeedLatch{}, prevAirborne{}, flapHold{};
  double variantA{}, variantB{};
  float variantC{};
  char maintenanceLine[17]{};

  // Elements, by the frame step that uses them.
  CTIMER operationalTimer{};                      // 2
  CDELAYPULSE inhibitPulse;                       // 3
  CTIMER airborne1sTimer{};                       // 3
  CLIMIT thrustSpeedLimit{};                      // 4
  CLAG pitchRateLag{};                            // 6
  CLAG pitchAlphaLag{};                           // 7
  CTIMER leaveGroundTimer{}, airborneOffTimer{};  // 8
  CLAG loadAlphaLag{}, longitudinalLag{}, normalLag{};
  CLIMIT loadFactorLimit{};
  CRATELIMIT marginRate{};
  CLAG marginLag{};
  CLAG shakerAlphaLag{}, shakerSpeedLag{};  // 9
  CRATELIMIT maxSpeedRate{};                // 10
  CTIMER flapHoldTimer{};                   // 12
  CRATELIMIT referenceRate{};
  CTIMER flapsUpTimer{}, climbTimer{};  // 15
  CLAG minReferenceLag{};
  CRATELIMIT minReferenceRate{};
  CEDGE togaEdge{};
  SwcSnapReserve reserve{};

 private:
  void Initialise(double dt);
  void Release();
  void Step();
  void PostStep();
  void ReadConfiguration();

  // Frame steps.
  void SpeedLimits();
  void OperationalTimer();
  void WarningCore();
  void ThrustEffect();
  void AirLatch();
  void SensedAlpha();
  void PitchLimitStep();
  void LoadFactorAndAirborne();
  void ShakerSpeed();
  void MaxSpeed();
  void FmcSpeed();
  void ReferenceSpeed();
  void MinSpeedBase();
  void MinManeuverSpeed();
  void MinSpeedReference();
  void MaintenanceLine();

  int side_;
  bool configured_ = false;
  int32_t failureItems_[3] = {999, 999, 999};
  LFItable* tables_[kSwcTableSlots] = {};
};

void CSSWCreadInputs1();
void CSSWCreadInputs2();

// Calibrated airspeed (kt) of an impact pressure over sea-level pressure.
double SwcCasFromPressureRatio(double qcOverP0);
// The weight-based minimum speed (kt) at a weight (lb) and static pressure (inHg).
double SwcWeightSpeed(double weight, double staticPressure);
