// Page 7, the leg page: the drawing.
#include "fms/pages/legs_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/hold_page.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/route_page.h"
#include "fms/route_edit.h"
#include "ndb/store.h"

namespace {
// Draws the leg rows, their constraints, the step marker and the sixth line of the leg page. Most
// fields are tags, for which the code picks a variant and its data, but some texts are written
// straight to the screen. The tags know nothing of those texts, so the page remembers for each
// side where it wrote them, clears them later and forces the tags beneath to draw again. Draw runs
// the parts in a fixed order: step marker, page number, rows, constraints, titles, sixth line.
// Later parts override tags that earlier ones set.
constexpr uint8_t kColourHandlerText = 4;
// Leg flag-word bits of entered constraints.
constexpr uint32_t kEditSpeed = kLegEditSpeed;
constexpr uint32_t kEditAltitude = kLegEditAltitude;
// The constraint record of a row (tag data of variant 2).
#pragma pack(push, 1)
struct ConstraintRecord {
  int32_t altitude;  // ft
  float speed;       // kt, or Mach below 1
  uint8_t unused;
  uint8_t kind;
  // Both states normally copy the leg's own. The value 3 replaces them for an entry edited in a
  // modified route, and 7 for the constraint guidance is working to.
  uint8_t altitudeState;
  uint8_t speedState;
  int32_t altitude2;  // ft, -10000 none
};
#pragma pack(pop)
// The record is handed over as raw tag data, so its packed layout must stay at 4 + 4 + 4 single
// bytes + 4 = 16 bytes.
static_assert(sizeof(ConstraintRecord) == 16);

// 1-based screen rows of a leg row's label and data lines.
int LabelRow(int row) { return 2 * row; }
// Row 1 has its label on screen row 2 and its data on row 3; row 6 gives 13, which is
// kLine6DataRow.
int DataRow(int row) { return 2 * row + 1; }
constexpr int kLine6DataRow = 13;
constexpr int kCduColumns = 24;
// A variant that draws nothing: set before the real one to draw a field again.
constexpr uint8_t kRedraw = 6;
// The course and distance under a discontinuity's label: a variant the engine
// never draws, so that formatting the page's fields again (as a frame with
// more changes than the engine's list holds does) cannot cut the label.
constexpr uint8_t kUnderGapLabel = 7;

// True when the leg directly follows a discontinuity. Such a row gives its label line to the
// discontinuity text instead of course and distance.
bool Prev4(const CFPLMGR& m, const FlightPlanLeg* leg) {
  const FlightPlanLeg* p = m.Prev(leg);
  return p && p->kind == kLegGap;
}

}  // namespace

// Without rows or a first leg, only the step marker and the page number are refreshed; the rows
// and the sixth line stay as they are. A first leg that is the plan's head is skipped, since the
// head takes no row.
void CPAGE07::Draw(const PageContext& c, bool rows, FlightPlanLeg* first) {
  FlightPlan* plan = Shown(c);
  CduPageState* s = &c.state;
  if (!plan) return;
  const CFPLMGR& mgr = c.fmc.planManager;
  // Adding 4 rounds up for a page of five rows: 11 legs give 15 / 5 = 3 pages. An empty plan still
  // has one page, so the page number below stays at 1 or more.
  s->legPageCount = static_cast<uint8_t>(std::max(1, (plan->legCountCache + 4) / kLegsRows));
  if (s->legPageNumber > s->legPageCount) s->legPageNumber = s->legPageCount;
  if (s->legPageNumber < 1) s->legPageNumber = 1;
  // The marker can turn the page, so it must run before the page number is formatted.
  if (s->currentPageId == kLegsPage) DrawStepMarker(c);
  char text[kCduTagDataSize] = {};
  std::snprintf(text, sizeof text, kLegsPageFormat, s->legPageNumber, s->legPageCount);
  c.cdu.SetTag(kLegsTagPageNumber, 2, text, kCduTagDataSize);
  if (!rows || !first) return;

  const int cdu = c.cduIndex ? 1 : 0;
  FlightPlanLeg* leg = first->kind == kLegHead ? mgr.Next(first) : first;
  int row = 1;
  for (; row <= kLegsRows && leg; ++row, leg = mgr.Next(leg)) {
    const int r = row - 1;
    // An end with nothing before it takes no row; the loop after this one blanks the rows from
    // here on.
    if (leg->kind == kLegEnd && !mgr.Prev(leg)) break;
    const bool afterGap = leg->kind != kLegEnd && Prev4(mgr, leg);
    // Text written on the label line last time goes unless it is the same
    // discontinuity text; the fields there are drawn again.
    if (labelText_[cdu][r] && !(labelText_[cdu][r] == 1 && afterGap)) {
      c.cdu.ClearText(1, LabelRow(row), kCduColumns);
      c.cdu.SetTag(courseTags[r], kRedraw, nullptr, 0);
      c.cdu.SetTag(distanceTags[r], kRedraw, nullptr, 0);
      labelText_[cdu][r] = 0;
    }
    if (leg->kind == kLegEnd) {
      c.cdu.SetTag(courseTags[r], 0, nullptr, 0);
      c.cdu.SetTag(distanceTags[r], 0, nullptr, 0);
      // The end text shows only when the plan has an origin or more than one counted leg.
      const bool shown = !plan->origin.IsNull() || plan->legCountCache > 1;
      char end[kCduTagDataSize] = {};
      TextCopy(end, kLegsEndText);
      c.cdu.SetTag(identTags[r], shown ? 2 : 0, end, kCduTagDataSize);
    } else if (leg->kind == kLegGap) {
      c.cdu.SetTag(courseTags[r], 2, nullptr, 0);
      c.cdu.SetTag(distanceTags[r], 0, nullptr, 0);
      char gap[kCduTagDataSize] = {};
      TextCopy(gap, kLegsGapText);
      c.cdu.SetTag(identTags[r], 2, gap, kCduTagDataSize);
    } else if (mgr.FixOf(leg)) {
      DrawCourseDistance(c, plan, leg, row, courseTags[r], distanceTags[r]);
      // Remembers the angle text so that the next draw clears it, even when the row then holds
      // another leg.
      if (angleWritten_) labelText_[cdu][r] = 2;
      uint8_t data[kCduTagDataSize] = {};
      if (const CPAGE09* lines = RouteLines(c.fmc)) lines->FormatFix(c, leg, data);
      const uint8_t t = leg->pathType;
      const bool plain = t == 1 || t == 2 || t == 3 || IsHoldPath(t) || t == 10 || t == kPathRoutePoint;
      c.cdu.SetTag(identTags[r], plain ? 3 : 4, data, kCduTagDataSize);
    } else {
      c.cdu.SetTag(identTags[r], 0, nullptr, 0);
      c.cdu.SetTag(courseTags[r], 0, nullptr, 0);
      c.cdu.SetTag(distanceTags[r], 0, nullptr, 0);
    }
    // DrawCourseDistance returns early for such a leg, so both fields get their variant here
    // alone. The label is written after the tags are set.
    if (afterGap) {
      c.cdu.SetTag(courseTags[r], kUnderGapLabel, nullptr, 0);
      c.cdu.SetTag(distanceTags[r], kUnderGapLabel, nullptr, 0);
      c.cdu.WriteText(kLegsGapLabel, 1, LabelRow(row), kColourHandlerText, false, false);
      labelText_[cdu][r] = 1;
    }
  }
  // Rows past the last leg are cleared as text as well as by tag, because labels and angles
  // written directly belong to no tag.
  for (; row <= kLegsRows; ++row) {
    const int r = row - 1;
    c.cdu.ClearText(1, LabelRow(row), kCduColumns);
    c.cdu.ClearText(1, DataRow(row), kCduColumns);
    labelText_[cdu][r] = 0;
    c.cdu.SetTag(identTags[r], 0, nullptr, 0);
    c.cdu.SetTag(distanceTags[r], 0, nullptr, 0);
    c.cdu.SetTag(courseTags[r], 0, nullptr, 0);
  }
  // Must follow the row loop: on the last row the abeam prompt replaces the distance variant set
  // there.
  DrawConstraints(c, true, first);
  if (CPAGE08* route = RoutePage(c.fmc)) route->DrawRouteTitle(c, kLegsTagRouteTitle1, kLegsTagRouteTitle2);
  DrawLine6(c, plan);
}

// The state is tested in order of priority: hold selection, direct mode 1, then the normal line.
// The right-hand tags are set at once, while title and left-hand variants are collected first,
// because the limit text may have to be cleared before the left field is drawn.
void CPAGE07::DrawLine6(const PageContext& c, FlightPlan* plan) {
  CduPageState* s = &c.state;
  const int cdu = c.cduIndex ? 1 : 0;
  const int level = c.fmc.options.programLevel;
  auto tag = [&](int t, int v) { c.cdu.SetTag(t, static_cast<uint8_t>(v), nullptr, 0); };
  auto tagText = [&](int t, int v, const char* text) {
    char data[kCduTagDataSize] = {};
    TextCopy(data, text);
    c.cdu.SetTag(t, static_cast<uint8_t>(v), data, kCduTagDataSize);
  };
  int title = 1, leftLabel = 0, left = 0;
  bool navText = false;
  // With the blocking message queued, the left label and field keep their 0 and the right field is
  // blanked too. Otherwise the right prompt shows until the hold line is copied or a hold at the
  // present position is pending.
  if (s->holdSelect) {
    if (c.cdu.IsMessageQueued(kLegsMsgBlocksHoldLine)) {
      tag(kLegsTagLine6Right, 0);
    } else {
      const CPAGE17* hold = HoldPage(c);
      tag(kLegsTagLine6RightLabel, 1);
      tag(kLegsTagLine6Right, holdLineCopied || (hold && hold->holdAtPositionPending) ? 0 : 4);
      leftLabel = 2;
      left = 5;
    }
  } else if (s->directMode == 1) {
    title = 3;
    leftLabel = 3;
    left = 5;
    tag(kLegsTagLine6RightLabel, 4);
    tagText(kLegsTagLine6Right, 2, kLegsInterceptNone);
  } else {
    if (c.fmc.pageManager.execModified) {
      leftLabel = 1;
      left = 3;
    } else if (!c.fmc.options.NavLimitLineOff()) {
      title = 2;
      leftLabel = 4;
      left = 4;
      navText = true;
    }
    char text[kCduTagDataSize] = {};
    if (s->directPending) {
      // Replaces the left label only; the title, the left field and the limit text chosen above
      // stay.
      leftLabel = 1;
      tag(kLegsTagLine6RightLabel, 2);
      // An entered intercept course wins over the course of the direct leg, which is shown in
      // variant 5 to set it apart. Both are rounded to whole degrees, so 89.6 shows as 90.
      if (s->interceptCourse != kFplNone999) {
        std::snprintf(text, sizeof text, kLegsInterceptFormat,
                      static_cast<int>(std::lround(s->interceptCourse)));
        tagText(kLegsTagLine6Right, 2, text);
      } else if (s->directLegCourse != kFplNone999) {
        std::snprintf(text, sizeof text, kLegsInterceptFormat,
                      static_cast<int>(std::lround(s->directLegCourse)));
        tagText(kLegsTagLine6Right, 5, text);
      } else {
        tagText(kLegsTagLine6Right, 2, kLegsInterceptNone);
      }
    } else if (StepEnabled(c)) {
      tag(kLegsTagLine6RightLabel, 3);
      tagText(kLegsTagLine6Right, 2, kLegsStepPrompt);
    } else if (plan->status != 0) {
      tag(kLegsTagLine6RightLabel, level >= kModel90 ? 1 : 5);
      tagText(kLegsTagLine6Right, 2, level >= kModel90 ? kLegsDataPrompt : kLegsDataPromptOld);
    } else if (const CPAGE08* route = RoutePage(c.fmc); !s->execLamp && route && route->routeActivatable) {
      tag(kLegsTagLine6RightLabel, 1);
      tagText(kLegsTagLine6Right, 2, kLegsActivatePrompt);
    } else {
      tag(kLegsTagLine6RightLabel, 1);
      tag(kLegsTagLine6Right, 0);
    }
  }
  // The limit text was written directly and would stay on the screen. Variant 6 comes before the
  // real one, so the left field is drawn again even if its variant has not changed.
  if (navTextShown_[cdu] && !navText) {
    // The limit text goes; the left field is drawn again over its place.
    c.cdu.ClearText(1, kLine6DataRow, kLegsNavTextWidth);
    tag(kLegsTagLine6Left, 6);
  }
  tag(kLegsTagTitle, title);
  tag(kLegsTagLine6LeftLabel, leftLabel);
  tag(kLegsTagLine6Left, left);
  if (navText) {
    char text[kCduTagDataSize] = {};
    std::snprintf(text, sizeof text, kLegsNavLimitFormat, navLimit, navActual);
    // Cut to the width that the clearing above uses, so no characters are left behind when the
    // text goes.
    text[kLegsNavTextWidth] = 0;
    c.cdu.WriteText(text, 1, kLine6DataRow, kColourHandlerText, navLimitEntered != 0, false);
  }
  navTextShown_[cdu] = navText;
}

// Sets both tags of one row and may write an approach angle on its label line. It reports that
// through angleWritten_, which Draw reads straight afterwards.
void CPAGE07::DrawCourseDistance(const PageContext& c, const FlightPlan* plan, const FlightPlanLeg* leg,
                                 int row, int courseTag, int distanceTag) {
  const CFPLMGR& mgr = c.fmc.planManager;
  // Reset before the early returns, so a flag from the previous row cannot mark this one.
  angleWritten_ = false;
  if (!leg) return;
  // After a discontinuity the row's label line carries the discontinuity
  // text; the draw gives the fields their variant once, so that they are
  // not drawn over that text again in every frame.
  if (Prev4(mgr, leg)) return;
  char text[kCduTagDataSize] = {};
  const uint8_t t = leg->pathType;
  if (t == kPathRoutePoint) {
    c.cdu.SetTag(courseTag, 1, nullptr, 0);
  } else if (leg->trueCourseOut != kFplNone999 && leg->magneticCourse != kFplNone999) {
    // The remainder is taken after rounding: 359.6 rounds to 360 and becomes 0.
    const int course = static_cast<int>(std::lround(leg->magneticCourse)) % 360;
    if (t == 1)
      std::snprintf(text, sizeof text, kLegsArcFormat, leg->pathValue1,
                    leg->turnDirection ? leg->turnDirection : ' ');
    else if (IsHoldPath(t))
      TextCopy(text, kLegsHoldText);
    else if (t == kPathTurn9)
      TextCopy(text, kLegsTurnText);
    else if (t == 11 || t == 13 || t == 14)
      std::snprintf(text, sizeof text, kLegsHeadingFormat, course);
    else if (t == 16)
      std::snprintf(text, sizeof text, kLegsTrackFormat, course);
    else
      std::snprintf(text, sizeof text, kLegsCourseFormat, course);
    c.cdu.SetTag(courseTag, 3, text, kCduTagDataSize);
  } else {
    c.cdu.SetTag(courseTag, 0, nullptr, 0);
  }

  // Written as a negated comparison so that a NaN distance also blanks the field, along with zero
  // and negative ones.
  if (!(leg->distance > 0)) {
    c.cdu.SetTag(distanceTag, 0, nullptr, 0);
    return;
  }
  // The buffer still holds the course text and is passed on at full size, so all of it is zeroed.
  std::memset(text, 0, sizeof text);
  // Tenths or whole miles by the value as shown: 9.97 reads 10NM, not 10.0.
  const double tenths = std::round(static_cast<double>(leg->distance) * 10.0) / 10.0;
  // The limit is tested on the rounded value, while whole miles are made from the unrounded
  // distance plus kLegsDistanceRounding, cut to an integer.
  if (tenths < kLegsShortDistance)
    std::snprintf(text, sizeof text, kLegsShortDistanceFormat, tenths);
  else
    std::snprintf(text, sizeof text, kLegsDistanceFormat,
                  static_cast<int>(leg->distance + kLegsDistanceRounding));
  const NdbProcLeg* proc = CFPLMGR::ProcLegOf(leg);
  // Read as a raw byte of the procedure record; 0 stands for a leg without one and matches neither
  // letter below.
  const uint8_t procByte33 = proc ? reinterpret_cast<const uint8_t*>(proc)[33] : 0;
  // For these path types a fixed text takes the place of the distance worked out above.
  if (t == 12 || t == 14 || t == 15) {
    char fixed[kCduTagDataSize] = {};
    TextCopy(fixed, kLegsDistanceFixedText);
    c.cdu.SetTag(distanceTag, 2, fixed, kCduTagDataSize);
  } else if ((leg->legFlags & 0x80) && plan->status != 0) {
    const bool style = c.fmc.options.DistanceStyleOption() && plan->status == kRouteActivation;
    c.cdu.SetTag(distanceTag, style ? 2 : 3, text, kCduTagDataSize);
  } else if (mgr.FixOf(leg) && leg->viaKind == kViaApproach && leg->pathAngle != kFplNone999 &&
             leg->angleState &&
             (leg->fixKind == kNdbRunway || procByte33 == 'G' || procByte33 == 'H' || leg->angleState == 1)) {
    c.cdu.SetTag(distanceTag, 1, text, kCduTagDataSize);
    char angle[kCduTagDataSize] = {};
    std::snprintf(angle, sizeof angle,
                  c.fmc.options.programLevel < kModel100 ? kLegsAngleFormatOld : kLegsAngleFormat,
                  leg->pathAngle);
    c.cdu.WriteText(angle, kLegsAngleColumn, LabelRow(row), kColourHandlerText, false, false);
    angleWritten_ = true;
  } else {
    c.cdu.SetTag(distanceTag, 2, text, kCduTagDataSize);
  }
}

// Handles every row of the page, even past the last leg: the leg then stays null and
// DrawConstraint blanks the row's tag.
void CPAGE07::DrawConstraints(const PageContext& c, bool rows, FlightPlanLeg* first) {
  const FlightPlan* plan = Shown(c);
  if (!rows || !first || !plan) return;
  const CFPLMGR& mgr = c.fmc.planManager;
  // Looks at the ninth prediction entry once for all rows; DrawConstraint uses it to hide descent
  // legs when that entry's leg is the plan's end.
  const FlightPlanLeg* ninth = mgr.Leg(plan->predictions[8].leg);
  const bool ninthEnd = ninth && ninth->kind == kLegEnd;
  const FlightPlanLeg* leg = first->kind == kLegHead ? mgr.Next(first) : first;
  for (int r = 0; r < kLegsRows; ++r, leg = leg ? mgr.Next(leg) : nullptr) {
    const int tag = constraintTags[r];
    // The prompt takes the last row whatever leg stands there, so that leg's distance and
    // constraint are not shown.
    if (r == kLegsRows - 1 && abeamPrompt) {
      c.cdu.SetTag(distanceTags[r], 4, nullptr, 0);
      char text[kCduTagDataSize] = {};
      TextCopy(text, kLegsAbeamPrompt);
      c.cdu.SetTag(tag, 3, text, kCduTagDataSize);
      continue;
    }
    DrawConstraint(c, plan, leg, tag, ninthEnd);
  }
}

// Picks one of three results: variant 0 for a row without a leg to constrain, variant 1 without
// data when there is nothing to show, and variant 2 with a filled record.
void CPAGE07::DrawConstraint(const PageContext& c, const FlightPlan* plan, const FlightPlanLeg* leg, int tag,
                             bool ninthEnd) {
  const CFPLMGR& mgr = c.fmc.planManager;
  if (!leg || leg->kind == kLegEnd || leg->kind == kLegGap) {
    c.cdu.SetTag(tag, 0, nullptr, 0);
    return;
  }
  ConstraintRecord record{};
  record.altitude2 = kCduNoAltitude;
  const char* approachName = nullptr;
  if (const NdbProcedure* approach = NdbDatabase.Get(plan->approach)) approachName = approach->name;
  // On an approach whose name starts with I, a runway leg whose altState is not 1 shows the runway
  // elevation plus the crossing height instead of its own altitude.
  if (leg->altState != 1 && leg->fixKind == kNdbRunway && leg->viaKind == kViaApproach && approachName &&
      approachName[0] == 'I') {
    const auto* runway = reinterpret_cast<const uint8_t*>(mgr.FixOf(leg));
    // The elevation is copied out of the raw runway record because offset 26 is not aligned for a
    // float. It stays 0 when the fix is not found.
    float elevation = 0;
    if (runway) std::memcpy(&elevation, runway + 26, 4);
    record.altitude = static_cast<int32_t>(elevation + kLegsRunwayCrossingHeight);
    record.speed = leg->speed;
    record.altitudeState = 1;
    record.kind = 1;
    record.speedState = leg->speedState;
    c.cdu.SetTag(tag, 2, &record, sizeof record);
    return;
  }
  // A descent leg past the end of the descent shows no prediction unless
  // it holds a constraint; up to it the profile mark lets the predictions show.
  if (leg->predStates[0] == 7 && (ninthEnd || (leg->predFlag == 0 && leg->altState != 1))) {
    c.cdu.SetTag(tag, 1, nullptr, 0);
    return;
  }
  // One known value is enough; the other goes into the record with its "none" value.
  if (mgr.FixOf(leg) && (leg->speed != kFplNone999 || leg->altitude != kFplNone10000)) {
    const bool modified = c.fmc.options.LegStateOption() && plan->status == kRouteModified;
    if (leg->altConstraintType == 4) {
      // Copies: the packed leg's fields may lie off their alignment.
      const float one = leg->altitude, two = leg->altitude2;
      // The two altitudes may be stored in either order. With 12000 and 10000, a climb leg gives
      // 10000 then 12000 with kind 5, and any other leg gives 12000 then 10000 with kind 4.
      const float lo = std::min(one, two), hi = std::max(one, two);
      const bool climb = leg->predStates[0] == 3;
      record.altitude = static_cast<int32_t>(climb ? lo : hi);
      record.altitude2 = static_cast<int32_t>(climb ? hi : lo);
      record.kind = climb ? 5 : 4;
    } else {
      record.altitude = static_cast<int32_t>(leg->altitude);
      record.kind = leg->altConstraintType;
    }
    record.speed = leg->speed;
    const VerticalGuidanceReads& vertical = *c.fmc.verticalGuidance;
    const NdbRecord* fix = mgr.FixOf(leg);
    // The constraint vertical guidance works to now shows as such.
    const FlightPlanLeg* speedLeg = mgr.Leg(vertical.SpeedConstraintLeg());
    // Compares fix records and speeds, not leg pointers, so the matching leg of another plan also
    // qualifies. Both speed states must be 1.
    if (vertical.SpeedTarget().source == kSpeedSourceConstraint && speedLeg && fix &&
        mgr.FixOf(speedLeg) == fix && speedLeg->speedState == 1 && leg->speedState == 1 &&
        speedLeg->speed == leg->speed)
      record.speedState = c.fmc.options.ActiveSpeedStyleOption() ? 1 : 7;
    else
      record.speedState = modified && (leg->editFlags & kEditSpeed) ? 3 : leg->speedState;
    // The altitude follows the same matching, but needs no check of the target's source and has no
    // option for its style.
    const FlightPlanLeg* vnav = mgr.Leg(vertical.ConstraintLeg());
    if (vnav && fix && mgr.FixOf(vnav) == fix && vnav->altState == 1 && leg->altState == 1 &&
        vnav->altitude == leg->altitude)
      record.altitudeState = 7;
    else
      record.altitudeState = modified && (leg->editFlags & kEditAltitude) ? 3 : leg->altState;
    // Predicted values are not shown while the predictions run.
    if (plan->fullPassState) {
      if (record.speedState == 2) record.speedState = 0;
      if (record.altitudeState == 2) record.altitudeState = 0;
    }
    c.cdu.SetTag(tag, 2, &record, sizeof record);
    return;
  }
  c.cdu.SetTag(tag, 1, nullptr, 0);
}

// The step marker: the leg the plan map is centred on. It never rests on a
// discontinuity or the head, wraps to the first leg after the last, and
// tells the route update which leg of the page is the side's map centre.
void CPAGE07::DrawStepMarker(const PageContext& c) {
  if (!StepEnabled(c)) {
    // Blanks all constraint fields when stepping is off; with rows to draw, DrawConstraints then
    // sets them again.
    for (uint16_t tag : constraintTags) c.cdu.SetTag(tag, 0, nullptr, 0);
    return;
  }
  CduPageState* s = &c.state;
  const int side = c.cduIndex ? 1 : 0;
  const FlightPlan* plan = Shown(c);
  const CFPLMGR& mgr = c.fmc.planManager;
  const auto firstRow = [&] {
    s->legPageNumber = 1;
    s->stepRow = 1;
  };
  if (s->stepRow < 1) s->stepRow = 0;
  // A step below the last row goes to row 1 of the next page, and from the last page to page 1.
  if (s->stepRow > kLegsRows) {
    s->stepRow = 1;
    if (++s->legPageNumber > s->legPageCount) s->legPageNumber = 1;
  }
  // Row 0 is the leg before the page's first row (the head on page 1).
  const auto rowLeg = [&] {
    // The count runs from the head as 0: with five rows to a page, row 3 of page 2 is leg 3 + 5 =
    // 8.
    return plan ? mgr.NthLeg(plan, s->stepRow + (s->legPageNumber - 1) * kLegsRows) : nullptr;
  };
  const FlightPlanLeg* leg = rowLeg();
  // Moves one leg on from the head or a discontinuity, and takes that step back if it lands on a
  // discontinuity.
  if (leg && (leg->kind == kLegHead || leg->kind == kLegGap)) {
    ++s->stepRow;
    leg = rowLeg();
    if (leg && leg->kind == kLegGap) {
      --s->stepRow;
      leg = rowLeg();
    }
  }
  if (!leg || leg->kind == kLegEnd) {
    // Past the last leg, cause 4 wraps to the first row of page 1. Any other cause moves the
    // marker back one row, but not above row 1.
    if (stepCause_[side] == 4) {
      firstRow();
    } else if (s->stepRow > 1) {
      --s->stepRow;
    }
    leg = rowLeg();
  }
  // The cause is used up here, so a later draw for another reason does not wrap the marker again.
  stepCause_[side] = 0;
  for (int row = 1; row <= kLegsRows; ++row) {
    // The marker's text of a row it has left goes with the row's constraint.
    c.cdu.ClearText(kLegsStepColumn, DataRow(row), static_cast<int>(std::strlen(kLegsStepText)));
    if (row == s->stepRow) {
      // The row keeps its number even without a fix; only the text is left out.
      if (leg && mgr.FixOf(leg))
        c.cdu.WriteText(kLegsStepText, kLegsStepColumn, DataRow(row), kColourHandlerText, false, true);
    } else {
      c.cdu.SetTag(constraintTags[row - 1], 0, nullptr, 0);
    }
  }
  c.fmc.routeState.legsCentrePage[side] = s->legPageNumber;
  c.fmc.routeState.legsCentreLine[side] = s->stepRow;
}
