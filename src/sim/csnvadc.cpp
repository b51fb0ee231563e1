// The air-data computers in the executive: construction, the Run protocol,
// the input stage and the publish pass. The air data itself is computed in
// adc_air_data.cpp.
#include "sim/csnvadc.h"

#include "blocks/io/cshwecp_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/ios/named_item_table.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/csnvpitot_output.h"
#include "exec/module_data_table.h"
#include "sim/finite_input.h"

namespace {

// Indexed by unit number minus one; the two argument-less callbacks find their computers here.
CSNVADC* units[2] = {nullptr, nullptr};

// Static pressure of the pitot-static systems present: the mean of both, or
// the one there is.
double StaticPressureOf(const CSNVPITOTOutput* left, const CSNVPITOTOutput* right, double none) {
  // With both systems present each counts half: 100000 Pa and 100200 Pa give 100100 Pa.
  if (left && right) return 0.5 * (left->staticPressure + right->staticPressure);
  if (left) return left->staticPressure;
  if (right) return right->staticPressure;
  return none;
}

}  // namespace

// Any unit number other than 2 becomes 1, in the choice of callback as well as in the member, so
// the index into units is always 0 or 1.
CSNVADC::CSNVADC(const char* name, int unitNumber)
    : CXEQ(name, unitNumber == 2 ? CSNVADCreadInputs2 : CSNVADCreadInputs1, XEQ_RATE_EVERY_FRAME, 0),
      CSnapParticipant(name),
      unit(unitNumber == 2 ? 2 : 1) {
  units[unit - 1] = this;
  in.unitNumber = static_cast<int16_t>(unit);
}

CSNVADC::~CSNVADC() {
  // A later computer registered for the same unit keeps its place when this one is destroyed.
  if (units[unit - 1] == this) units[unit - 1] = nullptr;
}

CSNVADC* CSNVADC::Unit(int n) { return n == 1 || n == 2 ? units[n - 1] : nullptr; }

void CSNVADCreadInputs1() {
  if (units[0]) units[0]->ReadInputs();
}

void CSNVADCreadInputs2() {
  if (units[1]) units[1]->ReadInputs();
}

void CSNVADC::ReadInputs() {
  const auto* ios = ModuleData<kSlotCIOS>();
  // The item lookup by name and the fixed speed limits are needed only once; the item found is
  // kept in a member and copied to the inputs every frame.
  if (firstCall) {
    failureItem = NamedItemTable::FindByName(ios, kAdcFailureItemNames[unit - 1]);
    in.maxSpeedDefault = kAdcDefaultMaxSpeed;
    in.vmo = kAdcDefaultVmo;
    in.mmo = kAdcDefaultMmo;
    firstCall = 0;
  }
  in.failureItem = failureItem;
  in.failureActive = NamedItemTable::IsActive(ios, failureItem) ? 1 : 0;
  // Computer 2 always works on the standard setting.
  if (unit == 1) {
    // Without the control panel's block the last setting stays in force.
    if (const auto* ecp = ModuleData<kSlotCSHWECP>()) SimTake(in.baroSettingInHg, ecp->baroSetting);
  } else {
    in.baroSettingInHg = kAdcStandardSetting;
  }
  // The second setting is standard for both computers, so on computer 1 the second barometric
  // altitude stays on 29.92 whatever the pilot selects.
  in.baroSetting2InHg = kAdcStandardSetting;

  const auto* left = ModuleData<kSlotCSNVPITOT_LEFT>();
  const auto* right = ModuleData<kSlotCSNVPITOT_RIGHT>();
  // Pitot pressure comes from the computer's own side only, unlike the static pressure, which is
  // shared between the sides.
  const auto* own = unit == 1 ? left : right;
  if (own) SimTake(in.pitotPressure, own->pitotPressure);
  // The present value is handed in as the fallback, so with neither pitot-static system the static
  // pressure holds its last value.
  SimTake(in.staticPressure, StaticPressureOf(left, right, in.staticPressure));

  if (const auto* env = ModuleData<kSlotCSENV>()) {
    in.onGround = env->onGround;
    SimTake(in.seaLevelPressure, env->seaLevelPressure);
    SimTake(in.seaLevelSoundSpeed, env->seaLevelSoundSpeed);
    SimTake(in.sensorAltitude, env->sensorAltitude);
    SimTake(in.totalAirTemperatureIn, env->totalAirTemperature);
    SimTake(in.staticAirTemperatureIn, env->staticAirTemperature);
    SimTake(in.grossWeightIn, env->grossWeight);
  }
  if (const auto* aero = ModuleData<kSlotCSAERO>()) {
    SimTake(in.trueAirspeedIn, aero->trueAirspeed);
    SimTake(in.machIn, aero->machNumber);
    SimTake(in.calibratedAirspeedIn, aero->calibratedAirspeed);
    SimTake(in.angleOfAttackIn, aero->angleOfAttack);
    SimTake(in.flightPathAngleIn, aero->flightPathAngle);
  }
}

int CSNVADC::Run(int kind, double stepTime) {
  // Saved before dt is overwritten. On the first Run it is still 0.
  previousDt = dt;
  // Zero, negative and NaN times all fall to the default of 0.1 s, so the rate becomes 10 per
  // second and never divides by zero. A step of 0.05 s gives 20.
  if (stepTime > 0.0) {
    dt = stepTime;
    rate = 1.0 / stepTime;
  } else {
    dt = kAdcDefaultDt;
    rate = 1.0 / kAdcDefaultDt;
  }
  switch (kind) {
    case XEQ_TERMINATE:
      Terminate();
      break;
    case XEQ_INITIALIZE:
      Init();
      break;
    case XEQ_RUN:
      Step();
      break;
    default:
      break;
  }
  // Publishing follows every kind of pass, so the block already holds consistent values after
  // initialisation, before any step has run.
  PostStep();
  return 1;
}

int CSNVADC::Init() {
  // Depends on the failure flag from the input stage, so a computer that is failed at start-up
  // begins out of operation.
  operating = in.failureActive ? 0 : 1;
  // The no-value markers make the first publish pass report the altitudes and the airspeed as not
  // valid until a step has computed them.
  pressureAltitude = previousPressureAltitude = baroAltitude = baroAltitude2 =
      static_cast<float>(kAdcNoAltitude);
  machNumber = calibratedAirspeed = maxOperatingSpeed = maxOperatingMach = trueAirspeed = kAdcNoValue;
  // Starts at a plausible temperature instead of a marker because the indicated value settles
  // toward the air's at a limited rate.
  indicatedTotalTemperature = kAdcSeaLevelCelsius;
  verticalSpeed = kAdcNoValue;
  indicatedStaticTemperature = kAdcNoTemperature;
  convertedStaticPressure = 0.0;
  for (double& a : angleOfAttack) a = kAdcNoValue;
  baroSettingHpa = baroSetting2Hpa = kAdcStandardSetting * kAdcHpaPerInHg;
  baroSettingInHg = baroSetting2InHg = kAdcStandardSetting;
  isaDeviation = 0.0;
  minimumSpeed = kAdcNoValue;
  referenceSpeed = 0.0;
  overspeed = 0;
  // PostStep does not write spareValueD or spareWord, so they get their values here.
  output.minimumSpeed = output.spareValueD = kAdcNoValue;
  output.spareWord = 0;
  return 1;
}

int CSNVADC::Terminate() { return 1; }

int CSNVADC::Step() {
  // Taken afresh each step, so the computer comes back as soon as the failure is removed. The air
  // data is computed either way; PostStep decides what is shown.
  operating = in.failureActive ? 0 : 1;
  ComputeAirData();
  return 1;
}

int CSNVADC::PostStep() {
  Output& o = output;
  // Computer 1's own altitude is the one on the first setting and computer 2's the one on the
  // second; the cross altitude is the other of the pair.
  const double own = unit == 1 ? baroAltitude : baroAltitude2;
  const double cross = unit == 1 ? baroAltitude2 : baroAltitude;
  o.ownBaroAltitude = own;
  o.crossBaroAltitude = cross;
  // The altitudes are floats and the marker a double, but -10000 is exact in both, so the
  // comparison holds after widening.
  o.ownBaroAltitudeValid = own != kAdcNoAltitude ? 1 : 0;
  o.crossBaroAltitudeValid = cross != kAdcNoAltitude ? 1 : 0;
  o.calibratedAirspeed2 = calibratedAirspeed;
  o.calibratedAirspeedValid = calibratedAirspeed != kAdcNoValue ? 1 : 0;

  // The fields set above stand in this branch; the other one replaces them with markers.
  if (operating) {
    o.operating = 1;
    o.failed = 0;
    o.spareFlagA = o.spareFlagB = o.spareFlagC = o.spareFlagD = o.spareFlagE = o.spareFlagF = o.spareFlagG =
        0;
    o.overspeed = overspeed;
    o.pressureAltitude = pressureAltitude;
    o.baroAltitude = baroAltitude;
    o.machNumber = machNumber;
    o.calibratedAirspeed = calibratedAirspeed;
    o.maxOperatingSpeed = maxOperatingSpeed;
    o.maxOperatingMach = maxOperatingMach;
    o.trueAirspeed = trueAirspeed;
    o.totalAirTemperature = indicatedTotalTemperature;
    o.verticalSpeed = verticalSpeed;
    o.staticAirTemperature = indicatedStaticTemperature;
    o.staticPressureScaled = convertedStaticPressure;
    o.baroAltitude2 = baroAltitude2;
    o.angleOfAttack = angleOfAttack[0];
    o.angleOfAttack2 = angleOfAttack[1];
    o.angleOfAttack3 = angleOfAttack[2];
    o.baroSettingHpa = baroSettingHpa;
    o.baroSettingInHg = baroSettingInHg;
    o.baroSetting2Hpa = baroSetting2Hpa;
    o.baroSetting2InHg = baroSetting2InHg;
    // Passed straight through from the inputs, as is the flight path angle, with no computation in
    // between.
    o.pitotPressure = in.pitotPressure;
    o.flightPathAngle = in.flightPathAngleIn;
    o.minimumSpeed = minimumSpeed;
    o.referenceSpeed = referenceSpeed;
    o.spareFlagI = o.spareFlagJ = 0;
    o.isaDeviation = isaDeviation;
    o.spareValueC = 0.0;
    return 1;
  }

  o.operating = 0;
  // Before the first Init the computer is not operating although no failure need be active, so
  // operating and failed can both be 0.
  o.failed = in.failureActive;
  o.spareFlagA = o.spareFlagB = o.spareFlagC = o.spareFlagD = o.spareFlagE = o.spareFlagF = o.spareFlagG = 0;
  o.overspeed = 0;
  // Altitudes have a marker of their own because -999 ft could be a real altitude.
  o.pressureAltitude = o.baroAltitude = o.baroAltitude2 = kAdcNoAltitude;
  o.machNumber = o.calibratedAirspeed = o.maxOperatingSpeed = o.maxOperatingMach = o.trueAirspeed =
      kAdcNoValue;
  o.totalAirTemperature = o.verticalSpeed = o.staticAirTemperature = kAdcNoTemperature;
  o.staticPressureScaled = kAdcNoValue;
  o.angleOfAttack = o.angleOfAttack2 = o.angleOfAttack3 = kAdcNoValue;
  o.baroSettingHpa = o.baroSettingInHg = o.baroSetting2Hpa = o.baroSetting2InHg = kAdcNoValue;
  o.pitotPressure = kAdcNoValue;
  // Overwrites what was set before the branch, and the valid flags below must be cleared with it,
  // or readers would take the markers for data.
  o.ownBaroAltitude = o.crossBaroAltitude = kAdcNoAltitude;
  o.calibratedAirspeed2 = kAdcNoValue;
  o.ownBaroAltitudeValid = o.crossBaroAltitudeValid = o.calibratedAirspeedValid = 0;
  o.minimumSpeed = kAdcNoValue;
  // Zero, not a marker, stands for no reference speed, as in Init.
  o.referenceSpeed = 0.0;
  o.spareFlagI = o.spareFlagJ = 0;
  o.isaDeviation = kAdcNoTemperature;
  o.spareValueC = kAdcNoValue;
  return 1;
}
