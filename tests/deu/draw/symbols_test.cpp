// Symbol routines: what they refuse, their pens, and the position step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "deu/draw/symbols.h"
#include "gfx/qsd.h"
#include "recording_driver.h"

using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

class Symbols : public ::testing::Test {
 protected:
  void SetUp() override {
    rec.LoadWithView();
    QSDsetTextScale(1.0, 1.0);
  }
  std::vector<std::string> Pens(std::vector<std::string> calls) {
    std::erase_if(calls, [](const std::string& c) { return c.rfind("penColor", 0) != 0; });
    return calls;
  }
  RecordingDriver rec;
};

}  // namespace

TEST_F(Symbols, RoutinesRefuseWhatTheyCannotDrawAndDrawNothing) {
  const float one[] = {5};
  const float same[] = {5, 7, 5};
  const float ticks[] = {5};
  rec.Calls();
  EXPECT_FALSE(DEUdrawDialPointer(100, 100, 50, 8, 6, 30, 2, 3));
  EXPECT_FALSE(DEUhatchRect({10, 50, 90, 50}, 2, 0, 0.5));  // no height
  EXPECT_FALSE(DEUhatchRect({10, 50, 90, 60}, 2, 0, kDeuHatchGapLimit));
  EXPECT_FALSE(DEUdrawLinearScale(100, 100, 5, 80, false, false, 0, one, 1, ticks, 1, 5, true, 2));
  EXPECT_FALSE(DEUdrawLinearScale(100, 100, 5, 80, false, false, 0, same, 3, ticks, 1, 5, true, 2));
  EXPECT_FALSE(DEUdrawLinearScaleSmall(100, 100, 5, 80, true, false, 0, same, 3, ticks, 1, 5, true, 2));
  EXPECT_FALSE(DEUdrawTabBox(100, 100, 0, 20, 5, 5, 15, 15));
  EXPECT_TRUE(rec.Calls().empty());
}

TEST_F(Symbols, PointerVariantsAndTicksSitOnTheDial) {
  // At angle 0 the pointer's tip is on the radius, its base further out.
  rec.Calls();
  EXPECT_TRUE(DEUdrawDialPointer(100, 100, 50, 8, 6, 0, 2, 1));
  EXPECT_THAT(rec.Calls(), ElementsAre("penColor(2)", "polyFill(3: 158 97; 150 100; 158 103)"));
  EXPECT_TRUE(DEUdrawDialPointer(100, 100, 50, 8, 6, 0, 2, 0));
  EXPECT_THAT(rec.Calls(), ElementsAre("penColor(2)", "poly(4, 0: 158 97; 150 100; 158 103; 158 97)"));
  // A pointer's angle turns it clockwise: 90 points down.
  EXPECT_TRUE(DEUdrawDialPointer(100, 100, 50, 8, 6, 90, 2, 2));
  EXPECT_THAT(rec.Calls(), ElementsAre("penColor(2)", "poly(3, 0: 103 158; 100 150; 97 158)"));
  // A tick at the angle the value looks up, counter-clockwise: 90 is up.
  const float values[] = {0, 100}, angles[] = {0, 90};
  EXPECT_TRUE(DEUdrawDialTick(100, 100, 50, 5, 5, 100, values, angles, 2, 4));
  EXPECT_THAT(rec.Calls(), ElementsAre("penColor(4)", "poly(2, 0: 100 55; 100 45)"));
}

TEST_F(Symbols, HatchingIsClippedToItsRectangle) {
  rec.Calls();
  // Height 10, gap 0.5: lines every 5 units from x 10 while below 30.
  EXPECT_TRUE(DEUhatchRect({10, 50, 30, 60}, 2, 0, 0.5));
  EXPECT_THAT(rec.Calls(), ElementsAre("rgnStart()", "rectRgn(10, 50, 30, 60)", "penColor(2)",
                                       "poly(2, 0: 10 60; 20 50)", "poly(2, 0: 15 60; 25 50)",
                                       "poly(2, 0: 20 60; 30 50)", "poly(2, 0: 25 60; 35 50)", "rgnStop()"));
  // A gap a hair below the limit would step by almost nothing: the lines stop.
  rec.Calls();
  EXPECT_TRUE(DEUhatchRect({0, 0, 300, 10}, 2, 0, kDeuHatchGapLimit - 1e-12));
  EXPECT_LE(rec.Calls().size(), static_cast<size_t>(kDeuHatchMaxLines + 4));
}

TEST_F(Symbols, TabBoxPensFollowTheState) {
  struct Case {
    bool alternate, caution, active;
    const char* tab;
    const char* outline;
  };
  const Case cases[] = {
      {false, false, false, "penColor(5)", "penColor(5)"},
      {true, true, false, "penColor(5)", "penColor(5)"},
      {false, false, true, "penColor(15)", "penColor(15)"},
      {false, true, true, "penColor(3)", "penColor(3)"},
      {true, true, true, "penColor(4)", "penColor(3)"},
      {true, false, true, "penColor(4)", "penColor(15)"},
  };
  for (const Case& c : cases) {
    rec.Calls();
    EXPECT_TRUE(DEUdrawTabBoxByState(150, 150, 60, 20, 8, 6, c.alternate, c.caution, c.active));
    EXPECT_THAT(Pens(rec.Calls()), ElementsAre("penColor(0)", c.tab, c.outline))
        << c.alternate << c.caution << c.active;
  }
}

TEST_F(Symbols, TabBoxCapsMeetItsEdges) {
  rec.Calls();
  EXPECT_TRUE(DEUdrawTabBox(150, 150, 60, 20, 8, 6, 15, 15));
  const auto calls = rec.Calls();
  // The edges end at x +- k w = 150 -+ 19.98; the caps' arcs meet them there.
  EXPECT_THAT(calls, Contains("poly(2, 0: 130 140; 170 140)"));
  EXPECT_THAT(calls, Contains("poly(2, 0: 130 160; 170 160)"));
}

TEST_F(Symbols, PitchLadderStoresItsHorizonAndLabelsTheTens) {
  CDEUTEXT fonts;
  fonts.ResetMetrics().SetFont(2, 4, 8).SetFontSpacing(2, 1);
  const DEUAttitudeGeom geom{2, 2.0, 20.0, 60, 3, 6, 15, 15};
  QSD_RECT line{};
  EXPECT_TRUE(DEUdrawPitchLadder({150, 150}, geom, 10, 0, &line, fonts));
  // Nose 10 up: the horizon 20 units below the centre, 240 long.
  EXPECT_DOUBLE_EQ(line.x0, 270);
  EXPECT_DOUBLE_EQ(line.x1, 30);
  EXPECT_DOUBLE_EQ(line.y0, 170);
  EXPECT_DOUBLE_EQ(line.y1, 170);
  // Past the vertical the pitch comes back over the top, the roll turned round.
  EXPECT_TRUE(DEUdrawPitchLadder({150, 150}, geom, 100, 0, &line, fonts));
  EXPECT_NEAR(line.y0, 150 + 80 * 2.0 * std::cos(M_PI), 1e-9);
  EXPECT_NEAR(line.x0, 150 - 120, 1e-9);
}

TEST_F(Symbols, HorizonHoldsAtItsBandEdgeBeyondTheArea) {
  const DEUAttitudeGeom geom{2, 2.0, 20.0, 60, 3, 6, 15, 15};
  rec.Calls();
  EXPECT_TRUE(DEUdrawHorizon({150, 150}, geom, 40, 0));
  const auto held = rec.Calls();
  EXPECT_TRUE(DEUdrawHorizon({150, 150}, geom, kDeuHorizonBandLow, 0));
  EXPECT_EQ(held, rec.Calls());
  EXPECT_THAT(held, ElementsAre("penColor(6)", "polyFill(4: 30 193; 270 193; 270 373; 30 373)", "penColor(3)",
                                "polyFill(4: 30 13; 270 13; 270 193; 30 193)"));
}

TEST_F(Symbols, MovePointAlongAGreatCircle) {
  struct Case {
    double course, distance, lat, lon, toLat, toLon;
  };
  const Case cases[] = {
      {0, 60, 0, 0, 1, 0},               // one NM is one minute of arc
      {90, 60, 0, 0, 0, 1},              // east along the equator
      {270, 60, 0, 0, 0, -1},            // west
      {-270, 60, 0, 0, 0, 1},            // a course outside 0..360 is brought in
      {90, 120, 0, 179, 0, -179},        // across the date line
      {180, 600, 0, 10, -10, 10},        // south
      {0, 0, 12.5, 45.25, 12.5, 45.25},  // no distance: unchanged
      {45, 600, 90, 30, 80, 30},         // from a pole the longitude stays
  };
  for (const Case& c : cases) {
    double lat = c.lat, lon = c.lon;
    DEUmovePoint(c.course, c.distance, &lat, &lon);
    EXPECT_NEAR(lat, c.toLat, 1e-9) << c.course << " " << c.distance;
    EXPECT_NEAR(lon, c.toLon, 1e-9) << c.course << " " << c.distance;
  }
}
