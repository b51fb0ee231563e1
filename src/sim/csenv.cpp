// The environment module in the executive: construction, the Run protocol,
// the input stage, initialisation and the post-step. The frame step's parts
// are in env_motion.cpp, env_masses.cpp and env_atmosphere.cpp.
#include "sim/csenv.h"

#include <cmath>

#include "blocks/ios/cios_output.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/cseng_output.h"
#include "exec/config_file.h"
#include "exec/module_data_table.h"
#include "exec/module_stages.h"
#include "lib/great_circle.h"
#include "lib/performance_model.h"
#include "ndb/magvar.h"
#include "ndb/store.h"
#include "sim/finite_input.h"

namespace {

// The pre-frame callback is a plain function with no object argument, so it reaches the module
// through this pointer. It is null before construction and after destruction.
CSENV* instance = nullptr;

}  // namespace

double EnvSeaLevelPressureOffset(double settingInHg) {
  // Written as a negated comparison so that NaN also ends here with a zero offset, as zero and
  // negative settings do.
  if (!(settingInHg > 0)) return 0.0;                                        // no setting published yet
  // Rounding to whole counts before subtracting keeps the offset on the 0.01 inHg grid: 30.12 inHg
  // gives 3012 counts, 20 above the standard 2992, hence 0.20 inHg.
  const double counts = std::round(settingInHg * kEnvSettingCountsPerInch);  // half away from zero
  return (counts - kEnvStandardSettingCounts) * kEnvInchesPerCount;
}

double EnvRoundPound(double value) { return std::round(value); }

CSENV::CSENV(const char* name)
    : CXEQ(name, CSENVreadInputs, XEQ_RATE_EVERY_FRAME, 0), CSnapParticipant(name) {
  instance = this;
}

CSENV::~CSENV() {
  // Cleared only if it still points here, so destroying an older object leaves a newer one
  // registered.
  if (instance == this) instance = nullptr;
}

CSENV* CSENV::Instance() { return instance; }

void CSENVreadInputs() {
  if (instance) instance->ReadInputs();
}

void CSENV::ReadInputs() {
  // Read once, on the first input stage. Init takes the starting position, weights and elevation
  // from these options, so an input stage has to come before the initialise pass.
  if (!optionsRead) {
    EnvReadOptions(OptionsDat, &options);
    maxAltitude = kEnvMaxAltitude;
    optionsRead = 1;
  }
  if (const auto* ios = ModuleData<kSlotCIOS>()) {
    in.grossWeightRequest = ios->massValue1Set;
    SimTake(in.grossWeightValue, ios->massValue1);
    in.zeroFuelWeightRequest = ios->massValue2Set;
    SimTake(in.zeroFuelWeightValue, ios->massValue2);
    in.fuelRequest = ios->massValue3Set;
    SimTake(in.fuelValue, ios->massValue3);
    // Wind schedule: altitudes, directions, speeds; layer 0 at the surface.
    in.surfaceWindDirection = ios->weatherTableB[0];
    in.surfaceWindSpeed = ios->weatherTableC[0];
    // Layer 1 is the only layer above the surface that is taken. An altitude of 0 or less there
    // means no wind.
    in.layerAltitude = ios->weatherTableA[1];
    in.layerWindDirection = ios->weatherTableB[1];
    in.layerWindSpeed = ios->weatherTableC[1];
    in.isaDeviation = static_cast<double>(ios->weatherInt);
    // A setting that is not finite leaves the previous offset in force, whereas a finite setting
    // of 0 or less resets it to zero.
    if (std::isfinite(ios->pressureInHg))
      in.seaLevelPressureOffset = EnvSeaLevelPressureOffset(ios->pressureInHg);
    // The quick switches: position, fuel and altitude freeze, and all of
    // them at once (a flight freeze); the station's own freeze stops all.
    in.positionFreeze = ios->simSwitch555;
    in.fuelFreeze = ios->simSwitch557;
    in.altitudeFreeze = ios->simSwitch559;
    in.flightFreeze = ios->simSwitch560;
    in.totalFreeze = ios->freeze;
    in.reposition = ios->reposition;
    SimTake(in.repositionLatitude, ios->repositionLatitude);
    SimTake(in.repositionLongitude, ios->repositionLongitude);
    SimTake(in.repositionAltitude, ios->repositionAltitude);
    SimTake(in.repositionAirspeed, ios->repositionSpeed);
  }
  if (const auto* aero = ModuleData<kSlotCSAERO>()) {
    SimTake(in.groundSpeed, aero->groundSpeed);
    SimTake(in.machNumber, aero->machNumber);
    SimTake(in.rollRate, aero->rollRate);
    SimTake(in.trueTrack, aero->trueTrack);
    SimTake(in.trueHeading, aero->trueHeading);
    SimTake(in.verticalSpeed, aero->verticalSpeed);
    SimTake(in.calibratedAirspeed, aero->calibratedAirspeed);
    SimTake(in.trueAirspeed, aero->trueAirspeed);
  }
  if (const auto* eng = ModuleData<kSlotCSENG>()) {
    SimTake(in.totalFuelFlow, eng->totalFuelFlow);
    in.engineRunning = eng->engineRunning;
  }
  // Runs after the block copies and even when all the blocks are absent. It works from the
  // module's own published position, which at this stage is still that of the previous step.
  FindNearestAirport();
}

// One pass over the nearby airports finds both the nearest one and the lowest known elevation; the
// ground under the aircraft is then blended from the two. The results go into the inputs, not
// straight into the output block.
void CSENV::FindNearestAirport() {
  const NdbNearbySets& near = NdbDatabase.nearby;
  // Capped at the set's limit so that the loop cannot index past it, whatever count is stored.
  const uint32_t count = std::min<uint32_t>(near.count[kNdbNearAirports], kNdbNearbyLimit[kNdbNearAirports]);
  // Cleared first because the method returns early when there is no airport: elevation, slope and
  // the difference flag are then all zero instead of left over from the last frame.
  in.airportElevationDiffers = 0;
  in.airportElevation = 0;
  in.groundSlope = 0;
  const NdbAirport* best = nullptr;
  double bestDistance = 0;
  float lowest = 0;
  bool anyElevation = false;
  for (uint32_t i = 0; i < count; ++i) {
    const NdbAirport* a = near.airports.entry[i];
    if (!a) continue;
    const double d = AVMgcDistance(output.latitude, output.longitude, a->latitude, a->longitude);
    // The strict comparison keeps the earlier entry when two airports are equally far away.
    if (!best || d < bestDistance) {
      best = a;
      bestDistance = d;
    }
    // An airport without a known elevation can still be the nearest, but its marker must not enter
    // the minimum, where it would pass for very low ground.
    if (a->elevation != static_cast<float>(kEnvNoAltitude)) {
      const float elevation = a->elevation;  // packed field: by value
      // The first known elevation seeds the minimum. Starting from the initial 0 would give sea
      // level wherever all the airports lie higher.
      lowest = anyElevation ? std::min(lowest, elevation) : elevation;
      anyElevation = true;
    }
  }
  if (!best) return;
  // The ground under the aircraft: the nearest airport's on its field.
  // Farther out it slopes to the lowest of the airports around, so that no
  // airport's ground reaches out to meet an aircraft miles away from it.
  float ground = best->elevation;
  // On the field the airport's own elevation stands unblended. If the nearest airport has no
  // elevation, the marker itself is passed on and no slope is set.
  if (bestDistance > kEnvFieldRadius && ground != static_cast<float>(kEnvNoAltitude) && anyElevation) {
    const float around = std::min(ground, lowest);
    const double ramp = kEnvAirportGroundRadius - kEnvFieldRadius;
    // Share runs from 0 at the field's edge to 1 at the outer radius. With ground 1000 ft, lowest
    // 300 ft and a distance of 6.5 NM it is 3.5 / 7 = 0.5, so the slope is 700 / 7 = 100 ft/NM and
    // the ground 650 ft. The cap stops the ground from sinking below the lowest airport farther
    // out.
    const double share = std::min((bestDistance - kEnvFieldRadius) / ramp, 1.0);
    // Past the outer radius the ground is level, so the slope stays zero.
    if (share < 1.0) in.groundSlope = (ground - around) / ramp;
    ground = static_cast<float>(ground + (around - ground) * share);
  }
  in.airportElevation = ground;
  // Compared in single precision because ground is a float; against the full double, rounding
  // alone could look like a change of elevation.
  in.airportElevationDiffers = ground != static_cast<float>(output.groundElevation);
}

int CSENV::Run(int kind, double stepTime) {
  // Kept in a member because Step takes no argument; it has to be set before the stages run.
  dt = stepTime;
  return RunModuleStages(*this, kind, [&] { return Step(); });
}

// Fills the scalars of the record whose table pointers CSLFI sets. The ready flag raised here says
// nothing about whether those tables were built.
void CSENV::PublishPerformanceModel() {
  PerformanceModelRecord& g = PerformanceModelGlobals;
  // Rounds a value to single precision although the field is a double, so a published scalar can
  // differ slightly from the option it came from.
  auto single = [](double v) { return static_cast<double>(static_cast<float>(v)); };
  // Only the low byte is kept: an option value of 256 would be published as 0.
  g.engineCount = static_cast<uint8_t>(options.engineCount & 0xFF);
  g.engineDataSet = static_cast<uint8_t>(options.engineDataSet & 0xFF);
  g.ready = 1;
  g.accelerationLimit = single(options.accelerationLimit);
  g.decelerationLimit = single(options.decelerationLimit);
  g.liftReferenceArea = single(options.liftReferenceArea);
  g.weightFactorOffset = single(options.weightFactorIntercept);
  g.weightFactorSlope = single(options.weightFactorSlope);
  g.lowerBandWeight = single(options.lowerBandWeight);
  g.upperBandWeight = single(options.upperBandWeight);
  g.referenceWeight = single(options.referenceWeight);
}

int CSENV::Init() {
  // The grid has to be loaded before the variation is looked up further down, and that lookup also
  // needs the starting position already in the output.
  NDBloadMagVar(kEnvMagVarFile);
  PublishPerformanceModel();
  output.latitude = options.initialLatitude;
  output.longitude = options.initialLongitude;
  output.zeroFuelWeight = options.initialZeroFuelWeight;
  output.fuelQuantity = options.initialFuel;
  output.groundElevation = options.initialElevation;
  // Altitude and ground start at the same elevation, so the aircraft begins standing on the
  // ground, in agreement with previousOnGround below.
  altitudeState = options.initialElevation;
  output.spareFuel = output.spareLimitA = output.spareLimitB = 0;
  output.magneticVariation =
      NDBmagVar(static_cast<float>(output.latitude), static_cast<float>(output.longitude));
  previousOnGround = 1;
  UpdateAltitude();
  UpdateHeadings();
  // Seeded with the present track so that the first step does not take the jump from 0 to, say,
  // 270 degrees for a turn.
  previousTrueTrack = in.trueTrack;
  trackRate = 0;
  UpdateAtmosphere();
  return 1;
}

int CSENV::Terminate() { return 1; }

int CSENV::PostStep() {
  // The gross limits are sums of the fuel and zero-fuel limits: minimums of 5000 lb fuel and 90000
  // lb zero-fuel weight give 95000 lb.
  output.minGrossWeight = options.minFuel + options.minZeroFuelWeight;
  output.maxGrossWeight = options.maxFuel + options.maxZeroFuelWeight;
  output.minZeroFuelWeight = options.minZeroFuelWeight;
  output.maxZeroFuelWeight = options.maxZeroFuelWeight;
  output.minFuelQuantity = options.minFuel;
  output.maxFuelQuantity = options.maxFuel;
  output.spareLimitA = output.spareLimitB = 0;
  return 1;
}
