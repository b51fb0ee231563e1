// The required-time page: the time entry, the window of times that can be
// met, choosing and deleting the target leg with the pages that follow it,
// the route's status, the messages of a target that went or cannot be met,
// and the target leg in a snapshot.
#include <cstring>
#include <string>

#include "ndb/nav_links.h"
#include "snap/snap_file.h"
#include "speed_pages_fixture.h"
#include "support/temp_dir.h"

namespace {

TEST(RequiredTimeEntry, FormsSuffixesAndRanges) {
  struct Case {
    const char* text;
    bool accepted;
    uint8_t mark;
    float seconds;
  };
  const Case cases[] = {
      {"1230", true, 1, 45000},    {"1230A", true, 2, 45000},  {"1230B", true, 3, 45000},
      {"1230Z", true, 1, 45000},   {"123045", true, 1, 45045}, {"123045B", true, 3, 45045},
      {"1423.5Z", true, 1, 51810}, {"1423.5", true, 1, 51810}, {"1423.5A", true, 2, 51810},
      {"2400", true, 1, 86400},    {"0000", true, 1, 0},       {"12300", false, 0, 0},
      {"2401", false, 0, 0},       {"0060", false, 0, 0},      {"1260", false, 0, 0},
      {"123060", false, 0, 0},     {"240030", false, 0, 0},    {"2400.5", false, 0, 0},
      {"2500", false, 0, 0},       {"1230X", false, 0, 0},     {"12:30", false, 0, 0},
      {"12A0", false, 0, 0},       {"", false, 0, 0},          {"1423.5ZZ", false, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    const RtaTimeEntry e = ParseRequiredTime(k.text);
    EXPECT_EQ(e.accepted, k.accepted);
    if (!k.accepted) continue;
    EXPECT_EQ(+e.mark, k.mark);
    EXPECT_FLOAT_EQ(e.seconds, k.seconds);
  }
}

// Read round the clock; nothing without a window.
TEST(RequiredTimeWindow, AroundTheClock) {
  struct Case {
    float required, earliest, latest;
    bool inside;
  };
  const Case cases[] = {
      {37000, 36000, 39000, true},
      {40000, 36000, 39000, false},
      {35000, 36000, 39000, false},
      {36000, 36000, 39000, true},
      {39000, 36000, 39000, true},
      // A window past midnight: both sides of midnight, not the middle of the day.
      {86200, 86000, 300, true},
      {100, 86000, 300, true},
      {43200, 86000, 300, false},
      {500, 86000, 300, false},
      // Without a window.
      {37000, -1, 39000, false},
      {37000, 36000, -1, false},
      {-1, 36000, 39000, false},
  };
  for (const Case& k : cases)
    EXPECT_EQ(TimeInWindow(k.required, k.earliest, k.latest), k.inside)
        << k.required << " in " << k.earliest << "-" << k.latest;
}

TEST(RequiredTimeSpeed, RoundsHalfStepsAwayFromZero) {
  EXPECT_FLOAT_EQ(RoundToStep(280.4f, 1.0f), 280.0f);
  EXPECT_FLOAT_EQ(RoundToStep(280.5f, 1.0f), 281.0f);
  EXPECT_FLOAT_EQ(RoundToStep(-5.5f, 1.0f), -6.0f);
  EXPECT_NEAR(RoundToStep(0.7816f, 0.001f), 0.782f, 1e-6);
}

class RequiredTimePageTest : public SpeedPagesTest {
 protected:
  void SetUp() override {
    SpeedPagesTest::SetUp();
    fmc->pageManager.leftState.routeIndex = 1;
    fmc->pageManager.rightState.routeIndex = 1;
    Show(kRequiredTimePage);
  }
};

// "1423.5Z" at XAV: the leg becomes the target, the pages of its phase fly
// the time constraint, the route waits for EXEC; DELETE takes it away on
// every page, with the message on both CDUs.
TEST_F(RequiredTimePageTest, ATargetWithItsTimeAndItsDeletion) {
  FlightPlanLeg* xav = LegAt("XAV");
  ASSERT_NE(xav, nullptr);
  xav->predStates[0] = 7;  // the predictions expect it in the descent
  Enter("XAV", 1);
  EXPECT_EQ(Scratchpad(), "");
  ASSERT_EQ(Target(), xav);
  EXPECT_EQ(+climb->working.speedMode, kClimbModeTime);
  EXPECT_EQ(+cruise->working.speedMode, kCruiseModeTime);
  EXPECT_EQ(+descent->working.speedMode, kDescentModeTime);
  EXPECT_EQ(Route().status, 2);
  Enter("1423.5Z", 7);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_FLOAT_EQ(xav->targetValue, 51810.0f);
  EXPECT_EQ(+xav->targetFlag, 1);
  EXPECT_EQ(TagText(kRtaTagWaypoint), "XAV");
  // DELETE: no target, each page leaves the time constraint.
  Press(kDelete);
  Press(LineKey(1));
  EXPECT_EQ(Target(), nullptr);
  EXPECT_EQ(+climb->working.speedMode, kClimbModeSelected);
  EXPECT_EQ(+cruise->working.speedMode, kCruiseModeSelected);
  EXPECT_EQ(+descent->working.speedMode, kDescentModeSelected);
  EXPECT_TRUE(Posted(kRtaMsgTargetDeleted, 0));
  EXPECT_TRUE(Posted(kRtaMsgTargetDeleted, 1));
}

// A page still flying the required time's speed after its target went some
// other way (the route's legs changed): RTA WPT DELETED on both CDUs, once.
TEST_F(RequiredTimePageTest, APageFlyingTheTimeOfNoTargetIsToldOnBothCdus) {
  descent->working.speedMode = kDescentModeTime;
  pred->message54Latch = 0;
  ASSERT_EQ(Target(), nullptr);
  Frames(2);
  EXPECT_TRUE(Posted(kRtaMsgTargetDeleted, 0));
  EXPECT_TRUE(Posted(kRtaMsgTargetDeleted, 1));
  EXPECT_EQ(pred->message54Latch, 1);
}

// The phase the target lies in decides which pages switch.
TEST_F(RequiredTimePageTest, ThePagesOfTheTargetsPhaseSwitch) {
  struct Case {
    uint8_t phase;
    bool climb, cruise, descent;
  };
  for (const Case& k : {Case{3, true, false, false}, Case{4, true, true, false}, Case{7, true, true, true}}) {
    SCOPED_TRACE(+k.phase);
    climb->working.speedMode = kClimbModeEcon;
    cruise->working.speedMode = kCruiseModeEcon;
    descent->working.speedMode = kDescentModeEcon;
    Press(kDelete);
    Press(LineKey(1));
    ClearScratchpad();
    LegAt("XBV")->predStates[0] = k.phase;
    Enter("XBV", 1);
    EXPECT_EQ(+climb->working.speedMode == kClimbModeTime, k.climb);
    EXPECT_EQ(+cruise->working.speedMode == kCruiseModeTime, k.cruise);
    EXPECT_EQ(+descent->working.speedMode == kDescentModeTime, k.descent);
  }
}

// Wrong forms are refused with INVALID ENTRY and change nothing; a fix not
// on the route is refused, an unknown one is not in the data base.
TEST_F(RequiredTimePageTest, RefusedEntriesKeepTheScratchpad) {
  Enter("XAV", 1);
  FlightPlanLeg* xav = Target();
  ASSERT_NE(xav, nullptr);
  const float before = xav->targetValue;
  struct Case {
    const char* text;
    int key;
    int message;
  };
  for (const Case& k : {Case{"0060", 7, kRtaMsgInvalidEntry}, Case{"2430", 7, kRtaMsgInvalidEntry},
                        Case{"14235", 7, kRtaMsgInvalidEntry}, Case{"XCV", 1, kRtaMsgInvalidEntry},
                        Case{"QQQQ", 1, kRtaMsgNotInDatabase}}) {
    SCOPED_TRACE(k.text);
    Enter(k.text, k.key);
    EXPECT_TRUE(Posted(k.message));
    EXPECT_EQ(Scratchpad(), k.text);
    EXPECT_EQ(Target(), xav);
    EXPECT_FLOAT_EQ(xav->targetValue, before);
    ClearScratchpad();
  }
}

// Only an active route waits for EXEC: an inactive route is not made
// active, and a route waiting for activation keeps its status.
TEST_F(RequiredTimePageTest, OnlyAnActiveRouteBecomesModified) {
  struct Case {
    uint8_t status, after;
  };
  for (const Case& k : {Case{0, 0}, Case{1, 2}, Case{3, 3}}) {
    SCOPED_TRACE(+k.status);
    Press(kDelete);
    Press(LineKey(1));
    ClearScratchpad();
    Route().status = k.status;
    Enter("XAV", 1);
    EXPECT_EQ(Route().status, k.after);
    Enter("1200", 7);
    EXPECT_EQ(Route().status, k.after);
  }
}

// UNABLE RTA: in flight, outside the window, on both CDUs; never without a
// window or on the ground; withdrawn when the time can be met again.
TEST_F(RequiredTimePageTest, UnableMessageOnlyWithAWindowThatMissesTheTime) {
  Enter("XAV", 1);
  Enter("1200", 7);
  struct Case {
    float earliest, latest;
    uint8_t onGround;
    bool posted;
  };
  for (const Case& k : {Case{-1, -1, 0, false}, Case{44000, 46000, 0, true}, Case{44000, 46000, 1, false},
                        Case{42000, 46000, 0, false}}) {
    SCOPED_TRACE(k.earliest);
    pred->rta.earliestTime = k.earliest, pred->rta.latestTime = k.latest;
    env.onGround = k.onGround;
    Frames(2);
    ASSERT_EQ(+fmc->onGround, k.onGround);
    EXPECT_EQ(Posted(kRtaMsgUnattainable, 0), k.posted);
    EXPECT_EQ(Posted(kRtaMsgUnattainable, 1), k.posted);
  }
}

// The frame's messages follow the active route whatever route the CDUs
// show; a new target takes UNABLE RTA of the old one away at once.
TEST_F(RequiredTimePageTest, UnableFollowsTheActiveRouteAndGoesWithANewTarget) {
  Enter("XAV", 1);
  Enter("1200", 7);
  pred->rta.earliestTime = 44000, pred->rta.latestTime = 46000;
  env.onGround = 0;
  fmc->pageManager.leftState.routeIndex = 2;
  fmc->pageManager.rightState.routeIndex = 2;
  Frames(2);
  EXPECT_TRUE(Posted(kRtaMsgUnattainable, 0));
  EXPECT_TRUE(Posted(kRtaMsgUnattainable, 1));
  fmc->pageManager.leftState.routeIndex = 1;
  fmc->pageManager.rightState.routeIndex = 1;
  Enter("XBV", 1);
  ASSERT_EQ(Target(), LegAt("XBV"));
  EXPECT_FALSE(Posted(kRtaMsgUnattainable, 0));
  EXPECT_FALSE(Posted(kRtaMsgUnattainable, 1));
}

// A time the pilot entered stands when the predictions of the changed
// route come in.
TEST_F(RequiredTimePageTest, TheEnteredTimeIsNotReplacedByThePredictedTime) {
  FlightPlanLeg* xav = LegAt("XAV");
  xav->predValues[1] = -1;
  Enter("XAV", 1);
  Frames(1);
  Enter("1200", 7);
  xav->predValues[1] = 50000;
  Frames(2);
  EXPECT_FLOAT_EQ(xav->targetValue, 43200.0f);
  // A target chosen without a time takes the predicted one.
  Press(kDelete);
  Press(LineKey(1));
  ClearScratchpad();
  xav->predValues[1] = -1;
  Enter("XAV", 1);
  Frames(1);
  xav->predValues[1] = 50000;
  Frames(1);
  EXPECT_FLOAT_EQ(xav->targetValue, 50000.0f);
}

// Economy on the descent page cancels the target without leaving the
// message; page 16 then offers the old target again.
TEST_F(RequiredTimePageTest, EconomyOnTheDescentPageAndTheRecall) {
  FlightPlanLeg* xav = LegAt("XAV");
  xav->predStates[0] = 7;
  Enter("XAV", 1);
  Show(kDescentPage);
  Press(LineKey(5));
  Frames(2);
  EXPECT_EQ(Target(), nullptr);
  EXPECT_EQ(+descent->working.speedMode, kDescentModeEcon);
  EXPECT_EQ(+climb->working.speedMode, kClimbModeEcon);
  EXPECT_FALSE(Posted(kRtaMsgTargetDeleted, 0));
  EXPECT_FALSE(Posted(kRtaMsgTargetDeleted, 1));
  Show(kRequiredTimePage);
  EXPECT_EQ(Variant(kRtaTagRecallPrompt), 2);
  Press(LineKey(12));
  EXPECT_EQ(Target(), xav);
}

// The economy keys of the climb (4L) and cruise (5L) pages leave the time
// constraint as the descent page's does: every page of the target's phase
// back to its economy speed, the target cancelled without the message, and
// offered again on page 16.
TEST_F(RequiredTimePageTest, EconomyOnTheClimbAndCruisePages) {
  struct Case {
    int page, key;
  };
  for (const Case& k : {Case{kClimbPage, 4}, Case{kCruisePage, 5}}) {
    SCOPED_TRACE(k.page);
    FlightPlanLeg* xav = LegAt("XAV");
    xav->predStates[0] = 7;
    Show(kRequiredTimePage);
    Enter("XAV", 1);
    ASSERT_EQ(Target(), xav);
    ASSERT_EQ(+climb->working.speedMode, kClimbModeTime);
    Show(k.page);
    Press(LineKey(k.key));
    Frames(2);
    EXPECT_EQ(Target(), nullptr);
    EXPECT_EQ(+climb->working.speedMode, kClimbModeEcon);
    EXPECT_EQ(+cruise->working.speedMode, kCruiseModeEcon);
    EXPECT_EQ(+descent->working.speedMode, kDescentModeEcon);
    EXPECT_FLOAT_EQ(cruise->working.targetMach, 0.78f);
    EXPECT_FLOAT_EQ(descent->working.econSpeed, 280.0f);
    EXPECT_FALSE(Posted(kRtaMsgTargetDeleted, 0));
    EXPECT_FALSE(Posted(kRtaMsgTargetDeleted, 1));
    Show(kRequiredTimePage);
    EXPECT_EQ(Variant(kRtaTagRecallPrompt), 2);
  }
}

// The target leg, its time and mark come back with a snapshot.
TEST_F(RequiredTimePageTest, TheTargetLegComesBackWithASnapshot) {
  TempDir dir{"rtasnap"};
  SNAPuseNavLinks();
  SNAPsetScratchFolder(dir.Str().c_str());
  Enter("XAV", 1);
  Enter("1200B", 7);
  FlightPlanLeg* xav = Target();
  ASSERT_NE(xav, nullptr);
  ASSERT_EQ(SNAPsaveFile("t.snp", dir.Str().c_str()), 0);
  Press(kDelete);
  Press(LineKey(1));
  ASSERT_EQ(Target(), nullptr);
  ASSERT_EQ(SNAPloadFile("t.snp", dir.Str().c_str()), 0);
  ASSERT_EQ(Target(), xav);
  EXPECT_FLOAT_EQ(xav->targetValue, 43200.0f);
  EXPECT_EQ(+xav->targetFlag, 3);
}

}  // namespace
