#pragma once
// Page 17, the hold page: the holds of the route the route pages edit, one
// at a time, with their fix, inbound course and turn, leg time or distance,
// speed/altitude, expect-further-clearance time and the time the hold can
// be left; erase, a new hold and the hold exit. hold_setup.cpp holds the
// routines that set a hold up (the leg page's hold-at operations call them:
// a new hold leg takes its pattern from the navigation database or the
// defaults, and the page loads its values from the leg and stores them
// back); hold_page.cpp the handler and the drawing. The values this page
// decides are here, once (docs/cdu-pages.md).
#include <cstdint>

#include "fms/cdu_page.h"
#include "fms/flight_plan.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/page_values.h"
#include "fms/pages/page_key_table.h"
#include "ndb/records.h"

class CSFMFMC;

// Sectors of an inbound course: codes 0-7, and the texts of the quadrant
// the hold lies in, the other side of the fix (code 7, an inbound course
// to the south-east, is a hold in the north-west quadrant).
constexpr int kHoldSectorCount = 8;
constexpr const char* kHoldSectorTexts[kHoldSectorCount] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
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
// The exit time: no value, the lowest ground speed it counts with (kt), and
// the constant that turns a turn radius into the length of the hold's two
// half-circle turns (2 x radius x this).
constexpr float kHoldNoExitTime = -1.0f;
constexpr float kHoldExitSlowest = 180.0f;
// Inbound courses and radials lie from 0 below this (the course parser's
// bound); the radial parser also takes the bound itself.
constexpr int kHoldCourseBound = 360;
// Hold speeds below program level 90: three digits from the leg page's
// lowest constraint speed up to, not including, this (kt).
constexpr int kHoldSpeedBelow = 400;
// The holding speed is shown rounded to this step (kt).
constexpr float kHoldSpeedStep = 1.0f;

// Tags of page 17.
constexpr int kHoldTagModel = 680;
constexpr int kHoldTagRouteState = 96;
constexpr int kHoldTagRouteStatus = 161;
constexpr int kHoldTagNumber = 330;
constexpr int kHoldTagFix = 322;
constexpr int kHoldTagSpeedAltitude = 331;
constexpr int kHoldTagTurnOrRadial = 323;
constexpr int kHoldTagExitTime = 321;
constexpr int kHoldTagInbound = 325;
constexpr int kHoldTagExpectTime = 320;
constexpr int kHoldTagLegTime = 315;
constexpr int kHoldTagLegDistance = 316;
constexpr int kHoldTagFuelTime = 318;  // s the fuel above the reserves lasts, shown as hours and minutes
constexpr float kHoldSecondsPerHour = 3600.0f;
constexpr int kHoldTagHoldingSpeed = 317;
constexpr int kHoldTagErasePrompt = 327;
constexpr int kHoldTagExitPrompt = 328;

// Messages.
constexpr int kHoldMsgDelete = 10;
constexpr int kHoldMsgInvalidEntry = 11;
constexpr int kHoldMsgInvalidDelete = 16;

// Leg flag bits of what the pilot entered on this page.
constexpr uint32_t kHoldFlagSpeed = 0x8;
constexpr uint32_t kHoldFlagAltitude = 0x10;
constexpr uint32_t kHoldFlagSector = 0x40;
constexpr uint32_t kHoldFlagRadial = 0x80;
constexpr uint32_t kHoldFlagInbound = 0x100;
constexpr uint32_t kHoldFlagTurn = 0x200;
constexpr uint32_t kHoldFlagExpectTime = 0x400;
constexpr uint32_t kHoldFlagLegTime = 0x800;
constexpr uint32_t kHoldFlagLegDistance = 0x1000;
constexpr uint32_t kHoldFlagHoldSpeed = 1u << 21;

// Texts and formats of the page.
constexpr const char* kHoldNumberFormat = "%d/%d";       // tag 330
constexpr const char* kHoldTimeFormat = "%02d%02d.%dZ";  // tags 320, 321: hours, minutes, tenths
constexpr const char* kHoldRadialFormat = "%03d";
constexpr const char* kHoldNoSectorText = "--";
constexpr const char* kHoldNoRadialText = "---";
constexpr const char* kHoldCourseFormat = "%03d'";
constexpr const char* kHoldLeftTurnText = "LEFT";
constexpr const char* kHoldRightTurnText = "RIGHT";
constexpr const char* kHoldLegTimeFormat = "%.1f";       // min, at column 1 of its row
constexpr const char* kHoldLegTimeUnit = "MIN";          // at column 4
constexpr const char* kHoldLegDistanceFormat = "%4.1f";  // NM, at column 1 of its row
constexpr const char* kHoldLegDistanceUnit = "NM";       // at column 5
constexpr const char* kHoldSpeedFormat = "%dKT";
constexpr const char* kHoldNoConstraintText = "---/-----";  // tag 331 variant 2
// Screen rows (1-based) and columns of the texts the page writes itself.
constexpr int kHoldRadialRow = 5;
constexpr int kHoldSectorColumn = 1;
constexpr int kHoldRadialColumn = 4;
constexpr int kHoldLegTimeRow = 9;
constexpr int kHoldLegDistanceRow = 11;
constexpr int kHoldValueColumn = 1;
constexpr int kHoldTimeUnitColumn = 4;
constexpr int kHoldDistanceUnitColumn = 5;
constexpr int kHoldWrittenWidth = 7;  // cells a written line takes
constexpr int kHoldTextColour = 4;
constexpr int kHoldActiveColour = 3;

// Parts of a default hold.
constexpr int kHoldDefaultCourseTurn = 1;
constexpr int kHoldDefaultLength = 2;
constexpr int kHoldDefaultBoth = 3;

class CPAGE17 : public CduPage {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  void Draw(const PageContext& c);
  // Time of day (s) at which the hold can be left, or kHoldNoExitTime.
  float ExitTime(const CSFMFMC& fmc, const FlightPlan* plan, const FlightPlanLeg* leg) const;
  // "270R", "270", "L": a course below the bound and/or a turn letter.
  static bool ParseInboundTurn(const char* text, float* course, char* turn);
  // "NW/315", "E315", "/180", "090": a radial up to the bound, and whether
  // a sector came with it.
  static bool ParseQuadrantRadial(const char* text, float* radial, bool* sectorGiven);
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
  int Snap() override;

  FmcHoldValues* values = nullptr;   // the exit state and speed guidance reads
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
  uint8_t holdAtPositionPending = 0;     // a present-position hold waits for EXEC or erase
  float pendingHoldSpeed = kFplNone999;  // kt
  int32_t holdRecalcCounter = kHoldRecalcEvery;
  uint8_t holdCountSeen = 0;
  static const PageKeyTable<CPAGE17> kLineKeys;

 private:
  // The route the call's CDU edits (plan 1 or 2) and the active route.
  FlightPlan* Shown(const PageContext& c) const;
  FlightPlan* Active(const PageContext& c) const;
  // holdLeg when it is still a hold of the plan, else null.
  FlightPlanLeg* ValidHold(const PageContext& c, const FlightPlan* plan) const;
  bool HoldIsActive(const PageContext& c, const FlightPlan* plan) const;
  void ExitStateFromRoute(const PageContext& c);
  void Shown2(const PageContext& c);
  void Idle(const PageContext& c);
  void PageKey(const PageContext& c);
  // A change to the route shown: an active route becomes modified.
  static void Changed(FlightPlan* plan);
  // The line keys (kLineKeys).
  void EraseOrNewHold(const PageContext& c, int key);
  void ExitHold(const PageContext& c, int key);
  void EnterRadialOrTurn(const PageContext& c, int key);
  void EnterInbound(const PageContext& c, int key);
  void EnterLegLength(const PageContext& c, uint8_t kind);  // 1 time, 2 distance
  void EnterLegTime(const PageContext& c, int key);
  void EnterLegDistance(const PageContext& c, int key);
  void EnterSpeedAltitude(const PageContext& c, int key);
  void EnterExpectTime(const PageContext& c, int key);
  void DeleteInbound(const PageContext& c, int key);
  void DeleteLength(const PageContext& c, int key);
  void DeleteSpeedAltitude(const PageContext& c, int key);
  void DeleteExpectTime(const PageContext& c, int key);
  void DrawSpeedAltitude(const PageContext& c, const FlightPlanLeg* leg, bool active);
  void DrawRadial(const PageContext& c, const FlightPlan* plan, const FlightPlanLeg* leg);
  void DrawInbound(const PageContext& c, const FlightPlanLeg* leg, bool active);
  void DrawLength(const PageContext& c, const FlightPlanLeg* leg, bool active, bool distance);
};
