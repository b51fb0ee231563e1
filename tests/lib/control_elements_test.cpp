// Dynamic control elements against their closed-form responses.
#include "lib/control_elements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Each test feeds an element a step, a ramp or a short sequence and compares the outputs with a
// closed form or with values worked by hand. Elements carry state from one call to the next, so
// the order of calls within a test is part of what is expected. Unconfigured returns an element
// whose bytes are all zero, for checking that missing parameters do no harm and that Init sets up
// raw storage. A leading + on a field hands the check macro a promoted copy, not a reference to
// the field.
template <typename T>
T Unconfigured() {
  T e;
  // This wipes what the constructor set, so none of its defaults can hide a missing parameter.
  std::memset(static_cast<void*>(&e), 0, sizeof e);  // a static owner's storage
  return e;
}

TEST(ControlLag, StepResponseIsTheDiscreteExponential) {
  CLAG lag(1.0f, 0.1f);
  EXPECT_FLOAT_EQ(+lag.k, 0.1f / 1.05f);
  // The factor is dt / (tau + dt / 2) = 0.1 / 1.05, and each step moves the output by k times its
  // distance from the input.
  const double k = 0.1 / 1.05;
  for (int n = 1; n <= 30; ++n) {
    const float y = lag.Step(1.0f);
    EXPECT_NEAR(y, 1.0 - std::pow(1.0 - k, n), 1e-5) << n;
    // and close to the continuous response 1 - exp(-t / tau)
    EXPECT_NEAR(y, 1.0 - std::exp(-0.1 * n), 2e-3) << n;
  }
  EXPECT_EQ(lag.Reset(3.0f), 3.0f);
  lag.SetTau(0.0f);  // k = 2: each step reflects the output about the input
  EXPECT_FLOAT_EQ(+lag.k, 2.0f);
  // From 3 towards 1 with k = 2: 3 + 2 * (1 - 3) = -1.
  EXPECT_FLOAT_EQ(lag.Step(1.0f), -1.0f);
  lag.SetParams(1.0f, 0.0f);  // no time step: the output never moves
  EXPECT_FLOAT_EQ(lag.Step(10.0f), -1.0f);
}

TEST(ControlLag, UnsetTimeConstantsNeverGiveNaN) {
  CLAG lag(0.0f, 0.0f);  // neither time constant nor time step: pass-through
  EXPECT_EQ(lag.Step(4.0f), 4.0f);
  CLAG raw = Unconfigured<CLAG>();
  // Zeroed storage has k = 0, so the output stays at 0, unlike the constructed lag above, which
  // passes its input through.
  EXPECT_EQ(raw.Step(4.0f), 0.0f);
  CLEADLAG lead = Unconfigured<CLEADLAG>();
  EXPECT_EQ(lead.Step(4.0f), 4.0f);
  CLEADLAG lead2;
  lead2.Init(0.0f, 1.0f, 0.0f);
  EXPECT_EQ(lead2.Step(2.0f), 2.0f);
  CWASHOUT wash = Unconfigured<CWASHOUT>();
  // Only the absence of NaN is required here; the value itself is left open.
  EXPECT_FALSE(std::isnan(wash.Step(1.0f)));
  CDERIVLAG dl = Unconfigured<CDERIVLAG>();
  EXPECT_FALSE(std::isnan(dl.Step(1.0f)));
  CPID pid = Unconfigured<CPID>();
  EXPECT_FALSE(std::isnan(pid.Step(1.0f)));
}

TEST(ControlWashout, PassesChangesAndRemovesTheSteadyValue) {
  CWASHOUT w(1.0f, 0.1f);
  const double k = 0.1 / 1.05;
  // A washout is the input less its lag, so a unit step leaves (1 - k) to the power n.
  for (int n = 1; n <= 20; ++n) EXPECT_NEAR(w.Step(1.0f), std::pow(1.0 - k, n), 1e-5);
  // Reset takes 5 as the steady input, so the same value next gives no output.
  w.Reset(5.0f);
  EXPECT_NEAR(w.Step(5.0f), 0.0, 1e-6);
}

TEST(ControlLeadLag, MatchesTheContinuousStepResponse) {
  // (2s + 1) / (0.5s + 1): y(t) = 1 + (lead / lag - 1) exp(-t / lag).
  CLEADLAG f;
  // The arguments are time step, lead and lag.
  f.Init(0.01f, 2.0f, 0.5f);
  f.Reset(0.0f);
  for (int n = 1; n <= 300; ++n) {
    const float y = f.Step(1.0f);
    // Every 50 steps is 0.5 s, one lag time constant; at n = 50 the expected value is 1 + 3 / e,
    // about 2.10.
    if (n % 50 == 0) {
      EXPECT_NEAR(y, 1.0 + 3.0 * std::exp(-0.01 * n / 0.5), 0.02) << n;
    }
  }
  for (int n = 0; n < 1000; ++n) f.Step(1.0f);
  EXPECT_NEAR(f.Step(1.0f), 1.0, 1e-4);
  CLEADLAG same;
  // Equal lead and lag cancel, so the output follows the input.
  same.Init(0.1f, 1.5f, 1.5f);
  for (float x : {1.0f, -3.0f, 7.5f}) EXPECT_NEAR(same.Step(x), x, 1e-5);
}

TEST(ControlDeriv, RateOfARampAndTheUnconfiguredDefault) {
  CDERIV d(0.1f);
  d.Reset(0.0f);
  // 0.3 per step of 0.1 s is a rate of 3. The Reset to 0 makes the first step correct too.
  for (int n = 1; n <= 5; ++n) EXPECT_NEAR(d.Step(0.3f * n), 3.0, 1e-4);
  CDERIV none;
  EXPECT_EQ(none.Step(5.0f), 0.0f);
  // A negative time step is treated like a missing one and gives a rate of 0.
  none.Init(-1.0f);
  EXPECT_EQ(none.Step(9.0f), 0.0f);
  CDERIVLAG dl(0.0f, 0.1f);
  dl.Reset(1.0f);
  // The rate is (1.2 - 1.0) / 0.1 = 2, which the lag doubles from its zero start.
  EXPECT_NEAR(dl.Step(1.2f), 2.0 * 2.0, 1e-4);  // k = 2 with tau 0
}

TEST(ControlInteg, SumsGainTimesInputAndHolds) {
  CINTEG i(0.5f);
  EXPECT_EQ(i.Step(2.0f), 1.0f);
  EXPECT_EQ(i.Step(2.0f), 2.0f);
  // While held, the output is the hold value and the input of 100 is ignored.
  i.SetHold(1, 7.0f);
  EXPECT_EQ(i.Step(100.0f), 7.0f);
  // ResetTo also ends the hold; otherwise the next step would not give -3 + 0.5 * 2 = -2.
  i.ResetTo(-3.0f);
  EXPECT_EQ(i.GetOutput(), -3.0f);
  EXPECT_EQ(+i.holdFlag, 0);
  EXPECT_EQ(+i.holdValue, 0.0f);
  EXPECT_EQ(i.Step(2.0f), -2.0f);
}

TEST(ControlIntegLim, StartsAtTheLowerLimitAndLeavesALimitAtOnce) {
  CINTEGLIM l(1.0f, -2.0f, 3.0f);
  EXPECT_EQ(l.Step(0.0f), -2.0f);
  EXPECT_EQ(l.Step(4.0f), 2.0f);
  // 2 + 4 = 6 is cut to 3, and the 3 is what is stored, so the next step of -1 gives 2 at once.
  EXPECT_EQ(l.Step(4.0f), 3.0f);
  EXPECT_EQ(l.GetOutput(), 3.0f);
  EXPECT_EQ(l.Step(-1.0f), 2.0f);  // no wind-up above the limit
  l.SetHold(1, 10.0f);
  EXPECT_EQ(l.Step(0.0f), 3.0f);  // hold outside: the limit, and the hold is released
  EXPECT_EQ(+l.integ.holdFlag, 0);
  EXPECT_EQ(l.ResetClamped(-9.0f), -2.0f);
  EXPECT_EQ(l.ResetClamped(1.5f), 1.5f);
  EXPECT_EQ(l.ResetClamped(9.0f), 3.0f);
}

TEST(ControlRateLimit, RampsAtTheRate) {
  CRATELIMIT r(2.0f, 0.1f);
  // The ramp reaches 10 at step 50, and the last ten steps check that it stays there.
  for (int n = 1; n <= 60; ++n) EXPECT_NEAR(r.Step(10.0f), std::min(0.2 * n, 10.0), 1e-4) << n;
  CRATELIMIT two(3.0f, -1.0f, 0.1f);  // up 0.3, down 0.1 per frame
  EXPECT_NEAR(two.Step(10.0f), 0.3, 1e-6);
  EXPECT_NEAR(two.Step(-10.0f), 0.2, 1e-6);
  EXPECT_EQ(two.Reset(4.0f), 4.0f);
}

TEST(ControlRateLimit, WrapsThroughNorth) {
  CRATELIMIT r;
  r.Init(50.0f, 0.1f, ControlWrap::kAngles);
  r.Reset(350.0f);
  // The way from 350 to 10 is 20 degrees up through north, at 5 per step. North itself reads 360,
  // not 0.
  const float expected[] = {355, 360, 5, 10, 10};
  for (float e : expected) EXPECT_NEAR(r.Step(10.0f), e, 1e-4);
  CRATELIMITLAG rl(1.0f, 0.0f, 0.1f);
  rl.Reset(0.0f);
  EXPECT_NEAR(rl.Step(10.0f), 0.2, 1e-5);  // rate 0.1, then the k = 2 lag
}

TEST(ControlFollower, GainOneIsARateLimiterWithTheErrorLimit) {
  CFOLLOWER f(0.5f, 1.0f);
  CRATELIMIT r(5.0f, 0.1f);
  // An error limit of 0.5 with gain 1 moves as far per step as a rate of 5 over 0.1 s.
  for (float x : {3.0f, 3.0f, -1.0f, -1.0f, 0.2f, 8.0f}) EXPECT_NEAR(f.Step(x), r.Step(x), 1e-5);
  CFOLLOWER half(-1.0f, 4.0f, 0.5f);  // error limits -1 ... 4, half the error
  // The error of 10 is cut to 4 and then halved.
  EXPECT_NEAR(half.Step(10.0f), 2.0, 1e-6);
  CFOLLOWER w;
  w.Init(20.0f, 1.0f, ControlWrap::kAngles);
  w.Reset(350.0f);
  // From 350 to 15 is 25 degrees, cut to 20: 370 wraps to 10. The stored state must wrap as well
  // as the output.
  EXPECT_NEAR(w.Step(15.0f), 10.0, 1e-4);
  EXPECT_NEAR(w.integ.state, 10.0, 1e-4);
}

// A constructor with arguments is the default constructor followed by Init
// with the same arguments, integer literals included: a number is never
// taken for the wrap flag.
TEST(ControlWrapFlag, SameArgumentsBuildTheSameElement) {
  // The 350 tells the modes apart: an angle element near 0 would turn down towards it, a plain one
  // climbs. The follower goes 2, 0, 2, 4, 3, 3 and the rate limiter 5, 2, 7, 5, 3, 3.
  const float inputs[] = {10, -10, 350, 5, 3, 3};
  CFOLLOWER built(-2, 2, 1);
  CFOLLOWER initialised = Unconfigured<CFOLLOWER>();
  initialised.Init(-2, 2, 1);
  CFOLLOWER reset = Unconfigured<CFOLLOWER>();
  // Different values first, so that SetParams has to replace each one.
  reset.Init(9, 9, 9);
  reset.SetParams(-2, 2, 1);
  reset.Reset(0);
  CRATELIMIT rates(5, -3, 1);
  CRATELIMIT ratesInitialised = Unconfigured<CRATELIMIT>();
  ratesInitialised.Init(5, -3, 1);
  for (float x : inputs) {
    const float f = built.Step(x);
    EXPECT_EQ(initialised.Step(x), f) << x;
    EXPECT_EQ(reset.Step(x), f) << x;
    const float r = rates.Step(x);
    EXPECT_EQ(ratesInitialised.Step(x), r) << x;
  }
  EXPECT_EQ(+initialised.wrap, 0);
  EXPECT_EQ(+reset.wrap, 0);
  EXPECT_EQ(+ratesInitialised.wrap, 0);
  // Two limits -2 ... 2 and gain 1; rate 5 up and -3 down per second over 1 s.
  EXPECT_EQ(+built.output, 3.0f);
  EXPECT_EQ(+rates.output, 3.0f);
  // The wrap flag is named where it is meant.
  CFOLLOWER angles;
  angles.Init(2, 1, ControlWrap::kAngles);
  EXPECT_EQ(+angles.wrap, 1);
  // Leaving the flag out clears it, so whoever retunes an angle element must pass kAngles again.
  angles.SetParams(2, 1);
  EXPECT_EQ(+angles.wrap, 0);
  angles.SetParams(2, 1, ControlWrap::kAngles);
  EXPECT_EQ(+angles.wrap, 1);
}

TEST(ControlDeadband, DeadZoneAndBacklash) {
  CDEADBAND d(2.0f);
  const struct { float x, y; } cases[] = {{0, 0}, {1.9f, 0}, {-1.9f, 0}, {2, 0}, {5, 3}, {-5, -3}};
  for (const auto& c : cases) EXPECT_NEAR(d.Step(c.x), c.y, 1e-6) << c.x;
  // The last result was -3, yet output is still 0: Step returns its value without storing it.
  EXPECT_EQ(+d.output, 0.0f);
  CBACKLASH b;
  b.Init(1.0f);
  const float in[] = {0.5f, 3.0f, 2.5f, 1.0f, 0.0f};
  // The output moves only when the input is more than 1 away: 3 pulls it to 2, 1 is just within
  // reach, and 0 pushes it to 1.
  const float out[] = {0.0f, 2.0f, 2.0f, 2.0f, 1.0f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(b.Update(in[i]), out[i], 1e-6) << i;
}

TEST(ControlPid, KnownErrorSequence) {
  const float dt = 0.1f, kp = 2.0f, ki = 0.5f, kd = 0.1f;
  CPID pid(dt, kp, ki, kd, -10.0f, 10.0f);
  const float errors[] = {1, 2, 3, 0, -1, 4};
  double integral = -10.0, previous = 0.0;  // the integral path starts at its lower limit
  for (float e : errors) {
    integral = std::clamp(integral + dt * ki * e, -10.0, 10.0);
    // The limits act on the integral path alone; the sum is not clamped. The first error gives
    // -9.95 + 1 + 2 = -6.95.
    const double expected = integral + (kd * e - previous) / dt + kp * e;
    previous = kd * e;
    EXPECT_NEAR(pid.Step(e), expected, 1e-4) << e;
  }
  pid.Reset(20.0f);
  EXPECT_EQ(+pid.output, 20.0f);
  EXPECT_EQ(pid.integral.GetOutput(), 10.0f);
  // The next output starts from the limited value, the rate measured from 20.
  EXPECT_NEAR(pid.Step(20.0f), 10.0 + (kd * 20.0 - 20.0) / dt + kp * 20.0, 1e-3);
}

TEST(ControlFader, Modes) {
  CFADER in(2.5f, 0.1f, 0);  // step 0.25
  in.Set(1);
  EXPECT_NEAR(in.Step(4.0f), 1.0, 1e-6);
  EXPECT_NEAR(in.Step(4.0f), 2.0, 1e-6);
  // In mode 0 switching off drops the output at once, while mode 2 below fades down by 0.25 per
  // step.
  in.Set(0);
  EXPECT_EQ(in.Step(4.0f), 0.0f);
  CFADER pulse(2.5f, 0.1f, 1);
  pulse.Set(0);
  pulse.Set(1);
  EXPECT_NEAR(pulse.Step(4.0f), 3.0, 1e-6);  // x (1 - step), although the switch stays on
  for (int i = 0; i < 5; ++i) pulse.Step(4.0f);
  EXPECT_EQ(pulse.Step(4.0f), 0.0f);
  CFADER both(2.5f, 0.1f, 2);
  both.Set(1);
  // Six steps of 0.25 would make 1.5, so this also checks that the weight stops at 1.
  for (int i = 0; i < 6; ++i) both.Step(1.0f);
  EXPECT_EQ(+both.weight, 1.0f);
  both.Set(0);
  EXPECT_NEAR(both.Step(1.0f), 0.75, 1e-6);
}

TEST(ControlIntegD, TrapezoidIsExactForALinearInput) {
  CINTEGD i(0.01);
  double t = 0, y = 0;
  // The assignment keeps the last t for the closed form below.
  for (int n = 1; n <= 100; ++n) y = i.Update(t = 0.01 * n);
  EXPECT_NEAR(y, 0.5 * t * t, 1e-9);
  CINTEGD lim(0.1, -1.0, 1.0);
  for (int n = 0; n < 50; ++n) lim.Update(1.0);
  EXPECT_EQ(+lim.output, 1.0);
  lim.ResetTo(0.25);
  EXPECT_EQ(+lim.output, 0.25);
  EXPECT_EQ(+lim.holdFlag, 0);
  lim.SetDt(0.1);
  for (int n = 0; n < 50; ++n) lim.Update(1.0);
  // The earlier limit of 1 no longer applies after the reset and SetDt.
  EXPECT_GT(+lim.output, 1.0);
}

TEST(ControlRampInteg, MovesByTheRateWithoutOvershoot) {
  CRAMPINTEG r(1.0f, 0.5f);  // 0.5 per step
  const float in[] = {1.2f, 1.2f, 1.2f, -0.4f, -0.4f, -0.4f};
  // The third step is cut to 0.2 to land on 1.2.
  const float out[] = {0.5f, 1.0f, 1.2f, 0.7f, 0.2f, -0.3f};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(r.Update(in[i]), out[i], 1e-6) << i;
  EXPECT_NEAR(r.Update(-0.4f), -0.4, 1e-6);
}

TEST(ControlLimit, RangesAndClamp) {
  // A single value gives a symmetric range from its size, whatever its sign.
  CLIMIT s(-3.0f);
  EXPECT_EQ(+s.upper, 3.0f);
  EXPECT_EQ(+s.lower, -3.0f);
  CLIMIT r(1.0f, 5.0f);
  EXPECT_EQ(+r.upper, 5.0f);
  EXPECT_EQ(r.Clamp(0.0f), 1.0f);
  EXPECT_EQ(r.Clamp(2.0f), 2.0f);
  EXPECT_EQ(r.Clamp(6.0f), 5.0f);
}

}  // namespace
