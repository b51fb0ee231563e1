/*
 * Copies static and dynamic pressure from the environment block and publishes a static and a total
 * pressure for each of two units. The pre-frame callbacks find their unit in a shared table and
 * fill its inputs; Run then sets the step time and either clears the output or computes both
 * pressures from those inputs.
 */
#include "sim/csnvpitot.h"

#include "blocks/sim/csenv_output.h"
#include "exec/module_data_table.h"
#include "sim/finite_input.h"

namespace {

CSNVPITOT* units[2] = {nullptr, nullptr};

}  // namespace

CSNVPITOT::CSNVPITOT(const char* name, int unitNumber)
    : CXEQ(name, unitNumber == 2 ? CSNVPITOTreadInputs2 : CSNVPITOTreadInputs1, XEQ_RATE_EVERY_FRAME, 0),
      CSnapParticipant(name),
      unit(unitNumber == 2 ? 2 : 1) {
  // Any number other than 2 became unit 1 above, so the index stays within the table.
  units[unit - 1] = this;
}

CSNVPITOT::~CSNVPITOT() {
  if (units[unit - 1] == this) units[unit - 1] = nullptr;
}

CSNVPITOT* CSNVPITOT::Unit(int n) { return n == 1 || n == 2 ? units[n - 1] : nullptr; }

void CSNVPITOTreadInputs1() {
  if (units[0]) units[0]->ReadInputs();
}

void CSNVPITOTreadInputs2() {
  if (units[1]) units[1]->ReadInputs();
}

void CSNVPITOT::ReadInputs() {
  if (const auto* env = ModuleData<kSlotCSENV>()) {
    SimTake(in.staticPressureIn, env->staticPressure);
    SimTake(in.dynamicPressureIn, env->dynamicPressure);
  }
}

int CSNVPITOT::Run(int kind, double stepTime) {
  // A zero or negative step gets the default time, which also keeps the rate from dividing by
  // zero.
  if (stepTime > 0.0) {
    dt = stepTime;
    rate = 1.0 / stepTime;
  } else {
    dt = kPitotDefaultDt;
    rate = 1.0 / kPitotDefaultDt;
  }
  if (kind == XEQ_INITIALIZE) return Init();
  if (kind == XEQ_RUN) return Step();
  return 1;
}

int CSNVPITOT::Init() {
  output = Output{};
  return 1;
}

int CSNVPITOT::Step() {
  PitotProbe();
  StaticPort();
  return 1;
}

// With 101325 Pa static, a dynamic pressure of 0.5 gives 101325, and 600 gives 101925.
void CSNVPITOT::PitotProbe() {
  // A negative dynamic pressure never puts the total below the static.
  output.pitotPressure = in.dynamicPressureIn <= kPitotMinDynamicPressure
                             ? in.staticPressureIn
                             : in.staticPressureIn + in.dynamicPressureIn;
}

void CSNVPITOT::StaticPort() { output.staticPressure = in.staticPressureIn; }
