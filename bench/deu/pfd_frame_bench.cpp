// One frame of the primary flight display (update pass and one draw pass)
// drawn by the raster driver into a view of the display units' size, with
// every instrument of the format busy: a climb with limits, marks, trend,
// bands and a full annunciator. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "deu/formats/pfd/pfd_format.h"
#include "deu_bench_support.h"
#include "gfx/qsd.h"

namespace {

constexpr int kViewSize = 360;  // px, the display-unit panels' draw region

void Climb(PFDInputs& in) {
  in.powered = 1;
  in.optionSpeedReadout = in.optionSpeedBand = in.optionFixedSpeedMark = 1;
  in.airspeed = Word(250.0);
  in.speedTrend = Word(8.0);
  in.mach = Word(0.552);
  in.groundSpeed = Word(262.0);
  in.selectedSpeed = Word(280.0);
  in.maxSpeed = Word(290.0);
  in.maxManeuverSpeed = Word(282.0);
  in.minSpeed = Word(205.0);
  in.minManeuverSpeed = Word(222.0);
  in.speedRefE = Word(230.0);
  in.speedRefF = Word(240.0);
  in.speedBug1Label = 3;
  in.speedBug1 = 215.0;
  in.speedBandA = Word(245.0);
  in.speedBandB = Word(260.0);
  in.verticalSpeed = Word(2000.0);
  in.selectedVerticalSpeed = Word(1500.0);
  in.vsBandGreenA = Word(1500.0);
  in.vsBandGreenB = Word(2500.0);
  in.vsBandUpperRed = Word(4000.0);
  in.heading = Word(45.0);
  in.track = Word(48.0);
  in.selectedHeading = Word(60.0);
  std::strcpy(in.thrustModeText, "N1");
  std::strcpy(in.rollModeText, "LNAV");
  std::strcpy(in.pitchModeText, "VNAV SPD");
  std::strcpy(in.rollArmedText, "LOC");
  std::strcpy(in.pitchArmedText, "G/S");
  std::strcpy(in.afdsStatusText, "CMD");
  in.thrustModePen = 2;
  in.rollModeChanged = in.afdsStatusChanged = 1;
  in.displaySourceCaution = 1;
}

void BM_PfdFrame(benchmark::State& state) {
  if (!OpenRasterView(state, "DU_CO", kViewSize)) return;
  {
    CDEUFMT_PFD pfd;
    pfd.Dispatch(1, 0.02);
    Climb(pfd.inputs);
    CDEUCHANNEL du;
    du.SetName("DU_CO");
    du.configured = du.enabled = 1;
    du.width = du.height = kViewSize;
    du.SetLevel(1.0);
    for (auto _ : state) {
      pfd.channel = CDEUCHANNEL{};
      pfd.Dispatch(2, 0.02);
      pfd.channel.Copy(du);
      pfd.Dispatch(2, 0.0);
    }
  }
  QSDunloadDriver();
}

}  // namespace

BENCHMARK(BM_PfdFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return BenchGuiMain(argc, argv); }
