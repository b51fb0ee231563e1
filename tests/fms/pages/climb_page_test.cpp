// The climb page: the cruise altitude, speed and speed-limit entries with
// their refusals, the economy speed, EXEC and erase of the two sets, and the
// active set following the working set only for the active route.
#include <cstring>
#include <string>

#include "fms/pages/climb_page.h"
#include "fms/pages/perf_init_page.h"
#include "pages_fixture.h"

namespace {

// The climb page with the economy speeds published and a cruise altitude (MOD: not yet executed).
const char* const kClimbScreen = R"(MOD     ECON CLB     1/3
 CRZ ALT
FL350
 TGT SPD
290/.760


 SPD RESTR
250/10000


------------------------
                    RTA>

)";

class ClimbPageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    SetOption("DUAL_CDU", "1");
    StartUp();
    fmc->performance = &fmc->guidance;
    fmc->guidance.pageSpeeds.climbSpeed = 290.0f;
    fmc->guidance.pageSpeeds.climbMach = 0.76f;
    page = fmc->pageManager.Find<CPAGE11>();
    ASSERT_NE(page, nullptr);
    fmc->pageManager.Find<CPAGE02>()->perfInitComplete = 1;
    fmc->pageManager.leftState.routeIndex = 1;
    Show(kClimbPage);
  }
  // Packed fields, read by value.
  float Selected() { return page->working.selectedSpeed; }
  float SelectedMach() { return page->working.selectedMach; }
  int Mode() { return page->working.speedMode; }
  uint32_t Modified() { return page->working.modified; }

  CPAGE11* page = nullptr;
};

TEST_F(ClimbPageTest, SpeedEntriesAndRefusals) {
  struct Case {
    std::string text;
    bool accepted;
    float speed, mach;
    uint32_t bits;
  };
  // A speed alone keeps the target Mach (the economy Mach here).
  for (const Case& k :
       {Case{"280/.78", true, 280.0f, 0.78f, kClimbModSpeed | kClimbModMach},
        Case{"300", true, 300.0f, 0.78f, kClimbModSpeed}, Case{"/.74", true, -999.0f, 0.74f, kClimbModMach},
        Case{"ABC", false, 0, 0, 0}, Case{"/", false, 0, 0, 0}}) {
    SCOPED_TRACE(k.text);
    const ClimbValues before = page->working;
    Enter(k.text, 2);
    if (k.accepted) {
      EXPECT_EQ(Scratchpad(), "");
      EXPECT_FLOAT_EQ(Selected(), k.speed);
      EXPECT_FLOAT_EQ(SelectedMach(), k.mach);
      EXPECT_EQ(Mode(), kClimbModeSelected);
      EXPECT_EQ(Modified() & k.bits, k.bits);
    } else {
      EXPECT_TRUE(Posted(kClimbMsgInvalidEntry));
      EXPECT_EQ(Scratchpad(), k.text);
      EXPECT_EQ(std::memcmp(&before, &page->working, sizeof before), 0);
      ClearScratchpad();
    }
  }
  // A speed above the aircraft's limit is taken as the limit.
  fmc->guidance.pageSpeeds.airspeedLimit = 320.0f;
  Enter("340", 2);
  EXPECT_FLOAT_EQ(Selected(), 320.0f);
  // The economy speed again from 4L.
  Press(LineKey(4));
  Frames(1);
  EXPECT_EQ(Mode(), kClimbModeEcon);
  const float target = page->working.targetSpeed;
  EXPECT_FLOAT_EQ(target, 290.0f);
  EXPECT_EQ(TagText(kClimbTagTitle), "ECON CLB");
}

TEST_F(ClimbPageTest, CruiseAltitudeInFeetOrLevelsAndRefusedAboveTheMaximum) {
  Enter("FL350", 1);
  EXPECT_EQ(+page->working.cruiseAltitude, 35000);
  Enter("31000", 1);
  EXPECT_EQ(+page->working.cruiseAltitude, 31000);
  // Above the maximum altitude: refused, the message on both CDUs.
  fmc->guidance.maxAltitude = 37000;
  Enter("FL390", 1);
  EXPECT_EQ(+page->working.cruiseAltitude, 31000);
  EXPECT_EQ(Scratchpad(), "FL390");
  EXPECT_TRUE(Posted(kClimbMsgMaxAltitude, 0));
  EXPECT_TRUE(Posted(kClimbMsgMaxAltitude, 1));
  ClearScratchpad();
  // A cruise altitude below the pilot's restriction removes it.
  Enter("240/8000", 3);  // the default limit is in use: it takes the pair
  const float limitAltitude = page->working.limitAltitude;
  const int32_t limitSpeed = page->working.limitSpeed;
  EXPECT_FLOAT_EQ(limitAltitude, 8000.0f);
  EXPECT_EQ(limitSpeed, 240);
  const float restriction = page->working.restrictionAltitude;
  EXPECT_FLOAT_EQ(restriction, -10000.0f);
}

TEST_F(ClimbPageTest, SpeedLimitEntryDeleteAndWholeRefusal) {
  Enter("FL300", 1);
  // The restriction altitude must lie below the cruise altitude; a part that
  // cannot be taken refuses the whole entry.
  Enter("230/31000", 3);
  EXPECT_TRUE(Posted(kClimbMsgInvalidEntry));
  const int32_t untouched = page->working.limitSpeed;
  EXPECT_EQ(untouched, 250);
  ClearScratchpad();
  Press(kDelete);
  Press(LineKey(3));
  const int32_t speed = page->working.limitSpeed;
  EXPECT_EQ(speed, -999);
  EXPECT_EQ(Variant(kClimbTagRestriction), 2);
  // With no limit in use the pair becomes the restriction.
  Enter("220/12000", 3);
  const int32_t restrictionSpeed = page->working.restrictionSpeed;
  EXPECT_EQ(restrictionSpeed, 220);
  EXPECT_EQ(Variant(kClimbTagRestriction), 3);
}

// The line shows one pair: the one with the lower altitude, speed and
// altitude together.
TEST(ClimbRestriction, ShowsThePairWithTheLowerAltitude) {
  struct Case {
    float limitAltitude;
    int32_t limitSpeed;
    float restrictionAltitude;
    int32_t restrictionSpeed;
    int32_t altitude;
    float speed;
  };
  for (const Case& k :
       {Case{10000.0f, 250, 12000.0f, 200, 10000, 250.0f}, Case{10000.0f, 250, 8000.0f, 280, 8000, 280.0f},
        Case{-10000.0f, -999, 8000.0f, 280, 8000, 280.0f},
        Case{-10000.0f, -999, -10000.0f, -999, -10000, -999.0f}}) {
    ClimbValues v;
    v.limitAltitude = k.limitAltitude;
    v.limitSpeed = k.limitSpeed;
    v.restrictionAltitude = k.restrictionAltitude;
    v.restrictionSpeed = k.restrictionSpeed;
    int32_t altitude;
    float speed;
    CPAGE11::ShownRestriction(v, &altitude, &speed);
    EXPECT_EQ(altitude, k.altitude);
    EXPECT_FLOAT_EQ(speed, k.speed);
  }
}

// The active set follows the working set only for the active route while it
// is unchanged: an edit of the other route waits for EXEC.
TEST_F(ClimbPageTest, EditsOfTheInactiveRouteWaitForExec) {
  fmc->planSet.plans[1].status = 1;
  fmc->pageManager.leftState.routeIndex = 2;
  Enter("280/.78", 2);
  Frames(3);
  const float active = page->active.selectedSpeed;
  EXPECT_FLOAT_EQ(active, -999.0f);
  page->HandleEvent(kPageExec, Context());
  const float executed = page->active.selectedSpeed;
  EXPECT_FLOAT_EQ(executed, 280.0f);
  // Without a pending edit the active set follows every frame.
  fmc->guidance.pageSpeeds.climbMach = 0.79f;
  Press(LineKey(4));
  fmc->planSet.plans[1].changeWord3 = 0;
  fmc->planSet.plans[1].status = 1;
  page->working.editedRoute = 0;
  Frames(2);
  const float followed = page->active.targetMach;
  EXPECT_FLOAT_EQ(followed, 0.79f);
}

TEST_F(ClimbPageTest, EraseRestoresTheActiveSetAndBothCdusShowOneSet) {
  fmc->pageManager.rightState.routeIndex = 1;
  Show(kClimbPage, 1);
  Enter("FL330", 1);
  Frames(1);
  EXPECT_EQ(Row(2, 1), Row(2, 0));
  EXPECT_NE(Row(2, 0).find("FL330"), std::string::npos);
  page->HandleEvent(kPageExec, Context());
  Enter("300", 2);
  page->HandleEvent(kPageErase, Context());
  EXPECT_EQ(Mode(), kClimbModeEcon);
  EXPECT_EQ(Modified(), 0u);
}

}  // namespace

namespace {

// The whole page with the economy speeds published and a cruise altitude:
// what a pilot sees before the climb.
TEST_F(ClimbPageTest, TheFullPageWithEconomySpeeds) {
  Enter("FL350", 1);
  Frames(2);
  EXPECT_EQ(Screen(), kClimbScreen);
}

}  // namespace
