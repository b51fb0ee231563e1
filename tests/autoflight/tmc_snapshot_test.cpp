// The thrust-management computer in snapshots.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "snap/snap_transfer.h"
#include "tmc_fixture.h"

namespace {

class TmcSnapshot : public TmcTest {
 protected:
  void TearDown() override { SnapVersion = savedVersion; }
  std::vector<uint8_t> Save() {
    std::vector<uint8_t> image;
    EXPECT_TRUE(SNAPsaveToMemory([this] { tmc->Snap(); }, &image));
    return image;
  }
  bool Restore(const std::vector<uint8_t>& image) {
    return SNAPrestoreFromMemory(image, [this] { tmc->Snap(); });
  }
  int16_t savedVersion = SnapVersion;
};

TEST_F(TmcSnapshot, ASaveRestoresEveryLatchTheLawStateAndTheBlockBitForBit) {
  tmc->in.pitchMode = 6;
  Arm();
  Press(&TmcInputs::n1Press);
  tmc->goAroundBase = 91.5;
  tmc->lawARuns = 2;
  const CSAPTMCOutput block = tmc->output;
  SnapVersion = SnapWriterVersion();
  const std::vector<uint8_t> image = Save();
  EXPECT_EQ(image.size(), 242u);

  tmc->thrustLatch = 0;
  tmc->goAroundBase = 0.0;
  tmc->lawARuns = 0;
  tmc->output = CSAPTMCOutput{};
  tmc->in.panelPower = 0;
  Frames(1);
  ASSERT_TRUE(Restore(image));
  EXPECT_EQ(std::memcmp(&tmc->output, &block, sizeof(CSAPTMCOutput)), 0);
  EXPECT_EQ(tmc->thrustLatch, 1);
  EXPECT_DOUBLE_EQ(tmc->goAroundBase, 91.5);
  EXPECT_EQ(tmc->lawARuns, 2);
  EXPECT_EQ(Save(), image);
}

TEST_F(TmcSnapshot, AnOlderFilePassesOverTheControlElements) {
  Arm();
  tmc->accelLag.Reset(3.5f);
  char lagBefore[sizeof(CLAG)];
  std::memcpy(lagBefore, &tmc->accelLag, sizeof lagBefore);
  // The published block starts after 186 bytes of latches and 164 passed
  // over; the run counter is the record's last four bytes.
  std::vector<uint8_t> image(797, 0);
  image[350] = 1;
  image[793] = 2;
  EXPECT_TRUE(SNAPrestoreFromMemory(image, [this] {
    SnapVersion = 3;  // the memory file reads as the writer's version otherwise
    tmc->Snap();
  }));
  EXPECT_EQ(tmc->output.flag1, 0);
  EXPECT_EQ(tmc->output.n1LimitAlternate, 1);
  EXPECT_EQ(tmc->lawARuns, 2);
  EXPECT_EQ(std::memcmp(lagBefore, &tmc->accelLag, sizeof lagBefore), 0);
}

}  // namespace
