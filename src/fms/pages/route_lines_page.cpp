// Page 9 and the route lines of pages 8 and 9: drawing, the via and fix
// entries, DELETE and line selection.
#include "fms/pages/route_lines_page.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/dep_arr_pages.h"
#include "fms/pages/ident_lookup.h"
#include "fms/pages/page_record_transfer.h"
#include "fms/pages/page_route_services.h"
#include "fms/pages/route_page.h"
#include "ndb/finders.h"
#include "ndb/store.h"

namespace {

// Taking the field as an array reference carries its size along to TextView. The copy gives
// callers a terminated string for c_str().
template <size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(TextView(field));
}

// The length sent counts the terminating zero, hence the + 1.
void SetText(SMcdu& cdu, int tag, uint8_t variant, const char* text) {
  cdu.SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

}  // namespace

using Route9 = CPAGE09;
// DELETE goes to DeleteLine on all twelve keys, so that DeleteRouteLine can answer the keys it
// does not accept with a message. The right keys also have a select handler, which copies the
// line's fix.
constexpr PageKeyTable<CPAGE09> CPAGE09::kLineKeys = {
    page_keys::kRoute2,
    {
        {.onEntry = &Route9::EnterLine, .onDelete = &Route9::DeleteLine},  // 1L-5L: vias
        {.onEntry = &Route9::EnterLine, .onDelete = &Route9::DeleteLine},
        {.onEntry = &Route9::EnterLine, .onDelete = &Route9::DeleteLine},
        {.onEntry = &Route9::EnterLine, .onDelete = &Route9::DeleteLine},
        {.onEntry = &Route9::EnterLine, .onDelete = &Route9::DeleteLine},
        {.onSelect = &Route9::SelectLeftSix, .onDelete = &Route9::DeleteLine},
        {.onEntry = &Route9::EnterLine,
         .onSelect = &Route9::CopyLine,
         .onDelete = &Route9::DeleteLine},  // 1R-5R: fixes
        {.onEntry = &Route9::EnterLine, .onSelect = &Route9::CopyLine, .onDelete = &Route9::DeleteLine},
        {.onEntry = &Route9::EnterLine, .onSelect = &Route9::CopyLine, .onDelete = &Route9::DeleteLine},
        {.onEntry = &Route9::EnterLine, .onSelect = &Route9::CopyLine, .onDelete = &Route9::DeleteLine},
        {.onEntry = &Route9::EnterLine, .onSelect = &Route9::CopyLine, .onDelete = &Route9::DeleteLine},
        {.onEntry = &Route9::EnterRightSix,
         .onSelect = &Route9::SelectRightSix,
         .onDelete = &Route9::DeleteLine},
    }};
static_assert(FollowsPlan(CPAGE09::kLineKeys));

CPAGE09* RouteLines(CSFMFMC& fmc) { return fmc.pageManager.Find<CPAGE09>(); }

// Only index 2 means route 2; any other index gives route 1, so plans[0] is not reached from here.
FlightPlan* CPAGE09::Route(const PageContext& c) const {
  return &c.fmc.planSet.plans[c.state.routeIndex == 2 ? 2 : 1];
}

FlightPlanLeg* CPAGE09::LineLeg(const PageContext& c, int displayLine) const {
  const CduPageState& s = c.state;
  const int r = Route(c) == &c.fmc.planSet.plans[2] ? 1 : 0;
  const int page = s.routePage[r];
  const bool lines = c.fmc.options.programLevel < kModel100;  // two lines on page 8
  int n = 0;
  if (page <= 1) {
    if (displayLine < 4) return nullptr;
    n = displayLine - 3;
  } else {
    n = (page - 2) * 5 + displayLine + (lines ? 2 : 0);
  }
  return c.fmc.planManager.NthLineLeg(Route(c), n);
}

// Handles no event until the plan has a head leg and page 8 exists. The key handlers rely on this
// and use RoutePage() without testing it again. Page number and page count are held per route,
// with r = 0 for route 1 and r = 1 for route 2.
void CPAGE09::HandleEvent(CduPageEvent event, const PageContext& c) {
  CSFMFMC& owner = c.fmc;
  CPAGE08* page8 = RoutePage(owner);
  FlightPlan* plan = Route(c);
  if (!owner.planManager.Head(plan) || !page8) return;
  SMcdu& cdu = c.cdu;
  CduPageState& s = c.state;
  const int r = plan == &owner.planSet.plans[2] ? 1 : 0;
  switch (event) {
    case kPageShown:
      Shown(c);
      break;
    case kPageIdle:
      Draw(c);
      break;
    case kPageFunctionKey: {
      const int f = cdu.block.functionNumber;
      if (f == kFunctionPrevPage && s.routePage[r] > 1) --s.routePage[r];
      if (f == kFunctionNextPage)
        s.routePage[r] = s.routePage[r] >= s.routePageCount[r] ? 1 : s.routePage[r] + 1;
      // Page 1 belongs to page 8, so reaching it changes the display. That happens with the
      // previous key on page 2, and with the next key on the last page, which wraps to 1.
      if (s.routePage[r] <= 1) {
        s.routePage[r] = 1;
        cdu.ShowPage(kRoutePage);
      }
      break;
    }
    case kPageLeft: {
      // Clearing the results on leaving means that whatever Shown() finds in them was put there
      // after the page was left, by a choice on the select page.
      s.identResult[0] = s.identResult[1] = {};
      const int now = s.currentPageId;
      // Discontinuities stay while the pilot moves among the route, route lines and select pages,
      // where the route is still being put together. Going to any other page removes them, and the
      // route is marked changed only if the call reports something removed.
      if (now != kRoutePage && now != kRouteLinesPage && now != kSelectPage &&
          owner.planManager.RemoveDiscontinuities(plan))
        plan->routeChange = 255;
      break;
    }
    case kPageReset:
      neutralKey = 0;
      break;
    default:
      DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

void CPAGE09::EnterLine(const PageContext& c, int) { EnterRouteLine(c); }

// EnterRouteLine returns at once for key 12, so the entry is left untouched for page 8 to handle,
// unless page 8 has an offset possible.
void CPAGE09::EnterRightSix(const PageContext& c, int) {
  EnterRouteLine(c);
  CPAGE08* page8 = RoutePage(c.fmc);
  if (!page8->offsetPossible) page8->RightSixKey(c);
}

// The key has two uses: while a modification waits for execution it sends the erase event to all
// pages, and otherwise it opens the alternate page.
void CPAGE09::SelectLeftSix(const PageContext& c, int) {
  CPAGEMGR& pages = c.fmc.pageManager;
  if (pages.execModified)
    pages.Dispatch(kAllPages, kPageErase);
  else
    c.cdu.ShowPage(kAltnPage);
}

// Keeps the leg and also its fix. If the leg is gone by the time the copy is entered,
// EnterRouteLine falls back on the fix. An empty line leaves the copied fix null.
void CPAGE09::CopyLine(const PageContext& c, int key) {
  FlightPlanLeg* leg = LineLeg(c, key - kLeftKeys);
  c.state.copiedLeg = c.fmc.planManager.RefOf(leg);
  c.state.copiedFix = leg ? leg->fix : Ref32<NdbRecord>{};
}

void CPAGE09::SelectRightSix(const PageContext& c, int) { RoutePage(c.fmc)->RightSixKey(c); }

void CPAGE09::DeleteLine(const PageContext& c, int) { DeleteRouteLine(c); }

void CPAGE09::Shown(const PageContext& c) {
  CduPageState& s = c.state;
  // A result waiting here means that the select page has settled an ambiguous identifier. The
  // entry is then finished with the leg, text and kind that ClassifyFixEntry stored, since the
  // line key event that began it is long over.
  if (!s.identResult[0].IsNull() || !s.identResult[1].IsNull()) {
    const int r = EnterFix(c, c.fmc.planManager.Leg(s.pendingLeg), s.pendingEntryKind);
    s.identResult[0] = s.identResult[1] = {};
    if (r == 0)
      RoutePage(c.fmc)->Modified(Route(c));
    else
      c.cdu.PostFmcMessage(kRouteMsgInvalidEntry);
  }
  // With nothing after the head there is no route line to show yet, so the first drawing is left
  // to the idle event.
  if (!c.fmc.planManager.Next(c.fmc.planManager.Head(Route(c)))) return;
  Draw(c);
}

void CPAGE09::Draw(const PageContext& c) {
  CSFMFMC& f = c.fmc;
  SMcdu& cdu = c.cdu;
  CduPageState& s = c.state;
  FlightPlan* plan = Route(c);
  const int r = plan == &f.planSet.plans[2] ? 1 : 0;
  // The order matters: the recount refreshes lineCountCache, the page count is derived from it,
  // and only then is the page number checked against that count.
  f.planManager.Recount(plan);
  s.routePageCount[r] = static_cast<uint8_t>(RoutePageCount(plan->lineCountCache, f.options.programLevel));
  // Deleting lines can shorten the route under the page shown. On page 4 with three pages left,
  // page 3 is drawn; with one page left, the test below hands over to page 8.
  if (s.routePage[r] > s.routePageCount[r]) s.routePage[r] = s.routePageCount[r];
  if (s.routePage[r] <= 1) {
    cdu.ShowPage(kRoutePage);
    return;
  }
  char number[12];
  std::snprintf(number, sizeof number, kRoutePageNumberFormat, s.routePage[r], s.routePageCount[r]);
  SetText(cdu, kLinesTagPageNumber, 2, number);
  DrawRouteLines(c, 0, LineLeg(c, 1));
  cdu.SetTag(kLinesTagFooter, 1, nullptr, 0);
  CPAGE08* page8 = RoutePage(f);
  page8->DrawRoutePrompts(c, kLinesTagLeftPrompt, kLinesTagRightPrompt);
  page8->DrawRouteTitle(c, kLinesTagStatus, kLinesTagTitle);
}

// Gives the code sent with a fix. With the leg state option, an edited leg of a plan in status 2
// gets 3, and this comes before the 7 for the first leg of the active route, which page 9 does not
// show. Without the option that first leg gets 3, on pages other than 8 and 9, and only status 1
// counts as active. Route 1 is tried before route 2.
uint8_t CPAGE09::HighlightCode(const PageContext& c, const FlightPlanLeg* leg) const {
  const CSFMFMC& f = c.fmc;
  const FlightPlan* plan = Route(c);
  const int page = c.state.currentPageId;
  const FlightPlan& r1 = f.planSet.plans[1];
  const FlightPlan& r2 = f.planSet.plans[2];
  const CFPLMGR& mgr = f.planManager;
  if (f.options.LegStateOption()) {
    if ((leg->editFlags & (1 | 2 | 32)) && plan->status == 2) return 3;
    const FlightPlan* act = (r1.status == 1 || r1.status == 2)   ? &r1
                            : (r2.status == 1 || r2.status == 2) ? &r2
                                                                 : nullptr;
    if (act && mgr.Next(mgr.Head(act)) == leg && page != kRouteLinesPage) return 7;
    return 1;
  }
  const FlightPlan* act = r1.status == 1 ? &r1 : r2.status == 1 ? &r2 : nullptr;
  if (act && mgr.Next(mgr.Head(act)) == leg && page != kRoutePage && page != kRouteLinesPage) return 3;
  return 1;
}

// Fills a display record: the name first, the format in byte 8, the highlight code in byte 9, and
// for a latitude/longitude fix the two floats at 10 to 13 and 14 to 17. Returns the bytes used, 10
// or 18, or 0 without a fix, in which case out is not written.
int CPAGE09::FormatFix(const PageContext& c, const FlightPlanLeg* leg, uint8_t* out) const {
  const NdbRecord* fix = leg ? c.fmc.planManager.FixOf(leg) : nullptr;
  if (!fix) return 0;
  // Callers send one byte more than the returned length. Clearing all 19 bytes makes that last
  // byte zero for both lengths.
  std::memset(out, 0, 19);
  std::string name = leg->pathType == kPathTurn9 ? std::string(kHoldFixText) : Text(fix->ident);
  // A name that begins with a bracket is shown without its blanks, so "(A B)" becomes "(AB)".
  if (!name.empty() && name[0] == '(') {
    std::string packed;
    for (char ch : name)
      if (ch != ' ') packed += ch;
    name = packed;
  }
  TextCopy(reinterpret_cast<char*>(out), kFixDataName, name);
  out[9] = HighlightCode(c, leg);
  if (leg->fixKind == 'L') {
    out[8] = kFixFormatLatLon;
    const float lat = fix->latitude, lon = fix->longitude;
    // Offsets 10 and 14 are not float-aligned, so the values are copied bytewise and not stored
    // through a float pointer.
    std::memcpy(out + 10, &lat, 4);
    std::memcpy(out + 14, &lon, 4);
    return 18;
  }
  out[8] = kFixFormatText;
  return 10;
}

// Writes the name for the via column and returns the leg whose fix closes the line, which for an
// airway or procedure lies further on than the leg passed in. A leg without a via returns null.
// The name may stay empty, so callers test its first character.
FlightPlanLeg* CPAGE09::ViaName(const PageContext& c, FlightPlanLeg* leg, char* out, size_t size) const {
  out[0] = '\0';
  if (!leg || leg->via.IsNull()) return nullptr;
  const CFPLMGR& mgr = c.fmc.planManager;
  const FlightPlan* plan = Route(c);
  FlightPlanLeg* last = mgr.LineLastLeg(leg);
  if (!last) last = leg;
  const uint8_t* via = CFPLMGR::ViaOf(last);
  // The first byte of a via record tells its kind. A 'q' record is a transition and shows the name
  // of its procedure, or its own name when the procedure cannot be fetched.
  auto procedureOf = [&](const uint8_t* v) -> std::string {
    if (!v || *v != 'q') return v ? Text(reinterpret_cast<const NdbRecord*>(v)->ident) : std::string();
    const auto* t = reinterpret_cast<const NdbTransition*>(v);
    const NdbProcedure* p = NdbDatabase.Get(t->procedure);
    return p ? Text(p->name) : Text(t->name);
  };
  // Null references are skipped, so a transition the plan does not have cannot match.
  auto isOne = [&](std::initializer_list<uint32_t> refs) {
    for (uint32_t r : refs)
      if (r && last->via.value == r) return true;
    return false;
  };
  switch (leg->viaKind) {
    case kViaAirway: {
      const auto* a = reinterpret_cast<const NdbAirway*>(CFPLMGR::ViaOf(leg));
      TextCopy(out, size, a ? Text(a->name) : std::string());
      return last;
    }
    case kViaDeparture: {
      const NdbProcedure* sid = NdbDatabase.Get(plan->departure);
      if (!sid) return leg;
      const NdbTransition* t = reinterpret_cast<const NdbTransition*>(via);
      // The via of the line's last leg decides the text. One that is not part of the plan's
      // departure shows its own procedure's name, the common route or runway transition shows the
      // SID name alone, and what remains shows the SID name joined with the transition name.
      if (!isOne({plan->departure.value, plan->depRunwayTransition.value, plan->depCommonRoute.value,
                  plan->depEnrouteTransition.value}))
        TextCopy(out, size, procedureOf(via));
      else if (isOne({plan->depCommonRoute.value, plan->depRunwayTransition.value}))
        TextCopy(out, size, Text(sid->name));
      else
        std::snprintf(out, size, kProcedureJoinFormat, Text(sid->name).c_str(),
                      t ? Text(t->name).c_str() : "");
      return last;
    }
    case kViaArrival: {
      const NdbProcedure* star = NdbDatabase.Get(plan->arrival);
      if (!star) return leg;
      const NdbTransition* trans = NdbDatabase.Get(plan->arrivalEnrouteTransition);
      // Works like the departure, but the joined form puts the enroute transition before the STAR
      // name, in the order flown, and is used only when the plan has that transition.
      if (!isOne({plan->arrival.value, plan->arrivalRunwayTransition.value, plan->arrivalCommonRoute.value,
                  plan->arrivalEnrouteTransition.value}))
        TextCopy(out, size, procedureOf(via));
      else if (trans && !isOne({plan->arrivalCommonRoute.value, plan->arrivalRunwayTransition.value}))
        std::snprintf(out, size, kProcedureJoinFormat, Text(trans->name).c_str(), Text(star->name).c_str());
      else
        TextCopy(out, size, Text(star->name));
      return last;
    }
    case kViaApproach: {
      const NdbProcedure* approach = NdbDatabase.Get(plan->approach);
      // The approach by the name the departure/arrival pages show it by.
      if (approach && (leg->via.value == plan->approach.value || leg->via.value == plan->approachFinal.value))
        ApproachDisplayName(Text(approach->name).c_str(), c.fmc.options.ApproachNameStyle(), out, size);
      else
        TextCopy(out, size, procedureOf(CFPLMGR::ViaOf(leg)));
      return last;
    }
    case kViaApproachTransition:
      TextCopy(out, size, kApproachTransitionText);
      return last;
    case kViaMissed:
      TextCopy(out, size, kMissedApproachText);
      return last;
    default:
      return last;
  }
}

// Draws from display line "from" downwards, one route line for each row, and sends three tags for
// each: marker, via and fix. Once the legs run out, the remaining rows are still visited to blank
// what an earlier drawing left there.
void CPAGE09::DrawRouteLines(const PageContext& c, int from, FlightPlanLeg* leg) {
  CSFMFMC& f = c.fmc;
  SMcdu& cdu = c.cdu;
  const CFPLMGR& mgr = f.planManager;
  const FlightPlan* plan = Route(c);
  CPAGE08* page8 = RoutePage(f);
  for (int line = from; line < kRouteDisplayLines; ++line) {
    const int marker = kRouteLineMarkerTags[line], viaTag = kRouteLineViaTags[line],
              fixTag = kRouteLineFixTags[line];
    uint8_t data[19];
    char via[24];
    if (!leg) {
      cdu.SetTag(marker, 0, nullptr, 0);
      cdu.SetTag(viaTag, 0, nullptr, 0);
      cdu.SetTag(fixTag, 0, nullptr, 0);
      continue;
    }
    const FlightPlanLeg* prev = mgr.Prev(leg);
    // The via and the fix answer to different edit bits: 4 marks only the via, 2 and 32 mark only
    // the fix through HighlightCode, and 1 marks both.
    const bool changed = f.options.LegStateOption() && plan->status == 2 && (leg->editFlags & (1 | 4));
    const uint8_t viaShown = changed ? 3 : 2;
    const bool offset = page8 && page8->offsetActive != kPageNoOffset;
    FlightPlanLeg* next = mgr.NextLine(leg);
    if (leg->kind == kLegFree || leg->kind == kLegEnd) {
      cdu.SetTag(marker, 2, nullptr, 0);
      cdu.SetTag(viaTag, 1, nullptr, 0);
      cdu.SetTag(fixTag, 1, nullptr, 0);
      // The free or end leg closes the route, so the rows after it are blanked.
      next = nullptr;
    } else if (prev && prev->kind == kLegGap) {
      // The line after a gap is tested for before the leg's own kind, so here it gets marker 3 and
      // an empty via even when it starts an airway.
      cdu.SetTag(marker, 3, nullptr, 0);
      cdu.SetTag(viaTag, 1, nullptr, 0);
      const int n = FormatFix(c, leg, data);
      cdu.SetTag(fixTag, n ? 3 : 0, n ? data : nullptr, n ? n + 1 : 0);
    } else if (leg->kind == kLegGap) {
      cdu.SetTag(marker, 5, nullptr, 0);
      ViaName(c, leg, via, sizeof via);
      if (via[0])
        SetText(cdu, viaTag, viaShown, via);
      else
        cdu.SetTag(viaTag, 1, nullptr, 0);
      cdu.SetTag(fixTag, 2, nullptr, 0);
    } else if (leg->kind == kLegSegment && !leg->via.IsNull()) {
      cdu.SetTag(marker, offset ? 1 : 2, nullptr, 0);
      // One line stands for the whole airway or procedure. With four legs on an airway, the row
      // shows the airway's name and the fix of the fourth leg.
      FlightPlanLeg* last = ViaName(c, leg, via, sizeof via);
      SetText(cdu, viaTag, viaShown, via);
      const int n = FormatFix(c, last, data);
      if (n)
        cdu.SetTag(fixTag, last->pathType == kPathTurn9 ? 5 : 3, data, n + 1);
      else
        cdu.SetTag(fixTag, 2, nullptr, 0);
      // Continues behind the last leg of the line. Going on from the first one would list the
      // inner fixes again.
      if (last) next = mgr.Next(last);
    } else {
      cdu.SetTag(marker, offset ? 1 : 2, nullptr, 0);
      // A leg of a procedure flown direct from its start (the first leg of
      // a SID after the runway) stands under its procedure, not as DIRECT.
      if (leg->viaKind != kViaAirway && !leg->via.IsNull())
        ViaName(c, leg, via, sizeof via);
      else
        via[0] = '\0';
      if (via[0])
        SetText(cdu, viaTag, viaShown, via);
      else if (prev && (prev->kind == kLegHead || leg->pathType != kPathRoutePoint))
        SetText(cdu, viaTag, 2, kDirectViaText);
      else
        cdu.SetTag(viaTag, 1, nullptr, 0);
      const int n = FormatFix(c, leg, data);
      cdu.SetTag(fixTag, n ? 3 : 2, n ? data : nullptr, n ? n + 1 : 0);
    }
    leg = next;
  }
}

// --- entries ---

void CPAGE09::EnterRouteLine(const PageContext& c) {
  // Takes the scratchpad entry for one line key. Left keys enter a via. Right keys enter a fix in
  // one of three ways, tried in this order: a fix on the line's airway, a copied leg or fix, or
  // typed text that has to be looked up. The copied ones and the airway fix reach EnterFix through
  // identResult[0].
  CSFMFMC& f = c.fmc;
  SMcdu& cdu = c.cdu;
  const int key = cdu.block.lineKey;
  if (key == 6) {
    cdu.PostFmcMessage(kRouteMsgInvalidEntry);
    return;
  }
  // No message here: EnterRightSix passes this key on to page 8 afterwards.
  if (key == 12) return;
  const int k = key > 6 ? key - 6 : key;
  const CduPageState& s0 = c.state;
  const int r = Route(c) == &f.planSet.plans[2] ? 1 : 0;
  if (s0.routePage[r] <= 1 && k < 4) return;
  FlightPlanLeg* line = LineLeg(c, k);
  CduPageState& s = c.state;
  // Kept as a reference, not a pointer, because an ambiguous entry is finished only after the
  // select page returns.
  s.pendingLeg = f.planManager.RefOf(line);
  if (!line) {
    cdu.PostFmcMessage(kRouteMsgInvalidEntry);
    return;
  }
  char entry[sizeof cdu.block.entryText + 1] = {};
  TextCopy(entry, cdu.block.entryText);
  int result = kFixRefused;
  if (key <= 6) {
    result = EnterVia(c, line, entry);
  } else if (line->viaKind == kViaAirway && !line->via.IsNull()) {
    s.copiedLeg = {};
    // On an airway line the identifier is searched for on that airway alone, so a name used
    // elsewhere in the world needs no choice. An identifier that is not on the airway is refused.
    const NdbRecord* fix = f.planManager.FindFixOnVia(CFPLMGR::ViaOf(line), 'R', entry);
    if (fix) {
      s.identResult[0] = f.planManager.FixRef(fix);
      s.identResultKind[0] = fix->kind;
      s.identResult[1] = {};
      result = EnterFix(c, line, kEntryCopied);
      s.identResult[0] = {};
      cdu.ClearScratchpad();
    } else {
      cdu.ClearScratchpad();
      cdu.PostFmcMessage(kRouteMsgInvalidEntry);
      return;
    }
  } else if (cdu.copiedValue && (!s.copiedLeg.IsNull() || !s.copiedFix.IsNull())) {
    FlightPlanLeg* copied = f.planManager.Leg(s.copiedLeg);
    // Copying a line onto itself is refused, except on the first line of the route.
    if (copied == line && line != f.planManager.Next(f.planManager.Head(Route(c)))) {
      cdu.ClearScratchpad();
      cdu.PostFmcMessage(kRouteMsgInvalidEntry);
      return;
    }
    neutralKey = 0;
    // The leg is preferred as long as its reference still resolves; otherwise the fix saved with
    // it is used, and the kind is read from the fix record.
    s.identResult[0] = copied ? copied->fix : s.copiedFix;
    s.identResultKind[0] = copied ? static_cast<uint8_t>(copied->fixKind) : 0;
    if (!copied)
      if (const NdbRecord* fx = f.planManager.Record(s.copiedFix)) s.identResultKind[0] = fx->kind;
    result = EnterFix(c, line, kEntryCopied);
    s.identResult[0] = {};
    cdu.ClearScratchpad();
    s.copiedLeg = {};
    s.copiedFix = {};
  } else {
    s.copiedLeg = {};
    s.copiedFix = {};
    char raw[sizeof cdu.block.entryRaw + 1] = {};
    TextCopy(raw, cdu.block.entryRaw);
    const int found = ClassifyFixEntry(c, raw, cdu.block.validation, line);
    if (found == kFixNotFound) {
      cdu.PostFmcMessage(kRouteMsgNotInDatabase);
    } else if (found == kFixInvalid) {
      cdu.PostFmcMessage(kRouteMsgInvalidEntry);
    } else if (found == kFixSeveral) {
      // The entry stops here and resumes in Shown() once the select page has returned to this one.
      // Leg, text and kind stay in the pending fields until then.
      s.identReturnPage = kRouteLinesPage;
      cdu.ClearScratchpad();
      cdu.ShowPage(kSelectPage);
      return;
    } else {
      result = EnterFix(c, line, s.pendingEntryKind);
    }
    s.identResult[0] = s.identResult[1] = {};
    // The other outcomes have posted their message above, and nothing was entered.
    if (found != kFixFound && found != kFixNoLookup) return;
  }
  // EnterVia relies on this step to report the modification and mark the route changed. A result
  // of 1 from EnterFix ends without a message, the scratchpad being cleared already.
  if (result == 0) {
    RoutePage(f)->Modified(Route(c));
    Route(c)->routeChange = 255;
    cdu.ClearScratchpad();
  } else if (result != 1) {
    cdu.PostFmcMessage(kRouteMsgInvalidEntry);
  }
}

// Enters an airway by name behind the given line. The scratchpad is cleared only on success, so a
// refused name stays there to be corrected.
int CPAGE09::EnterVia(const PageContext& c, FlightPlanLeg* line, const char* name) {
  SMcdu& cdu = c.cdu;
  const NdbAirway* airway = NDBfindAirway(name);
  if (!airway) {
    cdu.PostFmcMessage(kRouteMsgNotInDatabase);
    return kRouteMsgNotInDatabase;
  }
  PageRouteEditor editor(c, Route(c) == &c.fmc.planSet.plans[2] ? 2 : 1);
  const int r = editor.edit.EnterAirway(line, airway, kViaAirway);
  if (r == 0) {
    c.fmc.planManager.Recount(Route(c));
    cdu.ClearScratchpad();
    return 0;
  }
  // Other nonzero results are message numbers and are posted as they are; the two refusals only go
  // back to the caller.
  if (r != kRouteInvalid && r != kFixRefused) cdu.PostFmcMessage(r);
  return r;
}

// Stores the entry in the pending fields, then finds out which identifiers in it need a look-up.
// The storing comes first because EnterFix reads its text from there, at once or after the select
// page. A position needs no look-up; a two-value entry has two identifiers, the other kinds one.
int CPAGE09::ClassifyFixEntry(const PageContext& c, const char* entry, uint8_t entryKind,
                              FlightPlanLeg* line) {
  if (!entry || !*entry) return kFixInvalid;
  CduPageState& s = c.state;
  s.pendingLeg = c.fmc.planManager.RefOf(line);
  std::memset(s.pendingEntry, 0, sizeof s.pendingEntry);
  std::strncpy(s.pendingEntry, entry, sizeof s.pendingEntry - 1);
  s.pendingEntryKind = entryKind;
  if (!line || line->kind == kLegHead) return kFixInvalid;
  if (entryKind == kEntryPosition) return kFixNoLookup;
  const SMcdu& cdu = c.cdu;
  char first[sizeof s.pendingEntry] = {}, second[sizeof s.pendingEntry] = {};
  float values[2];
  if (entryKind == kEntryPlaceBearing) {
    if (!cdu.ParsePlaceBearingDistance(entry, first, values)) return kFixInvalid;
  } else if (entryKind == kEntryTwoValues) {
    if (!cdu.ParseTwoValues(entry, first, &values[0], second, &values[1])) return kFixInvalid;
  } else if (entryKind == kEntryAlongTrack) {
    if (!cdu.ParseSignedValue(entry, first, &values[0])) return kFixInvalid;
    // The fix of the edited leg itself needs no look-up.
    const NdbRecord* fix = c.fmc.planManager.FixOf(line);
    // This shortcut also avoids the select page when the identifier is ambiguous, since the pilot
    // plainly means the fix on the line.
    if (fix && TextView(fix->ident) == std::string_view(first)) {
      s.identResult[0] = line->fix;
      s.identResultKind[0] = static_cast<uint8_t>(line->fixKind);
      s.identResult[1] = {};
      return kFixFound;
    }
  } else {
    TextCopy(first, entry);
  }
  CPAGE19* lookup = IdentLookup(c.fmc);
  if (!lookup) return kFixInvalid;
  // Kind and record only satisfy the call and are not used afterwards; ResolveFix takes the chosen
  // fix from identResult.
  char kind = 0;
  const NdbRecord* record = nullptr;
  switch (lookup->FindIdentCandidates(c, first, 0, second[0] ? second : nullptr, 0, &kind, &record)) {
    case kIdentUnique:
      return kFixFound;
    case kIdentNotFound:
      return kFixNotFound;
    case kIdentSeveral:
      return kFixSeveral;
    default:
      return kFixInvalid;
  }
}

// Turns an entry into a fix record. Plain and copied identifiers return the chosen fix itself,
// while the other kinds make a pilot waypoint from the text and the chosen fixes. It may move
// *line to the leg where the new point belongs, and it sets *crossing for a one-value position.
// Null means that nothing could be made.
const NdbRecord* CPAGE09::ResolveFix(const PageContext& c, const char* entry, uint8_t entryKind,
                                     FlightPlanLeg** line, char* kind, bool* crossing) {
  if (crossing) *crossing = false;
  CduPageState& s = c.state;
  CFPLMGR& mgr = c.fmc.planManager;
  const SMcdu& cdu = c.cdu;
  const NdbRecord* chosen = mgr.Record(s.identResult[0]);
  const NdbRecord* chosen2 = mgr.Record(s.identResult[1]);
  const char chosenKind = static_cast<char>(s.identResultKind[0]);
  // The results are used up here, so the same choice cannot be applied to a later entry.
  s.identResult[0] = s.identResult[1] = {};
  s.identResultKind[0] = s.identResultKind[1] = 0;
  char text[sizeof s.pendingEntry + 1] = {};
  if (entry) std::strncpy(text, entry, sizeof text - 1);
  char place[sizeof text] = {}, place2[sizeof text] = {};
  float values[2];
  // Pilot waypoints take the naming series of the route edited.
  const int series = s.routeIndex == 2 ? 2 : 1;
  int made = 0;
  PilotWaypoint* point = nullptr;
  switch (entryKind) {
    case kEntryPosition: {
      // The parser writes only the values the entry holds.
      float lat = kFplNone999, lon = kFplNone999;
      if (!cdu.ParsePositionEntry(text, &lat, &lon)) break;
      if (lat != kFplNone999 && lon != kFplNone999) {
        point = mgr.MakeLatLon(lat, lon, series);
      } else if (line && *line) {
        // One value: the point goes where the route ahead first crosses it,
        // whichever row it was typed on.
        FlightPlanLeg* at = mgr.Next(mgr.Head(Route(c)));
        // The search may move "at" along the route; *line follows it only when a point was made,
        // so a failed search leaves the caller's line as it was.
        point = lat != kFplNone999 ? mgr.MakeLatitudeCrossing(&at, lat) : mgr.MakeLongitudeCrossing(&at, lon);
        if (point) {
          *line = at;
          if (crossing) *crossing = true;
        }
      }
      break;
    }
    case kEntryPlaceBearing:
      // The text is parsed again for its numbers only. The place name it yields is ignored,
      // because the fix was settled by the look-up.
      if (chosen && cdu.ParsePlaceBearingDistance(text, place, values))
        point = mgr.MakePlaceBearingDistance(chosen, values[0], values[1]);
      break;
    case kEntryTwoValues:
      if (chosen && chosen2 && cdu.ParseTwoValues(text, place, &values[0], place2, &values[1]))
        point = mgr.MakePlaceBearingPair(chosen, values[0], chosen2, values[1], &made);
      break;
    case kEntryAlongTrack:
      if (chosen && line && *line && cdu.ParseSignedValue(text, place, &values[0])) {
        // The sign picks the side: with +5 the point goes before the following leg, with -5 the
        // line stays. If nothing follows, *line becomes null and EnterFix refuses the entry.
        point = mgr.MakeAlongTrack(*line, chosen, values[0], &made);
        // A point ahead of the fix goes in front of the leg after it.
        if (point && values[0] > 0) *line = mgr.Next(*line);
      }
      break;
    default:
      *kind = chosenKind;
      return chosen;
  }
  const auto* record = reinterpret_cast<const NdbRecord*>(point);
  if (record) *kind = static_cast<char>(record->kind);
  return record;
}

// Puts a fix into the route and posts its own messages. Returns 0 when done, 1 when the editor
// gave 1 and the scratchpad was cleared, and kFixRefused for everything else, so callers never see
// a message number.
int CPAGE09::EnterFix(const PageContext& c, FlightPlanLeg* line, uint8_t entryKind) {
  SMcdu& cdu = c.cdu;
  char kind = 0;
  bool crossing = false;
  const NdbRecord* fix = ResolveFix(c, c.state.pendingEntry, entryKind, &line, &kind, &crossing);
  if (!fix || !line) {
    cdu.PostFmcMessage(kRouteMsgInvalidEntry);
    return kFixRefused;
  }
  CFPLMGR& mgr = c.fmc.planManager;
  FlightPlan* plan = Route(c);
  FlightPlanLeg* head = mgr.Head(plan);
  PageRouteEditor editor(c, plan == &c.fmc.planSet.plans[2] ? 2 : 1);
  // A crossing lies between the leg before and this one, also inside an
  // airway: it goes in right there.
  if (!crossing && line->kind == kLegSegment) line = mgr.LineLastLeg(line) ? mgr.LineLastLeg(line) : line;
  // Noted before the edit, since the edit may put another leg in first place.
  const bool first = mgr.Next(head) == line;
  const int r = crossing ? editor.edit.ReplaceFix(line, fix, kind, kRouteModeKeepLeg)
                         : editor.edit.EnterFix(line, fix, kind, entryKind);
  if (r == 0) {
    FlightPlanLeg* now = mgr.Next(head);
    // On the ground with a runway at the head, a new first fix swaps the path types: the first leg
    // takes 0 and the head becomes a route point.
    if (first && head && head->fixKind == kNdbRunway && head->pathType == 0 && c.fmc.in.onGround && now) {
      now->pathType = 0;
      head->pathType = kPathRoutePoint;
    }
    RoutePage(c.fmc)->Modified(plan);
    plan->routeChange = 255;
    mgr.Recount(plan);
    return 0;
  }
  if (r == kFixRefused)
    cdu.PostFmcMessage(kRouteMsgInvalidEntry);
  else if (r == 1)
    cdu.ClearScratchpad();
  else
    cdu.PostFmcMessage(r);
  return r == 1 ? 1 : kFixRefused;
}

// Deletes the line of a left key, 1L to 5L. An airway or procedure line goes as a whole, any other
// line as a single leg. Each refusal returns before the closing steps, so the route is not
// reported as modified and the DELETE message stays.
void CPAGE09::DeleteRouteLine(const PageContext& c) {
  CSFMFMC& f = c.fmc;
  SMcdu& cdu = c.cdu;
  const int key = cdu.block.lineKey;
  if (key >= 6) {
    cdu.PostFmcMessage(kRouteMsgInvalidDelete);
    return;
  }
  const int r = Route(c) == &f.planSet.plans[2] ? 1 : 0;
  if (c.state.routePage[r] <= 1 && key < 4) return;
  FlightPlanLeg* leg = LineLeg(c, key);
  if (!leg) return;
  // A gap and the end of the route are not entries of their own, so they cannot be deleted as
  // lines.
  if (leg->kind == kLegGap || leg->kind == kLegEnd) {
    cdu.PostFmcMessage(kRouteMsgInvalidDelete);
    return;
  }
  CFPLMGR& mgr = f.planManager;
  FlightPlan* plan = Route(c);
  if (leg->kind == kLegSegment) {
    // Kind and via are read before the unlinking, because the test after it still needs them.
    const uint8_t viaKind = leg->viaKind;
    const uint8_t* via = CFPLMGR::ViaOf(leg);
    FlightPlanLeg* at = mgr.UnlinkAirway(plan, leg);
    FlightPlanLeg* before = mgr.Prev(at);
    // A procedure can leave a direct leg to one of its own fixes in front of it. That leg goes
    // too, but only if its fix is found on the procedure; for an airway the leg before stays.
    if (viaKind != kViaAirway && before && before->kind == kLegDirect && via &&
        mgr.FixIndexOnVia(via, static_cast<char>(*via), mgr.FixOf(before)))
      mgr.DeleteLeg(plan, before);
  } else {
    FlightPlanLeg* next = mgr.Next(leg);
    if (next && next->kind != kLegSegment && next->kind != kLegDirect) {
      FlightPlanLeg* gap = mgr.Prev(next);
      if (gap && gap->kind == kLegGap && gap != leg) mgr.DeleteLeg(plan, gap);
      mgr.DeleteToNextPoint(plan, leg);
    } else {
      PageRouteEditor editor(c, r + 1);
      if (editor.edit.DeleteLine(leg) == kFixRefused) {
        cdu.PostFmcMessage(kRouteMsgInvalidDelete);
        return;
      }
    }
  }
  // Tidying can remove legs, so the recount follows it, and page 8 is told only when the line
  // count is right again.
  mgr.TidyDiscontinuities(plan);
  mgr.Recount(plan);
  RoutePage(f)->Modified(plan);
  plan->routeChange = 255;
  cdu.ClearMessage10();
}

int CPAGE09::Snap() {
  PAGE_SNAP(neutralKey, SNAP_BYTES);  // #1
  return 1;
}
