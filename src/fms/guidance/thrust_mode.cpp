// The thrust-limit mode: the selected mode from the thrust-limit page's
// requests and the take-off derate selection, the climb sub-mode, the active
// mode from the flight phase and the flight-control computer's mode, and the
// active N1 limit of each engine.
#include "fms/fmc_input_sources.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/perf_inputs.h"

namespace {

bool TakeoffMode(uint8_t mode) { return mode >= 1 && mode <= 3; }

}  // namespace

void CFMPERF::UpdateThrustMode() {
  PerfModeLogic& s = logic;
  const uint8_t r = in.thrustModeRequest, rWas = prevThrustModeRequest;
  const uint8_t d = in.takeoffDerateSelect, dWas = prevTakeoffDerateSelect;
  const int m = in.fccModeCode & 0xFF;
  const bool mEdge = m != prevFccMode;
  const bool airborne = !in.onGround;
  auto requestEdge = [&](uint8_t mode) { return r == mode && rWas != mode; };
  auto derateEdge = [&](uint8_t select) { return d == select && dWas != select; };
  uint8_t& selected = out.thrustModeSelected;
  uint8_t& active = out.thrustModeActive;
  uint8_t& climb = out.climbSubMode;
  out.climbModeRequest = in.climbModeRequest;

  // 1. A reset of the FMC: five frames later, in the air, the climb returns.
  if (in.fmcResetFlag) s.resetCountdown = kPerfResetCountdown;
  if (s.resetCountdown > 0) --s.resetCountdown;
  s.justReset = s.resetCountdown == 1 && airborne;

  // 2. Take-off is armed unless the flight-control computer has held mode 1
  // (and the instructor has set the flag).
  s.takeoffTimer.SetParams(kPerfTakeoffArmTime, 0.0f, in.frameTime);
  const bool held = s.takeoffTimer.Update(m == kPitchTakeoff ? 1 : 0) != 0;
  if (!s.takeoffArmed && !held) {
    s.takeoffArmed = true;
  } else if (s.takeoffArmed && held && in.instructorFlag) {
    s.takeoffArmed = false;
  }

  // 3. The selected mode.
  bool changed = false;
  if (requestEdge(10) || (mEdge && airborne) || (airborne && TakeoffMode(selected))) {
    selected = 10;
  } else if (r == 12 ||
             ((s.takeoffArmed || selected == 10) && (r != 1 || rWas == 1) && (d != 0 || dWas == 0))) {
    if (requestEdge(2) || derateEdge(1)) {
      selected = 2;
      changed = true;
    } else if (requestEdge(3) || derateEdge(2)) {
      selected = 3;
      changed = true;
    } else if (requestEdge(12)) {
      selected = 12;
      climb = 7;
    } else if (airborne && (requestEdge(7) || resetClimbModeFlag || s.justReset)) {
      selected = 7;
    } else if (requestEdge(6)) {
      selected = 6;
    } else if (requestEdge(4)) {
      selected = 4;
    } else if (requestEdge(5)) {
      selected = 5;
    }
  } else {
    selected = 1;
    changed = true;
  }

  // 4. A climb derate follows a take-off N1 that the climb would exceed. A
  // take-off N1 not computed (none entered, not in a take-off mode) asks for
  // none.
  const float t = selected == 2   ? out.takeoffN1Derate1[0]
                  : selected == 3 ? out.takeoffN1Derate2[0]
                                  : out.takeoffN1[0];
  const bool hasTakeoff = t > 0.0f;
  const bool assumedChanged = assumedTempC != prevAssumedTempC || changed;
  bool wantD1 = !airborne && hasTakeoff && out.climbN1[0] + kPerfTakeoffN1Margin > t && assumedChanged;
  const bool wantD2 = !airborne && hasTakeoff && out.climbN1Derate1[0] + kPerfTakeoffN1Margin > t &&
                      in.thrustRating[1] > in.thrustRating[2] && assumedChanged;
  if (wantD2) wantD1 = false;
  if (assumedChanged) climb = 7;

  // 5. The climb sub-mode.
  resetClimbModeFlag = 0;
  const bool throughEnd =
      prevPressureAltitude <= kPerfDerateEndAltitude && in.aircraftAltitude > kPerfDerateEndAltitude;
  if ((climb == 8 && in.climbDerateFlag) || s.justReset || throughEnd) {
    climb = 7;
    out.climbModeRequest = 7;
    if (!in.climbDerateFlag) resetClimbModeFlag = 1;
  } else if (climb == 9 && in.climbDerateFlag) {
    climb = 7;
    out.climbModeRequest = 7;
  } else if (climb != 8 && (in.climbModeRequest == 8 || wantD1)) {
    climb = 8;
  } else if (climb != 9 && (in.climbModeRequest == 9 || wantD2)) {
    climb = 9;
  }

  // 6. Long enough in the air to leave the take-off thrust by mode 6 or 4.
  s.airborneTimer.SetParams(kPerfAirborneLongTime, 0.0f, in.frameTime);
  const bool airborneLong = s.airborneTimer.Update(airborne ? 1 : 0) != 0;

  // 7. The active mode.
  if (selected == 10 && airborne) {
    const bool flapsOut = !in.flapValueBLow;
    const bool goAround = (flapsOut && s.prevFlapValueBLow && in.heightAboveGround < kPerfGoAroundHeight) ||
                          (flapsOut && prevHeightAboveGround >= kPerfGoAroundHeight &&
                           in.heightAboveGround < kPerfGoAroundHeight) ||
                          m == kPitchGlideslope;
    if (active == 4) {
      if (s.prevFccModeLogic == kPitchGoAround && m != kPitchGoAround) active = 7;
    } else if (TakeoffMode(active)) {
      if (m == kPitchAltHold || m == kPitchAltCapture || IsVnavSubMode(m) || in.mcpModeFlag ||
          out.reductionCrossed || (airborneLong && (m == kPitchLevelChange || m == kPitchVs)))
        active = climb;
      if (airborneLong && m == kPitchLevelChange) out.reductionCrossed = 1;
    } else if (goAround) {
      active = 4;
    } else if (active >= 7 && active <= 9) {
      if (in.flightPhase > 3) active = 6;
    } else {
      active = 6;
    }
  } else if (selected == 10) {
    active = s.takeoffArmed && d == 1 ? 2 : s.takeoffArmed && d == 2 ? 3 : 1;
  } else if (selected == 7) {
    active = climb;
  } else {
    active = selected;
  }

  // 8. The active N1 limit of each engine.
  for (int e = 0; e < 2; ++e) {
    const bool reduced = climbN1Reduced != kPerfNoN1;
    float limit = out.activeN1Limit[e];
    switch (active) {
      case 1:
        limit = out.takeoffN1[e];
        break;
      case 2:
        limit = out.takeoffN1Derate1[e];
        break;
      case 3:
        limit = out.takeoffN1Derate2[e];
        break;
      case 4:
        limit = out.goAroundN1[e];
        break;
      case 5:
        limit = out.continuousN1[e];
        break;
      case 6:
        limit = out.climbN1[e];
        break;
      case 7:
        limit = reduced ? climbN1Reduced : out.climbN1[e];
        break;
      case 8:
        limit = reduced ? climbN1Reduced : out.climbN1Derate1[e];
        break;
      case 9:
        limit = reduced ? climbN1Reduced : out.climbN1Derate2[e];
        break;
      case 12:
        limit = out.fixedDerateN1[e];
        break;
      default:
        break;
    }
    out.activeN1Limit[e] = limit;
  }

  // 9. Memory of the mode logic.
  s.prevFlapValueBLow = in.flapValueBLow;
  s.prevFccModeLogic = m;
}
