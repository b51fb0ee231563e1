#pragma once
// The route pages: page 8 (route page 1: origin, destination, runway,
// company route, flight number, activation) and page 9 (route pages 2 and
// up: the route lines). Page 8 also owns the route life cycle the other
// pages rely on: activation, EXEC and erase of the two routes and the route
// offset bookkeeping. The texts and values these pages decide are here, once
// (docs/cdu-pages.md).
#include <cstddef>
#include <cstdint>

#include "exec/ref32.h"
#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "fms/page_events.h"
#include "fms/page_ids.h"
#include "fms/pages/page_key_table.h"
#include "fms/route_edit.h"
#include "ndb/records.h"

class CSFMFMC;
class SMcdu;
struct CduPageState;

// Tags of page 8.
constexpr int kRouteTagStatus = 435;
constexpr int kRouteTagTitle = 436;
constexpr int kRouteTagPageNumber = 437;
constexpr int kRouteTagOrigin = 432;
constexpr int kRouteTagDestination = 434;
constexpr int kRouteTagRunway = 438;
constexpr int kRouteTagFlightNumber = 820;
constexpr int kRouteTagRouteName = 433;
constexpr int kRouteTagOptionA = 1045;
constexpr int kRouteTagModelA = 1039;
constexpr int kRouteTagModelB = 538;
constexpr int kRouteTagLeftPrompt = 440;
constexpr int kRouteTagRightPrompt = 442;
constexpr int kRouteTagReverse = 458;  // the reversal prompt of route files, on the line of 5R
// Tags of page 9: the title pair, the page number, the prompts and the
// first tag of each column (one per display line).
constexpr int kLinesTagStatus = 445;
constexpr int kLinesTagTitle = 446;
constexpr int kLinesTagPageNumber = 447;
constexpr int kLinesTagLeftPrompt = 463;
constexpr int kLinesTagRightPrompt = 464;
constexpr int kLinesTagFooter = 465;
constexpr int kRouteLineMarkerTags[5] = {448, 459, 460, 461, 462};
constexpr int kRouteLineViaTags[5] = {449, 450, 451, 452, 453};
constexpr int kRouteLineFixTags[5] = {454, 455, 456, 457, 458};
constexpr int kRouteDisplayLines = 5;

// Messages.
constexpr int kRouteMsgDelete = 10;
constexpr int kRouteMsgInvalidEntry = 11;
constexpr int kRouteMsgNotInDatabase = 14;
constexpr int kRouteMsgInvalidDelete = 16;
constexpr int kRouteMsgRunwayNotForSid = 22;
constexpr int kRouteMsgOffsetEnds = 26;
constexpr int kRouteMsgDuplicateName = 52;  // a saved route has the name
constexpr int kRouteMsgReferenceAirport = 53;
constexpr int kRouteMsgNotLoaded = 60;  // a company route that cannot be built

// Texts and values of the route pages.
constexpr const char* kRoutePageNumberFormat = "%d/%d";  // tags 437 and 447
constexpr const char* kRunwayPrefix = "RW";              // a runway entry's name starts with it
// The pilot airport a route entered in the air without an origin starts
// from, at the aircraft's position.
constexpr const char* kAirborneOriginName = "PPOS";
constexpr const char* kRouteActivatePrompt = "ACTIVATE>";
constexpr const char* kRoutePerfInitPrompt = "PERF INIT>";
constexpr const char* kRouteTakeoffPrompt = "TAKEOFF>";
constexpr const char* kRouteOffsetPrompt = "OFFSET>";
constexpr const char* kDirectViaText = "DIRECT";  // via of a direct leg (7 bytes with the terminator)
constexpr const char* kApproachTransitionText = "APP TRANS";  // via kind 4
constexpr const char* kMissedApproachText = "MISSED";         // via kind 5
constexpr const char* kProcedureJoinFormat = "%s.%s";         // procedure and transition names
constexpr const char* kHoldFixText = "HOLD";                  // fix column of a holding leg of path type 9
constexpr const char* kOffsetLeftText = "L";
constexpr const char* kOffsetRightText = "R";
constexpr const char* kOffsetFormat = "%s%.0f";  // side text, magnitude (NM)
// Punctuation an identification text may not hold.
constexpr const char* kFlightNumberPunctuation = "./-+*,:;'\"()[]";
// Message 60: the element a company route stops at, when it is known.
constexpr const char* kRouteNotLoadedFormat = "ROUTE FAILS AT %s";
constexpr const char* kRouteNotLoadedText = "ROUTE NOT LOADED";  // as in the page list
// The offset-end alert: below this speed the alert counts with 210 kt, and
// posts when the leg's distance (NM) is above the lower bound and below the
// speed times the factor.
constexpr float kOffsetAlertSpeedFloor = 100.0f;    // kt
constexpr float kOffsetAlertSlowSpeed = 210.0f;     // kt
constexpr float kOffsetAlertMinDistance = 0.5f;     // NM
constexpr float kOffsetAlertFactor = 2.0f / 60.0f;  // NM per kt: two minutes ahead
// The largest course change (deg) after which a leg still continues its predecessor.
constexpr float kCourseContinuesTolerance = 3.0f;

// Pages the prompts open.

// The runway name of a runway entry: an 'R' entry loses its first two
// characters, a number below 10 without its leading zero gets one, and the
// prefix goes in front ("7L", "07L" and "RW7L" all give "RW07L"). False when
// nothing of a runway is left.
bool RunwayEntryName(const char* entry, char* out, size_t size);
// Whether the text holds punctuation (an identification text may not).
bool HasPunctuation(const char* text);
// Route pages of a route: route page 1 is page 8; models below 100 show two
// lines there.
int RoutePageCount(int routeLines, int modelNumber);

class CPAGE08 : public CduPage, public RouteOffset {
 public:
  // Snapshot record (page_records.cpp).
  int Snap() override;
  void HandleEvent(CduPageEvent event, const PageContext& c);
  bool CourseContinues(const CSFMFMC& fmc, const FlightPlanLeg& leg) const override;
  float Offset() const override { return offsetActive; }

  void DrawRoutePage(const PageContext& c);
  void DrawRouteTitle(const PageContext& c, int statusTag, int titleTag);
  void DrawRoutePrompts(const PageContext& c, int leftTag, int rightTag);
  void Activate(const PageContext& c);
  // The route the other way round: without its procedures, holds, entered
  // values and offset, and without a name; waits for EXEC.
  void ReverseRoute(const PageContext& c);
  // R6 of pages 8 and 9.
  void RightSixKey(const PageContext& c);
  // The route the call's CDU shows (plan 1 or 2), and its index.
  FlightPlan* Route(const PageContext& c) const;
  int RouteIndex(const PageContext& c) const;
  // A change on the route pages: an active route becomes modified.
  void Modified(FlightPlan* plan) const;

  uint8_t offsetAlertPosted = 0;
  uint8_t routeFileState = 0;
  char routeFileName[11] = {};
  // The route offset (NM, its sign the side; -999 none) and whether the
  // route allows one.
  float offsetModified = kPageNoOffset;
  float offsetActive = kPageNoOffset;
  float offsetExecuted = kPageNoOffset;
  uint8_t offsetPossible = 0;
  // The identification text, shared by the routes (each plan's route name
  // is the plan manager's).
  char flightNumber[9] = {};
  // The route shown can be activated (read by the route and leg pages).
  uint8_t routeActivatable = 0;
  static const PageKeyTable<CPAGE08> kLineKeys;

 private:
  void Initialise(const PageContext& c);
  void Shown(const PageContext& c);
  void Exec(const PageContext& c);
  void Erase(const PageContext& c);
  void Left(const PageContext& c);
  void PerFrame(const PageContext& c);
  // The line keys (kLineKeys); an entry comes in the key event.
  void EnterOrigin(const PageContext& c, int key);
  void EnterDestination(const PageContext& c, int key);
  void EnterRunway(const PageContext& c, int key);
  void EnterFlightNumber(const PageContext& c, int key);
  void EnterRouteName(const PageContext& c, int key);
  // Builds the route from a company route or a saved route and names it.
  bool LoadRoute(const PageContext& c, const CROUTEEDIT::RouteParts& parts, const char* name, bool chosen);
  // The saving dialogue of 2L and 5L (route files fitted).
  void NameRouteFile(const PageContext& c, const char* entry);
  void SaveKey(const PageContext& c);
  void EnterRouteLine(const PageContext& c, int key);
  void CopyRoute(const PageContext& c, int key);
  void SelectLeftSix(const PageContext& c, int key);
  void CopyLine(const PageContext& c, int key);
  // 5R: the route line's copy, or with route files the reversal.
  void SelectRightFive(const PageContext& c, int key);
  void SelectRightSix(const PageContext& c, int key);
  void Delete(const PageContext& c, int key);
  // The pilot airport at the head of a route entered in the air without an
  // origin, or null.
  const NdbRecord* AirborneOrigin(const PageContext& c, const FlightPlan* plan) const;
  bool HasOrigin(const PageContext& c, const FlightPlan* plan) const;
};

// The route page object of an FMC, or null.
CPAGE08* RoutePage(CSFMFMC& fmc);
