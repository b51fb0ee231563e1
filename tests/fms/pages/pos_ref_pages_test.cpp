// Pages 21 and 30: the ring of position pages, the sensor lines, a source
// chosen and executed into the position computation, the actual navigation
// performance, and the navigation-performance limit the leg page and page
// 30 take alike.
#include <gtest/gtest.h>

#include <cstring>

#include "blocks/sim/csnviru_output.h"
#include "fms/pages/legs_page.h"
#include "fms/pages/pos_init_page.h"
#include "fms/pages/pos_ref_pages.h"
#include "lib/great_circle.h"
#include "pages_fixture.h"

namespace {

constexpr int kExec = 11;

class PosRefPagesTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    SetOption("MODEL_NUMBER", "50");
    env.latitude = 47.45;
    env.longitude = 8.55;
    harness.SetSlot<kSlotCSNVIRU1>(&iru[0]);
    harness.SetSlot<kSlotCSNVIRU2>(&iru[1]);
    // Two navigating units a little apart: the FMC position is their mean.
    const float positions[2][2] = {{47.46f, 8.55f}, {47.47f, 8.56f}};
    for (int u = 0; u < 2; ++u) {
      iru[u].alignState = 2;
      iru[u].latitude = positions[u][0];
      iru[u].longitude = positions[u][1];
      iru[u].groundSpeed = 0;
    }
    navFailure = AddItem(kFmcFailureItemNames[3]);
    StartUp();
    // The position computation settles on its inertial mode at its next
    // radio update.
    Frames(kPosRadioUpdatePeriod + 1);
    ASSERT_NEAR(FmcLat(), 47.465, 1e-5);
  }
  CPAGE30& Ref() { return *fmc->pageManager.Find<CPAGE30>(); }
  CPAGE07& Legs() { return *fmc->pageManager.Find<CPAGE07>(); }
  double FmcLat() const { return fmc->output.fmcLatD; }
  double FmcLon() const { return fmc->output.fmcLonD; }
  CSNVIRUOutput iru[2]{};
  int32_t navFailure = 0;
};

TEST_F(PosRefPagesTest, ThePageKeysGoRoundThePositionPages) {
  Show(kPosInitPage);
  for (int page : {kPosSensorsPage, kPosRefPage, kPosInitPage}) {
    Press(Function(kFunctionNextPage));
    EXPECT_EQ(Page(), page);
  }
  for (int page : {kPosRefPage, kPosSensorsPage, kPosInitPage}) {
    Press(Function(kFunctionPrevPage));
    EXPECT_EQ(Page(), page);
  }
}

TEST_F(PosRefPagesTest, TheSensorPageShowsTheFmcAndTheUnits) {
  Show(kPosSensorsPage);
  Frames(1);
  EXPECT_EQ(Variant(kPosSensorsTagFmc), 2);
  EXPECT_NEAR(TagFloat(kPosSensorsTagFmc), 47.465f, 1e-4);
  EXPECT_NEAR(TagFloat(kPosSensorsTagIru1), 47.46f, 1e-4);
  // Without the GPS lines the second unit takes the third line.
  EXPECT_NEAR(TagFloat(kPosSensorsTagIru2Alone), 47.47f, 1e-4);
  // Its ground speed with it, and nothing left alone on the line it leaves.
  EXPECT_EQ(Row(5), "");
  EXPECT_EQ(Row(6), "");
  EXPECT_EQ(Row(7), "IRS R                 GS");
  EXPECT_EQ(Row(8), "N47'28.2 E008'33.6     0");
  iru[1].latitude = iru[1].longitude = kPosRefIruAligning;
  iru[1].groundSpeed = -1.0f;
  Frames(1);
  EXPECT_EQ(Row(6), "");
  EXPECT_EQ(Row(8), "---'--.- ----'--.-   ---");
  EXPECT_EQ(Variant(kPosSensorsTagAircraft), 1);  // on the ground
}

// A unit that aligns publishes its marker, not a position: no line shows it.
TEST_F(PosRefPagesTest, AnAligningUnitShowsNoPosition) {
  iru[0].latitude = iru[0].longitude = kPosRefIruAligning;
  Show(kPosSensorsPage);
  Frames(1);
  EXPECT_EQ(Variant(kPosSensorsTagIru1), 1);
  EXPECT_EQ(Row(4), "---'--.- ----'--.-     0");
  Show(kPosRefPage);
  Frames(1);
  EXPECT_EQ(Variant(kPosRefTagIru1), 1);
  Press(LineKey(3));
  EXPECT_EQ(Ref().selectedSource, 0);  // nothing to choose
}

TEST_F(PosRefPagesTest, AChosenUnitIsHandedToThePositionComputationByExec) {
  Show(kPosRefPage);
  Frames(1);
  EXPECT_EQ(Row(6).substr(0, 10), "214'/0.4NM");  // unit 1 from the mean of both
  Press(LineKey(3));
  EXPECT_EQ(Ref().selectedSource, kPosRefSourceIru1);
  EXPECT_TRUE(fmc->pageManager.leftState.execLamp);
  EXPECT_EQ(Variant(kPosRefTagCancel), 2);
  // The update is there at the end of the frame that takes EXEC.
  Press(Function(kExec), 0);
  for (int i = 0; i < 3 && !Ref().updateMade; ++i) Frames(1);
  EXPECT_EQ(Ref().positionUpdateValid, 1);
  EXPECT_NEAR(Ref().positionUpdate[0], 47.46, 1e-5);
  EXPECT_EQ(Ref().selectedSource, 0);
  EXPECT_EQ(Ref().updateMade, 1);
  Frames(2);
  // Taken once: the FMC position is now the first unit's.
  EXPECT_EQ(Ref().positionUpdateValid, 0);
  EXPECT_NEAR(FmcLat(), 47.46, 1e-5);
  EXPECT_NEAR(FmcLon(), 8.55, 1e-5);
  EXPECT_FALSE(fmc->pageManager.leftState.execLamp);
  EXPECT_EQ(Row(9).substr(0, 11), "POS UPDATED");
}

TEST_F(PosRefPagesTest, AChoiceIsDroppedByCancelLeavingOrALostPosition) {
  struct Case {
    const char* what;
    int code;  // key pressed after the choice; 0: the unit loses its position
  };
  for (const Case& c :
       {Case{"cancel", LineKey(12)}, Case{"leave", Function(kFunctionPrevPage)}, Case{"lost", 0}}) {
    Show(kPosRefPage);
    Frames(1);
    Press(LineKey(3));
    ASSERT_EQ(Ref().selectedSource, kPosRefSourceIru1) << c.what;
    if (c.code) {
      Press(c.code);
    } else {
      iru[0].latitude = iru[0].longitude = kFmcIruNoValue;
      Frames(1);
    }
    Press(Function(kExec));
    // EXEC never hands over a missing position (nor -999).
    EXPECT_EQ(Ref().updateMade, 0) << c.what;
    EXPECT_EQ(Ref().selectedSource, 0) << c.what;
    iru[0].latitude = 47.46f;
    iru[0].longitude = 8.55f;
    Frames(1);
  }
}

TEST_F(PosRefPagesTest, ActualNavigationPerformance) {
  Frames(1);
  const float toIru1 = AVMgcDistance(FmcLat(), FmcLon(), 47.46, 8.55);
  EXPECT_NEAR(Legs().navActual, toIru1, 1e-3);
  SetItem(navFailure, 1);
  Frames(2);
  EXPECT_FLOAT_EQ(Legs().navActual, kNavActualFailed);
  Show(kPosRefPage);
  Frames(1);
  EXPECT_EQ(Row(8).substr(0, 12), " 1.00/2.01NM");
  SetItem(navFailure, 0);
  for (CSNVIRUOutput& u : iru) u.latitude = u.longitude = kFmcIruNoValue;
  Frames(2);
  EXPECT_FLOAT_EQ(Legs().navActual, kNavActualNoSource);
}

// The leg page, page 30 and page 65 take the limit alike: one range, one message for
// each refusal, and the leg page's default after DELETE.
TEST_F(PosRefPagesTest, TheNavigationLimitIsTakenAlikeOnEveryPage) {
  struct Case {
    const char* text;
    int message;  // 0 taken
  };
  const Case cases[] = {{"0.3", 0},
                        {"99.9", 0},
                        {"100", kNavLimitMsgOutOfRange},
                        {"-1", kNavLimitMsgOutOfRange},
                        {"A1", kNavLimitMsgInvalid},
                        {"1/2", kNavLimitMsgInvalid}};
  struct PageKey {
    int page;
    int key;
  };
  for (const PageKey& p : {PageKey{kLegsPage, 6}, PageKey{kPosRefPage, 4}, PageKey{kNavPerfPage, 2}}) {
    Show(p.page);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(p.page) + " " + c.text);
      Legs().ClearNavLimit();
      Frames(1);
      Enter(c.text, LineKey(p.key));
      if (c.message) {
        EXPECT_TRUE(Posted(c.message));
        EXPECT_EQ(Scratchpad(), c.text);
        EXPECT_EQ(Legs().navLimitEntered, 0);
        fmc->leftCdu.ClearFmcMessage(c.message);
        ClearScratchpad();
      } else {
        EXPECT_EQ(Legs().navLimitEntered, 1);
        EXPECT_FLOAT_EQ(Legs().navLimit, std::stof(c.text));
        // Below the actual value the entry is taken with a warning.
        EXPECT_EQ(Posted(kNavLimitMsgBelowActual), std::stof(c.text) < Legs().navActual);
        fmc->leftCdu.ClearFmcMessage(kNavLimitMsgBelowActual);
      }
    }
    // DELETE returns to the default; with nothing entered it is refused.
    Enter("5", LineKey(p.key));
    // The alerts of the low entries go first (CLR).
    Press(kKeyClr, 1);
    Press(kDelete, 1);
    Press(LineKey(p.key));
    EXPECT_EQ(Legs().navLimitEntered, 0);
    EXPECT_FLOAT_EQ(Legs().navLimit, Legs().navLimitDefault);
    EXPECT_FALSE(Posted(16));
    Press(kDelete, 1);
    Press(LineKey(p.key));
    EXPECT_TRUE(Posted(16));
    fmc->leftCdu.ClearFmcMessage(16);
  }
}

}  // namespace
