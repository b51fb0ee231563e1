/*
 * Turns raw air data, inertial, stall, receiver and radio-altitude inputs into display words, each
 * a value paired with a status, and works out the flags and mode texts shown beside them. Nothing
 * is remembered here between calls: timers, latches and the previous Mach word belong to the
 * caller and are passed by pointer, so a function that takes dt has to run once per frame for its
 * timing to hold. Several functions take what others here produce, such as the heading flag used
 * for the track or the course word used for the localizer scale. A value is often kept when its
 * status is not SSM_NO, so the status must be tested before the number is used.
 */
#include "deu/pfd_rules.h"

#include <algorithm>
#include <cmath>

#include "blocks/autoflight/csapfcc_output.h"
#include "deu/common/deu_markers.h"
#include "deu/common/deu_mode_codes.h"
#include "deu/deu_constants.h"
#include "deu/draw/numeric_utilities.h"
#include "deu/formats/pfd/pfd_constants.h"
#include "lib/physical_constants.h"

CDWDOUBLE DEUword(double value, DW_SSM status) {
  CDWDOUBLE w;
  w.value = value;
  w.ssm = status;
  return w;
}

CDWINT DEUintWord(int32_t value, DW_SSM status) {
  CDWINT w;
  w.value = value;
  w.ssm = status;
  return w;
}

// The status is derived from the same number that is stored, so a marker value travels on
// unchanged inside the word. The letter picks the marker rule, and a field must keep to one rule.
CDWDOUBLE DEUwordS(double value) { return DEUword(value, DEUstatusS(value)); }
CDWDOUBLE DEUwordV(double value) { return DEUword(value, DEUstatusV(value)); }
CDWDOUBLE DEUwordA(double value) { return DEUword(value, DEUstatusA(value)); }
CDWDOUBLE DEUwordF(double value) { return DEUword(value, DEUstatusF(value)); }
CDWDOUBLE DEUwordD(double value) { return DEUword(value, DEUstatusD(value)); }
CDWINT DEUwordI(int32_t value) { return DEUintWord(value, DEUstatusI(value)); }
CDWDOUBLE DEUwordW(const CDWDOUBLE& source) { return DEUword(source.value, DEUstatusW(source.ssm)); }

bool DEUconfirm(float* timer, bool condition, double dt, float cap, float confirmTime) {
  if (!condition) {
    *timer = 0.0f;
    return false;
  }
  // Clamping stops the timer growing without end. The cap must lie above confirmTime, because the
  // test below is strict and a timer held at or under confirmTime would never confirm.
  if (*timer < cap) *timer = std::min(cap, static_cast<float>(*timer + dt));
  return *timer > confirmTime;
}

CDWDOUBLE DEUpfdAirspeed(const DeuAirData& airData) { return DEUwordS(airData.airspeed); }

// The answer is one-sided. With own at 250 and the other side not valid this side reports a
// mismatch, while a side whose own value is not valid reports none.
bool DEUpfdAirspeedMismatch(float own, float other) {
  if (!DEUvalidS(own)) return false;
  return !DEUvalidS(other) || std::fabs(own - other) > kPfdAirspeedDisagree;
}

CDWDOUBLE DEUpfdSpeedTrend(const DeuInertial& inertial) {
  const double v = inertial.speedTrend;
  if (v == kDeuFail) return DEUword(v, SSM_FW);
  // Small trends become no data rather than zero. The value is still stored, and a NaN fails the
  // comparison and ends as no data too.
  if (v != kDeuNoData && std::fabs(v) >= kPfdSpeedTrendMin) return DEUword(v, SSM_NO);
  return DEUword(v, SSM_NCD);
}

// The value is written only in the valid branch, so after a failure or a loss of data the word
// still holds the last Mach shown. The caller must therefore pass the same word every frame.
void DEUpfdMach(float mach, CDWDOUBLE* word) {
  if (mach == kDeuFail) {
    word->ssm = SSM_FW;
  } else if (DEUvalidS(mach) && mach > kPfdMachThreshold) {
    word->value = mach;
    word->ssm = SSM_NO;
  } else {
    word->ssm = SSM_NCD;
  }
}

namespace {

// The index must be 0 to 2 and is not checked. The returned pointer refers into the stall record,
// so it lives only as long as that record.
const CDWDOUBLE* MaxSpeedWords(const DeuStall& stall, int i) {
  const CDWDOUBLE* words[3] = {&stall.word2, &stall.word3, &stall.word5};
  return words[i];
}

}  // namespace

CDWDOUBLE DEUpfdMaxSpeed(const DeuStall& stall) {
  double least = 0.0;
  bool any = false;
  for (int i = 0; i < 3; ++i) {
    const CDWDOUBLE* w = MaxSpeedWords(stall, i);
    if (w->ssm != SSM_NO) continue;
    // The any flag marks the first valid word, since the starting 0.0 would otherwise win every
    // comparison. With 340 valid, 320 not valid and 330 valid, the result is 330.
    if (!any || w->value < least) least = w->value;
    any = true;
  }
  return any ? DEUwordS(least) : DEUword(kDeuFail, SSM_FW);
}

CDWDOUBLE DEUpfdMaxSpeedCandidate(const DeuStall& stall) { return DEUwordW(*MaxSpeedWords(stall, 1)); }
CDWDOUBLE DEUpfdMaxManeuverSpeed(const DeuStall& stall) { return DEUwordW(stall.maxManoeuvre); }

CDWDOUBLE DEUpfdMinSpeed(const DeuStall& stall, uint8_t failItemB) {
  CDWDOUBLE w = DEUwordS(stall.minSpeed);
  // The failure item overrides the status but leaves the number in place.
  if (failItemB) w.ssm = SSM_FW;
  return w;
}

CDWDOUBLE DEUpfdMinManeuverSpeed(const DeuStall& stall, int32_t flapLever, int32_t fmcFlaps,
                                 uint8_t failItemB) {
  // A lever position equal to the FMC flaps gives no data, as does one at or beyond the limit.
  // Only a lever below the limit and different from the FMC setting shows the speed.
  const double v =
      flapLever < kPfdMinManeuverFlaps && flapLever != fmcFlaps ? stall.minManoeuvre : kDeuNoData;
  CDWDOUBLE w = DEUwordS(v);
  if (failItemB) w.ssm = SSM_FW;
  return w;
}

bool DEUpfdAttitudeMismatch(float own, float other) {
  if (!DEUvalidS(own)) return false;
  return !DEUvalidS(other) || std::fabs(own - other) > kPfdAttitudeDisagree;
}

CDWDOUBLE DEUpfdSideslip(const DeuInertial& inertial) {
  const double raw = inertial.sideslip;
  // A marker must pass through unscaled, and the status is taken from the raw input, because a
  // scaled marker would no longer be recognised.
  return DEUword(DEUvalidS(raw) ? raw * kPfdSideslipScale : raw, DEUstatusS(raw));
}

bool DEUpfdSideslipLarge(const CDWDOUBLE& sideslip) {
  return sideslip.ssm == SSM_NO && std::fabs(sideslip.value) > kPfdSideslipLarge;
}

bool DEUpfdBankAngleExcess(const CDWDOUBLE& roll) {
  return roll.ssm == SSM_NO && std::fabs(roll.value) > kPfdBankAngleExcess;
}

CDWDOUBLE DEUpfdFpvVertical(const CDWDOUBLE& pitch, float flightPathAngle) {
  const CDWDOUBLE angle = DEUwordS(flightPathAngle);
  // The angle is tested before the pitch, so its status wins when both are bad. With both valid,
  // pitch 5 and angle -3 give 8 degrees below the symbol.
  if (angle.ssm != SSM_NO) return angle;
  if (pitch.ssm != SSM_NO) return DEUword(flightPathAngle, pitch.ssm);
  return DEUword(pitch.value - flightPathAngle, SSM_NO);
}

CDWDOUBLE DEUpfdAoa(const DeuAirData& airData, const DeuInertial& inertial, bool onGround) {
  CDWDOUBLE w = DEUwordS(airData.angleOfAttack);
  // On the ground a valid angle reads zero until the ground speed passes the limit. The negated
  // comparison also counts a NaN speed as slow.
  if (w.ssm == SSM_NO && !(inertial.groundSpeed > kPfdAoaGroundSpeed) && onGround) w.value = 0.0;
  return w;
}

CDWDOUBLE DEUpfdAoaApproach(int32_t variant, bool powered1, bool powered2, bool takeoffActive, bool onGround,
                            float config1, float config2) {
  // Missing power outranks the phase test, so an unpowered pair reads as failed even on the
  // ground.
  if (!(powered1 && powered2)) return DEUword(0.0, SSM_FW);
  if (takeoffActive || onGround) return DEUword(0.0, SSM_NCD);
  // Reference angles by airframe variant: first, second and third band.
  static constexpr double kAngles[4][3] = {
      {6.0, 4.9, 4.1}, {6.7, 5.4, 4.3}, {8.0, 6.9, 5.0}, {8.2, 6.8, 5.2}};
  // Variants from 700 to 799, and those below 600, fall to row 2. For example 800 takes row 1 and
  // 650 takes row 3.
  const int row = variant >= 900 ? 0 : variant >= 800 ? 1 : variant >= 600 && variant < 700 ? 3 : 2;
  auto within = [&](float lo, float hi) {
    return (config1 >= lo && config1 < hi) || (config2 >= lo && config2 < hi);
  };
  // Either record is enough to select a band, and the bands are tried in order, so the first match
  // wins when the two records disagree. Variant 800 with one record in the first band gives 6.7.
  if (within(kPfdAoaBand1Lower, 20.0f)) return DEUword(kAngles[row][0], SSM_NO);
  if (within(kPfdAoaBand2Lower, kPfdAoaBand2Upper)) return DEUword(kAngles[row][1], SSM_NO);
  if (config1 >= kPfdAoaBand3Lower || config2 >= kPfdAoaBand3Lower) return DEUword(kAngles[row][2], SSM_NO);
  return DEUword(0.0, SSM_NCD);
}

DeuDisagree DEUpfdDisagree(float* timer, bool condition, double dt) {
  if (!condition) {
    *timer = 0.0f;
    return {0, 0};
  }
  // The timer may pass the cap by part of one step, which is harmless to the tests below. The cap
  // must not be lower than the flash end, or the timer could stop short of it and the flashing
  // would go on.
  if (*timer < kPfdDisagreeCap) *timer = static_cast<float>(*timer + dt);
  const bool on = *timer > kPfdDisagreeConfirm;
  return {static_cast<uint8_t>(on), static_cast<uint8_t>(on && *timer < kPfdDisagreeFlashEnd)};
}

bool DEUpfdFrequenciesDiffer(float own, float other) {
  // The comparison is exact and needs both frequencies valid, so a missing one never counts as a
  // difference.
  return DEUstatusF(own) == SSM_NO && DEUstatusF(other) == SSM_NO && own != other;
}

DW_SSM DEUpfdNavIdentStatus(const char* ident, DW_SSM frequencyStatus) {
  // Only the first character decides whether an ident is present. A tuned receiver with a blank
  // ident gives no data, and a failed frequency stays a failure.
  if (frequencyStatus == SSM_NO && ident[0] != ' ' && ident[0] != '\0') return SSM_NO;
  return frequencyStatus != SSM_FW ? SSM_NCD : SSM_FW;
}

CDWDOUBLE DEUpfdNavCourse(float selectedCourse, DW_SSM frequencyStatus) {
  // The course itself is replaced by the no-data marker when the frequency is not valid, so a
  // stale course cannot be read from the value.
  return DEUwordS(frequencyStatus == SSM_NO ? selectedCourse : kDeuNoData);
}

bool DEUpfdCoursesDiffer(bool frequenciesDiffer, float own, float other) {
  // Differing frequencies suppress the course comparison, since the two courses then belong to
  // different stations.
  return !frequenciesDiffer && DEUvalidS(own) && DEUvalidS(other) && own != other;
}

namespace {

// Away from the receiver's own status: 1 when the frequency has no data, else 0.
DW_SSM NotTunedStatus(DW_SSM frequencyStatus) { return frequencyStatus == SSM_NCD ? SSM_NCD : SSM_FW; }

}  // namespace

CDWDOUBLE DEUpfdGsDeviation(float deviation, DW_SSM frequencyStatus, const CDWDOUBLE& track, float course) {
  if (frequencyStatus != SSM_NO) return DEUword(deviation, NotTunedStatus(frequencyStatus));
  // The track test comes after the marker rule and overrides its status. Without a valid track it
  // is skipped and the deviation keeps its own status.
  CDWDOUBLE w = DEUwordV(deviation);
  // The difference is wrapped, not each angle: a track of 178 and a course
  // of 182 are 4 degrees apart.
  if (track.ssm == SSM_NO &&
      std::fabs(DEUangleDiff(std::fmod(track.value, 360.0), std::fmod(course, 360.0))) > 90.0)
    w.ssm = SSM_NCD;
  return w;
}

CDWDOUBLE DEUpfdLocDeviation(float deviation, DW_SSM frequencyStatus) {
  if (frequencyStatus != SSM_NO) return DEUword(deviation, NotTunedStatus(frequencyStatus));
  return DEUwordV(deviation);
}

bool DEUpfdLocExpanded(const CDWDOUBLE& loc, const CDWDOUBLE& navCourse, float magneticHeading,
                       bool optionFlag6, int16_t lateralMode) {
  // The negated comparisons here and below reject a NaN as well as a value at or beyond the limit.
  // The mode matters only when the option flag is set.
  if (loc.ssm != SSM_NO || !(std::fabs(loc.value) < kPfdLocExpandedLimit) || navCourse.ssm != SSM_NO)
    return false;
  if (!(std::fabs(DEUangleDiff(magneticHeading, navCourse.value)) < kPfdLocExpandedAngle)) return false;
  return !optionFlag6 || lateralMode == kRollLocVor || lateralMode == kDeuLateralLocVor7 ||
         lateralMode == kDeuLateralLocVor14;
}

CDWDOUBLE DEUpfdNavDistance(float distance, DW_SSM frequencyStatus) {
  // A failed frequency also gives no data here, unlike the deviations, which show it as a failure.
  return frequencyStatus == SSM_NO ? DEUwordD(distance) : DEUword(distance, SSM_NCD);
}

CDWDOUBLE DEUpfdRadioAltitude(float radioAltitude) {
  CDWDOUBLE w = DEUwordA(radioAltitude);
  // Above the display range the height becomes no data, but the value is kept.
  if (w.ssm == SSM_NO && radioAltitude > kPfdRadioAltMax) w.ssm = SSM_NCD;
  return w;
}

bool DEUecpMinimumsSet(const DeuEcp& ecp) { return ecp.byte111 != 0 && ecp.value112 != 0.0f; }

DeuMinimumsResult DEUpfdMinimums(DeuMinimumsLatches* l, const CDWINT& minimums, const CDWDOUBLE& height,
                                 float previous, bool resetByte, bool minimumsSet, bool onGround,
                                 bool typeMatches, double dt) {
  // The shown latch follows the alert of the last frame.
  if (l->shown) {
    // Because this reads last frame's alert, a reset during an alert only acknowledges it and
    // leaves the readout shown. A readout that was hidden appears one frame after its alert
    // starts.
    if (resetByte && !l->alert) l->shown = 0;
  } else if (l->alert || minimumsSet) {
    l->shown = 1;
  }
  const bool heightValid = height.ssm == SSM_NO;
  const bool above = heightValid && height.value > minimums.value + kPfdMinimumsClear;
  // The alert needs a height below the minimums and still decreasing. With minimums 200, going
  // from 205 to 198 sets it, while staying level at 198 does not.
  if (minimums.ssm == SSM_NO && heightValid && minimums.value > height.value && height.value < previous &&
      !onGround && typeMatches)
    l->alert = 1;
  // These three steps must follow the set above. While the aircraft keeps descending the alert is
  // set again each frame, and the acknowledgement clears it before it is returned. Climbing past
  // the clear margin or landing drops the acknowledgement, so the next descent can alert again.
  if (resetByte && l->alert) l->acknowledged = 1;
  if (above || onGround) l->acknowledged = 0;
  if (l->acknowledged || above || onGround) l->alert = 0;
  uint8_t flash = 0;
  if (l->alert) {
    if (l->flashTimer < kPfdMinimumsFlashCap) l->flashTimer = static_cast<float>(l->flashTimer + dt);
    // The flash ends while the alert itself stays on. Clearing the alert resets the timer, so a
    // new alert flashes for the full time.
    flash = l->flashTimer < kPfdMinimumsFlashTime;
  } else {
    l->flashTimer = 0.0f;
  }
  return {l->shown, l->alert, flash};
}

bool DEUpfdAltitudeMismatch(float own, float other) {
  if (DEUstatusA(own) != SSM_NO) return false;
  return DEUstatusA(other) != SSM_NO || std::fabs(own - other) > kPfdAltitudeDisagree;
}

// Two opposite cases: above the transition altitude with a higher selected altitude but not on
// standard, and below it with a lower selected altitude while still on standard. A selected
// altitude equal to the transition altitude gives no alert in either case.
bool DEUpfdBaroAlert(const CDWDOUBLE& altitude, float transitionAltitude, float selectedAltitude,
                     bool standard) {
  if (DEUstatusA(transitionAltitude) != SSM_NO || altitude.ssm != SSM_NO) return false;
  const double a = altitude.value;
  if (a > transitionAltitude + kPfdBaroAlertMargin && transitionAltitude < selectedAltitude && !standard)
    return true;
  return a < transitionAltitude - kPfdBaroAlertMargin && transitionAltitude > selectedAltitude && standard;
}

namespace {

int32_t WholeMetres(double feet) {
  // Feet are cut to whole feet before converting and the metres are cut again by the cast, both
  // toward zero. At 0.3048 metres per foot, 1000.9 ft becomes 1000 ft, then 304.8, then 304.
  const double m = std::trunc(feet) * kMetresPerFoot;
  if (!(m == m)) return 0;
  // The clamp has to come before the cast, since converting a double outside the int32_t range is
  // undefined. NaN would pass through the clamp, so it is turned into 0 first.
  return static_cast<int32_t>(std::clamp(m, -2.0e9, 2.0e9));
}

}  // namespace

CDWINT DEUpfdAltitudeMetres(const CDWDOUBLE& altitude, bool metricShown) {
  const DW_SSM s = altitude.ssm == SSM_FW ? SSM_FW : altitude.ssm == SSM_NO && metricShown ? SSM_NO : SSM_NCD;
  return DEUintWord(WholeMetres(altitude.value), s);
}

CDWINT DEUpfdSelectedAltitudeMetres(const CDWDOUBLE& selected, bool metricShown) {
  DW_SSM s = SSM_NO;
  if (selected.ssm == SSM_FW)
    s = SSM_FW;
  else if (selected.ssm == SSM_NCD || !metricShown)
    s = SSM_NCD;
  // Unlike the altitude above, a selected altitude that is not valid gives 0 instead of a
  // converted marker.
  return DEUintWord(selected.ssm == SSM_NO ? WholeMetres(selected.value) : 0, s);
}

CDWDOUBLE DEUpfdInertialWord(CDWDOUBLE word) {
  if (word.ssm == SSM_NCD) word.ssm = SSM_FW;
  return word;
}

CDWDOUBLE DEUpfdHeading(const DeuInertial& inertial, bool trueInput, uint8_t* headingTrue) {
  // A magnetic heading that is not valid falls back to the true one even when true was not asked
  // for. The flag reports which was used and should be handed to DEUpfdTrack so both share one
  // reference.
  if (!trueInput && DEUvalidS(inertial.magneticHeading)) {
    *headingTrue = 0;
    return DEUwordS(inertial.magneticHeading);
  }
  *headingTrue = 1;
  return DEUwordS(inertial.trueHeading);
}

CDWDOUBLE DEUpfdTrack(const DeuInertial& inertial, const DeuFmc& fmc, bool headingTrue) {
  // The FMC track is preferred and the inertial one is the fallback, but the reference is never
  // switched here.
  if (headingTrue) return DEUwordS(DEUvalidS(fmc.trueTrack) ? fmc.trueTrack : inertial.trueTrack);
  return DEUwordS(DEUvalidS(fmc.magneticTrack) ? fmc.magneticTrack : inertial.magneticTrack);
}

const char* DEUpfdStatusText(int code) {
  switch (code) {
    case kDeuAfdsFlightDirector:
      return "FD";
    case kDeuAfdsCommand:
      return "CMD";
    case kDeuAfdsSingleChannel:
      return "1 CH";
    default:
      return "";
  }
}

const char* DEUpfdPitchModeText(int code) {
  switch (code) {
    case kPitchTakeoff:
    case kPitchGoAround:
      return "TO/GA";
    case kPitchAltHold:
      return "ALT HOLD";
    case kPitchAltCapture:
      return "ALT ACQ";
    case kPitchVs:
      return "V/S";
    case kPitchVnav:
      return "VNAV";
    case kPitchLevelChange:
      return "MCP SPD";
    case kPitchGlideslope:
      return "G/S";
    case kPitchFlare:
      return "FLARE";
    case kPitchVnavPath:
      return "VNAV PTH";
    case kPitchVnavSpeed:
      return "VNAV SPD";
    case kPitchVnavLevel:
      return "VNAV ALT";
    default:
      return "";
  }
}

const char* DEUpfdRollModeText(int code) {
  switch (code) {
    case kRollHdgSel:
      return "HDG SEL";
    case kRollLnav:
      return "LNAV";
    case kRollLocVor:
    case kDeuLateralLocVor14:
    case kDeuLateralLocVor15:
    case kDeuLateralLocVor16:
      return "VOR/LOC";
    default:
      return "";
  }
}

const char* DEUpfdThrustModeText(int code) {
  switch (code) {
    case kDeuThrustArm:
      return "ARM";
    case kDeuThrustSpeed:
      // Shares the pitch text, so a change to that wording changes the autothrottle text as well.
      // The texts are string literals, so callers must not free them.
      return DEUpfdPitchModeText(kPitchLevelChange);
    case kDeuThrustRetard:
      return "RETARD";
    case kDeuThrustN1:
      return "N1";
    case kDeuThrustHold:
      return "THR HLD";
    case kDeuThrustGoAround:
      return "GA";
    case kDeuThrustFmcSpeed:
      return "FMC SPD";
    default:
      return "";
  }
}

const char* DEUpfdPitchArmedText(int code) {
  switch (code) {
    case kArmedPitchGlideslope:
      return DEUpfdPitchModeText(kPitchGlideslope);
    case kArmedPitchFlare:
      return DEUpfdPitchModeText(kPitchFlare);
    case kArmedPitchVs:
      return DEUpfdPitchModeText(kPitchVs);
    case kDeuArmedPitchVnav:
      return "VNAV";
    default:
      return "";
  }
}

const char* DEUpfdRollArmedText(int code) {
  switch (code) {
    case kArmedRollLocVor:
    case kDeuArmedRollLocVor7:
    case kDeuArmedRollLocVor8:
    case kDeuArmedRollLocVor9:
      return DEUpfdRollModeText(kRollLocVor);
    case kDeuArmedRollLnav:
      return DEUpfdRollModeText(kRollLnav);
    default:
      return "";
  }
}

// Zero means stopped, so a start seeds the timer with dt, or with a tiny positive number when dt
// is not positive. A new start while running begins the time again, and the frame that passes the
// change time already answers false.
bool DEUpfdModeChange(float* timer, bool started, double dt) {
  if (started)
    *timer = static_cast<float>(dt > 0.0 ? dt : 1e-6);
  else if (*timer > 0.0f) {
    *timer = static_cast<float>(*timer + dt);
    if (*timer > kPfdModeChangeTime) *timer = 0.0f;
  }
  return *timer > 0.0f;
}

// Selectors 1 to 6 are mapped to source codes, not passed through: 4 gives 6, 5 gives 4 and 6
// gives 0. Any other selector decides by speed, giving 7 only when both words are valid and the
// airspeed exceeds the reference by more than the margin.
int32_t DEUpfdSpeedSourceMode(int32_t selector, const CDWDOUBLE& airspeed, const CDWDOUBLE& speedRefD) {
  switch (selector) {
    case 1:
      return 1;
    case 2:
      return 2;
    case 3:
      return 3;
    case 4:
      return 6;
    case 5:
      return 4;
    case 6:
      return 0;
    default:
      break;
  }
  const bool fast = airspeed.ssm == SSM_NO && speedRefD.ssm == SSM_NO &&
                    airspeed.value - speedRefD.value > kPfdSpeedSourceMargin;
  return fast ? 7 : 0;
}
