// One frame of the on-screen CDU after a page change: the display records of
// a whole new page (a span for each of 13 rows and a lamp record) decoded into
// the screen image, and the screen drawn with the raster graphics driver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exec/cxeq.h"
#include "gfx/qsd.h"
#include "io/cio_cdu.h"
#include "io/cspcdu.h"
#include "platform/dynamic_library.h"
#include "platform/main_window.h"
#include "raster_bench.h"
#include "windows/cyrd/cyrdcont.h"

namespace {

// A page as the page engine sends it on a page change: every line rewritten.
void PageChange(CIO_CDU& block, int page) {
  static const char* const kLines[] = {
      "        PERF INIT   1/2 ", "GR WT           CRZ ALT ", "145.3            FL350  ",
      "FUEL          COST INDEX", "28.4 CALC         80    ", "ZFW        MIN FUEL TEMP",
      "117.0           -43gC   ", "RESERVES     CRZ CG     ", " 5.0           26.6%    ",
      "                        ", "------------------------", "<INDEX        N1 LIMIT> ",
      "[                     ] ",
  };
  std::memset(block.stream, 0, sizeof block.stream);
  int at = 0;
  block.stream[at++] = static_cast<uint8_t>(page);
  for (int row = 0; row < 13; ++row) {
    uint8_t* r = block.stream + at;
    r[0] = kCduOpSpan;
    r[1] = 0;
    r[2] = static_cast<uint8_t>(row);
    r[3] = 0;
    r[4] = 24;
    std::memcpy(r + 5, kLines[row], 24);
    // Titles and prompts large, data small, the odd page's row 4 in reverse video.
    const uint8_t attr = static_cast<uint8_t>((row % 2 ? 0x01 : 0x10) | (page % 2 && row == 4 ? 0x40 : 0));
    std::memset(r + 5 + 24, attr, 24);
    at += 5 + 48;
  }
  block.stream[at++] = kCduOpLamps;
  block.stream[at++] = 0;
  block.stream[at++] = static_cast<uint8_t>(page % 2 ? kCduLampExec : kCduLampMsg);
  block.streamLength = at;
}

void BM_CduPageChangeFrame(benchmark::State& state) {
  if (!LoadRasterDriver(state)) return;
  {
    CXEQ executive;
    CYRDCONT clients;
    CIO_CDU block("CIO_CDU@cioCDU_B");
    block.powered = 1;
    CSPCDU cdu(&block, kCduPanelName, 1, 0);
    cdu.Init();
    int page = 0;
    for (auto _ : state) {
      PageChange(block, page++);
      cdu.DecodeStream();
      cdu.Draw(nullptr, 0, 0, 1.0f, 1.0f);
    }
  }
  QSDunloadDriver();
}

}  // namespace

BENCHMARK(BM_CduPageChangeFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return BenchGuiMain(argc, argv); }
