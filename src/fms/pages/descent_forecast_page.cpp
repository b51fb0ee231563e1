// Page 26, the descent conditions: entries, DELETE, EXEC and erase of the
// two sets, the sorted rows and the drawing.
#include "fms/pages/descent_forecast_page.h"
#include "fms/page_constants.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/pages/digit_entry.h"
#include "fms/pages/page_record_transfer.h"
#include "fms/pages/page_routes.h"
#include "fms/pages/temperature_entry.h"

namespace {

// Stands for a missing wind part. Drawing and DELETE treat a row as having no wind when either
// part holds it.
constexpr int32_t kNoWholeValue = -999;
// Compared with == throughout, so assign this constant itself and not a computed value.
constexpr float kNoTemperature = -99999.0f;
constexpr uint32_t kDestinationChanged = 2;  // a plan's modification flag
constexpr int kTextSize = 26;

// Each part of a wind entry: up to this many digits.
constexpr size_t kWindDigits = 4;

}  // namespace

// --- line keys ---

using Forecast = CPAGE26;
// The handlers get the key's number, counted 1 to 6 on the left and 7 to 12 on the right. Rows 3L
// to 5L therefore use key - 3 as their index and 3R to 5R use key - 9; moving a row to another key
// breaks that.
constexpr PageKeyTable<CPAGE26> CPAGE26::kLineKeys = {
    page_keys::kDescentForecast,
    {{.onEntry = &Forecast::EnterTransition},                                                       // 1L
     {},                                                                                            // 2L
     {.onEntry = &Forecast::EnterRowAltitude, .onDelete = &Forecast::DeleteRowAltitude},            // 3L
     {.onEntry = &Forecast::EnterRowAltitude, .onDelete = &Forecast::DeleteRowAltitude},            // 4L
     {.onEntry = &Forecast::EnterRowAltitude, .onDelete = &Forecast::DeleteRowAltitude},            // 5L
     {},                                                                                            // 6L
     {.onEntry = &Forecast::EnterAltitudePair, .onDelete = &Forecast::DeleteAltitudePair},          // 1R
     {.onEntry = &Forecast::EnterTemperatureValue, .onDelete = &Forecast::DeleteTemperatureValue},  // 2R
     {.onEntry = &Forecast::EnterRowValues, .onDelete = &Forecast::DeleteRowValues},                // 3R
     {.onEntry = &Forecast::EnterRowValues, .onDelete = &Forecast::DeleteRowValues},                // 4R
     {.onEntry = &Forecast::EnterRowValues, .onDelete = &Forecast::DeleteRowValues},                // 5R
     {.onSelect = &Forecast::EraseKey}}};                                                           // 6R
static_assert(FollowsPlan(CPAGE26::kLineKeys));

// --- sets ---

void CPAGE26::Reset(const PageContext& c) {
  // Both sets start out equal, empty but for the transition level, which comes from the options.
  // With the flag at 0 the two sets stay equal, and Forecast and EXEC rely on it.
  activeSet = ForecastSet{};
  activeSet.transition = c.fmc.options.pageValueB;
  modifiedSet = activeSet;
  modifiedFlag = 0;
}

FlightPlan* CPAGE26::Shown(const PageContext& c) const { return ShownRoute(c); }

// The set to write into. The first change after an EXEC or erase starts from a fresh copy of the
// active set, later ones add to it. Call it before Changed: once the flag is set, no copy is made.
ForecastSet& CPAGE26::Edit() {
  if (!modifiedFlag) modifiedSet = activeSet;
  return modifiedSet;
}

// Reads the modified set, so changes not yet executed are included. Without any it equals the
// active set.
CduForecastWinds CPAGE26::Forecast() const {
  CduForecastWinds w;
  for (int r = 0; r < kForecastRows; ++r) {
    const ForecastRow& row = modifiedSet.rows[r];
    w.rows[r][0] = row.altitude, w.rows[r][1] = row.first, w.rows[r][2] = row.second;
  }
  return w;
}

// Marks the change twice, on this page and in the shown plan's change word. Without a plan just
// the page's flag is set.
void CPAGE26::Changed(const PageContext& c) {
  modifiedFlag = 1;
  if (FlightPlan* plan = Shown(c)) plan->changeWord3 = kChanged;
}

// Altitudes from the transition level up show as flight levels, as the
// performance initialisation shows them from the transition altitude up.
void CPAGE26::LevelThreshold(const PageContext& c, int32_t transition) const {
  // A set without a transition level falls back on the FMC's transition altitude.
  const int32_t level =
      transition != kNoAltitude ? transition : static_cast<int32_t>(c.fmc.pageValues.transitionAltitude);
  // One foot less, so that the level itself already counts: for 18000 the threshold is 17999.
  c.cdu.SetFlightLevelThreshold(level - 1);
}

// Highest altitude first. Whole rows are swapped, so a wind stays with its altitude.
void CPAGE26::SortRows(ForecastSet& set) {
  // Two passes are enough for three rows: 100, 200, 300 becomes 200, 300, 100 and then 300, 200,
  // 100. More rows would need more passes.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i + 1 < kForecastRows; ++i)
      if (set.rows[i].altitude < set.rows[i + 1].altitude) std::swap(set.rows[i], set.rows[i + 1]);
}

// Accepts a pressure in either unit and tells them apart by range alone: 29.92 is tried as inches,
// 1013 as hectopascals. On failure value is left untouched.
bool CPAGE26::CheckValueRange(const char* text, float* value) {
  if (!text || !*text) return false;
  char* end = nullptr;
  const float v = std::strtof(text, &end);
  // The whole text must be a number, so trailing letters are refused. strtof also reads words such
  // as "inf", which the second test turns away.
  if (*end != '\0' || !std::isfinite(v)) return false;
  const bool inches = v >= kForecastInchesLowest && v <= kForecastInchesHighest;
  const bool hectopascals = v >= kForecastHectopascalsLowest && v <= kForecastHectopascalsHighest;
  if (!inches && !hectopascals) return false;
  *value = v;
  return true;
}

// --- events ---

void CPAGE26::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      Reset(c);
      break;
    case kPageShown:
    case kPageIdle:
      Draw(c);
      break;
    case kPageExec: {
      // EXEC makes the modified set the active one. With no change pending the sets are equal, so
      // the copy alters nothing.
      modifiedFlag = 0;
      activeSet = modifiedSet;
      const FlightPlan* plan = Shown(c);
      // The conditions belong to the destination. When the executed plan changes it, both sets
      // start again, including the entries just made active.
      if (plan && (plan->changeFlags & kDestinationChanged)) Reset(c);
      break;
    }
    case kPageLeft:
      // Draw set the CDU's threshold to this page's transition level; on leaving it goes back to
      // the FMC's transition altitude.
      c.cdu.SetFlightLevelThreshold(static_cast<int32_t>(c.fmc.pageValues.transitionAltitude) - 1);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// Drops the pending changes by copying the active set back, then passes the erase on to all pages.
// Without changes on this page the key does nothing.
void CPAGE26::EraseKey(const PageContext& c, int) {
  if (!modifiedFlag) return;
  modifiedFlag = 0;
  modifiedSet = activeSet;
  c.fmc.pageManager.Dispatch(kAllPages, kPageErase);
}

// --- entries ---

void CPAGE26::EnterTransition(const PageContext& c, int) {
  int32_t altitude;
  // The entry buffer holds the altitude as a 32-bit number here, not as text.
  std::memcpy(&altitude, c.cdu.block.entryText, sizeof altitude);
  Edit().transition = altitude;
  Changed(c);
  c.cdu.ClearScratchpad();
  // The row altitudes are formatted again against the new level.
  for (int tag : kForecastTagRowAltitudes) c.cdu.SetTag(tag, 0, nullptr, 0);
}

void CPAGE26::EnterAltitudePair(const PageContext& c, int) {
  char first[kTextSize] = {}, second[kTextSize] = {};
  const char* entry = c.cdu.block.entryText;
  // The entry holds two texts at fixed places: up to 10 characters for the first altitude, and
  // from offset 10 up to 15 for the second.
  TextCopy(first, std::string_view(entry, strnlen(entry, 10)));
  TextCopy(second, std::string_view(entry + 10, strnlen(entry + 10, 15)));
  int a1 = kNoAltitude, a2 = kNoAltitude;
  // One of the two may be missing, but not both. Both are read before anything is stored, so one
  // bad half refuses the whole entry.
  const bool ok = (first[0] || second[0]) && (!first[0] || c.cdu.ParseAltitudeEntry(first, &a1)) &&
                  (!second[0] || c.cdu.ParseAltitudeEntry(second, &a2));
  if (!ok) {
    c.cdu.PostFmcMessage(kForecastMsgInvalidEntry);
    return;
  }
  ForecastSet& set = Edit();
  // A half left out keeps the altitude it had.
  if (first[0]) set.firstAltitude = a1;
  if (second[0]) set.secondAltitude = a2;
  Changed(c);
  c.cdu.ClearScratchpad();
}

void CPAGE26::EnterTemperatureValue(const PageContext& c, int) {
  char temperature[kTextSize] = {}, value[kTextSize] = {};
  const char* entry = c.cdu.block.entryText;
  // With a slash the entry is temperature/pressure, and either side may be empty. Without one it
  // is taken as the pressure alone.
  if (std::strchr(entry, '/'))
    c.cdu.SplitSlashEntry(entry, temperature, value);
  else
    TextCopy(value, std::string_view(entry, strnlen(entry, sizeof c.cdu.block.entryText)));
  int32_t degrees = 0;
  char unit = 0;
  float number = 0;
  const bool ok = (temperature[0] || value[0]) &&
                  (!temperature[0] || ParseTemperatureEntry(temperature, &degrees, &unit)) &&
                  (!value[0] || CheckValueRange(value, &number));
  if (!ok) {
    c.cdu.PostFmcMessage(kForecastMsgInvalidEntry);
    return;
  }
  ForecastSet& set = Edit();
  if (temperature[0]) {
    set.temperature = static_cast<float>(degrees);
    set.unit = static_cast<uint8_t>(unit);
  } else if (set.temperature != kNoTemperature) {
    // An entry of just the pressure keeps the temperature but cuts it to whole degrees: -5.7
    // becomes -5.
    set.temperature = std::trunc(set.temperature);
  }
  if (value[0]) {
    set.value = number;
    // Drawing goes by this flag and not by the number to decide whether there is a pressure to
    // show.
    set.valueEntered = 1;
  }
  Changed(c);
  c.cdu.ClearScratchpad();
}

void CPAGE26::EnterRowAltitude(const PageContext& c, int key) {
  int32_t altitude;
  std::memcpy(&altitude, c.cdu.block.entryText, sizeof altitude);
  ForecastSet& set = Edit();
  // Only the altitude is replaced, so a wind already in the row stays. The sort may then move the
  // row to another line, and the next key press counts by the new order.
  set.rows[key - 3].altitude = altitude;
  SortRows(set);
  Changed(c);
  c.cdu.ClearScratchpad();
}

// A row's wind: direction/speed, whole numbers.
void CPAGE26::EnterRowValues(const PageContext& c, int key) {
  const ForecastRow& row = InUse().rows[key - 9];
  char direction[kTextSize] = {}, speed[kTextSize] = {};
  const char* entry = c.cdu.block.entryText;
  int32_t d, s;
  // A wind needs an altitude in its row first. The tests run in this order because the split fills
  // the two texts that ReadDigits reads, and d and s have values only when all of them pass.
  // "270/45" gives direction 270 and speed 45.
  const bool ok = row.altitude != kNoAltitude && std::strchr(entry, '/') &&
                  c.cdu.SplitSlashEntry(entry, direction, speed) &&
                  ReadDigits(direction, kWindDigits, kForecastWindDirectionMost, &d) &&
                  ReadDigits(speed, kWindDigits, kForecastWindSpeedMost, &s);
  if (!ok) {
    c.cdu.PostFmcMessage(kForecastMsgInvalidEntry);
    return;
  }
  ForecastRow& edited = Edit().rows[key - 9];
  edited.first = d;
  edited.second = s;
  Changed(c);
  c.cdu.ClearScratchpad();
}

// --- DELETE ---

void CPAGE26::DeleteAltitudePair(const PageContext& c, int) {
  const ForecastSet& set = InUse();
  // Refused when both altitudes are missing; with one present, DELETE clears the pair.
  if (set.firstAltitude == kNoAltitude && set.secondAltitude == kNoAltitude) {
    c.cdu.PostFmcMessage(kForecastMsgInvalidDelete);
    return;
  }
  ForecastSet& edited = Edit();
  edited.firstAltitude = edited.secondAltitude = kNoAltitude;
  Changed(c);
  c.cdu.ClearMessage10();
}

void CPAGE26::DeleteTemperatureValue(const PageContext& c, int) {
  const ForecastSet& set = InUse();
  if (set.temperature == kNoTemperature && set.value == 0) {
    c.cdu.PostFmcMessage(kForecastMsgInvalidDelete);
    return;
  }
  ForecastSet& edited = Edit();
  edited.temperature = kNoTemperature;
  edited.valueEntered = 0;
  edited.value = 0;
  edited.unit = 0;
  Changed(c);
  c.cdu.ClearMessage10();
}

void CPAGE26::DeleteRowAltitude(const PageContext& c, int key) {
  if (InUse().rows[key - 3].altitude == kNoAltitude) {
    c.cdu.PostFmcMessage(kForecastMsgInvalidDelete);
    return;
  }
  ForecastSet& set = Edit();
  // Clears the whole row, wind included, since a wind cannot stand without its altitude. The rows
  // are then sorted again.
  set.rows[key - 3] = ForecastRow{};
  SortRows(set);
  Changed(c);
  c.cdu.ClearMessage10();
}

void CPAGE26::DeleteRowValues(const PageContext& c, int key) {
  const ForecastRow& row = InUse().rows[key - 9];
  // There must be a complete wind to delete. The altitude stays in its row.
  if (row.altitude == kNoAltitude || row.first == kNoWholeValue || row.second == kNoWholeValue) {
    c.cdu.PostFmcMessage(kForecastMsgInvalidDelete);
    return;
  }
  ForecastRow& edited = Edit().rows[key - 9];
  edited.first = edited.second = kNoWholeValue;
  Changed(c);
  c.cdu.ClearMessage10();
}

// --- drawing ---

void CPAGE26::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const ForecastSet& set = InUse();
  const FlightPlan* plan = Shown(c);
  // none is the tag state for a missing altitude: 0 for the transition level, 1 for the others.
  const auto altitude = [&](int tag, int32_t value, uint8_t none) {
    if (value == kNoAltitude)
      cdu.SetTag(tag, none, nullptr, 0);
    else
      cdu.SetTag(tag, 2, &value, sizeof value);
  };
  // A change on this page goes before the state of the plan.
  cdu.SetTag(kForecastTagModState, modifiedFlag ? 3 : plan && plan->status == 1 ? 2 : 0, nullptr, 0);
  // Follows the page manager's flag, not this page's, so the prompt also shows for changes made
  // elsewhere.
  cdu.SetTag(kForecastTagErase, c.fmc.pageManager.execModified ? 2 : 0, nullptr, 0);
  altitude(kForecastTagTransition, set.transition, 0);
  const int32_t fixed = kForecastFixedNumber;
  if (!c.fmc.onGround)
    cdu.SetTag(kForecastTagFixed, 2, &fixed, sizeof fixed);
  else
    cdu.SetTag(kForecastTagFixed, 0, nullptr, 0);
  altitude(kForecastTagFirstAltitude, set.firstAltitude, 1);
  altitude(kForecastTagSecondAltitude, set.secondAltitude, 1);
  if (set.temperature == kNoTemperature) {
    cdu.SetTag(kForecastTagTemperature, 1, nullptr, 0);
  } else {
    // Whole degrees in bytes 0-3 and the unit as entered in byte 4.
    uint8_t data[5];
    const int32_t degrees = static_cast<int32_t>(set.temperature);
    std::memcpy(data, &degrees, 4);
    data[4] = set.unit;
    cdu.SetTag(kForecastTagTemperature, 2, data, sizeof data);
  }
  if (!set.valueEntered) {
    cdu.SetTag(kForecastTagValue, 1, nullptr, 0);
  } else if (set.value <= kForecastInchesThreshold) {
    cdu.SetTag(kForecastTagValue, 3, &set.value, sizeof set.value);
  } else {
    // Above the inches threshold the value is hectopascals and goes out as a whole number, 1013.25
    // as 1013. Inches keep their decimals and go out as a float in another tag state.
    const int32_t whole = static_cast<int32_t>(set.value);
    cdu.SetTag(kForecastTagValue, 2, &whole, sizeof whole);
  }
  // Set before the rows, whose altitudes are shown as feet or flight levels against it.
  LevelThreshold(c, set.transition);
  for (int i = 0; i < kForecastRows; ++i) {
    const ForecastRow& row = set.rows[i];
    altitude(kForecastTagRowAltitudes[i], row.altitude, 1);
    if (row.first == kNoWholeValue || row.second == kNoWholeValue) {
      cdu.SetTag(kForecastTagRowValues[i], 1, nullptr, 0);
    } else {
      // Direction in bytes 0-3, speed in 4-7, then two attribute bytes at 1.
      uint8_t data[10];
      std::memcpy(data, &row.first, 4);
      std::memcpy(data + 4, &row.second, 4);
      data[8] = data[9] = 1;
      cdu.SetTag(kForecastTagRowValues[i], 2, data, sizeof data);
    }
  }
}

namespace {

void SnapForecastSet(ForecastSet& s) {
  PAGE_SNAP(s.temperature, SNAP_FLOAT);      // #5
  PAGE_SNAP(s.unit, SNAP_BYTES);             // #6
  PAGE_SNAP(s.value, SNAP_FLOAT);            // #8
  PAGE_SNAP(s.valueEntered, SNAP_BYTES);     // #7
  PAGE_SNAP(s.secondAltitude, SNAP_WORD32);  // #3
  PAGE_SNAP(s.firstAltitude, SNAP_WORD32);   // #4
  PAGE_SNAP(s.transition, SNAP_WORD32);      // #2
  for (ForecastRow& row : s.rows) {          // #1
    PAGE_SNAP(row.altitude, SNAP_WORD32);
    PAGE_SNAP(row.first, SNAP_INT32);
    PAGE_SNAP(row.second, SNAP_INT32);
  }
}

}  // namespace

// Both sets and the flag belong together: the flag tells whether the modified set holds pending
// changes. The shared helper gives the two sets the same field order.
int CPAGE26::Snap() {
  SnapForecastSet(activeSet);
  SnapForecastSet(modifiedSet);
  PAGE_SNAP(modifiedFlag, SNAP_BYTES);
  return 1;
}
