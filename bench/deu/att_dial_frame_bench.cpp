// One frame of the attitude-dial format (update pass and one draw pass)
// drawn by the raster driver into a view of the display units' size, with
// every instrument of the format busy: an ILS approach, banked, with the
// flight director, radio altitude and minimums, the heading display with its
// course, bug and track, and a full annunciator. Target: under 200 us.
#include <benchmark/benchmark.h>

#include <cstring>

#include "deu/formats/att_dial/att_dial_format.h"
#include "deu_bench_support.h"
#include "gfx/qsd.h"

namespace {

constexpr int kViewSize = 360;  // px, the display-unit panels' draw region

void Approach(AttDialBlock& in) {
  in.instrumentsEnabled = in.airspeedLayout = 1;
  in.pitch = 2.5, in.roll = -12;
  in.fdPitch = 1.5, in.fdRoll = -5;
  in.pitchStatus = in.rollStatus = in.fdPitchStatus = in.fdRollStatus = 3;
  in.ilsStatus = 3;
  in.localizerDev = 0.8, in.glideslopeDev = -0.4;
  in.radioAltitude = 600, in.radioAltitudeStatus = 3;
  in.minimums = 200, in.minimumsStatus = 3, in.minimumsSelected = 1;
  in.raAlert = 1;
  in.heading = 57, in.headingStatus = 3;
  in.selectedCourse = 60, in.selectedCourseStatus = 3;
  in.courseDev = 0.8, in.courseDevStatus = 3, in.courseDevFromNav = 1;
  in.selectedHeading = 60, in.selectedHeadingStatus = 3;
  in.track = 59, in.trackStatus = 3;
  std::strcpy(in.modeText1, "SPD");
  std::strcpy(in.modeText2, "G/S");
  std::strcpy(in.modeText3, "FLARE");
  std::strcpy(in.modeText4, "VOR/LOC");
  std::strcpy(in.modeText5, "ROLLOUT");
  std::strcpy(in.modeText6, "CMD");
  in.thrustModePen = 2;
  in.modeFlags[3] = in.modeFlags[6] = in.modeFlags[0] = 1;
  in.ecpFlagInverted = 1;
}

void BM_AttDialFrame(benchmark::State& state) {
  if (!OpenRasterView(state, "DU_CO", kViewSize)) return;
  {
    CDEUFMT_ATTDIAL format;
    format.Dispatch(1, 0.02);
    Approach(format.inputs);
    CDEUCHANNEL du;
    du.SetName("DU_CO");
    du.configured = 1;
    for (auto _ : state) {
      format.channel = CDEUCHANNEL{};
      format.Dispatch(2, 0.02);
      format.channel.Copy(du);
      format.Dispatch(2, 0.0);
    }
  }
  QSDunloadDriver();
}

}  // namespace

BENCHMARK(BM_AttDialFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return BenchGuiMain(argc, argv); }
