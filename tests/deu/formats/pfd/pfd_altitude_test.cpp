// The altitude tape, radio altitude and minimums, angle-of-attack dial and the
// speed reference block drawn through the recording driver, with the words
// and numbers they write collected as they go out.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "deu/formats/pfd/pfd_altitude_layout.h"
#include "deu/formats/pfd/pfd_aoa_dial.h"
#include "deu/formats/pfd/pfd_radio_altitude.h"
#include "deu/pfd_rules.h"
#include "pfd_support.h"

namespace {

constexpr double kScale = pfd::kAltitudeScale;

struct PfdText {
  double x, y;
  int slot, pens, flags;
  std::string text;
};

class RecordedPfd : public CDEUFMT_PFD {
 public:
  void DrawLabel(double x, double y, int slot, int pens, int flags, const char* s) override {
    texts.push_back({x, y, slot, pens, flags, s});
    CDEUFMT_PFD::DrawLabel(x, y, slot, pens, flags, s);
  }
  std::vector<PfdText> texts;
};

struct Arc {
  double cx, cy, r, start, end;
};

class PfdAltitude : public ::testing::Test {
 protected:
  void SetUp() override {
    rec.LoadWithView();
    PfdShowOnRecordedView(pfd);
    for (CDWDOUBLE* w : {&pfd.inputs.airspeed, &pfd.inputs.verticalSpeed, &pfd.inputs.heading,
                         &pfd.inputs.radioAltitude, &pfd.inputs.landingAltitude})
      *w = PfdWord(0.0, SSM_NCD);
    pfd.inputs.baroInches = PfdWord(29.92);
    pfd.inputs.baroHpa = PfdWord(1013);
    pfd.inputs.baroUnits = 1;
    Frame();
  }
  // One drawn frame (dt 0 leaves the flash phases as they are).
  std::vector<PfdShape> Frame(double dt = 0.0) {
    rec.Calls();
    pfd.texts.clear();
    pfd.Dispatch(2, dt);
    calls = rec.Calls();
    return PfdShapes(calls);
  }
  // Shapes and texts of one instrument alone.
  template <class F>
  std::vector<PfdShape> Drawn(F draw) {
    rec.Calls();
    pfd.texts.clear();
    draw();
    calls = rec.Calls();
    return PfdShapes(calls);
  }
  std::vector<Arc> Arcs() const {
    std::vector<Arc> arcs;
    for (const std::string& c : calls) {
      Arc a{};
      double ry;
      if (std::sscanf(c.c_str(), "arc(%lf %lf, %lf %lf, %lf, %lf)", &a.cx, &a.cy, &a.r, &ry, &a.start,
                      &a.end) == 6)
        arcs.push_back(a);
    }
    return arcs;
  }
  const PfdText* Text(const std::string& s) const {
    for (const PfdText& t : pfd.texts)
      if (t.text == s) return &t;
    return nullptr;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> v;
    for (const PfdText& t : pfd.texts) v.push_back(t.text);
    return v;
  }
  static bool Near(double a, double b, double tolerance = 1.0) { return std::fabs(a - b) <= tolerance; }
  // Heights of the plain ticks: pen-15 lines from x 231 to 239.
  static std::vector<double> PlainTicks(const std::vector<PfdShape>& shapes) {
    std::vector<double> ys;
    for (const PfdShape& s : shapes)
      if (s.kind == "poly" && s.pen == 15 && s.points.size() == 2 && Near(s.points[0].x, 231) &&
          Near(s.points[1].x, 239) && Near(s.points[0].y, s.points[1].y))
        ys.push_back(s.points[0].y);
    return ys;
  }
  static bool Has(const std::vector<double>& v, double y) {
    return std::any_of(v.begin(), v.end(), [&](double t) { return Near(t, y); });
  }
  // Direction of a point from a centre, degrees counter-clockwise from +x.
  static double Direction(double cx, double cy, const QSD_POINT& p) {
    double a = std::atan2(-(p.y - cy), p.x - cx) * 180.0 / M_PI;
    return a < 0 ? a + 360.0 : a;
  }
  static bool SameAngle(double a, double b, double tolerance = 4.0) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d) <= tolerance;
  }

  RecordingDriver rec;
  RecordedPfd pfd;
  std::vector<std::string> calls;
};

TEST_F(PfdAltitude, TheTapeTicksEveryHundredFeetLabelsEveryTwoHundredAndStopsAtItsLimits) {
  struct Case {
    double altitude;
    double shown;  // the altitude at the box after the limits
  };
  const Case cases[] = {{12400, 12400}, {-1100, -1100}, {-2600, -2000}, {41250, 41250}, {52000, 50000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.altitude);
    pfd.inputs.altitude = PfdWord(c.altitude);
    const std::vector<PfdShape> shapes = Frame();
    const std::vector<double> plain = PlainTicks(shapes);
    for (int i = static_cast<int>(std::ceil((c.shown - 403.35) / 100)) * 100; i <= c.shown + 403.35;
         i += 100) {
      SCOPED_TRACE(i);
      const double y = 146 - (i - c.shown) * kScale;
      const bool inRange = i >= -2000 && i <= 50000;
      if (i % 1000 != 0) {
        EXPECT_EQ(Has(plain, y), inRange);
      }
      if (i % 200 != 0) continue;
      // Hundreds, positive below -999; thousands beside each label from 1000 feet away from zero.
      char hundreds[16], thousands[16];
      std::snprintf(hundreds, sizeof hundreds, "%03d", i < -999 ? std::abs(i % 1000) : i % 1000);
      std::snprintf(thousands, sizeof thousands, "%d", i / 1000);
      const bool h = std::any_of(pfd.texts.begin(), pfd.texts.end(), [&](const PfdText& t) {
        return t.text == hundreds && Near(t.x, 269) && Near(t.y, y + pfd::kAltitudeHundredsDrop, 0.01);
      });
      const bool k = std::any_of(pfd.texts.begin(), pfd.texts.end(), [&](const PfdText& t) {
        return t.text == thousands && Near(t.x, 253) && Near(t.y, y, 0.01);
      });
      EXPECT_EQ(h, inRange);
      EXPECT_EQ(k, inRange && std::abs(i) >= 1000);
    }
  }
}

TEST_F(PfdAltitude, TheReadoutShowsAMinusBelowZeroAndTheHatchAboveWhereTheTenThousandsAreZero) {
  // Strokes in the ten-thousands column of the box's current row.
  auto strokes = [](const std::vector<PfdShape>& shapes, int pen) {
    return std::count_if(shapes.begin(), shapes.end(), [&](const PfdShape& s) {
      return s.kind == "poly" && s.pen == pen && s.points.size() == 2 && s.points[0].x > 240 &&
             s.points[1].x < 256 && s.points[0].y > 134 && s.points[0].y < 158;
    });
  };
  pfd.inputs.altitude = PfdWord(-500);
  std::vector<PfdShape> shapes = Frame();
  EXPECT_EQ(strokes(shapes, 2), 0);
  EXPECT_EQ(strokes(shapes, 15), 1);
  pfd.inputs.altitude = PfdWord(5000);
  shapes = Frame();
  EXPECT_EQ(strokes(shapes, 2), 5);
  pfd.inputs.altitude = PfdWord(15000);
  shapes = Frame();
  EXPECT_EQ(strokes(shapes, 2), 0);
}

TEST_F(PfdAltitude, TheSelectedAltitudeMarkerParksAtTheWindowAndItsReadoutDropsSmallThousands) {
  struct Case {
    double selected, y;
    std::vector<std::string> readout;
  };
  const Case cases[] = {
      {12600, 146 - 200 * kScale, {"12", "600"}},
      {17400, 36, {"17", "400"}},  // 5000 ft above: at the top edge
      {900, 256, {"900"}},
  };
  pfd.inputs.altitude = PfdWord(12400);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    pfd.inputs.selectedAltitude = PfdWord(c.selected);
    const std::vector<PfdShape> shapes = Frame();
    const auto marker = std::find_if(shapes.begin(), shapes.end(),
                                     [](const PfdShape& s) { return s.pen == 13 && s.points.size() == 9; });
    ASSERT_NE(marker, shapes.end());
    EXPECT_TRUE(Near(marker->points[0].y, c.y)) << marker->points[0].y;
    std::vector<std::string> readout;
    for (const PfdText& t : pfd.texts)
      if (t.pens == 13) readout.push_back(t.text);
    EXPECT_EQ(readout, c.readout);
  }
}

TEST_F(PfdAltitude, FlagsReplaceTheTapeByStatus) {
  struct Case {
    const char* what;
    std::function<void(PFDInputs&)> set;
    std::vector<std::string> words;  // yellow words drawn
    bool tape;                       // the tape's background drawn
  };
  const Case cases[] = {
      {"altitude failed", [](PFDInputs& in) { in.altitude.ssm = SSM_FW; }, {"ALT"}, false},
      {"altitude without data", [](PFDInputs& in) { in.altitude.ssm = SSM_NCD; }, {"ALT"}, false},
      {"altitude failed with QFE",
       [](PFDInputs& in) {
         in.altitude.ssm = SSM_FW;
         in.altitudeQfe = 1;
       },
       {"HGT"},
       false},
      {"hectopascals failed", [](PFDInputs& in) { in.baroHpa.ssm = SSM_FW; }, {"ALT"}, false},
      {"landing altitude failed",
       [](PFDInputs& in) { in.landingAltitude.ssm = SSM_FW; },
       {"LDG", "ALT"},
       true},
      {"landing altitude without data", [](PFDInputs& in) { in.landingAltitude.ssm = SSM_NCD; }, {}, true},
      {"disagreement", [](PFDInputs& in) { in.altitudeDisagree = 1; }, {"ALT", "DISAGREE"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pfd.inputs.altitude = PfdWord(3000);
    pfd.inputs.altitudeQfe = pfd.inputs.altitudeDisagree = 0;
    pfd.inputs.baroHpa = PfdWord(1013);
    pfd.inputs.landingAltitude = PfdWord(0, SSM_NCD);
    c.set(pfd.inputs);
    const std::vector<PfdShape> shapes = Frame();
    std::vector<std::string> words;
    for (const PfdText& t : pfd.texts)
      if (t.pens == 14) words.push_back(t.text);
    EXPECT_EQ(words, c.words);
    const bool tape = std::any_of(shapes.begin(), shapes.end(), [](const PfdShape& s) {
      return s.kind == "polyFill" && (s.pen == 8 || s.pen == 10) && Near(s.points[0].x, 231) &&
             Near(s.points[0].y, 36);
    });
    EXPECT_EQ(tape, c.tape);
    // The vertical flag's box stands on the tape.
    const bool box = std::any_of(shapes.begin(), shapes.end(), [](const PfdShape& s) {
      return s.kind == "poly" && s.pen == 14 && s.points.size() == 4 && Near(s.points[0].x, 244) &&
             Near(s.points[0].y, 126);
    });
    EXPECT_EQ(box, !c.tape);
  }
}

TEST_F(PfdAltitude, QfeShowsHeightAboveTheLandingAltitudeOnADarkGreenTape) {
  pfd.inputs.altitude = PfdWord(1350);
  pfd.inputs.landingAltitude = PfdWord(1150);
  pfd.inputs.altitudeQfe = 1;
  const std::vector<PfdShape> shapes = Frame();
  EXPECT_TRUE(std::any_of(shapes.begin(), shapes.end(), [](const PfdShape& s) {
    return s.kind == "polyFill" && s.pen == 10 && Near(s.points[0].x, 231);
  }));
  // 200 ft of height: the landing line (0 on the scale) 200 ft below the box.
  EXPECT_TRUE(std::any_of(shapes.begin(), shapes.end(), [](const PfdShape& s) {
    return s.kind == "poly" && s.pen == 14 && s.points.size() == 2 && Near(s.points[0].x, 231) &&
           Near(s.points[1].x, 270) && Near(s.points[0].y, 146 + 200 * kScale);
  }));
  // The scale's labels count height: 0 and 200 in the window, no thousands.
  EXPECT_NE(Text("000"), nullptr);
  EXPECT_FALSE(std::any_of(pfd.texts.begin(), pfd.texts.end(),
                           [](const PfdText& t) { return Near(t.x, 253) && t.y > 36 && t.y < 256; }));
  EXPECT_NE(Text("QFE"), nullptr);
}

TEST_F(PfdAltitude, TheBarometricSettingByUnitsStandardPressureAndAlert) {
  struct Case {
    const char* what;
    std::function<void(PFDInputs&)> set;
    std::vector<std::string> texts;
    int pen;
    bool box;
  };
  const Case cases[] = {
      {"inches", [](PFDInputs&) {}, {"29.92", "IN"}, 2, false},
      {"hectopascals", [](PFDInputs& in) { in.baroUnits = 0; }, {"1013", "HPA"}, 2, false},
      {"inches alerting", [](PFDInputs& in) { in.baroAlert = 1; }, {"29.92", "IN"}, 14, true},
      {"standard with the preselected setting",
       [](PFDInputs& in) {
         in.baroStandard = in.baroPreselShown = 1;
         in.baroPreselInches = PfdWord(30.12);
       },
       {"STD", "30.12"},
       2,
       false},
      {"standard with no valid preselected setting",
       [](PFDInputs& in) {
         in.baroStandard = in.baroPreselShown = 1;
         in.baroPreselInches = PfdWord(30.12, SSM_NCD);
       },
       {"STD"},
       2,
       false},
      {"standard alerting", [](PFDInputs& in) { in.baroStandard = in.baroAlert = 1; }, {"STD"}, 14, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pfd.inputs.altitude = PfdWord(3000);
    pfd.inputs.baroUnits = 1;
    pfd.inputs.baroAlert = pfd.inputs.baroStandard = pfd.inputs.baroPreselShown = 0;
    c.set(pfd.inputs);
    const std::vector<PfdShape> shapes = Frame();
    std::vector<std::string> below;
    for (const PfdText& t : pfd.texts)
      if (t.flags != 9) below.push_back(t.text);
    EXPECT_EQ(below, c.texts);
    EXPECT_EQ(pfd.texts.empty() ? -1 : Text(c.texts[0])->pens, c.pen);
    if (const PfdText* preselected = Text("30.12")) {
      EXPECT_EQ(preselected->pens, 15);
      EXPECT_EQ(preselected->flags, 2);
    }
    const bool box = std::any_of(shapes.begin(), shapes.end(), [](const PfdShape& s) {
      return s.kind == "poly" && s.pen == 14 && s.points.size() == 4 && s.points[0].y > 255;
    });
    EXPECT_EQ(box, c.box);
  }
}

TEST_F(PfdAltitude, RadioAltitudeRoundsBySizeAndReadsTheLimitAbove) {
  const std::pair<double, double> cases[] = {{2300, 2300}, {2311, 2320}, {2600, 2500}, {501, 500}, {510, 520},
                                             {187, 190},   {184, 180},   {7, 8},       {6.9, 6},   {0, 0}};
  for (const auto& [ft, reads] : cases) EXPECT_EQ(PfdRadioAltitude::Rounded(ft), reads) << ft;
}

TEST_F(PfdAltitude, RadioAltitudeShowsBelow2500FtOnlyAndItsFlagForAFailure) {
  struct Case {
    float radioAltitude;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {2400, {"2400"}}, {2500, {"2500"}}, {2600, {}}, {-10000, {"RA"}}, {-20000, {}}, {35, {"36"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radioAltitude);
    pfd.inputs.radioAltitude = DEUpfdRadioAltitude(c.radioAltitude);
    Drawn([&] { pfd.DrawRadioAltitude(); });
    EXPECT_EQ(Texts(), c.texts);
    if (!c.texts.empty()) {
      EXPECT_TRUE(Near(pfd.texts[0].x, 132));
    }
  }
}

TEST_F(PfdAltitude, TheRadioAltitudeDialPutsTicksArcAndMinimumsTriangleOnTheSameAngle) {
  pfd.inputs.optionRadioAltDial = pfd.inputs.optionRadioAltMarks = 1;
  pfd.inputs.groundSpeed = PfdWord(140);
  for (double ft : {100.0, 300.0, 700.0}) {
    SCOPED_TRACE(ft);
    pfd.inputs.radioAltitude = PfdWord(ft);
    pfd.inputs.radioMinimums.value = static_cast<int32_t>(ft);
    pfd.inputs.radioMinimums.ssm = SSM_NO;
    const std::vector<PfdShape> shapes = Drawn([&] { pfd.DrawRadioAltitude(); });
    const double angle = PfdRadioAltitude::Angle(ft);
    // The arc runs from the zero tick to the height.
    const std::vector<Arc> arcs = Arcs();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_TRUE(SameAngle(arcs[0].end, angle)) << arcs[0].end;
    const double zero = PfdRadioAltitude::Angle(0);
    EXPECT_TRUE(SameAngle(arcs[0].start, zero)) << arcs[0].start;
    // The tick of this height and the zero tick.
    std::vector<double> ticks;
    for (const PfdShape& s : shapes)
      if (s.kind == "poly" && s.pen == 15 && s.points.size() == 2 &&
          std::hypot(s.points[0].x - 196, s.points[0].y - 41) > 13 &&
          std::hypot(s.points[1].x - 196, s.points[1].y - 41) > 13)
        ticks.push_back(
            Direction(196, 41, {(s.points[0].x + s.points[1].x) / 2, (s.points[0].y + s.points[1].y) / 2}));
    ASSERT_EQ(ticks.size(), 10u);
    // Every 100 ft from 0 to 900 ft, each at its own height's angle.
    for (int v = 0; v <= 900; v += 100) {
      const double want = PfdRadioAltitude::Angle(v);
      EXPECT_TRUE(std::any_of(ticks.begin(), ticks.end(), [&](double t) { return SameAngle(t, want); })) << v;
    }
    // The minimums triangle points at the same place on the rim.
    const auto triangle = std::find_if(shapes.begin(), shapes.end(), [](const PfdShape& s) {
      return s.kind == "polyFill" && s.pen == 5 && s.points.size() == 3;
    });
    ASSERT_NE(triangle, shapes.end());
    EXPECT_TRUE(SameAngle(Direction(196, 41, triangle->points[0]), angle));
  }
  // On the ground the height may read below zero: ticks, no arc the long way round.
  pfd.inputs.radioAltitude = PfdWord(-4);
  const std::vector<PfdShape> ground = Drawn([&] { pfd.DrawRadioAltitude(); });
  for (const Arc& a : Arcs()) {
    const double span = a.end > a.start ? a.end - a.start : a.end - a.start + 360.0;
    EXPECT_LT(span, 10.0) << a.start << " " << a.end;
  }
  EXPECT_NE(Text("-4"), nullptr);
  // Marks need a ground speed above the threshold and a height below the dial's limit.
  for (auto set : std::vector<std::function<void()>>{[&] { pfd.inputs.groundSpeed = PfdWord(10); },
                                                     [&] { pfd.inputs.radioAltitude = PfdWord(1500); }}) {
    pfd.inputs.groundSpeed = PfdWord(140);
    pfd.inputs.radioAltitude = PfdWord(300);
    set();
    Drawn([&] { pfd.DrawRadioAltitude(); });
    EXPECT_TRUE(Arcs().empty());
    EXPECT_EQ(pfd.texts.size(), 1u);  // the readout stays
  }
}

TEST_F(PfdAltitude, TheDialGivesWayToTheBoxWhenTheAngleOfAttackDialIsInstalled) {
  pfd.inputs.optionRadioAltDial = 1;
  for (uint8_t aoa : {0, 1}) {
    SCOPED_TRACE(aoa);
    pfd.inputs.optionAoa = aoa;
    pfd.inputs.radioAltitude = PfdWord(0, SSM_FW);
    Drawn([&] { pfd.DrawRadioAltitude(); });
    ASSERT_NE(Text("RA"), nullptr);
    EXPECT_TRUE(Near(Text("RA")->x, aoa ? 131 : 195)) << Text("RA")->x;
    pfd.inputs.radioAltitude = PfdWord(400);
    Drawn([&] { pfd.DrawRadioAltitude(); });
    ASSERT_NE(Text("400"), nullptr);
    EXPECT_EQ(Text("400")->slot, aoa ? 3 : 2);
  }
}

TEST_F(PfdAltitude, TheMinimumsReadoutShowsTheSelectedTypeInItsFlashPhase) {
  struct Case {
    const char* what;
    int type;
    uint8_t flashD, flashE;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"barometric", 2, 1, 1, {"BARO", "1450"}},
      {"barometric, its phase off", 2, 0, 1, {}},
      {"radio", 1, 1, 1, {"RADIO", "200"}},
      {"radio, its phase off", 1, 1, 0, {}},
      {"no type", 0, 1, 1, {}},
  };
  pfd.inputs.baroMinimums.value = 1450;
  pfd.inputs.baroMinimums.ssm = SSM_NO;
  pfd.inputs.radioMinimums.value = 200;
  pfd.inputs.radioMinimums.ssm = SSM_NO;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pfd.inputs.minimumsType = c.type;
    pfd.flashD = c.flashD;
    pfd.flashE = c.flashE;
    Drawn([&] { pfd.DrawMinimums(); });
    EXPECT_EQ(Texts(), c.texts);
  }
}

TEST_F(PfdAltitude, AMinimumsAlertFlashesTheReadoutAndThePointerByFrameTime) {
  struct Case {
    const char* what;
    int type;
    std::function<void(PFDInputs&, bool alert)> set;
    const char* label;
  };
  const Case cases[] = {
      {"barometric", 2,
       [](PFDInputs& in, bool alert) {
         in.baroMinimumsShown = 1;
         in.baroMinimumsAlert = in.baroMinimumsFlash = alert;
       },
       "BARO"},
      {"radio", 1,
       [](PFDInputs& in, bool alert) {
         in.radioMinimumsShown = 1;
         in.radioMinimumsAlert = in.radioMinimumsFlash = alert;
       },
       "RADIO"},
  };
  for (const Case& c : cases) {
    for (bool alert : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (alert ? " alerting" : " steady"));
      pfd.inputs = PFDInputs{};
      pfd.inputs.powered = 1;
      pfd.inputs.altitude = PfdWord(1600);
      pfd.inputs.baroInches = PfdWord(29.92);
      pfd.inputs.baroHpa = PfdWord(1013);
      pfd.inputs.baroUnits = 1;
      pfd.inputs.minimumsType = c.type;
      pfd.inputs.baroMinimums.value = 1450;
      pfd.inputs.radioMinimums.value = 200;
      pfd.inputs.baroMinimums.ssm = pfd.inputs.radioMinimums.ssm = SSM_NO;
      c.set(pfd.inputs, alert);
      // Frames of 0.1 s over 3 s: the readout (and the barometric pointer)
      // go out and come back every half-period of frame time.
      std::vector<int> shown, pointer;
      for (int i = 0; i < 30; ++i) {
        const std::vector<PfdShape> shapes = Frame(0.1);
        shown.push_back(Text(c.label) != nullptr);
        pointer.push_back(std::any_of(shapes.begin(), shapes.end(), [](const PfdShape& s) {
          return s.kind == "poly" && s.points.size() == 3 && Near(s.points[0].x, 231);
        }));
      }
      std::vector<int> runs{1};
      for (size_t i = 1; i < shown.size(); ++i) {
        if (shown[i] == shown[i - 1])
          ++runs.back();
        else
          runs.push_back(1);
      }
      if (!alert) {
        EXPECT_EQ(runs, std::vector<int>{30});
        EXPECT_EQ(shown[0], 1);
      } else {
        ASSERT_GE(runs.size(), 4u);
        for (size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_TRUE(runs[i] == 5 || runs[i] == 6) << runs[i];
      }
      if (c.type == 2) {
        EXPECT_EQ(pointer, shown);
      }
    }
  }
}

TEST_F(PfdAltitude, TheAngleOfAttackDialHoldsItsNeedleAndRoundsItsReadout) {
  struct Case {
    double aoa;
    double needle;  // the angle the needle is held at
    const char* readout;
  };
  const Case cases[] = {
      {4.26, 4.26, "4.3"}, {30, 21, "30.0"}, {-9, -6, "-9.0"}, {-0.04, -0.04, "0.0"}, {-0.05, -0.05, "-0.1"},
  };
  pfd.inputs.optionAoa = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aoa);
    pfd.inputs.aoa = PfdWord(c.aoa);
    const std::vector<PfdShape> shapes = Drawn([&] { pfd.DrawAoaIndicator(); });
    EXPECT_EQ(Texts(), std::vector<std::string>{c.readout});
    const auto needle = std::find_if(shapes.begin(), shapes.end(), [](const PfdShape& s) {
      return s.kind == "polyFill" && s.pen == 15 && s.points.size() == 4;
    });
    ASSERT_NE(needle, shapes.end());
    const QSD_POINT tip{(needle->points[1].x + needle->points[2].x) / 2,
                        (needle->points[1].y + needle->points[2].y) / 2};
    EXPECT_TRUE(SameAngle(Direction(186, 41, tip), 9 * c.needle - pfd::kAoaRotation));
  }
  EXPECT_EQ(PfdAoaDial::Angle(30), 189 - pfd::kAoaRotation);
  EXPECT_EQ(PfdAoaDial::Angle(-30), -54 - pfd::kAoaRotation);
}

TEST_F(PfdAltitude, TheStallMarkAndApproachBandNeedTheirStatusesAndTheDialItsOption) {
  struct Case {
    const char* what;
    std::function<void(PFDInputs&)> set;
    bool stall, band, dial, flag;
  };
  const Case cases[] = {
      {"both valid", [](PFDInputs&) {}, true, true, true, false},
      {"stall beyond the arc's end", [](PFDInputs& in) { in.aoaStall = PfdWord(24); }, true, true, true,
       false},
      {"approach without data", [](PFDInputs& in) { in.aoaApproach.ssm = SSM_NCD; }, true, false, true,
       false},
      {"stall failed", [](PFDInputs& in) { in.aoaStall.ssm = SSM_FW; }, false, true, true, false},
      {"not installed", [](PFDInputs& in) { in.optionAoa = 0; }, false, false, false, false},
      {"angle failed", [](PFDInputs& in) { in.aoa.ssm = SSM_FW; }, false, false, false, true},
      {"angle without data", [](PFDInputs& in) { in.aoa.ssm = SSM_NCD; }, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pfd.inputs.optionAoa = 1;
    pfd.inputs.aoa = PfdWord(5);
    pfd.inputs.aoaStall = PfdWord(16);
    pfd.inputs.aoaApproach = PfdWord(6);
    c.set(pfd.inputs);
    const std::vector<PfdShape> shapes = Drawn([&] { pfd.DrawAoaIndicator(); });
    const auto stall = std::find_if(shapes.begin(), shapes.end(), [](const PfdShape& s) {
      return s.kind == "polyFill" && s.pen == 4 && s.points.size() == 4;
    });
    EXPECT_EQ(stall != shapes.end(), c.stall);
    if (stall != shapes.end()) {
      const QSD_POINT mid{(stall->points[0].x + stall->points[2].x) / 2,
                          (stall->points[0].y + stall->points[2].y) / 2};
      EXPECT_TRUE(SameAngle(Direction(186, 41, mid), PfdAoaDial::Angle(pfd.inputs.aoaStall.value), 6));
    }
    const std::vector<Arc> arcs = Arcs();
    const bool band =
        std::any_of(arcs.begin(), arcs.end(), [](const Arc& a) { return Near(a.r, 19.5, 0.6); });
    const bool dial = std::any_of(arcs.begin(), arcs.end(), [](const Arc& a) { return Near(a.r, 18, 0.1); });
    EXPECT_EQ(band, c.band);
    EXPECT_EQ(dial, c.dial);
    EXPECT_EQ(Text("AOA") != nullptr, c.flag);
  }
}

TEST_F(PfdAltitude, TheSpeedReferenceBlockShowsWhatItsModeChooses) {
  struct Case {
    int mode;
    std::function<void(PFDInputs&)> set;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {0, [](PFDInputs&) {}, {}},
      {8, [](PFDInputs&) {}, {}},
      {1, [](PFDInputs&) {}, {"V1", "141"}},
      {1, [](PFDInputs& in) { in.speedRefA.ssm = SSM_NCD; }, {"V1"}},
      {2, [](PFDInputs&) {}, {"VR", "146"}},
      {3, [](PFDInputs&) {}, {"REF", "137"}},
      {4, [](PFDInputs&) {}, {"162"}},
      {4, [](PFDInputs& in) { in.speedRefF = PfdWord(50); }, {}},
      {5, [](PFDInputs&) {}, {"SPD", "100"}},
      {6, [](PFDInputs&) {}, {"GR", "WT", "62500", "LB"}},
      {6, [](PFDInputs& in) { in.optionSpeedReferenceLabel = 1; }, {"GR", "WT", "62500", "KG"}},
      {7, [](PFDInputs&) {}, {"VREF", "137"}},
      {7, [](PFDInputs& in) { in.airspeed = PfdWord(145); }, {}},
      {7, [](PFDInputs& in) { in.speedRefD = PfdWord(-999, SSM_FW); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    pfd.inputs.speedSourceMode = c.mode;
    pfd.inputs.airspeed = PfdWord(0, SSM_NCD);
    pfd.inputs.speedRefA = PfdWord(141);
    pfd.inputs.speedRefB = PfdWord(146);
    pfd.inputs.speedRefD = PfdWord(137);
    pfd.inputs.speedRefF = PfdWord(162);
    pfd.inputs.speedValueInt.value = 62500;
    pfd.inputs.speedValueInt.ssm = SSM_NO;
    pfd.inputs.optionSpeedReferenceLabel = 0;
    c.set(pfd.inputs);
    // Mode 7 compares the airspeed, held at its floor, with the reference.
    if (c.mode == 7 && pfd.inputs.airspeed.ssm != SSM_NO) pfd.inputs.airspeed = PfdWord(160);
    const std::vector<PfdShape> shapes = Drawn([&] { pfd.DrawSpeedReference(); });
    std::vector<std::string> texts;
    for (const PfdText& t : pfd.texts) texts.push_back(t.text);
    EXPECT_EQ(texts, c.texts);
    const bool arrow = std::any_of(shapes.begin(), shapes.end(), [](const PfdShape& s) {
      return s.kind == "polyFill" && s.pen == 15 && s.points.size() == 6;
    });
    EXPECT_EQ(arrow, c.mode == 4);
  }
}

TEST_F(PfdAltitude, AnnunciationsShowByTheirFlagsAndTheMarkerByItsPhase) {
  std::strcpy(pfd.inputs.markerText, "OM");
  pfd.inputs.markerPen = 11;
  std::memcpy(pfd.inputs.centreAnnunText, "WINDSHEARX", 10);  // ten characters, no end byte
  pfd.inputs.centreAnnunPen = 4;
  auto annunciations = [&] {
    pfd.DrawCornerAnnunciation();
    pfd.DrawSideAnnunciation();
    pfd.DrawCentreAnnunciation();
    pfd.DrawMarkerBeacon();
  };
  Drawn(annunciations);
  EXPECT_TRUE(pfd.texts.empty());
  pfd.inputs.centreAnnunShown = pfd.inputs.sideAnnunShown = pfd.inputs.cornerAnnunShown = 1;
  pfd.flashC = 1;
  Drawn(annunciations);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"AIR DATA", "EFIS", "CONTROL", "WINDSHEARX", "OM"}));
  EXPECT_EQ(Text("OM")->pens, 11);
  EXPECT_EQ(Text("WINDSHEARX")->pens, 4);
  EXPECT_EQ(Text("WINDSHEARX")->flags, 0xa);
}

TEST_F(PfdAltitude, ValuesNoInstrumentCanShowDrawWithoutFault) {
  pfd.inputs.optionAoa = 1;
  pfd.inputs.optionRadioAltMarks = 1;
  pfd.inputs.metricShown = pfd.inputs.optionLandingAltitudeBar = 1;
  pfd.inputs.speedSourceMode = 7;
  pfd.inputs.groundSpeed = PfdWord(100);
  for (double v : {std::nan(""), 1e12, -1e12, 1e300, -0.0}) {
    SCOPED_TRACE(v);
    for (uint8_t dial : {0, 1}) {
      pfd.inputs.optionRadioAltDial = dial;
      pfd.inputs.optionAoa = !dial;
      for (CDWDOUBLE* w :
           {&pfd.inputs.altitude, &pfd.inputs.selectedAltitude, &pfd.inputs.landingAltitude,
            &pfd.inputs.baroInches, &pfd.inputs.baroHpa, &pfd.inputs.radioAltitude, &pfd.inputs.aoa,
            &pfd.inputs.aoaStall, &pfd.inputs.aoaApproach, &pfd.inputs.speedRefD, &pfd.inputs.airspeed})
        *w = PfdWord(v);
      EXPECT_EQ(pfd.Dispatch(2, 0.0), 1);
    }
  }
}

}  // namespace
