// The display-unit models: power-up selection, the failure item, the
// tooltip request, and the snapshot record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "blocks/ios/cios_output.h"
#include "exec/config_file.h"
#include "exec/fixed_text.h"
#include "io/cio_du.h"
#include "io/cshwdu.h"
#include "snap/snap_transfer.h"
#include "support/executive_harness.h"

namespace {

// Runs two display-unit models side by side under one test executive, each with its own block and
// input reader, and checks what they publish after whole frames. Inputs come from the shared I/O
// system block in its slot and from the global options; results are read from each model's output
// and from its block. Options and failure items are put in place before Initialise, switches and
// item states are changed between frames. The snapshot test calls Snap directly on a memory image
// instead of going through a file.
class DuModelTest : public ::testing::Test {
 protected:
  void SetUp() override { harness.SetSlot<kSlotCIOS>(ios.get()); }
  // OptionsDat is global, so text parsed by one test would otherwise reach the next.
  void TearDown() override { OptionsDat = ConfigFile("options.dat"); }
  int32_t AddItem(const char* name) {
    const int32_t n = ios->itemCount++;
    ios->itemTable[n].number = n;
    TextCopy(ios->itemTable[n].name, name);
    return n;
  }
  // A failed ASSERT leaves this helper, not the test that called it.
  void Frame() { ASSERT_EQ(harness.RunFrames(1), 1); }

  ExecutiveHarness harness;
  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
  CIO_DU blockCO{"CIO_DU@cioDUCO"}, blockCI{"CIO_DU@cioDUCI"};
  CSHWDU co{&blockCO, "CSHWDU@cSHWDUCO", CSHWDUreadInputsCO, XEQ_RATE_EVERY_FRAME, 0};
  CSHWDU ci{&blockCI, "CSHWDU@cSHWDUCI", CSHWDUreadInputsCI, XEQ_RATE_EVERY_FRAME, 0};
};

TEST_F(DuModelTest, TheFirstFramePublishesPowerUpThenEachUnitsCode) {
  ASSERT_EQ(harness.Initialise(), 1);
  Frame();
  EXPECT_EQ(+co.output.selection, -1);
  EXPECT_EQ(+ci.output.selection, -1);
  EXPECT_EQ(+co.output.channel.configured, 1);
  EXPECT_DOUBLE_EQ(co.output.channel.Level(), kDuLevel / kDuLevelScale);
  Frame();
  EXPECT_EQ(+co.output.selection, 1);
  EXPECT_EQ(+ci.output.selection, 2);
  // Source numbers map to the codes 1 to 6; 0 and the unlisted 99 both give 0.
  const std::vector<std::pair<int16_t, int32_t>> codes = {{17, 1}, {25, 2}, {24, 3}, {12, 4},
                                                          {5, 5},  {20, 6}, {0, 0},  {99, 0}};
  for (const auto& [source, code] : codes) EXPECT_EQ(CSHWDU::SelectionOf(source), code) << source;
}

TEST_F(DuModelTest, TheFailureItemFailsItsUnitInTheSameFrame) {
  const int32_t item = AddItem(kDuUnits[1].failureItem);
  ASSERT_EQ(harness.Initialise(), 1);
  Frame();
  EXPECT_EQ(+ci.output.channel.failed, 0);
  ios->itemTable[item].state = 1;
  Frame();
  EXPECT_EQ(+ci.output.channel.failed, 1);
  EXPECT_EQ(+co.output.channel.failed, 0);
  ios->itemTable[item].state = 0;
  Frame();
  EXPECT_EQ(+ci.output.channel.failed, 0);
}

TEST_F(DuModelTest, TheTooltipRequestAndTextReachTheBlock) {
  OptionsDat.Parse("[DU_CO]\nTOOLTIP=Captain outboard\n");
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_STREQ(blockCO.tooltipText, "Captain outboard");
  // The section names one unit, so the other keeps the default text.
  EXPECT_STREQ(blockCI.tooltipText, kDuDefaultTooltip);
  Frame();
  EXPECT_EQ(+blockCO.tooltipFlag, 0);
  ios->displayUnitSwitch = 1;
  Frame();
  EXPECT_EQ(+blockCO.tooltipFlag, 1);
  EXPECT_EQ(+blockCI.tooltipFlag, 1);
}

TEST_F(DuModelTest, ARoundTripBringsBackTheSelectionSourceAndLastByte) {
  ASSERT_EQ(harness.Initialise(), 1);
  Frame();
  // The second frame gets past the power-up value -1, so the record holds selection 1 and source
  // 17.
  Frame();
  co.output.monochromeRequest = 5;
  // SnapVersion is global and decides the layout of the record, so it is put back at the end.
  const int16_t version = SnapVersion;
  SnapVersion = 8;
  std::vector<uint8_t> image;
  ASSERT_TRUE(SNAPsaveToMemory([&] { co.Snap(); }, &image));
  co.output.monochromeRequest = 9;
  co.selection = 0;
  co.source = 0;
  ASSERT_TRUE(SNAPrestoreFromMemory(image, [&] { co.Snap(); }));
  EXPECT_EQ(+co.output.monochromeRequest, 5);
  EXPECT_EQ(+co.selection, 1);
  EXPECT_EQ(+co.source, 17);

  // A version 7 file has no last byte: the record starts at the spare flag,
  // and the last byte stays as it was.
  image.erase(image.begin());
  // Here 9 must survive, where the version 8 restore above brought back 5.
  co.output.monochromeRequest = 9;
  co.selection = 0;
  co.source = 0;
  ASSERT_TRUE(SNAPrestoreFromMemory(image, [&] {
    SnapVersion = 7;  // the memory file reads as the writer's version otherwise
    co.Snap();
  }));
  EXPECT_EQ(+co.output.monochromeRequest, 9);
  EXPECT_EQ(+co.selection, 1);
  EXPECT_EQ(+co.source, 17);

  SnapVersion = version;
}

}  // namespace
