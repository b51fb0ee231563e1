// Route editing: a fix on a route line or a leg, an airway in a via field,
// DELETE on a point, a hold after a leg and an entered course.
#include "fms/route_edit.h"

#include <string>
#include <string_view>

#include "exec/fixed_text.h"
#include "fms/cdu/smcdu.h"
#include "lib/great_circle.h"
#include "ndb/magvar.h"
#include "ndb/store.h"

namespace {

// ReplaceFix asks this of two legs. A turn leg before the entry refuses it unless afterTurnAllowed
// is set, and a turn leg on the line itself is deleted rather than kept behind a discontinuity.
bool IsTurnCode(uint8_t c) { return c == kPathTurn9 || c == kPathTurn13 || c == kPathTurn18; }
// The range test needs the via kinds from kViaDeparture to kViaMissed to stay contiguous.
// kViaMissed is inside the range, so ReplaceSegmentFix has to exclude it separately.
bool IsProcedureKind(uint8_t k) { return k >= kViaDeparture && k <= kViaMissed; }
// Returns a copy, so the text a caller holds does not depend on the record or on legs that move
// during the edit. A null record gives an empty string.
std::string Ident(const NdbRecord* r) { return r ? std::string(TextView(r->ident)) : std::string(); }

}  // namespace

// The bound on editedPlan guards the array index. Edits that get null here answer without having
// changed anything.
FlightPlan* CROUTEEDIT::Plan() const {
  if (!mgr || !mgr->plans || !context || context->editedPlan >= kFplPlanCount) return nullptr;
  return &mgr->plans->plans[context->editedPlan];
}

RouteEditServices& CROUTEEDIT::Services() {
  static NoRouteEditServices none;
  return services ? *services : none;
}

// Failure exits that come after a removal, as in ReplaceFix, call this too, because the counts
// must match the legs that are left even when the entry is refused.
void CROUTEEDIT::Changed(FlightPlan* plan) const {
  if (!plan) return;
  mgr->Recount(plan);
  plan->routeChange = 255;
}

// With legs A B C D, leg A and ident D, first is B and found is D. B to C are joined out and D
// follows A. When the ident is not found the plan stays as it was.
FlightPlanLeg* CROUTEEDIT::ShortenToFix(FlightPlanLeg* leg, const char* ident, char) {
  FlightPlan* plan = Plan();
  if (!plan || !leg || !ident) return nullptr;
  FlightPlanLeg* first = mgr->Next(leg);
  // A discontinuity right after the leg is the empty line being filled.
  FlightPlanLeg* from = first && first->kind == kLegGap ? mgr->Next(first) : first;
  FlightPlanLeg* found = mgr->FindLegByIdentBeforeGap(from, ident);
  if (!found) return nullptr;
  FlightPlanLeg* kept = found;
  // When found directly follows leg there is nothing between them. Prev(found) would then be leg
  // itself, which lies before first, so the join must be skipped.
  if (first != found) kept = mgr->JoinLegs(plan, first, mgr->Prev(found));
  Changed(plan);
  return kept ? kept : found;
}

// Works as ShortenToFix does but searches by the record instead of the ident text. SetAirwayExit
// needs this because the exit must be the very fix found on the airway.
FlightPlanLeg* CROUTEEDIT::ShortenToFixRecord(FlightPlanLeg* leg, const NdbRecord* fix, char) {
  FlightPlan* plan = Plan();
  if (!plan || !leg || !fix) return nullptr;
  FlightPlanLeg* first = mgr->Next(leg);
  FlightPlanLeg* from = first && first->kind == kLegGap ? mgr->Next(first) : first;
  FlightPlanLeg* found = mgr->FindLegByFixBeforeGap(from, fix);
  if (!found) return nullptr;
  FlightPlanLeg* kept = found;
  if (first != found) kept = mgr->JoinLegs(plan, first, mgr->Prev(found));
  Changed(plan);
  return kept ? kept : found;
}

// Accepts only a line with neither fix nor via, or the end line. Any other line answers
// kRouteNotThisCase, which passes the entry on to the next step of EnterFix.
int CROUTEEDIT::AddFixLeg(FlightPlanLeg* line, const NdbRecord* fix, char kind) {
  FlightPlan* plan = Plan();
  if (!plan || !line || !fix) return kRouteNotThisCase;
  const bool empty = (line->fix.IsNull() && line->via.IsNull()) || line->kind == kLegEnd;
  if (!empty || line->kind == kLegHead) return kRouteNotThisCase;
  FlightPlanLeg* before = mgr->Prev(line);
  if (!before) return kRouteNotThisCase;
  const std::string ident = Ident(fix);
  // The fix before the line was entered again. A second leg to it would be a duplicate, so the
  // route is either shortened to a later copy or reported unchanged.
  if (CFPLMGR::SameFixRecord(mgr->FixOf(before), before->fixKind, fix, kind))
    return ShortenToFix(before, ident.c_str(), kind) ? kRouteDone : kRouteUnchanged;
  if (ShortenToFix(before, ident.c_str(), kind)) return kRouteDone;
  // Tested after the shortening on purpose: a runway that already stands later in the route can be
  // joined to, but no new leg to a runway is made here.
  if (kind == kNdbRunway) return kRouteInvalid;
  FlightPlanLeg* leg = mgr->InsertLegBefore(line);
  if (!leg) return kRouteFull;
  leg->kind = kLegDirect;
  leg->fix = mgr->FixRef(fix);
  leg->fixKind = kind;
  Changed(plan);
  return kRouteDone;
}

// Completes a line that has a via but no fix, the state EnterAirway leaves behind when it finds no
// exit. Positions on the airway count from 1, and 0 means the fix is not on it.
int CROUTEEDIT::SetAirwayExit(FlightPlanLeg* line, const NdbRecord* fix, char kind) {
  FlightPlan* plan = Plan();
  if (!plan || !line || !fix || line->via.IsNull() || !line->fix.IsNull()) return kRouteNotThisCase;
  if (kind == kNdbRunway) return kRouteInvalid;
  const uint8_t* via = CFPLMGR::ViaOf(line);
  // The first byte of the via record tells its kind, so it is checked before the pointer is used
  // as an airway.
  if (!via || *via != kNdbAirway) return kRouteNotThisCase;
  const auto* airway = reinterpret_cast<const NdbAirway*>(via);
  const int exit = mgr->FixIndexOnVia(airway, 'R', fix);
  if (!exit) return kRouteNotThisCase;
  FlightPlanLeg* before = mgr->Prev(line);
  const int entry = before ? mgr->FixIndexOnVia(airway, 'R', mgr->FixOf(before)) : 0;
  // An airway cannot end at its entry fix: not valid, as when its exit is
  // changed to it; the airway keeps waiting for its exit.
  if (!entry || entry == exit) return kRouteInvalid;
  // A later copy of the exit becomes the airway's last leg (the waiting
  // line goes with the legs before it); otherwise the waiting line does.
  FlightPlanLeg* last = ShortenToFixRecord(before, fix, kind);
  if (!last) {
    last = line;
    last->fix = mgr->FixRef(fix);
    last->fixKind = kind;
  } else if (mgr->FixOf(last) != fix) {
    return kRouteInvalid;  // the entry would be the exit
  }
  last->kind = kLegSegment;
  last->via = CFPLMGR::ViaRef(airway);
  last->viaKind = kViaAirway;
  // The range starts at the neighbour of the entry, whose leg already exists, and runs in either
  // direction. Entry 3 and exit 6 pass 4 to 6; entry 6 and exit 3 pass 5 to 3.
  const FlightPlanLeg* laid = mgr->ExpandAirway(last, airway, entry < exit ? entry + 1 : entry - 1, exit);
  Changed(plan);
  return laid ? kRouteDone : kRouteFull;
}

// Moves the exit of an airway line that already has one: the line is unlinked, then laid again
// from the same entry to the new exit. A fix that is not on the airway answers kRouteNotThisCase,
// so ReplaceSegmentFix can take it.
int CROUTEEDIT::AirwayExit(FlightPlanLeg* line, const NdbRecord* fix, char kind, bool onlyOnAirway) {
  FlightPlan* plan = Plan();
  if (!plan || !line || !fix || line->viaKind != kViaAirway || line->fix.IsNull()) return kRouteNotThisCase;
  if (kind == kNdbRunway) return kRouteInvalid;
  const auto* airway = reinterpret_cast<const NdbAirway*>(CFPLMGR::ViaOf(line));
  if (!airway || airway->kind != kNdbAirway) return kRouteNotThisCase;
  const int exit = mgr->FixIndexOnVia(airway, 'R', fix);
  if (!exit) return kRouteNotThisCase;
  FlightPlanLeg* lastOfLine = mgr->LineLastLeg(line);
  if (lastOfLine && mgr->FixOf(lastOfLine) == fix) return kRouteUnchanged;
  // The entry is the fix before the line (it stays when the line goes).
  const NdbRecord* entryFix = mgr->FixOf(mgr->Prev(line));
  // Entry and exit are checked before UnlinkAirway, so an entry refused here leaves the old airway
  // line standing.
  const int entry = mgr->FixIndexOnVia(airway, 'R', entryFix);
  if (!entry || entry == exit) return kRouteInvalid;
  // The line is gone after this call. Only after, the leg from which the rest of the route
  // continues, serves as anchor below.
  FlightPlanLeg* after = mgr->UnlinkAirway(plan, line);
  if (!after) return kRouteInvalid;
  FlightPlanLeg* target = nullptr;
  if (FlightPlanLeg* later = mgr->FindLegByFixBeforeGap(after, fix)) {
    // A copy that fails this test stays in the route, and a new exit leg is inserted ahead of it.
    if (!onlyOnAirway || later->via == CFPLMGR::ViaRef(airway)) {
      if (later != after) mgr->JoinLegs(plan, after, mgr->Prev(later));
      target = later;
    }
  }
  if (!target) {
    target = mgr->InsertLegBefore(after);
    if (!target) {
      Changed(plan);
      return kRouteFull;
    }
    target->fix = mgr->FixRef(fix);
    target->fixKind = kind;
  }
  // A joined later copy loses its former via here, since it is now reached along this airway.
  target->kind = kLegSegment;
  target->via = CFPLMGR::ViaRef(airway);
  target->viaKind = kViaAirway;
  const FlightPlanLeg* laid = mgr->ExpandAirway(target, airway, entry < exit ? entry + 1 : entry - 1, exit);
  Changed(plan);
  return laid ? kRouteDone : kRouteFull;
}

int CROUTEEDIT::ChangeAirwayExit(FlightPlanLeg* line, const NdbRecord* fix, char kind) {
  return AirwayExit(line, fix, kind, false);
}

int CROUTEEDIT::ChangeAirwayExit2(FlightPlanLeg* line, const NdbRecord* fix, char kind) {
  return AirwayExit(line, fix, kind, true);
}

// Replaces the whole line, up to its last leg, by one direct leg to the fix. Unlike ReplaceFix it
// puts no discontinuity behind the new leg.
int CROUTEEDIT::ReplaceSegmentFix(FlightPlanLeg* line, const NdbRecord* fix, char kind) {
  FlightPlan* plan = Plan();
  if (!plan || !line || !fix || line->kind != kLegSegment) return kRouteNotThisCase;
  if (kind == kNdbRunway) return kRouteInvalid;
  // The section ends before the leg: its missed approach and the rest of
  // the line go.
  if (IsProcedureKind(line->viaKind) && line->viaKind != kViaMissed) {
    // Repeats until no missed approach leg is found. The walk limit ends the loop even if a call
    // removes nothing.
    for (size_t n = 0; n < kFplWalkLimit && mgr->FindViaKindLeg(plan, kViaMissed); ++n)
      mgr->UnlinkViaKind(plan, kViaMissed);
  }
  // Taken before the join because line is removed by it. Next(before) is the fallback for finding
  // where the route goes on.
  FlightPlanLeg* before = mgr->Prev(line);
  FlightPlanLeg* last = mgr->LineLastLeg(line);
  FlightPlanLeg* after = last ? mgr->JoinLegs(plan, line, last) : nullptr;
  if (!after) after = before ? mgr->Next(before) : nullptr;
  mgr->MarkSelectedProcedures(plan);
  if (!after) {
    Changed(plan);
    return kRouteInvalid;
  }
  const std::string ident = Ident(fix);
  // The search includes after itself. If that leg already has the ident, nothing is joined out and
  // no leg is added.
  if (FlightPlanLeg* found = mgr->FindLegByIdentBeforeGap(after, ident.c_str())) {
    if (found != after) mgr->JoinLegs(plan, after, mgr->Prev(found));
    Changed(plan);
    return kRouteDone;
  }
  FlightPlanLeg* leg = mgr->InsertLegBefore(after);
  if (!leg) {
    Changed(plan);
    return kRouteFull;
  }
  leg->kind = kLegDirect;
  leg->fix = mgr->FixRef(fix);
  leg->fixKind = kind;
  Changed(plan);
  return kRouteDone;
}

// The old leg normally stays. Entering X on B in A B C gives A, X, discontinuity, B, C, or A X B C
// with kRouteModeKeepLeg. If X already stands later, the legs up to it go instead.
int CROUTEEDIT::ReplaceFix(FlightPlanLeg* leg, const NdbRecord* fix, char kind, uint8_t mode) {
  FlightPlan* plan = Plan();
  if (!plan || !leg || !fix || (leg->kind != kLegSegment && leg->kind != kLegDirect))
    return kRouteNotThisCase;
  const std::string ident = Ident(fix);
  if (const NdbRecord* own = mgr->FixOf(leg); own && CFPLMGR::SameFixRecord(own, leg->fixKind, fix, kind)) {
    const bool copied = servedCdu && *servedCdu && (*servedCdu)->copiedValue;
    if (context->leg && copied && mgr->Prev(leg) == context->leg && IsHoldPath(CFPLMGR::PathCode(leg))) {
      // The copied leg entered on its own hold: the hold goes.
      mgr->DeleteToNextPoint(plan, leg);
    } else if (leg != mgr->Next(mgr->Head(plan))) {
      ShortenToFix(leg, ident.c_str(), kind);
    }
    Changed(plan);
    return kRouteDone;
  }
  FlightPlanLeg* prev = mgr->Prev(leg);
  if (!context->afterTurnAllowed && prev && IsTurnCode(CFPLMGR::PathCode(prev))) return kRouteInvalid;
  // Starting from prev puts leg itself among the legs that go: entering D on B in A B C D leaves A
  // D.
  if (prev && ShortenToFix(prev, ident.c_str(), kind)) return kRouteDone;
  if (kind == kNdbRunway) return kRouteInvalid;
  if (IsTurnCode(CFPLMGR::PathCode(leg))) {
    leg = mgr->DeleteToNextPoint(plan, leg);
    if (!leg) {
      Changed(plan);
      return kRouteInvalid;
    }
  }
  // The deletion of a turn leg above may have moved leg onto a discontinuity or the end, where
  // another marker would be superfluous.
  if (leg->kind != kLegGap && leg->kind != kLegEnd && mode != kRouteModeKeepLeg) {
    FlightPlanLeg* gap = mgr->InsertLegBefore(leg);
    if (!gap) {
      Changed(plan);
      return kRouteFull;
    }
    gap->kind = kLegGap;
    leg = gap;
  }
  // Read again because leg may have changed since. If the fix already stands in front of it, a
  // second leg would only duplicate it.
  prev = mgr->Prev(leg);
  if (prev && prev->kind != kLegHead && CFPLMGR::SameFixRecord(mgr->FixOf(prev), prev->fixKind, fix, kind)) {
    Changed(plan);
    return kRouteDone;
  }
  FlightPlanLeg* added = mgr->InsertLegBefore(leg);
  if (!added) {
    Changed(plan);
    return kRouteFull;
  }
  added->kind = kLegDirect;
  added->fix = mgr->FixRef(fix);
  added->fixKind = kind;
  Changed(plan);
  return kRouteDone;
}

// The order matters. ReplaceSegmentFix takes every segment line, so the airway steps must come
// first to keep the airway when the fix lies on it. Through this cascade ReplaceFix therefore sees
// no segment lines.
int CROUTEEDIT::EnterFix(FlightPlanLeg* line, const NdbRecord* fix, char kind, uint8_t mode) {
  int r = AddFixLeg(line, fix, kind);
  if (r == kRouteNotThisCase) r = SetAirwayExit(line, fix, kind);
  if (r == kRouteNotThisCase) r = ChangeAirwayExit(line, fix, kind);
  if (r == kRouteNotThisCase) r = ReplaceSegmentFix(line, fix, kind);
  if (r == kRouteNotThisCase) r = ReplaceFix(line, fix, kind, mode);
  return r;
}

// The fix before the line is the entry and must lie on the airway. If the line's own fix lies on
// it too, the line becomes the exit; otherwise a line with the via and no fix waits for
// SetAirwayExit.
int CROUTEEDIT::EnterAirway(FlightPlanLeg* line, const NdbAirway* airway, uint8_t viaKind) {
  FlightPlan* plan = Plan();
  if (!plan || !line || !airway || line->kind == kLegHead) return kRouteInvalid;
  if (IsProcedureKind(line->viaKind)) return kRouteInvalid;
  const Ref32<uint8_t> via = CFPLMGR::ViaRef(airway);
  if (line->via == via) return kRouteUnchanged;
  FlightPlanLeg* prev = mgr->Prev(line);
  if (!prev) return kRouteInvalid;
  if (prev->kind == kLegGap) {
    // The line before waits for its exit: the two airways meet at their
    // first common fix, which becomes that line's exit.
    const auto* waiting = reinterpret_cast<const NdbAirway*>(CFPLMGR::ViaOf(prev));
    if (prev->viaKind != kViaAirway || !waiting || waiting->kind != kNdbAirway) return kRouteInvalid;
    const int common = mgr->CommonFixIndex(waiting, airway, nullptr);
    if (!common) return kRouteInvalid;
    FlightPlanLeg* entryLeg = mgr->Prev(prev);
    const int entry = entryLeg ? mgr->FixIndexOnVia(waiting, 'R', mgr->FixOf(entryLeg)) : 0;
    if (!entry) return kRouteInvalid;
    // The placeholder goes in every case: the laid fixes continue from the
    // entry without a break.
    mgr->DeleteLeg(plan, prev);
    // When the airways meet at the entry itself, the waiting airway adds no fixes. Otherwise the
    // common fix is part of the range: entry 2 and common 5 pass 3 to 5.
    if (common != entry &&
        !mgr->ExpandAirway(line, waiting, entry < common ? entry + 1 : entry - 1, common)) {
      Changed(plan);
      return kRouteFull;
    }
    mgr->Recount(plan);
  }
  // Read anew, as the block above may have laid legs between the old entry and line.
  FlightPlanLeg* before = mgr->Prev(line);
  const int start = before ? mgr->FixIndexOnVia(airway, 'R', mgr->FixOf(before)) : 0;
  if (!start) {
    Changed(plan);
    return kRouteInvalid;
  }
  const int end = mgr->FixIndexOnVia(airway, 'R', mgr->FixOf(line));
  if (end) {
    line->kind = kLegSegment;
    line->via = via;
    line->viaKind = viaKind;
    const FlightPlanLeg* laid = line;
    // Here line is the exit, so its own position stays out of the range: start 2 and end 5 lay 3
    // to 4, and 5 to 2 lays 4 to 3. Neighbouring fixes need no legs between them.
    if (end - start > 1) laid = mgr->ExpandAirway(line, airway, start + 1, end - 1);
    if (end - start < -1) laid = mgr->ExpandAirway(line, airway, start - 1, end + 1);
    Changed(plan);
    return laid ? kRouteDone : kRouteFull;
  }
  FlightPlanLeg* waitingLine = line;
  // An existing discontinuity is reused as the waiting line, so two never stand in a row here.
  if (line->kind != kLegGap) {
    waitingLine = mgr->InsertLegBefore(line);
    if (!waitingLine) {
      Changed(plan);
      return kRouteFull;
    }
    waitingLine->kind = kLegGap;
  }
  waitingLine->via = via;
  waitingLine->viaKind = viaKind;
  Changed(plan);
  return kRouteDone;
}

int CROUTEEDIT::DeleteLine(FlightPlanLeg* leg) {
  FlightPlan* plan = Plan();
  if (!plan || !leg || leg->kind == kLegEnd || leg->kind == kLegHead || leg->kind == kLegFree)
    return kRouteNotThisCase;
  const bool gap = leg->kind == kLegGap;
  FlightPlanLeg* next = mgr->DeleteToNextPoint(plan, leg);
  // Getting the same leg back means nothing was deleted.
  if (next == leg) return kRouteNotThisCase;
  // Deleting a discontinuity closes it, so no marker may be put back.
  if (gap) {
    Changed(plan);
    return kRouteDone;
  }
  // A discontinuity stands where the point was, unless one is next to it
  // already or the route simply ends there.
  if (next && next->kind != kLegGap && next->kind != kLegEnd) {
    FlightPlanLeg* prev = mgr->Prev(next);
    if (prev && prev->kind != kLegGap) {
      FlightPlanLeg* marker = mgr->InsertLegBefore(next);
      if (!marker) {
        Changed(plan);
        return kRouteFull;
      }
      marker->kind = kLegGap;
    }
  }
  Changed(plan);
  return kRouteDone;
}

// The hold is a leg of its own behind leg, which stays unchanged. The caller chooses the fix; it
// is not compared with the fix of leg.
int CROUTEEDIT::InsertHoldAfter(FlightPlanLeg* leg, const NdbRecord* fix, char kind) {
  FlightPlan* plan = Plan();
  if (!plan || !leg || !fix || leg->kind == kLegEnd || leg->kind == kLegFree) return kRouteNotThisCase;
  FlightPlanLeg* hold = mgr->InsertLegAfter(leg);
  if (!hold) return kRouteFull;
  hold->kind = kLegDirect;
  hold->fix = mgr->FixRef(fix);
  hold->fixKind = kind;
  hold->pathType = kPathHold8;
  Changed(plan);
  return kRouteDone;
}

void CROUTEEDIT::SetLegCourse(FlightPlanLeg* leg, float course, float trueCourse) {
  const NdbRecord* fix = mgr ? mgr->FixOf(leg) : nullptr;
  if (!fix) return;
  leg->magneticCourse = course;
  leg->magVar = NDBmagVar(fix->latitude, fix->longitude);
  // Magnetic course plus variation gives the true course: 90 with a variation of 5 gives 95. A
  // trueCourse other than kFplNone999 is taken as it is.
  const float t =
      trueCourse != kFplNone999 ? trueCourse : static_cast<float>(AVMnormCourse(course + leg->magVar));
  leg->trueCourseIn = leg->trueCourseOut = t;
  leg->pathType = kPathCourse;
  leg->legFlags |= kLegFlagCourseEntered;
  leg->editFlags = kLegEditInserted;
  // No leg was added or removed, so the change word is enough and the counts need no recomputing.
  if (FlightPlan* plan = Plan()) plan->routeChange = 255;
}
