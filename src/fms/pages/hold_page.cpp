// Page 17, the hold page: its events, entries, DELETE, EXEC and erase, the
// hold exit, the exit time and the drawing.
#include "fms/pages/hold_page.h"
#include "fms/page_constants.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/cdu/cdu_markers.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/legs_page.h"
#include "fms/pages/page_record_transfer.h"
#include "fms/pages/page_routes.h"
#include "fms/pages/route_lines_page.h"
#include "lib/air_data.h"
#include "lib/great_circle.h"
#include "lib/physical_constants.h"

namespace {

// Stands for a missing zero fuel weight and, in ExitTime, for a missing ISA deviation as well.
constexpr float kNoWeight = -99999.0f;
constexpr float kNoSpeed = -999.0f;
constexpr int kTextSize = 26;

int Model(const CSFMFMC& f) { return f.options.programLevel; }

float Wrap(float course) { return static_cast<float>(AVMnormCourse(course)); }

void SetText(SMcdu& cdu, int tag, uint8_t variant, const char* text) {
  // The length includes the terminating zero, so the tag's data is a complete C string.
  cdu.SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

// Hours, minutes and tenths of a minute of a time of day (s).
void FormatTime(float seconds, char* out, size_t size) {
  // Fractions of a second and of a tenth are dropped: 45296 s gives 12 hours, 34 minutes and 9
  // tenths (56 / 6). The hours are kept to two digits but do not wrap at 24.
  const int s = static_cast<int>(seconds);
  std::snprintf(out, size, kHoldTimeFormat, s / 3600 % 100, s % 3600 / 60, s % 60 / 6);
}

// An empty string is refused, so callers that convert with atoi do not take a missing number for
// 0.
bool AllDigits(const char* p, size_t n) {
  if (n == 0) return false;
  for (size_t i = 0; i < n; ++i)
    if (!std::isdigit(static_cast<unsigned char>(p[i]))) return false;
  return true;
}

}  // namespace

// --- line keys ---

using Hold = CPAGE17;
// The entries run 1L to 6L and then 1R to 6R, so their position decides which key they serve. An
// empty entry keeps the place of a key without a handler and must not be removed.
constexpr PageKeyTable<CPAGE17> CPAGE17::kLineKeys = {
    page_keys::kHold,
    {{},                                                                              // 1L: the fix
     {.onEntry = &Hold::EnterRadialOrTurn},                                           // 2L
     {.onEntry = &Hold::EnterInbound, .onDelete = &Hold::DeleteInbound},              // 3L
     {.onEntry = &Hold::EnterLegTime, .onDelete = &Hold::DeleteLength},               // 4L
     {.onEntry = &Hold::EnterLegDistance, .onDelete = &Hold::DeleteLength},           // 5L
     {.onSelect = &Hold::EraseOrNewHold},                                             // 6L
     {.onEntry = &Hold::EnterSpeedAltitude, .onDelete = &Hold::DeleteSpeedAltitude},  // 1R
     {},                                                                              // 2R: the exit time
     {.onEntry = &Hold::EnterExpectTime, .onDelete = &Hold::DeleteExpectTime},        // 3R
     {},
     {},
     {.onSelect = &Hold::ExitHold}}};  // 6R
static_assert(FollowsPlan(CPAGE17::kLineKeys));

// --- context ---

FlightPlan* CPAGE17::Shown(const PageContext& c) const { return ShownRoute(c); }

// Plan 0 is the route guidance flies. It can differ from the one Shown returns, so the exit state
// is judged on this one and the drawing on the other.
FlightPlan* CPAGE17::Active(const PageContext& c) const { return &c.fmc.planSet.plans[0]; }

// `holdLeg` is a raw pointer into a route that edits can change, so it is compared with the legs
// found on a fresh walk and not dereferenced before it matches. The walk limit ends the loop even
// if the links never do. Handlers call this before they touch the leg.
FlightPlanLeg* CPAGE17::ValidHold(const PageContext& c, const FlightPlan* plan) const {
  if (!holdLeg || !plan) return nullptr;
  const CFPLMGR& mgr = c.fmc.planManager;
  const FlightPlanLeg* head = mgr.Head(plan);
  size_t n = 0;
  for (FlightPlanLeg* h = head ? mgr.NextHoldLeg(mgr.Next(head)) : nullptr; h && n < kFplWalkLimit;
       h = mgr.NextHoldLeg(mgr.Next(h)), ++n)
    if (h == holdLeg) return h;
  return nullptr;
}

bool CPAGE17::HoldIsActive(const PageContext& c, const FlightPlan* plan) const {
  const CFPLMGR& mgr = c.fmc.planManager;
  const FlightPlanLeg* head = plan ? mgr.Head(plan) : nullptr;
  // The head is not a leg to fly, so the hold counts as active when the leg right after the head
  // has a hold path.
  const FlightPlanLeg* first = head ? mgr.Next(head) : nullptr;
  return first && IsHoldPath(first->pathType);
}

// Status 1 becomes 2, the state in which 6L offers the erase; other statuses stay as they are. The
// change word is set in either case.
void CPAGE17::Changed(FlightPlan* plan) {
  if (!plan) return;
  if (plan->status == 1) plan->status = 2;
  plan->routeChange = kChanged;
}

// --- events ---

void CPAGE17::HandleEvent(CduPageEvent event, const PageContext& c) {
  // The exit state and the hold speed live in the FMC's shared page values, not in this page, so
  // both CDUs work on the same ones.
  FmcHoldValues& hold = c.fmc.pageValues.hold;
  switch (event) {
    case kPageInitialise:
      turnDirection = 'R';
      efcTime = -1;
      c.state.holdLeg = {};
      hold.speed = pendingHoldSpeed = kFplNone999;
      holdRecalcCounter = kHoldRecalcEvery;
      break;
    case kPageShown:
      Shown2(c);
      break;
    case kPageIdle:
      Idle(c);
      break;
    case kPageFunctionKey:
      PageKey(c);
      break;
    case kPageExec:
      // EXEC turns a requested exit into an armed one, and the erase below turns it back into an
      // available one. An exit already armed is not touched by either event.
      if (hold.exitState == kHoldExitRequested) {
        hold.exitState = kHoldExitArmed;
        if (FlightPlan* p = Shown(c)) p->routeChange = kChanged;
      }
      // Below kModel90 a typed speed waits in `pendingHoldSpeed` until EXEC moves it to the shared
      // value. Clearing it afterwards keeps a second EXEC from marking the route changed again.
      if (pendingHoldSpeed != kFplNone999) {
        hold.speed = pendingHoldSpeed;
        pendingHoldSpeed = kFplNone999;
        if (FlightPlan* p = Shown(c)) p->routeChange = kChanged;
      }
      break;
    case kPageErase:
      if (hold.exitState == kHoldExitRequested) {
        hold.exitState = kHoldExitAvailable;
        if (FlightPlan* p = Shown(c)) p->routeChange = kChanged;
      }
      // The shared speed is kept, so after an erase the last executed speed shows again.
      pendingHoldSpeed = kFplNone999;
      break;
    case kPageLeft:
      c.state.holdLeg = {};
      break;
    case kPageReset:
      holdRecalcCounter = kHoldRecalcEvery;
      break;
    // This runs whether or not the page is on a CDU event of its own, keeping the exit state in
    // step with the route from frame to frame.
    case kPagePerFrame:
      ExitStateFromRoute(c);
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

// The exit follows the route guidance flies: available while it starts with
// a hold, gone when it does not.
void CPAGE17::ExitStateFromRoute(const PageContext& c) {
  FmcHoldValues& hold = c.fmc.pageValues.hold;
  const bool holding = HoldIsActive(c, Active(c));
  // Leaving the hold resets every exit state, requested and armed included. While holding, only
  // the state without an exit is raised, so a request or an armed exit survives the next frame.
  if (!holding)
    hold.exitState = kHoldNoExit;
  else if (hold.exitState == kHoldNoExit)
    hold.exitState = kHoldExitAvailable;
}

void CPAGE17::Shown2(const PageContext& c) {
  CFPLMGR& mgr = c.fmc.planManager;
  FlightPlan* plan = Shown(c);
  holdRecalcCounter = kHoldRecalcEvery;
  holdCount = static_cast<uint8_t>(plan ? mgr.CountHoldLegs(plan) : 0);
  holdCountSeen = holdCount;
  holdIndex = 1;
  // With no hold to show, or with `holdSelect` already 1, control goes to the legs page and
  // returns before a leg is picked. The flag is set before the page change so that it is in place
  // when that page opens.
  if (holdCount == 0 || c.state.holdSelect == 1) {
    c.state.holdSelect = 1;
    c.cdu.ShowPage(kLegsPage);
    return;
  }
  c.state.holdSelect = 0;
  // The first hold is the default and stays selected if the search below finds no match.
  holdLeg = mgr.NthHoldLeg(plan, 1);
  // The hold just made on the leg page is shown, found by its fix.
  if (const FlightPlanLeg* made = mgr.Leg(c.state.holdLeg)) {
    // The match is made on the fix record and not on the leg, because the handle's leg need not be
    // the same object as the one in the shown route. With two holds at one fix the first is taken.
    const NdbRecord* fix = mgr.FixOf(made);
    for (int i = 1; i <= holdCount; ++i) {
      FlightPlanLeg* h = mgr.NthHoldLeg(plan, i);
      if (h && fix && mgr.FixOf(h) == fix) {
        holdLeg = h;
        holdIndex = static_cast<uint8_t>(i);
        break;
      }
    }
  }
  // The handle is used up here, so a later showing starts at the first hold again. Idle then loads
  // and draws at once without waiting for its own event.
  c.state.holdLeg = {};
  Idle(c);
}

void CPAGE17::Idle(const PageContext& c) {
  CFPLMGR& mgr = c.fmc.planManager;
  FlightPlan* plan = Shown(c);
  holdCount = static_cast<uint8_t>(plan ? mgr.CountHoldLegs(plan) : 0);
  // The route can change between two idle events through other pages, EXEC or erase. A different
  // number of holds, or a selected leg no longer found in the route, makes the page pick again;
  // with none left it hands over to the legs page.
  if (holdCount != holdCountSeen || !ValidHold(c, plan)) {
    holdCountSeen = holdCount;
    if (holdCount == 0) {
      holdLeg = nullptr;
      c.state.holdSelect = 1;
      c.cdu.ShowPage(kLegsPage);
      return;
    }
    holdLeg = mgr.NthHoldLeg(plan, 1);
    if (holdIndex > holdCount) holdIndex = 1;
  }
  // Draw takes most of its values from the page's members, so they are loaded from the leg first.
  LoadHold(c.fmc, plan, holdLeg);
  Draw(c);
}

// NEXT PAGE and PREV PAGE step through the route's holds as a ring, with `holdIndex` counting from
// 1. With three holds, PREV on 1 goes to 3 and NEXT on 3 goes to 1.
void CPAGE17::PageKey(const PageContext& c) {
  const int f = c.cdu.block.functionNumber;
  if (f != kFunctionPrevPage && f != kFunctionNextPage) return;
  CFPLMGR& mgr = c.fmc.planManager;
  FlightPlan* plan = Shown(c);
  if (!plan || holdCount == 0) return;
  // Null when the selected leg has left the route; the steps below then find their leg by number.
  FlightPlanLeg* current = ValidHold(c, plan);
  if (f == kFunctionPrevPage) {
    if (holdIndex <= 1) {
      holdIndex = holdCount;
      holdLeg = mgr.LastHoldLeg(plan);
    } else {
      --holdIndex;
      FlightPlanLeg* prev = current ? mgr.PrevHoldLeg(mgr.Prev(current)) : nullptr;
      holdLeg = prev ? prev : mgr.NthHoldLeg(plan, 1);
    }
  } else {
    if (holdIndex >= holdCount) {
      holdIndex = 1;
      holdLeg = mgr.NthHoldLeg(plan, 1);
    } else {
      ++holdIndex;
      FlightPlanLeg* next = current ? mgr.NextHoldLeg(mgr.Next(current)) : nullptr;
      holdLeg = next ? next : mgr.NthHoldLeg(plan, holdIndex);
    }
  }
  holdRecalcCounter = kHoldRecalcEvery;
  // Loading here lets an entry made before the next idle event work on the new hold's values. The
  // drawing itself is left to that event.
  LoadHold(c.fmc, plan, holdLeg);
}

// --- select keys ---

void CPAGE17::EraseOrNewHold(const PageContext& c, int) {
  const FlightPlan* plan = Shown(c);
  if (plan && plan->status == 2) {
    // The erase goes to every page, this one included, where it takes back a requested exit and a
    // pending speed. The page is shown again after it, so it starts from the route as the erase
    // left it.
    c.fmc.pageManager.Dispatch(kAllPages, kPageErase);
    c.cdu.ShowPage(kHoldPage);
  } else {
    c.state.holdSelect = 1;
    c.cdu.ShowPage(kLegsPage);
  }
}

// The first press on an available exit only requests it; EXEC then arms it in HandleEvent. The
// route is marked changed only if the shown leg is still in it, while the request stands either
// way.
void CPAGE17::ExitHold(const PageContext& c, int) {
  FmcHoldValues& hold = c.fmc.pageValues.hold;
  FlightPlan* plan = Shown(c);
  FlightPlanLeg* leg = ValidHold(c, plan);
  if (hold.exitState == kHoldExitAvailable) {
    hold.exitState = kHoldExitRequested;
    if (leg) Changed(plan);
  } else if (Model(c.fmc) >= kModel110 && plan && plan->status == 1 && leg) {
    // From program level 110 the key takes the hold out of the route; the
    // route waits for EXEC like any other edit.
    c.fmc.planManager.DeleteLeg(plan, leg);
    c.fmc.planManager.Recount(plan);
    // The leg has just been deleted, so the pointer is dropped; a kept one could later match
    // another leg placed at the same address.
    holdLeg = nullptr;
    Changed(plan);
    c.cdu.ShowPage(kLegsPage);
  }
}

// --- entries ---

bool CPAGE17::ParseInboundTurn(const char* text, float* course, char* turn) {
  *course = -1;
  *turn = 0;
  // Reads a course, a turn or both: "090/L" gives 90 and L, "090" the course alone and "/R" the
  // turn alone. A part that was not entered stays at -1 or 0, which is how EnterInbound tells what
  // to change.
  if (!text) return false;
  size_t digits = 0;
  while (std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
  bool read = false;
  if (digits > 0 && digits <= 3) {
    const int value = std::atoi(std::string(text, digits).c_str());
    if (value >= 0 && value < kHoldCourseBound) {
      *course = static_cast<float>(value);
      read = true;
    }
  } else if (digits > 3) {
    return false;
  }
  // The rest without its slashes is the turn: a letter and nothing else.
  char rest[kTextSize] = {};
  size_t n = 0;
  // Slashes are dropped wherever they stand in the rest, so "090L" and "090/L" read the same.
  for (const char* p = text + digits; *p && n + 1 < sizeof rest; ++p)
    if (*p != '/') rest[n++] = *p;
  if (n > 0) {
    // Anything beyond one L or R fails the whole entry, even after a valid course.
    if (n != 1 || (rest[0] != 'L' && rest[0] != 'R')) return false;
    *turn = rest[0];
    read = true;
  }
  // False when neither part was read, as for an empty entry or a lone slash.
  return read;
}

bool CPAGE17::ParseQuadrantRadial(const char* text, float* radial, bool* sectorGiven) {
  *radial = -1;
  *sectorGiven = false;
  // A radial needs three digits, so two characters or fewer cannot be valid.
  if (!text || std::strlen(text) <= 2) return false;
  const char* p = text;
  // The sector letters and the slash are optional: "NE/045", "N045", "W/270", "/045" and "045" all
  // reach the number. The letters are checked and skipped but not handed back; the caller learns
  // only that some were given.
  if (*p == 'E' || *p == 'W') {
    ++p;
    if (*p == '/') ++p;
    *sectorGiven = true;
  } else if (*p == 'N' || *p == 'S') {
    ++p;
    if (*p == 'E' || *p == 'W') ++p;
    if (*p == '/') ++p;
    *sectorGiven = true;
  } else if (*p == '/') {
    ++p;
  }
  // A number of three digits up to the bound, and nothing after it.
  const size_t n = std::strlen(p);
  // Exactly three digits must remain, so "NE/45" and "045X" fail. This also keeps atoi far from
  // overflow.
  if (n != 3 || !AllDigits(p, n)) return false;
  const int value = std::atoi(p);
  if (value < 0 || value > kHoldCourseBound) return false;
  *radial = static_cast<float>(value);
  return true;
}

void CPAGE17::EnterRadialOrTurn(const PageContext& c, int) {
  FlightPlan* plan = Shown(c);
  const char* entry = c.cdu.block.entryText;
  // This check comes before the parsing because the lines below write through `holdLeg` directly.
  if (!ValidHold(c, plan)) {
    c.cdu.PostFmcMessage(kHoldMsgInvalidEntry);
    return;
  }
  // The same key takes a radial from kModel90 on and a turn letter below it, matching what
  // DrawRadial shows on that line.
  if (Model(c.fmc) >= kModel90) {
    float value;
    bool sectorGiven;
    if (!ParseQuadrantRadial(entry, &value, &sectorGiven)) {
      c.cdu.PostFmcMessage(kHoldMsgInvalidEntry);
      return;
    }
    radial = value;
    // The radial and the inbound course describe one line, so entering either sets the other;
    // EnterInbound does the reverse. Wrap brings the sum back into the course range.
    inboundCourse = Wrap(value + kHoldRadialConstant);
    if (sectorGiven) holdLeg->editFlags |= kHoldFlagSector;
    holdLeg->editFlags |= kHoldFlagRadial;
    StoreHold(c.fmc, plan);
    c.cdu.ClearScratchpad();
    holdLeg->holdMarks.radialEntered = 1;
    return;
  }
  // The entry must be a single letter; "LEFT" or an empty entry is refused.
  if ((entry[0] != 'L' && entry[0] != 'R') || entry[1] != '\0') {
    c.cdu.PostFmcMessage(kHoldMsgInvalidEntry);
    return;
  }
  turnDirection = static_cast<uint8_t>(entry[0]);
  holdLeg->editFlags |= kHoldFlagTurn;
  StoreHold(c.fmc, plan);
  c.cdu.ClearScratchpad();
}

void CPAGE17::EnterInbound(const PageContext& c, int) {
  FlightPlan* plan = Shown(c);
  const char* entry = c.cdu.block.entryText;
  if (!ValidHold(c, plan)) {
    c.cdu.PostFmcMessage(kHoldMsgInvalidEntry);
    return;
  }
  // -1 and 0 mean not entered, so the two blocks below apply independently: an entry of "/L"
  // changes the turn and keeps the course.
  float course = -1;
  char turn = 0;
  if (Model(c.fmc) >= kModel90) {
    if (!ParseInboundTurn(entry, &course, &turn)) {
      c.cdu.PostFmcMessage(kHoldMsgInvalidEntry);
      return;
    }
  } else {
    // A whole number 0-360.
    const size_t n = std::strlen(entry);
    // The length is checked before the conversion, so a long digit string gives -1 and is refused
    // instead of overflowing atoi.
    const int value = AllDigits(entry, n) && n <= 3 ? std::atoi(entry) : -1;
    if (value < 0 || value > 360) {
      c.cdu.PostFmcMessage(kHoldMsgInvalidEntry);
      return;
    }
    course = static_cast<float>(value);
  }
  if (course >= 0) {
    inboundCourse = course;
    // Kept in step with the new course, so the radial line does not show the old one.
    radial = Wrap(course + kHoldRadialConstant);
    holdLeg->editFlags |= kHoldFlagInbound;
  }
  if (turn) {
    turnDirection = static_cast<uint8_t>(turn);
    holdLeg->editFlags |= kHoldFlagTurn;
  }
  holdLeg->holdMarks.inboundEntered = 1;
  StoreHold(c.fmc, plan);
  c.cdu.ClearScratchpad();
}

// A leg time or distance must be above 0: a length of 0 would read back as
// a leg time of 0 minutes.
void CPAGE17::EnterLegLength(const PageContext& c, uint8_t kind) {
  // Serves both length keys, with kind 1 for the time and 2 for the distance. Only one can be in
  // force, so an entry on one line moves the hold to that kind and DrawLength boxes the other
  // line.
  FlightPlan* plan = Shown(c);
  float value;
  // The entry arrives as the bytes of a float, not as text. It is copied because a char buffer
  // gives no promise of float alignment.
  std::memcpy(&value, c.cdu.block.entryText, sizeof value);
  // The finite test stops infinities, which would pass a plain comparison with 0.
  if (!ValidHold(c, plan) || !std::isfinite(value) || value <= 0) {
    c.cdu.PostFmcMessage(kHoldMsgInvalidEntry);
    return;
  }
  (kind == 1 ? legTime : legDistance) = value;
  legLengthKind = kind;
  holdLeg->editFlags |= kind == 1 ? kHoldFlagLegTime : kHoldFlagLegDistance;
  holdLeg->holdMarks.lengthEntered = 1;
  StoreHold(c.fmc, plan);
  c.cdu.ClearScratchpad();
}

void CPAGE17::EnterLegTime(const PageContext& c, int) { EnterLegLength(c, 1); }

void CPAGE17::EnterLegDistance(const PageContext& c, int) { EnterLegLength(c, 2); }

void CPAGE17::EnterSpeedAltitude(const PageContext& c, int) {
  FlightPlan* plan = Shown(c);
  FlightPlanLeg* leg = ValidHold(c, plan);
  if (Model(c.fmc) < kModel90) {
    // Exactly three digits, from the lowest constraint speed up to the limit.
    const char* raw = c.cdu.block.entryRaw;
    // The scan is bounded by the buffer, so a full buffer without a terminating zero is not read
    // past its end.
    const size_t n = strnlen(raw, sizeof c.cdu.block.entryRaw);
    const int value = n == 3 && AllDigits(raw, 3) ? std::atoi(raw) : -1;
    if (value < kLegsSpeedLowest || value >= kHoldSpeedBelow) {
      c.cdu.PostFmcMessage(kHoldMsgInvalidEntry);
      return;
    }
    // The speed waits here for EXEC and does not touch the leg's own speed. It is kept even when
    // no leg is found.
    pendingHoldSpeed = static_cast<float>(value);
    if (leg) leg->editFlags |= kHoldFlagHoldSpeed;
    c.cdu.ClearScratchpad();
    if (plan) plan->changeWord4 = kChanged;
    return;
  }
  if (!leg) {
    c.cdu.PostFmcMessage(kHoldMsgInvalidEntry);
    return;
  }
  // From kModel90 on the entry is a binary record: altitude at byte 0, speed at 4, constraint kind
  // at 9 and second altitude at 12. These offsets must stay in step with whatever fills
  // `entryText`.
  int32_t altitude, altitude2;
  float speed;
  const char* v = c.cdu.block.entryText;
  std::memcpy(&altitude, v, 4);
  std::memcpy(&speed, v + 4, 4);
  const uint8_t kind = static_cast<uint8_t>(v[9]);
  std::memcpy(&altitude2, v + 12, 4);
  // Two different marks can stand for a speed that was not entered, and both must be ruled out.
  const bool speedGiven = speed != static_cast<float>(kCduNoPart) && speed != kCduNoValue;
  // Values below kLegsMachBelow skip the range test, since the limits apply to airspeeds and a
  // Mach number would always fall short of them.
  if (speedGiven && speed >= kLegsMachBelow && (speed < kLegsSpeedLowest || speed > kLegsSpeedHighest)) {
    c.cdu.PostFmcMessage(kHoldMsgInvalidEntry);
    return;
  }
  bool stored = false;
  if (speedGiven) {
    leg->speedState = 1;
    leg->speed = speed;
    leg->editFlags |= kHoldFlagSpeed;
    stored = true;
  }
  if (altitude != kCduNoAltitude) {
    leg->altState = 1;
    leg->altConstraintType = kind;
    leg->altitude = static_cast<float>(altitude);
    // The old second altitude is cleared with every new first one, then set again below if the
    // entry has one. In the other order a new second altitude would be lost.
    leg->altitude2 = kFplNone10000;
    leg->editFlags |= kHoldFlagAltitude;
    stored = true;
  }
  if (altitude2 != kCduNoAltitude) {
    leg->altitude2 = static_cast<float>(altitude2);
    stored = true;
  }
  // An entry in which every part is marked absent changes nothing and is refused.
  if (!stored) {
    c.cdu.PostFmcMessage(kHoldMsgInvalidEntry);
    return;
  }
  c.cdu.ClearScratchpad();
  plan->changeWord4 = kChanged;
}

void CPAGE17::EnterExpectTime(const PageContext& c, int) {
  FlightPlan* plan = Shown(c);
  FlightPlanLeg* leg = ValidHold(c, plan);
  // Without a hold the time has nowhere to go: the entry stays.
  if (!leg) {
    c.cdu.PostFmcMessage(kHoldMsgInvalidEntry);
    return;
  }
  int32_t seconds;
  // The time comes as a whole number of seconds in binary form, while the leg keeps it as a float.
  std::memcpy(&seconds, c.cdu.block.entryText, sizeof seconds);
  c.cdu.ClearScratchpad();
  leg->expectTime = static_cast<float>(seconds);
  leg->holdBytes.expectTimeSet = 1;
  leg->editFlags |= kHoldFlagExpectTime;
  plan->changeWord4 = kChanged;
  plan->routeChange = kChanged;
  holdRecalcCounter = kHoldRecalcEvery;
}

// --- DELETE ---

void CPAGE17::DeleteInbound(const PageContext& c, int) {
  FlightPlan* plan = Shown(c);
  FlightPlanLeg* leg = ValidHold(c, plan);
  if (!leg) {
    c.cdu.PostFmcMessage(kHoldMsgInvalidDelete);
    return;
  }
  // The defaults are put back before the next line copies the course, so the leg after the hold
  // takes the restored value and not the deleted entry.
  DefaultHold(c.fmc, plan, leg, kHoldDefaultCourseTurn);
  if (FlightPlanLeg* after = c.fmc.planManager.Next(leg)) after->magneticCourse = leg->magneticCourse;
  // All four flags go together, because the radial and sector on 2L describe the same course as
  // the inbound entry on 3L.
  leg->editFlags &= ~(kHoldFlagInbound | kHoldFlagTurn | kHoldFlagRadial | kHoldFlagSector);
  leg->holdMarks.inboundEntered = 0;
  leg->holdMarks.radialEntered = 0;
  Changed(plan);
  c.cdu.ClearMessage10();
}

void CPAGE17::DeleteLength(const PageContext& c, int key) {
  FlightPlan* plan = Shown(c);
  FlightPlanLeg* leg = ValidHold(c, plan);
  // Key 4 is the time line; the other key using this handler is 5.
  const uint8_t kind = key == 4 ? 1 : 2;
  // Only the kind in force can be deleted: with a distance entered, DELETE on 4L is refused.
  if (!leg || legLengthKind != kind) {
    c.cdu.PostFmcMessage(kHoldMsgInvalidDelete);
    return;
  }
  DefaultHold(c.fmc, plan, leg, kHoldDefaultLength);
  leg->editFlags &= ~(kHoldFlagLegTime | kHoldFlagLegDistance);
  // Kind 0 means no entered length. DrawLength shows it on the time line, as it does kind 1.
  legLengthKind = 0;
  leg->holdMarks.lengthEntered = 0;
  Changed(plan);
  c.cdu.ClearMessage10();
}

void CPAGE17::DeleteSpeedAltitude(const PageContext& c, int) {
  FlightPlan* plan = Shown(c);
  FlightPlanLeg* leg = ValidHold(c, plan);
  bool changed = false;
  if (Model(c.fmc) >= kModel90) {
    // Only state 1, the one EnterSpeedAltitude sets, is deleted; a speed in another state stays.
    // The altitude is handled the same way and takes its second value with it.
    if (leg && leg->speedState == 1 && leg->speed != kNoSpeed) {
      leg->speed = kNoSpeed;
      leg->editFlags &= ~kHoldFlagSpeed;
      changed = true;
    }
    if (leg && leg->altState == 1 && leg->altitude != kFplNone10000) {
      leg->altitude = leg->altitude2 = kFplNone10000;
      leg->editFlags &= ~kHoldFlagAltitude;
      changed = true;
    }
  } else {
    FmcHoldValues& hold = c.fmc.pageValues.hold;
    // Worked out before both speeds are cleared, as the next line would hide whether there was
    // anything to delete.
    changed = hold.speed != kFplNone999 || pendingHoldSpeed != kFplNone999;
    hold.speed = pendingHoldSpeed = kFplNone999;
  }
  if (changed && plan) plan->changeWord4 = kChanged;
  c.cdu.ClearMessage10();
}

// The time cannot be deleted; the key answers with the message whatever the field holds.
void CPAGE17::DeleteExpectTime(const PageContext& c, int) { c.cdu.PostFmcMessage(kHoldMsgInvalidDelete); }

// --- the exit time ---

float CPAGE17::ExitTime(const CSFMFMC& fmc, const FlightPlan* plan, const FlightPlanLeg* leg) const {
  // Takes the time at the leg before the hold and adds the time to fly the hold leg, then whole
  // circuits up to the expected time. Needs valid predictions and a predicted time at the previous
  // leg, else there is no exit time.
  const CFPLMGR& mgr = fmc.planManager;
  const FlightPlanLeg* prev = leg ? mgr.Prev(leg) : nullptr;
  if (!leg || !plan || !plan->predictionsValid || !prev || prev->predValues[1] == kFplNone1)
    return kHoldNoExitTime;
  // Without a length for the hold leg the arrival at the previous leg is the best answer.
  if (leg->distance == kFplNone1) return prev->predValues[1];

  const float altitude =
      leg->altState == 1 && leg->altitude != kFplNone10000 ? leg->altitude : fmc.latched.envAltitude;
  const FlightPlan& active = fmc.planSet.plans[0];
  // The weight for the holding speed is the zero fuel weight plus the predicted amount at the
  // previous leg. If either is missing, the planned gross weight stands in.
  const float zfw = active.perfTargets.zeroFuelWeight;
  const float weight =
      zfw != kNoWeight && prev->predValue > 0 ? zfw + prev->predValue : active.perfTargets.planGrossWeight;
  float speed, start;
  // When the hold comes first after the head the aircraft is already on its way, so the present
  // speed and clock are used in place of predictions.
  if (prev == mgr.Head(plan)) {
    speed = fmc.latched.aero[0];
    start = static_cast<float>(fmc.clock.secondsOfDay);
  } else {
    // A speed constraint on the leg comes first; the performance holding speed is asked for only
    // without one.
    float airspeed = leg->speedState == 1 && leg->speed != kNoSpeed ? leg->speed : kNoSpeed;
    if (airspeed == kNoSpeed) airspeed = fmc.performance->HoldingSpeedAt(weight, altitude);
    // Without a speed there is nothing to count with.
    if (airspeed == kNoSpeed) return kHoldNoExitTime;
    const float isa = fmc.pageManager.services.PerfInit().isaDeviation;
    speed = AVMgroundSpeed(airspeed, 0, altitude, isa == kNoWeight ? 0.0f : isa, 0);
    start = prev->predValues[1];
  }
  // The negated comparison also catches a NaN, which `speed < kHoldExitSlowest` would let through.
  // The floor keeps the divisions below away from 0.
  if (!(speed >= kHoldExitSlowest)) speed = kHoldExitSlowest;
  // Distance over hourly speed gives hours, hence the 3600: 10 at a speed of 200 adds 180 s.
  float end = start + leg->distance / speed * 3600.0f;
  if (efcTime > 0 && efcTime > end && !fmc.options.EfcExtensionOff()) {
    // One circuit is two straight legs and two half turns, which make a full circle of radius
    // `pathValue1`. A leg of 5 and a radius of 1.5 at speed 200 take about 350 s.
    const float circuit =
        (2.0f * legDistance + 2.0f * leg->pathValue1 * static_cast<float>(kPi)) / speed * 3600.0f;
    // Adds the fewest whole circuits that end after the expected time. With `end` 36000, an
    // expected time of 36500 and a circuit of 240 s, 500 / 240 gives 2, plus 1 makes 3, so the
    // exit is at 36720. The test keeps a zero circuit from dividing.
    if (circuit > 0) end += (std::floor((static_cast<float>(efcTime) - end) / circuit) + 1.0f) * circuit;
  }
  return end;
}

// --- drawing ---

void CPAGE17::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  const CSFMFMC& fmc = c.fmc;
  const FmcHoldValues& hold = fmc.pageValues.hold;
  const int model = Model(fmc);
  const FlightPlan* plan = Shown(c);
  const FlightPlanLeg* leg = ValidHold(c, plan);
  // Judged on the shown route, so while a change is pending it can differ from the exit state,
  // which follows plan 0.
  const bool active = HoldIsActive(c, plan);
  const uint8_t status = plan ? plan->status : 0;
  char text[kTextSize];

  cdu.SetTag(kHoldTagModel, model >= kModel90 ? 3 : 2, nullptr, 0);
  // The first match decides: a changed route shows variant 3 even when it starts with a hold. A
  // hold further along an active route shows a state only from kModel110.
  cdu.SetTag(kHoldTagRouteState,
             status == 2 || status == 3 ? 3
             : active                   ? 2
             : model < kModel110        ? 0
             : status == 1              ? 2
                                        : 0,
             nullptr, 0);
  cdu.SetTag(kHoldTagRouteStatus, status == 0 ? 3 : 2, nullptr, 0);
  std::snprintf(text, sizeof text, kHoldNumberFormat, holdIndex, holdCount);
  SetText(cdu, kHoldTagNumber, 2, text);
  uint8_t fix[19] = {};
  const CPAGE09* lines = c.fmc.pageManager.Find<CPAGE09>();
  if (leg && lines) {
    const int n = lines->FormatFix(c, leg, fix);
    // A length of 0 means there is no text for the fix, and the tag is then left alone.
    if (n) cdu.SetTag(kHoldTagFix, 2, fix, n);
  }
  DrawSpeedAltitude(c, leg, active);
  DrawRadial(c, plan, leg);

  FormatTime(exitTime, text, sizeof text);
  // The text formatted above is used only for a positive time; otherwise variant 1 goes out
  // without data.
  if (exitTime > 0)
    SetText(cdu, kHoldTagExitTime, 3, text);
  else
    cdu.SetTag(kHoldTagExitTime, 1, nullptr, 0);

  DrawInbound(c, leg, active);

  if (efcTime > 0) {
    FormatTime(static_cast<float>(efcTime), text, sizeof text);
    const bool entered = leg && (leg->editFlags & kHoldFlagExpectTime) && model >= kModel90;
    // An active hold decides the style before an entered time does.
    SetText(cdu, kHoldTagExpectTime, active ? 2 : entered ? 4 : 3, text);
  } else {
    cdu.SetTag(kHoldTagExpectTime, 1, nullptr, 0);
  }

  // This call and the one for the distance below are both needed: one line shows the length and
  // the other gets its empty form.
  DrawLength(c, leg, active, false);
  // How long the fuel above the reserves lasts holding here (s, shown as hours and minutes).
  const float fuelTime = leg ? fmc.predictionReads->FuelTimeAtLeg(&fmc.planSet.plans[0], leg) : kNoFuelTime;
  if (fuelTime != kNoFuelTime) {
    // The record is the four bytes of the float followed by one byte, built by hand so that no
    // padding comes in between.
    uint8_t record[5] = {};
    std::memcpy(record, &fuelTime, sizeof fuelTime);
    record[4] = 1;
    cdu.SetTag(kHoldTagFuelTime, 2, record, sizeof record);
  } else {
    cdu.SetTag(kHoldTagFuelTime, 0, nullptr, 0);
  }
  DrawLength(c, leg, active, true);

  const float best = fmc.performance->HoldingSpeed();
  if (best != kNoSpeed) {
    // Adding half a step before the floor rounds to the nearest step: with a step of 10, 214
    // becomes 210 and 215 becomes 220.
    const int rounded =
        static_cast<int>(std::floor((best + kHoldSpeedStep / 2) / kHoldSpeedStep) * kHoldSpeedStep);
    std::snprintf(text, sizeof text, kHoldSpeedFormat, rounded);
    SetText(cdu, kHoldTagHoldingSpeed, 2, text);
  } else {
    cdu.SetTag(kHoldTagHoldingSpeed, 0, nullptr, 0);
  }
  cdu.SetTag(kHoldTagErasePrompt, fmc.pageManager.execModified ? 3 : 2, nullptr, 0);
  // From kModel110 an active route shows the plain prompt whatever the exit state, because the key
  // can then delete the hold. An armed exit otherwise shows 3; a requested one shows 3 on a
  // changed route and 4 elsewhere.
  uint8_t exitPrompt = 0;
  if (hold.exitState == kHoldExitAvailable || (model >= kModel110 && status == 1))
    exitPrompt = 2;
  else if (hold.exitState == kHoldExitArmed || hold.exitState == kHoldExitRequested)
    exitPrompt = status == 2 || hold.exitState == kHoldExitArmed ? 3 : 4;
  cdu.SetTag(kHoldTagExitPrompt, exitPrompt, nullptr, 0);
}

void CPAGE17::DrawSpeedAltitude(const PageContext& c, const FlightPlanLeg* leg, bool active) {
  SMcdu& cdu = c.cdu;
  if (Model(c.fmc) >= kModel90) {
    // Both parts must be present for the record; with either missing the fixed text is shown
    // instead.
    if (leg && leg->speed != kNoSpeed && leg->altitude != kFplNone10000) {
#pragma pack(push, 1)
      // Packed because the tag takes exactly 10 bytes; natural alignment would pad the struct to
      // 12 and the assertion would stop the build.
      struct {
        int32_t altitude, speed;
        uint8_t altitudeStyle, speedStyle;
      } r{};
#pragma pack(pop)
      static_assert(sizeof r == 10);
      r.altitude = static_cast<int32_t>(leg->altitude);
      r.altitudeStyle = leg->editFlags & kHoldFlagAltitude ? 3 : leg->altState == 2 ? 2 : 1;
      float speed = leg->speed;
      if (leg->editFlags & kHoldFlagSpeed) {
        r.speedStyle = 3;
      } else if (leg->speedState == 2) {
        r.speedStyle = 2;
        // A speed in state 2 is replaced on the display by the rounded holding speed when there is
        // one. The leg itself is not changed.
        const float best = c.fmc.performance->HoldingSpeed();
        if (best != kNoSpeed)
          speed = std::floor((best + kHoldSpeedStep / 2) / kHoldSpeedStep) * kHoldSpeedStep;
      } else {
        r.speedStyle = 1;
      }
      r.speed = static_cast<int32_t>(speed);
      cdu.SetTag(kHoldTagSpeedAltitude, 5, &r, sizeof r);
    } else {
      SetText(cdu, kHoldTagSpeedAltitude, 2, kHoldNoConstraintText);
    }
    return;
  }
  float shown = kFplNone999;
  // The first value present wins: the speed waiting for EXEC, then the executed one, then the
  // computed holding speed.
  for (float v : {pendingHoldSpeed, c.fmc.pageValues.hold.speed, c.fmc.performance->HoldingSpeed()})
    if (shown == kFplNone999 && v != kFplNone999) shown = v;
  if (!leg || shown == kFplNone999) {
    cdu.SetTag(kHoldTagSpeedAltitude, 1, nullptr, 0);
    return;
  }
  char text[kTextSize];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(shown));
  SetText(cdu, kHoldTagSpeedAltitude, active ? 3 : 2, text);
}

void CPAGE17::DrawRadial(const PageContext& c, const FlightPlan* plan, const FlightPlanLeg* leg) {
  SMcdu& cdu = c.cdu;
  const int model = Model(c.fmc);
  if (model < kModel90) {
    const char turn[2] = {static_cast<char>(turnDirection), 0};
    SetText(cdu, kHoldTagTurnOrRadial, HoldIsActive(c, plan) ? 3 : 2, turn);
    return;
  }
  cdu.SetTag(kHoldTagTurnOrRadial, 5, nullptr, 0);
  const bool entered = leg && leg->holdMarks.radialEntered;
  char sectorText[kTextSize], radialText[kTextSize];
  if (entered) {
    // Padding to three characters lets a short sector text overwrite a longer one. The remainder
    // keeps the index inside the table.
    std::snprintf(sectorText, sizeof sectorText, "%-3s", kHoldSectorTexts[sector % kHoldSectorCount]);
    std::snprintf(radialText, sizeof radialText, kHoldRadialFormat, static_cast<int>(radial));
  } else {
    std::snprintf(sectorText, sizeof sectorText, "%-3s", kHoldNoSectorText);
    TextCopy(radialText, kHoldNoRadialText);
  }
  const bool modified = plan && plan->status == 2;
  const bool large = model < kModel110 || entered;
  const auto write = [&](const char* text, int column, uint32_t flag) {
    // A part is highlighted only while the route is changed and its own flag is set, so a radial
    // typed without sector letters highlights the number alone. A highlighted part is drawn large
    // in any case.
    const bool highlight = modified && leg && (leg->editFlags & flag);
    cdu.WriteText(text, column, kHoldRadialRow, kHoldTextColour, highlight || large, highlight);
  };
  write(sectorText, kHoldSectorColumn, kHoldFlagSector);
  write(radialText, kHoldRadialColumn, kHoldFlagRadial);
}

void CPAGE17::DrawInbound(const PageContext& c, const FlightPlanLeg* leg, bool active) {
  SMcdu& cdu = c.cdu;
  const int model = Model(c.fmc);
  if (model < kModel90) {
    uint8_t data[6] = {};
    // A missing course is sent as 0, since the record has no mark for it. Only the first two of
    // the six bytes are filled.
    const int16_t course = static_cast<int16_t>(inboundCourse == kFplNone999 ? 0 : inboundCourse);
    std::memcpy(data, &course, sizeof course);
    const uint8_t variant = c.fmc.options.HoldInboundStyleOption() && active ? 4 : active ? 3 : 2;
    cdu.SetTag(kHoldTagInbound, variant, data, sizeof data);
    return;
  }
#pragma pack(push, 1)
  // Two fixed text fields and two style bytes, 22 bytes in all. Starting from zeros leaves the
  // course text empty when there is no course.
  struct {
    char course[10];
    char turn[10];
    uint8_t courseStyle, turnStyle;
  } r{};
#pragma pack(pop)
  static_assert(sizeof r == 22);
  // The remainder shows 360 as 0.
  if (inboundCourse != kFplNone999)
    std::snprintf(r.course, sizeof r.course, kHoldCourseFormat, static_cast<int>(inboundCourse) % 360);
  TextCopy(r.turn, turnDirection == 'L' ? kHoldLeftTurnText : kHoldRightTurnText);
  const bool marker = leg && leg->holdMarks.inboundEntered == 1;
  // Course and turn get their styles separately, since either can be entered alone. The `marker`
  // belongs to the whole line, so it affects both.
  const auto style = [&](uint32_t flag) -> uint8_t {
    if (leg && (leg->editFlags & flag)) return model < kModel110 || marker ? 3 : 4;
    if (model >= kModel110 && !marker) return active ? 8 : 2;
    return active ? 7 : 1;
  };
  r.courseStyle = style(kHoldFlagInbound);
  r.turnStyle = style(kHoldFlagTurn);
  cdu.SetTag(kHoldTagInbound, 5, &r, sizeof r);
}

// Line 4 (the leg time) or line 5 (the leg distance).
void CPAGE17::DrawLength(const PageContext& c, const FlightPlanLeg* leg, bool active, bool distance) {
  SMcdu& cdu = c.cdu;
  const int model = Model(c.fmc);
  const int tag = distance ? kHoldTagLegDistance : kHoldTagLegTime;
  // The time line also takes kind 0, so a hold without an entered length shows its time.
  const bool shown = distance ? legLengthKind == 2 : legLengthKind != 2;
  if (!shown) {
    cdu.SetTag(tag, 1, nullptr, 0);
    return;
  }
  cdu.SetTag(tag, 5, nullptr, 0);
  const int row = distance ? kHoldLegDistanceRow : kHoldLegTimeRow;
  const uint32_t flag = distance ? kHoldFlagLegDistance : kHoldFlagLegTime;
  const bool marker = leg && leg->holdMarks.lengthEntered == 1;
  const bool large = model < kModel110 || marker;
  const bool entered = leg && (leg->editFlags & flag) && model >= kModel90;
  const int colour = entered ? kHoldTextColour : active ? kHoldActiveColour : kHoldTextColour;
  char text[kTextSize];
  std::snprintf(text, sizeof text, distance ? kHoldLegDistanceFormat : kHoldLegTimeFormat,
                distance ? legDistance : legTime);
  // The field is cleared first, so a shorter number leaves no digits of a longer one behind.
  cdu.ClearText(kHoldValueColumn, row, kHoldWrittenWidth);
  cdu.WriteText(text, kHoldValueColumn, row, colour, large, entered);
  cdu.WriteText(distance ? kHoldLegDistanceUnit : kHoldLegTimeUnit,
                distance ? kHoldDistanceUnitColumn : kHoldTimeUnitColumn, row, colour, false, false);
}

int CPAGE17::Snap() {
  // Stands in when no shared values are attached, so the same fields are still passed in the same
  // order.
  FmcHoldValues spare;
  FmcHoldValues& v = values ? *values : spare;
  PAGE_SNAP(holdIndex, SNAP_BYTES);       // #16
  PAGE_SNAP(efcTime, SNAP_INT32);         // #15
  PAGE_SNAP(entrySector, SNAP_BYTES);     // #14
  PAGE_SNAP(courseToHold, SNAP_FLOAT);    // #6
  PAGE_SNAP(distanceToHold, SNAP_FLOAT);  // #7
  PAGE_SNAP(exitTime, SNAP_FLOAT);        // #8
  // The hold shown is found again from the route when the page shows.
  PageSnapNoLink('l');                           // #1
  PAGE_SNAP(v.exitState, SNAP_BYTES);            // #18
  PAGE_SNAP(sector, SNAP_BYTES);                 // #2
  PAGE_SNAP(inboundCourse, SNAP_FLOAT);          // #9
  PAGE_SNAP(legDistance, SNAP_FLOAT);            // #13
  PAGE_SNAP(legTime, SNAP_FLOAT);                // #11
  PAGE_SNAP(legLengthKind, SNAP_BYTES);          // #12
  PAGE_SNAP(holdCount, SNAP_BYTES);              // #17
  PAGE_SNAP(holdAtPositionPending, SNAP_BYTES);  // #19
  PageSnapSpare(SNAP_BYTES, 2);                  // #3-4: no value here
  PAGE_SNAP(radial, SNAP_FLOAT);                 // #5
  PAGE_SNAP(v.speed, SNAP_FLOAT);                // #20
  PAGE_SNAP(pendingHoldSpeed, SNAP_FLOAT);       // #21
  PAGE_SNAP(turnDirection, SNAP_BYTES);          // #10
  return 1;
}
