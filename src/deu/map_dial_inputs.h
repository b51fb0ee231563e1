#pragma once
// The heading/map dial format's record: a dial part with the attitude dial's
// speed, altitude and vertical-speed quantities and a map part with the
// navigation display's. A field named like a field of either record holds
// what that record's rule gives it in the same frame. The map leg and
// database lists are the map lists input stage's (the unit's second map
// inputs), not part of this record.
#include <cstdint>

#include "deu/att_dial_inputs.h"
#include "deu/common/nd_inputs.h"

constexpr int kDeuMapDialRangeText = 50;

// Laid out naturally, as the navigation display's record whose parts it holds.
struct MapDialInputs {
  // Dial part.
  uint8_t optionBytes[kDeuDialOptionBytes];
  uint8_t optionFlag38;
  uint8_t powered;
  uint8_t optionSide1, optionSide2;
  CDWDOUBLE airspeed, mach, groundSpeed, speedRefA, speedRefB, speedRefC, speedRefD, maxSpeed,
      maxSpeedCandidate, minSpeed, maxManeuverSpeed, minManeuverSpeed, speedRefE;
  int32_t speedBug1Label;
  double speedBug1;
  int32_t speedBug2Label;
  double speedBug2;
  CDWDOUBLE selectedSpeed;
  double selectedMach, selectedMachAsCas;
  int16_t selectedMachStatus;
  CDWDOUBLE speedTrend;
  uint8_t airspeedDisagree;
  uint8_t mcpSelectorFlags[4];
  CDWDOUBLE dmeDistance1, dmeDistance2, navBearing1, navBearing2, adfBearing1, adfBearing2;
  uint8_t altitudeQfe;
  CDWDOUBLE altitude, baroInches, baroHpa;
  uint8_t baroStandard;
  CDWDOUBLE baroPreselInches, baroPreselHpa;
  uint8_t baroAlert;
  CDWINT baroMinimums;
  uint8_t baroMinimumsShown, baroMinimumsAlert, baroMinimumsFlash, altitudeAlertApproach,
      altitudeAlertDeviation;
  CDWINT altitudeMetres;
  uint8_t metricShown;
  CDWDOUBLE landingAltitude, selectedAltitude;
  CDWINT selectedAltitudeMetres;
  uint8_t altitudeDisagree;
  CDWDOUBLE verticalSpeed, selectedVerticalSpeed, vsBandLowerRed, vsBandUpperRed, vsBandGreenA, vsBandGreenB;

  // Map part.
  uint8_t centred;
  CDWDOUBLE driftAngle;
  CDWINT rangeNm;
  int16_t mode, modeStatus;
  CDWDOUBLE trueAirspeed;
  char navLabel[7];
  int16_t navLabelStatus;
  char navIdent[8];
  int16_t navIdentStatus;
  CDWDOUBLE navFrequency, selectedCourse, dmeDistance;
  CDWDOUBLE headingReference, trueHeading, magneticHeading, trackReference, trueTrack, magneticTrack;
  uint8_t trackUp, headingUp;
  CDWDOUBLE navDeviation;
  uint8_t navDeviationUsable;
  char bearing1Label[7];
  int16_t bearing1LabelStatus;
  char bearing1Ident[8];
  int16_t bearing1IdentStatus;
  CDWDOUBLE bearing1Frequency, bearing1Bearing, bearing1Distance;
  uint8_t bearing1Pen;
  char bearing2Label[7];
  int16_t bearing2LabelStatus;
  char bearing2Ident[8];
  int16_t bearing2IdentStatus;
  CDWDOUBLE bearing2Frequency, bearing2Distance, bearing2Bearing;
  uint8_t bearing2Pen;
  CDWDOUBLE windSpeed, windDirection;
  uint8_t windShown;
  char waypointIdent[8];
  int16_t waypointIdentStatus;
  CDWDOUBLE waypointEta;
  CDWDOUBLE waypointDistance;
  uint8_t showAirports, showWaypoints, showStations, showRouteData;
  uint8_t unwrittenByte;
  uint8_t showPosition;
  uint8_t rangeTextFlag;
  uint8_t radarFlag;
  uint8_t unwrittenBytes[8];
  uint8_t radarDataFail, radarByte10, radarByte11, radarByte9, radarModeTest;
  uint8_t radarRangeFlag;
  char radarRangeText[kDeuMapDialRangeText];
  int16_t radarModeStatus;
  char radarModeText[8];
  int16_t radarSubModeStatus;
  char radarSubModeText[8];
  int16_t radarGainStatus;
  char radarGainText[8];
  uint8_t radarAuxFlag, refAlertFlag1, refAlertFlag2;
  int16_t selectedHeadingStatus;
  double selectedHeading;
  uint8_t headingLineVisible;
  CDWDOUBLE altitudeArcDistance;
  CDWDOUBLE glideslopeDeviation;
  uint8_t fccFlag1, fccFlag2;
  CDWDOUBLE localizerDeviation;
  uint8_t locAlert, locFlashPhase;
  char sideText[8];
  int16_t mapStatus;
  CDWDOUBLE planRefLat, planRefLon, presentLat, presentLon;
  uint8_t trafficSelected;
  int16_t trafficMode;
  NDTrafficRecord trafficRecords[kNdTrafficRecords];
  uint8_t trafficTaPresent, trafficRaPresent;
  uint8_t spareByte;
  uint8_t vorTo, vorFrom;
  CDWDOUBLE verticalDeviation;
  uint8_t verticalDeviationShown;
  NDFixRecord fixRecords[kNdFixRecords];
  NDPosition profilePoints[kNdProfilePoints];
  NDProfileMarks profileMarks;
  NDProfileLevels profileLevels;
  CDWDOUBLE transitionAltitude;
  NDPosition inertialPosition, gpsPosition;
  NDFmcMessage fmcMessage;
  uint8_t mapGate1, mapGate2;
  uint8_t navModeMismatch;
  uint8_t fmcRangeDiffers;
  NDRadarList radarPolygons[kNdRadarLists];
  NDFmcPair fmcPair;
};

// What the map dial's preparation keeps between frames besides its record:
// the previous range, the heading-line timer and the last selected heading,
// kept as the navigation display keeps its own.
using DeuMapDialState = NDPrepState;

// The FMC's range integer, which the input stage always sets to no value.
constexpr int32_t kDeuFmcRangeNone = -2;

// The map's range differs from the FMC's: in map or plan mode with an FMC
// range that has a value.
uint8_t DEUfmcRangeDiffers(int16_t mode, int32_t fmcRange, int32_t rangeNm);
