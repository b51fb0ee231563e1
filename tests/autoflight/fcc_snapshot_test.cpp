// The flight-control computers in snapshots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../sim/snapshot_records.h"
#include "autoflight/fcc_constants.h"
#include "fcc_fixture.h"
#include "snap/snap_file.h"
#include "snap/snap_transfer.h"
#include "support/temp_dir.h"

namespace {

class FccSnapshot : public FccTest {
 protected:
  void SetUp() override {
    FccTest::SetUp();
    SNAPsetScratchFolder(dir.Str().c_str());
  }
  template <class T>
  static std::string Bytes(const T& v) {
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
  }
  TempDir dir{"fccsnap"};
};

TEST_F(FccSnapshot, ARestoreBringsBackEveryModeRecordAndTheBlockBitForBit) {
  FlightDirectors(true, true);
  Start();
  fcc1->modes.approachMode = {1, 0, 0, 1, 0, 0, 0, 12.5};
  fcc1->modes.spareE.value = -3.25;
  fcc2->modes.vorMode = {0, 1, 1, 1, 0, 1, 0, 7.0};
  Press(&CSHWMCPOutput::cmdButtonA);
  Press(&CSHWMCPOutput::cmdButtonB);
  ASSERT_EQ(Frames(2), 1);
  const std::string modes1 = Bytes(fcc1->modes), modes2 = Bytes(fcc2->modes);
  const std::string block1(reinterpret_cast<const char*>(&A()), kFccOutputRecordBytes);
  const std::string block2(reinterpret_cast<const char*>(&B()), kFccOutputRecordBytes);
  const double stopwatch = fcc1->stopwatch;
  ASSERT_EQ(SNAPsaveFile("fcc.snp", dir.Str().c_str()), 0);

  fcc1->modes = FccModes{};
  fcc2->modes.vorMode.value = 99.0;
  Press(&CSHWMCPOutput::cmdButtonA);
  ASSERT_EQ(Frames(30), 1);
  ASSERT_EQ(SNAPloadFile("fcc.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(Bytes(fcc1->modes), modes1);
  EXPECT_EQ(Bytes(fcc2->modes), modes2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&A()), kFccOutputRecordBytes), block1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&B()), kFccOutputRecordBytes), block2);
  EXPECT_EQ(fcc1->stopwatch, stopwatch);
}

TEST_F(FccSnapshot, EachComputersRecordHasItsFixedSize) {
  Start();
  ASSERT_EQ(SNAPsaveFile("sizes.snp", dir.Str().c_str()), 0);
  const auto sizes = RecordSizes((dir / "sizes.snp").string());
  EXPECT_EQ(sizes.at("CSAPFCC"), 2626u);
}

}  // namespace
