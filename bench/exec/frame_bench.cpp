// Cost of the executive itself: one frame pass over the program's 65
// registered modules, each with a pre-frame callback and a trivial Run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "exec/cxeq.h"

namespace {

int g_sink = 0;
// Counting into a global through DoNotOptimize keeps the callback from being compiled away, so its
// call stays in the measured pass.
void Callback() { benchmark::DoNotOptimize(++g_sink); }

class TrivialModule : public CXEQ {
 public:
  explicit TrivialModule(const char* name) : CXEQ(name, Callback, XEQ_RATE_EVERY_FRAME, 0) {}
  int Run(int kind, double dt) override {
    benchmark::DoNotOptimize(kind);
    benchmark::DoNotOptimize(dt);
    return 1;
  }
};

void BM_FramePass65Modules(benchmark::State& state) {
  CXEQ exec;
  // Filled completely before any module takes a c_str(), since growth could move the strings, and
  // declared before the modules so that the pointers outlive them.
  std::vector<std::string> names;
  for (int i = 0; i < 65; ++i) names.push_back("CMOD@cMOD" + std::to_string(i));
  std::vector<std::unique_ptr<TrivialModule>> modules;
  for (const auto& n : names) modules.push_back(std::make_unique<TrivialModule>(n.c_str()));
  // Initialising and terminating stay outside the loop, so only XEQ_RUN passes are timed.
  CXEQ::Execute(XEQ_INITIALIZE, 0.1, 0);
  for (auto _ : state) benchmark::DoNotOptimize(CXEQ::Execute(XEQ_RUN, 0.1, 0));
  CXEQ::Execute(XEQ_TERMINATE, 0.1, 0);
  while (!modules.empty()) modules.pop_back();
}
BENCHMARK(BM_FramePass65Modules);

void BM_FindModuleByName(benchmark::State& state) {
  CXEQ exec;
  std::vector<std::string> names;
  for (int i = 0; i < 65; ++i) names.push_back("CMOD@cMOD" + std::to_string(i));
  std::vector<std::unique_ptr<TrivialModule>> modules;
  for (const auto& n : names) modules.push_back(std::make_unique<TrivialModule>(n.c_str()));
  // Module 64 is the last of the 65 created, and the name sought differs from its "CMOD@cMOD64" in
  // letter case.
  for (auto _ : state) benchmark::DoNotOptimize(CXEQ::FindModule("cmod@cmod64"));
  while (!modules.empty()) modules.pop_back();
}
BENCHMARK(BM_FindModuleByName);

}  // namespace
