// The attitude dial format's data preparation. Fields named like fields of
// the primary flight display's record take what that preparation gave them
// earlier in the same frame; the dial's own rules follow. The primary flight
// display's timers and latches are read here, never stepped.
#include <cmath>
#include <cstring>

#include "blocks/autoflight/csapfcc_output.h"
#include "deu/common/deu_markers.h"
#include "deu/cseideu.h"
#include "deu/deu_constants.h"
#include "deu/dial_shared_fields.h"
#include "deu/formats/pfd/pfd_constants.h"
#include "deu/pfd_rules.h"

namespace {

void SetS(CDWDOUBLE* w, double v) {
  w->value = v;
  w->ssm = DEUstatusS(v);
}

void SetD(CDWDOUBLE* w, double v) {
  w->value = v;
  w->ssm = DEUstatusD(v);
}

bool NoFrequency(double f) { return f == kDeuFreqFail || f == kDeuFreqNoData; }

// Option flags 3 to 19, 21, 22 and 24 to 35.
constexpr int kDialOptionFlags[kDeuDialOptionBytes] = {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                       14, 15, 16, 17, 18, 19, 21, 22, 24, 25, 26,
                                                       27, 28, 29, 30, 31, 32, 33, 34, 35};

}  // namespace

void DEUdialMach(double mach, CDWDOUBLE* field) {
  if (mach == kDeuFail || mach == kDeuNoData) {
    field->ssm = DEUstatusS(mach);
    return;
  }
  // Once shown, the Mach stays until it falls below the keep threshold.
  if (field->value >= kDeuDialMachKeep || mach >= kDeuDialMachShow) {
    field->value = mach;
    field->ssm = SSM_NO;
  } else {
    field->ssm = SSM_NCD;
  }
}

double DEUdialTrack(const DeuFmc& fmc, const DeuInertial& iru) {
  if (DEUvalidS(fmc.magneticTrack)) return fmc.magneticTrack;
  if (DEUvalidS(iru.magneticTrack)) return iru.magneticTrack;
  if (DEUvalidS(fmc.trueTrack)) return fmc.trueTrack;
  return iru.trueTrack;
}

void DEUdialMarker(const DeuMarker& marker, AttDialInputs* r) {
  struct Row {
    const char* text;
    uint8_t pen, flashing;
  };
  static constexpr Row kRows[4] = {{kDeuDialMarkerTexts[0], 1, 1},
                                   {kDeuDialMarkerTexts[1], 12, 1},
                                   {kDeuDialMarkerTexts[2], 15, 1},
                                   {kDeuDialMarkerTexts[3], 15, 0}};
  std::memset(r->markerText, 0, sizeof r->markerText);
  for (int i = 0; i < 4; ++i) {
    if (!marker.lamps[i]) continue;
    std::strncpy(r->markerText, kRows[i].text, sizeof r->markerText - 1);
    r->markerPen = kRows[i].pen;
    r->markerShown = 1;
    r->markerFlashing = kRows[i].flashing;
    return;
  }
  // No beacon: the empty text, as the primary flight display has it.
  r->markerPen = r->markerShown = r->markerFlashing = 0;
}

void CSEIDEU::PrepareAttDialOwnRules(AttDialInputs* r) const {
  for (int i = 0; i < kDeuDialOptionBytes; ++i) r->optionBytes[i] = options.flag[kDialOptionFlags[i]];
  const bool secondSide = in.deuOptionSide == 2;
  r->optionSide1 = !secondSide;
  r->optionSide2 = secondSide;

  const DeuAirData& adc = in.airData[src.airData];
  const DeuInertial& iru = in.inertial[src.inertial];
  const DeuStall& stall = in.stall[src.own];
  DEUdialMach(adc.mach, &r->mach);
  // The primary display's rules without the failure item and the ground condition.
  r->minSpeed = DEUpfdMinSpeed(stall, 0);
  SetS(&r->minManeuverSpeed, stall.minManoeuvre);
  r->aoa = DEUpfdAoa(adc, iru, false);
  SetS(&r->track, DEUdialTrack(in.fmc[src.fmc], iru));

  // Course deviation: the approach receiver while it is tuned, else the VOR.
  const DeuVhfTune& ils = in.vhfTune[src.vhfNav];
  const DeuVhfNav& vor = in.vhfNav[src.vhfNav];
  if (NoFrequency(ils.frequency)) {
    r->approachDeviationShown = 0;
    if (NoFrequency(vor.frequency)) {
      r->vorDeviationShown = 0;
      r->navDeviation.value = kDeuVertNoData;
      r->vorToFrom = 0;
    } else {
      r->vorDeviationShown = 1;
      r->navDeviation.value = vor.deviation;
      r->vorToFrom = vor.toFrom;
    }
  } else {
    r->approachDeviationShown = 1;
    r->vorDeviationShown = 0;
    r->navDeviation.value = ils.localizer;
    r->vorToFrom = 0;
  }
  r->navDeviation.ssm = DEUstatusV(r->navDeviation.value);
  SetS(&r->selectedCourse, in.mcpTarget[src.own].course);

  // Bearing pointers and DME distances by the panel's pointer selectors.
  const DeuEcp& ecp = in.ecp[src.ecp];
  r->mcpSelectorFlags[0] = ecp.modeA == 1;
  r->mcpSelectorFlags[1] = ecp.modeA == 2;
  r->mcpSelectorFlags[2] = ecp.modeB == 1 && options.flag[17];
  r->mcpSelectorFlags[3] = ecp.modeB == 2;
  CDWDOUBLE* dme[2] = {&r->dmeDistance1, &r->dmeDistance2};
  CDWDOUBLE* nav[2] = {&r->navBearing1, &r->navBearing2};
  CDWDOUBLE* adf[2] = {&r->adfBearing1, &r->adfBearing2};
  for (int i = 0; i < 2; ++i) {
    if (r->mcpSelectorFlags[1 + 2 * i])
      SetD(dme[i], in.vhfBearing[i].value);
    else
      SetD(dme[i], kDeuDistNoData);
    SetS(nav[i], in.vhfNav[i].bearing);
    SetS(adf[i], in.adf[i].bearing);
  }
  DEUdialMarker(in.marker, r);
  r->baroPreselInches.ssm = r->baroPreselHpa.ssm = SSM_NCD;
}

void CSEIDEU::PrepareAttDial(double dt) {
  (void)dt;
  AttDialInputs& r = attDialInputs;
  const PFDInputs& fromPfd = pfdInputs;
#define DEU_TAKE_PFD(field) DEU_TAKE_FIELD(r, fromPfd, field);
  DEU_ATT_DIAL_PFD_FIELDS(DEU_TAKE_PFD)
#undef DEU_TAKE_PFD
  // The mode texts come from the same tables.
  DEU_TAKE_FIELD(r, fromPfd, thrustModeText);
  DEU_TAKE_FIELD(r, fromPfd, pitchModeText);
  DEU_TAKE_FIELD(r, fromPfd, pitchArmedText);
  DEU_TAKE_FIELD(r, fromPfd, rollModeText);
  DEU_TAKE_FIELD(r, fromPfd, rollArmedText);
  DEU_TAKE_FIELD(r, fromPfd, afdsStatusText);
  // Two pitch codes have no text on the dial.
  const DeuFcc& fcc = in.fcc[src.fcc];
  if (fcc.pitchMode == kPitchVnavLevel) std::memset(r.pitchModeText, 0, sizeof r.pitchModeText);
  if (fcc.armedPitchMode == kArmedPitchFlare) std::memset(r.pitchArmedText, 0, sizeof r.pitchArmedText);
  PrepareAttDialOwnRules(&r);
  PrepareAttDialReceiver(&r);
  PrepareAttDialMinimums(&r);
  DEUfillAttDialBlock(r, &attDialBlock);
}

void CSEIDEU::PrepareAttDialReceiver(AttDialInputs* r) const {
  // Told at once, with no confirmation delay.
  const float otherFrequency = in.vhfTune[src.vhfNavOther].frequency;
  const float otherCourse = in.mcpTarget[src.other].course;
  r->navFrequencyDisagree =
      r->navFrequency.ssm == SSM_NO && otherFrequency != static_cast<float>(r->navFrequency.value);
  r->navCourseDisagree = r->navCourse.ssm == SSM_NO && otherCourse != static_cast<float>(r->navCourse.value);
  // The glideslope with no track to check against the course.
  CDWDOUBLE noTrack;
  noTrack.value = 0.0;
  noTrack.ssm = SSM_NCD;
  r->gsDeviation = DEUpfdGsDeviation(in.vhfTune[src.vhfNav].glideslope, r->navFrequency.ssm, noTrack,
                                     in.mcpTarget[src.own].course);
  // The altitudes of both air-data records against the primary display's limit and timer.
  const double own = in.airData[src.airData].value10, other = in.airData[src.airDataOther].value10;
  r->altitudeDisagree = DEUstatusA(own) == SSM_NO && DEUstatusA(other) == SSM_NO &&
                        std::fabs(own - other) > kPfdAltitudeDisagree &&
                        pfdState.altitudeTimer > kPfdAltitudeConfirm;
}

void CSEIDEU::PrepareAttDialMinimums(AttDialInputs* r) const {
  // The pointers keep their state; a reset press toggles the one of the
  // panel's minimums type, an alert shows it.
  const DeuEcp& ecp = in.ecp[src.ecp];
  const bool reset = ecp.byte120 != 0;
  const int32_t type = ecp.minimumsType;
  uint8_t radio = r->radioMinimumsShown, baro = r->baroMinimumsShown;
  if (!pfdState.radioAltBand && !r->radioMinimumsAlert && reset && type == 1) radio = !radio;
  if (r->radioMinimums.ssm != SSM_NO || type != 1) radio = 0;
  if (r->radioMinimumsAlert) radio = 1;
  if (!r->baroMinimumsAlert && reset && type == 2) baro = !baro;
  if (r->baroMinimums.ssm != SSM_NO || type != 2) baro = 0;
  if (r->baroMinimumsAlert) baro = 1;
  r->radioMinimumsShown = radio;
  r->baroMinimumsShown = baro;
}
