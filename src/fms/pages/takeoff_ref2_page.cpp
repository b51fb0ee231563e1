// Page 32: the second take-off reference page.
#include "fms/pages/takeoff_ref2_page.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/page_ids.h"
#include "fms/pages/digit_entry.h"
#include "fms/pages/takeoff_ref_page.h"
#include "fms/pages/temperature_entry.h"
#include "fms/pages/thrust_limit_pages.h"
#include "ndb/store.h"

namespace {

// Edits and shows take-off values held by the CPAGE27 object: wind, slope, heading, temperatures,
// runway condition and the height window. Handlers fetch that object through Takeoff and write to
// it, Refresh copies wind, slope and heading into the performance entries every frame, and Draw
// turns the values into tags when the page is idle. The derate choice goes straight into the
// performance entries. What the fifth line keys do depends on Window, the second-derate option and
// windowToggle, so their entry, delete and drawing code must keep making the same choice.
constexpr size_t kPartSize = 10;  // each part of a two-part entry, terminator included
constexpr int8_t kPhaseTakeoff = 1;
constexpr int8_t kPhaseClimb = 2;

// The result of Find is dereferenced unchecked: the page manager must hold a CPAGE27 before any
// event reaches this page.
CPAGE27& Takeoff(const PageContext& c) { return *c.fmc.pageManager.Find<CPAGE27>(); }

// The entry block holds two fixed fields, the first in bytes 0 to 9 and the second from byte 10. A
// part left out comes back as an empty string, which the callers test with first[0] and second[0].
// Both buffers must have kPartSize + 1 bytes.
void Parts(const PageContext& c, char* first, char* second) {
  const char* entry = c.cdu.block.entryText;
  TextCopy(first, kPartSize + 1, std::string_view(entry, strnlen(entry, kPartSize)));
  const size_t rest = sizeof c.cdu.block.entryText - kPartSize;
  TextCopy(second, kPartSize + 1, std::string_view(entry + kPartSize, strnlen(entry + kPartSize, rest)));
}

// A wind or heading part: up to this many digits.
constexpr size_t kValueDigits = 4;

// A slope: "1.5" or "U1.5" up, "D1.5" or "-1.5" down; its magnitude above 0
// and at most the limit.
bool ReadSlope(const char* text, float* magnitude, uint8_t* down) {
  // A leading letter stops strtod at once with end still at text, and only then is the number read
  // again from the second character. "D1.5" therefore gives 1.5 with down set, while "-1.5" is
  // read by the first call and takes its sense from the minus sign.
  char* end = nullptr;
  double value = std::strtod(text, &end);
  if (end == text && (text[0] == 'U' || text[0] == 'D')) value = std::strtod(text + 1, &end);
  // Requiring *end to be 0 refuses trailing characters such as "1.5X". The zero test also catches
  // a bare "U": the second strtod finds no digits and returns 0.
  if (end == text || *end != 0 || value == 0.0 || std::fabs(value) > kTakeoffSlopeMax) return false;
  *magnitude = static_cast<float>(std::fabs(value));
  *down = text[0] == 'D' || text[0] == '-';
  return true;
}

// Tells whether this aircraft has the height window at all. Whether it can be used at this moment
// is for HeightWindowOffered to say.
bool Window(const PageContext& c) {
  return c.fmc.options.programLevel >= kModel100 && c.fmc.options.HeightWindowOption();
}

// The size passed includes the terminating zero.
void SetText(SMcdu& cdu, int tag, uint8_t variant, const char* text) {
  cdu.SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

// A rating counts as present when the first value of its pair is set; the second is not looked at.
bool PairPresent(const CSFMFMC& f, int rating) {
  return f.performance->ThrustLimits().Pair(rating)[0] != kNoValue;
}

}  // namespace

// Positions run 1L to 6L, then 1R to 6R. The fifth key on each side carries an entry, a select and
// a delete handler, because it serves both a derate and a height.
constexpr PageKeyTable<CPAGE32> CPAGE32::kLineKeys = {
    page_keys::kTakeoffRef2,
    {{.onEntry = &CPAGE32::EnterWind, .onDelete = &CPAGE32::DeleteWind},
     {.onEntry = &CPAGE32::EnterSlope, .onDelete = &CPAGE32::DeleteSlope},
     {},
     {.onEntry = &CPAGE32::EnterTemperatures, .onDelete = &CPAGE32::DeleteTemperatures},
     {.onEntry = &CPAGE32::EnterLowerHeight,
      .onSelect = &CPAGE32::SelectDerate1,
      .onDelete = &CPAGE32::DeleteLeft5},
     {.onSelect = &CPAGE32::SelectStatus},
     {.onSelect = &CPAGE32::SelectCondition},
     {},
     {},
     {},
     {.onEntry = &CPAGE32::EnterUpperHeight,
      .onSelect = &CPAGE32::SelectDerate2,
      .onDelete = &CPAGE32::DeleteRight5},
     {.onSelect = &CPAGE32::SelectWindow}}};
static_assert(FollowsPlan(CPAGE32::kLineKeys));

void CPAGE32::HandleEvent(CduPageEvent event, const PageContext& c) {
  // The page 27/44 object initialises the values this page shows.
  switch (event) {
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey:
      // Previous and next lead to the same page; the program level alone decides which one.
      if (c.cdu.block.functionNumber == kFunctionNextPage || c.cdu.block.functionNumber == kFunctionPrevPage)
        c.cdu.ShowPage(c.fmc.options.programLevel < kModel65 ? kTakeoffRef3Page : kTakeoffRefPage);
      break;
    case kPagePerFrame:
      Refresh(c);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// Both limits count as inside. With limits 800 and 1500, heights 800 and 1500 are in the window
// and 799 is not. On the ground, or with the toggle off, the answer is false at any height.
bool CPAGE32::HeightInWindow(const CPAGE27& t, const PageContext& c) {
  const float h = c.fmc.latched.envHeight;
  return t.windowToggle && !c.fmc.onGround && t.lowerHeight <= h && h <= t.upperHeight;
}

// Can keep the window but not start it: once windowKept is 0 this returns false. In the air with
// the toggle on and limits 800 and 1500, it holds at 500 and ends at 800, where HeightInWindow
// becomes true. With the toggle off it holds up to 1500.
bool CPAGE32::KeepHeightWindow(const CPAGE27& t, const PageContext& c) {
  if (!t.windowKept || HeightInWindow(t, c)) return false;
  return c.fmc.onGround || c.fmc.latched.envHeight <= t.upperHeight;
}

// On the ground the offer needs the take-off or climb phase and all the published speeds. In the
// air the phase and speeds do not matter, only the height: up to upperHeight while the toggle is
// on, but only up to lowerHeight while it is off. At 1000 with limits 800 and 1500, a window
// already on stays offered, and one that is off can no longer be turned on.
bool CPAGE32::HeightWindowOffered(const CPAGE27& t, const PageContext& c) {
  const CSFMFMC& f = c.fmc;
  const float h = f.latched.envHeight;
  const bool ground = f.onGround;
  bool speeds = true;
  for (int32_t s : t.publishedSpeeds) speeds &= s != kTakeoffNoSpeed;
  return (!ground || f.flightPhase == kPhaseTakeoff || f.flightPhase == kPhaseClimb) && (!ground || speeds) &&
         (ground || h <= t.upperHeight) && (t.windowToggle || ground || h <= t.lowerHeight);
}

// Every frame: the window, and the values the performance computations take.
void CPAGE32::Refresh(const PageContext& c) {
  CPAGE27& t = Takeoff(c);
  // KeepHeightWindow reads the old windowKept and windowToggle, so it has to run before either is
  // changed. Losing the window also drops the toggle, which returns the fifth left key to the
  // single height.
  t.windowKept = KeepHeightWindow(t, c) ? 1 : 0;
  if (!t.windowKept) t.windowToggle = 0;
  FmcPerformanceEntries& e = c.fmc.pageValues.perfEntries;
  e.windDirection = t.windDirection;
  e.windSpeed = t.windSpeed;
  e.runwaySlope = t.slope;
  e.runwaySlopeSense = t.slopeDown;
  // Set to no value first, so that the course of an earlier runway does not linger once neither an
  // entry nor a departure runway is there. An entered heading wins over the runway's course.
  e.runwayHeading = kNoValue;
  if (t.headingState == kTakeoffValueEntered) {
    e.runwayHeading = t.runwayHeading;
  } else if (const NdbRunway* rw = NdbDatabase.Get(c.fmc.planSet.plans[0].depRunway)) {
    e.runwayHeading = rw->course;
  }
  // The speeds follow the derate picked on this page from the next frame on.
  e.vspeedDerate = e.takeoffDerateSelect;
}

// --- entries: every part is checked before any is stored ---

void CPAGE32::EnterWind(const PageContext& c, int) {
  CPAGE27& t = Takeoff(c);
  char first[kPartSize + 1], second[kPartSize + 1];
  Parts(c, first, second);
  int32_t direction = 0, speed = 0;
  // An empty part is skipped here, not refused. A part that fails the digit or range check stops
  // the whole entry before anything is stored.
  if ((first[0] && !ReadDigits(first, kValueDigits, kTakeoffWindDirectionMax, &direction)) ||
      (second[0] && !ReadDigits(second, kValueDigits, kTakeoffWindSpeedMax, &speed))) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidEntry);
    return;
  }
  // The wind is a pair: a part alone completes a pair held, never starts one.
  const float newDirection = first[0] ? static_cast<float>(direction) : t.windDirection;
  // With 270 and 10 held, a speed of 15 alone gives 270 and 15. With no wind held, the direction
  // is still kNoValue and the entry is refused.
  const float newSpeed = second[0] ? static_cast<float>(speed) : t.windSpeed;
  if (newDirection == kNoValue || newSpeed == kNoValue) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidEntry);
    return;
  }
  t.windDirection = newDirection;
  t.windSpeed = newSpeed;
  c.cdu.ClearScratchpad();
}

void CPAGE32::EnterSlope(const PageContext& c, int) {
  CPAGE27& t = Takeoff(c);
  char first[kPartSize + 1], second[kPartSize + 1];
  Parts(c, first, second);
  float magnitude = 0;
  uint8_t down = 0;
  int32_t heading = 0;
  // Slope and heading are independent, so either may come alone, but at least one must be there. A
  // bad heading also discards a good slope typed with it, as nothing has been stored yet.
  if ((!first[0] && !second[0]) || (first[0] && !ReadSlope(first, &magnitude, &down)) ||
      (second[0] && !ReadDigits(second, kValueDigits, kTakeoffHeadingMax, &heading))) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidEntry);
    return;
  }
  if (first[0]) {
    t.slope = magnitude;
    t.slopeDown = down;
    t.slopeState = kTakeoffValueEntered;
  }
  if (second[0]) {
    t.runwayHeading = static_cast<float>(heading);
    t.headingState = kTakeoffValueEntered;
  }
  c.cdu.ClearScratchpad();
}

void CPAGE32::EnterTemperatures(const PageContext& c, int) {
  CPAGE27& t = Takeoff(c);
  // Below kModel70 the line takes a single temperature, the assumed one, so a second part is
  // refused.
  if (c.fmc.options.programLevel < kModel70) {
    char first[kPartSize + 1], second[kPartSize + 1];
    Parts(c, first, second);
    if (second[0]) {
      c.cdu.PostFmcMessage(kTakeoffMsgInvalidEntry);
      return;
    }
    t.TakeAssumed(c, first);
    return;
  }
  // No assumed temperature with the fixed derate.
  char first[kPartSize + 1], second[kPartSize + 1];
  Parts(c, first, second);
  // Only the first part is barred by the fixed derate; an entry with the second part alone passes.
  // TakeTakeoffTemperatures gets no parts from here, just the context.
  if (first[0] && c.fmc.performance->ThrustLimits().selected == kFixedDerateRating) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidEntry);
    return;
  }
  TakeTakeoffTemperatures(c);
}

void CPAGE32::EnterLowerHeight(const PageContext& c, int) {
  if (!Window(c)) return;
  CPAGE27& t = Takeoff(c);
  int32_t value = 0;
  // The height comes as a binary int32 in the first four bytes of the entry. It goes to the
  // window's lower limit while the toggle is on and to the single height otherwise, the same
  // choice DrawWindow makes for what it shows on this line.
  std::memcpy(&value, c.cdu.block.entryText, 4);
  if (t.windowToggle) {
    t.lowerHeight = value;
    t.lowerState = kTakeoffValueEntered;
  } else {
    t.height = static_cast<float>(value);
    t.heightState = kTakeoffValueEntered;
  }
  c.cdu.ClearScratchpad();
}

void CPAGE32::EnterUpperHeight(const PageContext& c, int) {
  CPAGE27& t = Takeoff(c);
  int32_t value = 0;
  std::memcpy(&value, c.cdu.block.entryText, 4);
  // Without the window this key sets the single height, unless the second derate has the line, in
  // which case the entry is ignored. With the window it sets the upper limit, and only while the
  // toggle is on, since the single height then belongs to the left key.
  if (!Window(c)) {
    if (c.fmc.options.SecondDerateOption()) return;
    t.height = static_cast<float>(value);
    t.heightState = kTakeoffValueEntered;
  } else {
    if (!t.windowToggle) return;
    t.upperHeight = value;
    t.upperState = kTakeoffValueEntered;
  }
  c.cdu.ClearScratchpad();
}

// --- selects ---

void CPAGE32::SelectDerate1(const PageContext& c, int) {
  // A derate without a computed thrust pair cannot be chosen; the press leaves the present choice
  // alone.
  if (PairPresent(c.fmc, kRatingTakeoff1)) c.fmc.pageValues.perfEntries.takeoffDerateSelect = 1;
}

void CPAGE32::SelectStatus(const PageContext& c, int) {
  ShowPreflightPage(c.cdu, Takeoff(c).preflightStatus);
}

void CPAGE32::SelectCondition(const PageContext& c, int) {
  CPAGE27& t = Takeoff(c);
  // Steps 0, 1, 2 and back to 0.
  t.runwayCondition = static_cast<uint8_t>((t.runwayCondition + 1) % 3);
}

void CPAGE32::SelectDerate2(const PageContext& c, int key) {
  // One press serves two purposes: it picks derate 2 where that exists, then goes on to the window
  // toggle.
  if (c.fmc.options.SecondDerateOption() && PairPresent(c.fmc, kRatingTakeoff2))
    c.fmc.pageValues.perfEntries.takeoffDerateSelect = 2;
  SelectWindow(c, key);
}

void CPAGE32::SelectWindow(const PageContext& c, int) {
  CPAGE27& t = Takeoff(c);
  // Asks HeightWindowOffered afresh instead of reading windowOffered, which is only as recent as
  // the last drawing.
  if (HeightWindowOffered(t, c)) t.windowToggle ^= 1;
}

// --- DELETE ---

void CPAGE32::DeleteWind(const PageContext& c, int) {
  CPAGE27& t = Takeoff(c);
  // Both halves go together, because EnterWind accepts a single part only when the other one is
  // held.
  t.windDirection = t.windSpeed = kNoValue;
  c.cdu.ClearMessage10();
}

void CPAGE32::DeleteSlope(const PageContext& c, int) {
  CPAGE27& t = Takeoff(c);
  // One entered value is enough to reset both. The old number stays in runwayHeading, but Refresh
  // and Draw look at headingState first and no longer use it. A slope that was not entered
  // survives when the heading was not entered either.
  if (t.slopeState == kTakeoffValueEntered || t.headingState == kTakeoffValueEntered) {
    t.slope = kNoValue;
    t.slopeDown = 0;
    t.slopeState = t.headingState = kTakeoffValueDefault;
  }
  c.cdu.ClearMessage10();
}

void CPAGE32::DeleteTemperatures(const PageContext& c, int) {
  CPAGE27& t = Takeoff(c);
  c.cdu.ClearMessage10();
  // Refused only when neither temperature is there; if one is, both are cleared. The message is
  // posted after ClearMessage10 so that the clearing does not come on top of it.
  if (!CPAGE31::AssumedPresent(c.fmc) && !t.takeoffOat.Present()) {
    c.cdu.PostFmcMessage(kTakeoffMsgInvalidDelete);
    return;
  }
  CPAGE31::SetAssumed(c.fmc, static_cast<float>(kTakeoffNoTemperature), 0);
  t.assumedState = 0;
  t.assumedC = t.assumedF = kTakeoffNoTemperature;
  t.takeoffOat.state = kOatNone;
  // Clearing celsius is what makes Present false, and the state of kOatNone keeps Draw from using
  // the fahrenheit and unit left behind.
  t.takeoffOat.celsius = kTakeoffNoTemperature;
}

void CPAGE32::DeleteLeft5(const PageContext& c, int) {
  CPAGE27& t = Takeoff(c);
  // A reference, so the assignment below changes the shared performance entries. Without the
  // window this key drops derate 1 only; a choice of 2 is left for the right key.
  uint8_t& derate = c.fmc.pageValues.perfEntries.takeoffDerateSelect;
  if (!Window(c)) {
    if (derate == 1) derate = 0;
    c.cdu.ClearMessage10();
    return;
  }
  // Deletes just the value on display: the single height with the toggle off, the lower limit with
  // it on. The hidden one keeps its number and state.
  if (!t.windowToggle && t.heightState == kTakeoffValueEntered) {
    t.height = static_cast<float>(c.fmc.options.pageValueA);
    t.heightState = kTakeoffValueDefault;
    c.cdu.ClearMessage10();
  } else if (t.windowToggle && t.lowerState == kTakeoffValueEntered) {
    t.lowerHeight = kWindowLowerDefault;
    t.lowerState = kTakeoffValueDefault;
    c.cdu.ClearMessage10();
  }
}

void CPAGE32::DeleteRight5(const PageContext& c, int) {
  CPAGE27& t = Takeoff(c);
  uint8_t& derate = c.fmc.pageValues.perfEntries.takeoffDerateSelect;
  if (!Window(c)) {
    // Follows EnterUpperHeight: without a second derate the key owns the single height, otherwise
    // it owns derate 2 and leaves derate 1 in place.
    if (!c.fmc.options.SecondDerateOption()) {
      if (t.heightState == kTakeoffValueEntered) {
        t.height = static_cast<float>(c.fmc.options.pageValueA);
        t.heightState = kTakeoffValueDefault;
      }
    } else if (derate == 2) {
      derate = 0;
    }
    c.cdu.ClearMessage10();
    return;
  }
  if (t.windowToggle && t.upperState == kTakeoffValueEntered) {
    t.upperHeight = kWindowUpperDefault;
    t.upperState = kTakeoffValueDefault;
    c.cdu.ClearMessage10();
  }
}

// --- draw ---

void CPAGE32::Draw(const PageContext& c) {
  CPAGE27& t = Takeoff(c);
  SMcdu& cdu = c.cdu;
  const CSFMFMC& f = c.fmc;
  const bool computed = t.ComputedMode(c);
  const int level = f.options.programLevel;
  const bool legState = f.options.LegStateOption();
  char text[32];

  cdu.SetTag(kTo2TagMarker, computed ? 2 : 0, nullptr, 0);
  // The wind, slope and heading lines take entries in either speed mode, so
  // they show in either: an entry is never accepted unseen.
  if (t.windDirection == kNoValue || t.windSpeed == kNoValue) {
    cdu.SetTag(kTo2TagWind, f.onGround ? 1 : 0, nullptr, 0);
  } else {
    std::snprintf(text, sizeof text, kTakeoffWindFormat, static_cast<int>(t.windDirection),
                  static_cast<int>(t.windSpeed));
    SetText(cdu, kTo2TagWind, 2, text);
  }
  if (t.slope == kNoValue) {
    cdu.SetTag(kTo2TagSlope, 1, nullptr, 0);
  } else {
    std::snprintf(text, sizeof text, t.slopeDown ? kSlopeDownFormat : kSlopeUpFormat, t.slope);
    // Variant 2 goes with an entered value and 3 with one supplied otherwise; the heading and the
    // heights follow the same rule.
    SetText(cdu, kTo2TagSlope, t.slopeState == kTakeoffValueEntered ? 2 : 3, text);
  }
  const NdbRunway* rw = NdbDatabase.Get(f.planSet.plans[0].depRunway);
  if (t.headingState == kTakeoffValueEntered) {
    std::snprintf(text, sizeof text, kHeadingFormat, static_cast<int>(t.runwayHeading));
    SetText(cdu, kTo2TagHeading, 2, text);
  } else if (rw && f.planSet.plans[0].origin) {
    // Rounded for display only: a course of 267.6 shows as 268, while Refresh passes on the
    // unrounded value.
    std::snprintf(text, sizeof text, kHeadingFormat, static_cast<int>(std::lround(rw->course)));
    SetText(cdu, kTo2TagHeading, 3, text);
  } else {
    cdu.SetTag(kTo2TagHeading, 1, nullptr, 0);
  }

  // The temperatures.
  if (level < kModel70) {
    // At these levels both temperature tags show the assumed temperature, Celsius in one and
    // Fahrenheit in the other; the outside air temperature is not drawn.
    if (t.assumedState == 0) {
      SetText(cdu, kTo2TagAssumed, 2, kNoAssumedTemperatureText);
      SetText(cdu, kTo2TagOat, 2, kNoTemperatureText);
    } else {
      std::snprintf(text, sizeof text, kTemperatureBelowZeroFormat, t.assumedC, kUnitCelsius);
      SetText(cdu, kTo2TagAssumed, 2, text);
      std::snprintf(text, sizeof text, kTemperatureBelowZeroFormat, t.assumedF, kUnitFahrenheit);
      SetText(cdu, kTo2TagOat, 2, text);
    }
    cdu.SetTag(kTo2TagTempMarker, 3, nullptr, 0);
  } else {
    cdu.SetTag(kTo2TagTempMarker, 2, nullptr, 0);
    const TakeoffTemperature& oat = t.takeoffOat;
    if (oat.state == kOatNone) {
      SetText(cdu, kTo2TagOat, 3, kNoTemperatureText);
    } else {
      char value[kTemperatureTextSize];
      // A temperature with no entry unit, unit 0, is shown in Celsius.
      FormatTemperature(static_cast<float>(oat.unit == kUnitFahrenheit ? oat.fahrenheit : oat.celsius),
                        oat.unit ? oat.unit : kUnitCelsius, value);
      std::snprintf(text, sizeof text, " %s", value);
      SetText(cdu, kTo2TagOat, oat.state == kOatEntered ? 3 : 2, text);
    }
    char assumed[kAssumedTextSize];
    if (CPAGE31::AssumedPresent(f))
      CPAGE31::AssumedTemperatureText(f, assumed);
    else
      std::snprintf(assumed, sizeof assumed, "%s", kNoAssumedTemperatureText);
    SetText(cdu, kTo2TagAssumed, 2, assumed);
  }

  // The runway condition.
  const bool conditions = level >= kModel70 && computed;
  // Where conditions do not apply, the first one is marked, but the stored runwayCondition is
  // untouched and shows again once they do.
  const uint8_t condition = conditions ? t.runwayCondition : 0;
  for (int i = 0; i < 3; ++i)
    cdu.SetTag(kTo2TagConditions[i], i == condition ? (legState ? 4 : 2) : 3, nullptr, 0);
  // Has to come after the loop and the marker set at the top, since it replaces both: condition 2
  // marks the middle tag as well as its own.
  if (condition == 2 && legState) {
    cdu.SetTag(kTo2TagConditions[1], 4, nullptr, 0);
    cdu.SetTag(kTo2TagMarker, 3, nullptr, 0);
  }

  CPAGE27::ShowThrustLine(c, kTakeoffTagThrustRating, kTakeoffTagThrustN1);
  // The ratings go first because DrawWindow writes over some of the same tags, among them
  // kTo2TagPair2 and kTo2TagPair3.
  DrawRatings(c, t);
  DrawWindow(c, t);

  cdu.SetTag(kTo2TagPreflight, PreflightStatusVariant(t.preflightStatus), nullptr, 0);
}

// The take-off derates and, from program level 70, the height line.
void CPAGE32::DrawRatings(const PageContext& c, CPAGE27& t) {
  SMcdu& cdu = c.cdu;
  const CSFMFMC& f = c.fmc;
  // Held as a local copy, because the pair pointer taken in the lambda points into it.
  const FmcThrustLimits limits = f.performance->ThrustLimits();
  const uint8_t derate = f.pageValues.perfEntries.takeoffDerateSelect;
  char text[32];
  auto rating = [&](int tagValue, int tagPair, int index, int rated, bool selected) {
    const double value = f.options.perfDoublesC[index];
    // Picks the format so that no fraction is lost: 22.0 prints as a whole number, 22.5 with
    // tenths. The rating-text option comes first and cuts the value to an integer.
    const bool whole = value == std::floor(value);
    if (f.options.RatingTextOption())
      std::snprintf(text, sizeof text, selected ? kRatingTextSelFormat : kRatingTextFormat,
                    static_cast<int>(value));
    else if (whole)
      std::snprintf(text, sizeof text, selected ? kRatingWholeSelFormat : kRatingWholeFormat,
                    static_cast<int>(value));
    else
      std::snprintf(text, sizeof text, selected ? kRatingTenthsSelFormat : kRatingTenthsFormat, value);
    SetText(cdu, tagValue, 2, text);
    const float* pair = limits.Pair(rated);
    if (pair[0] == kNoValue) {
      cdu.SetTag(tagPair, 1, nullptr, 0);
    } else {
      std::snprintf(text, sizeof text, kN1PairFormat, pair[0], pair[1]);
      SetText(cdu, tagPair, 2, text);
    }
  };
  const int level = f.options.programLevel;
  // From kModel70 on this tag is left to the height window.
  if (level < kModel70) rating(kTo2TagRating2, kTo2TagPair2, 1, kRatingTakeoff1, derate == 1);
  if (f.options.SecondDerateOption())
    rating(kTo2TagSecondDeratePrompt, kTo2TagSecondDeratePair, 2, kRatingTakeoff2, derate == 2);
  if (level >= kModel70 && !f.options.NoHeightLineOption()) {
    cdu.SetTag(kTo2TagRating3, 3, nullptr, 0);
    if (t.height == kNoHeightValue)
      SetText(cdu, kTo2TagPair3, t.heightState == kTakeoffValueEntered ? 2 : 3, kNoHeightText);
    else {
      std::snprintf(text, sizeof text, kHeightFormat, static_cast<int>(t.height));
      SetText(cdu, kTo2TagPair3, t.heightState == kTakeoffValueEntered ? 2 : 3, text);
    }
    const uint8_t climb = limits.active;
    // The range test guards the table index: kRatingClimb gives text 0. Any other active rating
    // clears the tag, so that an old climb text does not stay.
    if (climb >= kRatingClimb && climb <= kRatingClimb2)
      SetText(cdu, kTo2TagClimbRating, 2, kClimbRatingTexts[climb - kRatingClimb]);
    else
      cdu.SetTag(kTo2TagClimbRating, 0, nullptr, 0);
  }
}

void CPAGE32::DrawWindow(const PageContext& c, CPAGE27& t) {
  SMcdu& cdu = c.cdu;
  const CSFMFMC& f = c.fmc;
  const bool legState = f.options.LegStateOption();
  // Cleared ahead of the early return, so an aircraft without the window never keeps an old offer.
  t.windowOffered = 0;
  if (!Window(c)) {
    cdu.SetTag(kTo2TagWindowPrompt, 1, nullptr, 0);
    cdu.SetTag(kTo2TagWindowLabel, 0, nullptr, 0);
    cdu.SetTag(kTo2TagWindowN1, 0, nullptr, 0);
    return;
  }
  t.windowOffered = HeightWindowOffered(t, c) ? 1 : 0;
  if (!t.windowKept) cdu.SetTag(kTo2TagWindowPrompt, 1, nullptr, 0);
  if (!t.windowOffered) {
    // Drawing changes state here: a window no longer offered is also switched off, and it must
    // happen before the heights below are chosen by the toggle.
    cdu.SetTag(kTo2TagWindowPrompt, 4, nullptr, 0);
    t.windowToggle = 0;
  } else if (!t.windowToggle) {
    cdu.SetTag(kTo2TagWindowPrompt, legState ? 5 : 3, nullptr, 0);
  } else {
    cdu.SetTag(kTo2TagWindowPrompt, legState ? 0 : 2, nullptr, 0);
  }
  // The performance computations publish no N1 for the window: its line
  // stays clear.
  cdu.SetTag(kTo2TagWindowLabel, 0, nullptr, 0);
  cdu.SetTag(kTo2TagWindowN1, 0, nullptr, 0);
  char text[32];
  cdu.SetTag(kTo2TagRating2, 5, nullptr, 0);
  cdu.SetTag(kTo2TagRating3, 5, nullptr, 0);
  cdu.WriteText(t.windowToggle ? kWindowOnText : kWindowOffText, kWindowTextColumn, kWindowTextRow,
                kWindowTextColour, false, false);
  // With the toggle off the single height moves to this left line, with its own state deciding the
  // variant.
  const int32_t first = t.windowToggle ? t.lowerHeight : static_cast<int32_t>(t.height);
  const uint8_t firstState = t.windowToggle ? t.lowerState : t.heightState;
  std::snprintf(text, sizeof text, kHeightFormat, first);
  SetText(cdu, kTo2TagPair2, firstState == kTakeoffValueEntered ? 2 : 3, text);
  if (t.windowToggle) {
    std::snprintf(text, sizeof text, kHeightFormat, t.upperHeight);
    SetText(cdu, kTo2TagPair3, t.upperState == kTakeoffValueEntered ? 2 : 3, text);
  } else {
    // Clears the height DrawRatings may have put on the right, as it already stands on the left.
    cdu.SetTag(kTo2TagPair3, 0, nullptr, 0);
  }
}
