/*
 * Builds the panel record of either display unit: a background bitmap common to both and one draw
 * region over the screen, with the unit number choosing the name, file and title.
 */
#include "du_panel.h"

namespace panelart::du {

// The unit indexes three arrays directly, so it must be 0 or 1.
PanelRecord Record(int unit) {
  const char* titles[2] = {"Display unit CO", "Display unit CI"};
  PanelRecord panel{kPanelNames[unit],
                    kPanelFiles[unit],
                    "// A display unit. Written by tools/panelart (panelart --panel-file " +
                        std::string(kPanelNames[unit]) +
                        "):\n"
                        "// change the panel's description there and write this file again.\n"
                        "// Format: docs/formats/panel-files.md; the unit: docs/display-units.md.\n",
                    titles[unit],
                    "The display electronics draw into its screen",
                    kPanelWidth,
                    kPanelHeight};
  AddWhole(panel, kBackgroundBitmap);
  panel.drawRegions.push_back({"drawregion", kScreen});
  return panel;
}

}  // namespace panelart::du
