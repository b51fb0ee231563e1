// Page 6, the descent: the drawing.
#include "fms/pages/descent_page.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_constants.h"
#include "fms/pages/cruise_page.h"
#include "fms/pages/flight_phase_pages.h"
#include "fms/pages/page_tags.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/required_time_page.h"
#include "lib/great_circle.h"
#include "lib/physical_constants.h"
#include "ndb/store.h"

namespace {

constexpr float kNoDistance = -1.0f;
// Marks "no value" both for guidance's deviation and for the time error in DrawNextPointValues. It
// is compared with ==, which works because -99999 is exact in a float.
constexpr float kNoDeviation = -99999.0f;
constexpr int kTextSize = 25;
// The longest altitude text: any 32-bit number of feet, or a flight level.
constexpr int kAltitudeTextSize = 12;
// Attribute bytes for a value in a tag's record: 1 is plain, and these two mark the value guidance
// is flying. Which one is used depends on LegStateOption.
constexpr uint8_t kHighlight = 3;
constexpr uint8_t kHighlightColour = 7;

// Speeds, distances and times shown rounded to the nearest.
constexpr float kRounding = 0.5f;
// Vertical values to the end point: feet per NM, the angle shown below
// this many degrees, the rate below this many ft/min, rounded to tens.
constexpr float kAngleMost = 10.0f;   // deg
// The rate must stay below this and is cut to tens, so 9990 is the highest one shown.
constexpr int32_t kRateMost = 10000;  // ft/min
constexpr double kMinutesPerHour = 60.0;

// Texts of the page.
constexpr const char* kTitleEcon = "ECON";
constexpr const char* kTitleSpeed = "%dKT";
constexpr const char* kTitleMach = "M.%03d";
constexpr const char* kTitleTime = "RTA";
constexpr const char* kSuffixPath = "PATH DES";
constexpr const char* kSuffixSpeed = "SPD DES";
constexpr const char* kLimitSpeedText = "%d";
constexpr const char* kLimitText = " LIMIT";
constexpr const char* kHoldText = " HOLD";
constexpr const char* kConstraintText = "/%s";
constexpr const char* kConstraintFix = "AT %s";
constexpr const char* kNextFix = "TO %s";
constexpr const char* kNextAltitude = "TO %s";
constexpr const char* kConstraintUnnamed = " CONSTR";
constexpr const char* kTimeErrorLabel = "RTA ERROR";
constexpr const char* kTimeErrorPending = "-----";
constexpr const char* kTimeErrorNone = "--:--";
// Whole feet without a sign; the suffix carries the direction, so -450 reads "450LO".
constexpr const char* kDeviationFormat = "%d%s";
constexpr const char* kDeviationHigh = "HI";
constexpr const char* kDeviationLow = "LO";
constexpr const char* kEndPointFormat = "%s/%s";
// Places of the texts written straight into the screen (from 1): the 3L
// and 2R data rows.
// Each is cleared first (a shorter text leaves nothing of a longer one) and
// kept within its line's width.
constexpr int kSpeedTextRow = 7;
constexpr int kSpeedTextColumn = 1;
// The speed takes columns 1 to 3 and the word follows from column 4, which leaves it 8 of the
// line's 11 columns.
constexpr int kSpeedWordColumn = 4;
constexpr int kSpeedTextWidth = 11;
constexpr int kErrorRow = 5;
constexpr int kErrorColumn = 11;
constexpr int kErrorWidth = 13;

bool Valid(float v) { return v != kNoValue; }

// Copies the leg's identifier into out, which must hold at least 9 bytes: the record's 8 bytes
// need not end in a zero, so one is added. A null leg or a fix without a record gives an empty
// text. The return value is out itself, so the call can stand as a printf argument.
const char* FixIdent(const CSFMFMC& fmc, const FlightPlanLeg* leg, char* out) {
  out[0] = 0;
  if (const NdbRecord* fix = leg ? fmc.planManager.Record(leg->fix) : nullptr) {
    std::memcpy(out, fix->ident, 8);
    out[8] = 0;
  }
  return out;
}

}  // namespace

// Works in two steps: it first settles titleKind, which stays in the working values, then builds
// the text from it. The path or speed suffix comes from descentMode and does not depend on the
// kind.
void CPAGE06::DrawTitle(const PageContext& c, const FlightPlan* plan) {
  DescentValues& v = working;
  const FmcDescentGuidance g = c.fmc.verticalGuidance->Descent();
  // The first match wins. Missing performance data in the early phases gives kind 1 whatever the
  // speed mode. A selected speed titles as Mach (3) when a Mach is present, except in the descent
  // when guidance's target is not that Mach and a speed of at least 1 is there too; then it titles
  // as airspeed (2).
  if (c.fmc.flightPhase <= 1 && !PerfInitComplete(c))
    v.titleKind = 1;
  else if (v.speedMode == kDescentModeTime)
    v.titleKind = 9;
  else if (v.speedMode == kDescentModeSelected)
    v.titleKind =
        v.shownMach > 0 && !(InDescent(c) && g.targetSpeed != v.shownMach && std::trunc(v.shownSpeed) > 0)
            ? 3
            : 2;
  else
    v.titleKind = 5;
  // Stays empty when the chosen speed or Mach has no value. The title is then the suffix alone,
  // without a leading blank.
  char value[kTextSize] = {};
  if (v.titleKind == 2 && Valid(v.shownSpeed))
    std::snprintf(value, sizeof value, kTitleSpeed, static_cast<int>(v.shownSpeed));
  else if (v.titleKind == 3 && Valid(v.shownMach))
    std::snprintf(value, sizeof value, kTitleMach, MachThousandths(v.shownMach));
  else if (v.titleKind == 9)
    std::snprintf(value, sizeof value, "%s", kTitleTime);
  else if (v.titleKind == 1 || v.titleKind == 5)
    std::snprintf(value, sizeof value, "%s", kTitleEcon);
  char title[kTextSize * 2];
  std::snprintf(title, sizeof title, "%s%s%s", value, value[0] ? " " : "",
                v.descentMode == kDescentPath ? kSuffixPath : kSuffixSpeed);
  // The buffer is twice the tag's text size, so the title is cut to 24 characters here.
  title[kTextSize - 1] = 0;
  SetTagText(c.cdu, kDescentTagTitle, 2, title);
  // An early descent armed waits for EXEC like a change.
  DrawRouteState(c, plan, v.modified || v.descendNowArmed);
}

// Sends the speed/Mach pair as one record and marks the half that guidance flies. Under source 5
// one formatted target speed takes the place of the pair.
void CPAGE06::DrawSpeed(const PageContext& c, const FmcDescentGuidance& g) {
  const DescentValues& v = working;
  SMcdu& cdu = c.cdu;
  // Layout: whole airspeed in bytes 0-3, Mach as a float in bytes 4-7, then attribute bytes, of
  // which 8 belongs to the airspeed and 9 to the Mach.
  uint8_t record[11] = {};
  // The float's "no value" must become the integer one before the copy, because the record holds
  // the airspeed as a 32-bit integer.
  const int32_t s = Valid(v.shownSpeed) ? static_cast<int32_t>(v.shownSpeed) : kNoSpeed;
  std::memcpy(record, &s, 4);
  std::memcpy(record + 4, &v.shownMach, 4);
  record[8] = record[9] = record[10] = 1;
  const CPAGE11* climb = c.fmc.pageManager.Find<CPAGE11>();
  const bool climbOver = climb && climb->working.cruiseAltitudeState != 0;
  // Outside the descent, or without performance data, the pair goes out unmarked. A climb page
  // with a non-zero cruiseAltitudeState lifts this condition.
  if ((!InDescent(c) || !PerfInitComplete(c)) && !climbOver) {
    cdu.SetTag(kDescentTagSpeed, 2, record, sizeof record);
    return;
  }
  if (g.source == 5 && g.targetSpeed != 0 && Valid(g.targetSpeed)) {
    char text[kTextSize];
    FormatMcpSpeed(g, text, sizeof text);
    SetTagText(cdu, kDescentTagSpeed, 4, text);
    return;
  }
  const FlightPlan* plan = Shown(c);
  const bool pending = plan && plan->status == kRouteModified;
  const uint8_t mark = c.fmc.options.LegStateOption() ? kHighlightColour : kHighlight;
  // Sources 1 to 4 and a hold are shown by DrawRestriction on the restriction line, so neither
  // half is marked here while one of them sets the speed.
  if (Valid(g.targetSpeed) && g.targetSpeed != 0 && (g.source < 1 || g.source > 4) && g.holdState == 0) {
    const bool speedValid = s != kNoSpeed, machValid = Valid(v.shownMach);
    if (speedValid && machValid) {
      // With both halves present the size of the target tells which one is flown: a target of 0.78
      // marks the Mach, one of 280 the airspeed. A half the pilot has just changed stays plain,
      // since guidance does not fly the new number yet.
      if (g.targetSpeed < kMachAirspeedThreshold && !(v.modified & kDescentModMach)) record[9] = mark;
      if (g.targetSpeed >= kMachAirspeedThreshold && !(v.modified & kDescentModSpeed)) record[8] = mark;
    } else if (machValid && (!pending || !(v.modified & kDescentModMach))) {
      // With one value present there is nothing to choose between. The mark is held back only when
      // the route is modified and this same value was changed.
      record[9] = mark;
    } else if (speedValid && (!pending || !(v.modified & kDescentModSpeed))) {
      record[8] = mark;
    }
  }
  cdu.SetTag(kDescentTagSpeed, 2, record, sizeof record);
}

// The line has two forms. While a limit, a constraint or a hold sets the speed, that speed and its
// reason are written straight into the screen; otherwise the tag carries the restriction from the
// working values.
void CPAGE06::DrawRestriction(const PageContext& c, const FmcDescentGuidance& g) {
  SMcdu& cdu = c.cdu;
  cdu.SetTag(kDescentTagRestrictionLabel, 2, nullptr, 0);
  const bool descent = InDescent(c);
  // The speed in force from a limit or a waypoint's constraint shows only in
  // the descent: before it, guidance's climb constraint is no descent
  // restriction, and the restriction line keeps the pilot's restrictions.
  if ((descent && (g.source == 4 || g.source == 1)) || g.holdState == 2) {
    cdu.SetTag(kDescentTagRestriction, 4, nullptr, 0);
    char text[kTextSize];
    // The cast cuts, so half a knot is added first: 249.6 becomes 250.1 and shows as 250.
    std::snprintf(text, sizeof text, kLimitSpeedText, static_cast<int>(g.limitSpeed + kRounding));
    const bool colourOption = c.fmc.options.LegStateOption();
    cdu.ClearText(kSpeedTextColumn, kSpeedTextRow, kSpeedTextWidth);
    // A constraint with holdState 1 writes its number with the same attributes as the word beside
    // it. In the other cases the number stands out, by the fourth argument or by the last one,
    // depending on the option.
    if (g.source == 1 && g.holdState == 1)
      cdu.WriteText(text, kSpeedTextColumn, kSpeedTextRow, 4, true, false);
    else
      cdu.WriteText(text, kSpeedTextColumn, kSpeedTextRow, colourOption ? 3 : 4, true, !colourOption);
    // Source 4 goes before a hold, so a limit in force during holdState 2 still reads LIMIT.
    // Without either, the word is the constraint's waypoint or, if that has no name, the general
    // text.
    const char* chosen = g.source == 4 ? kLimitText : g.holdState == 2 ? kHoldText : nullptr;
    // Holds the 8 columns left on the line plus the closing zero. snprintf cuts a longer word, so
    // "/" leaves room for seven characters of the name.
    char word[kSpeedTextWidth - kSpeedWordColumn + 2];
    if (chosen)
      std::snprintf(word, sizeof word, "%s", chosen);
    else if (g.fixName[0])
      std::snprintf(word, sizeof word, kConstraintText, g.fixName);
    else
      std::snprintf(word, sizeof word, "%s", kConstraintUnnamed);
    cdu.WriteText(word, kSpeedWordColumn, kSpeedTextRow, 4, true, false);
    return;
  }
  // The same layout as the record in DrawConstraint: altitude in bytes 0-3, speed in 4-7,
  // constraint kind in 9, the altitude's and the speed's attributes in 10 and 11, second altitude
  // in 12-15. Change both together.
  uint8_t record[16] = {};
  int32_t altitude;
  float speed;
  ShownRestriction(working, &altitude, &speed);
  std::memcpy(record, &altitude, 4);
  std::memcpy(record + 4, &speed, 4);
  record[9] = record[10] = 1;
  // Byte 11 is the speed's attribute: it is marked when guidance takes its speed from source 2, 3
  // or 8 and no hold is on.
  record[11] =
      descent && g.holdState == 0 && (g.source == 2 || g.source == 3 || g.source == 8) ? kHighlight : 1;
  std::memcpy(record + 12, &kNoAltitude, 4);
  cdu.SetTag(kDescentTagRestriction, altitude != kNoAltitude ? 3 : 2, record, sizeof record);
}

void CPAGE06::DrawConstraint(const PageContext& c, const FlightPlanLeg* next) {
  SMcdu& cdu = c.cdu;
  // A speed descent does not show the waypoint's constraint, and the route's end marker has none
  // to show. Label and value are blanked together.
  if (!next || working.descentMode == kDescentSpeed || next->kind == kLegEnd) {
    cdu.SetTag(kDescentTagConstraintLabel, 1, nullptr, 0);
    cdu.SetTag(kDescentTagConstraint, 1, nullptr, 0);
    return;
  }
  char ident[9], text[kTextSize];
  std::snprintf(text, sizeof text, kConstraintFix, FixIdent(c.fmc, next, ident));
  SetTagText(cdu, kDescentTagConstraintLabel, 2, text);
  // Constraints only: a predicted speed or altitude is none.
  if (next->speedState == 1) {
    uint8_t record[16] = {};
    const int32_t a = static_cast<int32_t>(next->altitude), a2 = static_cast<int32_t>(next->altitude2);
    const float speed = next->speed;
    std::memcpy(record, &a, 4);
    std::memcpy(record + 4, &speed, 4);
    record[9] = next->altConstraintType;
    record[10] = record[11] = 1;
    const bool option = c.fmc.options.LegStateOption();
    // Leg flags 8 and 16 mark both halves, and under the option they go before what guidance is
    // flying.
    if (option && (next->legFlags & (8 | 16))) {
      record[10] = record[11] = kHighlight;
    } else if (InDescent(c)) {
      // What vertical guidance flies of this constraint.
      const FmcDescentGuidance g = c.fmc.verticalGuidance->Descent();
      if (g.source == 1) record[11] = option ? kHighlightColour : kHighlight;
      if (g.altitudeFromConstraint && option) record[10] = kHighlightColour;
    }
    std::memcpy(record + 12, &a2, 4);
    cdu.SetTag(kDescentTagConstraint, 2, record, sizeof record);
  } else if (next->altState == 1) {
    char first[kAltitudeTextSize] = {}, second[kAltitudeTextSize] = {};
    FormatAltitude(c, static_cast<int32_t>(next->altitude), first, sizeof first);
    const uint8_t kind = next->altConstraintType;
    // Kind 4 is a window: its first altitude gets the "above" suffix and the second altitude
    // follows directly. Kind 2 has that suffix alone, kind 3 has "below", and other kinds have
    // none.
    const char suffix = kind == 2 || kind == 4 ? kSuffixAbove : kind == 3 ? kSuffixBelow : 0;
    if (kind == 4) FormatAltitude(c, static_cast<int32_t>(next->altitude2), second, sizeof second);
    std::snprintf(text, sizeof text, "%s%c%s", first, suffix ? suffix : ' ', second);
    // Without a suffix the format has put a blank after the altitude; this cuts the text back to
    // the altitude alone.
    if (!suffix) text[std::strlen(first)] = 0;
    SetTagText(cdu, kDescentTagConstraint,
               next->legFlags                            ? 4
               : c.fmc.flightPhase == kPhaseDescentStart ? 5
                                                         : 3,
               text);
  } else {
    cdu.SetTag(kDescentTagConstraint, 1, nullptr, 0);
  }
}

// Each of the three tags is set once a frame: a tag set twice is drawn anew,
// over the time error the page writes into the screen.
void CPAGE06::DrawNextPoint(const PageContext& c, const FlightPlanLeg* next) {
  // This holds as long as DrawNextPointValues sets no tag before it returns false, and sets all
  // three before it returns true. Keep both when adding a case, or a tag is set twice or keeps its
  // old value.
  if (!DrawNextPointValues(c, next))
    for (int tag : {kDescentTagPointLabel, kDescentTagPointTime, kDescentTagPointDistance})
      c.cdu.SetTag(tag, 1, nullptr, 0);
}

// False when there is nothing to show.
bool CPAGE06::DrawNextPointValues(const PageContext& c, const FlightPlanLeg* next) {
  SMcdu& cdu = c.cdu;
  const FlightPlan& flown = c.fmc.planSet.plans[0];
  const CFPLMGR& m = c.fmc.planManager;
  // The route must exist and have valid predictions, even for the cases below that take their
  // values from guidance.
  if (flown.head.IsNull() || !flown.predictionsValid) return false;
  // Sets time and distance together. The distance is rounded here by adding a half (12.6 goes out
  // as 13.1), while the time is passed on as given, so a caller that wants it rounded adds the
  // half itself.
  const auto point = [&](float time, float distance) {
    SetTagTime(cdu, kDescentTagPointTime, time);
    const float shown = distance + kRounding;
    cdu.SetTag(kDescentTagPointDistance, 2, &shown, sizeof shown);
  };
  const PlanSummaryBlock& s = flown.summaryBlock;
  // Up to the cruise the point comes from the predictions' summary: arrival time and distance,
  // each with -1 for none.
  if (c.fmc.flightPhase <= kPhaseCruise) {
    if (s.descArrival == -1 || s.descDistance == kNoDistance) return false;
    cdu.SetTag(kDescentTagPointLabel, 4, nullptr, 0);
    point(static_cast<float>(s.descArrival), s.descDistance);
    return true;
  }
  // Past the cruise phase but not yet in the descent there is no point to show.
  if (!InDescent(c)) return false;
  char text[kTextSize];
  // The next altitude point of the path vertical guidance flies.
  const FmcDescentGuidance g = c.fmc.verticalGuidance->Descent();
  // Guidance's own path point goes first. Both its altitude and its distance must be known,
  // otherwise the time error or the next constraint waypoint is tried.
  if (g.pointAltitude != kNoAltitudeF && g.pointDistance != kNoDistance) {
    char altitude[kAltitudeTextSize];
    FormatAltitude(c, static_cast<int32_t>(g.pointAltitude), altitude, sizeof altitude,
                   kPathPointLevelRounding);
    std::snprintf(text, sizeof text, kNextAltitude, altitude);
    SetTagText(cdu, kDescentTagPointLabel, 2, text);
    point(g.pointTime + kRounding, g.pointDistance);
    return true;
  }
  const FlightPlan* plan = Shown(c);
  const FlightPlanLeg* head = m.Head(plan);
  if (!head || !m.Next(head) || !next) return false;
  // With a required time, the error against it takes the place of the next waypoint. It is read
  // from the required-time page; without that page it counts as not known.
  if (working.speedMode == kDescentModeTime) {
    const CPAGE16* rta = c.fmc.pageManager.Find<CPAGE16>();
    const float e = rta ? rta->timeError : kNoDeviation;
    // Dashes stand while the plan's fullPassState is set, whatever error is stored. An error of
    // exactly 0 shows "--:--", the same as none.
    if (plan->fullPassState)
      std::snprintf(text, sizeof text, "%s", kTimeErrorPending);
    else if (e == kNoDeviation || e == 0)
      std::snprintf(text, sizeof text, "%s", kTimeErrorNone);
    else
      FormatTimeError(e, text, sizeof text);
    cdu.ClearText(kErrorColumn, kErrorRow, kErrorWidth);
    cdu.WriteText(text, kErrorColumn, kErrorRow, 4, true, false);
    // The error is written straight into the screen above, so the time and distance tags carry no
    // data in this case.
    cdu.SetTag(kDescentTagPointTime, 0, nullptr, 0);
    cdu.SetTag(kDescentTagPointDistance, 0, nullptr, 0);
    SetTagText(cdu, kDescentTagPointLabel, 2, kTimeErrorLabel);
    return true;
  }
  // A predicted time of zero or less counts as no prediction for this waypoint.
  if (next->predValues[1] <= 0) return false;
  char ident[9];
  std::snprintf(text, sizeof text, kNextFix, FixIdent(c.fmc, next, ident));
  SetTagText(cdu, kDescentTagPointLabel, 2, text);
  // The distance runs along the shown route from the first leg after the head to the constraint
  // waypoint.
  point(next->predValues[1], m.DistanceBetween(m.Next(head), next));
  return true;
}

void CPAGE06::DrawEndPoint(const PageContext& c, const FlightPlanLeg* next) {
  SMcdu& cdu = c.cdu;
  const NdbRecord* fix = nullptr;
  int32_t altitude = 0;
  // An end point set on the page goes before the next waypoint with an altitude. That one may be a
  // predicted altitude too, as any altState but 0 is taken.
  if (working.endPointSet) {
    fix = c.fmc.planManager.Record(working.endPointFix);
    altitude = working.endPointAltitude;
  } else if (next && next->altState != 0 && next->altitude != 0) {
    fix = c.fmc.planManager.Record(next->fix);
    altitude = static_cast<int32_t>(next->altitude);
  }
  const int phase = c.fmc.flightPhase;
  if (!fix) {
    for (int tag : {kDescentTagEndPointLabel, kDescentTagEndPoint}) cdu.SetTag(tag, 1, nullptr, 0);
    cdu.SetTag(kDescentTagVerticalLabel, 2, nullptr, 0);
    for (int tag : {kDescentTagNeededRate, kDescentTagPathAngle}) cdu.SetTag(tag, 1, nullptr, 0);
    // With this option set, Draw puts the tag to state 0 after this call, so it is left alone
    // here.
    if (!c.fmc.options.optionSetD[49]) cdu.SetTag(kDescentTagPresentRate, 1, nullptr, 0);
    return;
  }
  char ident[9] = {}, alt[kAltitudeTextSize], text[kTextSize];
  std::memcpy(ident, fix->ident, 8);
  FormatAltitude(c, altitude, alt, sizeof alt);
  std::snprintf(text, sizeof text, kEndPointFormat, ident, alt);
  cdu.SetTag(kDescentTagEndPointLabel, 2, nullptr, 0);
  SetTagText(cdu, kDescentTagEndPoint, 2, text);
  cdu.SetTag(kDescentTagVerticalLabel, 2, nullptr, 0);
  // Through the climb the end point itself is shown, but no angle or rate to it.
  if (phase <= kPhaseClimb) {
    for (int tag : {kDescentTagNeededRate, kDescentTagPathAngle, kDescentTagPresentRate})
      cdu.SetTag(tag, 1, nullptr, 0);
    return;
  }
  // The path from here to the end point: the angle and the vertical speed
  // that fly it; a height below the end point counts as none.
  const double d =
      AVMgcDistance(c.fmc.output.fmcLat, c.fmc.output.fmcLon, fix->latitude, fix->longitude) * kFeetPerNm;
  const double h = std::max(0.0, static_cast<double>(c.fmc.latched.envAltitude) - altitude);
  // Guards the division by d below, and written this way it also turns away a distance that is not
  // a number.
  if (!(d > 0)) {
    cdu.SetTag(kDescentTagPathAngle, 1, nullptr, 0);
    cdu.SetTag(kDescentTagNeededRate, 1, nullptr, 0);
  } else {
    // Height over ground distance, both in feet: 10000 ft over 30 NM (about 182300 ft) gives 3.1
    // degrees.
    const float angle = static_cast<float>(std::atan2(h, d) * kRadToDeg);
    if (angle < kAngleMost)
      cdu.SetTag(kDescentTagPathAngle, 2, &angle, sizeof angle);
    else
      cdu.SetTag(kDescentTagPathAngle, 1, nullptr, 0);
    const double groundSpeed = c.fmc.in.groundSpeed;
    // Height times ground speed over distance gives feet per hour, then feet per minute, cut to
    // tens. 10000 ft, 420 kt and 30 NM: 140000 ft/h, 2333 ft/min, shown as 2330.
    const int32_t rate =
        static_cast<int32_t>(std::trunc(h * groundSpeed / (d / kFeetPerNm) / kMinutesPerHour / 10.0)) * 10;
    if (rate < kRateMost)
      cdu.SetTag(kDescentTagNeededRate, 2, &rate, sizeof rate);
    else
      cdu.SetTag(kDescentTagNeededRate, 1, nullptr, 0);
  }
  // Whole feet a minute, so that level flight reads 0, not -0.
  const float present = static_cast<float>(std::lround(-c.fmc.in.verticalSpeed));
  // The sign is turned, so a descent shows as a positive rate: -1800 goes out as 1800.
  cdu.SetTag(kDescentTagPresentRate, 2, &present, sizeof present);
}

// Sets the page's tags anew on each call, from the working values, guidance and the shown plan.
// Title and page number come first because they stand in both layouts, the reduced one that
// returns early and the full one.
void CPAGE06::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const DescentValues& v = working;
  const FmcDescentGuidance g = c.fmc.verticalGuidance->Descent();
  FlightPlan* plan = Shown(c);
  DrawTitle(c, plan);
  DrawFlightPhasePageNumber(c, kDescentTagPageNumber);
  const bool restrictionLine = c.fmc.options.optionSetD[46] != 0;
  const bool rateLineOff = c.fmc.options.optionSetD[49] != 0;
  const float cruiseAltitude = static_cast<float>(c.fmc.pageManager.services.PerfInit().cruiseAltitude);
  // A constraint altitude below the cruise altitude lets the full page show even without complete
  // performance data. Zero counts as no constraint.
  const bool guided = g.constraintAltitude != kNoAltitudeF && g.constraintAltitude != 0 &&
                      g.constraintAltitude < cruiseAltitude;
  const bool descent = InDescent(c);
  // The reduced layout: labels and prompts stay and the values are blanked. A tag that the full
  // layout sets has to be set here too, or it keeps what the full page last showed.
  if (!PerfInitComplete(c) && !guided) {
    for (int tag : {kDescentTagEndAltitudeLabel, kDescentTagEndPointLabel, kDescentTagVerticalLabel,
                    kDescentTagSeparator})
      cdu.SetTag(tag, 2, nullptr, 0);
    cdu.SetTag(kDescentTagSpeedLabel, 4, nullptr, 0);
    for (int tag : {kDescentTagEndAltitude, kDescentTagSpeed, kDescentTagConstraintLabel,
                    kDescentTagConstraint, kDescentTagPointLabel, kDescentTagPointTime,
                    kDescentTagPointDistance, kDescentTagDeviationLabel, kDescentTagDeviation,
                    kDescentTagEndPoint, kDescentTagNeededRate, kDescentTagPathAngle, kDescentTagEconPrompt})
      cdu.SetTag(tag, 1, nullptr, 0);
    cdu.SetTag(kDescentTagRestriction, restrictionLine ? 2 : 1, nullptr, 0);
    cdu.SetTag(kDescentTagRestrictionLabel, restrictionLine ? 2 : 1, nullptr, 0);
    cdu.SetTag(kDescentTagModePrompt, v.descentMode == kDescentPath ? 2 : 3, nullptr, 0);
    cdu.SetTag(kDescentTagPresentRate, rateLineOff ? 0 : 1, nullptr, 0);
    cdu.SetTag(kDescentTagLastPrompt, 3, nullptr, 0);
    return;
  }
  const CFPLMGR& m = c.fmc.planManager;
  // The end of the descent the predictions found on the route.
  const FlightPlanLeg* end = plan ? m.Leg(plan->predictions[8].leg) : nullptr;
  // Needs a real waypoint as well as an end altitude in the plan's summary, since the altitude
  // drawn is the leg's own.
  if (end && end->kind != kLegEnd && !end->fix.IsNull() && plan->summaryBlock.endAltitude != kNoAltitudeF) {
    const FlightPlan& flown = c.fmc.planSet.plans[0];
    const FlightPlanLeg* firstActive = m.Next(m.Head(&flown));
    const int32_t altitude = static_cast<int32_t>(end->altitude);
    cdu.SetTag(kDescentTagEndAltitudeLabel, 2, nullptr, 0);
    // Leg flags choose state 3. Otherwise state 4 tells that the first leg of the flown plan goes
    // to this same fix, compared by fix because the two legs may belong to different plans.
    cdu.SetTag(kDescentTagEndAltitude,
               end->legFlags                                 ? 3
               : firstActive && firstActive->fix == end->fix ? 4
                                                             : 2,
               &altitude, sizeof altitude);
  } else {
    cdu.SetTag(kDescentTagEndAltitudeLabel, 1, nullptr, 0);
    cdu.SetTag(kDescentTagEndAltitude, 1, nullptr, 0);
  }
  cdu.SetTag(kDescentTagSpeedLabel, 4, nullptr, 0);
  DrawSpeed(c, g);
  DrawRestriction(c, g);
  if (g.deviation == kNoDeviation) {
    cdu.SetTag(kDescentTagDeviationLabel, 1, nullptr, 0);
    cdu.SetTag(kDescentTagDeviation, 1, nullptr, 0);
  } else {
    char text[kTextSize];
    // The feet are cut, not rounded: 450.7 reads "450HI".
    std::snprintf(text, sizeof text, kDeviationFormat, static_cast<int>(std::fabs(g.deviation)),
                  g.deviation > 0 ? kDeviationHigh : kDeviationLow);
    cdu.SetTag(kDescentTagDeviationLabel, 2, nullptr, 0);
    SetTagText(cdu, kDescentTagDeviation, 2, text);
  }
  cdu.SetTag(kDescentTagEconPrompt, v.speedMode == kDescentModeEcon ? 1 : 2, nullptr, 0);
  cdu.SetTag(kDescentTagSeparator, 2, nullptr, 0);
  // Found once and handed to the three calls below, so that constraint, next point and end point
  // speak of the same waypoint.
  const FlightPlanLeg* next = plan ? NextConstraintLeg(c, plan) : nullptr;
  DrawConstraint(c, next);
  DrawNextPoint(c, next);
  DrawEndPoint(c, next);
  // Must follow DrawEndPoint, which sets this tag without asking for the option in some of its
  // cases.
  if (rateLineOff) cdu.SetTag(kDescentTagPresentRate, 0, nullptr, 0);
  // A speed descent shows prompt 3 before the descent or while guidance has its path flag, and 1
  // in the descent without it. A path descent shows 2.
  int mode = 1;
  if (v.descentMode == kDescentSpeed)
    mode = !descent || g.pathFlag ? 3 : 1;
  else if (v.descentMode == kDescentPath)
    mode = 2;
  cdu.SetTag(kDescentTagModePrompt, mode, nullptr, 0);
  // The later tests override this default: a modified route shows 2 even when an early descent is
  // possible, and the early descent's own prompt depends on the program level.
  int last = v.descentMode == kDescentPath && !g.pathFlag ? 0 : 3;
  if (plan && plan->status == kRouteModified)
    last = 2;
  else if (EarlyDescentCase(c))
    last = c.fmc.options.programLevel < 66 ? 1 : 4;
  cdu.SetTag(kDescentTagLastPrompt, last, nullptr, 0);
}
