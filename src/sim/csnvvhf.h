#pragma once
// CSNVVHF: a VHF navigation receiver (VOR/ILS with its paired DME). It finds
// the station on its NAV panel's frequency in the nearby working set,
// decides whether it is received and publishes identifier, bearing, VOR or
// localizer deviation, glideslope deviation, distances and a radio fix.
#include <cstdint>

#include "blocks/sim/csnvvhf_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "lib/control_tables.h"
#include "ndb/records.h"

// The station the tuning stage assembles each frame for the output stage.
struct VhfStation {
  char ident[8] = {};
  float frequency = 0.0f;  // MHz
  char stationClass[6] = {};
  float latitude = -999.0f;
  float longitude = -999.0f;
  float dmeLatitude = -999.0f;
  float dmeLongitude = -999.0f;
  float glideslopeLatitude = -999.0f;
  float glideslopeLongitude = -999.0f;
  float glidePathAngle = 3.0f;        // deg
  float localizerCourse = -888.0f;    // deg magnetic
  float trueCourse = -999.0f;         // deg
  float elevation = -10000.0f;        // ft
  float runwayElevation = -10000.0f;  // ft, of the ILS's runway: the glideslope's reference
  float dmeBias = -1.0f;              // NM
  float magVar = 0.0f;                // deg
  uint8_t status = 0;
};

class CSNVVHF : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSNVVHFOutput;

  struct Inputs {
    uint8_t dmeFailed = 0;
    double selectedFrequency = 0.0;  // MHz
    float selectedCourse = 0.0f;     // deg
    double altitude = 0.0;           // ft
    double heightAboveGround = 0.0;  // ft
    double latitude = 0.0;           // deg
    double longitude = 0.0;          // deg
    double magneticVariation = 0.0;  // deg
    uint8_t restored = 0;
    char referenceRunway[100] = {};
    double referenceLatitude = 0.0;   // deg
    double referenceLongitude = 0.0;  // deg
    double referenceElevation = 0.0;  // ft
  };

  struct Parameters {
    double minRange = 0.0;             // NM
    double glideslopeRange = 0.0;      // NM, also the reference-runway radius
    double localizerRange = 0.0;       // NM inside the course sectors
    double localizerOuterRange = 0.0;  // NM outside them
    double localizerScale = 0.0;
    double vorScale = 0.0;
    double glideslopeScale = 0.0;
  };

  CSNVVHF(const char* name, int side);
  ~CSNVVHF() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  void ReadInputs();
  int Init();
  int Step();
  void Tune();
  void ComputeOutputs(const VhfStation& station);

  static CSNVVHF* Instance(int side);

  double rate = 10.0;  // 1/s
  double dt = 0.1;     // s
  uint8_t powered = 0;
  int32_t workingChannel = 0;   // 10 kHz channels
  int32_t previousChannel = 0;  // 10 kHz channels
  // The two channels as snapshot files hold them.
  double workingFrequency = 0.0;   // MHz
  float previousFrequency = 0.0f;  // MHz
  double tuningTimer = 0.0;        // s
  CTIMER identTimer{};
  NdbIls* ils = nullptr;
  NdbVhf* bearingStation = nullptr;
  NdbVhf* distanceStation = nullptr;
  double coneTimer = -1.0;  // s; -1 outside the cone
  int32_t failureItem = 0;
  int32_t dmeFailureItem = 0;
  // Members snapshot files hold in their places; never used.
  double reservedValues[4] = {};
  Parameters parameters;
  Inputs in;
  Output output{};

 private:
  int side_;
};

void CSNVVHFreadInputs1();
void CSNVVHFreadInputs2();
