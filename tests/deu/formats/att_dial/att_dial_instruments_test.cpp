// The attitude-dial format's instruments through the recording driver: the
// sphere and ladder, the flight director, the radio altitude and deviation
// scales, the heading bug and the alert texts of the mode annunciations.
#include <cmath>
#include <cstdio>

#include "att_dial_support.h"

namespace {

constexpr double kH = 3.020134210586548;  // design units per degree of pitch

using AttDialSphere = AttDialDrawTest;

TEST_F(AttDialSphere, PitchAndRollPlaceTheHorizonAndAreas) {
  struct Case {
    double pitch, roll;
    double horizonY;    // below the centre, at the true (folded) pitch
    double groundTopY;  // the areas' horizon below the centre
  } cases[] = {
      {0, 0, 0, 0},
      {10, 0, 10 * kH, 10 * kH},
      {25, 0, 25 * kH, 21.5 * kH},  // areas held at the window's edge
      {-25, 0, -25 * kH, -21.5 * kH},
      {100, 0, -80 * kH, -80 * kH},  // over the vertical: 80 seen upside down
      {0, 190, 0, 0},
  };
  const QSD_POINT c = format.layout.attitudeCentre;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pitch);
    QSD_POINT horizon[2];
    const std::vector<AttDrawn> d =
        Drawn([&] { format.DrawAttitudeSphere(c, format.layout.sphere, k.pitch, k.roll, horizon); });
    EXPECT_NEAR((horizon[0].y + horizon[1].y) / 2 - c.y, k.horizonY, 1e-6);
    EXPECT_NEAR((horizon[0].x + horizon[1].x) / 2, c.x, 1e-6);
    // The ground is filled first; its horizon edge is its first two corners.
    ASSERT_GE(d.size(), 2u);
    EXPECT_EQ(d[0].kind, "polyFill");
    EXPECT_EQ(d[0].pen, 6);
    EXPECT_EQ(d[1].pen, 3);
    // Filled polygons reach the driver in whole pixels.
    EXPECT_NEAR((d[0].points[0].y + d[0].points[1].y) / 2 - c.y, k.groundTopY, 0.5);
  }
  // Roll 190 is -170: the horizon's ends turned by -170.
  QSD_POINT h190[2], h170[2];
  format.DrawAttitudeSphere(c, format.layout.sphere, 5, 190, h190);
  format.DrawAttitudeSphere(c, format.layout.sphere, 5, -170, h170);
  EXPECT_NEAR(h190[0].x, h170[0].x, 1e-9);
  EXPECT_NEAR(h190[0].y, h170[0].y, 1e-9);
}

TEST(AttDialLadder, LabelsReadThePitchAsThePilotSeesIt) {
  const double cases[][2] = {{10, 10}, {-30, 30}, {90, 90}, {100, 80}, {170, 10}, {190, 10}, {200, 20}};
  for (const auto& c : cases) EXPECT_EQ(CDEUFMT_ATTDIAL::LadderLabel(c[0]), c[1]) << c[0];
}

// Pitch 10: the rung through the centre is the 10-degree rung, and the
// ladder reaches one rung past the window's 22.5 degrees either way, no
// rung on the horizon.
TEST_F(AttDialSphere, TheLadderCoversTheWindowAroundThePitch) {
  const QSD_POINT c = format.layout.attitudeCentre;
  QSD_POINT horizon[2];
  const std::vector<AttDrawn> d =
      Drawn([&] { format.DrawAttitudeSphere(c, format.layout.sphere, 10, 0, horizon); });
  double highest = 1e9, lowest = -1e9;
  bool centreRung = false, horizonRung = false;
  for (size_t i = 3; i < d.size(); ++i) {
    if (d[i].points.size() != 2 || d[i].points[0].y != d[i].points[1].y) continue;
    const double y = d[i].points[0].y - c.y;
    const double half = std::fabs(d[i].points[1].x - d[i].points[0].x) / 2;
    if (std::fabs(y) < 1e-6 && std::fabs(half - 21.5) < 1e-6) centreRung = true;
    if (std::fabs(y - 10 * kH) < 1e-6 && half < 100) horizonRung = true;
    highest = std::min(highest, y), lowest = std::max(lowest, y);
  }
  EXPECT_TRUE(centreRung);
  EXPECT_FALSE(horizonRung);
  EXPECT_NEAR(highest / kH, -25, 1.0);
  EXPECT_NEAR(lowest / kH, 25, 1.0);
}

using AttDialFlightDirector = AttDialDrawTest;

// The command-cue option in a format without a command cue shows the bars,
// and the aircraft symbol, rather than nothing.
TEST_F(AttDialFlightDirector, BarsByStatusWhateverTheCueOption) {
  struct Case {
    uint8_t cue;
    int16_t pitchStatus, rollStatus;
    int bars;
  } cases[] = {{0, 3, 3, 2}, {0, 3, 1, 1}, {0, 1, 1, 0}, {1, 3, 3, 2}, {1, 3, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << +c.cue << " " << c.pitchStatus << " " << c.rollStatus);
    AttDialBlock& b = format.inputs;
    b.fdCommandCue = c.cue;
    b.fdPitch = 3, b.fdRoll = 10;
    b.fdPitchStatus = c.pitchStatus, b.fdRollStatus = c.rollStatus;
    int bars = 0, symbolOutlines = 0;
    for (const AttDrawn& d : Frame()) {
      if (d.kind == "polyFill" && d.pen == 13 && d.points.size() == 4) ++bars;
      if (d.kind == "poly" && d.pen == 15 && d.points.size() == 7 && d.points[0].x == 203 - 42)
        ++symbolOutlines;
    }
    EXPECT_EQ(bars, c.bars);
    EXPECT_EQ(symbolOutlines, 1);
  }
}

using AttDialApproach = AttDialDrawTest;

TEST(AttDialRadioAltitude, DialAngleIsATurnPerThousandFeetHeldToOneTurn) {
  const double cases[][2] = {{0, 0}, {250, 90}, {1000, 360}, {1500, 360}, {-3, 0}, {-1000, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(CDEUFMT_ATTDIAL::RadioAltitudeAngle(c[0]), c[1]) << c[0];
}

// In dial mode the arc runs from three o'clock counter-clockwise; below the
// ground there is no arc, not an almost full one.
TEST_F(AttDialApproach, TheRadioAltitudeDialArc) {
  struct Case {
    double feet;
    double end;  // 0: no arc
  } cases[] = {{250, 90}, {1000, 360}, {-3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feet);
    format.inputs.raDialOption = 1;
    format.inputs.radioAltitude = c.feet;
    format.inputs.radioAltitudeStatus = 3;
    rec.Calls();
    format.Dispatch(2, 0.0);
    const QSD_POINT centre = format.layout.radioAltitudeCentre;
    double end = 0.0;
    for (const std::string& call : rec.Calls()) {
      double x, y, rx, ry, a0, a1;
      if (std::sscanf(call.c_str(), "arc(%lf %lf, %lf %lf, %lf, %lf)", &x, &y, &rx, &ry, &a0, &a1) == 6 &&
          x == centre.x && y == centre.y && rx == 18) {
        EXPECT_EQ(a0, 0.0);
        end = a1;
      }
    }
    EXPECT_EQ(end, c.end);
  }
}

// Deviations at or beyond the limit park the pointers at the limit; the
// expanded localizer scale moves the pointer twice as far.
TEST_F(AttDialApproach, DeviationPointersStopAtTheLimit) {
  AttDialBlock& b = format.inputs;
  b.ilsStatus = 3;
  auto pointerX = [&](double dev, uint8_t expanded) {
    b.localizerDev = dev;
    b.locExpanded = expanded;
    for (const AttDrawn& d : Frame())
      if (d.kind == "poly" && d.pen == 13 && d.points.size() == 5 && d.points[0].y == d.points[1].y &&
          d.points[2].y - d.points[0].y == 8)
        return d.points[0].x + 2 - format.layout.localizerScaleCentre.x;
    return -1e9;
  };
  // Outlines reach the driver in whole pixels.
  EXPECT_NEAR(pointerX(1, 0), 15, 0.5);
  EXPECT_NEAR(pointerX(1, 1), 30, 0.5);
  EXPECT_EQ(pointerX(2.5, 0), pointerX(9, 0));
  EXPECT_EQ(pointerX(-2.5, 0), pointerX(-1e9, 0));
  EXPECT_NEAR(pointerX(-2.5, 0), -2.5 * 15, 0.5);
}

TEST(AttDialHeading, TheBugParksAHundredDegreesFromTheTop) {
  struct Case {
    double heading, selected, turn;
  } cases[] = {{90, 300, 100}, {300, 90, -100}, {10, 350, -340},
               {0, 90, -90},   {0, 100, -100},  {0, 101, -100}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(CDEUFMT_ATTDIAL::HeadingBugTurn(c.heading, c.selected), c.turn)
        << c.heading << " " << c.selected;
}

using AttDialAnnunciations = AttDialDrawTest;

// Alert texts A and B stand in one place: with both flags only A is drawn.
TEST_F(AttDialAnnunciations, AlertTextBNeverOverprintsA) {
  auto strokes = [&](std::initializer_list<int> flags) {
    std::memset(format.inputs.modeFlags, 0, sizeof format.inputs.modeFlags);
    for (int f : flags) format.inputs.modeFlags[f] = 1;
    int n = 0;
    for (const AttDrawn& d : Drawn([&] { format.DrawModeAnnunciations(); }))
      if (d.pen == 14 && d.kind != "polyFill") ++n;
    return n;
  };
  const int a = strokes({1}), b = strokes({2}), c = strokes({0});
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);
  EXPECT_EQ(strokes({1, 2}), a);
  EXPECT_EQ(strokes({0, 1}), a + c);
  EXPECT_EQ(strokes({0, 2}), b);
}

}  // namespace
