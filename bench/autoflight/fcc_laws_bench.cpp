// One frame of both flight-control computers with every control law stepped:
// each computer's frame step on the localiser and glideslope, then each law called once
// more on the same state, so the laws no mode runs are timed too.
// Target: under 30 microseconds.
#include <benchmark/benchmark.h>

#include <memory>

#include "autoflight/csapfcc.h"
#include "autoflight/fcc_constants.h"
#include "blocks/sim/csnvlrra_output.h"

namespace {

// Level at 5000 ft, 250 kt, heading 090, flaps and gear up.
void Cruise(FccInputBlock& i) {
  i.powered = i.mcpPowered = i.fdSwitch = 1;
  i.adcValid = i.irusValid = i.ownIruValid = i.otherIruValid = 1;
  i.altitude = i.pressureAltitude = 5000.0;
  i.cas = 250.0;
  i.tas = 270.0;
  i.mach = 0.42;
  i.maxOperatingSpeed = 340.0;
  i.maxOperatingMach = 0.82;
  i.heading = i.headingStandby = i.track = i.trackB = 90.0;
  i.groundSpeed = 280.0;
  i.radioAltitude = kLrraAboveRange;
  i.heightAboveTerrain = 5000.0;
  i.gearLeverUp = i.flapsUp = 1;
  i.gearLimitSpeed = kFccGearLimitUp;
  i.fmcTargetAltitude = kFccNoAltitude;
  i.gsDeviation = kFccVsFailed;
  i.locBearingOffset = kFccFailed;
  i.mcpSpeed = 250.0;
  i.mcpMach = 0.7;
  i.mcpBankLimit = 25.0;
  i.tmcArmed = 1;
  i.engineN1A = i.engineN1B = 60.0;
}

// Then on the localiser and glideslope, descending through 1200 ft.
void Approach(FccInputBlock& i) {
  i.verticalSpeed = -700.0;
  i.pitchAngle = 2.0;
  i.bankAngle = 3.0;
  i.radioAltitude = 1200.0;
  i.ilsFrequency = 109.5;
  i.locValid = i.gsValid = 1;
  i.locCourse = 90.0;
  i.locDeviation = 0.2;
  i.ilsDistance = 5.0;
  i.locBearingOffset = 0.2;
  i.gsDeviation = 0.1;
}

void FlightControlFrameAllLaws(benchmark::State& state) {
  CXEQ executive;
  auto a = std::make_unique<CSAPFCC>("CSAPFCC@cSAPFCC1", 0);
  auto b = std::make_unique<CSAPFCC>("CSAPFCC@cSAPFCC2", 1);
  a->otherFcc = b.get();
  b->otherFcc = a.get();
  for (CSAPFCC* f : {a.get(), b.get()}) {
    Cruise(f->in);
    f->Run(XEQ_INITIALIZE, 0.05);
  }
  // Autopilot A in command, then APP: it captures the localiser and glideslope.
  const auto frame = [&]() {
    a->Run(XEQ_RUN, 0.05);
    b->Run(XEQ_RUN, 0.05);
    for (CSAPFCC* f : {a.get(), b.get()}) f->in.cmdOwnPress = f->in.appPress = 0;
  };
  a->in.cmdOwnPress = 1;
  frame();
  Approach(a->in);
  Approach(b->in);
  a->in.appPress = b->in.appPress = 1;
  frame();
  for (int k = 0; k < 100; ++k) frame();
  const auto& gs = kGlideslopeGains;
  for (auto _ : state) {
    for (CSAPFCC* f : {a.get(), b.get()}) {
      f->Run(XEQ_RUN, 0.05);
      f->FlightPathLaw(false, -700.0);
      f->AltitudeLaw(false, false, 2000.0);
      f->AltitudeLaw(false, true, 1500.0);
      f->SpeedOnPitchLaw(false, 150.0, 0.0);
      f->GoAroundLaw(false);
      f->PathLaw(false, 20.0);
      f->GlideslopeLaw(false, gs.kp, gs.ki, gs.kd, 0.1);
      f->FlareLaw(false);
      f->PitchCommandLaw(false);
      f->ElevatorServo(false);
      f->CwsPitch(false);
      f->HeadingLaw(false, 95.0);
      benchmark::DoNotOptimize(f->CourseLaw(false, 90.0, 0.2, 5.0, 25.0, 1500.0, 150.0, 90.0, true));
      f->TurnRateToBank();
      f->AileronServo(false);
      f->CwsRoll(false);
    }
    const double pitch = a->output.pitchCommand;  // copied: the block is packed
    benchmark::DoNotOptimize(pitch);
  }
  if (!a->output.apEngaged || !a->modes.glideslopeMode.engaged)
    state.SkipWithError("the autopilot is not on the glideslope");
  a->Run(XEQ_TERMINATE, 0.05);
  b->Run(XEQ_TERMINATE, 0.05);
}
BENCHMARK(FlightControlFrameAllLaws);

}  // namespace
