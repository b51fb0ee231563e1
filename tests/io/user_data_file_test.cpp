// The user data file that every hardware link reads its ports from.
#include "io/user_data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "exec/config_file.h"
#include "io/cio_cdu.h"
#include "io/cio_mcp.h"
#include "io/clinkcdu.h"
#include "io/clinkfgcp.h"
#include "io/clinkfgcpdec.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The three links read their settings at start-up, as the program has them.
void ReadEveryLink() {
  ExecutiveHarness exec;
  CIO_CDU cdu{"CIO_CDU@cioCDU_L"};
  CIO_MCP mcp{"CIO_MCP@cioMCP"};
  CLINKCDU cduLink(&cdu, "CDU_L", CLINKCDUreadOptions, 1, 0);
  CLINKFGCP mcpLink(&mcp, "FGCP", CLINKFGCPreadOptions, 1, 0);
  CLINKFGCPDEC decLink(&mcp, "FGCPDEC", CLINKFGCPDECreadOptions, 1, 0);
  XEQStartupFlag = 1;
  CLINKCDUreadOptions();
  CLINKFGCPreadOptions();
  CLINKFGCPDECreadOptions();
  XEQStartupFlag = 0;
  // No port is taken from a file that was refused.
  EXPECT_EQ(std::string(cduLink.port).find_first_not_of(' '), std::string::npos) << cduLink.port;
  EXPECT_EQ(std::string(mcpLink.boards[0].port).find_first_not_of(' '), std::string::npos);
  EXPECT_STREQ(decLink.board.port, "");
}

// A user data file that is named but cannot be taken is told once, naming it
// and why, however many links read it; links stay off. Not there at all, or
// not named, is silent.
TEST(UserDataFile, ARefusedFileIsToldOnceWithItsNameAndReason) {
  TempDir outside("hw-outside");
  outside.Write("hw.cfg", "[HARDWARE]\nHWR_CDUL = COM1\nHWR_FGCPL = COM2\n");
  const struct {
    const char* name;    // USER_DATA; null: no USER_DATA at all
    const char* shape;   // what stands under that name in the data folder
    const char* reason;  // null: no box
  } cases[] = {
      {nullptr, "none", nullptr},
      {"hw.cfg", "none", nullptr},
      {"hw.cfg", "fifo", "it is not a regular file"},
      {"hw.cfg", "folder", "it is a folder"},
      {"hw.cfg", "empty", "it is empty"},
      {"hw.cfg", "huge", "it is too large"},
      {"hw.cfg", "garbage", "it has no [HARDWARE] section"},
      {"hw.cfg", "link", "it lies outside the data folder"},
      {"../hw.cfg", "none", "it lies outside the data folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name ? c.name : "(none)") + " " + c.shape);
    TempDir root("hw");
    const fs::path data = root / "data";
    fs::create_directories(data);
    // "../hw.cfg" finds a good file beside the data folder.
    root.Write("hw.cfg", "[HARDWARE]\nHWR_CDUL = COM1\nHWR_FGCPL = COM2\n");
    const fs::path file = data / "hw.cfg";
    const std::string shape = c.shape;
    if (shape == "fifo") {
      ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    }
    if (shape == "folder") fs::create_directories(file);
    if (shape == "empty") root.Write("data/hw.cfg", "");
    if (shape == "huge") root.Write("data/hw.cfg", "[HARDWARE]\n" + std::string(kConfigMaxFileBytes, ';'));
    if (shape == "garbage")
      root.Write("data/hw.cfg", std::string("\x7f"
                                            "ELF\x02\x01\x01\0\0\0",
                                            10));
    if (shape == "link") fs::create_symlink(outside / "hw.cfg", file);
    root.Write("data/options.dat", c.name ? std::string("[OPTION FILES]\nUSER_DATA = ") + c.name + "\n" : "");
    OptionsDat = ConfigFile("options.dat");
    OptionsDat.Load(data.c_str());

    MessageCapture capture;
    ReadEveryLink();
    if (!c.reason) {
      EXPECT_TRUE(capture.Messages().empty());
    } else {
      ASSERT_EQ(capture.Messages().size(), 1u);
      const std::string expected = "The user data file " + (data / c.name).string() +
                                   " (USER_DATA of options.dat) is not read: " + c.reason +
                                   ". Every hardware link stays off.";
      EXPECT_EQ(capture.Messages()[0].text, expected);
      EXPECT_EQ(capture.Messages()[0].caption, kUserDataCaption);
    }
  }
  OptionsDat = ConfigFile("options.dat");
}

}  // namespace
