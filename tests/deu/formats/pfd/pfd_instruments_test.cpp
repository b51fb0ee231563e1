// The primary flight display's instruments drawn through the recording
// driver: where the speed tape, its limits and marks, the vertical speed
// needle and readout, the heading card and the annunciator put their shapes,
// and which failure flag each status shows.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "deu/formats/pfd/pfd_heading.h"
#include "deu/formats/pfd/pfd_layout.h"
#include "deu/formats/pfd/pfd_vertical_speed.h"
#include "pfd_support.h"

namespace {

// Feeds the display chosen input words, draws one frame and searches the shapes read back for the
// one an instrument should have produced. Shapes carry no names, so a test recognises its own by
// kind, pen, number of points and position, and a change to any of these in the drawing code makes
// the search come back empty. Heights grow downward: the speed pointer stands at 146, the tape
// window runs from 36 to 256, and a speed s kt above the pointer lies at 146 - s * kP. A few tests
// call the scale functions directly, without drawing.
constexpr double kP = pfd::kSpeedScale;

// The base fixture starts with airspeed, vertical speed and heading without data, so a test sets
// just the words it examines. The helpers here pick shapes out of a frame by their look.
class PfdInstruments : public PfdDrawTest {
 protected:
  // Heights of the horizontal lines in a pen from x0 to x1.
  static std::vector<double> LinesFrom(const std::vector<PfdShape>& shapes, int pen, double x0, double x1) {
    // The end points count in drawing order: a line drawn from x1 to x0 is not found. The heights
    // come back in the order drawn, so callers must not expect them sorted.
    std::vector<double> ys;
    for (const PfdShape& s : shapes)
      if (s.kind == "poly" && s.pen == pen && s.points.size() == 2 && Near(s.points[0].x, x0) &&
          Near(s.points[1].x, x1) && Near(s.points[0].y, s.points[1].y))
        ys.push_back(s.points[0].y);
    return ys;
  }
  static const PfdShape* Find(const std::vector<PfdShape>& shapes, const std::string& kind, int pen,
                              size_t n) {
    // The first match in drawing order wins. The pointer leads into the caller's vector, so the
    // frame must be kept in a variable, or outlive the call as an argument, while the result is
    // used.
    for (const PfdShape& s : shapes)
      if (s.kind == kind && s.pen == pen && s.points.size() == n) return &s;
    return nullptr;
  }
  // Device points are whole pixels.
  static bool Near(double a, double b) { return std::fabs(a - b) <= 1.0; }
};

TEST_F(PfdInstruments, TheSpeedTapePutsTheCurrentSpeedAtThePointerAndTicksEveryTenKnots) {
  pfd.inputs.airspeed = PfdWord(250.0);
  const std::vector<double> ticks = LinesFrom(Frame(), 15, 35, 43);
  // 250 at the pointer, 260 and 240 10 kt either side, up to the window's edges.
  for (double s : {250.0, 260.0, 240.0, 300.0, 200.0}) {
    // A faster speed has a smaller height: 260 kt gives 146 - 10 * kP, above the pointer, and 240
    // kt gives 146 + 10 * kP, below it.
    const double y = 146 + (250 - s) * kP;
    EXPECT_TRUE(std::any_of(ticks.begin(), ticks.end(), [&](double t) { return Near(t, y); })) << s;
  }
}

TEST_F(PfdInstruments, AtTheLowerEndTheTapeStandsAt45KtAndNoTickIsDrawnAtOrBelow40) {
  // 30 kt must give the same tape as 45 kt, since the scale does not follow the airspeed below 45.
  for (double airspeed : {30.0, 45.0}) {
    SCOPED_TRACE(airspeed);
    pfd.inputs.airspeed = PfdWord(airspeed);
    const std::vector<double> ticks = LinesFrom(Frame(), 15, 35, 43);
    ASSERT_FALSE(ticks.empty());
    // The lowest tick is 50 kt, 5 kt above the pointer of 45 kt.
    EXPECT_TRUE(Near(*std::max_element(ticks.begin(), ticks.end()), 146 - 5 * kP));
  }
}

TEST_F(PfdInstruments, TheSelectedSpeedMarkerStandsOnTheScaleAsDrawnAbove400Kt) {
  struct Case {
    double airspeed, selected, y;
  };
  const Case cases[] = {
      {250, 260, 146 - 10 * kP},
      // Above 400 kt the marker keeps to the scale's own speed: 10 kt below the pointer.
      {450, 440, 146 + 10 * kP},
      // Far away it parks at the window's edges.
      {250, 400, 36},
      {250, 100, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.airspeed);
    pfd.inputs.airspeed = PfdWord(c.airspeed);
    pfd.inputs.selectedSpeed = PfdWord(c.selected);
    const std::vector<PfdShape> shapes = Frame();
    // The selected speed marker is the outline of five points in pen 13. Its first point is the
    // tip at x 35, where the ticks begin, and carries the height being compared.
    const PfdShape* marker = Find(shapes, "poly", 13, 5);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(Near(marker->points[0].x, 35));
    EXPECT_TRUE(Near(marker->points[0].y, c.y)) << marker->points[0].y;
  }
}

TEST_F(PfdInstruments, TheSpeedBandStandsOnTheScaleAsDrawnAbove400Kt) {
  pfd.inputs.optionSpeedBand = 1;
  pfd.inputs.airspeed = PfdWord(450.0);
  pfd.inputs.speedBandA = PfdWord(440.0);
  pfd.inputs.speedBandB = PfdWord(460.0);
  // The band's marks are pen 2 lines from x 43 to 47, starting where the speed ticks end. Their
  // drawing order is left open, hence the max and min below: 440 kt is the lower mark, 460 kt the
  // upper.
  const std::vector<double> ticks = LinesFrom(Frame(), 2, 43, 47);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_TRUE(Near(std::max(ticks[0], ticks[1]), 146 + 10 * kP));
  EXPECT_TRUE(Near(std::min(ticks[0], ticks[1]), 146 - 10 * kP));
}

TEST_F(PfdInstruments, LimitsFromTheirWordsDrawPolesAndBracketsWhereTheyApply) {
  // One row per limit: `set` changes freshly reset inputs, with the airspeed already at 250 kt,
  // and `check` looks at the frame drawn from them.
  struct Case {
    const char* what;
    std::function<void(PFDInputs&)> set;
    std::function<void(const std::vector<PfdShape>&)> check;
  };
  auto poleTop = [](const std::vector<PfdShape>& shapes) {
    // Stays at 1e9 when no pen 4 rectangle is drawn. The failed maximum speed case relies on that
    // exact value, and the cases that expect a pole fail on it.
    double top = 1e9;
    for (const PfdShape& s : shapes)
      if (s.kind == "rectFill" && s.pen == 4) top = std::min(top, s.points[0].y);
    return top;
  };
  const Case cases[] = {
      {"a maximum speed 300 kt below still fills the window above it",
       [](PFDInputs& in) { in.maxSpeed = PfdWord(in.airspeed.value - 300); },
       [&](const std::vector<PfdShape>& s) { EXPECT_LE(poleTop(s), 36); }},
      {"a maximum speed above the window draws its pole out of sight",
       [](PFDInputs& in) { in.maxSpeed = PfdWord(in.airspeed.value + 100); },
       [&](const std::vector<PfdShape>& s) { EXPECT_LT(poleTop(s), 36 - 40 * kP + 1); }},
      {"a minimum speed far above the current speed reaches the window's bottom",
       [](PFDInputs& in) { in.minSpeed = PfdWord(in.airspeed.value + 300); },
       [](const std::vector<PfdShape>& s) {
         // Starting from 0 makes a frame without any pole fail the check as well.
         double bottom = 0;
         for (const PfdShape& p : s)
           if (p.kind == "rectFill" && p.pen == 4) bottom = std::max(bottom, p.points[1].y);
         EXPECT_GE(bottom, 256);
       }},
      {"a failed maximum speed shows the limit flag and no pole",
       [](PFDInputs& in) { in.maxSpeed = PfdWord(0, SSM_FW); },
       [&](const std::vector<PfdShape>& s) {
         EXPECT_EQ(poleTop(s), 1e9);
         EXPECT_TRUE(std::any_of(s.begin(), s.end(), [](const PfdShape& p) {
           return p.kind == "polypolyline" && p.pen == 14 && p.points[0].y >= 62 && p.points[0].y < 80;
         }));
       }},
      {"a manoeuvring margin equal to the limit draws no bracket",
       [](PFDInputs& in) { in.minSpeed = in.minManeuverSpeed = PfdWord(220); },
       [&](const std::vector<PfdShape>& s) { EXPECT_EQ(Find(s, "poly", 14, 3), nullptr); }},
      {"a manoeuvring margin above the limit draws its bracket",
       [](PFDInputs& in) {
         // At 250 kt the margin of 235 lies 15 kt below the pointer and the limit of 220 lies 30
         // kt below, which gives the two heights checked: the bracket's first point at the margin,
         // its third at the limit.
         in.minSpeed = PfdWord(220);
         in.minManeuverSpeed = PfdWord(235);
       },
       [&](const std::vector<PfdShape>& s) {
         const PfdShape* b = Find(s, "poly", 14, 3);
         ASSERT_NE(b, nullptr);
         EXPECT_TRUE(Near(b->points[0].y, 146 + 15 * kP));
         EXPECT_TRUE(Near(b->points[2].y, 146 + 30 * kP));
       }},
      {"a reference F of 55 kt draws no arrow",
       [](PFDInputs& in) {
         // At 70 kt a reference of 55 would lie 15 kt below the pointer, well inside the window,
         // so a missing arrow comes from the value itself and not from its place.
         in.airspeed = PfdWord(70);
         in.speedRefF = PfdWord(55);
       },
       [&](const std::vector<PfdShape>& s) { EXPECT_EQ(Find(s, "polyFill", 15, 6), nullptr); }},
      {"a reference F of 60 kt draws its arrow",
       [](PFDInputs& in) {
         in.airspeed = PfdWord(70);
         in.speedRefF = PfdWord(60);
       },
       [&](const std::vector<PfdShape>& s) {
         const PfdShape* a = Find(s, "polyFill", 15, 6);
         ASSERT_NE(a, nullptr);
         EXPECT_TRUE(Near(a->points[0].y, 146 + 10 * kP));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset keeps one case's limits from reaching the next. It also drops the power set by the
    // fixture, so that has to be given again before drawing.
    pfd.inputs = PFDInputs{};
    pfd.inputs.powered = 1;
    pfd.inputs.airspeed = PfdWord(250.0);
    // Without data these two instruments show no failure flag, so none of their pen 14 shapes can
    // be mistaken for the speed limit's flag or bracket.
    for (CDWDOUBLE* w : {&pfd.inputs.verticalSpeed, &pfd.inputs.heading}) *w = PfdWord(0.0, SSM_NCD);
    // Must follow the airspeed above, because several setters derive their limit from it: 250 -
    // 300 gives a maximum speed of -50.
    c.set(pfd.inputs);
    c.check(Frame());
  }
}

TEST_F(PfdInstruments, TheVerticalSpeedScaleIsOddAndHeldAtItsEnds) {
  // Full deflection, added up segment by segment: 13 for the first 500 ft/min, then one rise for
  // each segment, named after the rate at which the segment begins.
  const double g6000 =
      13 + pfd::kVsRise500 + pfd::kVsRise1000 + pfd::kVsRise1500 + pfd::kVsRise2000 + pfd::kVsRise4000;
  struct Case {
    double rate, y;
  };
  // A climb is negative because heights grow downward. Within the first segment the scale is
  // linear, so 250 gives half of 13; 9000 and -12000 give the same deflection as 6000 either way.
  const Case cases[] = {{0, 0},
                        {250, -6.5},
                        {500, -13},
                        {-500, 13},
                        {2000, -(13 + pfd::kVsRise500 + pfd::kVsRise1000 + pfd::kVsRise1500)},
                        {-2000, 13 + pfd::kVsRise500 + pfd::kVsRise1000 + pfd::kVsRise1500},
                        {6000, -g6000},
                        {9000, -g6000},
                        {-12000, g6000}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(PfdVerticalSpeed::ToY(c.rate), c.y) << c.rate;
  EXPECT_LE(g6000, 76);

  // The needle's tip beyond full scale sits at the scale's end.
  pfd.inputs.verticalSpeed = PfdWord(8000);
  const std::vector<PfdShape> shapes = Frame();
  const auto needle = std::find_if(shapes.begin(), shapes.end(), [](const PfdShape& s) {
    return s.kind == "polyFill" && s.pen == 15 && s.points.size() == 4 && Near(s.points[1].x, 303);
  });
  ASSERT_NE(needle, shapes.end());
  // The vertical speed scale is centred on 144, not on the speed pointer's 146.
  EXPECT_TRUE(Near(needle->points[0].y, 144 - g6000));
}

TEST_F(PfdInstruments, TheVerticalSpeedReadoutRoundsTo50AndShowsFrom400Up) {
  struct Case {
    double rate, rounded;
  };
  // Halves round away from zero: 1275 / 50 = 25.5 becomes 26, so 1300, and -25 / 50 = -0.5 becomes
  // -1, so -50. 1274 / 50 = 25.48 falls back to 25, so 1250.
  for (const Case& c : {Case{1274, 1250}, Case{1275, 1300}, Case{-1275, -1300}, Case{-1274, -1250},
                        Case{0, 0}, Case{24, 0}, Case{-25, -50}})
    EXPECT_EQ(PfdVerticalSpeed::Rounded(c.rate), c.rounded) << c.rate;

  // Where the readout's text lands, by rate: above the scale, below it, or nowhere.
  struct Place {
    double rate;
    int where;  // 1 above, -1 below, 0 none
  };
  // 12000 is far past the end of the needle's scale, yet its readout must still appear above.
  for (const Place& p : {Place{350, 0}, Place{400, 1}, Place{-400, -1}, Place{-350, 0}, Place{12000, 1}}) {
    SCOPED_TRACE(p.rate);
    pfd.inputs.verticalSpeed = PfdWord(p.rate);
    const std::vector<PfdShape> shapes = Frame();
    bool above = false, below = false;
    for (const PfdShape& s : shapes) {
      // Text is recorded as pen 15 strokes. The limit on x leaves out strokes that begin left of
      // the vertical speed instrument, such as other text at the same heights.
      if (s.kind != "polypolyline" || s.pen != 15 || s.points[0].x < 276) continue;
      above |= s.points[0].y >= 48 && s.points[0].y <= 57;
      below |= s.points[0].y >= 228 && s.points[0].y <= 237;
    }
    // Both sides are compared each time, so a readout on the wrong side fails as surely as a
    // missing one.
    EXPECT_EQ(above, p.where == 1);
    EXPECT_EQ(below, p.where == -1);
  }
}

TEST_F(PfdInstruments, TheHeadingCardWrapsThroughNorth) {
  std::vector<int> seen;
  for (int i = -60; i < 60; ++i) {
    double a = 0;
    const int m = PfdHeadingScale::HeadingMark(357.5, i, &a);
    EXPECT_LT(m, 360);
    EXPECT_GE(m, 0);
    // Just the marks at multiples of 5 within 54 degrees of the index are collected; the steps run
    // further than the card reaches.
    if (std::fabs(a) <= 54 && m % 5 == 0) seen.push_back(m);
    // Headings past the index lie to its right (a negative card angle).
    if (m == 0 || m == 5) {
      EXPECT_LT(a, 0) << m;
    }
    if (m == 355) {
      EXPECT_GT(a, 0);
    }
  }
  for (int m : {350, 355, 0, 5, 10}) EXPECT_NE(std::find(seen.begin(), seen.end(), m), seen.end()) << m;
  // A heading given below 0 counts the same marks.
  double a1 = 0, a2 = 0;
  // -2.5 and 357.5 are the same direction, so the same step must give the same mark and exactly
  // the same card angle.
  EXPECT_EQ(PfdHeadingScale::HeadingMark(-2.5, 3, &a1), PfdHeadingScale::HeadingMark(357.5, 3, &a2));
  EXPECT_DOUBLE_EQ(a1, a2);
}

TEST_F(PfdInstruments, TrackAndSelectedHeadingTurnTheShorterWayAndTheMarkerParks) {
  constexpr double kCx = 130, kCy = 360.93;
  // Angle of a point about the card's centre in degrees: 0 is straight up and positive is to the
  // left, matching the sign of the card angles.
  auto angleOf = [&](QSD_POINT p) { return std::atan2(-(p.x - kCx), -(p.y - kCy)) * 180 / M_PI; };
  // From 359 to 1 the shorter way is 2 degrees right; a plain subtraction would give 358 degrees
  // left.
  pfd.inputs.heading = PfdWord(359);
  pfd.inputs.track = PfdWord(1);
  // 171 degrees right of the heading, then 169 degrees left: parked at the card's ends.
  for (auto [selected, angle] : {std::pair{170.0, -54.0}, std::pair{190.0, 54.0}}) {
    SCOPED_TRACE(selected);
    pfd.inputs.selectedHeading = PfdWord(selected);
    const std::vector<PfdShape> shapes = Frame();
    // The track line: the only radial line reaching below the display.
    const auto track = std::find_if(shapes.begin(), shapes.end(), [](const PfdShape& s) {
      return s.kind == "poly" && s.pen == 15 && s.points.size() == 2 && s.points[1].y > 360.93 + 50;
    });
    ASSERT_NE(track, shapes.end());
    // The card spreads each degree of heading over 1.56 degrees of arc, so 2 degrees right reads
    // about -3.12. The first point is measured because the second lies below the centre, where the
    // angle would be half a turn off.
    EXPECT_NEAR(angleOf(track->points[0]), -2 * 1.56, 0.5);
    const PfdShape* marker = Find(shapes, "poly", 13, 7);
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(angleOf(marker->points[2]), angle, 0.7);
  }
}

TEST_F(PfdInstruments, EachInstrumentShowsItsFlagByStatus) {
  struct Case {
    const char* what;
    // A pointer to the member lets one table choose which word receives the status.
    CDWDOUBLE PFDInputs::*word;
    DW_SSM ssm;
    QSD_POINT flagCentre;  // the flag box's centre
    bool flag;
    int backgroundPen;  // a fill in this pen is drawn, or -1 for none expected
  };
  // Missing data is treated differently by instrument: the airspeed shows its flag, while vertical
  // speed and heading show none.
  const Case cases[] = {
      {"airspeed failed", &PFDInputs::airspeed, SSM_FW, {27, 148}, true, -1},
      {"airspeed in test", &PFDInputs::airspeed, SSM_FT, {27, 148}, true, -1},
      {"airspeed without data", &PFDInputs::airspeed, SSM_NCD, {27, 148}, true, -1},
      {"vertical speed failed", &PFDInputs::verticalSpeed, SSM_FW, {290, 146}, true, -1},
      {"vertical speed in test", &PFDInputs::verticalSpeed, SSM_FT, {290, 146}, true, -1},
      {"vertical speed without data", &PFDInputs::verticalSpeed, SSM_NCD, {290, 146}, false, 8},
      {"heading failed", &PFDInputs::heading, SSM_FW, {135, 291}, true, -1},
      {"heading without data", &PFDInputs::heading, SSM_NCD, {135, 291}, false, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All three words are made valid again for each case, so a status set by the case before
    // cannot raise a second flag.
    pfd.inputs.airspeed = PfdWord(250);
    pfd.inputs.verticalSpeed = PfdWord(0);
    pfd.inputs.heading = PfdWord(90);
    (pfd.inputs.*c.word).ssm = c.ssm;
    const std::vector<PfdShape> shapes = Frame();
    const bool flag = std::any_of(shapes.begin(), shapes.end(), [&](const PfdShape& s) {
      // A flag is a four-point outline in pen 14. The mean of two opposite corners is its centre,
      // which tells one instrument's flag from another's.
      if (s.kind != "poly" || s.pen != 14 || s.points.size() != 4) return false;
      return Near((s.points[0].x + s.points[2].x) / 2, c.flagCentre.x) &&
             Near((s.points[0].y + s.points[2].y) / 2, c.flagCentre.y);
    });
    EXPECT_EQ(flag, c.flag);
    if (c.word == &PFDInputs::airspeed) {
      // No tape background behind the speed flags.
      EXPECT_FALSE(std::any_of(shapes.begin(), shapes.end(), [](const PfdShape& s) {
        return s.kind == "polyFill" && s.pen == 8 && Near(s.points[0].x, 4) && Near(s.points[0].y, 36);
      }));
    }
    if (c.word == &PFDInputs::heading && c.ssm == SSM_NCD) {
      // The bare card: no index.
      EXPECT_EQ(Find(shapes, "poly", 15, 3), nullptr);
    }
  }
}

TEST_F(PfdInstruments, ChangeBoxesTakeTheThrustModesPenAndShowForEmptyTexts) {
  // Finds the outlines that span heights 0 to 12 and returns their pens in drawing order, so
  // comparing the list checks the number of boxes as well as their colour.
  auto boxes = [&](const std::vector<PfdShape>& shapes) {
    std::vector<int> pens;
    for (const PfdShape& s : shapes)
      if (s.kind == "poly" && s.points.size() == 4 && Near(s.points[0].y, 0) && Near(s.points[2].y, 12))
        pens.push_back(s.pen);
    return pens;
  };
  // Two different pens show that the boxes follow the input; a fixed colour could match one of
  // them at most.
  for (int pen : {2, 15}) {
    SCOPED_TRACE(pen);
    pfd.inputs.thrustModePen = static_cast<uint8_t>(pen);
    pfd.inputs.thrustModeChanged = pfd.inputs.pitchModeChanged = pfd.inputs.rollModeChanged = 1;
    std::strcpy(pfd.inputs.thrustModeText, "N1");
    pfd.inputs.rollModeText[0] = '\0';  // an empty text still has its box
    std::strcpy(pfd.inputs.pitchModeText, "VNAV SPD");
    EXPECT_EQ(boxes(Frame()), std::vector<int>({pen, pen, pen}));
  }
}

TEST_F(PfdInstruments, TheAutoflightWarningNeedsItsOptionElseTheStatusShows) {
  // The status box is known by its pen 2 and its width of 36, the warning box by its eight points
  // in pen 14.
  auto statusBox = [](const std::vector<PfdShape>& shapes) {
    return std::any_of(shapes.begin(), shapes.end(), [](const PfdShape& s) {
      return s.kind == "poly" && s.pen == 2 && s.points.size() == 4 &&
             Near(s.points[2].x - s.points[0].x, 36);
    });
  };
  auto warningBox = [&](const std::vector<PfdShape>& shapes) {
    return Find(shapes, "poly", 14, 8) != nullptr;
  };
  // The warning and the status change are both raised from the start. Between the two frames only
  // the option changes, so the swap of boxes can come from nothing else.
  pfd.inputs.afdsWarning = pfd.inputs.afdsWarningBox = pfd.inputs.afdsStatusChanged = 1;
  std::strcpy(pfd.inputs.afdsStatusText, "CMD");
  std::vector<PfdShape> shapes = Frame();
  EXPECT_TRUE(statusBox(shapes));
  EXPECT_FALSE(warningBox(shapes));
  pfd.inputs.optionAfdsWarning = 1;
  shapes = Frame();
  EXPECT_FALSE(statusBox(shapes));
  EXPECT_TRUE(warningBox(shapes));
}

}  // namespace

namespace {

TEST_F(PfdInstruments, ValuesNoInstrumentCanShowDrawWithoutFault) {
  // Under the sanitizers an overflowing conversion or a runaway loop fails here.
  for (double v : {std::nan(""), 1e12, -1e12, 1e300, -0.0}) {
    SCOPED_TRACE(v);
    // The words keep a normal status, so the instruments have to work with the value instead of
    // dropping it for its status.
    for (CDWDOUBLE* w : {&pfd.inputs.airspeed, &pfd.inputs.verticalSpeed, &pfd.inputs.heading,
                         &pfd.inputs.selectedSpeed, &pfd.inputs.track, &pfd.inputs.selectedHeading,
                         &pfd.inputs.maxSpeed, &pfd.inputs.minSpeed, &pfd.inputs.speedTrend})
      *w = PfdWord(v);
    // The shapes do not matter here, so the frame is dispatched directly and just its result is
    // checked.
    EXPECT_EQ(pfd.Dispatch(2, 0.0), 1);
  }
}

}  // namespace
