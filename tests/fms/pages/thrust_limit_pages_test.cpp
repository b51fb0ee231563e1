// The thrust-limit pages 42 and 31: which one N1 LIMIT opens, the ratings
// the line keys ask for and the <SEL> marks that follow the performance
// computations, the temperatures of page 42 and what they refuse, both
// CDUs in step, and the screens at two program levels.
#include "fms/pages/thrust_limit_pages.h"

#include <gtest/gtest.h>

#include "fms/guidance/fmc_performance.h"
#include "fms/pages/takeoff_data.h"
#include "pages_fixture.h"

namespace {

constexpr int kN1LimitKey = 12 + 13;  // keyboard layout 0

class ThrustLimitTest : public PagesTest {
 protected:
  void Open(const char* model) {
    SetOption("MODEL_NUMBER", model);
    StartUp();
    Press(kN1LimitKey, 3);
  }
  FmcPerformanceEntries& Entries() { return fmc->pageValues.perfEntries; }
  CTAKEOFFDATA& Takeoff() { return *TakeoffDataOf(*fmc); }
  // The performance computations' values as the stand-in gives them.
  FmcThrustLimits& Limits() { return fmc->guidance.thrustLimits; }
  void Refused(const std::string& text) {
    Enter(text, 1);
    EXPECT_TRUE(Posted(kLimMsgInvalidEntry)) << text;
    EXPECT_EQ(Scratchpad(), text);
    fmc->leftCdu.ClearFmcMessage(kLimMsgInvalidEntry);
    ClearScratchpad();
  }
  void Delete(int key, int cdu = 0) {
    ClearScratchpad(cdu);
    Press(kDelete, 1, cdu);
    Press(LineKey(key), 2, cdu);
  }
};

TEST_F(ThrustLimitTest, TheKeyOpensTheTakeoffPageOnTheGroundFromLevel90) {
  Open("90");
  EXPECT_EQ(fmc->Engine(0).currentPage, kTakeoffThrustLimitPage);
  // Off the ground the page hands over to page 31 by itself.
  env.onGround = 0;
  Frames(3);
  EXPECT_EQ(fmc->Engine(0).currentPage, kThrustLimitPage);
}

TEST_F(ThrustLimitTest, BelowLevel90TheKeyOpensPage31) {
  Open("60");
  EXPECT_EQ(fmc->Engine(0).currentPage, kThrustLimitPage);
}

// Each line key asks for its rating; the request waits for the performance
// computations, and the <SEL> mark follows the rating they selected.
TEST_F(ThrustLimitTest, TheLineKeysAskForRatingsAndTheMarksFollowTheSelection) {
  Open("90");
  const struct {
    int key;
    uint8_t rating;
  } cases[] = {{2, kRatingTakeoff}, {3, kRatingTakeoff1}, {4, kRatingTakeoff2}};
  for (const auto& k : cases) {
    Entries().thrustModeRequest = 0;
    Press(LineKey(k.key));
    EXPECT_EQ(Entries().thrustModeRequest, k.rating) << k.key;
    Limits().selected = k.rating;
    Frames(2);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Variant(kLimTagRatingMark[i]), kRatingTakeoff + i == k.rating ? 3 : 0) << k.key << " " << i;
  }
  // The climb ratings.
  for (const auto& [key, climb] : {std::pair{8, kRatingClimb}, {9, kRatingClimb1}, {10, kRatingClimb2}}) {
    Press(LineKey(key));
    EXPECT_EQ(Entries().climbModeRequest, climb) << key;
  }
  // The fixed derate is offered only with its option.
  Entries().thrustModeRequest = 0;
  Press(LineKey(5));
  EXPECT_EQ(Entries().thrustModeRequest, 0);
}

// The selected rating's value and the N1 pair in force come from the
// performance computations.
TEST_F(ThrustLimitTest, TheN1LimitShownIsThePerformanceComputationsPair) {
  Open("90");
  Limits().selected = kRatingTakeoff1;
  Limits().inForce[0] = 93.4f;
  Limits().inForce[1] = 93.6f;
  Frames(2);
  EXPECT_EQ(TagText(kLimTagSelectedRating), "22K");
  EXPECT_EQ(TagText(kLimTagN1InForce), "93.4/93.6");
  Limits().assumedMarks[1] = 1;
  Limits().inForce[0] = 90.1f;
  Frames(2);
  EXPECT_EQ(TagText(kLimTagSelectedRating), "D-22K");
  EXPECT_EQ(TagText(kLimTagN1InForce), "90.1/93.6");
  // Nothing in force, nothing shown.
  Limits().inForce[0] = -999.0f;
  Frames(2);
  EXPECT_EQ(Variant(kLimTagN1InForce), 0);
}

TEST_F(ThrustLimitTest, TheTemperaturesAreEnteredTogetherOrNotAtAll) {
  Open("90");
  Enter("45/15", 1);
  EXPECT_EQ(Entries().assumedTemperature, 45.0f);
  EXPECT_EQ(Entries().assumedTempUnit, 'C');
  EXPECT_EQ(Takeoff().takeoffOat.celsius, 15);
  EXPECT_EQ(Takeoff().takeoffOat.fahrenheit, 59);
  EXPECT_EQ(Takeoff().takeoffOat.state, kOatEntered);
  EXPECT_EQ(Scratchpad(), "");
  Frames(1);
  EXPECT_EQ(Entries().takeoffTemperature, 15);
  EXPECT_EQ(Entries().takeoffOat, 15);

  // A lower outside air temperature corrects the one held.
  Enter("/10", 1);
  EXPECT_EQ(Takeoff().takeoffOat.celsius, 10);
  // A refused part stores neither: the assumed temperature stays 45.
  Refused("50/70");
  Refused("61");
  Refused("/-61");
  Refused("142F/");
  Refused("12345F");
  EXPECT_EQ(Entries().assumedTemperature, 45.0f);
  EXPECT_EQ(Takeoff().takeoffOat.celsius, 10);
  // The range's ends are taken, in either unit.
  Enter("60/-60", 1);
  EXPECT_EQ(Entries().assumedTemperature, 60.0f);
  EXPECT_EQ(Takeoff().takeoffOat.celsius, -60);
  Enter("140F", 1);
  EXPECT_EQ(Entries().assumedTemperature, 140.0f);
  EXPECT_EQ(Entries().assumedTempUnit, 'F');
  Frames(1);
  EXPECT_EQ(Entries().takeoffTemperature, -60);

  // DELETE clears both; DELETE of nothing is refused.
  Delete(1);
  EXPECT_EQ(Entries().assumedTemperature, -99999.0f);
  EXPECT_FALSE(Takeoff().takeoffOat.Present());
  Delete(1);
  EXPECT_TRUE(Posted(kLimMsgInvalidDelete));
}

// An assumed temperature over present take-off speeds clears them (the
// take-off page takes the notice), and an outside air temperature clears
// them with the option.
TEST_F(ThrustLimitTest, ATemperatureOverTakeoffSpeedsClearsThem) {
  SetOption("OPTION_D35", "1");
  Open("90");
  Takeoff().speeds[0] = 140;
  Enter("40", 1, 0);
  EXPECT_FALSE(Takeoff().AnySpeed());
  EXPECT_EQ(fmc->pageManager.Find<CPAGE31>()->assumedChanged, 0);
  Takeoff().speeds[0] = 140;
  Enter("/20", 1);
  EXPECT_FALSE(Takeoff().AnySpeed());
}

TEST_F(ThrustLimitTest, TheAssumedTemperatureTextIsRightAligned) {
  Open("90");
  const struct {
    const char* entry;
    const char* shown;
  } cases[] = {{"5", "  +5"}, {"5F", "  +5'F"}, {"45", " +45"}, {"-5", "  -5"}, {"100F", "+100'F"}};
  for (const auto& k : cases) {
    Enter(k.entry, 1);
    char text[kAssumedTextSize];
    CPAGE31::AssumedTemperatureText(*fmc, text);
    EXPECT_STREQ(text, k.shown) << k.entry;
  }
}

// DELETE on a climb derate returns to the full climb only while that derate
// is in force; the deletion is handed to the performance computations.
TEST_F(ThrustLimitTest, DeletingAClimbDerateReturnsToTheFullClimb) {
  Open("90");
  Limits().climb = kRatingClimb2;
  Entries().climbModeRequest = kRatingClimb2;
  Delete(9);
  EXPECT_EQ(Entries().climbModeRequest, kRatingClimb2);
  EXPECT_FALSE(Posted(kLimMsgInvalidDelete));
  Delete(10);
  EXPECT_EQ(Entries().climbModeRequest, kRatingClimb);
}

// Both CDUs show the one state: a rating asked for on the right CDU is
// marked on both, and an entry on the left shows on the right.
TEST_F(ThrustLimitTest, BothCdusAreInStep) {
  SetOption("DUAL_CDU", "1");
  Open("90");
  Press(kN1LimitKey, 3, 1);
  ASSERT_EQ(fmc->Engine(1).currentPage, kTakeoffThrustLimitPage);
  Press(LineKey(3), 2, 1);
  EXPECT_EQ(Entries().thrustModeRequest, kRatingTakeoff1);
  Limits().selected = kRatingTakeoff1;
  Enter("45/15", 1);
  Frames(2);
  for (int cdu : {0, 1}) {
    EXPECT_EQ(Variant(kLimTagRatingMark[1], cdu), 3) << cdu;
    EXPECT_EQ(Row(2, cdu), Row(2, 0)) << cdu;
  }
}

TEST_F(ThrustLimitTest, Page31AsksForTheFlightRatings) {
  Open("100");
  env.onGround = 0;
  Frames(3);
  ASSERT_EQ(fmc->Engine(0).currentPage, kThrustLimitPage);
  const struct {
    int key;
    uint8_t rating;
  } cases[] = {
      {1, kRatingAuto}, {2, kRatingGoAround}, {3, kRatingContinuous}, {4, kRatingClimb}, {5, kRatingCruise}};
  for (const auto& k : cases) {
    Entries().thrustModeRequest = 0;
    Press(LineKey(k.key));
    EXPECT_EQ(Entries().thrustModeRequest, k.rating) << k.key;
  }
  // The climb while a derate is in force stays that derate.
  Limits().climb = kRatingClimb1;
  Entries().thrustModeRequest = 0;
  Press(LineKey(4));
  EXPECT_EQ(Entries().thrustModeRequest, 0);
  Press(LineKey(12));
  EXPECT_EQ(Entries().climbModeRequest, kRatingClimb2);
}

// The screens at two program levels: page 42 on the ground at level 90 and
// page 31 at level 60, where the automatic rating also stands for take-off.
TEST_F(ThrustLimitTest, TheScreensAtTwoLevels) {
  Open("90");
  Limits().selected = kRatingTakeoff;
  Limits().climb = kRatingClimb;
  Limits().inForce[0] = Limits().inForce[1] = 95.2f;
  Enter("45/15", 1);
  Frames(2);
  EXPECT_EQ(Screen(),
            "       THRUST LIM\n"
            "SEL/OAT       22K     N1\n"
            "+45/+15'C      95.2/95.2\n"
            " 22K\n"
            "<TO   <SEL> <SEL>   CLB>\n"
            " 22K\n"
            "<TO 1             CLB 1>\n"
            " 22K\n"
            "<TO 2             CLB 2>\n"
            "\n"
            "\n"
            "------------------------\n"
            "<PERF INIT      TAKEOFF>\n"
            "\n");
}

TEST_F(ThrustLimitTest, ThePage31ScreenBelowLevel70) {
  Open("60");
  Limits().selected = kRatingTakeoff;
  Limits().n1[kRatingGoAround][0] = Limits().n1[kRatingGoAround][1] = 101.6f;
  Limits().n1[kRatingClimb][0] = Limits().n1[kRatingClimb][1] = 89.8f;
  Frames(2);
  EXPECT_EQ(Screen(),
            "        N1 LIMIT\n"
            "SELECT\n"
            "<AUTO <SEL>\n"
            "\n"
            "<GA          101.6/101.6\n"
            "\n"
            "<CON\n"
            "\n"
            "<CLB           89.8/89.8\n"
            "\n"
            "<CRZ\n"
            "\n"
            "<CLB-1            CLB-2>\n"
            "\n");
}

}  // namespace
