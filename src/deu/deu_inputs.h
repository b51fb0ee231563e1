#pragma once
// The unit's input area: what the input stage copies every frame from the
// other modules' blocks, in the unit's own units and with its no-value
// markers. The step reads nothing else. Fields that no module writes keep 0.
#include <cstdint>

#include "blocks/deu/cseideu_output.h"
#include "blocks/deu/deu_channel.h"
#include "deu/common/engine_inputs.h"
#include "deu/common/nd_inputs.h"
#include "lib/data_words.h"

// Points of each weather-radar outline the radar publishes.
constexpr int kDeuRadarPoints = 20;

#pragma pack(push, 1)
// One display unit's channel and its request for the monochrome palette.
struct DeuUnitSlot {
  CDEUCHANNEL channel;
  uint8_t monochromeRequest = 0;
};

struct DeuAirData {
  float value10, altitude, value74, airspeed, value42, trueAirspeed;  // ft, kt
  float noData1, noData2;
  float value90, angleOfAttack, mach, value82, value66;
  float initFloat1, initFloat2;  // only initialise writes them
  int16_t initWord;
};

struct DeuInertial {
  float noData[3];
  float value83, value87, value91, speedTrend, value135, driftAngle, pitch, roll, flightPathAngle, value71;
  float groundSpeed, magneticHeading, trueHeading, verticalSpeed, sideslip, magneticTrack, trueTrack,
      value111;
  float latitude, longitude, windSpeed;
  float sumTrue;      // wind direction + true heading, or the marker
  float sumMagnetic;  // wind direction + magnetic heading, or the marker
  float windDirection;
};

struct DeuAdf {
  int32_t bearing;
  int32_t frequency;
  uint8_t unwritten;
  char ident[8];
  uint8_t received;
};

// The EFIS control panel as the unit numbers it.
// Bytes of the second switch group and buttons the primary flight display reads.
constexpr int kDeuEcpMetricByte = 2;
constexpr int kDeuEcpFpvByte = 3;
constexpr int kDeuEcpSideButton = 6;

struct DeuEcp {
  int16_t modeA, modeB;
  uint8_t traffic, byte2, standardPressure, byte120;
  uint8_t unwritten;
  uint8_t phase;  // the sweep switch that runs the animation phase
  uint8_t buttons[17];
  int32_t status1;
  int16_t word;  // first group: word, eleven switches, status 2
  uint8_t switches[kDeuEfisSwitches];
  int32_t status2;
  uint8_t bytes[kDeuEfisBytes];  // second group, then status 3
  int16_t status3;
  float baroInches, baroHpa, presetHpa, presetInches;
  uint8_t presetShown;
  float radioMinimums, baroMinimums, value103, value107;
  float baroUnits;
  uint8_t byte111;
  float value112;
  int32_t minimumsType;
};

// An FMC fix-page reference.
struct DeuFmcFix {
  float lat, lon;  // deg
  uint8_t kind;
  char ident[8];
  float distances[4];  // NM; -1 none
  float radials[4];    // deg; -999 none
};

// The FMC values the unit's own rules use.
struct DeuFmc {
  uint8_t message;                       // an FMC message is pending (the ND's FMC MESSAGE)
  uint8_t qfe;                           // the QFE reference; nothing selects it, so 0
  float grossWeight;                     // thousands (of pounds, or of kilograms with the weight option)
  float speedA, speedC, speedB, speedD;  // kt; the first three from integers
  float reference1, reference2;          // values nothing writes (0)
  float planRefLat, planRefLon;          // deg
  float altitudeArcDistance;             // NM
  float landingAltitude;                 // ft
  float trueTrack, magneticTrack;        // deg, the side's inertial unit
  float presentLat, presentLon;          // deg
  float activeWaypointDistance;          // NM
  float transitionAltitude;              // ft
  uint8_t vSpeedFlag;
  float bandLow, bandHigh;  // kt
  char activeWaypoint[8];
  int32_t activeWaypointTime;                                      // s; -1 failed, -2 none
  float verticalDeviation;                                         // ft; -88888 while the FMC shows none
  float turnRadius;                                                // NM
  float turnValue;                                                 // signed
  float profilePoints[kNdProfilePoints][2];                        // deg, latitude and longitude
  float profileLat[kNdProfileSlots], profileLon[kNdProfileSlots];  // deg
  DeuFmcFix fixes[kNdFixRecords];
  int32_t flaps;  // deg, the FMC's approach flaps
};

struct DeuStall {
  float value56;
  CDWDOUBLE maxManoeuvre;
  float minManoeuvre;  // -999 while the unit-failure item is active
  CDWDOUBLE word2, word3;
  float pitchLimit;
  float minSpeed;  // -999 while the unit-failure item is active
  CDWDOUBLE word4;
  CDWDOUBLE word5;
  float stallAoa;
  uint8_t trailer;
};

struct DeuGps {
  float latitude, longitude, marker;
};

// A flight-control computer's modes and targets as the displays use them.
struct DeuFcc {
  float speedTarget;      // kt; -999 while the target is a Mach number
  float machTarget;       // -999 while the target is a speed
  float fdPitch, fdRoll;  // deg, flight-director commands, with the computer's markers
  float headingTarget;    // deg
  int16_t statusCode;     // 0 none, 1 flight director, 2 command, 3 single channel, 4 warning
  uint8_t cautionA;       // pitch in wheel steering
  uint8_t cautionB;       // roll in wheel steering
  int16_t pitchMode, lateralMode, armedPitchMode, armedRollMode;
  uint8_t engaged;
  uint8_t master;
  uint8_t approachAlert[4];   // glideslope flashing, localizer flashing, glideslope, localizer
  uint8_t altitudeAlert;      // the altitude-alert light
  uint8_t altitudeAlertBoth;  // the light while leaving the altitude
  float last;                 // the record's last value: the flap configuration
};

// The mode-control targets of one side.
struct DeuMcpTarget {
  float altitude;       // ft
  float heading;        // deg
  float course;         // deg, this side's course
  float speed;          // kt
  float verticalSpeed;  // ft/min, -88888 unless the vertical-speed mode is engaged
};

// The traffic computer's header: no traffic computer is fitted, so the input
// stage fills it with its no-traffic markers.
struct DeuTraffic {
  int16_t mode;
  float range;
  float pitchLower, pitchUpper;                // deg
  float vsBand[4];                             // ft/min: lower red, upper red, two green ends
  NDTrafficRecord entries[kNdTrafficRecords];  // every one without a target
};

// The weather radar's two alert bytes: the radars publish no alerts, so they hold 0.
struct DeuRadarAlerts {
  uint8_t warning, caution;
};

// A weather radar as the displays read it.
struct DeuRadar {
  int16_t mode;     // 1 weather, 2 weather and turbulence, 3 map, 4 test, 0 off
  int16_t subMode;  // 1 or 2; nothing sets it
  int16_t gain;     // -999 failed, -888 none
  uint8_t bytes[12];
  float values[5];      // the first three fail at -999, the last two at -1
  float rangeLimit[2];  // NM, the first and second range limit
  int32_t count[kNdRadarLists];
  double distance[kNdRadarLists][kDeuRadarPoints];  // NM
  double bearing[kNdRadarLists][kDeuRadarPoints];   // deg
};

// Switch inputs cleared every frame.
struct DeuSwitchBlock {
  uint8_t bytes[12];
};

// A VHF receiver's bearing as the pointers show it.
struct DeuVhfBearing {
  float frequency;
  float value;
  char text[12];
  uint8_t test;
};

// The ILS record: valid only while an ILS frequency is tuned.
struct DeuVhfTune {
  char text[12];
  float frequency, glideslope, localizer, course;
};

// The VOR record.
struct DeuVhfNav {
  float course, frequency;
  char text[12];
  float bearing, deviation;
  int32_t toFrom;  // 1 to, 2 from, 0 none
  uint8_t test;
};

struct DeuMarker {
  uint8_t lamps[4];
};
#pragma pack(pop)

// The record standing for the other side's unit: the layout of the unit's own
// output block from the extra-failure status on.
struct DeuCrossRecord {
  uint8_t bytes[kDeuCrossRecordSize];
  uint8_t CrossFailed() const { return bytes[29]; }
  uint8_t Power() const { return bytes[28]; }
  int32_t FailCount() const {
    return static_cast<int32_t>(bytes[30] | bytes[31] << 8 | bytes[32] << 16 |
                                static_cast<uint32_t>(bytes[33]) << 24);
  }
  // Two pairs of flags of the other unit.
  bool PairP() const { return bytes[190] && bytes[191]; }
  bool PairQ() const { return bytes[185] && bytes[186]; }
  int16_t FirstWord() const { return static_cast<int16_t>(bytes[0] | bytes[1] << 8); }
};

// Input fields that nothing fills: the output stage publishes them as they stand (0).
struct DeuNoSource {
  int16_t switches[3];
  uint8_t bytes[12];
  float values[4];
  int32_t ints[2];
};

struct DeuInputArea {
  DeuUnitSlot unitSlot[6];
  uint8_t clearedFlags[7];
  uint8_t onGround;
  DeuAirData airData[2];
  DeuInertial inertial[2];
  uint8_t envFlags[4];  // not on ground, on ground, not on ground, on ground
  DeuAdf adf[2];
  DeuVhfBearing vhfBearing[2];
  DeuVhfTune vhfTune[2];
  DeuVhfNav vhfNav[2];
  int16_t thrustModeCode;
  int16_t deuOptionSide, deuOption2;
  int16_t displaySelector[4];  // A, B, C, D: nothing writes them
  DeuEcp ecp[2];
  DeuFcc fcc[2];
  DeuFmc fmc[2];
  DeuGps gps[2];
  DeuSwitchBlock switchBlock[2];
  int16_t sourceSwitch[5];  // general, EFIS panel, VHF, air data, FMC: nothing writes them
  int32_t flapLever;
  float radioAlt[2];  // ft
  DeuMcpTarget mcpTarget[2];
  DeuStall stall[2];
  DeuTraffic traffic[2];
  DeuMarker marker;
  DeuRadarAlerts radarAlerts[2];
  DeuRadar radar[2];
  DeuCrossRecord prevOutputCopy;
  uint8_t failItemA[4];
  uint8_t engineDiscrete[2];  // nothing fills them
  uint8_t failItemC, failItemD;
  uint8_t iosEngineReset;
  DeuNoSource noSource;
  DeuEngineIn engine;
  int32_t speedRefSelector;  // nothing writes it: the reference speeds come from the FMC
  uint8_t trueHeadingInput;  // nothing writes it; initialise clears it
};
