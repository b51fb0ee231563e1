// Page 36, the route offset: entries, DELETE, EXEC and erase of the start and
// end definition, the per-frame follow-up of the offset and the drawing.
#include "fms/pages/offset_page.h"
#include "fms/page_constants.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/pages/page_record_transfer.h"
#include "fms/pages/route_page.h"
#include "lib/great_circle.h"

namespace {

// Marks an absent offset, latitude or longitude and is tested by exact equality, so it has to stay
// equal to the -999.0f defaults of OffsetDefinition. An offset of 0 is a different state: deleted,
// waiting for EXEC.
constexpr float kNone = -999.0f;
constexpr float kNoCrossTrack = -99999.0f;

int Model(const CSFMFMC& f) { return f.options.programLevel; }

// The length handed over counts the terminating zero as well.
void SetText(SMcdu& cdu, int tag, uint8_t variant, const char* text) {
  cdu.SetTag(tag, variant, text, static_cast<int>(std::strlen(text)) + 1);
}

// A route the pages change: an active one waits for EXEC.
void Changed(FlightPlan* plan) {
  if (plan->status == 1) plan->status = 2;
  plan->routeChange = kChanged;
}

// The point an offset starting at a fix leaves the route: the leg after the
// fix, where the route leaves it.
bool PointAfter(const CFPLMGR& mgr, const FlightPlanLeg* leg, float* lat, float* lon) {
  // A null leg, the last leg and the end marker all give false. The outputs are written only on
  // success, so a caller must check the result before using them.
  const FlightPlanLeg* next = leg ? mgr.Next(leg) : nullptr;
  if (!next || next->kind == kLegEnd) return false;
  // The leg's own path point is preferred, but only when both coordinates are set; otherwise the
  // position of the leg's fix stands in.
  if (next->pathLat != kNone && next->pathLon != kNone) {
    *lat = next->pathLat;
    *lon = next->pathLon;
    return true;
  }
  const NdbRecord* fix = mgr.FixOf(next);
  if (!fix) return false;
  *lat = fix->latitude;
  *lon = fix->longitude;
  return true;
}

}  // namespace

// --- line keys ---

using Offset = CPAGE36;
// Row n holds key n + 1, and the right-hand keys left out here get no handlers. 3L and 4L share
// their functions, which tell start from end by key == 3.
constexpr PageKeyTable<CPAGE36> CPAGE36::kLineKeys = {
    page_keys::kOffset,
    {{},
     {.onEntry = &Offset::EnterOffset, .onDelete = &Offset::DeleteOffset},  // 2L
     {.onEntry = &Offset::EnterFix, .onDelete = &Offset::DeleteFix},        // 3L start
     {.onEntry = &Offset::EnterFix, .onDelete = &Offset::DeleteFix},        // 4L end
     {},
     {.onSelect = &Offset::Erase}}};
static_assert(FollowsPlan(CPAGE36::kLineKeys));

// --- the offset text ---

bool CPAGE36::ParseOffsetEntry(const char* text, float* offset, char* side) {
  *offset = kNone;
  *side = 0;
  if (!text) return false;
  // Holds the longest entry plus its terminating zero; the length check below has to come before
  // any copy into it.
  char number[kOffsetEntryLongest + 1] = {};
  const size_t n = std::strlen(text);
  if (n == 0 || n > static_cast<size_t>(kOffsetEntryLongest)) return false;
  // A leading letter wins over a trailing one. "L5R" therefore leaves "5R" as the number, which
  // the character scan refuses, and a lone "L" leaves no digits.
  if (text[0] == 'L' || text[0] == 'R') {
    *side = text[0];
    TextCopy(number, std::string_view(text + 1, n - 1));
  } else if (text[n - 1] == 'L' || text[n - 1] == 'R') {
    *side = text[n - 1];
    TextCopy(number, std::string_view(text, n - 1));
  } else {
    TextCopy(number, std::string_view(text, n));
  }
  // The rest is all number: digits with at most one decimal point.
  int digits = 0, points = 0;
  // Signs, spaces and exponents are refused here, so strtof only ever sees a plain decimal number.
  for (const char* p = number; *p; ++p) {
    if (*p >= '0' && *p <= '9')
      ++digits;
    else if (*p == '.')
      ++points;
    else
      return false;
  }
  if (digits == 0 || points > 1) return false;
  const float value = std::strtof(number, nullptr);
  // "L12.5" passes and becomes -12.5, "99.9" passes, "0.5" and "100" do not. As 0 cannot be typed,
  // that value is free to mean a deleted offset.
  if (!(value >= kOffsetLowest && value < kOffsetBelow)) {
    *side = 0;
    return false;
  }
  *offset = *side == 'L' ? -value : value;
  return true;
}

// --- events ---

OffsetDefinition& CPAGE36::InUse(const PageContext& c) {
  return c.fmc.pageManager.execModified ? modified : active;
}

// The offset values belong to the route page and are not touched. Publish's last-sent copies stay
// too, so its next run sees the difference and hands over the cleared definitions.
void CPAGE36::Clear() {
  active = modified = OffsetDefinition{};
  modificationBits = 0;
}

// Without a route page the per-frame work and the line keys are skipped, which is why the key
// handlers may dereference RoutePage unchecked.
void CPAGE36::HandleEvent(CduPageEvent event, const PageContext& c) {
  CPAGE08* route = RoutePage(c.fmc);
  switch (event) {
    case kPageInitialise:
    case kPageReset:
      Clear();
      break;
    case kPageShown:
    case kPageIdle:
      Draw(c);
      break;
    case kPageExec:
      modificationBits = 0;
      active = modified;
      break;
    case kPageErase:
      modificationBits = 0;
      modified = active;
      break;
    case kPagePerFrame:
      if (route) {
        // PerFrame goes first so that Publish hands over this frame's start point and fixes rather
        // than those of the frame before.
        PerFrame(c, *route);
        Publish(c, *route);
      }
      break;
    default:
      if (route) DispatchLineKey(*this, kLineKeys, event, c);
      break;
  }
}

void CPAGE36::Erase(const PageContext& c, int) {
  // The erase is sent to all pages because the pending offset lives on the route page while the
  // definition lives here. With nothing pending the key does nothing.
  if (c.fmc.pageManager.execModified) c.fmc.pageManager.Dispatch(kAllPages, kPageErase);
}

// --- entries ---

void CPAGE36::EnterOffset(const PageContext& c, int) {
  CPAGE08& route = *RoutePage(c.fmc);
  float offset;
  char side;
  // While the route allows no offset the line is blank and takes nothing.
  if (!route.offsetPossible || !ParseOffsetEntry(c.cdu.block.entryText, &offset, &side)) {
    c.cdu.PostFmcMessage(kOffsetMsgInvalidEntry);
    return;
  }
  // A first edit starts from the active definition. Once a modification is pending the copy is
  // skipped, or it would wipe the earlier edits.
  if (!c.fmc.pageManager.execModified) modified = active;
  // The offset of the last EXEC stays as it is: erase goes back to it.
  route.offsetModified = offset;
  if (FlightPlan* plan = route.Route(c)) Changed(plan);
  modificationBits |= kOffsetModValue;
  // Without a start fix the offset begins at the present FMC position. With one, PerFrame derives
  // the point from the fix.
  if (modified.startFix.IsNull()) {
    modified.startLat = c.fmc.output.fmcLat;
    modified.startLon = c.fmc.output.fmcLon;
  }
  c.cdu.ClearScratchpad();
}

void CPAGE36::EnterFix(const PageContext& c, int key) {
  CPAGE08& route = *RoutePage(c.fmc);
  FlightPlan* plan = route.Route(c);
  CFPLMGR& mgr = c.fmc.planManager;
  if (!c.fmc.pageManager.execModified) modified = active;
  // A fix is accepted only while an offset value exists. No plan, no offset and an unknown name
  // all leave leg null and end in the same message.
  FlightPlanLeg* leg = plan && route.offsetModified != kNone
                           ? mgr.FindLegByName(mgr.Head(plan), c.cdu.block.entryText)
                           : nullptr;
  const NdbRecord* fix = leg ? mgr.FixOf(leg) : nullptr;
  if (!fix) {
    c.cdu.PostFmcMessage(kOffsetMsgInvalidEntry);
    return;
  }
  const bool start = key == 3;
  (start ? modified.startFix : modified.endFix) = mgr.FixRef(fix);
  // If no point can be found the old start point stays for now; PerFrame works it out again for
  // the definition in use.
  if (start) {
    float lat, lon;
    if (PointAfter(mgr, leg, &lat, &lon)) modified.startLat = lat, modified.startLon = lon;
  }
  c.cdu.ClearScratchpad();
  Changed(plan);
  modificationBits |= start ? kOffsetModStart : kOffsetModEnd;
}

// --- DELETE ---

void CPAGE36::DeleteOffset(const PageContext& c, int) {
  CPAGE08& route = *RoutePage(c.fmc);
  // A deleted offset holds 0, not kNone, so a second DELETE before EXEC is accepted again.
  if (!route.offsetPossible || route.offsetModified == kNone) {
    c.cdu.PostFmcMessage(kOffsetMsgInvalidDelete);
    return;
  }
  if (FlightPlan* plan = route.Route(c)) Changed(plan);
  // 0 until EXEC, which clears the offset (the route page).
  route.offsetModified = 0;
  modificationBits |= kOffsetModValue;
}

void CPAGE36::DeleteFix(const PageContext& c, int key) {
  CPAGE08& route = *RoutePage(c.fmc);
  if (!c.fmc.pageManager.execModified) modified = active;
  const bool start = key == 3;
  Ref32<NdbRecord>& fix = start ? modified.startFix : modified.endFix;
  if (route.offsetModified == kNone || fix.IsNull()) {
    c.cdu.PostFmcMessage(kOffsetMsgInvalidDelete);
    return;
  }
  // The start point is left alone here; with the start fix gone, PerFrame decides whether it
  // follows the aircraft, stays or is dropped.
  fix = {};
  if (FlightPlan* plan = route.Route(c)) Changed(plan);
  modificationBits |= start ? kOffsetModStart : kOffsetModEnd;
}

// --- per frame ---

// The offset follows the active route: it ends at its end fix or near the
// route-image point, loses fixes the route no longer holds, and its start
// point follows the start fix or the aircraft until it has settled.
void CPAGE36::PerFrame(const PageContext& c, CPAGE08& route) {
  CSFMFMC& fmc = c.fmc;
  CFPLMGR& mgr = fmc.planManager;
  const FlightPlan* plan = &fmc.planSet.plans[0];
  FlightPlanLeg* head = mgr.Head(plan);
  // Only the definition in use is kept up to date below; ending the offset is the exception and
  // clears the fixes of both.
  OffsetDefinition& def = InUse(c);
  // Both definitions lose their fixes because EXEC and erase copy one over the other, and a fix
  // left in either could come back.
  const auto endOffset = [&] {
    route.offsetModified = route.offsetExecuted = route.offsetActive = kNone;
    for (OffsetDefinition* d : {&active, &modified}) d->startFix = d->endFix = {};
  };
  const NdbRecord* headFix = head ? mgr.FixOf(head) : nullptr;
  if ((plan->mapChange4 & 1) && route.offsetActive != kNone && !def.endFix.IsNull() &&
      mgr.Record(def.endFix) == headFix)
    endOffset();
  // Without an end fix the offset runs back onto the route at the rejoin
  // point of its image; it ends once the aircraft is there.
  const FmcRouteUpdateState& image = fmc.routeState;
  if (image.rejoinLat != kNone && image.rejoinLon != kNone &&
      AVMgcDistance(fmc.in.latitude, fmc.in.longitude, image.rejoinLat, image.rejoinLon) < kOffsetEndDistance)
    endOffset();

  // The fixes are looked up only when the plan flags a change. The search starts after the head
  // leg, so a fix found only at the head counts as gone and is cleared.
  if ((plan->mapChange1 & 1) || (plan->mapChange4 & 1) || (plan->mapChange2 & 1)) {
    FlightPlanLeg* first = head ? mgr.Next(head) : nullptr;
    for (Ref32<NdbRecord>* fix : {&def.startFix, &def.endFix})
      if (!fix->IsNull() && !mgr.FindLegByFix(first, mgr.Record(*fix))) *fix = {};
  }

  // Also reached right after endOffset, which sets both values to kNone. A deleted offset still
  // holds 0 and does not stop here.
  if (route.offsetActive == kNone && route.offsetModified == kNone) {
    def.startLat = def.startLon = kNone;
    settleCounter = 0;
    return;
  }
  const float xtk = fmc.output.crossTrackValid ? fmc.output.crossTrackError : kNoCrossTrack;
  const bool steady = route.offsetActive != kNone && def.startFix.IsNull() && xtk != kNoCrossTrack &&
                      std::fabs(xtk) < kOffsetSettleDeviation && fmc.in.iosFreeze == 0;
  // The count stops at 255, since wrapping to 0 would unsettle the offset. One unsteady frame
  // restarts it, and with a limit of 15 the offset settles on the 16th steady frame in a row.
  settleCounter = steady ? static_cast<uint8_t>(std::min(settleCounter + 1, 255)) : 0;
  const bool settled = steady && settleCounter > kOffsetSettleFrames;
  if (def.startFix.IsNull()) {
    // An active offset that has not settled matches neither branch and keeps the start point it
    // had; one that is only pending follows the aircraft.
    if (route.offsetActive != kNone && settled) {
      def.startLat = def.startLon = kNone;
    } else if (route.offsetModified != kNone && route.offsetActive == kNone) {
      def.startLat = fmc.output.fmcLat;
      def.startLon = fmc.output.fmcLon;
    }
  } else {
    // The point is derived anew each frame, so it follows changes to the leg after the fix. If
    // there is none, both coordinates become kNone.
    const FlightPlanLeg* at = mgr.FindLegByFix(head, mgr.Record(def.startFix));
    float lat = kNone, lon = kNone;
    if (!PointAfter(mgr, at, &lat, &lon)) lat = lon = kNone;
    def.startLat = lat;
    def.startLon = lon;
  }
}

// The route images and lateral guidance take the offset from the FMC's page values.
void CPAGE36::Publish(const PageContext& c, const CPAGE08& route) {
  const CFPLMGR& mgr = c.fmc.planManager;
  // Fixes are handed over by name, and a missing record gives an empty name.
  const auto fill = [&](FmcOffsetDefinition& out, float offset, const OffsetDefinition& def) {
    out.offset = offset;
    const NdbRecord* start = mgr.Record(def.startFix);
    const NdbRecord* end = mgr.Record(def.endFix);
    TextCopy(out.startName, start ? TextView(start->ident) : std::string_view{});
    TextCopy(out.endName, end ? TextView(end->ident) : std::string_view{});
    out.startLat = def.startLat;
    out.startLon = def.startLon;
  };
  FmcOffsetDefinition now[2];
  fill(now[0], route.offsetActive, active);
  fill(now[1], route.offsetModified, modified);
  const uint8_t pending = c.fmc.pageManager.execModified;
  FmcPageValues& pv = c.fmc.pageValues;
  const auto same = [](const FmcOffsetDefinition& a, const FmcOffsetDefinition& b) {
    // Exact float comparison is enough, as the values are copied rather than recalculated and
    // kNone equals itself.
    return a.offset == b.offset && a.startLat == b.startLat && a.startLon == b.startLon &&
           std::strcmp(a.startName, b.startName) == 0 && std::strcmp(a.endName, b.endName) == 0;
  };
  // Index 0 is the active offset and 1 the edited one. The sent copy must be updated with every
  // write, or the same values would go out each frame.
  for (int k : {0, 1}) {
    if (same(now[k], published_[k])) continue;
    (k == 0 ? pv.offsetActive : pv.offsetEdited) = now[k];
    published_[k] = now[k];
  }
  if (pending != publishedPending_) pv.offsetEditPending = publishedPending_ = pending;
}

// --- drawing ---

void CPAGE36::Draw(const PageContext& c) {
  CPAGE08* route = RoutePage(c.fmc);
  if (!route) return;
  SMcdu& cdu = c.cdu;
  const CFPLMGR& mgr = c.fmc.planManager;
  const OffsetDefinition& def = InUse(c);
  const bool marked = Model(c.fmc) >= kModel90;
  route->DrawRouteTitle(c, kOffsetTagStatus, kOffsetTagTitle);
  cdu.SetTag(kOffsetTagErase, c.fmc.pageManager.execModified ? 2 : 0, nullptr, 0);

  const float offset = route->offsetModified;
  if (offset == kNone) {
    cdu.SetTag(kOffsetTagOffset, route->offsetPossible ? 1 : 0, nullptr, 0);
  } else {
    char text[16];
    // The sign becomes the side letter and the magnitude is rounded to whole miles: -12 shows as
    // "L12", 7.2 as "R7".
    if (offset == 0)
      TextCopy(text, kOffsetZeroText);
    else
      std::snprintf(text, sizeof text, kOffsetMagnitudeFormat,
                    offset < 0 ? kOffsetLeftSide : kOffsetRightSide, std::fabs(offset));
    SetText(cdu, kOffsetTagOffset, marked && (modificationBits & kOffsetModValue) ? 3 : 2, text);
  }
  const auto drawFix = [&](int tag, Ref32<NdbRecord> ref, uint8_t bit) {
    const NdbRecord* fix = mgr.Record(ref);
    // The fix lines depend on the offset: without one they get variant 0 even if a fix is set, and
    // with one but no fix they get variant 1.
    if (offset == kNone) {
      cdu.SetTag(tag, 0, nullptr, 0);
    } else if (!fix) {
      cdu.SetTag(tag, 1, nullptr, 0);
    } else {
      // One byte longer than the record's field, so an ident that fills the field still ends in a
      // zero.
      char ident[sizeof fix->ident + 1] = {};
      TextCopy(ident, TextView(fix->ident));
      SetText(cdu, tag, marked && (modificationBits & bit) ? 3 : 2, ident);
    }
  };
  drawFix(kOffsetTagStart, def.startFix, kOffsetModStart);
  drawFix(kOffsetTagEnd, def.endFix, kOffsetModEnd);
}

namespace {

// The order of the calls sets the order of the saved data and differs from the order of the
// members, so neither should be rearranged to match the other.
void SnapDefinition(OffsetDefinition& d) {
  PAGE_SNAP(d.startLat, SNAP_FLOAT);                              // #3
  PAGE_SNAP(d.startLon, SNAP_FLOAT);                              // #4
  SNAPtransfer(static_cast<void*>(&d.endFix), SNAP_LINK, '_');    // #2
  PageSnapNoLink('_');                                            // #5: not used
  SNAPtransfer(static_cast<void*>(&d.startFix), SNAP_LINK, '_');  // #1
}

}  // namespace

int CPAGE36::Snap() {
  float none[3] = {kPageNoOffset, kPageNoOffset, kPageNoOffset};
  uint8_t impossible = 0;
  SnapDefinition(active);
  SnapDefinition(modified);
  PAGE_SNAP(modificationBits, SNAP_BYTES);                                    // #3
  PAGE_SNAP(routePage ? routePage->offsetActive : none[0], SNAP_FLOAT);       // #6
  PAGE_SNAP(routePage ? routePage->offsetPossible : impossible, SNAP_BYTES);  // #5
  PAGE_SNAP(routePage ? routePage->offsetModified : none[1], SNAP_FLOAT);     // #4
  PAGE_SNAP(routePage ? routePage->offsetExecuted : none[2], SNAP_FLOAT);     // #7
  PAGE_SNAP(settleCounter, SNAP_BYTES);                                       // #1
  return 1;
}
