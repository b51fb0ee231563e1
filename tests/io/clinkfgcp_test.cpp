// The two-board mode control panel link against pseudo-terminal boards that
// speak the boards' command and report lines: opening, lamps and windows for
// a known block, reports into the block, silent, garbled, stalled and
// vanishing boards.
#include "io/clinkfgcp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "exec/config_file.h"
#include "fgcp_peers.h"
#include "io/cshwmcp.h"
#include "io/cspmcp.h"
#include "platform/byte_port.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"
#include "windows/cyrd/cyrdcont.h"

namespace {

using Strings = std::vector<std::string>;

const Strings kOpenL = {
    "echo off\n",          "ver 3\n",           "w string 22    \n", "w string 19      \n",
    "w string 13      \n", "w string 10    \n", "d 0 1\n",           "d 30 1\n"};
const Strings kOpenR = {"echo off\n", "ver 3\n", "w string 22    \n", "w string 13     \n",
                        "w 15 0\n",   "d 0 1\n", "d 30 1\n"};

// An executive with the panel's block, its model (before the link, as in the
// program) and the link, its ports named in a user data file of the test.
struct McpLinkRig {
  explicit McpLinkRig(bool left = true, bool right = true) {
    std::string ports;
    if (left) ports += "HWR_FGCPL = " + (dir / "mcp-l").string() + "\n";
    if (right) ports += "HWR_FGCPR = " + (dir / "mcp-r").string() + "\n";
    dir.Write("options.dat", "[OPTION FILES]\nUSER_DATA = hw.cfg\n");
    dir.Write("hw.cfg", "[HARDWARE]\n" + ports);
    OptionsDat = ConfigFile("options.dat");
    OptionsDat.Load(dir.Str().c_str());
    if (left) l = std::make_unique<BoardPeer>(dir / "mcp-l");
    if (right) r = std::make_unique<BoardPeer>(dir / "mcp-r");
    model = std::make_unique<CSHWMCP>(&cio, "CSHWMCP@cSHWMCP", CSHWMCPreadInputs, 1, 0);
    screen = std::make_unique<CSPMCP>(&cio, kMcpPanelName, 1, 0);
    link = std::make_unique<CLINKFGCP>(&cio, "FGCP", CLINKFGCPreadOptions, 1, 0);
  }
  ~McpLinkRig() {
    link.reset();
    screen.reset();
    model.reset();
    OptionsDat = ConfigFile("options.dat");
  }
  void Frame() { ASSERT_EQ(exec.RunFrames(1), 1); }
  // Lets the lines the boards sent arrive.
  static void Pass() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

  QtCoreScope qt;
  MessageCapture capture;
  TempDir dir{"fgcp"};
  ExecutiveHarness exec;
  CYRDCONT clients;  // the panel host's client list, for the on-screen panel
  CIO_MCP cio{"CIO_MCP@cioMCP"};
  std::unique_ptr<BoardPeer> l, r;
  std::unique_ptr<CSHWMCP> model;
  std::unique_ptr<CSPMCP> screen;
  std::unique_ptr<CLINKFGCP> link;
};

TEST(McpLink, BoardsOpenWithTheirSetUpAndCloseBlanked) {
  McpLinkRig rig;
  ASSERT_EQ(rig.exec.Initialise(), 1);
  ASSERT_TRUE(rig.link->boards[CLINKFGCP::kLeft].open);
  ASSERT_TRUE(rig.link->boards[CLINKFGCP::kRight].open);
  EXPECT_EQ(rig.l->Take(), kOpenL);
  EXPECT_EQ(rig.r->Take(), kOpenR);

  ASSERT_EQ(rig.exec.Terminate(), 1);
  EXPECT_EQ(rig.l->Take(), (Strings{"w 0 0\n", "w 30 0\n", "w string 22    \n", "w string 19      \n",
                                    "w string 13      \n", "w string 10    \n"}));
  EXPECT_EQ(rig.r->Take(),
            (Strings{"w 0 0\n", "w 30 0\n", "w string 22    \n", "w string 13     \n", "w 15 0\n"}));
  EXPECT_FALSE(rig.link->boards[CLINKFGCP::kLeft].open);
  EXPECT_TRUE(rig.capture.Messages().empty());
}

// The lamps and windows of a known block, byte for byte; then only what
// changes, a window at most once in its hold-off.
TEST(McpLink, LampsAndWindowsGoOutAsCommandLines) {
  McpLinkRig rig;
  ASSERT_EQ(rig.exec.Initialise(), 1);
  rig.l->Take();
  rig.r->Take();
  // The link runs after the model: what it sends is the block as the
  // frame's model left it. The test writes the model's part itself.
  rig.model.reset();
  CIO_MCP& m = rig.cio;
  m.altHldLamp = m.cmdLamp[0] = m.fdRightMasterLamp = 1;
  m.n1Lamp = m.hdgSelLamp = m.appLamp = 1;
  m.atArmHold = m.atArmLamp = m.fdLeftMasterLamp = 1;
  m.vsLamp = 2;  // not 1: dark
  std::memcpy(m.courseRWindow, "005", 3);
  std::memcpy(m.headingWindow, "045", 3);
  std::memcpy(m.altitudeWindow, " 5000", 5);
  std::memcpy(m.vsWindow, "E1200", 5);
  std::memcpy(m.courseLWindow, "270", 3);
  std::memcpy(m.speedWindow, " 250", 4);
  rig.Frame();
  EXPECT_EQ(rig.l->Take(), (Strings{"w 0 45\n", "w string 10 005\n", "w string 22 045\n",
                                    "w STRING 19  5000\n", "w string 13 E1200\n"}));
  EXPECT_EQ(rig.r->Take(), (Strings{"w 0 91\n", "w 30 1030\n", "w string 22 270\n", "w STRING 13  250\n"}));

  // Nothing changed: nothing sent.
  rig.Frame();
  EXPECT_EQ(rig.l->Take(), Strings{});

  // Mach: the window and the point; a blank course; V/S of the other sign.
  auto frames = [&rig](int n, BoardPeer& board) {
    Strings all;
    for (int i = 0; i < n; ++i) {
      rig.Frame();
      const Strings lines = board.Take(20);
      all.insert(all.end(), lines.begin(), lines.end());
    }
    return all;
  };
  frames(4, *rig.l);  // the hold-offs of the first sends run down
  std::memcpy(m.speedWindow, " 780", 4);
  m.machShown = 1;
  std::memcpy(m.courseRWindow, "   ", 3);
  std::memcpy(m.vsWindow, "11200", 5);
  rig.Frame();
  EXPECT_EQ(rig.r->Take(), (Strings{"w STRING 13  780\n", "w 15 1\n"}));
  EXPECT_EQ(rig.l->Take(), (Strings{"w STRING 10    \n", "w string 13 11200\n"}));
  // Shown again within its hold-off: it waits for it.
  std::memcpy(m.courseRWindow, "005", 3);
  EXPECT_EQ(frames(3, *rig.l), (Strings{"w string 10 005\n"}));

  // An altitude that changes every frame goes out every sixth frame.
  std::vector<int> sentAt;
  for (int f = 0; f < 13; ++f) {
    char text[16];
    std::snprintf(text, sizeof text, "%5d", 10000 + 100 * f);
    std::memcpy(m.altitudeWindow, text, 5);
    rig.Frame();
    if (!rig.l->Take(20).empty()) sentAt.push_back(f);
  }
  EXPECT_EQ(sentAt, (std::vector<int>{0, 6, 12}));
}

// A press of HDG SEL on the R board is the same press as on the screen; a
// button held on the board is pressed until the board lets it go.
TEST(McpLink, AReportLineBecomesTheSameBlockChangeAsTheScreensPress) {
  McpLinkRig rig;
  ASSERT_EQ(rig.exec.Initialise(), 1);
  ASSERT_TRUE(rig.screen->OnHotspotDown("Hdg_Sel_Sw"));
  rig.Frame();
  const CSHWMCPOutput fromScreen = rig.model->output;
  ASSERT_TRUE(rig.screen->OnHotspotUp("Hdg_Sel_Sw"));
  rig.Frame();
  EXPECT_EQ(+rig.model->output.hdgSelButton, 0);

  rig.r->Send("00 0004\r\n");
  rig.Pass();
  rig.Frame();  // the link takes the report
  rig.Frame();  // the model sees it
  EXPECT_EQ(+rig.model->output.hdgSelButton, +fromScreen.hdgSelButton);
  EXPECT_EQ(+rig.model->output.switchEvents, +fromScreen.switchEvents);
  rig.Frame();
  EXPECT_EQ(+rig.model->output.hdgSelButton, 1) << "still held on the board";
  rig.r->Send("00 0000\r\n");
  rig.Pass();
  rig.Frame();
  rig.Frame();
  EXPECT_EQ(+rig.model->output.hdgSelButton, 0);
}

TEST(McpLink, SwitchesAndEncodersReportIntoTheBlock) {
  McpLinkRig rig;
  ASSERT_EQ(rig.exec.Initialise(), 1);
  // Bank 15 and A/T ARM; the L board's F/D right and the bar up.
  rig.r->Send("30 0050\r\n06 0064\r\n07 0010\r\n");
  rig.l->Send("00 0808\r\n08 FFFE\r\n");
  rig.Pass();
  rig.Frame();
  const CIO_MCP& m = rig.cio;
  EXPECT_EQ(+m.bank[1], 1);
  EXPECT_EQ(+m.bank[4], 0);
  EXPECT_EQ(+m.atArmSwitch, 1);
  EXPECT_EQ(+m.fdRightSwitch, 1);
  EXPECT_EQ(+m.disengageBar, 0);
  // The first report of an encoder adds nothing.
  EXPECT_EQ(+m.headingCount, 0);
  EXPECT_EQ(+m.altitudeCount, 0);
  // Then its step: heading 100 to 110, speed 16 to 13, altitude past 0.
  rig.r->Send("06 006E\r\n07 000D\r\n");
  rig.l->Send("08 0001\r\n00 0008\r\n");
  rig.Pass();
  rig.Frame();
  EXPECT_EQ(+m.headingCount, 10);
  EXPECT_EQ(+m.speedCount, -3);
  EXPECT_EQ(+m.altitudeCount, 3);
  EXPECT_EQ(+m.disengageBar, 1) << "the bar's bit clear: the bar is down";
  rig.Frame();
  EXPECT_EQ(+rig.model->output.selectedBankLimit, 15);
}

// A board that says nothing leaves the screen's switches alone; lines of
// garbage and over-long lines change nothing and hurt nothing.
TEST(McpLink, SilentAndGarbledBoardsLeaveTheScreensSwitches) {
  McpLinkRig rig;
  ASSERT_EQ(rig.exec.Initialise(), 1);
  ASSERT_TRUE(rig.screen->OnHotspotDown("LeftFDOn"));
  ASSERT_TRUE(rig.screen->OnHotspotDown("Bank_Angle20"));
  for (int i = 0; i < 3; ++i) rig.Frame();
  EXPECT_EQ(+rig.cio.fdLeftSwitch, 1);
  EXPECT_EQ(+rig.cio.disengageBar, 0);
  EXPECT_EQ(+rig.model->output.selectedBankLimit, 20);

  rig.r->Send(std::string(500, '#') + "\r\n\x01\x02zz 9\r\n" + std::string(300, '7') + "\n");
  rig.l->Send("\xff\xfe\r\n99 FFFF\r\n");
  rig.Pass();
  for (int i = 0; i < 15; ++i) rig.Frame();
  EXPECT_EQ(+rig.cio.fdLeftSwitch, 1);
  EXPECT_EQ(+rig.cio.bank[2], 1);
  EXPECT_EQ(+rig.model->output.selectedBankLimit, 20);
  // A good line after them is read.
  rig.r->Send("00 0010\r\n");
  rig.Pass();
  rig.Frame();
  EXPECT_EQ(+rig.cio.fdLeftSwitch, 1);
  rig.r->Send("00 0000\r\n");
  rig.Pass();
  rig.Frame();
  EXPECT_EQ(+rig.cio.fdLeftSwitch, 0) << "the board's switch overrides the screen's";
  EXPECT_TRUE(rig.capture.Messages().empty());
}

// A burst of garbage is taken as fast as it comes, a bounded time a frame:
// the report after it counts within a few seconds of frames at 10 Hz (a
// read bounded by a byte count would take over a thousand frames). The
// bound leaves room for a loaded machine whose writer is slow.
TEST(McpLink, AReportAfterABurstIsReadWithinSeconds) {
  McpLinkRig rig;
  ASSERT_EQ(rig.exec.Initialise(), 1);
  ASSERT_TRUE(rig.screen->OnHotspotDown("LeftFDOn"));
  rig.Frame();
  ASSERT_EQ(+rig.cio.fdLeftSwitch, 1);
  std::string burst;
  while (burst.size() < 100000) burst += "## garbage that is no report ##\r\n";
  burst += "00 0000\r\n";
  std::thread writer([&] { rig.r->SendWithin(burst, 3000); });
  int frames = 0;
  while (rig.cio.fdLeftSwitch != 0 && frames < 100) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    rig.Frame();
    ++frames;
  }
  writer.join();
  EXPECT_EQ(+rig.cio.fdLeftSwitch, 0) << "after " << frames << " frames";
  EXPECT_TRUE(rig.link->boards[CLINKFGCP::kRight].open);
  EXPECT_TRUE(rig.capture.Messages().empty());
}

TEST(McpLink, WithOnlyTheLBoardNamedTheLBoardWorks) {
  McpLinkRig rig(true, false);
  ASSERT_EQ(rig.exec.Initialise(), 1);
  EXPECT_FALSE(rig.link->boards[CLINKFGCP::kRight].open);
  EXPECT_EQ(rig.l->Take(), kOpenL);
  rig.model.reset();
  rig.cio.vsLamp = 1;
  rig.Frame();
  EXPECT_EQ(rig.l->Take(), (Strings{"w 0 2\n"}));
  EXPECT_TRUE(rig.capture.Messages().empty());
}

// Unplugged: one message, frames that wait for nothing, and the board set up
// again a step a frame once it is back under its name.
TEST(McpLink, ABoardThatVanishesIsToldOnceAndComesBackWhenPluggedIn) {
  McpLinkRig rig;
  ASSERT_EQ(rig.exec.Initialise(), 1);
  rig.l->Take();
  rig.l->Vanish();
  rig.Frame();
  EXPECT_FALSE(rig.link->boards[CLINKFGCP::kLeft].open);
  ASSERT_EQ(rig.capture.Messages().size(), 1u);
  EXPECT_EQ(rig.capture.Messages()[0].caption, kFgcpCaption);
  EXPECT_NE(rig.capture.Messages()[0].text.find(rig.l->Name()), std::string::npos)
      << rig.capture.Messages()[0].text;
  EXPECT_NE(rig.capture.Messages()[0].text.find("L board"), std::string::npos);
  // Gone for a while: tried once a second, in silence.
  for (int i = 0; i < 25; ++i) rig.Frame();
  EXPECT_EQ(rig.capture.Messages().size(), 1u);
  EXPECT_TRUE(rig.link->boards[CLINKFGCP::kRight].open);

  rig.l->Return();
  int frames = 0;
  while (!rig.link->boards[CLINKFGCP::kLeft].open && frames < 2 * kFgcpReopenFrames) {
    rig.Frame();
    ++frames;
  }
  ASSERT_TRUE(rig.link->boards[CLINKFGCP::kLeft].open);
  Strings setUp;
  for (int i = 0; i < 6; ++i) {
    rig.Frame();
    const Strings lines = rig.l->Take(20);
    setUp.insert(setUp.end(), lines.begin(), lines.end());
  }
  ASSERT_GE(setUp.size(), kOpenL.size());
  EXPECT_EQ(Strings(setUp.begin(), setUp.begin() + static_cast<long>(kOpenL.size())), kOpenL);
  EXPECT_EQ(rig.capture.Messages().size(), 1u);
}

// Not plugged in at start-up: told once on the screen, with why in a
// builder's words, and taken up (set up as at start) once it is plugged in.
// A setting that names no port is told and never tried.
TEST(McpLink, ABoardNotThereAtStartIsToldWhyAndTakenUpWhenPluggedIn) {
  McpLinkRig rig;
  rig.l->Vanish();
  ASSERT_EQ(rig.exec.Initialise(), 1);
  EXPECT_FALSE(rig.link->boards[CLINKFGCP::kLeft].open);
  EXPECT_TRUE(rig.link->boards[CLINKFGCP::kRight].open);
  ASSERT_EQ(rig.capture.Messages().size(), 1u);
  const std::string text = rig.capture.Messages()[0].text;
  EXPECT_EQ(rig.capture.Messages()[0].caption, kFgcpCaption);
  EXPECT_EQ(text.rfind("The mode control panel's L board at " + rig.l->Name() +
                           " could not be opened: " + kPortWordsNotFound,
                       0),
            0u)
      << text;
  for (int i = 0; i < 25; ++i) rig.Frame();
  EXPECT_EQ(rig.capture.Messages().size(), 1u) << "tried in silence";

  rig.l->Return();
  int frames = 0;
  while (!rig.link->boards[CLINKFGCP::kLeft].open && frames < 2 * kFgcpReopenFrames) {
    rig.Frame();
    ++frames;
  }
  ASSERT_TRUE(rig.link->boards[CLINKFGCP::kLeft].open);
  Strings setUp;
  for (int i = 0; i < 6; ++i) {
    rig.Frame();
    const Strings lines = rig.l->Take(20);
    setUp.insert(setUp.end(), lines.begin(), lines.end());
  }
  ASSERT_GE(setUp.size(), kOpenL.size());
  EXPECT_EQ(Strings(setUp.begin(), setUp.begin() + static_cast<long>(kOpenL.size())), kOpenL);
  EXPECT_EQ(rig.capture.Messages().size(), 1u);
}

TEST(McpLink, ASettingThatNamesNoPortIsToldAndNeverTried) {
  McpLinkRig rig(false, false);
  rig.dir.Write("hw.cfg", "[HARDWARE]\nHWR_FGCPL = ttyUSB0\n");
  ASSERT_EQ(rig.exec.Initialise(), 1);
  ASSERT_EQ(rig.capture.Messages().size(), 1u);
  EXPECT_NE(rig.capture.Messages()[0].text.find("set to ttyUSB0, which is no serial port"), std::string::npos)
      << rig.capture.Messages()[0].text;
  for (int i = 0; i < 25; ++i) rig.Frame();
  EXPECT_EQ(rig.capture.Messages().size(), 1u);
}

// Lines that are no report go to standard error with their count and the
// first of them, at most every few seconds; the first report says which
// board answered on which port.
TEST(McpLink, LinesThatAreNoReportAreLoggedSparingly) {
  McpLinkRig rig;
  ASSERT_EQ(rig.exec.Initialise(), 1);
  testing::internal::CaptureStderr();
  rig.r->Send("00 0010\r\n");
  for (int i = 0; i < 40; ++i) rig.r->Send("00 10\n");  // too short: no report
  rig.Pass();
  for (int i = 0; i < 5; ++i) {
    rig.Frame();
    rig.r->Send("junk\r\n");
    rig.Pass();
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("the R board answers at " + rig.r->Name()), std::string::npos) << err;
  EXPECT_EQ(err.find("the L board answers"), std::string::npos) << "the L board sent nothing";
  size_t logs = 0;
  for (size_t at = err.find("that are no report"); at != std::string::npos;
       at = err.find("that are no report", at + 1))
    ++logs;
  EXPECT_EQ(logs, 1u) << err;
  EXPECT_NE(err.find("the first \"00 10\""), std::string::npos) << err;
  EXPECT_TRUE(rig.capture.Messages().empty());
}

// A board that takes no more lines: the write waits its bound, the board is
// closed with one message and the frames go on without waiting.
TEST(McpLink, AStalledBoardIsClosedAfterABoundedWait) {
  McpLinkRig rig;
  ASSERT_EQ(rig.exec.Initialise(), 1);
  rig.l->Take();
  rig.l->Stall();
  rig.model.reset();
  rig.cio.altHldLamp = 1;
  const auto start = std::chrono::steady_clock::now();
  rig.Frame();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(rig.link->boards[CLINKFGCP::kLeft].open);
  // Bounded by the write wait (a generous margin for loaded machines).
  EXPECT_LT(waited, std::chrono::milliseconds(kFgcpWriteWaitMs * 20));
  ASSERT_EQ(rig.capture.Messages().size(), 1u);
  EXPECT_EQ(rig.capture.Messages()[0].caption, kFgcpCaption);
  for (int i = 0; i < 3; ++i) rig.Frame();
  EXPECT_EQ(rig.capture.Messages().size(), 1u);
  ASSERT_EQ(rig.exec.Terminate(), 1);
}

}  // namespace
