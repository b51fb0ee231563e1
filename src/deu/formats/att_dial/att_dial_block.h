#pragma once
// The attitude-dial format's input block: every value its instruments read,
// each numeric value followed by its status (3 normal, 1 no computed data,
// 0 failure). The unit fills it every frame from its prepared record
// (DEUfillAttDialBlock); the format and its instruments only read it.
#include <cstdint>

constexpr int kAttDialOptionBytes = 31;

#pragma pack(push, 1)
struct AttDialBlock {
  // Display options and layout. Option byte n is options[n - 1].
  uint8_t options[kAttDialOptionBytes];
  uint8_t fdCommandCue;    // option byte 1: one command cue (1) or two bars (0)
  uint8_t raDisplayAbove;  // option byte 11: radio altitude above (1) or below the attitude centre
  uint8_t raDialOption;    // option byte 12: radio altitude as a round dial below its ceiling
  uint8_t instrumentsEnabled;
  uint8_t airspeedLayout;   // side option not 2
  uint8_t altimeterLayout;  // side option 2

  // Air data and speed references (kt).
  double airspeed;
  int16_t airspeedStatus;
  double mach;
  int16_t machStatus;
  double speedBug1;
  int16_t speedBug1Status;
  double speedBug2;
  int16_t speedBug2Status;
  double speedBug3;
  int16_t speedBug3Status;
  double speedBug4;
  int16_t speedBug4Status;
  double maximumSpeed;
  int16_t maximumSpeedStatus;
  double minimumSpeed;
  int16_t minimumSpeedStatus;
  double maxManeuverSpeed;
  int16_t maxManeuverSpeedStatus;
  double minManeuverSpeed;
  int16_t minManeuverSpeedStatus;
  double manualBugSpeed;
  int16_t manualBugSpeedStatus;
  int32_t flapBug1Label;  // 0 no bug, 1 to 5 a label of the airspeed dial's list, others its default
  double flapBug1Speed;
  int32_t flapBug2Label;
  double flapBug2Speed;
  double selectedSpeed;
  int16_t selectedSpeedStatus;
  double selectedMach;
  double selectedMachCas;  // kt
  int16_t selectedMachStatus;

  // Attitude, flight director (deg), ILS (deviation units) and radio altitude (ft).
  double pitch;
  int16_t pitchStatus;
  double roll;
  int16_t rollStatus;
  double fdPitch;
  int16_t fdPitchStatus;
  double fdRoll;
  int16_t fdRollStatus;
  int16_t ilsStatus;
  double glideslopeDev;
  uint8_t gsGateB;  // glideslope pointer shown even while gsGateA is set
  double localizerDev;
  uint8_t locExpanded;
  uint8_t locGateB;  // localizer pointer shown even while locGateA is set
  uint8_t gsGateA;   // glideslope pointer withheld unless gsGateB
  uint8_t locGateA;  // localizer pointer withheld unless locGateB
  uint8_t raAlert;
  double radioAltitude;
  int16_t radioAltitudeStatus;
  int32_t minimums;  // ft
  int16_t minimumsStatus;
  uint8_t minimumsSelected;
  uint8_t minimumsAlert;
  uint8_t minimumsAlertFlash;

  // Heading, course (deg) and bearings.
  double heading;
  int16_t headingStatus;
  double track;
  int16_t trackStatus;
  double courseDev;
  int16_t courseDevStatus;
  double selectedCourse;
  int16_t selectedCourseStatus;
  uint8_t courseDevFromFmc;
  uint8_t courseDevFromNav;
  int32_t fmcToFrom;
  double selectedHeading;
  int16_t selectedHeadingStatus;
  uint8_t bearing1IsAdf, bearing1IsVor;
  uint8_t bearing2IsAdf, bearing2IsVor;
  double dme1;  // NM
  int16_t dme1Status;
  double dme2;
  int16_t dme2Status;
  double vorBearing1;
  int16_t vorBearing1Status;
  double vorBearing2;
  int16_t vorBearing2Status;
  double adfBearing1;
  int16_t adfBearing1Status;
  double adfBearing2;
  int16_t adfBearing2Status;

  // Annunciations, altimeter and vertical speed.
  char markerText[3];
  uint8_t markerPen;
  char modeText1[18];  // thrust mode
  char modeText2[9];
  char modeText3[9];
  char modeText4[9];
  char modeText5[9];
  char modeText6[6];  // autopilot status
  uint8_t modeFlags[10];
  uint8_t thrustModePen;
  double altitude;  // ft
  int16_t altitudeStatus;
  double baroSettingA;
  int16_t baroSettingAStatus;
  double baroSettingB;
  int16_t baroSettingBStatus;
  int32_t baroMinimums;  // ft
  int16_t baroMinimumsStatus;
  uint8_t baroMinimumsSelected;
  uint8_t warningSteady;
  uint8_t warningFlash;
  int32_t altitudeMetres;
  int16_t altitudeMetresStatus;
  uint8_t metricSwitch;
  int32_t selectedAltitudeMetres;
  int16_t selectedAltitudeMetresStatus;
  double verticalSpeed;  // ft/min
  int16_t verticalSpeedStatus;
  uint8_t ecpFlagInverted;
};
#pragma pack(pop)
