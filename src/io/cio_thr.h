#pragma once
// The throttle quadrant's I/O block, shared by its model and the on-screen
// throttle: the two thrust levers' angles, the hold and automatic-drive flags
// per lever, the drive the model computes, and the two calibration tables
// between lever angle and thrust percent. Lever 0 is the left one.
#include <cstddef>
#include <cstdint>

#include "exec/snap_participant.h"
#include "lib/control_tables.h"

// The lever's angle range, deg: reverse from kThrottleReverseAngle to 0, the
// idle detent 0 .. kThrottleIdleDetent, forward up to kThrottleMaxAngle.
constexpr double kThrottleReverseAngle = -110.0;
constexpr double kThrottleIdleDetent = 0.01;
constexpr double kThrottleMaxAngle = 70.0;
// The percent range of the step buttons: below the lower limit a lever is in
// reverse (the buttons and handles leave it alone).
constexpr double kThrottleLowestPercent = 0.0;
constexpr double kThrottleHighestPercent = 100.0;

#pragma pack(push, 1)
struct CioThrFields {
  double leverAngle[2] = {};  // deg
  uint8_t switchA[2] = {};
  uint8_t switchB[2] = {};
  uint8_t manualOverride[2] = {};  // 1 while the trainee holds or steps the levers
  uint8_t automatic[2] = {};       // the model drives the lever
  double rateCommand[2] = {};      // deg/s, as the model last copied it
  double driveOutput[2] = {};      // deg, the angle the automatic drive wants
  uint8_t syncOption = 0;          // the step buttons first bring both levers together
};
#pragma pack(pop)
static_assert(offsetof(CioThrFields, switchA) == 16);
static_assert(offsetof(CioThrFields, rateCommand) == 24);
static_assert(sizeof(CioThrFields) == 57);

class CIO_THR : public CSnapParticipant, public CioThrFields {
 public:
  explicit CIO_THR(const char* registrationName);
  int Snap() override;

  // Lever i's thrust percent (an index outside 0 .. 1 is the nearest lever).
  double LeverPercent(int i);
  // Puts lever i at a thrust percent; returns the lever's index.
  int SetLeverPercent(double percent, int i);
  // Steps lever i's percent, kept within the step buttons' range.
  void AdjustLeverPercent(double step, int i);

  CTABLE1D angleToPercent;
  CTABLE1D percentToAngle;
};
