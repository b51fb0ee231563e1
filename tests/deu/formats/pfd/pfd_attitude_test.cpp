// The attitude indicator through the recording driver: the sphere's horizon
// and ladder for pitch and roll (through the vertical as well), what is
// clipped to the rounded window, the symbols and guidance cues over it with
// their limits and flags, and the approach deviations and rising runway.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "deu/formats/pfd/pfd_approach.h"
#include "deu/formats/pfd/pfd_attitude.h"
#include "deu/formats/pfd/pfd_attitude_layout.h"
#include "pfd_support.h"

namespace {

constexpr double kK = 3.099787712097168;  // design units per degree of pitch
constexpr double kCx = 133, kCy = 143;

// A drawing call with the clip in force when it was made.
struct Call {
  PfdShape shape;
  bool clipped = false;
  std::vector<std::string> region;  // the calls that built the clip
};

class PfdAttitude : public PfdDrawTest {
 protected:
  void SetUp() override {
    PfdDrawTest::SetUp();
    pfd.inputs.pitch = PfdWord(0.0);
    pfd.inputs.roll = PfdWord(0.0);
    for (CDWDOUBLE* w : {&pfd.inputs.fdPitch, &pfd.inputs.fdRoll, &pfd.inputs.pitchLimit,
                         &pfd.inputs.sideslip, &pfd.inputs.fpvVertical, &pfd.inputs.fpvLateral,
                         &pfd.inputs.tcasPitchLower, &pfd.inputs.tcasPitchUpper, &pfd.inputs.navFrequency,
                         &pfd.inputs.navCourse, &pfd.inputs.navDistance, &pfd.inputs.locDeviation,
                         &pfd.inputs.gsDeviation, &pfd.inputs.radioAltitude})
      *w = PfdWord(0.0, SSM_NCD);
    pfd.inputs.navIdentStatus = SSM_NCD;
  }

  // The calls of one routine, each with the clip in force.
  template <class F>
  std::vector<Call> Calls(F draw) {
    rec.Calls();
    draw();
    std::vector<Call> out;
    bool clipping = false;
    std::vector<std::string> region;
    for (const std::string& call : rec.Calls()) {
      if (getenv("PFD_DUMP")) fprintf(stderr, "%s\n", call.substr(0, 100).c_str());
      if (call == "rgnStart()") {
        clipping = true;
        region.clear();
        continue;
      }
      if (call == "rgnStop()") {
        clipping = false;
        continue;
      }
      if (call.rfind("rectRgn", 0) == 0 || call.rfind("polyRgn", 0) == 0 ||
          call.rfind("rgnSubtract", 0) == 0) {
        region.push_back(call);
        continue;
      }
      int value = 0;
      if (std::sscanf(call.c_str(), "penColor(%d)", &value) == 1) {
        pen = value;
        continue;
      }
      const std::vector<PfdShape> shapes = PfdShapes({call});
      PfdShape s;
      double cx, cy, rx, ry, a0, a1;
      if (std::sscanf(call.c_str(), "arc(%lf %lf, %lf %lf, %lf, %lf)", &cx, &cy, &rx, &ry, &a0, &a1) == 6) {
        s.kind = "arc";
        s.points = {{cx, cy}, {rx, ry}};
      } else if (!shapes.empty()) {
        s = shapes[0];
      } else {
        continue;
      }
      s.pen = pen;
      out.push_back({s, clipping, region});
    }
    return out;
  }
  std::vector<Call> Attitude() {
    return Calls([&] { pfd.DrawAttitude(); });
  }

  static bool Near(double a, double b, double tolerance = 1.0) { return std::fabs(a - b) <= tolerance; }
  static std::vector<const Call*> Of(const std::vector<Call>& calls, const std::string& kind, int pen,
                                     size_t n = 0) {
    std::vector<const Call*> found;
    for (const Call& d : calls)
      if (d.shape.kind == kind && d.shape.pen == pen && (n == 0 || d.shape.points.size() == n))
        found.push_back(&d);
    return found;
  }
  // The middle of a two-point line.
  static QSD_POINT Middle(const PfdShape& s) {
    return {(s.points[0].x + s.points[1].x) / 2, (s.points[0].y + s.points[1].y) / 2};
  }
  int pen = -1;
};

TEST_F(PfdAttitude, TheHorizonMovesWithPitchAndTurnsWithRollThroughTheVertical) {
  struct Case {
    const char* what;
    double pitch, roll;
    double midX, midY;  // the horizon line's middle
    double angle;       // its direction, degrees counter-clockwise from the right
  };
  const Case cases[] = {
      {"level", 0, 0, kCx, kCy, 0},
      {"10 up: 31 units down", 10, 0, kCx, kCy + 10 * kK, 0},
      {"30 right: turned counter-clockwise", 0, 30, kCx, kCy, 30},
      {"10 up, 30 right: down along the turned vertical", 10, 30, kCx + 10 * kK * 0.5, kCy + 10 * kK * 0.866,
       30},
      {"90 right: upright through the centre", 0, 90, kCx, kCy, 90},
      // Past the vertical: 80 seen from the other side, the roll turned half round.
      {"100 up", 100, 0, kCx, kCy - 80 * kK, 180},
      {"-100", -100, 0, kCx, kCy + 80 * kK, 180},
      // A pitch a turn away is the same pitch: 350 is 10 below, not 170 past the vertical.
      {"350", 350, 0, kCx, kCy - 10 * kK, 0},
      {"-370", -370, 0, kCx, kCy - 10 * kK, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QSD_POINT h[2];
    ::PfdAttitude(pfd).DrawSphere({kCx, kCy}, pfd.sphere, c.pitch, c.roll, h);
    EXPECT_NEAR((h[0].x + h[1].x) / 2, c.midX, 0.1);
    EXPECT_NEAR((h[0].y + h[1].y) / 2, c.midY, 0.1);
    double a = std::atan2(-(h[0].y - h[1].y), h[0].x - h[1].x) * 180 / M_PI;
    double d = std::fmod(a - c.angle + 540.0, 360.0) - 180.0;
    EXPECT_NEAR(d, 0.0, 0.01) << a;
  }
}

TEST_F(PfdAttitude, TheSphereAndBankScaleAreClippedInsideTheWindowAtTheExtremes) {
  struct Case {
    const char* what;
    double pitch, roll;
    std::function<void(const std::vector<Call>&)> check;
  };
  // Lowest edge of the ground (pen 6) and highest of the sky (pen 3).
  auto top = [](const Call* d) {
    double y = 1e9;
    for (const QSD_POINT& p : d->shape.points) y = std::min(y, p.y);
    return y;
  };
  auto bottom = [](const Call* d) {
    double y = -1e9;
    for (const QSD_POINT& p : d->shape.points) y = std::max(y, p.y);
    return y;
  };
  const Case cases[] = {
      {"90 right: ground right of an upright horizon", 0, 90,
       [&](const std::vector<Call>& calls) {
         const auto ground = Of(calls, "polyFill", 6, 4);
         ASSERT_EQ(ground.size(), 1u);
         for (const QSD_POINT& p : ground[0]->shape.points) EXPECT_GE(p.x, kCx - 1);
       }},
      {"90 up: the ground stays in sight as a sliver at the bottom", 90, 0,
       [&](const std::vector<Call>& calls) {
         const auto ground = Of(calls, "polyFill", 6, 4);
         ASSERT_EQ(ground.size(), 1u);
         EXPECT_TRUE(Near(top(ground[0]), kCy + 21.5 * kK));
         EXPECT_LT(top(ground[0]), 220);
       }},
      {"90 down: the sky stays in sight as a sliver at the top", -90, 0,
       [&](const std::vector<Call>& calls) {
         const auto sky = Of(calls, "polyFill", 3, 4);
         ASSERT_EQ(sky.size(), 1u);
         EXPECT_TRUE(Near(bottom(sky[0]), kCy - 21.5 * kK));
         EXPECT_GT(bottom(sky[0]), 64);
       }},
      {"30 up: the areas stop at 21.5 while the horizon line follows", 30, 0,
       [&](const std::vector<Call>& calls) {
         const auto ground = Of(calls, "polyFill", 6, 4);
         ASSERT_EQ(ground.size(), 1u);
         EXPECT_TRUE(Near(top(ground[0]), kCy + 21.5 * kK));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pfd.inputs.pitch = PfdWord(c.pitch);
    pfd.inputs.roll = PfdWord(c.roll);
    const std::vector<Call> calls = Attitude();
    c.check(calls);
    // Every fill of the sphere, the horizon, the ladder and the bank scale:
    // drawn inside a clip that reaches no further than the window.
    size_t checked = 0;
    for (const Call& d : calls) {
      const bool sphere = d.shape.pen == 3 || d.shape.pen == 6;
      if (!sphere) continue;
      ++checked;
      EXPECT_TRUE(d.clipped) << d.shape.kind;
      for (const std::string& r : d.region) {
        int x0, y0, x1, y1;
        if (std::sscanf(r.c_str(), "rectRgn(%d, %d, %d, %d)", &x0, &y0, &x1, &y1) == 4) {
          EXPECT_GE(x0, 58);
          EXPECT_GE(y0, 64);
          EXPECT_LE(x1, 208);
          EXPECT_LE(y1, 220);
        }
      }
    }
    EXPECT_EQ(checked, 2u);
    // White lines before the aircraft symbol (the horizon, ladder and bank
    // scale) are all clipped.
    for (const Call& d : calls) {
      if (d.shape.pen == 0) break;
      if (d.shape.pen == 15 && d.shape.kind == "poly") {
        EXPECT_TRUE(d.clipped);
      }
    }
  }
}

TEST_F(PfdAttitude, TheLadderHasItsLinesEveryTwoAndAHalfDegreesWithLabelsAtTheTens) {
  struct Case {
    double pitch;
    double v;       // the line's pitch
    double length;  // expected length (0: not drawn)
  };
  const Case cases[] = {
      {0, 2.5, 12},
      {0, -2.5, 12},
      {0, 5, 31.5},
      {0, -5, 31.5},
      {0, 10, 63},
      {0, -10, 63},
      {0, 20, 63},
      // The horizon has no ladder line of its own.
      {0, 0, 0},
      // Pitch 10: the 10 line passes through the centre.
      {10, 10, 63},
      // Past the vertical the lines go on: 100 through the centre.
      {100, 100, 63},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pitch << " / " << c.v);
    const std::vector<Call> calls = Calls([&] {
      QSD_POINT h[2];
      ::PfdAttitude(pfd).DrawSphere({kCx, kCy}, pfd.sphere, c.pitch, 0, h);
    });
    const double y = kCy + (c.pitch - c.v) * kK;
    bool found = false;
    for (const Call* d : Of(calls, "poly", 15, 2)) {
      const PfdShape& s = d->shape;
      const double length = std::fabs(s.points[1].x - s.points[0].x);
      if (Near(Middle(s).y, y) && Near(Middle(s).x, kCx) && length < 100) {
        EXPECT_TRUE(Near(length, c.length)) << length;
        found = true;
      }
    }
    EXPECT_EQ(found, c.length > 0);
  }
  // Labels (stroke text) at the tens only, on both sides of their lines.
  const std::vector<Call> calls = Calls([&] {
    QSD_POINT h[2];
    ::PfdAttitude(pfd).DrawSphere({kCx, kCy}, pfd.sphere, 0, 0, h);
  });
  std::vector<QSD_POINT> strokes;
  for (const Call* d : Of(calls, "polypolyline", 15))
    strokes.insert(strokes.end(), d->shape.points.begin(), d->shape.points.end());
  auto near = [&](double row, double tolerance, int side) {
    return std::any_of(strokes.begin(), strokes.end(), [&](const QSD_POINT& p) {
      return Near(p.y, row, tolerance) && (side == 0 || (side < 0 ? p.x < kCx - 34 : p.x > kCx + 34));
    });
  };
  for (double v : {10.0, -10.0, 20.0, -20.0}) {
    SCOPED_TRACE(v);
    EXPECT_TRUE(near(kCy - v * kK, 4, -1));
    EXPECT_TRUE(near(kCy - v * kK, 4, 1));
  }
  for (double v : {0.0, 5.0, -5.0, 15.0, -15.0}) EXPECT_FALSE(near(kCy - v * kK, 2, 0)) << v;

  // Past the vertical the labels are upside down and still read away from
  // their line: none of the 100 line's strokes lies over the line.
  const std::vector<Call> past = Calls([&] {
    QSD_POINT h[2];
    ::PfdAttitude(pfd).DrawSphere({kCx, kCy}, pfd.sphere, 100, 0, h);
  });
  size_t beside = 0;
  for (const Call* d : Of(past, "polypolyline", 15))
    for (const QSD_POINT& p : d->shape.points)
      if (Near(p.y, kCy, 4)) {
        EXPECT_GT(std::fabs(p.x - kCx), 34) << p.x;
        ++beside;
      }
  EXPECT_GT(beside, 0u);
}

TEST_F(PfdAttitude, FlightDirectorBarsStopAtTheirMarksAndFlagOnlyOnFailure) {
  struct Case {
    const char* what;
    bool vBar;
    CDWDOUBLE fdPitch, fdRoll;
    double pitchBarY;  // NAN: no pitch bar
    double rollBarX;   // NAN: no roll bar
    bool flag;
  };
  const double held = 22 * kK;
  const Case cases[] = {
      {"5 above: 15.5 units up", false, PfdWord(5), PfdWord(0), kCy - 5 * kK, kCx, false},
      {"30 above: held at 22", false, PfdWord(30), PfdWord(0), kCy - held, kCx, false},
      {"30 below: held at 22", false, PfdWord(-30), PfdWord(0), kCy + held, kCx, false},
      {"roll 30 right: held at 22", false, PfdWord(0), PfdWord(30), kCy, kCx + held, false},
      {"roll 30 left: held at 22", false, PfdWord(0), PfdWord(-30), kCy, kCx - held, false},
      {"only the roll command", false, PfdWord(0, SSM_NCD), PfdWord(10), NAN, kCx + 10 * kK, false},
      {"one failed: the other bar, no flag", false, PfdWord(0, SSM_FW), PfdWord(10), NAN, kCx + 10 * kK,
       false},
      {"both failed: the flag", false, PfdWord(0, SSM_FW), PfdWord(0, SSM_FW), NAN, NAN, true},
      {"V-bar 5 above", true, PfdWord(5), PfdWord(0), kCy - 5 * kK, NAN, false},
      {"V-bar 40 above: held at 22 like the bars", true, PfdWord(40), PfdWord(0), kCy - held, NAN, false},
      {"V-bar with no roll command: nothing", true, PfdWord(5), PfdWord(0, SSM_NCD), NAN, NAN, false},
      {"V-bar with one failed: the flag", true, PfdWord(5), PfdWord(0, SSM_FW), NAN, NAN, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pfd.inputs.optionVBar = c.vBar;
    pfd.inputs.fdPitch = c.fdPitch;
    pfd.inputs.fdRoll = c.fdRoll;
    const std::vector<Call> calls = Calls([&] { ::PfdAttitude(pfd).DrawFlightDirector(); });
    if (c.vBar) {
      const auto wings = Of(calls, "polyFill", 5, 4);
      ASSERT_EQ(wings.size(), std::isnan(c.pitchBarY) ? 0u : 2u);
      // The wings meet at their apex, on the command.
      if (!wings.empty()) {
        EXPECT_TRUE(Near(wings[1]->shape.points[0].y, c.pitchBarY));
      }
    } else {
      const auto lines = Of(calls, "poly", 13, 2);
      const PfdShape* pitchBar = nullptr;
      const PfdShape* rollBar = nullptr;
      for (const Call* d : lines)
        (Near(d->shape.points[0].y, d->shape.points[1].y) ? pitchBar : rollBar) = &d->shape;
      EXPECT_EQ(pitchBar != nullptr, !std::isnan(c.pitchBarY));
      EXPECT_EQ(rollBar != nullptr, !std::isnan(c.rollBarX));
      if (pitchBar) {
        EXPECT_TRUE(Near(pitchBar->points[0].y, c.pitchBarY)) << pitchBar->points[0].y;
      }
      if (rollBar) {
        EXPECT_TRUE(Near(rollBar->points[0].x, c.rollBarX)) << rollBar->points[0].x;
      }
    }
    EXPECT_EQ(!Of(calls, "poly", 14, 4).empty(), c.flag);
  }
}

TEST_F(PfdAttitude, TheFlightPathVectorStandsAtItsOffsetsWithinItsRange) {
  struct Case {
    const char* what;
    bool selected;
    CDWDOUBLE vertical, lateral;
    double x, y;  // NAN: not drawn
    bool flag;
  };
  const Case cases[] = {
      {"5 below, 2 right", true, PfdWord(5), PfdWord(2), kCx + 2 * kK, kCy + 5 * kK, false},
      {"30 right: held at 21.5", true, PfdWord(0), PfdWord(30), kCx + 66.6, kCy, false},
      {"30 above: held at 21.5", true, PfdWord(-30), PfdWord(0), kCx, kCy - 66.6, false},
      {"not selected", false, PfdWord(5), PfdWord(2), NAN, NAN, false},
      {"no data", true, PfdWord(0, SSM_NCD), PfdWord(2), NAN, NAN, false},
      {"failed", true, PfdWord(0, SSM_FW), PfdWord(2), NAN, NAN, true},
      {"failed, not selected", false, PfdWord(0, SSM_FW), PfdWord(2), NAN, NAN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pfd.inputs.fpvSelected = c.selected;
    pfd.inputs.fpvVertical = c.vertical;
    pfd.inputs.fpvLateral = c.lateral;
    const std::vector<Call> calls = Calls([&] { ::PfdAttitude(pfd).DrawFlightPathVector(); });
    const auto circles = Of(calls, "arc", 15);
    ASSERT_EQ(circles.size(), std::isnan(c.x) ? 0u : 1u);
    if (!circles.empty()) {
      EXPECT_TRUE(Near(circles[0]->shape.points[0].x, c.x)) << circles[0]->shape.points[0].x;
      EXPECT_TRUE(Near(circles[0]->shape.points[0].y, c.y)) << circles[0]->shape.points[0].y;
    }
    EXPECT_EQ(!Of(calls, "poly", 14, 4).empty(), c.flag);
  }
}

TEST_F(PfdAttitude, PitchLimitAndTrafficCuesStandAtTheirAnglesWithinTheirRanges) {
  struct Case {
    const char* what;
    std::function<void(PFDInputs&)> set;
    int pen;
    double y;  // of the symbol's reference point (NAN: not drawn)
  };
  const Case cases[] = {
      {"pitch limit 10 up", [](PFDInputs& in) { in.pitchLimit = PfdWord(10); }, 14, kCy - 10 * kK},
      {"pitch limit 30 up: held at 22", [](PFDInputs& in) { in.pitchLimit = PfdWord(30); }, 14,
       kCy - 22 * kK},
      {"pitch limit -30: held at -22", [](PFDInputs& in) { in.pitchLimit = PfdWord(-30); }, 14,
       kCy + 22 * kK},
      {"pitch limit without data", [](PFDInputs& in) { in.pitchLimit = PfdWord(10, SSM_NCD); }, 14, NAN},
      {"upper cue 25: held at 18", [](PFDInputs& in) { in.tcasPitchUpper = PfdWord(25); }, 4, kCy - 18 * kK},
      {"lower cue -20: held at -12", [](PFDInputs& in) { in.tcasPitchLower = PfdWord(-20); }, 4,
       kCy + 12 * kK},
      {"lower cue 5", [](PFDInputs& in) { in.tcasPitchLower = PfdWord(5); }, 4, kCy - 5 * kK},
      {"cue failed: nothing", [](PFDInputs& in) { in.tcasPitchUpper = PfdWord(5, SSM_FW); }, 4, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pfd.inputs.pitchLimit = pfd.inputs.tcasPitchUpper = pfd.inputs.tcasPitchLower = PfdWord(0, SSM_NCD);
    c.set(pfd.inputs);
    const std::vector<Call> calls = Calls([&] {
      ::PfdAttitude(pfd).DrawPitchLimit();
      ::PfdAttitude(pfd).DrawTcasPitchCues();
    });
    // The crossbar style's open line: its horizontal piece at the reference.
    std::vector<double> ys;
    for (const Call& d : calls)
      if (d.shape.pen == c.pen && d.shape.kind == "poly" && d.shape.points.size() >= 3 && !d.shape.closed)
        ys.push_back(d.shape.points[1].y);
    ASSERT_EQ(ys.size(), std::isnan(c.y) ? 0u : (c.pen == 14 ? 2u : 1u));
    for (double y : ys) EXPECT_TRUE(Near(y, c.y)) << y;
  }
}

TEST_F(PfdAttitude, ThePointerAndBrickTurnWithTheRollAndTheBrickSlidesWithinItsLimit) {
  struct Case {
    const char* what;
    double roll;
    CDWDOUBLE sideslip;
    double brickShift;  // along the turned scale
  };
  const Case cases[] = {
      {"centred", 0, PfdWord(0), 0},
      {"0.1 right", 0, PfdWord(0.1), 0.1 * 48},
      {"0.4 held at 0.25", 0, PfdWord(0.4), 0.25 * 48},
      {"-0.4 held at -0.25", 0, PfdWord(-0.4), -0.25 * 48},
      {"no sideslip: centred", 0, PfdWord(0.2, SSM_NCD), 0},
      {"30 right with 0.4", 30, PfdWord(0.4), 0.25 * 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pfd.inputs.roll = PfdWord(c.roll);
    pfd.inputs.sideslip = c.sideslip;
    const std::vector<Call> calls = Calls([&] { ::PfdAttitude(pfd).DrawBankScale(); });
    const auto closed = Of(calls, "poly", 15);
    // The pointer (3 points) and the brick (4), closed.
    const PfdShape* pointer = nullptr;
    const PfdShape* brick = nullptr;
    for (const Call* d : closed) {
      if (d->shape.closed && d->shape.points.size() == 3) pointer = &d->shape;
      if (d->shape.closed && d->shape.points.size() == 4) brick = &d->shape;
    }
    ASSERT_TRUE(pointer && brick);
    const double a = c.roll * M_PI / 180;
    // Pointer apex: (0, -75) turned counter-clockwise by the roll.
    EXPECT_TRUE(Near(pointer->points[0].x, kCx - 75 * std::sin(a)));
    EXPECT_TRUE(Near(pointer->points[0].y, kCy - 75 * std::cos(a)));
    // Brick's first corner: (-6 + shift, -67) turned the same way.
    const double bx = -6 + c.brickShift, by = -67;
    EXPECT_TRUE(Near(brick->points[0].x, kCx + bx * std::cos(a) + by * std::sin(a))) << brick->points[0].x;
    EXPECT_TRUE(Near(brick->points[0].y, kCy - bx * std::sin(a) + by * std::cos(a))) << brick->points[0].y;
  }
  // Without a valid roll only the scale's marks.
  pfd.inputs.roll = PfdWord(0, SSM_NCD);
  const std::vector<Call> calls = Calls([&] { ::PfdAttitude(pfd).DrawBankScale(); });
  for (const Call& d : calls) EXPECT_FALSE(d.shape.closed && d.shape.kind == "poly");
}

TEST_F(PfdAttitude, WithoutAValidAttitudeNoSphereIsDrawnAndAFailureShowsTheFlag) {
  struct Case {
    DW_SSM pitch, roll;
    bool flag;
  };
  for (const Case& c : {Case{SSM_FW, SSM_NO, true}, Case{SSM_NO, SSM_FW, true}, Case{SSM_NCD, SSM_NO, false},
                        Case{SSM_FT, SSM_NCD, false}}) {
    SCOPED_TRACE(testing::Message() << +c.pitch << " " << +c.roll);
    pfd.inputs.pitch.ssm = c.pitch;
    pfd.inputs.roll.ssm = c.roll;
    const std::vector<Call> calls = Attitude();
    EXPECT_TRUE(Of(calls, "polyFill", 3).empty());
    EXPECT_TRUE(Of(calls, "polyFill", 6).empty());
    bool flag = false;
    for (const Call* d : Of(calls, "poly", 14, 4))
      flag = flag || (Near(d->shape.points[0].x, 121) && Near(d->shape.points[0].y, 114));
    EXPECT_EQ(flag, c.flag);
    // The aircraft symbol is still there.
    EXPECT_FALSE(Of(calls, "rectFill", 0).empty());
  }
}

TEST_F(PfdAttitude, DeviationPointersStandOnTheirScalesAndParkBeyondFullScale) {
  constexpr double kLx = 133, kLy = 226, kGx = 216, kGy = 143;
  struct Case {
    const char* what;
    std::function<void(PFDInputs&)> set;
    bool localizer;
    double at;     // pointer centre along its scale (NAN: no pointer)
    bool filled;   // filled or the hollow parked diamond
    int scalePen;  // pen of the scale's centre mark (-1: no scale)
    bool flag;
  };
  const Case cases[] = {
      {"localizer 0", [](PFDInputs& in) { in.locDeviation = PfdWord(0); }, true, kLx, true, 15, false},
      {"localizer 1 dot", [](PFDInputs& in) { in.locDeviation = PfdWord(1); }, true, kLx + 21, true, 15,
       false},
      {"localizer full scale", [](PFDInputs& in) { in.locDeviation = PfdWord(-2); }, true, kLx - 42, true, 15,
       false},
      {"localizer beyond: parked", [](PFDInputs& in) { in.locDeviation = PfdWord(3); }, true, kLx + 47.25,
       false, 15, false},
      {"localizer far beyond the other way", [](PFDInputs& in) { in.locDeviation = PfdWord(-1e9); }, true,
       kLx - 47.25, false, 15, false},
      {"localizer expanded",
       [](PFDInputs& in) {
         in.locDeviation = PfdWord(0.25);
         in.locExpanded = 1;
       },
       true, kLx + 17.5, true, 15, false},
      {"localizer alert, pointer in its dark phase",
       [](PFDInputs& in) {
         in.locDeviation = PfdWord(0);
         in.locAlert = 1;
       },
       true, NAN, true, 14, false},
      {"localizer alert, bright phase",
       [](PFDInputs& in) {
         in.locDeviation = PfdWord(0);
         in.locAlert = in.locFlashPhase = 1;
       },
       true, kLx, true, 14, false},
      {"localizer no data: scale only", [](PFDInputs& in) { in.locDeviation = PfdWord(0, SSM_NCD); }, true,
       NAN, true, 15, false},
      {"localizer failed: flag", [](PFDInputs& in) { in.locDeviation = PfdWord(0, SSM_FW); }, true, NAN, true,
       -1, true},
      {"glideslope 1 dot: below", [](PFDInputs& in) { in.gsDeviation = PfdWord(1); }, false, kGy + 21, true,
       15, false},
      {"glideslope full scale", [](PFDInputs& in) { in.gsDeviation = PfdWord(2); }, false, kGy + 42, true, 15,
       false},
      {"glideslope beyond: parked above", [](PFDInputs& in) { in.gsDeviation = PfdWord(-2.5); }, false,
       kGy - 47.25, false, 15, false},
      {"glideslope not a number: parked", [](PFDInputs& in) { in.gsDeviation = PfdWord(NAN); }, false,
       kGy + 47.25, false, 15, false},
      {"glideslope in test: flag", [](PFDInputs& in) { in.gsDeviation = PfdWord(0, SSM_FT); }, false, NAN,
       true, -1, true},
      {"frequency failed: flag", [](PFDInputs& in) { in.navFrequency = PfdWord(0, SSM_FW); }, false, NAN,
       true, -1, true},
      {"frequency without data: nothing",
       [](PFDInputs& in) {
         in.navFrequency = PfdWord(0, SSM_NCD);
         in.gsDeviation = PfdWord(1);
       },
       false, NAN, true, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pfd.inputs.navFrequency = PfdWord(110.3);
    pfd.inputs.locExpanded = pfd.inputs.locAlert = pfd.inputs.locFlashPhase = 0;
    pfd.inputs.locDeviation = pfd.inputs.gsDeviation = PfdWord(0, SSM_NCD);
    c.set(pfd.inputs);
    const std::vector<Call> calls =
        Calls([&] { c.localizer ? PfdApproach(pfd).DrawLocalizer() : PfdApproach(pfd).DrawGlideslope(); });
    const auto filled = Of(calls, "polyFill", 13, 4);
    std::vector<const Call*> hollow;
    for (const Call* d : Of(calls, "poly", 13, 4))
      if (d->shape.closed) hollow.push_back(d);
    const auto& pointer = c.filled ? filled : hollow;
    ASSERT_EQ(pointer.size(), std::isnan(c.at) ? 0u : 1u);
    EXPECT_TRUE((c.filled ? hollow : filled).empty());
    if (!pointer.empty()) {
      // The diamond's centre.
      const auto& p = pointer[0]->shape.points;
      const double along = c.localizer ? (p[0].x + p[2].x) / 2 : (p[0].y + p[2].y) / 2;
      const double across = c.localizer ? (p[1].y + p[3].y) / 2 : (p[1].x + p[3].x) / 2;
      EXPECT_TRUE(Near(along, c.at)) << along;
      EXPECT_TRUE(Near(across, c.localizer ? kLy : kGx));
    }
    int scalePen = -1;
    for (const Call& d : calls)
      if (d.shape.kind == "poly" && d.shape.points.size() == 2 &&
          Near(Middle(d.shape).x, c.localizer ? kLx : kGx) &&
          Near(Middle(d.shape).y, c.localizer ? kLy : kGy))
        scalePen = d.shape.pen;
    EXPECT_EQ(scalePen, c.scalePen);
    EXPECT_EQ(!Of(calls, "poly", 14, 4).empty(), c.flag);
  }
}

TEST_F(PfdAttitude, TheRisingRunwayRisesOverItsLastTwoHundredFeet) {
  struct Case {
    const char* what;
    double radioAltitude;
    double y;  // NAN: not drawn
  };
  const double base = kCy + 18;
  const Case cases[] = {
      {"on the ground", 0, base},
      {"100 ft", 100, base + 28},
      {"250 ft: held at 200", 250, base + 56},
      {"below the ground", -20, base},
      {"at the limit: gone", 2500, NAN},
      {"not a number", NAN, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pfd.inputs.optionRisingRunway = 1;
    pfd.inputs.locDeviation = PfdWord(1);
    pfd.inputs.radioAltitude = PfdWord(c.radioAltitude);
    const std::vector<Call> calls = Calls([&] { PfdApproach(pfd).DrawRisingRunway(); });
    const auto runway = Of(calls, "poly", 2, 4);
    ASSERT_EQ(runway.size(), std::isnan(c.y) ? 0u : 1u);
    if (!runway.empty()) {
      // The runway's lower edge at the point, beside the localizer pointer.
      EXPECT_TRUE(Near(runway[0]->shape.points[2].y, c.y)) << runway[0]->shape.points[2].y;
      EXPECT_TRUE(Near((runway[0]->shape.points[2].x + runway[0]->shape.points[3].x) / 2, kCx + 21));
    }
  }
  // Without its option, or without a localizer deviation: none.
  pfd.inputs.radioAltitude = PfdWord(100);
  pfd.inputs.optionRisingRunway = 0;
  EXPECT_TRUE(Calls([&] { PfdApproach(pfd).DrawRisingRunway(); }).empty());
  pfd.inputs.optionRisingRunway = 1;
  pfd.inputs.locDeviation = PfdWord(0, SSM_NCD);
  EXPECT_TRUE(Calls([&] { PfdApproach(pfd).DrawRisingRunway(); }).empty());
}

TEST_F(PfdAttitude, TheApproachSourceStrikesWhatDisagreesAndFlagsAFailedDistance) {
  struct Case {
    const char* what;
    std::function<void(PFDInputs&)> set;
    std::vector<double> strikeCentres;  // x of the yellow strike lines at y 29
    bool distanceFlag;
  };
  const Case cases[] = {
      {"all agree", [](PFDInputs&) {}, {}, false},
      {"frequency disagrees", [](PFDInputs& in) { in.navFrequencyDisagree = 1; }, {76}, false},
      {"course disagrees, with identifier", [](PFDInputs& in) { in.navCourseDisagree = 1; }, {98}, false},
      {"course disagrees, frequency shown",
       [](PFDInputs& in) {
         in.navCourseDisagree = 1;
         in.navIdentStatus = SSM_NCD;
       },
       {108},
       false},
      {"failed distance", [](PFDInputs& in) { in.navDistance = PfdWord(0, SSM_FW); }, {}, true},
      {"failed distance without receiver: nothing",
       [](PFDInputs& in) {
         in.navDistance = PfdWord(0, SSM_FW);
         in.navIdentStatus = SSM_NCD;
         in.navFrequency = PfdWord(0, SSM_NCD);
       },
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PFDInputs& in = pfd.inputs;
    std::snprintf(in.navIdent, sizeof in.navIdent, "%s", "ITVN");
    in.navIdentStatus = SSM_NO;
    in.navFrequency = PfdWord(110.3);
    in.navCourse = PfdWord(271);
    in.navDistance = PfdWord(8.4);
    in.navFrequencyDisagree = in.navCourseDisagree = in.navFrequencyDiffers = 0;
    c.set(in);
    const std::vector<Call> calls = Calls([&] { pfd.DrawApproachSource(); });
    std::vector<double> strikes;
    for (const Call* d : Of(calls, "poly", 14, 2))
      if (Near(d->shape.points[0].y, 29)) strikes.push_back(Middle(d->shape).x);
    ASSERT_EQ(strikes.size(), c.strikeCentres.size());
    for (size_t i = 0; i < strikes.size(); ++i) EXPECT_TRUE(Near(strikes[i], c.strikeCentres[i]));
    bool flag = false;
    for (const Call* d : Of(calls, "poly", 14, 4)) flag = flag || Near(d->shape.points[0].x, 69);
    EXPECT_EQ(flag, c.distanceFlag);
  }
}

TEST_F(PfdAttitude, ValuesNoAttitudeCanShowDrawWithoutFault) {
  // Under the sanitizers: no conversion of a value out of range, no endless ladder.
  for (double v : {double(NAN), double(INFINITY), -double(INFINITY), 1e300, -1e300}) {
    SCOPED_TRACE(v);
    PFDInputs& in = pfd.inputs;
    for (CDWDOUBLE* w :
         {&in.pitch, &in.roll, &in.fdPitch, &in.fdRoll, &in.pitchLimit, &in.sideslip, &in.fpvVertical,
          &in.fpvLateral, &in.tcasPitchLower, &in.tcasPitchUpper, &in.locDeviation, &in.gsDeviation,
          &in.radioAltitude, &in.navCourse, &in.navDistance, &in.navFrequency})
      *w = PfdWord(v);
    in.fpvSelected = in.optionRisingRunway = 1;
    in.navIdentStatus = SSM_NO;
    for (uint8_t vBar : {0, 1}) {
      in.optionVBar = vBar;
      Frame();
    }
  }
}

}  // namespace
