#include "du_panel.h"

#include <cstdio>

namespace panelart::du {

std::string PanelFileText(int unit) {
  const char* titles[2] = {"Display unit CO", "Display unit CI"};
  std::string out =
      "@VKTYRDAv1.0\n"
      "// A display unit. Written by tools/panelart (panelart --panel-file ";
  out += kPanelNames[unit];
  out +=
      "):\n"
      "// change the panel's description there and write this file again.\n"
      "// Format: docs/formats/panel-files.md; the unit: docs/display-units.md.\n"
      "@YRDA:@BMAP_001:@DRAWREGION_001\n\n"
      "//Panel Info\n"
      "@PANEL_NAME=";
  out += titles[unit];
  out +=
      "\n"
      "@PANEL_DESCRIPTION=The display electronics draw into its screen\n"
      "//Background\n"
      "@BGND:@BMAP_000\n\n"
      "//Bitmaps\n"
      "@BMAP_000:";
  out += kBackgroundBitmap;
  out += "\n\n//Draw Regions\n@DRAWREGION_000:{drawregion}:" + Item(kScreen) + "\n";
  return out;
}

}  // namespace panelart::du
