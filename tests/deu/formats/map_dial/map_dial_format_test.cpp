// The heading/map dial's frame: side layout, map geometry, gates, the two
// drawing spaces, the side instruments, the flashers, the layout table and
// values that cannot be drawn.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "deu/formats/dial/dial_fields.h"
#include "map_dial_support.h"

namespace {

class MapDialFrame : public MapDialFixture {};

TEST_F(MapDialFrame, MapGeometryFollowsModeVariantSideAndRange) {
  struct Case {
    int16_t mode;
    uint8_t centred, altimeterSide;
    int32_t range;
    double cx, cy, radius, scale;
  };
  const Case cases[] = {
      {0, 0, 1, 40, 405, 425, 328, 8.2},  {0, 1, 1, 40, 405, 314, 240, 6.0},
      {1, 1, 0, 40, 175, 314, 240, 6.0},  {2, 0, 0, 80, 175, 425, 328, 4.1},
      {3, 0, 1, 40, 405, 282, 310, 7.75}, {3, 1, 0, 10, 175, 282, 310, 31.0},
  };
  for (const Case& c : cases) {
    fmt.inputs.displayMode = c.mode;
    fmt.inputs.centredFormat = c.centred;
    fmt.inputs.altimeterSide = c.altimeterSide;
    fmt.inputs.airspeedSide = !c.altimeterSide;
    fmt.inputs.mapRange = c.range;
    fmt.Update(0.0);
    EXPECT_DOUBLE_EQ(fmt.layout.mapCentre.x, c.cx) << c.mode << " " << +c.centred;
    EXPECT_DOUBLE_EQ(fmt.layout.mapCentre.y, c.cy) << c.mode << " " << +c.centred;
    EXPECT_DOUBLE_EQ(fmt.mapRadius, c.radius) << c.mode;
    EXPECT_DOUBLE_EQ(fmt.mapScale, c.scale) << c.mode;
  }
  // The plan clip circle is half the plan map's radius.
  EXPECT_DOUBLE_EQ(fmt.layout.planClipRadii.x, 155.0);
  EXPECT_DOUBLE_EQ(fmt.mapRadius / 2, fmt.layout.planClipRadii.x);

  // An impossible mode keeps what the last one gave.
  fmt.inputs.displayMode = 7;
  fmt.Update(0.0);
  EXPECT_DOUBLE_EQ(fmt.mapRadius, 310.0);
  EXPECT_DOUBLE_EQ(fmt.layout.mapCentre.y, 282.0);
}

TEST_F(MapDialFrame, OrientationFallsBackFromMagneticToTrueAndToNorth) {
  struct Case {
    int16_t mode;
    uint8_t headingUp, trackUp;
    DW_SSM magneticHeading, magneticTrack;
    double rotation, up;
  };
  const Case cases[] = {
      {0, 1, 0, SSM_NO, SSM_NO, 92, 90}, {0, 1, 0, SSM_NCD, SSM_NO, 92, 92},
      {0, 0, 1, SSM_NO, SSM_NO, 97, 95}, {0, 0, 1, SSM_NO, SSM_FW, 97, 97},
      {0, 0, 0, SSM_NO, SSM_NO, 0, 0},   {3, 1, 0, SSM_NO, SSM_NO, 0, 0},
  };
  for (const Case& c : cases) {
    fmt.inputs.displayMode = c.mode;
    fmt.inputs.headingUp = c.headingUp;
    fmt.inputs.trackUp = c.trackUp;
    fmt.inputs.magneticHeading.ssm = c.magneticHeading;
    fmt.inputs.magneticTrack.ssm = c.magneticTrack;
    fmt.Update(0.0);
    EXPECT_DOUBLE_EQ(fmt.mapRotation, c.rotation);
    EXPECT_DOUBLE_EQ(fmt.displayUpAngle, c.up);
  }
}

TEST_F(MapDialFrame, TheSideOptionPlacesTheDialAndItsClips) {
  fmt.inputs.altimeterSide = 1;
  fmt.Update(0.0);
  const MapDialLayout& l = fmt.layout;
  EXPECT_DOUBLE_EQ(l.dialPairOffset.x, 119.0);
  EXPECT_DOUBLE_EQ(l.mapClipRect.x0, 230.0);
  EXPECT_DOUBLE_EQ(l.mapClipRect.x1, 581.0);
  EXPECT_DOUBLE_EQ(l.mapClipRect.y0, 140.0);
  EXPECT_DOUBLE_EQ(l.roseArc.cx, 405.0);
  EXPECT_DOUBLE_EQ(l.roseArc.cy, 425.0);
  EXPECT_DOUBLE_EQ(l.windArrowAt.x, 134.0);
  // The 45-degree tick spans radius 123 to 153.
  EXPECT_DOUBLE_EQ(l.fortyFiveTick[11], -123.0);
  EXPECT_DOUBLE_EQ(l.fortyFiveTick[13], -153.0);

  fmt.inputs.altimeterSide = 0;
  fmt.Update(0.0);
  EXPECT_DOUBLE_EQ(l.dialPairOffset.x, 0.0);
  EXPECT_DOUBLE_EQ(l.mapClipRect.x0, 0.0);
  EXPECT_DOUBLE_EQ(l.mapClipRect.x1, 351.0);
  EXPECT_DOUBLE_EQ(l.headingClipRect.y0, 0.0);
  EXPECT_DOUBLE_EQ(l.roseCentred.cx, 175.0);
  EXPECT_DOUBLE_EQ(l.windArrowAt.x, 15.0);
}

TEST_F(MapDialFrame, GatesSkipClearOrPresentTheView) {
  struct Case {
    int width;
    const char* name;
    uint8_t dialsShown, powered;
    int16_t mode;
    bool cleared, presented;
  };
  // The enabled flag is not a gate: the display units never set it; nor do
  // they state a pixel size, and the view's own is taken.
  const Case cases[] = {{kWidth, "MAPDIAL", 1, 1, 0, true, true},  {0, "MAPDIAL", 1, 1, 0, true, true},
                        {-1, "MAPDIAL", 1, 1, 0, false, false},    {kWidth, "", 1, 1, 0, false, false},
                        {kWidth, "MAPDIAL", 0, 1, 0, true, false}, {kWidth, "MAPDIAL", 1, 0, 0, true, false},
                        {kWidth, "MAPDIAL", 1, 1, 7, true, true}};
  fmt.channel.enabled = 0;
  // No side instruments: the arcs of a frame are the map's alone.
  fmt.inputs.airspeedSide = 0;
  for (const Case& c : cases) {
    fmt.channel.width = c.width;
    fmt.channel.SetName(c.name);
    fmt.channel.configured = c.powered;
    fmt.inputs.dialsShown = c.dialsShown;
    fmt.inputs.displayMode = c.mode;
    rec.Calls();
    EXPECT_EQ(fmt.Dispatch(2, 0.0), 1);
    const std::vector<std::string> calls = rec.Calls();
    EXPECT_EQ(!CallsOf(calls, "rectFill(0, 0,").empty(), c.cleared) << c.width << " " << +c.dialsShown;
    EXPECT_EQ(!CallsOf(calls, "drawView").empty(), c.presented) << c.width << " " << +c.dialsShown;
    if (c.mode == 7) {
      EXPECT_TRUE(CallsOf(calls, "arc").empty());
    }
  }
}

TEST_F(MapDialFrame, TheMapSpaceFillsTheViewAsTheDesignSpaceDoes) {
  // Plan mode: the rings stand about the map centre, (175, 282) in map
  // units, whatever the view's pixel size. No side instruments: the first
  // arc is the ring's.
  fmt.inputs.displayMode = 3;
  fmt.inputs.airspeedSide = 0;
  for (const auto& [w, h] : {std::pair{600, 450}, std::pair{300, 300}, std::pair{583, 550}}) {
    QSDcreateView(nullptr, "MAPDIAL2", 0, 0, w, h);
    fmt.channel.SetName("MAPDIAL2");
    fmt.channel.width = w;
    fmt.channel.height = h;
    const std::vector<std::string> arcs = CallsOf(Frame(), "arc(");
    ASSERT_FALSE(arcs.empty());
    const std::vector<QSD_POINT> p = PointsOf(arcs[0]);
    ASSERT_FALSE(p.empty());
    EXPECT_NEAR(p[0].x, 175.0 * w / 583.0, 1.0) << w << "x" << h;
    EXPECT_NEAR(p[0].y, 282.0 * h / 550.0, 1.0) << w << "x" << h;
  }
}

TEST_F(MapDialFrame, FlashersAdvanceOnlyInTheUpdatePass) {
  MapDialBlock& in = fmt.inputs;
  in.readoutBoxEnable = in.readoutBoxFlashA = in.readoutBoxFlashB = 1;
  in.vertDevFlashA = in.vertDevFlashB = 1;
  in.warningFlash = 1;
  fmt.Update(0.0);
  const uint8_t box = fmt.readoutBoxOn;
  for (int i = 0; i < 5; ++i) fmt.Update(0.0);
  EXPECT_EQ(fmt.readoutBoxOn, box);
  fmt.Update(0.3);
  fmt.Update(0.3);  // past the half-period
  EXPECT_NE(fmt.readoutBoxOn, box);
  EXPECT_DOUBLE_EQ(fmt.readoutBoxTimer, 0.0);
  // Steady conditions hold their flag and clear the timers.
  in.readoutBoxFlashB = 0;
  in.vertDevFlashB = 0;
  in.warningFlash = 0;
  in.warningSteady = 1;
  fmt.Update(0.3);
  EXPECT_EQ(fmt.readoutBoxOn, 1);
  EXPECT_EQ(fmt.vertDevPointerOn, 1);
  EXPECT_EQ(fmt.warningOn, 1);
  EXPECT_DOUBLE_EQ(fmt.vertDevPointerTimer, 0.0);
  in.readoutBoxEnable = 0;
  in.warningSteady = 0;
  fmt.Update(0.3);
  EXPECT_EQ(fmt.readoutBoxOn, 0);
  EXPECT_EQ(fmt.warningOn, 0);
  EXPECT_EQ(fmt.symbolBlinkOn, 1);
}

TEST_F(MapDialFrame, EveryShapeOfTheTableHoldsTheItemsItCounts) {
  fmt.Update(0.0);
  const MapDialShape* shapes[128];
  const int n = MapDialLayoutShapes(fmt.layout, shapes, 128);
  ASSERT_LE(n, 128);
  for (int s = 0; s < n; ++s) {
    const double* p = shapes[s]->list;
    const int length = shapes[s]->length;
    int at = 2;
    for (int item = 0; item < static_cast<int>(p[0]); ++item) {
      ASSERT_LT(at + 1, length) << "shape " << s << " item " << item;
      const int op = static_cast<int>(p[at]);
      at += 2;
      switch (op) {
        case QSD_PEN:
          at += 2;
          break;
        case QSD_POLYLINE:
        case QSD_POLYLINE_CLOSED:
        case QSD_POLYFILL:
          at += 2 + 2 * static_cast<int>(p[at]);
          break;
        case QSD_ELLIPSE:
        case QSD_ELLIPSE_FILLED:
          at += 4;
          break;
        default:
          FAIL() << "shape " << s << " opcode " << op;
      }
    }
    EXPECT_EQ(at, length) << "shape " << s;
  }
}

TEST_F(MapDialFrame, ARangeThatCannotDivideLeavesTheMapEmpty) {
  fmt.inputs.airspeedSide = 0;  // no side instruments, whose faces are fills
  fmt.inputs.weatherSelected = 1;
  fmt.inputs.trafficSelected = 1;
  fmt.inputs.weatherReturns[1].count = 1;
  fmt.inputs.weatherReturns[1].distance[0] = 10.0;
  fmt.inputs.weatherReturns[1].bearing[0] = 20.0;
  for (int32_t range : {0, -5}) {
    fmt.inputs.mapRange = range;
    for (int16_t mode : {0, 3}) {
      fmt.inputs.displayMode = mode;
      const std::vector<std::string> calls = Frame();
      EXPECT_DOUBLE_EQ(fmt.mapScale, 0.0) << range;
      for (const std::string& c : calls) {
        EXPECT_EQ(c.find("nan"), std::string::npos) << c;
        EXPECT_EQ(c.find("inf"), std::string::npos) << c;
      }
      EXPECT_TRUE(CallsOf(calls, "polyFill").empty()) << range;
    }
  }
}

// Every value of the block that could hold a non-finite number, each in
// turn NaN, +inf and -inf with a normal status, in every mode and variant
// and on either side: nothing non-finite reaches the driver and the frame is
// presented.
TEST_F(MapDialFrame, NonFiniteInputsNeverReachTheDriver) {
  using Setter = void (*)(MapDialBlock&, double);
  struct Field {
    const char* name;
    Setter set;
  };
#define WORD(f) {#f, [](MapDialBlock& b, double v) { b.f = Word(v); }},
#define DIAL(f) {"dials." #f, [](MapDialBlock& b, double v) { b.dials.f = v, b.dials.f##Status = SSM_NO; }},
  const Field fields[] = {
      {"selectedHeading",
       [](MapDialBlock& b, double v) { b.selectedHeading = v, b.selectedHeadingStatus = SSM_NO; }},
      {"turnRadius", [](MapDialBlock& b, double v) { b.turnRadius = v; }},
      {"turnValue", [](MapDialBlock& b, double v) { b.turnValue = v; }},
      {"traffic",
       [](MapDialBlock& b, double v) {
         for (MapDialTraffic& t : b.trafficTargets)
           t.bearing = t.distance = t.altitude = t.relativeAltitude = t.verticalRate = v;
       }},
      {"weather",
       [](MapDialBlock& b, double v) {
         for (MapDialWeatherSet& s : b.weatherReturns) s.distance[1] = s.bearing[2] = v;
       }},
      MAP_DIAL_BLOCK_WORDS(WORD) DIAL_INSTRUMENT_WORDS(DIAL)};
#undef WORD
#undef DIAL
  const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  const MapDialBlock base = [this] {
    MapDialBlock b = fmt.inputs;
    b.weatherSelected = b.trafficSelected = 1;
    b.selectedHeading = 100.0;
    b.selectedHeadingStatus = SSM_NO;
    b.turnRadiusStatus[0] = b.turnRadiusStatus[1] = b.turnValueStatus[0] = b.turnValueStatus[1] = SSM_NO;
    b.turnRadius = 2.0;
    b.turnValue = 10.0;
    for (int i = 0; i < kMapDialTrafficRecords; ++i) {
      MapDialTraffic& t = b.trafficTargets[i];
      t = {30.0 * i, 5.0 + i, 12000.0, 500.0, i % 5, 1.0, 1};
    }
    for (MapDialWeatherSet& s : b.weatherReturns) {
      s.count = kMapDialWeatherFilled;
      for (int i = 0; i < kMapDialWeatherFilled; ++i) {
        s.distance[i] = 10.0 + i;
        s.bearing[i] = 18.0 * i;
      }
    }
    return b;
  }();
  for (const Field& f : fields)
    for (double v : values)
      for (int16_t mode = 0; mode <= 3; ++mode)
        for (uint8_t centred : {0, 1}) {
          fmt.inputs = base;
          fmt.inputs.displayMode = mode;
          fmt.inputs.centredFormat = centred;
          // Each side's pair of instruments in turn.
          fmt.inputs.altimeterSide = centred;
          fmt.inputs.airspeedSide = !centred;
          f.set(fmt.inputs, v);
          const std::vector<std::string> calls = Frame();
          EXPECT_FALSE(CallsOf(calls, "drawView").empty()) << f.name;
          for (const std::string& c : calls) {
            ASSERT_EQ(c.find("nan"), std::string::npos)
                << f.name << " " << v << " mode " << mode << ": " << c;
            ASSERT_EQ(c.find("inf"), std::string::npos)
                << f.name << " " << v << " mode " << mode << ": " << c;
          }
        }
}

// The side option puts the altimeter above the vertical speed dial on the
// left, or the airspeed dial above the bearing dial on the right: the frame
// draws each pair exactly as the instruments draw alone from the block's
// fields at their centres, then the separator line; a mode outside 0 to 3
// still draws them.
TEST_F(MapDialFrame, TheSideOptionDrawsItsPairOfInstrumentsBeforeTheSeparator) {
  QSDcreateView(nullptr, "SQUARE", 0, 0, 300, 300);
  fmt.channel.SetName("SQUARE");
  fmt.channel.width = fmt.channel.height = 300;  // design units are pixels
  DialInstrumentFields& d = fmt.inputs.dials;
  d.airspeed = 250.0;
  d.mach = 0.62;
  d.speedBug1 = 140.0;
  d.altitude = 1250.0;
  d.baroSettingA = 29.92;
  d.heading = 90.0;
  d.adfBearing1 = 120.0;
  d.verticalSpeed = 1500.0;
  d.airspeedStatus = d.machStatus = d.speedBug1Status = d.altitudeStatus = d.baroSettingAStatus =
      d.headingStatus = d.adfBearing1Status = d.verticalSpeedStatus = SSM_NO;
  d.bearing1IsAdf = 1;
  fmt.inputs.warningSteady = 1;
  struct Case {
    uint8_t altimeterSide, airspeedSide;
    int16_t mode;
    const char* separator;
  };
  const Case cases[] = {{1, 0, 0, "poly(2, 0: 119 9; 119 391)"},
                        {0, 1, 2, "poly(2, 0: 181 9; 181 391)"},
                        {1, 0, 7, "poly(2, 0: 119 9; 119 391)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "altimeter side " << +c.altimeterSide << " mode " << c.mode);
    fmt.inputs.altimeterSide = c.altimeterSide;
    fmt.inputs.airspeedSide = c.airspeedSide;
    fmt.inputs.displayMode = c.mode;
    const std::vector<std::string> frame = Frame();
    // The pair drawn alone into the same view.
    const MapDialLayout& l = fmt.layout;
    QSDsetView("SQUARE", -998.0, -998.0);
    QSDsetWindowScale(1.0, 1.0);
    QSDsetTextScale(1.0, 1.0);
    QSDsetOrigin(0.0, 0.0);
    rec.Calls();
    if (c.altimeterSide) {
      DrawAltimeter(AltimeterFrom(d, l.altimeterCentre, 1));
      DrawVerticalSpeed(VerticalSpeedFrom(d, l.verticalSpeedCentre));
    } else {
      DrawAirspeed(AirspeedFrom(d, l.airspeedCentre));
      DrawBearingDial(BearingFrom(d, l.bearingDialCentre));
    }
    const std::vector<std::string> alone = rec.Calls();
    ASSERT_GT(alone.size(), 50u);
    auto at = std::search(frame.begin(), frame.end(), alone.begin(), alone.end());
    ASSERT_NE(at, frame.end()) << "the pair as drawn alone";
    // The next drawing call is the separator.
    for (at += static_cast<std::ptrdiff_t>(alone.size()); at != frame.end() && StartsWith(*at, "penColor");)
      ++at;
    ASSERT_NE(at, frame.end());
    EXPECT_EQ(*at, c.separator);
  }
}

}  // namespace
