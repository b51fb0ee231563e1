// Page 40: the detail of one alternate airport on page 37's object: the
// airport, the distance and where it counts from, the altitude, the wind
// that follows the cruise wind until one is entered, and the page keys.
#include <gtest/gtest.h>

#include <cstring>

#include "blocks/sim/csnviru_output.h"
#include "fms/pages/altn_detail_page.h"
#include "fms/pages/perf_init_page.h"
#include "ndb/finders.h"
#include "ndb/nearby.h"
#include "ndb/store.h"
#include "pages_fixture.h"

namespace {

// Opens page 40 through key 2R of the list, so each test starts on line index 1. The position is
// set twice: env feeds the nearby search, and iru is the unit from which the page counts its
// distances.
class AltnDetailPageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    env.latitude = 47.0;
    env.longitude = 8.5;
    NDBupdateNearby(env.latitude, env.longitude, 0, 1);
    iru.latitude = 47.0f;
    iru.longitude = 8.5f;
    // The slot holds the address of iru, so a test can change the member and the next frames see
    // it.
    harness.SetSlot<kSlotCSNVIRU1>(&iru);
    StartUp();
    Show(kAltnPage);
    Press(LineKey(8));  // 2R: the second line
    ASSERT_EQ(Page(), kAltnDetailPage);
    Frames(1);
  }
  CPAGE37& Altn() { return *fmc->pageManager.Find<CPAGE37>(); }
  // Looked up anew on each call, so it follows chosenLine when a page key changes the line.
  Page37Entry& Line() { return Altn().pilot[Altn().chosenLine]; }
  void Delete(int key) {
    Press(kDelete, 1);
    Press(LineKey(key));
  }
  // Byte 0 of a tag is its variant, so these are the ninth and tenth data bytes. Both are 2 while
  // the wind follows the cruise wind and 1 once it is entered.
  std::vector<uint8_t> WindMarkers() { return {Tag(kAltnDetailTagWind)[9], Tag(kAltnDetailTagWind)[10]}; }
  CSNVIRUOutput iru{};
};

TEST_F(AltnDetailPageTest, TheAirportAndItsDistance) {
  EXPECT_EQ(Altn().chosenLine, 1);
  EXPECT_EQ(Variant(kAltnDetailTagIdent), 1);
  // The list counts as page 1 of 6 and the five lines follow, so line index 1 is page 3.
  EXPECT_EQ(Row(0), "      ALTN           3/6");
  Enter("ZZZZ", LineKey(1));
  EXPECT_TRUE(Posted(kAltnMsgNotFound));
  EXPECT_EQ(Scratchpad(), "ZZZZ");
  fmc->leftCdu.ClearFmcMessage(kAltnMsgNotFound);
  ClearScratchpad();
  Enter("LSXA", LineKey(1));
  EXPECT_EQ(NdbDatabase.Get(Line().airport), NDBfindAirport("LSXA", nullptr));
  EXPECT_EQ(Variant(kAltnDetailTagDistance), 2);  // counted from the present position
  // An entry sets distanceMode to 2 and variant 3 shows the entered number; DELETE goes back to
  // mode 1 and the computed distance, variant 2.
  Enter("42", LineKey(2));
  EXPECT_EQ(Line().distanceMode, 2);
  EXPECT_EQ(Variant(kAltnDetailTagDistance), 3);
  EXPECT_FLOAT_EQ(TagFloat(kAltnDetailTagDistance), 42.0f);
  Delete(2);
  EXPECT_EQ(Line().distanceMode, 1);
  EXPECT_EQ(Variant(kAltnDetailTagDistance), 2);
  // Counting from the destination takes no distance.
  Press(LineKey(5));
  EXPECT_EQ(Line().origin, 2);
  Enter("42", LineKey(2));
  EXPECT_TRUE(Posted(kAltnDetailMsgInvalid));
  EXPECT_EQ(Scratchpad(), "42");
  ClearScratchpad();
  // A flight level counts hundreds of feet: 120 * 100 = 12000. Variant 4 shows an entered
  // altitude, variant 3 the one without an entry.
  Enter("FL120", LineKey(7));
  EXPECT_EQ(int32_t{Line().altitude}, 12000);
  EXPECT_EQ(Variant(kAltnDetailTagAltitude), 4);
  Delete(7);
  EXPECT_EQ(Variant(kAltnDetailTagAltitude), 3);
}

// The distance counts from the inertial unit in use: unit 2 while unit 1
// has no position, as the two units publish them.
TEST_F(AltnDetailPageTest, TheDistanceNeedsThePositionOfTheUnitInUse) {
  // Both units stay in their slots for all cases; a case changes just the published values, so the
  // choice of unit has to be made again while the page is up.
  CSNVIRUOutput second{};
  harness.SetSlot<kSlotCSNVIRU2>(&second);
  Enter("LSXA", LineKey(1));
  const struct {
    const char* name;
    bool first, second;  // the unit has a position
    uint8_t variant;     // of the distance; 1 blank
  } cases[] = {
      {"unit 1", true, false, 2},
      {"unit 2 while unit 1 has none", false, true, 2},
      {"neither", false, false, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    iru.latitude = k.first ? 47.0f : kFmcIruNoValue;
    iru.longitude = k.first ? 8.5f : kFmcIruNoValue;
    second.latitude = k.second ? 47.0f : kFmcIruNoValue;
    second.longitude = k.second ? 8.5f : kFmcIruNoValue;
    Frames(2);
    EXPECT_EQ(Variant(kAltnDetailTagDistance), k.variant);
    // A blank tag carries no distance to compare.
    if (k.variant == 1) continue;
    EXPECT_GT(TagFloat(kAltnDetailTagDistance), 0.0f);
  }
}

TEST_F(AltnDetailPageTest, TheWindFollowsTheCruiseWindUntilEntered) {
  Enter("LSXA", LineKey(1));
  // Element 0 is the direction, which the line takes over in the next frame.
  fmc->pageManager.Find<CPAGE02>()->cruiseWind[0] = 270;
  fmc->pageManager.Find<CPAGE02>()->cruiseWind[1] = 45;
  Frames(1);
  EXPECT_EQ(int32_t{Line().wind.direction}, 270);
  EXPECT_EQ(WindMarkers(), (std::vector<uint8_t>{2, 2}));
  Enter("250/30", LineKey(8));
  Frames(1);
  EXPECT_EQ(int32_t{Line().wind.direction}, 250);
  EXPECT_EQ(int32_t{Line().wind.speed}, 30);
  EXPECT_EQ(WindMarkers(), (std::vector<uint8_t>{1, 1}));
  EXPECT_EQ(Row(4).substr(14), "  250'/030");
  // Each entry breaks one rule: a direction beyond the full circle, a missing speed, a direction
  // that is no number. A refused entry leaves the earlier wind as it was.
  for (const char* text : {"400/30", "250", "A/30"}) {
    Enter(text, LineKey(8));
    EXPECT_TRUE(Posted(kAltnDetailMsgInvalid)) << text;
    EXPECT_EQ(int32_t{Line().wind.direction}, 250) << text;
    fmc->leftCdu.ClearFmcMessage(kAltnDetailMsgInvalid);
    ClearScratchpad();
  }
  // DELETE drops the entered wind, so the line follows the cruise wind again: 250 goes back to
  // 270.
  Delete(8);
  EXPECT_EQ(int32_t{Line().wind.direction}, 270);
  EXPECT_EQ(WindMarkers(), (std::vector<uint8_t>{2, 2}));
}

TEST_F(AltnDetailPageTest, PageKeysStepThroughTheLinesAndBackToTheList) {
  struct Case {
    int line;
    int function;
    int page;
    int lineAfter;
  };
  for (const Case& c :
       {Case{1, kFunctionNextPage, kAltnDetailPage, 2}, Case{4, kFunctionNextPage, kAltnPage, 4},
        Case{0, kFunctionPrevPage, kAltnPage, 0}, Case{3, kFunctionPrevPage, kAltnDetailPage, 2}}) {
    // An earlier case may have ended on the list, so the detail page is shown again before the
    // line is set.
    Show(kAltnDetailPage);
    Altn().chosenLine = static_cast<uint8_t>(c.line);
    Press(Function(c.function));
    EXPECT_EQ(Page(), c.page) << c.line;
    EXPECT_EQ(Altn().chosenLine, c.lineAfter) << c.line;
  }
  Show(kAltnDetailPage);
  Press(LineKey(12));
  EXPECT_EQ(Page(), kAltnPage);
  // 6R returns to the list with the nearest airports selected; listSelect 1 is the value that page
  // 37's own 6R key sets for them.
  EXPECT_EQ(Altn().listSelect, 1);
}

}  // namespace
