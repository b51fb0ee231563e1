// Pages 27 and 44, the take-off reference page: the flaps, the outside air
// temperature and the assumed temperature and what they refuse, the speeds
// and when they are taken or cleared, both CDUs in step, and the screens at
// two program levels.
#include "fms/pages/takeoff_ref_page.h"

#include <gtest/gtest.h>

#include "fms/pages/thrust_limit_pages.h"
#include "pages_fixture.h"

namespace {

class TakeoffRefTest : public PagesTest {
 protected:
  void Open(const char* model, int page) {
    SetOption("MODEL_NUMBER", model);
    StartUp();
    Show(page);
    Frames(1);
  }
  CPAGE27& Takeoff() { return *fmc->pageManager.Find<CPAGE27>(); }
  void Refused(const std::string& text, int key, int cdu = 0) {
    Enter(text, key, cdu);
    EXPECT_TRUE(Posted(kTakeoffMsgInvalidEntry, cdu)) << text;
    EXPECT_EQ(Scratchpad(cdu), text);
    fmc->Engine(cdu).ClearFmcMessage(kTakeoffMsgInvalidEntry);
    ClearScratchpad(cdu);
  }
  void Delete(int key) {
    ClearScratchpad();
    Press(kDelete, 1);
    Press(LineKey(key));
  }
};

TEST_F(TakeoffRefTest, FlapsTakeTheFiveSettingsAndDeleteReturnsToFlaps5) {
  Open("70", kTakeoffRefPage);
  EXPECT_EQ(Takeoff().flaps, 5);
  for (const char* refused : {"20", "0", "30"}) Refused(refused, 1);
  EXPECT_EQ(Takeoff().flaps, 5);
  Takeoff().takeoffOat.state = kOatEntered;
  Enter("140", 7);
  Enter("15", 1);
  EXPECT_EQ(Takeoff().flaps, 15);
  EXPECT_EQ(Takeoff().speeds[0], kTakeoffNoSpeed);  // a new setting clears the speeds
  Frames(1);
  EXPECT_EQ(fmc->pageValues.perfEntries.takeoffFlap, 15);
  Enter("140", 7);
  Delete(1);
  EXPECT_EQ(Takeoff().flaps, 5);
  EXPECT_FALSE(Takeoff().AnySpeed());
}

// Speeds wait for the outside air temperature: before it the entry is
// refused and stays; once taken they show in large characters.
TEST_F(TakeoffRefTest, SpeedsAreTakenOnceTheTemperatureIsKnown) {
  Open("70", kTakeoffRefPage);
  Refused("140", 7);
  EXPECT_FALSE(Takeoff().AnySpeed());
  EXPECT_EQ(Variant(kTakeoffTagSpeeds[0]), 0);
  Takeoff().takeoffOat = {59, 15, 'C', kOatEntered, 15};
  Enter("140", 7);
  Enter("145", 8);
  Enter("150", 9);
  EXPECT_EQ(Takeoff().speeds[1], 145);
  Frames(1);
  EXPECT_EQ(Variant(kTakeoffTagSpeeds[0]), 2);
  EXPECT_EQ(Row(2), "5                    140");
  Delete(8);
  EXPECT_EQ(Takeoff().speeds[1], kTakeoffNoSpeed);
  Delete(8);
  EXPECT_TRUE(Posted(kTakeoffMsgInvalidDelete));
}

TEST_F(TakeoffRefTest, Page44TakesTheOutsideAirTemperatureInEitherUnit) {
  Open("60", kTakeoffRef3Page);
  const struct {
    const char* entry;
    int32_t celsius, fahrenheit;
  } taken[] = {{"60C", 60, 140}, {"140F", 60, 140}, {"-60", -60, -76}, {"15", 15, 59}};
  for (const auto& k : taken) {
    Enter(k.entry, 1);
    EXPECT_EQ(Takeoff().takeoffOat.celsius, k.celsius) << k.entry;
    EXPECT_EQ(Takeoff().takeoffOat.fahrenheit, k.fahrenheit) << k.entry;
  }
  // A refused entry changes nothing, the unit letter included.
  for (const char* refused : {"61C", "142F", "-61", "-80F"}) Refused(refused, 1);
  EXPECT_EQ(Takeoff().takeoffOat.celsius, 15);
  EXPECT_EQ(Takeoff().takeoffOat.unit, 'C');
  Frames(1);
  EXPECT_EQ(Row(2).substr(0, 10), "15'C  59'F");
}

// With the option, a changed temperature clears the speeds.
TEST_F(TakeoffRefTest, AChangedTemperatureClearsTheSpeedsWithTheOption) {
  SetOption("OPTION_D35", "1");
  Open("60", kTakeoffRef3Page);
  Enter("15", 1);
  Frames(1);
  Enter("140", 7);
  Frames(1);
  EXPECT_EQ(Takeoff().speeds[0], 140);
  Enter("20", 1);
  Frames(1);
  EXPECT_FALSE(Takeoff().AnySpeed());
}

// The assumed temperature lies above the standard temperature at the active
// route's origin (15 deg C at sea level without an origin) and at most 60 C.
TEST_F(TakeoffRefTest, Page44TakesTheAssumedTemperature) {
  Open("60", kTakeoffRef3Page);
  Refused("15", 2);
  Refused("61", 2);
  Enter("45", 2);
  EXPECT_EQ(Takeoff().assumedC, 45);
  EXPECT_EQ(Takeoff().assumedF, 113);
  EXPECT_EQ(fmc->pageValues.perfEntries.assumedTemperature, 45.0f);
  Enter("104F", 2);
  EXPECT_EQ(Takeoff().assumedC, 40);
  EXPECT_EQ(fmc->pageValues.perfEntries.assumedTempUnit, 'F');
  Refused("59F", 2);  // 15 C
  EXPECT_EQ(Takeoff().assumedC, 40);
  Delete(2);
  EXPECT_EQ(Takeoff().assumedState, 0);
  EXPECT_FALSE(CPAGE31::AssumedPresent(*fmc));
}

// One object for both CDUs: what one enters the other shows, and a refused
// entry stays on the CDU it was typed on.
TEST_F(TakeoffRefTest, BothCdusAreInStep) {
  SetOption("DUAL_CDU", "1");
  Open("60", kTakeoffRef3Page);
  Show(kTakeoffRef3Page, 1);
  Enter("15", 1, 1);
  Enter("140", 7);
  Frames(1);
  EXPECT_EQ(Row(2, 0), Row(2, 1));
  EXPECT_EQ(Takeoff().speeds[0], 140);
  Refused("70", 1, 1);
  EXPECT_EQ(Scratchpad(0), "");
}

// The committed screens at two program levels: page 27 at level 90 (where
// the flaps wait for an entry) and page 44 at level 60, with the thrust line
// of the performance computations.
TEST_F(TakeoffRefTest, TheScreensAtTwoLevels) {
  fmc->guidance.thrustLimits.active = kRatingTakeoff;
  fmc->guidance.thrustLimits.n1[kRatingTakeoff][0] = fmc->guidance.thrustLimits.n1[kRatingTakeoff][1] = 95.2f;
  Open("90", kTakeoffRefPage);
  Takeoff().takeoffOat = {59, 15, 'C', kOatEntered, 15};
  Enter("140", 7);
  Frames(1);
  EXPECT_EQ(Screen(),
            "      TAKEOFF REF\n"
            "FLAPS                V1\n"
            "bb                   140\n"
            "                     VR\n"
            "                     ---\n"
            "                     V2\n"
            "                     ---\n"
            "\n\n\n"
            "22K            95.2/95.2\n"
            "------------------------\n"
            "\n\n");
}

TEST_F(TakeoffRefTest, ThePage44Screen) {
  fmc->guidance.thrustLimits.active = kRatingTakeoff;
  fmc->guidance.thrustLimits.n1[kRatingTakeoff][0] = fmc->guidance.thrustLimits.n1[kRatingTakeoff][1] = 90.1f;
  Open("60", kTakeoffRef3Page);
  Enter("15", 1);
  Enter("45", 2);
  Frames(1);
  EXPECT_EQ(Screen(),
            "      TAKEOFF REF\n"
            "OAT                  V1\n"
            "15'C  59'F           ---\n"
            "SEL TEMP             VR\n"
            "45'C  113'F          ---\n"
            "                     V2\n"
            "                     ---\n"
            "\n\n\n"
            "22K-A          90.1/90.1\n"
            "------------------------\n"
            "\n\n");
}

}  // namespace
