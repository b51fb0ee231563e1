#include "ndb/cndb.h"

#include <cstring>

#include "blocks/ios/cios_output.h"
#include "blocks/sim/csenv_output.h"
#include "blocks/snap/csnap_output.h"
#include "exec/fixed_text.h"
#include "exec/shell_settings.h"
#include "ndb/finders.h"
#include "ndb/identity.h"
#include "ndb/loader.h"
#include "ndb/nav_links.h"
#include "ndb/nearby.h"
#include "ndb/store.h"
#include "snap/snap_transfer.h"

namespace {

CNDB* instance = nullptr;

}  // namespace

CNDB::CNDB(const char* name) : CXEQ(name, CNDBreadInputs, XEQ_RATE_EVERY_FRAME, 0), CSnapParticipant(name) {
  instance = this;
  // Snapshots store links to the database's records as record keys from now on.
  SNAPuseNavLinks();
}

CNDB::~CNDB() {
  if (instance == this) instance = nullptr;
}

CNDB* CNDB::Instance() { return instance; }

void CNDBreadInputs() {
  if (instance) instance->ReadInputs();
}

int NDBswitchDatabase(const char* directory) { return instance ? instance->SwitchDatabase(directory) : 0; }

void CNDB::ReadInputs() {
  if (const CSENVOutput* env = ModuleData<kSlotCSENV>()) {
    latitude = env->latitude;
    longitude = env->longitude;
  }
  const CSNAPOutput* snap = ModuleData<kSlotCSNAP>();
  restoredFlag = snap ? snap->restored : 0;
  const CIOSOutput* ios = ModuleData<kSlotCIOS>();
  instructorFlag = ios ? ios->simSwitch876 : 0;
  repositionFlag = 0;
  if (!ios || !ios->reposition) return;
  const double lat = ios->repositionLatitude;
  const double lon = ios->repositionLongitude;
  if (lat == kIosNoPosition && lon == kIosNoPosition) return;
  repositionFlag = 1;
  if (lon != kIosNoPosition) longitude = lon;
  if (lat != kIosNoPosition) latitude = lat;
}

int CNDB::Run(int kind, double) {
  switch (kind) {
    case XEQ_TERMINATE:
      NDBload(nullptr);
      break;
    case XEQ_INITIALIZE:
      Load();
      output.databaseCountdown = 0;
      break;
    case XEQ_RUN:
      ApplyNavaidFailures();
      UpdateNearby();
      if (output.switchCountdown > 0) --output.switchCountdown;
      if (output.databaseCountdown > 0) --output.databaseCountdown;
      break;
    default:
      break;
  }
  return 1;
}

void CNDB::Load() {
  NdbStore& s = NdbDatabase;
  s.nearby.terminalFilter = 1;
  s.nearby.markerNameFilter = 1;
  s.nearby.vhfFilter = 1;
  s.Unload();
  if (s.currentDir.empty()) s.currentDir = UserPaths.navDatabase;
  // Every kind is read whatever the one before returned; readers report
  // their own failures. The names files are read as a switch reads them.
  NDBreadAllKinds(false);
  for (NdbNearbySet set : {kNdbNearAirports, kNdbNearVhfs, kNdbNearWaypoints, kNdbNearAdfs})
    s.nearby.size[set] = kNdbModuleNearbySize;
  output.nearbyState =
      NDBupdateNearby(ShellOptions.defaultLat, ShellOptions.defaultLon, kNdbModuleNearbyRadius, 1);
  // Until an environment module publishes the aircraft position, the frames
  // keep to the default position rather than to 0 N 0 E.
  if (!ModuleData<kSlotCSENV>()) {
    latitude = ShellOptions.defaultLat;
    longitude = ShellOptions.defaultLon;
  }
  if (NDBreadConfig() == 0) PublishIdentity();
}

void CNDB::RebuildNearby(double lat, double lon) {
  NdbNearbyState state = NDBupdateNearby(lat, lon, kNdbModuleNearbyRadius, 1);
  while (state == kNdbNearbyUnderWay) state = NDBupdateNearby(lat, lon, kNdbModuleNearbyRadius, 0);
  output.nearbyState = state;
}

void CNDB::UpdateNearby() {
  if (startFrames_ > 0) {
    --startFrames_;
    return;
  }
  if (!restoredFlag && !instructorFlag && !repositionFlag) {
    output.nearbyState = NDBupdateNearby(latitude, longitude, kNdbModuleNearbyRadius, 0);
    return;
  }
  RebuildNearby(latitude, longitude);
  output.databaseCountdown = 2;
}

void CNDB::ApplyNavaidFailures() {
  if (failureCommand == 0) return;
  const bool clear = failureCommand == 2;
  auto apply = [clear](uint8_t& status, uint8_t bit) {
    status = clear ? static_cast<uint8_t>(status & ~bit) : static_cast<uint8_t>(status | bit);
  };
  char ident[sizeof navaidIdent + 1] = {};
  std::memcpy(ident, navaidIdent, sizeof navaidIdent);
  NdbIls* ils = NDBfindIlsAnyAirport(ident);
  NdbVhf* vhf = NDBfindVhfAt(ident, nullptr, navaidLatitude);
  if (failureSelection & 1) {
    if (ils) apply(ils->status, kNdbIlsFailed);
    if (vhf) apply(vhf->status, kNdbVhfFailed);
    if (NdbAdf* adf = NDBfindAdfAt(ident, nullptr, navaidLatitude)) apply(adf->status, kNdbAdfFailed);
  }
  if ((failureSelection & 2) && ils) apply(ils->status, kNdbIlsSecondFailed);
  if ((failureSelection & 4) && vhf) apply(vhf->status, kNdbDmeFailed);
}

int CNDB::SwitchDatabase(const char* directory) {
  if (!NDBload(directory)) {
    // The previous database is loaded again at new addresses: the nearby
    // sets must not keep pointing into the released one.
    RebuildNearby(latitude, longitude);
    return 0;
  }
  if (NdbDatabase.identityRead) PublishIdentity();
  output.nearbyState = NDBupdateNearby(latitude, longitude, kNdbModuleNearbyRadius, 1);
  // This frame's step lowers it to 1, the value by which readers learn of
  // the switch; a switch after this frame's step is seen one frame later.
  output.switchCountdown = 2;
  return 1;
}

void CNDB::PublishIdentity() {
  const NdbStore& s = NdbDatabase;
  TextCopy(ShellOptions.ndbId, kNdbPublishedIdentityLength + 1, TextView(s.ident));
  TextCopy(ShellOptions.ndbDate1, kNdbPublishedIdentityLength + 1, TextView(s.cycle1Date));
  TextCopy(ShellOptions.ndbDate2, kNdbPublishedIdentityLength + 1, TextView(s.cycle2Date));
}

int CNDB::Snap() {
  if (SnapVersion > 7) SNAPtransfer(&output.databaseCountdown, SNAP_INT32, 4);
  SNAPtransfer(&output.nearbyState, SNAP_INT32, 4);
  SNAPtransfer(&output.switchCountdown, SNAP_INT32, 4);
  return 1;
}
