// Page 7, the leg page: events, drawing, paging, constraints, DELETE and
// the navigation-performance limit.
#include "fms/pages/legs_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/departure_arrival.h"
#include "fms/pages/hold_page.h"
#include "fms/pages/perf_init_page.h"
#include "fms/pages/route_page.h"
#include "fms/route_edit.h"
#include "lib/great_circle.h"
#include "ndb/store.h"

namespace {
constexpr int kFccModeUnlink = kPitchGoAround;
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
  // 4 is a window with the higher altitude first, 5 one with the lower first.
  uint8_t kind;
  // 0 shows nothing, 1 is an entered constraint, 2 a prediction, 3 an entry not yet executed, and
  // 7 the constraint vertical guidance is working to.
  uint8_t altitudeState;
  uint8_t speedState;
  int32_t altitude2;  // ft, -10000 none
};
#pragma pack(pop)
// SetTag takes the record as raw bytes, so the packed layout matters: 4 + 4 + 1 + 1 + 1 + 1 + 4 =
// 16. ConstraintEntry reads an entry by the same offsets, with the kind at 9 and the second
// altitude at 12.
static_assert(sizeof(ConstraintRecord) == 16);

// 1-based screen rows of a leg row's label and data lines.
int LabelRow(int row) { return 2 * row; }
int DataRow(int row) { return 2 * row + 1; }
constexpr int kLine6DataRow = 13;
constexpr int kCduColumns = 24;
// A variant that draws nothing: set before the real one to draw a field again.
constexpr uint8_t kRedraw = 6;
// The course and distance under a discontinuity's label: a variant the engine
// never draws, so that formatting the page's fields again (as a frame with
// more changes than the engine's list holds does) cannot cut the label.
constexpr uint8_t kUnderGapLabel = 7;

float Wrap(float course) { return static_cast<float>(AVMnormCourse(course)); }

// True if the leg directly follows a discontinuity, whose text then takes up the leg's label line.
bool Prev4(const CFPLMGR& m, const FlightPlanLeg* leg) {
  const FlightPlanLeg* p = m.Prev(leg);
  return p && p->kind == kLegGap;
}

}  // namespace

using Legs = CPAGE07;
// Handlers stand in key order, 1 to 6 on the left and 7 to 12 on the right. DeleteLine serves both
// sides and ignores its key argument; DeleteRow tells them apart by the key in the CDU block.
constexpr PageKeyTable<CPAGE07> CPAGE07::kLineKeys = {
    page_keys::kLegs,
    {
        {.onEntry = &Legs::EnterLegFix,
         .onSelect = &Legs::SelectLeg,
         .onDelete = &Legs::DeleteLine},  // 1L-5L
        {.onEntry = &Legs::EnterLegFix, .onSelect = &Legs::SelectLeg, .onDelete = &Legs::DeleteLine},
        {.onEntry = &Legs::EnterLegFix, .onSelect = &Legs::SelectLeg, .onDelete = &Legs::DeleteLine},
        {.onEntry = &Legs::EnterLegFix, .onSelect = &Legs::SelectLeg, .onDelete = &Legs::DeleteLine},
        {.onEntry = &Legs::EnterLegFix, .onSelect = &Legs::SelectLeg, .onDelete = &Legs::DeleteLine},
        {.onEntry = &Legs::EnterLeftSix, .onSelect = &Legs::SelectLeftSix, .onDelete = &Legs::DeleteLeftSix},
        {.onEntry = &Legs::EnterConstraint,
         .onSelect = &Legs::SelectConstraint,
         .onDelete = &Legs::DeleteLine},  // 1R-5R
        {.onEntry = &Legs::EnterConstraint,
         .onSelect = &Legs::SelectConstraint,
         .onDelete = &Legs::DeleteLine},
        {.onEntry = &Legs::EnterConstraint,
         .onSelect = &Legs::SelectConstraint,
         .onDelete = &Legs::DeleteLine},
        {.onEntry = &Legs::EnterConstraint,
         .onSelect = &Legs::SelectConstraint,
         .onDelete = &Legs::DeleteLine},
        {.onEntry = &Legs::EnterConstraint,
         .onSelect = &Legs::SelectConstraint,
         .onDelete = &Legs::DeleteLine},
        {.onEntry = &Legs::EnterRightSix, .onSelect = &Legs::SelectRightSix, .onDelete = &Legs::DeleteLine},
    }};
static_assert(FollowsPlan(CPAGE07::kLineKeys));

// The tags come in blocks of five, one per row: 504-508 course, 509-513 distance, 519-523
// identifier, 524-528 constraint. The kind '@' marks the aircraft position, which EnterFix and
// MakeAbeamPoints test for.
CPAGE07::CPAGE07() {
  for (int r = 0; r < kLegsRows; ++r) {
    identTags[r] = static_cast<uint16_t>(519 + r);
    distanceTags[r] = static_cast<uint16_t>(509 + r);
    courseTags[r] = static_cast<uint16_t>(504 + r);
    constraintTags[r] = static_cast<uint16_t>(524 + r);
  }
  presentPositionFix.kind = '@';
  TextCopy(presentPositionFix.ident, kLegsPositionIdent);
  presentPositionFix.latitude = presentPositionFix.longitude = kFplNone999;
}

// Null for a route index out of range, so callers have to test the result.
FlightPlan* CPAGE07::Shown(const PageContext& c) const {
  if (c.state.routeIndex >= kFplPlanCount) return nullptr;
  return &c.fmc.planSet.plans[c.state.routeIndex];
}

FlightPlanLeg* CPAGE07::RowLeg(const PageContext& c, const FlightPlan* plan, int row) const {
  if (!plan || row < 1 || row > kLegsRows) return nullptr;
  return c.fmc.planManager.NthLeg(plan, row + (c.state.legPageNumber - 1) * kLegsRows);
}

FlightPlanLeg* CPAGE07::FirstLegOfPage(const PageContext& c) const {
  const FlightPlan* plan = Shown(c);
  if (!plan) return nullptr;
  return c.fmc.planManager.NthLeg(plan, (c.state.legPageNumber - 1) * kLegsRows + 1);
}

// Null while the hold page is not registered, so callers test it before use.
CPAGE17* CPAGE07::HoldPage(const PageContext& c) const { return c.fmc.pageManager.Find<CPAGE17>(); }

// The side's EFIS panel in plan mode lets the page step through the legs.
bool CPAGE07::StepEnabled(const PageContext& c) const { return c.fmc.in.stepEnable[c.cduIndex ? 1 : 0] != 0; }

// The editor works with the context that HandleEvent filled for the current event. An edit started
// outside an event would use the leg of the event before.
CROUTEEDIT CPAGE07::Edit(const PageContext& c) const {
  CROUTEEDIT edit(c.fmc.planManager, editContext_);
  edit.servedCdu = &c.fmc.servedCdu;
  return edit;
}

// Marks a route as edited. Only an active route turns into a modified one; a route in another
// state keeps its status. Pass recount when legs were added or removed, as page counts depend on
// the cached leg count.
void CPAGE07::Changed(const PageContext& c, FlightPlan* plan, bool recount) const {
  if (!plan) return;
  if (plan->status == kRouteActive) plan->status = kRouteModified;
  plan->routeChange = 255;
  if (recount) c.fmc.planManager.Recount(plan);
}

// Leaves directMade alone, because EXEC still has to read it for the route offset; the EXEC and
// erase branch clears it separately.
void CPAGE07::ClearDirect(CduPageState* s) const {
  s->directMode = s->directPending = s->interceptSelected = 0;
  s->interceptCourse = s->directLegCourse = s->directLegTrueCourse = kFplNone999;
  s->directLeg = {};
}

// Prepares the edit context and then handles the page's own events. Everything not named here goes
// through the line-key table.
void CPAGE07::HandleEvent(CduPageEvent event, const PageContext& c) {
  CSFMFMC& fmc = c.fmc;
  // Route editing works on the leg copied when the event came.
  editContext_.editedPlan = c.state.routeIndex;
  editContext_.leg = fmc.planManager.Leg(c.state.copiedLeg);
  CduPageState* s = &c.state;
  switch (event) {
    case kPageInitialise:
      s->directMade = s->directMode = s->directPending = 0;
      s->interceptCourse = s->directLegCourse = s->directLegTrueCourse = kFplNone999;
      s->directLeg = s->copiedLeg = {};
      s->copiedFix = s->holdFix = {};
      s->stepRow = 1;
      s->holdFixText[0] = 0;
      abeamPrompt = 0;
      if (CPAGE17* hold = HoldPage(c)) hold->holdAtPositionPending = 0;
      s->legPageNumber = 1;
      // While no limit is entered, PerFrame replaces the start value below with the default for
      // the phase of flight.
      navLimitEntered = 0;
      navLimit = kNavLimitStart;
      navLimitVariant = 0;
      break;
    case kPageShown:
      Shown2(c);
      break;
    case kPageIdle:
      Idle(c);
      break;
    case kPageFunctionKey: {
      const int f = c.cdu.block.functionNumber;
      if (f != kFunctionPrevPage && f != kFunctionNextPage) break;
      // The count can still be 0 before the first draw. Paging wraps both ways: with three pages,
      // next from 3 gives 1 and previous from 1 gives 3.
      const int count = std::max<int>(1, s->legPageCount);
      int page = s->legPageNumber + (f == kFunctionNextPage ? 1 : -1);
      if (page < 1) page = count;
      if (page > count) page = 1;
      s->legPageNumber = static_cast<uint8_t>(page);
      s->stepRow = 1;
      // Paging must not count as a step. DrawStepMarker jumps to the first leg only for cause 4,
      // so a marker past the route's end moves up a row on this page instead.
      stepCause_[c.cduIndex ? 1 : 0] = 5;
      break;
    }
    case kPageExec:
    case kPageErase: {
      if (event == kPageExec) {
        // Without rows this refreshes only the page number and the step marker, before the
        // direct-to state is cleared.
        Draw(c, false, nullptr);
        // A direct-to cancels the route offset.
        if (CPAGE08* route = RoutePage(fmc); route && s->directMade)
          route->offsetModified = route->offsetExecuted = route->offsetActive = kPageNoOffset;
      }
      s->directMade = 0;
      // Both sides are cleared, since EXEC and erase end the pending change for either CDU.
      ClearDirect(&fmc.pageManager.leftState);
      ClearDirect(&fmc.pageManager.rightState);
      abeamPrompt = 0;
      fmc.pageManager.leftState.holdSelect = fmc.pageManager.rightState.holdSelect = 0;
      if (CPAGE17* hold = HoldPage(c)) hold->holdAtPositionPending = 0;
      break;
    }
    case kPageLeft:
      s->identResult[0] = s->identResult[1] = {};
      s->identResultKind[0] = s->identResultKind[1] = 0;
      // Leaving for page 19 parks the active modes as 2 instead of ending them. Shown2 sets them
      // back to 1 if a chosen fix came back, or drops them if not.
      if (s->currentPageId == 19) {
        if (s->directMode) s->directMode = 2;
        if (s->holdSelect) s->holdSelect = 2;
        if (s->interceptSelected) s->interceptSelected = 2;
      } else {
        // The hold page is part of making a hold, so going there keeps the mode; another page ends
        // it.
        if (s->currentPageId != kHoldPage) s->holdSelect = 0;
        s->directMode = s->interceptSelected = 0;
      }
      s->interceptCourse = s->directLegCourse = s->directLegTrueCourse = kFplNone999;
      s->directLeg = {};
      break;
    case kPagePerFrame:
      PerFrame(c);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// Either finishes an entry that was interrupted to choose between fixes, or drops the modes parked
// for it. Then it picks the page to show and draws it.
void CPAGE07::Shown2(const PageContext& c) {
  CduPageState* s = &c.state;
  if (s->identResult[0] || s->identResult[1]) {
    // The modes must be active again before EnterFix runs: it tests directMode for 1 and takes its
    // hold branch by holdSelect.
    for (uint8_t* mode : {&s->directMode, &s->holdSelect, &s->interceptSelected})
      if (*mode == 2) *mode = 1;
    // EnterFix reads the key from the CDU block, which by now may hold the key pressed on the
    // other page.
    c.cdu.block.lineKey = s->pendingLineKey;
    char entry[sizeof s->pendingEntry + 1] = {};
    std::memcpy(entry, s->pendingEntry, sizeof s->pendingEntry);
    EnterFix(c, c.fmc.planManager.Leg(s->pendingLeg), entry, s->pendingEntryKind);
    s->identResult[0] = s->identResult[1] = {};
    s->identResultKind[0] = s->identResultKind[1] = 0;
  } else {
    if (s->directMode == 2) s->directMode = 0;
    if (s->holdSelect == 2) s->holdSelect = 0;
    s->interceptSelected = 0;
  }
  // The page goes back to 1 except when Idle shows the page again by itself, or on the way back
  // from the route data page or page 19.
  if (!keepPageOnShow && s->previousPageId != kRouteDataPage && s->previousPageId != 19) s->legPageNumber = 1;
  keepPageOnShow = 0;
  s->stepRow = 1;
  Draw(c, true, FirstLegOfPage(c));
}

void CPAGE07::Idle(const PageContext& c) {
  CduPageState* s = &c.state;
  // The text only has to outlast the key event that set it, in which EnterFixLine tests it.
  s->holdFixText[0] = 0;
  // The prompt stays up until it is used or the change is executed or erased. SelectConstraint
  // clears directPending with it, so it is not raised again for the same direct-to.
  if (s->directPending && !abeamPrompt && c.fmc.options.AbeamOption()) abeamPrompt = 1;
  Draw(c, true, FirstLegOfPage(c));
  if (!c.cdu.scratchText[0])
    holdLineCopied = 0;
  else if (c.cdu.copiedValue && s->holdSelect)
    holdLineCopied = 1;
  const FlightPlan* plan = Shown(c);
  // A map change above this speed shows the page anew. keepPageOnShow stops Shown2 from going back
  // to page 1 under the pilot.
  if (plan && c.fmc.latched.aero[0] > kLegsReshowSpeed && (plan->mapChange1 & 1)) {
    keepPageOnShow = 1;
    c.cdu.ShowPage(kLegsPage);
  }
}

// --- line keys ---

void CPAGE07::SelectLeg(const PageContext& c, int key) {
  CduPageState* s = &c.state;
  CFPLMGR& mgr = c.fmc.planManager;
  FlightPlanLeg* leg = RowLeg(c, Shown(c), key);
  // Both references wait for the next entry key, where EnterLeftLine uses them. copiedFix is set
  // only if the key really copied a value, so that typed text is not taken for a copied row.
  s->copiedLeg = mgr.RefOf(leg);
  const NdbRecord* fix = mgr.FixOf(leg);
  s->copiedFix = c.cdu.copiedValue && fix ? mgr.FixRef(fix) : Ref32<NdbRecord>{};
  if (s->holdSelect && leg && leg->kind == kLegGap) c.cdu.PostFmcMessage(kLegsMsgInvalid);
}

void CPAGE07::SelectLeftSix(const PageContext& c, int) {
  const bool erase = c.fmc.options.programLevel >= kModel90 || !c.state.directMode;
  if (erase && c.fmc.pageManager.execModified) c.fmc.pageManager.Dispatch(kAllPages, kPageErase);
}

void CPAGE07::SelectConstraint(const PageContext& c, int key) {
  CduPageState* s = &c.state;
  FlightPlan* plan = Shown(c);
  // Key 11 is row 5 on the right, where DrawConstraints puts the abeam prompt in place of the
  // constraint.
  if (key == 11 && abeamPrompt == 1) {
    CFPLMGR& mgr = c.fmc.planManager;
    FlightPlan* active = &c.fmc.planSet.plans[0];
    // The target must be read before the copy: CopySkippedLegs inserts ahead of it, and the leg
    // after the head is then the first skipped one.
    FlightPlanLeg* target = plan ? mgr.Next(mgr.Head(plan)) : nullptr;
    if (plan && plan != active && CopySkippedLegs(c, active, plan)) MakeAbeamPoints(c, s->routeIndex, target);
    // The prompt is used up even if no legs could be copied or no point was made.
    s->directPending = 0;
    abeamPrompt = 0;
    return;
  }
  CopyConstraint(c, plan, key - kLeftKeys);
}

// The key has several meanings, tried in order: a pending direct-to's intercept, the map step,
// activation of the route, the route data page. In hold mode it makes a hold at the present
// position.
void CPAGE07::SelectRightSix(const PageContext& c, int) {
  CduPageState* s = &c.state;
  FlightPlan* plan = Shown(c);
  const int level = c.fmc.options.programLevel;
  CFPLMGR& mgr = c.fmc.planManager;
  if (!s->holdSelect && (level >= kModel90 || !s->directMode)) {
    if (s->directPending) {
      // Selecting the offered course makes it the intercept. The true course is known here and
      // goes along, unlike with a typed course in EnterRightSix.
      s->interceptCourse = Wrap(s->directLegCourse);
      CROUTEEDIT edit = Edit(c);
      edit.SetLegCourse(mgr.Leg(s->directLeg), s->interceptCourse, s->directLegTrueCourse);
      if (FlightPlanLeg* head = mgr.Head(plan)) head->editFlags = 1;
      if (plan) plan->routeChange = 255;
    } else if (StepEnabled(c)) {
      // The row may run past the page here; DrawStepMarker turns the page. Cause 4 lets it go on
      // to the first leg after the last one.
      ++s->stepRow;
      stepCause_[c.cduIndex ? 1 : 0] = 4;
      DrawStepMarker(c);
    } else if (CPAGE08* route = RoutePage(c.fmc); !s->execLamp && route && route->routeActivatable) {
      route->Activate(c);
    } else if (plan && plan->status != 0) {
      c.cdu.ShowPage(kRouteDataPage);
    }
    return;
  }
  // With a copied value the key does nothing in hold mode, as the hold then belongs to the copied
  // fix.
  if (s->holdSelect && !c.cdu.copiedValue) {
    if (plan) plan->routeChange = 255;
    // While this is 1, PerFrame keeps moving the hold's point with the aircraft through
    // RefreshPositionLeg.
    if (CPAGE17* hold = HoldPage(c)) hold->holdAtPositionPending = 1;
    MakeHoldAt(c, nullptr);
  }
}

void CPAGE07::CopyConstraint(const PageContext& c, FlightPlan* plan, int row) {
  const CFPLMGR& mgr = c.fmc.planManager;
  const FlightPlanLeg* leg = RowLeg(c, plan, row);
  // The text needs both parts, so a leg lacking either speed or altitude copies nothing.
  if (!leg || leg->kind == kLegGap || leg->speed == kFplNone999 || leg->altitude == kFplNone10000) return;
  const FlightPlanLeg* ninth = mgr.Leg(plan->predictions[8].leg);
  // DrawConstraint shows no values in this case either, so nothing is copied that the pilot cannot
  // see.
  if (ninth && ninth->kind == kLegEnd && leg->predStates[0] == 7) return;
  char speed[12], altitude[12], text[25];
  // A Mach number gets three decimals and loses its leading zero below: 0.78 becomes \"0.780\" and
  // then \".780\". A speed of 249.6 kt becomes \"250\".
  if (leg->speed < kLegsMachBelow)
    std::snprintf(speed, sizeof speed, "%.3f", leg->speed);
  else
    std::snprintf(speed, sizeof speed, "%d", static_cast<int>(std::lround(leg->speed)));
  // A Mach number shows without its leading zero.
  const char* shownSpeed = leg->speed < kLegsSpeedLowest && speed[0] ? speed + 1 : speed;
  // From the transition altitude up the value is written as a flight level. With a divisor of 100,
  // 35000 ft becomes FL350 and 8000 ft would be FL080.
  if (leg->altitude >= static_cast<float>(c.cdu.transitionAltitude))
    std::snprintf(altitude, sizeof altitude, "FL%03d",
                  static_cast<int>(std::lround(leg->altitude / kLegsFlightLevelDivisor)));
  else
    std::snprintf(altitude, sizeof altitude, "%d", static_cast<int>(std::lround(leg->altitude)));
  std::snprintf(text, sizeof text, "%s/%s", shownSpeed, altitude);
  c.cdu.SetScratchpad(text);
}

// A fix typed on a row (or on line 6 in the hold-at and direct-to modes).
void CPAGE07::EnterFixLine(const PageContext& c) {
  // A refused entry stays in the scratchpad for correction. After a typed hold fix the scratchpad
  // holds the text the pilot has to place next, so it must not be cleared either.
  if (EnterLeftLine(c, Shown(c)) == kLegsDone && !c.state.holdFixText[0]) c.cdu.ClearScratchpad();
}

// Direct-to entries on line 6: below program level 90, or with the option.
bool CPAGE07::DirectEntries(const PageContext& c) const {
  // Tests for exactly 1, so a mode parked as 2 while another page is shown does not count.
  return (c.fmc.options.programLevel < kModel90 || c.fmc.options.DirectEntryOption()) &&
         c.state.directMode == 1;
}

void CPAGE07::EnterLegFix(const PageContext& c, int key) {
  c.state.pendingLineKey = static_cast<uint8_t>(key);
  EnterFixLine(c);
}

void CPAGE07::EnterLeftSix(const PageContext& c, int key) {
  c.state.pendingLineKey = static_cast<uint8_t>(key);
  // A fix comes first in hold and direct-to mode. Otherwise text is a navigation limit, but only
  // while no change waits for EXEC and the limit line is in use; else the key works as the erase
  // prompt whatever was typed.
  if (c.state.holdSelect || DirectEntries(c))
    EnterFixLine(c);
  else if (!c.fmc.pageManager.execModified && !c.fmc.options.NavLimitLineOff())
    NavLimitEntry(c);
  else
    SelectLeftSix(c, key);
}

void CPAGE07::EnterConstraint(const PageContext& c, int key) {
  c.state.pendingLineKey = static_cast<uint8_t>(key);
  ConstraintEntry(c, Shown(c));
}

void CPAGE07::EnterRightSix(const PageContext& c, int key) {
  CduPageState* s = &c.state;
  s->pendingLineKey = static_cast<uint8_t>(key);
  if (DirectEntries(c)) {
    EnterFixLine(c);
    return;
  }
  // Without a direct-to to intercept the typed text is ignored, and the key does what it does with
  // an empty scratchpad.
  if (!s->directPending && !(c.fmc.options.programLevel < kModel90 && s->interceptSelected)) {
    SelectRightSix(c, key);
    return;
  }
  // The intercept course: a whole number of degrees, 0-360.
  FlightPlan* plan = Shown(c);
  char* end = nullptr;
  const long course = std::strtol(c.cdu.block.entryRaw, &end, 10);
  // Refuses empty text (end has not moved), trailing characters as in \"12A\", and values outside
  // the range: 360 is accepted, 361 is not.
  if (end == c.cdu.block.entryRaw || *end || course < 0 || course > 360) {
    c.cdu.PostFmcMessage(kLegsMsgInvalid);
    return;
  }
  CFPLMGR& mgr = c.fmc.planManager;
  s->interceptCourse = s->directLegCourse = static_cast<float>(course);
  // The pilot types a magnetic course. The old true course no longer belongs to it, so it is set
  // to none here and in the edit.
  s->directLegTrueCourse = kFplNone999;
  CROUTEEDIT edit = Edit(c);
  edit.SetLegCourse(mgr.Leg(s->directLeg), s->interceptCourse, kFplNone999);
  FlightPlanLeg* head = mgr.Head(plan);
  // The leg after the aircraft becomes a direct leg whatever it was before, except for the end
  // marker, which must stay to close the list.
  if (FlightPlanLeg* first = mgr.Next(head); first && first->kind != kLegEnd) first->kind = kLegDirect;
  if (head) head->editFlags = 1;
  if (plan) plan->routeChange = 255;
  c.cdu.ClearScratchpad();
}

void CPAGE07::DeleteLine(const PageContext& c, int) { DeleteRow(c, Shown(c)); }

// Line 6 deletes the entered navigation limit while it shows it.
void CPAGE07::DeleteLeftSix(const PageContext& c, int key) {
  // With the limit line off, key 6 goes on to DeleteRow. It is no leg row, so the deletion is
  // refused there with a message.
  if (c.fmc.options.NavLimitLineOff()) {
    DeleteLine(c, key);
    return;
  }
  const bool deleted = ClearNavLimit();
  c.cdu.ClearMessage10();
  if (!deleted) c.cdu.PostFmcMessage(kNavLimitMsgInvalidDelete);
}

// Goes back to the default that PerFrame last worked out. PerFrame leaves the default alone while
// an entered limit stands, so this value may belong to an earlier phase until its next run.
bool CPAGE07::ClearNavLimit() {
  if (!navLimitEntered) return false;
  navLimitEntered = 0;
  navLimit = navLimitDefault;
  return true;
}

// Stores a speed, an altitude or a window on the row's leg. All checks come before the first
// store, so a refused entry leaves the leg as it was.
void CPAGE07::ConstraintEntry(const PageContext& c, FlightPlan* plan) {
  CduPageState* s = &c.state;
  int32_t altitude, altitude2;
  float speed;
  const char* v = c.cdu.block.entryText;
  // The entry arrives as a binary record in a character buffer. It is copied out with memcpy
  // because the buffer need not be aligned for these types.
  std::memcpy(&altitude, v, 4);
  std::memcpy(&speed, v + 4, 4);
  const uint8_t kind = static_cast<uint8_t>(v[9]);
  std::memcpy(&altitude2, v + 12, 4);
  const bool altitudeGiven = altitude != kCduNoAltitude;
  // No constraint above the cruise altitude, once the pilot has entered one.
  const CPAGE02* perf = c.fmc.pageManager.Find<CPAGE02>();
  // The check is skipped if the performance page is missing or has no cruise altitude yet.
  if (altitudeGiven && perf && perf->cruiseAltitude != kPerfNoAltitude && altitude > perf->cruiseAltitude) {
    c.cdu.PostFmcMessage(kLegsMsgInvalid);
    return;
  }
  const int row = c.cdu.block.lineKey - kLeftKeys;
  FlightPlanLeg* leg = RowLeg(c, plan, row);
  // Only a leg with a fix takes a constraint: not a missing row, the end
  // marker or a discontinuity.
  if (!leg || leg->kind == kLegEnd || leg->kind == kLegGap || leg->kind == kLegHead) {
    c.cdu.PostFmcMessage(kLegsMsgInvalid);
    return;
  }
  // A refused part refuses the whole entry: nothing is stored.
  const bool speedGiven = speed != static_cast<float>(kCduNoPart) && speed != kCduNoValue;
  // A value below kLegsMachBelow is a Mach number and is not held to the limits in knots.
  if (speedGiven && speed >= kLegsMachBelow && (speed < kLegsSpeedLowest || speed > kLegsSpeedHighest)) {
    c.cdu.PostFmcMessage(kLegsMsgInvalid);
    return;
  }
  bool stored = false;
  if (speedGiven) {
    leg->speedState = 1;
    leg->speed = speed;
    leg->editFlags |= kEditSpeed;
    stored = true;
  }
  if (altitudeGiven) {
    leg->altState = 1;
    leg->altConstraintType = kind;
    leg->altitude = static_cast<float>(altitude);
    // An earlier window's second altitude must not remain next to a new single altitude. It is
    // reset here and set again below if the entry has one.
    leg->altitude2 = kFplNone10000;
    leg->editFlags |= kEditAltitude;
    stored = true;
  }
  if (altitude2 != kCduNoAltitude) {
    leg->altitude2 = static_cast<float>(altitude2);
    leg->editFlags |= kEditAltitude;
    stored = true;
  }
  // In DrawConstraint state 3 is a climb leg and 7 a descent leg. From cruise on, an altitude
  // entry makes the leg a descent leg; in climb it only marks the leg as held by a constraint.
  // DeleteRow takes the mark away.
  if (altitudeGiven && leg->predStates[1] != 1) {
    if (c.fmc.flightPhase >= kPhaseCruise || leg->predStates[0] == 7) {
      leg->predStates[0] = 7;
      leg->predStates[1] = 1;
    } else if (leg->predStates[0] == 3) {
      leg->predStates[1] = 1;
    }
  }
  // stored implies a leg, and RowLeg gives a leg only for an existing plan, so plan needs no test
  // here.
  if (stored) {
    c.cdu.ClearScratchpad();
    plan->changeWord4 = 255;
  }
  (void)s;
}

void CPAGE07::NavLimitEntry(const PageContext& c) {
  const char* raw = c.cdu.block.entryRaw;
  // Capital letters are refused before strtod sees them, because it would accept INF, NAN,
  // hexadecimal and exponent forms as numbers.
  for (const char* p = raw; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') {
      c.cdu.PostFmcMessage(kNavLimitMsgInvalid);
      return;
    }
  char* end = nullptr;
  const double value = std::strtod(raw, &end);
  // The finite test still catches a string of digits too long for a double.
  if (end == raw || *end || !std::isfinite(value)) {
    c.cdu.PostFmcMessage(kNavLimitMsgInvalid);
    return;
  }
  if (value < kNavLimitLeast || value > kNavLimitMost) {
    c.cdu.PostFmcMessage(kNavLimitMsgOutOfRange);
    return;
  }
  // Only a warning: with an actual value of 0.5, a limit of 0.3 posts the message and is stored
  // all the same.
  if (navActual > value) c.cdu.PostFmcMessage(kNavLimitMsgBelowActual);
  navLimitEntered = 1;
  navLimit = static_cast<float>(value);
  c.cdu.ClearScratchpad();
}

// A right key removes the row's constraint, a left key the leg itself. The side comes from the key
// number: key 8 is row 2 on the right.
int CPAGE07::DeleteRow(const PageContext& c, FlightPlan* plan) {
  CduPageState* s = &c.state;
  CFPLMGR& mgr = c.fmc.planManager;
  const int key = c.cdu.block.lineKey;
  const bool right = key > kLeftKeys;
  const int row = right ? key - kLeftKeys : key;
  FlightPlanLeg* leg = RowLeg(c, plan, row);
  auto refuse = [&] {
    c.cdu.PostFmcMessage(kLegsMsgDeleteRefused);
    return kLegsRefused;
  };
  // The end marker, and a leg with nothing after it, cannot be deleted, since the list has to keep
  // its end.
  if (!leg || !mgr.Next(leg) || leg->kind == kLegEnd || (key == 6 && s->directMode)) return refuse();
  if (right) {
    // Only a leg with a fix holds a constraint.
    if (leg->kind == kLegGap || leg->pathType == 4 || leg->pathType == 11 || leg->pathType == 16)
      return refuse();
    // Puts the constraint fields back to their empty values, including the mark in predStates that
    // ConstraintEntry set. The leg and its fix stay in the route.
    leg->angleState = 0;
    leg->pathAngle = kFplNone999;
    leg->predStates[1] = 0;
    leg->speed = kFplNone999;
    leg->speedState = 0;
    leg->altitude = leg->altitude2 = kFplNone10000;
    leg->altState = 0;
    leg->altConstraintType = 1;
    plan->changeWord4 = 255;
    c.cdu.ClearMessage10();
    return kLegsDone;
  }
  const NdbRecord* fix = mgr.FixOf(leg);
  // Some legs have to stay: discontinuities, runways, '$' fixes of an approach, and in flight the
  // first leg of a route with a status, which is the one being flown. On the ground that first leg
  // may go.
  if (leg->kind == kLegGap || leg->fixKind == kNdbRunway ||
      (leg->viaKind == kViaApproach && fix && fix->kind == '$') ||
      (row == 1 && s->legPageNumber == 1 && plan->status != 0 && !c.fmc.onGround))
    return refuse();
  if (key == 6) {
    c.cdu.ClearMessage10();
    return kLegsRefused;
  }
  FlightPlanLeg* next = mgr.Next(leg);
  // If a segment or direct leg follows, the route editor deletes the line and joins the route.
  // Otherwise the legs up to the next point are taken out, beginning with a discontinuity directly
  // ahead of the leg.
  if (next && (next->kind == kLegSegment || next->kind == kLegDirect)) {
    const NdbProcLeg* proc = CFPLMGR::ProcLegOf(leg);
    FlightPlanLeg* prev = mgr.Prev(leg);
    if (prev && leg->viaKind == kViaMissed && proc && reinterpret_cast<const uint8_t*>(proc)[20] == 'M')
      prev->kind = kLegGap;
    CROUTEEDIT edit = Edit(c);
    if (edit.DeleteLine(leg) == kRouteNotThisCase) return refuse();
  } else {
    if (FlightPlanLeg* prev = mgr.Prev(leg); prev && prev->kind == kLegGap) mgr.DeleteToNextPoint(plan, prev);
    mgr.DeleteToNextPoint(plan, leg);
  }
  // Recounts as well, because the page count is worked out from the cached number of legs.
  Changed(c, plan, true);
  c.cdu.ClearMessage10();
  return kLegsDone;
}

// True if the route is already on an approach or its approach transition at the head, or if the
// first such leg lies within kNavLimitApproachDistance.
bool CPAGE07::ApproachIsNear(const PageContext& c, const FlightPlan* plan) const {
  const CFPLMGR& mgr = c.fmc.planManager;
  const FlightPlanLeg* head = mgr.Head(plan);
  if (!head) return false;
  auto approach = [](const FlightPlanLeg* l) {
    return l->viaKind == kViaApproach || l->viaKind == kViaApproachTransition;
  };
  if (approach(head)) return true;
  size_t n = 0;
  // The first approach leg found settles the answer; later ones are not looked at. A leg whose
  // distance is not yet known counts as not near.
  for (const FlightPlanLeg* l = head; l && l->kind != kLegEnd && n < kFplWalkLimit; l = mgr.Next(l), ++n)
    if (approach(l)) return l->distance != kFplNone1 && l->distance <= kNavLimitApproachDistance;
  return false;
}

void CPAGE07::PerFrame(const PageContext& c) {
  // The flight-control computer's mode (0 while no computer publishes one):
  // on a go-around the arrival of the route shown and of the active route
  // is unlinked from its procedures.
  const int mode = c.fmc.in.fccPitchMode;
  // Acts on the change into the go-around mode, not in each frame of it. Otherwise an arrival
  // chosen during the go-around would be unlinked again at once.
  if (mode == kFccModeUnlink && lastFccMode != kFccModeUnlink) {
    if (CDEPARR* support = DepArr(c.fmc)) {
      support->UnlinkArrival(c, Shown(c));
      support->UnlinkArrival(c, &c.fmc.planSet.plans[0]);
    }
  }
  lastFccMode = mode;
  // A hold at the present position follows the aircraft until EXEC or
  // erase: the point of a route waiting for EXEC moves to the aircraft
  // every period (lateral sequencing's refresh of a route's start).
  positionRefreshTimer_ += c.fmc.frameTime;
  if (positionRefreshTimer_ > kLegsPositionRefreshPeriod) {
    positionRefreshTimer_ = 0;
    // Route 0 is the active one, and its hold is already executed. Only routes 1 and 2 can hold a
    // change waiting for EXEC.
    for (int k : {1, 2}) {
      FlightPlan* plan = &c.fmc.planSet.plans[k];
      if ((plan->status == kRouteModified || plan->status == kRouteActivation) && RefreshPositionLeg(c, plan))
        plan->routeChange = 255;
    }
  }
  if (!navLimitEntered) {
    const FlightPlan* plan = Shown(c);
    const bool approach =
        (plan && ApproachIsNear(c, plan)) || c.fmc.latched.envHeight < kNavLimitApproachHeight;
    // Low height alone is not enough, since a climb after takeoff is low too: there the phase is
    // not past cruise, and the terminal limit applies. High altitude selects the en-route limit,
    // and everything between the terminal one.
    if (approach && c.fmc.flightPhase > kPhaseCruise) {
      navLimitDefault = kNavLimitApproach;
      navLimitVariant = kNavLimitVariantApproach;
    } else if (c.fmc.latched.envAltitude > kNavLimitHighAltitude) {
      navLimitDefault = kNavLimitEnroute;
      navLimitVariant = kNavLimitVariantEnroute;
    } else {
      navLimitDefault = kNavLimitTerminal;
      navLimitVariant = kNavLimitVariantTerminal;
    }
    navLimit = navLimitDefault;
  } else {
    navLimitVariant = kNavLimitVariantEntered;
  }
  // What the alert monitor compares (messages 58 and 59).
  FmcPageValues& pv = c.fmc.pageValues;
  // Published in each frame, with a flag that tells whether the pilot entered the limit.
  pv.valueA = navLimit;
  pv.valueB = navLimitDefault;
  pv.valueC = navActual;
  pv.valueFlag = navLimitEntered;
}

// --- drawing ---

void CPAGE07::Draw(const PageContext& c, bool rows, FlightPlanLeg* first) {
  FlightPlan* plan = Shown(c);
  CduPageState* s = &c.state;
  if (!plan) return;
  const CFPLMGR& mgr = c.fmc.planManager;
  // Rounds up to whole pages: 11 legs give (11 + 4) / 5 = 3. The 4 is the number of rows less one
  // and has to follow kLegsRows. An empty route still has one page.
  s->legPageCount = static_cast<uint8_t>(std::max(1, (plan->legCountCache + 4) / kLegsRows));
  // The route may have become shorter since the last draw, which would leave the page number past
  // the end.
  if (s->legPageNumber > s->legPageCount) s->legPageNumber = s->legPageCount;
  if (s->legPageNumber < 1) s->legPageNumber = 1;
  // Must come before DrawConstraints, because the marker code blanks constraint fields that
  // DrawConstraints then fills again.
  if (s->currentPageId == kLegsPage) DrawStepMarker(c);
  char text[kCduTagDataSize] = {};
  std::snprintf(text, sizeof text, kLegsPageFormat, s->legPageNumber, s->legPageCount);
  c.cdu.SetTag(kLegsTagPageNumber, 2, text, kCduTagDataSize);
  // Stops here for EXEC, which wants the page number only, and for a page without a first leg.
  if (!rows || !first) return;

  const int cdu = c.cduIndex ? 1 : 0;
  // The head is not a row of the page, so drawing starts with the leg after it.
  FlightPlanLeg* leg = first->kind == kLegHead ? mgr.Next(first) : first;
  int row = 1;
  for (; row <= kLegsRows && leg; ++row, leg = mgr.Next(leg)) {
    const int r = row - 1;
    // An end marker with nothing before it means an empty list. The rows are then blanked by the
    // second loop.
    if (leg->kind == kLegEnd && !mgr.Prev(leg)) break;
    const bool afterGap = leg->kind != kLegEnd && Prev4(mgr, leg);
    // Text written on the label line last time goes unless it is the same
    // discontinuity text; the fields there are drawn again.
    if (labelText_[cdu][r] && !(labelText_[cdu][r] == 1 && afterGap)) {
      // labelText_ is 1 for the discontinuity label and 2 for a path angle. Both are written
      // straight to the screen and not through a tag, so they have to be erased by hand. An angle
      // is erased each time, as it may have changed.
      c.cdu.ClearText(1, LabelRow(row), kCduColumns);
      c.cdu.SetTag(courseTags[r], kRedraw, nullptr, 0);
      c.cdu.SetTag(distanceTags[r], kRedraw, nullptr, 0);
      labelText_[cdu][r] = 0;
    }
    if (leg->kind == kLegEnd) {
      c.cdu.SetTag(courseTags[r], 0, nullptr, 0);
      c.cdu.SetTag(distanceTags[r], 0, nullptr, 0);
      // The end text appears only once the route has an origin or more than one leg, so an empty
      // route shows a blank row.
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
      // DrawCourseDistance reports through angleWritten_ that it wrote on the label line, so that
      // the next draw knows to clear it.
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
    if (afterGap) {
      // Comes after the branches above, so that this variant replaces the one they set whatever
      // kind the leg is.
      c.cdu.SetTag(courseTags[r], kUnderGapLabel, nullptr, 0);
      c.cdu.SetTag(distanceTags[r], kUnderGapLabel, nullptr, 0);
      c.cdu.WriteText(kLegsGapLabel, 1, LabelRow(row), kColourHandlerText, false, false);
      labelText_[cdu][r] = 1;
    }
  }
  // row goes on from where the first loop stopped, so this blanks the rows below the route's end,
  // including their directly written text.
  for (; row <= kLegsRows; ++row) {
    const int r = row - 1;
    c.cdu.ClearText(1, LabelRow(row), kCduColumns);
    c.cdu.ClearText(1, DataRow(row), kCduColumns);
    labelText_[cdu][r] = 0;
    c.cdu.SetTag(identTags[r], 0, nullptr, 0);
    c.cdu.SetTag(distanceTags[r], 0, nullptr, 0);
    c.cdu.SetTag(courseTags[r], 0, nullptr, 0);
  }
  DrawConstraints(c, true, first);
  if (CPAGE08* route = RoutePage(c.fmc)) route->DrawRouteTitle(c, kLegsTagRouteTitle1, kLegsTagRouteTitle2);
  DrawLine6(c, plan);
}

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
  if (s->holdSelect) {
    if (c.cdu.IsMessageQueued(kLegsMsgBlocksHoldLine)) {
      tag(kLegsTagLine6Right, 0);
    } else {
      const CPAGE17* hold = HoldPage(c);
      tag(kLegsTagLine6RightLabel, 1);
      // The prompt disappears once a fix has been copied for the hold or a hold at the present
      // position is waiting.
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
    // The erase prompt takes the place of the navigation limit while a change waits, which matches
    // what EnterLeftSix does with the key.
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
      leftLabel = 1;
      tag(kLegsTagLine6RightLabel, 2);
      // An intercept already chosen is shown as variant 2; the direct leg's own course, still only
      // offered, as variant 5. With neither, the field asks for an entry.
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
  if (navTextShown_[cdu] && !navText) {
    // The limit text goes; the left field is drawn again over its place.
    c.cdu.ClearText(1, kLine6DataRow, kLegsNavTextWidth);
    // 6 is kRedraw. Without it, setting the left field below to an unchanged value would not bring
    // it back where the text was erased.
    tag(kLegsTagLine6Left, 6);
  }
  tag(kLegsTagTitle, title);
  tag(kLegsTagLine6LeftLabel, leftLabel);
  tag(kLegsTagLine6Left, left);
  if (navText) {
    char text[kCduTagDataSize] = {};
    std::snprintf(text, sizeof text, kLegsNavLimitFormat, navLimit, navActual);
    // Cuts the text to the width that is cleared when the limit goes. A longer text would leave
    // characters behind.
    text[kLegsNavTextWidth] = 0;
    c.cdu.WriteText(text, 1, kLine6DataRow, kColourHandlerText, navLimitEntered != 0, false);
  }
  navTextShown_[cdu] = navText;
}

void CPAGE07::DrawCourseDistance(const PageContext& c, const FlightPlan* plan, const FlightPlanLeg* leg,
                                 int row, int courseTag, int distanceTag) {
  const CFPLMGR& mgr = c.fmc.planManager;
  // Reset before the early returns, because Draw reads it after each call and would otherwise see
  // the result of the row before.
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
    // Rounding can reach 360, and the remainder turns that into 0: 359.6 becomes 360 and then 0.
    const int course = static_cast<int>(std::lround(leg->magneticCourse)) % 360;
    // A turn direction of 0 is written as a blank, as a zero character would end the text early.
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

  // Written as a negated comparison so that it catches zero, the negative no-value marks and NaN
  // alike.
  if (!(leg->distance > 0)) {
    c.cdu.SetTag(distanceTag, 0, nullptr, 0);
    return;
  }
  // The buffer still holds the course text, and the tag takes all of its bytes, so the rest of it
  // has to be cleared.
  std::memset(text, 0, sizeof text);
  // Short distances are shown with the format for fractions. Others are rounded by adding and
  // cutting: with a rounding of 0.5, 12.6 becomes 13.1 and shows as 13.
  if (leg->distance < kLegsShortDistance)
    std::snprintf(text, sizeof text, kLegsShortDistanceFormat, leg->distance);
  else
    std::snprintf(text, sizeof text, kLegsDistanceFormat,
                  static_cast<int>(leg->distance + kLegsDistanceRounding));
  const NdbProcLeg* proc = CFPLMGR::ProcLegOf(leg);
  const uint8_t procByte33 = proc ? reinterpret_cast<const uint8_t*>(proc)[33] : 0;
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
    // On an approach leg with a path angle the distance moves to variant 1, and the angle is
    // written beside it on the label line.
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

// Fills the right side of the five rows, except that the last row gives way to the abeam prompt
// while that is offered.
void CPAGE07::DrawConstraints(const PageContext& c, bool rows, FlightPlanLeg* first) {
  const FlightPlan* plan = Shown(c);
  if (!rows || !first || !plan) return;
  const CFPLMGR& mgr = c.fmc.planManager;
  const FlightPlanLeg* ninth = mgr.Leg(plan->predictions[8].leg);
  const bool ninthEnd = ninth && ninth->kind == kLegEnd;
  const FlightPlanLeg* leg = first->kind == kLegHead ? mgr.Next(first) : first;
  // Past the end of the route leg stays null, and DrawConstraint blanks the field for it, so rows
  // left from a longer page are cleared.
  for (int r = 0; r < kLegsRows; ++r, leg = leg ? mgr.Next(leg) : nullptr) {
    const int tag = constraintTags[r];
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

// Sets one field by the first rule that fits: blank without a fix, the crossing altitude at the
// runway of an approach, an empty field for a hidden prediction, or the leg's own values.
void CPAGE07::DrawConstraint(const PageContext& c, const FlightPlan* plan, const FlightPlanLeg* leg, int tag,
                             bool ninthEnd) {
  const CFPLMGR& mgr = c.fmc.planManager;
  if (!leg || leg->kind == kLegEnd || leg->kind == kLegGap) {
    c.cdu.SetTag(tag, 0, nullptr, 0);
    return;
  }
  ConstraintRecord record{};
  // The record starts zeroed, and 0 would pass for a second altitude of 0 ft.
  record.altitude2 = kCduNoAltitude;
  const char* approachName = nullptr;
  if (const NdbProcedure* approach = NdbDatabase.Get(plan->approach)) approachName = approach->name;
  // A runway without an entered altitude gets one worked out for approaches whose name begins with
  // 'I'. With a crossing height of 50 ft, an elevation of 120.6 ft shows as 170, since the cast
  // drops the fraction. An entered constraint goes before it.
  if (leg->altState != 1 && leg->fixKind == kNdbRunway && leg->viaKind == kViaApproach && approachName &&
      approachName[0] == 'I') {
    const auto* runway = reinterpret_cast<const uint8_t*>(mgr.FixOf(leg));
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
  if (mgr.FixOf(leg) && (leg->speed != kFplNone999 || leg->altitude != kFplNone10000)) {
    // With this option, values edited in a modified route show as state 3 until the route is no
    // longer modified.
    const bool modified = c.fmc.options.LegStateOption() && plan->status == kRouteModified;
    if (leg->altConstraintType == 4) {
      // Copies: the packed leg's fields may lie off their alignment.
      const float one = leg->altitude, two = leg->altitude2;
      // A window is put in the order of flight: 10000 and 12000 ft show as 10000 then 12000 in
      // climb (kind 5), and as 12000 then 10000 otherwise (kind 4), however they were entered.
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
    // Legs are compared by fix record, entered state and value, not by address. A leg in another
    // copy of the route thus still matches the guidance leg, while one whose value has been edited
    // does not.
    if (vertical.SpeedTarget().source == kSpeedSourceConstraint && speedLeg && fix &&
        mgr.FixOf(speedLeg) == fix && speedLeg->speedState == 1 && leg->speedState == 1 &&
        speedLeg->speed == leg->speed)
      record.speedState = c.fmc.options.ActiveSpeedStyleOption() ? 1 : 7;
    else
      record.speedState = modified && (leg->editFlags & kEditSpeed) ? 3 : leg->speedState;
    const FlightPlanLeg* vnav = mgr.Leg(vertical.ConstraintLeg());
    // The altitude follows the same rule as the speed above, against the leg that vertical
    // guidance holds for altitude.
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
  // Outside plan mode this only blanks the constraint fields. Draw fills them again afterwards
  // when it draws the rows.
  if (!StepEnabled(c)) {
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
  // Stepping down from row 5 goes to row 1 of the next page, and from the last page to page 1.
  if (s->stepRow > kLegsRows) {
    s->stepRow = 1;
    if (++s->legPageNumber > s->legPageCount) s->legPageNumber = 1;
  }
  // Row 0 is the leg before the page's first row (the head on page 1).
  const auto rowLeg = [&] {
    return plan ? mgr.NthLeg(plan, s->stepRow + (s->legPageNumber - 1) * kLegsRows) : nullptr;
  };
  const FlightPlanLeg* leg = rowLeg();
  // Moves one row down from the head or a discontinuity. If that lands on another discontinuity,
  // the marker goes back to where it was.
  if (leg && (leg->kind == kLegHead || leg->kind == kLegGap)) {
    ++s->stepRow;
    leg = rowLeg();
    if (leg && leg->kind == kLegGap) {
      --s->stepRow;
      leg = rowLeg();
    }
  }
  // Past the route's end the reason decides: the step key (cause 4) wraps to the first leg, while
  // paging or a shorter route moves the marker up one row.
  if (!leg || leg->kind == kLegEnd) {
    if (stepCause_[side] == 4) {
      firstRow();
    } else if (s->stepRow > 1) {
      --s->stepRow;
    }
    leg = rowLeg();
  }
  // The cause counts for one draw only. If it stayed at 4, a later redraw at the route's end would
  // jump to the first page.
  stepCause_[side] = 0;
  for (int row = 1; row <= kLegsRows; ++row) {
    // The marker's text of a row it has left goes with the row's constraint.
    c.cdu.ClearText(kLegsStepColumn, DataRow(row), static_cast<int>(std::strlen(kLegsStepText)));
    if (row == s->stepRow) {
      // The marker is written only on a leg with a fix, as the map needs a position to be centred
      // on.
      if (leg && mgr.FixOf(leg))
        c.cdu.WriteText(kLegsStepText, kLegsStepColumn, DataRow(row), kColourHandlerText, false, true);
    } else {
      c.cdu.SetTag(constraintTags[row - 1], 0, nullptr, 0);
    }
  }
  // Stored per side after all corrections above, so the route update sees the row where the marker
  // really stands.
  c.fmc.routeState.legsCentrePage[side] = s->legPageNumber;
  c.fmc.routeState.legsCentreLine[side] = s->stepRow;
}
