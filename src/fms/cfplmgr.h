#pragma once
// CFPLMGR: the flight-plan manager. Owns the pool of 360 legs shared by the
// four plans of the FMC; every list and plan operation, and the read-only
// walks over a plan, are its members. A pool slot is free exactly when its
// kind byte is 0; freeing zeroes the slot.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fms/flight_plan.h"
#include "fms/leg_path.h"
#include "fms/pilot_waypoint.h"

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

// CDU message a caller posts when an operation found no free leg.
constexpr int kFmcMsgRouteFull = 15;

// The unit factor of LegPathGradient: feet per nautical mile.
constexpr float kPathGradientUnit = 6076.12f;

class CFPLMGR {
 public:
  uint16_t legCount = 0;   // legs in the pool: 360
  uint16_t planCount = 0;  // plans: 4
  uint32_t reserved1 = 0;
  uint32_t reserved2 = 0;
  uint8_t reserved3[4] = {};
  FlightPlanLeg legs[kFplPoolLegs] = {};
  PilotWaypointTable pilotTable = {};  // slots, used marks and name counters
  uint8_t reserved10 = 0;
  int32_t reserved11 = 0;
  uint8_t reserved12 = 0;
  FlightPlanSet* plans = nullptr;  // the FMC's plans (saved as plan 0)
  // The records of the pilot-waypoint slots: slot i holds record i.
  PilotWaypoint pilotRecords[kPilotWaypointSlots] = {};
  // The FMC's ground flag input: while it is set a discontinuity right after
  // the head survives tidying. Null reads as clear.
  const uint8_t* groundFlag = nullptr;
  // Where the plan's own computations read a leg's path.
  const LegPathSource* paths = &DefaultLegPaths();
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

  // --- life cycle and pool ---
  int InitTerm(int kind, double dt, FlightPlanSet* fmcPlans);
  // Zeroes the pool and stores the counts; the first slot.
  FlightPlanLeg* Init(uint16_t legs, uint16_t plans);
  FlightPlanLeg* AllocLeg();
  FlightPlanLeg* InsertLegAfter(FlightPlanLeg* leg);
  FlightPlanLeg* InsertLegBefore(FlightPlanLeg* leg);
  FlightPlanLeg* FreeLeg(FlightPlan* plan, FlightPlanLeg* leg);
  FlightPlanLeg* DeleteLeg(FlightPlan* plan, FlightPlanLeg* leg);
  FlightPlanLeg* UnlinkLeg(FlightPlan* plan, FlightPlanLeg* leg);
  void FreeLegChain(FlightPlanLeg* leg);
  // Slots with kind 0 among the pool's legs.
  size_t FreeLegCount() const;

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

  // --- legs and predictions ---
  static void ResetLegPrediction(FlightPlanLeg* leg);
  void ResetLegPredictionsFrom(FlightPlanLeg* leg);
  static void SetLegPrediction(FlightPlanLeg* leg, float speed, float altitude);
  static void ResetLegPath(FlightPlanLeg* leg);
  static void ResetPredictionEntry(PlanPredictionEntry* entry);
  static float LegHeadwind(const FlightPlanLeg* leg);
  static float LegGroundSpeed(const FlightPlanLeg* leg, float tempDeviation);
  static float LegStillAirGroundSpeed(const FlightPlanLeg* leg, float tempDeviation);
  float LegPathGradient(const FlightPlanLeg* leg) const;
  int PredictionIndexOfLeg(const FlightPlan* plan, const FlightPlanLeg* leg, int offset) const;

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
  float DistanceToEnd(const FlightPlan* plan, const FlightPlanLeg* leg) const;
  float DistanceBetween(const FlightPlanLeg* a, const FlightPlanLeg* b) const;
  float SumBetween(const FlightPlanLeg* a, const FlightPlanLeg* b) const;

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
  // The crossing of the two airways as a latitude/longitude waypoint; the
  // segment numbers (1-based, first fix of the segment) go to the outputs.
  PilotWaypoint* AirwayCrossing(const NdbAirway* a, const NdbAirway* b, int* segmentA, int* segmentB);
  uint8_t NearestSegmentOnAirway(const NdbAirway* airway, float latitude, float longitude, int limit) const;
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
  // Recomputes legCountCache and lineCountCache.
  void Recount(FlightPlan* plan) const;
  // The leg's path code: its path type, or the procedure leg's code.
  static uint8_t PathCode(const FlightPlanLeg* leg);

  // --- pilot-defined waypoints ---
  PilotWaypoint* AllocPilotWaypoint(uint8_t kind);
  // A new record of that kind in that slot, replacing what it held; null
  // for a slot beyond the table.
  PilotWaypoint* AllocPilotWaypointAt(uint8_t kind, size_t slot);
  PilotWaypoint* NewPilotWaypoint(uint8_t kind, size_t slot);
  bool FreePilotWaypoint(const void* record);
  void FreePilotWaypoints();
  void ClearPilotWaypointTable();
  uint16_t PilotWaypointSlot(const void* record) const;
  bool IsPilotWaypoint(const void* record) const { return PilotWaypointSlot(record) != kPilotNoSlot; }
  PilotWaypoint* PilotWaypointAt(size_t slot) const;
  PilotWaypoint* FindPilotWaypoint(uint8_t kind, const char* ident) const;
  PilotWaypoint* FindPlaceBearingDistance(const char* refIdent, float bearing, float distance) const;
  PilotWaypoint* FindLatLonWaypoint(float latitude, float longitude) const;
  bool IsWaypointUsed(const void* record) const;
  void PurgeTemporaryWaypoints();
  void PurgeUnusedWaypoints();
  void MarkUsedWaypoints(int planIndex);
  int NextNameNumber(const char* prefix) const;
  int NextSeriesNumber(int series);
  int NextThreeLetterNumber(const char* prefix) const;
  std::string DumpLegs(const FlightPlan* plan) const;
  PilotWaypoint* MakePlaceBearingDistance(const NdbRecord* reference, float bearing, float distance);
  PilotWaypoint* MakePlaceBearingPair(const NdbRecord* reference1, float bearing1,
                                      const NdbRecord* reference2, float bearing2, int* result);
  PilotWaypoint* MakeAlongTrack(const FlightPlanLeg* leg, const NdbRecord* reference, float distance,
                                int* result);
  PilotWaypoint* MakeLatLon(float latitude, float longitude, int series);
  PilotWaypoint* MakeLatitudeCrossing(FlightPlanLeg** leg, float latitude);
  PilotWaypoint* MakeLongitudeCrossing(FlightPlanLeg** leg, float longitude);
  bool LegPosition(const FlightPlanLeg* leg, float* latitude, float* longitude) const;

  // --- along-route points ---
  float RadialCrossing(const FlightPlan* plan, float fixLat, float fixLon, float bearing, int* value1,
                       float* distanceFromStart, int* altitude, int startValue1, int startAltitude) const;
  float CircleCrossing(const FlightPlan* plan, float fixLat, float fixLon, float radius, int* value1,
                       float* distanceFromStart, int* altitude, int startValue1, int startAltitude) const;
  bool AbeamPoint(const FlightPlan* plan, float fixLat, float fixLon, float* latitude, float* longitude,
                  int* value1, float* distanceFromStart, int* altitude, int startValue1,
                  int startAltitude) const;
  // along: the distance of the point from the start of the leg, NM.
  void PointValues(const FlightPlan* plan, const FlightPlanLeg* leg, float along, int* value1,
                   float* distanceFromStart, int* altitude, int startValue1, int startAltitude) const;
  float LegTrackCrossing(const FlightPlan* plan, float fixLat, float fixLon, float bearing,
                         const FlightPlanLeg** leg) const;
  bool LegTrackCrossing2(const FlightPlan* plan, float fixLat, float fixLon, float trueCourse,
                         float* latitude, float* longitude) const;
  bool HasMissedApproach(const FlightPlan* plan) const;
  FlightPlanLeg* FindRunwayFlagLeg(const FlightPlan* plan) const;
  bool InsertLegCopyAfter(const FlightPlanLeg* copy, FlightPlanLeg* leg);
  void CopyLegRange(const FlightPlan* plan, const FlightPlanLeg* first, const FlightPlanLeg* last, int flag,
                    FlightPlanLeg* anchor, bool after);
  // The leg's path through the manager's path source.
  bool Track(const FlightPlanLeg* leg, LegTrack* out) const {
    return leg && paths && paths->Track(*this, leg, out);
  }

  // --- procedures ---
  int InsertProcedure(FlightPlan* plan, const NdbTransition* transition, int type);
  int InsertProcedureLegs(FlightPlan* plan, FlightPlanLeg* attach, const NdbTransition* transition, int count,
                          int type);
  int InsertLongestApproachPart(FlightPlan* plan, FlightPlanLeg* attach, const NdbProcedure* approach);
  PilotWaypoint* FixlessLegWaypoint(const NdbProcLeg* leg, char* kind);
  static void SetLegConstraints(FlightPlanLeg* leg, const NdbProcLeg* procLeg);

  // --- references ---
  FlightPlanLeg* Leg(Ref32<FlightPlanLeg> ref) const;
  Ref32<FlightPlanLeg> RefOf(const FlightPlanLeg* leg) const;
  // Index of a leg in the pool, or kFplPoolLegs when it is not a pool slot.
  size_t IndexOf(const void* record) const;
  FlightPlanLeg* Next(const FlightPlanLeg* leg) const { return leg ? Leg(leg->next) : nullptr; }
  FlightPlanLeg* Prev(const FlightPlanLeg* leg) const { return leg ? Leg(leg->prev) : nullptr; }
  FlightPlanLeg* Head(const FlightPlan* plan) const { return plan ? Leg(plan->head) : nullptr; }
  // The fix of a leg (a database record or a pilot waypoint), or null.
  const NdbRecord* FixOf(const FlightPlanLeg* leg) const;
  const NdbRecord* Record(Ref32<NdbRecord> ref) const;
  // The reference a leg keeps for a fix record (database or pilot).
  Ref32<NdbRecord> FixRef(const void* record) const;
  static const NdbProcLeg* ProcLegOf(const FlightPlanLeg* leg);
  static const uint8_t* ViaOf(const FlightPlanLeg* leg);
  static Ref32<uint8_t> ViaRef(const void* record);

 private:
  // Slots a plan's list holds, counted from its head; bounded by the pool.
  size_t ListLength(const FlightPlan* plan) const;
  void LinkBefore(FlightPlanLeg* leg, FlightPlanLeg* before);
  void Unlink(FlightPlanLeg* leg);
  void Zero(FlightPlanLeg* leg);
  // Prediction-entry legs of dest that name source legs are moved onto the
  // legs at the same places in dest; others become null.
  void RemapPredictionLegs(const FlightPlan* source, FlightPlan* dest);
};

// Every walk stops after this many steps, so a damaged list cannot hang it.
constexpr size_t kFplWalkLimit = kFplPoolLegs + 1;
