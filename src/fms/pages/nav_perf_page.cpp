// Page 65, navigation performance.
#include "fms/pages/nav_perf_page.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/legs_page.h"
#include "fms/pages/page_record_transfer.h"
#include "fms/pages/route_lines_page.h"

namespace {

constexpr int kMsgInvalidEntry = 11;

// The length passed to SetTag counts the terminating zero, so "0.50" goes out as five bytes.
void SetText(SMcdu& cdu, int tag, uint8_t variant, const char* text) {
  cdu.SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

bool WithOption(const PageContext& c) { return c.fmc.pageManager.optionFlags[4] != 0; }

}  // namespace

using NavPerf65 = CPAGE65;
// The rows follow the line keys 1 to 12, down the left side and then the right. The second row is
// therefore 2L (the limit) and the eighth is 2R (the second entry); empty rows have no handler.
constexpr PageKeyTable<CPAGE65> CPAGE65::kLineKeys = {
    page_keys::kNavPerf,
    {{},
     {.onEntry = &NavPerf65::EnterLimit, .onDelete = &NavPerf65::DeleteLimit},
     {},
     {},
     {},
     {},
     {},
     {.onEntry = &NavPerf65::EnterSecond, .onDelete = &NavPerf65::DeleteSecond}},
};
static_assert(FollowsPlan(CPAGE65::kLineKeys));

void CPAGE65::HandleEvent(CduPageEvent event, const PageContext& c) {
  switch (event) {
    // Only this page's own entry is reset. The limit belongs to the leg page and keeps its value
    // here.
    case kPageInitialise:
    case kPageReset:
      entered = 0;
      enteredValue = 0;
      secondValue = 0;
      break;
    // The entry and delete handlers don't draw; what they change appears at the next idle event.
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey: {
      const int f = c.cdu.block.functionNumber;
      if (f == kFunctionNextPage) c.cdu.ShowPage(kProgressPage);
      if (f == kFunctionPrevPage) c.cdu.ShowPage(kRequiredTimePage);
      break;
    }
    case kPageEntry:
    case kPageDelete:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
    default:
      break;
  }
}

bool CPAGE65::SecondKeyOn(const PageContext& c) const { return WithOption(c); }

const FlightPlanLeg* CPAGE65::ActiveLeg(const PageContext& c) const {
  // The active waypoint is the leg after the head (the head is the
  // waypoint last passed), as on the progress and leg pages.
  const FlightPlan& plan = c.fmc.planSet.plans[c.state.routeIndex < kFplPlanCount ? c.state.routeIndex : 1];
  const CFPLMGR& mgr = c.fmc.planManager;
  // A route index outside the plan table falls back to plan 1. The result is null at the end of
  // the route and for a leg without a fix, and Draw then blanks the waypoint lines.
  const FlightPlanLeg* leg = mgr.Next(mgr.Head(&plan));
  return leg && leg->kind != kLegEnd && mgr.FixOf(leg) ? leg : nullptr;
}

void CPAGE65::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  CSFMFMC& f = c.fmc;
  CPAGE07* legs = f.pageManager.Find<CPAGE07>();
  const FlightPlan& plan = f.planSet.plans[c.state.routeIndex < kFplPlanCount ? c.state.routeIndex : 1];
  const FlightPlanLeg* leg = ActiveLeg(c);
  CPAGE09* lines = f.pageManager.Find<CPAGE09>();
  if (leg && legs && lines) {
    uint8_t data[kCduTagDataSize] = {};
    const int n = lines->FormatFix(c, leg, data);
    cdu.SetTag(kNavPerfTagFix, 4, data, n);
    legs->DrawCourseDistance(c, &plan, leg, 0, kNavPerfTagCourse, kNavPerfTagDistance);
    legs->DrawConstraint(c, &plan, leg, kNavPerfTagConstraint, false);
  } else {
    // All four tags are cleared together, so nothing of the previous waypoint stays beside an
    // empty line.
    for (int tag : {kNavPerfTagFix, kNavPerfTagCourse, kNavPerfTagDistance, kNavPerfTagConstraint})
      cdu.SetTag(tag, 0, nullptr, 0);
  }
  const float limit = legs ? legs->navLimit : kNavPerfLimitShownDefault;
  const bool limitEntered = legs && legs->navLimitEntered;
  char text[kCduTagDataSize];
  std::snprintf(text, sizeof text, kNavPerfLimitFormat, static_cast<double>(limit));
  // Variant 3 marks an entered limit here. The copy line below uses the variants the other way
  // round, and without an entry it shows the fixed 0.50 instead of the leg page's default.
  SetText(cdu, kNavPerfTagLimit, limitEntered ? 3 : 2, text);
  std::snprintf(text, sizeof text, kNavPerfLimitFormat, static_cast<double>(legs ? legs->navActual : 0.0f));
  SetText(cdu, kNavPerfTagActual, 2, text);
  if (f.output.crossTrackValid) {
    const float d = f.output.crossTrackError;
    // The dead band keeps a letter off a deviation that rounds to zero: 0.004 shows as " 0.00",
    // 0.12 as "L0.12" and -0.12 as "R0.12".
    const char side = std::fabs(d) < kNavPerfSideDeadBand ? ' ' : d > 0 ? 'L' : 'R';
    std::snprintf(text, sizeof text, kNavPerfLateralFormat, side, static_cast<double>(std::fabs(d)));
    SetText(cdu, kNavPerfTagLateral, 2, text);
  } else {
    cdu.SetTag(kNavPerfTagLateral, 0, nullptr, 0);
  }
  std::snprintf(text, sizeof text, kNavPerfLimitFormat,
                static_cast<double>(limitEntered ? limit : kNavPerfLimitShownDefault));
  SetText(cdu, kNavPerfTagLimitCopy, limitEntered ? 2 : 3, text);
  if (WithOption(c) && enteredValue != -1 && secondValue != -1) {
    // The tag takes one 22-byte block: two 10-byte text fields at offsets 0 and 10, then two
    // single bytes. Byte 20 tells an entered value (1) from none (2).
    uint8_t data[22] = {};
    std::snprintf(reinterpret_cast<char*>(data), 10, kNavPerfSecondFormat, enteredValue);
    std::snprintf(reinterpret_cast<char*>(data + 10), 10, kNavPerfSecondFormat, secondValue);
    data[20] = entered ? 1 : 2;
    data[21] = 2;
    cdu.SetTag(kNavPerfTagSecondPair, 2, data, sizeof data);
  } else {
    cdu.SetTag(kNavPerfTagSecondPair, 0, nullptr, 0);
  }
  if (f.flightPhase > 6 && f.output.vnavDeviationValid) {
    const float v = f.output.vnavDeviation;
    // The sign is carried by the text alone and the fraction is cut off, so -149.6 gives "149LO".
    // Exactly zero also takes "LO".
    std::snprintf(text, sizeof text, kNavPerfVerticalFormat, static_cast<int>(std::fabs(v)),
                  v > 0 ? kNavPerfAboveText : kNavPerfBelowText);
    SetText(cdu, kNavPerfTagVertical, 2, text);
  } else {
    cdu.SetTag(kNavPerfTagVertical, 0, nullptr, 0);
  }
  if (WithOption(c) && enteredValue != -1) {
    std::snprintf(text, sizeof text, kNavPerfSecondFormat, enteredValue);
    SetText(cdu, kNavPerfTagSecond, entered ? 2 : 3, text);
  } else {
    cdu.SetTag(kNavPerfTagSecond, 0, nullptr, 0);
  }
}

// The limit is the leg page's: its range, messages and default after DELETE.
void CPAGE65::EnterLimit(const PageContext& c, int) {
  // NavLimitEntry does the range check and answers the pilot itself; without a leg page object the
  // key does nothing.
  if (CPAGE07* legs = c.fmc.pageManager.Find<CPAGE07>()) legs->NavLimitEntry(c);
}

void CPAGE65::EnterSecond(const PageContext& c, int) {
  if (!SecondKeyOn(c)) return;
  int32_t value = 0;
  // The entry buffer holds this key's value as a binary 32-bit number, not as digits, so its bytes
  // are copied and not parsed.
  std::memcpy(&value, c.cdu.block.entryText, sizeof value);
  if (value < kNavPerfSecondLowest || value > kNavPerfSecondHighest) {
    c.cdu.PostFmcMessage(kMsgInvalidEntry);
    return;
  }
  entered = 1;
  enteredValue = value;
  c.cdu.ClearScratchpad();
}

void CPAGE65::DeleteLimit(const PageContext& c, int) {
  CPAGE07* legs = c.fmc.pageManager.Find<CPAGE07>();
  // ClearNavLimit returns false when there was no entered limit to remove, and a missing leg page
  // counts the same. Message 10 is cleared in both cases, before the refusal is posted.
  const bool deleted = legs && legs->ClearNavLimit();
  c.cdu.ClearMessage10();
  if (!deleted) c.cdu.PostFmcMessage(kNavLimitMsgInvalidDelete);
}

void CPAGE65::DeleteSecond(const PageContext& c, int) {
  if (!SecondKeyOn(c)) return;
  entered = 0;
  enteredValue = 0;
  c.cdu.ClearMessage10();
}

int CPAGE65::Snap() {
  // Snapshots up to version 7 have no fields for this page, so nothing is transferred and the
  // members stay as they are.
  if (SnapVersion <= 7) return 1;
  // The order of the transfers is the record's layout, with #3 ahead of #2. Sorting them by number
  // would swap the two values when an existing snapshot is loaded.
  PAGE_SNAP(entered, SNAP_FLAGS);       // #1
  PAGE_SNAP(secondValue, SNAP_INT32);   // #3
  PAGE_SNAP(enteredValue, SNAP_INT32);  // #2
  return 1;
}
