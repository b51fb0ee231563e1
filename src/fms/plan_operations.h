#pragma once
// PlanOperations: what is done to and read from the FMC's plans as lists of
// legs of the pool with fixes: setting plans up and copying them, walks and
// searches, route lines and segments, fixes on airways and transitions,
// leg-list editing, departures and arrivals, procedure insertion, and the
// references of legs to their fixes, vias and procedure legs (database
// records, pilot waypoints, the present-position fix). It also says which
// pilot waypoints the plans use.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fms/leg_pool.h"
#include "fms/pilot_waypoints.h"

// The FMC's four plans and the references that give them their roles.
struct FlightPlanSet {
  FlightPlan plans[kFplPlanCount];
  Ref32<FlightPlan> planRefs[kFplPlanCount];  // reference k names plan k
  Ref32<FlightPlanLeg> legPool;               // first pool slot; null when the pool failed
};

// The flag characters of a procedure leg the plan reads.
constexpr size_t kProcFlagMarked = 1;  // 'Y': legFlags bit 0
constexpr size_t kProcFlagMissed = 2;  // 'M': first leg of the missed approach
constexpr size_t kProcFlagRunway = 3;  // 'F': the leg FindRunwayFlagLeg finds

// The fix reference of the present-position fix (positionFix).
constexpr uint32_t kPositionFixRef = 0xFFFFFFFFu;

// A route name: 10 characters and the terminator.
constexpr size_t kFplRouteNameSize = 11;

class PlanOperations : public LegPool, public PilotWaypoints {
 public:
  FlightPlanSet* plans = nullptr;  // the FMC's plans (saved as plan 0)
  // The FMC's ground flag input: while it is set a discontinuity right after
  // the head survives tidying. Null reads as clear.
  const uint8_t* groundFlag = nullptr;
  // The present-position fix ('@') a head leg refers to after a direct-to,
  // held by the leg page; null without the pages.
  const NdbRecord* positionFix = nullptr;
  // A plan being built beside the FMC's four (a company route before it
  // takes its plan's place): the pilot waypoints its legs use are kept.
  const FlightPlan* buildingPlan = nullptr;
  // The route name of each of the FMC's plans, by plan index. The plan
  // record has no room for it, so it is kept here: setting a plan up clears
  // it and every whole-plan copy carries it with the legs.
  char routeNames[kFplPlanCount][kFplRouteNameSize] = {};

  int InitTerm(int kind, double dt, FlightPlanSet* fmcPlans);

  // --- whole plans ---
  void InitPlanRecord(FlightPlan* plan);
  // The route name of one of the FMC's plans ("" for any other plan).
  const char* RouteName(const FlightPlan* plan) const;
  void SetRouteName(const FlightPlan* plan, const char* name);
  void InitPlan(FlightPlan* plan);
  void ResetLegList(FlightPlan* plan);
  // The three copies change nothing and return false for a null argument or
  // when the pool cannot hold the whole result (callers post message 15).
  bool CopyPlan(const FlightPlan* source, FlightPlan* dest);
  bool ReverseRoute(const FlightPlan* source, FlightPlan* dest);
  bool AppendRoute(const FlightPlan* source, FlightPlan* dest, FlightPlanLeg* before);
  void ResetPredictions(FlightPlan* plan);
  void ResetPlanResults(FlightPlan* plan);
  void ClearLegFlags(FlightPlan* plan);
  void ClearLegTargets(FlightPlan* plan);
  void ClearLegMarks(FlightPlan* plan);
  void CountLegPredictions(FlightPlan* plan);
  void CopyLegPredictions(FlightPlan* dest, const FlightPlan* source);
  int PredictionIndexOfLeg(const FlightPlan* plan, const FlightPlanLeg* leg, int offset) const;
  // Points made along source are moved onto dest's legs, each onto the leg
  // at the same place, when the two plans hold the same legs (kind, fix and
  // procedure leg) in the same order; false, the points unchanged, when they
  // differ or a point names a leg source does not hold.
  bool MapPointLegs(const FlightPlan* source, const FlightPlan* dest, PlanPredictionEntry* points,
                    size_t count) const;

  // --- walks and searches ---
  FlightPlanLeg* NthLeg(const FlightPlan* plan, int n) const;
  FlightPlanLeg* NthLegRaw(const FlightPlan* plan, int n) const { return NthLeg(plan, n); }
  FlightPlanLeg* FindEndLeg(const FlightPlan* plan) const;
  uint16_t LegIndex(const FlightPlan* plan, const FlightPlanLeg* leg) const;
  uint16_t LegIndexRaw(const FlightPlan* plan, const FlightPlanLeg* leg) const { return LegIndex(plan, leg); }
  uint8_t CountLegs(const FlightPlan* plan) const;
  uint8_t CountLegsRaw(const FlightPlan* plan) const { return CountLegs(plan); }
  bool ContainsLeg(const FlightPlan* plan, const FlightPlanLeg* leg) const;
  bool SameFixes(const FlightPlan* a, const FlightPlan* b) const;
  FlightPlanLeg* NextRealLeg(const FlightPlanLeg* leg) const;
  FlightPlanLeg* FindLegByIdentBeforeGap(FlightPlanLeg* leg, const char* ident) const;
  FlightPlanLeg* FindLegByName(FlightPlanLeg* leg, const char* ident) const;
  FlightPlanLeg* FindLegByNameBeforeMissed(FlightPlanLeg* leg, const char* ident) const;
  FlightPlanLeg* FindLegByFixBeforeGap(FlightPlanLeg* leg, const NdbRecord* fix) const;
  FlightPlanLeg* FindLegByFix(FlightPlanLeg* leg, const NdbRecord* fix) const;
  FlightPlanLeg* NextHoldLeg(FlightPlanLeg* leg) const;
  FlightPlanLeg* PrevHoldLeg(FlightPlanLeg* leg) const;
  FlightPlanLeg* LastHoldLeg(const FlightPlan* plan) const;
  FlightPlanLeg* NthHoldLeg(const FlightPlan* plan, int n) const;
  int CountHoldLegs(const FlightPlan* plan) const;
  FlightPlanLeg* NextTurnLeg(FlightPlanLeg* leg) const;
  bool IsBefore(const FlightPlanLeg* a, const FlightPlanLeg* b) const;
  bool IsBeforeMissed(const FlightPlanLeg* a, const FlightPlanLeg* b) const;
  bool SameFix(const FlightPlanLeg* a, const FlightPlanLeg* b) const;
  static bool SameFixRecord(const NdbRecord* a, char kindA, const NdbRecord* b, char kindB);
  bool HasMissedApproach(const FlightPlan* plan) const;
  FlightPlanLeg* FindRunwayFlagLeg(const FlightPlan* plan) const;

  // --- route lines and segments ---
  FlightPlanLeg* NextLine(FlightPlanLeg* leg) const;
  FlightPlanLeg* NextSegment(FlightPlanLeg* leg) const;
  uint8_t CountRouteLines(const FlightPlan* plan) const;
  FlightPlanLeg* LineLastLeg(FlightPlanLeg* leg) const;
  FlightPlanLeg* SegmentLastLeg(FlightPlanLeg* leg) const;
  FlightPlanLeg* SegmentFirstLeg(FlightPlanLeg* leg) const;
  FlightPlanLeg* NthLineLeg(const FlightPlan* plan, int n) const;
  FlightPlanLeg* FindViaLeg(const FlightPlan* plan, const void* via) const;
  FlightPlanLeg* FindViaKindLeg(const FlightPlan* plan, uint8_t viaKind) const;
  FlightPlanLeg* FindTransitionTypeLeg(const FlightPlan* plan, char letter) const;
  FlightPlanLeg* LastViaKindLeg(const FlightPlan* plan, uint8_t viaKind) const;
  // The last leg between head and end marker whose via is that record.
  FlightPlanLeg* LastViaLeg(const FlightPlan* plan, const void* via) const;
  // Recomputes legCountCache and lineCountCache.
  void Recount(FlightPlan* plan) const;
  // The leg's path code: its path type, or the procedure leg's code.
  static uint8_t PathCode(const FlightPlanLeg* leg);

  // --- fixes on an airway or a transition (kind 'R': airway) ---
  // Positions are 1-based, 0 when absent.
  uint8_t FixIndexOnVia(const void* via, char kind, const void* fix) const;
  uint8_t FixIndexOnVia2(const void* via, char kind, const void* fix) const {
    return FixIndexOnVia(via, kind, fix);
  }
  uint8_t FixIndexByName(const void* via, char kind, const char* ident) const;
  const NdbRecord* FindFixOnVia(const void* via, char kind, const char* ident) const;
  uint8_t CommonFixIndex(const NdbAirway* a, const NdbAirway* b, uint8_t* indexOnB) const;
  int CommonFixIndex2(const NdbAirway* a, const NdbAirway* b, int* indexOnB) const;
  // Fix count of an airway or transition, and its fix at a 1-based position
  // (null for a missing one or a '$' leg of a transition).
  uint32_t ViaFixCount(const void* via, char kind) const;
  const NdbRecord* ViaFix(const void* via, char kind, uint32_t position, char* fixKind = nullptr) const;

  // --- leg-list editing ---
  FlightPlanLeg* ExpandAirway(FlightPlanLeg* leg, const NdbAirway* airway, int from, int to);
  FlightPlanLeg* UnlinkAirway(FlightPlan* plan, FlightPlanLeg* leg);
  FlightPlanLeg* UnlinkVia(FlightPlan* plan, const void* via);
  FlightPlanLeg* UnlinkViaKind(FlightPlan* plan, uint8_t viaKind);
  FlightPlanLeg* UnlinkTransitionType(FlightPlan* plan, char letter);
  FlightPlanLeg* DeleteToNextPoint(FlightPlan* plan, FlightPlanLeg* leg);
  FlightPlanLeg* DeleteDirectsAndGaps(FlightPlan* plan, FlightPlanLeg* leg);
  FlightPlanLeg* JoinLegs(FlightPlan* plan, FlightPlanLeg* first, FlightPlanLeg* last);
  void TidyDiscontinuities(FlightPlan* plan);
  bool RemoveDiscontinuities(FlightPlan* plan);
  bool InsertLegCopyAfter(const FlightPlanLeg* copy, FlightPlanLeg* leg);
  void CopyLegRange(const FlightPlan* plan, const FlightPlanLeg* first, const FlightPlanLeg* last, int flag,
                    FlightPlanLeg* anchor, bool after);

  // --- departures and arrivals ---
  void MarkSelectedProcedures(FlightPlan* plan);
  void ClearDeparture(FlightPlan* plan);
  FlightPlanLeg* ClearArrival(FlightPlan* plan);
  void ClearArrivalSelections(FlightPlan* plan);
  void DeleteRouteFrom(FlightPlan* plan, FlightPlanLeg* leg, bool keepDestination);
  // Forgets the plan's arrival, approach and their runway and transitions
  // without touching its legs.
  static void ForgetArrival(FlightPlan* plan);
  // 0 done, 1 the pool is full, 2 no end marker (or head).
  int AddDestinationRunway(FlightPlan* plan, const NdbRunway* runway);
  int AddDepartureRunway(FlightPlan* plan, const NdbRunway* runway);
  // Makes the inserted leg a direct leg to the runway, with a discontinuity
  // before it when asked; frees the leg when the discontinuity finds no room.
  int MakeRunwayLeg(FlightPlan* plan, FlightPlanLeg* leg, const NdbRunway* runway, bool gapBefore);

  // --- procedures ---
  int InsertProcedure(FlightPlan* plan, const NdbTransition* transition, int type);
  int InsertProcedureLegs(FlightPlan* plan, FlightPlanLeg* attach, const NdbTransition* transition, int count,
                          int type);
  int InsertLongestApproachPart(FlightPlan* plan, FlightPlanLeg* attach, const NdbProcedure* approach);
  PilotWaypoint* FixlessLegWaypoint(const NdbProcLeg* leg, char* kind);
  static void SetLegConstraints(FlightPlanLeg* leg, const NdbProcLeg* procLeg);

  // --- the pilot waypoints the plans use ---
  bool IsWaypointUsed(const void* record) const;
  void PurgeTemporaryWaypoints();
  void PurgeUnusedWaypoints();
  void MarkUsedWaypoints(int planIndex);
  std::string DumpLegs(const FlightPlan* plan) const;

  // --- references of legs ---
  // The fix of a leg (a database record or a pilot waypoint), or null.
  const NdbRecord* FixOf(const FlightPlanLeg* leg) const;
  const NdbRecord* Record(Ref32<NdbRecord> ref) const;
  // The reference a leg keeps for a fix record (database or pilot).
  Ref32<NdbRecord> FixRef(const void* record) const;
  static const NdbProcLeg* ProcLegOf(const FlightPlanLeg* leg);
  static const uint8_t* ViaOf(const FlightPlanLeg* leg);
  static Ref32<uint8_t> ViaRef(const void* record);

 protected:
  // Prediction-entry legs of dest that name source legs are moved onto the
  // legs at the same places in dest; others become null.
  void RemapPredictionLegs(const FlightPlan* source, FlightPlan* dest);
};
