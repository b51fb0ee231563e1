#pragma once
// The navigation display's input record: everything the display shows, as
// data words (value plus status) the drawing steps only test, prepared by the
// unit every frame from the selected sources. The map leg and database lists
// are filled by the map lists input stage; `mapLists` points at them.
#include <cstdint>

#include "lib/data_words.h"

struct DeuMapInputs;

constexpr int kNdTrafficRecords = 30;
constexpr int kNdRadarLists = 4;
constexpr int kNdRadarSlots = 100;
constexpr int kNdProfilePoints = 5;
constexpr int kNdProfileSlots = 50;
constexpr int kNdFixRecords = 2;

// A word with no computed data and a zero value: what every word holds
// before its first preparation.
inline CDWDOUBLE NDnoDataWord() {
  CDWDOUBLE w;
  w.value = 0.0;
  w.ssm = SSM_NCD;
  return w;
}

#pragma pack(push, 1)
// One traffic target as the collision-avoidance record gives it, copied unchanged.
struct NDTrafficRecord {
  int32_t id;
  double bearing;           // deg from the display-up reference; -999 / -888 none
  double spare;             // -888 from the input stage
  double distance;          // NM; -1 / -2 none
  double altitude;          // ft; -10000 / -20000 none
  double relativeAltitude;  // ft, above positive; -10000 / -20000 none
  double threatLevel;       // 0 other, 1 proximate, 2-3 advisory, 4 resolution
  double verticalRate;      // sign only
  uint8_t valid;
};
static_assert(sizeof(NDTrafficRecord) == 61);
#pragma pack(pop)

// A latitude and longitude with a status each.
struct NDPosition {
  double lat = 0.0, lon = 0.0;
  DW_SSM latStatus = SSM_NCD, lonStatus = SSM_NCD;
};

// Positions from the FMC's profile: latitudes and longitudes, then their statuses.
struct NDProfileMarks {
  double lat[kNdProfileSlots] = {}, lon[kNdProfileSlots] = {};
  DW_SSM latStatus[kNdProfileSlots] = {}, lonStatus[kNdProfileSlots] = {};
};

// Positions with a level each (latitude, longitude, value), then three status arrays.
struct NDProfileLevels {
  double lat[kNdProfileSlots] = {}, lon[kNdProfileSlots] = {}, value[kNdProfileSlots] = {};
  DW_SSM latStatus[kNdProfileSlots] = {}, lonStatus[kNdProfileSlots] = {}, valueStatus[kNdProfileSlots] = {};
};

// A fix-page reference of the FMC: where, what kind, and its distance rings and radials.
struct NDFixRecord {
  CDWDOUBLE lat = NDnoDataWord(), lon = NDnoDataWord();
  int16_t kind = 0;
  char ident[8] = {};
  double distances[4] = {};
  double radials[4] = {};
};

struct NDFmcMessage {
  uint8_t flag = 0;
  uint8_t pen = 0;  // 12 while shown
  char text[56] = {};
};

// One weather-radar return outline: a count, then distances (NM; -1 marks a
// slot not in use) and bearings (deg; -999 marks a slot not in use).
struct NDRadarList {
  int32_t count = 0;
  double distance[kNdRadarSlots] = {};
  double bearing[kNdRadarSlots] = {};
};

// The curved trend vector's FMC pair: turn radius and signed turn value.
struct NDFmcPair {
  double turnRadius = 0.0;
  DW_SSM turnRadiusStatus = SSM_NCD;
  double turnValue = 0.0;
  DW_SSM turnValueStatus = SSM_NCD;
  DW_SSM combinedStatus[2] = {SSM_NCD, SSM_NCD};
};

struct NDInputs {
  uint8_t optionFlags[13] = {};  // option flags 21 to 33; the first makes the map heading-up
  uint8_t glassDisplays = 0;
  uint8_t optionFlag38 = 0;
  uint8_t optionFlag56 = 0, optionFlag57 = 0;
  uint8_t displayPowered = 0;
  uint8_t centred = 0;
  CDWDOUBLE driftAngle = NDnoDataWord();   // deg
  CDWINT rangeNm{};                        // 5 to 640
  CDWDOUBLE groundSpeed = NDnoDataWord();  // kt
  int16_t mode = 0;                        // 0 map, 1 approach, 2 VOR, 3 plan
  int16_t modeStatus = 0;
  CDWDOUBLE trueAirspeed = NDnoDataWord();  // kt
  char navLabel[7] = {};
  int16_t navLabelStatus = 0;
  char navIdent[8] = {};
  int16_t navIdentStatus = 0;
  CDWDOUBLE navFrequency = NDnoDataWord();    // MHz
  CDWDOUBLE selectedCourse = NDnoDataWord();  // deg
  CDWDOUBLE dmeDistance = NDnoDataWord();     // NM
  uint8_t dme1Fail = 0, dme2Fail = 0;
  CDWDOUBLE headingReference = NDnoDataWord();
  CDWDOUBLE trueHeading = NDnoDataWord();
  CDWDOUBLE magneticHeading = NDnoDataWord();
  uint8_t refSourceFlag = 0;
  uint8_t refSourceAlert = 0;
  CDWDOUBLE trackReference = NDnoDataWord();
  CDWDOUBLE trueTrack = NDnoDataWord();
  CDWDOUBLE magneticTrack = NDnoDataWord();
  uint8_t trackUp = 0, headingUp = 0;
  CDWDOUBLE navDeviation = NDnoDataWord();
  uint8_t navDeviationUsable = 0;

  char bearing1Label[7] = {};
  int16_t bearing1LabelStatus = 0;
  uint8_t vor1Fail = 0, adf1Fail = 0;
  char bearing1Ident[8] = {};
  int16_t bearing1IdentStatus = 0;
  CDWDOUBLE bearing1Frequency = NDnoDataWord();  // MHz (VOR) or kHz (ADF)
  CDWDOUBLE bearing1Bearing = NDnoDataWord();    // deg
  CDWDOUBLE bearing1Distance = NDnoDataWord();   // NM
  uint8_t bearing1Pen = 0;
  char bearing2Label[7] = {};
  int16_t bearing2LabelStatus = 0;
  uint8_t vor2Fail = 0, adf2Fail = 0;
  char bearing2Ident[8] = {};
  int16_t bearing2IdentStatus = 0;
  CDWDOUBLE bearing2Frequency = NDnoDataWord();
  CDWDOUBLE bearing2Distance = NDnoDataWord();
  CDWDOUBLE bearing2Bearing = NDnoDataWord();
  uint8_t bearing2Pen = 0;

  CDWDOUBLE windSpeed = NDnoDataWord();      // kt
  CDWDOUBLE windDirection = NDnoDataWord();  // deg
  uint8_t windShown = 0;
  char waypointIdent[8] = {};
  int16_t waypointIdentStatus = 0;
  CDWDOUBLE waypointEta = NDnoDataWord();       // hhmm, minutes with their fraction
  CDWDOUBLE waypointDistance = NDnoDataWord();  // NM
  uint8_t showAirports = 0, showWaypoints = 0, showStations = 0, showRouteData = 0;
  uint8_t showPosition = 0, sweepSwitch = 0, ecpByte53 = 0;
  uint8_t radarFlag = 0;
  uint8_t spareRadarFlags[5] = {};
  uint8_t switchBlockBytes[8] = {};
  uint8_t radarDataFail = 0;
  uint8_t radarByte10 = 0, radarByte11 = 0, radarByte9 = 0;
  uint8_t radarModeTest = 0, radarRangeFlag = 0;
  char spareText[50] = {};
  int16_t radarModeStatus = 0;
  char radarModeText[8] = {};
  int16_t radarSubModeStatus = 0;
  char radarSubModeText[8] = {};
  int16_t radarGainStatus = 0;
  char radarGainText[14] = {};
  double sweepAngle = 0.0;  // deg
  uint8_t radarAuxFlag = 0, refAlertFlag1 = 0, refAlertFlag2 = 0;
  int16_t selectedHeadingStatus = 0;
  double selectedHeading = 0.0;  // deg
  uint8_t headingLineVisible = 0;
  CDWDOUBLE altitudeArcDistance = NDnoDataWord();  // NM
  CDWDOUBLE glideslopeDeviation = NDnoDataWord();
  uint8_t fccFlag1 = 0, fccFlag2 = 0;
  CDWDOUBLE localizerDeviation = NDnoDataWord();
  uint8_t localizerGate1 = 0, localizerGate2 = 0;
  char sideText[8] = {};
  int16_t mapStatus = 0;
  CDWDOUBLE planRefLat = NDnoDataWord(), planRefLon = NDnoDataWord();  // deg
  CDWDOUBLE presentLat = NDnoDataWord(), presentLon = NDnoDataWord();  // deg
  uint8_t trafficSelected = 0;
  int16_t trafficMode = 0;
  NDTrafficRecord trafficRecords[kNdTrafficRecords] = {};
  uint8_t trafficTaPresent = 0, trafficRaPresent = 0, spareByte = 0;
  CDWDOUBLE radarAltitudeInput = NDnoDataWord();
  uint8_t vorTo = 0, vorFrom = 0;
  CDWDOUBLE verticalDeviation = NDnoDataWord();  // ft
  uint8_t verticalDeviationShown = 0;
  // The map leg lists and the database lists (stations, waypoints, airports,
  // the FMC's airports, runways, tuned navaids) of the map lists input stage.
  const DeuMapInputs* mapLists = nullptr;
  NDFixRecord fixRecords[kNdFixRecords];
  uint8_t adf1Mode = 0, adf2Mode = 0;
  NDPosition profilePoints[kNdProfilePoints];
  NDProfileMarks profileMarks;
  NDProfileLevels profileLevels;
  CDWDOUBLE transitionAltitude = NDnoDataWord();  // ft
  NDPosition inertialPosition;
  NDPosition gpsPosition;
  NDFmcMessage fmcMessage;
  uint8_t mapGate1 = 0, mapGate2 = 0;
  uint8_t navModeMismatch = 0;
  uint8_t spareFlag = 0;
  NDRadarList radarPolygons[kNdRadarLists];
  NDFmcPair fmcPair;
};

// What the preparation keeps between frames. All start at 0 with the unit.
// The timer runs in a float, as the unit's other timers do, so that the
// unit's snapshot record (float members) holds it exactly.
struct NDPrepState {
  int32_t previousRange = 0;  // NM
  float lineTimer = 0.0f;     // s; -2 when stopped
  double lastHeading = 0.0;   // deg; -1 when none; a float input's value
};
