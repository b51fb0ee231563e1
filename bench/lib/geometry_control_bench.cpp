// Cost of the great-circle functions that the nearby searches, predictions
// and route images call many times a frame, and of one frame of 1,000
// control elements.
#include <benchmark/benchmark.h>

#include <vector>

#include "lib/control_elements.h"
#include "lib/control_tables.h"
#include "lib/great_circle.h"

namespace {

// Most benchmarks here time one great-circle function in a tight loop and hand its result to
// DoNotOptimize, so that the call is not dropped as unused. Distance, bearing and courses take
// turns over the shared legs, the move sweeps its course, and the intersection and abeam cases
// repeat fixed arguments. The last benchmark steps four arrays of control elements that live on
// from frame to frame.
struct Leg {
  double la1, lo1, la2, lo2;
};
// The loops pick a leg with i++ & 3, so the table must keep exactly four entries. The third leg
// crosses the date line: 179.5 to -179.5 is one degree, not 359.
const Leg kLegs[] = {
    {51.5, -0.5, 40.6, -73.8}, {-33.9, 151.2, -37.0, 174.8}, {10, 179.5, -10, -179.5}, {60, 20, 61, 21}};

void BM_AVMgcDistance(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    const Leg& l = kLegs[i++ & 3];
    benchmark::DoNotOptimize(AVMgcDistance(l.la1, l.lo1, l.la2, l.lo2));
  }
}
BENCHMARK(BM_AVMgcDistance);

void BM_AVMgcBearing(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    const Leg& l = kLegs[i++ & 3];
    benchmark::DoNotOptimize(AVMgcBearing(l.la1, l.lo1, l.la2, l.lo2));
  }
}
BENCHMARK(BM_AVMgcBearing);

void BM_AVMgcCourses(benchmark::State& state) {
  size_t i = 0;
  float c1, c2;
  for (auto _ : state) {
    const Leg& l = kLegs[i++ & 3];
    benchmark::DoNotOptimize(AVMgcCourses(l.la1, l.lo1, l.la2, l.lo2, &c1, &c2));
  }
}
BENCHMARK(BM_AVMgcCourses);

void BM_AVMgcMove(benchmark::State& state) {
  float course = 0;
  for (auto _ : state) {
    // Set afresh each time because AVMgcMove writes the new position back into la and lo.
    double la = 45, lo = 10;
    AVMgcMove(course, 250.0f, &la, &lo);
    benchmark::DoNotOptimize(la);
    // Runs 0, 7, 14 up to 357, then starts again at 0.
    course = course > 350 ? 0 : course + 7;
  }
}
BENCHMARK(BM_AVMgcMove);

void BM_AVMcourseIntersect(benchmark::State& state) {
  float d1, d2;
  for (auto _ : state) benchmark::DoNotOptimize(AVMcourseIntersect(50, 8, 90, 51, 9, 180, &d1, &d2));
}
BENCHMARK(BM_AVMcourseIntersect);

void BM_AVMabeamPoint(benchmark::State& state) {
  float along, course, perp;
  for (auto _ : state) benchmark::DoNotOptimize(AVMabeamPoint(45, 10, 30, 45.5, 12, &along, &course, &perp));
}
BENCHMARK(BM_AVMabeamPoint);

// One frame of a control law's worth of elements: 250 each of lags, rate
// limiters, PIDs and timers, 1,000 in all.
void BM_Step1000Elements(benchmark::State& state) {
  std::vector<CLAG> lags(250);
  std::vector<CRATELIMIT> rates(250);
  std::vector<CPID> pids(250);
  std::vector<CTIMER> timers(250);
  for (int i = 0; i < 250; ++i) {
    lags[i].Init(1.0f + i * 0.01f, 0.1f);
    rates[i].Init(2.0f, 0.1f);
    pids[i].Init(0.1f, 2.0f, 0.5f, 0.1f, -10.0f, 10.0f);
    timers[i].Init(1.0f, 0.5f, 0.1f);
  }
  float x = 0;
  for (auto _ : state) {
    float sum = 0;
    for (int i = 0; i < 250; ++i) {
      sum += lags[i].Step(x);
      sum += rates[i].Step(x);
      sum += pids[i].Step(x - sum * 1e-6f);
      sum += timers[i].Step(x > 0.5f ? 1 : 0);
    }
    benchmark::DoNotOptimize(sum);
    // Climbs from 0 to just over 1 in about a hundred frames and drops back, so the timers' input
    // switches at 0.5 on the way.
    x = x > 1.0f ? 0.0f : x + 0.01f;
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Step1000Elements);

}  // namespace
