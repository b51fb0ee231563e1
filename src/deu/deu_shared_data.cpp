/*
 * Keeps the state the display unit carries from frame to frame: confirmed reference statuses, the
 * altitude deviation, speed bugs, flap speeds and the takeoff and approach phases.
 * DEUsharedInitialise sets the starting markers, and the other steps update the same DeuSharedData
 * from the input area, with the indices in DeuSharedInputs choosing which record to read.
 * DEUsharedMonitors ends with DEUspeedBugs and then DEUflapSpeeds, which needs the weight the
 * former stored. Elapsed times are summed from dt, so a timed step called twice in a frame would
 * run fast.
 */
#include "deu/deu_shared_data.h"

#include <cstring>

#include "blocks/deu/cseideu_output.h"
#include "deu/common/deu_markers.h"
#include "deu/common/deu_mode_codes.h"
#include "deu/deu_constants.h"
#include "deu/deu_inputs.h"
#include "deu/deu_options.h"
#include "lib/control_tables.h"
#include "lib/lfi.h"

namespace {

// Reference speeds (kt) over gross weight (thousands of pounds) for flaps 15,
// 30 and 40, per airframe variant, as the 4-D table builder lays it out.
const LFIarray kSpeedTable[] = {
    2,   700,     3,   15,      9,   88.2f,   114, 99.23f,  121, 110.25f, 127, 121.28f, 134, 132.3f,
    140, 143.33f, 147, 154.35f, 152, 165.38f, 157, 176.4f,  162, 30,      9,   88.2f,   110, 99.23f,
    117, 110.25f, 123, 121.28f, 129, 132.3f,  135, 143.33f, 141, 154.35f, 146, 165.38f, 151, 176.4f,
    156, 40,      9,   88.2f,   107, 99.23f,  114, 110.25f, 120, 121.28f, 127, 132.3f,  133, 143.33f,
    139, 154.35f, 144, 165.38f, 149, 176.4f,  154, 800,     3,   15,      11,  88,      121, 99,
    128, 110,     136, 121,     143, 132,     149, 143,     156, 154,     161, 165,     167, 176,
    172, 187,     177, 188,     177, 30,      11,  88,      115, 99,      122, 110,     129, 121,
    136, 132,     142, 143,     148, 154,     153, 165,     158, 176,     163, 187,     168, 188,
    168, 40,      11,  88,      108, 99,      115, 110,     122, 121,     128, 132,     135, 143,
    141, 154,     146, 165,     151, 176,     155, 187,     160, 188,     160,
};

// Weight and radio height have marker pairs of their own, so each value has to be tested with the
// check that belongs to it.
bool Marker(double v) { return v == kDeuFail || v == kDeuNoData; }
bool WeightValid(double w) { return w != kDeuVertFail && w != kDeuVertNoData; }
bool RadioValid(double r) { return r != kDeuAltFail && r != kDeuAltNoData; }

// The confirmation of a monitor's status: a new status stands only after the
// confirmation time (status 2) and is shown as changing until then.
void Confirm(int16_t status, int16_t* prev, float* timer, uint8_t* changing, double dt) {
  // Status 0, or a return to the previous status, is taken at once and clears the timer, so an
  // interrupted change starts its wait again from zero.
  if (status != *prev && status != 0) {
    if (status == 1) *timer = 0.0f;
    if (status == 2) *timer += static_cast<float>(dt);
    if (*timer < kDeuConfirmTime) {
      *changing = 1;
    } else {
      *changing = 0;
      *prev = status;
      *timer = 0.0f;
    }
  } else {
    *changing = 0;
    *prev = status;
    *timer = 0.0f;
  }
}

// Either of the first two values being usable gives 2. With both marked, f2 decides unless it has
// failed too; then f1 without data and i1 failed gives 2, both failed gives 0, and the remaining
// pairs give 1.
int16_t FmcRefStatus(double f1, double i1, double f2) {
  if (!Marker(f1)) return 2;
  if (!Marker(i1)) return 2;
  if (f2 != kDeuFail) return 1;
  if (f1 == kDeuNoData) return i1 == kDeuFail ? 2 : 1;
  return i1 == kDeuFail ? 0 : 1;
}

// The kind is the 1-based number of an entry in flapSpeed, and 0 means no bug.
struct Bug {
  int32_t kind;
  double speed;
};
constexpr Bug kNoBug{0, -999.0};

}  // namespace

// The whole record is reset first and the markers are written over it; the other order would wipe
// them. A timer at -1 is stopped, which is why the engine timers start there and not at 0.
void DEUsharedInitialise(DeuSharedData* s) {
  *s = DeuSharedData{};
  const float misc[7] = {-1.0f, -1.0f, -999.0f, -999.0f, 0.0f, 0.0f, 0.0f};
  std::memcpy(s->miscValues, misc, sizeof misc);
  for (float& t : s->engineTimers) t = -1.0f;
  DeuSpeedBugs& b = s->speedBugs;
  b.takeoffSpeed1 = b.takeoffSpeed2 = b.referenceSpeed = b.manualSpeed = b.spare = b.lowAltitudeSpeed =
      -999.0f;
  for (float& f : b.flapSpeed) f = -999.0f;
  b.grossWeight = -99999.0f;
  s->takeoffBugFlag = 1;
  s->fmcRefStatus = -2;
}

void DEUsharedFailures(DeuSharedData* s, const DeuSharedInputs& x, uint8_t failItemB,
                       const CSEIDEUOutput& out) {
  const DeuInputArea& in = *x.in;
  if (in.iosEngineReset) s->engineFlags[0] = s->engineFlags[1] = 0;
  s->failItemBCopy = s->unitFailure = failItemB;
  for (int i = 0; i < 4; ++i) s->failCopy[i] = in.failItemA[i];
  s->failCopy[4] = 0;
  s->extraFail[0] = s->extraFail[1] = 0;
  s->failCount = 0;
  for (uint8_t b : s->failCopy) s->failCount += b != 0;

  // The first word only tells whether the other record is filled: 0 counts as a failed comparison.
  // The bytes compared start after that word, in both records, and span the size of the engine
  // values.
  const uint8_t* published = reinterpret_cast<const uint8_t*>(&out) + kDeuCrossRecordStart;
  s->crossCompareFail = in.prevOutputCopy.FirstWord() == 0 ||
                        std::memcmp(in.prevOutputCopy.bytes + 2, published + 2, sizeof out.engineValues) != 0;
}

void DEUsharedMonitors(DeuSharedData* s, const DeuSharedInputs& x, double dt) {
  const DeuInputArea& in = *x.in;
  // Step 3: engine run timers, while fuel flows.
  s->runTimer1 = in.engine.fuelFlow[0] > 0.0f ? s->runTimer1 + static_cast<float>(dt) : 0.0f;
  // A run timer falls back to 0 in the first frame without fuel flow, so it measures the current
  // run and not a total.
  s->runTimer2 = in.engine.fuelFlow[1] > 0.0f ? s->runTimer2 + static_cast<float>(dt) : 0.0f;
  for (int t = 1; t <= 2; ++t)
    if (s->engineTimers[t] != -1.0f) s->engineTimers[t] += static_cast<float>(dt);

  // Step 4: heading reference.
  const DeuInertial& iru = in.inertial[x.inertial];
  const double first = iru.magneticHeading, second = iru.trueHeading;
  // A usable magnetic heading gives 2 whatever the true heading is. With magnetic failed, true
  // heading gives 1 and its failure 0; with magnetic merely without data, a failed true heading
  // still gives 2.
  int16_t status = 2;
  if (first == kDeuFail)
    status = second != kDeuFail ? 1 : 0;
  else if (first == kDeuNoData)
    status = second != kDeuFail ? 1 : 2;
  s->headingStatus = status;
  Confirm(status, &s->headingPrev, &s->headingTimer, &s->headingChanging, dt);

  // Step 5: FMC reference.
  const DeuFmc& fmc = in.fmc[x.fmc];
  const double f1 = fmc.reference1, f2 = fmc.reference2, i1 = iru.magneticTrack, i2 = iru.trueTrack;
  status = FmcRefStatus(f1, i1, f2);
  s->fmcRefStatus = status;
  Confirm(status, &s->fmcRefPrev, &s->fmcRefTimer, &s->fmcRefChanging, dt);
  // When f1 and i1 have both failed, the status is taken without waiting, through the branch
  // below.
  if (status != s->fmcRefPrev && !(f1 == kDeuFail && i1 == kDeuFail)) {
    s->fmcRefTimer += static_cast<float>(dt);
    if (s->fmcRefTimer < kDeuConfirmTime) {
      s->fmcRefChanging = 1;
    } else {
      s->fmcRefChanging = 0;
      s->fmcRefPrev = status;
      s->fmcRefTimer = 0.0f;
    }
  } else {
    if (f1 == kDeuFail && i1 == kDeuFail && f2 == kDeuFail && i2 == kDeuFail) {
      s->fmcRefChanging = 0;
      s->fmcRefPrev = 0;
    } else {
      // This replaces what Confirm left: even a settled status shows as changing while either
      // value carries a marker.
      s->fmcRefChanging = Marker(f1) || Marker(i1);
      s->fmcRefPrev = status;
    }
    s->fmcRefTimer = 0.0f;
  }

  // Step 6: altitude deviation.
  const DeuAirData& adc = in.airData[x.airData];
  const double mode = adc.initFloat1;
  const double altitude = adc.altitude, radio = in.radioAlt[x.own];
  const bool altValid = !Marker(altitude), radioValid = RadioValid(radio);
  // The reference is latched once, from the altitude, else the radio height, else 0. It survives a
  // direct move between the two mode ranges below and is released only when the mode leaves both,
  // so the next entry latches a new one.
  auto arm = [&] {
    if (s->altRefArmed) return;
    s->altRef = static_cast<float>(altValid ? altitude : radioValid ? radio : 0.0);
    s->altRefArmed = 1;
  };
  const double now = altValid ? altitude : radio;
  if (DEUvalidV(mode) && mode < kDeuAltModeArm) {
    arm();
    if ((!altValid && !radioValid) || s->altRef - now < kDeuAltDeviationLimit) s->altDeviation = 1;
  } else if (DEUvalidV(mode) && mode <= kDeuAltModeDisarm) {
    arm();
    if ((!altValid && !radioValid) || now - s->altRef < kDeuAltDeviationLimit) s->altDeviation = 0;
  } else {
    s->altRefArmed = 0;
  }
  if (s->altDeviation) {
    s->altTimer += static_cast<float>(dt);
    // The flash stops after its time although the deviation may last; the timer runs on and
    // restarts only once the deviation has cleared.
    s->altFlash = s->altTimer <= kDeuAltFlashTime;
  } else {
    s->altTimer = 0.0f;
    s->altFlash = 0;
  }

  DEUspeedBugs(s, x);
  DEUflapSpeeds(s, x);
}

double DEUtableWeight(float w, const DEUOptions& options) {
  // Markers go back unscaled, because a converted marker would no longer be recognised and would
  // pass for a weight.
  if (!WeightValid(w) || Marker(w)) return w;
  const double table = options.FmcWeightKg() ? w * kDeuKgToLb : w;
  // A weight no table holds (no number, or beyond the whole numbers the
  // displays show) reads as the FMC's missing weight.
  return DEUwholeOr(table, INT32_MIN) == INT32_MIN ? kDeuVertNoData : table;
}

// A marked FMC speed leaves the stored bug as it was. That may be the -888 DEUflapSpeeds wrote in
// an earlier frame, as it blanks the takeoff or the reference speeds in each frame.
void DEUspeedBugs(DeuSharedData* s, const DeuSharedInputs& x) {
  const DeuFmc& fmc = x.in->fmc[x.fmc];
  DeuSpeedBugs& b = s->speedBugs;
  if (!Marker(fmc.speedA)) b.takeoffSpeed1 = fmc.speedA;
  if (!Marker(fmc.speedC)) b.takeoffSpeed2 = fmc.speedC;
  if (!Marker(fmc.speedB)) b.referenceSpeed = fmc.speedB;
  b.manualSpeed = -888.0f;
  b.grossWeight = static_cast<float>(DEUtableWeight(fmc.grossWeight, *x.options));
  b.spare = -888.0f;
}

void DEUflapSpeeds(DeuSharedData* s, const DeuSharedInputs& x) {
  const DeuInputArea& in = *x.in;
  DeuSpeedBugs& b = s->speedBugs;
  const int32_t lever = in.flapLever;
  const bool onGround = in.envFlags[1] != 0;
  Bug bug1 = kNoBug, bug2 = kNoBug;
  if (WeightValid(b.grossWeight)) {
    // Takeoff flaps are assumed on the ground and kept in the air while the flaps are retracted in
    // steps. From 15 to 5 the flag stays; from 1 to 0, or an extension such as 5 to 15, clears it.
    if (onGround)
      s->takeoffFlaps = 1;
    else if ((lever == 0 && s->prevFlapLever > 0) || lever > s->prevFlapLever)
      s->takeoffFlaps = 0;
    // The weight was converted once already, with the speed bugs.
    const double v40 = DEUflaps40Speed(x.speedTable, b.grossWeight, x.options->aircraftVariant);
    b.lowAltitudeSpeed = in.airData[x.airData].altitude < kDeuLowAltitudeLimit
                             ? static_cast<float>(v40 + kDeuFlapIncrement[0])
                             : -888.0f;
    // Increment 0 belongs to the low-altitude speed, 1 to 6 to the six flap speeds and 7 to the
    // minimum, all added to the flaps 40 speed.
    for (int i = 0; i < 6; ++i) b.flapSpeed[i] = static_cast<float>(v40 + kDeuFlapIncrement[i + 1]);
    const double minimum = v40 + kDeuFlapIncrement[7];
    auto flap = [&](int k) { return Bug{k, b.flapSpeed[k - 1]}; };
    const bool to = s->takeoffFlaps != 0;
    // Lever positions without a case, such as 0, 30 and 40, show no bug. At 15, takeoff gives
    // speed 3 alone, otherwise speeds 5 and 3.
    switch (lever) {
      case 25:
        bug1 = flap(6);
        bug2 = flap(5);
        break;
      case 15:
        if (to)
          bug1 = flap(3);
        else {
          bug1 = flap(5);
          bug2 = flap(3);
        }
        break;
      case 10:
        if (to)
          bug1 = flap(3);
        else {
          bug1 = flap(4);
          bug2 = flap(1);
        }
        break;
      case 5:
        if (to)
          bug2 = flap(1);
        else {
          bug1 = flap(3);
          bug2 = flap(1);
        }
        break;
      case 2:
        if (to)
          bug2 = flap(1);
        else {
          bug1 = flap(2);
          bug2 = flap(1);
        }
        break;
      case 1:
        bug2 = flap(1);
        break;
      default:
        break;
    }
    if (DEUvalidS(bug1.speed) && bug1.speed < minimum) bug1 = kNoBug;
    if (DEUvalidS(bug2.speed) && bug2.speed < minimum) bug2 = kNoBug;
  } else {
    // The flap speeds keep their last values here, but both bugs stay empty.
    s->takeoffFlaps = 0;
    b.lowAltitudeSpeed = -888.0f;
  }
  s->flapBug1Kind = bug1.kind;
  s->flapBug1Speed = bug1.speed;
  s->flapBug2Kind = bug2.kind;
  s->flapBug2Speed = bug2.speed;
  const DeuFmc& fmc = in.fmc[x.fmc];
  if (lever < s->prevFlapLever || !Marker(fmc.speedB)) s->takeoffBugFlag = 0;
  // Stored only after the comparisons above, which need the lever of the previous frame.
  s->prevFlapLever = lever;
  // This has to follow DEUspeedBugs, which would otherwise bring the FMC speeds back.
  if (onGround)
    b.referenceSpeed = -888.0f;
  else
    b.takeoffSpeed1 = b.takeoffSpeed2 = -888.0f;
}

void DEUphaseTimers(DeuSharedData* s, const DeuSharedInputs& x, CTIMER groundTimers[2], double dt) {
  const DeuInputArea& in = *x.in;
  const bool onGround = in.envFlags[1] != 0;
  const double speed = in.airData[x.airData].airspeed;
  const uint8_t input = speed > kDeuGroundSpeedLimit && onGround;
  // Only the timer the option selects is stepped; the other stands still.
  s->groundTimerOut =
      x.options->flag[kDeuFlagGroundTimer] ? groundTimers[0].Step(input) : groundTimers[1].Step(input);
  // The flag is 0 only once the timer output is set and the aircraft is on the ground, or airborne
  // outside the arm mode with the lever at 2 or less. Airborne at flaps 5 it is 1.
  s->groundFlag =
      s->groundTimerOut && (onGround || (in.thrustModeCode != kDeuThrustArm && in.flapLever <= 2)) ? 0 : 1;

  const double radio = in.radioAlt[x.own];
  const double speed1 = in.airData[0].airspeed;
  if (s->takeoffTimer != -1.0) s->takeoffTimer += dt;
  // The latch is not cleared here, so a rejected takeoff does not start the phase a second time.
  if (!s->takeoffLatched && speed1 > kDeuTakeoffSpeed) {
    s->takeoffLatched = s->takeoffActive = 1;
    s->takeoffTimer = 0.0;
  }
  if (s->takeoffActive &&
      (radio > kDeuPhaseHeight || speed1 < kDeuTakeoffAbortSpeed || s->takeoffTimer > kDeuPhaseTime)) {
    s->takeoffActive = 0;
    s->takeoffTimer = -1.0;
  }

  if (s->approachTimer != -1.0) s->approachTimer += dt;
  // Needs a valid height lower than in the previous frame, so a climb through the same height does
  // not start the approach phase.
  if (!s->approachLatched && RadioValid(radio) && radio < s->prevRadioAlt && radio < kDeuPhaseHeight) {
    s->approachLatched = s->approachActive = 1;
    s->approachTimer = 0.0;
  }

  if (s->groundTimer != -1.0) s->groundTimer += dt;
  // Only the change from air to ground starts this timer, which ends the approach phase a set time
  // after touchdown.
  if (onGround && !s->prevOnGround) s->groundTimer = 0.0;
  if (s->approachActive &&
      (s->groundTimer > kDeuPhaseTime || (radio > s->prevRadioAlt && radio > kDeuPhaseHeight) ||
       s->approachTimer > kDeuApproachTime)) {
    s->groundTimer = s->approachTimer = -1.0;
    s->approachActive = 0;
  }
  // Saved last, since the descent, climb and touchdown tests compare against the previous frame.
  s->prevRadioAlt = radio;
  s->prevOnGround = onGround;
}

LFItable4D* DEUbuildSpeedTable() { return LFIinit4D(kSpeedTable); }

// Without a table the result is -999. Variants from 800 up use the 800 data and lower ones the 700
// data; for 132 thousand pounds the 800 table holds 135 kt.
double DEUflaps40Speed(const LFItable4D* table, double weight, int32_t variantOption) {
  if (!table) return -999.0;
  const float variant = variantOption >= 800 ? 800.0f : 700.0f;
  return LFI4Dgety(table, static_cast<float>(weight), 40.0f, variant);
}
