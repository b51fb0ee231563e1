#include "nav_panel.h"

#include <cstdio>

#include "mcp_panel.h"

namespace panelart::nav {

bool IsPanel(const std::string& name) { return name == kPanelNames[0] || name == kPanelNames[1]; }

std::string PanelFileText(const std::string& name) {
  char line[1024];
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
  auto hotspot = [&](const std::string& hot, const Rect& r, const std::string& actions) {
    std::snprintf(line, sizeof line, "@HOTS_%03d:{%s}:N,%s,%s\n", hots++, hot.c_str(), Item(r).c_str(),
                  actions.c_str());
    hotspots += line;
  };
  auto element = [&](const std::string& elem, const char* flags, const Rect& r, const std::string& actions) {
    std::snprintf(line, sizeof line, "@ELEM_%03d:{%s}:%s,%d,%d,%s\n", elems++, elem.c_str(), flags, r.x, r.y,
                  actions.c_str());
    elements += line;
  };

  std::snprintf(line, sizeof line, "@BMAP_%03d:%s\n", sets++, kBackgroundBitmap);
  bitmaps += line;
  hotspot("Tfr", kTransferButton, "@D," + set(cut(kPressedBitmap, kTransferButton)) + ",@N");
  hotspot("Test", kTestButton, "@D," + set(cut(kPressedBitmap, kTestButton)) + ",@N");
  struct Knob {
    const char* down;
    const char* up;
    int x, y, r;
  };
  for (const Knob& k : {Knob{"TuneOuterDelta_Dec", "TuneOuterDelta_Inc", kOuterX, kOuterY, kOuterRadius},
                        Knob{"TuneInnerDelta_Dec", "TuneInnerDelta_Inc", kInnerX, kInnerY, kInnerRadius}}) {
    hotspot(k.down, {k.x - k.r, k.y - k.r, k.r, 2 * k.r}, "@N,@N,@N");
    hotspot(k.up, {k.x, k.y - k.r, k.r, 2 * k.r}, "@N,@N,@N");
  }
  // The digits: the mode control panel's glyphs, blank until the first frame.
  std::string glyphs;
  for (int s = 0; s <= 10; ++s) glyphs += (s ? "," : "") + set(cut(mcp::kPartsBitmap, mcp::GlyphCell(s)));
  const std::string point = "@D," + set(cut(mcp::kPartsBitmap, mcp::GlyphCell(14)));
  struct Side {
    const char* prefix;
    const char* point;
    Rect glass;
  };
  for (const Side& s :
       {Side{"ACTIVE_", "LEFT_DECIMAL", kActiveGlass}, Side{"STBY_", "RIGHT_DECIMAL", kStandbyGlass}}) {
    for (int cell = 0, digit = 0; cell < 6; ++cell) {
      const Rect r{s.glass.x + 3 + cell * mcp::kCellWidth, s.glass.y + 3, mcp::kCellWidth, mcp::kCellHeight};
      if (cell == 3) {
        element(s.point, "N", r, point);
      } else {
        element(s.prefix + std::to_string(digit++), "I10N", r, glyphs);
      }
    }
  }

  std::string out =
      "@VKTYRDAv1.0\n"
      "// A navigation control panel. Written by tools/panelart (panelart --panel-file " +
      name +
      "):\n"
      "// change the panel's description there and write this file again.\n"
      "// Format: docs/formats/panel-files.md; names: docs/nav-adf-panels.md.\n";
  std::snprintf(line, sizeof line, "@YRDA:@BMAP_%03d:@HOTS_%03d:@ELEM_%03d\n\n", sets, hots, elems);
  out += line;
  out += "//Panel Info\n@PANEL_NAME=" + std::string(name == kPanelNames[0] ? "NAV 1" : "NAV 2") +
         "\n@PANEL_DESCRIPTION=VHF navigation receiver tuning\n//Background\n@BGND:@BMAP_000\n\n//Bitmaps\n";
  out += bitmaps + "\n//Hotspots\n" + hotspots + "\n//Elements\n" + elements;
  return out;
}

}  // namespace panelart::nav
