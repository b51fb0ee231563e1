// Pages 27 and 44: the take-off reference page.
#include "fms/pages/takeoff_ref_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/temperature_entry.h"
#include "fms/pages/thrust_limit_pages.h"
#include "lib/perf.h"
#include "ndb/store.h"

namespace {

constexpr float kNoIsaDeviation = -99999.0f;
constexpr double kIsaDeviationLimit = 50.0;  // deg C either side

bool Page44(const PageContext& c) { return c.page == kTakeoffRef3Page; }

void SetText(SMcdu& cdu, int tag, uint8_t variant, const char* text) {
  cdu.SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

// The standard-atmosphere temperature at the active route's origin with the
// performance initialisation's ISA deviation, deg C.
double OriginTemperature(const PageContext& c) {
  const FlightPlan& active = c.fmc.planSet.plans[0];
  const NdbAirport* origin = NdbDatabase.Get(active.origin);
  const double elevation = origin ? origin->elevation : 0.0;
  const float deviation = c.services.PerfInit().isaDeviation;
  const double isa = deviation == kNoIsaDeviation
                         ? 0.0
                         : std::clamp<double>(deviation, -kIsaDeviationLimit, kIsaDeviationLimit);
  double temperature = 0;
  IsaAtmosphere(elevation, isa, &temperature, nullptr, nullptr, nullptr);
  return temperature;
}

}  // namespace

constexpr PageKeyTable<CPAGE27> CPAGE27::kLineKeys = {
    page_keys::kTakeoffRef,
    {{.onEntry = &CPAGE27::EnterFlaps, .onDelete = &CPAGE27::DeleteFlaps},
     {},
     {},
     {},
     {},
     {},
     {.onEntry = &CPAGE27::EnterSpeed, .onDelete = &CPAGE27::DeleteSpeed},
     {.onEntry = &CPAGE27::EnterSpeed, .onDelete = &CPAGE27::DeleteSpeed},
     {.onEntry = &CPAGE27::EnterSpeed, .onDelete = &CPAGE27::DeleteSpeed}}};
static_assert(FollowsPlan(CPAGE27::kLineKeys));

constexpr PageKeyTable<CPAGE27> CPAGE27::kLineKeys44 = {
    page_keys::kTakeoffRef3,
    {{.onEntry = &CPAGE27::EnterOat, .onDelete = &CPAGE27::DeleteOat},
     {.onEntry = &CPAGE27::EnterAssumed, .onDelete = &CPAGE27::DeleteAssumed},
     {},
     {},
     {},
     {},
     {.onEntry = &CPAGE27::EnterSpeed, .onDelete = &CPAGE27::DeleteSpeed},
     {.onEntry = &CPAGE27::EnterSpeed, .onDelete = &CPAGE27::DeleteSpeed},
     {.onEntry = &CPAGE27::EnterSpeed, .onDelete = &CPAGE27::DeleteSpeed}}};
static_assert(FollowsPlan(CPAGE27::kLineKeys44));

void CPAGE27::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      Initialise(c);
      break;
    case kPageShown:
    case kPageIdle:
      Draw(c);
      break;
    case kPagePerFrame:
      PerFrame(c);
      break;
    default:
      DispatchLineKey(*this, Page44(c) ? kLineKeys44 : kLineKeys, event, c);
      break;
  }
}

void CPAGE27::Initialise(const PageContext& c) {
  const CSFMFMC& f = c.fmc;
  flaps = f.options.programLevel < kModel80 || f.options.DefaultFlapsOption() ? kTakeoffDefaultFlaps
                                                                              : kTakeoffNoFlaps;
  Reset();
  assumedF = assumedC = kTakeoffNoTemperature;
  assumedState = 0;
  modificationFlag = 0;
}

void CPAGE27::PerFrame(const PageContext& c) {
  // A changed outside air temperature clears the speeds computed for the old one.
  if (c.fmc.options.ClearSpeedsOnChangeOption() && takeoffOat.celsius != takeoffOat.previousCelsius)
    DiscardSpeeds();
  takeoffOat.previousCelsius = takeoffOat.celsius;
  // The thrust-limit page noted an assumed temperature over present speeds:
  // they were computed for another thrust.
  if (CPAGE31* limits = c.fmc.pageManager.Find<CPAGE31>()) {
    if (limits->assumedChanged && c.fmc.onGround) DiscardSpeeds();
    limits->assumedChanged = 0;
  }
  c.fmc.pageValues.perfEntries.takeoffFlap = flaps;
}

void CPAGE27::EnterFlaps(const PageContext& c, int) {
  int32_t value = 0;
  std::memcpy(&value, c.cdu.block.entryText, 4);
  if (std::find(std::begin(kTakeoffFlapSettings), std::end(kTakeoffFlapSettings), value) ==
      std::end(kTakeoffFlapSettings)) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidEntry);
    return;
  }
  if (value != flaps) DiscardSpeeds();
  flaps = value;
  c.cdu.ClearScratchpad();
}

// A speed is taken only once the outside air temperature it is for is
// known; before that the entry is refused and stays.
void CPAGE27::EnterSpeed(const PageContext& c, int key) {
  if (takeoffOat.state == kOatNone) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidEntry);
    return;
  }
  int32_t value = 0;
  std::memcpy(&value, c.cdu.block.entryText, 4);
  speeds[key - 7] = value;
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
void CPAGE27::EnterAssumed(const PageContext& c, int) {
  const char* entry = c.cdu.block.entryText;
  const bool fahrenheit = std::strchr(entry, kUnitFahrenheit) != nullptr;
  const int32_t value = static_cast<int32_t>(std::strtol(entry, nullptr, 10));
  const int32_t celsius = fahrenheit ? static_cast<int32_t>(CelsiusFromFahrenheit(value)) : value;
  const int32_t other = fahrenheit ? value : static_cast<int32_t>(FahrenheitFromCelsius(value));
  if (celsius <= OriginTemperature(c) || celsius > kTakeoffTemperatureMaxC) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidEntry);
    return;
  }
  if (celsius != assumedC) DiscardSpeeds();
  assumedC = celsius;
  assumedF = other;
  assumedState = 1;
  // The performance computations take it as the thrust-limit page's.
  CPAGE31::SetAssumed(c.fmc, static_cast<float>(value), fahrenheit ? kUnitFahrenheit : kUnitCelsius);
  c.cdu.ClearScratchpad();
}

void CPAGE27::DeleteFlaps(const PageContext& c, int) {
  c.cdu.ClearMessage10();
  if (flaps == kTakeoffNoFlaps) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidDelete);
    return;
  }
  flaps = kTakeoffDefaultFlaps;
  DiscardSpeeds();
}

void CPAGE27::DeleteOat(const PageContext& c, int) {
  c.cdu.ClearMessage10();
  if (takeoffOat.state != kOatEntered) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidDelete);
    return;
  }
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

void CPAGE27::ShowThrustLine(const PageContext& c, int tagA, int tagB) {
  const CSFMFMC& f = c.fmc;
  const FmcThrustLimits t = f.performance->ThrustLimits();
  const uint8_t derate = f.pageValues.perfEntries.takeoffDerateSelect;
  const float* pair = t.Pair(derate == 1 ? kRatingTakeoff1 : derate == 2 ? kRatingTakeoff2 : kRatingTakeoff);
  if (t.active >= kRatingTakeoff && t.active <= kRatingTakeoff2) {
    char text[24];
    std::snprintf(text, sizeof text,
                  CPAGE31::AssumedPresent(f) ? kThrustLineReducedFormat : kThrustLineRatingFormat,
                  static_cast<int>(f.options.perfDoublesC[t.active - kRatingTakeoff]));
    SetText(c.cdu, tagA, 3, text);
  } else {
    c.cdu.SetTag(tagA, 0, nullptr, 0);
  }
  if (pair[0] == -999.0f) {
    c.cdu.SetTag(tagB, 1, nullptr, 0);
  } else {
    char text[24];
    std::snprintf(text, sizeof text, kThrustLinePairFormat, pair[0], pair[1]);
    SetText(c.cdu, tagB, 2, text);
  }
}

void CPAGE27::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  if (Page44(c)) {
    // The outside air temperature and the assumed temperature, both units.
    const uint8_t oatVariant = takeoffOat.state == kOatEntered       ? 3
                               : takeoffOat.state == kOatFromAirData ? 2
                                                                     : 1;
    cdu.SetTag(kTakeoffTagOatC, oatVariant, &takeoffOat.celsius, 4);
    cdu.SetTag(kTakeoffTagOatF, takeoffOat.state == kOatNone ? 0 : oatVariant, &takeoffOat.fahrenheit, 4);
    cdu.SetTag(kTakeoffTagAssumedC, assumedState ? 3 : 1, &assumedC, 4);
    cdu.SetTag(kTakeoffTagAssumedF, assumedState ? 3 : 1, &assumedF, 4);
  } else {
    cdu.SetTag(kTakeoffTagFlaps, flaps == kTakeoffNoFlaps ? 1 : 2, &flaps, 4);
  }
  for (int i = 0; i < 3; ++i) {
    const bool hidden = takeoffOat.state == kOatNone || !c.fmc.onGround;
    cdu.SetTag(kTakeoffTagSpeeds[i], hidden ? 0 : speeds[i] == kTakeoffNoSpeed ? 5 : 2, &speeds[i], 4);
  }
  ShowThrustLine(c, kTakeoffTagThrustRating, kTakeoffTagThrustN1);
}
