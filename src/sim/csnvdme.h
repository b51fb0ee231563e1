#pragma once
// CSNVDME: a DME interrogator. Six channels: channel 1 follows its side's
// NAV panel, the others are unused. Each finds the DME on its frequency in
// the nearby working set and measures the slant range; channel 1 also gives
// the ground speed and the time to the station.
#include <cstdint>

#include "blocks/sim/csnvdme_output.h"
#include "exec/cxeq.h"
#include "exec/ref32.h"
#include "exec/snap_participant.h"
#include "ndb/records.h"

class CSNVDME : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSNVDMEOutput;

  struct Inputs {
    uint8_t powerA = 0;
    uint8_t powerB = 0;
    uint8_t reserved = 0;
    double frequency[kDmeChannels] = {};  // MHz
    double latitude = 0.0;                // deg
    double longitude = 0.0;               // deg
    double altitude = 0.0;                // ft
    double heightAboveGround = 0.0;       // ft
    double groundSpeed = 0.0;             // kt
    char referenceRunway[10] = {};
  };

  CSNVDME(const char* name, int side);
  ~CSNVDME() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  void ReadInputs();
  int Init();
  int Step();
  void StepChannel(size_t c);
  int PostStep();
  int Terminate();

  static CSNVDME* Instance(int side);

  double previousFrequency[kDmeChannels] = {};  // MHz, of the last step's channel
  double tuningTimer[kDmeChannels] = {};        // s
  double dmeLatitude[kDmeChannels] = {};        // deg; -999 none
  double dmeLongitude[kDmeChannels] = {};       // deg
  double elevation[kDmeChannels] = {};          // ft; -10000 unknown
  double bias[kDmeChannels] = {};               // NM; -1 none
  uint8_t dmeFailed[kDmeChannels] = {};
  char storedIdent[kDmeChannels][8] = {};
  NdbVhf* found = nullptr;  // the record of the current search
  double dt = 0.1;          // s
  int32_t failureItem = 0;
  // Members snapshot files hold in their places; never used.
  double reservedChannelValues[3][kDmeChannels] = {};
  Inputs in;
  Output output{};

 private:
  int side_;
};

void CSNVDMEreadInputs1();
void CSNVDMEreadInputs2();
