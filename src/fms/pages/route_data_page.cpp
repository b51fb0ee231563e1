// Page 10, route data.
#include "fms/pages/route_data_page.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fms/cdu/cdu_markers.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/legs_page.h"
#include "fms/pages/route_lines_page.h"
#include "fms/pages/route_page.h"

namespace {

constexpr int kMsgInvalidEntry = 11;
constexpr int kColourPageText = 4;

bool FixPath(uint8_t t) {
  return t == 1 || t == 2 || t == 3 || t == 6 || t == 7 || t == 8 || t == 10 || t == 20;
}

}  // namespace

// The head leg is in legCount but takes no line, and the division rounds up. A count of 6 gives 9
// / 5 = 1 page, 7 gives 10 / 5 = 2, and 0 is raised to 1 so that the page number always has a
// valid range.
int RouteDataPageCount(int legCount) { return std::max(1, (legCount + 3) / 5); }

using Data10 = CPAGE10;
// The order is the key order: SelectLeg uses its key number directly as the line, while EnterPair
// and DeletePair subtract kLeftKeys to get the same line from a right key. Moving a row would make
// a key act on another leg.
constexpr PageKeyTable<CPAGE10> CPAGE10::kLineKeys = {
    page_keys::kRouteData,
    {
        {.onSelect = &Data10::SelectLeg},
        {.onSelect = &Data10::SelectLeg},
        {.onSelect = &Data10::SelectLeg},
        {.onSelect = &Data10::SelectLeg},
        {.onSelect = &Data10::SelectLeg},
        {.onSelect = &Data10::SelectLeftSix},
        {.onEntry = &Data10::EnterPair, .onDelete = &Data10::DeletePair},
        {.onEntry = &Data10::EnterPair, .onDelete = &Data10::DeletePair},
        {.onEntry = &Data10::EnterPair, .onDelete = &Data10::DeletePair},
        {.onEntry = &Data10::EnterPair, .onDelete = &Data10::DeletePair},
        {.onEntry = &Data10::EnterPair, .onDelete = &Data10::DeletePair},
        {.onSelect = &Data10::SelectRightSix},
    }};
static_assert(FollowsPlan(CPAGE10::kLineKeys));

// An index other than 2 falls back to plan 1, so the result is never null and never plan 0.
FlightPlan* CPAGE10::Route(const PageContext& c) const {
  return &c.fmc.planSet.plans[c.state.routeIndex == 2 ? 2 : 1];
}

void CPAGE10::HandleEvent(CduPageEvent event, const PageContext& c) {
  if (!c.fmc.planManager.Head(Route(c))) return;  // nothing at all without a head leg
  switch (event) {
    case kPageShown:
      Shown(c);
      break;
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey: {
      CduPageState& s = c.state;
      const int f = c.cdu.block.functionNumber;
      // Both directions wrap: with 3 pages, previous from 1 goes to 3 and next from 3 goes to 1.
      // Only the number changes here; the next idle Draw clamps it and shows the page.
      if (f == kFunctionPrevPage)
        s.legPageNumber = s.legPageNumber <= 1 ? s.legPageCount : s.legPageNumber - 1;
      if (f == kFunctionNextPage)
        s.legPageNumber = s.legPageNumber >= s.legPageCount ? 1 : s.legPageNumber + 1;
      break;
    }
    // A choice left over here would be taken by Shown as a new one the next time the page comes
    // up.
    case kPageLeft:
      c.state.identResult[0] = c.state.identResult[1] = {};
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

void CPAGE10::Shown(const PageContext& c) {
  CduPageState& s = c.state;
  // These selection modes live in the state the pages share, so a mode begun earlier must not
  // carry on into this page.
  s.directMode = s.holdSelect = s.interceptSelected = 0;
  if (!s.identResult[0].IsNull() || !s.identResult[1].IsNull()) {
    // A choice page 19 settled for the leg page's fix entry.
    if (CPAGE07* legs = c.fmc.pageManager.Find<CPAGE07>()) {
      s.pendingLineKey = c.cdu.block.lineKey;
      // The extra zero byte ends the text even when pendingEntry is filled to its last character.
      char entry[sizeof s.pendingEntry + 1] = {};
      std::memcpy(entry, s.pendingEntry, sizeof s.pendingEntry);
      legs->EnterFix(c, c.fmc.planManager.Leg(s.pendingLeg), entry, s.pendingEntryKind);
    }
    // The choice is used up, also when no leg page was found; otherwise showing the page again
    // would enter the same fix twice.
    s.identResult[0] = s.identResult[1] = {};
    s.stepRow = c.cdu.block.lineKey;
  }
  Draw(c);
}

FlightPlanLeg* CPAGE10::LineLeg(const PageContext& c, int line) const {
  const int n = (c.state.legPageNumber - 1) * kRouteDataRows + line;
  FlightPlanLeg* leg = c.fmc.planManager.NthLeg(Route(c), n);
  return leg && leg->kind != kLegEnd && leg->kind != kLegFree ? leg : nullptr;
}

void CPAGE10::Draw(const PageContext& c) {
  SMcdu& cdu = c.cdu;
  CSFMFMC& f = c.fmc;
  CduPageState& s = c.state;
  FlightPlan* plan = Route(c);
  const CFPLMGR& mgr = f.planManager;
  // One count, clamped, for the page shown and every draw.
  s.legPageCount = static_cast<uint8_t>(RouteDataPageCount(plan->legCountCache));
  // The route may have become shorter since the last draw. LineLeg reads this number too, so the
  // clamp also keeps the line keys on the legs that are displayed.
  s.legPageNumber = static_cast<uint8_t>(std::clamp<int>(s.legPageNumber, 1, s.legPageCount));
  char text[kCduTagDataSize];
  std::snprintf(text, sizeof text, kDataPageFormat, s.legPageNumber, s.legPageCount);
  // The length includes the terminating zero.
  cdu.SetTag(kDataTagPageNumber, 2, text, static_cast<int>(std::strlen(text)) + 1);
  cdu.SetTag(kDataTagLabels, 2, nullptr, 0);
  if (CPAGE08* route = RoutePage(f)) route->DrawRouteTitle(c, kDataTagStatus, kDataTagTitle);
  const bool optionA = f.options.FmcOptionA();
  // The prompts follow what the two sixth keys do: the left one erases while a modification is
  // pending and otherwise opens the legs page only with option A, the right one opens it only
  // without option A.
  cdu.SetTag(kDataTagLeftPrompt, f.pageManager.execModified ? 2 : optionA ? 3 : 0, nullptr, 0);
  cdu.SetTag(kDataTagRightPrompt, optionA ? 3 : 2, nullptr, 0);

  CPAGE09* lines = f.pageManager.Find<CPAGE09>();
  FlightPlanLeg* leg = mgr.NthLeg(plan, s.legPageNumber * kRouteDataRows - 4);
  int k = 0;
  for (; k < kRouteDataRows && leg && leg->kind != kLegFree && leg->kind != kLegEnd;
       ++k, leg = mgr.Next(leg)) {
    // The loop's own increment cancels this decrement, so the head leg uses up no line.
    if (leg->kind == kLegHead) {
      --k;
      continue;
    }
    const int row = 2 * k + 3;
    cdu.ClearText(15, row, 2);
    // A discontinuity keeps its line, which holds LineLeg's numbering in step with the display.
    if (leg->kind == kLegGap) {
      for (int tag : {kDataTagValue + k, kDataTagFix + k, kDataTagPair + k}) cdu.SetTag(tag, 5, nullptr, 0);
      cdu.WriteText(kDataGapText, 1, row, kColourPageText, false, false);
      continue;
    }
    if (!mgr.FixOf(leg) || !lines) continue;
    uint8_t data[kCduTagDataSize] = {};
    const int n = lines->FormatFix(c, leg, data);
    cdu.SetTag(kDataTagFix + k, FixPath(leg->pathType) ? 3 : 4, data, n);
    const FlightPlanLeg* prev = mgr.Prev(leg);
    const float value = leg->predValues[1];
    uint8_t timeData[5] = {};
    std::memcpy(timeData, &value, 4);
    // The leg right after a discontinuity shows no value even when it holds one.
    const bool noValue = (prev && prev->kind == kLegGap) || value == kFplNone1;
    cdu.SetTag(kDataTagValue + k, noValue ? 0 : 2, timeData, sizeof timeData);
    const float first = leg->predValues2[0];
    const float second = leg->predValues2[4];
    uint8_t pair[10] = {};
    // The tag data is two whole numbers followed by a state byte for each. The conversion drops
    // the fraction: 45.9 becomes 45.
    const int32_t a = static_cast<int32_t>(first);
    const int32_t b = static_cast<int32_t>(second);
    std::memcpy(pair, &a, 4);
    std::memcpy(pair + 4, &b, 4);
    const bool entered = leg->predStates2[0] == 1;
    // Each half has its own edit flag but both share the entered state: 3 or 1 when entered, 4 or
    // 2 when not. Right after EnterPair both bytes are 3.
    pair[8] = entered ? ((leg->editFlags & kDataFirstEntered) ? 3 : 1)
                      : ((leg->editFlags & kDataFirstEntered) ? 4 : 2);
    pair[9] = entered ? ((leg->editFlags & kDataSecondEntered) ? 3 : 1)
                      : ((leg->editFlags & kDataSecondEntered) ? 4 : 2);
    // Variant 2 needs both values. With either one absent it is 0 if the predictions are valid and
    // the pair is not deletable, and 1 otherwise.
    uint8_t variant = 1;
    if (first != kFplNone999 && second != kFplNone999)
      variant = 2;
    else if (plan->predictionsValid && leg->predStates2[1] != kDataPairDeletable)
      variant = 0;
    cdu.SetTag(kDataTagPair + k, variant, pair, sizeof pair);
  }
  // k goes on from the last leg drawn, so lines filled by a longer page before are emptied.
  for (; k < kRouteDataRows; ++k) {
    cdu.ClearText(15, 2 * k + 3, 2);
    for (int tag : {kDataTagValue + k, kDataTagFix + k, kDataTagPair + k}) cdu.SetTag(tag, 0, nullptr, 0);
  }
}

// Only status 1 moves to 2; a plan in another status keeps it, and the change word is set in
// either case.
void CPAGE10::Changed(const PageContext&, FlightPlan* plan) const {
  if (plan->status == 1) plan->status = 2;
  plan->changeWord2 = 255;
}

void CPAGE10::SelectLeg(const PageContext& c, int key) {
  FlightPlanLeg* leg = LineLeg(c, key);
  CFPLMGR& mgr = c.fmc.planManager;
  c.state.copiedLeg = mgr.RefOf(leg);
  // The fix is copied only with text in the scratchpad and a leg that has a fix. Otherwise it is
  // set to null, so an earlier copy can't stay beside the new leg.
  c.state.copiedFix = leg && c.cdu.scratchText[0] && mgr.FixOf(leg) ? leg->fix : Ref32<NdbRecord>{};
}

void CPAGE10::SelectLeftSix(const PageContext& c, int) {
  // A pending modification comes first: the erase goes to all pages, and the legs page can be
  // reached with this key only when nothing is pending.
  if (c.fmc.pageManager.execModified)
    c.fmc.pageManager.Dispatch(kAllPages, kPageErase);
  else if (c.fmc.options.FmcOptionA())
    c.cdu.ShowPage(kLegsPage);
}

void CPAGE10::SelectRightSix(const PageContext& c, int) {
  if (!c.fmc.options.FmcOptionA()) c.cdu.ShowPage(kLegsPage);
}

void CPAGE10::EnterPair(const PageContext& c, int key) {
  FlightPlanLeg* leg = LineLeg(c, key - kLeftKeys);
  int32_t first = 0;
  int32_t second = 0;
  // The parsed entry arrives as two 32-bit numbers in the bytes of entryText, hence the copies.
  std::memcpy(&first, c.cdu.block.entryText, 4);
  std::memcpy(&second, c.cdu.block.entryText + 4, 4);
  // A line without a leg, or a pair without its second value, is refused.
  if (!leg || leg->kind == kLegGap || second == kCduNoPart) {
    c.cdu.PostFmcMessage(kMsgInvalidEntry);
    return;
  }
  // State, values and flags are set together because Draw picks the pair's state bytes from the
  // state and the flags.
  leg->predStates2[0] = 1;
  leg->predValues2[0] = static_cast<float>(first);
  leg->predValues2[4] = static_cast<float>(second);
  leg->editFlags |= kDataFirstEntered | kDataSecondEntered;
  Changed(c, Route(c));
  // Refused entries return earlier and don't get here.
  c.cdu.ClearScratchpad();
}

void CPAGE10::DeletePair(const PageContext& c, int key) {
  FlightPlanLeg* leg = LineLeg(c, key - kLeftKeys);
  // The source byte decides, not whether values are present; a pair from another source is left
  // alone without a message.
  if (!leg || leg->predStates2[1] != kDataPairDeletable) return;
  leg->predStates2[0] = 0;
  leg->predValues2[0] = kFplNone999;
  leg->predValues2[4] = kFplNone999;
  Changed(c, Route(c));
  c.cdu.ClearMessage10();
}
