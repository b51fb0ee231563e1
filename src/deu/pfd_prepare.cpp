// The primary flight display's data preparation: every frame, after the
// sources are chosen, the input record of the format from the unit's input
// area, its shared display data and the preparation's own latches and timers.
#include <cmath>
#include <cstring>

#include "blocks/autoflight/csapfcc_output.h"
#include "deu/common/deu_markers.h"
#include "deu/common/deu_mode_codes.h"
#include "deu/cseideu.h"
#include "deu/formats/pfd/pfd_constants.h"
#include "deu/pfd_rules.h"
#include "lib/air_data.h"

namespace {

// The source must not be null, as its first character is read without a test. Text beyond N - 1
// characters is cut, and the cleared array supplies the terminator.
template <size_t N>
void SetText(char (&dst)[N], const char* src) {
  std::memset(dst, 0, N);
  for (size_t i = 0; i + 1 < N && src[i] != '\0'; ++i) dst[i] = src[i];
}

// Sets a mode text; a text that differs from the last frame's starts its timer.
template <size_t N>
bool NewText(char (&dst)[N], const char* text) {
  char before[N];
  std::memcpy(before, dst, N);
  SetText(dst, text);
  // Comparing whole arrays works because SetText zeroes everything behind the text, so equal texts
  // are equal in every byte.
  return std::memcmp(before, dst, N) != 0;
}

}  // namespace

// Besides the values this empties the mode texts, so the first mode text set afterwards counts as
// new.
void DEUclearPfdInputs(PFDInputs* r) { std::memset(static_cast<void*>(r), 0, sizeof *r); }

// Options are copied anew every frame. This has to run before the radio altitude step, which reads
// its alert option from the record and not from the unit.
void CSEIDEU::PreparePfdOptions() {
  PFDInputs& p = pfdInputs;
  const uint8_t* f = options.flag;
  p.optionVBar = f[3];
  p.optionFlashing = f[4];
  std::memcpy(p.optionFlag5To11, f + 5, sizeof p.optionFlag5To11);
  p.optionRadioAltAlert = f[12];
  p.optionRadioAltDial = f[13];
  p.optionRadioAltMarks = f[14];
  p.optionRisingRunway = f[15];
  p.optionAfdsWarning = f[16];
  p.optionFlag17 = f[17];
  p.optionAoa = f[18];
  p.optionLandingAltitudeBar = f[19];
  p.optionSpeedReferenceLabel = extraOptions.speedRefLabel;
  p.optionSpeedReadout = f[20];
  p.glassDisplays = f[35];
  p.optionFixedSpeedMark = f[36];
  p.optionSpeedBand = options.flag58;
  p.powered = powered1 || powered2;
}

// Gathers the airspeed, its limits and the reference marks. The airspeed and reference speed D are
// read again at the end of PreparePfd, so this step must come before that.
void CSEIDEU::PreparePfdSpeeds(double dt) {
  PFDInputs& p = pfdInputs;
  const DeuAirData& air = in.airData[src.airData];
  const DeuInertial& iru = in.inertial[src.inertial];
  const DeuFmc& fmc = in.fmc[src.fmc];
  const DeuStall& stall = in.stall[src.own];
  const DeuFcc& fcc = in.fcc[src.fcc];
  const DeuSpeedBugs& bugs = shared.speedBugs;
  const bool onGround = in.envFlags[1] != 0;

  p.airspeed = DEUpfdAirspeed(air);
  // The mismatch with the other air data source goes through a timer kept in the unit's state, so
  // it has to be evaluated every frame, agreeing or not.
  p.airspeedDisagree = DEUconfirm(&pfdState.airspeedTimer,
                                  DEUpfdAirspeedMismatch(air.airspeed, in.airData[src.airDataOther].airspeed),
                                  dt, kPfdAirspeedCap, kPfdAirspeedConfirm);
  p.speedTrend = DEUpfdSpeedTrend(iru);
  DEUpfdMach(air.mach, &p.mach);
  p.groundSpeed = DEUwordS(iru.groundSpeed);

  // A selector other than 0 takes references A, B and D from the speed bugs instead of the FMC.
  // Reference C comes from the FMC either way.
  const bool bySelector = in.speedRefSelector != 0;
  p.speedRefA = DEUwordS(bySelector ? bugs.takeoffSpeed1 : fmc.speedA);
  p.speedRefB = DEUwordS(bySelector ? bugs.takeoffSpeed2 : fmc.speedB);
  p.speedRefD = DEUwordS(bySelector ? bugs.referenceSpeed : fmc.speedD);
  p.speedRefC = DEUwordS(fmc.speedC);
  // Off the ground references A and B are withdrawn by status only; their values stay in the
  // record.
  if (!onGround) p.speedRefA.ssm = p.speedRefB.ssm = SSM_NCD;
  p.speedRefSource = shared.takeoffBugFlag;
  p.vSpeedFlag = bySelector ? 1 : fmc.vSpeedFlag;

  p.maxSpeed = DEUpfdMaxSpeed(stall);
  p.maxSpeedCandidate = DEUpfdMaxSpeedCandidate(stall);
  p.maxManeuverSpeed = DEUpfdMaxManeuverSpeed(stall);
  p.minSpeed = DEUpfdMinSpeed(stall, failItemB);
  p.minManeuverSpeed = DEUpfdMinManeuverSpeed(stall, in.flapLever, fmc.flaps, failItemB);

  p.speedRefE = DEUwordS(bugs.lowAltitudeSpeed);
  p.speedBug1Label = shared.flapBug1Kind;
  p.speedBug1 = shared.flapBug1Speed;
  p.speedBug2Label = shared.flapBug2Kind;
  p.speedBug2 = shared.flapBug2Speed;
  p.speedRefF = DEUwordS(bugs.manualSpeed);

  p.selectedSpeed = DEUwordS(fcc.speedTarget);
  p.selectedMach = fcc.machTarget;
  // The conversion needs both the Mach target and the air data value, and a marker in either would
  // be converted as if it were a number. In that case the result is 0.
  const bool machValid = DEUvalidS(fcc.machTarget) && DEUvalidS(air.value10);
  p.selectedMachAsCas = machValid ? AVMmachToCas(fcc.machTarget, air.value10, 0.0f) : 0.0;
  p.selectedMachStatus = DEUstatusS(fcc.machTarget);
  p.speedBandA = DEUwordS(fmc.bandLow);
  p.speedBandB = DEUwordS(fmc.bandHigh);
}

// The sideslip, bank angle and flight path results are worked out from words stored in the record
// just before them, so the order of these lines matters.
void CSEIDEU::PreparePfdAttitude(double dt) {
  PFDInputs& p = pfdInputs;
  const DeuInertial& iru = in.inertial[src.inertial];
  const DeuInertial& other = in.inertial[src.inertialOther];
  const DeuFcc& fccOwn = in.fcc[src.fccOwn];
  const DeuStall& stall = in.stall[src.own];
  const DeuTraffic& traffic = in.traffic[src.own];
  const bool onGround = in.envFlags[1] != 0;

  p.pitch = DEUpfdInertialWord(DEUwordS(iru.pitch));
  p.roll = DEUpfdInertialWord(DEUwordS(iru.roll));
  p.fdPitch = DEUwordS(fccOwn.fdPitch);
  p.fdRoll = DEUwordS(fccOwn.fdRoll);
  p.pitchLimit = DEUwordS(stall.pitchLimit);
  p.sideslip = DEUpfdSideslip(iru);
  p.sideslipLarge = DEUpfdSideslipLarge(p.sideslip);
  p.bankAngleExcess = DEUpfdBankAngleExcess(p.roll);
  p.fpvVertical = DEUpfdFpvVertical(p.pitch, iru.flightPathAngle);
  p.fpvLateral = DEUwordS(iru.driftAngle);
  p.fpvSelected = in.ecp[src.ecp].bytes[kDeuEcpFpvByte];
  p.tcasPitchLower = DEUwordS(traffic.pitchLower);
  p.tcasPitchUpper = DEUwordS(traffic.pitchUpper);

  // Pitch and roll have separate timers, so a disagreement in one axis does not advance the
  // other's. Each result has a steady and a flashing part.
  const DeuDisagree pitch =
      DEUpfdDisagree(&pfdState.pitchTimer, DEUpfdAttitudeMismatch(iru.pitch, other.pitch), dt);
  p.pitchDisagree = pitch.steady;
  p.pitchDisagreeFlashing = pitch.flashing;
  const DeuDisagree roll =
      DEUpfdDisagree(&pfdState.rollTimer, DEUpfdAttitudeMismatch(iru.roll, other.roll), dt);
  p.rollDisagree = roll.steady;
  p.rollDisagreeFlashing = roll.flashing;

  p.aoa = DEUpfdAoa(in.airData[src.airData], iru, onGround);
  p.aoaStall = DEUwordS(stall.stallAoa);
  // Both FCCs are passed, independent of the one selected as source.
  p.aoaApproach = DEUpfdAoaApproach(options.aircraftVariant, powered1, powered2, shared.takeoffActive,
                                    onGround, in.fcc[0].last, in.fcc[1].last);

  const DeuMcpTarget& target = in.mcpTarget[src.own];
  p.verticalSpeed = DEUwordV(iru.verticalSpeed);
  p.selectedVerticalSpeed = DEUwordV(target.verticalSpeed);
  p.vsBandLowerRed = DEUwordV(traffic.vsBand[0]);
  p.vsBandUpperRed = DEUwordV(traffic.vsBand[1]);
  p.vsBandGreenA = DEUwordV(traffic.vsBand[2]);
  p.vsBandGreenB = DEUwordV(traffic.vsBand[3]);
}

// The frequency's status is worked out first and handed to the identifier, course, deviations and
// distance, so each of these can take account of the state of the tuning.
void CSEIDEU::PreparePfdReceiver() {
  PFDInputs& p = pfdInputs;
  const DeuVhfTune& tune = in.vhfTune[src.vhfNav];
  const DeuVhfTune& tuneOther = in.vhfTune[src.vhfNavOther];
  const DeuMcpTarget& target = in.mcpTarget[src.own];
  const DeuMcpTarget& targetOther = in.mcpTarget[src.other];
  const DeuFcc& fcc = in.fcc[src.fcc];

  p.navFrequency = DEUwordF(tune.frequency);
  const DW_SSM freq = p.navFrequency.ssm;
  p.navFrequencyDiffers = DEUpfdFrequenciesDiffer(tune.frequency, tuneOther.frequency);
  // Stepped every frame with the current answer, so the timer also sees when the difference ends.
  p.navFrequencyDisagree = pfdTimers[0].Step(p.navFrequencyDiffers);
  SetText(p.navIdent, tune.text);
  p.navIdentStatus = DEUpfdNavIdentStatus(p.navIdent, freq);
  p.navCourse = DEUpfdNavCourse(target.course, freq);
  p.navCourseDiffers = DEUpfdCoursesDiffer(p.navFrequencyDiffers, target.course, targetOther.course);
  p.navCourseDisagree = pfdTimers[1].Step(p.navCourseDiffers);
  // The track is prepared further on: the glideslope sees last frame's.
  p.gsDeviation = DEUpfdGsDeviation(tune.glideslope, freq, p.track, target.course);
  p.locDeviation = DEUpfdLocDeviation(tune.localizer, freq);
  p.gsFlashPhase = fcc.approachAlert[0];
  p.locFlashPhase = fcc.approachAlert[1];
  p.gsAlert = fcc.approachAlert[2];
  p.locAlert = fcc.approachAlert[3];
  // Reads the localizer deviation and the course from the record, so both must be prepared above.
  p.locExpanded = DEUpfdLocExpanded(p.locDeviation, p.navCourse, in.inertial[src.inertial].magneticHeading,
                                    options.flag[6] != 0, fcc.lateralMode);
  p.navDistance = DEUpfdNavDistance(in.vhfBearing[src.vhfNav].value, freq);

  // Copies for other uses: both bearing records, then the VOR record.
  for (int s = 0; s < 2; ++s) {
    // Each record fills two neighbouring words, frequency then value: record 0 gives words 0 and
    // 1, record 1 gives words 2 and 3.
    p.bearingWords[2 * s] = DEUwordF(in.vhfBearing[s].frequency);
    p.bearingWords[2 * s + 1] = DEUwordD(in.vhfBearing[s].value);
  }
  const DeuVhfNav& vor = in.vhfNav[src.vhfNav];
  // A value of 0 means neither to nor from, and is marked as no computed data.
  p.bearingToFrom = DEUintWord(vor.toFrom, vor.toFrom != 0 ? SSM_NO : SSM_NCD);
  p.receiverWords[0] = DEUwordS(vor.course);
  p.receiverWords[1] = DEUwordF(vor.frequency);
  p.receiverWords[2] = DEUwordS(vor.bearing);
  p.receiverWords[3] = DEUwordV(vor.deviation);
}

// Keeps three things over time: the box around a newly valid altitude, the acknowledgement of the
// altitude alert and the state of the radio minimums. It needs the options already copied into the
// record.
void CSEIDEU::PreparePfdRadioAltitude(double dt) {
  PFDInputs& p = pfdInputs;
  DeuPfdState& st = pfdState;
  const DeuEcp& ecp = in.ecp[src.ecp];
  const float ra = in.radioAlt[src.own];
  const bool onGround = in.envFlags[1] != 0;
  const bool reset = ecp.byte120 != 0;

  p.radioAltitude = DEUpfdRadioAltitude(ra);
  const bool raValid = DEUstatusA(ra) == SSM_NO;
  // An invalid altitude or one above the maximum resets the box, so coming back into range shows
  // it for its full time again.
  if (!raValid || ra > kPfdRadioAltMax) {
    p.radioAltBoxed = 0;
    st.radioAltBoxTimer = 0.0f;
    st.radioAltBoxLatch = 0;
  } else if (!st.radioAltBoxLatch) {
    // The timer stops growing once it has passed the limit, which it overshoots by one frame at
    // most. The box is on as long as the timer has not passed it.
    if (st.radioAltBoxTimer <= kPfdRadioAltBoxTime)
      st.radioAltBoxTimer = static_cast<float>(st.radioAltBoxTimer + dt);
    p.radioAltBoxed = st.radioAltBoxTimer <= kPfdRadioAltBoxTime;
  }

  // The band exists only with the option set, and both its limits are exclusive.
  st.radioAltBand = p.optionRadioAltAlert && raValid && ra < kPfdRadioAltMax && ra > kPfdRadioAltAlertLow;
  // A reset inside the band silences the alert until the altitude leaves the band. Leaving clears
  // the acknowledgement, so the next entry alerts again.
  if (st.radioAltBand && reset) st.radioAltAcknowledged = 1;
  if (!st.radioAltBand) st.radioAltAcknowledged = 0;
  p.radioAltAlert = st.radioAltBand && !st.radioAltAcknowledged;

  p.radioMinimums = DEUwordI(DEUwholeOr(ecp.radioMinimums, kDeuIntFail));
  p.minimumsType = ecp.minimumsType;
  const bool radioType = ecp.minimumsType == 1;
  // The previous altitude passed in is last frame's, and it is replaced only after the call.
  // Storing it earlier would make both altitudes the same and hide any crossing of the minimums.
  const DeuMinimumsResult r =
      DEUpfdMinimums(&st.radioMinimums, p.radioMinimums, p.radioAltitude, st.prevRadioAlt, reset,
                     DEUecpMinimumsSet(ecp), onGround, radioType, dt);
  st.prevRadioAlt = ra;
  p.radioMinimumsAlert = r.alert;
  p.radioMinimumsFlash = r.flash;
  // Reset hides the minimums only when it has nothing else to act on: outside the alert band, with
  // no minimums alert, and with the radio type selected. Pressed inside the band, it acknowledges
  // the altitude alert and the minimums stay.
  p.radioMinimumsShown = r.shown && !(!st.radioAltBand && !r.alert && reset && radioType);
}

// One text at a time is shown in the centre. The order of the tests is the priority: radar
// warning, switch block, radar caution. Warning and caution share the same text and differ in the
// pen, 4 against 12.
void CSEIDEU::PreparePfdAnnunciations() {
  PFDInputs& p = pfdInputs;
  const DeuRadarAlerts& radar = in.radarAlerts[src.radar];
  const DeuSwitchBlock& switches = in.switchBlock[src.own];
  if (radar.warning) {
    p.centreAnnunShown = 1;
    SetText(p.centreAnnunText, kPfdRadarText);
    p.centreAnnunPen = 4;
  } else if (switches.bytes[0]) {
    p.centreAnnunShown = 1;
    SetText(p.centreAnnunText, kPfdSwitchBlockText);
    p.centreAnnunPen = 4;
  } else if (radar.caution) {
    p.centreAnnunShown = 1;
    SetText(p.centreAnnunText, kPfdRadarText);
    p.centreAnnunPen = 12;
  } else {
    p.centreAnnunShown = 0;
    SetText(p.centreAnnunText, "");
    p.centreAnnunPen = 0;
  }

  static constexpr uint8_t kMarkerPens[3] = {11, 14, 15};
  // The defaults are written first, so with no lamp lit the text is empty and nothing is shown.
  p.markerShown = p.markerFlashing = 0;
  p.markerPen = 3;
  SetText(p.markerText, "");
  // The first lit lamp wins: with lamps 0 and 2 both on, text 0 is shown with pen 11.
  for (int i = 0; i < 3; ++i) {
    if (!in.marker.lamps[i]) continue;
    SetText(p.markerText, kPfdMarkerTexts[i]);
    p.markerPen = kMarkerPens[i];
    p.markerShown = p.markerFlashing = 1;
    break;
  }
}

void CSEIDEU::PreparePfdAltitude(double dt) {
  PFDInputs& p = pfdInputs;
  DeuPfdState& st = pfdState;
  const DeuAirData& air = in.airData[src.airData];
  const DeuEcp& ecp = in.ecp[src.ecp];
  const DeuFmc& fmc = in.fmc[src.fmc];
  const DeuMcpTarget& target = in.mcpTarget[src.own];
  const DeuFcc& fcc = in.fcc[src.fcc];
  const bool onGround = in.envFlags[1] != 0;

  p.altitude = DEUwordA(air.altitude);
  p.baroStandard = ecp.standardPressure;
  p.baroUnits = ecp.baroUnits == 0.0f ? 1 : 0;
  p.baroPreselShown = ecp.presetShown;
  p.metricShown = ecp.bytes[kDeuEcpMetricByte];
  // Only a valid setting is scaled. A marker is passed on as it is, because scaling would turn it
  // into an ordinary number, and the status is taken from the unscaled value.
  p.baroInches = DEUword(DEUvalidS(ecp.baroInches) ? ecp.baroInches * kPfdInchScale : ecp.baroInches,
                         DEUstatusS(ecp.baroInches));
  p.baroPreselInches =
      DEUword(DEUvalidS(ecp.presetInches) ? ecp.presetInches * kPfdInchScale : ecp.presetInches,
              DEUstatusS(ecp.presetInches));
  p.baroHpa = DEUwordS(ecp.baroHpa);
  p.baroPreselHpa = DEUwordS(ecp.presetHpa);
  // While standard pressure is set this value is not updated and keeps the last one from before.
  if (!p.baroStandard) p.altitudeQfe = fmc.qfe;
  p.baroAlert = DEUpfdBaroAlert(p.altitude, fmc.transitionAltitude, target.altitude, p.baroStandard);
  p.altitudeMetres = DEUpfdAltitudeMetres(p.altitude, p.metricShown);
  p.landingAltitude = DEUwordA(fmc.landingAltitude);
  p.selectedAltitude = DEUwordA(target.altitude);
  p.selectedAltitudeMetres = DEUpfdSelectedAltitudeMetres(p.selectedAltitude, p.metricShown);
  p.altitudeDisagree = DEUconfirm(&st.altitudeTimer,
                                  DEUpfdAltitudeMismatch(air.altitude, in.airData[src.airDataOther].altitude),
                                  dt, kPfdAltitudeCap, kPfdAltitudeConfirm);
  p.altitudeAlertApproach = fcc.altitudeAlert;
  p.altitudeAlertDeviation = fcc.altitudeAlertBoth;

  // Barometric minimums, with the altitude in place of the radio altitude.
  p.baroMinimums = DEUwordI(DEUwholeOr(ecp.baroMinimums, kDeuIntFail));
  const bool baroType = ecp.minimumsType == 2;
  // As with the radio minimums, the previous altitude must still be last frame's here, so it is
  // stored only after the call. The baro minimums have their own state and do not disturb the
  // radio ones.
  const DeuMinimumsResult r =
      DEUpfdMinimums(&st.baroMinimums, p.baroMinimums, p.altitude, st.prevAltitude, ecp.byte120 != 0,
                     DEUecpMinimumsSet(ecp), onGround, baroType, dt);
  st.prevAltitude = air.altitude;
  st.baroMinimumsValue = p.baroMinimums.value;
  p.baroMinimumsAlert = r.alert;
  p.baroMinimumsFlash = r.flash;
  // Needs valid minimums and type 2. Unlike the radio minimums, a reset adds no further condition
  // on this line.
  p.baroMinimumsShown = r.shown && p.baroMinimums.ssm == SSM_NO && baroType;
  for (int i = 0; i < 4; ++i) p.panelSelectors[i] = static_cast<uint8_t>(in.displaySelector[i]);
}

void CSEIDEU::PreparePfdHeading() {
  PFDInputs& p = pfdInputs;
  const DeuInertial& iru = in.inertial[src.inertial];
  const DeuMcpTarget& target = in.mcpTarget[src.own];
  // This call also writes the flag that tells whether the heading is true. The track below reads
  // that flag to use the same reference, so the two must stay in this order.
  p.heading = DEUpfdInertialWord(DEUpfdHeading(iru, in.trueHeadingInput != 0, &p.headingTrue));
  p.headingTrueCaution = shared.displayFlags[0];
  p.frameBytes[0] = shared.displayFlags[1];
  p.frameBytes[1] = shared.displayFlags[2];
  p.selectedCourseWord = DEUwordS(target.course);
  p.track = DEUpfdTrack(iru, in.fmc[src.fmc], p.headingTrue);
  p.selectedHeading = DEUwordS(target.heading);
}

// Each timed text works alike: NewText stores it and reports a change, the change starts a timer,
// and the timer drives the changed mark. An empty text sets its timer to zero, so a mode that goes
// away leaves no mark behind.
void CSEIDEU::PreparePfdModes(double dt) {
  PFDInputs& p = pfdInputs;
  DeuPfdState& st = pfdState;
  const DeuFcc& fcc = in.fcc[src.fcc];

  const int status = fcc.statusCode;
  if (status == kDeuAfdsWarning) {
    // Clearing the text under a warning means that a timed status returning afterwards counts as
    // new and is marked again.
    SetText(p.afdsStatusText, "");
    p.afdsWarning = p.afdsWarningBox = 1;
    st.statusTimer = 0.0f;
  } else {
    const bool timed = status >= kDeuAfdsFlightDirector && status <= kDeuAfdsSingleChannel;
    // NewText must stay on the left: it also stores the text, and with the operands exchanged an
    // untimed status would leave the old text standing.
    const bool started = NewText(p.afdsStatusText, DEUpfdStatusText(status)) && timed;
    if (!timed) st.statusTimer = 0.0f;
    // Called in frames without a change as well, because the timer is advanced by this call.
    DEUpfdModeChange(&st.statusTimer, started, dt);
    p.afdsWarning = p.afdsWarningBox = 0;
  }
  p.afdsStatusChanged = st.statusTimer > 0.0f;
  p.fmaRightCaution = p.fmaRightCautionBox = fcc.cautionB;
  p.fmaLeftCaution = p.fmaLeftCautionBox = fcc.cautionA;

  // Pitch: a glideslope after a flare is no new mode.
  const int pitch = fcc.pitchMode;
  const char* pitchText = DEUpfdPitchModeText(pitch);
  // Compares with the text still displayed from last frame, so it has to come before NewText
  // overwrites it.
  const bool afterFlare =
      pitch == kPitchGlideslope && std::strcmp(p.pitchModeText, DEUpfdPitchModeText(kPitchFlare)) == 0;
  const bool pitchNew = NewText(p.pitchModeText, pitchText);
  if (!pitchText[0]) st.pitchModeTimer = 0.0f;
  // All three conditions are needed for a start: the text differs, it is not empty, and it is not
  // a glideslope directly after a flare.
  p.pitchModeChanged = DEUpfdModeChange(&st.pitchModeTimer, pitchNew && pitchText[0] && !afterFlare, dt);

  const char* rollText = DEUpfdRollModeText(fcc.lateralMode);
  const bool rollNew = NewText(p.rollModeText, rollText);
  if (!rollText[0]) st.rollModeTimer = 0.0f;
  p.rollModeChanged = DEUpfdModeChange(&st.rollModeTimer, rollNew && rollText[0], dt);

  const char* thrustText = DEUpfdThrustModeText(in.thrustModeCode);
  const bool thrustNew = NewText(p.thrustModeText, thrustText);
  if (!thrustText[0]) st.thrustModeTimer = 0.0f;
  p.thrustModeChanged = DEUpfdModeChange(&st.thrustModeTimer, thrustNew && thrustText[0], dt);
  // The arm mode has pen 15, every other thrust mode pen 2.
  p.thrustModePen = in.thrustModeCode == kDeuThrustArm ? 15 : 2;

  // Armed modes have no timer, so a plain copy is enough.
  SetText(p.pitchArmedText, DEUpfdPitchArmedText(fcc.armedPitchMode));
  SetText(p.rollArmedText, DEUpfdRollArmedText(fcc.armedRollMode));
}

// Combines this unit's failures with those in the cross record. Caution A takes precedence over B,
// and the two are not set together.
void CSEIDEU::PreparePfdCautions() {
  PFDInputs& p = pfdInputs;
  const DeuCrossRecord& cross = in.prevOutputCopy;
  const bool onGround = in.envFlags[1] != 0;
  p.cornerAnnunShown = in.sourceSwitch[3] == 1 || in.sourceSwitch[3] == 2;
  p.displaySourceCaution = in.sourceSwitch[0] == 1 || in.sourceSwitch[0] == 2 || unitFailedMode;

  const int n = shared.failCount;
  const int m = cross.FailCount();
  // Two failures in total are enough, wherever they occur: one here and one in the cross record
  // give 1 + 1 > 1. A failed unit, a cross failure or missing power on either side also sets it.
  const bool a =
      n > 1 || m > 1 || n + m > 1 || unitFailedMode || cross.CrossFailed() || !powered2 || !cross.Power();
  p.sourceCautionA = a;
  // A single failure, for example one here and none in the cross record, gives this caution
  // instead, and only on the ground.
  p.sourceCautionB = !a && (n >= 1 || m >= 1) && onGround && !cross.PairP();
  // The last word on both: off the ground, or with PairQ set in the cross record, neither caution
  // remains.
  if (!(onGround && !cross.PairQ())) p.sourceCautionA = p.sourceCautionB = 0;
  p.sideAnnunShown = in.ecp[src.ecp].buttons[kDeuEcpSideButton] == 0;
}

// The order of the steps is part of the result. Options come first because later steps read them,
// and the receiver runs before the heading, so its glideslope works with last frame's track.
// Changing the order changes what a step sees.
int CSEIDEU::PreparePfd(double dt) {
  PreparePfdOptions();
  PreparePfdSpeeds(dt);
  PreparePfdAttitude(dt);
  PreparePfdReceiver();
  PreparePfdRadioAltitude(dt);
  PreparePfdAnnunciations();
  PreparePfdAltitude(dt);
  PreparePfdHeading();
  PreparePfdModes(dt);
  PreparePfdCautions();
  const float weight = shared.speedBugs.grossWeight;
  // The status comes from the weight as received and not from the whole number, so the conversion
  // cannot hide a marker.
  pfdInputs.speedValueInt =
      DEUintWord(DEUwholeOr(weight, static_cast<int32_t>(kDeuVertFail)), DEUstatusV(weight));
  // Runs after the speed step, since it takes the airspeed and reference D from the record.
  pfdInputs.speedSourceMode =
      DEUpfdSpeedSourceMode(in.speedRefSelector, pfdInputs.airspeed, pfdInputs.speedRefD);
  // Stored once all steps have run, so that until this point in the next frame the state holds the
  // earlier type.
  pfdState.lastMinimumsType = pfdInputs.minimumsType;
  return 1;
}
