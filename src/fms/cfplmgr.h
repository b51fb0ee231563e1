#pragma once
// CFPLMGR: the flight-plan manager. Owns the pool of 360 legs shared by the
// four plans of the FMC; every list and plan operation, and the read-only
// walks over a plan, are its members. A pool slot is free exactly when its
// kind byte is 0; freeing zeroes the slot.
#include <cstddef>
#include <cstdint>

#include "fms/flight_plan.h"

// The FMC's four plans and the references that give them their roles.
struct FlightPlanSet {
  FlightPlan plans[kFplPlanCount];
  Ref32<FlightPlan> planRefs[kFplPlanCount];  // reference k names plan k
  Ref32<FlightPlanLeg> legPool;               // first pool slot; null when the pool failed
};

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
  FlightPlanSet* plans = nullptr;  // the FMC's plans; not saved
  // Name counters of the pilot-defined waypoints; set by Init.
  int32_t pilotNameCounter1 = 0;
  int32_t pilotNameCounter2 = 0;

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

  // --- route lines ---
  FlightPlanLeg* NextLine(FlightPlanLeg* leg) const;
  FlightPlanLeg* NextSegment(FlightPlanLeg* leg) const;
  uint8_t CountRouteLines(const FlightPlan* plan) const;

  // --- references ---
  FlightPlanLeg* Leg(Ref32<FlightPlanLeg> ref) const;
  Ref32<FlightPlanLeg> RefOf(const FlightPlanLeg* leg) const;
  // Index of a leg in the pool, or kFplPoolLegs when it is not a pool slot.
  size_t IndexOf(const void* record) const;
  FlightPlanLeg* Next(const FlightPlanLeg* leg) const { return leg ? Leg(leg->next) : nullptr; }
  FlightPlanLeg* Prev(const FlightPlanLeg* leg) const { return leg ? Leg(leg->prev) : nullptr; }
  FlightPlanLeg* Head(const FlightPlan* plan) const { return plan ? Leg(plan->head) : nullptr; }
  // The fix and procedure-leg records of a leg in the loaded database, or null.
  static const NdbRecord* FixOf(const FlightPlanLeg* leg);
  static const NdbProcLeg* ProcLegOf(const FlightPlanLeg* leg);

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
