#pragma once
// CFMLEGCALC: the physics the predictions apply to pieces of a flight. The
// fuel flow of an engine and the fuel over a time, the time, rate and
// distance of an altitude change, of a speed change and of a level segment,
// the idle thrust those use, and the point a distance before the end of a
// leg along its built path.
//
// Units: ft, kt (a speed below 2 is a Mach number), NM, s, lb/h for fuel
// flows, ft/min for rates, deg C of ISA deviation. Nothing is reported: an
// absent input gives a no-value output, a zero rate or speed a zero time.
#include <cstdint>

#include "fms/flight_plan.h"
#include "fms/guidance_object.h"

class CFPLMGR;

class CFMLEGCALC final : public FmcGuidanceObject {
 public:
  // Binds the FMC (its plan manager answers PointOnLeg's leg positions).
  int Init(int kind, CSFMFMC& fmc) override;
  // For a test or a caller without an FMC: the plan manager alone.
  void Bind(const CFPLMGR* plans) { plans_ = plans; }
  void Update() override {}
  void PowerLossReset() override {}
  void PhaseReset() override {}
  // Its snapshot record is not built yet: it saves nothing.
  int Snap() override { return 1; }

  // Fuel flow of one engine at an N1 (%), lb/h.
  double EngineFuelFlow(double altitude, double n1Setting, double speed, double isaDeviation) const;
  // Fuel (lb) of all engines over time (s) at the mean of the two altitudes.
  float SegmentFuel(float altitudeA, float altitudeB, float n1Setting, float time, float speed,
                    float isaDeviation) const;
  // Idle N1 (%) of a descent that holds givenValue (-10000 none).
  float ThrustN1(float altitude, float givenValue, float speed, float isaDeviation) const;
  // Distance (NM) of the change from altitudeA to altitudeB at idle; time
  // (s) and rate (ft/min) out. Below altitudeB the time and distance are
  // negative.
  float AltitudeChange(float altitudeA, float altitudeB, float speed, float weight, float* timeOut,
                       float* rateOut, float isaDeviation, float wind, float givenValue) const;
  // The vertical rate (ft/min, negative down) a descent slows down at, at
  // idle to the speed (a CAS or Mach): half the idle descent's rate, so the
  // drag the descent no longer takes slows the aircraft. The predictions'
  // speed changes and vertical guidance's slowdown for a constraint both fly
  // it.
  double SpeedChangeRate(float speed, float altitude, float weight, float isaDeviation) const;
  // Distance (NM) of the change from speedA to speedB at idle, descending at
  // SpeedChangeRate at speedB: the altitude lost (ft), time (s) and rate
  // (ft/min) out. 0 when the performance model gives no acceleration.
  float SpeedChange(float speedA, float speedB, float altitude, float weight, float* altitudeChangeOut,
                    float* timeOut, float* rateOut, float isaDeviation, float wind) const;
  // Time (s) of a level segment; its fuel (lb) out.
  float SegmentTimeFuel(float speed, float altitude, float weight, float distance, float* fuelOut,
                        float isaDeviation) const {
    return SegmentTimeFuelWind(speed, altitude, weight, distance, fuelOut, isaDeviation, 0.0f);
  }
  float SegmentTimeFuelWind(float speed, float altitude, float weight, float distance, float* fuelOut,
                            float isaDeviation, float wind) const;
  // The point `distance` NM before the end of the leg along its path; 1 when
  // a position was written (-999 each otherwise).
  uint8_t PointOnLeg(const FlightPlanLeg* leg, float distance, float* latitudeOut, float* longitudeOut) const;

  // The FMC's route-mode byte (0-6; 2, 4 and 5 are the approach modes).
  uint8_t routeMode = 0;

 private:
  // The Mach and all engines' idle fuel flow (lb/h) at a CAS.
  struct IdleState {
    float mach = 0;
    double flow = 0;
  };
  IdleState IdleAt(float cas, float altitude, float isaDeviation) const;
  // SpeedChangeRate with the idle state at the speed already worked out.
  double SpeedChangeRate(const IdleState& idle, float altitude, float weight, float isaDeviation) const;
  bool StartTurnApplies(const FlightPlanLeg* leg) const;
  const CFPLMGR* plans_ = nullptr;
};

// Engines of the performance model (at least 1).
int LegCalcEngineCount();
// A speed as a calibrated airspeed (kt) or a Mach number at an altitude.
float LegCalcCas(float speed, float altitude, float isaDeviation);
float LegCalcMach(float speed, float altitude, float isaDeviation);
