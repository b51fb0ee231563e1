#pragma once
// The input block of a flight-control computer: what its pre-frame callback
// copies from the other modules' blocks, with the validity flags, wraps and
// one-frame button presses it derives, and the tunables it reads at start-up.
// The mode logic and the laws read only this block, their own state and the
// other computer.
#include <cstdint>

#include "autoflight/fcc_tunables.h"
#include "lib/control_elements.h"
#include "lib/control_tables.h"

// The edge detectors of the mode-control-panel buttons, one per button byte.
enum FccButton : int {
  kButtonCmdOwn,
  kButtonCmdOther,
  kButtonCwsOwn,
  kButtonCwsOther,
  kButtonVnav,
  kButtonLnav,
  kButtonVorLoc,
  kButtonApp,
  kButtonHdgSel,
  kButtonLvlChg,
  kButtonSpdIntv,
  kButtonAltHold,
  kButtonVs,
  kButtonN1,
  kButtonCo,
  kButtonToga,
  kButtonSpareA,
  kButtonSpareB,
  kButtonSpareC,
  kFccButtonEdges  // 19
};

struct FccInputBlock {
  CLAG wheelForceLagA;  // stepped with 0: no wheel-force sensor feeds them
  CLAG wheelForceLagB;

  uint8_t powered;  // always 1: the computer has no power input
  uint8_t iosTakeoffFlag;
  uint8_t togaPress;   // a take-off/go-around switch was pressed
  uint8_t firstFrame;  // the first call after start-up
  double flapDetent;   // detent of the flap lever
  double flapHandle;   // the same detent
  uint8_t gearLeverUp;
  uint8_t gearLeverCode;  // 0, 1 or 2
  uint8_t flapsUp;
  double flapPosition;
  double wheelForceA;  // lb, always 0
  double wheelForceB;
  double swcMaxSpeed;          // kt, stall-warning maximum allowed speed
  double swcMinManeuverSpeed;  // kt
  double swcPitchMargin;       // deg of pitch left above the present pitch
  double swcFlapSpeed;         // kt, the stall-warning reference speed
  double gearLimitSpeed;       // kt
  double latitude;             // deg
  double longitude;            // deg
  double maxOperatingSpeed;    // kt
  double maxOperatingMach;
  double altitude;          // ft, barometric-corrected
  double pressureAltitude;  // ft
  double cas;               // kt
  double tas;               // kt
  double mach;
  double airDataTerm;  // hPa, copied, unused
  uint8_t adcValid;
  uint8_t onGround;
  uint8_t onGround2;
  double heightAboveTerrain;  // ft
  double isaDeviation;        // deg C
  double weightReference;     // lb
  double aeroTermA;           // deg, angle of attack
  double aeroTermB;           // drag factor
  double radioAltitude;       // ft, or the radio altimeter's markers
  double verticalSpeed;       // ft/min
  double heading;             // deg magnetic
  double headingStandby;      // deg true
  double trackB;              // deg magnetic
  double bankAngle;           // deg
  double rollRate;            // deg/s
  double pitchAngle;          // deg
  double pitchRate;           // deg/s
  double yawRate;             // deg/s
  double groundSpeed;         // kt
  double track;               // deg true
  double normalAccel;
  double pitchRateB;  // deg/s
  uint8_t ownIruValid;
  uint8_t otherIruValid;
  uint8_t irusValid;
  double fmcTargetAltitude;     // ft, -10000 none
  double fmcReferenceAltitude;  // ft
  uint8_t fmcVnavValid;
  double fmcTargetSpeed;  // kt, or Mach below kFccMachBound
  uint8_t fmcPhaseCode;
  uint8_t fmcVerticalValid;
  uint8_t fmcLnavValid;
  uint8_t fmcVnavMode;  // 1 speed, 2 path
  int32_t fmcPathFlag;
  int32_t fmcLevelState;  // 1 capturing, 2 holding
  int32_t fmcVnavSubMode;
  double fmcPathDeviation;    // ft
  double fmcVerticalSpeed;    // ft/min
  double fmcTurnRateCommand;  // deg/s
  double fmcSpeedTrimRef;     // kt, reference speed of the speed trim
  uint8_t fmcAltitudeFlag;
  uint8_t fmcLimitsValid;
  uint8_t fmcRunning;
  uint8_t tmcArmedOnlyEntry;
  uint8_t tmcArmed;
  uint8_t tmcReduction;
  uint8_t tmcGoAround;
  uint8_t tmcSpeedMode;
  uint8_t tmcThrustMode;
  uint8_t tmcLowSpeedAlert;
  uint8_t tmcSpeedActive;
  uint8_t leversForward;
  uint8_t n1Tracking;
  double engineN1A;  // percent
  double engineN1B;
  double engineTerm;  // lb/h, total fuel flow
  uint8_t engineOut;
  uint8_t gsValid;
  double gsDeviation;  // dots, or -99999
  uint8_t locValid;
  double locDeviation;      // deg
  double ilsDistance;       // NM
  double ilsBearing;        // deg 0 .. 360
  double locCourse;         // deg 0 .. 360
  double locBearingOffset;  // deg 0 .. 180 between the station bearing and the course, or -999
  double ilsFrequency;      // MHz, 0 when no ILS is tuned
  uint8_t vorValid;
  double vorFrequency;  // MHz, 0 when an ILS is tuned
  double vorDistance;   // NM
  double vorBearing;    // deg 0 .. 360
  double vorCourse;     // deg 0 .. 360
  double vorDeviation;  // deg
  uint8_t mcpPowered;
  double mcpMach;
  double mcpSpeed;          // kt
  double mcpHeading;        // deg
  double mcpVerticalSpeed;  // ft/min
  double mcpAltitude;       // ft
  double mcpBankLimit;      // deg
  uint8_t apDisengageBar;
  uint8_t fdSwitch;
  uint8_t vsKnobMoved;
  uint8_t speedKnobMoved;
  uint8_t headingKnobMoved;
  uint8_t altKnobMoved;
  uint8_t cmdOwnPress;
  uint8_t cmdOtherPress;
  uint8_t cwsOwnPress;
  uint8_t cwsOtherPress;
  uint8_t vnavPress;
  uint8_t lnavPress;
  uint8_t vorLocPress;
  uint8_t appPress;
  uint8_t hdgSelPress;
  uint8_t lvlChgPress;
  uint8_t spdIntvPress;
  uint8_t altHoldPress;
  uint8_t vsPress;
  uint8_t n1Press;
  uint8_t coPress;
  uint8_t iosResetFlag;
  uint8_t iosFreeze;
  uint8_t iosReposition;
  uint8_t iosReposition2;
  uint8_t failureItem1Active;
  uint8_t failureItem2Active;

  CEDGE edges[kFccButtonEdges];  // rising
  FccTunables tunables;
};
