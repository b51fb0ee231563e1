#pragma once
// CSNVPITOT: a pitot-static system (left or right). Turns the environment's
// static and dynamic pressure into the static and total pressure that its
// air-data computer measures.
#include "blocks/sim/csnvpitot_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"

constexpr double kPitotMinDynamicPressure = 1.0;  // Pa; at or below it the probe reads the static
constexpr double kPitotDefaultDt = 0.1;           // s, for a step given no time

class CSNVPITOT : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSNVPITOTOutput;

  // What the input stage copies every frame.
  struct Inputs {
    double staticPressureIn = 0.0;   // Pa
    double dynamicPressureIn = 0.0;  // Pa
  };

  // unit 1 is the left system, 2 the right.
  CSNVPITOT(const char* name, int unit);
  ~CSNVPITOT() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  // The body of the pre-frame callbacks.
  void ReadInputs();
  int Init();
  int Step();
  void PitotProbe();
  void StaticPort();

  // The system of a unit (1 or 2), or null.
  static CSNVPITOT* Unit(int unit);

  int unit;
  // Own state, in the order of the snapshot record's members.
  Inputs in;
  double rate = 0.0;  // 1/s
  double dt = 0.0;    // s
  // Working values that snapshot files hold in their places; never used.
  double reserved[11] = {};
  Output output{};
};

// The two systems' pre-frame callbacks.
void CSNVPITOTreadInputs1();
void CSNVPITOTreadInputs2();
