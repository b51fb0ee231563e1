// The navigation display's map symbols with a 100-leg route or four full route
// lists, 100 nearby waypoints, 50 stations, airports and FMC airports, 18
// runways and two tuned stations with course lines, drawn
// into a display unit's 360 x 360 view through the raster driver: the lists
// are built, drawn and freed each frame. Part of the 2 ms map frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "deu/common/deu_map_lists.h"
#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "deu_bench_support.h"
#include "exec/fixed_text.h"
#include "gfx/qsd.h"

namespace {

// A place on a spiral about the aircraft at 50N 8E, within about 60 NM.
void Spiral(int i, double* lat, double* lon) {
  const double r = 2.0 + (i % 97) * 0.6, b = i * 37.0 * 3.14159265358979 / 180.0;
  *lat = 50.0 + r * std::cos(b) / 60.0;
  *lon = 8.0 + r * std::sin(b) / 38.6;
}

// A symbol's ident: its letters and its number, never cut, so every ident differs.
template <size_t N>
void SetIdent(char (&to)[N], const char* letters, int n) {
  const std::string text = letters + std::to_string(n);
  if (text.size() >= N) std::abort();  // more symbols than the field can number
  TextCopy(to, text);
}

void NdMapSymbols(benchmark::State& state) {
  if (!OpenRasterView(state, "DU_CI", 360)) return;
  auto nd = std::make_unique<CDEUFMT_ND>();
  ShowNdOn(*nd, "DU_CI");
  auto maps = std::make_unique<DeuMapInputs>();
  // Route legs: the first list holds state.range(0) legs, the others follow while legs remain.
  int n = 0;
  int legs = static_cast<int>(state.range(0));
  for (NDMapLegList& list : maps->mapLegLists) {
    const int count = std::min(legs, kDeuMapLegsFilled);
    legs -= count;
    for (int i = 0; i < count; ++i) {
      NDMapLeg& leg = list.legs[i];
      Spiral(n++, &leg.fixLat, &leg.fixLon);
      leg.fixType = static_cast<int16_t>(1 + i % 7);
      SetIdent(leg.fixIdent, "R", n);
    }
    list.count = count;
  }
  for (DeuMapPoint& p : maps->nearbyWaypoints) {
    Spiral(n++, &p.lat, &p.lon);
    SetIdent(p.ident, "W", n);
    p.kind = 5;
  }
  for (DeuMapPoint& p : maps->nearbyStations) {
    Spiral(n++, &p.lat, &p.lon);
    SetIdent(p.ident, "S", n);
    p.kind = static_cast<int16_t>(7 + n % 3);
  }
  for (DeuMapPlace* list : {maps->nearbyAirports, maps->fmcAirports})
    for (int i = 0; i < 50; ++i) {
      Spiral(n++, &list[i].lat, &list[i].lon);
      SetIdent(list[i].ident, "A", n);
      list[i].value = -888.0;
      list[i].reference1 = list[i].reference2 = -2.0;
    }
  for (DeuMapPlace& r : maps->runways) {
    Spiral(n++, &r.lat, &r.lon);
    SetIdent(r.ident, "RW", n);
    r.value = 250.0;
    r.reference1 = 1.8;
    r.reference2 = 0.0;
  }
  for (int t = 0; t < 2; ++t) {
    DeuTunedNavaid& s = maps->tunedNavaids[t];
    Spiral(n++, &s.lat.value, &s.lon.value);
    s.lat.ssm = s.lon.ssm = SSM_NO;
    s.kind = 1;
    s.course = Word(60.0 + 90 * t);
    s.bearing = Word(30.0);
    s.radial = Word(20.0);
    std::snprintf(s.ident, sizeof s.ident, "T%d", t);
  }
  NDInputs& in = nd->inputs;
  in.mapLists = maps.get();
  in.displayPowered = 1;
  in.mode = kNdModeMap;
  in.centred = 0;
  in.trackUp = 1;
  in.rangeNm.value = 40;
  in.rangeNm.ssm = SSM_NO;
  in.trackReference = in.magneticTrack = in.trueTrack = Word(271.2);
  in.presentLat = Word(50.0);
  in.presentLon = Word(8.0);
  in.showAirports = in.showStations = in.showWaypoints = in.showPosition = in.optionFlag38 = 1;
  nd->Dispatch(2, 0.0);  // the view, its scale and the fonts
  QSDsetView("DU_CI", -1000.0, -1000.0);
  for (auto _ : state) {
    nd->Update(0.0);
    nd->CollectWaypoints();
    nd->CollectNavaids();
    nd->CollectRunways();
    nd->CollectAirports();
    nd->DrawNavaidRadials();
    nd->DrawFixData();
    nd->DrawPositionData();
  }
  QSDunloadDriver();
}

}  // namespace

// Route legs: a 100-leg route, and all four lists full.
BENCHMARK(NdMapSymbols)->Arg(100)->Arg(4 * kDeuMapLegsFilled)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return BenchGuiMain(argc, argv); }
