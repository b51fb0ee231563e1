// The navigation display's data preparation: every frame, the input record
// from the unit's selected sources, each value with the status its markers give.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "blocks/autoflight/csapfcc_output.h"
#include "deu/common/deu_markers.h"
#include "deu/common/deu_mode_codes.h"
#include "deu/common/nd_inputs.h"
#include "deu/cseideu.h"
#include "deu/draw/numeric_utilities.h"
#include "deu/nd_rules.h"

namespace {

// Pairs a value with a status decided by the caller; the value is stored even when the status says
// it is not valid.
CDWDOUBLE Word(double v, DW_SSM s) {
  CDWDOUBLE w;
  w.value = v;
  w.ssm = s;
  return w;
}

// Clearing the whole array first removes the tail of a longer earlier text and leaves a
// terminator, since at most N - 1 characters are copied. A null source gives an empty text.
template <size_t N>
void SetText(char (&dst)[N], const char* src) {
  std::memset(dst, 0, N);
  if (src) std::strncpy(dst, src, N - 1);
}

// Appends only what still fits with the terminator: with N = 7 and 3 characters in use, at most 3
// more are taken and the rest of the tail is dropped. The destination must already be terminated.
template <size_t N>
void AppendText(char (&dst)[N], const char* tail) {
  const size_t used = std::strlen(dst);
  if (used + 1 < N) std::strncat(dst, tail, N - 1 - used);
}

// Only the first character is tested. An empty text is not blank by this test, so callers that
// must catch it compare with the terminator as well.
bool Blank(const char* text) { return text[0] == ' '; }

// The lateral modes in which the map shows the selected-heading line only
// for a while after the heading changes.
constexpr int16_t kHeadingLineModes[] = {kRollLnav,           kRollLocVor,         kDeuLateralLocVor7,
                                         kDeuLateralLocVor14, kDeuLateralLocVor15, kDeuLateralLocVor16};

}  // namespace

CDWDOUBLE NDwordS(double v) { return Word(v, DEUstatusS(v)); }
CDWDOUBLE NDwordF(double v) { return Word(v, DEUstatusF(v)); }
CDWDOUBLE NDwordD(double v) { return Word(v, DEUstatusD(v)); }
CDWDOUBLE NDwordA(double v) { return Word(v, DEUstatusA(v)); }
CDWDOUBLE NDwordV(double v) { return Word(v, DEUstatusV(v)); }
// The test marker is looked for before the ordinary markers, so a deviation under test gets its
// own status and is not judged as a reading.
CDWDOUBLE NDwordVTest(double v) { return Word(v, v == kNdDeviationTest ? SSM_FT : DEUstatusV(v)); }

// Scans the eight range buttons from the lowest index up, so with buttons 2 and 5 both set the
// result is kNdRanges[2].
int32_t NDrangeNm(const DeuEcp& ecp) {
  // Panel bytes 60 to 67 are the last eight of the second group.
  const uint8_t* buttons = ecp.bytes + kDeuEfisBytes - 8;
  for (int i = 0; i < 8; ++i)
    if (buttons[i]) return kNdRanges[i];
  // With no button set the default is returned at once; the last range is not remembered, unlike
  // the mode in NDmode.
  return kNdDefaultRange;
}

// Narrowing to 16 bits happens only after the range check, so a large status cannot wrap into a
// valid one: 65537 gives 0, not 1.
int16_t NDpanelStatus(int32_t status) {
  return status >= 1 && status <= 3 ? static_cast<int16_t>(status) : 0;
}

// Mode buttons: map, VOR, approach, plan, centred VOR, centred approach.
bool NDmapButton(const DeuEcp& ecp) { return ecp.buttons[0] != 0; }
// Either approach button counts, the plain or the centred one. NDprepare also uses this test to
// choose the ILS as its receiver.
bool NDapproachButton(const DeuEcp& ecp) { return ecp.buttons[2] || ecp.buttons[5]; }

// The order of the tests is the priority when several buttons are set: map, approach, VOR, plan.
// With buttons 1 and 3 both set the mode is 2. The codes are 0 map, 1 approach, 2 VOR and 3 plan,
// and other rules here compare against them.
int16_t NDmode(const DeuEcp& ecp, int16_t previous) {
  if (NDmapButton(ecp)) return 0;
  if (NDapproachButton(ecp)) return 1;
  if (ecp.buttons[1] || ecp.buttons[4]) return 2;
  if (ecp.buttons[3]) return 3;
  return previous;
}

// When the magnetic word is not valid the true word is returned whatever its own status, so
// callers must still test the status of the result.
CDWDOUBLE NDreference(const CDWDOUBLE& magnetic, const CDWDOUBLE& trueWord) {
  return magnetic.ssm == SSM_NO ? magnetic : trueWord;
}

double NDtrack(float fmcTrack, float inertialTrack) { return DEUvalidS(fmcTrack) ? fmcTrack : inertialTrack; }

// Exactly one of the two flags ends up set. Track-up needs both map mode and a clear option flag;
// any other mode forces heading-up.
void NDdisplayReference(uint8_t firstOptionFlag, int16_t mode, uint8_t* trackUp, uint8_t* headingUp) {
  const bool heading = firstOptionFlag || mode != 0;
  *trackUp = !heading;
  *headingUp = heading;
}

// The previous result gives the arrow hysteresis, so a speed wavering about the show limit does
// not make it flicker. Between the two limits the answer is whatever it was last frame.
uint8_t NDwindShown(const CDWDOUBLE& speed, uint8_t wasShown) {
  // No computed data keeps the arrow on, while the other statuses that are not normal operation
  // turn it off on the next line.
  if (speed.ssm == SSM_NCD) return 1;
  if (speed.ssm != SSM_NO) return 0;
  return speed.value >= kNdWindShowSpeed || (wasShown && speed.value >= kNdWindKeepSpeed);
}

// Hours go into the hundreds and the remaining minutes are added: 45000 seconds is 12 hours and
// 1800 seconds, giving 1200 + 30 = 1230. Odd seconds stay as a fraction, so 45030 gives 1230.5.
void NDwaypointEta(int32_t seconds, CDWDOUBLE* eta) {
  eta->ssm = DEUstatusD(seconds);
  if (eta->ssm == SSM_NO) eta->value = (seconds / 3600) * 100.0 + (seconds % 3600) / 60.0;
}

// The FMC's marker text for the from waypoint is replaced before the copy. An identifier that is
// empty or starts with a space yields no computed data, though the text is still written.
int16_t NDwaypointIdent(const char* fmcIdent, char out[8]) {
  char text[8] = {};
  // At most 7 characters are copied into 8 zeroed bytes, so the last byte remains a terminator
  // even for a longer identifier.
  std::strncpy(text, std::strcmp(fmcIdent, kNdWaypointFrom) == 0 ? kNdWaypointTo : fmcIdent, 7);
  std::memcpy(out, text, 8);
  return text[0] != '\0' && !Blank(text) ? SSM_NO : SSM_NCD;
}

// Both distance markers are excluded first, since they are not real limits to compare. A limit of
// 40 with range 80 gives 0 in the frame where 80 was just selected, and 1 from the next frame
// while the range stays.
uint8_t NDradarRangeLimited(double limit, int32_t rangeNm, int32_t previousRange) {
  return limit != kDeuDistFail && limit != kDeuDistNoData && limit < rangeNm && rangeNm == previousRange;
}

// Status is decided in three steps: the ILS frequency's markers first, then the deviation's own
// markers, then the track. The deviation value itself is passed on unchanged in every case.
CDWDOUBLE NDglideslope(double deviation, double ilsFrequency, const CDWDOUBLE& track, double course) {
  // Without a usable frequency the deviation is not examined at all: a no-data frequency gives no
  // computed data, a failed one gives a failure warning.
  if (ilsFrequency == kDeuFreqFail || ilsFrequency == kDeuFreqNoData)
    return Word(deviation, ilsFrequency == kDeuFreqNoData ? SSM_NCD : SSM_FW);
  CDWDOUBLE w = NDwordV(deviation);
  // The angle between track and course, not the two angles wrapped apart:
  // 179 and -179 degrees lie 2 degrees apart.
  if (track.ssm == SSM_NO && std::fabs(DEUangleDiff(track.value, course)) > kNdCourseLimit) w.ssm = SSM_NCD;
  return w;
}

// The sign is dropped, so deviations above and below the path are treated alike. Between the off
// and on limits the previous result decides, which keeps the readout from flickering.
uint8_t NDverticalDeviationShown(const CDWDOUBLE& deviation, uint8_t wasShown) {
  if (deviation.ssm != SSM_NO) return 0;
  const double m = std::fabs(deviation.value);
  return m > kNdVerticalDeviationOn || (wasShown && m > kNdVerticalDeviationOff);
}

// In the listed modes with the map button set, a changed heading shows the line and starts the
// timer, and an unchanged one with the timer stopped hides it. Elsewhere the line is shown, except
// on a centred display without the map button. The state must be kept from frame to frame.
void NDheadingLine(double selectedHeading, bool mapButton, bool centred, int16_t lateralMode, double dt,
                   NDPrepState* st, uint8_t* visible) {
  const bool running = st->lineTimer != kNdTimerStopped;
  // While the timer runs on an unchanged heading nothing but the timer is touched. A new heading
  // fails this test and restarts the timer below.
  if (st->lastHeading == selectedHeading && running && mapButton) {
    st->lineTimer += static_cast<float>(dt);
    // Expiry only stops the timer. The line disappears on the next call, which finds the same
    // heading with a stopped timer and, in a listed mode, takes the hiding branch.
    if (st->lineTimer > kNdHeadingLineTime) st->lineTimer = kNdTimerStopped;
    return;
  }
  bool listed = false;
  for (int16_t m : kHeadingLineModes) listed = listed || m == lateralMode;
  if (mapButton && listed) {
    if (st->lastHeading != selectedHeading) {
      *visible = 1;
      // The timer starts at the current frame's time rather than zero, so the frame in which the
      // heading changed already counts.
      st->lineTimer = static_cast<float>(dt);
    } else {
      *visible = 0;
      st->lineTimer = kNdTimerStopped;
    }
    st->lastHeading = selectedHeading;
    return;
  }
  *visible = centred && !mapButton ? 0 : 1;
  // Forgetting the heading makes the selected one count as changed when a listed mode is entered
  // later, so the line appears for its full time again.
  st->lastHeading = kNdNoHeading;
  st->lineTimer = kNdTimerStopped;
}

// Gives 3 when position and reference are both valid, 1 when none of them has failed but something
// is missing, and 0 otherwise. It reads fields of the record, so the position, references and
// display flags must be filled in before the call.
int16_t NDmapStatus(const NDInputs& nd) {
  const CDWDOUBLE& ref = nd.headingUp ? nd.headingReference : nd.trackReference;
  const bool inUse = nd.headingUp || nd.trackUp;
  const double lat = nd.presentLat.value, lon = nd.presentLon.value;
  if (DEUvalidS(lat) && DEUvalidS(lon) && inUse && ref.ssm == SSM_NO) return 3;
  // Only failures are excluded here, so a coordinate carrying the no-data marker still gives 1.
  if (lat != kDeuFail && lon != kDeuFail && inUse && ref.ssm != SSM_FW) return 1;
  return 0;
}

void NDradarPolygons(const DeuRadar& radar, NDRadarList lists[kNdRadarLists]) {
  for (int l = 0; l < kNdRadarLists; ++l) {
    NDRadarList& out = lists[l];
    // Only the published points exist: a longer count would reach slots that
    // hold nothing, which the picture would draw at the aircraft.
    const int32_t count = radar.count[l];
    // The count is held between 0 and the number of published points: -2 becomes 0, and anything
    // above kDeuRadarPoints becomes kDeuRadarPoints.
    out.count = count < 0 ? 0 : count > kDeuRadarPoints ? kDeuRadarPoints : count;
    for (int i = 0; i < kNdRadarSlots; ++i) {
      // The record has its own slot count, so the source arrays are read only inside their
      // published length and the remaining slots get the unused marks.
      const bool published = i < kDeuRadarPoints;
      out.distance[i] = published ? radar.distance[l][i] : kNdRadarUnusedDistance;
      out.bearing[i] = published ? radar.bearing[l][i] : kNdRadarUnusedBearing;
    }
  }
}

// Renumbers through a table indexed by kind - 1: kind 1 becomes 2, 6 becomes 1 and 7 becomes 5.
// Kinds outside 1 to 8 pass through unchanged, and the range test keeps them from indexing the
// table.
int16_t NDfixKind(int16_t kind) {
  constexpr int16_t kKinds[8] = {2, 3, 4, 6, 7, 1, 5, 8};
  return kind >= 1 && kind <= 8 ? kKinds[kind - 1] : kind;
}

void NDfixRecord(const DeuFmcFix& fix, NDFixRecord* out) {
  out->lat = NDwordS(fix.lat);
  out->lon = NDwordS(fix.lon);
  out->kind = NDfixKind(fix.kind);
  std::memcpy(out->ident, fix.ident, sizeof out->ident);
  // Distances and radials are copied without a status of their own, so a reader of the record has
  // to recognise markers in them itself.
  for (int i = 0; i < 4; ++i) {
    out->distances[i] = fix.distances[i];
    out->radials[i] = fix.radials[i];
  }
}

namespace {

// One bearing pointer's block.
struct PointerOut {
  // Each member points at a field of the display record, so the one routine can fill either
  // pointer. The calls initialise this struct by position: reordering members here without the two
  // calls in NDprepare would swap fields of the same type unnoticed.
  char* label;
  int16_t* labelStatus;
  uint8_t *vorFail, *adfFail;
  char* ident;
  int16_t* identStatus;
  CDWDOUBLE *frequency, *bearing, *distance;
  uint8_t* pen;
};

// Selector 1 takes the ADF, 2 the VOR with its distance, and any other value leaves the texts
// empty with no computed data. The side is an index of 0 or 1 and only picks the label's suffix.
void Pointer(int16_t selector, const DeuAdf& adf, const DeuVhfNav& vor, const DeuVhfBearing& dme, int side,
             const PointerOut& o) {
  *o.vorFail = vor.test;
  *o.adfFail = adf.received == 0;
  // Both texts are cleared before the selector is looked at, so nothing of the earlier source
  // remains when the pointer is switched over or off.
  std::memset(o.label, 0, 7);
  std::memset(o.ident, 0, 8);
  if (selector == 1) {
    *o.frequency = NDwordF(adf.frequency);
    o.distance->ssm = o.frequency->ssm;
    *o.bearing = NDwordS(adf.bearing);
    std::memcpy(o.ident, adf.ident, 7);
    std::strncpy(o.label, kNdAdfLabel, 6);
    *o.pen = kNdPenAdf;
    *o.labelStatus = SSM_NO;
    *o.identStatus = std::strcmp(o.ident, kNdNoIdent) == 0 ? SSM_FW : SSM_NO;
  } else if (selector == 2) {
    *o.frequency = NDwordF(vor.frequency);
    *o.distance = NDwordD(dme.value);
    // The distance comes from another record than the frequency, so its own status could be normal
    // while the VOR is not. A marker in the frequency therefore overrides it.
    if (vor.frequency == kDeuFreqFail) o.distance->ssm = SSM_FW;
    if (vor.frequency == kDeuFreqNoData) o.distance->ssm = SSM_NCD;
    *o.bearing = NDwordS(vor.bearing);
    // Seven bytes go into the eight cleared above, so the last one terminates the identifier for
    // the string tests that follow.
    std::memcpy(o.ident, vor.text, 7);
    std::strncpy(o.label, kNdVorLabel, 6);
    *o.pen = kNdPenVor;
    *o.labelStatus = SSM_NO;
    *o.identStatus = o.ident[0] != '\0' && !Blank(o.ident) && o.frequency->ssm == SSM_NO ? SSM_NO : SSM_NCD;
  } else {
    *o.labelStatus = *o.identStatus = SSM_NCD;
    // Only the statuses change here; the values and the pen keep what an earlier frame left, so
    // they must not be read without checking the status.
    o.frequency->ssm = o.distance->ssm = o.bearing->ssm = SSM_NCD;
  }
  // The label has 7 bytes, and the bound of 6 less the length in use reserves the last for the
  // terminator. A pointer that is off gets no suffix, so its label stays empty.
  if (*o.labelStatus == SSM_NO) {
    const size_t used = std::strlen(o.label);
    std::strncat(o.label, kNdSideSuffix[side], 6 - used);
  }
}

}  // namespace

// Fills the record group by group, later groups reading fields set by earlier ones. The mode, the
// wind arrow and the vertical deviation readout also depend on their values from the last frame,
// so callers must pass the same record and state each time and not clear them in between.
void NDprepare(const CSEIDEU& unit, double dt, NDPrepState* st, NDInputs* nd) {
  const DeuInputArea& in = unit.in;
  const CSEIDEU::Sources& src = unit.src;
  const DEUOptions& opt = unit.options;
  const DeuEcp& ecp = in.ecp[src.ecp];
  const DeuInertial& iru = in.inertial[src.inertial];
  const DeuAirData& adc = in.airData[src.airData];
  const DeuFmc& fmc = in.fmc[src.fmc];
  const DeuFcc& fcc = in.fcc[src.fcc];
  const DeuMcpTarget& mcp = in.mcpTarget[src.own];
  const DeuVhfTune& ils = in.vhfTune[src.vhfNav];
  const DeuVhfNav& vor = in.vhfNav[src.vhfNav];
  const DeuRadar& radar = in.radar[src.radar];
  const DeuTraffic& traffic = in.traffic[src.own];
  const DeuSharedData& shared = unit.shared;

  // 1-5: options, power, range, mode.
  std::memcpy(nd->optionFlags, opt.flag + 21, sizeof nd->optionFlags);
  nd->glassDisplays = opt.GlassDisplays();
  nd->optionFlag38 = opt.flag[38];
  nd->optionFlag56 = opt.flag56;
  nd->optionFlag57 = opt.flag57;
  nd->displayPowered = unit.powered1 || unit.powered2;
  nd->centred = ecp.buttons[16];
  nd->groundSpeed = NDwordS(iru.groundSpeed);
  nd->driftAngle = NDwordS(iru.driftAngle);
  nd->rangeNm.value = NDrangeNm(ecp);
  nd->rangeNm.ssm = NDpanelStatus(ecp.status3);
  // The record's own mode goes in as the previous one, which is how the mode holds while no button
  // is set. It has to be settled before the display reference below.
  nd->mode = NDmode(ecp, nd->mode);
  nd->modeStatus = NDpanelStatus(ecp.status1);
  nd->trueAirspeed = NDwordS(adc.trueAirspeed);
  nd->adf1Mode = in.adf[0].unwritten;
  nd->adf2Mode = in.adf[1].unwritten;

  // 6: the navigation receiver: the ILS with an approach button set, else the VOR.
  const bool useIls = NDapproachButton(ecp);
  const char* ident = useIls ? ils.text : vor.text;
  nd->navFrequency = NDwordF(useIls ? ils.frequency : vor.frequency);
  SetText(nd->navIdent, ident);
  // The identifier starts with the frequency's status. Only if that is normal does the text
  // matter: a leading space gives no computed data for either receiver, an empty text only for the
  // VOR.
  nd->navIdentStatus = nd->navFrequency.ssm;
  if (nd->navIdentStatus == SSM_NO && (Blank(nd->navIdent) || (!useIls && nd->navIdent[0] == '\0')))
    nd->navIdentStatus = SSM_NCD;
  SetText(nd->navLabel, useIls ? kNdIlsLabel : kNdVorLabel);
  // The unit's side counts from 1 and the suffix table from 0. Any other side leaves the label
  // without a suffix and keeps the index inside the table.
  if (unit.sourceSide == 1 || unit.sourceSide == 2)
    AppendText(nd->navLabel, kNdSideSuffix[unit.sourceSide - 1]);
  nd->navLabelStatus = SSM_NO;

  // 7-11: distance, course, headings, tracks, display reference.
  nd->dmeDistance = NDwordD(in.vhfBearing[src.vhfNav].value);
  nd->selectedCourse = NDwordS(mcp.course);
  nd->trueHeading = NDwordS(iru.trueHeading);
  nd->magneticHeading = NDwordS(iru.magneticHeading);
  nd->headingReference = NDreference(nd->magneticHeading, nd->trueHeading);
  nd->trueTrack = NDwordS(NDtrack(fmc.trueTrack, iru.trueTrack));
  nd->magneticTrack = NDwordS(NDtrack(fmc.magneticTrack, iru.magneticTrack));
  nd->trackReference = NDreference(nd->magneticTrack, nd->trueTrack);
  // Uses the mode set above; NDmapStatus and the reference alert further down depend on the two
  // flags written here.
  NDdisplayReference(nd->optionFlags[0], nd->mode, &nd->trackUp, &nd->headingUp);
  // Map mode looks at the magnetic track, the other modes at the magnetic heading. Only the
  // failure marker sets the flag, not the no-data marker.
  nd->refSourceFlag = (nd->mode != 0 ? nd->magneticHeading.value : nd->magneticTrack.value) == kDeuFail;
  nd->refSourceAlert = shared.displayFlags[0];

  // 12: the receiver's deviation.
  nd->navDeviation = NDwordVTest(useIls ? ils.localizer : vor.deviation);
  // For a VOR the flag is set whatever the deviation; the ILS needs a valid localizer deviation
  // inside the limit, on either side.
  nd->navDeviationUsable =
      !useIls || (nd->navDeviation.ssm == SSM_NO && std::fabs(nd->navDeviation.value) < kNdUsableDeviation);

  // 13: the two bearing pointers. Selector 1 on the right gives ADF 2 only with option 17.
  Pointer(ecp.modeA, in.adf[0], in.vhfNav[0], in.vhfBearing[0], 0,
          {nd->bearing1Label, &nd->bearing1LabelStatus, &nd->vor1Fail, &nd->adf1Fail, nd->bearing1Ident,
           &nd->bearing1IdentStatus, &nd->bearing1Frequency, &nd->bearing1Bearing, &nd->bearing1Distance,
           &nd->bearing1Pen});
  // A selector turned to 0 here sends Pointer to its last branch, which blanks the right pointer.
  const int16_t right = ecp.modeB == 1 && !opt.flag[17] ? 0 : ecp.modeB;
  Pointer(right, in.adf[1], in.vhfNav[1], in.vhfBearing[1], 1,
          {nd->bearing2Label, &nd->bearing2LabelStatus, &nd->vor2Fail, &nd->adf2Fail, nd->bearing2Ident,
           &nd->bearing2IdentStatus, &nd->bearing2Frequency, &nd->bearing2Bearing, &nd->bearing2Distance,
           &nd->bearing2Pen});
  nd->dme1Fail = in.vhfBearing[0].test;
  nd->dme2Fail = in.vhfBearing[1].test;

  // 14: wind.
  nd->windDirection = NDwordS(iru.windDirection);
  nd->windSpeed = NDwordS(iru.windSpeed);
  // The record still holds last frame's answer when it is passed in, and that is the memory the
  // hysteresis needs.
  nd->windShown = NDwindShown(nd->windSpeed, nd->windShown);

  // 15: the active waypoint.
  nd->waypointIdentStatus = NDwaypointIdent(fmc.activeWaypoint, nd->waypointIdent);
  nd->waypointDistance = NDwordD(fmc.activeWaypointDistance);
  NDwaypointEta(fmc.activeWaypointTime, &nd->waypointEta);

  // 16-18: panel switches.
  const bool modeValid = ecp.status1 == 3;
  nd->showAirports = ecp.buttons[11] && modeValid;
  nd->showWaypoints = ecp.buttons[10] && modeValid;
  nd->showStations = ecp.buttons[9] && modeValid;
  nd->showRouteData = ecp.switches[0] && ecp.status2 == 3;
  nd->showPosition = ecp.byte2 && ecp.buttons[6] && ecp.status3 == 3;
  nd->sweepSwitch = ecp.phase;
  nd->ecpByte53 = ecp.switches[2];
  nd->trafficSelected = ecp.traffic;
  // The switch block is cleared every frame and nothing fills it.
  std::memcpy(nd->switchBlockBytes, in.switchBlock[src.own].bytes, sizeof nd->switchBlockBytes);
  nd->sweepAngle = unit.phase;
  nd->transitionAltitude = NDwordA(fmc.transitionAltitude);

  // 19-20: weather radar.
  const uint8_t* rb = radar.bytes;
  // Byte 2 sets the flag alone. Byte 3 counts only together with at least one of bytes 4 to 8.
  nd->radarFlag = rb[2] || (rb[3] && (rb[4] || rb[5] || rb[6] || rb[7] || rb[8]));
  nd->radarByte10 = rb[10];
  nd->radarByte11 = rb[11];
  nd->radarByte9 = rb[9];
  const float* rv = radar.values;
  // A single failed value among the five is enough. The last two are compared with the distance
  // failure marker, the first three with the general one.
  nd->radarDataFail = !(rv[0] != kDeuFail && rv[1] != kDeuFail && rv[2] != kDeuFail &&
                        rv[3] != kDeuDistFail && rv[4] != kDeuDistFail);
  const bool wxSwitch = ecp.switches[2] != 0;
  // The blank defaults are written every frame, so switching the radar off or an unlisted mode
  // removes the old text. Modes 1 to 3 then give a text, and mode 4 only the test flag.
  nd->radarModeTest = 0;
  nd->radarModeStatus = SSM_NCD;
  SetText(nd->radarModeText, "");
  if (wxSwitch && radar.mode >= 1 && radar.mode <= 3) {
    SetText(nd->radarModeText, kNdRadarModeTexts[radar.mode - 1]);
    nd->radarModeStatus = SSM_NO;
  } else if (wxSwitch && radar.mode == 4) {
    nd->radarModeTest = 1;
  }
  const int32_t range = nd->rangeNm.value;
  SetText(nd->radarSubModeText, "");
  SetText(nd->radarGainText, "");
  nd->radarSubModeStatus = nd->radarGainStatus = SSM_NCD;
  nd->radarRangeFlag = 0;
  if (radar.mode != 0 && wxSwitch) {
    if (radar.subMode == 1 || radar.subMode == 2) {
      SetText(nd->radarSubModeText, kNdRadarSubModeTexts[radar.subMode - 1]);
      nd->radarSubModeStatus = SSM_NO;
    }
    // The markers are narrowed to 16 bits for the comparison with the gain. A failed gain gives a
    // warning status, while a no-data gain keeps the blank text and no computed data.
    if (radar.gain == static_cast<int16_t>(kDeuFail)) {
      nd->radarGainStatus = SSM_FW;
    } else if (radar.gain != static_cast<int16_t>(kDeuNoData)) {
      std::snprintf(nd->radarGainText, sizeof nd->radarGainText, kNdRadarGainFormat, radar.gain);
      nd->radarGainStatus = SSM_NO;
    }
    nd->radarRangeFlag = NDradarRangeLimited(radar.rangeLimit[src.radar], range, st->previousRange);
  }
  // Updated after the range limit test, which needs last frame's range; moved above it, the two
  // ranges would be equal every time. It is stored with the radar off too.
  st->previousRange = range;

  // 21-22: reference alerts and the selected heading.
  nd->radarAuxFlag = nd->headingUp ? shared.headingChanging : nd->trackUp ? shared.fmcRefChanging : 0;
  // One valid magnetic reference, track or heading, is enough to suppress both alerts.
  const bool magneticValid = nd->magneticTrack.ssm == SSM_NO || nd->magneticHeading.ssm == SSM_NO;
  nd->refAlertFlag1 = magneticValid ? 0 : shared.displayFlags[1];
  nd->refAlertFlag2 = magneticValid ? 0 : shared.displayFlags[2];
  const CDWDOUBLE target = NDwordS(fcc.headingTarget);
  // The FCC's heading target has priority. The panel's heading replaces it when the target is not
  // valid, and then brings its own status.
  const CDWDOUBLE selected = target.ssm == SSM_NO ? target : NDwordS(mcp.heading);
  nd->selectedHeading = selected.value;
  nd->selectedHeadingStatus = selected.ssm;

  // 23-26: heading line, altitude arc, glideslope, localizer.
  NDheadingLine(nd->selectedHeading, NDmapButton(ecp), nd->centred, fcc.lateralMode, dt, st,
                &nd->headingLineVisible);
  nd->altitudeArcDistance = NDwordD(fmc.altitudeArcDistance);
  // A magnetic track that is not valid is replaced by the true track, whose status then decides
  // whether the angle to the course is tested at all.
  const CDWDOUBLE& g = nd->magneticTrack.ssm == SSM_NO ? nd->magneticTrack : nd->trueTrack;
  nd->glideslopeDeviation = NDglideslope(ils.glideslope, ils.frequency, g, nd->selectedCourse.value);
  // The glideslope deviation alert, and its flash phase in which the pointer shows.
  nd->fccFlag1 = fcc.approachAlert[2];
  nd->fccFlag2 = fcc.approachAlert[0];
  nd->localizerDeviation = NDwordV(ils.localizer);
  nd->localizerGate1 = nd->localizerGate2 = 0;

  // 27-28: position, side text, map status, plan reference.
  nd->presentLat = NDwordS(fmc.presentLat);
  nd->presentLon = NDwordS(fmc.presentLon);
  const bool lastFlag = nd->optionFlags[sizeof nd->optionFlags - 1] != 0;
  SetText(nd->sideText, kNdSideTexts[lastFlag && unit.fmcSide == 1   ? 0
                                     : lastFlag && unit.fmcSide == 2 ? 1
                                                                     : 2]);
  // Has to follow the position, the references and the display flags, all of which it reads from
  // this record.
  nd->mapStatus = NDmapStatus(*nd);
  nd->planRefLat = NDwordS(fmc.planRefLat);
  nd->planRefLon = NDwordS(fmc.planRefLon);

  // 29-31: traffic, radar altitude, to/from, vertical deviation.
  const int16_t tm = traffic.mode;
  // Modes 3 and 4 change places, 1 and 2 stay, and all others become 0.
  nd->trafficMode = tm == 1 ? 1 : tm == 2 ? 2 : tm == 3 ? 4 : tm == 4 ? 3 : 0;
  std::memcpy(nd->trafficRecords, traffic.entries, sizeof nd->trafficRecords);
  nd->spareByte = 0;
  nd->radarAltitudeInput = NDwordA(adc.altitude);
  nd->vorTo = vor.toFrom == 1;
  nd->vorFrom = vor.toFrom == 2;
  nd->verticalDeviation = NDwordV(fmc.verticalDeviation);
  nd->verticalDeviationShown = NDverticalDeviationShown(nd->verticalDeviation, nd->verticalDeviationShown);

  // 32: profile, fixes and positions.
  for (int i = 0; i < kNdProfilePoints; ++i) {
    const CDWDOUBLE lat = NDwordS(fmc.profilePoints[i][0]), lon = NDwordS(fmc.profilePoints[i][1]);
    nd->profilePoints[i] = {lat.value, lon.value, lat.ssm, lon.ssm};
  }
  for (int i = 0; i < kNdProfileSlots; ++i) {
    NDProfileMarks& m = nd->profileMarks;
    m.lat[i] = fmc.profileLat[i];
    m.lon[i] = fmc.profileLon[i];
    m.latStatus[i] = DEUstatusS(m.lat[i]);
    m.lonStatus[i] = DEUstatusS(m.lon[i]);
    // The FMC publishes no level points: their positions stay failed.
    NDProfileLevels& v = nd->profileLevels;
    v.lat[i] = v.lon[i] = kDeuFail;
    v.value[i] = kDeuAltNoData;
    v.latStatus[i] = v.lonStatus[i] = SSM_FW;
    v.valueStatus[i] = DEUstatusA(v.value[i]);
  }
  for (int i = 0; i < kNdFixRecords; ++i) NDfixRecord(fmc.fixes[i], &nd->fixRecords[i]);
  const CDWDOUBLE iLat = NDwordS(iru.latitude), iLon = NDwordS(iru.longitude);
  nd->inertialPosition = {iLat.value, iLon.value, iLat.ssm, iLon.ssm};
  const DeuGps& gps = in.gps[src.own];
  const CDWDOUBLE gLat = NDwordS(gps.latitude), gLon = NDwordS(gps.longitude);
  nd->gpsPosition = {gLat.value, gLon.value, gLat.ssm, gLon.ssm};

  // 33-36: message, mode mismatch, FMC pair, radar outlines.
  std::memset(nd->fmcMessage.text, 0, sizeof nd->fmcMessage.text);
  nd->fmcMessage.flag = fmc.message ? 1 : 0;
  nd->fmcMessage.pen = fmc.message ? kNdPenMessage : 0;
  // The text holds two lines in fixed places, at 0 and at 28. Each takes at most 27 characters,
  // and the clearing above leaves the terminator between them.
  if (fmc.message) {
    std::strncpy(nd->fmcMessage.text, kNdFmcMessageLines[0], 27);
    std::strncpy(nd->fmcMessage.text + 28, kNdFmcMessageLines[1], 27);
  }
  nd->mapGate1 = nd->mapGate2 = 0;
  const bool ilsTuned = ils.frequency != kDeuFreqFail && ils.frequency != kDeuFreqNoData;
  // Set in approach mode without a tuned ILS and in VOR mode with one. Tuned means only that the
  // ILS frequency carries neither marker.
  nd->navModeMismatch = (nd->mode == 1 && !ilsTuned) || (nd->mode == 2 && ilsTuned);
  nd->spareFlag = 0;
  NDFmcPair& pair = nd->fmcPair;
  pair.turnRadius = fmc.turnRadius;
  pair.turnRadiusStatus = DEUstatusD(fmc.turnRadius);
  pair.turnValue = fmc.turnValue;
  pair.turnValueStatus = DEUstatusS(fmc.turnValue);
  // Both entries get the same answer: normal operation only when radius and value are both valid.
  pair.combinedStatus[0] = pair.combinedStatus[1] =
      pair.turnRadiusStatus == SSM_NO && pair.turnValueStatus == SSM_NO ? SSM_NO : SSM_NCD;
  NDradarPolygons(radar, nd->radarPolygons);
  // The record only borrows this pointer. The unit keeps the ownership, so it must not be deleted
  // through the record or used after the unit is gone.
  nd->mapLists = unit.mapInputs[0].get();
}

// Supplies the state and the record that live in the unit, which is what carries timers and
// latches from one frame to the next.
int CSEIDEU::PrepareNd(double dt) {
  NDprepare(*this, dt, &ndState, &ndInputs);
  return 1;
}
