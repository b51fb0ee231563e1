// The thrust-management computer: construction, the frame step and its
// order, initialisation, the power reset and the release.
#include "autoflight/csaptmc.h"

#include "autoflight/tmc_constants.h"

namespace {

// Runs the autothrottle frame by frame for one computer, reached through a single file-wide
// pointer. The pre-frame callback fills the input record; Run then settles the frame time and, on
// a run call, goes from input edges through mode logic to the thrust laws. The current values are
// stored last as the previous ones, so the next frame can detect changes.
CSAPTMC* instance = nullptr;

}  // namespace

CSAPTMC::CSAPTMC(const char* name)
    : CXEQ(name, CSAPTMCreadInputs, XEQ_RATE_EVERY_FRAME, 0), CSnapParticipant(name) {
  groundEdge.Init(0);
  instance = this;
}

CSAPTMC::~CSAPTMC() {
  if (instance == this) instance = nullptr;
}

CSAPTMC* CSAPTMC::Instance() { return instance; }

void CSAPTMCreadInputs() {
  if (instance) instance->ReadInputs();
}

int CSAPTMC::Run(int kind, double step) {
  // Must come before the switch, because Init sets up its filters and timers from dt. A step of
  // 0.05 gives invDt 20; a zero or negative step falls back to 0.1 s and 10.
  if (step > 0.0) {
    prevDt = dt;
    dt = step;
    invDt = 1.0 / step;
  } else {
    dt = prevDt = 0.1;
    invDt = 10.0;
  }
  switch (kind) {
    case XEQ_INITIALIZE:
      Init();
      break;
    case XEQ_RUN:
      InputEdges();
      ModeLogic();
      RetuneForFrameTime();
      if (!in.freeze) ThrustLaws();
      // With the laws skipped, the last lever rate would otherwise stay in the block as a standing
      // request.
      if (in.freeze) output.leverRateCommand = 0.0;
      PowerReset();
      prevLeversAtIdle = leversAtIdle;
      prevRadioAltitude = in.radioAltitude;
      prevInertialSpeed = in.groundSpeed;
      prevMode6 = in.pitchMode == kPitchLevelChange;
      prevVerticalPath = in.verticalPath;
      break;
    default:
      break;
  }
  DisconnectWarningStep();
  return 1;
}

void CSAPTMC::Init() {
  const float t = static_cast<float>(dt);
  disengageTimer.Init(1.5f, 0.0f, t);
  goAroundTimer.Init(2.0f, 0.0f, t);
  disconnectFlasher.Init(0.33f, 0.33f, 1, t, 0.0f);
  speedRateLag.Init(0.5f, t);
  accelLag.Init(0.5f, t);
  differenceLag.Init(0.5f, t);
  speedDeriv.Init(t);
  lawAAccelDeriv.Init(1.0f, t);
  lawARollDeriv.Init(1.0f, t);
  lawAAccelLimitLag.Init(2.0f, t);
  leverRestTimer.Init(2.0f, 0.0f, t);
  leverRate.Init(t);
  groundTimer.Init(2.0f, 0.0f, t);
  groundEdge.Init(0);
  goAroundLag.Init(1.0f, t);
  goAroundPulse.Init(0.0f, 3.0f, t);
  ApplyTunableSet(tunables.set1);
}

void CSAPTMC::PowerReset() {
  Output& o = output;
  // Without panel power the flags set earlier in the frame are cleared, so this has to follow the
  // mode logic.
  if (in.panelPower) {
    o.powered = 1;
    return;
  }
  o.flag1 = o.engaged = o.armedOnly = o.armedOnlyEntry = o.flag6 = o.servoActive = 0;
  o.n1LimitAlternate = o.disconnectWarning = 0;
  o.spare42 = o.spare43 = 0;
  o.powered = o.lowSpeedProtection = o.lowSpeedProtectionAlert = 0;
}
