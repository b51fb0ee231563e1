// The FMC module: construction, the frame, power, failure and reset, and the
// FMC clock.
#include "fms/csfmfmc.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "exec/shell_settings.h"
#include "lib/great_circle.h"
#include "ndb/loader.h"
#include "ndb/store.h"

namespace {

CSFMFMC* instance = nullptr;
FmcLocalTimeSource localTimeSource = nullptr;

std::tm LocalTime() {
  std::tm t{};
  if (localTimeSource) {
    localTimeSource(&t);
  } else {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &t);
  }
  return t;
}

}  // namespace

void FmcSetLocalTimeSource(FmcLocalTimeSource source) { localTimeSource = source; }

CSFMFMC* CSFMFMC::Instance() { return instance; }

const CduOutputBlock* FmcLeftCduOutput() { return instance ? &instance->leftCdu.block : nullptr; }

void CSFMFMCreadInputs() {
  if (instance) instance->ReadInputs();
}

CSFMFMC::CSFMFMC(const char* name, FmcGuidanceBuilder build)
    : CXEQ(name, &CSFMFMCreadInputs, XEQ_RATE_EVERY_FRAME, 0), CSnapParticipant(name) {
  if (!instance) instance = this;
  planManager.plans = &planSet;
  planManager.groundFlag = &in.onGround;
  output.timeHhmm = kFmcNoTime;
  // Last, on a whole FMC: the objects take its slots as they are built.
  if (build) ownedGuidance_ = build(*this);
}

CSFMFMC::~CSFMFMC() {
  // First, while the FMC is whole: each object gives its slots back.
  ownedGuidance_.reset();
  leftCdu.Free();
  rightCdu.Free();
  if (instance == this) instance = nullptr;
}

int CSFMFMC::StartPage() const {
  return options.programLevel >= 90 && !options.startOnIdentPage ? kFmcMenuPage : kFmcIdentPage;
}

bool CSFMFMC::UsableFrameTime(double dt) {
  return std::isfinite(dt) && dt >= 0.0 && dt <= std::numeric_limits<float>::max();
}

int CSFMFMC::Run(int kind, double dt) {
  // A frame time that is not a number, negative or beyond a float counts as
  // no time at all: every timer and the clock stand still for that frame.
  frameTime = UsableFrameTime(dt) ? static_cast<float>(dt) : 0.0f;
  servedCdu = &leftCdu;
  planArray = &planSet.plans[0];
  if (kind == XEQ_TERMINATE) {
    lastFrameTime = frameTime;
    return Shutdown();
  }
  if (kind == XEQ_INITIALIZE || in.databaseChanged) {
    std::memset(overrideFlags, 0, sizeof overrideFlags);
    lastFrameTime = frameTime;
    return Init();
  }

  LatchInputs();
  if (in.powered) {
    // Held at its powered level once up, so a later loss is timed from the
    // moment the power went.
    powerTimer = std::min(powerTimer + frameTime, kFmcPoweredTimer);
    if (powerTimer >= kFmcPowerUpTime && !isUp) {
      if (!onGround) {
        for (int i = 0; i < EngineCount(); ++i) {
          Engine(i).ClearTagChanges();
          Engine(i).ShowPage(kFmcAirRestartPage);
          Engine(i).PostFmcMessage(kFmcMsgSelectActive);
        }
      } else if (resetPending) {
        FullReset();
      }
      isUp = 1;
      resetPending = 0;
      powerTimer = kFmcPoweredTimer;
    }
  } else {
    powerTimer -= frameTime;
    if (isUp && powerTimer < kFmcPowerLossDrop) {
      guidanceObjects.lateral->PowerLossReset();
      guidanceObjects.vertical->PowerLossReset();
      isUp = 0;
    }
    if (powerTimer < kFmcPowerLossReset) {
      powerTimer = 0;
      resetPending = 1;
    }
  }

  if (!in.failed && isUp) {
    justCameUp = !isRunning;
    isRunning = 1;
  } else {
    justCameUp = 0;
    isRunning = 0;
  }
  output.fmcRunning = isRunning;

  if (isRunning || in.leftCduPowered || in.rightCduPowered) {
    // The CDU test page lights the fail lamp as a lamp test while it runs.
    const uint8_t* test = pageValues.maintenance.cduTestFlags;
    if (!overrideFlags[1] && !in.failed)
      for (int i = 0; i < EngineCount(); ++i) Engine(i).SetLamps(kFmcFailLamp, test[0] || test[1]);
    if (endOfFlightTimer >= kFmcEndOfFlightFloor) endOfFlightTimer -= frameTime;
    if (in.iosReset) FullReset();
    // The end of a flight resets the FMC once, and not again until the timer
    // has run down.
    if (flightPhase == kFmcPhaseFlightEnded && lastFlightPhase != kFmcPhaseFlightEnded &&
        endOfFlightTimer < kFmcEndOfFlightRearm) {
      endOfFlightTimer = kFmcEndOfFlightHold;
      for (FmcGuidanceObject* o : GuidanceObjectsInInitOrder()) o->PhaseReset();
      FullReset();
    }
    UpdateClock();
    UpdateWeights();
    UpdateTripProgress();
    // A failed or stopped FMC serves its CDUs but computes nothing.
    if (isRunning) alerts.Update(*this);
    if (isRunning && !in.iosReset) {
      position.RadioUpdate();
      position.UpdatePosition();
    }
    GuidanceFrame();
  }

  if (in.failed) {
    for (int i = 0; i < EngineCount(); ++i) Engine(i).SetLamps(kFmcFailLamp, true);
    ClearOutputs();
  } else if (!isRunning) {
    ClearOutputs();
  } else {
    UpdateOutputs();
  }
  if (in.failed && !prevFailed) {
    for (int i = 0; i < EngineCount(); ++i) {
      Engine(i).ClearTagChanges();
      Engine(i).ShowPage(StartPage());
    }
  }

  for (int i = 0; i < EngineCount(); ++i) {
    SMcdu& cdu = Engine(i);
    const uint8_t key = i == 0 ? in.leftCduKey : in.rightCduKey;
    const uint8_t powered = i == 0 ? in.leftCduPowered : in.rightCduPowered;
    uint8_t& wasPowered = i == 0 ? leftCduWasPowered : rightCduWasPowered;
    if (!cdu.loaded) continue;
    if (isRunning && key) cdu.SetTag(9, 0, &key, 1);
    if (powered && !wasPowered) {
      // A CDU that comes back redraws its whole screen.
      std::memset(cdu.previousCharacters, 0, sizeof cdu.previousCharacters);
      std::memset(cdu.previousAttributes, 0, sizeof cdu.previousAttributes);
      cdu.SendLamps();
    }
    if (powered) {
      cdu.frameTime = frameTime;
      cdu.Update();
    }
    wasPowered = powered;
  }

  firstPass = 0;
  lastFlightPhase = flightPhase;
  lastFrameTime = frameTime;
  prevFailed = in.failed;
  prevPowered = in.powered;
  return 1;
}

void CSFMFMC::GuidanceFrame() {
  FmcGuidanceObjects& g = guidanceObjects;
  if (isRunning) g.performance->Update();
  pageManager.Poll();
  if (!isRunning) return;
  g.sequencing->Update();
  g.predictions->Update();
  g.lateral->Update();
  g.vertical->Update();
  RouteUpdate();
}

std::array<FmcGuidanceObject*, 8> CSFMFMC::GuidanceObjectsInInitOrder() {
  FmcGuidanceObjects& g = guidanceObjects;
  return {g.legCalc,     g.path,        g.verticalSpeed, g.sequencing,
          g.performance, g.predictions, g.lateral,       g.vertical};
}

int CSFMFMC::Init() {
  routeMode = kFmcRouteMode;
  planManager.InitTerm(1, frameTime, &planSet);
  guidanceObjects.legCalc->Init(1, *this);
  guidanceObjects.path->Init(1, *this);
  guidanceObjects.verticalSpeed->Init(1, *this);
  // The one-time part runs once, even when a reset comes in the first frame.
  if (firstPass && planSet.legPool.IsNull()) {
    for (size_t k = 0; k < kFplPlanCount; ++k) planSet.planRefs[k] = Ref32<FlightPlan>::FromIndex(k);
    resetPending = 1;
    endOfFlightTimer = -1.0f;
    for (int i = 0; i < EngineCount(); ++i) {
      SMcdu& cdu = Engine(i);
      cdu.formatOption[0] = cdu.formatOption[1] = 1;
      if (!options.keepCduColours) cdu.forcedColour = 1;
    }
    FlightPlanLeg* pool = planManager.Init(kFplPoolLegs, kFplPlanCount);
    planSet.legPool = planManager.RefOf(pool);
    if (!pool) return 0;
    cduCount = 0;
    for (int i = 0; i < EngineCount(); ++i) {
      SMcdu& cdu = Engine(i);
      cdu.SetDisplayFolder(UserPaths.display);
      if (!cdu.Load(UserPaths.cduFile)) return 0;
      cduCount = static_cast<int16_t>(i + 1);
      cdu.queueFlags[0] = 32;
      // Queue 1 holds the responses to keys and entries (DELETE, INVALID
      // ENTRY): typing over one drops it, so that it does not come back
      // once the entry is made and a DELETE cannot wait for a later key.
      cdu.queueFlags[1] = 1;
      cdu.queueFlags[2] = 35;
      cdu.messageFlags[35] |= 1;
      cdu.messageFlags[53] |= 1;
      cdu.blankStart = 3;
      cdu.ClearTagChanges();
      cdu.ShowPage(kFmcPowerUpPage);
      if (!options.keepMessageColour) cdu.messageColour = 4;
    }
    for (int k : {0, 3, 1, 2}) planManager.InitPlanRecord(&planSet.plans[k]);
  } else {
    // A later initialisation frees each plan's legs before it takes new ones.
    for (int k : {0, 3, 1, 2}) planManager.InitPlan(&planSet.plans[k]);
  }

  const std::tm t = LocalTime();
  clock.day = t.tm_mday;
  clock.month = t.tm_mon + 1;
  clock.year = t.tm_year;
  clock.hour = t.tm_hour;
  clock.minute = t.tm_min;
  clock.second = t.tm_sec;
  clock.secondsOfDay = clock.hour * 3600 + clock.minute * 60 + clock.second;
  clockSeconds = clock.second;

  weightEntry = FmcWeightEntry{};
  grossWeight = 0;
  fuelWeight = static_cast<float>(kFmcNoWeight);
  pastRouteFraction = pastRouteFractionPrev = 0;
  beyondReference1 = beyondReference2 = 0;
  referenceLat = referenceLon = static_cast<float>(kFplNone999);
  ClearOutputs();
  InitOutputs();
  if (options.programLevel > 90) options.predictionOption = 1;
  InitMembers(1);
  return 1;
}

void CSFMFMC::InitMembers(int kind) {
  FmcGuidanceObjects& g = guidanceObjects;
  pageManager.Init(kind, this);
  g.sequencing->Init(kind, *this);
  position.Init(kind, frameTime, this);
  g.performance->Init(kind, *this);
  g.predictions->Init(kind, *this);
  g.lateral->Init(kind, *this);
  g.vertical->Init(kind, *this);
  if (kind == 1) RouteUpdateInit();
}

int CSFMFMC::Shutdown() {
  NDBload(nullptr);
  for (int i = 0; i < EngineCount(); ++i) Engine(i).Free();
  planManager.InitTerm(0, frameTime, &planSet);
  guidanceObjects.legCalc->Init(0, *this);
  guidanceObjects.path->Init(0, *this);
  guidanceObjects.verticalSpeed->Init(0, *this);
  InitMembers(0);
  return 1;
}

void CSFMFMC::FullReset() {
  for (int k : {0, 3, 1, 2}) {
    planManager.FreeLegChain(planManager.Head(&planSet.plans[k]));
    planSet.plans[k].head = {};
  }
  planManager.FreePilotWaypoints();
  Init();
  for (int i = 0; i < EngineCount(); ++i) {
    Engine(i).ClearTagChanges();
    Engine(i).ShowPage(StartPage());
    Engine(i).SetLamps(kFmcFailLamp, false);
  }
}

void CSFMFMC::LatchInputs() {
  latched.onGround = in.onGround;
  onGround = in.onGround;
  latched.aero[0] = in.calibratedAirspeed;
  latched.aero[1] = in.machNumber;
  latched.aero[2] = in.trueAirspeed;
  latched.aero[3] = in.verticalSpeed;
  latched.aero[4] = in.groundSpeed;
  latched.envAltitude = in.sensorAltitude;
  latched.envHeight = in.heightAboveGround;
  latched.fccValue = in.fccSelectedAltitude;
  latched.databaseWord = in.databaseWord;
  pageBytes[0] = pageBytes[1] = 0;
}

void CSFMFMC::UpdateWeights() {
  if (in.iosFreeze) return;
  fuelWeight = in.fuelQuantity;
  if (weightEntry.entered != 1 && in.sensedWeight != static_cast<float>(kFmcNoWeight))
    weightEntry.weight = in.sensedWeight / kFmcWeightUnit;
  grossWeight = weightEntry.weight;
}

void CSFMFMC::UpdateTripProgress() {
  const FlightPlan& plan = planSet.plans[0];
  if (onGround) {
    if (const NdbRunway* rw = NdbDatabase.Get(plan.depRunway)) {
      referenceLat = rw->latitude;
      referenceLon = rw->longitude;
    }
  }
  const float d = AVMgcDistance(referenceLat, referenceLon, in.latitude, in.longitude);
  beyondReference1 = d > kFmcReferenceDistance1;
  beyondReference2 = d > kFmcReferenceDistance2;
  pastRouteFractionPrev = pastRouteFraction;
  const NdbAirport* dest = NdbDatabase.Get(plan.destination);
  if (dest && (!onGround || pastRouteFraction)) {
    const float total = AVMgcDistance(referenceLat, referenceLon, dest->latitude, dest->longitude);
    pastRouteFraction = d > kFmcRouteFraction * total;
  } else {
    pastRouteFraction = pastRouteFractionPrev = 0;
  }
}

void CSFMFMC::UpdateClock() {
  if (in.iosReset) {
    const std::tm t = LocalTime();
    clock.hour = t.tm_hour;
    clock.minute = t.tm_min;
    clock.second = t.tm_sec;
    clockSeconds = clock.second;
  } else if (!in.iosFreeze && frameTime <= kFmcLongestClockStep) {
    // Whole minutes and days are carried at once, so a long frame costs no
    // more than a short one. A restored state out of range starts from the
    // whole seconds.
    if (!(clockSeconds >= 0.0 && clockSeconds < 60.0)) clockSeconds = std::clamp(clock.second, 0, 59);
    clockSeconds += frameTime;
    const double minutes = std::floor(clockSeconds / 60.0);
    clockSeconds = std::clamp(clockSeconds - minutes * 60.0, 0.0, 59.999);
    const int64_t minuteOfDay = int64_t{std::clamp(clock.hour, 0, 23)} * 60 +
                                std::clamp(clock.minute, 0, 59) + static_cast<int64_t>(minutes);
    clock.hour = static_cast<int32_t>(minuteOfDay % 1440 / 60);
    clock.minute = static_cast<int32_t>(minuteOfDay % 60);
    if (minuteOfDay >= 1440) AdvanceDate(&clock.year, &clock.month, &clock.day, minuteOfDay / 1440);
    clock.second = static_cast<int32_t>(clockSeconds);
  }
  output.timeHhmm = clock.hour * 100 + clock.minute;
  clock.secondsOfDay = clock.hour * 3600 + clock.minute * 60 + clock.second;
}

namespace {

bool LeapYear(int64_t fullYear) { return (fullYear % 4 == 0 && fullYear % 100 != 0) || fullYear % 400 == 0; }

int MonthLength(int64_t fullYear, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(fullYear) ? 29 : kDays[month - 1];
}

}  // namespace

void CSFMFMC::AdvanceDate(int32_t* year, int32_t* month, int32_t* day) { AdvanceDate(year, month, day, 1); }

void CSFMFMC::AdvanceDate(int32_t* year, int32_t* month, int32_t* day, int64_t days) {
  if (*month < 1 || *month > 12) *month = 1;
  // Years count from 1900: the Gregorian rule on the full year. Whole
  // 400-year cycles have the same number of days, so only the rest is walked,
  // month by month.
  constexpr int64_t kCycleDays = 146097;
  int64_t full = int64_t{*year} + 1900 + 400 * (days / kCycleDays);
  days %= kCycleDays;
  int m = *month;
  int64_t d = std::clamp<int64_t>(*day, 1, MonthLength(full, m)) + days;
  while (d > MonthLength(full, m)) {
    d -= MonthLength(full, m);
    if (++m > 12) {
      m = 1;
      ++full;
    }
  }
  *year = static_cast<int32_t>(full - 1900);
  *month = m;
  *day = static_cast<int32_t>(d);
}

void CSFMFMC::PostOnEveryCdu(int message) {
  for (int i = 0; i < EngineCount(); ++i) Engine(i).PostFmcMessage(message);
}

void CSFMFMC::ClearOnEveryCdu(int message) {
  for (int i = 0; i < EngineCount(); ++i) Engine(i).ClearFmcMessage(message);
}
