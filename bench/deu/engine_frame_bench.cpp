// One frame of each engine format (update pass and one draw pass) drawn by
// the raster driver into a view of the display units' size, from the sample
// records: format 1 with its secondary rows, format 2's engine page and its
// systems page. Target: under 500 us a frame.
#include <benchmark/benchmark.h>

#include "deu/formats/engine/engine_format1.h"
#include "deu/formats/engine/engine_format2.h"
#include "deu_bench_support.h"
#include "engine_samples.h"
#include "gfx/qsd.h"

namespace {

constexpr int kViewSize = 360;  // px, the display-unit panels' draw region

template <class Format>
void RunFrames(benchmark::State& state, Format& format, const DeuPreparedRecords& records) {
  format.Dispatch(1, 0.02);
  CDEUCHANNEL du;
  du.SetName("DU_2");
  du.configured = du.enabled = 1;
  du.width = du.height = kViewSize;
  du.SetLevel(1.0);
  for (auto _ : state) {
    format.Prepare(records);
    format.channel = CDEUCHANNEL{};
    format.Dispatch(2, 0.02);
    format.channel.Copy(du);
    format.Dispatch(2, 0.0);
  }
}

void BM_Engine1Frame(benchmark::State& state) {
  if (!OpenRasterView(state, "DU_2", kViewSize)) return;
  {
    const Engine1Inputs record = EngineSample1();
    DeuPreparedRecords records;
    records.engine1 = &record;
    CDEUFMT_ENGINE1 format;
    RunFrames(state, format, records);
  }
  QSDunloadDriver();
}

void BM_Engine2Frame(benchmark::State& state) {
  if (!OpenRasterView(state, "DU_2", kViewSize)) return;
  {
    const Engine2Inputs record = EngineSample2(static_cast<int>(state.range(0)));
    DeuPreparedRecords records;
    records.engine2 = &record;
    CDEUFMT_ENGINE2 format;
    RunFrames(state, format, records);
  }
  QSDunloadDriver();
}

}  // namespace

BENCHMARK(BM_Engine1Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine2Frame)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return BenchGuiMain(argc, argv); }
