// The VHF navigation receivers: input stage, tuning and station search.
// The output stage is in vhf_outputs.cpp.
#include "sim/csnvvhf.h"

#include "blocks/io/cshwmcp_output.h"
#include "blocks/io/cshwnav_output.h"
#include "blocks/ios/cios_output.h"
#include "blocks/ios/named_item_table.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/snap/csnap_output.h"
#include "exec/fixed_text.h"
#include "exec/module_data_table.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "ndb/magvar.h"
#include "ndb/nearby.h"
#include "sim/finite_input.h"
#include "sim/nav_channels.h"
#include "sim/nav_station_lookup.h"

namespace {

CSNVVHF* instances[2] = {};

// Start-up values of the parameters, and the fallbacks of initialisation.
constexpr CSNVVHF::Parameters kStartParameters = {20.0, 30.0, 30.0, 12.0, 0.8, 0.2, 2.857142857};
// These differ from the start-up set in the first and fifth values, and Init uses them one by one,
// only for parameters that are not usable.
constexpr CSNVVHF::Parameters kFallbackParameters = {9.9, 30.0, 30.0, 12.0, 1.0, 0.2, 2.857142857};

// The elevation of an ILS's runway: its threshold in the database, else its
// airport's; -10000 when neither is known.
float IlsRunwayElevation(const NdbIls& ils) {
  const NdbAirport* airport = NdbDatabase.Get(ils.airport);
  if (!airport) return -10000.0f;
  const uint32_t count = airport->runwayCount;
  if (const NdbRunway* runways = count ? NdbDatabase.Get(airport->runways, count) : nullptr) {
    for (uint32_t i = 0; i < count; ++i) {
      // A runway whose own elevation is the unknown mark is passed over, so the result falls back
      // to the airport's elevation.
      if (TextView(runways[i].name) == TextView(ils.runway) && runways[i].elevation != -10000.0f)
        return runways[i].elevation;
    }
  }
  return airport->elevation;
}

void Fallback(double& value, double fallback) {
  // Written as a negated comparison so that a NaN is replaced too; a plain less-or-equal test
  // would let it through.
  if (!(value > kVhfParameterFloor)) value = fallback;
}

}  // namespace

CSNVVHF::CSNVVHF(const char* name, int side)
    : CXEQ(name, side == 0 ? CSNVVHFreadInputs1 : CSNVVHFreadInputs2, XEQ_RATE_EVERY_FRAME, 0),
      CSnapParticipant(name),
      side_(side) {
  instances[side_] = this;
}

CSNVVHF::~CSNVVHF() {
  // Only the registered object may clear the slot; a replacement created before this one is
  // destroyed stays reachable.
  if (instances[side_] == this) instances[side_] = nullptr;
}

CSNVVHF* CSNVVHF::Instance(int side) { return side == 0 || side == 1 ? instances[side] : nullptr; }

void CSNVVHFreadInputs1() {
  if (instances[0]) instances[0]->ReadInputs();
}

void CSNVVHFreadInputs2() {
  if (instances[1]) instances[1]->ReadInputs();
}

void CSNVVHF::ReadInputs() {
  if (XEQStartupFlag) {
    // Start-up overwrites the parameters as a whole, whereas Init keeps every value above the
    // floor.
    parameters = kStartParameters;
    failureItem = SensorFindItem(kVhfFailItems[side_]);
    dmeFailureItem = SensorFindItem(kDmeFailItems[side_]);
  }
  in.dmeFailed = SensorItemActive(dmeFailureItem);
  powered = !SensorItemActive(failureItem);
  const auto* nav = side_ == 0 ? ModuleData<kSlotCSHWNAV1>() : ModuleData<kSlotCSHWNAV2>();
  // Without the panel's block the frequency drops to 0 instead of holding its last value, unlike
  // the other inputs here, which keep theirs.
  if (nav)
    SimTake(in.selectedFrequency, nav->frequency);
  else
    in.selectedFrequency = 0.0;
  if (const auto* mcp = ModuleData<kSlotCSHWMCP>()) {
    in.selectedCourse = static_cast<float>(side_ == 0 ? mcp->captainCourse : mcp->firstOfficerCourse);
  }
  if (const auto* env = ModuleData<kSlotCSENV>()) {
    SimTake(in.altitude, env->sensorAltitude);
    SimTake(in.heightAboveGround, env->heightAboveGround);
    SimTake(in.latitude, env->latitude);
    SimTake(in.longitude, env->longitude);
    SimTake(in.magneticVariation, env->magneticVariation);
  }
  const auto* snap = ModuleData<kSlotCSNAP>();
  in.restored = snap ? snap->restored : 0;
  if (const auto* ios = ModuleData<kSlotCIOS>()) {
    // Tune uses this runway to prefer its ILS when it searches a frequency.
    TextCopy(in.referenceRunway, sizeof in.referenceRunway, TextView(ios->refRunwayIdent));
    SimTake(in.referenceLatitude, ios->refRunwayLatitude);
    SimTake(in.referenceLongitude, ios->refRunwayLongitude);
    SimTake(in.referenceElevation, ios->refRunwayElevation);
  }
}

int CSNVVHF::Run(int kind, double step) {
  // A step without a positive time counts as 0.1 s, so the tuning timer still advances and the
  // rate stays finite.
  if (step > 0.0) {
    dt = step;
    rate = 1.0 / step;
  } else {
    dt = 0.1;
    rate = 10.0;
  }
  int result = 1;
  if (kind == XEQ_INITIALIZE) {
    result = Init();
  } else if (kind == XEQ_RUN) {
    result = Step();
  }
  return result;
}

int CSNVVHF::Init() {
  powered = 1;
  previousChannel = 0;
  tuningTimer = kVhfIdleTimer;
  coneTimer = -1.0;
  // The ident timer takes the frame time here, so Run has to set dt before it calls Init.
  identTimer.Init(kVhfIdentDelay, 0.0f, static_cast<float>(dt));
  const Parameters& f = kFallbackParameters;
  Fallback(parameters.minRange, f.minRange);
  Fallback(parameters.glideslopeRange, f.glideslopeRange);
  Fallback(parameters.localizerRange, f.localizerRange);
  Fallback(parameters.localizerOuterRange, f.localizerOuterRange);
  Fallback(parameters.localizerScale, f.localizerScale);
  Fallback(parameters.vorScale, f.vorScale);
  Fallback(parameters.glideslopeScale, f.glideslopeScale);
  return 1;
}

int CSNVVHF::Step() {
  Output& o = output;
  // Worked out from the selected frequency before the power test, so it stays current with the
  // receiver off.
  o.ilsTuned = NavIlsChannel(NavChannel(in.selectedFrequency));
  if (powered) {
    Tune();
    o.valid = 1;
  } else {
    // Each output gets its own no-value mark, since 0 would be a real bearing or deviation. Tune
    // does not run in this state, so the channel, the stations found and the tuning timer stay as
    // they were.
    o.ident[0] = '\0';
    o.frequency = 0.0f;
    o.valid = 0;
    o.bearing = -999.0f;
    o.selectedCourse = -999.0f;
    o.deviation = -99999.0f;
    o.dmeDistance = -1.0f;
    o.stationDistance = -1.0f;
    o.glideslopeDeviation = -99999.0f;
    o.navStatus = 0;
    o.glideslopeStatus = 0;
    o.fixStatus = -999.0;
    identTimer.Update(0);
  }
  // The status bits take effect after Tune, because they must override what it has just computed.
  // Each group is separate: a status of 0x28 removes the bearing, course and deviation through
  // 0x08 and the distance and ident through 0x20, but leaves the glideslope.
  if (o.navaidStatus & 0x08) {
    o.navStatus = 0;
    o.deviation = -99999.0f;
    o.bearing = -999.0f;
    o.trueCourse = -999.0f;
    o.localizerCourse = -999.0f;
  }
  if (o.navaidStatus & 0x10) {
    o.glideslopeStatus = 0;
    o.glideslopeDeviation = -99999.0f;
  }
  if ((o.navaidStatus & 0x20) || in.dmeFailed) {
    o.dmeDistance = -1.0f;
    o.ident[0] = '\0';
  }
  return 1;
}

void CSNVVHF::Tune() {
  // While a restored snapshot is flagged, the channel is held and the selected frequency ignored,
  // so the restored tuning is not replaced.
  if (!in.restored) workingChannel = NavChannel(in.selectedFrequency);
  const float mhz = static_cast<float>(NavChannelMhz(workingChannel));
  // Any new channel is another station: forget the old ones at once.
  if (workingChannel != previousChannel && !in.restored) {
    // The search waits until the timer has passed the delay, and each further channel change
    // zeroes it again, so turning the knob through several channels starts no search on the way.
    // The old pointers go now because the code below would otherwise show the former station
    // during the wait.
    tuningTimer = 0.0;
    ils = nullptr;
    bearingStation = distanceStation = nullptr;
    identTimer.Update(0);
  }
  if (tuningTimer > kVhfSearchDelay) {
    // A station no longer found on the channel is no longer shown.
    bearingStation = distanceStation = NDBfindNearbyVhf(mhz);
    // Above the ceiling the ILS pointer is left alone: one already found is kept, while a channel
    // tuned up there has none, since the change cleared it.
    if (in.altitude <= kVhfIlsSearchCeiling) {
      NdbIls* found =
          workingChannel ? NDBfindIlsByFreqRunway(mhz, nullptr, nullptr, in.referenceRunway) : nullptr;
      // The ILS of the reference runway comes first, as several can share a frequency. Its paired
      // station then replaces the nearby one for distance only; the bearing station is unchanged.
      // Without such a match, any ILS on the frequency is taken and distance stays with the nearby
      // station.
      if (found) {
        if (NdbVhf* paired = NavaidOfIls(found)) distanceStation = paired;
      } else if (workingChannel) {
        found = NDBfindIlsByFreq(mhz, nullptr, nullptr);
      }
      ils = found;
    }
    tuningTimer = kVhfIdleTimer;
  } else {
    tuningTimer += dt;
  }
  previousChannel = workingChannel;

  // Built anew in each call, so whatever the chosen source does not fill in keeps its default
  // rather than a value from the previous station.
  VhfStation station;
  station.frequency = mhz;
  auto takeDme = [&](const NdbVhf* d) {
    station.dmeLatitude = d->dmeLatitude;
    station.dmeLongitude = d->dmeLongitude;
    station.dmeBias = d->value2;
  };
  // An ILS takes precedence over a VOR found on the same frequency, and distance alone comes last.
  if (ils) {
    // The ident stays empty until the timer reports true, although position and frequency are
    // filled in from the first frame.
    if (identTimer.Update(1)) TextCopy(station.ident, sizeof station.ident, TextView(ils->ident));
    TextCopy(station.stationClass, sizeof station.stationClass, kVhfIlsClass);
    station.frequency = ils->frequency;
    station.latitude = ils->latitude;
    station.longitude = ils->longitude;
    station.glideslopeLatitude = ils->latitude2;
    station.glideslopeLongitude = ils->longitude2;
    station.glidePathAngle = ils->glideSlope;
    station.localizerCourse = ils->course;
    station.trueCourse = ils->value;
    station.magVar = NDBrecordMagVar(ils, 'I');  // the record's own, else the grid's
    station.status = ils->status;
    station.runwayElevation = IlsRunwayElevation(*ils);
    if (distanceStation) {
      takeDme(distanceStation);
      station.elevation = distanceStation->value1;
      // The bits of both records are joined, so an outage of either counts. An ILS with 0x10 and a
      // distance station with 0x20 give 0x30, and Step then removes glideslope and distance.
      station.status |= distanceStation->status;
    }
  } else if (bearingStation) {
    if (identTimer.Update(1)) TextCopy(station.ident, sizeof station.ident, TextView(bearingStation->ident));
    TextCopy(station.stationClass, sizeof station.stationClass, TextView(bearingStation->classText));
    station.frequency = bearingStation->frequency;
    station.latitude = bearingStation->latitude;
    station.longitude = bearingStation->longitude;
    station.elevation = bearingStation->value1;
    // The distance part has its own coordinates and bias, apart from those used for the bearing.
    if (distanceStation) takeDme(distanceStation);
    station.magVar = NDBrecordMagVar(bearingStation, 'D');
    station.status = bearingStation->status;
  } else if (distanceStation) {
    takeDme(distanceStation);
    station.elevation = distanceStation->value1;
    station.status = distanceStation->status;
    // With distance alone the ident timer is held reset and no ident is filled in.
    identTimer.Update(0);
  }

  Output& o = output;
  o.stationLatitude = station.latitude;
  o.stationLongitude = station.longitude;
  o.navaidStatus = station.status;
  // The fix below reads bearing and distance from the output block, so this call has to come
  // first.
  ComputeOutputs(station);

  // Both pairs of values are no-value marks; moving a point by one of them would give a false fix.
  if (o.bearing != -999.0f && o.bearing != -888.0f && o.stationDistance != -1.0f &&
      o.stationDistance != -2.0f) {
    // Out from the station along the radial, which is magnetic with the
    // station's variation (the aircraft's would turn the fix about the station).
    double lat = station.latitude, lon = station.longitude;
    // Adding 180 turns the bearing to the station into the direction from it. A bearing of 90 with
    // a variation of 5 gives 275 true, so the fix lies west of the station. The sum is passed on
    // unwrapped and can exceed 360. The move changes lat and lon in place, so they start as copies
    // of the station's position.
    AVMgcMove(static_cast<float>(180.0 + o.bearing + station.magVar), o.stationDistance, &lat, &lon);
    o.fixLatitude = lat;
    o.fixLongitude = lon;
    o.fixStatus = 0.0;
  } else {
    // The status carries the mark along with both coordinates, so a reader can test it alone; a
    // valid fix has status 0.
    o.fixLatitude = o.fixLongitude = o.fixStatus = -888.0;
  }
}
