// The inertial reference units: input stage, entry latches, sensor copies,
// the alignment state machine, lamps and the published block.
#include "sim/csnviru.h"

#include <algorithm>
#include <cmath>

#include "blocks/fms/fmc_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/ios/named_item_table.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "exec/config_file.h"
#include "exec/module_data_table.h"
#include "lib/angles.h"
#include "lib/great_circle.h"
#include "sim/finite_input.h"
#include "sim/nav_sensor_constants.h"

namespace {

// This simulates two inertial reference units that must align, receive a position entry and agree
// with it before they navigate. ReadInputs fills the inputs; Run then resets an unpowered unit or
// steps a powered one, and publishes in either case. Step latches the entry, copies sensors and
// advances the state from off through aligning and aligned to navigating, in that order. Some
// decisions read the output block of the previous frame, so Publish has to stay last.
CSNVIRU* instances[2] = {};

constexpr double kNone = -999.0;
constexpr float kNoneF = -999.0f;
// Published for the motion values while the unit aligns, which lets a reader tell aligning from no
// data at -999.
constexpr float kAligningF = -888.0f;

}  // namespace

CSNVIRU::CSNVIRU(const char* name, int unit)
    : CXEQ(name, unit == 0 ? CSNVIRUreadInputs1 : CSNVIRUreadInputs2, XEQ_RATE_EVERY_FRAME, 0),
      CSnapParticipant(name),
      unit_(unit) {
  instances[unit_] = this;
}

CSNVIRU::~CSNVIRU() {
  if (instances[unit_] == this) instances[unit_] = nullptr;
}

CSNVIRU* CSNVIRU::Instance(int unit) { return unit == 0 || unit == 1 ? instances[unit] : nullptr; }

void CSNVIRUreadInputs1() {
  if (instances[0]) instances[0]->ReadInputs();
}

void CSNVIRUreadInputs2() {
  if (instances[1]) instances[1]->ReadInputs();
}

void CSNVIRU::ReadInputs() {
  if (XEQStartupFlag) {
    in.motionCheck = 1;
    in.fastAlign = 0;
    if (unit_ == 0) {
      int value = 0;
      OptionsDat.GetIntDef(kNavSensorSection, kIruNavInAlignedKey, &value, 0);
      in.navInAligned = value == 1;
    }
    for (int i = 0; i < 3; ++i) items[i] = SensorFindItem(kIruFailItems[unit_][i]);
  }
  // The first item cuts both power sources and the other two cut one each. The unit stays powered
  // while either source remains.
  in.failureActive = SensorItemActive(items[0]);
  in.powerSourceB = !in.failureActive && !SensorItemActive(items[1]);
  in.powerSourceC = !in.failureActive && !SensorItemActive(items[2]);
  in.modeSelector = 2;
  if (const auto* fmc = ModuleData<kSlotCSFMFMC>()) {
    // The position-initialisation page's entry: set flag, latitude,
    // longitude, heading flags and heading.
    const uint8_t set = fmc->irsPositionSet > 0;
    // One FMC entry fills both entry slots, so the two agree whenever the block is present.
    for (int k = 0; k < 2; ++k) {
      in.positionSet[k] = set;
      SimTake(in.enteredLatitude[k], fmc->irsLatitude);
      SimTake(in.enteredLongitude[k], fmc->irsLongitude);
      for (int j = 0; j < 3; ++j) in.headingSetFlags[k][j] = fmc->irsHeadingSet[j];
      SimTake(in.enteredHeading[k], fmc->irsHeading);
    }
  }
  if (const auto* ios = ModuleData<kSlotCIOS>()) in.instantAlign = ios->iruCommand;
  if (const auto* env = ModuleData<kSlotCSENV>()) {
    SimTake(in.latitude, env->latitude);
    SimTake(in.longitude, env->longitude);
    SimTake(in.windDirection, env->windDirection);
    SimTake(in.windSpeed, env->windSpeed);
    SimTake(in.altitude, env->sensorAltitude);
  }
  if (const auto* aero = ModuleData<kSlotCSAERO>()) {
    SimTake(in.trueHeading, aero->trueHeading);
    SimTake(in.magneticHeading, aero->magneticHeading);
    SimTake(in.pitch, aero->pitchAttitude);
    SimTake(in.bank, aero->bankAngle);
    SimTake(in.groundSpeed, aero->groundSpeed);
    SimTake(in.trueTrack, aero->trueTrack);
    SimTake(in.magneticTrack, aero->magneticTrack);
    SimTake(in.pitchRate, aero->pitchRate);
    SimTake(in.rollRate, aero->rollRate);
    SimTake(in.verticalSpeed, aero->verticalSpeed);
    SimTake(in.flightPathAngle, aero->flightPathAngle);
    SimTake(in.calibratedAirspeed, aero->calibratedAirspeed);
    SimTake(in.airspeedRate, aero->airspeedRate);
    // Gathers separate block fields into one array for the loop. The order matters: CopySensors
    // uses index 7, which is spare5.
    const double spare[8] = {aero->spareTripleA[0], aero->spareTripleA[1], aero->spareTripleB[0],
                             aero->spareTripleB[1], aero->spareTripleB[2], aero->spare2,
                             aero->spare4,          aero->spare5};
    for (int i = 0; i < 8; ++i) SimTake(in.spare[i], spare[i]);
  }
}

int CSNVIRU::Run(int kind, double step) {
  powered = in.powerSourceB || in.powerSourceC;
  // A zero or negative step falls back to 0.1 s and 10 per second, so the rate stays finite.
  dt = step > 0.0 ? static_cast<float>(step) : 0.1f;
  rate = step > 0.0 ? 1.0f / dt : 10.0f;
  // An unpowered unit is reset on every run, whatever the kind of call. A power loss therefore
  // discards the alignment, the entry and the offset, and the return of power starts from nothing.
  if (!powered) {
    Init();
  } else if (kind == XEQ_INITIALIZE) {
    Init();
  } else if (kind == XEQ_RUN) {
    Step();
  }
  return PostStep();
}

int CSNVIRU::Init() {
  alignState = kOff;
  alignTimer = alignTimeRequired = 0.0f;
  positionCheck = 0;
  // The zero is what makes the next UpdateAlignment begin a new alignment.
  previousMode = 0;
  latchedLatitude = latchedLongitude = kNone;
  latitudeLatched = longitudeLatched = bothLatched = 0;
  acceptedLatitude = acceptedLongitude = kNone;
  referenceLatitude = referenceLongitude = kNone;
  offsetLatitude = offsetLongitude = 0.0;
  navLatitude = navLongitude = kNone;
  enteredHeading = kNone;
  motionHoldTimer = 0.0f;
  selfTestPending = positionMismatch = moving = alignFlashRequest = 0;
  instantLatch = 0;
  flasher = 0.0f;
  flashPhase = 0;
  statusBits = 0;
  minutesToAlign = 0;
  std::fill(std::begin(statusBytes), std::end(statusBytes), uint8_t{0});
  return 1;
}

int CSNVIRU::Step() {
  presentLatitude = in.latitude;
  presentLongitude = in.longitude;
  LatchEntry();
  CopySensors();
  UpdateAlignment();
  return 1;
}

void CSNVIRU::LatchEntry() {
  auto offered = [&](const double* values, int k) { return in.positionSet[k] && values[k] != kNone; };
  const bool latOffered = offered(in.enteredLatitude, 0) || offered(in.enteredLatitude, 1);
  const bool lonOffered = offered(in.enteredLongitude, 0) || offered(in.enteredLongitude, 1);
  if (latOffered) {
    // The first slot wins when both offer a value.
    latchedLatitude = offered(in.enteredLatitude, 0) ? in.enteredLatitude[0] : in.enteredLatitude[1];
    latitudeLatched = 1;
  }
  if (lonOffered) {
    latchedLongitude = offered(in.enteredLongitude, 0) ? in.enteredLongitude[0] : in.enteredLongitude[1];
    longitudeLatched = 1;
  }
  // While navigating, a value no longer offered is dropped at once and not accepted, so it cannot
  // reach a later alignment.
  if (alignState == kNavigating) {
    if (!latOffered) {
      latitudeLatched = 0;
      latchedLatitude = acceptedLatitude = kNone;
    }
    if (!lonOffered) {
      longitudeLatched = 0;
      latchedLongitude = kNone;
    }
  }
  bothLatched = latitudeLatched && longitudeLatched;
  if (bothLatched && !latOffered && latchedLatitude != kNone) {
    acceptedLatitude = latchedLatitude;
    latitudeLatched = bothLatched = 0;
  }
  if (longitudeLatched && !lonOffered && latchedLongitude != kNone) {
    acceptedLongitude = latchedLongitude;
    longitudeLatched = bothLatched = 0;
  }
  // Cleared on each step, so the heading lasts only as long as it is offered.
  enteredHeading = kNone;
  for (int k = 0; k < 2; ++k) {
    if (in.headingSetFlags[k][0] && in.enteredHeading[k] != kNone) {
      enteredHeading = in.enteredHeading[k];
      break;
    }
  }
}

void CSNVIRU::CopySensors() {
  // This is the latitude published last frame, as the new one is computed only later in the step.
  // Outside the polar limits no magnetic heading is given.
  const float lastLatitude = output.latitude;
  magneticHeading =
      lastLatitude > kIruPolarSouth && lastLatitude < kIruPolarNorth ? in.magneticHeading : kNoneF;
  // Wind is reported only above a minimum ground speed.
  const bool windValid = in.groundSpeed > kIruWindMinSpeed;
  windSpeed = windValid ? in.windSpeed : kNoneF;
  windDirection = windValid ? in.windDirection : kNoneF;
  flightPathAngle = in.groundSpeed == 0.0f ? kNoneF : in.flightPathAngle;
  // Through north the track's change is the short way round.
  trackRate = static_cast<float>(SimWrap180(in.trueTrack - previousTrueTrack) * rate);
  previousTrueTrack = in.trueTrack;
  driftAngle = static_cast<float>(SimWrap180(in.trueTrack - in.trueHeading));
  const double accel = in.calibratedAirspeed > kIruAccelMinSpeed ? in.airspeedRate * kIruAccelScale : 0.0;
  // The limit applies to speeding up and slowing down alike.
  alongTrackAccel = static_cast<float>(std::clamp(accel, -kIruAccelLimit, kIruAccelLimit));
  const double p = in.pitch * kDegToRad;
  // Combines the two accelerations by pitch: in level attitude only the spare term counts, with
  // its sign reversed.
  pitchAccelTerm = static_cast<float>(std::sin(p) * in.airspeedRate - std::cos(p) * in.spare[7]);
}

// Alignment takes longer or shorter by latitude band, with the same time north and south of the
// equator. Each band gives minutes as a straight line in latitude, turned into seconds and
// clamped. A latitude at or above the third limit uses the fourth band. Step must have set
// presentLatitude before this is called.
float CSNVIRU::AlignTime() const {
  if (in.fastAlign) return static_cast<float>(kIruFastAlignTime);
  const double lat = std::fabs(presentLatitude);
  int band = 3;
  for (int i = 0; i < 3; ++i) {
    if (lat < kIruBandLimits[i]) {
      band = i;
      break;
    }
  }
  const double seconds = (lat * kIruBandSlope[band] + kIruBandOffset[band]) * 60.0;
  return static_cast<float>(std::clamp(seconds, kIruMinAlignTime, kIruMaxAlignTime));
}

void CSNVIRU::UpdateAlignment() {
  // The latch follows the command but is held at 0 in the step that leaves the off state. In that
  // first step an instant alignment therefore needs a ground speed of exactly 0.
  instantLatch = in.instantAlign;
  if (alignState == kOff) instantLatch = 0;
  // A mismatch found in an earlier step keeps asking for the flash until the entry is resolved.
  if (positionCheck == 1) alignFlashRequest = 1;

  // True only in the first step after a reset, because the mode is stored near the end of this
  // method.
  if (previousMode == 0) {
    alignState = kAligning;
    alignTimeRequired = AlignTime();
    alignTimer = 0.0f;
    selfTestPending = 1;
  }
  // The position check is settled further down, so navigation normally starts one step after the
  // entry is accepted. The offset is the reference minus the true position: an entry of 47.50 at a
  // true 47.48 gives 0.02, which stays in the navigation position from then on.
  if (alignState == kAligned && positionCheck == 2) {
    offsetLatitude = referenceLatitude - presentLatitude;
    // Wrapping keeps the offset small across the 180th meridian: 179.9 minus -179.9 is 359.8,
    // which becomes -0.2.
    offsetLongitude = AVMwrapLongitude(referenceLongitude - presentLongitude);
    if (std::fabs(offsetLatitude) <= kIruMaxOffset) {
      alignState = kNavigating;
      alignFlashRequest = 0;
      referenceLatitude = referenceLongitude = kNone;
      acceptedLatitude = acceptedLongitude = kNone;
    } else if (!positionMismatch) {
      alignFlashRequest = 1;
    }
  }

  // The command completes the timer and takes the true position as reference. The offset is then
  // 0, and the next step can go on to navigate without an entry.
  if (in.instantAlign) {
    alignTimer = alignTimeRequired;
    if (instantLatch || in.groundSpeed == 0.0f) {
      referenceLatitude = presentLatitude;
      referenceLongitude = presentLongitude;
      positionCheck = 2;
      alignState = kAligned;
      alignFlashRequest = selfTestPending = positionMismatch = bothLatched = 0;
      std::fill(std::begin(statusBytes), std::end(statusBytes), uint8_t{0});
    }
  }

  if (alignState == kAligning) {
    // The moving flag was set at the end of the previous step, so motion acts one step later.
    if (moving) {
      // Motion restarts the alignment and the hold time. As the timer then stays at 0, continued
      // motion does not renew the hold, which runs down while the aircraft moves.
      if (alignTimer > 0.0f) {
        alignTimer = 0.0f;
        motionHoldTimer = static_cast<float>(kIruMotionHold);
      }
      if (motionHoldTimer > kIruMotionHoldEnd) motionHoldTimer -= dt;
      statusBytes[2] = 1;
    } else if (motionHoldTimer > kIruMotionHoldEnd) {
      // After the motion stops, the timer waits until the rest of the hold has run out.
      motionHoldTimer -= dt;
      statusBytes[2] = 1;
    } else {
      statusBytes[2] = 0;
      alignTimer += dt;
      // Within this window the unit asks for a position; an entry already latched cancels the
      // request below.
      if (alignTimer > kIruEntryWindowStart && alignTimer < kIruEntryWindowEnd) alignFlashRequest = 1;
    }
    if (alignTimer > alignTimeRequired) {
      alignState = kAligned;
      selfTestPending = 0;
    }
    // Measured only while aligning, and ignored when the motion check is off.
    moving = in.groundSpeed > kIruMotionLimit && in.motionCheck;
  }

  // Compares an entry only while both of its parts are latched, which ends when LatchEntry accepts
  // it.
  if ((alignState == kAligning || alignState == kAligned) && bothLatched && latchedLatitude != kNone &&
      latchedLongitude != kNone) {
    alignFlashRequest = 0;
    auto near = [](double a, double b) { return std::fabs(a - b) <= kIruPositionTolerance; };
    // Longitudes either side of the 180th meridian are near each other.
    auto nearLongitude = [](double a, double b) {
      // A plain difference would fail at the meridian: 179.99 and -179.99 differ by 359.98, which
      // wraps to -0.02.
      return std::fabs(AVMwrapLongitude(a - b)) <= kIruPositionTolerance;
    };
    const bool matchPresent =
        near(latchedLatitude, presentLatitude) && nearLongitude(latchedLongitude, presentLongitude);
    // Repeating the previous entry counts as confirmation, even if it is away from the present
    // position.
    const bool matchAccepted = acceptedLatitude != kNone && near(latchedLatitude, acceptedLatitude) &&
                               acceptedLongitude != kNone &&
                               nearLongitude(latchedLongitude, acceptedLongitude);
    // During alignment a match with either position is enough. A first entry matching neither sets
    // the check to 1, which starts the flashing.
    if (alignState == kAligning) {
      if (matchPresent || matchAccepted) {
        positionCheck = 2;
      } else {
        positionCheck = 1;
        statusBytes[3] = 1;
      }
    } else if (matchPresent) {
      // Once aligned, only the present position clears a mismatch; repeating the previous latitude
      // without that match raises it.
      positionCheck = 2;
      positionMismatch = 0;
      statusBytes[1] = 0;
    } else if (acceptedLatitude != kNone && near(latchedLatitude, acceptedLatitude)) {
      positionMismatch = 1;
      statusBytes[1] = 1;
      statusBytes[3] = 0;
    }
    // The entry becomes the reference from which the next step computes the offset.
    if (positionCheck == 2) {
      if (!positionMismatch) statusBytes[1] = statusBytes[3] = 0;
      referenceLatitude = latchedLatitude;
      referenceLongitude = latchedLongitude;
      alignFlashRequest = 0;
    }
  }
  // Set while the unit is aligned and still waits for its first position entry.
  statusBytes[7] = alignState == kAligned && positionCheck == 0;

  // The drift-free true position plus the fixed offset gives the navigation position. In the other
  // states it is -999.
  if (alignState == kNavigating) {
    navLatitude = presentLatitude + offsetLatitude;
    navLongitude = AVMwrapLongitude(presentLongitude + offsetLongitude);
  } else {
    navLatitude = navLongitude = kNone;
  }
  previousMode = in.modeSelector;

  // Lamps.
  statusBits = 0;
  if (alignState == kAligning || alignState == kAligned) {
    // An aligned unit flashes on request unless a mismatch is marked; an aligning one flashes only
    // after a failed check.
    const bool flashing = alignFlashRequest && ((alignState == kAligned && !statusBytes[1]) ||
                                                (alignState == kAligning && positionCheck == 1));
    if (flashing) {
      flasher += dt;
      // The phase flips once per half period, so the lamp is on and off for equal times.
      if (flasher >= kIruFlashHalfPeriod) {
        flasher = 0.0f;
        flashPhase = !flashPhase;
      }
      if (flashPhase) statusBits |= 1;
    } else {
      // Without flashing the lamp is steady, but only after the self-test has ended.
      if (!selfTestPending) statusBits |= 1;
      if (positionMismatch) statusBits |= 8;
    }
  }
  const bool sourceBLost = !in.powerSourceB;
  // The lamp fields read here are from the previous frame. After power-up the timer is below the
  // test time and bit 2 lights; once the time has passed with source B present, selfTestPending
  // clears and Publish turns the lamp off. If source B is lost, the bit stays on.
  if ((output.sourceBLamp || alignTimer < kIruSelfTestTime) && !output.sourceCLost) {
    if (alignTimer < kIruSelfTestTime || sourceBLost) {
      statusBits |= 2;
    } else {
      selfTestPending = 0;
    }
  } else {
    selfTestPending = 0;
  }
  if (output.sourceCLost) statusBits |= 4;
  // This also uses last frame's value, so bit 8 follows the align lamp one frame late.
  if (output.alignOrMismatch) statusBits |= 8;
  // The cast cuts the fraction off, so the rounding constant decides when the count drops. With
  // 600 s required and 120 s done, 8 is left before rounding.
  minutesToAlign = static_cast<int16_t>((alignTimeRequired - alignTimer) / 60.0f + kIruMinuteRounding);
}

int CSNVIRU::PostStep() {
  Publish();
  return 1;
}

void CSNVIRU::Publish() {
  Output& o = output;
  o.powered = powered;
  o.alignState = alignState;
  o.minutesToAlign = minutesToAlign;
  o.statusBits = statusBits;
  std::copy(std::begin(statusBytes), std::end(statusBytes), o.statusBytes);
  o.poweredOn = powered && in.modeSelector != 0;
  o.spareFlagA = o.spareFlagB = o.spareFlagC = o.spareFlagD = o.spareFlagE = 0;
  o.failed = in.failureActive;
  // An off unit clears its lamps and flags, even though source B or C may be missing.
  // UpdateAlignment will read these values in the next frame.
  if (alignState == kOff) {
    o.dataValid = o.sourceCLost = o.sourceBLamp = o.alignOrMismatch = o.moving = 0;
    o.alignFlashRequest = 0;
  } else {
    o.dataValid = 1;
    o.sourceCLost = !in.powerSourceC;
    o.sourceBLamp = selfTestPending || !in.powerSourceB;
    // Combines the mismatch with the lamp bit just computed, so it changes with the flash.
    o.alignOrMismatch = positionMismatch || (statusBits & 1);
    o.moving = moving;
    o.alignFlashRequest = alignFlashRequest;
  }
  o.spareValueA = o.spareValueB = o.spareValueC = 0.0f;
  o.spareValueE = o.spareValueF = o.spareValueG = o.spareValueH = 0.0f;
  o.spareValueD = kNoneF;

  // Packed fields are assigned one by one, never through pointers.
  auto fillMotion = [&o](float v) {
    o.latitude = o.longitude = o.groundSpeed = o.trueTrack = o.trueHeading = v;
    o.windSpeed = o.windDirection = o.magneticTrack = o.magneticHeading = o.pitchAttitude = o.bankAngle = v;
  };
  auto fillOthers = [&o](float v) {
    o.driftAngle = o.flightPathAngle = o.pitchAccelTerm = o.pitchRate = o.rollRate = o.airspeedRate = v;
    o.magneticHeading2 = o.trackRate = o.pitchRate2 = o.rollRate2 = o.alongTrackAccel = v;
  };
  // Real data goes out while navigating, or already when aligned if the option is set. In the
  // second case latitude and longitude still read -999, since only navigation computes them.
  const bool working = alignState == kNavigating || (alignState == kAligned && in.navInAligned);
  if (working) {
    o.enteredLatitude = static_cast<float>(latchedLatitude);
    o.enteredLongitude = static_cast<float>(latchedLongitude);
    o.enteredHeading = static_cast<float>(enteredHeading);
    o.latitude = static_cast<float>(navLatitude);
    o.longitude = static_cast<float>(navLongitude);
    o.groundSpeed = in.groundSpeed;
    o.trueTrack = in.trueTrack;
    o.trueHeading = in.trueHeading;
    o.windSpeed = windSpeed;
    o.windDirection = windDirection;
    o.magneticTrack = in.magneticTrack;
    o.magneticHeading = magneticHeading;
    o.driftAngle = driftAngle;
    o.flightPathAngle = flightPathAngle;
    o.pitchAccelTerm = pitchAccelTerm;
    o.pitchAttitude = in.pitch;
    o.bankAngle = in.bank;
    o.pitchRate = o.pitchRate2 = in.pitchRate;
    o.rollRate = o.rollRate2 = in.rollRate;
    o.airspeedRate = in.airspeedRate;
    o.magneticHeading2 = magneticHeading;
    o.trackRate = trackRate;
    o.altitude = in.altitude;
    o.alongTrackAccel = alongTrackAccel;
    o.verticalSpeed = in.verticalSpeed;
  } else if (alignState == kAligning) {
    // The entry is shown during alignment while motion values carry the aligning mark. Altitude
    // and vertical speed have marks of their own.
    o.enteredLatitude = static_cast<float>(latchedLatitude);
    o.enteredLongitude = static_cast<float>(latchedLongitude);
    o.enteredHeading = static_cast<float>(enteredHeading);
    fillMotion(kAligningF);
    fillOthers(kNoneF);
    o.altitude = -10000.0f;
    o.verticalSpeed = -88888.0f;
  } else {
    // Covers an off unit and an aligned one without the option.
    o.enteredLatitude = o.enteredLongitude = o.enteredHeading = kNoneF;
    fillMotion(kNoneF);
    fillOthers(kNoneF);
    o.altitude = -10000.0f;
    o.verticalSpeed = -99999.0f;
  }
}
