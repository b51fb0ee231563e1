// Whole-plan operations: set-up, copy, reverse, append, and the resets of
// predictions, results and leg marks.
#include <cstring>
#include <vector>

#include "fms/plan_operations.h"

namespace {

// Entry i is the empty value of results[i]. ResetPlanResults copies the table in one block, so a
// new result needs its empty value at the same position here; an entry left off the end would
// reset to 0, which reads as a real value.
constexpr float kResultsReset[kFplResults] = {
    -999,   -999, -999, -10000, -999,   -10000, -999,   -999,   -10000, -10000, -10000, -10000, -10000,
    -10000, -999, -999, -999,   -10000, -999,   -10000, -99999, -99999, -99999, -10000, -10000};

void ResetGroup(PredTotalsGroup& g) {
  g.value1 = kFplNone1;
  g.value2 = kFplNone1;
  g.count1 = kFplNoneInt;
  g.count2 = kFplNoneInt;
  g.value3 = kFplNone10000;
  g.value4 = kFplNone99999;
}

// Decides which prediction points CountLegPredictions counts towards a leg; points of other kinds
// may refer to the leg without being counted.
bool CountedKind(uint8_t kind) { return kind == 4 || kind == 5 || kind == 7 || kind == 8; }

}  // namespace

namespace {

// Index of a plan in the FMC's set, or -1.
int PlanIndex(const FlightPlanSet* set, const FlightPlan* plan) {
  // A plan is recognised by its address, not its contents, so a copy held outside the set gets -1
  // and has no route name.
  if (!set || !plan) return -1;
  for (size_t k = 0; k < kFplPlanCount; ++k)
    if (&set->plans[k] == plan) return static_cast<int>(k);
  return -1;
}

}  // namespace

// The names sit in a table parallel to the plans, not in the plan record. The pointer leads into
// that table, so a later SetRouteName on the same plan changes the text behind it.
const char* PlanOperations::RouteName(const FlightPlan* plan) const {
  const int k = PlanIndex(plans, plan);
  return k < 0 ? "" : routeNames[k];
}

void PlanOperations::SetRouteName(const FlightPlan* plan, const char* name) {
  const int k = PlanIndex(plans, plan);
  if (k < 0) return;
  // Clearing the slot first and copying at most one character less than its size keeps the text
  // terminated; a longer name is cut. The name must not point into this same slot, which is
  // already empty when the copy starts.
  std::memset(routeNames[k], 0, sizeof routeNames[k]);
  if (name) std::strncpy(routeNames[k], name, sizeof routeNames[k] - 1);
}

// Builds an empty plan without freeing the old legs: the record is zeroed, and the reference to
// them goes with it. A plan that already has a list must go through InitPlan. When the pool cannot
// supply both marker legs, the plan stays zeroed and has no head.
void PlanOperations::InitPlanRecord(FlightPlan* plan) {
  if (!plan) return;
  *plan = FlightPlan{};
  SetRouteName(plan, nullptr);
  FlightPlanLeg* head = AllocLeg();
  if (!head) return;
  FlightPlanLeg* end = InsertLegAfter(head);
  if (!end) {
    Zero(head);
    return;
  }
  head->kind = kLegHead;
  head->editFlags = 0;
  end->editFlags = 0;
  plan->head = RefOf(head);
  plan->legCountCache = 1;
  plan->lineCountCache = 1;
  plan->status = 0;
  ResetPredictions(plan);
  ResetPlanResults(plan);
  plan->arrivalValue1 = kFplNone10000;
  plan->arrivalValue2 = kFplNone999;
}

void PlanOperations::InitPlan(FlightPlan* plan) {
  if (!plan) return;
  // Has to come first, because InitPlanRecord wipes the head reference through which the old legs
  // are found.
  FreeLegChain(Head(plan));
  InitPlanRecord(plan);
}

// Gives the plan a fresh pair of marker legs but, unlike InitPlan, keeps its airports, route name,
// predictions and results. If the pool runs out, the plan is left without a head.
void PlanOperations::ResetLegList(FlightPlan* plan) {
  if (!plan) return;
  FreeLegChain(Head(plan));
  plan->head = {};
  FlightPlanLeg* head = AllocLeg();
  FlightPlanLeg* end = head ? InsertLegAfter(head) : nullptr;
  if (!end) {
    if (head) Zero(head);
    return;
  }
  head->kind = kLegHead;
  head->editFlags = 0;
  end->editFlags = 0;
  plan->head = RefOf(head);
  plan->legCountCache = 1;
  plan->lineCountCache = 1;
  plan->status = 0;
}

// Matches legs by position alone: the third leg of the source gives the third leg of dest. The
// result is null when the leg is not in the source or dest is shorter.
const FlightPlanLeg* PlanOperations::CounterpartLeg(const FlightPlan* source, const FlightPlan* dest,
                                                    const FlightPlanLeg* leg) const {
  const FlightPlanLeg* s = Head(source);
  const FlightPlanLeg* d = Head(dest);
  for (size_t n = 0; s && d && n < kFplWalkLimit; ++n, s = Next(s), d = Next(d)) {
    // Tested before the end check, so the source's end marker also finds its counterpart.
    if (s == leg) return d;
    if (s->kind == kLegEnd) break;
  }
  return nullptr;
}

// After a whole-record copy the entries still refer to the source's legs; this moves them to the
// legs at the same positions in dest, so dest's list must be complete by then.
void PlanOperations::RemapPredictionLegs(const FlightPlan* source, FlightPlan* dest) {
  auto remap = [&](Ref32<FlightPlanLeg>& ref) {
    const FlightPlanLeg* target = Leg(ref);
    ref = target ? RefOf(CounterpartLeg(source, dest, target)) : Ref32<FlightPlanLeg>{};
  };
  for (PlanPredictionEntry& e : dest->predictions) remap(e.leg);
  remap(dest->summary.targetLeg);
}

bool PlanOperations::MapPointLegs(const FlightPlan* source, const FlightPlan* dest,
                                  PlanPredictionEntry* points, size_t count) const {
  if (!source || !dest || (count && !points)) return false;
  // The same legs in the same order, to both end markers.
  const FlightPlanLeg* s = Head(source);
  const FlightPlanLeg* d = Head(dest);
  for (size_t n = 0;; ++n, s = Next(s), d = Next(d)) {
    if (!s || !d || n >= kFplWalkLimit) return false;
    // Only identity is compared: kind, fix and procedure leg. Lists that differ in other leg data
    // still count as the same route.
    if (s->kind != d->kind || s->fixKind != d->fixKind || !(s->fix == d->fix) || !(s->procLeg == d->procLeg))
      return false;
    if (s->kind == kLegEnd) break;
  }
  // Every point's counterpart first: the points change only when all have one.
  std::vector<const FlightPlanLeg*> mapped(count, nullptr);
  for (size_t k = 0; k < count; ++k) {
    const FlightPlanLeg* leg = Leg(points[k].leg);
    // A point without a leg is accepted and left alone, while a leg from outside the source fails
    // the whole call.
    if (leg && !(mapped[k] = CounterpartLeg(source, dest, leg))) return false;
  }
  for (size_t k = 0; k < count; ++k)
    if (mapped[k]) points[k].leg = RefOf(mapped[k]);
  return true;
}

bool PlanOperations::CopyPlan(const FlightPlan* source, FlightPlan* dest) {
  if (!source || !dest) return false;
  if (source == dest) return true;
  // Everything the copy needs must fit before anything of dest is touched.
  const size_t needed = ListLength(source) < 2 ? 2 : ListLength(source);
  // The legs dest holds now count as available because InitPlan returns them. With 5 free and 8 in
  // dest, a 12-leg source fits, while a 14-leg one is refused with dest unchanged.
  if (needed > FreeLegCount() + ListLength(dest)) return false;

  InitPlan(dest);
  FlightPlanLeg* head = Head(dest);
  FlightPlanLeg* end = Next(head);
  if (!head || !end) return false;
  // The record copy below overwrites dest->head with the source's reference. Without this saved
  // one both plans would share a single chain.
  const Ref32<FlightPlanLeg> headRef = dest->head;
  std::memcpy(dest, source, sizeof *dest);
  if (const FlightPlanLeg* sourceHead = Head(source)) std::memcpy(head, sourceHead, sizeof *head);
  dest->head = headRef;
  head->prev = {};
  head->next = RefOf(end);
  end->prev = headRef;
  end->next = {};

  const FlightPlanLeg* s = Next(Head(source));
  for (size_t n = 0; s && s->kind != kLegEnd && n < kFplWalkLimit; ++n, s = Next(s)) {
    FlightPlanLeg* leg = AllocLeg();
    if (!leg) return false;  // cannot happen: counted above
    // The copy brings the source's links along, so the leg must be linked into dest before
    // anything walks from it. Inserting each one in front of the end marker keeps the order.
    std::memcpy(leg, s, sizeof *leg);
    LinkBefore(leg, end);
  }
  dest->routeChange = dest->changeWord2 = dest->changeWord3 = dest->changeWord4 = 0;
  dest->mapChange1 = dest->mapChange2 = dest->mapChange3 = dest->mapChange4 = 0;
  dest->flags139 = dest->flags140 = dest->flags141 = 0;
  RemapPredictionLegs(source, dest);
  // The record copy does not reach the name, which is stored outside the plan.
  SetRouteName(dest, RouteName(source));
  return true;
}

// A source of head A, legs P, Q, C and destination C becomes head C, legs Q, P with destination A.
// The new destination is set only in the record and gets no leg. Source and dest must differ,
// since InitPlan frees dest's legs before the source is read.
bool PlanOperations::ReverseRoute(const FlightPlan* source, FlightPlan* dest) {
  if (!source || !dest || source == dest) return false;
  FlightPlanLeg* sourceHead = Head(source);
  // Legs to copy: from the leg before the end marker (or its predecessor
  // when it is the destination itself) back to the head, head excluded.
  const FlightPlanLeg* start = nullptr;
  if (FlightPlanLeg* end = FindEndLeg(source)) start = Prev(end);
  // The destination's own leg is skipped because that airport becomes the new head. If it was the
  // only leg, start lands on the head and nothing is copied.
  if (start && start->kind != kLegHead && start->fix == Ref32<NdbRecord>{source->destination.value} &&
      Prev(start))
    start = Prev(start);
  size_t copies = 0;
  for (const FlightPlanLeg* l = start; l && l != sourceHead && l->kind != kLegHead && copies < kFplWalkLimit;
       l = Prev(l))
    ++copies;
  // The 2 covers the new head and end markers, so two copied legs need room for four.
  if (copies + 2 > FreeLegCount() + ListLength(dest)) return false;

  const Ref32<NdbAirport> origin = source->destination;
  const Ref32<NdbAirport> destination = source->origin;
  InitPlan(dest);
  FlightPlanLeg* end = Next(Head(dest));
  if (!end) return false;
  dest->origin = origin;
  dest->destination = destination;
  FlightPlanLeg* head = Head(dest);
  head->fixKind = kNdbAirport;
  head->fix = Ref32<NdbRecord>{origin.value};

  // Walking backwards while inserting before the end marker is what reverses the order.
  const FlightPlanLeg* l = start;
  for (size_t n = 0; n < copies && l; ++n, l = Prev(l)) {
    FlightPlanLeg* leg = AllocLeg();
    if (!leg) return false;  // cannot happen: counted above
    std::memcpy(leg, l, sizeof *leg);
    LinkBefore(leg, end);
  }
  dest->legCountCache = CountLegs(dest);
  dest->lineCountCache = CountRouteLines(dest);
  return true;
}

// Inserts copies of the source's legs, without its two markers, in front of the given leg, or at
// the end when it is null. The airports, name and predictions of dest stay as they are.
bool PlanOperations::AppendRoute(const FlightPlan* source, FlightPlan* dest, FlightPlanLeg* before) {
  if (!source || !dest) return false;
  FlightPlanLeg* end = FindEndLeg(dest);
  if (!before) before = end;
  // Only in front of a leg of the destination after its head.
  if (!before || before == Head(dest) || (before != end && !ContainsLeg(dest, before))) return false;
  // The legs to copy are taken first: appended to itself, a plan gets its
  // copies among the legs being copied, and a copy is never copied again.
  const FlightPlanLeg* originals[kFplPoolLegs];
  size_t copies = 0;
  for (const FlightPlanLeg* l = Next(Head(source)); l && l->kind != kLegEnd && copies < kFplPoolLegs;
       l = Next(l))
    originals[copies++] = l;
  // Nothing of dest is freed here, so only the free legs count, and a refusal leaves dest
  // unchanged.
  if (copies > FreeLegCount()) return false;
  for (size_t n = 0; n < copies; ++n) {
    FlightPlanLeg* leg = AllocLeg();
    if (!leg) return false;  // cannot happen: counted above
    std::memcpy(leg, originals[n], sizeof *leg);
    LinkBefore(leg, before);
  }
  dest->legCountCache = CountLegs(dest);
  dest->lineCountCache = CountRouteLines(dest);
  return true;
}

// Sets each total to the "none" marker of its own field rather than to zero, since the markers
// differ from field to field.
void PlanOperations::ResetPredictions(FlightPlan* plan) {
  if (!plan) return;
  plan->predictionsValid = 0;
  for (PlanPredictionEntry& e : plan->predictions) ResetPredictionEntry(&e);
  PredTotals& t = plan->predTotals;
  ResetGroup(t.groupA);
  ResetGroup(t.groupB);
  t.valueB = kFplNone999;
  t.groupC1 = kFplNone1;
  t.groupC2 = kFplNone1;
  t.groupC3 = kFplNoneInt;
  t.groupC4 = kFplNoneInt;
  t.groupC5 = kFplNone10000;
  t.groupC6 = kFplNone10000;
  t.groupC7 = kFplNone99999;
  ResetGroup(t.groupD);
  t.totalAfterD = kFplNone99999;
  t.int1 = kFplNoneInt;
  t.int2 = kFplNoneInt;
  t.int3 = kFplNoneInt;
  t.bytes[0] = t.bytes[1] = 0;
}

void PlanOperations::ResetPlanResults(FlightPlan* plan) {
  if (!plan) return;
  PlanSummary& s = plan->summary;
  for (size_t i = 0; i < 4; ++i) s.windAltitudes[i] = kFplNone10000;
  s.value5 = kFplNone10000;
  s.value6 = kFplNone99999;
  s.targetCas = kFplNone999;
  s.targetMach = kFplNone999;
  s.targetLeg = {};
  plan->resultsValid = 0;
  std::memcpy(plan->results, kResultsReset, sizeof kResultsReset);
}

// The walk includes the head and end markers. The plan's own change marks are cleared with those
// of the legs.
void PlanOperations::ClearLegFlags(FlightPlan* plan) {
  if (!plan) return;
  size_t n = 0;
  for (FlightPlanLeg* l = Head(plan); l && n < kFplWalkLimit; l = Next(l), ++n) l->editFlags = 0;
  plan->changeFlags = 0;
  plan->word15 = 0;
  plan->arrivalChanged = 0;
}

void PlanOperations::ClearLegTargets(FlightPlan* plan) {
  if (!plan) return;
  size_t n = 0;
  for (FlightPlanLeg* l = Head(plan); l && n < kFplWalkLimit; l = Next(l), ++n) {
    // No target is kFplNone1, not 0.
    l->targetValue = kFplNone1;
    l->targetFlag = 0;
  }
  plan->word15 = 0;
  plan->arrivalChanged = 0;
}

void PlanOperations::ClearLegMarks(FlightPlan* plan) {
  if (!plan) return;
  size_t n = 0;
  for (FlightPlanLeg* l = Head(plan); l && n < kFplWalkLimit; l = Next(l), ++n) l->predictionRefs = 0;
}

// Each count is worked out afresh, so earlier marks need no clearing. A leg named by three entries
// of kinds 4, 7 and 2 gets 2.
void PlanOperations::CountLegPredictions(FlightPlan* plan) {
  if (!plan) return;
  size_t n = 0;
  for (FlightPlanLeg* l = Head(plan); l && n < kFplWalkLimit; l = Next(l), ++n) {
    const Ref32<FlightPlanLeg> ref = RefOf(l);
    uint8_t count = 0;
    for (const PlanPredictionEntry& e : plan->predictions) count += e.leg == ref && CountedKind(e.pointKind);
    l->predictionRefs = count;
  }
}

// Pairs the legs by position without comparing them, so both plans must already hold the same
// route. Does nothing unless the source's status is 1.
void PlanOperations::CopyLegPredictions(FlightPlan* dest, const FlightPlan* source) {
  if (!dest || !source || source->status != 1) return;
  const FlightPlanLeg* s = Head(source);
  FlightPlanLeg* d = Head(dest);
  for (size_t n = 0; s && d && d->kind != kLegEnd && n < kFplWalkLimit; ++n, s = Next(s), d = Next(d)) {
    // Copies the leg record from kLegPredictionPart to its end. Any field placed behind that
    // offset is overwritten, so links and fix data must stay in front of it.
    std::memcpy(reinterpret_cast<uint8_t*>(d) + kLegPredictionPart,
                reinterpret_cast<const uint8_t*>(s) + kLegPredictionPart,
                sizeof(FlightPlanLeg) - kLegPredictionPart);
  }
}
