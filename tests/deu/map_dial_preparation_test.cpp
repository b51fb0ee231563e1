// The heading/map dial format's own rules and the waypoint arrival time that
// the map displays share.
#include <gtest/gtest.h>

#include "deu/nd_rules.h"
#include "deu_fixture.h"

namespace {

TEST(DeuWaypointEta, SecondsBecomeHoursAndMinutesCountedOnce) {
  struct Case {
    int32_t seconds;
    double value;
    int16_t status;
  };
  // The last value shown stays while the time has no value.
  const Case cases[] = {{45000, 1230.0, 3},
                        {3725, 100.0 + 125.0 / 60.0, 3},
                        {-2, 100.0 + 125.0 / 60.0, 1},
                        {-1, 100.0 + 125.0 / 60.0, 0},
                        {59, 59.0 / 60.0, 3},
                        {0, 0.0, 3},
                        {86399, 2359.0 + 59.0 / 60.0, 3}};
  CDWDOUBLE eta;
  eta.value = 0.0;
  for (const Case& c : cases) {
    NDwaypointEta(c.seconds, &eta);
    EXPECT_DOUBLE_EQ(+eta.value, c.value) << c.seconds;
    EXPECT_EQ(+eta.ssm, c.status) << c.seconds;
  }
}

}  // namespace
