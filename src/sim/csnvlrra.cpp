// The radio altimeters.
#include "sim/csnvlrra.h"

#include <cmath>

#include "blocks/ios/named_item_table.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "exec/config_file.h"
#include "exec/module_data_table.h"
#include "lib/angles.h"
#include "sim/finite_input.h"
#include "sim/nav_sensor_constants.h"

namespace {

CSNVLRRA* instances[2] = {};

}  // namespace

CSNVLRRA::CSNVLRRA(const char* name, int unit)
    : CXEQ(name, unit == 0 ? CSNVLRRAreadInputs1 : CSNVLRRAreadInputs2, XEQ_RATE_EVERY_FRAME, 0),
      CSnapParticipant(name),
      unit_(unit) {
  // The pre-frame callbacks are plain functions without an object, so they reach the unit through
  // this table. The unit number indexes it unchecked and must be 0 or 1.
  instances[unit_] = this;
}

CSNVLRRA::~CSNVLRRA() {
  // The slot is cleared only if it still holds this object, so a later instance that took it over
  // stays registered.
  if (instances[unit_] == this) instances[unit_] = nullptr;
}

CSNVLRRA* CSNVLRRA::Instance(int unit) { return unit == 0 || unit == 1 ? instances[unit] : nullptr; }

void CSNVLRRAreadInputs1() {
  if (instances[0]) instances[0]->ReadInputs();
}

void CSNVLRRAreadInputs2() {
  if (instances[1]) instances[1]->ReadInputs();
}

void CSNVLRRA::ReadInputs() {
  // Limits and geometry are read only while the start-up flag is set; later frames work with the
  // values held in the inputs.
  if (XEQStartupFlag) {
    int value = 0;
    OptionsDat.GetIntDef(kNavSensorSection, kLrraMaxRangeKey, &value, kLrraDefaultMaxRange);
    in.maxRange = value;
    OptionsDat.GetIntDef(kNavSensorSection, kLrraMaxBankKey, &value, kLrraDefaultMaxBank);
    in.maxBank = value;
    OptionsDat.GetIntDef(kNavSensorSection, kLrraPitchArmKey, &value, kLrraDefaultPitchArm);
    in.pitchArm = value;
    OptionsDat.GetIntDef(kNavSensorSection, kLrraAntennaOffsetKey, &value, kLrraDefaultAntennaOffset);
    in.antennaOffset = value;
    failureItem = SensorFindItem(kLrraFailItems[unit_]);
  }
  in.failureActive = SensorItemActive(failureItem);
  if (const auto* env = ModuleData<kSlotCSENV>()) SimTake(in.heightAboveGround, env->heightAboveGround);
  if (const auto* aero = ModuleData<kSlotCSAERO>()) {
    // Converted here because Step passes the angle straight to std::sin.
    SimTake(in.pitchRadians, aero->pitchAttitude * kDegToRad);
    SimTake(in.bankAngle, aero->bankAngle);
  }
}

int CSNVLRRA::Run(int kind, double) {
  if (kind == XEQ_RUN) Step();
  return 1;
}

int CSNVLRRA::Step() {
  Output& o = output;
  o.operating = !in.failureActive;
  // The bank limit is exclusive and works the same to either side: at exactly maxBank the unit no
  // longer measures.
  const bool measuring = o.operating && std::fabs(in.bankAngle) < in.maxBank;
  uint8_t* flags[5] = {&o.belowThreshold1, &o.belowThreshold2, &o.belowThreshold3, &o.belowThreshold4,
                       &o.belowThreshold5};
  if (measuring && in.heightAboveGround < in.maxRange) {
    // Pitch raises or lowers the antenna by the sine of the angle times its arm. With an arm of 10
    // ft, 30 degrees nose up adds 5 ft before the fixed offset comes off.
    o.radioAltitude = in.heightAboveGround + in.pitchArm * std::sin(in.pitchRadians) - in.antennaOffset;
    // The flags compare the corrected altitude, not the input height, and each is independent, so
    // a low height can set several at once.
    for (int i = 0; i < 5; ++i) *flags[i] = o.radioAltitude < kLrraThresholds[i];
    return 1;
  }
  o.radioAltitude = measuring && in.heightAboveGround > in.maxRange ? kLrraAboveRange : kLrraNoData;
  // Without a measured height the flags must drop, or they would keep the last low reading.
  for (uint8_t* f : flags) *f = 0;
  return 1;
}
