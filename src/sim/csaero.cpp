// The aerodynamics module in the executive: construction, the Run protocol,
// the input stage and initialisation. The four models are in aero_models.cpp.
#include "sim/csaero.h"

#include <algorithm>

#include "blocks/autoflight/csapfcc_output.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwgear_output.h"
#include "blocks/io/cshwsbk_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "exec/config_file.h"
#include "exec/module_data_table.h"
#include "lib/angles.h"
#include "sim/finite_input.h"

namespace {

CSAERO* instance = nullptr;

// Rotation speed (kt) by gross weight (lb), for when the FMC has none.
constexpr float kRotationTable[] = {90000,  103, 100000, 110, 110000, 117, 120000, 123, 130000, 129,
                                    140000, 135, 150000, 141, 160000, 146, 170000, 151, 180000, 156};
constexpr int kRotationPoints = sizeof kRotationTable / sizeof kRotationTable[0] / 2;

}  // namespace

CSAERO::CSAERO(const char* name)
    : CXEQ(name, CSAEROreadInputs, XEQ_RATE_EVERY_FRAME, 0), CSnapParticipant(name) {
  instance = this;
}

CSAERO::~CSAERO() {
  if (instance == this) instance = nullptr;
}

CSAERO* CSAERO::Instance() { return instance; }

void CSAEROreadInputs() {
  if (instance) instance->ReadInputs();
}

void CSAERO::ReadInputs() {
  if (rotationTable.count == 0) rotationTable.InitExternal(kRotationPoints, kRotationTable);
  if (XEQStartupFlag) AeroReadOptions(OptionsDat, &options);

  if (const auto* ios = ModuleData<kSlotCIOS>()) {
    in.isaDeviation = static_cast<double>(ios->weatherInt);
    in.totalFreeze = ios->freeze;
    in.reposition = ios->reposition;
    SimTake(in.repositionHeading, ios->repositionHeading);
    SimTake(in.repositionAirspeed, ios->repositionSpeed);
    // Either brake-release flag lets the brakes off.
    in.brake = ios->aeroCommandA == 0 && ios->aeroCommandB == 0 ? kAeroBrakesSet : 0.0;
  }
  if (const auto* env = ModuleData<kSlotCSENV>()) {
    in.onGround = env->onGround;
    in.touchdownEvent = env->touchdownEvent;
    SimTake(in.grossWeight, env->grossWeight);
    SimTake(in.windSpeed, env->windSpeed);
    SimTake(in.windDirection, env->windDirection);
    SimTake(in.altitude, env->altitude);
    SimTake(in.magneticVariation, env->magneticVariation);
    SimTake(in.temperatureRatio, env->temperatureRatio);
  }
  if (const auto* gear = ModuleData<kSlotCSHWGEAR>()) SimTake(in.gearTerm, 1.0 - gear->gearUpValue);
  if (const auto* flap = ModuleData<kSlotCSHWFLP>()) SimTake(in.flapTerm, flap->leverFraction);
  if (const auto* sbk = ModuleData<kSlotCSHWSBK>()) SimTake(in.speedBrakeTerm, sbk->leverPosition / 10.0);

  // The second computer flies only while it is engaged and the first is not.
  const auto* fcc1 = ModuleData<kSlotCSAPFCC1>();
  const auto* fcc2 = ModuleData<kSlotCSAPFCC2>();
  const CSAPFCCOutput* fcc = fcc2 && fcc2->engagedB && !(fcc1 && fcc1->engagedB) ? fcc2 : fcc1;
  if (fcc) {
    SimTake(in.commandedVerticalSpeed, fcc->vsCommandOut);
    SimTake(in.commandedTurnRate, fcc->turnRateOut);
  }
  if (const auto* eng = ModuleData<kSlotCSENG>()) {
    SimTake(in.totalFuelFlow, eng->totalFuelFlow);
    in.enginesAtIdle = eng->runningAtIdle;
  }
  const auto* fmc = ModuleData<kSlotCSFMFMC>();
  if (fmc && fmc->rotationSpeed >= 1) {
    in.rotationSpeed = fmc->rotationSpeed;
  } else {
    // Outside its weights the table holds its end speeds: a line drawn on
    // past them would rotate a light aircraft far too slow.
    const double weight =
        std::clamp<double>(in.grossWeight, kRotationTable[0], kRotationTable[2 * kRotationPoints - 2]);
    in.rotationSpeed = rotationTable.Eval(static_cast<float>(weight));
  }
}

int CSAERO::Run(int kind, double stepTime) {
  dt = stepTime;
  int result = 1;
  switch (kind) {
    case XEQ_TERMINATE:
      result = Terminate();
      break;
    case XEQ_INITIALIZE:
      Init();  // its result is not the pass's
      break;
    case XEQ_RUN:
      result = Step();
      break;
    default:
      return 1;
  }
  return result == 1 ? PostStep() : result;
}

int CSAERO::Init() {
  touchdownLatch = 0;
  output.trueHeading = SimWrap360(options.initialHeading + options.initialVariation);
  return 1;
}

int CSAERO::Terminate() { return 1; }

int CSAERO::PostStep() {
  previousAirspeed = output.calibratedAirspeed;
  return 1;
}
