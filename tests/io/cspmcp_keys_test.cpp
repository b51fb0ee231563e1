// The on-screen mode control panel's hotspots: presses and releases into the
// block, knob counts from clicks, the wheel and drags, the bank selector, and
// the A/T ARM switch with the thrust computer's hold.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "io/cio_mcp.h"
#include "io/cspmcp.h"
#include "support/executive_harness.h"
#include "windows/cyrd/cyrd.h"
#include "windows/cyrd/cyrdcont.h"
#include "windows/yrda/window/window_state.h"

namespace {

class McpHotspots : public ::testing::Test {
 protected:
  ExecutiveHarness harness;
  CYRDCONT clients;  // the client list's owner, as the panel host has it
  CIO_MCP block{"CIO_MCP@cioMCP"};
  CSPMCP mcp{&block, kMcpPanelName, 1, 0};
};

TEST_F(McpHotspots, ButtonsAreSetByThePressAndClearedByTheRelease) {
  struct Case {
    const char* hotspot;
    const uint8_t* byte;
  };
  const Case cases[] = {
      {"N1_Sw", &block.n1Button},
      {"speed_sw", &block.speedButton},
      {"Change_Over_Sw", &block.changeoverButton},
      {"Speed_Intv_Sw", &block.spdIntvButton},
      {"Alt_Intv_Sw", &block.altIntvButton},
      {"LNav_Sw", &block.lnavButton},
      {"VNAV_SW", &block.vnavButton},
      {"Lvl_Chg_Sw", &block.lvlChgButton},
      {"Hdg_Sel_Sw", &block.hdgSelButton},
      {"VS_Sw", &block.vsButton},
      {"Alt_Hld_Sw", &block.altHldButton},
      {"Vor_Loc_Sw", &block.vorLocButton},
      {"App_Sw", &block.appButton},
      {"Cmd_Engage_Sw_A", &block.cmdButton[0]},
      {"Cmd_Engage_Sw_B", &block.cmdButton[1]},
      {"Cws_Engage_Sw_A", &block.cwsButton[0]},
      {"Cws_Engage_Sw_B", &block.cwsButton[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotspot);
    EXPECT_TRUE(mcp.OnHotspotDown(c.hotspot));
    EXPECT_EQ(+*c.byte, 1);
    EXPECT_TRUE(mcp.OnHotspotUp(c.hotspot));
    EXPECT_EQ(+*c.byte, 0);
  }
  EXPECT_FALSE(mcp.OnHotspotDown("EXEC"));
  EXPECT_FALSE(mcp.OnHotspotUp("HeadingKnobDelta_Inc"));
  EXPECT_FALSE(mcp.OnHotspotDown(nullptr));
}

TEST_F(McpHotspots, SwitchesTakeTheirPositionsAndTheBarToggles) {
  const std::vector<std::pair<const char*, std::vector<int>>> script = {
      // after the press: F/D left, F/D right, A/T ARM, disengage bar
      {"LeftFDOn", {1, 0, 0, 0}},      {"RightFDOn", {1, 1, 0, 0}},       {"LeftFDOff", {0, 1, 0, 0}},
      {"RightFDOff", {0, 0, 0, 0}},    {"AP_Disengage_Sw", {0, 0, 0, 1}}, {"AP_Disengage_Sw", {0, 0, 0, 0}},
      {"AT_Arm_Sw_Arm", {0, 0, 1, 0}}, {"AT_Arm_Sw_Off", {0, 0, 0, 0}},
  };
  for (const auto& [hotspot, expected] : script) {
    SCOPED_TRACE(hotspot);
    EXPECT_TRUE(mcp.OnHotspotDown(hotspot));
    EXPECT_EQ(
        (std::vector<int>{block.fdLeftSwitch, block.fdRightSwitch, block.atArmSwitch, block.disengageBar}),
        expected);
  }
}

TEST_F(McpHotspots, KnobHalvesClickTheWheelTurnsEitherHalfAndCountsAddUp) {
  EXPECT_TRUE(mcp.OnHotspotDown("HeadingKnobDelta_Inc"));
  EXPECT_TRUE(mcp.OnHotspotDown("HeadingKnobDelta_Inc"));
  EXPECT_TRUE(mcp.OnHotspotDown("headingknobdelta_dec"));
  EXPECT_EQ(+block.headingCount, 1);
  // The wheel away from the user turns up, whichever half is under it.
  EXPECT_TRUE(mcp.OnHotspotTurn("HeadingKnobDelta_Dec", 3));
  EXPECT_EQ(+block.headingCount, 4);
  struct Case {
    const char *up, *down;
    std::function<int32_t()> count;  // the block's fields are packed: read by name
  };
  const Case knobs[] = {
      {"SpdKnobDelta_Inc", "SpdKnobDelta_Dec", [this] { return +block.speedCount; }},
      {"AltKnobDelta_Inc", "AltKnobDelta_Dec", [this] { return +block.altitudeCount; }},
      {"VSKnobDelta_UP", "VSKnobDelta_DN", [this] { return +block.vsCount; }},
      {"LeftCourseKnobDelta_Incr", "LeftCourseKnobDelta_Dec", [this] { return +block.courseLCount; }},
      {"RightCourseKnobDelta_Inc", "RightCourseKnobDelta_Dec", [this] { return +block.courseRCount; }},
  };
  for (const Case& k : knobs) {
    SCOPED_TRACE(k.up);
    EXPECT_TRUE(mcp.OnHotspotDown(k.up));
    EXPECT_TRUE(mcp.OnHotspotTurn(k.down, -5));
    EXPECT_EQ(k.count(), -4);
  }
  EXPECT_FALSE(mcp.OnHotspotTurn("N1_Sw", 1));
}

TEST_F(McpHotspots, TheBankSelectorStepsAndStopsAtItsEnds) {
  auto position = [this] {
    std::string s;
    for (uint8_t b : block.bank) s += static_cast<char>('0' + b);
    return s;
  };
  EXPECT_TRUE(mcp.OnHotspotDown("Bank_Angle15"));
  EXPECT_EQ(position(), "01000");
  EXPECT_TRUE(mcp.OnHotspotDown("BANK_KNOB_DEC"));
  EXPECT_EQ(position(), "10000");
  EXPECT_TRUE(mcp.OnHotspotDown("BANK_KNOB_DEC"));  // 10 stays
  EXPECT_EQ(position(), "10000");
  EXPECT_TRUE(mcp.OnHotspotTurn("BANK_KNOB_INC", 9));
  EXPECT_EQ(position(), "00001");
  EXPECT_TRUE(mcp.OnHotspotDown("BANK_KNOB_INC"));  // 30 stays
  EXPECT_EQ(position(), "00001");
  EXPECT_TRUE(mcp.OnHotspotDown("Bank_Angle20"));
  EXPECT_EQ(position(), "00100");
}

// A drag that starts on a knob turns it by the distance: up or to the right
// turns up, one count for every kMcpDragPixelsPerCount pixels.
TEST(McpKnobDrag, ADragFromAKnobTurnsItByTheDistanceUntilTheRelease) {
  ExecutiveHarness harness;
  CYRD host("CYRD@cYRD", nullptr, 1, 0);  // owns the client list
  CIO_MCP block{"CIO_MCP@cioMCP"};
  CSPMCP mcp{&block, kMcpPanelName, 1, 0};
  YRDA_EVENT press{};
  press.x = 100;
  press.y = 50;
  host.currentEvent = &press;
  EXPECT_TRUE(mcp.OnHotspotDown("AltKnobDelta_Dec"));
  host.currentEvent = nullptr;
  EXPECT_EQ(+block.altitudeCount, -1);
  const struct {
    int16_t x, y;
    int32_t count;  // the block's count after the frame, from -1 at the press
  } moves[] = {
      {100, 50 - kMcpDragPixelsPerCount + 1, -1},  // not a whole count yet
      {100, 50 - 3 * kMcpDragPixelsPerCount, 2},   // three up
      {100 + kMcpDragPixelsPerCount, 50, 0},       // back down, one right
      {100, 50 + 2 * kMcpDragPixelsPerCount, -3},  // two down
  };
  for (const auto& m : moves) {
    host.output.mouseX = m.x;
    host.output.mouseY = m.y;
    ASSERT_EQ(mcp.Run(XEQ_RUN, 0.1), 1);
    EXPECT_EQ(+block.altitudeCount, m.count) << m.x << "," << m.y;
  }
  // Released: moving on turns nothing.
  EXPECT_FALSE(mcp.OnHotspotUp("AltKnobDelta_Dec"));
  host.output.mouseY = 0;
  ASSERT_EQ(mcp.Run(XEQ_RUN, 0.1), 1);
  EXPECT_EQ(+block.altitudeCount, -3);
}

// A knob held still turns on by itself after a short delay, faster the
// longer it is held (10,000 ft of altitude in about five seconds), until the
// release; a drag takes over from the repeat.
TEST(McpKnobHold, AHeldKnobRepeatsFasterTheLongerItIsHeld) {
  ExecutiveHarness harness;
  CYRD host("CYRD@cYRD", nullptr, 1, 0);  // owns the client list
  CIO_MCP block{"CIO_MCP@cioMCP"};
  CSPMCP mcp{&block, kMcpPanelName, 1, 0};
  YRDA_EVENT press{};
  press.x = 100;
  press.y = 50;
  host.output.mouseX = 100;
  host.output.mouseY = 50;
  host.currentEvent = &press;
  EXPECT_TRUE(mcp.OnHotspotDown("AltKnobDelta_Inc"));
  host.currentEvent = nullptr;
  const struct {
    double held;    // s since the press
    int32_t count;  // detents turned, the press's one included
  } marks[] = {
      {0.4, 1},    // before the delay: the press alone
      {1.0, 3},    // 5 a second
      {1.5, 6},    //
      {2.5, 16},   // 10 a second
      {3.5, 36},   // 20 a second
      {4.5, 76},   // 40 a second
      {5.5, 116},  // and no faster
  };
  double held = 0;
  for (const auto& m : marks) {
    for (; held < m.held - 1e-6; held += 0.1) ASSERT_EQ(mcp.Run(XEQ_RUN, 0.1), 1);
    EXPECT_NEAR(+block.altitudeCount, m.count, 1) << m.held << " s";
  }
  // Released: no more turns.
  mcp.OnHotspotUp("AltKnobDelta_Inc");
  const int32_t released = +block.altitudeCount;
  for (int i = 0; i < 10; ++i) ASSERT_EQ(mcp.Run(XEQ_RUN, 0.1), 1);
  EXPECT_EQ(+block.altitudeCount, released);

  // The other half repeats the other way; moved two counts up it follows
  // the pointer only, however long it is held.
  host.currentEvent = &press;
  EXPECT_TRUE(mcp.OnHotspotDown("AltKnobDelta_Dec"));
  host.currentEvent = nullptr;
  host.output.mouseY = 50 - 2 * kMcpDragPixelsPerCount;
  for (int i = 0; i < 30; ++i) ASSERT_EQ(mcp.Run(XEQ_RUN, 0.1), 1);
  EXPECT_EQ(+block.altitudeCount, released - 1 + 2);
  mcp.OnHotspotUp("AltKnobDelta_Dec");
  host.output.mouseY = 50;
  host.currentEvent = &press;
  EXPECT_TRUE(mcp.OnHotspotDown("VSKnobDelta_DN"));
  host.currentEvent = nullptr;
  for (int i = 0; i < 15; ++i) ASSERT_EQ(mcp.Run(XEQ_RUN, 0.1), 1);
  EXPECT_NEAR(+block.vsCount, -1 - 5, 1);
}

// With the A/T ARM switch not free it stays in ARM while the mouse or the
// thrust computer holds it; a free switch stays wherever it was put.
TEST_F(McpHotspots, TheATArmSwitchStaysInArmWhileHeld) {
  ASSERT_EQ(mcp.Run(XEQ_INITIALIZE, 0.1), 1);
  // Not held: ARM while the mouse is down, OFF in the frame of the release.
  EXPECT_TRUE(mcp.OnHotspotDown("AT_Arm_Sw_Arm"));
  ASSERT_EQ(mcp.Run(XEQ_RUN, 0.1), 1);
  EXPECT_EQ(+block.atArmSwitch, 1);
  EXPECT_TRUE(mcp.OnHotspotUp("AT_Arm_Sw_Arm"));
  ASSERT_EQ(mcp.Run(XEQ_RUN, 0.1), 1);
  EXPECT_EQ(+block.atArmSwitch, 0);

  // A quick click: the thrust computer's hold arrives in the frame of the
  // release, and keeps the switch; it drops in the frame the hold ends.
  EXPECT_TRUE(mcp.OnHotspotDown("AT_Arm_Sw_Arm"));
  ASSERT_EQ(mcp.Run(XEQ_RUN, 0.1), 1);
  EXPECT_TRUE(mcp.OnHotspotUp("AT_Arm_Sw_Arm"));
  block.atArmHold = 1;  // the model ran between the release and this step
  ASSERT_EQ(mcp.Run(XEQ_RUN, 0.1), 1);
  EXPECT_EQ(+block.atArmSwitch, 1);
  ASSERT_EQ(mcp.Run(XEQ_RUN, 0.1), 1);
  EXPECT_EQ(+block.atArmSwitch, 1);
  block.atArmHold = 0;
  ASSERT_EQ(mcp.Run(XEQ_RUN, 0.1), 1);
  EXPECT_EQ(+block.atArmSwitch, 0);

  // Free: released without a hold it stays in ARM, also after a hold ends.
  block.atArmFree = 1;
  EXPECT_TRUE(mcp.OnHotspotDown("AT_Arm_Sw_Arm"));
  EXPECT_TRUE(mcp.OnHotspotUp("AT_Arm_Sw_Arm"));
  ASSERT_EQ(mcp.Run(XEQ_RUN, 0.1), 1);
  EXPECT_EQ(+block.atArmSwitch, 1);
  block.atArmHold = 1;
  ASSERT_EQ(mcp.Run(XEQ_RUN, 0.1), 1);
  block.atArmHold = 0;
  ASSERT_EQ(mcp.Run(XEQ_RUN, 0.1), 1);
  EXPECT_EQ(+block.atArmSwitch, 1);
  EXPECT_TRUE(mcp.OnHotspotDown("AT_Arm_Sw_Off"));
  EXPECT_EQ(+block.atArmSwitch, 0);
}

}  // namespace
