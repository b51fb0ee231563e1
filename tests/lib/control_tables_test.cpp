// Breakpoint tables, edge detector, flasher, timers, delayed pulse, ramps and
// the numeric helpers.
#include "lib/control_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lib/sim_helpers.h"
#include "support/temp_dir.h"

namespace {

// Up to 15 points; the rest passed as 0 the way owners write them.
CTABLE1D Table(int count, std::vector<float> xy) {
  // Padding to 30 values, 15 pairs, keeps each index below within the vector.
  xy.resize(30, 0.0f);
  return CTABLE1D(count, xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], xy[6], xy[7], xy[8], xy[9], xy[10], xy[11],
                  xy[12], xy[13], xy[14], xy[15], xy[16], xy[17], xy[18], xy[19], xy[20], xy[21], xy[22],
                  xy[23], xy[24], xy[25], xy[26], xy[27], xy[28], xy[29]);
}

TEST(Table1D, InterpolatesAndExtendsTheEndSegments) {
  CTABLE1D t = Table(2, {0, 0, 10, 100});
  // The end segments carry on with their own slope: 10 per unit gives 150 at 15 and -50 at -5.
  EXPECT_FLOAT_EQ(t.Eval(15), 150);
  EXPECT_FLOAT_EQ(t.Eval(-5), -50);
  EXPECT_FLOAT_EQ(t.Eval(10), 100);
  CTABLE1D s = Table(4, {0, 0, 1, 10, 2, 0, 4, 40});
  const struct {
    float x, y;
  } cases[] = {{0.5f, 5}, {1, 10}, {1.5f, 5}, {3, 20}, {0.25f, 2.5f}, {5, 60}, {-1, -10}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(s.Lookup(c.x), c.y) << c.x;
}

TEST(Table1D, EqualXValuesAndUnusableTables) {
  // A step at x = 1: the zero-width segment is never selected.
  CTABLE1D t = Table(4, {0, 0, 1, 0, 1, 5, 2, 5});
  EXPECT_FLOAT_EQ(t.Lookup(0.5f), 0);
  // Exactly on the step the later point wins. Choosing the zero-width segment would divide by
  // zero.
  EXPECT_FLOAT_EQ(t.Lookup(1.0f), 5);
  EXPECT_FLOAT_EQ(t.Lookup(1.5f), 5);
  CTABLE1D none;
  EXPECT_EQ(none.Lookup(3.0f), 0.0f);
  CTABLE1D big = Table(99, {0, 0, 1, 1});  // the count is bounded by the 15 points
  EXPECT_EQ(+big.count, 15);
}

TEST(Table1D, InverseLookupOnBothTableForms) {
  const float rising[] = {0, 0, 10, 100, 20, 150};
  CTABLE1D e;
  e.InitExternal(3, rising);
  CTABLE1D i = Table(3, {0, 0, 10, 100, 20, 150});
  // Both ways of filling the table must give the same answers, forward and inverse.
  for (CTABLE1D* t : {&e, &i}) {
    EXPECT_FLOAT_EQ(t->Lookup(15), 125);
    EXPECT_FLOAT_EQ(t->InverseLookup(125), 15);
    EXPECT_FLOAT_EQ(t->InverseLookup(50), 5);
    EXPECT_FLOAT_EQ(t->InverseLookup(-10), -1);
    // Beyond the last point the slope is 5, so 200 lies at 20 + 50 / 5 = 30.
    EXPECT_FLOAT_EQ(t->InverseLookup(200), 30);
  }
  // The y values fall and are flat from 10 to 20, where an inverse has no single answer; the
  // checks keep off y = 50.
  const float falling[] = {0, 100, 10, 50, 20, 50, 30, 0};
  CTABLE1D f;
  f.InitExternal(4, falling);
  EXPECT_EQ(+f.falling, 1);
  EXPECT_FLOAT_EQ(f.InverseLookup(75), 5);
  EXPECT_FLOAT_EQ(f.InverseLookup(110), -2);
  EXPECT_FLOAT_EQ(f.InverseLookup(25), 25);
  // 20 + (50 + 20) / 5 = 34 on the extended last segment.
  EXPECT_FLOAT_EQ(f.InverseLookup(-20), 34);
  // A copy keeps its own points.
  CTABLE1D copy = e;
  // The original now gives 50 at 15, so a copy that followed it would fail the next check.
  e.InitExternal(3, falling);
  EXPECT_FLOAT_EQ(copy.Lookup(15), 125);
}

TEST(Table2D, InterpolatesBetweenSubTablesByTheSelector) {
  CTABLE1D low = Table(2, {0, 0, 10, 10});
  CTABLE1D high = Table(2, {0, 100, 10, 110});
  const CTABLE1D* subs[] = {&low, &high};
  const float z[] = {0, 10};
  float selector = 2.5f;
  CTABLE2D t;
  // The table takes the address of the selector, so later changes to it count without another
  // Init, and the variable must outlive the lookups.
  t.Init(2, z, &selector, subs);
  // The sub-tables give 5 and 105, and a selector of 2.5 lies a quarter of the way: 5 + 0.25 * 100
  // = 30.
  EXPECT_FLOAT_EQ(t.Lookup(5), 30);
  selector = 10;  // outside: the old segment, fraction beyond 1
  EXPECT_FLOAT_EQ(t.Lookup(5), 105);
  selector = 20;
  EXPECT_FLOAT_EQ(t.Lookup(5), 205);
}

TEST(Edge, Modes) {
  const uint8_t in[] = {0, 1, 1, 0, 2, 0};
  const uint8_t rising[] = {0, 1, 0, 0, 1, 0};
  const uint8_t falling[] = {0, 0, 0, 1, 0, 1};
  const uint8_t any[] = {0, 1, 0, 1, 1, 1};
  // Mode 0 reports rises, 1 reports falls, and 7 reports both. An input of 2 counts as on here,
  // unlike in the flasher and the timer.
  CEDGE r(0), f(1), a(7);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(r.Step(in[i]), rising[i]) << i;
    EXPECT_EQ(f.Step(in[i]), falling[i]) << i;
    EXPECT_EQ(a.Step(in[i]), any[i]) << i;
  }
}

TEST(Flasher, FlashesAfterTheDelayAndWhileTheTriggerIsHeld) {
  // 0.2 s on, 0.2 s off, two flashes, no delay, dt 0.1.
  CFLASHER f(0.2f, 0.2f, 2, 0.1f, 0.0f);
  std::string seen;
  // The trigger lasts one frame, yet both flashes run to the end: two frames lit, two dark, twice,
  // then dark.
  seen += char('0' + f.Step(1));
  for (int i = 0; i < 10; ++i) seen += char('0' + f.Step(0));
  EXPECT_EQ(seen, "11001100000");
  CFLASHER held(0.25f, 0.25f, 1, 0.25f, 0.5f);  // delay 0.5 s
  seen.clear();
  // The delay of 0.5 s takes two frames. The count is one flash, but the held trigger keeps it
  // going.
  for (int i = 0; i < 8; ++i) seen += char('0' + held.Step(1));
  EXPECT_EQ(seen, "00101010");
  CFLASHER two(0.1f, 0.1f, 1, 0.1f, 0.0f);
  EXPECT_EQ(two.Step(2), 0);  // a trigger of 2 is no trigger
  EXPECT_EQ(two.GetOutput(), 0);
}

// An owner resetting its logic re-initialises the flasher: it reads dark at
// once, whether a flash was lit or the element held anything before.
TEST(Flasher, InitTurnsTheOutputOff) {
  CFLASHER lit(0.5f, 0.5f, 3, 0.1f, 0.0f);
  ASSERT_EQ(lit.Step(1), 1);
  lit.Init(0.5f, 0.5f, 3, 0.1f, 0.0f);
  EXPECT_EQ(lit.GetOutput(), 0);
  // The flashes still owed from before Init are dropped too, so without a trigger it stays dark.
  EXPECT_EQ(lit.Step(0), 0);
  CFLASHER fresh;
  // Filling with 0xff means that a field Init failed to set would hold a nonzero value.
  std::memset(static_cast<void*>(&fresh), 0xff, sizeof fresh);
  fresh.Init(0.5f, 0.5f, 3, 0.1f, 0.0f);
  EXPECT_EQ(fresh.GetOutput(), 0);
  EXPECT_EQ(fresh.Step(1), 1);
}

TEST(Timer, OnAndOffDelays) {
  CTIMER t(1.0f, 1.0f, 0.1f);
  // 1.0 s at 0.1 s per frame is ten true frames, so the ninth is still off.
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(t.Step(1), 0) << n;
  EXPECT_EQ(t.Step(1), 1);
  EXPECT_NEAR(t.GetElapsed(), 1.0, 1e-5);
  EXPECT_EQ(t.Step(0), 1);  // one false frame removes a tenth
  EXPECT_NEAR(t.ramp, 0.9, 1e-5);
  EXPECT_EQ(t.Step(2), 1);  // 2 counts as false
  EXPECT_NEAR(t.ramp, 0.8, 1e-5);
  CTIMER z(1.0f, 0.0f, 0.1f);
  for (int n = 0; n < 5; ++n) z.Step(1);
  z.Step(0);  // no off-delay: the ramp empties at once
  EXPECT_EQ(+z.ramp, 0.0f);
  // Set fills the ramp along with the output, so the two agree from the next step on.
  z.Set(1);
  EXPECT_EQ(+z.output, 1);
  EXPECT_EQ(+z.ramp, 1.0f);
  CTIMER never;
  std::memset(static_cast<void*>(&never), 0, sizeof never);
  // With all times zero the elapsed time must be a plain 0.
  EXPECT_EQ(never.GetElapsed(), 0.0f);
  CTIMEROUT o;
  o.Init(0.0f, 0.0f, 0.1f);
  EXPECT_EQ(o.Update(1), 1);
  EXPECT_EQ(+o.last, 1);
}

TEST(DelayPulse, OnePulsePerRise) {
  CDELAYPULSE p(0.2f, 0.0f, 0.1f);  // pulse length 0: exactly one frame
  const uint8_t in[] = {1, 1, 1, 1, 0, 1, 1, 1};
  // The frame of the rise counts towards the 0.2 s, so the pulse comes on the second true frame.
  // Holding the input gives no further pulse; it must go off and on again.
  const uint8_t out[] = {0, 1, 0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p.Step(in[i]), out[i]) << i;
  CDELAYPULSE longer(0.0f, 0.5f, 0.25f);
  const uint8_t in2[] = {1, 0, 0, 0, 0};
  // A length of 0.5 s is two frames, and the second comes although the input is already off.
  const uint8_t out2[] = {1, 1, 0, 0, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(longer.Step(in2[i]), out2[i]) << i;
}

TEST(Ramp, StepsAndGain) {
  CRAMP r;
  r.Init(0.5f, 0.1f, 0.0f);  // up 0.2, down the same
  EXPECT_NEAR(r.Update(1), 0.2, 1e-6);
  // Ten steps of 0.2 would make 2, so the value must stop at 1.
  for (int i = 0; i < 9; ++i) r.Update(1);
  EXPECT_EQ(+r.value, 1.0f);
  EXPECT_NEAR(r.Update(0), 0.8, 1e-6);
  r.SetValue(3);
  EXPECT_EQ(+r.value, 1.0f);
  CRAMPGAIN g;
  g.Init(0.1f, 0.1f, 10.0f, 5.0f, 2.0f, 0.1f, 0.0f);
  EXPECT_FALSE(g.IsActive());
  g.UpdateRamp(1);
  EXPECT_TRUE(g.IsActive());
  EXPECT_FLOAT_EQ(g.Compute(0, 0), 10);
  // Above 5 the result drops by 2 per unit: 10 - 2 * (7 - 5) = 6. At 20 it would be -20 and stops
  // at 0.
  EXPECT_FLOAT_EQ(g.Compute(7, 0), 6);
  EXPECT_FLOAT_EQ(g.Compute(20, 0), 0);
  g.gain = 3.0f;
  // With the gain set, 3 * 2 = 6 is the lower bound of the two and wins; 3 * 5 = 15 is above 10,
  // so the next line gives 10.
  EXPECT_FLOAT_EQ(g.Compute(0, 2), 6);
  EXPECT_FLOAT_EQ(g.Compute(0, 5), 10);
}

TEST(SimHelpers, MaxMinMean) {
  EXPECT_EQ(SIMmax(3, 1.0, 5.0, 2.0), 5.0);
  EXPECT_EQ(SIMmin(3, 1.0, 5.0, 2.0), 1.0);
  EXPECT_EQ(SIMmean(3, 1.0, 5.0, 3.0), 3.0);
  // The first value counts even when the count is 0.
  EXPECT_EQ(SIMmean(0, 7.0, 5.0), 7.0);
  EXPECT_EQ(SIMmax(1, 1.0, 5.0), 1.0);
  EXPECT_EQ(SIMmax(9, 1.0, 5.0f, 2), 5.0);  // a count beyond the list stops at its end
  EXPECT_EQ(SIMmin(0, -1.0), -1.0);
}

TEST(SimHelpers, LogRowAppendsOneLinePerCall) {
  // This must come before the folder is set, and it relies on no earlier test having left one
  // behind.
  EXPECT_FALSE(SIMlogRow("row_test.txt", 1, 1.0)) << "no program folder yet";
  const TempDir program("simlog");
  SIMsetProgramFolder(program.Str().c_str());
  const std::filesystem::path file = program / kSimLogFolder / "row_test.txt";
  ASSERT_TRUE(SIMlogRow("row_test.txt", 3, 1.5, -2.0, 3.25));
  ASSERT_TRUE(SIMlogRow("row_test.txt", 1, 4.0));
  std::ifstream in(file);
  std::string a, b, c;
  std::getline(in, a);
  std::getline(in, b);
  // A separator follows each value, the last one included.
  EXPECT_EQ(a, std::string("1.5") + kSimLogSeparator + "-2" + kSimLogSeparator + "3.25" + kSimLogSeparator);
  EXPECT_EQ(b, std::string("4") + kSimLogSeparator);
  EXPECT_FALSE(std::getline(in, c));
  EXPECT_FALSE(SIMlogRow("../escape.txt", 1, 1.0));
  EXPECT_FALSE(SIMlogRow("", 1, 1.0));
  EXPECT_FALSE(SIMlogRow(nullptr, 1, 1.0));
  // This is where the name with ".." would have led, one level above the log folder.
  EXPECT_FALSE(std::filesystem::exists(program.Path() / "escape.txt"));
  // Clearing the folder keeps later tests, or a repeat of this one, from starting with a stale
  // path.
  SIMsetProgramFolder(nullptr);
}

}  // namespace
