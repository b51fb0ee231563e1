// The position solution: inertial blend, DME candidates and pair, the
// filter that pulls the correction toward the aircraft position, and the
// tuned-navaid records.
#include "fms/cfmpos.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "exec/fixed_text.h"
#include "fms/csfmfmc.h"
#include "lib/great_circle.h"
#include "ndb/finders.h"
#include "ndb/nearby.h"
#include "ndb/store.h"

namespace {

// Judges by the second class letter. The nearby stations in CollectCandidates pass a narrower test
// without 'I'.
bool IsDmeClass(const NdbVhf* v) {
  const char c = v->classText[1];
  return c == 'D' || c == 'T' || c == 'I';
}

// Service volume: range below (NM), heights from and up to (ft).
struct Volume {
  float range;
  float low;
  float high;
};

// Chosen by the third class letter. An unknown letter gets the long range, but only from 12000 ft
// up.
Volume DmeVolume(char c) {
  switch (c) {
    case 'T':
      return {40.0f, 0.0f, 12000.0f};
    case 'L':
      return {70.0f, 0.0f, 18000.0f};
    case 'H':
      return {130.0f, 0.0f, 50000.0f};
    case 'U':
      return {200.0f, 0.0f, 50000.0f};
    default:
      return {200.0f, 12000.0f, 50000.0f};
  }
}

// A co-located VOR/DME differs only in its unrestricted class.
Volume VorDmeVolume(char c) { return c == 'U' ? Volume{130.0f, 0.0f, 12000.0f} : DmeVolume(c); }

double Limit(double v, double limit) { return std::clamp(v, -limit, limit); }

// A longitude difference the short way round.
double LonDifference(double d) {
  while (d > 180.0) d -= 360.0;
  while (d <= -180.0) d += 360.0;
  // The result lies above -180 and up to 180: from 179 to -179 the raw -358 becomes 2.
  return d;
}

// Leaves tuningLetter alone, which the callers set beforehand. The frequency is kept so that a
// tuned receiver without a station still shows it.
void EmptyRecord(FmcStationRecord& r, float frequency) {
  std::memset(r.ident, 0, sizeof r.ident);
  std::memset(r.classText, 0, sizeof r.classText);
  r.frequency = frequency;
  r.latitude = r.longitude = r.latitude2 = r.longitude2 = r.course = -999.0f;
  r.navaidValue = 0.0f;
  r.magVar = -999.0f;
}

}  // namespace

// Tests only for the marker values, not for a range. Callers let the latitude vouch for the
// longitude that comes with it.
bool CFMPOS::ValidLatitude(double lat) {
  return lat != -999.0 && lat != static_cast<double>(kFmcIruNoValue) &&
         lat != static_cast<double>(kFmcIruAligning);
}

// One correction is enough for bearings within one turn: 350 and 10 give 340, then -20, so 20.
float CFMPOS::BearingDifference(float b1, float b2) {
  float d = b1 - b2;
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return std::fabs(d);
}

// The owner is kept as a plain pointer that the other methods use unchecked, so this must run
// before them. The time step is ignored; Filter takes the owner's frame time.
int CFMPOS::Init(int kind, double, CSFMFMC* owner) {
  fmc = owner;
  if (kind == 1) Reset();
  return 1;
}

// Candidates, chosen stations and the radio update flags are left for the next radio update to
// replace.
void CFMPOS::Reset() {
  navMode = kNavModeNone;
  radioLat = radioLon = inertialLat = inertialLon = -999.0;
  stepLat = stepLon = errLat = errLon = 0;
  corrLat = corrLon = prevCorrLat = prevCorrLon = 0;
  filterGain = 0;
  prevIruMode = 0;
}

void CFMPOS::RadioUpdate() {
  if (++callCounter < kPosRadioUpdatePeriod) return;
  callCounter = 0;
  // Until the nearby search is complete no new selection is made. The mode falls back to one that
  // doesn't run Filter, while the published records stay as they were.
  if (fmc->latched.databaseWord != kNdbNearbyComplete) {
    navMode = ValidLatitude(inertialLat) ? kNavModeInertial : kNavModeNone;
    return;
  }
  // SelectDmePair doesn't write dmeA without candidates, nor dmeB without a partner, so old
  // stations would be published again if they weren't cleared here.
  dmeA.station = {};
  dmeB.station = {};
  CollectCandidates();
  const int n = SelectDmePair();
  if (n == 2) {
    radioUpdateA = radioUpdateB = 1;
    navMode = kNavModeDmeDme;
  } else if (n == 1) {
    radioUpdateA = 1;
    navMode = kNavModeDme;
  } else {
    radioUpdateA = radioUpdateB = 0;
    navMode = ValidLatitude(inertialLat) ? kNavModeInertial : kNavModeNone;
  }
  PublishNavaids();
}

// Entries are packed from index 0, so the first null station marks the end of the list for
// SelectDmePair.
void CFMPOS::Append(const NdbVhf* navaid, float distance, float bearing) {
  if (candidateCount >= kPosCandidates) return;
  FmcNavaidEntry& e = candidates[candidateCount++];
  e.station = NdbDatabase.arena.RefOf(navaid);
  e.value1 = distance;
  e.value2 = bearing;
}

// Examines the active leg's procedure navaid first, then its fix, then the nearby stations. The
// order matters, because SelectDmePair tries earlier candidates first.
void CFMPOS::CollectCandidates() {
  for (FmcNavaidEntry& e : candidates) e = {};
  candidateCount = 0;
  const NdbNearbySets& nearby = NdbDatabase.nearby;
  const NdbVhf* excludedA = NdbDatabase.Get(fmc->excludedNavaidA);
  const NdbVhf* excludedB = NdbDatabase.Get(fmc->excludedNavaidB);
  // Callers test the navaid for null first, since a null would match an empty exclusion.
  auto excluded = [&](const NdbVhf* v) { return v == excludedA || v == excludedB; };
  const FlightPlanLeg* active = fmc->planManager.Next(fmc->planManager.Head(&fmc->planSet.plans[0]));
  // The two extra turns are the procedure navaid and the leg's fix, so at most 20 nearby stations
  // are looked at.
  const int32_t examined =
      std::min<int32_t>(static_cast<int32_t>(nearby.count[kNdbNearVhfs]) + 2, kPosCandidates);
  for (int32_t j = 0; j < examined; ++j) {
    if (j == 0) {
      const NdbProcLeg* proc = active ? NdbDatabase.Get(active->procLeg) : nullptr;
      const NdbRecord* rec = proc ? NdbDatabase.Get(proc->navaid) : nullptr;
      // The record's kind must be checked before the cast, as a procedure's navaid can be another
      // kind of record.
      const NdbVhf* nav = rec && rec->kind == kNdbVhf ? reinterpret_cast<const NdbVhf*>(rec) : nullptr;
      const uint8_t via = active ? active->viaKind : 0;
      const bool procedureVia =
          via == kViaDeparture || via == kViaApproach || via == kViaApproachTransition || via == kViaMissed;
      if (nav && fmc->lateralGuidance->ProcNavaidTuning() && procedureVia && IsDmeClass(nav) &&
          !excluded(nav)) {
        CheckVorDme(nav);
      } else {
        // Overwrites the station of an earlier pass, which would otherwise outlive its leg.
        vorDme = {{}, -1.0f, -999.0f};
      }
    } else if (j == 1) {
      if (active && active->fixKind == kNdbVhf) {
        const auto* nav = reinterpret_cast<const NdbVhf*>(fmc->planManager.FixOf(active));
        if (nav && (IsDmeClass(nav) || nav->classText[0] == 'V') && !excluded(nav)) CheckDmeCandidate(nav);
      }
    } else {
      const NdbVhf* nav = nearby.vhfs.entry[j - 2];
      if (nav && (nav->classText[1] == 'D' || nav->classText[1] == 'T') && !excluded(nav))
        CheckDmeCandidate(nav);
    }
  }
}

int CFMPOS::CheckDmeCandidate(const NdbVhf* navaid) {
  const double lat = fmc->in.latitude, lon = fmc->in.longitude;
  const float d = AVMgcDistance(navaid->latitude, navaid->longitude, lat, lon);
  // Ground distance inside which the station stands more than 60 degrees above the horizon. At
  // 10000 ft that is tan 30 x 1.65 NM, about 0.95 NM.
  const float steep = static_cast<float>(std::tan((90.0 - kPosMaxElevationAngle) * kPi / 180.0)) *
                      fmc->latched.envHeight / kPosFeetPerNm;
  if (d < steep) return 0;
  const Volume v = DmeVolume(navaid->classText[2]);
  const float h = fmc->in.heightAboveGround;
  // Range limits are exclusive and height limits inclusive. The negated form also rejects a
  // distance that is not a number.
  if (!(d > kPosMinCandidateDistance && d < v.range && h >= v.low && h <= v.high)) return 0;
  Append(navaid, d, AVMgcBearing(lat, lon, navaid->latitude, navaid->longitude));
  return 1;
}

// Applies the tests of CheckDmeCandidate with the VOR/DME volumes, but stores the result in
// vorDme, so this station takes no part in the DME pairing.
void CFMPOS::CheckVorDme(const NdbVhf* navaid) {
  const double lat = fmc->in.latitude, lon = fmc->in.longitude;
  const float d = AVMgcDistance(navaid->latitude, navaid->longitude, lat, lon);
  const float steep = static_cast<float>(std::tan((90.0 - kPosMaxElevationAngle) * kPi / 180.0)) *
                      fmc->latched.envHeight / kPosFeetPerNm;
  const Volume v = VorDmeVolume(navaid->classText[2]);
  const float h = fmc->in.heightAboveGround;
  if (d >= steep && d > kPosMinCandidateDistance && d < v.range && h >= v.low && h <= v.high) {
    vorDme = {NdbDatabase.arena.RefOf(navaid), d,
              AVMgcBearing(lat, lon, navaid->latitude, navaid->longitude)};
  } else {
    vorDme = {{}, -1.0f, -999.0f};
  }
}

// Returns the number of stations chosen, 0 to 2, which RadioUpdate turns into the navigation mode.
// Dropping the partner from a pair would leave a single-station solution.
int CFMPOS::SelectDmePair() {
  pairIndex[0] = pairIndex[1] = -1;
  pairCount = 0;
  if (candidates[0].station.IsNull()) return 0;
  auto exists = [&](int k) { return k < kPosPairCandidates && !candidates[k].station.IsNull(); };
  int chosen = 0;
  int partner = -1;
  const bool high = fmc->latched.envHeight > kPosGeometryHeight;
  // The outer loop ends with the first candidate that finds a partner, so a later pair is not
  // compared with it even if its angle is better.
  for (int i = 0; exists(i) && partner < 0; ++i) {
    chosen = i;
    const FmcNavaidEntry& ci = candidates[i];
    for (int j = i + 1; exists(j); ++j) {
      const float diff = BearingDifference(ci.value2, candidates[j].value2);
      if (high) {
        // Above the geometry height the first partner is taken at any angle and then improved on.
        // With differences of 40, 100 and 85 degrees the choice moves to 100 and then 85, provided
        // the first station is more than 3 NM away.
        if (partner < 0) {
          partner = j;
        } else if (std::fabs(diff - 90.0f) <
                       std::fabs(BearingDifference(ci.value2, candidates[partner].value2) - 90.0f) &&
                   ci.value1 > kPosMinPairDistance) {
          partner = j;
        }
      } else if (diff > kPosPairAngleLow && diff < kPosPairAngleHigh && ci.value1 > kPosMinPairDistance) {
        partner = j;
        break;
      }
    }
  }
  // Chosen and partner keep the candidates' order: bearing before distance.
  const FmcNavaidEntry& a = candidates[chosen];
  dmeA = {a.station, a.value2, a.value1};
  pairIndex[0] = static_cast<int16_t>(chosen);
  if (partner >= 0) {
    const FmcNavaidEntry& b = candidates[partner];
    dmeB = {b.station, b.value2, b.value1};
    pairIndex[1] = static_cast<int16_t>(partner);
    pairCount = 2;
  } else {
    pairCount = 1;
  }
  return pairCount;
}

// Runs in a fixed order: inertial position, requests, copy of the correction, then filter and
// output. With neither inertial unit valid, the last inertial position stays in use.
void CFMPOS::UpdatePosition() {
  const FmcInputs& in = fmc->in;
  const bool valid1 = ValidLatitude(in.iruLat[0]);
  const bool valid2 = ValidLatitude(in.iruLat[1]);
  if (valid1 && valid2) {
    inertialLat = (static_cast<double>(in.iruLat[0]) + in.iruLat[1]) / 2.0;
    // The mean of two longitudes either side of the date line lies on it.
    inertialLon = AVMwrapLongitude(in.iruLon[0] +
                                   LonDifference(static_cast<double>(in.iruLon[1]) - in.iruLon[0]) / 2.0);
  } else if (valid1) {
    inertialLat = in.iruLat[0];
    inertialLon = in.iruLon[0];
  } else if (valid2) {
    inertialLat = in.iruLat[1];
    inertialLon = in.iruLon[1];
  }

  if (radioUpdateA || radioUpdateB) {
    radioLat = in.latitude;
    radioLon = in.longitude;
  } else {
    radioLat = radioLon = -999.0;
  }

  // Must come before the copies below. Filter builds the new correction from prevCorrLat and
  // prevCorrLon, so a correction set later would be overwritten.
  ApplyPositionRequests();
  prevCorrLat = corrLat;
  prevCorrLon = corrLon;

  const bool inertial = ValidLatitude(inertialLat);
  switch (navMode) {
    case kNavModeDmeDme:
    case kNavModeDme:
      if (inertial) {
        Filter();
        Publish(inertialLat + corrLat, inertialLon + corrLon);
      } else {
        // Without an inertial position there is nothing to correct, so the aircraft position goes
        // out directly.
        Publish(in.latitude, in.longitude);
      }
      break;
    case kNavModeInertial:
      // The last correction is held, so losing the DME stations causes no jump; from there the
      // position moves with the inertial one.
      Publish(inertialLat + corrLat, inertialLon + corrLon);
      break;
    default:
      corrLat = corrLon = 0;
      // Continues a position that has been published before; an output still at -999 stays empty.
      if (fmc->output.fmcLat != -999.0f) Publish(in.latitude, in.longitude);
      break;
  }
  fmc->output.fmcHeading = in.trueHeading;
  // Stored after ApplyPositionRequests has compared it, so that a change of alignment state is
  // seen on the next call.
  prevIruMode = static_cast<int8_t>(in.iruAlignState[0] & 0xFF);
}

void CFMPOS::Publish(double lat, double lon) {
  // Adding the correction can carry the longitude past 180 degrees.
  lon = AVMwrapLongitude(lon);
  fmc->output.fmcLat = static_cast<float>(lat);
  fmc->output.fmcLon = static_cast<float>(lon);
  fmc->output.fmcLatD = lat;
  fmc->output.fmcLonD = lon;
}

// Each request sets the correction outright, without Filter's limits: inertial 50.00 and a wanted
// 50.02 give 0.02. Later blocks override earlier ones when several apply in the same call.
void CFMPOS::ApplyPositionRequests() {
  const FmcInputs& in = fmc->in;
  if (IosPositionFlag(in) && in.onGround && ValidLatitude(inertialLat)) {
    corrLat = in.latitude - inertialLat;
    corrLon = LonDifference(in.longitude - inertialLon);
  }
  // Acts on the change of state, not on the state itself, so a correction built up afterwards is
  // not cleared again.
  if ((prevIruMode == 4 || prevIruMode == 1) && in.iruAlignState[0] == 2) corrLat = corrLon = 0;
  // A position the pilot chose on the position reference page: the
  // correction moves the inertial position onto it. Without an inertial
  // position there is nothing to correct and the choice lapses.
  double lat, lon;
  // The request is taken first so that it lapses even without an inertial position. The latitude
  // is tested only once the call has reported one.
  if (fmc->pageManager.services.TakePositionUpdate(&lat, &lon) && ValidLatitude(inertialLat) &&
      ValidLatitude(lat)) {
    corrLat = lat - inertialLat;
    corrLon = LonDifference(lon - inertialLon);
  }
  // The runway position update executed on the take-off reference page:
  // the correction moves the inertial position onto the active route's
  // runway threshold.
  if (fmc->pageManager.services.TakeRunwayUpdate()) {
    const NdbRunway* runway = NdbDatabase.Get(fmc->planSet.plans[0].depRunway);
    if (runway && ValidLatitude(inertialLat)) {
      corrLat = runway->latitude - inertialLat;
      corrLon = LonDifference(runway->longitude - inertialLon);
    }
  }
}

// Moves the correction toward the difference between aircraft and inertial position. It works from
// the copies made in UpdatePosition, so it must run after them.
void CFMPOS::Filter() {
  const FmcInputs& in = fmc->in;
  const float vor = in.vorDistance[0];
  // A value of -1 means no VOR distance and must not pass as a small one.
  const bool singleFast = navMode == kNavModeDme && vor != -1.0f && vor < kPosSingleStationLimit;
  const double gain =
      fmc->latched.envAltitude > kPosFastGainAltitude && (navMode == kNavModeDmeDme || singleFast)
          ? kPosFastGain
          : kPosSlowGain;
  filterGain = gain;
  // The error is the wanted correction less the present one. If 0.05 is wanted and 0.01 is
  // present, 0.04 is cut to 0.0333, so a large offset is worked off gradually.
  errLat = Limit((in.latitude - inertialLat) - prevCorrLat, kPosErrorLimit);
  errLon = Limit(LonDifference(in.longitude - inertialLon) - prevCorrLon, kPosErrorLimit);
  const double dt = fmc->frameTime;
  // The previous step's published latitude bounds the longitude step; either
  // pole is held off at the bound.
  const double latBound = std::min(std::fabs(static_cast<double>(fmc->output.fmcLat)), kPosMaxCosLatitude);
  stepLat = Limit(dt * gain * errLat, kPosStepLimit);
  stepLon = Limit(dt * gain * errLon, kPosStepLimit / std::cos(latBound * kPi / 180.0));
  // While frozen, the errors and steps above are still refreshed but the correction stands still.
  if (in.iosFreeze) return;
  // With a 0.1 s frame, the fast gain and an error of 0.01 degrees, the first term adds 0.0000222
  // and the limited step a tenth of that.
  corrLat = prevCorrLat + kPosCorrectionFactor * gain * errLat * dt + dt * stepLat;
  corrLon = prevCorrLon + kPosCorrectionFactor * gain * errLon * dt + dt * stepLon;
}

void CFMPOS::FillDmeRecord(FmcStationRecord& r, const FmcNavaidEntry& e) const {
  const NdbVhf* v = NdbDatabase.Get(e.station);
  r.tuningLetter = 'A';
  // Without a station or an inertial position the record is emptied but keeps its letter 'A'.
  if (!v || !ValidLatitude(inertialLat)) {
    EmptyRecord(r, 0.0f);
    return;
  }
  TextCopy(r.ident, sizeof r.ident, TextView(v->ident));
  // The record's frequency is therefore not equal to the navaid's and can't be used for an exact
  // match.
  r.frequency = v->frequency + kPosFrequencyAllowance;
  TextCopy(r.classText, sizeof r.classText, TextView(v->classText));
  r.latitude = v->latitude;
  r.longitude = v->longitude;
  r.latitude2 = r.longitude2 = r.course = -999.0f;
  r.navaidValue = 1.0f;
  r.magVar = v->magVar;
}

// An ILS on the frequency takes precedence over a nearby VHF station. Zero means nothing is tuned
// and skips the search.
void CFMPOS::FillNavRecord(FmcStationRecord& r, float frequency) const {
  r.tuningLetter = 'M';
  const NdbIls* ils = nullptr;
  const NdbVhf* vhf = nullptr;
  if (frequency != 0.0f) {
    const NdbRunway* rw = NdbDatabase.Get(fmc->planSet.plans[0].arrivalRunway);
    ils = rw ? NDBfindIlsByFreqRunway(frequency, nullptr, nullptr, rw->name)
             : NDBfindIlsByFreq(frequency, nullptr, nullptr);
    vhf = NDBfindNearbyVhf(frequency);
  }
  if (ils) {
    TextCopy(r.ident, sizeof r.ident, TextView(ils->ident));
    r.frequency = ils->frequency;
    TextCopy(r.classText, sizeof r.classText, kPosIlsClassText);
    r.latitude = ils->latitude;
    r.longitude = ils->longitude;
    r.latitude2 = ils->latitude2;
    r.longitude2 = ils->longitude2;
    r.course = ils->course;
    // An emptied record holds 0 here as well, so it is the ident that tells an ILS from no
    // station.
    r.navaidValue = 0.0f;
    r.magVar = ils->magVar;
  } else if (vhf) {
    TextCopy(r.ident, sizeof r.ident, TextView(vhf->ident));
    r.frequency = vhf->frequency;
    TextCopy(r.classText, sizeof r.classText, TextView(vhf->classText));
    r.latitude = vhf->latitude;
    r.longitude = vhf->longitude;
    r.latitude2 = r.longitude2 = r.course = -999.0f;
    r.navaidValue = 1.0f;
    r.magVar = vhf->magVar;
  } else {
    EmptyRecord(r, frequency);
  }
}

void CFMPOS::PublishNavaids() {
  FmcOutputBlock& o = fmc->output;
  FillDmeRecord(o.tunedDme[0], dmeA);
  FillDmeRecord(o.tunedDme[1], dmeB);
  FillNavRecord(o.tunedNav[0], fmc->in.navPanelFrequency[0]);
  FillNavRecord(o.tunedNav[1], fmc->in.navPanelFrequency[1]);
  // Requests come last because TuneRequest looks at the ident that the panel frequency has just
  // produced.
  TuneRequest(0);
  TuneRequest(1);
}

// A station found on the panel frequency wins over the request, which is then not tried.
void CFMPOS::TuneRequest(int receiver) {
  FmcStationRecord& r = fmc->output.tunedNav[receiver];
  const FmcTuningRequest& request = fmc->pageValues.tuning[receiver];
  // Cleared before any return, so a failure lasts only until the next radio update.
  tuneFailed[receiver] = 0;
  if (r.ident[0] || !request.ident[0]) return;
  // One byte longer than the request's ident, so an ident that fills its field still ends in a
  // terminator.
  char ident[sizeof request.ident + 1] = {};
  TextCopy(ident, request.ident);
  const NdbVhf* wanted = NDBfindVhfNearest(ident, nullptr, fmc->in.latitude, fmc->in.longitude);
  const float frequency = request.frequency != 0 ? request.frequency : wanted ? wanted->frequency : 0.0f;
  // Received: among the nearby stations on its frequency.
  const NdbVhf* heard = frequency != 0 ? NDBfindNearbyVhf(frequency) : nullptr;
  // Compares the records themselves, so a different station heard on the same frequency counts as
  // a failure. The record then stays empty.
  if (!wanted || heard != wanted) {
    tuneFailed[receiver] = 1;
    return;
  }
  FillNavRecord(r, frequency);
  // Must follow FillNavRecord, which sets the letter to 'M'.
  r.tuningLetter = static_cast<uint8_t>(request.mode ? request.mode : 'M');
}
