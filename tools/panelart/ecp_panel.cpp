#include "ecp_panel.h"

#include <cmath>
#include <cstdio>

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

double KnobAngle(const Knob& k, int position) {
  const int n = static_cast<int>(k.legends.size());
  if (n < 2) return 0;
  const double span = n > 4 ? 210.0 : 120.0;
  return -span / 2 + span * position / (n - 1);
}

Rect KnobLegend(const Knob& k, int position) {
  const double a = KnobAngle(k, position) * M_PI / 180.0;
  const double r = k.radius + 12.0;
  const int cx = static_cast<int>(std::lround(k.cx + r * std::sin(a)));
  const int cy = static_cast<int>(std::lround(k.cy - r * std::cos(a)));
  return {cx - 12, cy - 6, 24, 12};
}

Rect KnobBox(const Knob& k) { return {k.cx - k.radius, k.cy - k.radius, 2 * k.radius, 2 * k.radius}; }

Rect InopFlag(const PointerSwitch& s) { return {s.slot.x, s.slot.y + s.slot.h - 2, s.slot.w, 12}; }

Rect PartCell(int row, int state, const Rect& size) { return {state * 96, row * 72, size.w, size.h}; }

std::string PanelFileText() {
  char line[4096];
  std::string bitmaps, hotspots, elements;
  int sets = 0, hots = 0, elems = 0;
  auto cut = [&](const char* picture, const Rect& r) {
    std::snprintf(line, sizeof line, "@BMAP_%03d:%s,%d,%d,%s\n", sets, picture, r.w, r.h, Item(r).c_str());
    bitmaps += line;
    return sets++;
  };
  auto set = [](int n) {
    char text[16];
    std::snprintf(text, sizeof text, "@BMAP_%03d", n);
    return std::string(text);
  };
  auto hotspot = [&](const std::string& name, const Rect& r, const std::string& actions) {
    std::snprintf(line, sizeof line, "@HOTS_%03d:{%s}:N,%s,%s\n", hots++, name.c_str(), Item(r).c_str(),
                  actions.c_str());
    hotspots += line;
  };
  auto element = [&](const std::string& name, const Rect& r, const std::string& actions) {
    std::snprintf(line, sizeof line, "@ELEM_%03d:{%s}:N,%d,%d,%s\n", elems++, name.c_str(), r.x, r.y,
                  actions.c_str());
    elements += line;
  };
  // A row of parts: one state's picture each.
  auto states = [&](int row, const Rect& r, int count) {
    std::string actions;
    for (int s = 0; s < count; ++s) {
      const Rect cell = PartCell(row, s, r);
      actions += (s ? "," : "") + set(cut(kPartsBitmap, cell));
    }
    return actions;
  };

  std::snprintf(line, sizeof line, "@BMAP_%03d:%s\n", sets++, kBackgroundBitmap);
  bitmaps += line;
  for (const Button& b : Buttons()) hotspot(b.name, b.rect, "@D," + set(cut(kPressedBitmap, b.rect)) + ",@N");
  int row = 0;
  for (const Knob& k : Knobs()) {
    const Rect box = KnobBox(k);
    hotspot(k.down, {box.x, box.y, box.w / 2, box.h}, "@N,@N,@N");
    hotspot(k.up, {box.x + box.w / 2, box.y, box.w / 2, box.h}, "@N,@N,@N");
    for (size_t i = 0; i < k.hotspots.size(); ++i)
      hotspot(k.hotspots[i], KnobLegend(k, static_cast<int>(i)), "@N,@N,@N");
    if (!k.element.empty()) element(k.element, box, states(row++, box, static_cast<int>(k.legends.size())));
  }
  for (const Pair& p : Pairs()) {
    hotspot(p.hotspot[0], p.rect[0], "@N,@N,@N");
    hotspot(p.hotspot[1], p.rect[1], "@N,@N,@N");
    const Rect both{p.rect[0].x, p.rect[0].y, p.rect[1].x + p.rect[1].w - p.rect[0].x, p.rect[0].h};
    element(p.element, both, states(row++, both, 2));
  }
  for (const PointerSwitch& s : Switches()) {
    const int third = s.slot.h / 3;
    hotspot(s.vor, {s.slot.x, s.slot.y, s.slot.w, third}, "@N,@N,@N");
    hotspot(s.off, {s.slot.x, s.slot.y + third, s.slot.w, third}, "@N,@N,@N");
    hotspot(s.adf, {s.slot.x, s.slot.y + 2 * third, s.slot.w, s.slot.h - 2 * third}, "@N,@N,@N");
    element(s.element, s.slot, states(row++, s.slot, 3));
  }
  for (const PointerSwitch& s : Switches()) {
    const Rect flag = InopFlag(s);
    element(s.inop, flag, "@D," + set(cut(kPartsBitmap, PartCell(row++, 1, flag))));
  }

  std::string out =
      "@VKTYRDAv1.0\n"
      "// The EFIS control panel. Written by tools/panelart (panelart --panel-file ECPL):\n"
      "// change the panel's description there and write this file again, so that the\n"
      "// pictures and the hotspots agree.\n"
      "// Format: docs/formats/panel-files.md; names: docs/ecp-panel.md.\n";
  std::snprintf(line, sizeof line, "@YRDA:@BMAP_%03d:@HOTS_%03d:@ELEM_%03d\n\n", sets, hots, elems);
  out += line;
  out +=
      "//Panel Info\n"
      "@PANEL_NAME=EFIS control panel\n"
      "@PANEL_DESCRIPTION=Display modes, ranges, minimums and baro\n"
      "//Background\n"
      "@BGND:@BMAP_000\n\n"
      "//Bitmaps\n";
  out += bitmaps + "\n//Hotspots\n" + hotspots + "\n//Elements\n" + elements;
  return out;
}

}  // namespace panelart::ecp
