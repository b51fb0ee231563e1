// Pages 27 and 44: what the take-off reference page shows.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/takeoff_ref_page.h"
#include "fms/pages/thrust_limit_pages.h"
#include "lib/physical_constants.h"
#include "ndb/store.h"

namespace {

constexpr float kNoWeight = -99999.0f;
constexpr float kNoTableValue = -999.0f;

bool Page44(const PageContext& c) { return c.page == kTakeoffRef3Page; }

// The length passed on counts the terminating zero, so a text of five characters is handed over as
// 6.
void SetText(SMcdu& cdu, int tag, uint8_t variant, const char* text) {
  cdu.SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

// The read stops at the size of the field, so a name that fills it needs no terminating zero. A
// null runway gives an empty string.
std::string RunwayName(const NdbRunway* runway) {
  if (!runway) return {};
  return std::string(runway->name, strnlen(runway->name, sizeof runway->name));
}

// A weight in the display unit: with the units option converted and rounded
// half away from zero to the display step.
float ShownWeight(const CSFMFMC& f, float value) {
  if (!f.options.UnitsOption()) return value;
  // A quotient of 12.5 steps becomes 13 and one of -12.5 becomes -13, because the negative side is
  // negated around floor. Callers test for kNoWeight first: with the units option on, the marker
  // would be scaled into an ordinary number and no longer compare equal.
  const double steps = value * kWeightDisplayFactor / kWeightDisplayStep;
  return static_cast<float>((steps < 0 ? -std::floor(-steps + 0.5) : std::floor(steps + 0.5)) *
                            kWeightDisplayStep);
}

}  // namespace

// Done has no case of its own and, like an unlisted code, gets variant 2.
uint8_t PreflightStatusVariant(uint8_t status) {
  switch (status) {
    case kPreflightPosition:
      return 3;
    case kPreflightRoute:
      return 5;
    case kPreflightPerformance:
      return 4;
    case kPreflightOat:
      return 1;
    default:
      return 2;
  }
}

// The two tags have different sources: tagA names the rating the thrust limits hold as active,
// tagB shows the N1 pair of the derate selected in the page values. They can therefore name
// different ratings at the same moment.
void CPAGE27::ShowThrustLine(const PageContext& c, int tagA, int tagB) {
  const CSFMFMC& f = c.fmc;
  const FmcThrustLimits t = f.performance->ThrustLimits();
  const uint8_t derate = f.pageValues.perfEntries.takeoffDerateSelect;
  const float* pair = t.Pair(derate == 1 ? kRatingTakeoff1 : derate == 2 ? kRatingTakeoff2 : kRatingTakeoff);
  // The range test also guards the index into perfDoublesC below. The cast drops the fraction, so
  // 24.7 is printed as 24.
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

// Redraws the page from the state that PerFrame and the key handlers leave behind. Pages 27 and 44
// differ in the first block; the thrust line, prompts, speeds, weights and runway line are common
// to both. The member it changes is drawnSpeeds, which DrawSpeeds needs on the next pass to see
// what has changed.
void CPAGE27::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const CSFMFMC& f = c.fmc;
  const bool computed = ComputedMode(c);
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
    cdu.SetTag(kTakeoffTagTableInput, tableInputState == kTakeoffValueEntered ? 2 : 1, &tableInput, 4);
    // The mark needs both the gross weight and the table input. The result stays hidden even then
    // while it still holds the no-value marker.
    const bool table = c.services.PerfInit().grossWeight != kNoWeight && tableInput != kNoTableValue;
    cdu.SetTag(kTakeoffTagTableMark, table ? 2 : 0, nullptr, 0);
    cdu.SetTag(kTakeoffTagTableResult, table && tableResult != kNoTableValue ? 2 : 0, &tableResult, 4);
  }
  ShowThrustLine(c, kTakeoffTagThrustRating, kTakeoffTagThrustN1);

  // The prompts of the preflight.
  const bool fmcA = f.options.FmcOptionA();
  cdu.SetTag(kTakeoffTagPerfPrompt, computed ? (fmcA ? 5 : 4) : (preflightComplete ? 3 : 2), nullptr, 0);
  cdu.SetTag(kTakeoffTagPositionPrompt,
             fmcA                                 ? 4
             : positionCode == kPreflightPosition ? 2
             : positionCode == kPreflightOat      ? 3
                                                  : 0,
             nullptr, 0);
  cdu.SetTag(kTakeoffTagRoutePrompt, computed ? 0 : routeCode == kPreflightRoute ? 2 : 1, nullptr, 0);
  cdu.SetTag(kTakeoffTagPreflight, PreflightStatusVariant(preflightStatus), nullptr, 0);

  DrawSpeeds(c, computed);

  // The weights in the display unit.
  float gross = c.services.PerfInit().grossWeight;
  if (gross != kNoWeight) gross = ShownWeight(f, gross);
  cdu.SetTag(kTakeoffTagGrossWeight, computed && gross != kNoWeight ? 2 : 0, &gross, 4);
  float weight = takeoffWeight == kNoWeight ? kNoWeight : ShownWeight(f, takeoffWeight);
  // The weight is shown with the speeds it goes with: at least one must be set, and none may be
  // waiting for the pilot's decision.
  const bool weightShown = computed && weight != kNoWeight && AnySpeed() && !speedsPending;
  cdu.SetTag(kTakeoffTagWeight, weightShown ? 2 : 0, &weight, 4);

  DrawRunwayLine(c, computed);

  // In computed mode the tag also tells the toggle: 1 for a pending modification, else 5 with the
  // computed speeds on and 4 with them off. In manual mode the text option writes straight into
  // the screen cells instead, so that text has to be cleared once the flag drops, and the tag
  // itself gets 0.
  uint8_t update = 0;
  if (computed) {
    update = modificationFlag ? 1 : computedToggle ? 5 : 4;
  } else if (!f.options.UpdatePromptTextOption()) {
    update = modificationFlag ? 1 : 0;
  } else if (modificationFlag) {
    cdu.WriteText(kUpdatePendingText, kUpdateTextColumn, kUpdateTextRow, kUpdateTextColour, false, false);
  } else {
    cdu.ClearText(kUpdateTextColumn, kUpdateTextRow, kUpdateTextWidth);
  }
  cdu.SetTag(kTakeoffTagUpdatePrompt, update, nullptr, 0);

  // This must follow DrawSpeeds, which compares with the previous copy; copied earlier, no change
  // would be seen.
  for (int i = 0; i < 3; ++i) drawnSpeeds[i] = speeds[i];
}

// HandleEvent sets drawnSpeeds to -1 when the page is shown, so a speed other than -1 counts as
// changed on the first draw and appears on the next one. The computed speeds have their own tags,
// which are cleared in manual mode.
void CPAGE27::DrawSpeeds(const PageContext& c, bool computed) {
  SMcdu& cdu = c.cdu;
  bool changed = false;
  for (int i = 0; i < 3; ++i) changed |= drawnSpeeds[i] != speeds[i];
  const bool hidden = takeoffOat.state == kOatNone || !c.fmc.onGround;
  for (int i = 0; i < 3; ++i) {
    // A changed speed blanks all three once, so no old digit stays behind.
    uint8_t variant = 0;
    if (!changed && !hidden) {
      if (speeds[i] == kTakeoffNoSpeed)
        variant = computed ? 1 : 5;
      else
        variant = speedsPending ? 3 : 2;
    }
    cdu.SetTag(kTakeoffTagSpeeds[i], variant, &speeds[i], 4);
  }
  if (!computed) {
    cdu.SetTag(kTakeoffTagComputedMark, 0, nullptr, 0);
    for (int tag : kTakeoffTagComputed) cdu.SetTag(tag, 0, nullptr, 0);
    return;
  }
  const FmcReferenceSpeeds values = c.fmc.performance->ReferenceSpeeds();
  // The computed array keeps V2 at 4 and VR at 5, so the last two are swapped here to match the
  // order of speeds and of the tags. SelectSpeed uses the same mapping; change both together.
  const int32_t shown[3] = {values[3], values[5], values[4]};  // V1, VR, V2
  const bool blank = (changed && computedToggle) || !computedToggle;
  cdu.SetTag(kTakeoffTagComputedMark, blank ? 0 : 3, nullptr, 0);
  for (int i = 0; i < 3; ++i)
    cdu.SetTag(kTakeoffTagComputed[i], blank ? 0 : shown[i] == kTakeoffNoSpeed ? 1 : 2, &shown[i], 4);
}

// Two passes share the same tags: the first settles the name and the prompt, the second the label
// and the line. The second may clear the prompt that the first has just set, so the order of the
// two has to stay.
void CPAGE27::DrawRunwayLine(const PageContext& c, bool computed) {
  SMcdu& cdu = c.cdu;
  const CSFMFMC& f = c.fmc;
  const FlightPlan& active = f.planSet.plans[0];
  const NdbRunway* runway = NdbDatabase.Get(active.depRunway);
  const std::string name = RunwayName(runway);
  const FlightPlan* shownPlan = c.state.routeIndex < 3 ? &f.planSet.plans[c.state.routeIndex] : &active;
  const std::string shownName = RunwayName(NdbDatabase.Get(shownPlan->depRunway));

  // The runway name and its prompt.
  if (speedsPending) {
    cdu.SetTag(kTakeoffTagRunwayPrompt, 4, nullptr, 0);
    if (runway)
      SetText(cdu, kTakeoffTagRunwayName, 3, name.c_str());
    else
      cdu.SetTag(kTakeoffTagRunwayName, 0, nullptr, 0);
  } else if (!computed) {
    cdu.SetTag(kTakeoffTagRunwayName, 0, nullptr, 0);
    cdu.SetTag(kTakeoffTagRunwayPrompt, performanceCode == kPreflightPerformance ? 5 : 0, nullptr, 0);
  } else if (f.options.FmcOptionA()) {
    cdu.SetTag(kTakeoffTagRunwayName, 4, nullptr, 0);
    if (shownName.empty())
      cdu.SetTag(kTakeoffTagRunwayPrompt, 0, nullptr, 0);
    else
      SetText(cdu, kTakeoffTagRunwayPrompt, 2, shownName.c_str());
  } else if (!runway) {
    cdu.SetTag(kTakeoffTagRunwayName, 0, nullptr, 0);
    cdu.SetTag(kTakeoffTagRunwayPrompt, 0, nullptr, 0);
  } else {
    cdu.SetTag(kTakeoffTagRunwayName, 2, nullptr, 0);
    SetText(cdu, kTakeoffTagRunwayPrompt, modificationFlag ? 3 : 2, name.c_str());
  }

  // The runway line: the offset, the runway value or the update.
  const bool offsetOffered = f.options.RunwayOffsetOption() && preflightComplete;
  char text[24];
  // Without the offset, optionSetB2 decides the content: at 0 the line serves pending speeds and
  // the missing-runway code 5, otherwise it shows the runway with its entered value.
  if (!offsetOffered) {
    if (f.options.optionSetB2 == 0) {
      if (speedsPending) {
        cdu.SetTag(kTakeoffTagRunwayLabel, 3, nullptr, 0);
        cdu.SetTag(kTakeoffTagRunwayLine, 4, nullptr, 0);
      } else {
        cdu.SetTag(kTakeoffTagRunwayLine, runwayCode == 5 ? 5 : 0, nullptr, 0);
        cdu.SetTag(kTakeoffTagRunwayLabel, 0, nullptr, 0);
      }
    } else {
      cdu.SetTag(kTakeoffTagRunwayLabel, 5, nullptr, 0);
      if (!runway) {
        cdu.SetTag(kTakeoffTagRunwayLine, 0, nullptr, 0);
      } else {
        if (runwayValue == kRunwayNoValue)
          std::snprintf(text, sizeof text, "%s", name.c_str());
        else
          std::snprintf(text, sizeof text, kRunwayValueFormat, name.c_str(), runwayValue);
        SetText(cdu, kTakeoffTagRunwayLine, 2, text);
      }
    }
  } else if (!speedsPending) {
    if (!runway) {
      cdu.SetTag(kTakeoffTagRunwayLabel, 0, nullptr, 0);
      cdu.SetTag(kTakeoffTagRunwayLine, 0, nullptr, 0);
    } else if (!f.options.RunwayUpdateOption()) {
      cdu.SetTag(kTakeoffTagRunwayLabel, 2, nullptr, 0);
      // The offset is held in feet and converted for display: 300 ft times 0.3048 is 91.44 and
      // shows as 91. Below 1 the name stands without a number.
      if (runwayOffset < 1)
        std::snprintf(text, sizeof text, "%s", name.c_str());
      else if (f.options.UnitsOption())
        std::snprintf(text, sizeof text, kRunwayOffsetMetreFormat, name.c_str(),
                      static_cast<int>(std::lround(runwayOffset * kMetresPerFoot)));
      else
        std::snprintf(text, sizeof text, kRunwayOffsetFormat, name.c_str(), runwayOffset);
      SetText(cdu, kTakeoffTagRunwayLine, modificationFlag ? 3 : 2, text);
      cdu.SetTag(kTakeoffTagRunwayPrompt, 0, nullptr, 0);
    } else {
      cdu.SetTag(kTakeoffTagRunwayLabel, 4, nullptr, 0);
      std::snprintf(text, sizeof text, kRunwayUpdateFormat, name.c_str());
      SetText(cdu, kTakeoffTagRunwayLine, 2, text);
      cdu.SetTag(kTakeoffTagRunwayPrompt, 0, nullptr, 0);
    }
  } else {
    cdu.SetTag(kTakeoffTagRunwayLabel, 3, nullptr, 0);
    if (f.options.programLevel < kModel65 && runway) SetText(cdu, kTakeoffTagRunwayName, 3, name.c_str());
    cdu.SetTag(kTakeoffTagRunwayLine, 4, nullptr, 0);
  }
}
