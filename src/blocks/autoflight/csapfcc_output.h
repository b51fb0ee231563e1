#pragma once
// Contract of the block that a flight-control computer CSAPFCC publishes
// (slot 28 for computer 1, slot 29 for computer 2). The fields keep their
// offsets and their order, the spare ones included: other modules read them
// at these positions and the snapshot record transfers every byte but the
// last three, field by field. Spare fields stay zero.
//
// A few fields also answer to the names their first readers gave them
// before the computer existed (flag4, value153, engagedA ...).
#include <cstddef>
#include <cstdint>

#include "exec/module_data_table.h"

// Markers of the block.
constexpr double kFccBarCleared = -999.0;    // a flight-director bar of an unpowered computer
constexpr double kFccBarOutOfView = -888.0;  // a flight-director bar out of view
constexpr double kFccNoCourse = -999.0;      // localizerCourse without a valid course
constexpr double kFccNoSpeedDeviation = -999.0;
constexpr double kFccNoGsDeviation = -99999.0;

// Bits of the lamp word mcpLamps, decoded by the mode-control-panel model.
enum FccLampBit : int32_t {
  kLampN1 = 0x0001,
  kLampSpeed = 0x0002,
  kLampVnav = 0x0004,
  kLampLvlChg = 0x0008,
  kLampVs = 0x0010,
  kLampAltHld = 0x0020,
  kLampLnav = 0x0040,
  kLampHdgSel = 0x0080,
  kLampApp = 0x0100,
  kLampVorLoc = 0x0200,
  kLampCmdA = 0x0400,
  kLampCmdB = 0x0800,
  kLampCwsA = 0x1000,
  kLampCwsB = 0x2000,
};

// apStatusCode and apChannelCode.
constexpr int16_t kApStatusEngaged = 2;
constexpr int16_t kApStatusFdOn = 4;
constexpr int16_t kApChannelSide0 = 5;
constexpr int16_t kApChannelSide1 = 6;

// The published mode codes (pitchMode, armedPitchMode, rollMode,
// armedRollMode): the thrust-management computer, the FMC, the lamps and the
// displays read them. Missing numbers are not used.
enum FccPitchMode : int16_t {
  kPitchNone = 0,
  kPitchTakeoff = 1,
  kPitchAltHold = 2,     // also VNAV holding a level
  kPitchAltCapture = 3,  // also VNAV capturing a level
  kPitchVs = 4,
  kPitchVnav = 5,
  kPitchLevelChange = 6,
  kPitchGlideslope = 8,
  kPitchFlare = 9,
  kPitchGoAround = 10,
  kPitchVnavPath = 13,
  kPitchVnavSpeed = 14,
  kPitchVnavLevel = 15,
  kPitchCws = 17,
};
// The pitch modes in which VNAV flies (path, speed, level).
constexpr bool IsVnavSubMode(int mode) {
  return mode == kPitchVnavPath || mode == kPitchVnavSpeed || mode == kPitchVnavLevel;
}
enum FccArmedPitchMode : int16_t {
  kArmedPitchNone = 0,
  kArmedPitchGlideslope = 1,
  kArmedPitchFlare = 2,
  kArmedPitchVnav = 3,
  kArmedPitchVs = 4,
};
enum FccRollMode : int16_t {
  kRollNone = 0,  // also the take-off and go-around roll modes
  kRollHdgSel = 2,
  kRollLnav = 4,
  kRollLocVor = 5,
  kRollCws = 12,
};
enum FccArmedRollMode : int16_t {
  kArmedRollNone = 0,
  kArmedRollLocVor = 1,
  kArmedRollLnav = 4,
};

#pragma pack(push, 1)
struct CSAPFCCOutput {
  uint8_t cwsPitchEngaged;  // wheel-steering pitch mode engaged
  uint8_t cwsRollEngaged;   // wheel-steering roll mode engaged
  uint8_t spare2;
  uint8_t dualApproach;  // both autopilots engaged on a localizer and glideslope approach
  union {
    uint8_t vnavEngaged;
    uint8_t flag4;
  };
  uint8_t altitudeAlertA;      // altitude-alert light
  uint8_t altitudeAlertB;      // leaving-altitude latch
  uint8_t altitudeAlertPulse;  // one second at the onset of an altitude alert
  uint8_t failureItem1Active;  // the computer's first failure item is active
  uint8_t speedTrimFail;
  uint8_t spare10;
  uint8_t spare11;
  uint8_t approachAlertA;
  uint8_t approachAlertB;
  uint8_t approachAlertC;
  uint8_t approachAlertD;
  uint8_t spare16;
  uint8_t spare17;
  uint8_t apDisconnectFlash;
  uint8_t apDisconnectLight;
  uint8_t lowSpeedWarning;      // low-speed protection active
  uint8_t overspeedWarning;     // a limit speed is exceeded
  uint8_t overspeedProtection;  // overspeed protection active
  uint8_t spare23;
  uint8_t apWarning;
  uint8_t cwsReversionFlash;
  uint8_t speedAlert;
  uint8_t radioAltitudeBelowA;  // radio altitude valid and below kFccRadioAltitudeThresholdA
  uint8_t radioAltitudeBelowB;  // radio altitude valid and below the approach-engage height
  double speedTargetCas;        // kt, the displayed speed target as calibrated airspeed
  uint8_t valid;                // the computer is powered
  double vsCommandOut;          // ft/min, vertical-speed command
  double turnRateOut;           // deg/s, turn-rate command, positive to the right
  double spare54;
  double spare62;
  double bankCommand;      // deg
  double aileronCommand;   // servo command
  double pitchCommand;     // deg
  double elevatorCommand;  // servo command
  double spare102;
  uint8_t trimRequestA;  // stabiliser trim requested in direction A
  uint8_t trimRequestB;  // and in direction B
  uint8_t autoTrimActive;
  double speedDeviation;  // kt, airspeed minus the speed target; kFccNoSpeedDeviation
  double fpaRate;         // deg/s, rate of change of the flight-path angle
  double spare129;
  int32_t spare137;
  double spare141;
  int32_t targetHeadingInt;  // deg, selected heading truncated
  union {
    int32_t
        targetAltitudeInt;  // ft, selected altitude truncated (50000 while the alert's sensor latch holds)
    int32_t value153;
  };
  union {
    int32_t targetSpeedInt;  // kt, displayed speed target truncated
    int32_t value157;
  };
  double targetVerticalSpeed;  // ft/min
  double localizerCourse;      // deg, or kFccNoCourse
  union {
    double targetMach;  // displayed Mach target
    double value177;
  };
  double flapDetent;  // flap lever detent
  double spare193;
  int16_t apChannelCode;   // kApChannelSide0/1 while this autopilot is engaged, else 0
  int16_t apStatusCode;    // kApStatusEngaged, kApStatusFdOn or 0
  uint8_t singleChannel;   // single-channel approach
  int16_t armedPitchMode;  // armed vertical mode code
  int16_t pitchMode;       // engaged vertical mode code (10 in go-around)
  int16_t armedRollMode;   // armed lateral mode code
  int16_t rollMode;        // engaged lateral mode code
  uint8_t spare214;
  int16_t spare215;
  uint8_t spare217;
  uint8_t spare218;
  int16_t spare219;
  uint8_t spare221;
  uint8_t spare222;
  uint8_t spare223;
  uint8_t vsWindowOpen;  // the vertical-speed mode is engaged
  uint8_t spare225;
  union {
    uint8_t speedIsMach;  // the speed target is a Mach number
    uint8_t flag226;
  };
  int16_t spare227;
  uint32_t spare229;
  union {
    uint8_t apEngaged;  // this autopilot is engaged in command
    uint8_t engagedA;
  };
  uint8_t apEngagedNow;     // set in the frame of engagement
  uint8_t apDisengagedNow;  // set in the frame of disengagement
  int8_t side;              // 0 computer 1, 1 computer 2
  uint8_t spare237;
  uint8_t pitchServoOn;
  uint8_t rollServoOn;
  uint8_t apCws;     // this autopilot is engaged in control-wheel steering
  uint8_t apCwsNow;  // set in the frame wheel steering engaged
  uint8_t fdOn;      // this flight director is on
  uint8_t fdOffNow;  // set in the frame the flight director went off
  uint8_t spare244;
  union {
    uint8_t master;  // this computer is the master: its commands fly the aircraft
    uint8_t engagedB;
  };
  double fdPitchBar;  // deg; kFccBarOutOfView, kFccBarCleared
  double fdRollBar;   // deg
  union {
    double bankLimit;  // deg, bank-angle limit in use
    double value262;
  };
  union {
    uint8_t autoSpeedActive;  // the speed target comes from the automatic source
    uint8_t flag270;
  };
  double glideslopeDeviation;   // dots, or kFccNoGsDeviation
  uint8_t gsCrossing;           // glideslope-crossing latch
  uint8_t gsCrossingNow;        // set in the frame the latch was set
  uint8_t gsDeviationSteady;    // the deviation moved no more than kFccGsSteadyBound since last frame
  uint8_t pitchModeChangedNow;  // the vertical mode code changed this frame outside VNAV
  uint8_t lowSpeedHold;
  uint8_t fdOnlyBars;  // a flight director on and neither autopilot engaged
  uint32_t mcpLamps;   // FccLampBit word for the mode control panel
  uint8_t trimRequestA2;
  uint8_t trimRequestB2;
  uint8_t spare291[3];

  // Its snapshot record: bytes 0 to 290, field by field. Returns 1.
  int Snap();
};
#pragma pack(pop)

// The bytes the snapshot record covers.
constexpr size_t kFccOutputRecordBytes = 291;

static_assert(sizeof(CSAPFCCOutput) == 294);
static_assert(offsetof(CSAPFCCOutput, cwsPitchEngaged) == 0);
static_assert(offsetof(CSAPFCCOutput, cwsRollEngaged) == 1);
static_assert(offsetof(CSAPFCCOutput, dualApproach) == 3);
static_assert(offsetof(CSAPFCCOutput, vnavEngaged) == 4);
static_assert(offsetof(CSAPFCCOutput, altitudeAlertA) == 5);
static_assert(offsetof(CSAPFCCOutput, altitudeAlertB) == 6);
static_assert(offsetof(CSAPFCCOutput, altitudeAlertPulse) == 7);
static_assert(offsetof(CSAPFCCOutput, failureItem1Active) == 8);
static_assert(offsetof(CSAPFCCOutput, speedTrimFail) == 9);
static_assert(offsetof(CSAPFCCOutput, approachAlertA) == 12);
static_assert(offsetof(CSAPFCCOutput, approachAlertD) == 15);
static_assert(offsetof(CSAPFCCOutput, apDisconnectFlash) == 18);
static_assert(offsetof(CSAPFCCOutput, apDisconnectLight) == 19);
static_assert(offsetof(CSAPFCCOutput, lowSpeedWarning) == 20);
static_assert(offsetof(CSAPFCCOutput, overspeedWarning) == 21);
static_assert(offsetof(CSAPFCCOutput, overspeedProtection) == 22);
static_assert(offsetof(CSAPFCCOutput, apWarning) == 24);
static_assert(offsetof(CSAPFCCOutput, cwsReversionFlash) == 25);
static_assert(offsetof(CSAPFCCOutput, speedAlert) == 26);
static_assert(offsetof(CSAPFCCOutput, radioAltitudeBelowA) == 27);
static_assert(offsetof(CSAPFCCOutput, radioAltitudeBelowB) == 28);
static_assert(offsetof(CSAPFCCOutput, speedTargetCas) == 29);
static_assert(offsetof(CSAPFCCOutput, valid) == 37);
static_assert(offsetof(CSAPFCCOutput, vsCommandOut) == 38);
static_assert(offsetof(CSAPFCCOutput, turnRateOut) == 46);
static_assert(offsetof(CSAPFCCOutput, bankCommand) == 70);
static_assert(offsetof(CSAPFCCOutput, aileronCommand) == 78);
static_assert(offsetof(CSAPFCCOutput, pitchCommand) == 86);
static_assert(offsetof(CSAPFCCOutput, elevatorCommand) == 94);
static_assert(offsetof(CSAPFCCOutput, trimRequestA) == 110);
static_assert(offsetof(CSAPFCCOutput, trimRequestB) == 111);
static_assert(offsetof(CSAPFCCOutput, autoTrimActive) == 112);
static_assert(offsetof(CSAPFCCOutput, speedDeviation) == 113);
static_assert(offsetof(CSAPFCCOutput, fpaRate) == 121);
static_assert(offsetof(CSAPFCCOutput, targetHeadingInt) == 149);
static_assert(offsetof(CSAPFCCOutput, targetAltitudeInt) == 153);
static_assert(offsetof(CSAPFCCOutput, targetSpeedInt) == 157);
static_assert(offsetof(CSAPFCCOutput, targetVerticalSpeed) == 161);
static_assert(offsetof(CSAPFCCOutput, localizerCourse) == 169);
static_assert(offsetof(CSAPFCCOutput, targetMach) == 177);
static_assert(offsetof(CSAPFCCOutput, flapDetent) == 185);
static_assert(offsetof(CSAPFCCOutput, apChannelCode) == 201);
static_assert(offsetof(CSAPFCCOutput, apStatusCode) == 203);
static_assert(offsetof(CSAPFCCOutput, singleChannel) == 205);
static_assert(offsetof(CSAPFCCOutput, armedPitchMode) == 206);
static_assert(offsetof(CSAPFCCOutput, pitchMode) == 208);
static_assert(offsetof(CSAPFCCOutput, armedRollMode) == 210);
static_assert(offsetof(CSAPFCCOutput, rollMode) == 212);
static_assert(offsetof(CSAPFCCOutput, vsWindowOpen) == 224);
static_assert(offsetof(CSAPFCCOutput, speedIsMach) == 226);
static_assert(offsetof(CSAPFCCOutput, apEngaged) == 233);
static_assert(offsetof(CSAPFCCOutput, apEngagedNow) == 234);
static_assert(offsetof(CSAPFCCOutput, apDisengagedNow) == 235);
static_assert(offsetof(CSAPFCCOutput, side) == 236);
static_assert(offsetof(CSAPFCCOutput, pitchServoOn) == 238);
static_assert(offsetof(CSAPFCCOutput, rollServoOn) == 239);
static_assert(offsetof(CSAPFCCOutput, apCws) == 240);
static_assert(offsetof(CSAPFCCOutput, apCwsNow) == 241);
static_assert(offsetof(CSAPFCCOutput, fdOn) == 242);
static_assert(offsetof(CSAPFCCOutput, fdOffNow) == 243);
static_assert(offsetof(CSAPFCCOutput, master) == 245);
static_assert(offsetof(CSAPFCCOutput, fdPitchBar) == 246);
static_assert(offsetof(CSAPFCCOutput, fdRollBar) == 254);
static_assert(offsetof(CSAPFCCOutput, bankLimit) == 262);
static_assert(offsetof(CSAPFCCOutput, autoSpeedActive) == 270);
static_assert(offsetof(CSAPFCCOutput, glideslopeDeviation) == 271);
static_assert(offsetof(CSAPFCCOutput, gsCrossing) == 279);
static_assert(offsetof(CSAPFCCOutput, gsCrossingNow) == 280);
static_assert(offsetof(CSAPFCCOutput, gsDeviationSteady) == 281);
static_assert(offsetof(CSAPFCCOutput, pitchModeChangedNow) == 282);
static_assert(offsetof(CSAPFCCOutput, lowSpeedHold) == 283);
static_assert(offsetof(CSAPFCCOutput, fdOnlyBars) == 284);
static_assert(offsetof(CSAPFCCOutput, mcpLamps) == 285);
static_assert(offsetof(CSAPFCCOutput, trimRequestA2) == 289);
static_assert(offsetof(CSAPFCCOutput, trimRequestB2) == 290);
static_assert(offsetof(CSAPFCCOutput, spare291) == kFccOutputRecordBytes);

template <>
struct ModuleSlot<kSlotCSAPFCC1> {
  using Output = CSAPFCCOutput;
};

template <>
struct ModuleSlot<kSlotCSAPFCC2> {
  using Output = CSAPFCCOutput;
};
