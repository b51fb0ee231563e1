// Page 34, the speed limits: entries and DELETE on the modified set, EXEC
// and erase, and the EXEC lamp its modification lights.
#include "fms/pages/speed_limits_page.h"

#include <gtest/gtest.h>

#include "pages_fixture.h"

namespace {

class SpeedLimitsTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    StartUp();
    Show(kSpeedLimitsPage);
    page = fmc->pageManager.Find<CPAGE34>();
    ASSERT_NE(page, nullptr);
  }
  // A pair's tag data: speed, Mach and the two entered marks.
  struct Pair {
    int32_t speed;
    float mach;
    int speedMark, machMark;
  };
  Pair PairTag(int row, int side) {
    Frames(1);
    const uint8_t* t = Tag(kLimitsTagPairs + 2 * row + side) + 1;
    Pair p{};
    std::memcpy(&p.speed, t, 4);
    std::memcpy(&p.mach, t + 4, 4);
    p.speedMark = t[8];
    p.machMark = t[9];
    return p;
  }
  CPAGE34* page = nullptr;
};

TEST_F(SpeedLimitsTest, DefaultsEntriesAndTheSetting) {
  const Pair left = PairTag(0, 0);
  EXPECT_EQ(left.speed, 210);
  EXPECT_FLOAT_EQ(left.mach, 0.40f);
  EXPECT_EQ(left.speedMark, 2);
  EXPECT_EQ(PairTag(2, 1).speed, 340);
  EXPECT_EQ(Variant(kLimitsTagSetting), 3);
  EXPECT_FLOAT_EQ(page->activeSet.setting, 15.0f);

  // A Mach alone keeps the speed and marks only the Mach as entered.
  Enter(".78", 2);
  EXPECT_EQ(Scratchpad(), "");
  const Pair mach = PairTag(0, 0);
  EXPECT_EQ(mach.speed, 210);
  EXPECT_FLOAT_EQ(mach.mach, 0.78f);
  EXPECT_EQ(mach.speedMark, 2);
  EXPECT_EQ(mach.machMark, 1);
  EXPECT_FLOAT_EQ(page->activeSet.rows[0].left.mach, 0.40f) << "the active set waits for EXEC";
  Enter("250/.80", 9);
  EXPECT_EQ(PairTag(1, 1).speed, 250);

  // The setting: the whole entered number counts (256 is not 0).
  struct Case {
    const char* entry;
    bool taken;
    float setting;
  };
  for (const Case& k :
       {Case{"30", true, 30}, Case{"0", true, 0}, Case{"31", false, 0}, Case{"256", false, 0}}) {
    ClearScratchpad();
    Enter(k.entry, 1);
    EXPECT_EQ(Posted(11), !k.taken) << k.entry;
    EXPECT_EQ(Scratchpad(), k.taken ? "" : k.entry) << k.entry;
    EXPECT_FLOAT_EQ(page->modifiedSet.setting, k.setting) << k.entry;
  }
}

// DELETE of the right pair of row 2 restores 340/.82 there and keeps the
// left pair with its entered marks.
TEST_F(SpeedLimitsTest, DeleteRestoresTheDefaultPairOnly) {
  Enter("230/.70", 3);
  Enter("300/.75", 9);
  ASSERT_EQ(PairTag(1, 1).speed, 300);
  Press(kDelete);
  Press(LineKey(9));
  const Pair right = PairTag(1, 1);
  EXPECT_EQ(right.speed, 340);
  EXPECT_FLOAT_EQ(right.mach, 0.82f);
  EXPECT_EQ(right.speedMark, 2);
  EXPECT_EQ(right.machMark, 2);
  const Pair left = PairTag(1, 0);
  EXPECT_EQ(left.speed, 230);
  EXPECT_FLOAT_EQ(left.mach, 0.70f);
  EXPECT_EQ(left.speedMark, 1);
  EXPECT_EQ(left.machMark, 1);
  EXPECT_EQ(Scratchpad(), "");
}

// The page's modification lights EXEC on its own (no route is modified);
// EXEC makes it active, and a change then erased shows the active values.
TEST_F(SpeedLimitsTest, ItsModificationLightsExecAndEraseDropsIt) {
  EXPECT_FALSE(fmc->Engine(0).lamps & kLampExec);
  Enter("250/.80", 2);
  Frames(1);
  EXPECT_TRUE(page->Modified());
  EXPECT_TRUE(fmc->Engine(0).lamps & kLampExec) << "EXEC lights for the page's own change";
  Press(Function(kFunctionExec));
  EXPECT_FALSE(page->Modified());
  EXPECT_FLOAT_EQ(page->activeSet.rows[0].left.speed, 250.0f);

  Enter("260/.81", 2);
  EXPECT_EQ(Variant(kLimitsTagLeftPrompt), 2) << "<ERASE while the page holds a change";
  Press(LineKey(6));
  Frames(1);
  EXPECT_FALSE(page->Modified());
  EXPECT_EQ(PairTag(0, 0).speed, 250);
}

}  // namespace
