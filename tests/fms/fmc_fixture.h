#pragma once
// An FMC module under a test executive: test-owned instructor, environment
// and database blocks, a CDU page list of 66 plain pages, a fixed PC time.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "blocks/sim/csenv_output.h"
#include "cdu_fixture.h"
#include "exec/fixed_text.h"
#include "exec/shell_settings.h"
#include "fms/csfmfmc.h"
#include "fms/fmc_input_sources.h"
#include "ndb/cndb.h"
#include "ndb/loader.h"
#include "support/executive_harness.h"
#include "support/message_capture.h"
#include "support/source_paths.h"

inline std::tm g_pcTime{};

class FmcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> names;
    for (int i = 0; i < 66; ++i) {
      names.push_back("P" + std::to_string(i));
      folder.AddPage(names.back(), "version 1.3\nrows 14\ncolumns 24\n");
    }
    folder.AddList(ListSource(2, names));
    TextCopy(UserPaths.display, folder.Path().c_str());
    TextCopy(UserPaths.cduFile, "list.gcl");
    g_pcTime = std::tm{};
    g_pcTime.tm_year = 124;
    g_pcTime.tm_mon = 1;
    g_pcTime.tm_mday = 28;
    g_pcTime.tm_hour = 23;
    g_pcTime.tm_min = 59;
    g_pcTime.tm_sec = 30;
    FmcSetLocalTimeSource([](std::tm* t) { *t = g_pcTime; });
    ASSERT_EQ(NDBload(SampleNdbFolder()), 1);
    harness.SetSlot<kSlotCIOS>(ios.get());
    harness.SetSlot<kSlotCSENV>(&env);
    harness.SetSlot<kSlotCNDB>(&ndb);
    env.onGround = 1;
    fmc = std::make_unique<CSFMFMC>();
    harness.SetSlot<kSlotCSFMFMC>(&fmc->output);
  }
  void TearDown() override {
    fmc.reset();
    FmcSetLocalTimeSource(nullptr);
    NDBload(nullptr);
  }

  // Adds a named item to the instructor block; its number.
  int32_t AddItem(const char* name) {
    const int32_t n = ios->itemCount++;
    ios->itemTable[n].number = n;
    TextCopy(ios->itemTable[n].name, name);
    return n;
  }
  void SetItem(int32_t n, int32_t state) { ios->itemTable[n].state = state; }

  // Runs the initialise pass and enough frames to power up.
  void StartUp() {
    ASSERT_EQ(harness.Initialise(), 1);
    ASSERT_EQ(harness.RunFrames(static_cast<int>(kFmcPowerUpTime * 10) + 1), 1);
    ASSERT_TRUE(fmc->isRunning);
  }
  int Page(int cdu = 0) { return fmc->Engine(cdu).currentPage; }
  // The running flag as the FMC's readers see it in its slot.
  int32_t PublishedRunning() const { return ModuleData<kSlotCSFMFMC>()->fmcRunning; }
  size_t UsedLegs() const { return kFplPoolLegs - fmc->planManager.FreeLegCount(); }

  MessageCapture messages;
  CduFolder folder;
  ExecutiveHarness harness;
  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
  CSENVOutput env{};
  CNDB::Output ndb{};
  std::unique_ptr<CSFMFMC> fmc;
};
