// The ADF receivers.
#include "sim/csnvadf.h"

#include <cmath>

#include "blocks/io/cshwadf_pelnor_output.h"
#include "blocks/ios/named_item_table.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "exec/fixed_text.h"
#include "exec/module_data_table.h"
#include "lib/angles.h"
#include "lib/great_circle.h"
#include "ndb/nearby.h"
#include "sim/finite_input.h"
#include "sim/nav_sensor_constants.h"

namespace {

// Each frame this turns the frequency set on a panel into the identifier, magnetic bearing,
// distance and position of a beacon. The free input functions carry no object, so the instances
// table leads them to the receiver of their side; the constructor fills its entry and the
// destructor clears it. ReadInputs copies other modules' blocks into the inputs, and Step works
// from those copies alone and writes the output block.
CSNVADF* instances[2] = {};

// Marks a missing bearing or station position. A missing distance is -1 instead.
constexpr float kAdfNone = -999.0f;

}  // namespace

CSNVADF::CSNVADF(const char* name, int side)
    : CXEQ(name, side == 0 ? CSNVADFreadInputs1 : CSNVADFreadInputs2, XEQ_RATE_EVERY_FRAME, 0),
      CSnapParticipant(name),
      side_(side) {
  instances[side_] = this;
}

CSNVADF::~CSNVADF() {
  // The entry is cleared only while it still points here, so a newer receiver on the same side
  // stays registered.
  if (instances[side_] == this) instances[side_] = nullptr;
}

CSNVADF* CSNVADF::Instance(int side) { return side == 0 || side == 1 ? instances[side] : nullptr; }

void CSNVADFreadInputs1() {
  if (instances[0]) instances[0]->ReadInputs();
}

void CSNVADFreadInputs2() {
  if (instances[1]) instances[1]->ReadInputs();
}

void CSNVADF::ReadInputs() {
  // The item is looked up only during startup; later frames test the stored result.
  if (XEQStartupFlag) failureItem = SensorFindItem(kAdfFailItems[side_]);
  in.powerA = 1;
  in.powerB = 0;
  // Without a panel block the inputs keep their last values.
  if (const auto* panel = ModuleData<kSlotCSHWADF_PELNOR>()) {
    SimTake(in.frequency, side_ == 0 ? panel->adf1Frequency : panel->adf2Frequency);
    in.adfMode = (side_ == 0 ? panel->adf1Mode : panel->adf2Mode) == 2;
    in.testButton = side_ == 0 ? panel->adf1Test : panel->adf2Test;
  }
  if (const auto* env = ModuleData<kSlotCSENV>()) {
    SimTake(in.latitude, env->latitude);
    SimTake(in.longitude, env->longitude);
    SimTake(in.magneticVariation, env->magneticVariation);
  }
  if (const auto* aero = ModuleData<kSlotCSAERO>()) SimTake(in.magneticHeading, aero->magneticHeading);
  in.failed = SensorItemActive(failureItem);
}

int CSNVADF::Run(int kind, double step) {
  // A zero or negative step keeps the previous dt and rate, which avoids a division by zero.
  if (step > 0.0) {
    dt = step;
    rate = 1.0 / step;
  }
  if (kind == XEQ_RUN) Step();
  return 1;
}

int CSNVADF::Step() {
  Output& o = output;
  working = (in.powerA || in.powerB) && !in.failed;
  // A frequency of 0 or below tunes nothing.
  if (!working || !(in.frequency > 0.0)) {
    // A working receiver with nothing tuned still reports valid, but without data. The return also
    // skips the test swing.
    o.valid = working;
    o.ident[0] = '\0';
    o.frequency = 0.0f;
    o.bearing = kAdfNone;
    o.distance = -1.0;
    o.stationLatitude = o.stationLongitude = kAdfNone;
    testTimer = 0.0;
    return 1;
  }
  o.valid = 1;
  o.ident[0] = '\0';
  o.bearing = kAdfNone;
  o.distance = -1.0;
  o.frequency = static_cast<float>(in.frequency);

  const NdbAdf* beacon = NDBfindNearbyAdf(static_cast<float>(in.frequency));
  // A miss forgets the failure of the last beacon: it belongs to that one.
  beaconFailed = beacon ? (beacon->status & 0x40) != 0 : 0;
  o.stationLatitude = beacon ? beacon->latitude : kAdfNone;
  o.stationLongitude = beacon ? beacon->longitude : kAdfNone;
  if (beacon) {
    o.distance = AVMgcDistance(in.latitude, in.longitude, beacon->latitude, beacon->longitude);
    // A beacon out of range still gives its position and distance, but no bearing or identifier.
    if (o.distance < kAdfRange) {
      const double bearing =
          SimWrap360(AVMgcBearing(in.latitude, in.longitude, beacon->latitude, beacon->longitude));
      // Taking off the variation makes the true bearing magnetic: 10 degrees with a variation of
      // 15 gives -5, wrapped to 355.
      o.bearing = static_cast<float>(SimWrap360(bearing - in.magneticVariation));
      TextCopy(o.ident, sizeof o.ident, TextView(beacon->ident));
      if (!in.adfMode) o.bearing = kAdfNone;
    }
  }

  if (in.testButton) {
    // The needle swings out 90 degrees in one second, holds for three and returns in one. With
    // heading 300 it shows about 3.6 at 0.5 s, 30 from 1 to 4 s and about 326.4 at 4.5 s. From 5 s
    // on the bearing found above shows again, even with the button held.
    testTimer += dt;
    const double t = testTimer, h = in.magneticHeading;
    double test = -1.0;
    if (t < 1.0) {
      test = h + 90.0 * std::sin(t * kPi / 2.0);
    } else if (t < 4.0) {
      test = h + 90.0;
    } else if (t < 5.0) {
      test = h + 90.0 - 90.0 * std::sin((t - 4.0) * kPi / 2.0);
    }
    // The needle swings past north: the published bearing stays a course.
    if (t < 5.0) o.bearing = static_cast<float>(SimWrap360(test));
  } else {
    testTimer = 0.0;
  }

  // This comes last so that a failed beacon also blanks the test bearing. Frequency and station
  // position stay published.
  if (beaconFailed) {
    o.valid = 0;
    o.ident[0] = '\0';
    o.bearing = kAdfNone;
    o.distance = -1.0;
  }
  return 1;
}
