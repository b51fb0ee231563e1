#pragma once
// The on-screen levers "SMFLP" (flaps), "SMGEAR" (landing gear), "SMSBK"
// (speed brake) and the throttle quadrant "SMTHR": their tracks, detent
// hotspots, knobs and buttons in the panels' design pixels. Each lever's knob
// is its slider's thumb, a cell of the parts picture. Names:
// docs/levers-throttle.md.
#include <string>
#include <vector>

#include "panel_data.h"
#include "panel_geometry.h"

namespace panelart::levers {

constexpr int kPanelHeight = 170;
constexpr const char* kPartsBitmap = "lever_parts.bmp";
constexpr const char* kThrottlePressedBitmap = "smthr_down.bmp";

// A lever with fixed detents: its slider's track (origin, length, the values
// at both ends), its knob, and each detent's hotspot, legend and slider value.
struct Detent {
  std::string hotspot, legend, tooltip;
  float value;
};
struct Lever {
  std::string panel, file, title, description, background, slider;
  int width;
  int trackX, trackY, trackLength;
  float start, end;
  Rect knob;  // its cell in the parts picture; drawn centred on the track
  int legendX, legendWidth;
  std::vector<Detent> detents;
};
const std::vector<Lever>& Levers();

// Where a detent lies on its lever's track (its centre), and its hotspot:
// the lever's width between the midpoints to its neighbours.
int DetentY(const Lever& l, const Detent& d);
Rect DetentHotspot(const Lever& l, size_t i);

// The throttle quadrant: two levers (sliders THR_L and THR_R, 100 percent at
// the top), the grip between them (slider THT) and the step buttons.
namespace throttle {
constexpr const char* kPanelName = "SMTHR";
constexpr const char* kPanelFile = "smthr.yrd";
constexpr const char* kBackgroundBitmap = "smthr.bmp";
constexpr int kWidth = 130;
constexpr int kTrackY = 30, kTrackLength = 110;
constexpr int kLeftX = 34, kRightX = 96, kGripX = 65;
constexpr Rect kLeverKnob{110, 0, 30, 14};  // parts cell
constexpr Rect kGripKnob{140, 0, 22, 10};
constexpr Rect kUpButton{45, 4, 40, 17};
constexpr Rect kDownButton{45, 149, 40, 17};
}  // namespace throttle

// A lever's panel, and the throttle quadrant's.
PanelRecord Record(const Lever& lever);
PanelRecord ThrottleRecord();

}  // namespace panelart::levers
