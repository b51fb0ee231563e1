#pragma once
// CSAPTMC: the thrust-management computer (autothrottle). It decides whether
// the autothrottle is armed and engaged and which thrust mode holds, and asks
// the throttle quadrant for a lever rate and the engines for a thrust; it
// moves nothing itself. The laws read only the input record and the tunables.
#include <cstdint>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/autoflight/csaptmc_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "lib/control_elements.h"
#include "lib/control_tables.h"

struct TmcTunableSet {
  double lead;  // s
  double lag;   // s
  double tau;   // s, rate filter
  double gain1;
  double gain2;
};

struct TmcTunables {
  uint8_t reductionOption = 0;
  uint8_t speedLawB = 0;
  double holdSpeed = 84.0;  // kt ground speed; see kTmcDefaultHoldSpeed
  double k[6] = {0.1, 0.25, 0.15, 1.0, 1.0, 1.0};
  double n1ErrorGain = 0.5;
  TmcTunableSet set1{0.8, 0.5, 0.05, 0.15, 1.15};
  TmcTunableSet set2{1.1, 0.5, 0.1, 0.1, 6.0};
};

// What the computer copies from the other modules each frame.
struct TmcInputs {
  double isaDeviation = 0.0;     // deg C
  double weightReference = 0.0;  // lb
  uint8_t onGround = 0;
  uint8_t onGround2 = 0;
  uint8_t freeze = 0;
  uint8_t reposition = 0;
  uint8_t firstFrame = 0;
  uint8_t togaPress = 0;
  uint8_t disconnectPress = 0;
  uint8_t armSwitch = 0;
  uint8_t n1Press = 0;
  uint8_t speedPress = 0;
  uint8_t panelPower = 0;
  double lever1 = 0.0, lever2 = 0.0;        // deg
  double flapLever = 0.0;                   // deg of the detent
  double flapAngle = 0.0;                   // deg
  double n1Engine1 = 0.0, n1Engine2 = 0.0;  // percent
  double radioAltitude = -10000.0;          // ft
  double pressureAltitude = 0.0;            // ft
  double altitude = 0.0;                    // ft
  double airspeed = 0.0;                    // kt calibrated
  double mach = 0.0;
  double airDataCheck1 = 0.0, airDataCheck2 = 0.0;
  uint8_t airDataValid = 0;
  double groundSpeed = 0.0;    // kt inertial
  double acceleration = 0.0;   // kt/s inertial along track
  double verticalSpeed = 0.0;  // ft/min inertial
  double roll = 0.0;           // deg
  uint8_t inertialValid = 0;
  int pitchMode = 0;       // the engaged computer's FccPitchMode
  int armedPitchMode = 0;  // and its FccArmedPitchMode
  uint8_t lowSpeedHold = 0;
  int targetAltitudeInt = 0;  // ft, selected altitude
  int targetSpeedInt = 0;     // kt
  double targetMach = 0.0;
  uint8_t verticalPath = 0;
  uint8_t autoSpeedActive = 0;
  uint8_t speedIsMach = 0;
  uint8_t fdOnlyBars = 0;
  uint8_t fccThrustRequest = 0;
  double climbTerm = 0.0;
  uint8_t overspeedProtection = 0;
  uint8_t fmcIdleRequest = 0;
  uint8_t fmcSpeedRequest = 0;
  double fmcN1Limit = 0.0;     // percent
  double fmcAltN1Limit = 0.0;  // percent
  uint8_t fmcGroundArm = 0;
  uint8_t fmcThrustRequest = 0;
  double fmcTargetAltitude = 0.0;  // ft
  uint8_t fmcN1LimitValid = 0;
  uint8_t fmcThrustInhibit = 0;
  double swHighSpeed = 400.0;    // kt
  double swLowSpeedRef = 100.0;  // kt
};

class CSAPTMC : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSAPTMCOutput;

  explicit CSAPTMC(const char* name);
  ~CSAPTMC() override;

  int Run(int kind, double dt) override;
  int Snap() override;
  static CSAPTMC* Instance();

  // The pre-frame callback's work: the tunables at the first call, then every input.
  void ReadInputs();

  // The steps of the frame, in order.
  void InputEdges();
  void ModeLogic();
  void RetuneForFrameTime();
  void ThrustLaws();
  void DisconnectWarningStep();
  void PowerReset();

  // The laws.
  void SpeedLawA(bool restart, double target);
  void SpeedLawB(bool restart, double target);
  void ThrustModeLeverLaw(bool restart);
  void N1ToLeverLaw(double n1);
  void FixedRateRetard(bool restart);
  void N1DecayRetard(double rate);
  void GoAroundLaw(bool restart);
  double GoAroundClimbN1();    // percent, where the go-around law's base starts
  double TargetSpeed() const;  // kt, clamped to the stall-warning band
  double MeanN1() const;
  double MeanLever() const { return (in.lever1 + in.lever2) * 0.5; }

  TmcInputs in;
  TmcTunables tunables;
  uint8_t firstCallDone = 0;
  CEDGE togaEdge{0}, disconnectEdge{0}, n1Edge{0};

  double invDt = 10.0, dt = 0.1, prevDt = 0.1;  // 1/s, s, s

  // Latches and edges of the mode logic.
  uint8_t reduction = 0;
  uint8_t speedMode = 0, speedModeEntry = 0;
  int32_t lawARuns = 0;
  uint8_t thrustMode = 0;
  uint8_t holdFlag = 0;
  uint8_t retardMode = 0, retardModeEntry = 0;
  uint8_t goAroundFlag = 0;
  uint8_t speedLatch = 0;
  uint8_t fmcSpeed = 0;
  uint8_t thrustLatch = 0, holdLatch = 0, retardLatch = 0, goAroundLatch = 0;
  uint8_t goAroundNow = 0, thrustNow = 0, speedNow = 0;
  uint8_t leversAtIdle = 0, prevLeversAtIdle = 0, leversAtIdleEdge = 0;
  uint8_t fmcRetardDone = 0;
  uint8_t lowSpeedLatch = 0;
  uint8_t prevMode6 = 0, mode6Entry = 0;
  uint8_t prevVerticalPath = 0, verticalPathEntry = 0;
  uint8_t armRise = 0, armFall = 0, prevArmSwitch = 0;
  uint8_t disconnectLatch = 0, switchDisconnect = 0;
  uint8_t leverSplit = 0;
  uint8_t prevSpeedPress = 0;
  uint8_t retuneFlag = 0;
  uint8_t spareFlags[19]{};  // saved with the latches, unused

  // Law state.
  double accelTerm1 = 0.0, accelTerm2 = 0.0;
  double speedError = 0.0;                                    // kt
  double retardRate = 0.0;                                    // deg/s
  double climbStartAltitude = 0.0, lastTargetAltitude = 0.0;  // ft
  uint8_t goAroundConfirmed = 0;
  double goAroundBase = 0.0;  // percent N1
  double goAroundFlapLever = 0.0;
  uint8_t goAroundRestart = 0;
  double n1Target = 0.0;      // percent
  double thrustDemand = 0.0;  // lb
  double lastRawTarget = 0.0;

  CLAG speedRateLag, accelLag, differenceLag;
  CDERIV speedDeriv;
  CDERIVLAG lawAAccelDeriv, lawARollDeriv;
  CLAG lawAAccelLimitLag;
  CLEADLAG lawBLeadLag;
  CDERIVLAG lawBRate;
  CTIMER disengageTimer, goAroundTimer;
  CFLASHER disconnectFlasher;
  CTIMER leverRestTimer;
  CDERIV leverRate;
  CTIMER groundTimer;
  CEDGE groundEdge{0};
  CLAG goAroundLag;
  CDELAYPULSE goAroundPulse;

  double flapTerm = 4.0, lawBGain1 = 0.15, lawBGain2 = 1.15;
  double prevInertialSpeed = 0.0, prevRadioAltitude = -10000.0, prevGroundSpeed = 0.0;

  Output output{};

 private:
  void Init();
  void ApplyTunableSet(const TmcTunableSet& set);
};

void CSAPTMCreadInputs();

class ConfigReader;
// The go-around law's N1 correction (percent) for the flap lever (deg).
double TmcGoAroundFlapCorrection(double flapLever);

// The tunables from the configuration, each absent key at its default.
void TmcReadTunables(ConfigReader& config, TmcTunables* tunables);

// Speed error rounded half away from zero to a multiple of step; a step not
// above 0 leaves the error as it is.
double TmcQuantize(double error, double step);
// Corrected N1 (percent) to thrust-lever angle (deg), 0 .. 60.65.
double TmcLeverForCorrectedN1(double correctedN1, double altitude, double mach);
