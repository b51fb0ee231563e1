// The navigation display's distance scale and turning symbols: trend vector
// and track line, range labels, selected-heading marker, bearing pointers,
// wind, traffic and the plan-mode aircraft, read from the recording driver's
// calls in device pixels (one per design unit) and from the texts drawn.
#include <gmock/gmock.h>

#include <algorithm>
#include <numbers>

#include "deu/formats/nd/nd_labels.h"
#include "deu/formats/nd/nd_symbol_constants.h"
#include "nd_test_support.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

struct Arc {
  double cx, cy, r, start, end;
};

std::vector<Arc> ArcsOf(const std::vector<std::string>& calls) {
  std::vector<Arc> arcs;
  for (const auto& c : calls) {
    Arc a{};
    double ry = 0;
    if (std::sscanf(c.c_str(), "arc(%lf %lf, %lf %lf, %lf, %lf)", &a.cx, &a.cy, &a.r, &ry, &a.start,
                    &a.end) == 6)
      arcs.push_back(a);
  }
  return arcs;
}

std::vector<std::vector<QSD_POINT>> PolysOf(const std::vector<std::string>& calls,
                                            const char* prefix = "poly(") {
  std::vector<std::vector<QSD_POINT>> polys;
  for (const auto& c : calls)
    if (StartsWith(c, prefix)) polys.push_back(PointsOf(c));
  return polys;
}

// The pens selected, in order.
std::vector<int> PensOf(const std::vector<std::string>& calls) {
  std::vector<int> pens;
  int pen = 0;
  for (const auto& c : calls)
    if (std::sscanf(c.c_str(), "penColor(%d)", &pen) == 1) pens.push_back(pen);
  return pens;
}

bool Near(QSD_POINT a, QSD_POINT b, double tolerance = 1.0) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// Whether any poly of the calls has a point near p.
bool Touches(const std::vector<std::string>& calls, QSD_POINT p, double tolerance = 1.0) {
  for (const auto& poly : PolysOf(calls, "poly"))
    for (const QSD_POINT& q : poly)
      if (Near(p, q, tolerance)) return true;
  return false;
}

// A point at distance r from the centre, in the direction a symbol turned by angle points.
QSD_POINT Along(QSD_POINT centre, double r, double angle) {
  return {centre.x - r * std::sin(angle * kDeg), centre.y - r * std::cos(angle * kDeg)};
}

class NdSymbolsTest : public NdFixture {
 protected:
  void MapMode(bool centred, int range) {
    NDInputs& in = nd.inputs;
    in.mode = kNdModeMap;
    in.centred = centred;
    in.rangeNm.value = range;
  }
  // A turn of 3 degrees a second at 250 kt: its radius, and the turn over
  // the 90 seconds the vector stands for.
  void Turn(double sign) {
    const double rate = 3.0, speed = 250.0;
    nd.inputs.fmcPair = {
        speed / 3600.0 / (rate * kDeg), SSM_NO, sign * rate * 90.0, SSM_NO, {SSM_NO, SSM_NO}};
  }
};

using NdTrend = NdSymbolsTest;

TEST_F(NdTrend, ATurnAtThreeDegreesASecondBendsOneArcPerThirtySecondsOfTheRange) {
  // 250 kt at 3 deg/s: a radius of 1.326 NM; each arc is 90 degrees of the
  // turn with its first fifth left blank, as many as the straight dashes.
  struct Case {
    int range;
    double sign;
    size_t arcs;
  };
  const Case cases[] = {{5, 1, 1}, {10, 1, 2}, {20, 1, 3}, {40, 1, 3}, {10, -1, 2}, {20, -1, 3}};
  for (const Case& c : cases) {
    MapMode(false, c.range);
    Turn(c.sign);
    const auto arcs = ArcsOf(Step(&CDEUFMT_ND::DrawTrendVector));
    ASSERT_EQ(arcs.size(), c.arcs) << c.range << " " << c.sign;
    const double r = nd.inputs.fmcPair.turnRadius * 386.0 / c.range;
    for (size_t i = 0; i < arcs.size(); ++i) {
      const Arc& a = arcs[i];
      EXPECT_NEAR(a.r, r, 0.5) << c.range;
      EXPECT_NEAR(a.cx, 275.0 + c.sign * r, 0.5) << c.range;
      EXPECT_NEAR(a.cy, 442.0, 0.5) << c.range;
      // Right turns run clockwise from the aircraft at 180, left turns
      // counter-clockwise from 0; arcs are drawn counter-clockwise.
      const double from = 90.0 * i + 18.0, to = 90.0 * (i + 1);
      // (The graphics layer gives the angles within a turn.)
      EXPECT_NEAR(std::remainder(a.start - (c.sign > 0 ? 180.0 - to : from), 360.0), 0.0, 1e-9)
          << c.range << " arc " << i;
      EXPECT_NEAR(std::remainder(a.end - (c.sign > 0 ? 180.0 - from : to), 360.0), 0.0, 1e-9)
          << c.range << " arc " << i;
    }
    // The straight vector has as many dashes at the range.
    nd.inputs.fmcPair.turnValueStatus = SSM_NCD;
    const auto dashes = PolysOf(Step(&CDEUFMT_ND::DrawTrendVector));
    EXPECT_EQ(dashes.size(), c.arcs) << c.range;
  }
  // Valid turn data without a turn: the straight vector, not arcs of no length.
  for (const NDFmcPair& level : {NDFmcPair{1.3, SSM_NO, 0.0, SSM_NO, {SSM_NO, SSM_NO}},
                                 NDFmcPair{0.0, SSM_NO, 90.0, SSM_NO, {SSM_NO, SSM_NO}}}) {
    nd.inputs.fmcPair = level;
    const auto calls = Step(&CDEUFMT_ND::DrawTrendVector);
    EXPECT_THAT(ArcsOf(calls), IsEmpty());
    EXPECT_EQ(PolysOf(calls).size(), 3u);
  }
}

TEST_F(NdTrend, StraightDashesCoverThirtySecondStepsAndTheTrackLineStartsBeyondThem) {
  // Centred at 40 NM: 4.925 units a mile; 250 kt covers 2.08 NM in 30 s.
  MapMode(true, 40);
  nd.inputs.groundSpeed = Word(250.0);
  nd.inputs.headingUp = 0;
  nd.inputs.trackUp = 1;
  const double k = 197.0 / 40.0, mile = 250.0 / 3600.0;
  const auto dashes = PolysOf(Step(&CDEUFMT_ND::DrawTrendVector));
  ASSERT_EQ(dashes.size(), 3u);
  const double from[] = {0, 35, 65}, to[] = {30, 60, 90};
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(dashes[i].size(), 2u);
    EXPECT_NEAR(dashes[i][0].y, 298.0 - k * mile * from[i], 0.5) << i;
    EXPECT_NEAR(dashes[i][1].y, 298.0 - k * mile * to[i], 0.5) << i;
    EXPECT_NEAR(dashes[i][0].x, 275.0, 0.5) << i;
  }
  // The track line ends 15 units past the last dash, on the same scale
  // (a whole-unit scale of 4 would leave it 5.8 units short of it).
  const auto line = PolysOf(Step(&CDEUFMT_ND::DrawTrackLine));
  ASSERT_EQ(line.size(), 2u);
  EXPECT_NEAR(line[0][0].y, 298.0 - 197.0, 0.5);
  EXPECT_NEAR(line[0][1].y, 298.0 - k * mile * 90.0 - 15.0, 0.5);
  // The tail behind the aircraft.
  EXPECT_NEAR(line[1][0].y, 298.0 + 88.6, 0.5);
  EXPECT_NEAR(line[1][1].y, 298.0 + 197.0, 0.5);

  // Heading up, the line turns by the drift; without ground speed it starts
  // at the tail's distance.
  nd.inputs.headingUp = 1;
  nd.inputs.trackUp = 0;
  nd.inputs.groundSpeed.ssm = SSM_NCD;
  const auto turned = PolysOf(Step(&CDEUFMT_ND::DrawTrackLine));
  ASSERT_EQ(turned.size(), 2u);
  EXPECT_TRUE(Near(turned[0][0], Along({275, 298}, 197.0, -5.0)));
  EXPECT_TRUE(Near(turned[0][1], Along({275, 298}, 88.6, -5.0)));
}

TEST_F(NdTrend, RangeLabelsFollowTheRangeAndItsStatus) {
  struct Case {
    bool centred;
    int range;
    DW_SSM status;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {true, 40, SSM_NO, {"27", "27"}}, {true, 5, SSM_NO, {"3.4", "3.4"}}, {false, 640, SSM_NO, {"320"}},
      {false, 5, SSM_NO, {"2.5"}},      {true, 40, SSM_NCD, {}},           {false, 80, SSM_FW, {}},
  };
  for (const Case& c : cases) {
    MapMode(c.centred, c.range);
    nd.inputs.rangeNm.ssm = c.status;
    const auto calls = Step(&CDEUFMT_ND::DrawRangeMarks);
    EXPECT_EQ(Texts(), c.texts) << c.centred << c.range;
    // The marks stay whatever the range's status.
    EXPECT_EQ(PolysOf(calls).size(), c.centred ? 2u : 3u) << c.centred << c.range;
  }
}

// Each label states the distance at which its mark stands: the mark's
// distance from the aircraft over the compass radius, times the range.
TEST_F(NdTrend, EachRangeLabelStatesTheDistanceOfItsMark) {
  nd.inputs.headingUp = 0;
  nd.inputs.trackUp = 1;
  for (const bool centred : {true, false}) {
    for (const int range : {5, 10, 20, 40, 80, 160, 320, 640}) {
      SCOPED_TRACE(testing::Message() << (centred ? "centred " : "expanded ") << range);
      MapMode(centred, range);
      const auto marks = PolysOf(Step(&CDEUFMT_ND::DrawRangeMarks));
      ASSERT_FALSE(marks.empty());
      ASSERT_FALSE(nd.texts.empty());
      const NdText& label = nd.texts[0];
      const double radius = centred ? 197.0 : 386.0, centreY = centred ? 298.0 : 442.0;
      // The labelled mark: the one level with the label's text.
      const std::vector<QSD_POINT>* mark = nullptr;
      for (const auto& m : marks)
        if (m[0].y >= label.y && m[0].y <= label.y + 16.0) mark = &m;
      ASSERT_NE(mark, nullptr) << "no mark beside the label at y " << label.y;
      const double nm = (centreY - (*mark)[0].y) / radius * range;
      EXPECT_NEAR(std::stod(label.text), nm, nm * 0.03) << label.text;
    }
  }
}

using NdPointers = NdSymbolsTest;

TEST_F(NdPointers, EachPointerShowsItsReceiverInItsColourUnlessItsAdfModeHidesIt) {
  struct Case {
    bool adf;
    int side;  // the label's side
    uint8_t adfMode;
    DW_SSM status;
    int pen;  // 0: not drawn
  };
  const Case cases[] = {
      {true, 1, 0, SSM_NO, kNdPenCyan},   {false, 1, 0, SSM_NO, kNdPenGreen}, {true, 1, 1, SSM_NO, 0},
      {false, 1, 1, SSM_NO, kNdPenGreen},  // a VOR pointer ignores the ADF mode
      {true, 1, 0, SSM_NCD, 0},           {true, 2, 0, SSM_NO, kNdPenGreen},  // another side's ADF label
  };
  for (int pointer = 1; pointer <= 2; ++pointer) {
    for (const Case& c : cases) {
      NDInputs& in = nd.inputs;
      in = NDInputs{};
      in.mode = kNdModeVor;
      in.centred = 1;
      in.headingUp = 1;
      in.magneticHeading = Word(90.0);
      in.rangeNm.value = 40;
      in.rangeNm.ssm = SSM_NO;
      const int side = pointer == 1 ? c.side : 3 - c.side;
      SetText(pointer == 1 ? in.bearing1Label : in.bearing2Label, NDpointerLabel(c.adf, side));
      (pointer == 1 ? in.bearing1Bearing : in.bearing2Bearing) = Word(120.0, c.status);
      (pointer == 1 ? in.adf1Mode : in.adf2Mode) = c.adfMode;
      const auto calls = Step(&CDEUFMT_ND::DrawBearingPointers);
      SCOPED_TRACE(testing::Message() << "pointer " << pointer << " adf " << c.adf << " side " << side);
      if (c.pen == 0) {
        EXPECT_THAT(PolysOf(calls), IsEmpty());
        continue;
      }
      EXPECT_THAT(PensOf(calls), ElementsAre(c.pen));
      // Bearing 120 on a compass showing 090 at the top: 30 degrees right.
      // Pointer 1's shaft and pointer 2's outline both reach 210 out.
      EXPECT_TRUE(Touches(calls, Along({275, 298}, 210.0, -30.0)));
      EXPECT_FALSE(Touches(calls, Along({275, 298}, 210.0, 0.0)));
    }
  }
}

TEST_F(NdPointers, TheHeadingMarkerAndItsLineStandAtTheSelectedHeading) {
  NDInputs& in = nd.inputs;
  in.selectedHeadingStatus = SSM_NO;
  in.selectedHeading = 60.0;  // 30 degrees left of the heading 090
  auto calls = Step(&CDEUFMT_ND::DrawSelectedHeading);
  ASSERT_EQ(PolysOf(calls).size(), 1u);
  EXPECT_TRUE(Touches(calls, Along({275, 298}, 197.0, 30.0)));
  in.headingLineVisible = 1;
  calls = Step(&CDEUFMT_ND::DrawSelectedHeading);
  EXPECT_GT(PolysOf(calls).size(), 2u);  // the dashes
  // Track up, the track reference is at the top; an unusable reference shows nothing.
  in.headingUp = 0;
  in.trackUp = 1;
  in.headingLineVisible = 0;
  calls = Step(&CDEUFMT_ND::DrawSelectedHeading);
  EXPECT_TRUE(Touches(calls, Along({275, 298}, 197.0, 35.0)));
  in.trackReference.ssm = SSM_FW;
  EXPECT_THAT(PolysOf(Step(&CDEUFMT_ND::DrawSelectedHeading)), IsEmpty());
}

TEST_F(NdPointers, TheWindArrowPointsDownwindOnTheCompassAsItReads) {
  // Wind from 030 at 25 kt; the arrow's head at (31, 69) turned so it
  // points to 210 on the compass.
  struct Case {
    bool trackUp;
    double expectedAngle;  // the arrow's rotation
  };
  // Heading up (090 at the top): 090 - 030 + 180. Track up (095 at the top,
  // drift 5): 095 - 030 + 180, with no second turn by the drift.
  const Case cases[] = {{false, 240.0}, {true, 245.0}};
  for (const Case& c : cases) {
    NDInputs& in = nd.inputs;
    in.headingUp = !c.trackUp;
    in.trackUp = c.trackUp;
    in.windDirection = Word(30.0);
    in.windSpeed = Word(25.0);
    in.windShown = 1;
    const auto calls = Step(&CDEUFMT_ND::DrawWind);
    EXPECT_THAT(Texts(), ElementsAre("030/25")) << c.trackUp;
    const auto polys = PolysOf(calls);
    ASSERT_EQ(polys.size(), 2u) << c.trackUp;
    // The shaft's first point, (0, -26) turned.
    EXPECT_TRUE(Near(polys[0][0], Along({31, 69}, 26.0, c.expectedAngle))) << c.trackUp;
  }
  // No computed data shows the dashes; a failure shows nothing.
  nd.inputs.windSpeed.ssm = SSM_NCD;
  Step(&CDEUFMT_ND::DrawWind);
  EXPECT_THAT(Texts(), ElementsAre(kNdWindNoData));
  nd.inputs.windSpeed.ssm = SSM_FW;
  Step(&CDEUFMT_ND::DrawWind);
  EXPECT_THAT(Texts(), IsEmpty());
}

NDTrafficRecord Traffic(double bearing, double distance, double altitude, double relative, int level,
                        double rate) {
  NDTrafficRecord r{};
  r.bearing = bearing;
  r.distance = distance;
  r.altitude = altitude;
  r.relativeAltitude = relative;
  r.threatLevel = level;
  r.verticalRate = rate;
  r.valid = 1;
  return r;
}

class NdTrafficTest : public NdSymbolsTest {
 protected:
  void SetUp() override {
    NdSymbolsTest::SetUp();
    NDInputs& in = nd.inputs;
    in.trafficSelected = 1;
    in.presentLat = Word(50.0);
    in.presentLon = Word(8.0);
    for (auto& r : in.trafficRecords) r = Traffic(-999.0, -1.0, -10000.0, -10000.0, 0, 0);
    for (auto& r : in.trafficRecords) r.valid = 0;
  }
};

TEST_F(NdTrafficTest, SymbolsAndTagsFollowThreatLevelAndRelativeAltitude) {
  struct Case {
    int level;
    double relative, rate;
    const char* tag;
    bool above;
    int pen;
    const char* symbolCall;  // how its body is drawn
  };
  const Case cases[] = {
      {4, 1200, -500, "+12", true, kNdPenRed, "polyFill(4"},
      {3, -700, 0, "-07", false, kNdPenYellow, "polyFill"},
      {2, 30, 0, "+00", true, kNdPenYellow, "polyFill"},
      {1, -30, 0, "-00", false, kNdPenWhite, "polyFill(4"},
      {0, 0, 800, "+00", false, kNdPenWhite, "polyFill(5"},
      {0, 50, 0, "+00", true, kNdPenWhite, "polyFill(5"},
      {1, -5000, 0, "-50", false, kNdPenWhite, "polyFill(4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " relative " << c.relative);
    // 10 NM at 090 relative: 49.25 units right of the centre at 40 NM.
    nd.inputs.trafficRecords[0] = Traffic(90.0, 10.0, 12000.0, c.relative, c.level, c.rate);
    const auto calls = Step(&CDEUFMT_ND::DrawTraffic);
    const QSD_POINT p{275.0 + 49.25, 298.0};
    ASSERT_EQ(nd.texts.size(), 1u);
    const NdText& t = nd.texts[0];
    EXPECT_EQ(t.text, c.tag);
    EXPECT_EQ(t.pens, c.pen);
    EXPECT_EQ(t.flags, c.above ? 6 : 2);
    EXPECT_NEAR(t.x, p.x, 1e-9);
    EXPECT_NEAR(t.y, c.above ? p.y - kNdTrafficTagOffset : p.y + kNdTrafficTagOffset, 1e-9);
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [&](const std::string& s) { return StartsWith(s, c.symbolCall); }));
    // The arrow on the symbol's right points the way the traffic moves.
    const bool arrow = Touches(calls, {p.x + 12, p.y - 6}, 1.0) && Touches(calls, {p.x + 12, p.y + 6}, 1.0);
    EXPECT_EQ(arrow, c.rate != 0.0);
    if (c.rate != 0.0) {
      EXPECT_TRUE(Touches(calls, {p.x + 12, c.rate < 0 ? p.y + 6 : p.y - 6}, 0.6));
    }
  }
}

TEST_F(NdTrafficTest, AltitudeRemainderStandsNextToTheSymbol) {
  // No relative altitude: thousands at the symbol, the remainder's hundreds
  // above it (traffic above the radio altitude), offset by the thousands
  // text's height rather than by a size taken from a font slot number.
  NDInputs& in = nd.inputs;
  in.radarAltitudeInput = Word(2500.0);
  in.trafficRecords[3] = Traffic(0.0, 20.0, 12900.0, -10000.0, 3, 0);
  const auto calls = Step(&CDEUFMT_ND::DrawTraffic);
  EXPECT_THAT(Texts(), ElementsAre("12", "9"));
  const QSD_POINT p{275.0, 298.0 - 98.5};
  for (const auto& poly : PolysOf(calls, "poly"))
    for (const QSD_POINT& q : poly) EXPECT_NEAR(q.y, p.y, 60.0) << "every stroke near the symbol";
}

TEST_F(NdTrafficTest, AdvisoriesWithoutBearingTakeOneRowEachAndOffScaleTrafficIsTold) {
  NDInputs& in = nd.inputs;
  in.trafficRecords[2] = Traffic(-999.0, 4.5, 9000.0, -10000.0, 4, -1);
  in.trafficRecords[5] = Traffic(-888.0, 6.0, -10000.0, 800.0, 3, 1);
  in.trafficRecords[7] = Traffic(-999.0, 2.0, 7000.0, -10000.0, 4, 0);  // a second resolution advisory
  in.trafficRecords[9] = Traffic(10.0, 40.0, 9000.0, 500.0, 3, 0);      // exactly at the range
  in.trafficRecords[11] = Traffic(10.0, 60.0, 9000.0, 500.0, 2, 0);     // level 2 sets no flag
  Step(&CDEUFMT_ND::DrawTraffic);
  ASSERT_EQ(nd.texts.size(), 3u);
  EXPECT_EQ(nd.texts[0].text, "4.5 NM 090");
  EXPECT_EQ(nd.texts[0].pens, kNdPenRed);
  EXPECT_EQ(nd.texts[0].y, 257.0);
  EXPECT_EQ(nd.texts[1].text, "6.0 NM +08");
  EXPECT_EQ(nd.texts[1].pens, kNdPenYellow);
  EXPECT_EQ(nd.texts[1].y, 277.0);  // its own row, under the resolution advisory's
  EXPECT_EQ(nd.texts[2].text, kNdTrafficOffScale);
  EXPECT_EQ(nd.texts[2].pens, kNdPenYellow);

  // A lost position or an unusable reference hides the whole picture.
  in.presentLat = Word(-999.0);
  Step(&CDEUFMT_ND::DrawTraffic);
  EXPECT_THAT(Texts(), IsEmpty());
  in.presentLat = Word(50.0);
  in.headingReference.ssm = SSM_FW;
  Step(&CDEUFMT_ND::DrawTraffic);
  EXPECT_THAT(Texts(), IsEmpty());
}

TEST_F(NdSymbolsTest, ThePlanAircraftStandsAtItsPositionNoseAlongTheHeading) {
  NDInputs& in = nd.inputs;
  in.mode = kNdModePlan;
  in.rangeNm.value = 40;
  in.planRefLat = Word(50.0);
  in.planRefLon = Word(8.0);
  in.presentLat = Word(50.0 + 10.0 / 60.0);  // 10 NM north
  in.presentLon = Word(8.0);
  in.trueHeading = Word(90.0);
  auto calls = Step(&CDEUFMT_ND::DrawPlanAircraft);
  // 464 / 40 units a mile: the nose 116 units above the centre, the tail to the west.
  const QSD_POINT nose{275.0, 285.0 - 116.0};
  auto polys = PolysOf(calls);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_TRUE(Near(polys[0][0], nose, 1.5));
  EXPECT_TRUE(Touches(calls, {nose.x - 53.0, nose.y}, 1.5));
  // Beyond the range nothing; near the pole a circle.
  in.presentLat = Word(50.0 + 41.0 / 60.0);
  EXPECT_THAT(PolysOf(Step(&CDEUFMT_ND::DrawPlanAircraft)), IsEmpty());
  in.presentLat = in.planRefLat = Word(88.0);
  calls = Step(&CDEUFMT_ND::DrawPlanAircraft);
  EXPECT_THAT(PolysOf(calls), IsEmpty());
  EXPECT_THAT(PensOf(calls), ElementsAre(kNdPenGreen));
}

}  // namespace
