// The heading/map dial's traffic, weather-return and plan-position layers.
#include <cmath>

#include "map_dial_support.h"

namespace {

class MapDialLayers : public MapDialFixture {
 protected:
  void SetUp() override {
    MapDialFixture::SetUp();
    fmt.inputs.trafficSelected = 1;
    fmt.inputs.weatherSelected = 1;
  }
  MapDialTraffic& Target(int i, double distance, int level, double rate = 0.0) {
    MapDialTraffic& t = fmt.inputs.trafficTargets[i];
    t = {45.0, distance, -10000.0, 800.0, level, rate, 1};
    return t;
  }
};

TEST_F(MapDialLayers, TrafficAtTheRangeIsOffScale) {
  struct Case {
    double distance;
    int level;
    size_t fills;
    const char* offScale;
    bool altitudeText;
  };
  // 40 NM range: a resolution advisory at 39.9 NM is drawn; at 40 it is off scale.
  const Case cases[] = {
      {39.9, 4, 1, nullptr, true}, {40.0, 4, 0, "RA 40.0 +08", false}, {41.0, 1, 0, nullptr, false}};
  for (const Case& c : cases) {
    for (MapDialTraffic& t : fmt.inputs.trafficTargets) t.shown = 0;
    Target(0, c.distance, c.level);
    const std::vector<std::string> calls = Step(&CDEUFMT_MAPDIAL::DrawTraffic);
    EXPECT_EQ(CallsOf(calls, "polyFill").size(), c.fills) << c.distance;
    if (c.offScale) {
      const MapDialText* t = FindText(c.offScale);
      ASSERT_NE(t, nullptr) << c.distance;
      EXPECT_DOUBLE_EQ(t->y, 140.0);
    }
    EXPECT_EQ(FindText("+08") != nullptr, c.altitudeText) << c.distance;
  }
}

TEST_F(MapDialLayers, OffScaleAdvisoriesEachShowTheFirstInTheirOwnPlace) {
  Target(0, 50.0, 4, -1.0);
  Target(1, 60.0, 4, 1.0);
  Target(2, 70.0, 4, 1.0);
  Target(3, 45.0, 3, 1.0).altitude = 12300.0;
  const std::vector<std::string> calls = Step(&CDEUFMT_MAPDIAL::DrawTraffic);
  std::vector<const MapDialText*> ra, ta;
  for (const MapDialText& t : fmt.texts) {
    if (StartsWith(t.text, "RA")) ra.push_back(&t);
    if (StartsWith(t.text, "TA")) ta.push_back(&t);
  }
  ASSERT_EQ(ra.size(), 1u);
  EXPECT_EQ(ra[0]->text, "RA 50.0 +08");
  ASSERT_EQ(ta.size(), 1u);
  EXPECT_EQ(ta[0]->text, "TA 45.0 123");
  EXPECT_DOUBLE_EQ(ra[0]->y, 140.0);
  EXPECT_DOUBLE_EQ(ta[0]->y, 160.0);  // not over the resolution advisory's text
  // Two arrows: the first advisory's down arrow at (544, 257), the traffic advisory's at (544, 277).
  std::vector<double> arrowTops;
  for (const std::string& s : CallsOf(calls, "poly(")) {
    const std::vector<QSD_POINT> p = PointsOf(s);
    if (p.size() == 2 && std::fabs(p[0].x - 544.0) < 0.5) arrowTops.push_back(p[0].y);
  }
  ASSERT_EQ(arrowTops.size(), 2u);
  EXPECT_NEAR(arrowTops[0], 257.0, 0.5);
  EXPECT_NEAR(arrowTops[1], 277.0, 0.5);
  // Off-scale intruders are not shown advisories.
  EXPECT_EQ(FindText("TCAS"), nullptr);
}

TEST_F(MapDialLayers, TrafficTextsByRecord) {
  Target(0, 10.0, 2).relativeAltitude = -30.0;  // no symbol, small descent
  Target(1, 12.0, 0).relativeAltitude = -1200.0;
  MapDialTraffic& absolute = Target(2, 14.0, 1);
  absolute.relativeAltitude = -10000.0;
  absolute.altitude = 12500.0;
  Target(12, 5.0, 4);  // beyond the records the layer reads
  const std::vector<std::string> calls = Step(&CDEUFMT_MAPDIAL::DrawTraffic);
  EXPECT_NE(FindText("-00"), nullptr);
  EXPECT_NE(FindText("-12"), nullptr);
  EXPECT_NE(FindText("12"), nullptr);
  EXPECT_NE(FindText("5"), nullptr);
  // One filled diamond (proximate), one outline: level 2 and the record past 12 draw none.
  EXPECT_EQ(CallsOf(calls, "polyFill").size(), 1u);
  EXPECT_EQ(FindText("TCAS"), nullptr);
}

TEST_F(MapDialLayers, TrafficNeedsItsSelectionReferenceAndOrientation) {
  Target(0, 10.0, 4);
  struct Case {
    uint8_t selected, headingUp, trackUp;
    DW_SSM track, reference;
    bool drawn;
  };
  const Case cases[] = {{1, 1, 0, SSM_NO, SSM_NO, true},
                        {0, 1, 0, SSM_NO, SSM_NO, false},
                        {1, 0, 1, SSM_NCD, SSM_NO, false},
                        {1, 1, 0, SSM_NO, SSM_NCD, false}};
  for (const Case& c : cases) {
    fmt.inputs.trafficSelected = c.selected;
    fmt.inputs.headingUp = c.headingUp;
    fmt.inputs.trackUp = c.trackUp;
    fmt.inputs.track.ssm = c.track;
    fmt.inputs.mapReferenceLatitude.ssm = c.reference;
    EXPECT_EQ(!CallsOf(Step(&CDEUFMT_MAPDIAL::DrawTraffic), "polyFill").empty(), c.drawn);
  }
}

TEST_F(MapDialLayers, WeatherFansFillEachOutlineOverItsValidPoints) {
  struct Case {
    int32_t count;
    int firstGap, gapLength;  // entries marked without a point
    uint8_t selected;
    size_t triangles;
  };
  const Case cases[] = {
      {20, 5, 3, 1, 17},  // 17 of 20 drawn, closing from the last back to the first
      {20, 0, 19, 1, 1},  // one point: one degenerate triangle
      {20, 0, 20, 1, 0},  // no point: nothing, and no division
      {0, 0, 0, 1, 0},    {20, 0, 0, 0, 0},
      {150, 0, 0, 1, 20},  // a count beyond the table reads the table only
      {-3, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    for (MapDialWeatherSet& s : fmt.inputs.weatherReturns) s.count = 0;
    fmt.inputs.weatherSelected = c.selected;
    MapDialWeatherSet& s = fmt.inputs.weatherReturns[1];  // set 1, pen 2
    s.count = c.count;
    for (int i = 0; i < kMapDialWeatherSlots; ++i) {
      const bool point = i < 20 && !(i >= c.firstGap && i < c.firstGap + c.gapLength);
      s.distance[i] = point ? 10.0 + (i % 3) : -1.0;
      s.bearing[i] = point ? 18.0 * i : (i % 2 ? -999.0 : 30.0);
    }
    const std::vector<std::string> calls = Step(&CDEUFMT_MAPDIAL::DrawWeather);
    const std::vector<std::string> fills = CallsOf(calls, "polyFill");
    EXPECT_EQ(fills.size(), c.triangles) << c.count << " " << c.firstGap;
    for (const std::string& f : fills) {
      EXPECT_EQ(f.find("nan"), std::string::npos);
      EXPECT_EQ(PointsOf(f).size(), 3u);
    }
    if (c.triangles == 1) {
      const std::vector<QSD_POINT> p = PointsOf(fills[0]);
      EXPECT_NEAR(p[0].x, p[2].x, 1e-6);
      EXPECT_NEAR(p[0].y, p[2].y, 1e-6);
    }
    if (c.triangles) {
      EXPECT_FALSE(CallsOf(calls, "penColor(2)").empty());
    }
  }
}

TEST_F(MapDialLayers, WeatherSetsAreDrawnOneToFourInTheirPens) {
  for (int k = 0; k < kMapDialWeatherSets; ++k) {
    MapDialWeatherSet& s = fmt.inputs.weatherReturns[k];
    s.count = 3;
    for (int i = 0; i < 3; ++i) {
      s.distance[i] = 10.0 * (k + 1);
      s.bearing[i] = 120.0 * i;
    }
  }
  std::vector<std::string> pens;
  for (const std::string& c : Step(&CDEUFMT_MAPDIAL::DrawWeather))
    if (StartsWith(c, "penColor")) pens.push_back(c);
  EXPECT_EQ(pens, (std::vector<std::string>{"penColor(2)", "penColor(14)", "penColor(4)", "penColor(13)"}));
}

TEST_F(MapDialLayers, ThePlanAircraftShowsInsideTheRangeTurnedByItsHeading) {
  fmt.inputs.displayMode = 3;
  fmt.inputs.mapReferenceLatitude = Word(50.0);
  fmt.inputs.mapReferenceLongitude = Word(8.0);
  fmt.inputs.trueHeading = Word(90.0);
  struct Case {
    double latitude;
    bool drawn;
  };
  // One minute of latitude is one nautical mile.
  for (const Case& c : {Case{50.0 + 41.0 / 60.0, false}, Case{50.0 + 39.0 / 60.0, true}}) {
    fmt.inputs.aircraftLatitude = Word(c.latitude);
    const std::vector<std::string> lines = CallsOf(Step(&CDEUFMT_MAPDIAL::DrawPlanPosition), "poly(");
    ASSERT_EQ(lines.size(), c.drawn ? 1u : 0u) << c.latitude;
    if (c.drawn) {
      const std::vector<QSD_POINT> p = PointsOf(lines[0]);
      ASSERT_EQ(p.size(), 19u);
      // The nose 39 NM north at 310 / 40 map units each; the tail points west (turned by -90).
      EXPECT_NEAR(p[0].y, 282.0 - 39.0 * 310.0 / 40.0, 2.0);
      EXPECT_NEAR(p[0].x, 175.0, 0.5);
      EXPECT_LT(p[9].x, p[0].x - 40);
    }
  }
  // Near the pole a small circle stands in for the symbol.
  fmt.inputs.mapReferenceLatitude = Word(88.5);
  fmt.inputs.aircraftLatitude = Word(88.6);
  const std::vector<std::string> calls = Step(&CDEUFMT_MAPDIAL::DrawPlanPosition);
  EXPECT_TRUE(CallsOf(calls, "poly(").empty());
  EXPECT_EQ(CallsOf(calls, "arc(").size(), 1u);
  // Any of the five statuses invalid hides it.
  fmt.inputs.trueHeading.ssm = SSM_NCD;
  EXPECT_TRUE(Step(&CDEUFMT_MAPDIAL::DrawPlanPosition).empty());
}

}  // namespace
