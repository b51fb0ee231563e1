#pragma once
// The primary flight display drawn through the recording driver into a
// 300 x 300 view (design units are pixels), with the drawing calls read back
// as shapes: each with the pen selected when it was drawn and its points.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "deu/formats/pfd/pfd_format.h"
#include "gfx/qsd.h"
#include "lib/data_words.h"
#include "recording_driver.h"

struct PfdShape {
  int pen = -1;
  std::string kind;  // poly, polyFill, rectFill, polypolyline
  std::vector<QSD_POINT> points;
  bool closed = false;
};

inline std::vector<QSD_POINT> PfdParsePoints(const std::string& text) {
  std::vector<QSD_POINT> points;
  std::string cleaned = text;
  for (char& c : cleaned)
    if (c == ';' || c == '|' || c == ',') c = ' ';
  std::istringstream in(cleaned);
  double x, y;
  while (in >> x >> y) points.push_back({x, y});
  return points;
}

inline std::vector<PfdShape> PfdShapes(const std::vector<std::string>& calls) {
  std::vector<PfdShape> shapes;
  int pen = -1;
  for (const std::string& call : calls) {
    int value = 0;
    if (std::sscanf(call.c_str(), "penColor(%d)", &value) == 1) {
      pen = value;
      continue;
    }
    const size_t open = call.find('(');
    const size_t colon = call.find(':');
    if (open == std::string::npos) continue;
    PfdShape s;
    s.pen = pen;
    s.kind = call.substr(0, open);
    if (s.kind == "rectFill") {
      s.points = PfdParsePoints(call.substr(open + 1, call.size() - open - 2));
    } else if (colon != std::string::npos &&
               (s.kind == "poly" || s.kind == "polyFill" || s.kind == "polypolyline")) {
      s.points = PfdParsePoints(call.substr(colon + 1, call.size() - colon - 2));
      s.closed = s.kind == "poly" && call.find(", 1:") != std::string::npos;
    } else {
      continue;
    }
    shapes.push_back(s);
  }
  return shapes;
}

inline CDWDOUBLE PfdWord(double value, DW_SSM ssm = SSM_NO) {
  CDWDOUBLE w;
  w.value = value;
  w.ssm = ssm;
  return w;
}

// The format powered and set to draw into the recording driver's 300 x 300 view "V".
inline void PfdShowOnRecordedView(CDEUFMT_PFD& pfd) {
  pfd.Dispatch(1, 0.1);
  pfd.channel.SetName("V");
  pfd.channel.configured = pfd.channel.enabled = 1;
  pfd.channel.width = pfd.channel.height = 300;
  pfd.channel.SetLevel(1.0);
  pfd.inputs.powered = 1;
}

class PfdDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rec.LoadWithView();
    PfdShowOnRecordedView(pfd);
    // Everything else fails until a test gives it a value.
    for (CDWDOUBLE* w : {&pfd.inputs.airspeed, &pfd.inputs.verticalSpeed, &pfd.inputs.heading})
      *w = PfdWord(0.0, SSM_NCD);
    Frame();  // sets the fonts up
  }
  // One drawn frame, read back as shapes.
  std::vector<PfdShape> Frame() {
    rec.Calls();
    pfd.Dispatch(2, 0.0);
    auto c = rec.Calls();
    if (getenv("PFD_DUMP"))
      for (auto& l : c) fprintf(stderr, "%s\n", l.c_str());
    return PfdShapes(c);
  }
  // Shapes of one instrument alone.
  template <class F>
  std::vector<PfdShape> Drawn(F draw) {
    rec.Calls();
    draw();
    return PfdShapes(rec.Calls());
  }
  RecordingDriver rec;
  CDEUFMT_PFD pfd;
};
