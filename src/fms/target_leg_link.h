#pragma once
// The route's target leg as the pages and the predictions share it: the
// pages set and cancel it through the predictions, and the predictions tell
// every page that keeps an entry for the leg when it goes.
#include <cstdint>

#include "fms/flight_plan.h"

// A page whose entries refer to the target leg: when the predictions
// withdraw the leg, each drops what it kept for it.
class LegTargetEntries {
 public:
  virtual void ClearLegTarget(const FlightPlanLeg* leg) = 0;

 protected:
  ~LegTargetEntries() = default;
};
// The pages told, in this order: climb, cruise, descent, required time.
constexpr int kLegTargetPages = 4;

// What the predictions found for the target leg: the arrival time error
// (s, -99999 none), the earliest and latest arrival times, the departure
// time on the ground and the predicted arrival (s of day, -1 none), and the
// distance to the leg (NM, -1 none).
struct TargetPrediction {
  float timeError = -99999;
  float earliestTime = -1;
  float latestTime = -1;
  float departureTime = -1;
  float predictedTime = -1;
  float targetDistance = -1;
};

// The predictions' side of the link.
class TargetLegControl {
 public:
  // Makes the leg the plan's target with a required time (s of day; -1: its
  // predicted time) and a mark (1-3). Without a leg: the first leg that
  // still carries a time and a mark becomes the target again.
  virtual void SetTargetLeg(FlightPlan* plan, FlightPlanLeg* leg, float time, uint8_t mark) = 0;
  // Cancels the plan's target when it is that leg.
  virtual void ClearTargetLeg(FlightPlan* plan, FlightPlanLeg* leg) = 0;
  virtual TargetPrediction Prediction() const = 0;
  // Set while the message that the target was cancelled stands; the page
  // that withdraws the message clears it.
  virtual uint8_t& ClearedMessageLatch() = 0;

 protected:
  ~TargetLegControl() = default;
};
