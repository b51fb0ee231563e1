/*
 * Runs one display unit through its frame: pick the source side and records, work out which format
 * code each of its units shows, prepare the input records, then run the formats and publish the
 * output block. Dispatch is the entry, and a result of 1 from any step leads on to OutputStage.
 * The choices in src, sourceSide and formatCode are made early in RunFrame and read by the later
 * steps, so the order of calls there matters. Formats run twice over: once with the frame's time
 * and no channel, then once for each unit they are routed to with zero time.
 */
#include "deu/cseideu.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "deu/deu_constants.h"
#include "gfx/qsd.h"
#include "lib/lfi.h"

namespace {

// The unit constructed last; the destructor clears it only if it still points at the unit being
// destroyed.
CSEIDEU* g_instance = nullptr;

// The formats in use in the order the unit steps them.
constexpr int kStepOrder[] = {kDeuCodePfd,     kDeuCodeNd,      kDeuCodeEngine1,    kDeuCodeAttDial,
                              kDeuCodeMapDial, kDeuCodeDialSet, kDeuCodeBlankFormat};

}  // namespace

CSEIDEU::CSEIDEU(const char* name, XEQPreFrameCallback callback, int rateType, int phase_)
    : CXEQ(name, callback, rateType, phase_), CSnapParticipant(name) {
  for (auto& m : mapInputs) m = std::make_unique<DeuMapInputs>();
  formats[kDeuCodeBlankFormat] = &blankFormat;
  formats[kDeuCodeNd] = &ndFormat;
  formats[kDeuCodePfd] = &pfd;
  formats[kDeuCodeAttDial] = &attDial;
  formats[kDeuCodeMapDial] = &mapDialFormat;
  formats[kDeuCodeEngine1] = &engine1Format;
  formats[kDeuCodeEngine2] = &engine2Format;
  formats[kDeuCodeDialSet] = &dialSet;
  pfdTimers[0] = pfdTimers[1] = groundTimers[0] = groundTimers[1] = spareTimers[0] = spareTimers[1] =
      CTIMER{};
  for (auto& s : in.stall) {
    s.maxManoeuvre.InitZero();
    s.word2.InitZero();
    s.word3.InitZero();
    s.word4.InitZero();
    s.word5.InitZero();
  }
  DEUclearPfdInputs(&pfdInputs);
  g_instance = this;
}

CSEIDEU::~CSEIDEU() {
  if (g_instance == this) g_instance = nullptr;
  LFIfree4D(speedTable);
  speedTable = nullptr;
}

CSEIDEU* CSEIDEU::Instance() { return g_instance; }

// Calls step on formats in the order of codes, passing over empty table entries. The done array
// cannot overflow, because distinct pointers from the table are at most one per code.
template <class F>
void CSEIDEU::EachFormat(const int* codes, size_t n, F step) {
  // A format shown under two codes is stepped once.
  const CDEUFMT* done[kDeuFormatCodes] = {};
  size_t count = 0;
  for (size_t i = 0; i < n; ++i) {
    CDEUFMT* f = formats[codes[i]];
    if (!f || std::find(done, done + count, f) != done + count) continue;
    done[count++] = f;
    step(f);
  }
}

// Codes below kDeuCodePfd or past the table are ignored. The table only holds pointers and the
// destructor deletes none of them, so a format set here must outlive its use; a null makes the
// code show nothing.
void CSEIDEU::SetFormat(int code, CDEUFMT* format) {
  if (code >= kDeuCodePfd && code < kDeuFormatCodes) formats[code] = format;
}

// Initialisation and unknown kinds leave the result at 1, so they publish the outputs too.
int CSEIDEU::Dispatch(int kind, double dt) {
  int result = 1;
  switch (kind) {
    case XEQ_TERMINATE:
      result = Terminate();
      break;
    case XEQ_RUN:
      result = RunFrame(dt);
      break;
    case XEQ_INITIALIZE:
      Initialise(dt);
      break;
    default:
      break;
  }
  return result == 1 ? OutputStage() : result;
}

void CSEIDEU::Initialise(double dt) {
  // kStepOrder holds the first engine format but not the second, so this loop is the only place
  // where the second is initialised.
  for (int code : {kDeuCodeEngine1, kDeuCodeEngine2})
    if (CDEUFMT* f = formats[code]) f->Dispatch(XEQ_INITIALIZE, dt);
  for (CTIMER& t : pfdTimers) t.Init(kDeuPfdTimerDelay, 0.0f, static_cast<float>(dt));
  DEUsharedInitialise(&shared);
  InitialiseEngines();
  output.engineRunning[0] = output.engineRunning[1] = 0;
  output.engineNotRunning[0] = output.engineNotRunning[1] = 1;
  // Built only when absent: a repeated initialisation keeps the table, while one after Terminate
  // builds it anew.
  if (!speedTable) speedTable = DEUbuildSpeedTable();
  // OutputStage, which follows at once, and the next AdvancePhase index in.ecp with this before
  // ChooseSources has run.
  src.ecp = 0;
  // With both at 0, the output stage that follows takes its unpowered path.
  powered1 = powered2 = 0;
  std::memset(in.clearedFlags, 0, sizeof in.clearedFlags);
  std::memset(in.airData, 0, sizeof in.airData);
  std::memset(in.adf, 0, sizeof in.adf);
  std::memset(in.vhfBearing, 0, sizeof in.vhfBearing);
  std::memset(in.envFlags, 0, sizeof in.envFlags);
  std::memset(&in.noSource, 0, sizeof in.noSource);
  in.trueHeadingInput = 0;
  // The formats in use; the second engine format was initialised above only.
  EachFormat(kStepOrder, std::size(kStepOrder), [dt](CDEUFMT* f) { f->Dispatch(XEQ_INITIALIZE, dt); });
}

int CSEIDEU::Terminate() {
  LFIfree4D(speedTable);
  // The null keeps the destructor from freeing the same table again.
  speedTable = nullptr;
  EachFormat(kStepOrder, std::size(kStepOrder), [](CDEUFMT* f) { f->Dispatch(XEQ_TERMINATE, 0.0); });
  return 1;
}

// Runs before ChooseSources, so src.ecp is still the previous frame's choice. Past the limit the
// phase restarts at 0 and the excess is dropped, not carried over.
void CSEIDEU::AdvancePhase(double dt, double rate) {
  if (!in.ecp[src.ecp].phase) {
    phase = 0.0;
    return;
  }
  phase += dt * rate;
  if (phase > kDeuPhaseLimit) phase = 0.0;
}

int CSEIDEU::RunFrame(double dt) {
  AdvancePhase(dt, kDeuPhaseRate);
  ChooseSide();
  ChooseSources();
  // Must come after ChooseSources, since it takes the record indices chosen there.
  const DeuSharedInputs x{&in, &options, speedTable, src.airData, src.inertial, src.fmc, src.own};
  DEUsharedFailures(&shared, x, failItemB, output);
  DEUsharedMonitors(&shared, x, dt);
  SelectorChange();
  FormatCodes();
  DEUphaseTimers(&shared, x, groundTimers, dt);
  PreparePfd(dt);
  PrepareNd(dt);
  PrepareEngine2(dt);
  PrepareEngine1(dt);
  PrepareAttDial(dt);
  PrepareMapDial(dt);
  PrepareMapDialBlock();
  PrepareMapDialMap();
  constexpr int kPrepareOrder[] = {kDeuCodePfd,     kDeuCodeNd,      kDeuCodeEngine2,
                                   kDeuCodeEngine1, kDeuCodeAttDial, kDeuCodeMapDial};
  const DeuInertial& iru = in.inertial[src.inertial];
  testInputs = {iru.pitch, iru.roll, in.airData[src.airData].airspeed};
  const DeuPreparedRecords records{&pfdInputs,    &ndInputs,      &testInputs,    &attDialBlock,
                                   &mapDialBlock, &engine1Inputs, &engine2Inputs, &mapDialMap};
  EachFormat(kPrepareOrder, std::size(kPrepareOrder), [&records](CDEUFMT* f) { f->Prepare(records); });
  // Emptying each channel before the timed run leaves the formats without a unit's name;
  // RouteFormats copies the real channels in afterwards.
  for (int code = kDeuCodePfd; code < kDeuFormatCodes; ++code) {
    if (CDEUFMT* f = formats[code]) {
      f->channel.enabled = 0;
      f->channel.name[0] = '\0';
    }
  }
  // The frame's time is passed here once per format. RouteFormats passes 0.0, so a format shown on
  // two units does not count the time twice.
  EachFormat(kStepOrder, std::size(kStepOrder), [dt](CDEUFMT* f) { f->Dispatch(XEQ_RUN, dt); });
  RouteFormats();
  // Stored last, so that until here it holds the previous frame's side.
  lastSourceSide = sourceSide;
  return 1;
}

// Switch values 1 and 2 force a side. Otherwise side 2 is taken only when failItemB is set and the
// cross side has not failed; if both have failed, side 1 stays and unitFailedMode becomes 1.
// shared.failCopy is read before this frame's DEUsharedFailures call.
void CSEIDEU::ChooseSide() {
  const int16_t general = in.sourceSwitch[0];
  const uint8_t crossFailed = in.prevOutputCopy.CrossFailed();
  int16_t side = 1;
  if (general == 2)
    side = 2;
  else if (general != 1 && failItemB && !crossFailed)
    side = 2;
  sourceSide = side;
  unitFailedMode = blankAllUnits = 0;
  const uint8_t* a = shared.failCopy;
  if (side == 1 && failItemB) {
    unitFailedMode = 1;
    // Blanks when the first two flags are both set or when all four are clear. Flags 1,0 do not
    // blank, nor do 0,0 with one extraFail set.
    blankAllUnits = (a[0] && a[1]) || (!a[0] && !a[1] && !shared.extraFail[0] && !shared.extraFail[1]);
  } else if (side == 2 && crossFailed) {
    // The same rule as for side 1, with all four flags taken from one input array.
    const uint8_t* f = in.failItemA;
    unitFailedMode = 1;
    blankAllUnits = (f[0] && f[1]) || (!f[0] && !f[1] && !f[2] && !f[3]);
  }
}

void CSEIDEU::ChooseSources() {
  const int own = sourceSide == 2 ? 1 : 0, other = 1 - own;
  // A switch at 1 or 2 picks that record for both; anything else the own side's.
  auto pick = [&](int16_t sw, int* first, int* second) {
    // With own = 1, a switch at 0 gives first 1 and second 0, while a switch at 1 gives 0 for
    // both.
    if (sw == 1)
      *first = *second = 0;
    else if (sw == 2)
      *first = *second = 1;
    else {
      *first = own;
      *second = other;
    }
  };
  src.own = own;
  src.other = other;
  pick(in.sourceSwitch[3], &src.airData, &src.airDataOther);
  // Inertial data has no switch of its own and follows the air data choice.
  src.inertial = src.airData;
  src.inertialOther = src.airDataOther;
  pick(in.sourceSwitch[2], &src.vhfNav, &src.vhfNavOther);
  int unused = 0;
  pick(in.sourceSwitch[1], &src.ecp, &unused);
  pick(in.sourceSwitch[4], &src.fmc, &unused);
  fmcSide = static_cast<int16_t>(src.fmc + 1);
  // Falls back to the own side when neither computer is engaged, so the index is valid in any
  // case.
  src.fcc = in.fcc[own].engaged ? own : in.fcc[other].engaged ? other : own;
  src.fccOwn = own;
  src.radar = sourceSide == 2 && options.radarSide == 1 ? 1 : 0;
}

void CSEIDEU::SelectorChange() {
  bool changed = false;
  for (int i = 0; i < 4; ++i) {
    // The loop does not stop at the first difference, because each previous value has to be
    // refreshed or the same move would be reported again next frame.
    if (in.displaySelector[i] != prevSelector[i]) changed = true;
    prevSelector[i] = in.displaySelector[i];
  }
  if (changed)
    for (DeuUnitSlot& slot : in.unitSlot) slot.channel.changed = 1;
}

void CSEIDEU::FormatCodes() {
  // Takes unit numbers from 1, while formatCode counts from 0.
  auto failed = [&](int u) { return in.unitSlot[u - 1].channel.failed != 0; };
  const int16_t A = in.displaySelector[0], B = in.displaySelector[1], C = in.displaySelector[2],
                D = in.displaySelector[3];
  int16_t* code = formatCode;
  secondaryEngineFlag = 0;
  if (!options.GlassDisplays()) {
    const int16_t dials[kDeuUnits] = {kDeuCodeAttDial, kDeuCodeMapDial, kDeuCodeBlankFormat, 0, 0, 0};
    std::memcpy(code, dials, sizeof dials);
    return;
  }
  // Selector A at 3 swaps the first two units: unit 1 gets 2 and unit 2 gets 3. When unit 1 has
  // failed, its usual 3 moves to unit 2. For A outside 0 to 4, with both units working, code[1]
  // keeps its last value.
  code[0] = failed(1) ? 1 : A == 3 ? 2 : 3;

  if (failed(2))
    code[1] = 1;
  else if (failed(1))
    code[1] = 3;
  else if (A == 0)
    code[1] = 4;
  else if (A == 1)
    code[1] = 2;
  else if (A == 2) {
    code[1] = 8;
    secondaryEngineFlag = (B == 1 || D == 1) && !failed(4) && C != 4 && !failed(5);
  } else if (A == 3)
    code[1] = 3;
  else if (A == 4)
    code[1] = 9;

  // Kept apart from secondaryEngineFlag because the unit 3 step below may overwrite the flag and
  // still needs this result. With unit 3 failed and unit 4 working, this mark stands as the flag.
  bool unit4Mark = false;
  if (failed(4)) {
    code[3] = 1;
  } else {
    unit4Mark = (B == 2 || D == 2) && A != 4 && !failed(2) && C != 4 && !failed(5);
    secondaryEngineFlag = unit4Mark;
    code[3] = B == 1 ? 4 : B == 2 ? 8 : (D == 1 || D == 2) ? 0 : failed(3) ? 8 : 0;
  }

  if (failed(3)) {
    code[2] = 1;
  } else if (failed(4)) {
    code[2] = 8;
    secondaryEngineFlag = !(A == 4 || C == 4);
  } else {
    // With no failures, B = 1 and the other selectors 0, the codes come out as 3, 4, 8, 4, 0, 0.
    code[2] = (A == 2 || B == 2 || C == 2 || D == 2) ? 2 : B == 1 ? 8 : 0;
    secondaryEngineFlag =
        ((B == 1 || D == 1) && !(failed(4) || A == 4 || failed(2) || C == 4 || failed(5))) || unit4Mark ||
        !in.unitSlot[3].channel.configured;
  }
  code[4] = code[5] = 0;
  std::memcpy(publishedFormatCode, formatCode, sizeof formatCode);
}

int CSEIDEU::BlankUnit(CDEUCHANNEL channel) {
  // An unnamed channel, or a view that cannot be set, is passed over and still returns 1.
  if (channel.name[0] != '\0' && QSDsetView(channel.name, -1000.0, -1000.0)) {
    QSDpenColor(0);
    QSDclearView();
    QSDdrawView();
  }
  return 1;
}

int CSEIDEU::RouteFormats() {
  int result = 1;
  for (int u = 1; u <= kDeuUnits; ++u) {
    DeuUnitSlot& slot = in.unitSlot[u - 1];
    const int code = formatCode[u - 1];
    // Code 0 is exempt from the general blanking.
    if (blankAllUnits && code != 0) {
      BlankUnit(slot.channel);
      continue;
    }
    if (!DEUcodeAllowed(code, u)) continue;
    if (code == kDeuCodeBlank1 || code == kDeuCodeBlank2) {
      BlankUnit(slot.channel);
      continue;
    }
    CDEUFMT* f = formats[code];
    if (!f) continue;
    // The format keeps a single channel, so each unit's copy must be followed by its run before
    // the next unit replaces it.
    f->channel.Copy(slot.channel);
    if (f->TakesTrailer()) f->trailer = slot.monochromeRequest;
    result &= f->Dispatch(XEQ_RUN, 0.0);
  }
  return result;
}

int CSEIDEU::OutputStage() {
  CSEIDEUOutput& o = output;
  // Only the loss of both supplies counts as unpowered; with one left the data still goes out, but
  // unitValid is 0.
  const bool unpowered = !powered1 && !powered2;
  const uint8_t failure = shared.unitFailure;
  o.unitValid = !failure && powered1 && powered2;

  const DeuEcp& ecp = in.ecp[src.ecp];
  const int32_t s1 = unpowered ? 0 : ecp.status2;
  o.efisStatus1 = s1 == 3 || s1 == 1 || s1 == 2 ? s1 : 0;
  // Status 3 passes the panel's data and status 2 forces the word and each switch to 1; any other
  // gives 0. The bytes under status3 differ: status 2 leaves them 0.
  o.efisWord = s1 == 3 ? ecp.word : s1 == 2 ? 1 : 0;
  for (size_t i = 0; i < kDeuEfisSwitches; ++i)
    o.efisSwitches[i] = s1 == 3 ? ecp.switches[i] : s1 == 2 ? 1 : 0;
  const int16_t s2 = unpowered ? 0 : ecp.status3;
  o.efisStatus2 = s2 >= 1 && s2 <= 3 ? s2 : 0;
  for (size_t i = 0; i < kDeuEfisBytes; ++i) o.efisBytes[i] = s2 == 3 ? ecp.bytes[i] : 0;

  const DeuNoSource& none = in.noSource;
  const int16_t status = failure || unpowered ? 0 : 3;
  const int16_t a = none.switches[0], b = none.switches[1], c = none.switches[2];
  // Values 0 and 2 both give the first position, so a = 2 yields 1,0,0 and a = 4 yields none.
  // Switch C maps straight, c = 2 giving 0,0,1.
  o.switchA[0] = a == 0 || a == 2;
  o.switchA[1] = a == 1;
  o.switchA[2] = a == 3;
  o.switchB[0] = b == 0 || b == 2;
  o.switchB[1] = b == 1;
  o.switchB[2] = b == 3;
  o.switchC[0] = c == 0;
  o.switchC[1] = c == 1;
  o.switchC[2] = c == 2;
  o.switchAStatus = o.switchBStatus = o.switchCStatus = status;
  // Loss of power is tested before failure, so an unpowered unit reports 0 here even when it has
  // failed.
  if (unpowered)
    o.failBytes[0] = o.failBytes[1] = 0;
  else if (failure)
    o.failBytes[0] = o.failBytes[1] = 1;
  else {
    o.failBytes[0] = none.bytes[0];
    o.failBytes[1] = none.bytes[1];
  }
  // Bytes 180 and 181 are the engine running flags the engine preparation
  // wrote this frame; the engine discrete inputs do not overwrite them.
  for (int i = 0; i < 10; ++i) o.dataBytes[i] = {none.bytes[2 + i], 3};
  for (int i = 0; i < 4; ++i) o.dataBytes[10 + i] = {in.envFlags[i], 3};
  for (int s = 0; s < 2; ++s) {
    o.stallTrailer[s] = {in.stall[s].trailer, 3};
    o.fccLast[s] = {in.fcc[s].last, 3};
  }
  // Has to follow the fills above, since it clears their values together with the status of 3.
  if (unpowered) {
    std::memset(o.dataBytes, 0, sizeof o.dataBytes);
    std::memset(o.stallTrailer, 0, sizeof o.stallTrailer);
    std::memset(o.fccLast, 0, sizeof o.fccLast);
  }
  o.extraFailStatus = (shared.extraFail[0] && shared.extraFail[1]) || unpowered ? 0 : 3;
  for (int i = 0; i < 4; ++i) o.engineValues[i] = none.values[i];
  o.engineValues[4] = static_cast<float>(none.ints[0]);
  o.engineValues[5] = static_cast<float>(none.ints[1]);
  o.powered2 = powered2;
  o.unitFailure = failure;
  o.failCount = shared.failCount;
  o.failA34 = shared.failCopy[2] && shared.failCopy[3];
  o.failCopies[0] = shared.failCopy[0];
  o.failCopies[1] = shared.failCopy[1];
  o.failCopies[2] = shared.extraFail[0];
  o.failCopies[3] = shared.extraFail[1];
  return 1;
}
