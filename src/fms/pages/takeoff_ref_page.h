#pragma once
// Pages 27 and 44, the take-off reference page in its two layouts: page 44
// (below program level 65) takes the take-off outside air temperature and
// the assumed temperature itself, page 27 the take-off flaps; both take the
// three take-off speeds, show the take-off thrust line, the preflight status
// and the runway line, and offer a runway position update that waits for
// EXEC. One object for both CDUs and for page 32 (the second take-off
// page); it also holds the take-off values the thrust-limit pages share.
#include <cstdint>

#include "exec/ref32.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_services.h"
#include "fms/page_values.h"
#include "fms/pages/page_key_table.h"
#include "fms/pages/takeoff_data.h"

struct NdbRunway;

// Flap settings the page takes, deg.
constexpr int32_t kTakeoffFlapSettings[] = {1, 5, 10, 15, 25};
constexpr int32_t kTakeoffDefaultFlaps = 5;
constexpr int32_t kTakeoffNoFlaps = -1;
// Texts of the thrust line.
constexpr const char* kThrustLineRatingFormat = "%dK";
constexpr const char* kThrustLineReducedFormat = "%dK-A";  // with an assumed temperature
constexpr const char* kThrustLinePairFormat = "%.1f/%.1f";

// Tags.
constexpr int kTakeoffTagFlaps = 751;
constexpr int kTakeoffTagSpeeds[3] = {86, 88, 91};
constexpr int kTakeoffTagOatC = 85;
constexpr int kTakeoffTagOatF = 94;
constexpr int kTakeoffTagAssumedC = 443;
constexpr int kTakeoffTagAssumedF = 444;
constexpr int kTakeoffTagThrustRating = 494;
constexpr int kTakeoffTagThrustN1 = 495;
constexpr int kTakeoffTagTableInput = 739;
constexpr int kTakeoffTagTableMark = 632;
constexpr int kTakeoffTagTableResult = 631;
constexpr int kTakeoffTagPerfPrompt = 666;
constexpr int kTakeoffTagPositionPrompt = 668;
constexpr int kTakeoffTagRoutePrompt = 667;
constexpr int kTakeoffTagRunwayName = 634;
constexpr int kTakeoffTagRunwayPrompt = 635;
constexpr int kTakeoffTagRunwayLine = 469;
constexpr int kTakeoffTagRunwayLabel = 497;
constexpr int kTakeoffTagPreflight = 740;
constexpr int kTakeoffTagComputedMark = 746;
constexpr int kTakeoffTagComputed[3] = {747, 748, 749};
constexpr int kTakeoffTagGrossWeight = 169;
constexpr int kTakeoffTagWeight = 752;
constexpr int kTakeoffTagUpdatePrompt = 750;
// Messages.
constexpr int kTakeoffMsgInvalidEntry = 11;
constexpr int kTakeoffMsgInvalidDelete = 16;
constexpr int kTakeoffMsgVerifySpeeds = 41;
constexpr int kTakeoffMsgSpeedsDeleted = 43;

// The published take-off speeds stay this long after liftoff, s: VNAV's
// take-off speed is V2's until the acceleration height, which a climb with
// an engine out may take a minute and more to reach.
constexpr float kTakeoffLiftoffHold = 120.0f;
constexpr float kTakeoffTimerOff = -1.0f;
// Above this program level leaving the ground opens the climb page.
constexpr int kTakeoffClimbSwitchModel = 30;
// The runway offset, ft: an entry below the first is in hundreds of feet.
constexpr int32_t kRunwayOffsetHundreds = 100;
constexpr int32_t kRunwayOffsetMin = 100;
constexpr int32_t kRunwayOffsetMax = 3300;
// The runway value of the second entry mode: below the first, hundreds.
constexpr int32_t kRunwayValueHundreds = 1000;
constexpr int32_t kRunwayValueMin = 100;
constexpr int32_t kRunwayValueMax = 50000;
constexpr int32_t kRunwayNoValue = -1;
// Texts.
constexpr const char* kRunwayOffsetFormat = "%s/+%d";        // runway and offset, ft
constexpr const char* kRunwayOffsetMetreFormat = "%s/+%dM";  // with the units option, m
constexpr const char* kRunwayValueFormat = "%s/%d";
constexpr const char* kRunwayUpdateFormat = "%s UPDATE>";
constexpr const char* kComputedSpeedFormat = "%d>";  // a computed speed; the key copies it
constexpr const char* kTakeoffWeightFormat = "%.1f";
// With the fixed-text option (manual speeds), the update line is a text
// written on the screen (1-based place) instead of tag 750's prompt.
constexpr const char* kUpdatePendingText = "UPDATE PENDING";
constexpr int kUpdateTextColumn = 11;
constexpr int kUpdateTextRow = 13;
constexpr int kUpdateTextColour = 4;
constexpr int kUpdateTextWidth = 14;
constexpr float kTakeoffNoRunwayPosition = -999.0f;
// The height window's defaults, ft.
constexpr int32_t kWindowLowerDefault = 800;
constexpr int32_t kWindowUpperDefault = 3000;
// Entry states: 1 none or taken from elsewhere, 3 entered by the pilot.
constexpr uint8_t kTakeoffValueDefault = 1;
constexpr uint8_t kTakeoffValueEntered = 3;
// Preflight status: the page the status line leads to.
constexpr uint8_t kPreflightPosition = 1;
constexpr uint8_t kPreflightRoute = 4;
constexpr uint8_t kPreflightPerformance = 7;
constexpr uint8_t kPreflightDone = 8;
constexpr uint8_t kPreflightOat = 9;

// The standard temperature at the active route's origin with the
// performance initialisation's deviation, deg C.
double TakeoffOriginTemperature(const PageContext& c);
// The preflight status line of pages 27, 44 and 32: its variant, and the
// page its line key opens.
uint8_t PreflightStatusVariant(uint8_t status);
void ShowPreflightPage(SMcdu& cdu, uint8_t status);

class CPAGE27 : public CTAKEOFFDATA, public PendingChange, public RunwayPositionUpdate {
 public:
  void HandleEvent(CduPageEvent event, const PageContext& c);
  bool Modified() const override { return modificationFlag != 0; }
  bool TakeRunwayUpdate() override;
  int Snap() override;                             // takeoff_snapshot.cpp
  static const PageKeyTable<CPAGE27> kLineKeys;    // page 27
  static const PageKeyTable<CPAGE27> kLineKeys44;  // page 44
  static constexpr PageKeyTable<CPAGE27> Keys(const PageKeyPlan& plan,
                                              const LineKeyHandlers<CPAGE27> (&left)[3],
                                              const LineKeyHandlers<CPAGE27>& right4);

  int32_t flaps = kTakeoffDefaultFlaps;  // deg; -1 none
  // The assumed temperature of page 44, both units; -99999 none.
  int32_t assumedF = kTakeoffNoTemperature;
  int32_t assumedC = kTakeoffNoTemperature;
  uint8_t assumedState = 0;  // 0 none, 1 entered, 2 refused while the older stays
  int32_t previousAssumedC = kTakeoffNoTemperature;
  uint8_t modificationFlag = 0;       // a runway position update waits for EXEC
  uint8_t positionUpdateRequest = 0;  // 2 at EXEC, counting down; the position computations take it

  int32_t drawnSpeeds[3] = {-1, -1, -1};  // the speeds as last drawn
  float liftoffTimer = kTakeoffTimerOff;  // s
  uint8_t previousOnGround = 0;
  uint8_t previousOnGroundShown = 0;  // for the switch to the climb page
  uint8_t speedsNotice = 0;           // EXEC posts message 41
  uint8_t speedsPending = 0;          // the computed data changed under computed speeds
  // Preflight codes, 0 when satisfied.
  uint8_t positionCode = 0, performanceCode = 0, routeCode = 0, runwayCode = 0;
  uint8_t preflightComplete = 0;
  uint8_t preflightStatus = kPreflightDone;
  Ref32<NdbRunway> rememberedRunway;
  uint8_t computedToggle = 0;       // shows the computed speeds column
  float takeoffWeight = -99999.0f;  // thousands of lb
  uint8_t weightState = kTakeoffValueDefault;
  float tableInput = -999.0f;
  uint8_t tableInputState = kTakeoffValueDefault;
  float tableResult = -999.0f;
  int32_t runwayOffset = 0;  // ft
  int32_t runwayValue = kRunwayNoValue;
  int32_t publishedSpeeds[3] = {kTakeoffNoSpeed, kTakeoffNoSpeed, kTakeoffNoSpeed};  // second, first, third
  // Restored: the published speeds are taken back from the restored FMC
  // block (its record holds them, this one does not) before they are
  // published again.
  bool publishedFromBlock = false;
  double originTemperature = 0;  // deg C, the standard temperature the last assumed temperature was above
  // The FMC's performance entries (the derate selection lives there), wired
  // by the page table for the snapshot record.
  FmcPerformanceEntries* entries = nullptr;

  // Page 32's values (the second take-off page works on this object).
  float windDirection = -999.0f, windSpeed = -999.0f;  // deg, kt
  float slope = -999.0f;                               // %, magnitude
  uint8_t slopeDown = 0;
  uint8_t slopeState = kTakeoffValueDefault;
  float runwayHeading = -999.0f;  // deg
  uint8_t headingState = kTakeoffValueDefault;
  uint8_t runwayCondition = 0;  // 0 dry, 1 wet, 2 contaminated
  float height = 1500.0f;       // ft
  uint8_t heightState = kTakeoffValueDefault;
  uint8_t windowToggle = 0;
  int32_t lowerHeight = kWindowLowerDefault, upperHeight = kWindowUpperDefault;  // ft
  uint8_t lowerState = kTakeoffValueDefault, upperState = kTakeoffValueDefault;
  uint8_t windowOffered = 0, windowKept = 1;

  bool ComputedMode(const PageContext& c) const;
  // An assumed temperature alone ("45", "45C", "113F"): above the standard
  // temperature at the origin and within the one range; a refused one
  // posts INVALID ENTRY and changes nothing.
  bool TakeAssumed(const PageContext& c, const char* entry);
  // Discards the speeds; with the option, message 43 on both CDUs.
  void DiscardWithMessage(const PageContext& c);

  // The thrust line (tags A and B), shared with page 32.
  static void ShowThrustLine(const PageContext& c, int tagA, int tagB);

 private:
  void Initialise(const PageContext& c);
  void PerFrame(const PageContext& c);
  void Draw(const PageContext& c);
  void DrawSpeeds(const PageContext& c, bool computed);
  void DrawRunwayLine(const PageContext& c, bool computed);
  void UpdatePreflight(const PageContext& c);
  void OatFromAirData(const PageContext& c);
  void Exec(const PageContext& c);
  void SelectPosition(const PageContext& c, int key);
  void SelectPerformance(const PageContext& c, int key);
  void SelectStatus(const PageContext& c, int key);
  void SelectSpeed(const PageContext& c, int key);
  void SelectRoute(const PageContext& c, int key);
  void SelectRunway(const PageContext& c, int key);
  void SelectToggle(const PageContext& c, int key);
  void EnterTableInput(const PageContext& c, int key);
  void EnterWeight(const PageContext& c, int key);
  void EnterRunway(const PageContext& c, int key);
  void DeleteWeight(const PageContext& c, int key);
  void DeleteRunway(const PageContext& c, int key);
  void WithdrawVerify(const PageContext& c);
  void EnterFlaps(const PageContext& c, int key);
  void EnterSpeed(const PageContext& c, int key);
  void EnterOat(const PageContext& c, int key);
  void EnterAssumed(const PageContext& c, int key);
  void DeleteFlaps(const PageContext& c, int key);
  void DeleteOat(const PageContext& c, int key);
  void DeleteAssumed(const PageContext& c, int key);
  void DeleteSpeed(const PageContext& c, int key);
  void SetOat(const PageContext& c, int32_t celsius, int32_t fahrenheit, char unit);
};
