// A full prediction pass over a 100-leg route: start, roll and climb leg by
// leg to FL350 and publication, frame by frame as the FMC runs it (the
// pass is spread over frames; no frame's share may exceed 1 ms), and the
// longest single frame of the pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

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
    PlanPerfTargets& t = plan->perfTargets;
    t.climbCas = 290, t.climbMach = 0.78f, t.climbLimitSpeed = 250, t.climbLimitAltitude = 10000;
    t.climbRestrictionSpeed = -999, t.climbRestrictionAltitude = -10000;
    t.cruiseAltitude = 35000, t.cruiseMach = 0.78f, t.cruiseCas = -999;
    t.zeroFuelWeight = 120000, t.startFuel = 20000, t.planGrossWeight = 140000;
    plan->perfReady = 1;
    PredInputs& in = pred.in;
    in.costIndex = 50, in.trueAirspeed = 0, in.totalAirTemp = 15, in.onGround = 1, in.latitude = 45;
    in.flightPhase = 1, in.aircraftAltitude = 1000, in.calibratedAirspeed = 0, in.airDataAltitude = 1000;
  }
  // Runs one pass to idle; the longest frame in seconds.
  double Pass() {
    plan->pathChange = 0x00FF;
    double longest = 0;
    for (int frame = 0; frame < 500; ++frame) {
      const auto t0 = std::chrono::steady_clock::now();
      pred.Update();
      longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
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
  std::nth_element(longest.begin(), longest.begin() + longest.size() / 2, longest.end());
  state.counters["longest_frame_us"] = longest[longest.size() / 2] * 1e6;
}
BENCHMARK(BM_PredictionPass100Legs)->Unit(benchmark::kMicrosecond);

}  // namespace
