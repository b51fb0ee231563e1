// The round dials drawn through the recording driver into a 300 x 300 view:
// which symbols each status lets through, and that no value, however wild,
// puts a coordinate that is not a number on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "deu/formats/att_dial/att_dial_format.h"
#include "deu/formats/dial/airspeed_dial.h"
#include "deu/formats/dial/altimeter_dial.h"
#include "deu/formats/dial/bearing_dial.h"
#include "deu/formats/dial/vertical_speed_dial.h"
#include "gfx/qsd.h"
#include "recording_driver.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One recorded drawing call with the pen selected when it was made.
struct Call {
  int pen;
  std::string name;  // poly, polyFill, polypolyline, arc, ...
  std::string args;
  int points;  // the leading count of a poly call
};

class DialDrawing : public ::testing::Test {
 protected:
  void SetUp() override { rec.LoadWithView(); }
  std::vector<Call> Drawn(const std::function<void()>& draw) {
    rec.Calls();
    draw();
    std::vector<Call> calls;
    int pen = -1;
    for (const std::string& line : rec.Calls()) {
      if (std::getenv("DIAL_DUMP")) std::fprintf(stderr, "%s\n", line.c_str());
      if (std::sscanf(line.c_str(), "penColor(%d)", &pen) == 1) continue;
      const size_t open = line.find('(');
      if (open == std::string::npos) continue;
      Call c{pen, line.substr(0, open), line.substr(open + 1), 0};
      std::sscanf(c.args.c_str(), "%d", &c.points);
      calls.push_back(c);
    }
    return calls;
  }
  static int Count(const std::vector<Call>& calls, const std::string& name, int pen, int points = -1) {
    int n = 0;
    for (const Call& c : calls) n += c.name == name && c.pen == pen && (points < 0 || c.points == points);
    return n;
  }
  static const Call* Find(const std::vector<Call>& calls, const std::string& name, int pen, int points) {
    for (const Call& c : calls)
      if (c.name == name && c.pen == pen && c.points == points) return &c;
    return nullptr;
  }
  RecordingDriver rec;
};

// The 59 ticks are lines in pen 15; the pointer is a six-point fill in pen 15;
// the drum readout draws inside a clip region.
TEST_F(DialDrawing, TheAirspeedDialShowsWhatItsStatusAllows) {
  struct Case {
    int16_t status;
    double airspeed;
    bool ticks, pointer;
  };
  const Case cases[] = {{0, 250, false, false},
                        {1, 250, true, false},
                        {2, 250, true, false},
                        {3, 250, true, true},
                        {3, kNan, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << " " << c.airspeed);
    AirspeedDialInputs in;
    in.airspeed = c.airspeed;
    in.airspeedStatus = c.status;
    in.mach = 0.5;
    in.machStatus = 3;
    const auto calls = Drawn([&] { DrawAirspeed(in); });
    EXPECT_EQ(Count(calls, "polyFill", 8, 8), 1);  // the face, always
    EXPECT_EQ(Count(calls, "poly", 15, 2) >= 59, c.ticks);
    EXPECT_EQ(Count(calls, "polyFill", 15, 6), c.pointer ? 1 : 0);
    EXPECT_EQ(Count(calls, "rgnStart", -1) + Count(calls, "rgnStart", 15), c.pointer ? 1 : 0);
  }
}

// The drums are clipped to their windows: each region is started before its
// window is added (a window given before the start clips nothing), and every
// drum text is drawn between the start and the stop.
TEST_F(DialDrawing, TheDrumsDrawOnlyInsideTheirWindows) {
  AirspeedDialInputs a;
  a.airspeed = 250;
  a.airspeedStatus = 3;
  AltimeterDialInputs h;
  h.altitude = 1250;
  h.altitudeStatus = 3;
  struct Case {
    const char* what;
    std::function<void()> draw;
    int windows;
  };
  const Case cases[] = {{"airspeed", [&] { DrawAirspeed(a); }, 1},
                        {"altimeter", [&] { DrawAltimeter(h); }, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto calls = Drawn(c.draw);
    int windows = 0;
    bool started = false;
    for (const Call& call : calls) {
      if (call.name == "rgnStart") started = true;
      if (call.name == "rgnStop") started = false;
      if (call.name == "polyRgn") {
        EXPECT_TRUE(started);
        ++windows;
      }
    }
    EXPECT_EQ(windows, c.windows);
  }
}

TEST_F(DialDrawing, TheVerticalSpeedPointerMirrorsAboutTheZeroAndHidesWithoutData) {
  VerticalSpeedDialInputs in;
  in.centre = {150, 150};
  auto tip = [&](double rate, int16_t status) -> std::vector<double> {
    in.verticalSpeed = rate;
    in.verticalSpeedStatus = status;
    const auto calls = Drawn([&] { DrawVerticalSpeed(in); });
    const Call* pointer = Find(calls, "polyFill", 15, 6);
    if (!pointer) return {};
    double x = 0, y = 0;
    std::sscanf(pointer->args.c_str() + pointer->args.find(':') + 1, "%lf %lf", &x, &y);
    return {x, y};
  };
  EXPECT_EQ(tip(0, 3), (std::vector<double>{109, 150}));  // 9 o'clock
  EXPECT_TRUE(tip(1000, 1).empty());
  EXPECT_TRUE(tip(kNan, 3).empty());
  const auto climb = tip(500, 3), descent = tip(-500, 3);
  ASSERT_EQ(climb.size(), 2u);
  ASSERT_EQ(descent.size(), 2u);
  EXPECT_EQ(climb[0], descent[0]);
  EXPECT_EQ(climb[1] - 150, 150 - descent[1]);
  EXPECT_LT(climb[1], 150);  // a climb points up
}

TEST_F(DialDrawing, TheAltimeterWithoutAnAltitudeShowsItsFaceAndTheBaroSettingOnly) {
  AltimeterDialInputs in;
  in.altitude = 1250;
  in.baroSettingA = 29.92;
  in.baroSettingAStatus = 3;
  for (int16_t status : {1, 3}) {
    SCOPED_TRACE(status);
    in.altitudeStatus = status;
    const auto calls = Drawn([&] { DrawAltimeter(in); });
    EXPECT_EQ(Count(calls, "polyFill", 8, 9), 1);
    EXPECT_GT(Count(calls, "polypolyline", 2), 0);  // the baro setting
    EXPECT_EQ(Count(calls, "poly", 15, 2) >= 50, status == 3);
    EXPECT_EQ(Count(calls, "polyFill", 15, 7), status == 3 ? 1 : 0);  // the needle
  }
}

TEST_F(DialDrawing, TheBearingDialShowsPointersOnlyWithAValidHeading) {
  BearingDialInputs in;
  in.heading = 30;
  in.bearing1IsAdf = 1;
  in.adfBearing1 = 60;
  in.adfBearing1Status = 3;
  in.bearing2IsVor = 1;
  in.vorBearing2Status = 0;
  in.dme2 = 12.5;
  in.dme2Status = 3;
  struct Case {
    int16_t status;
    bool card, texts, pointers;
  };
  const Case cases[] = {
      {0, false, false, false}, {2, false, false, false}, {1, true, false, false}, {3, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    in.headingStatus = c.status;
    const auto calls = Drawn([&] { DrawBearingDial(in); });
    EXPECT_EQ(Count(calls, "poly", 15, 2) > 36, c.card);
    EXPECT_EQ(Count(calls, "polypolyline", 15) > 0, c.texts);
    // Pointer 1 in the ADF's pen, pointer 2 (its bearing failed) parked in the VOR's.
    EXPECT_EQ(Count(calls, "polyFill", 11, 3), c.pointers ? 1 : 0);
    EXPECT_EQ(Count(calls, "poly", 2, 5), c.pointers ? 1 : 0);
  }
}

// The attitude-dial format draws the airspeed and bearing dials on the left
// in its airspeed layout, the altimeter and vertical speed dial on the right
// in its altimeter layout: each face (pen 8) begins at its dial's corner.
TEST_F(DialDrawing, TheAttitudeDialFormatDrawsTheSideInstrumentsOfItsLayout) {
  CDEUFMT_ATTDIAL format;
  format.Dispatch(1, 0.1);
  format.channel.SetName("V");
  format.channel.configured = format.channel.enabled = 1;
  format.channel.width = format.channel.height = 300;
  format.channel.SetLevel(1.0);
  format.inputs.instrumentsEnabled = 1;
  format.inputs.airspeed = 250;
  format.inputs.airspeedStatus = 3;
  format.inputs.altitude = 1250;
  format.inputs.altitudeStatus = 3;
  format.inputs.headingStatus = 3;
  format.inputs.verticalSpeedStatus = 3;
  auto faceAt = [](const std::vector<Call>& calls, int points, const char* corner) {
    for (const Call& c : calls)
      if (c.name == "polyFill" && c.pen == 8 && c.points == points &&
          c.args.find(corner) != std::string::npos)
        return true;
    return false;
  };
  for (int airspeedLayout : {1, 0}) {
    SCOPED_TRACE(airspeedLayout);
    format.inputs.airspeedLayout = static_cast<uint8_t>(airspeedLayout);
    format.inputs.altimeterLayout = static_cast<uint8_t>(!airspeedLayout);
    const auto calls = Drawn([&] { format.Dispatch(2, 0.0); });
    EXPECT_EQ(faceAt(calls, 8, ": 4 63;"), airspeedLayout == 1);
    EXPECT_EQ(faceAt(calls, 9, ": 191 63;"), airspeedLayout == 0);
  }
}

// Whatever the values, every coordinate drawn is a number, and the text
// scale and origin are given back as found.
TEST_F(DialDrawing, WildValuesDrawOnlyNumbers) {
  const double wild[] = {kNan, kInf, -kInf, 1e300, -1e300, 0.0};
  for (double v : wild) {
    SCOPED_TRACE(v);
    const int32_t whole = std::isnan(v) || v >= 0 ? INT32_MAX : INT32_MIN;
    AirspeedDialInputs a;
    for (double* f :
         {&a.airspeed, &a.mach, &a.speedBug1, &a.speedBug2, &a.speedBug3, &a.speedBug4, &a.maximumSpeed,
          &a.minimumSpeed, &a.maxManeuverSpeed, &a.minManeuverSpeed, &a.manualBugSpeed, &a.flapBug1Speed,
          &a.flapBug2Speed, &a.selectedSpeed, &a.selectedMach, &a.selectedMachCas})
      *f = v;
    for (int16_t* s :
         {&a.airspeedStatus, &a.machStatus, &a.speedBug1Status, &a.speedBug2Status, &a.speedBug3Status,
          &a.speedBug4Status, &a.maximumSpeedStatus, &a.minimumSpeedStatus, &a.maxManeuverSpeedStatus,
          &a.minManeuverSpeedStatus, &a.manualBugSpeedStatus, &a.selectedSpeedStatus, &a.selectedMachStatus})
      *s = 3;
    a.flapBug1Label = whole;
    a.flapBug2Label = 3;
    VerticalSpeedDialInputs s{{243, 226}, v, 3};
    AltimeterDialInputs h;
    h.altitude = h.baroSettingA = v;
    h.altitudeStatus = h.baroSettingAStatus = h.altitudeMetresStatus = h.selectedAltitudeMetresStatus =
        h.baroMinimumsStatus = 3;
    h.altitudeMetres = h.selectedAltitudeMetres = h.baroMinimums = whole;
    h.metricSwitch = h.baroMinimumsSelected = h.warningOn = 1;
    BearingDialInputs b;
    b.bearing1IsAdf = b.bearing2IsVor = 1;
    b.heading = b.adfBearing1 = b.vorBearing2 = b.dme1 = b.dme2 = v;
    b.headingStatus = b.adfBearing1Status = b.vorBearing2Status = b.dme1Status = b.dme2Status = 3;
    const std::function<void()> draws[] = {[&] { DrawAirspeed(a); }, [&] { DrawVerticalSpeed(s); },
                                           [&] { DrawAltimeter(h); }, [&] { DrawBearingDial(b); }};
    for (const auto& draw : draws) {
      for (const Call& c : Drawn(draw)) {
        EXPECT_EQ(c.args.find("nan"), std::string::npos) << c.name << "(" << c.args;
        EXPECT_EQ(c.args.find("inf"), std::string::npos) << c.name << "(" << c.args;
      }
      EXPECT_DOUBLE_EQ(QSDtextWidth(1.0), 120.0);
    }
  }
}

}  // namespace
