// Both engine formats drawn through the recording driver into a 300 x 300
// view (design units are pixels), from the sample records, with their texts
// read back through a sink.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "deu/formats/engine/engine_format1.h"
#include "deu/formats/engine/engine_format2.h"
#include "engine_samples.h"
#include "gfx/qsd.h"
#include "recording_driver.h"

namespace {

// The fixture takes a format through a full frame: the record goes in, an update dispatch runs
// with the channel's name blanked, then the drawing dispatches follow. Two traces come back: the
// driver's call strings, which Shapes turns into point lists tagged with their pen, and the texts,
// which reach TextLog through the formats' sink. Most tests change r1 or r2, call Frame, then look
// for lines, fills or texts by pen and position. Frame empties the text log each time, so
// log.texts describes the latest frame alone.
struct DrawnText {
  double x, y;
  int slot, pen;
  std::string s;
};

class TextLog : public EngineTextSink {
 public:
  // Stores the text as a std::string, so an entry does not depend on the caller's buffer; the
  // unnamed fifth argument is not kept.
  void Drawn(double x, double y, int slot, int pen, int, const char* s) override {
    texts.push_back({x, y, slot, pen, s});
  }
  // A negative pen matches a text in any pen. Pen 0 is a real pen, so it cannot serve as the
  // default.
  bool Has(const std::string& s, int pen = -1) const {
    for (const DrawnText& t : texts)
      if (t.s == s && (pen < 0 || t.pen == pen)) return true;
    return false;
  }
  std::vector<DrawnText> texts;
};

// A recorded line or filled shape with the pen it was drawn in.
struct Drawn {
  // Stays -1 when no penColor call came before the shape.
  int pen;
  bool filled;
  std::vector<QSD_POINT> points;
};

// Walks the calls in drawing order and gives each shape the last pen set before it; calls that are
// neither a pen change nor a shape are passed over. "poly(2, 0: 119 9; 119 391)" becomes an
// unfilled shape with the points (119, 9) and (119, 391).
std::vector<Drawn> Shapes(const std::vector<std::string>& calls) {
  std::vector<Drawn> out;
  int pen = -1;
  for (const std::string& call : calls) {
    int value = 0;
    if (std::sscanf(call.c_str(), "penColor(%d)", &value) == 1) {
      pen = value;
      continue;
    }
    const bool filled = call.rfind("polyFill(", 0) == 0;
    // The parenthesis in the prefix matters: it keeps calls such as "polypolyline" from being
    // taken for plain lines.
    if (!filled && call.rfind("poly(", 0) != 0) continue;
    // The numbers before the colon are not coordinates, so they are cut off before parsing.
    std::string list = call.substr(call.find(':') + 1);
    // With the separators blanked, the stream reads plain x y pairs and stops at the end of the
    // list.
    for (char& c : list)
      if (c == ';' || c == ')') c = ' ';
    std::istringstream in(list);
    Drawn d{pen, filled, {}};
    double x, y;
    while (in >> x >> y) d.points.push_back({x, y});
    out.push_back(d);
  }
  return out;
}

// A two-point line in a pen from a to b, within the device pixel the layer
// rounds to.
bool HasLine(const std::vector<Drawn>& shapes, int pen, QSD_POINT a, QSD_POINT b) {
  for (const Drawn& d : shapes) {
    // A longer polyline through both ends does not match, nor does a line recorded from b to a.
    if (d.pen != pen || d.filled || d.points.size() != 2) continue;
    if (std::fabs(d.points[0].x - a.x) <= 0.5 && std::fabs(d.points[0].y - a.y) <= 0.5 &&
        std::fabs(d.points[1].x - b.x) <= 0.5 && std::fabs(d.points[1].y - b.y) <= 0.5)
      return true;
  }
  return false;
}

// Theta is in degrees from the positive x axis. For centre (37, 49), radius 30 and theta 200 the
// point is (37 - 28.2, 49 - 10.3), about (8.8, 38.7).
QSD_POINT OnDial(QSD_POINT c, double r, double theta) {
  const double a = theta * M_PI / 180.0;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

template <class F>
void ShowOnRecordedView(F& format) {
  format.Dispatch(1, 0.1);
  format.channel.SetName("V");
  format.channel.configured = format.channel.enabled = 1;
  format.channel.width = format.channel.height = 300;
  format.channel.SetLevel(1.0);
}

// GoogleTest builds a new fixture for each test, so flasher and delay state never carries over
// from one test to the next.
class EngineFormats : public ::testing::Test {
 protected:
  void SetUp() override {
    rec.LoadWithView();
    ShowOnRecordedView(one);
    ShowOnRecordedView(two);
    one.gauges.sink = &log;
    two.gauges.sink = &log;
    r1 = EngineSample1();
    r2 = EngineSample2(2);
  }
  // One frame as the unit runs it: the record, the update pass (no view),
  // then a drawing on each of `units` display units.
  template <class F>
  std::vector<Drawn> Frame(F& format, int units = 1) {
    DeuPreparedRecords records;
    records.engine1 = &r1;
    records.engine2 = &r2;
    format.Prepare(records);
    // An empty channel name makes the next dispatch the update pass. The whole channel is saved
    // first and put back afterwards, so that the later dispatches draw again.
    const CDEUCHANNEL shown = format.channel;
    format.channel.name[0] = '\0';
    // Time passes here only: the drawing dispatches below take 0.0, so a frame lasts 0.1 s however
    // many units show it.
    format.Dispatch(2, 0.1);
    format.channel = shown;
    // Discards what the driver recorded up to here, so the returned shapes come from the drawing
    // dispatches alone.
    rec.Calls();
    log.texts.clear();
    for (int u = 0; u < units; ++u) format.Dispatch(2, 0.0);
    return Shapes(rec.Calls());
  }
  RecordingDriver rec;
  // Declared before the formats, so it is destroyed after them and their sink pointers stay valid
  // throughout.
  TextLog log;
  CDEUFMT_ENGINE1 one;
  CDEUFMT_ENGINE2 two;
  Engine1Inputs r1{};
  Engine2Inputs r2{};
};

TEST_F(EngineFormats, PercentAndTemperatureReadoutsStopAtTheirLimitsAndTheRecordStaysAsGiven) {
  r1.n1[0].n1Value = 110.0;
  r1.n1[0].n1Limit = 100.0;
  // 1200 is above 1.05 x 940 = 987, so the pointer stops at 987 / 5 = 197.4 degrees, while the
  // readout shows what is left of 1200 after the thousand: 200.
  r1.egt[1].egt = 1200;
  r1.egt[1].egtRedline = 940;
  r1.tank[0].quantity = 9000;
  const auto shapes = Frame(one, 2);
  EXPECT_TRUE(log.Has("105.0"));
  EXPECT_TRUE(log.Has("200"));
  // The tank's 9000 stops at 8630, which is drawn as two texts, the thousands and the rest.
  EXPECT_TRUE(log.Has("8") && log.Has("630"));
  // The pointers at the limited values: dial angle 200 and 2 x 98.7.
  EXPECT_TRUE(HasLine(shapes, 15, {37, 49}, OnDial({37, 49}, 30, 200.0)));
  EXPECT_TRUE(HasLine(shapes, 15, {126, 109}, OnDial({126, 109}, 30, 197.4)));
  // Drawn on two units, the record the format holds is the one it was given.
  const double n1 = one.inputs.n1[0].n1Value;
  const int32_t tank = one.inputs.tank[0].quantity;
  EXPECT_EQ(n1, 110.0);
  EXPECT_EQ(tank, 9000);
}

TEST_F(EngineFormats, TheStartLimitMarkShowsWhileTheSecondSpeedIsBelowFifty) {
  // This dial turns one degree for every five of temperature, so 725 puts the mark at 145 degrees,
  // from radius 30 out to 36.
  r1.egt[0].egtStartLimit = 725;
  r1.egt[0].egtStartFlag = 0;
  const QSD_POINT c{37, 109};
  r1.n2[0].n2Value = 49.9;
  EXPECT_TRUE(HasLine(Frame(one), 4, OnDial(c, 30, 145.0), OnDial(c, 36, 145.0)));
  // Exactly 50.0 already hides the mark.
  r1.n2[0].n2Value = 50.0;
  EXPECT_FALSE(HasLine(Frame(one), 4, OnDial(c, 30, 145.0), OnDial(c, 36, 145.0)));
  // The second speed is still 50.0 here, so the flag alone has to bring the mark back.
  r1.egt[0].egtStartFlag = 1;
  EXPECT_TRUE(HasLine(Frame(one), 4, OnDial(c, 30, 145.0), OnDial(c, 36, 145.0)));
}

TEST_F(EngineFormats, APercentScaleOfOneHundredAndThirtyLabelsSixTicks) {
  for (int e = 0; e < 2; ++e) r1.n1[e].n1Limit = 130.0;
  Frame(one);
  int labels = 0;
  // The y window is the dial centre, 49, plus and minus the radius of 30, which leaves out texts
  // of the other rows.
  for (const DrawnText& t : log.texts)
    if (t.slot == 1 && t.pen == 15 && t.y > 19 && t.y < 79) ++labels;
  EXPECT_EQ(labels, 12);  // 0, 2 ... 10 on both dials
}

TEST_F(EngineFormats, UnitsCodesOutsideTheTableShowTheFirstUnits) {
  // One code lies past the end of the table and one before its start.
  for (int16_t units : {int16_t{7}, int16_t{-3}}) {
    r1.fuelUnits = units;
    Frame(one);
    EXPECT_TRUE(log.Has("LB", 11)) << units;
  }
}

// Each frame steps the flashers and the grey delay once, however many units
// show the format.
TEST_F(EngineFormats, FlashersAndTheGreyDelayStepOncePerFrame) {
  CDEUFMT_ENGINE1 single;
  // This format gets no sink; only its flasher state is compared.
  ShowOnRecordedView(single);
  r1.alertState[0] = 1;
  r1.egt[0].egtStartFlag = 1;
  one.trailer = single.trailer = 1;
  for (int frame = 0; frame < 45; ++frame) {
    Frame(one, 2);
    Frame(single, 1);
    ASSERT_EQ(one.alertFlash, single.alertFlash) << frame;
    ASSERT_EQ(one.boxLit[0], single.boxLit[0]) << frame;
  }
  // 4.5 s of frames at 0.1 s: still in colour.
  EXPECT_FALSE(one.greyPalette);
  // Ten more frames make 5.5 s. If each of the two drawings also stepped the delay by 0.1 s, the
  // 45 frames above would have counted 9 s and turned the palette grey too early.
  for (int frame = 0; frame < 10; ++frame) Frame(one, 2);
  EXPECT_TRUE(one.greyPalette);
  CDEUFMT_ENGINE2 paged;
  ShowOnRecordedView(paged);
  paged.trailer = 1;
  for (int frame = 0; frame < 45; ++frame) Frame(paged, 3);
  EXPECT_FALSE(paged.greyPalette);
}

TEST_F(EngineFormats, EnginePageRowsShowTheirWorkedValues) {
  // Mode 2 divides the flow by a million, so 2000000 reads 2.0.
  r2.secondary.fuel.fuelFlowMode = 2;
  r2.secondary.fuel.fuelFlow1 = 2000000.0;
  // With the floor at 0 the bar rises 40 / (100 - 0) = 0.4 pixels a unit. The readout still prints
  // 200 in full.
  r2.secondary.oilPressure[0].redLimit = 0;
  r2.secondary.oilPressure[0].value = 200;
  r2.secondary.vibration[0].vibration = 7.2;
  r2.secondary.vibration[0].vibrationHigh = 1;
  const auto shapes = Frame(two);
  EXPECT_TRUE(log.Has("2.0"));
  EXPECT_TRUE(log.Has("200"));
  EXPECT_TRUE(log.Has("7.2", 0));
  // Row 3's pointer drawn as for 175: tip at (110, 156 - 0.4 x 175).
  bool pointer = false;
  // Only the first point is compared, so the pointer's fill has to begin at its tip.
  for (const Drawn& d : shapes)
    pointer |= d.filled && !d.points.empty() && std::fabs(d.points[0].x - 110) <= 0.5 &&
               std::fabs(d.points[0].y - 86) <= 0.5;
  EXPECT_TRUE(pointer);
}

// A floor of 100 or more, or a limit of -50 or less, leaves rows 3 and 4
// without a scale: the lines and boxes, no pointer.
TEST_F(EngineFormats, BarsWithoutAScaleDrawNoPointer) {
  // One engine gets the limit at which the scale vanishes, the other a value beyond it.
  for (int e = 0; e < 2; ++e) {
    r2.secondary.oilPressure[e].redLimit = e == 0 ? 100 : 150;
    r2.secondary.oilTemp[e].redLimit = e == 0 ? -50 : -80;
  }
  const auto shapes = Frame(two);
  for (const Drawn& d : shapes) {
    if (!d.filled) continue;
    for (const QSD_POINT& p : d.points) {
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
      // The region is rows 3 and 4 on either side of the middle column; fills between x 125 and
      // 149 are allowed.
      const bool rows3and4 = p.y > 110 && p.y < 225 && (p.x < 125 || p.x > 149) && p.x > 95 && p.x < 180;
      EXPECT_FALSE(rows3and4) << p.x << " " << p.y;
    }
  }
  EXPECT_TRUE(log.Has("45"));
}

TEST_F(EngineFormats, EverythingOfTheSystemsPageStaysInsideThePicture) {
  r2 = EngineSample2(3);
  // 1000 either way is far past the ends of the scales, so the pointers must be held there.
  for (int i = 0; i < 7; ++i) r2.systemValue[i] = 1000;
  auto shapes = Frame(two);
  for (int i = 0; i < 7; ++i) r2.systemValue[i] = -1000;
  const auto more = Frame(two);
  shapes.insert(shapes.end(), more.begin(), more.end());
  // Without this, an empty list would pass the loop below unnoticed.
  ASSERT_FALSE(shapes.empty());
  for (const Drawn& d : shapes)
    for (const QSD_POINT& p : d.points) {
      EXPECT_TRUE(p.x >= 0 && p.x <= 300 && p.y >= 0 && p.y <= 300) << p.x << " " << p.y;
    }
  for (const DrawnText& t : log.texts) EXPECT_LE(t.y, 300.0) << t.s;
}

// Every value field of both records that is no number, or a whole number at
// its extremes: the formats draw without a fault and print no such value.
TEST_F(EngineFormats, ValuesThatAreNoNumbersAreNotShown) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  using Set1 = std::function<void(Engine1Inputs&, double)>;
  using Set2 = std::function<void(Engine2Inputs&, double)>;
  const Set1 one1[] = {
      [](Engine1Inputs& r, double v) { r.n1[0].n1Value = v; },
      [](Engine1Inputs& r, double v) { r.n1[0].n1Ref = v; },
      [](Engine1Inputs& r, double v) { r.n1[0].n1Command = v; },
      [](Engine1Inputs& r, double v) { r.n1[0].n1Limit = v; },
      [](Engine1Inputs& r, double v) { r.n2[1].n2Value = v; },
      [](Engine1Inputs& r, double v) { r.n2[1].n2Limit = v; },
      [](Engine1Inputs& r, double v) { r.secondary.fuel.fuelFlow1 = v; },
      [](Engine1Inputs& r, double v) { r.secondary.vibration[0].vibration = v; },
      [](Engine1Inputs& r, double v) { r.secondary.vibration[0].vibrationLimit = v; },
  };
  const Set2 two2[] = {
      [](Engine2Inputs& r, double v) { r.n2[0].n2Value = v; },
      [](Engine2Inputs& r, double v) { r.n2[1].n2Limit = v; },
      [](Engine2Inputs& r, double v) { r.secondary.fuel.fuelFlow2 = v; },
      [](Engine2Inputs& r, double v) { r.secondary.vibration[1].vibration = v; },
      [](Engine2Inputs& r, double v) { r.secondary.vibration[1].vibrationLimit = v; },
      [](Engine2Inputs& r, double v) { r.paired[2].value = v; },
  };
  auto noBadText = [&] {
    for (const DrawnText& t : log.texts) {
      EXPECT_EQ(t.s.find("nan"), std::string::npos) << t.s;
      EXPECT_EQ(t.s.find("inf"), std::string::npos) << t.s;
    }
  };
  // 1e300 is finite but fits no int, so converting it unchecked would be undefined behaviour, just
  // as for NaN.
  for (double v : {nan, inf, -inf, 1e300, -1e300}) {
    SCOPED_TRACE(v);
    for (const Set1& set : one1) {
      // A fresh sample each time keeps a single field bad at once.
      r1 = EngineSample1();
      set(r1, v);
      Frame(one);
      noBadText();
    }
    for (const Set2& set : two2)
      for (int page : {2, 3}) {
        r2 = EngineSample2(page);
        set(r2, v);
        Frame(two);
        noBadText();
      }
  }
  // Whole numbers at their extremes.
  for (int32_t v : {INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(v);
    r1 = EngineSample1();
    r1.airTemp = r1.thrustRefTemp = v;
    r1.thrustRefTempStatus = 3;
    for (int e = 0; e < 2; ++e)
      r1.egt[e].egt = r1.egt[e].egtRedline = r1.egt[e].egtAmberLimit = r1.egt[e].egtStartLimit = v;
    for (int t = 0; t < 3; ++t) r1.tank[t].quantity = v;
    // Nothing is compared after these frames; the check is that they complete.
    Frame(one);
    for (int page : {2, 3}) {
      r2 = EngineSample2(page);
      for (int e = 0; e < 2; ++e) {
        // The changed copy is stored in both gauges, so the temperature also takes over the
        // pressure's remaining fields.
        DeuOilGauge g = r2.secondary.oilPressure[e];
        g.value = g.redLimit = g.amberLimit = v;
        r2.secondary.oilPressure[e] = r2.secondary.oilTemp[e] = g;
        r2.system[e].quantity = r2.system[e].pressure = v;
        r2.secondary.oilQty[e].oilQty = v;
      }
      for (int i = 0; i < 7; ++i) r2.systemValue[i] = v;
      Frame(two);
    }
  }
}

}  // namespace
