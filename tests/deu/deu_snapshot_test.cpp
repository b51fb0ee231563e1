// The unit in snapshots: its record round-trips bit for bit, has the size of
// the file version, and older files leave what they lack in place.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "deu_fixture.h"
#include "snap/snap_transfer.h"

int DEUoutputBlockSnapSize();

namespace {

// Saves and restores the unit in memory. SnapVersion is shared by the whole program and decides
// the record layout, so TearDown puts back the value found when the fixture was built; otherwise a
// version set here would leak into later tests.
class DeuSnapshot : public DeuTest {
 protected:
  void TearDown() override {
    SnapVersion = savedVersion;
    DeuTest::TearDown();
  }
  // Writes in the layout of the current SnapVersion, so a caller sets that first. A failed save
  // marks the test as failed but still returns whatever image there is.
  std::vector<uint8_t> Save() {
    std::vector<uint8_t> image;
    EXPECT_TRUE(SNAPsaveToMemory([this] { unit->Snap(); }, &image));
    return image;
  }
  bool Restore(const std::vector<uint8_t>& image, int16_t version) {
    // The version is set inside the callback, right before Snap reads the record. It stays set
    // afterwards, so a later Save uses the same layout.
    return SNAPrestoreFromMemory(image, [this, version] {
      SnapVersion = version;
      unit->Snap();
    });
  }
  int16_t savedVersion = SnapVersion;
};

TEST_F(DeuSnapshot, ASaveRestoresTheFrameStateTheCodesAndThePublishedBlockBitForBit) {
  Start();
  flap.handle = 15;
  fmc->pageValueOut = 150.0f;
  SetItem(0, true);
  Frames(3);
  // Values such as 12.5 and 4.25 are exact in binary, so the checks after the restore can use
  // plain equality.
  unit->phase = 12.5;
  unit->shared.takeoffTimer = 4.25;
  unit->engine1Record.bytes[10] = 0x5A;
  unit->engineState.pageLatch = 1;
  unit->engineState.prevAlert[5] = 1;
  unit->engineState.prevN1SetSelector = 3;
  const CSEIDEUOutput block = unit->output;
  const DeuSharedData shared = unit->shared;
  const int16_t side = unit->sourceSide;
  SnapVersion = SnapWriterVersion();
  const std::vector<uint8_t> image = Save();
  // The size of a record in the writer's version. Adding a member to Snap or dropping one changes
  // it, and with it the files already written in that version.
  EXPECT_EQ(image.size(), 2367u);

  // Overwrites the state with other values, so that a member the restore misses stays visibly
  // wrong instead of passing by chance.
  unit->output = CSEIDEUOutput{};
  unit->phase = 0.0;
  unit->shared = DeuSharedData{};
  unit->engine1Record.bytes[10] = 0;
  unit->formatCode[0] = 9;
  unit->engineState = DeuEngineState{};
  unit->pfdTimers[1].Init(1.0f, 1.0f, 0.5f);
  ASSERT_TRUE(Restore(image, SnapWriterVersion()));
  EXPECT_EQ(std::memcmp(&unit->output, &block, sizeof block), 0);
  EXPECT_EQ(unit->phase, 12.5);
  EXPECT_EQ(+unit->shared.takeoffTimer, 4.25);
  EXPECT_EQ(+unit->shared.flapBug1Kind, shared.flapBug1Kind);
  EXPECT_EQ(+unit->shared.speedBugs.flapSpeed[4], shared.speedBugs.flapSpeed[4]);
  EXPECT_EQ(+unit->shared.failCount, 4);
  EXPECT_EQ(unit->sourceSide, side);
  EXPECT_EQ(unit->formatCode[0], 3);
  EXPECT_EQ(unit->engine1Record.bytes[10], 0x5A);
  EXPECT_EQ(unit->engineState.pageLatch, 1);
  EXPECT_EQ(unit->engineState.prevAlert[5], 1);
  EXPECT_EQ(unit->engineState.prevN1SetSelector, 3);
  // Saving again and comparing whole images also covers saved members without a check of their
  // own, such as pfdTimers[1], which was changed before the restore.
  EXPECT_EQ(Save(), image);
}

TEST_F(DeuSnapshot, ThePreparationsStateBetweenFramesComesBack) {
  // What the flight display's, the navigation display's and the map dial's
  // preparation keep from one frame to the next: a restore in the middle of
  // a confirmation, a flash or a heading line goes on where the save was.
  Start();
  Frames(2);
  DeuPfdState pfd;
  pfd.prevAltitude = 12345.5f;
  pfd.prevRadioAlt = 812.25f;
  // The two latch sets differ in their flags and timers, and the single timers below all differ
  // from one another, so members restored in the wrong order are noticed.
  pfd.baroMinimums = {1, 1, 0, 0.75f};
  pfd.radioMinimums = {1, 0, 1, 1.5f};
  pfd.baroMinimumsValue = 1450;
  pfd.radioAltBand = 1;
  pfd.radioAltAcknowledged = 1;
  pfd.radioAltBoxLatch = 1;
  pfd.radioAltBoxTimer = 2.5f;
  pfd.pitchTimer = 0.25f;
  pfd.rollTimer = 0.5f;
  pfd.airspeedTimer = 0.75f;
  pfd.altitudeTimer = 1.25f;
  pfd.statusTimer = 3.5f;
  pfd.pitchModeTimer = 4.5f;
  pfd.rollModeTimer = 5.5f;
  pfd.thrustModeTimer = 6.5f;
  pfd.lastMinimumsType = 2;
  unit->pfdState = pfd;
  // Both states are of type NDPrepState; different values in each show when one is restored into
  // the other.
  unit->ndState.previousRange = 40;
  unit->ndState.lineTimer = 3.25f;
  unit->ndState.lastHeading = 271.5;
  unit->mapDialState.previousRange = 160;
  unit->mapDialState.lineTimer = 7.75f;
  unit->mapDialState.lastHeading = 95.0;
  const NDPrepState nd = unit->ndState, mapDial = unit->mapDialState;
  SnapVersion = SnapWriterVersion();
  const std::vector<uint8_t> image = Save();
  EXPECT_EQ(image.size(), 2367u);

  unit->pfdState = DeuPfdState{};
  unit->ndState = NDPrepState{};
  unit->mapDialState = NDPrepState{};
  ASSERT_TRUE(Restore(image, SnapWriterVersion()));
  const DeuPfdState& got = unit->pfdState;
  // Comparing member by member leaves out any padding between them, which a memcmp of the structs
  // would include.
  const auto latches = [](const DeuMinimumsLatches& l) {
    return std::make_tuple(l.shown, l.alert, l.acknowledged, l.flashTimer);
  };
  EXPECT_EQ(latches(got.baroMinimums), latches(pfd.baroMinimums));
  EXPECT_EQ(latches(got.radioMinimums), latches(pfd.radioMinimums));
  EXPECT_EQ(std::make_tuple(got.prevAltitude, got.prevRadioAlt, got.baroMinimumsValue, got.radioAltBand,
                            got.radioAltAcknowledged, got.radioAltBoxLatch, got.radioAltBoxTimer,
                            got.lastMinimumsType),
            std::make_tuple(pfd.prevAltitude, pfd.prevRadioAlt, pfd.baroMinimumsValue, pfd.radioAltBand,
                            pfd.radioAltAcknowledged, pfd.radioAltBoxLatch, pfd.radioAltBoxTimer,
                            pfd.lastMinimumsType));
  EXPECT_EQ(std::make_tuple(got.pitchTimer, got.rollTimer, got.airspeedTimer, got.altitudeTimer,
                            got.statusTimer, got.pitchModeTimer, got.rollModeTimer, got.thrustModeTimer),
            std::make_tuple(pfd.pitchTimer, pfd.rollTimer, pfd.airspeedTimer, pfd.altitudeTimer,
                            pfd.statusTimer, pfd.pitchModeTimer, pfd.rollModeTimer, pfd.thrustModeTimer));
  // Pairs each restored state with its saved copy, so one set of checks serves both dials.
  for (const auto& [restored, saved] :
       {std::pair{&unit->ndState, &nd}, std::pair{&unit->mapDialState, &mapDial}}) {
    EXPECT_EQ(restored->previousRange, saved->previousRange);
    EXPECT_EQ(restored->lineTimer, saved->lineTimer);
    EXPECT_EQ(restored->lastHeading, saved->lastHeading);
  }
  EXPECT_EQ(Save(), image);
}

TEST_F(DeuSnapshot, ThePublishedBlocksMembersCoverItByteForByteInTheirPlaces) {
  EXPECT_EQ(DEUoutputBlockSnapSize(), static_cast<int>(sizeof(CSEIDEUOutput)));
  // Every byte of the block is saved once: a block of distinct bytes comes back whole.
  Start();
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&unit->output);
  // 7 is odd, so the pattern takes 256 different values before it repeats. Byte 183 gets 183 * 7 +
  // 1 = 1282, kept as 2, and byte 184 gets 9, so neighbouring bytes that are swapped or skipped
  // show up.
  for (size_t i = 0; i < sizeof(CSEIDEUOutput); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  const CSEIDEUOutput block = unit->output;
  std::vector<uint8_t> image;
  SnapVersion = SnapWriterVersion();
  // Saves the block alone, not the whole unit, so that image offsets count from the start of the
  // block's own record.
  ASSERT_TRUE(SNAPsaveToMemory([this] { unit->output.Snap(); }, &image));
  ASSERT_EQ(image.size(), sizeof(CSEIDEUOutput));
  std::memset(&unit->output, 0, sizeof block);
  ASSERT_TRUE(SNAPrestoreFromMemory(image, [this] { unit->output.Snap(); }));
  EXPECT_EQ(std::memcmp(&unit->output, &block, sizeof block), 0);
  // The record opens with the published flag at 197 and ends with the block's 16-bit word at 183.
  EXPECT_EQ(image[0], bytes[197]);
  // The bytes pointer still looks at unit->output, refilled by the restore. A changed member order
  // would still survive a round trip, since saving and restoring change together; these fixed
  // places catch it.
  EXPECT_EQ(image[451], bytes[183]);
  EXPECT_EQ(image[452], bytes[184]);
}

TEST_F(DeuSnapshot, OlderFilesHaveTheirSizesAndLeaveTheTimersTheyLackInPlace) {
  Start();
  Frames(1);
  struct Case {
    int16_t version;
    size_t bytes;
  };
  // The size does not simply grow with the version: version 1 is the largest, 2 and 3 share a
  // size, and so do 4 and 7.
  for (const Case& c : {Case{1, 2973u}, Case{2, 2252u}, Case{3, 2252u}, Case{4, 2286u}, Case{7, 2286u}}) {
    SCOPED_TRACE(c.version);
    std::vector<uint8_t> image;
    ASSERT_TRUE(SNAPsaveToMemory(
        [this, &c] {
          SnapVersion = c.version;
          unit->Snap();
        },
        &image));
    EXPECT_EQ(image.size(), c.bytes);
  }
  // Gives the spare timer values other than zero, so that being left alone differs from being
  // overwritten by the zero image below.
  unit->spareTimers[0].Init(3.0f, 0.0f, 0.1f);
  const CTIMER before = unit->spareTimers[0];
  // 2252 zero bytes make one full version 3 record, so whatever that version holds is restored as
  // zero. The dt of pfdTimers[0] therefore drops to 0, while spareTimers[0], which the version
  // lacks, keeps its values.
  std::vector<uint8_t> image(2252, 0);
  ASSERT_TRUE(Restore(image, 3));
  EXPECT_EQ(unit->spareTimers[0].onStep, before.onStep);
  EXPECT_EQ(unit->spareTimers[0].dt, before.dt);
  EXPECT_EQ(unit->pfdTimers[0].dt, 0.0f);
}

}  // namespace
