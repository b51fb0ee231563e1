// Page 10, route data: one page count, clamped; the wind pair of a leg and
// its refusal on a line without a leg.
#include "fms/pages/route_data_page.h"

#include <gtest/gtest.h>

#include "pages_fixture.h"

namespace {

TEST(RouteDataPages, OnePageCountAtLeastOne) {
  struct Case {
    int legs, pages;
  };
  // The head leg is counted: six legs are the head and five more, one page.
  for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{6, 1}, Case{7, 2}, Case{11, 2}, Case{12, 3}})
    EXPECT_EQ(RouteDataPageCount(c.legs), c.pages) << c.legs;
}

class RouteDataTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    env.latitude = 47.0;
    env.longitude = 8.5;
    StartUp();
    Press(Function(kFunctionRoute));
    Enter("LSXA", 1);
    Enter("LSXB", 7);
    Enter("XAV", 10);
    Enter("XCV", 11);
  }
};

// The page shown and every draw after it count the same pages, and the
// page number stays within them ("2/1" never shows).
TEST_F(RouteDataTest, ThePageNumberNeverPassesTheCount) {
  Show(kRouteDataPage);
  Frames(1);
  const CduPageState& s = Context().state;
  EXPECT_EQ(s.legPageCount, RouteDataPageCount(fmc->planSet.plans[1].legCountCache));
  EXPECT_EQ(TagText(kDataTagPageNumber), "1/1");
  Press(Function(kFunctionNextPage));
  Frames(1);
  EXPECT_EQ(TagText(kDataTagPageNumber), "1/1");
  Context().state.legPageNumber = 2;  // left over from a longer route
  Show(kRouteDataPage);
  Frames(1);
  EXPECT_EQ(TagText(kDataTagPageNumber), "1/1");
  EXPECT_EQ(TagText(kDataTagFix), "XAV");
}

TEST_F(RouteDataTest, AWindPairForALegAndNoneBeyondTheLast) {
  Show(kRouteDataPage);
  Frames(1);
  Enter("270/45", 7);
  EXPECT_EQ(Scratchpad(), "");
  const FlightPlanLeg* xav = fmc->planManager.NthLeg(&fmc->planSet.plans[1], 1);
  EXPECT_EQ(xav->predStates2[0], 1);
  EXPECT_FLOAT_EQ(xav->predValues2[0], 270.0f);
  EXPECT_FLOAT_EQ(xav->predValues2[4], 45.0f);
  Frames(1);
  EXPECT_EQ(Variant(kDataTagPair), 2);
  // Line 5 has no leg: refused, the entry stays and nothing changes.
  Enter("180/20", 11);
  EXPECT_TRUE(Posted(11));
  EXPECT_EQ(Scratchpad(), "180/20");
}

}  // namespace
