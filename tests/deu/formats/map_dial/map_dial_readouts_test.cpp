// The heading/map dial's readouts and annunciations.
#include <cmath>

#include "deu/formats/map_dial/map_dial_texts.h"
#include "map_dial_support.h"

namespace {

// Checks the dial's readouts, wind arrow and annunciations by setting fmt.inputs, running the
// drawing routines and comparing the collected texts in the order they were drawn. Some tests call
// the routines directly, while the wind goes through Step and the radar value positions through
// Frame. Texts pile up until cleared, so a test that calls routines directly clears them between
// cases. Inputs a test does not set keep the fixture's values, and those it does set carry over to
// its next case.
class MapDialReadouts : public MapDialFixture {};

TEST_F(MapDialReadouts, SpeedReadoutsByStatusAndLimit) {
  struct Case {
    CDWDOUBLE groundSpeed, trueAirspeed;
    std::vector<std::string> texts;
  };
  // A true airspeed of 80 gives dashes although its status is normal, while exactly 100 draws
  // neither label nor value, so the limit itself belongs to the blank side. A failed ground speed
  // is blank too, but one without data keeps its label with dashes.
  const Case cases[] = {
      {Word(240.0), Word(250.0), {"TAS", "250", "GS", "240"}},
      {Word(0.0, SSM_NCD), Word(80.0), {"TAS", "---", "GS", "---"}},  // below the limit: no data
      {Word(0.0, SSM_FW), Word(100.0), {}},                           // at the limit: nothing
      {Word(5.0), Word(0.0, SSM_NCD), {"TAS", "---", "GS", "5"}},
  };
  for (const Case& c : cases) {
    fmt.inputs.groundSpeed = c.groundSpeed;
    fmt.inputs.trueAirspeed = c.trueAirspeed;
    fmt.texts.clear();
    // The true airspeed goes first because the expected lists hold its texts before those of the
    // ground speed.
    fmt.DrawTrueAirspeed();
    fmt.DrawGroundSpeed();
    EXPECT_EQ(Texts(), c.texts);
  }
}

TEST_F(MapDialReadouts, TheWindArrowTurnsByTheWindAgainstTheReference) {
  MapDialBlock& in = fmt.inputs;
  in.windDirection = Word(270.0);
  in.windSpeed = Word(35.0);
  in.windShown = 1;
  struct Case {
    uint8_t headingUp, trackUp;
    double angle;  // r - w + 180
  };
  // Heading-up: 90 - 270 + 180; track-up: 95 - (270 - 5) + 180.
  for (const Case& c : {Case{1, 0, 0.0}, Case{0, 1, 10.0}}) {
    in.headingUp = c.headingUp;
    in.trackUp = c.trackUp;
    const std::vector<std::string> calls = Step(&CDEUFMT_MAPDIAL::DrawWind);
    ASSERT_NE(FindText("270/35"), nullptr);
    const std::vector<std::string> lines = CallsOf(calls, "poly(2");
    // The first call with this prefix is taken for the shaft, so DrawWind must log the shaft
    // before any other such line.
    ASSERT_FALSE(lines.empty());
    const std::vector<QSD_POINT> shaft = PointsOf(lines[0]);
    // The shaft runs from (0, -10) to (0, 10), turned by the angle.
    const double dx = shaft[0].x - shaft[1].x, dy = shaft[0].y - shaft[1].y;
    // Both differences are negated so that the unturned shaft, with dx 0 and dy -20, reads as 0
    // degrees. Turned by 10 degrees, dx is about -3.5 and dy about -19.7, which reads as 10.
    EXPECT_NEAR(std::atan2(-dx, -dy) * 180 / M_PI, c.angle, 2.0);
  }
  // Only the speed loses its data; the direction is still a good 270, yet both halves must turn to
  // dashes.
  in.windSpeed.ssm = SSM_NCD;
  Step(&CDEUFMT_MAPDIAL::DrawWind);
  EXPECT_EQ(Texts(), std::vector<std::string>{"---/--"});
}

TEST_F(MapDialReadouts, LayerAnnunciationsByTrafficModeStandAlone) {
  struct Case {
    uint8_t selected;
    int16_t mode;
    uint8_t layerFlag;
    std::vector<std::string> texts;
  };
  // Mode 0 depends on the selection: selected it is a failure, unselected it draws nothing. The
  // layer flag turns the otherwise good selected mode 2 into the same failure texts.
  const Case cases[] = {
      {1, 2, 0, {"TFC", "TA ONLY"}},  {0, 3, 0, {"TEST"}}, {0, 1, 0, {"TFC OFF"}},
      {1, 0, 0, {"TFC FAIL", "OFF"}},  // the selected text is not drawn under them
      {1, 2, 1, {"TFC FAIL", "OFF"}}, {0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    fmt.inputs.trafficSelected = c.selected;
    fmt.inputs.trafficMode = c.mode;
    fmt.inputs.trafficLayerFlag = c.layerFlag;
    fmt.texts.clear();
    fmt.DrawLayerAnnunciations();
    // The unary plus prints the uint8_t as a number instead of a character.
    EXPECT_EQ(Texts(), c.texts) << +c.selected << " " << c.mode;
  }
}

TEST_F(MapDialReadouts, RadarAnnunciationsByState) {
  using Radar = MapDialBlock::Radar;
  struct Case {
    Radar state;
    std::vector<std::string> texts;
  };
  Radar on{};
  on.on = 1;
  Radar onWithMode = on;
  onWithMode.mode[2] = 1;
  // The warning flag is set here and in the caution case alike; with altMode[1] set the test text
  // stands alone, without it the failure text appears.
  Radar standby{};
  standby.altMode[1] = 1;
  standby.warning = 1;
  Radar caution{};
  caution.warning = 1;
  caution.caution[2] = 1;
  caution.valueStatus[1] = SSM_NO;
  std::strcpy(caution.value[1], "+5");
  const Case cases[] = {{on, {"WXR", "OFF"}},
                        {onWithMode, {"WXR", "OFF", "MAP"}},
                        {standby, {"WXR TEST"}},
                        {caution, {"WXR FAIL", "WXR", "ATT", "+5"}}};
  for (const Case& c : cases) {
    fmt.inputs.weatherRadarState = c.state;
    fmt.texts.clear();
    fmt.DrawRadarAnnunciations();
    EXPECT_EQ(Texts(), c.texts);
  }
}

// The radar's value texts stand near the dial's right edge: a long one ends
// inside the dial, neither past the view's edge (altimeter side) nor over the
// separator (airspeed side); a short one keeps its place.
TEST_F(MapDialReadouts, RadarValueTextsEndInsideTheDial) {
  struct Case {
    uint8_t altimeterSide;
    const char* text;
    double x;
  };
  // Seven characters and the six gaps between them (half a character each).
  const double long7 = 7 * kMapDialReadoutCharWidth + 6 * kMapDialReadoutCharWidth / 2;
  // The altimeter side shifts everything by 119: the short text from 153 to 272, and the right
  // edge from 181 to 300. A long text is placed back from that edge, less a margin of 2.
  const Case cases[] = {{1, "WX", 119.0 + 153.0},
                        {1, "WX/TURB", 300.0 - 2.0 - long7},
                        {0, "WX", 153.0},
                        {0, "WX/TURB", 181.0 - 2.0 - long7}};
  for (const Case& c : cases) {
    fmt.inputs.altimeterSide = c.altimeterSide;
    fmt.inputs.airspeedSide = !c.altimeterSide;
    MapDialBlock::Radar& radar = fmt.inputs.weatherRadarState;
    std::strcpy(radar.value[0], c.text);
    radar.valueStatus[0] = SSM_NO;
    Frame();
    const MapDialText* t = FindText(c.text);
    ASSERT_NE(t, nullptr) << c.text;
    EXPECT_NEAR(t->x, c.x, 1e-9) << c.text << " altimeter side " << +c.altimeterSide;
  }
}

TEST_F(MapDialReadouts, TimeDistanceAndLabelsAtTheSideOffset) {
  MapDialBlock& in = fmt.inputs;
  in.altimeterSide = 1;
  in.fmcTime = Word(1234.0);
  in.fmcDistance = Word(123.4);
  in.mapOptionB = 1;
  std::strcpy(in.planLabel, "FMC L");
  in.planLabelStatus = SSM_NO;
  fmt.Update(0.0);
  fmt.texts.clear();
  fmt.DrawTimeAndDistance();
  fmt.DrawMapOptionLabels();
  fmt.DrawPlanLabel();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"1234", "Z", "123", "NM", "WPT", "FMC L"}));
  EXPECT_DOUBLE_EQ(fmt.texts[0].x, 119.0 + 129.0);
  // Index 4 is WPT, the first text after the four of the time and distance.
  EXPECT_DOUBLE_EQ(fmt.texts[4].y, 226.0);
  // 123.4 was shown as 123 without a decimal, whereas 12.34 keeps one. The missing time must not
  // affect the distance or remove the Z.
  in.fmcDistance = Word(12.34);
  in.fmcTime = Word(0.0, SSM_NCD);
  fmt.texts.clear();
  fmt.DrawTimeAndDistance();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"----", "Z", "12.3", "NM"}));
}

}  // namespace
