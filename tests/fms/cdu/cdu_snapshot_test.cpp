// The engine's snapshot record: run-time state round trip and record size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "cdu_fixture.h"
#include "exec/snap_participant.h"
#include "snap/snap_file.h"
#include "support/message_capture.h"

namespace {

// Stands in for the FMC, which transfers its engines inside its own record.
class EngineHolder : public CSnapParticipant {
 public:
  // The engine is borrowed, not owned, so it has to outlive each save or load made through this
  // holder.
  explicit EngineHolder(SMcdu* held) : CSnapParticipant("CTEST@cdu"), engine(held) {}
  // Without an engine this adds nothing to the record and reports 1, which the size test uses as
  // its baseline.
  int Snap() override { return engine ? engine->Snap() : 1; }
  SMcdu* engine;
};

class CduSnapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.AddPage("A", "version 1.3\nrows 14\ncolumns 24\nkey 1 kind 5\n");
    // Message 12 is listed with 0 and lands in queues[0]; message 13 is listed with 1 and lands in
    // queues[1]. The round trip therefore covers both queues.
    folder.AddList(ListSource(2, {"A"}) + "message 12 0 \"ALERT\"\nmessage 13 1 \"RESPONSE\"\n");
    SNAPsetScratchFolder(folder.Path().c_str());
  }
  std::string Dir() const { return folder.Path().string(); }
  CduFolder folder;
  MessageCapture boxes;
};

TEST_F(CduSnapshot, QueuedMessagesAndAHalfTypedScratchpadComeBack) {
  Engine c = LoadedEngine(folder);
  c->frameTime = 0.1f;
  c->queueFlags[0] = 32;
  c->Update();
  for (int code : {28, 29, 37}) Press(*c, code);  // "12."
  c->PostFmcMessage(12);
  c->EditMessages(1, 13, "OWN TEXT");
  c->SetLamps(16, true);
  c->Update();
  // 16 is the lamp set above; the extra 1 comes from the engine itself.
  ASSERT_EQ(c->lamps, 16 + 1);
  ASSERT_STREQ(c->scratchText, "12.");

  EngineHolder holder(c.get());
  ASSERT_EQ(SNAPsaveFile("cdu.snp", Dir().c_str()), 0);

  // Everything changes after the save.
  Press(*c, 69);
  Press(*c, 69);
  Press(*c, 70);
  c->EditMessages(3, 0, nullptr);
  c->SetLamps(0xFF, false);
  c->transitionAltitude = 5000;
  // Both queues must be empty here, or the checks after the load could pass on messages that were
  // never removed.
  ASSERT_EQ(c->queues[0].count + c->queues[1].count, 0);

  ASSERT_EQ(SNAPloadFile("cdu.snp", Dir().c_str()), 0);
  EXPECT_STREQ(c->scratchText, "12.");
  EXPECT_EQ(c->lamps, 17);
  // The unary plus passes a plain value instead of a reference to the member. 18000 is what the
  // engine held at the save, before 5000 replaced it.
  EXPECT_EQ(+c->transitionAltitude, 18000);
  ASSERT_EQ(c->queues[0].count, 1);
  EXPECT_EQ(c->queues[0].ids[0], 12);
  EXPECT_STREQ(c->queues[0].texts[0], "ALERT");
  ASSERT_EQ(c->queues[1].count, 1);
  EXPECT_STREQ(c->queues[1].texts[0], "OWN TEXT");
  // With a message in each queue, the one from queues[0] is on show.
  EXPECT_EQ(c->shownMessage, 12);

  // The restored engine goes on from there: CLR drops the alert and the
  // response, then a character.
  Press(*c, 69);
  EXPECT_FALSE(c->IsMessageQueued(12));
  Press(*c, 69);
  Press(*c, 69);
  EXPECT_STREQ(c->scratchText, "12");
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(CduSnapshot, RecordHoldsItsFieldsAndFiveQueues) {
  Engine c = LoadedEngine(folder);
  // The same holder writes both files, first without an engine, so everything but the engine's own
  // record cancels out in the subtraction.
  EngineHolder holder(nullptr);
  ASSERT_EQ(SNAPsaveFile("empty.snp", Dir().c_str()), 0);
  holder.engine = c.get();
  ASSERT_EQ(SNAPsaveFile("engine.snp", Dir().c_str()), 0);
  const auto size = [&](const char* name) { return std::filesystem::file_size(folder.Path() / name); };
  // A field added to or dropped from the engine's record changes the 245, while a change inside
  // CduMessageQueue is followed by sizeof.
  EXPECT_EQ(size("engine.snp") - size("empty.snp"), 245u + 5u * sizeof(CduMessageQueue));
}

TEST_F(CduSnapshot, CountsFromAFileStayWithinTheQueue) {
  // A queue record whose count byte says 200.
  struct QueueHolder : CSnapParticipant {
    QueueHolder() : CSnapParticipant("CQUEUE@q") {}
    int Snap() override { return queue.Snap(); }
    CduMessageQueue queue{};
  } saved;
  saved.queue.count = 200;
  ASSERT_EQ(SNAPsaveFile("queue.snp", Dir().c_str()), 0);
  // Overwriting the count first proves that the value checked below was produced by the load,
  // which cuts the stored 200 down to the queue depth.
  saved.queue.count = 1;
  ASSERT_EQ(SNAPloadFile("queue.snp", Dir().c_str()), 0);
  EXPECT_EQ(saved.queue.count, kCduQueueDepth);
}

}  // namespace
