/*
 * Provides the fixture and helpers for testing the dial without a real display. A test changes
 * fmt.inputs, runs a whole frame with Frame, one routine with Step, or a routine directly, and
 * then reads two records: the texts kept by the DrawText override and the driver's call log, which
 * the string helpers filter and turn into points. SetUp must have loaded the driver, created the
 * view and dispatched the format once before any of this works.
 */
#pragma once
// The heading/map dial drawn alone into a 583 x 550 view of the recording
// graphics driver, so that one device pixel is one map unit, with the texts
// it draws collected as they go out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "deu/formats/map_dial/map_dial_format.h"
#include "gfx/qsd.h"
#include "recording_driver.h"

struct MapDialText {
  double x, y, size, angle;
  std::string text;
};

class RecordedMapDial : public CDEUFMT_MAPDIAL {
 public:
  // Records the text and then passes it on, so the driver still logs what the base class draws for
  // it.
  void DrawText(double x, double y, double size, double angle, const char* text) override {
    texts.push_back({x, y, size, angle, text});
    CDEUFMT_MAPDIAL::DrawText(x, y, size, angle, text);
  }
  std::vector<MapDialText> texts;
};

inline CDWDOUBLE Word(double value, DW_SSM status = SSM_NO) {
  CDWDOUBLE w;
  w.value = value;
  w.ssm = status;
  return w;
}

// The points of a logged poly, polyFill or arc call.
inline std::vector<QSD_POINT> PointsOf(const std::string& call) {
  std::vector<QSD_POINT> points;
  const size_t colon = call.find(':');
  const size_t open = call.find('(');
  // Points start after the colon if there is one, otherwise after the opening bracket. With
  // neither, npos + 1 wraps to 0 and the scan starts at the beginning of the string.
  const char* p = call.c_str() + (colon != std::string::npos ? colon + 1 : open + 1);
  double x, y;
  int used = 0;
  // The %n is not counted in sscanf's result, so 2 means a full pair was read and used tells how
  // far to advance. For example, "1 2;3 4)" gives (1, 2) and (3, 4), then stops at the bracket.
  while (std::sscanf(p, " %lf %lf%n", &x, &y, &used) == 2) {
    points.push_back({x, y});
    p += used;
    if (*p == ';' || *p == ',') ++p;
  }
  return points;
}

inline bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

inline std::vector<std::string> CallsOf(const std::vector<std::string>& calls, const char* prefix) {
  std::vector<std::string> v;
  for (const std::string& c : calls)
    if (StartsWith(c, prefix)) v.push_back(c);
  return v;
}

class MapDialFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 583, kHeight = 550;
  void SetUp() override {
    rec.Load(1);
    QSDcreateView(nullptr, "MAPDIAL", 0, 0, kWidth, kHeight);
    // The channel carries the same name as the view created above, and Step selects the view by
    // that name too.
    fmt.channel.SetName("MAPDIAL");
    fmt.channel.configured = fmt.channel.enabled = 1;
    fmt.channel.width = kWidth;
    fmt.channel.height = kHeight;
    ASSERT_EQ(fmt.Dispatch(1, 0.1), 1);
    MapDialBlock& in = fmt.inputs;
    in.dialsShown = 1;
    in.altimeterSide = 0;
    in.airspeedSide = 1;
    in.displayMode = 0;
    in.centredFormat = 0;
    in.headingUp = 1;
    in.mapRange = 40;
    in.mapRangeStatus = SSM_NO;
    in.heading = in.magneticHeading = Word(90.0);
    // True values lie 2 degrees above the magnetic ones, and track 5 above heading, so a mix-up of
    // references shows in the result.
    in.trueHeading = Word(92.0);
    in.track = in.magneticTrack = Word(95.0);
    in.trueTrack = Word(97.0);
    in.driftAngle = Word(5.0);
    in.groundSpeed = Word(240.0);
    in.trueAirspeed = Word(250.0);
    in.altitude = Word(10000.0);
    in.selectedCourse = Word(80.0);
    in.tunedFrequency = Word(113.9);
    in.aircraftLatitude = in.mapReferenceLatitude = Word(50.0);
    in.aircraftLongitude = in.mapReferenceLongitude = Word(8.0);
    // These words start without data, so a test that needs one must set both its value and its
    // status.
    for (auto* w : {&in.courseDev, &in.lateralDeviation, &in.verticalDeviation, &in.bearing1, &in.bearing2,
                    &in.windSpeed, &in.windDirection, &in.fmcTime, &in.fmcDistance, &in.rangeArcDistance,
                    &in.dmeDistance, &in.fmcPathValue})
      *w = Word(0.0, SSM_NCD);
    rec.Calls();
  }
  // One update pass and one drawn frame; the calls of the drawn frame.
  std::vector<std::string> Frame() {
    // This has to be a copy, because the next line blanks the channel's own buffer for the update
    // pass and the name is restored from here.
    const std::string name = fmt.channel.name;
    fmt.channel.name[0] = '\0';
    fmt.Dispatch(2, 0.1);
    fmt.channel.SetName(name.c_str());
    fmt.texts.clear();
    // The result is dropped so that the log returned below holds only the drawn frame.
    rec.Calls();
    fmt.Dispatch(2, 0.0);
    return rec.Calls();
  }
  // One routine alone, in map space (one device pixel per map unit).
  std::vector<std::string> Step(void (CDEUFMT_MAPDIAL::*step)()) {
    fmt.Update(0.0);
    QSDsetView("MAPDIAL", -998.0, -998.0);
    QSDsetWindowScale(1.0, 1.0);
    fmt.texts.clear();
    rec.Calls();
    (fmt.*step)();
    return rec.Calls();
  }
  const MapDialText* FindText(const std::string& text) const {
    // Returns the first match; the pointer is valid only until texts is next cleared or added to.
    for (const MapDialText& t : fmt.texts)
      if (t.text == text) return &t;
    return nullptr;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> v;
    for (const MapDialText& t : fmt.texts) v.push_back(t.text);
    return v;
  }

  // Declared before fmt, so the driver is built first and destroyed last.
  RecordingDriver rec;
  RecordedMapDial fmt;
};
