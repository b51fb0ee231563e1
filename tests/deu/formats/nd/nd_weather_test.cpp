// The map mode's radar imagery: the sweep picture's strips and sectors, its
// cells placed by range and bearing about the map's up direction, where the
// picture is drawn, and the weather radar's returns as filled polygons.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "deu/draw/polar.h"
#include "lib/great_circle.h"
#include "nd_test_support.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

int Count(const std::vector<std::string>& calls, const char* prefix) {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [prefix](const std::string& s) { return StartsWith(s, prefix); }));
}

std::vector<std::string> Only(const std::vector<std::string>& calls, const char* prefix) {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (StartsWith(c, prefix)) out.push_back(c);
  return out;
}

class NdWeather : public NdFixture {
 protected:
  void SetUp() override {
    NdFixture::SetUp();
    NDInputs& in = nd.inputs;
    in.mode = kNdModeMap;
    in.headingUp = 0;
    in.trackUp = 1;
    in.presentLat = Word(50.0);
    in.presentLon = Word(10.0);
    in.radarAltitudeInput = Word(1000.0);
    Frame();  // the first drawn frame sets the picture up
  }
  void ShowReturns(const char* modeText) {
    NDInputs& in = nd.inputs;
    in.ecpByte53 = 1;
    in.radarModeStatus = SSM_NO;
    SetText(in.radarModeText, modeText);
    for (NDRadarList& l : in.radarPolygons) {
      l.count = 0;
      std::fill(std::begin(l.distance), std::end(l.distance), -1.0);
      std::fill(std::begin(l.bearing), std::end(l.bearing), -999.0);
    }
  }
  static void SetPoint(NDRadarList& l, int slot, double distance, double bearing) {
    l.distance[slot] = distance;
    l.bearing[slot] = bearing;
    l.count = std::max(l.count, slot + 1);
  }
};

TEST_F(NdWeather, StripsStayOnTheRasterAndTheirMirrorsKeepTheirWidths) {
  const CWXPICTURE& p = nd.wxPicture;
  ASSERT_TRUE(p.Ready());
  ASSERT_EQ(p.sectorCount, 20);
  ASSERT_EQ(p.rasterWidth, 320);
  for (int j = 0; j < p.sectorCount; ++j) {
    SCOPED_TRACE(j);
    const WxSector& right = p.sectors[j];
    const WxSector& left = p.sectors[p.sectorCount + j];
    EXPECT_NEAR(right.outerAngle, 3.0 * (j + 1), 1e-12);
    EXPECT_NEAR(left.outerAngle, -right.outerAngle, 1e-12);
    EXPECT_EQ(left.stripCount, right.stripCount);
    ASSERT_EQ(right.strips.size(), static_cast<size_t>(right.stripCount));
    for (int k = 0; k < right.stripCount; ++k) {
      const WxStrip& s = right.strips[k];
      const WxStrip& m = left.strips[k];
      // The outer sectors' power-of-two widths would reach columns 322 to 347.
      EXPECT_LE(s.stripX + s.stripW, p.rasterWidth) << "strip " << k;
      EXPECT_GE(s.stripX, 0);
      EXPECT_EQ(s.stripY, 16 * k);
      EXPECT_LE(s.stripY + s.stripH, p.rasterHeight);
      const bool atEdge = s.stripX + s.stripW == p.rasterWidth;
      if (!atEdge) {
        EXPECT_EQ(s.stripW & (s.stripW - 1), 0) << "strip " << k << " width " << s.stripW;
      }
      EXPECT_GE(s.stripW, atEdge ? 1 : 4);
      EXPECT_EQ(s.stripBytes, s.stripW * s.stripH * 3);
      EXPECT_EQ(m.stripW, s.stripW);
      EXPECT_EQ(m.stripX, p.rasterWidth - s.stripX - s.stripW);
    }
  }
  // The last sector really reaches the edge: its last strip is the clamped one.
  const WxSector& last = p.sectors[p.sectorCount - 1];
  EXPECT_EQ(last.strips.back().stripX + last.strips.back().stripW, p.rasterWidth);
}

TEST_F(NdWeather, TheSweepRefreshesTheSectorUnderItsAngle) {
  struct Case {
    double angle;
    int sector;
  };
  for (const Case c : {Case{0.0, 0},
                       {3.0, 0},
                       {4.5, 1},
                       {6.0, 1},
                       {30.0, 9},
                       {59.0, 19},
                       {61.0, 19},
                       {300.0, 19},
                       {-7.0, 0}}) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(nd.wxPicture.SectorAt(c.angle), c.sector);
  }
  // One frame uploads exactly the strips of that sector and its mirror.
  nd.inputs.sweepSwitch = 1;
  nd.inputs.sweepAngle = 30.0;
  const auto uploads = Only(Frame(), "updateRGB(");
  const WxSector& right = nd.wxPicture.sectors[9];
  const WxSector& left = nd.wxPicture.sectors[29];
  ASSERT_EQ(uploads.size(), right.strips.size() + left.strips.size());
  const WxStrip& s = right.strips[2];
  EXPECT_EQ(uploads[2], "updateRGB(WXSWEEP, ND, " + std::to_string(s.stripX) + ", 32, " +
                            std::to_string(s.stripW) + ", 16)");
  const WxStrip& m = left.strips[0];
  EXPECT_EQ(uploads[right.strips.size()], "updateRGB(WXSWEEP, ND, " + std::to_string(m.stripX) + ", 0, " +
                                              std::to_string(m.stripW) + ", 16)");
}

// Terrain: one hill 5000 ft high within a mile of a spot.
double g_hillLat = 0.0, g_hillLon = 0.0;
double Hill(double lat, double lon) {
  return AVMgcDistance(lat, lon, g_hillLat, g_hillLon) < 1.0 ? 5000.0 : kWxNoElevation;
}

// Red dots (the hill stands 4000 ft above the aircraft) within r pixels of (x, y).
int RedAround(const CWXPICTURE& p, double x, double y, int r) {
  int n = 0;
  for (int py = std::max(0, int(y) - r); py <= std::min(p.rasterHeight - 1, int(y) + r); ++py)
    for (int px = std::max(0, int(x) - r); px <= std::min(p.rasterWidth - 1, int(x) + r); ++px)
      if (p.Pixel(px, py)[0] == 180) ++n;
  return n;
}

TEST_F(NdWeather, PictureCellsLieAtTheirRangeAndBearingAboutTheMapsUpDirection) {
  struct Case {
    const char* what;
    bool trackUp;
    double trueHeading, trueTrack;
    int range;
    double hillBearing, hillDistance;  // true, NM
  };
  const Case cases[] = {
      {"heading up, hill dead ahead at 20 of 40 NM", false, 30.0, 40.0, 40, 30.0, 20.0},
      {"track up with 20 degrees of drift", true, 30.0, 10.0, 40, 30.0, 20.0},
      {"track up, hill to the left at 60 of 80 NM", true, 350.0, 355.0, 80, 320.0, 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NDInputs& in = nd.inputs;
    in.trackUp = c.trackUp;
    in.headingUp = !c.trackUp;
    in.trueHeading = Word(c.trueHeading);
    in.trueTrack = Word(c.trueTrack);
    in.rangeNm.value = c.range;
    in.sweepSwitch = 1;
    g_hillLat = 50.0;
    g_hillLon = 10.0;
    AVMgcMove(static_cast<float>(c.hillBearing), static_cast<float>(c.hillDistance), &g_hillLat, &g_hillLon);
    CWXPICTURE& p = nd.wxPicture;
    p.Clear();
    p.elevationAt = Hill;
    nd.Update(0.0);
    for (double a = 0.0; a <= 60.0; a += 3.0) {
      in.sweepAngle = a;
      nd.UpdateRadarPicture();
    }
    const double up = c.trackUp ? c.trueTrack : c.trueHeading;
    const double rel = (c.hillBearing - up) * kDeg;
    const double px = c.hillDistance * p.pictureRadius / c.range;
    const double x = p.pictureRadius + px * std::sin(rel), y = px * std::cos(rel);
    EXPECT_GT(RedAround(p, x, y, 3), 2) << "at " << x << ", " << y;
    // Nothing where the hill would lie about the heading instead.
    const double wrong = (c.hillBearing - c.trueHeading) * kDeg;
    if (c.trackUp) {
      EXPECT_EQ(RedAround(p, p.pictureRadius + px * std::sin(wrong), px * std::cos(wrong), 3), 0);
    }
    // Every pixel is red dots or black: the hill's class.
    int other = 0;
    for (int py = 0; py < p.rasterHeight; ++py)
      for (int pxl = 0; pxl < p.rasterWidth; ++pxl)
        if (p.Pixel(pxl, py)[1] != 0) ++other;
    EXPECT_EQ(other, 0);
    p.elevationAt = nullptr;
  }
}

TEST_F(NdWeather, WithoutTerrainEveryRefreshedPixelIsBlackAndARangeChangeClearsOnce) {
  NDInputs& in = nd.inputs;
  in.sweepSwitch = 1;
  auto clears = [&] { return Count(Frame(), "clearRGB(WXSWEEP, ND)"); };
  in.rangeNm.value = 80;
  EXPECT_EQ(clears(), 1);
  EXPECT_EQ(clears(), 0);
  in.rangeNm.value = 160;
  EXPECT_EQ(clears(), 1);
  EXPECT_EQ(nd.wxPicture.pictureRange, 160);
  // The switch clear: nothing of the picture is refreshed, cleared or drawn.
  in.sweepSwitch = 0;
  in.rangeNm.value = 320;
  const auto off = Frame();
  EXPECT_EQ(Count(off, "clearRGB("), 0);
  EXPECT_EQ(Count(off, "updateRGB("), 0);
  EXPECT_EQ(Count(off, "drawBitmap("), 0);
  const CWXPICTURE& p = nd.wxPicture;
  EXPECT_TRUE(std::all_of(p.raster.begin(), p.raster.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(NdWeather, ThePictureIsPlacedWithTheMapAndTheSweepMarksStandAtTheAngle) {
  struct Case {
    bool centred;
    const char* bitmap;  // device pixels, one a design unit
    QSD_POINT centre;
    double radius;
  };
  const Case cases[] = {{true, "drawBitmap(WXSWEEP@ND, 78, 101, 1.23125, 1.23125)", {275, 298}, 197},
                        {false, "drawBitmap(WXSWEEP@ND, -111, 56, 2.4125, 2.4125)", {275, 442}, 386}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.centred);
    nd.inputs.centred = c.centred;
    nd.inputs.sweepSwitch = 1;
    nd.inputs.sweepAngle = 24.0;
    const auto calls = Frame();
    EXPECT_THAT(Only(calls, "drawBitmap("), ::testing::ElementsAre(c.bitmap));
    // The two marks: ticks inward from the ring at 24 degrees either side of up.
    int marks = 0;
    for (const auto& call : Only(calls, "poly(2")) {
      const auto pts = PointsOf(call);
      for (double a : {24.0, -24.0}) {
        const QSD_POINT outer{c.centre.x + c.radius * std::sin(a * kDeg),
                              c.centre.y - c.radius * std::cos(a * kDeg)};
        if (std::fabs(pts[0].x - outer.x) <= 1.0 && std::fabs(pts[0].y - outer.y) <= 1.0 &&
            std::hypot(pts[1].x - pts[0].x, pts[1].y - pts[0].y) > 8.5)
          ++marks;
      }
    }
    EXPECT_EQ(marks, 2);
  }
}

TEST_F(NdWeather, ReturnsAreFansAboutTheirMiddlePlacedByRangeAndBearing) {
  ShowReturns(kNdRadarModeTexts[1]);
  NDRadarList& green = nd.inputs.radarPolygons[1];
  // Bearings from the display's up direction; slot 1 is not in use.
  SetPoint(green, 0, 20.0, 0.0);
  SetPoint(green, 2, 20.0, 90.0);
  SetPoint(green, 3, 10.0, 45.0);
  green.distance[1] = 30.0;
  green.bearing[1] = -888.0;
  const auto calls = Step(&CDEUFMT_ND::DrawWeather);
  const auto fills = Only(calls, "polyFill(");
  ASSERT_EQ(fills.size(), 4u);  // three points, then the closing triangle
  const double k = 197.0 / 40.0;
  QSD_POINT a, b, m;
  NDpolarPoint(0.0, 20.0, k, 275, 298, &a);
  NDpolarPoint(90.0, 20.0, k, 275, 298, &b);
  NDpolarPoint(45.0, 10.0, k, 275, 298, &m);
  const QSD_POINT mid{(a.x + b.x + m.x) / 3, (a.y + b.y + m.y) / 3};
  const auto second = PointsOf(fills[1]);
  ASSERT_EQ(second.size(), 3u);
  EXPECT_NEAR(second[0].x, a.x, 0.5);
  EXPECT_NEAR(second[0].y, a.y, 0.5);
  EXPECT_NEAR(second[1].x, b.x, 0.5);
  EXPECT_NEAR(second[1].y, b.y, 0.5);
  EXPECT_NEAR(second[2].x, mid.x, 0.5);
  EXPECT_NEAR(second[2].y, mid.y, 0.5);
  const auto closing = PointsOf(fills[3]);
  EXPECT_NEAR(closing[0].x, m.x, 0.5);
  EXPECT_NEAR(closing[1].x, a.x, 0.5);
  // Clipped to the compass circle less the part behind the aircraft.
  EXPECT_EQ(Count(calls, "rgnSubtract(1)"), 1);
  EXPECT_THAT(calls, ::testing::Contains("penColor(2)"));
}

TEST_F(NdWeather, ReturnsShowOnlyInTheirModesAndGiveWayToTheSweepPicture) {
  struct Case {
    const char* what;
    const char* mode;
    uint8_t sweep, flag, panel;
    int fills;  // each list holds one point: one degenerate triangle and its closing one
    bool magenta;
  };
  const Case cases[] = {
      // By the panel's words: weather in WX, turbulence too in WX+T, none
      // in the ground map.
      {"weather", "WX", 0, 0, 1, 6, false},
      {"weather and turbulence: the first list too", "WX+T", 0, 0, 1, 8, true},
      {"ground map: no returns", "MAP", 0, 0, 1, 0, false},
      {"sweep picture on", kNdRadarModeTexts[2], 1, 0, 1, 0, false},
      {"radar flagged", kNdRadarModeTexts[2], 0, 1, 1, 0, false},
      {"radar switch off", kNdRadarModeTexts[2], 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowReturns(c.mode);
    for (NDRadarList& l : nd.inputs.radarPolygons) SetPoint(l, 0, 15.0, 10.0);
    nd.inputs.sweepSwitch = c.sweep;
    nd.inputs.radarFlag = c.flag;
    nd.inputs.ecpByte53 = c.panel;
    const auto calls = Step(&CDEUFMT_ND::DrawWeather);
    EXPECT_EQ(Count(calls, "polyFill(3"), c.fills);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "penColor(13)") > 0, c.magenta);
  }
  // All points marked: nothing at all.
  ShowReturns(kNdRadarModeTexts[2]);
  EXPECT_EQ(Count(Step(&CDEUFMT_ND::DrawWeather), "polyFill("), 0);
}

TEST_F(NdWeather, TheTestPatternShowsWhileTheRadarIsInTest) {
  NDInputs& in = nd.inputs;
  in.ecpByte53 = 1;
  in.radarModeTest = 1;
  const auto calls = Step(&CDEUFMT_ND::DrawWeather);
  std::vector<std::string> pens;
  for (const auto& c : Only(calls, "penColor(")) pens.push_back(c);
  EXPECT_THAT(pens, ::testing::ElementsAre("penColor(4)", "penColor(14)", "penColor(2)", "penColor(13)",
                                           "penColor(0)"));
  in.sweepSwitch = 1;
  EXPECT_EQ(Count(Step(&CDEUFMT_ND::DrawWeather), "penColor("), 0);
}

// The sweep picture keeps its range in 16 bits: a range beyond them is held
// at the largest, and one below 0 gives none.
TEST_F(NdWeather, ThePictureRangeIsHeldToSixteenBits) {
  const struct {
    int32_t range;
    uint16_t kept;
  } cases[] = {{40, 40}, {1000000, 65535}, {std::numeric_limits<int32_t>::max(), 65535}, {-5, 0}};
  nd.inputs.sweepSwitch = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    nd.inputs.rangeNm.value = c.range;
    nd.inputs.rangeNm.ssm = SSM_NO;
    Frame();
    EXPECT_EQ(nd.wxPicture.pictureRange, c.kept);
  }
}

}  // namespace
