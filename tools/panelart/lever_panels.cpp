#include "lever_panels.h"

#include <cmath>

#include "panel_file_builder.h"

namespace panelart::levers {

const std::vector<Lever>& Levers() {
  static const std::vector<Lever> kLevers = {
      {"SMFLP",
       "FLAPS",
       "Flap lever",
       "smflp.bmp",
       "FLAP",
       110,
       66,
       22,
       128,
       0,
       80,
       {0, 0, 40, 14},
       6,
       30,
       {{"FLAP_UP", "UP", "Flaps up", 0},
        {"FLAP_1", "1", "Flaps 1", 10},
        {"FLAP_2", "2", "Flaps 2", 20},
        {"FLAP_5", "5", "Flaps 5", 30},
        {"FLAP_10", "10", "Flaps 10", 40},
        {"FLAP_15", "15", "Flaps 15", 50},
        {"FLAP_25", "25", "Flaps 25", 60},
        {"FLAP_30", "30", "Flaps 30", 70},
        {"FLAP_40", "40", "Flaps 40", 80}}},
      {"SMGEAR",
       "GEAR",
       "Landing gear lever",
       "smgear.bmp",
       "GEAR",
       80,
       34,
       40,
       90,
       0,
       100,
       {40, 0, 34, 22},
       52,
       26,
       {{"GEAR_UP", "UP", "Gear up", 0},
        {"GEAR_OFF", "OFF", "Gear lever off", 50},
        {"GEAR_DN", "DN", "Gear down", 100}}},
      {"SMSBK",
       "SPD BRK",
       "Speed-brake lever",
       "smsbk.bmp",
       "SMSBRK",
       80,
       52,
       26,
       124,
       0,
       100,
       {74, 0, 36, 12},
       2,
       30,
       {{"SPDBRK_RET", "RET", "Speed brake retracted", 0},
        {"SpdBrkLvrArmed", "ARM", "Speed brake armed", 18},
        {"SPDBRK_HALF", "HALF", "Speed brake half", 53},
        {"SpdBrkLvrFltDt", "FLT", "Speed brake flight detent", 77},
        {"SPDBRK_FULL", "FULL", "Speed brake full", 100}}},
  };
  return kLevers;
}

int DetentY(const Lever& l, const Detent& d) {
  return l.trackY + static_cast<int>(std::lround((d.value - l.start) * l.trackLength / (l.end - l.start)));
}

Rect DetentHotspot(const Lever& l, size_t i) {
  const int y = DetentY(l, l.detents[i]);
  const int above = i == 0 ? y - 12 : (y + DetentY(l, l.detents[i - 1]) + 1) / 2;
  const int below = i + 1 == l.detents.size() ? y + 12 : (y + DetentY(l, l.detents[i + 1]) + 1) / 2;
  return {2, above, l.width - 4, below - above};
}

bool IsPanel(const std::string& name) {
  if (name == throttle::kPanelName) return true;
  for (const Lever& l : Levers())
    if (l.panel == name) return true;
  return false;
}

namespace {

std::string Comment(const std::string& name) {
  return "// A cockpit lever. Written by tools/panelart (panelart --panel-file " + name +
         "):\n"
         "// change the panel's description there and write this file again.\n"
         "// Format: docs/formats/panel-files.md; names: docs/levers-throttle.md.\n";
}

std::string LeverFile(const Lever& l) {
  PanelFileBuilder f;
  f.Whole(l.background.c_str());
  for (size_t i = 0; i < l.detents.size(); ++i)
    f.Hotspot(l.detents[i].hotspot, DetentHotspot(l, i), "@N,@N,@N", l.detents[i].tooltip);
  const int knob = f.Cut(kPartsBitmap, l.knob);
  f.Slider(l.slider, l.trackX, l.trackY, l.trackLength, l.start, l.end, knob, -l.knob.w / 2, -l.knob.h / 2);
  return f.Text(Comment(l.panel), l.title, l.description);
}

std::string ThrottleFile() {
  using namespace throttle;
  PanelFileBuilder f;
  f.Whole(kBackgroundBitmap);
  f.Hotspot("THROT_UP", kUpButton,
            "@D," + PanelFileBuilder::Set(f.Cut(kThrottlePressedBitmap, kUpButton)) + ",@N",
            "Both levers forward a step");
  f.Hotspot("THROT_DN", kDownButton,
            "@D," + PanelFileBuilder::Set(f.Cut(kThrottlePressedBitmap, kDownButton)) + ",@N",
            "Both levers back a step");
  // The handles start at the top; the on-screen throttle puts them on their knobs.
  const Rect lever{0, kTrackY - kLeverKnob.h / 2, kLeverKnob.w, kLeverKnob.h};
  f.Hotspot("THR_L", {kLeftX - kLeverKnob.w / 2, lever.y, lever.w, lever.h}, "@N,@N,@N", "Left thrust lever");
  f.Hotspot("THR_R", {kRightX - kLeverKnob.w / 2, lever.y, lever.w, lever.h}, "@N,@N,@N",
            "Right thrust lever");
  f.Hotspot("THROT_HANDLE", {kGripX - kGripKnob.w / 2, kTrackY - kGripKnob.h / 2, kGripKnob.w, kGripKnob.h},
            "@N,@N,@N", "Both thrust levers");
  const int knob = f.Cut(kPartsBitmap, kLeverKnob);
  const int grip = f.Cut(kPartsBitmap, kGripKnob);
  f.Slider("THR_L", kLeftX, kTrackY, kTrackLength, 100, 0, knob, -kLeverKnob.w / 2, -kLeverKnob.h / 2);
  f.Slider("THR_R", kRightX, kTrackY, kTrackLength, 100, 0, knob, -kLeverKnob.w / 2, -kLeverKnob.h / 2);
  f.Slider("THT", kGripX, kTrackY, kTrackLength, 100, 0, grip, -kGripKnob.w / 2, -kGripKnob.h / 2);
  return f.Text(Comment(kPanelName), "THRUST", "Thrust levers");
}

}  // namespace

std::string PanelFileText(const std::string& name) {
  if (name == throttle::kPanelName) return ThrottleFile();
  for (const Lever& l : Levers())
    if (l.panel == name) return LeverFile(l);
  return {};
}

}  // namespace panelart::levers
