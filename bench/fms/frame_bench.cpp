// One FMC frame (input stage and step) with two 100-leg plans and both CDU
// engines running on a page list of 66 pages.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "exec/fixed_text.h"
#include "exec/shell_settings.h"
#include "fms/csfmfmc.h"
#include "page_source.h"

namespace {

void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// range(0): 1 marks route 1 changed every frame, so its image and the active
// image are rebuilt each time; the position solution runs in every frame.
void FmcFrame(benchmark::State& state) {
  const bool rebuild = state.range(0) != 0;
  char pattern[] = "/tmp/fmc-bench-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  PageSource page;
  PageListSource list;
  std::string error;
  ParsePage("version 1.3\nrows 14\ncolumns 24\n", page, error);
  std::string listText = "type 2\nrows 14\ncolumns 24\nstart P0\n";
  for (int i = 0; i < 66; ++i) {
    listText += "page " + std::to_string(i) + " P" + std::to_string(i) + "\n";
    Write(folder / ("P" + std::to_string(i)), WritePage(page));
  }
  listText += "message 10 1 \"DELETE\"\n";
  ParsePageList(listText, list, error);
  Write(folder / "list.gcl", WritePageList(list, std::vector<bool>(66, true)));
  TextCopy(UserPaths.display, folder.c_str());
  TextCopy(UserPaths.cduFile, "list.gcl");

  {
    CXEQ executive;
    auto fmc = std::make_unique<CSFMFMC>();
    fmc->options.dualCdu = 1;
    fmc->inputsFirstCall = 0;  // no options file here: the defaults and two CDUs
    fmc->Run(XEQ_INITIALIZE, 0.1);
    for (int k = 1; k <= 2; ++k) {
      FlightPlan* plan = &fmc->planSet.plans[k];
      for (int i = 0; i < 100; ++i) {
        FlightPlanLeg* leg = fmc->planManager.InsertLegBefore(fmc->planManager.FindEndLeg(plan));
        leg->kind = kLegDirect;
        leg->distance = 10.0f;
        leg->firstLat = leg->pathLat = 47.0f + 0.01f * static_cast<float>(i);
        leg->firstLon = leg->pathLon = 8.0f;
        leg->turnEndLat = -999.0f;
      }
      plan->legCountCache = fmc->planManager.CountLegs(plan);
    }
    for (int i = 0; i < 40; ++i) {
      CSFMFMCreadInputs();
      fmc->Run(XEQ_RUN, 0.1);
    }
    fmc->planSet.plans[1].status = 1;  // active: it feeds the active image too
    for (auto _ : state) {
      if (rebuild) fmc->planSet.plans[1].mapChange1 |= 0x20;
      CSFMFMCreadInputs();
      benchmark::DoNotOptimize(fmc->Run(XEQ_RUN, 0.1));
    }
    fmc->Run(XEQ_TERMINATE, 0.1);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(FmcFrame)->Arg(0)->Arg(1);

}  // namespace
