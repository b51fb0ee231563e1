// Page 4: the chosen flap speed with the wind correction, the approach
// weight with the performance initialisation's limits, the destination
// runway's ILS, and DELETE of a chosen speed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "fms/pages/approach_ref_page.h"
#include "fms/pages/perf_init_page.h"
#include "ndb/finders.h"
#include "ndb/store.h"
#include "pages_fixture.h"

namespace {

class ApproachRefPageTest : public PagesTest {
 protected:
  void Start(const char* model) {
    SetOption("MODEL_NUMBER", model);
    StartUp();
    fmc->guidance.referenceSpeeds[0] = 141;
    fmc->guidance.referenceSpeeds[1] = 132;
    fmc->guidance.referenceSpeeds[2] = 128;
    // A known fuel quantity and zero-fuel weight give the gross weight.
    Perf().fuelEntered = 1;
    Perf().fuelQuantityScaled = 40.0f;
    Perf().zeroFuelWeight = 100.0f;
    fmc->pageManager.leftState.routeIndex = 1;
    Show(kApproachRefPage);
    Frames(1);
  }
  CPAGE04& Page() { return *fmc->pageManager.Find<CPAGE04>(); }
  CPAGE02& Perf() { return *fmc->pageManager.Find<CPAGE02>(); }
  void Refused(const std::string& text) {
    EXPECT_TRUE(Posted(kApprMsgInvalid)) << text;
    EXPECT_EQ(Scratchpad(), text);
    fmc->leftCdu.ClearFmcMessage(kApprMsgInvalid);
    ClearScratchpad();
  }
};

TEST_F(ApproachRefPageTest, TheChosenSpeedAndTheWindCorrectionGiveTheTarget) {
  Start("60");
  EXPECT_EQ(Variant(kApprTagFlap30), 3);  // computed
  EXPECT_EQ(Page().speedFlap30, 132);
  Enter("140", LineKey(8));
  EXPECT_EQ(Page().targetSpeed, 145);  // the default correction of 5
  EXPECT_EQ(Page().selectedFlaps, 30);
  EXPECT_EQ(fmc->pageValues.approachFlaps, 30);
  EXPECT_EQ(uint16_t{fmc->planSet.plans[1].changeWord2}, 255);
  EXPECT_EQ(Variant(kApprTagFlap30), 2);  // chosen
  Enter("10", LineKey(10));
  EXPECT_EQ(Page().targetSpeed, 150);
  EXPECT_EQ(Variant(kApprTagWind), 3);
  EXPECT_EQ(Row(8), "                   +10KT");
  // The predictions take the chosen speed and the correction from the page.
  const CduApproachSpeeds handed = fmc->pageManager.services.ApproachSpeeds();
  EXPECT_EQ(handed.speeds[1], 140);
  EXPECT_EQ(handed.selected[1], 3);
  EXPECT_EQ(handed.selected[0], 1);
  EXPECT_EQ(handed.additive, 10);
  for (const char* text : {"1000", "1A", "-1"}) {
    Enter(text, LineKey(10));
    Refused(text);
    EXPECT_EQ(Page().targetSpeed, 150) << text;
    EXPECT_EQ(Page().windCorrection, 10) << text;
  }
  // 5R is only for the later levels.
  Enter("7", LineKey(11));
  Refused("7");
  // DELETE returns the speed to the computed one and clears the target.
  Press(kDelete, 1);
  Press(LineKey(8));
  EXPECT_EQ(Page().stateFlap30, 1);
  EXPECT_EQ(Page().targetSpeed, kApprNoSpeed);
  EXPECT_EQ(Page().speedFlap30, 132);
  EXPECT_EQ(fmc->pageManager.services.ApproachSpeeds().selected[1], 1);
  // An empty 4R copies the correction.
  Press(LineKey(10));
  EXPECT_EQ(Scratchpad(), "10");
}

// The chosen flaps and their speed reach the FMC's published block: the
// lever models limit the automatic flaps to them and the displays draw the
// REF speed; a deleted choice leaves the flaps and takes the speed away.
TEST_F(ApproachRefPageTest, TheChosenFlapsAndSpeedArePublished) {
  Start("60");
  const FmcOutputBlock& o = *ModuleData<kSlotCSFMFMC>();
  EXPECT_EQ(o.landingFlap, 30);  // the page's start value
  EXPECT_EQ(+o.approachRefSpeed, -999.0f);
  struct Case {
    int key;
    const char* speed;
    int8_t flaps;
  } cases[] = {{9, "131", 40}, {7, "145", 15}, {8, "138", 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    Enter(c.speed, LineKey(c.key));
    Frames(1);
    EXPECT_EQ(o.landingFlap, c.flaps);
    EXPECT_EQ(+o.approachRefSpeed, static_cast<float>(std::atoi(c.speed)));
  }
  Press(kDelete, 1);
  Press(LineKey(8));
  Frames(1);
  EXPECT_EQ(o.landingFlap, 30);
  EXPECT_EQ(+o.approachRefSpeed, -999.0f);
}

TEST_F(ApproachRefPageTest, TheLaterLevelsWindCorrectionTakesTheSameRange) {
  Start("110");
  Enter("135", LineKey(7));
  Enter("12", LineKey(11));
  EXPECT_EQ(Page().targetSpeed, 147);
  for (const char* text : {"1000", "1A", "-3"}) {
    Enter(text, LineKey(11));
    Refused(text);
    EXPECT_EQ(Page().windCorrection, 12) << text;
  }
}

TEST_F(ApproachRefPageTest, TheApproachWeightTakesThePerformanceLimits) {
  Start("60");
  Perf().fuelEntered = 0;
  Perf().fuelQuantityScaled = kPerfNoWeight;
  Frames(1);
  const float zfw = Perf().zeroFuelWeight;
  // Below the lowest gross weight: refused, nothing changed.
  Enter("10", LineKey(1));
  Refused("10");
  EXPECT_EQ(Page().weightSource, 1);
  // Without a known fuel quantity the zero-fuel weight stays.
  Enter("150", LineKey(1));
  EXPECT_EQ(Page().weightSource, 2);
  EXPECT_FLOAT_EQ(Page().approachWeight, 150.0f);
  EXPECT_EQ(Perf().zeroFuelWeight, zfw);
  // With it, the zero-fuel weight is the weight less the fuel.
  Perf().fuelEntered = 1;
  Perf().fuelQuantityScaled = 40.0f;
  Enter("150", LineKey(1));
  EXPECT_FLOAT_EQ(Perf().zeroFuelWeight, 110.0f);
  // Showing the page again follows the performance initialisation's weight.
  Show(kApproachRefPage);
  EXPECT_EQ(Page().weightSource, 1);
  EXPECT_FLOAT_EQ(Page().approachWeight, 150.0f);
}

TEST_F(ApproachRefPageTest, TheIlsLinesFollowTheDestinationRunway) {
  Start("60");
  FlightPlan& plan = fmc->planSet.plans[1];
  const NdbAirport* lsxa = NDBfindAirport("LSXA", nullptr);
  plan.destination = NdbDatabase.arena.RefOf(lsxa);
  plan.arrivalRunway = NdbDatabase.arena.RefOf(NDBfindRunway("RW14", "LSXA", nullptr));
  Frames(1);
  EXPECT_EQ(TagText(kApprTagRunway), "LSXA RW14");  // the airport and the runway apart
  EXPECT_EQ(TagText(kApprTagIlsIdent), "IXAA");
  EXPECT_NEAR(TagFloat(kApprTagIlsFrequency), 110.5f, 1e-3);
  EXPECT_EQ(Row(6), "IXAA  110.50    40'  128");
  // A runway without an ILS: the other runway's ILS is not shown.
  plan.arrivalRunway = NdbDatabase.arena.RefOf(NDBfindRunway("RW32", "LSXA", nullptr));
  Frames(1);
  EXPECT_EQ(TagText(kApprTagRunway), "LSXA RW32");
  for (int tag : {kApprTagIlsIdent, kApprTagIlsFrequency, kApprTagIlsCourse, kApprTagIlsLabel})
    EXPECT_EQ(Variant(tag), 1) << tag;
  EXPECT_EQ(Row(6), "                40'  128");
  // 6L returns to the index.
  EXPECT_EQ(Row(12).substr(0, 6), "<INDEX");
  Press(LineKey(6));
  EXPECT_EQ(fmc->Engine(0).currentPage, kIndexPage);
}

}  // namespace
