// A full prediction pass over a 100-leg route: the descent back from the
// route's end, start, roll, climb to FL350, cruise leg by leg and
// publication, frame by frame as the FMC runs it (the
// pass is spread over frames; no frame's share may exceed 1 ms), and the
// longest single frame of the pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "build_paths.h"
#include "fms/cfplmgr.h"
#include "fms/guidance/cfmlegcalc.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/cfmpred.h"
#include "fms/guidance/cfmseq.h"
#include "lib/great_circle.h"
#include "lib/lfi.h"
#include "lib/performance_data.h"
#include "lib/performance_model.h"
#include "ndb/finders.h"
#include "ndb/loader.h"
#include "ndb/store.h"
#include "ndb/store_builder.h"

namespace {

struct PredRoute {
  std::unique_ptr<FlightPlanSet> set = std::make_unique<FlightPlanSet>();
  std::unique_ptr<CFPLMGR> mgr = std::make_unique<CFPLMGR>();
  CFMSEQ seq;
  CFMPERF perf;
  CFMLEGCALC calc;
  CFMPRED pred;
  FlightPlan* plan = nullptr;

  PredRoute() {
    if (NDBload(TARVEN_SAMPLE_NDB) != 1) std::abort();
    PerformanceModelRecord& g = PerformanceModelGlobals;
    g.idleTable = LFIinit(kIdleSource);
    g.altitudeTable = LFIinit(kAltitudeSource);
    g.fuelFlowTable = LFIinit(kEngineSource);
    g.thrustTable = LFIinit4D(kThrust800Source);
    g.engineCount = 2, g.accelerationLimit = 1.5, g.referenceWeight = 180000;
    g.weightFactorSlope = 0.000003, g.weightFactorOffset = 1.0;
    mgr->InitTerm(1, 0.1, set.get());
    mgr->Init(kFplPoolLegs, kFplPlanCount);
    for (FlightPlan& p : set->plans) mgr->InitPlanRecord(&p);
    seq.Init(1, 0.1, mgr.get());
    perf.Init(1, nullptr);
    calc.Bind(mgr.get());
    pred.Bind(mgr.get(), &calc, &perf);
    pred.UseRoutes(&set->plans[0], &set->plans[1], &set->plans[2]);
    plan = &set->plans[1];
    double lat = 45.0, lon = 5.0;
    mgr->Head(plan)->fix = mgr->FixRef(Place("PH", static_cast<float>(lat), static_cast<float>(lon)));
    mgr->Head(plan)->fixKind = kNdbWaypoint;
    mgr->Head(plan)->pathType = 20;
    for (int i = 1; i < 100; ++i) {
      AVMgcMove(i % 2 ? 80.0f : 100.0f, 8.0f, &lat, &lon);
      char name[8];
      std::snprintf(name, sizeof name, "P%03d", i);
      FlightPlanLeg* leg = mgr->InsertLegBefore(mgr->FindEndLeg(plan));
      leg->kind = kLegDirect;
      leg->fix = mgr->FixRef(Place(name, static_cast<float>(lat), static_cast<float>(lon)));
      leg->fixKind = kNdbWaypoint;
    }
    plan->legCountCache = mgr->CountLegs(plan);
    seq.BuildRoute(plan);
    plan->origin = NdbDatabase.arena.RefOf(NDBfindAirport("LSXA", nullptr));
    plan->destination = NdbDatabase.arena.RefOf(NDBfindAirport("LSXB", nullptr));
    // The descent ends at the end of the route at 1500 ft.
    FlightPlanLeg* end = mgr->FindEndLeg(plan);
    end->altState = 1, end->altitude = 1500;
    PredInputs& in = pred.in;
    in.costIndex = 50, in.trueAirspeed = 0, in.totalAirTemp = 15, in.onGround = 1, in.latitude = 45;
    in.flightPhase = 1, in.aircraftAltitude = 1000, in.calibratedAirspeed = 0, in.airDataAltitude = 1000;
    // The pages: 290 kt / M.78 climb with 250 kt below 10,000 ft, M.78
    // cruise at FL350, 280 kt / M.78 descent, 140,000 lb with 20,000 lb of fuel.
    PredPageSets sets;
    sets.climb.cas = 290, sets.climb.mach = 0.78f, sets.climb.limitSpeed = 250,
    sets.climb.limitAltitude = 10000;
    sets.cruise.mach = 0.78f;
    sets.descent.cas = 280, sets.descent.mach = 0.78f;
    sets.descent.limitSpeed = 240, sets.descent.limitAltitude = 10000;
    in.activeSets = in.currentSets = sets;
    in.fuelEntry = 20, in.zeroFuelWeightEntry = 120, in.grossWeightEntry = 140,
    in.cruiseAltitudeEntry = 35000;
  }
  // Runs one pass to idle; the longest frame in seconds.
  double Pass() {
    plan->pathChange = 0x00FF;
    double longest = 0;
    for (int frame = 0; frame < 500; ++frame) {
      const auto t0 = std::chrono::steady_clock::now();
      pred.Update();
      longest =
          std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      if (!plan->fullPassState && !plan->updatePassState) break;
    }
    return longest;
  }
  static const NdbRecord* Place(const char* ident, float lat, float lon) {
    NdbWaypoint* w = NdbDatabase.arena.Allocate<NdbWaypoint>(1).ptr;
    *w = NdbMakeWaypoint(ident, "LS", lat, lon);
    return reinterpret_cast<const NdbRecord*>(w);
  }
};

PredRoute& TheRoute() {
  static PredRoute route;
  return route;
}

void BM_PredictionPass100Legs(benchmark::State& state) {
  PredRoute& r = TheRoute();
  // The longest frame of each pass; its median is reported, so that a
  // preemption of the benchmark does not stand for a frame's cost.
  std::vector<double> longest;
  for (auto _ : state) longest.push_back(r.Pass());
  if (r.plan->predictions[0].kind != 4) state.SkipWithError("no top of climb");
  if (r.plan->predictions[1].kind != 5) state.SkipWithError("no top of descent");
  std::nth_element(longest.begin(), longest.begin() + longest.size() / 2, longest.end());
  state.counters["longest_frame_us"] = longest[longest.size() / 2] * 1e6;
}
BENCHMARK(BM_PredictionPass100Legs)->Unit(benchmark::kMicrosecond);

}  // namespace
