// The sweep angle the navigation display receives: it advances with the
// frame time while the sweep picture's panel switch is set, starts again
// past a whole turn and rests at 0 while the switch is off.
#include <gtest/gtest.h>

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
  // 15 degrees a second whatever the frame time; past 360 it starts again.
  const Step steps[] = {{1, 0.1, 1.5},     {9, 0.1, 15.0},  {10, 0.05, 22.5}, {2, 0.5, 37.5},
                        {214, 0.1, 358.5}, {1, 0.1, 360.0}, {1, 0.1, 0.0},    {4, 0.25, 15.0}};
  for (const Step& s : steps) {
    ASSERT_EQ(harness.RunFrames(s.frames, s.dt), 1);
    EXPECT_NEAR(unit->ndInputs.sweepAngle, s.angle, 1e-6) << s.frames << " x " << s.dt;
    EXPECT_EQ(unit->ndInputs.sweepSwitch, 1);
  }
  ecp.terr = 0;
  Frames(1);
  EXPECT_EQ(unit->ndInputs.sweepAngle, 0.0);
  EXPECT_EQ(unit->ndInputs.sweepSwitch, 0);
}

}  // namespace
