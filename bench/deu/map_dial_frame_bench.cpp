// One heading/map dial frame (the update pass and the draw into display
// unit 2's 360 x 360 view) through the raster driver, in the map mode with
// all four weather-return sets full, the compass and the traffic, centred
// and expanded, beside the altimeter and the vertical speed dial. Target:
// under 1.5 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "deu/formats/map_dial/map_dial_format.h"
#include "deu_bench_support.h"

namespace {

void MapDialFrame(benchmark::State& state) {
  if (!OpenRasterView(state, "DU_CI", 360)) return;
  CDEUFMT_MAPDIAL fmt;
  fmt.Dispatch(1, 0.1);
  fmt.channel.SetName("DU_CI");
  fmt.channel.configured = fmt.channel.enabled = 1;
  fmt.channel.width = fmt.channel.height = 360;
  fmt.channel.SetLevel(1.0);
  MapDialBlock& in = fmt.inputs;
  in.dialsShown = 1;
  in.displayMode = 0;
  in.centredFormat = static_cast<uint8_t>(state.range(0));
  in.trackUp = 1;
  in.mapRange = 40;
  in.mapRangeStatus = SSM_NO;
  in.heading = in.magneticHeading = in.trueHeading = Word(268.4);
  in.track = in.magneticTrack = in.trueTrack = Word(271.2);
  in.driftAngle = Word(2.8);
  in.groundSpeed = Word(284);
  in.trueAirspeed = Word(300);
  in.selectedHeading = 280;
  in.selectedHeadingStatus = SSM_NO;
  in.selectedHeadingShown = 1;
  in.windDirection = Word(250);
  in.windSpeed = Word(35);
  in.windShown = 1;
  in.bearing1 = Word(240);
  in.bearing2 = Word(300);
  in.rangeArcDistance = Word(22);
  in.aircraftLatitude = in.mapReferenceLatitude = Word(50);
  in.aircraftLongitude = in.mapReferenceLongitude = Word(8);
  in.weatherSelected = in.trafficSelected = 1;
  for (int s = 0; s < kMapDialWeatherSets; ++s) {
    MapDialWeatherSet& w = in.weatherReturns[s];
    w.count = kMapDialWeatherFilled;
    for (int i = 0; i < kMapDialWeatherFilled; ++i) {
      w.distance[i] = (4 - s) * 6.0 + 3.0 * std::sin(i);
      w.bearing[i] = 18.0 * i;
    }
  }
  for (int i = 0; i < kMapDialTrafficDrawn; ++i)
    in.trafficTargets[i] = {30.0 * i, 4.0 + 3 * i, 12000.0, 500.0 - 100 * i, i % 5, i % 3 - 1.0, 1};
  DialInstrumentFields& d = in.dials;
  d.altitude = 12480.0;
  d.baroSettingA = 29.92;
  d.verticalSpeed = 1800.0;
  d.altitudeStatus = d.baroSettingAStatus = d.verticalSpeedStatus = SSM_NO;
  for (auto _ : state) {
    const std::string name = fmt.channel.name;
    fmt.channel.name[0] = '\0';
    fmt.Dispatch(2, 0.1);
    fmt.channel.SetName(name.c_str());
    fmt.Dispatch(2, 0.0);
  }
  QSDunloadDriver();
}

}  // namespace

// Centred (1) and expanded (0).
BENCHMARK(MapDialFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return BenchGuiMain(argc, argv); }
