#pragma once
// CNDB: the scheduled module that owns the navigation database at run time.
// Start-up pass: loads the current database directory, builds the first
// nearby sets and publishes the identity; every frame: navaid failures, the
// nearby sets around the aircraft and the two countdowns; terminate: empties
// the store. Also the database switch the lesson player asks for.
#include <cstdint>

#include "blocks/ndb/cndb_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"

class CNDB : public CXEQ, public CSnapParticipant {
 public:
  using Output = CNDBOutput;  // module-data slot 3

  // Also makes snapshots store links to the database's records as record keys.
  explicit CNDB(const char* name = "CNDB@cNDB");
  ~CNDB() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  void ReadInputs();
  void Load();
  void ApplyNavaidFailures();
  void UpdateNearby();
  int SwitchDatabase(const char* directory);
  void PublishIdentity();

  // The one instance, or null.
  static CNDB* Instance();

  uint8_t spare = 0;
  uint8_t instructorFlag = 0;
  uint8_t restoredFlag = 0;
  uint8_t repositionFlag = 0;
  double latitude = 0;            // deg
  double longitude = 0;           // deg
  int32_t failureCommand = 0;     // 0 none, 2 clear, other set
  uint32_t failureSelection = 0;  // 1 navaid, 2 ILS second component, 4 DME
  char navaidIdent[6] = {};
  double navaidLatitude = 0;  // deg
  uint8_t spare2[8] = {};
  Output output = {};

 private:
  // Full nearby pass in this frame, then the database countdown starts.
  void RebuildNearby(double lat, double lon);
  int startFrames_ = 10;
};

// The module's pre-frame callback.
void CNDBreadInputs();
// Switches the one CNDB instance to another database directory; 1 when the
// new database is loaded, 0 when the previous one was loaded again.
int NDBswitchDatabase(const char* directory);

// Published identity texts are cut to this many characters.
constexpr size_t kNdbPublishedIdentityLength = 14;
// Nearby set size of airports, VHF navaids, waypoints and ADF stations.
constexpr uint32_t kNdbModuleNearbySize = 40;
constexpr float kNdbModuleNearbyRadius = 300.0f;  // NM
