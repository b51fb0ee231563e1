#pragma once
// Control tables, timers and discretes: the breakpoint table and its stacked
// forms, the edge detector, the flasher, the on/off delay timer, the delayed
// pulse and the 0-to-1 ramp. Packed value classes like the dynamic elements
// (control_elements.h); boolean inputs and outputs are single bytes.
#include <cstdint>
#include <memory>
#include <vector>

constexpr int kTableMaxPoints = 15;
// Threshold above which CRAMPGAIN::IsActive reports the ramp as active.
constexpr float kRampActiveThreshold = 0.001f;

#pragma pack(push, 1)

// Piecewise-linear table y(x) of 2 to 15 points with strictly increasing x.
// Outside the points the end segments extend. The last segment found is
// cached, so a slowly changing input costs one comparison pair.
class CTABLE1D {
 public:
  CTABLE1D() : count(0), extPairs(nullptr), extSlopes(nullptr) {}
  CTABLE1D(int count, float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
           float x4, float y4, float x5, float y5, float x6, float y6, float x7, float y7, float x8, float y8,
           float x9, float y9, float x10, float y10, float x11, float y11, float x12, float y12, float x13,
           float y13, float x14, float y14);
  ~CTABLE1D();
  CTABLE1D(const CTABLE1D& other);
  CTABLE1D& operator=(const CTABLE1D& other);

  // Always 31 arguments: points past the count are passed as 0.
  void Init(int count, float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
            float x4, float y4, float x5, float y5, float x6, float y6, float x7, float y7, float x8,
            float y8, float x9, float y9, float x10, float y10, float x11, float y11, float x12, float y12,
            float x13, float y13, float x14, float y14);
  // The same from an array of count (x, y) pairs. The table keeps its own
  // copy of the pairs, so the caller's array may go away.
  void InitExternal(int count, const float* pairs);
  float Lookup(float x);
  float Eval(float input) { return Lookup(input); }
  // x for a given y over a monotonic table (either table form).
  float InverseLookup(float y);

  float x[kTableMaxPoints];
  float y[kTableMaxPoints];
  float slope[kTableMaxPoints - 1];
  int32_t segment;
  int32_t inverseSegment;
  int32_t count;     // 2 ... 15; 0 until initialised
  float* extPairs;   // owned copy of the external (x, y) pairs, or null
  float* extSlopes;  // owned slopes of the external pairs, or null
  int16_t falling;   // some segment slope is negative

 private:
  void InitPoints(int count, const float* pairs);
  float X(int i) const { return extPairs ? extPairs[2 * i] : x[i]; }
  float Y(int i) const { return extPairs ? extPairs[2 * i + 1] : y[i]; }
  float S(int i) const { return extSlopes ? extSlopes[i] : slope[i]; }
  void Release();
};

#pragma pack(pop)

// A stack of tables of one dimension less, interpolated by a selector variable
// that the owner updates: CTABLE2D over CTABLE1D, CTABLE3D over CTABLE2D.
// The stack keeps its own copy of the breakpoints and sub-tables.
template <typename Sub>
class CTABLESTACK {
 public:
  void Init(int count, const float* breakpoints, const float* selectorVariable, const Sub* const* subTables);
  float Lookup(float x);

  std::vector<float> z;
  const float* selector = nullptr;
  float lastSelector = 0.0f;
  float fraction = 0.0f;
  int32_t segment = 0;
  int32_t count = 0;
  std::vector<Sub> sub;
};
using CTABLE2D = CTABLESTACK<CTABLE1D>;
using CTABLE3D = CTABLESTACK<CTABLE2D>;

#pragma pack(push, 1)

// Mode 0 rising edge, 1 falling edge, anything else either change.
class CEDGE {
 public:
  CEDGE() = default;
  explicit CEDGE(int16_t mode_) { Init(mode_); }
  void Init(int16_t mode_) {
    mode = mode_;
    previous = 0;
  }
  uint8_t Update(uint8_t input) {
    const bool now = input != 0;
    const bool before = previous != 0;
    bool edge;
    if (mode == 0) {
      edge = now && !before;
    } else if (mode == 1) {
      edge = !now && before;
    } else {
      edge = now != before;
    }
    previous = input;
    return edge ? 1 : 0;
  }
  uint8_t Step(uint8_t input) { return Update(input); }
  int Snap();

  uint8_t previous;
  int16_t mode;
};

// A trigger of exactly 1 gives, after the initial delay, a number of on/off
// flashes; a held trigger keeps flashing.
class CFLASHER {
 public:
  CFLASHER() = default;
  CFLASHER(float onTime_, float offTime_, int32_t flashes_, float dt_, float delay) {
    Init(onTime_, offTime_, flashes_, dt_, delay);
  }
  void Init(float onTime_, float offTime_, int32_t flashes_, float dt_, float delay) {
    onTime = onTime_;
    offTime = offTime_;
    flashes = flashes_;
    dt = dt_;
    idleReload = delay + dt_;
    timer = idleReload;
    remaining = 0;
    phase = 0;
    output = 0;
  }
  uint8_t Update(uint8_t trigger) {
    if (trigger == 1) remaining = flashes;
    if (remaining > 0) {
      timer -= dt;
      if (timer > 0.0f) {
        output = phase != 0 ? 1 : 0;
      } else if (phase == 0) {
        phase = 1;
        output = 1;
        timer = onTime;
      } else {
        phase = 0;
        output = 0;
        timer = offTime;
        --remaining;
      }
    } else {
      output = 0;
      timer = idleReload;
    }
    return output;
  }
  uint8_t Step(uint8_t trigger) { return Update(trigger); }
  uint8_t GetOutput() const { return output; }
  int Snap();

  float onTime;      // s
  float offTime;     // s
  float idleReload;  // initial delay + dt, s
  float timer;       // s
  float dt;          // s
  int32_t flashes;
  int32_t remaining;
  int16_t phase;  // 1 while a flash is lit
  uint8_t output;
};

// On/off delay: the output turns true once the input (a byte of exactly 1)
// has been true for the on-delay, false once it has been false for the
// off-delay; short interruptions move the ramp back by their share only.
class CTIMER {
 public:
  CTIMER() = default;
  CTIMER(float onDelay, float offDelay, float dt_) { Init(onDelay, offDelay, dt_); }
  void Init(float onDelay, float offDelay, float dt_) {
    SetParams(onDelay, offDelay, dt_);
    ramp = 0.0f;
    output = 0;
  }
  void SetParams(float onDelay, float offDelay, float dt_) {
    dt = dt_;
    SetDelays(onDelay, offDelay);
  }
  void SetDelays(float onDelay, float offDelay) {
    onStep = onDelay == 0.0f ? 1.0f : dt / onDelay;
    offStep = offDelay == 0.0f ? 1.0f : dt / offDelay;
  }
  uint8_t Update(uint8_t input) {
    if (input == 1) {
      ramp += onStep;
      if (ramp >= 1.0f) {
        ramp = 1.0f;
        output = 1;
      }
    } else {
      ramp -= offStep;
      if (ramp <= 0.0f) {
        ramp = 0.0f;
        output = 0;
      }
    }
    return output;
  }
  uint8_t Step(uint8_t input) { return Update(input); }
  void Set(uint8_t state) {
    ramp = state == 1 ? 1.0f : 0.0f;
    output = state == 1 ? 1 : 0;
  }
  // Seconds the input has been true, as far as the ramp has risen (0 for a
  // timer never configured).
  float GetElapsed() const { return onStep == 0.0f ? 0.0f : ramp * dt / onStep; }
  int Snap();

  float dt;       // s
  float onStep;   // dt / on-delay, or 1
  float offStep;  // dt / off-delay, or 1
  float ramp;     // 0 ... 1
  uint8_t output;
};

class CTIMEROUT {
 public:
  void Init(float onDelay, float offDelay, float dt) { timer.Init(onDelay, offDelay, dt); }
  uint8_t Update(uint8_t input) { return last = timer.Update(input); }

  CTIMER timer;
  uint8_t last;
};

// A pulse of the given length in the frame in which the input has been true
// for the on-delay; the input must fall before it can give another.
class CDELAYPULSE {
 public:
  CDELAYPULSE() : edge(0) {}
  CDELAYPULSE(float onDelay, float pulseLength, float dt) : edge(0) { Init(onDelay, pulseLength, dt); }
  void Init(float onDelay, float pulseLength, float dt) {
    delay.Init(onDelay, 0.0f, dt);
    pulse.Init(0.0f, pulseLength, dt);
  }
  uint8_t Update(uint8_t input) { return pulse.Update(edge.Update(delay.Update(input))); }
  uint8_t Step(uint8_t input) { return Update(input); }
  int Snap();

  CTIMER delay;
  CTIMER pulse;
  CEDGE edge;
};

class CRAMP {
 public:
  CRAMP() = default;
  void Init(float upTime, float dt, float downTime) {
    SetParams(upTime, dt, downTime);
    value = 0.0f;
  }
  void SetParams(float upTime, float dt, float downTime) {
    upStep = upTime == 0.0f ? 1.0f : dt / upTime;
    downStep = downTime == 0.0f ? upStep : dt / downTime;
  }
  void SetValue(float v) { value = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
  float Update(int16_t up) {
    if (up != 0) {
      value = value + upStep > 1.0f ? 1.0f : value + upStep;
    } else {
      value = value - downStep < 0.0f ? 0.0f : value - downStep;
    }
    return value;
  }

  float upStep;
  float downStep;
  float value;  // 0 ... 1
};

class CRAMPGAIN {
 public:
  void Init(float upTime, float downTime, float maximum_, float threshold_, float slope_, float dt,
            float gain_) {
    ramp.Init(upTime, dt, downTime);
    maximum = maximum_;
    threshold = threshold_;
    slope = slope_;
    gain = gain_;
    output = 0.0f;
  }
  void SetMaximum(float value) { maximum = value; }
  float UpdateRamp(int16_t up) { return ramp.Update(up); }
  float Compute(float a, float b) {
    float r;
    if (gain != 0.0f) {
      r = ramp.value * b * gain;
      if (r > maximum) r = maximum;
    } else {
      r = ramp.value * maximum;
    }
    if (a > threshold) {
      r -= (a - threshold) * slope;
      if (r < 0.0f) r = 0.0f;
    }
    return output = r;
  }
  float GetRamp() const { return ramp.value; }
  bool IsActive() const { return ramp.value > kRampActiveThreshold; }

  CRAMP ramp;
  float maximum;
  float threshold;
  float slope;
  float gain;
  float output;
};

#pragma pack(pop)

static_assert(sizeof(CEDGE) == 3);
static_assert(sizeof(CTIMER) == 17);
static_assert(sizeof(CTIMEROUT) == 18);
static_assert(sizeof(CFLASHER) == 31);
static_assert(sizeof(CDELAYPULSE) == 37);
static_assert(sizeof(CRAMP) == 12);
static_assert(sizeof(CRAMPGAIN) == 32);
