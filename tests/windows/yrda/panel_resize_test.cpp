// Resizing and moving panels by name, in pixels and in fractions of the
// panel area, and the queries of where a panel's window is.
#include "windows/yrda/layout/panel_resize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "fake_panel_windows.h"
#include "panel_screen_fixture.h"
#include "windows/yrda/core/geometry.h"
#include "windows/yrda/layout/panel_place.h"
#include "windows/yrda/layout/panel_scale.h"
#include "windows/yrda/window/window_rect.h"

// Beside the record's type, where the assertions look for them.
static bool operator==(const YRDA_LTRB& a, const YRDA_LTRB& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Lets a failed comparison print the edges, such as 10,20,410,95, instead of the raw bytes of the
// record.
static std::ostream& operator<<(std::ostream& os, const YRDA_LTRB& r) {
  return os << r.left << "," << r.top << "," << r.right << "," << r.bottom;
}

namespace {

// Short name for the marker that keeps the table of cases narrow.
constexpr float U = kYrdaUnspecifiedFraction;

// The panel area is 1280 x 1024; "CDUL" is designed at 200 x 150 and placed
// at (10, 20) at its design size.
class PanelResize : public PanelScreenTest {
 protected:
  void SetUp() override {
    PanelScreenTest::SetUp();
    Reset();
  }
  // The design is set before YRDAsetSize because the factors are computed from it. A placed size
  // of 200 x 150 makes both factors 1 and brings the records back to their design values.
  void Reset() {
    cdu->design = {0, 0, 200, 150};
    YRDAsetSize(cdu, 10, 20, 210, 170);
  }
  // Gives the panel area its 1280 x 1024 pixels, from which the fractions below are worked out.
  void* MainWindow() override {
    windows.deleteImages = true;
    windows.Place(FakeWindow(1), {0, 0, 1280, 1024});
    return FakeWindow(1);
  }
  // Returns a reference to the live record, so each call sees what the latest resize or move left
  // there.
  const YRDA_LTRB& Lsk() const { return cdu->hotspots[0].rectCurrent; }  // designed at 20,30,40,40
  FakePanelWindows windows;
};

TEST_F(PanelResize, AResizeKeepsTheCornerAndScalesAMoveKeepsTheSizeAndTheRecords) {
  // The corner (10, 20) stays and the new size is added to it: 10 + 400 = 410 and 20 + 75 = 95.
  // The factors are 400 / 200 = 2.0 and 75 / 150 = 0.5, which turn the key {20, 30, 40, 40} into
  // {40, 15, 80, 20}.
  ASSERT_EQ(YRDAresizePanel("cdul", 400, 75), cdu);
  EXPECT_EQ(cdu->placed, (YRDA_LTRB{10, 20, 410, 95}));
  EXPECT_DOUBLE_EQ(cdu->xScale, 2.0);
  EXPECT_DOUBLE_EQ(cdu->yScale, 0.5);
  EXPECT_EQ(Lsk(), (YRDA_LTRB{40, 15, 80, 20}));

  // A negative corner is accepted, unlike a negative size. The size of 400 x 75 is carried along:
  // -30 + 400 = 370 and 40 + 75 = 115.
  ASSERT_EQ(YRDAmovePanel("CDUL", -30, 40), cdu);
  EXPECT_EQ(cdu->placed, (YRDA_LTRB{-30, 40, 370, 115}));
  EXPECT_DOUBLE_EQ(cdu->xScale, 2.0);
  EXPECT_EQ(Lsk(), (YRDA_LTRB{40, 15, 80, 20}));

  // Unknown names and negative sizes change nothing.
  EXPECT_EQ(YRDAresizePanel("NOPE", 10, 10), nullptr);
  EXPECT_EQ(YRDAmovePanel("NOPE", 10, 10), nullptr);
  EXPECT_EQ(YRDAresizePanel("CDUL", -1, 10), nullptr);
  EXPECT_EQ(YRDAresizePanel("CDUL", 10, -1), nullptr);
  EXPECT_EQ(cdu->placed, (YRDA_LTRB{-30, 40, 370, 115}));
}

TEST_F(PanelResize, ScreenFractionsWithTheUnspecifiedMarker) {
  enum Op { kResize, kMove, kPlace };
  struct Case {
    const char* what;
    Op op;
    float a, b, c, d;  // x, y or width, height; then width, height for kPlace
    YRDA_LTRB placed;
  };
  // X and width are fractions of 1280, y and height of 1024. A resize with one value unspecified
  // uses the other fraction for both axes: 0.25 alone gives 320 x 256. Placing instead copies the
  // pixel length, so a height of 0.25 gives 256 x 256. A move with y unspecified uses the x
  // fraction, 0.5 x 1024 = 512. With both values of a pair unspecified, the panel keeps its
  // present corner or size.
  const Case cases[] = {
      {"resize", kResize, 0.5f, 0.25f, 0, 0, {10, 20, 650, 276}},
      {"resize, width unspecified", kResize, U, 0.25f, 0, 0, {10, 20, 330, 276}},
      {"resize, height unspecified", kResize, 0.5f, U, 0, 0, {10, 20, 650, 532}},
      {"resize, both unspecified", kResize, U, U, 0, 0, {10, 20, 210, 170}},
      {"move", kMove, 0.5f, 0.25f, 0, 0, {640, 256, 840, 406}},
      {"move, y unspecified", kMove, 0.5f, U, 0, 0, {640, 512, 840, 662}},
      {"move left of the area", kMove, -0.25f, 0, 0, 0, {-320, 0, -120, 150}},
      {"move, both unspecified", kMove, U, U, 0, 0, {10, 20, 210, 170}},
      {"place", kPlace, 0.25f, 0.5f, 0.5f, 0.25f, {320, 512, 960, 768}},
      {"place, width unspecified: a square", kPlace, 0.25f, 0.5f, U, 0.25f, {320, 512, 576, 768}},
      {"place, height unspecified: a square", kPlace, 0.25f, 0.5f, 0.5f, U, {320, 512, 960, 1152}},
      {"place, corner unspecified", kPlace, U, U, 0.5f, 0.25f, {10, 20, 650, 276}},
      {"place, all unspecified: as it is", kPlace, U, U, U, U, {10, 20, 210, 170}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Unspecified values fall back on the panel's present corner and size, so each row must start
    // from the same rectangle or it would depend on the row before.
    Reset();
    YRDA_PANEL* result = nullptr;
    switch (c.op) {
      case kResize:
        result = YRDAresizeToScreenFraction("CDUL", c.a, c.b);
        break;
      case kMove:
        result = YRDAmoveToScreenFraction("CDUL", c.a, c.b);
        break;
      case kPlace:
        result = YRDAplaceAtScreenFraction("CDUL", c.a, c.b, c.c, c.d);
        break;
    }
    ASSERT_EQ(result, cdu);
    EXPECT_EQ(cdu->placed, c.placed);
    // The expected factors come from the rectangle in pixels: a width of 640 over the design width
    // of 200 gives 3.2.
    const double w = c.placed.right - c.placed.left, h = c.placed.bottom - c.placed.top;
    EXPECT_DOUBLE_EQ(cdu->xScale, w / 200);
    EXPECT_DOUBLE_EQ(cdu->yScale, h / 150);
    // Placing also opens the panel as a layout window, so these two checks belong to that
    // operation alone.
    if (c.op == kPlace) {
      EXPECT_TRUE(cdu->shown);
      EXPECT_EQ(cdu->windowType, kYrdaTypeLayout);
    }
  }
}

TEST_F(PanelResize, ScreenFractionsRefuseWhatGivesNoSize) {
  const float nan = std::nanf("");
  EXPECT_EQ(YRDAresizeToScreenFraction("CDUL", nan, 0.5f), nullptr);
  // A negative fraction is refused as a size, though the table above accepts one as a position.
  EXPECT_EQ(YRDAresizeToScreenFraction("CDUL", -0.5f, 0.5f), nullptr);
  EXPECT_EQ(YRDAmoveToScreenFraction("CDUL", 0.5f, nan), nullptr);
  EXPECT_EQ(YRDAplaceAtScreenFraction("CDUL", 0, 0, 0.5f, -0.25f), nullptr);
  EXPECT_EQ(YRDAplaceAtScreenFraction("CDUL", nan, 0, 0.5f, 0.5f), nullptr);
  // The unspecified width would be taken from the height, and that is not a number either, so no
  // square can be formed.
  EXPECT_EQ(YRDAplaceAtScreenFraction("CDUL", 0, 0, U, nan), nullptr);
  EXPECT_EQ(YRDAresizeToScreenFraction("NOPE", 0.5f, 0.5f), nullptr);
  EXPECT_EQ(YRDAmoveToScreenFraction("NOPE", 0.5f, 0.5f), nullptr);
  EXPECT_EQ(YRDAplaceAtScreenFraction("NOPE", 0, 0, 0.5f, 0.5f), nullptr);
  EXPECT_EQ(cdu->placed, (YRDA_LTRB{10, 20, 210, 170}));
  // A refused placement must fail before the panel is opened, not just leave its rectangle alone.
  EXPECT_FALSE(cdu->shown);

  // A fraction far beyond the area is refused, not held at an edge where
  // the panel would lose its size.
  EXPECT_EQ(YRDAmoveToScreenFraction("CDUL", 1e30f, 0), nullptr);
  // One million times 1024 is 1,024,000,000 pixels, which still fits in 32 bits, so a check for
  // integer overflow alone would let this height through.
  EXPECT_EQ(YRDAplaceAtScreenFraction("CDUL", 0, 0, 0.5f, 1e6f), nullptr);
  EXPECT_EQ(cdu->placed, (YRDA_LTRB{10, 20, 210, 170}));
}

TEST_F(PanelResize, AVirtualPanelIsRescaledEvenWhenOnlyMoved) {
  for (uint8_t isVirtual : {0, 1}) {
    // The unary plus turns the uint8_t into an int, so the trace shows the digit and not a control
    // character.
    SCOPED_TRACE(+isVirtual);
    YRDAsetVirtual(cdu, isVirtual);
    EXPECT_EQ(cdu->isVirtual, isVirtual);
    // This wrong value makes a rescale visible. The move leaves the size alone, so an ordinary
    // panel keeps {0, 0, 1, 1}, while a virtual one has the key computed again from its design at
    // factor 1.
    cdu->hotspots[0].rectCurrent = {0, 0, 1, 1};  // out of date
    YRDAmovePanel("CDUL", 50, 60);
    EXPECT_EQ(Lsk(), (isVirtual ? YRDA_LTRB{20, 30, 40, 40} : YRDA_LTRB{0, 0, 1, 1}));
  }
  YRDAsetVirtual(nullptr, 1);  // no panel: nothing
}

TEST_F(PanelResize, TheWindowOfAPanelRelativeToTheMainWindowAndItsScale) {
  windows.Place(FakeWindow(1), {100, 50, 1380, 1074});
  ASSERT_NE(YRDAplacePanel("CDUL", 0, 0, 400, 300, -1, -1, 0, 0, 0), nullptr);
  ASSERT_NE(cdu->window, nullptr);
  // The window is moved behind the panel's back, so its rectangle no longer matches the placed
  // one. The query must read the window: 300 - 100 = 200 and 250 - 50 = 200 from the main window's
  // corner.
  windows.rects[cdu->window] = {300, 250, 700, 550};
  cdu->view = {7, 8};

  int32_t x = -1, y = -1, w = -1, h = -1, vx = -1, vy = -1;
  double fx = 0, fy = 0;
  // 0 means that the name was found and 1 that it was not. The lookup ignores case.
  ASSERT_EQ(YRDAgetPanelWindowRect("cdul", &x, &y, &w, &h, &vx, &vy, &fx, &fy), 0);
  EXPECT_EQ(std::vector<int32_t>({x, y, w, h, vx, vy}), std::vector<int32_t>({200, 200, 400, 300, 7, 8}));
  EXPECT_DOUBLE_EQ(fx, 2.0);
  EXPECT_DOUBLE_EQ(fy, 2.0);

  float sx = 0, sy = 0;
  EXPECT_EQ(YRDAgetPanelScale("CDUL", &sx, &sy), cdu->window);
  EXPECT_FLOAT_EQ(sx, 2.0f);
  EXPECT_FLOAT_EQ(sy, 2.0f);
  EXPECT_EQ(YRDAgetPanelScale("CDUL", nullptr, nullptr), cdu->window);

  // Without a window: no size, the corner untouched; an unknown name leaves
  // every output as it was.
  x = y = 5;
  // The panel exists, so the result is 0 even without a window, and the size outputs carry the
  // missing window instead. The view and factor outputs may be left out.
  ASSERT_EQ(YRDAgetPanelWindowRect("LEFT", &x, &y, &w, &h), 0);
  EXPECT_EQ(std::vector<int32_t>({x, y, w, h}),
            std::vector<int32_t>({5, 5, kYrdaNoWindowSize, kYrdaNoWindowSize}));
  EXPECT_EQ(YRDAgetPanelWindowRect("NOPE", &x, &y, &w, &h), 1);
  EXPECT_EQ(w, kYrdaNoWindowSize);
  sx = 9;
  // A null result alone does not tell a panel without a window from an unknown name. The scale
  // does: it is written as 1 for the first and stays 9 for the second.
  EXPECT_EQ(YRDAgetPanelScale("LEFT", &sx, nullptr), nullptr);  // found, no window
  EXPECT_FLOAT_EQ(sx, 1.0f);
  sx = 9;
  EXPECT_EQ(YRDAgetPanelScale("NOPE", &sx, &sy), nullptr);
  EXPECT_FLOAT_EQ(sx, 9.0f);
}

TEST_F(PanelResize, RectanglesConvertBetweenAWindowsClientPixelsAndTheScreen) {
  // With the client area's corner at (100, 50), the rectangle {10, 20, 30, 40} becomes {110, 70,
  // 130, 90} on the screen, and the way back must restore it exactly.
  windows.Place(FakeWindow(1), {100, 50, 1380, 1074});
  YRDA_LTRB r{10, 20, 30, 40};
  ASSERT_TRUE(YRDAclientToScreenRect(FakeWindow(1), &r));
  EXPECT_EQ(r, (YRDA_LTRB{110, 70, 130, 90}));
  ASSERT_TRUE(YRDAscreenToClientRect(FakeWindow(1), &r));
  EXPECT_EQ(r, (YRDA_LTRB{10, 20, 30, 40}));

  // No such window: the rectangle stays.
  EXPECT_FALSE(YRDAclientToScreenRect(FakeWindow(42), &r));
  EXPECT_FALSE(YRDAscreenToClientRect(nullptr, &r));
  EXPECT_FALSE(YRDAclientToScreenRect(FakeWindow(1), nullptr));
  EXPECT_EQ(r, (YRDA_LTRB{10, 20, 30, 40}));
}

}  // namespace
