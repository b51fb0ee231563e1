#pragma once
// The hold page object (page 17) and the routines that set a hold up: a new
// hold leg takes its pattern from the navigation database or the defaults,
// and the page loads its values from the leg and stores them back. The leg
// page's hold-at operations make hold legs and call these; the page's own
// handler and drawing come with the hold page.
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/flight_plan.h"
#include "ndb/records.h"

class CSFMFMC;

constexpr int kHoldPage = 17;

// Sectors of an inbound course: codes 0-7 and their texts.
constexpr int kHoldSectorCount = 8;
constexpr const char* kHoldSectorTexts[kHoldSectorCount] = {"S", "SW", "W", "NW", "N", "NE", "E", "SE"};
// The rising bounds b1-b7 of the sector codes 4, 5, 6, 7, 0, 1, 2 (deg), then
// the top stretch t1 < t2 that is sector 4 again.
constexpr float kHoldSectorBounds[7] = {22.5f, 67.5f, 112.5f, 157.5f, 202.5f, 247.5f, 292.5f};
constexpr float kHoldSectorTopLow = 337.5f;
constexpr float kHoldSectorTopHigh = 360.0f;
// A radial is the inbound course plus this, and back again (deg).
constexpr float kHoldRadialConstant = 180.0f;
// Leg time of a default hold (min, stored negative) and the altitude above
// which the longer one applies (ft).
constexpr float kHoldDefaultLegTime = -1.0f;
constexpr float kHoldHighLegTime = -1.5f;
constexpr float kHoldHighAltitude = 14000.0f;
// Speed that turns a leg length into a time and back when the hold is not next (kt).
constexpr float kHoldConversionSpeed = 210.0f;
// Recompute counter of the exit time: a load past this recomputes it.
constexpr int kHoldRecalcEvery = 20;

// Parts of a default hold.
constexpr int kHoldDefaultCourseTurn = 1;
constexpr int kHoldDefaultLength = 2;
constexpr int kHoldDefaultBoth = 3;

// Hold exit states.
constexpr uint8_t kHoldNoExit = 0;
constexpr uint8_t kHoldExitArmed = 2;
constexpr uint8_t kHoldExitRequested = 3;
constexpr uint8_t kHoldExitAvailable = 4;

class CPAGE17 : public CduPage {
 public:
  // A hold leg takes the database pattern: turn, inbound course, leg length.
  static void HoldFromDatabase(FlightPlanLeg* leg, const NdbHold* pattern);
  // Default values of a hold leg: parts 1 course and turn, 2 length, 3 both.
  void DefaultHold(CSFMFMC& fmc, const FlightPlan* plan, FlightPlanLeg* leg, int parts) const;
  // The page's values from a hold leg of the plan.
  void LoadHold(CSFMFMC& fmc, const FlightPlan* plan, FlightPlanLeg* leg);
  // The page's values into the hold leg; the route becomes modified.
  void StoreHold(CSFMFMC& fmc, FlightPlan* plan);
  // Sector code 0-7 of a course.
  static uint8_t CourseSector(float course);

  FlightPlanLeg* holdLeg = nullptr;  // the hold shown
  uint8_t sector = 0;
  float radial = kFplNone999;         // deg
  float courseToHold = kFplNone999;   // deg, from the present position
  float distanceToHold = kFplNone1;   // NM
  float exitTime = kFplNone1;         // s of the day
  float inboundCourse = kFplNone999;  // deg
  uint8_t turnDirection = 'R';        // 'L' or 'R'
  float legTime = 0;                  // min
  uint8_t legLengthKind = 0;          // 1 time entered, 2 distance entered
  float legDistance = 0;              // NM
  uint8_t entrySector = 4;            // 1-3, 4 none
  int32_t efcTime = -1;               // s of the day, -1 or 0 none
  uint8_t holdIndex = 1;
  uint8_t holdCount = 0;
  uint8_t exitState = kHoldNoExit;
  uint8_t holdAtPositionPending = 0;     // a present-position hold waits for EXEC or erase
  float holdSpeed = kFplNone999;         // kt
  float pendingHoldSpeed = kFplNone999;  // kt
  uint8_t holdExitArmed = 0;
  int32_t holdRecalcCounter = kHoldRecalcEvery;
};
