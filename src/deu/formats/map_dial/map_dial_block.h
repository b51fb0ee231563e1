#pragma once
// The heading/map dial's input block: what the display electronics unit
// writes every frame before the update pass (mapped once from its prepared
// record) and what the format's routines read. A value carries its status;
// only status 3 is drawn.
#include <cstdint>

#include "deu/formats/dial/dial_instrument_fields.h"
#include "lib/data_words.h"

constexpr int kMapDialOptionBytes = 31;
// Display option item 20 (half-circle range marks) in the option bytes.
constexpr int kMapDialOptionRangeArcs = 18;
constexpr int kMapDialTrafficRecords = 30;
constexpr int kMapDialTrafficDrawn = 12;  // records the traffic layer reads
constexpr int kMapDialWeatherSets = 4;
constexpr int kMapDialWeatherSlots = 100;
constexpr int kMapDialWeatherFilled = 20;  // entries the unit fills in each set

// One intruder of the traffic table.
struct MapDialTraffic {
  double bearing = -999.0;           // deg in the map's frame; -999 / -888 none
  double distance = -1.0;            // NM; -1 / -2 none
  double altitude = -10000.0;        // ft; -10000 / -20000 none
  double relativeAltitude = -10000;  // ft, above positive; -10000 / -20000 none
  int32_t threatLevel = 0;           // 0 other, 1 proximate, 2 none, 3 advisory, 4 resolution
  double verticalRate = 0.0;         // sign only
  uint8_t shown = 0;
};

// One weather-return outline: polar points about the map centre.
struct MapDialWeatherSet {
  int32_t count = 0;
  double distance[kMapDialWeatherSlots] = {};  // NM; -1 / -2 no point
  double bearing[kMapDialWeatherSlots] = {};   // deg; -999 / -888 no point
};

struct MapDialBlock {
  // Control and side.
  uint8_t displayOptions[kMapDialOptionBytes] = {};  // items 1-17, 19, 20, 22-33
  uint8_t dialsShown = 0;
  uint8_t altimeterSide = 1, airspeedSide = 0;
  uint8_t warningSteady = 0, warningFlash = 0;

  // The round instruments beside the map: altimeter and vertical speed, or
  // airspeed and bearing dial, by side.
  DialInstrumentFields dials;

  // Air data used by the map's readouts and traffic.
  CDWDOUBLE groundSpeed{}, trueAirspeed{}, altitude{};

  // Heading, map and navigation.
  uint8_t centredFormat = 0;
  CDWDOUBLE driftAngle{};
  int32_t mapRange = 40;  // NM
  DW_SSM mapRangeStatus = SSM_FW;
  int16_t displayMode = 0;  // 0 map, 1 approach, 2 VOR, 3 plan
  char navSourceText[8] = {};
  DW_SSM navSourceTextStatus = SSM_FW;
  char navIdent[9] = {};
  DW_SSM navIdentStatus = SSM_FW;
  CDWDOUBLE tunedFrequency{}, selectedCourse{}, dmeDistance{};
  CDWDOUBLE heading{}, trueHeading{}, magneticHeading{};
  CDWDOUBLE track{}, trueTrack{}, magneticTrack{};
  uint8_t trackUp = 0, headingUp = 0;
  CDWDOUBLE courseDev{};
  uint8_t toFrom = 0;  // set: TO
  CDWDOUBLE bearing1{}, bearing2{};
  CDWDOUBLE windSpeed{}, windDirection{};
  uint8_t windShown = 0;
  CDWDOUBLE fmcTime{};  // hours x 100 + minutes
  CDWDOUBLE fmcDistance{};
  uint8_t mapOptionA = 0, mapOptionB = 0, mapOptionC = 0;
  uint8_t weatherSelected = 0;
  uint8_t readoutBoxEnable = 0, readoutBoxFlashA = 0, readoutBoxFlashB = 0;
  DW_SSM selectedHeadingStatus = SSM_FW;
  double selectedHeading = 0.0;
  uint8_t selectedHeadingShown = 0;
  CDWDOUBLE rangeArcDistance{};
  CDWDOUBLE verticalDeviation{};  // dots
  uint8_t vertDevFlashA = 0, vertDevFlashB = 0;
  CDWDOUBLE lateralDeviation{};  // dots
  uint8_t latDevFlashA = 0, latDevFlashB = 0;
  char planLabel[9] = {};
  DW_SSM planLabelStatus = SSM_FW;
  CDWDOUBLE aircraftLatitude{}, aircraftLongitude{};
  CDWDOUBLE mapReferenceLatitude{}, mapReferenceLongitude{};
  CDWDOUBLE fmcPathValue{};  // ft
  uint8_t fmcPathValueShown = 0;

  // Traffic.
  uint8_t trafficSelected = 0;
  int16_t trafficMode = 0;  // 0-4
  uint8_t trafficLayerFlag = 0;
  MapDialTraffic trafficTargets[kMapDialTrafficRecords];
  uint8_t trafficNoticeAmber = 0, trafficNoticeRed = 0;

  // Weather radar state: on, modes M1-M5, alternative modes N1-N3, warning,
  // cautions K1-K4, a text with its byte and three value texts.
  struct Radar {
    uint8_t on = 0;
    uint8_t mode[5] = {};
    uint8_t altMode[3] = {};
    uint8_t warning = 0;
    uint8_t caution[4] = {};
    uint8_t textShown = 0;
    char text[51] = {};
    char value[3][15] = {};
    DW_SSM valueStatus[3] = {SSM_FW, SSM_FW, SSM_FW};
  } weatherRadarState;

  // FMC message and map annunciations.
  uint8_t fmcMessageShown = 0, fmcMessagePen = 0;
  char fmcMessageText[2][29] = {};
  uint8_t mapAnnunciationB = 0, navAnnunciation = 0;
  uint8_t symbolBlinkA = 0, symbolBlinkB = 0;

  MapDialWeatherSet weatherReturns[kMapDialWeatherSets];  // sets 4, 1, 2, 3

  // Trend values: turn radius (NM) and signed turn value, two statuses each.
  double turnRadius = 0.0;
  DW_SSM turnRadiusStatus[2] = {SSM_FW, SSM_FW};
  double turnValue = 0.0;
  DW_SSM turnValueStatus[2] = {SSM_FW, SSM_FW};
};

// The block's data words by name, for the tools and tests that set them.
// clang-format off
#define MAP_DIAL_BLOCK_WORDS(X) \
  X(groundSpeed) X(trueAirspeed) X(altitude) X(driftAngle) X(tunedFrequency) X(selectedCourse) \
  X(dmeDistance) X(heading) X(trueHeading) X(magneticHeading) X(track) X(trueTrack) X(magneticTrack) \
  X(courseDev) X(bearing1) X(bearing2) X(windSpeed) X(windDirection) X(fmcTime) X(fmcDistance) \
  X(rangeArcDistance) X(verticalDeviation) X(lateralDeviation) X(aircraftLatitude) X(aircraftLongitude) \
  X(mapReferenceLatitude) X(mapReferenceLongitude) X(fmcPathValue)
// clang-format on

// Values that cannot be drawn: a non-finite value with a normal status gets a
// failure status; a non-finite traffic or weather value becomes its marker;
// a count outside its table is held to it.
void MapDialSanitise(MapDialBlock* b);
