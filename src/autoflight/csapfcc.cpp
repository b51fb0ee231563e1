// The flight-control computers: construction, the frame step and its order,
// initialisation and release.
#include "autoflight/csapfcc.h"

#include "autoflight/fcc_constants.h"
#include "autoflight/flap_speed_table.h"

namespace {

// Indexed by side and holding null until a computer is constructed. The input callbacks are plain
// functions without an object argument, so they find their computer here.
CSAPFCC* instances[2] = {};

}  // namespace

// Static, so both computers step and configure this one timer.
CTIMER CSAPFCC::approachConfirmTimer{};

// Any side other than 0 counts as 1, for the callback as well as for side_, so the index into
// instances stays 0 or 1.
CSAPFCC::CSAPFCC(const char* name, int side)
    : CXEQ(name, side == 0 ? CSAPFCCreadInputs1 : CSAPFCCreadInputs2, XEQ_RATE_EVERY_FRAME, 0),
      CSnapParticipant(name),
      side_(side == 0 ? 0 : 1) {
  for (CEDGE& e : in.edges) e.Init(0);
  instances[side_] = this;
}

CSAPFCC::~CSAPFCC() {
  // The slot is cleared only while it still points here; a later object built for the same side
  // keeps its registration.
  if (instances[side_] == this) instances[side_] = nullptr;
  // Covers destruction without a terminate call. After Shutdown the pointer is null, so the table
  // is not freed twice.
  if (flapSpeedTable) LFIfree(flapSpeedTable);
}

// Gives null for a side other than 0 or 1, and also while that side has no computer, so callers
// must test the result.
CSAPFCC* CSAPFCC::Instance(int side) { return side == 0 || side == 1 ? instances[side] : nullptr; }

void CSAPFCCreadInputs1() {
  if (instances[0]) instances[0]->ReadInputs();
}

void CSAPFCCreadInputs2() {
  if (instances[1]) instances[1]->ReadInputs();
}

// Takes the frame's step length first, because Init passes dt to the control elements and
// StepFrame adds it to the stopwatch.
int CSAPFCC::Run(int kind, double step) {
  if (step > 0.0) {
    prevDt = dt;
    dt = step;
    invDt = 1.0 / step;
  } else {
    // A zero or negative step falls back to 0.1 s, which keeps invDt finite. If a step of 0.05
    // follows, prevDt is 0.1, dt 0.05 and invDt 20.
    dt = prevDt = 0.1;
    invDt = 10.0;
  }
  int result = 1;
  switch (kind) {
    case XEQ_TERMINATE:
      result = Shutdown();
      break;
    case XEQ_INITIALIZE:
      result = Init();
      break;
    case XEQ_RUN:
      result = StepFrame();
      break;
    default:
      break;
  }
  // Init, StepFrame and Shutdown all return 1, and an unknown kind leaves the 1 in place, so
  // UpdateOutputs follows every call and its result is what the executive gets.
  return result == 1 ? UpdateOutputs() : result;
}

int CSAPFCC::Init() {
  // The elements receive their step length here; the timer Step calls in UpdateModes pass none.
  const float t = static_cast<float>(dt);
  for (CEDGE& e : in.edges) e.Init(0);
  outputsCleared = 0;
  // The tunables must have been read before this runs, which is the input callback's start-up
  // work. The published integer drops the fraction: 5000.7 becomes 5000.
  targetAltitude = in.tunables.initialAltitude;
  output.targetAltitudeInt = static_cast<int32_t>(targetAltitude);
  targetCas = 100.0;
  output.speedTargetCas = 100.0;
  output.targetSpeedInt = 100;
  targetMach = 0.6;
  output.targetMach = 0.6;
  // The post-step publishes the displayed targets, so they start there too.
  displayCas = 100.0;
  displayMach = 0.6;
  speedIsMach = 0;
  output.vsWindowOpen = 0;

  vorCaptureDelay.Init(3.0f, 0.0f, t);
  altKnobSettleTimer.Init(1.5f, 0.0f, t);
  lowSpeedArmDelay.Init(3.0f, 0.0f, t);
  lowSpeedConfirmDelay.Init(5.0f, 0.0f, t);
  speedLawRecord = TwelveDoubleRecord{};
  // Fills the seven parameters; the other five doubles stay at the zero set just above. The float
  // literal keeps its single-precision rounding when widened, so the stored value differs slightly
  // from a double 3.4.
  const double speedLaw[7] = {static_cast<double>(3.4f), 40.0, 0.5, 1000.0, 100.0, 0.0, 0.0};
  for (int i = 0; i < 7; ++i) speedLawRecord.values[i] = speedLaw[i];
  // A marker rather than a time: StepFrame adds dt only while the stopwatch holds something else.
  stopwatch = kFccStopwatchStopped;

  const FccTunables& k = in.tunables;
  airborneTimer.Init(150.0f, 0.0f, t);
  onGroundTimer.Init(2.0f, 0.0f, t);
  apDisconnectFlasher.Init(0.33f, 0.33f, 1, t, 0.0f);
  cwsFlasher.Init(0.33f, 0.33f, 1, t, 0.0f);
  elevatorLag.Init(static_cast<float>(k.elevatorLagTau), t);
  follower11.Init(4.0f, 1.0f);
  fader12.Init(4.0f, t, 0);
  pitchRateLeadLag.Init(t, static_cast<float>(k.pitchRateLeadTau), static_cast<float>(k.pitchRateLagTau));
  deriv15.Init(t);
  rateLimit16.Init(1.0f, t);
  rateLimit17.Init(2.0f, t);
  derivLag18.Init(1.0f, t);
  fader19.Init(4.0f, t, 0);
  rollRateLag.Init(static_cast<float>(k.rollRateLagTau), t);
  washout21.Init(1.0f, t);
  lag22.Init(0.5f, t);
  lag23.Init(2.0f, t);
  integLim24.Init(t, -10.0f, 25.0f);
  lag25.Init(0.5f, t);
  deriv26.Init(t);
  deriv27.Init(t);
  integ28.Init(t);
  lag29.Init(1.0f, t);
  lag30.Init(2.0f, t);
  lag31.Init(4.1667f, t);
  pid32.Init(t, 0.5f, 0.01f, 1.0f, -5.0f, 17.0f);
  follower33.Init(1.0f, 1.0f);
  derivLag34.Init(1.0f, t);
  integ35.Init(t);
  deriv36.Init(t);
  rateLimitLag37.Init(2.0f, 4.0f, t);
  deriv38.Init(t);
  pid39.Init(t, -3.0f, -0.05f, -10.0f, -10.0f, 20.0f);
  fader40.Init(5.0f, t, 1);
  derivLag41.Init(1.0f, t);
  deriv42.Init(t);
  // One tunable sets both ends of the range: a limit of 5 gives -5 to 5.
  const float headingLimit = static_cast<float>(k.headingIntegLimit);
  headingIntegrator.Init(t, -headingLimit, headingLimit);
  rateLimit44.Init(4.0f, t);
  rateLimit45.Init(4.0f, t);
  integLim46.Init(t, -10.0f, 25.0f);
  integLim47.Init(t, -60.0f, 60.0f);
  deadband50.Init(5.0f);
  deadband51.Init(3.5f);
  speedTrimTimer52.Init(0.0f, 5.0f, t);
  speedTrimTimer53.Init(0.0f, 10.0f, t);
  speedTrimTimer54.Init(0.5f, 0.0f, t);
  altAlertLightFlasher.Init(0.5f, 0.5f, 1, t, 0.0f);
  altAlertPulseFlasher.Init(1.0f, 1.0f, 1, t, 0.0f);
  approachFlasher.Init(0.2f, 0.3f, 7, t, 0.0f);
  testTimer.Init(0.0f, 3.0f, t);
  testEdge.Init(0);
  crossTimer.Init(2.0f, 0.0f, t);
  monitorTimer59.Init(10.0f, 0.0f, t);
  monitorTimer60.Init(3.0f, 0.0f, t);
  locConfirmTimer.Init(7.0f, 0.0f, t);
  gsConfirmTimer.Init(7.0f, 0.0f, t);
  locCrossTimer.Init(1.0f, 0.0f, t);
  gsCrossTimer.Init(1.0f, 0.0f, t);
  locStableTimer.Init(135.0f, 0.0f, t);
  locDevRate.Init(t);
  // Takes the same five tunables as the elements above, at full double precision; a changed
  // tunable has to reach both places.
  law.Init(t, k.rollRateLagTau, k.elevatorLagTau, k.pitchRateLeadTau, k.pitchRateLagTau, k.headingIntegLimit);
  in.wheelForceLagA.Init(0.5f, t);
  in.wheelForceLagB.Init(0.5f, t);

  fdOnlyLagGain = 0.6;
  fdOnlyRateGain = 4.0;
  prevTmcSpeedActive = 0;
  // An existing table is handed back, so a repeated initialisation does not build a second one and
  // lose the first.
  flapSpeedTable = CreateTable(flapSpeedTable, FccFlapSpeedData(), kFlapSpeedTableName);

  approachConfirmTimer.Init(2.0f, 0.0f, t);
  targetAltitudeChangeTimer.Init(0.0f, 2.0f, t);
  testEdge.Init(0);
  return 1;
}

// The order is behaviour: a member that reads what a later one computes gets
// last frame's value.
int CSAPFCC::StepFrame() {
  UpdateLimitSpeeds();
  CheckSensors();
  UpdateSpeedTargets();
  UpdateModes();
  ResolveMaster();
  RunControlLaws();
  FlightDirectorCommands();
  AutoTrim();
  SpeedTrim();
  AutopilotWarnings();
  AltitudeAlert();
  ApproachAlerts();
  // Last of the steps, so no other step refills in the same frame what this one clears;
  // UpdateOutputs still runs after it.
  ClearOutputsWhenOff();

  // The previous-frame copies are taken after every step has run. Moved earlier, they would equal
  // the current values and the steps after them could no longer see a change.
  prevIosTakeoffFlag = in.iosTakeoffFlag;
  prevAltitude = in.altitude;
  prevTargetAltitude = targetAltitude;
  prevGsDeviation = output.glideslopeDeviation;
  prevFlapHandle = in.flapHandle;
  prevEngineOut = in.engineOut;
  // A stopwatch set to 0 during this frame already reads 0.05 at its end when dt is 0.05.
  if (stopwatch != kFccStopwatchStopped) stopwatch += dt;
  return 1;
}

LFItable* CSAPFCC::CreateTable(LFItable* existing, const LFIarray* data, const char* name) {
  return FccCreateTable(existing, data, name);
}

int CSAPFCC::Shutdown() {
  if (flapSpeedTable) LFIfree(flapSpeedTable);
  // Without the null, the destructor would free the table again and the next Init would reuse a
  // freed one.
  flapSpeedTable = nullptr;
  return 1;
}

// The mode logic in its one order: a mode that reads another's one-frame
// flags sees last frame's when the other comes later in this list.
void CSAPFCC::UpdateModes() {
  // The two timers get opposite inputs and step ahead of the modes, so every mode below sees them
  // as of this frame.
  airborneTimer.Step(in.onGround ? 0 : 1);
  onGroundTimer.Step(in.onGround ? 1 : 0);
  SpeedProtection();   // 1
  FmcAltitudeLogic();  // 2
  EngagementStep();    // 3
  FlightDirectorStep();
  CaptureWindow();  // 4
  VnavArming();     // 5
  VsArming();
  VsMode();
  TakeoffMode();
  TakeoffRollMode();  // 6
  LevelChangeMode();  // 7
  AltCaptureMode();
  AltHoldMode();
  VnavEngagement();
  ApproachArming();  // 8
  ApproachEngagement();
  SingleChannelAndDualApproach();  // 9
  GlideslopeMode();                // 10
  CwsPitchMode();
  LocArming();  // 11
  VorArming();
  LocEngagement();
  FlareArming();      // 12
  VorEngagement();    // 13
  FlareEngagement();  // 14
  GoAroundMode();
  GoAroundRollMode();  // 15
  HdgSelMode();
  LnavMode();
  CwsRollMode();
  VnavSubModeFlags();  // 16
  // Comes after all the mode steps, so the codes are formed from the flags as this frame leaves
  // them.
  PublishCodes();      // 17
}
