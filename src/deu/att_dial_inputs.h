#pragma once
// The attitude dial format's record: the primary flight display's quantities
// drawn as dials. A field named like a field of the primary flight display's
// record holds what that record's rule gives it in the same frame.
#include <cstdint>

#include "lib/data_words.h"

constexpr int kDeuDialOptionBytes = 31;

#pragma pack(push, 1)
struct AttDialInputs {
  // The unit's option flags 3 to 19, 21, 22 and 24 to 35, in this order.
  uint8_t optionBytes[kDeuDialOptionBytes];
  uint8_t powered;
  uint8_t optionSide1, optionSide2;
  CDWDOUBLE airspeed;
  CDWDOUBLE mach;
  CDWDOUBLE groundSpeed, speedRefA, speedRefB, speedRefC, speedRefD, maxSpeed, maxSpeedCandidate;
  CDWDOUBLE minSpeed;
  CDWDOUBLE maxManeuverSpeed;
  CDWDOUBLE minManeuverSpeed;
  CDWDOUBLE speedRefE;
  int32_t speedBug1Label;
  double speedBug1;
  int32_t speedBug2Label;
  double speedBug2;
  CDWDOUBLE selectedSpeed;
  double selectedMach, selectedMachAsCas;
  int16_t selectedMachStatus;
  CDWDOUBLE speedTrend;
  uint8_t airspeedDisagree;
  CDWDOUBLE pitch, roll, fdPitch, fdRoll, pitchLimit;
  CDWDOUBLE sideslip;
  uint8_t sideslipLarge, bankAngleExcess;
  CDWDOUBLE aoa;
  CDWDOUBLE fpvLateral;
  uint8_t fpvSelected;
  CDWDOUBLE tcasPitchLower, tcasPitchUpper;
  uint8_t pitchDisagree, pitchDisagreeFlashing, rollDisagree, rollDisagreeFlashing;
  char navIdent[12];
  int16_t navIdentStatus;
  CDWDOUBLE navFrequency;
  uint8_t navFrequencyDisagree;
  CDWDOUBLE navCourse;
  uint8_t navCourseDisagree;
  CDWDOUBLE navDistance, gsDeviation;
  uint8_t gsFlashPhase;
  CDWDOUBLE locDeviation;
  uint8_t locExpanded, locFlashPhase, gsAlert, locAlert, radioAltAlert;
  CDWDOUBLE radioAltitude;
  uint8_t radioAltBoxed;
  CDWINT radioMinimums;
  uint8_t radioMinimumsShown;
  uint8_t radioMinimumsAlert, radioMinimumsFlash;
  uint8_t centreAnnunShown;
  char centreAnnunText[10];
  uint8_t centreAnnunPen;
  CDWDOUBLE heading;
  CDWDOUBLE track;
  CDWDOUBLE navDeviation;
  CDWDOUBLE selectedCourse;
  uint8_t vorDeviationShown, approachDeviationShown;
  int32_t vorToFrom;  // 1 to, 2 from
  CDWDOUBLE selectedHeading;
  // Left pointer at ADF, at VOR; right pointer at ADF (with option flag 17), at VOR.
  uint8_t mcpSelectorFlags[4];
  CDWDOUBLE dmeDistance1, dmeDistance2;
  CDWDOUBLE navBearing1, navBearing2;
  CDWDOUBLE adfBearing1, adfBearing2;
  char markerText[3];
  uint8_t markerPen, markerShown, markerFlashing;
  char thrustModeText[18], pitchModeText[9], pitchArmedText[9], rollModeText[9], rollArmedText[9],
      afdsStatusText[6];
  uint8_t fmaLeftCaution, fmaRightCaution, afdsWarning, pitchModeChanged, rollModeChanged, thrustModeChanged,
      afdsStatusChanged, fmaLeftCautionBox, fmaRightCautionBox, afdsWarningBox, thrustModePen;
  uint8_t altitudeQfe;
  CDWDOUBLE altitude, baroInches, baroHpa;
  uint8_t baroStandard;
  CDWDOUBLE baroPreselInches, baroPreselHpa;  // only their statuses (1) are written
  uint8_t baroAlert;
  CDWINT baroMinimums;
  uint8_t baroMinimumsShown;
  uint8_t baroMinimumsAlert, baroMinimumsFlash;
  uint8_t altitudeAlertApproach, altitudeAlertDeviation;
  CDWINT altitudeMetres;
  uint8_t metricShown;
  CDWDOUBLE landingAltitude, selectedAltitude;
  CDWINT selectedAltitudeMetres;
  uint8_t altitudeDisagree;
  CDWDOUBLE verticalSpeed, selectedVerticalSpeed, vsBandLowerRed, vsBandUpperRed, vsBandGreenA, vsBandGreenB;
  uint8_t sideAnnunShown;
};
#pragma pack(pop)

struct AttDialBlock;
struct DeuFmc;
struct DeuInertial;
struct DeuMarker;

// The Mach shown on the dial: it appears at the show threshold and stays
// until it falls below the keep threshold; otherwise the field keeps the last
// Mach shown with no computed data.
void DEUdialMach(double mach, CDWDOUBLE* field);
// The track the dial shows: the FMC's magnetic track, the inertial magnetic
// track, the FMC's true track, the inertial true track, the first valid.
double DEUdialTrack(const DeuFmc& fmc, const DeuInertial& iru);
// The marker beacon annunciation of the first lamp lit.
void DEUdialMarker(const DeuMarker& marker, AttDialInputs* r);
// The attitude-dial format's input block from the record: the one place
// that pairs the block's fields with the record's.
void DEUfillAttDialBlock(const AttDialInputs& r, AttDialBlock* block);
