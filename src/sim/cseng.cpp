// The engines module: construction, the Run protocol, the input stage and the
// frame step.
#include "sim/cseng.h"

#include <cmath>

#include "blocks/io/cshwthr_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "exec/config_file.h"
#include "exec/module_data_table.h"
#include "exec/module_stages.h"
#include "lib/control_law_helpers.h"
#include "lib/lfi.h"
#include "lib/limit.h"
#include "lib/perf.h"
#include "lib/performance_model.h"
#include "sim/finite_input.h"

namespace {

// Models the engines as one common N1 with equal fuel flow per engine. The input stage copies the
// other modules' blocks into the inputs; Step then chooses a mode, derives N1 and fuel flow from
// it and adds up the fuel used. PostStep sets the running flags from that flow, and the next Step
// reads them back to choose its mode, so the order of the stages matters. This pointer lets the
// plain callback function reach the object.
CSENG* instance = nullptr;

// Lever positions outside this are no lever reading at all.
constexpr double kLeverReadLimit = 1000.0;

}  // namespace

CSENG::CSENG(const char* name)
    : CXEQ(name, CSENGreadInputs, XEQ_RATE_EVERY_FRAME, 0), CSnapParticipant(name) {
  instance = this;
}

CSENG::~CSENG() {
  // If a second object has taken over the pointer, destroying the first must not clear it.
  if (instance == this) instance = nullptr;
}

CSENG* CSENG::Instance() { return instance; }

void CSENGreadInputs() {
  if (instance) instance->ReadInputs();
}

void CSENG::ReadInputs() {
  // The factor is read only once, and Init replaces a zero or negative one, so this has to run
  // before Init for that check to cover the configured value.
  if (firstCall) {
    OptionsDat.GetDoubleDef(kEngineSection, kFuelFlowFactorKey, &fuelFlowFactor,
                            kEngineDefaultFuelFlowFactor);
    firstCall = 0;
  }
  if (const auto* env = ModuleData<kSlotCSENV>()) {
    in.onGround = env->onGround;
    SimTake(in.fuelQuantity, env->fuelQuantity);
    SimTake(in.altitude, env->altitude);
  }
  if (const auto* aero = ModuleData<kSlotCSAERO>()) {
    SimTake(in.calibratedAirspeed, aero->calibratedAirspeed);
    SimTake(in.airspeedRate, aero->airspeedRate);
    SimTake(in.machNumber, aero->machNumber);
  }
  if (const auto* ios = ModuleData<kSlotCIOS>()) {
    in.runRequest = ios->engineCommand;
    in.fuelFreeze = ios->simSwitch557;
  }
  if (const auto* thr = ModuleData<kSlotCSHWTHR>()) {
    const double mean = (thr->leverPercent[0] + thr->leverPercent[1]) / 2.0;
    // Converting NaN or an out-of-range double to an integer is undefined, hence the test and the
    // limit. The fraction is cut off: levers at 50 and 51 average 50.5 and give 50.
    in.leverPosition =
        std::isfinite(mean) ? static_cast<int32_t>(SimLimit(mean, -kLeverReadLimit, kLeverReadLimit)) : 0;
  }
  engineCount = kEngineCount;
  engineOutFlag = 0;
}

int CSENG::Run(int kind, double dt) {
  return RunModuleStages(*this, kind, [&] { return Step(dt); });
}

int CSENG::Init() {
  mode = kEngineOff;
  if (fuelFlowFactor <= 0.0) fuelFlowFactor = kEngineDefaultFuelFlowFactor;
  return 1;
}

int CSENG::Terminate() { return 1; }

int CSENG::Step(double dt) {
  const int n = engineCount;
  // Set before the early return below, so the quantity stays current with the engines off.
  output.fuelQuantity = in.fuelQuantity;

  // A start on the ground begins at idle whatever the lever says; once PostStep has flagged the
  // engine as running, the next frame follows the lever. A start in the air follows it at once.
  // With neither flag set the mode is kept.
  const EngineMode byLever = in.leverPosition < kEngineIdleLever ? kEngineIdle : kEngineLever;
  if (output.engineRunning)
    mode = byLever;
  else if (in.runRequest)
    mode = in.onGround ? kEngineIdle : byLever;

  if (mode == kEngineOff) {
    for (size_t k = 0; k < kEngineSlots; ++k)
      output.fanSpeed[k] = output.fuelFlow[k] = output.leverFollow[k] = output.fuelUsed[k] = 0.0;
    output.totalFuelUsed = output.totalFuelFlow = 0.0;
    output.decelerationRoll = output.engineRunning = output.engineOut = 0;
    return 1;
  }

  // A table that could not be built was reported once at start-up: it gives
  // no N1 rather than a message every frame.
  const PerformanceModelRecord& g = PerformanceModelGlobals;
  const auto altitude = static_cast<float>(in.altitude);
  double n1 = 0.0;
  if (mode == kEngineIdle) {
    if (g.idleTable) n1 = PERFidleN1(in.altitude, in.machNumber, 0.0);
  } else if (g.leverTable) {
    n1 = LFIgetx(g.leverTable, static_cast<float>(in.leverPosition), altitude);
  }
  // The looked-up flow is shared among the engines before scaling: 6000 lb/h with two engines and
  // a factor of 1.1 gives 3300 each. The floor on the next line applies in lever mode only.
  double perEngine = THRfuelFlowFromN1(n1, in.altitude, in.machNumber, 0.0) / n * fuelFlowFactor;
  if (mode == kEngineLever && perEngine < kEngineMinLeverFlow) perEngine = kEngineMinLeverFlow;

  // Reads the lever table the other way round, from N1 back to a lever position, so idle N1 gets
  // an equivalent position too.
  const double lever = g.leverTable ? LFIgety(g.leverTable, static_cast<float>(n1), altitude) : 0.0;
  leverEquivalent = SimLimit(lever, 0.0, 100.0);

  const bool burning = !in.fuelFreeze && in.fuelQuantity > 0.0;
  output.totalFuelFlow = 0.0;
  for (int k = 0; k < n; ++k) {
    output.fanSpeed[k] = n1;
    output.fuelFlow[k] = perEngine;
    // Closes a fraction dt * rate of the gap each frame: a gap of 40 with a product of 0.1 moves
    // 4. A product above 1 would overshoot.
    output.leverFollow[k] += (leverEquivalent - output.leverFollow[k]) * dt * kEngineLeverFollowRate;
    if (burning) output.fuelUsed[k] += dt * output.fuelFlow[k] / 3600.0;
    output.totalFuelFlow += output.fuelFlow[k];
  }
  if (burning) {
    const double used = output.totalFuelUsed;
    // Flow is per hour, dt in seconds. The cap stops a step from burning more than is left: at
    // 7200 lb/h and 0.05 s the step is 0.1 lb, but with 0.01 lb left only 0.01 is added.
    output.totalFuelUsed = std::fmin(used + output.totalFuelFlow / 3600.0 * dt, used + in.fuelQuantity);
  }

  const double cas = in.calibratedAirspeed;
  // Works as a latch: once set, it survives a moment without deceleration and clears only below
  // the stopped speed, or in the air at or above the maximum.
  if (!output.decelerationRoll) {
    if (in.onGround && cas > kEngineRollMinSpeed && cas < kEngineRollMaxSpeed && in.airspeedRate < 0.0)
      output.decelerationRoll = 1;
  } else if (cas < kEngineRollStoppedSpeed || (!in.onGround && cas >= kEngineRollMaxSpeed)) {
    output.decelerationRoll = 0;
  }
  return 1;
}

int CSENG::PostStep() {
  // The first engine can stand for all, since Step gives each the same flow. This flag must be set
  // before runningAtIdle, which depends on it.
  output.engineRunning = output.fuelFlow[0] > kEngineRunningFlow ? 1 : 0;
  output.engineOut = engineOutFlag;
  output.runningAtIdle = output.engineRunning && mode == kEngineIdle ? 1 : 0;
  return 1;
}
