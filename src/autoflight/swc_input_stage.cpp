// The stall-warning computers' input stage: each side copies what it needs
// from the other modules' blocks into its input record.
#include "autoflight/csswc.h"
#include "autoflight/swc_constants.h"
#include "blocks/fms/fmc_output.h"
#include "blocks/io/cshwflp_output.h"
#include "blocks/io/cshwgear_output.h"
#include "blocks/io/cshwsbk_output.h"
#include "blocks/io/cshwthr_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/ios/named_item_table.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/cseng_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/sim/cslfi_output.h"
#include "blocks/sim/csnvadc_output.h"
#include "blocks/sim/csnviru_output.h"
#include "blocks/sim/csnvlrra_output.h"
#include "exec/config_file.h"
#include "exec/module_data_table.h"

namespace {

// Fills one computer's input record from the blocks other modules publish, turning no-value
// markers into flags and usable defaults on the way. ReadInputs is the entry: its first call runs
// ReadConfiguration, then it copies block by block, choosing the air data, inertial and radio
// sources by side_. When a block is absent, its fields generally keep the previous frame's values,
// but the FMC flags, flapsUp and otherNotReady are set anew. HasValue treats both -999 and -888 as
// no value.
bool HasValue(double v) { return v != -999.0 && v != -888.0; }

}  // namespace

// Runs once, on the first ReadInputs call, before an input is copied. Only computer 1 (side_ 0)
// looks up the failure items, and ReadInputs reads failureItems_[0] on that side alone.
void CSSWC::ReadConfiguration() {
  // The airframe the rest of the trainer flies, unless this section names its own.
  variant = ReadAirframeVariant(OptionsDat);
  OptionsDat.GetInt(kSwcSection, kSwcVariantKey, &variant);
  OptionsDat.GetDoubleDef(kSwcSection, kSwcShakerCapKey, &shakerSpeedCap, kSwcShakerCapDefault);
  if (side_ == 0) {
    const CIOSOutput* ios = ModuleData<kSlotCIOS>();
    for (int i = 0; i < 3; ++i) failureItems_[i] = NamedItemTable::FindByName(ios, kSwcFailureItems[i]);
  }
  togaEdge.Init(0);
}

void CSSWC::ReadInputs() {
  if (!configured_) {
    ReadConfiguration();
    configured_ = true;
  }
  SwcInputs& i = in;
  // Fixed inputs. The failure items are read and then cleared: they have no effect.
  i.power = i.power2 = 1;
  i.failure = side_ == 0 ? NamedItemTable::IsActive(ModuleData<kSlotCIOS>(), failureItems_[0]) : 0;
  i.failure = 0;
  i.aoaConstantA = kSwcAoaConstantA;
  i.aoaConstantB = kSwcAoaConstantB;

  if (const CSAEROOutput* aero = ModuleData<kSlotCSAERO>()) {
    i.angleOfAttack = static_cast<float>(aero->angleOfAttack);
    i.mach = static_cast<float>(aero->machNumber);
  }
  const CSNVADCOutput* adc = side_ == 0 ? ModuleData<kSlotCSNVADC1>() : ModuleData<kSlotCSNVADC2>();
  if (adc) {
    i.airspeed = adc->calibratedAirspeed;
    i.airspeedF = static_cast<float>(adc->calibratedAirspeed);
    // A marker such as -999 makes speed false: shakerAirspeed becomes 0 and airDataInvalid 1,
    // while airspeed and airspeedF still carry the -999.
    const bool speed = HasValue(adc->calibratedAirspeed);
    i.shakerAirspeed = speed ? i.airspeedF : 0.0f;
    i.airDataStatus = adc->operating;
    i.airDataInvalid = !(adc->operating && speed);
    i.trueAirspeed = HasValue(adc->trueAirspeed) ? static_cast<float>(adc->trueAirspeed) : 0.0f;
    i.adcSpeedLimit = static_cast<float>(adc->maxOperatingSpeed);
    i.adcAltitude = static_cast<float>(adc->pressureAltitude);
    // Without a value the sea-level pressure stands in, which gives a pressure ratio of 1 in
    // SwcWeightSpeed.
    i.staticPressure = adc->staticPressureScaled != -999.0 ? static_cast<float>(adc->staticPressureScaled)
                                                           : static_cast<float>(kSwcSeaLevelPressure);
  }
  const CSNVIRUOutput* iru = side_ == 0 ? ModuleData<kSlotCSNVIRU1>() : ModuleData<kSlotCSNVIRU2>();
  if (iru) {
    i.pitch = iru->pitchAttitude;
    i.bankAngle = iru->bankAngle;
    i.pitchRate = iru->pitchRate;
    i.rollRate = iru->rollRate;
    i.spareInertial = iru->spareValueA;
    i.verticalSpeed = iru->verticalSpeed;
    i.normalTerm = iru->spareValueC * kSwcInertialUnit * -0.5f;
    i.longitudinalTerm = iru->airspeedRate * kSwcInertialUnit * 0.5f;
    i.lateralTerm = iru->spareValueB * kSwcInertialUnit * 0.5f;
  }
  if (const CSENVOutput* env = ModuleData<kSlotCSENV>()) {
    i.grossWeight = env->grossWeight;
    i.isaDeviation = static_cast<float>(env->isaDeviation);
    i.envAltitude = static_cast<float>(env->sensorAltitude);
    i.envValue = static_cast<float>(env->dynamicPressure);
    // Must come before onGround is overwritten, or both would hold this frame's state.
    i.prevOnGround = i.onGround;
    i.onGround = env->onGround;
    i.heightTerm = static_cast<float>(env->heightAboveGround) + kSwcHeightOffset;
  }
  const CSHWTHROutput* thr = ModuleData<kSlotCSHWTHR>();
  const CIOSOutput* ios = ModuleData<kSlotCIOS>();
  const bool toga = (thr && (thr->switchA[0] || thr->switchA[1])) || (ios && ios->autoflightCommand);
  // Updated on each pass, with 0 when neither source asks, so the edge detector also sees the
  // release.
  i.togaPress = togaEdge.Update(toga ? 1 : 0);

  if (const CSENGOutput* eng = ModuleData<kSlotCSENG>()) {
    // side_ must be 0 or 1: it indexes this computer's own engine, and 1 - side_ the opposite one.
    i.ownN1 = static_cast<float>(eng->fanSpeed[side_]);
    i.ownEngine = static_cast<float>(eng->spareArrayA[side_]);
    i.otherEngine = static_cast<float>(eng->spareArrayA[1 - side_]);
  }
  if (const CSHWFLPOutput* flp = ModuleData<kSlotCSHWFLP>()) {
    i.flapLever = static_cast<float>(flp->handle);
    i.flapFraction = static_cast<float>(flp->leverFraction);
    i.flapsUp = flp->handle <= 0;
  } else {
    // The lever still holds its last reading here, so flapsUp is derived from that.
    i.flapsUp = i.flapLever <= 0.0f;
  }
  if (const CSHWGEAROutput* gear = ModuleData<kSlotCSHWGEAR>()) i.gearDown = !gear->gearUp;
  if (const CSHWSBKOutput* sbk = ModuleData<kSlotCSHWSBK>())
    i.speedBrake = static_cast<float>(sbk->leverPosition);
  const CSNVLRRAOutput* ra = side_ == 0 ? ModuleData<kSlotCSNVLRRA1>() : ModuleData<kSlotCSNVLRRA2>();
  if (ra) {
    i.radioAltitude = static_cast<float>(ra->radioAltitude);
    i.radioValid = ra->operating;
  }
  if (const FmcOutputBlock* fmc = ModuleData<kSlotCSFMFMC>()) {
    i.fmcValue = fmc->pageValueOut;
    // Zero and negative numbers are no weight that SwcWeightSpeed can work from, so only a
    // positive value counts as valid.
    i.fmcValueValid = fmc->pageValueOut != kSwcFmcNoValue && fmc->pageValueOut > 0.0f;
    i.fmcFlag = fmc->fmcRunning != 0;
  } else {
    i.fmcValueValid = 0;
    i.fmcFlag = 0;
  }
  if (side_ == 0) {
    const CSSWCOutput* other = ModuleData<kSlotCSSWC2>();
    i.otherNotReady = other ? other->notReady : 1;
  } else {
    // Only computer 1 looks at its partner; computer 2 takes the other as not ready.
    i.otherNotReady = 1;
  }
}
