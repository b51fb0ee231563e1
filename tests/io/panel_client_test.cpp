// The on-screen panel clients' shared base: opening state and the hotspot
// rows acting on a packed block, whose 32-bit fields need not be aligned.
#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstring>

#include "io/panel_client.h"
#include "support/executive_harness.h"
#include "windows/cyrd/cyrdcont.h"

namespace {

#pragma pack(push, 1)
struct PackedBlock {
  uint8_t lead = 0;  // puts the counts off their alignment
  int32_t count = 0;
  int32_t position = 0;
  uint8_t button = 0;
};
#pragma pack(pop)
static_assert(offsetof(PackedBlock, count) == 1);

class RowClient : public PanelClient {
 public:
  explicit RowClient(PackedBlock& b) : PanelClient("ROWS", XEQ_RATE_EVERY_FRAME, 0) {
    using A = HotspotAction;
    Bind({{"Push", A::kHold, BlockField::Byte(&b.button)},
          {"Pos_A", A::kSet, BlockField::Word(&b.position), 7},
          {"Pos_B", A::kSet, BlockField::Word(&b.position), -3},
          {"Knob_Inc", A::kStep, BlockField::Word(&b.count), 1},
          {"Knob_Dec", A::kStep, BlockField::Word(&b.count), -1}});
  }
  int32_t Update() override { return 1; }
};

class PanelClientTest : public ::testing::Test {
 protected:
  ExecutiveHarness harness;  // the module list the client joins
  CYRDCONT clients;          // the client list's owner, as the panel host has it
  PackedBlock block;
  RowClient client{block};
};

TEST_F(PanelClientTest, RowsHoldSetAndStepTheirFieldsAndNothingElse) {
  EXPECT_TRUE(client.OnHotspotDown("push"));
  EXPECT_EQ(+block.button, 1);
  EXPECT_TRUE(client.OnHotspotUp("PUSH"));
  EXPECT_EQ(+block.button, 0);

  EXPECT_TRUE(client.OnHotspotDown("Pos_B"));
  EXPECT_EQ(+block.position, -3);
  EXPECT_FALSE(client.OnHotspotUp("Pos_B"));  // a switch stays where it was put
  EXPECT_TRUE(client.OnHotspotDown("Pos_A"));
  EXPECT_EQ(+block.position, 7);

  EXPECT_TRUE(client.OnHotspotDown("Knob_Inc"));
  EXPECT_TRUE(client.OnHotspotDown("Knob_Dec"));
  EXPECT_TRUE(client.OnHotspotDown("Knob_Dec"));
  EXPECT_EQ(+block.count, -1);
  // The wheel over either half adds its notches; it turns no switch or button.
  EXPECT_TRUE(client.OnHotspotTurn("Knob_Dec", 5));
  EXPECT_EQ(+block.count, 4);
  EXPECT_FALSE(client.OnHotspotTurn("Pos_A", 1));
  EXPECT_FALSE(client.OnHotspotTurn("Push", 1));
  EXPECT_EQ(+block.position, 7);
  EXPECT_EQ(+block.button, 0);

  EXPECT_FALSE(client.OnHotspotDown("Nothing"));
  EXPECT_FALSE(client.OnHotspotDown(nullptr));
  EXPECT_FALSE(client.OnHotspotUp(nullptr));
  EXPECT_EQ(+block.lead, 0);
}

TEST_F(PanelClientTest, AKnobCountStopsAtItsRangeInsteadOfWrapping) {
  block.count = INT32_MAX - 1;
  client.OnHotspotTurn("Knob_Inc", 10);
  EXPECT_EQ(+block.count, INT32_MAX);
  client.OnHotspotDown("Knob_Inc");
  EXPECT_EQ(+block.count, INT32_MAX);
  block.count = INT32_MIN + 1;
  client.OnHotspotTurn("Knob_Inc", -10);
  EXPECT_EQ(+block.count, INT32_MIN);
}

TEST_F(PanelClientTest, OpeningKeepsThePointAndClosingOrStartingForgetsIt) {
  EXPECT_STREQ(client.panelName, "ROWS");
  client.OnOpen(12, 34);
  EXPECT_EQ(client.opened, 1);
  EXPECT_EQ(client.active, 1);
  EXPECT_EQ(client.lastX, 12);
  EXPECT_EQ(client.lastY, 34);
  EXPECT_EQ(client.Run(XEQ_INITIALIZE, 0.1), 1);
  EXPECT_EQ(client.opened, 0);
  EXPECT_EQ(client.lastX, -1);
  client.OnOpen(1, 2);
  client.OnClose();
  EXPECT_EQ(client.active, 0);
  EXPECT_EQ(client.lastY, -1);
  EXPECT_EQ(client.Run(XEQ_RUN, 0.1), 1);
  EXPECT_EQ(client.Run(XEQ_TERMINATE, 0.1), 1);
}

}  // namespace
