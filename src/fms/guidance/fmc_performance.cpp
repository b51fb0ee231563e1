// The performance object in the FMC's frame: its inputs from the FMC's
// fields, its results into the published block, and its values for the rest
// of the FMC.
#include "fms/guidance/fmc_performance.h"

#include <cstring>

#include "fms/csfmfmc.h"
#include "fms/guidance/cfmperf.h"

namespace {

// Fields of the packed block are read and written through their address.
template <class T>
void ToBlock(void* at, const T& value) {
  // The byte count is the size of the source value, arrays included, so the block's field must
  // have the same size and layout. Copying bytes also removes any need for the packed field to be
  // aligned.
  std::memcpy(at, &value, sizeof value);
}
template <class T>
void FromBlock(T& value, const void* at) {
  // Here the destination sets the byte count.
  std::memcpy(&value, at, sizeof value);
}
// The address is turned into a void pointer in the macro itself, because a packed field cannot
// safely be bound to a typed reference or pointer parameter.
#define TO_BLOCK(field, value) ToBlock(static_cast<void*>(&(field)), value)
#define FROM_BLOCK(value, field) FromBlock(value, static_cast<const void*>(&(field)))

}  // namespace

// Registers the object in both of the FMC's places: the slot that drives it as a guidance object
// and the view through which its values are read. fmc_ stays null, so Update does nothing before
// the first Init.
FmcPerformance::FmcPerformance(CSFMFMC& fmc) : owner_(fmc), perf_(std::make_unique<CFMPERF>()) {
  fmc.guidanceObjects.performance = this;
  fmc.performance = this;
}

// Each place is handed back only if it still points here, so an object registered later is left
// alone. The fallbacks are real objects, not null, which lets the FMC go on calling through both
// pointers.
FmcPerformance::~FmcPerformance() {
  if (owner_.guidanceObjects.performance == this) owner_.guidanceObjects.performance = &NoGuidanceObject();
  if (owner_.performance == this) owner_.performance = &owner_.guidance;
}

// fmc_ has to be set first, since the three transfer methods work through it without a null test.
// Only kind 1 exchanges results with the published block; another kind leaves the block and the
// pending page requests as they are.
int FmcPerformance::Init(int kind, CSFMFMC& fmc) {
  fmc_ = &fmc;
  // The options among the inputs choose the tables a kind-1 init builds;
  // the reset starts from the block the FMC's initialisation has cleared.
  FillInputs();
  if (kind == 1) TakeOutputs();
  const int result = perf_->Init(kind, &fmc);
  // The results are published whatever code the initialisation returned.
  if (kind == 1) GiveOutputs();
  return result;
}

// One frame: inputs in, step, results out. The block is not read back here, so the object's own
// results carry over from the last frame even if the block was overwritten in between.
void FmcPerformance::Update() {
  if (!fmc_) return;
  FillInputs();
  perf_->Update();
  GiveOutputs();
}

void FmcPerformance::BlockRestored() {
  // Without this the next Update would publish the object's older results over the restored block.
  if (fmc_) TakeOutputs();
}

int FmcPerformance::Snap() { return perf_->Snap(); }

// Copies a fresh set of inputs on each call, so a page entry or sensor value changed after it is
// seen at the next step. The caller must have set fmc_.
void FmcPerformance::FillInputs() {
  const CSFMFMC& f = *fmc_;
  const FmcInputs& fi = f.in;
  PerfInputs& in = perf_->in;

  in.airframeVariant = f.options.perfParamA;
  in.engineVariant = f.options.perfIntC;
  for (int i = 0; i < 7; ++i) in.thrustRating[i] = f.options.perfDoublesC[i];
  in.optionLevel = f.options.programLevel;
  in.frameTime = f.frameTime;

  in.onGround = f.onGround;
  in.aircraftAltitude = f.latched.envAltitude;
  // The height is handed over twice, once from the input stage and once as latched; the two can
  // differ within a frame.
  in.heightAboveGround = fi.heightAboveGround;
  in.heightAboveGroundCopy = f.latched.envHeight;
  in.modelGrossWeight = fi.sensedWeight;
  in.totalAirTemp = fi.totalAirTemperature;
  in.staticAirTemp = fi.staticAirTemperature;
  // The latched pair holds the airspeed at index 0 and the Mach number at index 1.
  in.machNumber = f.latched.aero[1];
  in.calibratedAirspeed = f.latched.aero[0];
  in.maxOperatingSpeed = fi.maxOperatingSpeed;
  in.envTemperatureDeviation = fi.envIsaDeviation;
  in.fccModeCode = static_cast<int16_t>(fi.fccPitchMode);
  in.flapLever = fi.flapPosition;
  in.flapValueB = fi.mcpSelectedValue;
  in.flapLeverLow = fi.flapBelowFloor;
  in.flapValueBLow = fi.mcpBelowFloor;
  // The landing sheet of the minimum speeds with the gear down.
  in.landingRange = fi.gearUp == 0.0f ? 1.0f : 0.0f;
  in.flapDetent = fi.flapHandle;
  for (int e = 0; e < 2; ++e) {
    in.bleedConfigA[e] = fi.bleedConfigA[e];
    in.bleedConfigB[e] = fi.bleedConfigB[e];
  }

  // Pages 2/43 hold the performance initialisation; without them the
  // entries are absent.
  const CduPerfInitEntries init = f.pageManager.services.PerfInit();
  in.grossWeight = init.grossWeight;
  in.costIndex = init.costIndex;
  in.cruiseAltitude = init.cruiseAltitude;
  in.isaDeviationEntry = init.isaDeviation;
  // Read through the FMC's vertical guidance pointer without a test, so that pointer must be set
  // before the first Init.
  in.cruiseAltitudeSaved = f.verticalGuidance->CruiseAltitudeSaved();

  const FmcPerformanceEntries& e = f.pageValues.perfEntries;
  in.takeoffFlap = e.takeoffFlap;
  in.takeoffOat = e.takeoffOat;
  in.takeoffTemperature = e.takeoffTemperature;
  in.takeoffCg = e.takeoffCg;
  in.runwayHeading = e.runwayHeading;
  in.windDirection = e.windDirection;
  in.windSpeed = e.windSpeed;
  in.runwaySlope = e.runwaySlope;
  in.runwaySlopeSense = e.runwaySlopeSense;
  in.vspeedDerate = e.vspeedDerate;
  in.thrustReductionEnabled = e.thrustReductionEnabled;
  in.thrustReductionHeight = e.thrustReductionHeight;
  in.accelerationHeight = e.accelerationHeight;
  in.speedRestrictionAltitude = e.speedRestrictionAltitude;
  in.speedRestrictionSpeed = e.speedRestrictionSpeed;
  in.climbPhaseByte = e.climbPhaseByte;
  in.cruisePhaseByte = e.cruisePageMode;
  in.selectedCas = e.selectedCas;
  in.selectedMach = e.selectedMach;
  // This request and climbDerateFlag below last for one exchange: GiveOutputs zeroes both in the
  // page entries after the step that has seen them.
  in.thrustModeRequest = e.thrustModeRequest;
  in.climbModeRequest = e.climbModeRequest;
  in.climbDerateFlag = e.climbDerateFlag;
  in.takeoffDerateSelect = e.takeoffDerateSelect;
  in.assumedTemperature = e.assumedTemperature;
  in.assumedTempUnit = e.assumedTempUnit;

  // The active route: its distance to the end, and the sum of the present
  // distances of its legs.
  const FlightPlan& plan = f.planSet.plans[0];
  const CFPLMGR& mgr = f.planManager;
  // The list head is not a leg itself, so the first leg is the one after it. An empty plan gives
  // null here, and both distances then become the none value instead of a distance of zero.
  const FlightPlanLeg* first = mgr.Next(mgr.Head(&plan));
  in.planTotalDistance = first ? mgr.DistanceToEnd(&plan, first) : kFplNone1;
  in.planLegDistance = first ? mgr.DistanceBetween(first, mgr.FindEndLeg(&plan)) : kFplNone1;

  // The FMC coming up restarts the thrust-mode countdown.
  in.fmcResetFlag = f.justCameUp != 0;
  in.instructorFlag = fi.iosFlagA;
  in.mcpModeFlag = fi.mcpN1Button;
  in.flightPhase = static_cast<uint8_t>(f.flightPhase);
}

// The results that last from frame to frame, as the published block holds
// them.
void FmcPerformance::TakeOutputs() {
  // The mirror of GiveOutputs: a result that must survive a restored block needs a line in both.
  // thrustRefTemperature is the exception, being published but not taken back.
  const FmcOutputBlock& o = fmc_->output;
  PerfOutputs& out = perf_->out;
  FROM_BLOCK(out.minSpeedA, o.minSpeedA);
  FROM_BLOCK(out.minSpeedB, o.minSpeedB);
  FROM_BLOCK(out.takeoffTrim, o.takeoffTrim);
  // Fields assigned by value like this one need no copy helper, because no reference to the packed
  // field is formed.
  out.reductionCrossed = o.reductionCrossed;
  FROM_BLOCK(out.bankLimitDefault, o.bankLimitDefault);
  out.thrustModeSelected = o.thrustModeSelected;
  out.thrustModeActive = o.thrustModeActive;
  out.climbSubMode = o.climbSubMode;
  // The climb request lives in the page entries, not in the block, and travels both ways: read
  // here and in FillInputs, written back by GiveOutputs.
  out.climbModeRequest = fmc_->pageValues.perfEntries.climbModeRequest;
  FROM_BLOCK(out.takeoffN1, o.takeoffN1);
  FROM_BLOCK(out.takeoffN1Plain, o.takeoffN1Plain);
  FROM_BLOCK(out.takeoffN1Derate1, o.takeoffN1Derate1);
  FROM_BLOCK(out.takeoffN1Derate2, o.takeoffN1Derate2);
  FROM_BLOCK(out.climbN1, o.climbN1);
  FROM_BLOCK(out.climbN1Derate1, o.climbN1Derate1);
  FROM_BLOCK(out.climbN1Derate2, o.climbN1Derate2);
  FROM_BLOCK(out.cruiseN1, o.cruiseN1);
  FROM_BLOCK(out.continuousN1, o.continuousN1);
  FROM_BLOCK(out.spareN1, o.spareN1);
  FROM_BLOCK(out.goAroundN1, o.goAroundN1);
  FROM_BLOCK(out.weightN1, o.weightN1);
  FROM_BLOCK(out.activeN1Limit, o.activeN1Limit);
  FROM_BLOCK(out.fixedDerateN1, o.fixedDerateN1);
  FROM_BLOCK(out.thrustModeWord, o.thrustModeWord);
  FROM_BLOCK(out.assumedTempActive, o.assumedTempActive);
}

// Publishes the results and settles the page requests in one go, so it must follow a step or a
// kind-1 initialisation that has already read those requests.
void FmcPerformance::GiveOutputs() {
  FmcOutputBlock& o = fmc_->output;
  const PerfOutputs& out = perf_->out;
  TO_BLOCK(o.minSpeedA, out.minSpeedA);
  TO_BLOCK(o.minSpeedB, out.minSpeedB);
  TO_BLOCK(o.takeoffTrim, out.takeoffTrim);
  o.reductionCrossed = out.reductionCrossed;
  TO_BLOCK(o.bankLimitDefault, out.bankLimitDefault);
  o.thrustModeSelected = out.thrustModeSelected;
  o.thrustModeActive = out.thrustModeActive;
  o.climbSubMode = out.climbSubMode;
  // The thrust-limit page's rating request and its climb-derate deletion
  // are taken once: the next request, from either CDU, is a new one.
  FmcPerformanceEntries& e = fmc_->pageValues.perfEntries;
  e.climbModeRequest = out.climbModeRequest;
  e.thrustModeRequest = 0;
  e.climbDerateFlag = 0;
  TO_BLOCK(o.takeoffN1, out.takeoffN1);
  TO_BLOCK(o.takeoffN1Plain, out.takeoffN1Plain);
  TO_BLOCK(o.takeoffN1Derate1, out.takeoffN1Derate1);
  TO_BLOCK(o.takeoffN1Derate2, out.takeoffN1Derate2);
  TO_BLOCK(o.climbN1, out.climbN1);
  TO_BLOCK(o.climbN1Derate1, out.climbN1Derate1);
  TO_BLOCK(o.climbN1Derate2, out.climbN1Derate2);
  TO_BLOCK(o.cruiseN1, out.cruiseN1);
  TO_BLOCK(o.continuousN1, out.continuousN1);
  TO_BLOCK(o.spareN1, out.spareN1);
  TO_BLOCK(o.goAroundN1, out.goAroundN1);
  TO_BLOCK(o.weightN1, out.weightN1);
  TO_BLOCK(o.activeN1Limit, out.activeN1Limit);
  TO_BLOCK(o.fixedDerateN1, out.fixedDerateN1);
  TO_BLOCK(o.thrustModeWord, out.thrustModeWord);
  TO_BLOCK(o.assumedTempActive, out.assumedTempActive);
  // This value is kept on the performance object itself, outside its outputs record.
  o.thrustRefTemperature = perf_->assumedTempC;
}

float FmcPerformance::HoldingSpeed() const { return perf_->holdingSpeed; }

// Looks the speed up for the weight and altitude given, whereas HoldingSpeed returns the value the
// object already holds.
float FmcPerformance::HoldingSpeedAt(float weight, float altitude) const {
  return perf_->InverseLookup(weight, altitude);
}

int32_t FmcPerformance::MaxAltitude() const { return perf_->maxAltitude; }

int32_t FmcPerformance::PerfAltitude() const {
  const CFMPERF& p = *perf_;
  // Until the maximum-altitude table is built there is nothing to look up, and the caller gets the
  // none value.
  if (!p.tables[kTableMaxAltitude].Built()) return kPerfNoAltitudeInt;
  // Weight and temperature deviation are those of the last FillInputs, so a new page entry counts
  // from the next step.
  return p.MaxAltitudeForWeight(p.in.isaDeviationEntry, p.in.grossWeight);
}

// The economy speeds the climb, cruise and descent pages fly, and the
// airspeed limit the selected speeds are held to; the other pairs stay none
// until the computations give them.
FmcPageSpeeds FmcPerformance::PageSpeeds() const {
  const CFMPERF& p = *perf_;
  // The integer none marker must not reach the pages as a speed: it becomes -999, while 250
  // becomes 250.0. The Mach numbers are passed on unconverted.
  const auto speed = [](int32_t kt) { return kt == kPerfNoSpeedInt ? -999.0f : static_cast<float>(kt); };
  FmcPageSpeeds s;
  s.climbSpeed = speed(p.econClimbCas), s.climbMach = p.econClimbMach;
  s.cruiseSpeed = speed(p.econCruiseCas), s.cruiseMach = p.econCruiseMach;
  s.descentSpeed = speed(p.econDescentCas), s.descentMach = p.econDescentMach;
  // The cruise's speed mode 5 is the long-range speed.
  s.cruiseMode5Speed = speed(p.lrcCas), s.cruiseMode5Mach = p.lrcMach;
  // A limit of zero or below counts as not given and is shown as none.
  const float vmo = p.in.maxOperatingSpeed;
  s.airspeedLimit = vmo > 0 ? vmo : -999.0f;
  return s;
}

int32_t FmcPerformance::AltitudeAdvisory() const { return perf_->optimumAltitude; }

FmcThrustLimits FmcPerformance::ThrustLimits() const {
  const PerfOutputs& out = perf_->out;
  FmcThrustLimits t;
  t.selected = out.thrustModeSelected;
  t.active = out.thrustModeActive;
  t.climb = out.climbSubMode;
  // Pairs each mode number with its two N1 values; the number is also the row in the result. Modes
  // 10 and 11 have no pair here, so their rows keep what FmcThrustLimits starts with.
  const struct {
    int mode;
    const float* pair;
  } pairs[] = {{1, out.takeoffN1},     {2, out.takeoffN1Derate1}, {3, out.takeoffN1Derate2},
               {4, out.goAroundN1},    {5, out.continuousN1},     {6, out.cruiseN1},
               {7, out.climbN1},       {8, out.climbN1Derate1},   {9, out.climbN1Derate2},
               {12, out.fixedDerateN1}};
  for (const auto& p : pairs) {
    t.n1[p.mode][0] = p.pair[0];
    t.n1[p.mode][1] = p.pair[1];
  }
  t.inForce[0] = out.activeN1Limit[0];
  t.inForce[1] = out.activeN1Limit[1];
  for (int i = 0; i < 3; ++i) t.assumedMarks[i] = out.assumedTempActive[i];
  return t;
}

FmcReferenceSpeeds FmcPerformance::ReferenceSpeeds() const {
  const CFMPERF& p = *perf_;
  // Fourteen values by position: three landing references, three takeoff speeds and eight flap
  // speeds in 6 to 13. Note that V2 sits at 4, ahead of VR at 5, so readers must index
  // accordingly.
  FmcReferenceSpeeds s{};
  s[0] = p.vref15;
  s[1] = p.vref30;
  s[2] = p.vref40;
  s[3] = p.takeoffV1;
  s[4] = p.takeoffV2;
  s[5] = p.takeoffVr;
  for (int i = 0; i < 8; ++i) s[6 + static_cast<size_t>(i)] = p.flapManeuverSpeed[i];
  return s;
}

// The caller's array must have room for three values.
void FmcPerformance::FlapRefSpeeds(float weight, int32_t out[3]) const {
  perf_->FlapRefSpeeds(weight, &out[0], &out[1], &out[2]);
}
