// Pages 2 and 43: the performance initialisation entries, their draw, EXEC
// and erase, and the per-frame follow-up of the sensed fuel.
#include "fms/pages/perf_init_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/cdu/cdu_texts.h"
#include "fms/csfmfmc.h"
#include "fms/pages/temperature_entry.h"
#include "lib/perf.h"
#include "ndb/store.h"

namespace {

constexpr int kIndexPage = 1;
constexpr int kSpeedLimitsPage = 34;
constexpr int kTakeoffPage = 27;
constexpr int kTakeoffPageShort = 44;
constexpr int kThrustLimitPage = 31;
constexpr int kThrustLimitGroundPage = 42;
constexpr int kLineIndex = 6;    // left 6
constexpr int kLineLimits = 12;  // right 6
constexpr uint16_t kChanged = 255;
constexpr int kEntryText = 26;  // an entry's text and its parts

int Model(const CSFMFMC& f) { return f.options.programLevel; }

bool Present(float v) { return v != kPerfNoWeight; }

// A decimal number that is the whole text.
bool ReadNumber(const char* text, double* value) {
  if (!text || !*text) return false;
  bool digits = false;
  for (const char* p = text; *p; ++p) {
    if (*p >= '0' && *p <= '9')
      digits = true;
    else if (*p != '.' && *p != '-')
      return false;
  }
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (!digits || *end != '\0' || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

// A whole number that is the whole text: an optional sign, then digits.
bool ReadWhole(const char* text, long limit, int32_t* value) {
  if (!text) return false;
  const char* p = text + (*text == '-' || *text == '+');
  if (!*p || std::strlen(p) > 6) return false;
  for (const char* q = p; *q; ++q)
    if (*q < '0' || *q > '9') return false;
  const long v = std::strtol(text, nullptr, 10);
  if (v < -limit || v > limit) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

// The degrees of a cruise temperature or deviation: a whole number with the
// letter F anywhere in it for Fahrenheit, else Celsius (a trailing C allowed).
bool ReadDegrees(const char* entry, int32_t* value, bool* fahrenheit) {
  char text[kEntryText] = {};
  TextCopy(text, entry);
  char* f = std::strchr(text, kUnitFahrenheit);
  *fahrenheit = f != nullptr;
  if (f) std::memmove(f, f + 1, std::strlen(f));
  const size_t n = std::strlen(text);
  if (!*fahrenheit && n > 0 && text[n - 1] == kUnitCelsius) text[n - 1] = '\0';
  constexpr long kDegreesLimit = 999;
  return ReadWhole(text, kDegreesLimit, value);
}

double IsaCelsius(int32_t altitude) {
  double t = 0;
  IsaAtmosphere(altitude, 0, &t, nullptr, nullptr, nullptr);
  return t;
}

}  // namespace

// --- context ---

SMcdu* CPAGE02::Cdu() const { return fmc->servedCdu; }

FlightPlan* CPAGE02::Plan(int k) const {
  return ResolveIndex(fmc->planSet.plans, kFplPlanCount, fmc->planSet.planRefs[k]);
}

FlightPlan* CPAGE02::EditedPlan() const {
  const CduPageState* s = fmc->pageManager.pageState;
  return s && s->routeIndex < kFplPlanCount ? &fmc->planSet.plans[s->routeIndex] : nullptr;
}

bool CPAGE02::FuelSensed() const { return fmc->fuelWeight != static_cast<float>(kFmcNoWeight); }

float CPAGE02::SensedFuel() const {
  return FuelSensed() ? fmc->fuelWeight / static_cast<float>(kWeightScale) : kPerfNoWeight;
}

double CPAGE02::EntryWeight(double value) const {
  return fmc->options.UnitsOption() ? value * kWeightEntryFactor : value;
}

float CPAGE02::SourceTransitionAltitude() const {
  for (int k : {0, 1}) {
    const FlightPlan* p = Plan(k);
    if (const NdbAirport* origin = p ? NdbDatabase.Get(p->origin) : nullptr)
      // An airport without a transition altitude of its own keeps the default.
      if (origin->value3 > 0) return origin->value3;
  }
  return static_cast<float>(fmc->options.pageValueB);
}

void CPAGE02::SetLevelThreshold(float altitude) {
  Cdu()->SetFlightLevelThreshold(static_cast<int32_t>(altitude - 1.0f));
}

void CPAGE02::TakeTransitionFromSource() {
  pageTransitionAltitude = SourceTransitionAltitude();
  fmc->pageValues.transitionAltitude = pageTransitionAltitude;
  SetLevelThreshold(pageTransitionAltitude);
}

// --- events ---

void CPAGE02::HandleEvent(CduPageEvent event, CSFMFMC& owner) {
  fmc = &owner;
  if (!owner.servedCdu) return;
  switch (event) {
    case kPageReset:
      Reset();
      Initialise();
      break;
    case kPageInitialise:
      Initialise();
      break;
    case kPageShown:
      Shown();
      break;
    case kPageIdle:
      Draw();
      break;
    case kPageLineKey:
      LineKey();
      break;
    case kPageFunctionKey:
      if (Cdu()->block.functionNumber == kFunctionNextPage ||
          Cdu()->block.functionNumber == kFunctionPrevPage)
        Cdu()->ShowPage(kSpeedLimitsPage);
      break;
    case kPageEntry:
      ApplyEntry();
      break;
    case kPageDelete:
      Delete();
      break;
    case kPageExec:
      Exec();
      break;
    case kPageErase:
      Erase();
      break;
    case kPagePerFrame:
      PerFrame();
      break;
    default:
      break;
  }
}

void CPAGE02::Reset() {
  // The 6R prompt: the takeoff pages below program level 80, the thrust limits from it.
  const uint8_t variant = Model(*fmc) >= kModel80 ? 3 : 2;
  fmc->leftCdu.SetTag(kPerfTagModelPrompt, variant, nullptr, 0);
  fmc->rightCdu.SetTag(kPerfTagModelPrompt, variant, nullptr, 0);
}

void CPAGE02::Initialise() {
  grossWeight = kPerfNoWeight;
  weightPairValue = static_cast<float>(fmc->options.perfDoubleB);
  fuelQuantityScaled = SensedFuel();
  zeroFuelWeight = fuelReserve = kPerfNoWeight;
  fuelEntered = 0;
  cruiseAltitude = kPerfNoAltitude;
  cruiseWind[0] = cruiseWind[1] = kPerfNoWind;
  cruiseIsaDeviationC = cruiseIsaDeviationF = kPerfNoTemperature;
  cruiseTemperatureC = cruiseTemperatureF = kPerfNoTemperature;
  TakeTransitionFromSource();
  transitionEntered = 0;
  perfInitComplete = perfInitExecuted = 0;
  perfIndexEntry = kPerfNoIndex;
  grossWeightActive = grossWeight;
  zeroFuelWeightActive = zeroFuelWeight;
  fuelReserveActive = fuelReserve;
  perfIndexEntryActive = perfIndexEntry;
  fuelHoldTimer = -1.0f;
}

void CPAGE02::Shown() {
  if (Cdu()->currentPage == kPerfInitPage && !fmc->options.FmcOptionA()) Cdu()->ShowPage(kPerfInitPage43);
  if (!transitionEntered) TakeTransitionFromSource();
}

void CPAGE02::LineKey() {
  const int key = Cdu()->block.lineKey;
  if (key == kLineIndex) {
    if (fmc->pageManager.execModified)
      fmc->pageManager.Dispatch(kAllPages, kPageErase);
    else
      Cdu()->ShowPage(kIndexPage);
  } else if (key == kLineLimits) {
    const int model = Model(*fmc);
    if (model < kModel80)
      Cdu()->ShowPage(model >= kModel65 ? kTakeoffPage : kTakeoffPageShort);
    else
      Cdu()->ShowPage(fmc->in.onGround ? kThrustLimitGroundPage : kThrustLimitPage);
  }
}

void CPAGE02::Exec() {
  const FlightPlan* active = Plan(0);
  if (active && !active->origin.IsNull()) {
    pageTransitionAltitude =
        transitionEntered ? fmc->pageValues.transitionAltitude : SourceTransitionAltitude();
    SetLevelThreshold(pageTransitionAltitude);
  }
  perfIndexEntryActive = perfIndexEntry;
  fuelReserveActive = fuelReserve;
  zeroFuelWeightActive = zeroFuelWeight;
  grossWeightActive = grossWeight;
  if (perfInitModified) {
    perfInitExecuted = 1;
    perfInitModified = 0;
    for (int k : {1, 0})
      if (FlightPlan* p = Plan(k)) p->changeWord2 = kChanged;
  }
}

void CPAGE02::Erase() {
  // The cruise page's active copy holds the executed cruise altitude; without
  // the cruise page the entry stands.
  const int32_t active = fmc->pageManager.services.ActiveCruiseAltitude();
  if (active != kPageNoAltitude) cruiseAltitude = active;
  fmc->pageValues.transitionAltitude = pageTransitionAltitude;
  grossWeight = grossWeightActive;
  zeroFuelWeight = zeroFuelWeightActive;
  fuelReserve = fuelReserveActive;
  perfIndexEntry = perfIndexEntryActive;
  SetLevelThreshold(pageTransitionAltitude);
  if (perfInitModified) perfInitModified = perfInitExecuted = 0;
}

void CPAGE02::PerFrame() {
  if (fmc->guidance.vnavCruiseAltitudeRequest) {
    SetCruiseAltitude(static_cast<int32_t>(fmc->guidance.vnavCruiseAltitude));
    for (int k : {0, 1, 2})
      if (FlightPlan* p = Plan(k)) p->changeWord2 = kChanged;
    fmc->leftCdu.ClearFmcMessage(kPerfMsgCruiseLevel);
    if (fmc->options.dualCdu) fmc->rightCdu.ClearFmcMessage(kPerfMsgCruiseLevel);
  }
  const bool sensed = FuelSensed();
  if (fuelEntered != 1 && sensed) {
    fuelEntered = 0;
    fuelQuantityScaled = SensedFuel();
  }
  if (!sensed && fuelEntered != 1) {
    grossWeight = fuelQuantityScaled = kPerfNoWeight;
  } else {
    grossWeight = Present(fuelQuantityScaled) && Present(zeroFuelWeight) ? fuelQuantityScaled + zeroFuelWeight
                                                                         : kPerfNoWeight;
  }
  if (!sensed && fuelEntered == 1) {
    fuelHoldTimer = fuelHoldTimer < 0 ? 0.0f : fuelHoldTimer + fmc->frameTime;
    if (fuelHoldTimer >= kFuelHoldTime) {
      fuelEntered = 0;
      fuelQuantityScaled = kPerfNoWeight;
    }
  } else {
    fuelHoldTimer = -1.0f;
  }
  if (fmc->in.snapRestored) {
    pageTransitionAltitude = fmc->pageValues.transitionAltitude;
    SetLevelThreshold(pageTransitionAltitude);
  }
  weightEntered = 0;
  // The FMC's weight follows the pilot's while the page has one.
  fmc->weightEntry.entered = Present(grossWeight) ? 1 : 0;
  if (Present(grossWeight)) fmc->weightEntry.weight = grossWeight;
}

// --- entries ---

void CPAGE02::SaveWeights() {
  for (int k : {0, 1, 2})
    if (const FlightPlan* p = Plan(k); p && p->status == 2) return;
  grossWeightActive = grossWeight;
  zeroFuelWeightActive = zeroFuelWeight;
}

void CPAGE02::SaveReserves() {
  for (int k : {0, 1, 2})
    if (const FlightPlan* p = Plan(k); p && p->status == 2) return;
  fuelReserveActive = fuelReserve;
  perfIndexEntryActive = perfIndexEntry;
}

void CPAGE02::MarkPerformanceChange() {
  if (!perfInitExecuted) return;
  for (int k : {0, 1, 2})
    if (FlightPlan* p = Plan(k)) p->changeWord3 = kChanged;
}

void CPAGE02::SetCruiseAltitude(int32_t altitude) {
  cruiseAltitude = altitude;
  fmc->pageManager.services.TakeCruiseAltitude(altitude);
}

void CPAGE02::SetVnavAltitude(int32_t altitude) {
  if (fmc) SetCruiseAltitude(altitude);
}

void CPAGE02::ApplyEntry() {
  const int key = Cdu()->block.lineKey;
  const bool page43 = Cdu()->currentPage == kPerfInitPage43;
  bool ignored = false;
  bool changed = false;
  switch (key) {
    case 1:
      changed = EnterGrossWeight(&ignored);
      break;
    case 2:
      changed = EnterFuel();
      break;
    case 3:
      changed = EnterZeroFuel();
      break;
    case 4:
      changed = EnterReserves();
      break;
    case 5:
      changed = EnterIndex();
      break;
    case 7:
      changed = EnterCruiseAltitude(page43);
      break;
    case 8:
      changed = EnterWind();
      break;
    case 9:
      changed = page43 ? EnterIsaDeviation() : EnterTemperature();
      break;
    case 10:
      changed = page43 ? EnterTemperature() : EnterTransition();
      break;
    case 11:
      changed = page43 && EnterTransition();
      break;
    default:
      break;
  }
  if (!ignored) {
    if (changed)
      Cdu()->ClearScratchpad();
    else
      Cdu()->PostFmcMessage(kPerfMsgInvalidEntry);
  }
  Bookkeeping();
}

void CPAGE02::Bookkeeping() {
  perfInitComplete = static_cast<uint8_t>(IsComplete());
  if (!perfInitModified && !perfInitCompletePrev && perfInitComplete) {
    perfInitModified = 1;
    if (FlightPlan* p = Plan(1)) p->changeWord2 = kChanged;
  }
  perfInitCompletePrev = perfInitComplete;
}

int CPAGE02::IsComplete() const {
  bool complete = Present(grossWeight) && Present(zeroFuelWeight) && Present(fuelReserve) &&
                  fuelQuantityScaled != 0.0f && Present(fuelQuantityScaled);
  if (Model(*fmc) == kModel30) complete = complete && perfIndexEntry != kPerfNoIndex;
  if (fmc->flightPhase < 7) complete = complete && cruiseAltitude != kPerfNoAltitude;
  return complete ? 1 : 0;
}

bool CPAGE02::EnterGrossWeight(bool* ignored) {
  if (fmc->options.WeightEntryLocked()) {
    *ignored = true;
    return false;
  }
  char first[kEntryText] = {}, second[kEntryText] = {};
  Cdu()->SplitSlashEntry(Cdu()->block.entryText, first, second);
  const bool pair = fmc->options.WeightPairOption() && second[0];
  double value = 0, pairValue = 0;
  // A part that is no number refuses the whole entry.
  if ((first[0] && !ReadNumber(first, &value)) || (pair && !ReadNumber(second, &pairValue))) return false;
  if (!first[0] && !pair) return false;
  if (first[0]) {
    SaveWeights();
    value = EntryWeight(value);
    if (value < fmc->options.weightLimitA / kWeightScale || value > fmc->options.weightLimitB / kWeightScale)
      return false;
    grossWeight = static_cast<float>(value);
    if (Present(fuelQuantityScaled)) zeroFuelWeight = grossWeight - fuelQuantityScaled;
    weightEntered = 1;
    MarkPerformanceChange();
  }
  if (pair) weightPairValue = static_cast<float>(pairValue);
  return true;
}

bool CPAGE02::EnterFuel() {
  const bool allowed =
      (fmc->in.onGround && fmc->options.FuelEntryOption()) || (!FuelSensed() && Model(*fmc) >= kModel60);
  if (!allowed) return false;
  float value;
  std::memcpy(&value, Cdu()->block.entryText, sizeof value);
  fuelQuantityScaled = static_cast<float>(EntryWeight(value));
  if (Present(zeroFuelWeight)) grossWeight = fuelQuantityScaled + zeroFuelWeight;
  fuelEntered = 1;
  weightEntered = 1;
  return true;
}

bool CPAGE02::EnterZeroFuel() {
  float value;
  std::memcpy(&value, Cdu()->block.entryText, sizeof value);
  SaveWeights();
  zeroFuelWeight = static_cast<float>(EntryWeight(value));
  if (Present(fuelQuantityScaled)) grossWeight = fuelQuantityScaled + zeroFuelWeight;
  weightEntered = 1;
  MarkPerformanceChange();
  return true;
}

bool CPAGE02::EnterReserves() {
  float value;
  std::memcpy(&value, Cdu()->block.entryText, sizeof value);
  SaveReserves();
  fuelReserve = static_cast<float>(EntryWeight(value));
  MarkPerformanceChange();
  return true;
}

bool CPAGE02::EnterIndex() {
  int32_t value;
  std::memcpy(&value, Cdu()->block.entryText, sizeof value);
  const int32_t variant = fmc->options.perfParamA;
  if (value > kPerfIndexLimit && std::find(std::begin(kWideIndexAirframes), std::end(kWideIndexAirframes),
                                           variant) == std::end(kWideIndexAirframes))
    return false;
  SaveReserves();
  perfIndexEntry = value;
  MarkPerformanceChange();
  return true;
}

bool CPAGE02::EnterCruiseAltitude(bool page43) {
  int32_t altitude = 0;
  if (!page43) {
    std::memcpy(&altitude, Cdu()->block.entryText, sizeof altitude);
  } else {
    const char* text = Cdu()->block.entryText;
    if (*text == '/') ++text;
    const int n = static_cast<int>(strnlen(text, kEntryText));
    if (n < kCruiseTextShortest || n > kCruiseTextLongest) return false;
    const bool level = text[0] == 'F' && text[1] == 'L';
    const char* digits = level ? text + 2 : text;
    for (const char* p = digits; *p; ++p)
      if (*p < '0' || *p > '9') return false;
    if (!*digits) return false;
    altitude = static_cast<int32_t>(std::strtol(digits, nullptr, 10));
    if (level || n == kCruiseTextShortest) altitude *= kCruiseHundreds;
    // The page-2 line's limits hold here too.
    if (altitude <= 0 || altitude > Cdu()->maxAltitude) return false;
  }
  SetCruiseAltitude(altitude);
  const int32_t maxAltitude = fmc->guidance.maxAltitude;
  if (maxAltitude != kPerfNoAltitude && maxAltitude < altitude) {
    char text[kEntryText];
    std::snprintf(text, sizeof text, kMaxAltitudeFormat, maxAltitude / 100);
    for (int i = 0; i < fmc->EngineCount(); ++i) {
      SMcdu& cdu = fmc->Engine(i);
      cdu.ClearFmcMessage(kPerfMsgMaxAltitude);
      cdu.SetMessageText(kPerfMsgMaxAltitude, text);
      cdu.PostFmcMessage(kPerfMsgMaxAltitude);
    }
  }
  CompleteTemperatures();
  MarkPerformanceChange();
  return true;
}

void CPAGE02::CompleteTemperatures() {
  const double isa = IsaCelsius(cruiseAltitude);
  if (cruiseIsaDeviationC == kPerfNoTemperature && cruiseTemperatureC != kPerfNoTemperature) {
    cruiseIsaDeviationC = static_cast<float>(cruiseTemperatureC - isa);
    cruiseIsaDeviationF = static_cast<float>(cruiseTemperatureF - FahrenheitFromCelsius(isa));
  }
  if (cruiseIsaDeviationC != kPerfNoTemperature) {
    double t = 0;
    IsaAtmosphere(cruiseAltitude, cruiseIsaDeviationC, &t, nullptr, nullptr, nullptr);
    cruiseTemperatureC = t;
    cruiseTemperatureF = static_cast<float>(FahrenheitFromCelsius(t));
  }
}

bool CPAGE02::EnterWind() {
  char direction[kEntryText] = {}, speed[kEntryText] = {};
  const char* text = Cdu()->block.entryText;
  if (!std::strchr(text, '/')) return false;
  Cdu()->SplitSlashEntry(text, direction, speed);
  constexpr long kMostDirection = 360, kMostSpeed = 999;
  int32_t d, s;
  if (!ReadWhole(direction, kMostDirection, &d) || !ReadWhole(speed, kMostSpeed, &s) || d < 0 || s < 0)
    return false;
  cruiseWind[0] = d;
  cruiseWind[1] = s;
  return true;
}

bool CPAGE02::EnterIsaDeviation() {
  if (fmc->options.FmcOptionA() || cruiseAltitude == kPerfNoAltitude) return false;
  int32_t n;
  bool fahrenheit;
  if (!ReadDegrees(Cdu()->block.entryText, &n, &fahrenheit)) return false;
  const double isaC = IsaCelsius(cruiseAltitude), isaF = FahrenheitFromCelsius(isaC);
  if (fahrenheit) {
    cruiseIsaDeviationF = static_cast<float>(n);
    cruiseTemperatureF = static_cast<float>(isaF + n);
    cruiseTemperatureC = CelsiusFromFahrenheit(cruiseTemperatureF);
    cruiseIsaDeviationC = static_cast<float>(cruiseTemperatureC - isaC);
  } else {
    cruiseIsaDeviationC = static_cast<float>(n);
    cruiseTemperatureC = isaC + n;
    cruiseTemperatureF = static_cast<float>(FahrenheitFromCelsius(cruiseTemperatureC));
    cruiseIsaDeviationF = static_cast<float>(cruiseTemperatureF - isaF);
  }
  return true;
}

bool CPAGE02::EnterTemperature() {
  if (cruiseAltitude == kPerfNoAltitude) return false;
  int32_t n;
  bool fahrenheit;
  if (!ReadDegrees(Cdu()->block.entryText, &n, &fahrenheit)) return false;
  if (fahrenheit) {
    cruiseTemperatureF = static_cast<float>(n);
    cruiseTemperatureC = CelsiusFromFahrenheit(n);
  } else {
    cruiseTemperatureC = n;
    cruiseTemperatureF = static_cast<float>(FahrenheitFromCelsius(n));
  }
  const double isaC = IsaCelsius(cruiseAltitude);
  cruiseIsaDeviationC = static_cast<float>(cruiseTemperatureC - isaC);
  cruiseIsaDeviationF = static_cast<float>(cruiseTemperatureF - FahrenheitFromCelsius(isaC));
  return true;
}

bool CPAGE02::EnterTransition() {
  float value;
  std::memcpy(&value, Cdu()->block.entryText, sizeof value);
  if (!std::isfinite(value) || value <= 0) return false;
  if (value < kShortTransitionEntry) value *= kShortTransitionFactor;
  fmc->pageValues.transitionAltitude = value;
  const FlightPlan* active = Plan(0);
  if (!active || active->origin.IsNull()) pageTransitionAltitude = value;
  transitionEntered = 1;
  for (int k : {0, 1, 2})
    if (FlightPlan* p = Plan(k)) p->changeWord3 = kChanged;
  SetLevelThreshold(value);
  Cdu()->ShowPage(kPerfInitPage);
  return true;
}

// --- DELETE ---

void CPAGE02::Delete() {
  const int key = Cdu()->block.lineKey;
  const bool page43 = Cdu()->currentPage == kPerfInitPage43;
  const int transitionKey = page43 ? 11 : 10;
  bool handled = true;
  if (key == 2) {
    fuelQuantityScaled = SensedFuel();
    fuelEntered = 0;
    weightEntered = 1;
  } else if (key == 4) {
    fuelReserve = 0.0f;
  } else if (key == 7 && cruiseAltitude != kPerfNoAltitude) {
    cruiseAltitude = kPerfNoAltitude;
    for (int k : {0, 1, 2})
      if (FlightPlan* p = Plan(k)) p->changeWord3 = kChanged;
  } else if (key == 8) {
    cruiseWind[0] = cruiseWind[1] = kPerfNoWind;
  } else if (key == 9 || (page43 && key == 10)) {
    cruiseIsaDeviationC = cruiseIsaDeviationF = kPerfNoTemperature;
    cruiseTemperatureC = cruiseTemperatureF = kPerfNoTemperature;
  } else if (key == transitionKey) {
    TakeTransitionFromSource();
    transitionEntered = 0;
    for (int k : {0, 1, 2})
      if (FlightPlan* p = Plan(k)) p->changeWord3 = kChanged;
    Cdu()->ShowPage(kPerfInitPage);
  } else {
    handled = false;
  }
  if (handled)
    Cdu()->ClearMessage10();
  else
    Cdu()->PostFmcMessage(kPerfMsgInvalidDelete);
}

// --- draw ---

void CPAGE02::FormatWeight(float value, char* out, int size) const {
  double shown = value;
  if (fmc->options.UnitsOption()) {
    const double steps = value * kWeightDisplayFactor / kWeightDisplayStep;
    shown = (steps < 0 ? -std::floor(-steps + 0.5) : std::floor(steps + 0.5)) * kWeightDisplayStep;
  }
  std::snprintf(out, static_cast<size_t>(size), "%.1f", shown);
}

void CPAGE02::DrawText(int tag, uint8_t variant, const char* text) {
  Cdu()->SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

void CPAGE02::DrawWeight(int tag, float value) {
  float shown = value;
  if (Present(value) && fmc->options.UnitsOption()) {
    char text[kEntryText];
    FormatWeight(value, text, sizeof text);
    shown = std::strtof(text, nullptr);
  }
  Cdu()->SetTag(tag, Present(value) ? 2 : 1, &shown, sizeof shown);
}

void CPAGE02::Draw() {
  SMcdu* cdu = Cdu();
  const FlightPlan* edited = EditedPlan();
  const bool modifiedRoute = edited && edited->status == 2;
  const bool pairOption = fmc->options.WeightPairOption();
  const uint8_t pairVariant = pairOption ? 2 : 3;

  cdu->SetTag(kPerfTagExecPrompt,
              !perfInitComplete || perfInitModified ? 0
              : modifiedRoute                       ? 3
                                                    : 2,
              nullptr, 0);
  cdu->SetTag(kPerfTagWeightLabel, pairVariant, nullptr, 0);

  char text[kEntryText * 2] = {}, pairText[kEntryText] = {};
  FormatWeight(weightPairValue, pairText, kEntryText);
  if (Present(grossWeight)) {
    if (Present(fuelQuantityScaled) && Present(zeroFuelWeight))
      grossWeight = fuelQuantityScaled + zeroFuelWeight;
    char weight[kEntryText];
    FormatWeight(grossWeight, weight, kEntryText);
    std::snprintf(text, sizeof text, pairOption ? "%s/%s" : "%s", weight, pairText);
    DrawText(kPerfTagGrossWeight, pairVariant, text);
  } else if (!Present(fuelQuantityScaled)) {
    cdu->SetTag(kPerfTagGrossWeight, 0, nullptr, 0);
  } else {
    if (fmc->options.WeightEntryLocked())
      text[0] = '\0';
    else if (pairOption)
      std::snprintf(text, sizeof text, "/%s", pairText);
    else
      TextCopy(text, kPerfEmptyWeightText);
    DrawText(kPerfTagGrossWeight, pairVariant, text);
  }

  const bool sensed = FuelSensed();
  if (!fmc->options.FuelEntryOption()) {
    if (!sensed && Model(*fmc) < kModel60) {
      cdu->SetTag(kPerfTagFuelEntry, 0, nullptr, 0);
    } else if (!sensed) {
      FormatWeight(fuelQuantityScaled, text, kEntryText);
      if (fuelEntered)
        DrawText(kPerfTagFuelEntry, 5, text);
      else
        cdu->SetTag(kPerfTagFuelEntry, 1, nullptr, 0);
    } else {
      FormatWeight(SensedFuel(), text, kEntryText);
      DrawText(kPerfTagFuelEntry, 5, text);
    }
    cdu->SetTag(kPerfTagFuel, 5, nullptr, 0);
  } else {
    if (!sensed) {
      cdu->SetTag(kPerfTagFuel, 0, nullptr, 0);
    } else {
      const float fuel = SensedFuel();
      cdu->SetTag(kPerfTagFuel, 2, &fuel, sizeof fuel);
    }
    if (fuelEntered == 1 && fmc->in.onGround)
      cdu->SetTag(kPerfTagFuelEntry, 2, &fuelQuantityScaled, sizeof fuelQuantityScaled);
    else
      cdu->SetTag(kPerfTagFuelEntry, fmc->in.onGround ? 1 : 0, nullptr, 0);
  }

  DrawWeight(kPerfTagZeroFuel, zeroFuelWeight);
  DrawWeight(kPerfTagReserves, fuelReserve);
  cdu->SetTag(kPerfTagIndex, perfIndexEntry == kPerfNoIndex ? 1 : 2, &perfIndexEntry, sizeof perfIndexEntry);
  cdu->SetTag(kPerfTagTitle, modifiedRoute ? 3 : 2, nullptr, 0);
  cdu->SetTag(kPerfTagCruiseAltitude, cruiseAltitude == kPerfNoAltitude ? 1 : 2, &cruiseAltitude,
              sizeof cruiseAltitude);
  maxAltitudeShown = fmc->guidance.perfAltitude;
  cdu->SetTag(kPerfTagMaxAltitude, maxAltitudeShown == kPerfNoAltitude ? 1 : 2, &maxAltitudeShown,
              sizeof maxAltitudeShown);
  if (cruiseWind[0] == kPerfNoWind && cruiseWind[1] == kPerfNoWind) {
    cdu->SetTag(kPerfTagWind, 1, nullptr, 0);
  } else {
    std::snprintf(text, sizeof text, "%03d'/%d", cruiseWind[0], cruiseWind[1]);
    DrawText(kPerfTagWind, 2, text);
  }

  // Fahrenheit, then Celsius.
  auto pairOfDegrees = [&](double f, double c) {
    char a[kTemperatureTextSize], b[kTemperatureTextSize];
    FormatTemperature(static_cast<float>(f), kUnitFahrenheit, a);
    FormatTemperature(static_cast<float>(c), kUnitCelsius, b);
    std::snprintf(text, sizeof text, "%s/%s", a, b);
  };
  if (!fmc->options.FmcOptionA()) {
    if (cruiseAltitude == kPerfNoAltitude) {
      cdu->SetTag(kPerfTagIsaDeviation, 0, nullptr, 0);
    } else if (cruiseIsaDeviationC == kPerfNoTemperature || cruiseIsaDeviationF == kPerfNoTemperature) {
      cdu->SetTag(kPerfTagIsaDeviation, 1, nullptr, 0);
    } else {
      pairOfDegrees(cruiseIsaDeviationF, cruiseIsaDeviationC);
      DrawText(kPerfTagIsaDeviation, 2, text);
    }
  }
  if (cruiseAltitude == kPerfNoAltitude) {
    cdu->SetTag(kPerfTagTemperature, 0, nullptr, 0);
  } else if (cruiseTemperatureC == kPerfNoTemperature || cruiseTemperatureF == kPerfNoTemperature) {
    cdu->SetTag(kPerfTagTemperature, 1, nullptr, 0);
  } else {
    pairOfDegrees(cruiseTemperatureF, cruiseTemperatureC);
    DrawText(kPerfTagTemperature, 2, text);
  }

  if (modifiedRoute) pageTransitionAltitude = fmc->pageValues.transitionAltitude;
  cdu->SetTag(kPerfTagTransition, pageTransitionAltitude == kPerfNoTransition ? 1 : 2,
              &pageTransitionAltitude, sizeof pageTransitionAltitude);
}
