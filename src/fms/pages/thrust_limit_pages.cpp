// Pages 31 and 42: the thrust-limit pages.
#include "fms/pages/thrust_limit_pages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/takeoff_data.h"
#include "fms/pages/temperature_entry.h"
#include "ndb/store.h"

namespace {

// Serves two CDU pages that share the FMC's performance entries. Key handlers leave rating and
// climb requests there, while the draw methods mark what ThrustLimits() reports, so a request
// shows only once it is reflected in those limits. HandleEvent treats initialise, reset, shown and
// idle itself and passes what it does not handle to the page's line-key table. Page 42 reads and
// writes the assumed temperature through CPAGE31's static methods and raises CPAGE31's
// assumedChanged flag when it alters that temperature over existing take-off speeds. Typed
// temperatures are parsed and range-checked before the first one is stored.
constexpr float kNoN1 = -999.0f;
// Stands for "no assumed temperature" and lies far outside the entry range, so no accepted entry
// can equal it. AssumedPresent compares exactly, so it has to be stored unconverted.
constexpr float kNoAssumed = -99999.0f;
constexpr int kPartSize = 10;  // each text of a two-part tag, terminator included

FmcPerformanceEntries& Entries(CSFMFMC& fmc) { return fmc.pageValues.perfEntries; }
const FmcPerformanceEntries& Entries(const CSFMFMC& fmc) { return fmc.pageValues.perfEntries; }

// The rating values (thousands of lb) the pages offer: RATING_VALUE_1-4; a
// value of 0 or less is none.
double RatingValue(const CSFMFMC& fmc, int i) { return fmc.options.perfDoublesC[i]; }
// The index counts from zero: 2 asks for the third value, which on page 42 gates both the third
// take-off rating and the second climb derate.
bool RatingPresent(const CSFMFMC& fmc, int i) { return RatingValue(fmc, i) > 0.0; }

// The length includes the terminator, so an empty text still goes out as one byte.
void SetText(SMcdu& cdu, int tag, uint8_t variant, const char* text) {
  cdu.SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

// A two-part text record: two texts and their styles.
void SetTwoTexts(SMcdu& cdu, int tag, uint8_t variant, const char* first, const char* second, uint8_t style) {
  // Layout of the 22 bytes: first text at 0, second at 10, one style byte for each at 20 and 21.
  // The whole record is handed over, so zeroing it first keeps the bytes behind short texts
  // defined.
  uint8_t record[22] = {};
  // The texts are temperatures within the entries' range, well inside a part.
  constexpr int kPartText = kPartSize - 1;
  std::snprintf(reinterpret_cast<char*>(record), kPartSize, "%.*s", kPartText, first);
  std::snprintf(reinterpret_cast<char*>(record + kPartSize), kPartSize, "%.*s", kPartText, second);
  // The first text's style is fixed at 1; the caller's style applies to the second text alone.
  record[20] = 1;
  record[21] = style;
  cdu.SetTag(tag, variant, record, sizeof record);
}

// One engine without a value hides the whole pair.
bool PairPresent(const float* pair) { return pair[0] != kNoN1 && pair[1] != kNoN1; }

// One decimal for each engine: 92.34 and 91.87 become "92.3/91.9".
void FormatPair(const float* pair, char* out, size_t size) {
  std::snprintf(out, size, kN1PairFormat, pair[0], pair[1]);
}

// Both parts of a two-part entry: the first at the start of the entry
// text, the second at character 10.
void EntryParts(const PageContext& c, char* first, char* second) {
  // A first part that fills all ten characters has no terminator of its own, so the length is
  // bounded by kPartSize; otherwise the second part would be read as its continuation.
  const char* entry = c.cdu.block.entryText;
  TextCopy(first, 25, std::string_view(entry, strnlen(entry, kPartSize)));
  const size_t rest = sizeof c.cdu.block.entryText - kPartSize;
  TextCopy(second, 25, std::string_view(entry + kPartSize, strnlen(entry + kPartSize, rest)));
}

// A temperature entry in both units; false when the text is refused or the
// value lies outside the one range every take-off temperature keeps.
struct BothUnits {
  // value and unit keep the entry as typed, celsius and fahrenheit hold it in both units. The
  // assumed temperature is stored from the first two, the outside air temperature from the unit
  // and both converted values.
  int32_t value = 0;
  char unit = kUnitCelsius;
  int32_t celsius = 0;
  int32_t fahrenheit = 0;
};
// Works on a local copy and assigns *out last, so a refused entry leaves the caller's struct as it
// was. The text buffer itself is altered by the parsing, which cuts off the unit letter.
bool ReadTakeoffTemperature(char* text, BothUnits* out) {
  BothUnits t;
  if (!ParseTemperatureEntry(text, &t.value, &t.unit)) return false;
  if (t.unit == kUnitFahrenheit) {
    t.fahrenheit = t.value;
    t.celsius = static_cast<int32_t>(CelsiusFromFahrenheit(t.value));
  } else {
    t.celsius = t.value;
    t.fahrenheit = static_cast<int32_t>(FahrenheitFromCelsius(t.value));
  }
  // The range is tested in Celsius whatever the unit, after truncation toward zero. 141F is 60.6
  // deg C, becomes 60 and passes; 142F becomes 61 and is refused. At the cold end -77F still
  // passes as -60.
  if (t.celsius < kTakeoffTemperatureMinC || t.celsius > kTakeoffTemperatureMaxC) return false;
  *out = t;
  return true;
}

}  // namespace

// --- the shared state ---

bool CPAGE31::AssumedPresent(const CSFMFMC& fmc) { return Entries(fmc).assumedTemperature != kNoAssumed; }

// Also the way to clear: callers pass kNoAssumed with unit 0. The unit is then stored as C, so
// readers find a letter even with no temperature set. The value stays in the unit given.
void CPAGE31::SetAssumed(CSFMFMC& fmc, float value, char unit) {
  Entries(fmc).assumedTemperature = value;
  Entries(fmc).assumedTempUnit = unit ? unit : kUnitCelsius;
}

// Call it only when AssumedPresent is true, since the "none" value would be formatted like a
// temperature.
void CPAGE31::AssumedTemperatureText(const CSFMFMC& fmc, char* out) {
  const FmcPerformanceEntries& e = Entries(fmc);
  char text[kTemperatureTextSize];
  FormatTemperature(e.assumedTemperature, e.assumedTempUnit, text);
  // The padding depends on the digits alone, so the sign is dropped here: -7 and 7 get the same
  // two blanks.
  const int magnitude = std::abs(static_cast<int>(e.assumedTemperature));
  if (e.assumedTempUnit != kUnitFahrenheit) {
    // The suffix is two characters, the degree mark and the letter. The length test keeps the
    // unsigned index from wrapping on a shorter text.
    const size_t n = std::strlen(text);
    if (n >= 2) text[n - 2] = 0;  // a Celsius value shows as a bare number
  }
  // With 45 deg C the text "+45'C" has been cut to "+45" and gets one blank; 7 gives two blanks
  // and "+7".
  const char* pad = magnitude < kAssumedAlignFirst ? "  " : magnitude < kAssumedAlignSecond ? " " : "";
  std::snprintf(out, kAssumedTextSize, "%s%s", pad, text);
}

// --- page 31 ---

constexpr PageKeyTable<CPAGE31> CPAGE31::kLineKeys = {
    page_keys::kN1Limit,
    {{.onSelect = &CPAGE31::Select},
     {.onSelect = &CPAGE31::Select},
     {.onSelect = &CPAGE31::Select},
     {.onSelect = &CPAGE31::Select},
     {.onSelect = &CPAGE31::Select},
     {.onSelect = &CPAGE31::SelectClimb, .onDelete = &CPAGE31::DeleteClimb},
     {.onEntry = &CPAGE31::EnterAltitude, .onDelete = &CPAGE31::DeleteAltitude},
     {},
     {},
     {},
     {},
     {.onSelect = &CPAGE31::SelectClimb, .onDelete = &CPAGE31::DeleteClimb}}};
// A row's position is the key number its handler receives: Select fills rows 1 to 5 and switches
// on 1 to 5, so moving a row means changing the matching case.
static_assert(FollowsPlan(CPAGE31::kLineKeys));

void CPAGE31::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      altitudeEntered = 0;
      altitude = kLimitNoAltitude;
      // This flag lives in the shared entries and not in the page, so it has to be reset
      // separately from the altitude fields.
      Entries(c.fmc).climbDerateFlag = 0;
      break;
    case kPageShown:
    case kPageIdle:
      // The default is worked out again at each shown or idle event until an altitude is entered,
      // so it follows a change of origin. An origin at 433 ft gives 1933 ft; without an origin the
      // line has no altitude.
      if (!altitudeEntered && c.fmc.options.LimitAltitudeOption()) {
        float elevation = 0;
        altitude =
            OriginElevation(c, &elevation) ? elevation + kLimitAltitudeDefaultOffset : kLimitNoAltitude;
      }
      Draw(c);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// The origin of the route the CDU shows; false without one.
bool CPAGE31::OriginElevation(const PageContext& c, float* elevation) const {
  // A route index outside the plan array counts as no route, which keeps the array access in
  // bounds.
  const FlightPlan* plan =
      c.state.routeIndex < kFplPlanCount ? &c.fmc.planSet.plans[c.state.routeIndex] : nullptr;
  const NdbAirport* origin = plan ? NdbDatabase.Get(plan->origin) : nullptr;
  // Returns before *elevation is written, so the caller's variable keeps its old value on failure.
  if (!origin) return false;
  *elevation = origin->elevation;
  return true;
}

void CPAGE31::Select(const PageContext& c, int key) {
  FmcPerformanceEntries& e = Entries(c.fmc);
  // This is the climb rating reported by the computations, not the pending request; only key 4
  // looks at it.
  const uint8_t climb = c.fmc.performance->ThrustLimits().climb;
  switch (key) {
    case 1:
      e.thrustModeRequest = kRatingAuto;
      break;
    case 2:
      e.thrustModeRequest = kRatingGoAround;
      break;
    case 3:
      e.thrustModeRequest = kRatingContinuous;
      break;
    case 4:
      // The climb while a climb derate is in force is that derate.
      if (climb != kRatingClimb1 && climb != kRatingClimb2) e.thrustModeRequest = kRatingClimb;
      break;
    case 5:
      e.thrustModeRequest = kRatingCruise;
      break;
    default:
      break;
  }
}

// The table binds this to two keys only, so whatever is not the left one means the second derate.
void CPAGE31::SelectClimb(const PageContext& c, int key) {
  Entries(c.fmc).climbModeRequest = key == kLeftSix ? kRatingClimb1 : kRatingClimb2;
}

void CPAGE31::DeleteClimb(const PageContext& c, int key) {
  c.cdu.ClearMessage10();
  const uint8_t climb = c.fmc.performance->ThrustLimits().climb;
  // Only the derate in force can be deleted, and only with the key on its own line. Otherwise the
  // key press does no more than clear the message.
  if ((key == kLeftSix && climb == kRatingClimb1) || (key == kRightSix && climb == kRatingClimb2)) {
    Entries(c.fmc).climbModeRequest = kRatingClimb;
    // Goes with the request for the full climb rating and sets a deletion apart from a plain
    // selection, which leaves the flag alone.
    Entries(c.fmc).climbDerateFlag = 1;
  }
}

void CPAGE31::EnterAltitude(const PageContext& c, int) {
  float elevation = 0;
  int32_t value = 0;
  // The entry arrives as a binary 32-bit integer in the first four bytes, not as digits. Copying
  // it avoids an unaligned or wrongly typed read of the text buffer.
  std::memcpy(&value, c.cdu.block.entryText, 4);
  // The order matters: OriginElevation has to fill elevation before the range tests use it. With
  // an origin at 433 ft, 433 to 10433 ft is accepted, both ends included. A refusal leaves the
  // scratchpad and the previous altitude alone.
  if (!c.fmc.options.LimitAltitudeOption() || !OriginElevation(c, &elevation) ||
      value < elevation + kLimitAltitudeLowest || value > elevation + kLimitAltitudeHighest) {
    c.cdu.PostFmcMessage(kLimMsgInvalidEntry);
    return;
  }
  altitudeEntered = 1;
  altitude = static_cast<float>(value);
  c.cdu.ClearScratchpad();
}

void CPAGE31::DeleteAltitude(const PageContext& c, int) {
  c.cdu.ClearMessage10();
  if (!c.fmc.options.LimitAltitudeOption()) return;
  float elevation = 0;
  if (!OriginElevation(c, &elevation)) {
    c.cdu.PostFmcMessage(kLimMsgInvalidDelete);
    return;
  }
  // The altitude is empty only until the next shown or idle event, which puts the default back
  // because the entered flag is down.
  altitudeEntered = 0;
  altitude = kLimitNoAltitude;
}

void CPAGE31::Draw(const PageContext& c) {
  const CSFMFMC& f = c.fmc;
  SMcdu& cdu = c.cdu;
  // One copy serves the whole drawing, so the marks and the N1 pairs come from the same set of
  // limits.
  const FmcThrustLimits t = f.performance->ThrustLimits();
  // The FMC raises no limit notice: the label always shows.
  cdu.SetTag(kN1TagNotice, 2, nullptr, 0);
  // At a program level below 70 a selected take-off rating lights the automatic mark too; from 70
  // on only kRatingAuto does.
  const bool autoSelected =
      t.selected == kRatingAuto || (f.options.programLevel < kN1AutoTakeoffModel &&
                                    t.selected >= kRatingTakeoff && t.selected <= kRatingTakeoff2);
  cdu.SetTag(kN1TagAuto, autoSelected ? 2 : 0, nullptr, 0);
  const uint8_t ratings[4] = {kRatingGoAround, kRatingContinuous, kRatingClimb, kRatingCruise};
  // The array order has to match kN1TagRating, as one index addresses both.
  for (int i = 0; i < 4; ++i) cdu.SetTag(kN1TagRating[i], t.selected == ratings[i] ? 2 : 0, nullptr, 0);
  // The derate marks follow t.climb and the ones above follow t.selected, so a derate can be
  // marked together with another rating.
  cdu.SetTag(kN1TagClimb1, t.climb == kRatingClimb1 ? 3 : 0, nullptr, 0);
  cdu.SetTag(kN1TagClimb2, t.climb == kRatingClimb2 ? 3 : 0, nullptr, 0);
  const int32_t feet = static_cast<int32_t>(altitude);
  // Variant 0 is no altitude or no option, 2 an entered altitude and 3 the default.
  cdu.SetTag(kN1TagAltitude,
             altitude == kLimitNoAltitude || !f.options.LimitAltitudeOption() ? 0
             : altitudeEntered                                                ? 2
                                                                              : 3,
             &feet, 4);
  // The pairs: go-around, continuous, climb (and cruise while climbing), cruise.
  const uint8_t pairModes[4] = {kRatingGoAround, kRatingContinuous, kRatingClimb, kRatingCruise};
  for (int i = 0; i < 4; ++i) {
    const float* pair = t.Pair(pairModes[i]);
    if (!PairPresent(pair)) {
      cdu.SetTag(kN1TagPairs[i], 0, nullptr, 0);
      continue;
    }
    char text[24];
    FormatPair(pair, text, sizeof text);
    SetText(cdu, kN1TagPairs[i], 2, text);
  }
}

// --- page 42 ---

constexpr PageKeyTable<CPAGE42> CPAGE42::kLineKeys = {
    page_keys::kThrustLimit,
    {{.onEntry = &CPAGE42::EnterTemperatures, .onDelete = &CPAGE42::DeleteTemperatures},
     {.onSelect = &CPAGE42::SelectRating},
     {.onSelect = &CPAGE42::SelectRating},
     {.onSelect = &CPAGE42::SelectRating},
     {.onSelect = &CPAGE42::SelectRating},
     {.onSelect = &CPAGE42::ShowOther},
     {},
     {.onSelect = &CPAGE42::SelectClimb},
     {.onSelect = &CPAGE42::SelectClimb, .onDelete = &CPAGE42::DeleteClimb},
     {.onSelect = &CPAGE42::SelectClimb, .onDelete = &CPAGE42::DeleteClimb},
     {},
     {.onSelect = &CPAGE42::ShowOther}}};
// Rows 6 and 12 share ShowOther, and rows 8 to 10 share SelectClimb; those handlers tell their
// keys apart by number.
static_assert(FollowsPlan(CPAGE42::kLineKeys));

void CPAGE42::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      // Drops a pending request along with the assumed temperature, so neither carries over a
      // reset.
      Entries(c.fmc).thrustModeRequest = 0;
      CPAGE31::SetAssumed(c.fmc, kNoAssumed, 0);
      break;
    case kPageShown:
    case kPageIdle:
      // The page exists on the ground only.
      if (!c.fmc.onGround) {
        c.cdu.ShowPage(kThrustLimitPage);
        break;
      }
      Draw(c);
      break;
    case kPagePerFrame:
      PerFrame(c);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

void CPAGE42::PerFrame(const PageContext& c) {
  // The take-off outside air temperature the take-off N1 limits and the
  // take-off speeds are computed for; the performance computations convert
  // the assumed temperature themselves.
  FmcPerformanceEntries& e = Entries(c.fmc);
  // Taken in Celsius whatever unit was typed. Without take-off data both fields keep their last
  // values.
  if (const CTAKEOFFDATA* takeoff = TakeoffDataOf(c.fmc))
    e.takeoffOat = e.takeoffTemperature = takeoff->takeoffOat.celsius;
}

void CPAGE42::SelectRating(const PageContext& c, int key) {
  const CSFMFMC& f = c.fmc;
  FmcPerformanceEntries& e = Entries(c.fmc);
  // With a single rating only the first take-off key and the fixed derate key can have an effect.
  const bool single = f.options.SingleRatingOption();
  switch (key) {
    case 2:
      e.thrustModeRequest = kRatingTakeoff;
      break;
    case 3:
      if (!single) e.thrustModeRequest = kRatingTakeoff1;
      break;
    case 4:
      if (!single && RatingPresent(f, 2)) e.thrustModeRequest = kRatingTakeoff2;
      break;
    case 5:
      if (f.options.Rating12Option()) {
        // Choosing the fixed derate discards the assumed temperature; the page then shows the
        // fixed text in its place.
        CPAGE31::SetAssumed(c.fmc, kNoAssumed, 0);
        e.thrustModeRequest = kRatingFixedDerate;
      }
      break;
    default:
      break;
  }
}

// Key 10 without a third rating value does nothing, so an earlier request stands.
void CPAGE42::SelectClimb(const PageContext& c, int key) {
  FmcPerformanceEntries& e = Entries(c.fmc);
  if (key == 8)
    e.climbModeRequest = kRatingClimb;
  else if (key == 9)
    e.climbModeRequest = kRatingClimb1;
  else if (key == 10 && RatingPresent(c.fmc, 2))
    e.climbModeRequest = kRatingClimb2;
}

void CPAGE42::ShowOther(const PageContext& c, int key) {
  if (key == kLeftSix)
    c.cdu.ShowPage(kPerfInitPage);
  else
    c.cdu.ShowPage(c.fmc.options.programLevel < kModel65 ? kTakeoffRef3Page : kTakeoffRefPage);
}

// The assumed temperature and the take-off outside air temperature: both
// parts are read and checked before either is stored, so a refused part
// leaves both as they were and the entry in the scratchpad.
bool TakeTakeoffTemperatures(const PageContext& c) {
  char first[25] = {}, second[25] = {};
  EntryParts(c, first, second);
  BothUnits assumed, oat;
  // An empty part is skipped and not parsed, but two empty parts are refused. Parsing cuts only
  // the unit letter, so a part that passed still begins with its number and the later tests of
  // first[0] and second[0] hold.
  if ((!first[0] && !second[0]) || (first[0] && !ReadTakeoffTemperature(first, &assumed)) ||
      (second[0] && !ReadTakeoffTemperature(second, &oat))) {
    c.cdu.PostFmcMessage(kLimMsgInvalidEntry);
    return false;
  }
  CTAKEOFFDATA* takeoff = TakeoffDataOf(c.fmc);
  CPAGE31* limits = c.fmc.pageManager.Find<CPAGE31>();
  const bool speeds = takeoff && takeoff->AnySpeed();
  if (first[0]) {
    // The take-off page is told only when there are speeds that the new temperature could affect.
    if (speeds && limits) limits->assumedChanged = 1;
    // Stored as typed, in its own unit, unlike the outside air temperature below, which keeps both
    // units.
    CPAGE31::SetAssumed(c.fmc, static_cast<float>(assumed.value), assumed.unit);
  }
  if (second[0] && takeoff) {
    TakeoffTemperature& t = takeoff->takeoffOat;
    t.unit = oat.unit;
    t.celsius = oat.celsius;
    t.fahrenheit = oat.fahrenheit;
    t.state = kOatEntered;
    if (c.fmc.options.ClearSpeedsOnChangeOption()) takeoff->DiscardSpeeds();
  }
  c.cdu.ClearScratchpad();
  return true;
}

// The result can be dropped because a refusal has already posted its message.
void CPAGE42::EnterTemperatures(const PageContext& c, int) { TakeTakeoffTemperatures(c); }

void CPAGE42::DeleteTemperatures(const PageContext& c, int) {
  CTAKEOFFDATA* takeoff = TakeoffDataOf(c.fmc);
  const bool oat = takeoff && takeoff->takeoffOat.Present();
  // One key deletes both temperatures, so it is refused only when neither is present.
  if (!CPAGE31::AssumedPresent(c.fmc) && !oat) {
    c.cdu.PostFmcMessage(kLimMsgInvalidDelete);
    return;
  }
  CPAGE31* limits = c.fmc.pageManager.Find<CPAGE31>();
  if (takeoff && takeoff->AnySpeed() && limits) limits->assumedChanged = 1;
  CPAGE31::SetAssumed(c.fmc, kNoAssumed, 0);
  // Assigning a fresh value resets the state along with the numbers, so Draw goes by the default
  // state.
  if (takeoff) takeoff->takeoffOat = {};
  c.cdu.ClearMessage10();
}

void CPAGE42::DeleteClimb(const PageContext& c, int key) {
  const uint8_t climb = c.fmc.performance->ThrustLimits().climb;
  // Row 8, the full climb rating, has no delete, so only the two derates are tested here.
  if ((key == 9 && climb == kRatingClimb1) || (key == 10 && climb == kRatingClimb2)) {
    Entries(c.fmc).climbModeRequest = kRatingClimb;
    Entries(c.fmc).climbDerateFlag = 1;
  }
  c.cdu.ClearMessage10();
}

void CPAGE42::Draw(const PageContext& c) {
  const CSFMFMC& f = c.fmc;
  SMcdu& cdu = c.cdu;
  const FmcThrustLimits t = f.performance->ThrustLimits();
  const FmcPerformanceEntries& e = Entries(f);
  const bool single = f.options.SingleRatingOption();
  const bool fixed = f.options.Rating12Option();
  const bool third = RatingPresent(f, 2);

  // The assumed temperature / the take-off outside air temperature.
  char assumed[kAssumedTextSize];
  // Tested first, so the fixed text wins even over an assumed temperature that is still stored.
  if (t.selected == kRatingFixedDerate)
    std::snprintf(assumed, sizeof assumed, "%s", kFixedAssumedText);
  else if (CPAGE31::AssumedPresent(f))
    CPAGE31::AssumedTemperatureText(f, assumed);
  else
    std::snprintf(assumed, sizeof assumed, "%s", kNoAssumedText);
  char oatText[kAssumedTextSize] = {};
  uint8_t style = 1;
  const CTAKEOFFDATA* takeoff = TakeoffDataOf(f);
  if (!takeoff || takeoff->takeoffOat.state == kOatNone) {
    std::snprintf(oatText, sizeof oatText, "%s", kNoOatText);
  } else {
    const TakeoffTemperature& oat = takeoff->takeoffOat;
    // Shown in the assumed temperature's unit where that differs.
    const bool fahrenheit = CPAGE31::AssumedPresent(f) && e.assumedTempUnit == kUnitFahrenheit;
    char value[kTemperatureTextSize];
    // Fahrenheit is used only when an assumed temperature is present in Fahrenheit. An outside air
    // temperature typed as 60F with no assumed temperature is therefore shown in Celsius, as 15.
    FormatTemperature(static_cast<float>(fahrenheit ? oat.fahrenheit : oat.celsius),
                      fahrenheit ? kUnitFahrenheit : kUnitCelsius, value);
    std::snprintf(oatText, sizeof oatText, "%s", value);
    style = oat.state == kOatEntered ? 1 : 2;
  }
  SetTwoTexts(cdu, kLimTagTemperatures, 2, assumed, oatText, style);

  // The rating values and their prompts.
  char text[24];
  for (int i = 0; i < 3; ++i) {
    // The text is sent even where the variant becomes 0 below. The cast drops the fraction, so
    // 27.3 shows as 27K.
    std::snprintf(text, sizeof text, kRatingValueFormat, static_cast<int>(RatingValue(f, i)));
    uint8_t variant = 2;
    if (i > 0 && single) variant = 0;
    if (i == 2 && !third) variant = 0;
    SetText(cdu, kLimTagRatingValue[i], variant, text);
  }
  // The fourth value belongs to the fixed derate and depends on its option alone.
  std::snprintf(text, sizeof text, kRatingValueFormat, static_cast<int>(RatingValue(f, 3)));
  SetText(cdu, kLimTagRatingValue[3], fixed ? 2 : 0, text);
  cdu.SetTag(kLimTagFixedPrompt, fixed ? 2 : 0, nullptr, 0);
  for (int i = 0; i < 3; ++i) {
    // Relies on the three take-off ratings being consecutive, 1 to 3: i = 1 stands for rating 2.
    // The same holds for the index taken from t.selected below.
    bool shown = t.selected == kRatingTakeoff + i;
    if (i == 2 && (single || !third)) shown = false;
    cdu.SetTag(kLimTagRatingMark[i], shown ? 3 : 0, nullptr, 0);
  }
  // Variant 2 marks the climb rating in force, 3 one that is only selected.
  cdu.SetTag(kLimTagClimb, t.climb == kRatingClimb ? 2 : t.selected == kRatingClimb ? 3 : 0, nullptr, 0);
  cdu.SetTag(kLimTagClimb1, t.climb == kRatingClimb1 ? 2 : 0, nullptr, 0);
  cdu.SetTag(kLimTagClimb2, t.climb == kRatingClimb2 && third ? 2 : 0, nullptr, 0);
  cdu.SetTag(kLimTagFixedMark, fixed && t.selected == kRatingFixedDerate ? 3 : 0, nullptr, 0);

  // The selected take-off rating and the N1 pair in force.
  if (t.selected >= kRatingTakeoff && t.selected <= kRatingTakeoff2) {
    const int i = t.selected - kRatingTakeoff;
    // With rating 2 selected, i is 1; a value of 24 gives "D-24K" if its assumed mark is set, else
    // "24K".
    std::snprintf(text, sizeof text, t.assumedMarks[i] ? kReducedRatingFormat : kRatingValueFormat,
                  static_cast<int>(RatingValue(f, i)));
  } else if (t.selected == kRatingFixedDerate) {
    std::snprintf(text, sizeof text, kFixedRatingFormat, static_cast<int>(RatingValue(f, 3)));
  } else {
    // The empty text records that no take-off rating is selected, which hides both the rating and
    // the N1 pair below.
    text[0] = 0;
  }
  if (text[0] && PairPresent(t.inForce)) {
    SetText(cdu, kLimTagSelectedRating, 2, text);
    char pair[24];
    FormatPair(t.inForce, pair, sizeof pair);
    SetText(cdu, kLimTagN1InForce, 2, pair);
  } else {
    cdu.SetTag(kLimTagSelectedRating, 0, nullptr, 0);
    cdu.SetTag(kLimTagN1InForce, 0, nullptr, 0);
  }
  for (int tag : kLimTagDeratePrompts) cdu.SetTag(tag, single ? 0 : 2, nullptr, 0);
}
