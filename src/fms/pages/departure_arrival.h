#pragma once
// CDEPARR: the departure/arrival support of the CDU pages. It decides which
// runways a procedure serves, fills the selection lists of the page state
// of the call's CDU (runways, SIDs, STARs, approaches and their
// transitions) and writes a chosen departure or arrival into a flight plan.
// One instance serves both CDUs; the page manager holds it (DepArr).
#include <cstddef>
#include <cstdint>

#include "exec/ref32.h"
#include "fms/cdu_page.h"
#include "fms/page_context.h"
#include "ndb/records.h"

class CSFMFMC;
struct CduPageState;
struct FlightPlan;
struct FlightPlanLeg;

// Transition names with a meaning of their own: one that serves every
// runway, and the common part of its procedure.
constexpr const char* kAllRunwaysName = "ALL";
constexpr const char* kCommonPartName = "COMMON";
// Entries a selection list shows (the list has room for one more).
constexpr int kDepArrListShown = 29;
// The runway-extension waypoint lies on the extended centre line, away from
// the threshold: the runway course turned by this angle, deg.
constexpr float kExtensionAngle = 180.0f;
constexpr char kExtensionLetter = 'X';  // replaces the name's second character
// BuildArrival's change kinds.
constexpr int kArrivalChangeRunway = 1;
constexpr int kArrivalChangeStar = 2;
constexpr int kArrivalChangeApproach = 4;
constexpr int kMsgRouteFull = 15;

#pragma pack(push, 1)
// The departure/arrival selection of the whole FMC (the departure/arrival
// pages edit it).
struct DepArrSelection {
  Ref32<NdbProcedure> sid;
  Ref32<NdbRunway> departureRunway;
  Ref32<NdbTransition> sidTransition;
  Ref32<NdbProcedure> star;
  Ref32<NdbRunway> arrivalRunway;  // a runway chosen without an approach
  Ref32<NdbTransition> starTransition;
  Ref32<NdbProcedure> approach;
  Ref32<NdbTransition> approachTransition;
};
#pragma pack(pop)

// The text the approach list sorts by while approachSortByName is set (the
// procedure page's display name), written into out.
using ApproachNameFn = void (*)(const NdbProcedure* approach, char* out, size_t size);

class CDEPARR : public CduPage {
 public:
  int Snap() override;
  // --- pure rules ---
  // Whether two runway designators name the same runway: with a side letter
  // ('L', 'R', 'C') on a, b must carry the same letter or 'B' (both) and the
  // two digits before it decide; without one the last two characters do.
  static bool MatchRunway(const char* a, const char* b);
  // The runway number of an approach name ("I23L" 23, "V05" 5; 0 for a name
  // shorter than two characters).
  static int ApproachRunwayNumber(const char* name);
  // Whether a transition name serves every runway / is a common part.
  static bool IsAllRunways(const char* name);
  // Sorts approaches by runway number, or by name (the display name when
  // given, else the approach's own name).
  static void SortApproaches(const NdbProcedure** list, int count, bool byName, ApproachNameFn displayName);
  static bool IsCommonPart(const char* name);

  // --- lists of the page state of the call's CDU ---
  bool ProcedureServesRunway(const PageContext& c, const NdbAirport* airport, const NdbProcedure* sid,
                             const char* runwayName);
  void ListDepartureRunways(const PageContext& c, const NdbAirport* airport, const NdbProcedure* sid);
  void ListArrivalRunways(const PageContext& c, const NdbAirport* airport, const NdbProcedure* star);
  void ListDepartures(const PageContext& c, const NdbAirport* airport, const NdbRunway* runway);
  // Runway or approach (its name as the designator), or neither.
  void ListArrivals(const PageContext& c, const NdbAirport* airport, const NdbRunway* runway,
                    const NdbProcedure* approach = nullptr);
  void ListApproaches(const PageContext& c, const NdbAirport* airport, const NdbRunway* runway);
  void ListSidTransitions(const PageContext& c, const NdbProcedure* sid);
  void ListStarTransitions(const PageContext& c, const NdbProcedure* star);
  void ListApproachTransitions(const PageContext& c, const NdbProcedure* approach);

  // --- plans ---
  void BuildDeparture(const PageContext& c, FlightPlan* plan, bool keepTransition);
  void BuildArrival(const PageContext& c, FlightPlan* plan, int changeKind);
  bool SetDepartureRunway(const PageContext& c, FlightPlan* plan, const NdbRunway* runway);
  bool SetExtensionPoint(const PageContext& c, FlightPlan* plan, float distance);  // NM
  void RemoveExtensionPoint(const PageContext& c, FlightPlan* plan);
  void UnlinkArrival(const PageContext& c, FlightPlan* plan);

  DepArrSelection selection = {};
  ApproachNameFn approachDisplayName = nullptr;  // set by the procedure page

 private:
  bool IsRoute(const PageContext& c, const FlightPlan* plan) const;
  void JoinDeparture(const PageContext& c, FlightPlan* plan, FlightPlanLeg* oldFirst);
  void JoinArrival(const PageContext& c, FlightPlan* plan, FlightPlanLeg* oldLast);
};

// The departure/arrival support of an FMC, or null.
CDEPARR* DepArr(CSFMFMC& fmc);
// The extension waypoint's name of a runway name: its second character 'X'.
void ExtensionName(const char* runwayName, char* out, size_t size);
// The true course (deg, 0-360) from the runway threshold to its extension
// waypoint: the runway's magnetic course turned by the extension angle, plus
// the variation there.
float ExtensionCourse(float runwayCourse, float magVar);
