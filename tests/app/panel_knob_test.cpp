// The knobs of the bundled cockpit panels as the trainer loads them: the hit
// test takes no point on a hotspot's edge, so a knob's two halves must
// overlap or a click on the knob's middle turns nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bundled_panel.h"
#include "windows/yrda/hotspots/hotspot_geometry.h"

namespace {

// Every knob of every cockpit panel, written out here rather than taken from
// the descriptions, so a knob the descriptions lose is missed.
struct KnobHalves {
  const char* panel;
  const char* down;
  const char* up;
};
const std::vector<KnobHalves> kKnobs = {
    {"MCP", "LeftCourseKnobDelta_Dec", "LeftCourseKnobDelta_Incr"},
    {"MCP", "SpdKnobDelta_Dec", "SpdKnobDelta_Inc"},
    {"MCP", "HeadingKnobDelta_Dec", "HeadingKnobDelta_Inc"},
    {"MCP", "AltKnobDelta_Dec", "AltKnobDelta_Inc"},
    {"MCP", "VSKnobDelta_DN", "VSKnobDelta_UP"},
    {"MCP", "RightCourseKnobDelta_Dec", "RightCourseKnobDelta_Inc"},
    {"MCP", "BANK_KNOB_DEC", "BANK_KNOB_INC"},
    {"ECPL", "MinsDelta_Dec", "MinsDelta_Inc"},
    {"ECPL", "MODE_DEC", "MODE_INC"},
    {"ECPL", "Range_Dec", "Range_Inc"},
    {"ECPL", "BaroDelta_Dec", "BaroDelta_Inc"},
    {"NAVL", "TuneOuterDelta_Dec", "TuneOuterDelta_Inc"},
    {"NAVL", "TuneInnerDelta_Dec", "TuneInnerDelta_Inc"},
    {"NAVR", "TuneOuterDelta_Dec", "TuneOuterDelta_Inc"},
    {"NAVR", "TuneInnerDelta_Dec", "TuneInnerDelta_Inc"},
    {"ADF_L", "L_OUTER_MINUS", "L_OUTER_PLUS"},
    {"ADF_L", "L_MIDDL_MINUS", "L_MIDDL_PLUS"},
    {"ADF_L", "L_INNER_MINUS", "L_INNER_PLUS"},
    {"ADF_L", "R_OUTER_MINUS", "R_OUTER_PLUS"},
    {"ADF_L", "R_MIDDL_MINUS", "R_MIDDL_PLUS"},
    {"ADF_L", "R_INNER_MINUS", "R_INNER_PLUS"},
    {"WRP_VUSK", "GainKnbL_Dec", "GainKnbL_Inc"},
    {"WRP_VUSK", "TiltKnbL_Dec", "TiltKnbL_Inc"},
    {"WRP_VUSK", "GainKnbR_Dec", "GainKnbR_Inc"},
    {"WRP_VUSK", "TiltKnbR_Dec", "TiltKnbR_Inc"},
};

class BundledKnobs : public bundled::PanelTest {
 protected:
  BundledKnobs() : PanelTest("MCP") {}
};

// Every point of the cross through a knob's middle (its middle column and
// middle row, inside the knob) is taken by one of its halves, whichever way
// the halves are split.
TEST_F(BundledKnobs, EveryPointThroughAKnobsMiddleTurnsIt) {
  auto inside = [](const YRDA_LTRB& r, int32_t x, int32_t y) {
    return r.left < x && x < r.right && r.top < y && y < r.bottom;
  };
  for (const KnobHalves& k : kKnobs) {
    const YRDA_HOTSPOT* down = YRDAfindHotspot(top, k.panel, k.down);
    const YRDA_HOTSPOT* up = YRDAfindHotspot(top, k.panel, k.up);
    ASSERT_TRUE(down && up) << k.panel << " " << k.down << "/" << k.up;
    const YRDA_LTRB& a = down->rectDesign;
    const YRDA_LTRB& b = up->rectDesign;
    const YRDA_LTRB knob{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                         std::max(a.bottom, b.bottom)};
    const int32_t cx = (knob.left + knob.right) / 2, cy = (knob.top + knob.bottom) / 2;
    std::vector<std::pair<int32_t, int32_t>> missed;
    for (int32_t y = knob.top + 1; y < knob.bottom; ++y)
      if (!inside(a, cx, y) && !inside(b, cx, y)) missed.emplace_back(cx, y);
    for (int32_t x = knob.left + 1; x < knob.right; ++x)
      if (!inside(a, x, cy) && !inside(b, x, cy)) missed.emplace_back(x, cy);
    EXPECT_EQ(missed, (std::vector<std::pair<int32_t, int32_t>>{}))
        << k.panel << " " << k.down << "/" << k.up;
  }
}

}  // namespace
