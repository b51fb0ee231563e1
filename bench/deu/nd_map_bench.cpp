// One navigation display frame in the expanded map mode (the update pass and
// the draw into a display unit's 360 x 360 view) through the raster driver,
// with the route lists filled (one list of 100 legs, or all four lists at
// their full 130 legs: the maximum load), straight legs with joining turns,
// arcs and holds, a full set of nearby stations, waypoints and airports (200
// points) and the weather outlines, at every range. Target: under 2 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "deu/common/deu_map_lists.h"
#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "deu/nd_rules.h"
#include "deu_bench_support.h"

namespace {

constexpr double kLat = 47.46, kLon = 8.55;

void Ident(char (&field)[8], const char* prefix, int n) {
  std::snprintf(field, sizeof field, "%s%03d", prefix, n);
}

// A winding route of `legs` legs ahead of the aircraft: mostly straight legs
// with joining turns, every tenth a fixed-radius arc, two holds. Each list
// starts a little apart, as the active, modified, offset and second routes do.
void FillRoute(NDMapLegList* list, int legs, int which) {
  double lat = kLat - 0.05 + 0.02 * which, lon = kLon + 0.02 * which;
  double course = 270.0;
  for (int i = 0; i < legs; ++i) {
    NDMapLeg& l = list->legs[i];
    DEUconvertMapLeg(nullptr, 0, &l);
    const double nextCourse = 270.0 + 40.0 * std::sin(i * 0.7);
    const double step = 0.05 + 0.02 * (i % 3);
    const double rad = nextCourse * M_PI / 180.0;
    const double lat2 = lat + step * std::cos(rad),
                 lon2 = lon + step * std::sin(rad) / std::cos(lat * M_PI / 180.0);
    l.legKind = i == 0 ? 2 : i % 10 == 5 ? 3 : (i == 40 || i == 80) ? 5 : 1;
    l.position1Lat = lat, l.position1Lon = lon;
    l.position2Lat = lat2, l.position2Lon = lon2;
    l.fixLat = lat2, l.fixLon = lon2;
    l.fixType = 3;
    Ident(l.fixIdent, which == 0 ? "WP" : which == 1 ? "MO" : which == 2 ? "OF" : "RT", i);
    l.legCourse = nextCourse;
    l.exitCourse = nextCourse;
    l.turnRadius = 1.5;
    l.turnDirection = nextCourse > course ? 1 : -1;
    l.fixAltitude = 5000.0 + 100.0 * i;
    l.fixTime = 1200.0 + i;
    l.holdDrawValue = 0.0;
    course = nextCourse;
    lat = lat2, lon = lon2;
  }
  list->count = legs;
}

void FillDatabase(DeuMapInputs* maps) {
  auto around = [](int i, int n, double reach, double* lat, double* lon) {
    const double a = 2.0 * M_PI * i / n;
    const double d = reach * (0.3 + 0.7 * ((i * 37) % 100) / 100.0);
    *lat = kLat + d * std::cos(a);
    *lon = kLon + d * std::sin(a);
  };
  for (int i = 0; i < 50; ++i) {
    DeuMapPoint& s = maps->nearbyStations[i];
    around(i, 50, 0.6, &s.lat, &s.lon);
    Ident(s.ident, "S", i);
    s.kind = static_cast<int16_t>(7 + i % 3);
    DeuMapPlace& a = maps->nearbyAirports[i];
    around(i + 1, 50, 0.6, &a.lat, &a.lon);
    Ident(a.ident, "A", i);
    a.kind = 6;
    a.value = -2.0;
    a.reference1 = a.reference2 = -2.0;
    DeuMapPlace& f = maps->fmcAirports[i];
    f.lat = f.lon = -888.0;
  }
  for (int i = 0; i < 100; ++i) {
    DeuMapPoint& w = maps->nearbyWaypoints[i];
    around(i, 100, 0.5, &w.lat, &w.lon);
    Ident(w.ident, "W", i);
    w.kind = 5;
  }
  for (DeuMapPlace& r : maps->runways) r.lat = r.lon = -888.0;
}

// The radar in its mode with turbulence, so that all four return lists are drawn.
void FillWeather(NDInputs& in) {
  in.ecpByte53 = 1;
  std::snprintf(in.radarModeText, sizeof in.radarModeText, "%s", kNdRadarModeTexts[2]);
  in.radarModeStatus = SSM_NO;
  for (int k = 0; k < kNdRadarLists; ++k) {
    NDRadarList& r = in.radarPolygons[k];
    r.count = 20;
    for (int i = 0; i < kNdRadarSlots; ++i) {
      r.distance[i] = i < 20 ? 15.0 + 5.0 * k + 3.0 * std::sin(i) : -1.0;
      r.bearing[i] = i < 20 ? -40.0 + 20.0 * k + i : -999.0;
    }
  }
}

void NdMapFrame(benchmark::State& state) {
  if (!OpenRasterView(state, "DU_CI", 360)) return;
  auto maps = std::make_unique<DeuMapInputs>();
  for (NDMapLegList& list : maps->mapLegLists) list.count = 0;
  const bool full = state.range(1) != 0;
  for (int k = 0; k < (full ? kDeuMapLegLists : 1); ++k)
    FillRoute(&maps->mapLegLists[k], full ? kDeuMapLegsFilled : 100, k);
  FillDatabase(maps.get());
  auto nd = std::make_unique<CDEUFMT_ND>();
  ShowNdOn(*nd, "DU_CI");
  NDInputs& in = nd->inputs;
  in.displayPowered = 1;
  in.mode = kNdModeMap;
  in.centred = 0;
  in.trackUp = 1;
  in.rangeNm.value = static_cast<int32_t>(state.range(0));
  in.rangeNm.ssm = SSM_NO;
  in.headingReference = in.magneticHeading = in.trueHeading = Word(268.4);
  in.trackReference = in.magneticTrack = in.trueTrack = Word(271.2);
  in.driftAngle = Word(2.8);
  in.groundSpeed = Word(284);
  in.presentLat = Word(kLat);
  in.presentLon = Word(kLon);
  in.planRefLat = Word(kLat);
  in.planRefLon = Word(kLon);
  in.transitionAltitude = Word(18000);
  in.showRouteData = in.showStations = in.showWaypoints = in.showAirports = 1;
  in.mapLists = maps.get();
  FillWeather(in);
  for (auto _ : state) RunNdFrame(*nd);
  QSDunloadDriver();
}

}  // namespace

// Range (NM) and the route: one list of 100 legs (0) or the four full lists (1).
BENCHMARK(NdMapFrame)
    ->ArgsProduct({{5, 10, 20, 40, 80, 160, 320, 640}, {0, 1}})
    ->ArgNames({"range", "full"})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return BenchGuiMain(argc, argv); }
