// Snapshots of the whole trainer in flight: the sample flight taken off and
// climbing on the autopilot (the sample pilot at the controls), then the
// whole trainer saved to a file, and that file restored, between two frames,
// as the instructor station's requests do. Targets: a save and a restore
// each under 5 ms. A restore includes the fallback copy of the state it
// replaces. Runs under a display (xvfb-run), like the program, or on Qt's
// off-screen platform when there is none.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "build_paths.h"
#include "exec/shell_settings.h"
#include "flight_deck.h"
#include "instructor.h"
#include "sample_pilot.h"
#include "snap/snap_file.h"

namespace {

flight::FlightDeck* g_deck = nullptr;
std::string g_problem;
constexpr const char* kFile = "bench.snp";

// The deck two minutes after the brakes' release, climbing; empty, or what
// failed.
std::string Climbing(flight::FlightDeck& deck) {
  std::string problem = flight::StartAligned(deck);
  if (problem.empty()) problem = flight::StartEnginesAndReleaseBrakes(deck);
  if (!problem.empty()) return problem;
  flight::SetUpForTakeoff(deck);
  flight::SamplePilot pilot(deck, flight::kTakeoffClearance);
  for (int s = 0; s < 120; ++s) {
    if (!deck.Frames(10)) return "a frame failed";
    pilot.Step();
  }
  return pilot.Phase() == flight::FlightPhase::kClimb ? "" : "the aircraft is not climbing";
}

void BM_SaveFlyingTrainer(benchmark::State& state) {
  if (!g_deck) return state.SkipWithError(g_problem.c_str());
  const std::string folder = UserPaths.snapshots;
  for (auto _ : state)
    if (SNAPsaveFile(kFile, folder.c_str()) != 0) return state.SkipWithError("the save failed");
}
BENCHMARK(BM_SaveFlyingTrainer)->Unit(benchmark::kMillisecond);

void BM_RestoreFlyingTrainer(benchmark::State& state) {
  if (!g_deck) return state.SkipWithError(g_problem.c_str());
  const std::string folder = UserPaths.snapshots;
  if (SNAPsaveFile(kFile, folder.c_str()) != 0) return state.SkipWithError("the save failed");
  for (auto _ : state)
    if (SNAPloadWithFallback(kFile, folder.c_str()) != 0) return state.SkipWithError("the restore failed");
}
BENCHMARK(BM_RestoreFlyingTrainer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Without a display the trainer's window is Qt's off-screen one.
  if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  benchmark::Initialize(&argc, argv);
  {
    flight::FlightDeck deck(TARVEN_BUILD_ROOT);
    g_problem = Climbing(deck);
    if (g_problem.empty()) g_deck = &deck;
    benchmark::RunSpecifiedBenchmarks();
    g_deck = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
