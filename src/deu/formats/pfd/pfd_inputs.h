#pragma once
// The input record of the primary flight display: every value its drawing
// reads, as data words whose status says whether the value may be shown. The
// unit prepares it every frame (CSEIDEU::PreparePfd) into its own
// `pfdInputs`; the format copies it in its Prepare hook and reads nothing else.
#include <cstddef>
#include <cstdint>

#include "lib/data_words.h"

#pragma pack(push, 1)
struct PFDInputs {
  // Option flags of the unit, copied every frame.
  uint8_t optionVBar;                 // flag 3
  uint8_t optionFlashing;             // flag 4
  uint8_t optionFlag5To11[7];         // flags 5 to 11
  uint8_t optionRadioAltAlert;        // flag 12
  uint8_t optionRadioAltDial;         // flag 13
  uint8_t optionRadioAltMarks;        // flag 14
  uint8_t optionRisingRunway;         // flag 15
  uint8_t optionAfdsWarning;          // flag 16
  uint8_t optionFlag17;               // flag 17
  uint8_t optionAoa;                  // flag 18
  uint8_t optionLandingAltitudeBar;   // flag 19
  uint8_t optionSpeedReferenceLabel;  // flag 1 (its own key)
  uint8_t optionSpeedReadout;         // flag 20
  uint8_t glassDisplays;              // flag 35
  uint8_t optionFixedSpeedMark;       // flag 36
  uint8_t spare1;                     // nothing sets it
  uint8_t optionSpeedBand;            // option byte 58
  uint8_t powered;

  // Speeds (kt unless stated).
  CDWDOUBLE airspeed;
  CDWDOUBLE mach;
  CDWDOUBLE groundSpeed;
  CDWDOUBLE speedRefA, speedRefB, speedRefC;
  uint8_t speedRefSource;  // the takeoff-bug flag; not drawn
  CDWDOUBLE speedRefD;
  CDWDOUBLE maxSpeed, maxSpeedCandidate, minSpeed, maxManeuverSpeed, minManeuverSpeed;
  uint8_t vSpeedFlag;
  CDWDOUBLE speedRefE;
  int32_t speedBug1Label;
  double speedBug1;
  int32_t speedBug2Label;
  double speedBug2;
  CDWDOUBLE speedRefF;
  CDWDOUBLE selectedSpeed;
  double selectedMach;
  double selectedMachAsCas;  // kt
  DW_SSM selectedMachStatus;
  CDWDOUBLE speedTrend;
  uint8_t airspeedDisagree;
  CDWDOUBLE speedBandA, speedBandB;

  // Attitude and guidance (deg).
  CDWDOUBLE pitch, roll, fdPitch, fdRoll, pitchLimit, sideslip;
  uint8_t sideslipLarge, bankAngleExcess;
  CDWDOUBLE fpvVertical, fpvLateral;
  uint8_t fpvSelected;
  CDWDOUBLE tcasPitchLower, tcasPitchUpper;
  uint8_t pitchDisagree, pitchDisagreeFlashing, rollDisagree, rollDisagreeFlashing;
  CDWDOUBLE aoa, aoaStall, aoaApproach;

  // Vertical speeds and bands (ft/min).
  CDWDOUBLE verticalSpeed, selectedVerticalSpeed, vsBandLowerRed, vsBandUpperRed, vsBandGreenA, vsBandGreenB;

  // Approach receiver.
  char navIdent[12];
  DW_SSM navIdentStatus;
  CDWDOUBLE navFrequency;
  uint8_t navFrequencyDiffers, navFrequencyDisagree, navCourseDisagree;
  CDWDOUBLE navCourse;
  uint8_t navCourseDiffers;
  CDWDOUBLE navDistance;
  CDWDOUBLE gsDeviation;  // dots
  uint8_t gsFlashPhase;
  CDWDOUBLE locDeviation;  // dots
  uint8_t locExpanded, locFlashPhase, gsAlert, locAlert;
  // Copies for other uses, not drawn by this format: the two bearing
  // records' frequency and distance, the VOR's to/from, and the VOR's
  // course, frequency, bearing and deviation.
  CDWDOUBLE bearingWords[4];
  CDWINT bearingToFrom;
  CDWDOUBLE receiverWords[4];

  // Radio altitude and radio minimums (ft).
  uint8_t radioAltAlert;
  CDWDOUBLE radioAltitude;
  uint8_t radioAltBoxed;
  CDWINT radioMinimums;
  uint8_t radioMinimumsShown, radioMinimumsAlert, radioMinimumsFlash;

  // Centred annunciation and marker beacon.
  uint8_t centreAnnunShown;
  char centreAnnunText[10];
  uint8_t centreAnnunPen;
  char markerText[3];
  uint8_t markerPen, markerShown, markerFlashing;

  // Altitude and barometric setting.
  uint8_t altitudeQfe;
  CDWDOUBLE altitude;  // ft
  CDWDOUBLE baroInches, baroHpa;
  uint8_t baroStandard;
  CDWDOUBLE baroPreselInches, baroPreselHpa;
  uint8_t baroPreselShown;
  int32_t baroUnits;  // 1 inches, 0 hectopascals
  uint8_t baroAlert;
  uint8_t spare2;        // nothing sets it
  int32_t minimumsType;  // 1 radio, 2 barometric
  CDWINT baroMinimums;   // ft
  uint8_t baroMinimumsShown, baroMinimumsAlert, baroMinimumsFlash;
  uint8_t altitudeAlertApproach, altitudeAlertDeviation;
  CDWINT altitudeMetres;  // m
  uint8_t metricShown;
  CDWDOUBLE landingAltitude;      // ft
  CDWDOUBLE selectedAltitude;     // ft
  CDWINT selectedAltitudeMetres;  // m
  uint8_t altitudeDisagree;
  uint8_t panelSelectors[4];  // not drawn

  // Heading and track (deg).
  CDWDOUBLE heading;
  CDWDOUBLE selectedHeading;
  uint8_t headingTrue, headingTrueCaution;
  uint8_t frameBytes[2];         // not drawn
  CDWDOUBLE selectedCourseWord;  // not drawn
  CDWDOUBLE track;

  // Flight mode annunciator.
  char thrustModeText[18];
  char pitchModeText[9];
  char pitchArmedText[9];
  char rollModeText[9];
  char rollArmedText[9];
  char afdsStatusText[6];
  uint8_t fmaLeftCaution, fmaRightCaution, afdsWarning, pitchModeChanged, rollModeChanged, thrustModeChanged,
      afdsStatusChanged, fmaLeftCautionBox, fmaRightCautionBox, afdsWarningBox, thrustModePen;

  // Source cautions.
  uint8_t cornerAnnunShown, displaySourceCaution, sourceCautionA, sourceCautionB, spare3, sideAnnunShown;

  // Speed reference block.
  int32_t speedSourceMode;  // 0 to 7
  CDWINT speedValueInt;     // gross weight, whole units
};
#pragma pack(pop)

static_assert(offsetof(PFDInputs, airspeed) == 24);
static_assert(offsetof(PFDInputs, selectedMach) == 200);
static_assert(offsetof(PFDInputs, pitch) == 249);
static_assert(offsetof(PFDInputs, navIdent) == 446);
static_assert(offsetof(PFDInputs, bearingWords) == 519);
static_assert(offsetof(PFDInputs, radioAltAlert) == 605);
static_assert(offsetof(PFDInputs, altitudeQfe) == 644);
static_assert(offsetof(PFDInputs, heading) == 756);
static_assert(offsetof(PFDInputs, thrustModeText) == 800);
static_assert(offsetof(PFDInputs, speedSourceMode) == 877);
static_assert(sizeof(PFDInputs) == 887);

// Every byte 0: values 0, statuses failure warning, texts empty.
void DEUclearPfdInputs(PFDInputs* r);
