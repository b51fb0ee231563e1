#pragma once
// CSHWTHR: the throttle quadrant's model. While the thrust-management
// computer drives the levers and the trainee does not hold them, it
// integrates the computer's lever-rate command into the angle each lever is
// to take; it publishes the levers' angles, thrust percents and switch and
// threshold flags. Constants: docs/levers-throttle.md.
#include <cstdint>

#include "blocks/io/cshwthr_output.h"
#include "exec/cxeq.h"
#include "exec/snap_participant.h"
#include "io/cio_thr.h"
#include "lib/control_elements.h"

// Automatic drive: when the two drives part by more than this (deg) both are
// set to their mean.
constexpr double kThrottleSplitLimit = 2.0;
// Lever angles (deg) whose flags the model publishes, and the percent up to
// which a lever counts as idle.
constexpr double kThrottleAngleT1 = 5.0;
constexpr double kThrottleAngleT2 = 25.0;
constexpr double kThrottleAngleT3 = 50.0;
constexpr double kThrottleIdlePercent = 1.0;
// The sync option of "options.dat".
constexpr const char* kThrottleOptionSection = "THROTTLE";
constexpr const char* kThrottleSyncKey = "SYNC";

class CSHWTHR : public CXEQ, public CSnapParticipant {
 public:
  using Output = CSHWTHROutput;

  struct Inputs {
    uint8_t inhibit = 0;     // freeze
    uint8_t engaged = 0;     // the computer drives the levers
    double rateCommand = 0;  // deg/s
    uint8_t syncOption = 0;
  };

  CSHWTHR(CIO_THR* block, const char* name, XEQPreFrameCallback callback, int rateType, int phase);
  ~CSHWTHR() override;
  // Kind 1 Reset, kind 2 Step, then Publish; returns 1.
  int Run(int kind, double dt) override;
  int Reset(double dt);
  int Step();
  int Publish();
  int Snap() override;
  void ReadInputs();

  CINTEGLIM drive[2];
  double lastDt = 0.0;  // s
  Inputs in;
  Output output{};
  CIO_THR* block = nullptr;
};

void CSHWTHRreadInputs();
