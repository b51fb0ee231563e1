// The departure/arrival support: runway matching, the selection lists and
// the departures and arrivals written into a plan.
#include "fms/pages/departure_arrival.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "fms/pages/page_record_transfer.h"
#include "lib/great_circle.h"
#include "ndb/magvar.h"
#include "ndb/store.h"

namespace {

// The test on c is needed because strchr also finds the terminating zero of the set, so an unset
// type byte would otherwise match every set.
bool In(char c, const char* set) { return c && std::strchr(set, c); }

bool IsSideLetter(char c) { return c == 'L' || c == 'R' || c == 'C'; }

// The name fields of the records, as texts.
template <size_t N>
std::string Name(const char (&field)[N]) {
  // The field goes through TextView, so the result is an owned copy that callers can compare, or
  // pass on with c_str(), as ordinary text.
  return std::string(TextView(field));
}

// A null procedure gives null, which the callers read as "no transitions", so they need no
// separate test before looping over transitionCount.
const NdbTransition* TransitionsOf(const NdbProcedure* p) {
  return p ? NdbDatabase.Get(p->transitions, p->transitionCount) : nullptr;
}

template <class T>
bool Is(Ref32<uint8_t> via, Ref32<T> record) {
  return !via.IsNull() && via.value == record.value;
}

// A null record becomes a null reference. The Build methods rely on this when they store a part
// that was not found: the plan's field is cleared rather than left at its old value.
template <class T>
Ref32<T> RefOf(const T* record) {
  return record ? NdbDatabase.arena.RefOf(record) : Ref32<T>{};
}

// Records beyond kDepArrListShown are dropped silently, so a full list still holds the first
// matches in database order.
template <class T>
void Append(CduPageList<T>& list, const T* record) {
  if (list.count < kDepArrListShown) list.entries[list.count++] = RefOf(record);
}

// The entries are cleared as well as the count, so no reference from an earlier list stays behind
// the new end.
template <class T>
void Empty(CduPageList<T>& list) {
  list.count = 0;
  for (Ref32<T>& e : list.entries) e = {};
}

// Gaps and runway fixes count as arrival legs whatever their via kind, so that JoinArrival can
// walk back through them. The test for null lets callers pass the result of Prev directly.
bool IsArrivalLeg(const FlightPlanLeg* l) {
  return l &&
         (l->viaKind == kViaArrival || l->viaKind == kViaApproach || l->viaKind == kViaApproachTransition ||
          l->viaKind == kViaMissed || l->kind == kLegGap || l->fixKind == kNdbRunway);
}

// The four fields describe one constraint and have to move together. The speed constraint is not
// part of the group and stays with its leg.
void CopyAltitudeGroup(FlightPlanLeg* to, const FlightPlanLeg* from) {
  to->altState = from->altState;
  to->altitude = from->altitude;
  to->altitude2 = from->altitude2;
  to->altConstraintType = from->altConstraintType;
}

}  // namespace

CDEPARR* DepArr(CSFMFMC& fmc) { return fmc.pageManager.Find<CDEPARR>(); }

// The second character of the runway name is replaced and the rest kept, so "RW09L" keeps its "R"
// and its "09L". SetExtensionPoint and RemoveExtensionPoint both build the name here, which is how
// the second finds the leg the first made.
void ExtensionName(const char* runwayName, char* out, size_t size) {
  if (!out || !size) return;
  TextCopy(out, size, runwayName ? std::string_view(runwayName) : std::string_view());
  if (std::strlen(out) > 1) out[1] = kExtensionLetter;
}

// The sum is brought into the range from 0 up to but not including 360: 370 becomes 10, and -5
// becomes 355.
float ExtensionCourse(float runwayCourse, float magVar) {
  float c = runwayCourse + kExtensionAngle + magVar;
  while (c >= 360.0f) c -= 360.0f;
  while (c < 0.0f) c += 360.0f;
  return c;
}

// --- pure rules ---

bool CDEPARR::MatchRunway(const char* a, const char* b) {
  // Empty names are refused first because the code below reads the last character of both.
  if (!a || !b || !*a || !*b) return false;
  const size_t la = std::strlen(a), lb = std::strlen(b);
  size_t suffix = 1;
  // Only a's side letter widens the comparison. "09L" matches "RW09L" and also "RW09B", where B
  // stands for either side, but not "RW09R". The arguments are therefore not interchangeable: the
  // actual runway or approach goes first and the transition or approach name it is tested against
  // goes second.
  if (IsSideLetter(a[la - 1])) {
    if (b[lb - 1] != 'B' && b[lb - 1] != a[la - 1]) return false;
    suffix = 2;
  }
  // Both names need two digits in front of the suffix, or the indexes below would run off the
  // start.
  if (la < suffix + 1 || lb < suffix + 1) return false;
  // Comparing from the end lets prefixes differ: "09L" against "I09L" compares '9' with '9' and
  // then '0' with '0'. Without a side letter in a, "09" against "RW09L" compares '9' with 'L' and
  // fails.
  return a[la - suffix] == b[lb - suffix] && a[la - suffix - 1] == b[lb - suffix - 1];
}

// The number is read from the last two characters after a side letter or B is dropped: "I09L"
// gives 9 and "I27" gives 27. Reading stops at the first character that is not a digit, so a name
// without a number there gives 0 and sorts first.
int CDEPARR::ApproachRunwayNumber(const char* name) {
  if (!name) return 0;
  size_t n = std::strlen(name);
  if (n < 2) return 0;
  if (IsSideLetter(name[n - 1]) || name[n - 1] == 'B') --n;
  const size_t from = n >= 2 ? n - 2 : 0;
  int value = 0;
  for (size_t i = from; i < n && name[i] >= '0' && name[i] <= '9'; ++i) value = value * 10 + (name[i] - '0');
  return value;
}

bool CDEPARR::IsAllRunways(const char* name) { return name && std::strcmp(name, kAllRunwaysName) == 0; }
bool CDEPARR::IsCommonPart(const char* name) { return name && std::strcmp(name, kCommonPartName) == 0; }

// --- lists ---

bool CDEPARR::ProcedureServesRunway(const PageContext& c, const NdbAirport* airport, const NdbProcedure* sid,
                                    const char* runwayName) {
  // The answer is read from the page's shared runway list, so asking the question replaces
  // whatever that list held. The runway's name must then be equal in full, side letter included.
  ListDepartureRunways(c, airport, sid);
  const CduPageState* s = &c.state;
  if (!runwayName) return false;
  for (int i = 0; i < s->runwayList.count; ++i) {
    const NdbRunway* r = NdbDatabase.Get(s->runwayList.entries[i]);
    if (r && Name(r->name) == runwayName) return true;
  }
  return false;
}

void CDEPARR::ListDepartureRunways(const PageContext& c, const NdbAirport* airport, const NdbProcedure* sid) {
  CduPageState* s = &c.state;
  Empty(s->runwayList);
  const NdbRunway* runways = airport ? NdbDatabase.Get(airport->runways, airport->runwayCount) : nullptr;
  if (!runways) return;
  const NdbTransition* t = TransitionsOf(sid);
  // Without a SID, or with one whose first transition is for all runways, there is nothing to
  // filter by and every runway of the airport is offered.
  if (!t || IsAllRunways(Name(t[0].name).c_str())) {
    for (uint32_t r = 0; r < airport->runwayCount; ++r) Append(s->runwayList, &runways[r]);
    return;
  }
  for (uint32_t i = 0; i < sid->transitionCount; ++i) {
    // Only these transition types are tied to a runway here; the en-route ones, listed by
    // ListSidTransitions, are named differently and would give false matches.
    if (!In(t[i].type, "1245")) continue;
    for (uint32_t r = 0; r < airport->runwayCount; ++r)
      if (MatchRunway(Name(runways[r].name).c_str(), Name(t[i].name).c_str()))
        Append(s->runwayList, &runways[r]);
  }
}

void CDEPARR::ListArrivalRunways(const PageContext& c, const NdbAirport* airport, const NdbProcedure* star) {
  CduPageState* s = &c.state;
  Empty(s->runwayList);
  const NdbRunway* runways = airport ? NdbDatabase.Get(airport->runways, airport->runwayCount) : nullptr;
  if (!runways) return;
  const NdbTransition* t = TransitionsOf(star);
  bool all = !t;
  // One transition for all runways, at any position, is enough to open the whole airport, even if
  // others name single runways.
  for (uint32_t i = 0; t && i < star->transitionCount; ++i)
    all = all || IsAllRunways(Name(t[i].name).c_str());
  if (all) {
    for (uint32_t r = 0; r < airport->runwayCount; ++r) Append(s->runwayList, &runways[r]);
    return;
  }
  // This loop is reached only when t is set, because a STAR without transitions has already made
  // all true.
  for (uint32_t i = 0; i < star->transitionCount; ++i) {
    if (!In(t[i].type, "2369")) continue;
    for (uint32_t r = 0; r < airport->runwayCount; ++r)
      if (MatchRunway(Name(runways[r].name).c_str(), Name(t[i].name).c_str()))
        Append(s->runwayList, &runways[r]);
  }
}

namespace {

// Procedures of an array that serve the designator (all without one).
void ListServing(CduPageList<NdbProcedure>& list, const NdbProcedure* procedures, uint32_t count,
                 const char* designator) {
  for (uint32_t p = 0; procedures && p < count; ++p) {
    bool serves = !designator;
    const NdbTransition* t = TransitionsOf(&procedures[p]);
    for (uint32_t i = 0; !serves && t && i < procedures[p].transitionCount; ++i) {
      const std::string name = Name(t[i].name);
      serves = CDEPARR::IsAllRunways(name.c_str()) || CDEPARR::MatchRunway(designator, name.c_str());
    }
    if (serves) Append(list, &procedures[p]);
  }
}

}  // namespace

void CDEPARR::ListDepartures(const PageContext& c, const NdbAirport* airport, const NdbRunway* runway) {
  CduPageState* s = &c.state;
  Empty(s->procedureList);
  if (!airport) return;
  // The name is kept in a local string because the pointer handed to ListServing has to stay valid
  // for the whole call. A null designator, not an empty one, is what asks for all departures.
  const std::string name = runway ? Name(runway->name) : std::string();
  ListServing(s->procedureList, NdbDatabase.Get(airport->departures, airport->departureCount),
              airport->departureCount, runway ? name.c_str() : nullptr);
}

void CDEPARR::ListArrivals(const PageContext& c, const NdbAirport* airport, const NdbRunway* runway,
                           const NdbProcedure* approach) {
  CduPageState* s = &c.state;
  Empty(s->procedureList);
  if (!airport) return;
  // A runway takes precedence over an approach. An approach name can serve as the designator
  // because MatchRunway looks only at its end: "I09L" selects the STARs that serve 09L.
  const std::string name = runway ? Name(runway->name) : approach ? Name(approach->name) : std::string();
  ListServing(s->procedureList, NdbDatabase.Get(airport->arrivals, airport->arrivalCount),
              airport->arrivalCount, runway || approach ? name.c_str() : nullptr);
}

void CDEPARR::ListApproaches(const PageContext& c, const NdbAirport* airport, const NdbRunway* runway) {
  CduPageState* s = &c.state;
  CduPageList<NdbProcedure>& list = s->approachList;
  Empty(list);
  if (!airport) return;
  const NdbProcedure* approaches = NdbDatabase.Get(airport->approaches, airport->approachCount);
  const std::string runwayName = runway ? Name(runway->name) : std::string();
  for (uint32_t p = 0; approaches && p < airport->approachCount; ++p) {
    const std::string name = Name(approaches[p].name);
    // Approaches are matched by their own name, not by their transitions as SIDs and STARs are.
    if (!runway || IsAllRunways(name.c_str()) || MatchRunway(runwayName.c_str(), name.c_str()))
      Append(list, &approaches[p]);
  }
  // The references are resolved to pointers for sorting and turned back afterwards, since the
  // comparison needs the records themselves. The order replaces the database order in the same
  // list, so line keys must be bound after this call.
  const bool byName = c.fmc.options.ApproachSortByName();
  const NdbProcedure* sorted[kCduPageListSize] = {};
  for (int i = 0; i < list.count; ++i) sorted[i] = NdbDatabase.Get(list.entries[i]);
  SortApproaches(sorted, list.count, byName, approachDisplayName);
  for (int i = 0; i < list.count; ++i) list.entries[i] = RefOf(sorted[i]);
}

// Sorts ascending, either by text or by runway number. By number, 09L and 09R compare equal
// because the side letter is ignored. By text, the names compared are those shown on the page if
// displayName is given, otherwise the database names. A null entry ends the sort early.
void CDEPARR::SortApproaches(const NdbProcedure** list, int count, bool byName, ApproachNameFn displayName) {
  auto key = [&](const NdbProcedure* p, char* out, size_t size) {
    if (displayName)
      displayName(p, out, size);
    else
      TextCopy(out, size, TextView(p->name));
  };
  auto greater = [&](const NdbProcedure* a, const NdbProcedure* b) {
    if (byName) {
      char ka[32] = {}, kb[32] = {};
      key(a, ka, sizeof ka);
      key(b, kb, sizeof kb);
      return std::strcmp(ka, kb) > 0;
    }
    return ApproachRunwayNumber(Name(a->name).c_str()) > ApproachRunwayNumber(Name(b->name).c_str());
  };
  // An exchange sort: equal keys keep no particular order, as the list always had.
  for (int i = 0; i + 1 < count && list[i]; ++i)
    for (int j = i + 1; j < count && list[j]; ++j)
      if (greater(list[i], list[j])) std::swap(list[i], list[j]);
}

namespace {

// Keeps the transitions whose type is one of the characters in types, in database order. A null
// procedure leaves the list empty.
void ListTransitions(CduPageList<NdbTransition>& list, const NdbProcedure* procedure, const char* types) {
  Empty(list);
  const NdbTransition* t = TransitionsOf(procedure);
  for (uint32_t i = 0; t && i < procedure->transitionCount; ++i)
    if (In(t[i].type, types)) Append(list, &t[i]);
}

}  // namespace

void CDEPARR::ListSidTransitions(const PageContext& c, const NdbProcedure* sid) {
  ListTransitions(c.state.transitionList, sid, "36");
}

void CDEPARR::ListStarTransitions(const PageContext& c, const NdbProcedure* star) {
  ListTransitions(c.state.transitionList, star, "147");
}

// These go into a list of their own, so the STAR transitions in transitionList stay available
// beside them.
void CDEPARR::ListApproachTransitions(const PageContext& c, const NdbProcedure* approach) {
  ListTransitions(c.state.approachTransitionList, approach, "A");
}

// --- plans ---

bool CDEPARR::IsRoute(const PageContext& c, const FlightPlan* plan) const {
  // Compares addresses, so a copy of a route does not count as one. The Build methods join the new
  // procedure to the old route only for these two plans.
  return plan == &c.fmc.planSet.plans[1] || plan == &c.fmc.planSet.plans[2];
}

// Replaces the plan's departure with the current selection. The old legs are cleared, the new
// parts inserted, the head set to the runway and the plan's references updated; a route is then
// joined where both repeat the same fixes. Nothing is changed if the airport cannot be resolved.
void CDEPARR::BuildDeparture(const PageContext& c, FlightPlan* plan, bool keepTransition) {
  CduPageState* s = &c.state;
  if (!plan || !NdbDatabase.Get(s->depArrAirport)) return;
  CFPLMGR& mgr = c.fmc.planManager;
  const NdbProcedure* sid = NdbDatabase.Get(selection.sid);
  const NdbRunway* runway = NdbDatabase.Get(selection.departureRunway);
  const std::string runwayName = runway ? Name(runway->name) : std::string();

  // 1. The parts.
  const NdbTransition* runwayPart = nullptr;
  const NdbTransition* commonPart = nullptr;
  const NdbTransition* t = TransitionsOf(sid);
  for (uint32_t i = 0; t && i < sid->transitionCount; ++i) {
    const std::string name = Name(t[i].name);
    const bool matches = runway && MatchRunway(runwayName.c_str(), name.c_str());
    // The first fitting transition wins for each part. The runway part needs a chosen runway; the
    // common part can also be found without one, by its common or all-runways name.
    if (!runwayPart && runway && In(t[i].type, "14") && matches) runwayPart = &t[i];
    if (!commonPart && In(t[i].type, "25") &&
        (IsCommonPart(name.c_str()) || IsAllRunways(name.c_str()) || matches))
      commonPart = &t[i];
  }
  // A transition left over in the selection is ignored when there is no SID to own it.
  const NdbTransition* enroutePart = sid ? NdbDatabase.Get(selection.sidTransition) : nullptr;

  // 2. Clear the old departure, keeping an unchanged en-route transition.
  const bool kept = keepTransition && enroutePart && plan->depEnrouteTransition == selection.sidTransition;
  if (kept) {
    // The reference is hidden while ClearDeparture runs, so that it does not see the transition as
    // part of what it clears, and is put back afterwards. The legs are then not inserted again
    // below.
    plan->depEnrouteTransition = {};
    mgr.ClearDeparture(plan);
    plan->depEnrouteTransition = selection.sidTransition;
  } else {
    mgr.ClearDeparture(plan);
  }

  // 3. The old route's first leg.
  FlightPlanLeg* head = mgr.Head(plan);
  if (!head) return;
  // This has to be read after the clearing and before the insertions: at this point the leg after
  // the head belongs to what was kept, and JoinDeparture needs it to tell the old route from the
  // new departure.
  FlightPlanLeg* oldFirst = mgr.Next(head);
  if (oldFirst && oldFirst->kind == kLegGap) oldFirst = mgr.Next(oldFirst);

  // 4-5. The runway and the parts, en-route transition first.
  plan->depRunway = selection.departureRunway;
  // The parts go in opposite to the order in which they are flown, which is runway, common,
  // en-route. Changing the order of these calls would change the order of the legs.
  if (enroutePart && !kept) mgr.InsertProcedure(plan, enroutePart, kViaDeparture);
  if (commonPart) mgr.InsertProcedure(plan, commonPart, kViaDeparture);
  if (runwayPart) mgr.InsertProcedure(plan, runwayPart, kViaDeparture);

  // 6. The head names the runway (or, without one, the origin).
  if (runway) {
    head->fix = mgr.FixRef(runway);
    head->fixKind = kNdbRunway;
    head->via = {};
    head->viaKind = kViaNone;
    head->procLeg = {};
    const NdbProcLeg* q = CFPLMGR::ProcLegOf(mgr.Next(head));
    // When the first procedure leg itself starts at its fix, the head gets path type 0; otherwise
    // the head is the starting point.
    head->pathType = (runwayPart || commonPart) && q && q->pathCode == kPathRoutePoint ? 0 : kPathRoutePoint;
  } else if (head->fixKind == kNdbRunway) {
    if (const NdbAirport* origin = NdbDatabase.Get(plan->origin)) {
      head->fix = mgr.FixRef(origin);
      head->fixKind = kNdbAirport;
      head->pathType = kPathRoutePoint;
    }
  }

  // 7. The plan's selections.
  plan->departure = selection.sid;
  // Parts that were not found are stored as null references, so no part of an earlier SID survives
  // here.
  plan->depRunwayTransition = RefOf(runwayPart);
  plan->depCommonRoute = RefOf(commonPart);
  plan->depEnrouteTransition = RefOf(enroutePart);

  // 8. A first leg that starts at its fix is flown from there.
  if (FlightPlanLeg* first = mgr.Next(head)) {
    const NdbProcLeg* q = CFPLMGR::ProcLegOf(first);
    if (q && (q->pathCode == kPathRoutePoint || q->pathCode == kPathCourse)) {
      first->kind = kLegDirect;
      first->pathType = kPathRoutePoint;
    }
  }

  // 9-10.
  if (IsRoute(c, plan)) JoinDeparture(c, plan, oldFirst);
  mgr.TidyDiscontinuities(plan);
  mgr.Recount(plan);
  plan->routeChange = 255;
  if (plan->status == 1) plan->status = 2;
}

// Looks for the longest run of fixes that ends the departure and begins the old route. With a
// departure A B C and an old route B C D, leg A does not match and old stays at B; B matches and
// old moves to C; the walk ends with leg and old both at C, and the route continues to D without
// repeating B and C.
void CDEPARR::JoinDeparture(const PageContext& c, FlightPlan* plan, FlightPlanLeg* oldFirst) {
  CFPLMGR& mgr = c.fmc.planManager;
  FlightPlanLeg* leg = mgr.Next(mgr.Head(plan));
  if (!leg || (leg->viaKind != kViaDeparture && leg->kind != kLegGap)) return;
  // Walk to the departure's last leg; the pointer follows the old route's
  // first fixes as far as the departure repeats them.
  FlightPlanLeg* old = oldFirst;
  for (size_t n = 0; n < kFplWalkLimit; ++n) {
    FlightPlanLeg* next = mgr.Next(leg);
    if (!next || next->viaKind != kViaDeparture) break;
    // A mismatch restarts the comparison at oldFirst, since only an unbroken run up to the
    // departure's last leg counts.
    old = old && mgr.SameFix(leg, old) ? mgr.Next(old) : oldFirst;
    leg = next;
  }
  // old can be the same leg as leg when the kept en-route transition is itself the start of the
  // old route; there is then nothing to join.
  if (!old || old == leg || !mgr.FixOf(leg) || !mgr.FixOf(old) || !mgr.SameFix(leg, old)) return;
  // Constraints the pilot had on the repeated fixes carry over.
  FlightPlanLeg* o = old;
  // Both pointers step back together from the join, in the example from C to B, and stop after
  // oldFirst. A constraint already set on the new leg is not overwritten.
  for (FlightPlanLeg* nw = leg; o && nw && mgr.FixOf(o) && mgr.SameFix(o, nw);
       o = mgr.Prev(o), nw = mgr.Prev(nw)) {
    if (o->altState == 1 && nw->altState != 1) CopyAltitudeGroup(nw, o);
    if (o == oldFirst) break;
  }
  mgr.JoinLegs(plan, mgr.Next(leg), old);
}

// Replaces the plan's arrival with the current selection, for the destination airport only.
// changeKind tells which choice changed and so which of the old legs may stay. As in
// BuildDeparture, the order is clear, find the end of the old route, insert, then join.
void CDEPARR::BuildArrival(const PageContext& c, FlightPlan* plan, int changeKind) {
  CduPageState* s = &c.state;
  if (!plan || s->depArrAirport.IsNull() || s->depArrAirport.value != plan->destination.value) return;
  const NdbAirport* airport = NdbDatabase.Get(s->depArrAirport);
  if (!airport) return;
  CFPLMGR& mgr = c.fmc.planManager;
  plan->arrivalAirport = plan->destination;

  const NdbProcedure* star = NdbDatabase.Get(selection.star);
  const NdbProcedure* approach = NdbDatabase.Get(selection.approach);
  const NdbRunway* arrivalRunway = NdbDatabase.Get(selection.arrivalRunway);
  const std::string approachName = approach ? Name(approach->name) : std::string();
  const std::string runwayName = arrivalRunway ? Name(arrivalRunway->name) : std::string();

  // 2. The parts.
  const NdbRunway* approachRunway = nullptr;
  // The runway comes from the approach's name, not from the runway selection. It stays null if the
  // name ends in no runway of this airport, and the plan then has an approach without an arrival
  // runway.
  if (approach) {
    const NdbRunway* runways = NdbDatabase.Get(airport->runways, airport->runwayCount);
    for (uint32_t r = 0; runways && r < airport->runwayCount && !approachRunway; ++r)
      if (MatchRunway(Name(runways[r].name).c_str(), approachName.c_str())) approachRunway = &runways[r];
  }
  const NdbTransition* starCommon = nullptr;
  const NdbTransition* starRunwayPart = nullptr;
  const NdbTransition* t = TransitionsOf(star);
  for (uint32_t i = 0; t && i < star->transitionCount; ++i) {
    const std::string name = Name(t[i].name);
    if (!starCommon && In(t[i].type, "258") &&
        (IsAllRunways(name.c_str()) || IsCommonPart(name.c_str()) ||
         (arrivalRunway && MatchRunway(runwayName.c_str(), name.c_str())) ||
         (approach && MatchRunway(approachName.c_str(), name.c_str()))))
      starCommon = &t[i];
    // The STAR's runway part is used only without an approach, because an approach leads to the
    // runway itself.
    if (!starRunwayPart && arrivalRunway && !approach && In(t[i].type, "369") &&
        MatchRunway(runwayName.c_str(), name.c_str()))
      starRunwayPart = &t[i];
  }
  const NdbTransition* approachCommon = nullptr;
  const NdbTransition* a = TransitionsOf(approach);
  for (uint32_t i = 0; a && i < approach->transitionCount && !approachCommon; ++i) {
    const std::string name = Name(a[i].name);
    // The approach's own part may also carry the approach's name.
    if (a[i].type != 'A' &&
        (IsCommonPart(name.c_str()) || IsAllRunways(name.c_str()) || name == approachName))
      approachCommon = &a[i];
  }
  const NdbTransition* starTransition = NdbDatabase.Get(selection.starTransition);
  const NdbTransition* approachTransition = NdbDatabase.Get(selection.approachTransition);

  // 3. Clear the old arrival, keeping what stays the same.
  const bool runwayOrApproach = changeKind == kArrivalChangeRunway || changeKind == kArrivalChangeApproach;
  // The STAR stays in the plan only if the change was to the runway or approach and both the STAR
  // and its transition are the ones already flown. A new transition alone is enough to rebuild it.
  const bool keepStar = runwayOrApproach && star && plan->arrival == selection.star &&
                        plan->arrivalEnrouteTransition == selection.starTransition;
  const bool keepApproachTransition = changeKind == kArrivalChangeStar && approachTransition &&
                                      plan->approachTransition == selection.approachTransition;
  if (keepStar) {
    // The plan's STAR references are hidden from ClearArrival and restored afterwards, in the way
    // BuildDeparture keeps its transition. The common route is stored anew because the runway or
    // approach may select a different part.
    const Ref32<NdbTransition> enroute = plan->arrivalEnrouteTransition;
    plan->arrival = {};
    plan->arrivalEnrouteTransition = {};
    plan->arrivalCommonRoute = {};
    mgr.ClearArrival(plan);
    plan->arrival = selection.star;
    plan->arrivalEnrouteTransition = enroute;
    plan->arrivalCommonRoute = RefOf(starCommon);
  } else if (keepApproachTransition) {
    plan->approachTransition = {};
    mgr.ClearArrival(plan);
    plan->approachTransition = selection.approachTransition;
  } else {
    mgr.ClearArrival(plan);
  }

  // 4. The old route's last leg.
  FlightPlanLeg* end = mgr.FindEndLeg(plan);
  FlightPlanLeg* oldLast = mgr.Prev(end);
  if (oldLast && oldLast->kind == kLegGap) oldLast = mgr.Prev(oldLast);

  // 5-7.
  if (approach) {
    plan->arrivalRunway = RefOf(approachRunway);
  } else if (arrivalRunway) {
    plan->arrivalRunway = selection.arrivalRunway;
    plan->arrivalRunwayFix = selection.arrivalRunway;
    // Only this case adds a runway leg directly; with an approach, the approach's own legs are
    // relied on to reach it.
    mgr.AddDestinationRunway(plan, arrivalRunway);
  } else {
    plan->arrivalRunway = {};
  }
  plan->arrivalChanged = 1;
  plan->arrival = selection.star;
  plan->arrivalRunwayFix = selection.arrivalRunway;
  plan->approach = selection.approach;

  // 8. The parts, each stored as it goes in.
  if (starRunwayPart) {
    plan->arrivalRunwayTransition = RefOf(starRunwayPart);
    mgr.InsertProcedure(plan, starRunwayPart, kViaArrival);
  }
  if (approachCommon) {
    plan->approachFinal = RefOf(approachCommon);
    mgr.InsertProcedure(plan, approachCommon, kViaApproach);
  }
  if (approachTransition && !keepApproachTransition) {
    plan->approachTransition = RefOf(approachTransition);
    mgr.InsertProcedure(plan, approachTransition, kViaApproachTransition);
  }
  if (starCommon && !keepStar) {
    plan->arrivalCommonRoute = RefOf(starCommon);
    mgr.InsertProcedure(plan, starCommon, kViaArrival);
  }
  if (starTransition && !keepStar) {
    plan->arrivalEnrouteTransition = RefOf(starTransition);
    mgr.InsertProcedure(plan, starTransition, kViaArrival);
  }

  // 9-10.
  if (IsRoute(c, plan)) JoinArrival(c, plan, oldLast);
  mgr.TidyDiscontinuities(plan);
  mgr.Recount(plan);
  if (plan->status == 1) plan->status = 2;
  plan->routeChange = 255;
}

// The counterpart of JoinDeparture, walking from the end. With an old route A B C followed
// directly by an arrival B C D, D does not match and old stays at C; C matches and old moves back
// to B; the walk stops at the arrival's B, which matches, so the route is joined there.
void CDEPARR::JoinArrival(const PageContext& c, FlightPlan* plan, FlightPlanLeg* oldLast) {
  CFPLMGR& mgr = c.fmc.planManager;
  FlightPlanLeg* leg = mgr.Prev(mgr.FindEndLeg(plan));
  if (!IsArrivalLeg(leg) || leg->kind == kLegHead) return;
  // Walk back to the arrival's first leg; the pointer follows the old
  // route's last fixes as far as the arrival repeats them.
  FlightPlanLeg* old = oldLast;
  for (size_t n = 0; n < kFplWalkLimit; ++n) {
    FlightPlanLeg* prev = mgr.Prev(leg);
    if (!prev || prev->kind == kLegHead || !IsArrivalLeg(prev)) break;
    // A gap directly after the old route's last leg marks the border; walking on would compare the
    // old route with itself.
    if (leg->kind == kLegGap && prev == oldLast) break;
    old = old && mgr.SameFix(leg, old) ? mgr.Prev(old) : oldLast;
    leg = prev;
  }
  FlightPlanLeg* first = leg;
  if (!old || old == first || !mgr.FixOf(first) || !mgr.FixOf(old) || !mgr.SameFix(first, old)) return;
  FlightPlanLeg* head = mgr.Head(plan);
  FlightPlanLeg* joinOld = old;
  FlightPlanLeg* joinNew = first;
  FlightPlanLeg* o = old;
  FlightPlanLeg* nw = first;
  // From the join, the repeated fixes are visited forward in pairs. o stops at first, where the
  // old route runs into the arrival. The count guards against a chain that does not end.
  for (size_t n = 0; o && nw && o != first && mgr.FixOf(o) && mgr.SameFix(o, nw) && n < kFplWalkLimit; ++n) {
    // The head and the leg after it are not replaced by the arrival's copies, so the join moves
    // one fix further on for each such pair.
    if (o == head || o == mgr.Next(head)) {
      // The leg flown now keeps its place; the arrival's constraint moves onto it.
      if (o != head && nw->altState == 1) CopyAltitudeGroup(o, nw);
      if (mgr.Next(o) && mgr.Next(nw)) {
        joinOld = mgr.Next(joinOld);
        joinNew = mgr.Next(joinNew);
      }
    } else if (o->altState == 1 && nw->altState != 1) {
      CopyAltitudeGroup(nw, o);
    }
    o = mgr.Next(o);
    nw = mgr.Next(nw);
  }
  FlightPlanLeg* before = mgr.Prev(joinNew);
  const NdbProcLeg* qb = CFPLMGR::ProcLegOf(before);
  const NdbProcLeg* qf = CFPLMGR::ProcLegOf(joinNew);
  // Three cases choose which legs meet. A turn leg just before the join is left outside the range
  // passed on. If the arrival's join leg only marks a starting point, the old leg is kept in its
  // place. Otherwise the arrival's leg stays.
  if (qb && qb->pathCode == kPathTurn9 && mgr.Prev(before))
    mgr.JoinLegs(plan, joinOld, mgr.Prev(before));
  else if (qf && qf->pathCode == kPathRoutePoint)
    mgr.JoinLegs(plan, mgr.Next(joinOld), joinNew);
  else
    mgr.JoinLegs(plan, joinOld, before);
}

// Changes the runway under the plan's present SID. A runway the SID does not serve is refused with
// plan and selection untouched; without a SID any runway is accepted. The selection is loaded from
// the plan first, because BuildDeparture reads it and would otherwise write a pending choice.
bool CDEPARR::SetDepartureRunway(const PageContext& c, FlightPlan* plan, const NdbRunway* runway) {
  CduPageState* s = &c.state;
  if (!plan || !runway) return false;
  const NdbProcedure* sid = NdbDatabase.Get(plan->departure);
  if (sid && !ProcedureServesRunway(c, NdbDatabase.Get(plan->origin), sid, Name(runway->name).c_str()))
    return false;
  s->depArrAirport = plan->origin;
  selection.sid = plan->departure;
  selection.sidTransition = plan->depEnrouteTransition;
  selection.departureRunway = RefOf(runway);
  BuildDeparture(c, plan, true);
  return true;
}

// Puts a waypoint at the given distance on the extension course from the runway, before the runway
// leg, or moves the one already there. Works only if the plan's last leg before the end is a
// runway.
bool CDEPARR::SetExtensionPoint(const PageContext& c, FlightPlan* plan, float distance) {
  if (!plan) return false;
  CFPLMGR& mgr = c.fmc.planManager;
  FlightPlanLeg* end = mgr.FindEndLeg(plan);
  FlightPlanLeg* runwayLeg = mgr.Prev(end);
  const NdbRecord* fix = mgr.FixOf(runwayLeg);
  // The leg's kind and the record's kind are both tested, since the cast below depends on the
  // record really being a runway.
  if (!fix || runwayLeg->fixKind != kNdbRunway || fix->kind != kNdbRunway) return false;
  const auto* runway = reinterpret_cast<const NdbRunway*>(fix);
  char name[8];
  ExtensionName(runway->name, name, sizeof name);

  // One place whether the waypoint is made or moved.
  float lat = runway->latitude, lon = runway->longitude;
  AVMgcMoveF(ExtensionCourse(runway->course, NDBmagVar(runway->latitude, runway->longitude)), distance, &lat,
             &lon);

  // An extension point made earlier stands two legs before the runway, with its gap between.
  // Finding it by name and moving it avoids a second waypoint and a second slot.
  FlightPlanLeg* twoBefore = mgr.Prev(mgr.Prev(runwayLeg));
  const NdbRecord* existing = mgr.FixOf(twoBefore);
  if (!plan->arrivalRunway.IsNull() && existing && TextView(existing->ident) == std::string_view(name) &&
      mgr.IsPilotWaypoint(existing)) {
    PilotWaypoint* w = mgr.PilotWaypointAt(mgr.PilotWaypointSlot(existing));
    w->latitude = lat;
    w->longitude = lon;
    plan->routeChange = 255;
    return true;
  }

  PilotWaypoint* w = mgr.AllocPilotWaypoint('E');
  if (!w) return false;
  w->latitude = lat;
  w->longitude = lon;
  TextCopy(w->ident, std::string_view(name));
  FlightPlanLeg* leg = mgr.InsertLegBefore(runwayLeg);
  // Both legs go in directly before the runway, so the second lands after the first: waypoint,
  // gap, runway.
  FlightPlanLeg* gap = leg ? mgr.InsertLegBefore(runwayLeg) : nullptr;
  if (!leg || !gap) {
    // If the plan has room for only one leg, it is taken out again and the waypoint slot released,
    // so a failure leaves the route as it was.
    if (leg) mgr.DeleteLeg(plan, leg);
    mgr.FreePilotWaypoint(w);
    c.cdu.PostFmcMessage(kMsgRouteFull);
    return false;
  }
  leg->kind = kLegDirect;
  leg->fix = mgr.FixRef(w);
  leg->fixKind = 'E';
  gap->kind = kLegGap;
  mgr.Recount(plan);
  if (plan->status == 1) plan->status = 2;
  plan->routeChange = 255;
  mgr.TidyDiscontinuities(plan);
  return true;
}

// The name is rebuilt from plan->arrivalRunway, so this has to run before that field is changed or
// cleared. No leg of that name means nothing to do.
void CDEPARR::RemoveExtensionPoint(const PageContext& c, FlightPlan* plan) {
  if (!plan || plan->arrivalRunway.IsNull()) return;
  const NdbRunway* runway = NdbDatabase.Get(plan->arrivalRunway);
  if (!runway) return;
  CFPLMGR& mgr = c.fmc.planManager;
  char name[8];
  ExtensionName(runway->name, name, sizeof name);
  if (FlightPlanLeg* leg = mgr.FindLegByName(mgr.Next(mgr.Head(plan)), name)) mgr.DeleteLeg(plan, leg);
}

// Turns the arrival's legs into plain direct legs and keeps their fixes in the route. The
// procedure references go first, then each leg's link. Legs of other procedures are passed over.
void CDEPARR::UnlinkArrival(const PageContext& c, FlightPlan* plan) {
  if (!plan) return;
  CFPLMGR& mgr = c.fmc.planManager;
  CFPLMGR::ForgetArrival(plan);
  size_t n = 0;
  for (FlightPlanLeg* l = mgr.Head(plan); l && l->kind != kLegEnd && n < kFplWalkLimit;
       l = mgr.Next(l), ++n) {
    const bool arrival = l->viaKind == kViaArrival || l->viaKind == kViaApproach ||
                         l->viaKind == kViaApproachTransition || l->viaKind == kViaMissed;
    if (l->via.IsNull() || !arrival) continue;
    if (l->kind != kLegHead) l->kind = kLegDirect;
    l->via = {};
    l->viaKind = kViaNone;
    // A runway no longer at the end of an arrival loses its altitude and speed; other fixes keep
    // theirs.
    if (l->fixKind == kNdbRunway) {
      l->altState = 0;
      l->altitude = kFplNone10000;
      l->speedState = 0;
      l->speed = kFplNone999;
    }
  }
  plan->routeChange = 255;
}

// The sequence of calls is the layout, so one moved, added or left out would shift all that
// follow. The spare calls account for eight bytes in total (1+1+2+1+2+1). The hint letter goes
// with the record type: 'P' for procedures, 'q' for transitions, 'G' for runways.
int CDEPARR::Snap() {
  // The selections as record keys; the record's eight bytes have no value
  // here.
  auto link = [](auto& ref, int hint) { SNAPtransfer(static_cast<void*>(&ref), SNAP_LINK, hint); };
  DepArrSelection& s = selection;
  PageSnapSpare(SNAP_BYTES, 1);     // #7
  link(s.approach, 'P');            // #15
  PageSnapSpare(SNAP_BYTES, 1);     // #8
  link(s.approachTransition, 'q');  // #16
  PageSnapSpare(SNAP_BYTES, 2);     // #1, #3
  link(s.departureRunway, 'G');     // #10
  link(s.sid, 'P');                 // #9
  PageSnapSpare(SNAP_BYTES, 1);     // #2
  link(s.sidTransition, 'q');       // #11
  PageSnapSpare(SNAP_BYTES, 2);     // #4, #6
  link(s.arrivalRunway, 'G');       // #13
  link(s.star, 'P');                // #12
  PageSnapSpare(SNAP_BYTES, 1);     // #5
  link(s.starTransition, 'q');      // #14
  return 1;
}
