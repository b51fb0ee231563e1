/*
 * Describes the EFIS control panel as tables of buttons, knobs, pairs and pointer switches, and
 * turns them into a panel record. Small helpers derive knob angles, legend boxes and part cells
 * from the tables' numbers. Record walks the tables in a fixed order and gives each element the
 * next row of the parts bitmap, so that bitmap's rows must be drawn in the same order.
 */
#include "ecp_panel.h"

#include <cmath>

namespace panelart::ecp {

const std::vector<Button>& Buttons() {
  static const std::vector<Button> buttons = {
      {"MinsRst", "RST", {32, 88, 40, 18}},   {"ModeCtr", "CTR", {132, 88, 40, 18}},
      {"RangeTfc", "TFC", {238, 88, 40, 18}}, {"BaroStd", "STD", {348, 88, 40, 18}},
      {"Wxr", "WXR", {92, 124, 34, 22}},      {"Sta", "STA", {129, 124, 34, 22}},
      {"Wpt", "WPT", {166, 124, 34, 22}},     {"Arpt", "ARPT", {203, 124, 34, 22}},
      {"Data", "DATA", {240, 124, 34, 22}},   {"Pos", "POS", {277, 124, 34, 22}},
      {"Terr", "TERR", {314, 124, 34, 22}},   {"Mtrs", "MTRS", {166, 158, 34, 22}},
      {"Fpv", "FPV", {240, 158, 34, 22}},
  };
  return buttons;
}

// A knob with an element has one legend and one hotspot per position, in the same order; the
// others leave these empty and only step down and up.
const std::vector<Knob>& Knobs() {
  static const std::vector<Knob> knobs = {
      {"MinsDelta_Dec", "MinsDelta_Inc", "", 52, 56, 20, {}, {}},
      {"MODE_DEC",
       "MODE_INC",
       kModeElement,
       152,
       58,
       20,
       {"APP", "VOR", "MAP", "PLN"},
       {"App_Mode_Selected", "VOR_Mode_Selected", "Map_Mode_Selected", "Plan_Mode_Selected"}},
      {"Range_Dec",
       "Range_Inc",
       kRangeElement,
       258,
       58,
       20,
       {"5", "10", "20", "40", "80", "160", "320", "640"},
       {"Range5Miles", "Range10Miles", "Range20Miles", "Range40Miles", "Range80Miles", "Range160Miles",
        "Range320Miles", "Range640Miles"}},
      {"BaroDelta_Dec", "BaroDelta_Inc", "", 368, 56, 20, {}, {}},
  };
  return knobs;
}

const std::vector<Pair>& Pairs() {
  static const std::vector<Pair> pairs = {
      {"Mins", {"RADIO", "BARO"}, {"Mins_Radio", "Mins_Baro"}, {{12, 14, 38, 12}, {54, 14, 38, 12}}},
      {"Baro", {"IN", "HPA"}, {"Baro_IN", "Baro_HPA"}, {{330, 14, 36, 12}, {370, 14, 36, 12}}},
  };
  return pairs;
}

const std::vector<PointerSwitch>& Switches() {
  static const std::vector<PointerSwitch> switches = {
      {"LeftRadioSw",
       "LeftRadioSwVor1",
       "LeftRadioSwOff",
       "LeftRadioSwAdf1",
       "ADF1_inop",
       "1",
       {14, 120, 44, 66}},
      {"RightRadioSw",
       "RightRadioSwVor1",
       "RightRadioSwOff",
       "RightRadioSwAdf1",
       "ADF2_inop",
       "2",
       {362, 120, 44, 66}},
  };
  return switches;
}

// Degrees clockwise from the top, spread evenly to both sides. Four positions give -60, -20, 20
// and 60; eight give -105 to 105 in steps of 30. Fewer than two return 0, which also avoids
// dividing by zero.
double KnobAngle(const Knob& k, int position) {
  const int n = static_cast<int>(k.legends.size());
  if (n < 2) return 0;
  const double span = n > 4 ? 210.0 : 120.0;
  return -span / 2 + span * position / (n - 1);
}

// The angle starts at the top and y grows downwards, so x takes the sine and y subtracts the
// cosine. APP on the mode knob, -60 degrees at distance 32, has its centre at 124,42 and the box
// {112, 36, 24, 12}.
Rect KnobLegend(const Knob& k, int position) {
  const double a = KnobAngle(k, position) * M_PI / 180.0;
  const double r = k.radius + 12.0;
  const int cx = static_cast<int>(std::lround(k.cx + r * std::sin(a)));
  const int cy = static_cast<int>(std::lround(k.cy - r * std::cos(a)));
  return {cx - 12, cy - 6, 24, 12};
}

Rect KnobBox(const Knob& k) { return {k.cx - k.radius, k.cy - k.radius, 2 * k.radius, 2 * k.radius}; }

Rect InopFlag(const PointerSwitch& s) { return {s.slot.x, s.slot.y + s.slot.h - 2, s.slot.w, 12}; }

// The grid's pitch is fixed at 96 by 72, so a part must not be larger; the widest here is the Mins
// pair with 80, the tallest a pointer switch with 66.
Rect PartCell(int row, int state, const Rect& size) { return {state * 96, row * 72, size.w, size.h}; }

PanelRecord Record() {
  PanelRecord panel{kPanelName,
                    kPanelFile,
                    "// The EFIS control panel. Written by tools/panelart (panelart --panel-file ECPL):\n"
                    "// change the panel's description there and write this file again, so that the\n"
                    "// pictures and the hotspots agree.\n"
                    "// Format: docs/formats/panel-files.md; names: docs/ecp-panel.md.\n",
                    "EFIS control panel",
                    "Display modes, ranges, minimums and baro",
                    kPanelWidth,
                    kPanelHeight};
  // A row of parts: one state's picture each.
  auto states = [&](int row, const Rect& r, int count) {
    std::vector<Rect> cells;
    for (int s = 0; s < count; ++s) cells.push_back(PartCell(row, s, r));
    return AddCuts(panel, kPartsBitmap, cells);
  };

  AddWhole(panel, kBackgroundBitmap);
  for (const Button& b : Buttons()) AddKey(panel, b.name, b.rect, kPressedBitmap);
  int row = 0;
  for (const Knob& k : Knobs()) {
    const Rect box = KnobBox(k);
    AddKnob(panel, k.down, k.up, box);
    for (size_t i = 0; i < k.hotspots.size(); ++i)
      AddSpot(panel, k.hotspots[i], KnobLegend(k, static_cast<int>(i)));
    // Only knobs with an element use up a row: the mode knob takes row 0 and the range knob row 1.
    if (!k.element.empty())
      AddElement(panel, k.element, "N", box.x, box.y, states(row++, box, static_cast<int>(k.legends.size())));
  }
  for (const Pair& p : Pairs()) {
    AddSpot(panel, p.hotspot[0], p.rect[0]);
    AddSpot(panel, p.hotspot[1], p.rect[1]);
    // One part covers both legends, from the first's left edge to the second's right: Mins gives
    // {12, 14, 80, 12}. The two must share y and height.
    const Rect both{p.rect[0].x, p.rect[0].y, p.rect[1].x + p.rect[1].w - p.rect[0].x, p.rect[0].h};
    AddElement(panel, p.element, "N", both.x, both.y, states(row++, both, 2));
  }
  for (const PointerSwitch& s : Switches()) {
    const int third = s.slot.h / 3;
    AddSpot(panel, s.vor, {s.slot.x, s.slot.y, s.slot.w, third});
    AddSpot(panel, s.off, {s.slot.x, s.slot.y + third, s.slot.w, third});
    // The last spot takes what the division leaves over, so the three cover the slot at any
    // height; at 66 each gets 22.
    AddSpot(panel, s.adf, {s.slot.x, s.slot.y + 2 * third, s.slot.w, s.slot.h - 2 * third});
    AddElement(panel, s.element, "N", s.slot.x, s.slot.y, states(row++, s.slot, 3));
  }
  // A second pass puts the flags in rows 6 and 7, after the switches' rows 4 and 5. The cut comes
  // from column 1, since state 0 shows the background.
  for (const PointerSwitch& s : Switches()) {
    const Rect flag = InopFlag(s);
    AddElement(panel, s.inop, "N", flag.x, flag.y,
               {{Action::kBackground}, {AddCut(panel, kPartsBitmap, PartCell(row++, 1, flag))}});
  }
  return panel;
}

}  // namespace panelart::ecp
