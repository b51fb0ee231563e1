/*
 * Lays out the weather radar panel and turns that layout into a panel record. The small functions
 * place a part for half 0 (left) or 1 (right) by shifting it 180 pixels, and Record adds hotspots
 * and lamps through them. The picture code uses the same functions, so hotspots and drawn parts
 * stay together.
 */
#include "wrp_panel.h"

#include <utility>

namespace panelart::wrp {

// The last button of the right half starts at 180 + 10 + 4 * 33 = 322 and ends at 352, inside the
// panel's 360.
Rect ModeButton(int half, int i) { return {half * kHalfWidth + 10 + i * 33, 34, 30, 26}; }
Rect UncalibratedLamp(int half) { return {half * kHalfWidth + 50, 160, 80, 16}; }
int GainKnobX(int half) { return half * kHalfWidth + 50; }
int TiltKnobX(int half) { return half * kHalfWidth + 130; }

PanelRecord Record() {
  PanelRecord panel{kPanelName,
                    kPanelFile,
                    "// The weather-radar control panel. Written by tools/panelart (panelart --panel-file "
                    "WRP_VUSK):\n"
                    "// change the panel's description there and write this file again.\n"
                    "// Format: docs/formats/panel-files.md; names: docs/wxr-panel.md.\n",
                    "Weather radar",
                    "Weather radar modes, gain and tilt",
                    kPanelWidth,
                    kPanelHeight};
  AddWhole(panel, kBackgroundBitmap);
  const char* sides[2] = {"L", "R"};
  for (int half = 0; half < 2; ++half) {
    for (int i = 0; i < kModeButtons; ++i)
      AddKey(panel, std::string(kModeStems[i]) + sides[half], ModeButton(half, i), kPressedBitmap);
    // Each knob: the left half turns it down, the right half up.
    for (const auto& [stem, x] :
         {std::pair{"GainKnb", GainKnobX(half)}, std::pair{"TiltKnb", TiltKnobX(half)}}) {
      const std::string name = std::string(stem) + sides[half];
      // Both names share the square around the knob's centre: for the left gain knob, x from 28 to
      // 72 and y from 96 to 140.
      AddKnob(panel, name + "_Dec", name + "_Inc",
              {x - kKnobRadius, kKnobY - kKnobRadius, 2 * kKnobRadius, 2 * kKnobRadius});
    }
  }
  AddKey(panel, "TestBtn", kTestButton, kPressedBitmap);
  for (int half = 0; half < 2; ++half)
    AddLamp(panel, std::string("GainUncalibratedLight") + sides[half], UncalibratedLamp(half), kLitBitmap);
  return panel;
}

}  // namespace panelart::wrp
