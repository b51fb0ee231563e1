// The thrust-management computer in snapshots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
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
  // Speed mode entered with the given law, then flown on moving inputs so
  // that every filter of the law holds a value of its own.
  void FlyInSpeedMode(bool lawB) {
    tmc->tunables.speedLawB = lawB;
    Arm();
    tmc->in.pitchMode = 3;
    Press(&TmcInputs::speedPress);
    ASSERT_EQ(Out().modeCode, kTmcModeSpeed);
    for (int k = 0; k < 30; ++k) Step(k);
  }
  // One frame on inputs that change with the frame number.
  void Step(int k) {
    TmcInputs& i = tmc->in;
    i.airspeed = 245.0 + 4.0 * std::sin(0.3 * k);
    i.acceleration = std::cos(0.2 * k);
    i.roll = 10.0 * std::sin(0.1 * k);
    i.lever1 = i.lever2 = 30.0 + std::sin(0.15 * k);
    i.n1Engine1 = i.n1Engine2 = 60.0 + std::sin(0.15 * k);
    Frames(1);
  }
  std::vector<double> LeverRates(int from, int count) {
    std::vector<double> rates;
    for (int k = from; k < from + count; ++k) {
      Step(k);
      rates.push_back(Out().leverRateCommand);
    }
    return rates;
  }
  int16_t savedVersion = SnapVersion;
};

// Both speed laws, saved in flight and restored after flying on, command the
// same lever rates frame for frame as they did after the save.
TEST_F(TmcSnapshot, ARestoredSpeedLawCommandsTheSameLeverRatesAgain) {
  for (const bool lawB : {false, true}) {
    SCOPED_TRACE(lawB ? "law B" : "law A");
    SetUp();
    frames = 0;
    FlyInSpeedMode(lawB);
    SnapVersion = SnapWriterVersion();
    const std::vector<uint8_t> image = Save();
    const std::vector<double> first = LeverRates(30, 20);
    ASSERT_TRUE(Restore(image));
    EXPECT_EQ(LeverRates(30, 20), first);
  }
}

TEST_F(TmcSnapshot, ASaveRestoresEveryLatchTheLawStateAndTheBlockBitForBit) {
  tmc->in.pitchMode = 6;
  Arm();
  Press(&TmcInputs::n1Press);
  tmc->goAroundBase = 91.5;
  tmc->lawARuns = 2;
  const CSAPTMCOutput block = tmc->output;
  SnapVersion = SnapWriterVersion();
  const std::vector<uint8_t> image = Save();
  EXPECT_EQ(image.size(), 624u);

  tmc->thrustLatch = 0;
  tmc->goAroundBase = 0.0;
  tmc->lawARuns = 0;
  tmc->accelLag.Reset(7.0f);
  tmc->lawBLeadLag.Reset(3.0f);
  tmc->groundTimer.Set(1);
  tmc->goAroundPulse.pulse.Set(1);
  tmc->disconnectFlasher.Update(1);
  tmc->togaEdge.Update(1);
  tmc->prevGroundSpeed = 12.0;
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

TEST_F(TmcSnapshot, AnOlderFileLeavesTheControlElementsAsTheyAre) {
  Arm();
  tmc->accelLag.Reset(3.5f);
  char lagBefore[sizeof(CLAG)];
  std::memcpy(lagBefore, &tmc->accelLag, sizeof lagBefore);
  // Version 3: the published block starts after 186 bytes of latches and 164
  // passed over; the run counter is the record's last four bytes.
  std::vector<uint8_t> v3(797, 0);
  v3[350] = 1;
  v3[793] = 2;
  // Version 8: the published block starts after 89 bytes, the run counter
  // ends the record.
  std::vector<uint8_t> v8(242, 0);
  v8[89] = 1;
  v8[238] = 2;
  const struct {
    int16_t version;
    const std::vector<uint8_t>& image;
  } cases[] = {{3, v3}, {8, v8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    tmc->output.n1LimitAlternate = 0;
    tmc->lawARuns = 0;
    EXPECT_TRUE(SNAPrestoreFromMemory(c.image, [&] {
      SnapVersion = c.version;  // the memory file reads as the writer's version otherwise
      tmc->Snap();
    }));
    EXPECT_EQ(tmc->output.flag1, 0);
    EXPECT_EQ(tmc->output.n1LimitAlternate, 1);
    EXPECT_EQ(tmc->lawARuns, 2);
    EXPECT_EQ(std::memcmp(lagBefore, &tmc->accelLag, sizeof lagBefore), 0);
  }
}

// A restore takes the elements' state but not their configuration: the
// computer keeps its own time constants, and a value that is no number
// leaves every element as it was.
TEST_F(TmcSnapshot, ARestoreTakesTheElementsStateOnlyAndNoNonNumber) {
  FlyInSpeedMode(true);
  SnapVersion = SnapWriterVersion();
  const std::vector<uint8_t> image = Save();
  const float output = tmc->speedRateLag.output;
  const double speedError = tmc->speedError;
  const float leadLagOutput = tmc->lawBLeadLag.prevOutput;

  tmc->speedRateLag.Init(2.0f, 0.1f);
  tmc->speedRateLag.Reset(-4.0f);
  tmc->lawBLeadLag.Init(0.1f, 1.1f, 0.5f);
  ASSERT_TRUE(Restore(image));
  EXPECT_EQ(tmc->speedRateLag.output, output);
  EXPECT_EQ(tmc->lawBLeadLag.prevOutput, leadLagOutput);
  EXPECT_FLOAT_EQ(tmc->speedRateLag.k, 0.1f / 2.05f);
  EXPECT_FLOAT_EQ(tmc->lawBLeadLag.lead, 1.1f);

  // The first element's output lies 14 bytes into the law state, which
  // follows the 242 bytes of the older record.
  std::vector<uint8_t> damaged = image;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(&damaged[242 + 14], &nan, sizeof nan);
  tmc->speedRateLag.Reset(-4.0f);
  tmc->lawBLeadLag.Reset(5.0f);
  tmc->speedError = 99.0;
  ASSERT_TRUE(Restore(damaged));
  EXPECT_EQ(tmc->speedRateLag.output, -4.0f);
  EXPECT_EQ(tmc->lawBLeadLag.prevOutput, 5.0f);
  EXPECT_EQ(tmc->speedError, speedError);  // the record's own members are read
}

}  // namespace
