// Page 65, navigation performance: the limit entry and its bounds, DELETE,
// the second entry of program level 120, the active waypoint and the
// deviations.
#include "fms/pages/nav_perf_page.h"

#include <gtest/gtest.h>

#include "fms/pages/legs_page.h"
#include "pages_fixture.h"

namespace {

class NavPerfTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    env.latitude = 47.0;
    env.longitude = 8.5;
    StartUp();
    legs = fmc->pageManager.Find<CPAGE07>();
    ASSERT_NE(legs, nullptr);
  }
  void ShowPage() {
    Show(kNavPerfPage);
    Frames(1);
  }
  CPAGE07* legs = nullptr;
};

// The limit's range and messages are the leg page's (pos_ref_pages_test);
// here what page 65 shows of it.
TEST_F(NavPerfTest, TheLimitShowsEnteredAndDeleteGoesBackToTheDefault) {
  ShowPage();
  Enter("2.5", 2);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_FLOAT_EQ(legs->navLimit, 2.5f);
  EXPECT_EQ(legs->navLimitEntered, 1);
  Frames(1);
  EXPECT_EQ(TagText(kNavPerfTagLimit), "2.50");
  EXPECT_EQ(Variant(kNavPerfTagLimit), 3);
  EXPECT_EQ(TagText(kNavPerfTagLimitCopy), "2.50");

  Press(kKeyClr);  // the alert of a limit above the default goes first
  Press(kDelete);
  Press(LineKey(2));
  EXPECT_FLOAT_EQ(legs->navLimit, legs->navLimitDefault);
  EXPECT_EQ(legs->navLimitEntered, 0);
  Frames(1);
  EXPECT_EQ(Variant(kNavPerfTagLimit), 2);
  EXPECT_EQ(TagText(kNavPerfTagLimitCopy), "0.50");
  EXPECT_EQ(Variant(kNavPerfTagLimitCopy), 3);
  Press(kDelete);
  Press(LineKey(2));
  EXPECT_TRUE(Posted(16)) << "nothing entered to delete";
}

TEST_F(NavPerfTest, TheSecondEntryOnlyWithTheOptionAndWithinItsRange) {
  ShowPage();
  Enter("50", 8);
  CPAGE65* page = fmc->pageManager.Find<CPAGE65>();
  EXPECT_EQ(page->entered, 0) << "without the option the key does nothing";
  EXPECT_EQ(Scratchpad(), "50");
  ClearScratchpad();
  fmc->pageManager.optionFlags[4] = 1;
  struct Case {
    const char* entry;
    bool taken;
  };
  for (const Case& k : {Case{"9", false}, Case{"1000", false}, Case{"10", true}, Case{"999", true}}) {
    ClearScratchpad();
    Enter(k.entry, 8);
    EXPECT_EQ(Posted(11), !k.taken) << k.entry;
    EXPECT_EQ(Scratchpad(), k.taken ? "" : k.entry) << k.entry;
  }
  EXPECT_EQ(page->enteredValue, 999);
  Frames(1);
  EXPECT_EQ(TagText(kNavPerfTagSecond), "999");
  EXPECT_EQ(Variant(kNavPerfTagSecond), 2);
}

// The active waypoint is the leg after the head, as on the leg page; a
// small lateral deviation shows no side letter.
TEST_F(NavPerfTest, TheActiveWaypointAndTheDeviations) {
  Press(Function(kFunctionRoute));
  Enter("LSXA", 1);
  Enter("LSXB", 7);
  Enter("XAV", 10);
  ShowPage();
  EXPECT_EQ(Variant(kNavPerfTagFix), 4);
  EXPECT_EQ(TagText(kNavPerfTagFix), "XAV");

  fmc->output.crossTrackValid = 1;
  fmc->output.crossTrackError = 0.001f;
  Frames(1);
  EXPECT_EQ(TagText(kNavPerfTagLateral), " 0.00");
  fmc->output.crossTrackError = -1.25f;
  Frames(1);
  EXPECT_EQ(TagText(kNavPerfTagLateral), "R1.25");
  EXPECT_EQ(Variant(kNavPerfTagVertical), 0) << "no vertical deviation before descent";
  guidance.flightPhase = 7;
  fmc->output.vnavDeviationValid = 1;
  fmc->output.vnavDeviation = 120.0f;
  Frames(1);
  EXPECT_EQ(TagText(kNavPerfTagVertical), "120HI");
}

}  // namespace
