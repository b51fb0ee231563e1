#pragma once
// CSNVIRU: an inertial reference unit. It aligns on the ground for a time
// that depends on latitude, checks the position the pilot enters on the FMC
// against the true position, and then navigates: true position plus the
// entry error frozen at the end of alignment, with the aircraft's motion
// data. Before and during alignment it publishes markers.
#include <cstdint>

#include "blocks/sim/csnviru_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"

class CSNVIRU : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSNVIRUOutput;

  enum State : int16_t { kOff = 0, kAligning = 1, kNavigating = 2, kAligned = 4 };

  struct Inputs {
    uint8_t powerSourceB = 0;
    uint8_t powerSourceC = 0;
    int16_t modeSelector = 0;
    uint8_t positionSet[2] = {};
    double enteredLatitude[2] = {-999.0, -999.0};   // deg
    double enteredLongitude[2] = {-999.0, -999.0};  // deg
    uint8_t headingSetFlags[2][3] = {};
    double enteredHeading[2] = {-999.0, -999.0};  // deg
    uint8_t failureActive = 0;
    uint8_t instantAlign = 0;
    float latitude = 0.0f;   // deg
    float longitude = 0.0f;  // deg
    float trueHeading = 0.0f, magneticHeading = 0.0f, pitch = 0.0f, bank = 0.0f, groundSpeed = 0.0f;
    float trueTrack = 0.0f, magneticTrack = 0.0f;
    float windDirection = 0.0f, windSpeed = 0.0f;
    float pitchRate = 0.0f, rollRate = 0.0f, verticalSpeed = 0.0f, flightPathAngle = 0.0f;
    float calibratedAirspeed = 0.0f, airspeedRate = 0.0f;
    float spare[8] = {};    // the last is the body term of the pitch acceleration
    float altitude = 0.0f;  // ft
    uint8_t motionCheck = 0;
    uint8_t fastAlign = 0;
    uint8_t navInAligned = 0;
  };

  CSNVIRU(const char* name, int unit);
  ~CSNVIRU() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  void ReadInputs();
  int Init();
  int Step();
  void CopySensors();
  void UpdateAlignment();
  float AlignTime() const;
  int PostStep();

  static CSNVIRU* Instance(int unit);

  uint8_t powered = 0;
  int16_t alignState = kOff;
  float alignTimer = 0.0f;         // s
  float alignTimeRequired = 0.0f;  // s
  int16_t positionCheck = 0;       // 0 none, 1 entry disagrees, 2 entry accepted
  int16_t previousMode = 0;
  double latchedLatitude = -999.0, latchedLongitude = -999.0;  // deg
  uint8_t latitudeLatched = 0, longitudeLatched = 0, bothLatched = 0;
  double acceptedLatitude = -999.0, acceptedLongitude = -999.0;    // deg, the last accepted entry
  double referenceLatitude = -999.0, referenceLongitude = -999.0;  // deg
  double offsetLatitude = 0.0, offsetLongitude = 0.0;              // deg, entry error
  double navLatitude = -999.0, navLongitude = -999.0;              // deg
  double enteredHeading = -999.0;                                  // deg
  float motionHoldTimer = 0.0f;                                    // s
  uint8_t selfTestPending = 0, positionMismatch = 0, moving = 0, alignFlashRequest = 0;
  uint8_t instantLatch = 0;
  float flasher = 0.0f;  // s
  uint8_t flashPhase = 0;
  int16_t statusBits = 0;
  int16_t minutesToAlign = 0;
  uint8_t statusBytes[kIruStatusBytes] = {};
  float dt = 0.1f, rate = 10.0f;
  double presentLatitude = 0.0, presentLongitude = 0.0;  // deg
  float previousTrueTrack = 0.0f;                        // deg
  // The published sensor values while navigating.
  float magneticHeading = 0.0f, windSpeed = 0.0f, windDirection = 0.0f, flightPathAngle = 0.0f;
  float trackRate = 0.0f, driftAngle = 0.0f, alongTrackAccel = 0.0f, pitchAccelTerm = 0.0f;
  int32_t items[3] = {};  // failure, source B, source C
  // Members snapshot files hold in their places; never used.
  uint8_t statusSpare = 0;  // saved behind the status bytes
  uint8_t reservedFlags[9] = {};
  float reservedFloats[37] = {};
  Inputs in;
  Output output{};

 private:
  void LatchEntry();
  void Publish();
  int unit_;
};

void CSNVIRUreadInputs1();
void CSNVIRUreadInputs2();
