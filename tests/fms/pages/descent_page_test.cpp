// The descent page: the speed entries and their refusals, the two
// restrictions, the end point, the early descent in the cruise, the working
// and active sets, and the page as a pilot sees it.
#include <cstring>
#include <string>
#include <vector>

#include "speed_pages_fixture.h"

namespace {

class DescentPageTest : public SpeedPagesTest {
 protected:
  void SetUp() override {
    SpeedPagesTest::SetUp();
    fmc->pageManager.leftState.routeIndex = 1;
    Show(kDescentPage);
  }
  DescentValues& V() { return descent->working; }
  void SetSecond(float altitude, int32_t speed) {
    V().secondAltitude = altitude;
    V().secondSpeed = speed;
  }
  bool SecondCleared() { return V().secondSpeed == -999 && V().secondAltitude == -10000.0f; }
  // What the entries change; the per-frame values aside.
  std::vector<float> Entries() {
    const DescentValues& v = V();
    return {v.selectedSpeed,
            v.selectedMach,
            static_cast<float>(v.speedMode),
            static_cast<float>(v.modified),
            v.firstAltitude,
            static_cast<float>(v.firstSpeed),
            v.secondAltitude,
            static_cast<float>(v.secondSpeed),
            static_cast<float>(v.restrictionEntered),
            static_cast<float>(v.endPointSet)};
  }
};

// Speeds: a pair, a speed, a Mach number; in the descent nothing above the
// vertical guidance's limit. A refused entry keeps the scratchpad and
// changes nothing, the second restriction included.
TEST_F(DescentPageTest, SpeedEntriesAndRefusals) {
  struct Case {
    const char* text;
    int8_t phase;
    float limit;  // the vertical guidance's limit speed
    bool accepted;
    float speed, mach;
    uint32_t bits;
  };
  const Case cases[] = {
      {"280/.78", 4, -999, true, 280, 0.78f, kDescentModSpeed | kDescentModMach},
      {"300", 4, -999, true, 300, -999, kDescentModSpeed},
      {"/.74", 4, -999, true, -999, 0.74f, kDescentModMach},
      {"ABC", 4, -999, false, 0, 0, 0},
      // In the descent, limited to 290 kt: a faster speed is refused, a Mach
      // number alone is taken, a pair with a part too fast is refused whole.
      {"300", 7, 290, false, 0, 0, 0},
      {"280", 7, 290, true, 280, -999, kDescentModSpeed},
      {"/.80", 7, 290, true, -999, 0.80f, kDescentModMach},
      {"300/.74", 7, 290, false, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    guidance.flightPhase = k.phase;
    fmc->guidance.descent.limitSpeed = k.limit;
    Frames(1);
    SetSecond(8000.0f, 200);
    V().modified = 0;
    const std::vector<float> before = Entries();
    Enter(k.text, 2);
    if (k.accepted) {
      EXPECT_EQ(Scratchpad(), "");
      EXPECT_FLOAT_EQ(+V().selectedSpeed, k.speed);
      EXPECT_FLOAT_EQ(+V().selectedMach, k.mach);
      EXPECT_EQ(+V().speedMode, kDescentModeSelected);
      EXPECT_EQ(+V().modified, k.bits);
    } else {
      EXPECT_TRUE(Posted(kDescentMsgInvalidEntry));
      EXPECT_EQ(Scratchpad(), k.text);
      EXPECT_EQ(Entries(), before);
      ClearScratchpad();
    }
  }
}

// The second restriction goes when the selected speed is slower, and with a
// Mach number alone; a faster speed keeps it.
TEST_F(DescentPageTest, ASlowerSelectedSpeedClearsTheSecondRestriction) {
  struct Case {
    const char* text;
    bool cleared;
  };
  for (const Case& k : {Case{"250", false}, Case{"190", true}, Case{"/.70", true}}) {
    SCOPED_TRACE(k.text);
    SetSecond(8000.0f, 200);
    Enter(k.text, 2);
    EXPECT_EQ(SecondCleared(), k.cleared);
  }
}

TEST_F(DescentPageTest, TheFirstRestrictionAndDelete) {
  EXPECT_FLOAT_EQ(+V().firstAltitude, 10000.0f);
  EXPECT_EQ(+V().firstSpeed, 240);
  EXPECT_TRUE(SecondCleared());
  Enter("250/9000", 3);
  EXPECT_EQ(+V().firstSpeed, 250);
  EXPECT_FLOAT_EQ(+V().firstAltitude, 9000.0f);
  EXPECT_EQ(+V().restrictionEntered, 1);
  EXPECT_EQ(Route().status, 2);
  // A speed below the airspeed floor refuses the whole entry.
  const std::vector<float> before = Entries();
  Enter("90/5000", 3);
  EXPECT_TRUE(Posted(kDescentMsgInvalidEntry));
  EXPECT_EQ(Scratchpad(), "90/5000");
  EXPECT_EQ(Entries(), before);
  ClearScratchpad();
  SetSecond(6000.0f, 210);
  Press(kDelete);
  Press(LineKey(3));
  EXPECT_FLOAT_EQ(+V().firstAltitude, -10000.0f);
  EXPECT_EQ(+V().firstSpeed, -999);
  EXPECT_TRUE(SecondCleared());
  EXPECT_EQ(Variant(kDescentTagRestriction), 2);
}

// The line shows one restriction whole: the one with the lower altitude.
TEST(DescentRestriction, ShowsTheRestrictionWithTheLowerAltitude) {
  struct Case {
    float firstAltitude;
    int32_t firstSpeed;
    float secondAltitude;
    int32_t secondSpeed;
    int32_t altitude;
    float speed;
  };
  for (const Case& k : {Case{10000, 240, 6000, 250, 6000, 250}, Case{10000, 240, 12000, 210, 10000, 240},
                        Case{-10000, -999, 6000, 250, 6000, 250}, Case{10000, 240, -10000, -999, 10000, 240},
                        Case{-10000, -999, -10000, -999, -10000, -999}}) {
    DescentValues v;
    v.firstAltitude = k.firstAltitude, v.firstSpeed = k.firstSpeed;
    v.secondAltitude = k.secondAltitude, v.secondSpeed = k.secondSpeed;
    int32_t altitude;
    float speed;
    CPAGE06::ShownRestriction(v, &altitude, &speed);
    EXPECT_EQ(altitude, k.altitude) << k.firstAltitude << " " << k.secondAltitude;
    EXPECT_FLOAT_EQ(speed, k.speed) << k.firstAltitude << " " << k.secondAltitude;
  }
}

// The end point: a fix of the route with an altitude; a fix not on the
// route, an unknown one and one without an altitude are refused.
TEST_F(DescentPageTest, TheEndPointIsAFixOfTheRouteWithAnAltitude) {
  struct Case {
    const char* text;
    int message;  // 0: accepted
  };
  for (const Case& k :
       {Case{"XCV/5000", kDescentMsgInvalidEntry}, Case{"QQQQ/5000", kDescentMsgNotInDatabase},
        Case{"XBV", kDescentMsgInvalidEntry}, Case{"XBV/ABC", kDescentMsgInvalidEntry}}) {
    SCOPED_TRACE(k.text);
    Enter(k.text, 9);
    EXPECT_TRUE(Posted(k.message));
    EXPECT_EQ(Scratchpad(), k.text);
    EXPECT_EQ(+V().endPointSet, 0);
    ClearScratchpad();
  }
  Enter("XBV/5000", 9);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(+V().endPointSet, 1);
  EXPECT_EQ(+V().endPointAltitude, 5000);
  EXPECT_EQ(TagText(kDescentTagEndPoint), "XBV/5000");
  Press(kDelete);
  Press(LineKey(9));
  EXPECT_EQ(+V().endPointSet, 0);
}

// Early descent: offered near the descent point in the cruise only; it
// removes the constraints before the descent, EXEC starts it and the
// descent ends the request.
TEST_F(DescentPageTest, EarlyDescentIsArmedInTheCruiseOnly) {
  FlightPlan& active = fmc->planSet.plans[0];
  FlightPlanLeg* xav = LegAt("XAV");
  FlightPlanLeg* xbv = LegAt("XBV");
  ASSERT_TRUE(xav && xbv);
  active.predictions[8].leg = fmc->planManager.RefOf(xbv);
  active.predictions[1].leg = fmc->planManager.RefOf(xav);
  active.summaryBlock.descDistance = 30.0f;
  xbv->predStates[0] = 7;
  xav->altState = 1, xav->altitude = 24000.0f;
  for (int8_t phase : {3, 4}) {
    SCOPED_TRACE(phase);
    guidance.flightPhase = phase;
    Frames(1);
    Press(LineKey(12));
    EXPECT_EQ(+V().descendNowArmed, phase == 4 ? 1 : 0);
  }
  EXPECT_EQ(+xav->altState, 0);
  EXPECT_FLOAT_EQ(xav->altitude, -10000.0f);
  descent->HandleEvent(kPageExec, Context());
  EXPECT_EQ(+V().descendNowExecuted, 1);
  EXPECT_EQ(+V().descendNowArmed, 0);
  guidance.flightPhase = 7;
  Frames(1);
  EXPECT_EQ(+V().descendNowExecuted, 0);
}

// Economy again from 5L: back from a selected speed, the economy pair of
// the performance computations.
TEST_F(DescentPageTest, EconomySpeedAgainAndTheTitle) {
  Enter("/.74", 2);
  Frames(1);
  EXPECT_EQ(TagText(kDescentTagTitle), "M.740 PATH DES");
  // In the descent a selected airspeed in force shows in knots.
  guidance.flightPhase = 7;
  Enter("250", 2);
  Frames(1);
  EXPECT_EQ(TagText(kDescentTagTitle), "250KT PATH DES");
  guidance.flightPhase = 4;
  Press(LineKey(5));
  Frames(1);
  EXPECT_EQ(+V().speedMode, kDescentModeEcon);
  EXPECT_FLOAT_EQ(+V().shownSpeed, 280.0f);
  EXPECT_FLOAT_EQ(+V().shownMach, 0.77f);
  EXPECT_EQ(TagText(kDescentTagTitle), "ECON PATH DES");
  Press(LineKey(11));
  Frames(1);
  EXPECT_EQ(TagText(kDescentTagTitle), "ECON SPD DES");
}

// Edits of the route that is not active wait for EXEC; erase takes the
// active set back.
TEST_F(DescentPageTest, EditsOfTheInactiveRouteWaitForExecAndEraseRestores) {
  fmc->pageManager.leftState.routeIndex = 2;
  Enter("260", 2);
  Frames(3);
  EXPECT_FLOAT_EQ(+descent->active.selectedSpeed, 0.0f);
  descent->HandleEvent(kPageExec, Context());
  EXPECT_FLOAT_EQ(+descent->active.selectedSpeed, 260.0f);
  EXPECT_EQ(+descent->active.modified, 0u);
  Enter("270", 2);
  descent->HandleEvent(kPageErase, Context());
  EXPECT_FLOAT_EQ(+V().selectedSpeed, 260.0f);
}

// The whole page with the economy speeds before the descent.
const char* const kDescentScreen = R"(ACT  ECON PATH DES   3/3


 TGT SPD
.770/280
 SPD RESTR       WPT/ALT
240/10000    -----/-----
           FPA  V/B  V/S
----       -.- ---- ----

                SPD DES>
------------------------
<FORECAST

)";

TEST_F(DescentPageTest, TheFullPageWithEconomySpeeds) {
  Frames(2);
  EXPECT_EQ(Screen(), kDescentScreen);
}

}  // namespace
