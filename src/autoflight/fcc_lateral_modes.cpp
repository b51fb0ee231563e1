// The roll modes: take-off and go-around roll, approach, localiser, VOR,
// heading select, LNAV and wheel steering in roll. Each clears its own
// one-frame flags first; a mode that reads a later mode's flags sees the
// previous frame's (UpdateModes gives the order).
#include <cmath>

#include "autoflight/csapfcc.h"
#include "autoflight/fcc_constants.h"
#include "lib/control_law_helpers.h"
#include "lib/physical_constants.h"

namespace {

// Leaves armed alone: where a mode has an arming stage, that code clears it on its next call, so
// for one frame the mode can be both armed and engaged.
void Engage(ModeRecord& r) { r.engaged = r.engagedNow = 1; }
void Disengage(ModeRecord& r) {
  r.engaged = 0;
  r.disengagedNow = 1;
}

}  // namespace

void CSAPFCC::TakeoffRollMode() {
  ModeRecord& wl = modes.wingsLevelMode;
  const FccModes& m = modes;
  if (!wl.engaged) {
    // takeoffMode.engagedNow lasts one frame, so if heading select or LNAV is already flying at
    // that moment, wings level is not entered later for the same engagement.
    if (!m.hdgSelMode.engaged && !m.lnavMode.engaged && guidanceActive_ && m.takeoffMode.engagedNow)
      wl.engaged = 1;
  } else if (m.hdgSelMode.engaged || m.locMode.engaged || m.vorMode.engaged || m.lnavMode.engaged ||
             m.trackHoldMode.engaged || m.cwsRollMode.engaged || !guidanceActive_) {
    wl.engaged = 0;
  }
}

bool CSAPFCC::IlsTunedEitherSide() const {
  return in.ilsFrequency != 0.0 || (otherFcc && otherFcc->IlsFrequency() != 0.0);
}

void CSAPFCC::ApproachArming() {
  ModeRecord& app = modes.approachMode;
  const FccModes& m = modes;
  app.armedNow = app.disarmedNow = 0;
  if (!app.ArmedOrEngaged()) {
    if (in.appPress && !m.goAroundMode.engaged && guidanceActive_ && IlsTunedEitherSide())
      app.armed = app.armedNow = 1;
  } else if (app.armed) {
    // Once the localiser flies, a fresh heading-select or LNAV engagement cancels the armed
    // approach; before that, either may fly the intercept while the approach stays armed.
    const bool keep =
        guidanceActive_ && !app.engaged && !in.appPress && !in.iosReposition && !m.goAroundMode.engaged &&
        !(m.locMode.engaged && (m.hdgSelMode.engagedNow || m.lnavMode.engagedNow)) && IlsTunedEitherSide();
    if (!keep) {
      app.armed = 0;
      app.disarmedNow = 1;
    }
  }
}

void CSAPFCC::ApproachEngagement() {
  ModeRecord& app = modes.approachMode;
  const FccModes& m = modes;
  app.engagedNow = app.disengagedNow = 0;
  // Flare counts as well as glideslope, so the approach stays engaged when one hands over to the
  // other.
  const bool vertical = m.glideslopeMode.engaged || m.flareMode.engaged;
  if (!app.engaged) {
    if (m.locMode.engaged && vertical) Engage(app);
  } else if (!m.locMode.engaged || !vertical) {
    Disengage(app);
  }
}

void CSAPFCC::LocArming() {
  ModeRecord& loc = modes.locMode;
  const FccModes& m = modes;
  loc.disarmedNow = 0;
  const auto disarm = [&loc] {
    loc.armed = 0;
    loc.disarmedNow = 1;
  };
  if (!loc.ArmedOrEngaged()) {
    if (guidanceActive_ && ((in.vorLocPress && in.ilsFrequency != 0.0) || m.approachMode.armed))
      loc.armed = 1;
  } else if (loc.armed) {
    // These reasons disarm whether or not the approach is armed. A missing own ILS frequency or a
    // second press, tested next, is ignored while the approach is armed, since that arming may
    // rest on the other computer's ILS.
    if (loc.engaged || !guidanceActive_ || m.lnavMode.armedNow || m.trackHoldMode.engagedNow ||
        m.approachMode.disarmedNow)
      disarm();
    else if ((in.ilsFrequency == 0.0 || in.vorLocPress) && !m.approachMode.armed)
      disarm();
  }
}

void CSAPFCC::VorArming() {
  ModeRecord& vor = modes.vorMode;
  const FccModes& m = modes;
  vor.disarmedNow = 0;
  if (!vor.ArmedOrEngaged()) {
    // The VOR/LOC button serves both this method and LocArming. The VOR frequency is 0 when an ILS
    // is tuned, so one press cannot by itself arm both modes.
    if (in.vorLocPress && guidanceActive_ && in.vorFrequency != 0.0) vor.armed = 1;
  } else if (vor.armed) {
    const bool keep = !vor.engaged && guidanceActive_ && !in.vorLocPress && !m.lnavMode.armedNow &&
                      !m.trackHoldMode.engagedNow && !FccIsNoAltitude(in.altitude) && in.vorFrequency != 0.0;
    if (!keep) {
      vor.armed = 0;
      vor.disarmedNow = 1;
    }
  }
}

void CSAPFCC::LocEngagement() {
  ModeRecord& loc = modes.locMode;
  const FccModes& m = modes;
  loc.engagedNow = 0;
  // Cross-track distance in NM: 2 degrees at 10 NM is about 0.35 NM. The capture test runs in
  // every state, so locCaptureOk is current whenever the mode is armed.
  const double y = std::sin(in.locDeviation * kDegToRad) * in.ilsDistance;
  locCaptureOk = CaptureTest(in.locCourse, in.locDeviation, y, output.bankLimit);
  if (!loc.engaged) {
    if (loc.armed && locCaptureOk && in.locValid) loc.engaged = loc.engagedNow = 1;
  } else {
    // LNAV and heading select can take over only until the glideslope engages. A VOR/LOC press
    // releases the localiser unless an approach is armed or engaged.
    const bool keep = guidanceActive_ &&
                      ((!m.lnavMode.engaged && !m.hdgSelMode.engaged) || m.glideslopeMode.engaged) &&
                      !m.cwsRollMode.engaged && !m.trackHoldMode.engaged && !m.approachMode.disarmedNow &&
                      in.locValid && (!in.vorLocPress || m.approachMode.ArmedOrEngaged());
    if (!keep) loc.engaged = 0;
  }
}

void CSAPFCC::VorEngagement() {
  ModeRecord& vor = modes.vorMode;
  const FccModes& m = modes;
  vor.engagedNow = vor.disengagedNow = 0;
  vorCrossTrack = std::sin(in.vorDeviation * kDegToRad) * in.vorDistance;
  vorCaptureOk = CaptureTest(in.vorCourse, in.vorDeviation, vorCrossTrack, output.bankLimit) && in.vorValid;
  // Stepped every frame, armed or not, so that the delay also sees the armed flag drop; stepping
  // it only while armed would carry an old delay into the next arming.
  const bool delayed = vorCaptureDelay.Step(vor.armed ? 1 : 0);
  const bool otherMaster = otherFcc && otherFcc->Modes().vorMode.engaged && otherFcc->Published().master;
  if (!vor.engaged) {
    // There are two ways in: an armed capture after the delay, or following the other computer
    // when it is master and flying VOR. The second skips arming and the capture test but still
    // needs a valid VOR and active guidance.
    if (in.vorValid && guidanceActive_ && ((delayed && vorCaptureOk) || otherMaster)) Engage(vor);
  } else if (!in.vorValid || m.hdgSelMode.engagedNow || m.takeoffMode.engaged || m.lnavMode.engaged ||
             in.vorLocPress || in.iosResetFlag || !guidanceActive_) {
    Disengage(vor);
  }
  if (vor.engaged) {
    // Half the height above terrain, in NM, is the over-station radius: about 2 NM at 24000 ft.
    // The negated comparison also turns a NaN height into the minimum.
    double r = in.heightAboveTerrain * kFccFeetToNm * 0.5;
    if (!(r >= kFccOverStationMin)) r = kFccOverStationMin;
    vorOverStation = in.vorDistance < r;
  } else {
    vorOverStation = 0;
  }
}

void CSAPFCC::GoAroundRollMode() {
  ModeRecord& th = modes.trackHoldMode;
  const FccModes& m = modes;
  const double ra = in.radioAltitude;
  th.engagedNow = th.disengagedNow = 0;
  if (!th.engaged) {
    // Missing radio-altimeter data counts as meeting the height condition, so a go-around press in
    // the air still gets a roll mode.
    if (!in.onGround && (FccRadioBelow(ra, kFccGoAroundHeight) || ra == kLrraNoData) && in.togaPress)
      Engage(th);
  } else if ((FccRadioOutside(ra, kFccLowHeight, kFccRadioFloor) &&
              (m.lnavMode.engaged || m.hdgSelMode.engaged)) ||
             (FccRadioAtOrBelow(ra, kFccLowHeight) && !guidanceActive_)) {
    Disengage(th);
  }
}

void CSAPFCC::HdgSelMode() {
  ModeRecord& hs = modes.hdgSelMode;
  const FccModes& m = modes;
  const double ra = in.radioAltitude;
  const bool otherApEngagedNow = otherFcc && otherFcc->Published().apEngagedNow;
  const bool option = in.tunables.hdgSelInTakeoffOption;
  hs.engagedNow = 0;
  const bool high = FccRadioHighOrNone(ra, kFccLowHeight);
  const bool pre = !hs.engaged && guidanceActive_ && !(m.locMode.engaged && m.glideslopeMode.engaged) &&
                   (high || !m.takeoffMode.engaged || option);
  // Besides the button, heading select starts by itself at take-off with the option, when
  // go-around ends with track hold still flying, or when either autopilot engages during take-off
  // or track hold above the low height. An engaged LNAV blocks the first and last of these
  // automatic starts.
  const bool trigger = in.hdgSelPress || (m.takeoffMode.engagedNow && option && !m.lnavMode.engaged) ||
                       (m.goAroundMode.disengagedNow && m.trackHoldMode.engaged) ||
                       ((output.apEngagedNow || otherApEngagedNow) &&
                        (m.takeoffMode.engaged || m.trackHoldMode.engaged) && high && !m.lnavMode.engaged);
  if (pre && trigger) {
    turnDirection = 0;
    THRheadingErrorTerm(0, 0.0, 0.0, 0.0, 0.0, dt, 0.0, 0.0, 0.0);
    Engage(hs);
  } else if (hs.engaged) {
    const bool ignorePress =
        m.takeoffMode.engaged && FccRadioHeightValid(ra) && ra >= kFccRadioFloor && ra <= kFccLowHeight;
    // The mode that heading select replaces must react to hs.engaged and let go before this test
    // next runs; if it were still engaged, heading select would drop out instead.
    if ((in.hdgSelPress && !ignorePress) || m.wingsLevelMode.engaged || m.locMode.engaged ||
        m.vorMode.engaged || m.lnavMode.engaged || m.trackHoldMode.engaged || m.cwsRollMode.engaged ||
        !guidanceActive_)
      hs.engaged = 0;
  }
}

void CSAPFCC::LnavMode() {
  ModeRecord& ln = modes.lnavMode;
  const FccModes& m = modes;
  ln.armedNow = 0;
  if (!ln.ArmedOrEngaged()) {
    // Arming ignores fmcLnavValid and fmcRunning, but staying armed needs both, so without them a
    // press is forgotten on the next frame. When all conditions hold, the code below engages in
    // the same call.
    if (in.lnavPress && !m.approachMode.engaged && guidanceActive_) ln.armed = ln.armedNow = 1;
  } else if (ln.armed) {
    ln.armed = !ln.engaged && in.fmcLnavValid && !in.lnavPress && guidanceActive_ && in.fmcRunning;
  }

  ln.engagedNow = ln.disengagedNow = 0;
  if (!ln.engaged) {
    // Never on the ground: pressed on the runway it waits for the climb-out.
    if (ln.armed && in.fmcLnavValid && in.fmcRunning && !in.onGround &&
        (FccRadioHighOrNone(in.radioAltitude, kFccLowHeight) || !m.takeoffMode.engaged))
      Engage(ln);
  } else if (m.wingsLevelMode.engaged || m.trackHoldMode.engaged || m.locMode.engaged ||
             m.hdgSelMode.engaged || m.cwsRollMode.engaged || m.vorMode.engaged || m.approachMode.engaged ||
             !in.fmcLnavValid || in.lnavPress || !guidanceActive_ || !in.fmcRunning) {
    Disengage(ln);
  }
}

void CSAPFCC::CwsRollMode() {
  ModeRecord& cws = modes.cwsRollMode;
  const FccModes& m = modes;
  cws.engagedNow = cws.disengagedNow = 0;
  const bool apCws = output.apCws;
  const bool noLateral = !m.lnavMode.engaged && !m.vorMode.engaged && !m.hdgSelMode.engaged &&
                         !m.locMode.engaged && !m.wingsLevelMode.engaged;
  if (!cws.engaged) {
    if (!(apCws || apActive_)) return;
    const bool otherNow = otherFcc && otherFcc->Published().apCwsNow;
    const bool otherCws = otherFcc && otherFcc->Modes().cwsRollMode.engaged && otherFcc->Published().master;
    const bool wheel =
        dualState <= 1 && output.apEngaged && std::fabs(in.wheelForceB) >= kFccWheelForceEngage;
    // With the autopilot active, wheel steering takes over when no other roll mode steers. The
    // remaining entries can displace a flying mode, which has to release on cwsRollMode.engaged
    // before the next call, or the noLateral test ends wheel steering again.
    if ((noLateral && !m.trackHoldMode.engaged) || (!in.fmcLnavValid && m.lnavMode.disengagedNow) ||
        output.apCwsNow || otherNow || otherCws || wheel)
      Engage(cws);
  } else if (!noLateral || !(apCws || apActive_) || in.cwsOwnPress || in.cwsOtherPress) {
    Disengage(cws);
  }
}

void CSAPFCC::PublishRollCodes() {
  const FccModes& m = modes;
  if (m.locMode.armed)
    output.armedRollMode = kArmedRollLocVor;
  else if (m.lnavMode.armed)
    output.armedRollMode = kArmedRollLnav;
  else if (m.vorMode.armed)
    output.armedRollMode = kArmedRollLocVor;
  else
    output.armedRollMode = kArmedRollNone;

  FccRollMode code = kRollNone;
  // The order is a priority: wings level and track hold publish kRollNone and so mask the modes
  // tested after them.
  if (m.wingsLevelMode.engaged)
    code = kRollNone;
  else if (m.hdgSelMode.engaged)
    code = kRollHdgSel;
  else if (m.lnavMode.engaged)
    code = kRollLnav;
  else if (m.locMode.engaged || m.vorMode.engaged)
    code = kRollLocVor;
  else if (m.trackHoldMode.engaged)
    code = kRollNone;
  else if (m.cwsRollMode.engaged)
    code = kRollCws;
  output.rollMode = code;
  // Compares codes, not modes: going from localiser to VOR keeps kRollLocVor and does not count as
  // a change. A second call in the same frame would clear the flag.
  lateralModeChanged = output.rollMode != prevRollMode;
  prevRollMode = output.rollMode;
}
