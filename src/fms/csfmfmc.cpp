// The FMC module: construction, the frame, power, failure and reset, and the
// FMC clock.
#include "fms/csfmfmc.h"

#include <cstring>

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

CSFMFMC::CSFMFMC(const char* name)
    : CXEQ(name, &CSFMFMCreadInputs, XEQ_RATE_EVERY_FRAME, 0), CSnapParticipant(name) {
  if (!instance) instance = this;
  planManager.plans = &planSet;
  planManager.groundFlag = &in.onGround;
  output.timeHhmm = kFmcNoTime;
}

CSFMFMC::~CSFMFMC() {
  leftCdu.Free();
  rightCdu.Free();
  if (instance == this) instance = nullptr;
}

int CSFMFMC::StartPage() const {
  return options.programLevel >= 90 && !options.startOnIdentPage ? kFmcMenuPage : kFmcIdentPage;
}

int CSFMFMC::Run(int kind, double dt) {
  frameTime = static_cast<float>(dt);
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
    powerTimer += frameTime;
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
    // Lateral and vertical guidance are reset here once they exist.
    if (isUp && powerTimer < kFmcPowerLossDrop) isUp = 0;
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
    if (!overrideFlags[1] && !in.failed)
      for (int i = 0; i < EngineCount(); ++i) Engine(i).SetLamps(kFmcFailLamp, false);
    if (endOfFlightTimer >= kFmcEndOfFlightFloor) endOfFlightTimer -= frameTime;
    if (in.iosReset) FullReset();
    UpdateClock();
    UpdateWeights();
    UpdateTripProgress();
    // A failed or stopped FMC serves its CDUs but computes nothing.
    if (isRunning) alerts.Update(*this);
    if (isRunning && !in.iosReset) {
      position.RadioUpdate();
      position.UpdatePosition();
    }
    // Performance joins here as it is built.
    pageManager.Poll();
    // Lateral sequencing, predictions and guidance join here.
    if (isRunning) RouteUpdate();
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
  lastFrameTime = frameTime;
  prevFailed = in.failed;
  prevPowered = in.powered;
  return 1;
}

int CSFMFMC::Init() {
  planManager.InitTerm(1, frameTime, &planSet);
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
  pageManager.Init(kind, this);
  position.Init(kind, frameTime, this);
  // The guidance and performance objects get their init entries here as
  // they are built.
  if (kind == 1) RouteUpdateInit();
}

int CSFMFMC::Shutdown() {
  NDBload(nullptr);
  for (int i = 0; i < EngineCount(); ++i) Engine(i).Free();
  planManager.InitTerm(0, frameTime, &planSet);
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
  latched.aero[0] = in.aeroValues[3];
  latched.aero[1] = in.aeroValues[4];
  latched.aero[2] = in.aeroValues[5];
  latched.aero[3] = in.aeroValues[9];
  latched.aero[4] = in.aeroValues[1];
  latched.envAltitude = in.envValues[5];
  latched.envHeight = in.envValues[6];
  latched.fccValue = in.fccValues[4];
  latched.databaseWord = in.databaseWord;
  pageBytes[0] = pageBytes[1] = 0;
}

void CSFMFMC::UpdateWeights() {
  if (in.iosFreeze) return;
  fuelWeight = in.engineFuel[0];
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
  } else if (!in.iosFreeze) {
    clockSeconds += frameTime;
    while (clockSeconds >= 60.0) {
      clockSeconds -= 60.0;
      if (++clock.minute >= 60) {
        clock.minute = 0;
        if (++clock.hour >= 24) {
          AdvanceDate(&clock.year, &clock.month, &clock.day);
          clock.hour = 0;
        }
      }
    }
    clock.second = static_cast<int32_t>(clockSeconds);
  }
  output.timeHhmm = clock.hour * 100 + clock.minute;
  clock.secondsOfDay = clock.hour * 3600 + clock.minute * 60 + clock.second;
}

void CSFMFMC::AdvanceDate(int32_t* year, int32_t* month, int32_t* day) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (*month < 1 || *month > 12) *month = 1;
  // Years count from 1900: the Gregorian rule on the full year.
  const int full = *year + 1900;
  const bool leap = (full % 4 == 0 && full % 100 != 0) || full % 400 == 0;
  const int length = *month == 2 && leap ? 29 : kDays[*month - 1];
  if (++*day > length) {
    *day = 1;
    if (++*month > 12) {
      *month = 1;
      ++*year;
    }
  }
}
