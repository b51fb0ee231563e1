// Frames of the whole trainer flying the sample flight: the preflight keyed
// once on the CDU, the inertial units aligned, the instructor's start-up and
// the mode control panel set for the take-off, then every module's frame
// with both display units drawn, timed one by one, while the sample pilot
// flies the take-off and the climb (the pilot's own frames, moving a lever
// or turning a knob, are not timed). Reported: the mean (the benchmark's
// time), the median and the worst frame, and the module whose longest run
// was the longest. Targets: median under 1.5 ms, worst frame under 10 ms.
// Runs under a display (xvfb-run), like the program, or on Qt's off-screen
// platform when there is none.
//
// FLIGHT_BENCH_MODULES=1 also tells, for every frame over the target (or over
// half of it on the processor), the modules that took its time: the
// executive's module timing then reads a microsecond clock in place of its
// millisecond one (the figures it keeps are microseconds), and each module's
// average and longest run are listed.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "build_paths.h"
#include "exec/cxeq.h"
#include "exec/module_data_table.h"
#include "flight_deck.h"
#include "instructor.h"
#include "platform/clock.h"
#include "sample_pilot.h"

namespace {

flight::FlightDeck* g_deck = nullptr;
flight::SamplePilot* g_pilot = nullptr;
std::string g_problem;

// Frames timed: five minutes of the trainer's time, so that the modules of
// the slower rates run many times in every phase of their cycles.
constexpr int kTimedFrames = 3000;
constexpr double kTargetMs = 10.0;  // the worst frame; the median's is 1.5 ms

uint32_t MicrosecondClock() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

// This thread's processor time: a frame that took long on the clock but
// not on the processor waited (for the machine or the display server).
// The total from the thread's processor clock; the system's share (counted
// at the kernel's ticks, so coarse) and the page faults from its usage.
struct Usage {
  double total = 0.0, system = 0.0;  // ms
  long faults = 0;                   // page faults, minor and major
  double Ms() const { return total; }
};

Usage ThreadUsage() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  rusage u{};
  getrusage(RUSAGE_THREAD, &u);
  return {t.tv_sec * 1e3 + t.tv_nsec / 1e6, u.ru_stime.tv_sec * 1e3 + u.ru_stime.tv_usec / 1e3,
          u.ru_minflt + u.ru_majflt};
}

// The modules' time so far, in the executive's units.
std::vector<double> ModuleTotals() {
  std::vector<double> totals;
  for (const XEQModRec* r = CXEQ::FirstRecord(); r; r = r->next) totals.push_back(r->totalTime);
  return totals;
}

// The modules that took at least a tenth of a slow frame, and the frame's
// start on the monotonic clock (s), to find it in a profile.
void TellSlowFrame(long frame, double start, double ms, const Usage& used,
                   const std::vector<double>& before) {
  std::fprintf(stderr, "frame %ld at %.6f s: ", frame, start);
  std::fprintf(stderr,
               "%.2f ms (processor %.2f ms, of it the system's %.2f ms, %ld page faults; modules' "
               "frame %.2f ms):",
               ms, used.Ms(), used.system, used.faults, CXEQ::FrameStatistics().lastTime / 1000.0);
  size_t i = 0;
  for (const XEQModRec* r = CXEQ::FirstRecord(); r; r = r->next, ++i) {
    const double us = i < before.size() ? r->totalTime - before[i] : 0.0;
    if (us >= ms * 100.0) std::fprintf(stderr, " %s %.2f ms", r->name.c_str(), us / 1000.0);
  }
  std::fprintf(stderr, "\n");
}

// The deck on the runway as the flight test leaves it; empty, or what failed.
std::string ReadyForTakeoff(flight::FlightDeck& deck) {
  const std::string aligned = flight::StartAligned(deck);
  if (!aligned.empty()) return aligned;
  const std::string started = flight::StartEnginesAndReleaseBrakes(deck);
  if (!started.empty()) return started;
  flight::SetUpForTakeoff(deck);
  return {};
}

void BM_WholeFlightFrame(benchmark::State& state) {
  if (!g_deck) {
    state.SkipWithError(g_problem.c_str());
    return;
  }
  const bool tell = std::getenv("FLIGHT_BENCH_MODULES") != nullptr;
  const PlatformClockSource clock = tell ? PlatformSetClockSource(&MicrosecondClock) : nullptr;
  std::vector<double> ms, cpu, before;
  ms.reserve(kTimedFrames);
  CXEQ::ResetStatistics();
  int over = 0;
  for (auto _ : state) {
    if (tell) before = ModuleTotals();
    const Usage usedBefore = ThreadUsage();
    const auto start = std::chrono::steady_clock::now();
    const bool ran = g_deck->Frame();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const Usage usedAfter = ThreadUsage();
    const Usage used{usedAfter.total - usedBefore.total, usedAfter.system - usedBefore.system,
                     usedAfter.faults - usedBefore.faults};
    cpu.push_back(used.Ms());
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1e3);
    if (ms.back() > kTargetMs) ++over;
    if (tell && (ms.back() > kTargetMs || used.Ms() > kTargetMs / 2))
      TellSlowFrame(g_deck->FrameCount(), std::chrono::duration<double>(start.time_since_epoch()).count(),
                    ms.back(), used, before);
    if (!ran) {
      state.SkipWithError("a frame failed");
      return;
    }
    if (g_deck->FrameCount() % 10 == 0) g_pilot->Step();
  }
  std::sort(ms.begin(), ms.end());
  std::sort(cpu.begin(), cpu.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  state.counters["worst_cpu_ms"] = cpu.back();
  state.counters["frames_over_10ms"] = over;
  // The executive's own statistics of the same frames: the module with the
  // longest single run.
  const double unit = tell ? 1000.0 : 1.0;  // executive units per ms
  const XEQModRec* slowest = nullptr;
  for (const XEQModRec* r = CXEQ::FirstRecord(); r; r = r->next)
    if (!slowest || r->maxTime > slowest->maxTime) slowest = r;
  if (slowest) {
    state.counters["slowest_module_max_ms"] = slowest->maxTime / unit;
    state.SetLabel("longest module run: " + slowest->name);
  }
  if (tell) {
    for (const XEQModRec* r = CXEQ::FirstRecord(); r; r = r->next)
      std::fprintf(stderr, "%-32s avg %8.4f ms  max %8.4f ms\n", r->name.c_str(), r->avgTime / unit,
                   r->maxTime / unit);
    PlatformSetClockSource(clock);
  }
}

}  // namespace

BENCHMARK(BM_WholeFlightFrame)->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Without a display the trainer's window is Qt's off-screen one.
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  benchmark::Initialize(&argc, argv);
  {
    flight::FlightDeck deck(TARVEN_BUILD_ROOT);
    g_problem = ReadyForTakeoff(deck);
    flight::SamplePilot pilot(deck, flight::kTakeoffClearance);
    if (g_problem.empty()) g_deck = &deck, g_pilot = &pilot;
    benchmark::RunSpecifiedBenchmarks();
    g_deck = nullptr, g_pilot = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
