#include "wrp_panel.h"

#include <cstdio>

namespace panelart::wrp {

Rect ModeButton(int half, int i) { return {half * kHalfWidth + 10 + i * 33, 34, 30, 26}; }
Rect UncalibratedLamp(int half) { return {half * kHalfWidth + 50, 160, 80, 16}; }
int GainKnobX(int half) { return half * kHalfWidth + 50; }
int TiltKnobX(int half) { return half * kHalfWidth + 130; }

std::string PanelFileText() {
  char line[1024];
  std::string bitmaps, hotspots, elements;
  int sets = 0, hots = 0, elems = 0;
  auto cut = [&](const char* picture, const Rect& r) {
    std::snprintf(line, sizeof line, "@BMAP_%03d:%s,%d,%d,%s\n", sets, picture, r.w, r.h, Item(r).c_str());
    bitmaps += line;
    return sets++;
  };
  auto hotspot = [&](const std::string& hot, const Rect& r, const std::string& actions) {
    std::snprintf(line, sizeof line, "@HOTS_%03d:{%s}:N,%s,%s\n", hots++, hot.c_str(), Item(r).c_str(),
                  actions.c_str());
    hotspots += line;
  };
  auto pressed = [&](const Rect& r) {
    std::snprintf(line, sizeof line, "@D,@BMAP_%03d,@N", cut(kPressedBitmap, r));
    return std::string(line);
  };

  std::snprintf(line, sizeof line, "@BMAP_%03d:%s\n", sets++, kBackgroundBitmap);
  bitmaps += line;
  const char* sides[2] = {"L", "R"};
  for (int half = 0; half < 2; ++half) {
    for (int i = 0; i < kModeButtons; ++i)
      hotspot(std::string(kModeStems[i]) + sides[half], ModeButton(half, i), pressed(ModeButton(half, i)));
    // Each knob: the left half turns it down, the right half up.
    struct Knob {
      const char* stem;
      int x;
    };
    for (const Knob& k : {Knob{"GainKnb", GainKnobX(half)}, Knob{"TiltKnb", TiltKnobX(half)}}) {
      const std::string name = std::string(k.stem) + sides[half];
      hotspot(name + "_Dec", {k.x - kKnobRadius, kKnobY - kKnobRadius, kKnobRadius, 2 * kKnobRadius},
              "@N,@N,@N");
      hotspot(name + "_Inc", {k.x, kKnobY - kKnobRadius, kKnobRadius, 2 * kKnobRadius}, "@N,@N,@N");
    }
  }
  hotspot("TestBtn", kTestButton, pressed(kTestButton));
  for (int half = 0; half < 2; ++half) {
    const Rect lamp = UncalibratedLamp(half);
    std::snprintf(line, sizeof line, "@ELEM_%03d:{GainUncalibratedLight%s}:N,%d,%d,@D{off},@BMAP_%03d{lit}\n",
                  elems++, sides[half], lamp.x, lamp.y, cut(kLitBitmap, lamp));
    elements += line;
  }

  std::string out =
      "@VKTYRDAv1.0\n"
      "// The weather-radar control panel. Written by tools/panelart (panelart --panel-file WRP_VUSK):\n"
      "// change the panel's description there and write this file again.\n"
      "// Format: docs/formats/panel-files.md; names: docs/wxr-panel.md.\n";
  std::snprintf(line, sizeof line, "@YRDA:@BMAP_%03d:@HOTS_%03d:@ELEM_%03d\n\n", sets, hots, elems);
  out += line;
  out +=
      "//Panel Info\n@PANEL_NAME=Weather radar"
      "\n@PANEL_DESCRIPTION=Weather radar modes, gain and tilt\n//Background\n@BGND:@BMAP_000\n\n//Bitmaps\n";
  out += bitmaps + "\n//Hotspots\n" + hotspots + "\n//Elements\n" + elements;
  return out;
}

}  // namespace panelart::wrp
