// The navigation display's drawing steps: compass rose and arc, course
// pointer, deviation bar and glideslope, track box, heading pointer,
// altitude arc and the receiver blocks, read from the recording driver's
// calls in device pixels (one per design unit) and from the texts drawn.
#include <gmock/gmock.h>

#include <algorithm>
#include <numbers>

#include "deu/formats/nd/nd_labels.h"
#include "nd_test_support.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::Not;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

int CountPrefix(const std::vector<std::string>& calls, const char* prefix) {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [prefix](const std::string& s) { return StartsWith(s, prefix); }));
}

// Whether a logged line or polygon starts at p (the driver gets whole pixels).
bool HasPolyFrom(const std::vector<std::string>& calls, QSD_POINT p) {
  return std::any_of(calls.begin(), calls.end(), [p](const std::string& c) {
    if (!StartsWith(c, "poly")) return false;
    const auto pts = PointsOf(c);
    return !pts.empty() && std::fabs(pts[0].x - p.x) <= 0.5 && std::fabs(pts[0].y - p.y) <= 0.5;
  });
}

// The middle of the first polygon of n points that a call of this kind draws.
QSD_POINT MiddleOf(const std::vector<std::string>& calls, const std::string& prefix) {
  for (const auto& c : calls) {
    if (!StartsWith(c, prefix.c_str())) continue;
    const auto pts = PointsOf(c);
    QSD_POINT m{0, 0};
    for (const auto& p : pts) {
      m.x += p.x / pts.size();
      m.y += p.y / pts.size();
    }
    return m;
  }
  return {-1, -1};
}

// A point at distance r from the centre, in the direction a symbol turned by angle points.
QSD_POINT Along(QSD_POINT centre, double r, double angle) {
  return {centre.x - r * std::sin(angle * kDeg), centre.y - r * std::cos(angle * kDeg)};
}

using NdCompass = NdFixture;

TEST_F(NdCompass, TheRoseTurnsWithTheHeadingAndLabelsEveryThirtyDegrees) {
  nd.inputs.headingReference = Word(123.4);
  const auto calls = Step(&CDEUFMT_ND::DrawCompassRose);
  // 72 ticks and seven fixed 45-degree marks.
  EXPECT_EQ(CountPrefix(calls, "poly(2"), 79);
  // The ten-degree tick of 120 stands 3.4 degrees left of the top.
  EXPECT_TRUE(HasPolyFrom(calls, Along({275, 298}, 197, 3.4)));
  EXPECT_THAT(Texts(), ElementsAre("12", "15", "18", "21", "24", "27", "30", "33", "0", "3", "6", "9"));
  const NdText* twelve = FindText("12");
  ASSERT_NE(twelve, nullptr);
  EXPECT_NEAR(twelve->angle, 3.4, 1e-9);
  const QSD_POINT at = Along({275, 298}, 197 - kNdRoseLabelDepth, 3.4);
  EXPECT_NEAR(twelve->x, at.x, 1e-9);
  EXPECT_NEAR(twelve->y, at.y + 2.0, 1e-9);
  EXPECT_EQ(twelve->flags, 0xa);
  EXPECT_NEAR(FindText("15")->angle, 3.4 - 30.0, 1e-9);
}

TEST_F(NdCompass, EachScaleShowsWhatItsReferenceStatusAllows) {
  struct Case {
    void (CDEUFMT_ND::*step)();
    int mode;
    bool centred;
    DW_SSM status;
    int lines, labels, arcs;
  };
  const Case cases[] = {
      {&CDEUFMT_ND::DrawCompassRose, kNdModeVor, true, SSM_NO, 79, 12, 0},
      {&CDEUFMT_ND::DrawCompassRose, kNdModeVor, true, SSM_NCD, 79, 0, 0},
      {&CDEUFMT_ND::DrawCompassRose, kNdModeVor, true, SSM_FW, 0, 0, 0},
      {&CDEUFMT_ND::DrawCompassArc, kNdModeVor, false, SSM_NO, 24, 4, 1},
      {&CDEUFMT_ND::DrawCompassArc, kNdModeVor, false, SSM_NCD, 24, 0, 1},
      {&CDEUFMT_ND::DrawCompassArc, kNdModeVor, false, SSM_FW, 0, 0, 0},
      {&CDEUFMT_ND::DrawMapCompassRose, kNdModeMap, true, SSM_NO, 36, 12, 0},
      {&CDEUFMT_ND::DrawMapCompassRose, kNdModeMap, true, SSM_NCD, 24, 0, 0},
      {&CDEUFMT_ND::DrawMapCompassRose, kNdModeMap, true, SSM_FW, 0, 0, 0},
  };
  for (const Case& c : cases) {
    nd.inputs.mode = static_cast<int16_t>(c.mode);
    nd.inputs.centred = c.centred;
    nd.inputs.headingReference = Word(123.4, c.status);
    const auto calls = Step(c.step);
    EXPECT_EQ(CountPrefix(calls, "poly(2"), c.lines) << c.mode << c.centred << c.status;
    EXPECT_EQ(static_cast<int>(nd.texts.size()), c.labels) << c.mode << c.centred << c.status;
    EXPECT_EQ(CountPrefix(calls, "arc("), c.arcs) << c.mode << c.centred << c.status;
  }
}

TEST_F(NdCompass, TheMapRoseReadsTheTrackWithTrackUpAndReferencesAreHeldToOneTurn) {
  nd.inputs.mode = kNdModeMap;
  nd.inputs.headingUp = 0;
  nd.inputs.trackUp = 1;
  nd.inputs.trackReference = Word(95.0);
  Step(&CDEUFMT_ND::DrawMapCompassRose);
  const NdText* nine = FindText("9");
  ASSERT_NE(nine, nullptr);
  EXPECT_NEAR(std::remainder(nine->angle, 360.0), 5.0, 1e-9);  // 90 stands 5 degrees left of the top

  // Below 0 reads as 0 and 360 or more as 360: north at the top either way.
  for (double h : {-12.0, 0.0, 360.0, 365.0}) {
    nd.inputs.trackReference = Word(h);
    Step(&CDEUFMT_ND::DrawMapCompassRose);
    const NdText* north = FindText("0");
    ASSERT_NE(north, nullptr) << h;
    EXPECT_NEAR(std::remainder(north->angle, 360.0), 0.0, 1e-9) << h;
  }
}

using NdCourse = NdFixture;

TEST_F(NdCourse, ThePointerPointsAlongTheCourseOnTheCompassAsItReads) {
  // Heading up, heading 90, course 80: the pointer leans 10 degrees left.
  auto calls = Step(&CDEUFMT_ND::DrawCoursePointer);
  EXPECT_TRUE(HasPolyFrom(calls, Along({275, 298}, 177, 10.0)));
  // Track up, track 95 with 5 degrees of drift: the course stands where 80
  // reads on the track scale, 15 degrees left, not turned by the drift again.
  nd.inputs.headingUp = 0;
  nd.inputs.trackUp = 1;
  calls = Step(&CDEUFMT_ND::DrawCoursePointer);
  EXPECT_TRUE(HasPolyFrom(calls, Along({275, 298}, 177, 15.0)));
  EXPECT_FALSE(HasPolyFrom(calls, Along({275, 298}, 177, 20.0)));
  // The expanded pointer's head line and dashed tail run along the same course.
  nd.inputs.centred = 0;
  calls = Step(&CDEUFMT_ND::DrawCoursePointer);
  EXPECT_TRUE(HasPolyFrom(calls, Along({275, 442}, 357, 15.0)));
}

TEST_F(NdCourse, ThePointerNeedsACourseAReferenceAndTheModesDeviationUnlessInTest) {
  struct Case {
    DW_SSM course, deviation, frequency;
    int mode;
    bool drawn;
  };
  const Case cases[] = {
      {SSM_NO, SSM_NO, SSM_NO, kNdModeVor, true},      {SSM_NCD, SSM_NO, SSM_NO, kNdModeVor, false},
      {SSM_NO, SSM_FW, SSM_NO, kNdModeVor, false},      // tuned, deviation lost
      {SSM_NO, SSM_FW, SSM_FW, kNdModeVor, true},       // nothing tuned: the course alone
      {SSM_NO, SSM_NO, SSM_NO, kNdModeApproach, true},  // the localizer's deviation counts
      {SSM_FW, SSM_FT, SSM_NO, kNdModeVor, true},       // test draws it whatever the course
  };
  for (const Case& c : cases) {
    nd.inputs.mode = static_cast<int16_t>(c.mode);
    nd.inputs.selectedCourse.ssm = c.course;
    nd.inputs.navDeviation.ssm = c.deviation;
    nd.inputs.navFrequency.ssm = c.frequency;
    const auto calls = Step(&CDEUFMT_ND::DrawCoursePointer);
    EXPECT_EQ(CountPrefix(calls, "poly") > 0, c.drawn) << c.course << c.deviation << c.frequency << c.mode;
  }
}

TEST_F(NdCourse, TheDeviationBarMovesTwoDotsAndStopsBeyondTheUsableLimit) {
  nd.inputs.selectedCourse = Word(90.0);  // along the heading: the scale lies across the screen
  struct Case {
    double deviation;
    double x;
    bool held;
  };
  const Case cases[] = {
      {2.0, 275 + 82, false},
      {-2.0, 275 - 82, false},
      {1.0, 275 + 41, false},
      {kNdDeviationLimit - 0.05, 275 + 92.4, false},  // usable, but never past the stop
      {kNdDeviationLimit, 275 + 92.4, true},
      {-kNdDeviationLimit, 275 - 92.4, true},
      {5.0, 275 + 92.4, true},
      {-5.0, 275 - 92.4, true},
  };
  for (const Case& c : cases) {
    nd.inputs.navDeviation = Word(c.deviation);
    auto calls = Step(&CDEUFMT_ND::DrawCourseDeviation);
    EXPECT_NEAR(MiddleOf(calls, "poly(4, 1").x, c.x, 0.5) << c.deviation;
    EXPECT_EQ(CountPrefix(calls, "arc("), 4) << c.deviation;  // the dots
    // The localizer bar is filled while usable, an outline when stopped.
    nd.inputs.mode = kNdModeApproach;
    nd.inputs.localizerDeviation = Word(c.deviation);
    calls = Step(&CDEUFMT_ND::DrawLocalizerDeviation);
    EXPECT_NEAR(MiddleOf(calls, c.held ? "poly(4, 1" : "polyFill(4").x, c.x, 0.5) << c.deviation;
    nd.inputs.mode = kNdModeVor;
  }
  // Turned with the course, 10 degrees left of the heading: two dots right lie a little higher.
  nd.inputs.selectedCourse = Word(80.0);
  nd.inputs.navDeviation = Word(2.0);
  const QSD_POINT m = MiddleOf(Step(&CDEUFMT_ND::DrawCourseDeviation), "poly(4, 1");
  EXPECT_NEAR(m.x, 275 + 82 * std::cos(10 * kDeg), 0.5);
  EXPECT_NEAR(m.y, 298 - 82 * std::sin(10 * kDeg), 0.5);
}

TEST_F(NdCourse, WithoutADeviationOnlyTheDotsOfATunedReceiverShow) {
  nd.inputs.navDeviation.ssm = SSM_FW;
  nd.inputs.navFrequency.ssm = SSM_NCD;
  auto calls = Step(&CDEUFMT_ND::DrawCourseDeviation);
  EXPECT_EQ(CountPrefix(calls, "arc("), 4);
  EXPECT_EQ(CountPrefix(calls, "poly"), 0);
  nd.inputs.navFrequency.ssm = SSM_FW;
  EXPECT_EQ(CountPrefix(Step(&CDEUFMT_ND::DrawCourseDeviation), "arc("), 0);
  nd.inputs.localizerDeviation.ssm = SSM_FW;
  EXPECT_TRUE(Step(&CDEUFMT_ND::DrawLocalizerDeviation).empty());
}

TEST_F(NdCourse, TheGlideslopePointerMovesByDotsAndStopsOrHidesWithTheFlightControls) {
  nd.inputs.mode = kNdModeApproach;
  struct Case {
    double deviation;
    double y;
    const char* shape;
  };
  const Case cases[] = {{1.0, 298 + 41, "polyFill(4"},
                        {-2.0, 298 - 82, "polyFill(4"},
                        {kNdDeviationLimit, 298 + 92.4, "poly(4, 1"},
                        {-4.0, 298 - 92.4, "poly(4, 1"}};
  for (const Case& c : cases) {
    nd.inputs.glideslopeDeviation = Word(c.deviation);
    const auto calls = Step(&CDEUFMT_ND::DrawGlideslope);
    // The background is the first filled shape; the pointer follows it.
    std::vector<std::string> after(std::find(calls.begin(), calls.end(), "penColor(13)"), calls.end());
    const QSD_POINT m = MiddleOf(after, c.shape);
    EXPECT_NEAR(m.x, 535, 0.5) << c.deviation;
    EXPECT_NEAR(m.y, c.y, 0.5) << c.deviation;
  }
  // Flight-control flag 1 without flag 2 hides the pointer; the scale turns yellow.
  nd.inputs.glideslopeDeviation = Word(1.0);
  nd.inputs.fccFlag1 = 1;
  auto calls = Step(&CDEUFMT_ND::DrawGlideslope);
  EXPECT_THAT(calls, Not(Contains("penColor(13)")));
  EXPECT_THAT(calls, Contains("penColor(14)"));
  EXPECT_EQ(CountPrefix(calls, "arc("), 4);
  // A failed glideslope on a tuned receiver: the flag at the compass centre's height.
  nd.inputs.centred = 0;
  nd.inputs.glideslopeDeviation.ssm = SSM_FW;
  Step(&CDEUFMT_ND::DrawGlideslope);
  const NdText* flag = FindText(kNdGlideslopeFlag);
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->x, 533);
  EXPECT_EQ(flag->y, 442);
  EXPECT_EQ(flag->flags, 0x80a);
  nd.inputs.navFrequency.ssm = SSM_FW;
  Step(&CDEUFMT_ND::DrawGlideslope);
  EXPECT_EQ(FindText(kNdGlideslopeFlag), nullptr);
}

using NdTrackBox = NdFixture;

TEST_F(NdTrackBox, TheReadoutShowsTheReferenceInUseOrItsFlag) {
  struct Case {
    bool trackUp, headingUp;
    CDWDOUBLE reference;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {false, true, Word(90.0), {"HDG", "090", "MAG"}},
      {false, true, Word(0.2), {"HDG", "360", "MAG"}},
      {false, true, Word(359.7), {"HDG", "360", "MAG"}},
      {false, true, Word(90.0, SSM_NCD), {"HDG", "---", "MAG"}},
      {false, true, Word(90.0, SSM_FW), {"HDG", "MAG"}},  // the flag's label
      {true, false, Word(95.0), {"TRK", "095", "MAG"}},
      {false, false, Word(90.0), {"MAG"}},
  };
  for (const Case& c : cases) {
    nd.inputs.trackUp = c.trackUp;
    nd.inputs.headingUp = c.headingUp;
    (c.trackUp ? nd.inputs.trackReference : nd.inputs.headingReference) = c.reference;
    const auto calls = Step(&CDEUFMT_ND::DrawTrackBox);
    EXPECT_EQ(Texts(), c.texts) << c.reference.value << " " << c.reference.ssm;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "penColor(14)") > 0, c.reference.ssm == SSM_FW);
  }
  nd.inputs.headingReference = Word(90.0, SSM_FW);
  nd.inputs.headingUp = 1;
  Step(&CDEUFMT_ND::DrawTrackBox);
  ASSERT_EQ(nd.texts.size(), 2u);
  EXPECT_EQ(nd.texts[0].x, 260);  // the flag's label where the readout would be
  EXPECT_EQ(nd.texts[0].pens, kNdPenYellow);
}

TEST_F(NdTrackBox, AChangedReferenceSourceIsBoxedForTenSeconds) {
  nd.inputs.refSourceFlag = 1;
  nd.inputs.refSourceAlert = 1;
  nd.Update(0.1);
  rec.Calls();
  nd.DrawTrackBox();
  auto calls = rec.Calls();
  EXPECT_THAT(calls, Contains("penColor(12)"));
  EXPECT_TRUE(HasPolyFrom(calls, {331 - 21, 73 - 13}));
  EXPECT_EQ(FindText(kNdRefTrue)->y, 64);
  for (int i = 0; i < 98; ++i) nd.Update(0.1);
  rec.Calls();
  nd.DrawTrackBox();
  EXPECT_TRUE(HasPolyFrom(rec.Calls(), {331 - 21, 73 - 13}));
  for (int i = 0; i < 4; ++i) nd.Update(0.1);  // ten seconds of frames, and the float ramp's last step
  rec.Calls();
  nd.DrawTrackBox();
  EXPECT_FALSE(HasPolyFrom(rec.Calls(), {331 - 21, 73 - 13}));
}

TEST_F(NdTrackBox, TheHeadingPointerStandsOnTheRingAtTheDriftWithTrackUp) {
  auto calls = Step(&CDEUFMT_ND::DrawHeadingPointer);
  EXPECT_TRUE(HasPolyFrom(calls, {275 - 8, 298 - 197 - 16}));
  nd.inputs.headingUp = 0;
  nd.inputs.trackUp = 1;
  nd.inputs.driftAngle = Word(10.0);
  nd.inputs.centred = 0;
  calls = Step(&CDEUFMT_ND::DrawHeadingPointer);
  const auto pts = PointsOf(calls.back());
  ASSERT_EQ(pts.size(), 3u);
  EXPECT_NEAR(pts[2].x, Along({275, 442}, 386, 10).x, 0.5);
  EXPECT_NEAR(pts[2].y, Along({275, 442}, 386, 10).y, 0.5);
  nd.inputs.driftAngle.ssm = SSM_NCD;
  EXPECT_TRUE(Step(&CDEUFMT_ND::DrawHeadingPointer).empty());
}

TEST_F(NdTrackBox, TheAltitudeArcStandsWhereTheDistanceIsAndOnlyInsideTheRange) {
  nd.inputs.mode = kNdModeMap;
  nd.inputs.centred = 0;
  nd.inputs.altitudeArcDistance = Word(10.0);
  // 386 / 40 units a mile: the arc's top 96.5 units ahead of the aircraft,
  // its centre at 442 - 96.5 + 163 = 508.5, on pixel 509.
  EXPECT_THAT(Step(&CDEUFMT_ND::DrawAltitudeRangeArc),
              ElementsAre("penColor(2)", "arc(275 509, 163 163, 50, 130)"));
  nd.inputs.centred = 1;
  nd.inputs.rangeNm.value = 20;
  EXPECT_THAT(Step(&CDEUFMT_ND::DrawAltitudeRangeArc),
              ElementsAre("penColor(2)", "arc(275 329, 129 129, 50, 130)"));
  nd.inputs.altitudeArcDistance = Word(20.0);  // at the range
  EXPECT_TRUE(Step(&CDEUFMT_ND::DrawAltitudeRangeArc).empty());
  nd.inputs.altitudeArcDistance = Word(5.0, SSM_NCD);  // level: no point to reach
  EXPECT_TRUE(Step(&CDEUFMT_ND::DrawAltitudeRangeArc).empty());
}

TEST_F(NdTrackBox, GroundSpeedReadsWholeKnotsOrDashes) {
  Step(&CDEUFMT_ND::DrawGroundSpeed);
  EXPECT_THAT(Texts(), ElementsAre("GS", "250"));
  nd.inputs.groundSpeed.ssm = SSM_FW;
  Step(&CDEUFMT_ND::DrawGroundSpeed);
  EXPECT_THAT(Texts(), ElementsAre("GS", "---"));
}

using NdSources = NdFixture;

TEST_F(NdSources, TheCourseReceiverBlockShowsLabelIdentCourseAndDistance) {
  NDInputs& in = nd.inputs;
  in.navLabelStatus = SSM_NO;
  in.navIdentStatus = SSM_NO;
  SetText(in.navIdent, "ABC");
  in.dmeDistance = Word(12.34);
  struct Case {
    const char* label;
    bool vor1Fail, dme1Fail, dme2Fail;
    std::vector<std::string> texts;
  };
  const std::string vor1 = NDreceiverLabel(false, 1), ils2 = NDreceiverLabel(true, 2);
  const Case cases[] = {
      {vor1.c_str(), false, false, false, {vor1, "ABC", "CRS", "080", "12.3", "DME"}},
      // The failed receiver's flag in place of its lines; the DME line stays.
      {vor1.c_str(), true, false, false, {vor1, "12.3", "DME"}},
      {vor1.c_str(), false, true, false, {vor1, "ABC", "CRS", "080", kNdDmeFlag1}},
      {ils2.c_str(), true, false, true, {ils2, "ABC", "CRS", "080", kNdDmeFlag2}},
      {ils2.c_str(), false, true, false, {ils2, "ABC", "CRS", "080", "12.3", "DME"}},
  };
  for (const Case& c : cases) {
    SetText(in.navLabel, c.label);
    in.vor1Fail = c.vor1Fail;
    in.dme1Fail = c.dme1Fail;
    in.dme2Fail = c.dme2Fail;
    Step(&CDEUFMT_ND::DrawNavSourceData);
    EXPECT_EQ(Texts(), c.texts) << c.label << c.vor1Fail << c.dme1Fail << c.dme2Fail;
  }
}

TEST_F(NdSources, IdentifiersFrequenciesAndDistancesByStatus) {
  NDInputs& in = nd.inputs;
  in.navLabelStatus = SSM_NO;
  SetText(in.navLabel, NDreceiverLabel(false, 1));
  struct Case {
    DW_SSM identStatus;
    const char* ident;
    DW_SSM frequencyStatus;
    CDWDOUBLE distance;
    std::string identLine, distanceText;
  };
  const Case cases[] = {
      {SSM_NO, "XYZ", SSM_NO, Word(100.0), "XYZ", "100.0"},
      {SSM_NO, "XYZ", SSM_NO, Word(100.1), "XYZ", "100"},
      {SSM_NCD, "XYZ", SSM_NO, Word(7.0), "113.90", "7.0"},
      {SSM_NCD, "", SSM_NCD, Word(7.0, SSM_NCD), kNdNoIdentNav, "---"},
      {SSM_NO, " XY", SSM_NO, Word(7.0, SSM_FW), "", ""},  // an ident starting with a blank is left out
  };
  for (const Case& c : cases) {
    in.navIdentStatus = c.identStatus;
    SetText(in.navIdent, c.ident);
    in.navFrequency.ssm = c.frequencyStatus;
    in.dmeDistance = c.distance;
    Step(&CDEUFMT_ND::DrawNavSourceData);
    const auto texts = Texts();
    if (!c.identLine.empty()) {
      EXPECT_THAT(texts, Contains(c.identLine)) << c.ident;
    } else {
      EXPECT_THAT(texts, Not(Contains(" XY")));
    }
    if (!c.distanceText.empty()) {
      EXPECT_THAT(texts, Contains(c.distanceText)) << c.distance.value;
    } else {
      EXPECT_THAT(texts, Not(Contains("DME")));
    }
  }
}

TEST_F(NdSources, BearingPointerOnesBlockByItsSource) {
  NDInputs& in = nd.inputs;
  in.bearing1LabelStatus = SSM_NO;
  in.bearing1IdentStatus = SSM_NO;
  in.bearing1Frequency = Word(113.9);
  in.bearing1Distance = Word(23.0);
  SetText(in.bearing1Ident, "DEF");
  const std::string adf = NDpointerLabel(true, 1), vor = NDpointerLabel(false, 1);

  SetText(in.bearing1Label, vor);
  in.bearing1Pen = kNdPenGreen;
  Step(&CDEUFMT_ND::DrawBearingData1);
  EXPECT_THAT(Texts(), ElementsAre(vor, "DEF", "DME", "23.0"));
  EXPECT_EQ(nd.texts[0].pens, kNdPenGreen);
  in.dme1Fail = 1;
  Step(&CDEUFMT_ND::DrawBearingData1);
  EXPECT_THAT(Texts(), ElementsAre(vor, "DEF", kNdDmeFlag1));
  in.dme1Fail = 0;
  in.vor1Fail = 1;
  Step(&CDEUFMT_ND::DrawBearingData1);
  EXPECT_THAT(Texts(), ElementsAre(vor, "DME", "23.0"));
  EXPECT_EQ(nd.texts[0].pens, kNdPenYellow);
  in.vor1Fail = 0;

  SetText(in.bearing1Label, adf);
  in.bearing1Pen = kNdPenCyan;
  in.bearing1IdentStatus = SSM_FW;
  in.bearing1Frequency = Word(350.0);
  Step(&CDEUFMT_ND::DrawBearingData1);
  EXPECT_THAT(Texts(), ElementsAre(adf, "350"));
  in.adf1Mode = 1;  // the receiver in its listening mode: no identifier line
  Step(&CDEUFMT_ND::DrawBearingData1);
  EXPECT_THAT(Texts(), ElementsAre(adf));
  in.bearing1LabelStatus = SSM_NCD;
  Step(&CDEUFMT_ND::DrawBearingData1);
  EXPECT_TRUE(nd.texts.empty());
}

}  // namespace
