// The stall-warning computer module: registration, start-up, the frame step's
// order, the post-step that fills the published block, and release.
#include "autoflight/csswc.h"

#include <cstring>
#include <string>

#include "autoflight/swc_constants.h"
#include "exec/fixed_text.h"
#include "exec/main_window.h"
#include "platform/message_box.h"

namespace {

// Runs two stall-warning computers, each registered under its side so that its own plain-function
// callback can find it and read its inputs. Initialising loads the lookup tables, picks the
// variant's constants and resets the law state; each run call then steps through the laws, which
// leave their results in members. The post-step follows whatever the call was and copies those
// members to the published block, or no-data values when the computer is not valid or is being
// reset.
CSSWC* instances[2] = {nullptr, nullptr};

// Variant constants: arm length A, B and C; codes without their own take the
// default's (300 as the 700, 900 as the 800 where the 900 has none).
struct VariantConstants {
  int code;
  double a, b;
  float c;
};
constexpr VariantConstants kConstants[] = {
    {300, 46.181, 46.3, 33.3f},   {600, 46.681, 44.19, 28.83f}, {700, 46.181, 46.3, 33.3f},
    {800, 56.014, 56.62, 43.17f}, {900, 56.014, 61.85, 43.17f},
};

}  // namespace

CTIMER CSSWC::validTimer;

CSSWC::CSSWC(const char* name, int side)
    : CXEQ(name, side == 0 ? CSSWCreadInputs1 : CSSWCreadInputs2, XEQ_RATE_EVERY_FRAME, 0),
      CSnapParticipant(name),
      side_(side == 0 ? 0 : 1) {
  inhibitPulse.Init(0.0f, 5.0f, 0.0f);
  for (CDELAYPULSE& p : reserve.pulses) p.Init(0.0f, 0.0f, 0.0f);
  instances[side_] = this;
}

// The instance entry is cleared only if it still points here, so destroying an older object does
// not unregister a newer one on the same side.
CSSWC::~CSSWC() {
  Release();
  if (instances[side_] == this) instances[side_] = nullptr;
}

CSSWC* CSSWC::Instance(int side) { return side == 0 || side == 1 ? instances[side] : nullptr; }

void CSSWCreadInputs1() {
  if (instances[0]) instances[0]->ReadInputs();
}

void CSSWCreadInputs2() {
  if (instances[1]) instances[1]->ReadInputs();
}

// The post-step also runs after initialising and terminating, so the block is refreshed then too.
// It must not use the tables, which a terminate call has just freed.
int CSSWC::Run(int kind, double dt) {
  if (kind == XEQ_TERMINATE) {
    Release();
  } else if (kind == XEQ_INITIALIZE) {
    Initialise(dt);
  } else if (kind == XEQ_RUN) {
    Step();
  }
  PostStep();
  return 1;
}

// Slots count from 1, so slot 1 reads tables_[0]. A slot out of range gives the same failure value
// as one whose table did not load.
float CSSWC::Table(int slot, float x, float z) const {
  const LFItable* t = slot >= 1 && slot <= kSwcTableSlots ? tables_[slot - 1] : nullptr;
  return t ? LFIgety(t, x, z) : kSwcTableFailure;
}

void CSSWC::Initialise(double dtIn) {
  const float dt = static_cast<float>(dtIn);
  validTimer.Init(0.0f, 0.5f, dt);
  inhibitPulse.Init(0.0f, 5.0f, dt);

  for (int slot = 1; slot <= kSwcLastTable; ++slot) {
    LFItable*& t = tables_[slot - 1];
    // A table already loaded is kept, so initialising again does not leak it. A new variant
    // therefore reaches the tables only after Release has emptied the slots.
    if (t) continue;
    t = LFIinit(SwcTableData(slot, variant));
    // A failed load is reported but does not stop the start-up: the slot stays null, Table answers
    // with the failure value, and the next initialise tries again.
    if (!t) {
      const std::string text = std::string(SwcTableName(slot)) + kSwcTableFailedSuffix;
      XEQMessageBox(text.c_str(), kSwcTableCaption, MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL);
    }
  }

  const int dataVariant = SwcDataVariant(variant);
  // If no row has this code, the three constants keep their earlier values.
  for (const VariantConstants& c : kConstants) {
    if (c.code == dataVariant) {
      variantA = c.a;
      variantB = c.b;
      variantC = c.c;
    }
  }
  for (float& s : speedLimits) s = kSwcNoData;

  operationalTimer.Init(0.25f, 0.0f, dt);
  airborne1sTimer.Init(1.0f, 0.0f, dt);
  thrustSpeedLimit.SetRange(80.0f, 255.0f);
  pitchRateLag.Init(5.0f, dt);
  pitchAlphaLag.Init(0.2f, dt);
  leaveGroundTimer.Init(5.0f, 0.0f, dt);
  airborneOffTimer.Init(0.0f, 5.0f, dt);
  loadAlphaLag.Init(0.5f, dt);
  longitudinalLag.Init(0.5f, dt);
  normalLag.Init(0.5f, dt);
  loadFactorLimit.SetRange(0.5f, 1.5f);
  marginRate.Init(6.0f, dt);
  marginLag.Init(0.2f, dt);
  shakerAlphaLag.Init(10.0f, dt);
  shakerAlphaLag.Reset(-0.5f);
  shakerSpeedLag.Init(1.0f, dt);
  maxSpeedRate.Init(25.0f, dt);
  flapHoldTimer.Init(0.7f, 0.0f, dt);
  referenceRate.Init(25.0f, dt);
  flapsUpTimer.Init(0.3f, 0.0f, dt);
  climbTimer.Init(5.0f, 0.0f, dt);
  minReferenceLag.Init(0.2f, dt);
  minReferenceRate.Init(8.0f, dt);

  operational = airLatch = airborne = airborne1s = engineInhibit = alphaExceeded = 0;
  belowFloorSpeed = stallWarningFlag = marginValid = 0;
  sensedAlpha = stallAlphaBase = thrustCoefficient = thrustTerm = shakerAlpha = 0.0f;
  loadFactor = 1.0f;
  marginSpeed = kSwcNoData;
  maxSpeed = referenceSpeed = minSpeedBase = shakerSpeed = minSpeedReference = kSwcNoData;
  pitchLimit = fmcSpeed = minManeuverSpeed = kSwcNoData;
  prevFlapLever = 0.0f;
  extending = retracting = liftoffPulse = minSpeedLatch = prevAirborne = flapHold = 0;
  std::memset(maintenanceLine, 0, sizeof maintenanceLine);

  // The negated test also catches a NaN cap, which a plain "less than or equal" would let through.
  if (!(shakerSpeedCap > kSwcShakerCapFloor)) shakerSpeedCap = kSwcShakerCapDefault;
}

// Nulling each pointer makes a second call harmless, which matters because both a terminate call
// and the destructor come here.
void CSSWC::Release() {
  for (LFItable*& t : tables_) {
    if (t) LFIfree(t);
    t = nullptr;
  }
}

// The step numbers beside the elements in the class count these calls from 1: WarningCore is 3 and
// uses inhibitPulse, MinSpeedReference is 15. Keep them matched when adding or moving a step.
void CSSWC::Step() {
  SpeedLimits();
  OperationalTimer();
  WarningCore();
  ThrustEffect();
  AirLatch();
  SensedAlpha();
  PitchLimitStep();
  LoadFactorAndAirborne();
  ShakerSpeed();
  MaxSpeed();
  FmcSpeed();
  ReferenceSpeed();
  MinSpeedBase();
  MinManeuverSpeed();
  MinSpeedReference();
  MaintenanceLine();
}

void CSSWC::PostStep() {
  CSSWCOutput& o = output;
  o.valid = validTimer.Update(in.power);
  if (!o.valid || in.reset) {
    for (float* f : {&o.speedLimitA, &o.machLimitA, &o.speedLimitB, &o.machLimitB, &o.referenceSpeed,
                     &o.speedLimitC, &o.noData28, &o.minSpeedReference, &o.machLimitC, &o.machLimitC2,
                     &o.pitchLimit, &o.fmcReferenceSpeed, &o.minManeuverSpeed, &o.referenceSpeed2})
      *f = kSwcNoData;
    o.stallWarning = 0;
  } else {
    // Limit entries count from 1 while the array counts from 0, so speedLimits[5] is entry 6.
    // Entries 5 and 8 are not published.
    o.speedLimitA = speedLimits[0];
    o.machLimitA = speedLimits[1];
    o.speedLimitB = speedLimits[2];
    o.machLimitB = speedLimits[3];
    o.speedLimitC = speedLimits[5];
    o.noData28 = speedLimits[6];
    o.machLimitC = speedLimits[8];
    o.machLimitC2 = speedLimits[9];
    o.referenceSpeed = o.referenceSpeed2 = referenceSpeed;
    o.flapPosition = in.flapLever;
    o.flapOutOfRange = in.flapLever < kSwcFlapMin || in.flapLever > kSwcFlapMax;
    o.flapBelowRange = in.flapLever < kSwcFirstDetent;
    o.gearInputClear = !in.gearDown;
    o.minSpeedReference = minSpeedReference;
    o.maxSpeed = maxSpeed;
    o.pitchLimit = pitchLimit;
    o.fmcReferenceSpeed = fmcSpeed;
    o.minManeuverSpeed = minManeuverSpeed;
    // While the inhibit pulse is on, both the warning and the shaker speed are held at zero, but
    // the shaker angle is still published. With the flag set and a shaker speed of 110, the block
    // shows 0 and 0 during the pulse, then 1 and 110.
    const bool pulse = inhibitPulse.pulse.output != 0;
    o.stallWarning = stallWarningFlag && !pulse;
    o.shakerSpeed = pulse ? 0.0f : shakerSpeed;
    o.shakerAlpha = shakerAlpha;
  }
  // Tests the power input itself, not the timer's output, so notReady is set in the very frame the
  // power goes.
  if (!in.power || in.reset) {
    o.notReady = 1;
    o.warningTestFlag = 0;
  } else {
    // Set only when neither computer is ready: if this one is not operational but the other is
    // ready, it stays 0.
    o.notReady = !operational && in.otherNotReady;
    o.warningTestFlag = in.testSwitch;
  }
  o.testTerm = kSwcTestTerm;
  // The destination's size sets the count, so maintenanceText must not grow beyond the 17 bytes of
  // maintenanceLine.
  std::memcpy(o.maintenanceText, maintenanceLine, sizeof o.maintenanceText);
}
