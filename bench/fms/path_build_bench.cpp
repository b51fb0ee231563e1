// Lateral path construction: the whole path of a 100-leg route (target
// under 1 ms; lateral sequencing spreads it over frames, one leg each, so
// one leg must stay well under 50 us), and one leg alone. The route zigzags
// through fixes 8-15 NM apart with turns of 20-130 degrees, procedure legs
// to an altitude, to a radial and to a DME distance, an arc and a hold.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

#include "build_paths.h"
#include "exec/fixed_text.h"
#include "fms/cfplmgr.h"
#include "fms/guidance/cfmseq.h"
#include "lib/great_circle.h"
#include "ndb/loader.h"
#include "ndb/store.h"
#include "ndb/store_builder.h"

namespace {

struct Route {
  std::unique_ptr<FlightPlanSet> set = std::make_unique<FlightPlanSet>();
  std::unique_ptr<CFPLMGR> mgr = std::make_unique<CFPLMGR>();
  CFMSEQ seq;
  FlightPlan* plan = nullptr;

  Route() {
    if (NDBload(TARVEN_SAMPLE_NDB) != 1) std::abort();
    mgr->InitTerm(1, 0.1, set.get());
    mgr->Init(kFplPoolLegs, kFplPlanCount);
    for (FlightPlan& p : set->plans) mgr->InitPlanRecord(&p);
    seq.Init(1, 0.1, mgr.get());
    seq.in.onGround = 0;
    seq.in.latitude = 45.0;
    seq.in.longitude = 5.0;
    seq.in.altitude = 20000.0f;
    plan = &set->plans[1];

    std::mt19937 rng(7);
    double lat = 45.0, lon = 5.0;
    float course = 60.0f;
    const NdbRecord* navaid = Place("BNAV", 45.3f, 5.4f, kNdbVhf);
    mgr->Head(plan)->fix = mgr->FixRef(Place("BH", static_cast<float>(lat), static_cast<float>(lon)));
    mgr->Head(plan)->fixKind = kNdbWaypoint;
    mgr->Head(plan)->pathType = 20;
    for (int i = 1; i < 100; ++i) {
      course = static_cast<float>(
          AVMnormCourse(course + (i % 2 ? 1 : -1) * std::uniform_real_distribution<float>(20, 130)(rng)));
      AVMgcMove(course, std::uniform_real_distribution<float>(8, 15)(rng), &lat, &lon);
      char name[8];
      std::snprintf(name, sizeof name, "B%03d", i);
      const NdbRecord* fix = Place(name, static_cast<float>(lat), static_cast<float>(lon));
      FlightPlanLeg* leg = mgr->InsertLegBefore(mgr->FindEndLeg(plan));
      leg->kind = kLegDirect;
      leg->fix = mgr->FixRef(fix);
      leg->fixKind = kNdbWaypoint;
      // Every tenth leg something else than a fix: climbs, radials, DME
      // distances, an arc and a hold.
      if (i % 10 == 5) {
        const uint8_t codes[] = {11, 19, 12, 1, 8};
        const uint8_t code = codes[(i / 10) % 5];
        if (code == 8) {
          leg->pathType = 8;
          leg->magneticCourse = course;
          continue;
        }
        NdbProcLeg* q = NdbDatabase.arena.Allocate<NdbProcLeg>(1).ptr;
        q->pathCode = code;
        q->fix = Ref32<NdbRecord>{NdbDatabase.arena.OffsetOf(fix)};
        q->navaid = Ref32<NdbRecord>{NdbDatabase.arena.OffsetOf(navaid)};
        q->course = course;
        q->distance = 12.0f;
        q->navaidValue1 = 90.0f;
        q->navaidValue2 = 10.0f;
        q->altitude1 = 9000.0f;
        q->turn = 'R';
        leg->kind = kLegSegment;
        leg->viaKind = kViaApproach;
        leg->procLeg = Ref32<NdbProcLeg>{NdbDatabase.arena.OffsetOf(q)};
        if (code != 1) {
          PilotWaypoint* w = mgr->AllocPilotWaypoint('$');
          leg->fix = mgr->FixRef(w);
          leg->fixKind = '$';
        }
        if (code == 11) leg->altState = 1, leg->altitude = 9000.0f;
      }
    }
    mgr->Recount(plan);
    seq.BuildRoute(plan);
  }

  static const NdbRecord* Place(const char* ident, float lat, float lon, char kind = kNdbWaypoint) {
    if (kind == kNdbVhf) {
      NdbVhf* v = NdbDatabase.arena.Allocate<NdbVhf>(1).ptr;
      *v = NdbMakeVhf(ident, "LS", lat, lon, 113.0f);
      return reinterpret_cast<const NdbRecord*>(v);
    }
    NdbWaypoint* w = NdbDatabase.arena.Allocate<NdbWaypoint>(1).ptr;
    *w = NdbMakeWaypoint(ident, "LS", lat, lon);
    return reinterpret_cast<const NdbRecord*>(w);
  }
};

Route& TheRoute() {
  static Route route;
  return route;
}

void BM_BuildPath100Legs(benchmark::State& state) {
  Route& r = TheRoute();
  for (auto _ : state) {
    r.seq.BuildRoute(r.plan);
    benchmark::DoNotOptimize(r.mgr->FindEndLeg(r.plan)->distance);
  }
  state.counters["legs"] = r.mgr->CountLegs(r.plan);
}
BENCHMARK(BM_BuildPath100Legs)->Unit(benchmark::kMicrosecond);

void BM_BuildOneLeg(benchmark::State& state) {
  Route& r = TheRoute();
  FlightPlanLeg* leg = r.mgr->NthLeg(r.plan, 50);
  for (auto _ : state) {
    r.seq.BuildLeg(leg, r.plan);
    benchmark::DoNotOptimize(leg->distance);
  }
}
BENCHMARK(BM_BuildOneLeg)->Unit(benchmark::kMicrosecond);

}  // namespace
