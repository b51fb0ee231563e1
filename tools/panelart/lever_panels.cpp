/*
 * Holds the on-screen levers as a table and turns each one into the record of its panel. DetentY
 * maps a detent's slider value to a pixel row, and DetentHotspot builds the hotspots from those
 * rows. Record joins them with the background, the knob's cell and one slider; ThrottleRecord does
 * the same from the header's constants, having three sliders and no detents. The faces are drawn
 * from the same table through DetentY, so a changed value moves the mark and the hotspot together,
 * but the pictures must be made again as well.
 */
#include "lever_panels.h"

#include <cmath>
#include <utility>

namespace panelart::levers {

// The order matters twice: the parts picture takes its knobs from entries 0, 1 and 2, and each
// lever's detents must run along the track, since hotspots are bounded by list neighbours. Built
// on the first call, the table then stays put, so references to it remain valid.
const std::vector<Lever>& Levers() {
  static const std::vector<Lever> kLevers = {
      {"SMFLP",
       "smflp.yrd",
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
       "smgear.yrd",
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
       "smsbk.yrd",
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
  // Rounds to the nearest pixel: speed brake ARM is 18 * 124 / 100 = 22.32, so row 26 + 22 = 48. A
  // falling scale works too, as both differences change sign, but start and end must differ.
  return l.trackY + static_cast<int>(std::lround((d.value - l.start) * l.trackLength / (l.end - l.start)));
}

Rect DetentHotspot(const Lever& l, size_t i) {
  const int y = DetentY(l, l.detents[i]);
  // Neighbours compute their common edge from the same sum, so hotspots meet without gap or
  // overlap. The gear's rows 40, 85 and 130 give 28 to 63, 63 to 108 and 108 to 142; the outer
  // ends reach 12 pixels past the track.
  const int above = i == 0 ? y - 12 : (y + DetentY(l, l.detents[i - 1]) + 1) / 2;
  const int below = i + 1 == l.detents.size() ? y + 12 : (y + DetentY(l, l.detents[i + 1]) + 1) / 2;
  return {2, above, l.width - 4, below - above};
}

namespace {

std::string Comment(const std::string& name) {
  return "// A cockpit lever. Written by tools/panelart (panelart --panel-file " + name +
         "):\n"
         "// change the panel's description there and write this file again.\n"
         "// Format: docs/formats/panel-files.md; names: docs/levers-throttle.md.\n";
}

}  // namespace

PanelRecord Record(const Lever& l) {
  PanelRecord panel{l.panel, l.file, Comment(l.panel), l.title, l.description, l.width, kPanelHeight};
  AddWhole(panel, l.background);
  for (size_t i = 0; i < l.detents.size(); ++i)
    AddSpot(panel, l.detents[i].hotspot, DetentHotspot(l, i), l.detents[i].tooltip);
  const int knob = AddCut(panel, kPartsBitmap, l.knob);
  // The negative half sizes put the knob's centre, not its corner, on the track: -17 and -11 for
  // the gear's 34 by 22 cell.
  panel.sliders.push_back(
      {l.slider, l.trackX, l.trackY, l.trackLength, l.start, l.end, knob, -l.knob.w / 2, -l.knob.h / 2});
  return panel;
}

PanelRecord ThrottleRecord() {
  using namespace throttle;
  PanelRecord panel{kPanelName,      kPanelFile, Comment(kPanelName), "THRUST",
                    "Thrust levers", kWidth,     kPanelHeight};
  AddWhole(panel, kBackgroundBitmap);
  AddKey(panel, "THROT_UP", kUpButton, kThrottlePressedBitmap, "Both levers forward a step");
  AddKey(panel, "THROT_DN", kDownButton, kThrottlePressedBitmap, "Both levers back a step");
  // The handles start at the top; the on-screen throttle puts them on their knobs.
  const Rect lever{0, kTrackY - kLeverKnob.h / 2, kLeverKnob.w, kLeverKnob.h};
  AddSpot(panel, "THR_L", {kLeftX - kLeverKnob.w / 2, lever.y, lever.w, lever.h}, "Left thrust lever");
  AddSpot(panel, "THR_R", {kRightX - kLeverKnob.w / 2, lever.y, lever.w, lever.h}, "Right thrust lever");
  AddSpot(panel, "THROT_HANDLE",
          {kGripX - kGripKnob.w / 2, kTrackY - kGripKnob.h / 2, kGripKnob.w, kGripKnob.h},
          "Both thrust levers");
  const int knob = AddCut(panel, kPartsBitmap, kLeverKnob);
  const int grip = AddCut(panel, kPartsBitmap, kGripKnob);
  // Both levers share one knob cell. The scale runs from 100 down to 0, which puts full thrust at
  // the top of the track.
  for (const auto& [name, x] : {std::pair{"THR_L", kLeftX}, std::pair{"THR_R", kRightX}})
    panel.sliders.push_back(
        {name, x, kTrackY, kTrackLength, 100, 0, knob, -kLeverKnob.w / 2, -kLeverKnob.h / 2});
  panel.sliders.push_back(
      {"THT", kGripX, kTrackY, kTrackLength, 100, 0, grip, -kGripKnob.w / 2, -kGripKnob.h / 2});
  return panel;
}

}  // namespace panelart::levers
