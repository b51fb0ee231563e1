// A busy display frame (2,000 polyline points, 200 glyph strings, 50 arcs)
// drawn into one 600 x 600 view by each Qt flavour of the graphics driver.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "bench_app.h"
#include "gfx/qsd.h"
#include "platform/dynamic_library.h"
#include "platform/main_window.h"

namespace {

void DrawBusyFrame(const QSD_POINT* line) {
  QSDsetView("BENCH", -1000.0, -1000.0);
  QSDsetWindowScale(QSDviewWidth() / 300.0, QSDviewHeight() / 300.0);
  QSDcreatePen(0, 0, 0, 0);
  QSDcreatePen(1, 255, 255, 255);
  QSDcreatePen(2, 0, 255, 0);
  QSDcreatePen(3, 255, 0, 255);
  QSDpenColor(0);
  QSDclearView();
  QSDpenColor(2);
  for (int i = 0; i < 20; ++i) {
    const QSD_POINT origin{0, i * 5.0 - 50};
    QSDpolyAt(&origin, line, 100, 0);
  }
  QSDpenColor(1);
  for (int i = 0; i < 200; ++i) QSDtext(5 + (i % 10) * 29, 5 + (i / 10) * 14, 0.05, 0, "FL350 .78");
  QSDpenColor(3);
  for (int i = 0; i < 50; ++i) {
    const QSD_POINT c{150, 150};
    const QSD_POINT r{20.0 + 2 * i, 20.0 + 2 * i};
    QSDarc(&c, &r, 10 + i, 170 - i);
  }
  QSDdrawView();
}

void BM_BusyFrame(benchmark::State& state, int mode) {
  if (!BenchApp()) {
    state.SkipWithError("no display");
    return;
  }
  // The driver libraries sit in the build root, one folder above the benchmarks.
  const std::string folder = std::string(PlatformExecutableFolder()) + "/..";
  if (QSDloadDriverFrom(nullptr, nullptr, mode, folder.c_str()) != 1) {
    state.SkipWithError("driver not loaded");
    return;
  }
  QSDcreateView(nullptr, "BENCH", 0, 0, 600, 600);
  if (QSDsetView("BENCH", -1000.0, -1000.0) == 0) {
    QSDunloadDriver();
    state.SkipWithError("no OpenGL on this display");
    return;
  }
  QSD_POINT line[100];
  for (int i = 0; i < 100; ++i) line[i] = {i * 2.5, 150 + 60 * std::sin(i * 0.2)};
  for (auto _ : state) DrawBusyFrame(line);
  QSDunloadDriver();
}

}  // namespace

BENCHMARK_CAPTURE(BM_BusyFrame, gdi, 1)->Unit(benchmark::kMillisecond);
// Mode 7: the OpenGL flavour without its capability test, which refuses
// software renderers; this measures it on whatever renderer there is.
BENCHMARK_CAPTURE(BM_BusyFrame, opengl, 7)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return BenchGuiMain(argc, argv); }
