// Building routes: a 50-fix airway entered on the route page (via, then
// exit), a SID with its runway, common and en-route transitions, and an
// approach with its transition, each into a route while the other plans
// hold 200 legs of the pool.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "build_paths.h"
#include "exec/fixed_text.h"
#include "fms/route_edit.h"
#include "ndb/finders.h"
#include "ndb/loader.h"
#include "ndb/store.h"
#include "ndb/store_builder.h"

namespace {

// A single Bench, built on first use by Shared() and reused by the three benchmarks, owns the plan
// set, the manager and the route editor. Each iteration rebuilds plan 1 through Route() with the
// timer paused and then times only the edit. The airway goes in through the editor, while the SID
// and the approach go straight to the manager's InsertProcedure, followed by TidyDiscontinuities.
// The constructor loads the database, so each benchmark takes Shared() before its first lookup.
struct Bench {
  std::unique_ptr<FlightPlanSet> set = std::make_unique<FlightPlanSet>();
  std::unique_ptr<CFPLMGR> mgr = std::make_unique<CFPLMGR>();
  RouteEditContext context;
  // Declared after mgr and context because members are initialised in declaration order and this
  // one is built from both.
  CROUTEEDIT edit{*mgr, context};
  const NdbAirway* airway = nullptr;

  Bench() {
    if (NDBload(TARVEN_SAMPLE_NDB) != 1) std::abort();
    mgr->InitTerm(1, 0.1, set.get());
    mgr->Init(kFplPoolLegs, kFplPlanCount);
    for (FlightPlan& p : set->plans) mgr->InitPlanRecord(&p);
    // Two other plans fill part of the pool, so every take scans past them.
    for (int k : {2, 3})
      for (int i = 0; i < 100; ++i) mgr->InsertLegBefore(mgr->FindEndLeg(&set->plans[k]))->kind = kLegDirect;
    // Has to stay the index of the plan that Route() rebuilds and the airway benchmark passes to
    // the editor.
    context.editedPlan = 1;
    airway = MakeAirway(50);
  }

  // A straight airway of n new waypoints, 10 NM apart.
  static const NdbAirway* MakeAirway(int n) {
    std::vector<NdbWaypoint> points;
    for (int i = 0; i < n; ++i) {
      char name[16];  // room for any int the format could print
      std::snprintf(name, sizeof name, "BW%03d", i);
      NdbWaypoint w{};
      w.kind = kNdbWaypoint;
      TextCopy(w.ident, name);
      w.latitude = 45.0f;
      // At 45 degrees north a degree of longitude is about 60 x cos 45 = 42 NM, so 10/42 of a
      // degree gives the 10 NM step.
      w.longitude = 5.0f + i * 10.0f / 42.0f;
      w.magVar = kNdbNoValue;
      points.push_back(w);
    }
    // The waypoints go into the arena first because the references below are arena offsets, which
    // elements of the local vector would not have.
    const NdbPlaced<NdbWaypoint> placed = NdbPlaceList(NdbDatabase, points);
    std::vector<char> kinds(n, 'E');
    std::vector<Ref32<NdbRecord>> fixes;
    for (int i = 0; i < n; ++i) fixes.push_back(Ref32<NdbRecord>{NdbDatabase.arena.OffsetOf(&placed.ptr[i])});
    NdbAirway a{};
    a.kind = kNdbAirway;
    TextCopy(a.name, "BW50");
    a.fixCount = static_cast<uint32_t>(n);
    a.fixKinds = NdbPlaceList(NdbDatabase, kinds).ref;
    a.fixes = NdbPlaceList(NdbDatabase, fixes).ref;
    return NdbPlaceList(NdbDatabase, &a, 1).ptr;
  }

  // Route 1 from an origin with direct legs to the given fixes.
  FlightPlan* Route(const char* origin, const std::vector<const void*>& fixes, char kind) {
    FlightPlan* p = &set->plans[1];
    // Every iteration reuses plans[1], so the plan is initialised again before its legs are laid.
    mgr->InitPlan(p);
    const NdbAirport* a = NDBfindAirport(origin, nullptr);
    p->origin = p->destination = NdbDatabase.arena.RefOf(a);
    mgr->Head(p)->fix = mgr->FixRef(a);
    mgr->Head(p)->fixKind = kNdbAirport;
    for (const void* f : fixes) {
      // Inserting before the end leg each time keeps the legs in the order of the list: TENOS,
      // then TABIR for the approach.
      FlightPlanLeg* l = mgr->InsertLegBefore(mgr->FindEndLeg(p));
      l->kind = kLegDirect;
      l->fix = mgr->FixRef(f);
      l->fixKind = kind;
    }
    mgr->Recount(p);
    return p;
  }
};

Bench& Shared() {
  // The library may call a benchmark function several times while it settles on an iteration
  // count; the static keeps the load and the airway to one run.
  static Bench bench;
  return bench;
}

const NdbTransition* Transition(const char* airport, int kind, const char* procedure, const char* name) {
  return NDBfindTransition(name, NDBfindProcedure(procedure, kind, NDBfindAirport(airport, nullptr)));
}

void EnterFiftyFixAirway(benchmark::State& state) {
  Bench& b = Shared();
  const NdbRecord* entry = b.mgr->ViaFix(b.airway, 'R', 1);
  const NdbRecord* exit = b.mgr->ViaFix(b.airway, 'R', 50);
  for (auto _ : state) {
    state.PauseTiming();
    FlightPlan* p = b.Route("LSXC", {entry}, 'E');
    state.ResumeTiming();
    b.edit.EnterAirway(b.mgr->FindEndLeg(p), b.airway, kViaAirway);
    const int r = b.edit.EnterFix(b.mgr->NthLeg(p, 2), exit, 'E', 0);
    benchmark::DoNotOptimize(r);
  }
  // Looks at the plan as the last iteration left it, so edits that laid nothing are not reported
  // as a fast time. Another length in MakeAirway(50) means changing the exit index 50 and this 51
  // too.
  if (b.set->plans[1].legCountCache != 51) state.SkipWithError("the airway was not laid");
}
BENCHMARK(EnterFiftyFixAirway)->Unit(benchmark::kMicrosecond);

void InsertSid(benchmark::State& state) {
  Bench& b = Shared();
  const NdbTransition* parts[] = {Transition("LSXC", 1, "SOLT1C", "SOLTA"),
                                  Transition("LSXC", 1, "SOLT1C", "ALL"),
                                  Transition("LSXC", 1, "SOLT1C", "RW06")};
  const NdbRunway* rw = NDBfindRunway("RW06", "LSXC", nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    FlightPlan* p = b.Route("LSXC", {NDBfindWaypoint("SOLTA", nullptr)}, 'E');
    p->depRunway = NdbDatabase.arena.RefOf(rw);
    b.mgr->Head(p)->fix = b.mgr->FixRef(rw);
    state.ResumeTiming();
    // Parallel to parts: slots[i] takes the reference of parts[i], so both lists must keep the
    // same order.
    Ref32<NdbTransition>* slots[] = {&p->depEnrouteTransition, &p->depCommonRoute, &p->depRunwayTransition};
    for (int i = 0; i < 3; ++i) {
      b.mgr->InsertProcedure(p, parts[i], kViaDeparture);
      *slots[i] = NdbDatabase.arena.RefOf(parts[i]);
    }
    b.mgr->TidyDiscontinuities(p);
  }
}
BENCHMARK(InsertSid)->Unit(benchmark::kMicrosecond);

void InsertApproach(benchmark::State& state) {
  Bench& b = Shared();
  const NdbTransition* final = Transition("LSXB", 3, "I34", "I34");
  const NdbTransition* transition = Transition("LSXB", 3, "I34", "XBV");
  for (auto _ : state) {
    state.PauseTiming();
    FlightPlan* p =
        b.Route("LSXC", {NDBfindWaypoint("TENOS", nullptr), NDBfindWaypoint("TABIR", nullptr)}, 'E');
    p->arrivalAirport = p->destination;
    state.ResumeTiming();
    b.mgr->InsertProcedure(p, final, kViaApproach);
    p->approachFinal = NdbDatabase.arena.RefOf(final);
    b.mgr->InsertProcedure(p, transition, kViaApproachTransition);
    b.mgr->TidyDiscontinuities(p);
  }
}
BENCHMARK(InsertApproach)->Unit(benchmark::kMicrosecond);

}  // namespace
