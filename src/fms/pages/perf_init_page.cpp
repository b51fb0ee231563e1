// Pages 2 and 43: the performance initialisation entries, their draw, EXEC
// and erase, and the per-frame follow-up of the sensed fuel.
#include "fms/pages/perf_init_page.h"
#include "fms/page_constants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/cdu/cdu_texts.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/temperature_entry.h"
#include "lib/perf.h"
#include "ndb/store.h"

namespace {
// Also the size of the two halves SplitSlashEntry fills. Draw doubles it for the line that joins
// two weights with a slash.
constexpr int kEntryText = 26;  // an entry's text and its parts

// Callers compare this level by order as well as by equality, so the kModel constants act as
// thresholds.
int Model(const CSFMFMC& f) { return f.options.programLevel; }

// An exact comparison with the marker value. Arithmetic on a missing weight would lose the marker,
// so test both operands before adding or subtracting.
bool Present(float v) { return v != kPerfNoWeight; }

// A decimal number that is the whole text.
bool ReadNumber(const char* text, double* value) {
  if (!text || !*text) return false;
  bool digits = false;
  for (const char* p = text; *p; ++p) {
    // This filter keeps out forms that strtod would accept, such as exponents, hexadecimal, "inf",
    // "nan", leading blanks and a plus sign.
    if (*p >= '0' && *p <= '9')
      digits = true;
    else if (*p != '.' && *p != '-')
      return false;
  }
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  // The digit flag refuses "-" or "." alone, and the end test refuses a second point or an inner
  // minus: "1.2.3" stops at ".3". On failure *value is left as it was.
  if (!digits || *end != '\0' || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

// A whole number that is the whole text: an optional sign, then digits.
bool ReadWhole(const char* text, long limit, int32_t* value) {
  if (!text) return false;
  const char* p = text + (*text == '-' || *text == '+');
  // A sign alone is refused. Six digits at most keep strtol within range even where long has 32
  // bits.
  if (!*p || std::strlen(p) > 6) return false;
  for (const char* q = p; *q; ++q)
    if (*q < '0' || *q > '9') return false;
  const long v = std::strtol(text, nullptr, 10);
  // The limit is inclusive on both sides, so a caller that wants no negative numbers has to test
  // for them itself, as EnterWind does.
  if (v < -limit || v > limit) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

// The degrees of a cruise temperature or deviation: a whole number with the
// letter F anywhere in it for Fahrenheit, else Celsius (a trailing C allowed).
bool ReadDegrees(const char* entry, int32_t* value, bool* fahrenheit) {
  char text[kEntryText] = {};
  // Works on a copy, because the unit letter is cut out of the text in place.
  TextCopy(text, entry);
  char* f = std::strchr(text, kUnitFahrenheit);
  *fahrenheit = f != nullptr;
  // strlen(f) bytes cover the rest of the text and its terminating zero, so "12F" and "F12" both
  // become "12". A second F stays in and makes ReadWhole refuse the entry.
  if (f) std::memmove(f, f + 1, std::strlen(f));
  const size_t n = std::strlen(text);
  // The trailing C goes only when no F was found, so an entry with both letters, such as "12CF",
  // is refused.
  if (!*fahrenheit && n > 0 && text[n - 1] == kUnitCelsius) text[n - 1] = '\0';
  constexpr long kDegreesLimit = 999;
  return ReadWhole(text, kDegreesLimit, value);
}

// The standard temperature at an altitude, got by asking for a deviation of 0. Deviations and
// temperatures are converted into each other against this value.
double IsaCelsius(int32_t altitude) {
  double t = 0;
  IsaAtmosphere(altitude, 0, &t, nullptr, nullptr, nullptr);
  return t;
}

}  // namespace

// --- line keys ---

// Each entry line goes through ApplyEntry, each deletable line through
// Delete; the two pages differ from 3R on.
using PerfInit = CPAGE02;
// Positions in the table correspond to the key numbers that ApplyEntry and Delete switch on: 1L-6L
// are 1 to 6, 1R-6R are 7 to 12. 5R is empty on page 2, where the transition altitude sits on 4R.
constexpr PageKeyTable<CPAGE02> CPAGE02::kLineKeys = {
    page_keys::kPerfInit,
    {{.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},  // 1L-5L
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},
     {.onSelect = &PerfInit::EraseOrIndex},
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},  // 1R-4R
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},
     {},
     {.onSelect = &PerfInit::OpenLimits}}};
static_assert(FollowsPlan(CPAGE02::kLineKeys));
// Page 43 has the ISA deviation on 3R, which moves the temperature to 4R and the transition
// altitude to 5R. A change in this order must also be made in ApplyEntry and Delete.
constexpr PageKeyTable<CPAGE02> CPAGE02::kLineKeys43 = {
    page_keys::kPerfInit2,
    {{.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},  // 1L-5L
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},
     {.onSelect = &PerfInit::EraseOrIndex},
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},  // 1R-5R
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},
     {.onEntry = &PerfInit::ApplyEntry, .onDelete = &PerfInit::Delete},
     {.onSelect = &PerfInit::OpenLimits}}};
static_assert(FollowsPlan(CPAGE02::kLineKeys43));

// --- context ---

FlightPlan* CPAGE02::Plan(const PageContext& c, int k) const {
  // k is a position in planRefs and not a slot in plans: the reference stored there picks the
  // slot. The result can be null, so test it before use.
  return ResolveIndex(c.fmc.planSet.plans, kFplPlanCount, c.fmc.planSet.planRefs[k]);
}

FlightPlan* CPAGE02::EditedPlan(const PageContext& c) const {
  // Unlike Plan, this takes routeIndex as the slot itself, with no reference in between. An index
  // from kFplPlanCount up gives null.
  return c.state.routeIndex < kFplPlanCount ? &c.fmc.planSet.plans[c.state.routeIndex] : nullptr;
}

bool CPAGE02::FuelSensed(const PageContext& c) const {
  // The FMC marks missing fuel with kFmcNoWeight, in its own unscaled figures; the page uses
  // kPerfNoWeight.
  return c.fmc.fuelWeight != static_cast<float>(kFmcNoWeight);
}

float CPAGE02::SensedFuel(const PageContext& c) const {
  // Translates one marker into the other before scaling. Dividing the FMC's marker would give a
  // number that Present takes for a real weight.
  return FuelSensed(c) ? c.fmc.fuelWeight / static_cast<float>(kWeightScale) : kPerfNoWeight;
}

double CPAGE02::EntryWeight(const PageContext& c, double value) const {
  // The page holds its weights in one unit. With UnitsOption, entries are converted here on the
  // way in, and FormatWeight converts on the way out.
  return c.fmc.options.UnitsOption() ? value * kWeightEntryFactor : value;
}

float CPAGE02::SourceTransitionAltitude(const PageContext& c) const {
  // Plan 0 is asked before plan 1, so its origin decides when both airports have a value. The
  // option value serves when neither does.
  for (int k : {0, 1}) {
    const FlightPlan* p = Plan(c, k);
    if (const NdbAirport* origin = p ? NdbDatabase.Get(p->origin) : nullptr)
      // An airport without a transition altitude of its own keeps the default.
      if (origin->value3 > 0) return origin->value3;
  }
  return static_cast<float>(c.fmc.options.pageValueB);
}

void CPAGE02::SetLevelThreshold(const PageContext& c, float altitude) {
  // The threshold is one below the altitude, cut to a whole number: 18000 gives 17999.
  c.cdu.SetFlightLevelThreshold(static_cast<int32_t>(altitude - 1.0f));
}

// Sets the page's copy, the shared value and the CDU's threshold together. Draw shows the first,
// Exec and Erase work between the first two, so all three must agree when no entry is pending.
void CPAGE02::TakeTransitionFromSource(const PageContext& c) {
  pageTransitionAltitude = SourceTransitionAltitude(c);
  c.fmc.pageValues.transitionAltitude = pageTransitionAltitude;
  SetLevelThreshold(c, pageTransitionAltitude);
}

// --- events ---

void CPAGE02::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageReset:
      // The prompt tag is set in Reset alone, while the entries are set in Initialise, which can
      // also run by itself.
      Reset(c);
      Initialise(c);
      break;
    case kPageInitialise:
      Initialise(c);
      break;
    case kPageShown:
      Shown(c);
      break;
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey:
      if (c.cdu.block.functionNumber == kFunctionNextPage || c.cdu.block.functionNumber == kFunctionPrevPage)
        c.cdu.ShowPage(kSpeedLimitsPage);
      break;
    case kPageExec:
      Exec(c);
      break;
    case kPageErase:
      Erase(c);
      break;
    case kPagePerFrame:
      PerFrame(c);
      break;
    default:
      // Line keys arrive here. The table follows c.page, whereas ApplyEntry and Delete look at the
      // CDU's current page, so both must name the same page while a key is handled.
      DispatchLineKey(*this, c.page == kPerfInitPage43 ? kLineKeys43 : kLineKeys, event, c);
      break;
  }
}

void CPAGE02::Reset(const PageContext& c) {
  // The 6R prompt: the takeoff pages below program level 80, the thrust limits from it.
  const uint8_t variant = Model(c.fmc) >= kModel80 ? 3 : 2;
  // Both CDUs get the prompt, whichever one the context refers to, because Draw does not send this
  // tag again.
  c.fmc.leftCdu.SetTag(kPerfTagModelPrompt, variant, nullptr, 0);
  c.fmc.rightCdu.SetTag(kPerfTagModelPrompt, variant, nullptr, 0);
}

void CPAGE02::Initialise(const PageContext& c) {
  grossWeight = kPerfNoWeight;
  weightPairValue = static_cast<float>(c.fmc.options.perfDoubleB);
  // Fuel starts from the sensed value if there is one, and fuelEntered at 0 lets PerFrame keep it
  // up to date.
  fuelQuantityScaled = SensedFuel(c);
  zeroFuelWeight = fuelReserve = kPerfNoWeight;
  fuelEntered = 0;
  cruiseAltitude = kPerfNoAltitude;
  cruiseWind[0] = cruiseWind[1] = kPerfNoWind;
  cruiseIsaDeviationC = cruiseIsaDeviationF = kPerfNoTemperature;
  cruiseTemperatureC = cruiseTemperatureF = kPerfNoTemperature;
  TakeTransitionFromSource(c);
  transitionEntered = 0;
  perfInitComplete = perfInitExecuted = 0;
  perfIndexEntry = kPerfNoIndex;
  // The active copies are taken after the entries are blanked, so an Erase before the first entry
  // brings back blanks and not old figures.
  grossWeightActive = grossWeight;
  zeroFuelWeightActive = zeroFuelWeight;
  fuelReserveActive = fuelReserve;
  perfIndexEntryActive = perfIndexEntry;
  // A negative value means that the timer is not running; PerFrame starts it at 0.
  fuelHoldTimer = -1.0f;
}

void CPAGE02::Shown(const PageContext& c) {
  // Page 2 belongs to FmcOptionA. Without that option the CDU is sent on to page 43.
  if (c.cdu.currentPage == kPerfInitPage && !c.fmc.options.FmcOptionA()) c.cdu.ShowPage(kPerfInitPage43);
  // Until the pilot enters a transition altitude, it is read again each time the page is shown, so
  // a new origin airport takes effect.
  if (!transitionEntered) TakeTransitionFromSource(c);
}

// 6L has two uses. With a modification pending it erases, and the event goes to all pages so that
// they drop their edits together; otherwise it opens the index.
void CPAGE02::EraseOrIndex(const PageContext& c, int) {
  if (c.fmc.pageManager.execModified)
    c.fmc.pageManager.Dispatch(kAllPages, kPageErase);
  else
    c.cdu.ShowPage(kIndexPage);
}

// The takeoff pages below program level 80, the thrust limits from it.
void CPAGE02::OpenLimits(const PageContext& c, int) {
  const int model = Model(c.fmc);
  // Below kModel65 kTakeoffRef3Page opens, from there up to kModel80 kTakeoffRefPage. From
  // kModel80 on, being on the ground or not makes the choice.
  if (model < kModel80)
    c.cdu.ShowPage(model >= kModel65 ? kTakeoffRefPage : kTakeoffRef3Page);
  else
    c.cdu.ShowPage(c.fmc.in.onGround ? kTakeoffThrustLimitPage : kThrustLimitPage);
}

void CPAGE02::Exec(const PageContext& c) {
  const FlightPlan* active = Plan(c, 0);
  // With an active origin, the pending transition altitude becomes the page's executed one here.
  // Without an origin nothing is pending, as EnterTransition has then set the page's copy at once.
  if (active && !active->origin.IsNull()) {
    pageTransitionAltitude =
        transitionEntered ? c.fmc.pageValues.transitionAltitude : SourceTransitionAltitude(c);
    SetLevelThreshold(c, pageTransitionAltitude);
  }
  // The executed values become the copies that a later Erase restores.
  perfIndexEntryActive = perfIndexEntry;
  fuelReserveActive = fuelReserve;
  zeroFuelWeightActive = zeroFuelWeight;
  grossWeightActive = grossWeight;
  // perfInitModified is raised by Bookkeeping when the entries become complete. Executing consumes
  // it, and from then on MarkPerformanceChange reports edits to the plans.
  if (perfInitModified) {
    perfInitExecuted = 1;
    perfInitModified = 0;
    for (int k : {1, 0})
      if (FlightPlan* p = Plan(c, k)) p->changeWord2 = kChanged;
  }
}

void CPAGE02::Erase(const PageContext& c) {
  // The cruise page's active copy holds the executed cruise altitude; without
  // the cruise page the entry stands.
  const int32_t active = c.services.ActiveCruiseAltitude();
  if (active != kPageNoAltitude) cruiseAltitude = active;
  // The page's copy still holds the value from before the entry, so it overwrites the pending one
  // in the shared values.
  c.fmc.pageValues.transitionAltitude = pageTransitionAltitude;
  grossWeight = grossWeightActive;
  zeroFuelWeight = zeroFuelWeightActive;
  fuelReserve = fuelReserveActive;
  perfIndexEntry = perfIndexEntryActive;
  SetLevelThreshold(c, pageTransitionAltitude);
  // A completion that was not yet executed is withdrawn; one already executed keeps its flag.
  if (perfInitModified) perfInitModified = perfInitExecuted = 0;
}

void CPAGE02::PerFrame(const PageContext& c) {
  // An altitude from vertical guidance takes the same path as a pilot's entry, through
  // SetCruiseAltitude, so the services receive it too. The cruise level message no longer applies
  // and is cleared.
  if (c.fmc.verticalGuidance->CruiseAltitudeRequest()) {
    SetCruiseAltitude(c.services, static_cast<int32_t>(c.fmc.verticalGuidance->CruiseAltitude()));
    for (int k : {0, 1, 2})
      if (FlightPlan* p = Plan(c, k)) p->changeWord2 = kChanged;
    c.fmc.leftCdu.ClearFmcMessage(kPerfMsgCruiseLevel);
    if (c.fmc.options.dualCdu) c.fmc.rightCdu.ClearFmcMessage(kPerfMsgCruiseLevel);
  }
  const bool sensed = FuelSensed(c);
  // Sensed fuel replaces the page's fuel each frame unless a pilot's entry stands, marked by
  // fuelEntered being 1.
  if (fuelEntered != 1 && sensed) {
    fuelEntered = 0;
    fuelQuantityScaled = SensedFuel(c);
  }
  if (!sensed && fuelEntered != 1) {
    grossWeight = fuelQuantityScaled = kPerfNoWeight;
  } else {
    // Gross weight is a sum rebuilt each frame: fuel 20.0 and zero fuel weight 120.0 give 140.0,
    // and at 19.5 of fuel it is 139.5. If either part is missing it goes blank, so a gross weight
    // cannot last on its own.
    grossWeight = Present(fuelQuantityScaled) && Present(zeroFuelWeight) ? fuelQuantityScaled + zeroFuelWeight
                                                                         : kPerfNoWeight;
  }
  // A pilot's fuel without sensed fuel is held for a limited time. The first such frame sets the
  // timer to 0, later ones add the frame time, and at kFuelHoldTime the entry is dropped. Gross
  // weight was summed above, so it goes blank one frame later.
  if (!sensed && fuelEntered == 1) {
    fuelHoldTimer = fuelHoldTimer < 0 ? 0.0f : fuelHoldTimer + c.fmc.frameTime;
    if (fuelHoldTimer >= kFuelHoldTime) {
      fuelEntered = 0;
      fuelQuantityScaled = kPerfNoWeight;
    }
  } else {
    fuelHoldTimer = -1.0f;
  }
  // After a restored snapshot the shared value leads, and the page's copy and the threshold are
  // brought into line with it.
  if (c.fmc.in.snapRestored) {
    pageTransitionAltitude = c.fmc.pageValues.transitionAltitude;
    SetLevelThreshold(c, pageTransitionAltitude);
  }
  // The entry methods raise this flag and it is lowered here, so it lasts until the next per-frame
  // pass.
  weightEntered = 0;
  // The FMC's weight follows the pilot's while the page has one.
  c.fmc.weightEntry.entered = Present(grossWeight) ? 1 : 0;
  // Without a gross weight the FMC keeps the last weight it was given, with the entered flag at 0.
  if (Present(grossWeight)) c.fmc.weightEntry.weight = grossWeight;
}

// --- entries ---

void CPAGE02::SaveWeights(const PageContext& c) {
  // Keeps the present weights as the ones Erase restores, so call it before changing them. While a
  // plan has status 2 the copies stay as they are; otherwise a second edit would overwrite the
  // restore point with the first edit's result.
  for (int k : {0, 1, 2})
    if (const FlightPlan* p = Plan(c, k); p && p->status == 2) return;
  grossWeightActive = grossWeight;
  zeroFuelWeightActive = zeroFuelWeight;
}

// The same rule as SaveWeights, for the reserves and the index: call it before the change, and it
// does nothing while a plan has status 2.
void CPAGE02::SaveReserves(const PageContext& c) {
  for (int k : {0, 1, 2})
    if (const FlightPlan* p = Plan(c, k); p && p->status == 2) return;
  fuelReserveActive = fuelReserve;
  perfIndexEntryActive = perfIndexEntry;
}

// Before the performance data has been executed there is nothing to report as changed, so the
// plans are left alone.
void CPAGE02::MarkPerformanceChange(const PageContext& c) {
  if (!perfInitExecuted) return;
  for (int k : {0, 1, 2})
    if (FlightPlan* p = Plan(c, k)) p->changeWord3 = kChanged;
}

// Sets the page's altitude and passes it to the services in one step. Erase reads the executed
// altitude back from the services, so an altitude set on the page alone would be unknown there.
void CPAGE02::SetCruiseAltitude(const CduPageServices& services, int32_t altitude) {
  cruiseAltitude = altitude;
  services.TakeCruiseAltitude(altitude);
}

void CPAGE02::ApplyEntry(const PageContext& c, int key) {
  const bool page43 = c.cdu.currentPage == kPerfInitPage43;
  // An ignored entry gets no answer at all: the scratchpad keeps its text and no message appears.
  // This happens for a locked gross weight.
  bool ignored = false;
  bool changed = false;
  switch (key) {
    case 1:
      changed = EnterGrossWeight(c, &ignored);
      break;
    case 2:
      changed = EnterFuel(c);
      break;
    case 3:
      changed = EnterZeroFuel(c);
      break;
    case 4:
      changed = EnterReserves(c);
      break;
    case 5:
      changed = EnterIndex(c);
      break;
    // Key 7 is 1R; there is no case for 6, as 6L takes no entry. From key 9 on the meaning depends
    // on the page.
    case 7:
      changed = EnterCruiseAltitude(c, page43);
      break;
    case 8:
      changed = EnterWind(c);
      break;
    case 9:
      changed = page43 ? EnterIsaDeviation(c) : EnterTemperature(c);
      break;
    case 10:
      changed = page43 ? EnterTemperature(c) : EnterTransition(c);
      break;
    case 11:
      changed = page43 && EnterTransition(c);
      break;
    default:
      break;
  }
  if (!ignored) {
    if (changed)
      c.cdu.ClearScratchpad();
    else
      c.cdu.PostFmcMessage(kPerfMsgInvalidEntry);
  }
  // Runs after refused entries as well, since completeness is worked out afresh from the fields.
  Bookkeeping(c);
}

// Acts on the step from incomplete to complete. perfInitCompletePrev remembers the last result, so
// further entries on a complete page do not raise perfInitModified again; losing an item and
// filling it in again does.
void CPAGE02::Bookkeeping(const PageContext& c) {
  perfInitComplete = static_cast<uint8_t>(IsComplete(c));
  if (!perfInitModified && !perfInitCompletePrev && perfInitComplete) {
    perfInitModified = 1;
    if (FlightPlan* p = Plan(c, 1)) p->changeWord2 = kChanged;
  }
  perfInitCompletePrev = perfInitComplete;
}

int CPAGE02::IsComplete(const PageContext& c) const {
  // Zero fuel counts as not filled in, although zero reserves are accepted.
  bool complete = Present(grossWeight) && Present(zeroFuelWeight) && Present(fuelReserve) &&
                  fuelQuantityScaled != 0.0f && Present(fuelQuantityScaled);
  // The index is required at kModel30 alone, and the cruise altitude while the flight phase is
  // below 7.
  if (Model(c.fmc) == kModel30) complete = complete && perfIndexEntry != kPerfNoIndex;
  if (c.fmc.flightPhase < 7) complete = complete && cruiseAltitude != kPerfNoAltitude;
  return complete ? 1 : 0;
}

bool CPAGE02::EnterGrossWeight(const PageContext& c, bool* ignored) {
  // A locked line is reported as ignored, which keeps ApplyEntry from posting the invalid entry
  // message.
  if (c.fmc.options.WeightEntryLocked()) {
    *ignored = true;
    return false;
  }
  char first[kEntryText] = {}, second[kEntryText] = {};
  c.cdu.SplitSlashEntry(c.cdu.block.entryText, first, second);
  // The part after the slash counts only with WeightPairOption. "140.5/25" then sets both values
  // and "/25" the second alone.
  const bool pair = c.fmc.options.WeightPairOption() && second[0];
  double value = 0, pairValue = 0;
  // A part that is no number refuses the whole entry.
  if ((first[0] && !ReadNumber(first, &value)) || (pair && !ReadNumber(second, &pairValue))) return false;
  if (!first[0] && !pair) return false;
  if (first[0]) {
    SaveWeights(c);
    value = EntryWeight(c, value);
    // The limits are scaled down to the page's figures, so the entry must already have been
    // converted by EntryWeight.
    if (value < c.fmc.options.weightLimitA / kWeightScale ||
        value > c.fmc.options.weightLimitB / kWeightScale)
      return false;
    grossWeight = static_cast<float>(value);
    // The entry is carried back into the zero fuel weight: gross 140.0 with fuel 20.0 gives 120.0.
    // Without this PerFrame would sum the old parts and undo the entry.
    if (Present(fuelQuantityScaled)) zeroFuelWeight = grossWeight - fuelQuantityScaled;
    weightEntered = 1;
    MarkPerformanceChange(c);
  }
  // Stored last, so a gross weight outside its limits leaves the pair value untouched as well.
  if (pair) weightPairValue = static_cast<float>(pairValue);
  return true;
}

bool CPAGE02::TakeApproachWeight(const PageContext& c, double weight) {
  // The weight is taken in the page's own unit and gets no EntryWeight conversion.
  if (weight < c.fmc.options.weightLimitA / kWeightScale ||
      weight > c.fmc.options.weightLimitB / kWeightScale)
    return false;
  // Just the zero fuel weight is changed; PerFrame builds the new gross weight from it. Without a
  // fuel figure nothing is stored, yet the result is still true. Bookkeeping is called here
  // because this path does not go through ApplyEntry.
  if (Present(fuelQuantityScaled)) {
    SaveWeights(c);
    zeroFuelWeight = static_cast<float>(weight) - fuelQuantityScaled;
    MarkPerformanceChange(c);
    Bookkeeping(c);
  }
  return true;
}

bool CPAGE02::EnterFuel(const PageContext& c) {
  // Two ways to be allowed: on the ground with FuelEntryOption, or with no sensed fuel from
  // kModel60 up. Draw offers the line on similar terms, so change them together.
  const bool allowed =
      (c.fmc.in.onGround && c.fmc.options.FuelEntryOption()) || (!FuelSensed(c) && Model(c.fmc) >= kModel60);
  if (!allowed) return false;
  float value;
  // For this line the entry buffer holds the bytes of a float and not text. memcpy reads them
  // without alignment or aliasing trouble.
  std::memcpy(&value, c.cdu.block.entryText, sizeof value);
  fuelQuantityScaled = static_cast<float>(EntryWeight(c, value));
  if (Present(zeroFuelWeight)) grossWeight = fuelQuantityScaled + zeroFuelWeight;
  // Stops PerFrame from replacing the entry with sensed fuel.
  fuelEntered = 1;
  weightEntered = 1;
  return true;
}

bool CPAGE02::EnterZeroFuel(const PageContext& c) {
  float value;
  std::memcpy(&value, c.cdu.block.entryText, sizeof value);
  // Must come before the assignment, so that Erase can bring back the weight that was there.
  SaveWeights(c);
  zeroFuelWeight = static_cast<float>(EntryWeight(c, value));
  // Gross weight follows at once, so that the completeness check in Bookkeeping sees it without
  // waiting for PerFrame.
  if (Present(fuelQuantityScaled)) grossWeight = fuelQuantityScaled + zeroFuelWeight;
  weightEntered = 1;
  MarkPerformanceChange(c);
  return true;
}

bool CPAGE02::EnterReserves(const PageContext& c) {
  float value;
  std::memcpy(&value, c.cdu.block.entryText, sizeof value);
  // Saved ahead of the change, for Erase.
  SaveReserves(c);
  fuelReserve = static_cast<float>(EntryWeight(c, value));
  MarkPerformanceChange(c);
  return true;
}

bool CPAGE02::EnterIndex(const PageContext& c) {
  // This entry arrives as the bytes of a 32-bit integer, not as a float or text.
  int32_t value;
  std::memcpy(&value, c.cdu.block.entryText, sizeof value);
  const int32_t variant = c.fmc.options.perfParamA;
  // Values above kPerfIndexLimit are accepted only for the airframes listed in
  // kWideIndexAirframes.
  if (value > kPerfIndexLimit && std::find(std::begin(kWideIndexAirframes), std::end(kWideIndexAirframes),
                                           variant) == std::end(kWideIndexAirframes))
    return false;
  SaveReserves(c);
  perfIndexEntry = value;
  MarkPerformanceChange(c);
  return true;
}

bool CPAGE02::EnterCruiseAltitude(const PageContext& c, bool page43) {
  int32_t altitude = 0;
  // Page 2 hands over the altitude as a binary integer, page 43 as text that is parsed and checked
  // here.
  if (!page43) {
    std::memcpy(&altitude, c.cdu.block.entryText, sizeof altitude);
  } else {
    const char* text = c.cdu.block.entryText;
    // A leading slash is dropped before the length is measured, so it does not count towards the
    // limits.
    if (*text == '/') ++text;
    const int n = static_cast<int>(strnlen(text, kEntryText));
    if (n < kCruiseTextShortest || n > kCruiseTextLongest) return false;
    const bool level = text[0] == 'F' && text[1] == 'L';
    const char* digits = level ? text + 2 : text;
    // With digits alone let through, strtol cannot meet a sign or a blank. The test after the loop
    // refuses "FL" with nothing behind it.
    for (const char* p = digits; *p; ++p)
      if (*p < '0' || *p > '9') return false;
    if (!*digits) return false;
    altitude = static_cast<int32_t>(std::strtol(digits, nullptr, 10));
    // Hundreds are meant by the FL prefix or by a text of the shortest length. "FL350" is read as
    // 350 and multiplied by kCruiseHundreds.
    if (level || n == kCruiseTextShortest) altitude *= kCruiseHundreds;
    // The page-2 line's limits hold here too.
    if (altitude <= 0 || altitude > c.cdu.maxAltitude) return false;
  }
  // The altitude must be stored first, because CompleteTemperatures reads it from the field.
  SetCruiseAltitude(c.services, altitude);
  AdviseAboveMaxAltitude(c, altitude);
  CompleteTemperatures();
  MarkPerformanceChange(c);
  return true;
}

// An advisory only: the entry has already been accepted. An altitude equal to the maximum, or an
// unknown maximum, gives no message.
void AdviseAboveMaxAltitude(const PageContext& c, int32_t altitude) {
  const int32_t maxAltitude = c.fmc.performance->MaxAltitude();
  if (maxAltitude == kPerfNoAltitude || altitude <= maxAltitude) return;
  char text[kEntryText];
  // The message shows hundreds, rounded down: 35790 appears as 357.
  std::snprintf(text, sizeof text, kMaxAltitudeFormat, maxAltitude / 100);
  for (int i = 0; i < c.fmc.EngineCount(); ++i) {
    SMcdu& cdu = c.fmc.Engine(i);
    // Clear, set the text, then post, on each CDU, so that a message from an earlier entry does
    // not stay up with its old figure.
    cdu.ClearFmcMessage(kPerfMsgMaxAltitude);
    cdu.SetMessageText(kPerfMsgMaxAltitude, text);
    cdu.PostFmcMessage(kPerfMsgMaxAltitude);
  }
}

void CPAGE02::CompleteTemperatures() {
  // Needs a valid cruiseAltitude; call it only after one is stored.
  const double isa = IsaCelsius(cruiseAltitude);
  if (cruiseIsaDeviationC == kPerfNoTemperature && cruiseTemperatureC != kPerfNoTemperature) {
    cruiseIsaDeviationC = static_cast<float>(cruiseTemperatureC - isa);
    // The difference of two Fahrenheit temperatures, in which the offset of 32 cancels out: 10
    // degrees Celsius of deviation become 18, not 50.
    cruiseIsaDeviationF = static_cast<float>(cruiseTemperatureF - FahrenheitFromCelsius(isa));
  }
  // Once a deviation is known it is kept and the temperature follows the altitude. With a
  // deviation of 10, a standard temperature going from -50 to -40 moves the cruise temperature
  // from -40 to -30.
  if (cruiseIsaDeviationC != kPerfNoTemperature) {
    double t = 0;
    IsaAtmosphere(cruiseAltitude, cruiseIsaDeviationC, &t, nullptr, nullptr, nullptr);
    cruiseTemperatureC = t;
    cruiseTemperatureF = static_cast<float>(FahrenheitFromCelsius(t));
  }
}

bool CPAGE02::EnterWind(const PageContext& c) {
  char direction[kEntryText] = {}, speed[kEntryText] = {};
  const char* text = c.cdu.block.entryText;
  // Both parts are needed: without a slash the entry is refused here, and an empty part is refused
  // by ReadWhole.
  if (!std::strchr(text, '/')) return false;
  c.cdu.SplitSlashEntry(text, direction, speed);
  constexpr long kMostDirection = 360, kMostSpeed = 999;
  int32_t d, s;
  // ReadWhole allows negative numbers down to the limit, hence the extra tests. Both values are
  // checked before either is stored, so a bad speed does not leave a new direction behind.
  if (!ReadWhole(direction, kMostDirection, &d) || !ReadWhole(speed, kMostSpeed, &s) || d < 0 || s < 0)
    return false;
  cruiseWind[0] = d;
  cruiseWind[1] = s;
  return true;
}

bool CPAGE02::EnterIsaDeviation(const PageContext& c) {
  // A deviation has no meaning without an altitude to take the standard temperature from.
  if (c.fmc.options.FmcOptionA() || cruiseAltitude == kPerfNoAltitude) return false;
  int32_t n;
  bool fahrenheit;
  if (!ReadDegrees(c.cdu.block.entryText, &n, &fahrenheit)) return false;
  const double isaC = IsaCelsius(cruiseAltitude), isaF = FahrenheitFromCelsius(isaC);
  if (fahrenheit) {
    // The typed figure is kept exactly in its own unit and the other three are derived. With a
    // standard of -50 C, which is -58 F, "18F" gives -40 F, then -40 C, then a deviation of 10 C.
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

bool CPAGE02::EnterTemperature(const PageContext& c) {
  // The altitude is needed because the deviation is worked out along with the temperature.
  if (cruiseAltitude == kPerfNoAltitude) return false;
  int32_t n;
  bool fahrenheit;
  if (!ReadDegrees(c.cdu.block.entryText, &n, &fahrenheit)) return false;
  if (fahrenheit) {
    cruiseTemperatureF = static_cast<float>(n);
    cruiseTemperatureC = CelsiusFromFahrenheit(n);
  } else {
    cruiseTemperatureC = n;
    cruiseTemperatureF = static_cast<float>(FahrenheitFromCelsius(n));
  }
  const double isaC = IsaCelsius(cruiseAltitude);
  // Both deviations are set with the temperature, so a later altitude change can keep them. At a
  // standard of -50 C, an entry of "-40" gives 10 C and 18 F.
  cruiseIsaDeviationC = static_cast<float>(cruiseTemperatureC - isaC);
  cruiseIsaDeviationF = static_cast<float>(cruiseTemperatureF - FahrenheitFromCelsius(isaC));
  return true;
}

bool CPAGE02::EnterTransition(const PageContext& c) {
  float value;
  std::memcpy(&value, c.cdu.block.entryText, sizeof value);
  if (!std::isfinite(value) || value <= 0) return false;
  // Short entries are scaled up; a value equal to kShortTransitionEntry is taken as it stands.
  if (value < kShortTransitionEntry) value *= kShortTransitionFactor;
  c.fmc.pageValues.transitionAltitude = value;
  const FlightPlan* active = Plan(c, 0);
  // With an active origin the page's copy keeps the executed altitude until Exec, which is what
  // Erase restores. Without one the entry takes effect immediately.
  if (!active || active->origin.IsNull()) pageTransitionAltitude = value;
  transitionEntered = 1;
  for (int k : {0, 1, 2})
    if (FlightPlan* p = Plan(c, k)) p->changeWord3 = kChanged;
  // The threshold changes before Exec; Erase sets it back from the page's copy.
  SetLevelThreshold(c, value);
  // Names page 2 even when the entry came from page 43; Shown sends a CDU on page 2 to page 43
  // when FmcOptionA is off.
  c.cdu.ShowPage(kPerfInitPage);
  return true;
}

// --- DELETE ---

void CPAGE02::Delete(const PageContext& c, int key) {
  const bool page43 = c.cdu.currentPage == kPerfInitPage43;
  const int transitionKey = page43 ? 11 : 10;
  bool handled = true;
  if (key == 2) {
    // Deleting fuel returns to the sensed figure, or to no weight if nothing is sensed.
    fuelQuantityScaled = SensedFuel(c);
    fuelEntered = 0;
    weightEntered = 1;
  } else if (key == 4) {
    // Deleted reserves become zero and not missing, so they still count as filled in for
    // IsComplete and are drawn as a figure.
    fuelReserve = 0.0f;
  } else if (key == 7 && cruiseAltitude != kPerfNoAltitude) {
    cruiseAltitude = kPerfNoAltitude;
    for (int k : {0, 1, 2})
      if (FlightPlan* p = Plan(c, k)) p->changeWord3 = kChanged;
  } else if (key == 8) {
    cruiseWind[0] = cruiseWind[1] = kPerfNoWind;
  } else if (key == 9 || (page43 && key == 10)) {
    // The deviation and the temperature describe one condition, so deleting either line clears
    // both. Keeping one would let CompleteTemperatures bring the other back.
    cruiseIsaDeviationC = cruiseIsaDeviationF = kPerfNoTemperature;
    cruiseTemperatureC = cruiseTemperatureF = kPerfNoTemperature;
  } else if (key == transitionKey) {
    TakeTransitionFromSource(c);
    transitionEntered = 0;
    for (int k : {0, 1, 2})
      if (FlightPlan* p = Plan(c, k)) p->changeWord3 = kChanged;
    c.cdu.ShowPage(kPerfInitPage);
  } else {
    // Gross weight, zero fuel weight and index (keys 1, 3 and 5) end here, as does an already
    // blank cruise altitude: they answer with the invalid delete message.
    handled = false;
  }
  if (handled)
    c.cdu.ClearMessage10();
  else
    c.cdu.PostFmcMessage(kPerfMsgInvalidDelete);
}

// --- draw ---

void CPAGE02::FormatWeight(const PageContext& c, float value, char* out, int size) const {
  double shown = value;
  if (c.fmc.options.UnitsOption()) {
    const double steps = value * kWeightDisplayFactor / kWeightDisplayStep;
    // Rounds to the nearest display step, halves away from zero: 2.5 steps become 3 and -2.5
    // become -3.
    shown = (steps < 0 ? -std::floor(-steps + 0.5) : std::floor(steps + 0.5)) * kWeightDisplayStep;
  }
  std::snprintf(out, static_cast<size_t>(size), "%.1f", shown);
}

void CPAGE02::DrawText(const PageContext& c, int tag, uint8_t variant, const char* text) {
  c.cdu.SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

void CPAGE02::DrawWeight(const PageContext& c, int tag, float value) {
  float shown = value;
  if (Present(value) && c.fmc.options.UnitsOption()) {
    char text[kEntryText];
    FormatWeight(c, value, text, sizeof text);
    // The value goes through the text form and back, so this line shows the same rounding as the
    // gross weight, which is sent as text.
    shown = std::strtof(text, nullptr);
  }
  c.cdu.SetTag(tag, Present(value) ? 2 : 1, &shown, sizeof shown);
}

// Besides sending tags, drawing updates fields: the gross weight, the maximum altitude shown and,
// with a modified route, the transition altitude.
void CPAGE02::Draw(const PageContext& c) {
  SMcdu* cdu = &c.cdu;
  const FlightPlan* edited = EditedPlan(c);
  const bool modifiedRoute = edited && edited->status == 2;
  const bool pairOption = c.fmc.options.WeightPairOption();
  const uint8_t pairVariant = pairOption ? 2 : 3;

  // Variant 0 stands while data is missing or waits for EXEC; after that 3 goes with a modified
  // route and 2 with an unmodified one.
  cdu->SetTag(kPerfTagExecPrompt,
              !perfInitComplete || perfInitModified ? 0
              : modifiedRoute                       ? 3
                                                    : 2,
              nullptr, 0);
  cdu->SetTag(kPerfTagWeightLabel, pairVariant, nullptr, 0);

  char text[kEntryText * 2] = {}, pairText[kEntryText] = {};
  // Prepared once, since the pair value is shown both beside a gross weight and alone behind a
  // slash.
  FormatWeight(c, weightPairValue, pairText, kEntryText);
  if (Present(grossWeight)) {
    if (Present(fuelQuantityScaled) && Present(zeroFuelWeight))
      grossWeight = fuelQuantityScaled + zeroFuelWeight;
    char weight[kEntryText];
    FormatWeight(c, grossWeight, weight, kEntryText);
    std::snprintf(text, sizeof text, pairOption ? "%s/%s" : "%s", weight, pairText);
    DrawText(c, kPerfTagGrossWeight, pairVariant, text);
  } else if (!Present(fuelQuantityScaled)) {
    cdu->SetTag(kPerfTagGrossWeight, 0, nullptr, 0);
  } else {
    // Fuel is known but gross weight is not, so the line invites an entry: nothing if locked, the
    // pair value behind a slash with the option, otherwise the empty form.
    if (c.fmc.options.WeightEntryLocked())
      text[0] = '\0';
    else if (pairOption)
      std::snprintf(text, sizeof text, "/%s", pairText);
    else
      TextCopy(text, kPerfEmptyWeightText);
    DrawText(c, kPerfTagGrossWeight, pairVariant, text);
  }

  const bool sensed = FuelSensed(c);
  if (!c.fmc.options.FuelEntryOption()) {
    // This is the case in which EnterFuel would refuse an entry, so the line is not offered.
    if (!sensed && Model(c.fmc) < kModel60) {
      cdu->SetTag(kPerfTagFuelEntry, 0, nullptr, 0);
    } else if (!sensed) {
      FormatWeight(c, fuelQuantityScaled, text, kEntryText);
      if (fuelEntered)
        DrawText(c, kPerfTagFuelEntry, 5, text);
      else
        cdu->SetTag(kPerfTagFuelEntry, 1, nullptr, 0);
    } else {
      FormatWeight(c, SensedFuel(c), text, kEntryText);
      DrawText(c, kPerfTagFuelEntry, 5, text);
    }
    cdu->SetTag(kPerfTagFuel, 5, nullptr, 0);
  } else {
    // With FuelEntryOption the two figures are kept apart: sensed fuel goes to one tag, and the
    // pilot's fuel to the entry tag while on the ground.
    if (!sensed) {
      cdu->SetTag(kPerfTagFuel, 0, nullptr, 0);
    } else {
      const float fuel = SensedFuel(c);
      cdu->SetTag(kPerfTagFuel, 2, &fuel, sizeof fuel);
    }
    if (fuelEntered == 1 && c.fmc.in.onGround)
      cdu->SetTag(kPerfTagFuelEntry, 2, &fuelQuantityScaled, sizeof fuelQuantityScaled);
    else
      cdu->SetTag(kPerfTagFuelEntry, c.fmc.in.onGround ? 1 : 0, nullptr, 0);
  }

  DrawWeight(c, kPerfTagZeroFuel, zeroFuelWeight);
  DrawWeight(c, kPerfTagReserves, fuelReserve);
  cdu->SetTag(kPerfTagIndex, perfIndexEntry == kPerfNoIndex ? 1 : 2, &perfIndexEntry, sizeof perfIndexEntry);
  cdu->SetTag(kPerfTagTitle, modifiedRoute ? 3 : 2, nullptr, 0);
  cdu->SetTag(kPerfTagCruiseAltitude, cruiseAltitude == kPerfNoAltitude ? 1 : 2, &cruiseAltitude,
              sizeof cruiseAltitude);
  maxAltitudeShown = c.fmc.performance->PerfAltitude();
  cdu->SetTag(kPerfTagMaxAltitude, maxAltitudeShown == kPerfNoAltitude ? 1 : 2, &maxAltitudeShown,
              sizeof maxAltitudeShown);
  if (cruiseWind[0] == kPerfNoWind && cruiseWind[1] == kPerfNoWind) {
    cdu->SetTag(kPerfTagWind, 1, nullptr, 0);
  } else {
    // The direction is padded to three digits and the speed is not: 5 and 20 give "005'/20".
    std::snprintf(text, sizeof text, "%03d'/%d", cruiseWind[0], cruiseWind[1]);
    DrawText(c, kPerfTagWind, 2, text);
  }

  // Fahrenheit, then Celsius.
  auto pairOfDegrees = [&](double fahrenheit, double celsius) {
    char a[kTemperatureTextSize], b[kTemperatureTextSize];
    FormatTemperature(static_cast<float>(fahrenheit), kUnitFahrenheit, a);
    FormatTemperature(static_cast<float>(celsius), kUnitCelsius, b);
    std::snprintf(text, sizeof text, "%s/%s", a, b);
  };
  if (!c.fmc.options.FmcOptionA()) {
    // Without a cruise altitude the line is blank, matching the refusal in EnterIsaDeviation; with
    // one but no figures, variant 1 is sent.
    if (cruiseAltitude == kPerfNoAltitude) {
      cdu->SetTag(kPerfTagIsaDeviation, 0, nullptr, 0);
    } else if (cruiseIsaDeviationC == kPerfNoTemperature || cruiseIsaDeviationF == kPerfNoTemperature) {
      cdu->SetTag(kPerfTagIsaDeviation, 1, nullptr, 0);
    } else {
      pairOfDegrees(cruiseIsaDeviationF, cruiseIsaDeviationC);
      DrawText(c, kPerfTagIsaDeviation, 2, text);
    }
  }
  if (cruiseAltitude == kPerfNoAltitude) {
    cdu->SetTag(kPerfTagTemperature, 0, nullptr, 0);
  } else if (cruiseTemperatureC == kPerfNoTemperature || cruiseTemperatureF == kPerfNoTemperature) {
    cdu->SetTag(kPerfTagTemperature, 1, nullptr, 0);
  } else {
    pairOfDegrees(cruiseTemperatureF, cruiseTemperatureC);
    DrawText(c, kPerfTagTemperature, 2, text);
  }

  // With a modified route the pending shared value is shown in place of the executed one.
  if (modifiedRoute) pageTransitionAltitude = c.fmc.pageValues.transitionAltitude;
  cdu->SetTag(kPerfTagTransition, pageTransitionAltitude == kPerfNoTransition ? 1 : 2,
              &pageTransitionAltitude, sizeof pageTransitionAltitude);
}

// Can return null when the page manager has no such page, so callers must test the result.
CPAGE02* PerfInitPage(const PageContext& c) { return c.fmc.pageManager.Find<CPAGE02>(); }

// A page that is not found counts as not complete.
bool PerfInitComplete(const PageContext& c) {
  const CPAGE02* perf = PerfInitPage(c);
  return perf && perf->perfInitComplete;
}
