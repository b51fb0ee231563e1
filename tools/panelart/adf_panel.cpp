/*
 * Builds the ADF panel's record: the bitmap pieces it shows, its hotspots and the elements laid
 * over the background. Record cuts the digit, mode and tone cells once, then lays out the same
 * half twice, 210 pixels apart, and adds the tone switch last. The cell functions also serve the
 * code that draws the parts picture, so the cuts and the drawing agree.
 */
#include "adf_panel.h"

#include "mcp_panel.h"

namespace panelart::adf {

// The parts picture is stacked in three bands: flags at y 0 (13 high), mode cells at y 13 (60
// high) and tone cells at y 73 (18 high), 91 in all. A changed height must be carried into the
// fixed offsets of the bands below.
Rect FlagCell(int flag) { return {flag * kAdfFlag.w, 0, kAdfFlag.w, kAdfFlag.h}; }
Rect ModeCell(int state) { return {state * kModeBox.w, 13, kModeBox.w, kModeBox.h}; }
Rect ToneCell(int state) { return {state * kToneBox.w, 13 + 60, kToneBox.w, kToneBox.h}; }

namespace {

Rect Moved(const Rect& r, int dx) { return {r.x + dx, r.y, r.w, r.h}; }

}  // namespace

PanelRecord Record() {
  PanelRecord panel{kPanelName,
                    kPanelFile,
                    "// The ADF control panel. Written by tools/panelart (panelart --panel-file ADF_L):\n"
                    "// change the panel's description there and write this file again.\n"
                    "// Format: docs/formats/panel-files.md; names: docs/nav-adf-panels.md.\n",
                    "ADF",
                    "ADF receiver tuning",
                    kPanelWidth,
                    kPanelHeight};
  AddWhole(panel, kBackgroundBitmap);
  std::vector<Rect> cells;
  for (int s = 0; s <= 10; ++s) cells.push_back(mcp::GlyphCell(s));
  const std::vector<Action> glyphs = AddCuts(panel, mcp::kPartsBitmap, cells);
  // An action's place in the list is the element state that shows it: 0 leaves the background, 1
  // draws the point.
  const std::vector<Action> point = {{Action::kBackground},
                                     {AddCut(panel, mcp::kPartsBitmap, mcp::GlyphCell(14))}};
  const std::vector<Action> modes = AddCuts(panel, kPartsBitmap, {ModeCell(0), ModeCell(1), ModeCell(2)});
  const std::vector<Action> tones = AddCuts(panel, kPartsBitmap, {ToneCell(0), ToneCell(1), ToneCell(2)});
  for (int side = 0; side < 2; ++side) {
    const int x0 = side * kHalf;
    const std::string L = side == 0 ? "L" : "R";
    const std::string Lh = side == 0 ? "Lh" : "Rh";
    const char* knobs[3] = {"OUTER", "MIDDL", "INNER"};
    const char* steps[3] = {"100 kHz", "10 kHz", "0.5 kHz"};
    for (int k = 0; k < 3; ++k) {
      const int cx = x0 + kKnobX[k], r = kKnobRadius[k];
      AddKnob(panel, L + "_" + knobs[k] + "_MINUS", L + "_" + knobs[k] + "_PLUS",
              {cx - r, kKnobY - r, 2 * r, 2 * r}, false, std::string(steps[k]) + " down",
              std::string(steps[k]) + " up");
    }
    const char* modeNames[3] = {"_Off", "_Ant", "_Adf"};
    // The spots run top to bottom, Off, Ant, Adf, while the element's states run the other way, 0
    // being ADF at the bottom.
    for (int m = 0; m < 3; ++m)
      AddSpot(panel, Lh + "AdfAntModeSw" + modeNames[m],
              {x0 + kModeBox.x, kModeBox.y + m * kModeRow, kModeBox.w, kModeRow});
    AddKey(panel, Lh + "TestPushbutton", Moved(kTestButton, x0), kPressedBitmap);
    // The window: four digits, the point, the tenths.
    for (int cell = 0, digit = 1; cell < 6; ++cell) {
      const int x = x0 + kGlass.x + 3 + cell * mcp::kCellWidth, y = kGlass.y + 3;
      // The digit number advances only on digit cells: cells 0 to 3 become DIGIT_1 to DIGIT_4 and
      // cell 5 becomes DIGIT_5.
      if (cell == 4) {
        AddElement(panel, L + "_DECIMAL", "N", x, y, point);
      } else {
        AddElement(panel, L + "_DIGIT_" + std::to_string(digit++), "I10N", x, y, glyphs);
      }
    }
    const Action background{Action::kBackground};
    AddElement(panel, L + "_ADF_FLG", "N", x0 + kAdfFlag.x, kAdfFlag.y,
               {background, {AddCut(panel, kPartsBitmap, FlagCell(0))}});
    AddElement(panel, L + "_ANT_FLG", "N", x0 + kAntFlag.x, kAntFlag.y,
               {background, {AddCut(panel, kPartsBitmap, FlagCell(1))}});
    AddElement(panel, Lh + "AdfAntModeSw", "I2N", x0 + kModeBox.x, kModeBox.y, modes);
  }
  const char* toneNames[3] = {"TONE_L", "ToneSw_Off", "TONE_R"};
  // The spots start at x 150, 190 and 230, in an order that differs from the states (0 OFF, 1 L, 2
  // R).
  for (int t = 0; t < 3; ++t)
    AddSpot(panel, toneNames[t], {kToneBox.x + t * kToneBox.w / 3, kToneBox.y, kToneBox.w / 3, kToneBox.h});
  AddElement(panel, "ToneSw", "N", kToneBox.x, kToneBox.y, tones);
  return panel;
}

}  // namespace panelart::adf
