#pragma once
// CFMVSPD: the vertical-speed laws of vertical guidance: the altitude
// capture, the two descent-path laws with their states and the vertical
// deviation from a sloped profile. ft, ft/min, s.
#include <cstdint>

#include "lib/control_elements.h"

// The rate element of the rate path law, one for the whole program: built
// at its first use and restarted when the frame time changes.
struct VspdSharedRate {
  CDERIV element;
  double frameTime = -1.0;  // s; -1 not built
  void Reset() { *this = VspdSharedRate{}; }
};
extern VspdSharedRate VspdShared;

class CFMVSPD {
 public:
  // What the laws read of the FMC besides their arguments.
  struct Inputs {
    float altitude = 0;     // ft
    uint8_t routeMode = 0;  // the FMC's route-mode byte
    float pathRate = 0;     // ft/min, the path's own descent at the ground speed; 0 none
  };
  // Kind 1 restarts the laws; 1.
  int Init(int kind);

  // ft/min toward target from altitude: 0 within 5 ft, +-6000 at most.
  float CaptureVerticalSpeed(float verticalSpeed, float target, float altitude) const;
  // The rate path law toward the path altitude a from the air-data altitude
  // b: an integrated command, -4500..0 ft/min. reset restarts it at
  // `initial`.
  double RatePathLaw(uint8_t reset, double a, double b, double deviation, double initial, double dt,
                     double previousDt);
  // The PI path law toward the target altitude, -6500..0 ft/min: it never
  // commands a climb.
  float PiPathLaw(float target, float deviation, float verticalSpeed, float dt, float kp, float pmax,
                  float pmin, float ki, float imax, float imin);
  // ft of the altitude above a profile that drops `gradient` ft/NM from
  // `reference` over `distance` NM; the deviation in NM out.
  float VerticalDeviation(float distance, float gradient, float reference, float altitude,
                          float* ratio) const;

  // Snapshot record: 24 bytes.
  int Snap();

  float pathIntegrator = 0;      // ft/min
  float pathTarget = -10000.0f;  // ft
  double previousDeviation = 0;  // ft
  double rateLawOutput = 0;      // ft/min
  Inputs in;
};
