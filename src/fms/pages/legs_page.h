#pragma once
// Page 7, the leg page: the legs of the route the route pages edit, five to
// a page, with course, distance and speed/altitude constraint. The pilot
// enters and deletes fixes and constraints, makes a direct-to or an
// intercept, holds at a fix or at the present position, and sets the
// navigation-performance limit. legs_page.cpp holds the page and its
// drawing, legs_fix_entry.cpp the fix entries and the edits behind them.
#include <cstdint>

#include "fms/cdu/cdu_texts.h"
#include "fms/cdu_page.h"
#include "fms/flight_plan.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/pages/nav_limit.h"
#include "fms/pages/page_key_table.h"
#include "fms/pages/route_lines_page.h"
#include "fms/route_edit.h"
#include "ndb/records.h"

class CSFMFMC;
class SMcdu;
struct CduPageState;
class CPAGE17;
constexpr int kLegsRows = 5;

// Tags of page 7.
constexpr int kLegsTagTitle = 221;
constexpr int kLegsTagRouteTitle1 = 500;
constexpr int kLegsTagRouteTitle2 = 501;
constexpr int kLegsTagPageNumber = 502;
constexpr int kLegsTagLine6LeftLabel = 530;
constexpr int kLegsTagLine6RightLabel = 531;
constexpr int kLegsTagLine6Left = 532;
constexpr int kLegsTagLine6Right = 533;

// Messages of page 7.
constexpr int kLegsMsgDelete = 10;
constexpr int kLegsMsgInvalid = 11;
constexpr int kLegsMsgNotFound = 14;
constexpr int kLegsMsgDeleteRefused = 16;
constexpr int kLegsMsgSelectActive = 45;
constexpr int kLegsMsgBelowActual = kNavLimitMsgBelowActual;
constexpr int kLegsMsgBlocksHoldLine = 24;  // while queued, hold-select shows no line 6

// The navigation-performance limit: defaults (NM), the highest entry, and the
// thresholds of the default rule.
constexpr float kNavLimitEnroute = 2.0f;
constexpr float kNavLimitTerminal = 1.0f;
constexpr float kNavLimitApproach = 0.5f;
constexpr float kNavLimitStart = 1.0f;
constexpr float kNavLimitHighAltitude = 18000.0f;   // ft: above, the en-route default
constexpr float kNavLimitApproachHeight = 2000.0f;  // ft above the ground: below, the approach default
constexpr float kNavLimitApproachDistance = 25.0f;  // NM to the first approach leg
constexpr uint8_t kNavLimitVariantEnroute = 2;
constexpr uint8_t kNavLimitVariantTerminal = 3;
constexpr uint8_t kNavLimitVariantApproach = 4;
constexpr uint8_t kNavLimitVariantEntered = 5;

// Constraint entries: speeds from the lowest to the highest (kt); the lowest
// is also what divides a copied altitude into a flight level.
constexpr float kLegsSpeedLowest = 100.0f;
constexpr float kLegsSpeedHighest = 399.0f;
constexpr float kLegsMachBelow = 1.0f;  // a speed below this is a Mach number
// The constraint added to a runway elevation for an instrument approach (ft).
constexpr float kLegsRunwayCrossingHeight = 50.0f;

// How often (s) the point of a hold at the present position moves to the
// aircraft while its route waits for EXEC.
constexpr float kLegsPositionRefreshPeriod = 8.0f;
// Above this speed (kt) a sequenced route re-shows the page.
constexpr float kLegsReshowSpeed = 50.0f;

// Texts and formats of the page.
// The end row's identifier; the identifier field leaves the constraint
// field room for a window with a speed (16 characters).
constexpr const char* kLegsEndText = "END";
// Boxes: a fix is wanted.
constexpr char kLegsGapText[] = {cdu::kBoxText, cdu::kBoxText, cdu::kBoxText,
                                 cdu::kBoxText, cdu::kBoxText, 0};
constexpr const char* kLegsGapLabel = "ROUTE DISCONTINUITY";
constexpr const char* kLegsHoldText = "HOLD";
constexpr const char* kLegsTurnText = "PROC TURN";
constexpr const char* kLegsPageFormat = "%d/%d";
constexpr const char* kLegsCourseFormat = "%03d'";
constexpr const char* kLegsArcFormat = "%.0f ARC %c";
constexpr const char* kLegsHeadingFormat = "%03d' HDG";
constexpr const char* kLegsTrackFormat = "%03d' TRK";
constexpr const char* kLegsShortDistanceFormat = "%.1fNM";
constexpr const char* kLegsDistanceFormat = "%dNM";
constexpr float kLegsShortDistance = 10.0f;  // NM: below, once rounded to tenths, one decimal
constexpr float kLegsDistanceRounding = 0.5f;
constexpr const char* kLegsDistanceFixedText = "";  // path types 12, 14, 15
constexpr const char* kLegsAngleFormat = "%.2f'";
constexpr const char* kLegsAngleFormatOld = "%.1f'";  // below program level 100
constexpr int kLegsAngleColumn = 16;
constexpr const char* kLegsNavLimitFormat = "%.2f/%.2fNM";
constexpr int kLegsNavTextWidth = 12;
constexpr const char* kLegsInterceptFormat = "%03d'";
constexpr const char* kLegsInterceptNone = "---'";
constexpr const char* kLegsStepText = "<CTR>";
constexpr const char* kLegsStepPrompt = "STEP>";
constexpr int kLegsStepColumn = 9;  // where the step marker stands on its row
constexpr const char* kLegsDataPrompt = "RTE DATA>";
constexpr const char* kLegsDataPromptOld = "RTE DATA>";  // the same prompt below program level 90
constexpr const char* kLegsActivatePrompt = "ACTIVATE>";
constexpr const char* kLegsDirectPrompt = "INTC CRS";
constexpr const char* kLegsAbeamPrompt = "ABEAM PTS>";
// Copied constraints: a flight level is the altitude over this.
constexpr float kLegsFlightLevelDivisor = 100.0f;
// The identifier of the present-position fix of a direct-to.
constexpr const char* kLegsPositionIdent = "PPOS";
// Hold-fix text: the fixed start the leg page recognises, then the identifier.
constexpr const char* kLegsHoldFixStart = "HOLD AT";
constexpr int kLegsHoldFixStartLength = 7;
constexpr const char* kLegsHoldFixFormat = "HOLD AT %s";
// Abeam points are kept between these distances (NM) from the aircraft, and
// at least the first from the direct-to fix.
constexpr float kLegsAbeamMin = 1.0f;
constexpr float kLegsAbeamMax = 200.0f;
// Results of the fix entry.
constexpr int kLegsDone = 0;
constexpr int kLegsRefused = 200;

class CPAGE07 : public CduPage {
 public:
  // Snapshot record (page_records.cpp).
  int Snap() override;
  CPAGE07();
  void HandleEvent(CduPageEvent event, const PageContext& c);

  // --- drawing ---
  void Draw(const PageContext& c, bool rows, FlightPlanLeg* first);
  void DrawCourseDistance(const PageContext& c, const FlightPlan* plan, const FlightPlanLeg* leg, int row,
                          int courseTag, int distanceTag);
  void DrawConstraints(const PageContext& c, bool rows, FlightPlanLeg* first);
  // One row of the constraint column: the leg's speed/altitude constraint
  // as the tag; variant 0 for an end leg or a discontinuity.
  void DrawConstraint(const PageContext& c, const FlightPlan* plan, const FlightPlanLeg* leg, int tag,
                      bool ninthEnd);
  void DrawStepMarker(const PageContext& c);
  int DeleteRow(const PageContext& c, FlightPlan* plan);
  bool ApproachIsNear(const PageContext& c, const FlightPlan* plan) const;

  // --- fix entry, direct-to and hold-at (legs_fix_entry.cpp) ---
  int EnterLeftLine(const PageContext& c, FlightPlan* plan);
  int EnterFix(const PageContext& c, FlightPlanLeg* leg, const char* entry, uint8_t entryKind);
  // An identifier, or null for the present position: 0 done, 1 refused.
  int MakeHoldAt(const PageContext& c, const char* ident);
  int PlaceHoldFix(const PageContext& c, FlightPlanLeg* leg);
  bool CopySkippedLegs(const PageContext& c, FlightPlan* source, FlightPlan* shown);
  bool MakeAbeamPoints(const PageContext& c, int route, FlightPlanLeg* target);
  bool RefreshPositionLeg(const PageContext& c, FlightPlan* plan);
  void PresentPosition(const PageContext& c, float* latitude, float* longitude) const;

  // --- the object's fields ---
  uint16_t identTags[kLegsRows];
  uint16_t distanceTags[kLegsRows];
  uint16_t courseTags[kLegsRows];
  uint16_t constraintTags[kLegsRows];
  uint8_t holdLineCopied = 0;
  uint8_t keepPageOnShow = 0;
  int32_t lastFccMode = 0;
  uint8_t abeamPrompt = 0;
  float navLimit = 0;         // NM
  float navActual = 0;        // NM, written by the position reference page
  float navLimitDefault = 0;  // NM
  uint8_t navLimitEntered = 0;
  uint8_t navLimitVariant = 0;
  NdbRecord presentPositionFix = {};
  static const PageKeyTable<CPAGE07> kLineKeys;

  // The navigation-performance limit as every page that shows it takes it
  // (nav_limit.h): the entry of the call's key, and DELETE (false, and
  // nothing changed, while no limit is entered).
  void NavLimitEntry(const PageContext& c);
  bool ClearNavLimit();

 private:
  // The route the call's CDU shows.
  FlightPlan* Shown(const PageContext& c) const;
  FlightPlanLeg* RowLeg(const PageContext& c, const FlightPlan* plan, int row) const;
  FlightPlanLeg* FirstLegOfPage(const PageContext& c) const;
  CPAGE17* HoldPage(const PageContext& c) const;
  bool StepEnabled(const PageContext& c) const;
  void Shown2(const PageContext& c);
  void Idle(const PageContext& c);
  // The line keys (kLineKeys).
  void SelectLeg(const PageContext& c, int key);
  void SelectLeftSix(const PageContext& c, int key);
  void SelectConstraint(const PageContext& c, int key);
  void SelectRightSix(const PageContext& c, int key);
  void EnterLegFix(const PageContext& c, int key);
  void EnterLeftSix(const PageContext& c, int key);
  void EnterConstraint(const PageContext& c, int key);
  void EnterRightSix(const PageContext& c, int key);
  void DeleteLine(const PageContext& c, int key);
  void DeleteLeftSix(const PageContext& c, int key);
  void EnterFixLine(const PageContext& c);
  bool DirectEntries(const PageContext& c) const;
  void ConstraintEntry(const PageContext& c, FlightPlan* plan);
  void CopyConstraint(const PageContext& c, FlightPlan* plan, int row);
  void ClearDirect(CduPageState* s) const;
  void PerFrame(const PageContext& c);
  void DrawLine6(const PageContext& c, FlightPlan* plan);
  // Route editing on the shown plan, its context leg the copied leg.
  CROUTEEDIT Edit(const PageContext& c) const;
  void Changed(const PageContext& c, FlightPlan* plan, bool recount) const;

  // The route-editing context of the event being handled.
  mutable RouteEditContext editContext_;
  int32_t stepCause_[2] = {};  // what last moved the step marker: 4 the step key, 5 a page key
  // What this page wrote itself on each CDU's screen: per row 1 the
  // discontinuity text, 2 a vertical angle; and the navigation-limit text.
  uint8_t labelText_[2][kLegsRows] = {};
  bool navTextShown_[2] = {};
  bool angleWritten_ = false;       // the last DrawCourseDistance wrote an angle
  float positionRefreshTimer_ = 0;  // s since a present-position hold last moved
};
