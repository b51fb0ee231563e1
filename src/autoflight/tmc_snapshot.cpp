// Snapshot record of the thrust-management computer: one straight sequence
// of transfers for saving and restoring. Members are counted in the record's
// own numbering; files before version 4 also held the control elements,
// which a restore passes over. Files from version 9 on hold the laws' elements
// and the frame-to-frame values behind the record's members.
#include "autoflight/csaptmc.h"
#include "lib/control_element_state.h"
#include "snap/snap_transfer.h"

namespace {

#define TMC_SNAP(field, kind) SNAPtransfer(static_cast<void*>(&(field)), kind, sizeof(field))

void Skip(int bytes, int kind = SNAP_SKIP) {
  if (SnapVersion < 4) SNAPtransfer(nullptr, kind, bytes);
}

// Copies of the elements, each transferred whole (its configuration with its
// state), so that a restore can take the state over only once every value
// read is a number.
struct TmcElementImage {
  CLAG lags[5];
  CDERIV derivs[2];
  CDERIVLAG derivLags[3];
  CLEADLAG leadLag;
  CTIMER timers[4];
  CDELAYPULSE pulse;
  CFLASHER flasher;
  CEDGE edges[4];
  double values[3];
};

template <class F>
void EachElement(CSAPTMC& t, TmcElementImage& i, F&& f) {
  CLAG* lags[] = {&t.speedRateLag, &t.accelLag, &t.differenceLag, &t.lawAAccelLimitLag, &t.goAroundLag};
  CDERIV* derivs[] = {&t.speedDeriv, &t.leverRate};
  CDERIVLAG* derivLags[] = {&t.lawAAccelDeriv, &t.lawARollDeriv, &t.lawBRate};
  CTIMER* timers[] = {&t.disengageTimer, &t.goAroundTimer, &t.leverRestTimer, &t.groundTimer};
  CEDGE* edges[] = {&t.togaEdge, &t.disconnectEdge, &t.n1Edge, &t.groundEdge};
  double* values[] = {&t.lastRawTarget, &t.prevGroundSpeed, &t.prevInertialSpeed};
  for (int k = 0; k < 5; ++k) f(*lags[k], i.lags[k]);
  for (int k = 0; k < 2; ++k) f(*derivs[k], i.derivs[k]);
  for (int k = 0; k < 3; ++k) f(*derivLags[k], i.derivLags[k]);
  f(t.lawBLeadLag, i.leadLag);
  for (int k = 0; k < 4; ++k) f(*timers[k], i.timers[k]);
  f(t.goAroundPulse, i.pulse);
  f(t.disconnectFlasher, i.flasher);
  for (int k = 0; k < 4; ++k) f(*edges[k], i.edges[k]);
  for (int k = 0; k < 3; ++k) f(*values[k], i.values[k]);
}

template <class E>
void TransferWhole(E& e) {
  e.Snap();
}
void TransferWhole(double& v) { SNAPtransfer(&v, SNAP_DOUBLE, 8); }

void TakeState(double& v, const double& r) { v = r; }

// The laws' elements (lags, derivatives, filters, timers, the go-around
// pulse, the flasher and the edge detectors) and the values the next frame
// compares with. A restore keeps the computer's own configuration, and keeps
// all of them as they were when any value read is no number.
void LawState(CSAPTMC& t) {
  TmcElementImage image{};
  const uint32_t before = SNAPnonFiniteReads();
  EachElement(t, image, [](auto& element, auto& copy) {
    copy = element;
    TransferWhole(copy);
  });
  if (!SNAPrestoring() || SNAPfailed() || SNAPnonFiniteReads() != before) return;
  EachElement(t, image, [](auto& element, auto& copy) { TakeState(element, copy); });
}

}  // namespace

int CSAPTMCOutput::Snap() {
  TMC_SNAP(n1LimitAlternate, SNAP_FLAGS);
  TMC_SNAP(flag6, SNAP_FLAGS);
  TMC_SNAP(disconnectWarning, SNAP_FLAGS);
  TMC_SNAP(lowSpeedProtection, SNAP_FLAGS);
  TMC_SNAP(armedOnly, SNAP_FLAGS);
  TMC_SNAP(armedOnlyEntry, SNAP_FLAGS);
  TMC_SNAP(spare43, SNAP_FLAGS);
  TMC_SNAP(spare42, SNAP_FLAGS);
  TMC_SNAP(engaged, SNAP_FLAGS);
  TMC_SNAP(flag1, SNAP_FLAGS);
  TMC_SNAP(speedModeActive, SNAP_FLAGS);
  TMC_SNAP(lowSpeedProtectionAlert, SNAP_FLAGS);
  TMC_SNAP(powered, SNAP_FLAGS);
  TMC_SNAP(servoActive, SNAP_FLAGS);
  TMC_SNAP(modeCode, SNAP_BYTES);
  TMC_SNAP(spare8, SNAP_DOUBLE);
  TMC_SNAP(thrustCommand, SNAP_DOUBLE);
  TMC_SNAP(n1Limit, SNAP_DOUBLE);
  TMC_SNAP(leverRateCommand, SNAP_DOUBLE);
  return 1;
}

int CSAPTMC::Snap() {
  // The saved members, #1 .. #73 of the record (#74 is the published block).
  void* m[74] = {};
  m[1] = &invDt;
  m[2] = &dt;
  m[3] = &prevDt;
  uint8_t* flagsA[] = {&reduction, &speedMode,  &speedModeEntry,  &thrustMode,
                       &holdFlag,  &retardMode, &retardModeEntry, &goAroundFlag};
  for (int k = 0; k < 8; ++k) m[4 + k] = flagsA[k];
  m[12] = &lawARuns;
  uint8_t* flagsB[] = {&speedLatch,       &fmcSpeed,          &thrustLatch,      &holdLatch,
                       &retardLatch,      &goAroundLatch,     &goAroundNow,      &thrustNow,
                       &speedNow,         &leversAtIdle,      &prevLeversAtIdle, &leversAtIdleEdge,
                       &fmcRetardDone,    &lowSpeedLatch,     &prevMode6,        &mode6Entry,
                       &prevVerticalPath, &verticalPathEntry, &armRise,          &armFall,
                       &prevArmSwitch,    &disconnectLatch,   &switchDisconnect, &leverSplit,
                       &prevSpeedPress,   &retuneFlag};
  constexpr int kFlagsB = static_cast<int>(sizeof(flagsB) / sizeof(flagsB[0]));
  static_assert(kFlagsB + 15 == 41);
  for (int k = 0; k < kFlagsB; ++k) m[13 + k] = flagsB[k];
  for (int k = 0; k < 15; ++k) m[13 + kFlagsB + k] = &spareFlags[k];
  m[54] = &accelTerm1;
  m[55] = &accelTerm2;
  m[56] = &speedError;
  m[57] = &retardRate;
  m[58] = &climbStartAltitude;
  m[59] = &lastTargetAltitude;
  m[60] = &goAroundConfirmed;
  m[61] = &goAroundBase;
  m[62] = &goAroundFlapLever;
  m[63] = &goAroundRestart;
  m[64] = &n1Target;
  m[65] = &thrustDemand;
  m[66] = &flapTerm;
  m[67] = &lawBGain1;
  m[68] = &lawBGain2;
  m[69] = &spareFlags[15];
  m[70] = &prevRadioAltitude;
  m[71] = &spareFlags[16];
  m[72] = &spareFlags[17];
  m[73] = &spareFlags[18];

  auto flag = [&](int n) { SNAPtransfer(m[n], SNAP_FLAGS, 1); };
  auto flags = [&](int from, int to) {
    for (int n = from; n <= to; ++n) flag(n);
  };
  auto dbl = [&](int n) { SNAPtransfer(m[n], SNAP_DOUBLE, 8); };

  flag(19);
  flags(7, 8);
  flags(4, 6);
  flags(39, 41);
  for (int n : {13, 20, 22, 35, 37, 36, 16, 21, 14, 18, 10, 15, 42}) flag(n);
  dbl(70);
  flag(71);
  for (int n : {67, 65, 64}) dbl(n);
  flag(32);
  flags(25, 26);
  flag(72);
  flag(24);
  flags(30, 31);
  dbl(68);
  for (int n : {29, 33, 27, 69}) flag(n);
  Skip(97);
  for (int n : {34, 73, 23, 28, 9}) flag(n);
  dbl(66);
  flag(17);
  flag(11);
  for (int bytes : {17, 18, 18, 18, 8, 31, 17, 17, 17, 3}) Skip(bytes);
  output.Snap();
  for (int bytes : {18, 26, 26, 26, 26, 26, 8, 22, 14, 26, 26, 17, 8}) Skip(bytes);
  for (int k = 0; k < 3; ++k) Skip(8, SNAP_DOUBLE);
  for (int n : {51, 53, 52, 45, 44, 63, 60}) flag(n);
  flags(48, 50);
  flag(43);
  Skip(1, SNAP_FLAGS);
  for (int n : {38, 47, 46}) flag(n);
  dbl(54);
  for (int n = 1; n <= 3; ++n) dbl(n);
  for (int n : {58, 59, 62, 61, 57, 55, 56}) dbl(n);
  SNAPtransfer(m[12], SNAP_INT32, 4);
  if (SnapVersion > 8) LawState(*this);
  return 1;
}
