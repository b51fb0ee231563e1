/*
 * Builds the panel record for either navigation receiver. Both use the same layout and pictures,
 * and only the names, file and title depend on the receiver. Keys are cut from this panel's
 * pressed picture, while the digits and the decimal point come from the mode control panel's parts
 * picture, so a change to its glyph cells reaches these panels too.
 */
#include "nav_panel.h"

#include "mcp_panel.h"

namespace panelart::nav {

// The receiver indexes tables of two entries without a check, so it must be 0 or 1.
PanelRecord Record(int receiver) {
  const std::string name = kPanelNames[receiver];
  PanelRecord panel{name,
                    kPanelFiles[receiver],
                    "// A navigation control panel. Written by tools/panelart (panelart --panel-file " +
                        name +
                        "):\n"
                        "// change the panel's description there and write this file again.\n"
                        "// Format: docs/formats/panel-files.md; names: docs/nav-adf-panels.md.\n",
                    receiver == 0 ? "NAV 1" : "NAV 2",
                    "VHF navigation receiver tuning",
                    kPanelWidth,
                    kPanelHeight};
  AddWhole(panel, kBackgroundBitmap);
  AddKey(panel, "Tfr", kTransferButton, kPressedBitmap);
  AddKey(panel, "Test", kTestButton, kPressedBitmap);
  AddKnob(panel, "TuneOuterDelta_Dec", "TuneOuterDelta_Inc",
          {kOuterX - kOuterRadius, kOuterY - kOuterRadius, 2 * kOuterRadius, 2 * kOuterRadius});
  AddKnob(panel, "TuneInnerDelta_Dec", "TuneInnerDelta_Inc",
          {kInnerX - kInnerRadius, kInnerY - kInnerRadius, 2 * kInnerRadius, 2 * kInnerRadius});
  // The digits: the mode control panel's glyphs, blank until the first frame.
  std::vector<Rect> cells;
  // States 0 to 10 are the digits and the blank; the signs are not needed here.
  for (int s = 0; s <= 10; ++s) cells.push_back(mcp::GlyphCell(s));
  const std::vector<Action> glyphs = AddCuts(panel, mcp::kPartsBitmap, cells);
  // State 0 leaves the empty glass, state 1 shows the point from glyph cell 14.
  const std::vector<Action> point = {{Action::kBackground},
                                     {AddCut(panel, mcp::kPartsBitmap, mcp::GlyphCell(14))}};
  struct Side {
    const char* prefix;
    const char* point;
    Rect glass;
  };
  for (const Side& s :
       {Side{"ACTIVE_", "LEFT_DECIMAL", kActiveGlass}, Side{"STBY_", "RIGHT_DECIMAL", kStandbyGlass}}) {
    // The digit number advances only on number cells, so names run on across the point: cells 0 to
    // 2 are digits 0 to 2, and cells 4 and 5 are digits 3 and 4. ACTIVE_3 thus lies at x = 14 + 3
    // + 4 * 14 = 73.
    for (int cell = 0, digit = 0; cell < 6; ++cell) {
      const int x = s.glass.x + 3 + cell * mcp::kCellWidth, y = s.glass.y + 3;
      if (cell == 3) {
        AddElement(panel, s.point, "N", x, y, point);
      } else {
        AddElement(panel, s.prefix + std::to_string(digit++), "I10N", x, y, glyphs);
      }
    }
  }
  return panel;
}

}  // namespace panelart::nav
