// The step pad and the step dial: a counter steps by one per click or per
// few degrees a pointer turns, and absent or unoffered counters stay.
#include "ios/step_pad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(StepPad, AClickStepsTheCountersItsModeOffers) {
  struct Case {
    int32_t mode;
    std::array<bool, 3> offered;
  };
  const Case cases[] = {{1, {true, false, false}}, {2, {true, true, false}}, {0, {true, true, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    int32_t values[3] = {5, 5, 5};
    IosStepPad pad;
    pad.Open(c.mode, {{&values[0], &values[1], &values[2]}});
    EXPECT_EQ(pad.offered, c.offered);
    for (int k = 0; k < 3; ++k) {
      // A click: the press resets, the release steps.
      pad.Button(kIosStepPlus[k], 0);
      pad.Button(kIosStepPlus[k], 1);
      EXPECT_EQ(values[k], c.offered[k] ? 1 : 5) << k;
      pad.Button(kIosStepMinus[k], 0);
      pad.Button(kIosStepMinus[k], 1);
      EXPECT_EQ(values[k], c.offered[k] ? -1 : 5) << k;
    }
    EXPECT_TRUE(pad.stepping);
    // A press alone leaves the counter at 0 and the pad not stepping.
    pad.Button(kIosStepPlus[0], 0);
    EXPECT_EQ(values[0], 0);
    EXPECT_FALSE(pad.stepping);
    // Closed, the pad touches nothing.
    pad.Button(kIosStepClose, 1);
    pad.Button(kIosStepPlus[0], 1);
    EXPECT_EQ(values[0], 0);
  }
  // An absent counter is never written.
  int32_t only = 0;
  IosStepPad pad;
  pad.Open(0, {{nullptr, &only, nullptr}});
  pad.Button(kIosStepPlus[0], 1);
  pad.Button(kIosStepPlus[1], 1);
  EXPECT_EQ(only, 1);
}

// The cursor on a circle about the dial's centre at an angle (degrees,
// counter-clockwise from +x; screen y grows downwards).
IosPoint2 At(const IosStepDial& dial, double degrees, double radius = 60) {
  const double r = degrees * std::numbers::pi / 180.0;
  return {dial.centre.x + radius * std::cos(r), dial.centre.y - 1.0 - radius * std::sin(r)};
}

TEST(StepDial, TurningAPointerStepsItsCounterOncePerDecisionAndReleaseResetsIt) {
  int32_t first = 7, third = 7;
  IosStepDial dial;
  dial.Open(1, {{&first, nullptr, &third}}, 400, 400);
  dial.Decide();  // the first frame: at rest against the initial angles
  EXPECT_EQ(first, 0);
  EXPECT_EQ(third, 7);  // pointers 2 and 3 start 1 degree from rest: no decision
  third = 0;
  // Pointer 1 lies along +x; a press on it takes it.
  ASSERT_EQ(dial.Press({dial.centre.x + 40, dial.centre.y}, 1, 1), 0);
  struct Step {
    double degrees;
    int32_t counter;
  };
  // From rest: a turn below 90 steps down, above the start limit up; then a
  // decreasing angle steps up, an increasing one down, a turn smaller than
  // the step angle not at all.
  const Step steps[] = {{30, -1}, {45, -2}, {50, -2}, {20, -1}};
  for (const Step& s : steps) {
    dial.Move(At(dial, s.degrees), 1, 1);
    dial.Decide();
    EXPECT_EQ(first, s.counter) << s.degrees;
  }
  dial.Release();
  dial.Decide();
  EXPECT_EQ(first, 0);
  // Turned the other way from rest: up.
  ASSERT_EQ(dial.Press({dial.centre.x + 40, dial.centre.y}, 1, 1), 0);
  dial.Move(At(dial, -30), 1, 1);
  dial.Decide();
  EXPECT_EQ(first, 1);
  dial.Release();
  // With one pointer drawn, the undrawn outer pointer still answers a press,
  // and steps its counter.
  dial.Decide();
  ASSERT_EQ(dial.Press({dial.centre.x + 190, dial.centre.y}, 1, 1), 2);
  dial.Move(At(dial, 40, 180), 1, 1);
  dial.Decide();
  EXPECT_EQ(third, -1);
  // A press away from every pointer takes none.
  dial.Release();
  EXPECT_EQ(dial.Press({dial.centre.x, dial.centre.y + 150}, 1, 1), -1);
}

TEST(StepDial, ATurnedPointerPointsAtTheCursor) {
  // The pointers are drawn about the centre in screen pixels (y down): the
  // tip of a held pointer lies on the cursor's side of the dial.
  int32_t first = 0;
  IosStepDial dial;
  dial.Open(3, {{&first, nullptr, nullptr}}, 400, 400);
  ASSERT_EQ(dial.Press({dial.centre.x + 40, dial.centre.y}, 1, 1), 0);
  for (const double degrees : {30.0, 120.0, 200.0, 300.0}) {
    const IosPoint2 cursor = At(dial, degrees);
    dial.Move(cursor, 1, 1);
    const IosPoint2 tip = dial.Pointer(0)[3];
    const double r = std::hypot(tip.x, tip.y);
    EXPECT_NEAR(tip.x / r, (cursor.x - dial.centre.x) / 60, 0.05) << degrees;
    EXPECT_NEAR(tip.y / r, (cursor.y - dial.centre.y) / 60, 0.05) << degrees;
  }
}

}  // namespace
