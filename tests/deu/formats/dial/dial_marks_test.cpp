// What the dials choose to draw, as values: the airspeed dial's bands,
// overspeed stripes, rim marker and bug labels and its Mach text, and the
// bearing dial's pointers and DME texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "deu/common/speed_bug_labels.h"
#include "deu/formats/dial/airspeed_dial.h"
#include "deu/formats/dial/bearing_dial.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Takes two value and status pairs, minimum speed first, and leaves the other inputs at their
// defaults, so a table row can state just the speeds that matter to the low bands.
AirspeedDialInputs Speeds(double minimum, int16_t minimumStatus, double minManeuver,
                          int16_t minManeuverStatus) {
  AirspeedDialInputs in;
  in.minimumSpeed = minimum;
  in.minimumSpeedStatus = minimumStatus;
  in.minManeuverSpeed = minManeuver;
  in.minManeuverSpeedStatus = minManeuverStatus;
  return in;
}

// The low bands run to the top of the dial (arc angle 90). One that reaches
// 60 kt or less has no length: its two ends meet, and an arc between them
// would be a whole ring.
TEST(AirspeedBands, LowBandsRunToTheScaleStartAndVanishWhenTheyHaveNoLength) {
  // shown and arc are separate results: a band can be shown, with a marker at its speed, and still
  // have no arc to draw. amberEnd is the arc angle where the amber band meets the red one, or 90
  // when there is no usable minimum speed.
  struct Case {
    const char* what;
    AirspeedDialInputs in;
    bool redShown, redArc, amberShown, amberArc;
    double amberEnd;
  };
  // Arc angles are 450 minus the dial angle, so they fall as speed rises. At 120 kt the dial angle
  // is 70 * 240 / 190, about 75.8, which puts the joint of the two bands near 374.2. A status
  // other than 3 hides a band here, and so does a minimum speed of NaN despite its status of 3.
  const Case cases[] = {
      {"both valid", Speeds(120, 3, 140, 3), true, true, true, true, 450 - AirspeedAngle(120)},
      {"minimum speed at the scale start", Speeds(60, 3, 140, 3), true, false, true, true, 450},
      {"minimum speed below the scale", Speeds(40, 3, 140, 3), true, false, true, true, 450},
      {"manoeuvre speed at the minimum", Speeds(120, 3, 120, 3), true, true, true, false,
       450 - AirspeedAngle(120)},
      {"minimum invalid, manoeuvre speed low", Speeds(0, 0, 55, 3), false, false, true, false, 90},
      {"minimum invalid", Speeds(0, 1, 140, 3), false, false, true, true, 90},
      {"minimum not a number", Speeds(kNan, 3, 140, 3), false, false, true, true, 90},
      {"manoeuvre speed invalid", Speeds(120, 3, 140, 2), true, true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SpeedBand red = MinimumSpeedBand(c.in);
    EXPECT_EQ(red.shown, c.redShown);
    EXPECT_EQ(red.arc, c.redArc);
    if (red.arc) {
      EXPECT_EQ(red.end, 90);
      // 90 and 450 are the same direction. A red band from 120 kt gives about 374.2 - 90 = 284.2,
      // while one from 60 kt would give exactly 360, which is why that row expects no arc.
      EXPECT_LT(red.start - red.end, 360);
    }
    const SpeedBand amber = MinManeuverBand(c.in);
    EXPECT_EQ(amber.shown, c.amberShown);
    EXPECT_EQ(amber.arc, c.amberArc);
    // The row with the amber band hidden carries 0 as a filler for amberEnd, so the end and marker
    // are compared for shown bands only.
    if (amber.shown) {
      EXPECT_DOUBLE_EQ(amber.end, c.amberEnd);
      EXPECT_EQ(amber.markerSpeed, c.in.minManeuverSpeed);
    }
  }
}

// With both speeds valid the arc runs from 450 - 290 = 160 at 350 kt to 450 - 282 = 168 at 330 kt.
// The start belongs to the higher speed.
TEST(AirspeedBands, TheUpperAmberBandEndsAtTheMaximumSpeedOrTheScaleEnd) {
  AirspeedDialInputs in;
  in.maxManeuverSpeed = 330;
  in.maxManeuverSpeedStatus = 3;
  in.maximumSpeed = 350;
  in.maximumSpeedStatus = 3;
  SpeedBand b = MaxManeuverBand(in);
  EXPECT_TRUE(b.arc);
  EXPECT_DOUBLE_EQ(b.start, 450 - AirspeedAngle(350));
  EXPECT_DOUBLE_EQ(b.end, 450 - AirspeedAngle(330));
  // Without a valid maximum the band reaches the scale end, 450 - 330 = 120. The status stays 0
  // for the checks below, where 460 kt is also pinned to 120 and both ends meet.
  in.maximumSpeedStatus = 0;
  b = MaxManeuverBand(in);
  EXPECT_DOUBLE_EQ(b.start, 120);
  in.maxManeuverSpeed = 460;  // beyond the scale: no length left
  EXPECT_FALSE(MaxManeuverBand(in).arc);
  EXPECT_TRUE(MaxManeuverBand(in).shown);
}

TEST(AirspeedBands, OverspeedStripesAlternateDownToTheScaleEnd) {
  struct Case {
    double maximum;
    int stripes;
  };
  // The stripes fill the arc from the maximum speed down to 120. For 397 kt the dial angle is
  // 308.8, so the arc starts at 141.2 and leaves 21.2 degrees. At 60 kt it is the full 330
  // degrees, or 66 stripes, the largest count expected here.
  const Case cases[] = {
      {450, 0},                         // the band has no length: neither a full nor a partial stripe
      {500, 0}, {kInf, 0},   {400, 4},  // 20 degrees of 5-degree stripes
      {397, 5},                         // 21.2 degrees: four stripes and a partial one
      {60, 66}, {-kInf, 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maximum);
    const OverspeedStripes s = OverspeedBand(c.maximum);
    // Stops the test on a wrong count, since the loop below indexes the stripes by that count.
    ASSERT_EQ(s.count, c.stripes);
    double top = 450 - AirspeedAngle(c.maximum);
    for (int i = 0; i < s.count; ++i) {
      EXPECT_EQ(s.stripe[i].pen, i % 2 == 0 ? 4 : 15) << i;
      EXPECT_DOUBLE_EQ(s.stripe[i].end, top) << i;
      // Holds the last, partial stripe to the scale end: for 397 kt it begins at 121.2 and a full
      // 5 degrees would run past 120.
      EXPECT_GE(s.stripe[i].start, 120) << i;
      EXPECT_LT(s.stripe[i].start, s.stripe[i].end) << i;
      top -= 5;
    }
  }
}

// The order of choice is speedBug3, then the selected speed, then selectedMachCas, each needing
// status 3. The reference marker is expected 15 kt above its bug, so 130 gives 145. A selected
// speed of NaN counts as missing and falls through to 280.
TEST(AirspeedMarks, TheReferenceMarkerWinsOverTheCommandMarker) {
  struct Case {
    const char* what;
    int16_t bug3Status, selectedStatus, machStatus;
    double selected;
    AirspeedMarker::Kind kind;
    double speed;
  };
  const Case cases[] = {
      {"reference and selected", 3, 3, 3, 250, AirspeedMarker::kReference, 145},
      {"selected speed", 1, 3, 3, 250, AirspeedMarker::kCommand, 250},
      {"selected Mach only", 0, 1, 3, 250, AirspeedMarker::kCommand, 280},
      {"selected speed not a number", 1, 3, 3, kNan, AirspeedMarker::kCommand, 280},
      {"none valid", 2, 0, 1, 250, AirspeedMarker::kNone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AirspeedDialInputs in;
    in.speedBug3 = 130;
    in.speedBug3Status = c.bug3Status;
    in.selectedSpeed = c.selected;
    in.selectedSpeedStatus = c.selectedStatus;
    in.selectedMachCas = 280;
    in.selectedMachStatus = c.machStatus;
    const AirspeedMarker m = ChooseAirspeedMarker(in);
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(m.speed, c.speed);
  }
}

TEST(AirspeedMarks, FlapBugLabelsAndMachTexts) {
  EXPECT_EQ(DEUflapBugLabel(0), nullptr);
  // Code 0 means no label. Codes outside 1 to 6, such as 7 and -3, are expected to give the same
  // text as 6 and not a null pointer.
  const std::pair<int32_t, std::string> labels[] = {{1, "UP"}, {2, "1"},  {3, "5"},  {4, "10"},
                                                    {5, "15"}, {6, "25"}, {7, "25"}, {-3, "25"}};
  for (const auto& [code, text] : labels) {
    // Must come before the comparison, because comparing a null character pointer with a
    // std::string is undefined.
    ASSERT_NE(DEUflapBugLabel(code), nullptr) << code;
    EXPECT_EQ(DEUflapBugLabel(code), text) << code;
  }
  // The text has no digit before the point, so it cannot show 1.000. 0.9996 would round to that
  // and has to stay at .999, as do larger values; negative values and NaN give .000.
  const std::pair<double, std::string> machs[] = {{0.785, ".785"}, {0.4, ".400"},  {0.9996, ".999"},
                                                  {1.7, ".999"},   {-0.2, ".000"}, {kInf, ".999"},
                                                  {kNan, ".000"}};
  for (const auto& [mach, text] : machs) {
    char out[8];
    FormatMach(mach, out);
    EXPECT_EQ(out, text) << mach;
  }
}

// All four bearings are valid and differ from each other, so a pointer that reads the wrong source
// shows up as a wrong rotation.
BearingDialInputs Bearings(double heading) {
  BearingDialInputs in;
  in.heading = heading;
  in.headingStatus = 3;
  in.adfBearing1 = 90;
  in.adfBearing1Status = 3;
  in.vorBearing1 = 200;
  in.vorBearing1Status = 3;
  in.adfBearing2 = 45;
  in.adfBearing2Status = 3;
  in.vorBearing2 = 270;
  in.vorBearing2Status = 3;
  return in;
}

TEST(BearingPointers, EachPointerShowsItsSourceOrLiesParkedOrOff) {
  struct Case {
    const char* what;
    double heading;
    uint8_t adf, vor;
    int pointer;
    int16_t status;
    double bearing;
    bool drawn;
    double rotation;
    int pen;
    const char* label;
  };
  // Rotation is heading minus bearing, positive counter-clockwise and not wrapped: 0 - 270 stays
  // -270. A parked pointer lies at 90 but keeps the pen and label of its selected source, so only
  // an unselected one reads OFF.
  const Case cases[] = {
      // Heading 90, bearing 90: straight up.
      {"ADF 1 ahead", 90, 1, 0, 1, 3, 90, true, 0, 11, "ADF 1"},
      // Heading 0, bearing 270: turned a quarter counter-clockwise, to the left.
      {"VOR 2 to the left", 0, 0, 1, 2, 3, 270, true, -270, 2, "VOR 2"},
      {"both selected: the ADF", 10, 1, 1, 1, 3, 40, true, -30, 11, "ADF 1"},
      {"invalid bearing parked", 10, 0, 1, 1, 1, 40, true, 90, 2, "VOR 1"},
      {"bearing not a number parked", 10, 1, 0, 2, 3, kNan, true, 90, 11, "ADF 2"},
      {"infinite bearing parked", 10, 1, 0, 1, 3, kInf, true, 90, 11, "ADF 1"},
      {"not selected", 10, 0, 0, 2, 3, 40, false, 0, 15, "OFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BearingDialInputs in = Bearings(c.heading);
    // The case's bearing goes to the ADF field whenever ADF is selected, even with VOR selected
    // too. In that row VOR 1 keeps its 200, which would give -190 instead of the expected -30.
    // With neither selected the value lands in the VOR field and must have no effect.
    if (c.pointer == 1) {
      in.bearing1IsAdf = c.adf;
      in.bearing1IsVor = c.vor;
      (c.adf ? in.adfBearing1 : in.vorBearing1) = c.bearing;
      (c.adf ? in.adfBearing1Status : in.vorBearing1Status) = c.status;
    } else {
      in.bearing2IsAdf = c.adf;
      in.bearing2IsVor = c.vor;
      (c.adf ? in.adfBearing2 : in.vorBearing2) = c.bearing;
      (c.adf ? in.adfBearing2Status : in.vorBearing2Status) = c.status;
    }
    const BearingPointer p = ChooseBearingPointer(in, c.pointer);
    EXPECT_EQ(p.drawn, c.drawn);
    // An undrawn pointer's rotation is left unchecked, but its pen and label still count.
    if (c.drawn) {
      EXPECT_DOUBLE_EQ(p.rotation, c.rotation);
    }
    EXPECT_EQ(p.pen, c.pen);
    EXPECT_STREQ(p.label, c.label);
  }
}

// From 100 up the text is rounded to a whole number, 250.6 giving 251, and it is capped at 9999 so
// that huge or infinite values stay within the buffer. Negative values and NaN read 0.0.
TEST(BearingPointers, DmeTextsTakeATenthBelowTheThresholdOnly) {
  const std::pair<double, std::string> cases[] = {
      {12.34, "12.3"}, {0, "0.0"},      {99.9, "99.9"}, {100, "100"},  {250.6, "251"},
      {-4, "0.0"},     {1e300, "9999"}, {kInf, "9999"}, {kNan, "0.0"},
  };
  for (const auto& [nm, text] : cases) {
    char out[16];
    FormatDme(nm, out);
    EXPECT_EQ(out, text) << nm;
  }
}

}  // namespace
