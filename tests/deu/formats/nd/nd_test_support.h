/*
 * Gives tests a display object whose drawing can be read back, as driver call strings and as text
 * records. SetUp brings the driver, view and channel up before it dispatches the display, then
 * fills the inputs with a valid VOR picture that a test alters. Step and Frame empty the collected
 * texts and read out the driver's log first, so results belong to the latest run.
 */
#pragma once
// The navigation display drawn alone into a 550 x 550 view of the recording
// graphics driver (one device pixel per design unit), with the texts it
// draws collected as they go out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "deu/formats/nd/nd_constants.h"
#include "deu/formats/nd/nd_format.h"
#include "gfx/qsd.h"
#include "recording_driver.h"

struct NdText {
  double x, y;
  int slot, pens, flags;
  double angle;
  std::string text;
};

class RecordedNd : public CDEUFMT_ND {
 public:
  void DrawLabel(double x, double y, int slot, double angle, int pens, int flags, const char* text) override {
    // The record owns a copy of the characters, so a caller may reuse its buffer. The base class
    // still draws, which keeps the driver's log complete.
    texts.push_back({x, y, slot, pens, flags, angle, text});
    CDEUFMT_ND::DrawLabel(x, y, slot, angle, pens, flags, text);
  }
  std::vector<NdText> texts;
};

// A word with a status.
inline CDWDOUBLE Word(double value, DW_SSM status = SSM_NO) {
  CDWDOUBLE w;
  w.value = value;
  w.ssm = status;
  return w;
}

// Text of N characters or more fills the field and leaves no terminator; shorter text is padded
// with zeros.
template <size_t N>
void SetText(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(N, text.size()));
}

// The points of a logged poly, polyFill or arc call.
inline std::vector<QSD_POINT> PointsOf(const std::string& call) {
  std::vector<QSD_POINT> points;
  const size_t colon = call.find(':');
  if (colon == std::string::npos) return points;
  const char* p = call.c_str() + colon + 1;
  double x, y;
  int used = 0;
  // %n stores the characters consumed and is not counted in the result, so 2 means a whole pair
  // was read. A lone number ends the loop.
  while (std::sscanf(p, " %lf %lf%n", &x, &y, &used) == 2) {
    points.push_back({x, y});
    p += used;
    if (*p == ';') ++p;
  }
  return points;
}

inline bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

class NdFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rec.Load(1);
    QSDcreateView(nullptr, "ND", 0, 0, 550, 550);
    nd.channel.SetName("ND");
    nd.channel.configured = nd.channel.enabled = 1;
    nd.channel.width = nd.channel.height = 550;
    nd.channel.SetLevel(1.0);
    ASSERT_EQ(nd.Dispatch(1, 0.1), 1);
    NDInputs& in = nd.inputs;
    in.displayPowered = 1;
    in.mode = kNdModeVor;
    in.centred = 1;
    in.headingUp = 1;
    in.rangeNm.value = 40;
    in.rangeNm.ssm = SSM_NO;
    in.headingReference = in.magneticHeading = Word(90.0);
    in.trueHeading = Word(92.0);
    in.trackReference = in.magneticTrack = Word(95.0);
    in.trueTrack = Word(97.0);
    in.driftAngle = Word(5.0);
    in.groundSpeed = Word(250.0);
    in.selectedCourse = Word(80.0);
    in.navFrequency = Word(113.9);
    in.navDeviation = Word(0.0);
    in.localizerDeviation = Word(0.0);
    in.glideslopeDeviation = Word(0.0);
    rec.Calls();
  }
  // One update pass and one drawn frame; the calls of the drawn frame.
  std::vector<std::string> Frame() {
    nd.texts.clear();
    rec.Calls();
    // Saved before the name is blanked for the first pass. Texts are emptied between the passes,
    // but the driver's log is read only once, at the end.
    const std::string name = nd.channel.name;
    nd.channel.name[0] = '\0';
    nd.Dispatch(2, 0.1);
    nd.channel.SetName(name.c_str());
    nd.texts.clear();
    nd.Dispatch(2, 0.0);
    return rec.Calls();
  }
  // Draws one step alone.
  std::vector<std::string> Step(void (CDEUFMT_ND::*step)()) {
    nd.texts.clear();
    nd.Update(0.0);
    rec.Calls();
    (nd.*step)();
    return rec.Calls();
  }
  // Gives the first match or null. The pointer goes stale once the next Step or Frame clears the
  // texts.
  const NdText* FindText(const std::string& text) const {
    for (const NdText& t : nd.texts)
      if (t.text == text) return &t;
    return nullptr;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> v;
    for (const NdText& t : nd.texts) v.push_back(t.text);
    return v;
  }

  // Declared before the display, so it is constructed first and destroyed last.
  RecordingDriver rec;
  RecordedNd nd;
};
