// Pages 27 and 44: the take-off reference page.
#include "fms/pages/takeoff_ref_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/page_ids.h"
#include "fms/pages/dep_arr_pages.h"
#include "fms/pages/nav_radio_pages.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/temperature_entry.h"
#include "fms/pages/thrust_limit_pages.h"
#include "lib/perf.h"
#include "ndb/store.h"

namespace {

constexpr float kNoIsaDeviation = -99999.0f;
constexpr double kIsaDeviationLimit = 50.0;  // deg C either side
constexpr float kNoWeight = -99999.0f;
constexpr float kNoTableValue = -999.0f;
constexpr uint8_t kActiveRoute = 1;
constexpr uint8_t kIruNavigating = 2;
constexpr uint8_t kPlanChanged = 255;
// HandleEvent counts the request down before it calls PerFrame, so a request set by Exec still
// stands at 1 after the first frame event and is gone at the second.
constexpr uint8_t kPositionRequestFrames = 2;
constexpr int8_t kPhaseTakeoff = 1;
constexpr int8_t kPhaseClimb = 2;

bool Page44(const PageContext& c) { return c.page == kTakeoffRef3Page; }

// For some keys the entry buffer carries a converted number as raw bytes, for others plain text,
// as in EnterOat. A handler must read the form its key delivers. memcpy does so without alignment
// or aliasing trouble.
int32_t EntryInt(const SMcdu& cdu) {
  int32_t value = 0;
  std::memcpy(&value, cdu.block.entryText, 4);
  return value;
}

float EntryFloat(const SMcdu& cdu) {
  float value = 0;
  std::memcpy(&value, cdu.block.entryText, 4);
  return value;
}

// The standard-atmosphere temperature at the active route's origin with the
// performance initialisation's ISA deviation, deg C.
double OriginTemperature(const PageContext& c) {
  const FlightPlan& active = c.fmc.planSet.plans[0];
  const NdbAirport* origin = NdbDatabase.Get(active.origin);
  // No origin counts as sea level and no deviation as 0, so there is a result in either case. A
  // deviation beyond the limit is cut: 60 counts as 50 and -70 as -50.
  const double elevation = origin ? origin->elevation : 0.0;
  const float deviation = c.services.PerfInit().isaDeviation;
  const double isa = deviation == kNoIsaDeviation
                         ? 0.0
                         : std::clamp<double>(deviation, -kIsaDeviationLimit, kIsaDeviationLimit);
  double temperature = 0;
  IsaAtmosphere(elevation, isa, &temperature, nullptr, nullptr, nullptr);
  return temperature;
}

bool BothUnitsReady(const CSFMFMC& f) {
  return f.in.iruAlignState[0] == kIruNavigating && f.in.iruAlignState[1] == kIruNavigating;
}

}  // namespace

double TakeoffOriginTemperature(const PageContext& c) { return OriginTemperature(c); }

// Pages 27 and 44 differ in their first three left keys (the flaps and the
// table input, or the two temperatures) and in 4R (the take-off weight
// entry is page 27's); the other keys are the same.
constexpr PageKeyTable<CPAGE27> CPAGE27::Keys(const PageKeyPlan& plan,
                                              const LineKeyHandlers<CPAGE27> (&left)[3],
                                              const LineKeyHandlers<CPAGE27>& right4) {
  constexpr LineKeyHandlers<CPAGE27> speed = {
      .onEntry = &CPAGE27::EnterSpeed, .onSelect = &CPAGE27::SelectSpeed, .onDelete = &CPAGE27::DeleteSpeed};
  // The entries run 1L to 6L, then 1R to 6R. The speed handlers index with key - 7, so the three
  // speed entries must stay first on the right: 7 is V1, 8 is VR and 9 is V2.
  return {plan,
          {left[0],
           left[1],
           left[2],
           {.onSelect = &CPAGE27::SelectPosition},
           {.onSelect = &CPAGE27::SelectPerformance},
           {.onSelect = &CPAGE27::SelectStatus},
           speed,
           speed,
           speed,
           right4,
           {.onEntry = &CPAGE27::EnterRunway,
            .onSelect = &CPAGE27::SelectRunway,
            .onDelete = &CPAGE27::DeleteRunway},
           {.onSelect = &CPAGE27::SelectToggle}}};
}

// An empty entry leaves a key without a handler: 2L on page 27, 3L on page 44. The static_assert
// after each table stops the build when the table and its key plan disagree.
constexpr PageKeyTable<CPAGE27> CPAGE27::kLineKeys =
    Keys(page_keys::kTakeoffRef,
         {{.onEntry = &CPAGE27::EnterFlaps, .onDelete = &CPAGE27::DeleteFlaps},
          {},
          {.onEntry = &CPAGE27::EnterTableInput}},
         {.onEntry = &CPAGE27::EnterWeight,
          .onSelect = &CPAGE27::SelectRoute,
          .onDelete = &CPAGE27::DeleteWeight});
static_assert(FollowsPlan(CPAGE27::kLineKeys));

// 4R takes no entry here, but DELETE on it still works on the weight shared with page 27.
constexpr PageKeyTable<CPAGE27> CPAGE27::kLineKeys44 =
    Keys(page_keys::kTakeoffRef3,
         {{.onEntry = &CPAGE27::EnterOat, .onDelete = &CPAGE27::DeleteOat},
          {.onEntry = &CPAGE27::EnterAssumed, .onDelete = &CPAGE27::DeleteAssumed},
          {}},
         {.onSelect = &CPAGE27::SelectRoute, .onDelete = &CPAGE27::DeleteWeight});
static_assert(FollowsPlan(CPAGE27::kLineKeys44));

// Both pages send their events to this one object. The shown and idle events draw, while the
// per-frame event runs the logic and publishes the speeds. Codes without a case of their own go to
// the line-key table of the page named in the context.
void CPAGE27::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      Initialise(c);
      break;
    case kPageShown:
      for (int32_t& s : drawnSpeeds) s = -1;
      Draw(c);
      break;
    case kPageIdle:
      // Leaving the ground hands the page over to the climb page.
      if (!c.fmc.onGround && previousOnGroundShown && c.fmc.options.programLevel > kTakeoffClimbSwitchModel) {
        previousOnGroundShown = c.fmc.onGround;
        c.cdu.ShowPage(kClimbPage);
        break;
      }
      previousOnGroundShown = c.fmc.onGround;
      Draw(c);
      break;
    case kPageFunctionKey:
      if (c.cdu.block.functionNumber == kFunctionNextPage || c.cdu.block.functionNumber == kFunctionPrevPage)
        c.cdu.ShowPage(kTakeoffRef2Page);
      break;
    case kPageExec:
      Exec(c);
      break;
    case kPageErase:
      speedsNotice = 0;
      break;
    case kPagePerFrame:
      if (positionUpdateRequest) --positionUpdateRequest;
      PerFrame(c);
      break;
    default:
      DispatchLineKey(*this, Page44(c) ? kLineKeys44 : kLineKeys, event, c);
      break;
  }
}

// Puts the values of pages 27, 44 and 32 back to their defaults. It also resets the derate
// selection in the page values and V1 and V2 in the output block, so readers of those do not keep
// the old entries.
void CPAGE27::Initialise(const PageContext& c) {
  const CSFMFMC& f = c.fmc;
  for (int32_t& s : drawnSpeeds) s = -1;
  flaps = f.options.programLevel < kModel80 || f.options.DefaultFlapsOption() ? kTakeoffDefaultFlaps
                                                                              : kTakeoffNoFlaps;
  // The take-off temperature keeps the value its last refresh saw.
  const int32_t previousOat = takeoffOat.previousCelsius;
  Reset();
  takeoffOat.previousCelsius = previousOat;
  for (int32_t& s : publishedSpeeds) s = kTakeoffNoSpeed;
  assumedF = assumedC = kTakeoffNoTemperature;
  assumedState = 0;
  computedToggle = f.options.ComputedSpeedsOption() ? 1 : 0;
  takeoffWeight = kNoWeight;
  weightState = kTakeoffValueDefault;
  tableInput = tableResult = kNoTableValue;
  tableInputState = kTakeoffValueDefault;
  runwayOffset = 0;
  runwayValue = kRunwayNoValue;
  modificationFlag = positionUpdateRequest = 0;
  liftoffTimer = kTakeoffTimerOff;
  speedsNotice = speedsPending = 0;
  positionCode = performanceCode = routeCode = runwayCode = preflightComplete = 0;
  preflightStatus = kPreflightDone;
  rememberedRunway = {};
  // Page 32's values.
  windDirection = windSpeed = kNoTableValue;
  slope = kNoTableValue;
  slopeDown = 0;
  slopeState = headingState = kTakeoffValueDefault;
  runwayCondition = 0;
  c.fmc.pageValues.perfEntries.takeoffDerateSelect = 0;
  height = static_cast<float>(f.options.pageValueA);
  heightState = kTakeoffValueDefault;
  windowToggle = 0;
  windowKept = 1;
  windowOffered = 0;
  lowerHeight = kWindowLowerDefault;
  upperHeight = kWindowUpperDefault;
  lowerState = upperState = kTakeoffValueDefault;
  c.fmc.output.v1Entry = kTakeoffNoSpeed;
  c.fmc.output.v2Entry = kTakeoffNoSpeed;
}

bool CPAGE27::ComputedMode(const PageContext& c) const { return c.fmc.options.ComputedSpeedsOption(); }

void CPAGE27::DiscardWithMessage(const PageContext& c) {
  DiscardSpeeds();
  if (c.fmc.options.SpeedsClearedMessageOption()) c.fmc.PostOnEveryCdu(kTakeoffMsgSpeedsDeleted);
}

void CPAGE27::WithdrawVerify(const PageContext& c) {
  for (int i = 0; i < c.fmc.EngineCount(); ++i) c.fmc.Engine(i).ClearFmcMessage(kTakeoffMsgVerifySpeeds);
}

// A pending modification becomes a request that TakeRunwayUpdate can collect, and the notice
// raised in PerFrame becomes the verify message. Both flags drop here, so another EXEC repeats
// neither unless they are raised again.
void CPAGE27::Exec(const PageContext& c) {
  if (modificationFlag == 1) {
    positionUpdateRequest = kPositionRequestFrames;
    modificationFlag = 0;
  }
  if (speedsNotice) {
    c.fmc.PostOnEveryCdu(kTakeoffMsgVerifySpeeds);
    speedsNotice = 0;
  }
}

// The request is handed out once: the first caller gets true and clears it, later ones get false
// until another EXEC sets it.
bool CPAGE27::TakeRunwayUpdate() {
  if (!positionUpdateRequest) return false;
  positionUpdateRequest = 0;
  return true;
}

// The order of the steps matters. Speeds that no longer fit the inputs are dropped first, what is
// left goes to the output block, then the air data temperature is refreshed and the preflight
// state is worked out with it. Publishing before the clearing would send out the old speeds for
// one more frame.
void CPAGE27::PerFrame(const PageContext& c) {
  CSFMFMC& f = c.fmc;
  const bool clearOnChange = f.options.ClearSpeedsOnChangeOption();
  // A changed assumed or outside air temperature clears the speeds computed
  // for the old one.
  if (clearOnChange && assumedC != previousAssumedC) DiscardSpeeds();
  // Both remembered temperatures advance even with the option off, so switching it on does not act
  // on an old change. OatFromAirData writes further down, so a new air data temperature is noticed
  // here on the next frame.
  previousAssumedC = assumedC;
  if (clearOnChange && takeoffOat.celsius != takeoffOat.previousCelsius) DiscardSpeeds();
  takeoffOat.previousCelsius = takeoffOat.celsius;

  const FlightPlan& active = f.planSet.plans[0];
  // Before and during the take-off: a new runway, new flaps or an assumed
  // temperature noted by the thrust-limit page clear the speeds computed
  // for the old ones. The flight phase is 0 on the ground until vertical
  // guidance sets it, so the ground counts too.
  if (f.onGround || f.flightPhase == kPhaseTakeoff || f.flightPhase == kPhaseClimb) {
    bool discarded = false;
    // An empty remembered runway, as after Initialise, does not count as a change. AnySpeed has to
    // be asked before the discard, or there would be nothing left to report.
    if (rememberedRunway && !(rememberedRunway == active.depRunway)) {
      discarded = AnySpeed();
      DiscardSpeeds();
      runwayOffset = 0;
    }
    if (f.pageValues.perfEntries.takeoffFlap != flaps && AnySpeed()) {
      DiscardSpeeds();
      discarded = true;
    }
    if (CPAGE31* limits = f.pageManager.Find<CPAGE31>()) {
      if (limits->assumedChanged && AnySpeed()) {
        DiscardSpeeds();
        discarded = true;
      }
      // The flag is taken down even when no speed was set, so an old change cannot clear speeds
      // entered later.
      limits->assumedChanged = 0;
    }
    if (discarded && f.options.SpeedsClearedMessageOption()) c.fmc.PostOnEveryCdu(kTakeoffMsgSpeedsDeleted);
  }

  // A single pick-up of the speeds already in the output block. On the ground the page's own
  // speeds replace them a few lines below; in the air they are what stays published. A VR below 1
  // counts as none.
  if (publishedFromBlock) {
    const int32_t vr = f.output.rotationSpeed;  // the block is packed
    publishedSpeeds[0] = vr >= 1 ? vr : kTakeoffNoSpeed;
    publishedSpeeds[1] = f.output.v1Entry;
    publishedSpeeds[2] = f.output.v2Entry;
    publishedFromBlock = false;
  }
  // At liftoff the page's speeds go at once; the published ones stay for
  // the hold time.
  if (!f.onGround) {
    // The page's speeds are emptied while publishedSpeeds keeps the last values from the ground.
    // The first airborne frame starts the timer at 0 and later ones add the frame time. Once the
    // hold is exceeded the published speeds go and the timer is switched off, which skips this
    // step until the next liftoff.
    DiscardSpeeds();
    if (previousOnGround)
      liftoffTimer = 0;
    else if (liftoffTimer != kTakeoffTimerOff)
      liftoffTimer += f.frameTime;
    if (liftoffTimer != kTakeoffTimerOff && liftoffTimer > kTakeoffLiftoffHold) {
      for (int32_t& s : publishedSpeeds) s = kTakeoffNoSpeed;
      liftoffTimer = kTakeoffTimerOff;
    }
  } else {
    // The published order is VR, V1, V2 against V1, VR, V2 on the page, so the first two change
    // places: 140, 145 and 150 are published as 145, 140 and 150.
    publishedSpeeds[0] = speeds[1];
    publishedSpeeds[1] = speeds[0];
    publishedSpeeds[2] = speeds[2];
  }
  f.output.v1Entry = publishedSpeeds[1];
  f.output.v2Entry = publishedSpeeds[2];
  // The aircraft rotates at the crew's VR; without one it takes its own.
  f.output.rotationSpeed = publishedSpeeds[0] >= 1 ? publishedSpeeds[0] : kTakeoffNoSpeed;
  previousOnGround = f.onGround;
  rememberedRunway = active.depRunway;
  OatFromAirData(c);

  // A weight executed on the performance initialisation under present
  // speeds: in manual mode they go; computed speeds wait for the pilot.
  const CduPerfInitEntries perf = c.services.PerfInit();
  const CPAGE02* perfInit = f.pageManager.Find<CPAGE02>();
  // Marking the speeds pending leaves their values in place. SelectPerformance then discards them
  // and SelectRunway keeps them, and either one withdraws the verify message. The notice waits for
  // EXEC to post that message.
  if (perfInit && perfInit->weightEntered && perfInit->grossWeightActive != kPerfNoWeight && AnySpeed()) {
    if (!ComputedMode(c)) {
      DiscardWithMessage(c);
    } else {
      speedsPending = 1;
      speedsNotice = 1;
    }
  }
  if (weightState == kTakeoffValueDefault) takeoffWeight = perf.grossWeight;
  f.pageValues.perfEntries.takeoffFlap = flaps;
  f.pageValues.perfEntries.takeoffCg = tableInput;
  tableResult = f.output.takeoffTrim;
  UpdatePreflight(c);
  f.pageValues.takeoffOatPresent = takeoffOat.Present() ? 1 : 0;
  // The instructor's position flag asks for the runway position update
  // unless page 39 has the position updates switched on.
  const CPAGE39* navaids = f.pageManager.Find<CPAGE39>();
  if (IosPositionFlag(f.in) && navaids && navaids->toggles[2] == 0) modificationFlag = 1;
}

// Until the pilot enters one, the take-off outside air temperature is the
// air data's (none with the option that leaves it to the pilot). Without an
// air data temperature it is none, so no stale state shows a value.
void CPAGE27::OatFromAirData(const PageContext& c) {
  // An entered temperature holds until DeleteOat resets the state; the next frame then takes the
  // air data again.
  if (takeoffOat.state == kOatEntered) return;
  const CSFMFMC& f = c.fmc;
  if (f.options.ManualOatOption() || f.in.airDataTemperature == kTakeoffNoTemperature) {
    takeoffOat.celsius = takeoffOat.fahrenheit = kTakeoffNoTemperature;
    takeoffOat.unit = f.options.ManualOatOption() ? 0 : kUnitCelsius;
    takeoffOat.state = kOatNone;
    return;
  }
  // Fahrenheit is worked out from the whole Celsius degrees and cut toward zero: 16 C gives 60.8
  // and is held as 60.
  takeoffOat.celsius = static_cast<int32_t>(f.in.airDataTemperature);
  takeoffOat.fahrenheit = static_cast<int32_t>(FahrenheitFromCelsius(takeoffOat.celsius));
  takeoffOat.unit = kUnitCelsius;
  takeoffOat.state = kOatFromAirData;
}

// Works out preflightStatus, one code for the first open item, and in manual mode also a separate
// code for each prompt. In computed mode those separate codes are left untouched, and
// preflightComplete comes straight from the data instead of from them.
void CPAGE27::UpdatePreflight(const PageContext& c) {
  const CSFMFMC& f = c.fmc;
  const FlightPlan& active = f.planSet.plans[0];
  const bool ready = BothUnitsReady(f);
  const int level = f.options.programLevel;
  const CduPerfInitEntries perf = c.services.PerfInit();
  const CPAGE02* perfInit = f.pageManager.Find<CPAGE02>();
  const bool perfData = perf.grossWeight != kPerfNoWeight && perf.costIndex != kPerfNoIndex &&
                        perf.cruiseAltitude != kPerfNoAltitude && perfInit &&
                        perfInit->fuelReserve != kPerfNoWeight;
  const bool noOat = !takeoffOat.Present();
  const bool computed = ComputedMode(c);

  // The first match wins, so the order is the priority. On the ground in computed mode, below
  // kModel90, with the units not yet navigating and no performance data, the status is position.
  // Once they navigate it becomes performance, and with that data present it is route until the
  // active plan has the status kActiveRoute.
  if (!f.onGround || !computed)
    preflightStatus = kPreflightDone;
  else if (level >= kModel90 && ready && noOat)
    preflightStatus = kPreflightOat;
  else if (level < kModel90 && !ready)
    preflightStatus = kPreflightPosition;
  else if (!perfData)
    preflightStatus = kPreflightPerformance;
  else if (ready && active.status != kActiveRoute)
    preflightStatus = kPreflightRoute;
  else
    preflightStatus = kPreflightDone;

  if (!computed) {
    positionCode = level >= kModel90 && ready && noOat ? kPreflightOat
                   : level < kModel90 && !ready        ? kPreflightPosition
                                                       : 0;
    performanceCode = perfInit && perfInit->perfInitExecuted ? 0 : kPreflightPerformance;
    routeCode = active.status == kActiveRoute ? 0 : kPreflightRoute;
    // The code 5 means that the origin or the runway is missing; SelectRunway and DrawRunwayLine
    // test for this number.
    runwayCode = active.origin && active.depRunway ? 0 : 5;
    preflightComplete = !positionCode && !performanceCode && !routeCode && !runwayCode;
  } else {
    preflightComplete = ready && perfData && active.status != 0 && active.origin;
  }
}

// --- entries ---

void CPAGE27::EnterFlaps(const PageContext& c, int) {
  const int32_t value = EntryInt(c.cdu);
  // A setting outside the list is refused with the flaps and speeds unchanged and the entry still
  // in the scratchpad. Typing the setting already held is accepted and keeps the speeds.
  if (std::find(std::begin(kTakeoffFlapSettings), std::end(kTakeoffFlapSettings), value) ==
      std::end(kTakeoffFlapSettings)) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidEntry);
    return;
  }
  if (value != flaps) DiscardSpeeds();
  flaps = value;
  c.cdu.ClearScratchpad();
}

void CPAGE27::EnterTableInput(const PageContext& c, int) {
  tableInput = EntryFloat(c.cdu);
  tableInputState = kTakeoffValueEntered;
  c.cdu.ClearScratchpad();
}

// A speed is taken only once the outside air temperature it is for is
// known; before that the entry is refused and stays.
void CPAGE27::EnterSpeed(const PageContext& c, int key) {
  if (takeoffOat.state == kOatNone) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidEntry);
    return;
  }
  speeds[key - 7] = EntryInt(c.cdu);
  c.cdu.ClearScratchpad();
}

// The take-off weight is typed in the display unit like every weight entry
// of the performance initialisation.
void CPAGE27::EnterWeight(const PageContext& c, int) {
  // Outside computed mode the key does nothing: there is no message and the entry stays in the
  // scratchpad.
  if (!ComputedMode(c)) return;
  double value = EntryFloat(c.cdu);
  if (c.fmc.options.UnitsOption()) value *= kWeightEntryFactor;
  takeoffWeight = static_cast<float>(value);
  weightState = kTakeoffValueEntered;
  c.cdu.ClearScratchpad();
}

void CPAGE27::EnterRunway(const PageContext& c, int) {
  int32_t value = EntryInt(c.cdu);
  if (c.fmc.options.optionSetB2 == 0) {
    if (!c.fmc.options.RunwayOffsetOption() || !preflightComplete) {
      c.cdu.PostFmcMessage(kTakeoffMsgInvalidEntry);
      return;
    }
    // A short entry counts as hundreds, and the range is tested after the multiplication: a 5
    // below the threshold is checked and stored as 500. The runway value in the other branch
    // follows the same pattern with its own limits.
    if (value < kRunwayOffsetHundreds) value *= 100;
    if (value < kRunwayOffsetMin || value > kRunwayOffsetMax) {
      c.cdu.PostFmcMessage(kTakeoffMsgInvalidEntry);
      return;
    }
    runwayOffset = value;
  } else {
    if (value < kRunwayValueHundreds) value *= 100;
    if (value < kRunwayValueMin || value > kRunwayValueMax) {
      c.cdu.PostFmcMessage(kTakeoffMsgInvalidEntry);
      return;
    }
    runwayValue = value;
  }
  c.cdu.ClearScratchpad();
}

void CPAGE27::SetOat(const PageContext& c, int32_t celsius, int32_t fahrenheit, char unit) {
  const bool changed = celsius != takeoffOat.celsius;
  takeoffOat.celsius = celsius;
  takeoffOat.fahrenheit = fahrenheit;
  takeoffOat.unit = unit;
  takeoffOat.state = kOatEntered;
  if (changed && c.fmc.options.ClearSpeedsOnChangeOption()) DiscardSpeeds();
}

// Page 44's outside air temperature: checked whole before anything is
// stored, within the one range of every take-off temperature.
void CPAGE27::EnterOat(const PageContext& c, int) {
  char text[25];
  TextCopy(text, sizeof text, c.cdu.block.entryText);
  int32_t value = 0;
  char unit = 0;
  if (!ParseTemperatureEntry(text, &value, &unit)) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidEntry);
    return;
  }
  // The typed unit keeps its number, and the other is derived and cut toward zero: for 60 F, 60 is
  // kept and 15.56 becomes 15 C. The limits are tested in Celsius whichever unit was typed.
  const int32_t celsius =
      unit == kUnitFahrenheit ? static_cast<int32_t>(CelsiusFromFahrenheit(value)) : value;
  const int32_t fahrenheit =
      unit == kUnitFahrenheit ? value : static_cast<int32_t>(FahrenheitFromCelsius(value));
  if (celsius < kTakeoffTemperatureMinC || celsius > kTakeoffTemperatureMaxC) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidEntry);
    return;
  }
  SetOat(c, celsius, fahrenheit, unit);
  c.cdu.ClearScratchpad();
}

// Page 44's assumed temperature: above the standard temperature at the
// active route's origin and within the one range; a refused entry stays
// and the value held stays.
void CPAGE27::EnterAssumed(const PageContext& c, int) { TakeAssumed(c, c.cdu.block.entryText); }

// The return value tells a caller whether the entry was taken; EnterAssumed ignores it. strtol
// reads the leading number and stops at the unit letter, and an entry without the Fahrenheit unit
// counts as Celsius.
bool CPAGE27::TakeAssumed(const PageContext& c, const char* entry) {
  const bool fahrenheit = std::strchr(entry, kUnitFahrenheit) != nullptr;
  const int32_t value = static_cast<int32_t>(std::strtol(entry, nullptr, 10));
  const int32_t celsius = fahrenheit ? static_cast<int32_t>(CelsiusFromFahrenheit(value)) : value;
  const int32_t other = fahrenheit ? value : static_cast<int32_t>(FahrenheitFromCelsius(value));
  const double origin = OriginTemperature(c);
  // At a sea-level origin with no deviation the standard temperature is 15, so 15 is refused and
  // 16 gets past this lower bound. The test stands before the first store, so a refusal changes
  // nothing.
  if (celsius <= origin || celsius > kTakeoffTemperatureMaxC) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidEntry);
    return false;
  }
  // Speeds go when the whole Celsius value changes. 120 F is 48.9 and is cut to 48, so typing it
  // over a held 48 C keeps them.
  if (celsius != assumedC) DiscardSpeeds();
  assumedC = celsius;
  assumedF = other;
  assumedState = 1;
  originTemperature = origin;
  // The performance computations take it as the thrust-limit page's.
  CPAGE31::SetAssumed(c.fmc, static_cast<float>(value), fahrenheit ? kUnitFahrenheit : kUnitCelsius);
  c.cdu.ClearScratchpad();
  return true;
}

// --- selects ---

void CPAGE27::SelectPosition(const PageContext& c, int) {
  if (positionCode == kPreflightPosition) c.cdu.ShowPage(kPosInitPage);
  if (positionCode == kPreflightOat) c.cdu.ShowPage(kTakeoffThrustLimitPage);
}

void CPAGE27::SelectPerformance(const PageContext& c, int) {
  if (ComputedMode(c) && speedsPending) {
    DiscardSpeeds();
    speedsPending = 0;
    WithdrawVerify(c);
  } else if (performanceCode == kPreflightPerformance) {
    c.cdu.ShowPage(kPerfInitPage);
  }
}

void CPAGE27::SelectStatus(const PageContext& c, int) { ShowPreflightPage(c.cdu, preflightStatus); }

// Done leads to the index page, and an unlisted code leaves the display where it is.
void ShowPreflightPage(SMcdu& cdu, uint8_t status) {
  switch (status) {
    case kPreflightPosition:
      cdu.ShowPage(kPosInitPage);
      break;
    case kPreflightRoute:
      cdu.ShowPage(kRoutePage);
      break;
    case kPreflightPerformance:
      cdu.ShowPage(kPerfInitPage);
      break;
    case kPreflightDone:
      cdu.ShowPage(kIndexPage);
      break;
    case kPreflightOat:
      cdu.ShowPage(kTakeoffThrustLimitPage);
      break;
    default:
      break;
  }
}

// Manual mode: the page file's select copies the speed into the
// scratchpad. Computed mode: the computed speed becomes the speed.
void CPAGE27::SelectSpeed(const PageContext& c, int key) {
  if (!ComputedMode(c)) return;
  const FmcReferenceSpeeds computed = c.fmc.performance->ReferenceSpeeds();
  const int32_t values[3] = {computed[3], computed[5], computed[4]};  // V1, VR, V2
  speeds[key - 7] = values[key - 7];
}

void CPAGE27::SelectRoute(const PageContext& c, int) {
  if (routeCode == kPreflightRoute) c.cdu.ShowPage(kRoutePage);
}

// The runway line: the position update when it is offered, else the end
// of pending speeds, else the departure selection for the runway.
void CPAGE27::SelectRunway(const PageContext& c, int) {
  CSFMFMC& f = c.fmc;
  FlightPlan& active = f.planSet.plans[0];
  // Computed mode gets the offer without a completed preflight. Accepting it marks the three plans
  // as changed and sets modificationFlag; the update is not requested until Exec turns that flag
  // into positionUpdateRequest.
  const bool offered = f.options.RunwayUpdateOption() && active.depRunway && !speedsPending &&
                       (ComputedMode(c) || preflightComplete);
  if (offered && f.output.refRunwayLat != kTakeoffNoRunwayPosition && f.onGround && !modificationFlag) {
    for (int i = 0; i < 3; ++i) f.planSet.plans[i].changeFlags = kPlanChanged;
    modificationFlag = 1;
    return;
  }
  if (ComputedMode(c) && speedsPending) {
    speedsPending = 0;
    WithdrawVerify(c);
    return;
  }
  if (runwayCode != 5) return;
  // Without an origin there is no airport whose departures could be chosen, so the index page
  // comes up. Otherwise the direction, airport and mode are stored before the page is shown.
  if (!active.origin) {
    c.cdu.ShowPage(kDepArrIndexPage);
    return;
  }
  c.state.depArrDirection = kDepArrDepartures;
  c.state.depArrAirport = active.origin;
  c.state.depArrMode = c.state.routeIndex == 1 ? 0 : 3;
  c.cdu.ShowPage(kDepArrPage);
}

void CPAGE27::SelectToggle(const PageContext& c, int) {
  if (modificationFlag) {
    modificationFlag = 0;
    return;
  }
  if (ComputedMode(c)) computedToggle ^= 1;
}

// --- DELETE ---

void CPAGE27::DeleteFlaps(const PageContext& c, int) {
  c.cdu.ClearMessage10();
  if (flaps == kTakeoffNoFlaps) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidDelete);
    return;
  }
  // DELETE goes back to the default setting and not to none, so the refusal above is met when no
  // setting was held at all.
  flaps = kTakeoffDefaultFlaps;
  DiscardSpeeds();
}

void CPAGE27::DeleteOat(const PageContext& c, int) {
  c.cdu.ClearMessage10();
  if (takeoffOat.state != kOatEntered) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidDelete);
    return;
  }
  // The speeds are not touched here. With the clear-on-change option, PerFrame sees the changed
  // Celsius value on its next run and drops them.
  takeoffOat.state = kOatNone;
  takeoffOat.celsius = takeoffOat.fahrenheit = kTakeoffNoTemperature;
  takeoffOat.unit = 0;
}

void CPAGE27::DeleteAssumed(const PageContext& c, int) {
  c.cdu.ClearMessage10();
  if (assumedState == 0 && takeoffOat.state != kOatEntered) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidDelete);
    return;
  }
  assumedC = assumedF = kTakeoffNoTemperature;
  assumedState = 0;
  // The thrust-limit side is given the value separately, so it must get the marker too, or the
  // performance computations would go on with the deleted temperature.
  CPAGE31::SetAssumed(c.fmc, static_cast<float>(kTakeoffNoTemperature), 0);
}

void CPAGE27::DeleteSpeed(const PageContext& c, int key) {
  c.cdu.ClearMessage10();
  int32_t& speed = speeds[key - 7];
  if (speed == kTakeoffNoSpeed) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidDelete);
    return;
  }
  speed = kTakeoffNoSpeed;
}

void CPAGE27::DeleteWeight(const PageContext& c, int) {
  c.cdu.ClearMessage10();
  if (weightState != kTakeoffValueEntered) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidDelete);
    return;
  }
  weightState = kTakeoffValueDefault;
  // Copied at once, so the deleted weight does not stand until the next PerFrame brings in the
  // same gross weight.
  takeoffWeight = c.services.PerfInit().grossWeight;
}

void CPAGE27::DeleteRunway(const PageContext& c, int) {
  c.cdu.ClearMessage10();
  if (c.fmc.options.optionSetB2 == 0) {
    // An offset of 0 already means none, so a repeated DELETE brings no message here. The runway
    // value below has its own marker for none and does refuse it.
    runwayOffset = 0;
    return;
  }
  if (runwayValue == kRunwayNoValue) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidDelete);
    return;
  }
  runwayValue = kRunwayNoValue;
}
