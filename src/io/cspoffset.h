#pragma once
// CSPOFFSET: the vertical profile panel, altitude over distance. Its hotspots
// zoom the altitude and distance scales and shift the picture sideways; the
// scale puts the profile's top altitude, floor and distance span into the
// 300 x 300 plot. No panel of the bundled set binds it yet.
#include <cstdint>

#include "exec/cxeq.h"
#include "windows/cyrd/cyrdcont.h"

// The plot: 300 x 300 units right of a 40-unit margin.
constexpr double kProfilePlot = 300.0;
constexpr int32_t kProfileAltitudeRangeWhole = 100000;  // ft: the whole profile
constexpr int32_t kProfileDistanceRangeWhole = 10000;   // nm
constexpr int32_t kProfileOffsetMax = 2500;
// A span below this is taken as this, so a profile whose top meets its floor
// (or whose distance is 0) still has a finite scale.
constexpr double kProfileLeastSpan = 1.0;

struct ProfileScale {
  double xs = 0, ys = 0;  // plot units a nm, a foot
  double baseY = 0;       // plot y of altitude 0
};
// The scales for a top altitude a, floor f and distance span d.
ProfileScale ProfileScaleFor(double a, double f, double d);

class CSPOFFSET : public CXEQ, public CYRDCONT {
 public:
  CSPOFFSET(void* block, const char* panelName, int rateType, int phase);

  int Run(int kind, double dt) override;
  int Init();
  int32_t OnOpen(int32_t x, int32_t y) override;
  int32_t OnClose() override;
  bool OnHotspotDown(const char* hotspotName) override;
  bool OnHotspotUp(const char*) override { return true; }
  int32_t Update() override { return 1; }

  uint8_t opened = 0, active = 0;
  int32_t lastX = -1, lastY = -1;
  int32_t distanceRange = kProfileDistanceRangeWhole;  // nm
  int32_t altitudeRange = kProfileAltitudeRangeWhole;  // ft
  int32_t offset = 0;
  char panelName[50] = {};
  void* block;
};
