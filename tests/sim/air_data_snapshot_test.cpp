// The pitot-static systems and air-data computers in snapshots: record sizes
// and a round trip in flight.
#include <gtest/gtest.h>

#include <string>

#include "air_data_fixture.h"
#include "snap/snap_file.h"
#include "snap/snap_transfer.h"
#include "snapshot_records.h"
#include "support/temp_dir.h"

namespace {

// Copies the block's raw bytes, padding included, so one string comparison covers every field and
// the copy stays unchanged while later frames rewrite the block.
template <class T>
std::string Bytes(const T& block) {
  return std::string(reinterpret_cast<const char*>(&block), sizeof block);
}

class AirDataSnapshotTest : public AirDataTest {
 protected:
  void SetUp() override {
    AirDataTest::SetUp();
    SNAPsetScratchFolder(dir.Str().c_str());
  }
  TempDir dir{"adcsnap"};
};

TEST_F(AirDataSnapshotTest, ARestoreBringsBackTheBlocksAndTheMemoryOfTheComputers) {
  FlyAt(12000, 280);
  ecp.baroSetting = 29.50f;
  ASSERT_EQ(harness.Initialise(), 1);
  ASSERT_EQ(harness.RunFrames(3), 1);
  // Climbing 50 ft in one 0.1 s frame, a rate of 30,000 ft/min, makes the saved state depend on
  // the frame before.
  FlyAt(12050, 280);
  ASSERT_EQ(harness.RunFrames(1), 1);
  const std::string adc1Block = Bytes(adc1->output), adc2Block = Bytes(adc2->output);
  const std::string pitotBlock = Bytes(right->output);
  // These two values live in the computer outside its output block, so the byte comparison cannot
  // cover them.
  const float previous = adc1->previousPressureAltitude;
  const double tat = adc1->indicatedTotalTemperature;
  ASSERT_EQ(SNAPsaveFile("air.snp", dir.Str().c_str()), 0);

  const auto sizes = RecordSizes((dir / "air.snp").string());
  EXPECT_EQ(sizes.at("CSNVPITOT"), 168u);
  EXPECT_EQ(sizes.at("CSNVADC"), 583u);

  FlyAt(30000, 450);
  ios->itemCount = 1;
  ios->itemTable[0].state = 1;
  ASSERT_EQ(harness.RunFrames(5), 1);
  // Without a changed block, the comparisons after the load would pass even if nothing were
  // restored.
  ASSERT_NE(Bytes(adc1->output), adc1Block);

  // No frame runs between the load and the checks, because a step would recompute the outputs.
  ASSERT_EQ(SNAPloadFile("air.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(Bytes(adc1->output), adc1Block);
  EXPECT_EQ(Bytes(adc2->output), adc2Block);
  EXPECT_EQ(Bytes(right->output), pitotBlock);
  EXPECT_EQ(adc1->previousPressureAltitude, previous);
  EXPECT_EQ(adc1->indicatedTotalTemperature, tat);
}

}  // namespace
