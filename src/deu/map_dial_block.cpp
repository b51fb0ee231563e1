// The heading/map dial's input block, mapped once a frame from the unit's
// prepared record (and the panel's weather selection, which the record does
// not hold).
#include <algorithm>
#include <cstring>

#include "deu/cseideu.h"
#include "deu/dial_instruments_fill.h"

namespace {

// Fills the block the heading/map dial draws from. Most values go across unchanged from
// mapDialInputs, which PrepareMapDial writes, so that method has to run first for both to describe
// the same frame. The rest is shaped here: the map's reference point follows the mode, traffic
// threat levels become integers, the message is split over two lines and unused weather slots get
// marker values. Texts go through a copy that clears the target and leaves its last byte zero.
template <size_t N, size_t M>
void CopyText(char (&to)[N], const char (&from)[M]) {
  std::memset(to, 0, N);
  // The copy goes by array size and doesn't stop at a NUL. Between two arrays of 8 it takes 7
  // bytes, and the eighth stays 0 from the clearing above, so a source without a NUL still ends
  // properly.
  std::memcpy(to, from, std::min(N - 1, M));
}

}  // namespace

void CSEIDEU::PrepareMapDialBlock() {
  const MapDialInputs& m = mapDialInputs;
  MapDialBlock& b = mapDialBlock;
  // The block's array sets the size, so the record's option bytes must be at least as long.
  std::memcpy(b.displayOptions, m.optionBytes, sizeof b.displayOptions);
  b.dialsShown = m.powered;
  b.altimeterSide = m.optionSide1;
  b.airspeedSide = m.optionSide2;
  b.warningSteady = m.altitudeAlertApproach;
  b.warningFlash = m.altitudeAlertDeviation;
  DEUfillDialInstruments(m, m.headingReference, &b.dials);
  b.groundSpeed = m.groundSpeed;
  b.trueAirspeed = m.trueAirspeed;
  b.altitude = m.altitude;

  b.centredFormat = m.centred;
  b.driftAngle = m.driftAngle;
  // The range is split into value and status; a reader of mapRange has to check mapRangeStatus
  // itself.
  b.mapRange = m.rangeNm.value;
  b.mapRangeStatus = m.rangeNm.ssm;
  b.displayMode = m.mode;
  CopyText(b.navSourceText, m.navLabel);
  b.navSourceTextStatus = m.navLabelStatus;
  CopyText(b.navIdent, m.navIdent);
  b.navIdentStatus = m.navIdentStatus;
  b.tunedFrequency = m.navFrequency;
  b.selectedCourse = m.selectedCourse;
  b.dmeDistance = m.dmeDistance;
  b.heading = m.headingReference;
  b.trueHeading = m.trueHeading;
  b.magneticHeading = m.magneticHeading;
  b.track = m.trackReference;
  b.trueTrack = m.trueTrack;
  b.magneticTrack = m.magneticTrack;
  b.trackUp = m.trackUp;
  b.headingUp = m.headingUp;
  b.courseDev = m.navDeviation;
  b.toFrom = m.vorTo;
  b.bearing1 = m.bearing1Bearing;
  b.bearing2 = m.bearing2Bearing;
  b.windSpeed = m.windSpeed;
  b.windDirection = m.windDirection;
  b.windShown = m.windShown;
  b.fmcTime = m.waypointEta;
  b.fmcDistance = m.waypointDistance;
  b.mapOptionA = m.showAirports;
  b.mapOptionB = m.showWaypoints;
  b.mapOptionC = m.showStations;
  // The same panel switch that PrepareMapDial tests before it gives any radar mode or range text,
  // so selection and texts agree.
  b.weatherSelected = in.ecp[src.ecp].switches[2] != 0;
  // The reference box follows the reference alert: lit while either alert
  // flag is set, flashing while both are.
  b.readoutBoxFlashA = m.refAlertFlag1;
  b.readoutBoxFlashB = m.refAlertFlag2;
  b.readoutBoxEnable = m.refAlertFlag1 || m.refAlertFlag2;
  b.selectedHeadingStatus = m.selectedHeadingStatus;
  b.selectedHeading = m.selectedHeading;
  b.selectedHeadingShown = m.headingLineVisible;
  b.rangeArcDistance = m.altitudeArcDistance;
  b.verticalDeviation = m.glideslopeDeviation;
  b.vertDevFlashA = m.fccFlag1;
  b.vertDevFlashB = m.fccFlag2;
  b.lateralDeviation = m.localizerDeviation;
  b.latDevFlashA = m.locAlert;
  b.latDevFlashB = m.locFlashPhase;
  CopyText(b.planLabel, m.sideText);
  b.planLabelStatus = m.mapStatus;
  b.aircraftLatitude = m.presentLat;
  b.aircraftLongitude = m.presentLon;
  // The map is centred on the aircraft in modes 0 to 2 and on the plan
  // reference in plan mode.
  const bool plan = m.mode == 3;
  b.mapReferenceLatitude = plan ? m.planRefLat : m.presentLat;
  b.mapReferenceLongitude = plan ? m.planRefLon : m.presentLon;
  b.fmcPathValue = m.verticalDeviation;
  b.fmcPathValueShown = m.verticalDeviationShown;

  b.trafficSelected = m.trafficSelected;
  b.trafficMode = m.trafficMode;
  b.trafficLayerFlag = m.spareByte;
  for (int i = 0; i < kMapDialTrafficRecords; ++i) {
    NDTrafficRecord r;
    // Copied as bytes into a local first, so the fields are read from an ordinary object whatever
    // the record's layout.
    std::memcpy(static_cast<void*>(&r), &m.trafficRecords[i], sizeof r);
    MapDialTraffic& t = b.trafficTargets[i];
    t.bearing = r.bearing;
    t.distance = r.distance;
    t.altitude = r.altitude;
    t.relativeAltitude = r.relativeAltitude;
    // Converting a floating value that doesn't fit the integer is undefined, so the range is
    // tested first. A NaN fails both comparisons and gives -1, as does anything beyond a million
    // either way; 2.7 is cut to 2.
    t.threatLevel = r.threatLevel >= -1e6 && r.threatLevel <= 1e6 ? static_cast<int32_t>(r.threatLevel) : -1;
    t.verticalRate = r.verticalRate;
    // An invalid record is still copied whole; only this flag tells the reader to leave it out.
    t.shown = r.valid;
  }
  b.trafficNoticeAmber = b.trafficNoticeRed = 0;

  MapDialBlock::Radar& radar = b.weatherRadarState;
  // Clears the whole state, so entries not assigned below, such as mode[1] and mode[2], read as
  // zero instead of keeping the last frame's values.
  radar = {};
  radar.on = m.radarFlag;
  // PrepareMapDial sets a mode text for radar modes 1 to 3 and the test flag for mode 4, so
  // mode[0] and mode[3] are not lit together.
  radar.mode[0] = m.radarModeStatus == SSM_NO;
  radar.mode[3] = m.radarModeTest;
  radar.warning = m.radarDataFail;
  // The record declares these bytes in the order 10, 11, 9, so they are taken by name and not as
  // one run.
  radar.caution[0] = m.radarByte9;
  radar.caution[1] = m.radarByte10;
  radar.caution[2] = m.radarByte11;
  radar.textShown = m.radarRangeFlag;
  CopyText(radar.text, m.radarRangeText);
  CopyText(radar.value[0], m.radarModeText);
  radar.valueStatus[0] = m.radarModeStatus;
  CopyText(radar.value[1], m.radarSubModeText);
  radar.valueStatus[1] = m.radarSubModeStatus;
  CopyText(radar.value[2], m.radarGainText);
  radar.valueStatus[2] = m.radarGainStatus;

  NDFmcMessage message;
  std::memcpy(static_cast<void*>(&message), &m.fmcMessage, sizeof message);
  b.fmcMessageShown = message.flag;
  b.fmcMessagePen = message.pen;
  // The message's one text is shown on two lines.
  constexpr size_t kLine = sizeof b.fmcMessageText[0] - 1;
  // Both lines are cleared first, so a shorter message leaves no trace of the previous one and
  // each line keeps its closing NUL.
  std::memset(b.fmcMessageText, 0, sizeof b.fmcMessageText);
  const size_t length = strnlen(message.text, sizeof message.text);
  std::memcpy(b.fmcMessageText[0], message.text, std::min(length, kLine));
  // The break falls at a fixed count, even inside a word. If a line holds 20 characters, a text of
  // 27 gives 20 and 7, and whatever exceeds two lines is dropped.
  if (length > kLine) std::memcpy(b.fmcMessageText[1], message.text + kLine, std::min(length - kLine, kLine));
  b.mapAnnunciationB = m.navModeMismatch;
  b.navAnnunciation = m.fmcRangeDiffers;
  b.symbolBlinkA = b.symbolBlinkB = 0;

  for (int s = 0; s < kMapDialWeatherSets; ++s) {
    NDRadarList list;
    std::memcpy(static_cast<void*>(&list), &m.radarPolygons[s], sizeof list);
    MapDialWeatherSet& w = b.weatherReturns[s];
    // The unit fills the first entries; the others hold no point.
    w.count = std::clamp(list.count, 0, kMapDialWeatherFilled);
    // Every slot is written each frame. Slots from count up to the filled limit still carry the
    // list's own entries, so count decides how many are meant; those beyond the limit get -1 and
    // -999.
    for (int i = 0; i < kMapDialWeatherSlots; ++i) {
      const bool filled = i < kMapDialWeatherFilled;
      w.distance[i] = filled ? list.distance[i] : -1.0;
      w.bearing[i] = filled ? list.bearing[i] : -999.0;
    }
  }

  NDFmcPair pair;
  std::memcpy(static_cast<void*>(&pair), &m.fmcPair, sizeof pair);
  b.turnRadius = pair.turnRadius;
  // Each quantity carries two statuses: its own in entry 0 and its share of the pair's combined
  // status in entry 1.
  b.turnRadiusStatus[0] = pair.turnRadiusStatus;
  b.turnRadiusStatus[1] = pair.combinedStatus[0];
  b.turnValue = pair.turnValue;
  b.turnValueStatus[0] = pair.turnValueStatus;
  b.turnValueStatus[1] = pair.combinedStatus[1];
}
