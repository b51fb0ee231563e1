// The DME interrogators.
#include "sim/csnvdme.h"

#include <cmath>

#include "blocks/io/cshwnav_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/ios/named_item_table.h"
#include "blocks/sim/csaero_output.h"
#include "blocks/sim/csenv_output.h"
#include "exec/fixed_text.h"
#include "exec/module_data_table.h"
#include "exec/module_stages.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "ndb/nearby.h"
#include "sim/finite_input.h"
#include "sim/nav_channels.h"
#include "sim/nav_station_lookup.h"

namespace {

// This measures the slant range to the DME station tuned on each channel and derives ground speed
// and time to station from the first channel. ReadInputs gathers frequencies and aircraft
// position; Step then runs StepChannel on every channel, and PostStep builds the summary fields
// from channel 0. The station data found by a search is kept per channel between steps, with -999
// as the mark for no position. PostStep relies on the channel results, so it has to follow Step.
CSNVDME* instances[2] = {};

constexpr double kNone = -999.0;
constexpr double kNoElevation = -10000.0;

}  // namespace

CSNVDME::CSNVDME(const char* name, int side)
    : CXEQ(name, side == 0 ? CSNVDMEreadInputs1 : CSNVDMEreadInputs2, XEQ_RATE_EVERY_FRAME, 0),
      CSnapParticipant(name),
      side_(side) {
  instances[side_] = this;
}

CSNVDME::~CSNVDME() {
  if (instances[side_] == this) instances[side_] = nullptr;
}

CSNVDME* CSNVDME::Instance(int side) { return side == 0 || side == 1 ? instances[side] : nullptr; }

void CSNVDMEreadInputs1() {
  if (instances[0]) instances[0]->ReadInputs();
}

void CSNVDMEreadInputs2() {
  if (instances[1]) instances[1]->ReadInputs();
}

void CSNVDME::ReadInputs() {
  if (XEQStartupFlag) failureItem = SensorFindItem(kDmeFailItems[side_]);
  // An active failure item takes the power away, since powerB stays 0. Step then blanks the
  // summary instead of running the channels.
  in.powerA = !SensorItemActive(failureItem);
  in.powerB = 0;
  if (const auto* ios = ModuleData<kSlotCIOS>()) {
    TextCopy(in.referenceRunway, sizeof in.referenceRunway, TextView(ios->refRunwayIdent));
  }
  const auto* nav = side_ == 0 ? ModuleData<kSlotCSHWNAV1>() : ModuleData<kSlotCSHWNAV2>();
  // A missing panel block tunes to 0, while a missing environment or aero block leaves the last
  // values in place.
  if (nav)
    SimTake(in.frequency[0], nav->frequency);
  else
    in.frequency[0] = 0.0;
  in.reserved = 0;
  for (size_t c = 1; c < kDmeChannels; ++c) in.frequency[c] = 0.0;
  if (const auto* env = ModuleData<kSlotCSENV>()) {
    SimTake(in.latitude, env->latitude);
    SimTake(in.longitude, env->longitude);
    SimTake(in.altitude, env->sensorAltitude);
    SimTake(in.heightAboveGround, env->heightAboveGround);
  }
  if (const auto* aero = ModuleData<kSlotCSAERO>()) SimTake(in.groundSpeed, aero->groundSpeed);
}

int CSNVDME::Run(int kind, double step) {
  dt = step;
  return RunModuleStages(*this, kind, [&] { return Step(); });
}

int CSNVDME::Init() {
  for (size_t c = 0; c < kDmeChannels; ++c) {
    previousFrequency[c] = 0.0;
    tuningTimer[c] = kVhfIdleTimer;
    dmeLatitude[c] = dmeLongitude[c] = kNone;
    elevation[c] = kNoElevation;
    bias[c] = -1.0;
    DmeChannel& ch = output.channels[c];
    ch.frequency = 108.0;
    ch.distance = 0.0;
    for (char& k : ch.ident) k = '\0';
    ch.ilsFrequency = 0;
  }
  in.reserved = 0;
  in.frequency[0] = 108.0;
  output.valid = output.reserved = 0;
  output.groundSpeed = output.distance = output.timeToStation = 0.0;
  return 1;
}

int CSNVDME::Terminate() {
  // Drops the pointer into the beacon records, which this class does not own.
  found = nullptr;
  return 1;
}

int CSNVDME::Step() {
  if (in.powerA || in.powerB) {
    for (size_t c = 0; c < kDmeChannels; ++c) StepChannel(c);
    return 1;
  }
  // Without power the channels are not stepped, so their stored stations and timers wait
  // unchanged. Only the summary fields are blanked.
  output.valid = output.reserved = 0;
  output.groundSpeed = kNone;
  output.distance = -1.0;
  output.timeToStation = -1.0;
  return 1;
}

void CSNVDME::StepChannel(size_t c) {
  DmeChannel& ch = output.channels[c];
  const int32_t channel = NavChannel(in.frequency[c]);
  const float mhz = static_cast<float>(NavChannelMhz(channel));
  found = nullptr;
  // Copies the station's values out of the record, so later steps can measure without searching
  // again. Status bit 0x20 marks a failed DME.
  auto takeRecord = [&](const NdbVhf* r) {
    dmeLatitude[c] = r->dmeLatitude;
    dmeLongitude[c] = r->dmeLongitude;
    elevation[c] = r->value1;
    bias[c] = r->value2;
    dmeFailed[c] = (r->status & 0x20) != 0;
  };
  if (channel != 0) {
    // Channels are compared rather than raw frequencies, so a new value within the same channel
    // does not restart the search. A real change drops the old position, which blanks the distance
    // until a search succeeds.
    if (channel != NavChannel(previousFrequency[c])) {
      tuningTimer[c] = 0.0;
      dmeLatitude[c] = dmeLongitude[c] = kNone;
    }
    const bool positionSet = dmeLatitude[c] != kNone && dmeLongitude[c] != kNone;
    // Past the delay, a channel without a position makes a first search and one with a position
    // checks it again. Before that the timer only counts up.
    if (tuningTimer[c] > kVhfSearchDelay && !positionSet) {
      found = NDBfindNearbyVhf(mhz);
      tuningTimer[c] = kVhfIdleTimer;
    } else if (tuningTimer[c] > kVhfSearchDelay) {
      const NdbVhf* hit = NDBfindNearbyVhf(mhz);
      const NdbVhf* examined = hit;
      // A miss forgets the station. A hit replaces the stored data only if it lies beyond the
      // tolerance in latitude or longitude, which means another station was found.
      if (!hit) {
        dmeLatitude[c] = dmeLongitude[c] = kNone;
        elevation[c] = kNoElevation;
      } else if (std::fabs(hit->dmeLatitude - dmeLatitude[c]) > kDmePositionTolerance ||
                 std::fabs(hit->dmeLongitude - dmeLongitude[c]) > kDmePositionTolerance) {
        takeRecord(hit);
        TextCopy(storedIdent[c], sizeof storedIdent[c], TextView(hit->ident));
      }
      // The flag read here dates from the previous step, because it is set again further down.
      if (ch.ilsFrequency) {
        const NdbIls* ils = NDBfindIlsByFreqRunway(mhz, nullptr, nullptr, in.referenceRunway);
        // An ILS without a navaid record of its own keeps the re-search hit.
        if (NdbVhf* paired = ils ? NavaidOfIls(ils) : nullptr) {
          // The navaid paired with the ILS of the reference runway wins over the plain frequency
          // hit: it is taken over below through found, and its failure bit is the one examined.
          found = paired;
          examined = paired;
        }
      }
      // Refreshes the failure even when the position has not changed, so a station that fails or
      // recovers while tuned is noticed.
      if (examined) dmeFailed[c] = (examined->status & 0x20) != 0;
    } else {
      tuningTimer[c] += dt;
    }
    if (found) {
      takeRecord(found);
      TextCopy(storedIdent[c], sizeof storedIdent[c], TextView(found->ident));
    }
  }

  const bool hasPosition = dmeLatitude[c] != kNone && dmeLongitude[c] != kNone;
  if (hasPosition) {
    double d = AVMslantRange(dmeLatitude[c], dmeLongitude[c], static_cast<float>(elevation[c]), in.latitude,
                             in.longitude, static_cast<float>(in.altitude));
    // A bias of -1 means none. Otherwise it is taken off without going below zero: 5.0 NM with a
    // bias of 0.3 gives 4.7, and 0.2 NM gives 0.
    if (bias[c] != -1.0) d = std::max(0.0, d - bias[c]);
    ch.distance = d;
    TextCopy(ch.ident, sizeof ch.ident, TextView(storedIdent[c]));
  } else {
    ch.distance = -1.0;
    TextCopy(ch.ident, sizeof ch.ident, kDmeNoStation);
  }
  // A failed station reads like no station, but its stored position stays, so the distance returns
  // once the failure bit clears.
  if (dmeFailed[c]) {
    ch.distance = -1.0;
    TextCopy(ch.ident, sizeof ch.ident, kDmeNoStation);
  }
  ch.ilsFrequency = NavIlsChannel(channel);

  // Height above the station sets the reception range; with no known elevation, height above
  // ground stands in. Negative heights become 0 to keep the square root valid, and the minimum
  // range still applies there.
  double height = elevation[c] != kNoElevation ? in.altitude - elevation[c] : in.heightAboveGround;
  if (height < 0.0) height = 0.0;
  const double range = std::max(kNavLineOfSightFactor * std::sqrt(height), kDmeMinRange);
  // The check follows the measurement, so the channel keeps this step's distance while its
  // position is already gone. PostStep tests the position again and blanks the summary distance.
  if (hasPosition && AVMgcDistance(dmeLatitude[c], dmeLongitude[c], in.latitude, in.longitude) > range) {
    dmeLatitude[c] = dmeLongitude[c] = kNone;
    elevation[c] = kNoElevation;
  }
  ch.frequency = NavChannelMhz(channel);
  previousFrequency[c] = NavChannelMhz(channel);
}

int CSNVDME::PostStep() {
  // Step has already blanked the summary when there is no power.
  if (!(in.powerA || in.powerB)) return 1;
  Output& o = output;
  DmeChannel& ch = o.channels[0];
  // Frequency 0 means that no channel is tuned.
  if (ch.frequency == 0.0) {
    o.valid = o.reserved = 0;
    o.groundSpeed = kNone;
    o.distance = -1.0;
    o.timeToStation = -1.0;
    ch.ilsFrequency = 0;
    return 1;
  }
  o.valid = ch.distance != -1.0;
  const bool hasPosition = dmeLatitude[0] != kNone && dmeLongitude[0] != kNone;
  o.distance = hasPosition ? ch.distance : -1.0;
  // Both tests are needed: a station just lost to range still has a channel distance, but no
  // summary distance.
  const bool hasDistance = o.valid && o.distance != -1.0;
  o.groundSpeed = hasDistance ? in.groundSpeed : kNone;
  // Distance over speed gives hours, scaled to minutes: 30 NM at 120 kt is 15 minutes. At or below
  // the slow limit the result is -1, which also avoids dividing by zero.
  o.timeToStation = hasDistance && in.groundSpeed > kDmeSlowGroundSpeed
                        ? o.distance / in.groundSpeed * kDmeMinutesPerHour
                        : -1.0;
  o.reserved = in.reserved;
  return 1;
}
