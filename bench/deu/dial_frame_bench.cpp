// The round-dial instruments drawn by the raster driver into a view of the
// display units' size, every symbol busy: one attitude-dial frame (update
// pass and one draw pass) in each layout, the airspeed and bearing dials or
// the altimeter and vertical speed dial, and the four dials drawn together.
// Target: an attitude-dial frame under 300 us.
#include <benchmark/benchmark.h>

#include "deu/formats/att_dial/att_dial_format.h"
#include "deu/formats/dial/dial_fields.h"
#include "deu_bench_support.h"
#include "gfx/qsd.h"

namespace {

constexpr int kViewSize = 360;  // px, the display-unit panels' draw region

// A climb through 9 995 ft at 280 kt: bands, bugs, markers, rolling drums,
// both bearing pointers and distances, metric readouts and minimums.
void Climb(AttDialBlock& b) {
  b.instrumentsEnabled = 1;
  b.airspeed = 280, b.airspeedStatus = 3;
  b.mach = 0.612, b.machStatus = 3;
  b.speedBug1 = 140, b.speedBug1Status = 3;
  b.speedBug2 = 150, b.speedBug2Status = 3;
  b.speedBug3 = 130, b.speedBug3Status = 3;
  b.speedBug4 = 165, b.speedBug4Status = 3;
  b.minimumSpeed = 180, b.minimumSpeedStatus = 3;
  b.minManeuverSpeed = 205, b.minManeuverSpeedStatus = 3;
  b.maxManeuverSpeed = 320, b.maxManeuverSpeedStatus = 3;
  b.maximumSpeed = 300, b.maximumSpeedStatus = 3;
  b.manualBugSpeed = 230, b.manualBugSpeedStatus = 3;
  b.flapBug1Label = 3, b.flapBug1Speed = 190;
  b.flapBug2Label = 4, b.flapBug2Speed = 175;
  b.heading = 45, b.headingStatus = 3;
  b.bearing1IsAdf = 1, b.adfBearing1 = 80, b.adfBearing1Status = 3;
  b.bearing2IsVor = 1, b.vorBearing2 = 10, b.vorBearing2Status = 3;
  b.dme1 = 12.5, b.dme1Status = 3;
  b.dme2 = 123.4, b.dme2Status = 3;
  b.altitude = 9995, b.altitudeStatus = 3;
  b.baroSettingA = 29.92, b.baroSettingAStatus = 3;
  b.metricSwitch = 1;
  b.altitudeMetres = 3046, b.altitudeMetresStatus = 3;
  b.selectedAltitudeMetres = 3350, b.selectedAltitudeMetresStatus = 3;
  b.baroMinimums = 1200, b.baroMinimumsStatus = 3, b.baroMinimumsSelected = 1;
  b.warningSteady = 1;
  b.verticalSpeed = 1500, b.verticalSpeedStatus = 3;
}

void BM_AttDialFrame(benchmark::State& state) {
  if (!OpenRasterView(state, "DU_CO", kViewSize)) return;
  {
    CDEUFMT_ATTDIAL format;
    format.Dispatch(1, 0.02);
    Climb(format.inputs);
    const bool airspeedLayout = state.range(0) == 0;
    format.inputs.airspeedLayout = airspeedLayout;
    format.inputs.altimeterLayout = !airspeedLayout;
    CDEUCHANNEL du;
    du.SetName("DU_CO");
    du.configured = du.enabled = 1;
    du.width = du.height = kViewSize;
    du.SetLevel(1.0);
    for (auto _ : state) {
      format.channel = CDEUCHANNEL{};
      format.Dispatch(2, 0.02);
      format.channel.Copy(du);
      format.Dispatch(2, 0.0);
    }
    state.SetLabel(airspeedLayout ? "airspeed layout" : "altimeter layout");
  }
  QSDunloadDriver();
}

void BM_FourDials(benchmark::State& state) {
  if (!OpenRasterView(state, "DU_CO", kViewSize)) return;
  {
    AttDialBlock block{};
    Climb(block);
    const AirspeedDialInputs airspeed = AirspeedFrom(block, {56, 106});
    const BearingDialInputs bearing = BearingFrom(block, {56, 247});
    const AltimeterDialInputs altimeter = AltimeterFrom(block, {243, 106}, 1);
    const VerticalSpeedDialInputs verticalSpeed = VerticalSpeedFrom(block, {243, 226});
    for (auto _ : state) {
      QSDsetView("DU_CO", -998.0, -998.0);
      QSDsetWindowScale(kViewSize / 300.0, kViewSize / 300.0);
      CDEUFMT_ATTDIAL::SetPalette();
      QSDpenColor(0);
      QSDclearView();
      DrawAirspeed(airspeed);
      DrawBearingDial(bearing);
      DrawAltimeter(altimeter);
      DrawVerticalSpeed(verticalSpeed);
      QSDdrawView();
    }
  }
  QSDunloadDriver();
}

}  // namespace

BENCHMARK(BM_AttDialFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FourDials)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return BenchGuiMain(argc, argv); }
