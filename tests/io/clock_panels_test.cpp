// The clock and MIC/CHR panels: the pushbuttons' bytes, the digit bitmaps
// the clock draws (nothing for a value that is not a digit), the
// chronograph's start, stop and reset, and the blocks in snapshots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "io/cspclock.h"
#include "snap/snap_file.h"
#include "support/executive_harness.h"
#include "support/temp_dir.h"
#include "windows/cyrd/cyrdcont.h"

namespace {

// Exercises the clock panels and the chronograph through the block bytes they share. Hotspot
// events pass through the two panels into ClockBlock and MicChrBlock; the chronograph tests bypass
// the panels, set the button bytes themselves and call Step by hand, so no executive frame runs
// here. The chronograph acts when a button byte goes from 0 to 1, so one step must see the release
// before the same button is pressed again. Row renders a digit row as text, a blank as a space,
// for comparison with a literal.
std::string Row(const uint8_t* d) {
  std::string s;
  for (int i = 0; i < kClockDigits; ++i)
    s.push_back(d[i] == kClockBlank ? ' ' : static_cast<char>('0' + d[i]));
  return s;
}

// The values 11, 200 and 255 lie past the ten entries, so the lookup has to check the range before
// it indexes the table.
TEST(ClockDigits, OnlyDigitValuesHaveABitmap) {
  const char* const table[10] = {"n0", "n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8", ""};
  EXPECT_STREQ(ClockDigitBitmap(table, 0), "n0");
  EXPECT_STREQ(ClockDigitBitmap(table, 3), "n3");
  // A digit whose bitmap the panel lacks, the blank value and values past
  // the table show nothing.
  for (uint8_t v : {uint8_t{9}, kClockBlank, uint8_t{11}, uint8_t{200}, uint8_t{255}})
    EXPECT_EQ(ClockDigitBitmap(table, v), nullptr) << +v;
}

class ClockTest : public ::testing::Test {
 protected:
  TempDir dir{"clock"};
  ExecutiveHarness harness;
  CYRDCONT clients;
  ClockBlock block{"ClockBlock@test"};
  MicChrBlock mic{"MicChrBlock@test"};
  // The panels take pointers to the blocks, so the blocks are declared before them and outlive
  // them.
  CSPCLOCK clock{&block, "CLOCK", XEQ_RATE_EVERY_FRAME, 0};
  CSPMICCHR micChr{&mic, "MICCHR", XEQ_RATE_EVERY_FRAME, 0};
};

TEST_F(ClockTest, PushbuttonsSetTheirBytesWhileHeld) {
  const struct {
    const char* hotspot;
    const uint8_t* byte;
  } buttons[] = {{"CHRSw", &block.chrSwitch},
                 {"etpushbutton", &block.etButton},
                 {"TimeDatePushbutton", &block.timeDateButton},
                 {"RESETpushbutton", &block.resetButton},
                 {"SETpushbutton", &block.setButton},
                 {"PLUSpushbutton", &block.plusButton},
                 {"MINUSpushbutton", &block.minusButton}};
  for (const auto& b : buttons) {
    EXPECT_TRUE(clock.OnHotspotDown(b.hotspot));
    EXPECT_EQ(*b.byte, 1) << b.hotspot;
    EXPECT_TRUE(clock.OnHotspotUp(b.hotspot));
    EXPECT_EQ(*b.byte, 0) << b.hotspot;
  }
  // A panel returns false for a hotspot that belongs to the other one; CHRSw gets the same answer
  // from the MIC/CHR panel below.
  EXPECT_FALSE(clock.OnHotspotDown("MICpushbutton"));
  EXPECT_TRUE(micChr.OnHotspotDown("MICpushbutton"));
  EXPECT_TRUE(micChr.OnHotspotDown("CHRpushbutton"));
  EXPECT_EQ(mic.micButton, 1);
  EXPECT_EQ(mic.chrButton, 1);
  EXPECT_TRUE(micChr.OnHotspotUp("MICpushbutton"));
  EXPECT_EQ(mic.micButton, 0);
  EXPECT_FALSE(micChr.OnHotspotDown("CHRSw"));
}

TEST_F(ClockTest, TheChronographStartsStopsAndResets) {
  ClockChronograph chr;
  const double noon = 12 * 3600.0 + 34 * 60.0;
  auto frames = [&](int n, double dt = 0.5) {
    for (int i = 0; i < n; ++i) chr.Step(block, dt, noon);
  };
  auto press = [&](uint8_t ClockFields::*button) {
    block.*button = 1;
    frames(1);
    block.*button = 0;
  };
  frames(1);
  EXPECT_EQ(Row(block.upperDigits), "    ");
  EXPECT_EQ(Row(block.lowerDigits), "1234");
  press(&ClockFields::chrSwitch);
  frames(150);  // 75.5 s with the press
  // 75.5 s is 1 min 15.5 s: the digits drop the half second, the sweep value keeps it.
  EXPECT_EQ(Row(block.upperDigits), "0115");
  EXPECT_EQ(block.run, 1);
  EXPECT_DOUBLE_EQ(+block.sweep, 15.5);
  // RESET while it runs does nothing; CHR stops it, holding the time.
  press(&ClockFields::resetButton);
  press(&ClockFields::chrSwitch);
  frames(10);
  // The RESET press brought the time to 76 s. Had CHR not stopped it, the ten frames would have
  // added 5 s and shown 0121.
  EXPECT_EQ(Row(block.upperDigits), "0116");
  EXPECT_EQ(block.run, 0);
  EXPECT_EQ(block.hold, 1);
  // Held buttons count once.
  block.chrSwitch = 1;
  // Four counted presses would end in hold again, so a run flag of 1 proves that a single one was
  // taken.
  frames(4);
  block.chrSwitch = 0;
  frames(1);
  EXPECT_EQ(block.run, 1);
  press(&ClockFields::chrSwitch);
  press(&ClockFields::resetButton);
  EXPECT_EQ(Row(block.upperDigits), "    ");
  EXPECT_EQ(block.hold, 0);
  // Past an hour it shows hours and minutes.
  press(&ClockFields::chrSwitch);
  // One long step of 7500 s is 2 h 5 min, and the half second of the press does not show.
  frames(1, 2 * 3600.0 + 5 * 60.0);
  EXPECT_EQ(Row(block.upperDigits), "0205");
}

TEST_F(ClockTest, ASnapshotBringsBackTheClockBlocks) {
  SNAPsetScratchFolder(dir.Str().c_str());
  ClockChronograph chr;
  block.chrSwitch = 1;
  chr.Step(block, 1.0, 3600.0);
  block.chrSwitch = 0;
  chr.Step(block, 42.0, 3600.0);
  mic.micButton = 1;
  const ClockFields saved = block;
  const MicChrFields savedMic = mic;
  ASSERT_EQ(SNAPsaveFile("clock.snp", dir.Str().c_str()), 0);
  // Moves the block away from the saved state, so that a load that restored nothing would fail the
  // comparison.
  chr.Step(block, 100.0, 7200.0);
  mic.micButton = 0;
  ASSERT_EQ(SNAPloadFile("clock.snp", dir.Str().c_str()), 0);
  SNAPsetScratchFolder(nullptr);
  EXPECT_EQ(std::memcmp(&saved, static_cast<ClockFields*>(&block), sizeof saved), 0);
  EXPECT_EQ(std::memcmp(&savedMic, static_cast<MicChrFields*>(&mic), sizeof savedMic), 0);
}

}  // namespace
