// The on-screen CDU drawn by the raster driver into a view over its panel's
// window: the pixels of a reverse-video cell and of a plain character.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <utility>
#include <vector>

#include "build_paths.h"
#include "exec/fixed_text.h"
#include "gfx/qsd.h"
#include "io/cio_cdu.h"
#include "io/cspcdu.h"
#include "support/executive_harness.h"
#include "support/test_gui.h"
#include "windows/cyrd/cyrdcont.h"
#include "windows/yrda/core/library_state.h"
#include "windows/yrda/core/panel_free.h"
#include "windows/yrda/core/panel_record.h"
#include "windows/yrda/core/record_arrays.h"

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

// The picture of the CDU's view after one frame of the stream records, the
// screen region at (30, 40) of the given size.
QImage DrawnScreen(const std::vector<uint8_t>& records, int width, int height) {
  QImage image;
  [&] {
    ASSERT_TRUE(TestGuiForProgram());
    QWidget host;
    host.resize(60 + width, 80 + height);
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
      cdul->drawRegions[0].design = cdul->drawRegions[0].current = {30, 40, 30 + width, 40 + height};

      EXPECT_EQ(harness.Initialise(), 1);
      std::copy(records.begin(), records.end(), block.stream + 1);
      EXPECT_EQ(harness.RunFrames(1), 1);

      auto* view = host.findChild<QWidget*>(kCduPanelName);
      EXPECT_NE(view, nullptr);
      if (view) {
        EXPECT_EQ(view->geometry(), QRect(30, 40, width, height));
        image = view->grab().toImage();
      }
      YRDAfreePanel(YRDAstate().topPanel);
      YRDAstate() = YRDAinitialState();
    }
    QSDunloadDriver();
  }();
  return image;
}

TEST(CduPixels, AReverseCellIsFilledInItsColourWithABlackCharacterAndAPlainOneIsDrawnInItsColour) {
  {
    // Row 0: "W" reverse video in colour 1 (cyan) at column 0, "W" large in
    // colour 4 (green) at column 2; cells 10 x 12.
    const QImage image = DrawnScreen({kCduOpSpan, 0, 0, 0, 3, 'W', ' ', 'W', 0x41, 0x00, 0x14}, 240, 168);
    ASSERT_FALSE(image.isNull());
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
  }
}

// A word in reverse video reads as well as the same word plain: each
// character is drawn whole in black on the lit cells, none cut off by the
// fill of the cell after it.
TEST(CduPixels, AWordInReverseVideoIsAsWholeAsThePlainWord) {
  // Row 0 "MOD" large reverse video, row 1 "MOD" large plain, colour 4, on
  // the bundled panel's screen (cells 10.67 x 15).
  const QImage image = DrawnScreen({kCduOpSpan, 0, 0, 0, 3, 'M', 'O', 'D', 0x54, 0x54, 0x54,  //
                                    kCduOpSpan, 0, 1, 0, 3, 'M', 'O', 'D', 0x14, 0x14, 0x14},
                                   256, 210);
  ASSERT_FALSE(image.isNull());
  const QRgb green = qRgb(0, 255, 0);
  int dark = 0, lit = 0;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 32; ++x) {
      dark += Rgb(image.pixel(x, y)) != Rgb(green);
      lit += Rgb(image.pixel(x, 15 + y)) != 0;
    }
  ASSERT_GT(lit, 30);
  EXPECT_GT(dark, lit * 9 / 10) << "dark " << dark << " of " << lit;
  EXPECT_LT(dark, lit * 11 / 10) << "dark " << dark << " of " << lit;
}

// Large characters stay inside their cells with dark columns between them:
// the O, the widest glyph, neither touches its neighbour nor reads as a C
// beside an R. On the default screen (cells 9.1 x 12.1), the test screen
// (10 x 12) and the bundled panel's (10.7 x 15).
TEST(CduPixels, LargeCharactersFitTheirCellsWithAGapBetween) {
  const struct { int width, height; } screens[] = {{219, 169}, {240, 168}, {256, 210}};
  for (const auto& sc : screens) {
    const QImage image = DrawnScreen({kCduOpSpan, 0, 0, 0, 6, 'O', 'O', 'O', 'R', 'O', 'S',  //
                                      0x14, 0x14, 0x14, 0x14, 0x14, 0x14},
                                     sc.width, sc.height);
    ASSERT_FALSE(image.isNull());
    const double cell = sc.width / 24.0;
    const int rowBottom = sc.height / 14;
    // The first and last column of each run of inked columns in the first row.
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
      bool ink = false;
      for (int y = 0; y < rowBottom && !ink; ++y) ink = Rgb(image.pixel(x, y)) != 0;
      if (!ink) continue;
      if (!runs.empty() && runs.back().second == x - 1)
        runs.back().second = x;
      else
        runs.emplace_back(x, x);
    }
    ASSERT_EQ(runs.size(), 6u) << sc.width << " x " << sc.height;
    for (size_t i = 0; i < runs.size(); ++i) {  // pixel centres inside the cell
      EXPECT_GT(runs[i].first + 0.5, i * cell) << sc.width << ", cell " << i;
      EXPECT_LT(runs[i].second + 0.5, (i + 1) * cell) << sc.width << ", cell " << i;
    }
  }
}

}  // namespace
