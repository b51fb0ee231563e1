#pragma once
// LegPool: the pool of 360 legs the FMC's plans are lists of. It takes,
// links, unlinks and frees legs and resolves leg references; a plan is its
// head reference, and the pool keeps a plan's head right when its first leg
// goes. A pool slot is free exactly when its kind byte is 0; freeing zeroes
// the slot. The pool knows neither the plans' meaning nor their fixes.
#include <cstddef>
#include <cstdint>

#include "fms/flight_plan.h"

// Every walk stops after this many steps, so a damaged list cannot hang it.
constexpr size_t kFplWalkLimit = kFplPoolLegs + 1;

// CDU message a caller posts when an operation found no free leg.
constexpr int kFmcMsgRouteFull = 15;

class LegPool {
 public:
  uint16_t legCount = 0;   // legs in the pool: 360
  uint16_t planCount = 0;  // plans: 4
  uint32_t reserved1 = 0;
  uint32_t reserved2 = 0;
  uint8_t reserved3[4] = {};
  FlightPlanLeg legs[kFplPoolLegs] = {};

  // Zeroes the pool and stores the counts; the first slot.
  FlightPlanLeg* InitPool(uint16_t legs, uint16_t plans);
  FlightPlanLeg* AllocLeg();
  FlightPlanLeg* InsertLegAfter(FlightPlanLeg* leg);
  FlightPlanLeg* InsertLegBefore(FlightPlanLeg* leg);
  FlightPlanLeg* FreeLeg(FlightPlan* plan, FlightPlanLeg* leg);
  FlightPlanLeg* DeleteLeg(FlightPlan* plan, FlightPlanLeg* leg);
  FlightPlanLeg* UnlinkLeg(FlightPlan* plan, FlightPlanLeg* leg);
  void FreeLegChain(FlightPlanLeg* leg);
  // Slots with kind 0 among the pool's legs.
  size_t FreeLegCount() const;

  // --- a slot's values ---
  static void ResetLegPrediction(FlightPlanLeg* leg);
  void ResetLegPredictionsFrom(FlightPlanLeg* leg);
  static void SetLegPrediction(FlightPlanLeg* leg, float speed, float altitude);
  static void ResetLegPath(FlightPlanLeg* leg);
  static void ResetPredictionEntry(PlanPredictionEntry* entry);

  // --- references ---
  FlightPlanLeg* Leg(Ref32<FlightPlanLeg> ref) const;
  Ref32<FlightPlanLeg> RefOf(const FlightPlanLeg* leg) const;
  // Index of a leg in the pool, or kFplPoolLegs when it is not a pool slot.
  size_t IndexOf(const void* record) const;
  FlightPlanLeg* Next(const FlightPlanLeg* leg) const { return leg ? Leg(leg->next) : nullptr; }
  FlightPlanLeg* Prev(const FlightPlanLeg* leg) const { return leg ? Leg(leg->prev) : nullptr; }
  FlightPlanLeg* Head(const FlightPlan* plan) const { return plan ? Leg(plan->head) : nullptr; }

 protected:
  // Slots a plan's list holds, counted from its head; bounded by the pool.
  size_t ListLength(const FlightPlan* plan) const;
  void LinkBefore(FlightPlanLeg* leg, FlightPlanLeg* before);
  void Unlink(FlightPlanLeg* leg);
  void Zero(FlightPlanLeg* leg);
};
