#pragma once
// Values a page keeps that the page manager, the FMC or another page reads,
// each behind a small interface the keeping page implements. The page table
// hands the objects to the page manager (CduPageServices, one slot per
// value and page); a slot without an object reads as the value's "none".
#include <cstdint>
#include <initializer_list>

#include "fms/target_leg_link.h"

class CSFMFMC;
struct FlightPlanLeg;

// What a value reads when its page is not there.
constexpr float kPageNoPerformanceValue = -10000.0f;
constexpr float kPageNoOffset = -999.0f;     // NM
constexpr int32_t kPageNoAltitude = -10000;  // ft

// A date a page keeps: month 0-11 (-1: no date), day, year.
struct CduPageDate {
  int month = -1;
  int day = 0;
  int year = 0;
};

// A modification waiting for EXEC, which lights the EXEC lamp.
class PendingChange {
 public:
  virtual bool Modified() const = 0;

 protected:
  ~PendingChange() = default;
};

// The performance value the performance computations take.
class PerformanceSelection {
 public:
  virtual float SelectedPerformance() const = 0;

 protected:
  ~PerformanceSelection() = default;
};

// A lateral offset, NM, its sign the side (kPageNoOffset: none).
class OffsetValue {
 public:
  virtual float Offset() const = 0;

 protected:
  ~OffsetValue() = default;
};

// The route offset and the legs it applies to.
class RouteOffset : public OffsetValue {
 public:
  // Whether the leg continues its predecessor's course, so that the offset
  // carries over it.
  virtual bool CourseContinues(const CSFMFMC& fmc, const FlightPlanLeg& leg) const = 0;

 protected:
  ~RouteOffset() = default;
};

// The date of the navigation data page's second mode.
class NavDataDate {
 public:
  virtual CduPageDate SecondModeDate() const = 0;

 protected:
  ~NavDataDate() = default;
};

// A page's copy of the cruise altitude, ft: the performance initialisation
// hands its entry over, and the copy's active value replaces an erased one.
class CruiseAltitudeCopy {
 public:
  virtual void TakeCruiseAltitude(int32_t altitude) = 0;
  virtual int32_t ActiveCruiseAltitude() const = 0;
  // The state of a cruise altitude entered after the page's phase: 0 none,
  // 1 entered, 2 executed (the climb page's asks for a climb, the cruise
  // page's means the new cruise level is reached).
  virtual uint8_t CruiseAltitudeState() const = 0;

 protected:
  ~CruiseAltitudeCopy() = default;
};

// The cruise page's step altitude in force (ft; kPageNoAltitude none), to
// which the predictions plan the step climb of the active route.
class StepAltitudeSource {
 public:
  virtual int32_t ActiveStepAltitude() const = 0;

 protected:
  ~StepAltitudeSource() = default;
};

// The speeds a speed page flies (the climb's, the cruise's): its target pair
// and the climb's speed-limit and restriction pairs; kt, ft, -999 and
// -10000 none.
struct CduPageSpeedSet {
  float cas = -999.0f, mach = -999.0f;
  int32_t limitSpeed = -999;
  float limitAltitude = -10000.0f;
  int32_t restrictionSpeed = -999;
  float restrictionAltitude = -10000.0f;
};

class PageSpeedSet {
 public:
  // The active set (what EXEC made active) or the working set the pilot edits.
  virtual CduPageSpeedSet SpeedSet(bool active) const = 0;

 protected:
  ~PageSpeedSet() = default;
};

// A position the pilot chose on the position reference page for the
// position computation to move the FMC position onto; taken once.
class PositionUpdate {
 public:
  // True with the position (deg) when one waits; it is then taken.
  virtual bool TakePositionUpdate(double* lat, double* lon) = 0;

 protected:
  ~PositionUpdate() = default;
};

// The runway position update of the take-off reference page: the request
// EXEC made, for the position computation; taken once.
class RunwayPositionUpdate {
 public:
  virtual bool TakeRunwayUpdate() = 0;

 protected:
  ~RunwayPositionUpdate() = default;
};

// The performance initialisation entries (pages 2 and 43) that the
// performance computations take.
struct CduPerfInitEntries {
  float grossWeight = -99999.0f;         // thousands of lb; -99999 none
  int32_t costIndex = -999;              // -999 none
  int32_t cruiseAltitude = -10000;       // ft; -10000 none
  float isaDeviation = -99999.0f;        // deg C at the cruise altitude; -99999 none
  float fuel = -99999.0f;                // thousands of lb; -99999 none
  float zeroFuelWeight = -99999.0f;      // thousands of lb; -99999 none
  int32_t cruiseWind[2] = {-999, -999};  // deg, kt; -999 none
  float reserves = -99999.0f;            // thousands of lb; -99999 none
};

class PerfInitEntries {
 public:
  virtual CduPerfInitEntries Entries() const = 0;
  // Vertical guidance enters a cruise altitude of its own (a missed approach).
  virtual void SetVnavAltitude(int32_t altitude) { (void)altitude; }

 protected:
  ~PerfInitEntries() = default;
};

// The approach reference page's three flap speeds (kt, -999 none), which of
// them the pilot chose (3 chosen) and the wind correction added to it (kt),
// for the predictions of the approach.
struct CduApproachSpeeds {
  int32_t speeds[3] = {-999, -999, -999};
  uint8_t selected[3] = {};
  int32_t additive = 0;
  // The approach speed the pilot chose with its wind correction (kt, -999 none).
  int32_t entry = -999;
};

class ApproachSpeedSource {
 public:
  virtual CduApproachSpeeds ApproachSpeeds() const = 0;

 protected:
  ~ApproachSpeedSource() = default;
};

// What the descent page hands vertical guidance and the predictions: its
// active set's pair in force and economy pair (kt and Mach, -999 none), the
// speed mode (2 economy, 3 selected, 4 required time), the descent mode (1
// path, 2 speed), the executed early descent of its working set, and both
// sets' restrictions (the first the speed limit, the second the
// restriction; -999 and -10000 none).
struct CduDescentEntries {
  float shownCas = -999.0f, shownMach = -999.0f;
  float econCas = -999.0f, econMach = -999.0f;
  uint8_t speedMode = 2;
  uint8_t descentMode = 1;
  uint8_t descendNow = 0;
};

class DescentEntries : public PageSpeedSet {
 public:
  virtual CduDescentEntries Descent() const = 0;
  // Vertical guidance flies the descent on speed while the lateral check
  // fails (true), and gives the pilot's mode back once it passes (false).
  virtual void HoldSpeedDescent(bool hold) = 0;

 protected:
  ~DescentEntries() = default;
};

// The descent forecast winds: three rows of altitude (ft), direction (deg)
// and speed (kt), -10000 and -999 none, the latest entries (pending or
// executed).
struct CduForecastWinds {
  int32_t rows[3][3] = {{-10000, -999, -999}, {-10000, -999, -999}, {-10000, -999, -999}};
};

class ForecastWinds {
 public:
  virtual CduForecastWinds Forecast() const = 0;

 protected:
  ~ForecastWinds() = default;
};

// The speed limits page's active rows for the climb, the cruise and the
// descent: lower speed, lower Mach, upper speed, upper Mach (-999 none).
struct CduSpeedLimits {
  float rows[3][4] = {{-999, -999, -999, -999}, {-999, -999, -999, -999}, {-999, -999, -999, -999}};
};

class SpeedLimitsSource {
 public:
  virtual CduSpeedLimits Limits() const = 0;

 protected:
  ~SpeedLimitsSource() = default;
};

struct CduPageServices {
  const PendingChange* perfInitChange = nullptr;             // pages 2 and 43
  const PendingChange* takeoffChange = nullptr;              // pages 27 and 44
  const PendingChange* positionChange = nullptr;             // page 30
  const PendingChange* limitsChange = nullptr;               // page 34
  const PerformanceSelection* takeoffPerformance = nullptr;  // page 27
  const PerformanceSelection* limitPerformance = nullptr;    // page 31
  const RouteOffset* routeOffset = nullptr;                  // page 8: moves the FMC's published points
  const OffsetValue* offsetLamp = nullptr;                   // page 8's offset in force: lights lamp bit 8
  const NavDataDate* navDataDate = nullptr;                  // page 20
  PerfInitEntries* perfInitEntries = nullptr;                // pages 2 and 43
  CruiseAltitudeCopy* cruiseCopy = nullptr;                  // page 5
  CruiseAltitudeCopy* climbCopy = nullptr;                   // page 11
  PositionUpdate* positionUpdate = nullptr;                  // page 30
  const StepAltitudeSource* stepAltitude = nullptr;          // page 5
  const PageSpeedSet* climbSpeeds = nullptr;                 // page 11
  const PageSpeedSet* cruiseSpeeds = nullptr;                // page 5
  const ApproachSpeedSource* approachSpeeds = nullptr;       // page 4
  DescentEntries* descent = nullptr;                         // page 6
  const ForecastWinds* forecastWinds = nullptr;              // page 26
  const SpeedLimitsSource* speedLimits = nullptr;            // page 34
  RunwayPositionUpdate* runwayUpdate = nullptr;              // pages 27 and 44
  // The pages told when the predictions withdraw a target leg (climb,
  // cruise, descent, required time).
  LegTargetEntries* legTargets[kLegTargetPages] = {};

  // The values as their readers take them.
  bool Modified(const PendingChange* change) const { return change && change->Modified(); }
  float Performance(const PerformanceSelection* s) const {
    return s ? s->SelectedPerformance() : kPageNoPerformanceValue;
  }
  float RouteOffsetValue() const { return routeOffset ? routeOffset->Offset() : kPageNoOffset; }
  float OffsetLampValue() const { return offsetLamp ? offsetLamp->Offset() : kPageNoOffset; }
  CduPageDate SecondModeDate() const { return navDataDate ? navDataDate->SecondModeDate() : CduPageDate{}; }
  CduPerfInitEntries PerfInit() const {
    return perfInitEntries ? perfInitEntries->Entries() : CduPerfInitEntries{};
  }
  int32_t ActiveCruiseAltitude() const {
    return cruiseCopy ? cruiseCopy->ActiveCruiseAltitude() : kPageNoAltitude;
  }
  CduApproachSpeeds ApproachSpeeds() const {
    return approachSpeeds ? approachSpeeds->ApproachSpeeds() : CduApproachSpeeds{};
  }
  void SetVnavAltitude(int32_t altitude) const {
    if (perfInitEntries) perfInitEntries->SetVnavAltitude(altitude);
    TakeCruiseAltitude(altitude);
  }
  CduDescentEntries DescentValues() const { return descent ? descent->Descent() : CduDescentEntries{}; }
  CduForecastWinds Forecast() const { return forecastWinds ? forecastWinds->Forecast() : CduForecastWinds{}; }
  CduSpeedLimits Limits() const { return speedLimits ? speedLimits->Limits() : CduSpeedLimits{}; }
  uint8_t ClimbAltitudeState() const { return climbCopy ? climbCopy->CruiseAltitudeState() : 0; }
  uint8_t CruiseAltitudeState() const { return cruiseCopy ? cruiseCopy->CruiseAltitudeState() : 0; }
  int32_t ActiveStepAltitude() const {
    return stepAltitude ? stepAltitude->ActiveStepAltitude() : kPageNoAltitude;
  }
  bool TakePositionUpdate(double* lat, double* lon) const {
    return positionUpdate && positionUpdate->TakePositionUpdate(lat, lon);
  }
  bool TakeRunwayUpdate() const { return runwayUpdate && runwayUpdate->TakeRunwayUpdate(); }
  // Hands the altitude to the cruise and climb pages' copies.
  void TakeCruiseAltitude(int32_t altitude) const {
    for (CruiseAltitudeCopy* copy : {cruiseCopy, climbCopy})
      if (copy) copy->TakeCruiseAltitude(altitude);
  }
};
