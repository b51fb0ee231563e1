// One heading/map dial frame (the update pass and the draw into display
// unit 2's 360 x 360 view) through the raster driver in the map mode, with
// four full symbol tables (nearby waypoints, stations, airports and the
// second airport table) and a 100-leg active route with its fixes, route
// data and point markers. Target: under 2 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "deu/common/deu_map_lists.h"
#include "deu/formats/map_dial/map_dial_format.h"
#include "deu_bench_support.h"

namespace {

// Times the map-mode dial format with its symbol tables and route filled from synthetic data laid
// out around this fixed aircraft position. FillLists places the entries with Spiral, and the
// benchmark hands the lists to the format by pointer, then runs an update pass and a draw pass per
// frame. The lists do not change while the loop runs.
constexpr double kLat = 50.0, kLon = 8.0;

// A place on a spiral about the aircraft, out to about 45 NM.
void Spiral(int i, int n, double* lat, double* lon) {
  // Three turns, with the distance growing evenly. For i = 49 and n = 100, t is about 9.24 rad and
  // d is 22.5 NM. Dividing by 60 turns NM into degrees of latitude; longitude also needs the
  // cosine of the latitude.
  const double t = 6.283 * 3.0 * i / n, d = 45.0 * (i + 1) / n;
  *lat = kLat + d * std::cos(t) / 60.0;
  *lon = kLon + d * std::sin(t) / (60.0 * std::cos(kLat * 3.14159265 / 180.0));
}

// Clears everything, fills the tables in use, then marks the unused ones, since a cleared position
// would read as latitude 0, longitude 0, a real place.
void FillLists(DeuMapInputs* m) {
  std::memset(static_cast<void*>(m), 0, sizeof *m);
  for (int i = 0; i < 100; ++i) {
    DeuMapPoint& p = m->nearbyWaypoints[i];
    Spiral(i, 100, &p.lat, &p.lon);
    std::snprintf(p.ident, sizeof p.ident, "W%03d", i);
  }
  for (int i = 0; i < 50; ++i) {
    DeuMapPoint& s = m->nearbyStations[i];
    Spiral(i, 50, &s.lat, &s.lon);
    // The shifts of 0.01, 0.02 and 0.03 degree (0.6, 1.2 and 1.8 NM) keep stations and both
    // airport tables from lying exactly on one another.
    s.lat += 0.01;
    std::snprintf(s.ident, sizeof s.ident, "S%02d", i);
    // Cycles through kinds 4 to 9; station 7 gets 5.
    s.kind = static_cast<int16_t>(4 + i % 6);
    for (DeuMapPlace* table : {m->nearbyAirports, m->fmcAirports}) {
      DeuMapPlace& a = table[i];
      Spiral(i, 50, &a.lat, &a.lon);
      a.lat += table == m->fmcAirports ? 0.02 : 0.03;
      std::snprintf(a.ident, sizeof a.ident, "A%02d", i);
      a.value = -888.0;
      a.reference1 = a.reference2 = -2.0;
    }
  }
  for (DeuMapPlace& r : m->runways) r.lat = r.lon = -888.0;
  for (DeuTunedNavaid& t : m->tunedNavaids) t.lat.ssm = t.lon.ssm = SSM_NCD;
  NDMapLegList& route = m->mapLegLists[0];
  route.count = 100;
  for (int i = 0; i < 100; ++i) {
    NDMapLeg& leg = route.legs[i];
    // Called before the assignments so that the values below are the last ones written.
    DEUconvertMapLeg(nullptr, 0, &leg);
    double lat0, lon0, lat1, lon1;
    Spiral(i, 100, &lat0, &lon0);
    Spiral(i + 1, 100, &lat1, &lon1);
    leg.legKind = i == 0 ? 2 : 1;
    leg.position1Lat = lat0, leg.position1Lon = lon0;
    // The end is shifted 0.3 NM north, while the next leg starts at the unshifted point.
    leg.position2Lat = leg.fixLat = lat1 + 0.005;
    leg.position2Lon = leg.fixLon = lon1;
    // Three turns over 100 legs make 10.8 degrees per leg, so the course equals the bearing of the
    // leg's start from the aircraft: 108 for leg 10.
    leg.legCourse = leg.exitCourse = 10.8 * i;
    leg.turnRadius = 2.0;
    leg.turnDirection = 1;
    leg.fixType = 1;
    std::snprintf(leg.fixIdent, sizeof leg.fixIdent, "R%03d", i);
    // Climbs from 5000 to 34700 and passes the 18000 transition altitude set below between leg 43
    // (17900) and leg 44 (18200), so both sides of it occur.
    leg.fixAltitude = 5000.0 + 300.0 * i;
    leg.fixTime = 1200.0 + i;
  }
}

void MapDialMapFrame(benchmark::State& state) {
  if (!OpenRasterView(state, "DU_CI", 360)) return;
  // The format receives a plain pointer to these lists; declared before it, they outlive it.
  auto lists = std::make_unique<DeuMapInputs>();
  FillLists(lists.get());
  CDEUFMT_MAPDIAL fmt;
  fmt.Dispatch(1, 0.1);
  fmt.channel.SetName("DU_CI");
  fmt.channel.configured = fmt.channel.enabled = 1;
  fmt.channel.width = fmt.channel.height = 360;
  fmt.channel.SetLevel(1.0);
  MapDialBlock& in = fmt.inputs;
  in.dialsShown = 1;
  in.displayMode = 0;
  in.centredFormat = 1;
  in.trackUp = 1;
  in.mapRange = 40;
  in.mapRangeStatus = SSM_NO;
  in.heading = in.magneticHeading = in.trueHeading = Word(268.4);
  in.track = in.magneticTrack = in.trueTrack = Word(271.2);
  in.groundSpeed = Word(284);
  in.trueAirspeed = Word(300);
  in.aircraftLatitude = in.mapReferenceLatitude = Word(kLat);
  in.aircraftLongitude = in.mapReferenceLongitude = Word(kLon);
  in.mapOptionA = in.mapOptionB = in.mapOptionC = 1;
  MapDialMapInputs& m = fmt.mapInputs;
  m.lists = lists.get();
  m.routeData = 1;
  m.transitionAltitude = Word(18000.0);
  // Four markers 0.05 degree (3 NM) apart going north, all 0.1 degree east of the aircraft.
  for (int k = 0; k < 4; ++k) m.namedMarkers[k] = {kLat + 0.05 * k, kLon + 0.1, SSM_NO, SSM_NO};
  for (auto _ : state) {
    // Copied before the name is blanked, because the draw pass needs it back. The blank name makes
    // the first dispatch an update without a view.
    const std::string name = fmt.channel.name;
    fmt.channel.name[0] = '\0';
    fmt.Dispatch(2, 0.1);
    fmt.channel.SetName(name.c_str());
    fmt.Dispatch(2, 0.0);
  }
  QSDunloadDriver();
}

}  // namespace

BENCHMARK(MapDialMapFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return BenchGuiMain(argc, argv); }
