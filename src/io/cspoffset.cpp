#include "io/cspoffset.h"

#include "exec/fixed_text.h"

ProfileScale ProfileScaleFor(double a, double f, double d) {
  ProfileScale s;
  const double height = a - f > kProfileLeastSpan ? a - f : kProfileLeastSpan;
  const double width = d > kProfileLeastSpan ? d : kProfileLeastSpan;
  s.xs = kProfilePlot / width;
  s.ys = kProfilePlot / height;
  s.baseY = 40.0 + kProfilePlot + f * s.ys;
  return s;
}

CSPOFFSET::CSPOFFSET(void* ownerBlock, const char* name, int rateType, int phase)
    : CXEQ(name, nullptr, rateType, phase), CYRDCONT(name), block(ownerBlock) {
  TextCopy(panelName, name);
}

int CSPOFFSET::Run(int kind, double) {
  if (kind == XEQ_INITIALIZE) return Init();
  if (kind == XEQ_RUN) return Update();
  return 1;
}

int CSPOFFSET::Init() {
  OnClose();
  distanceRange = kProfileDistanceRangeWhole;
  altitudeRange = kProfileAltitudeRangeWhole;
  offset = 0;
  return 1;
}

int32_t CSPOFFSET::OnOpen(int32_t x, int32_t y) {
  opened = active = 1;
  lastX = x;
  lastY = y;
  return 0;
}

int32_t CSPOFFSET::OnClose() {
  opened = active = 0;
  lastX = lastY = -1;
  return 0;
}

bool CSPOFFSET::OnHotspotDown(const char* name) {
  if (!name) return true;
  // Both scales wrap: past the finest step they return to the whole profile.
  if (TextEqualNoCase(name, "Alt_Zoom_Out")) {
    altitudeRange += 5000;
    if (altitudeRange >= kProfileAltitudeRangeWhole) {
      altitudeRange = 1000;
    } else if (altitudeRange >= 40000) {
      altitudeRange = kProfileAltitudeRangeWhole;
    }
  } else if (TextEqualNoCase(name, "Alt_Zoom_In")) {
    altitudeRange -= 5000;
    if (altitudeRange > 40000) {
      altitudeRange = 40000;
    } else if (altitudeRange <= 0) {
      altitudeRange = kProfileAltitudeRangeWhole;
    }
  } else if (TextEqualNoCase(name, "Dist_Zoom_Out")) {
    distanceRange += 20;
    if (distanceRange >= kProfileDistanceRangeWhole) {
      distanceRange = 20;
    } else if (distanceRange >= 100) {
      distanceRange = kProfileDistanceRangeWhole;
    }
  } else if (TextEqualNoCase(name, "Dist_Zoom_In")) {
    distanceRange -= 5;
    if (distanceRange >= 100) {
      distanceRange = 100;
    } else if (distanceRange <= 0) {
      distanceRange = kProfileDistanceRangeWhole;
    }
  } else if (TextEqualNoCase(name, "Plus_Offset")) {
    offset = offset + 200 > kProfileOffsetMax ? kProfileOffsetMax : offset + 200;
  } else if (TextEqualNoCase(name, "Minus_Offset")) {
    offset = offset - 200 < 0 ? 0 : offset - 200;
  }
  return true;
}
