// FMC messages of the guidance layer on one or both CDUs.
#include <gtest/gtest.h>

#include "cdu_fixture.h"
#include "fms/guidance/fmc_messages.h"

namespace {

// The message table runs from 12 to 54; the codes of the tests are in queue 0.
std::string Messages() {
  std::string s;
  // Each pass adds one line of list source: id 25 gives message 25 0 "NOT ON INTERCEPT PATH", and
  // id 30 gives message 30 1 "MESSAGE".
  for (int id = 12; id <= 54; ++id) {
    const char* text = id == 25 ? "NOT ON INTERCEPT PATH" : id == 49 ? "DRAG REQUIRED" : "MESSAGE";
    const bool queue0 = (id >= 25 && id <= 29) || id == 49 || id == 50 || id == 54;
    s += "message " + std::to_string(id) + (queue0 ? " 0 \"" : " 1 \"") + text + "\"\n";
  }
  return s;
}

// Both engines load the same folder, so their queues differ only by what a test posts; cdus holds
// plain pointers into engines the fixture owns.
class FmcMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.AddPage("A", "version 1.3\nrows 14\ncolumns 24\n");
    folder.AddList(ListSource(2, {"A"}) + Messages());
    left = LoadedEngine(folder);
    right = LoadedEngine(folder);
    // The third pointer is the current CDU, here the right one.
    cdus = {left.get(), right.get(), right.get()};
  }
  // Copies just the first count ids, so unused slots of the array don't enter a comparison.
  static std::vector<int> Queue(const SMcdu& c) {
    const CduMessageQueue& q = c.queues[0];
    return std::vector<int>(q.ids, q.ids + q.count);
  }

  CduFolder folder;
  Engine left, right;
  FmcMessageCdus cdus;
};

// The second post finds 25 already queued and adds nothing.
TEST_F(FmcMessages, AMessageOfTheFmcReachesBothCdusOnce) {
  PostFmcMessageBoth(cdus, kFmcMsgNotOnInterceptPath);
  PostFmcMessageBoth(cdus, kFmcMsgNotOnInterceptPath);
  EXPECT_EQ(Queue(*left), std::vector<int>{25});
  EXPECT_EQ(Queue(*right), std::vector<int>{25});
  EXPECT_STREQ(left->queues[0].texts[0], "NOT ON INTERCEPT PATH");
}

TEST_F(FmcMessages, ASixthMessageForAFullQueueIsDropped) {
  // The first five ids fill the queue; 49 comes last and must not push out an older one.
  for (int id : {25, 26, 27, 28, 29, 49}) PostFmcMessageBoth(cdus, id);
  const std::vector<int> five = {25, 26, 27, 28, 29};
  EXPECT_EQ(Queue(*left), five);
  EXPECT_EQ(Queue(*right), five);
}

TEST_F(FmcMessages, WithdrawingFromTheMiddleKeepsTheOrder) {
  for (int id : {25, 49, 50, 54}) PostFmcMessageBoth(cdus, id);
  // Taking out 49 closes the gap: 25, 49, 50, 54 becomes 25, 50, 54.
  ClearFmcMessageBoth(cdus, kFmcMsgDragRequired);
  ClearFmcMessageBoth(cdus, 29);  // not shown: nothing changes
  const std::vector<int> rest = {25, 50, 54};
  EXPECT_EQ(Queue(*left), rest);
  EXPECT_EQ(Queue(*right), rest);
}

TEST_F(FmcMessages, OnASingleCduInstallationOnlyTheLeftOneShowsIt) {
  // Only this pointer is cleared; cdus.current still points to the right engine, which the page's
  // message below relies on.
  cdus.right = nullptr;
  PostFmcMessageBoth(cdus, kFmcMsgSteepDescent);
  EXPECT_EQ(Queue(*left), std::vector<int>{50});
  EXPECT_TRUE(Queue(*right).empty());
  // A page's message goes to the CDU it serves.
  PostFmcMessage(cdus.current, kFmcMsgTargetLegDeleted);
  EXPECT_EQ(Queue(*right), std::vector<int>{54});
  EXPECT_EQ(Queue(*left), std::vector<int>{50});
  PostFmcMessage(nullptr, kFmcMsgTargetLegDeleted);  // no CDU: nothing
  ClearFmcMessage(nullptr, kFmcMsgTargetLegDeleted);
}

}  // namespace
