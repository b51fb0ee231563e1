#pragma once
// Dynamic control elements: small packed value classes held by value in their
// owner, configured once with literal constants and the owner's frame time dt
// (s), then stepped once per frame. 32-bit floats, 16-bit flags (0 off), no
// virtual operations. The default constructor leaves the fields as the
// owner's storage holds them (zero for static owners). Snap transfers an
// element's configuration and state through the snapshot core.
#include <cstdint>

#pragma pack(push, 1)

class CLIMIT {
 public:
  CLIMIT() = default;
  explicit CLIMIT(float limit) { SetSymmetric(limit); }
  CLIMIT(float a, float b) { SetRange(a, b); }
  void SetSymmetric(float limit) {
    if (limit >= 0.0f) {
      upper = limit, lower = -limit;
    } else {
      upper = -limit, lower = limit;
    }
  }
  void SetRange(float a, float b) {
    if (a >= b) {
      upper = a, lower = b;
    } else {
      upper = b, lower = a;
    }
  }
  float Clamp(float x) const {
    if (x > upper) return upper;
    if (x >= lower) return x;
    return lower;
  }
  int Snap();

  float upper;
  float lower;
};

class CLAG {
 public:
  CLAG() = default;
  CLAG(float tau, float step) { Init(tau, step); }
  void Init(float tau, float step) {
    SetParams(tau, step);
    output = 0.0f;
  }
  void SetParams(float tau, float dt_) {
    dt = dt_;
    SetTau(tau);
  }
  // A lag with neither time constant nor time step passes its input through.
  void SetTau(float tau) {
    const float den = tau + 0.5f * dt;
    k = den == 0.0f ? 1.0f : dt / den;
  }
  float Update(float x) {
    output = output + (x - output) * k;
    return output;
  }
  float Step(float x) { return Update(x); }
  float Reset(float x) { return output = x; }
  int Snap();

  float k;
  float dt;  // s
  float output;
  int16_t reserved16;  // kept for the snapshot layout
  float reservedF;     // kept for the snapshot layout
};

class CWASHOUT {
 public:
  CWASHOUT() = default;
  CWASHOUT(float tau, float dt) { Init(tau, dt); }
  void Init(float tau, float dt) { lag.Init(tau, dt); }
  float Update(float x) { return x - lag.Update(x); }
  float Step(float x) { return Update(x); }
  float Reset(float x) { return lag.Reset(x); }
  int Snap() { return lag.Snap(); }

  CLAG lag;
};

// Bilinear form of (lead s + 1) / (lag s + 1).
class CLEADLAG {
 public:
  void Init(float dt_, float lead_, float lag_) {
    SetParams(dt_, lead_, lag_);
    prevOutput = 0.0f;
    prevInput = 0.0f;
  }
  void SetParams(float dt_, float lead_, float lag_) {
    dt = dt_;
    SetLeadLag(lead_, lag_);
  }
  void SetLeadLag(float lead_, float lag_) {
    lead = lead_;
    lag = lag_;
  }
  // Without lag and time step the filter has no meaning: it passes through.
  float Update(float x) {
    const float den = 2.0f * lag + dt;
    const float y = den == 0.0f ? x
                                : (1.0f / den) * ((2.0f * lag - dt) * prevOutput + (2.0f * lead + dt) * x -
                                                  (2.0f * lead - dt) * prevInput);
    prevOutput = y;
    prevInput = x;
    return y;
  }
  float Step(float x) { return Update(x); }
  float Reset(float x) {
    prevInput = x;
    prevOutput = x;
    return x;
  }
  int Snap();

  float dt;  // s
  float lead;
  float lag;
  float prevOutput;
  float prevInput;
  int16_t reserved16;  // kept for the snapshot layout
  float reservedF;     // kept for the snapshot layout
};

class CDERIV {
 public:
  CDERIV() { Init(0.0f); }
  explicit CDERIV(float dt) { Init(dt); }
  void Init(float dt) {
    inverseDt = dt > 0.0f ? 1.0f / dt : 0.0f;
    prevInput = 0.0f;
  }
  float Update(float x) {
    const float r = (x - prevInput) * inverseDt;
    prevInput = x;
    return r;
  }
  float Step(float x) { return Update(x); }
  void Reset(float x) { prevInput = x; }
  int Snap();

  float inverseDt;  // 1/s
  float prevInput;
};

class CDERIVLAG {
 public:
  CDERIVLAG() = default;
  CDERIVLAG(float tau, float dt) { Init(tau, dt); }
  void Init(float tau, float dt) {
    deriv.Init(dt);
    lag.Init(tau, dt);
  }
  float Update(float x) { return lag.Update(deriv.Update(x)); }
  float Step(float x) { return Update(x); }
  float Reset(float x) {
    deriv.Reset(x);
    return lag.Reset(0.0f);
  }
  int Snap();

  CDERIV deriv;
  CLAG lag;
};

// Sums gain x input per step; owners fold dt into the gain.
class CINTEG {
 public:
  CINTEG() = default;
  explicit CINTEG(float gain) { Init(gain); }
  void Init(float gain) {
    k = gain;
    state = 0.0f;
    holdValue = 0.0f;
    holdFlag = 0;
  }
  void SetGain(float gain) { k = gain; }
  void SetHold(int16_t flag, float value) {
    holdFlag = flag;
    holdValue = value;
  }
  float Update(float x) {
    state = holdFlag != 0 ? holdValue : state + k * x;
    return state;
  }
  float Step(float x) { return Update(x); }
  void ResetTo(float value) {
    SetHold(1, value);
    Update(0.0f);
    SetHold(0, 0.0f);
  }
  float GetOutput() const { return state; }
  int Snap();

  float k;
  float state;
  float holdValue;
  int16_t holdFlag;
};

class CINTEGLIM {
 public:
  CINTEGLIM() = default;
  CINTEGLIM(float gain, float lower_, float upper_) { Init(gain, lower_, upper_); }
  // Starts at its lower limit.
  void Init(float gain, float lower_, float upper_) {
    integ.Init(gain);
    SetLimits(lower_, upper_);
    integ.ResetTo(lower);
  }
  void SetParams(float gain, float lower_, float upper_) {
    integ.SetGain(gain);
    SetLimits(lower_, upper_);
  }
  void SetLimits(float lower_, float upper_) {
    lower = lower_;
    upper = upper_;
  }
  void SetHold(int16_t flag, float value) { integ.SetHold(flag, value); }
  float Update(float x) {
    const float y = integ.Update(x);
    if (y > upper) {
      integ.ResetTo(upper);
      return upper;
    }
    if (y < lower) {
      integ.ResetTo(lower);
      return lower;
    }
    return y;
  }
  float Step(float x) { return Update(x); }
  float ResetClamped(float x) {
    integ.ResetTo(x < lower ? lower : (x <= upper ? x : upper));
    return integ.GetOutput();
  }
  float GetOutput() const { return integ.GetOutput(); }
  int Snap();

  CINTEG integ;
  float lower;
  float upper;
};

// Folds an angle difference into -180 ... 180 and an angle into 0 ... 360
// the way the wrapping limiters do (an output of exactly 360 stays).
inline float ControlFoldError(float e) {
  if (e > 180.0f) e -= 360.0f;
  if (e < -180.0f) e += 360.0f;
  return e;
}
inline float ControlFoldAngle(float a) {
  if (a > 360.0f) a -= 360.0f;
  if (a < 0.0f) a += 360.0f;
  return a;
}

// Angle wrapping of the rate limiter and the follower, a type of its own so
// that a number is never taken for it: Init(5, -3, 1) is always the two-rate
// (or two-limit) form, as the constructor with the same arguments is.
enum class ControlWrap : int16_t { kOff = 0, kAngles = 1 };

class CRATELIMIT {
 public:
  CRATELIMIT() = default;
  CRATELIMIT(float rate, float dt_) { Init(rate, dt_); }
  CRATELIMIT(float rateA, float rateB, float dt_) { Init(rateA, rateB, dt_); }
  void Init(float rate, float dt_) { Init(rate, dt_, ControlWrap::kOff); }
  void Init(float rateA, float rateB, float dt_) {
    SetRates(rateA, rateB, dt_);
    Clear(ControlWrap::kOff);
  }
  void Init(float rate, float dt_, ControlWrap wrap_) {
    SetRate(rate, dt_);
    Clear(wrap_);
  }
  void SetRate(float rate, float dt_) {
    dt = dt_;
    SetRate(rate);
  }
  void SetRates(float rateA, float rateB, float dt_) {
    dt = dt_;
    SetRates(rateA, rateB);
  }
  void SetRate(float rate) { step.SetSymmetric(rate * dt); }
  void SetRates(float rateA, float rateB) { step.SetRange(rateA * dt, rateB * dt); }
  float Update(float x) {
    if (wrap != 0) {
      output = ControlFoldAngle(output + step.Clamp(ControlFoldError(x - output)));
    } else {
      output = output + step.Clamp(x - output);
    }
    lastInput = x;
    return output;
  }
  float Step(float x) { return Update(x); }
  float Reset(float x) { return output = x; }
  int Snap();

  CLIMIT step;  // largest step per frame, up and down
  float output;
  float lastInput;
  int16_t wrap;     // a ControlWrap: not 0 for angles in degrees on 0 ... 360
  float dt;         // s
  CINTEG reserved;  // kept for the snapshot layout

 private:
  void Clear(ControlWrap wrap_) {
    output = 0.0f;
    lastInput = 0.0f;
    wrap = static_cast<int16_t>(wrap_);
  }
};

class CRATELIMITLAG {
 public:
  CRATELIMITLAG() = default;
  CRATELIMITLAG(float rate, float tau, float dt) { Init(rate, tau, dt); }
  void Init(float rate, float tau, float dt) {
    rateStage.Init(rate, dt);
    lagStage.Init(tau, dt);
  }
  void SetParams(float rate, float tau) {
    rateStage.SetRate(rate);
    lagStage.SetTau(tau);
  }
  float Update(float x) { return lagStage.Update(rateStage.Update(x)); }
  float Step(float x) { return Update(x); }
  float Reset(float x) {
    rateStage.Reset(x);
    return lagStage.Reset(x);
  }
  int Snap();

  CRATELIMIT rateStage;
  CLAG lagStage;
};

// First-order follower whose error per step is limited (not scaled by dt).
class CFOLLOWER {
 public:
  CFOLLOWER() = default;
  CFOLLOWER(float limit, float gain) { Init(limit, gain); }
  CFOLLOWER(float lower, float upper, float gain) { Init(lower, upper, gain); }
  void Init(float limit, float gain) { Init(limit, gain, ControlWrap::kOff); }
  void Init(float lower, float upper, float gain) {
    SetParams(lower, upper, gain);
    Start(gain);
  }
  void Init(float limit, float gain, ControlWrap wrap_) {
    SetParams(limit, gain, wrap_);
    Start(gain);
  }
  void SetParams(float limit, float gain) { SetParams(limit, gain, ControlWrap::kOff); }
  void SetParams(float lower, float upper, float gain) {
    errorLimit.SetRange(lower, upper);
    integ.SetGain(gain);
    wrap = 0;
  }
  void SetParams(float limit, float gain, ControlWrap wrap_) {
    errorLimit.SetSymmetric(limit);
    integ.SetGain(gain);
    wrap = static_cast<int16_t>(wrap_);
  }
  void SetLimit(float limit) { errorLimit.SetSymmetric(limit); }
  void SetRange(float lower, float upper) { errorLimit.SetRange(lower, upper); }
  float Update(float x) {
    if (wrap != 0) {
      output = ControlFoldAngle(integ.Update(errorLimit.Clamp(ControlFoldError(x - output))));
      integ.state = output;
    } else {
      output = integ.Update(errorLimit.Clamp(x - output));
    }
    lastInput = x;
    return output;
  }
  float Step(float x) { return Update(x); }
  float Reset(float x) {
    integ.state = x;
    return output = x;
  }
  int Snap();

  CLIMIT errorLimit;
  CINTEG integ;
  float output;
  float lastInput;
  int16_t wrap;  // a ControlWrap: not 0 for angles in degrees on 0 ... 360

 private:
  void Start(float gain) {
    integ.Init(gain);
    output = 0.0f;
    lastInput = 0.0f;
  }
};

// Dead zone of +- width around the stored output; Compute does not move it.
class CDEADBAND {
 public:
  CDEADBAND() = default;
  explicit CDEADBAND(float width_) { Init(width_); }
  void Init(float width_) {
    width = width_;
    output = 0.0f;
  }
  void SetWidth(float width_) { width = width_; }
  void SetOutput(float y) { output = y; }
  float Compute(float x) const {
    const float d = x - output;
    if ((d < 0.0f ? -d : d) < width) return output;
    return d >= width ? x - width : x + width;
  }
  float Step(float x) const { return Compute(x); }
  int Snap();

  float width;
  float output;
};

// Output stays until the input moves more than the width away, then trails it.
class CBACKLASH {
 public:
  CBACKLASH() = default;
  void Init(float width) { band.Init(width); }
  void SetOutput(float y) { band.SetOutput(y); }
  float Update(float x) {
    band.output = band.Compute(x);
    return band.output;
  }
  int Snap() { return band.Snap(); }

  CDEADBAND band;
};

class CPID {
 public:
  CPID() = default;
  CPID(float dt, float kp_, float ki_, float kd_, float lower, float upper) {
    Init(dt, kp_, ki_, kd_, lower, upper);
  }
  // The integral path integrates with gain dt, so it starts at its lower limit.
  void Init(float dt, float kp_, float ki_, float kd_, float lower, float upper) {
    integral.Init(dt, lower, upper);
    deriv.Init(dt);
    SetGains(kp_, ki_, kd_);
    output = 0.0f;
  }
  void SetGains(float kp_, float ki_, float kd_) {
    kp = kp_;
    ki = ki_;
    kd = kd_;
  }
  void SetLimits(float lower, float upper) { integral.SetLimits(lower, upper); }
  float Update(float x) {
    output = integral.Update(ki * x) + deriv.Update(kd * x) + kp * x;
    return output;
  }
  float Step(float x) { return Update(x); }
  float Reset(float x) {
    integral.ResetClamped(x);
    deriv.Reset(x);
    return output = x;
  }
  int Snap();

  CINTEGLIM integral;
  CDERIV deriv;
  float ki;
  float kd;
  float kp;
  float output;
};

// Scales its input by a weight ramped between 0 and 1. Mode 0 fades in while
// on and cuts out at switch-off; mode 1 jumps to 1 at switch-on and fades
// out; mode 2 fades in while on and out while off.
class CFADER {
 public:
  CFADER() = default;
  CFADER(float rate, float dt, int16_t mode_) { Init(rate, dt, mode_); }
  void Init(float rate, float dt, int16_t mode_) {
    SetParams(rate, dt, mode_);
    weight = mode == 1 ? 1.0f : 0.0f;
    on = mode == 1 ? 1 : 0;
  }
  void SetParams(float rate, float dt, int16_t mode_) {
    step = rate * dt;
    mode = mode_;
  }
  void Set(int16_t on_) {
    on = on_;
    if (on_ == 0 && mode == 0) {
      weight = 0.0f;
    } else if (on_ == 1 && mode == 1) {
      weight = 1.0f;
    }
  }
  float Update(float x) {
    if (on != 0 && mode != 1) {
      weight = weight + step > 1.0f ? 1.0f : weight + step;
    } else {
      weight = weight - step < 0.0f ? 0.0f : weight - step;
    }
    return x * weight;
  }
  float Step(float x) { return Update(x); }
  int Snap();

  float step;    // weight change per frame
  float weight;  // 0 ... 1
  int16_t mode;
  int16_t on;
};

// Trapezoidal integrator in double precision with optional limits.
class CINTEGD {
 public:
  CINTEGD() = default;
  explicit CINTEGD(double dt_) { Init(dt_); }
  CINTEGD(double dt_, double lower_, double upper_) { Init(lower_, upper_, dt_); }
  void Init(double dt_) {
    Clear(dt_);
    limited = 0;
  }
  void Init(double lower_, double upper_, double dt_) {
    Clear(dt_);
    SetLimits(lower_, upper_);
  }
  void SetDt(double dt_) {
    dt = dt_;
    limited = 0;
  }
  void SetParams(double lower_, double upper_, double dt_) {
    dt = dt_;
    SetLimits(lower_, upper_);
  }
  void SetLimits(double lower_, double upper_) {
    lower = lower_;
    upper = upper_;
    limited = 1;
  }
  void SetHold(int16_t flag, double value) {
    holdFlag = flag;
    holdValue = value;
  }
  double Update(double x) {
    if (holdFlag != 0) {
      output = holdValue;
      prevInput = holdValue;
      return output;
    }
    double y = output + (x + prevInput) * 0.5 * dt;
    if (limited != 0) {
      if (y < lower) {
        y = lower;
      } else if (y > upper) {
        y = upper;
      }
    }
    output = y;
    prevInput = x;
    return y;
  }
  void ResetTo(double value) {
    SetHold(1, value);
    Update(0.0);
    SetHold(0, 0.0);
  }

  double dt;  // s
  double output;
  double prevInput;
  double holdValue;
  int16_t holdFlag;
  uint8_t limited;
  double lower;
  double upper;

 private:
  void Clear(double dt_) {
    dt = dt_;
    output = 0.0;
    prevInput = 0.0;
    holdValue = 0.0;
    holdFlag = 0;
  }
};

// Moves its output toward the input by a fixed amount per step, no overshoot.
class CRAMPINTEG {
 public:
  CRAMPINTEG() = default;
  CRAMPINTEG(float rate_, float gain) { Init(rate_, gain); }
  void Init(float rate_, float gain) {
    integ.Init(gain);
    rate = rate_;
    output = 0.0f;
  }
  void SetRate(float rate_) { rate = rate_; }
  float Update(float x) {
    const float d = x - output;
    if (d > 0.0f) {
      const float r = integ.Update(rate);
      if (x < r) {
        Reset(x);
      } else {
        output = r;
      }
    } else if (d < 0.0f) {
      const float r = integ.Update(-rate);
      if (x <= r) {
        output = r;
      } else {
        Reset(x);
      }
    } else {
      output = x;
    }
    return output;
  }
  float Reset(float x) {
    integ.ResetTo(x);
    return output = x;
  }

  CINTEG integ;
  float rate;
  float output;
};

#pragma pack(pop)

static_assert(sizeof(CLIMIT) == 8);
static_assert(sizeof(CLAG) == 18);
static_assert(sizeof(CWASHOUT) == 18);
static_assert(sizeof(CLEADLAG) == 26);
static_assert(sizeof(CDERIV) == 8);
static_assert(sizeof(CDERIVLAG) == 26);
static_assert(sizeof(CINTEG) == 14);
static_assert(sizeof(CINTEGLIM) == 22);
static_assert(sizeof(CRATELIMIT) == 36);
static_assert(sizeof(CRATELIMITLAG) == 54);
static_assert(sizeof(CFOLLOWER) == 32);
static_assert(sizeof(CDEADBAND) == 8);
static_assert(sizeof(CBACKLASH) == 8);
static_assert(sizeof(CPID) == 46);
static_assert(sizeof(CFADER) == 12);
static_assert(sizeof(CINTEGD) == 51);
static_assert(sizeof(CRAMPINTEG) == 22);
