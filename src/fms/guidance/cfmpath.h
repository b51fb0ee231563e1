#pragma once
// CFMPATH: the FMC's lateral path object. It knows the leg the airplane flies
// laterally, measures the airplane against that leg's path (cross-track
// error positive left, track-angle error positive when a right turn is
// needed, desired track) and turns that into the turn-rate command the FMC
// publishes for the flight-control computers (deg/s, positive right).
//
// Lateral guidance drives it once per frame: SetPathLeg when the leg to fly
// changes, UpdateGeometry every frame, then ComputeSteeringCommand. Plain
// C++ over copied Inputs: no allocation, no exception, never a NaN out.
#include <cstdint>

#include "fms/cfplmgr.h"
#include "fms/flight_plan.h"
#include "fms/guidance/path_record.h"
#include "fms/turn_path.h"

class CFMPATH : public PathRecord {
 public:
  // What the object reads of the FMC each frame, copied by its driver.
  struct Inputs {
    double latitude = 0;         // deg, present position
    double longitude = 0;        // deg
    float trueTrack = 0;         // deg
    float trueHeading = 0;       // deg
    float groundSpeed = 0;       // kt
    float trueAirspeed = 0;      // kt
    int32_t freeze = 0;          // nonzero while the simulation is frozen
    uint8_t smoothing = 0;       // the smoothing option
    uint8_t turnInProgress = 0;  // lateral guidance between the two stages of a fly-by
    float altitude = 0;          // ft, the FMC's altitude
    float fccBankLimit = 0;      // deg, the flight-control computer's bank limit as the FMC holds it
  };

  // kind 1: the initial state, manager stored; 1.
  int Init(int kind, CFPLMGR* manager);
  void SetPathLeg(FlightPlanLeg* leg);
  void UpdateGeometry(FlightPlanLeg* leg);
  // deg/s; the first input back unchanged while not steering.
  float ComputeSteeringCommand(float currentCommand, float frameTimeIn, float offset, float bank);
  float TrackSteeringLaw(float bank);
  float CurvedPathSteeringLaw(float bank);
  float TurnRateToHeading(float heading);
  bool HasPassedPoint(float lat, float lon, float course) const;
  float InterceptCorrection(float lat, float lon, float course);
  float ArcHeading(float centreLat, float centreLon, float radius, char direction);
  void SetOptionFlag(uint8_t flag) { optionFlag = flag; }

  // Offsets and course reversals.
  void UpdateOffsetGeometry(const FlightPlanLeg* leg, float offset, float* crossTrack, float* angleError);
  void ComputeTurn(const FlightPlanLeg* leg, float offset, float courseIn, float courseOut, float lat,
                   float lon, float* outLat, float* outLon) const;
  void CourseReversalStep();

  // Holds: geometry, entry sectors, entry paths, the pattern and the exit.
  void SetUpHold();
  void HoldTurnPoint(float radius, float length, float course, char direction, float fixLat, float fixLon,
                     float* outLat, float* outLon) const;
  void StartHoldEntry();
  bool FlyHoldTurn(float target, char direction, int kind, float radius, float length, float inbound);
  static uint8_t ClassifyEntrySector(char direction, float inbound, float arrival);
  bool BuildHoldPath();
  void ClearHoldPath();
  bool FlyHoldEntryPath(uint8_t sector);
  void PrepareHoldExit(float lat, float lon);
  float HoldExitLegLength(float lat, float lon) const;
  void HoldStep();
  // The turn tolerance of hold turns and entry arcs, deg.
  float HoldTurnTolerance() const;

  // The leg flown and its next leg; null none.
  FlightPlanLeg* PathLeg() const { return mgr ? mgr->Leg(pathLeg) : nullptr; }
  FlightPlanLeg* NextLeg() const { return mgr ? mgr->Leg(nextLeg) : nullptr; }

  // Its snapshot record, read into a copy applied only when whole; 1.
  int Snap();

  CFPLMGR* mgr = nullptr;  // the owner's plan manager; not part of the record
  Inputs in;

  // A turn onto the leg flown is being flown (the record's turnPath).
  bool FollowingTurn() const { return turnPath.owner && turnPath.piece < turnPath.pieceCount; }
  // The fly-by arc taken up onto the leg, while the path flies that leg:
  // false for a turn back, another leg or none.
  bool FlownFlyBy(const FlightPlanLeg* leg, turn_path::Piece* arc) const;
  // The way left along that turn from the present position, NM, and where
  // it ends; -1 when no turn is being flown.
  float TurnRemaining(float* endLat, float* endLon) const;

 private:
  bool Frozen() const { return in.freeze != 0; }
  const FlightPlanLeg* Next(const FlightPlanLeg* leg) const;
  // Bank (deg, right positive) to turn rate at the speed, limited.
  static float TurnRate(float bank, float speed);
  // The curved-path law: feed-forward bank, cross-track and angle terms
  // (deg, NM, deg) to the turn rate, within the bank limit.
  float PathLaw(float feedForward, float crossTrack, float angleError, float bank) const;
  // The track hold: cross-track and angle terms (NM, deg) at the ground
  // speed to the bank (deg, right positive), never less than the turn that
  // rolls out on the track while closing on it; not yet limited.
  static float TrackHoldBank(float crossTrack, float angleError, float groundSpeed, float bank);
  // Takes up or keeps following the turn onto the leg; errors from its piece.
  void FollowTurn(const FlightPlanLeg* leg);
  // The turn's pieces into the record, and piece k out of it.
  void TakeUpTurn(const FlightPlanLeg* owner, const turn_path::Pieces& pieces);
  turn_path::Piece TurnPiece(int k) const;
  void StartPiece();
  // The bank that flies piece k at the present ground speed, right positive.
  float PieceBank(int k) const;
};
