// Page 3 against the two inertial reference units, frame by frame: the
// position the crew types, the units' check of it, and what the CDUs ask
// for when a unit refuses it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "blocks/ios/failure_items.h"
#include "fms/pages/pos_init_page.h"
#include "pages_fixture.h"
#include "sim/csnviru.h"

namespace {

constexpr int kSecond = 10;  // frames

class PosInitUnitsTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    SetOption("DUAL_CDU", "1");
    // The aircraft on the threshold of LSXA's runway 32.
    env.latitude = 47.4531;
    env.longitude = 8.5626;
    harness.SetSlot<kSlotCSNVIRU1>(&units[0]->output);
    harness.SetSlot<kSlotCSNVIRU2>(&units[1]->output);
    failItem[0] = AddItem(FailureItemName(FailureItem::kIru1Fail));
    failItem[1] = AddItem(FailureItemName(FailureItem::kIru2Fail));
    StartUp();
  }
  // Both units off for a moment, then aligning afresh; unit 2 only after
  // `secondLater` seconds.
  void Restart(int secondLater) {
    for (int u : {0, 1}) SetItem(failItem[u], 1);
    Frames(2);
    for (int cdu : {0, 1}) {
      fmc->Engine(cdu).ClearFmcMessage(kPosInitMsgEnterPosition);
      fmc->Engine(cdu).ClearFmcMessage(kPosInitMsgVerifyPosition);
    }
    SetItem(failItem[0], 0);
    secondOn = frame + secondLater * kSecond;
    offers = 0;
    Run(1);
  }
  // Frames with the offers the page makes counted; unit 2 comes on when due.
  void Run(int n) {
    for (int i = 0; i < n; ++i, ++frame) {
      if (frame >= secondOn) SetItem(failItem[1], 0);
      const bool before = fmc->output.irsPositionSet > 0;
      Frames(1);
      if (fmc->output.irsPositionSet > 0 && !before) ++offers;
    }
  }
  // Runs until the message is posted on both CDUs; false after a minute.
  bool RunUntilPosted(int message) {
    for (int i = 0; i < 60 * kSecond; ++i) {
      if (Posted(message, 0) && Posted(message, 1)) return true;
      Run(1);
    }
    return false;
  }
  // The crew clears the scratchpad and types a position at 4R; its own
  // offer is not counted.
  void TypePosition(const std::string& text) {
    ClearScratchpad();
    Enter(text, LineKey(10));
    frame += 2 * static_cast<int>(text.size()) + 3;
  }
  int16_t Check(int u) const { return units[u]->positionCheck; }

  std::unique_ptr<CSNVIRU> units[2] = {std::make_unique<CSNVIRU>("CSNVIRU@cSIRU1", 0),
                                       std::make_unique<CSNVIRU>("CSNVIRU@cSIRU2", 1)};
  int32_t failItem[2] = {};
  int frame = 0;
  int secondOn = -1;
  int offers = 0;  // offers the page made by itself
};

// What the units make of the crew's entries and what the CDUs ask for
// afterwards: a refused entry brings VERIFY POSITION back on both CDUs and is
// never offered again by itself, so that only the crew can confirm it; a good
// one serves both units, unit 2 included when it asks only later.
TEST_F(PosInitUnitsTest, ARefusedPositionIsAskedForAgainAndNeverConfirmedByItself) {
  struct Case {
    const char* name;
    std::vector<const char*> typed;  // each after the units asked
    int secondLater;                 // s unit 2 comes on after unit 1, 0 together
    int16_t check;                   // both units' check at the end
  };
  const Case cases[] = {
      {"the right position once", {"N4727.2E00833.8"}, 0, 2},
      {"one degree off in longitude", {"N4727.2E00933.8"}, 0, 1},
      {"one degree off in latitude", {"N4827.2E00833.8"}, 0, 1},
      {"the same slip typed twice", {"N4727.2E00933.8", "N4727.2E00933.8"}, 0, 2},
      {"unit 2 asks after unit 1 took a good entry", {"N4727.2E00833.8"}, 80, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Restart(k.secondLater);
    for (int cdu : {0, 1}) Show(kPosInitPage, cdu);
    ASSERT_TRUE(RunUntilPosted(kPosInitMsgEnterPosition));
    for (size_t i = 0; i < k.typed.size(); ++i) {
      const bool last = i + 1 == k.typed.size();
      if (i > 0) {
        ASSERT_TRUE(RunUntilPosted(kPosInitMsgVerifyPosition));
      }
      if (last && k.secondLater) Run(40 * kSecond);  // past unit 1's entry window
      TypePosition(k.typed[i]);
      Run(kPosInitPublishFrames + 2 * kSecond);
      const bool refused = k.check == 1;
      if (!last || refused) {
        EXPECT_EQ(Check(0), 1) << i;
        for (int cdu : {0, 1}) EXPECT_TRUE(Posted(kPosInitMsgVerifyPosition, cdu)) << cdu << " " << i;
      }
    }
    if (k.secondLater) {
      // Unit 1 has the position and is content: unit 2's first request is
      // answered with it in the frame it rises, without a message.
      EXPECT_EQ(Check(0), 2);
      EXPECT_FALSE(fmc->in.iruAlignRequest[0]);
      while (!fmc->in.iruAlignRequest[1] && frame < secondOn + 60 * kSecond) Run(1);
      EXPECT_EQ(offers, 1);
      EXPECT_EQ(fmc->output.irsPositionSet, 1);
      for (int cdu : {0, 1}) EXPECT_FALSE(Posted(kPosInitMsgEnterPosition, cdu)) << cdu;
      for (int cdu : {0, 1}) EXPECT_FALSE(Posted(kPosInitMsgVerifyPosition, cdu)) << cdu;
    }
    // Through the rest of the units' entry windows the page offers nothing
    // more by itself: a unit that has seen the entry and asks again is
    // asked about by a message.
    const int offered = offers;
    Run(60 * kSecond);
    EXPECT_EQ(offers, offered);
    for (int u : {0, 1}) EXPECT_EQ(Check(u), k.check) << u;
    if (k.check == 1) {
      for (int cdu : {0, 1}) EXPECT_TRUE(Posted(kPosInitMsgVerifyPosition, cdu)) << cdu;
      EXPECT_EQ(fmc->output.irsPositionSet, 0);
    }
  }
}

}  // namespace
