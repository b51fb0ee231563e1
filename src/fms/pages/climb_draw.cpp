// Page 11, the climb: the drawing.
#include "fms/pages/climb_page.h"

#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/pages/flight_phase_pages.h"
#include "fms/pages/page_tags.h"
#include "fms/pages/perf_init_page.h"

namespace {

// The page is drawn from the working climb values, the guidance's speed target and constraint, the
// performance limits and the shown flight plan. Draw sets the fields common to all states, then
// leaves early when the climb is over, when the performance data is incomplete or when a side mode
// is on; otherwise the line methods fill the rest. A tag keeps what was last written to it, so a
// branch without a value writes an empty variant. Several tags serve two purposes, which is why
// the side mode and the normal lines exclude each other.
constexpr int kTitleSize = 25;
// A speed in the title: knots, rounded to the nearest.
constexpr float kRounding = 0.5f;

// Title forms by title kind.
constexpr const char* kTitleEcon = "ECON CLB";
// The speed has kRounding added before it is cut to a whole number, so 289.6 shows as "290KT CLB".
constexpr const char* kTitleSpeed = "%dKT CLB";
// Takes thousandths padded to three digits: 785 gives "M.785 CLB" and 65 gives "M.065 CLB".
constexpr const char* kTitleMach = "M.%03d CLB";
constexpr const char* kTitleSelected = "SEL SPD CLB";
constexpr const char* kTitleTime = "RTA CLB";
constexpr const char* kTitleRate = "MAX RATE CLB";
constexpr const char* kTitleAngle = "MAX ANGLE CLB";
constexpr const char* kTitleSide = "ENG OUT CLB";
// The restriction line while the guidance flies a holding speed or a leg's
// speed constraint: the speed, then what it comes from.
constexpr const char* kLineSpeed = "%d";
constexpr const char* kLineHold = "/HOLD";
constexpr const char* kLineConstraint = "/%s";
constexpr const char* kLineConstraintNone = "/CONSTR";
constexpr int kLineSpeedColumn = 1;
// A speed of three digits from column 1 fills columns 1 to 3, so the word joins it without a gap,
// as in "250/HOLD". Both columns must move together.
constexpr int kLineWordColumn = 4;
constexpr int kLineRow = 7;
constexpr int kLineClearWidth = 12;
// The constraint line: a fix, or a hold at the fix.
constexpr const char* kConstraintFix = "%s";
constexpr const char* kConstraintHold = "HOLD %s";
// Constraint kinds 2 and 4 (at or above, window) and 3 (at or below).
constexpr const char* kSuffixAbove = "A";
constexpr const char* kSuffixBelow = "B";
// The target line: the constraint's fix, or the top of climb at the cruise altitude.
constexpr const char* kTargetFix = "AT %s";
constexpr const char* kTargetTop = "TO %s";
constexpr const char* kTargetTimeError = "TIME ERROR";
// Where the time error is written (1-based: the 2R data line).
constexpr int kTimeErrorColumn = 11;
constexpr int kTimeErrorRow = 5;
// Clears columns 11 to 24, the right part of the row.
constexpr int kTimeErrorWidth = 14;
// A variant above the page file's five: the engine draws nothing there.
constexpr int kFieldNotDrawn = 6;
// Thrust-limit line: the rating's label and its N1 pair.
constexpr const char* kThrustClimb = "CLB N1";
constexpr const char* kThrustClimb1 = "CLB-1 N1";
constexpr const char* kThrustClimb2 = "CLB-2 N1";
constexpr const char* kThrustPair = "%.1f/%.1f";
// The three values are consecutive, and DrawThrustLimit relies on this when it tests for a range.
enum : uint8_t { kRatingClimb = 7, kRatingClimb1 = 8, kRatingClimb2 = 9 };
// The colour of the texts the page writes into the screen.
constexpr int kTextColour = 4;

}  // namespace

void CPAGE11::DrawTitle(const PageContext& c, const FlightPlan* plan) {
  const ClimbValues& v = working;
  char title[kTitleSize];
  // The side mode outranks the speed mode, which may still hold an earlier choice.
  if (SideChosen(v.sideMode)) {
    std::snprintf(title, sizeof title, "%s", kTitleSide);
  } else if (v.speedMode == kClimbModeTime) {
    std::snprintf(title, sizeof title, "%s", kTitleTime);
  } else if (v.speedMode == kClimbModeRate || v.speedMode == kClimbModeAngle) {
    std::snprintf(title, sizeof title, "%s", v.speedMode == kClimbModeRate ? kTitleRate : kTitleAngle);
  } else if (v.speedMode == kClimbModeSelected) {
    // The speed is tried before the Mach number, so a selection with both shows knots. With
    // neither the title names the mode alone.
    if (v.targetSpeed != kNoValue)
      std::snprintf(title, sizeof title, kTitleSpeed, static_cast<int>(v.targetSpeed + kRounding));
    else if (v.targetMach != kNoValue)
      std::snprintf(title, sizeof title, kTitleMach, MachThousandths(v.targetMach));
    else
      std::snprintf(title, sizeof title, "%s", kTitleSelected);
  } else {
    // Modes not named above also end here.
    std::snprintf(title, sizeof title, "%s", kTitleEcon);
  }
  SetTagText(c.cdu, kClimbTagTitle, 2, title);
  // A chosen side mode counts as a modification for the route state, even when no value has been
  // changed.
  DrawRouteState(c, plan, v.modified || SideChosen(v.sideMode));
}

// 2L: the target pair; while the guidance flies the MCP speed that speed.
// The part of the pair the guidance flies is highlighted, unless a pending
// selection marks it already.
void CPAGE11::DrawSpeed(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const ClimbValues& v = working;
  const FmcSpeedTarget g = c.fmc.verticalGuidance->SpeedTarget();
  cdu.SetTag(kClimbTagSpeedLabel, 2, nullptr, 0);
  // Both zero and kNoValue mean that the guidance has no target speed.
  const bool flown = g.targetSpeed != 0 && g.targetSpeed != kNoValue;
  // The MCP speed replaces the pair as one text, so the record and its marks below are not built.
  if (g.source == kSourceMcp && flown) {
    char text[kTitleSize];
    FormatMcpSpeed(g, text, sizeof text);
    SetTagText(cdu, kClimbTagSpeed, 4, text);
    return;
  }
  // The record holds the speed as an integer in bytes 0 to 3, the Mach number as a float in bytes
  // 4 to 7, and the display form of each in bytes 8 and 9. memcpy places the values without
  // alignment demands.
  uint8_t speed[11] = {};
  // The float marker for a missing speed is turned into the integer marker, and a real speed is
  // cut to whole knots.
  const int32_t s = v.targetSpeed != kNoValue ? static_cast<int32_t>(v.targetSpeed) : kNoSpeed;
  std::memcpy(speed, &s, 4);
  std::memcpy(speed + 4, &v.targetMach, 4);
  speed[8] = (v.modified & kClimbModSpeed) ? kSubHighlight : kSubPlain;
  speed[9] = (v.modified & kClimbModMach) ? kSubHighlight : kSubPlain;
  const bool colour = c.fmc.options.LegStateOption();
  // For these sources the guidance flies a speed that comes from a constraint or limit, so neither
  // part of the pair may be marked as flown.
  const bool ownSpeed = g.source != kSourceLegConstraint && g.source != kSourceLimit &&
                        g.source != kSourceRestriction && g.source != kSourceFlapLimit;
  if (flown && ownSpeed && g.holdState == 0) {
    // A flown part without a pending change gets the colour, or the highlight where there is no
    // colour presentation. With colour, a pending change keeps its highlight and so stays distinct
    // from the flown part.
    const auto mark = [&](uint8_t* sub, uint32_t bit) {
      if (!(v.modified & bit))
        *sub = colour ? kSubColour : kSubHighlight;
      else
        *sub = colour ? kSubHighlight : kSubPlain;
    };
    // The target is one number for both units, and the threshold separates them: 280 is taken as
    // knots, 0.78 as Mach. The part must also have a value of its own to be marked.
    if (s != kNoSpeed && g.targetSpeed > kMachAirspeedThreshold) mark(&speed[8], kClimbModSpeed);
    if (v.targetMach != kNoValue && g.targetSpeed < kMachAirspeedThreshold) mark(&speed[9], kClimbModMach);
  }
  cdu.SetTag(kClimbTagSpeed, 2, speed, sizeof speed);
}

// 3L: the speed restriction in force; while the guidance flies a holding
// speed or a leg's speed constraint in the climb, that speed and where it
// comes from.
void CPAGE11::DrawRestriction(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const ClimbValues& v = working;
  // A side mode has no restriction line. Both fields are emptied here because Draw calls this
  // method in that mode too.
  if (v.sideMode != kSideOff) {
    cdu.SetTag(kClimbTagRestrictionLabel, 1, nullptr, 0);
    cdu.SetTag(kClimbTagRestriction, 1, nullptr, 0);
    return;
  }
  cdu.SetTag(kClimbTagRestrictionLabel, 2, nullptr, 0);
  const FmcSpeedTarget g = c.fmc.verticalGuidance->SpeedTarget();
  const bool colour = c.fmc.options.LegStateOption();
  const bool climbing = c.fmc.flightPhase == kPhaseClimb;
  // A holding speed or a leg's constraint displaces the restriction only in the climb phase. In
  // other phases the record below is drawn.
  if (climbing && (g.holdState == kHoldSpeedFlown || g.source == kSourceLegConstraint)) {
    const bool hold = g.holdState == kHoldSpeedFlown;
    cdu.SetTag(kClimbTagRestriction, 4, nullptr, 0);
    char text[kTitleSize];
    // A hold shows the speed being flown, a leg constraint the limit it sets, which need not be
    // the current target.
    std::snprintf(text, sizeof text, kLineSpeed, static_cast<int>(hold ? g.targetSpeed : g.limitSpeed));
    // The row is cleared before the new text, since a shorter word would leave the end of the old
    // one behind.
    cdu.ClearText(kLineSpeedColumn, kLineRow, kLineClearWidth);
    // The speed flown is highlighted; in the colour presentation by colour.
    const bool marked = hold || g.holdState == 0;
    // A constraint counts as flown when no hold is in progress. The mark is either the colour or
    // the highlight, not both.
    const int colourCode = marked && colour ? 3 : kTextColour;
    cdu.WriteText(text, kLineSpeedColumn, kLineRow, colourCode, true, marked && !colour);
    char word[kTitleSize];
    if (hold)
      std::snprintf(word, sizeof word, "%s", kLineHold);
    else if (g.fixName[0])
      std::snprintf(word, sizeof word, kLineConstraint, g.fixName);
    else
      std::snprintf(word, sizeof word, "%s", kLineConstraintNone);
    // Written second, directly behind the speed. It keeps the normal colour, so the mark covers
    // the number alone.
    cdu.WriteText(word, kLineWordColumn, kLineRow, kTextColour, true, false);
    return;
  }
  // The altitude is in bytes 0 to 3, the speed limit in 4 to 7, the display forms in 10 and 11 and
  // a second altitude in 12 to 15, which holds the no-altitude marker because a restriction has
  // just one.
  uint8_t record[16] = {};
  int32_t altitude;
  float limit;
  ShownRestriction(v, &altitude, &limit);
  const int32_t none = kNoAltitude;
  std::memcpy(record, &altitude, 4);
  std::memcpy(record + 4, &limit, 4);
  record[9] = 1;
  // A pending change to either the limit or the restriction highlights both parts. The flown mark
  // below may then replace the form of the speed.
  record[10] = record[11] =
      (v.modified & (kClimbModLimit | kClimbModRestriction)) ? kSubHighlight : kSubPlain;
  // The limit or restriction the guidance flies is highlighted.
  if (climbing && g.holdState == 0 && (g.source == kSourceLimit || g.source == kSourceRestriction))
    record[11] = colour ? kSubColour : kSubHighlight;
  std::memcpy(record + 12, &none, 4);
  // A limit without an altitude takes a variant of its own, so the marker value is not presented
  // as an altitude.
  cdu.SetTag(kClimbTagRestriction, altitude != kNoAltitude ? 3 : 2, record, sizeof record);
}

// 1R: the constraint of the leg the vertical guidance works to.
void CPAGE11::DrawConstraint(const PageContext& c, const FlightPlan* plan) {
  SMcdu& cdu = c.cdu;
  const CFPLMGR& mgr = c.fmc.planManager;
  // The leg comes from the guidance and is matched before use.
  const FlightPlanLeg* leg = FindMatchingLeg(c, mgr.Leg(c.fmc.verticalGuidance->ConstraintLeg()));
  const NdbRecord* fix = leg ? mgr.FixOf(leg) : nullptr;
  // A fix exists only where a leg does, so past this test both pointers can be used. From the
  // cruise on there is no climb constraint to show.
  if (!fix || c.fmc.flightPhase >= kPhaseCruise) {
    cdu.SetTag(kClimbTagConstraintLabel, 1, nullptr, 0);
    cdu.SetTag(kClimbTagConstraint, 1, nullptr, 0);
    return;
  }
  // One byte more than the database field, so an identifier that fills the field still ends in a
  // zero.
  char ident[sizeof fix->ident + 1] = {};
  TextCopy(ident, TextView(fix->ident));
  char label[kTitleSize];
  std::snprintf(label, sizeof label, IsHoldPath(leg->pathType) ? kConstraintHold : kConstraintFix, ident);
  SetTagText(cdu, kClimbTagConstraintLabel, 2, label);
  // A constraint changed on the first leg waits for EXEC: highlighted.
  const FlightPlanLeg* first = mgr.Next(mgr.Head(plan));
  // The first leg is recognised by its fix, because the matched leg may be a different object.
  const bool onFirst = first && mgr.FixOf(first) == fix;
  // Pending edits count for the first leg alone. For a later leg this stays 0 and its parts are
  // not highlighted.
  const uint32_t pending = onFirst ? first->editFlags & (kLegEditSpeed | kLegEditAltitude) : 0;
  const FmcSpeedTarget g = c.fmc.verticalGuidance->SpeedTarget();
  // With a speed constraint the field needs the full record. An altitude alone is written as text
  // further down.
  if (leg->speedState == 1) {
    // The same layout as the restriction record, with the altitude constraint's kind in byte 9 and
    // the window's second altitude in bytes 12 to 15.
    uint8_t record[16] = {};
    const int32_t altitude = static_cast<int32_t>(leg->altitude),
                  second = static_cast<int32_t>(leg->altitude2);
    const float speed = leg->speed;
    std::memcpy(record, &altitude, 4);
    std::memcpy(record + 4, &speed, 4);
    record[9] = leg->altConstraintType;
    record[10] = (pending & kLegEditAltitude) ? kSubHighlight : kSubPlain;
    record[11] = (pending & kLegEditSpeed) ? kSubHighlight : kSubPlain;
    // In the colour presentation the constraint the guidance flies is coloured.
    if (c.fmc.options.LegStateOption()) {
      // On the first leg a part without a pending edit is coloured directly. For a later leg the
      // guidance is asked for altitude and speed separately, so one can be coloured and the other
      // plain.
      if (onFirst) {
        record[10] = (pending & kLegEditAltitude) ? kSubHighlight : kSubColour;
        record[11] = (pending & kLegEditSpeed) ? kSubHighlight : kSubColour;
      } else {
        record[10] = g.altitudeFromConstraint == 1 ? kSubColour : kSubPlain;
        record[11] = g.source == kSourceLegConstraint && g.holdState == 0 ? kSubColour : kSubPlain;
      }
    }
    std::memcpy(record + 12, &second, 4);
    cdu.SetTag(kClimbTagConstraint, 2, record, sizeof record);
    return;
  }
  const uint8_t kind = leg->altConstraintType;
  // Neither a speed nor an altitude constraint: the value is emptied, but the label above still
  // names the fix.
  if (kind == 0) {
    cdu.SetTag(kClimbTagConstraint, 1, nullptr, 0);
    return;
  }
  char text[kTitleSize], second[kTitleSize] = {};
  FormatAltitude(c, static_cast<int32_t>(leg->altitude), text, sizeof text);
  if (kind == 2 || kind == 4) std::strncat(text, kSuffixAbove, sizeof text - std::strlen(text) - 1);
  if (kind == 3) std::strncat(text, kSuffixBelow, sizeof text - std::strlen(text) - 1);
  // A window is the first altitude, the letter and the second altitude in one text: formatted
  // altitudes of 8000 and 10000 give "8000A10000". The bounds passed to strncat leave room for the
  // closing zero.
  if (kind == 4) {
    FormatAltitude(c, static_cast<int32_t>(leg->altitude2), second, sizeof second);
    std::strncat(text, second, sizeof text - std::strlen(text) - 1);
  }
  // A pending edit takes precedence over the mark for a constraint that governs the altitude.
  SetTagText(cdu, kClimbTagConstraint, pending ? 4 : g.altitudeFromConstraint == 1 ? 5 : 3, text);
}

// 2R: the time error of the time constraint; else the time and distance
// to the constraint's fix, or to the top of climb.
void CPAGE11::DrawTarget(const PageContext& c, const FlightPlan* plan) {
  SMcdu& cdu = c.cdu;
  if (working.speedMode == kClimbModeTime) {
    // The two fields are left undrawn: the text written over them stays.
    cdu.SetTag(kClimbTagTargetTime, kFieldNotDrawn, nullptr, 0);
    cdu.SetTag(kClimbTagTargetDistance, kFieldNotDrawn, nullptr, 0);
    char text[kTitleSize];
    FormatTimeError(c.fmc.predictionReads->TimeError(), text, sizeof text);
    // Cleared over the full width first, so a shorter time error leaves nothing of a longer one.
    cdu.ClearText(kTimeErrorColumn, kTimeErrorRow, kTimeErrorWidth);
    cdu.WriteText(text, kTimeErrorColumn, kTimeErrorRow, kTextColour, true, false);
    SetTagText(cdu, kClimbTagTargetLabel, 2, kTargetTimeError);
    return;
  }
  const CFPLMGR& mgr = c.fmc.planManager;
  const FlightPlanLeg* leg = FindMatchingLeg(c, mgr.Leg(c.fmc.verticalGuidance->ConstraintLeg()));
  const NdbRecord* fix = leg ? mgr.FixOf(leg) : nullptr;
  const PlanSummaryBlock* s = plan ? &plan->summaryBlock : nullptr;
  char label[kTitleSize];
  if (c.fmc.flightPhase >= kPhaseCruise) {
    // No climb target remains from the cruise on, so the label, time and distance are emptied
    // together.
    for (int tag : {kClimbTagTargetLabel, kClimbTagTargetTime, kClimbTagTargetDistance})
      cdu.SetTag(tag, 1, nullptr, 0);
  } else if (fix && leg->predValues[1] > 0 && leg->distance > 0) {
    // Reached with a predicted time and a distance that are both positive. A fix still without a
    // prediction falls through to the top of climb.
    char ident[sizeof fix->ident + 1] = {};
    TextCopy(ident, TextView(fix->ident));
    std::snprintf(label, sizeof label, kTargetFix, ident);
    SetTagText(cdu, kClimbTagTargetLabel, 2, label);
    SetTagTime(cdu, kClimbTagTargetTime, leg->predValues[1]);
    const float distance = leg->distance;
    cdu.SetTag(kClimbTagTargetDistance, 2, &distance, sizeof distance);
  } else if (s && s->tocArrival >= 1 && s->tocDistance > 0 && working.cruiseAltitude != kNoAltitude) {
    // The label names the cruise altitude, which is why the branch asks for it besides a
    // top-of-climb time and distance.
    char altitude[12];
    FormatAltitude(c, working.cruiseAltitude, altitude, sizeof altitude);
    std::snprintf(label, sizeof label, kTargetTop, altitude);
    SetTagText(cdu, kClimbTagTargetLabel, 2, label);
    SetTagTime(cdu, kClimbTagTargetTime, static_cast<float>(s->tocArrival));
    const float distance = s->tocDistance;
    cdu.SetTag(kClimbTagTargetDistance, 2, &distance, sizeof distance);
  } else {
    // With neither target predicted, all three fields are emptied, so no time stands without its
    // distance.
    for (int tag : {kClimbTagTargetLabel, kClimbTagTargetTime, kClimbTagTargetDistance})
      cdu.SetTag(tag, 1, nullptr, 0);
  }
}

// 3R: the constraint the climb cannot make, by how much and at what rate.
void CPAGE11::DrawShortfall(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const CFPLMGR& mgr = c.fmc.planManager;
  const FlightPlanLeg* leg = mgr.Leg(c.fmc.verticalGuidance->ConstraintLeg());
  const NdbRecord* fix = leg ? mgr.FixOf(leg) : nullptr;
  const float shortfall = c.fmc.verticalGuidance->ConstraintShortfall();
  const float rate = c.fmc.verticalGuidance->ConstraintShortfallRate();
  // Both the shortfall and the rate must exceed their thresholds. A value equal to its threshold
  // still hides the block, as do a missing fix and the phases from the cruise on.
  if (!fix || rate <= kClimbShortfallRateShown || shortfall <= kClimbShortfallShown ||
      c.fmc.flightPhase >= kPhaseCruise) {
    for (int tag :
         {kClimbTagShortfallLabel, kClimbTagShortfallFix, kClimbTagShortfall, kClimbTagShortfallRate})
      cdu.SetTag(tag, 1, nullptr, 0);
    return;
  }
  char ident[sizeof fix->ident + 1] = {};
  TextCopy(ident, TextView(fix->ident));
  cdu.SetTag(kClimbTagShortfallLabel, 2, nullptr, 0);
  SetTagText(cdu, kClimbTagShortfallFix, 2, ident);
  // The values go to the tag as the raw bytes of a float, and the field does the formatting.
  cdu.SetTag(kClimbTagShortfall, 2, &shortfall, sizeof shortfall);
  cdu.SetTag(kClimbTagShortfallRate, 2, &rate, sizeof rate);
}

// 4R: the climb thrust limit in force: a derate selected as the thrust
// rating, else the selected climb rating, with its N1 pair.
void CPAGE11::DrawThrustLimit(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  // The copy has to live until the text is written, because pair may point into it.
  const FmcThrustLimits t = c.fmc.performance->ThrustLimits();
  // Both engines need a value, as the line shows them as a pair.
  const auto valid = [](const float* pair) { return pair[0] != kNoValue && pair[1] != kNoValue; };
  const char* label = nullptr;
  const float* pair = nullptr;
  // A selected derate without a valid N1 pair does not empty the line: the test fails and the
  // climb rating gets its turn.
  if ((t.selected == kRatingClimb1 || t.selected == kRatingClimb2) && valid(t.inForce)) {
    label = t.selected == kRatingClimb1 ? kThrustClimb1 : kThrustClimb2;
    pair = t.inForce;
  } else if (t.climb >= kRatingClimb && t.climb <= kRatingClimb2 && valid(t.Pair(t.climb))) {
    // The range test has passed, so the rating is one of three and the last label needs no test of
    // its own.
    label = t.climb == kRatingClimb ? kThrustClimb : t.climb == kRatingClimb1 ? kThrustClimb1 : kThrustClimb2;
    pair = t.Pair(t.climb);
  }
  if (!label) {
    cdu.SetTag(kClimbTagThrustLabel, 1, nullptr, 0);
    cdu.SetTag(kClimbTagThrust, 1, nullptr, 0);
    return;
  }
  char text[kTitleSize];
  // One decimal for each engine, as in "96.4/96.5".
  std::snprintf(text, sizeof text, kThrustPair, static_cast<double>(pair[0]), static_cast<double>(pair[1]));
  SetTagText(cdu, kClimbTagThrustLabel, 2, label);
  SetTagText(cdu, kClimbTagThrust, 2, text);
}

// The side mode's lines: the engine prompts at 4L and 4R, the side mode's
// maximum altitude at 1R and its N1 at 2R.
void CPAGE11::DrawSideMode(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const uint8_t side = working.sideMode;
  const bool older = c.fmc.options.programLevel < 100;
  // Levels below 100 mark the engine already chosen with a different variant: 5 at 4L for the
  // left, 4 at 4R for the right. From level 100 both prompts look the same whichever side is
  // chosen.
  cdu.SetTag(kClimbTagEconPrompt, side == kSideLeft ? (older ? 5 : 4) : 4, nullptr, 0);
  const int right = side == kSideRight && older ? 4 : 3;
  // The thrust limit's two fields serve as the right engine prompt here, so DrawThrustLimit must
  // not run in a side mode.
  cdu.SetTag(kClimbTagThrustLabel, right, nullptr, 0);
  cdu.SetTag(kClimbTagThrust, right, nullptr, 0);
  cdu.SetTag(kClimbTagConstraintLabel, 3, nullptr, 0);
  const int32_t most = c.fmc.performance->SideMode().maxAltitude;
  // Without a maximum altitude the label stays and the value is emptied.
  if (most == kNoAltitude) {
    cdu.SetTag(kClimbTagConstraint, 1, nullptr, 0);
  } else {
    char text[kTitleSize];
    FormatAltitude(c, most, text, sizeof text);
    SetTagText(cdu, kClimbTagConstraint, 3, text);
  }
  cdu.SetTag(kClimbTagTargetLabel, 3, nullptr, 0);
  // The N1 takes the place of the distance, and the time beside it has no counterpart in this
  // mode.
  cdu.SetTag(kClimbTagTargetTime, 1, nullptr, 0);
  char n1[kTitleSize];
  if (FormatSideN1(c, n1, sizeof n1))
    SetTagText(cdu, kClimbTagTargetDistance, 3, n1);
  else
    cdu.SetTag(kClimbTagTargetDistance, 1, nullptr, 0);
  // Draw returns after this method and does not reach DrawShortfall, so an earlier shortfall has
  // to be removed here.
  for (int tag : {kClimbTagShortfallLabel, kClimbTagShortfallFix, kClimbTagShortfall, kClimbTagShortfallRate})
    cdu.SetTag(tag, 1, nullptr, 0);
}

void CPAGE11::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const ClimbValues& v = working;
  const FlightPlan* plan = Shown(c);
  DrawFlightPhasePageNumber(c, kClimbTagNextPage);
  if (ClimbOver(c)) {
    // None of the line methods runs once the climb is over, so the tags they would write are
    // handed over here. A tag added to a line belongs in this list too.
    DrawPhaseOver(
        c, kClimbTagTitle, kClimbTagCruiseAltitudeLabel, kClimbTagCruiseAltitude,
        {kClimbTagSpeedLabel,      kClimbTagSpeed,          kClimbTagRestrictionLabel, kClimbTagRestriction,
         kClimbTagConstraintLabel, kClimbTagConstraint,     kClimbTagEconPrompt,       kClimbTagMode5Prompt,
         kClimbTagMode6Prompt,     kClimbTagErasePrompt,    kClimbTagTargetLabel,      kClimbTagTargetTime,
         kClimbTagTargetDistance,  kClimbTagShortfallLabel, kClimbTagShortfallFix,     kClimbTagShortfall,
         kClimbTagShortfallRate,   kClimbTagThrustLabel,    kClimbTagThrust,           kClimbTagSidePrompt});
    return;
  }
  // The guidance climbs to the cruise altitude unless a constraint holds it lower.
  DrawCruiseAltitude(c, kClimbTagCruiseAltitude, v.cruiseAltitude, v.modified & kClimbModCruiseAltitude,
                     c.fmc.verticalGuidance->SpeedTarget().altitudeFromConstraint != 1);
  cdu.SetTag(kClimbTagCruiseAltitudeLabel, v.sideMode == kSideOff ? 2 : 3, nullptr, 0);
  DrawTitle(c, plan);
  // The side mode offers the erase prompt even when the plan's status alone would not.
  cdu.SetTag(kClimbTagErasePrompt, (plan && plan->status == 2) || v.sideMode != kSideOff ? 2 : 3, nullptr, 0);
  // The side mode is tested first, so its form of the prompt also holds on the ground. Otherwise
  // the ground empties the prompt.
  cdu.SetTag(kClimbTagSidePrompt, v.sideMode != kSideOff ? 4 : c.fmc.onGround ? 1 : 2, nullptr, 0);
  // Before the cruise, without complete performance data and with no cruise altitude set, there is
  // nothing to compute the lines from. They are emptied one by one because the return below skips
  // their methods; the thrust limit does not depend on that data and is still drawn.
  if (c.fmc.flightPhase < kPhaseCruise && !PerfInitComplete(c) && v.cruiseAltitudeState == 0) {
    cdu.SetTag(kClimbTagSpeedLabel, 2, nullptr, 0);
    cdu.SetTag(kClimbTagSpeed, 1, nullptr, 0);
    cdu.SetTag(kClimbTagRestrictionLabel, 1, nullptr, 0);
    cdu.SetTag(kClimbTagRestriction, 1, nullptr, 0);
    cdu.SetTag(kClimbTagEconPrompt, 1, nullptr, 0);
    for (int tag : {kClimbTagMode5Prompt, kClimbTagMode6Prompt}) cdu.SetTag(tag, 2, nullptr, 0);
    for (int tag : {kClimbTagConstraintLabel, kClimbTagConstraint, kClimbTagTargetLabel, kClimbTagTargetTime,
                    kClimbTagTargetDistance, kClimbTagShortfallLabel, kClimbTagShortfallFix,
                    kClimbTagShortfall, kClimbTagShortfallRate})
      cdu.SetTag(tag, 1, nullptr, 0);
    DrawThrustLimit(c);
    return;
  }
  DrawSpeed(c);
  DrawRestriction(c);
  // The prompt of the mode already in use is emptied, as choosing it again would change nothing.
  cdu.SetTag(kClimbTagMode5Prompt, v.speedMode == kClimbModeRate ? 1 : 2, nullptr, 0);
  cdu.SetTag(kClimbTagMode6Prompt, v.speedMode == kClimbModeAngle ? 1 : 2, nullptr, 0);
  // The side mode puts its own values into the constraint, target and thrust fields, so the
  // methods below must not follow it. The speed and restriction lines above are common to both.
  if (v.sideMode != kSideOff) {
    DrawSideMode(c);
    return;
  }
  // Set after the side mode has returned, because that mode uses this field for the left engine
  // prompt.
  cdu.SetTag(kClimbTagEconPrompt, v.speedMode == kClimbModeEcon ? 1 : 2, nullptr, 0);
  DrawConstraint(c, plan);
  DrawTarget(c, plan);
  DrawShortfall(c);
  DrawThrustLimit(c);
}
