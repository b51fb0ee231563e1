// Page 32, the second take-off reference page: the wind and the slope and
// heading (two-part entries checked whole), the temperatures at both
// program levels, the derates and the height line, the window of two
// heights, the runway condition, the page keys and the screens.
#include "fms/pages/takeoff_ref2_page.h"

#include <gtest/gtest.h>

#include "fms/page_constants.h"
#include "fms/pages/takeoff_ref_page.h"
#include "fms/pages/thrust_limit_pages.h"
#include "pages_fixture.h"

namespace {

class TakeoffRef2Test : public PagesTest {
 protected:
  void Open(const char* model) {
    SetOption("MODEL_NUMBER", model);
    StartUp();
    Show(kTakeoffRef2Page);
    Frames(1);
  }
  CPAGE27& Takeoff() { return *fmc->pageManager.Find<CPAGE27>(); }
  FmcThrustLimits& Limits() { return fmc->guidance.thrustLimits; }
  void Refused(const std::string& text, int key) {
    Enter(text, key);
    EXPECT_TRUE(Posted(kTakeoffMsgInvalidEntry)) << text;
    EXPECT_EQ(Scratchpad(), text);
    fmc->leftCdu.ClearFmcMessage(kTakeoffMsgInvalidEntry);
    ClearScratchpad();
  }
  void Delete(int key) {
    ClearScratchpad();
    Press(kDelete, 1);
    Press(LineKey(key));
  }
  void WindSlopeAndHeadingShown(const char* computedSpeeds) {
    SetOption("OPTION_D11", computedSpeeds);
    Open("0");
    EXPECT_EQ(Row(2).substr(0, 6), "---/--") << Screen();
    EXPECT_EQ(Row(4).substr(0, 3), "-.-") << Screen();
    Enter("270/15", 1);
    Enter("U1.0/320", 2);
    Frames(1);
    EXPECT_EQ(Row(2).substr(0, 6), "270/15") << Screen();
    EXPECT_EQ(Row(4).substr(0, 10), "U1.0  /320") << Screen();
  }
};

// The wind is a pair: a part alone completes a pair held, never starts
// one; a refused part leaves both as they were.
TEST_F(TakeoffRef2Test, TheWindIsAPair) {
  SetOption("OPTION_D11", "1");
  Open("90");
  Refused("270", 1);  // no speed held
  EXPECT_EQ(Takeoff().windDirection, -999.0f);
  EXPECT_EQ(Takeoff().windSpeed, -999.0f);
  const struct {
    const char* entry;
    float direction, speed;
  } taken[] = {{"270/15", 270, 15}, {"/20", 270, 20}, {"90", 90, 20}, {"360/0", 360, 0}};
  for (const auto& k : taken) {
    Enter(k.entry, 1);
    EXPECT_EQ(Takeoff().windDirection, k.direction) << k.entry;
    EXPECT_EQ(Takeoff().windSpeed, k.speed) << k.entry;
  }
  for (const char* refused : {"/45", "361/10", "90/41", "27A"}) Refused(refused, 1);
  EXPECT_EQ(Takeoff().windDirection, 360.0f);
  EXPECT_EQ(Takeoff().windSpeed, 0.0f);
  Frames(1);
  EXPECT_EQ(fmc->pageValues.perfEntries.windDirection, 360.0f);
  EXPECT_EQ(TagText(kTo2TagWind), "360/0");
  Delete(1);
  EXPECT_EQ(Takeoff().windSpeed, -999.0f);
  Frames(1);
  EXPECT_EQ(Variant(kTo2TagWind), 1);
}

// The wind, slope and heading lines take entries in either speed mode and
// show what they took in either: dashes before, the entry after.
TEST_F(TakeoffRef2Test, WindSlopeAndHeadingShowWithManualSpeeds) { WindSlopeAndHeadingShown("0"); }
TEST_F(TakeoffRef2Test, WindSlopeAndHeadingShowWithComputedSpeeds) { WindSlopeAndHeadingShown("1"); }

// Up, down and the magnitude limit; a refused entry changes nothing, the
// down flag and the heading of the same entry included.
TEST_F(TakeoffRef2Test, SlopeAndHeadingAreCheckedWhole) {
  SetOption("OPTION_D11", "1");
  Open("90");
  const struct {
    const char* entry;
    float slope;
    uint8_t down;
  } taken[] = {{"U1.5", 1.5f, 0}, {"D1.5", 1.5f, 1}, {"-1.5", 1.5f, 1}, {"0.5", 0.5f, 0}, {"U2", 2.0f, 0}};
  for (const auto& k : taken) {
    Enter(k.entry, 2);
    EXPECT_FLOAT_EQ(Takeoff().slope, k.slope) << k.entry;
    EXPECT_EQ(Takeoff().slopeDown, k.down) << k.entry;
  }
  for (const char* refused : {"D2.5", "0", "D0", "U", "-2.1", "D1.0/361", "/400"}) Refused(refused, 2);
  EXPECT_FLOAT_EQ(Takeoff().slope, 2.0f);
  EXPECT_EQ(Takeoff().slopeDown, 0);
  EXPECT_EQ(Takeoff().headingState, kTakeoffValueDefault);
  Enter("D1.0/160", 2);
  EXPECT_EQ(Takeoff().slopeDown, 1);
  EXPECT_EQ(Takeoff().runwayHeading, 160.0f);
  Frames(1);
  EXPECT_EQ(TagText(kTo2TagSlope), "D1.0");
  EXPECT_EQ(TagText(kTo2TagHeading), "/160");
  EXPECT_EQ(fmc->pageValues.perfEntries.runwaySlopeSense, 1);
  Delete(2);
  EXPECT_EQ(Takeoff().slope, -999.0f);
  EXPECT_EQ(Takeoff().headingState, kTakeoffValueDefault);
}

// Below level 70 the line takes the assumed temperature alone, in the one
// range of every take-off temperature (60 C the highest).
TEST_F(TakeoffRef2Test, BelowLevel70TheAssumedTemperatureAlone) {
  Open("60");
  Enter("59", 4);
  EXPECT_EQ(Takeoff().assumedC, 59);
  Enter("60", 4);
  EXPECT_EQ(Takeoff().assumedC, 60);
  EXPECT_EQ(Takeoff().assumedF, 140);
  for (const char* refused : {"61", "10", "45/15"}) Refused(refused, 4);
  EXPECT_EQ(Takeoff().assumedC, 60);
  Frames(1);
  EXPECT_EQ(TagText(kTo2TagAssumed), "60'C");
  EXPECT_EQ(TagText(kTo2TagOat), "140'F");
  Delete(4);
  EXPECT_EQ(Takeoff().assumedState, 0);
  EXPECT_FALSE(CPAGE31::AssumedPresent(*fmc));
  Delete(4);
  EXPECT_TRUE(Posted(kTakeoffMsgInvalidDelete));
}

// From level 70 it takes both temperatures as page 42 does, checked whole;
// no assumed temperature with the fixed derate.
TEST_F(TakeoffRef2Test, FromLevel70BothTemperatures) {
  Open("90");
  Enter("45/15", 4);
  EXPECT_TRUE(CPAGE31::AssumedPresent(*fmc));
  EXPECT_EQ(Takeoff().takeoffOat.celsius, 15);
  EXPECT_EQ(Takeoff().takeoffOat.state, kOatEntered);
  Refused("50/70", 4);  // the second part is out of range: nothing is taken
  EXPECT_EQ(fmc->pageValues.perfEntries.assumedTemperature, 45.0f);
  Limits().selected = kFixedDerateRating;
  Refused("40", 4);
  Enter("/10", 4);  // the temperature alone is still taken
  EXPECT_EQ(Takeoff().takeoffOat.celsius, 10);
  Frames(1);
  EXPECT_EQ(TagText(kTo2TagOat), " +10'C");
}

// Below level 70 with the option, 5L and 5R choose the two derates when
// their N1 limits are known; DELETE returns to full thrust. The thrust
// line follows the derate.
TEST_F(TakeoffRef2Test, TheDeratesBelowLevel70) {
  SetOption("OPTION_D16", "1");
  Open("60");
  uint8_t& derate = fmc->pageValues.perfEntries.takeoffDerateSelect;
  Press(LineKey(5));
  EXPECT_EQ(derate, 0);  // no N1 limit for it yet
  Limits().n1[kRatingTakeoff1][0] = Limits().n1[kRatingTakeoff1][1] = 90.5f;
  Limits().n1[kRatingTakeoff2][0] = Limits().n1[kRatingTakeoff2][1] = 88.0f;
  Press(LineKey(5));
  EXPECT_EQ(derate, 1);
  Frames(1);
  EXPECT_EQ(TagText(kTakeoffTagThrustN1), "90.5/90.5");
  EXPECT_EQ(TagText(kTo2TagRating2), "<22K <SEL>");
  Press(LineKey(11));
  EXPECT_EQ(derate, 2);
  Delete(5);
  EXPECT_EQ(derate, 2);  // 5L deletes its own derate only
  Delete(11);
  EXPECT_EQ(derate, 0);
}

// From level 70 the right line takes the thrust reduction height; DELETE
// returns to the configured one.
TEST_F(TakeoffRef2Test, TheHeightLine) {
  Open("90");
  EXPECT_EQ(Takeoff().height, 1500.0f);
  Enter("1000", 11);
  EXPECT_EQ(Takeoff().height, 1000.0f);
  EXPECT_EQ(Takeoff().heightState, kTakeoffValueEntered);
  Frames(1);
  EXPECT_EQ(TagText(kTo2TagPair3), "1000");
  EXPECT_EQ(Variant(kTo2TagPair3), 2);
  Delete(11);
  EXPECT_EQ(Takeoff().height, 1500.0f);
  EXPECT_EQ(Takeoff().heightState, kTakeoffValueDefault);
}

// From level 100 with the option: the window is offered on the ground
// during the take-off phase with speeds published; 6R (and 5R) switch it,
// 5L and 5R then take its two heights; in flight, reaching it ends it for
// good.
TEST_F(TakeoffRef2Test, TheHeightWindow) {
  SetOption("OPTION_D29", "1");
  Open("100");
  Press(LineKey(12));
  EXPECT_EQ(Takeoff().windowToggle, 0);  // not offered without speeds
  guidance.flightPhase = 1;
  Takeoff().takeoffOat = {59, 15, 'C', kOatEntered, 15};
  for (int i = 0; i < 3; ++i) Takeoff().speeds[i] = 140 + i;
  Frames(2);
  Press(LineKey(12));
  EXPECT_EQ(Takeoff().windowToggle, 1);
  Enter("900", 5);
  Enter("2500", 11);
  EXPECT_EQ(Takeoff().lowerHeight, 900);
  EXPECT_EQ(Takeoff().upperHeight, 2500);
  Frames(1);
  EXPECT_EQ(TagText(kTo2TagPair2), "900");
  EXPECT_EQ(Variant(kTo2TagWindowPrompt), 2);
  // Climbing through the lower height ends the window.
  env.onGround = 0;
  env.heightAboveGround = 500;
  Frames(2);
  EXPECT_EQ(Takeoff().windowKept, 1);
  env.heightAboveGround = 1000;
  Frames(2);
  EXPECT_EQ(Takeoff().windowKept, 0);
  EXPECT_EQ(Takeoff().windowToggle, 0);
  env.heightAboveGround = 500;
  Frames(2);
  EXPECT_EQ(Takeoff().windowKept, 0);
}

TEST_F(TakeoffRef2Test, TheRunwayConditionStepsAndThePageKeysLeadBack) {
  SetOption("OPTION_D11", "1");
  Open("60");
  for (uint8_t expected : {1, 2, 0}) {
    Press(LineKey(7));
    EXPECT_EQ(Takeoff().runwayCondition, expected);
  }
  Press(Function(kFunctionNextPage));
  EXPECT_EQ(Page(), kTakeoffRef3Page);
}

// The screens at two program levels.
TEST_F(TakeoffRef2Test, TheScreensAtTwoLevels) {
  SetOption("OPTION_D11", "1");
  Limits().active = kRatingTakeoff;
  Limits().n1[kRatingTakeoff][0] = Limits().n1[kRatingTakeoff][1] = 95.2f;
  Open("90");
  Enter("270/15", 1);
  Enter("U1.0/320", 2);
  Enter("45/15", 4);
  Press(LineKey(7));
  Frames(1);
  EXPECT_EQ(Screen(),
            "      TAKEOFF REF    2/2\n"
            "WIND            RWY COND\n"
            "270/15     DRY  WET CONT\n"
            "SLOPE/HDG\n"
            "U1.0  /320\n"
            "THRUST\n"
            "22K-A 95.2/95.2\n"
            "SEL/OAT\n"
            "+45    +15'C\n"
            "                 THR RED\n"
            "                    1500\n"
            "------\n"
            "<PERF INIT\n"
            "\n");
}

// Below level 70 both derates show their N1 limits above their prompts.
TEST_F(TakeoffRef2Test, ThePage32ScreenBelowLevel70) {
  SetOption("OPTION_D16", "1");
  Limits().n1[kRatingTakeoff1][0] = Limits().n1[kRatingTakeoff1][1] = 90.5f;
  Limits().n1[kRatingTakeoff2][0] = Limits().n1[kRatingTakeoff2][1] = 88.0f;
  Open("60");
  Enter("45", 4);
  Press(LineKey(5));
  Frames(1);
  EXPECT_EQ(Screen(),
            "      TAKEOFF REF    2/2\n"
            "WIND\n"
            "---/--     DRY  WET CONT\n"
            "SLOPE/HDG\n"
            "-.-   /---\n"
            "THRUST\n"
            "      90.5/90.5\n"
            "SEL TEMP\n"
            "45'C   113'F\n"
            "90.5/90.5      88.0/88.0\n"
            "<22K <SEL>          <22K\n"
            "------\n"
            "<INDEX\n"
            "\n");
}

}  // namespace
