#pragma once
// CSWRD: a weather-radar transceiver. It publishes its side's panel settings
// and the display range for the displays; the weather-cell outline tables
// carry no points in this system.
#include <cstdint>

#include "blocks/sim/cswrd_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"

#pragma pack(push, 1)
// What the input stage fills; all zero until it is filled.
struct WrdInputs {
  int32_t panelType;
  int32_t operatingStatus;
  double displayRange;  // NM
  double secondRange;   // NM
  double tilt;          // deg
  uint8_t displayWeather;
  uint8_t modeIs5, modeIs1, modeIs0, modeIs2, modeIs3;
  uint8_t spareFlag;
  double altitude;   // ft, air data computer 1
  double latitude;   // deg
  double longitude;  // deg
  double heading;    // deg, true track of inertial reference unit 1
  uint8_t cellEnable;
};
#pragma pack(pop)

class CSWRD : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSWRDOutput;

  // side: 0 for radar 1, 1 for radar 2.
  CSWRD(const char* name, int side);
  ~CSWRD() override;

  int Run(int kind, double dt) override;
  int Snap() override;

  void ReadInputs();
  int Init();
  int Scan();
  int Publish();

  static CSWRD* Instance(int side);

  WrdInputs in{};
  uint8_t generated = 0;
  int32_t cellPoints[kWrdLevels] = {};
  double cellLatitude[kWrdLevels][kWrdCellPoints] = {};
  double cellLongitude[kWrdLevels][kWrdCellPoints] = {};
  double tiltTangent = 0.0;
  // Members snapshot files hold in their places; never used.
  double reservedValues[18] = {};
  uint8_t firstCall = 1;
  Output output{};

 private:
  void FillInputs();
  int side_;
};

void CSWRDreadInputs1();
void CSWRDreadInputs2();
