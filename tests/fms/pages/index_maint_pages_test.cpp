// The index page, the status and factors pages, the maintenance pages and
// the key test: links, code words, views, lamps and the key marks.
#include <gtest/gtest.h>

#include <string>

#include "fms/pages/altn_page.h"
#include "fms/pages/index_status_pages.h"
#include "fms/pages/key_test_page.h"
#include "fms/pages/maintenance_pages.h"
#include "fms/pages/nav_data_page.h"
#include "fms/pages/nav_radio_pages.h"
#include "fms/pages/offset_page.h"
#include "fms/pages/route_page.h"
#include "pages_fixture.h"

namespace {

constexpr int kRight = 6;  // right line key k is 6 + k

// The helpers read and write the left CDU's side. A test sets its other options with SetOption
// before it calls Start, because Start goes straight on to StartUp; values poked into fmc later
// need a frame or a new Show before a check on the drawn tags.
class IndexMaintPagesTest : public PagesTest {
 protected:
  // MODEL_NUMBER is set ahead of StartUp, and one frame follows Show so that the page's tags can
  // be checked at once.
  void Start(int page, const char* model = "100") {
    SetOption("MODEL_NUMBER", model);
    StartUp();
    Show(page);
    Frames(1);
  }
  int Current() { return fmc->leftCdu.currentPage; }
  CduPageState& State() { return fmc->pageManager.leftState; }
  FmcMaintenanceValues& Maint() { return fmc->pageValues.maintenance; }
  void Ground(bool on) {
    env.onGround = on ? 1 : 0;
    Frames(2);
  }
};

// --- the index ---

TEST_F(IndexMaintPagesTest, IndexOpensTheNavigationDataPageInTheModeItsEntryAsks) {
  // The second mode needs both the ground and the exact word PURGE, and then the word is taken
  // from the scratchpad. In the other cases the key still opens the page, but in the first mode
  // and with any typed text left in place.
  struct Case {
    bool ground;
    const char* entry;
    int mode;
    const char* left;  // the scratchpad afterwards
  } cases[] = {
      {true, "", kNavDataFirstMode, ""},
      {true, "PURGE", kNavDataSecondMode, ""},
      {false, "PURGE", kNavDataFirstMode, "PURGE"},
      {true, "PURGA", kNavDataFirstMode, "PURGA"},
  };
  Start(kIndexPage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Ground(c.ground);
    Show(kIndexPage);
    // The airborne case leaves PURGE behind, which would otherwise still be in the scratchpad when
    // PURGA is typed.
    ClearScratchpad();
    // Without this reset the second mode set by the ground PURGE case could still be there in the
    // airborne case.
    NavMode(State()) = 0;
    Enter(c.entry, kRight + 1);
    EXPECT_EQ(Current(), kNavDataPage);
    EXPECT_EQ(NavMode(State()), c.mode);
    EXPECT_EQ(Scratchpad(), c.left);
  }
}

TEST_F(IndexMaintPagesTest, IndexLinksEveryBuiltPageFamily) {
  Start(kIndexPage);
  EXPECT_EQ(Row(0), "     INIT/REF INDEX");
  // 1L is a link of the page list, 3R and 6L the handler's.
  struct Case {
    int key;
    int page;
  } cases[] = {{1, kIdentPage}, {kRight + 3, kAltnPage}, {6, kRouteOffsetPage}};
  for (const Case& c : cases) {
    // Every key in the table leaves the index, so it is shown again before the next one.
    Show(kIndexPage);
    Press(LineKey(c.key));
    EXPECT_EQ(Current(), c.page) << c.key;
  }
  // 6R: the radio status in the air; on the ground the sensor index only
  // with its option.
  Ground(false);
  Show(kIndexPage);
  Press(LineKey(kRight + 6));
  EXPECT_EQ(Current(), kNavRadioPage);
  Ground(true);
  Show(kIndexPage);
  Press(LineKey(kRight + 6));
  EXPECT_EQ(Current(), kIndexPage);
  // Line k of the page stands on row 2k, so row 12 carries the labels of 6L and 6R: 7 characters,
  // 11 spaces and 6 characters fill the 24 columns.
  EXPECT_EQ(Row(12), "<OFFSET           MAINT>");
}

TEST_F(IndexMaintPagesTest, IndexOnTheGroundWithItsOptionLeadsToTheMaintenancePages) {
  SetOption("OPTION_D2", "1");
  Start(kIndexPage);
  Press(LineKey(kRight + 6));
  EXPECT_EQ(Current(), kSensorIndexPage);
  Press(LineKey(1));
  EXPECT_EQ(Current(), kMaintIndexPage);
  Press(LineKey(2));  // a link of the page list
  EXPECT_EQ(Current(), kMaintStatus1Page);
}

// --- status and factors ---

TEST_F(IndexMaintPagesTest, PageKeysAlternateTheStatusPagesAndOnly6LLeavesThem) {
  Start(kStatusPage1);
  // From page 1 the keys go 1 to 2, back to 1, and to 2 again. The expected page is worked out
  // from the page before the press, and the loop must end on page 2 for the checks after it.
  for (int f : {kFunctionNextPage, kFunctionPrevPage, kFunctionNextPage}) {
    const int from = Current();
    Press(Function(f));
    EXPECT_EQ(Current(), from == kStatusPage1 ? kStatusPage2 : kStatusPage1);
  }
  EXPECT_EQ(Current(), kStatusPage2);
  EXPECT_EQ(Variant(70), 2);
  Press(LineKey(6));
  EXPECT_EQ(Current(), kIndexPage);
  Show(kStatusPage1);
  Frames(1);
  EXPECT_EQ(Variant(59), 3);
  EXPECT_EQ(Variant(48), 1);
  // 6L has a different target on each page: the index from page 2, the sensor index from page 1.
  Press(LineKey(6));
  EXPECT_EQ(Current(), kSensorIndexPage);
}

TEST_F(IndexMaintPagesTest, FactorsTakeEntriesOnlyAfterTheCodeWordUntilThePageIsShownAgain) {
  SetOption("OPTION_D9", "1");
  Start(kFactorsPage);
  EXPECT_FLOAT_EQ(Maint().tuningFactorA, 1.0f);
  EXPECT_FLOAT_EQ(Maint().tuningFactorB, 1.5f);
  // The lock is still on, so factor A must keep its starting value of 1.0.
  Enter("2.5", 2);
  EXPECT_FLOAT_EQ(Maint().tuningFactorA, 1.0f);
  EXPECT_EQ(Scratchpad(), "2.5");  // refused silently, kept
  ClearScratchpad();
  Enter("WRONG", kRight + 5);
  EXPECT_EQ(Scratchpad(), "WRONG");  // a refused code word stays to be corrected
  // The lock tag shows variant 1 while entries are refused and variant 2 once the code word is
  // taken.
  EXPECT_EQ(Variant(kFactorsTagLock), 1);
  ClearScratchpad();
  Enter("FACTOR", kRight + 5);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(Variant(kFactorsTagLock), 2);
  Enter("2.5", 2);
  Enter("0.8", 3);
  EXPECT_FLOAT_EQ(Maint().tuningFactorA, 2.5f);
  EXPECT_FLOAT_EQ(Maint().tuningFactorB, 0.8f);
  EXPECT_EQ(TagText(kFactorsTagFactorA), "2.50");
  // Showing the page again locks it but keeps the factors: the 3.0 typed next is refused and A
  // stays at 2.5.
  Show(kFactorsPage);
  Frames(1);
  Enter("3.0", 2);
  EXPECT_FLOAT_EQ(Maint().tuningFactorA, 2.5f);
  EXPECT_EQ(Variant(kFactorsTagLock), 1);
}

// --- maintenance ---

TEST_F(IndexMaintPagesTest, OptionCodeSumsTheWeightsAndElevenOptionsTakeThreeViews) {
  SetOption("OPTION_FLAG4", "1");
  Start(kOptionsPage);
  CPAGE57* page = fmc->pageManager.Find<CPAGE57>();
  EXPECT_EQ(page->optionCode, 6);
  EXPECT_EQ(TagText(kOptionsFirstTag), "6");
  EXPECT_EQ(page->viewCount, 2);
  // The flags are written straight into the options after start-up, so the page has to be shown
  // again before its counts follow.
  for (int i = 1; i <= 11; ++i) fmc->options.optionSetA[i - 1] = 1;
  Show(kOptionsPage);
  Frames(1);
  EXPECT_EQ(page->optionCount, 11);
  // View 0 holds the option code and each later view up to ten names, so 11 options need 1 + 2 = 3
  // views.
  EXPECT_EQ(page->viewCount, 3);
  Press(Function(kFunctionPrevPage));  // view 0 wraps to the last view
  EXPECT_EQ(page->view, 2);
  EXPECT_EQ(Variant(kOptionsTagView), 4);
  EXPECT_EQ(TagText(kOptionsFirstTag), "OPTION 11");  // the eleventh option
  // The last view has a single name, and variant 0 blanks the line below it.
  EXPECT_EQ(Variant(kOptionsFirstTag + 1), 0);
}

// Options past the tenth stay on the summary's own ten lines: the tags
// after them belong to another page.
TEST_F(IndexMaintPagesTest, OptionNamesStayOnTheSummaryLinesWhateverTheirCount) {
  Start(kAdjustPage);
  // This tag comes right after the ten summary lines. Its variant is read while the adjust page is
  // shown, so that a name written one line too far would show up as a change.
  const int beyond = Variant(kOptionsFirstTag + kOptionsLines);  // the adjust page's label
  for (int i = 0; i < kOptionFlagCount; ++i) fmc->options.optionSetA[i] = 1;
  Show(kOptionsPage);
  CPAGE57* page = fmc->pageManager.Find<CPAGE57>();
  EXPECT_EQ(page->viewCount, 4);
  // Next Page steps from view 0 through views 1, 2 and 3. Views 1 and 2 are full, where an overrun
  // would happen; view 3 holds the last two of the 22 names.
  for (int v = 1; v < 4; ++v) {
    Press(Function(kFunctionNextPage));
    EXPECT_EQ(Variant(kOptionsFirstTag + kOptionsLines), beyond) << v;
  }
  EXPECT_EQ(TagText(kOptionsFirstTag), "OPTION 21");
  EXPECT_EQ(TagText(kOptionsFirstTag + 1), "OPTION 22");
  EXPECT_EQ(Variant(kOptionsFirstTag + 2), 0);
}

TEST_F(IndexMaintPagesTest, CduTestLightsItsLampsUntilItsExitKey) {
  Start(kMaintIndexPage);
  Press(LineKey(4));
  ASSERT_EQ(Current(), kCduTestPage);
  Frames(2);
  // Both bits must be lit; the mask leaves the other lamps out of the check.
  EXPECT_EQ(fmc->leftCdu.lamps & (4 | 8), 4 | 8);
  EXPECT_EQ(Maint().cduTestFlags[0], 1);
  Press(Function(kFunctionNextPage));
  EXPECT_EQ(Variant(922), 3);
  EXPECT_EQ(fmc->leftCdu.lamps & 8, 8);  // still lit on the next key
  Press(LineKey(6));
  EXPECT_EQ(Current(), kMaintIndexPage);
  EXPECT_EQ(fmc->leftCdu.lamps & (4 | 8), 0);  // no route offset in force
  EXPECT_EQ(Maint().cduTestFlags[1], 0);
}

TEST_F(IndexMaintPagesTest, MaintenanceCodesOpenTheirPagesAndItemsReachTheCodePage) {
  Start(kMaintStatus1Page);
  // 6R takes a different code on each page: 275 here and 386 on the views page. The wrong one
  // neither changes the page nor leaves the scratchpad.
  Enter("386", kRight + 6);  // the other page's code
  EXPECT_EQ(Current(), kMaintStatus1Page);
  EXPECT_EQ(Scratchpad(), "386");
  ClearScratchpad();
  Enter("275", kRight + 6);
  Frames(1);
  EXPECT_EQ(Current(), kMaintCodePage);
  EXPECT_EQ(Maint().maintenanceCodeFlag, 1);
  EXPECT_EQ(Scratchpad(), "");
  EXPECT_EQ(TagText(993), "CODE ACCEPTED");
  Press(LineKey(6));
  EXPECT_EQ(Current(), kMaintIndexPage);
  // Leaving the code page by 6L drops the accepted flag again.
  EXPECT_EQ(Maint().maintenanceCodeFlag, 0);

  Show(kMaintViewsPage);
  Enter("275", kRight + 6);
  EXPECT_EQ(Current(), kMaintViewsPage);
  ClearScratchpad();
  Enter("386", kRight + 6);
  EXPECT_EQ(Current(), kMaintItemsPage);
  Press(LineKey(kRight + 3));
  Frames(1);
  EXPECT_EQ(Current(), kMaintCodePage);
  EXPECT_EQ(Maint().maintenanceItemIndex, 7);
  // Tag 993 serves both ways into this page: it read CODE ACCEPTED after the code and now names
  // the item chosen with 3R.
  EXPECT_EQ(TagText(993), "ITEM 7");
}

TEST_F(IndexMaintPagesTest, StatusWordsOutsideTheirValuesLeaveTheTagAsDrawn) {
  Start(kMaintStatus1Page);
  Maint().statusWords[0] = 1;
  Frames(1);
  EXPECT_EQ(Variant(877), 2);
  // The bad value follows a good one on purpose: word 1 drew variant 2, and 5 must leave that 2
  // standing instead of blanking the tag. Word 2 then shows that the tag still follows good
  // values.
  Maint().statusWords[0] = 5;
  Frames(1);
  EXPECT_EQ(Variant(877), 2);
  Maint().statusWords[0] = 2;
  Frames(1);
  EXPECT_EQ(Variant(877), 4);
  Press(Function(kFunctionNextPage));
  EXPECT_EQ(Current(), kMaintStatus2Page);
}

// --- key test ---

class KeyTestPageTest : public IndexMaintPagesTest {
 protected:
  // The attribute byte of a screen cell (1-based column and row).
  uint8_t Attr(int column, int row) {
    // Both arguments are reduced by one to index the row-by-row plane: column 1 of row 5 is cell 4
    // * kCduPlaneColumns.
    return fmc->leftCdu.attributes[(row - 1) * kCduPlaneColumns + column - 1];
  }
  static constexpr uint8_t kHighlight = 64;
};

// At most one of the checked cells is highlighted at a time. Next Page is tested like any other
// key here, so it moves the mark and does not leave the page.
TEST_F(KeyTestPageTest, KeysMarkThemselvesAndTheMarkBeforeGoesBack) {
  Start(kKeyTestPage);
  Press(LineKey(2));
  EXPECT_TRUE(Attr(1, 5) & kHighlight);
  // Pressing the same key again makes the old and the new mark one cell, which would go dark if
  // the old mark were removed after the new one was set.
  Press(LineKey(2));
  EXPECT_TRUE(Attr(1, 5) & kHighlight);  // the same key twice stays marked
  Press(LineKey(kRight + 1));
  EXPECT_FALSE(Attr(1, 5) & kHighlight);
  EXPECT_TRUE(Attr(23, 4) & kHighlight);
  Press(Function(kFunctionNextPage));
  EXPECT_FALSE(Attr(23, 4) & kHighlight);
  EXPECT_TRUE(Attr(8, 5) & kHighlight);
  EXPECT_EQ(Current(), kKeyTestPage);
}

TEST_F(KeyTestPageTest, Left6TwiceInARowOpensTheEndPage) {
  Start(kKeyTestPage);
  Press(LineKey(6));
  // 1L breaks the run, so the 6L after it counts as a first press and it takes one more to open
  // the end page.
  Press(LineKey(1));
  Press(LineKey(6));
  EXPECT_EQ(Current(), kKeyTestPage);
  Press(LineKey(6));
  EXPECT_EQ(Current(), kKeyTestNextPage);
}

TEST_F(KeyTestPageTest, InitRefOnceKeepsThePageAndTwiceOpensTheIndex) {
  Start(kKeyTestPage);
  Press(Function(kFunctionInitRef));
  // The first press shows the key test again, so frames are run before its mark is checked; the
  // second press in a row then goes to the index.
  Frames(2);
  EXPECT_EQ(Current(), kKeyTestPage);
  EXPECT_TRUE(Attr(2, 2) & kHighlight);  // marked on the page shown again
  Press(Function(kFunctionInitRef));
  EXPECT_EQ(Current(), kIndexPage);
}

}  // namespace
