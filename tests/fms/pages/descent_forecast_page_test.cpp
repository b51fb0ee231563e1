// The descent conditions page: the sorted rows, the entries and DELETE of
// each line, EXEC and erase of the two sets and the flight-level threshold.
#include <cstring>
#include <string>

#include "fms/pages/descent_forecast_page.h"
#include "fms/pages/ident_pages.h"
#include "pages_fixture.h"

namespace {

class ForecastPageTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    StartUp();
    page = fmc->pageManager.Find<CPAGE26>();
    ASSERT_NE(page, nullptr);
    fmc->pageManager.leftState.routeIndex = 1;
    Show(kDescentForecastPage);
  }
  // Values of the set in use (its fields are packed: read them by value).
  int32_t RowAltitude(int row) { return page->InUse().rows[row].altitude; }
  int32_t RowFirst(int row) { return page->InUse().rows[row].first; }
  int32_t RowSecond(int row) { return page->InUse().rows[row].second; }
  int32_t ActiveRow(int row) { return page->activeSet.rows[row].altitude; }

  CPAGE26* page = nullptr;
};

TEST_F(ForecastPageTest, RowsStaySortedFromTheHighestDown) {
  Enter("5000", 3);
  Enter("20000", 4);
  Enter("10000", 5);
  EXPECT_EQ(RowAltitude(0), 20000);
  EXPECT_EQ(RowAltitude(1), 10000);
  EXPECT_EQ(RowAltitude(2), 5000);
  // A wind on a row; on a row without an altitude it is refused.
  Enter("270/45", 9);
  EXPECT_EQ(RowFirst(0), 270);
  EXPECT_EQ(RowSecond(0), 45);
  Press(kDelete);
  Press(LineKey(3));
  EXPECT_EQ(RowAltitude(0), 10000);
  EXPECT_EQ(RowAltitude(1), 5000);
  EXPECT_EQ(RowAltitude(2), -10000);
  EXPECT_EQ(Variant(kForecastTagRowAltitudes[2]), 1);
  Enter("090/20", 11);
  EXPECT_TRUE(Posted(kForecastMsgInvalidEntry));
  Press(kKeyClr, 1);
  EXPECT_EQ(Scratchpad(), "090/20");
  ClearScratchpad();
  Press(kDelete);
  Press(LineKey(5));
  EXPECT_TRUE(Posted(kForecastMsgInvalidDelete));
}

TEST_F(ForecastPageTest, TemperatureValueAndAltitudePairEntries) {
  struct Case {
    std::string text;
    int key;
    bool accepted;
  };
  for (const Case& c : {Case{"29.92", 8, true}, Case{"10C/1013", 8, true}, Case{"/27.00", 8, false},
                        Case{"ABC/29.92", 8, false}, Case{"500", 8, false}, Case{"/15000", 7, true},
                        Case{"8000/", 7, true}, Case{"8000/X", 7, false}}) {
    SCOPED_TRACE(c.text);
    const ForecastSet before = page->InUse();
    Enter(c.text, c.key);
    if (c.accepted) {
      EXPECT_EQ(Scratchpad(), "");
    } else {
      EXPECT_TRUE(Posted(kForecastMsgInvalidEntry));
      EXPECT_EQ(std::memcmp(&before, &page->InUse(), sizeof before), 0);
      ClearScratchpad();
    }
  }
  const ForecastSet set = page->InUse();
  const float value = set.value, temperature = set.temperature;
  const int32_t first = set.firstAltitude, second = set.secondAltitude;
  const char unit = static_cast<char>(set.unit);
  EXPECT_FLOAT_EQ(value, 1013.0f);
  EXPECT_FLOAT_EQ(temperature, 10.0f);
  EXPECT_EQ(unit, 'C');
  EXPECT_EQ(Variant(kForecastTagValue), 2);
  EXPECT_EQ(second, 15000);
  EXPECT_EQ(first, 8000);
  Enter("29.92", 8);
  EXPECT_EQ(Variant(kForecastTagValue), 3);
  const float kept = page->InUse().temperature;
  EXPECT_FLOAT_EQ(kept, 10.0f);
}

TEST_F(ForecastPageTest, ExecCommitsAndEraseDiscards) {
  Enter("12000", 3);
  EXPECT_EQ(+page->modifiedFlag, 1);
  EXPECT_EQ(ActiveRow(0), -10000);
  Press(LineKey(12));
  EXPECT_EQ(+page->modifiedFlag, 0);
  EXPECT_EQ(RowAltitude(0), -10000);
  Enter("12000", 3);
  page->HandleEvent(kPageExec, Context());
  EXPECT_EQ(ActiveRow(0), 12000);
  // A new destination empties the page on EXEC.
  Enter("9000", 4);
  fmc->planSet.plans[1].changeFlags |= 2;
  page->HandleEvent(kPageExec, Context());
  EXPECT_EQ(ActiveRow(0), -10000);
  const int32_t transition = page->activeSet.transition;
  EXPECT_EQ(transition, fmc->options.pageValueB);
}

// Altitudes from the transition level up show as flight levels, on this page
// as on the performance pages; leaving the page gives the CDU back its
// threshold from the published transition altitude.
TEST_F(ForecastPageTest, TheTransitionLevelSetsTheFlightLevelThreshold) {
  Enter("FL150", 1);
  Enter("15000", 3);
  Enter("14000", 4);
  Frames(1);
  EXPECT_EQ(fmc->leftCdu.transitionAltitude, 15000 - 1);
  EXPECT_NE(Row(6).find("FL150"), std::string::npos);
  EXPECT_NE(Row(8).find("14000"), std::string::npos);
  fmc->pageValues.transitionAltitude = 18000.0f;
  Show(kMenuPage);
  EXPECT_EQ(fmc->leftCdu.transitionAltitude, 18000 - 1);
}

}  // namespace
