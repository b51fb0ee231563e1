#pragma once
// The control laws of a flight-control computer: one table of gains and
// limits per law (units and signs stated), and the laws' state. The laws
// themselves are members of CSAPFCC (fcc_control_laws.cpp, fcc_pitch_laws.cpp,
// fcc_lateral_laws.cpp, fcc_director.cpp).
//
// Every element here belongs to one computer and is stepped once per frame by
// it: nothing of the laws is shared between the two computers, so a dual
// approach does not integrate anything twice a frame.
#include <cstdint>

#include "autoflight/fcc_constants.h"
#include "lib/control_elements.h"
#include "lib/control_tables.h"

// Flight-path law: vertical-speed target to flight-path-angle terms.
// Positive angles are nose up; error = target - present.
struct FlightPathGains {
  double lagGain = 1.0;     // deg/deg, fpaErrorLag per degree of path error
  double integGain = 0.5;   // deg/deg, fpaErrorInteg per degree of path error
  double rate = 2.0;        // deg/s, rate limit of the target
  double tauCapture = 0.5;  // s, target lag in altitude capture, hold and VNAV
  double tauNormal = 4.0;   // s, target lag otherwise
};
inline constexpr FlightPathGains kFlightPathGains{};

// Altitude capture and hold: a square-root profile of the altitude error
// (target - present, positive below the target, commanding a climb).
struct AltitudeGains {
  double decayGain = -0.2;         // 1/s, must be negative: the capture path angle decays to level
  double profileG = 64.348;        // ft/s^2 per g, times 2 (v^2 = 2 a h)
  double profileMinutes = 3600.0;  // s^2/min^2, ft/s to ft/min squared
  double profileUnit = 1.0;        // ft/min per ft/min of profile
  double deadZone = 5.0;           // ft, no hold command inside it
  double halfBand = 20.0;          // ft, the hold command halves inside it
  double feedback = 1.0;           // of the present vertical speed
  double holdVsGain = 1.0;         // ft/min per ft/min, hold command into the flight-path law
  double holdLagGain = 1.0;        // of the direct lag term
  double holdIntegGain = 0.5;      // of the direct integral term
  double captureLag = 1.2;         // of the capture lag term
  double captureInteg = 0.3;       // of the capture integral term
  double directBound = 100.0;      // ft/min, above it the hold uses the direct terms
  double smallCommand = 50.0;      // ft/min, below it the path rate reads 0
};
inline constexpr AltitudeGains kAltitudeGains{};

// Speed on pitch: speed error (target - CAS, positive when slow) to a
// vertical-speed command; slow lowers the command (negative gains).
struct SpeedOnPitchGains {
  double errorGain = -0.3;           // per kt
  double rateGain = -4.5;            // per kt/s
  double unitLimit = 4.0;            // either side, before the unit factor
  double unit = 100.0;               // ft/min per s per unit
  double recoveringRate = 0.5;       // kt/s, a speed already returning at this rate is left alone
  double jumpBound = 10.0;           // kt, a larger step of the error restarts the law
  double smallError = 5.0;           // kt
  double floorWithoutThrust = 60.0;  // ft/min, climb floor and descent ceiling without autothrottle
  double lowest = -4500.0;           // ft/min
  double highest = 5500.0;           // ft/min
  double rateTau = 1.0;              // s, of the speed-rate element
};
inline constexpr SpeedOnPitchGains kSpeedOnPitchGains{};

// Take-off, go-around and VNAV path.
struct TakeoffGains {
  double rotationSpeed = 130.0;  // kt, the pitch command rises to the rotation attitude at it
  double rotationPitch = 15.0;   // deg
  double groundPitch = -10.0;    // deg
  double engineOutPitch = 12.5;  // deg
  double engineOutRamp = 1.0;    // deg/s
  double climbLag = 0.5;         // 1/s
  double speedAdditive = 20.0;   // kt
};
inline constexpr TakeoffGains kTakeoffGains{};

struct GoAroundGains {
  double kp = 50.0;                                    // ft/min per kt of (CAS - target): fast climbs more
  double ki = 5.0;                                     // ft/min per kt s
  double kd = 0.0;                                     // ft/min per kt/s
  double integLow = -100.0;                            // ft/min
  double integHigh = 300.0;                            // ft/min
  double speedTau = 1.0;                               // s, lag of the speed error
  double errorLimit = 15.0;                            // kt
  double ignoreBelow = 400.0;                          // ft above the engagement altitude
  double outerLow = -1000.0, outerLowValue = -1050.0;  // ft/min, flight-director shaping
  double outerHigh = 2000.0, outerHighValue = 2500.0;
  double innerLow = -600.0, innerLowValue = -650.0;
  double innerHigh = 1500.0, innerHighValue = 1700.0;
  double floor = 50.0;  // ft/min
};
inline constexpr GoAroundGains kGoAroundGains{};

// Path law: deviation in ft, positive above the path, commands a steeper
// descent (negative gains); never a climb.
struct PathGains {
  double kpGlideslope = -10.0, kdGlideslope = -140.0;
  double kp = -0.01, kd = -0.14;
  double unitLimit = 16.0;
  double largeUnitLimit = 4.0;
  double largeDeviation = 300.0;  // ft, sets the latch
  double latchClear = 100.0;      // ft
  double jumpBound = 10.0;        // ft
  double rateBound = 20.0;        // ft/s
  double lowest = -4500.0;        // ft/min
};
inline constexpr PathGains kPathGains{};

// Glideslope: deviation in dots, positive above the beam; negative gains
// lower the nose. Pitch command in degrees.
struct GlideslopeGains {
  double kp = -3.0, ki = -0.05, kd = -10.0;  // deg per dot (and per dot s, dot/s)
  double captureBound = 0.2;                 // dots, the held attitude gives way inside it
  double jumpBound = 0.5;                    // dots per frame, a larger jump restarts
  double trackLow = -4.0, trackHigh = 11.0;  // deg, integrator while tracking
  double onGroundGain = 3.0;
  double lowest = -10.0, highest = 25.0;  // deg
};
inline constexpr GlideslopeGains kGlideslopeGains{};

// Flare: error = 0 - (RA + 10) x 0.1 - VS x sinkGain, positive pulls up.
struct FlareGains {
  double kp = 0.22, kpFlaps = 0.3, ki = 0.01, kd = 1.0;
  double flapBound = 15.0;                    // flap lever, above it the larger gain
  double sinkGain = 0.007;                    // per ft/min: the sink falls with a 4 s time constant
  double touchdownPitch = -5.0;               // deg
  double lowest = -5.0, highest = 20.0;       // deg
  double integLow = -10.0, integHigh = 20.0;  // deg
};
inline constexpr FlareGains kFlareGains{};

// Pitch command and elevator servo: degrees nose up; the elevator command is
// (pitch + damping - target) x gain, positive nose down.
struct PitchCommandGains {
  double integGain = 0.5;  // deg/s per degree of integral term
  double elevatorGain = 1.0;
  double accelGain = 0.05;                                        // deg per g
  double flapRateLimit = 7.0;                                     // deg/s
  double lowest = -10.0, highest = 25.0, highestGoAround = 17.0;  // deg
  double rate = 2.0, rateGoAround = 4.0;                          // deg/s
  double turnCompensation = 10.0;                                 // deg per unit of (1 - cos bank)
  double elevatorLimit = 1.7;
  double faderRate = 4.0;        // per s
  double columnThreshold = 3.0;  // lb, the CWS reference follows above it
  double overrideBound = 20.0;   // lb, the pitch servo gives way above it
  double reengageBound = 3.0;    // lb
};
inline constexpr PitchCommandGains kPitchCommandGains{};

// Lateral laws: positive bank and turn rate to the right; heading error =
// target - heading.
struct LateralGains {
  double headingKp = 1.0;         // deg of bank per degree of scaled error
  double headingKi = 0.05;        // deg per degree s
  double headingKd = 0.0;         // deg per deg/s
  double courseGainOther = 17.0;  // deg of bank per NM, VOR and track hold
  double courseKc = 0.28;         // deg per kt of cross speed
  double courseKcFd = 1.0;
  double offsetLimit = 0.002;   // NM per kt of ground speed
  double maxBank = 30.0;        // deg, of the turn-rate conversion
  double smallRadius = 0.0001;  // NM
  double trackDecay = 0.3;      // 1/s, of the turn rate in wings level and track hold
  double smallRate = 0.05;      // deg/s
};
inline constexpr LateralGains kLateralGains{};

struct RollServoGains {
  double rollGain = 1.0;
  double aileronGain = 0.1;
  double rollRateLimit = 4.0;  // deg/s
  double followerLimit = 4.0;  // deg per frame
  double lowest = -19.5, highest = 20.0;
  double wheelGain = 1.0;                           // deg/s per lb
  double wheelEngage = 10.0;                        // lb
  double wheelHold = 5.0;                           // lb
  double rollOutBank = kFccLocStableBank;           // deg, the localizer's stable bank
  double holdSpeed = 250.0;                         // kt
  double holdHeight = kFccApproachAlertHeight;      // ft, where the approach monitor starts
  double cwsLimit = 60.0, releasedLimit = 30.0;     // deg
  double overrideBound = 7.0, reengageBound = 3.0;  // lb
};
inline constexpr RollServoGains kRollServoGains{};

// Flight director: bars in degrees of attitude; the roll bar is the bank
// error times the gain (positive: bank right).
struct DirectorGains {
  double rate = 4.0;            // deg/s, of both bars
  double maxPitch = 25.0;       // deg
  double groundFactor = 0.005;  // deg per ft/min on the ground
  double rollBarGain = 1.0;
  double rollBarLimit = 15.0;      // deg, flight director alone
  double takeoffVsLimit = 6000.0;  // ft/min
};
inline constexpr DirectorGains kDirectorGains{};

// Trim requests.
struct TrimGains {
  double confirm = 3.0;  // s
  double threshold = 1.0, hysteresis = 0.7;
  double dualOffset = -1.5;
  double dualHeight = 400.0;   // ft
  double trimReference = 0.0;  // no trim sensor: the error is the offset alone
  double n1Divisor = 2.0;      // mean of the two N1
  double n1Base = 40.0;        // percent
  double n1Scale = 0.05;       // per percent
  double speedBase = 100.0;    // kt
  double speedScale = -0.02;   // per kt, must be negative: faster trims nose up (B)
  double deadband = 0.5;
  double groundDelay = 10.0;  // s
  double speedDelay = 0.5;    // s
};
inline constexpr TrimGains kTrimGains{};

// A breakpoint table read with its input clamped to the end breakpoints: a
// law never reads a value past the ends of its table.
float FccTableAt(CTABLE1D& table, float x);

// The laws' state of one computer.
struct FccLawState {
  void Init(float dt, double rollRateTau, double elevatorTau, double leadTau, double lagTau,
            double headingIntegLimit);

  // Shared signals.
  double vsCommand = 0.0;        // ft/min
  double turnRateCommand = 0.0;  // deg/s
  double prevVerticalSpeed = 0.0;
  int32_t prevVnavSubMode = 0;
  double trackHoldLat = 0.0, trackHoldLon = 0.0, trackHoldTrack = 0.0;  // deg
  double vsLimit = 6000.0;                                              // ft/min

  // Flight path.
  double fpaTarget = 0.0, fpaErrorLag = 0.0, fpaErrorInteg = 0.0;  // deg
  CRATELIMITLAG fpaTargetFilter{};
  CDERIV fpaRateElement{};
  // Altitude.
  uint8_t altHoldDirect = 0, altHoldReentered = 0;
  CINTEG altCaptureFpaIntegrator{};
  CDERIV altCaptureRateElement{};
  CTABLE1D altProfileTable{};
  // Speed on pitch and path.
  double speedLawVsCommand = 0.0;  // ft/min
  double prevSpeedError = 0.0;     // kt
  CDERIVLAG speedRateElement{};
  CTABLE1D minClimbTable{}, maxDescentTable{};
  double pathVsCommand = 0.0;  // ft/min
  double prevDeviation = 0.0;
  uint8_t largeDeviationLatch = 0;
  // Go-around.
  CPID goAroundPid{};
  CLAG goAroundSpeedLag{};
  double goAroundAltitude = 0.0;  // ft
  // Glideslope and flare.
  CPID glideslopePid{};
  CTABLE1D glideslopeGainTable{};
  uint8_t glideslopeCapture = 0;
  CPID flarePid{};
  uint8_t flareTouchdown = 0;
  // Pitch command and elevator.
  CLAG fpaErrorLagFilter{}, accelFilter{}, elevatorLag{};
  CDERIV flapRateElement{}, fpaErrorRateElement{};
  CINTEGLIM pitchIntegrator{}, cwsPitchIntegrator{};
  CRATELIMIT pitchCommandLimiter{};
  CLEADLAG pitchRateLeadLag{};
  CFADER elevatorFader{};
  CTABLE1D flapTableA{}, flapTableB{}, flapTableC{}, elevatorGainTable{};
  double cwsPitchRef = 0.0;  // deg
  // Lateral.
  CINTEGLIM headingIntegrator{};
  CDERIV headingRateElement{};
  CTABLE1D headingGainTable{}, courseTableAp{}, courseTableFd{};
  uint8_t courseGuard = 0;
  CLAG rollRateFilter{};
  CFOLLOWER bankFollower{};
  CFADER aileronFader{};
  CDEADBAND wheelDeadband{};
  CINTEGLIM cwsRollIntegrator{};
  double cwsBankRef = 0.0, cwsHeadingRef = 0.0;  // deg
  uint8_t cwsWheelActive = 0;
  // Flight director.
  CRATELIMIT pitchBarLimiter{}, rollBarLimiter{};
  // Trim.
  CTIMER autoTrimTimer{}, groundTimer{}, speedTrimTimer{};
  float speedTrimSpeedRef = 0.0f;
};
