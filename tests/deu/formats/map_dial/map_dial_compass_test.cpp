// The heading/map dial's compass and course displays: the rose by its
// reference's status, the readout, the track line, the range marks and
// arc, the deviation bars, TO/FROM and the receiver texts.
#include <cmath>

#include "map_dial_support.h"

namespace {

// Each test sets fields of the fixture's input block, has Step run a single drawing method, and
// checks the driver calls Step returns or the texts left in fmt.texts. Expected positions are
// worked out from the map centre, (175, 425) expanded or (175, 314) centred, and the pixels per
// unit of range. The block is shared within a test, so a field set for one case stays set for the
// following ones until it is written again.
class MapDialCompass : public MapDialFixture {};

TEST_F(MapDialCompass, TheRoseAndReadoutFollowTheReferenceStatus) {
  struct Case {
    DW_SSM status;
    bool rose, labels;
    const char* readout;
    bool flagBox;
  };
  // SSM_NCD keeps the ticks but drops the labels and shows dashes; SSM_FW removes the rose and
  // leaves only the HDG text.
  const Case cases[] = {{SSM_NCD, true, false, "---", false},
                        {SSM_NO, true, true, "090", false},
                        {SSM_FW, false, false, nullptr, true}};
  for (const Case& c : cases) {
    fmt.inputs.heading.ssm = c.status;
    fmt.Update(0.0);
    const std::vector<std::string> rose = Step(&CDEUFMT_MAPDIAL::DrawExpandedRose);
    // Ticks are lines; labels are glyph strokes.
    EXPECT_EQ(CallsOf(rose, "poly(2").size() > 20, c.rose) << c.status;
    EXPECT_EQ(CallsOf(rose, "polypolyline").empty(), !c.labels) << c.status;
    Step(&CDEUFMT_MAPDIAL::DrawHeadingReadout);
    if (c.readout) {
      EXPECT_NE(FindText(c.readout), nullptr) << c.status;
      EXPECT_NE(FindText("HDG"), nullptr);
    }
    // The flag is recognised by its text: HDG is there with neither a value nor dashes beside it.
    EXPECT_EQ(FindText("HDG") != nullptr && FindText("090") == nullptr && FindText("---") == nullptr,
              c.flagBox)
        << c.status;
  }
  // A heading that rounds to 360 reads 360, not 000 or 360 twice over.
  fmt.inputs.heading = Word(359.7);
  Step(&CDEUFMT_MAPDIAL::DrawHeadingReadout);
  EXPECT_NE(FindText("360"), nullptr);
}

TEST_F(MapDialCompass, TheTrackLineMarksThePathFlownInTimeByRange) {
  struct Case {
    int32_t range;
    double seconds;
  };
  // The time covered grows with the range, from 30 s at 5 to 90 s at 20, and stays there.
  const Case cases[] = {{5, 30}, {10, 60}, {20, 90}, {40, 90}, {640, 90}};
  fmt.inputs.trackUp = 1;
  fmt.inputs.headingUp = 0;
  fmt.inputs.centredFormat = 0;
  // 360 an hour is 0.1 a second. At range 10 the 60 s cover 6 units of 32.8 pixels, so the line's
  // near end is expected at 425 - 196.8 = 228.2.
  fmt.inputs.groundSpeed = Word(360.0);
  for (const Case& c : cases) {
    fmt.inputs.mapRange = c.range;
    const std::vector<std::string> lines = CallsOf(Step(&CDEUFMT_MAPDIAL::DrawTrackLine), "poly(");
    ASSERT_EQ(lines.size(), 1u) << c.range;
    const std::vector<QSD_POINT> p = PointsOf(lines[0]);
    ASSERT_EQ(p.size(), 2u);
    const double k = 328.0 / c.range;
    const double expected = 425.0 - k * 360.0 * c.seconds / 3600.0;
    EXPECT_NEAR(p[1].y, expected, 0.5) << c.range;
    // The first point is the far end, on the map radius of 328.
    EXPECT_NEAR(p[0].y, 425.0 - 328.0, 0.5);
  }
  // Outside the map mode the line stops short; the centred presentation draws the tail too.
  fmt.inputs.displayMode = 2;
  fmt.inputs.centredFormat = 1;
  fmt.inputs.weatherSelected = 1;
  const std::vector<std::string> lines = CallsOf(Step(&CDEUFMT_MAPDIAL::DrawTrackLine), "poly(");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(PointsOf(lines[0])[1].y, 314.0 - 88.6, 0.5);
  // In this mode the centred line depends on a selected layer; with the weather off nothing is
  // drawn.
  fmt.inputs.weatherSelected = 0;
  EXPECT_TRUE(CallsOf(Step(&CDEUFMT_MAPDIAL::DrawTrackLine), "poly(").empty());
}

TEST_F(MapDialCompass, TheRangeArcStandsAheadOnlyInsideTheRange) {
  // A distance equal to the range of 40 already counts as outside.
  for (const auto& [distance, drawn] :
       {std::pair{20.0, true}, std::pair{40.0, false}, std::pair{55.0, false}}) {
    fmt.inputs.rangeArcDistance = Word(distance);
    const std::vector<std::string> arcs = CallsOf(Step(&CDEUFMT_MAPDIAL::DrawAltitudeArc), "arc(");
    EXPECT_EQ(arcs.size(), drawn ? 1u : 0u) << distance;
    if (drawn) {
      const std::vector<QSD_POINT> p = PointsOf(arcs[0]);
      // The recorded point is the arc's centre. 20 units at 328 / 40 = 8.2 pixels put the mark at
      // 425 - 164 = 261, and the centre lies 120 below it, at 381.
      EXPECT_NEAR(p[0].y, 425.0 - 20.0 * 8.2 + 120.0, 0.5);
    }
  }
}

TEST_F(MapDialCompass, CentredRangeMarksNeedALayerOutsideTheMapMode) {
  fmt.inputs.centredFormat = 1;
  fmt.inputs.displayMode = 2;
  EXPECT_TRUE(CallsOf(Step(&CDEUFMT_MAPDIAL::DrawRangeMarks), "poly(").empty());
  EXPECT_TRUE(fmt.texts.empty());
  fmt.inputs.trafficSelected = 1;
  Step(&CDEUFMT_MAPDIAL::DrawRangeMarks);
  // Checked before indexing, as an empty list would make the next lines read out of bounds.
  ASSERT_EQ(fmt.texts.size(), 2u);
  EXPECT_EQ(fmt.texts[0].text, "10");
  // Turned with the drift in heading-up.
  EXPECT_DOUBLE_EQ(fmt.texts[0].angle, -5.0);
  // The mark stands at a quarter of the range, 10 for 40, so a range of 5 needs two decimals.
  fmt.inputs.mapRange = 5;
  Step(&CDEUFMT_MAPDIAL::DrawRangeMarks);
  EXPECT_EQ(fmt.texts[0].text, "1.25");
}

TEST_F(MapDialCompass, DeviationBarsPegAndDotsFollowTheReceiver) {
  struct Case {
    DW_SSM deviation;
    double value;
    DW_SSM frequency;
    size_t fills, outlines, dots;
    double barX;  // offset from the map centre, course along the up axis
  };
  const double limit = 2.5;
  // The bar moves 26 pixels a unit and is held at 2.5, or 65 pixels. At the limit itself it
  // already changes from filled to outlined. With a failed deviation the bar goes, and the dots
  // remain only when the frequency is SSM_NCD, not SSM_FW.
  const Case cases[] = {
      {SSM_NO, 1.0, SSM_NO, 1, 0, 4, 26.0},         {SSM_NO, -2.0, SSM_NO, 1, 0, 4, -52.0},
      {SSM_NO, limit, SSM_NO, 0, 1, 4, limit * 26}, {SSM_NO, -4.0, SSM_NO, 0, 1, 4, -limit * 26},
      {SSM_FW, 0.0, SSM_FW, 0, 0, 0, 0.0},          {SSM_FW, 0.0, SSM_NCD, 0, 0, 4, 0.0},
  };
  fmt.inputs.displayMode = 2;
  fmt.inputs.heading = Word(80.0);  // course straight up
  for (const Case& c : cases) {
    fmt.inputs.courseDev = Word(c.value, c.deviation);
    fmt.inputs.tunedFrequency.ssm = c.frequency;
    const std::vector<std::string> calls = Step(&CDEUFMT_MAPDIAL::DrawCourseDeviation);
    const std::vector<std::string> fills = CallsOf(calls, "polyFill");
    size_t outlines = 0;
    // An outlined bar is a line call with exactly four points, which tells it apart from the other
    // lines drawn.
    for (const std::string& s : CallsOf(calls, "poly(")) outlines += PointsOf(s).size() == 4;
    EXPECT_EQ(fills.size(), c.fills) << c.value;
    EXPECT_EQ(outlines, c.outlines) << c.value;
    EXPECT_EQ(CallsOf(calls, "arc(").size(), c.dots) << c.value << " " << c.frequency;
    const std::vector<std::string>& bar = c.fills ? fills : CallsOf(calls, "poly(");
    if (!bar.empty()) {
      const std::vector<QSD_POINT> p = PointsOf(bar[0]);
      // The mean of the corners is the bar's centre, whichever corner is recorded first.
      double x = 0;
      for (const QSD_POINT& q : p) x += q.x / p.size();
      EXPECT_NEAR(x - 175.0, c.barX, 0.5) << c.value;
    }
  }
}

TEST_F(MapDialCompass, CourseTurnsTakeTheDriftInTrackUpButTheArrowDoesNot) {
  fmt.inputs.displayMode = 2;
  fmt.inputs.centredFormat = 1;
  fmt.inputs.headingUp = 0;
  fmt.inputs.trackUp = 1;
  fmt.inputs.courseDev = Word(0.0);
  fmt.inputs.toFrom = 1;
  // Track 95, course 80, drift 5: pointer turned 95 - (80 - 5) = 20, arrow 95 - 80 = 15.
  const std::vector<std::string> pointer = CallsOf(Step(&CDEUFMT_MAPDIAL::DrawCoursePointer), "poly(");
  ASSERT_FALSE(pointer.empty());
  const QSD_POINT tip = PointsOf(pointer[0])[0];  // (0, -108) turned about the centre
  // Both arguments are negated so that 0 is straight up and positive angles lean left, since y
  // grows downwards on the screen.
  EXPECT_NEAR(std::atan2(-(tip.x - 175.0), -(tip.y - 314.0)) * 180 / M_PI, 20.0, 0.5);
  const std::vector<std::string> arrow = CallsOf(Step(&CDEUFMT_MAPDIAL::DrawToFrom), "polyFill");
  ASSERT_EQ(arrow.size(), 1u);
  const QSD_POINT head = PointsOf(arrow[0])[0];
  EXPECT_NEAR(std::atan2(-(head.x - 175.0), -(head.y - 314.0)) * 180 / M_PI, 15.0, 0.5);
  EXPECT_NE(FindText("TO"), nullptr);
  // Expanded: the text alone.
  fmt.inputs.centredFormat = 0;
  EXPECT_TRUE(CallsOf(Step(&CDEUFMT_MAPDIAL::DrawToFrom), "polyFill").empty());
  EXPECT_NE(FindText("TO"), nullptr);
  // Without a valid deviation the pointer shows only while the frequency is not valid.
  fmt.inputs.courseDev = Word(0.0, SSM_FW);
  EXPECT_TRUE(CallsOf(Step(&CDEUFMT_MAPDIAL::DrawCoursePointer), "poly(").empty());
  fmt.inputs.tunedFrequency.ssm = SSM_NCD;
  EXPECT_FALSE(CallsOf(Step(&CDEUFMT_MAPDIAL::DrawCoursePointer), "poly(").empty());
}

TEST_F(MapDialCompass, ReceiverTextsShowTheIdentOrTheFrequency) {
  struct Case {
    const char* ident;
    DW_SSM identStatus;
    DW_SSM frequencyStatus;
    const char* second;
  };
  // A valid ident wins over the frequency, and a valid frequency stands in when the ident is not
  // valid. An ident that begins with a blank shows nothing, even though the frequency is valid.
  const Case cases[] = {{"SOV", SSM_NO, SSM_NO, "SOV"},
                        {"SOV", SSM_NCD, SSM_NO, "113.90"},
                        {" XY", SSM_NO, SSM_NO, nullptr},
                        {"SOV", SSM_NCD, SSM_FW, nullptr}};
  MapDialBlock& in = fmt.inputs;
  std::strcpy(in.navSourceText, "VOR L");
  in.navSourceTextStatus = SSM_NO;
  for (const Case& c : cases) {
    std::strcpy(in.navIdent, c.ident);
    in.navIdentStatus = c.identStatus;
    in.tunedFrequency.ssm = c.frequencyStatus;
    Step(&CDEUFMT_MAPDIAL::DrawNavReceiverTexts);
    ASSERT_GE(fmt.texts.size(), 1u);
    EXPECT_EQ(fmt.texts[0].text, "VOR L");
    // The second text is found by its x of 135, because the number of texts differs between cases.
    const MapDialText* second = nullptr;
    for (const MapDialText& t : fmt.texts)
      if (t.x == 135) second = &t;
    if (c.second) {
      ASSERT_NE(second, nullptr) << c.ident;
      EXPECT_EQ(second->text, c.second);
    } else {
      EXPECT_EQ(second, nullptr) << c.ident;
    }
  }
  // The last case left both ident and frequency unusable, so the distance has to appear without
  // them. 123.4 drops its decimal, while 12.34 keeps one.
  in.dmeDistance = Word(123.4);
  Step(&CDEUFMT_MAPDIAL::DrawNavReceiverTexts);
  EXPECT_NE(FindText("123"), nullptr);
  in.dmeDistance = Word(12.34);
  Step(&CDEUFMT_MAPDIAL::DrawNavReceiverTexts);
  EXPECT_NE(FindText("12.3"), nullptr);
}

}  // namespace
