// The descent page: the speed entries and their refusals, the two
// restrictions, the end point, the early descent in the cruise, the working
// and active sets, and the page as a pilot sees it.
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "blocks/sim/csaero_output.h"
#include "ndb/finders.h"
#include "ndb/nav_links.h"
#include "snap/snap_file.h"
#include "speed_pages_fixture.h"
#include "support/temp_dir.h"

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

// 4R in the cruise and the descent: the path angle and vertical speed from
// here to the end point under their labels, and the present vertical speed
// positive down in whole feet a minute: level flight reads 0, never -0.
TEST_F(DescentPageTest, TheVerticalValuesToTheEndPoint) {
  CSAEROOutput aero{};
  harness.SetSlot<kSlotCSAERO>(&aero);
  Enter("XBV/5000", 9);
  struct Case {
    int8_t phase;
    double verticalSpeed;  // ft/min, up positive
    const char* present;   // the present rate's field, columns 20-23
  };
  const Case cases[] = {
      {4, 0.3, "   0"},     {4, -0.4, "   0"},  {4, 0.0, "   0"},     {7, -1500.0, "1500"},
      {7, -1234.6, "1235"}, {7, 800.0, "-800"}, {3, -1500.0, "----"},  // before the cruise no values
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.verticalSpeed);
    guidance.flightPhase = k.phase;
    aero.verticalSpeed = k.verticalSpeed;
    aero.groundSpeed = 300.0;
    Frames(2);
    const std::string labels = Row(7), values = Row(8);
    EXPECT_EQ(labels.substr(11), "FPA  V/B  V/S") << Screen();
    EXPECT_EQ(values.substr(20), k.present) << Screen();
    // Each value ends under the end of its label.
    if (k.phase >= 4) {
      EXPECT_NE(values[13], ' ') << Screen();
      EXPECT_NE(values[18], ' ') << Screen();
    }
  }
}

// In the descent the next constraint is the one vertical guidance works to:
// a leg of the active plan, shown by its counterpart in the route on the
// CDU, with the way to it (the end point's angle and rates).
TEST_F(DescentPageTest, InTheDescentTheConstraintGuidanceWorksTo) {
  CFPLMGR& m = fmc->planManager;
  FlightPlanLeg* guided = nullptr;
  for (FlightPlanLeg* l = m.Head(&fmc->planSet.plans[0]); l; l = m.Next(l)) {
    const NdbRecord* fix = m.Record(l->fix);
    if (fix && std::string(fix->ident, strnlen(fix->ident, 8)) == "XBV") guided = l;
  }
  FlightPlanLeg* shown = LegAt("XBV");
  ASSERT_TRUE(guided && shown && guided != shown);
  for (FlightPlanLeg* l : {guided, shown}) l->altitude = 5000, l->altState = 1, l->altConstraintType = 1;
  fmc->guidance.vnavConstraintLeg = m.RefOf(guided);
  guidance.flightPhase = 7;
  Frames(2);
  EXPECT_EQ(Variant(kDescentTagConstraintLabel), 2) << Screen();
  EXPECT_EQ(TagText(kDescentTagConstraintLabel), "AT XBV");
  EXPECT_EQ(TagText(kDescentTagEndPoint), "XBV/5000") << Screen();
}

// Early descent: offered near the descent point in the cruise only; it
// removes the constraints before the descent, EXEC starts it and the
// descent ends the request.
TEST_F(DescentPageTest, EarlyDescentIsArmedInTheCruiseOnly) {
  NearTheDescentPoint();
  FlightPlanLeg* xav = LegAt("XAV");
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

// 2R in the descent: the next altitude point of the path vertical guidance
// flies, the time it is reached and the distance to it; without both the
// line falls back to the route's next constraint (none here). Above the
// CDU's flight-level threshold the altitude shows as its flight level,
// rounded to the nearest hundred feet.
TEST_F(DescentPageTest, TheNextPointOfThePathInTheDescent) {
  fmc->planSet.plans[0].predictionsValid = 1;
  FmcDescentGuidance& g = fmc->guidance.descent;
  struct Case {
    int8_t phase;
    float altitude, distance;
    const char* label;          // empty: nothing shown
    int32_t threshold = 18000;  // ft, the CDU's
  };
  const Case cases[] = {
      {7, 12000, 25.4f, "TO 12000"},  // feet
      {7, 24000, 8.0f, "TO FL240"},   // a flight level
      {7, 24049, 8.0f, "TO FL240"},   // to the nearest hundred
      {7, 24050, 8.0f, "TO FL241"},   // half way rounds up
      {7, 23960, 8.0f, "TO FL240"},   // from below too
      {7, 24096, 8.0f, "TO FL241"},
      {7, 12000, 25.4f, "TO FL120", 11000},  // the CDU's threshold
      {7, 12000, -1, ""},                    // no distance
      {7, -10000, 25.4f, ""},                // no altitude
      {4, 12000, 25.4f, ""},                 // before the descent the descent point's line
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.altitude);
    fmc->leftCdu.transitionAltitude = k.threshold;
    guidance.flightPhase = k.phase;
    g.pointAltitude = k.altitude, g.pointDistance = k.distance, g.pointTime = 36000;
    Frames(1);
    if (!*k.label) {
      EXPECT_EQ(Variant(kDescentTagPointLabel), 1);
      EXPECT_EQ(Variant(kDescentTagPointTime), 1);
      continue;
    }
    EXPECT_EQ(Variant(kDescentTagPointLabel), 2);
    EXPECT_EQ(TagText(kDescentTagPointLabel), k.label);
    EXPECT_EQ(Variant(kDescentTagPointTime), 2);
    EXPECT_FLOAT_EQ(TagFloat(kDescentTagPointTime), 36000.5f);
    EXPECT_EQ(Tag(kDescentTagPointTime)[5], 4);  // hhmm.m
    EXPECT_EQ(Variant(kDescentTagPointDistance), 2);
    EXPECT_FLOAT_EQ(TagFloat(kDescentTagPointDistance), k.distance + 0.5f);
  }
}

// Texts written straight into the screen land on their data rows, not on
// the labels above: the speed vertical guidance flies on 3L (with the
// waypoint of a speed constraint, or a word when it has no name) and the
// required time's error on 2R.
TEST_F(DescentPageTest, TheTextsOfTheRestrictionAndTimeErrorLines) {
  fmc->planSet.plans[0].predictionsValid = 1;
  guidance.flightPhase = 7;
  FmcDescentGuidance& g = fmc->guidance.descent;
  g.limitSpeed = 250;
  struct Case {
    uint8_t source, hold;
    const char* name;
    const char* row6;
  };
  const Case cases[] = {
      {1, 0, "ABCDEFG", "250/ABCDEFG  "},  // the longest ident, whole
      {1, 0, "XAV", "250/XAV      "},      // a waypoint's speed
      {1, 0, "", "250 CONSTR   "},         // one without a name
      {4, 0, "", "250 LIMIT    "},         // the fixed speed of the descent
      {2, 2, "", "250 HOLD     "},         // a holding speed
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.row6);
    g.source = k.source, g.holdState = k.hold;
    std::strcpy(g.fixName, k.name);
    Frames(2);  // the engine draws a changed field over the text once
    EXPECT_EQ(Variant(kDescentTagRestriction), 4);
    EXPECT_EQ(Row(6).substr(0, std::strlen(k.row6)), k.row6) << Screen();
    EXPECT_EQ(Row(5).substr(0, 10), " SPD RESTR");
  }
  V().speedMode = kDescentModeTime;
  rta->timeError = -75;
  Frames(2);
  EXPECT_EQ(TagText(kDescentTagPointLabel), "RTA ERROR");
  EXPECT_EQ(Row(4).substr(10), "01:15 EARLY") << Screen();
  rta->timeError = 2;
  Frames(1);
  EXPECT_EQ(Row(4).substr(10), "ON TIME") << Screen();
}

// The AT line names the first descent leg with a constraint of its own: the
// speed and altitude the predictions put on a leg make no constraint.
TEST_F(DescentPageTest, TheNextConstraintIsNoPrediction) {
  guidance.flightPhase = 1;
  FlightPlanLeg* xav = LegAt("XAV");
  FlightPlanLeg* xbv = LegAt("XBV");
  ASSERT_TRUE(xav && xbv);
  xav->predStates[0] = xbv->predStates[0] = kPhaseDescentStart;
  // What the predictions write on a leg without constraints.
  xav->speedState = xav->altState = 2;
  xav->speed = 214.0f;
  xav->altitude = 5100.0f;
  xbv->altState = 1;
  xbv->altitude = 4000.0f;
  xbv->altConstraintType = 2;
  Frames(1);
  EXPECT_EQ(TagText(kDescentTagConstraintLabel), "AT XBV") << Screen();
  EXPECT_EQ(TagText(kDescentTagConstraint), "4000A");
  xbv->altState = 0;
  xbv->altitude = kFplNone10000;
  Frames(1);
  EXPECT_NE(TagText(kDescentTagConstraintLabel), "AT XAV") << Screen();
}

// Before the descent the restriction line shows the descent's own restriction
// (the default 240/10000), never the speed guidance flies for a climb
// constraint; in the descent it shows that speed and its waypoint.
TEST_F(DescentPageTest, TheGuidedConstraintSpeedShowsOnlyInTheDescent) {
  fmc->planSet.plans[0].predictionsValid = 1;
  FmcDescentGuidance& g = fmc->guidance.descent;
  g.limitSpeed = 210;
  g.source = 1;
  g.holdState = 0;
  std::strcpy(g.fixName, "DA32");
  for (int phase : {0, 1, 3, 4}) {
    SCOPED_TRACE(phase);
    guidance.flightPhase = phase;
    Frames(2);
    EXPECT_EQ(Variant(kDescentTagRestriction), 3);
    EXPECT_EQ(Row(6).substr(0, 9), "240/10000") << Screen();
  }
  guidance.flightPhase = 7;
  Frames(2);
  EXPECT_EQ(Variant(kDescentTagRestriction), 4);
  EXPECT_EQ(Row(6).substr(0, 8), "210/DA32") << Screen();
}

// A snapshot keeps the descent page's working, active and third sets and
// page 16's target values with its remembered leg.
TEST_F(DescentPageTest, BothPagesComeBackWithASnapshot) {
  TempDir dir{"dessnap"};
  SNAPuseNavLinks();
  SNAPsetScratchFolder(dir.Str().c_str());
  const auto fill = [&](DescentValues& v, float base) {
    v.titleKind = 3;
    v.shownSpeed = base, v.shownMach = 0.71f;
    v.econSpeed = base + 1, v.econMach = 0.72f;
    v.selectedSpeed = base + 2, v.selectedMach = 0.73f;
    v.timeSpeed = base + 3, v.timeMach = 0.75f;
    v.speedMode = kDescentModeTime;
    v.descendNowArmed = 1, v.descendNowExecuted = 1;
    v.firstAltitude = 9000, v.firstSpeed = 230;
    v.secondAltitude = 5000, v.secondSpeed = 200, v.secondSpeedCopy = 200;
    v.restrictionEntered = 1;
    v.modified = kDescentModSpeed | kDescentModMach;
    v.descentMode = kDescentSpeed;
    v.endPointSet = 1, v.endPointAltitude = 8000;
    v.endPointFix = fmc->planManager.FixRef(reinterpret_cast<const NdbRecord*>(NDBfindVhf("XBV", nullptr)));
    v.editedRoute = 0;  // not in the record: the route is the page state's
  };
  fill(descent->working, 250);
  fill(descent->active, 260);
  fill(descent->third, 270);
  ASSERT_FALSE(descent->working.endPointFix.IsNull());
  rta->mark = 2, rta->enteredTime = 43200;
  rta->remembered = fmc->planManager.RefOf(LegAt("XAV"));
  rta->timeError = -12, rta->targetSpeed = 270, rta->targetMach = 0.76f;
  rta->groundPrediction = 40000, rta->distance = 120;
  rta->earliest = 43000, rta->latest = 43500, rta->clock = 42000;
  rta->perfNumber = 80, rta->linkState = 2;
  rta->restriction[0] = 0x10, rta->restriction[9] = 1;
  const auto bytes = [](const DescentValues& v) {
    const auto* b = reinterpret_cast<const uint8_t*>(&v);
    return std::vector<uint8_t>(b, b + sizeof v);
  };
  const auto working = bytes(descent->working), active = bytes(descent->active),
             third = bytes(descent->third);
  uint8_t restriction[16];
  std::memcpy(restriction, rta->restriction, sizeof restriction);
  ASSERT_EQ(SNAPsaveFile("d.snp", dir.Str().c_str()), 0);

  descent->working = descent->active = descent->third = DescentValues{};
  rta->remembered = {};
  rta->mark = 0, rta->enteredTime = rta->timeError = rta->targetSpeed = rta->targetMach = 0;
  rta->groundPrediction = rta->distance = rta->earliest = rta->latest = rta->clock = 0;
  rta->perfNumber = rta->linkState = 0;
  std::memset(rta->restriction, 0, sizeof rta->restriction);
  ASSERT_EQ(SNAPloadFile("d.snp", dir.Str().c_str()), 0);

  EXPECT_EQ(bytes(descent->working), working);
  EXPECT_EQ(bytes(descent->active), active);
  EXPECT_EQ(bytes(descent->third), third);
  EXPECT_EQ(fmc->planManager.Record(descent->working.endPointFix),
            reinterpret_cast<const NdbRecord*>(NDBfindVhf("XBV", nullptr)));
  EXPECT_EQ(fmc->planManager.Leg(rta->remembered), LegAt("XAV"));
  EXPECT_EQ(+rta->mark, 2);
  const float values[] = {rta->enteredTime, rta->timeError,        rta->targetSpeed,
                          rta->targetMach,  rta->groundPrediction, rta->distance,
                          rta->earliest,    rta->latest,           rta->clock};
  const float expected[] = {43200, -12, 270, 0.76f, 40000, 120, 43000, 43500, 42000};
  for (size_t i = 0; i < std::size(values); ++i) EXPECT_FLOAT_EQ(values[i], expected[i]) << i;
  EXPECT_EQ(rta->perfNumber, 80);
  EXPECT_EQ(rta->linkState, 2);
  EXPECT_EQ(std::memcmp(rta->restriction, restriction, sizeof restriction), 0);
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
