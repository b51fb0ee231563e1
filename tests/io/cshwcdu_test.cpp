// The left CDU's panel model under a test executive: the display stream
// carried into the I/O block, the key code published once, the failure item
// looked up, and both objects in snapshots.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "blocks/fms/fmc_output.h"
#include "blocks/ios/cios_output.h"
#include "exec/fixed_text.h"
#include "fms/cdu/cdu_records.h"
#include "io/cio_cdu.h"
#include "io/cshwcdu.h"
#include "snap/snap_file.h"
#include "snap/snap_test_files.h"
#include "support/executive_harness.h"
#include "support/temp_dir.h"

namespace {

// The page engine's block the model reads in these tests.
CduOutputBlock g_engine{};
const CduOutputBlock* Engine() { return &g_engine; }

class CduModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_engine = CduOutputBlock{};
    g_engine.streamLength = 1;
    harness.SetSlot<kSlotCIOS>(ios.get());
    model.source = Engine;
  }

  // Puts records into the engine's stream after its sequence byte.
  void EngineWrites(uint8_t sequence, const std::string& records) {
    g_engine.sequence = sequence;
    std::memcpy(g_engine.stream, records.data(), records.size());
    g_engine.stream[records.size()] = 0;
    g_engine.streamLength = static_cast<int32_t>(records.size()) + 1;
  }
  // The block's stream up to its length, and the byte after it.
  std::string BlockStream() const {
    return std::string(reinterpret_cast<const char*>(block.stream), static_cast<size_t>(block.streamLength));
  }
  int32_t AddItem(const char* name) {
    const int32_t n = ios->itemCount++;
    ios->itemTable[n].number = n;
    TextCopy(ios->itemTable[n].name, name);
    return n;
  }

  ExecutiveHarness harness;
  std::unique_ptr<CIOSOutput> ios = std::make_unique<CIOSOutput>();
  CIO_CDU block{"CIO_CDU@cioCDU_L"};
  CSHWCDU model{&block, "CSHWCDU@cSHWCDU_L", CSHWCDUreadInputs, XEQ_RATE_EVERY_FRAME, 0};
};

TEST_F(CduModelTest, AFrameWithoutRecordsGivesTheSequenceByteAndTheEnd) {
  std::memset(block.stream, 0xEE, sizeof block.stream);
  g_engine.sequence = 7;
  g_engine.stream[0] = 9;  // past the length: not copied
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_EQ(+block.powered, 0) << "powered only once a step has run";
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(+block.powered, 1);
  EXPECT_EQ(+block.streamLength, 1);
  EXPECT_EQ(block.stream[0], 7);
  EXPECT_EQ(block.stream[1], kCduOpEnd);
  EXPECT_EQ(+block.analog1, 0.0f);
  EXPECT_EQ(+block.analog2, 100.0f);
}

TEST_F(CduModelTest, TheEnginesRecordsArriveUnchangedEveryFrame) {
  ASSERT_EQ(harness.Initialise(), 1);
  // A span "AB" on row 13 from column 0, display on, the MSG and EXEC lamps.
  const std::string records = std::string(
                                  "\x06\x00\x0d\x00\x02"
                                  "AB\x02\x02",
                                  9) +
                              std::string("\x08\x00", 2) + std::string("\x09\x00\x11", 3);
  EngineWrites(3, records);
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(BlockStream(), "\x03" + records);
  EXPECT_EQ(block.stream[block.streamLength], kCduOpEnd);

  // The next frame's empty stream replaces it whole.
  EngineWrites(4, "");
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(BlockStream(), "\x04");
  EXPECT_EQ(block.stream[1], kCduOpEnd);
}

TEST_F(CduModelTest, AnyClaimedLengthCopiesAtMostTheStreamAndEndsIt) {
  ASSERT_EQ(harness.Initialise(), 1);
  struct Case {
    int32_t claimed;
    int32_t taken;
  };
  for (const Case c : {Case{1, 1}, Case{0, 1}, Case{-40, 1}, Case{INT_MIN, 1}, Case{2, 2}, Case{798, 798},
                       Case{799, 799}, Case{800, 799}, Case{100000, 799}, Case{INT_MAX, 799}}) {
    SCOPED_TRACE(c.claimed);
    std::memset(block.stream, 0xEE, sizeof block.stream);
    std::memset(g_engine.stream, 'X', sizeof g_engine.stream);
    g_engine.sequence = 5;
    g_engine.streamLength = c.claimed;
    ASSERT_EQ(harness.RunFrames(1), 1);
    EXPECT_EQ(+block.streamLength, c.taken);
    EXPECT_EQ(BlockStream(), "\x05" + std::string(static_cast<size_t>(c.taken - 1), 'X'));
    EXPECT_EQ(block.stream[c.taken], kCduOpEnd);
  }
}

TEST_F(CduModelTest, WithoutAnFmcTheStreamIsEmpty) {
  model.source = FmcLeftCduOutput;  // this program has no FMC
  std::memset(block.stream, 0xEE, sizeof block.stream);
  ASSERT_EQ(harness.Initialise(), 1);
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(+block.powered, 1);
  EXPECT_EQ(+block.streamLength, 1);
  EXPECT_EQ(block.stream[0], 0);
  EXPECT_EQ(block.stream[1], kCduOpEnd);
}

TEST_F(CduModelTest, AKeyWrittenBetweenTwoPublishesIsPublishedOnceAndZeroed) {
  ASSERT_EQ(harness.Initialise(), 1);
  block.keyCode = 40;  // "A", from the screen before the frame
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(+model.output.keyCode, 40);
  EXPECT_EQ(+block.keyCode, 0);
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(+model.output.keyCode, 0);

  // The hardware link writes after the model in its frame: the code waits
  // for the next frame's publish. A later writer before it replaces it.
  block.keyCode = 28;
  block.keyCode = kCduKeyClrHeld;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(+model.output.keyCode, kCduKeyClrHeld);
  EXPECT_EQ(+block.keyCode, 0);
}

TEST_F(CduModelTest, PublishRunsAfterEveryKindOfPassButOnlyAFrameSteps) {
  struct Case {
    int kind;
    bool steps;
  };
  g_engine.sequence = 9;
  for (const Case c :
       {Case{XEQ_TERMINATE, false}, Case{XEQ_INITIALIZE, false}, Case{XEQ_RUN, true}, Case{7, false}}) {
    SCOPED_TRACE(c.kind);
    block.powered = 0;
    block.stream[0] = 0xEE;
    block.keyCode = 30 + c.kind;
    model.ReadInputs();
    EXPECT_EQ(model.Run(c.kind, ExecutiveHarness::kFrame), 1);
    EXPECT_EQ(+model.output.keyCode, 30 + c.kind);
    EXPECT_EQ(+block.keyCode, 0);
    EXPECT_EQ(+block.powered, c.steps ? 1 : 0);
    EXPECT_EQ(block.stream[0], c.steps ? 9 : 0xEE);
  }
  // The same through the executive's passes.
  block.keyCode = 12;
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_EQ(+model.output.keyCode, 12);
  block.keyCode = 13;
  ASSERT_EQ(harness.Terminate(), 1);
  EXPECT_EQ(+model.output.keyCode, 13);
  EXPECT_EQ(+block.keyCode, 0);
}

TEST_F(CduModelTest, TheFailureItemIsFoundOnceAndChangesNothing) {
  AddItem("ADC 1 FAIL");
  const int32_t item = AddItem("cdu left fail");
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_EQ(+model.failureItem, item);
  ios->itemTable[item].state = 1;
  EngineWrites(2, std::string("\x07\x00", 2));
  block.keyCode = 41;
  ASSERT_EQ(harness.RunFrames(1), 1);
  EXPECT_EQ(BlockStream(), std::string("\x02\x07\x00", 3));
  EXPECT_EQ(+model.output.keyCode, 41);

  // Looked up on the first call only: a later table is not searched.
  ios->itemCount = 0;
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_EQ(+model.failureItem, item);
}

TEST_F(CduModelTest, AnAbsentFailureItemIs999) {
  AddItem("CDU RIGHT FAIL");
  ASSERT_EQ(harness.Initialise(), 1);
  EXPECT_EQ(+model.failureItem, kIosNoNamedItem);
}

class CduModelSnapshotTest : public CduModelTest {
 protected:
  void SetUp() override {
    CduModelTest::SetUp();
    SNAPsetScratchFolder(dir.Str().c_str());
  }
  void TearDown() override { SNAPsetScratchFolder(nullptr); }

  template <class T>
  static std::string Bytes(const T& v) {
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
  }
  // Both objects' saved state.
  std::string State() const {
    return Bytes(static_cast<const CioCduFields&>(block)) + Bytes(model.output) + Bytes(model.failureItem);
  }
  void Write(const std::string& name, const SnapFileBuilder& file) {
    std::ofstream(dir / name, std::ios::binary) << file.bytes;
  }
  TempDir dir{"cdusnap"};
};

TEST_F(CduModelSnapshotTest, ARestoreBringsBackTheBlockTheKeyAndTheItem) {
  const int32_t item = AddItem("CDU LEFT FAIL");
  ASSERT_EQ(harness.Initialise(), 1);
  EngineWrites(6, std::string("\x06\x00\x0d\x03\x04"
                              "A\x42",
                              7));
  block.keyCode = 40;
  ASSERT_EQ(harness.RunFrames(1), 1);
  block.keyCode = 33;  // waiting for the next publish
  block.analog1 = 2.5f;
  ASSERT_EQ(+model.failureItem, item);
  const std::string saved = State();
  ASSERT_EQ(SNAPsaveFile("cdu.snp", dir.Str().c_str()), 0);

  block.powered = 0;
  block.keyCode = 0;
  std::memset(block.stream, 0x5A, sizeof block.stream);
  block.streamLength = 3;
  block.analog1 = block.analog2 = -1.0f;
  model.output.keyCode = 7;
  model.failureItem = 1;
  ASSERT_NE(State(), saved);
  ASSERT_EQ(SNAPloadFile("cdu.snp", dir.Str().c_str()), 0);
  EXPECT_EQ(State(), saved);
}

// The block's record in a file of the given version: the powered flag from
// version 2 on, key code, stream, the two analog values, stream length.
std::string BlockRecord(int version, uint8_t powered, int32_t key, const std::string& stream, float a1,
                        float a2) {
  std::string r;
  auto put = [&r](const auto& v) { r.append(reinterpret_cast<const char*>(&v), sizeof v); };
  if (version > 1) put(powered);
  put(key);
  std::string bytes = stream;
  bytes.resize(kCioCduStreamBytes, '\0');
  r += bytes;
  put(a1);
  put(a2);
  put(static_cast<int32_t>(stream.size()));
  return r;
}

std::string ModelRecord(int32_t key, int32_t item) {
  std::string r;
  r.append(reinterpret_cast<const char*>(&key), 4);
  r.append(reinterpret_cast<const char*>(&item), 4);
  return r;
}

TEST_F(CduModelSnapshotTest, OlderFilesLeaveThePoweredFlagAndReadTheRest) {
  struct Case {
    const char* magic;
    uint8_t poweredAfter;  // the block's flag is 1 before the restore
  };
  for (const Case c : {Case{"XXXX_VER001", 1}, Case{"XXXX_VER002", 0}}) {
    SCOPED_TRACE(c.magic);
    block.powered = 1;
    const int version = c.magic[10] - '0';
    SnapFileBuilder file;
    file.Magic(c.magic)
        .Header()
        .Participants({{"CIO_CDU", "cioCDU_L",
                        BlockRecord(version, 0, 40, std::string("\x09\x06\x00\x01\x00", 5), 0.5f, 100.0f)},
                       {"CSHWCDU", "cSHWCDU_L", ModelRecord(36, 12)}})
        .Globals(50, "", 0);
    Write("old.snp", file);
    ASSERT_EQ(SNAPloadFile("old.snp", dir.Str().c_str()), 0);
    EXPECT_EQ(+block.powered, c.poweredAfter);
    EXPECT_EQ(+block.keyCode, 40);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.stream), 6),
              std::string("\x09\x06\x00\x01\x00\x00", 6));
    EXPECT_EQ(+block.analog1, 0.5f);
    EXPECT_EQ(+block.analog2, 100.0f);
    EXPECT_EQ(+block.streamLength, 5);
    EXPECT_EQ(+model.output.keyCode, 36);
    EXPECT_EQ(+model.failureItem, 12);
  }
}

}  // namespace
