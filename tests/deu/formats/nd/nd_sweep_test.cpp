// The sweep angle the navigation display receives: it advances with the
// frame time while the sweep picture's panel switch is set, starts again
// past the picture's edge and rests at 0 while the switch is off.
#include <gtest/gtest.h>

#include "deu/formats/nd/nd_constants.h"
#include "deu_fixture.h"

namespace {

TEST_F(DeuTest, TheSweepAngleAdvancesByTheFrameTimeWhileItsSwitchIsSet) {
  Start();
  ecp.terr = 1;
  struct Step {
    int frames;
    double dt;
    double angle;  // after the frames
  };
  // 15 degrees a second whatever the frame time; past 60, the picture's
  // edge, it starts again, so the marks never leave the swept half-disc.
  const Step steps[] = {{1, 0.1, 1.5},   {9, 0.1, 15.0}, {10, 0.05, 22.5}, {2, 0.5, 37.5},
                        {14, 0.1, 58.5}, {1, 0.1, 60.0}, {1, 0.1, 0.0},    {4, 0.25, 15.0}};
  for (const Step& s : steps) {
    ASSERT_EQ(harness.RunFrames(s.frames, s.dt), 1);
    EXPECT_NEAR(unit->ndInputs.sweepAngle, s.angle, 1e-6) << s.frames << " x " << s.dt;
    EXPECT_EQ(unit->ndInputs.sweepSwitch, 1);
  }
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(harness.RunFrames(1, 0.1), 1);
    ASSERT_LE(unit->ndInputs.sweepAngle, kNdSweepSpan);
  }
  ecp.terr = 0;
  Frames(1);
  EXPECT_EQ(unit->ndInputs.sweepAngle, 0.0);
  EXPECT_EQ(unit->ndInputs.sweepSwitch, 0);
}

}  // namespace
