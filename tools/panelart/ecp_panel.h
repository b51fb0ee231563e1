#pragma once
// The on-screen EFIS control panel "ECPL": where its knobs, selectors,
// buttons and pointer switches lie, in the panel's design pixels. The picture
// tool draws the bitmaps and writes the panel file from this description.
// The names are the ones the on-screen panel uses (docs/ecp-panel.md).
#include <string>
#include <vector>

#include "panel_data.h"
#include "panel_geometry.h"

namespace panelart::ecp {

constexpr int kPanelWidth = 420;
constexpr int kPanelHeight = 200;
constexpr const char* kPanelName = "ECPL";

constexpr const char* kPanelFile = "ecpl.yrd";
constexpr const char* kBackgroundBitmap = "ecpl.bmp";
constexpr const char* kPressedBitmap = "ecpl_down.bmp";
constexpr const char* kPartsBitmap = "ecpl_parts.bmp";

constexpr unsigned kSelectedInk = 0xF2F0E4;
constexpr unsigned kInopInk = 0xF0A020;

// The mode and range selectors' elements.
constexpr const char* kModeElement = "MODE";
constexpr const char* kRangeElement = "Range";

// A push button: its hotspot and legend.
struct Button {
  std::string name, legend;
  Rect rect;
};

// A knob whose halves step it, with the element that shows its pointer and
// the legends of its positions (hotspots that select a position). A knob
// without positions turns freely (baro, minimums).
struct Knob {
  std::string down, up, element;
  int cx, cy, radius;
  std::vector<std::string> legends, hotspots;
};

// A two-way selector shown by the legend of its position: element state 0
// lights the first legend, 1 the second.
struct Pair {
  std::string element;
  std::string legend[2], hotspot[2];
  Rect rect[2];
};

// A three-position pointer switch: hotspots VOR (top), OFF, ADF (bottom);
// its element shows 0 OFF, 1 ADF, 2 VOR; the ADF-inoperative flag beside it.
struct PointerSwitch {
  std::string element, vor, off, adf, inop, label;
  Rect slot;
};

const std::vector<Button>& Buttons();
const std::vector<Knob>& Knobs();
const std::vector<Pair>& Pairs();
const std::vector<PointerSwitch>& Switches();

// Where a legend of a knob's position lies, and its pointer's angle (degrees,
// clockwise from up).
Rect KnobLegend(const Knob& k, int position);
double KnobAngle(const Knob& k, int position);
Rect KnobBox(const Knob& k);
Rect InopFlag(const PointerSwitch& s);

// The parts picture: one row per element, one cell per state.
constexpr int kPartsWidth = 8 * 96;
constexpr int kPartsRows = 8;
constexpr int kPartsHeight = kPartsRows * 72;
Rect PartCell(int row, int state, const Rect& size);

PanelRecord Record();

}  // namespace panelart::ecp
