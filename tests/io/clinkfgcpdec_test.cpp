// The single-board mode control panel link against a pseudo-terminal board
// that speaks its "w dec" and "w bit" command set: opening, displays, lamps,
// reports and encoders into the block, a board that vanishes, and closing.
#include "io/clinkfgcpdec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "exec/config_file.h"
#include "fgcp_peers.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"

namespace {

using Strings = std::vector<std::string>;

struct DecRig {
  DecRig() {
    dir.Write("options.dat", "[OPTION FILES]\nUSER_DATA = hw.cfg\n");
    dir.Write("hw.cfg", "[HARDWARE]\nHWR_FGCPL = " + (dir / "mcp").string() + "\n");
    OptionsDat = ConfigFile("options.dat");
    OptionsDat.Load(dir.Str().c_str());
    board = std::make_unique<BoardPeer>(dir / "mcp");
    Blank();
    link = std::make_unique<CLINKFGCPDEC>(&cio, kFgcpDecName, CLINKFGCPDECreadOptions, 1, 0);
  }
  ~DecRig() {
    link.reset();
    OptionsDat = ConfigFile("options.dat");
  }
  // Every window blank, as the model leaves them before its first step.
  void Blank() {
    for (char* w : {cio.courseLWindow, cio.courseRWindow, cio.headingWindow}) std::memset(w, ' ', 3);
    std::memset(cio.speedWindow, ' ', 4);
    std::memset(cio.altitudeWindow, ' ', 5);
    std::memset(cio.vsWindow, ' ', 5);
  }
  void Frame() { ASSERT_EQ(exec.RunFrames(1), 1); }
  static void Pass() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

  QtCoreScope qt;
  MessageCapture capture;
  TempDir dir{"fgcpdec"};
  ExecutiveHarness exec;
  CIO_MCP cio{"CIO_MCP@cioMCP"};
  std::unique_ptr<BoardPeer> board;
  std::unique_ptr<CLINKFGCPDEC> link;
};

// Every display blank, the lamps dark: the set-up of the board, then the
// closing.
const Strings kOpen = {"w bit 1 8 1\n",  "w bit 1 7 1\n", "w bit 1 6 1\n",  "w bit 1 5 1\n", "w bit 1 4 1\n",
                       "w bit 1 3 1\n",  "w 0 0\n",       "w bit 1 0 0\n",  "w bit 1 1 0\n", "w bit 1 2 0\n",
                       "w bit 1 11 0\n", "w 10 0\n",      "w bit 1 12 1\n", "w bit 1 4 1\n", "w bit 1 15 1\n",
                       "ver\n",          "d 0 2\n"};

TEST(McpDecLink, TheBoardOpensWithItsSetUpAndClosesWithItsBlanks) {
  DecRig rig;
  ASSERT_EQ(rig.exec.Initialise(), 1);
  ASSERT_TRUE(rig.link->board.open);
  EXPECT_EQ(rig.board->Take(), kOpen);
  ASSERT_EQ(rig.exec.Terminate(), 1);
  EXPECT_EQ(rig.board->Take(), (Strings{"w bit 1 0 0\n", "w bit 1 1 0\n", "w bit 1 2 0\n", "w bit 1 3 1\n",
                                        "w bit 1 4 1\n", "w bit 1 5 1\n", "w bit 1 6 1\n", "w bit 1 7 1\n",
                                        "w bit 1 8 1\n", "w 0 0\n", "w 10 0\n"}));
  EXPECT_FALSE(rig.link->board.open);
  EXPECT_TRUE(rig.capture.Messages().empty());
}

TEST(McpDecLink, DisplaysGoOutAsNumbersWithTheirBits) {
  DecRig rig;
  ASSERT_EQ(rig.exec.Initialise(), 1);
  rig.board->Take();
  CIO_MCP& m = rig.cio;
  // Mach 0.78: display 8 gets 78 with bit 13 set; altitude 500 with two
  // leading blanks; V/S down 800; a lamp of each kind.
  std::memcpy(m.speedWindow, " 780", 4);
  m.machShown = 1;
  std::memcpy(m.altitudeWindow, "  500", 5);
  std::memcpy(m.vsWindow, "1 800", 5);
  m.hdgSelLamp = 1;
  m.cmdLamp[1] = 1;
  m.fdLeftMasterLamp = 1;
  rig.Frame();
  EXPECT_EQ(
      rig.board->Take(),
      (Strings{"w 0 80\n",       "w bit 1 0 0\n",   "w bit 1 1 1\n",   "w bit 1 2 0\n", "w bit 1 11 1\n",
               "w 10 8\n",       "w bit 1 8 1\n",   "w bit 1 13 1\n",  "w bit 1 7 0\n", "w dec 8 78\n",
               "w bit 1 6 1\n",  "w bit 1 5 0\n",   "w dec 5 500\n",   "w dec 6 0\n",   "w bit 10 8 1\n",
               "w bit 10 9 1\n", "w bit 10 10 0\n", "w bit 10 11 0\n", "w bit 1 4 0\n", "w dec 4 -800\n",
               "w bit 1 3 1\n"}));
  // The altitude's blank places show in the group-10 word; IAS 250 clears bit 13.
  std::memcpy(m.speedWindow, " 250", 4);
  m.machShown = 0;
  rig.Frame();
  const Strings second = rig.board->Take();
  EXPECT_EQ(Strings(second.begin(), second.begin() + 6),
            (Strings{"w bit 1 0 0\n", "w bit 1 1 1\n", "w bit 1 2 0\n", "w bit 1 11 0\n", "w 10 308\n",
                     "w bit 1 8 1\n"}));
  EXPECT_NE(std::find(second.begin(), second.end(), "w dec 8 250\n"), second.end());
  EXPECT_NE(std::find(second.begin(), second.end(), "w bit 1 13 0\n"), second.end());
}

TEST(McpDecLink, ReportsAndEncodersReachTheBlock) {
  DecRig rig;
  ASSERT_EQ(rig.exec.Initialise(), 1);
  // Address 0: bank 25 and the bar up, CMD A; address 1: F/D left, A/T ARM;
  // the speed encoder's first report.
  rig.board->Send("00 0811\r\n01 0280\r\n06 000A\r\n");
  rig.Pass();
  rig.Frame();
  const CIO_MCP& m = rig.cio;
  EXPECT_EQ(+m.bank[3], 1);
  EXPECT_EQ(+m.disengageBar, 0);
  EXPECT_EQ(+m.cmdButton[0], 1);
  EXPECT_EQ(+m.fdLeftSwitch, 1);
  EXPECT_EQ(+m.fdRightSwitch, 0);
  EXPECT_EQ(+m.atArmSwitch, 1);
  EXPECT_EQ(+m.speedCount, 0) << "the first report only sets the memory";
  // A decrease counts its detents; course L wraps past 0.
  rig.board->Send("06 0005\r\n07 0003\r\n07 FFFE\r\n");
  rig.Pass();
  rig.Frame();
  EXPECT_EQ(+m.speedCount, -5);
  EXPECT_EQ(+m.courseLCount, -5);
}

TEST(McpDecLink, ABoardThatVanishesIsToldOnceAndComesBack) {
  DecRig rig;
  ASSERT_EQ(rig.exec.Initialise(), 1);
  rig.board->Take();
  rig.board->Vanish();
  rig.Frame();
  EXPECT_FALSE(rig.link->board.open);
  ASSERT_EQ(rig.capture.Messages().size(), 1u);
  EXPECT_EQ(rig.capture.Messages()[0].caption, kFgcpCaption);
  rig.board->Return();
  for (int i = 0; i < kFgcpReopenFrames + 1 && !rig.link->board.open; ++i) rig.Frame();
  ASSERT_TRUE(rig.link->board.open);
  rig.Frame();
  EXPECT_EQ(rig.board->Take(), kOpen);
  EXPECT_EQ(rig.capture.Messages().size(), 1u);
}

}  // namespace
