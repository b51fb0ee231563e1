#pragma once
// The EFIS control panel's block, model and on-screen panel under a test
// executive, with a test-owned instructor block for the failure item.
#include <gtest/gtest.h>

#include <memory>

#include "blocks/ios/cios_output.h"
#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "io/cio_ecp.h"
#include "io/cshwecp.h"
#include "io/cspecp.h"
#include "support/executive_harness.h"
#include "windows/cyrd/cyrdcont.h"

class EcpTest : public ::testing::Test {
 protected:
  void SetUp() override { harness.SetSlot<kSlotCIOS>(ios.get()); }
  void TearDown() override { OptionsDat = ConfigFile("options.dat"); }

  int32_t AddItem(const char* name) {
    const int32_t n = ios->itemCount++;
    ios->itemTable[n].number = n;
    TextCopy(ios->itemTable[n].name, name);
    return n;
  }
  void Frame(int n = 1) { ASSERT_EQ(harness.RunFrames(n), 1); }
  // Initialise, then run until the self-test has ended.
  void PowerUp() {
    ASSERT_EQ(harness.Initialise(), 1);
    Frame(static_cast<int>(kEcpSelfTestSeconds / ExecutiveHarness::kFrame) + 2);
    ASSERT_EQ(+model.output.statusA, 3);
  }
  // A press in one frame, the release before the next.
  void Press(const char* hotspot) {
    ASSERT_TRUE(panel.OnHotspotDown(hotspot));
    Frame();
    ASSERT_TRUE(panel.OnHotspotUp(hotspot));
    Frame();
  }
  void Click(const char* hotspot, int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(panel.OnHotspotDown(hotspot));
    Frame();
  }
  const CSHWECPOutput& Out() const { return model.output; }

  ExecutiveHarness harness;
  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
  CYRDCONT clients;  // the client list's owner, as the panel host has it
  CIO_ECP block{"CIO_ECP@cioECP_L"};
  CSHWECP model{&block, "CSHWECP@cSHWECP_L", CSHWECPreadInputs, XEQ_RATE_EVERY_FRAME, 0};
  CSPECP panel{&block, kEcpPanelName, XEQ_RATE_EVERY_FRAME, 0};
};
