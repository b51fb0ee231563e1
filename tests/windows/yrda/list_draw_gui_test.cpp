// List boxes on a real panel window drawing their own lines: the line height
// the panel's fonts give, icons and the item list's colours on the screen.
#include <QImage>
#include <QListWidget>

#include <cstdlib>

#include "platform/surface.h"
#include "real_windows_fixture.h"
#include "windows/yrda/layout/panel_open.h"
#include "windows/yrda/window/list_boxes.h"
#include "windows/yrda/window/list_draw.h"

namespace {

const QRgb kRed = qRgb(255, 0, 0), kBlue = qRgb(0, 0, 255), kGreen = qRgb(0, 255, 0);

class ListDrawGui : public RealWindowsTest {
 protected:
  void SetUp() override {
    RealWindowsTest::SetUp();
    // The fonts must be in place before Make runs, as each list keeps pointers into this array.
    cdu->fonts = YRDAfontArrayAlloc(2);
    cdu->fontCount = 2;
    // A negative height is a character height, in the Windows manner, and its size is what counts:
    // -22 makes a line at least 22 pixels high.
    cdu->fonts[0].heightCurrent = cdu->fonts[0].heightDesign = -14;
    cdu->fonts[1].heightCurrent = cdu->fonts[1].heightDesign = -22;
    cdu->fonts[0].weight = cdu->fonts[1].weight = 700;
    cdu->lists = YRDAlistArrayAlloc(2);
    cdu->listCount = 2;
    Make(cdu->lists[0], "ROUTES", {10, 10, 200, 80});
    Make(cdu->lists[1], kYrdaItemList, {10, 100, 200, 100});
  }
  void Make(YRDA_LIST& l, const char* name, YRDA_XYWH rect) {
    TextCopy(l.name, name);
    l.rectCurrent = l.rectDesign = rect;
    l.visible = l.enable = 1;
    l.normalColour = 2;  // blue
    l.selectedColour = 2;
    l.normalFont = &cdu->fonts[0];
    l.selectedFont = &cdu->fonts[1];
  }
  void Open() {
    ASSERT_EQ(YRDAnew(cdu, 100, 60, 0, 0), 1);
    ASSERT_NE(cdu->lists[1].window, nullptr);
    QTest::qWait(20);
  }
  QListWidget* Widget(int i) { return qobject_cast<QListWidget*>(Window(cdu->lists[i].window)); }
  // The line as the screen shows it.
  QImage Line(int list, int row) {
    // Painted at once, so the grabbed picture holds the line's latest text and item data.
    QListWidget* w = Widget(list);
    w->viewport()->repaint();
    return w->viewport()
        ->grab(w->visualItemRect(w->item(row)))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // The first column holding the colour, -1 none.
  static int FirstColumn(const QImage& image, QRgb colour) {
    // Columns form the outer loop, so the first match is the leftmost one at any height. The mask
    // leaves alpha out of the comparison.
    for (int x = 0; x < image.width(); ++x)
      for (int y = 0; y < image.height(); ++y)
        if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return x;
    return -1;
  }
};

TEST_F(ListDrawGui, LinesAreAsHighAsTheListsTallestFont) {
  Open();
  YRDAlistAddString("CDUL", "ROUTES", "KJFK-KBOS");
  YRDAlistAddString("CDUL", "ROUTES", "EGLL-LFPG");
  int32_t height = 0;
  ASSERT_EQ(YRDAlistMeasureItem(cdu->window, &height), 1);
  // The fonts are 14 and 22 high and the taller decides, even though neither line is selected and
  // the taller font is the selected one.
  ASSERT_GE(height, 22);
  EXPECT_EQ(Widget(0)->visualItemRect(Widget(0)->item(1)).height(), height);
}

TEST_F(ListDrawGui, IconsAndTheItemListsColoursShowOnTheScreen) {
  Open();
  // Pure green is used by no text here, so the first green column is the icon's left edge.
  PlatformMemorySurface icon(12, 12, PlatformPixel(0, 255, 0));
  // A plain line with a picture: the icon at 2, the text after it in the
  // list's colour.
  YRDAlistAddString("CDUL", "ROUTES", "KJFK-KBOS");
  ASSERT_EQ(YRDAlistSetItemData("CDUL", "ROUTES", 0, &icon), 1);
  EXPECT_EQ(YRDAlistSetItemData("CDUL", "ROUTES", 5, &icon), 0) << "no such line";
  // The fields are kind, indented, alert level and icon: a heading of alert level 1, then two
  // indented lines that differ only in kind.
  const YRDA_LISTITEM items[] = {{0, 0, 1, nullptr}, {1, 1, 0, &icon}, {0, 1, 0, &icon}};
  for (int i = 0; i < 3; ++i) {
    YRDAlistAddString("CDUL", kYrdaItemList, i == 0 ? "ENGINES" : "FIRE");
    ASSERT_EQ(YRDAlistSetItemData("CDUL", kYrdaItemList, i, &items[i]), 1);
  }
  QTest::qWait(20);
  const QImage plain = Line(0, 0);
  EXPECT_EQ(FirstColumn(plain, kGreen), 2);
  // Text positions are lower bounds, since a glyph's first fully coloured pixel may lie right of
  // where the text starts; an icon's edge is exact.
  EXPECT_GE(FirstColumn(plain, kBlue), 31);

  const QImage heading = Line(1, 0), alarm = Line(1, 1), quiet = Line(1, 2);
  EXPECT_GE(FirstColumn(heading, kRed), 26) << "a heading of alert level 1 is red";
  EXPECT_EQ(FirstColumn(heading, kBlue), -1);
  // The indent is 20 pixels: this icon starts at 22, the plain line's at 2.
  EXPECT_EQ(FirstColumn(alarm, kGreen), 22) << "an indented line's icon";
  EXPECT_GE(FirstColumn(alarm, kRed), 48) << "an item of kind 1 is red";
  // With kind 0 the same line falls back to the list's blue, so the red above comes from the kind
  // alone.
  EXPECT_EQ(FirstColumn(quiet, kRed), -1);
  EXPECT_GE(FirstColumn(quiet, kBlue), 48);
  if (const char* out = std::getenv("TARVEN_LIST_DRAW_SCREENSHOT")) main->grab().save(out);
}

}  // namespace
