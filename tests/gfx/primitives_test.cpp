/*
 * Calls the QSD drawing functions with a recording driver in place of a real one and compares the
 * text of the driver calls that come out. A drawing call passes through argument checks, scaling
 * and rounding to device pixels before it is recorded, so the expected strings hold device
 * coordinates. Reading the record also empties it, which is why a test can check several steps in
 * turn and why an empty record covers everything since the last read. Messages about bad arguments
 * are captured separately from the drawing calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "gfx/qsd.h"
#include "recording_driver.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Primitives : public ::testing::Test {
 protected:
  // Loading the driver and its view leaves nothing in the record, so the first read in a test
  // shows only what that test called.
  void SetUp() override { rec.LoadWithView(); }
  RecordingDriver rec;
};

TEST_F(Primitives, ConversionRoundsHalvesAwayFromZero) {
  const QSD_POINT in[2] = {{2.5, -2.5}, {2.4, -2.4}};
  QSD_POINT out[2];
  QSDtoDevicePoints(in, out, 2);
  EXPECT_DOUBLE_EQ(out[0].x, 3);
  EXPECT_DOUBLE_EQ(out[0].y, -3);
  EXPECT_DOUBLE_EQ(out[1].x, 2);
  EXPECT_DOUBLE_EQ(out[1].y, -2);
  // Both scales multiply: view scale 2 (driver) times window scale 1.5.
  rec.SetViewScale(2.0, 2.0);
  // The factors differ per axis: x is multiplied by 2 * 1.5 = 3 and y by 2 * 0.5 = 1, so (10, 10)
  // becomes (30, 10).
  QSDsetWindowScale(1.5, 0.5);
  QSDline(1, 1, 10, 10);
  EXPECT_THAT(rec.Calls(), ElementsAre("poly(2, 0: 3 1; 30 10)"));
}

TEST_F(Primitives, SetViewResetsWindowScaleSpacingAndOriginButKeepsTextScale) {
  QSDsetWindowScale(2.0, 2.0);
  QSDsetTextSpacing(1.0);
  QSDsetTextScale(2.0, 2.0);
  QSDsetOrigin(5, 5);
  EXPECT_EQ(QSDsetView("V", -1000.0, -1000.0), 1);
  // An unknown name still reaches the driver, and the 0 comes back to the caller.
  EXPECT_EQ(QSDsetView("missing", -1000.0, -1000.0), 0);
  // With the scale of 2 or the origin (5, 5) still in force, these points would not arrive as 1 1
  // and 2 2.
  QSDline(1, 1, 2, 2);
  EXPECT_DOUBLE_EQ(QSDtextPitch(0.1), 12.0);  // width 24 (text scale kept) times spacing 0.5
  // Selecting a view does not reset the text scale, so the test puts it back itself.
  QSDsetTextScale(1.0, 1.0);
  EXPECT_THAT(rec.Calls(), ElementsAre("setView(V, -1000, -1000)", "setView(missing, -1000, -1000)",
                                       "poly(2, 0: 1 1; 2 2)"));
}

TEST_F(Primitives, ViewCreationChecksAndClearFillsTheWholeView) {
  EXPECT_EQ(QSDcreateView(nullptr, "", 0, 0, 10, 10), 0);
  EXPECT_EQ(QSDcreateView(nullptr, nullptr, 0, 0, 10, 10), 0);
  EXPECT_EQ(QSDcreateView(nullptr, "W", 0, 0, 0, 10), 0);
  // A missing or empty name and a zero width are refused before the driver is called.
  EXPECT_THAT(rec.Calls(), IsEmpty());
  QSDsetWindowScale(3.0, 3.0);  // not applied to the clear
  QSDclearView();
  // The view is 300 pixels wide, and 300 / 3 gives 100 design units. The clear still fills all 300
  // pixels.
  EXPECT_EQ(QSDviewDesignWidth(), 100);
  EXPECT_THAT(rec.Calls(), ElementsAre("rectFill(0, 0, 300, 300)"));
}

TEST_F(Primitives, PenValuesAboveTwoFiftyFiveAreReportedInOrderAndSetNothing) {
  ReportCapture reports;
  // One pen can give two reports: red 300 and blue 400 are both named, red first. A single bad
  // value keeps the whole pen from being set, while 255 is still accepted.
  QSDcreatePen(4, 300, 20, 400);
  QSDcreatePen(5, 255, 256, 0);
  QSDcreatePen(6, 255, 255, 255);
  EXPECT_THAT(
      reports.reports,
      ElementsAre("You have attempted to modify a pen, using QSDcreatePen, that has a red value of greater "
                  "than 255",
                  "You have attempted to modify a pen, using QSDcreatePen, that has a blue value of greater "
                  "than 255",
                  "You have attempted to modify a pen, using QSDcreatePen, that has a green value of "
                  "greater than 255"));
  EXPECT_THAT(rec.Calls(), ElementsAre("createPen(6, 255, 255, 255)"));
}

TEST_F(Primitives, ObsoleteEntriesOnlyReport) {
  ReportCapture reports;
  QSDbitBlit();
  QSDsetTextBitmap();
  QSDunusedSetting(5);
  // Three calls give two reports, so one of the entries is silent.
  EXPECT_EQ(reports.reports.size(), 2u);
  EXPECT_THAT(rec.Calls(), IsEmpty());
}

TEST_F(Primitives, PolylinesOfAThousandPointsOrMoreAreRefused) {
  std::vector<QSD_POINT> points(1000, QSD_POINT{1, 1});
  // 999 is the largest count accepted. Reading the record next empties it, so the later check sees
  // only the refused calls, the negative count among them.
  QSDpoly(points.data(), 999, 0);
  EXPECT_EQ(rec.Calls().size(), 1u);
  QSDpoly(points.data(), 1000, 0);
  QSDpolyFill(points.data(), 1000);
  QSDpolyRgn(points.data(), 1000);
  QSDdashedPoly(points.data(), 1000, 1, 2, 2);
  QSDpolyAt(&points[0], points.data(), 1000, 0);
  QSDpoly(points.data(), -1, 0);
  EXPECT_THAT(rec.Calls(), IsEmpty());
}

TEST_F(Primitives, ArcAnglesAreBroughtIntoRangeTogether) {
  const QSD_POINT c{10, 10};
  const QSD_POINT r{5, 5};
  // Start and end move by the same whole turns, so 370 to 380 becomes 10 to 20. An end below the
  // start, as in 270 to 0, means the arc runs on through 360. Two turns are held to one, and the
  // empty span 45 to 45 draws nothing, which leaves four arcs from five calls.
  QSDarc(&c, &r, 370, 380);
  QSDarc(&c, &r, -90, 0);
  QSDarc(&c, &r, 0, 720);
  QSDarc(&c, &r, 45, 45);
  QSDarc(&c, &r, 1e12, 1e12 + 10);  // whole turns in one step, no long loop
  EXPECT_THAT(rec.Calls(), ElementsAre("arc(10 10, 5 5, 10, 20)", "arc(10 10, 5 5, 270, 0)",
                                       "arc(10 10, 5 5, 0, 360)", "arc(10 10, 5 5, 280, 290)"));
}

TEST_F(Primitives, SectorsTakeEllipsePointsByIndexAndEndAtTheCentre) {
  const QSD_POINT c{100, 100};
  const QSD_POINT r{100, 100};
  // The ellipse has 200 steps of 1.8 degrees. Start and end divide to -5.6 and 5.6 and are both
  // rounded down, giving -6 and 5. Since y grows downwards, the first point at -10.8 degrees lies
  // below the centre, at y 119.
  QSDfilledArc(&c, &r, 350, 10);
  auto calls = rec.Calls();
  ASSERT_EQ(calls.size(), 1u);
  // indices -6..5 (12 points) plus the centre; index -6 lies at -10.8 degrees.
  EXPECT_EQ(calls[0].rfind("polyFill(13: 198 119;", 0), 0u) << calls[0];
  EXPECT_NE(calls[0].find("; 100 100)"), std::string::npos);
  // A full turn takes indices 0 to 200, so the first point is repeated at the end: 201 points plus
  // the centre make 202.
  QSDfilledArc(&c, &r, 0, 360);
  calls = rec.Calls();
  EXPECT_EQ(calls[0].rfind("polyFill(202: 200 100;", 0), 0u) << calls[0];
  QSDsectorOutline(&c, &r, 0, 1e6);  // a span beyond a turn is held to 201 arc points
  calls = rec.Calls();
  EXPECT_EQ(calls[0].rfind("poly(202, 1:", 0), 0u) << calls[0];
}

TEST_F(Primitives, DashedLineDashesInDevicePixels) {
  const QSD_RECT s{0, 0, 10, 0};
  QSDdashedLine(&s, 3, 2);
  EXPECT_THAT(rec.Calls(), ElementsAre("poly(2, 0: 0 0; 3 0)", "poly(2, 0: 5 0; 8 0)"));
  QSDdashedLine(&s, 0, 0);  // no period: nothing, and no endless walk
  EXPECT_THAT(rec.Calls(), IsEmpty());
}

TEST_F(Primitives, DashDotLineCentresTheShortDashInWhatTheLongOneLeaves) {
  const QSD_RECT s{0, 0, 20, 0};
  // The short dash sits in the middle of the 6 units after the long one, at 8 to 10. The started
  // second period is drawn in full, so its short dash runs past the segment's end at 20, to 22.
  QSDdashDotLine(&s, 6, 2, 2);  // 20 / 12 periods of 12 units
  EXPECT_THAT(rec.Calls(), ElementsAre("poly(2, 0: 0 0; 6 0)", "poly(2, 0: 8 0; 10 0)",
                                       "poly(2, 0: 12 0; 18 0)", "poly(2, 0: 20 0; 22 0)"));
  const QSD_RECT shortSegment{0, 0, 7, 0};
  QSDdashDotLine(&shortSegment, 6, 2, 2);  // shorter than long dash plus gap
  QSDdashDotLine(&s, 6, 0, 0);
  EXPECT_THAT(rec.Calls(), IsEmpty());
}

TEST_F(Primitives, StyledLineWalksRunsOfThePattern) {
  // The first value is the number of entries that follow, and each entry covers one pixel. Equal
  // neighbours join into one run, so 1, 1, 0, 0 draws two pixels and skips two.
  const QSD_LINESTYLE pattern[] = {4, 1, 1, 0, 0};
  const QSD_RECT s{0, 0, 10, 0};
  QSDstyledLine(&s, pattern);
  EXPECT_THAT(rec.Calls(),
              ElementsAre("poly(2, 0: 0 0; 2 0)", "poly(2, 0: 4 0; 6 0)", "poly(2, 0: 8 0; 10 0)"));
  // An odd number of runs is drawn inverted on every second repetition.
  const QSD_LINESTYLE odd[] = {3, 1, 0, 1};
  // The segment is given from y 6 up to y 0, but the pattern starts at the smaller end. The second
  // repetition, inverted to off, on, off, inks only 4 to 5.
  const QSD_RECT v{5, 6, 5, 0};
  QSDstyledLine(&v, odd);
  EXPECT_THAT(rec.Calls(),
              ElementsAre("poly(2, 0: 5 0; 5 1)", "poly(2, 0: 5 2; 5 3)", "poly(2, 0: 5 4; 5 5)"));
  const QSD_LINESTYLE solid[] = {1, 1};
  QSDstyledLine(&s, solid);
  EXPECT_THAT(rec.Calls(), ElementsAre("poly(2, 0: 0 0; 10 0)"));
}

TEST_F(Primitives, DashedArcsSplitTheSweepAndRefuseAZeroDash) {
  const QSD_POINT c{0, 0};
  // With a circumference of 360, one unit of dash length along the arc equals one degree.
  const QSD_POINT r{360 / (2 * 3.14159265358979323846), 10};  // circumference 360
  QSDdashedArc(&c, &r, 0, 90, 40);                            // dash angle 360 / (360/40 + 1) = 36
  // The second dash would run from 72 to 108 and is cut at the end angle, 90.
  EXPECT_THAT(rec.Calls(), ElementsAre("arc(0 0, 57 10, 0, 36)", "arc(0 0, 57 10, 72, 90)"));
  QSDdashedArc(&c, &r, 0, 90, 0);
  QSDdashDotArc(&c, &r, 0, 90, 0, 5, 5);
  EXPECT_THAT(rec.Calls(), IsEmpty());
  QSDdashDotArc(&c, &r, 0, 42, 10, 5, 5);  // long 10, gap 5, short 5, gap 5, long ...
  // Unlike the plain dashes, the last short dash is not cut at 42 and ends at 45.
  EXPECT_THAT(rec.Calls(), ElementsAre("arc(0 0, 57 10, 0, 10)", "arc(0 0, 57 10, 15, 20)",
                                       "arc(0 0, 57 10, 25, 35)", "arc(0 0, 57 10, 40, 45)"));
}

// Dash loops have a count known before drawing: input whose dashes cannot be
// stepped through (huge angles or radii, tiny dashes, coordinates far out)
// draws nothing instead of looping without end.
TEST_F(Primitives, DashesThatCannotBeDrawnDrawNothing) {
  const QSD_POINT c{150, 150};
  const QSD_POINT r{50, 50};
  const QSD_POINT huge{1e9, 1e9};
  const QSD_LINESTYLE pattern[] = {4, 1, 1, 0, 0};
  const QSD_RECT far{1e17, 0, -1e17, 5};
  const QSD_RECT view{0, 0, 300, 300};
  // At 1e20 neighbouring doubles lie thousands apart, so adding 90 changes nothing and steps of a
  // dash angle would be lost.
  QSDdashedArc(&c, &r, 1e20, 1e20 + 90, 5);
  QSDdashedArc(&c, &r, 0, 1e20, 5);
  QSDdashedArc(&c, &huge, 0, 360, 5);
  QSDdashDotArc(&c, &r, 1e20, 1e20 + 90, 10, 5, 5);
  QSDdashDotArc(&c, &huge, 0, 360, 10, 5, 5);
  QSDstyledLine(&far, pattern);
  QSDdashedLine(&view, 1e-9, 0);
  QSDdashDotLine(&far, 6, 2, 2);
  EXPECT_THAT(rec.Calls(), IsEmpty());
  // Within the bound they are drawn: a styled line of exactly the bound's runs, and one run more.
  const QSD_RECT atBound{0, 0, QSD_MAX_DASHES * 2.0, 0};
  // Each run is 2 pixels long, so this length holds exactly QSD_MAX_DASHES runs, of which every
  // second one is drawn.
  QSDstyledLine(&atBound, pattern);
  EXPECT_EQ(rec.Calls().size(), static_cast<size_t>(QSD_MAX_DASHES / 2));
  const QSD_RECT beyond{0, 0, QSD_MAX_DASHES * 2.0 + 1, 0};
  QSDstyledLine(&beyond, pattern);
  EXPECT_THAT(rec.Calls(), IsEmpty());
  QSDdashedCircle(&c, &r, 5);  // an ordinary dashed circle still draws
  EXPECT_EQ(rec.Calls().size(), 32u);
}

TEST_F(Primitives, SectorsOfAnglesThatAreNotNumbersDrawNothing) {
  const QSD_POINT c{100, 100};
  const QSD_POINT r{100, 100};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  QSDfilledArc(&c, &r, nan, 10);
  QSDsectorOutline(&c, &r, 0, std::numeric_limits<double>::infinity());
  EXPECT_THAT(rec.Calls(), IsEmpty());
  // Huge angles keep their place on the ellipse: 1e12 + 10 lies at 280 + 10 degrees.
  QSDfilledArc(&c, &r, 1e12, 1e12 + 10);
  QSDfilledArc(&c, &r, 280, 290);
  // Both sectors are read together because the comparison is of whole strings: every rounded point
  // must match.
  const auto calls = rec.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], calls[1]);
}

TEST_F(Primitives, RegionsAreBuiltInCallOrder) {
  const QSD_RECT r{0, 0, 100, 50};
  const QSD_POINT radii{10, 5};
  QSDrgnStart();
  // Subtracting is a switch around one shape: it is turned on, the rectangle is sent, and it is
  // turned off again so that the rounded rectangle after it adds.
  QSDrectRgnSubtract(&r);
  QSDroundRectRgn(&r, &radii);
  QSDrgnStop();
  const auto calls = rec.Calls();
  ASSERT_EQ(calls.size(), 11u);
  EXPECT_EQ(calls[0], "rgnStart()");
  EXPECT_EQ(calls[1], "rgnSubtract(1)");
  EXPECT_EQ(calls[2], "rectRgn(0, 0, 100, 50)");
  EXPECT_EQ(calls[3], "rgnSubtract(0)");
  // Four corner ellipses: centres (10, 5), (10, 45), (90, 5), (90, 45).
  EXPECT_EQ(calls[4].rfind("polyRgn(201: 20 5;", 0), 0u) << calls[4];
  EXPECT_EQ(calls[5].rfind("polyRgn(201: 20 45;", 0), 0u) << calls[5];
  EXPECT_EQ(calls[6].rfind("polyRgn(201: 100 5;", 0), 0u) << calls[6];
  EXPECT_EQ(calls[7].rfind("polyRgn(201: 100 45;", 0), 0u) << calls[7];
  // Two overlapping bands, one of full width and one of full height, cover everything but the
  // corners, which the ellipses fill.
  EXPECT_EQ(calls[8], "rectRgn(0, 5, 100, 45)");
  EXPECT_EQ(calls[9], "rectRgn(10, 0, 90, 50)");
  EXPECT_EQ(calls[10], "rgnStop()");
}

TEST_F(Primitives, PieFillsTheSectorBetweenTwoDirections) {
  // Box 0..200; from the point to the right (0 degrees) to the one above (90 degrees).
  QSDpie(0, 0, 200, 200, 300, 100, 100, -50);
  const auto calls = rec.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].rfind("polyFill(52: 200 100;", 0), 0u) << calls[0];
}

TEST_F(Primitives, BitmapPositionsAreDeviceOrScaledDrawingUnits) {
  QSDloadBitmap("dial.png", 1, 2);
  QSDsetWindowScale(2.0, 3.0);
  // This position is in device pixels: the window scale is not applied and fractions are cut
  // towards zero, so -3.9 becomes -3. The two calls after it multiply position and size by 2 and
  // 3.
  QSDdrawBitmap("dial.png", 10.9, -3.9, 1.5, 1.5);
  QSDdrawBitmapAt("dial.png", 10, 10);
  QSDdrawBitmapScaled("dial.png", 10, 10, 2, 2);
  EXPECT_THAT(rec.Calls(),
              ElementsAre("addBitmap(dial.png)", "loadBitmap(dial.png, dial.png, 1, 2)",
                          "drawBitmap(dial.png, 10, -3, 1.5, 1.5)", "drawBitmap(dial.png, 20, 30, 2, 3)",
                          "drawBitmap(dial.png, 20, 30, 4, 6)"));
}

TEST(ScratchPool, ReusesTheFirstFreeBlockBigEnough) {
  void* a = QSDscratchAcquire(100);
  void* b = QSDscratchAcquire(50);
  EXPECT_NE(a, b);
  QSDscratchRelease(a);
  // Block b is still in use, and the freed block of 100 is big enough for 80, so the same address
  // comes back.
  EXPECT_EQ(QSDscratchAcquire(80), a);
  QSDscratchRelease(a);
  QSDscratchRelease(b);
  // Both blocks are free and would hold 10 bytes. The first one is taken, not the tighter fit of
  // 50.
  EXPECT_EQ(QSDscratchAcquire(10), a);
  QSDscratchRelease(a);
  QSDunloadDriver();
}
