// Page 7, the leg page: events, paging, constraints, DELETE and the
// navigation-performance limit (legs_draw.cpp draws it).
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
// Leg flag-word bits of entered constraints.
constexpr uint32_t kEditSpeed = kLegEditSpeed;
constexpr uint32_t kEditAltitude = kLegEditAltitude;

float Wrap(float course) { return static_cast<float>(AVMnormCourse(course)); }

}  // namespace

using Legs = CPAGE07;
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

CPAGE17* CPAGE07::HoldPage(const PageContext& c) const { return c.fmc.pageManager.Find<CPAGE17>(); }

// The side's EFIS panel in plan mode lets the page step through the legs.
bool CPAGE07::StepEnabled(const PageContext& c) const { return c.fmc.in.stepEnable[c.cduIndex ? 1 : 0] != 0; }

CROUTEEDIT CPAGE07::Edit(const PageContext& c) const {
  CROUTEEDIT edit(c.fmc.planManager, editContext_);
  edit.servedCdu = &c.fmc.servedCdu;
  return edit;
}

void CPAGE07::Changed(const PageContext& c, FlightPlan* plan, bool recount) const {
  if (!plan) return;
  if (plan->status == kRouteActive) plan->status = kRouteModified;
  plan->routeChange = 255;
  if (recount) c.fmc.planManager.Recount(plan);
}

void CPAGE07::ClearDirect(CduPageState* s) const {
  s->directMode = s->directPending = s->interceptSelected = 0;
  s->interceptCourse = s->directLegCourse = s->directLegTrueCourse = kFplNone999;
  s->directLeg = {};
}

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
      const int count = std::max<int>(1, s->legPageCount);
      int page = s->legPageNumber + (f == kFunctionNextPage ? 1 : -1);
      if (page < 1) page = count;
      if (page > count) page = 1;
      s->legPageNumber = static_cast<uint8_t>(page);
      s->stepRow = 1;
      stepCause_[c.cduIndex ? 1 : 0] = 5;
      break;
    }
    case kPageExec:
    case kPageErase: {
      if (event == kPageExec) {
        Draw(c, false, nullptr);
        // A direct-to cancels the route offset.
        if (CPAGE08* route = RoutePage(fmc); route && s->directMade)
          route->offsetModified = route->offsetExecuted = route->offsetActive = kPageNoOffset;
      }
      s->directMade = 0;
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
      if (s->currentPageId == 19) {
        if (s->directMode) s->directMode = 2;
        if (s->holdSelect) s->holdSelect = 2;
        if (s->interceptSelected) s->interceptSelected = 2;
      } else {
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

void CPAGE07::Shown2(const PageContext& c) {
  CduPageState* s = &c.state;
  if (s->identResult[0] || s->identResult[1]) {
    for (uint8_t* mode : {&s->directMode, &s->holdSelect, &s->interceptSelected})
      if (*mode == 2) *mode = 1;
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
  if (!keepPageOnShow && s->previousPageId != kRouteDataPage && s->previousPageId != 19) s->legPageNumber = 1;
  keepPageOnShow = 0;
  s->stepRow = 1;
  Draw(c, true, FirstLegOfPage(c));
}

void CPAGE07::Idle(const PageContext& c) {
  CduPageState* s = &c.state;
  s->holdFixText[0] = 0;
  if (s->directPending && !abeamPrompt && c.fmc.options.AbeamOption()) abeamPrompt = 1;
  Draw(c, true, FirstLegOfPage(c));
  if (!c.cdu.scratchText[0])
    holdLineCopied = 0;
  else if (c.cdu.copiedValue && s->holdSelect)
    holdLineCopied = 1;
  const FlightPlan* plan = Shown(c);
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
  if (key == 11 && abeamPrompt == 1) {
    CFPLMGR& mgr = c.fmc.planManager;
    FlightPlan* active = &c.fmc.planSet.plans[0];
    FlightPlanLeg* target = plan ? mgr.Next(mgr.Head(plan)) : nullptr;
    if (plan && plan != active && CopySkippedLegs(c, active, plan)) MakeAbeamPoints(c, s->routeIndex, target);
    s->directPending = 0;
    abeamPrompt = 0;
    return;
  }
  CopyConstraint(c, plan, key - kLeftKeys);
}

void CPAGE07::SelectRightSix(const PageContext& c, int) {
  CduPageState* s = &c.state;
  FlightPlan* plan = Shown(c);
  const int level = c.fmc.options.programLevel;
  CFPLMGR& mgr = c.fmc.planManager;
  if (!s->holdSelect && (level >= kModel90 || !s->directMode)) {
    if (s->directPending) {
      s->interceptCourse = Wrap(s->directLegCourse);
      CROUTEEDIT edit = Edit(c);
      edit.SetLegCourse(mgr.Leg(s->directLeg), s->interceptCourse, s->directLegTrueCourse);
      if (FlightPlanLeg* head = mgr.Head(plan)) head->editFlags = 1;
      if (plan) plan->routeChange = 255;
    } else if (StepEnabled(c)) {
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
  if (s->holdSelect && !c.cdu.copiedValue) {
    if (plan) plan->routeChange = 255;
    if (CPAGE17* hold = HoldPage(c)) hold->holdAtPositionPending = 1;
    MakeHoldAt(c, nullptr);
  }
}

void CPAGE07::CopyConstraint(const PageContext& c, FlightPlan* plan, int row) {
  const CFPLMGR& mgr = c.fmc.planManager;
  const FlightPlanLeg* leg = RowLeg(c, plan, row);
  if (!leg || leg->kind == kLegGap || leg->speed == kFplNone999 || leg->altitude == kFplNone10000) return;
  const FlightPlanLeg* ninth = mgr.Leg(plan->predictions[8].leg);
  if (ninth && ninth->kind == kLegEnd && leg->predStates[0] == 7) return;
  char speed[12], altitude[12], text[25];
  if (leg->speed < kLegsMachBelow)
    std::snprintf(speed, sizeof speed, "%.3f", leg->speed);
  else
    std::snprintf(speed, sizeof speed, "%d", static_cast<int>(std::lround(leg->speed)));
  // A Mach number shows without its leading zero.
  const char* shownSpeed = leg->speed < kLegsSpeedLowest && speed[0] ? speed + 1 : speed;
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
  if (EnterLeftLine(c, Shown(c)) == kLegsDone && !c.state.holdFixText[0]) c.cdu.ClearScratchpad();
}

// Direct-to entries on line 6: below program level 90, or with the option.
bool CPAGE07::DirectEntries(const PageContext& c) const {
  return (c.fmc.options.programLevel < kModel90 || c.fmc.options.DirectEntryOption()) &&
         c.state.directMode == 1;
}

void CPAGE07::EnterLegFix(const PageContext& c, int key) {
  c.state.pendingLineKey = static_cast<uint8_t>(key);
  EnterFixLine(c);
}

void CPAGE07::EnterLeftSix(const PageContext& c, int key) {
  c.state.pendingLineKey = static_cast<uint8_t>(key);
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
  if (!s->directPending && !(c.fmc.options.programLevel < kModel90 && s->interceptSelected)) {
    SelectRightSix(c, key);
    return;
  }
  // The intercept course: a whole number of degrees, 0-360.
  FlightPlan* plan = Shown(c);
  char* end = nullptr;
  const long course = std::strtol(c.cdu.block.entryRaw, &end, 10);
  if (end == c.cdu.block.entryRaw || *end || course < 0 || course > 360) {
    c.cdu.PostFmcMessage(kLegsMsgInvalid);
    return;
  }
  CFPLMGR& mgr = c.fmc.planManager;
  s->interceptCourse = s->directLegCourse = static_cast<float>(course);
  s->directLegTrueCourse = kFplNone999;
  CROUTEEDIT edit = Edit(c);
  edit.SetLegCourse(mgr.Leg(s->directLeg), s->interceptCourse, kFplNone999);
  FlightPlanLeg* head = mgr.Head(plan);
  if (FlightPlanLeg* first = mgr.Next(head); first && first->kind != kLegEnd) first->kind = kLegDirect;
  if (head) head->editFlags = 1;
  if (plan) plan->routeChange = 255;
  c.cdu.ClearScratchpad();
}

void CPAGE07::DeleteLine(const PageContext& c, int) { DeleteRow(c, Shown(c)); }

// Line 6 deletes the entered navigation limit while it shows it.
void CPAGE07::DeleteLeftSix(const PageContext& c, int key) {
  if (c.fmc.options.NavLimitLineOff()) {
    DeleteLine(c, key);
    return;
  }
  const bool deleted = ClearNavLimit();
  c.cdu.ClearMessage10();
  if (!deleted) c.cdu.PostFmcMessage(kNavLimitMsgInvalidDelete);
}

bool CPAGE07::ClearNavLimit() {
  if (!navLimitEntered) return false;
  navLimitEntered = 0;
  navLimit = navLimitDefault;
  return true;
}

void CPAGE07::ConstraintEntry(const PageContext& c, FlightPlan* plan) {
  CduPageState* s = &c.state;
  int32_t altitude, altitude2;
  float speed;
  const char* v = c.cdu.block.entryText;
  std::memcpy(&altitude, v, 4);
  std::memcpy(&speed, v + 4, 4);
  const uint8_t kind = static_cast<uint8_t>(v[9]);
  std::memcpy(&altitude2, v + 12, 4);
  const bool altitudeGiven = altitude != kCduNoAltitude;
  // No constraint above the cruise altitude, once the pilot has entered one.
  const CPAGE02* perf = c.fmc.pageManager.Find<CPAGE02>();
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
    leg->altitude2 = kFplNone10000;
    leg->editFlags |= kEditAltitude;
    stored = true;
  }
  if (altitude2 != kCduNoAltitude) {
    leg->altitude2 = static_cast<float>(altitude2);
    leg->editFlags |= kEditAltitude;
    stored = true;
  }
  if (altitudeGiven && leg->predStates[1] != 1) {
    if (c.fmc.flightPhase >= kPhaseCruise || leg->predStates[0] == 7) {
      leg->predStates[0] = 7;
      leg->predStates[1] = 1;
    } else if (leg->predStates[0] == 3) {
      leg->predStates[1] = 1;
    }
  }
  if (stored) {
    c.cdu.ClearScratchpad();
    plan->changeWord4 = 255;
  }
  (void)s;
}

void CPAGE07::NavLimitEntry(const PageContext& c) {
  const char* raw = c.cdu.block.entryRaw;
  for (const char* p = raw; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') {
      c.cdu.PostFmcMessage(kNavLimitMsgInvalid);
      return;
    }
  char* end = nullptr;
  const double value = std::strtod(raw, &end);
  if (end == raw || *end || !std::isfinite(value)) {
    c.cdu.PostFmcMessage(kNavLimitMsgInvalid);
    return;
  }
  if (value < kNavLimitLeast || value > kNavLimitMost) {
    c.cdu.PostFmcMessage(kNavLimitMsgOutOfRange);
    return;
  }
  if (navActual > value) c.cdu.PostFmcMessage(kNavLimitMsgBelowActual);
  navLimitEntered = 1;
  navLimit = static_cast<float>(value);
  c.cdu.ClearScratchpad();
}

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
  if (!leg || !mgr.Next(leg) || leg->kind == kLegEnd || (key == 6 && s->directMode)) return refuse();
  if (right) {
    // Only a leg with a fix holds a constraint.
    if (leg->kind == kLegGap || leg->pathType == 4 || leg->pathType == 11 || leg->pathType == 16)
      return refuse();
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
  if (leg->kind == kLegGap || leg->fixKind == kNdbRunway ||
      (leg->viaKind == kViaApproach && fix && fix->kind == '$') ||
      (row == 1 && s->legPageNumber == 1 && plan->status != 0 && !c.fmc.onGround))
    return refuse();
  if (key == 6) {
    c.cdu.ClearMessage10();
    return kLegsRefused;
  }
  FlightPlanLeg* next = mgr.Next(leg);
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
  Changed(c, plan, true);
  c.cdu.ClearMessage10();
  return kLegsDone;
}

bool CPAGE07::ApproachIsNear(const PageContext& c, const FlightPlan* plan) const {
  const CFPLMGR& mgr = c.fmc.planManager;
  const FlightPlanLeg* head = mgr.Head(plan);
  if (!head) return false;
  auto approach = [](const FlightPlanLeg* l) {
    return l->viaKind == kViaApproach || l->viaKind == kViaApproachTransition;
  };
  if (approach(head)) return true;
  size_t n = 0;
  for (const FlightPlanLeg* l = head; l && l->kind != kLegEnd && n < kFplWalkLimit; l = mgr.Next(l), ++n)
    if (approach(l)) return l->distance != kFplNone1 && l->distance <= kNavLimitApproachDistance;
  return false;
}

void CPAGE07::PerFrame(const PageContext& c) {
  // The flight-control computer's mode (0 while no computer publishes one):
  // on a go-around the arrival of the route shown and of the active route
  // is unlinked from its procedures.
  const int mode = c.fmc.in.fccPitchMode;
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
  pv.valueA = navLimit;
  pv.valueB = navLimitDefault;
  pv.valueC = navActual;
  pv.valueFlag = navLimitEntered;
}
