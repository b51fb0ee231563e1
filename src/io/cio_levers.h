#pragma once
// The I/O blocks of the flap, gear and speed-brake levers, each shared by the
// lever's model and its on-screen lever: the position the trainee set, and
// what the model writes back for the on-screen lever to show.
#include <cstddef>
#include <cstdint>

#include "exec/snap_participant.h"

// Flap lever detents: index 0 .. 8 and their degrees.
constexpr int kFlapDetents = 9;
constexpr int32_t kFlapDegrees[kFlapDetents] = {0, 1, 2, 5, 10, 15, 25, 30, 40};
// The detent of a number of degrees, -1 for none of them.
int32_t FlapDetentOf(int32_t degrees);
// The degrees of a detent, or fallback for an index outside 0 .. 8.
int32_t FlapDegreesOf(int32_t detent, int32_t fallback);

// Gear lever positions.
constexpr int32_t kGearLeverDown = 0;
constexpr int32_t kGearLeverOff = 1;
constexpr int32_t kGearLeverUp = 2;

// Speed-brake lever positions.
constexpr double kSpeedBrakeRetracted = 0.0;
constexpr double kSpeedBrakeArmed = 1.0;
constexpr double kSpeedBrakeHalf = 5.0;
constexpr double kSpeedBrakeFlightDetent = 8.0;
constexpr double kSpeedBrakeFull = 10.0;

// The constant the models write into their blocks every frame.
constexpr int32_t kLeverBlockConstant = 100;

#pragma pack(push, 1)
struct CioFlpFields {
  int32_t leverDetent = 0;      // 0 .. 8
  uint8_t touched = 0;          // pressed during automatic operation
  uint8_t spare = 0;            // published unchanged
  int32_t commandedDetent = 0;  // the model's commanded flap
  uint8_t automatic = 1;        // automatic lever operation
  double performanceValue = 0;  // the FMC's performance value
  int32_t constant = 0;
};

struct CioGearLamp {
  uint8_t lit = 0;
  uint8_t middle = 0;  // not written
  uint8_t powered = 0;
};

struct CioGearFields {
  int32_t lever = kGearLeverDown;  // set by the on-screen lever
  uint8_t touched = 0;
  int32_t shownLever = kGearLeverDown;  // what the on-screen lever shows
  uint8_t automatic = 0;
  uint8_t leverLock = 0;  // while 1 the lever cannot be raised
  CioGearLamp lamps[6];
  float spareFloat = 0;
  float modelValue = 0;
};

struct CioSbkFields {
  double leverPosition = kSpeedBrakeRetracted;
  double targetPosition = kSpeedBrakeRetracted;
  uint8_t moveRequest = 0;  // the on-screen lever takes the target
  int32_t constant = 0;
  double performanceValue = 0;
};
#pragma pack(pop)
static_assert(sizeof(CioFlpFields) == 23);
static_assert(offsetof(CioFlpFields, commandedDetent) == 6);
static_assert(offsetof(CioFlpFields, performanceValue) == 11);
static_assert(sizeof(CioGearFields) == 37);
static_assert(offsetof(CioGearFields, lamps) == 11);
static_assert(sizeof(CioSbkFields) == 29);

class CIO_FLP : public CSnapParticipant, public CioFlpFields {
 public:
  explicit CIO_FLP(const char* registrationName);
  int Snap() override;
};

class CIO_GEAR : public CSnapParticipant, public CioGearFields {
 public:
  explicit CIO_GEAR(const char* registrationName);
  int Snap() override;
};

class CIO_SBK : public CSnapParticipant, public CioSbkFields {
 public:
  explicit CIO_SBK(const char* registrationName);
  int Snap() override;
};
