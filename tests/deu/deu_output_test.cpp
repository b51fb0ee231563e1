// The unit's published block: the EFIS panel groups by their statuses, the
// engine running flags the preparation wrote, the unpowered frame.
#include <gtest/gtest.h>

#include "deu_fixture.h"

namespace {

TEST_F(DeuTest, TheEfisPanelGroupsArePublishedByTheirStatuses) {
  ecp.wxr = 1;
  ecp.range[2] = 1;
  ecp.spare37 = 7;
  struct Case {
    int32_t statusB;
    int16_t statusC;
    uint8_t weather, range20;
    int32_t status1;
    int16_t status2;
  };
  // The panel numbers its statuses 1 test, 2 the other way round, 3 normal.
  const Case cases[] = {{3, 3, 1, 1, 3, 3}, {1, 1, 1, 0, 2, 2}, {2, 2, 0, 0, 1, 1}, {0, 0, 0, 0, 0, 0}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.statusB);
    ecp.statusB = c.statusB;
    ecp.statusC = c.statusC;
    Frames(1);
    EXPECT_EQ(+unit->output.efisStatus1, c.status1);
    EXPECT_EQ(+unit->output.weatherDisplay, c.weather);
    EXPECT_EQ(+unit->output.efisStatus2, c.status2);
    EXPECT_EQ(+unit->output.rangeFlags[2], c.range20);
  }
}

TEST_F(DeuTest, WhileTheUnitFailureItemIsActiveTheEfisGroupsStillShowThePanel) {
  ecp.wxr = 1;
  ecp.range[4] = 1;
  ecp.statusB = 3;
  ecp.statusC = 3;
  Start();
  SetItem(1, true);
  Frames(2);
  ASSERT_EQ(unit->sourceSide, 2);
  EXPECT_EQ(+unit->output.weatherDisplay, 1);
  EXPECT_EQ(+unit->output.rangeFlags[4], 1);
  EXPECT_EQ(+unit->output.efisStatus2, 3);
}

TEST_F(DeuTest, TheOutputStageKeepsTheEngineRunningFlagsThePreparationWrote) {
  Start();
  Frames(1);
  // As the engine preparation leaves them in a frame with both engines running.
  unit->output.engineRunning[0] = unit->output.engineRunning[1] = 1;
  unit->in.engineDiscrete[0] = unit->in.engineDiscrete[1] = 0;
  EXPECT_EQ(unit->OutputStage(), 1);
  EXPECT_EQ(+unit->output.engineRunning[0], 1);
  EXPECT_EQ(+unit->output.engineRunning[1], 1);
}

TEST_F(DeuTest, TheFrameAfterInitialiseIsUnpoweredAndPublishesNoData) {
  env.onGround = 1;
  Start();
  EXPECT_EQ(+unit->output.unitValid, 0);
  EXPECT_EQ(+unit->output.switchAStatus, 0);
  EXPECT_EQ(+unit->output.dataBytes[11].value, 0);
  EXPECT_EQ(+unit->output.dataBytes[11].status, 0);
  EXPECT_EQ(+unit->output.engineNotRunning[0], 1);
  Frames(1);
  EXPECT_EQ(+unit->output.unitValid, 1);
  EXPECT_EQ(+unit->output.switchAStatus, 3);
  EXPECT_EQ(+unit->output.switchA[0], 1);
  EXPECT_EQ(+unit->output.dataBytes[11].value, 1);  // on ground
  EXPECT_EQ(+unit->output.dataBytes[10].value, 0);  // not on ground
  EXPECT_EQ(+unit->output.dataBytes[11].status, 3);
}

}  // namespace
