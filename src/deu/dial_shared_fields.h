#pragma once
// The fields a dial format's record shares, by name and rule, with the
// primary flight display's or the navigation display's record. Such a field
// holds what the other record's preparation gave it earlier in the frame, so
// the dial preparation takes it over whole.
#include <cstring>

// clang-format off
// The attitude dial's fields that take the primary flight display's rule.
#define DEU_ATT_DIAL_PFD_FIELDS(X) \
  X(powered) \
  X(airspeed) \
  X(groundSpeed) \
  X(speedRefA) \
  X(speedRefB) \
  X(speedRefC) \
  X(speedRefD) \
  X(maxSpeed) \
  X(maxSpeedCandidate) \
  X(speedRefE) \
  X(speedBug1Label) \
  X(speedBug1) \
  X(speedBug2Label) \
  X(speedBug2) \
  X(selectedSpeed) \
  X(selectedMach) \
  X(selectedMachAsCas) \
  X(selectedMachStatus) \
  X(speedTrend) \
  X(airspeedDisagree) \
  X(pitch) \
  X(roll) \
  X(fdPitch) \
  X(fdRoll) \
  X(pitchLimit) \
  X(sideslip) \
  X(sideslipLarge) \
  X(bankAngleExcess) \
  X(fpvLateral) \
  X(fpvSelected) \
  X(tcasPitchLower) \
  X(tcasPitchUpper) \
  X(pitchDisagree) \
  X(pitchDisagreeFlashing) \
  X(rollDisagree) \
  X(rollDisagreeFlashing) \
  X(navIdent) \
  X(navIdentStatus) \
  X(navFrequency) \
  X(navCourse) \
  X(navDistance) \
  X(gsFlashPhase) \
  X(locDeviation) \
  X(locExpanded) \
  X(locFlashPhase) \
  X(gsAlert) \
  X(locAlert) \
  X(radioAltAlert) \
  X(radioAltitude) \
  X(radioAltBoxed) \
  X(radioMinimums) \
  X(radioMinimumsAlert) \
  X(radioMinimumsFlash) \
  X(centreAnnunShown) \
  X(centreAnnunPen) \
  X(heading) \
  X(selectedHeading) \
  X(fmaLeftCaution) \
  X(fmaRightCaution) \
  X(afdsWarning) \
  X(pitchModeChanged) \
  X(rollModeChanged) \
  X(thrustModeChanged) \
  X(afdsStatusChanged) \
  X(fmaLeftCautionBox) \
  X(fmaRightCautionBox) \
  X(afdsWarningBox) \
  X(thrustModePen) \
  X(altitudeQfe) \
  X(altitude) \
  X(baroInches) \
  X(baroHpa) \
  X(baroStandard) \
  X(baroAlert) \
  X(baroMinimums) \
  X(baroMinimumsAlert) \
  X(baroMinimumsFlash) \
  X(altitudeAlertApproach) \
  X(altitudeAlertDeviation) \
  X(altitudeMetres) \
  X(metricShown) \
  X(landingAltitude) \
  X(selectedAltitude) \
  X(selectedAltitudeMetres) \
  X(verticalSpeed) \
  X(selectedVerticalSpeed) \
  X(vsBandLowerRed) \
  X(vsBandUpperRed) \
  X(vsBandGreenA) \
  X(vsBandGreenB) \
  X(sideAnnunShown)

// The heading/map dial's dial-part fields that take the attitude dial's rule.
#define DEU_MAP_DIAL_ATT_FIELDS(X) \
  X(optionBytes) \
  X(powered) \
  X(optionSide1) \
  X(optionSide2) \
  X(airspeed) \
  X(mach) \
  X(groundSpeed) \
  X(speedRefA) \
  X(speedRefB) \
  X(speedRefC) \
  X(speedRefD) \
  X(maxSpeed) \
  X(maxSpeedCandidate) \
  X(minSpeed) \
  X(maxManeuverSpeed) \
  X(minManeuverSpeed) \
  X(speedRefE) \
  X(speedBug1Label) \
  X(speedBug1) \
  X(speedBug2Label) \
  X(speedBug2) \
  X(selectedSpeed) \
  X(selectedMach) \
  X(selectedMachAsCas) \
  X(selectedMachStatus) \
  X(speedTrend) \
  X(airspeedDisagree) \
  X(mcpSelectorFlags) \
  X(dmeDistance1) \
  X(dmeDistance2) \
  X(navBearing1) \
  X(navBearing2) \
  X(adfBearing1) \
  X(adfBearing2) \
  X(altitudeQfe) \
  X(altitude) \
  X(baroInches) \
  X(baroHpa) \
  X(baroStandard) \
  X(baroPreselInches) \
  X(baroPreselHpa) \
  X(baroAlert) \
  X(baroMinimums) \
  X(baroMinimumsShown) \
  X(baroMinimumsAlert) \
  X(baroMinimumsFlash) \
  X(altitudeAlertApproach) \
  X(altitudeAlertDeviation) \
  X(altitudeMetres) \
  X(metricShown) \
  X(landingAltitude) \
  X(selectedAltitude) \
  X(selectedAltitudeMetres) \
  X(altitudeDisagree) \
  X(verticalSpeed) \
  X(selectedVerticalSpeed) \
  X(vsBandLowerRed) \
  X(vsBandUpperRed) \
  X(vsBandGreenA) \
  X(vsBandGreenB)

// The heading/map dial's map-part fields that take the navigation display's rule.
#define DEU_MAP_DIAL_ND_FIELDS(X) \
  X(optionFlag38) \
  X(centred) \
  X(driftAngle) \
  X(rangeNm) \
  X(mode) \
  X(modeStatus) \
  X(trueAirspeed) \
  X(navLabel) \
  X(navLabelStatus) \
  X(navIdent) \
  X(navIdentStatus) \
  X(navFrequency) \
  X(selectedCourse) \
  X(dmeDistance) \
  X(headingReference) \
  X(trueHeading) \
  X(magneticHeading) \
  X(trackReference) \
  X(trueTrack) \
  X(magneticTrack) \
  X(trackUp) \
  X(headingUp) \
  X(navDeviationUsable) \
  X(windSpeed) \
  X(windDirection) \
  X(windShown) \
  X(waypointDistance) \
  X(showAirports) \
  X(showWaypoints) \
  X(showStations) \
  X(showRouteData) \
  X(showPosition) \
  X(radarFlag) \
  X(radarDataFail) \
  X(radarByte10) \
  X(radarByte11) \
  X(radarByte9) \
  X(radarSubModeStatus) \
  X(radarSubModeText) \
  X(radarGainStatus) \
  X(radarAuxFlag) \
  X(refAlertFlag1) \
  X(refAlertFlag2) \
  X(selectedHeadingStatus) \
  X(selectedHeading) \
  X(altitudeArcDistance) \
  X(fccFlag1) \
  X(fccFlag2) \
  X(localizerDeviation) \
  X(sideText) \
  X(mapStatus) \
  X(planRefLat) \
  X(planRefLon) \
  X(presentLat) \
  X(presentLon) \
  X(trafficSelected) \
  X(trafficMode) \
  X(trafficRecords) \
  X(spareByte) \
  X(vorTo) \
  X(vorFrom) \
  X(verticalDeviation) \
  X(verticalDeviationShown) \
  X(profilePoints) \
  X(profileMarks) \
  X(profileLevels) \
  X(transitionAltitude) \
  X(inertialPosition) \
  X(gpsPosition) \
  X(fmcMessage) \
  X(mapGate1) \
  X(mapGate2) \
  X(navModeMismatch) \
  X(radarPolygons) \
  X(fmcPair)
// clang-format on

// Copies one same-named field of the same width; the records are packed,
// so the bytes are copied.
#define DEU_TAKE_FIELD(to, from, field)                                              \
  do {                                                                               \
    static_assert(sizeof((to).field) == sizeof((from).field), #field " differs");    \
    std::memcpy(static_cast<void*>(&(to).field), &(from).field, sizeof((to).field)); \
  } while (0)
