// The on-screen CDU drawn by the raster driver into a view over its panel's
// window: the pixels of a reverse-video cell and of a plain character.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "exec/fixed_text.h"
#include "gfx/qsd.h"
#include "io/cio_cdu.h"
#include "io/cspcdu.h"
#include "support/executive_harness.h"
#include "test_app.h"
#include "windows/cyrd/cyrdcont.h"
#include "windows/yrda/library_state.h"
#include "windows/yrda/panel_free.h"
#include "windows/yrda/panel_record.h"
#include "windows/yrda/record_arrays.h"

namespace {

QRgb Rgb(QRgb c) { return c & 0xFFFFFF; }

// Pixels of colour within the rectangle.
int CountColour(const QImage& image, const QRect& r, QRgb colour) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (Rgb(image.pixel(x, y)) == Rgb(colour)) ++n;
  return n;
}

TEST(CduPixels, AReverseCellIsFilledInItsColourWithABlackCharacterAndAPlainOneIsDrawnInItsColour) {
  ASSERT_TRUE(TestApp());
  QWidget host;
  host.resize(300, 420);
  ASSERT_EQ(QSDloadDriverFrom(nullptr, &host, 1, QSD_DRIVER_FOLDER), 1);
  {
    ExecutiveHarness harness;
    CYRDCONT clients;
    CIO_CDU block("CIO_CDU@cioCDU_P");
    CSPCDU cdu(&block, kCduPanelName, 1, 0);

    YRDAstate() = YRDAinitialState();
    YRDA_PANEL* top = YRDApanelArrayAlloc(1);
    TextCopy(top->name, "MAIN");
    YRDAsetTopPanel(top, true);
    ASSERT_EQ(YRDAchildArrayAlloc(top, 1), 1);
    YRDA_PANEL* cdul = &top->children[0];
    TextCopy(cdul->name, kCduPanelName);
    cdul->parent = top;
    cdul->xScale = cdul->yScale = 1.0;
    cdul->shown = 1;
    cdul->window = &host;
    cdul->drawRegions = YRDAdrawRegionArrayAlloc(1);
    cdul->drawRegionCount = 1;
    TextCopy(cdul->drawRegions[0].name, "CDU");
    cdul->drawRegions[0].design = cdul->drawRegions[0].current = {30, 40, 270, 208};  // cells 10 x 12

    ASSERT_EQ(harness.Initialise(), 1);
    // Row 0: "W" reverse video in colour 1 (cyan) at column 0, "W" large in colour 4 (green) at column 2.
    const uint8_t records[] = {kCduOpSpan, 0, 0, 0, 3, 'W', ' ', 'W', 0x41, 0x00, 0x14};
    std::copy(std::begin(records), std::end(records), block.stream + 1);
    ASSERT_EQ(harness.RunFrames(1), 1);

    auto* view = host.findChild<QWidget*>(kCduPanelName);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->geometry(), QRect(30, 40, 240, 168));
    const QImage image = view->grab().toImage();
    const QRect reverse(0, 0, 10, 12);
    const int cyan = CountColour(image, reverse, qRgb(0, 255, 255));
    const int black = CountColour(image, reverse, qRgb(0, 0, 0));
    EXPECT_GT(cyan, 60);  // the fill
    EXPECT_GT(black, 5);  // the character
    EXPECT_EQ(cyan + black, 120);
    const QRect plain(20, 0, 10, 12);
    EXPECT_GT(CountColour(image, plain, qRgb(0, 255, 0)), 5);
    EXPECT_EQ(CountColour(image, QRect(10, 0, 10, 12), qRgb(0, 0, 0)), 120);  // the blank cell
    EXPECT_EQ(CountColour(image, QRect(0, 12, 240, 156), qRgb(0, 0, 0)), 240 * 156);

    YRDAfreePanel(YRDAstate().topPanel);
    YRDAstate() = YRDAinitialState();
  }
  QSDunloadDriver();
}

}  // namespace
