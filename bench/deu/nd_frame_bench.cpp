// One navigation display frame (the update pass and the draw into a display
// unit's 360 x 360 view) through the raster driver, in the radio modes with
// the most steps and in the expanded map mode. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "deu/formats/nd/nd_labels.h"
#include "deu_bench_support.h"

namespace {

template <size_t N>
void Copy(char (&field)[N], const std::string& text) {
  for (size_t i = 0; i < N; ++i) field[i] = i < text.size() ? text[i] : '\0';
}

void NdFrame(benchmark::State& state) {
  if (!OpenRasterView(state, "DU_CI", 360)) return;
  CDEUFMT_ND nd;
  ShowNdOn(nd, "DU_CI");
  NDInputs& in = nd.inputs;
  in.displayPowered = 1;
  in.mode = static_cast<int16_t>(state.range(0));
  in.centred = static_cast<uint8_t>(state.range(1));
  in.headingUp = in.mode != kNdModeMap;
  in.trackUp = in.mode == kNdModeMap;
  in.rangeNm.value = 40;
  in.rangeNm.ssm = SSM_NO;
  in.headingReference = in.magneticHeading = in.trueHeading = Word(268.4);
  in.trackReference = in.magneticTrack = in.trueTrack = Word(271.2);
  in.driftAngle = Word(2.8);
  in.groundSpeed = Word(284);
  in.selectedCourse = Word(274);
  in.navFrequency = Word(110.3);
  in.navDeviation = in.localizerDeviation = Word(0.6);
  in.glideslopeDeviation = Word(-0.4);
  in.dmeDistance = Word(18.6);
  in.altitudeArcDistance = Word(22);
  Copy(in.navLabel, NDreceiverLabel(true, 1));
  in.navLabelStatus = SSM_NO;
  Copy(in.navIdent, "IWX");
  in.navIdentStatus = SSM_NO;
  Copy(in.bearing1Label, NDpointerLabel(false, 1));
  in.bearing1LabelStatus = SSM_NO;
  in.bearing1Pen = kNdPenGreen;
  Copy(in.bearing1Ident, "SOV");
  in.bearing1IdentStatus = SSM_NO;
  in.bearing1Distance = Word(42.5);
  for (auto _ : state) RunNdFrame(nd);
  QSDunloadDriver();
}

}  // namespace

// Mode (1 approach, 2 VOR, 0 map) and centred.
BENCHMARK(NdFrame)->Args({1, 1})->Args({1, 0})->Args({2, 1})->Args({0, 0})->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return BenchGuiMain(argc, argv); }
