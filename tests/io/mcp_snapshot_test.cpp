// The mode control panel's block and model in snapshots: a round trip of
// both, and the block's record in the file's own order.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "mcp_fixture.h"
#include "snap/snap_file.h"
#include "snap/snap_test_files.h"
#include "support/temp_dir.h"

namespace {

template <class T>
void Put(std::string& s, const T& v) {
  s.append(reinterpret_cast<const char*>(&v), sizeof v);
}

class McpSnapshotTest : public McpModelTest {
 protected:
  void SetUp() override {
    McpModelTest::SetUp();
    SNAPsetScratchFolder(dir.Str().c_str());
  }
  void TearDown() override {
    SNAPsetScratchFolder(nullptr);
    McpModelTest::TearDown();
  }

  // Everything both objects save.
  std::string State() const {
    std::string s;
    Put(s, static_cast<const CioMcpFields&>(block));
    Put(s, model.output);
    const CSHWMCP& m = model;
    Put(s, m.selectedMach), Put(s, m.courseL), Put(s, m.selectedIas), Put(s, m.machCeiling);
    Put(s, m.selectedHeading), Put(s, m.selectedAltitude), Put(s, m.courseR), Put(s, m.selectedVs);
    for (uint8_t b :
         {m.courseLBlank, m.iasBlank, m.machBlank,  m.headingBlank,     m.altitudeBlank,    m.courseRBlank,
          m.vsBlank,      m.machMode, m.bankLimit,  m.fdLeftSwitch,     m.fdRightSwitch,    m.atArmSwitch,
          m.atArmHold,    m.n1Lamp,   m.speedLamp,  m.lnavLamp,         m.vnavLamp,         m.lvlChgLamp,
          m.hdgSelLamp,   m.vsLamp,   m.altHldLamp, m.vorLocLamp,       m.appLamp,          m.cmdALamp,
          m.cmdBLamp,     m.cwsALamp, m.cwsBLamp,   m.fdLeftMasterLamp, m.fdRightMasterLamp})
      Put(s, b);
    Put(s, m.lampWord), Put(s, m.vsSign), Put(s, m.switchEvents), Put(s, m.knobEvents);
    Put(s, m.speedCount), Put(s, m.headingCount), Put(s, m.vsCount), Put(s, m.spareReal);
    Put(s, m.altitudeCount), Put(s, m.courseLCount), Put(s, m.courseRCount), Put(s, m.spareInteger);
    Put(s, m.publishedSwitchEvents), Put(s, m.speedWindowKind);
    return s;
  }

  TempDir dir{"mcpsnap"};
};

TEST_F(McpSnapshotTest, ARestoreBringsBackTheBlockTheModelAndItsPublishedBlock) {
  ASSERT_EQ(harness.Initialise(), 1);
  fcc1.vsWindowOpen = 1;
  fcc1.mcpLamps = kLampVs | kLampCmdA;
  Targets(280, 24000, 123, -1500);
  model.courseL = 87;
  block.courseRCount = 12;
  block.vsButton = 1;
  block.bank[2] = 1;
  block.fdRightSwitch = 1;
  Frame();
  // Inputs waiting for the next frame are saved too.
  block.speedCount = 3;
  block.altHldButton = 1;
  const std::string saved = State();
  ASSERT_EQ(SNAPsaveFile("mcp.snp", dir.Str().c_str()), 0);

  Targets(100, 0);
  fcc1.mcpLamps = 0;
  fcc1.vsWindowOpen = 0;
  model.courseL = 1;
  block.bank[2] = 0;
  block.fdRightSwitch = 0;
  Frame();
  Frame();
  ASSERT_NE(State(), saved);
  ASSERT_EQ(SNAPloadFile("mcp.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(State(), saved);
  EXPECT_EQ(+model.output.selectedAltitude, 24000);
  EXPECT_EQ(Vs(), "11500");
}

// The block's record written out in the file's order, field by field: each
// value must land in its own field.
TEST_F(McpSnapshotTest, TheBlocksRecordIsReadInTheFilesOrder) {
  std::string r;
  auto byte = [&r](int v) { r.push_back(static_cast<char>(v)); };
  auto i32 = [&r](int32_t v) { Put(r, v); };
  // Inputs: disengage bar, A/T ARM, ALT HLD, ALT INTV, APP, five banks, C/O,
  // CMD A B, CWS A B, HDG SEL, LNAV, F/D L, LVL CHG, N1, F/D R, SPD INTV,
  // SPEED, VNAV, V/S, VOR LOC.
  for (int v : {1, 1, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0}) byte(v);
  // Counts: altitude, heading, course L, course R, speed, V/S.
  for (int32_t v : {-3, 4, 5, -6, 7, -8}) i32(v);
  // A/T ARM hold, A/T ARM lamp, ALT INTV fitted, ALT HLD lamp, APP lamp, CMD
  // lamps A B, CWS covered A, B, CWS lamps A B, A/T ARM free, HDG SEL lamp,
  // LNAV lamp, F/D L master, LVL CHG lamp, Mach shown, N1 lamp, F/D R
  // master, SPD INTV fitted, SPEED lamp, VNAV lamp, V/S lamp, VOR LOC lamp.
  for (int v : {1, 0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0}) byte(v);
  Put(r, 2.5f);
  i32(100);
  r += "35000"
       "270"
       "123"
       "045"
       " 780"
       "11200";

  SnapFileBuilder file;
  file.Magic("XXXX_VER008").Header().Participants({{"CIO_MCP", "cioMCP", r}}).Globals(200, "", 0);
  std::ofstream(dir / "block.snp", std::ios::binary) << file.bytes;
  ASSERT_EQ(SNAPloadFile("block.snp", dir.Str().c_str()), 0);

  const CIO_MCP& b = block;
  EXPECT_EQ(+b.disengageBar, 1);
  EXPECT_EQ(+b.atArmSwitch, 1);
  EXPECT_EQ(+b.altHldButton, 1);
  EXPECT_EQ(+b.altIntvButton, 0);
  EXPECT_EQ(+b.appButton, 1);
  EXPECT_EQ(+b.bank[2], 1);
  EXPECT_EQ(+b.bank[0] + b.bank[1] + b.bank[3] + b.bank[4], 0);
  EXPECT_EQ(+b.changeoverButton, 1);
  EXPECT_EQ(+b.cmdButton[0], 0);
  EXPECT_EQ(+b.cmdButton[1], 1);
  EXPECT_EQ(+b.cwsButton[0], 1);
  EXPECT_EQ(+b.cwsButton[1], 0);
  EXPECT_EQ(+b.hdgSelButton, 1);
  EXPECT_EQ(+b.lnavButton, 0);
  EXPECT_EQ(+b.fdLeftSwitch, 1);
  EXPECT_EQ(+b.lvlChgButton, 0);
  EXPECT_EQ(+b.n1Button, 1);
  EXPECT_EQ(+b.fdRightSwitch, 0);
  EXPECT_EQ(+b.spdIntvButton, 1);
  EXPECT_EQ(+b.speedButton, 1);
  EXPECT_EQ(+b.vnavButton, 0);
  EXPECT_EQ(+b.vsButton, 1);
  EXPECT_EQ(+b.vorLocButton, 0);
  EXPECT_EQ(+b.altitudeCount, -3);
  EXPECT_EQ(+b.headingCount, 4);
  EXPECT_EQ(+b.courseLCount, 5);
  EXPECT_EQ(+b.courseRCount, -6);
  EXPECT_EQ(+b.speedCount, 7);
  EXPECT_EQ(+b.vsCount, -8);
  EXPECT_EQ(+b.atArmHold, 1);
  EXPECT_EQ(+b.atArmLamp, 0);
  EXPECT_EQ(+b.altIntvFitted, 1);
  EXPECT_EQ(+b.altHldLamp, 1);
  EXPECT_EQ(+b.appLamp, 0);
  EXPECT_EQ(+b.cmdLamp[0], 0);
  EXPECT_EQ(+b.cmdLamp[1], 1);
  EXPECT_EQ(+b.cwsCovered[0], 1);
  EXPECT_EQ(+b.cwsCovered[1], 0);
  EXPECT_EQ(+b.cwsLamp[0], 1);
  EXPECT_EQ(+b.cwsLamp[1], 0);
  EXPECT_EQ(+b.atArmFree, 1);
  EXPECT_EQ(+b.hdgSelLamp, 0);
  EXPECT_EQ(+b.lnavLamp, 0);
  EXPECT_EQ(+b.fdLeftMasterLamp, 1);
  EXPECT_EQ(+b.lvlChgLamp, 1);
  EXPECT_EQ(+b.machShown, 0);
  EXPECT_EQ(+b.n1Lamp, 1);
  EXPECT_EQ(+b.fdRightMasterLamp, 0);
  EXPECT_EQ(+b.spdIntvFitted, 1);
  EXPECT_EQ(+b.speedLamp, 1);
  EXPECT_EQ(+b.vnavLamp, 0);
  EXPECT_EQ(+b.vsLamp, 1);
  EXPECT_EQ(+b.vorLocLamp, 0);
  EXPECT_EQ(+b.spareReal, 2.5f);
  EXPECT_EQ(+b.spareInteger, 100);
  EXPECT_EQ(Altitude(), "35000");
  EXPECT_EQ(Heading(), "270");
  EXPECT_EQ(CourseL(), "123");
  EXPECT_EQ(CourseR(), "045");
  EXPECT_EQ(Speed(), " 780");
  EXPECT_EQ(Vs(), "11200");
}

}  // namespace
