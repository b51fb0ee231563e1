// The vertical profile panel's zoom and offset hotspots through their ends,
// and its scale when the top altitude meets the floor.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "io/cspoffset.h"
#include "support/executive_harness.h"
#include "windows/cyrd/cyrdcont.h"

namespace {

// Each row sets one range or the offset, presses one hotspot and compares the result, so rows
// depend neither on each other nor on the panel's defaults. Presses go straight to the handler and
// no frame is run. The scale is checked without a panel, through a free function.
struct Step {
  const char* hotspot;
  int32_t before, after;
};

TEST(ProfilePanel, ZoomHotspotsStepAndWrapAndTheOffsetStopsAtItsEnds) {
  ExecutiveHarness harness;
  // Owns the client list; declared before the panel, it outlives it.
  CYRDCONT clients;
  CSPOFFSET profile{nullptr, "PROFILE", XEQ_RATE_EVERY_FRAME, 0};
  // Out and in are not mirror images: out from 35000 jumps to 100000, but in from 100000 lands on
  // 40000. The lower-case row shows that case is ignored.
  const Step altitude[] = {{"Alt_Zoom_Out", 100000, 1000}, {"Alt_Zoom_Out", 35000, 100000},
                           {"Alt_Zoom_Out", 1000, 6000},   {"Alt_Zoom_In", 5000, 100000},
                           {"Alt_Zoom_In", 100000, 40000}, {"alt_zoom_in", 6000, 1000}};
  for (const Step& s : altitude) {
    SCOPED_TRACE(s.hotspot);
    profile.altitudeRange = s.before;
    EXPECT_TRUE(profile.OnHotspotDown(s.hotspot));
    EXPECT_EQ(profile.altitudeRange, s.after) << s.before;
  }
  // Out wraps to 20, while in goes on down to 5 before it wraps.
  const Step distance[] = {{"Dist_Zoom_Out", 80, 10000}, {"Dist_Zoom_Out", 10000, 20},
                           {"Dist_Zoom_Out", 20, 40},    {"Dist_Zoom_In", 10000, 100},
                           {"Dist_Zoom_In", 5, 10000},   {"Dist_Zoom_In", 100, 95}};
  for (const Step& s : distance) {
    SCOPED_TRACE(s.hotspot);
    profile.distanceRange = s.before;
    EXPECT_TRUE(profile.OnHotspotDown(s.hotspot));
    EXPECT_EQ(profile.distanceRange, s.after) << s.before;
  }
  // A press at 0 or 2500 is still taken but changes nothing.
  const Step offsets[] = {{"Plus_Offset", 2400, 2500},
                          {"Plus_Offset", 2500, 2500},
                          {"Minus_Offset", 100, 0},
                          {"Minus_Offset", 0, 0}};
  for (const Step& s : offsets) {
    profile.offset = s.before;
    EXPECT_TRUE(profile.OnHotspotDown(s.hotspot));
    EXPECT_EQ(profile.offset, s.after) << s.hotspot << " " << s.before;
  }
  EXPECT_TRUE(profile.OnHotspotDown("Anything")) << "the panel takes every hotspot";
  EXPECT_TRUE(profile.OnHotspotUp("Alt_Zoom_In"));
}

TEST(ProfilePanel, TheScaleStaysFiniteWhenTheTopMeetsTheFloor) {
  const ProfileScale usual = ProfileScaleFor(35000, -10000, 150);
  EXPECT_DOUBLE_EQ(usual.ys, 300.0 / 45000);
  EXPECT_DOUBLE_EQ(usual.xs, 2.0);
  // Plain division would give 300 / 0 for the first row and a negative 300 / -1000 for the second.
  for (const auto& [a, f, d] : std::vector<std::array<double, 3>>{{5000, 5000, 100}, {4000, 5000, 0}}) {
    const ProfileScale s = ProfileScaleFor(a, f, d);
    EXPECT_TRUE(std::isfinite(s.ys) && s.ys > 0) << a << " " << f;
    EXPECT_TRUE(std::isfinite(s.xs) && s.xs > 0) << d;
    EXPECT_TRUE(std::isfinite(s.baseY));
  }
}

}  // namespace
