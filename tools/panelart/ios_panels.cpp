#include "ios_panels.h"

#include <algorithm>
#include <cstdio>

#include "ios/ios_names.h"

namespace panelart::ios {

namespace {

// The toolbar: the guidance button across the top, two columns below.
constexpr int kBarWidth = 112;
constexpr int kCellW = 48, kCellH = 38;
Rect BarCell(int row, int col) { return {6 + col * (kCellW + 4), 82 + row * (kCellH + 6), kCellW, kCellH}; }

std::vector<Look> Same(const char* legend, int states) { return std::vector<Look>(states, Look{legend, false}); }
std::vector<Look> Lamp(const char* legend) { return {{legend, false}, {legend, true}}; }

std::vector<Panel> Build() {
  std::vector<Panel> panels;
  // The guidance button's states: the step it shows, and the lit picture
  // each step flashes with.
  const std::vector<Look> guidance = {
      {"START\nENGINES", false}, {"RESTORE", false}, {"RUNWAY", false}, {"TAKE\nOFF", false},
      {"TAKE-OFF\nROLL", false}, {"TAKE-OFF\nROLL", true}, {"FLYING", false}, {"", false},
      {"", false},               {"", false},        {"", false},       {"", false},
      {"TAKE\nOFF", true}};
  panels.push_back(Panel{kIosToolbarPanel,
                         "ios_bar.yrd",
                         "Instructor station",
                         "ios_bar.bmp",
                         "ios_bar_parts.bmp",
                         kBarWidth,
                         262,
                         {
                             {kIosGuidanceHotspot, {6, 22, 100, 54}, guidance, "Start-up guidance"},
                             {kIosTogaHotspot, BarCell(0, 0), Same("TO/GA", 1), "Take-off thrust and mode"},
                             {kIosEnginesHotspot, BarCell(0, 1), Same("ENG\nSTART", 1), "Start the engines"},
                             {kIosFreezeHotspot, BarCell(1, 0), Lamp("FREEZE"), "Freeze the simulation"},
                             {kIosQuickHotspot, BarCell(1, 1), Lamp("QUICK"), "Position fuel and altitude freezes"},
                             {kIosFastTimeHotspot, BarCell(2, 0), Lamp("FAST\nTIME"), "Fast time"},
                             {kIosIruHotspot, BarCell(2, 1), Same("IRU\nALIGN", 1), "Align the inertial units at once"},
                             {kIosNavigatorHotspot, BarCell(3, 0), Same("PANELS", 1), "The panel navigator"},
                             {kIosExitHotspot, BarCell(3, 1), Same("EXIT", 6), "End the program"},
                         }});
  panels.push_back(Panel{kIosQuickPanel,
                         "ios_quick.yrd",
                         "Quick switches",
                         "ios_quick.bmp",
                         "ios_quick_parts.bmp",
                         80,
                         106,
                         {
                             {kIosQuickPositionHotspot, {4, 4, 35, 32}, Lamp("POS"), "Position freeze"},
                             {kIosQuickFuelHotspot, {41, 4, 35, 32}, Lamp("FUEL"), "Fuel freeze"},
                             {kIosQuickAltitudeHotspot, {4, 40, 35, 32}, Lamp("ALT"), "Altitude freeze"},
                             {kIosQuickFreezeHotspot, {41, 40, 35, 32}, Lamp("FRZ"), "Simulation freeze"},
                             {kIosQuickAllHotspot, {4, 76, 72, 26}, Lamp("ALL"), "All four"},
                         }});
  panels.push_back(Panel{kIosRunwayPanel,
                         "ios_rwy.yrd",
                         "Runway list",
                         "ios_rwy.bmp",
                         "ios_rwy_parts.bmp",
                         240,
                         260,
                         {
                             {kIosRunwayTakeHotspot, {10, 220, 104, 30}, Same("TAKE", 1), "Take the runway"},
                             {kIosRunwayCancelHotspot, {126, 220, 104, 30}, Same("CANCEL", 1), "Close the list"},
                         }});
  return panels;
}

}  // namespace

const std::vector<Panel>& Panels() {
  static const std::vector<Panel> panels = Build();
  return panels;
}

const Panel* Find(const std::string& name) {
  for (const Panel& p : Panels())
    if (name == p.name) return &p;
  return nullptr;
}

Rect PartCell(const Panel& panel, size_t button, int state, int column) {
  int y = 0;
  for (size_t i = 0; i < button; ++i) y += panel.buttons[i].r.h * static_cast<int>(panel.buttons[i].states.size());
  const Button& b = panel.buttons[button];
  return {column * b.r.w, y + state * b.r.h, b.r.w, b.r.h};
}

int PartsWidth(const Panel& panel) {
  int w = 1;
  for (const Button& b : panel.buttons) w = std::max(w, 3 * b.r.w);
  return w;
}

int PartsHeight(const Panel& panel) {
  int h = 0;
  for (const Button& b : panel.buttons) h += b.r.h * static_cast<int>(b.states.size());
  return std::max(h, 1);
}

std::string PanelFileText(const std::string& name) {
  const Panel* panel = Find(name);
  if (!panel) return {};
  char line[4096];
  std::string bitmaps, hotspots;
  int sets = 0, hots = 0;
  std::snprintf(line, sizeof line, "@BMAP_%03d:%s\n", sets++, panel->background);
  bitmaps += line;
  for (size_t b = 0; b < panel->buttons.size(); ++b) {
    const Button& button = panel->buttons[b];
    std::string actions;
    for (size_t s = 0; s < button.states.size(); ++s) {
      for (int column = 0; column < 3; ++column) {
        const Rect cell = PartCell(*panel, b, static_cast<int>(s), column);
        std::snprintf(line, sizeof line, "@BMAP_%03d:%s,%d,%d,%s\n", sets, panel->parts, cell.w, cell.h,
                      Item(cell).c_str());
        bitmaps += line;
        std::snprintf(line, sizeof line, "%s@BMAP_%03d", actions.empty() ? "" : ",", sets++);
        actions += line;
      }
    }
    std::snprintf(line, sizeof line, "@HOTS_%03d:{%s}:N,%s,{%s},%s\n", hots++, button.name,
                  Item(button.r).c_str(), button.tooltip, actions.c_str());
    hotspots += line;
  }
  const bool runway = name == kIosRunwayPanel;
  // The pop-ups open over the cockpit's panels without closing them.
  std::string out =
      "@VKTYRDAv1.0\n"
      "// An instructor station panel. Written by tools/panelart (panelart --panel-file " +
      name +
      "):\n"
      "// change the panel's description there and write this file again.\n"
      "// Format: docs/formats/panel-files.md; names: docs/instructor-station.md.\n";
  std::snprintf(line, sizeof line, "@YRDA:@BMAP_%03d:@HOTS_%03d%s\n\n", sets, hots,
                runway ? ":@FONT_001:@TEXT_001:@LIST_001" : "");
  out += line;
  out += std::string("//Panel Info\n@PANEL_NAME=") + panel->description +
         "\n@PANEL_DESCRIPTION=" + panel->description + "\n" +
         (name == kIosToolbarPanel ? "" : "@OVERLAP_ENABLE=1\n@LAYOUT_ENABLE=0\n") + "//Background\n@BGND:@BMAP_000\n\n";
  if (runway) {
    std::snprintf(line, sizeof line,
                  "//Fonts\n@FONT_000:{Arial},7,-14,BOLD,0,0\n\n"
                  "//Text\n@TEXT_000:{%s}:\"\",10,%d,@FONT_000,WHITE\n\n",
                  kIosRunwayList, kRunwayTitleY);
    out += line;
  }
  out += "//Bitmaps\n" + bitmaps + "\n//Hotspots\n" + hotspots;
  if (runway) {
    std::snprintf(line, sizeof line, "\n//List Boxes\n@LIST_000:{%s}:%s,1,1,@FONT_000,BLACK, ,@FONT_000,WHITE, ,@FONT_000,BLACK, \n",
                  kIosRunwayList, Item(kRunwayListBox).c_str());
    out += line;
  }
  return out;
}

}  // namespace panelart::ios
