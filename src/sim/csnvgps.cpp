// The GPS receivers: the environment's position, unchanged, with fixed
// receiver status values.
#include "sim/csnvgps.h"

#include <cmath>

#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "exec/module_data_table.h"
#include "lib/angles.h"
#include "sim/finite_input.h"

namespace {

// This passes the simulated aircraft's position, altitude, track and ground speed through to a
// receiver's output block and adds velocity components and constant status values. ReadInputs,
// reached through the instances table, refreshes the inputs; Run then calls Init or Step and
// publishes through PostStep.
CSNVGPS* instances[2] = {};

}  // namespace

CSNVGPS::CSNVGPS(const char* name, int unit)
    : CXEQ(name, unit == 0 ? CSNVGPSreadInputs1 : CSNVGPSreadInputs2, XEQ_RATE_EVERY_FRAME, 0),
      CSnapParticipant(name),
      unit_(unit) {
  instances[unit_] = this;
}

CSNVGPS::~CSNVGPS() {
  if (instances[unit_] == this) instances[unit_] = nullptr;
}

CSNVGPS* CSNVGPS::Instance(int unit) { return unit == 0 || unit == 1 ? instances[unit] : nullptr; }

void CSNVGPSreadInputs1() {
  if (instances[0]) instances[0]->ReadInputs();
}

void CSNVGPSreadInputs2() {
  if (instances[1]) instances[1]->ReadInputs();
}

void CSNVGPS::ReadInputs() {
  // A missing block leaves the last values in the inputs.
  if (const auto* env = ModuleData<kSlotCSENV>()) {
    SimTake(in.latitude, env->latitude);
    SimTake(in.longitude, env->longitude);
    SimTake(in.altitude, env->sensorAltitude);
  }
  if (const auto* aero = ModuleData<kSlotCSAERO>()) {
    SimTake(in.groundSpeed, aero->groundSpeed);
    SimTake(in.trueHeading, aero->trueHeading);
    SimTake(in.magneticTrack, aero->magneticTrack);
  }
}

int CSNVGPS::Run(int kind, double) {
  if (kind == XEQ_INITIALIZE) {
    Init();
  } else if (kind == XEQ_RUN) {
    Step();
  }
  // Publishing happens for every kind of call, so the block follows the inputs even when neither
  // Init nor Step ran.
  return PostStep();
}

void CSNVGPS::SetStatusValues() {
  receiverStatus = 3;
  countA = 7;
  countB = 8;
  figureA = 2.0;
  figureB = 2.0;
  // The single-precision 0.3 is widened on purpose of value: it is slightly above the double 0.3,
  // so the two do not compare equal.
  figureC = static_cast<double>(0.3f);
  figureD = figureE = figureF = 1.0;
}

int CSNVGPS::Init() {
  SetStatusValues();
  northVelocity = eastVelocity = 0.0;
  return 1;
}

int CSNVGPS::Step() {
  // Setting the values on each step undoes any change made to these members in between.
  SetStatusValues();
  const double heading = in.trueHeading * kDegToRad;
  // Splits the ground speed along the true heading: 100 kt at 90 degrees gives about 0 north and
  // 100 east.
  northVelocity = in.groundSpeed * std::cos(heading);
  eastVelocity = in.groundSpeed * std::sin(heading);
  return 1;
}

int CSNVGPS::PostStep() {
  Output& o = output;
  o.latitude = in.latitude;
  o.longitude = in.longitude;
  o.magneticTrack = in.magneticTrack;
  o.groundSpeed = in.groundSpeed;
  o.northVelocity = northVelocity;
  o.eastVelocity = eastVelocity;
  o.altitude = in.altitude;
  o.countA = countA;
  o.countB = countB;
  o.figureA = figureA;
  o.figureB = figureB;
  o.figureC = figureC;
  o.figureD = figureD;
  o.figureE = figureE;
  o.figureF = figureF;
  for (size_t i = 0; i < 7; ++i) o.statusFlags[i] = 0;
  o.receiverStatus = receiverStatus;
  // Stays 0 as long as the status is the 3 set above.
  o.statusSixFlag = receiverStatus == 6 ? 1 : 0;
  return 1;
}
