// The thrust-limit mode: the selected mode from the thrust-limit page's
// requests and the take-off derate selection, the climb sub-mode, the active
// mode from the flight phase and the flight-control computer's mode, and the
// active N1 limit of each engine.
#include "blocks/fms/fmc_output.h"
#include "fms/fmc_input_sources.h"
#include "fms/guidance/cfmperf.h"
#include "fms/guidance/perf_inputs.h"

namespace {

// Turns requests, the derate selection and the flight-control computer's mode into a selected
// mode, a climb sub-mode and an active mode, and copies the matching N1 limit for each engine. The
// steps build on each other: the selected mode names the take-off N1 that decides the climb
// derate, the sub-mode feeds the active mode, and that one picks the limit. The N1 values must be
// fresh before UpdateThrustMode runs. The range test here relies on the climb mode and its derates
// having consecutive values.
bool ClimbMode(uint8_t mode) { return mode >= kLimitModeClimb && mode <= kLimitModeClimbDerate2; }

}  // namespace

// Changes are found against the prev members, which are read here but not updated, so they have to
// keep the last pass's values until this method is done.
void CFMPERF::UpdateThrustMode() {
  PerfModeLogic& s = logic;
  const uint8_t r = in.thrustModeRequest, rWas = prevThrustModeRequest;
  const uint8_t d = in.takeoffDerateSelect, dWas = prevTakeoffDerateSelect;
  const int m = in.fccModeCode & 0xFF;
  const bool mEdge = m != prevFccMode;
  const bool airborne = !in.onGround;
  // True on the pass in which the request appears, so a request that is held acts once and does
  // not undo later changes.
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
  // A latch: held mode 1 without the instructor flag changes nothing, and take-off is armed again
  // as soon as the mode is no longer held.
  if (!s.takeoffArmed && !held) {
    s.takeoffArmed = true;
  } else if (s.takeoffArmed && held && in.instructorFlag) {
    s.takeoffArmed = false;
  }

  // 3. The selected mode.
  bool changed = false;
  // In the air, a change of the flight-control computer's mode cancels a manual selection, and a
  // take-off mode cannot stay selected.
  if (requestEdge(kLimitModeAutomatic) || (mEdge && airborne) || (airborne && IsTakeoffLimitMode(selected))) {
    selected = kLimitModeAutomatic;
  } else if (r == kLimitModeFixedDerate ||
             ((s.takeoffArmed || selected == kLimitModeAutomatic) &&
              (r != kLimitModeTakeoff || rWas == kLimitModeTakeoff) && (d != 0 || dWas == 0))) {
    // changed marks a new take-off selection, which makes step 4 judge the climb derate afresh.
    if (requestEdge(kLimitModeTakeoffDerate1) || derateEdge(1)) {
      selected = kLimitModeTakeoffDerate1;
      changed = true;
    } else if (requestEdge(kLimitModeTakeoffDerate2) || derateEdge(2)) {
      selected = kLimitModeTakeoffDerate2;
      changed = true;
    } else if (requestEdge(kLimitModeFixedDerate)) {
      selected = kLimitModeFixedDerate;
      climb = kLimitModeClimb;
    } else if (airborne && (requestEdge(kLimitModeClimb) || resetClimbModeFlag || s.justReset)) {
      // The reset flag read here was raised by step 5 on the pass before and is cleared there, so
      // it selects climb once.
      selected = kLimitModeClimb;
    } else if (requestEdge(kLimitModeCruise)) {
      selected = kLimitModeCruise;
    } else if (requestEdge(kLimitModeGoAround)) {
      selected = kLimitModeGoAround;
    } else if (requestEdge(kLimitModeContinuous)) {
      selected = kLimitModeContinuous;
    }
  } else {
    // Reached by a new take-off request, by the derate selection going back to 0, or when take-off
    // is not armed and the selection is not automatic.
    selected = kLimitModeTakeoff;
    changed = true;
  }

  // 4. A climb derate follows a take-off N1 that the climb would exceed. A
  // take-off N1 not computed (none entered, not in a take-off mode) asks for
  // none.
  const float t = selected == kLimitModeTakeoffDerate1   ? out.takeoffN1Derate1[0]
                  : selected == kLimitModeTakeoffDerate2 ? out.takeoffN1Derate2[0]
                                                         : out.takeoffN1[0];
  const bool hasTakeoff = t > 0.0f;
  // The derate is judged when the assumed temperature or the take-off selection changes, not on
  // each pass, so a climb mode chosen afterwards is not overruled.
  const bool assumedChanged = assumedTempC != prevAssumedTempC || changed;
  // With a margin of 0.5 and a take-off N1 of 91, a climb N1 of 92 asks for derate 1, as 92.5
  // exceeds 91. If derate 1 still gives 90.8, then 91.3 exceeds 91 as well and derate 2 is wanted
  // instead.
  bool wantD1 = !airborne && hasTakeoff && out.climbN1[0] + kPerfTakeoffN1Margin > t && assumedChanged;
  const bool wantD2 = !airborne && hasTakeoff && out.climbN1Derate1[0] + kPerfTakeoffN1Margin > t &&
                      in.thrustRating[1] > in.thrustRating[2] && assumedChanged;
  if (wantD2) wantD1 = false;
  if (assumedChanged) climb = kLimitModeClimb;

  // 5. The climb sub-mode.
  resetClimbModeFlag = 0;
  // True on the one pass that climbs through the altitude; a descent through it does not count.
  const bool throughEnd =
      prevPressureAltitude <= kPerfDerateEndAltitude && in.aircraftAltitude > kPerfDerateEndAltitude;
  if ((climb == kLimitModeClimbDerate1 && in.climbDerateFlag) || s.justReset || throughEnd) {
    climb = kLimitModeClimb;
    out.climbModeRequest = kLimitModeClimb;
    // When the derate ended by itself or by a reset, the flag makes step 3 select climb on the
    // next pass.
    if (!in.climbDerateFlag) resetClimbModeFlag = 1;
  } else if (climb == kLimitModeClimbDerate2 && in.climbDerateFlag) {
    climb = kLimitModeClimb;
    out.climbModeRequest = kLimitModeClimb;
  } else if (climb != kLimitModeClimbDerate1 && (in.climbModeRequest == kLimitModeClimbDerate1 || wantD1)) {
    climb = kLimitModeClimbDerate1;
  } else if (climb != kLimitModeClimbDerate2 && (in.climbModeRequest == kLimitModeClimbDerate2 || wantD2)) {
    climb = kLimitModeClimbDerate2;
  }

  // 6. Long enough in the air to leave the take-off thrust by mode 6 or 4.
  s.airborneTimer.SetParams(kPerfAirborneLongTime, 0.0f, in.frameTime);
  const bool airborneLong = s.airborneTimer.Update(airborne ? 1 : 0) != 0;

  // 7. The active mode.
  if (selected == kLimitModeAutomatic && airborne) {
    const bool flapsOut = !in.flapValueBLow;
    // Flaps coming out below the height, sinking through it with flaps out, or glideslope mode.
    // The first two last a single pass, which is enough because the go-around mode, once active,
    // holds itself.
    const bool goAround = (flapsOut && s.prevFlapValueBLow && in.heightAboveGround < kPerfGoAroundHeight) ||
                          (flapsOut && prevHeightAboveGround >= kPerfGoAroundHeight &&
                           in.heightAboveGround < kPerfGoAroundHeight) ||
                          m == kPitchGlideslope;
    if (active == kLimitModeGoAround) {
      // Go-around thrust ends when the flight-control computer leaves its go-around mode, and not
      // by the conditions that started it.
      if (s.prevFccModeLogic == kPitchGoAround && m != kPitchGoAround) active = kLimitModeClimb;
    } else if (IsTakeoffLimitMode(active)) {
      // Tested before goAround, so flap movement or low height just after take-off cannot replace
      // take-off thrust by go-around thrust. Level change and mode 6 or 4 release it after the
      // airborne time, the other conditions at once.
      if (m == kPitchAltHold || m == kPitchAltCapture || IsVnavSubMode(m) || in.mcpModeFlag ||
          out.reductionCrossed || (airborneLong && (m == kPitchLevelChange || m == kPitchVs)))
        active = climb;
      if (airborneLong && m == kPitchLevelChange) out.reductionCrossed = 1;
    } else if (goAround) {
      active = kLimitModeGoAround;
    } else if (ClimbMode(active)) {
      if (in.flightPhase > 3) active = kLimitModeCruise;
    } else {
      // What remains, such as a continuous limit left active when the selection returns to
      // automatic, goes to cruise.
      active = kLimitModeCruise;
    }
  } else if (selected == kLimitModeAutomatic) {
    // On the ground the derate selection counts while take-off is armed; otherwise the full
    // take-off limit is used.
    active = s.takeoffArmed && d == 1   ? kLimitModeTakeoffDerate1
             : s.takeoffArmed && d == 2 ? kLimitModeTakeoffDerate2
                                        : kLimitModeTakeoff;
  } else if (selected == kLimitModeClimb) {
    active = climb;
  } else {
    active = selected;
  }

  // 8. The active N1 limit of each engine.
  for (int e = 0; e < 2; ++e) {
    const bool reduced = climbN1Reduced != kPerfNoN1;
    // Starts from the last limit, so a mode without a case below keeps it.
    float limit = out.activeN1Limit[e];
    switch (active) {
      case kLimitModeTakeoff:
        limit = out.takeoffN1[e];
        break;
      case kLimitModeTakeoffDerate1:
        limit = out.takeoffN1Derate1[e];
        break;
      case kLimitModeTakeoffDerate2:
        limit = out.takeoffN1Derate2[e];
        break;
      case kLimitModeGoAround:
        limit = out.goAroundN1[e];
        break;
      case kLimitModeContinuous:
        limit = out.continuousN1[e];
        break;
      case kLimitModeCruise:
        limit = out.climbN1[e];
        break;
      case kLimitModeClimb:
        // A computed reduced climb N1 replaces the climb limit and both derated ones alike, for
        // both engines.
        limit = reduced ? climbN1Reduced : out.climbN1[e];
        break;
      case kLimitModeClimbDerate1:
        limit = reduced ? climbN1Reduced : out.climbN1Derate1[e];
        break;
      case kLimitModeClimbDerate2:
        limit = reduced ? climbN1Reduced : out.climbN1Derate2[e];
        break;
      case kLimitModeFixedDerate:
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
