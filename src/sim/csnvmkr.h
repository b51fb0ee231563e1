#pragma once
// CSNVMKR: the marker-beacon receiver. It finds the outer, middle or inner
// marker of the nearby working set whose reception box holds the aircraft
// and keys that marker's lamp with its pattern.
#include <cstdint>

#include "blocks/sim/csnvmkr_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"

#pragma pack(push, 1)
// A marker as snapshot files hold it: three of them in the receiver's record,
// which this receiver keeps zero.
struct MarkerEntry {
  char name[4];
  char region[4];
  float latitude;   // deg
  float longitude;  // deg
  char type;        // 'O', 'M' or 'I'

  // Its snapshot record. Returns 1.
  int Snap();
};
#pragma pack(pop)
static_assert(sizeof(MarkerEntry) == 17);

class CSNVMKR : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSNVMKROutput;

  struct Inputs {
    uint8_t powerA = 0;
    uint8_t powerB = 0;
    double latitude = 0.0;   // deg
    double longitude = 0.0;  // deg
  };

  explicit CSNVMKR(const char* name = "CSNVMKR@cSNVMKR1");
  ~CSNVMKR() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  void ReadInputs();
  int Init();
  int Step();
  void FindMarker();
  int Key();

  static CSNVMKR* Instance();

  float dt = 0.0f;           // s
  double keyingTimer = 0.0;  // s
  int16_t lastMarker = -1;   // index in the nearby set of the last hit
  int32_t failureItem = 0;
  // Members snapshot files hold in their places; never used.
  float reservedFloat = 0.0f;
  double reservedValue = 0.0;
  MarkerEntry entries[3] = {};
  Inputs in;
  Output output{};
};

void CSNVMKRreadInputs();
