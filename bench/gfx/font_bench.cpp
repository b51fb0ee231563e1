// 200 strings of 10 characters in a stroke font (the Standard Font, size 1:
// 10 x 15 pixel cells), drawn into one 600 x 600 view by the raster driver,
// with the frame's clear and show.
#include <benchmark/benchmark.h>

#include <string>

#include "gfx/font.h"
#include "gfx/qsd.h"
#include "platform/dynamic_library.h"
#include "raster_bench.h"

namespace {

void BM_StrokeFontStrings(benchmark::State& state) {
  if (!LoadRasterDriver(state)) return;
  QSDcreateView(nullptr, "FONTS", 0, 0, 600, 600);
  const char* texts[4] = {"FL350 .780", "HDG 270 M1", "KTRV 14L/R", "VOR 113.45"};
  for (auto _ : state) {
    QSDsetView("FONTS", -1000.0, -1000.0);
    QSDcreatePen(0, 0, 0, 0);
    QSDcreatePen(1, 0, 255, 0);
    QSDpenColor(0);
    QSDclearView();
    QSDpenColor(1);
    QSDsetCurrentFont(0);
    for (int i = 0; i < 200; ++i) QSDfontText(5 + (i % 10) * 59, 5 + (i / 10) * 29, 1, 0, 0, 0, texts[i % 4]);
    QSDdrawView();
  }
  QSDunloadDriver();
}

}  // namespace

BENCHMARK(BM_StrokeFontStrings)->Unit(benchmark::kMicrosecond);
