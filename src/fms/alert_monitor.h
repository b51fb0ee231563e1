#pragma once
// The FMC's alert monitor: posts each advisory message on the CDUs once
// when its condition begins and withdraws it when the condition ends.
#include <cstdint>

class CSFMFMC;
struct FmcClock;

// Messages the monitor tracks.
constexpr int kAlertFuelBelowLimit = 27;
constexpr int kAlertAltitudeBetweenTargets = 28;
constexpr int kAlertDiscontinuityAhead = 29;
constexpr int kAlertPathMode = 30;
constexpr int kAlertEndOfRoute = 31;
constexpr int kAlertNoPredictions = 32;
constexpr int kAlertCruiseDescent = 37;
constexpr int kAlertSpeedBelowTarget = 38;
constexpr int kAlertPredictedPhase = 39;
constexpr int kAlertConstraintMissed = 40;
constexpr int kAlertInertialStatus = 48;
constexpr int kAlertNavDataOutOfDate = 51;
constexpr int kAlertPageValueBelow = 58;
constexpr int kAlertPageValueAbove = 59;
constexpr int kAlertMessages = 64;

// Fixed values of the conditions.
constexpr float kAlertDiscontinuityDistance = 0.5f;  // NM left on the active leg
constexpr float kAlertDescentDistance = 5.0f;        // NM before the descent point (message 37)
constexpr float kAlertSpeedMargin = 5.0f;            // kt added to the aircraft speed (message 38)
constexpr float kAlertAtTolerance = 100.0f;          // ft off an "at" constraint (message 40)
constexpr float kAlertConstraintMargin = 100.0f;     // ft beyond an upper or lower constraint
constexpr int kAlertModelLevel = 120;                // program level of message 28
constexpr float kSpeedMachBelow = 3.0f;              // a speed below this is a Mach number

// 0 equal, 1 speed1 lower, 2 speed1 higher; a speed below kSpeedMachBelow is
// a Mach number, and speed2 is converted to speed1's kind first. A missing
// speed (-999) compares as equal.
uint8_t FmcCompareSpeeds(float speed1, float speed2, float altitude, float isaDeviation);

// True when the date lies outside the effectivity period of the cycle-date
// text: first day, first month, last day, last month and the year (two
// digits, years since 2000), as numbers between delimiters or with the
// months as three-letter names ("26NOV23DEC26"). A period whose first date
// lies after its last date began in the year before. False for a text that
// does not give five parts.
bool FmcNavDataOutOfDate(const char* cycleDate, int32_t day, int32_t month, int32_t yearSince1900);

class FmcAlertMonitor {
 public:
  void Update(CSFMFMC& fmc);
  bool IsNavDataOutOfDate(const CSFMFMC& fmc) const;

  uint8_t fccFlagFell = 0;
  uint8_t fccFlagRose = 0;
  int32_t fccFlagPrev = 0;
  uint8_t posted[kAlertMessages] = {};  // one-shot flags by message number

 private:
  void Post(CSFMFMC& fmc, int message);
  void Withdraw(CSFMFMC& fmc, int message);
  void Track(CSFMFMC& fmc, int message, bool condition);
};
