// The leg page's fix entries and the route edits behind them: insert or
// replace a fix, the direct-to and the intercept, hold at a fix or at the
// present position, and the abeam points of a pending direct-to.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/page_ids.h"
#include "fms/pages/hold_page.h"
#include "fms/pages/ident_lookup.h"
#include "fms/pages/legs_page.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "ndb/magvar.h"

namespace {

float Wrap(float course) { return static_cast<float>(AVMnormCourse(course)); }

// The null test comes first so that callers can pass a FixOf result straight in. A coordinate
// still at kFplNone999 would otherwise go into the bearing calculation as if it were a real angle.
bool HasPosition(const NdbRecord* r) {
  return r && r->latitude != kFplNone999 && r->longitude != kFplNone999;
}

}  // namespace

// Takes the entry in a fixed order: a copied row first, then the hold-fix text that EnterFix
// leaves in the scratchpad, then typed text classified by the route lines. kLegsDone lets
// EnterFixLine clear the scratchpad; a refusal leaves it to the branch that refused.
int CPAGE07::EnterLeftLine(const PageContext& c, FlightPlan* plan) {
  CduPageState* s = &c.state;
  CFPLMGR& mgr = c.fmc.planManager;
  const int key = c.cdu.block.lineKey;
  const int level = c.fmc.options.programLevel;
  s->pendingLineKey = static_cast<uint8_t>(key);
  // EnterFix and DirectEntries work out the same condition for themselves, so a change here has to
  // be made in all three.
  const bool directEntries = level < kModel90 || c.fmc.options.DirectEntryOption();
  int row = key;
  if (directEntries && s->directMode == 1 && (key == 6 || key == 12)) {
    row = 1;
    s->legPageNumber = 1;
    s->interceptSelected = key == 12 ? 1 : 0;
  } else if (key == 6 && s->holdSelect) {
    // Row 1 only supplies a leg that exists. EnterFix recognises key 6 with holdSelect and sets up
    // a hold instead of inserting at this leg.
    row = 1;
    s->legPageNumber = 1;
  }
  // Keys 6 and 12 outside the two modes above still have their own number as row, so they end here
  // without a message.
  if (!plan || row < 1 || row > kLegsRows) return kLegsRefused;
  FlightPlanLeg* leg = RowLeg(c, plan, row);
  // Kept with pendingLineKey so that Shown2 can finish this same entry after the pilot has picked
  // one of several fixes on another page.
  s->pendingLeg = mgr.RefOf(leg);
  if (!leg) return kLegsRefused;
  // One character longer than the raw entry and zero-filled, which leaves room for a terminator
  // after a full-length entry.
  char entry[sizeof c.cdu.block.entryRaw + 1] = {};
  TextCopy(entry, c.cdu.block.entryRaw);

  if (c.cdu.copiedValue && s->copiedFix) {
    FlightPlanLeg* copied = mgr.Leg(s->copiedLeg);
    const FlightPlanLeg* first = mgr.Next(mgr.Head(plan));
    // Three cases may still copy a row onto itself: the first leg, the hold mode, and a direct-to
    // below program level 90. There the same fix means a new path, not an unchanged route.
    if (copied == leg && leg != first && !s->holdSelect && (level >= kModel90 || !s->directMode)) {
      // A row cannot be copied onto itself.
      c.cdu.ClearScratchpad();
      c.cdu.PostFmcMessage(kLegsMsgInvalid);
      return kLegsRefused;
    }
    // The copied leg's own fix kind is preferred while that leg still holds the copied record,
    // since a leg stores a kind separately from its record. Otherwise the record's kind is used,
    // or 0 without a record.
    const NdbRecord* fix = mgr.Record(s->copiedFix);
    s->identResult[1] = {};
    s->identResultKind[1] = 0;
    s->identResult[0] = s->copiedFix;
    s->identResultKind[0] = copied && mgr.FixOf(copied) == fix ? static_cast<uint8_t>(copied->fixKind)
                            : fix                              ? fix->kind
                                                               : 0;
    // copiedLeg and copiedFix must survive this call, because EnterFix and MakeHoldAt read them.
    // They are cleared afterwards whatever the result was.
    const int result = EnterFix(c, leg, entry, kEntryCopied);
    s->identResult[0] = s->identResult[1] = {};
    s->identResultKind[0] = s->identResultKind[1] = 0;
    s->copiedLeg = {};
    s->copiedFix = {};
    return result;
  }

  if (std::strncmp(entry, kLegsHoldFixStart, kLegsHoldFixStartLength) == 0) {
    // The row key now says where the fix goes. Every nonzero result, whether a route code or
    // MakeHoldAt's 1, becomes the same invalid-entry message.
    if (PlaceHoldFix(c, leg) != 0) {
      c.cdu.PostFmcMessage(kLegsMsgInvalid);
      return kLegsRefused;
    }
    return kLegsDone;
  }

  const uint8_t kind = c.cdu.block.validation;
  CPAGE09* lines = RouteLines(c.fmc);
  const int found = lines ? lines->ClassifyFixEntry(c, entry, kind, leg) : kFixInvalid;
  // A typed entry must not inherit an older copy: EnterFix would take that leg's path type, and
  // MakeHoldAt would prefer it to the typed name.
  s->copiedLeg = {};
  s->copiedFix = {};
  switch (found) {
    case kFixNotFound:
      c.cdu.PostFmcMessage(kLegsMsgNotFound);
      return kLegsRefused;
    case kFixInvalid:
      c.cdu.PostFmcMessage(kLegsMsgInvalid);
      return kLegsRefused;
    case kFixSeveral:
      // The entry is refused only for now. Shown2 completes it from the pending fields when this
      // page returns with a chosen fix in identResult.
      s->identReturnPage = kLegsPage;
      c.cdu.ClearScratchpad();
      c.cdu.ShowPage(kSelectPage);
      return kLegsRefused;
    default: {
      const int result = EnterFix(c, leg, entry, kind);
      if (result == kLegsDone) {
        s->identResult[0] = s->identResult[1] = {};
        s->identResultKind[0] = s->identResultKind[1] = 0;
      }
      return result;
    }
  }
}

// Turns an entry into a record and then either prepares a hold (key 6 in hold mode) or edits the
// route, and makes a direct-to when the fix went in on the direct line. It reads the key from the
// CDU block, not from a parameter, so Shown2 restores the key before calling.
int CPAGE07::EnterFix(const PageContext& c, FlightPlanLeg* leg, const char* entry, uint8_t entryKind) {
  CduPageState* s = &c.state;
  CFPLMGR& mgr = c.fmc.planManager;
  FlightPlan* plan = Shown(c);
  if (!leg || !plan) {
    c.cdu.PostFmcMessage(kLegsMsgInvalid);
    return kLegsRefused;
  }
  char kind = 0;
  bool crossing = false;
  CPAGE09* lines = RouteLines(c.fmc);
  // leg is passed by address and may come back as another leg or null, which is why it is tested a
  // second time below.
  const NdbRecord* record = lines ? lines->ResolveFix(c, entry, entryKind, &leg, &kind, &crossing) : nullptr;
  if (!record || !leg) {
    c.cdu.PostFmcMessage(kLegsMsgInvalid);
    return kLegsRefused;
  }
  const int key = c.cdu.block.lineKey;
  const int level = c.fmc.options.programLevel;

  if (key == 6 && s->holdSelect) {
    c.cdu.ClearScratchpad();
    const FlightPlanLeg* head = mgr.Head(plan);
    size_t n = 0;
    // Looks for a hold already at this fix. The search starts two legs after the head and moves
    // past each hit with Next, so that it does not find the same hold again; the walk limit ends
    // it on a damaged list.
    for (const FlightPlanLeg* h = mgr.NextHoldLeg(mgr.Next(mgr.Next(head))); h && n < kFplWalkLimit;
         h = mgr.NextHoldLeg(mgr.Next(h)), ++n) {
      if (CFPLMGR::SameFixRecord(mgr.FixOf(h), h->fixKind, record, kind)) {
        // A duplicate ends the hold mode altogether. The refusals further down return with
        // holdSelect still set, so there the pilot can try another fix.
        s->copiedFix = {};
        s->copiedLeg = {};
        s->holdLeg = {};
        s->holdSelect = 0;
        c.cdu.PostFmcMessage(kLegsMsgInvalid);
        return kLegsRefused;
      }
    }
    if (c.cdu.copiedValue && s->copiedFix) {
      const FlightPlanLeg* copied = mgr.Leg(s->copiedLeg);
      const FlightPlanLeg* after = mgr.Next(copied);
      // A copied leg that is itself a hold, or has one directly after it, is refused: the new hold
      // would go in right after that leg and give two in a row.
      if (copied && (IsHoldPath(copied->pathType) || (after && IsHoldPath(after->pathType)))) {
        c.cdu.PostFmcMessage(kLegsMsgInvalid);
        return kLegsRefused;
      }
      // The identifier may fill its field without a terminator, so the whole field is copied into
      // a zeroed buffer one byte longer.
      char ident[sizeof record->ident + 1] = {};
      std::memcpy(ident, record->ident, sizeof record->ident);
      if (MakeHoldAt(c, ident) != 0) {
        c.cdu.PostFmcMessage(kLegsMsgInvalid);
        return kLegsRefused;
      }
      s->identResult[1] = {};
      s->identResult[0] = s->copiedFix;
      s->identResultKind[0] = static_cast<uint8_t>(kind);
      Changed(c, plan, false);
      return kLegsDone;
    }
    // A typed identifier: the pilot places the fix on a row next.
    s->copiedLeg = {};
    s->copiedFix = {};
    char ident[sizeof record->ident + 1] = {};
    std::memcpy(ident, record->ident, sizeof record->ident);
    // A non-empty holdFixText tells EnterFixLine to keep the scratchpad although this returns
    // kLegsDone. Idle empties it again later, when that test is over.
    std::snprintf(s->holdFixText, sizeof s->holdFixText, kLegsHoldFixFormat, ident);
    // PlaceHoldFix takes the record and its kind from here, so the second key press needs no new
    // lookup by name.
    s->holdFix = mgr.FixRef(record);
    s->holdFixKind = static_cast<uint8_t>(kind);
    c.cdu.SetScratchpad(s->holdFixText);
    // With the mode off, the next key is handled as an ordinary row, where the text's prefix leads
    // EnterLeftLine to PlaceHoldFix.
    s->holdSelect = 0;
    return kLegsDone;
  }

  // Path type and kind are read before the edit, which may change the copied leg. The intercept
  // branch below needs the values from before.
  const FlightPlanLeg* copied = mgr.Leg(s->copiedLeg);
  const uint8_t copiedPath = copied ? copied->pathType : 0;
  const uint8_t copiedKind = copied ? copied->kind : static_cast<uint8_t>(kLegDirect);
  CROUTEEDIT edit = Edit(c);
  int result = edit.AddFixLeg(leg, record, kind);
  // A crossing of the route goes in where it lies, without a discontinuity.
  if (result == kRouteNotThisCase)
    result = edit.ReplaceFix(leg, record, kind, crossing ? kRouteModeKeepLeg : entryKind);
  // Only kRouteDone goes on. kRouteUnchanged clears the scratchpad without a message,
  // kRouteNotThisCase means that neither edit applied, and other results are themselves the number
  // of the message to post.
  if (result != kRouteDone) {
    if (result == kRouteNotThisCase)
      c.cdu.PostFmcMessage(kLegsMsgInvalid);
    else if (result == kRouteUnchanged)
      c.cdu.ClearScratchpad();
    else
      c.cdu.PostFmcMessage(result);
    return kLegsRefused;
  }

  const bool directEntries = level < kModel90 || c.fmc.options.DirectEntryOption();
  const bool directLine =
      (key == 1 && s->legPageNumber == 1) || (directEntries && s->directMode == 1 && (key == 6 || key == 12));
  FlightPlanLeg* head = mgr.Head(plan);
  FlightPlanLeg* direct = mgr.Next(head);
  // A direct-to goes only to the fix just entered: a crossing or a point
  // ahead of the row's fix typed on that line lies further on and is only
  // inserted.
  const bool toEntered = direct && CFPLMGR::SameFixRecord(mgr.FixOf(direct), direct->fixKind, record, kind);
  if (plan->status != 0 && directLine && head && direct && toEntered) {
    s->legPageNumber = 1;
    s->directPending = 1;
    s->directMade = 1;
    s->directLeg = mgr.RefOf(direct);
    s->directLegCourse = direct->magneticCourse;
    s->directLegTrueCourse = direct->trueCourseIn;
    s->interceptCourse = kFplNone999;
    s->directMode = 0;
    // The route now starts at the aircraft.
    CFPLMGR::ResetLegPath(head);
    // The head refers to this member record, so its coordinates are brought up to date before the
    // reference is stored.
    presentPositionFix.latitude = static_cast<float>(c.fmc.in.latitude);
    presentPositionFix.longitude = static_cast<float>(c.fmc.in.longitude);
    head->fix = mgr.FixRef(&presentPositionFix);
    head->fixKind = presentPositionFix.kind;
    head->pathType = 0;
    head->editFlags = direct->editFlags = 1;
    if (level >= kModel90) {
      // Path type 3 is the plain direct-to. Below level 90, key 12 with the copied leg as target
      // keeps that leg's inbound path instead.
      direct->pathType = 3;
    } else if (key == 12 && direct == copied && direct->magneticCourse != kFplNone999) {
      direct->kind = copiedKind;
      if (copiedPath == 1) {
        direct->pathType = 1;
      } else {
        // The magnetic course is derived from the true one at the fix, or with the leg's own
        // variation if the fix is missing. True 95 with variation 5 gives 90; true 2 with
        // variation 10 gives -8, which Wrap brings to 352.
        const NdbRecord* fix = mgr.FixOf(direct);
        const float variation = fix ? NDBmagVar(fix->latitude, fix->longitude) : direct->magVar;
        const float course = Wrap(direct->trueCourseIn - variation);
        s->interceptCourse = s->directLegCourse = course;
        s->directLegTrueCourse = direct->trueCourseIn;
        edit.SetLegCourse(direct, course, direct->trueCourseIn);
      }
    } else {
      direct->pathType = 3;
    }
    c.cdu.ClearFmcMessage(kLegsMsgSelectActive);
  } else if (entryKind == kEntryAlongTrack) {
    // An along-track point right after the aircraft position: the leg to it
    // flies the course from the point to the fix it lies before.
    FlightPlanLeg* point = mgr.Prev(leg);
    // The new point lies directly before the row's leg. Its course is set only if the leg ahead of
    // it is the aircraft position, marked '@'; elsewhere the course from the edit stays.
    const FlightPlanLeg* before = mgr.Prev(point);
    const NdbRecord* from = mgr.FixOf(point);
    const NdbRecord* to = mgr.FixOf(leg);
    if (before && before->fixKind == '@' && HasPosition(from) && HasPosition(to)) {
      const float bearing = AVMgcBearing(from->latitude, from->longitude, to->latitude, to->longitude);
      // The variation is taken at the point, where the course is flown from. A true bearing of 100
      // with variation 10 is stored as 90.
      point->magneticCourse = Wrap(bearing - NDBmagVar(from->latitude, from->longitude));
      point->pathType = kPathCourse;
    }
  }
  Changed(c, plan, true);
  s->stepRow = static_cast<uint8_t>(key);
  return kLegsDone;
}

// Puts a hold after the leg at ident, or at the aircraft if ident is null, and opens the hold
// page. A return of 1 means no plan, no leg or an edit that did not apply; other refusals post
// their own message and return 0.
int CPAGE07::MakeHoldAt(const PageContext& c, const char* ident) {
  CduPageState* s = &c.state;
  CFPLMGR& mgr = c.fmc.planManager;
  FlightPlan* plan = Shown(c);
  if (!plan) return 1;
  CROUTEEDIT edit = Edit(c);
  FlightPlanLeg* leg = nullptr;
  int result;
  if (ident) {
    // The copied leg goes before the name, so that a fix occurring twice in the route gets its
    // hold at the row the pilot picked. The name search starts at the head.
    leg = s->copiedLeg ? mgr.Leg(s->copiedLeg) : mgr.FindLegByName(mgr.Head(plan), ident);
    if (!leg) {
      c.cdu.ClearScratchpad();
      Draw(c, true, FirstLegOfPage(c));
      return 1;
    }
    result = edit.InsertHoldAfter(leg, mgr.FixOf(leg), leg->fixKind);
  } else {
    leg = mgr.Head(plan);
    float lat = kFplNone999, lon = kFplNone999;
    PresentPosition(c, &lat, &lon);
    PilotWaypoint* point = leg ? mgr.MakeLatLon(lat, lon, s->routeIndex) : nullptr;
    // The cast relies on a pilot waypoint beginning with the same fields as a database record.
    const auto* fix = reinterpret_cast<const NdbRecord*>(point);
    // The head changes only once the hold is in: no waypoint or no free leg
    // leaves the route as it was.
    result = fix ? edit.InsertHoldAfter(leg, fix, kPilotLatLon) : kRouteInvalid;
    if (result == kRouteDone) {
      leg->pathType = kPathRoutePoint;
      leg->fixKind = kPilotLatLon;
      leg->fix = mgr.FixRef(fix);
    }
  }
  if (result == kRouteDone) {
    // The hold was inserted directly after leg, so it is the next one.
    FlightPlanLeg* hold = mgr.Next(leg);
    s->holdLeg = mgr.RefOf(hold);
    if (CPAGE17* page = HoldPage(c)) {
      // A published pattern for the fix goes before the default one. The leg is filled either way
      // before LoadHold takes the page's fields from it.
      if (const NdbHold* pattern = NDBfindHoldForFix(mgr.FixOf(hold)))
        CPAGE17::HoldFromDatabase(hold, pattern);
      else
        page->DefaultHold(c.fmc, plan, hold, kHoldDefaultBoth);
      page->LoadHold(c.fmc, plan, hold);
    }
    if (plan->status == kRouteActive) plan->status = kRouteModified;
    plan->routeChange = 255;
    c.cdu.ShowPage(kHoldPage);
    c.cdu.ClearScratchpad();
  } else if (result == kRouteNotThisCase) {
    c.cdu.PostFmcMessage(kLegsMsgInvalid);
    return 1;
  } else if (result != kRouteUnchanged) {
    c.cdu.PostFmcMessage(result);
  }
  plan->routeChange = 255;
  s->holdSelect = 0;
  return 0;
}

// Inserts the waiting hold fix at the row, gives it an inbound course and then makes the hold
// there. The caller takes 0 as success.
int CPAGE07::PlaceHoldFix(const PageContext& c, FlightPlanLeg* leg) {
  CduPageState* s = &c.state;
  CFPLMGR& mgr = c.fmc.planManager;
  FlightPlan* plan = Shown(c);
  const NdbRecord* fix = mgr.Record(s->holdFix);
  if (!plan || !leg || !fix) return kRouteInvalid;
  // Read before the edit: ReplaceFix may change or remove leg, but the new leg can still be found
  // as the one after prev.
  FlightPlanLeg* prev = mgr.Prev(leg);
  const char kind = static_cast<char>(s->holdFixKind);
  CROUTEEDIT edit = Edit(c);
  int result = edit.AddFixLeg(leg, fix, kind);
  if (result == kRouteNotThisCase) result = edit.ReplaceFix(leg, fix, kind, s->pendingEntryKind);
  if (result != kRouteDone) return result;
  FlightPlanLeg* added = prev ? mgr.Next(prev) : nullptr;
  const NdbRecord* prevFix = mgr.FixOf(prev);
  const NdbRecord* addedFix = mgr.FixOf(added);
  // Without both records there is no inbound course, so the fix stays in the route and no hold is
  // made.
  if (!prevFix || !addedFix) {
    Changed(c, plan, true);
    return kRouteDone;
  }
  // The inbound course of the hold: the course from the fix before.
  const float back = Wrap(
      AVMgcBearing(addedFix->latitude, addedFix->longitude, prevFix->latitude, prevFix->longitude) - 180.0f);
  // The bearing is measured at the added fix looking back and then turned round, which gives the
  // course on arrival there. Looking back along 270 gives 90 inbound, and variation 10 makes it 80
  // magnetic.
  added->magneticCourse = Wrap(back - NDBmagVar(addedFix->latitude, addedFix->longitude));
  // A leg left from an earlier copy would win over the name in MakeHoldAt and put the hold at the
  // wrong row.
  s->copiedLeg = {};
  char ident[sizeof fix->ident + 1] = {};
  std::memcpy(ident, fix->ident, sizeof fix->ident);
  return MakeHoldAt(c, ident);
}

// Brings the legs that a direct-to skipped back from source, in front of the target, so that
// MakeAbeamPoints has fixes to work on. With A and B skipped before T, the shown route becomes A,
// B, T.
bool CPAGE07::CopySkippedLegs(const PageContext& c, FlightPlan* source, FlightPlan* shown) {
  CFPLMGR& mgr = c.fmc.planManager;
  FlightPlanLeg* target = mgr.Next(mgr.Head(shown));
  const NdbRecord* targetFix = mgr.FixOf(target);
  // The target's fix must also lie on the source route ahead of a discontinuity, otherwise there
  // is no continuous run of skipped legs.
  if (!target || !targetFix || !mgr.FindLegByFixBeforeGap(mgr.Head(source), targetFix)) return false;
  // The legs are collected first, so that their number can be compared with the free legs before
  // the shown route is touched.
  std::vector<const FlightPlanLeg*> legs;
  size_t n = 0;
  for (const FlightPlanLeg* l = mgr.Next(mgr.Head(source));
       l && l->kind != kLegEnd && mgr.FixOf(l) != targetFix && n < kFplWalkLimit; l = mgr.Next(l), ++n)
    legs.push_back(l);
  // All or nothing: a pool too small for every skipped leg copies none.
  if (mgr.FreeLegCount() < legs.size()) return false;
  for (const FlightPlanLeg* l : legs) {
    FlightPlanLeg* copy = mgr.InsertLegBefore(target);
    if (!copy) return false;
    // Copying the whole leg overwrites its list links with those of the source route. They are
    // saved here and put back after the copy.
    const auto prev = copy->prev, next = copy->next;
    *copy = *l;
    copy->prev = prev;
    copy->next = next;
  }
  mgr.Recount(shown);
  return true;
}

// Walks the legs ahead of target and turns each into a point abeam on the direct course, or
// deletes it if it gives no usable point. The target stays. Returns whether at least one point was
// made.
bool CPAGE07::MakeAbeamPoints(const PageContext& c, int route, FlightPlanLeg* target) {
  CFPLMGR& mgr = c.fmc.planManager;
  if (route < 0 || route >= static_cast<int>(kFplPlanCount)) return false;
  FlightPlan* plan = &c.fmc.planSet.plans[route];
  const NdbRecord* targetFix = mgr.FixOf(target);
  const float presentLat = c.fmc.output.fmcLat, presentLon = c.fmc.output.fmcLon;
  bool made = false;
  FlightPlanLeg* r = mgr.Next(mgr.Head(plan));
  size_t n = 0;
  while (r && r != target && r->kind != kLegEnd && n++ < kFplWalkLimit) {
    const NdbRecord* fix = mgr.FixOf(r);
    FlightPlanLeg* next = mgr.Next(r);
    const NdbRecord* point = nullptr;
    if (IsHoldPath(r->pathType)) {
      // A hold gives no abeam point and is deleted below. The leg after it goes too if it has the
      // same fix, unless it is the target.
      if (next && next != target && mgr.FixOf(next) == fix) mgr.DeleteLeg(plan, next);
    } else if (next && IsHoldPath(next->pathType) && mgr.Next(next) == target && fix == targetFix) {
      // The hold before the target stays with it.
    } else if (r->kind != kLegGap && HasPosition(fix) && targetFix && r->fixKind != '$' &&
               r->fixKind != 'L' && r->fixKind != 'T' && r->fixKind != 'K' && r->fixKind != '@') {
      // The direct course is followed backwards from the target: an inbound course of 90 gives a
      // line along 270.
      const float course = Wrap(target->trueCourseIn + 180.0f);
      float along = 0, toFoot = 0, across = 0;
      if (AVMabeamPoint(target->pathLat, target->pathLon, course, fix->latitude, fix->longitude, &along,
                        &toFoot, &across)) {
        // toFoot is the true bearing from the fix to the foot of its perpendicular. It is made
        // magnetic with the variation at the fix, and the point is then defined from the fix by
        // this bearing and the distance across.
        const float bearing = Wrap(toFoot - NDBmagVar(fix->latitude, fix->longitude));
        const auto* w =
            reinterpret_cast<const NdbRecord*>(mgr.MakePlaceBearingDistance(fix, bearing, across));
        if (w) {
          // A point is kept only if it lies far enough from both the aircraft and the target and
          // not beyond the upper limit from the aircraft. A rejected waypoint is given back to its
          // pool.
          const float fromAircraft = AVMgcDistance(presentLat, presentLon, w->latitude, w->longitude);
          const float fromTarget =
              AVMgcDistance(targetFix->latitude, targetFix->longitude, w->latitude, w->longitude);
          if (fromAircraft >= kLegsAbeamMin && fromAircraft < kLegsAbeamMax && fromTarget >= kLegsAbeamMin)
            point = w;
          else
            mgr.FreePilotWaypoint(w);
        }
      }
    }
    if (point) {
      // The leg is reused in place. Its links to a procedure or airway are cleared, while its
      // speed and altitude constraints are not touched here and stay with the abeam point.
      r->fix = mgr.FixRef(point);
      r->fixKind = static_cast<char>(point->kind);
      r->procLeg = {};
      r->kind = kLegDirect;
      r->viaKind = kViaNone;
      r->via = {};
      r->pathType = 0;
      made = true;
      r = next;
    } else {
      // The next leg is read again because the hold branch may have deleted the one in next.
      FlightPlanLeg* after = mgr.Next(r);
      mgr.DeleteLeg(plan, r);
      r = after;
    }
  }
  mgr.Recount(plan);
  plan->routeChange = 255;
  return made;
}

// Moves the waypoint of a hold at the present position to the aircraft. PerFrame calls it for the
// waiting routes and marks the route changed when it returns true.
bool CPAGE07::RefreshPositionLeg(const PageContext& c, FlightPlan* plan) {
  const CPAGE17* hold = HoldPage(c);
  if (!hold || hold->holdAtPositionPending != 1 || !plan) return false;
  CFPLMGR& mgr = c.fmc.planManager;
  FlightPlanLeg* head = mgr.Head(plan);
  FlightPlanLeg* next = mgr.Next(head);
  // Looking the record up by its slot gives a writable pilot waypoint, or null if the head's fix
  // is not one. Together with the tests below this keeps database records from being overwritten.
  PilotWaypoint* point = head ? mgr.PilotWaypointAt(mgr.PilotWaypointSlot(mgr.FixOf(head))) : nullptr;
  if (!head || !next || head->fixKind != kPilotLatLon || next->pathType != kPathHold8 || !point) return false;
  float lat = kFplNone999, lon = kFplNone999;
  PresentPosition(c, &lat, &lon);
  point->latitude = lat;
  point->longitude = lon;
  // Both legs carry their own copies of the coordinates. Moving the waypoint alone would leave the
  // head and the hold at the old position.
  head->firstLat = head->pathLat = next->firstLat = next->pathLat = lat;
  head->firstLon = head->pathLon = next->firstLon = next->pathLon = lon;
  return true;
}

void CPAGE07::PresentPosition(const PageContext& c, float* latitude, float* longitude) const {
  if (!latitude || !longitude) return;
  *latitude = c.fmc.output.fmcLat;
  *longitude = c.fmc.output.fmcLon;
}
