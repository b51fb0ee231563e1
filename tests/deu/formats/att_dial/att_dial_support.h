#pragma once
// The attitude-dial format drawn through the recording driver, with the
// drawing calls read back: the pen in force and the points of each call.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "deu/formats/att_dial/att_dial_format.h"
#include "gfx/qsd.h"
#include "recording_driver.h"

struct AttDrawn {
  int pen = -1;
  std::string kind;
  std::vector<QSD_POINT> points;
};

inline std::vector<AttDrawn> AttDrawnCalls(const std::vector<std::string>& calls) {
  std::vector<AttDrawn> drawn;
  int pen = -1;
  for (const std::string& call : calls) {
    int value = 0;
    if (std::sscanf(call.c_str(), "penColor(%d)", &value) == 1) {
      pen = value;
      continue;
    }
    const size_t open = call.find('(');
    if (open == std::string::npos) continue;
    AttDrawn d;
    d.pen = pen;
    d.kind = call.substr(0, open);
    const size_t colon = call.find(':');
    std::string numbers = d.kind == "rectFill"         ? call.substr(open + 1)
                          : colon != std::string::npos ? call.substr(colon + 1)
                                                       : std::string();
    for (char& c : numbers)
      if (c == ';' || c == '|' || c == ',' || c == ')') c = ' ';
    std::istringstream in(numbers);
    double x, y;
    while (in >> x >> y) d.points.push_back({x, y});
    drawn.push_back(d);
  }
  return drawn;
}

// All values finite and every input valid and plain, on a 300 x 300 view
// "V" in the airspeed layout: design units are pixels.
inline void AttShowOnRecordedView(CDEUFMT_ATTDIAL& f) {
  f.Dispatch(1, 0.1);
  f.channel.SetName("V");
  f.channel.configured = f.channel.enabled = 1;
  f.channel.width = f.channel.height = 300;
  AttDialBlock& b = f.inputs;
  b.instrumentsEnabled = 1;
  b.airspeedLayout = 1;
  b.pitch = b.roll = 0.0;
  b.pitchStatus = b.rollStatus = 3;
  b.heading = 90.0;
  b.headingStatus = 3;
}

class AttDialDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rec.LoadWithView();
    AttShowOnRecordedView(format);
  }
  // One routed draw, read back.
  std::vector<AttDrawn> Frame() {
    rec.Calls();
    format.Dispatch(2, 0.0);
    return AttDrawnCalls(rec.Calls());
  }
  template <class F>
  std::vector<AttDrawn> Drawn(F draw) {
    rec.Calls();
    draw();
    return AttDrawnCalls(rec.Calls());
  }
  RecordingDriver rec;
  CDEUFMT_ATTDIAL format;
};
