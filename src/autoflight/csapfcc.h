#pragma once
// CSAPFCC: a flight-control computer. Two run side by side after the FMC:
// computer 1 serves the left side (autopilot A), computer 2 the right (B).
// Each reads the mode control panel, the FMC and the sensors, engages and
// disengages its autopilot and flight director, and publishes its block.
//
// The two computers are the one exception to exchange through published
// blocks: each reaches the other through FccLink, which shows the other's
// published block, its approach mode and radio altitude, and takes the one
// write (the mode hand-over). Computer 1 sees computer 2 as it was after the
// previous frame, computer 2 sees computer 1 as it is after this one.
#include <cstdint>

#include "autoflight/fcc_inputs.h"
#include "autoflight/fcc_laws.h"
#include "blocks/autoflight/csapfcc_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "lib/control_elements.h"
#include "lib/control_law_helpers.h"
#include "lib/control_tables.h"
#include "lib/lfi.h"

#pragma pack(push, 1)

// The state of one autopilot or flight-director mode (the snapshot record
// calls it FccFlagRecord). The "now" flags hold
// for the one frame of the change.
struct ModeRecord {
  uint8_t armed;
  uint8_t armedNow;
  uint8_t disarmedNow;
  uint8_t engaged;
  uint8_t engagedNow;
  uint8_t disengagedNow;
  uint8_t spare;
  double value;  // a timer or reference kept with the mode

  bool ArmedOrEngaged() const { return armed || engaged; }
  int Snap();
};

// A flag byte and twelve doubles: the state record of the speed law (seven
// parameters, the speed estimate, its error, the correction, two spares).
struct TwelveDoubleRecord {
  uint8_t code;
  double values[12];

  int Snap();
};

#pragma pack(pop)
static_assert(sizeof(ModeRecord) == 15);
using FccFlagRecord = ModeRecord;
static_assert(sizeof(TwelveDoubleRecord) == 97);

// The 23 mode records, in their fixed order; the spares are never armed or
// engaged and travel with the others.
struct FccModes {
  ModeRecord spareA, spareB;
  ModeRecord locMode, vorMode, lnavMode, wingsLevelMode, hdgSelMode, cwsRollMode, trackHoldMode, cwsPitchMode,
      takeoffMode;
  ModeRecord spareC;
  ModeRecord vnavMode, goAroundMode, glideslopeMode, approachMode, flareMode, vsMode, levelChangeMode,
      altCaptureMode, altHoldMode;
  ModeRecord spareD, spareE;
};
static_assert(sizeof(FccModes) == 23 * sizeof(ModeRecord));

// What one computer sees of the other.
class FccLink {
 public:
  virtual const CSAPFCCOutput& Published() const = 0;
  virtual const FccModes& Modes() const = 0;
  virtual double RadioAltitude() const = 0;  // ft, or the radio altimeter's markers
  // The hand-over: this computer takes the source's modes.
  virtual void CopyModeState(const FccLink& source) = 0;
  virtual uint8_t PrevIosTakeoffFlag() const = 0;
  virtual void VnavSubModes(uint8_t* path, uint8_t* speed, uint8_t* level) const = 0;
  virtual double AltCaptureTarget() const = 0;
  virtual uint8_t VorCaptureOk() const = 0;
  virtual double IlsFrequency() const = 0;    // MHz, 0 when no ILS is tuned
  virtual double Altitude() const = 0;        // ft, or the altitude markers
  virtual uint8_t ApproachArmed() const = 0;  // the approach monitor is active
  // Steady: this computer's own monitor sees an excessive deviation.
  virtual uint8_t LocDeviationExcessive() const = 0;
  virtual uint8_t GsDeviationExcessive() const = 0;

 protected:
  ~FccLink() = default;
};

class CSAPFCC : public CXEQ, public CSnapParticipant, public FccLink {
 public:
  using Output = CSAPFCCOutput;

  // side 0: computer 1 (slot 28), side 1: computer 2 (slot 29).
  CSAPFCC(const char* name, int side);
  ~CSAPFCC() override;

  int Run(int kind, double dt) override;
  int Snap() override;
  // The laws' state and the other state the laws keep outside the record's
  // own members, moved into the record members no law uses (toRecord) or
  // back; Snap moves it in before its transfers and out after them.
  void HiddenStateInRecord(bool toRecord);

  // The pre-frame callback's work: tunables at start-up, then every input.
  void ReadInputs();
  static CSAPFCC* Instance(int side);
  int Side() const { return side_; }

  // FccLink.
  const CSAPFCCOutput& Published() const override { return output; }
  const FccModes& Modes() const override { return modes; }
  double RadioAltitude() const override { return in.radioAltitude; }
  void CopyModeState(const FccLink& source) override;
  uint8_t PrevIosTakeoffFlag() const override { return prevIosTakeoffFlag; }
  void VnavSubModes(uint8_t* path, uint8_t* speed, uint8_t* level) const override;
  double AltCaptureTarget() const override { return altCaptureTarget; }
  uint8_t VorCaptureOk() const override { return vorCaptureOk; }
  double IlsFrequency() const override { return in.ilsFrequency; }
  double Altitude() const override { return in.altitude; }
  uint8_t ApproachArmed() const override { return approachArmed; }
  uint8_t LocDeviationExcessive() const override { return approachActive && approachMonitor && !locWithin; }
  uint8_t GsDeviationExcessive() const override { return gsExcessive; }

  // Accessors of the published modes.
  bool IsApproachArmed() const { return modes.approachMode.armed; }
  bool IsApproachEngaged() const { return modes.approachMode.engaged; }
  bool IsVnavEngaged() const { return modes.vnavMode.engaged; }
  bool IsArmedPitchMode(int code) const { return output.armedPitchMode == code; }
  bool IsPitchMode(int code) const { return output.pitchMode == code; }
  bool IsArmedRollMode(int code) const { return output.armedRollMode == code; }
  bool IsRollMode(int code) const { return output.rollMode == code; }
  bool IsApStatus(int code) const { return output.apStatusCode == code; }
  int16_t GetPitchMode() const { return output.pitchMode; }
  int16_t GetRollMode() const { return output.rollMode; }

  // existing when not null, else a table built over data (null after a
  // message naming it).
  static LFItable* CreateTable(LFItable* existing, const LFIarray* data, const char* name);

  // True when a beam capture should begin now.
  bool CaptureTest(double course, double deviationAngle, double lateralDistance, double bankLimit) const;

  // The approach-confirmation timer that both computers step, each in its own frame.
  static CTIMER approachConfirmTimer;

  // Saved members, in the order the snapshot record counts them.
  double invDt{};   // 1/s
  double dt{};      // s
  double prevDt{};  // s
  double fdOnlyLagGain{};
  double fdOnlyRateGain{};
  uint8_t outputsCleared{};
  uint8_t outputsCleared2{};
  uint8_t fdWasOn{};
  uint8_t fdWasOn2{};
  uint8_t fdOnlyBars{};
  uint8_t locCaptureOk{};
  uint8_t vorCaptureOk{};
  uint8_t vorOverStation{};
  double prevGsDeviation{};  // dots
  double vorCrossTrack{};    // NM
  FccModes modes{};
  uint8_t prevIosTakeoffFlag{};
  uint8_t takeoffSpeedPhase{};
  uint8_t prevEngineOut{};
  uint8_t vnavPathSub{};
  uint8_t vnavSpeedSub{};
  uint8_t vnavLevelSub{};
  uint8_t altTargetNotReached{};
  uint8_t singleChannel{};
  uint8_t fmcSpeedActive{};
  uint8_t fmcSpeedOn{};
  uint8_t fmcSpeedOff{};
  uint8_t dualApproach{};
  double prevFmcTargetAltitude{};  // ft
  double prevAltitude{};           // ft
  double casCopy{};                // kt
  double machCopy{};
  double prevFlapHandle{};
  double flapLimitSpeed{};  // kt
  int8_t turnSign{};        // +1 / -1
  uint8_t verticalModeChanged{};
  int32_t lawWord{};
  int16_t prevPitchMode{};
  uint8_t lateralModeChanged{};
  int16_t prevRollMode{};
  double verticalLawState[5]{};
  uint8_t dualApproachNow{};
  double altCaptureTarget{};  // ft
  double altHoldTarget{};     // ft
  uint8_t prevTmcSpeedActive{};
  uint8_t speedIsMach{};
  uint8_t speedUnitChangedNow{};
  uint8_t lawFlagsA[6]{};
  double targetCas{};      // kt
  double goAroundSpeed{};  // kt
  double targetMach{};
  double displayCas{};  // kt
  double displayMach{};
  double targetVerticalSpeed{};    // ft/min
  double targetAltitude{};         // ft
  double prevTargetAltitude{};     // ft
  double targetHeading{};          // deg 0 .. 360
  double prevHeadingDifference{};  // deg
  double lawStateA[2]{};
  uint8_t altCaptureInhibit{};
  uint8_t altKnobSettled{};
  uint8_t lawFlagB{};
  double captureWindow{};   // ft
  uint8_t turnDirection{};  // 0 none, 1 left, 2 right
  uint8_t dualState{};      // 0 .. 3
  uint8_t lawFlagC{};
  double lawStateB{};
  uint8_t cmdMemory{};
  uint8_t prevCmd{};
  uint8_t prevCws{};
  // The warning latches.
  uint8_t apDisconnectLatch{}, apSensorLatch{}, cwsPitchWarnLatch{}, cwsRollWarnLatch{};
  double stopwatch{};  // s, kFccStopwatchStopped when stopped
  uint8_t sensorsInvalid{};
  uint8_t masterHold{};
  uint8_t masterMemory{};
  uint8_t lawFlagsE[3]{};
  double lawStateC[12]{};
  uint8_t lawFlagsF[2]{};
  double lawStateD[3]{};
  double flapTableSpeed{};  // kt
  uint8_t lowSpeedLatch{};
  uint8_t lowSpeedConfirmed{};
  uint8_t lowSpeedLatch2{};
  uint8_t vmoMmoLatch{};
  uint8_t overspeedLatch{};
  uint8_t overspeedActive{};
  uint8_t gearSpeedLatch{};
  uint8_t flapSpeedLatch{};
  uint8_t flapOverspeedLatch{};
  uint8_t lawFlagG{};
  double autoTrimCmdA{};
  double autoTrimCmdB{};
  double speedTrimCmdA{};
  double speedTrimCmdB{};
  double trimState[4]{};

  // The control elements, numbered as in docs/autoflight.md.
  CTIMER vorCaptureDelay{};                                           // 1
  CTIMER altKnobSettleTimer{};                                        // 2
  CTIMER lowSpeedArmDelay{};                                          // 3
  CTIMER lowSpeedConfirmDelay{};                                      // 4
  CTIMER goAroundSpeedDelay{};                                        // 5, never configured
  CTIMER airborneTimer{};                                             // 6
  CTIMER onGroundTimer{};                                             // 7
  CFLASHER apDisconnectFlasher{}, cwsFlasher{};                       // 8, 9
  CLAG elevatorLag{};                                                 // 10
  CFOLLOWER follower11{};                                             // 11
  CFADER fader12{};                                                   // 12
  CLEADLAG pitchRateLeadLag{};                                        // 13
  CLAG lag14{};                                                       // 14, never configured
  CDERIV deriv15{};                                                   // 15
  CRATELIMIT rateLimit16{}, rateLimit17{};                            // 16, 17
  CDERIVLAG derivLag18{};                                             // 18
  CFADER fader19{};                                                   // 19
  CLAG rollRateLag{};                                                 // 20
  CWASHOUT washout21{};                                               // 21
  CLAG lag22{}, lag23{};                                              // 22, 23
  CINTEGLIM integLim24{};                                             // 24
  CLAG lag25{};                                                       // 25
  CDERIV deriv26{}, deriv27{};                                        // 26, 27
  CINTEG integ28{};                                                   // 28
  CLAG lag29{}, lag30{}, lag31{};                                     // 29 .. 31
  CPID pid32{};                                                       // 32
  CFOLLOWER follower33{};                                             // 33
  CDERIVLAG derivLag34{};                                             // 34, never stepped
  CINTEG integ35{};                                                   // 35
  CDERIV deriv36{};                                                   // 36
  CRATELIMITLAG rateLimitLag37{};                                     // 37
  CDERIV deriv38{};                                                   // 38
  CPID pid39{};                                                       // 39
  CFADER fader40{};                                                   // 40
  CDERIVLAG derivLag41{};                                             // 41
  CDERIV deriv42{};                                                   // 42
  CINTEGLIM headingIntegrator{};                                      // 43
  CRATELIMIT rateLimit44{}, rateLimit45{};                            // 44, 45
  CINTEGLIM integLim46{}, integLim47{};                               // 46, 47
  CBACKLASH backlash48{}, backlash49{};                               // 48, 49, never used
  CDEADBAND deadband50{}, deadband51{};                               // 50 never stepped, 51
  CTIMER speedTrimTimer52{}, speedTrimTimer53{}, speedTrimTimer54{};  // 52 .. 54
  float monitorValues[2]{};
  CFLASHER approachFlasher{};             // 55
  CTIMER testTimer{};                     // 56
  CEDGE testEdge{};                       // 57
  uint8_t approachArmed{};                // the approach monitor's armed flag
  CTIMER crossTimer{}, monitorTimer59{};  // 58, 59 (59 never stepped)
  uint8_t approachActive{};
  CTIMER monitorTimer60{};  // 60
  // The approach monitor.
  uint8_t locStable{}, approachMonitor{}, locWithin{}, gsWithin{}, gsExcessive{}, locConfirmed{},
      gsConfirmed{};
  CTIMER locConfirmTimer{}, gsConfirmTimer{};  // 61, 62
  CTIMER locCrossTimer{}, gsCrossTimer{};      // 63, 64
  CTIMER locStableTimer{};                     // 65
  CDERIV locDevRate{};                         // 66
  CTIMER targetAltitudeChangeTimer{};          // 67
  TwelveDoubleRecord speedLawRecord{};
  double prevAltitudeError{};
  uint8_t altAlertApproaching{};
  uint8_t altAlertLeaving{};
  double lateValueB{};

  // Not saved.
  LFItable* flapSpeedTable = nullptr;
  FccLink* otherFcc = nullptr;
  int8_t lampSourceSide = 0;
  uint8_t altAlertSensorLatch = 0;
  // The altitude alert's light and onset pulse, each computer its own: one
  // pair stepped by both would run at twice the rate.
  CFLASHER altAlertLightFlasher{}, altAlertPulseFlasher{};
  int32_t failureItems[2] = {kFccNoFailureItemNumber, kFccNoFailureItemNumber};
  FccInputBlock in{};
  bool startupCallSeen = false;  // the last input call was the start-up pass's
  // The take-off speed state the laws share with the speed targets.
  double takeoffSpeedRef = 0.0;  // kt
  uint8_t takeoffClimbLatched = 0;
  uint8_t takeoffLatchedNow = 0;  // the latch set in this frame's targets
  Output output{};
  FccLawState law{};  // the control laws' state, not saved

  static constexpr int32_t kFccNoFailureItemNumber = 999;

  // The control laws; RunControlLaws calls them in its order.
  static double FlightPathAngle(double verticalSpeed, double speed);
  void FlightPathLaw(bool reset, double targetVerticalSpeed);
  void AltitudeLaw(bool reset, bool hold, double targetAltitude);
  void SpeedOnPitchLaw(bool reset, double targetSpeed, double targetAltitude);
  void GoAroundLaw(bool reset);
  void PathLaw(bool reset, double pathDeviation);
  void GlideslopeLaw(bool reset, double kp, double ki, double kd, double deviation);
  void FlareLaw(bool reset);
  // The sink rate the aircraft is commanded in the flare, ft/min.
  double FlareVerticalSpeed() const;
  void PitchCommandLaw(bool reset);
  void ElevatorServo(bool reset);
  void CwsPitch(bool reset);
  double TurnCompensation() const;
  void HeadingLaw(bool reset, double target);
  double CourseLaw(bool reset, double course, double deviationAngle, double distance, double bankLimit,
                   double gainAltitude, double groundSpeed, double track, bool guard);
  void TurnRateToBank();
  double BankToTurnRate(double bank) const;
  double CurrentHeading() const;
  void AileronServo(bool reset);
  void CwsRoll(bool reset);
  void CwsBankRef(bool reset);
  bool FlightDirectorUnavailable() const;
  // The level-change speed target: the computer's own target, limited.
  double LevelChangeSpeed() const;

 private:
  int Init();
  int StepFrame();
  int Shutdown();
  int UpdateOutputs();

  // Frame step members, in the order StepFrame runs them.
  void UpdateLimitSpeeds();
  void CheckSensors();
  void UpdateSpeedTargets();
  void UpdateModes();
  void ResolveMaster();
  void RunControlLaws();
  void FlightDirectorCommands();
  void AutoTrim();
  void SpeedTrim();
  void AutopilotWarnings();
  void AltitudeAlert();
  void ApproachAlerts();
  void ClearOutputsWhenOff();

  // Parts of UpdateModes, each mode on its own; UpdateModes lists the order.
  void SpeedProtection();
  void FmcAltitudeLogic();
  void EngagementStep();
  void FlightDirectorStep();
  void CaptureWindow();
  void VnavArming();
  void VsArming();
  void VsMode();
  void TakeoffMode();
  void TakeoffRollMode();
  void LevelChangeMode();
  void AltCaptureMode();
  void AltHoldMode();
  void VnavEngagement();
  void ApproachArming();
  void ApproachEngagement();
  void SingleChannelAndDualApproach();
  void GlideslopeMode();
  void CwsPitchMode();
  void LocArming();
  void VorArming();
  void LocEngagement();
  void FlareArming();
  void VorEngagement();
  void FlareEngagement();
  void GoAroundMode();
  void GoAroundRollMode();
  void HdgSelMode();
  void LnavMode();
  void CwsRollMode();
  void VnavSubModeFlags();
  void PublishPitchCodes();
  void PublishRollCodes();
  void PublishCodes();
  bool IlsTunedEitherSide() const;

  // Helpers of the speed targets.
  double SpeedTargetAsCas() const;
  double MachToCas(double mach) const;
  void SyncTarget(bool mach);
  // The instructor's take-off flown without the take-off mode: its law
  // holds the pitch until a vertical mode of the computer's own engages.
  bool InstructorTakeoffFlown() const;

  uint32_t LampWord() const;

  // Derived every frame after the engagement step.
  ThrSharedState thrState_{};  // this computer's state of the shared helpers
  bool guidanceActive_ = false;
  bool apActive_ = false;
  bool fmcCaptureAllowance_ = false;  // this frame's
  int side_;
};

void CSAPFCCreadInputs1();
void CSAPFCCreadInputs2();

// The reading functions of the input stage, each on one computer.
void FCCreadTunables(CSAPFCC& fcc);
void FCCreadMcp(CSAPFCC& fcc);
void FCCreadAirData(CSAPFCC& fcc);
void FCCreadFmc(CSAPFCC& fcc);
void FCCreadIru(CSAPFCC& fcc);
void FCCreadIls(CSAPFCC& fcc);
void FCCreadVor(CSAPFCC& fcc);
void FCCreadTmc(CSAPFCC& fcc);
void FCCreadStallWarning(CSAPFCC& fcc);
void FCCreadAircraftState(CSAPFCC& fcc);
void FCCreadSpare(CSAPFCC& fcc);
