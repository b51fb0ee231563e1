// List boxes on a real panel window: filled, selected and read by name, and
// the latches the user's clicks set.
#include <QListWidget>

#include <cstdlib>
#include <cstring>
#include <string>

#include "real_windows_fixture.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/window/list_boxes.h"

namespace {

class ListBoxesGui : public RealWindowsTest {
 protected:
  void SetUp() override {
    RealWindowsTest::SetUp();
    // Two records whose names differ only in case: the first is the one
    // every operation finds.
    cdu->lists = YRDAlistArrayAlloc(2);
    cdu->listCount = 2;
    MakeList(cdu->lists[0], "ROUTES", {10, 10, 120, 80});
    MakeList(cdu->lists[1], "routes", {10, 95, 120, 40});
  }
  static void MakeList(YRDA_LIST& l, const char* name, YRDA_XYWH rect) {
    TextCopy(l.name, name);
    l.rectCurrent = l.rectDesign = rect;
    l.visible = l.enable = 1;
  }
  void Open() {
    ASSERT_EQ(YRDAnew(cdu, 100, 60, 0, 0), 1);
    ASSERT_NE(cdu->lists[0].window, nullptr);
    QTest::qWait(20);
  }
  QListWidget* Widget(int i) { return qobject_cast<QListWidget*>(Window(cdu->lists[i].window)); }
  QPoint Row(int i) { return Widget(0)->visualItemRect(Widget(0)->item(i)).center(); }
};

TEST_F(ListBoxesGui, LinesAreAddedSelectedByTextWithoutRegardToCaseAndReadBack) {
  Open();
  EXPECT_EQ(YRDAlistAddString("CDUL", "Routes", "KJFK-KBOS"), 0);
  EXPECT_EQ(YRDAlistAddString("cdul", "ROUTES", "kjfk-kbos"), 1);
  EXPECT_EQ(YRDAlistAddString("CDUL", "ROUTES", "EGLL-LFPG"), 2);
  ASSERT_EQ(Widget(0)->count(), 3);
  EXPECT_EQ(Widget(1)->count(), 0);

  char buffer[32] = "untouched";
  EXPECT_EQ(YRDAlistGetCurSel("CDUL", "ROUTES"), -1);
  EXPECT_EQ(YRDAlistGetSelText("CDUL", "ROUTES", buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "untouched");

  // Lines differing only in case: whichever is asked for, the first wins.
  for (const char* text : {"kjfk-kbos", "KJFK-KBOS", "Kjfk-Kbos"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(YRDAlistSelectString("CDUL", "ROUTES", "EGLL-LFPG"), 2);
    EXPECT_EQ(YRDAlistSelectString("CDUL", "ROUTES", text), 0);
    EXPECT_EQ(YRDAlistGetCurSel("CDUL", "ROUTES"), 0);
    ASSERT_EQ(YRDAlistGetSelText("CDUL", "ROUTES", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "KJFK-KBOS");
  }
  // Only whole lines match; a miss keeps the selection.
  EXPECT_EQ(YRDAlistSelectString("CDUL", "ROUTES", "EGLL"), -1);
  EXPECT_EQ(YRDAlistSelectString("CDUL", "ROUTES", ""), -1);
  EXPECT_EQ(YRDAlistGetCurSel("CDUL", "ROUTES"), 0);
  // Changes made by the program are not the user's: no latch.
  EXPECT_EQ(YRDAlistGetSelChange("CDUL", "ROUTES"), 0);
  EXPECT_EQ(YRDAlistGetDblClk("CDUL", "ROUTES"), 0);
}

TEST_F(ListBoxesGui, TheSelectedTextGoesWholeOrNotAtAll) {
  Open();
  YRDAlistAddString("CDUL", "ROUTES", "EGLL-LFPG");  // 9 characters
  ASSERT_EQ(YRDAlistSelectString("CDUL", "ROUTES", "EGLL-LFPG"), 0);
  char exact[10];
  EXPECT_EQ(YRDAlistGetSelText("CDUL", "ROUTES", exact, sizeof exact), 1);
  EXPECT_STREQ(exact, "EGLL-LFPG");
  char small[9 + 8];
  std::memset(small, 'x', sizeof small);
  EXPECT_EQ(YRDAlistGetSelText("CDUL", "ROUTES", small, 9), 0);
  EXPECT_EQ(small[0], '\0');
  EXPECT_EQ(small[9], 'x');  // nothing written past the size given
  EXPECT_EQ(YRDAlistGetSelText("CDUL", "ROUTES", nullptr, 0), 0);
}

TEST_F(ListBoxesGui, TheUsersClicksSetTheLatchesAndClearTakesOnlyTheDoubleClick) {
  Open();
  for (const char* line : {"ONE", "TWO", "THREE"}) YRDAlistAddString("CDUL", "ROUTES", line);
  QWidget* viewport = Widget(0)->viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, Row(1));
  EXPECT_EQ(YRDAlistGetSelChange("CDUL", "ROUTES"), 1);
  EXPECT_EQ(YRDAlistGetDblClk("CDUL", "ROUTES"), 0);
  EXPECT_EQ(YRDAlistGetCurSel("CDUL", "ROUTES"), 1);
  QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, Row(1));
  EXPECT_EQ(YRDAlistGetDblClk("CDUL", "ROUTES"), 1);

  // A page reads the latches once a frame and clears them itself.
  EXPECT_EQ(YRDAlistSetSelChange("CDUL", "ROUTES", 0), 1);
  EXPECT_EQ(YRDAlistGetSelChange("CDUL", "ROUTES"), 0);
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, Row(2));
  EXPECT_EQ(YRDAlistGetSelChange("CDUL", "ROUTES"), 1);

  EXPECT_EQ(YRDAlistClear("CDUL", "ROUTES"), 1);
  EXPECT_EQ(Widget(0)->count(), 0);
  EXPECT_EQ(YRDAlistGetCurSel("CDUL", "ROUTES"), -1);
  EXPECT_EQ(YRDAlistGetDblClk("CDUL", "ROUTES"), 0);
  EXPECT_EQ(YRDAlistGetSelChange("CDUL", "ROUTES"), 1);
}

// The first line shown is read and set, as far as the list scrolls; a page
// that fills its list again puts it back.
TEST_F(ListBoxesGui, TheFirstLineShownIsReadAndScrolledBack) {
  EXPECT_EQ(YRDAlistGetTopIndex("CDUL", "ROUTES"), -1);  // no window yet
  EXPECT_EQ(YRDAlistSetTopIndex("CDUL", "ROUTES", 2), 1);
  EXPECT_EQ(YRDAlistSetTopIndex("CDUL", "NONE", 2), 0);
  Open();
  EXPECT_EQ(YRDAlistGetTopIndex("CDUL", "ROUTES"), -1);  // empty
  auto fill = [] {
    for (int i = 0; i < 40; ++i) YRDAlistAddString("CDUL", "ROUTES", ("LINE " + std::to_string(i)).c_str());
  };
  fill();
  QTest::qWait(20);
  EXPECT_EQ(YRDAlistGetTopIndex("CDUL", "ROUTES"), 0);
  EXPECT_EQ(YRDAlistSetTopIndex("CDUL", "ROUTES", 12), 1);
  QTest::qWait(20);
  EXPECT_EQ(YRDAlistGetTopIndex("CDUL", "ROUTES"), 12);
  EXPECT_EQ(Widget(0)->indexAt(QPoint(1, 1)).row(), 12);

  const int topIndex = YRDAlistGetTopIndex("CDUL", "ROUTES");
  YRDAlistClear("CDUL", "ROUTES");
  fill();
  YRDAlistSetTopIndex("CDUL", "ROUTES", topIndex);
  QTest::qWait(20);
  EXPECT_EQ(YRDAlistGetTopIndex("CDUL", "ROUTES"), 12);

  // The last line goes as high as the list scrolls; a line it does not hold
  // leaves the list where it is.
  YRDAlistSetTopIndex("CDUL", "ROUTES", 39);
  QTest::qWait(20);
  const int last = YRDAlistGetTopIndex("CDUL", "ROUTES");
  EXPECT_GT(last, 12);
  EXPECT_LE(last, 39);
  YRDAlistSetTopIndex("CDUL", "ROUTES", 40);
  YRDAlistSetTopIndex("CDUL", "ROUTES", -1);
  EXPECT_EQ(YRDAlistGetTopIndex("CDUL", "ROUTES"), last);
}

TEST_F(ListBoxesGui, ShowAndEnableReachTheWindowAndValuesStoredBeforeItAreApplied) {
  EXPECT_EQ(YRDAlistShow("CDUL", "routes", 0), 1);  // no window yet: stored
  EXPECT_EQ(cdu->lists[0].visible, 0);
  Open();
  EXPECT_FALSE(Widget(0)->isVisible());
  EXPECT_TRUE(Widget(1)->isVisible());
  EXPECT_EQ(YRDAlistShow("CDUL", "ROUTES", 1), 1);
  EXPECT_TRUE(Widget(0)->isVisible());
  EXPECT_EQ(YRDAlistEnable("CDUL", "ROUTES", 0), 1);
  EXPECT_EQ(cdu->lists[0].enable, 0);
  EXPECT_FALSE(Widget(0)->isEnabled());
  EXPECT_TRUE(Widget(0)->isVisible());
  EXPECT_EQ(YRDAlistEnable("CDUL", "ROUTES", 1), 1);
  EXPECT_TRUE(Widget(0)->isEnabled());
  YRDAlistAddString("CDUL", "ROUTES", "KJFK-KBOS");
  YRDAlistSelectString("CDUL", "ROUTES", "KJFK-KBOS");
  QTest::qWait(20);
  if (const char* out = std::getenv("TARVEN_LIST_SCREENSHOT")) main->grab().save(out);
}

}  // namespace
