// Page 5, the cruise: the drawing.
#include "fms/pages/cruise_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/pages/flight_phase_pages.h"
#include "fms/pages/page_tags.h"
#include "fms/pages/perf_init_page.h"
#include "ndb/store.h"

namespace {

// Size of the text buffers these methods fill, the terminating zero included, so a line holds at
// most 24 characters. The snprintf calls cut longer text instead of writing past the end.
constexpr int kTextSize = 25;
constexpr float kRounding = 0.5f;  // a speed in the title, to the nearest knot

constexpr const char* kTitleEcon = "ECON CRZ";
constexpr const char* kTitleSpeed = "%dKT CRZ";
// Takes thousandths as an integer and pads with zeros to three digits, so 780 gives M.780 and 85
// gives M.085 rather than M.85.
constexpr const char* kTitleMach = "M.%03d CRZ";
constexpr const char* kTitleTime = "RTA CRZ";
constexpr const char* kTitleLongRange = "LRC CRZ";
constexpr const char* kTitleClimbRate = "MAX RATE CLB";
constexpr const char* kTitleClimbAngle = "MAX ANGLE CLB";
constexpr const char* kTitleClimbing = "CRZ CLB";
constexpr const char* kTitleDescending = "CRZ DES";
constexpr const char* kTitleSide = "ENG OUT CRZ";
// While the guidance flies a holding speed: the speed, then HOLD.
constexpr const char* kLineSpeed = "%d";
constexpr const char* kLineHold = "/HOLD";
// The columns fit a three-digit speed: 230 fills columns 1 to 3, /HOLD follows in 4 to 8, and a
// clear width of 10 covers both. A fourth digit would be overwritten by the slash.
constexpr int kLineSpeedColumn = 1;
constexpr int kLineWordColumn = 4;
constexpr int kLineRow = 5;
constexpr int kLineClearWidth = 10;
// The turbulence N1 pair.
constexpr int kTurbulenceRating = 11;
constexpr const char* kTurbulenceForm = "%.1f/%.1f";
// The maximum altitude and the step's fuel change.
constexpr const char* kMaxAltitudeForm = "MAX FL%03d";
// The doubled percent sign prints as one, so 1.8 gives 1.8%. The form has no place for the sign of
// the change; DrawStepChange picks a different label for a negative one.
constexpr const char* kStepChangeForm = "%.1f%%";
// The engine prompts of the side mode; while climbing to a new level 4L
// stays the economy speed.
constexpr const char* kPromptLeft = "<ENG OUT L";
constexpr const char* kPromptRight = "ENG OUT R>";
constexpr const char* kClimbingEcon = "<ECON";
// Fuel at the destination: as predicted, with the step flown, or on the
// modified route; a dash while the step's fuel is not known.
constexpr const char* kFuelPlain = "%.1f";
constexpr const char* kFuelStep = "%.1f W/STEP";
constexpr const char* kFuelModified = "%.1f MOD";
constexpr const char* kFuelUnknown = "--.-";
constexpr int kDestIdentSize = 9;
// The colour of the texts the page writes into the screen.
constexpr int kTextColour = 4;

// An exact comparison with the flight plan's marker for a missing distance. Zero and negative
// distances count as present.
bool Present(float distance) { return distance != kFplNone1; }

}  // namespace

// The first matching case names the page, so the order of the tests is the rule. A chosen engine
// beats every speed mode, and the time, rate and angle modes beat climbing or descending.
// Long-range cruise comes after that, so a climb to a new level in long-range mode reads CRZ CLB.
// A selected Mach number is preferred to a selected speed, and a selected mode with neither value
// falls through to the economy title.
void CPAGE05::DrawTitle(const PageContext& c, const FlightPlan* plan) {
  const CruiseValues& v = working;
  const uint8_t direction = c.fmc.verticalGuidance->VerticalDirection();
  const bool cruising = c.fmc.flightPhase == kPhaseCruise;
  char title[kTextSize];
  if (SideChosen(v.sideMode))
    std::snprintf(title, sizeof title, "%s", kTitleSide);
  else if (v.speedMode == kCruiseModeTime)
    std::snprintf(title, sizeof title, "%s", kTitleTime);
  else if (v.speedMode == kCruiseModeClimbRate || v.speedMode == kCruiseModeClimbAngle)
    std::snprintf(title, sizeof title, "%s",
                  v.speedMode == kCruiseModeClimbRate ? kTitleClimbRate : kTitleClimbAngle);
  else if (cruising && (direction == 1 || direction == 2))
    std::snprintf(title, sizeof title, "%s", direction == 1 ? kTitleClimbing : kTitleDescending);
  else if (v.speedMode == kCruiseModeLongRange)
    std::snprintf(title, sizeof title, "%s", kTitleLongRange);
  else if (v.speedMode == kCruiseModeSelected && v.targetMach != kNoValue)
    std::snprintf(title, sizeof title, kTitleMach, MachThousandths(v.targetMach));
  else if (v.speedMode == kCruiseModeSelected && v.targetSpeed != kNoValue)
    std::snprintf(title, sizeof title, kTitleSpeed, static_cast<int>(v.targetSpeed + kRounding));
  else
    std::snprintf(title, sizeof title, "%s", kTitleEcon);
  SetTagText(c.cdu, kCruiseTagTitle, 2, title);
  // A chosen engine counts as a modification here even when no modification flag is set; the side
  // mode merely offered does not.
  DrawRouteState(c, plan, v.modified || SideChosen(v.sideMode));
}

// The step state follows the active route's predictions: the step point
// predicted; gone when the top of descent is missing or near.
void CPAGE05::AdvanceStepState(const PageContext& c) {
  // Drawing changes the working set here: the step state moves on as a side effect of showing the
  // page. Index 0 is the active route, whichever plan the page shows.
  const FlightPlan& route = c.fmc.planSet.plans[0];
  const PlanSummaryBlock& s = route.summaryBlock;
  // Both tests can pass in one call, so a step can go from entered through predicted to none in
  // the same frame when the top of descent is already too near.
  if (working.stepState == kStepEntered && Present(s.stepDistance)) working.stepState = kStepPredicted;
  // Valid predictions are required before the step is dropped, so a descent distance that is
  // missing while the predictions are invalid does not cancel it. The step altitude itself stays
  // in the working set, so readers must test the state and not just the altitude.
  if (working.stepState == kStepPredicted && route.predictionsValid &&
      (!Present(s.descDistance) || s.descDistance < kCruiseStepNearest))
    working.stepState = kStepNone;
}

// 1R the step altitude; 2R the step point, or the top of descent without a step.
void CPAGE05::DrawStep(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const CruiseValues& v = working;
  const FlightPlan& route = c.fmc.planSet.plans[0];
  const PlanSummaryBlock& s = route.summaryBlock;
  const bool predicted = route.predictionsValid != 0;
  const float toDescent = s.descDistance;
  // Cleared before the early return below, so that DrawDestination and DrawStepChange, which read
  // it later in the same frame, never see the value of an earlier frame.
  stepBeyondCruise_ = false;
  if (SideChosen(v.sideMode)) {
    // The maximum altitude with all engines, beside the side mode's own.
    const int32_t most = c.fmc.performance->MaxAltitude();
    cdu.SetTag(kCruiseTagStepLabel, 3, nullptr, 0);
    cdu.SetTag(kCruiseTagStep, 3, &most, sizeof most);
    for (int tag : {kCruiseTagStepPointLabel, kCruiseTagStepPointTime, kCruiseTagStepPointDistance})
      cdu.SetTag(tag, 1, nullptr, 0);
    // Leaving here also skips AdvanceStepState, so the step state stands still while an engine is
    // chosen.
    return;
  }
  // Must come before the tests below, which rely on the state being up to date with the current
  // predictions.
  AdvanceStepState(c);
  // An entered step shows at once, a predicted one only while the predictions are valid. When they
  // turn invalid the altitude gives way to the dataless form at the end of this chain, unless the
  // top of descent is near, which blanks the line.
  if ((v.stepState == kStepEntered || (v.stepState == kStepPredicted && predicted)) &&
      v.stepAltitude != kNoAltitude) {
    cdu.SetTag(kCruiseTagStepLabel, 2, nullptr, 0);
    cdu.SetTag(kCruiseTagStep, 3, &v.stepAltitude, sizeof v.stepAltitude);
  } else if ((Present(toDescent) && toDescent < kCruiseStepNearest) ||
             (v.stepState == kStepPredicted && predicted)) {
    cdu.SetTag(kCruiseTagStepLabel, 1, nullptr, 0);
    cdu.SetTag(kCruiseTagStep, 1, nullptr, 0);
  } else {
    cdu.SetTag(kCruiseTagStepLabel, 2, nullptr, 0);
    cdu.SetTag(kCruiseTagStep, 2, nullptr, 0);
  }
  // The step point starts out blank, so each branch below sets just the tags it needs, and a frame
  // that matches neither branch leaves nothing behind from the one before.
  for (int tag : {kCruiseTagStepPointLabel, kCruiseTagStepPointTime, kCruiseTagStepPointDistance})
    cdu.SetTag(tag, 1, nullptr, 0);
  // True for every phase numbered above the climb, not just for the cruise phase.
  const bool inCruise = c.fmc.flightPhase > kPhaseClimb;
  // The descent distance needs no test for a missing value here: with valid predictions,
  // AdvanceStepState has already dropped a predicted step whose top of descent is missing. An
  // arrival time of -1 means none.
  if (v.stepState == kStepPredicted && s.stepEta != -1 && Present(s.stepDistance) && inCruise && predicted &&
      toDescent > kCruiseStepNearest) {
    cdu.SetTag(kCruiseTagStepPointLabel, 2, nullptr, 0);
    // The step point lies beyond the top of descent or less than kCruiseStepBeforeDescent ahead of
    // it. No time or distance is shown then, and the flag makes DrawDestination show dashes for
    // the fuel and DrawStepChange leave its line blank.
    if (toDescent < s.stepDistance + kCruiseStepBeforeDescent) {
      cdu.SetTag(kCruiseTagStepPointDistance, 5, nullptr, 0);
      stepBeyondCruise_ = true;
    } else if (static_cast<float>(c.fmc.clock.secondsOfDay) <
               static_cast<float>(s.stepEta) - kCruiseStepNowMargin) {
      SetTagTime(cdu, kCruiseTagStepPointTime, static_cast<float>(s.stepEta));
      const float distance = s.stepDistance;
      cdu.SetTag(kCruiseTagStepPointDistance, 2, &distance, sizeof distance);
    } else {
      // The present time is within kCruiseStepNowMargin seconds of the predicted step time, or
      // past it. The time tag stays blank and this variant takes the place of the distance.
      cdu.SetTag(kCruiseTagStepPointDistance, 4, nullptr, 0);
    }
  } else if (v.stepState == kStepNone && inCruise && s.descArrival != -1 && Present(toDescent)) {
    // Without a step the same three tags carry the top of descent, with a label variant of its own
    // to tell the two apart.
    cdu.SetTag(kCruiseTagStepPointLabel, 3, nullptr, 0);
    SetTagTime(cdu, kCruiseTagStepPointTime, static_cast<float>(s.descArrival));
    cdu.SetTag(kCruiseTagStepPointDistance, 2, &toDescent, sizeof toDescent);
  }
}

// The destination of the active route and the fuel predicted there.
void CPAGE05::DrawDestination(const PageContext& c, const FlightPlan* plan) {
  SMcdu& cdu = c.cdu;
  // Offered is enough to replace the destination with the engine prompt; no engine need be chosen
  // yet. DrawStepChange does the same for the right-hand prompt.
  if (working.sideMode != kSideOff) {
    cdu.SetTag(kCruiseTagDestLabel, 4, nullptr, 0);
    cdu.SetTag(kCruiseTagDestIdent, 4, nullptr, 0);
    // The left prompt changes to variant 3 once that engine is chosen, but from program level 100
    // upwards it keeps variant 2 even then.
    const bool chosen = working.sideMode == kSideLeft && c.fmc.options.programLevel < 100;
    SetTagText(cdu, kCruiseTagDestFuel, chosen ? 3 : 2, kPromptLeft);
    return;
  }
  const FlightPlan& route = c.fmc.planSet.plans[0];
  const PlanSummaryBlock& s = route.summaryBlock;
  const NdbAirport* destination = NdbDatabase.Get(route.destination);
  // No airport is found for the route's destination: the label stays, and the identifier and fuel
  // are blanked.
  if (!destination) {
    cdu.SetTag(kCruiseTagDestLabel, 2, nullptr, 0);
    cdu.SetTag(kCruiseTagDestIdent, 1, nullptr, 0);
    cdu.SetTag(kCruiseTagDestFuel, 1, nullptr, 0);
    return;
  }
  char ident[kDestIdentSize] = {};
  TextCopy(ident, TextView(destination->ident));
  cdu.SetTag(kCruiseTagDestLabel, 2, nullptr, 0);
  SetTagText(cdu, kCruiseTagDestIdent, 2, ident);
  // While climbing to a new level the fuel's place goes to the economy prompt. The label and
  // identifier drawn above remain.
  if (c.fmc.verticalGuidance->VerticalDirection() == 1) {
    SetTagText(cdu, kCruiseTagDestFuel, 2, kClimbingEcon);
    return;
  }
  // A missing prediction becomes zero, which fails the test for a positive fuel below and so never
  // appears as a number.
  float fuel = s.destFuel == kFplNone99999 ? 0.0f : s.destFuel * kCruiseFuelScale;
  // Only the value in kilograms is rounded to a fuel step; pounds go to the one-decimal format as
  // they are.
  if (c.fmc.options.UnitsOption()) {
    // Rounded by the magnitude, so that a negative value keeps its sign.
    const float kg = fuel * kCruiseKgPerLb;
    fuel =
        std::copysign(std::floor((std::fabs(kg) + kCruiseFuelRounding * kCruiseFuelStep) / kCruiseFuelStep) *
                          kCruiseFuelStep,
                      kg);
  }
  const uint8_t step = working.stepState;
  char text[kTextSize];
  if (fuel > 0 && route.predictionsValid) {
    // The order matters: a modified route is marked MOD whether or not there is a step. Otherwise
    // a step that is still unpredicted, lies too close to the descent or has no top of descent
    // gives dashes. A usable step adds its signed fuel change, a share of the predicted fuel,
    // before the value is shown.
    if (plan && plan->status == 2)
      std::snprintf(text, sizeof text, kFuelModified, static_cast<double>(fuel));
    else if (step != kStepNone && (stepBeyondCruise_ || !Present(s.descDistance) || step == kStepEntered))
      std::snprintf(text, sizeof text, "%s", kFuelUnknown);
    else if (step != kStepNone)
      std::snprintf(text, sizeof text, kFuelStep,
                    static_cast<double>(fuel + fuel * c.fmc.predictionReads->StepFuelChange() *
                                                   kCruiseStepChangeScale));
    else
      std::snprintf(text, sizeof text, kFuelPlain, static_cast<double>(fuel));
    SetTagText(cdu, kCruiseTagDestFuel, 4, text);
  } else if (step == kStepPredicted) {
    // Reached when the fuel is not positive or the predictions are invalid. A predicted step then
    // shows dashes; in the other states the line is blank.
    SetTagText(cdu, kCruiseTagDestFuel, 4, kFuelUnknown);
  } else {
    cdu.SetTag(kCruiseTagDestFuel, 1, nullptr, 0);
  }
}

// 2L: the target speed, one value; while the guidance flies the MCP speed
// that speed, while it flies a holding speed that speed with HOLD.
void CPAGE05::DrawSpeed(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const CruiseValues& v = working;
  const FmcSpeedTarget g = c.fmc.verticalGuidance->SpeedTarget();
  const bool cruising = c.fmc.flightPhase == kPhaseCruise;
  const bool colour = c.fmc.options.LegStateOption();
  cdu.SetTag(kCruiseTagSpeedLabel, 2, nullptr, 0);
  // The MCP speed has priority over a holding speed and the page's own target, but just in the
  // cruise phase and with a real value: zero and kNoValue both fall through to the cases below.
  if (g.source == kSourceMcp && g.targetSpeed != 0 && g.targetSpeed != kNoValue && cruising) {
    char text[kTextSize];
    FormatMcpSpeed(g, text, sizeof text);
    SetTagText(cdu, kCruiseTagSpeed, 4, text);
    return;
  }
  if (cruising && g.holdState == kHoldSpeedFlown) {
    cdu.SetTag(kCruiseTagSpeed, 5, nullptr, 0);
    char text[kTextSize];
    // The cast drops the fraction, unlike the rounding in the title, so 229.6 shows as 229.
    std::snprintf(text, sizeof text, kLineSpeed, static_cast<int>(g.targetSpeed));
    // The field is cleared before the two writes so that no characters of a longer earlier text
    // remain beside the new one.
    cdu.ClearText(kLineSpeedColumn, kLineRow, kLineClearWidth);
    // The speed is set apart from the word HOLD by colour 3 in the colour presentation, and by the
    // last argument otherwise.
    cdu.WriteText(text, kLineSpeedColumn, kLineRow, colour ? 3 : kTextColour, true, !colour);
    cdu.WriteText(kLineHold, kLineWordColumn, kLineRow, kTextColour, true, false);
    return;
  }
  // Layout of the tag's data: the speed as an integer in bytes 0 to 3, the Mach number as a float
  // in 4 to 7, then one highlighting byte for each in 8 and 9. Byte 10 stays zero.
  uint8_t speed[11] = {};
  const int32_t s = v.targetSpeed != kNoValue ? static_cast<int32_t>(v.targetSpeed) : kNoSpeed;
  // Knots win when both targets are set: 280 kt with Mach 0.78 sends 280 and no Mach number. The
  // Mach number goes out when there is no speed in knots.
  const float m = s != kNoSpeed ? kNoValue : v.targetMach;
  std::memcpy(speed, &s, 4);
  std::memcpy(speed + 4, &m, 4);
  speed[8] = (v.modified & kClimbModSpeed) ? kSubHighlight : kSubPlain;
  speed[9] = (v.modified & kClimbModMach) ? kSubHighlight : kSubPlain;
  // The speed flown in level cruise is highlighted, in the colour presentation by colour.
  const bool flown = cruising && g.holdState == 0;
  // Refines the bytes set above for the value in view. A pending value stays at 3 in either
  // presentation. An unmodified value being flown becomes 7 with colour and 3 without, so without
  // colour pending and flown look the same.
  const auto mark = [&](uint8_t* sub, uint32_t bit) {
    if ((v.modified & bit) && colour)
      *sub = kSubHighlight;
    else if (flown && !(v.modified & bit))
      *sub = colour ? kSubColour : kSubHighlight;
  };
  if (s != kNoSpeed)
    mark(&speed[8], kClimbModSpeed);
  else if (m != kNoValue)
    mark(&speed[9], kClimbModMach);
  cdu.SetTag(kCruiseTagSpeed, 2, speed, sizeof speed);
}

// 3L: the side mode's N1; in economy or long-range cruise the turbulence
// N1; the restriction while climbing or descending to the target altitude;
// the time error in the required-time mode.
void CPAGE05::DrawRestriction(const PageContext& c, uint8_t direction) {
  SMcdu& cdu = c.cdu;
  const CruiseValues& v = working;
  const FmcThrustLimits t = c.fmc.performance->ThrustLimits();
  char text[kTextSize];
  if (SideChosen(v.sideMode)) {
    cdu.SetTag(kCruiseTagRestrictionLabel, 5, nullptr, 0);
    // The formatter reports whether it produced a text; the buffer is used only when it did.
    if (FormatSideN1(c, text, sizeof text))
      SetTagText(cdu, kCruiseTagRestriction, 4, text);
    else
      cdu.SetTag(kCruiseTagRestriction, 1, nullptr, 0);
    return;
  }
  const bool level = direction != 1 && direction != 2;
  const bool plainTitle = v.speedMode == kCruiseModeEcon || v.speedMode == kCruiseModeLongRange;
  // Tested before the restriction and the time error, so level economy or long-range cruise shows
  // the turbulence pair and leaves this method here, whether or not the pair is available.
  if (level && plainTitle && c.fmc.flightPhase == kPhaseCruise) {
    const float* pair = t.Pair(kTurbulenceRating);
    if (pair[0] == kNoValue || pair[1] == kNoValue) {
      // No turbulence N1 from the performance computations: the line stays empty.
      cdu.SetTag(kCruiseTagRestrictionLabel, 1, nullptr, 0);
      cdu.SetTag(kCruiseTagRestriction, 1, nullptr, 0);
    } else {
      std::snprintf(text, sizeof text, kTurbulenceForm, static_cast<double>(pair[0]),
                    static_cast<double>(pair[1]));
      cdu.SetTag(kCruiseTagRestrictionLabel, 4, nullptr, 0);
      SetTagText(cdu, kCruiseTagRestriction, 5, text);
    }
    return;
  }
  if (!level) {
    cdu.SetTag(kCruiseTagRestrictionLabel, 2, nullptr, 0);
    if (v.restrictionAltitude == kNoAltitudeF) {
      cdu.SetTag(kCruiseTagRestriction, 2, nullptr, 0);
    } else {
      // Layout of the tag's data: altitude as an integer at byte 0, speed as a float at 4, flags
      // at 9 to 11 and an absent second altitude at 12. The set stores the types the other way
      // round, so 250 kt below 10000.0 ft goes out as 10000 and 250.0. A missing speed must change
      // from the integer marker to the float one.
      uint8_t record[16] = {};
      const int32_t altitude = static_cast<int32_t>(v.restrictionAltitude), none = kNoAltitude;
      const float limit = v.restrictionSpeed != kNoSpeed ? static_cast<float>(v.restrictionSpeed) : kNoValue;
      std::memcpy(record, &altitude, 4);
      std::memcpy(record + 4, &limit, 4);
      record[9] = 1;
      record[10] = record[11] = (v.modified & kClimbModRestriction) ? kSubHighlight : kSubPlain;
      std::memcpy(record + 12, &none, 4);
      cdu.SetTag(kCruiseTagRestriction, 3, record, sizeof record);
    }
  } else if (v.speedMode == kCruiseModeTime) {
    // The time error appears in level flight only; a climb or descent to the target altitude gives
    // the line to the restriction above.
    FormatTimeError(c.fmc.predictionReads->TimeError(), text, sizeof text);
    cdu.SetTag(kCruiseTagRestrictionLabel, 3, nullptr, 0);
    SetTagText(cdu, kCruiseTagRestriction, 4, text);
  } else {
    // Level flight in the remaining cases, such as a selected speed, has nothing to show here.
    cdu.SetTag(kCruiseTagRestrictionLabel, 1, nullptr, 0);
    cdu.SetTag(kCruiseTagRestriction, 1, nullptr, 0);
  }
}

// The altitude advisory and the maximum altitude; in the side mode the
// side mode's maximum altitude instead.
void CPAGE05::DrawAltitudes(const PageContext& c, uint8_t direction) {
  SMcdu& cdu = c.cdu;
  const uint8_t side = working.sideMode;
  // The side mode's maximum altitude appears as soon as the mode is offered. The all-engine
  // advisory and maximum below stay beside it until an engine is chosen.
  if (side != kSideOff) {
    const int32_t most = c.fmc.performance->SideMode().maxAltitude;
    cdu.SetTag(kCruiseTagSideAltitudeLabel, 3, nullptr, 0);
    if (most == kNoAltitude)
      cdu.SetTag(kCruiseTagSideAltitude, 1, nullptr, 0);
    else
      cdu.SetTag(kCruiseTagSideAltitude, 3, &most, sizeof most);
  } else {
    cdu.SetTag(kCruiseTagSideAltitudeLabel, 1, nullptr, 0);
    cdu.SetTag(kCruiseTagSideAltitude, 1, nullptr, 0);
  }
  if (SideChosen(side) || direction == 1) {
    for (int tag : {kCruiseTagAdvisoryLabel, kCruiseTagAdvisory, kCruiseTagMaxAltitude})
      cdu.SetTag(tag, 1, nullptr, 0);
    return;
  }
  const int32_t advisory = c.fmc.performance->AltitudeAdvisory();
  const int variant = advisory != kNoAltitude ? 2 : 1;
  cdu.SetTag(kCruiseTagAdvisoryLabel, variant, nullptr, 0);
  cdu.SetTag(kCruiseTagAdvisory, variant, &advisory, sizeof advisory);
  const int32_t most = c.fmc.performance->MaxAltitude();
  if (most == kNoAltitude) {
    cdu.SetTag(kCruiseTagMaxAltitude, 1, nullptr, 0);
  } else {
    char text[kTextSize];
    // The cast drops the fraction, so a maximum between two flight levels shows as the lower one.
    std::snprintf(text, sizeof text, kMaxAltitudeForm,
                  static_cast<int>(static_cast<float>(most) * kCruiseMaxAltitudeScale));
    SetTagText(cdu, kCruiseTagMaxAltitude, 2, text);
  }
}

// 4R: in the side mode the right engine; else, once the step point is
// predicted, the fuel the step saves (or costs).
void CPAGE05::DrawStepChange(const PageContext& c, const FlightPlan* plan, uint8_t direction) {
  SMcdu& cdu = c.cdu;
  const CruiseValues& v = working;
  if (v.sideMode != kSideOff) {
    cdu.SetTag(kCruiseTagStepChangeLabel, 4, nullptr, 0);
    cdu.SetTag(kCruiseTagStepChangeState, 1, nullptr, 0);
    const bool chosen = v.sideMode == kSideRight && c.fmc.options.programLevel < 100;
    SetTagText(cdu, kCruiseTagStepChange, chosen ? 3 : 2, kPromptRight);
    return;
  }
  const FlightPlan& route = c.fmc.planSet.plans[0];
  // Depends on DrawStep having run in this frame, for both the step state and the flag for a step
  // too close to the descent.
  if (v.stepState == kStepPredicted && direction != 1 && !stepBeyondCruise_ &&
      v.stepAltitude != kNoAltitude && route.predictionsValid) {
    const float change = c.fmc.predictionReads->StepFuelChange();
    // The label carries the sign and the number its magnitude: a change of -1.8 selects label 3
    // and prints 1.8%. Zero counts with the positive changes.
    cdu.SetTag(kCruiseTagStepChangeLabel, change < 0 ? 3 : 2, nullptr, 0);
    char text[kTextSize];
    std::snprintf(text, sizeof text, kStepChangeForm, static_cast<double>(std::fabs(change)));
    SetTagText(cdu, kCruiseTagStepChange, 2, text);
    cdu.SetTag(kCruiseTagStepChangeState, plan && plan->status == 2 ? 3 : 2, nullptr, 0);
    return;
  }
  for (int tag : {kCruiseTagStepChangeLabel, kCruiseTagStepChange, kCruiseTagStepChangeState})
    cdu.SetTag(tag, 1, nullptr, 0);
}

// 3R: the entered wind, else the measured one; in the side mode above its
// maximum altitude the side mode's value instead.
void CPAGE05::DrawWind(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const CruiseValues& v = working;
  // The wind gives way when an engine is chosen; while the side mode is merely offered it still
  // shows.
  if (SideChosen(v.sideMode)) {
    const FmcSideModeValues side = c.fmc.performance->SideMode();
    // The side mode's value appears while the aircraft is above that mode's maximum altitude: with
    // a maximum of 24000 ft, at 35000 ft but not at 24000 ft or below.
    if (side.maxAltitude != kNoAltitude && static_cast<float>(side.maxAltitude) < c.fmc.in.adcAltitude) {
      cdu.SetTag(kCruiseTagWindLabel, 4, nullptr, 0);
      if (side.highValue == kNoAltitude)
        cdu.SetTag(kCruiseTagWind, 1, nullptr, 0);
      else
        cdu.SetTag(kCruiseTagWind, 4, &side.highValue, sizeof side.highValue);
    } else {
      cdu.SetTag(kCruiseTagWindLabel, 0, nullptr, 0);
      cdu.SetTag(kCruiseTagWind, 1, nullptr, 0);
    }
    return;
  }
  int32_t wind[2] = {v.enteredWind[0], v.enteredWind[1]};
  bool shown = v.windState == 1;
  int label = 3;
  if (!shown) {
    // The measured wind, while the inertial unit gives both values.
    const float direction = c.fmc.in.iruWindDirection, speed = c.fmc.in.iruWindSpeed;
    // Several values can stand for a missing reading, so each reading is compared exactly with the
    // whole list.
    const auto present = [](float x) {
      return std::find(std::begin(kCruiseWindNone), std::end(kCruiseWindNone), x) ==
             std::end(kCruiseWindNone);
    };
    // One missing reading hides the pair; a direction without a speed, or the reverse, is not
    // shown.
    shown = present(direction) && present(speed);
    wind[0] = static_cast<int32_t>(direction), wind[1] = static_cast<int32_t>(speed);
    label = 2;
  }
  cdu.SetTag(kCruiseTagWindLabel, label, nullptr, 0);
  if (shown) {
    // Layout of the tag's data: direction, then speed, as integers, followed by one byte for each.
    uint8_t data[10];
    std::memcpy(data, &wind[0], 4);
    std::memcpy(data + 4, &wind[1], 4);
    data[8] = data[9] = 1;
    cdu.SetTag(kCruiseTagWind, 3, data, sizeof data);
  } else {
    cdu.SetTag(kCruiseTagWind, 2, nullptr, 0);
  }
}

// Draws the whole page from the working set for the current frame. It returns early once the
// cruise is over, and again when the performance entries are incomplete, so later steps cannot
// count on being reached in every frame.
void CPAGE05::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const CruiseValues& v = working;
  const FlightPlan* plan = Shown(c);
  DrawFlightPhasePageNumber(c, kCruiseTagNextPage);
  if (CruiseOver(c)) {
    // The title and the altitude pair are passed on their own and the list holds the page's other
    // tags. A tag newly drawn by this page belongs in the list too.
    DrawPhaseOver(c, kCruiseTagTitle, kCruiseTagCruiseAltitudeLabel, kCruiseTagCruiseAltitude,
                  {kCruiseTagSpeedLabel,        kCruiseTagSpeed,
                   kCruiseTagRestrictionLabel,  kCruiseTagRestriction,
                   kCruiseTagStepLabel,         kCruiseTagStep,
                   kCruiseTagWindLabel,         kCruiseTagWind,
                   kCruiseTagMaxAltitude,       kCruiseTagEconPrompt,
                   kCruiseTagMode5Prompt,       kCruiseTagErasePrompt,
                   kCruiseTagStepPointLabel,    kCruiseTagStepPointTime,
                   kCruiseTagStepPointDistance, kCruiseTagDestLabel,
                   kCruiseTagDestIdent,         kCruiseTagDestFuel,
                   kCruiseTagAdvisoryLabel,     kCruiseTagAdvisory,
                   kCruiseTagStepChangeLabel,   kCruiseTagStepChange,
                   kCruiseTagStepChangeState,   kCruiseTagSideAltitudeLabel,
                   kCruiseTagSideAltitude,      kCruiseTagSidePrompt});
    return;
  }
  const uint8_t direction = c.fmc.verticalGuidance->VerticalDirection();
  // Only the cruise altitude held level is the one the guidance flies.
  const bool flown =
      c.fmc.verticalGuidance->SpeedTarget().altitudeFromConstraint != 1 && c.fmc.flightPhase == kPhaseCruise;
  DrawCruiseAltitude(c, kCruiseTagCruiseAltitude, v.cruiseAltitude, v.modified & kClimbModCruiseAltitude,
                     flown);
  // The side mode, even just offered, takes precedence over the label for a climb to a new level.
  cdu.SetTag(kCruiseTagCruiseAltitudeLabel, v.sideMode != kSideOff ? 4 : direction == 1 ? 3 : 2, nullptr, 0);
  DrawTitle(c, plan);
  cdu.SetTag(kCruiseTagErasePrompt, (plan && plan->status == 2) || v.sideMode != kSideOff ? 2 : 3, nullptr,
             0);
  // The first match decides: blank on the ground, then variant 3 in a descent even with the side
  // mode on, then the prompt that leads into the mode while it is off. With the mode already on
  // there is nothing left to offer.
  cdu.SetTag(kCruiseTagSidePrompt,
             c.fmc.onGround           ? 1
             : direction == 2         ? 3
             : v.sideMode == kSideOff ? 2
                                      : 1,
             nullptr, 0);
  DrawAltitudes(c, direction);
  DrawWind(c);
  // Must stay ahead of DrawDestination and DrawStepChange, which read the step state and the flag
  // it sets.
  DrawStep(c);
  DrawDestination(c, plan);
  DrawStepChange(c, plan, direction);
  // Has to follow the drawing above, because it blanks tags those calls have just set. The cruise
  // altitude, title, step altitude, wind and destination remain. A cruise altitude state other
  // than zero, or the descent phase, lifts this restriction.
  if (c.fmc.flightPhase < kPhaseDescent && !PerfInitComplete(c) && v.cruiseAltitudeState == 0) {
    cdu.SetTag(kCruiseTagSpeedLabel, 2, nullptr, 0);
    cdu.SetTag(kCruiseTagSpeed, 1, nullptr, 0);
    cdu.SetTag(kCruiseTagRestrictionLabel, 1, nullptr, 0);
    cdu.SetTag(kCruiseTagRestriction, 1, nullptr, 0);
    cdu.SetTag(kCruiseTagEconPrompt, 1, nullptr, 0);
    cdu.SetTag(kCruiseTagMode5Prompt, 2, nullptr, 0);
    for (int tag : {kCruiseTagStepPointLabel, kCruiseTagStepPointTime, kCruiseTagStepPointDistance,
                    kCruiseTagAdvisoryLabel, kCruiseTagAdvisory, kCruiseTagMaxAltitude,
                    kCruiseTagStepChangeLabel, kCruiseTagStepChange, kCruiseTagStepChangeState,
                    kCruiseTagSideAltitudeLabel, kCruiseTagSideAltitude})
      cdu.SetTag(tag, 1, nullptr, 0);
    return;
  }
  DrawSpeed(c);
  DrawRestriction(c, direction);
  // 5L and 6L: the climb's modes while climbing to a new level, else the
  // economy and long-range speeds.
  if (direction == 1) {
    cdu.SetTag(kCruiseTagEconPrompt, 3, nullptr, 0);
    cdu.SetTag(kCruiseTagMode5Prompt, v.speedMode == kCruiseModeClimbRate ? 4 : 3, nullptr, 0);
  } else {
    // The prompt of the mode already in use is blanked, so each of the two keys offers only a
    // change.
    cdu.SetTag(kCruiseTagEconPrompt, v.speedMode == kCruiseModeEcon ? 1 : 2, nullptr, 0);
    cdu.SetTag(kCruiseTagMode5Prompt, v.speedMode == kCruiseModeLongRange ? 1 : 2, nullptr, 0);
  }
}
