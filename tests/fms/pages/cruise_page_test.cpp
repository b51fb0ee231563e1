// The cruise page: speed, step altitude, restriction and wind entries with
// their refusals, the restriction the descent starts with, and the cruise
// altitude shared with the climb page.
#include <cstring>
#include <string>

#include "fms/pages/cruise_page.h"
#include "fms/pages/perf_init_page.h"
#include "pages_fixture.h"

namespace {

// The cruise page with the economy speeds, a step altitude and the maximum altitude.
const char* const kCruiseScreen = R"(MOD     ECON CRZ     2/3
 CRZ ALT         STEP TO
FL350              FL390
 TGT SPD
300
                CRZ WIND
                ---'/---
                 MAX ALT
                   FL410


------------------------
                    RTA>

)";

class CruisePageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    SetOption("DUAL_CDU", "1");
    StartUp();
    fmc->performance = &fmc->guidance;
    fmc->verticalGuidance = &fmc->guidance;
    fmc->guidance.pageSpeeds.cruiseSpeed = 300.0f;
    fmc->guidance.pageSpeeds.cruiseMach = 0.79f;
    page = fmc->pageManager.Find<CPAGE05>();
    climb = fmc->pageManager.Find<CPAGE11>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(climb, nullptr);
    fmc->pageManager.Find<CPAGE02>()->perfInitComplete = 1;
    fmc->pageManager.leftState.routeIndex = 1;
    Show(kCruisePage);
  }
  float RestrictionAltitude() { return page->working.restrictionAltitude; }
  int32_t RestrictionSpeed() { return page->working.restrictionSpeed; }

  CPAGE05* page = nullptr;
  CPAGE11* climb = nullptr;
};

TEST_F(CruisePageTest, SpeedEntryIsAMachNumberOrAnAirspeed) {
  struct Case {
    std::string text;
    bool accepted;
    float speed, mach;
  };
  for (const Case& k : {Case{".78", true, -999.0f, 0.78f}, Case{"310", true, 310.0f, -999.0f},
                        Case{"5", false, 0, 0}, Case{"450", false, 0, 0}, Case{"ABC", false, 0, 0}}) {
    SCOPED_TRACE(k.text);
    const CruiseValues before = page->working;
    Enter(k.text, 2);
    if (k.accepted) {
      const float speed = page->working.selectedSpeed, mach = page->working.selectedMach;
      EXPECT_EQ(Scratchpad(), "");
      EXPECT_FLOAT_EQ(speed, k.speed);
      EXPECT_FLOAT_EQ(mach, k.mach);
      EXPECT_EQ(+page->working.speedMode, kCruiseModeSelected);
    } else {
      EXPECT_TRUE(Posted(kClimbMsgInvalidEntry));
      EXPECT_EQ(Scratchpad(), k.text);
      EXPECT_EQ(std::memcmp(&before, &page->working, sizeof before), 0);
      ClearScratchpad();
    }
  }
  Frames(1);
  EXPECT_EQ(TagText(kCruiseTagTitle), "310KT CRZ");
  Press(LineKey(5));
  Frames(1);
  EXPECT_EQ(+page->working.speedMode, kCruiseModeEcon);
  EXPECT_EQ(TagText(kCruiseTagTitle), "ECON CRZ");
}

TEST_F(CruisePageTest, StepAltitudeAboveTheCruiseAltitudeUpToTheHighest) {
  Enter("FL350", 1);
  EXPECT_EQ(+climb->working.cruiseAltitude, 35000);  // one cruise altitude for both pages
  for (const auto& [text, accepted] :
       {std::pair{"FL350", false}, std::pair{"41100", false}, std::pair{"FL410", true}}) {
    SCOPED_TRACE(text);
    Enter(text, 7);
    EXPECT_EQ(Scratchpad() == "", accepted);
    ClearScratchpad();
  }
  EXPECT_EQ(+page->working.stepAltitude, 41000);
  EXPECT_EQ(Variant(kCruiseTagStep), 3);
  Press(kDelete);
  Press(LineKey(7));
  EXPECT_EQ(+page->working.stepAltitude, -10000);
  // The step altitude reached outside level cruise is gone.
  Enter("FL390", 7);
  Enter("FL390", 1);
  fmc->flightPhase = kPhaseDescent;
  Frames(1);
  EXPECT_EQ(+page->working.stepAltitude, -10000);
}

// The descent starts with 240 kt below 10000 ft once; what the pilot enters
// or deletes afterwards stands.
TEST_F(CruisePageTest, TheDescentRestrictionIsSetOnceWhenTheDescentStarts) {
  Enter("FL350", 1);
  Enter("250/9000", 3);  // refused while level
  EXPECT_TRUE(Posted(kClimbMsgInvalidEntry));
  ClearScratchpad();
  fmc->guidance.vnavVerticalDirection = 2;
  Frames(1);
  EXPECT_FLOAT_EQ(RestrictionAltitude(), 10000.0f);
  EXPECT_EQ(RestrictionSpeed(), 240);
  Enter("220/8000", 3);
  Frames(3);
  EXPECT_FLOAT_EQ(RestrictionAltitude(), 8000.0f);
  EXPECT_EQ(RestrictionSpeed(), 220);
  Press(kDelete);
  Press(LineKey(3));
  Frames(3);
  EXPECT_FLOAT_EQ(RestrictionAltitude(), -10000.0f);
  // A part that cannot be taken refuses the whole entry.
  Enter("230/36000", 3);
  EXPECT_TRUE(Posted(kClimbMsgInvalidEntry));
  EXPECT_EQ(RestrictionSpeed(), -999);
}

TEST_F(CruisePageTest, WindEntryDeleteAndMaximumAltitude) {
  fmc->guidance.maxAltitude = 39000;
  Enter("270/45", 9);
  EXPECT_EQ(+page->working.windState, 1);
  EXPECT_EQ(Variant(kCruiseTagWind), 3);
  Enter("370/45", 9);
  EXPECT_TRUE(Posted(kClimbMsgInvalidEntry));
  ClearScratchpad();
  Press(kDelete);
  Press(LineKey(9));
  EXPECT_EQ(+page->working.windState, 0);
  Enter("FL410", 1);
  EXPECT_TRUE(Posted(kClimbMsgMaxAltitude, 0));
  EXPECT_TRUE(Posted(kClimbMsgMaxAltitude, 1));
  EXPECT_EQ(Scratchpad(), "FL410");
  EXPECT_NE(Row(8).find("FL390"), std::string::npos);
}

TEST_F(CruisePageTest, ExecAndEraseOfTheTwoSets) {
  fmc->planSet.plans[1].status = 1;
  Enter(".80", 2);
  Frames(2);
  float active = page->active.selectedMach;
  EXPECT_FLOAT_EQ(active, -999.0f);  // the route is modified: waits for EXEC
  page->HandleEvent(kPageExec, Context());
  active = page->active.selectedMach;
  EXPECT_FLOAT_EQ(active, 0.80f);
  Enter("290", 2);
  page->HandleEvent(kPageErase, Context());
  const float mach = page->working.selectedMach;
  EXPECT_FLOAT_EQ(mach, 0.80f);
  EXPECT_EQ(+page->working.modified, 0u);
}

}  // namespace

namespace {

TEST_F(CruisePageTest, TheFullPageWithEconomySpeeds) {
  fmc->guidance.maxAltitude = 41000;
  Enter("FL350", 1);
  Enter("FL390", 7);
  Frames(2);
  EXPECT_EQ(Screen(), kCruiseScreen);
}

}  // namespace
