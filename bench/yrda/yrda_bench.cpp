// The bitmap layer of the panel library: loading a panel set's pictures,
// resampling a full-screen background, and a masked draw.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "platform/surface.h"
#include "support/temp_dir.h"
#include "windows/yrda/bmp_builder.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/memory.h"
#include "windows/yrda/core/settings.h"
#include "windows/yrda/draw/bitmap_draw.h"
#include "windows/yrda/draw/bitmap_resample.h"
#include "windows/yrda/draw/bitmap_table.h"
#include "windows/yrda/files/bmp_decode.h"

namespace {

// An 8-bit picture like a panel's: flat areas, frames, round instruments and
// a shaded band, in a palette of 200 colours.
BmpSpec PanelPicture(int32_t w, int32_t h, uint32_t seed) {
  BmpSpec s;
  s.width = w;
  s.height = h;
  // The fixed seed gives the same palette on every run, so timings stay comparable. It changes the
  // colours only: pixel indices depend on position and size, so two seeds at one size give the
  // same shapes.
  std::mt19937 random(seed);
  for (int i = 0; i < 200; ++i) s.palette.push_back(random() & 0xffffff);
  s.pixel = [w, h](int32_t x, int32_t y) -> uint32_t {
    const int32_t cx = (x % 160) - 80, cy = (y % 160) - 80;
    const int32_t r2 = cx * cx + cy * cy;
    if (r2 < 60 * 60 && r2 > 50 * 50) return 3;
    // Inside the disc cx runs from -49 to 49, so cx + 50 is 1 to 99 and the bands get indices 10
    // to 19. With the shaded area ending at 189, every index stays below the palette's 200
    // entries.
    if (r2 < 50 * 50) return 10 + static_cast<uint32_t>((cx + 50) / 10);
    if (y > h * 3 / 4) return 100 + static_cast<uint32_t>(x * 90 / w);
    if (x % 160 < 2 || y % 160 < 2) return 1;
    return 40;
  };
  return s;
}

// The caller owns the returned pixel data and releases it with YRDAfree, as the benchmarks below
// do after their loops.
YRDA_BITMAP Decode(const BmpSpec& spec) {
  std::string bytes = MakeBmp(spec);
  YRDA_BITMAP b{};
  YRDAbmpDecode(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size(), nullptr, &b);
  return b;
}

void BM_Load200PanelBitmaps(benchmark::State& state) {
  TempDir dir("yrda-bench");
  for (int i = 0; i < 200; ++i) {
    // Backgrounds and the many small pictures of switches and lamps.
    const BmpSpec spec = i % 10 == 0 ? PanelPicture(640, 400, i) : PanelPicture(64, 48, i);
    dir.Write("pic" + std::to_string(i) + ".bmp", MakeBmp(spec));
  }
  YRDASettings.SetFolder(dir.Str().c_str());
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) benchmark::DoNotOptimize(YRDAbmpAdd(("PIC" + std::to_string(i)).c_str()));
    state.PauseTiming();
    // Emptying the table makes the next pass load all 200 pictures again instead of meeting names
    // already added. It runs with the timer paused, so only the loading is measured.
    YRDAbmpTableFree();
    state.ResumeTiming();
  }
  YRDASettings.SetFolder(nullptr);
}
BENCHMARK(BM_Load200PanelBitmaps)->Unit(benchmark::kMillisecond);

void BM_Resample8BitBackground(benchmark::State& state) {
  YRDA_BITMAPSET set{};
  set.current = Decode(PanelPicture(1280, 1024, 1));
  // The height keeps the source's 1280 by 1024 proportions in whole numbers: 1024 gives 819 (819.2
  // cut off) and 1600 gives 1280.
  const auto w = static_cast<int32_t>(state.range(0)), h = w * 1024 / 1280;
  for (auto _ : state) benchmark::DoNotOptimize(YRDAbmpScaleBitmapInMemory(w, h, 0, 0, 1280, 1024, &set));
  YRDAfree(set.resampled.data);
  YRDAfree(set.current.data);
}
BENCHMARK(BM_Resample8BitBackground)->Arg(1024)->Arg(1600)->Unit(benchmark::kMillisecond);

void BM_MaskedDraw300x400(benchmark::State& state) {
  YRDA_BITMAPSET set{}, mask{};
  set.current = Decode(PanelPicture(300, 400, 2));
  mask.current = Decode(PanelPicture(300, 400, 3));
  set.maskSet = &mask;
  PlatformMemorySurface target(1280, 1024);
  YRDAstate().dimLevel = static_cast<int32_t>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(YRDA_DrawBitmap(100, 100, 300, 400, 0, 0, &set, &target));
  // The dim level lives in the library's shared state, so it goes back to 0 before another
  // benchmark draws.
  YRDAstate().dimLevel = 0;
  YRDAfree(set.current.data);
  YRDAfree(mask.current.data);
}
BENCHMARK(BM_MaskedDraw300x400)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
