// 100 objects of 20 primitives each (lines, rectangles, polygons, ellipses,
// arcs, some filled, some dashed), drawn turned and scaled into one 600 x 600
// view by the raster driver, with the frame's clear and show. Target: under
// 2 ms a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "gfx/object_library.h"
#include "gfx/qsd.h"
#include "platform/dynamic_library.h"
#include "raster_bench.h"

namespace {

// One symbol of 20 primitives about its origin, some 40 units across.
void Fill(COBJLIB& lib, COBJECT* o, int n) {
  const int dash = lib.FindVector("Dash");
  for (int i = 0; i < 20; ++i) {
    const double r = 4 + (i % 5) * 3;
    CPRIMITIVE* p = nullptr;
    switch ((i + n) % 5) {
      case 0: {
        auto* l = new CLINE;
        l->SetStart({-r, -r});
        l->SetEnd({r, r / 2});
        l->SetVector(i % 2 ? dash : -1);
        p = l;
        break;
      }
      case 1: {
        auto* q = new CRECTANGLE;
        q->SetCorner1({-r, -r / 2});
        q->SetCorner2({r, r / 2});
        q->SetFilled(i % 3 == 0);
        q->SetVector(-1);
        p = q;
        break;
      }
      case 2: {
        auto* g = new CPOLYGON;
        for (int k = 0; k < 6; ++k)
          g->AddVertex({r * ((k % 2) ? 1 : 0.5) * (k < 3 ? 1 : -1), r * (k - 3) / 3});
        g->SetClosed(true);
        g->SetFilled(i % 4 == 0);
        g->SetVector(-1);
        p = g;
        break;
      }
      case 3: {
        auto* e = new CELLIPSE;
        e->SetCentre({0, 0});
        e->SetRadius({r, r * 0.6});
        p = e;
        break;
      }
      default: {
        auto* a = new CARC;
        a->SetCentre({0, 0});
        a->SetRadius({r, r});
        a->SetStartAngle(i * 20);
        a->SetSweepAngle(120);
        p = a;
        break;
      }
    }
    p->SetColor(lib.FindColor((i / 5) % 2 ? "Green" : "Cyan"));
    o->AddPrimitive(p);
  }
}

void BM_ObjectLibraryFrame(benchmark::State& state) {
  if (!LoadRasterDriver(state)) return;
  QSDcreateView(nullptr, "OBJECTS", 0, 0, 600, 600);
  {
    COBJLIB lib;
    lib.SetDefaultColors();
    lib.SetDefaultVectors();
    for (int n = 0; n < 100; ++n) Fill(lib, lib.AddObject(std::to_string(n).c_str()), n);
    for (auto _ : state) {
      QSDsetView("OBJECTS", -1000.0, -1000.0);
      QSDcreatePen(0, 0, 0, 0);
      QSDpenColor(0);
      QSDclearView();
      int n = 0;
      for (COBJECT* o = lib.GetFirstObject(); o; o = lib.GetNextObject(o), ++n)
        o->Draw(30 + (n % 10) * 60, 30 + (n / 10) * 60, n * 7.0, 1.2);
      QSDdrawView();
    }
  }
  QSDunloadDriver();
}

}  // namespace

BENCHMARK(BM_ObjectLibraryFrame)->Unit(benchmark::kMicrosecond);
